/*
 * Sets device matrices, viewports, built-in shader parameters and global keywords for the render
 * loops, and warms up shader variants. The functions act mostly through shared state, the graphics
 * device and g_ShaderKeywords, so what a call sets stays in effect for later draws until it is set
 * again. The pixel-rectangle helpers build on one another: SetupWindowPixelMatrix calls
 * SetViewportFromRect, which passes its rounded rectangle through SetViewportFlipped before the
 * device sees it. Order matters for matrices: setting the view resets the world matrix, so code
 * that restores them puts the world last.
 */
#include "engine/render/loop/RenderUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/utility/SystemInfo.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/culling/CullingGeometry.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/render/texture/BuiltinTextures.h"
#include "engine/render/texture/Texture.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/ShaderRuntime.h"

namespace {


// Scans the whole table without stopping at a match, so if a name occurred twice the last index
// would win. An unknown name gives -1, which BindLightmapTexture takes as a reason to do nothing.
int FindBuiltinTextureParam(const char* name) {
    int index = -1;
    for (int i = 0; i < kBuiltinTextureCount; ++i)
        if (std::strcmp(GetBuiltinTextureName(i), name) == 0)
            index = i;
    return index;
}

// The built-in parameter tables are fixed, so the lightmap slots are looked up by name once, not per draw.
struct LightmapParams {
    // The lookups run when the struct is constructed. A negative slot means the parameter does not
    // exist, and the code that writes these slots tests for that first.
    int lightmap = FindBuiltinTextureParam("tavro_Lightmap");
    int lightmapInd = FindBuiltinTextureParam("tavro_LightmapInd");
    int lightmapThird = FindBuiltinTextureParam("tavro_LightmapThird");
    int scaleOffset = FindBuiltinVectorParam("tavro_LightmapST");
    int matrix = FindBuiltinMatrixParam("tavro_LightmapMatrix");
};

const LightmapParams& GetLightmapParams() {
    // Built on the first call, which does the name lookups; later calls return the same object.
    static const LightmapParams params;
    return params;
}

void BindLightmapTexture(int index, int32_t textureID) {
    if (index < 0)
        return;
    // The settings hold device texture IDs; a missing one (0) binds the engine's default 2D texture, so a dual or
    // directional lightmap without its second or third texture samples a defined texture rather than none.
    BuiltinTextureBinding binding;
    binding.texture = textureID != 0 ? TextureID(textureID) : GetDefaultTextureIDForDimension(kTexDim2D);
    binding.dimension = kTexDim2D;
    GetGfxDevice().GetBuiltinParamValues().SetTexture(index, binding);
}

// The keyword set is global, so switching one half of an on/off pair leaves the other as it was.
// SetupLightmaps therefore switches both halves in both of its branches.
void SwitchLightmapKeyword(ShaderKeyword::BuiltinKeyword name, bool on) {
    const int keyword = ShaderKeyword::Builtin(name);
    if (on)
        g_ShaderKeywords.Enable(keyword);
    else
        g_ShaderKeywords.Disable(keyword);
}

} // namespace

// The returned index is not needed here: this call fixes the keyword's place at start-up, and
// LODFadeKeyword() asks for the same name to get the index.
void RegisterLODFadeKeyword() {
    ShaderKeyword::RegisterAtStartup("ENABLE_LOD_FADE");
}

int LODFadeKeyword() {
    // Registered at start-up (RegisterRenderClasses) right after the built-ins, so the index is the same in every
    // registry; a program that never started the render module registers it here.
    static const int keyword = ShaderKeyword::RegisterAtStartup("ENABLE_LOD_FADE");
    return keyword;
}

// The inverse scale goes to two places, the device state and w of the instance vector, with the
// fade in z. A draw that skips this call inherits the values and the keyword of the draw before
// it.
void SetObjectScaleAndLODFade(GfxDevice& device, float lodFade, float invScale) {
    device.SetInverseScale(invScale);
    device.GetBuiltinParamValues().SetInstanceVector(0.0f, 0.0f, lodFade, invScale);
    // The comparison is exact: 0.999f itself turns the keyword off, while 1.0f or 0.998f turns it
    // on.
    if (lodFade != 0.999f)
        g_ShaderKeywords.Enable(LODFadeKeyword());
    else
        g_ShaderKeywords.Disable(LODFadeKeyword());
}

namespace {

// No active render texture means the device draws to the screen, where the vertical direction can
// differ; the half-pixel shifts and the viewport flip branch on this.
bool IsDrawingIntoTexture(const GfxDevice& device) {
    return device.GetActiveRenderTexture() != nullptr;
}

} // namespace

void SetupFullScreenOrthoMatrix(float nearPlane, float farPlane, bool noHalfPixelOffset, GfxDevice& device) {
    float dx = 0.0f, dy = 0.0f;
    if (device.UsesHalfTexelOffset() && !noHalfPixelOffset) {
        int viewport[4];
        device.GetViewport(viewport);
        // Half a pixel in the projection's 0..1 range: a viewport 800 pixels wide gives 0.5 / 800
        // = 0.000625. An empty viewport gives no shift instead of a division by zero.
        dx = viewport[2] != 0 ? 0.5f / float(viewport[2]) : 0.0f;
        dy = viewport[3] != 0 ? 0.5f / float(viewport[3]) : 0.0f;
        if (!IsDrawingIntoTexture(device))
            dy = -dy;
    }
    Matrix4x4f projection;
    // The window keeps its size of 1 and just moves, so a positive dx shifts what is drawn to the
    // left and a negative dy shifts it towards larger clip-space y.
    projection.SetOrtho(dx, dx + 1, dy, dy + 1, nearPlane, farPlane);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(Matrix4x4f().m_Data);
}

void SetViewportFlipped(GfxDevice& device, int rect[4]) {
    if (IsDrawingIntoTexture(device) || (device.UsesOpenGLTextureCoords() && !device.GetInvertProjectionMatrix()))
        return;
    const int renderer = device.GetRenderer();
    // The GL ES and Metal devices know their current target's height; the others draw into the screen.
    const bool ownHeight = renderer == 1 || renderer == 2 || renderer == kGfxRendererMetal;
    const int targetHeight = ownHeight ? device.GetCurrentTargetHeight() : (GetScreenManager() != nullptr ? int(GetScreenManager()->GetHeight()) : 0);
    // With a target height of 600, y = 100 and height = 200 become y = 300 and height 200. With y
    // = 500 the rectangle reaches past the top edge, so y is held at 0 and the height below is cut
    // to 600 - 500 = 100.
    const int y = std::max(targetHeight - rect[1] - rect[3], 0);
    // Needs the original bottom-up y, so rect[1] is overwritten after this line.
    rect[3] = (targetHeight - rect[1]) - y;
    rect[1] = y;
}

void SetViewportFromRect(GfxDevice& device, float x, float y, float width, float height) {
    // The floor matters for negative positions, where a plain cast truncates towards zero: x =
    // -1.2 gives floor(-0.7) = -1, while casting -0.7 would give 0. For sizes of zero or more the
    // cast alone rounds the same way.
    int rect[4] = {int(std::floor(x + 0.5f)), int(std::floor(y + 0.5f)), int(width + 0.5f), int(height + 0.5f)};
    SetViewportFlipped(device, rect);
    device.SetViewport(rect[0], rect[1], rect[2], rect[3]);
}

Matrix4x4f SetupOrthoMatrixForRect(float x, float y, float width, float height) {
    Matrix4x4f projection;
    projection.SetOrtho(x, x + width, y, y + height, -1.0f, 100.0f);
    return projection;
}

void ApplyHalfPixelOffset(GfxDevice& device, Matrix4x4f& projection, bool flipY) {
    if (!device.UsesHalfTexelOffset())
        return;
    // Multiplying by the diagonal turns half a pixel into clip units: a projection 800 units wide
    // has m_Data[0] = 2 / 800 = 0.0025, so the x translation changes by 0.00125. On the screen
    // with flipY the two negations cancel and dy is 0.5 again.
    float dy = IsDrawingIntoTexture(device) ? 0.5f : -0.5f;
    if (flipY)
        dy = -dy;
    // Column-major: the translation is column 3, the x and y scales the diagonal.
    projection.m_Data[12] -= 0.5f * projection.m_Data[0];
    projection.m_Data[13] -= dy * projection.m_Data[5];
}

void SetupWindowPixelMatrix(GfxDevice& device, float x, float y, float width, float height) {
    // The viewport is rounded to whole pixels while the projection keeps the rectangle as given: a
    // window at x = 10.4 has its viewport start at 10 and its projection at 10.4.
    SetViewportFromRect(device, x, y, width, height);
    // Exact over the window: callers place their pixels themselves.
    device.SetProjectionMatrix(SetupOrthoMatrixForRect(x, y, width, height));
    device.SetViewMatrix(Matrix4x4f().m_Data);
}

// Works from the matrices the device holds at the time of the call, so both must be set before it,
// and it has to run again after either changes.
void SetCameraClipPlaneConstants(GfxDevice& device) {
    Matrix4x4f projection, view;
    std::memcpy(projection.m_Data, device.GetProjectionMatrix(), sizeof projection.m_Data);
    std::memcpy(view.m_Data, device.GetViewMatrix(), sizeof view.m_Data);
    // The view applies first and the projection second, so the planes extracted from the product
    // are in world space.
    const Matrix4x4f worldToClip = projection * view;
    Plane planes[6];
    ExtractProjectionPlanes(worldToClip, planes);
    // The planes go into six consecutive slots counted from this one, so the built-in table must
    // keep them adjacent and in order.
    static const int first = FindBuiltinVectorParam("tavro_CameraWorldClipPlanes0");
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    for (int i = 0; i < 6; ++i)
        values.SetVector(first + i, planes[i].normal.x, planes[i].normal.y, planes[i].normal.z, planes[i].distance);
}

// The world matrix is copied whatever the flag says; the flag takes effect in the destructor.
SavedDeviceMatrices::SavedDeviceMatrices(bool viewAndProjectionOnly) : m_ViewAndProjectionOnly(viewAndProjectionOnly) {
    GfxDevice& device = GetGfxDevice();
    std::memcpy(m_World.m_Data, device.GetWorldMatrix(), sizeof m_World.m_Data);
    std::memcpy(m_View.m_Data, device.GetViewMatrix(), sizeof m_View.m_Data);
    std::memcpy(m_Projection.m_Data, device.GetProjectionMatrix(), sizeof m_Projection.m_Data);
}

SavedDeviceMatrices::~SavedDeviceMatrices() {
    GfxDevice& device = GetGfxDevice();
    device.SetProjectionMatrix(m_Projection);
    device.SetViewMatrix(m_View.m_Data);
    // Has to follow the view, which resets the world matrix. When the flag is set the old world
    // matrix does not come back, and the next draw must set its own.
    if (!m_ViewAndProjectionOnly)
        device.SetWorldMatrix(m_World.m_Data);
    SetCameraClipPlaneConstants(device);
}

// Both outcomes write both keyword pairs, so nothing of the previous object's lightmap keywords
// survives. The array scaleOffset holds x scale, y scale, x offset and y offset, and it is read
// just when a lightmap is found.
bool SetupLightmaps(const LightmapSet& lightmaps, int lightmapIndex, const float scaleOffset[4], bool setMatrix) {
    if (lightmapIndex >= 0 && lightmapIndex < lightmaps.count && lightmaps.entries[lightmapIndex].main != 0) {
        const LightmapEntry& entry = lightmaps.entries[lightmapIndex];
        SwitchLightmapKeyword(ShaderKeyword::kLightmapOn, true);
        SwitchLightmapKeyword(ShaderKeyword::kLightmapOff, false);
        const bool directional = lightmaps.mode == 2;
        SwitchLightmapKeyword(ShaderKeyword::kDirLightmapOn, directional);
        SwitchLightmapKeyword(ShaderKeyword::kDirLightmapOff, !directional);
        const LightmapParams& params = GetLightmapParams();
        BindLightmapTexture(params.lightmap, entry.main);
        BindLightmapTexture(params.lightmapInd, entry.second);
        BindLightmapTexture(params.lightmapThird, entry.third);
        BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
        if (params.scaleOffset >= 0)
            values.SetVector(params.scaleOffset, scaleOffset);
        if (setMatrix) {
            // The same transform as a column-major matrix, with the scales on the diagonal and the
            // offsets in the fourth column. For {0.5, 0.5, 0.25, 0} a coordinate u = 1 becomes 0.5
            // + 0.25 = 0.75.
            Matrix4x4f m;
            m.m_Data[0] = scaleOffset[0];
            m.m_Data[5] = scaleOffset[1];
            m.m_Data[12] = scaleOffset[2];
            m.m_Data[13] = scaleOffset[3];
            if (params.matrix >= 0)
                values.SetMatrix(params.matrix, m);
        }
        return true;
    }
    // This path changes keywords alone; textures, vector and matrix of an earlier lightmapped
    // object stay set.
    SwitchLightmapKeyword(ShaderKeyword::kLightmapOff, true);
    SwitchLightmapKeyword(ShaderKeyword::kLightmapOn, false);
    SwitchLightmapKeyword(ShaderKeyword::kDirLightmapOff, true);
    SwitchLightmapKeyword(ShaderKeyword::kDirLightmapOn, false);
    return false;
}

void SetupObjectMatrix(const Matrix4x4f& matrix, int transformType) {
    GetGfxDevice().SetWorldMatrixAndType(matrix.m_Data, transformType);
}

bool IsSoftVegetationEnabled() {
    return GetRenderQuality().softVegetation;
}

// Missing information counts as permission: without a shader, a parsed form or sub-shaders, or
// with a pass index out of range, the answer is true.
bool CheckShaderPassRequireOptions(int pass, const Material& material) {
    Shader* shader = material.GetShader();
    const Tincture::Shader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
    if (parsed == nullptr || parsed->subShaders.empty())
        return true;
    const Tincture::SubShader& sub = *parsed->subShaders[size_t(std::max(parsed->activeSubShader, 0))];
    if (pass < 0 || size_t(pass) >= sub.passes.size())
        return true;
    // The pass's word keeps its light mode in the upper half: only bits 0-15 are options.
    const uint32_t options = sub.passes[size_t(pass)]->GetLightModeAndOptions() & 0xffffu;
    // Bit 0 is the soft vegetation requirement. With options = 1 the setting enabled gives 1 &
    // 0xfffe = 0 and the pass may run; disabled, 1 & 0xffff = 1 refuses it. Bits 1-15 refuse the
    // pass under both settings.
    const uint32_t forbidding = IsSoftVegetationEnabled() ? 0xfffeu : 0xffffu;
    return (options & forbidding) == 0;
}

void WarmupAllShaders() {
    GfxDevice& device = GetGfxDevice();
    bool began = false;
    // A frame begun here is also ended here, on the invalid-state exit too; a frame the caller
    // already opened stays open.
    if (!device.IsInsideFrame()) {
        device.BeginFrame();
        began = true;
        if (!device.IsValidState()) {
            device.EndFrame();
            return;
        }
    }
    const double start = GetTimeSinceStartup();
    DynamicVBO& dynamic = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (dynamic.GetChunk(0x3fu, 3, 0, kPrimitiveTriangles, vertices, indices)) {
        // Zeroed vertices put the three corners at the same point, so the triangle covers no
        // pixels. The one chunk serves all the draws below.
        std::memset(vertices, 0, size_t(dynamic.GetChunkStride()) * 3);
        dynamic.ReleaseChunk(3, 0);
        Matrix4x4f world, view, projection;
        CopyMatrix(device.GetWorldMatrix(), world.m_Data);
        CopyMatrix(device.GetViewMatrix(), view.m_Data);
        CopyMatrix(device.GetProjectionMatrix(), projection.m_Data);
        Matrix4x4f ortho;
        ortho.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        device.SetProjectionMatrix(ortho);

        std::vector<Object*> shaders;
        Object::FindObjectsOfType(Shader::kClassID, &shaders, true);
        // These two sets span all the shaders, so a pass or program that several of them share is
        // handled once.
        std::set<const Tincture::Pass*> passesDone;
        std::set<const Tincture::Program*> programsDone;
        int shaderCount = 0;
        int combinations = 0;
        for (Object* object : shaders) {
            auto* shader = static_cast<Shader*>(object);
            const Tincture::Shader* parsed = shader->GetParsedForm();
            if (parsed == nullptr)
                continue;
            const ShaderKeywordSet saved = g_ShaderKeywords;
            for (const Tincture::SubShader* sub : parsed->subShaders)
                for (Tincture::Pass* pass : sub->passes) {
                    if (pass->type != Tincture::Pass::kNormal || !passesDone.insert(pass).second)
                        continue;
                    // The program with more variants; one without variants is still a program, whose loop draws
                    // nothing.
                    Tincture::Program* vp = pass->state.GetProgram(kShaderVertex);
                    Tincture::Program* fp = pass->state.GetProgram(kShaderFragment);
                    Tincture::Program* program = vp;
                    // The first test also guards the second: vp is dereferenced just when it is
                    // not null. With 4 vertex and 12 fragment variants the fragment program is
                    // chosen; on a tie the vertex program stays.
                    if (program == nullptr || (fp != nullptr && fp->GetSubProgramCount() > vp->GetSubProgramCount()))
                        program = fp;
                    auto draw = [&] {
                        const VertexChannelBindings* channels =
                            pass->ApplyPass(0, Tincture::GetGlobalProperties(), g_ShaderKeywords, shader);
                        if (channels != nullptr)
                            dynamic.DrawChunk(*channels);
                        // Counts attempts: a variant whose ApplyPass returned no channels is
                        // included though nothing was drawn.
                        ++combinations;
                    };
                    if (program == nullptr) {
                        draw();
                        continue;
                    }
                    if (!programsDone.insert(program).second)
                        continue;
                    for (int k = 0; k < program->GetSubProgramCount(); ++k) {
                        // The keywords must be set before draw(), since ApplyPass receives the
                        // global set to work with.
                        g_ShaderKeywords.SetMask(program->GetKeywordsAt(k));
                        draw();
                    }
                }
            // The loop above leaves the last variant's keywords in the global set, so the copy
            // taken before this shader goes back.
            g_ShaderKeywords = saved;
            ++shaderCount;
        }
        PrintfConsole("Shader warmup: %i shaders %i combinations %.3fs\n", shaderCount, combinations,
                      GetTimeSinceStartup() - start);
        device.SetProjectionMatrix(projection);
        device.SetViewMatrix(view.m_Data);
        device.SetWorldMatrix(world.m_Data);
    }
    if (began)
        device.EndFrame();
}

bool IsOcclusionPortalOpen(const GameObject* gameObject, bool open) {
    return gameObject == nullptr || !gameObject->IsActive() || open;
}
