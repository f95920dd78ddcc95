#pragma once

// The text of the built-in "Font.shader", the default material's shader of built-in fonts: the font texture's
// coverage times the vertex colour, alpha blended, drawn over everything. A texture-combiner pass, so every device
// generates its program from the same text. Written into the built-in resources by tools/datagen.
inline constexpr const char kBuiltinFontShaderSource[] =
    "Shader \"GUI/Text Shader\" {\n"
    "Properties { _MainTex (\"Font Texture\", 2D) = \"white\" {} }\n"
    "SubShader { Tags { \"Queue\" = \"Transparent\" \"IgnoreProjector\" = \"True\" }\n"
    "  Pass { Lighting Off ZWrite Off ZTest Always Cull Off Blend SrcAlpha OneMinusSrcAlpha\n"
    "    BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"
    "    SetTexture [_MainTex] { combine primary, texture * primary }\n"
    "  }\n"
    "}\n"
    "}\n";
