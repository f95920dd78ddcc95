Shader "GUI3D/Solid Color" {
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
uniform mat4 glstate_matrix_mvp;
void main() {
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
void main() {
    gl_FragColor = _Color;
}
#endif
" } }
    }
}
}
