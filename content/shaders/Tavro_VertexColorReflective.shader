Shader "Tavro/Vertex Color Reflective" {
Properties {
    _Cube ("Reflection", Cube) = "" {}
}
SubShader {
    Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
    Pass {
        ZWrite On Cull Back Lighting Off
        Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
varying lowp vec4 xlv_COLOR;
varying mediump vec3 xlv_TEXCOORD0;
varying lowp float xlv_TEXCOORD1;
void main() {
    // Lit as the plain vertex-colour models are (a light over the viewer's shoulder, a floor of ambient light).
    vec3 eyeNormal = normalize((glstate_matrix_modelview0 * vec4(_glesNormal, 0.0)).xyz);
    float diffuse = max(dot(eyeNormal, normalize(vec3(0.3, 0.6, 0.75))), 0.0);
    xlv_COLOR = vec4(_glesColor.rgb * (0.4 + 0.6 * diffuse), _glesColor.a);
    // The view reflected about the surface, in the world, where the map's cube map lies.
    vec3 worldPos = (_Object2World * _glesVertex).xyz;
    vec3 worldNormal = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
    xlv_TEXCOORD0 = reflect(worldPos - _WorldSpaceCameraPos, worldNormal);
    // How much of it shows: most on grey metal (chrome), little on a strong paint, which keeps its colour.
    float saturation = max(max(_glesColor.r, _glesColor.g), _glesColor.b) -
                       min(min(_glesColor.r, _glesColor.g), _glesColor.b);
    xlv_TEXCOORD1 = mix(0.6, 0.2, saturation);
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform lowp samplerCube _Cube;
varying lowp vec4 xlv_COLOR;
varying mediump vec3 xlv_TEXCOORD0;
varying lowp float xlv_TEXCOORD1;
void main() {
    // The environment lightens and tints the surface by how far it lies from middle grey: the sky shows on the
    // upper faces and the ground darkens the lower ones. Without a map's cube map the engine's default cube is
    // middle grey, and the model looks as a plain lit one.
    lowp vec3 environment = textureCube(_Cube, xlv_TEXCOORD0).rgb;
    gl_FragColor = vec4(xlv_COLOR.rgb + (environment - 0.5) * xlv_TEXCOORD1, xlv_COLOR.a);
}
#endif
" } }
    }
}
}
