"""The binary side of the content generators' small glTF models: one buffer (embedded as a data URI) that the
accessors' values are packed into, each in its own 4-byte aligned buffer view. A generator builds its nodes, meshes
and clips around the accessor indices it gets and puts `fields()` in its model."""

import base64
import struct


class GltfBuffer:
    def __init__(self):
        self.blob = bytearray()
        self.views = []
        self.accessors = []

    def accessor(self, fmt, values, ctype, atype, extra=None):
        """Packs `values` (numbers, or tuples of them) with the struct format `fmt`; answers the accessor's index.
        `extra` adds members such as "min" and "max"."""
        off = len(self.blob)
        for v in values:
            self.blob.extend(struct.pack(fmt, *v) if isinstance(v, tuple) else struct.pack(fmt, v))
        while len(self.blob) % 4:
            self.blob.append(0)
        self.views.append({"buffer": 0, "byteOffset": off, "byteLength": len(self.blob) - off})
        a = {"bufferView": len(self.views) - 1, "componentType": ctype, "count": len(values), "type": atype}
        a.update(extra or {})
        self.accessors.append(a)
        return len(self.accessors) - 1

    def translation_clips(self, clips, node):
        """One animation per clip of `clips` (name -> (times, moves)): a linear translation track of node `node`."""
        animations = []
        for name, (times, moves) in clips.items():
            t = self.accessor("<f", times, 5126, "SCALAR", {"min": [times[0]], "max": [times[-1]]})
            v = self.accessor("<3f", moves, 5126, "VEC3")
            animations.append({"name": name, "samplers": [{"input": t, "output": v, "interpolation": "LINEAR"}],
                               "channels": [{"sampler": 0, "target": {"node": node, "path": "translation"}}]})
        return animations

    def fields(self):
        """The model's "accessors", "bufferViews" and "buffers" members, in that order."""
        return {"accessors": self.accessors, "bufferViews": self.views,
                "buffers": [{"byteLength": len(self.blob),
                             "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(self.blob)).decode()}]}


def bounds(values):
    """The "min" and "max" members of an accessor of `values` (numbers, or tuples of them)."""
    flat = [v if isinstance(v, tuple) else (v,) for v in values]
    return {"min": [min(c[i] for c in flat) for i in range(len(flat[0]))],
            "max": [max(c[i] for c in flat) for i in range(len(flat[0]))]}
