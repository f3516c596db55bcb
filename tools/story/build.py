# Writes assets/Resources/Dialogue/story.json from the scene lists.
import sys
import dsl
from week1 import week1
from later import week2, week3, week4
from nights import nights
from dates import dates
from scenes import endings
from bad_endings import bad_endings
from routes import routes

import os
PINS = os.path.join(os.path.dirname(__file__), "pinned_keys.txt")
dsl.load_pins(PINS)
week1(); week2(); week3(); week4(); routes(); nights(); dates(); endings(); bad_endings()
# Every node key a released story had: a save may stand on any of them, so a key that goes away is
# listed in the story's movedNodes with the node that takes its place.
import os
with open(os.path.join(os.path.dirname(__file__), "shipped_keys.txt"), encoding="utf-8") as f:
    shipped = [k for k in f.read().split() if k]
from hints import hints_for
# A pinned key that is gone was released too.
shipped += [k for k in dsl.PINS if k not in set(shipped)]
count = dsl.write(sys.argv[1], "kanmagi_sai", "d1_start", shipped, hints_for({nd["key"] for nd in dsl.NODES}))
dsl.save_pins(PINS)
print(count, "nodes")
import hooks
for problem in hooks.check(dsl.NODES):
    print("hook:", problem)
