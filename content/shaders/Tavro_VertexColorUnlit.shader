Shader "Tavro/Vertex Color Unlit" {
SubShader {
    Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
    Pass {
        ZWrite On Cull Off Lighting Off
        Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() {
    // A sky: its vertex colours as they are, with no light on them (a dome seen from inside has no side the light
    // over the viewer's shoulder would fall on the way it falls on the road).
    xlv_COLOR = _glesColor;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main() {
    gl_FragColor = xlv_COLOR;
}
#endif
" } }
    }
}
}
