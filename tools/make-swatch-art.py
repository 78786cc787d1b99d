#!/usr/bin/env python3
"""Writes the board's swatch corner pieces as SVG.

Every piece is one corner quarter of a cell (0.5 x 0.5 units, drawn at 200 px a
unit), drawn for the top-left corner and turned clockwise for the other three.
The board is a white panel tinted by the theme: a board cell's quarter is full,
and a hole's quarter holds what lies within MARGIN of its board neighbours, so
the panel reaches a little past the board with rounded outer corners. The
stroke is the band from MARGIN to MARGIN + WIDTH beyond the board.

A hint's outline is drawn the other way round: its filled cells are the hinted
ones, and each piece holds the band HINT_INSET to HINT_INSET + HINT_WIDTH inside
the hinted area's edge, rounded at outer corners and squared into inner ones.
The tutorial's highlight mask is the hinted area itself, with the same rounding.
"""
import os
import sys

MARGIN = 12  # px past the board edge
WIDTH = 9    # stroke width, px
FILLET = 16  # rounding of the panel's inner corners, px
SIZE = 100
HINT_INSET = 5    # px inside the hinted cells' edge
HINT_WIDTH = 11   # outline width, px
HINT_RADIUS = 26  # rounding of the outline's outer corners, px

PIECES = {
    "Square": f'<rect x="0" y="0" width="{SIZE}" height="{SIZE}"/>',
    # Both edge neighbours are board: an L along the top and the left.
    "BackgroundL": (f'<path d="M0,0 H{SIZE} V{MARGIN} H{MARGIN + FILLET} '
                    f'A{FILLET},{FILLET} 0 0 0 {MARGIN},{MARGIN + FILLET} V{SIZE} H0 Z"/>'),
    "BackgroundTop": f'<rect x="0" y="0" width="{SIZE}" height="{MARGIN}"/>',
    "BackgroundLeft": f'<rect x="0" y="0" width="{MARGIN}" height="{SIZE}"/>',
    # Only the diagonal is board: the rounded outer corner of the panel.
    "BackgroundDot": f'<path d="M0,0 H{MARGIN} A{MARGIN},{MARGIN} 0 0 1 0,{MARGIN} Z"/>',
    "StrokeL": (f'<path d="M{SIZE},{MARGIN} H{MARGIN + FILLET} '
                f'A{FILLET},{FILLET} 0 0 0 {MARGIN},{MARGIN + FILLET} V{SIZE} H{MARGIN + WIDTH} '
                f'V{MARGIN + FILLET} A{FILLET - WIDTH},{FILLET - WIDTH} 0 0 1 '
                f'{MARGIN + FILLET},{MARGIN + WIDTH} H{SIZE} Z"/>'),
    "StrokeTop": f'<rect x="0" y="{MARGIN}" width="{SIZE}" height="{WIDTH}"/>',
    "StrokeLeft": f'<rect x="{MARGIN}" y="0" width="{WIDTH}" height="{SIZE}"/>',
    "StrokeDot": (f'<path d="M{MARGIN},0 H{MARGIN + WIDTH} A{MARGIN + WIDTH},{MARGIN + WIDTH} 0 0 1 '
                  f'0,{MARGIN + WIDTH} V{MARGIN} A{MARGIN},{MARGIN} 0 0 0 {MARGIN},0 Z"/>'),
    # Neither edge neighbour is hinted: the rounded outer corner of the outline.
    "HintOuter": (f'<path d="M{SIZE},{HINT_INSET} H{HINT_INSET + HINT_RADIUS} '
                  f'A{HINT_RADIUS},{HINT_RADIUS} 0 0 0 {HINT_INSET},{HINT_INSET + HINT_RADIUS} '
                  f'V{SIZE} H{HINT_INSET + HINT_WIDTH} V{HINT_INSET + HINT_RADIUS} '
                  f'A{HINT_RADIUS - HINT_WIDTH},{HINT_RADIUS - HINT_WIDTH} 0 0 1 '
                  f'{HINT_INSET + HINT_RADIUS},{HINT_INSET + HINT_WIDTH} H{SIZE} Z"/>'),
    "HintTop": f'<rect x="0" y="{HINT_INSET}" width="{SIZE}" height="{HINT_WIDTH}"/>',
    "HintLeft": f'<rect x="{HINT_INSET}" y="0" width="{HINT_WIDTH}" height="{SIZE}"/>',
    # Both edge neighbours are hinted, the diagonal is not: the bands of the two
    # neighbours meet here in a square inner corner.
    "HintInner": (f'<path d="M{HINT_INSET},0 H{HINT_INSET + HINT_WIDTH} '
                  f'V{HINT_INSET + HINT_WIDTH} H0 V{HINT_INSET} H{HINT_INSET} Z"/>'),
    "HintMaskRound": (f'<path d="M{SIZE},0 V{SIZE} H0 V{HINT_RADIUS} '
                      f'A{HINT_RADIUS},{HINT_RADIUS} 0 0 1 {HINT_RADIUS},0 Z"/>'),
}
CORNERS = {"TL": 0, "TR": 90, "BR": 180, "BL": 270}


def write(folder, name, shape, turn):
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
           f'viewBox="0 0 {SIZE} {SIZE}">\n'
           f'  <g fill="#ffffff" transform="rotate({turn} {SIZE / 2} {SIZE / 2})">{shape}</g>\n'
           f'</svg>\n')
    with open(os.path.join(folder, name + ".svg"), "w") as out:
        out.write(svg)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "assets/Resources/Sprites/Board/Swatches"
    os.makedirs(folder, exist_ok=True)
    write(folder, "Square", PIECES["Square"], 0)
    for name, shape in PIECES.items():
        if name == "Square":
            continue
        for corner, turn in CORNERS.items():
            write(folder, f"{name}{corner}", shape, turn)
    # The grid cell: a soft rounded square a whole cell wide (1 unit at 100 px).
    with open(os.path.join(folder, "GridCell.svg"), "w") as out:
        out.write('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" '
                  'viewBox="0 0 100 100">\n'
                  '  <rect x="4" y="4" width="92" height="92" rx="12" fill="#ffffff"/>\n'
                  '</svg>\n')


if __name__ == "__main__":
    main()
