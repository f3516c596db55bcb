# Plays one whole run the way a player who favours a heroine would, through `cubiclove run --headless`,
# and writes the runner's output with a state line after every action (what measure.py --logs reads),
# plus a readable transcript.
#
#   python3 tools/story/play.py --favour 세라 --confess 세라 --out /tmp/sera.out [--transcript FILE]
#
# --favour: whose affinity the choices, dates and nights go after (세라, 초아 or none).
# --confess: the DAY 25 answer: 세라, 초아, notyet or both. --lean: the DAY 21 Sunday (default: favour).
# --ring: buy the ring whenever it is offered and affordable.
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
STORY = os.path.join(ROOT, "assets", "Resources", "Dialogue", "story.json")
ROUTE_ARG = {"세라": "route:1", "초아": "route:2", "notyet": "route:3", "both": "route:4"}
LEAN_ARG = {"세라": "lean:1", "초아": "lean:2", "none": "lean:3"}


def score(ch, favour, other, args):
    """How much this player likes a choice: the favoured heroine's affinity first, a calm rival next."""
    arg = ch.get("hookArg", "")
    if arg.startswith("route:"): return 1000 if arg == ROUTE_ARG[args.confess] else -1000
    if arg.startswith("lean:"): return 1000 if arg == LEAN_ARG[args.lean] else -1000
    if ch.get("hook") == "buy" and arg == "ring": return 500 if args.ring else -500
    if ch.get("hook") == "buy": return -5
    d = lambda field: {x["key"]: x["value"] for x in ch.get(field, [])}
    aff, jeal, dist = d("affinityDelta"), d("jealousyDelta"), d("distanceDelta")
    s = 0
    if favour:
        s += 10 * aff.get(favour, 0) + 2 * aff.get(other, 0)
    else:
        s += 3 * (aff.get("세라", 0) + aff.get("초아", 0))
    s -= 2 * jeal.get("초아", 0) + (8 if favour == "초아" else 4) * dist.get("세라", 0)
    s += ch.get("moneyDelta", 0) / 20000
    if ch.get("gag"): s -= 1
    return s


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--favour", default="세라")
    ap.add_argument("--confess", default=None)
    ap.add_argument("--lean", default=None)
    ap.add_argument("--ring", action="store_true")
    ap.add_argument("--out", required=True)
    ap.add_argument("--transcript")
    ap.add_argument("--cubiclove", default=os.path.join(ROOT, "build", "release", "cubiclove"))
    ap.add_argument("--max", type=int, default=6000)
    args = ap.parse_args()
    favour = None if args.favour == "none" else args.favour
    other = {"세라": "초아", "초아": "세라"}.get(favour)
    args.confess = args.confess or (favour or "notyet")
    args.lean = args.lean or (favour or "none")
    nodes = {}
    for nd in json.load(open(STORY, encoding="utf-8"))["nodeList"]:
        nodes.setdefault(nd["key"], nd)

    proc = subprocess.Popen([args.cubiclove, "run", "--headless", "--script", "-", "--now", "2026-01-05T09:00"],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, encoding="utf-8")
    out = open(args.out, "w", encoding="utf-8")
    script = []

    def send(cmd):
        script.append(cmd)
        proc.stdin.write(cmd + "\n")
        proc.stdin.flush()

    def state():
        send("state")
        while True:
            line = proc.stdout.readline()
            if not line: raise SystemExit("runner ended")
            out.write(line)
            if line.startswith("S "): return json.loads(line[2:])

    transcript = []
    last_node = None
    for _ in range(args.max):
        st = state()
        node = st["node"]
        if node != last_node and node in nodes and nodes[node].get("text") and not st["menu"]:
            nd = nodes[node]
            who = nd.get("speaker", "")
            transcript.append(f"[{node}] {who + ': ' if who else ''}{nd['text']}")
        last_node = node
        if st["menu"]:
            opts = [o for o in st["menu"]["options"] if o["enabled"]]
            labels = [o["label"] for o in opts]
            title = st["menu"]["title"]
            pick = None
            if title.startswith("주말이다"):
                want = f"{favour}와(과) 만난다" if favour else "혼자 쉰다"
                pick = want if want in labels else "혼자 쉰다"
            elif "어디로 갈까" in title:
                order = {"세라": ["여행", "야경 전망대", "한강", "카페", "영화관", "놀이공원"],
                         "초아": ["여행", "놀이공원", "영화관", "한강", "카페", "야경 전망대"]}.get(favour, [])
                for place in order:
                    hit = [l for l in labels if l.startswith(place)]
                    # the trip only when the ring money stays
                    if hit and not (place == "여행" and st["money"] < 800000):
                        pick = hit[0]; break
                pick = pick or labels[-1]
            elif title.startswith("집에 돌아왔다"):
                want = f"{favour}에게 연락한다" if favour else None
                # 세라 drifts away when nobody talks to her: a player who favours 초아 keeps in touch.
                dist = {h["id"]: h["distance"] for h in st["heroines"]}
                if favour == "초아" and dist.get("세라", 0) >= 3: want = "세라에게 연락한다"
                pick = want if want in labels else "잠든다"
            else:
                pick = labels[-1]
            transcript.append(f"  ▷ {title} → {pick}")
            send(f"option {pick}")
            continue
        if st["choices"]:
            nd = nodes.get(node, {})
            offered = [c for c in nd.get("choices", []) if c["text"] in st["choices"]]
            best = max(offered, key=lambda c: score(c, favour, other, args)) if offered else None
            i = st["choices"].index(best["text"]) + 1 if best else 1
            transcript.append(f"  ▶ {st['choices'][i - 1]}")
            send(f"choose {i}")
            continue
        if node and node.endswith("_fin") and st["finished"]:
            break
        send("tap")
    st = state()
    send("quit")
    proc.wait()
    out.close()
    aff = {h["id"]: h["affinity"] for h in st["heroines"]}
    flags = {f["key"]: f["value"] for f in st["flags"]}
    print(f"{args.out}: ends at {st['node']}  세라 {aff.get('세라')} 초아 {aff.get('초아')}  "
          f"route {flags.get('route')}  lean {flags.get('lean')}  money {st['money']}")
    if args.transcript:
        with open(args.transcript, "w", encoding="utf-8") as f:
            f.write("\n".join(transcript) + "\n")


if __name__ == "__main__":
    main()
