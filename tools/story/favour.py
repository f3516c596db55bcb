# Plays one whole run that favours one heroine, as a player who likes her would: her side in every
# choice, a message to her every night, a date with her every weekend at a place she likes, and
# writes the script it played (a witness `measure.py` can read, like the explorer's).
#
#   python3 tools/story/favour.py 세라 OUT_DIR     # writes OUT_DIR/favour_세라.txt
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LIKES = {"세라": ["travel", "nightview", "hangang", "cafe"], "초아": ["travel", "park", "cinema", "cafe"]}
PLACES = {"cafe": "카페", "cinema": "영화관", "hangang": "한강", "park": "놀이공원", "nightview": "야경 전망대",
          "travel": "여행"}


def score(choice, her, far):
    """Her side first; 초아's jealousy and 세라's distance kept low, 세라's more so once she draws back
    (a player who likes 초아 still keeps 세라 from leaving)."""
    val = lambda field, key: sum(d["value"] for d in choice.get(field, []) if d.get("key") == key)
    other = "초아" if her == "세라" else "세라"
    return (3 * val("affinityDelta", her) + 0.5 * val("affinityDelta", other) - 2 * val("jealousyDelta", "초아")
            - (8 if far else 2) * val("distanceDelta", "세라") + (0.1 if choice.get("hook") else 0))


def sera_far(st):
    return any(h["id"] == "세라" and h["distance"] >= 3 for h in st.get("heroines") or [])


def main():
    her, out = sys.argv[1], sys.argv[2]
    assets = sys.argv[3] if len(sys.argv) > 3 else None
    with open(os.path.join(assets or os.path.join(ROOT, "assets"), "Resources", "Dialogue", "story.json"),
              encoding="utf-8") as f:
        nodes = {nd["key"]: nd for nd in json.load(f)["nodeList"]}
    binary = os.environ.get("CUBICLOVE", os.path.join(ROOT, "build", "release", "cubiclove"))
    cmd = [binary, "run", "--headless", "--script", "-", "--seed", "1", "--now", "2026-01-05T09:00"]
    if assets: cmd += ["--assets", assets]
    # The runner plays standard input line by line and answers each `state` at once.
    game = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1, cwd=ROOT)
    script = []

    def do(command):
        script.append(command)
        game.stdin.write(command + "\nstate\n")
        game.stdin.flush()
        while True:
            line = game.stdout.readline()
            if not line: raise SystemExit("the game ended early")
            if line.startswith("S "): return json.loads(line[2:])

    st = do("frames 1")
    for step in range(20000):
        node = st.get("node") or ""
        if step % 50 == 0: print(step, st.get("dayLabel"), node, file=sys.stderr)
        if node.endswith("_fin"): break
        menu = st.get("menu")
        if menu:
            labels = [(o["label"], o["enabled"]) for o in menu["options"]]
            pick = None
            title = menu.get("title") or ""
            if title.startswith("집에 돌아왔다"):
                who = "세라" if sera_far(st) else her
                want = [l for l, on in labels if on and l.startswith(who + "에게")]
                pick = want[0] if want else "잠든다"
            elif title.startswith("주말이다"):
                want = [l for l, on in labels if on and l.startswith(her + "와")]
                pick = want[0] if want else "혼자 쉰다"
            elif title.startswith(her):
                money = st.get("money") or 0
                for place in LIKES[her]:
                    cands = [l for l, on in labels if on and l.startswith(PLACES[place] + "  ")]
                    if cands and (place != "travel" or money >= 350000):
                        pick = cands[0]
                        break
                pick = pick or "역시 그만둔다"
            else:
                pick = labels[-1][0]
            st = do("option " + pick)
            continue
        if st.get("choices"):
            nd = nodes.get(node, {})
            offered = st["choices"]
            off = {b["label"] for b in st.get("buttons") or [] if not b.get("enabled", True)}
            open_ = [i for i in range(len(offered)) if offered[i] not in off] or list(range(len(offered)))
            best = max(open_, key=lambda i: max(
                (score(c, her, sera_far(st)) for c in nd.get("choices", []) if c["text"] == offered[i]), default=0))
            st = do(f"choose {best + 1}")
            continue
        st = do("tap")
    game.stdin.write("quit\n")
    game.stdin.close()
    game.wait()
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, f"favour_{her}.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(script + ["state"]) + "\n")
    print(path, st.get("node"))


if __name__ == "__main__":
    main()
