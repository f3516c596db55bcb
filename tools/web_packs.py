#!/usr/bin/env python3
"""Cuts the browser build's assets into packs as `cubiclove packs plan` planned them.

    tools/web_packs.py PLAN ASSETS FIRST_DIR PACKS_DIR

PLAN holds "pack NAME FIRST_DAY LAST_DAY" lines in fetch order, then "NAME<TAB>FILE" lines (files
relative to ASSETS). The first pack's files are linked into FIRST_DIR (packed into cubiclove.data);
every other pack becomes PACKS_DIR/NAME.pack, its files one after another. FIRST_DIR/packs.json lists
every pack with its days, bytes and SHA-256, and each file with its offset, bytes and SHA-256.
A picture kept as a patch over a base picture (tools/web_patches.py) needs its base in the first pack
or its own: else the packs are not written and the script fails, naming both.
"""
import hashlib
import json
import os
import shutil
import struct
import sys


def patch_base(path):
    """The file a patch names as its base (relative to the assets), or None for a whole picture."""
    with open(path, "rb") as f:
        head = f.read(1 << 16)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    at = 8
    while at + 8 <= len(head):
        length, kind = struct.unpack(">I4s", head[at:at + 8])
        if kind in (b"IDAT", b"IEND"):
            return None
        if kind == b"ovLy":
            (count,) = struct.unpack(">H", head[at + 8:at + 10])
            return head[at + 10 + 12 * count:at + 8 + length].decode("utf-8")
        at += 12 + length
    return None


def check_patch_bases(order, files, assets):
    pack_of = {path: name for name in order for path in files[name]}
    problems = []
    for name in order:
        for path in files[name]:
            if not path.endswith(".png"):
                continue
            base = patch_base(os.path.join(assets, path))
            if base is None:
                continue
            base_path = os.path.join(os.path.dirname(path), base)
            if pack_of.get(base_path) not in ("first", name):
                problems.append(f"web_packs: {path} in pack {name} is a patch over {base_path}, "
                                f"which is in pack {pack_of.get(base_path, 'none')}")
    if problems:
        sys.exit("\n".join(problems))


def main():
    plan_file, assets, first_dir, packs_dir = sys.argv[1:5]
    order, days, files = [], {}, {}
    with open(plan_file, encoding="utf-8") as plan:
        for line in plan:
            line = line.rstrip("\n")
            if line.startswith("pack "):
                _, name, first, last = line.split(" ")
                order.append(name)
                days[name] = (int(first), int(last))
                files[name] = []
            elif line:
                name, path = line.split("\t", 1)
                files[name].append(path)
    if not order or order[0] != "first":
        sys.exit("web_packs: the plan has no first pack")
    check_patch_bases(order, files, assets)
    os.makedirs(first_dir, exist_ok=True)
    os.makedirs(packs_dir, exist_ok=True)
    manifest = []
    for name in order:
        entry = {"name": name, "firstDay": days[name][0], "lastDay": days[name][1]}
        listed = []
        if name == "first":
            for path in files[name]:
                target = os.path.join(first_dir, path)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copy2(os.path.join(assets, path), target)
                listed.append({"path": path, "bytes": os.path.getsize(target)})
        else:
            if not files[name]:
                continue
            whole = hashlib.sha256()
            offset = 0
            with open(os.path.join(packs_dir, name + ".pack"), "wb") as out:
                for path in files[name]:
                    with open(os.path.join(assets, path), "rb") as f:
                        data = f.read()
                    out.write(data)
                    whole.update(data)
                    listed.append({"path": path, "offset": offset, "bytes": len(data),
                                   "sha256": hashlib.sha256(data).hexdigest()})
                    offset += len(data)
            entry.update({"url": "packs/" + name + ".pack", "bytes": offset, "sha256": whole.hexdigest()})
        entry["files"] = listed
        manifest.append(entry)
    with open(os.path.join(first_dir, "packs.json"), "w", encoding="utf-8") as out:
        json.dump({"packs": manifest}, out, ensure_ascii=False, separators=(",", ":"))
    for entry in manifest:
        size = entry.get("bytes", sum(f["bytes"] for f in entry["files"]))
        print(f"  {entry['name']:<10} days {entry['firstDay']:>2}-{entry['lastDay']:<2} "
              f"{len(entry['files']):>3} files {size:>9} bytes", file=sys.stderr)


if __name__ == "__main__":
    main()
