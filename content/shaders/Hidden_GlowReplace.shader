Shader "Hidden/GlowReplace" {
Properties {
    _GlowColor ("Glow colour", Color) = (0, 0, 0, 0)
}
// The glow render: opaque and transparent objects draw their glow colour, black unless their material sets one.
SubShader {
    Tags { "RenderType" = "Opaque" }
    Pass {
        Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _GlowColor;
void main() { gl_FragColor = _GlowColor; }
#endif
" } }
    }
}
SubShader {
    Tags { "RenderType" = "Transparent" }
    Pass {
        Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _GlowColor;
void main() { gl_FragColor = _GlowColor; }
#endif
" } }
    }
}
}
