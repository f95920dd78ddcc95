Shader "Hidden/MotionBlurVelocity" {
Properties {
}
// The velocity render: each moving object's screen motion since its last render, 0.5 meaning still.
SubShader {
    Tags { "RenderType" = "Opaque" }
    Pass {
        Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _MVP;
uniform mat4 _MVPPrev;
varying mediump vec2 xlv_MOTION;
void main() {
    vec4 now = _MVP * _glesVertex;
    vec4 before = _MVPPrev * _glesVertex;
    xlv_MOTION = (now.xy / now.w - before.xy / before.w) * 0.5;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying mediump vec2 xlv_MOTION;
void main() { gl_FragColor = vec4(xlv_MOTION + 0.5, 0.0, 1.0); }
#endif
" } }
    }
}
}
