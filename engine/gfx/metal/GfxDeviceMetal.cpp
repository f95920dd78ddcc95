/*
 * Implements the Metal graphics device by recording render state in members, built-in shader
 * parameters and the process-wide MetalFrameState. Setters mostly store a value and raise a dirty
 * flag or mask bit; derived data such as the world-view matrix is worked out when asked for.
 * Texture combiners run from creation through SetTextureCombiners and SetTexturesThreadable to
 * ApplyTextureCombiners, which fills the texture units that the generation queries read. Shader
 * binding sizes the constant buffers of all stages before any values are written. Frame calls pass
 * the current and completed frame numbers to the per-frame buffers, and presenting closes the
 * render pass and invalidates the state.
 */
#include "engine/gfx/metal/GfxDeviceMetal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/TextureIDMap.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/metal/FixedFunctionMetal.h"
#include "engine/gfx/metal/GpuProgramMetal.h"
#include "engine/gfx/metal/MetalVBO.h"
#include "engine/gfx/metal/MetalVertexLayouts.h"

namespace {
// A combiner set of the Metal device: the caller's stages and 4 texture-generation bits per stage (15: none).
struct TextureCombinersMetal : TextureCombinersHandle {
    // All ones puts 15 in each of the eight 4-bit fields, so a set created without a sheet
    // overrides no stage's generation mode.
    uint32_t texGenBits = 0xFFFFFFFFu;
};
} // namespace

// The shared frame state is reset before this device's pointers and queue are written into it, so
// nothing stored here is lost to the reset. The back buffer handles point at surfaces inside that
// shared state, not at members of the device.
GfxDeviceMetal::GfxDeviceMetal(metal::Device& device)
    : m_MetalDevice(device), m_LayoutCache(new VertexLayoutCacheMetal()) {
    for (auto& kind : m_ActiveTextures)
        std::fill(kind, kind + 32, 0);
    MetalFrameState& s = GetMetalFrameState();
    ResetMetalFrameState();
    {
        // The device pointer is published under the same lock the destructor takes to clear it,
        // because completions can look it up.
        const std::lock_guard<std::mutex> lock(s.deviceLock);
        s.device = this;
    }
    ResolveMetalClasses();
    s.apiDevice = &device;
    s.commandQueue = GetMetalHostHooks().commandQueue;
    m_BackBufferColor = RenderSurfaceHandle(&s.backbufferColor);
    m_BackBufferDepth = RenderSurfaceHandle(&s.backbufferDepth);
    m_ConstBuffers.BeginFrame(0);
    ResetFrameState();
    InvalidateState();
    BeginFrameStats();
    m_Renderer = kGfxRendererMetal;
    m_UsesOpenGLTextureCoords = false;
    m_UsesHalfTexelOffset = false;
    m_ThreadableFlag = true;
    m_DeviceOption = -1;
    m_DepthBufferBitsMode = 2;
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    m_ConstantColorBuffer = device.newBufferWithBytes(white, sizeof(white), 0);
    m_FogBuffer = device.newBufferWithLength(32768, 0);
    m_FogBuffer->setLabel("FogConstantBuffer");
    // The first fog parameter is the density times a positive factor, so -1 matches no fog with a
    // non-negative density. The first EnableFog therefore finds a difference and writes an entry.
    std::fill(m_LastFogValues, m_LastFogValues + 8, -1.0f);
}

GfxDeviceMetal::~GfxDeviceMetal() {
    MetalFrameState& s = GetMetalFrameState();
    // Metal requires endEncoding before an encoder is released, so an open pass is closed before
    // anything else is torn down.
    if (s.encoder) {
        s.encoder->endEncoding();
        s.encoder.reset();
    }
    for (MetalRingBuffer& r : m_TransientIndexRing)
        r = MetalRingBuffer();
    m_DynamicVBO.reset();
    m_LayoutCache.reset();
    m_ConstBuffers.Release();
    m_SamplerCache.clear();
    // Every texture entry holds a texture of this device's API device.
    for (int32_t id : TextureIDMap::IDs(TextureRecordKind::kMetal))
        DeleteTextureMetal(TextureID(id));
    // The generated programs hold functions of this device's API objects: they go with it.
    ClearFixedFunctionProgramsMetal();
    // If another device has since registered itself in the shared state, its pointers are left
    // alone.
    if (s.device == this) {
        // A completion still to come must not find this device.
        const std::lock_guard<std::mutex> lock(s.deviceLock);
        s.device = nullptr;
        s.apiDevice = nullptr;
    }
}

// --- Transforms --------------------------------------------------------------------------------------------------
void GfxDeviceMetal::SetInvertProjectionMatrix(bool enable) {
    // An unchanged flag returns early, so repeated calls neither dirty the raster and
    // depth-stencil state nor recompute the device projection.
    if (enable == m_InvertProjectionMatrix)
        return;
    // _ProjectionParams.x and the built-in projection tell programs about the flip.
    GfxDevice::SetInvertProjectionMatrix(enable);
    // The flag is not assigned in this method itself, yet the recalculation at the end reads it,
    // so the base class call has to stay ahead of that step.
    m_TransformFlags |= kProjectionChanged;
    m_RasterDirty = m_DepthStencilDirty = true;
    // The draws' own projection follows at once. Render loops switch targets and draw before any new projection:
    // the deferred loop draws its normals and depth textures with the projection the camera set for its own target,
    // and its final pass back into the camera target with the one restored while the light buffer was bound. Kept
    // with the old flip, those draws would be upside down against the new winding, so their front faces culled.
    m_DeviceProjection = m_Projection;
    CalculateDeviceProjectionMatrix(m_DeviceProjection, false, m_InvertProjectionMatrix);
}

// Set the world matrix after the view matrix: SetViewMatrix puts the world back to identity.
void GfxDeviceMetal::SetWorldMatrix(const float matrix[16]) {
    m_World = Matrix4x4f(matrix);
    m_TransformFlags |= kWorldChanged;
}

// The view-projection product is built from the projection stored at this moment.
// SetProjectionMatrix does not rebuild it, so a new projection has to be set before the view for
// the product to include it.
void GfxDeviceMetal::SetViewMatrix(const float matrix[16]) {
    m_TransformFlags |= kWorldChanged | kViewChanged;
    const Matrix4x4f view(matrix);
    m_BuiltinParams.SetMatrix(kShaderMatView, view);
    m_BuiltinParams.SetMatrix(kShaderMatViewProj, m_BuiltinParams.GetMatrix(kShaderMatProj) * view);
    m_World.SetIdentity();
}

const float* GfxDeviceMetal::GetViewMatrix() const {
    return m_BuiltinParams.GetMatrix(kShaderMatView).GetPtr();
}

// Two versions are kept: the matrix as given, which goes to the built-in parameters, and a device
// version converted for Metal. SetInvertProjectionMatrix starts again from the unconverted one, so
// the conversion is never applied twice.
void GfxDeviceMetal::SetProjectionMatrix(const Matrix4x4f& matrix) {
    m_Projection = matrix;
    m_BuiltinParams.SetMatrix(kShaderMatProj, matrix);
    // Metal's clip space: depth 0..1 instead of -1..1, y flipped when rendering into a texture upside down.
    m_DeviceProjection = matrix;
    CalculateDeviceProjectionMatrix(m_DeviceProjection, false, m_InvertProjectionMatrix);
    m_TransformFlags |= kProjectionChanged;
}

// Multiplies only when the world or view has changed since the last call, then clears both flags
// and serves the cached product. Code that writes either matrix without raising its flag would get
// a stale result here.
void GfxDeviceMetal::GetWorldViewMatrix(Matrix4x4f& outMatrix) const {
    if ((m_TransformFlags & (kWorldChanged | kViewChanged)) != 0) {
        m_WorldView = m_BuiltinParams.GetMatrix(kShaderMatView) * m_World;
        const_cast<GfxDeviceMetal*>(this)->m_TransformFlags &= ~uint32_t(kWorldChanged | kViewChanged);
    }
    outMatrix = m_WorldView;
}

// The normalization mode is simply stored; only a change of the backface flag affects
// rasterization and marks that state dirty.
void GfxDeviceMetal::SetNormalizationBackface(int mode, bool backface) {
    m_NormalizationMode = mode;
    if (backface != m_Backface) {
        m_Backface = backface;
        m_RasterDirty = true;
    }
}

void GfxDeviceMetal::SetFrontFaceFlip(bool flip) {
    if (flip != m_FrontFaceFlip) {
        m_FrontFaceFlip = flip;
        m_RasterDirty = true;
    }
}

void GfxDeviceMetal::SetWireframe(bool wire) {
    if (wire != m_Wireframe) {
        m_Wireframe = wire;
        m_RasterDirty = true;
    }
}

// --- Lighting, material, fog --------------------------------------------------------------------------------------
void GfxDeviceMetal::SetLightingState(bool on, bool separateSpecular, int colorMaterial) {
    m_LightingOn = on;
    m_SpecularOn = separateSpecular;
    m_ColorMaterial = colorMaterial;
}

// Alpha is forced to 1 for ambient, specular and emissive, while diffuse keeps the caller's alpha.
// Shininess is clamped to 0..1 and scaled to 0..128: 0.5 is stored as 64, and 3 as 128.
void GfxDeviceMetal::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                 const float emissive[4], float shininess) {
    std::copy(ambient, ambient + 4, m_MatAmbient);
    std::copy(diffuse, diffuse + 4, m_MatDiffuse);
    std::copy(specular, specular + 4, m_MatSpecular);
    std::copy(emissive, emissive + 4, m_MatEmissive);
    m_MatAmbient[3] = m_MatSpecular[3] = m_MatEmissive[3] = 1.0f;
    // NaN compares false both ways: stored as 0 like a negative value.
    m_MatShininess = shininess >= 0.0f ? std::min(shininess, 1.0f) * 128.0f : 0.0f;
}

void GfxDeviceMetal::SetColor(const float color[4]) {
    m_BuiltinParams.SetVector(kShaderVecGlesFFColor, color);
}

// Sets the number of lights in use to startLight and blanks the rest. With a limit of 8 and
// startLight 3, the count becomes 3 and lights 3 to 7 get a black colour and a direction-style
// position (w is 0), so no values from earlier draws linger. SetLight does not touch the count.
void GfxDeviceMetal::DisableLights(int startLight) {
    const int maxLights = std::min(GetDeviceCaps().maxLights, 8);
    m_LightCount = std::clamp(startLight, 0, maxLights);
    for (int i = m_LightCount; i < maxLights; ++i) {
        m_BuiltinParams.SetVector(kShaderVecLightColor0 + i, 0, 0, 0, 0);
        m_BuiltinParams.SetVector(kShaderVecLightPosition0 + i, 0, 0, 1, 0);
    }
}

// An index outside the device's limit, or above 7, is ignored, which keeps the write to the type
// array in range.
void GfxDeviceMetal::SetLight(int light, const GfxVertexLight& data) {
    if (light < 0 || light >= std::min(GetDeviceCaps().maxLights, 8))
        return;
    m_LightTypes[light] = data.type;
    SetupVertexLightParams(light, data);
}

void GfxDeviceMetal::SetAmbient(const float ambient[4]) {
    m_BuiltinParams.SetVector(kShaderVecLightModelAmbient, ambient);
}

// For linear fog the last two parameters form a ramp over distance d, d * params[2] + params[3].
// With start 10 and end 60 the scale is 0.02, giving -0.02 and 1.2: the ramp is 1 at distance 10
// and 0 at 60. When start and end are within 0.0001 of each other the scale stays 0, which avoids
// dividing by almost nothing.
void GfxDeviceMetal::EnableFog(const GfxFogParams& fog) {
    m_FogParams = fog;
    float scale = 0.0f;
    if (fog.mode == kFogLinear && std::fabs(fog.end - fog.start) > 0.0001f)
        scale = 1.0f / (fog.end - fog.start);
    m_BuiltinParams.SetVector(kShaderVecGlesFogColor, fog.color);
    const float params[4] = {fog.density * 1.2011224f, fog.density * 1.442695f, fog.mode == kFogLinear ? -scale : 0.0f,
                             fog.mode == kFogLinear ? scale * fog.end : 0.0f};
    m_BuiltinParams.SetVector(kShaderVecGlesFogParams, params);
    float values[8];
    std::copy(params, params + 4, values);
    std::copy(fog.color, fog.color + 4, values + 4);
    // The built-in parameters are already updated by now; only the buffer write is skipped.
    // Unchanged fog keeps the current offset and so uses up no entry.
    if (std::memcmp(values, m_LastFogValues, sizeof(values)) == 0)
        return;
    std::copy(values, values + 8, m_LastFogValues);
    // Each change takes a fresh entry so that draws earlier in the frame keep reading theirs.
    m_FogOffset += 32;
    // The buffer holds 1024 entries of 32 bytes, with offsets from 0 to 32736; the next step wraps
    // to the start.
    if (m_FogOffset >= 32768)
        m_FogOffset = 0;
    // Bytes 0 to 15 of an entry are the four float parameters and bytes 16 to 23 the colour as
    // four half floats. The last 8 bytes are not written.
    uint8_t* entry = m_FogBuffer->contents() + m_FogOffset;
    std::memcpy(entry, params, 16);
    uint16_t color[4];
    FloatToHalf(fog.color, color, 4);
    std::memcpy(entry + 16, color, sizeof(color));
}

// The remembered fog values are kept, so enabling the same fog again reuses its buffer entry.
void GfxDeviceMetal::DisableFog() {
    m_FogParams.mode = kFogDisabled;
    m_FogParams.density = 0.0f;
}

// --- Viewport and scissor -----------------------------------------------------------------------------------------
void GfxDeviceMetal::SetViewport(int x, int y, int width, int height) {
    const int rect[4] = {x, y, width, height};
    std::copy(rect, rect + 4, m_Viewport);
    SetViewportMetal(rect);
}
void GfxDeviceMetal::GetViewport(int* values) const {
    std::copy(m_Viewport, m_Viewport + 4, values);
}
void GfxDeviceMetal::SetScissorRect(int x, int y, int width, int height) {
    const int rect[4] = {x, y, width, height};
    std::copy(rect, rect + 4, m_Scissor);
    SetScissorMetal(rect);
}
// The stored rectangle is untouched, so GetScissorRect still returns the last one set.
void GfxDeviceMetal::DisableScissor() {
    DisableScissorMetal();
}
void GfxDeviceMetal::GetScissorRect(int values[4]) const {
    std::copy(m_Scissor, m_Scissor + 4, values);
}

// --- Texture units ------------------------------------------------------------------------------------------------
void GfxDeviceMetal::SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) {
    if (unit < 0 || unit >= 8)
        return;
    TexUnit& u = m_TexUnits[unit];
    u.texGen = uint8_t(texGen);
    u.needsPosition = texGen == 2 || texGen == 3;
    u.needsNormal = texGen == 1 || texGen == 4 || texGen == 5;
    u.matrix = identity || matrix == nullptr ? Matrix4x4f() : Matrix4x4f(matrix);
    u.identity = identity;
    const Matrix4x4f& m = u.matrix;
    // A 2D texture needs a projective divide when the matrix's last row differs from 0, 0, 0, 1. A
    // last row of 0, 0, 1, 0, for instance, sets the flag; an identity transform or another
    // dimension never does.
    u.projected = dimension == kTexDim2D && !identity &&
                  (m.Get(3, 0) != 0.0f || m.Get(3, 1) != 0.0f || m.Get(3, 2) != 0.0f || m.Get(3, 3) != 1.0f);
    const uint32_t bit = 1u << unit;
    // The two masks mirror the per-unit flags so that the "any unit" queries need no loop. Change
    // flag and mask together.
    m_TexGenPositionMask = u.needsPosition ? m_TexGenPositionMask | bit : m_TexGenPositionMask & ~bit;
    m_TexGenNormalMask = u.needsNormal ? m_TexGenNormalMask | bit : m_TexGenNormalMask & ~bit;
}

// Returns null for a negative count, or for a positive count without stages. The stage array is
// referenced, not copied, so it must outlive the handle.
TextureCombinersHandle* GfxDeviceMetal::CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                               const Tincture::PropertySheet* sheet, bool, bool) {
    if (count < 0 || (count > 0 && stages == nullptr))
        return nullptr;
    auto* handle = new TextureCombinersMetal;
    handle->count = count;
    handle->stages = stages;
    // The pass's own sheet fixes each stage's texture-coordinate generation; 15 marks a stage whose texture that
    // sheet (and the global one) lacks, which then keeps the generation of the binding prepared at each draw. The
    // look-up must tell "missing" apart: the texture finds answer a default binding (mode 0) for a missing texture.
    const Tincture::TexEnvHooks& hooks = Tincture::GetTexEnvHooks();
    // Only eight stages fit in the 32 bits. Further stages stay in the handle but are cut off when
    // it is applied.
    for (int i = 0; sheet != nullptr && i < count && i < 8; ++i) {
        int dimension = -1, texGen = -1;
        if (hooks.getTextureInfo != nullptr)
            hooks.getTextureInfo(stages[i].textureNameID, sheet, &dimension, &texGen);
        const uint32_t mode = texGen < 0 ? 15u : uint32_t(texGen) & 15u;
        // Clears the stage's four bits, then inserts the mode. For stage 1 with mode 4, 0xFFFFFFFF
        // becomes 0xFFFFFF4F.
        handle->texGenBits = (handle->texGenBits & ~(15u << (4 * i))) | (mode << (4 * i));
    }
    return handle;
}

// The cast matters because the object was allocated as the derived type. The stage array is not
// freed, the caller's pointer is reset to null, and a null handle is harmless.
void GfxDeviceMetal::DeleteTextureCombiners(TextureCombinersHandle*& combiners) {
    delete static_cast<TextureCombinersMetal*>(combiners);
    combiners = nullptr;
}

// Prepares bindings on the stack from the drawing sheet, corrects their generation modes and hands
// them on. A null handle leaves the current texture units as they are.
void GfxDeviceMetal::SetTextureCombiners(TextureCombinersHandle* handle, const Tincture::PropertySheet* sheet) {
    if (handle == nullptr)
        return;
    const auto& combiners = static_cast<const TextureCombinersMetal&>(*handle);
    // The copy carries only the base fields, count and stages, so the generation bits are read
    // from the original handle. Clamping to 8 keeps the preparation within the two local arrays.
    TextureCombinersHandle clamped = *handle;
    clamped.count = std::clamp(handle->count, 0, 8);
    TexEnvData data[8];
    float colors[8][4] = {};
    PrepareTextureCombiners(clamped, sheet, data, clamped.count, colors);
    // The combiners' own generation modes win over those of the bindings prepared from the drawing sheet.
    for (int i = 0; i < clamped.count; ++i) {
        // The generation mode sits in bits 4 to 7 of the flags. With mode 3, flags of 0x12 become
        // 0x32 and the other bits survive.
        const uint32_t texGen = (combiners.texGenBits >> (4 * i)) & 15u;
        if (texGen != 15u)
            data[i].flags = uint16_t((data[i].flags & ~0xF0u) | (texGen << 4));
    }
    SetTexturesThreadable(*handle, data, colors);
}

// Binds bindings prepared elsewhere as they are: the worker of a threaded client hands over what the main thread
// prepared.
void GfxDeviceMetal::SetTexturesThreadable(TextureCombinersHandle& handle, const TexEnvData* bindings,
                                           const float (*colors)[4]) {
    TextureCombinersHandle clamped = handle;
    clamped.count = std::clamp(handle.count, 0, 8);
    ApplyTextureCombiners(clamped, bindings, colors);
}

// The unit count is the smallest of the stage count, the device's limit and 8, so six stages on a
// four-unit device use four. The data and colour arrays must hold at least that many entries.
void GfxDeviceMetal::ApplyTextureCombiners(const TextureCombinersHandle& combiners, const TexEnvData* data,
                                           const float (*colors)[4]) {
    m_TexUnitCount = std::clamp(std::min(combiners.count, GetDeviceCaps().maxTextureUnits), 0, 8);
    for (int i = 0; i < m_TexUnitCount; ++i) {
        ApplyTexEnvData(i, i, data[i]);
        TexUnit& u = m_TexUnits[i];
        std::copy(colors[i], colors[i] + 4, u.envColor);
        u.colorCombiner = combiners.stages[i].colorCombiner;
        u.alphaCombiner = combiners.stages[i].alphaCombiner;
        u.dimension = uint8_t(data[i].GetDimension());
    }
    // Units beyond the new count lose their mask bits; otherwise the "any unit" queries would go
    // on reporting needs of an earlier, larger set. Their TexUnit records stay as they were, which
    // is why the per-unit queries check the count.
    for (int i = m_TexUnitCount; i < 8; ++i) {
        m_TexGenPositionMask &= ~(1u << i);
        m_TexGenNormalMask &= ~(1u << i);
    }
}

// Tells whether a unit's coordinate generation needs the vertex position. The answer is false
// while a vertex program is bound, whatever the unit's state says.
bool GfxDeviceMetal::TexGenQueryUnitA(int unit) const {
    if (unit < 0 || unit >= m_TexUnitCount || m_ActivePrograms[kShaderVertex] != nullptr)
        return false;
    return m_TexUnits[unit].needsPosition != 0;
}
// The counterpart for normals, with the same range and vertex program checks.
bool GfxDeviceMetal::TexGenQueryUnitB(int unit) const {
    if (unit < 0 || unit >= m_TexUnitCount || m_ActivePrograms[kShaderVertex] != nullptr)
        return false;
    return m_TexUnits[unit].needsNormal != 0;
}
// Answers from the mask alone, which ApplyTextureCombiners keeps free of bits for unused units.
bool GfxDeviceMetal::TexGenQueryAnyA() const {
    return m_TexGenPositionMask != 0 && m_ActivePrograms[kShaderVertex] == nullptr;
}
bool GfxDeviceMetal::TexGenQueryAnyB() const {
    return m_TexGenNormalMask != 0 && m_ActivePrograms[kShaderVertex] == nullptr;
}

// --- Programs -----------------------------------------------------------------------------------------------------
GpuProgram* GfxDeviceMetal::CreateGpuProgram(const std::string& source, GpuProgramCreateInfo& output) {
    return CreateGpuProgramForRenderer(source, kGfxRendererMetal, output);
}

// Binds the programs of all stages in one call. A null program array, a null entry or a program of
// another class unbinds that stage, so nothing remains from the previous draw.
void GfxDeviceMetal::SetShadersThreadable(const VertexChannelBindings* channels,
                                          GpuProgram* const programs[kShaderTypeCount],
                                          const GpuProgramParameters* const params[kShaderTypeCount],
                                          const uint8_t* const values[kShaderTypeCount]) {
    // The vertex program's inputs: an immediate draw with the program builds its vertex layout from them.
    m_ChannelBindings = channels != nullptr ? *channels : VertexChannelBindings();
    EnsureRenderPassMetal();
    // Binding takes two passes. The first collects each stage's constant buffer size, and the
    // layout is closed before the second lets the programs apply their values. Merging the loops
    // would apply a stage's values before the sizes of later stages are known.
    m_ConstBuffers.BeginLayout();
    for (int kind = 1; kind < kShaderTypeCount; ++kind) {
        auto* program = programs != nullptr ? dynamic_cast<GpuProgramMetal*>(programs[kind]) : nullptr;
        m_Programs[kind] = m_ActivePrograms[kind] = program;
        m_Params[kind] = params != nullptr ? params[kind] : nullptr;
        if (program != nullptr && m_Params[kind] != nullptr && !m_Params[kind]->GetConstantBuffers().empty())
            m_ConstBuffers.AddStage(kind, m_Params[kind]->GetConstantBuffers()[0].size);
    }
    m_ConstBuffers.EndLayout();
    // A stage lacking parameters or values stays bound, but nothing is applied for it.
    for (int kind = 1; kind < kShaderTypeCount; ++kind)
        if (m_Programs[kind] != nullptr && m_Params[kind] != nullptr && values != nullptr && values[kind] != nullptr)
            m_Programs[kind]->ApplyGpuProgram(m_Params[kind], values[kind]);
}

// Index 0 is not a bindable stage: binding starts at 1, and this check rejects 0 along with values
// out of range.
bool GfxDeviceMetal::IsShaderActive(ShaderType type) const {
    return type > 0 && type < kShaderTypeCount && m_ActivePrograms[type] != nullptr;
}

void GfxDeviceMetal::DestroySubProgram(SubProgram* subProgram) {
    DestroySubProgramThroughAccess(subProgram);
}

// --- Frame --------------------------------------------------------------------------------------------------------
void GfxDeviceMetal::SetFrameIndex(int frame) {
    m_FrameIndex = frame;
    m_ConstBuffers.BeginFrame(frame);
    BeginRingFrame(m_TransientIndexRing, m_TransientIndexCurrent, frame);
    if (m_DynamicVBO)
        m_DynamicVBO->BeginFrame(frame);
    GetMetalFrameState().currentFrame = frame;
}

// Reports the last finished frame to the constant buffers and the shared state, separately from
// the frame now being recorded.
void GfxDeviceMetal::SetCompletedFrameIndex(int frame) {
    m_ConstBuffers.SetCompletedFrame(frame);
    GetMetalFrameState().completedFrame = frame;
}

// May be called repeatedly within a frame: the host's start hook runs once per frame index. The
// queue is fetched again each time, and a command buffer is made only if none is pending and a
// queue exists.
void GfxDeviceMetal::BeginFrame() {
    if (m_FrameIndex != m_BegunFrameIndex) {
        if (GetMetalHostHooks().startFrameRendering != nullptr)
            GetMetalHostHooks().startFrameRendering();
        m_BegunFrameIndex = m_FrameIndex;
    }
    m_InsideFrame = true;
    MetalFrameState& s = GetMetalFrameState();
    s.commandQueue = GetMetalHostHooks().commandQueue;
    if (!s.commandBuffer && s.commandQueue)
        s.commandBuffer = s.commandQueue->commandBuffer();
}

// Only clears the flag; the open pass and the command buffer stay as they are until PresentFrame
// or other code deals with them.
void GfxDeviceMetal::EndFrame() {
    m_InsideFrame = false;
}

// The render pass ends before the host presents, because Metal does not allow a command buffer to
// be committed while an encoder is still open. State is then invalidated, since a new encoder
// inherits no bindings from the last one.
void GfxDeviceMetal::PresentFrame() {
    EndRenderPassMetal();
    if (GetMetalHostHooks().presentFrame != nullptr)
        GetMetalHostHooks().presentFrame(*m_Stats);
    InvalidateState();
}

// The size comes from the first colour target and is 0 when none is set, even if a depth target is
// bound.
int GfxDeviceMetal::GetCurrentTargetWidth() const {
    const MetalSurface* first = GetMetalFrameState().targets.color[0];
    return first != nullptr ? first->width : 0;
}
int GfxDeviceMetal::GetCurrentTargetHeight() const {
    const MetalSurface* first = GetMetalFrameState().targets.color[0];
    return first != nullptr ? first->height : 0;
}
