# Writes assets/Resources/Dialogue/story.json from the scene lists.
import sys
import dsl
from week1 import week1
from later import week2, week3, week4
from nights import nights
from dates import dates
from scenes import endings
from routes import routes

week1(); week2(); week3(); week4(); routes(); nights(); dates(); endings()
count = dsl.write(sys.argv[1], "kanmagi_sai", "d1_start")
print(count, "nodes")
import hooks
for problem in hooks.check(dsl.NODES):
    print("hook:", problem)
