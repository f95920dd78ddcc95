/*
 * Gives the engine a graphics device with no GPU behind it, so that code written against the
 * device interface can run where nothing is shown. Values that callers expect to read back live in
 * plain members: three matrices, the viewport, the scissor rectangle with its flag, and the
 * normalization pair. Blend, depth, stencil and raster states pass through one Intern template
 * into four maps, which own the objects handed out. OnCall is const so that const getters can
 * report as well, and an override that keeps a log therefore needs mutable or outside storage for
 * it.
 */
#pragma once

#include <array>
#include <map>
#include <memory>

#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/GfxDevice.h"

// A device that draws nothing: batch runs, tools and tests. It implements every operation of the interface; the
// pure ones do nothing and answer neutral values (state creation still interns one object per description, and the
// transforms, viewport and scissor are kept so callers read back what they set), the others run the base
// behaviour. Every operation first reports its name to OnCall, which a recording device for tests overrides.
class GfxNullDevice : public GfxThreadableDevice {
public:
    // Constructor and destructor are both defined out of line. Each may have to destroy
    // m_DynamicVBO, and a unique_ptr can do that only where its type is complete, so keeping the
    // bodies out of the header spares includers that requirement.
    GfxNullDevice();
    ~GfxNullDevice() override;

    // These two inline reads bypass OnCall, so a recording device sees no entry for them. Until
    // SetNormalizationBackface is called they answer 0 and false, the member initializers.
    int GetNormalizationMode() const { return m_NormalizationMode; }
    bool GetBackface() const { return m_Backface; }

    void InvalidateState() override;
    void BeginPluginEvent() override;
    void EndPluginEvent() override;
    void SetDeviceOption(int option) override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool enable) override;
    // The returned state belongs to the device, and callers must not delete it. Two descriptions
    // with equal bytes give the same pointer, so comparing pointers is enough to tell whether a
    // state changed. The same holds for the three creators that follow.
    const DeviceBlendState* CreateBlendState(const GfxBlendStateDesc& desc) override;
    const DeviceDepthState* CreateDepthState(const GfxDepthStateDesc& desc) override;
    const DeviceStencilState* CreateStencilState(const GfxStencilStateDesc& desc) override;
    const DeviceRasterState* CreateRasterState(const GfxRasterStateDesc& desc) override;
    void RecordSetBlendState(const DeviceBlendState* state, float alphaRef,
                             const Tincture::FastPropertyName* alphaRefName,
                             const Tincture::PropertySheet* sheet) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool enable) override;
    bool GetSRGBWrite() override;
    void SetFrontFaceFlip(bool flip) override;
    void SetWireframe(bool wire) override;
    bool GetWireframe() const override;
    // The bound in "matrix[16]" is only a note to the reader: the parameter is a plain pointer, so
    // the caller must supply 16 readable floats. The same goes for the other array parameters of
    // this interface, such as the colors of 4.
    void SetWorldMatrixAndType(const float matrix[16], int transformType) override;
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    // The result goes into the caller's matrix. Among its members this class keeps the world and
    // view matrices apart and has no stored product of the two.
    void GetWorldViewMatrix(Matrix4x4f& outMatrix) const override;
    // The matrix getters hand out a pointer and not a copy. A caller that needs the old values
    // after the next matrix setter should copy the 16 floats first.
    const float* GetWorldMatrix() const override;
    const float* GetViewMatrix() const override;
    const float* GetProjectionMatrix() const override;
    // This class has a single projection member, m_Projection, and no second one for a converted
    // device projection.
    const float* GetDeviceProjectionMatrix() const override;
    void SetInverseScale(float invScale) override;
    // Mode and facing flag are set together in one call but read back one at a time, through
    // GetNormalizationMode and GetBackface.
    void SetNormalizationBackface(int mode, bool backface) override;
    void SetLightingState(bool on, bool separateSpecular, int colorMaterial) override;
    void RecordSetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                           const float emissive[4], float shininess, const GfxMaterialBindings& bindings,
                           const Tincture::PropertySheet* sheet) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void RecordSetColor(const float color[4], const GfxColorBindings& bindings,
                        const Tincture::PropertySheet* sheet) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    // The pointer carries no length: the destination needs room for four ints, the size of
    // m_Viewport. After SetViewport(0, 0, 640, 480) a caller reads back 0, 0, 640, 480.
    void GetViewport(int* values) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    // Whether the scissor is on is a flag of its own, apart from the rectangle. A rectangle of
    // zeros therefore does not mean disabled, and callers should ask IsScissorEnabled and not
    // judge by the rectangle.
    void DisableScissor() override;
    bool IsScissorEnabled() const override;
    void GetScissorRect(int values[4]) const override;
    TextureCombinersHandle* CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                   const Tincture::PropertySheet* sheet, bool hasVertexColor,
                                                   bool usesAddSpecular) override;
    // Takes the caller's pointer by reference, so an implementation can clear it as well as free
    // the object. Other copies of the same pointer are not reached that way.
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override;
    void SetTextureCombiners(TextureCombinersHandle* combiners, const Tincture::PropertySheet* sheet) override;
    void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                    float bias) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel, bool hasMipMap,
                          int colorSpace) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) override;
    void SetTextureLabel(TextureID texture, const char* label) override;
    void SetMaterialProperties(const MaterialPropertyBlock& properties) override;
    // The create info belongs to the caller and is filled beside the returned program. Its
    // parameter and channel records are made on first request, so either can still be null
    // afterwards.
    GpuProgram* CreateGpuProgram(const std::string& source, GpuProgramCreateInfo& output) override;
    // The array has one entry per shader type, kShaderTypeCount in all, and is read by index, so a
    // stage that is not used still needs its slot.
    void SetShadersMainThread(SubProgram* const programs[kShaderTypeCount],
                              const Tincture::PropertySheet* sheet) override;
    bool IsShaderActive(ShaderType type) const override;
    // Sub-programs belong to the shader system and not to the device, so even a device that draws
    // nothing has to end them, through DestroySubProgramThroughAccess. That call does nothing for
    // a null sub-program or while no destroy function is installed.
    void DestroySubProgram(SubProgram* subProgram) override;
    void DeleteGpuProgram(GpuProgram* program) override;
    void ConfigureConstantBuffers(int nameID, int size) override;
    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void RecordEnableFog(const GfxFogParams& fog, const GfxFogBindings& bindings,
                         const Tincture::PropertySheet* sheet) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    // Returning a reference means that a buffer must exist even here, since there is no null to
    // answer with. The device owns it through m_DynamicVBO, so callers must not delete it or keep
    // it past the device.
    DynamicVBO& GetDynamicVBO() override;
    // The null device's own buffer never has room; a device that hands out another buffer has one that does.
    bool DynamicVBOGivesChunks() override;
    void BeginSkinning(int maxSkinCount) override;
    bool SkinMesh(const SkinMeshInfo& skin, VBO* vbo) override;
    void EndSkinning() override;
    // Static batching is a bracket: begin with the channels and topology, add meshes, then end.
    // The matrix comes once, with EndStaticBatching, so all meshes of a batch share one transform.
    bool BeginStaticBatching(const VertexChannelBindings& channels, GfxPrimitiveType topology) override;
    void StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const SubMeshRecord& subMesh,
                         const IndexDataRecord& indices, int indexCount) override;
    void EndStaticBatching(VBO& vbo, const float matrix[16], int transformType, uint32_t channels) override;
    bool BeginDynamicBatching(const VertexChannelBindings& channels, uint32_t channelMask, uint32_t maxVertices,
                              uint32_t maxIndices, GfxPrimitiveType topology) override;
    // Here each mesh brings its own matrix, unlike in a static batch, and EndDynamicBatching gets
    // just the transform type. Meshes with different transforms can thus share one batch.
    void DynamicBatchMesh(const float matrix[16], const VertexDataRecord& vertices, uint32_t firstVertex,
                          uint32_t vertexCount, const SubMeshRecord& subMesh, const IndexDataRecord& indices,
                          int indexCount) override;
    void EndDynamicBatching(int transformType) override;
    // Indices are 16 bits wide, so one sprite can address vertices 0 to 65535 at most. Unlike
    // DynamicBatchMesh this call returns an int, which the caller has to take into account.
    int DynamicBatchSprite(const float matrix[16], const SpriteRenderData* sprite, int vertexCount,
                           const uint16_t* indices, int indexCount, uint32_t color) override;
    void AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls) override;
    // The info object stands for one skinned mesh across the calls below: it is made here, handed
    // to the update and skinning calls, and given back to DeleteGPUSkinningInfo of the same
    // device.
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertData, const void* influences, bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) override;
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int depth,
                                                 int dimension, int format, uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                 int depthFormat, uint32_t createFlags) override;
    // The handle comes by reference, so the caller's own copy can be reset. ResolveColorSurface
    // and the target setters take theirs by value or const pointer and leave the caller's handles
    // as they are.
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    void SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          int face) override;
    void SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                   int mipLevel, int face, uint32_t flags) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void DiscardContents(RenderSurfaceHandle& surface) override;
    // Both overloads are declared here on purpose: in C++ a declaration of one would hide the base
    // class's other one from calls made through this type.
    void IgnoreNextResolve() override;
    void IgnoreNextResolve(RenderSurfaceHandle surface) override;
    void ResolveDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
    RenderSurfaceHandle GetBackBufferColorSurface() override;
    RenderSurfaceHandle GetBackBufferDepthSurface() override;
    void SetBackBufferColorSurface(RenderSurfaceHandle surface) override;
    void SetBackBufferDepthSurface(RenderSurfaceHandle surface) override;
    bool IsRenderTargetSizeSupported(int width, int height) const override;
    void SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepFlags) override;
    TextureID CreateTextureID() override;
    void FreeTextureID(TextureID texture) override;
    void* WrapNativeTexture(void* nativeTexture) override;
    void RegisterNativeTexture(TextureID texture, intptr_t nativeTexture) override;
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width, int height,
                         int format, int mipCount, uint32_t uploadFlags, int skipMipLevels, int usageMode,
                         int colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                int width, int height, int format, int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size, int format,
                           int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth,
                         int format, int mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(TextureID texture) override;
    void QueryValuePair(int a, int b, int c, int d, int e, int f, int outPair[2]) override;
    void UploadRawData(int a, int b, int c, int d, const void* data, int size, int e) override;
    bool IsReady() override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    // Default arguments follow the static type of the call and not the override that runs. This
    // nullptr serves calls made through GfxNullDevice, while calls through a base pointer use the
    // base declaration's default, so the two should stay equal.
    void EndOfFramePresent(const GfxPresentRecord* record = nullptr) override;
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void ResetDynamicResources() override;
    void FinishRendering() override;
    uint32_t InsertCPUFence() override;
    uint32_t GetNextCPUFence() override;
    // Takes a fence number as InsertCPUFence returns it. Fences are plain 32-bit values with no
    // object behind them to release.
    void WaitOnCPUFence(uint32_t fence) override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    void ImmediateShape(float x, float y, float z, float size, int shape) override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(GfxPrimitiveType topology) override;
    void ImmediateEnd() override;
    // The pixel pointer comes without a size, so the caller answers for the room. At the 4 bytes a
    // pixel that the parameter's name gives, a 64 x 64 capture takes 16384 bytes. Check the result
    // before reading the pixels.
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    void PrepareDrawState(int flags) override;
    void EmptyHook1(int value) override;
    bool TexGenQueryUnitA(int unit) const override;
    bool TexGenQueryUnitB(int unit) const override;
    bool TexGenQueryAnyA() const override;
    bool TexGenQueryAnyB() const override;
    void SynchronousCommand(int value) override;
    void BeginFrameStats() override;
    void EndFrameStats() override;
    void EndRenderStats() override;
    void SaveStats() override;
    void RestoreStats() override;
    void SynchronizeStats() override;
    int GetCurrentTargetWidth() const override;
    int GetCurrentTargetHeight() const override;
    void EmptyHook2(int value) override;
    void EmptyHook3(int value) override;
    void ReloadResources() override;
    int GetDefaultRTFormat() const override;
    int GetDefaultHDRRTFormat() const override;
    int OwnedQuery() override;
    intptr_t GetNativeTexturePointer(TextureID texture) override;
    intptr_t GetNativeTextureID(TextureID texture) override;
    void InsertPluginEvent(int eventID) override;
    RenderBufferID CreateRenderBufferID() override;
    void FreeRenderBufferID(RenderBufferID id) override;
    void ExtensionOp1(int handle, const void* data, int size) override;
    void ExtensionOp2(int a, int b, int c) override;
    void ExtensionOp3(int a, int b, int c) override;
    void ExtensionOp4(int a, int b) override;
    void ExtensionOp5(int a, int b) override;
    void ExtensionOp6() override;
    void ExtensionOp8(GfxExtensionHandle* holder) override;
    void ExtensionOp11(int a, int b, int c, int d) override;
    void ExtensionOp12(int handle) override;
    void ExtensionOp13(int count, GfxExtensionHandle* const* holders, int value, const int32_t* first,
                       const int32_t* second, const int32_t* third, const void* data, int size) override;
    void ExtensionOp14(int countA, const int32_t* pairsA, int countB, const int32_t* valuesB, int countC,
                       const int32_t* pairsC, int countD, const int32_t* triplesD) override;
    void ExtensionOp16(int a, int b, int c) override;
    void ExtensionOp17(int a, int b, int c) override;
    int RunExtensionOp7(const void* data, int size) override;
    void RunExtensionOp9(int count, const int32_t* values, int32_t* results) override;
    void RunExtensionOp10(int count, const int32_t* handles) override;
    void RunExtensionOp15(int handle, int a, int b, int c) override;
    void SetActiveDisplay(int displayIndex) override;
    int EmptyHook4() override;
    void SetDisplayValue(int value) override;
    void OnDeviceCreated(int value) override;
    bool IsCombinerStageSupported(const TextureCombinerStage& stage) override;
    // This overload serves GPU programs and the next one texture combiners. They differ in
    // parameter types alone, and both have to be redeclared here for neither to be hidden.
    void SetTexturesThreadable(const GpuProgramTextureParams* params, const uint8_t* preparedTextures,
                               const float* textureVectors) override;
    void SetTexturesThreadable(TextureCombinersHandle& combiners, const TexEnvData* bindings,
                               const float (*colors)[4]) override;
    // The three arrays run in parallel: one index gives a stage's program, its parameter
    // description and the prepared values laid out to that description. Values prepared for
    // another program would be read at wrong offsets.
    void SetShadersThreadable(const VertexChannelBindings* channels, GpuProgram* const programs[kShaderTypeCount],
                              const GpuProgramParameters* const params[kShaderTypeCount],
                              const uint8_t* const values[kShaderTypeCount]) override;
    // The shader system asks for this the first time a fog mode is drawn. While a mode has no
    // record of its own, the draw falls back on the one of mode 0.
    GpuProgramParameters* CreateShaderParameters(SubProgram* program, int fogMode) override;
    int AttachNativeTexture(TextureID texture, intptr_t nativeTexture) override;

protected:
    // Called with the operation's name at the start of every operation.
    virtual void OnCall(const char* operation) const { (void)operation; }

private:
    // The key is the description's raw bytes, so a description needs no comparison operator or
    // hash: a 12-byte one gives a 12-byte key in byte order. Padding counts too, so two
    // descriptions with equal fields but different padding bytes are different keys. Descriptions
    // must stay plain data without pointers to owned memory.
    template <class Desc, class State>
    using StateMap = std::map<std::array<unsigned char, sizeof(Desc)>, std::unique_ptr<State>>;
    // Desc is deduced from the second argument, since sizeof(Desc) inside the map type cannot
    // supply it. Being static, it works on the map it is given and touches no other device state.
    // The body is not in the header, so it can be instantiated only where its definition is
    // visible.
    template <class Desc, class State> static const State* Intern(StateMap<Desc, State>& map, const Desc& desc);

    // One map per state type keeps descriptions of different types apart even when their bytes are
    // equal. The unique_ptr values end with the device, so a state pointer must not be used after
    // that.
    StateMap<GfxBlendStateDesc, DeviceBlendState> m_BlendStates;
    StateMap<GfxDepthStateDesc, DeviceDepthState> m_DepthStates;
    StateMap<GfxStencilStateDesc, DeviceStencilState> m_StencilStates;
    StateMap<GfxRasterStateDesc, DeviceRasterState> m_RasterStates;
    std::unique_ptr<DynamicVBO> m_DynamicVBO;
    // These have no initializer here, unlike the members below, so their starting values come from
    // Matrix4x4f's default constructor or from the device's constructor.
    Matrix4x4f m_World, m_View, m_Projection;
    int m_NormalizationMode = 0;
    bool m_Backface = false;
    // Four zeros until the first SetViewport, so an early reader gets an empty viewport and should
    // not divide by its width or height.
    int m_Viewport[4] = {};
    int m_Scissor[4] = {};
    bool m_ScissorEnabled = false;
};
