Shader "Hidden/MobileHDR" {
Properties {
    _MainTex ("Base (RGB)", 2D) = "black" {}
    _SourceTex ("Frame (RGB)", 2D) = "black" {}
    _LuminanceValuesTex ("Average luminance", 2D) = "grey" {}
    _BloomSettings ("Bloom strength, source and application thresholds", Vector) = (1, 0.15, 0.85, 0)
    _LumCorrectionSettings ("Target, max and min multipliers, adaptation", Vector) = (0.37, 4, 0.25, 1)
}
SubShader {
    ZTest Always Cull Off ZWrite Off
    // Pass 0: one halving step; the bilinear tap between four texels keeps their mean colour, so luminance.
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
varying mediump vec2 xlv_TEXCOORD0;
void main() {
    mediump vec2 d = _MainTex_TexelSize.xy * 0.5;
    mediump vec4 c = texture2D(_MainTex, xlv_TEXCOORD0 + vec2(-d.x, -d.y));
    c += texture2D(_MainTex, xlv_TEXCOORD0 + vec2(d.x, -d.y));
    c += texture2D(_MainTex, xlv_TEXCOORD0 + vec2(-d.x, d.y));
    c += texture2D(_MainTex, xlv_TEXCOORD0 + vec2(d.x, d.y));
    gl_FragColor = c * 0.25;
}
#endif
" } }
    }
    // Pass 1: the frame corrected towards the target average luminance, plus the bloom of its bright parts.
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
uniform sampler2D _SourceTex;
uniform sampler2D _LuminanceValuesTex;
uniform mediump vec4 _BloomSettings;
uniform mediump vec4 _LumCorrectionSettings;
varying mediump vec2 xlv_TEXCOORD0;
const mediump vec3 kLum = vec3(0.3, 0.59, 0.11);
void main() {
    mediump vec4 frame = texture2D(_SourceTex, xlv_TEXCOORD0);
    mediump float average = max(dot(texture2D(_LuminanceValuesTex, vec2(0.5, 0.5)).rgb, kLum), 0.001);
    mediump float multiplier = clamp(_LumCorrectionSettings.x / average, _LumCorrectionSettings.z,
                                     _LumCorrectionSettings.y);
    multiplier = mix(1.0, multiplier, _LumCorrectionSettings.w);
    mediump vec3 bloom = max(texture2D(_MainTex, xlv_TEXCOORD0).rgb - _BloomSettings.y, vec3(0.0)) * _BloomSettings.x;
    mediump float applied = 1.0 - smoothstep(_BloomSettings.z, 1.0, dot(frame.rgb, kLum));
    gl_FragColor = vec4(frame.rgb * multiplier + bloom * applied, frame.a);
}
#endif
" } }
    }
}
}
