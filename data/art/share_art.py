"""The built-in share banner: the game's night-blue backdrop with a tray of coloured cells, a square block and a
hexagonal one, in the kit's style (no lettering: the share text carries the words)."""


def share_art(save, shade, gradient, hex_points, colors):
    w, h = 600, 314
    body = gradient("bg", "#2a2f63", "#14173a", 0, h) + f'<rect width="{w}" height="{h}" fill="url(#bg)"/>'
    # Soft dots of light over the backdrop.
    for i, (x, y, r) in enumerate(((60, 50, 26), (540, 70, 34), (500, 270, 22), (110, 260, 30), (300, 30, 16))):
        body += f'<circle cx="{x}" cy="{y}" r="{r}" fill="{colors[i % len(colors)]}" fill-opacity="0.18"/>'

    def cell(x, y, size, color):
        return (f'<rect x="{x}" y="{y + 4}" width="{size}" height="{size}" rx="{size * 0.22:.1f}" fill="{shade(color, 0.6)}"/>'
                f'<rect x="{x}" y="{y}" width="{size}" height="{size}" rx="{size * 0.22:.1f}" fill="{color}"/>'
                f'<rect x="{x + size * 0.14:.1f}" y="{y + size * 0.1:.1f}" width="{size * 0.72:.1f}" height="{size * 0.16:.1f}" '
                f'rx="{size * 0.08:.1f}" fill="#ffffff" fill-opacity="0.35"/>')

    # A square block of four cells on the left, a hexagonal trio on the right, a row of cells between them.
    for dx, dy in ((0, 0), (62, 0), (0, 62), (62, 62)):
        body += cell(70 + dx, 95 + dy, 56, colors[5])
    for i, (x, y) in enumerate(((420, 120), (476, 120), (448, 168))):
        color = colors[(i + 1) * 2 % len(colors)]
        body += f'<polygon points="{hex_points(x, y + 4, 30)}" fill="{shade(color, 0.6)}"/>'
        body += f'<polygon points="{hex_points(x, y, 30)}" fill="{color}"/>'
    for i in range(4):
        body += cell(232 + i * 36, 140, 30, colors[(i * 3) % len(colors)])
    save("NativeShareBanner", w, h, body)
