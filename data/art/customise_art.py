"""The customisation kit, in the style of generate.py: a board look per theme
(the game screen's shapes in the theme's palette, its colours for the texts,
and a preview for the shop), the block skins on both board shapes with their
shop pictures, the customise shop's own pieces, and the board-look data file
data/catalogue/ThemeData.xml that names all of it.

Pictures of theme k are "theme{k}_..." in themes/, cells of skin k are
"Square{k}_{colour}" and "Hexa{k}_{colour}" (skin 0 is generate.py's own) in
skins/; the colour index after the underscore is what the skin applier reads."""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CATALOGUE = os.path.join(HERE, "..", "catalogue", "ThemeData.xml")

# Per theme: name, background top and bottom, panel, the two accents, the
# decoration of the background, whether it is a light theme, the empty cell's
# colour and opacity, the text colours (score, best, outline, free outline),
# the tint of the hexagonal frame (drawn in greys), and where a theme wants
# them apart from its accents, the powers', the goal flower's and the bird's colours.
THEMES = [
    dict(name="Twilight", bg=("#3b4371", "#1d2140"), panel="#2e3352", accent="#3f8fe6", accent2="#f6c33b", deco="bokeh",
         light=False, empty=("#ffffff", 0.10), score="#FFFFFF", best="#FFE27A", outline="#14172B", free="#9C00B580",
         tint="#2e3352", rotate="#6c63d9", bomb="#f39c3d", petal="#f27ab4", bird="#3f8fe6"),
    dict(name="Daybreak", bg=("#9fdcff", "#4f9fe0"), panel="#ffffff", accent="#ff8a3d", accent2="#ffb020", deco="clouds",
         light=True, empty=("#1d4f86", 0.14), score="#1D3B66", best="#E8661C", outline="#FFFFFF", free="#1D4F8680",
         tint="#eaf6ff"),
    dict(name="Forest", bg=("#3f8a57", "#173823"), panel="#1f4a2e", accent="#8ccf5a", accent2="#f6c33b", deco="hills",
         light=False, empty=("#e9ffd9", 0.11), score="#F4FFE8", best="#FFD86B", outline="#0E2416", free="#F6C33B80",
         tint="#24563a"),
    dict(name="Ocean", bg=("#2a86bf", "#0b2a4a"), panel="#123c63", accent="#2fd3c5", accent2="#ffcf5a", deco="waves",
         light=False, empty=("#d9f7ff", 0.11), score="#FFFFFF", best="#7FF3E6", outline="#06203A", free="#2FD3C580",
         tint="#15466f"),
    dict(name="Sunset", bg=("#ff9a62", "#5b2a6e"), panel="#4a2357", accent="#ff6f61", accent2="#ffd36b", deco="sun",
         light=False, empty=("#fff0e0", 0.12), score="#FFF4E6", best="#FFD36B", outline="#2A0E33", free="#FF6F6180",
         tint="#55295f"),
    dict(name="Candy", bg=("#ffc2e0", "#c77ddb"), panel="#ffffff", accent="#ff5fa2", accent2="#8a5cf6", deco="sprinkles",
         light=True, empty=("#7a2f7f", 0.14), score="#6B2377", best="#FF4F96", outline="#FFFFFF", free="#FF5FA280",
         tint="#fbe6f6"),
    dict(name="Desert", bg=("#f7d49a", "#c07f3f"), panel="#7a4a22", accent="#2fb8ac", accent2="#ff8a3d", deco="dunes",
         light=False, empty=("#fff4dc", 0.18), score="#FFF6E6", best="#FFE0A3", outline="#3F230D", free="#2FB8AC80",
         tint="#8a5529"),
    dict(name="Royal Night", bg=("#3a1a66", "#0d0622"), panel="#2b1450", accent="#b07cff", accent2="#f6c33b", deco="stars",
         light=False, empty=("#f3e9ff", 0.10), score="#FFFFFF", best="#F6C33B", outline="#5A2A9C", free="#B07CFF80",
         tint="#33185e"),
]

SKINS = ["Classic", "Candy", "Gem", "Wood", "Neon", "Pixel"]


def customise_art(save, shade, gradient, radial, star, hex_points, square_cell, hex_cell, colors):
    for k, theme in enumerate(THEMES):
        board_look(save, shade, gradient, radial, star, hex_points, k, theme, colors)
    for k in range(1, len(SKINS)):
        for i, (_, color) in enumerate(colors):
            skin_cell(save, shade, gradient, hex_points, k, i, color)
    for k in range(len(SKINS)):
        skin_preview(save, shade, gradient, k, colors)
    shop_kit(save, shade, gradient, radial, star)
    write_catalogue(colors)


def opacity(color):
    """#RRGGBBAA: the colour and its opacity as SVG wants them."""
    return color[:7], int(color[7:9], 16) / 255 if len(color) == 9 else 1


def mix(a, b, t):
    ca, cb = ([int(c[i:i + 2], 16) for i in (1, 3, 5)] for c in (a, b))
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def rgba(color):
    c, a = opacity(color)
    r, g, b = (int(c[i:i + 2], 16) / 255 for i in (1, 3, 5))
    return f"{r:.4f} {g:.4f} {b:.4f} {a:.4f}"


# The background decorations stand being stretched: soft glows, and bands and
# silhouettes along the bottom that only get wider in landscape.
def decoration(kind, t, shade, radial):
    w, h = 360, 640
    if kind == "bokeh":
        return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" fill-opacity="{o}"/>'
                       for x, y, r, o in [(60, 120, 70, 0.04), (300, 220, 90, 0.035), (90, 470, 110, 0.03), (320, 560, 60, 0.04)])
    if kind == "clouds":
        body = ""
        for cx, cy, s in [(70, 110, 1.0), (280, 190, 0.8), (200, 560, 1.3), (40, 600, 0.9)]:
            body += "".join(f'<ellipse cx="{cx + dx * s}" cy="{cy + dy * s}" rx="{rx * s}" ry="{ry * s}" fill="#ffffff" fill-opacity="0.35"/>'
                            for dx, dy, rx, ry in [(0, 0, 46, 22), (-34, 8, 30, 16), (34, 8, 32, 17), (8, -14, 26, 18)])
        return body
    if kind == "hills":
        return (f'<path d="M0 520 Q90 450 180 510 T360 480 V640 H0 Z" fill="{shade(t["bg"][1], 1.25)}" fill-opacity="0.55"/>'
                f'<path d="M0 580 Q120 520 240 575 T360 560 V640 H0 Z" fill="{shade(t["bg"][1], 0.8)}" fill-opacity="0.7"/>'
                + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#f6ffde" fill-opacity="0.05"/>' for x, y, r in [(80, 140, 80), (300, 260, 60)]))
    if kind == "waves":
        body = ""
        for i, y in enumerate([470, 520, 570, 615]):
            body += (f'<path d="M0 {y} Q45 {y - 16} 90 {y} T180 {y} T270 {y} T360 {y} V640 H0 Z" fill="#ffffff" '
                     f'fill-opacity="{0.05 + 0.02 * i}"/>')
        return body + '<circle cx="290" cy="120" r="70" fill="#ffffff" fill-opacity="0.05"/>'
    if kind == "sun":
        return (radial("sun", [(0, "#fff3c4", 0.55), (0.5, "#ffd36b", 0.2), (1, "#ffd36b", 0)])
                + '<circle cx="180" cy="470" r="200" fill="url(#sun)"/>'
                + f'<path d="M0 560 Q180 520 360 560 V640 H0 Z" fill="{shade(t["bg"][1], 0.8)}" fill-opacity="0.6"/>')
    if kind == "sprinkles":
        body = ""
        for i in range(28):
            x = (i * 97) % 350 + 5
            y = (i * 151) % 630 + 5
            color = ["#ffffff", "#ff5fa2", "#8a5cf6", "#ffe27a"][i % 4]
            body += f'<rect x="{x}" y="{y}" width="14" height="4" rx="2" fill="{color}" fill-opacity="0.45" transform="rotate({(i * 47) % 180} {x + 7} {y + 2})"/>'
        return body
    if kind == "dunes":
        return (f'<path d="M0 480 Q120 420 230 470 T360 450 V640 H0 Z" fill="{shade(t["bg"][1], 1.15)}" fill-opacity="0.6"/>'
                f'<path d="M0 560 Q150 500 260 550 T360 540 V640 H0 Z" fill="{shade(t["bg"][1], 0.85)}" fill-opacity="0.7"/>'
                '<circle cx="290" cy="110" r="42" fill="#fff6e0" fill-opacity="0.45"/>')
    if kind == "stars":
        body = ""
        for i in range(34):
            x = (i * 83) % 350 + 5
            y = (i * 137) % 600 + 10
            r = 1.2 + (i % 3) * 0.8
            body += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" fill-opacity="{0.35 + (i % 4) * 0.12:.2f}"/>'
        # A crescent: the moon, and over it a disc of the sky's own colour at that height.
        sky = mix(t["bg"][0], t["bg"][1], 95 / h)
        return body + f'<circle cx="285" cy="105" r="34" fill="#fff3c4" fill-opacity="0.8"/><circle cx="300" cy="95" r="30" fill="{sky}"/>'
    return ""


def board_look(save, shade, gradient, radial, star, hex_points, k, t, colors):
    def put(part, w, h, body, border=(0, 0, 0, 0)):
        save(f"theme{k}_{part}", w, h, body, border, folder="themes")

    panel, accent, accent2 = t["panel"], t["accent"], t["accent2"]
    rotate, bomb = t.get("rotate", accent), t.get("bomb", accent2)
    light = t["light"]
    ink = t["score"]
    edge = shade(panel, 0.75) if not light else shade(t["bg"][1], 0.85)

    put("bg", 360, 640, gradient("g", t["bg"][0], t["bg"][1], 0, 640) + '<rect width="360" height="640" fill="url(#g)"/>'
        + decoration(t["deco"], t, shade, radial))

    # The top bar and the plates on it.
    fill_opacity = 0.88 if light else 1
    put("topbar", 96, 96, gradient("g", shade(panel, 1.08), shade(panel, 0.92), 0, 96)
        + f'<rect x="0" y="0" width="96" height="96" rx="30" fill="{edge}" fill-opacity="{fill_opacity}"/>'
        f'<rect x="0" y="0" width="96" height="92" rx="30" fill="url(#g)" fill-opacity="{fill_opacity}"/>', (34, 34, 34, 34))
    plate = shade(panel, 0.82) if not light else shade(t["bg"][1], 1.5)
    put("bestbg", 96, 48, f'<rect x="0" y="0" width="96" height="48" rx="20" fill="{plate}" fill-opacity="0.85"/>'
        f'<rect x="2" y="2" width="92" height="10" rx="5" fill="#ffffff" fill-opacity="0.08"/>', (22, 22, 22, 22))
    put("combo", 96, 48, f'<rect x="0" y="0" width="96" height="48" rx="24" fill="{plate}" fill-opacity="0.8"/>'
        f'<rect x="3" y="3" width="90" height="42" rx="21" fill="none" stroke="{accent2}" stroke-opacity="0.35" stroke-width="2"/>',
        (24, 24, 24, 24))
    cup = shade(accent2, 1.15)
    put("trophy", 64, 64, f'<path d="M18 12 H46 V26 Q46 42 32 44 Q18 42 18 26 Z" fill="{shade(accent2, 0.75)}"/>'
        f'<path d="M20 12 H44 V26 Q44 40 32 42 Q20 40 20 26 Z" fill="{cup}"/>'
        f'<path d="M20 17 Q9 17 11 27 Q13 34 21 33" fill="none" stroke="{cup}" stroke-width="4"/>'
        f'<path d="M44 17 Q55 17 53 27 Q51 34 43 33" fill="none" stroke="{cup}" stroke-width="4"/>'
        f'<rect x="29" y="42" width="6" height="7" fill="{cup}"/><rect x="21" y="48" width="22" height="7" rx="2" fill="{shade(accent2, 0.75)}"/>'
        '<ellipse cx="27" cy="20" rx="4" ry="6" fill="#ffffff" fill-opacity="0.45"/>')
    put("pause", 64, 64, gradient("g", shade(accent, 1.2), shade(accent, 0.9), 2, 62)
        + f'<circle cx="32" cy="33" r="31" fill="{shade(accent, 0.65)}"/><circle cx="32" cy="31" r="29" fill="url(#g)"/>'
        '<rect x="21" y="18" width="8" height="26" rx="3" fill="#ffffff"/><rect x="35" y="18" width="8" height="26" rx="3" fill="#ffffff"/>')
    # The multiplier: its track, and the glow that shows while it runs.
    put("mult_off", 96, 32, f'<rect x="0" y="0" width="96" height="32" rx="16" fill="{shade(panel, 0.5) if not light else shade(t["bg"][1], 0.7)}"/>'
        f'<rect x="2" y="2" width="92" height="28" rx="14" fill="{shade(panel, 0.75) if not light else shade(t["bg"][1], 0.9)}"/>', (16, 16, 16, 16))
    put("mult_on", 128, 128, radial("r", [(0, shade(accent2, 1.4), 0.9), (0.35, accent2, 0.45), (1, accent2, 0)])
        + '<circle cx="64" cy="64" r="64" fill="url(#r)"/>')

    # The board: the square frame, and the empty cells of both boards.
    fo = shade(panel, 0.62) if not light else shade(t["bg"][1], 0.75)
    put("frame", 96, 96, f'<rect x="0" y="0" width="96" height="96" rx="24" fill="{fo}"/>'
        f'<rect x="6" y="6" width="84" height="84" rx="18" fill="{shade(fo, 1.45)}"/>'
        f'<rect x="10" y="10" width="76" height="76" rx="14" fill="{shade(fo, 1.22)}"/>', (30, 30, 30, 30))
    ec, eo = t["empty"]
    put("empty_square", 64, 64, f'<rect x="3" y="3" width="58" height="58" rx="10" fill="{ec}" fill-opacity="{eo}"/>'
        f'<rect x="3" y="3" width="58" height="58" rx="10" fill="none" stroke="{ec}" stroke-opacity="{eo * 0.8:.3f}" stroke-width="1.5"/>')
    put("empty_hexa", 64, 56, f'<polygon points="{hex_points(32, 28, 29)}" fill="{ec}" fill-opacity="{eo}"/>')

    # The tray: its wells, their turn buttons (on and off), the spare bay.
    well = "#ffffff" if not light else shade(t["bg"][1], 0.55)
    put("slot", 96, 96, f'<rect x="0" y="0" width="96" height="96" rx="28" fill="{well}" fill-opacity="{0.07 if not light else 0.16}"/>'
        f'<rect x="2" y="2" width="92" height="92" rx="26" fill="none" stroke="{well}" stroke-opacity="{0.12 if not light else 0.3}" stroke-width="2"/>',
        (32, 32, 32, 32))

    def turn_button(part, color):
        put(part, 64, 64, f'<circle cx="32" cy="33" r="30" fill="{shade(color, 0.55)}"/><circle cx="32" cy="31" r="28" fill="{color}"/>'
            '<path d="M32 15 A15 15 0 1 1 18 38" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'
            '<polygon points="32,6 42,15 32,24" fill="#ffffff"/>')
    turn_button("rotate", rotate)
    turn_button("rotate_off", "#8c92a6")
    dash = "#ffffff" if not light else shade(t["bg"][1], 0.5)
    put("spare", 128, 128, f'<rect x="5" y="5" width="118" height="118" rx="26" fill="{dash}" fill-opacity="0.05" stroke="{dash}" '
        'stroke-opacity="0.4" stroke-width="4" stroke-dasharray="14 10"/>'
        f'<path d="M64 40 L64 80 M50 68 L64 82 L78 68" fill="none" stroke="{dash}" stroke-opacity="0.35" stroke-width="6" '
        'stroke-linecap="round" stroke-linejoin="round"/>')

    # The power buttons with their counters, and the gift bars under them.
    def round_button(part, color, inner):
        body = gradient("g", shade(color, 1.25), shade(color, 0.85), 6, 88)
        body += f'<circle cx="48" cy="49" r="46" fill="{shade(color, 0.6)}"/><circle cx="48" cy="46" r="43" fill="url(#g)"/>'
        body += '<ellipse cx="48" cy="22" rx="28" ry="11" fill="#ffffff" fill-opacity="0.25"/>'
        put(part, 96, 96, body + inner)
    round_button("power_rotate", rotate, '<path d="M48 24 A22 22 0 1 1 27 55" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'
                 '<polygon points="48,12 62,25 48,37" fill="#ffffff"/>')
    round_button("power_bomb", bomb, '<circle cx="45" cy="53" r="21" fill="#2b2f4a"/><circle cx="38" cy="46" r="6" fill="#ffffff" fill-opacity="0.35"/>'
                 '<rect x="52" y="24" width="9" height="15" rx="2" transform="rotate(40 56 31)" fill="#6b7386"/>'
                 '<circle cx="65" cy="23" r="6" fill="#fff3c4"/><circle cx="65" cy="23" r="3" fill="#ffffff"/>')
    alert = "#e8505b" if accent2 != "#ff8a3d" else "#d83b4a"
    put("count", 40, 40, f'<circle cx="20" cy="20" r="19" fill="{shade(alert, 0.7)}"/><circle cx="20" cy="19" r="17" fill="{alert}"/>'
        '<ellipse cx="20" cy="11" rx="10" ry="4" fill="#ffffff" fill-opacity="0.3"/>')
    go = "#5cc26f"
    put("plus", 40, 40, f'<circle cx="20" cy="20" r="19" fill="{shade(go, 0.65)}"/><circle cx="20" cy="19" r="17" fill="{go}"/>'
        '<rect x="17" y="9" width="6" height="20" rx="2" fill="#ffffff"/><rect x="10" y="16" width="20" height="6" rx="2" fill="#ffffff"/>')
    put("giftplate", 96, 40, f'<rect x="0" y="0" width="96" height="40" rx="20" fill="{plate}" fill-opacity="0.85"/>', (20, 20, 20, 20))
    put("gifttrack", 96, 24, f'<rect x="0" y="0" width="96" height="24" rx="12" fill="{shade(panel, 0.45) if not light else shade(t["bg"][1], 0.65)}"/>'
        f'<rect x="2" y="2" width="92" height="20" rx="10" fill="{shade(panel, 0.7) if not light else shade(t["bg"][1], 0.85)}"/>', (12, 12, 12, 12))
    for part, color in (("giftfill_rotate", rotate), ("giftfill_bomb", bomb)):
        put(part, 96, 24, gradient("g", shade(color, 1.3), shade(color, 0.9), 2, 22)
            + '<rect x="2" y="2" width="92" height="20" rx="10" fill="url(#g)"/>'
            '<rect x="8" y="5" width="80" height="5" rx="2.5" fill="#ffffff" fill-opacity="0.35"/>', (12, 12, 12, 12))
    for part, color, mark in (("gift_rotate", rotate, '<path d="M24 16 A8 8 0 1 1 16 25" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>'),
                              ("gift_bomb", bomb, '<circle cx="24" cy="26" r="7" fill="#2b2f4a"/><circle cx="30" cy="18" r="2.5" fill="#fff3c4"/>')):
        put(part, 48, 48, f'<rect x="6" y="14" width="36" height="28" rx="6" fill="{shade(color, 0.7)}"/>'
            f'<rect x="6" y="12" width="36" height="27" rx="6" fill="{color}"/>'
            f'<rect x="21" y="12" width="6" height="27" fill="#ffffff" fill-opacity="0.55"/>'
            f'<circle cx="19" cy="9" r="5" fill="none" stroke="{shade(color, 1.3)}" stroke-width="3"/>'
            f'<circle cx="29" cy="9" r="5" fill="none" stroke="{shade(color, 1.3)}" stroke-width="3"/>' + mark)

    # The goal ring, its fill, the goal markers and the banner of a reached goal.
    put("ring_track", 128, 128, f'<circle cx="64" cy="64" r="56" fill="{shade(panel, 0.65) if not light else shade(t["bg"][1], 0.75)}"/>'
        f'<circle cx="64" cy="64" r="52" fill="none" stroke="{shade(panel, 0.45) if not light else shade(t["bg"][1], 0.6)}" stroke-width="12"/>'
        f'<circle cx="64" cy="64" r="44" fill="{shade(panel, 1.0) if not light else "#ffffff"}" fill-opacity="{1 if not light else 0.8}"/>')
    put("ring_fill", 128, 128, gradient("g", shade(accent2, 1.3), shade(accent2, 0.85), 8, 120)
        + '<circle cx="64" cy="64" r="52" fill="none" stroke="url(#g)" stroke-width="12"/>')
    body_color = t.get("bird", accent)
    put("bird", 64, 64, gradient("b", shade(body_color, 1.45), body_color, 14, 58)
        + f'<ellipse cx="32" cy="37" rx="22" ry="20" fill="{shade(body_color, 0.7)}"/>'
        '<ellipse cx="32" cy="36" rx="20" ry="18" fill="url(#b)"/>'
        '<ellipse cx="34" cy="44" rx="12" ry="8" fill="#ffffff" fill-opacity="0.75"/>'
        f'<path d="M12 34 Q4 26 10 20 Q16 28 20 30 Z" fill="{shade(body_color, 0.7)}"/>'
        f'<path d="M28 18 Q30 8 38 10 Q34 14 34 19 Z" fill="{accent2}"/>'
        '<circle cx="40" cy="30" r="5" fill="#ffffff"/><circle cx="41" cy="30" r="2.6" fill="#1f2238"/>'
        '<polygon points="50,33 60,36 50,40" fill="#f39c3d"/>')
    petal = t.get("petal", shade(accent, 1.1))
    petals = "".join(f'<ellipse cx="32" cy="15" rx="9" ry="14" fill="{petal}" transform="rotate({a} 32 32)"/>' for a in range(0, 360, 60))
    petals += "".join(f'<ellipse cx="32" cy="17" rx="6" ry="10" fill="{shade(petal, 1.35)}" transform="rotate({a} 32 32)"/>' for a in range(0, 360, 60))
    put("flower", 64, 64, petals + f'<circle cx="32" cy="32" r="10" fill="{shade(accent2, 0.85)}"/><circle cx="32" cy="32" r="7" fill="{accent2}"/>'
        '<circle cx="29" cy="29" r="2.5" fill="#ffffff" fill-opacity="0.7"/>')
    put("banner", 96, 96, f'<rect x="0" y="0" width="96" height="96" rx="30" fill="{shade(accent2, 0.7)}"/>'
        f'<rect x="4" y="4" width="88" height="88" rx="26" fill="{panel if not light else shade(t["bg"][1], 0.6)}"/>'
        f'<rect x="8" y="8" width="80" height="14" rx="7" fill="#ffffff" fill-opacity="0.08"/>', (34, 34, 34, 34))

    # The shop's picture of the theme: the game screen in small.
    preview = theme_preview(t, shade, gradient, radial, colors, hex_points)
    save(f"Theme_{k}", 180, 300, preview, folder="themes", file=f"themes/theme{k}_preview.svg")
    save(f"CustomiseThemeImages/Theme_{k}", 180, 300, None, file=f"themes/theme{k}_preview.svg")


def theme_preview(t, shade, gradient, radial, colors, hex_points):
    w, h = 180, 300
    panel, light = t["panel"], t["light"]
    body = gradient("pg", t["bg"][0], t["bg"][1], 0, h) + f'<rect width="{w}" height="{h}" fill="url(#pg)"/>'
    body += f'<g transform="scale({w / 360} {h / 640})">{decoration(t["deco"], t, shade, radial)}</g>'
    body += f'<rect x="0" y="0" width="{w}" height="34" rx="10" fill="{panel}" fill-opacity="{0.88 if light else 1}"/>'
    body += f'<circle cx="18" cy="17" r="10" fill="{t["accent"]}"/><rect x="15" y="12" width="2.5" height="10" fill="#fff"/><rect x="19" y="12" width="2.5" height="10" fill="#fff"/>'
    body += f'<rect x="70" y="10" width="40" height="12" rx="4" fill="{t["score"]}" fill-opacity="0.85"/>'
    body += f'<circle cx="158" cy="17" r="12" fill="none" stroke="{t["accent2"]}" stroke-width="3"/>'
    frame = shade(panel, 0.62) if not light else shade(t["bg"][1], 0.75)
    body += f'<rect x="10" y="46" width="160" height="160" rx="12" fill="{frame}"/>'
    ec, eo = t["empty"]
    pattern = {(5, 0): 2, (5, 1): 2, (6, 1): 0, (6, 2): 3, (6, 3): 3, (6, 4): 5, (5, 4): 5, (4, 5): 1, (6, 5): 1, (3, 2): 7, (6, 6): 4}
    for r in range(7):
        for c in range(7):
            x, y = 16 + c * 21.4, 52 + r * 21.4
            if (r, c) in pattern:
                col = colors[pattern[(r, c)]][1]
                body += f'<rect x="{x:.1f}" y="{y:.1f}" width="19" height="19" rx="4" fill="{shade(col, 0.75)}"/>'
                body += f'<rect x="{x:.1f}" y="{y:.1f}" width="19" height="17" rx="4" fill="{col}"/>'
            else:
                body += f'<rect x="{x:.1f}" y="{y:.1f}" width="19" height="19" rx="4" fill="{ec}" fill-opacity="{eo}"/>'
    well = "#ffffff" if not light else shade(t["bg"][1], 0.55)
    for i in range(3):
        body += f'<rect x="{12 + i * 54}" y="222" width="48" height="44" rx="10" fill="{well}" fill-opacity="{0.09 if not light else 0.18}"/>'
    for x, col in ((30, t["accent"]), (150, t["accent2"])):
        body += f'<circle cx="{x}" cy="284" r="11" fill="{col}"/>'
    return body


def clip(poly, region):
    """The part of a polygon inside a convex region (both lists of points, the
    region counter-clockwise in SVG's y-down space or not: either winding works)."""
    def side(a, b, p):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
    sign = 1 if sum(side(region[i], region[(i + 1) % len(region)], region[(i + 2) % len(region)]) for i in range(len(region))) > 0 else -1
    out = poly
    for i in range(len(region)):
        a, b = region[i], region[(i + 1) % len(region)]
        inp, out = out, []
        for j in range(len(inp)):
            p, q = inp[j], inp[(j + 1) % len(inp)]
            sp, sq = sign * side(a, b, p), sign * side(a, b, q)
            if sp >= 0:
                out.append(p)
            if (sp >= 0) != (sq >= 0):
                t = sp / (sp - sq)
                out.append((p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])))
        if not out:
            return []
    return out


def points(poly):
    return " ".join(f"{x:.2f},{y:.2f}" for x, y in poly)


def hexagon(cx, cy, r):
    return [(cx + r * math.cos(math.radians(60 * a)), cy + r * math.sin(math.radians(60 * a))) for a in range(6)]


def stripes(region, width=7, gap=16, angle=35, color="#ffffff", alpha=0.22):
    """Diagonal bands across a convex region, cut to it (the rasteriser has no clip paths)."""
    body = ""
    a = math.radians(angle)
    dx, dy = math.cos(a), math.sin(a)
    nx, ny = -dy, dx
    for k in range(-8, 9):
        o = k * gap
        cx, cy = 32 + nx * o, 32 + ny * o
        band = [(cx - dx * 90 - nx * width / 2, cy - dy * 90 - ny * width / 2), (cx + dx * 90 - nx * width / 2, cy + dy * 90 - ny * width / 2),
                (cx + dx * 90 + nx * width / 2, cy + dy * 90 + ny * width / 2), (cx - dx * 90 + nx * width / 2, cy - dy * 90 + ny * width / 2)]
        part = clip(band, region)
        if len(part) >= 3:
            body += f'<polygon points="{points(part)}" fill="{color}" fill-opacity="{alpha}"/>'
    return body


def grain(region, shade, color):
    """Wood grain: gentle waves of short segments, cut to a convex region."""
    body = ""
    for y0 in (14, 24, 35, 46):
        pts = [(x, y0 + 1.6 * math.sin(x / 9.0 + y0)) for x in range(0, 65, 4)]
        for p, q in zip(pts, pts[1:]):
            seg = clip([p, q, (q[0], q[1] + 1.6), (p[0], p[1] + 1.6)], region)
            if len(seg) >= 3:
                body += f'<polygon points="{points(seg)}" fill="{shade(color, 0.62)}" fill-opacity="0.6"/>'
    return body


def skin_cell(save, shade, gradient, hex_points, k, i, color):
    """Skin k's cell of colour i on both board shapes: one style, the colour kept."""
    style = SKINS[k]
    sq, hx = f"Square{k}_{i}", f"Hexa{k}_{i}"
    hexa_outer, hexa_inner = hex_points(32, 28, 31), hex_points(32, 27, 28.5)
    square_inner = [(8, 6), (56, 6), (58, 10), (58, 50), (56, 54), (8, 54), (6, 50), (6, 10)]
    hexa_region = hexagon(32, 27, 26.5)
    if style == "Candy":
        sq_body = (gradient("g", shade(color, 1.35), shade(color, 0.95), 3, 58)
                   + f'<rect x="2" y="2" width="60" height="60" rx="21" fill="{shade(color, 0.7)}"/>'
                   + '<rect x="3" y="3" width="58" height="55" rx="20" fill="url(#g)"/>'
                   + stripes([(14, 6), (50, 6), (58, 14), (58, 46), (50, 55), (14, 55), (6, 46), (6, 14)])
                   + '<ellipse cx="22" cy="16" rx="9" ry="5" fill="#ffffff" fill-opacity="0.6"/>')
        hx_body = (gradient("g", shade(color, 1.35), shade(color, 0.95), 2, 54)
                   + f'<polygon points="{hexa_outer}" fill="{shade(color, 0.7)}"/><polygon points="{hexa_inner}" fill="url(#g)"/>'
                   + stripes(hexa_region)
                   + '<ellipse cx="22" cy="15" rx="8" ry="4.5" fill="#ffffff" fill-opacity="0.6"/>')
    elif style == "Gem":
        sq_body = (f'<rect x="2" y="2" width="60" height="60" rx="6" fill="{shade(color, 0.6)}"/>'
                   f'<polygon points="4,4 60,4 48,16 16,16" fill="{shade(color, 1.45)}"/>'
                   f'<polygon points="60,4 60,60 48,48 48,16" fill="{shade(color, 0.85)}"/>'
                   f'<polygon points="4,60 60,60 48,48 16,48" fill="{shade(color, 0.7)}"/>'
                   f'<polygon points="4,4 16,16 16,48 4,60" fill="{shade(color, 1.15)}"/>'
                   f'<rect x="16" y="16" width="32" height="32" fill="{color}"/>'
                   '<polygon points="18,18 30,18 18,30" fill="#ffffff" fill-opacity="0.45"/>')
        c, r = (32, 28), 30
        pts = [(c[0] + r * math.cos(math.radians(60 * a)), c[1] + r * math.sin(math.radians(60 * a))) for a in range(6)]
        inner = [(c[0] + 0.55 * (x - c[0]), c[1] + 0.55 * (y - c[1])) for x, y in pts]
        tones = [0.85, 0.7, 0.8, 1.15, 1.45, 1.25]
        hx_body = f'<polygon points="{hex_points(32, 28, 31)}" fill="{shade(color, 0.6)}"/>'
        for a in range(6):
            b = (a + 1) % 6
            quad = [pts[a], pts[b], inner[b], inner[a]]
            hx_body += f'<polygon points="{" ".join(f"{x:.2f},{y:.2f}" for x, y in quad)}" fill="{shade(color, tones[a])}"/>'
        hx_body += f'<polygon points="{" ".join(f"{x:.2f},{y:.2f}" for x, y in inner)}" fill="{color}"/>'
        hx_body += '<polygon points="24,22 31,18 26,28" fill="#ffffff" fill-opacity="0.45"/>'
    elif style == "Wood":
        sq_body = (gradient("g", shade(color, 1.1), shade(color, 0.8), 3, 58)
                   + f'<rect x="2" y="2" width="60" height="60" rx="7" fill="{shade(color, 0.5)}"/>'
                   + '<rect x="4" y="4" width="56" height="54" rx="5" fill="url(#g)"/>' + grain(square_inner, shade, color)
                   + f'<rect x="4" y="4" width="56" height="54" rx="5" fill="none" stroke="{shade(color, 1.3)}" stroke-opacity="0.6" stroke-width="2"/>'
                   + '<circle cx="10" cy="10" r="2" fill="#3b2410" fill-opacity="0.5"/><circle cx="54" cy="52" r="2" fill="#3b2410" fill-opacity="0.5"/>')
        hx_body = (gradient("g", shade(color, 1.1), shade(color, 0.8), 2, 54)
                   + f'<polygon points="{hexa_outer}" fill="{shade(color, 0.5)}"/><polygon points="{hexa_inner}" fill="url(#g)"/>'
                   + grain(hexa_region, shade, color)
                   + f'<polygon points="{hexa_inner}" fill="none" stroke="{shade(color, 1.3)}" stroke-opacity="0.6" stroke-width="2"/>')
    elif style == "Neon":
        glow = shade(color, 1.2)
        sq_body = (f'<rect x="3" y="3" width="58" height="58" rx="12" fill="#12142a"/>'
                   f'<rect x="6" y="6" width="52" height="52" rx="10" fill="none" stroke="{glow}" stroke-opacity="0.35" stroke-width="7"/>'
                   f'<rect x="6" y="6" width="52" height="52" rx="10" fill="none" stroke="{glow}" stroke-width="3"/>'
                   f'<rect x="16" y="16" width="32" height="32" rx="6" fill="{color}" fill-opacity="0.55"/>'
                   f'<rect x="16" y="16" width="32" height="10" rx="5" fill="#ffffff" fill-opacity="0.25"/>')
        hx_body = (f'<polygon points="{hex_points(32, 28, 30)}" fill="#12142a"/>'
                   f'<polygon points="{hex_points(32, 28, 25)}" fill="none" stroke="{glow}" stroke-opacity="0.35" stroke-width="7"/>'
                   f'<polygon points="{hex_points(32, 28, 25)}" fill="none" stroke="{glow}" stroke-width="3"/>'
                   f'<polygon points="{hex_points(32, 28, 14)}" fill="{color}" fill-opacity="0.55"/>')
    else:  # Pixel
        px = 8
        sq_body = f'<rect x="0" y="0" width="64" height="64" fill="{shade(color, 0.6)}"/>'
        sq_body += f'<rect x="{px}" y="0" width="{64 - 2 * px}" height="64" fill="{shade(color, 0.6)}"/>'
        sq_body += f'<rect x="4" y="4" width="56" height="56" fill="{color}"/>'
        sq_body += f'<rect x="4" y="4" width="56" height="8" fill="{shade(color, 1.35)}"/><rect x="4" y="4" width="8" height="56" fill="{shade(color, 1.2)}"/>'
        sq_body += f'<rect x="4" y="52" width="56" height="8" fill="{shade(color, 0.78)}"/><rect x="52" y="4" width="8" height="56" fill="{shade(color, 0.85)}"/>'
        sq_body += '<rect x="14" y="14" width="8" height="8" fill="#ffffff" fill-opacity="0.7"/><rect x="22" y="14" width="8" height="8" fill="#ffffff" fill-opacity="0.35"/>'
        # A hexagon in steps: rows of pixels narrowing to the top and bottom.
        hx_body = ""
        rows = [(0, 16, 32), (8, 8, 48), (16, 2, 60), (24, 2, 60), (32, 2, 60), (40, 8, 48), (48, 16, 32)]
        for y, x, w in rows:
            hx_body += f'<rect x="{x}" y="{y}" width="{w}" height="8" fill="{shade(color, 0.6)}"/>'
            hx_body += f'<rect x="{x + 3}" y="{y + 1}" width="{w - 6}" height="6" fill="{color}"/>'
        hx_body += f'<rect x="19" y="9" width="26" height="6" fill="{shade(color, 1.35)}"/>'
        hx_body += '<rect x="16" y="17" width="8" height="6" fill="#ffffff" fill-opacity="0.7"/>'
    save(sq, 64, 64, sq_body, folder="skins")
    save(hx, 64, 56, hx_body, folder="skins")


def skin_preview(save, shade, gradient, k, colors):
    """The shop's picture of skin k: a few of its cells together on a dark plate."""
    body = '<rect x="0" y="0" width="200" height="140" rx="22" fill="#1f2238" fill-opacity="0.55"/>'
    cells = [(30, 18, 0), (78, 18, 2), (126, 18, 3), (54, 72, 5), (102, 72, 7)]
    for x, y, colour in cells:
        body += mini_cell(k, x, y, 46, colors[colour][1], shade, gradient, f"p{colour}")
    save(f"Block_{k}", 200, 140, body, folder="skins", file=f"skins/block{k}_preview.svg")


def mini_cell(k, x, y, s, color, shade, gradient, gid):
    """A square cell of skin k drawn at (x, y) in size s: the skins' looks in small."""
    style = SKINS[k]
    f = s / 64
    g = f'<g transform="translate({x} {y}) scale({f:.4f})">'
    if style == "Classic":
        g += (gradient(gid, shade(color, 1.25), shade(color, 0.85), 3, 58)
              + f'<rect x="2" y="2" width="60" height="60" rx="11" fill="{shade(color, 0.7)}"/>'
              f'<rect x="3" y="3" width="58" height="55" rx="10" fill="url(#{gid})"/>'
              '<rect x="10" y="8" width="44" height="12" rx="6" fill="#ffffff" fill-opacity="0.28"/>')
    elif style == "Candy":
        g += (gradient(gid, shade(color, 1.35), shade(color, 0.95), 3, 58)
              + f'<rect x="2" y="2" width="60" height="60" rx="21" fill="{shade(color, 0.7)}"/>'
              f'<rect x="3" y="3" width="58" height="55" rx="20" fill="url(#{gid})"/>'
              + stripes([(14, 6), (50, 6), (58, 14), (58, 46), (50, 55), (14, 55), (6, 46), (6, 14)])
              + '<ellipse cx="22" cy="16" rx="9" ry="5" fill="#ffffff" fill-opacity="0.6"/>')
    elif style == "Gem":
        g += (f'<rect x="2" y="2" width="60" height="60" rx="6" fill="{shade(color, 0.6)}"/>'
              f'<polygon points="4,4 60,4 48,16 16,16" fill="{shade(color, 1.45)}"/>'
              f'<polygon points="60,4 60,60 48,48 48,16" fill="{shade(color, 0.85)}"/>'
              f'<polygon points="4,60 60,60 48,48 16,48" fill="{shade(color, 0.7)}"/>'
              f'<polygon points="4,4 16,16 16,48 4,60" fill="{shade(color, 1.15)}"/>'
              f'<rect x="16" y="16" width="32" height="32" fill="{color}"/>')
    elif style == "Wood":
        g += (f'<rect x="2" y="2" width="60" height="60" rx="7" fill="{shade(color, 0.5)}"/>'
              f'<rect x="4" y="4" width="56" height="54" rx="5" fill="{shade(color, 0.95)}"/>'
              + grain([(6, 6), (58, 6), (58, 56), (6, 56)], shade, color))
    elif style == "Neon":
        glow = shade(color, 1.2)
        g += (f'<rect x="3" y="3" width="58" height="58" rx="12" fill="#12142a"/>'
              f'<rect x="6" y="6" width="52" height="52" rx="10" fill="none" stroke="{glow}" stroke-width="3"/>'
              f'<rect x="16" y="16" width="32" height="32" rx="6" fill="{color}" fill-opacity="0.55"/>')
    else:
        g += (f'<rect x="0" y="0" width="64" height="64" fill="{shade(color, 0.6)}"/><rect x="4" y="4" width="56" height="56" fill="{color}"/>'
              f'<rect x="4" y="4" width="56" height="8" fill="{shade(color, 1.35)}"/><rect x="4" y="52" width="56" height="8" fill="{shade(color, 0.78)}"/>'
              '<rect x="14" y="14" width="8" height="8" fill="#ffffff" fill-opacity="0.7"/>')
    return g + '</g>'


def shop_kit(save, shade, gradient, radial, star):
    def put(name, w, h, body, border=(0, 0, 0, 0)):
        save(name, w, h, body, border, folder="shop")

    # A cell's card, the frame of the selected one, and the tabs.
    put("shop_card", 96, 96, '<rect x="0" y="0" width="96" height="96" rx="26" fill="#262a45"/>'
        '<rect x="0" y="0" width="96" height="92" rx="26" fill="#3a3f63"/>'
        '<rect x="3" y="3" width="90" height="86" rx="23" fill="#434973"/>', (30, 30, 30, 30))
    put("shop_selected", 96, 96, '<rect x="3" y="3" width="90" height="90" rx="26" fill="none" stroke="#ffe27a" stroke-width="6"/>'
        '<rect x="9" y="9" width="78" height="78" rx="21" fill="none" stroke="#ffffff" stroke-opacity="0.25" stroke-width="2"/>', (32, 32, 32, 32))
    put("shop_tab_on", 96, 64, gradient("g", "#ffe27a", "#f39c3d", 2, 60)
        + '<rect x="0" y="0" width="96" height="64" rx="24" fill="#b86d1d"/>'
        '<rect x="0" y="0" width="96" height="60" rx="24" fill="url(#g)"/>'
        '<rect x="14" y="6" width="68" height="10" rx="5" fill="#ffffff" fill-opacity="0.3"/>', (28, 28, 28, 28))
    put("shop_tab_off", 96, 64, '<rect x="0" y="0" width="96" height="64" rx="24" fill="#1f2238"/>'
        '<rect x="0" y="0" width="96" height="60" rx="24" fill="#2e3352"/>', (28, 28, 28, 28))
    put("shop_badge", 32, 32, '<circle cx="16" cy="16" r="15" fill="#a2383f"/><circle cx="16" cy="15" r="13" fill="#e8505b"/>')
    # Tab icons: a palette, a block stack, a face.
    put("shop_icon_theme", 64, 64, '<path d="M32 6 C14 6 4 20 6 34 C8 48 20 58 30 56 C38 55 36 46 42 44 C50 42 58 46 58 32 C58 16 46 6 32 6 Z" fill="#fff3c4"/>'
        '<circle cx="20" cy="24" r="5" fill="#e8505b"/><circle cx="32" cy="16" r="5" fill="#3f8fe6"/>'
        '<circle cx="44" cy="22" r="5" fill="#5cc26f"/><circle cx="18" cy="38" r="5" fill="#b25fd3"/>')
    put("shop_icon_block", 64, 64, '<rect x="8" y="30" width="22" height="22" rx="5" fill="#e8505b"/>'
        '<rect x="32" y="30" width="22" height="22" rx="5" fill="#3f8fe6"/><rect x="20" y="6" width="22" height="22" rx="5" fill="#f6d04d"/>'
        '<rect x="11" y="33" width="16" height="5" rx="2.5" fill="#ffffff" fill-opacity="0.35"/>'
        '<rect x="35" y="33" width="16" height="5" rx="2.5" fill="#ffffff" fill-opacity="0.35"/>'
        '<rect x="23" y="9" width="16" height="5" rx="2.5" fill="#ffffff" fill-opacity="0.35"/>')
    put("shop_icon_avatar", 64, 64, '<circle cx="32" cy="32" r="28" fill="#5cc26f"/><circle cx="23" cy="28" r="5" fill="#ffffff"/>'
        '<circle cx="41" cy="28" r="5" fill="#ffffff"/><circle cx="24" cy="29" r="2.6" fill="#1f2238"/><circle cx="42" cy="29" r="2.6" fill="#1f2238"/>'
        '<path d="M22 40 Q32 48 42 40" fill="none" stroke="#1f2238" stroke-width="3.5" stroke-linecap="round"/>')
    # The coin purse at the top with its add button, and the gold unlock button.
    put("shop_coin_pill", 96, 64, '<rect x="0" y="0" width="96" height="64" rx="32" fill="#14172b"/>'
        '<rect x="3" y="3" width="90" height="58" rx="29" fill="#262a45"/>', (32, 32, 32, 32))
    put("shop_plus", 64, 64, gradient("g", "#86dd95", "#45a957", 4, 60)
        + '<circle cx="32" cy="33" r="29" fill="#2f7a3e"/><circle cx="32" cy="31" r="27" fill="url(#g)"/>'
        '<rect x="28" y="16" width="8" height="30" rx="3" fill="#ffffff"/><rect x="17" y="27" width="30" height="8" rx="3" fill="#ffffff"/>')
    put("button_gold", 96, 96, gradient("g", "#ffe27a", "#f0a92a", 2, 88)
        + '<rect x="0" y="0" width="96" height="96" rx="28" fill="#b8791a"/>'
        '<rect x="2" y="2" width="92" height="88" rx="26" fill="url(#g)"/>'
        '<rect x="28" y="5" width="40" height="19.6" rx="9.8" fill="#ffffff" fill-opacity="0.25"/>', (32, 32, 32, 32))
    put("shop_tick", 64, 64, '<path d="M14 34 L27 47 L51 19" fill="none" stroke="#2f7a3e" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>'
        '<path d="M14 32 L27 45 L51 17" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>')
    # The avatar rings: gold when it is the player's, plain otherwise.
    put("shop_ring_on", 128, 128, '<circle cx="64" cy="64" r="60" fill="none" stroke="#ffe27a" stroke-width="8"/>'
        '<circle cx="64" cy="64" r="53" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="2"/>')
    put("shop_ring_off", 128, 128, '<circle cx="64" cy="64" r="60" fill="none" stroke="#4a5078" stroke-width="6"/>')
    # The unlock confirmation's picture: a gift opening in a burst of light.
    put("shop_unlocked", 160, 160, radial("r", [(0, "#fff3c4", 1), (0.4, "#ffe27a", 0.55), (1, "#ffe27a", 0)])
        + '<circle cx="80" cy="80" r="80" fill="url(#r)"/>'
        + f'<polygon points="{star(80, 80, 76, 12, 8)}" fill="#ffffff" fill-opacity="0.45"/>'
        '<rect x="44" y="74" width="72" height="50" rx="8" fill="#c2303d"/><rect x="44" y="72" width="72" height="48" rx="8" fill="#e8505b"/>'
        '<rect x="38" y="56" width="84" height="22" rx="7" fill="#f27a84"/><rect x="74" y="56" width="12" height="66" fill="#ffe27a"/>'
        '<circle cx="70" cy="48" r="10" fill="none" stroke="#ffe27a" stroke-width="6"/><circle cx="90" cy="48" r="10" fill="none" stroke="#ffe27a" stroke-width="6"/>')


def write_catalogue(colors):
    """ThemeData.xml: a board look per theme with every field, and the skins' pictures per board shape."""
    def look(k, t):
        p = f"theme{k}_"
        fields = [
            ("themeName", t["name"]), ("bg_Image", p + "bg"), ("pauseBtn", p + "pause"), ("scoreBG_Image", p + "topbar"),
            ("bestScoreBG_Image", p + "bestbg"), ("trophy_Image", p + "trophy"), ("multiplier_disable", p + "mult_off"),
            ("multiplier_enable", p + "mult_on"), ("powerBG_Image", p + "power_bomb"), ("comboPowerBG_Image", p + "combo"),
            ("giftIcon_Rotate", p + "gift_rotate"), ("giftIcon_Bomb", p + "gift_bomb"), ("img_Block_Square", p + "empty_square"),
            ("img_Block_Hexa", p + "empty_hexa"), ("board_BG_Squre", p + "frame"), ("bottomBlock_BG", p + "slot"),
            ("bottomBlock_Rotate", p + "rotate"), ("bottomBlock_Rotate_Disable", p + "rotate_off"),
            ("bottomBlock_RotateBG", p + "power_rotate"), ("bottomBlock_CountBG", p + "count"), ("bottomBlock_Plus", p + "plus"),
            ("spareBlock_BG", p + "spare"), ("borderColor", rgba(t["tint"])), ("scoreTextColor", rgba(t["score"])),
            ("bestscoreTextColor", rgba(t["best"])), ("scoreTextOutlineColor", rgba(t["outline"])),
            ("freeOutlineTextColor", rgba(t["free"])), ("powerbar_BG", p + "giftplate"), ("giftbar_disable", p + "gifttrack"),
            ("giftbar_enable_bomb", p + "giftfill_bomb"), ("giftbar_enable_rotate", p + "giftfill_rotate"),
            ("goalbar_disable", p + "ring_track"), ("goalBird_icon", p + "bird"), ("goalFlower_icon", p + "flower"),
            ("goalToAchieve_bg", p + "ring_fill"), ("goalAchieved_bg", p + "banner"), ("score_tag", p + "topbar"),
            ("bestscore_tag", p + "bestbg"),
        ]
        attributes = "\n                 ".join(f'{name}="{value}"' for name, value in fields)
        return f'    <GameplayTheme {attributes}/>\n'

    def skins(prefix):
        rows = ""
        for k, name in enumerate(SKINS):
            pictures = " ".join(f"{prefix}{k}_{i}" for i in range(len(colors)))
            rows += f'    <CustomizeBlocks blockName="{name}" blockImage="{pictures}"/>\n'
        return rows

    text = ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<!-- Written by data/art/generate.py (customise_art.py); do not edit by hand.\n'
            '     The board look of each theme and the cell pictures of each skin, at the\n'
            '     position of that theme or skin in catalogue/CustomiseData. -->\n'
            '<ThemeData>\n  <Themes>\n'
            + "".join(look(k, t) for k, t in enumerate(THEMES))
            + '  </Themes>\n  <SquareBlocks>\n' + skins("Square") + '  </SquareBlocks>\n'
            '  <HexaBlocks>\n' + skins("Hexa") + '  </HexaBlocks>\n</ThemeData>\n')
    with open(CATALOGUE, "w") as out:
        out.write(text)
