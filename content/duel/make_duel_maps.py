"""The duel's backdrop of each harbour map ("DuelMap.prefab" beside the map's chase parts,
"Assets/ABResources/Chase/MapParts/BG/m001/00N/"): assets of the "Duel_Views" bundle, which the duel scene loads;
make_duel_views.py writes them with the bundle's other assets (run that one after a change here).

A backdrop is the duel's whole surroundings, since the duel lays only its road (the road creator builds it from the
map's parts): a sky box around the scene whose lower half is the harbour's water, a skyline of warehouses and cranes
along the horizon, and the map's sun (the duel turns the map's directional lights in its scripted shots). The sky's
material uses the sky shader the duel's sky behaviour tints through "_Color". The three harbour maps are ridden by
day in the chase, so their duels share that daylight."""

OWN = "Assets/ABResources/Chase/MapParts/BG/m001/Duel/"

# The sky: object-space height picks the colour, so the box needs no texture. Above the horizon the horizon colour
# blends into the zenith's (tinted by "_Color", which the duel's sky behaviour sets); below it lies the water. Drawn
# first, behind everything, from inside the box.
SKY_SHADER = """Shader "HX2/Tovrin/BackGround/SimpleSkybox" {
Properties {
    _Color ("Zenith", Color) = (1, 1, 1, 1)
    _HorizonColor ("Horizon", Color) = (1, 1, 1, 1)
    _WaterColor ("Water", Color) = (0, 0, 0, 1)
    _HalfHeight ("Half height", Float) = 1
}
SubShader {
    Tags { "Queue" = "Background" "RenderType" = "Background" }
    Pass {
        ZWrite Off Cull Off Lighting Off
        Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform highp float _HalfHeight;
varying highp float xlv_HEIGHT;
void main() {
    xlv_HEIGHT = _glesVertex.y / _HalfHeight;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _HorizonColor;
uniform lowp vec4 _WaterColor;
varying highp float xlv_HEIGHT;
void main() {
    lowp vec4 sky = mix(_HorizonColor, _Color, clamp(xlv_HEIGHT * 2.5, 0.0, 1.0));
    lowp vec4 water = _WaterColor * (1.0 - 0.35 * clamp(-xlv_HEIGHT * 4.0, 0.0, 1.0));
    gl_FragColor = xlv_HEIGHT >= 0.0 ? sky : water;
}
#endif
" } }
    }
}
}
"""

# The skyline: flat colours, a third of the way toward the horizon colour, so the far shapes sit in the haze.
SKYLINE_SHADER = """Shader "Tavro/Duel Skyline" {
Properties {
    _Color ("Colour", Color) = (1, 1, 1, 1)
    _HazeColor ("Haze", Color) = (1, 1, 1, 1)
}
SubShader {
    Tags { "Queue" = "Geometry-100" "RenderType" = "Opaque" }
    Pass {
        ZWrite On Cull Back Lighting Off
        Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
varying lowp float xlv_SHADE;
void main() {
    // Faces turned to the sun's side are lighter, so a box reads as a box.
    xlv_SHADE = 0.8 + 0.2 * max(dot(_glesNormal, normalize(vec3(-0.4, 0.5, -0.6))), 0.0);
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _HazeColor;
varying lowp float xlv_SHADE;
void main() {
    gl_FragColor = mix(_Color * xlv_SHADE, _HazeColor, 0.35);
}
#endif
" } }
    }
}
}
"""

SKY = {"zenith": "#4f86c8ff", "horizon": "#7fa8d8ff", "water": "#1d5f86ff"}
SKY_BOX = [720, 320, 720]  # inside the duel cameras' far plane (600) from anywhere near the road

# Warehouses and cranes along the far side of the water: (x, z, width, height, depth, colour).
SKYLINE = [
    (-230, 260, 60, 26, 30, "#8a7350ff"), (-160, 280, 44, 18, 26, "#6f6a62ff"), (-95, 250, 70, 32, 34, "#8a7350ff"),
    (-20, 290, 38, 22, 24, "#6f6a62ff"), (45, 265, 64, 28, 30, "#8a7350ff"), (120, 285, 50, 20, 26, "#6f6a62ff"),
    (195, 255, 72, 30, 34, "#8a7350ff"), (-300, 200, 40, 16, 60, "#6f6a62ff"), (300, 210, 44, 18, 60, "#6f6a62ff"),
]
CRANES = [(-60, 240), (85, 245), (160, 270)]  # a mast and a jib each
CRANE_COLOUR = "#c8a030ff"


def asset(path, **kind):
    row = {"path": path}
    row.update(kind)
    return row


def material(path, shader, colours, floats=None):
    props = {"m_Colors": [[k, v] for k, v in colours]}
    if floats:
        props["m_Floats"] = [[k, v] for k, v in floats]
    return asset(path, engineObject={"class": "Material", "fields": {"m_Shader": {"asset": shader},
                                                                    "m_SavedProperties": props}})


def shape(name, mesh, mat, position):
    return {"name": name, "position": position,
            "components": [{"class": "MeshFilter", "fields": {"m_Mesh": {"asset": mesh}}},
                           {"class": "MeshRenderer", "fields": {"m_Materials": [{"asset": mat}]}}]}


def assets():
    """The backdrops' assets: shaders, meshes, materials and one prefab per harbour map."""
    rows = [
        asset(OWN + "Shaders/SimpleSkybox.shader", engineObject={"class": "Shader", "fields": {"m_Script": SKY_SHADER}}),
        asset(OWN + "Shaders/DuelSkyline.shader",
              engineObject={"class": "Shader", "fields": {"m_Script": SKYLINE_SHADER}}),
        asset(OWN + "Meshes/skybox.asset", mesh={"box": SKY_BOX}),
        material(OWN + "Materials/skybox.mat", OWN + "Shaders/SimpleSkybox.shader",
                 [("_Color", SKY["zenith"]), ("_HorizonColor", SKY["horizon"]), ("_WaterColor", SKY["water"])],
                 [("_HalfHeight", SKY_BOX[1] / 2)]),
    ]
    colours = sorted({c for *_, c in SKYLINE} | {CRANE_COLOUR})
    for i, colour in enumerate(colours):
        rows.append(material(OWN + "Materials/skyline%02d.mat" % i, OWN + "Shaders/DuelSkyline.shader",
                               [("_Color", colour), ("_HazeColor", SKY["horizon"])]))
    sizes = sorted({(w, h, d) for _, _, w, h, d, _ in SKYLINE} | {(3, 40, 3), (36, 3, 3)})
    for w, h, d in sizes:
        rows.append(asset(OWN + "Meshes/box_%dx%dx%d.asset" % (w, h, d), mesh={"box": [w, h, d]}))

    def box(name, x, y, z, size, colour):
        mesh = OWN + "Meshes/box_%dx%dx%d.asset" % size
        mat = OWN + "Materials/skyline%02d.mat" % colours.index(colour)
        return shape(name, mesh, mat, [x, y, z])

    skyline = []
    for i, (x, z, w, h, d, colour) in enumerate(SKYLINE):
        skyline.append(box("warehouse%02d" % i, x, h / 2 - 2, z, (w, h, d), colour))
    for i, (x, z) in enumerate(CRANES):
        skyline.append(box("crane%02d_mast" % i, x, 18, z, (3, 40, 3), CRANE_COLOUR))
        skyline.append(box("crane%02d_jib" % i, x - 12, 37, z, (36, 3, 3), CRANE_COLOUR))

    for condition in (1, 2, 3):
        rows.append(asset(
            "Assets/ABResources/Chase/MapParts/BG/m001/%03d/DuelMap.prefab" % condition,
            prefab={"name": "DuelMap", "children": [
                shape("skybox", OWN + "Meshes/skybox.asset", OWN + "Materials/skybox.mat", [0, 0, 0]),
                {"name": "skyline", "children": skyline},
                {"name": "Sun", "rotation": [50, 30, 0],
                 "components": [{"class": "Light", "fields": {"m_Type": 1, "m_Intensity": 0.6}}]},
            ]}))

    return rows
