#!/usr/bin/env python3
"""Writes content/parts/duel_views.json: the duel's lose and result panels in the content builder's object
description form (bundle "Duel_Views"): the mission-failed title, the continue, give-up, rescue and rescue-sent
panels under "Assets/ABResources/ChaseUI4c/", the result panels and rank badges under
"Assets/ABResources/Result/". Flat-colour quads of our own (their colours under content/duel/colours/); texts are
placeholders the panels replace at run time. Run it after changing a layout here."""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
UI = "Assets/ABResources/ChaseUI4c/"
RES = "Assets/ABResources/Result/"
OWN = UI + "DuelViews/"
LAYER = 30  # the 2D layer
COLOURS = {"window": "#24344ef0", "frame": "#e0c060", "band": "#2e5288", "button": "#2a70d0", "cancel": "#606878", "red": "#c03030", "gem": "#40c0ff",
           "title": "#d02020", "line": "#ffffff40", "rank_s": "#ffd020", "rank_a": "#ff6040", "rank_b": "#40a0ff",
           "rank_c": "#a0a0a0", "bonus": "#ffe060", "marker": "#ffffff"}
# The plates drawn with a word rather than a flat colour (texture size, word).
WORDS = {"title": ((420, 72), "MISSION FAILED"), "rank_s": ((96, 96), "S"), "rank_a": ((96, 96), "A"),
         "rank_b": ((96, 96), "B"), "rank_c": ((96, 96), "C")}
# The plates drawn with a picture (texture size, icon): the result's "tap to go on" arrow and its item bonus marks.
PICTURES = {"marker": ((48, 48), "play"), "bonus": ((80, 40), "gift")}
QUADS = set()
sys.path.insert(0, os.path.join(CONTENT, "hud"))
sys.dont_write_bytecode = True
from make_hud_parts import hexrgba, png, solid  # noqa: E402  the HUD part's PNG writer
import make_duel_maps  # noqa: E402  the harbour maps' duel backdrops, in this bundle


def node(name, pos=(0, 0, 0), children=None, components=None, active=True):
    n = {"name": name, "layer": LAYER, "position": list(pos)}
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def quad(name, w, h, colour, pos=(0, 0, 0), children=None, active=True, components=None):
    QUADS.add((w, h))
    comps = [{"class": "MeshFilter", "fields": {"m_Mesh": {"asset": OWN + "Meshes/quad_%dx%d.asset" % (w, h)}}},
             {"class": "MeshRenderer", "fields": {"m_Materials": [{"asset": OWN + "Materials/" + colour + ".mat"}]}}]
    return node(name, pos, children, comps + (components or []), active)


def button(name, pos, colour="button", w=200, h=56):
    """A tappable plate with the "text" placeholder the panels replace."""
    return quad(name, w, h, colour, pos, [node("text", (0, 0, -1))])


def dialog(w, h, pos, caption_y):
    """A dialog's box: the window, a gold frame round it (behind it) and the caption band across its top, which the
    caption's slot (on its right) stands in; the window's colour alone is hardly told from the dimmed picture behind
    it, so the frame shows where the box ends."""
    x, y, z = pos
    band_h = 2 * (y + h // 2 - caption_y)
    return [quad("Frame", w + 6, h + 6, "frame", (x, y, z + 1)), quad("Window", w, h, "window", pos),
            quad("Band", w, band_h, "band", (x, caption_y, z - 0.5))]


def ref(root, path, component=None):
    r = {"object": root + "/" + path}
    if component:
        r["component"] = component
    return r


def prefab(path, root, components, children):
    return {"path": path, "prefab": dict(node(root, children=children, components=components))}


def chase_ui4c():
    out = []
    out.append(prefab(UI + "MissionFailedPanel/MissionFailedPanel.prefab", "MissionFailedPanel", None,
                      [quad("title", 420, 72, "title"), node("caption", (0, 0, -1))]))
    r = "ContinuePanel"
    out.append(prefab(UI + "ContinuePanel/ContinuePanel.prefab", r, [{"class": "Tovrin1.Duel.mbContinuePanel", "fields": {
        "m_ButtonContinue": ref(r, "ButtonContinue"), "m_ButtonCancel": ref(r, "ButtonCancel"),
        "m_ButtonShop": ref(r, "ButtonShop"), "m_GemLabel": ref(r, "GemLabel"), "m_GemLack": ref(r, "GemLack"),
        "m_GemLine": ref(r, "GemLine"), "m_GemIcon": ref(r, "GemIcon"), "m_Window": ref(r, "Window"),
        "m_ContinueMainText": ref(r, "ContinueMainText"), "m_ContinueNoticeText": ref(r, "ContinueNoticeText"),
        "m_ContinueButtonText": ref(r, "ButtonContinue/ContinueButtonText"),
        "m_RestartMainText": ref(r, "RestartMainText"), "m_RestartNoticeText": ref(r, "RestartNoticeText"),
        "m_RestartButtonText": ref(r, "ButtonContinue/RestartButtonText"), "m_GemNumber": ref(r, "GemNumber")}}], [
        # The panels' windows stay below the mission-failed title the lose view places over them (its band reaches
        # down to 149 above the centre). The caption stands in the band at the window's top, the question under it;
        # the gem count's label ends 12 short of the gem icon, whose right edge leaves 8 before the count (at 32).
        *dialog(560, 300, (0, -14, 0), 118),
        node("ContinueMainText", (0, 92, -1)), node("RestartMainText", (0, 92, -1), active=False),
        node("ContinueNoticeText", (265, 118, -1)), node("RestartNoticeText", (265, 118, -1), active=False),
        node("GemLabel", (-12, 40, -1)), quad("GemIcon", 24, 24, "gem", (12, 40, -1)),
        quad("GemLine", 300, 2, "line", (0, 24, -1)), node("GemNumber", (32, 40, -1)),
        node("GemLack", (0, 10, -1), active=False),
        quad("ButtonContinue", 200, 56, "button", (-120, -60, -1),
             [node("ContinueButtonText", (0, 0, -1)), node("RestartButtonText", (0, 0, -1), active=False)]),
        button("ButtonCancel", (120, -60, -1), "cancel"), button("ButtonShop", (0, -130, -1), "red")]))
    r = "LoseRetirePanel"
    out.append(prefab(UI + "ContinuePanel/LoseRetirePanel.prefab", r, [{"class": "Tovrin1.Duel.mbLoseRetirePanel",
        "fields": {"m_ButtonRetire": ref(r, "ButtonRetire"), "m_ButtonReturn": ref(r, "ButtonReturn"),
                   "m_MainText": ref(r, "MainText"), "m_NoticeText": ref(r, "NoticeText")}}], [
        # No box of its own: the lose view shows it in the continue offer's box, which stays while the offer's
        # content hides, and moves these two texts to the offer's caption and question slots (the same places).
        node("MainText", (0, 92, -1)),
        node("NoticeText", (265, 118, -1)), button("ButtonRetire", (-120, -80, -1), "red"),
        button("ButtonReturn", (120, -80, -1), "cancel")]))
    r = "RequestRescuePanel"
    out.append(prefab(UI + "RequestRescuePanel/RequestRescuePanel.prefab", r, [{
        "class": "Tovrin1.Duel.mbRequestRescuePanel", "fields": {
            "m_RequestRescueButton": ref(r, "RequestRescueButton"), "m_CancelRescueButton": ref(r, "CancelRescueButton"),
            "m_RequestRescueNoticeText": ref(r, "NoticeText"), "m_RequestRescueMainText": ref(r, "MainText")}}], [
        *dialog(560, 280, (0, -10, 0), 112), node("MainText", (0, 84, -1)),
        node("NoticeText", (265, 112, -1)), button("RequestRescueButton", (-120, -80, -1)),
        button("CancelRescueButton", (120, -80, -1), "cancel")]))
    r = "SucceedRequestRescuePanel"
    out.append(prefab(UI + "RequestRescuePanel/SucceedRequestRescuePanel.prefab", r, [{
        "class": "Tovrin1.Duel.mbSucceedRequestRescuePanel", "fields": {
            "m_SucceedConfirmButton": ref(r, "SucceedConfirmButton"),
            "m_SucceedRequestRescueNoticeText": ref(r, "NoticeText"),
            "m_SucceedRequestRescueMainText": ref(r, "MainText")}}], [
        *dialog(560, 260, (0, 0, 0), 110), node("MainText", (0, 80, -1)),
        node("NoticeText", (265, 110, -1)), button("SucceedConfirmButton", (0, -80, -1))]))
    return out


# The score panels' total: its line is taller than a score line, so that the clear rank's badge (BADGE square, the
# panel's last row, which carries no plate of its own: it fades in last, stamped on the total line) sits inside it at
# its right end, clear of the total's score, which stands further left than a score line's.
BADGE = 64
TOTAL_HEIGHT = BADGE + 8
TOTAL_SCORE_X = 130
BADGE_X = 300 - 8 - BADGE // 2


def rank_line(name, y, kind="Tovrin1.mbRankBarParts", extra=None, height=44, score_x=180, rank_active=False,
              value=(30, 0), sub_x=40):
    # A line's rank placeholder stays hidden: no line shows a rank of its own (the clear rank's badge is the badge
    # row's), and drawn it read a stray C at the end of the experience and score lines.
    kids = [node("title", (-260, 0, -1)), node("sub", (sub_x, 0, -1)), node("value", (value[0], value[1], -1)),
            node("score2", (score_x, 0, -1)), node("score3", (score_x + 4, 0, -1)),
            quad("rank", 40, 40, "rank_c", (272, 0, -1), active=rank_active)]
    kids += extra or []
    return quad(name, 600, height, "line", (0, y, -1), kids)


def badge_row(name, y):
    """The clear rank's row: no plate, only the placeholder the badge takes the place of, over the total line."""
    return node(name, (0, y, -1), [quad("rank", BADGE, BADGE, "rank_c", (BADGE_X, 0, -1))])


def line_fields(root, name, extra=()):
    f = {k: ref(root, name + "/" + n) for k, n in (("m_title", "title"), ("m_sub", "sub"), ("m_value", "value"),
                                                    ("m_score2", "score2"), ("m_score3", "score3"),
                                                    ("m_rank", "rank"))}
    for k, n in extra:
        f[k] = ref(root, name + "/" + n)
    return f


def panel1(letter, count2_index, lines, value_x=30):
    """A score panel: `lines` value lines and the total pair; the line at count2_index carries a second value; the
    values end at value_x, their units just right of it."""
    r = "ResultPanel1" + letter
    children, refs = [quad("Back", 640, 380, "window", (0, 0, 2))], []
    comps = []
    # The total line keeps the score lines' spacing above it: its top where a score line's top would be.
    total_y = 150 - 50 * lines + 22 - TOTAL_HEIGHT // 2
    for i in range(lines + 2):
        name = "Line%d" % i
        two = i == count2_index
        # The cool and nice counts stand in two rows between the title and the score, each "Cool! x 3" and
        # "Nice! x 1" (the labels from the left, the x marks and counts from the right), inside the line's plate.
        extra = [node("cool", (-40, 10, -1)), node("coolx", (52, 10, -1)), node("nice", (-40, -10, -1)),
                 node("nicex", (52, -10, -1)), node("value2", (100, -10, -1))] if two else None
        if i == lines:
            # The total line's own rank mark stays hidden: the badge row shows the rank.
            children.append(rank_line(name, total_y, height=TOTAL_HEIGHT, score_x=TOTAL_SCORE_X, rank_active=False))
        elif i == lines + 1:
            children.append(badge_row(name, total_y))
        else:
            children.append(rank_line(name, 150 - 50 * i, extra=extra, value=(100, 10) if two else (value_x, 0),
                                      sub_x=value_x + 10))
        kind = "Tovrin1.mbRankBarParts2" if two else "Tovrin1.mbRankBarParts"
        fields = line_fields(r, name, [("m_value2", "value2")] if two else [])
        if i == lines + 1:
            fields = {"m_rank": fields["m_rank"]}
        comps.append((name, kind, fields))
        refs.append(ref(r, name, kind.replace("Tovrin1.", "")))
    children.append(node("bonus", (220, -160, -1), [quad("result_itembonus1", 40, 20, "bonus"),
                                                  quad("result_itembonus2", 40, 20, "bonus", (44, 0, 0)),
                                                  quad("result_itembonus3", 40, 20, "bonus", (88, 0, 0))]))
    for name, kind, fields in comps:
        for c in children:
            if c["name"] == name:
                c.setdefault("components", []).append({"class": kind.replace("Tovrin1.", ""), "fields": fields})
    return prefab(RES + r + ".prefab", r, [{"class": "mbResultPanel1", "fields": {"m_ss": refs}}], children)


def panel2_line(root, name, y, item=(-298, 0), title=-200):
    kids = [node("item", (item[0], item[1], -1)), node("title", (title, 0, -1)), node("value", (240, 0, -1))]
    return quad(name, 600, 44, "line", (0, y, -1), kids, components=[{"class": "mbPanel2Parts", "fields": {
        "m_item": ref(root, name + "/item"), "m_title": ref(root, name + "/title"),
        "m_value": ref(root, name + "/value")}}])


def orbium_row(root, name, y):
    kids = [node("Icon", (-260, 0, -1)), node("QvName", (-200, 0, -1))]
    return quad(name, 600, 40, "line", (0, y, -1), kids, components=[{"class": "mbPanel3Parts", "fields": {
        "m_Icon": ref(root, name + "/Icon"), "m_QvName": ref(root, name + "/QvName")}}])


def result():
    out = []
    r = "ResultPanel0"
    out.append(prefab(RES + r + ".prefab", r, [{"class": "mbResultPanel0", "fields": {
        "m_ahead": ref(r, "ahead"), "m_text": ref(r, "text")}}], [
        quad("ahead", 24, 24, "marker", (300, -280, -1), active=False), node("text", (0, -280, -1))]))
    # The convoy's lines are long ("Convoy damage"): their values end further right, so that a three-figure
    # damage stands clear of the title.
    for letter, count2, lines, value_x in (("A", 3, 4, 30), ("B", -1, 3, 30), ("C", -1, 3, 70), ("D", 2, 3, 30),
                                           ("E", 2, 3, 30)):
        out.append(panel1(letter, count2, lines, value_x))
    r = "ResultGrowth"
    exp_line = rank_line("OrbiumExp", 40)
    exp_line["components"].append({"class": "mbRankBarParts", "fields": line_fields(r, "OrbiumExp")})
    out.append(prefab(RES + r + ".prefab", r, [{"class": "mbResultGrowth", "fields": {
        "m_PlayerExp": ref(r, "PlayerExp", "mbPanel2Parts"), "m_OrbiumExp": ref(r, "OrbiumExp", "mbRankBarParts"),
        "m_Orbiums": [ref(r, "Orbium%d" % i, "mbPanel3Parts") for i in range(4)]}}],
        [quad("Back", 640, 380, "window", (0, 0, 2)), panel2_line(r, "PlayerExp", 120), exp_line] +
        [orbium_row(r, "Orbium%d" % i, -20 - 44 * i) for i in range(4)]))
    r = "ResultTreasure"
    out.append(prefab(RES + r + ".prefab", r, [{"class": "mbResultTreasure", "fields": {
        "m_FirstTreasure": ref(r, "FirstTreasure", "mbPanel2Parts"), "m_Kor": ref(r, "Kor", "mbPanel2Parts"),
        "m_RareDrop": ref(r, "RareDrop", "mbPanel2Parts")}}],
        # The reward lines place their icons at (-298, 19) from the item anchor, y downwards (the rare drops in
        # columns 420 apart, a second row under the first): the anchor stands so the first icon follows the title
        # inside the line, not past its left end.
        [quad("Back", 640, 260, "window", (0, 0, 2)),
         panel2_line(r, "FirstTreasure", 38, (368, 19), -290),
         panel2_line(r, "Kor", -10), panel2_line(r, "RareDrop", -58, (368, 19), -290)]))
    for rank in "sabc":
        out.append(prefab(RES + "result_" + rank + ".prefab", "result_" + rank, None,
                          [quad("badge", 64, 64, "rank_" + rank)]))
    return out


def main():
    colours = os.path.join(HERE, "colours")
    os.makedirs(colours, exist_ok=True)
    with open(os.path.join(CONTENT, "shaders", "GUI3D_AlphaBlendBack.shader")) as f:
        shader_text = f.read()
    assets = chase_ui4c() + result()
    extra = [{"path": OWN + "Shaders/GUI3D_AlphaBlendBack.shader",
              "engineObject": {"class": "Shader", "fields": {"m_Script": shader_text}}}]
    for name, c in sorted(COLOURS.items()):
        if name in WORDS:
            # A plate that carries its word: drawn by the content builder in the pixel font.
            size, word = WORDS[name]
            extra.append({"path": OWN + "Textures/" + name + ".png", "texture": {
                "image": {"size": list(size), "color": c + "ff", "frame": "#ffffffff", "frameWidth": 3, "text": word},
                "filter": "Point", "wrap": "Clamp"}})
        elif name in PICTURES:
            size, icon = PICTURES[name]
            extra.append({"path": OWN + "Textures/" + name + ".png", "texture": {
                "image": {"size": list(size), "color": "#00000000", "icon": icon, "iconColor": c + "ff"},
                "filter": "Point", "wrap": "Clamp"}})
        else:
            png(os.path.join(colours, name + ".png"), 4, 4, solid(hexrgba(c)))
            extra.append({"path": OWN + "Textures/" + name + ".png", "png": "duel/colours/" + name + ".png"})
        extra.append({"path": OWN + "Materials/" + name + ".mat", "engineObject": {"class": "Material", "fields": {
            "m_Shader": {"asset": OWN + "Shaders/GUI3D_AlphaBlendBack.shader"},
            "m_SavedProperties": {"m_TexEnvs": [["_MainTex", {"m_Texture": {"asset": OWN + "Textures/" + name +
                                                                            ".png"}}]]}}}})
    for w, h in sorted(QUADS):
        extra.append({"path": OWN + "Meshes/quad_%dx%d.asset" % (w, h), "mesh": {"quad": [w, h]}})
    with open(os.path.join(CONTENT, "parts", "duel_views.json"), "w") as f:
        json.dump({"bundles": [{"name": "Duel_Views", "version": 7, "assets": extra + assets + make_duel_maps.assets()}]},
                  f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
