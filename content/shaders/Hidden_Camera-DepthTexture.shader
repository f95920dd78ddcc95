Shader "Hidden/Camera-DepthTexture" {
Properties { _MainTex ("Base", 2D) = "white" {} _Color ("Color", Color) = (1, 1, 1, 1) _Cutoff ("Cut-off", Range(0, 1)) = 0.5 }
SubShader { Tags { "RenderType" = "Opaque" }
  Pass { ColorMask 0
    Program "vp" {
SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
varying highp vec2 v_uv;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
varying highp vec2 v_uv;
highp vec4 DepthOutput() { return vec4(0.0); }
void main() { gl_FragColor = DepthOutput(); }
#endif
" }
SubProgram "gles3 " { "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
varying highp vec2 v_uv;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
varying highp vec2 v_uv;
highp vec4 DepthOutput() { return vec4(0.0); }
void main() { gl_FragColor = DepthOutput(); }
#endif
" }
}
  }
}
SubShader { Tags { "RenderType" = "TransparentCutout" }
  Pass { ColorMask 0
    Program "vp" {
SubProgram "gles " { SetTexture 0 [_MainTex] 2D "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
varying highp vec2 v_uv;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
varying highp vec2 v_uv;
highp vec4 DepthOutput() { return vec4(0.0); }
uniform sampler2D _MainTex;
uniform highp vec4 _Color;
uniform highp float _Cutoff;
void main() {
  if (texture2D(_MainTex, v_uv).a * _Color.a < _Cutoff) discard;
  gl_FragColor = DepthOutput();
}
#endif
" }
SubProgram "gles3 " { SetTexture 0 [_MainTex] 2D "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
varying highp vec2 v_uv;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
varying highp vec2 v_uv;
highp vec4 DepthOutput() { return vec4(0.0); }
uniform sampler2D _MainTex;
uniform highp vec4 _Color;
uniform highp float _Cutoff;
void main() {
  if (texture2D(_MainTex, v_uv).a * _Color.a < _Cutoff) discard;
  gl_FragColor = DepthOutput();
}
#endif
" }
}
  }
}
}
