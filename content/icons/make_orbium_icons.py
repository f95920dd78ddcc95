#!/usr/bin/env python3
# Writes content/icons/orbium0001.png (the red orbium, a diamond) and orbium0002.png (the blue one, a ring) at the
# orbium icon kind's size, 114 x 114: the chase's slots draw an icon as the lower-left 114 x 114 pixels of its
# texture, so a smaller picture would show only in a corner of the square. Run from the repository root:
# python3 content/icons/make_orbium_icons.py
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from png_file import write_png  # noqa: E402  the PNG form, shared
SIZE = 114  # the orbium kind's icon width and height
SCALE = SIZE / 32.0  # the shapes were first drawn on 32 pixels


def centred(x, y):
    c = (SIZE - 1) / 2.0
    return (x - c) / SCALE, (y - c) / SCALE


def red_diamond(x, y):
    dx, dy = centred(x, y)
    return (220, 40, 40, 255) if abs(dx) + abs(dy) <= 12 else (0, 0, 0, 0)


def blue_ring(x, y):
    dx, dy = centred(x, y)
    return (40, 90, 230, 255) if 8.5 <= math.hypot(dx, dy) <= 14 else (0, 0, 0, 0)


if __name__ == "__main__":
    write_png(os.path.join(HERE, "orbium0001.png"), SIZE, red_diamond)
    write_png(os.path.join(HERE, "orbium0002.png"), SIZE, blue_ring)
