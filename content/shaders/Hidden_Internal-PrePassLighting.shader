Shader "Hidden/Internal-PrePassLighting" {
SubShader {
  Pass { Blend DstColor Zero ZWrite Off
    Program "vp" {
SubProgram "gles " { SetTexture 0 [_CameraDepthTexture] 2D SetTexture 1 [_CameraNormalsTexture] 2D "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform highp mat4 _CameraViewToWorld;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp float _LightAsQuad;
varying highp vec4 v_screen;
varying highp vec3 v_ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_screen = gl_Position;
  highp vec3 volumeRay = (_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos.xyz;
  highp vec3 quadRay = (_CameraViewToWorld * vec4(_glesNormal, 0.0)).xyz;
  v_ray = _LightAsQuad > 0.5 ? quadRay : volumeRay;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp vec4 _LightKind;
uniform highp vec4 _CameraForwardDir;
varying highp vec4 v_screen;
varying highp vec3 v_ray;
highp vec3 Light() {
  highp vec2 uv = v_screen.xy / v_screen.w * 0.5 + 0.5;
  highp float d = texture2D(_CameraDepthTexture, uv).r;
  highp float eye = 1.0 / (_ZBufferParams.z * d + _ZBufferParams.w);
  highp vec3 world = _WorldSpaceCameraPos.xyz + v_ray * (eye / dot(v_ray, _CameraForwardDir.xyz));
  highp vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
  if (_LightKind.x > 0.5 && _LightKind.x < 1.5)
    return _LightColor.rgb * max(0.0, dot(n, -_LightDir.xyz));
  highp vec3 toLight = _LightPos.xyz - world;
  highp float atten = 1.0 / (1.0 + 25.0 * dot(toLight, toLight) * _LightPos.w);
  if (dot(toLight, toLight) * _LightPos.w > 1.0) atten = 0.0;
  if (_LightKind.x < 0.5) {
    highp vec4 p = _LightMatrix0 * vec4(world, 1.0);
    highp vec2 q = p.xy / p.w;
    if (p.w <= 0.0 || q.x < 0.0 || q.x > 1.0 || q.y < 0.0 || q.y > 1.0) atten = 0.0;
  }
  return _LightColor.rgb * max(0.0, dot(n, normalize(toLight))) * atten;
}
void main() { gl_FragColor = vec4(exp2(-Light()), 1.0); }
#endif
" }
SubProgram "gles3 " { SetTexture 0 [_CameraDepthTexture] 2D SetTexture 1 [_CameraNormalsTexture] 2D "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform highp mat4 _CameraViewToWorld;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp float _LightAsQuad;
varying highp vec4 v_screen;
varying highp vec3 v_ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_screen = gl_Position;
  highp vec3 volumeRay = (_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos.xyz;
  highp vec3 quadRay = (_CameraViewToWorld * vec4(_glesNormal, 0.0)).xyz;
  v_ray = _LightAsQuad > 0.5 ? quadRay : volumeRay;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp vec4 _LightKind;
uniform highp vec4 _CameraForwardDir;
varying highp vec4 v_screen;
varying highp vec3 v_ray;
highp vec3 Light() {
  highp vec2 uv = v_screen.xy / v_screen.w * 0.5 + 0.5;
  highp float d = texture2D(_CameraDepthTexture, uv).r;
  highp float eye = 1.0 / (_ZBufferParams.z * d + _ZBufferParams.w);
  highp vec3 world = _WorldSpaceCameraPos.xyz + v_ray * (eye / dot(v_ray, _CameraForwardDir.xyz));
  highp vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
  if (_LightKind.x > 0.5 && _LightKind.x < 1.5)
    return _LightColor.rgb * max(0.0, dot(n, -_LightDir.xyz));
  highp vec3 toLight = _LightPos.xyz - world;
  highp float atten = 1.0 / (1.0 + 25.0 * dot(toLight, toLight) * _LightPos.w);
  if (dot(toLight, toLight) * _LightPos.w > 1.0) atten = 0.0;
  if (_LightKind.x < 0.5) {
    highp vec4 p = _LightMatrix0 * vec4(world, 1.0);
    highp vec2 q = p.xy / p.w;
    if (p.w <= 0.0 || q.x < 0.0 || q.x > 1.0 || q.y < 0.0 || q.y > 1.0) atten = 0.0;
  }
  return _LightColor.rgb * max(0.0, dot(n, normalize(toLight))) * atten;
}
void main() { gl_FragColor = vec4(exp2(-Light()), 1.0); }
#endif
" }
}
  }
  Pass { Blend One One ZWrite Off
    Program "vp" {
SubProgram "gles " { SetTexture 0 [_CameraDepthTexture] 2D SetTexture 1 [_CameraNormalsTexture] 2D "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform highp mat4 _CameraViewToWorld;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp float _LightAsQuad;
varying highp vec4 v_screen;
varying highp vec3 v_ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_screen = gl_Position;
  highp vec3 volumeRay = (_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos.xyz;
  highp vec3 quadRay = (_CameraViewToWorld * vec4(_glesNormal, 0.0)).xyz;
  v_ray = _LightAsQuad > 0.5 ? quadRay : volumeRay;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp vec4 _LightKind;
uniform highp vec4 _CameraForwardDir;
varying highp vec4 v_screen;
varying highp vec3 v_ray;
highp vec3 Light() {
  highp vec2 uv = v_screen.xy / v_screen.w * 0.5 + 0.5;
  highp float d = texture2D(_CameraDepthTexture, uv).r;
  highp float eye = 1.0 / (_ZBufferParams.z * d + _ZBufferParams.w);
  highp vec3 world = _WorldSpaceCameraPos.xyz + v_ray * (eye / dot(v_ray, _CameraForwardDir.xyz));
  highp vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
  if (_LightKind.x > 0.5 && _LightKind.x < 1.5)
    return _LightColor.rgb * max(0.0, dot(n, -_LightDir.xyz));
  highp vec3 toLight = _LightPos.xyz - world;
  highp float atten = 1.0 / (1.0 + 25.0 * dot(toLight, toLight) * _LightPos.w);
  if (dot(toLight, toLight) * _LightPos.w > 1.0) atten = 0.0;
  if (_LightKind.x < 0.5) {
    highp vec4 p = _LightMatrix0 * vec4(world, 1.0);
    highp vec2 q = p.xy / p.w;
    if (p.w <= 0.0 || q.x < 0.0 || q.x > 1.0 || q.y < 0.0 || q.y > 1.0) atten = 0.0;
  }
  return _LightColor.rgb * max(0.0, dot(n, normalize(toLight))) * atten;
}
void main() { gl_FragColor = vec4(Light(), 0.0); }
#endif
" }
SubProgram "gles3 " { SetTexture 0 [_CameraDepthTexture] 2D SetTexture 1 [_CameraNormalsTexture] 2D "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform highp mat4 _CameraViewToWorld;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp float _LightAsQuad;
varying highp vec4 v_screen;
varying highp vec3 v_ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  v_screen = gl_Position;
  highp vec3 volumeRay = (_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos.xyz;
  highp vec3 quadRay = (_CameraViewToWorld * vec4(_glesNormal, 0.0)).xyz;
  v_ray = _LightAsQuad > 0.5 ? quadRay : volumeRay;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp vec4 _LightKind;
uniform highp vec4 _CameraForwardDir;
varying highp vec4 v_screen;
varying highp vec3 v_ray;
highp vec3 Light() {
  highp vec2 uv = v_screen.xy / v_screen.w * 0.5 + 0.5;
  highp float d = texture2D(_CameraDepthTexture, uv).r;
  highp float eye = 1.0 / (_ZBufferParams.z * d + _ZBufferParams.w);
  highp vec3 world = _WorldSpaceCameraPos.xyz + v_ray * (eye / dot(v_ray, _CameraForwardDir.xyz));
  highp vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
  if (_LightKind.x > 0.5 && _LightKind.x < 1.5)
    return _LightColor.rgb * max(0.0, dot(n, -_LightDir.xyz));
  highp vec3 toLight = _LightPos.xyz - world;
  highp float atten = 1.0 / (1.0 + 25.0 * dot(toLight, toLight) * _LightPos.w);
  if (dot(toLight, toLight) * _LightPos.w > 1.0) atten = 0.0;
  if (_LightKind.x < 0.5) {
    highp vec4 p = _LightMatrix0 * vec4(world, 1.0);
    highp vec2 q = p.xy / p.w;
    if (p.w <= 0.0 || q.x < 0.0 || q.x > 1.0 || q.y < 0.0 || q.y > 1.0) atten = 0.0;
  }
  return _LightColor.rgb * max(0.0, dot(n, normalize(toLight))) * atten;
}
void main() { gl_FragColor = vec4(Light(), 0.0); }
#endif
" }
}
  }
}
}
