# The game's hook vocabulary, read from the game itself (`cubiclove hooks --json`), so the authoring
# scripts never keep a list of their own.
import json
import os
import subprocess

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def _binary():
    for candidate in (os.environ.get("CUBICLOVE"), os.path.join(ROOT, "build", "release", "cubiclove")):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    return None


def load():
    """{name: {"arg", "waits", "summary"}}, or None when the game is not built."""
    binary = _binary()
    if not binary:
        return None
    out = subprocess.run([binary, "hooks", "--json"], check=True, capture_output=True, text=True).stdout
    return {h["name"]: h for h in json.loads(out)}


def check(nodes):
    """Problems with the hooks of the nodes and their choices: unknown names, waiting hooks on choices,
    text on a node whose hook takes over before the text shows."""
    table = load()
    if table is None:
        return ["cubiclove is not built: hooks not checked (build it, or set CUBICLOVE)"]
    problems = []
    for n in nodes:
        hook = n.get("hook")
        if hook and hook not in table:
            problems.append(f"{n['key']}: unknown hook {hook}")
        if hook in table and table[hook]["waits"] and n.get("text"):
            problems.append(f"{n['key']}: text on a node whose hook {hook} takes over first")
        for i, c in enumerate(n.get("choices", [])):
            h = c.get("hook")
            if h and h not in table:
                problems.append(f"{n['key']}.choices[{i}]: unknown hook {h}")
            elif h and table[h]["waits"]:
                problems.append(f"{n['key']}.choices[{i}]: hook {h} hands the story over; put it on a node")
    return problems
