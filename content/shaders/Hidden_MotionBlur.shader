Shader "Hidden/MotionBlur" {
Properties {
    _MainTex ("Base (RGB)", 2D) = "black" {}
    _PreviousTex ("Previous result", 2D) = "black" {}
    _AccumulationTex ("Accumulation", 2D) = "black" {}
    _Velocity ("Velocity", 2D) = "grey" {}
    _AdditiveTex ("Velocity (additive)", 2D) = "black" {}
    _MotionBlurAmount ("Amount", Float) = 0.7
    _ExtraBlurSpread ("Extra blur spread", Float) = 1
}
SubShader {
    ZTest Always Cull Off ZWrite Off
    // Pass 0: the frame blended over the accumulation, weighted by the amount (kept in alpha).
    Pass {
        Blend SrcAlpha OneMinusSrcAlpha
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
uniform mediump float _MotionBlurAmount;
varying mediump vec2 xlv_TEXCOORD0;
void main() { gl_FragColor = vec4(texture2D(_MainTex, xlv_TEXCOORD0).rgb, _MotionBlurAmount); }
#endif
" } }
    }
    // Pass 1: extra blur.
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
uniform mediump vec4 _MainTex_TexelSize;
uniform mediump float _ExtraBlurSpread;
varying mediump vec2 xlv_TEXCOORD0;
mediump vec4 Box() {
    mediump vec2 d = _MainTex_TexelSize.xy * _ExtraBlurSpread;
    return (texture2D(_MainTex, xlv_TEXCOORD0 + vec2(-d.x, -d.y)) + texture2D(_MainTex, xlv_TEXCOORD0 + vec2(d.x, -d.y)) +
            texture2D(_MainTex, xlv_TEXCOORD0 + vec2(-d.x, d.y)) + texture2D(_MainTex, xlv_TEXCOORD0 + vec2(d.x, d.y))) * 0.25;
}
void main() { gl_FragColor = Box(); }
#endif
" } }
    }
    // Pass 2: extra blur where the frame's alpha marks moving parts.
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
uniform mediump vec4 _MainTex_TexelSize;
uniform mediump float _ExtraBlurSpread;
varying mediump vec2 xlv_TEXCOORD0;
mediump vec4 Box() {
    mediump vec2 d = _MainTex_TexelSize.xy * _ExtraBlurSpread;
    return (texture2D(_MainTex, xlv_TEXCOORD0 + vec2(-d.x, -d.y)) + texture2D(_MainTex, xlv_TEXCOORD0 + vec2(d.x, -d.y)) +
            texture2D(_MainTex, xlv_TEXCOORD0 + vec2(-d.x, d.y)) + texture2D(_MainTex, xlv_TEXCOORD0 + vec2(d.x, d.y))) * 0.25;
}
void main() {
    mediump vec4 c = texture2D(_MainTex, xlv_TEXCOORD0);
    gl_FragColor = vec4(mix(c.rgb, Box().rgb, c.a), c.a);
}
#endif
" } }
    }
    // Pass 3: per-object accumulation: the previous result kept where the velocity render moved.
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
uniform sampler2D _PreviousTex;
uniform sampler2D _Velocity;
uniform mediump float _MotionBlurAmount;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
    mediump vec4 c = texture2D(_MainTex, xlv_TEXCOORD0);
    mediump vec2 v = texture2D(_Velocity, xlv_TEXCOORD0).rg - 0.5;
    mediump float w = clamp(length(v) * 8.0, 0.0, 1.0) * _MotionBlurAmount;
    gl_FragColor = vec4(mix(c.rgb, texture2D(_PreviousTex, xlv_TEXCOORD0).rgb, w), 1.0);
}
#endif
" } }
    }
    // Pass 4: the frame, or the accumulation once it holds a result (its alpha is 1 then, 0 when cleared).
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
uniform sampler2D _AccumulationTex;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
    mediump vec4 c = texture2D(_MainTex, xlv_TEXCOORD0);
    mediump vec4 a = texture2D(_AccumulationTex, xlv_TEXCOORD0);
    gl_FragColor = vec4(mix(c.rgb, a.rgb, a.a), c.a);
}
#endif
" } }
    }
    // Pass 5: the velocity view: the velocity render over the previous view.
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
uniform sampler2D _AdditiveTex;
varying mediump vec2 xlv_TEXCOORD0;
void main() { gl_FragColor = vec4(mix(texture2D(_MainTex, xlv_TEXCOORD0).rgb, texture2D(_AdditiveTex, xlv_TEXCOORD0).rgb, 0.5), 1.0); }
#endif
" } }
    }
    // Pass 6: alpha accumulation: the previous result kept where the frame's alpha is high.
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
uniform sampler2D _PreviousTex;
uniform sampler2D _Velocity;
uniform mediump float _MotionBlurAmount;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
    mediump vec4 c = texture2D(_MainTex, xlv_TEXCOORD0);
    gl_FragColor = vec4(mix(c.rgb, texture2D(_PreviousTex, xlv_TEXCOORD0).rgb, c.a * _MotionBlurAmount), 1.0);
}
#endif
" } }
    }
    // Pass 7: a cleared texture (alpha 0 marks it empty).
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
void main() { gl_FragColor = vec4(0.0); }
#endif
" } }
    }
}
}
