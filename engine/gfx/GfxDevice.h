#pragma once

#include <cstdint>
#include <string>

#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/gfx/GpuProgram.h"

// The engine's one graphics device: every module that draws reaches the graphics API only through it. One device
// exists on the main thread once graphics have started (GetGfxDevicePtr); tests and tools without graphics run
// without one and the player loop then skips every step that draws.
//
// The operations below are in the interface's fixed order. Pure ones every device implements (GfxNullDevice does
// nothing in them; the GLES devices drive GL); the others carry the base behaviour of every device. A frame runs
// IsReady, BeginFrame, drawing, EndFrame, PresentFrame (through EndOfFramePresent); HandleInvalidState runs before
// a frame while IsValidState is false. Everything is called on the main thread except CreateTextureID and
// CreateRenderBufferID, which are atomic.

class Matrix4x4f;
class GfxDeviceStats;
class GpuProgram;
class GpuProgramParameters;
struct GpuProgramCreateInfo;
struct VertexChannelBindings;
class VBO;
class DynamicVBO;
class GPUSkinningInfo;
struct SkinMeshInfo;
struct TextureCombinersHandle;
struct TextureCombinerStage;
struct TexEnvData;
class SubProgram;
struct SpriteRenderData;
struct VertexDataRecord;
struct IndexDataRecord;
struct SubMeshRecord;
class MaterialPropertyBlock;
struct ImageReference;
struct GfxFrameStats;
struct GpuProgramTextureParams;
// What a platform may hand with a present: opaque to the engine, copied whole through the command stream.
struct GfxPresentRecord {
    uint8_t bytes[40];
};
static_assert(sizeof(GfxPresentRecord) == 40);
// The handle holder of the extension operations: a heap cell (made with new) that names a device handle before the
// handle exists, so commands written ahead of the one that makes it can carry it. The first word takes the device's
// handle, the second is the value ExtensionOp9 hands over; ExtensionOp8 and ExtensionOp10 free the holder.
struct GfxExtensionHandle {
    int32_t handle = 0;
    int32_t value = 0;
};
// The most holders or list entries one extension operation hands to the device.
constexpr int kGfxExtensionMaxItems = 16;

namespace Tincture {
class PropertySheet;
struct FastPropertyName;
} // namespace Tincture

// Where the values of a recorded call come from, so that a display list reads them again at each call; null where
// the value is a literal. A colour: a vector property for the whole, else a float property per component.
struct GfxColorBindings {
    const Tincture::FastPropertyName* vector = nullptr;
    const Tincture::FastPropertyName* component[4] = {};
};
// A material: its four colours (ambient, diffuse, specular, emissive) and a float property for the shininess.
struct GfxMaterialBindings {
    GfxColorBindings colors[4];
    const Tincture::FastPropertyName* shininess = nullptr;
};
// Fog: its colour and a float property each for the start, the end and the density.
struct GfxFogBindings {
    GfxColorBindings color;
    const Tincture::FastPropertyName* start = nullptr;
    const Tincture::FastPropertyName* end = nullptr;
    const Tincture::FastPropertyName* density = nullptr;
};

// The state shared by every device; kept out of the interface's own declaration so the header stays readable.
struct GfxDeviceState;

class GfxDevice {
public:
    GfxDevice();
    virtual ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    virtual void InvalidateState() = 0;
    virtual void BeginPluginEvent();
    virtual void EndPluginEvent();
    virtual void SetDeviceOption(int option);
    virtual void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) = 0;
    virtual void SetInvertProjectionMatrix(bool enable);

    virtual const DeviceBlendState* CreateBlendState(const GfxBlendStateDesc& desc) = 0;
    virtual const DeviceDepthState* CreateDepthState(const GfxDepthStateDesc& desc) = 0;
    virtual const DeviceStencilState* CreateStencilState(const GfxStencilStateDesc& desc) = 0;
    virtual const DeviceRasterState* CreateRasterState(const GfxRasterStateDesc& desc) = 0;
    // The alpha reference unresolved: the literal, and the property that stands for it when `alphaRefName` is set.
    virtual void RecordSetBlendState(const DeviceBlendState* state, float alphaRef,
                                     const Tincture::FastPropertyName* alphaRefName,
                                     const Tincture::PropertySheet* sheet);
    virtual void SetBlendState(const DeviceBlendState* state, float alphaRef) = 0;
    virtual void SetRasterState(const DeviceRasterState* state) = 0;
    virtual void SetDepthState(const DeviceDepthState* state) = 0;
    virtual void SetStencilState(const DeviceStencilState* state, int stencilRef) = 0;
    virtual void SetSRGBWrite(bool enable) = 0;
    virtual bool GetSRGBWrite() = 0;
    virtual void SetFrontFaceFlip(bool flip) = 0;
    virtual void SetWireframe(bool wire) = 0;
    virtual bool GetWireframe() const = 0;

    // The world matrix, then normalisation mode (type bits 0-1) and the backface flag (type bit 2).
    virtual void SetWorldMatrixAndType(const float matrix[16], int transformType);
    virtual void SetWorldMatrix(const float matrix[16]) = 0;
    virtual void SetViewMatrix(const float matrix[16]) = 0;
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix) = 0;
    virtual void GetWorldViewMatrix(Matrix4x4f& outMatrix) const = 0;
    virtual const float* GetWorldMatrix() const = 0;
    virtual const float* GetViewMatrix() const = 0;
    virtual const float* GetProjectionMatrix() const = 0;
    virtual const float* GetDeviceProjectionMatrix() const = 0;
    virtual void SetInverseScale(float invScale);
    virtual void SetNormalizationBackface(int mode, bool backface) = 0;
    virtual void SetLightingState(bool on, bool separateSpecular, int colorMaterial) = 0;
    virtual void RecordSetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                   const float emissive[4], float shininess, const GfxMaterialBindings& bindings,
                                   const Tincture::PropertySheet* sheet);
    virtual void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                             const float emissive[4], float shininess) = 0;
    // `color` holds the literals of the components that are not properties.
    virtual void RecordSetColor(const float color[4], const GfxColorBindings& bindings,
                                const Tincture::PropertySheet* sheet);
    virtual void SetColor(const float color[4]) = 0;
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void GetViewport(int* values) const = 0;
    virtual void SetScissorRect(int x, int y, int width, int height) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual void GetScissorRect(int values[4]) const = 0;

    virtual TextureCombinersHandle* CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                           const Tincture::PropertySheet* sheet, bool hasVertexColor,
                                                           bool usesAddSpecular) = 0;
    // Frees the combiners and nulls the caller's pointer.
    virtual void DeleteTextureCombiners(TextureCombinersHandle*& combiners) = 0;
    virtual void SetTextureCombiners(TextureCombinersHandle* combiners, const Tincture::PropertySheet* sheet) = 0;
    virtual void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                            float bias) = 0;
    virtual void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                  bool hasMipMap, int colorSpace) = 0;
    virtual void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) = 0;
    virtual void SetTextureLabel(TextureID texture, const char* label) = 0;
    virtual void SetMaterialProperties(const MaterialPropertyBlock& properties);

    virtual GpuProgram* CreateGpuProgram(const std::string& source, GpuProgramCreateInfo& output);
    // Binds the programs of a pass, one shader sub-program (or none) per kind, with their values from `sheet`: what
    // the shader system calls on a device that is not threadable (the device client).
    virtual void SetShadersMainThread(SubProgram* const programs[kShaderTypeCount],
                                      const Tincture::PropertySheet* sheet) = 0;
    virtual bool IsShaderActive(ShaderType type) const = 0;
    virtual void DestroySubProgram(SubProgram* subProgram) = 0;
    virtual void DeleteGpuProgram(GpuProgram* program);
    // Registers the uniform buffer of a program's uniform block (block name ID, byte size); only the GL ES 3 device
    // keeps such buffers.
    virtual void ConfigureConstantBuffers(int nameID, int size);

    virtual void DisableLights(int startLight) = 0;
    virtual void SetLight(int light, const GfxVertexLight& data) = 0;
    virtual void SetAmbient(const float ambient[4]) = 0;
    // `fog` holds the mode and the literals of the values that are not properties.
    virtual void RecordEnableFog(const GfxFogParams& fog, const GfxFogBindings& bindings,
                                 const Tincture::PropertySheet* sheet);
    virtual void EnableFog(const GfxFogParams& fog) = 0;
    virtual void DisableFog() = 0;

    virtual VBO* CreateVBO() = 0;
    virtual void DeleteVBO(VBO* vbo) = 0;
    virtual DynamicVBO& GetDynamicVBO() = 0;
    // Whether the dynamic buffer's GetChunk can give room at all (a device without buffer storage never does).
    // Answered from what the device was made with, so a threaded client may ask it before its worker takes the
    // device.
    virtual bool DynamicVBOGivesChunks() { return true; }

    virtual void BeginSkinning(int maxSkinCount);
    virtual bool SkinMesh(const SkinMeshInfo& skin, VBO* vbo);
    virtual void EndSkinning();

    virtual bool BeginStaticBatching(const VertexChannelBindings& channels, GfxPrimitiveType topology);
    virtual void StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const SubMeshRecord& subMesh,
                                 const IndexDataRecord& indices, int indexCount);
    // `channels` is the set the buffer holds; the draw binds the assignment BeginStaticBatching was given.
    virtual void EndStaticBatching(VBO& vbo, const float matrix[16], int transformType, uint32_t channels);
    virtual bool BeginDynamicBatching(const VertexChannelBindings& channels, uint32_t channelMask, uint32_t maxVertices,
                                      uint32_t maxIndices, GfxPrimitiveType topology);
    virtual void DynamicBatchMesh(const float matrix[16], const VertexDataRecord& vertices, uint32_t firstVertex,
                                  uint32_t vertexCount, const SubMeshRecord& subMesh, const IndexDataRecord& indices,
                                  int indexCount);
    virtual void EndDynamicBatching(int transformType);
    virtual int DynamicBatchSprite(const float matrix[16], const SpriteRenderData* sprite, int vertexCount,
                                   const uint16_t* indices, int indexCount, uint32_t color);
    virtual void AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls);

    virtual GPUSkinningInfo* CreateGPUSkinningInfo() = 0;
    virtual void DeleteGPUSkinningInfo(GPUSkinningInfo* info) = 0;
    virtual void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) = 0;
    virtual void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertData, const void* influences,
                                      bool dirty) = 0;
    virtual void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) = 0;

    virtual RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                         int depth, int dimension, int format,
                                                         uint32_t createFlags) = 0;
    virtual RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                         int dimension, int depthFormat, uint32_t createFlags) = 0;
    // Destroys the surface and nulls the caller's handle.
    virtual void DestroyRenderSurface(RenderSurfaceHandle& surface) = 0;
    virtual void SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                                  int face) = 0;
    virtual void SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                           int mipLevel, int face, uint32_t flags);
    virtual void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) = 0;
    virtual void DiscardContents(RenderSurfaceHandle& surface) = 0;
    virtual void IgnoreNextResolve();
    virtual void IgnoreNextResolve(RenderSurfaceHandle surface);
    virtual void ResolveDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth);
    virtual RenderSurfaceHandle GetActiveRenderColorSurface(int index) = 0;
    virtual RenderSurfaceHandle GetActiveRenderDepthSurface() = 0;
    virtual RenderSurfaceHandle GetBackBufferColorSurface();
    virtual RenderSurfaceHandle GetBackBufferDepthSurface();
    virtual void SetBackBufferColorSurface(RenderSurfaceHandle surface);
    virtual void SetBackBufferDepthSurface(RenderSurfaceHandle surface);
    virtual bool IsRenderTargetSizeSupported(int width, int height) const;
    virtual void SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepFlags) = 0;

    virtual TextureID CreateTextureID();
    virtual void FreeTextureID(TextureID texture);
    virtual void* WrapNativeTexture(void* nativeTexture);
    virtual void RegisterNativeTexture(TextureID texture, intptr_t nativeTexture);
    virtual void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width,
                                 int height, int format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                                 int usageMode, int colorSpace) = 0;
    virtual void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                        int y, int width, int height, int format, int colorSpace) = 0;
    virtual void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                                   int format, int mipCount, uint32_t uploadFlags, int colorSpace) = 0;
    virtual void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth,
                                 int format, int mipCount, uint32_t uploadFlags) = 0;
    virtual void DeleteTexture(TextureID texture) = 0;
    virtual void QueryValuePair(int a, int b, int c, int d, int e, int f, int outPair[2]);
    virtual void UploadRawData(int a, int b, int c, int d, const void* data, int size, int e);

    virtual bool IsReady() = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    // Presents, optionally with a platform's present record (40 opaque bytes the device that presents reads; no
    // platform here hands one). The default ignores the record and calls PresentFrame.
    virtual void EndOfFramePresent(const GfxPresentRecord* record = nullptr);
    virtual bool IsValidState() = 0;
    virtual bool HandleInvalidState();
    virtual void ResetDynamicResources();
    virtual void FinishRendering() = 0;
    virtual uint32_t InsertCPUFence();
    virtual uint32_t GetNextCPUFence();
    virtual void WaitOnCPUFence(uint32_t fence);
    virtual void AcquireThreadOwnership();
    virtual void ReleaseThreadOwnership();

    virtual void ImmediateShape(float x, float y, float z, float size, int shape);
    virtual void ImmediateVertex(float x, float y, float z) = 0;
    virtual void ImmediateNormal(float x, float y, float z) = 0;
    virtual void ImmediateColor(float r, float g, float b, float a) = 0;
    virtual void ImmediateTexCoordAll(float x, float y, float z) = 0;
    virtual void ImmediateTexCoord(int unit, float x, float y, float z) = 0;
    virtual void ImmediateBegin(GfxPrimitiveType topology) = 0;
    virtual void ImmediateEnd() = 0;

    virtual bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) = 0;
    virtual bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                               int destY) = 0;
    virtual void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                                       int height) = 0;
    virtual void PrepareDrawState(int flags) = 0;
    virtual void EmptyHook1(int value);
    virtual bool TexGenQueryUnitA(int unit) const = 0;
    virtual bool TexGenQueryUnitB(int unit) const = 0;
    virtual bool TexGenQueryAnyA() const = 0;
    virtual bool TexGenQueryAnyB() const = 0;
    virtual void SynchronousCommand(int value);

    virtual void BeginFrameStats();
    virtual void EndFrameStats();
    // Starts the frame statistics: the counters begin at zero and the frame's start time is now (the shell calls it
    // once the first level is loaded).
    void StartFrameStatistics();
    virtual void EndRenderStats();
    virtual void SaveStats();
    virtual void RestoreStats();
    virtual void SynchronizeStats();
    virtual int GetCurrentTargetWidth() const;
    virtual int GetCurrentTargetHeight() const;
    virtual void EmptyHook2(int value);
    virtual void EmptyHook3(int value);
    virtual void ReloadResources() = 0;
    virtual int GetDefaultRTFormat() const;
    virtual int GetDefaultHDRRTFormat() const;
    virtual int OwnedQuery();
    virtual intptr_t GetNativeTexturePointer(TextureID texture);
    virtual intptr_t GetNativeTextureID(TextureID texture);
    virtual void InsertPluginEvent(int eventID);
    virtual RenderBufferID CreateRenderBufferID();
    virtual void FreeRenderBufferID(RenderBufferID id);

    // Seventeen operations with no behaviour on any device of this platform; they keep their places in the order,
    // and the base's do nothing. A holder (GfxExtensionHandle) carries a handle between them; the threaded client
    // hands ExtensionOp7, 9, 10 and 15 to the device in their Run forms (below SetDisplayValue), with the holders
    // unpacked by RunHeldExtensionOp* (after the class).
    virtual void ExtensionOp1(int handle, const void* data, int size);
    virtual void ExtensionOp2(int a, int b, int c);
    virtual void ExtensionOp3(int a, int b, int c);
    virtual void ExtensionOp4(int a, int b);
    virtual void ExtensionOp5(int a, int b);
    virtual void ExtensionOp6();
    virtual void ExtensionOp7(GfxExtensionHandle* holder, const void* data, int size);
    virtual void ExtensionOp8(GfxExtensionHandle* holder);
    virtual void ExtensionOp9(int count, GfxExtensionHandle* const* holders);
    virtual void ExtensionOp10(int count, GfxExtensionHandle* const* holders);
    virtual void ExtensionOp11(int a, int b, int c, int d);
    virtual void ExtensionOp12(int handle);
    virtual void ExtensionOp13(int count, GfxExtensionHandle* const* holders, int value, const int32_t* first,
                               const int32_t* second, const int32_t* third, const void* data, int size);
    virtual void ExtensionOp14(int countA, const int32_t* pairsA, int countB, const int32_t* valuesB, int countC,
                               const int32_t* pairsC, int countD, const int32_t* triplesD);
    virtual void ExtensionOp15(GfxExtensionHandle* holder, int a, int b, int c);
    virtual void ExtensionOp16(int a, int b, int c);
    virtual void ExtensionOp17(int a, int b, int c);
    virtual void SetActiveDisplay(int displayIndex);
    virtual int EmptyHook4();
    virtual void SetDisplayValue(int value);
    // ExtensionOp7, 9, 10 and 15 with the handles unpacked, as the threaded client's side hands them over; kept
    // after the fixed order.
    virtual int RunExtensionOp7(const void* data, int size);
    virtual void RunExtensionOp9(int count, const int32_t* values, int32_t* results);
    virtual void RunExtensionOp10(int count, const int32_t* handles);
    virtual void RunExtensionOp15(int handle, int a, int b, int c);

    // Non-virtual access used by the devices and rendering code.
    int GetRenderer() const { return m_Renderer; }
    bool IsInsideFrame() const { return m_InsideFrame; }
    // Set by the device client between BeginRecording and EndRecording (a display list is being recorded).
    bool IsRecording() const { return m_IsRecording; }
    bool GetInvertProjectionMatrix() const { return m_InvertProjectionMatrix; }
    bool UsesOpenGLTextureCoords() const { return m_UsesOpenGLTextureCoords; }
    // Shader passes give this device the program variant of the current fog mode (SetShadersThreadable).
    bool IsThreadableDevice() const { return m_ThreadableFlag; }
    bool UsesHalfTexelOffset() const { return m_UsesHalfTexelOffset; }
    int GetDeviceOption() const { return m_DeviceOption; }
    int GetDepthBufferBitsMode() const { return m_DepthBufferBitsMode; }
    void* GetActiveRenderTexture() const { return m_ActiveRenderTexture; }
    void SetActiveRenderTexture(void* texture) { m_ActiveRenderTexture = texture; }
    GfxDeviceStats& GetFrameStats() { return *m_Stats; }
    const GfxDeviceStats& GetFrameStats() const { return *m_Stats; }
    BuiltinShaderParamValues& GetBuiltinParamValues() { return m_BuiltinParams; }
    // The built-in slot table (per-object matrices, then the scale vector) of the program applied last for a shader
    // kind; the device's own empty table until a draw applies one.
    using BuiltinSlotTable = const GpuProgramParameters::BuiltinObjectParam*;
    BuiltinSlotTable GetBuiltinSlotTable(int kind) const {
        return kind >= 0 && kind < kShaderTypeCount ? m_BuiltinSlotTables[kind] : m_EmptyBuiltinSlotTable;
    }
    const BuiltinShaderParamValues& GetBuiltinParamValues() const { return m_BuiltinParams; }
    const GfxFogParams& GetFogParams() const { return m_FogParams; }
    const MaterialPropertyBlock& GetMaterialProperties() const { return *m_MaterialProperties; }

    void AddBuffer(VBO* buffer);
    void RemoveBuffer(VBO* buffer);
    int GetBufferCount() const;
    // After a context loss: every listed buffer's Recreate; a device with a dynamic buffer of its own (GL ES 3)
    // recreates that one after them.
    virtual void RecreateAllBuffers();
    void ReloadAllBuffers();
    // After a device reset: makes the modules above the device upload again what they keep on it, in this order:
    // kReloadTextures (every texture object unloads and uploads again), kReloadShaders (every shader is parsed
    // again), kReloadRenderTextures (every render texture is released, to be made again on its next use).
    enum GpuResourceFlags : uint32_t { kReloadRenderTextures = 1, kReloadShaders = 2, kReloadTextures = 4 };
    void ReloadGpuResources(uint32_t flags);
    // Fills the light's built-in colour, position, spot direction and attenuation from the view matrix.
    void SetupVertexLightParams(int light, const GfxVertexLight& data);
    // A projection in the device's own clip convention: unchanged for OpenGL-style clip space; otherwise y is
    // negated when `invert` is set (rendering into a texture upside down) and depth maps from -w..w to 0..w.
    static void CalculateDeviceProjectionMatrix(Matrix4x4f& matrix, bool openGLStyle, bool invert);

    // Per-frame statistics: whether they begin at the end of a frame (true on every device of this platform).
    virtual bool GetFrameStatsAtEnd() const { return true; }
    // Why the GPU cannot run the engine; empty when it can.
    virtual std::string GetUnsupportedReason() const { return std::string(); }
    // How many frames the device lets the CPU run ahead of the GPU: one here, the GL devices swap each frame
    // before the next is recorded.
    virtual int32_t GetMaxBufferedFrames() const { return 1; }

protected:
    // A deleted texture's native object (RegisterNativeTexture) is forgotten, so GetNativeTextureID stops
    // answering a texture that is gone. The devices' DeleteTexture calls it.
    void ForgetNativeTexture(TextureID texture);
    // The base frame state a device starts from: outside a frame, with no frame counted. The real devices call it
    // as they are made.
    void ResetFrameState();

    // The built-in shader values are the device's first member, held in place: every draw reads them.
    BuiltinShaderParamValues m_BuiltinParams;
    // Base state, set by the derived devices when they start and on every change.
    GfxDeviceStats* m_Stats;
    GfxDeviceStats* m_SavedStats;
    MaterialPropertyBlock* m_MaterialProperties;
    // Set by PrepareDrawState for each kind it applies a program of.
    BuiltinSlotTable m_BuiltinSlotTables[kShaderTypeCount];
    GpuProgramParameters::BuiltinObjectParam m_EmptyBuiltinSlotTable[GpuProgramParameters::kBuiltinObjectParamCount];
    GfxFogParams m_FogParams;
    void* m_ActiveRenderTexture = nullptr;
    int m_Renderer = kGfxRendererNull;
    int m_DeviceOption = 0;
    int m_DepthBufferBitsMode = 0;
    RenderSurfaceHandle m_BackBufferColor;
    RenderSurfaceHandle m_BackBufferDepth;
    bool m_InsideFrame = false;
    bool m_IsRecording = false;
    bool m_ThreadableFlag = false;
    bool m_InvertProjectionMatrix = false;
    // OpenGL conventions: clip-space depth -1..1 (projections kept as they are), texture rows bottom first.
    bool m_UsesOpenGLTextureCoords = false;
    bool m_UsesHalfTexelOffset = false;

public:
    // The device's list of live buffers (opaque; VBO unlinks itself through it).
    struct BufferList;

private:
    BufferList* m_Buffers;
    // The batch being built (GfxDevice.cpp): each device keeps its own, so a second device neither shares nor frees
    // the first one's index buffer.
    struct StaticBatchState;
    struct DynamicBatchState;
    StaticBatchState* m_StaticBatch;
    DynamicBatchState* m_DynamicBatch;
};

// The real devices: GLES 2, GLES 3 and Metal. Adds the transform-changed flags and the threadable operations.
class GfxThreadableDevice : public GfxDevice {
public:
    enum TransformFlags : uint32_t { kWorldChanged = 1, kViewChanged = 2, kProjectionChanged = 4 };

    void SetShadersMainThread(SubProgram* const programs[kShaderTypeCount],
                              const Tincture::PropertySheet* sheet) override;

    virtual void OnDeviceCreated(int value);
    virtual bool IsCombinerStageSupported(const TextureCombinerStage& stage);
    // Whether CreateTextureCombiners accepts a set of `count` stages, from the capabilities alone (a threaded client
    // asks it on the main thread and refuses what the device would; without it the client would accept sets the
    // device then refuses).
    virtual bool IsCombinerCountSupported(int count) const;
    // Binds textures from a prepared parameter list; no device of this engine takes one (the passes hand textures
    // over one by one, and combiners through the form below), so the base does nothing.
    virtual void SetTexturesThreadable(const GpuProgramTextureParams* params, const uint8_t* preparedTextures,
                                       const float* textureVectors);
    // Sets up combiners from bindings and constant colours prepared on the main thread (one of each per stage): the
    // entry a threaded client's worker needs, as the sheets a SetTextureCombiners reads live on the main thread.
    virtual void SetTexturesThreadable(TextureCombinersHandle& combiners, const TexEnvData* bindings,
                                       const float (*colors)[4]) = 0;
    virtual void SetShadersThreadable(const VertexChannelBindings* channels,
                                      GpuProgram* const programs[kShaderTypeCount],
                                      const GpuProgramParameters* const params[kShaderTypeCount],
                                      const uint8_t* const values[kShaderTypeCount]) = 0;
    // The parameters of a program variant for the fog mode; none in the base (a device with GLSL programs makes
    // them).
    virtual GpuProgramParameters* CreateShaderParameters(SubProgram* program, int fogMode);
    virtual int AttachNativeTexture(TextureID texture, intptr_t nativeTexture);

    // Which of world, view and projection changed since the device last rebuilt its derived matrices.
    uint32_t GetTransformFlags() const { return m_TransformFlags; }

protected:
    uint32_t m_TransformFlags = 0;
};

// A device that draws nothing (batch runs and tests): every pure operation is a no-op that answers the neutral
// value; state creation still interns one object per description.
class GfxNullDevice;
// The unpacking of the holder extension operations into a device's Run forms, done where the holders live (the
// render worker, the unthreaded client): 7 stores the made handle in the holder; 9 hands over the holders' values
// (at most kGfxExtensionMaxItems) and stores result i in holder i; 10 hands over their handles and frees every
// holder, also past the sixteen the device is told of; 15 passes the holder's handle, nothing for no holder.
void RunHeldExtensionOp7(GfxDevice& device, GfxExtensionHandle* holder, const void* data, int size);
void RunHeldExtensionOp9(GfxDevice& device, int count, GfxExtensionHandle* const* holders);
void RunHeldExtensionOp10(GfxDevice& device, int count, GfxExtensionHandle* const* holders);
void RunHeldExtensionOp15(GfxDevice& device, GfxExtensionHandle* holder, int a, int b, int c);

GfxDevice* CreateNullGfxDevice();

// Device access. The main-thread device, or null before graphics start and after shut-down.
GfxDevice* GetGfxDevicePtr();
// The reloads a device reset asks of the modules above the device (GfxDevice::ReloadGpuResources); the engine's
// graphics start-up fills them (the device library cannot name textures or shaders). Null entries do nothing.
struct GfxResourceReloaders {
    void (*textures)() = nullptr;
    void (*shaders)() = nullptr;
    void (*renderTextures)() = nullptr;
};
GfxResourceReloaders& GetGfxResourceReloaders();
GfxDevice& GetGfxDevice();
bool IsGfxDevice();
// Installs a device (the caller passes ownership); a previous one is deleted.
void SetGfxDevice(GfxDevice* device);
void DestroyGfxDevice();
// Counts the devices made current so far (0 before the first): what holds pointers into a device's own tables (the
// built-in shader values) tells by it that the device it linked to is gone, even when a new one sits at its address.
uint64_t GetGfxDeviceGeneration();
// The real device when one was set, else the main-thread device.
GfxDevice& GetRealGfxDevice();
// The same, null when neither device exists.
GfxDevice* GetRealGfxDevicePtr();
void SetRealGfxDevice(GfxDevice* device);
void ClaimGfxThreadOwnership();
bool IsGfxThreadOwner();
// Destroys the real (render-thread) device when one is recorded and clears the record.
void DestroyRealGfxDevice();

// How the device was made: directly (no device client), or through a client with or without a render thread. Set
// by the client when it starts and back to direct when it goes; the GL ES buffers read it.
enum GfxThreadingMode : int {
    kGfxThreadingDirect = 0,
    kGfxThreadingClientThreaded = 1,
    kGfxThreadingClientUnthreaded = 2,
};
void SetGfxThreadingMode(int mode);
int GetGfxThreadingMode();

// The full-viewport clear quad of the render module (the built-in clear shader's pass for the flags, drawn on the
// current device), which a device whose clears are load actions draws for a clear inside a pass already under
// way. The render module installs it when its classes register; null before (the device then clears nothing).
using ClearQuadFunction = void (*)(uint32_t clearFlags, const float color[4]);
void SetClearQuadFunction(ClearQuadFunction function);
ClearQuadFunction GetClearQuadFunction();

// Start-up creation: maps the shell's rendering API (2 GL ES 2, 3 GL ES 3, 4 Metal) to a renderer kind, makes that
// device through the registered factory, installs it as the current device and finishes the capability record
// (FinishDeviceCaps). Returns whether a device was made. The factory's second argument is the creation entry's
// flag 2, passed through unchanged.
using RealGfxDeviceFactory = GfxDevice* (*)(int rendererKind, bool creationFlag);
void SetRealGfxDeviceFactory(RealGfxDeviceFactory factory);
RealGfxDeviceFactory GetRealGfxDeviceFactory();
int RendererKindFromApi(int api);
// The flags start-up passes to the client's creation entry: the real device directly (4), with the threaded bit
// when the machine has more than one processor and the session is interactive (neither "-batchmode" nor
// "-automated" on the command line).
uint32_t GfxDeviceCreationFlags();
bool CreateGfxDevice(int api);
// What CreateGfxDevice makes besides the real device: nothing (the default), or the device client in front of it,
// threaded or not (a shell's choice, e.g. from its command line).
enum GfxDeviceClientRequest : int {
    kGfxDeviceClientNone = 0,
    kGfxDeviceClientThreaded = 1,
    kGfxDeviceClientUnthreaded = 2,
};
void RequestGfxDeviceClient(int request);
// What the capability record derives once the device exists: whether the lighting pre-pass can run (shader level
// 30, render textures with a depth format, render-target and two-sided stencil, and at least 450 MB of physical
// memory or an unknown amount).
void FinishDeviceCaps();

// The native render plug-ins a render event reaches: the list starts empty, and nothing in the player adds to it.
// Of a record's three entries only the third, the plug-in's render-event callback (null when it has none), is used
// by the event path.
using GfxPluginRenderEvent = void (*)(int eventID);
struct RenderPluginRecord {
    void* first = nullptr;
    void* second = nullptr;
    GfxPluginRenderEvent renderEvent = nullptr;
};
void RegisterRenderPlugin(const RenderPluginRecord& record);
// A record with only the callback.
void RegisterPluginRenderEvent(GfxPluginRenderEvent callback);
void ClearPluginRenderEvents();
// InsertPluginEvent forwards here: with a device, each plug-in's callback in list order, between the real device's
// BeginPluginEvent and EndPluginEvent; nothing (the device untouched) for a plug-in without one.
void SendRenderPluginEvent(int eventID);

// Bytes of texture memory (render textures apart) the device's uploads hold now; the devices add each change (uploads
// may run on the render thread).
int64_t GetDeviceTextureMemoryBytes();
void AddDeviceTextureMemoryBytes(int64_t delta);
// Bytes the created render textures account for (RenderTexture adds on creation and subtracts on release).
int64_t GetDeviceRenderTextureMemoryBytes();
void AddDeviceRenderTextureMemoryBytes(int64_t delta);

// Primitive count of `indexCount` indices of a topology.
int GetPrimitiveCount(int indexCount, GfxPrimitiveType topology);
