#!/usr/bin/env python3
"""Generates the art library's clips as JSON files under assets/library/ (format: the header of
src/platform/ArtLibrary.h), one file per area:

  shell.json      overlays, the wipe, the logo, the message bar and the exit sheet
  rooms.json      the in-run HUD, shared buttons and badge icons, the yard's backdrop and doorway
  scouts.json     the slider's model and the 80 scout clips
  yard.json       the yard HUD, the unlock pictures and the yard's own clips
  pieces.json     effects, items, objects and enemies of the play field
  furniture.json  the 280 furniture clips
  s5prizes.json   the statue screen and the star-scout unlock screen
  s5menu.json     the pause menu

Before writing, it checks that every clip a clip refers to exists, that no name is defined
twice, and that every clip of tools/art_inventory.json is there with the frames, labels and named
children listed for it. The output is the same on every run.

Usage: tools/make_library.py [--out ASSETS_LIBRARY_DIR]
"""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import furniture, pieces, rooms, s5lodge, s5menu, s5prizes, scouts, shell, yard  # noqa: E402
from artlib.draw import frames_of, labels_of  # noqa: E402

FILES = [("shell.json", shell), ("rooms.json", rooms), ("scouts.json", scouts), ("yard.json", yard),
         ("pieces.json", pieces), ("furniture.json", furniture),
         ("s5prizes.json", s5prizes), ("s5lodge.json", s5lodge), ("s5menu.json", s5menu)]


def frame_list(defn):
    return defn["frames"] if "frames" in defn else [defn]


def child_clip(library, clip_name, child_name):
    """The library name of the named child clip on any frame of the clip, or None."""
    for f in frame_list(library[clip_name]):
        for c in f.get("children", []):
            if c.get("name") == child_name and "clip" in c:
                return c["clip"]
            if c.get("name") == child_name:
                return ""  # a shape or a text field
    return None


def check(library, inventory):
    problems = []
    for name, defn in library.items():
        for f in frame_list(defn):
            for c in f.get("children", []):
                if "clip" in c and c["clip"] not in library:
                    problems.append("%s refers to the unknown clip %s" % (name, c["clip"]))
            goto = f.get("goto")
            if isinstance(goto, str) and goto not in labels_of(defn):
                problems.append("%s goes to the unknown label %s" % (name, goto))
    for name, need in inventory["clips"].items():
        if name not in library:
            problems.append("missing clip " + name)
            continue
        defn = library[name]
        n = frames_of(defn)
        if "frames" in need and n != need["frames"]:
            problems.append("%s has %d frames, not %d" % (name, n, need["frames"]))
        if "minFrames" in need and n < need["minFrames"]:
            problems.append("%s has %d frames, fewer than %d" % (name, n, need["minFrames"]))
        for label in need.get("labels", []):
            if label not in labels_of(defn):
                problems.append("%s lacks the label %s" % (name, label))
        for path in need.get("children", []):
            current = name
            for part in path.split("/"):
                nxt = child_clip(library, current, part) if current else None
                if nxt is None:
                    problems.append("%s lacks the child %s" % (name, path))
                    break
                current = nxt
        if need.get("lastFrameStops") and not frame_list(defn)[-1].get("stop"):
            problems.append("%s does not stop on its last frame" % name)
    for group in inventory.get("groups", {}).values():
        for name in group["names"]:
            if name not in library:
                problems.append("missing clip " + name)
            elif "frames" in group and frames_of(library[name]) != group["frames"]:
                problems.append("%s has %d frames, not %d" % (name, frames_of(library[name]), group["frames"]))
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "library"))
    args = parser.parse_args()
    library = {}
    bitmaps = {}
    per_file = []
    for filename, module in FILES:
        clips = module.clips()
        for name in clips:
            if name in library:
                raise SystemExit("the clip %s is defined twice" % name)
        library.update(clips)
        pictures = module.bitmaps() if hasattr(module, "bitmaps") else {}
        for name in pictures:
            if name in bitmaps:
                raise SystemExit("the bitmap %s is defined twice" % name)
        bitmaps.update(pictures)
        per_file.append((filename, clips, pictures))
    with open(os.path.join(here, "art_inventory.json"), encoding="utf-8") as f:
        inventory = json.load(f)
    problems = check(library, inventory)
    for name in inventory.get("bitmaps", {}):
        if name not in bitmaps:
            problems.append("missing bitmap " + name)
    if problems:
        raise SystemExit("art library problems:\n  " + "\n  ".join(problems))
    os.makedirs(args.out, exist_ok=True)
    def entries(table):
        # One entry a line, so that a change shows as the entries it touches.
        return ",\n".join("%s:%s" % (json.dumps(name), json.dumps(table[name], separators=(",", ":"), sort_keys=True))
                          for name in sorted(table))

    for filename, clips, pictures in per_file:
        with open(os.path.join(args.out, filename), "w", encoding="utf-8", newline="\n") as f:
            text = '{"clips": {\n' + entries(clips) + "\n}"
            if pictures:
                text += ',\n"bitmaps": {\n' + entries(pictures) + "\n}"
            f.write(text + "}\n")
    print("wrote %d clips and %d bitmaps to %s" % (len(library), len(bitmaps), os.path.normpath(args.out)))


if __name__ == "__main__":
    main()
