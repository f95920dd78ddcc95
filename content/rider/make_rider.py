#!/usr/bin/env python3
"""Writes content/parts/rider.json: the chase player's bundle (rider, bike and sword prefabs built from the generated
models and the chase rider's animator description, the player's effects, the skill framework's prefabs) and the
orbium prefab table resource. Run from the content folder's parent: python3 content/rider/make_rider.py"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CHASE = "Assets/ABResources/Chase/"
ORBIUM = CHASE + "Effect/Player/Orbium/"


def box(name, layer, center, size, children=None, extra=None):
    """A trigger box carrying the chase collision component, as the player's hit and scan objects do."""
    obj = {"name": name, "layer": layer,
           "components": ["cChaseCollision",
                          {"class": "BoxCollider", "fields": {"m_IsTrigger": True, "m_Center": center, "m_Size": size}}]}
    if extra:
        obj["components"] += extra
    if children:
        obj["children"] = children
    return obj


def body(name, center, size):
    """One of the bike's two bodies the course's objects meet (player hit layer 12): a solid box on a body the physics
    holds still (the stage places the bike), so course colliders report their contacts with it, as the bodies the
    stage gives a bike without its own do."""
    return {"name": name, "layer": 12,
            "components": ["cChaseCollision",
                           {"class": "BoxCollider", "fields": {"m_IsTrigger": False, "m_Center": center, "m_Size": size}},
                           {"class": "Rigidbody", "fields": {"m_IsKinematic": False, "m_UseGravity": False,
                                                             "m_Constraints": 126}}]}


def solid(name, layer, center, size, position=None):
    """One of the sword's hit boxes (player weapon layer 13) or its scanner (layer 20): solid, on a body the physics
    holds still, like the bike's bodies. An enemy's body learns of the weapon and of the scanner through contacts (a
    trigger meets no trigger, and the enemy's side reads contacts only), so a trigger here would never strike or
    lock on; the rider behaviour keeps the hit boxes off outside a strike's window."""
    obj = {"name": name, "layer": layer} if position is None else {"name": name, "layer": layer, "position": position}
    return dict(obj, **{
            "components": ["cChaseCollision",
                           {"class": "BoxCollider", "fields": {"m_IsTrigger": False, "m_Center": center, "m_Size": size}},
                           {"class": "Rigidbody", "fields": {"m_IsKinematic": False, "m_UseGravity": False,
                                                             "m_Constraints": 126}}]})


def effect(path, kill=None, children=None):
    """A plain effect object; a one-shot one ends itself after `kill` seconds."""
    name = os.path.splitext(os.path.basename(path))[0]
    prefab = {"name": name}
    if kill is not None:
        prefab["components"] = [{"class": "cChaseAutoKill", "fields": {"m_KillTime": kill}}]
    prefab["children"] = children or [{"name": "control_" + name}]
    return {"path": path, "prefab": prefab}


model = lambda f: {"file": f, "animatorController": "animators/chase_rider.json", "loop": ["idle"]}

assets = [
    {"path": CHASE + "Bike/se_bike001001_engine_loop.wav", "tone": {"hz": 80, "ms": 1000}},
    {"path": CHASE + "Char/001/char001001.prefab",
     "prefab": {"name": "char001001", "model": model("models/riders/ChaseRider001001.gltf"),
                "components": [{"class": "cPlayer01Behaviour", "fields": {"m_IsHuman": True}}]}},
    # The rider's second controller rides on a carrier of its own (family 2 bikes take it).
    {"path": CHASE + "Char/Controller02.prefab",
     "prefab": {"name": "Controller02", "model": model("models/riders/ChaseRider001001.gltf")}},
]


def bike(number):
    """A bike of family 001: the rider's seat, its shadow, the front scan and the two bodies the course meets."""
    name = "bike" + number
    return {"path": CHASE + "Bike/%s.prefab" % name,
            "prefab": {"name": name, "model": model("models/bikes/ChaseBike001001.gltf"),
                       "components": [{"class": "cPlayer01Behaviour", "fields": {"m_IsHuman": False}},
                                      {"class": "cChaseAudioClip", "fields": {"m_AudioClip": [
                                          {"asset": CHASE + "Bike/se_bike001001_engine_loop.wav"}]}}],
                       "children": [
                           {"name": "shadow", "components": [{"class": "cChaseShadow",
                                                               "fields": {"m_RateYmin": 1.0, "m_RateYmax": 1.0}}]},
                           box("bikecollisionF", 14, [0, 0.7, 0.6], [0.6, 0.8, 0.4]),
                           body("bikecollisionU", [0, 1.6, 0], [0.6, 0.4, 1.2]),
                           body("bikecollisionD", [0, 0.4, 0], [0.6, 0.6, 1.4])]}}


def sword(number):
    """A sword: it carries the sword sides, the jump spin and the scanner, sorted by the bike's rider behaviour."""
    name = "wep" + number
    return {"path": CHASE + "Weapon/%s/%s.prefab" % (number[:3], name),
            "prefab": {"name": name, "model": {"file": "models/props/ChaseSword001001.gltf"},
                       # The sword hangs from the rider's hand, about 2.2 m above the road: the sides' boxes
                       # reach down from there to the road beside the bike (the rider behaviour adds 1 m up and
                       # 2 m of height to them), where the enemies' bodies ride. The scanner stands on the road
                       # below the hand (its box and the semi-auto twin the rider behaviour copies from its place
                       # are measured from the road, as the enemies' bodies and the course's fences are): from the
                       # hand its box would float above every enemy and lock none on.
                       "children": [solid("playerBombR", 13, [1.5, -1.7, 0.5], [2.5, 2.0, 3.0]),
                                    solid("playerBombL", 13, [-1.5, -1.7, 0.5], [2.5, 2.0, 3.0]),
                                    solid("jumpBomb", 13, [0, -1.0, 0.5], [3.5, 3.0, 3.0]),
                                    solid("playerBomb", 13, [0, 0.5, 0.5], [1.0, 1.0, 1.0]),
                                    solid("playerScan", 20, [0, 0.5, 4.0], [4.0, 2.0, 8.0], [0, -2.5, 0])]}}


# The first bike and sword, and the ones a new player of the test game server rides with (bike 3, weapon 5: the
# duel's bundles of the same numbers are theirs).
assets += [bike("001001"), bike("001003"), sword("001001"), sword("001005")]

player = CHASE + "Effect/Player/"
for level in (1, 2, 3):
    assets.append(effect(player + "Sword/Eff_Sword_Type01_LV%d_01.prefab" % level))
for side in "LR":
    for i in range(4):
        assets.append(effect(player + "Sword/SwordLine/Eff_SwordLine_Type01_Attack_%s_%02d.prefab" % (side, i), 1.0))
for name in ("Eff_SuperWallAttack_00", "Eff_SuperWallAttack_01", "Eff_BarricadeBreak_00"):
    assets.append(effect(player + "Etc/BarrierAttack/%s.prefab" % name))
assets.append(effect(player + "Etc/Eff_Mark_00.prefab"))
for name in ("Eff_BarricadeBreakHit_00", "Eff_BarricadeBreakHit_02", "Eff_BackBodyHit_00", "Eff_WallSlideHit_L_00",
             "Eff_WallSlideHit_R_00", "Eff_WallHit_00"):
    assets.append(effect(CHASE + "Effect/Hit/%s.prefab" % name, 1.5))
for k in (2, 3, 4):
    assets.append(effect(CHASE + "Effect/AirSpeedUP/Eff_S_AirSpeedUP_Demo_%02d.prefab" % k, 1.0))
    assets.append(effect(CHASE + "Effect/AirSpeedUP/Eff_AirSpeedUP_loop_Demo_%02d.prefab" % k))
for path, kill in (("Slide/Eff_SlideSpin_Demo_00", None), ("Slide/Eff_Slide_00", None), ("Slide/Eff_Slide_01", None),
                   ("SwordTrack/Eff_AirSword_Attack_Demo_00", 1.0), ("AfterFire/Eff_AfterFire_Jump_Demo_00", None),
                   ("Jump/Eff_Jump_out_Demo_00", 1.0), ("WheelSmoke/Eff_Wheelmark_00", None),
                   ("WheelSmoke/Eff_WheelSmoke_Move_00_Demo_00", 1.0)):
    assets.append(effect(CHASE + "Effect/%s.prefab" % path, kill))
assets.append(effect(CHASE + "Effect/Energy/Eff_Energy_Player_00.prefab"))
# Glowtide: one particle of a kill's or a hit's gauge points, flying on the screen to the player's limit gauge.
assets.append({"path": CHASE + "Effect/Energy/Eff_particle2D.prefab",
               "prefab": {"name": "Eff_particle2D",
                          # On arrival it ends its trail and adds its points to the gauge.
                          "components": [{"class": "cChaseHoming2D", "fields": {"m_KillTrail": True}}],
                          "children": [{"name": "control_Eff_particle2D"}]}})
assets.append(effect("Assets/Fixdata/Quen/GUIEffect/Prefab/Eff_LimitBurstBreak_Link/Eff_LimitBurstBreak_Link.prefab"))
# The high bar the rider slides under: a solid box named "highbomb" on the fence layer across the road at 0.6 to 1.6 m,
# in the lower body's and the upper body's way alike (a sliding rider's contacts with it are ignored by its name; one
# riding upright takes a fence's hit).
assets.append({"path": CHASE + "MapParts/Common/gimic/highbomb.prefab",
               "prefab": {"name": "highbomb", "layer": 11, "model": {"file": "models/props/ChaseHighBomb.gltf"},
                          "children": [{"name": "highbomb", "layer": 11, "components": [
                              {"class": "BoxCollider", "fields": {"m_IsTrigger": False, "m_Size": [12, 1.0, 0.4],
                                                                  "m_Center": [0, 1.1, 0]}}]}]}})

# The orbium prefab table: 20 rows of (action, variation, prefab); variations Normal 0, Burst 1, HitEffect 4.
rows = [(1, 0, "Gale"), (1, 4, "GaleHit"), (4, 0, "Gravity"), (8, 0, "Thunder"), (11, 0, "Fire"), (14, 0, "Blizzard"),
        (17, 0, "Drain"), (18, 0, "DrainHeal"), (19, 0, "Poison"), (20, 0, "Comet"), (20, 4, "CometHit"),
        (21, 0, "Starfall"), (21, 1, "StarfallBurst"), (1001, 4, "SlowHit"), (1002, 0, "Barrier"),
        (1003, 4, "ProtectHit"), (1004, 4, "HasteHit"), (2006, 0, "Quake"), (2007, 0, "Bio"), (2008, 0, "MBarrier")]
assert len(rows) == 20
table = "# action\tvariation\tprefab path (GameMaster/OrbiumPrefabPath)\n"
for action, variation, name in rows:
    path = ORBIUM + "Eff_Orbium_%s_00.prefab" % name
    table += "%d\t%d\t%s\n" % (action, variation, path)
    hurts = variation != 4
    assets.append(effect(path, children=[box("orbium_" + name.lower(), 13, [0, 1, 0], [2, 2, 2])] if hurts else None))
with open(os.path.join(HERE, "OrbiumPrefabPath.txt"), "w") as f:
    f.write(table)

# The orbium skill kinds' prefabs, shapes and tones (content/skills/make_skills.py).
sys.path.insert(0, os.path.join(HERE, "..", "skills"))
from make_skills import limit_burst, skill_assets  # noqa: E402

assets += skill_assets()
assets += limit_burst(player + "Etc/Eff_LimitBurst_LV3_00.prefab")

part = {
    "bundles": [{"name": "Chase_Player", "version": 8, "assets": assets}],
    "player": {"resources": [{"path": "GameMaster/OrbiumPrefabPath", "textFile": "rider/OrbiumPrefabPath.txt"}]},
}
with open(os.path.join(HERE, "..", "parts", "rider.json"), "w") as f:
    json.dump(part, f, indent=1)
    f.write("\n")
