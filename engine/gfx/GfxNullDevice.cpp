/*
 * Implements a graphics device that accepts the engine's device calls and draws nothing. Device
 * operations first pass their own name to OnCall, then do one of four things: stop there, keep a
 * small piece of state, give an empty result, or hand the call on to a base class. The state that
 * setters keep for later getters is the three matrices, the viewport, the scissor rectangle with
 * its switch, and the fog record. Creation calls for buffers, render surfaces and combiners give
 * null or empty handles, so callers must cope with those. State objects, texture names and GPU
 * programs still go through real creation paths.
 */
#include "engine/gfx/GfxNullDevice.h"

#include <algorithm>
#include <cstring>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/gfx/GpuProgram.h"

namespace {

// The null device's dynamic buffer: it never has room, so callers fall back to drawing nothing.
class NullDynamicVBO : public DynamicVBO {
public:
    // Both out pointers are cleared before the refusal, so a caller that tests a pointer instead
    // of the result also sees that it got no memory.
    bool GetChunk(uint32_t, int, int, int, void*& outVertices, void*& outIndices) override {
        outVertices = nullptr;
        outIndices = nullptr;
        return false;
    }
    // Since GetChunk hands out nothing, there is no chunk to give back here and none for DrawChunk
    // to draw.
    void ReleaseChunk(int, int) override {}
    void DrawChunk(const VertexChannelBindings&) override {}
};

} // namespace

// Gives one shared state object per distinct description, found by the description's raw bytes.
// Two default blend descriptions yield the same pointer; changing renderTargetWriteMask in one
// from 15 to 7 yields a second object. Because bytes and not values are compared, a
// slopeScaledDepthBias of 0.0f and one of -0.0f count as different.
template <class Desc, class State> const State* GfxNullDevice::Intern(StateMap<Desc, State>& map, const Desc& desc) {
    // The byte copy is a sound key only while Desc has no hidden padding, because padding bytes
    // may differ between equal descriptions. A field added to a description must keep that
    // property, or equal states stop sharing an object.
    std::array<unsigned char, sizeof(Desc)> key;
    std::memcpy(key.data(), &desc, sizeof(Desc));
    // Indexing inserts a null entry for an unknown key. Holding the entry by reference lets the
    // new object be stored in place without a second lookup.
    std::unique_ptr<State>& slot = map[key];
    // Runs just for the first request of a description. The braces fill State's first member, so
    // the description has to stay first in each state type.
    if (!slot)
        slot.reset(new State{desc});
    // The map keeps ownership, so callers must not delete the result. The object sits on the heap
    // behind the entry, so later insertions do not move it.
    return slot.get();
}

// The buffer is created together with the device, which is why GetDynamicVBO can dereference it
// without a null test.
GfxNullDevice::GfxNullDevice() : m_DynamicVBO(new NullDynamicVBO()) {
    m_Renderer = kGfxRendererNull;
}

// Defined here and not inline, at a point where the full type of the dynamic buffer is known for
// its destruction.
GfxNullDevice::~GfxNullDevice() = default;

// Resets nothing: matrices, viewport, scissor and fog keep their values, so the getters answer the
// same before and after this call.
void GfxNullDevice::InvalidateState() {
    OnCall("InvalidateState");
}

void GfxNullDevice::BeginPluginEvent() {
    OnCall("BeginPluginEvent");
    GfxDevice::BeginPluginEvent();
}

void GfxNullDevice::EndPluginEvent() {
    OnCall("EndPluginEvent");
    GfxDevice::EndPluginEvent();
}

void GfxNullDevice::SetDeviceOption(int option) {
    OnCall("SetDeviceOption");
    GfxDevice::SetDeviceOption(option);
}

// Colour, depth and stencil values are all ignored, as there is no surface to fill.
void GfxNullDevice::Clear(uint32_t, const float*, float, int) {
    OnCall("Clear");
}

void GfxNullDevice::SetInvertProjectionMatrix(bool enable) {
    OnCall("SetInvertProjectionMatrix");
    GfxDevice::SetInvertProjectionMatrix(enable);
}

// The four Create...State methods intern their descriptions in separate maps. Asking again with
// equal bytes returns the pointer given before, so callers may compare states by address.
const DeviceBlendState* GfxNullDevice::CreateBlendState(const GfxBlendStateDesc& desc) {
    OnCall("CreateBlendState");
    return Intern(m_BlendStates, desc);
}

const DeviceDepthState* GfxNullDevice::CreateDepthState(const GfxDepthStateDesc& desc) {
    OnCall("CreateDepthState");
    return Intern(m_DepthStates, desc);
}

const DeviceStencilState* GfxNullDevice::CreateStencilState(const GfxStencilStateDesc& desc) {
    OnCall("CreateStencilState");
    return Intern(m_StencilStates, desc);
}

const DeviceRasterState* GfxNullDevice::CreateRasterState(const GfxRasterStateDesc& desc) {
    OnCall("CreateRasterState");
    return Intern(m_RasterStates, desc);
}

// The recording form goes to the base class with its property name and sheet untouched; the plain
// SetBlendState below is where this device drops the state.
void GfxNullDevice::RecordSetBlendState(const DeviceBlendState* state, float alphaRef,
                                        const Tincture::FastPropertyName* alphaRefName,
                                        const Tincture::PropertySheet* sheet) {
    OnCall("RecordSetBlendState");
    GfxDevice::RecordSetBlendState(state, alphaRef, alphaRefName, sheet);
}

// The state is not remembered, so this device has no notion of a current blend state. The raster,
// depth and stencil setters below behave the same way.
void GfxNullDevice::SetBlendState(const DeviceBlendState*, float) {
    OnCall("SetBlendState");
}

void GfxNullDevice::SetRasterState(const DeviceRasterState*) {
    OnCall("SetRasterState");
}

void GfxNullDevice::SetDepthState(const DeviceDepthState*) {
    OnCall("SetDepthState");
}

void GfxNullDevice::SetStencilState(const DeviceStencilState*, int) {
    OnCall("SetStencilState");
}

void GfxNullDevice::SetSRGBWrite(bool) {
    OnCall("SetSRGBWrite");
}

// Answers false even right after SetSRGBWrite(true), because the setter keeps nothing. Code that
// saves and restores the setting through this pair will therefore restore false.
bool GfxNullDevice::GetSRGBWrite() {
    OnCall("GetSRGBWrite");
    return false;
}

void GfxNullDevice::SetFrontFaceFlip(bool) {
    OnCall("SetFrontFaceFlip");
}

void GfxNullDevice::SetWireframe(bool) {
    OnCall("SetWireframe");
}

// As with sRGB writing, the answer does not depend on an earlier SetWireframe.
bool GfxNullDevice::GetWireframe() const {
    OnCall("GetWireframe");
    return false;
}

// Unlike SetWorldMatrix, this one does not write m_World itself but leaves both the matrix and the
// transform type to the base class.
void GfxNullDevice::SetWorldMatrixAndType(const float matrix[16], int transformType) {
    OnCall("SetWorldMatrixAndType");
    GfxDevice::SetWorldMatrixAndType(matrix, transformType);
}

// Takes all 16 floats from the caller, so the pointer must be valid and the array full size; there
// is no null test.
void GfxNullDevice::SetWorldMatrix(const float matrix[16]) {
    OnCall("SetWorldMatrix");
    m_World = Matrix4x4f(matrix);
}

void GfxNullDevice::SetViewMatrix(const float matrix[16]) {
    OnCall("SetViewMatrix");
    m_View = Matrix4x4f(matrix);
    // A new view discards the world matrix, so callers must set the view first and the world after
    // it. With SetWorldMatrix(A) followed by SetViewMatrix(V), GetWorldViewMatrix gives V, not V *
    // A.
    m_World.SetIdentity();
}

void GfxNullDevice::SetProjectionMatrix(const Matrix4x4f& matrix) {
    OnCall("SetProjectionMatrix");
    m_Projection = matrix;
}

// The product is formed on each call and not cached, so it follows the latest setters. The view
// stands on the left; swapping the factors would give a different matrix.
void GfxNullDevice::GetWorldViewMatrix(Matrix4x4f& outMatrix) const {
    OnCall("GetWorldViewMatrix");
    outMatrix = m_View * m_World;
}

// Returns a pointer to the device's own matrix and not a copy. A later SetWorldMatrix or
// SetViewMatrix changes what it points to, so callers that need the old values must copy them
// first.
const float* GfxNullDevice::GetWorldMatrix() const {
    OnCall("GetWorldMatrix");
    return m_World.GetPtr();
}

const float* GfxNullDevice::GetViewMatrix() const {
    OnCall("GetViewMatrix");
    return m_View.GetPtr();
}

const float* GfxNullDevice::GetProjectionMatrix() const {
    OnCall("GetProjectionMatrix");
    return m_Projection.GetPtr();
}

// The same matrix as GetProjectionMatrix returns: with no graphics API behind the device, there is
// no separate converted projection to keep.
const float* GfxNullDevice::GetDeviceProjectionMatrix() const {
    OnCall("GetDeviceProjectionMatrix");
    return m_Projection.GetPtr();
}

void GfxNullDevice::SetInverseScale(float invScale) {
    OnCall("SetInverseScale");
    GfxDevice::SetInverseScale(invScale);
}

// Both values are only stored; this setter does not pass them on to the base class.
void GfxNullDevice::SetNormalizationBackface(int mode, bool backface) {
    OnCall("SetNormalizationBackface");
    m_NormalizationMode = mode;
    m_Backface = backface;
}

void GfxNullDevice::SetLightingState(bool, bool, int) {
    OnCall("SetLightingState");
}

void GfxNullDevice::RecordSetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                      const float emissive[4], float shininess, const GfxMaterialBindings& bindings,
                                      const Tincture::PropertySheet* sheet) {
    OnCall("RecordSetMaterial");
    GfxDevice::RecordSetMaterial(ambient, diffuse, specular, emissive, shininess, bindings, sheet);
}

void GfxNullDevice::SetMaterial(const float*, const float*, const float*, const float*, float) {
    OnCall("SetMaterial");
}

void GfxNullDevice::RecordSetColor(const float color[4], const GfxColorBindings& bindings,
                                   const Tincture::PropertySheet* sheet) {
    OnCall("RecordSetColor");
    GfxDevice::RecordSetColor(color, bindings, sheet);
}

void GfxNullDevice::SetColor(const float*) {
    OnCall("SetColor");
}

// Values are kept exactly as given, without clamping, so a zero or negative size comes back
// unchanged from GetViewport.
void GfxNullDevice::SetViewport(int x, int y, int width, int height) {
    OnCall("SetViewport");
    m_Viewport[0] = x, m_Viewport[1] = y, m_Viewport[2] = width, m_Viewport[3] = height;
}

// Writes x, y, width and height in that order; the caller must supply room for four ints.
void GfxNullDevice::GetViewport(int* values) const {
    OnCall("GetViewport");
    std::copy(m_Viewport, m_Viewport + 4, values);
}

void GfxNullDevice::SetScissorRect(int x, int y, int width, int height) {
    OnCall("SetScissorRect");
    m_Scissor[0] = x, m_Scissor[1] = y, m_Scissor[2] = width, m_Scissor[3] = height;
    // Setting a rectangle also switches scissoring on, so there is no separate enable call.
    m_ScissorEnabled = true;
}

// Only the switch is cleared. After SetScissorRect(0, 0, 32, 32) and this call, IsScissorEnabled
// gives false while GetScissorRect still reports 0, 0, 32, 32.
void GfxNullDevice::DisableScissor() {
    OnCall("DisableScissor");
    m_ScissorEnabled = false;
}

bool GfxNullDevice::IsScissorEnabled() const {
    OnCall("IsScissorEnabled");
    return m_ScissorEnabled;
}

// Reports the last rectangle set whether or not scissoring is on, so check IsScissorEnabled before
// treating it as active.
void GfxNullDevice::GetScissorRect(int values[4]) const {
    OnCall("GetScissorRect");
    std::copy(m_Scissor, m_Scissor + 4, values);
}

// Gives null for whatever stages are passed, so a caller cannot tell an unsupported setup from a
// supported one here.
TextureCombinersHandle* GfxNullDevice::CreateTextureCombiners(int, const TextureCombinerStage*,
                                                              const Tincture::PropertySheet*, bool, bool) {
    OnCall("CreateTextureCombiners");
    return nullptr;
}

// The pointer is taken by reference so that the caller's own copy becomes null. Nothing is freed,
// which matches CreateTextureCombiners giving out null.
void GfxNullDevice::DeleteTextureCombiners(TextureCombinersHandle*& combiners) {
    OnCall("DeleteTextureCombiners");
    combiners = nullptr;
}

void GfxNullDevice::SetTextureCombiners(TextureCombinersHandle*, const Tincture::PropertySheet*) {
    OnCall("SetTextureCombiners");
}

// Bindings are not recorded, so binding a texture leaves no trace beyond the reported call.
void GfxNullDevice::SetTexture(ShaderType, int, int, TextureID, int, float) {
    OnCall("SetTexture");
}

void GfxNullDevice::SetTextureParams(TextureID, int, int, int, int, bool, int) {
    OnCall("SetTextureParams");
}

void GfxNullDevice::SetTextureTransform(int, int, int, bool, const float*) {
    OnCall("SetTextureTransform");
}

void GfxNullDevice::SetTextureLabel(TextureID, const char*) {
    OnCall("SetTextureLabel");
}

void GfxNullDevice::SetMaterialProperties(const MaterialPropertyBlock& properties) {
    OnCall("SetMaterialProperties");
    GfxDevice::SetMaterialProperties(properties);
}

// Programs are not stubbed out: the base class handles the source and fills output, and
// DeleteGpuProgram goes back to the same base class. Keep the two paired.
GpuProgram* GfxNullDevice::CreateGpuProgram(const std::string& source, GpuProgramCreateInfo& output) {
    OnCall("CreateGpuProgram");
    return GfxDevice::CreateGpuProgram(source, output);
}

// Goes to the threadable layer and not straight to GfxDevice. The device-level step,
// SetShadersThreadable, is empty further down.
void GfxNullDevice::SetShadersMainThread(SubProgram* const programs[kShaderTypeCount],
                                         const Tincture::PropertySheet* sheet) {
    OnCall("SetShadersMainThread");
    GfxThreadableDevice::SetShadersMainThread(programs, sheet);
}

// False for each shader type, even after shaders were set, since no active program is tracked
// here.
bool GfxNullDevice::IsShaderActive(ShaderType) const {
    OnCall("IsShaderActive");
    return false;
}

// Uses a helper in place of a base method of the same name, so sub-programs are really disposed of
// even though nothing was drawn with them.
void GfxNullDevice::DestroySubProgram(SubProgram* subProgram) {
    OnCall("DestroySubProgram");
    DestroySubProgramThroughAccess(subProgram);
}

void GfxNullDevice::DeleteGpuProgram(GpuProgram* program) {
    OnCall("DeleteGpuProgram");
    GfxDevice::DeleteGpuProgram(program);
}

void GfxNullDevice::ConfigureConstantBuffers(int nameID, int size) {
    OnCall("ConfigureConstantBuffers");
    GfxDevice::ConfigureConstantBuffers(nameID, size);
}

void GfxNullDevice::DisableLights(int) {
    OnCall("DisableLights");
}

void GfxNullDevice::SetLight(int, const GfxVertexLight&) {
    OnCall("SetLight");
}

void GfxNullDevice::SetAmbient(const float*) {
    OnCall("SetAmbient");
}

void GfxNullDevice::RecordEnableFog(const GfxFogParams& fog, const GfxFogBindings& bindings,
                                    const Tincture::PropertySheet* sheet) {
    OnCall("RecordEnableFog");
    GfxDevice::RecordEnableFog(fog, bindings, sheet);
}

// Copies the whole record, so the caller's GfxFogParams need not outlive the call. The mode is not
// checked.
void GfxNullDevice::EnableFog(const GfxFogParams& fog) {
    OnCall("EnableFog");
    m_FogParams = fog;
}

void GfxNullDevice::DisableFog() {
    OnCall("DisableFog");
    // Only the mode changes. After fog with mode 2 and density 0.5, the record holds mode 0 and
    // still density 0.5.
    m_FogParams.mode = kFogDisabled;
}

// There is no vertex buffer object behind this device, so callers must accept null. DeleteVBO
// accordingly ignores its argument.
VBO* GfxNullDevice::CreateVBO() {
    OnCall("CreateVBO");
    return nullptr;
}

void GfxNullDevice::DeleteVBO(VBO*) {
    OnCall("DeleteVBO");
}

// Hands out the same buffer each time. The device owns it, so the reference must not be used after
// the device is destroyed.
DynamicVBO& GfxNullDevice::GetDynamicVBO() {
    OnCall("GetDynamicVBO");
    return *m_DynamicVBO;
}

// Compares addresses instead of trying a chunk. With the GetDynamicVBO above, both sides are the
// built-in buffer and the answer is false, in line with GetChunk's refusal. Because the test goes
// through GetDynamicVBO, it also reports that call to OnCall.
bool GfxNullDevice::DynamicVBOGivesChunks() {
    return &GetDynamicVBO() != m_DynamicVBO.get();
}

void GfxNullDevice::BeginSkinning(int maxSkinCount) {
    OnCall("BeginSkinning");
    GfxDevice::BeginSkinning(maxSkinCount);
}

// The base class decides the result, so true or false here does not come from the null device. The
// batching methods below follow the same rule.
bool GfxNullDevice::SkinMesh(const SkinMeshInfo& skin, VBO* vbo) {
    OnCall("SkinMesh");
    return GfxDevice::SkinMesh(skin, vbo);
}

void GfxNullDevice::EndSkinning() {
    OnCall("EndSkinning");
    GfxDevice::EndSkinning();
}

// The return value is the base class's word on whether the batch was started, and it is passed
// back unchanged.
bool GfxNullDevice::BeginStaticBatching(const VertexChannelBindings& channels, GfxPrimitiveType topology) {
    OnCall("BeginStaticBatching");
    return GfxDevice::BeginStaticBatching(channels, topology);
}

void GfxNullDevice::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const SubMeshRecord& subMesh,
                                    const IndexDataRecord& indices, int indexCount) {
    OnCall("StaticBatchMesh");
    GfxDevice::StaticBatchMesh(firstVertex, vertexCount, subMesh, indices, indexCount);
}

void GfxNullDevice::EndStaticBatching(VBO& vbo, const float matrix[16], int transformType, uint32_t channels) {
    OnCall("EndStaticBatching");
    GfxDevice::EndStaticBatching(vbo, matrix, transformType, channels);
}

bool GfxNullDevice::BeginDynamicBatching(const VertexChannelBindings& channels, uint32_t channelMask,
                                         uint32_t maxVertices, uint32_t maxIndices, GfxPrimitiveType topology) {
    OnCall("BeginDynamicBatching");
    return GfxDevice::BeginDynamicBatching(channels, channelMask, maxVertices, maxIndices, topology);
}

void GfxNullDevice::DynamicBatchMesh(const float matrix[16], const VertexDataRecord& vertices, uint32_t firstVertex,
                                     uint32_t vertexCount, const SubMeshRecord& subMesh, const IndexDataRecord& indices,
                                     int indexCount) {
    OnCall("DynamicBatchMesh");
    GfxDevice::DynamicBatchMesh(matrix, vertices, firstVertex, vertexCount, subMesh, indices, indexCount);
}

void GfxNullDevice::EndDynamicBatching(int transformType) {
    OnCall("EndDynamicBatching");
    GfxDevice::EndDynamicBatching(transformType);
}

// The count arguments and the index pointer are passed on unchecked, and the returned number is
// the base class's.
int GfxNullDevice::DynamicBatchSprite(const float matrix[16], const SpriteRenderData* sprite, int vertexCount,
                                      const uint16_t* indices, int indexCount, uint32_t color) {
    OnCall("DynamicBatchSprite");
    return GfxDevice::DynamicBatchSprite(matrix, sprite, vertexCount, indices, indexCount, color);
}

void GfxNullDevice::AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls) {
    OnCall("AddBatchingStats");
    GfxDevice::AddBatchingStats(batchedTris, batchedVerts, batchedCalls);
}

// With null handed out here, the delete, skin and update methods below have no data to act on and
// stay empty.
GPUSkinningInfo* GfxNullDevice::CreateGPUSkinningInfo() {
    OnCall("CreateGPUSkinningInfo");
    return nullptr;
}

void GfxNullDevice::DeleteGPUSkinningInfo(GPUSkinningInfo*) {
    OnCall("DeleteGPUSkinningInfo");
}

void GfxNullDevice::SkinOnGPU(GPUSkinningInfo*, bool) {
    OnCall("SkinOnGPU");
}

void GfxNullDevice::UpdateSkinSourceData(GPUSkinningInfo*, const void*, const void*, bool) {
    OnCall("UpdateSkinSourceData");
}

void GfxNullDevice::UpdateSkinBonePoses(GPUSkinningInfo*, int, const Matrix4x4f*) {
    OnCall("UpdateSkinBonePoses");
}

// Returns a default handle, whose IsValid is false, for both colour and depth surfaces. Callers
// must test the handle before reading width or height through it.
RenderSurfaceHandle GfxNullDevice::CreateRenderColorSurface(TextureID, int, int, int, int, int, int, uint32_t) {
    OnCall("CreateRenderColorSurface");
    return RenderSurfaceHandle();
}

RenderSurfaceHandle GfxNullDevice::CreateRenderDepthSurface(TextureID, int, int, int, int, int, uint32_t) {
    OnCall("CreateRenderDepthSurface");
    return RenderSurfaceHandle();
}

// Clears the caller's handle through the reference, so it cannot be used again by mistake. No
// memory is released, because the creation methods allocate none.
void GfxNullDevice::DestroyRenderSurface(RenderSurfaceHandle& surface) {
    OnCall("DestroyRenderSurface");
    surface = RenderSurfaceHandle();
}

// The targets are not remembered, which is why the active-surface getters below return empty
// handles even after this call.
void GfxNullDevice::SetRenderTargets(int, const RenderSurfaceHandle*, RenderSurfaceHandle, int, int) {
    OnCall("SetRenderTargets");
}

void GfxNullDevice::SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                              int mipLevel, int face, uint32_t flags) {
    OnCall("SetRenderTargetsWithFlags");
    GfxDevice::SetRenderTargetsWithFlags(count, colors, depth, mipLevel, face, flags);
}

void GfxNullDevice::ResolveColorSurface(RenderSurfaceHandle, RenderSurfaceHandle) {
    OnCall("ResolveColorSurface");
}

// The handle comes by reference like in DestroyRenderSurface, but it is left as it was.
void GfxNullDevice::DiscardContents(RenderSurfaceHandle&) {
    OnCall("DiscardContents");
}

void GfxNullDevice::IgnoreNextResolve() {
    OnCall("IgnoreNextResolve");
    GfxDevice::IgnoreNextResolve();
}

// Reports the same name as the overload without a surface, so the name given to OnCall does not
// tell the two apart.
void GfxNullDevice::IgnoreNextResolve(RenderSurfaceHandle surface) {
    OnCall("IgnoreNextResolve");
    GfxDevice::IgnoreNextResolve(surface);
}

void GfxNullDevice::ResolveDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    OnCall("ResolveDepthIntoTexture");
    GfxDevice::ResolveDepthIntoTexture(color, depth);
}

RenderSurfaceHandle GfxNullDevice::GetActiveRenderColorSurface(int) {
    OnCall("GetActiveRenderColorSurface");
    return RenderSurfaceHandle();
}

RenderSurfaceHandle GfxNullDevice::GetActiveRenderDepthSurface() {
    OnCall("GetActiveRenderDepthSurface");
    return RenderSurfaceHandle();
}

// Unlike the active surfaces, the back buffer surfaces are left to the base class in both getters
// and setters, so these handles need not be empty.
RenderSurfaceHandle GfxNullDevice::GetBackBufferColorSurface() {
    OnCall("GetBackBufferColorSurface");
    return GfxDevice::GetBackBufferColorSurface();
}

RenderSurfaceHandle GfxNullDevice::GetBackBufferDepthSurface() {
    OnCall("GetBackBufferDepthSurface");
    return GfxDevice::GetBackBufferDepthSurface();
}

void GfxNullDevice::SetBackBufferColorSurface(RenderSurfaceHandle surface) {
    OnCall("SetBackBufferColorSurface");
    GfxDevice::SetBackBufferColorSurface(surface);
}

void GfxNullDevice::SetBackBufferDepthSurface(RenderSurfaceHandle surface) {
    OnCall("SetBackBufferDepthSurface");
    GfxDevice::SetBackBufferDepthSurface(surface);
}

bool GfxNullDevice::IsRenderTargetSizeSupported(int width, int height) const {
    OnCall("IsRenderTargetSizeSupported");
    return GfxDevice::IsRenderTargetSizeSupported(width, height);
}

void GfxNullDevice::SetSurfaceFlags(RenderSurfaceHandle, uint32_t, uint32_t) {
    OnCall("SetSurfaceFlags");
}

// Texture names are still handed out by the base class, so a TextureID can be valid although no
// texture stands behind it and uploads to it are dropped.
TextureID GfxNullDevice::CreateTextureID() {
    OnCall("CreateTextureID");
    return GfxDevice::CreateTextureID();
}

void GfxNullDevice::FreeTextureID(TextureID texture) {
    OnCall("FreeTextureID");
    GfxDevice::FreeTextureID(texture);
}

void* GfxNullDevice::WrapNativeTexture(void* nativeTexture) {
    OnCall("WrapNativeTexture");
    return GfxDevice::WrapNativeTexture(nativeTexture);
}

void GfxNullDevice::RegisterNativeTexture(TextureID texture, intptr_t nativeTexture) {
    OnCall("RegisterNativeTexture");
    GfxDevice::RegisterNativeTexture(texture, nativeTexture);
}

// The pixels are neither read nor kept, so the caller may free them as soon as this returns. The
// other upload methods below also ignore their data.
void GfxNullDevice::UploadTexture2D(TextureID, int, const uint8_t*, int, int, int, int, int, uint32_t, int, int, int) {
    OnCall("UploadTexture2D");
}

void GfxNullDevice::UploadTextureSubData2D(TextureID, const uint8_t*, int, int, int, int, int, int, int, int) {
    OnCall("UploadTextureSubData2D");
}

void GfxNullDevice::UploadTextureCube(TextureID, const uint8_t*, int, int, int, int, int, uint32_t, int) {
    OnCall("UploadTextureCube");
}

void GfxNullDevice::UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, int, int, uint32_t) {
    OnCall("UploadTexture3D");
}

// Leaves the texture's name alone; giving that back is the separate job of FreeTextureID.
void GfxNullDevice::DeleteTexture(TextureID) {
    OnCall("DeleteTexture");
}

void GfxNullDevice::QueryValuePair(int a, int b, int c, int d, int e, int f, int outPair[2]) {
    OnCall("QueryValuePair");
    GfxDevice::QueryValuePair(a, b, c, d, e, f, outPair);
}

void GfxNullDevice::UploadRawData(int a, int b, int c, int d, const void* data, int size, int e) {
    OnCall("UploadRawData");
    GfxDevice::UploadRawData(a, b, c, d, data, size, e);
}

// Ready without conditions, as there is no context or window to wait for.
bool GfxNullDevice::IsReady() {
    OnCall("IsReady");
    return true;
}

// Sets a flag and counts nothing, so frames do not nest: after two BeginFrame calls a single
// EndFrame already leaves the frame. GfxDeviceStats keeps its own flag of the same name, which is
// not touched here.
void GfxNullDevice::BeginFrame() {
    OnCall("BeginFrame");
    m_InsideFrame = true;
}

void GfxNullDevice::EndFrame() {
    OnCall("EndFrame");
    m_InsideFrame = false;
}

void GfxNullDevice::PresentFrame() {
    OnCall("PresentFrame");
}

void GfxNullDevice::EndOfFramePresent(const GfxPresentRecord* record) {
    OnCall("EndOfFramePresent");
    GfxDevice::EndOfFramePresent(record);
}

// There is no device state to lose, so the answer is true each time and callers that test it first
// do not reach HandleInvalidState.
bool GfxNullDevice::IsValidState() {
    OnCall("IsValidState");
    return true;
}

bool GfxNullDevice::HandleInvalidState() {
    OnCall("HandleInvalidState");
    return GfxDevice::HandleInvalidState();
}

void GfxNullDevice::ResetDynamicResources() {
    OnCall("ResetDynamicResources");
    GfxDevice::ResetDynamicResources();
}

// No work is queued here, so this returns at once.
void GfxNullDevice::FinishRendering() {
    OnCall("FinishRendering");
}

// Fence numbers come from the base class in all three fence methods, so inserting, asking for the
// next and waiting stay consistent with one another.
uint32_t GfxNullDevice::InsertCPUFence() {
    OnCall("InsertCPUFence");
    return GfxDevice::InsertCPUFence();
}

uint32_t GfxNullDevice::GetNextCPUFence() {
    OnCall("GetNextCPUFence");
    return GfxDevice::GetNextCPUFence();
}

void GfxNullDevice::WaitOnCPUFence(uint32_t fence) {
    OnCall("WaitOnCPUFence");
    GfxDevice::WaitOnCPUFence(fence);
}

void GfxNullDevice::AcquireThreadOwnership() {
    OnCall("AcquireThreadOwnership");
    GfxDevice::AcquireThreadOwnership();
}

void GfxNullDevice::ReleaseThreadOwnership() {
    OnCall("ReleaseThreadOwnership");
    GfxDevice::ReleaseThreadOwnership();
}

// A whole shape goes to the base class, while the single-vertex calls below are empty.
void GfxNullDevice::ImmediateShape(float x, float y, float z, float size, int shape) {
    OnCall("ImmediateShape");
    GfxDevice::ImmediateShape(x, y, z, size, shape);
}

void GfxNullDevice::ImmediateVertex(float, float, float) {
    OnCall("ImmediateVertex");
}

void GfxNullDevice::ImmediateNormal(float, float, float) {
    OnCall("ImmediateNormal");
}

void GfxNullDevice::ImmediateColor(float, float, float, float) {
    OnCall("ImmediateColor");
}

void GfxNullDevice::ImmediateTexCoordAll(float, float, float) {
    OnCall("ImmediateTexCoordAll");
}

void GfxNullDevice::ImmediateTexCoord(int, float, float, float) {
    OnCall("ImmediateTexCoord");
}

// Begin and end are not tracked, so unpaired calls or vertices outside a pair go unnoticed on this
// device.
void GfxNullDevice::ImmediateBegin(GfxPrimitiveType) {
    OnCall("ImmediateBegin");
}

void GfxNullDevice::ImmediateEnd() {
    OnCall("ImmediateEnd");
}

// Leaves the caller's pixel buffer untouched. The false result must be checked, or the buffer's
// old contents would be taken for a picture.
bool GfxNullDevice::CaptureScreenshot(int, int, int, int, uint8_t*) {
    OnCall("CaptureScreenshot");
    return false;
}

// Fails in the same way as the screenshot: the image keeps what it held before.
bool GfxNullDevice::ReadbackImage(ImageReference&, int, int, int, int, int, int) {
    OnCall("ReadbackImage");
    return false;
}

void GfxNullDevice::GrabIntoRenderTexture(RenderSurfaceHandle, RenderSurfaceHandle, int, int, int, int) {
    OnCall("GrabIntoRenderTexture");
}

void GfxNullDevice::PrepareDrawState(int) {
    OnCall("PrepareDrawState");
}

void GfxNullDevice::EmptyHook1(int value) {
    OnCall("EmptyHook1");
    GfxDevice::EmptyHook1(value);
}

// The unit number is not used, so no range check is needed. The three queries after it also answer
// false.
bool GfxNullDevice::TexGenQueryUnitA(int) const {
    OnCall("TexGenQueryUnitA");
    return false;
}

bool GfxNullDevice::TexGenQueryUnitB(int) const {
    OnCall("TexGenQueryUnitB");
    return false;
}

bool GfxNullDevice::TexGenQueryAnyA() const {
    OnCall("TexGenQueryAnyA");
    return false;
}

bool GfxNullDevice::TexGenQueryAnyB() const {
    OnCall("TexGenQueryAnyB");
    return false;
}

void GfxNullDevice::SynchronousCommand(int value) {
    OnCall("SynchronousCommand");
    GfxDevice::SynchronousCommand(value);
}

// Statistics are not dropped: this and the following stats methods go to the base class, so frame
// bookkeeping goes on although nothing is drawn.
void GfxNullDevice::BeginFrameStats() {
    OnCall("BeginFrameStats");
    GfxDevice::BeginFrameStats();
}

void GfxNullDevice::EndFrameStats() {
    OnCall("EndFrameStats");
    GfxDevice::EndFrameStats();
}

void GfxNullDevice::EndRenderStats() {
    OnCall("EndRenderStats");
    GfxDevice::EndRenderStats();
}

void GfxNullDevice::SaveStats() {
    OnCall("SaveStats");
    GfxDevice::SaveStats();
}

void GfxNullDevice::RestoreStats() {
    OnCall("RestoreStats");
    GfxDevice::RestoreStats();
}

void GfxNullDevice::SynchronizeStats() {
    OnCall("SynchronizeStats");
    GfxDevice::SynchronizeStats();
}

// The size must come from the base class, because SetRenderTargets above stores no target to read
// it from.
int GfxNullDevice::GetCurrentTargetWidth() const {
    OnCall("GetCurrentTargetWidth");
    return GfxDevice::GetCurrentTargetWidth();
}

int GfxNullDevice::GetCurrentTargetHeight() const {
    OnCall("GetCurrentTargetHeight");
    return GfxDevice::GetCurrentTargetHeight();
}

void GfxNullDevice::EmptyHook2(int value) {
    OnCall("EmptyHook2");
    GfxDevice::EmptyHook2(value);
}

void GfxNullDevice::EmptyHook3(int value) {
    OnCall("EmptyHook3");
    GfxDevice::EmptyHook3(value);
}

void GfxNullDevice::ReloadResources() {
    OnCall("ReloadResources");
}

int GfxNullDevice::GetDefaultRTFormat() const {
    OnCall("GetDefaultRTFormat");
    return GfxDevice::GetDefaultRTFormat();
}

int GfxNullDevice::GetDefaultHDRRTFormat() const {
    OnCall("GetDefaultHDRRTFormat");
    return GfxDevice::GetDefaultHDRRTFormat();
}

int GfxNullDevice::OwnedQuery() {
    OnCall("OwnedQuery");
    return GfxDevice::OwnedQuery();
}

intptr_t GfxNullDevice::GetNativeTexturePointer(TextureID texture) {
    OnCall("GetNativeTexturePointer");
    return GfxDevice::GetNativeTexturePointer(texture);
}

intptr_t GfxNullDevice::GetNativeTextureID(TextureID texture) {
    OnCall("GetNativeTextureID");
    return GfxDevice::GetNativeTextureID(texture);
}

void GfxNullDevice::InsertPluginEvent(int eventID) {
    OnCall("InsertPluginEvent");
    GfxDevice::InsertPluginEvent(eventID);
}

// As with textures, render-buffer names are real ones from the base class, even though no buffer
// belongs to them.
RenderBufferID GfxNullDevice::CreateRenderBufferID() {
    OnCall("CreateRenderBufferID");
    return GfxDevice::CreateRenderBufferID();
}

void GfxNullDevice::FreeRenderBufferID(RenderBufferID id) {
    OnCall("FreeRenderBufferID");
    GfxDevice::FreeRenderBufferID(id);
}

void GfxNullDevice::ExtensionOp1(int handle, const void* data, int size) {
    OnCall("ExtensionOp1");
    GfxDevice::ExtensionOp1(handle, data, size);
}

void GfxNullDevice::ExtensionOp2(int a, int b, int c) {
    OnCall("ExtensionOp2");
    GfxDevice::ExtensionOp2(a, b, c);
}

void GfxNullDevice::ExtensionOp3(int a, int b, int c) {
    OnCall("ExtensionOp3");
    GfxDevice::ExtensionOp3(a, b, c);
}

void GfxNullDevice::ExtensionOp4(int a, int b) {
    OnCall("ExtensionOp4");
    GfxDevice::ExtensionOp4(a, b);
}

void GfxNullDevice::ExtensionOp5(int a, int b) {
    OnCall("ExtensionOp5");
    GfxDevice::ExtensionOp5(a, b);
}

void GfxNullDevice::ExtensionOp6() {
    OnCall("ExtensionOp6");
    GfxDevice::ExtensionOp6();
}

void GfxNullDevice::ExtensionOp8(GfxExtensionHandle* holder) {
    OnCall("ExtensionOp8");
    GfxDevice::ExtensionOp8(holder);
}

void GfxNullDevice::ExtensionOp11(int a, int b, int c, int d) {
    OnCall("ExtensionOp11");
    GfxDevice::ExtensionOp11(a, b, c, d);
}

void GfxNullDevice::ExtensionOp12(int handle) {
    OnCall("ExtensionOp12");
    GfxDevice::ExtensionOp12(handle);
}

// The pointers and the counts that go with them are forwarded unchecked; keeping each count in
// step with its arrays is up to the caller.
void GfxNullDevice::ExtensionOp13(int count, GfxExtensionHandle* const* holders, int value, const int32_t* first,
                                  const int32_t* second, const int32_t* third, const void* data, int size) {
    OnCall("ExtensionOp13");
    GfxDevice::ExtensionOp13(count, holders, value, first, second, third, data, size);
}

void GfxNullDevice::ExtensionOp14(int countA, const int32_t* pairsA, int countB, const int32_t* valuesB, int countC,
                                  const int32_t* pairsC, int countD, const int32_t* triplesD) {
    OnCall("ExtensionOp14");
    GfxDevice::ExtensionOp14(countA, pairsA, countB, valuesB, countC, pairsC, countD, triplesD);
}

void GfxNullDevice::ExtensionOp16(int a, int b, int c) {
    OnCall("ExtensionOp16");
    GfxDevice::ExtensionOp16(a, b, c);
}

void GfxNullDevice::ExtensionOp17(int a, int b, int c) {
    OnCall("ExtensionOp17");
    GfxDevice::ExtensionOp17(a, b, c);
}

// Reports ExtensionOp7, without the Run of the method's name. The same holds for operations 9, 10
// and 15 below, so anything that matches on reported names must use the short form.
int GfxNullDevice::RunExtensionOp7(const void* data, int size) {
    OnCall("ExtensionOp7");
    return GfxDevice::RunExtensionOp7(data, size);
}

// The results array is not written here; whatever it holds afterwards comes from the base class.
void GfxNullDevice::RunExtensionOp9(int count, const int32_t* values, int32_t* results) {
    OnCall("ExtensionOp9");
    GfxDevice::RunExtensionOp9(count, values, results);
}

void GfxNullDevice::RunExtensionOp10(int count, const int32_t* handles) {
    OnCall("ExtensionOp10");
    GfxDevice::RunExtensionOp10(count, handles);
}

void GfxNullDevice::RunExtensionOp15(int handle, int a, int b, int c) {
    OnCall("ExtensionOp15");
    GfxDevice::RunExtensionOp15(handle, a, b, c);
}

void GfxNullDevice::SetActiveDisplay(int displayIndex) {
    OnCall("SetActiveDisplay");
    GfxDevice::SetActiveDisplay(displayIndex);
}

int GfxNullDevice::EmptyHook4() {
    OnCall("EmptyHook4");
    return GfxDevice::EmptyHook4();
}

void GfxNullDevice::SetDisplayValue(int value) {
    OnCall("SetDisplayValue");
    GfxDevice::SetDisplayValue(value);
}

// Forwards to the threadable layer, the nearer base class, so that its own creation step is not
// skipped.
void GfxNullDevice::OnDeviceCreated(int value) {
    OnCall("OnDeviceCreated");
    GfxThreadableDevice::OnDeviceCreated(value);
}

bool GfxNullDevice::IsCombinerStageSupported(const TextureCombinerStage& stage) {
    OnCall("IsCombinerStageSupported");
    return GfxThreadableDevice::IsCombinerStageSupported(stage);
}

// The form for GPU programs goes on to the threadable layer. The combiner form below shares the
// reported name but stops there, which fits a device that creates no combiners.
void GfxNullDevice::SetTexturesThreadable(const GpuProgramTextureParams* params, const uint8_t* preparedTextures,
                                          const float* textureVectors) {
    OnCall("SetTexturesThreadable");
    GfxThreadableDevice::SetTexturesThreadable(params, preparedTextures, textureVectors);
}

void GfxNullDevice::SetTexturesThreadable(TextureCombinersHandle&, const TexEnvData*, const float (*)[4]) {
    OnCall("SetTexturesThreadable");
}

// The shader path ends here: channels, programs, parameters and prepared buffers are left unread,
// so no shader becomes active.
void GfxNullDevice::SetShadersThreadable(const VertexChannelBindings*, GpuProgram* const*,
                                         const GpuProgramParameters* const*, const uint8_t* const*) {
    OnCall("SetShadersThreadable");
}

// Parameters are still built by the threadable layer, so a caller can get a parameter object
// although this device later ignores it.
GpuProgramParameters* GfxNullDevice::CreateShaderParameters(SubProgram* program, int fogMode) {
    OnCall("CreateShaderParameters");
    return GfxThreadableDevice::CreateShaderParameters(program, fogMode);
}

int GfxNullDevice::AttachNativeTexture(TextureID texture, intptr_t nativeTexture) {
    OnCall("AttachNativeTexture");
    return GfxThreadableDevice::AttachNativeTexture(texture, nativeTexture);
}

// The caller receives ownership of a new device with each call. This only constructs it;
// OnDeviceCreated is not called here.
GfxDevice* CreateNullGfxDevice() {
    return new GfxNullDevice();
}
