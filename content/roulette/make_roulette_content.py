#!/usr/bin/env python3
"""Writes the roulettes' content: the scenes "Roulette" and "ChargeRoulette" (content/parts/roulette.json) and the
paid roulettes the test game server spins (content/fixtures/charge_roulettes.json).

Both scenes hold the scene driver (mbRouletteManager, m_ChargeMode set for the paid roulette), "UI Root" with the 2D
object registry, the sound store "RouletteAudio", the carried-over result object "ForRouletteObject" and the 3D set
("Eff_Roulette_ALL", "Eff_Roulette_ALL_itudemo" for the paid roulette) with its camera, turntable, stop button,
searchlights, launch pad, the prize cards' flash and the bonus cursor, named as the roulette's stage looks them up;
its animated neon signs and clouds come from make_roulette_neon.py (models and controllers under roulette/neon/), its
stop button with the animator the spin drives from make_stop_button.py (under roulette/button/).

Each roulette: its id, gem price, ticket item (0 for none), whether it has started, its prize records (10 to 30,
each naming a pocket 0 to 9) and the pocket its spin hits. The prizes are the game's own: the soft currency (type 1),
gems (type 2) and ingredients (type 7) by id, with their localisation keys."""

import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from ui_sounds import store_clips  # noqa: E402  the menus' interface sounds, shared with the duel's store

from make_roulette_look import SET, mesh_components, pocket_links, ring_segments, set_mesh
from make_hud_parts import png  # noqa: E402  the PNG writer (make_roulette_look puts its folder on the path)
from make_roulette_neon import clouds, controller_resources, neon_signs, write_sources
from make_stop_button import controller_resource, stop_buttons, write_sources as write_button_sources
from roulette_menu import BANNER_BUNDLES, BANNER_WORDS, ui_root
from chapter_wheels import BRACING_PLATE, CHAPTER_KINDS, KINDS, chapter_wheel
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from button_sounds import with_button_sounds  # noqa: E402  the menus' click on every kit button

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "fixtures", "charge_roulettes.json")
PARTS = os.path.join(HERE, "..", "parts", "roulette.json")
REWARDS = os.path.join(HERE, "..", "fixtures", "roulette_rewards.json")
PRIZE_ITEMS = os.path.join(HERE, "..", "fixtures", "prize_items.json")
PRIZE_ORBIUMS = os.path.join(HERE, "..", "fixtures", "prize_orbiums.json")
ICONS = os.path.join(HERE, "..", "icons")
ICON_SIZE = 114
CHAPTER_MISSIONS = os.path.join(HERE, "..", "fixtures", "mission_chapters.json")
# Where the stop button stands: in front of the ring's right side, clear of the pockets and of the 2D buttons below.
BUTTON_AT = (1.25, -0.1, -0.45)
# The 2D layer, which the roulette's 2D camera draws.
GUI3D = 30


def roulette_set(name, charge=False):
    def pillars(lit):
        # The lit pillars carry the cards; the stage shows a pocket's lit or unlit pillar by their own renderers.
        return [{"name": "Eff_Roulette_pillar%02d" % i,
                 "position": [round(0.8 * math.sin(i * 0.6283185), 4), 0,
                              round(0.8 * math.cos(i * 0.6283185), 4)],
                 "components": mesh_components("pillar_body", "pillar_on" if lit else "pillar_off")}
                for i in range(10)]
    return {"name": name, "children": [
        # The scene's main camera: the gauge's wisps convert their 2D-layer points through its screen (their
        # homing ends a copy in a scene without one).
        {"name": "RouletteCamera", "tag": "MainCamera", "position": [0, 1.6, -2.4], "rotation": [30, 0, 0],
         "components": [{"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": "#201830ff",
                                                       "field of view": 45, "near clip plane": 0.1,
                                                       # Not the UI layer (5) nor the 2D layer (30), which
                                                       # their own cameras draw.
                                                       "far clip plane": 100, "m_CullingMask": 3221225439}}]},
        # The backdrop: the paid roulette dims it through its material colour during the spin.
        {"name": "Eff_Roulette_BG_00", "position": [0, 0.6, 2.5],
         "components": [{"class": "MeshFilter", "fields": {"m_Mesh": {"resource": SET + "Mesh/backdrop_quad"}}},
                        {"class": "MeshRenderer", "fields": {"m_Materials": [{"resource": SET + "Mat/backdrop_lit"}]}},
                        {"class": "Eff_MaterialColor", "fields": {"m_color": "#ffffffff", "m_FullTime": True}}]},
        # Neon signs on either side of the backdrop, and the clouds below them: animated, switched by the stage.
        neon_signs(charge),
        clouds(),
        {"name": "RouletteTurnTable", "children": [
            {"name": "pos_Roulette_pillar_00", "children": pillars(True)},
            {"name": "pos_Roulette_pillar_OFF_00", "children": pillars(False)},
            {"name": "pos_Roulette_Link_ON_ALL_00", "children": pocket_links(True)},
            {"name": "pos_Roulette_Link_OFF_ALL_00", "children": pocket_links(False)},
            set_mesh("hub", "hub", "Hub", (0, -0.13, 0))] + ring_segments()},
        # The stop button and its launch pad, beside the ring's front right where the set's camera sees them: the
        # button lights when a tap can stop the ring and blinks before the ring stops by itself.
    ] + stop_buttons(set_mesh, BUTTON_AT) + [
        # The fixed pointer over the front pocket, where the ring stops.
        {"name": "StopPointer", "position": [0, -0.1, -1.0], "children": [set_mesh("stop_pointer", "pointer")]},
        # The searchlights sweep up from behind the ring while the neon is on.
        {"name": "pos_Serchlight_ALL_00", "children": [
            set_mesh("beam", "searchlight", "Searchlight%d" % i, (-1.5 + i, 1.0, 1.8), (0, 0, 24 - 16 * i))
            for i in range(4)]},
        {"name": "Eff_LaunchPad_01", "children": [
            set_mesh("launch_pad", "pad", position=(BUTTON_AT[0], BUTTON_AT[1] - 0.05, BUTTON_AT[2]))]},
        # The rare-drop flash: a burst over the hub, played once by its legacy animation when the rare drops fly in.
        {"name": "RareDropBonusItem", "position": [0, 0.45, 0],
         "components": [{"class": "Animation", "fields": {
             "m_Animation": {"resource": SET + "Anim/RareDropFlash"},
             "m_Animations": [{"resource": SET + "Anim/RareDropFlash"}], "m_PlayAutomatically": False}}],
         "children": [{"name": "Flash", "scale": [0, 0, 0], "rotation": [30, 0, 0], "children": [
             set_mesh("flash_core", "flash", "Core"),
             set_mesh("flash_ray", "flash", "RayA", rotation=(0, 0, 45)),
             set_mesh("flash_ray", "flash", "RayB", rotation=(0, 0, -45))]}]},
        # The prize cards' flash: each card keeps a copy and lets it off where the card opens or closes.
        {"name": "pos_bonusItem_Hide_00"},
        {"name": "pos_Roulette_bonuslight_01", "position": [0, 1.2, 0]},
        # The gauge's effects, taken over by the gauge and drawn on its 2D layer: the rank's burst and the glow at
        # the end of the fill.
        {"name": "point", "layer": GUI3D, "children": [
            {"name": "pos_point_00", "layer": GUI3D,
             "children": [set_mesh("burst_quad", "burst", "Burst", layer=GUI3D)]},
            {"name": "pos_Gauge added_00", "layer": GUI3D,
             "children": [set_mesh("gauge_glow_quad", "gauge_glow", "Glow", layer=GUI3D)]}]},
    ] + (paid_set_pieces() if charge else [])}


def wisp_template():
    """The gauge's wisp: a small glow that the homing carries from the points still to add to the bar."""
    # Inactive: the gauge shows its copies only (an active template's homing would start without a target and
    # destroy it before the gauge takes it over).
    return {"name": "Eff_particle2D", "layer": GUI3D, "active": False,
            "components": [{"class": "cChaseHoming2D", "fields": {
                # Short flights, so every wisp lands before the gauge goes.
                "m_WaitLimit": 0.8, "m_KillWait": 0.05,
                "m_ReAttach": {"object": "mbRouletteManager/Eff_particle2D/Glow"}}}],
            "children": [set_mesh("wisp_quad", "wisp", "Glow", layer=GUI3D)]}


def paid_set_pieces():
    """The paid roulette's own pieces: the spotlight that turns onto a pocket (its carpet of light from the hub to
    the pocket), the three beams standing beyond that pocket, the prize effects around the lifted pocket (red by the
    prize's rank; the yellow set is there but never shown) and the directional light the spin switches off."""
    def veil(top, colour, flash_name):
        bright = colour + "_bright"
        return {"name": top, "children": [
            {"name": flash_name, "children": [set_mesh("column", bright, "Column", (0, 0.625, 0))]},
            {"name": "Class1_or_more", "children": [set_mesh("veil_ring", colour, "Ring", (0, 0.1, 0))]},
            {"name": "Class3_or_more", "children": [
                set_mesh("veil_ring", colour, "Ring", (0, 0.3, 0), (0, 45, 0))]},
            {"name": "Class6_or_more", "children": [
                set_mesh("beam", bright, "Ray%d" % i, (0, 1.0, 0), (0, 30 * i, 20)) for i in range(6)]}]}
    return [
        {"name": "spotlight_rot", "children": [
            set_mesh("spot_head", "spot_head", "Head", (0, 0.9, 0)),
            set_mesh("spot_beam", "spot", "Carpet", (0, 0.02, -0.5)),
            set_mesh("veil_ring", "spot", "Pool", (0, 0.03, -0.8))]},
        {"name": "Eff_spotlight_rot", "children": [
            {"name": "Eff_spotlight_pos", "position": [0, 0, -1.2], "children": [
                set_mesh("beam", "spot", "Eff_spotlight_00", (0, 1.2, 0)),
                set_mesh("beam", "spot", "Eff_spotlight_01", (-0.2, 1.2, 0), (0, 0, -12)),
                set_mesh("beam", "spot", "Eff_spotlight_02", (0.2, 1.2, 0), (0, 0, 12))]}]},
        {"name": "Eff_veyl", "children": [veil("veyl_red", "veil_red", "Class1_only"),
                                          veil("veyl_yerrow", "veil_yellow", "ALL")]},
        {"name": "Directional light", "rotation": [50, 150, 0],
         "components": [{"class": "Light", "fields": {"m_Type": 1}}]},
    ]


def scene(charge):
    return [
        {"name": "mbRouletteManager",
         "components": [{"class": "Tovrin1.Duel.mbRouletteManager", "fields": {"m_ChargeMode": charge}}],
         "children": [wisp_template()]},
        ui_root(),
        {"name": "RouletteAudio",
         "components": [{"class": "Tovrin1.Common.mbAudioStore", "fields": {"m_AudioClips": store_clips()}}]},
        {"name": "ForRouletteObject"},
        roulette_set("Eff_Roulette_ALL_itudemo" if charge else "Eff_Roulette_ALL", charge),
        {"name": "Light", "rotation": [50, -30, 0], "components": [{"class": "Light", "fields": {"m_Type": 1}}]},
    ]


def prize(pocket, kind, item_id, count, rarity, name):
    return {
        "item_id": str(item_id),
        "type": kind,
        "count": count,
        "rarity": rarity,
        "icon_background": 0,
        "name": name,
        "level": 1,
        "composition_count": 0,
        "pocket": pocket,
    }


def pockets(total, seed):
    rows = []
    for n in range(total):
        pocket = n % 10
        kind = (1, 2, 7)[(n + seed) % 3]
        if kind == 1:
            rows.append(prize(pocket, 1, 0, 500 * (pocket + 1), 1, "Label_Filter_Item_Kor"))
        elif kind == 2:
            rows.append(prize(pocket, 2, 0, 5 + pocket, 2, "Label_Filter_Item_Gem"))
        else:
            # The name key is the ingredient's own (its id), as the texts list them.
            rows.append(prize(pocket, 7, 20 + pocket, 1 + n // 10, 3, "Roulette_Prize_Ingredient_%02d" % (20 + pocket)))
    return rows


# The icon bundles of the reward roulette's prizes (the icon loader's names: kind prefix and four digits).
# The reward roulette's fixture names ingredients 1, 21 and 22; the paid roulettes' prizes ingredients 20 to 29.
ICON_BUNDLES = [("iKor0001", "Kor", (200, 160, 40)), ("iGem0001", "Gem", (60, 140, 220)),
                ("iIngredient0001", "Ingredient", (120, 120, 120))] + [
                ("iIngredient%04d" % n, "Ingredient", (40 + 20 * (n - 20), 170 - 8 * (n - 20), 80 + 9 * (n - 20)))
                for n in range(20, 30)] + [
                # The placeholder draw every paid roulette scene loads first: ingredient 70 and weapons 3 and 20.
                ("iIngredient0070", "Ingredient", (150, 90, 60)), ("iWeapon0003", "Weapon", (170, 170, 190)),
                ("iWeapon0020", "Weapon", (190, 110, 110)),
                # The material panel's creatable bike (content/fixtures/unlock_bikes.json).
                ("iBike0006", "Bike", (90, 160, 200))]
ICON_BUNDLES += BANNER_BUNDLES


# What an icon shows: its kind's picture in its colour on a dark square (a PNG of our own drawing: the 3D prize cards
# map the whole picture); a paid roulette's banner, its name (drawn by the content builder in the pixel font).
def shape(kind, x, y):
    """Whether the picture of `kind`, drawn on 32 x 32, covers the point (x, y)."""
    cx, cy = x - 15.5, y - 15.5
    r = (cx * cx + cy * cy) ** 0.5
    if kind == "Kor":  # a coin: a ring with a bar across
        return 9 <= r <= 12 or (r < 9 and abs(cx) < 2)
    if kind == "Gem":  # a cut gem: a diamond
        return abs(cx) + abs(cy) * 0.8 <= 11
    if kind == "Ingredient":  # a material: a ring
        return 6 <= r <= 11
    if kind == "Weapon":  # a sword: a blade from the lower left up to the right, a cross guard near its hilt
        along, across = (cx - cy) / 2 ** 0.5, (cx + cy) / 2 ** 0.5
        return (abs(across) < 1.6 and -12 < along < 12) or (abs(along + 6) < 1.2 and abs(across) < 5)
    if kind == "Bike":  # a bike: two wheels and a frame
        wheel = lambda wx: 4 <= ((x - wx) ** 2 + (y - 21) ** 2) ** 0.5 <= 6
        return wheel(8) or wheel(24) or (abs(y - 15) < 1.5 and 8 <= x <= 24)
    return False


def icon_png(path, kind, rgb):
    # The icon loader's size for these kinds (114 x 114): the 3D cards map that many pixels of the picture.
    dark, colour, k = (28, 36, 48, 255), rgb + (255,), 32 / ICON_SIZE

    def pixel(x, y):
        edge = x < 6 or y < 6 or x >= ICON_SIZE - 6 or y >= ICON_SIZE - 6
        return colour if edge or shape(kind, x * k, y * k) else dark

    png(path, ICON_SIZE, ICON_SIZE, pixel)


def icon_bundle(name, folder, rgb):
    base = "Assets/ABResources/Icon/%s/%s" % (folder, name)
    if folder == "ChargeRoulette":
        image = {"size": [320, 180], "color": "#%02x%02x%02xff" % rgb, "frame": "#ffffffff", "frameWidth": 4,
                 "text": BANNER_WORDS[name], "textScale": 4}
        picture = {"path": base + ".png", "texture": {"image": image, "filter": "Point", "wrap": "Clamp"}}
    else:
        image = {"size": [ICON_SIZE, ICON_SIZE]}
        picture = {"path": base + ".png", "png": "icons/%s.png" % name.lower()}
    # The icon's material carries the 2D layer's sprite shader, so the prize cards on the set draw it too.
    with open(os.path.join(HERE, "..", "shaders", "GUI3D_AlphaBlendBack.shader"), encoding="utf-8") as f:
        shader = f.read()
    return {"name": name, "version": 3, "assets": [
        {"path": base + ".prefab", "main": True, "prefab": {"components": [{"class": "UIAtlas", "fields": {
            "material": {"asset": base + ".mat"},
            "mSprites": [{"name": name, "x": 0, "y": 0, "width": image["size"][0], "height": image["size"][1]}]}}]}},
        {"path": base + ".mat", "engineObject": {"class": "Material", "fields": {
            "m_Shader": {"asset": base + ".shader"},
            "m_SavedProperties": {"m_TexEnvs": [["_MainTex", {"m_Texture": {"asset": base + ".png"}}]]}}}},
        {"path": base + ".shader", "engineObject": {"class": "Shader", "fields": {"m_Script": shader}}},
        picture]}


def mission_reward():
    """The test game server's end of mission 1001: ten pockets of several kinds (the soft currency, gems, orbiums,
    ingredients and a material without an icon), a bonus item on pocket 4, a rare drop on pocket 6, three stoppable
    pockets, a gauge that fills past the mission's threshold of 10, and the gem totals for 1 to 9 added pockets; and
    the ten named pockets of each of the world's chapter missions, with the weights the server draws the stop by."""
    kinds = KINDS
    reward = []
    for pocket in range(10):
        kind, item_id, count, rarity, name = kinds[pocket % 5]
        reward.append(prize(pocket, kind, item_id, count * (1 + pocket // 5), rarity, name))
    row = {"mission_id": 1001, "reward": reward, "hit_pockets": [2, 5, 7],
           "is_item_bonus": True, "item_bonus": [prize(4, 7, 22, 1, 2, "Roulette_Prize_Ingredient_22")],
           "is_rare_drop": True, "rare_drop": [prize(6, 4, 1, 1, 3, "Roulette_Prize_Orbium_02")],
           "mission_point": 8, "add_mission_point": 4}
    for n, total in enumerate([5, 12, 20, 30, 45, 60, 80, 100, 130], start=1):
        row["roulette_use_gem_%d" % n] = total
    # Every chapter mission of the world (the missions' chapter table) ends on the common end reply (its stoppable
    # pocket, gauge and prices) with ten named prizes of its own (chapter_wheels.py, which the missions' Rewards tabs
    # list too), every pocket a different kind: these are the prizes a person wins. Without its row a mission's
    # wheel would be the common reply's, whose one prize is a material: all ten pockets fillers.
    with open(CHAPTER_MISSIONS, encoding="utf-8") as f:
        chapter_missions = [m["id"] for m in json.load(f)]
    rows = [row]
    for mission, mission_id in enumerate(chapter_missions):
        reward = [prize(*pocket) for pocket in chapter_wheel(mission)]
        # The server draws the pockets the ring may stop on by these weights (its own member, not sent): the
        # common prizes often, the rarest seldom, so that the wheel decides and a rare prize is a rare win. Three of
        # them, as the prologue's wheel has: the ring stops on the drawn pocket that the tap's moment brings up
        # first, so the stop's timing chooses among them (with one, every tap won the same pocket).
        rows.append({"mission_id": mission_id, "reward": reward,
                     "pocket_weights": [POCKET_WEIGHT[p["rarity"]] for p in reward],
                     "stoppable_count": STOPPABLE_COUNT})
    return rows


def prize_items():
    """The item rows the test game server gives for the bracing plate and the parts packs the roulettes hand out
    (ingredients 20 to 29, type 7): general materials (use type 1) with a name key of their own (9300 + id, "Parts
    pack N"), their icon, a sale price, so that a won prize is listed, sold and named among the player's materials.
    None is held at the start: the server keeps them as descriptions for what a prize credits."""
    rarities = {item_id: rarity for kind, item_id, _, rarity, _ in KINDS + CHAPTER_KINDS if kind == 7}
    packs = [{"id": n * 10, "item_id": n, "name": 9300 + n, "use_type": 1, "material_type": 0,
              "rarity": rarities.get(n, 3), "price": 40 * rarities.get(n, 3), "count": 0, "is_new": False,
              "asset_bundle_name": "iIngredient%04d" % n} for n in range(20, 30)]
    # Mission 1001's material prize, the bracing plate: a general material of its own (name key 9313), so that a
    # won plate is listed as itself and not as a row of the pattern the server gives an item it does not know.
    plate = {"id": BRACING_PLATE * 10, "item_id": BRACING_PLATE, "name": 9300 + BRACING_PLATE, "use_type": 1,
             "material_type": 0, "rarity": 2, "price": 80, "count": 0, "is_new": False, "asset_bundle_name": "i"}
    # The end bridge's filler prize, parts pack 1, which the common end's and the raid reward's wheels name in every
    # pocket they fill: a general material of its own (name key 9330; 9301 is the steel bolt's).
    filler = {"id": 10, "item_id": 1, "name": 9330, "use_type": 1, "material_type": 0, "rarity": 1, "price": 40,
              "count": 0, "is_new": False, "asset_bundle_name": "iIngredient0001"}
    return [plate, filler] + packs


def prize_orbiums():
    """What the orbium the wheels hand out (kind 4: the Blue orbium, item 2, and the rare Red orbium, item 1) are as
    rows of the player's orbium box: the name key (a number, as orbium rows give it, with the text the wheel's pocket
    shows) and the icon of its colour, the one a wheel's pocket draws by the item's id (iOrbium0001 red, iOrbium0002
    blue). The test game server makes a won orbium's row of its kind from these."""
    return [{"orbium_id": 1, "name": 930014, "rarity": 3, "asset_bundle_name": "iOrbium0001"},
            {"orbium_id": 2, "name": 930013, "rarity": 2, "asset_bundle_name": "iOrbium0002"}]


# The pockets a chapter mission's end draws for its wheel to stop on.
STOPPABLE_COUNT = 3
# The chance weight of a pocket by its prize's rarity (1 common to 3 rare).
POCKET_WEIGHT = {1: 6, 2: 3, 3: 1}


class MenuKit:
    """The 2D widgets of the menu prefabs, in the form the UI kit's prefabs take (layer "UI", the kit's atlas)."""
    ATLAS = {"resource": "UI/Atlas/UIAtlas"}
    FONT = {"resource": "UI/Font/Dynamic"}

    @staticmethod
    def node(name, pos=(0, 0), components=(), children=()):
        o = {"name": name, "layer": "UI", "position": [pos[0], pos[1], 0], "components": list(components)}
        if children:
            o["children"] = list(children)
        return o

    @staticmethod
    def ref(path, component=None):
        return {"object": path, "component": component} if component else {"object": path}

    @classmethod
    def sprite(cls, name, w, h, depth, pos=(0, 0)):
        return cls.node(name, pos, [{"class": "UISprite", "fields": {
            "mAtlas": cls.ATLAS, "mSpriteName": "Button" if w > 32 else "Marker", "mWidth": w, "mHeight": h,
            "mDepth": depth, "mType": "Sliced"}}])

    @classmethod
    def button(cls, name, pos, w, h, depth, target, component, method, key=None, look=None):
        kids = []
        if key:
            kids.append(cls.node(name + "Label", (0, 0), [
                {"class": "UILabel", "fields": {"mTrueTypeFont": cls.FONT, "mFontSize": 20, "mText": key,
                                                "mWidth": w - 10, "mHeight": h - 12, "mDepth": depth + 1,
                                                "mColor": "#ffffffff"}},
                {"class": "UILocalize", "fields": {"key": key}}]))
        sprite = cls.sprite(name, w, h, depth)["components"][0]
        if look:
            sprite["fields"]["mSpriteName"] = look
        return cls.node(name, pos, [sprite, {"class": "BoxCollider", "fields": {"m_Size": [w, h, 1]}},
                                    {"class": "UIButton", "fields": {"onClick": [
                                        {"mTarget": cls.ref(target, component), "mMethodName": method}]}}], kids)

    @classmethod
    def screen(cls, name, component, fields, children):
        return cls.node(name, (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 2}},
                                       {"class": component, "fields": fields}], children)


def menu_prefabs():
    """The roulette menu "Prefabs/UI/Menu_Roulette" (the banners' strip with its arrows and page dots, the three start
    buttons and their labels) and its banner "Prefabs/UI/UI_RouletteBannerItem", in the shop screens' widget forms."""
    kit = MenuKit
    m = "Menu_Roulette"
    info = m + "/RouletteInfo"

    def start(name, x, key):
        return kit.button(name, (x, -200), 220, 64, 4, m, "UI_Roulette", "onClick_StarRoulette", key=key)

    # The page dots (one per banner) and the highlight over the page shown.
    dots = [kit.sprite("Dot%d" % i, 16, 16, 5, (-24 + 24 * i, 0)) for i in range(3)]
    for dot in dots:
        dot["components"][0]["fields"]["mSpriteName"] = "Tile"
    on = kit.sprite("DotOn", 16, 16, 6, (-24, 0))
    on["components"][0]["fields"]["mSpriteName"] = "Badge"
    dots.append(on)
    menu = kit.screen(m, "UI_Roulette", {
        "rouletteInfoObj": kit.ref(info),
        "rouletteInfoListParent": kit.ref(info + "/Grid"),
        "scrollBanner": kit.ref(info + "/Pages", "UI_ScrollBanner"),
        "normalButton": kit.ref(m + "/Normal", "UIButton"),
        "campaignButton": kit.ref(m + "/Campaign", "UIButton"),
        "ticketButton": kit.ref(m + "/Ticket", "UIButton"),
        "buttonLabel": [kit.ref(m + "/Normal/NormalLabel", "UILabel"), kit.ref(m + "/Campaign/CampaignLabel", "UILabel")],
        "ticketButtonLabel": kit.ref(m + "/Ticket/TicketLabel", "UILabel"),
        "leftButton": kit.ref(info + "/Left"),
        "rightButton": kit.ref(info + "/Right"),
    }, [
        kit.node("RouletteInfo", (0, 40), [], [
            # One banner in view: the strip is clipped to a banner's size, and a turn springs it by that width.
            kit.node("Grid", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 3, "mClipping": 3,
                                                                      "mClipRange": [0, 0, 640, 360],
                                                                      "mClipSoftness": [4, 4]}},
                                      {"class": "UIScrollView", "fields": {"movement": "Horizontal"}},
                                      {"class": "UIGrid", "fields": {"arrangement": "Horizontal", "maxPerLine": 0,
                                                                     "cellWidth": 640, "cellHeight": 360}}]),
            # The banners turn by their arrows only: the player picks the roulette the start button spins, and a
            # turn every five seconds took the picked one away under the tap.
            kit.node("Pages", (0, -200), [{"class": "UI_ScrollBanner", "fields": {
                "autoNextPageSeconds": -1.0,
                "bannerPages": [kit.ref(info + "/Pages/Dot%d" % i, "UISprite") for i in range(3)],
                "bannerPageOn": kit.ref(info + "/Pages/DotOn", "UISprite"),
                "scrollView": kit.ref(info + "/Grid", "UIScrollView")}}], dots),
            kit.button("Left", (-380, 0), 64, 96, 4, info + "/Pages", "UI_ScrollBanner", "onClick_BannerLeft",
                       look="ArrowLeft"),
            kit.button("Right", (380, 0), 64, 96, 4, info + "/Pages", "UI_ScrollBanner", "onClick_BannerRight",
                       look="ArrowRight")]),
        # The start buttons stand in one place under the banner (one shows at a time): side by side, the button
        # moved with each page, and a tap where it was met nothing.
        start("Normal", 0, "Label_Menu_Roulette_Button_Start"),
        start("Campaign", 0, "Label_Menu_Roulette_Button_Start"),
        start("Ticket", 0, "Label_Menu_Roulette_TicketButton"),
    ])
    menu["active"] = False
    banner = kit.node("UI_RouletteBannerItem", (0, 0), [
        {"class": "UI_RouletteBannerItem", "fields": {
            "bannerSprite": kit.ref("UI_RouletteBannerItem/Banner", "UISprite")}}],
        [kit.sprite("Banner", 640, 360, 3)])
    return [{"path": "Prefabs/UI/Menu_Roulette", "prefab": menu},
            {"path": "Prefabs/UI/UI_RouletteBannerItem", "prefab": banner}]


def main():
    roulettes = [
        {"id": "101", "gem": 10, "ticket_id": "0", "started": 1, "hit_pocket": 3, "is_rare": 1,
         "hit_roulette_name": "", "reward": pockets(12, 0)},
        {"id": "102", "gem": 15, "ticket_id": "12", "started": 1, "hit_pocket": 7, "is_rare": 2,
         "hit_roulette_name": "", "reward": pockets(30, 1)},
        {"id": "103", "gem": 30, "ticket_id": "0", "started": 0, "hit_pocket": 0, "is_rare": 0,
         "hit_roulette_name": "", "reward": pockets(10, 2)},
    ]
    # The menu's rows of each (the synchronisation's "roulette" table): 101 a campaign and 102 with a ticket are in
    # session at the server clock (2026/12/17), 103 starts later.
    listed = {"101": (1, "2026/12/01 00:00:00", "2027/01/31 23:59:59"),
              "102": (0, "2026/12/01 00:00:00", "2027/01/31 23:59:59"),
              "103": (0, "2027/02/01 00:00:00", "2027/03/31 23:59:59")}
    for r in roulettes:
        campaign, start, end = listed[r["id"]]
        r.update({"roulette_name": "ChargeRoulette_Name_" + r["id"], "type": 1, "is_campaign": campaign,
                  "asset_bundle_name": "iChargeRoutelle" + r["id"].zfill(4), "start_date": start, "end_date": end})
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(roulettes, f, indent=1, ensure_ascii=False)
        f.write("\n")
    with open(REWARDS, "w", encoding="utf-8") as f:
        json.dump(mission_reward(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    with open(PRIZE_ITEMS, "w", encoding="utf-8") as f:
        json.dump(prize_items(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    with open(PRIZE_ORBIUMS, "w", encoding="utf-8") as f:
        json.dump(prize_orbiums(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    write_sources()
    write_button_sources()
    for name, folder, rgb in ICON_BUNDLES:
        if folder != "ChargeRoulette":
            icon_png(os.path.join(ICONS, name.lower() + ".png"), folder, rgb)
    parts = {"bundles": [icon_bundle(name, folder, rgb) for name, folder, rgb in ICON_BUNDLES],
             "player": {"levels": {"Roulette": scene(False), "ChargeRoulette": scene(True)},
                        "resources": menu_prefabs() + controller_resources() + [controller_resource()]}}
    with open(PARTS, "w", encoding="utf-8") as f:
        json.dump(with_button_sounds(parts), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
