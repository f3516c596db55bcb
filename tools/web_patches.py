#!/usr/bin/env python3
"""Keeps the browser build's heroine expressions as patches over their outfit's neutral picture.

    tools/web_patches.py ORIGINALS PREPARED

ORIGINALS is the game's Characters folder (the whole pictures), PREPARED the same folder as the
browser build packs it (the pictures already in 256-colour palettes). An expression differs from the
neutral picture of its outfit only around the face, so each `<heroine>_<expression>.png` in PREPARED
becomes the pieces where the original differs from the original `<heroine>_neutral.png`: the runs of
8 x 8 tiles holding a changed pixel, row by row, cut from the original and set side by side, put in a
palette like the whole pictures, with an `ovLy` chunk that names the neutral picture and where each
piece goes (platform/PicturePatch.hpp). The game lays them over the neutral picture when it loads the
picture, so it shows as before. A patch not much smaller than the picture (an outfit whose pictures
differ all over) leaves the picture whole. Needs Debian's python3-pil and python3-numpy, hence
/usr/bin/python3.
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

import numpy
from PIL import Image

CHUNK = b"ovLy"
BASE_EXPRESSION = "neutral"


TILE = 8


def patch_chunk(pieces, base_name):
    data = struct.pack(">H", len(pieces))
    for piece in pieces:
        data += struct.pack(">6H", *piece)
    data += base_name.encode("utf-8")
    return struct.pack(">I", len(data)) + CHUNK + data + struct.pack(">I", zlib.crc32(CHUNK + data) & 0xFFFFFFFF)


def with_chunk(png, chunk):
    """The PNG's bytes with the chunk right after its header (IHDR: 8 + 4 + 4 + 13 + 4 bytes in)."""
    if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        raise ValueError("not a PNG")
    return png[:33] + chunk + png[33:]


def quantized(png_file):
    """The picture in a 256-colour palette as the build makes the whole ones, or as it is when that fails."""
    out = png_file + ".quant"
    result = subprocess.run(["pngquant", "--quality", "80-98", "--speed", "1", "--strip", "--skip-if-larger",
                             "-f", "-o", out, png_file], capture_output=True)
    if result.returncode == 0 and os.path.exists(out):
        with open(out, "rb") as f:
            data = f.read()
        os.remove(out)
        return data
    with open(png_file, "rb") as f:
        return f.read()


def rgba(path):
    return numpy.asarray(Image.open(path).convert("RGBA"))


def make_patch(original, base, work):
    """The patch's pieces (x, y, width, height, from x, from y) and PNG bytes; None when the two
    pictures differ in size."""
    if original.shape != base.shape:
        return None
    differs = numpy.any(original != base, axis=2)
    height, width = differs.shape
    rows = []
    for top in range(0, height, TILE):
        tall = min(TILE, height - top)
        changed = [bool(differs[top:top + tall, x:x + TILE].any()) for x in range(0, width, TILE)]
        runs, i = [], 0
        while i < len(changed):
            if not changed[i]:
                i += 1
                continue
            j = i
            while j < len(changed) and changed[j]:
                j += 1
            runs.append((i * TILE, min(j * TILE, width)))
            i = j
        if runs:
            rows.append((top, tall, runs))
    if not rows:
        rows = [(0, 1, [(0, 1)])]
    atlas_width = max(sum(right - left for left, right in runs) for _, _, runs in rows)
    atlas = numpy.zeros((sum(tall for _, tall, _ in rows), atlas_width, 4), numpy.uint8)
    pieces, at_y = [], 0
    for top, tall, runs in rows:
        at_x = 0
        for left, right in runs:
            atlas[at_y:at_y + tall, at_x:at_x + right - left] = original[top:top + tall, left:right]
            pieces.append((left, top, right - left, tall, at_x, at_y))
            at_x += right - left
        at_y += tall
    piece = os.path.join(work, "piece.png")
    Image.fromarray(atlas, "RGBA").save(piece, optimize=True)
    return pieces, quantized(piece)


def main():
    originals, prepared = sys.argv[1:3]
    made = kept = before = after = 0
    with tempfile.TemporaryDirectory() as work:
        for folder, _, names in sorted(os.walk(prepared)):
            relative = os.path.relpath(folder, prepared)
            for name in sorted(names):
                stem, ext = os.path.splitext(name)
                heroine, _, expression = stem.rpartition("_")
                if ext != ".png" or not heroine or expression == BASE_EXPRESSION:
                    continue
                base_name = f"{heroine}_{BASE_EXPRESSION}.png"
                original_file = os.path.join(originals, relative, name)
                base_file = os.path.join(originals, relative, base_name)
                if not os.path.exists(original_file) or not os.path.exists(os.path.join(folder, base_name)):
                    continue
                patch = make_patch(rgba(original_file), rgba(base_file), work)
                target = os.path.join(folder, name)
                whole = os.path.getsize(target)
                if patch is None:
                    kept += 1
                    continue
                pieces, png = patch
                data = with_chunk(png, patch_chunk(pieces, base_name))
                if len(data) >= whole * 0.8:
                    kept += 1
                    continue
                with open(target, "wb") as out:
                    out.write(data)
                made += 1
                before += whole
                after += len(data)
    print(f"web_patches: {made} expressions as patches ({before} bytes whole, {after} as patches), "
          f"{kept} left whole", file=sys.stderr)


if __name__ == "__main__":
    main()
