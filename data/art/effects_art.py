"""The small effects of the game screen and the tournament's clock: a rocket
with its flame, the pieces of the fire effect, the soft glow a block takes
when it changes, the clock beside the countdown, and the round brush of the
game-over screen's looks button."""


def effects_art(save, shade, gradient, radial, star):
    # The rocket points up; the effect turns it to its heading.
    save("fx_rocket", 48, 96, gradient("r", "#ffffff", "#c9cef0", 10, 70)
         + '<path d="M24 4 C36 16 38 34 36 62 H12 C10 34 12 16 24 4 Z" fill="url(#r)"/>'
         '<path d="M24 4 C30 10 33 17 34 24 H14 C15 17 18 10 24 4 Z" fill="#e8505b"/>'
         '<circle cx="24" cy="38" r="7" fill="#3f8fe6"/><circle cx="22" cy="36" r="2.5" fill="#ffffff" fill-opacity="0.7"/>'
         '<path d="M12 46 L2 66 L12 62 Z" fill="#e8505b"/><path d="M36 46 L46 66 L36 62 Z" fill="#e8505b"/>'
         '<path d="M15 62 H33 L30 70 H18 Z" fill="#6b7386"/>'
         '<path d="M18 70 Q24 96 30 70 Z" fill="#f39c3d"/><path d="M21 70 Q24 86 27 70 Z" fill="#f6d04d"/>')
    # The fire effect: a flame tongue and an ember, drawn warm on transparent.
    save("fx_flame", 64, 96, gradient("f", "#f6d04d", "#e8505b", 20, 92)
         + '<path d="M32 4 C40 24 58 36 56 62 C54 82 44 92 32 92 C20 92 10 82 8 64 C6 46 20 38 24 20 '
         'C28 30 30 36 34 40 C36 28 34 16 32 4 Z" fill="url(#f)"/>'
         '<path d="M32 44 C38 54 46 62 44 74 C42 84 38 88 32 88 C26 88 20 82 20 72 C20 62 28 58 32 44 Z" '
         'fill="#fff3c4" fill-opacity="0.85"/>')
    save("fx_ember", 32, 32, radial("e", [(0, "#fff3c4", 1), (0.45, "#f6c33b", 0.9), (1, "#e8505b", 0)])
         + '<circle cx="16" cy="16" r="16" fill="url(#e)"/>')
    # A block that changes glows white over its cell for a moment.
    save("fx_block_glow", 64, 64, radial("b", [(0, "#ffffff", 0.95), (0.6, "#ffffff", 0.55), (1, "#ffffff", 0)])
         + '<rect x="0" y="0" width="64" height="64" rx="14" fill="url(#b)"/>')
    # The countdown's clock, white to sit on the dark pill.
    save("glyph_clock", 48, 48, '<circle cx="24" cy="25" r="19" fill="none" stroke="#ffffff" stroke-width="5"/>'
         '<rect x="21" y="2" width="6" height="5" rx="2" fill="#ffffff"/>'
         '<path d="M24 14 V25 L31 30" fill="none" stroke="#ffe27a" stroke-width="4.5" stroke-linecap="round" '
         'stroke-linejoin="round"/>')
    # The game-over screen's looks button, round like the settings' icons.
    save("icon_brush", 64, 64, '<circle cx="32" cy="32" r="31" fill="#4b3f9e"/><circle cx="32" cy="31" r="29" fill="#6c63d9"/>'
         '<path d="M40 13 L51 24 L32 43 L21 32 Z" fill="#ffffff"/>'
         '<path d="M19 35 L29 45 Q25 53 15 53 Q12 53 10 51 Q15 48 13 43 Q14 37 19 35 Z" fill="#ffe27a"/>')
