"""Renders every piece of an art file onto one grid sheet.

Each cell shows one piece, scaled down if it is larger than the cell, its id and scale beneath,
and a small magenta cross at its registration point (the piece's own origin). Needs librsvg's
introspection data (gir1.2-rsvg-2.0, python3-gi) for the geometry and rsvg-convert for the pixels.
"""

import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import gi

gi.require_version("Rsvg", "2.0")
from gi.repository import Rsvg  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"
PREFIXES = ("kit_", "flag_", "salon_", "kitchen_", "search_", "checkup_", "dressup_", "show_", "shell_")
CELL, LABEL, COLS = 340, 34, 5
TRANSLATE = re.compile(r"^\s*translate\(\s*([-\d.]+)[ ,]+([-\d.]+)\s*\)\s*$")


def pieces(root):
    """(id, wrapper offset) of every piece, in document order, and the rule breaks found on the way."""
    parent = {c: p for p in root.iter() for c in p}
    out, problems = [], []
    for el in root.iter(SVG + "g"):
        pid = el.get("id", "")
        if not pid.startswith(PREFIXES):
            continue
        if el.get("transform"):
            problems.append(f"{pid}: a piece must not carry its own transform")
            continue
        wrap = parent.get(el)
        off = (0.0, 0.0)
        if wrap is not None and wrap.tag == SVG + "g" and wrap.get("transform"):
            m = TRANSLATE.match(wrap.get("transform"))
            if not m:
                problems.append(f"{pid}: wrapper transform must be a plain translate")
                continue
            off = (float(m.group(1)), float(m.group(2)))
        out.append((pid, off))
    return out, problems


def bounds(handle, doc_w, doc_h, pid, off):
    vp = Rsvg.Rectangle()
    vp.x, vp.y, vp.width, vp.height = 0, 0, doc_w, doc_h
    ok, ink, _ = handle.get_geometry_for_layer("#" + pid, vp)
    if not ok or ink.width <= 0:
        return None
    return (ink.x - off[0], ink.y - off[1], ink.width, ink.height)


def sheet(src):
    text = open(src, encoding="utf-8").read()
    root = ET.fromstring(text)
    doc_w, doc_h = float(root.get("width")), float(root.get("height"))
    handle = Rsvg.Handle.new_from_file(src)
    body = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    body = re.sub(r"<title>.*?</title>", "", body, flags=re.S)

    found, problems = pieces(root)
    if problems:
        raise SystemExit(f"{src}: " + "; ".join(problems))
    cells, x, y, row_h = [], 0, 0, 0
    for pid, off in found:
        b = bounds(handle, doc_w, doc_h, pid, off)
        if b is None:
            print(f"warning: {pid} draws nothing", file=sys.stderr)
            continue
        span = COLS if b[2] > 900 else 1
        if x + span > COLS:
            x, y = 0, y + row_h
            row_h = 0
        cw = CELL * span
        k = min(1.0, (cw - 24) / b[2], (CELL - 24) / b[3])
        cx, cy = x * CELL + cw / 2, y + (CELL) / 2
        ox, oy = cx - k * (b[0] + b[2] / 2), cy - k * (b[1] + b[3] / 2)
        inside = x * CELL <= ox <= x * CELL + cw and y <= oy <= y + CELL
        cross = (f'<path d="M{ox - 9:.1f},{oy:.1f}h18M{ox:.1f},{oy - 9:.1f}v18" stroke="#E000E0" '
                 f'stroke-width="2"/>') if inside else ""
        note = ("" if k == 1.0 else f" ({k:.2f}x)") + ("" if inside else " (origin outside)")
        cells.append(
            f'<rect x="{x * CELL + 3}" y="{y + 3}" width="{cw - 6}" height="{CELL + LABEL - 6}" rx="10" '
            f'fill="#ECEEF2"/>'
            f'<g transform="translate({ox:.2f},{oy:.2f}) scale({k:.4f})"><use xlink:href="#{pid}"/></g>'
            f'{cross}<text x="{x * CELL + cw / 2}" y="{y + CELL + 16}" font-family="Noto Sans, sans-serif" '
            f'font-size="15" text-anchor="middle" fill="#333">{pid}{note}</text>')
        x += span
        row_h = max(row_h, CELL + LABEL)
    height = y + row_h
    width = CELL * COLS
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
            f'<rect width="100%" height="100%" fill="#FFFFFF"/><defs>{body}</defs>'
            + "".join(cells) + "</svg>")


def main():
    out_dir = sys.argv[1]
    for src in sys.argv[2:]:
        name = os.path.splitext(os.path.basename(src))[0]
        with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
            f.write(sheet(src))
        png = os.path.join(out_dir, f"preview-{name}.png")
        subprocess.run(["rsvg-convert", f.name, "-o", png], check=True)
        os.unlink(f.name)
        print(png)


if __name__ == "__main__":
    main()
