#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/gfx/GfxNullDevice.h"
#include "engine/gfx/gles/GlesVertexAttribs.h"
#include "engine/gfx/gles/RenderSurfaceGLES.h"

struct TexEnvData;
class GfxDeviceStats;
class DynamicGLES2VBO;
class DynamicGLES3VBO;

struct RenderTargetStateGLES;
struct RenderTargetSetGLES;

// What the device needs of the shell: the display's frame start, the present of a drawn frame (with the frame's
// statistics), and the context
// hooks: recovery after an invalid state (true when handled; `reloadResources` says whether resources must be made
// again) and taking or giving up the rendering context on the calling thread. Null entries do nothing.
struct GfxDeviceShellHooks {
    void (*startFrameRendering)() = nullptr;
    void (*presentFrame)(const GfxDeviceStats& stats) = nullptr;
    bool (*handleInvalidState)(bool* reloadResources) = nullptr;
    void (*acquireContext)() = nullptr;
    void (*releaseContext)() = nullptr;
    // Asked once as a device is created, before its capabilities are probed: makes the main display's context
    // current and gives the display size, which becomes the render window rectangle (0, 0, width, height); false
    // when there is no main display (the rectangle stays). Null: the device probes the current context as it is.
    bool (*prepareMainContextForDevice)(int* width, int* height) = nullptr;
    // Asked at each frame's start: false when nobody will look at this frame's screen (a headless run that captures
    // another frame), so that its draws into the back buffer are left out. Null: every frame is drawn.
    bool (*drawScreenThisFrame)() = nullptr;
    // Asked once while the GL ES 2 capabilities are probed: true on the one handheld generation and system range
    // whose driver mishandles partial colour masks on multisampled targets (DeviceCaps::colorMaskWorkaround).
    // Null: no such device.
    bool (*needsColorMaskWorkaround)() = nullptr;
};
GfxDeviceShellHooks& GetGfxDeviceShellHooks();

// The shared base of the GL ES 2 and GL ES 3 devices (GfxDeviceGLES20.h, GfxDeviceGLES30.h): everything the two
// near twins have in common, with the few version differences inside shared operations decided by `m_Api`; what
// differs as a whole (mesh buffers, GPU skinning, default render-texture formats) is overridden by the two
// devices. It draws with the GL context that is current when it is created (the shell's main context) and renders
// into framebuffers of its own built over the shared colour and depth objects of its back buffer, since
// framebuffer objects are not shared between contexts. Operations not built yet keep the null device's behaviour.
class GfxDeviceGLES : public GfxNullDevice {
protected:
    // Made only as one of the two devices.
    explicit GfxDeviceGLES(int api);

public:
    ~GfxDeviceGLES() override;
    int GetApiVersion() const { return m_Api; }

    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void FinishRendering() override;
    // Asks the shell whether the context survived (its answer is the result); when the shell had to make a new one,
    // everything the device kept in the old one is made again (ReloadResources). The state cache is forgotten
    // either way.
    bool HandleInvalidState() override;
    // The shell's context hooks (GfxDeviceShellHooks).
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;

    // Render state: requests reach GL only when they differ from the shadowed value (GfxDeviceGLESState.cpp).
    void InvalidateState() override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool) override {}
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
    void SetWireframe(bool) override {}
    bool GetWireframe() const override { return false; }
    void SetFrontFaceFlip(bool flip) override;
    void SetNormalizationBackface(int mode, bool backface) override;
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetWorldViewMatrix(Matrix4x4f& outMatrix) const override;
    const float* GetWorldMatrix() const override;
    const float* GetViewMatrix() const override;
    const float* GetProjectionMatrix() const override;
    const float* GetDeviceProjectionMatrix() const override;
    void SetLightingState(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int* values) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override;
    void GetScissorRect(int values[4]) const override;
    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;

    // GPU programs: the vertex slot's GLSL program becomes the active one with a copy of its prepared values.
    void SetShadersThreadable(const VertexChannelBindings* channels, GpuProgram* const programs[kShaderTypeCount],
                              const GpuProgramParameters* const params[kShaderTypeCount],
                              const uint8_t* const values[kShaderTypeCount]) override;
    bool IsShaderActive(ShaderType type) const override;
    // GL ES 3: makes `program` current through the shadow of the program in use (glUseProgram only when it
    // differs), so that GL and the shadow agree whoever needs a program of its own (the transform-feedback
    // skinning).
    void SetActiveProgramGLES30(unsigned program);
    // Destroys the shader sub-program (and with it its GPU program); null does nothing.
    void DestroySubProgram(SubProgram* subProgram) override;
    // Builds the fog variant of a sub-program's GLSL program for `fogMode` into the sub-program's record of that
    // mode (GlslGpuProgramGLES::CreateFogVariant). Returns that record when the mode draws with its variant, null
    // when it draws without fog (mode 0, not a GLSL program, a variant that cannot be built).
    GpuProgramParameters* CreateShaderParameters(SubProgram* subProgram, int fogMode) override;
    // GL ES 3: creates the uniform buffer of a block layout in the cached state's set once (zeroed, dirty, unbound);
    // the GL ES 2 device has no uniform blocks and ignores it.
    void ConfigureConstantBuffers(int nameID, int size) override;
    GpuProgram* GetActiveProgram() const;
    const GpuProgramParameters* GetActiveParameters() const;
    const std::vector<uint8_t>& GetPendingValues() const;

    // Textures (GfxDeviceGLESTextures.cpp); the GL ES 3 device uploads through TextureUploadGLES30.h.
    void SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                    float bias) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel, bool hasMipMap,
                          int colorSpace) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) override;
    void SetTextureLabel(TextureID, const char*) override {}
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

    // Mesh buffers are made by the two devices and linked into the device's buffer list.
    void DeleteVBO(VBO* vbo) override;

    // Texture combiners of passes without GPU programs (GfxDeviceGLESCombiners.cpp).
    TextureCombinersHandle* CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                   const Tincture::PropertySheet* sheet, bool hasVertexColor,
                                                   bool usesAddSpecular) override;
    bool IsCombinerCountSupported(int count) const override;
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override;
    void SetTextureCombiners(TextureCombinersHandle* combiners, const Tincture::PropertySheet* sheet) override;
    // The texture-parameter form stays the base's: only the combiner form is this device's own.
    using GfxNullDevice::SetTexturesThreadable;
    void SetTexturesThreadable(TextureCombinersHandle& combiners, const TexEnvData* bindings,
                               const float (*colors)[4]) override;
    void ApplyTextureCombinersThreadable(const TextureCombinersHandle& combiners, const TexEnvData* data,
                                         const float (*colors)[4]);
    // What the next draw's fixed-function key reads besides the render state.
    void SetVertexColorsPresentGLES(bool present);
    void SetPrimitiveTopologyGLES(int topology);
    // Applies the draw's program: the fixed-function program of the current state when no GLSL program is active.
    void PrepareDrawState(int flags) override;
    // Fixed-function texture-coordinate generation that reads the position (A) or the normal (B); false while a
    // GLSL program is active.
    bool TexGenQueryUnitA(int unit) const override;
    bool TexGenQueryUnitB(int unit) const override;
    bool TexGenQueryAnyA() const override;
    bool TexGenQueryAnyB() const override;

    // Immediate mode and readback (GfxDeviceGLESImmediate.cpp).
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(GfxPrimitiveType topology) override;
    void ImmediateEnd() override;
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;

    // The shadowed state; its layout is private to the device's sources (and read by the device tests).
    struct CachedState;
    const CachedState& GetCachedStateForTest() const { return *m_State; }
    // The attribute locations this device's context has enabled and what they point at (GlesVertexAttribs.h): a
    // context's state, so one record per device, never shared between devices.
    uint32_t& EnabledVertexAttribMask() { return m_VertexAttribs.enabled; }
    uint32_t EnabledVertexAttribMask() const { return m_VertexAttribs.enabled; }
    VertexAttribRecordGLES& VertexAttribRecord() { return m_VertexAttribs; }

    // Render surfaces and render-target binding (GfxDeviceGLESRenderSurfaces.cpp, GfxDeviceGLESRenderTargets.cpp).
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int depth,
                                                 int dimension, int format, uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                 int depthFormat, uint32_t createFlags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    void SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          int face) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void DiscardContents(RenderSurfaceHandle& surface) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
    void SetSurfaceFlags(RenderSurfaceHandle, uint32_t, uint32_t) override {}
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    void BeginPluginEvent() override;
    void EndPluginEvent() override;

    // The platform's surfaces: records around buffers the platform made (an existing record is re-initialised),
    // their release, and the back buffer. SetBackBufferSurfaces makes the pair the back buffer (GL ES 2: copied into
    // the device's own back-buffer records), with a framebuffer of the device's own over their buffers (framebuffers
    // are not shared between contexts); without it the back buffer is the framebuffer bound when the device first
    // needs it (ProbeBackBuffer).
    // The GL ES 3 device makes its own host surfaces instead (a new record each time; the existing one goes).
    virtual RenderSurfaceGLES* CreateColorSurfaceFromPlatform(RenderSurfaceGLES* existing, unsigned glTexture,
                                                              unsigned renderbuffer, int width, int height,
                                                              bool color32, int samples, bool backBuffer);
    virtual RenderSurfaceGLES* CreateDepthSurfaceFromPlatform(RenderSurfaceGLES* existing, unsigned glTexture,
                                                              unsigned renderbuffer, int width, int height,
                                                              bool stencil, int samples, bool backBuffer);
    // Frees the record without a GL call (the platform calls it in its display's own context); the device's
    // framebuffers over it are deleted at its next frame start (DeleteRetiredFramebuffers).
    void DeletePlatformSurface(RenderSurfaceGLES* surface);
    // Deletes, in the device's context, the framebuffers forgotten while another context was current.
    void DeleteRetiredFramebuffers();
    // Enters a framebuffer of this device's context, made by the platform, for the pair; the device never deletes it.
    void RegisterSurfaceFramebuffer(RenderSurfaceGLES* color, RenderSurfaceGLES* depth, unsigned framebuffer);
    // The platform switches between its pairs with this one (at each frame start, before the scaled copy to the
    // screen): the target the engine asked for stays requested and nothing is marked for clearing.
    void SetBackBufferSurfaces(RenderSurfaceGLES* color, RenderSurfaceGLES* depth);
    // The platform's form, for a surface it has just made (at start-up, and again for each re-made surface): the
    // pair becomes the back buffer as above, which then counts as probed, is cleared when next bound and is the
    // requested target, its binding pending.
    void SetPlatformBackBufferSurfaces(RenderSurfaceGLES* color, RenderSurfaceGLES* depth);
    RenderSurfaceGLES* GetBackBufferColor() const;

    // The binding itself (called by draws, clears, readback and the state cache).
    bool RequestRenderTargets(int count, RenderSurfaceGLES* const* colors, RenderSurfaceGLES* depth, int mipLevel,
                              int face);
    // GL ES 3: binds the set now when it is not the current one (true), making it requested, applied and current.
    bool BindRenderTargetsNow(int count, RenderSurfaceGLES* const* colors, RenderSurfaceGLES* depth, int mipLevel,
                              int face);
    // A new set becomes the requested one: counted, the surface hints carried out, not yet applied.
    void NoteRenderTargetChange(const RenderTargetSetGLES& set);
    void ApplyRenderTargets();
    void ProbeBackBuffer();
    // Writes what the probe found (size, formats) into back-buffer records that stand for the probed framebuffer.
    void TakeProbedFacts(RenderSurfaceGLES* color, RenderSurfaceGLES* depth);
    void DiscardBackBufferDepth();
    // Store the rectangle; it reaches GL at once only while the binding is applied.
    void SetViewportGLES(int x, int y, int width, int height);
    void SetScissorGLES(int x, int y, int width, int height);
    bool ActiveTargetHasColor() const;
    // The lowest colour index below the set's count whose surface is present (not an empty slot), or -1.
    int FirstColorSurfaceIndex(const RenderTargetSetGLES& set) const;
    // GL ES 3: the requested set (the bound one, or the one the next draw binds) has a colour surface; a set of
    // empty colour slots (a depth-only target) has none.
    bool TargetSetHasColorGLES30() const;
    // GL ES 3: the cached colour mask is known and still what the requested set allows (writes only with colour
    // surfaces), so the current blend state holds for it.
    bool ColorMaskFitsTargetGLES30() const;
    bool ActiveTargetIsMultisampled() const;
    int GetSurfaceColorFormat(const RenderSurfaceGLES* surface) const;
    // The render-texture format of one of this device's surfaces, or the device's default (that of its back buffer)
    // for none or a back-buffer surface; a depth-only target's colour record has none of its own, so the default
    // stands in. A format the device cannot render to answers ARGB32. Reads only the records: no GL, so another
    // thread may ask once this device's thread is past the commands that made the surface.
    int GetRenderTextureFormatGLES(const RenderSurfaceBase* surface) const;
    // `format` when the device can render to it, else ARGB32.
    static int RenderableFormatOrARGB32(int format);
    // The framebuffer of a set: from the cache, or made now (and left bound). The GL ES 3 device serves sets of its
    // own surfaces from its framebuffer cache (gles/FramebufferCacheGLES30.h).
    virtual unsigned GetFramebufferForSet(const RenderTargetSetGLES& set);
    // Forgets every cached framebuffer without deleting it (its GL objects are already gone).
    virtual void ClearFramebufferCache();
    const RenderTargetStateGLES& GetRenderTargetStateForTest() const { return *m_Targets; }

    // The shell's scaled copy, drawn between these two with the engine's own draws (outside a frame): the back buffer
    // becomes the target with a dstWidth x dstHeight viewport. False, and nothing to end, when there is no back
    // buffer or this frame's screen draws are left out.
    bool BeginScreenCopy(int dstWidth, int dstHeight);
    void EndScreenCopy();
    // Frames presented so far.
    long long GetPresentCount() const { return m_PresentCount; }
    // True while the frame's draws and clears into the back buffer are left out (see drawScreenThisFrame): the
    // bound target is the back buffer of a frame nobody looks at. Render-texture draws always run.
    bool SkipsScreenDraw() const;
    // Whether a colour surface is the back buffer's (the screen).
    bool IsBackBufferColor(const RenderSurfaceGLES* color) const;
    // Frames whose back-buffer draws were left out so far.
    long long GetScreenSkippedFrameCount() const { return m_ScreenSkippedFrames; }

    // The device's dynamic vertex buffer, made on first use by the two devices: gles/DynamicGLES3VBO.* on GL ES 3
    // (pooled buffers), gles/DynamicGLES2VBO.* on GL ES 2. The GL ES 2 one also lends temporary space to immediate
    // mode on both.
    DynamicGLES2VBO& GetDynamicVBOGLES();
    DynamicGLES3VBO& GetDynamicVBOGLES3();
    // After the GL context lost its objects: the framebuffer cache is forgotten first, then buffers forget their GL
    // names (keeping CPU data for a later upload; GL ES 3 buffers are made again with the dynamic buffer after them,
    // GL ES 2 ones marked lost), the dynamic buffer makes new ones, textures, shaders and render textures are made
    // again (ReloadGpuResources with all three), the generated fixed-function programs are forgotten, and then the
    // state cache. ReloadResources runs it, which HandleInvalidState calls when the shell made a new context.
    void FlushDynamicState();
    // The listed buffers' Recreate, then the GL ES 3 dynamic buffer's.
    void RecreateAllBuffers() override;
    // The device interface's reload after a context loss: FlushDynamicState.
    void ReloadResources() override;

    // GPU skinning (GfxDeviceGLESSkinning.cpp): the GL ES 3 device makes transform-feedback infos, GL ES 2 none.
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertData, const void* influences,
                              bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) override;

protected:
    RenderTargetStateGLES& TargetState() { return *m_Targets; }
    // Makes the two records the back buffer's placeholders (and the stand-ins of empty slots), installed as the
    // device's back-buffer surfaces; the GL ES 3 device installs its own placeholder surfaces over the shared ones.
    void InstallBackBufferPlaceholders(RenderSurfaceGLES* color, RenderSurfaceGLES* depth);
    // Binds the framebuffer of a set (the GL ES 3 device also sets its draw buffers and applies pending discards).
    virtual void BindFramebufferForSet(const RenderTargetSetGLES& set);
    // The framebuffer of the platform's buffers once they are the back buffer (SetBackBufferSurfaces): made now,
    // over their buffers. The GL ES 3 device also makes it its default framebuffer.
    virtual void EnterBackBufferFramebuffer(const RenderTargetSetGLES& set) { GetFramebufferForSet(set); }
    // The record the back buffer uses for one of the platform's: GL ES 2 copies it into the device's own record
    // (`own`); the GL ES 3 device uses the platform's object itself.
    virtual RenderSurfaceGLES* AdoptBackBufferRecord(RenderSurfaceGLES* platform, RenderSurfaceGLES& own);
    // A platform record the back buffer was copied from was re-initialised in place: the copy follows it (size,
    // buffers, format), so what later code reads of the back buffer is the platform's surface as it is now.
    void RefreshBackBufferCopy(const RenderSurfaceGLES* platform);
    // Multisampled targets are read through a single-sampled copy (APPLE resolve on GL ES 2, a blit on GL ES 3); the
    // copy is left bound and given back with ReleaseSurfaceRecord.
    bool CanResolveMultisample() const;
    virtual RenderSurfaceGLES* MakeResolvedCopy(RenderSurfaceGLES* source);
    virtual void ReleaseSurfaceRecord(RenderSurfaceGLES* surface);
    // Whether 8-bit RGBA pixels can be read from a target of the surface's format (GL ES 3 refuses wider formats).
    virtual bool ReadableAsRGBA8(const RenderSurfaceGLES&) const { return true; }
    // The current target's pixels can be read as 8-bit RGBA; logs "Active FBO is not compatible with screenshots"
    // when not.
    bool CurrentTargetReadable();
    // Moves the requested and applied sets that use the surface to the back buffer (binding it when applied).
    // With `bind` false nothing reaches GL: a moved set is bound at the next use of the target.
    void RetargetSetsUsing(const RenderSurfaceGLES* surface, bool bind = true);
    void MarkSurfaceDiscarded(RenderSurfaceGLES* surface);
    // Frees a platform record once nothing refers to it (its GL objects are the platform's).
    virtual void FreePlatformRecord(RenderSurfaceGLES* surface);
    // A read of the back buffer (screenshot, read-back, grab): on a frame not drawn it switches the leaving out off.
    void NoteScreenRead();
    // Checks the rectangle of a read-back against the image (it must land inside, on rows that hold their pixels);
    // logs "ReadbackImage: the rectangle does not fit the destination image" when not.
    static bool ReadbackFitsImage(const ImageReference& image, int width, int height, int destX, int destY);

private:
    // Binds the draw's property-block textures on the fixed-function units whose stage samples that property.
    void ApplyPropertyBlockTexturesToUnits();

    // The texture property each fixed-function unit samples (copied from the combiners last applied, -1 none).
    static constexpr int kCombinerNameSlots = 8;
    int32_t m_CombinerTextureNames[kCombinerNameSlots] = {-1, -1, -1, -1, -1, -1, -1, -1};

    // Names the texture, binds it on unit 0 (made active) for an upload and clears its memory record.
    // `keepMemory`: a sub-rectangle upload changes no memory record.
    void BindForUploadGLES(TextureID texture, int dimension, bool keepMemory = false);
    // Anisotropy, wrap and filters of the texture bound to `target` on the active unit.
    void ApplyTextureParamsGLES(unsigned target, int filter, int wrap, int anisoLevel, bool hasMipMap);

    void BindRequestedFramebuffer();
    // GL ES 2: makes the device's two framebuffer names at its first render-target operation (with render to texture).
    void MakeFramebufferNamesGLES20();
    RenderTargetSetGLES MakeTargetSet(int count, RenderSurfaceGLES* const* colors, RenderSurfaceGLES* depth,
                                      int mipLevel, int face);
    // Generates the chain of a mip-mapped render texture that rendering has just left.
    void RegenerateMipsOnLeaving(RenderSurfaceGLES* previous);
    void ProcessPendingSurfaceActions(bool justBound);
    void DiscardAttachments(bool color, bool depth, unsigned target);
    void ClearAttachments(bool color, bool depth);
    // Clears the bound target in full to black, depth 1 and stencil 0 (the parts `flags` names), whatever the
    // scissor and viewport; both stay as the cache holds them.
    void ClearWholeTarget(uint32_t flags);
    void ResolveMultisampleInto(RenderSurfaceGLES* surface);
    // Drops the cached framebuffers that use the surface (or the back buffer's copy of it): deleted now, or with
    // `retire` kept for DeleteRetiredFramebuffers (no GL call).
    void ForgetFramebuffersUsing(const RenderSurfaceGLES* surface, bool retire = false);
    void ReadPixelsInto(const ImageReference& image, uint8_t* destination, int left, int bottom, int width, int height,
                        unsigned format, unsigned type);

    void ApplyWinding();
    // Immediate mode's vertex stride and (GL ES 2) CPU quad indices, set at creation.
    void InitImmediateBuffer();
    // Points the immediate vertex attributes at `base` (an address, or an offset into the bound array buffer).
    void BindImmediateAttribs(const uint8_t* base, int stride, int units);
    static CachedState* CreateCachedState();
    static void DestroyCachedState(CachedState* state);

    int m_Api;
    CachedState* m_State;
    VertexAttribRecordGLES m_VertexAttribs;
    RenderTargetStateGLES* m_Targets;
    long long m_PresentCount = 0;
    long long m_ScreenSkippedFrames = 0;
    bool m_SkipScreenFrame = false;
    // The back buffer holds no drawn frame: the last frame begun left its screen draws out (until the next begins).
    bool m_ScreenNotDrawn = false;
    // Set once the screen was read back on a frame not drawn: every later frame is drawn.
    bool m_ScreenReadOnSkippedFrame = false;

    DynamicGLES2VBO* m_DynamicVBOGLES = nullptr;
    DynamicGLES3VBO* m_DynamicVBOGLES3 = nullptr;
};

// The device as a GL ES device, or null when there is none or it is another kind.
GfxDeviceGLES* GetGfxDeviceGLES();
// The real device's SetActiveProgramGLES30; without a GL ES device, glUseProgram itself.
void SetActiveProgramGLES30(unsigned program);
// Probes the current context's capabilities into the capability record and makes the device for `api`:
// GfxDeviceGLES30 for 3, GfxDeviceGLES20 otherwise.
GfxDevice* CreateGfxDeviceGLES(int api);
