# Characters of text that only one heroine's route can show: the nodes reachable in the story graph
# that no run can reach without leaning towards her on DAY 21 (flag lean) or confessing to her on DAY 25
# (flag route). A run that leans and confesses to the other heroine never shows them.
#
#   python3 tools/story/route_text.py [story.json]
#
# Hooks that hand the story to the game are followed as the game would: a night hook may open any night
# scene of its day, a date hook any date scene, the ending hook any ending whose recalled flags can hold.
import json
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
STORY = os.path.join(ROOT, "assets", "Resources", "Dialogue", "story.json")
OWN = {"세라": 1, "초아": 2}
SENT = ("lean", "route")


def load(path):
    with open(path, encoding="utf-8") as f:
        return {nd["key"]: nd for nd in json.load(f)["nodeList"]}


def flag_range(nd):
    return nd["flagCheck"], nd.get("flagMin", 0), nd.get("flagMax", 0)


def edges(key, nd, nodes, banned, day):
    """Where a node may lead, leaving out the ways that need the banned value of lean or route."""
    out = []
    if "choices" in nd:
        for c in nd["choices"]:
            arg = c.get("hookArg", "")
            if c.get("hook") == "flag" and any(arg == f"{f}:{banned}" for f in SENT): continue
            out.append(c["next"])
    check = next((f for f in ("affinityCheck", "jealousyCheck", "itemCheck", "flagCheck", "distanceCheck")
                  if nd.get(f)), None)
    if check == "flagCheck" and nd["flagCheck"] in SENT:
        _, lo, hi = flag_range(nd)
        if not (lo == hi == banned) and "nextIfPass" in nd: out.append(nd["nextIfPass"])
        if "nextIfFail" in nd: out.append(nd["nextIfFail"])
        if "nextIfFail" not in nd and not (lo == hi == banned) and nd.get("next"): out.append(nd["next"])
        if "nextIfFail" not in nd and lo == hi == banned and nd.get("next"): out.append(nd["next"])
        return out, check
    for f in ("nextIfPass", "nextIfFail"):
        if nd.get(f): out.append(nd[f])
    if nd.get("next") and "choices" not in nd: out.append(nd["next"])
    hook = nd.get("hook")
    if hook == "night":
        out += [k for k in nodes if re.fullmatch(rf"night_(sera|choa)_(d{day}|msg)", k)]
    if hook == "date":
        out += [k for k in nodes if k.startswith("date_")]
    if hook == "ending":
        for k, e in nodes.items():
            if not re.fullmatch(r"ending_[a-z]+(_[a-z]+)?", k): continue
            need = e.get("recallsFlags", [])
            if any(r == f"route=={banned}" for r in need): continue
            out.append(k)
    return out, check


def reachable(nodes, start, banned):
    seen, todo, day = set(), [(start, 0)], {}
    while todo:
        key, d = todo.pop()
        if key in seen or key not in nodes: continue
        seen.add(key)
        nd = nodes[key]
        d = nd.get("day", d)
        for t in edges(key, nd, nodes, banned, d)[0]:
            if t: todo.append((t, d))
    return seen


def main():
    nodes = load(sys.argv[1] if len(sys.argv) > 1 else STORY)
    everything = reachable(nodes, "d1_start", None)
    for h, v in OWN.items():
        without = reachable(nodes, "d1_start", v)
        only = [k for k in everything - without if nodes[k].get("text") and not nodes[k].get("choices")]
        chars = sum(len(nodes[k]["text"]) for k in only)
        print(f"{h}: {chars} characters on {len(only)} lines only her route shows")


if __name__ == "__main__":
    main()
