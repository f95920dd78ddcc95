#!/usr/bin/env python3
# Writes content.json, the test UI world's description: one level "UITest" under a root scaled for a 960 x 640
# design, with the widgets the UI kit's picture test checks. The places here are the ones
# tests/programs/UIFrameCheck.cpp expects; change both together. Run from this folder: python3 make_description.py
import json

UI = "UI"
ATLAS = {"resource": "UI/Atlas/UIAtlas"}
PIXEL = {"resource": "UI/Font/PixelFont"}
DYNAMIC = {"resource": "UI/Font/Dynamic"}


def widget(name, cls, pos, fields, children=None, extra=None):
    o = {"name": name, "layer": UI, "position": [pos[0], pos[1], 0],
         "components": [{"class": cls, "fields": fields}] + (extra or [])}
    if children:
        o["children"] = children
    return o


def sprite(name, pos, sprite_name, w, h, depth, **more):
    f = {"mAtlas": ATLAS, "mSpriteName": sprite_name, "mWidth": w, "mHeight": h, "mDepth": depth}
    f.update(more)
    return widget(name, "UISprite", pos, f)


def label(name, pos, text, w, h, depth, font, size, **more):
    f = {"mText": text, "mWidth": w, "mHeight": h, "mDepth": depth, "mFontSize": size}
    f["mFont" if font is PIXEL else "mTrueTypeFont"] = font
    f.update(more)
    return widget(name, "UILabel", pos, f)


main_panel = [
    # Sprites, first row.
    sprite("Simple", (-400, 230), "Badge", 64, 64, 0),
    sprite("Sliced", (-260, 230), "Frame", 160, 80, 0, mType="Sliced"),
    sprite("Tiled", (-110, 230), "Tile", 96, 64, 0, mType="Tiled"),
    sprite("FilledHorizontal", (30, 230), "White", 128, 32, 0, mType="Filled", mFillDirection="Horizontal",
           mFillAmount=0.25, mColor="#40ff40ff"),
    sprite("FilledRadial", (170, 230), "Badge", 64, 64, 0, mType="Filled", mFillDirection="Radial360",
           mFillAmount=0.125),
    sprite("Flipped", (290, 230), "Marker", 64, 64, 0, mFlip="Horizontally"),
    # Anchored to the top-right corner of the panel's view (the screen in virtual pixels), 12 virtual pixels in: it
    # moves with the screen's width and the root's scale.
    sprite("Anchored", (0, 0), "Badge", 48, 48, 0,
           leftAnchor={"target": {"object": "UI Root/Main"}, "relative": 1, "absolute": -60},
           rightAnchor={"target": {"object": "UI Root/Main"}, "relative": 1, "absolute": -12},
           bottomAnchor={"target": {"object": "UI Root/Main"}, "relative": 1, "absolute": -60},
           topAnchor={"target": {"object": "UI Root/Main"}, "relative": 1, "absolute": -12}),
    # Labels, second row: the two font kinds, colour markup, shadow and outline.
    label("BitmapLabel", (-380, 120), "HELLO 42", 200, 30, 1, PIXEL, 14),
    label("DynamicLabel", (-140, 120), "Dynamic 20", 200, 30, 1, DYNAMIC, 20),
    label("Markup", (90, 120), "[FF0000]RED[-] TEXT", 200, 30, 1, PIXEL, 14),
    label("Shadow", (290, 120), "SHADOW", 140, 30, 1, PIXEL, 14, mEffectStyle="Shadow",
          mEffectColor="#00ffffff", mEffectDistance=[2, 2]),
    label("Outline", (290, 70), "OUTLINE", 140, 30, 1, PIXEL, 14, mEffectStyle="Outline",
          mEffectColor="#ff00ffff", mEffectDistance=[1, 1]),
    # Overflow rules, third row.
    label("Wrapped", (-380, 10), "aaaa bbbbbbbbbb", 100, 20, 1, DYNAMIC, 20, mOverflow="ResizeHeight"),
    label("Shrunk", (-200, 10), "SHRINK THIS LONG TEXT", 120, 20, 1, PIXEL, 14, mOverflow="ShrinkContent"),
    label("Clamped", (-40, 10), "CLAMP THIS LONG TEXT", 120, 20, 1, PIXEL, 14, mOverflow="ClampContent"),
    label("Resized", (120, 10), "RESIZE", 20, 20, 1, PIXEL, 14, mOverflow="ResizeFreely"),
    # A progress bar and a stepped slider, bottom row.
    {"name": "Progress", "layer": UI, "position": [-300, -250, 0],
     "components": [{"class": "UIProgressBar", "fields": {
         "mBG": {"object": "UI Root/Main/Progress/Background"},
         "mFG": {"object": "UI Root/Main/Progress/Foreground"}, "mValue": 0.6}}],
     "children": [sprite("Background", (0, 0), "White", 200, 20, 2, mColor="#404040ff"),
                  sprite("Foreground", (0, 0), "White", 200, 20, 3, mColor="#40c0ffff")]},
    {"name": "Slider", "layer": UI, "position": [-20, -250, 0],
     "components": [{"class": "UISlider", "fields": {
         "mBG": {"object": "UI Root/Main/Slider/Background"},
         "mFG": {"object": "UI Root/Main/Slider/Foreground"},
         "thumb": {"object": "UI Root/Main/Slider/Thumb"}, "mValue": 0.3, "numberOfSteps": 5}}],
     "children": [sprite("Background", (0, 0), "White", 200, 16, 2, mColor="#404040ff"),
                  sprite("Foreground", (0, 0), "White", 200, 16, 3, mColor="#ff9020ff"),
                  sprite("Thumb", (0, 0), "Badge", 24, 24, 4)]},
]

# A soft-clipped scroll view holding a grid of 30 items, three to a line.
items = [sprite("Item%02d" % i, (0, 0), "Button", 90, 50, 0, mColor=("#ffffffff" if i % 2 == 0 else "#ffd040ff"))
         for i in range(30)]
scroll_view = {"name": "ScrollView", "layer": UI, "position": [250, -130, 0],
               "components": [{"class": "UIPanel", "fields": {
                   "mDepth": 1, "mClipping": "SoftClip", "mClipRange": [0, 0, 300, 200],
                   "mClipSoftness": [10, 10]}},
                   {"class": "UIScrollView", "fields": {"movement": "Vertical",
                                                        "dragEffect": "MomentumAndSpring"}}],
               "children": [{"name": "Grid", "layer": UI, "position": [-100, 70, 0],
                             "components": [{"class": "UIGrid", "fields": {
                                 "arrangement": "Horizontal", "maxPerLine": 3, "cellWidth": 100,
                                 "cellHeight": 60}}],
                             "children": items}]}

root = {"name": "UI Root", "layer": UI,
        "components": [{"class": "UIRoot", "fields": {"scalingStyle": "FixedSize", "manualHeight": 640}},
                       {"class": "LoomUtilScalableUIRoot", "fields": {"manualWidth": 960, "manualHeight": 640}}],
        "children": [
            {"name": "Camera", "layer": UI, "components": [
                {"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": "#101828ff",
                                               "orthographic": True, "orthographic size": 1,
                                               "near clip plane": -10, "far clip plane": 10, "m_Depth": 1,
                                               "m_CullingMask": 32}},
                {"class": "UICamera", "fields": {"eventType": "UI_3D", "eventReceiverMask": 32}}]},
            {"name": "Main", "layer": UI, "components": [{"class": "UIPanel", "fields": {"mDepth": 0}}],
             "children": main_panel},
            scroll_view]}

shaders = [
    ["Unlit/Transparent Colored", "shaders/Unlit_TransparentColored.shader"],
    ["Hidden/Unlit/Transparent Colored 1", "shaders/Hidden_Unlit_TransparentColored1.shader"],
    ["Hidden/Unlit/Transparent Colored 2", "shaders/Hidden_Unlit_TransparentColored2.shader"],
    ["Hidden/Unlit/Transparent Colored 3", "shaders/Hidden_Unlit_TransparentColored3.shader"],
    ["Unlit/Text", "shaders/Unlit_Text.shader"],
]

description = {
    "appVersion": 10700,
    "player": {
        "targetIOSGraphics": 2,
        "defaultScreenOrientation": 3,
        "scenes": ["UITest"],
        "levels": {"UITest": [root]},
        "shaders": [{"name": n, "file": f} for n, f in shaders],
        "resources": [
            # The world's own atlas, fonts and texts, described as content/content.json describes them.
            {"path": "UI/Atlas/UIAtlas", "atlas": {
                "padding": 1, "filter": "Point", "shader": "shaders/Unlit_TransparentColored.shader", "sprites": [
                    {"name": "White", "image": {"size": [4, 4]}},
                    {"name": "Frame", "image": {"size": [24, 24], "color": "#203048ff", "frame": "#e0c060ff",
                                                "frameWidth": 3}, "border": [6, 6, 6, 6]},
                    {"name": "Button", "image": {"size": [48, 24], "color": "#808080ff", "frame": "#ffffffff",
                                                 "frameWidth": 2}, "border": [4, 4, 4, 4]},
                    {"name": "Tile", "image": {"size": [8, 8], "color": "#4060a0ff", "frame": "#a0c0ffff"}},
                    {"name": "Badge", "image": {"size": [32, 32], "color": "#e04040ff", "frame": "#ffffffff",
                                                "frameWidth": 2}},
                    {"name": "Marker", "image": "ui/marker.png"}]}},
            {"path": "UI/Font/PixelFont", "uiFont": {"pixelFont": "font/font24_x.json",
                                                      "shader": "shaders/Unlit_TransparentColored.shader"}},
            {"path": "UI/Font/Dynamic", "strokeFont": {"size": 20, "shader": "shaders/Unlit_Text.shader"}},
        ],
    },
}

with open("content.json", "w") as out:
    json.dump(description, out, indent=1, ensure_ascii=False)
    out.write("\n")
