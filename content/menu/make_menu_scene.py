#!/usr/bin/env python3
# Writes the menu scene into content/content.json: the level "QRT_MainMenu" (the menu controller on "MenuParent",
# the header, the global menu bar, the player status bar, the slot of the message boxes, the input cover), its atlas
# "UI/Atlas/MenuAtlas", and the menus' pop-ups under the common UI. The home screen's prefab comes from
# content/parts/title.json, the mission screen's from content/parts/mission.json, the customisation hub's from
# content/parts/custom.json. Places and colours here are the ones the menu flow test's frame checks expect; change
# both together.
# Run from the repository root: python3 content/menu/make_menu_scene.py
import json
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from button_sounds import with_button_sounds  # noqa: E402  the menus' click on every kit button

UI = "UI"
MENU_ATLAS = {"resource": "UI/Atlas/MenuAtlas"}
DYNAMIC = {"resource": "UI/Font/Dynamic"}

# The areas' icon and bar colours.
AREAS = [  # bar button, click method, icon sprite, colour
    ("Home", "onClick_GlobalMenu_Home", "btn_global_home", "hd_home", "#4080e0ff"),
    ("Roulette", "onClick_GlobalMenu_Roulette", "btn_global_roulette", "hd_roulette", "#e0c040ff"),
    ("Custom", "onClick_GlobalMenu_Custom", "btn_global_custom", "hd_custom", "#40c060ff"),
    ("Mission", "onClick_GlobalMenu_Mission", "btn_global_mission", "hd_mission", "#e06040ff"),
    ("Talk", "onClick_GlobalMenu_Address", "btn_global_talk", "hd_talk", "#a060e0ff"),
    ("Shop", "onClick_GlobalMenu_Shop", "btn_global_shop", "hd_shop", "#40c0c0ff"),
    ("Friend", "onClick_GlobalMenu_Friend", "", "hd_friend", "#c0c0c0ff"),
    ("Etc", "onClick_GlobalMenu_Others", "btn_global_etc", "hd_etc", "#808080ff"),
]
BAR_Y = -280  # the bar's centre line (virtual pixels of the 960 x 640 design)
BAR_STEP = 110


def sprite_fields(name, w, h, depth, **more):
    f = {"mAtlas": MENU_ATLAS, "mSpriteName": name, "mWidth": w, "mHeight": h, "mDepth": depth}
    # The plate is a framed sprite: sliced, so its frame keeps its width at any size.
    if name == "Plate":
        f["mType"] = "Sliced"
    f.update(more)
    return f


def node(name, pos=(0, 0), components=(), children=None, active=True):
    o = {"name": name, "layer": UI, "position": [pos[0], pos[1], 0], "components": list(components)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def label(name, pos, w, h, depth, size, colour="#ffffffff"):
    return node(name, pos, [{"class": "UILabel", "fields": {
        "mTrueTypeFont": DYNAMIC, "mFontSize": size, "mText": "", "mWidth": w, "mHeight": h, "mDepth": depth,
        "mColor": colour}}])


def button(name, pos, sprite, w, h, depth, target, component, method):
    return node(name, pos, [
        {"class": "UISprite", "fields": sprite_fields(sprite, w, h, depth)},
        {"class": "BoxCollider", "fields": {"m_Size": [w, h, 0]}},
        {"class": "UIButton", "fields": {"onClick": [
            {"mTarget": {"object": target, "component": component}, "mMethodName": method}]}}])


ROOT = "UI Root"
COMMON = ROOT + "/Common"
header = node("Header", (0, 270), [{"class": "UIPanel", "fields": {"mDepth": 5}}, {
    "class": "CommonInformation", "fields": {
        "title": {"object": COMMON + "/Header/Title"},
        "titleBackGroundSprite": {"object": COMMON + "/Header/Plate"},
        "titleSprite": {"object": COMMON + "/Header/Icon"},
        "helpMessage": {"object": COMMON + "/Header/Help"},
        "commonBack": {"object": COMMON + "/Header/Back"}}}], [
    node("Plate", (-200, 0), [{"class": "UISprite", "fields": sprite_fields("Plate", 520, 64, 0)}]),
    node("Icon", (-420, 0), [{"class": "UISprite", "fields": sprite_fields("hd_home", 56, 56, 2)}]),
    label("Title", (-160, 10), 400, 32, 2, 26),
    label("Help", (-160, -16), 400, 20, 2, 16, "#d0d8e0ff"),
    button("Back", (400, 0), "btn_back", 96, 56, 2, COMMON + "/Header", "CommonInformation", "onClickBack"),
])
bar_buttons = [button(area, (-385 + BAR_STEP * i, 0), sprite or "btn_global_friend", 100, 64, 1,
                      COMMON + "/GlobalMenu", "GlobalMenuController", method)
               for i, (area, method, sprite, _, _) in enumerate(AREAS)]
bar_fields = {"contents": [], "disableTime": 0.5}
for area, field in zip(["Home", "Roulette", "Custom", "Mission", "Talk", "Shop", "Friend", "Etc"],
                       ["homeButton", "rouletteButton", "customButtom", "missionButton", "talkButton", "shopButton",
                        "friendButton", "etcButton"]):
    bar_fields[field] = {"object": COMMON + "/GlobalMenu/" + area, "component": "UIButton"}
global_menu = node("GlobalMenu", (0, BAR_Y), [{"class": "UIPanel", "fields": {"mDepth": 5}},
                                              {"class": "GlobalMenuController", "fields": bar_fields}], bar_buttons)
# The input cover: a full-screen sprite with a collider, above everything else, hidden until shown.
cover = node("GlobalFilter", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 20}}, {
    "class": "GlobalFilter", "fields": {"filter": {"object": COMMON + "/GlobalFilter/Filter"},
                                        "spriteGlay": {"object": COMMON + "/GlobalFilter/Filter",
                                                       "component": "UISprite"}}}], [
    node("Filter", (0, 0), [{"class": "UISprite", "fields": sprite_fields("White", 1400, 800, 0,
                                                                          mColor="#00000001")},
                            {"class": "BoxCollider", "fields": {"m_Size": [1400, 800, 0]}}])])





# The start-of-screen pop-ups of the menus (campaign login bonus, chapter clear) and the achievement and
# collaboration windows. Each is active in the scene so that it wakes (the singleton and, for the two pop-ups, their
# entries with the menu controller) and hides itself when it starts.
POPUPS = COMMON + "/Popups"
campaign = node("CampaignLoginBonus", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 30}}, {
    "class": "CampaignLoginBonus", "fields": {
        "cutInDirection": {"object": POPUPS + "/CampaignLoginBonus/CutIn"},
        "todayNextBonus": {"object": POPUPS + "/CampaignLoginBonus/Panel"},
        "directionSec": 2.0, "startDirectionSecond": 0.2, "seStartDirectionSecond": 0.4,
        "campaignName": {"object": POPUPS + "/CampaignLoginBonus/Panel/Name", "component": "UILabel"},
        "detailHeader": {"object": POPUPS + "/CampaignLoginBonus/Panel/Header", "component": "UILabel"},
        "detailFooter": {"object": POPUPS + "/CampaignLoginBonus/Panel/Footer", "component": "UILabel"},
        "itemName": {"object": POPUPS + "/CampaignLoginBonus/Panel/Item", "component": "UILabel"},
        "todayEffect": {"object": POPUPS + "/CampaignLoginBonus/Panel/Today"}}}], [
    # The cut-in announces what comes, in the daily bonus's title words.
    node("CutIn", (0, 0), [{"class": "UISprite", "fields": sprite_fields("Plate", 900, 160, 0)}], [
        node("Title", (0, 0), [
            {"class": "UILabel", "fields": {"mTrueTypeFont": DYNAMIC, "mFontSize": 56, "mText": "", "mWidth": 860,
                                            "mHeight": 80, "mDepth": 1, "mColor": "#ffe080ff"}},
            {"class": "UILocalize", "fields": {"key": "Label_Menu_LoginBonus_Title"}}])]),
    node("Panel", (0, 0), [{"class": "UISprite", "fields": sprite_fields("Plate", 560, 320, 0)},
                           {"class": "BoxCollider", "fields": {"m_Size": [1400, 800, 0]}},
                           {"class": "UIButton", "fields": {"onClick": [
                               {"mTarget": {"object": POPUPS + "/CampaignLoginBonus", "component": "CampaignLoginBonus"},
                                "mMethodName": "onClick_Default"}]}}], [
        label("Name", (0, 120), 500, 36, 2, 26), label("Header", (0, 70), 500, 30, 2, 22),
        label("Item", (0, 0), 500, 40, 2, 28), label("Footer", (0, -80), 500, 28, 2, 18),
        node("Today", (0, 30))])])
chapter_clear = node("ChapterClear", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 30}}, {
    "class": "ChapterClear", "fields": {"directionSecond": 2.0}}], [
    node("Plate", (0, 0), [{"class": "UISprite", "fields": sprite_fields("Plate", 700, 140, 0)}])])
achievement = node("AchievementBar", (0, 200), [{"class": "UIPanel", "fields": {"mDepth": 31}}, {
    "class": "AchievementBar", "fields": {"message": {"object": POPUPS + "/AchievementBar/Text",
                                                      "component": "UILabel"}, "waitShowSeconds": 3.0}}], [
    node("Plate", (0, 0), [{"class": "UISprite", "fields": sprite_fields("Plate", 600, 56, 0)}]),
    label("Text", (0, 0), 560, 40, 1, 22)])
# The collaboration window's close button tells the target that opened it, which hides the window.
COLLABORATION = POPUPS + "/CollaborationMenu"
collaboration = node("CollaborationMenu", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 30}}, {
    "class": "CollaborationMenu", "fields": {"bannerSprite": {"object": COLLABORATION + "/Banner",
                                                              "component": "UISprite"}}}], [
    node("Banner", (0, 0), [{"class": "UISprite", "fields": sprite_fields("White", 600, 300, 0)}]),
    dict(button("Close", (0, -190), "Plate", 200, 50, 1, COLLABORATION, "CollaborationMenu", "onClick_Close"),
         children=[node("Label", (0, 0), [
             {"class": "UILabel", "fields": {"mTrueTypeFont": DYNAMIC, "mFontSize": 20, "mText": "", "mWidth": 180,
                                             "mHeight": 36, "mDepth": 2, "mColor": "#ffffffff"}},
             {"class": "UILocalize", "fields": {"key": "Label_MessageBox_Close"}}])])])
# The event reward window (an event mission's quotas reached): the first reward's icon with its badges, the event
# mission's message and one line per reward; a tap anywhere closes it. Its currency icons come from the events'
# atlas (content/events/make_event_content.py). The object is active in the scene so that it wakes and registers
# with the menu controller; it hides itself when it starts.
EVENT_REWARD = POPUPS + "/EventAchieveReward"
event_reward = node("EventAchieveReward", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 32}}, {
    "class": "EventAchieveReward", "fields": {
        "iconBg": {"object": EVENT_REWARD + "/Window/IconBg", "component": "UISprite"},
        "icon": {"object": EVENT_REWARD + "/Window/Icon"},
        "rarity": {"object": EVENT_REWARD + "/Window/Rarity", "component": "UISprite"},
        "level": {"object": EVENT_REWARD + "/Window/Level"},
        "levelLabel": {"object": EVENT_REWARD + "/Window/Level", "component": "UILabel"},
        "overLimit": {"object": EVENT_REWARD + "/Window/OverLimit"},
        "overLimitLabel": {"object": EVENT_REWARD + "/Window/OverLimit", "component": "UILabel"},
        "iconAtlas": {"resource": "UI/Atlas/EventIconAtlas"},
        "achieveTitleMessage": {"object": EVENT_REWARD + "/Window/Title", "component": "UILabel"},
        "getItemMessage": {"object": EVENT_REWARD + "/Window/Lines", "component": "UILabel"}}}], [
    node("Window", (0, 0), [{"class": "UISprite", "fields": sprite_fields("Plate", 620, 300, 0, mType="Sliced")},
                            {"class": "BoxCollider", "fields": {"m_Size": [1400, 800, 0]}},
                            {"class": "UIButton", "fields": {"onClick": [
                                {"mTarget": {"object": EVENT_REWARD, "component": "EventAchieveReward"},
                                 "mMethodName": "onClick_RewardWindow"}]}}], [
        node("IconBg", (-220, 30), [{"class": "UISprite", "fields": sprite_fields("White", 100, 100, 1,
                                                                                  mColor="#405070ff")}]),
        node("Icon", (-220, 30), [{"class": "UISprite", "fields": {
            "mAtlas": {"resource": "UI/Atlas/EventIconAtlas"}, "mSpriteName": "ic_kor_l", "mWidth": 80,
            "mHeight": 80, "mDepth": 2}}]),
        node("Rarity", (-220, -34), [{"class": "UISprite", "fields": sprite_fields("White", 90, 12, 3,
                                                                                   mColor="#ffd040ff")}]),
        dict(label("Level", (-220, 64), 90, 20, 4, 16), active=False),
        dict(label("OverLimit", (-220, -56), 120, 20, 4, 14), active=False),
        label("Title", (60, 90), 420, 36, 2, 26, "#ffe080ff"),
        label("Lines", (60, -10), 420, 140, 2, 20)])])
# The announcement of a daily or guerrilla chapter come into session: the chapter's banner, a headline, the text
# naming the chapter(s), OK and the mission button. Active in the scene so that it registers; hidden from Start on.
SPECIAL = POPUPS + "/SpecialMissionNotification"
special_notice = node("SpecialMissionNotification", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 33}}, {
    "class": "SpecialMissionNotification", "fields": {
        "panel": {"object": SPECIAL + "/Panel"}, "bunnerParent": {"object": SPECIAL + "/Panel/Banner"},
        "message1": {"object": SPECIAL + "/Panel/Headline", "component": "UILabel"},
        "message2": {"object": SPECIAL + "/Panel/Text", "component": "UILabel"},
        "missionButtonLabel": {"object": SPECIAL + "/Panel/Mission/Label", "component": "UILabel"}}}], [
    node("Panel", (0, 0), [{"class": "UISprite", "fields": sprite_fields("Plate", 820, 400, 0, mType="Sliced")},
                           {"class": "BoxCollider", "fields": {"m_Size": [1400, 800, 0]}}], [
        node("Banner", (0, 100)),
        label("Headline", (0, -10), 760, 36, 2, 28, "#ffe080ff"),
        label("Text", (0, -60), 760, 60, 2, 22),
        dict(button("Ok", (-170, -150), "Plate", 240, 56, 2, SPECIAL, "SpecialMissionNotification", "onClick_Ok"),
             children=[dict(label("Label", (0, 0), 220, 40, 3, 22), components=[
                 {"class": "UILabel", "fields": {"mTrueTypeFont": DYNAMIC, "mFontSize": 22, "mText": "",
                                                 "mWidth": 220, "mHeight": 40, "mDepth": 3, "mColor": "#ffffffff"}},
                 {"class": "UILocalize", "fields": {"key": "Label_SpecialMissionNotification_Ok"}}])]),
        dict(button("Mission", (170, -150), "Plate", 240, 56, 2, SPECIAL, "SpecialMissionNotification",
                    "onClick_Mission"), children=[label("Label", (0, 0), 220, 40, 3, 22)])])])
# The raid clear popup (after a raid roulette that beat the boss: shown for its time, then the reward's message) and
# the ranking result popup (a login announcing a ranking result: the title, a tap shows the panel with the rank,
# points and the band's rewards, its buttons open the ranking list or close it). Both active in the scene so that
# they register; each hides itself when it starts.
RAID_CLEAR = POPUPS + "/UI_RaidClear"
raid_clear = node("UI_RaidClear", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 34}}, {
    "class": "UI_RaidClear", "fields": {"directionSecond": 2.0}}], [
    node("Plate", (0, 0), [{"class": "UISprite", "fields": sprite_fields("Plate", 700, 140, 0, mType="Sliced")}]),
    dict(label("Text", (0, 0), 640, 60, 1, 34, "#ffd040ff"), components=[
        {"class": "UILabel", "fields": {"mTrueTypeFont": DYNAMIC, "mFontSize": 34, "mText": "", "mWidth": 640,
                                        "mHeight": 60, "mDepth": 1, "mColor": "#ffd040ff"}},
        {"class": "UILocalize", "fields": {"key": "Label_UI_RaidClear_Title"}}])])
RESULT = POPUPS + "/RankingResult"


def result_label(name, pos, w, size, colour="#ffffffff"):
    return label(name, pos, w, 32, 6, size, colour)


ranking_result = node("RankingResult", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 35}}, {
    "class": "RankingResult", "fields": {
        "direction": {"object": RESULT + "/Direction"}, "panel": {"object": RESULT + "/Direction/Panel"},
        "titleFirstHalf": {"object": RESULT + "/Direction/Title/FirstHalf"},
        "titleFinal": {"object": RESULT + "/Direction/Title/Final"},
        "result": {"object": RESULT + "/Direction/Panel/Result"},
        "labelRankTitle": {"object": RESULT + "/Direction/Panel/Result/RankTitle", "component": "UILabel"},
        "labelRank": {"object": RESULT + "/Direction/Panel/Result/Rank", "component": "UILabel"},
        "labelRankingPointTitle": {"object": RESULT + "/Direction/Panel/Result/PointTitle", "component": "UILabel"},
        "labelRankingPoint": {"object": RESULT + "/Direction/Panel/Result/Point", "component": "UILabel"},
        "labelCheckRanking": {"object": RESULT + "/Direction/Panel/Check/Label", "component": "UILabel"},
        "sprite": {"object": RESULT + "/Direction/Picture", "component": "UISprite"},
        "bgSprite": {"object": RESULT + "/Direction/Back", "component": "UISprite"},
        "fadeSprite": {"object": RESULT + "/Fade"},
        "resultRewards": [{"object": RESULT + "/Direction/Panel/Result/Reward%d" % i, "component": "UILabel"}
                          for i in range(3)]}}], [
    node("Fade", (0, 0), [{"class": "UISprite", "fields": sprite_fields("White", 1400, 800, 0,
                                                                        mColor="#000000a0")},
                          {"class": "BoxCollider", "fields": {"m_Size": [1400, 800, 0]}}]),
    node("Direction", (0, 0), [], [
        node("Back", (0, 0), [{"class": "UISprite", "fields": sprite_fields("White", 760, 420, 1)}]),
        node("Picture", (0, 120), [{"class": "UISprite", "fields": sprite_fields("White", 300, 100, 2)}]),
        node("Title", (0, 40), [{"class": "BoxCollider", "fields": {"m_Size": [760, 420, 0]}},
                                {"class": "UIButton", "fields": {"onClick": [
                                    {"mTarget": {"object": RESULT, "component": "RankingResult"},
                                     "mMethodName": "onCLick_Title"}]}}], [
            dict(result_label("FirstHalf", (0, 0), 600, 34, "#ffe080ff"), components=[
                {"class": "UILabel", "fields": {"mTrueTypeFont": DYNAMIC, "mFontSize": 34, "mText": "",
                                                "mWidth": 600, "mHeight": 44, "mDepth": 3, "mColor": "#ffe080ff"}},
                {"class": "UILocalize", "fields": {"key": "Label_UI_RankingResult_Title_First_Half"}}]),
            dict(result_label("Final", (0, 0), 600, 34, "#ffe080ff"), components=[
                {"class": "UILabel", "fields": {"mTrueTypeFont": DYNAMIC, "mFontSize": 34, "mText": "",
                                                "mWidth": 600, "mHeight": 44, "mDepth": 3, "mColor": "#ffe080ff"}},
                {"class": "UILocalize", "fields": {"key": "Label_UI_RankingResult_Title_Final"}}])]),
        node("Panel", (0, 0), [{"class": "UISprite", "fields": sprite_fields("Plate", 720, 260, 4, mType="Sliced")},
                               {"class": "BoxCollider", "fields": {"m_Size": [720, 260, 0]}}], [
            node("Result", (0, 40), [], [
                result_label("RankTitle", (-200, 60), 240, 20), result_label("Rank", (20, 60), 160, 26, "#ffe080ff"),
                result_label("PointTitle", (-200, 24), 240, 20),
                result_label("Point", (20, 24), 160, 26, "#ffe080ff")] +
                [result_label("Reward%d" % i, (0, -14 - 30 * i), 600, 20) for i in range(3)]),
            dict(button("Check", (-150, -90), "Plate", 260, 50, 5, RESULT, "RankingResult", "onClick_CheckRanking"),
                 children=[label("Label", (0, 0), 240, 36, 6, 18)]),
            dict(button("Close", (150, -90), "Plate", 200, 50, 5, RESULT, "RankingResult", "onClick_Close"),
                 children=[dict(label("Label", (0, 0), 180, 36, 6, 20), components=[
                     {"class": "UILabel", "fields": {"mTrueTypeFont": DYNAMIC, "mFontSize": 20, "mText": "",
                                                     "mWidth": 180, "mHeight": 36, "mDepth": 6,
                                                     "mColor": "#ffffffff"}},
                     {"class": "UILocalize", "fields": {"key": "Label_MessageBox_Close"}}])])], active=False)])])
# The daily login bonus (game/screens/LoginBonus.h): a pause, the title, the board of the round's days (the icons are
# "Prefabs/UI/UI_LoginBonusItem", content/home/make_home_social.py), today's bonus and tomorrow's; a tap anywhere
# advances the phase shown. Active in the scene so that it wakes and registers; it hides itself when it starts.
LOGIN_BONUS = POPUPS + "/LoginBonus"
BONUS_CELL = 104


def bonus_phase(name, method, children, active=True):
    # One phase: a full-screen catch of the tap that advances it, over what it shows.
    return node(name, (0, 0), [
        {"class": "UIWidget", "fields": {"mWidth": 1400, "mHeight": 800, "mDepth": 1}},
        {"class": "BoxCollider", "fields": {"m_Size": [1400, 800, 0]}},
        {"class": "UIButton", "fields": {"onClick": [
            {"mTarget": {"object": LOGIN_BONUS, "component": "LoginBonus"}, "mMethodName": method}]}}], children,
        active=active)


def bonus_text(name, pos, w, h, depth, size, key, colour="#ffffffff"):
    return node(name, pos, [{"class": "UILabel", "fields": {
        "mTrueTypeFont": DYNAMIC, "mFontSize": size, "mText": key, "mWidth": w, "mHeight": h, "mDepth": depth,
        "mColor": colour}}, {"class": "UILocalize", "fields": {"key": key}}])


def bonus_message(name, method):
    return bonus_phase(name, method, [
        node("Plate", (0, 0), [{"class": "UISprite", "fields": sprite_fields("Plate", 600, 300, 2, mType="Sliced")}]),
        label("Message", (0, 30), 560, 160, 3, 24),
        dict(button("Ok", (0, -100), "Plate", 180, 56, 3, LOGIN_BONUS, "LoginBonus", method),
             children=[bonus_text("Label", (0, 0), 170, 40, 4, 24, "Label_MessageBox_Ok")])], active=False)


login_bonus = node("LoginBonus", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 33}}, {
    "class": "LoginBonus", "fields": {
        "delay": {"object": LOGIN_BONUS + "/Delay"}, "direction": {"object": LOGIN_BONUS + "/Direction"},
        "bonusList": {"object": LOGIN_BONUS + "/BonusList"}, "todayBonus": {"object": LOGIN_BONUS + "/TodayBonus"},
        "nextBonus": {"object": LOGIN_BONUS + "/NextBonus"}, "delaySec": 0.5, "directionSec": 2.0,
        "itemParent": {"object": LOGIN_BONUS + "/BonusList/Items"},
        "todayBonusMessage": {"object": LOGIN_BONUS + "/TodayBonus/Message", "component": "UILabel"},
        "nextBonusMessag": {"object": LOGIN_BONUS + "/NextBonus/Message", "component": "UILabel"}}}], [
    node("Dim", (0, 0), [{"class": "UISprite", "fields": sprite_fields("White", 1400, 800, 0, mColor="#000000a0")}]),
    bonus_phase("Delay", "onClick_Delay", []),
    bonus_phase("Direction", "onCLick_Title", [
        node("Plate", (0, 0), [{"class": "UISprite", "fields": sprite_fields("Plate", 900, 160, 2, mType="Sliced")}]),
        bonus_text("Title", (0, 0), 860, 80, 3, 56, "Label_Menu_LoginBonus_Title", "#ffe080ff")], active=False),
    bonus_phase("BonusList", "onClick_BonusList", [
        node("Plate", (0, 0), [{"class": "UISprite", "fields": sprite_fields("Plate", 820, 300, 2, mType="Sliced")}]),
        bonus_text("Caption", (0, 110), 760, 40, 3, 28, "Label_Menu_LoginBonus_Title", "#ffe080ff"),
        node("Items", (-3 * BONUS_CELL, 0), [{"class": "UIGrid", "fields": {
            "maxPerLine": 7, "cellWidth": BONUS_CELL, "cellHeight": 130}}]),
        bonus_text("Hint", (0, -115), 760, 30, 3, 18, "Label_Menu_LoginBonus_Tap", "#d0d8e0ff")], active=False),
    bonus_message("TodayBonus", "onClick_TodayBonusOk"),
    bonus_message("NextBonus", "onClick_NextBonusOk")])


def placed(name, part, parent):
    # A prefab of content/parts/<part>.json placed under `parent`, its references moved to its place here.
    path = parent + "/" + name
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "parts", part + ".json")) as f:
        prefab = next(r["prefab"] for r in json.load(f)["player"]["resources"]
                      if r["path"] == "Prefabs/UI/" + name)
    return json.loads(json.dumps(prefab).replace('"%s/' % name, '"%s/' % path)
                      .replace('"object": "%s"' % name, '"object": "%s"' % path))


def custom_equipment():
    # The window of newly usable equipment (content/custom/make_custom_equipment.py).
    return placed("CustomEquipment", "custom_equipment", POPUPS)


popups = node("Popups", (0, 0), [], [campaign, chapter_clear, achievement, collaboration, event_reward,
                                     special_notice, raid_clear, ranking_result, login_bonus, custom_equipment()])


def common_prefab(name, slot):
    # A prefab "Prefabs/UI/UI_<name>" of content.json placed under COMMON/<slot> as <name>, its references moved to
    # its place: no loader places a prefab under the UI root, and the common UI draws only there.
    path = COMMON + "/" + slot + "/" + name
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content.json")) as f:
        line = next(l for l in f.read().split("\n")
                    if l.strip().startswith('{"path": "Prefabs/UI/UI_%s"' % name))
    prefab = json.loads(line.strip().rstrip(","))["prefab"]
    placed_prefab = json.loads(json.dumps(prefab).replace('"UI_%s/' % name, '"%s/' % path)
                               .replace('"object": "UI_%s"' % name, '"object": "%s"' % path))
    placed_prefab["name"] = name
    return placed_prefab


def message_box(name="MessageBox"):
    # The menus' message boxes (the back key's title question, the error dialog; the item confirmations of the
    # icon box).
    return common_prefab(name, "MessageBoxes")


def sort_filter_window():
    # The lists' shared sort and filter window, placed as the boxes are, in a panel of its own drawn over the screens
    # (and under the boxes).
    window = message_box("SortFilterWindow")
    window["components"].insert(0, {"class": "UIPanel", "fields": {"mDepth": 45}})
    return window


common = node("Common", (0, 0), [], [
    header, global_menu,
    # The player status bar (its figures shown on the home menu only, by the menu controller) and the message boxes.
    # The gem-spending box (content/home/make_home_social.py) is among them, drawn under the message box that shows
    # its failures.
    node("StatusBar", (0, 0), [], [common_prefab("TopPlayerStatus", "StatusBar")]), node("MessageBoxes", (0, 0), [], [message_box(), message_box("IconMessageBox"),
                                                                    sort_filter_window(),
                                                                    placed("ShopMessageBox", "home_social",
                                                                           COMMON + "/MessageBoxes")]),
    popups, cover])
# The menu camera clears depth only: the backdrop camera under it clears the colour, so the menus' model display
# ("CommonModel2", content/custom/make_custom_models.py) draws its models between the two.
menu_parent = {"name": "MenuParent", "layer": UI, "components": [
    {"class": "Camera", "fields": {"m_ClearFlags": 3, "m_BackGroundColor": "#101828ff", "orthographic": True,
                                   "orthographic size": 1, "near clip plane": -10, "far clip plane": 10,
                                   "m_Depth": 100, "m_CullingMask": 32}},
    {"class": "UICamera", "fields": {"eventType": "UI_3D", "eventReceiverMask": 32}}],
    # The screens come from their prefabs ("Prefabs/UI/" + menu name), the home screen's from the title's part.
    "children": []}
root = {"name": ROOT, "layer": UI,
        "components": [{"class": "UIRoot", "fields": {"scalingStyle": "FixedSize", "manualHeight": 640}},
                       {"class": "LoomUtilScalableUIRoot", "fields": {"manualWidth": 960, "manualHeight": 640}}],
        "children": [menu_parent, common]}
# The tutorial's overlay, made unique when the scene wakes.
tutorial_loader = {"name": "TutorialLoader", "behaviours": [
    {"class": "UniqueObjectLoader", "fields": {"objects": [{"resource": "Prefabs/UI/UI_Tutorial"}]}}]}
backdrop = {"name": "MenuBackdrop", "components": [
    {"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": "#101828ff", "orthographic": True,
                                   "m_Depth": 0, "m_CullingMask": 0}}]}
model_loader = {"name": "CommonModelLoader", "behaviours": [
    {"class": "UniqueObjectLoader", "fields": {"objects": [{"resource": "Prefabs/Common/CommonModel2"}]}}]}
controller = {"name": "MenuController", "components": [{"class": "MenuController", "fields": {"fadeSecond": 0.1}},
                                                       "BgmController"]}


# Each area's picture and word on its header icon and bar button.
FACES = {"Home": ("house", "HOME"), "Roulette": ("wheel", "SPIN"), "Custom": ("gear", "CUSTOM"),
         "Mission": ("flag", "MISSION"), "Talk": ("bubble", "TALK"), "Shop": ("bag", "SHOP"),
         "Friend": ("person", "FRIENDS"), "Etc": ("dots", "MORE")}


def atlas():
    sprites = [{"name": "White", "image": {"size": [4, 4]}},
               {"name": "Plate", "image": {"size": [24, 24], "color": "#203048ff", "frame": "#e0c060ff",
                                           "frameWidth": 3}, "border": [6, 6, 6, 6]},
               {"name": "btn_back", "image": {"size": [96, 56], "color": "#506070ff", "frame": "#ffffffff",
                                              "frameWidth": 2, "icon": "arrowLeft", "text": "BACK", "textScale": 2}}]
    for area, _, sprite, icon, colour in AREAS:
        picture, word = FACES[area]
        sprites.append({"name": icon, "image": {"size": [56, 56], "color": colour, "icon": picture}})
        # A bar button is grey with its area's colour as frame and picture; its current look is filled with that
        # colour.
        name = sprite or "btn_global_friend"
        sprites.append({"name": name, "image": {"size": [100, 64], "color": "#404850ff", "frame": colour,
                                                "frameWidth": 3, "icon": picture, "iconColor": colour,
                                                "text": word, "textScale": 2}})
        if sprite:
            sprites.append({"name": sprite + "_current", "image": {"size": [100, 64], "color": colour,
                                                                   "frame": "#ffffffff", "frameWidth": 3,
                                                                   "icon": picture, "text": word, "textScale": 2}})
    sprites.append({"name": "btn_global_talk_comingsoon", "image": {
        "size": [100, 64], "color": "#202020ff", "frame": "#a060e0ff", "frameWidth": 3, "icon": "lock",
        "iconColor": "#a060e0ff", "text": "SOON", "textColor": "#a0a0a0ff", "textScale": 2}})
    return {"padding": 1, "filter": "Point", "shader": "shaders/Unlit_TransparentColored.shader", "sprites": sprites}


def compact(value):
    return json.dumps(with_button_sounds(value), ensure_ascii=False, separators=(", ", ": "))


def main():
    # content.json is laid out by hand: only this scene's lines are written (its level block and one line per
    # resource), so the other blocks stay as they are.
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content.json")
    with open(path) as f:
        text = f.read()
    start = '      "QRT_MainMenu": [\n'
    if start in text:
        a = text.index(start)
        b = text.index("\n      ]", a) + len("\n      ]")
        text = text[:a - 2] + text[b:]  # with the comma before it
    level = start + ",\n".join("        " + compact(o) for o in (root, controller, tutorial_loader, backdrop,
                                                                   model_loader)) + "\n      ]"
    end_of_levels = "\n      ]\n    },\n    \"shaders\""
    assert end_of_levels in text
    text = text.replace(end_of_levels, "\n      ],\n" + level + "\n    },\n    \"shaders\"", 1)
    mine = [{"path": "UI/Atlas/MenuAtlas", "atlas": atlas()}]
    # A screen built by its own family is not written here, and an older test copy of it is removed.
    paths = {r["path"] for r in mine} | {"Prefabs/UI/Menu_Mission", "Prefabs/UI/Menu_Custom"}
    lines = [line for line in text.split("\n")
             if not any(line.startswith('      {"path": "%s"' % p) for p in paths)]
    text = "\n".join(lines)
    end_of_resources = "\n    ]\n  }\n}"
    assert text.rstrip().endswith(end_of_resources.strip()) or end_of_resources in text
    a = text.rindex(end_of_resources)
    body = text[:a]
    if not body.endswith(","):
        body += ","
    text = body + ",\n".join("\n      " + compact(r) if False else "      " + compact(r) for r in mine).join(
        ["\n", ""]) + text[a:]
    json.loads(text)
    with open(path, "w") as f:
        f.write(text)


main()
