#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/threaded/GfxForwardingDevice.h"
#include "engine/gfx/threaded/ThreadedDisplayList.h"

class GfxDeviceWorker;
class ThreadedDynamicVBO;
struct GfxProcessReplies;

// The client's render-state objects: what callers hold. The worker creates the real object and stores it here; a
// worker in another process keeps it in its own table under `handle` instead.
template <typename Device>
struct ClientState : Device {
    const Device* real = nullptr;
    uint64_t handle = 0;
};
using ClientBlendState = ClientState<DeviceBlendState>;
using ClientDepthState = ClientState<DeviceDepthState>;
using ClientStencilState = ClientState<DeviceStencilState>;
using ClientRasterState = ClientState<DeviceRasterState>;

// The client's render surface: what callers hold. The worker creates the real surface and stores it here; a
// back-buffer record without a real surface stands for the real device's back buffer.
struct ClientRenderSurface : RenderSurfaceBase {
    RenderSurfaceBase* real = nullptr;
    // A depth surface's depth format as it was asked for (0 for colour surfaces).
    int32_t depthFormat = 0;
    // Client-process mode: what the worker in the other process keeps the real surface under (0: the back buffer).
    uint64_t handle = 0;
    // 0 nothing to keep, 1 cleared, 2 drawn into, 3 left with contents.
    uint8_t loadState = 0;
};

// The client's texture combiners: what callers hold (count and stages point at the client's copy), and the real
// device's handle once the worker made it.
struct ClientTextureCombiners : TextureCombinersHandle {
    TextureCombinersHandle* real = nullptr;
    // Client-process mode: what the worker in the other process keeps its real combiners under.
    uint64_t handle = 0;
    std::vector<TextureCombinerStage> stageCopy;
    const Tincture::PropertySheet* sheet = nullptr;
    bool hasVertexColor = false;
    bool usesAddSpecular = false;
};

// Where a display-list recording finds the current value behind a property name: the address of the value when it
// can change between calls of the list (it is then patched at every call), null when the value is fixed. The
// shader system installs these; without them recorded values are zero and fixed.
namespace Tincture {
struct DisplayListValueHooks {
    // Where a property's value lives (never null: a shared zero when it is found nowhere), with its ID and the
    // source it came from (one of the k* below).
    const float* (*findFloat)(const FastPropertyName* name, const PropertySheet* sheet, int32_t* nameID,
                              int* source) = nullptr;
    const float* (*findVector)(const FastPropertyName* name, const PropertySheet* sheet, int32_t* nameID,
                               int* source) = nullptr;
    static constexpr int kFromSheet = 0, kFromGlobal = 1, kFromBuiltin = 2, kNoName = 3, kNotFound = 4;
    // The value of `floats` floats (1, 4 or 16) a patch without an address reads at each call: the property's value
    // in the global sheet (built-ins from the device): a float as a float first, a vector as a vector first, as
    // program values are prepared; a matrix only when it holds all 16 floats. False when it has none (then zeros,
    // and the identity for a matrix).
    bool (*lookupValue)(int nameID, int floats, float out[16]) = nullptr;
    // The handle a handle patch reads at each call: the global sheet's (0 when it has none).
    uint32_t (*lookupHandle)(int nameID) = nullptr;
    // A program's texture binding as the binding object `texEnv` found at recording prepares it now for `nameID`,
    // its matrix `matrixNameID` (-1: its own) read with the global sheet; without the hook the binding keeps what
    // was recorded.
    void (*prepareTexture)(const void* texEnv, int nameID, int matrixNameID, TexEnvData& out) = nullptr;
};
DisplayListValueHooks& GetDisplayListValueHooks();
} // namespace Tincture

// How the client's main ring is made: its size (0: CommandRing::kDefaultBytes) or a caller's zero-filled block to
// lay it over, and whether a threaded client starts its worker's thread at once.
struct GfxDeviceClientOptions {
    size_t ringBytes = 0;
    void* externalRing = nullptr;
    bool startWorker = true;
};

// Flag bits of CreateDeviceClient.
enum GfxDeviceClientFlags : uint32_t {
    kGfxClientThreaded = 1,
    // Passed on to the real-device factory (this platform's factory takes no such choice).
    kGfxClientFactoryFlag = 2,
    // The real device itself, no client.
    kGfxClientRealDeviceOnly = 4,
    // The worker and the real device live in another process: the client only writes the ring.
    kGfxClientProcess = 8,
    // The worker is built but its thread is not started.
    kGfxClientWorkerNotStarted = 16,
};

// Makes the device for `renderer` (a renderer kind) through the registered real-device factory: the real device
// alone (flag 4), or a client over it; in client-process mode (flag 8) a client over the ring alone, whose
// capabilities it asks of the other side. Null when the real device cannot be made.
GfxDevice* CreateDeviceClient(int renderer, uint32_t flags, size_t ringBytes = 0, void* externalBuffer = nullptr);

// Stands between the main thread and the real device. Not serializing, every call goes straight to the real
// device. Serializing (threaded, or while a display list is recorded), the operations below are written as
// commands and replayed by the worker; the remaining operations first let the worker finish what was submitted
// and then call the real device from this thread (inside a recording they make the list not reusable). Queries
// about matrices, viewport, scissor, fog, wireframe and sRGB answer from mirrors kept here.
class GfxDeviceClient : public GfxForwardingDevice {
public:
    // Threaded starts the worker thread at once. With `ownsReal` the client deletes the real device when it goes.
    // Without a real device the client is in client-process mode: it writes the ring for a reader elsewhere, and
    // with `process` (the replies of a worker in another process, GfxProcessChannel.h) its waits wait for that
    // worker's answers.
    GfxDeviceClient(GfxDevice* real, bool threaded, bool ownsReal = true, const GfxDeviceClientOptions& options = {},
                    GfxProcessReplies* process = nullptr);
    // A client whose worker makes the real device (GfxDeviceWorker::Startup, asked through Worker()); until
    // SetRealDevice the client has no device to forward to.
    struct RealFromWorker {};
    GfxDeviceClient(RealFromWorker, bool threaded, const GfxDeviceClientOptions& options = {});
    // Takes the device the worker made: the capabilities and the back buffer come from it, and the device learns,
    // on this thread while the client holds it, that it has a render thread (false: this is not it).
    void SetRealDevice(GfxDevice* real);
    ~GfxDeviceClient() override;

    bool IsThreaded() const { return m_Threaded; }
    // Starts the worker's thread of a client made without it (it then owns the real device).
    void StartWorker();
    bool IsClientProcess() const { return m_ClientProcess; }
    // Client-process mode: a new name for an object of this process (state object, buffer, program) that the
    // worker on the other side keeps its own object under. Handed out from 1, never reused.
    uint64_t NewProcessHandle() { return ++m_LastProcessHandle; }
    CommandRing* Ring() const { return m_Ring.get(); }
    // Client-process mode: asks the other side for its capability record and copies at most this build's record of
    // it (288 bytes or less; a shorter reply fills the record's start) into this process's. False (logged, nothing
    // copied) only when the worker process did not announce this protocol's version and record size, or when the
    // client has a worker of its own (which is not asked: its device's capabilities are here already).
    bool QueryDeviceCaps(uint32_t blockSize = 0x4000);
    // Reads an in-stream reply into `into`: one block of `blockSize` bytes, polled until the reader sets its count
    // (an answer longer than the block is cut at it).
    void ReadbackData(std::vector<uint8_t>& into, uint32_t blockSize);
    bool IsSerializing() const { return m_Serialize; }
    // Whether the real device's dynamic buffer ever gives a chunk (asked once, while this thread held the device):
    // dynamic batches and chunks are refused here when it does not, as the device itself would refuse them.
    bool RealGivesChunks() const { return m_RealGivesChunks; }
    GfxDeviceWorker& Worker() { return *m_Worker; }
    GfxDevice& RealDevice() const { return Real(); }

    // Display lists. A second BeginRecording before EndRecording is refused (false, logged): recordings do not nest.
    bool BeginRecording();
    // Ends the recording and runs the new list once; false and null when the recording held a command a list
    // cannot replay.
    bool EndRecording(ThreadedDisplayList** outList);

    // Used by display lists and their calls.
    DisplayListContext& CurrentQueue() { return *m_CurrentQueue; }
    void WriteCallDisplayList(ThreadedDisplayList& list);
    void CallListImmediate(ThreadedDisplayList& list);
    void ResetFogMode() { m_FogParams.mode = kFogDisabled; }
    void SetFogParams(const GfxFogParams& fog) { m_FogParams = fog; }
    void SetShaderActiveFlags(const bool flags[6]);

    // Makes everything written visible to the worker and wakes it. Called after the commands that submit; the
    // others wait in the stream for the next one.
    void Submit();
    // Submits and waits until the worker has run every command.
    void Flush();
    // Where the client's objects (vertex buffers) write their commands: the main stream or the list being recorded.
    CommandWriter& Commands() { return Out(); }
    // The main stream even while a list is recorded: creation and deletion of objects never belong to a list.
    CommandWriter& MainCommands() { return m_Queues[0].stream; }

    // Vertex buffers (ThreadedVBO.h): client buffers whose real buffers live with the worker; the dynamic buffer is
    // the client's own while threaded, else the real device's.
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;
    bool DynamicVBOGivesChunks() override { return m_Threaded ? m_RealGivesChunks : Real().DynamicVBOGivesChunks(); }
    // GPU skinning: the real device's records wrapped for the main thread (ClientGPUSkinningInfo); skinning runs
    // on the real device with the destination's real buffer, after the worker has run what was submitted.
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertData, const void* influences,
                              bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) override;

    void InvalidateState() override;
    void SetDeviceOption(int option) override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool enable) override;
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
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetWorldViewMatrix(Matrix4x4f& outMatrix) const override;
    const float* GetWorldMatrix() const override;
    const float* GetViewMatrix() const override;
    const float* GetProjectionMatrix() const override;
    void SetInverseScale(float invScale) override;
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
    void GetViewport(int* values) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override;
    void GetScissorRect(int values[4]) const override;
    void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                    float bias) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) override;
    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void RecordEnableFog(const GfxFogParams& fog, const GfxFogBindings& bindings,
                         const Tincture::PropertySheet* sheet) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void EndOfFramePresent(const GfxPresentRecord* record = nullptr) override;
    void FinishRendering() override;
    uint32_t InsertCPUFence() override;
    uint32_t GetNextCPUFence() override;
    void WaitOnCPUFence(uint32_t fence) override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(GfxPrimitiveType topology) override;
    void ImmediateEnd() override;
    void SynchronousCommand(int value) override;
    void InsertPluginEvent(int eventID) override;
    void ImmediateShape(float x, float y, float z, float size, int shape) override;
    void BeginPluginEvent() override {}
    void EndPluginEvent() override {}

    // Textures, programs and per-draw values (GfxDeviceClientResources.cpp).
    TextureCombinersHandle* CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                   const Tincture::PropertySheet* sheet, bool hasVertexColor,
                                                   bool usesAddSpecular) override;
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override;
    void SetTextureCombiners(TextureCombinersHandle* combiners, const Tincture::PropertySheet* sheet) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel, bool hasMipMap,
                          int colorSpace) override;
    void SetTextureLabel(TextureID texture, const char* label) override;
    void SetMaterialProperties(const MaterialPropertyBlock& properties) override;
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width, int height,
                         int format, int mipCount, uint32_t uploadFlags, int skipMipLevels, int usageMode,
                         int colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                int width, int height, int format, int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           int format, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth,
                         int format, int mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(TextureID texture) override;
    void UploadRawData(int a, int b, int c, int d, const void* data, int size, int e) override;
    void QueryValuePair(int a, int b, int c, int d, int e, int f, int outPair[2]) override;
    GpuProgram* CreateGpuProgram(const std::string& source, GpuProgramCreateInfo& output) override;
    // The programs of a pass (shader sub-programs) with their values prepared here from `sheet`, under the fog
    // variant of the fog mode set last; they travel in the stream (forwarded, to the real device's
    // SetShadersThreadable). This is what the shader system calls on the client.
    void SetShadersMainThread(SubProgram* const programs[kShaderTypeCount],
                              const Tincture::PropertySheet* sheet) override;
    // Programs whose values the caller prepared (none are looked up again by a display list being recorded).
    void SetShadersThreadable(const VertexChannelBindings* channels, GpuProgram* const programs[kShaderTypeCount],
                              const GpuProgramParameters* const params[kShaderTypeCount],
                              const uint8_t* const values[kShaderTypeCount]) override;
    void SetTexturesThreadable(const GpuProgramTextureParams* params, const uint8_t* preparedTextures,
                               const float* textureVectors) override;
    void SetTexturesThreadable(TextureCombinersHandle& combiners, const TexEnvData* bindings,
                               const float (*colors)[4]) override;
    GpuProgramParameters* CreateShaderParameters(SubProgram* program, int fogMode) override;
    bool IsShaderActive(ShaderType type) const override;
    void DestroySubProgram(SubProgram* subProgram) override;
    void DeleteGpuProgram(GpuProgram* program) override;
    void ConfigureConstantBuffers(int nameID, int size) override;
    void SetWorldMatrixAndType(const float matrix[16], int transformType) override;
    const float* GetDeviceProjectionMatrix() const override;
    void PrepareDrawState(int flags) override;
    bool TexGenQueryUnitA(int unit) const override;
    bool TexGenQueryUnitB(int unit) const override;
    bool TexGenQueryAnyA() const override;
    bool TexGenQueryAnyB() const override;

    // CPU skinning and batching run the base's steps on this side: their draws and stream writes reach the worker
    // as the client's own buffer commands.
    void BeginSkinning(int maxSkinCount) override;
    bool SkinMesh(const SkinMeshInfo& skin, VBO* vbo) override;
    void EndSkinning() override;
    bool BeginStaticBatching(const VertexChannelBindings& channels, GfxPrimitiveType topology) override;
    void StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const SubMeshRecord& subMesh,
                         const IndexDataRecord& indices, int indexCount) override;
    void EndStaticBatching(VBO& vbo, const float matrix[16], int transformType, uint32_t channels) override;
    bool BeginDynamicBatching(const VertexChannelBindings& channels, uint32_t channelMask, uint32_t maxVertices,
                              uint32_t maxIndices, GfxPrimitiveType topology) override;
    void DynamicBatchMesh(const float matrix[16], const VertexDataRecord& vertices, uint32_t firstVertex,
                          uint32_t vertexCount, const SubMeshRecord& subMesh, const IndexDataRecord& indices,
                          int indexCount) override;
    void EndDynamicBatching(int transformType) override;
    int DynamicBatchSprite(const float matrix[16], const SpriteRenderData* sprite, int vertexCount,
                           const uint16_t* indices, int indexCount, uint32_t color) override;
    void AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls) override;

    // Render surfaces (GfxDeviceClientSurfaces.cpp).
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int depth,
                                                 int dimension, int format, uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                 int dimension, int depthFormat, uint32_t createFlags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    void SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          int face) override;
    void SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                   int mipLevel, int face, uint32_t flags) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void DiscardContents(RenderSurfaceHandle& surface) override;
    void IgnoreNextResolve() override;
    void IgnoreNextResolve(RenderSurfaceHandle surface) override;
    void ResolveDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
    RenderSurfaceHandle GetBackBufferColorSurface() override;
    RenderSurfaceHandle GetBackBufferDepthSurface() override;
    void SetBackBufferColorSurface(RenderSurfaceHandle surface) override;
    void SetBackBufferDepthSurface(RenderSurfaceHandle surface) override;
    void SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepFlags) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;

    // Statistics: the worker's snapshot, one synchronisation behind (GfxDeviceClientResources.cpp).
    void BeginFrameStats() override;
    void EndFrameStats() override;
    void EndRenderStats() override;
    void SaveStats() override;
    void RestoreStats() override;
    void SynchronizeStats() override;

    // Queries the real device answers on this thread while it holds the device, and the remaining commands.
    bool IsReady() override;
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void ResetDynamicResources() override;
    void RegisterNativeTexture(TextureID texture, intptr_t nativeTexture) override;
    intptr_t GetNativeTexturePointer(TextureID texture) override;
    intptr_t GetNativeTextureID(TextureID texture) override;
    int OwnedQuery() override;
    int GetDefaultRTFormat() const override;
    int GetDefaultHDRRTFormat() const override;
    bool IsRenderTargetSizeSupported(int width, int height) const override;
    void ReloadResources() override {}
    void EmptyHook1(int) override {}
    void EmptyHook2(int) override {}
    void EmptyHook3(int) override {}
    int EmptyHook4() override { return 0; }
    void ExtensionOp1(int handle, const void* data, int size) override;
    void ExtensionOp2(int a, int b, int c) override;
    void ExtensionOp3(int a, int b, int c) override;
    void ExtensionOp4(int a, int b) override;
    void ExtensionOp5(int a, int b) override;
    void ExtensionOp6() override;
    void ExtensionOp7(GfxExtensionHandle* holder, const void* data, int size) override;
    void ExtensionOp8(GfxExtensionHandle* holder) override;
    void ExtensionOp9(int count, GfxExtensionHandle* const* holders) override;
    void ExtensionOp10(int count, GfxExtensionHandle* const* holders) override;
    void ExtensionOp11(int a, int b, int c, int d) override;
    void ExtensionOp12(int handle) override;
    void ExtensionOp13(int count, GfxExtensionHandle* const* holders, int value, const int32_t* first,
                       const int32_t* second, const int32_t* third, const void* data, int size) override;
    void ExtensionOp14(int countA, const int32_t* pairsA, int countB, const int32_t* valuesB, int countC,
                       const int32_t* pairsC, int countD, const int32_t* triplesD) override;
    void ExtensionOp15(GfxExtensionHandle* holder, int a, int b, int c) override;
    void ExtensionOp16(int a, int b, int c) override;
    void ExtensionOp17(int a, int b, int c) override;
    void SetActiveDisplay(int displayIndex) override;
    void SetDisplayValue(int value) override;

protected:
    void BeforeForward(const char* operation) const override;

private:
    void WriteRawFlag(bool flag);
    // Both target setters: `withFlags` chooses the command and the real operation, so the worker and the real device
    // see the call the caller made.
    void SetTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel, int face,
                    bool withFlags, uint32_t flags);
    friend class GfxDeviceWorker;
    CommandWriter& Out() { return m_CurrentQueue->stream; }
    // Writes `id` to the main stream even while recording (creations and deletions outlive any list).
    void WriteMainRecord(GfxCommand id, const void* record, size_t size);
    // The same with the first unit (an 8-byte handle or pointer) apart from the record that follows it.
    void WriteCreation(GfxCommand id, uint64_t surface, const void* record, size_t size);
    // Writes `id` to the main stream (even while recording), submits it and waits for the worker's reply.
    void WriteWaitingCommand(GfxCommand id, const void* record, size_t size);
    // Records `id` with a fixed record; inside a recording the list becomes not reusable when `once` is set.
    void WriteRecord(GfxCommand id, const void* record, size_t size, bool once = false);
    // Ships the built-in shader values the main thread changed since the last draw.
    void SyncBuiltinValues();
    // Runs `query` on the real device from this thread, holding the device for the call when threaded.
    template <typename Query>
    auto WithRealDevice(Query query) -> decltype(query(std::declval<GfxDevice&>()));
    // The current queue's active program kinds and its shadersSet, from the programs set.
    void NoteActivePrograms(GpuProgram* const programs[kShaderTypeCount]);
    // Sets the programs with their prepared value blocks: written with the 72-byte table (inside a recording with
    // `patches`, each block's places from its start, when given), or handed to the real device.
    void SetPreparedShaders(const VertexChannelBindings* channels, GpuProgram* const programs[kShaderTypeCount],
                            const GpuProgramParameters* const params[kShaderTypeCount],
                            const uint8_t* const values[kShaderTypeCount], const DisplayListPatchLists* patches);
    void UpdateTexGenMasks(int unit, int mode);
    void WriteExtensionWords(int op, std::initializer_list<int32_t> words);
    void WriteExtensionHolders(int count, GfxExtensionHandle* const* holders);
    void SetLoadStateOfActive(uint8_t state);
    RenderSurfaceHandle AdoptRealSurface(ClientRenderSurface* surface, RenderSurfaceHandle real);
    void WriteMatrix(GfxCommand id, const float matrix[16]);
    // Records a float or vector whose current value is found through the display-list hooks; returns its offset.
    // The context patches are noted in while a display list is recorded, else none.
    DisplayListContext* RecordingContext();
    // Where a recording call writes its values: a unit of `bytes` reserved in the stream when serializing (with the
    // start its patch offsets count from), else `local`.
    float* ReserveRecordedValues(size_t bytes, float* local, const uint8_t*& bufferStart);
    void WaitForWorker();
    // Waits for the worker's answer to a command written to the main stream (none in client-process mode).
    void WaitReply();
    // Client-process mode: asks the worker process's real device (GfxProcessQuery) and answers its value, or
    // `answerWithoutWorker` when no worker process answers (none, or it stopped).
    int AskProcess(int32_t query, int32_t a, int32_t b, int answerWithoutWorker);
    // A surface as its commands name it: its record's address, or its handle for a worker in another process.
    uint64_t SurfaceUnit(const RenderSurfaceBase* surface) const;
    // A state object as its commands name it: its address, or its handle for a worker in another process.
    template <typename State>
    void WriteStateUnit(const ClientState<State>* state);
    template <typename State, typename Desc>
    const State* CreateState(std::map<std::string, std::unique_ptr<ClientState<State>>>& cache, const Desc& desc,
                             GfxCommand id);

    struct ClientProcessOrRealLater {};
    GfxDeviceClient(ClientProcessOrRealLater, bool clientProcess, bool threaded, const GfxDeviceClientOptions& options,
                    GfxProcessReplies* process);
    // The capabilities from `real` (neutral ones without a device).
    void TakeCapsFrom(GfxDevice* real);
    // Client-process mode with a worker in another process: it waits on these words.
    bool WaitForProcessWord(std::atomic<uint32_t>& word, uint32_t& seen);
    GfxProcessReplies* m_Process = nullptr;
    uint64_t m_LastProcessHandle = 0;
    // The program value blocks SetShadersMainThread prepares (kept, so that a pass does not allocate them anew).
    std::vector<uint8_t> m_ProgramValueBlocks[6];
    uint32_t m_ProcessRepliesSeen = 0, m_ProcessPresentsSeen = 0;

    // The real device the client made and destroys (null when it belongs to someone else).
    GfxDevice* m_RealOwned = nullptr;
    std::unique_ptr<CommandRing> m_Ring;
    bool m_ClientProcess;
    std::unique_ptr<GfxDeviceWorker> m_Worker;
    std::unique_ptr<ThreadedDynamicVBO> m_DynamicVBO;
    bool m_Threaded;
    bool m_Serialize;
    bool m_RealGivesChunks = true;
    int m_RecordingDepth = 0;
    DisplayListContext m_Queues[2];
    DisplayListContext* m_CurrentQueue = &m_Queues[0];

    std::map<std::string, std::unique_ptr<ClientBlendState>> m_BlendStates;
    std::map<std::string, std::unique_ptr<ClientDepthState>> m_DepthStates;
    std::map<std::string, std::unique_ptr<ClientStencilState>> m_StencilStates;
    std::map<std::string, std::unique_ptr<ClientRasterState>> m_RasterStates;

    // The world matrix, the projection as passed in and the cached world-view product (bit 1: world changed, bit 2:
    // view changed). The view, the device-form projection and the view-projection live in the built-in values,
    // which the client ships to the worker before draws.
    float m_World[16];
    float m_Projection[16];
    mutable Matrix4x4f m_WorldView;
    mutable uint32_t m_MatrixDirty = 3;
    int m_Viewport[4] = {0, 0, 0, 0};
    int m_Scissor[4] = {0, 0, 0, 0};
    // -1 never set, 1 enabled, 0 disabled.
    int32_t m_ScissorState = -1;
    bool m_Wireframe = false;
    bool m_SRGBWrite = false;
    int m_ThreadOwnershipCount = 0;
    int m_CpuFenceCounter = 0;
    int m_PresentCounter = 0;
    bool m_PresentPending = false;

    uint32_t m_TexGenMaskA = 0, m_TexGenMaskB = 0;
    // SetTextureCombiners' prepared bindings and constant colours, kept to reuse their memory.
    std::vector<TexEnvData> m_CombinerBindings;
    std::vector<float> m_CombinerColors;
    // Objects accepted into the dynamic batch being recorded (DynamicBatchSprite's answer).
    int m_DynamicBatchCount = 0;
    ClientRenderSurface m_BackColor, m_BackDepth;
    ClientRenderSurface* m_ActiveColors[4] = {};
    ClientRenderSurface* m_ActiveDepth = nullptr;
    // The built-in values as the worker last received them.
    BuiltinShaderParamValues m_SentBuiltins;
    std::vector<uint8_t> m_ValueScratch;
    std::vector<uint8_t> m_ReadbackBuffer;
};
