#pragma once

// The four built-in GUI shaders: their built-in resource names and their texts. The GUI draws with them (taking
// them from the built-in resources when those hold them); the resource writer stores the same texts, so both agree.
//
// Texture combiner passes rather than GLSL of one API: the device generates its programs from them, so the same text
// serves GL ES 2, GL ES 3 and Metal.
// Alpha blended, except the blit, which copies (GUI.DrawTexture without alpha blending). All but the plain texture
// shader clip: a second stage multiplies the alpha by the clip texture "_GUIClipTexture", whose coordinates the
// device makes from the eye-space position through "_GUIClipTextureMatrix" (the texture's own generation mode and
// matrix). The blit, which does not blend, drops what lies outside with an alpha test on the clip alone.
#define TAVRO_GUI_SHADER_BLEND "Blend SrcAlpha OneMinusSrcAlpha"
#define TAVRO_GUI_SHADER_CLIP_STAGE(ALPHA) "    SetTexture [_GUIClipTexture] { combine previous, " ALPHA " }\n"
#define TAVRO_GUI_SHADER(NAME, BLEND, COMBINE, CLIP)                                                               \
    "Shader \"" NAME "\" {\n"                                                                                        \
    "Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"                                                     \
    "SubShader { Tags { \"Queue\" = \"Overlay\" }\n"                                                                 \
    "  Pass { ZWrite Off ZTest Always Cull Off " BLEND "\n"                                                        \
    "    BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"                \
    "    SetTexture [_MainTex] { combine " COMBINE " }\n"                                                              \
    CLIP                                                                                                           \
    "  }\n"                                                                                                          \
    "}\n"                                                                                                            \
    "}\n"

inline constexpr const char kGUITextureShaderSource[] =
    TAVRO_GUI_SHADER("Hidden/Internal-GUITexture", TAVRO_GUI_SHADER_BLEND, "texture * primary", "");
inline constexpr const char kGUITextureBlitShaderSource[] =
    TAVRO_GUI_SHADER("Hidden/Internal-GUITextureBlit", "Blend Off AlphaTest Greater 0.5", "texture * primary",
                     TAVRO_GUI_SHADER_CLIP_STAGE("texture"));
inline constexpr const char kGUITextureClipShaderSource[] =
    TAVRO_GUI_SHADER("Hidden/Internal-GUITextureClip", TAVRO_GUI_SHADER_BLEND, "texture * primary",
                     TAVRO_GUI_SHADER_CLIP_STAGE("previous * texture"));
// Font textures carry coverage in alpha only; the colour comes from the vertices.
inline constexpr const char kGUITextureClipTextShaderSource[] =
    TAVRO_GUI_SHADER("Hidden/Internal-GUITextureClipText", TAVRO_GUI_SHADER_BLEND, "primary, texture * primary",
                     TAVRO_GUI_SHADER_CLIP_STAGE("previous * texture"));

#undef TAVRO_GUI_SHADER
#undef TAVRO_GUI_SHADER_CLIP_STAGE
#undef TAVRO_GUI_SHADER_BLEND

// In the order the GUI uses them: texture, blit, clip, clip text.
inline constexpr const char* const kGUIShaderNames[4] = {"Internal-GUITexture.shader",
                                                         "Internal-GUITextureBlit.shader",
                                                         "Internal-GUITextureClip.shader",
                                                         "Internal-GUITextureClipText.shader"};
