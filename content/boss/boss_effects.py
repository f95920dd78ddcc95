"""The bosses' shock waves, written once for the generators of the boss bundles: a ring on the road that fades.

A shock wave's prefab holds the child "anim", whose x scale the ring projectiles read as the ring's radius in units of
their COLLISION_SCALE (game/chase/bullet/cChaseBulletShock.h); a wave whose prefab grows "anim" does so by its own
animation. Under "anim" the ring model (tools/modelgen ShockRing: outer radius 1, a bright front and a paler wake)
is scaled to that COLLISION_SCALE, so the front is drawn where the ring's hit line runs. The prefab's Eff_EnemyEffFade
fades the ring in, stops it by itself before the projectile's life ends and fades it out, through the fade shader's
"_Color" (the model's own colours at full opacity, the fade's alpha over them); at the end of its fade the ring is
switched off.
"""

RING = "models/bosses/ShockRing.gltf"
FADE_SHADER = "shaders/Tavro_VertexColorFade.shader"


def growth_clip(path, start, size, seconds):
    """A shock ring's growth: the "anim" child's local x and z scale from `start` to `size` over `seconds` (at play
    rate 1)."""
    return {"path": path, "engineObject": {"class": "AnimationClip", "fields": {
        "m_ScaleCurves": [{"path": "anim", "curve": {"m_Curve": [
            [0, [start, 1, start], [0, 0, 0], [0, 0, 0]],
            [seconds, [size, 1, size], [0, 0, 0], [0, 0, 0]]]}}]}}}


def fade(name, targets, stop, fade_out, fade_in=0.15):
    """An Eff_EnemyEffFade over the prefab's objects `targets` (paths below the prefab's root `name`), stopping
    itself `stop` seconds after it starts and fading out over `fade_out` seconds."""
    return {"class": "Eff_EnemyEffFade", "fields": {
        "m_EffAutoStopTime": stop, "m_mesh_fade_in_time": fade_in, "m_mesh_fade_out_time": fade_out,
        "m_eff_mesh_objs": [{"m_eff_mesh_obj": {"object": name + "/" + t}, "m_fade_in_color": "#ffffffff"}
                            for t in targets]}}


def shock_ring(path, radius, life, anim_scale=1.0, components=(), children=()):
    """The prefab asset of a shock wave at `path`: its ring of `radius` (the ring projectile's COLLISION_SCALE) under
    "anim" (at `anim_scale`), fading out over the last part of its `life` (seconds at rate 1), with the prefab's
    own `components` (a growing animation) and further `children` (a hit body)."""
    name = path.rsplit("/", 1)[1][:-len(".prefab")]
    fade_out = min(1.5, life * 0.3)
    ring = {"name": "ring", "scale": [radius, 1, radius], "model": {"file": RING, "shader": FADE_SHADER}}
    return {"path": path, "prefab": {
        "name": name, "components": list(components) + [fade(name, ["anim/ring"], life - fade_out, fade_out)],
        "children": [{"name": "anim", "scale": [anim_scale, 1, anim_scale], "children": [ring]}] + list(children)}}
