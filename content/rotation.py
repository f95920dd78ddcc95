"""Rotations as the engine composes Euler angles, for the generators that place models by angle."""

import math


def quat(x, y, z):
    """Euler angles in degrees as the engine composes them (z, then x, then y), as a quaternion [x, y, z, w]."""
    def axis(a, deg):
        h = math.radians(deg) / 2
        q = [0.0, 0.0, 0.0, math.cos(h)]
        q[a] = math.sin(h)
        return q

    def mul(a, b):
        return [a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
                a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
                a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3],
                a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]]
    return [round(v, 6) for v in mul(mul(axis(1, y), axis(0, x)), axis(2, z))]
