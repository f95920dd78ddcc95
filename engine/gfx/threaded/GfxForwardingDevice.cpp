/*
 * Passes graphics calls through to another device without doing any graphics work itself. Each
 * method first hands BeforeForward a string naming the operation, then makes the same call on
 * whatever Real() gives, with the arguments in the same order and any result returned unchanged.
 * The method bodies keep no state, cache nothing, check no arguments and catch no errors, so
 * values read back, handles and failures are those of the real device. Rules about call order,
 * such as matching a begin with its end, are likewise left to the caller and the real device.
 * Real() is asked for again on each call, after BeforeForward has returned.
 */
#include "engine/gfx/threaded/GfxForwardingDevice.h"

// Generated in the interface's order: each operation tells BeforeForward its name, then calls the real device.

void GfxForwardingDevice::InvalidateState() {
    // The hook comes first so that whatever it does is finished before the device is touched. If
    // it were to leave by an exception, the real call would not be made.
    BeforeForward("InvalidateState");
    Real().InvalidateState();
}

// Begin and end are two independent forwards. No depth counter is kept here, so an unmatched or
// nested begin reaches the real device exactly as issued.
void GfxForwardingDevice::BeginPluginEvent() {
    BeforeForward("BeginPluginEvent");
    Real().BeginPluginEvent();
}

void GfxForwardingDevice::EndPluginEvent() {
    BeforeForward("EndPluginEvent");
    Real().EndPluginEvent();
}

// The option is passed on as a plain int with no range check, so an unknown value is for the real
// device to deal with.
void GfxForwardingDevice::SetDeviceOption(int option) {
    BeforeForward("SetDeviceOption");
    Real().SetDeviceOption(option);
}

// In a parameter, color[4] is just a pointer, so the compiler does not enforce the four elements.
// The caller must supply that many floats, and a null pointer would be passed along as it is.
void GfxForwardingDevice::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) {
    BeforeForward("Clear");
    Real().Clear(clearFlags, color, depth, stencil);
}

void GfxForwardingDevice::SetInvertProjectionMatrix(bool enable) {
    BeforeForward("SetInvertProjectionMatrix");
    Real().SetInvertProjectionMatrix(enable);
}

// The returned pointer comes straight from the real device, with no wrapper around it. Nothing is
// looked up or shared here either: two calls with equal descriptors produce two calls on the
// device.
const DeviceBlendState* GfxForwardingDevice::CreateBlendState(const GfxBlendStateDesc& desc) {
    BeforeForward("CreateBlendState");
    return Real().CreateBlendState(desc);
}

const DeviceDepthState* GfxForwardingDevice::CreateDepthState(const GfxDepthStateDesc& desc) {
    BeforeForward("CreateDepthState");
    return Real().CreateDepthState(desc);
}

const DeviceStencilState* GfxForwardingDevice::CreateStencilState(const GfxStencilStateDesc& desc) {
    BeforeForward("CreateStencilState");
    return Real().CreateStencilState(desc);
}

const DeviceRasterState* GfxForwardingDevice::CreateRasterState(const GfxRasterStateDesc& desc) {
    BeforeForward("CreateRasterState");
    return Real().CreateRasterState(desc);
}

// Goes to the device's own Record variant and not to SetBlendState. alphaRefName and sheet are
// handed over unresolved, next to the literal alphaRef, so choosing between them is not done at
// this level.
void GfxForwardingDevice::RecordSetBlendState(const DeviceBlendState* state, float alphaRef,
                                              const Tincture::FastPropertyName* alphaRefName,
                                              const Tincture::PropertySheet* sheet) {
    BeforeForward("RecordSetBlendState");
    Real().RecordSetBlendState(state, alphaRef, alphaRefName, sheet);
}

// Because CreateBlendState returns the device's pointer unchanged, the state can be passed back
// here without unwrapping. Adding a wrapper on the create side would mean converting in this
// method and in RecordSetBlendState too.
void GfxForwardingDevice::SetBlendState(const DeviceBlendState* state, float alphaRef) {
    BeforeForward("SetBlendState");
    Real().SetBlendState(state, alphaRef);
}

void GfxForwardingDevice::SetRasterState(const DeviceRasterState* state) {
    BeforeForward("SetRasterState");
    Real().SetRasterState(state);
}

void GfxForwardingDevice::SetDepthState(const DeviceDepthState* state) {
    BeforeForward("SetDepthState");
    Real().SetDepthState(state);
}

// The reference value travels beside the state object and not inside this layer's idea of it, so
// one state pointer can be set with stencilRef 1 and then with 2, giving two forwarded calls.
void GfxForwardingDevice::SetStencilState(const DeviceStencilState* state, int stencilRef) {
    BeforeForward("SetStencilState");
    Real().SetStencilState(state, stencilRef);
}

void GfxForwardingDevice::SetSRGBWrite(bool enable) {
    BeforeForward("SetSRGBWrite");
    Real().SetSRGBWrite(enable);
}

// Asks the device and does not remember the last SetSRGBWrite, so the answer still holds if the
// device's setting was changed by some other route. The query runs the hook just as a setter does.
bool GfxForwardingDevice::GetSRGBWrite() {
    BeforeForward("GetSRGBWrite");
    return Real().GetSRGBWrite();
}

void GfxForwardingDevice::SetFrontFaceFlip(bool flip) {
    BeforeForward("SetFrontFaceFlip");
    Real().SetFrontFaceFlip(flip);
}

void GfxForwardingDevice::SetWireframe(bool wire) {
    BeforeForward("SetWireframe");
    Real().SetWireframe(wire);
}

// A const method can call BeforeForward and Real() only if both are usable on a const object.
// Changing either declaration to non-const alone would stop this and the other const queries from
// compiling.
bool GfxForwardingDevice::GetWireframe() const {
    BeforeForward("GetWireframe");
    return Real().GetWireframe();
}

void GfxForwardingDevice::SetWorldMatrixAndType(const float matrix[16], int transformType) {
    BeforeForward("SetWorldMatrixAndType");
    Real().SetWorldMatrixAndType(matrix, transformType);
}

// Uses the device's one-argument setter and does not supply a default type to
// SetWorldMatrixAndType, so what happens to the transform type is the device's decision.
void GfxForwardingDevice::SetWorldMatrix(const float matrix[16]) {
    BeforeForward("SetWorldMatrix");
    Real().SetWorldMatrix(matrix);
}

void GfxForwardingDevice::SetViewMatrix(const float matrix[16]) {
    BeforeForward("SetViewMatrix");
    Real().SetViewMatrix(matrix);
}

// Takes a Matrix4x4f where the world and view setters take a raw float pointer. The object is
// forwarded by reference, with no conversion or change of element order.
void GfxForwardingDevice::SetProjectionMatrix(const Matrix4x4f& matrix) {
    BeforeForward("SetProjectionMatrix");
    Real().SetProjectionMatrix(matrix);
}

// The result arrives through the caller's own object, since the reference is passed straight down.
// This layer does not multiply the world and view matrices itself.
void GfxForwardingDevice::GetWorldViewMatrix(Matrix4x4f& outMatrix) const {
    BeforeForward("GetWorldViewMatrix");
    Real().GetWorldViewMatrix(outMatrix);
}

// Returns the device's pointer, not a copy. The lifetime of the memory behind it is up to the
// device, so a caller that needs the values after changing device state should copy the sixteen
// floats first.
const float* GfxForwardingDevice::GetWorldMatrix() const {
    BeforeForward("GetWorldMatrix");
    return Real().GetWorldMatrix();
}

const float* GfxForwardingDevice::GetViewMatrix() const {
    BeforeForward("GetViewMatrix");
    return Real().GetViewMatrix();
}

const float* GfxForwardingDevice::GetProjectionMatrix() const {
    BeforeForward("GetProjectionMatrix");
    return Real().GetProjectionMatrix();
}

// Kept apart from GetProjectionMatrix: no conversion between the two is done here, and any
// difference in their contents comes from the real device.
const float* GfxForwardingDevice::GetDeviceProjectionMatrix() const {
    BeforeForward("GetDeviceProjectionMatrix");
    return Real().GetDeviceProjectionMatrix();
}

void GfxForwardingDevice::SetInverseScale(float invScale) {
    BeforeForward("SetInverseScale");
    Real().SetInverseScale(invScale);
}

void GfxForwardingDevice::SetNormalizationBackface(int mode, bool backface) {
    BeforeForward("SetNormalizationBackface");
    Real().SetNormalizationBackface(mode, backface);
}

void GfxForwardingDevice::SetLightingState(bool on, bool separateSpecular, int colorMaterial) {
    BeforeForward("SetLightingState");
    Real().SetLightingState(on, separateSpecular, colorMaterial);
}

// The four arrays have the same pointer type, so swapping two of them would still compile. Keep
// the order ambient, diffuse, specular, emissive both in the signature and in the forwarded call.
void GfxForwardingDevice::RecordSetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4], float shininess, const GfxMaterialBindings& bindings, const Tincture::PropertySheet* sheet) {
    BeforeForward("RecordSetMaterial");
    Real().RecordSetMaterial(ambient, diffuse, specular, emissive, shininess, bindings, sheet);
}

void GfxForwardingDevice::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4], float shininess) {
    BeforeForward("SetMaterial");
    Real().SetMaterial(ambient, diffuse, specular, emissive, shininess);
}

// Both the literal color and its bindings are passed, along with the sheet, so the device has what
// it needs to pick a source. SetColor carries the literal values alone.
void GfxForwardingDevice::RecordSetColor(const float color[4], const GfxColorBindings& bindings,
                                         const Tincture::PropertySheet* sheet) {
    BeforeForward("RecordSetColor");
    Real().RecordSetColor(color, bindings, sheet);
}

void GfxForwardingDevice::SetColor(const float color[4]) {
    BeforeForward("SetColor");
    Real().SetColor(color);
}

// Position and size are passed as given, including zero or negative sizes. The four ints are
// interchangeable to the compiler, so their order needs care when this is edited.
void GfxForwardingDevice::SetViewport(int x, int y, int width, int height) {
    BeforeForward("SetViewport");
    Real().SetViewport(x, y, width, height);
}

// The bare pointer does not say how many ints will be written, unlike the [4] on GetScissorRect.
// The caller has to provide room for what the real device stores.
void GfxForwardingDevice::GetViewport(int* values) const {
    BeforeForward("GetViewport");
    Real().GetViewport(values);
}

void GfxForwardingDevice::SetScissorRect(int x, int y, int width, int height) {
    BeforeForward("SetScissorRect");
    Real().SetScissorRect(x, y, width, height);
}

// No rectangle is remembered here, so nothing can be restored from this layer. Turning scissoring
// back on goes through SetScissorRect with a full rectangle.
void GfxForwardingDevice::DisableScissor() {
    BeforeForward("DisableScissor");
    Real().DisableScissor();
}

bool GfxForwardingDevice::IsScissorEnabled() const {
    BeforeForward("IsScissorEnabled");
    return Real().IsScissorEnabled();
}

void GfxForwardingDevice::GetScissorRect(int values[4]) const {
    BeforeForward("GetScissorRect");
    Real().GetScissorRect(values);
}

// count is not compared with the array behind stages, so the two must agree before the call. A
// null result is returned like any other pointer, with no retry or substitute.
TextureCombinersHandle* GfxForwardingDevice::CreateTextureCombiners(int count, const TextureCombinerStage* stages, const Tincture::PropertySheet* sheet, bool hasVertexColor, bool usesAddSpecular) {
    BeforeForward("CreateTextureCombiners");
    return Real().CreateTextureCombiners(count, stages, sheet, hasVertexColor, usesAddSpecular);
}

// The pointer is taken by reference and passed by reference, which lets the device change the
// caller's own variable, for example to null. Taking it by value here would confine such a change
// to a local copy.
void GfxForwardingDevice::DeleteTextureCombiners(TextureCombinersHandle*& combiners) {
    BeforeForward("DeleteTextureCombiners");
    Real().DeleteTextureCombiners(combiners);
}

void GfxForwardingDevice::SetTextureCombiners(TextureCombinersHandle* combiners, const Tincture::PropertySheet* sheet) {
    BeforeForward("SetTextureCombiners");
    Real().SetTextureCombiners(combiners, sheet);
}

// unit and samplerUnit are neighbouring ints that may differ, so both are forwarded and neither is
// derived from the other.
void GfxForwardingDevice::SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, int dimension, float bias) {
    BeforeForward("SetTexture");
    Real().SetTexture(shaderType, unit, samplerUnit, texture, dimension, bias);
}

void GfxForwardingDevice::SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel, bool hasMipMap, int colorSpace) {
    BeforeForward("SetTextureParams");
    Real().SetTextureParams(texture, dimension, filter, wrap, anisoLevel, hasMipMap, colorSpace);
}

// The matrix is passed even when identity is true. There is no shortcut here, so it is up to the
// device whether the pointer is read in that case.
void GfxForwardingDevice::SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) {
    BeforeForward("SetTextureTransform");
    Real().SetTextureTransform(unit, dimension, texGen, identity, matrix);
}

// The label is not copied, so the string must stay alive at least until the device call returns.
void GfxForwardingDevice::SetTextureLabel(TextureID texture, const char* label) {
    BeforeForward("SetTextureLabel");
    Real().SetTextureLabel(texture, label);
}

void GfxForwardingDevice::SetMaterialProperties(const MaterialPropertyBlock& properties) {
    BeforeForward("SetMaterialProperties");
    Real().SetMaterialProperties(properties);
}

// There are two results: the returned pointer and whatever the device writes into output. Since
// output is the caller's object, it may have been filled in even when the returned pointer is
// null.
GpuProgram* GfxForwardingDevice::CreateGpuProgram(const std::string& source, GpuProgramCreateInfo& output) {
    BeforeForward("CreateGpuProgram");
    return Real().CreateGpuProgram(source, output);
}

// The parameter is really a pointer to const pointers. The device cannot replace entries through
// it but can modify the programs they point to, and the kShaderTypeCount bound is a promise by the
// caller that the compiler does not check.
void GfxForwardingDevice::SetShadersMainThread(SubProgram* const programs[kShaderTypeCount], const Tincture::PropertySheet* sheet) {
    BeforeForward("SetShadersMainThread");
    Real().SetShadersMainThread(programs, sheet);
}

bool GfxForwardingDevice::IsShaderActive(ShaderType type) const {
    BeforeForward("IsShaderActive");
    return Real().IsShaderActive(type);
}

// The pointer is passed by value, so the caller's variable still holds the old address afterwards
// and must not be used again. DeleteTextureCombiners differs, because it can update the caller's
// pointer.
void GfxForwardingDevice::DestroySubProgram(SubProgram* subProgram) {
    BeforeForward("DestroySubProgram");
    Real().DestroySubProgram(subProgram);
}

void GfxForwardingDevice::DeleteGpuProgram(GpuProgram* program) {
    BeforeForward("DeleteGpuProgram");
    Real().DeleteGpuProgram(program);
}

void GfxForwardingDevice::ConfigureConstantBuffers(int nameID, int size) {
    BeforeForward("ConfigureConstantBuffers");
    Real().ConfigureConstantBuffers(nameID, size);
}

// Sends the start index in a single call; there is no loop over lights here, so the hook runs once
// however many lights are affected.
void GfxForwardingDevice::DisableLights(int startLight) {
    BeforeForward("DisableLights");
    Real().DisableLights(startLight);
}

void GfxForwardingDevice::SetLight(int light, const GfxVertexLight& data) {
    BeforeForward("SetLight");
    Real().SetLight(light, data);
}

void GfxForwardingDevice::SetAmbient(const float ambient[4]) {
    BeforeForward("SetAmbient");
    Real().SetAmbient(ambient);
}

// The literal fog parameters and their bindings go down together, unresolved. Calling EnableFog
// here instead would lose the bindings and the sheet.
void GfxForwardingDevice::RecordEnableFog(const GfxFogParams& fog, const GfxFogBindings& bindings,
                                          const Tincture::PropertySheet* sheet) {
    BeforeForward("RecordEnableFog");
    Real().RecordEnableFog(fog, bindings, sheet);
}

void GfxForwardingDevice::EnableFog(const GfxFogParams& fog) {
    BeforeForward("EnableFog");
    Real().EnableFog(fog);
}

void GfxForwardingDevice::DisableFog() {
    BeforeForward("DisableFog");
    Real().DisableFog();
}

// The object belongs to the real device's side. Methods called directly on the returned VBO do not
// come back through this class, so BeforeForward does not see them.
VBO* GfxForwardingDevice::CreateVBO() {
    BeforeForward("CreateVBO");
    return Real().CreateVBO();
}

// The VBO has to reach the device that created it. As Real() is fetched anew for each call, that
// depends on it still referring to the same device as it did in CreateVBO.
void GfxForwardingDevice::DeleteVBO(VBO* vbo) {
    BeforeForward("DeleteVBO");
    Real().DeleteVBO(vbo);
}

// Returns a reference to the device's own buffer object, so there is no null case to test. Work
// done on it afterwards bypasses the hook, which saw only the request for it.
DynamicVBO& GfxForwardingDevice::GetDynamicVBO() {
    BeforeForward("GetDynamicVBO");
    return Real().GetDynamicVBO();
}

bool GfxForwardingDevice::DynamicVBOGivesChunks() {
    BeforeForward("DynamicVBOGivesChunks");
    return Real().DynamicVBOGivesChunks();
}

void GfxForwardingDevice::BeginSkinning(int maxSkinCount) {
    BeforeForward("BeginSkinning");
    Real().BeginSkinning(maxSkinCount);
}

// The device's success flag is returned as it is. On false nothing is retried or skinned another
// way here, so the caller has to choose the fallback.
bool GfxForwardingDevice::SkinMesh(const SkinMeshInfo& skin, VBO* vbo) {
    BeforeForward("SkinMesh");
    return Real().SkinMesh(skin, vbo);
}

void GfxForwardingDevice::EndSkinning() {
    BeforeForward("EndSkinning");
    Real().EndSkinning();
}

// A false result is not remembered. If the caller ignores it and goes on to StaticBatchMesh, that
// call is forwarded all the same, so the result must be acted on by the caller.
bool GfxForwardingDevice::BeginStaticBatching(const VertexChannelBindings& channels, GfxPrimitiveType topology) {
    BeforeForward("BeginStaticBatching");
    return Real().BeginStaticBatching(channels, topology);
}

void GfxForwardingDevice::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const SubMeshRecord& subMesh, const IndexDataRecord& indices, int indexCount) {
    BeforeForward("StaticBatchMesh");
    Real().StaticBatchMesh(firstVertex, vertexCount, subMesh, indices, indexCount);
}

// The buffer is taken by reference, so a VBO must exist before the batch is ended; there is no way
// to pass none.
void GfxForwardingDevice::EndStaticBatching(VBO& vbo, const float matrix[16], int transformType, uint32_t channels) {
    BeforeForward("EndStaticBatching");
    Real().EndStaticBatching(vbo, matrix, transformType, channels);
}

// The limits are passed on but not tracked. With maxVertices at 300, two later DynamicBatchMesh
// calls of 200 vertices each are both forwarded, although together they come to 400.
bool GfxForwardingDevice::BeginDynamicBatching(const VertexChannelBindings& channels, uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, GfxPrimitiveType topology) {
    BeforeForward("BeginDynamicBatching");
    return Real().BeginDynamicBatching(channels, channelMask, maxVertices, maxIndices, topology);
}

void GfxForwardingDevice::DynamicBatchMesh(const float matrix[16], const VertexDataRecord& vertices, uint32_t firstVertex, uint32_t vertexCount, const SubMeshRecord& subMesh, const IndexDataRecord& indices, int indexCount) {
    BeforeForward("DynamicBatchMesh");
    Real().DynamicBatchMesh(matrix, vertices, firstVertex, vertexCount, subMesh, indices, indexCount);
}

void GfxForwardingDevice::EndDynamicBatching(int transformType) {
    BeforeForward("EndDynamicBatching");
    Real().EndDynamicBatching(transformType);
}

// Unlike DynamicBatchMesh this returns an int, which is passed back without interpretation, so its
// meaning is set by the real device.
int GfxForwardingDevice::DynamicBatchSprite(const float matrix[16], const SpriteRenderData* sprite, int vertexCount, const uint16_t* indices, int indexCount, uint32_t color) {
    BeforeForward("DynamicBatchSprite");
    return Real().DynamicBatchSprite(matrix, sprite, vertexCount, indices, indexCount, color);
}

// No totals are kept here. Calls with 10 and then 20 triangles reach the device as two separate
// additions, not as one of 30.
void GfxForwardingDevice::AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls) {
    BeforeForward("AddBatchingStats");
    Real().AddBatchingStats(batchedTris, batchedVerts, batchedCalls);
}

GPUSkinningInfo* GfxForwardingDevice::CreateGPUSkinningInfo() {
    BeforeForward("CreateGPUSkinningInfo");
    return Real().CreateGPUSkinningInfo();
}

void GfxForwardingDevice::DeleteGPUSkinningInfo(GPUSkinningInfo* info) {
    BeforeForward("DeleteGPUSkinningInfo");
    Real().DeleteGPUSkinningInfo(info);
}

void GfxForwardingDevice::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) {
    BeforeForward("SkinOnGPU");
    Real().SkinOnGPU(info, lastThisFrame);
}

// Neither void pointer comes with a byte count, so lengths cannot be checked at this level. The
// buffers must match what the device expects for this info object.
void GfxForwardingDevice::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertData, const void* influences, bool dirty) {
    BeforeForward("UpdateSkinSourceData");
    Real().UpdateSkinSourceData(info, vertData, influences, dirty);
}

// boneCount describes the array at poses, which has to hold at least that many matrices. The pair
// is passed through unverified.
void GfxForwardingDevice::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) {
    BeforeForward("UpdateSkinBonePoses");
    Real().UpdateSkinBonePoses(info, boneCount, poses);
}

RenderSurfaceHandle GfxForwardingDevice::CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int depth, int dimension, int format, uint32_t createFlags) {
    BeforeForward("CreateRenderColorSurface");
    return Real().CreateRenderColorSurface(texture, width, height, samples, depth, dimension, format, createFlags);
}

// There is no depth argument here, so dimension comes fifth, where CreateRenderColorSurface has
// depth fifth and dimension sixth. Both are ints, so an argument list copied from one to the other
// could compile with shifted values.
RenderSurfaceHandle GfxForwardingDevice::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int dimension, int depthFormat, uint32_t createFlags) {
    BeforeForward("CreateRenderDepthSurface");
    return Real().CreateRenderDepthSurface(texture, width, height, samples, dimension, depthFormat, createFlags);
}

// The handle is forwarded by reference so that the device can reset the caller's copy. Other
// copies of the same handle are not updated by this call.
void GfxForwardingDevice::DestroyRenderSurface(RenderSurfaceHandle& surface) {
    BeforeForward("DestroyRenderSurface");
    Real().DestroyRenderSurface(surface);
}

void GfxForwardingDevice::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel, int face) {
    BeforeForward("SetRenderTargets");
    Real().SetRenderTargets(count, colors, depth, mipLevel, face);
}

// Calls the device's flagged version directly and does not build on SetRenderTargets, so the flags
// are kept and the hook runs once, under this name.
void GfxForwardingDevice::SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel, int face, uint32_t flags) {
    BeforeForward("SetRenderTargetsWithFlags");
    Real().SetRenderTargetsWithFlags(count, colors, depth, mipLevel, face, flags);
}

void GfxForwardingDevice::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) {
    BeforeForward("ResolveColorSurface");
    Real().ResolveColorSurface(source, destination);
}

// Takes the handle by reference, unlike ResolveColorSurface, so the device is free to alter the
// caller's handle as part of the discard.
void GfxForwardingDevice::DiscardContents(RenderSurfaceHandle& surface) {
    BeforeForward("DiscardContents");
    Real().DiscardContents(surface);
}

void GfxForwardingDevice::IgnoreNextResolve() {
    BeforeForward("IgnoreNextResolve");
    Real().IgnoreNextResolve();
}

// Reports the same string as the overload without arguments, so BeforeForward cannot tell from the
// name which of the two was called. The device still gets the matching overload, because the
// argument selects it.
void GfxForwardingDevice::IgnoreNextResolve(RenderSurfaceHandle surface) {
    BeforeForward("IgnoreNextResolve");
    Real().IgnoreNextResolve(surface);
}

void GfxForwardingDevice::ResolveDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    BeforeForward("ResolveDepthIntoTexture");
    Real().ResolveDepthIntoTexture(color, depth);
}

// The index is not range checked, and an invalid handle returned by the device is passed back like
// a valid one.
RenderSurfaceHandle GfxForwardingDevice::GetActiveRenderColorSurface(int index) {
    BeforeForward("GetActiveRenderColorSurface");
    return Real().GetActiveRenderColorSurface(index);
}

RenderSurfaceHandle GfxForwardingDevice::GetActiveRenderDepthSurface() {
    BeforeForward("GetActiveRenderDepthSurface");
    return Real().GetActiveRenderDepthSurface();
}

RenderSurfaceHandle GfxForwardingDevice::GetBackBufferColorSurface() {
    BeforeForward("GetBackBufferColorSurface");
    return Real().GetBackBufferColorSurface();
}

RenderSurfaceHandle GfxForwardingDevice::GetBackBufferDepthSurface() {
    BeforeForward("GetBackBufferDepthSurface");
    return Real().GetBackBufferDepthSurface();
}

void GfxForwardingDevice::SetBackBufferColorSurface(RenderSurfaceHandle surface) {
    BeforeForward("SetBackBufferColorSurface");
    Real().SetBackBufferColorSurface(surface);
}

void GfxForwardingDevice::SetBackBufferDepthSurface(RenderSurfaceHandle surface) {
    BeforeForward("SetBackBufferDepthSurface");
    Real().SetBackBufferDepthSurface(surface);
}

bool GfxForwardingDevice::IsRenderTargetSizeSupported(int width, int height) const {
    BeforeForward("IsRenderTargetSizeSupported");
    return Real().IsRenderTargetSizeSupported(width, height);
}

// Both masks are forwarded separately. Combining them with the surface's current flags is not done
// here, and as they share a type, swapping them would compile.
void GfxForwardingDevice::SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepFlags) {
    BeforeForward("SetSurfaceFlags");
    Real().SetSurfaceFlags(surface, flags, keepFlags);
}

TextureID GfxForwardingDevice::CreateTextureID() {
    BeforeForward("CreateTextureID");
    return Real().CreateTextureID();
}

// No table of issued IDs is kept, so this layer cannot notice an ID that is freed twice or was not
// obtained from CreateTextureID.
void GfxForwardingDevice::FreeTextureID(TextureID texture) {
    BeforeForward("FreeTextureID");
    Real().FreeTextureID(texture);
}

// Input and result are both void pointers, so the compiler cannot catch a mix-up. The caller has
// to use the returned value and not assume it equals the one passed in.
void* GfxForwardingDevice::WrapNativeTexture(void* nativeTexture) {
    BeforeForward("WrapNativeTexture");
    return Real().WrapNativeTexture(nativeTexture);
}

void GfxForwardingDevice::RegisterNativeTexture(TextureID texture, intptr_t nativeTexture) {
    BeforeForward("RegisterNativeTexture");
    Real().RegisterNativeTexture(texture, nativeTexture);
}

// The pixel data is neither copied nor measured against width, height and format, so it must stay
// readable until the device call returns. Most of the arguments are ints, which makes their order
// the main thing to preserve here.
void GfxForwardingDevice::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width, int height, int format, int mipCount, uint32_t uploadFlags, int skipMipLevels, int usageMode, int colorSpace) {
    BeforeForward("UploadTexture2D");
    Real().UploadTexture2D(texture, dimension, data, dataSize, width, height, format, mipCount, uploadFlags, skipMipLevels, usageMode, colorSpace);
}

// mipLevel here selects one level, whereas UploadTexture2D takes a mipCount. The x and y offsets
// are not checked against the texture's size.
void GfxForwardingDevice::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x, int y, int width, int height, int format, int colorSpace) {
    BeforeForward("UploadTextureSubData2D");
    Real().UploadTextureSubData2D(texture, data, dataSize, mipLevel, x, y, width, height, format, colorSpace);
}

// A single size stands in for width and height. dataSize and faceDataSize are both forwarded, and
// neither is worked out from the other or checked against it.
void GfxForwardingDevice::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size, int format, int mipCount, uint32_t uploadFlags, int colorSpace) {
    BeforeForward("UploadTextureCube");
    Real().UploadTextureCube(texture, data, dataSize, faceDataSize, size, format, mipCount, uploadFlags, colorSpace);
}

void GfxForwardingDevice::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth, int format, int mipCount, uint32_t uploadFlags) {
    BeforeForward("UploadTexture3D");
    Real().UploadTexture3D(texture, data, dataSize, width, height, depth, format, mipCount, uploadFlags);
}

void GfxForwardingDevice::DeleteTexture(TextureID texture) {
    BeforeForward("DeleteTexture");
    Real().DeleteTexture(texture);
}

// The outcome comes back only through outPair, which needs room for two ints. As the method
// returns void, a failure would have to be signalled through those values.
void GfxForwardingDevice::QueryValuePair(int a, int b, int c, int d, int e, int f, int outPair[2]) {
    BeforeForward("QueryValuePair");
    Real().QueryValuePair(a, b, c, d, e, f, outPair);
}

// size follows data, and the last int comes after it. Both are ints, so exchanging them would
// compile while giving the device a wrong length.
void GfxForwardingDevice::UploadRawData(int a, int b, int c, int d, const void* data, int size, int e) {
    BeforeForward("UploadRawData");
    Real().UploadRawData(a, b, c, d, data, size, e);
}

bool GfxForwardingDevice::IsReady() {
    BeforeForward("IsReady");
    return Real().IsReady();
}

void GfxForwardingDevice::BeginFrame() {
    BeforeForward("BeginFrame");
    Real().BeginFrame();
}

// No record is kept of whether BeginFrame was called, so a stray end is forwarded as well. It does
// not present either: PresentFrame is a separate call.
void GfxForwardingDevice::EndFrame() {
    BeforeForward("EndFrame");
    Real().EndFrame();
}

void GfxForwardingDevice::PresentFrame() {
    BeforeForward("PresentFrame");
    Real().PresentFrame();
}

// Independent of PresentFrame; neither method here calls the other. The record is passed as a
// pointer, so a null one reaches the device untouched.
void GfxForwardingDevice::EndOfFramePresent(const GfxPresentRecord* record) {
    BeforeForward("EndOfFramePresent");
    Real().EndOfFramePresent(record);
}

bool GfxForwardingDevice::IsValidState() {
    BeforeForward("IsValidState");
    return Real().IsValidState();
}

// Does not check IsValidState first. A caller that wants handling only for an invalid state has to
// make that query itself.
bool GfxForwardingDevice::HandleInvalidState() {
    BeforeForward("HandleInvalidState");
    return Real().HandleInvalidState();
}

void GfxForwardingDevice::ResetDynamicResources() {
    BeforeForward("ResetDynamicResources");
    Real().ResetDynamicResources();
}

void GfxForwardingDevice::FinishRendering() {
    BeforeForward("FinishRendering");
    Real().FinishRendering();
}

// The fence value is the device's own number, unaltered, and so can be given to WaitOnCPUFence as
// it is.
uint32_t GfxForwardingDevice::InsertCPUFence() {
    BeforeForward("InsertCPUFence");
    return Real().InsertCPUFence();
}

uint32_t GfxForwardingDevice::GetNextCPUFence() {
    BeforeForward("GetNextCPUFence");
    return Real().GetNextCPUFence();
}

// BeforeForward has finished before the wait starts, so any time the device spends blocking falls
// outside the hook.
void GfxForwardingDevice::WaitOnCPUFence(uint32_t fence) {
    BeforeForward("WaitOnCPUFence");
    Real().WaitOnCPUFence(fence);
}

// The hook runs before ownership is requested, so code in BeforeForward must not count on this
// call having taken effect.
void GfxForwardingDevice::AcquireThreadOwnership() {
    BeforeForward("AcquireThreadOwnership");
    Real().AcquireThreadOwnership();
}

// Here the order works the other way round: the hook runs while ownership has not yet been given
// up by this call.
void GfxForwardingDevice::ReleaseThreadOwnership() {
    BeforeForward("ReleaseThreadOwnership");
    Real().ReleaseThreadOwnership();
}

void GfxForwardingDevice::ImmediateShape(float x, float y, float z, float size, int shape) {
    BeforeForward("ImmediateShape");
    Real().ImmediateShape(x, y, z, size, shape);
}

// The hook runs for each vertex and not once per shape. A bare triangle costs five hook calls:
// ImmediateBegin, three vertices and ImmediateEnd. Anything slow in BeforeForward is multiplied
// accordingly.
void GfxForwardingDevice::ImmediateVertex(float x, float y, float z) {
    BeforeForward("ImmediateVertex");
    Real().ImmediateVertex(x, y, z);
}

void GfxForwardingDevice::ImmediateNormal(float x, float y, float z) {
    BeforeForward("ImmediateNormal");
    Real().ImmediateNormal(x, y, z);
}

void GfxForwardingDevice::ImmediateColor(float r, float g, float b, float a) {
    BeforeForward("ImmediateColor");
    Real().ImmediateColor(r, g, b, a);
}

// Makes one call on the device's all-units version and does not loop over ImmediateTexCoord, so
// this layer needs no knowledge of how many units there are.
void GfxForwardingDevice::ImmediateTexCoordAll(float x, float y, float z) {
    BeforeForward("ImmediateTexCoordAll");
    Real().ImmediateTexCoordAll(x, y, z);
}

void GfxForwardingDevice::ImmediateTexCoord(int unit, float x, float y, float z) {
    BeforeForward("ImmediateTexCoord");
    Real().ImmediateTexCoord(unit, x, y, z);
}

void GfxForwardingDevice::ImmediateBegin(GfxPrimitiveType topology) {
    BeforeForward("ImmediateBegin");
    Real().ImmediateBegin(topology);
}

void GfxForwardingDevice::ImmediateEnd() {
    BeforeForward("ImmediateEnd");
    Real().ImmediateEnd();
}

// The buffer's length is not part of the signature, so the caller must size it for the requested
// area. On false, this layer does nothing to the buffer's contents.
bool GfxForwardingDevice::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) {
    BeforeForward("CaptureScreenshot");
    return Real().CaptureScreenshot(left, bottom, width, height, rgba32);
}

// left and bottom locate the source area, while destX and destY locate the position in image. The
// image is a non-const reference because it receives the pixels.
bool GfxForwardingDevice::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX, int destY) {
    BeforeForward("ReadbackImage");
    return Real().ReadbackImage(image, left, bottom, width, height, destX, destY);
}

void GfxForwardingDevice::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width, int height) {
    BeforeForward("GrabIntoRenderTexture");
    Real().GrabIntoRenderTexture(color, depth, x, y, width, height);
}

void GfxForwardingDevice::PrepareDrawState(int flags) {
    BeforeForward("PrepareDrawState");
    Real().PrepareDrawState(flags);
}

// Forwarded like the rest despite its name, so a device that gives it a body will have that body
// run.
void GfxForwardingDevice::EmptyHook1(int value) {
    BeforeForward("EmptyHook1");
    Real().EmptyHook1(value);
}

bool GfxForwardingDevice::TexGenQueryUnitA(int unit) const {
    BeforeForward("TexGenQueryUnitA");
    return Real().TexGenQueryUnitA(unit);
}

bool GfxForwardingDevice::TexGenQueryUnitB(int unit) const {
    BeforeForward("TexGenQueryUnitB");
    return Real().TexGenQueryUnitB(unit);
}

// Asks the device directly and does not combine the per-unit answers of TexGenQueryUnitA, so there
// is one hook call and no unit count to maintain here.
bool GfxForwardingDevice::TexGenQueryAnyA() const {
    BeforeForward("TexGenQueryAnyA");
    return Real().TexGenQueryAnyA();
}

bool GfxForwardingDevice::TexGenQueryAnyB() const {
    BeforeForward("TexGenQueryAnyB");
    return Real().TexGenQueryAnyB();
}

// No waiting or locking is added here; any synchronising is done inside the device's own method.
void GfxForwardingDevice::SynchronousCommand(int value) {
    BeforeForward("SynchronousCommand");
    Real().SynchronousCommand(value);
}

void GfxForwardingDevice::BeginFrameStats() {
    BeforeForward("BeginFrameStats");
    Real().BeginFrameStats();
}

void GfxForwardingDevice::EndFrameStats() {
    BeforeForward("EndFrameStats");
    Real().EndFrameStats();
}

void GfxForwardingDevice::EndRenderStats() {
    BeforeForward("EndRenderStats");
    Real().EndRenderStats();
}

// Nothing is copied into this object, so RestoreStats depends wholly on what the device saved.
// Whether saves can be nested is also up to the device.
void GfxForwardingDevice::SaveStats() {
    BeforeForward("SaveStats");
    Real().SaveStats();
}

void GfxForwardingDevice::RestoreStats() {
    BeforeForward("RestoreStats");
    Real().RestoreStats();
}

void GfxForwardingDevice::SynchronizeStats() {
    BeforeForward("SynchronizeStats");
    Real().SynchronizeStats();
}

// Read from the device on each call, so the width cannot go stale here after a change of render
// target.
int GfxForwardingDevice::GetCurrentTargetWidth() const {
    BeforeForward("GetCurrentTargetWidth");
    return Real().GetCurrentTargetWidth();
}

int GfxForwardingDevice::GetCurrentTargetHeight() const {
    BeforeForward("GetCurrentTargetHeight");
    return Real().GetCurrentTargetHeight();
}

void GfxForwardingDevice::EmptyHook2(int value) {
    BeforeForward("EmptyHook2");
    Real().EmptyHook2(value);
}

void GfxForwardingDevice::EmptyHook3(int value) {
    BeforeForward("EmptyHook3");
    Real().EmptyHook3(value);
}

void GfxForwardingDevice::ReloadResources() {
    BeforeForward("ReloadResources");
    Real().ReloadResources();
}

int GfxForwardingDevice::GetDefaultRTFormat() const {
    BeforeForward("GetDefaultRTFormat");
    return Real().GetDefaultRTFormat();
}

// A separate device query, not one derived from GetDefaultRTFormat. The format is returned as a
// plain int without translation.
int GfxForwardingDevice::GetDefaultHDRRTFormat() const {
    BeforeForward("GetDefaultHDRRTFormat");
    return Real().GetDefaultHDRRTFormat();
}

int GfxForwardingDevice::OwnedQuery() {
    BeforeForward("OwnedQuery");
    return Real().OwnedQuery();
}

intptr_t GfxForwardingDevice::GetNativeTexturePointer(TextureID texture) {
    BeforeForward("GetNativeTexturePointer");
    return Real().GetNativeTexturePointer(texture);
}

// Has the same signature as GetNativeTexturePointer, so using one for the other compiles. The two
// results should not be assumed equal, since each comes from its own device method.
intptr_t GfxForwardingDevice::GetNativeTextureID(TextureID texture) {
    BeforeForward("GetNativeTextureID");
    return Real().GetNativeTextureID(texture);
}

void GfxForwardingDevice::InsertPluginEvent(int eventID) {
    BeforeForward("InsertPluginEvent");
    Real().InsertPluginEvent(eventID);
}

RenderBufferID GfxForwardingDevice::CreateRenderBufferID() {
    BeforeForward("CreateRenderBufferID");
    return Real().CreateRenderBufferID();
}

void GfxForwardingDevice::FreeRenderBufferID(RenderBufferID id) {
    BeforeForward("FreeRenderBufferID");
    Real().FreeRenderBufferID(id);
}

void GfxForwardingDevice::ExtensionOp1(int handle, const void* data, int size) {
    BeforeForward("ExtensionOp1");
    Real().ExtensionOp1(handle, data, size);
}

void GfxForwardingDevice::ExtensionOp2(int a, int b, int c) {
    BeforeForward("ExtensionOp2");
    Real().ExtensionOp2(a, b, c);
}

void GfxForwardingDevice::ExtensionOp3(int a, int b, int c) {
    BeforeForward("ExtensionOp3");
    Real().ExtensionOp3(a, b, c);
}

void GfxForwardingDevice::ExtensionOp4(int a, int b) {
    BeforeForward("ExtensionOp4");
    Real().ExtensionOp4(a, b);
}

void GfxForwardingDevice::ExtensionOp5(int a, int b) {
    BeforeForward("ExtensionOp5");
    Real().ExtensionOp5(a, b);
}

void GfxForwardingDevice::ExtensionOp6() {
    BeforeForward("ExtensionOp6");
    Real().ExtensionOp6();
}

// Takes a pointer to a handle object where ExtensionOp1 takes an int handle. The pointer is
// non-const and passed as it is, so the device may write into the caller's object.
void GfxForwardingDevice::ExtensionOp7(GfxExtensionHandle* holder, const void* data, int size) {
    BeforeForward("ExtensionOp7");
    Real().ExtensionOp7(holder, data, size);
}

void GfxForwardingDevice::ExtensionOp8(GfxExtensionHandle* holder) {
    BeforeForward("ExtensionOp8");
    Real().ExtensionOp8(holder);
}

// The const sits on the array's entries: the device cannot replace the pointers in it, but can
// modify the handle objects they lead to. count must match the array's length.
void GfxForwardingDevice::ExtensionOp9(int count, GfxExtensionHandle* const* holders) {
    BeforeForward("ExtensionOp9");
    Real().ExtensionOp9(count, holders);
}

void GfxForwardingDevice::ExtensionOp10(int count, GfxExtensionHandle* const* holders) {
    BeforeForward("ExtensionOp10");
    Real().ExtensionOp10(count, holders);
}

void GfxForwardingDevice::ExtensionOp11(int a, int b, int c, int d) {
    BeforeForward("ExtensionOp11");
    Real().ExtensionOp11(a, b, c, d);
}

void GfxForwardingDevice::ExtensionOp12(int handle) {
    BeforeForward("ExtensionOp12");
    Real().ExtensionOp12(handle);
}

// The three int32_t arrays have the same type and no separate lengths, so their order must be kept
// and their sizes agreed with the device. The trailing size follows data, as in ExtensionOp7.
void GfxForwardingDevice::ExtensionOp13(int count, GfxExtensionHandle* const* holders, int value, const int32_t* first,
                                        const int32_t* second, const int32_t* third, const void* data, int size) {
    BeforeForward("ExtensionOp13");
    Real().ExtensionOp13(count, holders, value, first, second, third, data, size);
}

// Four counts alternate with four arrays, each count directly before its array. Counts are
// forwarded unscaled, so whether one counts single values or groups of them is the device's rule,
// not something adjusted here.
void GfxForwardingDevice::ExtensionOp14(int countA, const int32_t* pairsA, int countB, const int32_t* valuesB,
                                        int countC, const int32_t* pairsC, int countD, const int32_t* triplesD) {
    BeforeForward("ExtensionOp14");
    Real().ExtensionOp14(countA, pairsA, countB, valuesB, countC, pairsC, countD, triplesD);
}

void GfxForwardingDevice::ExtensionOp15(GfxExtensionHandle* holder, int a, int b, int c) {
    BeforeForward("ExtensionOp15");
    Real().ExtensionOp15(holder, a, b, c);
}

void GfxForwardingDevice::ExtensionOp16(int a, int b, int c) {
    BeforeForward("ExtensionOp16");
    Real().ExtensionOp16(a, b, c);
}

void GfxForwardingDevice::ExtensionOp17(int a, int b, int c) {
    BeforeForward("ExtensionOp17");
    Real().ExtensionOp17(a, b, c);
}

void GfxForwardingDevice::SetActiveDisplay(int displayIndex) {
    BeforeForward("SetActiveDisplay");
    Real().SetActiveDisplay(displayIndex);
}

// Returns an int, unlike the other numbered hooks, so the device's answer has to be passed back
// and cannot be dropped.
int GfxForwardingDevice::EmptyHook4() {
    BeforeForward("EmptyHook4");
    return Real().EmptyHook4();
}

void GfxForwardingDevice::SetDisplayValue(int value) {
    BeforeForward("SetDisplayValue");
    Real().SetDisplayValue(value);
}
