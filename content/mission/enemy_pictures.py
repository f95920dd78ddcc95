"""The enemy types' pictures of the mission page: one drawn picture per enemy type the fixture missions field, of the
type's own shape (content/enemies/enemy_shapes.py: a gunship a helicopter, a flying bomb a finned ball, a searchlight
a drone with its lamp, a slasher its blade wheel, a spinner its drill top, beasts, a walking cactus, masked casters,
winged flyers, saucers, riders on their bikes) in the type's colour (the enemy generators' own, the one its model is
drawn in) with its lamp colour for eyes, glass and lights, on the bosses' dusk ground under their thin frame.

Each type has two forms. Its enemy-tab row loads "iEnemy1NNN" (NNN the type's number) as it stands, drawn 96 x 64,
the shape of the row's 120 x 80 picture box, so it is not stretched. An enemy goal line of the Outline tab loads its
condition's "iEnemy1NNNS", the same picture made small and set in the 40 x 40 of the goal line's square icon.
make_mission_content.py writes the pictures (content/mission/enemies/) and their bundles."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "enemies"))
sys.dont_write_bytecode = True
import boss_pictures as bp  # noqa: E402  the bosses' ground, frame and outlined shapes
import enemy_shapes  # noqa: E402  each type's shape and lamp colour
from boss_pictures import Canvas, mix, oval, poly, shade  # noqa: E402

W, H = bp.W, bp.H
SMALL = 40  # the goal line's square icon
STEEL = (200, 205, 215, 255)


def rgba(colour):
    return tuple(int(round(v * 255)) for v in colour[:3]) + (255,)


def type_colours():
    """Each type's colour by its number ("004"), as the enemy generators give it to the type's model."""
    import enemy_casters
    import enemy_first_family
    import enemy_riders
    import enemy_types
    import make_enemies
    colours = {num: colour for num, _, colour in make_enemies.SAUCERS}
    for table in (enemy_types.TYPES, enemy_first_family.TYPES, enemy_casters.TYPES, enemy_riders.RIDERS,
                  enemy_riders.BIKERS):
        colours.update({num: spec["colour"] for num, spec in table.items()})
    colours[enemy_casters.RUSHER["num"]] = enemy_casters.RUSHER["colour"]
    return colours


def shape_of(num):
    """The type's shape and lamp colour; the riders' two models (their bike and the rider) draw as one rider on a
    bike with a grenade pack."""
    if num + "_human" in enemy_shapes.TYPE_SHAPES:
        return "rider_pack", enemy_shapes.TYPE_SHAPES[num + "_human"][1]
    return enemy_shapes.TYPE_SHAPES[num]


# ---- the shapes, side on, facing right, standing on the road strip (y 54) ----

def gunship(c, body, dark, lamp):
    # The boom and the rotor in the body's colour and a light one: in the trim they would sink into the dusk.
    poly(c, [(26, 27), (6, 23), (6, 30), (26, 35)], body)
    poly(c, [(4, 12), (10, 12), (12, 28), (6, 28)], dark)
    c.rect(44, 13, 49, 21, dark)
    poly(c, [(12, 11), (84, 11), (84, 13), (12, 13)], mix(body, (255, 255, 255, 255), 0.35))
    oval(c, 48, 31, 23, 11, body)
    oval(c, 64, 29, 8, 7, lamp)
    poly(c, [(38, 38), (60, 38), (60, 42), (38, 42)], dark)
    oval(c, 58, 44, 5, 2, dark)
    c.line(30, 51, 66, 51, 2, dark)
    for x in (36, 58):
        c.line(x, 41, x, 51, 2, dark)
    c.ellipse(62, 44, 1.5, 1.5, lamp)


def bomb(c, body, dark, lamp):
    poly(c, [(32, 30), (12, 16), (18, 32)], dark)
    poly(c, [(32, 38), (12, 52), (18, 36)], dark)
    poly(c, [(30, 32), (8, 32), (8, 36), (30, 36)], dark)
    c.line(50, 18, 54, 8, 3, dark)
    c.ellipse(55, 6, 4, 4, mix(lamp, (255, 255, 255, 255), 0.4))
    oval(c, 48, 34, 18, 18, body)
    oval(c, 66, 34, 4, 7, dark)
    for x in (54, 61):
        c.ellipse(x, 28, 3, 3, lamp)


def searchlight(c, body, dark, lamp):
    c.polygon([(76, 25), (95, 54), (60, 54), (72, 40)], lamp[:3] + (70,))
    oval(c, 36, 17, 15, 4, dark)
    c.line(44, 16, 44, 6, 2, dark)
    c.ellipse(44, 5, 3, 3, lamp)
    poly(c, [(28, 28), (16, 20), (20, 34)], dark)
    for x0, x1 in ((40, 35), (50, 55)):
        c.line(x0, 42, x1, 52, 3, dark)
    oval(c, 42, 30, 16, 14, body)
    poly(c, [(54, 24), (72, 22), (72, 40), (54, 38)], dark)
    poly(c, [(72, 24), (77, 24), (77, 38), (72, 38)], lamp)


def slasher(c, body, dark, lamp):
    c.line(12, 36, 84, 36, 3, dark)
    for x in (10, 86):
        poly(c, [(x - 3, 24), (x + 3, 24), (x + 3, 48), (x - 3, 48)], STEEL)
    poly(c, [(24, 28), (34, 28), (34, 42), (24, 42)], dark)
    bp.wheel(c, 48, 46, 8)
    poly(c, [(34, 28), (62, 28), (60, 42), (36, 42)], body)
    oval(c, 48, 22, 12, 10, body)
    c.rect(46, 18, 58, 23, lamp)
    poly(c, [(60, 38), (80, 42), (60, 45)], STEEL)


def spinner(c, body, dark, lamp):
    c.line(16, 22, 80, 22, 3, dark)
    poly(c, [(34, 32), (62, 32), (48, 58)], dark)
    for y in (38, 45):
        c.line(40 + (y - 38) * 0.5, y, 56 - (y - 38) * 0.5, y + 2, 1, body)
    c.rect(44, 5, 53, 11, dark)
    oval(c, 48, 23, 22, 12, body)
    c.rect(28, 25, 68, 30, dark)
    c.rect(54, 25, 64, 29, lamp)


def beast(c, body, dark, lamp):
    bp.beast(c, body, dark)
    c.ellipse(80, 28, 2, 2, lamp)


def cactus(c, body, dark, lamp):
    for x in (40, 56):
        oval(c, x, 54, 6, 3, dark)
    poly(c, [(22, 18), (29, 18), (29, 35), (22, 35)], body)
    poly(c, [(22, 30), (38, 30), (38, 36), (22, 36)], body)
    poly(c, [(67, 24), (74, 24), (74, 42), (67, 42)], body)
    poly(c, [(58, 37), (74, 37), (74, 43), (58, 43)], body)
    poly(c, [(36, 54), (60, 54), (56, 14), (40, 14)], body)
    oval(c, 48, 14, 8, 5, body)
    oval(c, 48, 7, 5, 4, lamp)
    c.rect(42, 24, 46, 28, lamp)
    c.rect(51, 24, 55, 28, lamp)
    c.rect(44, 33, 53, 35, dark)
    for x, y in ((40, 42), (56, 46), (25, 22), (71, 28), (46, 48)):
        c.line(x - 2, y, x + 2, y - 2, 1, dark)


def masked(c, body, dark, lamp):
    poly(c, [(30, 50), (12, 58), (30, 58)], dark)
    poly(c, [(48, 18), (70, 58), (26, 58)], body)
    poly(c, [(38, 30), (22, 42), (30, 46), (44, 36)], body)
    poly(c, [(58, 30), (70, 38), (66, 42), (54, 36)], body)
    c.ellipse(72, 36, 8, 8, lamp[:3] + (90,))
    c.ellipse(72, 36, 4, 4, lamp)
    poly(c, [(40, 14), (50, 3), (57, 14)], body)
    oval(c, 48, 18, 11, 10, body)
    oval(c, 51, 20, 7, 7, lamp)
    for x in (48, 54):
        c.ellipse(x, 18, 1.5, 2, dark)
    c.rect(49, 24, 53, 25, dark)


def flyer(c, body, dark, lamp):
    poly(c, [(44, 28), (6, 10), (14, 26), (4, 36), (40, 38)], dark)
    poly(c, [(52, 28), (90, 10), (82, 26), (92, 36), (56, 38)], dark)
    poly(c, [(44, 44), (48, 58), (52, 44)], dark)
    for x in (43, 53):
        c.line(x, 46, x + (x - 48) * 0.4, 54, 2, dark)
    oval(c, 48, 34, 9, 13, body)
    poly(c, [(41, 14), (38, 4), (45, 11)], dark)
    poly(c, [(55, 14), (58, 4), (51, 11)], dark)
    oval(c, 48, 18, 8, 7, body)
    poly(c, [(45, 21), (48, 27), (51, 21)], dark)
    for x in (45, 51):
        c.ellipse(x, 17, 2, 2, lamp)


def saucer(c, body, dark, lamp):
    c.line(48, 20, 48, 8, 2, dark)
    c.ellipse(48, 7, 2.5, 2.5, lamp)
    oval(c, 48, 46, 10, 5, dark)
    oval(c, 48, 28, 16, 11, lamp)
    c.ellipse(43, 24, 5, 3, mix(lamp, (255, 255, 255, 255), 0.6))
    oval(c, 48, 36, 38, 8, body)
    for x in (18, 33, 48, 63, 78):
        c.ellipse(x, 37, 2.5, 2, lamp)


def rider(c, body, dark, lamp):
    bp.rider(c, body, dark)
    c.rect(50, 10, 58, 14, lamp)
    c.ellipse(76, 40, 3, 3, lamp)


def rider_pack(c, body, dark, lamp):
    rider(c, body, dark, lamp)
    oval(c, 38, 24, 5, 6, dark)
    c.ellipse(38, 22, 2, 2, lamp)


DRAW = {"gunship": gunship, "bomb": bomb, "searchlight": searchlight, "slasher": slasher, "spinner": spinner,
        "beast": beast, "cactus": cactus, "masked": masked, "flyer": flyer, "saucer": saucer, "rider": rider,
        "bike_rider": rider, "rider_pack": rider_pack}


def figure(num, colours):
    """Type `num`'s figure alone, on a clear 96 x 64 canvas."""
    shape, lamp = shape_of(num)
    body = rgba(colours[num])
    c = Canvas(W, H)
    DRAW[shape](c, body, shade(body, 0.45), rgba(lamp))
    return c


def picture(num, colours):
    """The row's picture: the figure on the dusk ground, framed."""
    c = bp.dusk(W, H, rgba(colours[num]))
    paste(c, figure(num, colours), 0, 0, 1.0)
    bp.frame(c)
    return c


def small_picture(num, colours):
    """The goal line's square picture: the whole figure made small (each pixel the mean of what it covers, so its
    outline stays a soft line), standing on the square's road strip."""
    c = bp.dusk(SMALL, SMALL, rgba(colours[num]))
    shape = figure(num, colours)
    x0, y0, x1, y1 = drawn_box(shape)
    # As large as the square holds inside its frame, its feet as far into the road strip as in the row's picture.
    scale = min(1.0, (SMALL - 6) / (x1 - x0), (SMALL - 8) / (y1 - y0))
    left = (SMALL - (x1 - x0) * scale) / 2 - x0 * scale
    top = SMALL - 4 - y1 * scale
    paste(c, shape, left, top, scale)
    bp.frame(c)
    return c


def drawn_box(c):
    """The smallest box (x0, y0, x1, y1) holding every pixel drawn on a clear canvas."""
    xs, ys = [], []
    for y in range(c.h):
        for x in range(c.w):
            if c.px[(y * c.w + x) * 4 + 3]:
                xs.append(x)
                ys.append(y)
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def paste(c, src, x0, y0, scale):
    """Blends `src` over `c`, shrunk `scale` times (1 or less) with its top left at (x0, y0): each target pixel
    takes the alpha-weighted mean of the source area it covers."""
    step = 1.0 / scale
    for ty in range(c.h):
        for tx in range(c.w):
            sx0, sy0 = (tx - x0) * step, (ty - y0) * step
            sx1, sy1 = sx0 + step, sy0 + step
            if sx1 <= 0 or sy1 <= 0 or sx0 >= src.w or sy0 >= src.h:
                continue
            acc, area = [0.0, 0.0, 0.0, 0.0], 0.0
            for sy in range(max(0, int(sy0)), min(src.h, int(sy1 + 0.999))):
                wy = min(sy + 1, sy1) - max(sy, sy0)
                for sx in range(max(0, int(sx0)), min(src.w, int(sx1 + 0.999))):
                    w = wy * (min(sx + 1, sx1) - max(sx, sx0))
                    if w <= 0:
                        continue
                    i = (sy * src.w + sx) * 4
                    a = src.px[i + 3] * w
                    for k in range(3):
                        acc[k] += src.px[i + k] * a
                    acc[3] += a
                    area += w
            if acc[3] <= 0:
                continue
            colour = tuple(int(round(acc[k] / acc[3])) for k in range(3)) + (int(round(acc[3] / area)),)
            c.blend(tx, ty, colour)


def asset_name(num):
    """The enemy row's asset name for type `num`, the picture's bundle as it stands."""
    return "iEnemy1%03d" % int(num)


def goal_icon(num):
    """An enemy goal line's icon for type `num`: the small square form."""
    return asset_name(num) + "S"


def write(types, goals, folder):
    """Draws the row picture of each type number in `types` and the small form of each in `goals` into `folder`;
    answers the bundles that carry them."""
    colours = type_colours()
    bundles = []
    for num in sorted(types):
        picture("%03d" % int(num), colours).save(os.path.join(folder, asset_name(num) + ".png"))
        bundles.append(bp.picture_bundle(asset_name(num), "Enemy", "enemies"))
    for num in sorted(goals):
        small_picture("%03d" % int(num), colours).save(os.path.join(folder, goal_icon(num) + ".png"))
        bundles.append(bp.picture_bundle(goal_icon(num), "Enemy", "enemies"))
    return bundles
