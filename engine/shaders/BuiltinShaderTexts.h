#pragma once

// Texts of the engine's own shaders that the default resource file carries ("Internal-ErrorShader.shader",
// "Internal-Clear.shader", "Sprites-Default.shader"). The resource writer stores these texts; the shader system takes
// the shaders from the built-in resources and makes the error shader from its text where they do not hold it yet, so
// both agree.

// The error shader: one magenta pass any device with fixed-function support can draw.
inline constexpr const char kErrorShaderText[] = "Shader \"Hidden/InternalErrorShader\" {\n"
                                                 "  SubShader { Pass { Color (1, 0, 1, 1) } }\n"
                                                 "  Fallback Off\n"
                                                 "}\n";

// The quad clear: pass n (0 to 7) is the clear flags n (1 colour, 2 depth, 4 stencil). A pass writes the quad's colour
// only with flag 1, depth (at the far plane) only with flag 2, and stencil value 0 only with flag 4.
#define TAVRO_CLEAR_PASS(COLOR, DEPTH, STENCIL)                                                                        \
    "  Pass { Cull Off ZTest Always ZWrite " DEPTH " ColorMask " COLOR " Stencil { Ref 0 Comp Always Pass " STENCIL    \
    " }\n"                                                                                                             \
    "    BindChannels { Bind \"vertex\", vertex Bind \"color\", color }\n"                                             \
    "  }\n"
// clang-format off
inline constexpr const char kClearShaderText[] =
    "Shader \"Hidden/Internal-Clear\" {\n"
    "SubShader {\n"
    TAVRO_CLEAR_PASS("0", "Off", "Keep")
    TAVRO_CLEAR_PASS("RGBA", "Off", "Keep")
    TAVRO_CLEAR_PASS("0", "On", "Keep")
    TAVRO_CLEAR_PASS("RGBA", "On", "Keep")
    TAVRO_CLEAR_PASS("0", "Off", "Replace")
    TAVRO_CLEAR_PASS("RGBA", "Off", "Replace")
    TAVRO_CLEAR_PASS("0", "On", "Replace")
    TAVRO_CLEAR_PASS("RGBA", "On", "Replace")
    "}\n"
    "Fallback Off\n"
    "}\n";
// clang-format on
#undef TAVRO_CLEAR_PASS

// The default sprite material's shader: the sprite's texture (the renderer's "_MainTex") times the vertex colour,
// alpha blended, drawn from both sides without depth writes in the transparent queue.
inline constexpr const char kSpritesDefaultShaderText[] =
    "Shader \"Sprites/Default\" {\n"
    "Properties { _MainTex (\"Sprite Texture\", 2D) = \"white\" {} }\n"
    "SubShader { Tags { \"Queue\" = \"Transparent\" \"IgnoreProjector\" = \"True\" \"RenderType\" = \"Transparent\" }\n"
    "  Pass { Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha\n"
    "    BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"
    "    SetTexture [_MainTex] { combine texture * primary }\n"
    "  }\n"
    "}\n"
    "}\n";
