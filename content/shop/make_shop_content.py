#!/usr/bin/env python3
# Writes content/parts/shop.json: the shop's screens ("Prefabs/UI/Menu_Shop", "Menu_Shop_Jem",
# "Menu_Shop_GemExchange") with their rows ("UI_ShopJemItem", "UI_ShopGemExchangeItem"), and the reward details of a
# result roulette: the screen "Menu_Mission_ClearRewardDetail", its cells ("UI_MissionRewardsDetailItem",
# "UI_MissionRewardsDetailSaucerName"), the material panel ("UI_RewardMaterialDetailInfomation") and its entry
# ("UI_materialDetailItem"). Texts are localisation keys (content/text/Localization.csv).
# Run from the repository root: python3 content/shop/make_shop_content.py
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.dont_write_bytecode = True
from icon_atlas import icon_atlas_bundle  # noqa: E402  the icon bundles' form, shared
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from button_sounds import with_button_sounds  # noqa: E402  the menus' click on every kit button
UI = "UI"
ATLAS = {"resource": "UI/Atlas/UIAtlas"}
FONT = {"resource": "UI/Font/Dynamic"}
ATLAS_SPRITES = {"White", "Frame", "Button", "Tile", "Badge", "Marker", "ArrowUp", "ArrowDown", "GemPack"}


def node(name, pos=(0, 0), components=(), children=(), active=True):
    o = {"name": name, "layer": UI, "position": [pos[0], pos[1], 0], "components": list(components)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def sprite_comp(name, w, h, depth, colour=None):
    f = {"mAtlas": ATLAS, "mSpriteName": name if name in ATLAS_SPRITES else "White", "mWidth": w, "mHeight": h,
         "mDepth": depth, "mType": "Sliced"}
    if colour:
        f["mColor"] = colour
    return {"class": "UISprite", "fields": f}


def sprite(name, w, h, depth, pos=(0, 0), colour=None, children=(), active=True):
    return node(name, pos, [sprite_comp(name, w, h, depth, colour)], children, active)


def label(name, pos, w, h, depth, size=20, key=None, text="", active=True):
    comps = [{"class": "UILabel", "fields": {"mTrueTypeFont": FONT, "mFontSize": size, "mText": key or text,
                                             "mWidth": w, "mHeight": h, "mDepth": depth, "mColor": "#ffffffff"}}]
    if key:
        comps.append({"class": "UILocalize", "fields": {"key": key}})
    return node(name, pos, comps, active=active)


def button(name, pos, w, h, depth, target, component, method, key=None, children=(), look="Button"):
    kids = list(children)
    if key:
        kids.append(label(name + "Label", (0, 0), w - 10, h - 12, depth + 1, 20, key=key))
    return node(name, pos, [sprite_comp(look, w, h, depth), {"class": "BoxCollider", "fields": {"m_Size": [w, h, 1]}},
                            {"class": "UIButton", "fields": {"onClick": [
                                {"mTarget": {"object": target, "component": component}, "mMethodName": method}]}}],
                kids)


def scroll_grid(name, pos, w, h, cell_w, cell_h, per_line):
    # A scroll view (its own panel clipping the list) holding the grid the rows go under.
    return node(name, pos, [{"class": "UIPanel", "fields": {"mDepth": 3}}, {"class": "UIScrollView", "fields": {}}],
                [node("Grid", (-w // 2 + cell_w // 2, h // 2 - cell_h // 2),
                      [{"class": "UIGrid", "fields": {"maxPerLine": per_line, "cellWidth": cell_w,
                                                      "cellHeight": cell_h}}])])


def clipped_scroll_grid(name, pos, w, h, cell_w, cell_h, per_line):
    # A list that scrolls vertically: its panel clips the rows to the list's area (the view's reset and drag
    # measure against it; without it the reset moves the rows sideways) and the grid's first cell sits in the
    # area's top left corner.
    return node(name, pos, [{"class": "UIPanel", "fields": {"mDepth": 3, "mClipping": 3, "mClipRange": [0, 0, w, h],
                                                            "mClipSoftness": [4, 4]}},
                            # The older "scale" form is cleared, or it would set the movement. A wheel step (0.1
                            # on the scroll axis) moves the list about half a row (the kit's 0.25 moves it 2 px).
                            {"class": "UIScrollView", "fields": {"movement": "Vertical", "scale": [0, 0, 0],
                                                                 "scrollWheelFactor": 3.0}}],
                [node("Grid", (-w // 2 + cell_w // 2, h // 2 - cell_h // 2),
                      [{"class": "UIGrid", "fields": {"maxPerLine": per_line, "cellWidth": cell_w,
                                                      "cellHeight": cell_h}}])])


# A window over a screen's list gets a panel of its own, drawn after the list's clipping panel.
WINDOW_PANEL = {"class": "UIPanel", "fields": {"mDepth": 10}}


def ref(path, component=None):
    r = {"object": path}
    if component:
        r["component"] = component
    return r


def screen(name, cls, fields, children, panel=True):
    comps = [{"class": "UIPanel", "fields": {"mDepth": 2}}] if panel else []
    comps.append({"class": cls, "fields": fields})
    return node(name, (0, 0), comps, children)


def icon_parts(depth):
    return [sprite("sprite_iconBg", 96, 96, depth), sprite("sprite_rarity", 80, 16, depth + 2, (0, -40)),
            node("sprite_itemIcon", (0, 0), [sprite_comp("White", 80, 80, depth + 1)]),
            sprite("sprite_iconEffect", 100, 100, depth + 3, active=False),
            sprite("sprite_secret", 96, 96, depth + 4, colour="#000000a0", active=False)]


# ---- shop top ---------------------------------------------------------------------------------------------------
S = "Menu_Shop"
menu_shop = screen(S, "UI_Shop", {
    "wepaonPossession": ref(S + "/Weapons", "UILabel"), "orbiumPossession": ref(S + "/Orbium", "UILabel"),
    "bikePossession": ref(S + "/Bikes", "UILabel"), "friendCount": ref(S + "/Friends", "UILabel"),
    "itemExchangeButton": ref(S + "/GemExchange")}, [
    # The frame fills the area between the header and the menu bar, as the other screens' do.
    sprite("Frame", 900, 440, 0),
    button("BuyJem", (-220, 150), 360, 70, 10, S, "UI_Shop", "onClick_BuyJem", "Menu_Shop_Jem_Title"),
    button("GemExchange", (220, 150), 360, 70, 10, S, "UI_Shop", "onClick_GemExchange",
           "Label_Menu_Shop_GemExchange_Button"),
    button("RecoveryGasoline", (-220, 60), 360, 70, 10, S, "UI_Shop", "onClick_RecoveryGasoline",
           "Label_Menu_Shop_RecoveryGasoline"),
    button("ExtendWeapon", (-220, -30), 360, 60, 10, S, "UI_Shop", "onClick_ExtendWeapon", "Label_Filter_Item_Weapon"),
    button("ExtendOrbium", (220, -30), 360, 60, 10, S, "UI_Shop", "onClick_ExtendOrbium", "Label_Filter_Item_Orbium"),
    button("ExtendBike", (-220, -110), 360, 60, 10, S, "UI_Shop", "onClick_ExtendBike", "Label_Filter_Item_Bike"),
    button("ExtendFriend", (220, -110), 360, 60, 10, S, "UI_Shop", "onClick_ExtendFriend",
           "Label_Filter_Item_Supporter"),
    # What is held of each kind against its limit, each under the kind's name.
    label("WeaponsName", (-330, -168), 200, 24, 12, 16, key="Label_Filter_Item_Weapon"),
    label("OrbiumName", (-110, -168), 200, 24, 12, 16, key="Label_Filter_Item_Orbium"),
    label("BikesName", (110, -168), 200, 24, 12, 16, key="Label_Filter_Item_Bike"),
    label("FriendsName", (330, -168), 200, 24, 12, 16, key="Label_Filter_Item_Supporter"),
    label("Weapons", (-330, -196), 200, 32, 12), label("Orbium", (-110, -196), 200, 32, 12),
    label("Bikes", (110, -196), 200, 32, 12), label("Friends", (330, -196), 200, 32, 12)])

# ---- gem purchase -----------------------------------------------------------------------------------------------
J = "Menu_Shop_Jem"
JC = "UI_ShopJem"
birthday_check = node("BirthdayCheck", (0, 0), [WINDOW_PANEL], [
    sprite("Frame", 640, 360, 20),
    label("Message", (0, 60), 560, 120, 21, 22, key="Menu_Shop_Jem_CheckBirthday_Title"),
    button("Start", (0, -100), 260, 60, 22, J, JC, "onClick_SetBirthdayStartInput", "Label_MessageBox_Ok")],
    active=False)
birthday_input = node("BirthdayInput", (0, 0), [WINDOW_PANEL], [
    sprite("Frame", 640, 360, 20),
    label("Year", (-120, 40), 160, 48, 21, 30, text="2000"),
    label("Month", (120, 40), 100, 48, 21, 30, text="1"),
    button("YearUp", (-120, 110), 90, 50, 22, J, JC, "onClick_UpBirthYear", look="ArrowUp"),
    button("YearDown", (-120, -30), 90, 50, 22, J, JC, "onClick_DownBirthYear", look="ArrowDown"),
    button("MonthUp", (120, 110), 90, 50, 22, J, JC, "onClick_UpBirthMonth", look="ArrowUp"),
    button("MonthDown", (120, -30), 90, 50, 22, J, JC, "onClick_DownBirthMonth", look="ArrowDown"),
    button("Decide", (0, -120), 260, 56, 22, J, JC, "onClick_SetBirthdayFinishInput", "Label_MessageBox_Ok")],
    active=False)
birthday_submit = node("BirthdaySubmit", (0, 0), [WINDOW_PANEL], [
    sprite("Frame", 640, 360, 20),
    label("Confirm", (0, 50), 560, 100, 21, 24),
    button("Submit", (-140, -110), 240, 56, 22, J, JC, "onClick_SetBirthdaySubmit", "Label_MessageBox_Yes"),
    button("Back", (140, -110), 240, 56, 22, J, JC, "onClick_SetBirthdaySubmitBack", "Label_Menu_Cancel")],
    active=False)


def info_window(name, key):
    return node(name, (0, 0), [WINDOW_PANEL], [sprite("Frame", 760, 480, 30), label("Text", (0, 40), 700, 360, 31, 18, key=key),
                                   button("Close", (0, -200), 220, 56, 32, J, JC, "onClick_WindowButton",
                                          "Label_MessageBox_Ok")], active=False)


menu_shop_jem = screen(J, JC, {
    "campaign": ref(J + "/Campaign"), "campaignMessage": ref(J + "/Campaign/Message"),
    "purchaseAmount": ref(J + "/PurchaseAmount"), "purchaseAmountValue": ref(J + "/PurchaseAmount/Value"),
    "specifiedCommercialButton": ref(J + "/Commercial"), "settlementButton": ref(J + "/Settlement"),
    "jemsParent": ref(J + "/Offers/Grid"), "fundSettlementMethod": ref(J + "/FundSettlement"),
    "specificTrade": ref(J + "/SpecificTrade"), "setBirthdayCheck": ref(J + "/BirthdayCheck"),
    "setBirthdayInput": ref(J + "/BirthdayInput"), "setBirthdaySubmit": ref(J + "/BirthdaySubmit"),
    "birthYearLabel": ref(J + "/BirthdayInput/Year", "UILabel"),
    "birthMonthLabel": ref(J + "/BirthdayInput/Month", "UILabel"),
    "checkBirthYearMonth": ref(J + "/BirthdaySubmit/Confirm", "UILabel"),
    "FreeCountJem": ref(J + "/FreeGems"), "NotFreeCountJem": ref(J + "/PaidGems")}, [
    # The frame fills the area between the header and the menu bar, as the other screens' do.
    sprite("Frame", 900, 440, 0),
    node("PurchaseAmount", (300, 190), [], [label("Value", (0, 0), 280, 30, 5, 18)], active=False),
    label("FreeGems", (-300, 190), 260, 30, 5, 18), label("PaidGems", (-40, 190), 260, 30, 5, 18),
    node("Campaign", (0, 155), [], [label("Message", (0, 0), 800, 30, 5, 18)]),
    clipped_scroll_grid("Offers", (0, -5), 860, 270, 860, 90, 1),
    button("Settlement", (-200, -180), 300, 48, 10, J, JC, "onClick_Settlement", "Label_Menu_Shop_Jem_Settlement"),
    button("Commercial", (200, -180), 300, 48, 10, J, JC, "onClick_SpecifiedCommercialTransaction",
           "Label_Menu_Shop_Jem_Commercial"),
    info_window("FundSettlement", "Label_Menu_Shop_Jem_Settlement_Text"),
    info_window("SpecificTrade", "Label_Menu_Shop_Jem_Commercial_Text"),
    birthday_check, birthday_input, birthday_submit])

jem_item = {"name": "UI_ShopJemItem", "layer": UI, "components": [
    sprite_comp("Button", 860, 84, 6), {"class": "BoxCollider", "fields": {"m_Size": [860, 84, 1]}}, "UIDragScrollView",
    {"class": "UIButton", "fields": {"onClick": [
        {"mTarget": {"object": "UI_ShopJemItem", "component": "UI_ShopJemItem"}, "mMethodName": "onClick_JemItem"}]}},
    {"class": "UI_ShopJemItem", "fields": {
        "icon": ref("UI_ShopJemItem/Icon"), "iconCount": ref("UI_ShopJemItem/IconCount", "UILabel"),
        "count": ref("UI_ShopJemItem/Count", "UILabel"), "price": ref("UI_ShopJemItem/Price", "UILabel")}}],
    # The offer's picture is the prefab's own (the row shows its count under it): a gem.
    "children": [node("Icon", (-380, 6), [sprite_comp("GemPack", 56, 56, 7)]),
                 label("IconCount", (-380, -26), 80, 24, 8, 16),
                 label("Count", (-80, 0), 420, 40, 8, 24), label("Price", (300, 0), 220, 40, 8, 24)]}

# ---- gem exchange -----------------------------------------------------------------------------------------------
G = "Menu_Shop_GemExchange"
GC = "UI_Shop_GemExchange"
W = G + "/Confirm"
R = G + "/Result"


def result_icon(name, pos):
    return node(name, pos, [], [sprite("IconBg", 96, 96, 42), node("Icon", (0, 0), [sprite_comp("White", 80, 80, 43)]),
                                sprite("Rarity", 80, 16, 44, (0, -40))], active=False)


menu_gem_exchange = screen(G, GC, {
    "scrollView": ref(G + "/Offers"), "listParent": ref(G + "/Offers/Grid"), "confirmWindow": ref(W),
    "message": ref(W + "/Message", "UILabel"), "iconBg": ref(W + "/IconBg", "UISprite"), "icon": ref(W + "/Icon"),
    "rarity": ref(W + "/Rarity", "UISprite"), "count": ref(W + "/Count", "UILabel"),
    "priceGem": ref(W + "/Price", "UILabel"), "possessionGem": ref(W + "/Gems", "UILabel"),
    "executeButton": ref(W + "/Execute/ExecuteLabel", "UILabel"), "resultWindow": ref(R),
    "resultMessage": ref(R + "/Message", "UILabel"),
    "resultIconObject": [ref(R + "/Single"), ref(R + "/Pack")],
    "resultIconBg": [ref(R + "/Single/IconBg", "UISprite"), ref(R + "/Pack/IconBg", "UISprite")],
    "resultIcon": [ref(R + "/Single/Icon"), ref(R + "/Pack/Icon")],
    "resultRarity": [ref(R + "/Single/Rarity", "UISprite"), ref(R + "/Pack/Rarity", "UISprite")],
    "resultPossessionGemValue": ref(R + "/GemsBefore", "UILabel"),
    "resultPossessionGemResultValue": ref(R + "/GemsAfter", "UILabel"),
    "resultPossessionItemValue": ref(R + "/Items/Before", "UILabel"),
    "resultPossessionItemResultValue": ref(R + "/Items/After", "UILabel"),
    "resultPossessionItemObject": ref(R + "/Items")}, [
    sprite("Frame", 900, 440, 0),
    clipped_scroll_grid("Offers", (0, 0), 880, 420, 440, 110, 2),
    node("Confirm", (0, 0), [WINDOW_PANEL], [
        sprite("Frame", 640, 420, 30), label("Message", (0, 150), 580, 60, 31, 22),
        sprite("IconBg", 96, 96, 32, (-200, 40)), node("Icon", (-200, 40), [sprite_comp("White", 80, 80, 33)]),
        sprite("Rarity", 80, 16, 34, (-200, 0)), label("Count", (-200, -30), 100, 30, 31, 18),
        label("PriceCaption", (10, 60), 150, 36, 31, 20, key="Label_Menu_Shop_GemExchange_Cost"),
        label("Price", (170, 60), 170, 36, 31, 24),
        label("GemsCaption", (10, 10), 150, 36, 31, 20, key="Label_Menu_Shop_GemExchange_Held"),
        label("Gems", (170, 10), 170, 36, 31, 20),
        # The screen writes this label ("Trade", or "Get gems" when the player is short): a localise component
        # would put "Trade" back each time the window opens.
        button("Execute", (-140, -150), 240, 56, 32, G, GC, "onClick_Execute",
               children=[label("ExecuteLabel", (0, 0), 230, 44, 33, 20)]),
        button("Cancel", (140, -150), 240, 56, 32, G, GC, "onClick_Cancel", "Label_Menu_Cancel")], active=False),
    node("Result", (0, 0), [WINDOW_PANEL], [
        sprite("Frame", 640, 420, 40), label("Message", (0, 150), 580, 60, 41, 22),
        result_icon("Single", (-200, 40)), result_icon("Pack", (-200, 40)),
        label("GemsCaption", (-20, 64), 120, 32, 41, 18, key="Label_Menu_Shop_GemExchange_ResultGems"),
        label("GemsBefore", (90, 64), 100, 32, 41, 20), label("GemsArrow", (160, 64), 40, 32, 41, 20, text="->"),
        label("GemsAfter", (230, 64), 100, 32, 41, 20),
        node("Items", (0, 0), [], [
            label("Caption", (-20, 4), 120, 32, 41, 18, key="Label_Menu_Shop_GemExchange_ResultItems"),
            label("Before", (90, 4), 100, 32, 41, 20), label("Arrow", (160, 4), 40, 32, 41, 20, text="->"),
            label("After", (230, 4), 100, 32, 41, 20)], active=False),
        button("ResultOk", (0, -150), 240, 56, 42, G, GC, "onClick_ResultConfirm", "Label_MessageBox_Ok")],
        active=False)])

X = "UI_ShopGemExchangeItem"
exchange_item = {"name": X, "layer": UI, "components": [
    sprite_comp("Button", 430, 100, 6), {"class": "BoxCollider", "fields": {"m_Size": [430, 100, 1]}}, "UIDragScrollView",
    {"class": "UIButton", "fields": {"onClick": [
        {"mTarget": {"object": X, "component": X}, "mMethodName": "onClick_GemExchangeItem"}]}},
    {"class": X, "fields": {
        "iconBg": ref(X + "/IconBg", "UISprite"), "icon": ref(X + "/Icon"), "rarity": ref(X + "/Rarity", "UISprite"),
        "name": ref(X + "/Name", "UILabel"), "count": ref(X + "/Count", "UILabel"),
        "priceGem": ref(X + "/Price", "UILabel"), "objectPossessionCount": ref(X + "/Owned"),
        "possessionCount": ref(X + "/Owned/Value", "UILabel"), "saleIcon": ref(X + "/Sale")}}],
    "children": [sprite("IconBg", 80, 80, 7, (-160, 0)), node("Icon", (-160, 0), [sprite_comp("White", 68, 68, 8)]),
                 sprite("Rarity", 70, 14, 9, (-160, -34)), label("Name", (20, 24), 240, 30, 8, 20),
                 label("Count", (-120, -30), 60, 24, 9, 16),
                 node("PriceIcon", (70, -22), [sprite_comp("GemPack", 26, 26, 9)]),
                 label("Price", (140, -20), 100, 30, 8, 20),
                 node("Owned", (-20, -20), [], [
                     label("Caption", (-30, 0), 70, 24, 8, 14, key="Label_Menu_Shop_GemExchange_Owned"),
                     label("Value", (30, 0), 50, 24, 8, 16)]),
                 sprite("Sale", 60, 24, 9, (180, 30), colour="#ffd040ff", active=False)]}

# ---- reward details ---------------------------------------------------------------------------------------------
# The screen stands over the duel scene, whose back arrow sits in its lower right corner (80 px from the right edge,
# 48 from the foot): the frame ends above it. The list, clipped to the frame, scrolls through all ten pockets.
D = "Menu_Mission_ClearRewardDetail"
clear_reward_detail = screen(D, "UI_MissionClearRewardsDetail", {
    "scrollView": ref(D + "/Rewards"), "parent": ref(D + "/Rewards/Grid")}, [
    sprite("Frame", 960, 510, 0, (0, 35)), clipped_scroll_grid("Rewards", (0, 35), 900, 470, 440, 110, 2)])


def mark(name, pos, w, colour, key, text_colour="#ffffffff"):
    # A mark of the cell: a coloured plate with its word inside.
    lab = label("Label", (0, 0), w - 8, 20, 10, 14, key=key)
    lab["components"][0]["fields"]["mColor"] = text_colour
    return node(name, pos, [sprite_comp("Button", w, 24, 9, colour)], [lab])


C = "UI_MissionRewardsDetailItem"
reward_cell = {"name": C, "layer": UI, "components": [
    {"class": "UI_MissionClearRewardItem", "fields": {
        "m_icon": ref(C + "/root/Icon"), "m_iconBg": ref(C + "/root/IconBg", "UISprite"),
        "m_itemName": ref(C + "/root/Name", "UILabel"), "m_countValue": ref(C + "/root/CountSet/Value", "UILabel"),
        "m_itemType": ref(C + "/root/Type", "UILabel"), "m_rarity": ref(C + "/root/Rarity", "UISprite"),
        "m_specialIcon": ref(C + "/root/Special"), "m_rareIcon": ref(C + "/root/Rare"),
        "m_rarestIcon": ref(C + "/root/Rarest"), "m_countLabelSet": ref(C + "/root/CountSet"),
        "m_itemIconFrame": ref(C + "/root/Frame"), "m_itemLevel": ref(C + "/root/Level", "UILabel"),
        "m_itemOverLimit": ref(C + "/root/OverLimit/Value", "UILabel"),
        "m_buttonObject": ref(C + "/UITemplate_CmnWinBtn/Detail")}}],
    "children": [
        # The cell's dark framed plate: its light texts read on it (a blank placeholder keeps the plate alone).
        node("Plate", (0, 0), [sprite_comp("Frame", 430, 100, 4)]),
        # The icon on the left; the name, the type and a line of marks and the owned count beside it.
        node("root", (0, 0), [{"class": "BoxCollider", "fields": {"m_Size": [430, 100, 1]}}, "UIDragScrollView",
                              {"class": "UIButton", "fields": {"onClick": [
                                  {"mTarget": {"object": C, "component": "UI_MissionClearRewardItem"},
                                   "mMethodName": "onClick_RewardItem"}]}}], [
            sprite("IconBg", 80, 80, 5, (-160, 0)), node("Icon", (-160, 0), [sprite_comp("White", 68, 68, 6)]),
            sprite("Frame", 88, 88, 7, (-160, 0)), sprite("Rarity", 70, 14, 8, (-160, -34)),
            label("Name", (48, 26), 300, 28, 6, 20), label("Type", (48, 0), 300, 22, 6, 16),
            label("Level", (-160, 30), 76, 18, 8, 14, active=False),
            node("OverLimit", (-160, -18), [], [label("Value", (0, 0), 76, 18, 8, 14)], active=False),
            mark("Special", (-52, -30), 104, "#ffd040ff", "roulette_detail_mark_treasure", "#202020ff"),
            mark("Rare", (-52, -30), 104, "#e04040ff", "roulette_detail_mark_rare_drop"),
            mark("Rarest", (60, -30), 104, "#40b060ff", "roulette_detail_mark_rarest"),
            node("CountSet", (158, -30), [], [
                label("Caption", (-22, 0), 56, 22, 6, 14, key="Label_Menu_Shop_GemExchange_Owned"),
                label("Value", (28, 0), 44, 22, 6, 16)], active=False)]),
        node("UITemplate_CmnWinBtn", (170, -30), [], [sprite("Detail", 60, 30, 9)])]}

N = "UI_MissionRewardsDetailSaucerName"
saucer_name = {"name": N, "layer": UI, "components": [
    {"class": "UI_MissionClearRewardSaucerName", "fields": {
        "saucerNameLabel": ref(N + "/Name", "UILabel"), "jemLabel": ref(N + "/JemRoot/Value", "UILabel")}},
    # The pocket's heading takes the drag over it for the list, as the cells do.
    {"class": "BoxCollider", "fields": {"m_Size": [440, 60, 1]}}, "UIDragScrollView"],
    "children": [label("Name", (-110, 0), 200, 36, 5, 24),
                 # The pocket the roulette stopped on: a mark with its word; a bought pocket: its gem price.
                 mark("WinPrize", (90, 0), 150, "#ffd040ff", "roulette_detail_win_prize", "#202020ff"),
                 node("JemRoot", (90, 0), [], [node("Jem", (-40, 0), [sprite_comp("GemPack", 28, 28, 5)]),
                                               label("Value", (20, 0), 80, 30, 6, 20)])]}

P = "UI_RewardMaterialDetailInfomation"
material_panel = {"name": P, "layer": UI, "components": [
    {"class": "UIPanel", "fields": {"mDepth": 20}},
    {"class": P, "fields": {
        "m_createInfoSelectedTab": ref(P + "/CreateTab/Selected"),
        "m_strengthInfoSelectedTab": ref(P + "/StrengthTab/Selected"),
        "m_createInfoParent": ref(P + "/CreatePage"), "m_strengthInfoParent": ref(P + "/StrengthPage"),
        "m_createInfoTitle": ref(P + "/CreatePage/Title", "UILabel"),
        "m_strengthInfoTitle": ref(P + "/StrengthPage/Title", "UILabel"),
        "m_createListParent": ref(P + "/CreatePage/List/Grid"),
        "m_strengthListParent": ref(P + "/StrengthPage/List/Grid")}}],
    "children": [
        sprite("Frame", 960, 600, 0),
        button("CreateTab", (-150, 160), 260, 50, 4, P, P, "onClickCreateInfomation",
               children=[label("Caption", (0, 0), 240, 36, 6, 20), sprite("Selected", 260, 6, 6, (0, -24))]),
        button("StrengthTab", (150, 160), 260, 50, 4, P, P, "onClickStrengthInfomation",
               children=[label("Caption", (0, 0), 240, 36, 6, 20),
                         sprite("Selected", 260, 6, 6, (0, -24), active=False)]),
        node("CreatePage", (0, -60), [], [label("Title", (0, 160), 800, 30, 5, 20),
                                           scroll_grid("List", (0, -20), 900, 320, 900, 150, 1)]),
        node("StrengthPage", (0, -60), [], [label("Title", (0, 160), 800, 30, 5, 20),
                                             scroll_grid("List", (0, -20), 900, 320, 900, 150, 1)], active=False)]}

E = "UI_materialDetailItem"


def material_slot(i):
    return node("Material%d" % i, (-120 + i * 130, -20), [], [
        node("icon", (0, 10), [], icon_parts(8)),
        node("needCount", (0, -50), [], [label("label_needText", (0, 0), 110, 22, 12, 16)]),
        node("remainNeedCount", (0, -72), [], [label("label_remainNeedText", (0, 0), 110, 22, 12, 16)])])


material_entry = {"name": E, "layer": UI, "components": [
    {"class": "Tovrin1.Roulette.MaterialInfo.UI_MaterialDetailItem", "fields": {
        "m_equipIconObj": ref(E + "/EquipIcon"), "m_equipNameLabel": ref(E + "/Name", "UILabel"),
        "m_levelLabel": ref(E + "/Level", "UILabel"), "m_equipParameterLabel": ref(E + "/Caption", "UILabel"),
        "m_equipParameterValueLabel": ref(E + "/Value", "UILabel"),
        "m_overLimitLabel": ref(E + "/OverLimit/Value", "UILabel"),
        "m_veylLabel": ref(E + "/Veyl/Value", "UILabel"), "m_antiEnemyObj": ref(E + "/AntiEnemy"),
        "m_equipObj": ref(E + "/Equipped"), "m_materialInfoObjs": [ref(E + "/Material%d" % i) for i in range(5)]}}],
    "children": [sprite("Plate", 880, 140, 4), node("EquipIcon", (-370, 10), [], icon_parts(5)),
                 label("Name", (-250, 50), 200, 28, 6, 20), label("Level", (-250, 20), 200, 24, 6, 16),
                 label("Caption", (-250, -10), 120, 24, 6, 16), label("Value", (-170, -10), 80, 24, 6, 16),
                 node("OverLimit", (-250, -40), [], [label("Value", (0, 0), 160, 22, 6, 14)], active=False),
                 node("Veyl", (-250, -60), [], [label("Value", (0, 0), 160, 22, 6, 14)], active=False),
                 sprite("AntiEnemy", 40, 24, 7, (-330, 50), colour="#ff8040ff", active=False),
                 sprite("Equipped", 40, 24, 7, (-410, 50), colour="#60ff90ff", active=False)] +
                [material_slot(i) for i in range(5)]}



# What each offer's icon shows over its colour: the pack a gift, the repair kit a ring (a material), the user icon a
# rider.
SHOP_PICTURES = {"exchange_pack": "gift", "iIngredient0041": "ring", "icon_user_11": "person"}


def icon_bundle(name, folder, rgb):
    return icon_atlas_bundle(name, folder, 3, {"size": [32, 32], "color": "#%02x%02x%02xff" % rgb,
                                               "frame": "#e6e6e6ff", "frameWidth": 2, "icon": SHOP_PICTURES[name],
                                               "iconColor": "#ffffffff"})


# The icons the gem exchange's offers name (content/fixtures/gem_exchange.json, "asset_name").
bundles = [icon_bundle("exchange_pack", "Item", (200, 120, 220)), icon_bundle("iIngredient0041", "Item", (90, 180, 90)),
           icon_bundle("icon_user_11", "Icon", (220, 180, 60))]

resources = [{"path": "Prefabs/UI/" + p["name"], "prefab": p} for p in (
    menu_shop, menu_shop_jem, menu_gem_exchange, jem_item, exchange_item, clear_reward_detail, reward_cell,
    saucer_name, material_panel, material_entry)]


def compact(value):
    return json.dumps(with_button_sounds(value), ensure_ascii=False, separators=(", ", ": "))


with open(os.path.join(HERE, "..", "parts", "shop.json"), "w") as f:
    f.write('{"bundles": [\n  ' + ",\n  ".join(compact(b) for b in bundles) + '\n ],\n "player": {"resources": [\n  ' +
            ",\n  ".join(compact(r) for r in resources) + '\n ]}}\n')
