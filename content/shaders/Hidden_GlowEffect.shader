Shader "Hidden/GlowEffect" {
Properties {
    _MainTex ("Base (RGB)", 2D) = "black" {}
    _Glow ("Glow (RGB)", 2D) = "black" {}
    _BlurSpread ("Blur spread", Float) = 1
    _GlowStrength ("Glow strength", Float) = 1.2
    _GlowColorMultiplier ("Glow colour multiplier", Color) = (1, 1, 1, 1)
}
SubShader {
    ZTest Always Cull Off ZWrite Off
    // Pass 0: the blurred glow added over the frame.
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
uniform sampler2D _Glow;
uniform mediump float _GlowStrength;
uniform mediump vec4 _GlowColorMultiplier;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
    mediump vec4 frame = texture2D(_MainTex, xlv_TEXCOORD0);
    mediump vec3 glow = texture2D(_Glow, xlv_TEXCOORD0).rgb * _GlowColorMultiplier.rgb * _GlowStrength;
    gl_FragColor = vec4(frame.rgb + glow, frame.a);
}
#endif
" } }
    }
    // Pass 1: one box blur step.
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
uniform mediump float _BlurSpread;
varying mediump vec2 xlv_TEXCOORD0;
mediump vec4 Box() {
    mediump vec2 d = _MainTex_TexelSize.xy * _BlurSpread;
    return (texture2D(_MainTex, xlv_TEXCOORD0 + vec2(-d.x, -d.y)) + texture2D(_MainTex, xlv_TEXCOORD0 + vec2(d.x, -d.y)) +
            texture2D(_MainTex, xlv_TEXCOORD0 + vec2(-d.x, d.y)) + texture2D(_MainTex, xlv_TEXCOORD0 + vec2(d.x, d.y))) * 0.25;
}
void main() { gl_FragColor = Box(); }
#endif
" } }
    }
    // Pass 2: the first step of the alpha glow: the frame's colour weighted by its alpha.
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
uniform mediump float _BlurSpread;
varying mediump vec2 xlv_TEXCOORD0;
mediump vec4 Box() {
    mediump vec2 d = _MainTex_TexelSize.xy * _BlurSpread;
    return (texture2D(_MainTex, xlv_TEXCOORD0 + vec2(-d.x, -d.y)) + texture2D(_MainTex, xlv_TEXCOORD0 + vec2(d.x, -d.y)) +
            texture2D(_MainTex, xlv_TEXCOORD0 + vec2(-d.x, d.y)) + texture2D(_MainTex, xlv_TEXCOORD0 + vec2(d.x, d.y))) * 0.25;
}
void main() {
    mediump vec4 c = Box();
    gl_FragColor = vec4(c.rgb * c.a, c.a);
}
#endif
" } }
    }
    // Pass 3: the simple glow: the replacement render added unblurred.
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
uniform sampler2D _Glow;
uniform mediump float _GlowStrength;
uniform mediump vec4 _GlowColorMultiplier;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
    mediump vec4 frame = texture2D(_MainTex, xlv_TEXCOORD0);
    gl_FragColor = vec4(frame.rgb + texture2D(_Glow, xlv_TEXCOORD0).rgb * _GlowColorMultiplier.rgb * _GlowStrength, frame.a);
}
#endif
" } }
    }
    // Pass 4: the simple alpha glow: the frame's alpha-weighted colour added to itself.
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
uniform mediump float _GlowStrength;
uniform mediump vec4 _GlowColorMultiplier;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
    mediump vec4 frame = texture2D(_MainTex, xlv_TEXCOORD0);
    gl_FragColor = vec4(frame.rgb + frame.rgb * frame.a * _GlowColorMultiplier.rgb * _GlowStrength, frame.a);
}
#endif
" } }
    }
}
}
