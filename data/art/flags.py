"""Flags for the language picker, drawn in the kit's style: a rounded card with a
soft top highlight and a dark rim. Our SVG rasteriser has no clip paths, so every
shape that reaches the edge is clipped to the rounded card here, as a polygon."""

import math

W, H, R = 96, 64, 10


def _card():
    # The rounded card as a convex polygon, corners approximated by short segments.
    pts = []
    for cx, cy, a0 in ((W - R, R, -90), (W - R, H - R, 0), (R, H - R, 90), (R, R, 180)):
        for k in range(9):
            a = math.radians(a0 + k * 90 / 8)
            pts.append((cx + R * math.cos(a), cy + R * math.sin(a)))
    return pts


CARD = _card()


def _clip(poly, clipper=CARD):
    # Sutherland-Hodgman against the convex card (clockwise in SVG's y-down space).
    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def cross(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / d
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    out = poly
    for i in range(len(clipper)):
        a, b = clipper[i], clipper[(i + 1) % len(clipper)]
        src, out = out, []
        for j in range(len(src)):
            p, q = src[j], src[(j + 1) % len(src)]
            if inside(q, a, b):
                if not inside(p, a, b):
                    out.append(cross(p, q, a, b))
                out.append(q)
            elif inside(p, a, b):
                out.append(cross(p, q, a, b))
        if not out:
            break
    return out


def poly(points, fill, clip=True):
    pts = _clip(points) if clip else points
    if not pts:
        return ""
    return f'<polygon points="{" ".join(f"{x:.2f},{y:.2f}" for x, y in pts)}" fill="{fill}"/>'


def rect(x, y, w, h, fill):
    return poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], fill)


def hstripes(*colors, weights=None):
    weights = weights or [1] * len(colors)
    total, y, body = sum(weights), 0.0, ""
    for c, wgt in zip(colors, weights):
        h = H * wgt / total
        body += rect(0, y, W, h, c)
        y += h
    return body


def vstripes(*colors, weights=None):
    weights = weights or [1] * len(colors)
    total, x, body = sum(weights), 0.0, ""
    for c, wgt in zip(colors, weights):
        w = W * wgt / total
        body += rect(x, 0, w, H, c)
        x += w
    return body


def star(cx, cy, r, fill, points=5, inner=0.382, turn=-90):
    pts = []
    for k in range(points * 2):
        rr = r if k % 2 == 0 else r * inner
        a = math.radians(turn + k * 180 / points)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill, clip=False)


def circle(cx, cy, r, fill):
    return f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r:.2f}" fill="{fill}"/>'


def band(x0, y0, x1, y1, width, fill):
    # A straight bar of the given width between two points, clipped to the card.
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ox, oy = -dy / n * width / 2, dx / n * width / 2
    return poly([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)], fill)


def nordic(bg, cross, x, w, inner=None, ix=0, iw=0):
    body = rect(0, 0, W, H, bg) + rect(x, 0, w, H, cross) + rect(0, H / 2 - w / 2, W, w, cross)
    if inner:
        body += rect(ix, 0, iw, H, inner) + rect(0, H / 2 - iw / 2, W, iw, inner)
    return body


def union_jack():
    body = rect(0, 0, W, H, "#012169")
    for (x0, y0, x1, y1) in ((0, 0, W, H), (0, H, W, 0)):
        body += band(x0, y0, x1, y1, 13, "#ffffff") + band(x0, y0, x1, y1, 4.5, "#c8102e")
    body += rect(W / 2 - 10.5, 0, 21, H, "#ffffff") + rect(0, H / 2 - 10.5, W, 21, "#ffffff")
    body += rect(W / 2 - 6.5, 0, 13, H, "#c8102e") + rect(0, H / 2 - 6.5, W, 13, "#c8102e")
    return body


def brazil():
    body = rect(0, 0, W, H, "#009c3b")
    body += poly([(W / 2, 7), (W - 8, H / 2), (W / 2, H - 7), (8, H / 2)], "#ffdf00")
    body += circle(W / 2, H / 2, 14, "#002776")
    body += (f'<path d="M{W / 2 - 13.6:.2f} {H / 2 - 1:.2f} A 26 26 0 0 1 {W / 2 + 13.4:.2f} {H / 2 + 3.5:.2f}" '
             'fill="none" stroke="#ffffff" stroke-width="3"/>')
    return body


def greece():
    stripe = H / 9
    body = "".join(rect(0, i * stripe, W, stripe, "#0d5eaf" if i % 2 == 0 else "#ffffff") for i in range(9))
    side = stripe * 5
    body += rect(0, 0, side, side, "#0d5eaf")
    body += rect(side / 2 - stripe / 2, 0, stripe, side, "#ffffff") + rect(0, side / 2 - stripe / 2, side, stripe, "#ffffff")
    return body


def turkey():
    return (rect(0, 0, W, H, "#e30a17") + circle(38, 32, 16, "#ffffff") + circle(42, 32, 12.8, "#e30a17")
            + star(58, 32, 8, "#ffffff", turn=180))


def malaysia():
    stripe = H / 14
    body = "".join(rect(0, i * stripe, W, stripe, "#cc0001" if i % 2 == 0 else "#ffffff") for i in range(14))
    body += rect(0, 0, W / 2, stripe * 8, "#010066")
    body += circle(18, 18.3, 11, "#ffcc00") + circle(21.5, 18.3, 9.2, "#010066")
    body += star(34, 18.3, 8.5, "#ffcc00", points=14, inner=0.45)
    return body


def india():
    body = hstripes("#ff9933", "#ffffff", "#138808")
    cx, cy, r = W / 2, H / 2, 9
    spokes = "".join(f'<line x1="{cx:.2f}" y1="{cy:.2f}" x2="{cx + r * math.cos(math.radians(15 * k)):.2f}" '
                     f'y2="{cy + r * math.sin(math.radians(15 * k)):.2f}" stroke="#000080" stroke-width="0.9"/>'
                     for k in range(24))
    body += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="#000080" stroke-width="1.6"/>' + spokes
    return body + circle(cx, cy, 2, "#000080")


def emirates():
    return hstripes("#009739", "#ffffff", "#000000") + rect(0, 0, W / 4, H, "#ef3340")


def korea():
    cx, cy, r = W / 2, H / 2, 14
    tilt = math.degrees(math.atan2(2, 3))
    yin = (f'<g transform="rotate({tilt:.2f} {cx} {cy})">'
           f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#0047a0"/>'
           f'<path d="M{cx - r} {cy} A {r} {r} 0 0 1 {cx + r} {cy} A {r / 2} {r / 2} 0 0 1 {cx} {cy} '
           f'A {r / 2} {r / 2} 0 0 0 {cx - r} {cy} Z" fill="#cd2e3a"/></g>')

    def trigram(angle, pattern):
        # pattern: three rows from the centre outwards, True for an unbroken bar.
        bars = ""
        for i, solid in enumerate(pattern):
            y = -r - 6 - i * 4.2
            if solid:
                bars += f'<rect x="-7" y="{y - 3:.2f}" width="14" height="3" fill="#000000"/>'
            else:
                bars += (f'<rect x="-7" y="{y - 3:.2f}" width="6.2" height="3" fill="#000000"/>'
                         f'<rect x="0.8" y="{y - 3:.2f}" width="6.2" height="3" fill="#000000"/>')
        return f'<g transform="translate({cx} {cy}) rotate({angle:.2f})">{bars}</g>'

    a = 90 - tilt
    return (rect(0, 0, W, H, "#ffffff") + yin + trigram(-a, (True, True, True)) + trigram(a, (False, True, False))
            + trigram(180 + a, (False, False, False)) + trigram(180 - a, (True, False, True)))


def china():
    body = rect(0, 0, W, H, "#de2910") + star(16, 16, 9.6, "#ffde00")
    for sx, sy in ((32, 6.4), (38.4, 12.8), (38.4, 22.4), (32, 28.8)):
        body += star(sx, sy, 3.2, "#ffde00", turn=math.degrees(math.atan2(16 - sy, 16 - sx)))
    return body


def taiwan():
    body = rect(0, 0, W, H, "#fe0000") + rect(0, 0, W / 2, H / 2, "#000095")
    cx, cy = W / 4, H / 4
    rays = star(cx, cy, 12, "#ffffff", points=12, inner=0.62)
    return body + rays + circle(cx, cy, 6.6, "#000095") + circle(cx, cy, 5.6, "#ffffff")


FLAGS = {
    "flag_gb": union_jack,
    "flag_es": lambda: hstripes("#aa151b", "#f1bf00", "#aa151b", weights=[1, 2, 1]),
    "flag_de": lambda: hstripes("#000000", "#dd0000", "#ffce00"),
    "flag_fr": lambda: vstripes("#0055a4", "#ffffff", "#ef4135"),
    "flag_it": lambda: vstripes("#009246", "#ffffff", "#ce2b37"),
    "flag_br": brazil,
    "flag_nl": lambda: hstripes("#ae1c28", "#ffffff", "#21468b"),
    "flag_dk": lambda: nordic("#c8102e", "#ffffff", 30, 9.2),
    "flag_no": lambda: nordic("#ba0c2f", "#ffffff", 26.2, 17.4, "#00205b", 30.5, 8.8),
    "flag_se": lambda: nordic("#006aa7", "#fecc00", 30, 12),
    "flag_fi": lambda: nordic("#ffffff", "#002f6c", 26.7, 16),
    "flag_cz": lambda: hstripes("#ffffff", "#d7141a") + poly([(0, 0), (W / 2, H / 2), (0, H)], "#11457e"),
    "flag_pl": lambda: hstripes("#ffffff", "#dc143c"),
    "flag_ro": lambda: vstripes("#002b7f", "#fcd116", "#ce1126"),
    "flag_tr": turkey,
    "flag_gr": greece,
    "flag_ru": lambda: hstripes("#ffffff", "#0039a6", "#d52b1e"),
    "flag_id": lambda: hstripes("#ce1126", "#ffffff"),
    "flag_my": malaysia,
    "flag_vn": lambda: rect(0, 0, W, H, "#da251d") + star(W / 2, H / 2, 18, "#ffff00"),
    "flag_th": lambda: hstripes("#a51931", "#f4f5f8", "#2d2a4a", "#f4f5f8", "#a51931", weights=[1, 1, 2, 1, 1]),
    "flag_in": india,
    "flag_ae": emirates,
    "flag_jp": lambda: rect(0, 0, W, H, "#ffffff") + circle(W / 2, H / 2, 19, "#bc002d"),
    "flag_kr": korea,
    "flag_cn": china,
    "flag_tw": taiwan,
}


def flag_svg(recipe):
    # Content, then the kit's finish: a top highlight and a dark rim.
    finish = (f'<rect x="{R}" y="4" width="{W - 2 * R}" height="9" rx="4.5" fill="#ffffff" fill-opacity="0.22"/>'
              f'<rect x="1" y="1" width="{W - 2}" height="{H - 2}" rx="{R - 1}" fill="none" stroke="#1d2140" '
              'stroke-opacity="0.45" stroke-width="2"/>')
    return recipe() + finish


# The localised picture of each language (Flags/flag_ + its code): the flag it is listed with.
LANGUAGE_FLAGS = {
    "EN": "flag_gb",
    "ES": "flag_es",
    "DE": "flag_de",
    "FR": "flag_fr",
    "IT": "flag_it",
    "PT": "flag_br",
    "NL": "flag_nl",
    "DA": "flag_dk",
    "NO": "flag_no",
    "SV": "flag_se",
    "FI": "flag_fi",
    "CS": "flag_cz",
    "PL": "flag_pl",
    "RO": "flag_ro",
    "TR": "flag_tr",
    "EL": "flag_gr",
    "RU": "flag_ru",
    "IN": "flag_id",
    "MS": "flag_my",
    "VI": "flag_vn",
    "TH": "flag_th",
    "HIN": "flag_in",
    "AR": "flag_ae",
    "JA": "flag_jp",
    "KO": "flag_kr",
    "ZHsi": "flag_cn",
    "ZHtr": "flag_tw",
}


def flags(save):
    for name, recipe in FLAGS.items():
        save(name, W, H, flag_svg(recipe))
    for code, flag in LANGUAGE_FLAGS.items():
        save(f"Flags/flag_{code}", W, H, None, file=f"{flag}.svg")
