"""The side panels of a wide window, in the kit's style: a tall backdrop for the menu's look and a darker one for the
game's, the soft shadow along the game's edge, and the sale's tile."""


def desktop_art(save, gradient):
    def side(name, top, bottom, glow):
        # Stretched to whatever width the side has: only vertical shading, and a soft light at the top.
        body = (gradient("g", top, bottom, 0, 512) + '<rect width="64" height="512" fill="url(#g)"/>'
                '<defs><linearGradient id="l" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="200">'
                f'<stop offset="0" stop-color="#ffffff" stop-opacity="{glow}"/>'
                '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient></defs>'
                '<rect width="64" height="200" fill="url(#l)"/>')
        save(name, 64, 512, body)

    side("desktop_side_menu", "#343c68", "#181b36", 0.08)
    side("desktop_side_game", "#262a4a", "#121428", 0.04)

    def shadow(name, color, alpha):
        # Darkest at the right, where the game's area begins; the right panel shows it turned round.
        body = (f'<defs><linearGradient id="s" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="32" y2="0">'
                f'<stop offset="0" stop-color="{color}" stop-opacity="0"/>'
                f'<stop offset="1" stop-color="{color}" stop-opacity="{alpha}"/></linearGradient></defs>'
                '<rect width="32" height="8" fill="url(#s)"/>')
        save(name, 32, 8, body)

    shadow("desktop_shadow_menu", "#0b0d1c", 0.65)
    shadow("desktop_shadow_game", "#000000", 0.8)

    # The sale's tile: a price tag with a percent sign.
    save("icon_sale", 64, 64, '<circle cx="32" cy="32" r="31" fill="#e8505b"/>'
         '<path d="M14 30 L30 14 L50 14 L50 34 L34 50 Z" fill="#ffffff"/>'
         '<circle cx="43" cy="21" r="3.5" fill="#e8505b"/>'
         '<circle cx="28" cy="30" r="3" fill="none" stroke="#e8505b" stroke-width="2.5"/>'
         '<circle cx="36" cy="38" r="3" fill="none" stroke="#e8505b" stroke-width="2.5"/>'
         '<line x1="38" y1="27" x2="26" y2="41" stroke="#e8505b" stroke-width="2.5" stroke-linecap="round"/>')
