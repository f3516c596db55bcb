# Small authoring helpers that turn scene lists into story.json nodes.
import hashlib
import json

S, C, K, M = "세라", "초아", "김 부장", "민 대리"

NODE_ORDER = ["key", "text", "speaker", "emotion", "background", "choices", "next", "dayLabel", "day",
              "affinityCheck", "affinityMin", "nextIfPass", "nextIfFail", "jealousyCheck", "jealousyMax",
              "itemCheck", "flagCheck", "flagMin", "flagMax", "distanceCheck", "distanceMax", "cgKey",
              "cgClose", "hideCharacter", "fadeOut", "hook", "hookArg", "recallsNodes", "recallsFlags",
              "outfit"]
CHOICE_ORDER = ["text", "next", "affinityDelta", "jealousyDelta", "distanceDelta", "moneyDelta", "hook",
                "hookArg", "requiresItem", "gag"]

NODES = []

# Keys of lines without a label of their own are numbered within their scene. A save stands on such a
# key, so once a story has been released the number must keep naming the same line: PINS maps each
# numbered key ever released to its line's signature (pinned_keys.txt), a line that is still there keeps
# its number, and a new line takes a number its scene never used.
PINS = {}
_PINNED_NUMBERS = {}


def signature(fields):
    """What a line is, apart from where it leads: a changed line is a new line."""
    f = {k: v for k, v in fields.items() if k not in ("key", "next", "nextIfPass", "nextIfFail")}
    if "choices" in f: f["choices"] = [{k: v for k, v in ch.items() if k != "next"} for ch in f["choices"]]
    text = json.dumps(f, ensure_ascii=False, sort_keys=True, separators=(",", ":"))
    return hashlib.sha1(text.encode("utf-8")).hexdigest()[:12]


def _numbered(key):
    head, _, tail = key.rpartition("_")
    return (head, int(tail)) if head and tail.isdigit() else (None, None)


def load_pins(path):
    PINS.clear()
    _PINNED_NUMBERS.clear()
    try:
        with open(path, encoding="utf-8") as f:
            for row in f:
                if not row.strip() or row.startswith("#"): continue
                key, sig = row.split()
                PINS[key] = sig
    except FileNotFoundError:
        pass
    for key in PINS:
        head, number = _numbered(key)
        if head: _PINNED_NUMBERS.setdefault(head, []).append(number)


def save_pins(path):
    """Every numbered key of this story joins the pins; pins of lines that are gone stay, so that their
    numbers are never given to another line."""
    for nd in NODES:
        head, _ = _numbered(nd["key"])
        if head and nd["key"] not in PINS: PINS[nd["key"]] = signature(nd)
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Numbered story keys ever released and the signature of their line (tools/story/dsl.py).\n")
        for key in sorted(PINS, key=_numbered):
            f.write(f"{key}\t{PINS[key]}\n")


class Entry:
    def __init__(self, fields, label=None, stop=False, auto=True):
        self.fields = fields
        self.label = label
        self.stop = stop
        self.auto = auto


def _deltas(d):
    return [{"key": k, "value": v} for k, v in d.items()]


def o(text, nxt, a=None, j=None, d=None, m=0, hook=None, arg=None, req=None, gag=False):
    """One choice."""
    c = {"text": text, "next": nxt}
    if a: c["affinityDelta"] = _deltas(a)
    if j: c["jealousyDelta"] = _deltas(j)
    if d: c["distanceDelta"] = _deltas(d)
    if m: c["moneyDelta"] = m
    if hook: c["hook"] = hook
    if arg: c["hookArg"] = arg
    if req: c["requiresItem"] = req
    if gag: c["gag"] = True
    return c


def _fields(text, who, emo, kw):
    f = {}
    if text: f["text"] = text
    if who:
        f["speaker"] = who
        if emo: f["emotion"] = emo
        if who in (K, M): f["hideCharacter"] = True
    if "bg" in kw: f["background"] = kw.pop("bg")
    if "next" in kw: f["next"] = kw.pop("next")
    if "dayn" in kw:
        n = kw.pop("dayn")
        f["dayLabel"] = f"DAY {n}"
        f["day"] = n
    checks = {"aff": ("affinityCheck", "affinityMin"), "jeal": ("jealousyCheck", "jealousyMax"),
              "dist": ("distanceCheck", "distanceMax")}
    for short, (field, bound) in checks.items():
        if short in kw:
            who_, value = kw.pop(short)
            f[field] = who_
            f[bound] = value
    if "item" in kw: f["itemCheck"] = kw.pop("item")
    if "flag" in kw:
        name, lo, hi = kw.pop("flag")
        f["flagCheck"] = name
        f["flagMin"] = lo
        f["flagMax"] = hi
    if "ok" in kw: f["nextIfPass"] = kw.pop("ok")
    if "fail" in kw: f["nextIfFail"] = kw.pop("fail")
    if "cg" in kw: f["cgKey"] = kw.pop("cg")
    if kw.pop("cgclose", False): f["cgClose"] = True
    if kw.pop("hide", False): f["hideCharacter"] = True
    if "fade" in kw: f["fadeOut"] = kw.pop("fade")
    if "hook" in kw: f["hook"] = kw.pop("hook")
    if "arg" in kw: f["hookArg"] = kw.pop("arg")
    # recalls=["node_key", "a|b"] and recalls_flags=["promise_sera>=1"]: what the line recalls, checked
    # by the explorer on every path into the node. Scene-local labels (".x") are resolved like next.
    if "recalls" in kw: f["recallsNodes"] = list(kw.pop("recalls"))
    if "recalls_flags" in kw: f["recallsFlags"] = list(kw.pop("recalls_flags"))
    # outfit="세라:weekend" (several joined by ","): what the heroine wears from this node on.
    if "outfit" in kw: f["outfit"] = kw.pop("outfit")
    return f


def n(text, who=None, emo=None, key=None, stop=False, **kw):
    """A line. who/emo: speaker and emotion. key: scene-local label (".x") or absolute key."""
    f = _fields(text, who, emo, kw)
    if kw: raise ValueError(f"unknown options {kw} on {text!r}")
    return Entry(f, key, stop)


def say(who, emo, text, **kw):
    return n(text, who, emo, **kw)


def c(*choices, key=None, **kw):
    """A node offering choices."""
    f = _fields(None, None, None, kw)
    if kw: raise ValueError(f"unknown options {kw}")
    f["choices"] = list(choices)
    return Entry(f, key, auto=False)


def flat(entries):
    """Entries and lists of entries (from helpers that make several lines) as one list."""
    out = []
    for e in entries:
        if isinstance(e, (list, tuple)): out.extend(flat(e))
        elif e is not None: out.append(e)
    return out


def scene(name, then, *entries, named=False):
    """Adds a scene. Lines without an explicit next go to the following line; the last goes to then."""
    entries = flat(entries)
    def resolve(ref):
        if ref is None: return None
        if ref.startswith("."): return f"{name}_{ref[1:]}"
        return ref

    fields = []
    for e in entries:
        f = dict(e.fields)
        for ref in ("next", "nextIfPass", "nextIfFail"):
            if ref in f: f[ref] = resolve(f[ref])
        if "recallsNodes" in f:
            f["recallsNodes"] = ["|".join(resolve(k) for k in r.split("|")) for r in f["recallsNodes"]]
        if "choices" in f:
            f["choices"] = [dict(ch, next=resolve(ch["next"])) for ch in f["choices"]]
        fields.append(f)
    # Numbered keys: the pinned number of the same line where there is one (in order, for lines that
    # repeat), else the line's place in the scene when no pin of the scene has it, else a new number.
    pinned = {}
    for number in sorted(_PINNED_NUMBERS.get(name, [])):
        pinned.setdefault(PINS[f"{name}_{number:02d}"], []).append(f"{name}_{number:02d}")
    taken = {f"{name}_{n:02d}" for n in _PINNED_NUMBERS.get(name, [])}
    keys = [None] * len(entries)
    for i, e in enumerate(entries):
        if named and i == 0: keys[i] = name
        elif e.label is not None: keys[i] = resolve(e.label)
        elif pinned.get(signature(fields[i])): keys[i] = pinned[signature(fields[i])].pop(0)
    used = set(k for k in keys if k)
    fresh = max(_PINNED_NUMBERS.get(name, [-1]) + [len(entries) - 1]) + 1
    for i in range(len(entries)):
        if keys[i]: continue
        own = f"{name}_{i:02d}"
        if own not in taken and own not in used: keys[i] = own
        else:
            while f"{name}_{fresh:02d}" in used or f"{name}_{fresh:02d}" in taken: fresh += 1
            keys[i] = f"{name}_{fresh:02d}"
        used.add(keys[i])
    for i, e in enumerate(entries):
        f = fields[i]
        f["key"] = keys[i]
        both_targets = "nextIfPass" in f and "nextIfFail" in f
        if e.auto and not e.stop and "next" not in f and not both_targets:
            following = keys[i + 1] if i + 1 < len(entries) else then
            if following is not None: f["next"] = following
        NODES.append(f)


def ordered(node):
    out = {k: node[k] for k in NODE_ORDER if k in node}
    if "choices" in out:
        out["choices"] = [{k: ch[k] for k in CHOICE_ORDER if k in ch} for ch in out["choices"]]
    extra = set(node) - set(NODE_ORDER)
    if extra: raise ValueError(f"unknown members {extra}")
    return out


def moved_nodes(known, shipped):
    """Each key a shipped story had and this one lacks, with the node a save made there resumes at:
    the longest existing key it starts with (a scene's own root), else its day's first node."""
    out = []
    for key in shipped:
        if key in known: continue
        parts, to = key.split("_"), None
        while len(parts) > 1 and not to:
            parts.pop()
            cand = "_".join(parts)
            if cand in known: to = cand
            elif len(parts) == 1 and f"{cand}_start" in known: to = f"{cand}_start"
        if not to: raise SystemExit(f"shipped node {key} is gone and has no place to move to")
        out.append({"from": key, "to": to})
    return out


def write(path, story_id, start, shipped=(), hints=()):
    keys = [nd["key"] for nd in NODES]
    dup = {k for k in keys if keys.count(k) > 1}
    if dup: raise SystemExit(f"duplicate keys: {sorted(dup)}")
    known = set(keys)
    for nd in NODES:
        refs = [nd.get("next"), nd.get("nextIfPass"), nd.get("nextIfFail")]
        refs += [ch["next"] for ch in nd.get("choices", [])]
        for r in refs:
            if r and r not in known: raise SystemExit(f"{nd['key']}: unknown target {r}")
    lines = [json.dumps(ordered(nd), ensure_ascii=False, separators=(",", ":")) for nd in NODES]
    moved = moved_nodes(known, shipped)
    head = json.dumps({"id": story_id, "startNode": start}, ensure_ascii=False, separators=(",", ":"))
    text = head[:-1] + ',"nodeList":[\n' + ",\n".join(lines) + "\n]"
    if moved:
        text += ',"movedNodes":[\n' + ",\n".join(json.dumps(m, ensure_ascii=False, separators=(",", ":"))
                                              for m in moved) + "\n]"
    if hints:
        text += ',"endingHints":[\n' + ",\n".join(json.dumps(h, ensure_ascii=False, separators=(",", ":"))
                                                 for h in hints) + "\n]"
    text += "}\n"
    json.loads(text)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    return len(NODES)
