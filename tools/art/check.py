"""Checks the art files against the rules the symbol library relies on.

- a piece is a <g> whose id is lower snake case with its folder's prefix (kit_, flag_, salon_, kitchen_, shell_);
- a piece has no transform of its own; its wrapper, if any, is a plain translate;
- nothing external or slow: no <image>, <text>, <filter>, <script> or <foreignObject>, only local
  references (#id), and every reference points at an id of the same file;
- ids are unique across all files;
- every piece draws something; a full-screen piece covers exactly (0,0)-(1280,768), a picture
  larger than the stage exactly its own bounds;
- all flags (the frames of one flag clip) have the same bounds, the globe aside.
Prints one line per problem (file: message) and exits non-zero if there is any.
"""

import os
import re
import sys
import xml.etree.ElementTree as ET

import preview

SVG = "{http://www.w3.org/2000/svg}"
XLINK = "{http://www.w3.org/1999/xlink}href"
PREFIX = {"kit": "kit_", "flags": "flag_", "salon": "salon_", "kitchen": "kitchen_", "search": "search_", "checkup": "checkup_",
          "dressup": "dressup_", "show": "show_", "shell": "shell_"}
FORBIDDEN = ("image", "text", "filter", "script", "foreignObject")
ID = re.compile(r"^[a-z][a-z0-9]*(_[a-z0-9]+)*$")
URL = re.compile(r"url\(#([^)]+)\)")
FULL_SCREEN = (0.0, 0.0, 1280.0, 768.0)
# Pictures larger than the stage that a page zooms and drags over it, with the bounds they cover.
LARGER_THAN_STAGE = {"search_room": (0.0, 0.0, 1400.0, 840.0)}


def check_file(path, seen):
    problems = []
    root = ET.parse(path).getroot()
    folder = os.path.basename(os.path.dirname(path))
    prefix = PREFIX.get(folder)
    ids = {el.get("id") for el in root.iter() if el.get("id")}
    for el in root.iter():
        tag = el.tag.replace(SVG, "")
        if tag in FORBIDDEN:
            problems.append(f"<{tag}> is not allowed")
        href = el.get(XLINK) or el.get("href")
        if href is not None and (not href.startswith("#") or href[1:] not in ids):
            problems.append(f"reference {href!r} is not a local id")
        for attr in el.attrib.values():
            for ref in URL.findall(attr):
                if ref not in ids:
                    problems.append(f"url(#{ref}) points nowhere")
    found, broken = preview.pieces(root)
    problems += broken
    handle = preview.Rsvg.Handle.new_from_file(path)
    w, h = float(root.get("width")), float(root.get("height"))
    flag_bounds = {}
    for pid, off in found:
        if not ID.match(pid):
            problems.append(f"{pid}: ids are lower snake case")
        if prefix and not pid.startswith(prefix):
            problems.append(f"{pid}: pieces in {folder}/ start with {prefix}")
        if pid in seen:
            problems.append(f"{pid}: also defined in {seen[pid]}")
        seen[pid] = path
        b = preview.bounds(handle, w, h, pid, off)
        if b is None:
            problems.append(f"{pid}: draws nothing")
        elif pid in LARGER_THAN_STAGE:
            if any(abs(v - r) > 0.5 for v, r in zip(b, LARGER_THAN_STAGE[pid])):
                problems.append(f"{pid}: must cover exactly {LARGER_THAN_STAGE[pid]}, not {b}")
        elif b[2] >= 1200 and any(abs(v - r) > 0.5 for v, r in zip(b, FULL_SCREEN)):
            problems.append(f"{pid}: a full-screen piece must cover exactly 0,0-1280,768, not {b}")
        elif folder == "flags" and pid != "flag_gg":
            flag_bounds.setdefault(tuple(round(v) for v in b), []).append(pid)
    if len(flag_bounds) > 1:
        problems.append(f"flags differ in size: {sorted(flag_bounds.items(), key=lambda kv: len(kv[1]))[0]}")
    return problems


def main(files):
    seen, bad = {}, 0
    for path in files:
        for p in check_file(path, seen):
            print(f"{path}: {p}")
            bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
