"""The achievement, reward and profile screens' kit, in the style of generate.py:
stars, the check mark, progress bars, row and field backgrounds, a few icons,
and the avatars of the catalogue (friendly blocks, one per colour)."""

import math


def profile_art(save, shade, gradient, radial, star):
    gold, gold_edge = "#f6c33b", "#c98a12"

    def five_point(cx, cy, outer, inner):
        pts = []
        for k in range(10):
            r = outer if k % 2 == 0 else inner
            a = math.radians(-90 + 36 * k)
            pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
        return " ".join(pts)

    # Stars of a row: lit, unlit, and the burst behind a star as it is gained.
    save("star_on", 64, 64, gradient("g", "#ffe27a", "#f0a92a", 6, 58)
         + f'<polygon points="{five_point(32, 34, 30, 13)}" fill="{gold_edge}"/>'
         + f'<polygon points="{five_point(32, 32, 28, 12)}" fill="url(#g)"/>'
         + f'<polygon points="{five_point(32, 27, 12, 5)}" fill="#ffffff" fill-opacity="0.35"/>')
    save("star_off", 64, 64, f'<polygon points="{five_point(32, 33, 29, 12.5)}" fill="#1f2238"/>'
         f'<polygon points="{five_point(32, 32, 26, 11)}" fill="#4a5078"/>')
    save("star_burst", 128, 128, radial("r", [(0, "#fff3c4", 1), (0.4, "#ffe27a", 0.6), (1, "#ffe27a", 0)])
         + '<circle cx="64" cy="64" r="64" fill="url(#r)"/>'
         + f'<polygon points="{star(64, 64, 62, 10, 8)}" fill="#ffffff" fill-opacity="0.55"/>')

    # The completed mark: a green disc with a white tick.
    save("checkmark", 96, 96, gradient("g", "#86dd95", "#45a957", 4, 90)
         + '<circle cx="48" cy="50" r="44" fill="#2f7a3e"/><circle cx="48" cy="47" r="42" fill="url(#g)"/>'
         '<ellipse cx="48" cy="24" rx="26" ry="9" fill="#ffffff" fill-opacity="0.25"/>'
         '<path d="M27 49 L42 63 L70 33" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>')

    # Progress: a dark track and a golden fill, both nine-sliced.
    save("progress_track", 96, 32, '<rect x="0" y="0" width="96" height="32" rx="16" fill="#14172b"/>'
         '<rect x="2" y="2" width="92" height="28" rx="14" fill="#262a45"/>', (16, 16, 16, 16))
    save("progress_fill", 96, 32, gradient("g", "#ffe27a", "#f39c3d", 3, 29)
         + '<rect x="3" y="3" width="90" height="26" rx="13" fill="url(#g)"/>'
         '<rect x="10" y="6" width="76" height="7" rx="3.5" fill="#ffffff" fill-opacity="0.4"/>', (16, 16, 16, 16))

    # A row of a list, lighter than the panel it may sit on; a field to type in.
    save("row_bg", 96, 96, '<rect x="0" y="0" width="96" height="96" rx="26" fill="#262a45"/>'
         '<rect x="0" y="0" width="96" height="92" rx="26" fill="#3a3f63"/>'
         '<rect x="3" y="3" width="90" height="86" rx="23" fill="#434973"/>', (30, 30, 30, 30))
    save("field_bg", 96, 96, '<rect x="0" y="0" width="96" height="96" rx="22" fill="#14172b"/>'
         '<rect x="3" y="4" width="90" height="89" rx="19" fill="#f4f1ea"/>'
         '<rect x="3" y="4" width="90" height="10" rx="5" fill="#000000" fill-opacity="0.06"/>', (26, 26, 26, 26))

    def icon(name, body, bg):
        save(name, 64, 64, f'<circle cx="32" cy="32" r="31" fill="{bg}"/>' + body)

    icon("icon_edit", '<rect x="28" y="10" width="12" height="36" rx="3" transform="rotate(45 34 28)" fill="#ffffff"/>'
         '<polygon points="16,50 19,39 27,47" fill="#ffffff"/>'
         '<rect x="28" y="10" width="12" height="7" rx="2" transform="rotate(45 34 28)" fill="#f27ab4"/>', "#f39c3d")
    icon("icon_video", '<rect x="12" y="20" width="30" height="24" rx="6" fill="#ffffff"/>'
         '<polygon points="42,29 54,21 54,43 42,35" fill="#ffffff"/>'
         '<polygon points="23,26 32,32 23,38" fill="#5cc26f"/>', "#2fb8ac")
    icon("icon_trophy", '<path d="M20 14 H44 V26 Q44 40 32 42 Q20 40 20 26 Z" fill="#fff3c4"/>'
         '<path d="M20 18 Q10 18 12 27 Q14 33 21 32" fill="none" stroke="#fff3c4" stroke-width="4"/>'
         '<path d="M44 18 Q54 18 52 27 Q50 33 43 32" fill="none" stroke="#fff3c4" stroke-width="4"/>'
         '<rect x="29" y="41" width="6" height="7" fill="#fff3c4"/><rect x="22" y="47" width="20" height="6" rx="2" fill="#fff3c4"/>',
         gold_edge)
    icon("icon_clear", '<rect x="29" y="16" width="6" height="32" rx="3" transform="rotate(45 32 32)" fill="#ffffff"/>'
         '<rect x="29" y="16" width="6" height="32" rx="3" transform="rotate(-45 32 32)" fill="#ffffff"/>', "#9aa3b5")

    # Avatars: a block with a face, in the cell colours. The placeholder stands
    # for a photo the game does not have.
    def block_face(name, color, extra=""):
        body = gradient("g", shade(color, 1.25), shade(color, 0.85), 10, 118)
        body += '<circle cx="64" cy="64" r="64" fill="#2e3352"/><circle cx="64" cy="64" r="58" fill="#3a3f63"/>'
        body += f'<rect x="22" y="26" width="84" height="84" rx="20" fill="{shade(color, 0.7)}"/>'
        body += '<rect x="24" y="26" width="80" height="78" rx="18" fill="url(#g)"/>'
        body += '<rect x="36" y="33" width="56" height="12" rx="6" fill="#ffffff" fill-opacity="0.28"/>'
        body += '<circle cx="49" cy="64" r="8" fill="#ffffff"/><circle cx="79" cy="64" r="8" fill="#ffffff"/>'
        body += '<circle cx="51" cy="65" r="4.5" fill="#1f2238"/><circle cx="81" cy="65" r="4.5" fill="#1f2238"/>'
        body += '<path d="M52 82 Q64 92 76 82" fill="none" stroke="#1f2238" stroke-width="4" stroke-linecap="round"/>'
        body += '<circle cx="40" cy="80" r="5" fill="#f27ab4" fill-opacity="0.55"/><circle cx="88" cy="80" r="5" fill="#f27ab4" fill-opacity="0.55"/>'
        save(name, 128, 128, body + extra)

    save("avatar_profile", 128, 128, '<circle cx="64" cy="64" r="64" fill="#2e3352"/><circle cx="64" cy="64" r="58" fill="#4a5078"/>'
         '<circle cx="64" cy="52" r="22" fill="#aeb4de"/><path d="M24 108 Q28 76 64 76 Q100 76 104 108 Q86 122 64 122 Q42 122 24 108 Z" fill="#aeb4de"/>')
    block_face("avatar_1", "#3f8fe6")
    block_face("avatar_2", "#e8505b", '<path d="M40 26 Q64 6 88 26 Z" fill="#f6d04d"/>')  # a crown of sorts
    block_face("avatar_3", "#5cc26f", '<circle cx="64" cy="18" r="8" fill="#f27ab4"/><rect x="62" y="18" width="4" height="10" fill="#3a8f4b"/>')
    block_face("avatar_4", "#b25fd3", '<rect x="36" y="54" width="56" height="6" fill="#1f2238" fill-opacity="0.8"/>')  # shades' bridge
    block_face("avatar_5", "#f39c3d", '<polygon points="30,30 44,10 54,28" fill="#c96f16"/><polygon points="98,30 84,10 74,28" fill="#c96f16"/>')
