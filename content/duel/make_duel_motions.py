#!/usr/bin/env python3
"""Writes the duel fighters' motions into content/parts/duel.json (run it again after changing the tables below;
the rest of the file is left as it is).

Each situation a fighter plays gets two keyframed clips of our own, "<situation>_character.anim" for the rider and
"<situation>_bike.anim" for the bike, which its situation prefab's mbDuelSituationAssets names (CharacterMotion,
BikeMotion); the participant builder adds them to the fighter's models under the situation's label. Both clips move
their model's root the same way (where the fighter rides: the placement), and the rider's clip also turns its
bones (the pose: riding, winding up, striking, guarding, hit, fallen).

The stage: the duel camera looks along +z at the riders, who face it (their front is -z). The player rides on the
left (x -1.3), the opponent on the right (x +1.3). Poses and moves are written for the left-hand fighter, whose
opponent is at +x; the right-hand fighter takes them mirrored (x moves and the y and z turns change sign).

Every situation is a prefab of its own whose mbDuelSituationAssets names its clips; a camera move is a keyframed clip
too ("<situation>_camera.anim", MainCameraMotion), with the clip events that the duel's flow waits on. The prefabs and clips of a situation go into the bundle named below: the bundle of the
situation itself where one exists, else the attack's bundle that is listed with it (the received attack's reaction
and the opponent's demos ride with the attack), so the duels' bundle lists stay as they are. The unison supporter's
follow-up (its own moves, the player's and the opponent's, and its camera move, written here as a clip of its own)
rides with the supporter's model bundle."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PARTS = os.path.join(HERE, "..", "parts", "duel.json")
SITUATION = "Assets/Fixdata/Duel/situation_prefab/"
MOTION = "Assets/Fixdata/Duel/motion/"

PLAYER = "up001001001001001001"
ENEMY = "ue001001002004601001"
SUPPORTER = "up002001000000000000"  # the unison supporter, who follows the player's special up ("NeraAssist")
# Where each fighter rides between its moves (x of its root). The supporter rides on the player's side and takes its
# place while the player gives way.
HOME = {PLAYER: -1.3, ENEMY: 1.3, SUPPORTER: -1.3}
# Fighters whose bike is part of their character model (the supporter's union names no bike): no bike clip.
BIKE_IN_MODEL = {SUPPORTER}

SPINE, HEAD, ARM_R, ARM_L = "Hips/Spine", "Hips/Spine/Head", "Hips/Spine/ArmR", "Hips/Spine/ArmL"
# The rider's poses: Euler degrees (x, y, z) of its bones, for the left-hand fighter. Spine x below 0 leans forward;
# an arm's x lifts it forward (180 is overhead) and its z swings it toward the opponent; the head's y below 0 looks
# at the opponent.
POSES = {
    "ride": {SPINE: (-15, 0, 0), HEAD: (10, 0, 0), ARM_R: (45, 0, 0), ARM_L: (45, 0, 0)},
    "look": {SPINE: (-15, 0, 0), HEAD: (10, -35, 0), ARM_R: (45, 0, 0), ARM_L: (45, 0, 0)},
    "raise": {SPINE: (5, 0, 8), HEAD: (0, -30, 0), ARM_R: (165, 0, 15), ARM_L: (45, 0, 0)},
    "strike": {SPINE: (-25, -10, -15), HEAD: (-5, -30, 0), ARM_R: (70, 0, 75), ARM_L: (45, 0, 0)},
    "guard": {SPINE: (5, 0, 10), HEAD: (15, -20, 0), ARM_R: (100, 0, 40), ARM_L: (110, 0, 30)},
    "hit": {SPINE: (20, 0, 20), HEAD: (25, 20, 0), ARM_R: (20, 0, -30), ARM_L: (30, 0, -20)},
    "slump": {SPINE: (-40, 0, 5), HEAD: (-30, 0, 0), ARM_R: (20, 0, -10), ARM_L: (20, 0, 10)},
    "fallen": {SPINE: (-10, 0, 0), HEAD: (20, 0, 0), ARM_R: (90, 0, -60), ARM_L: (90, 0, 60)},
    "cheer": {SPINE: (10, 0, 0), HEAD: (20, 0, 0), ARM_R: (175, 0, 0), ARM_L: (45, 0, 0)},
    "sway": {SPINE: (10, 0, 6), HEAD: (20, 0, 0), ARM_R: (170, 0, -10), ARM_L: (45, 0, 0)},
}

# A motion: (wrap mode, keys). A key: (time s, pose, ahead, back, lean): `ahead` moves the fighter toward the
# opponent (the road's middle) from its home, `back` drops it behind (+z), `lean` tilts the rider and bike toward the
# opponent in degrees (below 0 away from it).
STRIKES = [  # the rider's special: three swings landing at 2, 4 and 6 s, each wound up while its prompt closes
    (0.0, "ride", 0, 0, 0), (0.7, "look", 0.1, 0, 0),
    (1.3, "raise", 0.2, 0, 0), (1.75, "raise", 0.3, 0, 0), (1.95, "strike", 1.2, 0, 15), (2.3, "strike", 0.9, 0, 10),
    (2.9, "ride", 0.2, 0, 0),
    (3.3, "raise", 0.25, 0, 0), (3.75, "raise", 0.3, 0, 0), (3.95, "strike", 1.2, 0, 15), (4.3, "strike", 0.9, 0, 10),
    (4.9, "ride", 0.2, 0, 0),
    (5.3, "raise", 0.3, 0, 0), (5.75, "raise", 0.4, 0, -5), (5.95, "strike", 1.3, 0, 20), (6.4, "strike", 1.0, 0, 10),
    (7.0, "ride", 0.3, 0, 0),
]
STRUCK = [  # its opponent: the first swing guarded and pushed off, the second hits, the third knocks it down
    (0.0, "ride", 0, 0, 0), (1.6, "look", 0, 0, 0), (1.85, "guard", 0, 0, 0), (2.0, "guard", 0, 0, 0),
    (2.25, "guard", -0.35, 0, -12), (2.9, "ride", -0.1, 0, 0),
    (3.8, "look", 0, 0, 0), (4.0, "look", 0, 0, 0), (4.2, "hit", -0.5, 0, -20), (4.9, "ride", -0.2, 0, 0),
    (5.8, "look", -0.1, 0, 0), (6.0, "look", 0, 0, 0), (6.2, "hit", -0.7, 0, -35), (6.6, "fallen", -1.2, 1.5, -70),
    (7.0, "fallen", -1.5, 3.0, -80),
]
LUNGES = [  # the soldier's attack: two blows landing at 1.5 and 2.5 s, while the guard prompt is held
    (0.0, "ride", 0, 0, 0), (0.5, "look", 0.2, 0, 0), (1.1, "raise", 0.5, 0, 0), (1.45, "strike", 1.2, 0, 15),
    (1.8, "raise", 0.8, 0, 0), (2.45, "strike", 1.2, 0, 15), (2.9, "ride", 0.6, 0, 0), (4.0, "ride", 0, 0, 0),
]
GUARDS = [  # the rider under it: guard up from the prompt on, the first blow pushes it off, the second gets through
    (0.0, "ride", 0, 0, 0), (0.5, "guard", 0, 0, 0), (1.45, "guard", 0, 0, 0), (1.7, "guard", -0.35, 0, -12),
    (2.0, "guard", -0.15, 0, 0), (2.45, "guard", -0.1, 0, 0), (2.7, "hit", -0.5, 0, -20), (3.3, "ride", -0.15, 0, 0),
    (4.0, "ride", 0, 0, 0),
]
ARRIVAL_ENEMY = [  # rides up from behind into its place and brandishes its gun as the camera holds
    (0.0, "ride", 0, 8, 0), (1.0, "ride", 0, 0.5, 0), (1.2, "look", 0, 0, 0), (1.5, "raise", 0, 0, 0),
    (2.0, "raise", 0, 0, 0),
]
ARRIVAL_PLAYER = [
    (0.0, "ride", 0, 7, 0), (1.2, "ride", 0, 0, 0), (1.6, "look", 0, 0, 0), (2.0, "cheer", 0, 0, 0),
    (2.6, "cheer", 0, 0, 0), (3.0, "ride", 0, 0, 0),
]
VICTORY = [(0.0, "ride", 0, 0, 0), (0.6, "ride", 0.4, 0, 0), (1.2, "cheer", 0.6, 0, 0), (2.0, "cheer", 0.6, 0, 0)]
CLEAR = [(0.0, "ride", 0, 0, 0), (1.2, "ride", 1.3, 0, 0), (2.0, "cheer", 1.3, 0, 0), (2.5, "cheer", 1.3, 0, 0)]
CLEAR_LOOP = [(0.0, "cheer", 1.3, 0, 0), (1.0, "sway", 1.3, 0, 0), (2.0, "cheer", 1.3, 0, 0)]
DOWN = [  # the rider beaten: thrown back, slumped, the bike tips over and drops behind
    (0.0, "ride", 0, 0, 0), (0.25, "hit", -0.3, 0, -15), (0.8, "slump", -0.5, 1.0, -35),
    (1.5, "fallen", -0.7, 2.5, -75), (2.0, "fallen", -0.8, 3.0, -80),
]
DOWN_LOOP = [(0.0, "fallen", -0.8, 3.0, -80), (2.0, "fallen", -0.8, 3.0, -80)]
WATCH = [(0.0, "ride", 0, 0, 0), (0.6, "look", 0.2, 0, 0), (2.0, "look", 0.3, 0, 0)]
ESCAPE = [  # the opponent swerves off and speeds away ahead
    (0.0, "ride", 0, 0, 0), (0.5, "look", 0, 0, 0), (1.2, "ride", -0.8, -2.0, -20), (2.0, "ride", -2.5, -6.0, -10),
]
# The supporter's follow-up (4 s; its demo parameters land its two hits at 1.5 and 2.5 s): the supporter rides in
# from the left edge, close to the camera, into the player's place, strikes twice and pulls back with its arm up;
# the player gives way (drops back and aside, watching) and draws up again behind it; the opponent raises its guard,
# the first blow pushes it off, the second throws it back.
ASSIST = [
    (0.0, "ride", -2.2, -1.0, 0), (0.8, "look", 0, 0, 0), (1.1, "raise", 0.5, 0, 0), (1.45, "strike", 1.2, 0, 15),
    (1.8, "raise", 0.8, 0, 0), (2.45, "strike", 1.3, 0, 20), (2.9, "ride", 0.6, 0, 0), (3.4, "cheer", 0.3, 0, 0),
    (4.0, "cheer", 0.2, 0, 0),
]
GIVE_WAY = [
    (0.0, "ride", 0, 0, 0), (0.6, "look", -0.6, 2.0, 0), (3.2, "look", -0.6, 2.0, 0), (4.0, "ride", -0.5, 1.4, 0),
]
ASSISTED = [
    (0.0, "ride", 0, 0, 0), (0.9, "look", 0, 0, 0), (1.25, "guard", 0, 0, 0), (1.45, "guard", 0, 0, 0),
    (1.7, "guard", -0.35, 0, -12), (2.0, "guard", -0.15, 0, 0), (2.45, "look", -0.1, 0, 0),
    (2.7, "hit", -0.6, 0, -25), (3.3, "slump", -0.4, 0.3, -10), (4.0, "ride", -0.2, 0, 0),
]

ONCE, LOOP = "Once", "Loop"
# The supporter's attack rides with the supporter's model bundle, which the duel lists exactly when a unison
# supporter takes part: bundles of its own would make that mission's start longer.
ASSIST_BUNDLE = "Duel_p002001"
# situation (fighter's union, label) -> (bundle, wrap mode, keys)
COMMON = "Duel_Situation_%s_Common"
SITUATIONS = {
    (PLAYER, "mission_start_player"): (COMMON % PLAYER, ONCE, ARRIVAL_PLAYER),
    (PLAYER, "duel_defeat_player"): (COMMON % PLAYER, ONCE, VICTORY),
    (PLAYER, "mission_clear"): (COMMON % PLAYER, ONCE, CLEAR),
    (PLAYER, "mission_clear_loop"): (COMMON % PLAYER, LOOP, CLEAR_LOOP),
    (PLAYER, "duel_lose"): (COMMON % PLAYER, ONCE, DOWN),
    (PLAYER, "duel_lose_loop"): (COMMON % PLAYER, LOOP, DOWN_LOOP),
    (PLAYER, "duel_escape_player"): (COMMON % PLAYER, ONCE, WATCH),
    (PLAYER, "duel_attack_KaeloL3"): ("Duel_Situation_%s_duel_attack_KaeloL3" % PLAYER, ONCE, STRIKES),
    (ENEMY, "duel_damage_KaeloL3"): ("Duel_Situation_%s_duel_attack_KaeloL3" % PLAYER, ONCE, STRUCK),
    (ENEMY, "duel_attack_HaldorSoldier"): ("Duel_Situation_%s_duel_attack_HaldorSoldier" % ENEMY, ONCE, LUNGES),
    (PLAYER, "duel_damage_HaldorSoldier"): ("Duel_Situation_%s_duel_attack_HaldorSoldier" % ENEMY, ONCE, GUARDS),
    (ENEMY, "mission_start_enemy"): ("Duel_Situation_%s_duel_attack_HaldorSoldier" % ENEMY, ONCE, ARRIVAL_ENEMY),
    (ENEMY, "duel_escape_enemy"): ("Duel_Situation_%s_duel_attack_HaldorSoldier" % ENEMY, ONCE, ESCAPE),
    (SUPPORTER, "duel_attack_NeraAssist"): (ASSIST_BUNDLE, ONCE, ASSIST),
    (PLAYER, "duel_attack_NeraAssist"): (ASSIST_BUNDLE, ONCE, GIVE_WAY),
    (ENEMY, "duel_damage_NeraAssist"): (ASSIST_BUNDLE, ONCE, ASSISTED),
}
# Camera moves written here rather than on the camera-move model: (fighter's union, label) -> keys (time s, x, y,
# z of the main rig, which rests at (0, 1.5, -6) looking along +z). The follow-up's camera is the player's
# situation's (the one the duel lists for the supporter's attack on the player's side): it starts wide on the left
# where the supporter comes in, closes in on the blows and settles between the riders. Its length is the attack's.
CAMERAS = {
    (PLAYER, "duel_attack_NeraAssist"): [
        (0.0, -1.2, 1.7, -6.5), (1.3, -0.3, 1.5, -5.2), (2.6, 0.2, 1.45, -4.8), (4.0, 0.4, 1.5, -5.0),
    ],
}
# The duel camera's approach moves: the main rig closes in from its rest (0, 1.5, -6) to (0.5, 1.5, -5) over the
# scene's length; their events drive the duel's flow. (fighter's union, label) -> (length s, events)
APPROACHES = {
    (PLAYER, "mission_start_enemy"): (2.0, [{"time": 1.2, "function": "setAnimationKeepEnable", "int": 0},
                                            {"time": 1.6, "function": "setAnimationKeepEnable", "int": 1}]),
    (PLAYER, "mission_start_player"): (3.0, []),
    (PLAYER, "duel_attack_KaeloL3"): (7.0, []),
    (ENEMY, "duel_attack_HaldorSoldier"): (4.0, [{"time": 3.5, "function": "relieveCamera"}]),
}
SITUATION_ASSETS = "Tovrin1.Duel.mbDuelSituationAssets"


def mirrored(turn, side):
    """Euler degrees of the left-hand fighter's pose for a fighter on `side` (+1 left, -1 right)."""
    x, y, z = turn
    return (x, y * side, z * side)


def curves(union, keys):
    """The rider's and the bike's curves of one motion."""
    home = HOME[union]
    side = 1 if home < 0 else -1
    root_position = [[t, round(home + side * ahead, 4), 0, back] for t, _, ahead, back, _ in keys]
    root_rotation = [[t, 0, 0, -lean * side] for t, _, _, _, lean in keys]
    root = {"path": "", "position": root_position, "rotation": root_rotation}
    bones = [{"path": bone, "rotation": [[t, *mirrored(POSES[pose][bone], side)] for t, pose, *_ in keys]}
             for bone in (SPINE, HEAD, ARM_R, ARM_L)]
    return [root] + bones, [root]


def situation_component(prefab):
    for component in prefab.setdefault("components", []):
        if component.get("class") == SITUATION_ASSETS:
            return component
    component = {"class": SITUATION_ASSETS, "fields": {}}
    prefab["components"].append(component)
    return component


def main():
    with open(PARTS, encoding="utf-8") as f:
        doc = json.load(f)
    bundles = {b["name"]: b for b in doc["bundles"]}
    for bundle in doc["bundles"]:
        bundle["assets"] = [a for a in bundle["assets"] if not a["path"].startswith(MOTION)]
    def situation(bundle_name, union, label):
        name = union + "_" + label
        assets = bundles[bundle_name]["assets"]
        path = SITUATION + name + ".prefab"
        asset = next((a for a in assets if a["path"] == path), None)
        if asset is None:  # beside the bundle's other situations (the sound generator keeps them first)
            asset = {"path": path, "prefab": {"name": name}}
            last = max((i for i, a in enumerate(assets) if a["path"].startswith(SITUATION)), default=-1)
            assets.insert(last + 1, asset)
        # A situation that was the camera-move model is a prefab of its own; its move is a clip below.
        asset.pop("model", None)
        asset.setdefault("prefab", {"name": name}).pop("model", None)
        return name, assets, situation_component(asset["prefab"])["fields"]

    for (union, label), (length, events) in APPROACHES.items():
        bundle_name = next((b for (u, l), (b, _, _) in SITUATIONS.items() if (u, l) == (union, label)),
                           COMMON % union)
        name, assets, fields = situation(bundle_name, union, label)
        clip = MOTION + name + "_camera.anim"
        made = {"wrapMode": "Default", "curves": [{"path": "", "position": [[0, 0, 1.5, -6], [length, 0.5, 1.5, -5]]}]}
        if events:
            made["events"] = events
        assets.append({"path": clip, "animationClip": made})
        fields["MainCameraMotion"] = {"asset": clip}
    for (union, label), (bundle_name, wrap, keys) in SITUATIONS.items():
        name, assets, fields = situation(bundle_name, union, label)
        if (union, label) in CAMERAS:
            clip = MOTION + name + "_camera.anim"
            moves = [[t, x, y, z] for t, x, y, z in CAMERAS[(union, label)]]
            assets.append({"path": clip, "animationClip": {"wrapMode": wrap, "curves": [
                {"path": "", "position": moves}]}})
            fields["MainCameraMotion"] = {"asset": clip}
        character, bike = curves(union, keys)
        parts = [("character", character, "CharacterMotion")]
        if union not in BIKE_IN_MODEL:
            parts.append(("bike", bike, "BikeMotion"))
        else:
            fields.pop("BikeMotion", None)
        for part, made, field in parts:
            clip = MOTION + name + "_" + part + ".anim"
            assets.append({"path": clip, "animationClip": {"wrapMode": wrap, "curves": made}})
            fields[field] = {"asset": clip}
        order = ["MainCameraMotion", "SubCameraMotion", "CharacterMotion", "BikeMotion", "SePrefab"]
        ordered = {k: fields[k] for k in order if k in fields}  # the component's declaration order
        fields.clear()
        fields.update(ordered)
    with open(PARTS, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
