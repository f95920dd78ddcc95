Shader "Hidden/Camera-DepthNormalTexture" {
Properties { _MainTex ("Base", 2D) = "white" {} _Color ("Color", Color) = (1, 1, 1, 1) _Cutoff ("Cut-off", Range(0, 1)) = 0.5 }
SubShader { Tags { "RenderType" = "Opaque" }
  Pass { 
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
varying highp vec4 v_normalDepth;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_uv = _glesMultiTexCoord0.xy;
  v_normalDepth.xyz = (glstate_matrix_invtrans_modelview0 * vec4(_glesNormal, 0.0)).xyz;
  v_normalDepth.w = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
varying highp vec2 v_uv;
varying highp vec4 v_normalDepth;
highp vec4 DepthOutput() {
  highp vec3 n = normalize(v_normalDepth.xyz);
  highp vec2 normal = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;
  highp vec2 depth = fract(vec2(1.0, 255.0) * clamp(v_normalDepth.w, 0.0, 0.999));
  depth.x -= depth.y / 255.0;
  return vec4(normal, depth);
}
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
varying highp vec4 v_normalDepth;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_uv = _glesMultiTexCoord0.xy;
  v_normalDepth.xyz = (glstate_matrix_invtrans_modelview0 * vec4(_glesNormal, 0.0)).xyz;
  v_normalDepth.w = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
varying highp vec2 v_uv;
varying highp vec4 v_normalDepth;
highp vec4 DepthOutput() {
  highp vec3 n = normalize(v_normalDepth.xyz);
  highp vec2 normal = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;
  highp vec2 depth = fract(vec2(1.0, 255.0) * clamp(v_normalDepth.w, 0.0, 0.999));
  depth.x -= depth.y / 255.0;
  return vec4(normal, depth);
}
void main() { gl_FragColor = DepthOutput(); }
#endif
" }
}
  }
}
SubShader { Tags { "RenderType" = "TransparentCutout" }
  Pass { 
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
varying highp vec4 v_normalDepth;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_uv = _glesMultiTexCoord0.xy;
  v_normalDepth.xyz = (glstate_matrix_invtrans_modelview0 * vec4(_glesNormal, 0.0)).xyz;
  v_normalDepth.w = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
varying highp vec2 v_uv;
varying highp vec4 v_normalDepth;
highp vec4 DepthOutput() {
  highp vec3 n = normalize(v_normalDepth.xyz);
  highp vec2 normal = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;
  highp vec2 depth = fract(vec2(1.0, 255.0) * clamp(v_normalDepth.w, 0.0, 0.999));
  depth.x -= depth.y / 255.0;
  return vec4(normal, depth);
}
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
varying highp vec4 v_normalDepth;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_uv = _glesMultiTexCoord0.xy;
  v_normalDepth.xyz = (glstate_matrix_invtrans_modelview0 * vec4(_glesNormal, 0.0)).xyz;
  v_normalDepth.w = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
varying highp vec2 v_uv;
varying highp vec4 v_normalDepth;
highp vec4 DepthOutput() {
  highp vec3 n = normalize(v_normalDepth.xyz);
  highp vec2 normal = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;
  highp vec2 depth = fract(vec2(1.0, 255.0) * clamp(v_normalDepth.w, 0.0, 0.999));
  depth.x -= depth.y / 255.0;
  return vec4(normal, depth);
}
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
