"""Symbol library files (docs/library.md) as every stage's library module writes them.

The helpers build the JSON values the library reader takes: elements (art, placed symbols, text
fields), keyframes, layers and symbols. `write` lays a file out with one keyframe per line, so a
change shows as a small diff. A library module defines `libraries(art_folder)`, the files it
writes as (path below assets/, styles, symbols), and calls `main(libraries)` when run by itself.
"""

import json
import os
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def number(v):
    """Numbers as written: four decimals keep a one-in-68 scale step exact to a hundredth of a point."""
    return round(v, 4) + 0.0 if isinstance(v, float) else v


# Elements ----------------------------------------------------------------------------------------

def element(kind, target, **props):
    """An element showing target ("art" or "symbol"); props in the order given, None left out."""
    return {kind: target, **{k: number(v) for k, v in props.items() if v is not None}}


def art(ref, **props):
    """An art piece, ref "file.svg#id" below assets/art."""
    return element("art", ref, **props)


def sym(linkage, name=None, **props):
    return element("symbol", linkage, name=name, **props)


def field(name, box, text_format, **props):
    """A text field over box [x, y, width, height] with the field keys of text_format."""
    return {"name": name, "field": {"box": [number(v) for v in box], **text_format},
            **{k: number(v) for k, v in props.items()}}


# Keyframes and symbols ---------------------------------------------------------------------------

def key(frame, *elements, hold=None, tween=None):
    out = {"frame": frame}
    if hold:
        out["hold"] = hold
    if tween:
        out["tween"] = tween
    if len(elements) == 1:
        out.update(elements[0])
    elif elements:
        out["elements"] = list(elements)
    return out


def layer(name, *keys):
    return {"name": name, "keyframes": list(keys)}


def symbol(linkage, layers, frames=None, labels=None, autoplay=None):
    out = {"linkage": linkage}
    if frames:
        out["frames"] = frames
    if autoplay is not None:
        out["autoplay"] = autoplay
    if labels:
        out["labels"] = labels
    out["layers"] = layers
    return out


# Output: one keyframe per line ------------------------------------------------------------------

def dump(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def with_commas(lines):
    return [line + ("," if i + 1 < len(lines) else "") for i, line in enumerate(lines)]


def layer_lines(lay):
    return ([f'      {{"name": {dump(lay["name"])}, "keyframes": ['] +
            with_commas(["        " + dump(k) for k in lay["keyframes"]]) + ["      ]}"])


def symbol_lines(s):
    head = {k: v for k, v in s.items() if k != "layers"}
    layers = [layer_lines(lay) for lay in s["layers"]]
    for lines in layers[:-1]:
        lines[-1] += ","
    return ["    {" + dump(head)[1:-1] + ', "layers": ['] + [line for lines in layers for line in lines] + ["    ]}"]


def text(styles, syms):
    """The file's text: its styles, then its symbols."""
    lines = ["{", '  "styles": {']
    lines += with_commas([f'    "{name}": {dump(style)}' for name, style in styles.items()])
    lines += ["  },", '  "symbols": [']
    blocks = [symbol_lines(s) for s in syms]
    for block in blocks[:-1]:
        block[-1] += ","
    lines += [line for block in blocks for line in block]
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


def write(path, styles, syms):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text(styles, syms))


def write_libraries(root, libraries):
    """Writes the files of libraries(art_folder) below root/assets; returns their paths from root."""
    assets = os.path.join(root, "assets")
    written = []
    for rel, styles, syms in libraries(os.path.join(assets, "art")):
        out = os.path.join(assets, rel)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        write(out, styles, syms)
        written.append(os.path.relpath(out, root))
    return written


def main(libraries):
    """Run by itself: writes below the output root given as the argument, else the repository."""
    root = sys.argv[1] if len(sys.argv) > 1 else REPO
    for rel in write_libraries(root, libraries):
        print(rel)
