#!/usr/bin/env python3
"""Writes content/parts/mission.json: the mission screens' layouts (the mission menu, the mission select with its
status panel, the supporter choice) and the list items they make, in the content builder's object description
form. Run it after changing a layout here; the part file is what the builder reads."""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.dont_write_bytecode = True
from icon_atlas import icon_atlas_bundle  # noqa: E402  the icon bundles' form, shared
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from button_sounds import with_button_sounds  # noqa: E402  the menus' click on every kit button

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FONT = {"resource": "UI/Font/Dynamic"}
UI_ATLAS = {"resource": "UI/Atlas/UIAtlas"}


def label(name, pos, size, text="", font=20, depth=5, color="#ffffffff", active=True):
    node = {"name": name, "layer": "UI", "position": list(pos), "components": [
        {"class": "UILabel", "fields": {"mTrueTypeFont": FONT, "mFontSize": font, "mText": text, "mWidth": size[0],
                                        "mHeight": size[1], "mDepth": depth, "mColor": color}}]}
    if text.startswith("Label_"):
        # A fixed text given by its localisation key.
        node["components"].append({"class": "UILocalize", "fields": {"key": text}})
    if not active:
        node["active"] = False
    return node


def sprite(name, pos, size, sprite_name="White", depth=1, color=None, sliced=False, active=True, children=None,
           extra=None):
    fields = {"mAtlas": UI_ATLAS, "mSpriteName": sprite_name, "mWidth": size[0], "mHeight": size[1], "mDepth": depth}
    # The kit's framed plates are always sliced: drawn whole, their frame would grow with the widget.
    if sliced or sprite_name in ("Button", "Frame"):
        fields["mType"] = "Sliced"
    if color:
        fields["mColor"] = color
    node = {"name": name, "layer": "UI", "position": list(pos), "components": [{"class": "UISprite", "fields": fields}]}
    if extra:
        node["components"] += extra
    if not active:
        node["active"] = False
    if children:
        node["children"] = children
    return node


def button(name, pos, size, target, component, method, text="", sprite_name="Button", depth=3, color=None,
           children=None):
    kids = [label("Label", (0, 0, 0), (size[0] - 10, size[1] - 8), text, 20, depth + 1)] if text else []
    kids += children or []
    return sprite(name, pos, size, sprite_name, depth, color, True, True, kids, extra=[
        {"class": "BoxCollider", "fields": {"m_Size": [size[0], size[1], 1]}},
        {"class": "UIButton", "fields": {"onClick": [{"mTarget": {"object": target, "component": component},
                                                      "mMethodName": method}]}}])


def empty(name, pos=(0, 0, 0), components=None, children=None, active=True):
    node = {"name": name, "layer": "UI", "position": list(pos), "components": components or []}
    if children:
        node["children"] = children
    if not active:
        node["active"] = False
    return node


def grid(name, pos, cell, per_line=0, vertical=True):
    return empty(name, pos, [{"class": "UIGrid", "fields": {"arrangement": 1 if vertical else 0,
                                                             "cellWidth": cell[0], "cellHeight": cell[1],
                                                             "maxPerLine": per_line}}])


def scroll_view(name, pos, clip, children, depth=2, active=True, clip_centre=(0, 0)):
    # A list's scroll view: its own panel, clipping the list to the area `clip` (width, height) around
    # `clip_centre`, as the view's dragging and resetting need.
    return empty(name, pos, [{"class": "UIPanel", "fields": {"mDepth": depth, "mClipping": 3,
                                                             "mClipRange": [clip_centre[0], clip_centre[1], clip[0],
                                                                            clip[1]],
                                                             "mClipSoftness": [4, 4]}},
                             # The older "scale" form is cleared, or it would set the movement. A wheel step (0.1
                             # on the scroll axis) moves the list about half a row (the kit's 0.25 moves it 2 px).
                             {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0],
                                                                  "scrollWheelFactor": 3.0}}],
                 children=children,
                 active=active)


def drag_rows(size):
    # A row of a scrolled list that takes no tap still catches the drag and the wheel over it, which move the list:
    # without a collider the pointer finds nothing under it and a list longer than its view shows its first rows only.
    return [{"class": "BoxCollider", "fields": {"m_Size": [size[0], size[1], 1]}}, "UIDragScrollView"]


def ref(path, component=None):
    r = {"object": path}
    if component:
        r["component"] = component
    return r


def prefab(path_name, root):
    return {"path": "Prefabs/UI/" + path_name, "prefab": root}


# ---- list items ----

def mission_item():
    n = "UI_MissionItem"
    root = sprite(n, (0, 0, 0), (760, 96), "Frame", 4, sliced=True, extra=[
        {"class": "BoxCollider", "fields": {"m_Size": [760, 96, 1]}}, "UIDragScrollView",
        {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(n, n), "mMethodName": "onClick_MissionItem"}]}},
        {"class": n, "fields": {"name": ref(n + "/Name", "UILabel"), "clear": ref(n + "/Clear"),
                                "newer": ref(n + "/New"), "clearRank": ref(n + "/Rank"),
                                "clearRankValue": ref(n + "/Rank/Value", "UILabel"),
                                "gasoline": ref(n + "/Gasoline", "UILabel"),
                                "missionPointValue": ref(n + "/Points", "UILabel")}}])
    root["children"] = [
        # Between the NEW and clear tags on its left and the gasoline on its right, so a long name shrinks clear of
        # both.
        label("Name", (-62, 14, 0), (396, 32), "", 24, 6),
        # The gasoline a ride costs and the mission's points against its threshold, each after its name.
        label("GasolineName", (205, 14, 0), (80, 24), "Label_CommonMenu_Gasoline", 14, 6, "#c0c8d0ff"),
        label("Gasoline", (300, 14, 0), (100, 30), "", 22, 6, "#ffe080ff"),
        label("PointsName", (205, -22, 0), (80, 24), "Label_Menu_Mission_Item_Points", 14, 6, "#c0c8d0ff"),
        label("Points", (300, -22, 0), (100, 26), "", 18, 6),
        sprite("Clear", (-330, -22, 0), (80, 26), "TagClear", 6, active=False),
        sprite("New", (-330, 22, 0), (80, 26), "TagNew", 6, active=False),
        empty("Rank", (-200, -22, 0), children=[label("Value", (0, 0, 0), (120, 26), "", 18, 6)], active=False),
    ]
    return prefab(n, root)


def chapter_item():
    n = "UI_ChapterItem"
    root = sprite(n, (0, 0, 0), (760, 96), "Frame", 4, sliced=True, extra=[
        {"class": "BoxCollider", "fields": {"m_Size": [760, 96, 1]}}, "UIDragScrollView",
        {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(n, n), "mMethodName": "onClick_ChapterItem"}]}},
        {"class": n, "fields": {"name": ref(n + "/Name", "UILabel"), "limitDate": ref(n + "/Limit", "UILabel"),
                                "status": ref(n + "/Status")}}])
    root["children"] = [
        label("Name", (0, 10, 0), (560, 34), "", 26, 6),
        label("Limit", (220, -26, 0), (280, 24), "", 16, 6, active=False),
        # The status is the label the item writes ("new", "clear"), on its plate.
        dict(label("Status", (-320, 20, 0), (90, 24), "", 16, 7, active=False),
             children=[sprite("Plate", (0, 0, 0), (96, 28), "Button", 6, "#e0a020ff")]),
    ]
    return prefab(n, root)


def event_item():
    n = "UI_EventItem"
    root = sprite(n, (0, 0, 0), (760, 120), "Frame", 4, sliced=True, extra=[
        {"class": "BoxCollider", "fields": {"m_Size": [760, 120, 1]}}, "UIDragScrollView",
        {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(n, n), "mMethodName": "onClick_EventItem"}]}},
        {"class": n, "fields": {"eventMissionSprite": ref(n + "/Banner"), "limitDate1": ref(n + "/End", "UILabel"),
                                "limitDate2": ref(n + "/Left", "UILabel"), "filter": ref(n + "/Filter"),
                                "bonusTime": ref(n + "/BonusTime")}}])
    root["children"] = [
        # Untinted: the event's own banner picture loads into it in its own colours.
        sprite("Banner", (-120, 0, 0), (480, 100), "White", 5, "#ffffffff"),
        label("End", (250, 20, 0), (240, 24), "", 16, 6),
        label("Left", (250, -16, 0), (240, 24), "", 16, 6),
        sprite("Filter", (0, 0, 0), (760, 120), "White", 8, "#00000060", active=False),
        empty("BonusTime", (300, 44, 0)),
    ]
    return prefab(n, root)


def clear_condition():
    n = "UI_ClearCondition"
    root = empty("ClearCondition", components=[
        {"class": n, "fields": {"ClearConditionNumber": ref("ClearCondition/Number"),
                                "ClearCondition": ref("ClearCondition/Text"), "Icon": ref("ClearCondition/Icon")}}])
    # The icon as laid out is the goal flag, which a distance and a sweep keep (the other kinds load or name theirs).
    root["children"] = [label("Number", (-180, 0, 0), (60, 26), "", 18, 6), label("Text", (20, 0, 0), (300, 26), "", 18, 6),
                        sprite("Icon", (200, 0, 0), (40, 40), "icon_GoalMission", 6)]
    return prefab(n, root)


# The reward badges (MenuHelper's reward type sprite): the first-clear mark, the bonus mark and the roulette pocket's
# number, so the Rewards tab tells a first-clear reward from a prize of the wheel and names the prize's pocket.
BADGE_ATLAS = "UI/Atlas/RewardBadgeAtlas"


def badge_atlas():
    badges = [("ic_firstclear", "1ST", "#c04040ff"), ("ic_spmark", "SP", "#c08020ff")]
    badges += [("roulette_no%02d" % n, "%02d" % n, "#3060a0ff") for n in range(1, 11)]
    sprites = [{"name": name, "image": {"size": [40, 20], "color": colour, "frame": "#ffffffff", "frameWidth": 1,
                                        "text": text}} for name, text, colour in badges]
    return {"path": BADGE_ATLAS, "atlas": {"padding": 1, "filter": "Point",
                                           "shader": "shaders/Unlit_TransparentColored.shader", "sprites": sprites}}


def badge(name, pos):
    node = sprite(name, pos, (40, 20), "roulette_no01", 7)
    node["components"][0]["fields"]["mAtlas"] = {"resource": BADGE_ATLAS}
    return node


def reward_item():
    n = "UI_MissionRewardItem"
    p = n + "/"
    root = sprite(n, (0, 0, 0), (360, 90), "Frame", 4, sliced=True, extra=drag_rows((360, 90)) + [
        {"class": n, "fields": {"icon": ref(p + "Icon"), "iconBg": ref(p + "IconBg", "UISprite"),
                                "itemName": ref(p + "Name", "UILabel"), "itemType": ref(p + "Type", "UILabel"),
                                "rarity": ref(p + "Rarity", "UISprite"), "rewardCount": ref(p + "Count"),
                                "rewardCountValue": ref(p + "Count/Value", "UILabel"),
                                "countLabelSet": ref(p + "Owned"), "countValue": ref(p + "Owned/Value", "UILabel"),
                                "rewardType": ref(p + "Badge", "UISprite"), "ownedLabelObject": ref(p + "Obtained"),
                                "level": ref(p + "Level", "UILabel"), "overLimitMark": ref(p + "OverLimit"),
                                "overLimitMarkLabel": ref(p + "OverLimit/Value", "UILabel")}}])
    root["children"] = [
        sprite("IconBg", (-140, 0, 0), (72, 72), "White", 5, "#606060ff"),
        sprite("Icon", (-140, 0, 0), (64, 64), "Marker", 6),
        label("Name", (40, 16, 0), (240, 26), "", 18, 6),
        label("Type", (40, -16, 0), (240, 22), "", 14, 6),
        sprite("Rarity", (-140, -38, 0), (60, 14), "White", 7, "#ffd040ff"),
        badge("Badge", (-170, 34, 0)),
        empty("Count", (-110, -30, 0), children=[label("Value", (0, 0, 0), (60, 20), "", 14, 8)], active=False),
        # The owned count, the obtained mark and the level keep 10 pixels inside the row's frame.
        empty("Owned", (130, -25, 0), children=[label("Value", (0, 0, 0), (80, 20), "", 14, 8)], active=False),
        sprite("Obtained", (130, 25, 0), (70, 20), "Button", 7, "#40c060ff", active=False),
        label("Level", (-110, 25, 0), (60, 20), "", 14, 8, active=False),
        empty("OverLimit", (150, 0, 0), children=[label("Value", (0, 0, 0), (60, 20), "", 14, 8)], active=False),
    ]
    return prefab(n, root)


def skill_chunk(item, name, pos):
    # One skill slot of a supporter row: the skill's icon and its level over the icon's foot.
    p = item + "/Skills/" + name + "/"
    return empty(name, pos, [{"class": "SupportSkillChunk", "fields": {"icon": ref(p + "Icon", "UISprite"),
                                                                       "level": ref(p + "Level", "UILabel")}}],
                 children=[sprite("Icon", (0, 0, 0), (36, 36), "Marker", 6),
                           label("Level", (0, -14, 0), (40, 14), "", 12, 7)])


def ticket_parts(owner, name, pos, size, method=None, text=None):
    # A recovery ticket's slot or button: icon with background and rarity, the owned count and the time it saves.
    if method:
        node = button(name, pos, size, owner, "UI_SupportSelect", method, "", depth=3)
    else:
        node = sprite(name, pos, size, "Frame", 3, sliced=True)
    node.setdefault("children", [])
    node["children"] += [
        sprite("IconBg", (-size[0] // 2 + 32, 0, 0), (48, 48), "White", 4, "#304060ff"),
        sprite("Icon", (-size[0] // 2 + 32, 0, 0), (44, 44), "Marker", 5),
        sprite("Rarity", (-size[0] // 2 + 32, -22, 0), (40, 12), "Button", 6),
        label("Count", (28, 10, 0), (size[0] - 70, 20), "", 16, 5),
        label("Effect", (28, -12, 0), (size[0] - 70, 20), "", 14, 5, "#a0ffa0ff"),
    ]
    if method:
        node["children"] += [sprite("Enable", (0, size[1] // 2 - 8, 0), (size[0] - 20, 8), "White", 6, "#40c060ff"),
                             sprite("Disable", (0, size[1] // 2 - 8, 0), (size[0] - 20, 8), "White", 6, "#606060ff",
                                    active=False)]
    if text:
        node["children"].append(label("Label", (0, -size[1] // 2 + 14, 0), (size[0] - 10, 20), text, 14, 5))
    return node


def support_item():
    n = "UI_SupportSelectItem"
    p = n + "/"
    root = sprite(n, (0, 0, 0), (420, 110), "Frame", 4, sliced=True, extra=[
        {"class": "BoxCollider", "fields": {"m_Size": [420, 110, 1]}}, "UIDragScrollView",
        {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(n, n), "mMethodName": "onClick_Support"}]}},
        {"class": n, "fields": {"name": ref(p + "Name", "UILabel"), "level": ref(p + "Level", "UILabel"),
                                "icon": ref(p + "Icon"), "sortieSliderTime": ref(p + "Countdown", "UILabel"),
                                "sortie": ref(p + "Sortie", "UILabel"), "sortieFilter": ref(p + "Veil"),
                                "skillObjects": [ref(p + "Skills")],
                                "skill": [ref(p + "Skills/Skill%d" % i, "SupportSkillChunk") for i in (1, 2)]}}])
    root["children"] = [
        sprite("Icon", (-160, 0, 0), (88, 88), "Marker", 5),
        label("Name", (30, 24, 0), (260, 28), "", 22, 6),
        # The level (the friendship the Talk screen shows) keeps the left of its line, from the icon's edge, and a
        # resting supporter's countdown the right, beside it.
        label("Level", (-42, -6, 0), (140, 24), "", 16, 6),
        label("Sortie", (30, -34, 0), (260, 22), "", 16, 6, "#a0ffa0ff"),
        empty("Skills", (180, 0, 0), children=[skill_chunk(n, "Skill%d" % i, (0, 24 - 48 * (i - 1), 0)) for i in (1, 2)]),
        sprite("Veil", (0, 0, 0), (420, 110), "White", 8, "#00000080", active=False),
        label("Countdown", (108, -6, 0), (150, 24), "", 16, 9, "#ffe080ff", active=False),
    ]
    return prefab(n, root)


def mission_status():
    n = "UI_MissionStatus"
    p = n + "/"
    root = sprite(n, (0, 0, 0), (560, 420), "Frame", 2, sliced=True, extra=[
        {"class": n, "fields": {"baseInfo": [ref(p + "Base")], "rewardInfo": [ref(p + "Reward")],
                                "enemyInfo": [ref(p + "Enemy")], "missionName": ref(p + "Base/Name"),
                                "stageSprite": ref(p + "Base/Stage"), "clearItemLabel": ref(p + "Base/Clear/Heading"),
                                "clearItemName": ref(p + "Base/Clear/Item"), "sponsorDescription": ref(p + "Base/Description"),
                                "clearConditionSet": [ref(p + "Base/Short"), ref(p + "Base/Long")],
                                "clearConditionScrollView": [ref(p + "Base/Short"), ref(p + "Base/Long")],
                                "clearConditionParent": [ref(p + "Base/Short/Grid"), ref(p + "Base/Long/Grid")],
                                "clearSet": ref(p + "Base/Clear"), "rewardScrollView": ref(p + "Reward"),
                                "rewardParent": ref(p + "Reward/Grid"), "enemyScrollView": ref(p + "Enemy"),
                                "bossGrid": ref(p + "Enemy/Bosses"), "enemyGrid": ref(p + "Enemy/Enemies"),
                                "tabRewardInfo": ref(p + "Tabs/Reward"),
                                "tabGrid": ref(p + "Tabs"), "clearItemSprite": ref(p + "Base/Clear/Icon"),
                                "clearItemIconBackground": ref(p + "Base/Clear/IconBg"),
                                "clearItemRarity": ref(p + "Base/Clear/Rarity", "UISprite"),
                                "menuAtlas": {"resource": "UI/Atlas/MenuAtlas"},
                                "creatableParent": ref(p + "Base/Creatable"),
                                "creatableMaterialName": ref(p + "Base/Creatable/Material"),
                                "creatableEquipmentName": ref(p + "Base/Creatable/Name"),
                                "creatableEquipementIcon": ref(p + "Base/Creatable/Icon"),
                                "creatableEquipementIconBackground": ref(p + "Base/Creatable/IconBg"),
                                "creatableEquipmentRarity": ref(p + "Base/Creatable/Rarity", "UISprite")}}])
    tabs = empty("Tabs", (-170, 180, 0), [{"class": "UIGrid", "fields": {"arrangement": 0, "cellWidth": 170,
                                                                     "cellHeight": 40}}],
                 children=[button("Base", (0, 0, 0), (160, 40), n, n, "onClick_BaseInfo", "Label_Menu_Mission_Tab_Base"),
                           button("Reward", (170, 0, 0), (160, 40), n, n, "onClick_RewardInfo",
                                  "Label_Menu_Mission_Tab_Reward"),
                           button("Enemy", (340, 0, 0), (160, 40), n, n, "onClick_EnemyInfo",
                                  "Label_Menu_Mission_Tab_Enemy")])
    base = empty("Base", children=[
        label("Name", (0, 130, 0), (500, 30), "", 24, 4),
        sprite("Stage", (-170, 60, 0), (180, 100), "White", 3),
        label("Description", (100, 60, 0), (320, 90), "", 16, 4),
        # With a first-clear reward the outline shows it under the description and the goals below it, as wide as
        # the goals alone (the short block beside it cut a goal's text at its edge).
        empty("Clear", (-130, -35, 0), children=[label("Heading", (0, 30, 0), (260, 24), "", 16, 4),
                                                 label("Item", (30, 0, 0), (200, 24), "", 18, 4),
                                                 sprite("IconBg", (-100, 0, 0), (44, 44), "White", 3, "#606060ff"),
                                                 sprite("Icon", (-100, 0, 0), (40, 40), "Marker", 4),
                                                 sprite("Rarity", (-100, -26, 0), (44, 8), "White", 5, "#ffd040ff")]),
        empty("Creatable", (130, -35, 0), active=False, children=[
            label("Material", (30, 12, 0), (200, 20), "", 14, 4), label("Name", (30, -12, 0), (200, 22), "", 16, 4),
            sprite("IconBg", (-100, 0, 0), (44, 44), "White", 3, "#606060ff"),
            sprite("Icon", (-100, 0, 0), (40, 40), "Marker", 4),
            sprite("Rarity", (-100, -26, 0), (44, 8), "White", 5, "#ffd040ff")]),
        scroll_view("Short", (0, -95, 0), (520, 76), [grid("Grid", (0, 20, 0), (500, 36))], 3),
        scroll_view("Long", (0, -60, 0), (520, 110), [grid("Grid", (0, 40, 0), (500, 36))], 3),
    ])
    reward = scroll_view("Reward", (0, 0, 0), (560, 340), [grid("Grid", (0, 120, 0), (370, 96))], 3, False,
                         (0, -10))
    enemy = scroll_view("Enemy", (0, 0, 0), (560, 340), [grid("Bosses", (0, 120, 0), (560, 116)),
                                                          grid("Enemies", (0, 120, 0), (560, 116))], 3, False, (0, -10))
    root["children"] = [tabs, base, reward, enemy]
    return prefab(n, root)


def enemy_item(n, boss):
    p = n + "/"
    columns = [1, 2, 3, 4, 5]  # Fire, Thunder, Freeze, Water, Air
    fields = {"icon": ref(p + "Icon"), "name": ref(p + "Name", "UILabel"), "defence": ref(p + "Defence", "UILabel"),
              "elementIcon": [ref(p + "E%d" % i, "UISprite") for i in range(len(columns))],
              "elementLabel": [ref(p + "E%d/Label" % i, "UILabel") for i in range(len(columns))],
              "elementOrder": columns, "elementIconDisableColor": "#666666ff"}
    # The name over the figures, each figure after its caption (a boss's hit points, then the defence), over the
    # element columns.
    children = [sprite("Icon", (-200, 0, 0), (120, 80), "Marker", 5),
                label("Name", (40, 32, 0), (340, 26), "", 20, 6)]
    stats = [("Hp", "Label_Menu_Mission_Enemy_Hp")] if boss else []
    stats.append(("Defence", "Label_Menu_Mission_Enemy_Defence"))
    for k, (name, caption) in enumerate(stats):
        x = -60 + 175 * k
        children += [label(name + "Caption", (x, 6, 0), (100, 22), caption, 14, 6, "#c0c8d0ff"),
                     label(name, (x + 90, 6, 0), (80, 22), "", 16, 6)]
    if boss:
        fields["hp"] = ref(p + "Hp", "UILabel")
    else:
        fields["questionIcon"] = ref(p + "Question")
        fields["rareIcon"] = ref(p + "Rare")
        children += [sprite("Question", (-200, 0, 0), (80, 80), "Unknown", 6, active=False),
                     sprite("Rare", (-250, 30, 0), (30, 20), "Button", 7, "#ffd040ff", active=False)]
    # Each column: the element's square icon (UIAtlas "icon_mt<n>", drawn at its own square size) over its word.
    for i in range(len(columns)):
        children.append(sprite("E%d" % i, (-40 + 60 * i, -26, 0), (24, 24), "White", 6,
                               children=[label("Label", (0, -20, 0), (60, 16), "", 12, 7)]))
    root = sprite(n, (0, 0, 0), (560, 110), "Frame", 4, sliced=True,
                  extra=drag_rows((560, 110)) + [{"class": n, "fields": fields}])
    root["children"] = children
    return prefab(n, root)


def drop_item():
    # An item an enemy drops: name, five rarity marks from the left, icon.
    n = "UI_EnemyDropItem"
    p = n + "/"
    root = sprite(n, (0, 0, 0), (240, 64), "Frame", 4, sliced=True, extra=[{"class": n, "fields": {
        "icon": ref(p + "Icon"), "name": ref(p + "Name", "UILabel"),
        "rare": [ref(p + "Rare%d" % i) for i in range(5)]}}])
    root["children"] = [sprite("Icon", (-90, 0, 0), (48, 48), "Marker", 5), label("Name", (30, 10, 0), (160, 24), "", 16, 6)]
    root["children"] += [sprite("Rare%d" % i, (-20 + 22 * i, -16, 0), (18, 14), "White", 6, "#ffd040ff")
                         for i in range(5)]
    return prefab(n, root)


def clear_item_holder():
    # Ties a reward row to a target; its parts are laid out, not drawn from code.
    n = "UI_ClearItemInfo"
    p = n + "/"
    root = empty(n, components=[{"class": n, "fields": {"itemCount": ref(p + "Count"), "backGround": ref(p + "Back"),
                                                        "itemIcon": ref(p + "Icon")}}])
    root["children"] = [sprite("Back", (0, 0, 0), (72, 72), "White", 4, "#606060ff"),
                        sprite("Icon", (0, 0, 0), (64, 64), "Marker", 5), label("Count", (20, -26, 0), (40, 18), "", 14, 6)]
    return prefab(n, root)


def menu_enemy_info():
    n = "Menu_Mission_EnemyInfo"
    p = n + "/"
    root = empty(n, components=[{"class": "UIPanel", "fields": {"mDepth": 1}}, {"class": "UI_MissionEnemyInfo", "fields": {
        "scrollView": ref(p + "List"), "bossGrid": ref(p + "List/Bosses"), "enemyGrid": ref(p + "List/Enemies")}}])
    root["children"] = [sprite("Backdrop", (0, 0, 0), (900, 440), "White", 0, "#1c2c44ff"),
                        scroll_view("List", (0, 0, 0), (900, 440),
                                    [grid("Bosses", (0, 150, 0), (560, 116)), grid("Enemies", (0, 150, 0), (560, 116))])]
    return prefab(n, root)


def menu_clear_info():
    n = "Menu_Mission_ClearInfo"
    p = n + "/"
    first = reward_item()["prefab"]
    first["name"] = "FirstReward"
    first["position"] = [280, 120, 0]
    # The slot's own references name its place in the screen.
    first["components"][-1]["fields"] = {k: dict(v, object=v["object"].replace("UI_MissionRewardItem/", p + "FirstReward/"))
                                         for k, v in first["components"][-1]["fields"].items()}
    root = empty(n, components=[{"class": "UIPanel", "fields": {"mDepth": 1}}, {"class": "UI_MissionClearInfo", "fields": {
        "scrollView": ref(p + "List"), "parent": ref(p + "List/Grid"), "owndLabelObject": ref(p + "Obtained"),
        "firstRewardItem": ref(p + "FirstReward")}}])
    root["children"] = [sprite("Backdrop", (0, 0, 0), (900, 440), "White", 0, "#1c2c44ff"),
                        scroll_view("List", (-160, 0, 0), (400, 440), [grid("Grid", (0, 150, 0), (370, 96))]),
                        first, sprite("Obtained", (280, 60, 0), (120, 26), "Button", 6, "#40c060ff", active=False)]
    return prefab(n, root)


# ---- screens ----

def menu_mission():
    n = "Menu_Mission"
    p = n + "/"
    root = empty(n, components=[{"class": "UIPanel", "fields": {"mDepth": 1}}, {"class": "UI_Mission", "fields": {
        "tabsList": [ref(p + "Tabs/Event"), ref(p + "Tabs/Normal"), ref(p + "Tabs/Daily")], "tabs": ref(p + "Tabs"),
        "chapterTitle": ref(p + "ChapterTitle"), "chapterTitleLabel": ref(p + "ChapterTitle/Label", "UILabel"),
        "scrollView": ref(p + "List"), "parent": ref(p + "List/Grid"), "selectedButtonColor": "#ffff00ff",
        "bunnerParent": ref(p + "Banner")}}])
    root["children"] = [
        sprite("Backdrop", (0, 0, 0), (900, 440), "White", 0, "#1c2c44ff"),
        empty("Tabs", (0, 170, 0), children=[
            button("Event", (-250, 0, 0), (220, 50), n, "UI_Mission", "onClick_TabsEventItem", "Label_Menu_Mission_Tab_Event"),
            button("Normal", (0, 0, 0), (220, 50), n, "UI_Mission", "onClick_TabsNormalItem",
                   "Label_Menu_Mission_Tab_Normal"),
            button("Daily", (250, 0, 0), (220, 50), n, "UI_Mission", "onClick_TabsDailyItem", "Label_Menu_Mission_Tab_Daily")]),
        sprite("ChapterTitle", (0, 170, 0), (760, 50), "Button", 2, sliced=True, active=False,
               children=[label("Label", (0, 0, 0), (700, 40), "", 24, 3)]),
        empty("Banner", (0, 100, 0)),
        # Below the tabs, down to the screen's foot.
        scroll_view("List", (0, 30, 0), (780, 364), [grid("Grid", (0, 64, 0), (760, 104))], clip_centre=(0, -68)),
    ]
    return prefab(n, root)


def menu_mission_select():
    n = "Menu_MissionSelect"
    p = n + "/"
    c = "UI_MissionSelect"
    root = empty(n, components=[{"class": "UIPanel", "fields": {"mDepth": 1}}, {"class": c, "fields": {
        "missionStatusParent": ref(p + "Status"), "missionName": ref(p + "Name"), "useGasoline": ref(p + "Gasoline"),
        "changeEquipButton": ref(p + "ChangeEquip", "UIButton"), "ready": ref(p + "Ready", "UIButton"),
        "missionPointLabel": ref(p + "Points/Label"), "missionPointObj": ref(p + "Points"),
        "raidPointObj": ref(p + "Raid"), "raidPoint": ref(p + "Raid/Point", "UILabel"),
        "raidPointRanking": ref(p + "Raid/Ranking", "UILabel"), "autoPlayButton": ref(p + "AutoPlay"),
        "autoPlayLabel": ref(p + "AutoPlay/Label", "UILabel"), "autoPlayOnSprite": ref(p + "AutoPlay/On"),
        "autoPlayOffSprite": ref(p + "AutoPlay/Off")}}])
    root["children"] = [
        sprite("Backdrop", (0, 0, 0), (900, 440), "White", 0, "#1c2c44ff"),
        label("Name", (300, 180, 0), (300, 36), "", 26, 2),
        empty("Status", (-150, -10, 0)),
        # The gasoline the ride costs and the mission's points, each after its name.
        label("GasolineName", (235, 120, 0), (110, 26), "Label_CommonMenu_Gasoline", 16, 2, "#c0c8d0ff"),
        label("Gasoline", (350, 120, 0), (100, 30), "", 24, 2, "#ffe080ff"),
        empty("Points", (300, 70, 0), children=[
            label("Name", (-65, 0, 0), (110, 26), "Label_Menu_Mission_Item_Points", 16, 2, "#c0c8d0ff"),
            label("Label", (50, 0, 0), (120, 30), "", 24, 2)]),
        empty("Raid", (300, 70, 0), active=False, children=[label("Point", (0, 16, 0), (220, 26), "", 18, 2),
                                                           label("Ranking", (0, -16, 0), (220, 26), "", 18, 2)]),
        button("AutoPlay", (300, 10, 0), (200, 44), n, c, "onClick_AutoPlay", "Label_AutoPlay_Off",
               children=[sprite("On", (-80, 0, 0), (20, 20), "CheckMark", 5, active=False),
                         sprite("Off", (-80, 0, 0), (20, 20), "CheckBox", 5)]),
        button("ChangeEquip", (300, -60, 0), (200, 50), n, c, "onClick_ChangeWeapon", "Label_Menu_Mission_ChangeEquip"),
        button("Ready", (300, -140, 0), (220, 70), n, c, "onClick_Ready", "Label_Menu_Mission_Ready", color="#e08020ff"),
    ]
    return prefab(n, root)


def supporter_voice_sets():
    # (kind, the resource paths of its greeting lines), kinds 1 to 6. One line each: with one line the choice draws
    # nothing from the game's random numbers, so the world's recorded roads (whose fights follow those numbers) stay
    # as they are.
    return [(kind, ["Sound/Voice/Supporter/vo_supporter_%02d_1" % kind]) for kind in range(1, 7)]


# The greeting lines: a short tone each, a little higher per kind.
SUPPORTER_VOICES = [{"path": path, "tone": {"hz": 392 + 49 * kind + 98 * n, "ms": 400}}
                    for kind, paths in supporter_voice_sets() for n, path in enumerate(paths)]


INITIAL_TICKETS = ["Ticket1", "Ticket2"]  # the main view's slots, one per recovery ticket kind
RECOVERY_BUTTONS = ["Ticket1", "Ticket2", "Gem"]  # the recovery view's buttons, the gem button last


def menu_support_select():
    n = "Menu_Mission_SupportSelect"
    p = n + "/"
    c = "UI_SupportSelect"
    root = empty(n, components=[{"class": "UIPanel", "fields": {"mDepth": 1}}, {"class": c, "fields": {
        "mainPanel": ref(p + "Main"), "selectItemPanel": ref(p + "Recovery"), "scrollView": ref(p + "Main/List"),
        "parent": ref(p + "Main/List/Grid"), "selected": {"name": ref(p + "Main/Selected/Name", "UILabel"), "level": ref(p + "Main/Selected/Level", "UILabel"),
                     "image": ref(p + "Main/Selected/Image"),
                     "skillName": [ref(p + "Main/Selected/Skill1", "UILabel")],
                     "skillEffect": [ref(p + "Main/Selected/Effect1", "UILabel")],
                     "skillIcons": [ref(p + "Main/Selected/SkillIcon1")]},
        "comingSoon": ref(p + "Main/List/Below/ComingSoon"),
        "selectWindowMessage": ref(p + "Recovery/Message", "UILabel"),
        "selectWindowGemCountValue": ref(p + "Recovery/Gems", "UILabel"),
        "initialWindowTickets": [ref(p + "Main/Tickets/" + t) for t in INITIAL_TICKETS],
        "initialWindowTicketIcons": [ref(p + "Main/Tickets/" + t + "/Icon", "UISprite") for t in INITIAL_TICKETS],
        "initialWindowTicketIconBackgrounds": [ref(p + "Main/Tickets/" + t + "/IconBg", "UISprite")
                                               for t in INITIAL_TICKETS],
        "initialWindowTicketRarities": [ref(p + "Main/Tickets/" + t + "/Rarity", "UISprite") for t in INITIAL_TICKETS],
        "initialWindowTicketCountValues": [ref(p + "Main/Tickets/" + t + "/Count", "UILabel")
                                           for t in INITIAL_TICKETS],
        "initialWindowTicketEffectValues": [ref(p + "Main/Tickets/" + t + "/Effect", "UILabel")
                                            for t in INITIAL_TICKETS],
        "selectWindowTickets": [ref(p + "Recovery/" + t) for t in RECOVERY_BUTTONS],
        "selectWindowTicketIcons": [ref(p + "Recovery/" + t + "/Icon", "UISprite") for t in RECOVERY_BUTTONS],
        "selectWindowTicketIconBackgrounds": [ref(p + "Recovery/" + t + "/IconBg", "UISprite")
                                              for t in RECOVERY_BUTTONS],
        "selectWindowTicketRarities": [ref(p + "Recovery/" + t + "/Rarity", "UISprite") for t in RECOVERY_BUTTONS],
        "selectWindowTicketCountValues": [ref(p + "Recovery/" + t + "/Count", "UILabel") for t in RECOVERY_BUTTONS],
        "selectWindowTicketEffectValues": [ref(p + "Recovery/" + t + "/Effect", "UILabel")
                                           for t in RECOVERY_BUTTONS],
        "selectEnableButtonList": [ref(p + "Recovery/" + t + "/Enable", "UISprite") for t in RECOVERY_BUTTONS],
        "selectDisableButtonList": [ref(p + "Recovery/" + t + "/Disable", "UISprite") for t in RECOVERY_BUTTONS],
        # The recovery buttons' places with one ticket kind (ticket and gem) and with two.
        "button2Locations": [[-125, -20, 0], [125, -20, 0]],
        "button3Locations": [[-250, -20, 0], [0, -20, 0], [250, -20, 0]],
        # One greeting set per supporter kind (1 to 6): our own tones (SUPPORTER_VOICES).
        "voiceList": [{"supporterId": kind, "voiceClips": [{"resource": path} for path in paths]}
                      for kind, paths in supporter_voice_sets()]}}])
    selected = sprite("Selected", (220, 40, 0), (380, 300), "Frame", 2, sliced=True,
        children=[label("Name", (0, 110, 0), (340, 30), "", 24, 3), label("Level", (0, 80, 0), (340, 24), "", 18, 3),
                  # The supporter's picture at its own proportions (464 x 568).
                  sprite("Image", (0, 10, 0), (98, 120), "Marker", 3, active=False,
                         extra=[{"class": "BoxCollider", "fields": {"m_Size": [98, 120, 1]}}, {"class": "UIButton", "fields": {}}]),
                  label("Skill1", (20, -80, 0), (300, 22), "", 16, 3),
                  label("Effect1", (20, -106, 0), (300, 22), "", 14, 3),
                  sprite("SkillIcon1", (-150, -90, 0), (36, 36), "Marker", 3)])
    main = empty("Main", children=[
        sprite("Backdrop", (0, 0, 0), (900, 440), "White", 0, "#1c2c44ff"),
        scroll_view("List", (-200, 0, 0), (440, 440), [
            empty("Grid", (0, 150, 0), [{"class": "UIGrid", "fields": {"arrangement": 1, "cellWidth": 420,
                                                                       "cellHeight": 116}},
                                        {"class": "SupporterGrid", "fields": {}}]),
            # The placard goes below the last row in the grid's own frame, but not in the grid: the grid sorts and
            # places supporter rows only.
            empty("Below", (0, 150, 0),
                  children=[label("ComingSoon", (0, 0, 0), (400, 30), "Label_Menu_Mission_Supporter_ComingSoon", 18, 2)])]),
        selected,
        empty("Tickets", (-200, -180, 0), children=[ticket_parts(n, t, (-105 + 210 * i, 0, 0), (200, 60))
                                                     for i, t in enumerate(INITIAL_TICKETS)]),
        button("Release", (120, -150, 0), (150, 50), n, c, "onClick_ReleaseSupporter", "Label_Menu_Mission_Supporter_Release"),
        button("Start", (320, -150, 0), (200, 64), n, c, "onClick_MissionStart", "Label_Menu_Mission_Start",
               color="#e08020ff"),
    ])
    recovery = empty("Recovery", active=False, children=[
        sprite("Backdrop", (0, 0, 0), (900, 440), "White", 0, "#101820ff"),
        label("Message", (0, 150, 0), (800, 60), "", 20, 2),
        label("Gems", (0, 100, 0), (400, 30), "", 20, 2),
        ticket_parts(n, "Ticket1", (-250, -20, 0), (200, 120), "onClick_SupporterRecoveryitem1", "Ticket"),
        ticket_parts(n, "Ticket2", (0, -20, 0), (200, 120), "onClick_SupporterRecoveryitem2", "Ticket"),
        ticket_parts(n, "Gem", (250, -20, 0), (200, 120), "onClick_SupporterRecoveryitem3", "Gem"),
    ])
    root["children"] = [main, recovery]
    return prefab(n, root)


# What each kind of icon shows over its colour: the supporters a rider, their skills a star, the recovery ticket a
# plus, a boss and an enemy their word, a mission's stage a flag.
ICON_FACES = {"Supporter": {"icon": "person"}, "SupporterSkill": {"icon": "star"}, "Item": {"icon": "plus"},
              "Boss": {"text": "BOSS"}, "Enemy": {"text": "FOE"}, "Mission": {"icon": "flag"}}


def icon_bundle(name, folder, rgb, size=32):
    image = {"size": [size, size], "color": "#%02x%02x%02xff" % rgb, "frame": "#ffffffff", "frameWidth": 2}
    image.update(ICON_FACES[folder])
    return icon_atlas_bundle(name, folder, 3, image)


def mission_bundles():
    # One bundle per fixture mission, named by its stage file (what the start bridge registers and the status
    # panel shows as the stage picture), and one per icon the fixture rows name.
    bundles = [icon_bundle("mission%04d" % i, "Mission", (40 + 9 * i, 90, 160 - 5 * i)) for i in range(1, 21)]
    bundles += [icon_bundle(CONVOY_FILES[i], "Mission", (200, 120 + 40 * k, 60))
                for k, i in enumerate(CONVOY_IDS)]
    bundles += [icon_bundle(file, "Mission", (40 + 4 * k, 200, 120)) for k, (_, file, _, _) in enumerate(FIELD)]
    # The chapters' boss icons (a goal line's, a raid's boss row) and their large form ("L" after the name, what the
    # enemy list's boss row loads): the drawn picture of the chapter's first boss, where a plain square with "BOSS"
    # on it stood, so a raid and a goal show the boss they name.
    bundles += chapter_boss_icons(os.path.join(os.path.dirname(os.path.abspath(__file__)), "bosses"))
    # Each fielded boss's own drawn picture, the large form its enemy-tab row loads (boss_pictures.py).
    bundles += boss_pictures.write(fielded_bosses(), os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                  "bosses"))
    # The material sources' enemy plates (tools/gameserver's way-of-take replies name them).
    bundles += [icon_bundle("iEnemy%04d" % i, "Enemy", (60, 170, 40 + 60 * i)) for i in range(1, 3)]
    # Each fielded enemy type's own drawn picture, the one its enemy-tab row loads, and the small square form of
    # each type an enemy goal line names (enemy_pictures.py).
    types, goals = fielded_types()
    bundles += enemy_pictures.write(types, goals, os.path.join(os.path.dirname(os.path.abspath(__file__)), "enemies"))
    # The supporters' icons and their skill's icon (mission_supporters.json); their pictures ("iSupportB") are the
    # story chat's portraits (content/skit).
    bundles += [icon_bundle("iSupportA%04d" % i, "Supporter", (200 - 60 * i, 120, 200)) for i in (1, 2)]
    bundles.append(icon_bundle("iSupportSkill0009", "SupporterSkill", (230, 200, 60)))
    # The supporter recovery ticket the session rows name (replies.json, "supporter_recovery_item_asset_name_0").
    bundles.append(icon_bundle("r0", "Item", (220, 150, 70)))
    return bundles


# The orbium icons by element colour (content.json's icon bundles): iOrbium0001 red, iOrbium0002 blue. A row names the
# icon of its orbium's element: the blue orbium ("Roulette_Prize_Orbium_01") the blue one.
BLUE_ORBIUM_ICON = "iOrbium0002"


def reward(item_id, kind, name, rarity, count, asset, first=False):
    return {"item_id": item_id, "type": kind, "name": name, "rarity": rarity, "count": count, "rank": 1,
            "asset_bundle_name": asset, "is_first": first, "is_achieved": False}


def first_clear_kor(i):
    # The Kor a mission's first clear hands over (the test game server credits it at that end).
    return 300 + 50 * (i // 5)


# The icon of each prize kind of the wheels (content/roulette: the roulette's icon bundles).
PRIZE_ICONS = {1: "iKor0001", 2: "iGem0001", 4: BLUE_ORBIUM_ICON}


def mission_rewards(i, place):
    # What the mission page's Rewards tab lists (the server sends it as a JSON text): Kor for the first clear, and
    # as clear rewards the ten pockets of the mission's roulette (chapter_wheels.py), each at its pocket.
    clear = []
    for pocket, kind, item_id, count, rarity, name in chapter_wheel(place):
        row = reward(str(item_id), kind, name, rarity, count, PRIZE_ICONS.get(kind, "iIngredient%04d" % item_id))
        row.update({"pocket_index": pocket, "pocket_count": 1})
        clear.append([row])
    return json.dumps({
        "first_rank_reward": [[reward("0", 1, "Label_Filter_Item_Kor", 1, first_clear_kor(i), "iKor0001", True)]],
        "item_bonus": [],
        "clear_reward": clear},
        separators=(",", ":"))


def recommend_item(i):
    # The first-clear reward as the mission page's outline and the result's first-clear line show it.
    return {"first_rank_reward": {"name": 0, "type": 1, "rarity": 1, "icon_background": 0,
                                  "asset_bundle_name": "iKor0001", "count": first_clear_kor(i)}}


# The convoy chapter (chapter id 5, the list's first row: the chapters come largest id first): the escort bike and
# the escort truck's second variant, each on a convoy stage of the escorts' bundle (content/escort/make_escorts.py),
# whose mission files these are.
CONVOY_CHAPTER = 5
CONVOY_IDS = (50010031, 50010032)
CONVOY_FILES = {50010031: "mission0031", 50010032: "mission0032"}

# The sixth chapter, Proving Grounds (chapter id 6, now the list's first row): a mission for each enemy type and boss
# no other chapter fields, from the one list of content/boss/chapter_missions.py (which also writes their tables).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "boss"))
import chapter_missions  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "roulette"))
from chapter_wheels import chapter_wheel  # noqa: E402  the roulettes' pockets, which the Rewards tabs list
import boss_pictures  # noqa: E402  the bosses' drawn pictures
import enemy_pictures  # noqa: E402  the enemy types' drawn pictures

FIELD_CHAPTER = chapter_missions.FIELD_CHAPTER
FIELD = chapter_missions.field_missions()
FIELD_IDS = tuple(m for m, _, _, _ in FIELD)


def mission_row(mission_id, chapter, number, i, file, place):
    # `place`: the row's place in the chapter missions' list, which picks its roulette's wheel.
    return {
        "id": mission_id, "mission_category": 0, "chapter_id": chapter, "theme": 0,
        "name": 30000 + i + 1, "description": 31000 + i + 1, "stamina": 4 + chapter, "clear_rank": 0,
        "clear_count": 0, "play_count": 0, "mission_point": 0, "mission_threshold_point": 120,
        "asset_bundle_name": file, "demo_on_start": 0, "recommend_item": recommend_item(i), "kor": 100,
        "experience": 20, "orbium_experience": 5, "reward_items": mission_rewards(i, place),
        "clear_condition": clear_conditions(mission_id, chapter)}


# What each mission asks, as the mission table of the game (game/mission/cMissionTable.cpp) sets its goal and the
# stage it rides plays it: the mission page's clear conditions, its enemy tab and the chase all say the same.
# MissionSweepTest and FieldMissionTest check each condition against the ride (its goal, its time limit, its goal
# line). A goal is ("TIMELIMIT",), ("ENEMY", type or 0 for any, count), ("BOSS", boss), ("CONVOY", escort) or
# ("ARRIVAL",).
CHAPTER_BOSS_OF = {file: boss for file, boss, *_ in chapter_missions.CHAPTER_BOSSES}
CHAPTER_BOSS_OF["mission0009"] = "001"  # Dust Valley 4: boss 001 beside the mixed stage's swarm
# The escorted vehicles: Glass Canyon 4 the truck, the convoy chapter the bike and the truck's second variant.
ESCORT_OF = {50010014: "vehicle001", 50010031: "vehicle002", 50010032: "vehicle001_02"}


def mission_goal(mission_id):
    i = mission_id - 50010001
    if mission_id in ESCORT_OF:
        return ("CONVOY", ESCORT_OF[mission_id])
    if mission_id in FIELD_IDS:
        what = next(w for m, _, w, _ in FIELD if m == mission_id)
        return ("ENEMY", 0, 2) if what.startswith("ENEMY_") else ("BOSS", chapter_missions.field_number(what))
    th, m = i // 5, i % 5
    file = "mission%04d" % (i + 1)
    if file in CHAPTER_BOSS_OF:
        return ("BOSS", CHAPTER_BOSS_OF[file])
    if th == 0 and m == 3:
        return ("ENEMY", 4, 2)  # two gunships
    if th == 2 and m == 4:
        return ("ENEMY", 0, 4)  # any four of the casters' stage
    return {0: ("TIMELIMIT",), 1: ("ENEMY", 1 + m, 2 + th), 4: ("ARRIVAL",)}[m]


def stage_time_limit(mission_id):
    """The time limit of the stage the mission rides, in seconds: its stage parameter STAGE_TIME_LIMIT, else the
    chase's default of 180. The mission file is the one the bundles of the ride bring (the bosses' and escorts'
    mission files stand in for the enemies' of the same name); the sixth chapter's enemy stages are the types' own."""
    return time_limit_of(mission_stage_params(mission_id))


def time_limit_of(rows):
    limit = next((p["m_Value"] for p in rows if p["m_Kind"] == "STAGE_TIME_LIMIT"), 0)
    return int(limit) if limit > 1 else 180  # the chase's own default below a second


def mission_files():
    return ([(50010001 + i, "mission%04d" % (i + 1)) for i in range(20)] + list(CONVOY_FILES.items()) +
            [(m, f) for m, f, _, _ in FIELD])


def condition(mission_id, n, kind, target, need, icon):
    return {"id": n, "mission_id": mission_id, "type": kind, "target_id": 0, "target_name": target,
            "need_value": need, "icon_asset_bundle_name": icon}


def clear_conditions(mission_id, chapter):
    # The conditions' kinds: 0 enemy, 1 boss, 2 escort, 3 clear time, 4 range, 5 sweep. The enemy and boss goals are
    # lost at the stage's time limit, so it follows them as a second condition; a time-limit goal is that limit.
    goal = mission_goal(mission_id)
    limit = stage_time_limit(mission_id)
    icon = "iBoss%04d" % min(chapter, 4)
    if goal[0] == "TIMELIMIT":
        return [condition(mission_id, 1, 3, 0, limit, icon)]
    if goal[0] == "ARRIVAL":
        return [condition(mission_id, 1, 4, 0, ARRIVAL_METRES[mission_id], icon)]
    if goal[0] == "CONVOY":
        return [condition(mission_id, 1, 2, ESCORT_NAMES[goal[1]][0], 0, icon)]
    if goal[0] == "BOSS":
        first = condition(mission_id, 1, 1, boss_name_key(goal[1]), 0, icon)
    elif goal[1] == 0:
        first = condition(mission_id, 1, 5, 0, goal[2], icon)
    else:
        first = condition(mission_id, 1, 0, enemy_name_key(goal[1]), goal[2], enemy_pictures.goal_icon(goal[1]))
    return [first, condition(mission_id, 2, 3, 0, limit, icon)]


# Harbour 5's goal line, in metres from where the race starts (the chase lays it from its goal entry on the road:
# MissionSweepTest checks this figure against the ride's own).
ARRIVAL_METRES = {50010005: 323}

# The names the mission pages and the chase's goal show, as localisation ids: the bosses' from 37000 on (37000 +
# the boss's number), the enemy types' from 38000 on (38000 + the type's number), the escorted vehicles' below.
# The sixth chapter's bosses and types are named as their missions are (chapter_missions.FIELD_NAMES).
BOSS_NAMES = {
    "001": ("刃のライダー", "Blade Rider"),
    "002": ("地雷のライダー", "Mine Rider"),
    "003": ("港の番人", "Harbour Warden"),
    "004": ("撒き菱の走者", "Caltrop Runner"),
    "007": ("柱の呼び手", "Pillar Caller"),
    "008": ("空の飛行体", "Sky Flyer"),
    "009": ("鉄のロボ", "Iron Robot"),
    "017": ("嵐の竜", "Storm Dragon"),
    "024": ("翼の襲撃者", "Winged Raider"),
    "025": ("翼の打撃者", "Winged Striker"),
    "031": ("嵐の術師", "Storm Caster"),
    "032": ("角の巨獣", "Horned Beast"),
    "065": ("炎の飛行体", "Fire Flyer"),
    "085": ("氷の術師", "Ice Caster"),
}
ENEMY_NAMES = {
    "001": ("円盤", "Saucer"),
    "002": ("金の円盤", "Golden Saucer"),
    "003": ("突進円盤", "Charging Saucer"),
    "004": ("砲艇", "Gunship"),
    "011": ("探照灯", "Searchlight"),
    "014": ("飛行爆弾", "Flying Bomb"),
    "017": ("斬撃手", "Slasher"),
    "024": ("擲弾ライダー", "Grenade Rider"),
    "027": ("夜のライダー", "Night Rider"),
    "028": ("獣使いの術師", "Beast Caller"),
    "029": ("獣使いの術師改", "Beast Caller II"),
    "030": ("影の術師", "Shadow Caster"),
    "032": ("術師の従者", "Caster's Servant"),
    "033": ("術師の護衛", "Caster's Guard"),
    "044": ("炎の術師", "Flame Caster"),
    "046": ("霧の術師", "Mist Caster"),
}
ESCORT_NAMES = {"vehicle001": (39001, "護送トラック", "Escort Truck"), "vehicle002": (39002, "護送バイク", "Escort Bike"),
                "vehicle001_02": (39003, "青の護送トラック", "Blue Escort Truck")}


def fielded_types():
    """The enemy types the fixture missions' enemy rows name, and those their enemy goal lines name, as numbers."""
    rows = {e["enemy_id"] for e in detail_rows()[1]}
    goals = {int(mission_goal(m)[1]) for m in all_mission_ids()
             if mission_goal(m)[0] == "ENEMY" and mission_goal(m)[1] != 0}
    return rows, goals


def all_mission_ids():
    return [50010001 + i for i in range(20)] + list(CONVOY_IDS + FIELD_IDS)


def chapter_boss_icons(folder):
    """The bundles of "iBoss000N" (square) and "iBoss000NL" (the boss row's 96 x 64), N the chapter (1 to 4): the
    picture of the chapter's first boss mission's boss."""
    names = dict(fielded_bosses())
    bundles = []
    for chapter in range(1, 5):
        number = next(mission_goal(50010001 + i)[1] for i in range(20)
                      if min(i // 5 + 1, 4) == chapter and mission_goal(50010001 + i)[0] == "BOSS")
        for file, picture in (("iBoss%04d" % chapter, boss_pictures.square(int(number), names[number])),
                              ("iBoss%04dL" % chapter, boss_pictures.picture(int(number), names[number]))):
            picture.save(os.path.join(folder, file + ".png"))
            bundles.append(boss_pictures.picture_bundle(file, "Boss", "bosses"))
    return bundles


def fielded_bosses():
    """The bosses the fixture missions fight, as (number, English name), in number order."""
    names = {num: en for num, (_, en) in BOSS_NAMES.items()}
    names.update({chapter_missions.field_number(what): en for what, (_, en) in chapter_missions.FIELD_NAMES.items()
                  if what.startswith("BOSS")})
    numbers = {mission_goal(50010001 + i)[1] for i in list(range(20)) + [m - 50010001 for m in CONVOY_IDS + FIELD_IDS]
               if mission_goal(50010001 + i)[0] == "BOSS"}
    return [(num, names[num]) for num in sorted(numbers)]


def boss_name_key(num):
    return 37000 + int(num)


def enemy_name_key(num):
    return 38000 + int(num)


def name_texts():
    rows = {}
    for what, (jp, en) in chapter_missions.FIELD_NAMES.items():
        num = chapter_missions.field_number(what)
        rows["%d" % (boss_name_key(num) if what.startswith("BOSS") else enemy_name_key(num))] = (jp, en)
    for num, (jp, en) in BOSS_NAMES.items():
        rows["%d" % boss_name_key(num)] = (jp, en)
    for num, (jp, en) in ENEMY_NAMES.items():
        rows["%d" % enemy_name_key(num)] = (jp, en)
    for key, jp, en in ESCORT_NAMES.values():
        rows["%d" % key] = (jp, en)
    return [(k, jp, en) for k, (jp, en) in sorted(rows.items())]


def mission_fixture_rows():
    # The server's normal missions: four chapters of five (chapter ids 1 to 4), the rows the mission table knows,
    # then the convoy chapter's two.
    rows = []
    for i in range(20):
        chapter, number = i // 5 + 1, i % 5 + 1
        rows.append(mission_row(50010001 + i, chapter, number, i, "mission%04d" % (i + 1), len(rows)))
    for number, mission_id in enumerate(CONVOY_IDS, 1):
        rows.append(mission_row(mission_id, CONVOY_CHAPTER, number, mission_id - 50010001, CONVOY_FILES[mission_id],
                                len(rows)))
    for number, (mission_id, file, _, _) in enumerate(FIELD, 1):
        rows.append(mission_row(mission_id, FIELD_CHAPTER, number, mission_id - 50010001, file, len(rows)))
    return rows


def chapter_rows():
    # The normal chapters the missions above belong to ("/get_mission" sends them in its progress entry); names are
    # localisation ids, as the missions' are.
    # A normal chapter has no time limit: its limit time is the zero date.
    return [{"mission_category": 0, "chapter_id": k, "name": 36000 + k, "limit_time": "0001/01/01 00:00:00",
             "is_new": k == 1, "is_clear": False}
            for k in range(1, FIELD_CHAPTER + 1)]


def defences_of(params):
    """The enemy types a stage's parameter rows name, with their defence (each ENEMY_NNN_DEFENSE, in order)."""
    return [(int(p["m_Kind"][6:9]), p["m_Value"]) for p in params
            if p["m_Kind"].startswith("ENEMY_") and p["m_Kind"].endswith("_DEFENSE")]


def type_limit_point(num):
    # The gauge points of a kill rise with the type's number (the later types are the stronger ones).
    return 10 + num


def detail_rows():
    # The bosses and enemies "/get_mission_detail" answers for the fixture missions: the boss (weak to fire, fire
    # being element 1, and freeze-proof) of a mission that fights one, the escorted vehicle of a convoy, and the enemy
    # types its stage fields, each under its own name: what the mission page's enemy tab lists is what the ride meets.
    bosses, enemies = [], []
    for i in list(range(20)) + [m - 50010001 for m in CONVOY_IDS + FIELD_IDS]:
        mission_id, chapter = 50010001 + i, min(i // 5 + 1, 4)
        goal = mission_goal(mission_id)
        base = {"mission_id": mission_id, "level": 3 + i, "hp": 4000 + 1500 * i, "defence_power": 50 + 5 * i,
                "category": 0}
        boss = dict(base, boss_id=7000 + i, speed=10, asset_bundle_name="iBoss%04d" % chapter, entry_id=1)
        # The boss missions field their bosses with Harbour 3's hit points and defence, which one full special
        # brings down (Harbour 3's own stays its mission's).
        if goal[0] == "BOSS" and mission_id != 50010003:
            boss.update(hp=7000, defence_power=60)
        # Glass Canyon 4's convoy: the boss row is the escorted vehicle's hit points. The course's fences take one
        # each (the vehicle has no defence record), so six bring it through its smoke to the crash in two rounds.
        if mission_id == 50010014:
            boss.update(hp=6)
        # The convoy chapter's escorts meet the same fences with five: the fifth of the first round crashes them.
        if mission_id in CONVOY_IDS:
            boss.update(hp=5)
        boss.update({"element_attribute_%d" % n: 0 for n in range(1, 11)})
        boss.update({"weak_attribute_1": 1, "invalid_attribute_1": 3})
        if goal[0] == "BOSS":
            bosses.append(dict(boss, name=boss_name_key(goal[1]), asset_bundle_name=boss_pictures.asset_name(goal[1])))
        elif goal[0] == "CONVOY":
            bosses.append(dict(boss, name=ESCORT_NAMES[goal[1]][0]))
        # The first mission's stage fields the chase's enemy types 1 to 3: its rows name them, with the gauge
        # points a kill of each gives (the second a rare one).
        if i == 0:
            kinds = [(1, 20, False), (2, 30, True), (3, 25, True)]
            types = []
        else:
            # A mission whose stage fields enemy types (content/enemies: Harbour 2's type 002, Harbour 4's gunships,
            # the mixed stages of Dust Valley 4 and Glass Canyon 5, the convoys' riders, the sixth chapter's types)
            # names them, each with its stage's defence and the gauge points of a kill.
            types = [(2, 50)] if mission_id == 50010002 else mission_types(mission_id)
            kinds = [(t, 30 if mission_id == 50010002 else type_limit_point(t), mission_id == 50010002)
                     for t, _ in types]
        defences = dict(types)
        for k, (enemy_id, limit, rare) in enumerate(kinds):
            enemy = dict(base, enemy_id=enemy_id, name=enemy_name_key("%03d" % enemy_id), hp=300,
                         asset_bundle_name=enemy_pictures.asset_name(enemy_id), entry_id=k + 2, limit_point=limit,
                         is_rare_enemy=rare, is_defeated=False)
            if enemy_id in defences:
                enemy["defence_power"] = defences[enemy_id]
            # The convoys' riders come without defence and give no gauge points: a convoy is won by guarding the
            # escort through the riders' throws (its play roads strike them down in one blow each), not by the gauge.
            if goal[0] == "CONVOY":
                enemy.update(defence_power=0, limit_point=0)
            if mission_id == 50010002:
                enemy.update(level=3)
            enemy.update({"element_attribute_%d" % n: 0 for n in range(1, 11)})
            enemy.update({"param_%d" % n: 0 for n in range(1, 17)})
            enemy.update({"strong_attribute_1": 4})
            enemies.append(enemy)
    return bosses, enemies


def mission_types(mission_id):
    """The enemy types the chase of a mission enters, with their defence: every type the first entry table of its
    stage enters (what the chase reads), the defence its stage parameters give it (ENEMY_NNN_DEFENSE), 0 where they
    give none. The types the parameters name come first, in their order, then the others as they enter: the rows'
    order is the Enemies tab's. A type the parameters name but no entry brings is no foe of the mission."""
    file = next(f for m, f in mission_files() if m == mission_id)
    entered = stage_entered_types(file)
    params = defences_of(mission_stage_params(mission_id))
    named = [t for t, _ in params if t in entered]
    return [(t, dict(params).get(t, 0)) for t in named + [t for t in entered if t not in named]]


def mission_stage_params(mission_id):
    """The stage parameter rows the chase of a mission reads. The sixth chapter's enemy stages name parameters of
    the enemies' bundle (content/enemies/tables), the type's own; every other stage's are found with its stage."""
    file = next(f for m, f in mission_files() if m == mission_id)
    if mission_goal(mission_id)[0] == "ENEMY" and mission_id in FIELD_IDS:
        _, stage = stage_of(file)
        with open(os.path.join(CONTENT, "enemies", "tables", stage["m_StageParam"] + ".json"), encoding="utf-8") as f:
            return json.load(f)["m_Data"]
    return stage_params(file)


def stage_of(file):
    """The folder of the stage mission file `file` and its first stage's table. A boss's and an escort's bundle
    bring their own mission file, which stands in for the enemies' of the same name."""
    for folder in ("boss/missions", "escort/tables", "enemies/tables", "chase/tables"):
        path = os.path.join(CONTENT, folder, file + ".json")
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            stage = json.load(f)["m_StageNames"][0]
        with open(os.path.join(CONTENT, folder, stage + ".json"), encoding="utf-8") as f:
            return folder, json.load(f)
    raise ValueError("no mission file " + file)


def stage_entered_types(file):
    """The enemy types the first entry table of the stage of mission file `file` enters (the table the chase reads,
    beside the stage), in the order they first enter; an entry ENEMY_NNN_VV is a type NNN."""
    folder, stage = stage_of(file)
    with open(os.path.join(CONTENT, folder, stage["m_EntryNames"][0] + ".json"), encoding="utf-8") as f:
        kinds = [row["m_ItemKind"] for row in json.load(f)["m_Data"]]
    types = []
    for kind in kinds:
        if kind.startswith("ENEMY_") and int(kind[6:9]) not in types:
            types.append(int(kind[6:9]))
    return types


def stage_params(file):
    """The stage parameter rows of the stage mission file `file` names: its parameters lie beside it or with the
    bosses' tables. No parameters: an empty list."""
    folder, stage = stage_of(file)
    for place in (folder, "boss/tables"):
        path = os.path.join(CONTENT, place, stage["m_StageParam"] + ".json")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                return json.load(f)["m_Data"]
    return []


def supporter_rows():
    # The player's supporters in the mission fixtures: one ready to go out, one cooling down for the first hour of
    # the test game server's clock (it starts at 2026/12/17 10:00), well inside its hour and a half of recovery: a
    # rest the screens count down in hours, as the data's span says, not years. Their
    # skill is shown on their cards but not learned yet, so it does nothing in a mission: the roads that take the
    # free supporter ride without a supporter's effects (a test that needs them gives its own supporter rows).
    def row(row_id, supporter_id, name, sortie):
        return {"id": row_id, "name": name, "description": name + 1, "supporter_id": supporter_id, "level": 3,
                "rarity": 3, "experience": 0, "next_experience": 20, "skill_1": 301, "skill_2": "302",
                "asset_name_icon": "iSupportA%04d" % supporter_id, "asset_name_2d": "iSupportB%04d" % supporter_id,
                "sortie_time": sortie, "sortie_recovery_span": 5400000, "talk_time": "2026/01/01 00:00:00",
                "talk_recovery_span": 1500000, "talk_ap": 2, "talk_count_until_level_up": 6,
                "skills": [{"id": row_id * 10 + 1, "supporter_skill_id": 9, "supporter_id": supporter_id,
                            "name": 32001, "description": 32002, "rarity": 3, "type": 9, "effect_value": 10,
                            "level": 1, "asset_name": "iSupportSkill0009", "need_friendly_level": 1,
                            "learned": False, "now_use": True}]}
    return [row(11, 1, 33001, "2026/01/01 00:00:00"), row(12, 2, 33003, "2026/12/17 11:00:00")]


def field_texts():
    # The sixth chapter's texts (chapter name, each mission's name and outline, after what it fields) and the names
    # of what the missions field, for the localisation table.
    rows = [("36%03d" % FIELD_CHAPTER, "第%d章 試練場" % FIELD_CHAPTER, "Chapter %d: Proving Grounds" % FIELD_CHAPTER)]
    for mission_id, _, what, _ in FIELD:
        i = mission_id - 50010001
        num = chapter_missions.field_number(what)
        jp, en = chapter_missions.FIELD_NAMES[what]
        rows.append(("%d" % (30000 + i + 1), "試練場：%s" % jp, "Proving Grounds: %s" % en))
        if what.startswith("BOSS"):
            rows.append(("%d" % (31000 + i + 1), "ボス「%s」との試練。" % jp, "Face the %s alone." % en))
        else:
            rows.append(("%d" % (31000 + i + 1), "「%s」の試練。" % jp, "The trial of the %s." % en))
    rows += name_texts()
    # The table's fields are not quoted: a comma would end one.
    assert not any("," in text for row in rows for text in row), "a comma in a text of the sixth chapter"
    return rows


def write_field_texts(here):
    # Each key's line is replaced where it stands; keys not yet in the table follow the convoy chapter's lines.
    path = os.path.join(here, "..", "text", "Localization.csv")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    rows = {k: "%s,%s,%s" % (k, jp, en) for k, jp, en in field_texts()}
    lines = [rows.pop(line.split(",", 1)[0], line) for line in lines]
    anchor = next(n for n, line in enumerate(lines) if line.startswith("31032,")) + 1
    lines[anchor:anchor] = [rows[k] for k, _, _ in field_texts() if k in rows]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    write_field_texts(here)
    bosses, enemies = detail_rows()
    ours = {50010001 + i for i in range(20)} | set(CONVOY_IDS) | set(FIELD_IDS)
    for name, rows in (("mission_bosses", bosses), ("mission_enemies", enemies)):
        path = os.path.join(here, "..", "fixtures", name + ".json")
        # Rows of other missions (the chase's own boss) are kept ahead of these.
        indent = 1
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                text = f.read()
            rows = [r for r in json.loads(text) if r.get("mission_id") not in ours] + rows
            indent = 2 if text.startswith("[\n  {") else 1  # the file's own layout
        with open(path, "w", encoding="utf-8") as f:
            json.dump(rows, f, ensure_ascii=False, indent=indent)
            f.write("\n")
    with open(os.path.join(here, "..", "fixtures", "mission_supporters.json"), "w", encoding="utf-8") as f:
        json.dump(supporter_rows(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    with open(os.path.join(here, "..", "fixtures", "mission_chapters.json"), "w", encoding="utf-8") as f:
        json.dump(mission_fixture_rows(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    with open(os.path.join(here, "..", "fixtures", "chapters.json"), "w", encoding="utf-8") as f:
        json.dump(chapter_rows(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    part = {"bundles": mission_bundles(), "player": {"resources": [mission_item(), chapter_item(), event_item(), clear_condition(), badge_atlas(), reward_item(),
                                     support_item(), mission_status(), enemy_item("UI_BossEnemyInfoItem", True),
                                     enemy_item("UI_EnemyInfoItem", False), drop_item(), clear_item_holder(),
                                     menu_mission(), menu_mission_select(),
                                     menu_support_select(), menu_enemy_info(), menu_clear_info()] + SUPPORTER_VOICES}}
    out = os.path.join(here, "..", "parts", "mission.json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        json.dump(with_button_sounds(part), f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
