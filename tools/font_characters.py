#!/usr/bin/env python3
"""Prints every character the game can show that is not plain ASCII: those of the story and data files
under the given folders and of the game's own texts in its sources, Hangul syllables included, so that
the browser build's fonts can be cut down to what is drawn (a tenth of the syllables Hangul has). One
line, characters in code point order.

    tools/font_characters.py FOLDER...
"""
import pathlib
import sys

SUFFIXES = {".json", ".txt", ".cpp", ".hpp", ".csv"}


def main(folders):
    found = set()
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if not path.is_file() or path.suffix not in SUFFIXES:
                continue
            try:
                text = path.read_text(encoding="utf-8")
            except (UnicodeDecodeError, OSError):
                continue
            found.update(c for c in text if ord(c) > 0x7E)
    sys.stdout.write("".join(sorted(c for c in found if c.isprintable())) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:] or ["assets", "src"])
