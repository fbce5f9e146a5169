"""Assembles pieces from several art files into stage-sized pictures, laid out on one sheet.

Used for the story sheets in docs/art: each picture is a list of (piece id, transform, opacity)
drawn in order on a 1280 x 768 stage, exactly as the symbol library will place them.
"""

import os
import re
import subprocess
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
STAGE_W, STAGE_H = 1280, 768


def defs(files):
    out = []
    for rel in files:
        text = open(os.path.join(ROOT, rel), encoding="utf-8").read()
        body = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
        out.append(re.sub(r"<title>.*?</title>", "", body, flags=re.S))
    return "".join(out)


def picture(layers):
    parts = []
    for layer in layers:
        pid, transform, opacity = (list(layer) + [None, None])[:3]
        t = f' transform="{transform}"' if transform else ""
        o = f' opacity="{opacity}"' if opacity is not None else ""
        parts.append(f'<g{t}{o}><use xlink:href="#{pid}"/></g>')
    return "".join(parts)


def sheet(files, pictures, out_png, cols=3, scale=0.5, captions=None):
    """pictures: list of layer lists; captions: optional list of short labels under each picture."""
    cw, ch, gap, cap = STAGE_W * scale, STAGE_H * scale, 16, 30 if captions else 0
    rows = (len(pictures) + cols - 1) // cols
    width, height = cols * (cw + gap) + gap, rows * (ch + gap + cap) + gap
    cells = []
    for i, layers in enumerate(pictures):
        x = gap + (i % cols) * (cw + gap)
        y = gap + (i // cols) * (ch + gap + cap)
        clip = f"cell{i}"
        cells.append(f'<clipPath id="{clip}"><rect x="{x}" y="{y}" width="{cw}" height="{ch}"/></clipPath>'
                     f'<g clip-path="url(#{clip})"><g transform="translate({x},{y}) scale({scale})">'
                     f'{picture(layers)}</g></g>'
                     f'<rect x="{x}" y="{y}" width="{cw}" height="{ch}" fill="none" stroke="#999"/>')
        if captions:
            cells.append(f'<text x="{x + cw / 2}" y="{y + ch + 21}" font-family="Noto Sans, sans-serif" '
                         f'font-size="16" text-anchor="middle" fill="#333">{captions[i]}</text>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{width:.0f}" height="{height:.0f}"><rect width="100%" height="100%" fill="#FFFFFF"/>'
           f'<defs>{defs(files)}</defs>{"".join(cells)}</svg>')
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", f.name, "-o", out_png], check=True)
    os.unlink(f.name)
