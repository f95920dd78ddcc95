// A camera's depth textures: the scene's depth (and view-space normals) drawn from the culled nodes with the
// built-in depth shaders before the camera draws its scene, for shaders that read "_CameraDepthTexture" or
// "_CameraDepthNormalsTexture" (soft particles, image effects).
#include <algorithm>
#include <string>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ScriptMapper.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderKeywords.h"

namespace {

constexpr int kDepthPrePassPath = 2;
constexpr int kDepthRTFormatARGB32 = 0;
constexpr int kDepthRTFormatDepth = 1;
constexpr int kDepthBuffer24 = 2;

// One GLSL ES 1.00 text serves the GL ES 2 and GL ES 3 devices. (The texts are built by appending: chains of
// string sums draw a false array-bounds warning from the compiler.)
void AppendGlesPrograms(std::string& out, const char* textures, const std::string& body) {
    out += "    Program \"vp\" {\nSubProgram \"gles \" { ";
    out += textures;
    out += "\"!!GLES\n";
    out += body;
    out += "\" }\nSubProgram \"gles3 \" { ";
    out += textures;
    out += "\"!!GLES3\n";
    out += body;
    out += "\" }\n}\n";
}

// Opaque objects write their depth; cut-out ones only where their texture's alpha passes the material's cut-off.
// `varyings` are declared in both stages, `vertexBody` fills them, `output` defines DepthOutput() for the fragment.
std::string DepthShaderText(const char* name, const char* passState, const char* varyings, const char* vertexBody,
                            const char* output) {
    std::string vertex = "#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec3 _glesNormal;\n"
                         "attribute vec4 _glesMultiTexCoord0;\nuniform mat4 glstate_matrix_mvp;\n"
                         "uniform mat4 glstate_matrix_modelview0;\nuniform mat4 glstate_matrix_invtrans_modelview0;\n"
                         "uniform highp vec4 _ProjectionParams;\n";
    vertex += varyings;
    vertex += "void main() {\n  gl_Position = glstate_matrix_mvp * _glesVertex;\n";
    vertex += vertexBody;
    vertex += "}\n#endif\n#ifdef FRAGMENT\n";
    vertex += varyings;
    vertex += output;
    const std::string opaque = vertex + "void main() { gl_FragColor = DepthOutput(); }\n#endif\n";
    const std::string cutout = vertex + "uniform sampler2D _MainTex;\nuniform highp vec4 _Color;\n"
                                        "uniform highp float _Cutoff;\nvoid main() {\n"
                                        "  if (texture2D(_MainTex, v_uv).a * _Color.a < _Cutoff) discard;\n"
                                        "  gl_FragColor = DepthOutput();\n}\n#endif\n";
    std::string text = "Shader \"";
    text += name;
    text += "\" {\nProperties { _MainTex (\"Base\", 2D) = \"white\" {} _Color (\"Color\", Color) = (1, 1, 1, 1) "
            "_Cutoff (\"Cut-off\", Range(0, 1)) = 0.5 }\n";
    text += "SubShader { Tags { \"RenderType\" = \"Opaque\" }\n  Pass { ";
    text += passState;
    text += "\n";
    AppendGlesPrograms(text, "", opaque);
    text += "  }\n}\nSubShader { Tags { \"RenderType\" = \"TransparentCutout\" }\n  Pass { ";
    text += passState;
    text += "\n";
    AppendGlesPrograms(text, "SetTexture 0 [_MainTex] 2D ", cutout);
    text += "  }\n}\n}\n";
    return text;
}

std::string DepthTextureShaderText() {
    // The depth texture keeps only the depth buffer: no colour is written (the pre-pass draws its leftover objects
    // into the depth of its normals buffer with it).
    return DepthShaderText("Hidden/Camera-DepthTexture", "ColorMask 0", "varying highp vec2 v_uv;\n",
                           "  v_uv = _glesMultiTexCoord0.xy;\n", "highp vec4 DepthOutput() { return vec4(0.0); }\n");
}

std::string DepthNormalsShaderText() {
    // The view-space normal in xy (stereographic, scaled by 1 / 1.7777 into 0..1) and the depth over the far plane
    // in zw (two 8-bit halves): a normal facing the camera at the far plane is the clear colour (0.5, 0.5, 1, 1).
    return DepthShaderText(
        "Hidden/Camera-DepthNormalTexture", "", "varying highp vec2 v_uv;\nvarying highp vec4 v_normalDepth;\n",
        "  v_uv = _glesMultiTexCoord0.xy;\n"
        "  v_normalDepth.xyz = (glstate_matrix_invtrans_modelview0 * vec4(_glesNormal, 0.0)).xyz;\n"
        "  v_normalDepth.w = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;\n",
        "highp vec4 DepthOutput() {\n"
        "  highp vec3 n = normalize(v_normalDepth.xyz);\n"
        "  highp vec2 normal = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;\n"
        "  highp vec2 depth = fract(vec2(1.0, 255.0) * clamp(v_normalDepth.w, 0.0, 0.999));\n"
        "  depth.x -= depth.y / 255.0;\n"
        "  return vec4(normal, depth);\n"
        "}\n");
}

// The engine's own shaders, kept by pointer and instance ID: engine clean-up may destroy them, and one whose ID no
// longer resolves to it is made again.
struct OwnDepthShader {
    Shader* shader = nullptr;
    int32_t id = 0;
};
OwnDepthShader g_OwnDepthShaders[2];

Shader* FindDepthShader(const char* name, int slot, std::string (*text)()) {
    Shader* shader = GetScriptMapper().FindShader(name);
    if (shader == nullptr) {
        OwnDepthShader& own = g_OwnDepthShaders[slot];
        if (own.shader != nullptr && Object::IDToPointer(own.id) != own.shader)
            own.shader = nullptr;
        if (own.shader == nullptr) {
            own.shader = Shader::CreateShaderFromText(text());
            if (own.shader != nullptr)
                own.shader->SetHideFlags(13);
            own.id = own.shader != nullptr ? own.shader->GetInstanceID() : 0;
        }
        shader = own.shader;
    }
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}

} // namespace

Shader* GetCameraDepthTextureShader() {
    return FindDepthShader("Hidden/Camera-DepthTexture", 0, &DepthTextureShaderText);
}

Shader* GetCameraDepthNormalsTextureShader() {
    return FindDepthShader("Hidden/Camera-DepthNormalTexture", 1, &DepthNormalsShaderText);
}

void CleanupCameraDepthShaders() {
    for (OwnDepthShader& own : g_OwnDepthShaders) {
        if (own.shader != nullptr && Object::IDToPointer(own.id) == own.shader)
            DestroySingleObject(own.shader);
        own = OwnDepthShader();
    }
}

namespace {

// Draws the visible nodes into a fresh pool temporary of the camera's pixel size (released first: the slot's texture
// of the last render) and exposes it as the global texture `name`. Nothing without a shader or a texture.
void RenderDepthTexture(Camera& camera, const CullResults& results, Shader* shader, RenderTexture*& slot, int format,
                        const float clear[4], const char* name) {
    if (shader == nullptr)
        return;
    RenderTexturePool& pool = GetRenderTexturePool();
    if (slot != nullptr)
        pool.ReleaseTemporary(slot);
    slot = nullptr;
    int rect[4];
    RectRoundToInt(camera.GetScreenViewportRect(true), rect);
    const int width = std::max(rect[2], 1), height = std::max(rect[3], 1);
    RenderTexture* texture = pool.GetTemporary(width, height, kDepthBuffer24, format, 0, 1, 1);
    if (texture == nullptr)
        return;
    slot = texture;
    texture->SetFilterMode(0);
    if (!texture->IsCreated())
        texture->Create();
    GfxDevice& device = GetGfxDevice();
    RenderTexture::SetActive(texture);
    device.SetViewport(0, 0, width, height);
    ClearRenderTarget(kGfxClearAll, clear, 1.0f, 0);
    camera.SetupRender(0);
    RenderSceneShaderReplacement(results.renderNodes, shader, "RenderType");
    device.SetNormalizationBackface(0, false);
    const int32_t id = Tincture::PropertyNameRegistry::Init(name);
    texture->SetGlobalShaderProperty(id);
}

} // namespace

void Camera::PrepareDepthTextures(const CullResults& results) {
    const bool softParticles = GetRenderQuality().softParticles;
    const bool prePass = results.sceneCullParameters.renderPath == kDepthPrePassPath;
    g_ShaderKeywords.Disable(ShaderKeyword::kSoftParticlesOn);
    if (softParticles && prePass)
        g_ShaderKeywords.Enable(ShaderKeyword::kSoftParticlesOn);
    const DeviceCaps& caps = GetDeviceCaps();
    uint32_t mode = m_DepthTextureMode;
    if (prePass) {
        // The pre-pass leaves its own depth texture where the device can sample depth, and always its
        // depth-normals texture.
        if (caps.hasNativeDepthTexture)
            mode &= ~1u;
        else
            mode |= 1u;
        mode &= ~2u;
    }
    if (mode == 0 || !caps.hasRenderToTexture || caps.shaderLevel < 20 ||
        !caps.renderTextureFormatSupported[kDepthRTFormatDepth])
        return;
    if ((mode & 1) != 0 && softParticles)
        g_ShaderKeywords.Enable(ShaderKeyword::kSoftParticlesOn);
    if (!IsValidToRender())
        return;
    if ((mode & 1) != 0) {
        const float white[4] = {1, 1, 1, 1};
        RenderDepthTexture(*this, results, GetCameraDepthTextureShader(), m_DepthTexture, kDepthRTFormatDepth, white,
                           "_CameraDepthTexture");
    }
    if ((mode & 2) != 0) {
        const float flat[4] = {0.5f, 0.5f, 1.0f, 1.0f};
        RenderDepthTexture(*this, results, GetCameraDepthNormalsTextureShader(), m_DepthNormalsTexture,
                           kDepthRTFormatARGB32, flat, "_CameraDepthNormalsTexture");
    }
    const int renderer = GetGfxDevice().GetRenderer();
    if (renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES20Desktop ||
        renderer == kGfxRendererOpenGLES30)
        RenderTexture::SetActive(m_CurrentTargetTexture);
}

void Camera::ReleaseDepthTextures() {
    RenderTexturePool& pool = GetRenderTexturePool();
    for (RenderTexture** slot : {&m_DepthTexture, &m_DepthNormalsTexture}) {
        if (*slot != nullptr)
            pool.ReleaseTemporary(*slot);
        *slot = nullptr;
    }
}
