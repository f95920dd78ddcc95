#pragma once

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/GfxDeviceAllocation.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VertexData.h"
#include "engine/gfx/metal/MetalContext.h"
#include "engine/gfx/metal/MetalTextures.h"

class GpuProgramMetal;
class GpuProgramParameters;
class DynamicMetalVBO;
struct MetalVertexLayout;
class VertexLayoutCacheMetal;
struct MetalPipelineKey;
struct MetalDepthStencilKey;

// The engine's device on the Metal API, drawing through the recording stand-in (platform/metal). Metal has no
// fixed-function pipeline, no mutable render state and no implicit frame, so the device keeps every piece of engine
// state itself and turns it into API objects only when a draw needs them: pipeline and depth-stencil states are
// cached by key (MetalStates.cpp), per-draw constants go into a ring of shared buffers (MetalConstBuffers.cpp),
// passes begin lazily at the first clear or draw after a target change (MetalRenderPass.cpp).
//
// Life of a frame (host shell, then engine): BeginFrameMetal with the drawable's surfaces and the frame number;
// BeginFrame; clears and draws; EndFrame; PresentFrame (ends the pass, presents through the host hook); the host
// takes the command buffer (TakeCommandBufferMetal), adds a completion handler that calls FrameCompletedMetal with
// the frame number (which reaches SetCompletedFrameIndex), and commits. Buffers the GPU may still read are replaced,
// never overwritten, until their frame is reported complete. Everything runs on the thread that owns the device, except
// FrameCompletedMetal.
class GfxDeviceMetal : public GfxThreadableDevice {
public:
    // The device object comes from the engine's allocator under the device label, 16-byte aligned: its matrices and
    // constant blocks are copied with aligned vector moves.
    TAVRO_GFX_DEVICE_OBJECT

    explicit GfxDeviceMetal(metal::Device& device);
    ~GfxDeviceMetal() override;

    // Render state (MetalStates.cpp).
    void InvalidateState() override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool enable) override;
    const DeviceBlendState* CreateBlendState(const GfxBlendStateDesc& desc) override;
    const DeviceDepthState* CreateDepthState(const GfxDepthStateDesc& desc) override;
    const DeviceStencilState* CreateStencilState(const GfxStencilStateDesc& desc) override;
    const DeviceRasterState* CreateRasterState(const GfxRasterStateDesc& desc) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
    void SetFrontFaceFlip(bool flip) override;
    void SetWireframe(bool wire) override;
    bool GetWireframe() const override { return m_Wireframe; }
    void DiscardContents(RenderSurfaceHandle& surface) override;

    // Transforms, lighting, fog (GfxDeviceMetal.cpp).
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetWorldViewMatrix(Matrix4x4f& outMatrix) const override;
    const float* GetWorldMatrix() const override { return m_World.GetPtr(); }
    const float* GetViewMatrix() const override;
    const float* GetProjectionMatrix() const override { return m_Projection.GetPtr(); }
    const float* GetDeviceProjectionMatrix() const override { return m_DeviceProjection.GetPtr(); }
    void SetNormalizationBackface(int mode, bool backface) override;
    void SetLightingState(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int* values) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return false; }
    void GetScissorRect(int values[4]) const override;
    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;

    // Texture units and combiners (GfxDeviceMetal.cpp), textures and samplers (MetalTextures.cpp).
    TextureCombinersHandle* CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                   const Tincture::PropertySheet* sheet, bool hasVertexColor,
                                                   bool usesAddSpecular) override;
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override;
    void SetTextureCombiners(TextureCombinersHandle* combiners, const Tincture::PropertySheet* sheet) override;
    // The texture-parameter form stays the base's: only the combiner form is this device's own.
    using GfxThreadableDevice::SetTexturesThreadable;
    void SetTexturesThreadable(TextureCombinersHandle& combiners, const TexEnvData* bindings,
                               const float (*colors)[4]) override;
    // Binds prepared texture units of a combiner set and keeps their combiner words (SetTextureCombiners).
    void ApplyTextureCombiners(const TextureCombinersHandle& combiners, const struct TexEnvData* data,
                               const float (*colors)[4]);
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) override;
    void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                    float bias) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel, bool hasMipMap,
                          int colorSpace) override;
    void SetTextureLabel(TextureID texture, const char* label) override;
    void* WrapNativeTexture(void* nativeTexture) override;
    void RegisterNativeTexture(TextureID texture, intptr_t nativeTexture) override;
    int AttachNativeTexture(TextureID texture, intptr_t nativeTexture) override;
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
    intptr_t GetNativeTexturePointer(TextureID texture) override;
    void UnregisterNativeTexture(TextureID texture);

    // Programs (GfxDeviceMetal.cpp, GpuProgramMetal.cpp).
    GpuProgram* CreateGpuProgram(const std::string& source, GpuProgramCreateInfo& output) override;
    void SetShadersThreadable(const VertexChannelBindings* channels, GpuProgram* const programs[kShaderTypeCount],
                              const GpuProgramParameters* const params[kShaderTypeCount],
                              const uint8_t* const values[kShaderTypeCount]) override;
    bool IsShaderActive(ShaderType type) const override;
    void DestroySubProgram(SubProgram* subProgram) override;
    void ConfigureConstantBuffers(int, int) override {}
    void PrepareDrawState(int flags) override;

    // Buffers (MetalVBO.cpp).
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;
    // The dynamic buffer's rings are made from the Metal device: without one no chunk is ever had.
    bool DynamicVBOGivesChunks() override;

    GPUSkinningInfo* CreateGPUSkinningInfo() override { return nullptr; }
    void DeleteGPUSkinningInfo(GPUSkinningInfo*) override {}
    void SkinOnGPU(GPUSkinningInfo*, bool) override {}
    void UpdateSkinSourceData(GPUSkinningInfo*, const void*, const void*, bool) override {}
    void UpdateSkinBonePoses(GPUSkinningInfo*, int, const Matrix4x4f*) override {}

    // Surfaces, targets, read-back (MetalSurfaces.cpp).
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int depth,
                                                 int dimension, int format, uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                 int depthFormat, uint32_t createFlags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    void SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          int face) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void ResolveDepthIntoTexture(RenderSurfaceHandle, RenderSurfaceHandle) override {}
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
    void SetSurfaceFlags(RenderSurfaceHandle, uint32_t, uint32_t) override {}
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    int GetCurrentTargetWidth() const override;
    int GetCurrentTargetHeight() const override;

    // Frame (GfxDeviceMetal.cpp).
    bool IsReady() override { return true; }
    bool IsValidState() override { return true; }
    bool IsCombinerStageSupported(const TextureCombinerStage&) override { return true; }
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void FinishRendering() override {}
    void ReloadResources() override {}
    void AcquireThreadOwnership() override {}
    void ReleaseThreadOwnership() override {}
    // The host's API device the device draws with (an object handle in the interface's 32 bits; nothing here
    // turns it back into a pointer).
    int OwnedQuery() override { return int(uint32_t(reinterpret_cast<uintptr_t>(&m_MetalDevice))); }
    int EmptyHook4() override { return 0; }
    void SetDisplayValue(int) override {}

    // Immediate mode (MetalImmediate.cpp).
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(GfxPrimitiveType topology) override;
    void ImmediateEnd() override;

    bool TexGenQueryUnitA(int unit) const override;
    bool TexGenQueryUnitB(int unit) const override;
    bool TexGenQueryAnyA() const override;
    bool TexGenQueryAnyB() const override;

    // The host's per-frame calls (MetalRenderPass.cpp). A finished frame comes from the command buffer's completion
    // handler on the completion thread (FrameCompletedMetal): it only stores the number in the constant ring and
    // the process-wide record.
    void SetFrameIndex(int frame);
    void SetCompletedFrameIndex(int frame);

    // --- Shared with the other parts of the back end ---------------------------------------------------------
    struct TexUnit {
        Matrix4x4f matrix;
        float envColor[4] = {-1, -1, -1, -1};
        uint32_t colorCombiner = 0xFFFFFFFFu;
        uint32_t alphaCombiner = 0xFFFFFFFFu;
        uint8_t dimension = 0;
        uint8_t texGen = 255;
        uint8_t identity = 1;
        uint8_t projected = 0;
        uint8_t needsPosition = 0;
        uint8_t needsNormal = 0;
    };
    // The per-draw constant ring: four 512 KiB shared buffers, one block per draw.
    struct ConstBufferRing {
        enum { kBufferSize = 0x80000, kBufferCount = 4 };
        int offset = 0;
        int stageOffset[kShaderTypeCount] = {};
        int blockSize = 0;
        std::shared_ptr<metal::Buffer> buffers[kBufferCount];
        uint8_t* contents = nullptr;
        int current = 0;
        int frame = 0;
        int bufferFrame[kBufferCount] = {};
        // The newest frame the GPU has finished: stored from the completion thread, compared on the device's.
        std::atomic<int> completedFrame{0};
        void BeginFrame(int frameNumber);
        void SetCompletedFrame(int frameNumber) { completedFrame.store(frameNumber); }
        void NextBuffer();
        void BeginLayout();
        void AddStage(int stage, int size);
        void EndLayout();
        void Bind(int stage, metal::RenderCommandEncoder& encoder);
        void Commit();
        void Release();
        uint8_t* StageBlock(int stage) { return contents + offset + stageOffset[stage]; }
    };

    // Commits the state of the next draw on the current encoder; false when the draw must be skipped (no layout,
    // or a pipeline state that failed to build).
    bool SetupDrawState(const MetalVertexLayout* layout, const VertexChannelBindings& channels);
    void SetVertexStream(const std::shared_ptr<metal::Buffer>& buffer, int offset, int stream);
    void BindConstantColorStream();
    const MetalVertexLayout* GetVertexLayoutMetal(const VertexChannelBindings& bindings,
                                                  const VertexChannelDesc channels[6], uint32_t strides);
    const MetalVertexLayout* GetVertexLayoutForChannelsMetal(const VertexChannelBindings& bindings,
                                                             uint32_t channelMask);
    const MetalVertexLayout* GetImmediateVertexLayoutMetal(int texUnitCount, uint32_t flags);
    uint8_t* ReserveTransientIndices(int count, int& reservedBytes);
    MetalRingBuffer& CurrentTransientIndexRecord() { return *m_TransientIndexCurrent; }
    const std::shared_ptr<metal::Buffer>& QuadIndexBuffer();
    metal::Device& MetalDevice() { return m_MetalDevice; }
    ConstBufferRing& ConstBuffers() { return m_ConstBuffers; }
    GfxDeviceStats& Stats() { return *m_Stats; }
    const TexUnit& GetTexUnit(int unit) const { return m_TexUnits[unit]; }
    int GetTexUnitCount() const { return m_TexUnitCount; }
    const VertexChannelBindings& GetChannelBindings() const { return m_ChannelBindings; }
    bool IsVertexColorPresent() const { return m_VertexColorPresent; }
    int PipelineCacheSize() const { return int(m_PipelineCache.size()); }
    int DepthStencilCacheSize() const { return int(m_DepthStencilCache.size()); }
    int SamplerCacheSize() const { return int(m_SamplerCache.size()); }
    int FogOffset() const { return m_FogOffset; }
    const std::shared_ptr<metal::Buffer>& FogBuffer() const { return m_FogBuffer; }
    const std::shared_ptr<metal::Buffer>& ConstantColorBuffer() const { return m_ConstantColorBuffer; }
    // Texture entries live in the process-wide texture-ID map (engine/gfx/TextureIDMap.h); the device keeps the samplers, the
    // placeholder texture and which ID each unit holds.
    void SetTextureWhite(TextureID texture);
    const std::shared_ptr<metal::Texture>& WhiteTexture();
    std::shared_ptr<metal::SamplerState> GetSamplerState(uint64_t key);
    // The units that held the ID bind it again next time (its texture changed or went).
    void ForgetBoundTexture(TextureID texture);
    // Fixed-function state read by the program generator.
    bool LightingOn() const { return m_LightingOn; }
    bool SpecularOn() const { return m_SpecularOn; }
    int ColorMaterial() const { return m_ColorMaterial; }
    int LightCount() const { return m_LightCount; }
    int LightType(int light) const { return m_LightTypes[light]; }
    const DeviceBlendState* CurrentBlendState() const { return m_BlendState; }
    uint32_t TexGenPositionMask() const { return m_TexGenPositionMask; }
    uint32_t TexGenNormalMask() const { return m_TexGenNormalMask; }

private:
    void UseFixedFunctionPrograms(const VertexChannelBindings& channels);
    std::shared_ptr<metal::RenderPipelineState> GetPipelineState(const std::vector<uint8_t>& keyBytes,
                                                                 const MetalPipelineKey& key);
    std::shared_ptr<metal::DepthStencilState> GetDepthStencilState(const MetalDepthStencilKey& key);
    void UploadTexture2DMetal(TextureID texture, const uint8_t* data, int width, int height, int format, int levels,
                              int colorSpace);

    metal::Device& m_MetalDevice;
    ConstBufferRing m_ConstBuffers;

    // Pipeline and depth-stencil states by key bytes (the state objects' addresses are part of the keys).
    std::map<std::vector<uint8_t>, std::shared_ptr<metal::RenderPipelineState>> m_PipelineCache;
    std::map<std::vector<uint8_t>, std::shared_ptr<metal::DepthStencilState>> m_DepthStencilCache;

    GpuProgramMetal* m_Programs[kShaderTypeCount] = {};
    const GpuProgramParameters* m_Params[kShaderTypeCount] = {};
    GpuProgramMetal* m_ActivePrograms[kShaderTypeCount] = {};
    const DeviceBlendState* m_BlendState = nullptr;
    const DeviceRasterState* m_RasterState = nullptr;
    const DeviceDepthState* m_DepthState = nullptr;
    const DeviceStencilState* m_StencilState = nullptr;
    bool m_RasterDirty = true;
    bool m_DepthStencilDirty = true;
    int m_StencilRef = -1;
    std::shared_ptr<metal::Buffer> m_BoundStreams[4];
    int m_BoundStreamOffsets[4] = {};
    int m_ActiveTextures[kShaderTypeCount][32];
    metal::RenderPipelineState* m_LastPipeline = nullptr;
    // Render-state objects, interned by description bytes.
    template <class Desc, class State>
    using StateMap = std::map<std::array<unsigned char, sizeof(Desc)>, std::unique_ptr<State>>;
    StateMap<GfxBlendStateDesc, DeviceBlendState> m_BlendStates;
    StateMap<GfxDepthStateDesc, DeviceDepthState> m_DepthStates;
    StateMap<GfxStencilStateDesc, DeviceStencilState> m_StencilStates;
    StateMap<GfxRasterStateDesc, DeviceRasterState> m_RasterStates;
    std::unique_ptr<VertexLayoutCacheMetal> m_LayoutCache;
    int m_Viewport[4] = {};
    int m_Scissor[4] = {};
    std::map<uint64_t, std::shared_ptr<metal::SamplerState>> m_SamplerCache;
    std::unique_ptr<DynamicMetalVBO> m_DynamicVBO;
    MetalRingBuffer m_TransientIndexRing[3];
    MetalRingBuffer* m_TransientIndexCurrent = &m_TransientIndexRing[0];
    std::shared_ptr<metal::Buffer> m_QuadIndexBuffer;

    std::vector<uint8_t> m_ImmediateVertices; // 76-byte records
    uint8_t m_CurrentVertex[76] = {};
    int m_ImmediateMode = 0;
    bool m_ImmediateColorSet = false;

    VertexChannelBindings m_ChannelBindings;
    std::shared_ptr<metal::Buffer> m_ConstantColorBuffer;
    std::shared_ptr<metal::Buffer> m_FogBuffer;
    int m_FogOffset = 0;
    float m_LastFogValues[8];
    int m_FrameIndex = 0;
    int m_BegunFrameIndex = -1;
    int m_NormalizationMode = -1;
    bool m_Backface = false, m_FrontFaceFlip = false, m_Wireframe = false;
    TexUnit m_TexUnits[8];
    int m_TexUnitCount = 0;
    uint32_t m_TexGenPositionMask = 0, m_TexGenNormalMask = 0;
    float m_MatAmbient[4] = {}, m_MatDiffuse[4] = {}, m_MatSpecular[4] = {}, m_MatEmissive[4] = {};
    float m_MatShininess = 0.0f;
    int m_LightTypes[8] = {};
    int m_LightCount = 0;
    int m_ColorMaterial = 0;
    bool m_LightingOn = false, m_SpecularOn = false;
    bool m_VertexColorPresent = false;

    Matrix4x4f m_World, m_Projection, m_DeviceProjection;
    mutable Matrix4x4f m_WorldView;

    std::shared_ptr<metal::Texture> m_WhiteTexture;

    friend class GpuProgramMetal;
};

// Device creation for renderer kind 16: null when the host has no Metal device object.
GfxDevice* CreateGfxDeviceMetal();
// Gives the texture ID the Metal device's shared 4 x 4 placeholder (SetTextureWhite); false when `device` is not
// the Metal device itself (another device, or a client in front of it), which then has nothing bound by this.
bool MetalUsePlaceholderTexture(GfxDevice* device, TextureID texture);
// The real-device factory of device creation: GL ES 2 (kind 8), GL ES 3 (11) or Metal (16); null for other kinds.
// The creation flag changes nothing for these devices.
GfxDevice* CreateRealGfxDevice(int rendererKind, bool creationFlag = false);
