#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/gfx/threaded/GfxForwardingDevice.h"
#include "engine/gfx/threaded/ThreadedDisplayList.h"

class GfxDeviceWorker;
class ThreadedDynamicVBO;

// The client's render-state objects: what callers hold. The worker creates the real object and stores it here.
template <typename Device>
struct ClientState : Device {
    const Device* real = nullptr;
};
using ClientBlendState = ClientState<DeviceBlendState>;
using ClientDepthState = ClientState<DeviceDepthState>;
using ClientStencilState = ClientState<DeviceStencilState>;
using ClientRasterState = ClientState<DeviceRasterState>;

// Where a display-list recording finds the current value behind a property name: the address of the value when it
// can change between calls of the list (it is then patched at every call), null when the value is fixed. The
// shader system installs these; without them recorded values are zero and fixed.
namespace Tincture {
struct DisplayListValueHooks {
    const float* (*findFloat)(const FastPropertyName* name, const PropertySheet* sheet, float* valueNow) = nullptr;
    const float* (*findVector)(const FastPropertyName* name, const PropertySheet* sheet, float valueNow[4]) = nullptr;
};
DisplayListValueHooks& GetDisplayListValueHooks();
} // namespace Tincture

// Stands between the main thread and the real device. Not serializing, every call goes straight to the real
// device. Serializing (threaded, or while a display list is recorded), the operations below are written as
// commands and replayed by the worker; the remaining operations first let the worker finish what was submitted
// and then call the real device from this thread (inside a recording they make the list not reusable). Queries
// about matrices, viewport, scissor, fog, wireframe and sRGB answer from mirrors kept here.
class GfxDeviceClient : public GfxForwardingDevice {
public:
    // Threaded starts the worker thread at once. With `ownsReal` the client deletes the real device when it goes.
    GfxDeviceClient(GfxDevice* real, bool threaded, bool ownsReal = true);
    ~GfxDeviceClient() override;

    bool IsThreaded() const { return m_Threaded; }
    bool IsSerializing() const { return m_Serialize; }
    bool IsRecording() const { return m_RecordingDepth > 0; }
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

    // Hands what was written to the worker. Unforced, small amounts wait for more: every command that waits for
    // the worker, presents or flushes forces it, so nothing the main thread depends on is held back.
    void Submit(bool force = false);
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
    void RecordSetBlendState(const DeviceBlendState* state, const Tincture::FastPropertyName* alphaRef,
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
                           const float emissive[4], float shininess, const Tincture::PropertySheet* sheet) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void RecordSetColor(const Tincture::FastPropertyName* color, const Tincture::PropertySheet* sheet) override;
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
    void RecordEnableFog(int fogMode, const Tincture::FastPropertyName* fogColor,
                         const Tincture::PropertySheet* sheet) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void EndOfFramePresent() override;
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
    void BeginPluginEvent() override {}
    void EndPluginEvent() override {}

protected:
    void BeforeForward(const char* operation) const override;

private:
    CommandWriter& Out() { return m_CurrentQueue->stream; }
    void WriteMatrix(GfxCommand id, const float matrix[16]);
    // Records a float or vector whose current value is found through the display-list hooks; returns its offset.
    void NoteFloatPatch(size_t offset, const float* source);
    void NoteVectorPatch(size_t offset, const float* source);
    void WaitForWorker();
    template <typename State, typename Desc>
    const State* CreateState(std::map<std::string, std::unique_ptr<ClientState<State>>>& cache, const Desc& desc,
                             GfxCommand id);

    std::unique_ptr<GfxDevice> m_RealOwned;
    std::unique_ptr<CommandChannel> m_Channel;
    std::unique_ptr<GfxDeviceWorker> m_Worker;
    std::unique_ptr<ThreadedDynamicVBO> m_DynamicVBO;
    bool m_Threaded;
    bool m_Serialize;
    int m_RecordingDepth = 0;
    DisplayListContext m_Queues[2];
    DisplayListContext* m_CurrentQueue = &m_Queues[0];

    std::map<std::string, std::unique_ptr<ClientBlendState>> m_BlendStates;
    std::map<std::string, std::unique_ptr<ClientDepthState>> m_DepthStates;
    std::map<std::string, std::unique_ptr<ClientStencilState>> m_StencilStates;
    std::map<std::string, std::unique_ptr<ClientRasterState>> m_RasterStates;

    float m_World[16];
    float m_View[16];
    float m_Projection[16];
    int m_Viewport[4] = {0, 0, 0, 0};
    int m_Scissor[4] = {0, 0, 0, 0};
    bool m_ScissorEnabled = false;
    bool m_Wireframe = false;
    bool m_SRGBWrite = false;
    int m_ThreadOwnershipCount = 0;
    int m_CpuFenceCounter = 0;
    int m_PresentCounter = 0;
    bool m_PresentPending = false;
};
