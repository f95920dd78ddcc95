#!/usr/bin/env python3
# Writes content/parts/home_social.json: the home's social screens: the gift box "Prefabs/UI/Menu_Home_GiftBox" and
# its full list item "Prefabs/UI/UI_GiftBoxItem", the others hub "Prefabs/UI/Menu_Others", and the achievements
# "Prefabs/UI/Menu_Others_AchievementList" with their row "Prefabs/UI/UI_AchievementItem" (the lists' placeholders
# are the menu kit's "Prefabs/UI/UI_DummyItem"), the game settings "Prefabs/UI/Menu_Others_GameSetting", and the
# profile "Prefabs/UI/Menu_Others_UserSetting" with its name and comment editors ("Prefabs/UI/Menu_Others_ChangeName",
# "Prefabs/UI/Menu_Others_ChangeComment") and the profile page "Prefabs/UI/Menu_Others_Profile", and the serial code
# "Prefabs/UI/Menu_Others_SerialCode" with its present row "Prefabs/UI/UI_SerialCodeItem" and the result screen
# "Prefabs/UI/UI_Others_SerialCodeResult", and the friend screens ("Prefabs/UI/Menu_Friend" and the screens it leads to,
# with their rows), the address book "Prefabs/UI/Menu_Address" with its row "Prefabs/UI/UI_SupportItem" and the
# supporter's page "Prefabs/UI/Menu_Address_CharacterInfo", and the login bonus board's day
# "Prefabs/UI/UI_LoginBonusItem", the notices "Prefabs/UI/Menu_Home_InformationList", and the invite programme
# ("Prefabs/UI/Menu_Others_InviteCode", its invite-friend, reward list with "Prefabs/UI/UI_InviteRewardItem", and
# registration screens), and the language "Prefabs/UI/Menu_Others_Language" with its nationality window, and the
# gem-spending box "Prefabs/UI/ShopMessageBox" that the menu scene places. The
# screens fill the area between the header and the menu bar, as the home screen does. Run from the repository root: python3 content/home/make_home_social.py
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.dont_write_bytecode = True
from icon_atlas import icon_atlas_bundle, person_icon  # noqa: E402  the icon bundles' form, shared
from png_file import write_png  # noqa: E402  the PNG form, shared
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from button_sounds import with_button_sounds  # noqa: E402  the menus' click on every kit button
HERE = os.path.dirname(os.path.abspath(__file__))
UI = "UI"
ATLAS = {"resource": "UI/Atlas/UIAtlas"}
# The atlas holding the kor, gem and achievement point pictures the gift items show for those kinds.
ICON_ATLAS = {"resource": "UI/Atlas/EventIconAtlas"}
FONT = {"resource": "UI/Font/Dynamic"}
ATLAS_SPRITES = {"White", "Frame", "Button", "Tile", "Badge", "Marker", "UserIconDefault", "CheckMark"}


def node(name, pos=(0, 0), components=(), children=(), active=True):
    o = {"name": name, "layer": UI, "position": [pos[0], pos[1], 0], "components": list(components)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def sprite_comp(look, w, h, depth, colour=None, atlas=ATLAS):
    f = {"mAtlas": atlas, "mSpriteName": look if atlas is not ATLAS or look in ATLAS_SPRITES else "White",
         "mWidth": w, "mHeight": h, "mDepth": depth, "mType": "Sliced"}
    if colour:
        f["mColor"] = colour
    return {"class": "UISprite", "fields": f}


def sprite(name, w, h, depth, pos=(0, 0), colour=None, look=None, active=True, atlas=ATLAS):
    return node(name, pos, [sprite_comp(look or name, w, h, depth, colour, atlas)], active=active)


def label(name, pos, w, h, depth, size=20, key=None, text="", colour="#ffffffff", align=None):
    f = {"mTrueTypeFont": FONT, "mFontSize": size, "mText": key or text, "mWidth": w, "mHeight": h,
         "mDepth": depth, "mColor": colour}
    if align:
        f["mAlignment"] = align
    comps = [{"class": "UILabel", "fields": f}]
    if key:
        comps.append({"class": "UILocalize", "fields": {"key": key}})
    return node(name, pos, comps)


def button(name, pos, w, h, depth, target, component, method, key=None, colour=None, size=20):
    kids = [label("Label", (0, 0), w - 10, h - 12, depth + 1, size, key=key)] if key else []
    return node(name, pos, [sprite_comp("Button", w, h, depth, colour),
                            {"class": "BoxCollider", "fields": {"m_Size": [w, h, 1]}},
                            {"class": "UIButton", "fields": {"onClick": [
                                {"mTarget": {"object": target, "component": component}, "mMethodName": method}]}}],
                kids)


def ref(path, component=None):
    r = {"object": path}
    if component:
        r["component"] = component
    return r


# ---- the option windows of the friend list and the gift box -----------------------------------------------------
# A window over its screen: a plate, and a clipped column (scroll view and grid on one object) that the window fills
# with its option buttons on every opening. A tap beside the plate is caught by the shade and does nothing.
OPTION_W, OPTION_H = 220, 52


def option_window(screen, component, columns, rows, back=None):
    path = screen + "/OptionWindow"
    width, height = columns * OPTION_W + 40, rows * OPTION_H + (90 if back else 40)
    kids = [sprite("Shade", 1136, 640, 0, colour="#00000080", look="White"),
            sprite("Plate", width, height, 1, look="Frame"),
            node("Options", ((1 - columns) * OPTION_W // 2, height // 2 - 20 - OPTION_H // 2), [
                {"class": "UIPanel", "fields": {"mDepth": 21, "mClipping": 3,
                                                "mClipRange": [(columns - 1) * OPTION_W // 2,
                                                               -(rows - 1) * OPTION_H // 2,
                                                               columns * OPTION_W, rows * OPTION_H],
                                                "mClipSoftness": [4, 4]}},
                {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0]}},
                {"class": "UIGrid", "fields": {"maxPerLine": columns, "cellWidth": OPTION_W,
                                               "cellHeight": OPTION_H}}])]
    kids[0]["components"].append({"class": "BoxCollider", "fields": {"m_Size": [1136, 640, 1]}})
    if back:
        kids.append(button("Back", (0, -height // 2 + 32), 160, 44, 3, path, component, back,
                           key="Label_Menu_Cancel", size=16))
    return node("OptionWindow", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 20}},
                                         {"class": component, "fields": {"filterParent": ref(path + "/Options"),
                                                                         "target": ref(screen)}}],
                kids, active=False)


def labelled_button(name, pos, screen, component, method):
    # A button whose label the screen writes (the current order or kind), so it has no fixed text.
    b = button(name, pos, 220, 56, 3, screen, component, method)
    b["children"] = [label("Label", (0, 0), 210, 40, 4, 18)]
    return b


def option_item(name):
    # One option: the shared option button, its label the value's name.
    return node(name, (0, 0), [
        sprite_comp("Button", OPTION_W - 12, OPTION_H - 8, 22),
        {"class": "BoxCollider", "fields": {"m_Size": [OPTION_W - 12, OPTION_H - 8, 1]}},
        {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(name, "UI_FilterItem"),
                                                      "mMethodName": "onClick_Filter"}]}},
        {"class": "UI_FilterItem", "fields": {"label": ref(name + "/Label", "UILabel")}}],
        [label("Label", (0, 0), OPTION_W - 24, OPTION_H - 16, 23, 18)])


# ---- the gift box ------------------------------------------------------------------------------------------------
# The list on the left (a clipped vertical scroll view over the gift grid, one item a row), the box's fill and the
# list's two buttons on the right: receive every gift shown, and the switch between the waiting gifts and the history.
G = "Menu_Home_GiftBox"
LIST_W, LIST_H, CELL_W, CELL_H = 600, 340, 580, 84
# The list culls its items outside the view while it scrolls too: drawn whole during a drag, 1,000 built items pass
# the panel's vertex limit and show nothing.
gift_list = node("List", (-130, -30), [
    {"class": "UIPanel", "fields": {"mDepth": 3, "mClipping": 3, "mClipRange": [0, 0, LIST_W, LIST_H],
                                    "mClipSoftness": [4, 4], "cullWhileDragging": True}},
    {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0], "scrollWheelFactor": 3.0}}],
    [node("Grid", (0, LIST_H // 2 - CELL_H // 2),
          [{"class": "GiftGrid", "fields": {"maxPerLine": 1, "cellWidth": CELL_W, "cellHeight": CELL_H}}])])
gift_box = {"name": G, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": "UI_GiftBox", "fields": {
        "scrollView": ref(G + "/List"), "parent": ref(G + "/List/Grid"),
        "listTitleLabel": ref(G + "/ListTitle", "UILabel"),
        "listChangeButton": ref(G + "/History/Label", "UILabel"),
        "allReceiveButton": ref(G + "/AllReceive"), "boxValue": ref(G + "/Fill/Value", "UILabel"),
        "filterWindow": ref(G + "/OptionWindow"), "filterLabel": ref(G + "/Filter/Label", "UILabel")}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#2a4f7aff", look="White"),
        label("ListTitle", (-130, 175), 400, 30, 2, 22, colour="#ffe080ff"),
        node("Fill", (300, 120), [], [sprite("Plate", 220, 60, 1, look="Frame"),
                                      label("Caption", (0, 12), 200, 22, 2, 15, key="Label_Menu_Home_GiftBox_Fill"),
                                      label("Value", (0, -12), 200, 24, 2, 20)]),
        button("AllReceive", (300, 20), 220, 64, 3, G, "UI_GiftBox", "onClick_GetAllButton",
               key="Label_Menu_Home_GiftBox_AllReceive"),
        button("History", (300, -70), 220, 64, 3, G, "UI_GiftBox", "onClick_HistoryButton",
               key="Label_Menu_Gift_ReceiveHistory"),
        # The kind shown (the filter window's choice) on the button that opens the window.
        labelled_button("Filter", (300, -155), G, "UI_GiftBox", "onClick_FilterButton"),
        gift_list,
        option_window(G, "UI_GiftFilterWindow", 2, 4)]}

# One gift: its picture on its rarity's background, the name, the message, the count and level, the time left (or
# the day it came in the history), the over-limit mark; a tap receives it.
I = "UI_GiftBoxItem"
IC = I + "/Content"  # the item's content, which its ListItemRoot switches
gift_item = node(I, (0, 0), [
    sprite_comp("Button", CELL_W - 8, CELL_H - 6, 4, "#e8eef8ff"),
    {"class": "BoxCollider", "fields": {"m_Size": [CELL_W - 8, CELL_H - 6, 1]}},
    {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(I, I), "mMethodName": "onClick_ListItem"}]}},
    "UIDragScrollView",  # a drag or the wheel over a gift scrolls the list
    # A long box draws only the items near the view: their content is switched off outside its band.
    {"class": "ListItemRoot", "fields": {"ListItemDummyRect": ref(I), "ListItemObject": ref(IC)}},
    {"class": I, "fields": {
        "iconBg": ref(IC + "/IconBg", "UISprite"), "icon": ref(IC + "/Icon"), "rarity": ref(IC + "/Rarity", "UISprite"),
        "isAntiEnemy": ref(IC + "/AntiEnemy"), "name": ref(IC + "/Name", "UILabel"),
        "description": ref(IC + "/Description", "UILabel"), "limitDateLabelObj": ref(IC + "/LimitCaption"),
        "limitDate": ref(IC + "/Limit", "UILabel"), "GetDate": ref(IC + "/Got", "UILabel"),
        "countObject": ref(IC + "/Count"), "count": ref(IC + "/Count", "UILabel"),
        "level": ref(IC + "/Level", "UILabel"),
        "overLimit": ref(IC + "/OverLimit"), "overLimitLabel": ref(IC + "/OverLimit/Text", "UILabel"),
        "iconAtlas": ICON_ATLAS}}], [node("Content", (0, 0), [], [
    sprite("IconBg", 64, 64, 5, (-245, 0), colour="#506070ff", look="White"),
    sprite("Icon", 56, 56, 6, (-245, 0), look="ic_kor_l", atlas=ICON_ATLAS),
    sprite("Rarity", 50, 10, 7, (-245, -34), colour="#00000000", look="White"),
    sprite("AntiEnemy", 16, 16, 7, (-270, 26), colour="#ff6040ff", look="White", active=False),
    label("Name", (-60, 18), 300, 26, 6, 20, colour="#1a2a40ff"),
    # The row's plate is the atlas's grey button: the second lines are dark enough to read on it.
    label("Description", (-60, -11), 300, 20, 6, 15, colour="#202c40ff"),
    label("Count", (120, 18), 80, 24, 6, 18, colour="#1a2a40ff"),
    label("Level", (120, -14), 80, 22, 6, 15, colour="#1a2a40ff"),
    label("LimitCaption", (215, 18), 110, 20, 6, 13, key="Label_Menu_Home_GiftBox_Limit", colour="#202c40ff"),
    label("Limit", (215, -2), 110, 22, 6, 15, colour="#901010ff"),
    # The received date under the description, apart from the collecting limit on the right.
    label("Got", (-60, -30), 300, 14, 6, 12, colour="#303c50ff"),
    node("OverLimit", (-245, 26), [], [label("Text", (0, 0), 60, 16, 8, 12, colour="#ffe080ff")], active=False)])])


# ---- the others hub ----------------------------------------------------------------------------------------------
# Two rows of four entries; an entry whose screen is not built yet gets the menus' "not available yet" box.
O = "Menu_Others"
OTHERS_ENTRIES = [("GameSetting", "onClick_GameSetting"), ("UserSetting", "onClick_UserSetting"),
                  ("Language", "onClick_SelectLanguage"), ("Achievement", "onClick_Achievement"),
                  ("SerialCode", "onClick_SerialCode"), ("InviteCode", "onClick_FriendCode"),
                  ("Help", "onClick_Help"), ("Credit", "onClick_Credit")]
# A row of smaller entries under them: the static pages.
OTHERS_PAGES = [("License", "onClick_License"), ("UsePolicy", "onClick_UsePolicy"),
                ("DataBackup", "onClick_DataBackup")]
# A row of smaller entries above them: the web pages in the system browser, the account portal among them only
# while a cooperation feature is usable, and the platform game service's sign-in, which the hub always hides (its
# label goes with it, so no caption stands alone).
OTHERS_WEB = [("OfficialSite", "onClick_OfficialSite"), ("Support", "onClick_Support"), ("Portal", "onClick_EMark"),
              ("GameService", "onClick_loginGpgs")]
others = {"name": O, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": "UI_Others", "fields": {
        "CooperationButtons": [ref(O + "/Portal")], "gpgsButton": ref(O + "/GameService"),
        "gpgsButtonMessage": ref(O + "/GameService/Label"), "dataBackupButton": ref(O + "/DataBackup"),
        # The invite code entry: shown only while invites are usable.
        "inheritButton": ref(O + "/InviteCode")}}],
          "children": [sprite("Backdrop", 900, 440, 0, colour="#3a3a4aff", look="White")] + [
              # 18 points: the longest entry ("Achievements") keeps clear of its plate's frame.
              button(name, (-315 + 210 * (i % 4), 80 - 150 * (i // 4)), 190, 110, 3, O, "UI_Others", method,
                     key="Label_Menu_Others_" + name, size=18)
              for i, (name, method) in enumerate(OTHERS_ENTRIES)] + [
              button(name, (-315 + 210 * i, -175), 190, 54, 3, O, "UI_Others", method, key="Label_Menu_Others_" + name,
                     size=18)
              for i, (name, method) in enumerate(OTHERS_PAGES)] + [
              button(name, (-315 + 210 * i, 178), 190, 54, 3, O, "UI_Others", method,
                     key="Label_Menu_Other_GameCenter" if name == "GameService" else "Label_Menu_Others_" + name,
                     size=18)
              for i, (name, method) in enumerate(OTHERS_WEB)]}

# ---- the achievements ----------------------------------------------------------------------------------------------
# The list on the left, one row each, the points held and the receive-all button on the right.
A = "Menu_Others_AchievementList"
ACH_W, ACH_H = 600, 84
ach_list = node("List", (-130, -30), [
    {"class": "UIPanel", "fields": {"mDepth": 3, "mClipping": 3, "mClipRange": [0, 0, LIST_W, LIST_H],
                                    "mClipSoftness": [4, 4]}},
    {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0], "scrollWheelFactor": 3.0}}],
    [node("Grid", (0, LIST_H // 2 - ACH_H // 2),
          [{"class": "UIGrid", "fields": {"maxPerLine": 1, "cellWidth": ACH_W - 20, "cellHeight": ACH_H}}])])
achievements = {"name": A, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": "UI_AchievementList", "fields": {
        "scrollView": ref(A + "/List"), "parent": ref(A + "/List/Grid"), "AP": ref(A + "/Points/Value", "UILabel")}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#3a3a4aff", look="White"),
        node("Points", (300, 120), [], [sprite("Plate", 220, 60, 1, look="Frame"),
                                        label("Caption", (0, 12), 200, 22, 2, 15,
                                              key="Label_Menu_Others_AchievementList_Points"),
                                        label("Value", (0, -12), 200, 24, 2, 20)]),
        button("ReceiveAll", (300, 20), 220, 64, 3, A, "UI_AchievementList", "onClick_ReceiveAll",
               key="Label_Menu_Others_AchievementList_ReceiveAll"),
        ach_list]}

# One achievement: its goal, the reward, the progress bar and count, the cleared mark, the receive button.
R = "UI_AchievementItem"
ach_item = node(R, (0, 0), [
    sprite_comp("Frame", ACH_W - 28, ACH_H - 6, 4, "#c8d0e0ff"),
    {"class": R, "fields": {
        "condition": ref(R + "/Condition", "UILabel"), "point": ref(R + "/Point", "UILabel"),
        "currentCountSlider": ref(R + "/Bar", "UISlider"), "currentCount": ref(R + "/Count", "UILabel"),
        "clearObj": ref(R + "/Clear"), "receiveButtonObj": ref(R + "/Receive"),
        "receiveButtonLabel": ref(R + "/Receive/Label", "UILabel"), "receiveButton": ref(R + "/Receive", "UIButton"),
        "filterObjects": [ref(R + "/Done")]}}], [
    label("Condition", (-110, 20), 340, 26, 6, 18),
    label("Point", (110, 20), 100, 24, 6, 16, colour="#ffe080ff"),
    node("Bar", (-110, -14), [{"class": "UISlider", "fields": {"mFG": ref(R + "/Bar/Fill", "UISprite")}}], [
        sprite("Back", 300, 14, 5, colour="#303030ff", look="White"),
        sprite("Fill", 300, 14, 6, colour="#60c0ffff", look="White")]),
    label("Count", (90, -14), 80, 22, 6, 15),
    node("Clear", (-270, 20), [], [sprite("Mark", 24, 24, 7, look="CheckMark")], active=False),
    button("Receive", (210, 0), 120, 50, 6, R, R, "onClick_Receive", key="Label_Menu_Others_AchievementList_Receive",
           size=16),
    sprite("Done", ACH_W - 28, ACH_H - 6, 9, colour="#00000060", look="White", active=False)])


# ---- the game settings --------------------------------------------------------------------------------------------
# Three volume sliders (a press or drag anywhere on the bar sets it; the fill is the bar's foreground) and three
# switches, each a caption on the left and its control on the right.
S = "Menu_Others_GameSetting"
SLIDER_W = 400


def volume(name, y, method):
    return node(name, (0, y), [], [
        label("Caption", (-280, 0), 200, 26, 3, 20, key="Label_Menu_Others_GameSetting_" + name),
        node("Slider", (60, 0), [
            {"class": "UISlider", "fields": {"mFG": ref(S + "/%s/Slider/Fill" % name, "UISprite"),
                                             "mBG": ref(S + "/%s/Slider/Back" % name, "UISprite"),
                                             "onChange": [{"mTarget": ref(S, "UI_Others_GameSetting"),
                                                           "mMethodName": method}]}},
            {"class": "BoxCollider", "fields": {"m_Size": [SLIDER_W, 40, 1]}}], [
            sprite("Back", SLIDER_W, 18, 3, colour="#202830ff", look="White"),
            sprite("Fill", SLIDER_W, 18, 4, colour="#60c0ffff", look="White")])])


def switch(name, y, method):
    return node(name, (0, y), [], [
        label("Caption", (-280, 0), 200, 26, 3, 20, key="Label_Menu_Others_GameSetting_" + name),
        dict(button("Switch", (60, 0), 160, 50, 3, S, "UI_Others_GameSetting", method),
             children=[label("Value", (0, 0), 150, 30, 5, 20)])])


game_setting = {"name": S, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": "UI_Others_GameSetting", "fields": {
        "bgmSlider": ref(S + "/Music/Slider", "UISlider"), "seSlider": ref(S + "/Effects/Slider", "UISlider"),
        "voiceSlider": ref(S + "/Voice/Slider", "UISlider"), "gyroValue": ref(S + "/Gyro/Switch/Value", "UILabel"),
        "pushValue": ref(S + "/Push/Switch/Value", "UILabel"),
        "pushRescueValue": ref(S + "/Rescue/Switch/Value", "UILabel")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#3a3a4aff", look="White"),
                 volume("Music", 160, "onValueChange_Bgm"), volume("Effects", 100, "onValueChange_Se"),
                 volume("Voice", 40, "onValueChange_Voice"), switch("Gyro", -40, "onClick_GyroSensor"),
                 switch("Push", -110, "onClick_PushNotification"), switch("Rescue", -180, "onClick_PushRescue")]}


# ---- the profile and its editors ---------------------------------------------------------------------------------
# The player's id, name and comment, each with the button to its editor, and the icon with its choice.
P = "Menu_Others_UserSetting"


def profile_row(name, y, method=None, screen=P, component="UI_Others_UserSetting"):
    kids = [label("Caption", (-300, 0), 160, 26, 3, 18, key="Label_Menu_Others_UserSetting_" + name),
            sprite("Plate", 380, 44, 2, (0, 0), colour="#202830ff", look="White"),
            label("Value", (0, 0), 370, 30, 3, 20)]
    if method:
        kids.append(button("Change", (300, 0), 160, 50, 3, screen, component, method,
                           key="Label_Menu_Others_UserSetting_Change", size=18))
    return node(name, (0, y), [], kids)


user_setting = {"name": P, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": "UI_Others_UserSetting", "fields": {
        "Icon": ref(P + "/Icon/Picture", "UISprite"), "userId": ref(P + "/Id/Value", "UILabel"),
        "userName": ref(P + "/Name/Value", "UILabel"), "comment": ref(P + "/Comment/Value", "UILabel")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#3a3a4aff", look="White"),
                 profile_row("Id", 140), profile_row("Name", 60, "onClick_ChangeName"),
                 profile_row("Comment", -20, "onClick_ChangeComment"),
                 node("Icon", (0, -120), [], [
                     label("Caption", (-300, 0), 160, 26, 3, 18, key="Label_Menu_Others_UserSetting_Icon"),
                     sprite("Picture", 80, 80, 3, (0, 0), colour="#8090a0ff", look="White"),
                     button("Change", (300, 0), 160, 50, 3, P, "UI_Others_UserSetting", "onClick_ChangeIcon",
                            key="Label_Menu_Others_UserSetting_Change", size=18)])]}


# The profile page: the user settings' rows and buttons on the page's own class (no screen opens it by name), and
# a line for the licence text the page keeps empty.
PP = "Menu_Others_Profile"
PPC = "UI_OthersProfile"
profile_page = {"name": PP, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": PPC, "fields": {
        "userId": ref(PP + "/Id/Value", "UILabel"), "name": ref(PP + "/Name/Value", "UILabel"),
        "comment": ref(PP + "/Comment/Value", "UILabel"), "license": ref(PP + "/License", "UILabel"),
        "icon": ref(PP + "/Icon/Picture", "UISprite")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#3a3a4aff", look="White"),
                 profile_row("Id", 140, screen=PP, component=PPC),
                 profile_row("Name", 60, "onClick_ChangeName", PP, PPC),
                 profile_row("Comment", -20, "onClick_ChangeComment", PP, PPC),
                 node("Icon", (0, -120), [], [
                     label("Caption", (-300, 0), 160, 26, 3, 18, key="Label_Menu_Others_UserSetting_Icon"),
                     sprite("Picture", 80, 80, 3, (0, 0), colour="#8090a0ff", look="White"),
                     button("Change", (300, 0), 160, 50, 3, PP, PPC, "onClick_ChangeIcon",
                            key="Label_Menu_Others_UserSetting_Change", size=18)]),
                 label("License", (0, -190), 600, 24, 3, 16)]}


def editor(menu, component, field, limit_field, limit, caption_key, submit):
    # One text field (it draws its own text and caret; Return is the keyboard's done and submits it), decide and
    # restore.
    e = "Prefabs/UI/" + menu
    input_fields = {"label": ref(menu + "/Field/Text", "UILabel"), "characterLimit": 0, "hideInput": False}
    if submit:
        input_fields["onSubmit"] = [{"mTarget": ref(menu, component), "mMethodName": submit}]
    return {"name": menu, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
        "class": component, "fields": {field: ref(menu + "/Field", "UIInput"), limit_field: limit}}],
        "children": [sprite("Backdrop", 900, 440, 0, colour="#3a3a4aff", look="White"),
                     label("Caption", (0, 120), 600, 30, 3, 22, key=caption_key, colour="#ffe080ff"),
                     node("Field", (0, 40), [sprite_comp("Frame", 560, 56, 3),
                                             {"class": "BoxCollider", "fields": {"m_Size": [560, 56, 1]}},
                                             {"class": "UIInput", "fields": input_fields}],
                          [label("Text", (0, 0), 540, 40, 4, 24)]),
                     button("Restore", (-130, -80), 220, 60, 3, menu, component, "onClick_Restore",
                            key="Label_Menu_Others_Edit_Restore"),
                     button("Decide", (130, -80), 220, 60, 3, menu, component, "onClick_Decide",
                            key="Label_Menu_Others_Edit_Decide")]}


change_name = editor("Menu_Others_ChangeName", "UI_OthersChangeName", "name", "maxNameLength", 11,
                     "Label_Menu_Others_ChangeName_Caption", None)
change_comment = editor("Menu_Others_ChangeComment", "UI_OthersChangeComment", "comment", "maxCommentLength", 20,
                        "Label_Menu_Others_ChangeComment_Caption", "onSubmit_InputComment")


# ---- the serial code ---------------------------------------------------------------------------------------------
# The presents' result: its caption, the presents' grid and the two buttons, whose clicks go to `component` on
# `target` (the serial code screen's own panel and the result screen have the same).
def serial_result_panel(target, component):
    return [
        label("Caption", (0, 150), 600, 30, 3, 22, key="Label_Menu_Others_SerialCode_Result", colour="#ffe080ff"),
        node("List", (0, 30), [
            {"class": "UIPanel", "fields": {"mDepth": 3, "mClipping": 3, "mClipRange": [0, 0, 500, 180],
                                            "mClipSoftness": [4, 4]}},
            {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0]}}],
             [node("Grid", (0, 70), [{"class": "UIGrid", "fields": {"maxPerLine": 1, "cellWidth": 480,
                                                                     "cellHeight": 44}}])]),
        button("ReEnter", (-130, -120), 220, 60, 3, target, component, "onClick_ReEnter",
               key="Label_Menu_Others_SerialCode_ReEnter"),
        button("GiftBox", (130, -120), 220, 60, 3, target, component, "onClick_GiftBox",
               key="Label_Menu_Others_InviteCode_RegisterCode_MessageGoGiftBox")]


# The entry (the field and its button) and, after a code was redeemed, the result: its presents as rows, another
# code, and the way to the gift box they went to.
C = "Menu_Others_SerialCode"
SC = "UI_Others_SerialCode"
serial_code = {"name": C, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": SC, "fields": {
        "serialCode": ref(C + "/Input/Field", "UIInput"), "input": ref(C + "/Input"), "result": ref(C + "/Result"),
        "scrollView": ref(C + "/Result/List"), "giftParent": ref(C + "/Result/List/Grid")}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#3a3a4aff", look="White"),
        node("Input", (0, 0), [], [
            label("Caption", (0, 120), 600, 30, 3, 22, key="Label_Menu_Others_SerialCode_Caption", colour="#ffe080ff"),
            node("Field", (0, 40), [sprite_comp("Frame", 560, 56, 3),
                                    {"class": "BoxCollider", "fields": {"m_Size": [560, 56, 1]}},
                                    {"class": "UIInput", "fields": {
                                        "label": ref(C + "/Input/Field/Text", "UILabel"), "characterLimit": 0,
                                        "hideInput": False,
                                        "onSubmit": [{"mTarget": ref(C, SC), "mMethodName": "onSubmit_InputSerialCode"}]}}],
                 [label("Text", (0, 0), 540, 40, 4, 24)]),
            button("Enter", (0, -80), 220, 60, 3, C, SC, "onClick_SerialCode", key="Label_Menu_Others_SerialCode_Enter")]),
        node("Result", (0, 0), [], serial_result_panel(C, SC), active=False)]}
# The result as a screen of its own: the presents' grid and the two buttons of the result panel (they only log).
SR = "UI_Others_SerialCodeResult"
serial_result = {"name": SR, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": SR, "fields": {"itemParent": ref(SR + "/List/Grid")}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#3a3a4aff", look="White")] + serial_result_panel(SR, SR)}
SI = "UI_SerialCodeItem"
# One present: its picture on its rarity's background, its name line, and its count for kinds that have one.
serial_item = node(SI, (0, 0), [sprite_comp("White", 470, 38, 4, "#202830ff"),
                                {"class": SI, "fields": {
                                    "icon": ref(SI + "/Icon", "UISprite"), "iconBg": ref(SI + "/IconBg", "UISprite"),
                                    "rarity": ref(SI + "/Rarity", "UISprite"), "name": ref(SI + "/Name", "UILabel"),
                                    "count": ref(SI + "/Count/Value", "UILabel"), "countObject": ref(SI + "/Count"),
                                    "iconAtlas": ICON_ATLAS}}],
                   [sprite("IconBg", 34, 34, 5, (-212, 0), colour="#506070ff", look="White"),
                    sprite("Icon", 30, 30, 6, (-212, 0), look="ic_kor_l", atlas=ICON_ATLAS),
                    sprite("Rarity", 30, 6, 7, (-212, -16), colour="#00000000", look="White"),
                    label("Name", (10, 0), 360, 30, 5, 20),
                    node("Count", (200, 0), [], [label("Value", (0, 0), 60, 26, 5, 18)], active=False)])

# ---- the friend screens ------------------------------------------------------------------------------------------
# The hub: two rows of entries as the others hub has them.
F = "Menu_Friend"
FRIEND_ENTRIES = [("FriendList", "onClick_FriendList"), ("FriendSearch", "onClick_FriendSearch"),
                  ("IDSearch", "onClick_IDSearch"), ("FriendAccept", "onClick_FriendAccept"),
                  ("FriendRequest", "onClick_FriendRequest"), ("BulletinBoard", "onClick_BulletinBoard"),
                  ("InviteCode", "onClick_InvitationCord")]
friend_hub = {"name": F, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}},
                                                      {"class": "UI_Friend", "fields": {}}],
              "children": [sprite("Backdrop", 900, 440, 0, colour="#2a4a3aff", look="White")] + [
                  button(name, (-315 + 210 * (i % 4), 80 - 150 * (i // 4)), 190, 110, 3, F, "UI_Friend", method,
                         key="Label_Menu_Friend_" + name)
                  for i, (name, method) in enumerate(FRIEND_ENTRIES)]}


def friend_list_view(grid_class="UIGrid"):
    # The rows' list on the left, as the gift box has it: a clipped vertical view over a one-column grid.
    return node("List", (-130, -30), [
        {"class": "UIPanel", "fields": {"mDepth": 3, "mClipping": 3, "mClipRange": [0, 0, LIST_W, LIST_H],
                                        "mClipSoftness": [4, 4]}},
        {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0], "scrollWheelFactor": 3.0}}],
        [node("Grid", (0, LIST_H // 2 - CELL_H // 2),
              [{"class": grid_class, "fields": {"maxPerLine": 1, "cellWidth": CELL_W, "cellHeight": CELL_H}}])])


def friend_screen(menu, component, fields, side):
    return {"name": menu, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}},
                                                       {"class": component, "fields": fields}],
            "children": [sprite("Backdrop", 900, 440, 0, colour="#2a4a3aff", look="White")] + side}


def count_plate(menu, caption_key):
    return node("Count", (300, 120), [], [sprite("Plate", 220, 60, 1, look="Frame"),
                                          label("Caption", (0, 12), 200, 22, 2, 15, key=caption_key),
                                          label("Value", (0, -12), 200, 24, 2, 20)])


# The friend list: its rows, and five more friend slots for a gem.
FL = "Menu_Friend_FriendList"
friend_list = friend_screen(FL, "UI_Friend_FriendList", {
    "parent": ref(FL + "/List/Grid"), "sortLabel": ref(FL + "/Sort/Label", "UILabel"),
    "friendSortWindow": ref(FL + "/OptionWindow")}, [
    # The order's name on the button that opens the sort window.
    labelled_button("Sort", (300, 120), FL, "UI_Friend_FriendList", "onClick_FriendSortMenu"),
    button("Extend", (300, 20), 220, 64, 3, FL, "UI_Friend_FriendList", "onClick_ExtendFriend",
           key="Label_Menu_Friend_Extend"),
    friend_list_view("FriendGrid"),
    option_window(FL, "UI_FriendSortWindow", 1, 3, back="onClick_BackButton")])


FI = "UI_FriendListItem"
friend_item = node(FI, (0, 0), [
    sprite_comp("Button", CELL_W - 8, CELL_H - 6, 4, "#e8f0e8ff"),
    {"class": FI, "fields": {"name": ref(FI + "/Name", "UILabel"), "level": ref(FI + "/Level", "UILabel"),
                             "userIcon": ref(FI + "/Icon", "UISprite"), "LastLogin": ref(FI + "/LastLogin", "UILabel")}}],
    [sprite("Icon", 60, 60, 5, (-245, 0), look="UserIconDefault"),
     label("Name", (-110, 18), 200, 26, 6, 20, colour="#1a2a40ff"),
     label("Level", (30, 18), 80, 24, 6, 16, colour="#1a2a40ff"),
     label("LastLogin", (-80, -16), 260, 28, 6, 14, colour="#202838ff"),
     button("Remove", (220, 0), 120, 50, 6, FI, FI, "onClick_FriendReject", key="Label_Menu_Friend_Remove", size=16)])

# A friend with the friend's introduction; the whole row is its button.
FD = "UI_FriendData"
friend_data = node(FD, (0, 0), [
    sprite_comp("Button", CELL_W - 8, CELL_H - 6, 4, "#e8f0e8ff"),
    {"class": "BoxCollider", "fields": {"m_Size": [CELL_W - 8, CELL_H - 6, 1]}},
    {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(FD, FD), "mMethodName": "onClick_ListFriendData"}]}},
    {"class": FD, "fields": {"name": ref(FD + "/Name"), "level": ref(FD + "/Level"),
                             "description": ref(FD + "/Description"), "userIcon": ref(FD + "/Icon"),
                             "LastLogin": ref(FD + "/LastLogin")}}],
    [sprite("Icon", 60, 60, 5, (-245, 0), look="UserIconDefault"),
     label("Name", (-110, 18), 200, 26, 6, 20, colour="#1a2a40ff"),
     label("Level", (30, 18), 80, 24, 6, 16, colour="#1a2a40ff"),
     label("Description", (-80, -16), 260, 22, 6, 14, colour="#202838ff"),
     label("LastLogin", (180, 0), 140, 28, 6, 14, colour="#202838ff")])

# The received requests (approve or reject each) and the sent ones (withdraw each); one row for both.
AL = "Menu_Friend_AcceptList"
accept_list = friend_screen(AL, "UI_AcceptList", {
    "parent": ref(AL + "/List/Grid"), "requestNum": ref(AL + "/Count/Value")}, [
    count_plate(AL, "Label_Menu_Friend_Requests"),
    button("Extend", (300, 20), 220, 64, 3, AL, "UI_AcceptList", "onClick_ExtendFriend",
           key="Label_Menu_Friend_Extend"),
    friend_list_view()])
RL = "Menu_Friend_RequestList"
request_list = friend_screen(RL, "UI_RequestList", {
    "parent": ref(RL + "/List/Grid"), "requestNum": ref(RL + "/Count/Value", "UILabel")}, [
    count_plate(RL, "Label_Menu_Friend_Requests"), friend_list_view()])
RU = "UI_FriendReceiveUser"
receive_user = node(RU, (0, 0), [
    sprite_comp("Button", CELL_W - 8, CELL_H - 6, 4, "#e8f0e8ff"),
    {"class": RU, "fields": {"name": ref(RU + "/Name"), "level": ref(RU + "/Level"),
                             "description": ref(RU + "/Description"), "lastLogin": ref(RU + "/LastLogin"),
                             "approvalButton": ref(RU + "/Approve"), "rejectButton": ref(RU + "/Reject"),
                             "cancelButton": ref(RU + "/Cancel")}}],
    [sprite("Icon", 60, 60, 5, (-245, 0), look="UserIconDefault"),
     label("Name", (-110, 18), 200, 26, 6, 20, colour="#1a2a40ff"),
     label("Level", (30, 18), 80, 24, 6, 16, colour="#1a2a40ff"),
     label("Description", (-150, -16), 150, 22, 6, 14, colour="#202838ff"),
     label("LastLogin", (0, -16), 150, 28, 6, 13, colour="#202838ff"),
     button("Approve", (160, 0), 100, 50, 6, RU, RU, "onClick_Approval", key="Label_Menu_Friend_Approve", size=16),
     button("Reject", (245, 0), 70, 50, 6, RU, RU, "onClick_Reject", key="Label_Menu_Friend_Reject", size=16),
     button("Cancel", (220, 0), 120, 50, 6, RU, RU, "onClick_Cancel", key="Label_Menu_Friend_Withdraw", size=16)])

# The user search: the users the server recommends (or the id search's find) as rows, a tap on one asks it; the
# player's own id; the search again and the way to the id search.
FS = "Menu_Friend_FriendSearch"
friend_search = friend_screen(FS, "UI_FriendSearch", {
    "parent": ref(FS + "/List/Grid"), "scrollView": ref(FS + "/List"), "yourId": ref(FS + "/Count/Value")}, [
    count_plate(FS, "Label_Menu_Friend_YourId"),
    button("Again", (300, 20), 220, 64, 3, FS, "UI_FriendSearch", "onClick_FriendSearch",
           key="Label_Menu_Friend_SearchAgain"),
    button("ById", (300, -70), 220, 64, 3, FS, "UI_FriendSearch", "onClick_IdSearch",
           key="Label_Menu_Friend_IDSearch"),
    friend_list_view()])
OU = "UI_OtherUser"
other_user = node(OU, (0, 0), [
    sprite_comp("Button", CELL_W - 8, CELL_H - 6, 4, "#e8f0e8ff"),
    {"class": "BoxCollider", "fields": {"m_Size": [CELL_W - 8, CELL_H - 6, 1]}},
    {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(OU, OU), "mMethodName": "onClick_ListOtherUser"}]}},
    {"class": OU, "fields": {"name": ref(OU + "/Name"), "level": ref(OU + "/Level"),
                             "description": ref(OU + "/Description"), "LastLogin": ref(OU + "/LastLogin")}}],
    [sprite("Icon", 60, 60, 5, (-245, 0), look="UserIconDefault"),
     label("Name", (-110, 18), 200, 26, 6, 20, colour="#1a2a40ff"),
     label("Level", (30, 18), 80, 24, 6, 16, colour="#1a2a40ff"),
     label("Description", (-110, -16), 200, 22, 6, 14, colour="#202838ff"),
     label("LastLogin", (120, -16), 160, 28, 6, 14, colour="#202838ff")])

# The id search: the player's own id, the field for the other player's, and the search.
IS = "Menu_Friend_IDSearch"
id_search = friend_screen(IS, "UI_IdSearch", {
    "userId": ref(IS + "/Field/Text", "UILabel"), "yourId": ref(IS + "/Own/Value")}, [
    node("Own", (0, 140), [], [label("Caption", (-200, 0), 240, 26, 3, 18, key="Label_Menu_Friend_YourId"),
                               label("Value", (60, 0), 240, 30, 3, 22, colour="#ffe080ff")]),
    label("Caption", (0, 90), 600, 30, 3, 20, key="Label_Menu_Friend_IDSearch_Caption"),
    node("Field", (0, 30), [sprite_comp("Frame", 560, 56, 3),
                            {"class": "BoxCollider", "fields": {"m_Size": [560, 56, 1]}},
                            {"class": "UIInput", "fields": {"label": ref(IS + "/Field/Text", "UILabel"),
                                                            "characterLimit": 0, "hideInput": False}}],
         [label("Text", (0, 0), 540, 40, 4, 24)]),
    button("Search", (0, -80), 220, 60, 3, IS, "UI_IdSearch", "onClick_IdSearch",
           key="Label_Menu_Friend_Search")])
friend_resources = [(F, friend_hub), (FL, friend_list), ("UI_FriendSortItem", option_item("UI_FriendSortItem")),
                    ("UI_GiftFilterItem", option_item("UI_GiftFilterItem")), (FI, friend_item), (AL, accept_list), (RL, request_list),
                    (RU, receive_user), (FS, friend_search), (OU, other_user), (IS, id_search), (FD, friend_data)]
# ---- the address book and the supporter's page -------------------------------------------------------------------
# The player's supporters as rows (a tap opens the page), the achievement points and the way to the achievements.
AD = "Menu_Address"
address = friend_screen(AD, "UI_Address", {"parent": ref(AD + "/List/Grid"), "AP": ref(AD + "/Count/Value", "UILabel")},
                        [count_plate(AD, "Label_Menu_Others_AchievementList_Points"),
                         button("Achievements", (300, 20), 220, 64, 3, AD, "UI_Address", "onClick_AchievementList",
                                key="Label_Menu_Others_Achievement"),
                         friend_list_view()])
address["children"][0] = sprite("Backdrop", 900, 440, 0, colour="#4a3a5aff", look="White")
SU = "UI_SupportItem"
SKILL_SLOTS = 2


def gauge(name, y):
    # A countdown's text over its bar (a slider the row fills; no collider, so a tap goes to the row), the bar red
    # while a wait has just begun and green once it is over.
    path = SU + "/" + name
    return [label(name + "Time", (190, y + 14), 180, 18, 6, 12, colour="#202838ff"),
            node(name, (190, y), [
                {"class": "UISlider", "fields": {"mFG": ref(path + "/Fill", "UISprite"),
                                                 "mBG": ref(path + "/Back", "UISprite"),
                                                 "onChange": [{"mTarget": ref(path, "UI_SliderColor"),
                                                               "mMethodName": "onValueChange"}]}},
                {"class": "UI_SliderColor", "fields": {"slider": ref(path, "UISlider"),
                                                       "targetSprite": ref(path + "/Fill", "UISprite")}}], [
                sprite("Back", 180, 8, 6, colour="#405068ff", look="White"),
                sprite("Fill", 180, 8, 7, colour="#60c060ff", look="White")])]


support_item = node(SU, (0, 0), [
    sprite_comp("Button", CELL_W - 8, CELL_H - 6, 4, "#f0e8f8ff"),
    {"class": "BoxCollider", "fields": {"m_Size": [CELL_W - 8, CELL_H - 6, 1]}},
    {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(SU, SU), "mMethodName": "onClick_SupportItem"}]}},
    {"class": SU, "fields": {
        "supportName": ref(SU + "/Name", "UILabel"), "supportLevel": ref(SU + "/Level", "UILabel"),
        "supportIcon": ref(SU + "/Icon", "UISprite"),
        "SupportSlillLvText": [ref(SU + "/SkillText%d" % i, "UILabel") for i in range(SKILL_SLOTS)],
        "SupportSlillLvSprite": [ref(SU + "/SkillIcon%d" % i, "UISprite") for i in range(SKILL_SLOTS)],
        "SortieSlider": ref(SU + "/Sortie", "UISlider"), "TalkSlider": ref(SU + "/Talk", "UISlider"),
        "SortieSliderTime": ref(SU + "/SortieTime", "UILabel"), "TalkSliderTime": ref(SU + "/TalkTime", "UILabel")}}],
    [sprite("Icon", 64, 64, 5, (-245, 0), look="Marker"),
     label("Name", (-120, 12), 180, 26, 6, 20, colour="#1a2a40ff"),
     label("Level", (-120, -18), 180, 22, 6, 16, colour="#202838ff")] +
    [n for i in range(SKILL_SLOTS) for n in (
        sprite("SkillIcon%d" % i, 24, 24, 6, (-5, 16 - 32 * i), look="Marker", active=False),
        label("SkillText%d" % i, (40, 16 - 32 * i), 60, 20, 6, 14, colour="#202838ff"))] +
    gauge("Sortie", 12) + gauge("Talk", -24))

# A supporter's page: the picture, name and friendship on the left; the balloon over the right side; the learned
# skills with the way to the skill list; the countdowns, the points and a talk's cost with the talk button; after a
# talk the result in their place, closed by its button.
CI = "Menu_Address_CharacterInfo"
CIC = "UI_CharacterInfo"
SKILL_ROWS = 3
character_info = {"name": CI, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": CIC, "fields": {
        "characterName": ref(CI + "/Name"), "characterLevel": ref(CI + "/Level"),
        "characterSprite": ref(CI + "/Picture"), "balloon": ref(CI + "/Balloon/Text"),
        "supportSkill": [ref(CI + "/Skills/Skill%d" % i) for i in range(SKILL_ROWS)],
        "supportSkillSprite": [ref(CI + "/Skills/Icon%d" % i) for i in range(SKILL_ROWS)],
        "nextSortieTime": ref(CI + "/Talk/Sortie"), "nextTalkTime": ref(CI + "/Talk/Next"),
        "ap": ref(CI + "/Talk/Points/Value"), "consumeAP": ref(CI + "/Talk/Cost/Value"),
        "labelTalkButton": ref(CI + "/Talk/Button/Label"), "NextLevel": ref(CI + "/Talk/NextLevel"),
        "talkResult": ref(CI + "/Result/Text"), "skillInfo": ref(CI + "/Skills"), "talkInfo": ref(CI + "/Talk"),
        "resultInfo": ref(CI + "/Result"), "talkButton": ref(CI + "/Talk/Button", "UIButton"),
        "resultConfirmButton": ref(CI + "/Result/Confirm", "UIButton")}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#4a3a5aff", look="White"),
        sprite("Frame", 240, 300, 1, (-310, 40), colour="#302840ff", look="White"),
        sprite("Picture", 220, 280, 2, (-310, 40), look="Marker"),
        label("Name", (-310, -140), 240, 28, 3, 22, colour="#ffe080ff"),
        label("Level", (-310, -175), 240, 24, 3, 18),
        node("Balloon", (110, 170), [], [sprite("Plate", 600, 50, 2, colour="#f8f4e8ff", look="White"),
                                         label("Text", (0, 0), 580, 40, 3, 18, colour="#302030ff")]),
        node("Skills", (110, 60), [], [
            label("Caption", (-200, 50), 160, 24, 3, 16, key="Label_Menu_Address_Skills", colour="#ffe080ff")] + [
            n for i in range(SKILL_ROWS) for n in (
                sprite("Icon%d" % i, 28, 28, 4, (-270, 20 - 32 * i), look="Marker", active=False),
                label("Skill%d" % i, (-90, 20 - 32 * i), 320, 26, 3, 18))] + [
            button("List", (220, 0), 160, 56, 3, CI, CIC, "onClick_SupportSkillList",
                   key="Label_Menu_Address_SkillList", size=18)]),
        node("Talk", (110, -100), [], [
            label("Sortie", (-120, 50), 360, 24, 3, 16),
            label("Next", (-120, 22), 360, 24, 3, 16),
            node("Points", (-220, -10), [], [label("Caption", (0, 0), 80, 24, 3, 16, key="Label_Menu_Address_AP"),
                                             label("Value", (70, 0), 60, 24, 3, 18, colour="#ffe080ff")]),
            node("Cost", (-60, -10), [], [label("Caption", (0, 0), 100, 24, 3, 16, key="Label_Menu_Address_Cost"),
                                          label("Value", (80, 0), 60, 24, 3, 18, colour="#ffe080ff")]),
            label("NextLevel", (-120, -42), 360, 24, 3, 16),
            button("Button", (220, 0), 160, 64, 3, CI, CIC, "onClick_Talk", key="Label_Menu_Address_Talk")]),
        node("Result", (110, -40), [], [
            sprite("Plate", 600, 150, 2, (0, 20), colour="#302840ff", look="White"),
            label("Text", (0, 20), 580, 140, 3, 18),
            button("Confirm", (0, -100), 200, 56, 3, CI, CIC, "onClick_ResultConfirm", key="Label_MessageBox_Ok")],
             active=False)]}
# A supporter's skill list: the icon, name and friendship on the left, every skill a row on the right, those the
# friendship has not reached under a veil.
SL = "Menu_Address_SkillList"
skill_list = {"name": SL, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": "UI_SkillList", "fields": {
        "supportLevel": ref(SL + "/Level"), "supportName": ref(SL + "/Name"), "supportIcon": ref(SL + "/Icon"),
        "parent": ref(SL + "/List/Grid")}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#4a3a5aff", look="White"),
        sprite("Frame", 200, 200, 1, (-330, 60), colour="#302840ff", look="White"),
        sprite("Icon", 160, 160, 2, (-330, 60), look="Marker"),
        label("Name", (-330, -70), 220, 28, 3, 22, colour="#ffe080ff"),
        label("Level", (-330, -105), 220, 24, 3, 18),
        node("List", (110, 0), [
            {"class": "UIPanel", "fields": {"mDepth": 3, "mClipping": 3, "mClipRange": [0, 0, 640, 400],
                                            "mClipSoftness": [4, 4]}},
            {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0],
                                                 "scrollWheelFactor": 3.0}}],
            [node("Grid", (0, 200 - 45), [{"class": "UIGrid", "fields": {"maxPerLine": 1, "cellWidth": 620,
                                                                         "cellHeight": 90}}])])]}
SK = "UI_SupporterSkillListItem"
skill_item = node(SK, (0, 0), [
    sprite_comp("Button", 610, 82, 4, "#f0e8f8ff"),
    {"class": SK, "fields": {"effect1": ref(SK + "/Name", "UILabel"), "effect2": ref(SK + "/Description", "UILabel"),
                             "needLevel": ref(SK + "/Need", "UILabel"), "iconSpriteObj": ref(SK + "/Icon"),
                             "filter": ref(SK + "/Veil")}}],
    [sprite("Icon", 56, 56, 5, (-260, 0), look="Marker", active=False),
     label("Name", (-40, 18), 360, 26, 6, 20, colour="#1a2a40ff"),
     label("Description", (-40, -14), 360, 22, 6, 15, colour="#405068ff"),
     label("Need", (220, 0), 160, 22, 6, 14, colour="#604070ff"),
     sprite("Veil", 610, 82, 8, colour="#20182880", look="White", active=False)])
social_resources = [(AD, address), (SU, support_item), (CI, character_info), (SL, skill_list), (SK, skill_item)]
# ---- a day of the login bonus's board --------------------------------------------------------------------------
# The day's first bonus on its background, the day's number under it, the collected mark over it and today's frame
# around it (the board is the menus' login bonus popup, content/menu/make_menu_scene.py).
LB = "UI_LoginBonusItem"
login_bonus_item = node(LB, (0, 0), [{"class": LB, "fields": {
    "icon": ref(LB + "/Icon", "UISprite"), "iconBg": ref(LB + "/IconBg", "UISprite"),
    "rarity": ref(LB + "/Rarity", "UISprite"), "level": ref(LB + "/Level"), "levelLabel": ref(LB + "/Level", "UILabel"),
    "overLimit": ref(LB + "/OverLimit"), "overLimitLabel": ref(LB + "/OverLimit", "UILabel"),
    "dayCountLabel": ref(LB + "/Day", "UILabel"), "getMark": ref(LB + "/Got", "UISprite"),
    "getEffect": ref(LB + "/Today"), "iconAtlas": ICON_ATLAS}}], [
    sprite("Today", 96, 120, 4, (0, -4), colour="#ffe080ff", look="Frame", active=False),
    sprite("IconBg", 80, 80, 5, (0, 10), colour="#506070ff", look="White"),
    sprite("Icon", 72, 72, 6, (0, 10), look="ic_kor_l", atlas=ICON_ATLAS),
    sprite("Rarity", 60, 10, 7, (0, -34), colour="#00000000", look="White"),
    label("Level", (0, 40), 80, 18, 8, 13, colour="#ffe080ff"),
    label("OverLimit", (0, -20), 80, 18, 8, 12, colour="#ffe080ff"),
    label("Day", (0, -50), 90, 22, 8, 16),
    sprite("Got", 72, 72, 9, (0, 10), colour="#40c040a0", look="White", active=False)])
# ---- the notices -------------------------------------------------------------------------------------------------
# The page is the platform's web view between the header and the menu bar (their heights in the layout's 640).
IL = "Menu_Home_InformationList"
information = {"name": IL, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": "UI_InformationList", "fields": {"manualHeight": 640, "topMargin": 100, "bottomMargin": 100}}],
    # The web view draws nothing on a device without a browser: the backdrop under it says so.
    "children": [sprite("Backdrop", 900, 440, 0, colour="#2a3a4aff", look="White"),
                 label("NoBrowser", (0, 0), 800, 60, 1, 18, key="Label_Menu_Home_Information_NoBrowser")]}
# ---- the invite programme ----------------------------------------------------------------------------------------
# The hub's three entries; the summary page opens in the platform's web view between the header and the bar.
IH = "Menu_Others_InviteCode"
invite_hub = {"name": IH, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": "UI_Others_InviteCode", "fields": {"manualHeight": 640, "topMargin": 100, "bottomMargin": 100}}],
    "children": [sprite("Backdrop", 900, 440, 0, colour="#3a3a4aff", look="White")] + [
        button(name, (-240 + 240 * i, 0), 210, 120, 3, IH, "UI_Others_InviteCode", method,
               key="Label_Menu_Others_InviteCode_" + name)
        for i, (name, method) in enumerate([("InviteFriend", "onClick_InviteFriend"),
                                            ("RegisterCode", "onClick_RegisterCode"),
                                            ("Summary", "onClick_InviteSummary")])]}


def reward_picture(pos):
    # A reward's background, picture and rarity mark.
    return [sprite("IconBg", 72, 72, 4, pos, colour="#506070ff", look="White"),
            sprite("Icon", 64, 64, 5, pos, look="ic_kor_l", atlas=ICON_ATLAS),
            sprite("Rarity", 56, 10, 6, (pos[0], pos[1] - 40), colour="#00000000", look="White")]


# The player's own code with its copy button, the registrations so far, the next tier's reward, the share buttons.
IF = "Menu_Others_InviteCodeInviteFriend"
IFC = "UI_Others_InviteCode_InviteFriend"
invite_friend = {"name": IF, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": IFC, "fields": {
        "inviteCode": ref(IF + "/Code/Value", "UILabel"), "inviteCount": ref(IF + "/Count/Value", "UILabel"),
        "icon": ref(IF + "/Next/Icon", "UISprite"), "iconBackground": ref(IF + "/Next/IconBg", "UISprite"),
        "rarity": ref(IF + "/Next/Rarity", "UISprite"), "nextRewardCount": ref(IF + "/Next/Count", "UILabel"),
        "nextRewardName": ref(IF + "/Next/Name", "UILabel"), "facebookButton": ref(IF + "/Share/Facebook"),
        "iconAtlas": ICON_ATLAS}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#3a3a4aff", look="White"),
        node("Code", (-180, 150), [], [
            label("Caption", (-150, 0), 160, 26, 3, 18, key="Label_Menu_Others_InviteCode_InviteFriend_Code"),
            sprite("Plate", 220, 44, 2, (40, 0), colour="#202830ff", look="White"),
            label("Value", (40, 0), 210, 30, 3, 24, colour="#ffe080ff"),
            button("Copy", (230, 0), 140, 50, 3, IF, IFC, "onClick_CopyInviteCode",
                   key="Label_Menu_Others_InviteCode_InviteFriend_Copy", size=18)]),
        node("Count", (-180, 80), [], [
            label("Caption", (-150, 0), 160, 26, 3, 18, key="Label_Menu_Others_InviteCode_InviteFriend_Count"),
            label("Value", (40, 0), 210, 30, 3, 22)]),
        node("Next", (-180, -30), [], [
            label("Caption", (-150, 40), 160, 26, 3, 18, key="Label_Menu_Others_InviteCode_InviteFriend_Next")] +
            reward_picture((-150, -10)) + [
            label("Count", (80, 20), 300, 26, 3, 18), label("Name", (80, -14), 300, 26, 3, 20, colour="#ffe080ff")]),
        button("Rewards", (300, 150), 220, 56, 3, IF, IFC, "onClick_Reward",
               key="Label_Menu_Others_InviteCode_InviteFriend_Rewards", size=18),
        node("Share", (0, -150), [], [
            button(name, (-330 + 220 * i, 0), 200, 56, 3, IF, IFC, "onClick_" + name,
                   key="Label_Menu_Others_InviteCode_InviteFriend_" + name, size=18)
            for i, name in enumerate(["Line", "Facebook", "Email", "Sms"])])]}

# The reward list: the registrations so far and the ones still counting, every tier's rewards as rows.
IR = "Menu_Others_InviteCodeReward"
IRC = "UI_Others_InviteCode_Reward"
INV_W, INV_H = 600, 72
invite_reward = {"name": IR, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": IRC, "fields": {
        "scrollView": ref(IR + "/List"), "inviteRewardListParent": ref(IR + "/List/Grid"),
        "nowCountLabel": ref(IR + "/Now/Caption", "UILabel"), "nowCount": ref(IR + "/Now/Value", "UILabel"),
        "nextCountLabel": ref(IR + "/Left/Caption", "UILabel"), "nextCount": ref(IR + "/Left/Value", "UILabel")}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#3a3a4aff", look="White"),
        node("Now", (300, 120), [], [sprite("Plate", 220, 60, 1, look="Frame"),
                                     label("Caption", (0, 12), 200, 22, 2, 15,
                                           key="Label_Menu_Others_InviteCodeReward_Now"),
                                     label("Value", (0, -12), 200, 24, 2, 20)]),
        node("Left", (300, 40), [], [sprite("Plate", 220, 60, 1, look="Frame"),
                                     label("Caption", (0, 12), 200, 22, 2, 15,
                                           key="Label_Menu_Others_InviteCodeReward_Left"),
                                     label("Value", (0, -12), 200, 24, 2, 20)]),
        node("List", (-130, -30), [
            {"class": "UIPanel", "fields": {"mDepth": 3, "mClipping": 3, "mClipRange": [0, 0, LIST_W, LIST_H],
                                            "mClipSoftness": [4, 4]}},
            {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0],
                                                 "scrollWheelFactor": 3.0}}],
             [node("Grid", (0, LIST_H // 2 - INV_H // 2),
                   [{"class": "UIGrid", "fields": {"maxPerLine": 1, "cellWidth": INV_W - 20, "cellHeight": INV_H}}])])]}
IRI = "UI_InviteRewardItem"
invite_reward_item = node(IRI, (0, 0), [
    sprite_comp("Button", INV_W - 28, INV_H - 6, 4, "#e8eef8ff"),
    {"class": IRI, "fields": {
        "inviteCount": ref(IRI + "/Quota", "UILabel"), "itemDescription": ref(IRI + "/Name", "UILabel"),
        "status": ref(IRI + "/Reached"), "iconBg": ref(IRI + "/IconBg", "UISprite"), "icon": ref(IRI + "/Icon"),
        "rarity": ref(IRI + "/Rarity", "UISprite"), "iconAtlas": ICON_ATLAS}}],
    [label("Quota", (-200, 0), 160, 26, 6, 18, colour="#1a2a40ff"),
     sprite("IconBg", 56, 56, 5, (-80, 0), colour="#506070ff", look="White"),
     sprite("Icon", 50, 50, 6, (-80, 0), look="ic_kor_l", atlas=ICON_ATLAS),
     sprite("Rarity", 44, 8, 7, (-80, -30), colour="#00000000", look="White"),
     label("Name", (90, 0), 260, 26, 6, 18, colour="#1a2a40ff"),
     node("Reached", (240, 0), [], [sprite("Mark", 60, 40, 7, colour="#40c040ff", look="White"),
                                    label("Text", (0, 0), 56, 24, 8, 14,
                                          key="Label_Menu_Others_InviteCodeReward_Reached")], active=False)])

# The registration: the field for the friend's code and its button, the reward it brings.
RC = "Menu_Others_InviteCodeRegisterCode"
RCC = "UI_Others_InviteCode_RegisterCode"
register_code = {"name": RC, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": RCC, "fields": {
        "inviteCode": ref(RC + "/Field", "UIInput"), "message": ref(RC + "/Message", "UILabel"),
        "inputGuide": ref(RC + "/Guide"), "reward": ref(RC + "/Reward"), "icon": ref(RC + "/Reward/Icon", "UISprite"),
        "iconBackground": ref(RC + "/Reward/IconBg", "UISprite"), "rarity": ref(RC + "/Reward/Rarity", "UISprite"),
        "rewardName": ref(RC + "/Reward/Name", "UILabel"), "registButton": ref(RC + "/Register", "UIButton"),
        "iconAtlas": ICON_ATLAS}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#3a3a4aff", look="White"),
        label("Message", (0, 150), 700, 30, 3, 20, colour="#ffe080ff"),
        label("Guide", (0, 110), 700, 26, 3, 16, key="Label_Menu_Others_InviteCode_RegisterCode_Guide"),
        node("Field", (0, 50), [sprite_comp("Frame", 460, 56, 3),
                                {"class": "BoxCollider", "fields": {"m_Size": [460, 56, 1]}},
                                {"class": "UIInput", "fields": {
                                    "label": ref(RC + "/Field/Text", "UILabel"), "characterLimit": 0,
                                    "hideInput": False,
                                    "onSubmit": [{"mTarget": ref(RC, RCC), "mMethodName": "onSubmit_InputInviteCode"}]}}],
             [label("Text", (0, 0), 440, 40, 4, 24)]),
        node("Reward", (-60, -50), [], reward_picture((-120, 0)) + [
            label("Caption", (60, 16), 260, 24, 3, 16, key="Label_Menu_Others_InviteCode_RegisterCode_Reward"),
            label("Name", (60, -14), 260, 26, 3, 20, colour="#ffe080ff")]),
        button("Register", (0, -150), 220, 60, 3, RC, RCC, "onClick_InviteCode",
               key="Label_Menu_Others_InviteCode_RegisterCode_Register")]}
invite_resources = [(IH, invite_hub), (IF, invite_friend), (IR, invite_reward), (IRI, invite_reward_item),
                    (RC, register_code)]
# ---- the language and the nationality --------------------------------------------------------------------------
# The language shown now and the two languages' buttons; the nationality window (hidden until its button shows it)
# with its drop-down list of the nationalities' names (text keys, shown as their texts).
LG = "Menu_Others_Language"
LGC = "UI_OthersLanguage"
NW = LG + "/Nationality"
language = {"name": LG, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": LGC, "fields": {"selectedLanguage": ref(LG + "/Now/Value", "UILabel"), "nationalityWindow": ref(NW)}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#3a3a4aff", look="White"),
        node("Now", (0, 140), [], [label("Caption", (-120, 0), 200, 26, 3, 18, key="Label_Menu_Others_Language_Now"),
                                   label("Value", (100, 0), 240, 30, 3, 24, colour="#ffe080ff")]),
        button("Japanese", (-130, 50), 220, 64, 3, LG, LGC, "onClick_Japanese",
               key="Label_Menu_Others_Language_Japanese"),
        button("English", (130, 50), 220, 64, 3, LG, LGC, "onClick_English", key="Label_Menu_Others_Language_English"),
        button("ToNationality", (0, -60), 260, 64, 3, LG, LGC, "onClick_Nationality",
               key="Label_Menu_Others_Language_Nationality"),
        node("Nationality", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 6}}, {
            "class": "UI_NationalityWindow", "fields": {
                "NationalityPopup": ref(NW + "/PullDown", "UIPopupList"),
                "NationalityLabel": ref(NW + "/PullDown/Label", "UILabel")}}], [
            sprite("Blocker", 1400, 800, 0, colour="#00000090", look="White"),
            sprite("Plate", 640, 360, 1, look="Frame"),
            label("Caption", (0, 130), 600, 30, 2, 22, key="Label_Menu_Others_Language_NationalityCaption",
                  colour="#ffe080ff"),
            node("PullDown", (0, 50), [
                sprite_comp("Button", 400, 50, 2, "#304860ff"),
                {"class": "BoxCollider", "fields": {"m_Size": [400, 50, 1]}},
                {"class": "UIPopupList", "fields": {
                    "atlas": ATLAS, "trueTypeFont": FONT, "fontSize": 20, "backgroundSprite": "Frame",
                    "highlightSprite": "White", "position": "Below", "isAnimated": False, "isLocalized": True,
                    "backgroundColor": "#203040ff", "functionName": "", "highlightColor": "#e0a02080",
                    "onChange": [{"mTarget": ref(NW, "UI_NationalityWindow"), "mMethodName": "onChange_Nationality"}]}}],
                 [label("Label", (0, 0), 380, 30, 3, 20)]),
            button("Change", (-130, -120), 220, 60, 2, NW, "UI_NationalityWindow", "onClick_ChangeNationality",
                   key="Label_Menu_Others_Language_NationalityChange"),
            button("Cancel", (130, -120), 220, 60, 2, NW, "UI_NationalityWindow", "onClick_CancelNationality",
                   key="Label_Menu_Cancel")], active=False)]}
# ---- the static pages --------------------------------------------------------------------------------------------
LICENSES = 3


def page(menu, component, fields, children):
    return {"name": menu, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}},
                                                       {"class": component, "fields": fields}],
            "children": [sprite("Backdrop", 900, 440, 0, colour="#3a3a4aff", look="White")] + children}


def page_view(name, children):
    # A clipped vertical scroll view over the page's text, its top at the view's top.
    return node(name, (0, 0), [
        {"class": "UIPanel", "fields": {"mDepth": 3, "mClipping": 3, "mClipRange": [0, 0, 820, 380],
                                        "mClipSoftness": [4, 4]}},
        {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0], "scrollWheelFactor": 3.0}}],
        [node("Content", (0, 170), [], children)])


LI = "Menu_Others_License"
license_page = page(LI, "UI_Others_License", {
    "parent": ref(LI + "/List"), "licenseLabel": [ref(LI + "/List/Content/Text%d" % i, "UILabel")
                                                  for i in range(LICENSES)]},
    [page_view("List", [label("Text%d" % i, (0, 0), 780, 30, 4, 16) for i in range(LICENSES)])])
UP = "Menu_Others_UsePolicy"
use_policy = page(UP, "UI_Others_UsePolicy", {"parent": ref(UP + "/List")},
                  [page_view("List", [label("Text", (0, -90), 780, 200, 4, 18,
                                            key="Label_Menu_Others_UsePolicy_Text")])])
CR = "Menu_Others_Credit"
credit = page(CR, "UI_Others_Credit", {}, [
    label("Text", (0, 40), 780, 240, 3, 20, key="Label_Menu_Others_Credit_Text"),
    button("Back", (0, -150), 220, 60, 3, CR, "UI_Others_Credit", "onClick_Back", key="Label_Menu_Others_Credit_Back")])
DB = "Menu_Others_DataBackup"
data_backup = page(DB, "UI_Others_DataBackup", {}, [
    label("Question", (0, 60), 700, 120, 3, 22, key="Label_Menu_Others_DataBackup_Question"),
    button("Yes", (-130, -100), 220, 60, 3, DB, "UI_Others_DataBackup", "onClick_Yes", key="Label_MessageBox_Yes"),
    button("No", (130, -100), 220, 60, 3, DB, "UI_Others_DataBackup", "onClick_No", key="Label_MessageBox_No")])
# The friend hub's two further entries: the board (a text page of the use policy's kind) and the invite-friend
# screen of the invite programme under the friend hub's name, so its back returns to the friend hub.
BB = "Menu_Friend_BulletinBoard"
board = page(BB, "UI_Others_UsePolicy", {"parent": ref(BB + "/List")},
             [page_view("List", [label("Text", (0, -90), 780, 200, 4, 20, key="Label_Menu_Friend_BulletinBoard_Text")])])
FIC = "Menu_Friend_InviteCode"
friend_invite = json.loads(json.dumps(invite_friend).replace(IF, FIC))
# ---- the icon choice -----------------------------------------------------------------------------------------------
# The player's icon on the left; every icon they may take in a grid on the right, the one in use marked and veiled;
# the window over them shows the icon in use beside the one tapped, with the decide and cancel buttons.
SI_ = "Menu_Others_SelectUserIcon"
SIC = "UI_Others_SelectUserIcon"
ICON_CELL = 100
select_icon = {"name": SI_, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": SIC, "fields": {
        "scrollView": ref(SI_ + "/List"), "parent": ref(SI_ + "/List/Grid"), "icon": ref(SI_ + "/Current/Icon", "UISprite"),
        "beforeIcon": ref(SI_ + "/Confirm/Before", "UISprite"), "afterIcon": ref(SI_ + "/Confirm/After", "UISprite"),
        "confirmWindow": ref(SI_ + "/Confirm")}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#3a3a4aff", look="White"),
        node("Current", (-330, 60), [], [
            label("Caption", (0, 110), 220, 26, 3, 18, key="Label_Menu_Others_SelectUserIcon_Current"),
            sprite("Frame", 160, 160, 1, colour="#202830ff", look="White"),
            sprite("Icon", 128, 128, 2, look="Marker")]),
        button("Back", (-330, -150), 200, 56, 3, SI_, SIC, "onClick_BackButton", key="Label_Menu_Others_Credit_Back",
               size=18),
        node("List", (110, 0), [
            {"class": "UIPanel", "fields": {"mDepth": 3, "mClipping": 3, "mClipRange": [0, 0, 640, 400],
                                            "mClipSoftness": [4, 4]}},
            {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0], "scrollWheelFactor": 3.0}}],
            [node("Grid", (-320 + ICON_CELL // 2, 200 - ICON_CELL // 2),
                  [{"class": "UIGrid", "fields": {"maxPerLine": 6, "cellWidth": ICON_CELL, "cellHeight": ICON_CELL}}])]),
        node("Confirm", (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 20}}], [
            node("Shade", (0, 0), [sprite_comp("White", 1136, 640, 0, "#00000080"),
                                   {"class": "BoxCollider", "fields": {"m_Size": [1136, 640, 1]}}]),
            sprite("Plate", 460, 300, 1, look="Frame"),
            label("Question", (0, 110), 420, 30, 2, 20, key="Label_Menu_Others_SelectUserIcon_Question"),
            sprite("Before", 96, 96, 2, (-110, 20), look="Marker"),
            sprite("After", 96, 96, 2, (110, 20), look="Marker"),
            button("Decide", (-110, -95), 180, 56, 3, SI_, SIC, "onClick_Decide",
                   key="Label_Menu_Others_SelectUserIcon_Decide", size=18),
            button("Cancel", (110, -95), 180, 56, 3, SI_, SIC, "onClick_Cancel", key="Label_Menu_Cancel", size=18)],
             active=False)]}
UI_ICON = "UI_UserIconItem"
user_icon_item = node(UI_ICON, (0, 0), [
    sprite_comp("Button", ICON_CELL - 8, ICON_CELL - 8, 4, "#e8eef8ff"),
    {"class": "BoxCollider", "fields": {"m_Size": [ICON_CELL - 8, ICON_CELL - 8, 1]}},
    {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(UI_ICON, UI_ICON), "mMethodName": "onClick_UserIconItem"}]}},
    {"class": UI_ICON, "fields": {"icon": ref(UI_ICON + "/Icon"), "currentMark": ref(UI_ICON + "/Current"),
                                  "button": ref(UI_ICON, "UIButton"), "filter": ref(UI_ICON + "/Veil")}}], [
    sprite("Icon", 72, 72, 5, look="Marker"),
    sprite("Veil", ICON_CELL - 8, ICON_CELL - 8, 7, colour="#20203080", look="White", active=False),
    sprite("Current", 24, 24, 8, (30, 30), colour="#ffd040ff", look="Marker", active=False)])
# The icons the test server offers beside the player's "icon_5" (content/parts/events.json has that one).
USER_ICON_COLOURS = {"icon_6": "#e06040ff", "icon_7": "#60c060ff", "icon_8": "#c080e0ff"}
# A player's icon is a rider over its colour.
user_icon_bundles = [icon_atlas_bundle(name, "User", 2, person_icon(colour))
                     for name, colour in USER_ICON_COLOURS.items()]
# ---- the in-game help ----------------------------------------------------------------------------------------------
# Three views in one place: the category buttons, a category's topic buttons (each a clipped column whose scroll view
# and grid are one object), and a topic's text in a clipped view, its label the drag area.
HP = "Menu_Others_Help"
HPC = "UI_Others_Help"
HELP_W, HELP_H, HELP_ROWS = 600, 64, 5


def help_column(name):
    return node(name, (0, 0), [], [node("Grid", (0, HELP_ROWS * HELP_H // 2 - HELP_H // 2), [
        {"class": "UIPanel", "fields": {"mDepth": 3, "mClipping": 3,
                                        "mClipRange": [0, -(HELP_ROWS - 1) * HELP_H // 2, HELP_W, HELP_ROWS * HELP_H],
                                        "mClipSoftness": [4, 4]}},
        {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0]}},
        {"class": "UIGrid", "fields": {"maxPerLine": 1, "cellWidth": HELP_W, "cellHeight": HELP_H}}])])


help_text = {"name": "Text", "layer": UI, "position": [-380, 180, 0], "components": [
    {"class": "UILabel", "fields": {"mTrueTypeFont": FONT, "mFontSize": 20, "mText": "", "mWidth": 760, "mHeight": 40,
                                    "mDepth": 4, "mColor": "#ffffffff", "mPivot": "TopLeft",
                                    "mOverflow": "ResizeHeight"}},
    {"class": "BoxCollider", "fields": {"m_Size": [760, 40, 1]}},
    {"class": "UIDragScrollView", "fields": {"scrollView": ref(HP + "/Message/View", "UIScrollView")}}]}
help_screen = {"name": HP, "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 2}}, {
    "class": HPC, "fields": {
        "largeCategory": ref(HP + "/Categories"), "largeCategoryParent": ref(HP + "/Categories/Grid"),
        "smallCategory": ref(HP + "/Topics"), "smallCategoryParent": ref(HP + "/Topics/Grid"),
        "message": ref(HP + "/Message"), "messageParent": ref(HP + "/Message/View"),
        "messageValue": ref(HP + "/Message/View/Text", "UILabel")}}],
    "children": [
        sprite("Backdrop", 900, 440, 0, colour="#3a3a4aff", look="White"),
        help_column("Categories"), help_column("Topics"),
        node("Message", (0, 0), [], [node("View", (0, 0), [
            {"class": "UIPanel", "fields": {"mDepth": 3, "mClipping": 3, "mClipRange": [0, 0, 800, 380],
                                            "mClipSoftness": [4, 4]}},
            {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0]}}], [help_text])],
             active=False)]}
HB = "UI_HelpCategory"
help_button = node(HB, (0, 0), [
    sprite_comp("Button", HELP_W - 20, HELP_H - 10, 4),
    {"class": "BoxCollider", "fields": {"m_Size": [HELP_W - 20, HELP_H - 10, 1]}},
    {"class": "UIButton", "fields": {"onClick": [{"mTarget": ref(HB, HB), "mMethodName": "onClick_HelpCategory"}]}},
    {"class": HB, "fields": {"label": ref(HB + "/Label")}}], [label("Label", (0, 0), HELP_W - 40, 40, 5, 20)])
page_resources = [(LI, license_page), (UP, use_policy), (CR, credit), (DB, data_backup), (BB, board),
                  (FIC, friend_invite), (SI_, select_icon), (UI_ICON, user_icon_item), (HP, help_screen),
                  (HB, help_button)]
# ---- the gem-spending box ---------------------------------------------------------------------------------------
# "Prefabs/UI/ShopMessageBox" (game/screens/ShopMessageBox.h), placed by the menu scene among its message boxes
# (content/menu/make_menu_scene.py): a heading, the offer, the value line (caption, before, arrow, after), a bar, the
# gems line (caption, before, arrow, after), the shortage notice, and Yes/No or OK where the message box has its
# buttons, so a tap lands on the same spot in both. The texts the box does not set are localisation keys.
SB = "ShopMessageBox"
SB_LINE_X = (-150, 60, 130, 200)  # caption, before, arrow, after
SB_VALUE_Y, SB_GEMS_Y = 8, -44


def shop_value_line(y, caption, before, arrow, after):
    return [label(caption, (SB_LINE_X[0], y), 240, 30, 53, 20, colour="#d0d8e0ff"),
            label(before, (SB_LINE_X[1], y), 100, 30, 53, 22),
            label(arrow, (SB_LINE_X[2], y), 40, 30, 53, 22, text=">", colour="#ffe080ff"),
            label(after, (SB_LINE_X[3], y), 100, 30, 53, 22, colour="#80ff80ff")]


def shop_button(name, x, method, label_name, key=None):
    b = button(name, (x, -120), 180, 56, 52, SB, SB, method)
    b["children"] = [label(label_name, (0, 0), 170, 40, 53, 22, key=key)]
    return b


shop_box = node(SB, (0, 0), [{"class": "UIPanel", "fields": {"mDepth": 48}}, {"class": SB, "fields": {
    "yesNo": ref(SB + "/YesNo"), "confirm": ref(SB + "/Confirm"), "shopMessage": ref(SB + "/Heading"),
    "message": ref(SB + "/Message"), "addMessage": ref(SB + "/ValueCaption"), "addMessageValue": ref(SB + "/Value"),
    "addMessageAddValue": ref(SB + "/ValueAfter"), "possessionJem": ref(SB + "/GemsCaption"),
    "possessionJemValue": ref(SB + "/Gems"), "possessionJemAddValue": ref(SB + "/GemsAfter"),
    "ShortageJem": ref(SB + "/Shortage"), "NeedShortage": ref(SB + "/NeedShortage"),
    "yesButtonMessage": ref(SB + "/YesNo/Yes/YesLabel"), "yesButton": ref(SB + "/YesNo/Yes"),
    "NoButton": ref(SB + "/YesNo/No"), "ConfirmationButton": ref(SB + "/Confirm/Ok"),
    "arrow1": ref(SB + "/ValueArrow"), "arrow2": ref(SB + "/GemsArrow"), "SpriteBar2": ref(SB + "/Bar")}}], [
    node("Blocker", (0, 0), [{"class": "UIWidget", "fields": {"mWidth": 4000, "mHeight": 4000, "mDepth": 40}},
                             {"class": "BoxCollider", "fields": {"m_Size": [4000, 4000, 1]}}]),
    sprite("Back", 600, 380, 50, (0, 10), look="Frame"),
    label("Heading", (0, 168), 560, 36, 51, 28, colour="#ffe080ff"),
    label("Message", (0, 96), 560, 100, 51, 22)] +
    shop_value_line(SB_VALUE_Y, "ValueCaption", "Value", "ValueArrow", "ValueAfter") +
    [sprite("Bar", 540, 2, 51, (0, (SB_VALUE_Y + SB_GEMS_Y) // 2), colour="#808890ff", look="White")] +
    shop_value_line(SB_GEMS_Y, "GemsCaption", "Gems", "GemsArrow", "GemsAfter") +
    [label("Shortage", (0, -80), 560, 26, 53, 18, colour="#ff6060ff"),
     dict(label("NeedShortage", (0, -80), 560, 26, 53, 18, colour="#ff6060ff"), active=False),
     node("YesNo", (0, 0), [], [shop_button("Yes", -110, "onClick_Yes", "YesLabel"),
                                shop_button("No", 110, "onClick_No", "NoLabel", "Label_MessageBox_No")]),
     node("Confirm", (0, 0), [], [shop_button("Ok", 0, "onClick_Ok", "OkLabel", "Label_MessageBox_Ok")],
          active=False)])


resources = [{"path": "Prefabs/UI/" + C, "prefab": serial_code}, {"path": "Prefabs/UI/" + SI, "prefab": serial_item},
             {"path": "Prefabs/UI/" + SR, "prefab": serial_result},
             {"path": "Prefabs/UI/" + P, "prefab": user_setting}, {"path": "Prefabs/UI/" + PP, "prefab": profile_page},
             {"path": "Prefabs/UI/Menu_Others_ChangeName", "prefab": change_name},
             {"path": "Prefabs/UI/Menu_Others_ChangeComment", "prefab": change_comment},
             {"path": "Prefabs/UI/" + S, "prefab": game_setting}, {"path": "Prefabs/UI/" + G, "prefab": gift_box}, {"path": "Prefabs/UI/" + I, "prefab": gift_item},
             {"path": "Prefabs/UI/" + O, "prefab": others}, {"path": "Prefabs/UI/" + A, "prefab": achievements},
             {"path": "Prefabs/UI/" + R, "prefab": ach_item}] + [
    {"path": "Prefabs/UI/" + name, "prefab": prefab} for name, prefab in friend_resources + social_resources + [(LB, login_bonus_item), (IL, information)] + invite_resources + [(LG, language)] + page_resources + [(SB, shop_box)]]


# The icon every supporter skill row shows ("iOrbium0003"): a bundle like the orbium icons of content.json, its
# picture drawn here (a gold star on violet) at the orbium icon kind's size, 114 pixels.


SKILL_ICON_SIZE = 114


def skill_icon_pixel(x, y):
    import math
    k = SKILL_ICON_SIZE / 32.0  # the star was first drawn on 32 pixels
    dx, dy = (x - (SKILL_ICON_SIZE - 1) / 2.0) / k, (y - (SKILL_ICON_SIZE - 1) / 2.0) / k
    r, a = math.hypot(dx, dy), math.atan2(dy, dx)
    star = 6 + 7 * (0.5 + 0.5 * math.cos(5 * a + math.pi / 2))
    if r <= star:
        return (250, 210, 90, 255)
    return (110, 80, 160, 255) if r <= 15 else (0, 0, 0, 0)


SKILL_ICON = "iOrbium0003"
write_png(os.path.join(HERE, "..", "icons", "supporter_skill.png"), SKILL_ICON_SIZE, skill_icon_pixel)
with open(os.path.join(HERE, "..", "content.json")) as f:
    template = next(b for b in json.load(f)["bundles"] if b["name"] == "iOrbium0001")
skill_icon_bundle = json.loads(json.dumps(template).replace("iOrbium0001", SKILL_ICON).replace(
    "icons/orbium0001.png", "icons/supporter_skill.png"))


def compact(value):
    return json.dumps(with_button_sounds(value), ensure_ascii=False, separators=(", ", ": "))


with open(os.path.join(HERE, "..", "parts", "home_social.json"), "w") as f:
    f.write('{"bundles": [\n  ' + ",\n  ".join(compact(b) for b in [skill_icon_bundle] + user_icon_bundles) + '\n ],\n "player": {\n "resources": [\n  ' +
            ",\n  ".join(compact(r) for r in resources) + '\n ]}}\n')
