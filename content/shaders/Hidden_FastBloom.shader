Shader "Hidden/FastBloom" {
Properties {
    _MainTex ("Base (RGB)", 2D) = "white" {}
    _Bloom ("Bloom (RGB)", 2D) = "black" {}
    _Parameter ("Threshold, intensity", Vector) = (0.6, 1.0, 0, 0)
}
SubShader {
    ZTest Always Cull Off ZWrite Off
    // Pass 0: the scene plus its bright parts, spread.
    Pass {
        Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Bloom;
uniform mediump vec4 _Parameter;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
    lowp vec4 base = texture2D(_MainTex, xlv_TEXCOORD0);
    lowp vec4 glow = texture2D(_Bloom, xlv_TEXCOORD0);
    gl_FragColor = base + glow * _Parameter.y;
}
#endif
" } }
    }
    // Pass 1: keep what is brighter than the threshold.
    Pass {
        Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform mediump vec4 _Parameter;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
    lowp vec4 c = texture2D(_MainTex, xlv_TEXCOORD0);
    gl_FragColor = max(c - _Parameter.x, vec4(0.0));
}
#endif
" } }
    }
}
}
