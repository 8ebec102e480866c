"""The festival sale's coin piles, one bigger than the other, in the kit's coin colours: the sale
popup shows the pile that matches each offer's size; and the gold tag of its most popular offer."""


def sale_art(save, shade, gradient):
    def coin(cx, cy, r):
        return (f'<ellipse cx="{cx}" cy="{cy + 3}" rx="{r}" ry="{r * 0.42}" fill="#a8720c"/>'
                f'<ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="{r * 0.42}" fill="#f6c33b"/>'
                f'<ellipse cx="{cx}" cy="{cy}" rx="{r * 0.66}" ry="{r * 0.26}" fill="none" stroke="#e0a623" stroke-width="2.5"/>')

    def pile(name, stacks):
        body = f'<ellipse cx="64" cy="112" rx="54" ry="10" fill="#000000" fill-opacity="0.25"/>'
        for x, count in stacks:
            for i in range(count):
                body += coin(x, 104 - i * 9, 20)
        # A shine on the top coin of the tallest stack.
        x, count = max(stacks, key=lambda s: s[1])
        body += f'<ellipse cx="{x - 6}" cy="{104 - (count - 1) * 9 - 2}" rx="7" ry="2.5" fill="#fff3c4"/>'
        save(name, 128, 128, body)

    pile("sale_coins_5000", [(64, 4)])
    pile("sale_coins_12000", [(50, 5), (80, 3)])
    pile("sale_coins_30000", [(36, 4), (64, 7), (92, 5)])
    pile("sale_coins_55000", [(26, 5), (50, 8), (78, 9), (104, 6)])

    # The most-popular tag beside an offer's discount ribbon: a flat gold strip (no shine, so it reads as a label
    # and not as a button) that stretches to its text.
    save("tag_gold", 64, 40, '<rect x="0" y="0" width="64" height="40" rx="12" fill="#b86d1d"/>'
         '<rect x="2" y="2" width="60" height="34" rx="10" fill="#f6c33b"/>', (14, 14, 14, 14))
