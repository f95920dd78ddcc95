#pragma once

// The four built-in GUI shaders: their built-in resource names and their texts. The GUI draws with them (taking
// them from the built-in resources when those hold them); the resource writer stores the same texts, so both agree.
//
// Texture combiner passes rather than GLSL of one API: the device generates its programs from them, so the same text
// serves GL ES 2, GL ES 3 and Metal.
// Alpha blended, except the blit, which copies (GUI.DrawTexture without alpha blending).
#define TAVRO_GUI_SHADER_BLEND "Blend SrcAlpha OneMinusSrcAlpha"
#define TAVRO_GUI_SHADER(NAME, BLEND, COMBINE)                                                                             \
    "Shader \"" NAME "\" {\n"                                                                                        \
    "Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"                                                     \
    "SubShader { Tags { \"Queue\" = \"Overlay\" }\n"                                                                 \
    "  Pass { ZWrite Off ZTest Always Cull Off " BLEND "\n"                                   \
    "    BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"                \
    "    SetTexture [_MainTex] { combine " COMBINE " }\n"                                                              \
    "  }\n"                                                                                                          \
    "}\n"                                                                                                            \
    "}\n"

inline constexpr const char kGUITextureShaderSource[] =
    TAVRO_GUI_SHADER("Hidden/Internal-GUITexture", TAVRO_GUI_SHADER_BLEND, "texture * primary");
inline constexpr const char kGUITextureBlitShaderSource[] =
    TAVRO_GUI_SHADER("Hidden/Internal-GUITextureBlit", "Blend Off", "texture * primary");
inline constexpr const char kGUITextureClipShaderSource[] =
    TAVRO_GUI_SHADER("Hidden/Internal-GUITextureClip", TAVRO_GUI_SHADER_BLEND, "texture * primary");
// Font textures carry coverage in alpha only; the colour comes from the vertices.
inline constexpr const char kGUITextureClipTextShaderSource[] =
    TAVRO_GUI_SHADER("Hidden/Internal-GUITextureClipText", TAVRO_GUI_SHADER_BLEND, "primary, texture * primary");

#undef TAVRO_GUI_SHADER
#undef TAVRO_GUI_SHADER_BLEND

// In the order the GUI uses them: texture, blit, clip, clip text.
inline constexpr const char* const kGUIShaderNames[4] = {"Internal-GUITexture.shader",
                                                         "Internal-GUITextureBlit.shader",
                                                         "Internal-GUITextureClip.shader",
                                                         "Internal-GUITextureClipText.shader"};
