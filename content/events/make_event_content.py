#!/usr/bin/env python3
"""Writes content/parts/events.json and the event fixtures: the boss-defeat event's detail screen
("Menu_Home_BossEventDetail"), the event mission list and select ("Menu_Mission_EventMissionList",
"Menu_Mission_EventMissionSelect") with their list item "UI_EventMissionItem", the event reward screen
("Menu_Mission_EventMissionReward", its pull-down of event missions and its item "UI_EventMissionRewardItem"), the large pictures of the events'
banners (the banner's name and "L"), and the rows the test game server sends for them: the event missions of the
events in content/fixtures/home_events.json (event_missions.json) and the missions of those event missions
(mission_events.json). Run it after changing a layout or a row here; the part file is what the builder reads."""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "mission"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.dont_write_bytecode = True
from button_sounds import with_button_sounds  # noqa: E402  the menus' click on every kit button
from icon_atlas import icon_atlas_bundle, person_icon  # noqa: E402  the icon bundles' form, shared
from make_mission_content import (button, clear_conditions, empty, grid, label, mission_goal,  # noqa: E402
                                  prefab, ref, scroll_view, sprite)

BACKDROP = "#24344cff"

# ---- rows ----

BOSS_EVENT = 9  # the boss-defeat event of home_events.json
EVENT_MISSION_IDS = (9, 10)  # its two event missions: 10 is listed first (largest id first)
RANKING_EVENT = 10  # the ranking event of home_events.json
RANKING_EVENT_MISSION_IDS = (11,)  # its event mission: the missions its ranking counts


def quota_item(kind, name, count, asset="", rarity=1):
    # Names are localisation ids, as the gifts the rewards become carry them.
    return {"item_id": "0", "item_type": kind, "item_name": name, "item_asset_bundle_name": asset,
            "item_rarity": rarity, "item_icon_background": 0, "item_count": count, "item_level": 0,
            "item_composition_count": 0}


def event_mission_rows():
    rows = []
    for k, em in enumerate(EVENT_MISSION_IDS):
        rows.append({
            "event_mission_id": str(em), "event_mission_name": 910000 + em, "event_id": str(BOSS_EVENT),
            # Event mission 10 is one boss short of its first quota: its next clear reaches it.
            "event_target_id": "0", "count": 3 + 6 * k, "next_reward_count": 10,
            "achieve_reward_message": "Message_EventMission_AchieveReward", "is_new": k == 1, "is_clear": False,
            "event_quota": [
                {"quota_id": "%d1" % em, "quota_type": 0, "quota_count": 10, "quota_count_to": 0,
                 "is_achieved": False, "items": [quota_item(1, 930011, 1500),
                                                  quota_item(2, 930012, 5)]},
                {"quota_id": "%d2" % em, "quota_type": 0, "quota_count": 20 + 10 * k, "quota_count_to": 0,
                 # The blue orbium (930013) with the blue icon bundle (iOrbium0001 is the red one).
                 "is_achieved": False, "items": [dict(quota_item(4, 930013, 1, "iOrbium0002", 2), item_level=1)]}]})
    # The ranking event's mission list: one event mission whose clears earn the ranking's points.
    for em in RANKING_EVENT_MISSION_IDS:
        rows.append({
            "event_mission_id": str(em), "event_mission_name": 910000 + em, "event_id": str(RANKING_EVENT),
            "event_target_id": "0", "count": 0, "next_reward_count": 10,
            "achieve_reward_message": "Message_EventMission_AchieveReward", "is_new": True, "is_clear": False,
            "event_quota": [
                {"quota_id": "%d1" % em, "quota_type": 0, "quota_count": 10, "quota_count_to": 0,
                 "is_achieved": False, "items": [quota_item(1, 930011, 2000)]}]})
    return rows


def event_mission_missions():
    # Two playable missions per event mission, on the first chapter's roads (their bundles are the chapter
    # missions'); event missions carry category 2 (event) and no chapter.
    rows = []
    for em in EVENT_MISSION_IDS + RANKING_EVENT_MISSION_IDS:
        for n in range(2):
            mission_id = 59000000 + em * 100 + n + 1
            rows.append({
                "id": mission_id, "mission_category": 2, "chapter_id": 0, "theme": 0,
                "name": 920000 + em * 10 + n + 1, "description": 31001, "stamina": 6, "clear_rank": 0,
                "clear_count": 0, "play_count": 0, "mission_point": 0, "mission_threshold_point": 120,
                "asset_bundle_name": "mission%04d" % (n + 1), "demo_on_start": 0, "recommend_item": {}, "kor": 100,
                "experience": 20, "orbium_experience": 5, "reward_items": None, "event_mission_id": str(em),
                # The page's clear conditions are those of the road it rides (its goal, its time limit), so the
                # page tells the ride's own figures (a time of its own here told 100 s of a 30 s ride).
                "clear_condition": [dict(c, mission_id=mission_id) for c in clear_conditions(50010001 + n, 1)]})
    return rows


def daily_chapter_rows():
    # Two daily chapters the synchronisation sends: one in session all day, and one from 10:30 on (the server's
    # clock starts at 10:00, so it comes into session only for a test whose server starts near that time). Names are
    # localisation ids; each opens the first chapter's first mission. Each shows a banner of its own (daily_banners):
    # under the boss event's picture, its end (today's end time) read as that event's end, "13 hours left" where the
    # event's own screens said 45 days.
    def row(chapter, name, start):
        return {"mission_category": 1, "chapter_id": chapter, "name": name, "start_date": "2026/12/01 00:00:00",
                "end_date": "2027/12/31 23:59:59", "start_time": start, "end_time": "23:59:59", "cycle_index": 1,
                "total_cycle": 1, "is_new": "false", "is_clear": "false", "is_guerrilla": 0,
                "asset_bundle_name": DAILY_BANNER % chapter, "mission_id_1": 50010001}
    return [row(chapter, name, start) for chapter, name, start in DAILY_CHAPTERS]


DAILY_CHAPTERS = ((71, 940071, "00:00:00"), (72, 940072, "10:30:00"))
DAILY_BANNER = "bnr_daily%d"


def daily_banners():
    # A daily chapter's banner in its three forms, as the event banners are drawn (content/title/make_title.py and
    # large_banners: the list's, the small "S" and the large "L") but in a colour of their own and with their own
    # words: "DAILY" and the chapter's place.
    bundles = []
    for n, (chapter, _, _) in enumerate(DAILY_CHAPTERS):
        for suffix, size, scale in (("", [144, 44], 2), ("S", [96, 30], 1), ("L", [150, 60], 1)):
            name = DAILY_BANNER % chapter + suffix
            bundles.append({"name": name, "version": 1, "assets": [
                {"path": "Assets/ABResources/Banner/%s.prefab" % name, "main": True, "atlas": {
                    "padding": 1, "filter": "Point", "shader": "shaders/Unlit_TransparentColored.shader",
                    "sprites": [{"name": name, "image": {"size": size, "color": "#8060c0ff", "frame": "#ffffffff",
                                                         "frameWidth": 1, "text": "DAILY %d" % (n + 1),
                                                         "textScale": scale}}]}}]})
    return bundles


# ---- raids ----

PLAYER_ID = 123456  # the player of users.json
RAID_MISSION = 50010001  # the first chapter's first mission: a raid boss is met on its road
RAID_BOSS_MISSION = 50010003  # the first chapter's first boss mission (Harbour 3): a raid fought to its kill
RAID_BOSS_NAME = 950001  # the raid boss a raid on a mission without a boss of its own meets on the road


def raid_name(mission):
    # A raid on a boss mission is that boss: the list names it as the mission's page and its chase do (the chapter
    # bosses' names are localisation ids 37000 + the boss's number), beside the icon of the chapter's boss.
    goal = mission_goal(mission)
    return 37000 + int(goal[1]) if goal[0] == "BOSS" else RAID_BOSS_NAME


def raid_row(raid_id, escape, owner=PLAYER_ID, owner_name="", point=0, ranking=0, helpers=None, now_hp=6000,
             level=30, name=None, mission=RAID_MISSION):
    # A raid as the synchronisation sends it; names are localisation ids, dates the server clock's form (its clock
    # starts at 2026/12/17 10:00:00).
    # Ids go as numbers, as the client reads them.
    name = raid_name(mission) if name is None else name
    return {"user_raid_id": raid_id, "mission_id": mission, "level": level, "name": str(name),
            "now_hp": now_hp, "max_hp": 10000, "escape_date_time": escape, "rescue_user_num": len(helpers or []),
            "point": point, "point_ranking": ranking, "user_id": owner, "user_name": owner_name,
            "asset_bundle_name": "iBoss0001", "rescue_user": helpers or []}


def helper(name, level, point, ranking):
    return {"user_name": name, "level": level, "point": point, "point_ranking": ranking,
            "asset_bundle_name": "iBoss0001"}


HELPERS = [helper("Rider Kestrel", 24, 900, 3), helper("Rider Alder", 31, 2400, 1), helper("Rider Moss", 18, 1500, 2)]


def raid_fixtures():
    # Running raids: 40 escapes in 1 h 05 min 09 s (met on a boss mission, whose boss has more hit points than the
    # raid has left: a won duel kills it), 41 escaped an hour ago, 42 was beaten by a helper meanwhile (the server
    # refuses its start with 261). A rescue request: 50 of another rider, 4 min 30 s from escape.
    running = [dict(raid_row(40, "2026/12/17 11:05:09", point=1200, ranking=2, helpers=HELPERS,
                             mission=RAID_BOSS_MISSION), is_rescue_request=False),
               dict(raid_row(41, "2026/12/17 09:00:00", level=25), is_rescue_request=False),
               dict(raid_row(42, "2026/12/17 12:00:00", level=28), is_rescue_request=True)]
    rescue = [dict(raid_row(50, "2026/12/17 10:04:30", owner=777001, owner_name="Rider Alder", point=300,
                            ranking=4, helpers=HELPERS[:2]), gasoline=3)]
    # Finished raids: 3 no reward for this player, 7 own, killed, reward waiting (its roulette not run yet),
    # 12 collected, 20 another rider's, over-killed with no points of this player, reward waiting.
    def end(raid_id, owner, owner_name, state, kill=True, over=False, point=0):
        return dict(raid_row(raid_id, "2026/12/16 20:00:00", owner=owner, owner_name=owner_name, point=point,
                             ranking=0, now_hp=0), is_kill=kill, is_over_kill=over, reward_state=state,
                    is_end_roulette=False, kill_date_time="2026/12/16 18:30:00")
    finished = [end(12, PLAYER_ID, "", 2, point=800), end(3, 777002, "Rider Moss", 0, kill=False),
                end(20, 777001, "Rider Alder", 1, over=True), end(7, PLAYER_ID, "", 1, point=1500)]
    return running, rescue, finished


# ---- list item and screens ----

def counters(owner):
    # The progress counters of a boss-defeat event: what has been beaten so far and what the next reward takes.
    return empty("Achievement", (0, 0, 0), children=[
        label("NowLabel", (-60, 12, 0), (200, 22), "", 16, 6), label("Now", (60, 12, 0), (60, 22), "", 18, 6),
        label("NextLabel", (-60, -14, 0), (200, 22), "", 16, 6), label("Next", (60, -14, 0), (60, 22), "", 18, 6)])


def event_mission_item():
    n = "UI_EventMissionItem"
    p = n + "/"
    root = sprite(n, (0, 0, 0), (760, 96), "Frame", 4, sliced=True, extra=[
        {"class": "BoxCollider", "fields": {"m_Size": [760, 96, 1]}}, "UIDragScrollView",
        {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(n, n),
                                                      "mMethodName": "onClick_EventMissionItem"}]}},
        {"class": n, "fields": {"name": ref(p + "Name", "UILabel"), "limitDate": ref(p + "Limit", "UILabel"),
                                "status": ref(p + "Status"), "achievementPanel": ref(p + "Counters"),
                                "nowCountLabel": ref(p + "Counters/Achievement/NowLabel", "UILabel"),
                                "nowCount": ref(p + "Counters/Achievement/Now", "UILabel"),
                                "nextCountLabel": ref(p + "Counters/Achievement/NextLabel", "UILabel"),
                                "nextCount": ref(p + "Counters/Achievement/Next", "UILabel")}}])
    root["children"] = [
        # Clear of the NEW tag in the row's top left corner: a long name shrinks inside its box.
        label("Name", (-90, 12, 0), (360, 32), "", 24, 6),
        label("Limit", (-110, -26, 0), (300, 22), "", 16, 6, active=False),
        dict(label("Status", (-330, 28, 0), (90, 24), "", 16, 7, active=False),
             children=[sprite("Plate", (0, 0, 0), (96, 28), "Button", 6, "#e0a020ff")]),
        empty("Counters", (250, 0, 0), children=[counters(n)], active=False),
    ]
    return prefab(n, root)


def screen(n, component, fields, children):
    root = empty(n, components=[{"class": "UIPanel", "fields": {"mDepth": 1}}, {"class": component,
                                                                                "fields": fields}])
    root["children"] = [sprite("Backdrop", (0, 0, 0), (900, 440), "White", 0, BACKDROP)] + children
    return prefab(n, root)


def menu_boss_event_detail():
    n = "Menu_Home_BossEventDetail"
    p = n + "/"
    c = "UI_Home_BossEventDetail"
    description = label("Description", (130, 40, 0), (440, 40), "", 18, 4)
    description["components"][0]["fields"].update({"mPivot": "Top", "mOverflow": "ResizeHeight"})
    description["components"].append({"class": "BoxCollider", "fields": {"m_Size": [880, 40, 1]}})
    description["components"].append("UIDragScrollView")
    return screen(n, c, {
        "scrollView": ref(p + "Detail"), "eventItemParent": ref(p + "Event"),
        "banner": ref(p + "Detail/Banner", "UISprite"), "detail": ref(p + "Detail/Description", "UILabel"),
        "detailCollider": ref(p + "Detail/Description", "BoxCollider"), "RewardButton": ref(p + "Reward"),
        "MissionButton": ref(p + "Missions")}, [
        empty("Event", (0, 150, 0)),
        scroll_view("Detail", (0, -30, 0), (860, 190), [
            sprite("Banner", (-250, 0, 0), (300, 120), "White", 3, "#ffffffff"), description], depth=2),
        button("Reward", (-150, -175, 0), (240, 56), n, c, "onClick_RewardConfirm", "Label_Menu_Event_Reward"),
        button("Missions", (150, -175, 0), (240, 56), n, c, "onClick_Mission", "Label_Menu_Event_Missions",
               color="#e08020ff"),
    ])


def menu_event_mission_list():
    n = "Menu_Mission_EventMissionList"
    p = n + "/"
    return screen(n, "UI_Mission_EventMissionList", {
        "scrollView": ref(p + "List"), "listParent": ref(p + "List/Grid"), "eventParent": ref(p + "Event")}, [
        empty("Event", (0, 150, 0)),
        scroll_view("List", (0, 0, 0), (780, 300), [grid("Grid", (0, 30, 0), (760, 104))], clip_centre=(0, -60)),
    ])


def menu_event_mission_select():
    n = "Menu_Mission_EventMissionSelect"
    p = n + "/"
    return screen(n, "UI_Mission_EventMissionSelect", {
        "scrollView": ref(p + "List"), "listParent": ref(p + "List/Grid"), "eventParent": ref(p + "Event"),
        "achievementPanel": ref(p + "Counters"),
        "nowCountLabel": ref(p + "Counters/Achievement/NowLabel", "UILabel"),
        "nowCount": ref(p + "Counters/Achievement/Now", "UILabel"),
        "nextCountLabel": ref(p + "Counters/Achievement/NextLabel", "UILabel"),
        "nextCount": ref(p + "Counters/Achievement/Next", "UILabel")}, [
        empty("Event", (0, 150, 0)),
        # Below the list, at the screen's foot.
        empty("Counters", (0, -178, 0), children=[
            sprite("Plate", (0, 0, 0), (360, 64), "Button", 4, "#203040ff"), counters(n)], active=False),
        scroll_view("List", (0, 0, 0), (780, 250), [grid("Grid", (0, 30, 0), (760, 104))], clip_centre=(0, -35)),
    ])


def reward_item():
    n = "UI_EventMissionRewardItem"
    p = n + "/"
    root = sprite(n, (0, 0, 0), (760, 84), "Frame", 4, sliced=True, extra=[
        "UIDragScrollView", {"class": "BoxCollider", "fields": {"m_Size": [760, 84, 1]}},
        {"class": n, "fields": {"achieveCount": ref(p + "Quota", "UILabel"),
                                "itemDescription": ref(p + "Item", "UILabel"), "status": ref(p + "Achieved"),
                                "iconBg": ref(p + "IconBg", "UISprite"), "icon": ref(p + "Icon"),
                                "rarity": ref(p + "Rarity", "UISprite"), "level": ref(p + "Level"),
                                "levelLabel": ref(p + "Level", "UILabel"), "overLimit": ref(p + "OverLimit"),
                                "overLimitLabel": ref(p + "OverLimit", "UILabel"),
                                "iconAtlas": {"resource": "UI/Atlas/EventIconAtlas"}}}])
    root["children"] = [
        sprite("IconBg", (-330, 0, 0), (68, 68), "White", 5, "#405070ff"),
        {"name": "Icon", "layer": "UI", "position": [-330, 0, 0], "components": [{"class": "UISprite", "fields": {
            "mAtlas": {"resource": "UI/Atlas/EventIconAtlas"}, "mSpriteName": "ic_kor_l", "mWidth": 56,
            "mHeight": 56, "mDepth": 6}}]},
        sprite("Rarity", (-330, -30, 0), (60, 10), "White", 7, "#ffd040ff"),
        label("Level", (-330, 28, 0), (70, 18), "", 14, 8, active=False),
        label("OverLimit", (-250, -26, 0), (120, 18), "", 14, 8, active=False),
        label("Quota", (-60, 16, 0), (420, 28), "", 20, 6),
        label("Item", (-60, -18, 0), (420, 26), "", 18, 6, "#ffe080ff"),
        dict(label("Achieved", (300, 0, 0), (110, 28), "Label_Menu_Mission_Achieved", 16, 7, active=False),
             children=[sprite("Plate", (0, 0, 0), (116, 32), "Button", 6, "#40a060ff")]),
    ]
    return prefab(n, root)


def menu_event_mission_reward():
    n = "Menu_Mission_EventMissionReward"
    p = n + "/"
    c = "UI_Mission_EventMissionReward"
    pull_down = sprite("PullDown", (-170, 62, 0), (400, 44), "Button", 3, "#304860ff", sliced=True, extra=[
        {"class": "BoxCollider", "fields": {"m_Size": [400, 44, 1]}},
        {"class": "UIPopupList", "fields": {
            "atlas": {"resource": "UI/Atlas/UIAtlas"}, "trueTypeFont": {"resource": "UI/Font/Dynamic"},
            "fontSize": 20, "backgroundSprite": "Frame", "highlightSprite": "White", "position": "Below",
            "isAnimated": False, "isLocalized": True, "backgroundColor": "#203040ff", "functionName": "",
            "highlightColor": "#e0a02080", "onChange": [
                {"mTarget": ref(n, c), "mMethodName": "changeSelectedInfo"},
                {"mTarget": ref(p + "Choice/PullDown/Label", "UILabel"), "mMethodName": "SetCurrentSelection"}]}}],
        children=[label("Label", (0, 0, 0), (380, 30), "", 20, 4)])
    return screen(n, c, {
        "eventItemParent": ref(p + "Event"), "scrollView": ref(p + "List"),
        "eventAchieveRewardListParent": ref(p + "List/Grid"), "pullDownList": ref(p + "Choice/PullDown", "UIPopupList"),
        "achievementPanel": ref(p + "Counters"),
        "nowCountLabel": ref(p + "Counters/Achievement/NowLabel", "UILabel"),
        "nowCount": ref(p + "Counters/Achievement/Now", "UILabel"),
        "nextCountLabel": ref(p + "Counters/Achievement/NextLabel", "UILabel"),
        "nextCount": ref(p + "Counters/Achievement/Next", "UILabel")}, [
        empty("Event", (0, 150, 0)),
        empty("Counters", (220, 62, 0), children=[counters(n)], active=False),
        scroll_view("List", (0, 0, 0), (780, 240), [grid("Grid", (0, -10, 0), (760, 90))], clip_centre=(0, -95)),
        # The open list is made beside the pull-down, in the panel of this holder, above the list's.
        empty("Choice", components=[{"class": "UIPanel", "fields": {"mDepth": 6}}], children=[pull_down]),
    ])


def menu_ranking_event_detail():
    n = "Menu_Home_RankingEventDetail"
    p = n + "/"
    c = "UI_Home_RankingEventDetail"
    description = label("Description", (130, 40, 0), (440, 40), "", 18, 4)
    description["components"][0]["fields"].update({"mPivot": "Top", "mOverflow": "ResizeHeight"})
    description["components"].append({"class": "BoxCollider", "fields": {"m_Size": [880, 40, 1]}})
    description["components"].append("UIDragScrollView")
    r = p + "Standing/Next/"
    return screen(n, c, {
        "scrollView": ref(p + "Detail"), "eventItemParent": ref(p + "Event"),
        "banner": ref(p + "Detail/Banner", "UISprite"), "detail": ref(p + "Detail/Description", "UILabel"),
        "detailCollider": ref(p + "Detail/Description", "BoxCollider"), "RewardButton": ref(p + "Reward"),
        "MissionButton": ref(p + "Missions"),
        "rank": ref(p + "Standing/Rank", "UILabel"), "rankingPts": ref(p + "Standing/Points", "UILabel"),
        "nextRewardPts": ref(p + "Standing/NextPoints", "UILabel"), "rewardParent": ref(p + "Standing/Next"),
        "icon": ref(r + "Icon"), "iconBg": ref(r + "IconBg", "UISprite"), "itemName": ref(r + "Name", "UILabel"),
        "rarity": ref(r + "Rarity", "UISprite"), "menuAtlas": {"resource": "UI/Atlas/EventIconAtlas"}}, [
        empty("Event", (0, 150, 0)),
        scroll_view("Detail", (0, 10, 0), (860, 130), [
            sprite("Banner", (-250, 0, 0), (240, 96), "White", 3, "#ffffffff"), description], depth=2),
        # The player's standing: rank and points, and the next reward with the points it still takes.
        empty("Standing", (0, -95, 0), children=[
            label("RankLabel", (-330, 20, 0), (150, 26), "Label_Menu_Ranking_Rank", 18, 4),
            label("Rank", (-200, 20, 0), (110, 26), "", 22, 4, "#ffe080ff"),
            label("PointsLabel", (-330, -14, 0), (150, 26), "Label_Menu_Ranking_Points", 18, 4),
            label("Points", (-200, -14, 0), (110, 26), "", 22, 4, "#ffe080ff"),
            label("NextLabel", (40, 36, 0), (220, 24), "Label_Menu_Ranking_NextReward", 16, 4),
            label("NextPoints", (200, 36, 0), (110, 24), "", 20, 4, "#ffe080ff"),
            empty("Next", (90, -10, 0), children=[
                sprite("IconBg", (-90, 0, 0), (52, 52), "White", 4, "#405070ff"),
                {"name": "Icon", "layer": "UI", "position": [-90, 0, 0], "components": [{"class": "UISprite",
                 "fields": {"mAtlas": {"resource": "UI/Atlas/EventIconAtlas"}, "mSpriteName": "ic_jem_l",
                            "mWidth": 44, "mHeight": 44, "mDepth": 5}}]},
                sprite("Rarity", (-90, -24, 0), (48, 8), "White", 6, "#ffd040ff"),
                label("Name", (90, 0, 0), (260, 26), "", 18, 4)], active=False)]),
        button("Reward", (-260, -180, 0), (200, 50), n, c, "onClick_RewardConfirm", "Label_Menu_Event_Reward"),
        button("Ranking", (0, -180, 0), (200, 50), n, c, "onClick_Ranking", "Label_Menu_Event_Ranking"),
        button("Missions", (260, -180, 0), (200, 50), n, c, "onClick_Mission", "Label_Menu_Event_Missions",
               color="#e08020ff"),
    ])


def description_label(pos, width=440):
    # The event's long text: grows downwards from its top, its collider (resized by the screen) taking the drags.
    description = label("Description", pos, (width, 40), "", 18, 4)
    description["components"][0]["fields"].update({"mPivot": "Top", "mOverflow": "ResizeHeight"})
    description["components"].append({"class": "BoxCollider", "fields": {"m_Size": [880, 40, 1]}})
    description["components"].append("UIDragScrollView")
    return description


def menu_event_detail():
    # The campaign: two pages, the second with the button to the menu the campaign names. The description stands
    # under the picture, or at the top when the campaign has none (the screen moves it).
    n = "Menu_Home_EventDetail"
    p = n + "/"
    c = "UI_Home_EventDetail"
    pages = []
    for i in (0, 1):
        height = 250 if i == 0 else 190
        page = empty("Page%d" % i, (0, 0, 0), active=(i == 0), children=[
            scroll_view("Detail", (0, 60 - (250 - height) // 2, 0), (860, height), [
                sprite("Banner", (0, 60, 0), (600, 100), "White", 3, "#ffffffff"),
                description_label((0, -12, 0), 800)], depth=2)])
        if i == 1:
            page["children"].append(button("MenuLink", (0, -95, 0), (320, 46), n, c, "onClick_MenuLink", " ",
                                           color="#3080c0ff"))
        pages.append(page)
    fields = {"windowObject": [ref(p + "Page0"), ref(p + "Page1")],
              "scrollView": [ref(p + "Page0/Detail"), ref(p + "Page1/Detail")],
              "parent": [ref(p + "Page0/Detail"), ref(p + "Page1/Detail")],
              "banner": [ref(p + "Page%d/Detail/Banner" % i, "UISprite") for i in (0, 1)],
              "detail": [ref(p + "Page%d/Detail/Description" % i, "UILabel") for i in (0, 1)],
              "detailCollider": [ref(p + "Page%d/Detail/Description" % i, "BoxCollider") for i in (0, 1)],
              "WebDetailButton": ref(p + "Web"), "MenuLinkButton": ref(p + "Page1/MenuLink"),
              "MenuLinkLabel": ref(p + "Page1/MenuLink/Label", "UILabel")}
    return screen(n, c, fields, pages + [
        button("Reward", (-330, -175, 0), (200, 50), n, c, "onClick_RewardConfirm", "Label_Menu_Event_Reward"),
        button("Ranking", (-110, -175, 0), (200, 50), n, c, "onClick_Ranking", "Label_Menu_Event_Ranking"),
        button("Missions", (110, -175, 0), (200, 50), n, c, "onClick_Mission", "Label_Menu_Event_Missions",
               color="#e08020ff"),
        button("Web", (330, -175, 0), (200, 50), n, c, "onClick_WebDetailPage", "Label_Menu_Event_WebPage",
               color="#408060ff"),
    ])


def menu_event_detail_page(n, c, body):
    # A campaign's fixed information page: its text is the layout's.
    text = label("Body", (0, 40, 0), (800, 300), body, 22, 4)
    text["components"][0]["fields"].update({"mPivot": "Top", "mOverflow": "ResizeHeight"})
    text["position"] = [0, 170, 0]
    return screen(n, c, {}, [text])


def menu_collaboration_ticket():
    # Nothing of its own: the shared collaboration window shows the picture over the menus.
    n = "Menu_Home_CollaborationTicket"
    root = empty(n, components=[{"class": "UIPanel", "fields": {"mDepth": 1}},
                                {"class": "UI_Home_CollaborationTicket", "fields": {}}])
    return prefab(n, root)


def menu_ranking_event_final_detail():
    n = "Menu_Home_RankingEventFinalDetail"
    p = n + "/"
    c = "UI_Home_RankingEventFinalDetail"
    return screen(n, c, {
        "scrollView": ref(p + "Detail"), "eventItemParent": ref(p + "Event"),
        "banner": ref(p + "Detail/Banner", "UISprite"), "detail": ref(p + "Detail/Description", "UILabel"),
        "detailCollider": ref(p + "Detail/Description", "BoxCollider"), "rewardButton": ref(p + "Reward"),
        "rank": ref(p + "Standing/Rank", "UILabel"), "rankingPts": ref(p + "Standing/Points", "UILabel"),
        "remaingDay": ref(p + "Standing/Days", "UILabel")}, [
        empty("Event", (0, 150, 0)),
        scroll_view("Detail", (0, 10, 0), (860, 130), [
            sprite("Banner", (-250, 0, 0), (240, 96), "White", 3, "#ffffffff"), description_label((130, 40, 0))],
            depth=2),
        # The player's final standing and how long the results stay on display.
        empty("Standing", (0, -95, 0), children=[
            label("RankLabel", (-330, 20, 0), (150, 26), "Label_Menu_Ranking_Rank", 18, 4),
            label("Rank", (-200, 20, 0), (110, 26), "", 22, 4, "#ffe080ff"),
            label("PointsLabel", (-330, -14, 0), (150, 26), "Label_Menu_Ranking_Points", 18, 4),
            label("Points", (-200, -14, 0), (110, 26), "", 22, 4, "#ffe080ff"),
            label("DaysLabel", (40, 20, 0), (220, 24), "Label_Menu_Ranking_ShownFor", 16, 4),
            label("Days", (200, 20, 0), (200, 24), "", 18, 4, "#ffe080ff")]),
        button("Reward", (-150, -180, 0), (200, 50), n, c, "onClick_RewardConfirm", "Label_Menu_Event_Reward"),
        button("Ranking", (150, -180, 0), (200, 50), n, c, "onClick_Ranking", "Label_Menu_Event_Ranking"),
    ])


# ---- the ranking list and the ranking reward bands ----

def ranking_item():
    # One row of the ranking: rank, icon, name and points; the row's content shows only inside the list's band.
    n = "UI_RankingEventRankingItem"
    p = n + "/"
    root = sprite(n, (0, 0, 0), (760, 36), "Frame", 4, sliced=True, extra=[
        {"class": n, "fields": {"name": ref(p + "Top/Name", "UILabel"), "ranking": ref(p + "Top/Rank", "UILabel"),
                                "point": ref(p + "Top/Points", "UILabel"), "icon": ref(p + "Top/Icon", "UISprite"),
                                "topObject": ref(p + "Top"), "enableTop": 1.125, "enableBottom": -1.125}}])
    root["children"] = [empty("Top", children=[
        label("Rank", (-320, 0, 0), (90, 28), "", 18, 6, "#ffe080ff"),
        sprite("Icon", (-240, 0, 0), (28, 28), "White", 6, "#8090a0ff"),
        label("Name", (-20, 0, 0), (360, 28), "", 18, 6),
        label("Points", (280, 0, 0), (160, 28), "", 18, 6, "#ffe080ff")])]
    return prefab(n, root)


def ranking_select_item():
    # One choice of the range or day window.
    n = "UI_RankingEventSelectItem"
    root = sprite(n, (0, 0, 0), (300, 40), "Button", 7, "#304860ff", sliced=True, extra=[
        {"class": "BoxCollider", "fields": {"m_Size": [300, 40, 1]}}, "UIDragScrollView",
        {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(n, n), "mMethodName": "onClick_SlelectButton"}]}},
        {"class": n, "fields": {"buttonLabel": ref(n + "/Label", "UILabel")}}])
    root["children"] = [label("Label", (0, 0, 0), (280, 30), "", 18, 8)]
    return prefab(n, root)


def choice_window(n, c, name, pos):
    # A window of choices over the list, with its own scroll view and a close button.
    w = name
    return empty(w, pos, components=[{"class": "UIPanel", "fields": {"mDepth": 8}}], children=[
        sprite("Plate", (0, 0, 0), (340, 260), "Frame", 5, "#182838ff", sliced=True, extra=[
            {"class": "BoxCollider", "fields": {"m_Size": [340, 260, 1]}}]),
        scroll_view("List", (0, 10, 0), (320, 200), [grid("Grid", (0, 80, 0), (300, 44))], depth=9),
        button("Close", (0, -112, 0), (120, 30), n, c, "onClick_ClosePopupWindow", "Label_MessageBox_Close",
               depth=7)], active=False)


def menu_ranking_list():
    n = "Menu_Mission_RankingEventRankingList"
    p = n + "/"
    c = "UI_Mission_RankingEventRankingList"
    category = [
        label("Total", (0, 0, 0), (300, 30), "Label_Menu_RankingEventRankingList_Category_Total", 22, 4),
        dict(label("Daily", (0, 0, 0), (300, 30), "Label_Menu_RankingEventRankingList_Category_Daily", 22, 4),
             children=[label("Date", (0, -20, 0), (300, 18), "", 14, 4)]),
        dict(label("FirstHalf", (0, 0, 0), (300, 30), "Label_Menu_RankingEventRankingList_Category_FirstHalf", 22,
                   4), children=[label("Date", (0, -20, 0), (360, 18), "", 14, 4)]),
        label("SecondHalf", (0, 0, 0), (300, 30), "Label_Menu_RankingEventRankingList_Category_SecondHalf", 22, 4)]
    return screen(n, c, {
        "eventItemParent": ref(p + "Event"), "scrollView": ref(p + "ListHolder/List"),
        "listParent": ref(p + "ListHolder/List/Grid"),
        "category": [ref(p + "Category/" + k) for k in ("Total", "Daily", "FirstHalf", "SecondHalf")],
        "dailyRankingDayValue": ref(p + "Category/Daily/Date", "UILabel"),
        "firstHalfRankingDayValue": ref(p + "Category/FirstHalf/Date", "UILabel"),
        "pullDownLabels": [ref(p + "Range/Label", "UILabel"), ref(p + "Day/Label", "UILabel")],
        "popupWindows": [ref(p + "RangeWindow"), ref(p + "DayWindow")],
        "popupScrollViews": [ref(p + "RangeWindow/List"), ref(p + "DayWindow/List")],
        "popupListParents": [ref(p + "RangeWindow/List/Grid"), ref(p + "DayWindow/List/Grid")],
        "initializeListCount": 5, "listScrollEndOffsetPosition": 5.0}, [
        empty("Event", (0, 150, 0)),
        empty("Category", (0, 68, 0), children=category),
        button("Left", (-330, 62, 0), (70, 36), n, c, "onClick_Left", "Label_Menu_RankingEventRankingList_Left"),
        button("Right", (330, 62, 0), (70, 36), n, c, "onClick_Right", "Label_Menu_RankingEventRankingList_Right"),
        # Each pull-down carries its arrow at its right end, so it reads as a choice also while its label is empty
        # (the day's, in every category but the daily one).
        button("Range", (-160, 22, 0), (260, 32), n, c, "onClick_PullDownRanking", " ", children=[pull_down_mark()]),
        button("Day", (160, 22, 0), (260, 32), n, c, "onClick_PullDownDaily", " ", children=[pull_down_mark()]),
        # 200 high with rows of 40: five rows in the panel, two above the middle one. The view rests at its
        # holder's origin, where the screen's scroll targets are reckoned from.
        empty("ListHolder", (0, -110, 0), children=[
            scroll_view("List", (0, 0, 0), (780, 200), [grid("Grid", (0, 80, 0), (760, 40))])]),
        choice_window(n, c, "RangeWindow", (-160, -120, 0)),
        choice_window(n, c, "DayWindow", (160, -120, 0)),
    ])


def pull_down_mark():
    return sprite("Arrow", (116, 0, 0), (16, 16), "PullDownMark", 5)


def ranking_reward_item():
    n = "UI_RankingEventRewardItem"
    p = n + "/"
    root = sprite(n, (0, 0, 0), (760, 84), "Frame", 4, sliced=True, extra=[
        "UIDragScrollView", {"class": "BoxCollider", "fields": {"m_Size": [760, 84, 1]}},
        {"class": n, "fields": {"achieveCount": ref(p + "Quota", "UILabel"),
                                "itemDescription": ref(p + "Item", "UILabel"), "status": ref(p + "Achieved"),
                                "iconBg": ref(p + "IconBg", "UISprite"), "icon": ref(p + "Icon"),
                                "rarity": ref(p + "Rarity", "UISprite"),
                                "iconAtlas": {"resource": "UI/Atlas/EventIconAtlas"}}}])
    root["children"] = [
        sprite("IconBg", (-330, 0, 0), (68, 68), "White", 5, "#405070ff"),
        {"name": "Icon", "layer": "UI", "position": [-330, 0, 0], "components": [{"class": "UISprite", "fields": {
            "mAtlas": {"resource": "UI/Atlas/EventIconAtlas"}, "mSpriteName": "ic_kor_l", "mWidth": 56,
            "mHeight": 56, "mDepth": 6}}]},
        sprite("Rarity", (-330, -30, 0), (60, 10), "White", 7, "#ffd040ff"),
        label("Quota", (-60, 16, 0), (420, 28), "", 20, 6),
        label("Item", (-60, -18, 0), (420, 26), "", 18, 6, "#ffe080ff"),
        dict(label("Achieved", (300, 0, 0), (110, 28), "Label_Menu_Mission_Achieved", 16, 7, active=False),
             children=[sprite("Plate", (0, 0, 0), (116, 32), "Button", 6, "#40a060ff")]),
    ]
    return prefab(n, root)


def menu_ranking_reward():
    n = "Menu_Mission_RankingEventReward"
    p = n + "/"
    c = "UI_Mission_RankingEventReward"
    pull_down = sprite("PullDown", (-170, 62, 0), (400, 44), "Button", 3, "#304860ff", sliced=True, extra=[
        {"class": "BoxCollider", "fields": {"m_Size": [400, 44, 1]}},
        {"class": "UIPopupList", "fields": {
            "atlas": {"resource": "UI/Atlas/UIAtlas"}, "trueTypeFont": {"resource": "UI/Font/Dynamic"},
            "fontSize": 20, "backgroundSprite": "Frame", "highlightSprite": "White", "position": "Below",
            "isAnimated": False, "isLocalized": True, "backgroundColor": "#203040ff", "functionName": "",
            "highlightColor": "#e0a02080", "onChange": [
                {"mTarget": ref(n, c), "mMethodName": "changeSelectedInfo"},
                {"mTarget": ref(p + "Choice/PullDown/Label", "UILabel"), "mMethodName": "SetCurrentSelection"}]}}],
        children=[label("Label", (0, 0, 0), (380, 30), "", 20, 4)])
    return screen(n, c, {
        "eventItemParent": ref(p + "Event"), "scrollView": ref(p + "List"),
        "eventAchieveRewardListParent": ref(p + "List/Grid"),
        "pullDownList": ref(p + "Choice/PullDown", "UIPopupList"), "achievementPanel": ref(p + "Counters")}, [
        empty("Event", (0, 150, 0)),
        empty("Counters", (220, 62, 0), active=False),
        scroll_view("List", (0, 0, 0), (780, 240), [grid("Grid", (0, -10, 0), (760, 90))], clip_centre=(0, -95)),
        empty("Choice", components=[{"class": "UIPanel", "fields": {"mDepth": 6}}], children=[pull_down]),
    ])


# ---- the raid history ----

def raid_history_item():
    n = "UI_RaidHistoryItem"
    p = n + "/"
    root = sprite(n, (0, 0, 0), (840, 96), "Frame", 4, sliced=True, extra=[
        {"class": "BoxCollider", "fields": {"m_Size": [840, 96, 1]}}, "UIDragScrollView",
        {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(n, n), "mMethodName": "onClick_Item"}]}},
        {"class": n, "fields": {
            "bossIcon": ref(p + "BossIcon"), "raidName": ref(p + "Name", "UILabel"),
            "hitPointValue": ref(p + "Hp/Value", "UILabel"), "hitPointSlider": ref(p + "Hp", "UISlider"),
            "helperCount": ref(p + "Helpers", "UILabel"), "helpPoint": ref(p + "Points", "UILabel"),
            "helpPointRanking": ref(p + "PointRank", "UILabel"),
            "lostLimitLavel": ref(p + "Limit/Caption", "UILabel"), "lostLimitValue": ref(p + "Limit/Value", "UILabel"),
            "encounterName": ref(p + "Encounter/Name", "UILabel"), "button": ref(p + "Button", "UIButton"),
            "buttonLabel": ref(p + "Button/Label", "UILabel"), "itemButton": ref(n, "UIButton"),
            "endStateMessage": ref(p + "EndState", "UILabel"), "endIconFilter": ref(p + "EndFilter"),
            "endIconFilterState": ref(p + "EndFilter/State", "UILabel"), "rewardNoneMessage": ref(p + "NoReward")}}])
    # The escape time ends short of the button beside it (a long "ONLY ..." text shrinks into its box).
    limit_value = label("Value", (70, 0, 0), (110, 24), "", 16, 6, "#ffe080ff")
    # The last minutes blink: the label follows the alpha of its "Blink" widget, which draws nothing (the item gives
    # it its tween: the content builder makes none).
    limit_value["components"].append({"class": "LinkedTweenAlpha_Child"})
    limit_value["children"] = [empty("Blink", components=[
        {"class": "UIWidget", "fields": {"mWidth": 1, "mHeight": 1, "mDepth": 0}}])]
    button_node = button("Button", (345, 0, 0), (130, 56), n, n, "onClick_Button", " ", depth=6)
    root["children"] = [
        sprite("BossIcon", (-370, 0, 0), (72, 72), "White", 5, "#ffffffff"),
        dict(empty("EndFilter", (-370, 0, 0), children=[
            sprite("Shade", (0, 0, 0), (72, 72), "White", 6, "#00000090"),
            label("State", (0, 0, 0), (72, 24), "", 14, 7, "#ff8080ff")]), active=False),
        label("Name", (-170, 28, 0), (320, 26), "", 20, 6),
        {"name": "Hp", "layer": "UI", "position": [-220, 2, 0], "components": [
            {"class": "UISlider", "fields": {"mFG": ref(p + "Hp/Fill", "UISprite")}}], "children": [
            sprite("Back", (0, 0, 0), (180, 12), "White", 5, "#303030ff"),
            sprite("Fill", (0, 0, 0), (180, 12), "White", 6, "#e04040ff"),
            label("Value", (150, 0, 0), (110, 20), "", 14, 7)]},
        label("Helpers", (-260, -28, 0), (130, 22), "", 14, 6),
        label("Points", (-130, -28, 0), (120, 22), "", 14, 6),
        label("PointRank", (0, -28, 0), (120, 22), "", 14, 6),
        empty("Encounter", (130, 30, 0), children=[label("Name", (0, 0, 0), (220, 22), "", 16, 6, "#a0d0ffff")]),
        empty("Limit", (150, 0, 0), children=[label("Caption", (-60, 0, 0), (120, 22), "", 14, 6), limit_value]),
        dict(label("EndState", (130, -28, 0), (240, 22), "", 14, 6, "#ffb080ff"), active=False),
        button_node,
        dict(label("NoReward", (345, 0, 0), (130, 40), "Label_RaidHistory_RewardNone", 14, 6), active=False),
    ]
    return prefab(n, root)


def raid_ranking_item():
    n = "UI_RaidHistoryRankingItem"
    p = n + "/"
    rank = label("Rank", (-250, 0, 0), (120, 26), "", 18, 12, "#ffe080ff")
    points = label("Points", (220, 0, 0), (140, 26), "", 18, 12)
    # The player's top-three row blinks its rank and points: each label follows the alpha of its "Blink" widget,
    # which draws nothing (the row gives it its tween: the content builder makes none).
    for blinking in (rank, points):
        blinking["components"].append({"class": "LinkedTweenAlpha_Child"})
        blinking["children"] = [empty("Blink", components=[
            {"class": "UIWidget", "fields": {"mWidth": 1, "mHeight": 1, "mDepth": 0}}])]
    root = sprite(n, (0, 0, 0), (640, 44), "Frame", 10, sliced=True, extra=[
        {"class": n, "fields": {"userIcon": ref(p + "Icon"), "ranking": ref(p + "Rank", "UILabel"),
                                "helpPoint": ref(p + "Points", "UILabel"), "userLevel": ref(p + "Level", "UILabel"),
                                "userName": ref(p + "Name", "UILabel")}}])
    root["children"] = [rank, sprite("Icon", (-160, 0, 0), (32, 32), "White", 11, "#ffffffff"),
                        label("Level", (-90, 0, 0), (80, 24), "", 16, 12),
                        label("Name", (40, 0, 0), (200, 24), "", 18, 12), points]
    return prefab(n, root)


def raid_ranking_window():
    n = "UI_RaidRankingWindow"
    p = n + "/"
    root = empty(n, components=[{"class": "UIPanel", "fields": {"mDepth": 10}}, {"class": n, "fields": {
        "helperValue": ref(p + "Helpers", "UILabel"), "parentRanking": ref(p + "Ranking"),
        "parentMyRanking": ref(p + "Mine")}}])
    root["children"] = [
        # Its plate takes the taps over the list; the header's back stays reachable (it hides the window).
        sprite("Plate", (0, 0, 0), (700, 400), "Frame", 8, "#101c2cff", sliced=True, extra=[
            {"class": "BoxCollider", "fields": {"m_Size": [700, 400, 1]}}]),
        label("Title", (-120, 170, 0), (360, 30), "Label_RaidHistory_RankingTitle", 22, 9),
        label("Helpers", (200, 170, 0), (200, 26), "", 18, 9),
        grid("Ranking", (0, 120, 0), (640, 48)),
        empty("Mine", (0, -120, 0)),
        # The points the last battle added (the duel's result fills it; the history leaves it empty).
        label("Label_AdditionScore", (250, -88, 0), (160, 24), "", 18, 9, "#ffe080ff"),
        # The duel's result hides the close button (a tap anywhere goes on there).
        button("UITemplate_CmnBtn3", (0, -172, 0), (160, 40), n, n, "onClick_Confirm", "Label_MessageBox_Close",
               depth=9)]
    return prefab(n, root)


def menu_raid_history():
    n = "Menu_Mission_RaidHistory"
    p = n + "/"
    c = "UI_Mission_RaidHistory"

    def tab(name, x, method, key):
        return button(name, (x, 168, 0), (220, 44), n, c, method, key, children=[
            sprite("Selected", (0, -26, 0), (200, 6), "White", 5, "#ffd040ff", active=False)])
    return screen(n, c, {
        "encountTabObjects": [ref(p + "Encount/Selected")], "helpTabObjects": [ref(p + "Help/Selected")],
        "endTabObjects": [ref(p + "End/Selected")], "scrollView": ref(p + "ListHolder/List"),
        "parent": ref(p + "ListHolder/List/Grid"), "defeatCountValue": ref(p + "Defeat/Value", "UILabel"),
        "endBadgeObj": ref(p + "End/Badge"), "endBadgeValue": ref(p + "End/Badge/Value", "UILabel")}, [
        tab("Encount", -250, "onClick_EncountTab", "Label_RaidHistory_EncountTab"),
        tab("Help", 0, "onClick_HelpTab", "Label_RaidHistory_HelpTab"),
        dict(tab("End", 250, "onClick_EndTab", "Label_RaidHistory_EndTab"), children=[
            label("Label", (0, 0, 0), (210, 36), "Label_RaidHistory_EndTab", 20, 4),
            sprite("Selected", (0, -26, 0), (200, 6), "White", 5, "#ffd040ff", active=False),
            dict(sprite("Badge", (100, 20, 0), (30, 30), "White", 6, "#e03030ff", children=[
                label("Value", (0, 0, 0), (30, 24), "", 16, 7)]), active=False)]),
        empty("Defeat", (280, 122, 0), children=[
            label("Caption", (-60, 0, 0), (160, 24), "Label_RaidHistory_DefeatCount", 16, 4),
            label("Value", (60, 0, 0), (80, 24), "", 18, 4, "#ffe080ff")]),
        empty("ListHolder", (0, -50, 0), children=[
            scroll_view("List", (0, 0, 0), (860, 320), [grid("Grid", (0, 110, 0), (840, 100))])]),
    ])


# ---- the large pictures ----

COLOURS = ["#c04848ff", "#48a0c0ff", "#a0c048ff", "#c0a048ff"]


def large_banners():
    # The large form of each event's banner (the detail screens' picture): an atlas of one sprite of that name.
    with open(os.path.join(HERE, "..", "fixtures", "home_events.json")) as f:
        events = json.load(f)
    bundles = []
    for i, event in enumerate(events):
        # A ranking event also has the two pictures of its result popup ("R1" behind, "R2" in front).
        for suffix, size in ((("R1", (380, 210)), ("R2", (150, 50))) if event.get("is_ranking") else ()):
            name = event["asset_bundle_name"] + suffix
            bundles.append({"name": name, "version": 2, "assets": [
                {"path": "Assets/ABResources/Banner/%s.prefab" % name, "main": True, "atlas": {
                    "padding": 1, "filter": "Point", "shader": "shaders/Unlit_TransparentColored.shader",
                    "sprites": [{"name": name, "image": {"size": list(size), "color": "#283c5aff" if suffix == "R1"
                                                         else COLOURS[i % len(COLOURS)], "frame": "#ffffffff",
                                                         "frameWidth": 2,
                                                         "text": "RANKING" if suffix == "R1" else "RESULT",
                                                         "textScale": 3 if suffix == "R1" else 2}}]}}]})
        name = event["asset_bundle_name"] + "L"
        bundles.append({"name": name, "version": 2, "assets": [
            {"path": "Assets/ABResources/Banner/%s.prefab" % name, "main": True, "atlas": {
                "padding": 1, "filter": "Point", "shader": "shaders/Unlit_TransparentColored.shader", "sprites": [
                    {"name": name, "image": {"size": [150, 60], "color": COLOURS[i % len(COLOURS)],
                                             "frame": "#ffffffff", "frameWidth": 2,
                                             "text": "EVENT " + event["asset_bundle_name"][len("bnr_event"):]}}]}}]})
    return bundles


def player_icon():
    # The player's own icon (users.json names "icon_5"), shown on his row of a raid's helper ranking.
    return icon_atlas_bundle("icon_5", "User", 2, person_icon("#40a0e0ff"))


def currency_atlas():
    # The built-in icons of the currency rewards (kor, gems, achievement points) the event reward window shows.
    # Each is its currency's picture (the kor coin, the gem, the points' star) in its colour on a dark square.
    sprites = [{"name": name, "image": {"size": [40, 40], "color": "#1c2430ff", "frame": colour, "frameWidth": 2,
                                        "icon": icon, "iconColor": colour}}
               for name, icon, colour in (("ic_kor_l", "coin", "#e0b030ff"), ("ic_jem_l", "gem", "#40c0e0ff"),
                                          ("ic_ap_l", "star", "#a060e0ff"))]
    return {"path": "UI/Atlas/EventIconAtlas", "atlas": {"padding": 1, "filter": "Point",
                                                         "shader": "shaders/Unlit_TransparentColored.shader",
                                                         "sprites": sprites}}


def raid_announce_rows():
    # What a raid battle's start hears of the other raids (the chase shows them in turn): a raid found, a raid boss
    # beaten by another player, one attacked. The raid boss is named as the raid lists it (name 950001).
    return [{"raid_announce_message": "Rider Alder found the raid boss Iron Tyrant!", "raid_announce_type": 1},
            {"raid_announce_message": "Rider Moss brought down the raid boss Stormwing!", "raid_announce_type": 3},
            {"raid_announce_message": "Rider Kestrel struck the raid boss Iron Tyrant for 900 points!",
             "raid_announce_type": 4}]


def write_json(path, value, indent=1):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(with_button_sounds(value), f, ensure_ascii=False, indent=indent)
        f.write("\n")


def main():
    fixtures = os.path.join(HERE, "..", "fixtures")
    write_json(os.path.join(fixtures, "event_missions.json"), event_mission_rows())
    write_json(os.path.join(fixtures, "mission_events.json"), event_mission_missions())
    write_json(os.path.join(fixtures, "daily_chapters.json"), daily_chapter_rows())
    running, rescue, finished = raid_fixtures()
    write_json(os.path.join(fixtures, "raid_running.json"), running)
    write_json(os.path.join(fixtures, "raid_rescue.json"), rescue)
    write_json(os.path.join(fixtures, "raid_end.json"), finished)
    write_json(os.path.join(fixtures, "raid_announce.json"), raid_announce_rows())
    part = {"bundles": large_banners() + daily_banners() + [player_icon()], "player": {"resources": [
        currency_atlas(), event_mission_item(), menu_boss_event_detail(), menu_event_mission_list(), menu_event_mission_select(),
        reward_item(), menu_event_mission_reward(), menu_ranking_event_detail(), menu_ranking_event_final_detail(),
        menu_event_detail(), menu_collaboration_ticket(),
        menu_event_detail_page("Menu_Home_EventDetailRanking", "UI_Home_EventDetailRanking",
                               "Label_Menu_EventDetailRanking_Body"),
        menu_event_detail_page("Menu_Home_EventDetailReward", "UI_Home_EventDetailReward",
                               "Label_Menu_EventDetailReward_Body"),
        ranking_item(), ranking_select_item(), menu_ranking_list(), ranking_reward_item(), menu_ranking_reward(),
        raid_history_item(), raid_ranking_item(), raid_ranking_window(), menu_raid_history()]}}
    write_json(os.path.join(HERE, "..", "parts", "events.json"), part)


if __name__ == "__main__":
    main()
