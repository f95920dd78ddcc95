Shader "Tavro/Vertex Color Fade" {
Properties {
    _Color ("Color", Color) = (1, 1, 1, 1)
}
SubShader {
    Tags { "Queue" = "Transparent" "RenderType" = "Transparent" }
    Pass {
        ZWrite Off Cull Off Lighting Off
        Blend SrcAlpha OneMinusSrcAlpha
        Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() {
    // An effect's glow: its vertex colours unlit, seen from both sides (a ring on the road is seen from above and,
    // on a jump's way down, from below).
    xlv_COLOR = _glesColor;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
uniform lowp vec4 _Color;
void main() {
    // _Color tints the glow and its alpha is the effect's opacity: the fade components write it as they fade in
    // and out.
    gl_FragColor = xlv_COLOR * _Color;
}
#endif
" } }
    }
}
}
