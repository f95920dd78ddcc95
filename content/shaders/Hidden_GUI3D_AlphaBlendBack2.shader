Shader "Hidden/GUI3D/Alpha Blend Back 2" {
Properties {
    _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
    _Color ("Tint", Color) = (1, 1, 1, 1)
}
SubShader {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
    Pass {
        ZWrite Off Cull Back Lighting Off
        Blend SrcAlpha OneMinusSrcAlpha
        Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
uniform highp vec4 _ClipRange0;
uniform highp vec4 _ClipArgs0;
uniform highp vec4 _ClipRange1;
uniform highp vec4 _ClipArgs1;
varying mediump vec2 xlv_TEXCOORD0;
varying lowp vec4 xlv_COLOR;
varying mediump vec4 xlv_CLIP0;
varying mediump vec4 xlv_CLIP1;
// Turns a point of the drawing panel into the axes of an outer clipping panel (rot = sin, cos).
highp vec2 Rotate(highp vec2 v, highp vec2 rot) {
    return vec2(v.x * rot.y - v.y * rot.x, v.x * rot.x + v.y * rot.y);
}
void main() {
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    xlv_COLOR = _glesColor;
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Vertices are in the panel's space; each region maps its clip rectangle onto -1..1 (xy) and hands on
    // its edge sharpness, half size over softness (zw).
    xlv_CLIP0 = vec4(_glesVertex.xy * _ClipRange0.zw + _ClipRange0.xy, _ClipArgs0.xy);
    xlv_CLIP1 = vec4(Rotate(_glesVertex.xy, _ClipArgs1.zw) * _ClipRange1.zw + _ClipRange1.xy, _ClipArgs1.xy);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
varying mediump vec2 xlv_TEXCOORD0;
varying lowp vec4 xlv_COLOR;
varying mediump vec4 xlv_CLIP0;
varying mediump vec4 xlv_CLIP1;
void main() {
    // 1 inside, falling to 0 across the soft edge.
    mediump vec2 factor = (vec2(1.0) - abs(xlv_CLIP0.xy)) * xlv_CLIP0.zw;
    mediump float f = min(factor.x, factor.y);
    factor = (vec2(1.0) - abs(xlv_CLIP1.xy)) * xlv_CLIP1.zw;
    f = min(f, min(factor.x, factor.y));
    lowp vec4 col = texture2D(_MainTex, xlv_TEXCOORD0) * xlv_COLOR * _Color;
    col.a *= clamp(f, 0.0, 1.0);
    gl_FragColor = col;
}
#endif
" } }
    }
}
}
