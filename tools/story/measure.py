# Measures the story as players read it: plays the explorer's witnesses (or reads runner output that
# has a state line after every action) and prints characters per run, route-only text, bad-ending
# lengths, the share of choices that matter and the lines a run shows more than twice.
#
#   python3 tools/story/measure.py WITNESS_DIR            # witnesses written by `cubiclove explore --out`
#   python3 tools/story/measure.py --logs run1.out ...    # output of `run --headless` with `state` lines
#
# A witness is played with a `state` after every tap, so every node the run stands on is seen; an
# ending's witness is played on to the ending's last line.
import argparse
import collections
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
STORY = os.path.join(ROOT, "assets", "Resources", "Dialogue", "story.json")
HEROINES = ("세라", "초아")
REPEAT_MIN = 15          # a line this long or longer may show at most twice in one run
OWN_LINES = 4            # a choice whose own path shows this many lines before it rejoins is a scene
CHECKS = ("affinityCheck", "jealousyCheck", "itemCheck", "flagCheck", "distanceCheck")
READ_HOOKS = {"buy", "give", "payday", "freezeJealousy", "lowerJealousyCap", "rumor", "date", "night",
              "dayEnd", "ending"}


def load_story(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    nodes = {}
    for nd in data["nodeList"]:
        nodes.setdefault(nd.get("key", ""), nd)
    return data, nodes


def shows_text(nd):
    return bool(nd.get("text")) and not nd.get("choices")


def ending_keys(nodes):
    """Endings as the explorer lists them: ending_ nodes no other ending_ node leads to."""
    led = set()
    for k, nd in nodes.items():
        if not k.startswith("ending_"): continue
        for t in [nd.get("next"), nd.get("nextIfPass"), nd.get("nextIfFail")] + \
                 [c.get("next") for c in nd.get("choices", [])]:
            if t: led.add(t)
    return sorted(k for k in nodes if k.startswith("ending_") and k not in led)


# ── playing witnesses ─────────────────────────────────────────────────────────────────────────────

def expand(script, play_on):
    out = []
    for line in script.splitlines():
        s = line.strip()
        if not s or s.startswith("#") or s == "state": continue
        m = re.fullmatch(r"taps (\d+)", s)
        if m:
            out += ["tap", "state"] * int(m.group(1))
        else:
            out += [s, "state"]
    if play_on: out += ["tap", "state"] * 80
    return "\n".join(out) + "\n"


def play(binary, path, play_on, seed, now, assets=None):
    with open(path, encoding="utf-8") as f:
        script = expand(f.read(), play_on)
    with tempfile.TemporaryDirectory() as tmp:
        sp = os.path.join(tmp, "play.txt")
        with open(sp, "w", encoding="utf-8") as f: f.write(script)
        cmd = [binary, "run", "--headless", "--script", sp, "--seed", str(seed), "--now", now,
               "--prefs", os.path.join(tmp, "prefs.json")] + (["--assets", assets] if assets else [])
        res = subprocess.run(cmd, capture_output=True, text=True, cwd=ROOT)
    return parse_run(res.stdout.splitlines(), script.splitlines())


def parse_run(lines, script=None):
    """The nodes a run stood on, in order, the choices it picked (node key, choice text) and its last
    state. With the script, a `choose N` is matched to the state line before it."""
    states = [json.loads(l[2:]) for l in lines if l.startswith("S ")]
    path, picks = [], []
    commands = [c for c in (script or []) if c and c != "state"]
    flags, days = [], []
    for i, st in enumerate(states):
        if st.get("node") and (not path or path[-1] != st["node"]):
            path.append(st["node"])
            days.append(st.get("day") or 0)
            flags.append({f["key"]: f["value"] for f in st.get("flags") or []})
        if i + 1 < len(states) and i + 1 <= len(commands):
            m = re.fullmatch(r"choose (\d+)", commands[i + 1] if i + 1 < len(commands) else "")
            if m and st.get("choices"):
                k = int(m.group(1)) - 1
                if 0 <= k < len(st["choices"]): picks.append((st["node"], st["choices"][k]))
    return {"path": path, "flags": flags, "days": days, "picks": picks, "last": states[-1] if states else None}


# ── figures ───────────────────────────────────────────────────────────────────────────────────────

def shown(run, nodes):
    return [k for k in run["path"] if k in nodes and shows_text(nodes[k])]


def favours(run):
    last = run["last"] or {}
    aff = {h["id"]: h["affinity"] for h in (last.get("heroines") or [])}
    s, c = aff.get("세라", 0), aff.get("초아", 0)
    return "세라" if s > c else "초아" if c > s else None


def repeats(run, nodes):
    count = collections.Counter(nodes[k]["text"] for k in shown(run, nodes))
    return {t: n for t, n in count.items() if n > 2 and len(t) >= REPEAT_MIN}


FLAG_TEST = re.compile(r"^([^<>=!]+)(>=|<=|==|!=|>|<)(-?\d+)$")


def flag_holds(cond, flags):
    m = FLAG_TEST.match(cond)
    if not m: return False
    v, op, x = flags.get(m.group(1), 0), m.group(2), int(m.group(3))
    return {">=": v >= x, "<=": v <= x, "==": v == x, "!=": v != x, ">": v > x, "<": v < x}[op]


def breaches(run, nodes):
    """What a node recalls that this run never had: (node, the unmet part). Flags are read as the run
    stood on the node (a node's own hook has run), so this is a check on the runs played, not a proof."""
    out, seen = [], set()
    for k, fl in zip(run["path"], run.get("flags") or [{}] * len(run["path"])):
        nd = nodes.get(k, {})
        for r in nd.get("recallsNodes", []):
            if not any(a in seen for a in r.split("|")): out.append((k, r))
        for r in nd.get("recallsFlags", []):
            if not flag_holds(r, fl): out.append((k, r))
        seen.add(k)
    return out


def chain(nodes, start, limit=60):
    """The straight road from a node: following next, and a branch's two targets both (a branch is
    a difference of its own)."""
    out, k = [], start
    while k and k in nodes and len(out) < limit:
        nd = nodes[k]
        out.append(k)
        if nd.get("choices") or any(nd.get(c) for c in CHECKS) or nd.get("hook") in ("date", "night",
                                                                                      "ending"):
            break
        k = nd.get("next")
    return out


def read_sets(nodes):
    flags, items = set(), {"ring"}
    for nd in nodes.values():
        if nd.get("flagCheck"): flags.add(nd["flagCheck"])
        if nd.get("itemCheck"): items.add(nd["itemCheck"])
        for r in nd.get("recallsFlags", []):
            flags.add(re.split(r"[<>=!]", r, 1)[0])
        for c in nd.get("choices", []):
            if c.get("requiresItem"): items.add(c["requiresItem"])
    return flags, items


def effect(nd, c, nodes, flags):
    """What picking this choice changes that is read later: its deltas, money, hooks whose effect is
    read, and what its own road holds before it rejoins the others (a branch, a choice, a hook, a
    scene of its own)."""
    eff = set()
    for field in ("affinityDelta", "jealousyDelta", "distanceDelta"):
        for d in c.get(field, []):
            if d.get("value"): eff.add((field, d.get("key"), d["value"]))
    if c.get("moneyDelta"): eff.add(("money", c["moneyDelta"]))
    hook = c.get("hook")
    if hook in READ_HOOKS: eff.add(("hook", hook, c.get("hookArg")))
    if hook == "flag" and (c.get("hookArg") or "").split(":")[0] in flags: eff.add(("flag", c["hookArg"]))
    roads = [chain(nodes, o.get("next")) for o in nd["choices"]]
    others = set(k for r, o in zip(roads, nd["choices"]) if o is not c for k in r)
    private = []
    for k in chain(nodes, c.get("next")):
        if k in others: break
        private.append(k)
    for k in private:
        p = nodes[k]
        if p.get("choices") or any(p.get(x) for x in CHECKS): eff.add(("branch", k))
        if p.get("hook") == "flag" and (p.get("hookArg") or "").split(":")[0] in flags:
            eff.add(("flag", p["hookArg"]))
        if p.get("hook") in READ_HOOKS: eff.add(("hook", p["hook"], p.get("hookArg")))
    if sum(1 for k in private if shows_text(nodes[k])) >= OWN_LINES: eff.add(("scene", c.get("next")))
    return frozenset(eff)


def choice_matters(nd, c, nodes, flags):
    """Whether picking this choice rather than another changes something a later line, branch, date
    or ending reads: its effect differs from some other choice's on the same node."""
    mine = effect(nd, c, nodes, flags)
    return any(effect(nd, o, nodes, flags) != mine for o in nd["choices"] if o is not c)


def ending_lines(nodes, key):
    n, k, seen = 0, key, set()
    while k and k in nodes and k not in seen:
        seen.add(k)
        nd = nodes[k]
        if shows_text(nd): n += 1
        k = nd.get("next") or (nd["choices"][0]["next"] if nd.get("choices") else None)
    return n


def part_of(key):
    """early: DAY 1-20, dates, nights and bad endings; late: the rest."""
    m = re.match(r"d(\d+)_", key)
    if m: return "early" if int(m.group(1)) <= 20 else "late"
    if key.startswith(("date_", "night_", "ending_bad_")) and not key.startswith("ending_bad_twotimer"):
        return "early"
    return "late"


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("witnesses", nargs="?", help="folder of explorer witnesses")
    ap.add_argument("--logs", nargs="*", default=[], help="runner output files with state lines")
    ap.add_argument("--assets", help="the assets folder the witnesses were made with (as for run)")
    ap.add_argument("--story", help="the story file (default: the one in --assets, else the shipped one)")
    ap.add_argument("--cubiclove", default=os.environ.get("CUBICLOVE",
                                                          os.path.join(ROOT, "build", "release", "cubiclove")))
    ap.add_argument("--seed", default=1, type=int)
    ap.add_argument("--now", default="2026-01-05T09:00")
    ap.add_argument("--jobs", default=4, type=int)
    ap.add_argument("--runs", default="endings", choices=("endings", "all"),
                    help="which witnesses to play: one per ending (default) or every witness")
    ap.add_argument("--list", action="store_true", help="list the choices that do not matter")
    ap.add_argument("--show", help="print the lines (and picked choices) of the runs whose name contains this")
    ap.add_argument("--json", help="write the figures as JSON to this file")
    args = ap.parse_args()

    story = args.story or (os.path.join(args.assets, "Resources", "Dialogue", "story.json") if args.assets
                           else STORY)
    data, nodes = load_story(story)
    runs = {}
    if args.witnesses:
        ends = set(ending_keys(nodes))
        files = sorted(f for f in os.listdir(args.witnesses) if f.endswith(".txt"))
        if args.runs == "endings":
            files = [f for f in files if f.startswith("ending_") and f[len("ending_"):-4] in ends]
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            futs = {f: pool.submit(play, args.cubiclove, os.path.join(args.witnesses, f),
                                   f.startswith("ending_"), args.seed, args.now, args.assets) for f in files}
            for f, fut in futs.items(): runs[f] = fut.result()
    for p in args.logs:
        with open(p, encoding="utf-8") as f: runs[os.path.basename(p)] = parse_run(f.read().splitlines())
    if not runs and not args.list and args.witnesses is None:
        print("no runs given; choice and ending figures only", file=sys.stderr)

    report = {"runs": {}, "routeOnly": {}, "badEndings": {}, "choices": {}}
    for name, run in runs.items():
        if not args.show or args.show not in name: continue
        print(f"=== {name}")
        day = None
        for k in run["path"]:
            nd = nodes.get(k, {})
            if nd.get("dayLabel") and nd["dayLabel"] != day:
                day = nd["dayLabel"]
                print(f"--- {day}")
            if shows_text(nd):
                who = nd.get("speaker") or ""
                print(f"  {who + ': ' if who else ''}{nd['text']}")
            elif nd.get("choices"):
                print("  ▷ " + " / ".join(c["text"] for c in nd["choices"]))
    print("characters a run shows (lines, characters, favours, repeated lines):")
    for name, run in runs.items():
        sh = shown(run, nodes)
        chars = sum(len(nodes[k]["text"]) for k in sh)
        rep = repeats(run, nodes)
        by_day = [(k, d) for k, d in zip(run["path"], run.get("days") or [0] * len(run["path"]))
                  if k in nodes and shows_text(nodes[k])]
        early = sum(len(nodes[k]["text"]) for k, d in by_day if d <= 20 and not k.startswith("ending_"))
        report["runs"][name] = {"lines": len(sh), "chars": chars, "earlyChars": early, "favours": favours(run),
                                "repeats": rep, "end": run["path"][-1] if run["path"] else None}
        print(f"  {name}: {len(sh)} lines, {chars} chars ({early} in DAY 1-20),"
              f" favours {favours(run)}, {len(rep)} repeated")
        for t, n in sorted(rep.items(), key=lambda x: -x[1]):
            print(f"      x{n} {t}")

    found = collections.Counter()
    for name, run in runs.items():
        for k, r in breaches(run, nodes): found[(k, r, name)] += 1
    print(f"recalls that a played run never had: {len(found)}")
    for (k, r, name) in sorted(found): print(f"  {k}: {r}  ({name})")
    report["breaches"] = [{"node": k, "recalls": r, "run": name} for (k, r, name) in sorted(found)]

    seen = {h: set() for h in HEROINES}
    for run in runs.values():
        f = favours(run)
        if f: seen[f].update(shown(run, nodes))
    print("characters only one heroine's route shows (over the runs favouring each):")
    for h in HEROINES:
        other = seen[HEROINES[1 - HEROINES.index(h)]]
        only = seen[h] - other
        chars = sum(len(nodes[k]["text"]) for k in only)
        report["routeOnly"][h] = chars
        print(f"  {h}: {chars} chars on {len(only)} nodes "
              f"({sum(1 for r in runs.values() if favours(r) == h)} runs favour her)")

    print("bad endings (lines):")
    for k in ending_keys(nodes):
        if k.startswith("ending_bad_"):
            report["badEndings"][k] = ending_lines(nodes, k)
            print(f"  {k}: {report['badEndings'][k]}")

    flags, _items = read_sets(nodes)
    tally = collections.defaultdict(lambda: [0, 0])
    idle = []
    for k, nd in nodes.items():
        for c in nd.get("choices", []):
            why = choice_matters(nd, c, nodes, flags)
            for part in ("all", part_of(k)):
                tally[part][0] += 1
                tally[part][1] += bool(why)
            if not why: idle.append((k, c["text"]))
    print("choices that change something read later:")
    for part in ("all", "early", "late"):
        total, good = tally[part]
        share = 100.0 * good / total if total else 0.0
        report["choices"][part] = {"choices": total, "matter": good, "share": round(share, 1)}
        print(f"  {part}: {good} of {total} ({share:.1f} %)")
    if args.list:
        for k, t in idle: print(f"    idle {k}: {t}")
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f: json.dump(report, f, ensure_ascii=False, indent=1)


if __name__ == "__main__":
    main()
