"""The orbium skill kinds' content, added to the chase player's bundle by content/rider/make_rider.py: each kind's
prefabs under "Assets/ABResources/Chase/Effect/Player/Magic/" (a "control" node carrying the glowing shape, a
"playerBomb" trigger box with the chase collision for the ones that hurt, a sound component with the kind's tones),
the shapes (generated boxes), their glow textures (generated squares with a bright frame), materials over the kinds'
additive shader, and the tones."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
MAGIC = "Assets/ABResources/Chase/Effect/Player/Magic/"
SHARED = MAGIC + "Common/"


def _shared():
    with open(os.path.join(HERE, "SkillGlow.shader")) as f:
        shader = f.read()
    return [{"path": SHARED + "SkillGlow.shader", "engineObject": {"class": "Shader", "fields": {"m_Script": shader}}}]


def _look(folder, name, colour, size):
    """A glow box of `size` in `colour` (#rrggbbaa): its mesh, texture and material, answered with the two
    components that show it."""
    base = folder + name
    assets = [
        {"path": base + "_mesh.asset", "mesh": {"box": size}},
        {"path": base + "_tex.png", "texture": {"image": {"size": [32, 32], "color": "#ffffff60", "frame": "#ffffffff",
                                                          "frameWidth": 4}, "filter": "Bilinear", "wrap": "Clamp"}},
        {"path": base + ".mat", "engineObject": {"class": "Material", "fields": {
            "m_Shader": {"asset": SHARED + "SkillGlow.shader"},
            "m_SavedProperties": {"m_TexEnvs": [["_MainTex", {"m_Texture": {"asset": base + "_tex.png"}}]],
                                  "m_Colors": [["_Color", colour]]}}}},
    ]
    components = [{"class": "MeshFilter", "fields": {"m_Mesh": {"asset": base + "_mesh.asset"}}},
                  {"class": "MeshRenderer", "fields": {"m_Materials": [{"asset": base + ".mat"}]}}]
    return assets, components


def _tone(path, hz, ms):
    return {"path": path, "tone": {"hz": hz, "ms": ms}}


def _prefab(folder, name, colour, size, hurt=None, clips=None, lift=0.0, kill=None):
    """One skill prefab: the control node with its look (raised by `lift`), a hurting box of `hurt` size, a sound
    component holding `clips` (asset paths), and for a one-shot object its own end after `kill` seconds."""
    assets, look = _look(folder, name, colour, size)
    children = [{"name": "control_" + name, "position": [0, lift, 0], "components": look}]
    if hurt:
        children.append({"name": "playerBomb", "layer": 13, "position": [0, lift, 0],
                         "components": ["cChaseCollision",
                                        {"class": "BoxCollider", "fields": {"m_IsTrigger": True, "m_Size": hurt}}]})
    prefab = {"name": name, "children": children}
    components = []
    if clips:
        components.append({"class": "cChaseAudioClip", "fields": {"m_AudioClip": [{"asset": c} for c in clips]}})
    if kill is not None:
        components.append({"class": "cChaseAutoKill", "fields": {"m_KillTime": kill}})
    if components:
        prefab["components"] = components
    assets.append({"path": folder + name + ".prefab", "prefab": prefab})
    return assets


HIT_SOUNDS = SHARED + "se_magic_hit.prefab"


def _hit_sounds():
    """The magic hit sounds a hit effect plays by the attack's attribute rate: one named audio source each."""
    names = (("se_magic_hit", 740), ("se_magic_hit_strong", 990), ("se_magic_hit_weak", 420),
             ("se_magic_hit_invalid", 200), ("se_magic_hit_absorption", 300))
    assets = [_tone(SHARED + "se_magic_hit/%s.wav" % n, hz, 180) for n, hz in names]
    assets.append({"path": HIT_SOUNDS, "prefab": {"name": "se_magic_hit", "children": [
        {"name": n, "components": [{"class": "AudioSource", "fields": {
            "m_audioClip": {"asset": SHARED + "se_magic_hit/%s.wav" % n}, "m_PlayOnAwake": False}}]}
        for n, _ in names]}})
    return assets


def _hit(folder, name, colour, size, kill):
    """A hit effect: a small glow that plays the magic hit sound (mbChaseLoadAudio) and ends itself."""
    assets = _prefab(folder, name, colour, size, kill=kill)
    assets[-1]["prefab"].setdefault("components", []).append(
        {"class": "mbChaseLoadAudio", "fields": {"m_ReferObject": {"asset": HIT_SOUNDS}}})
    return assets


def gale():
    """Kind 0001 (Air01): the five tiers' tornadoes (taller and wider by tier), the bomb a tornado plants on an enemy
    (the hurting part, gone after half a second so a tornado still in reach plants the next), the hit effect and the
    ZODEROD shock, whose small collider the shock grows a thousandfold."""
    d = MAGIC + "Attack/Air01/"
    assets = []
    for tier in range(1, 6):
        width = 1.0 + 0.2 * tier
        assets += _prefab(d, "Air01_%02d" % tier, "#c0f0ff80", [width, 2.0 + 0.3 * tier, width], lift=1.2)
    assets += _prefab(d, "Air01_Bomb", "#e0ffffc0", [0.5, 0.5, 0.5], hurt=[1.0, 1.0, 1.0], kill=0.5)
    assets += _hit(d, "Air01_01_hit", "#f0ffffc0", [0.5, 0.5, 0.5], kill=2.0)
    shock = _prefab(d, "Air01_01_All", "#a0e0ff60", [14.0, 0.2, 14.0])
    shock[-1]["prefab"]["children"].append(
        {"name": "playerBomb", "layer": 13, "components": [
            "cChaseCollision", {"class": "BoxCollider", "fields": {"m_IsTrigger": True, "m_Size": [0.02, 0.02, 0.02]}}]})
    return assets + shock


def gravity():
    """Kind 0002 (Dera01): the bullet, its burst field with a looping hum, the shoot-out, the hit with its thud, and
    the all-range field."""
    d = MAGIC + "Attack/Dera01/"
    assets = [_tone(d + "se_dera01_loop.wav", 55, 1000), _tone(d + "se_dera01_hit.wav", 180, 250)]
    violet = "#a050ffc0"
    assets += _prefab(d, "Dera01_bullet", violet, [0.8, 0.8, 0.8], hurt=[1.0, 1.0, 1.0])
    assets += _prefab(d, "Dera01_01", "#7020e0a0", [3.0, 0.3, 3.0], hurt=[3.0, 2.0, 3.0],
                      clips=[d + "se_dera01_loop.wav"])
    assets += _prefab(d, "Dera01_ShootOut", "#d0a0ff80", [1.2, 1.2, 0.2])
    assets += _prefab(d, "Dera01_hit", "#c080ffc0", [0.6, 0.6, 0.6], clips=[d + "se_dera01_hit.wav"])
    assets += _prefab(d, "Dera01_All", "#6010c080", [12.0, 0.2, 16.0], hurt=[16.0, 4.0, 24.0])
    return assets


def cure():
    """Kind 0003: the three tiers' rising green glows, each with its chime (higher by tier)."""
    assets = []
    for tier, (hz, colour, size) in enumerate(((660, "#40ff80a0", 1.2), (784, "#60ffa0b0", 1.5),
                                               (988, "#a0ffd0c0", 1.8)), start=1):
        d = MAGIC + "Support/Cure%02d/" % tier
        clip = d + "se_cure%02d.wav" % tier
        assets.append(_tone(clip, hz, 400))
        assets += _prefab(d, "Cure%02d" % tier, colour, [size, 2.0, size], clips=[clip], lift=1.0)
    return assets


def assists():
    """Kinds 1001 to 1004: the slow's wide blue ring, the barrier's shell, the protect's and the haste's glows, each
    with a tone of its own."""
    assets = []
    for folder, name, colour, size, hz in (("Status/Slow/", "Slow", "#6080ff80", [6.0, 0.3, 6.0], 220),
                                           ("Support/Barrier/", "Barrier", "#80e0ff60", [2.4, 2.4, 2.4], 520),
                                           ("Support/Protect/", "Protect", "#ffe08080", [1.8, 2.2, 1.8], 440),
                                           ("Support/Haste/", "Haste", "#ff9040a0", [1.4, 0.4, 2.4], 880)):
        d = MAGIC + folder
        clip = d + "se_%s.wav" % name.lower()
        assets.append(_tone(clip, hz, 300))
        assets += _prefab(d, name, colour, size, clips=[clip], lift=1.0)
    return assets


def thunder():
    """Kind 0004 (Thunder01): the five tiers' beams (a tall hurting column ahead of the rider, brighter by tier), the
    shoot-out with its crack, the hit that sticks to an enemy, and the chain's bolt (a unit-long box along its
    control node's forward axis, which the bolt stretches to its target)."""
    d = MAGIC + "Attack/Thunder01/"
    assets = [_tone(d + "se_thunder01_shoot.wav", 1400, 250)]
    for tier in range(1, 6):
        assets += _prefab(d, "Thunder01_%02d" % tier, "#fff060%02x" % (0x80 + 0x10 * tier), [0.6 + 0.1 * tier, 4.0, 6.0],
                          hurt=[1.2, 4.0, 8.0], lift=2.0)
    assets += _prefab(d, "Thunder01_01_ShootOut", "#ffffa0c0", [1.6, 1.6, 0.2], clips=[d + "se_thunder01_shoot.wav"],
                      kill=1.0)
    assets += _hit(d, "Thunder01_01_hit", "#ffff80d0", [0.7, 0.7, 0.7], kill=3.5)
    bolt, look = _look(d, "Thunder01_01_All", "#fff8a0e0", [0.15, 0.15, 1.0])
    bolt.append({"path": d + "Thunder01_01_All.prefab", "prefab": {"name": "Thunder01_01_All", "children": [
        {"name": "control_Thunder01_01_All", "children": [{"name": "bolt", "position": [0, 0, 0.5],
                                                           "components": look}]}]}})
    return assets + bolt


def fire():
    """Kind 0005 (Fire01): the plain and the burst fireball and the ZODEROD spread's ball (hurting), their two muzzle
    flashes with a whoosh, and the two hit effects."""
    d = MAGIC + "Attack/Fire01/"
    assets = [_tone(d + "se_fire01_shoot.wav", 330, 300)]
    assets += _prefab(d, "Fire01_01", "#ff6020d0", [0.6, 0.6, 0.6], hurt=[0.8, 0.8, 0.8])
    assets += _prefab(d, "Fire01_02", "#ff3010e0", [0.8, 0.8, 0.8], hurt=[1.0, 1.0, 1.0])
    assets += _prefab(d, "Fire01_01_ALL_bullet", "#ff8040d0", [0.5, 0.5, 0.5], hurt=[0.7, 0.7, 0.7])
    for n in ("01", "02"):
        assets += _prefab(d, "Fire01_%s_ShootOut" % n, "#ffa060a0", [1.0, 1.0, 0.2], clips=[d + "se_fire01_shoot.wav"],
                          kill=1.0)
        assets += _hit(d, "Fire01_%s_hit" % n, "#ffc080d0", [0.8, 0.8, 0.8], kill=1.5)
    return assets


def blizzard():
    """Kind 0006 (Blizzard01): the five tiers' crystals (each a hurting shard standing off the ring's centre, which the
    ring turns about the vertical axis), the two hit effects, and the ZODEROD blast with its small collider the blast
    grows a thousandfold and its chill."""
    d = MAGIC + "Attack/Blizzard01/"
    assets = [_tone(d + "se_blizzard01_all.wav", 1200, 600)]
    for tier in range(1, 6):
        name = "Blizzard01_%02d" % tier
        crystal, look = _look(d, name, "#a0e0ff%02x" % (0x90 + 0x0c * tier), [0.3, 1.0 + 0.1 * tier, 0.3])
        crystal.append({"path": d + name + ".prefab", "prefab": {"name": name, "children": [
            {"name": "control_" + name, "position": [0, 0.8, 1.6], "components": look},
            {"name": "playerBomb", "layer": 13, "position": [0, 0.8, 1.6], "components": [
                "cChaseCollision", {"class": "BoxCollider", "fields": {"m_IsTrigger": True, "m_Size": [0.8, 1.6, 0.8]}}]}]}})
        assets += crystal
    for n in ("01", "02"):
        assets += _hit(d, "Blizzard01_%s_hit" % n, "#d0f0ffd0", [0.7, 0.7, 0.7], kill=3.0)
    blast = _prefab(d, "Blizzard01_01_All", "#c0f0ff60", [12.0, 0.2, 12.0], clips=[d + "se_blizzard01_all.wav"])
    blast[-1]["prefab"]["children"].append(
        {"name": "playerBomb", "layer": 13, "components": [
            "cChaseCollision", {"class": "BoxCollider", "fields": {"m_IsTrigger": True, "m_Size": [0.02, 0.02, 0.02]}}]})
    return assets + blast


def drain():
    """Kind 0007 (Drain): the plain and the burst orb (red, drawn back to the rider), the two marks that cling to the
    target and play the hit sound, and the two heal effects with their rising tone."""
    d = MAGIC + "Attack/Drain/"
    assets = [_tone(d + "se_drain_get.wav", 600, 350)]
    assets += _prefab(d, "Drain_01", "#ff2050d0", [0.4, 0.4, 0.4])
    assets += _prefab(d, "Drain_02", "#ff0040e0", [0.55, 0.55, 0.55])
    for n in ("01", "02"):
        assets += _hit(d, "Drain_%s_hit" % n, "#a00030a0", [0.9, 0.9, 0.9], kill=5.0)
        assets += _prefab(d, "Drain_%s_get" % n, "#ff80a0b0", [1.2, 1.6, 1.2], clips=[d + "se_drain_get.wav"],
                          lift=0.8, kill=1.5)
    return assets


def poison():
    """Kind 0008 (Poison): the mist (a low green cloud that poisons what it touches) with its hiss, the large ZODEROD
    mist, the release puff and the hit effect with its bubbling tone."""
    d = MAGIC + "Attack/Poison/"
    assets = [_tone(d + "se_poison.wav", 140, 500), _tone(d + "se_poison_hit.wav", 260, 300)]
    assets += _prefab(d, "Poison", "#60d040a0", [3.0, 1.2, 3.0], hurt=[3.0, 2.0, 4.0], clips=[d + "se_poison.wav"],
                      lift=0.6)
    assets += _prefab(d, "Poison_All", "#40b03080", [14.0, 1.2, 16.0], hurt=[16.0, 3.0, 24.0], lift=0.6)
    assets += _prefab(d, "Poison_ShootOut", "#a0ff80a0", [1.0, 1.0, 1.0], kill=1.0)
    assets += _prefab(d, "Poison_hit", "#80ff60c0", [0.7, 0.7, 0.7], clips=[d + "se_poison_hit.wav"], kill=1.5)
    return assets


def comet():
    """Kind 0009 (Comet01): the five tiers' comets (a falling rock whose "playerBomb" is the sphere of its blast, the
    hurting part), the blast shown on the rider who rides into that sphere, and the comet's own hit effect."""
    d = MAGIC + "Attack/Comet01/"
    assets = [_tone(d + "se_comet01_bomb.wav", 90, 600)]
    for tier in range(1, 6):
        name = "Comet01_%02d" % tier
        rock, look = _look(d, name, "#ffb060e0", [1.0 + 0.15 * tier] * 3)
        rock.append({"path": d + name + ".prefab", "prefab": {"name": name, "children": [
            {"name": "control_" + name, "position": [0, 1.0, 0], "components": look},
            {"name": "playerBomb", "layer": 13, "position": [0, 0.5, 0], "components": [
                "cChaseCollision", {"class": "SphereCollider", "fields": {"m_IsTrigger": True,
                                                                          "m_Radius": 1.5 + 0.2 * tier}}]}]}})
        assets += rock
    assets += _prefab(d, "Comet01_Bomb", "#ffe0a0a0", [2.0, 2.0, 2.0], clips=[d + "se_comet01_bomb.wav"], kill=1.0)
    assets += _hit(d, "Comet01_01_hit", "#ffd090d0", [0.8, 0.8, 0.8], kill=3.0)
    return assets


def quake():
    """Kind 0010 (Quake01): the five tiers' ground rings (wider by tier) with their rumble, the bomb a quake plants on
    a grounded enemy (the hurting part, gone after half a second so the quake plants the next), and the hit effect."""
    d = MAGIC + "Attack/Quake01/"
    assets = [_tone(d + "se_quake01.wav", 60, 900)]
    for tier in range(1, 6):
        assets += _prefab(d, "Quake01_%02d" % tier, "#c09060a0", [4.0 + 0.6 * tier, 0.15, 5.0 + 0.6 * tier],
                          clips=[d + "se_quake01.wav"])
    assets += _prefab(d, "Quake01_Bomb", "#e0b080c0", [0.6, 0.3, 0.6], hurt=[1.0, 1.0, 1.0], kill=0.5)
    assets += _hit(d, "Quake01_00_hit", "#f0c090d0", [0.8, 0.4, 0.8], kill=2.0)
    return assets


def bio():
    """Kind 0011 (Bio01): the shot (hurting), its muzzle flash, the bio hit with the magic hit sound, and the five
    tiers' smokes (each a purple cloud whose chase collision the bio hit gives the gas's damage box)."""
    d = MAGIC + "Attack/Bio01/"
    assets = _prefab(d, "Bio01_01", "#b040ffd0", [0.5, 0.5, 0.9], hurt=[0.8, 0.8, 1.2])
    assets += _prefab(d, "Bio01_01_ShootOut", "#d080ffa0", [1.0, 1.0, 0.2], kill=1.0)
    assets += _hit(d, "Bio01_01_hit", "#c060ffc0", [1.0, 1.0, 1.0], kill=5.0)
    for tier in range(1, 6):
        name = "Bio01_%02d_Diffusion" % tier
        cloud, look = _look(d, name, "#9030d0%02x" % (0x60 + 0x10 * tier), [1.6, 1.2, 1.6])
        cloud.append({"path": d + name + ".prefab", "prefab": {"name": name, "children": [
            {"name": "control_" + name, "components": look},
            {"name": "playerBomb", "layer": 13, "components": ["cChaseCollision"]}]}})
        assets += cloud
    return assets


def barriers():
    """Kinds 0012 and 0013: the five tiers of the barrier (a pale blue shell) and of the magic barrier (violet), each
    prefab's shell on an "effect" child carrying Eff_MagicBarrierPara2 (which counts the barrier's time down), and on
    the root the kind's hit, erase and break sounds (a sound prefab of named sources, copied in by
    mbChaseLoadAudio)."""
    assets = []
    for folder, prefix, colour, se in (("Barrier", "Barrier01", "#80e0ff", "barrier"),
                                       ("MBarrier", "MBarrier01", "#c080ff", "mbarrier")):
        d = MAGIC + "Support/%s/" % folder
        names = [("se_magic_%s_hit" % se, 700), ("se_magic_%s_erase" % se, 330), ("se_magic_%s_break" % se, 160)]
        assets += [_tone(d + "se/%s.wav" % n, hz, 300) for n, hz in names]
        sounds = d + "se_magic_%s.prefab" % se
        assets.append({"path": sounds, "prefab": {"name": "se_magic_" + se, "children": [
            {"name": n, "components": [{"class": "AudioSource", "fields": {
                "m_audioClip": {"asset": d + "se/%s.wav" % n}, "m_PlayOnAwake": False}}]} for n, _ in names]}})
        for tier in range(1, 6):
            name = "%s_%02d" % (prefix, tier)
            shell, look = _look(d, name, colour + "%02x" % (0x50 + 0x10 * tier), [2.4, 2.4, 2.4])
            shell.append({"path": d + name + ".prefab", "prefab": {
                "name": name,
                "components": [{"class": "mbChaseLoadAudio", "fields": {"m_ReferObject": {"asset": sounds}}}],
                "children": [{"name": "effect", "position": [0, 1.0, 0], "components": [
                    {"class": "Eff_MagicBarrierPara2", "fields": {"m_LifeColorOn": True, "m_flickerOn": True}}],
                    "children": [{"name": "control_" + name, "components": look}]}]}})
            assets += shell
    return assets


def limit_burst(path):
    """The limit burst's effect at `path`: a burst of gold light about the rider (the control node) over a glowing
    field across every lane, from just behind the rider to 25 m ahead, the ground the burst strikes. It carries no
    collider: the burst strikes what lies in that reach itself (cChaseLimitBurst003)."""
    folder = os.path.dirname(path) + "/"
    name = os.path.splitext(os.path.basename(path))[0]
    core_assets, core = _look(folder, name + "_core", "#fff0a0c0", [3.0, 3.0, 3.0])
    field_assets, field = _look(folder, name + "_field", "#ffb82070", [16.0, 0.1, 29.0])
    prefab = {"name": name, "children": [
        {"name": "control_" + name, "position": [0, 1.5, 0], "components": core},
        {"name": "field", "position": [0, 0.05, 10.5], "components": field}]}
    return core_assets + field_assets + [{"path": path, "prefab": prefab}]


def skill_assets():
    return (_shared() + _hit_sounds() + gale() + gravity() + cure() + assists() + thunder() + fire() +
            blizzard() + drain() + poison() + comet() + quake() + bio() + barriers())
