# Checks of the scene helpers: numbered keys stay with their lines across story versions.
#
#   python3 -m unittest discover -s tools/story -p 'test_*.py'
import os
import tempfile
import unittest

import dsl
from dsl import n, say, c, o, scene, S


def build(*entries):
    dsl.NODES.clear()
    scene("d9", "d10_start", *entries)
    return {nd["key"]: nd.get("text") or nd.get("choices", [{}])[0].get("text") for nd in dsl.NODES}


class PinnedKeys(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.pins = os.path.join(self.dir.name, "pins.txt")
        dsl.load_pins(self.pins)

    def tearDown(self):
        self.dir.cleanup()
        dsl.load_pins(os.path.join(self.dir.name, "none.txt"))
        dsl.NODES.clear()

    def release(self, *entries):
        keys = build(*entries)
        dsl.save_pins(self.pins)
        dsl.load_pins(self.pins)
        return keys

    def test_unpinned_story_numbers_by_place(self):
        keys = build(n("하나", key=".start"), n("둘"), n("셋"))
        self.assertEqual(keys, {"d9_start": "하나", "d9_01": "둘", "d9_02": "셋"})

    def test_inserted_and_removed_lines_leave_released_keys_alone(self):
        old = self.release(n("하나", key=".start"), n("둘"), say(S, "happy", "셋"), n("넷"))
        # A line goes in before 셋 and 둘 is cut: every surviving line keeps its key, the new line takes
        # a number the scene never had, and 둘's number is not given to anybody.
        new = build(n("하나", key=".start"), n("새 줄"), say(S, "happy", "셋"), n("넷"))
        self.assertEqual(old["d9_02"], "셋")
        self.assertEqual(new["d9_02"], "셋")
        self.assertEqual(new["d9_03"], "넷")
        self.assertNotIn("d9_01", new)
        self.assertEqual(new["d9_04"], "새 줄")

    def test_a_changed_line_is_a_new_line_and_repeated_lines_keep_their_order(self):
        self.release(n("시작", key=".start"), n("..."), c(o("가", ".start"), o("나", ".start")), n("..."))
        new = build(n("시작", key=".start"), n("..."), c(o("가", ".start"), o("다", ".start")), n("..."))
        self.assertEqual(new["d9_01"], "...")
        self.assertEqual(new["d9_03"], "...")
        self.assertNotIn("d9_02", new)
        self.assertIn("d9_04", new)

    def test_retired_pins_are_kept_and_moved(self):
        self.release(n("하나", key=".start"), n("둘"))
        build(n("하나", key=".start"))
        dsl.save_pins(self.pins)
        with open(self.pins, encoding="utf-8") as f:
            self.assertIn("d9_01", f.read())
        known = {nd["key"] for nd in dsl.NODES}
        self.assertEqual(dsl.moved_nodes(known, list(dsl.PINS)), [{"from": "d9_01", "to": "d9_start"}])


if __name__ == "__main__":
    unittest.main()
