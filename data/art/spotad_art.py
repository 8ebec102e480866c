"""The icons of our other games that the home screen and the cross-promotion show before the catalogue
has arrived: a rounded tile in the game's colour with its motif in white, in the kit's style."""


def spotad_art(save, shade, gradient, hex_points):
    tiles = []

    def tile_body(color, motif, gid="g"):
        return (gradient(gid, shade(color, 1.15), shade(color, 0.85), 4, 124)
                + f'<rect x="2" y="6" width="124" height="120" rx="30" fill="{shade(color, 0.6)}"/>'
                f'<rect x="2" y="2" width="124" height="118" rx="30" fill="url(#{gid})"/>'
                '<rect x="14" y="10" width="100" height="16" rx="8" fill="#ffffff" fill-opacity="0.25"/>' + motif)

    def tile(game, color, motif):
        tiles.append((color, motif))
        save(f"Icons/{game}_icon", 128, 128, tile_body(color, motif), folder="Icons")

    hexes = "".join(f'<polygon points="{hex_points(x, y, 17)}" fill="#ffffff"/>' for x, y in ((44, 50), (74, 50), (59, 76)))
    tile("hexlink", "#2fb8ac", hexes + '<path d="M44 50 L74 50 L59 76 Z" fill="none" stroke="#1f7f77" stroke-width="5"/>')
    tile("glowpipes", "#3f8fe6", '<path d="M28 44 H64 Q80 44 80 60 V96" fill="none" stroke="#ffffff" stroke-width="14" '
         'stroke-linecap="round"/><circle cx="80" cy="96" r="9" fill="#f6d04d"/>')
    tile("marblemaze", "#6c63d9", '<rect x="26" y="34" width="76" height="70" rx="10" fill="none" stroke="#ffffff" stroke-width="8"/>'
         '<path d="M48 34 V72 M80 104 V66" stroke="#ffffff" stroke-width="8"/><circle cx="64" cy="88" r="9" fill="#f27ab4"/>')
    tile("starsort", "#f39c3d", '<polygon points="64,30 73,52 96,54 78,69 84,92 64,80 44,92 50,69 32,54 55,52" fill="#ffffff"/>'
         '<rect x="36" y="98" width="56" height="8" rx="4" fill="#ffffff" fill-opacity="0.8"/>')
    tile("wordweave", "#5cc26f", '<rect x="26" y="40" width="34" height="34" rx="8" fill="#ffffff"/>'
         '<rect x="68" y="40" width="34" height="34" rx="8" fill="#ffffff"/><rect x="47" y="80" width="34" height="34" rx="8" fill="#ffffff"/>'
         '<path d="M35 66 L43 48 L51 66 M38 60 H48" fill="none" stroke="#3a8f4b" stroke-width="4" stroke-linecap="round"/>'
         '<path d="M78 48 V66 H92" fill="none" stroke="#3a8f4b" stroke-width="4" stroke-linecap="round"/>')
    tile("kidspaint", "#f27ab4", '<path d="M64 32 C92 32 104 52 98 70 C94 82 80 76 76 86 C72 98 56 102 44 94 C26 82 28 32 64 32 Z" '
         'fill="#ffffff"/><circle cx="52" cy="52" r="6" fill="#e8505b"/><circle cx="70" cy="46" r="6" fill="#f6d04d"/>'
         '<circle cx="84" cy="60" r="6" fill="#3f8fe6"/><circle cx="48" cy="72" r="6" fill="#5cc26f"/>')
    tile("tinyfarm", "#f6d04d", '<path d="M30 62 L64 36 L98 62 V102 H30 Z" fill="#ffffff"/>'
         '<rect x="54" y="72" width="20" height="30" rx="3" fill="#e8505b"/><circle cx="64" cy="56" r="6" fill="#e8505b"/>')

    # What a banner frame shows while no banner of a game is at hand: five of the tiles fanned out,
    # the middle one in front.
    fan = ""
    for k, (dx, tilt, size) in sorted(enumerate(((-196, -14, 92), (-108, -7, 116), (0, 0, 144), (108, 7, 116), (196, 14, 92))),
                                      key=lambda item: item[1][2]):
        color, motif = tiles[k]
        s = size / 128
        fan += (f'<g transform="translate({260 + dx - size / 2:.1f} {95 - size / 2:.1f}) rotate({tilt} {size / 2:.1f} {size / 2:.1f}) '
                f'scale({s:.4f})">' + tile_body(color, motif, f"f{k}") + '</g>')
    save("banner_placeholder", 520, 190, fan)
