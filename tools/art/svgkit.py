"""A small vector toolkit for writing SVG that SDL2_image's nanosvg draws faithfully.

Paths with lines, quadratic and cubic curves that can be transformed and flattened; rounded
polygons, ellipses, stars; convex polygon clipping (nanosvg has no clip paths); and an SVG
document writer that collects gradients. Standard library only.
"""

import math


# ---------------------------------------------------------------------------------------------
# Numbers and colours
# ---------------------------------------------------------------------------------------------
def fmt(v):
    s = f"{v:.1f}"
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(c):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in c)


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    return hexc(tuple(x + (y - x) * t for x, y in zip(ca, cb)))


def luminance(h):
    def ch(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = rgb(h)
    return 0.2126 * ch(r) + 0.7152 * ch(g) + 0.0722 * ch(b)


# ---------------------------------------------------------------------------------------------
# Paths: a small vector path with lines, quadratic and cubic curves, that can be transformed,
# written as SVG path data, and flattened to a polygon for the clipping done here.
# ---------------------------------------------------------------------------------------------
class Path:
    def __init__(self, segs=None):
        self.segs = segs or []

    def M(self, x, y):
        self.segs.append(("M", (x, y)))
        return self

    def L(self, x, y):
        self.segs.append(("L", (x, y)))
        return self

    def Q(self, cx, cy, x, y):
        self.segs.append(("Q", (cx, cy), (x, y)))
        return self

    def C(self, ax, ay, bx, by, x, y):
        self.segs.append(("C", (ax, ay), (bx, by), (x, y)))
        return self

    def Z(self):
        self.segs.append(("Z",))
        return self

    def map(self, f):
        return Path([(s[0],) + tuple(f(p) for p in s[1:]) for s in self.segs])

    def scale(self, sx, sy=None, cx=0.0, cy=0.0):
        sy = sx if sy is None else sy
        return self.map(lambda p: (cx + (p[0] - cx) * sx, cy + (p[1] - cy) * sy))

    def move(self, dx, dy):
        return self.map(lambda p: (p[0] + dx, p[1] + dy))

    def rotate(self, deg, cx=0.0, cy=0.0):
        a = math.radians(deg)
        c, s = math.cos(a), math.sin(a)
        return self.map(lambda p: (cx + (p[0] - cx) * c - (p[1] - cy) * s,
                                   cy + (p[0] - cx) * s + (p[1] - cy) * c))

    def __add__(self, other):
        return Path(self.segs + other.segs)

    def d(self):
        out = []
        for s in self.segs:
            out.append(s[0] + " ".join(f"{fmt(p[0])} {fmt(p[1])}" for p in s[1:]))
        return "".join(out)

    def polygons(self, steps=8):
        """Flattens each subpath to a list of points."""
        polys, cur, last = [], [], (0.0, 0.0)
        for s in self.segs:
            op = s[0]
            if op == "M":
                if len(cur) > 2:
                    polys.append(cur)
                cur, last = [s[1]], s[1]
            elif op == "L":
                cur.append(s[1])
                last = s[1]
            elif op == "Q":
                c, p = s[1], s[2]
                for k in range(1, steps + 1):
                    t = k / steps
                    cur.append(((1 - t) ** 2 * last[0] + 2 * (1 - t) * t * c[0] + t * t * p[0],
                                (1 - t) ** 2 * last[1] + 2 * (1 - t) * t * c[1] + t * t * p[1]))
                last = p
            elif op == "C":
                a, b, p = s[1], s[2], s[3]
                for k in range(1, steps + 1):
                    t = k / steps
                    u = 1 - t
                    cur.append((u ** 3 * last[0] + 3 * u * u * t * a[0] + 3 * u * t * t * b[0] + t ** 3 * p[0],
                                u ** 3 * last[1] + 3 * u * u * t * a[1] + 3 * u * t * t * b[1] + t ** 3 * p[1]))
                last = p
            elif op == "Z":
                if len(cur) > 2:
                    polys.append(cur)
                cur = []
        if len(cur) > 2:
            polys.append(cur)
        return polys

    def polygon(self, steps=8):
        return self.polygons(steps)[0]

    def bbox(self):
        pts = [p for poly in self.polygons(4) for p in poly]
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return min(xs), min(ys), max(xs), max(ys)


def poly_path(pts):
    p = Path().M(*pts[0])
    for q in pts[1:]:
        p.L(*q)
    return p.Z()


def ellipse(cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    k = 0.5523
    return (Path().M(cx + rx, cy)
            .C(cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry)
            .C(cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy)
            .C(cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry)
            .C(cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy).Z())


def rounded_poly(pts, r):
    """A polygon whose corners are rounded (quadratic curves); r is one radius or one per corner."""
    n = len(pts)
    radii = r if isinstance(r, (list, tuple)) else [r] * n
    p = Path()
    for i in range(n):
        prev, cur, nxt = pts[i - 1], pts[i], pts[(i + 1) % n]

        def toward(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(dx, dy)
            t = min(dist / ln, 0.5) if ln else 0
            return (a[0] + dx * t, a[1] + dy * t)
        a, b = toward(cur, prev, radii[i]), toward(cur, nxt, radii[i])
        if i == 0:
            p.M(*a)
        else:
            p.L(*a)
        p.Q(cur[0], cur[1], *b)
    return p.Z()


def rrect(x, y, w, h, r):
    return rounded_poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], r)


def regular(n, radius, start_deg=-90.0, cx=0.0, cy=0.0):
    return [(cx + radius * math.cos(math.radians(start_deg + 360.0 * k / n)),
             cy + radius * math.sin(math.radians(start_deg + 360.0 * k / n))) for k in range(n)]


def star_points(n, r_out, r_in, cx=0.0, cy=0.0, start_deg=-90.0):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(start_deg + 180.0 * k / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------------------------------------
# Polygon clipping (Sutherland–Hodgman): subject may be any simple polygon, clip must be convex.
# ---------------------------------------------------------------------------------------------
def clip(subject, clip_poly):
    def area(poly):
        return sum(poly[i - 1][0] * poly[i][1] - poly[i][0] * poly[i - 1][1] for i in range(len(poly))) / 2
    orient = 1 if area(clip_poly) > 0 else -1
    out = list(subject)
    for i in range(len(clip_poly)):
        a, b = clip_poly[i - 1], clip_poly[i]
        if not out:
            break

        def inside(p):
            return orient * ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) >= 0

        def cross(p, q):
            x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
            x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
            den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
            t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
            return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))
        src, out = out, []
        for j in range(len(src)):
            p, q = src[j - 1], src[j]
            if inside(q):
                if not inside(p):
                    out.append(cross(p, q))
                out.append(q)
            elif inside(p):
                out.append(cross(p, q))
    return out


def band(cx, cy, length, width, deg):
    """A long rectangle centred at (cx, cy) along direction deg (0 = horizontal)."""
    a = math.radians(deg)
    ux, uy = math.cos(a), math.sin(a)
    vx, vy = -uy, ux
    hl, hw = length / 2, width / 2
    return [(cx - ux * hl - vx * hw, cy - uy * hl - vy * hw), (cx + ux * hl - vx * hw, cy + uy * hl - vy * hw),
            (cx + ux * hl + vx * hw, cy + uy * hl + vy * hw), (cx - ux * hl + vx * hw, cy - uy * hl + vy * hw)]


def simplify(pts, tol=0.25):
    """Drops points closer than tol to the previous kept point (keeps files small)."""
    out = []
    for p in pts:
        if not out or math.hypot(p[0] - out[-1][0], p[1] - out[-1][1]) >= tol:
            out.append(p)
    return out


# ---------------------------------------------------------------------------------------------
# SVG documents
# ---------------------------------------------------------------------------------------------
class Svg:
    def __init__(self, w, h, minx=None, miny=None):
        self.w, self.h = w, h
        self.minx = -w / 2 if minx is None else minx
        self.miny = -h / 2 if miny is None else miny
        self.defs, self.body, self.grads = [], [], {}

    def _stops(self, stops):
        out = []
        for st in stops:
            off, col = st[0], st[1]
            op = st[2] if len(st) > 2 else 1.0
            extra = "" if op >= 1.0 else f' stop-opacity="{fmt_op(op)}"'
            out.append(f'<stop offset="{fmt_op(off)}" stop-color="{col}"{extra}/>')
        return "".join(out)

    def _grad(self, key, text_fn):
        if key in self.grads:
            return self.grads[key]
        gid = f"g{len(self.grads)}"
        self.grads[key] = f"url(#{gid})"
        self.defs.append(text_fn(gid))
        return self.grads[key]

    def lin(self, stops, x1=0.0, y1=0.0, x2=0.0, y2=1.0, user=False):
        """Linear gradient; in the shape's box (fractions written as %) unless user is true."""
        def coord(v):
            return fmt(v) if user else f"{fmt(v * 100)}%"
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        attrs = f'x1="{coord(x1)}" y1="{coord(y1)}" x2="{coord(x2)}" y2="{coord(y2)}"{units}'
        key = ("L", attrs, tuple(map(tuple, stops)))
        return self._grad(key, lambda gid: f'<linearGradient id="{gid}" {attrs}>{self._stops(stops)}</linearGradient>')

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        def coord(v):
            return fmt(v) if user else f"{fmt(v * 100)}%"
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        focus = ""
        if fx is not None:
            focus = f' fx="{coord(fx)}" fy="{coord(fy)}"'
        attrs = f'cx="{coord(cx)}" cy="{coord(cy)}" r="{coord(r)}"{focus}{units}'
        key = ("R", attrs, tuple(map(tuple, stops)))
        return self._grad(key, lambda gid: f'<radialGradient id="{gid}" {attrs}>{self._stops(stops)}</radialGradient>')

    def el(self, tag, **a):
        parts = []
        for k, v in a.items():
            if v is None:
                continue
            k = k.rstrip("_").replace("_", "-")
            if isinstance(v, float):
                v = fmt_op(v) if k.endswith("opacity") else fmt(v)
            parts.append(f'{k}="{v}"')
        self.body.append(f"<{tag} {' '.join(parts)}/>")

    def path(self, p, **a):
        self.el("path", d=p.d() if isinstance(p, Path) else p, **a)

    def poly(self, pts, **a):
        pts = simplify(pts)
        if len(pts) < 3:
            return
        self.el("polygon", points=" ".join(f"{fmt(x)},{fmt(y)}" for x, y in pts), **a)

    def circle(self, cx, cy, r, **a):
        self.el("circle", cx=float(cx), cy=float(cy), r=float(r), **a)

    def ellipse(self, cx, cy, rx, ry, **a):
        self.el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **a)

    def rect(self, x, y, w, h, rx=0, **a):
        self.el("rect", x=float(x), y=float(y), width=float(w), height=float(h),
                rx=float(rx) if rx else None, **a)

    def line(self, x1, y1, x2, y2, **a):
        self.el("line", x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), **a)

    def text(self):
        vb = f"{fmt(self.minx)} {fmt(self.miny)} {fmt(self.w)} {fmt(self.h)}"
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(self.w)}" height="{fmt(self.h)}" '
                f'viewBox="{vb}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return head + defs + "".join(self.body) + "</svg>\n"


def fmt_op(v):
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return s if s else "0"
