"""The enemies' shapes: each type's body mesh built from boxes and balls in two or three colours (the type's own,
a dark trim, a bright lamp or eye colour), one glTF primitive per colour, so a gunship reads as a helicopter and a
flying bomb as a finned bomb rather than as one coloured box.

A shape is laid out in a unit box (x across, y up, z forward: +z faces the player's way once the import mirrors Z)
and stretched to the type's half-size. Its parts stay inside that box and reach every face of it, so a shape keeps
the bounds of the plain box it replaced exactly (`parts_mesh` refuses one that does not); the body's node then draws
it `BODY_SCALE` times larger (`drawn_larger`)."""

import math
import struct

# The enemies' bodies were laid out about half a rider's height (a unit box): from the chase camera, which rests
# about 15 m behind the rider, they drew as small blobs under their hit-point bars. Each body is drawn this many
# times larger, grown upwards from where its bottom stood (so a ground enemy still stands on the road); the
# colliders the weapon and the bullets meet are the prefabs' own and keep their size.
BODY_SCALE = 1.8


def drawn_larger(half_height):
    """The body node's scale and lift for a body `half_height` above and below its node's origin."""
    return {"scale": [BODY_SCALE] * 3, "translation": [0, (BODY_SCALE - 1) * half_height, 0]}


# Material slots: the type's colour, its dark trim, its lamp (eyes, lights, glass).
BODY, TRIM, LAMP = 0, 1, 2


def box(x0, x1, y0, y1, z0, z1, slot=BODY, taper=1.0):
    """A box part; `taper` shrinks its top face (y1) towards its middle, for cones, drills, hoods and robes."""
    return ("box", (x0, x1, y0, y1, z0, z1), slot, taper)


def ball(cx, cy, cz, rx, ry, rz, slot=BODY):
    return ("ball", (cx, cy, cz, rx, ry, rz), slot, None)


def mirrored(x0, x1, *rest, **kw):
    """A box and its twin on the other side (x0 < x1 on the right, both > 0)."""
    return [box(x0, x1, *rest, **kw), box(-x1, -x0, *rest, **kw)]


def _box_faces(x0, x1, y0, y1, z0, z1, taper):
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2

    def corner(i, j, k):
        x, y, z = (x0, x1)[i], (y0, y1)[j], (z0, z1)[k]
        if j == 1 and taper != 1.0:
            x, z = cx + (x - cx) * taper, cz + (z - cz) * taper
        return (x, y, z)

    quads = [[(0, 0, 0), (0, 0, 1), (0, 1, 1), (0, 1, 0)], [(1, 0, 0), (1, 1, 0), (1, 1, 1), (1, 0, 1)],
             [(0, 0, 0), (1, 0, 0), (1, 0, 1), (0, 0, 1)], [(0, 1, 0), (0, 1, 1), (1, 1, 1), (1, 1, 0)],
             [(0, 0, 0), (0, 1, 0), (1, 1, 0), (1, 0, 0)], [(0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]]
    return [[corner(*c) for c in q] for q in quads], ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _unit(a):
    n = math.sqrt(_dot(a, a)) or 1.0
    return (a[0] / n, a[1] / n, a[2] / n)


def _part_triangles(part):
    """The part's triangles in unit-box coordinates, each with its corners' normals, wound outwards."""
    kind, v, _, taper = part
    tris = []
    if kind == "box":
        quads, centre = _box_faces(*v, taper)
        for q in quads:
            for a, b, c in ((q[0], q[1], q[2]), (q[0], q[2], q[3])):
                n = _cross(_sub(b, a), _sub(c, a))
                if _dot(n, n) == 0:
                    continue
                tris.append((a, b, c, [_unit(n)] * 3))
    else:
        cx, cy, cz, rx, ry, rz = v
        centre = (cx, cy, cz)
        bands, segments = 6, 10

        def point(i, j):
            t, p = math.pi * i / bands, 2 * math.pi * j / segments
            d = (math.sin(t) * math.cos(p), math.cos(t), math.sin(t) * math.sin(p))
            return (cx + rx * d[0], cy + ry * d[1], cz + rz * d[2]), _unit((d[0] / rx, d[1] / ry, d[2] / rz))

        for i in range(bands):
            for j in range(segments):
                a, b, c, d = point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)
                for t in ((a, b, c), (a, c, d)):
                    n = _cross(_sub(t[1][0], t[0][0]), _sub(t[2][0], t[0][0]))
                    if _dot(n, n) > 1e-12:
                        tris.append((t[0][0], t[1][0], t[2][0], [t[0][1], t[1][1], t[2][1]]))
    out = []
    for a, b, c, normals in tris:
        mid = ((a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3)
        if _dot(_cross(_sub(b, a), _sub(c, a)), _sub(mid, centre)) < 0:
            b, c = c, b
            normals = [normals[0], normals[2], normals[1]]
        out.append(((a, b, c), normals))
    return out


def _f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def parts_mesh(buf, parts, size, colours, names=None):
    """The mesh of `parts` stretched to the half-size `size`: one primitive per colour slot used, each with its
    positions (their accessor's min and max) and normals; a slot in `names` names its material. Answers (mesh,
    materials). A part outside the unit box, or a shape that leaves a face of it untouched, is refused: the bounds
    are the plain box's."""
    half = list(size)
    by_slot = {}
    for part in parts:
        for corners, normals in _part_triangles(part):
            for p in corners:
                if any(abs(c) > 1.0 + 1e-9 for c in p):
                    raise ValueError("a part leaves the unit box: %r" % (part,))
            by_slot.setdefault(part[2], []).append((corners, normals))
    lo, hi = [math.inf] * 3, [-math.inf] * 3
    primitives, materials = [], []
    for slot in sorted(by_slot):
        pos, nor, idx = [], [], []
        for corners, normals in by_slot[slot]:
            for p, n in zip(corners, normals):
                q = tuple(max(-1.0, min(1.0, p[i])) * size[i] for i in range(3))
                for i in range(3):
                    lo[i], hi[i] = min(lo[i], q[i]), max(hi[i], q[i])
                idx.append(len(pos))
                pos.append(q)
                # The normal of the stretched surface (the inverse stretch), unit length.
                nor.append(_unit(tuple(n[i] / size[i] for i in range(3))))
        p_lo = [min(p[i] for p in pos) for i in range(3)]
        p_hi = [max(p[i] for p in pos) for i in range(3)]
        a_pos = buf.accessor("<3f", pos, 5126, "VEC3", {"min": p_lo, "max": p_hi})
        a_nor = buf.accessor("<3f", nor, 5126, "VEC3")
        a_idx = buf.accessor("<H", idx, 5123, "SCALAR")
        primitives.append({"attributes": {"POSITION": a_pos, "NORMAL": a_nor}, "indices": a_idx,
                           "material": len(materials)})
        material = {"pbrMetallicRoughness": {"baseColorFactor": list(colours[slot]) + [1.0]}}
        if names and slot in names:
            material = {"name": names[slot], **material}
        materials.append(material)
    if [_f32(v) for v in lo] != [_f32(-h) for h in half] or [_f32(v) for v in hi] != [_f32(h) for h in half]:
        raise ValueError("the shape's bounds %r..%r are not the box's %r" % (lo, hi, half))
    return {"primitives": primitives}, materials


def palette(colour, lamp):
    """The type's colour, its dark trim and its lamp colour, by slot."""
    return {BODY: colour, TRIM: [round(c * 0.4, 3) for c in colour], LAMP: lamp}


# ---- the shapes, in the unit box ----

def gunship():
    """A helicopter gunboat: hull, glass cockpit, nose, tail boom and fin, mast and two-bladed rotor, skids, stub
    wings with gun pods and their lights."""
    return ([box(-0.35, 0.35, -0.55, 0.35, -0.3, 0.7), ball(0, 0.05, 0.62, 0.3, 0.38, 0.3, LAMP),
             box(-0.2, 0.2, -0.5, -0.05, 0.65, 1.0, TRIM), box(-0.1, 0.1, -0.1, 0.2, -1.0, -0.3),
             box(-0.04, 0.04, 0.2, 0.75, -1.0, -0.78, TRIM), box(0.04, 0.1, -0.2, 0.5, -0.98, -0.9, TRIM),
             box(-0.06, 0.06, 0.35, 0.8, -0.06, 0.06, TRIM), box(-0.12, 0.12, 0.74, 1.0, -0.12, 0.12, TRIM),
             box(-1.0, 1.0, 0.8, 0.9, -0.06, 0.06, TRIM), box(-0.06, 0.06, 0.8, 0.9, -0.9, 0.9, TRIM),
             box(-0.7, 0.7, -0.35, -0.2, 0.0, 0.3, TRIM),
             ball(0.62, -0.3, 0.58, 0.04, 0.04, 0.04, LAMP), ball(-0.62, -0.3, 0.58, 0.04, 0.04, 0.04, LAMP)]
            + mirrored(0.55, 0.7, -0.45, -0.15, -0.1, 0.55, TRIM)
            + mirrored(0.3, 0.42, -1.0, -0.88, -0.45, 0.6, TRIM) + mirrored(0.3, 0.36, -0.88, -0.55, -0.2, 0.3, TRIM))


def bomb():
    """A round bomb: the ball, a nose cap, cross fins at its tail, a fuse with its spark, glowing eyes."""
    return [ball(0, 0, 0, 0.78, 0.78, 0.78), box(-0.2, 0.2, -0.2, 0.2, 0.65, 1.0, TRIM),
            box(-1.0, 1.0, -0.05, 0.05, -1.0, -0.5, TRIM), box(-0.05, 0.05, -1.0, 1.0, -1.0, -0.5, TRIM),
            box(-0.08, 0.08, 0.65, 0.9, -0.08, 0.08, TRIM), ball(0, 0.9, 0, 0.1, 0.1, 0.1, LAMP),
            ball(0.28, 0.22, 0.66, 0.12, 0.12, 0.1, LAMP), ball(-0.28, 0.22, 0.66, 0.12, 0.12, 0.1, LAMP)]


def searchlight():
    """A drone with a lamp: round body, the lamp housing and its bright lens in front, two flapping wings, an
    antenna with its light, a tail fin and landing feet."""
    return ([ball(0, 0.1, 0, 0.6, 0.55, 0.6), box(-0.36, 0.36, -0.45, 0.15, 0.35, 0.95, TRIM),
             box(-0.28, 0.28, -0.38, 0.08, 0.9, 1.0, LAMP), box(-0.05, 0.05, 0.6, 0.88, -0.05, 0.05, TRIM),
             box(-0.08, 0.08, 0.88, 1.0, -0.08, 0.08, LAMP), box(-0.05, 0.05, -0.1, 0.5, -1.0, -0.5, TRIM)]
            + mirrored(0.5, 1.0, 0.05, 0.18, -0.5, 0.3, TRIM) + mirrored(0.2, 0.3, -1.0, -0.4, -0.05, 0.05, TRIM))


def slasher():
    """A one-wheeled blade machine: chassis, domed head with its visor, the wheel, the motor at its back and the
    spinning arm with a blade at each end and one in front."""
    return ([box(-0.5, 0.5, -0.6, 0.15, -0.55, 0.55), ball(0, 0.3, 0, 0.42, 0.42, 0.42),
             box(-0.3, 0.3, 0.32, 0.46, 0.28, 0.4, LAMP), box(-0.2, 0.2, -1.0, -0.45, -0.45, 0.45, TRIM),
             box(-0.3, 0.3, -0.4, 0.1, -1.0, -0.5, TRIM), box(-1.0, 1.0, -0.1, 0.08, -0.1, 0.1, TRIM),
             box(-0.4, 0.4, -0.3, -0.2, 0.55, 1.0, TRIM)]
            + mirrored(0.82, 0.94, -0.5, 1.0, -0.05, 0.05, TRIM))


def spinner():
    """A spinning top with a drill: the upper body, its eye band, the drill tapering to the ground, the cap and a
    cross of arms."""
    return [ball(0, 0.35, 0, 0.7, 0.55, 0.7), box(-0.55, 0.55, -0.4, -0.1, -0.55, 0.55, TRIM),
            box(-0.38, 0.38, -0.65, -0.4, -0.38, 0.38, TRIM), box(-0.22, 0.22, -0.85, -0.65, -0.22, 0.22, TRIM),
            box(-0.08, 0.08, -1.0, -0.85, -0.08, 0.08, TRIM),
            box(-0.3, 0.3, 0.4, 0.55, 0.5, 0.72, LAMP), box(-0.15, 0.15, 0.8, 1.0, -0.15, 0.15, TRIM),
            box(-1.0, 1.0, 0.2, 0.34, -0.1, 0.1, TRIM), box(-0.1, 0.1, 0.2, 0.34, -1.0, 1.0, TRIM)]


def beast():
    """A four-legged beast: torso, head with snout, eyes and horns, a spiny ridge, splayed legs and a tail."""
    return ([box(-0.8, 0.8, -0.3, 0.5, -0.6, 0.5), box(-0.6, 0.6, -0.1, 0.8, 0.45, 0.92),
             box(-0.35, 0.35, -0.2, 0.25, 0.85, 1.0, TRIM), box(-0.15, 0.15, 0.0, 0.3, -1.0, -0.55, TRIM),
             ball(0.3, 0.5, 0.92, 0.12, 0.12, 0.06, LAMP), ball(-0.3, 0.5, 0.92, 0.12, 0.12, 0.06, LAMP),
             box(-0.1, 0.1, 0.5, 0.75, -0.45, -0.3, TRIM), box(-0.1, 0.1, 0.5, 0.8, -0.1, 0.05, TRIM),
             box(-0.1, 0.1, 0.5, 0.75, 0.2, 0.35, TRIM)]
            + mirrored(0.35, 0.55, 0.8, 1.0, 0.55, 0.72, TRIM)
            + mirrored(0.55, 1.0, -1.0, -0.2, 0.15, 0.4, TRIM) + mirrored(0.55, 1.0, -1.0, -0.2, -0.5, -0.25, TRIM))


def cactus():
    """A walking cactus: the trunk, two bent arms, a flower on its head, eyes and a mouth, thorns and feet."""
    return ([box(-0.55, 0.55, -0.6, 0.85, -0.55, 0.55, taper=0.7), box(-0.15, 0.15, 0.82, 1.0, -0.15, 0.15, LAMP),
             box(-1.0, -0.55, -0.05, 0.15, -0.15, 0.15), box(-1.0, -0.78, 0.15, 0.6, -0.15, 0.15),
             box(0.55, 1.0, -0.25, -0.05, -0.15, 0.15), box(0.78, 1.0, -0.05, 0.35, -0.15, 0.15),
             box(0.12, 0.32, 0.4, 0.55, 0.5, 0.6, LAMP), box(-0.32, -0.12, 0.4, 0.55, 0.5, 0.6, LAMP),
             box(-0.25, 0.25, 0.1, 0.2, 0.5, 0.6, TRIM),
             box(-0.04, 0.04, 0.25, 0.3, 0.55, 1.0, TRIM), box(-0.04, 0.04, -0.3, -0.25, -1.0, -0.55, TRIM),
             box(0.3, 0.34, -0.2, -0.15, 0.55, 0.85, TRIM), box(-0.34, -0.3, 0.5, 0.55, -0.85, -0.55, TRIM)]
            + mirrored(0.15, 0.45, -1.0, -0.6, -0.3, 0.45, TRIM))


def masked():
    """A floating masked caster: a robe widening to its hem, the hood with its peak, the pale mask with dark eyes,
    wide sleeves, the lit orb it casts from and the cape's tail."""
    return ([box(-0.8, 0.8, -1.0, 0.3, -0.7, 0.7, taper=0.6), ball(0, 0.55, 0, 0.52, 0.42, 0.52),
             box(-0.2, 0.2, 0.75, 1.0, -0.35, 0.0), box(-0.38, 0.38, 0.3, 0.8, 0.45, 0.62, LAMP),
             box(0.1, 0.28, 0.52, 0.64, 0.6, 0.66, TRIM), box(-0.28, -0.1, 0.52, 0.64, 0.6, 0.66, TRIM),
             box(-0.12, 0.12, 0.36, 0.42, 0.6, 0.66, TRIM), ball(0, -0.15, 0.86, 0.12, 0.12, 0.12, LAMP),
             box(-0.04, 0.04, -0.19, -0.11, 0.7, 1.0, TRIM),
             box(-0.5, 0.5, -1.0, -0.5, -1.0, -0.6, TRIM)]
            + mirrored(0.6, 1.0, -0.35, 0.05, -0.2, 0.4))


def flyer():
    """A winged creature: the body, its head with horns and bright eyes, the beak, two wide wings with their tips,
    the tail and the claws."""
    return ([ball(0, 0, -0.05, 0.4, 0.75, 0.55), box(-0.28, 0.28, 0.05, 0.7, 0.4, 0.85),
             box(-0.12, 0.12, 0.1, 0.35, 0.8, 1.0, TRIM),
             box(0.1, 0.24, 0.42, 0.56, 0.82, 0.87, LAMP), box(-0.24, -0.1, 0.42, 0.56, 0.82, 0.87, LAMP),
             box(-0.15, 0.15, -0.2, 0.2, -1.0, -0.5, TRIM)]
            + mirrored(0.12, 0.24, 0.7, 1.0, 0.45, 0.6, TRIM)
            + mirrored(0.35, 1.0, 0.15, 0.35, -0.55, 0.35, TRIM) + mirrored(0.8, 1.0, -0.2, 0.35, -0.55, -0.15, TRIM)
            + mirrored(0.1, 0.25, -1.0, -0.7, -0.1, 0.25, TRIM))


def saucer():
    """A flying saucer: a rounded disc, its rim of lights, the glass dome with an antenna and the bulb below."""
    return ([box(-1.0, 1.0, -0.35, 0.15, -0.6, 0.6), box(-0.6, 0.6, -0.35, 0.15, -1.0, 1.0),
             box(-0.85, 0.85, -0.3, 0.1, -0.85, 0.85), ball(0, 0.15, 0, 0.5, 0.6, 0.5, LAMP),
             box(-0.04, 0.04, 0.7, 1.0, -0.04, 0.04, TRIM), box(-0.45, 0.45, -1.0, -0.35, -0.45, 0.45, TRIM),
             box(-0.1, 0.1, -0.2, 0.0, 0.95, 1.0, LAMP), box(-0.1, 0.1, -0.2, 0.0, -1.0, -0.95, LAMP),
             box(0.95, 1.0, -0.2, 0.0, -0.1, 0.1, LAMP), box(-1.0, -0.95, -0.2, 0.0, -0.1, 0.1, LAMP)])


def bike():
    """A motorbike: both tyres, the tank and frame, the seat, the fairing with its windscreen, the handlebar, the
    headlamp and the exhaust."""
    return [box(-0.4, 0.4, -1.0, -0.15, 0.5, 1.0, TRIM), box(-0.4, 0.4, -1.0, -0.15, -1.0, -0.5, TRIM),
            box(-0.6, 0.6, -0.45, 0.25, -0.55, 0.55), box(-0.5, 0.5, 0.25, 0.4, -0.55, -0.05, TRIM),
            box(-0.55, 0.55, 0.0, 1.0, 0.35, 0.6, taper=0.6), box(-1.0, 1.0, 0.4, 0.52, 0.25, 0.38, TRIM),
            box(-0.28, 0.28, -0.2, 0.1, 0.6, 0.7, LAMP), box(0.6, 0.85, -0.6, -0.4, -0.9, -0.2, TRIM)]


def rider():
    """A rider: legs, body, arms reaching for the handlebar, the helmet with its visor and the grenade pack."""
    return ([box(-0.7, 0.7, -0.1, 0.6, -0.5, 0.5), box(-0.55, 0.55, 0.6, 1.0, -0.55, 0.55, TRIM),
             box(-0.42, 0.42, 0.7, 0.86, 0.5, 0.6, LAMP), box(-0.5, 0.5, 0.0, 0.5, -1.0, -0.5, TRIM),
             ball(0, 0.25, -0.8, 0.2, 0.2, 0.15, LAMP)]
            + mirrored(0.7, 1.0, 0.1, 0.5, -0.1, 1.0) + mirrored(0.15, 0.6, -1.0, -0.1, -0.3, 0.6, TRIM))


def bike_rider():
    """A rider on a motorbike in one mesh: the bike below, the rider's body, arms and helmet with its visor."""
    return [box(-0.4, 0.4, -1.0, -0.5, 0.5, 1.0, TRIM), box(-0.4, 0.4, -1.0, -0.5, -1.0, -0.5, TRIM),
            box(-0.6, 0.6, -0.7, -0.2, -0.55, 0.55), box(-0.5, 0.5, -0.3, 0.25, 0.4, 0.6, taper=0.6),
            box(-1.0, 1.0, 0.05, 0.15, 0.3, 0.4, TRIM), box(-0.28, 0.28, -0.55, -0.35, 0.6, 0.68, LAMP),
            box(-0.6, 0.6, -0.2, 0.55, -0.5, 0.0, TRIM), box(-0.45, 0.45, 0.55, 1.0, -0.45, 0.05),
            box(-0.32, 0.32, 0.68, 0.85, 0.02, 0.1, LAMP), box(0.6, 0.8, 0.1, 0.45, -0.3, 0.35, TRIM),
            box(-0.8, -0.6, 0.1, 0.45, -0.3, 0.35, TRIM)]


SHAPES = {"gunship": gunship, "bomb": bomb, "searchlight": searchlight, "slasher": slasher, "spinner": spinner,
          "beast": beast, "cactus": cactus, "masked": masked, "flyer": flyer, "saucer": saucer, "bike": bike,
          "rider": rider, "bike_rider": bike_rider}

FIRE, ICE, THUNDER, ACID = [1.0, 0.75, 0.2], [0.7, 0.95, 1.0], [1.0, 1.0, 0.5], [0.6, 1.0, 0.3]
GLASS, RED, PALE = [0.6, 0.9, 1.0], [1.0, 0.25, 0.15], [0.95, 0.93, 0.85]

# Each type's shape and its lamp colour, by type number (the riders' bikes and riders by their file names).
TYPE_SHAPES = {
    "001": ("saucer", GLASS), "002": ("saucer", GLASS), "003": ("saucer", GLASS),
    "004": ("gunship", GLASS), "005": ("gunship", GLASS), "006": ("gunship", GLASS),
    "007": ("beast", RED), "008": ("beast", RED), "010": ("beast", RED), "013": ("beast", RED),
    "021": ("beast", RED), "064": ("beast", RED), "084": ("beast", ICE), "028": ("beast", FIRE),
    "046": ("beast", FIRE), "047": ("beast", ICE),
    "011": ("searchlight", [1.0, 0.97, 0.7]), "012": ("searchlight", [1.0, 0.97, 0.7]),
    "014": ("bomb", [1.0, 0.3, 0.1]), "015": ("bomb", [1.0, 0.3, 0.1]), "016": ("bomb", [1.0, 0.3, 0.1]),
    "030": ("bomb", [0.8, 0.4, 1.0]), "031": ("bomb", THUNDER), "032": ("bomb", FIRE), "033": ("bomb", ICE),
    "017": ("slasher", RED), "018": ("spinner", RED), "019": ("spinner", RED), "020": ("cactus", [1.0, 0.5, 0.7]),
    "022": ("masked", PALE), "023": ("masked", PALE), "034": ("masked", PALE), "052": ("masked", ICE),
    "029": ("flyer", RED), "056": ("flyer", FIRE), "057": ("flyer", THUNDER), "058": ("flyer", FIRE),
    "060": ("flyer", ACID), "080": ("flyer", ACID),
    "024_bike": ("bike", FIRE), "025_bike": ("bike", FIRE), "024_human": ("rider", RED), "025_human": ("rider", RED),
    "026": ("bike_rider", GLASS), "027": ("bike_rider", GLASS), "044": ("bike_rider", FIRE),
    "065": ("bike_rider", ACID), "068": ("bike_rider", RED),
}


# The shapes whose paint takes the map's reflection: the game gives materials named "..._ref" its cube map.
REFLECTIVE = {"bike": {BODY: "Body_ref"}}


def shaped_mesh(buf, num, colour, size):
    """Type `num`'s body mesh and materials, in its shape, at its half-size."""
    shape, lamp = TYPE_SHAPES[num]
    return parts_mesh(buf, SHAPES[shape](), size, palette(colour, lamp), REFLECTIVE.get(shape))
