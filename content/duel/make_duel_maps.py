"""The duel's backdrop of each map ("DuelMap.prefab" beside the map's chase parts,
"Assets/ABResources/Chase/MapParts/BG/mAAA/00C/"): assets of the "Duel_Views" bundle, which the duel scene loads;
make_duel_views.py writes them with the bundle's other assets (run that one after a change here).

A backdrop is the duel's whole surroundings, since the duel lays only its road (the road creator builds it from the
map's parts): a sky box around the scene whose lower half is the area's ground (the harbour's water, the valley's
sand, ...), a skyline along the horizon (the harbour's warehouses and cranes, the valley's mesas, the canyon's glass
spires, ...), and the map's sun (the duel turns the map's directional lights in its scripted shots). The sky's
material uses the sky shader the duel's sky behaviour tints through "_Color". An area's three maps share its
backdrop, as its chase courses share its look (content/chase/make_area_maps.py)."""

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

BG = "Assets/ABResources/Chase/MapParts/BG/"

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


def ring(count, spread, sizes, colours, z0=250, dz=40):
    """A skyline of `count` shapes along the horizon: x spread evenly over +-spread, the depth and the sizes (width,
    height, depth) and colours taken in turn, so each area's line is fixed by its own numbers."""
    out = []
    for i in range(count):
        x = round(-spread + 2 * spread * i / max(count - 1, 1))
        w, h, d = sizes[i % len(sizes)]
        out.append((x, z0 + dz * ((i * 3) % 4) // 3, w, h, d, colours[i % len(colours)]))
    return out


# The other areas' backdrops, after the chapters they are named for: the sky (zenith, horizon, the ground below the
# horizon), the sun's intensity and the skyline (x, z, width, height, depth, colour).
AREAS = {
    # Dust Valley: red mesas and narrow buttes over a sand floor under a pale, hot sky.
    2: {"sky": {"zenith": "#5a9ad8ff", "horizon": "#f0d8a8ff", "water": "#c8a060ff"}, "sun": 0.75,
        "skyline": ring(9, 300, [(90, 40, 50), (30, 62, 30), (120, 28, 60), (44, 50, 36)],
                        ["#a8583aff", "#b86e44ff", "#94503aff"])},
    # Glass Canyon: tall pale-blue glass spires over a dark teal floor in a cold light.
    3: {"sky": {"zenith": "#2a6a9aff", "horizon": "#a8d8e8ff", "water": "#3a6a78ff"}, "sun": 0.6,
        "skyline": ring(13, 320, [(14, 110, 14), (22, 80, 18), (10, 130, 10), (26, 60, 22)],
                        ["#90d0e8ff", "#c0ecf8ff", "#68b0d0ff"])},
    # Iron Pass: dark iron crags under an overcast sky.
    4: {"sky": {"zenith": "#5a6068ff", "horizon": "#9aa0a8ff", "water": "#3a3838ff"}, "sun": 0.45,
        "skyline": ring(8, 300, [(110, 90, 70), (70, 120, 60), (130, 70, 80), (60, 100, 50)],
                        ["#3e3c40ff", "#4c4440ff", "#5a3a2cff"])},
    # Convoy Road: low depots and fuel tanks along the highway at evening.
    5: {"sky": {"zenith": "#4a5a90ff", "horizon": "#f0a060ff", "water": "#6a6450ff"}, "sun": 0.55,
        "skyline": ring(11, 300, [(70, 14, 30), (24, 22, 24), (90, 18, 34), (30, 26, 30)],
                        ["#8a8460ff", "#a0a098ff", "#6e6a50ff"])},
    # Proving Grounds: the arena's concrete stands with red banners, flood-lit at night.
    6: {"sky": {"zenith": "#141c34ff", "horizon": "#40486aff", "water": "#505050ff"}, "sun": 0.6,
        "skyline": ring(10, 300, [(80, 30, 24), (6, 50, 6), (80, 36, 24), (6, 50, 6)],
                        ["#8c8c88ff", "#c03028ff", "#a0a09aff", "#c03028ff"])},
    # The first versus map: a city's towers at night.
    7: {"sky": {"zenith": "#0c0820ff", "horizon": "#3a2a60ff", "water": "#151020ff"}, "sun": 0.4,
        "skyline": ring(14, 320, [(30, 90, 30), (40, 60, 30), (24, 120, 24), (50, 45, 40)],
                        ["#3a2c58ff", "#4a3870ff", "#2c8890ff"])},
    # The second versus map: snow banks and white peaks.
    8: {"sky": {"zenith": "#7aa8d8ff", "horizon": "#e0ecf8ff", "water": "#e4ecf4ff"}, "sun": 0.8,
        "skyline": ring(9, 300, [(120, 50, 70), (80, 80, 60), (140, 40, 80), (60, 70, 50)],
                        ["#f4f8fcff", "#d0dcecff", "#b8c8dcff"])},
}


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


def backdrop(own, sky, skyline, cranes, crane_colour, sun):
    """One area's assets: its sky material, its skyline's meshes and materials, and its three maps' prefabs (the
    shaders are the harbour's, beside its assets in the same bundle)."""
    shaders = BG + "m001/Duel/Shaders/"
    rows = [
        asset(own + "Meshes/skybox.asset", mesh={"box": SKY_BOX}),
        material(own + "Materials/skybox.mat", shaders + "SimpleSkybox.shader",
                 [("_Color", sky["zenith"]), ("_HorizonColor", sky["horizon"]), ("_WaterColor", sky["water"])],
                 [("_HalfHeight", SKY_BOX[1] / 2)]),
    ]
    colours = sorted({c for *_, c in skyline} | ({crane_colour} if cranes else set()))
    for i, colour in enumerate(colours):
        rows.append(material(own + "Materials/skyline%02d.mat" % i, shaders + "DuelSkyline.shader",
                             [("_Color", colour), ("_HazeColor", sky["horizon"])]))
    sizes = sorted({(w, h, d) for _, _, w, h, d, _ in skyline} | ({(3, 40, 3), (36, 3, 3)} if cranes else set()))
    for w, h, d in sizes:
        rows.append(asset(own + "Meshes/box_%dx%dx%d.asset" % (w, h, d), mesh={"box": [w, h, d]}))

    def box(name, x, y, z, size, colour):
        mesh = own + "Meshes/box_%dx%dx%d.asset" % size
        mat = own + "Materials/skyline%02d.mat" % colours.index(colour)
        return shape(name, mesh, mat, [x, y, z])

    shapes = []
    for i, (x, z, w, h, d, colour) in enumerate(skyline):
        shapes.append(box("warehouse%02d" % i, x, h / 2 - 2, z, (w, h, d), colour))
    for i, (x, z) in enumerate(cranes):
        shapes.append(box("crane%02d_mast" % i, x, 18, z, (3, 40, 3), crane_colour))
        shapes.append(box("crane%02d_jib" % i, x - 12, 37, z, (36, 3, 3), crane_colour))

    area = own[len(BG):len(BG) + 4]
    for condition in (1, 2, 3):
        rows.append(asset(
            BG + "%s/%03d/DuelMap.prefab" % (area, condition),
            prefab={"name": "DuelMap", "children": [
                shape("skybox", own + "Meshes/skybox.asset", own + "Materials/skybox.mat", [0, 0, 0]),
                {"name": "skyline", "children": shapes},
                {"name": "Sun", "rotation": [50, 30, 0],
                 "components": [{"class": "Light", "fields": {"m_Type": 1, "m_Intensity": sun}}]},
            ]}))
    return rows


def assets():
    """The backdrops' assets: shaders, then each area's meshes, materials and one prefab per map."""
    rows = [
        asset(OWN + "Shaders/SimpleSkybox.shader", engineObject={"class": "Shader", "fields": {"m_Script": SKY_SHADER}}),
        asset(OWN + "Shaders/DuelSkyline.shader",
              engineObject={"class": "Shader", "fields": {"m_Script": SKYLINE_SHADER}}),
    ]
    rows += backdrop(OWN, SKY, SKYLINE, CRANES, CRANE_COLOUR, 0.6)
    for area, look in sorted(AREAS.items()):
        rows += backdrop(BG + "m%03d/Duel/" % area, look["sky"], look["skyline"], [], None, look["sun"])
    return rows
