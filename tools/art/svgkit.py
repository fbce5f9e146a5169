"""Small drawing kit behind the game's SVG art.

Every shape gets a 4 px outline in a darker tone of its own fill, round joins and caps, and at most
one shade and one highlight on top. A document holds named pieces: each piece is a group with an id
and no transform of its own, drawn around its registration point (0,0), placed for viewing by a
wrapper group that carries a plain translate.
"""

import colorsys
import contextlib
import math

OUTLINE = 4.0
_stroke = [OUTLINE]


@contextlib.contextmanager
def stroke_scale(s):
    """Inside a group scaled by s, keep outlines at 4 stage points."""
    _stroke.append(OUTLINE / s)
    try:
        yield
    finally:
        _stroke.pop()


def sw(k=1.0):
    return _stroke[-1] * k


def fmt(v):
    if isinstance(v, float):
        t = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if t in ("-0", "") else t
    return str(v)


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) / 255 for i in (0, 2, 4))


def _hex(r, g, b):
    return "#" + "".join(f"{max(0, min(255, round(v * 255))):02X}" for v in (r, g, b))


def darker(c, k=0.62):
    """Outline tone: same hue, lower lightness, a little more saturation."""
    h, l, s = colorsys.rgb_to_hls(*_rgb(c))
    # Pale colours carry a high nominal saturation; keep their outlines from turning loud.
    return _hex(*colorsys.hls_to_rgb(h, l * k, s * (0.35 + 0.6 * (1 - l))))


def lighter(c, k=0.45):
    return mix(c, "#FFFFFF", k)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(*(x + (y - x) * t for x, y in zip(ra, rb)))


def grey(c, k=0.75):
    """Locked look: the colour pulled towards a cool grey."""
    r, g, b = _rgb(c)
    y = 0.3 * r + 0.59 * g + 0.11 * b
    return mix(c, _hex(y * 0.92, y * 0.95, y), k)


def _tail(opacity, extra):
    """The opacity and any extra attributes, each after a space."""
    a = f' opacity="{fmt(opacity)}"' if opacity is not None else ""
    return a + (" " + extra if extra else "")


def _attrs(fill, stroke, width, opacity, extra):
    a = f'fill="{fill}"'
    if stroke:
        a += f' stroke="{stroke}" stroke-width="{fmt(width)}" stroke-linejoin="round" stroke-linecap="round"'
    return a + _tail(opacity, extra)


def _outline(fill, stroke):
    if stroke == "auto":
        return darker(fill) if fill not in ("none",) else None
    return stroke


def path(d, fill, stroke="auto", k=1.0, opacity=None, extra=""):
    return f'<path d="{d}" {_attrs(fill, _outline(fill, stroke), sw(k), opacity, extra)}/>'


def circle(cx, cy, r, fill, stroke="auto", k=1.0, opacity=None, extra=""):
    return (f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" '
            f'{_attrs(fill, _outline(fill, stroke), sw(k), opacity, extra)}/>')


def ellipse(cx, cy, rx, ry, fill, stroke="auto", k=1.0, opacity=None, extra=""):
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" '
            f'{_attrs(fill, _outline(fill, stroke), sw(k), opacity, extra)}/>')


def rect(x, y, w, h, r, fill, stroke="auto", k=1.0, opacity=None, extra=""):
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" '
            f'{_attrs(fill, _outline(fill, stroke), sw(k), opacity, extra)}/>')


def line(d, color, k=1.0, opacity=None, extra=""):
    """An open stroke (a crease, a strand, a smile): no fill."""
    a = (f'fill="none" stroke="{color}" stroke-width="{fmt(sw(k))}" stroke-linejoin="round" '
         f'stroke-linecap="round"')
    if opacity is not None:
        a += f' opacity="{fmt(opacity)}"'
    return f'<path d="{d}" {a} {extra}/>'


def shade(d, color, opacity=None):
    """Flat shade or highlight shape: no outline."""
    return path(d, color, stroke=None, opacity=opacity)


def ell_d(cx, cy, rx, ry):
    return (f"M{fmt(cx - rx)},{fmt(cy)} A{fmt(rx)},{fmt(ry)} 0 1 0 {fmt(cx + rx)},{fmt(cy)} "
            f"A{fmt(rx)},{fmt(ry)} 0 1 0 {fmt(cx - rx)},{fmt(cy)}Z")


def rect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{fmt(x + r)},{fmt(y)} H{fmt(x + w - r)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + w)},{fmt(y + r)} "
            f"V{fmt(y + h - r)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + w - r)},{fmt(y + h)} H{fmt(x + r)} "
            f"A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x)},{fmt(y + h - r)} V{fmt(y + r)} "
            f"A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + r)},{fmt(y)}Z")


def union(ds, fill, edge=None, opacity=None):
    """Several shapes drawn as one: a single outline around all of them, no seams inside."""
    edge = edge or darker(fill)
    back = "".join(f'<path d="{d}" fill="{edge}" stroke="{edge}" stroke-width="{fmt(sw(2))}" '
                   f'stroke-linejoin="round"/>' for d in ds)
    front = "".join(f'<path d="{d}" fill="{fill}"/>' for d in ds)
    return g(back, front, opacity=opacity)


def limb(d, width, fill, edge=None):
    """A rounded limb along a centre line: outline pass, then the fill pass."""
    edge = edge or darker(fill)
    return (f'<path d="{d}" fill="none" stroke="{edge}" stroke-width="{fmt(width + sw(2))}" '
            f'stroke-linejoin="round" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="{fill}" stroke-width="{fmt(width)}" '
            f'stroke-linejoin="round" stroke-linecap="round"/>')


def g(*parts, transform=None, opacity=None, extra=""):
    a = f' transform="{transform}"' if transform else ""
    return f"<g{a}{_tail(opacity, extra)}>" + "".join(parts) + "</g>"


def stage_clip(name, body, w=1280, h=768):
    """A full-screen picture cut to exactly the stage, so its bounds are the stage's."""
    cid = f"stageclip_{name}"
    return (f'<clipPath id="{cid}"><rect x="0" y="0" width="{w}" height="{h}"/></clipPath>'
            + g(body, extra=f'clip-path="url(#{cid})"'))


def use(ref, transform=None):
    t = f' transform="{transform}"' if transform else ""
    return f'<use xlink:href="#{ref}"{t}/>'


def scaled(s, fn, *args, **kw):
    """Draws fn(...) inside a scale(s) group with outlines kept at 4 stage points."""
    with stroke_scale(s):
        body = fn(*args, **kw)
    return g(body, transform=f"scale({fmt(float(s))})")


def pill(cx, cy, w, h, fill, **kw):
    return rect(cx - w / 2, cy - h / 2, w, h, h / 2, fill, **kw)


def rounded_poly(points, r):
    """Closed path through points with every corner rounded by r (a quadratic corner)."""
    n = len(points)
    out = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        a = _toward(p1, p0, r)
        b = _toward(p1, p2, r)
        out.append(("M" if i == 0 else "L") + f"{fmt(a[0])},{fmt(a[1])}")
        out.append(f"Q{fmt(p1[0])},{fmt(p1[1])} {fmt(b[0])},{fmt(b[1])}")
    return " ".join(out) + "Z"


def _toward(p, q, r):
    dx, dy = q[0] - p[0], q[1] - p[1]
    d = math.hypot(dx, dy) or 1.0
    t = min(r, d / 2) / d
    return (p[0] + dx * t, p[1] + dy * t)


def star_points(cx, cy, ro, ri, n=5, rot=-90.0):
    pts = []
    for i in range(n * 2):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, ro, fill, ri=None, n=5, rot=-90.0, corner=None, **kw):
    ri = ro * 0.48 if ri is None else ri
    pts = star_points(cx, cy, ro, ri, n, rot)
    return path(rounded_poly(pts, ro * 0.12 if corner is None else corner), fill, **kw)


def poly(points):
    return "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points) + "Z"


def blob(cx, cy, rx, ry, n, bump, phase=0.0):
    """A round lumpy outline (foam, cloud, curls): n bumps of relative size bump."""
    pts = []
    for i in range(n):
        a = phase + 2 * math.pi * i / n
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    d = f"M{fmt(pts[0][0])},{fmt(pts[0][1])}"
    for i in range(n):
        p, q = pts[i], pts[(i + 1) % n]
        am = phase + 2 * math.pi * (i + 0.5) / n
        c = (cx + rx * (1 + bump) * math.cos(am) * 1.0, cy + ry * (1 + bump) * math.sin(am))
        d += f" Q{fmt(c[0])},{fmt(c[1])} {fmt(q[0])},{fmt(q[1])}"
    return d + "Z"


class Doc:
    """One SVG file of named pieces."""

    def __init__(self, width, height, title):
        self.width, self.height, self.title = width, height, title
        self.items = []
        self.ids = []

    def add(self, pid, body, at=(0, 0)):
        if pid in self.ids:
            raise ValueError(f"duplicate piece id {pid}")
        self.ids.append(pid)
        inner = f'<g id="{pid}">{body}</g>'
        if at == (0, 0):
            self.items.append(inner)
        else:
            self.items.append(f'<g transform="translate({fmt(at[0])},{fmt(at[1])})">{inner}</g>')

    def write(self, filename):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{self.width}" height="{self.height}" viewBox="0 0 {self.width} {self.height}">\n'
                f"<title>{self.title}</title>\n")
        with open(filename, "w", encoding="utf-8") as f:
            # One element per line keeps the files readable and their diffs small.
            f.write(head + "\n".join(i.replace("><", ">\n<") for i in self.items) + "\n</svg>\n")


def write_pieces(out, size, title, prefix, pieces):
    """Writes pieces, each (id without prefix, drawing, where it stands in the file), as one file of
    the given size; returns their ids."""
    d = Doc(size[0], size[1], title)
    for pid, body, at in pieces:
        d.add(prefix + pid, body, at=at)
    d.write(out)
    return d.ids
