Shader "Tavro/Vertex Color Lit" {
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
varying lowp vec4 xlv_COLOR;
void main() {
    // The model's colours are its vertex colours (the importer writes each part's material colour there). A light
    // over the viewer's shoulder, in eye space, and a floor of ambient light so no side goes black.
    vec3 eyeNormal = normalize((glstate_matrix_modelview0 * vec4(_glesNormal, 0.0)).xyz);
    float diffuse = max(dot(eyeNormal, normalize(vec3(0.3, 0.6, 0.75))), 0.0);
    xlv_COLOR = vec4(_glesColor.rgb * (0.4 + 0.6 * diffuse), _glesColor.a);
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main() {
    gl_FragColor = xlv_COLOR;
}
#endif
" } }
    }
}
}
