#include "engine/gfx/threaded/GfxDeviceClient.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/core/log/Log.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/threaded/ClientCommandRecords.h"
#include "engine/gfx/threaded/ClientForward.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"
#include "engine/gfx/threaded/GfxProcessChannel.h"
#include "engine/gfx/threaded/ThreadedVBO.h"

namespace Tincture {
DisplayListValueHooks& GetDisplayListValueHooks() {
    static DisplayListValueHooks hooks;
    return hooks;
}
} // namespace Tincture

namespace {

const float kClientIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

} // namespace

GfxDeviceClient::GfxDeviceClient(ClientProcessOrRealLater, bool clientProcess, bool threaded,
                                 const GfxDeviceClientOptions& options, GfxProcessReplies* process)
    // Client-process mode is always threaded: without the ring nothing would reach the other process.
    : GfxForwardingDevice(nullptr), m_Process(clientProcess ? process : nullptr), m_ClientProcess(clientProcess),
      m_Threaded(threaded || clientProcess), m_Serialize(m_Threaded) {
    std::memcpy(m_World, kClientIdentity, sizeof(m_World));
    std::memcpy(m_Projection, kClientIdentity, sizeof(m_Projection));
    TakeCapsFrom(nullptr);
    // The back-buffer records stand for the real device's back buffer: no real surface and nothing else of its
    // records, only the flags (a target without a real surface is the real back buffer when it is forwarded).
    static_cast<RenderSurfaceBase&>(m_BackColor) = RenderSurfaceBase();
    m_BackColor.samples = 1;
    m_BackColor.colorSurface = true;
    m_BackColor.backBuffer = true;
    static_cast<RenderSurfaceBase&>(m_BackDepth) = RenderSurfaceBase();
    m_BackDepth.samples = 0;
    m_BackDepth.colorSurface = false;
    m_BackDepth.backBuffer = true;
    GfxDevice::SetBackBufferColorSurface(RenderSurfaceHandle(&m_BackColor));
    GfxDevice::SetBackBufferDepthSurface(RenderSurfaceHandle(&m_BackDepth));
    m_ActiveColors[0] = &m_BackColor;
    m_ActiveDepth = &m_BackDepth;
    if (m_Threaded) {
        const size_t bytes = options.ringBytes != 0 ? options.ringBytes : CommandRing::kDefaultBytes;
        m_Ring = options.externalRing != nullptr ? std::make_unique<CommandRing>(options.externalRing, bytes)
                                                 : std::make_unique<CommandRing>(bytes);
        m_Queues[0].stream.AttachRing(m_Ring.get());
        m_DynamicVBO = std::make_unique<ThreadedDynamicVBO>(*this);
    }
}

GfxDeviceClient::GfxDeviceClient(GfxDevice* real, bool threaded, bool ownsReal, const GfxDeviceClientOptions& options,
                                 GfxProcessReplies* process)
    : GfxDeviceClient(ClientProcessOrRealLater{}, real == nullptr, threaded, options, process) {
    if (real == nullptr)
        return;
    m_RealOwned = ownsReal ? real : nullptr;
    m_Real = real;
    TakeCapsFrom(real);
    m_Worker = std::make_unique<GfxDeviceWorker>(*real, m_Ring.get());
    if (m_Threaded && options.startWorker)
        StartWorker();
}

GfxDeviceClient::GfxDeviceClient(RealFromWorker, bool threaded, const GfxDeviceClientOptions& options)
    : GfxDeviceClient(ClientProcessOrRealLater{}, false, threaded, options, nullptr) {
    m_Worker = std::make_unique<GfxDeviceWorker>(GfxDeviceWorker::kMaxListDepth, m_Ring.get());
}

void GfxDeviceClient::TakeCapsFrom(GfxDevice* real) {
    if (real != nullptr) {
        m_Renderer = real->GetRenderer();
        m_UsesOpenGLTextureCoords = real->UsesOpenGLTextureCoords();
        m_UsesHalfTexelOffset = real->UsesHalfTexelOffset();
        m_DeviceOption = real->GetDeviceOption();
        m_DepthBufferBitsMode = real->GetDepthBufferBitsMode();
        real->GetViewport(m_Viewport);
        m_RealGivesChunks = real->DynamicVBOGivesChunks();
    } else {
        // No device here (yet): client-process mode takes the capabilities from the other side (QueryDeviceCaps).
        m_Renderer = GfxDeviceRenderer(0);
        m_UsesOpenGLTextureCoords = true;
        m_UsesHalfTexelOffset = false;
        m_DeviceOption = 1;
    }
}

void GfxDeviceClient::SetRealDevice(GfxDevice* real) {
    if (real == nullptr || m_Real != nullptr || m_ClientProcess)
        return;
    m_Real = real;
    // A started worker holds the device: the client takes it for the copy as well, so that nothing is read from
    // the device while its render thread uses it. A worker not started (flag 16) would never answer the taking.
    const bool held = m_Threaded && m_Worker != nullptr && m_Worker->Started();
    if (held)
        AcquireThreadOwnership();
    TakeCapsFrom(real);
    if (auto* threadable = dynamic_cast<GfxThreadableDevice*>(real))
        threadable->OnDeviceCreated(0);
    if (held)
        ReleaseThreadOwnership();
}

void GfxDeviceClient::StartWorker() {
    if (!m_Threaded || m_Worker == nullptr || m_Worker->Started())
        return;
    // The worker owns the real device (the GL context) from now on, until Quit hands it back.
    Real().ReleaseThreadOwnership();
    m_Worker->StartThread();
}

GfxDeviceClient::~GfxDeviceClient() {
    m_DynamicVBO.reset();
    // A worker whose Startup made no device has nothing to stop and nothing to hand back.
    const bool hasReal = m_Real != nullptr;
    const bool workerOwnsReal = m_Worker != nullptr && m_Worker->OwnsDevice();
    if (m_Threaded && !m_ClientProcess && hasReal) {
        while (m_ThreadOwnershipCount > 0)
            ReleaseThreadOwnership();
        m_CurrentQueue = &m_Queues[0];
        Out().WriteCommand(kGfxCmd_Quit);
        Out().Publish();
        if (m_Worker->Started()) {
            m_Worker->WaitForReply();
            Out().WaitIdle();
        }
    } else if (m_Process != nullptr) {
        // A worker process stops on Quit and answers it.
        m_CurrentQueue = &m_Queues[0];
        Out().WriteCommand(kGfxCmd_Quit);
        Out().Publish();
        WaitReply();
    } else if (m_ClientProcess) {
        // The other side goes on reading: everything written is made visible before the ring goes.
        m_Queues[0].stream.Publish();
    }
    // A worker that made the real device takes it back to this thread and destroys it.
    m_Worker.reset();
    // The real device goes back to the thread that made the client.
    if (m_Threaded && !m_ClientProcess && hasReal && !workerOwnsReal) {
        Real().AcquireThreadOwnership();
        ClaimGfxThreadOwnership();
    }
    for (DisplayListContext& queue : m_Queues)
        for (ThreadedDisplayList* list : queue.calledLists)
            list->Release();
    // The mode describes the live device: once the client is gone, a device made directly afterwards (a
    // re-initialised engine, a test) must not have its GL ES buffers take the choices made for a render thread.
    if (GetGfxThreadingMode() != kGfxThreadingDirect)
        SetGfxThreadingMode(kGfxThreadingDirect);
    // A real device the device layer records as the render-thread device goes through its own destruction, which
    // clears the record before the device is torn down, so nothing reaches a half-destroyed device through it.
    if (m_RealOwned != nullptr) {
        if (GetRealGfxDevicePtr() == m_RealOwned && GetGfxDevicePtr() != m_RealOwned)
            DestroyRealGfxDevice();
        else
            delete m_RealOwned;
    }
}

void GfxDeviceClient::Submit() {
    if (!m_Threaded || m_CurrentQueue != &m_Queues[0] || Out().Size() == 0)
        return;
    Out().Publish();
}

void GfxDeviceClient::Flush() {
    if (!m_Threaded || (m_ClientProcess && m_Process == nullptr))
        return;
    if (m_Process != nullptr && m_Process->stopped.load(std::memory_order_acquire) != 0)
        return;
    m_Queues[0].stream.WaitIdle();
}

void GfxDeviceClient::WaitReply() {
    // A worker in another process answers through the shared replies. Without them (a reader elsewhere that answers
    // only in-stream replies) nothing is waited for; nor for a worker whose thread was not started, which would
    // never answer.
    if (m_Process != nullptr)
        WaitForProcessWord(m_Process->replies, m_ProcessRepliesSeen);
    else if (m_Worker != nullptr && m_Worker->Started())
        m_Worker->WaitForReply();
}

bool GfxDeviceClient::WaitForProcessWord(std::atomic<uint32_t>& word, uint32_t& seen) {
    for (;;) {
        const uint32_t now = word.load(std::memory_order_acquire);
        // A stopped worker answers nothing more; it moves the words after saying so, so no sleep misses it.
        if (m_Process->stopped.load(std::memory_order_acquire) != 0)
            return false;
        if (now != seen) {
            ++seen;
            return true;
        }
        SharedWait(word, now);
    }
}

VBO* GfxDeviceClient::CreateVBO() {
    auto* vbo = new ThreadedVBO(*this);
    AddBuffer(vbo);
    return vbo;
}

void GfxDeviceClient::DeleteVBO(VBO* vbo) {
    if (vbo == nullptr)
        return;
    RemoveBuffer(vbo);
    delete vbo;
}

DynamicVBO& GfxDeviceClient::GetDynamicVBO() {
    return m_DynamicVBO != nullptr ? *m_DynamicVBO : Real().GetDynamicVBO();
}

namespace {
GPUSkinningInfo* RealSkinningInfo(GPUSkinningInfo* info) {
    auto* wrapper = dynamic_cast<ClientGPUSkinningInfo*>(info);
    return wrapper != nullptr ? wrapper->realInfo : info;
}
} // namespace

GPUSkinningInfo* GfxDeviceClient::CreateGPUSkinningInfo() {
    // GPU skinning records are the real device's memory: none for a device in another process.
    if (m_ClientProcess)
        return nullptr;
    // The record is plain memory until it is used: asked of the real device directly.
    GPUSkinningInfo* real = Real().CreateGPUSkinningInfo();
    if (real == nullptr)
        return nullptr;
    auto* wrapper = new ClientGPUSkinningInfo(real);
    wrapper->SetDestVBO(nullptr);
    return wrapper;
}

void GfxDeviceClient::DeleteGPUSkinningInfo(GPUSkinningInfo* info) {
    if (info == nullptr)
        return;
    GPUSkinningInfo* real = RealSkinningInfo(info);
    if (m_Threaded) {
        DisplayListContext* current = m_CurrentQueue;
        m_CurrentQueue = &m_Queues[0];
        Out().WriteCommand(kGfxCmd_DeleteGPUSkinningInfo);
        Out().WritePointer(real);
        Submit();
        m_CurrentQueue = current;
    } else {
        Real().DeleteGPUSkinningInfo(real);
    }
    if (real != info)
        delete info;
}

// A one-byte flag right after the unit before it, with no alignment: the worker reads it the same way.
void GfxDeviceClient::WriteRawFlag(bool flag) {
    *static_cast<uint8_t*>(Out().ReserveRawUnit(1)) = uint8_t(flag);
}

void GfxDeviceClient::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) {
    GPUSkinningInfo* real = RealSkinningInfo(info);
    auto* destination = info != nullptr ? dynamic_cast<ThreadedVBO*>(info->GetDestVBO()) : nullptr;
    // Skinning commands go to the worker whenever there is one, also while this thread holds the device; without
    // one they reach the real device at once, a recording included.
    if (!m_Threaded) {
        // The real device writes into the real buffer behind the client's destination.
        if (real != nullptr && real != info)
            real->SetDestVBO(destination != nullptr ? destination->GetRealBuffer() : info->GetDestVBO());
        Real().SkinOnGPU(real, lastThisFrame);
        return;
    }
    Out().WriteCommand(kGfxCmd_SkinOnGPU);
    Out().WritePointer(real);
    Out().WriteUnit(destination != nullptr ? destination->Unit() : uint64_t(0));
    WriteRawFlag(lastThisFrame);
    Submit();
}

void GfxDeviceClient::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertData, const void* influences,
                                           bool dirty) {
    if (!m_Threaded) {
        Real().UpdateSkinSourceData(RealSkinningInfo(info), vertData, influences, dirty);
        return;
    }
    Out().WriteCommand(kGfxCmd_UpdateSkinSourceData);
    Out().WritePointer(RealSkinningInfo(info));
    Out().WritePointer(vertData);
    Out().WritePointer(influences);
    WriteRawFlag(dirty);
    Submit();
    // The worker reads the caller's data: it may be freed only once the worker is past this command.
    if (m_CurrentQueue == &m_Queues[0])
        WaitOnCPUFence(InsertCPUFence());
    else
        m_CurrentQueue->notReusable = true;
}

void GfxDeviceClient::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) {
    if (!m_Threaded) {
        Real().UpdateSkinBonePoses(RealSkinningInfo(info), boneCount, poses);
        return;
    }
    const int32_t count = poses != nullptr ? std::max(boneCount, 0) : 0;
    Out().WriteCommand(kGfxCmd_UpdateSkinBonePoses);
    Out().WritePointer(RealSkinningInfo(info));
    Out().WriteUnit(count);
    Out().WriteEach(poses, size_t(count), sizeof(Matrix4x4f));
    Submit();
}

void GfxDeviceClient::WaitForWorker() {
    if (m_CurrentQueue == &m_Queues[0])
        WaitReply();
    else
        ++m_CurrentQueue->replies; // answered when the list is called
}

void GfxDeviceClient::BeforeForward(const char*) const {
    // What still reaches the real device through the forwarding base (texture and render-buffer IDs, the current
    // target size) is plain CPU state of the device, safe from this thread.
}

void GfxDeviceClient::ImmediateShape(float x, float y, float z, float size, int shape) {
    GfxDevice::ImmediateShape(x, y, z, size, shape);
}

bool GfxDeviceClient::BeginRecording() {
    // Refused rather than nested: the one recording queue would be reset under the list being recorded.
    if (m_RecordingDepth > 0) {
        ErrorString("GfxDeviceClient: BeginRecording while already recording; display lists do not nest");
        return false;
    }
    DisplayListContext& old = *m_CurrentQueue;
    ++m_RecordingDepth;
    m_IsRecording = true;
    m_CurrentQueue = &m_Queues[1];
    m_CurrentQueue->Reset();
    std::memcpy(m_CurrentQueue->shaderActive, old.shaderActive, sizeof(old.shaderActive));
    m_CurrentQueue->shadersSet = false;
    m_Serialize = true;
    return true;
}

bool GfxDeviceClient::EndRecording(ThreadedDisplayList** outList) {
    if (m_RecordingDepth == 0) {
        ErrorString("GfxDeviceClient: EndRecording without BeginRecording");
        if (outList != nullptr)
            *outList = nullptr;
        return false;
    }
    DisplayListContext& context = *m_CurrentQueue;
    context.stream.WriteCommand(kGfxCmd_EndDisplayList);
    const bool notReusable = context.notReusable;
    auto* list = new ThreadedDisplayList(context.stream.Data(), context.stream.Size(), context);
    context.Reset();
    --m_RecordingDepth;
    m_IsRecording = m_RecordingDepth > 0;
    // Not while the main thread owns the device: no worker reads the ring then, and the commands would wait there.
    m_Serialize = m_RecordingDepth > 0 || (m_Threaded && m_ThreadOwnershipCount == 0);
    m_CurrentQueue = &m_Queues[m_RecordingDepth];
    // The recorded commands have not reached the device yet.
    list->Call(*this);
    if (notReusable) {
        list->Release();
        list = nullptr;
    }
    if (outList != nullptr)
        *outList = list;
    else if (list != nullptr)
        list->Release();
    return list != nullptr;
}

void GfxDeviceClient::WriteCallDisplayList(ThreadedDisplayList& list) {
    // Inside a recording the outer list keeps the inner one alive for as long as it exists. A call from the main
    // stream carries a reference that the worker releases once it has run the list; a worker in another process
    // cannot reach this process's list (it refuses the call) and so never releases one: none is taken for it.
    const bool nested = m_CurrentQueue != &m_Queues[0];
    if (nested || !m_ClientProcess)
        list.AddRef();
    if (nested)
        m_CurrentQueue->calledLists.push_back(&list);
    Out().WriteCommand(kGfxCmd_CallDisplayList);
    Out().WritePointer(&list);
    list.Commands().WriteParameters(Out());
    if (list.Replies() == 0)
        return;
    // Commands in the list that answer (finishes, synchronous commands) are waited for as if written here.
    if (m_CurrentQueue != &m_Queues[0] || !m_Threaded) {
        m_CurrentQueue->replies += list.Replies();
        return;
    }
    Submit();
    for (int i = 0; i < list.Replies(); ++i)
        WaitReply();
}

void GfxDeviceClient::CallListImmediate(ThreadedDisplayList& list) {
    m_Worker->CallImmediate(list);
}

void GfxDeviceClient::SetShaderActiveFlags(const bool flags[6]) {
    std::memcpy(m_CurrentQueue->shaderActive, flags, sizeof(m_CurrentQueue->shaderActive));
}

DisplayListContext* GfxDeviceClient::RecordingContext() {
    return m_CurrentQueue != &m_Queues[0] ? m_CurrentQueue : nullptr;
}

float* GfxDeviceClient::ReserveRecordedValues(size_t bytes, float* local, const uint8_t*& bufferStart) {
    if (!m_Serialize) {
        bufferStart = reinterpret_cast<const uint8_t*>(local);
        return local;
    }
    // The unit's place in the stream: patches are offsets from the stream's start (the ring's, when not recording,
    // takes no patches).
    auto* unit = static_cast<float*>(Out().ReserveUnit(bytes));
    bufferStart = RecordingContext() != nullptr ? Out().Data() : reinterpret_cast<const uint8_t*>(unit);
    return unit;
}

void GfxDeviceClient::WriteMatrix(GfxCommand id, const float matrix[16]) {
    Out().WriteCommand(id);
    Out().WriteBytes(matrix, 64);
}

void GfxDeviceClient::InvalidateState() {
    TAVRO_CLIENT_FORWARD(InvalidateState());
    Out().WriteCommand(kGfxCmd_InvalidateState);
}

void GfxDeviceClient::SetDeviceOption(int option) {
    m_DeviceOption = option;
    TAVRO_CLIENT_FORWARD(SetDeviceOption(option));
    Out().WriteCommand(kGfxCmd_SetDeviceOption);
    Out().WriteUnit(int32_t(option));
}

void GfxDeviceClient::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) {
    if (clearFlags & 1u)
        for (ClientRenderSurface* s : m_ActiveColors)
            if (s != nullptr)
                s->loadState = 1;
    if ((clearFlags & 6u) != 0 && m_ActiveDepth != nullptr)
        m_ActiveDepth->loadState = 1;
    TAVRO_CLIENT_FORWARD(Clear(clearFlags, color, depth, stencil));
    struct {
        int32_t flags;
        float color[4];
        float depth;
        int32_t stencil;
    } rec = {int32_t(clearFlags), {color[0], color[1], color[2], color[3]}, depth, stencil};
    Out().WriteCommand(kGfxCmd_Clear);
    Out().WriteUnit(rec);
    Submit();
}

void GfxDeviceClient::SetInvertProjectionMatrix(bool enable) {
    if (m_InvertProjectionMatrix == enable)
        return;
    // The base flips _ProjectionParams.x and the built-in projection, so that values prepared here (recordings,
    // the threaded parameter blocks) see what the real device will hold.
    GfxDevice::SetInvertProjectionMatrix(enable);
    TAVRO_CLIENT_FORWARD(SetInvertProjectionMatrix(enable));
    Out().WriteCommand(kGfxCmd_SetInvertProjectionMatrix);
    Out().WriteUnit(int32_t(enable));
}

template <typename State> void GfxDeviceClient::WriteStateUnit(const ClientState<State>* state) {
    if (m_ClientProcess)
        Out().WriteUnit(state != nullptr ? state->handle : uint64_t(0));
    else
        Out().WritePointer(state);
}

template <typename State, typename Desc>
const State* GfxDeviceClient::CreateState(std::map<std::string, std::unique_ptr<ClientState<State>>>& cache,
                                          const Desc& desc, GfxCommand id) {
    std::string key(reinterpret_cast<const char*>(&desc), sizeof(desc));
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second.get();
    auto state = std::make_unique<ClientState<State>>();
    state->desc = desc;
    ClientState<State>* result = state.get();
    cache.emplace(std::move(key), std::move(state));
    if (!m_Serialize) {
        if constexpr (std::is_same_v<State, DeviceBlendState>)
            result->real = Real().CreateBlendState(desc);
        else if constexpr (std::is_same_v<State, DeviceDepthState>)
            result->real = Real().CreateDepthState(desc);
        else if constexpr (std::is_same_v<State, DeviceStencilState>)
            result->real = Real().CreateStencilState(desc);
        else
            result->real = Real().CreateRasterState(desc);
        return result;
    }
    // Into the current queue: inside a recording the list's one call at EndRecording makes the real state, and a
    // list that made it cannot be kept, since every later call would make another.
    WriteRecord(id, nullptr, 0, true);
    if (m_ClientProcess) {
        // The other side makes its own object from the description and keeps it under the handle.
        result->handle = NewProcessHandle();
        Out().WriteUnit(result->handle);
        Out().WriteUnit(desc);
    } else {
        Out().WritePointer(result);
    }
    Submit();
    return result;
}

const DeviceBlendState* GfxDeviceClient::CreateBlendState(const GfxBlendStateDesc& desc) {
    return CreateState<DeviceBlendState>(m_BlendStates, desc, kGfxCmd_CreateBlendState);
}
const DeviceDepthState* GfxDeviceClient::CreateDepthState(const GfxDepthStateDesc& desc) {
    return CreateState<DeviceDepthState>(m_DepthStates, desc, kGfxCmd_CreateDepthState);
}
const DeviceStencilState* GfxDeviceClient::CreateStencilState(const GfxStencilStateDesc& desc) {
    return CreateState<DeviceStencilState>(m_StencilStates, desc, kGfxCmd_CreateStencilState);
}
const DeviceRasterState* GfxDeviceClient::CreateRasterState(const GfxRasterStateDesc& desc) {
    return CreateState<DeviceRasterState>(m_RasterStates, desc, kGfxCmd_CreateRasterState);
}

void GfxDeviceClient::RecordSetBlendState(const DeviceBlendState* state, float alphaRef,
                                          const Tincture::FastPropertyName* alphaRefName,
                                          const Tincture::PropertySheet* sheet) {
    if (!m_Serialize) {
        float value = 0.0f;
        AddPatchForFloat(nullptr, {alphaRef, alphaRefName}, &value, nullptr, sheet);
        SetBlendState(state, value);
        return;
    }
    Out().WriteCommand(kGfxCmd_SetBlendState);
    WriteStateUnit(static_cast<const ClientBlendState*>(state));
    float local = 0.0f;
    const uint8_t* start = nullptr;
    float* value = ReserveRecordedValues(sizeof(float), &local, start);
    AddPatchForFloat(RecordingContext(), {alphaRef, alphaRefName}, value, start, sheet);
}

void GfxDeviceClient::SetBlendState(const DeviceBlendState* state, float alphaRef) {
    auto* client = static_cast<const ClientBlendState*>(state);
    TAVRO_CLIENT_FORWARD(SetBlendState(client ? client->real : nullptr, alphaRef));
    Out().WriteCommand(kGfxCmd_SetBlendState);
    WriteStateUnit(client);
    Out().WriteUnit(alphaRef);
}

void GfxDeviceClient::SetRasterState(const DeviceRasterState* state) {
    auto* client = static_cast<const ClientRasterState*>(state);
    TAVRO_CLIENT_FORWARD(SetRasterState(client ? client->real : nullptr));
    Out().WriteCommand(kGfxCmd_SetRasterState);
    WriteStateUnit(client);
}

void GfxDeviceClient::SetDepthState(const DeviceDepthState* state) {
    auto* client = static_cast<const ClientDepthState*>(state);
    TAVRO_CLIENT_FORWARD(SetDepthState(client ? client->real : nullptr));
    Out().WriteCommand(kGfxCmd_SetDepthState);
    WriteStateUnit(client);
}

void GfxDeviceClient::SetStencilState(const DeviceStencilState* state, int stencilRef) {
    auto* client = static_cast<const ClientStencilState*>(state);
    TAVRO_CLIENT_FORWARD(SetStencilState(client ? client->real : nullptr, stencilRef));
    Out().WriteCommand(kGfxCmd_SetStencilState);
    WriteStateUnit(client);
    Out().WriteUnit(int32_t(stencilRef));
}

void GfxDeviceClient::SetSRGBWrite(bool enable) {
    m_SRGBWrite = enable;
    TAVRO_CLIENT_FORWARD(SetSRGBWrite(enable));
    Out().WriteCommand(kGfxCmd_SetSRGBWrite);
    Out().WriteUnit(int32_t(enable));
}

bool GfxDeviceClient::GetSRGBWrite() {
    return m_SRGBWrite;
}

void GfxDeviceClient::SetFrontFaceFlip(bool flip) {
    TAVRO_CLIENT_FORWARD(SetFrontFaceFlip(flip));
    Out().WriteCommand(kGfxCmd_SetFrontFaceFlip);
    Out().WriteUnit(int32_t(flip));
}

void GfxDeviceClient::SetWireframe(bool wire) {
    m_Wireframe = wire;
    TAVRO_CLIENT_FORWARD(SetWireframe(wire));
    Out().WriteCommand(kGfxCmd_SetWireframe);
    Out().WriteUnit(int32_t(wire));
}

bool GfxDeviceClient::GetWireframe() const {
    return m_Wireframe;
}

void GfxDeviceClient::SetWorldMatrix(const float matrix[16]) {
    m_MatrixDirty |= 1;
    std::memcpy(m_World, matrix, sizeof(m_World));
    TAVRO_CLIENT_FORWARD(SetWorldMatrix(matrix));
    WriteMatrix(kGfxCmd_SetWorldMatrix, matrix);
}

void GfxDeviceClient::SetViewMatrix(const float matrix[16]) {
    m_MatrixDirty |= 3;
    Matrix4x4f view;
    std::memcpy(view.GetPtr(), matrix, sizeof(float) * 16);
    m_BuiltinParams.SetMatrix(kShaderMatView, view);
    m_BuiltinParams.SetMatrix(kShaderMatViewProj, m_BuiltinParams.GetMatrix(kShaderMatProj) * view);
    // As on every device, a new view resets the world: the mirror answers what the real device now holds.
    std::memcpy(m_World, kClientIdentity, sizeof(m_World));
    TAVRO_CLIENT_FORWARD(SetViewMatrix(matrix));
    WriteMatrix(kGfxCmd_SetViewMatrix, matrix);
}

void GfxDeviceClient::SetProjectionMatrix(const Matrix4x4f& matrix) {
    std::memcpy(m_Projection, matrix.GetPtr(), sizeof(m_Projection));
    // The built-in projection is in the real device's form: the GL ES devices keep the matrix as given, the Metal
    // device maps depth to 0..1 and flips y when inverted. The real device's convention was copied at creation.
    Matrix4x4f device = matrix;
    CalculateDeviceProjectionMatrix(device, m_UsesOpenGLTextureCoords, m_InvertProjectionMatrix);
    m_BuiltinParams.SetMatrix(kShaderMatProj, device);
    TAVRO_CLIENT_FORWARD(SetProjectionMatrix(matrix));
    WriteMatrix(kGfxCmd_SetProjectionMatrix, matrix.GetPtr());
}

void GfxDeviceClient::GetWorldViewMatrix(Matrix4x4f& outMatrix) const {
    // Multiplied again only when the world or view matrix changed.
    if ((m_MatrixDirty & 3) != 0) {
        Matrix4x4f world;
        std::memcpy(world.GetPtr(), m_World, sizeof(m_World));
        m_WorldView = m_BuiltinParams.GetMatrix(kShaderMatView) * world;
        m_MatrixDirty &= ~3u;
    }
    outMatrix = m_WorldView;
}

const float* GfxDeviceClient::GetWorldMatrix() const {
    return m_World;
}
const float* GfxDeviceClient::GetViewMatrix() const {
    return m_BuiltinParams.GetMatrix(kShaderMatView).GetPtr();
}
const float* GfxDeviceClient::GetProjectionMatrix() const {
    return m_Projection;
}

void GfxDeviceClient::SetInverseScale(float invScale) {
    // The per-object scale vector is read when program values are prepared on this thread.
    GfxDevice::SetInverseScale(invScale);
    TAVRO_CLIENT_FORWARD(SetInverseScale(invScale));
    Out().WriteCommand(kGfxCmd_SetInverseScale);
    Out().WriteUnit(invScale);
}

void GfxDeviceClient::SetNormalizationBackface(int mode, bool backface) {
    TAVRO_CLIENT_FORWARD(SetNormalizationBackface(mode, backface));
    Out().WriteCommand(kGfxCmd_SetNormalizationBackface);
    const int32_t rec[2] = {mode, int32_t(backface)};
    Out().WriteUnit(rec);
}

void GfxDeviceClient::SetLightingState(bool on, bool separateSpecular, int colorMaterial) {
    TAVRO_CLIENT_FORWARD(SetLightingState(on, separateSpecular, colorMaterial));
    Out().WriteCommand(kGfxCmd_SetLightingState);
    const uint32_t rec[2] = {uint32_t(on) | (uint32_t(separateSpecular) << 8), uint32_t(colorMaterial)};
    Out().WriteUnit(rec);
}

namespace {
// SetMaterial's 68-byte record: the four colours, then the shininess.
// The display list's binding of a colour whose literals are `literal`.
GfxColorBinding ColorBinding(const float literal[4], const GfxColorBindings& bindings) {
    GfxColorBinding binding;
    binding.name = bindings.vector;
    for (int k = 0; k < 4; ++k)
        binding.components[k] = {literal[k], bindings.component[k]};
    return binding;
}

void PackMaterial(float rec[17], const float ambient[4], const float diffuse[4], const float specular[4],
                  const float emissive[4], float shininess) {
    std::memcpy(rec, ambient, 16);
    std::memcpy(rec + 4, diffuse, 16);
    std::memcpy(rec + 8, specular, 16);
    std::memcpy(rec + 12, emissive, 16);
    rec[16] = shininess;
}
} // namespace

void GfxDeviceClient::RecordSetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                        const float emissive[4], float shininess, const GfxMaterialBindings& bindings,
                                        const Tincture::PropertySheet* sheet) {
    float literal[17];
    PackMaterial(literal, ambient, diffuse, specular, emissive, shininess);
    if (m_Serialize)
        Out().WriteCommand(kGfxCmd_SetMaterial);
    // The properties among the values are looked up now and noted, so each call of the list reads them afresh.
    float local[17];
    const uint8_t* start = nullptr;
    float* rec = ReserveRecordedValues(sizeof(local), local, start);
    DisplayListContext* context = RecordingContext();
    for (int c = 0; c < 4; ++c)
        AddPatchForVector(context, ColorBinding(literal + 4 * c, bindings.colors[c]), rec + 4 * c, start, sheet);
    AddPatchForFloat(context, {literal[16], bindings.shininess}, rec + 16, start, sheet);
    if (!m_Serialize)
        SetMaterial(rec, rec + 4, rec + 8, rec + 12, rec[16]);
}

void GfxDeviceClient::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                  const float emissive[4], float shininess) {
    TAVRO_CLIENT_FORWARD(SetMaterial(ambient, diffuse, specular, emissive, shininess));
    float rec[17];
    PackMaterial(rec, ambient, diffuse, specular, emissive, shininess);
    Out().WriteCommand(kGfxCmd_SetMaterial);
    Out().WriteUnit(rec);
}

void GfxDeviceClient::RecordSetColor(const float color[4], const GfxColorBindings& bindings,
                                     const Tincture::PropertySheet* sheet) {
    if (m_Serialize)
        Out().WriteCommand(kGfxCmd_SetColor);
    float local[4];
    const uint8_t* start = nullptr;
    float* value = ReserveRecordedValues(sizeof(local), local, start);
    AddPatchForVector(RecordingContext(), ColorBinding(color, bindings), value, start, sheet);
    if (!m_Serialize)
        SetColor(value);
}

void GfxDeviceClient::SetColor(const float color[4]) {
    TAVRO_CLIENT_FORWARD(SetColor(color));
    Out().WriteCommand(kGfxCmd_SetColor);
    Out().WriteBytes(color, 16);
}

void GfxDeviceClient::SetViewport(int x, int y, int width, int height) {
    m_Viewport[0] = x, m_Viewport[1] = y, m_Viewport[2] = width, m_Viewport[3] = height;
    TAVRO_CLIENT_FORWARD(SetViewport(x, y, width, height));
    Out().WriteCommand(kGfxCmd_SetViewport);
    Out().WriteUnit(m_Viewport);
}

void GfxDeviceClient::GetViewport(int* values) const {
    std::copy(m_Viewport, m_Viewport + 4, values);
}

void GfxDeviceClient::SetScissorRect(int x, int y, int width, int height) {
    m_Scissor[0] = x, m_Scissor[1] = y, m_Scissor[2] = width, m_Scissor[3] = height;
    m_ScissorState = 1;
    TAVRO_CLIENT_FORWARD(SetScissorRect(x, y, width, height));
    Out().WriteCommand(kGfxCmd_SetScissorRect);
    Out().WriteUnit(m_Scissor);
}

void GfxDeviceClient::DisableScissor() {
    m_ScissorState = 0;
    TAVRO_CLIENT_FORWARD(DisableScissor());
    Out().WriteCommand(kGfxCmd_DisableScissor);
}

bool GfxDeviceClient::IsScissorEnabled() const {
    return m_ScissorState == 1;
}

void GfxDeviceClient::GetScissorRect(int values[4]) const {
    std::copy(m_Scissor, m_Scissor + 4, values);
}

void GfxDeviceClient::SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                                 float bias) {
    TAVRO_CLIENT_FORWARD(SetTexture(shaderType, unit, samplerUnit, texture, dimension, bias));
    struct {
        int32_t shaderType, unit, samplerUnit, texture, dimension;
        float bias;
    } rec = {shaderType, unit, samplerUnit, texture.m_ID, dimension, bias};
    Out().WriteCommand(kGfxCmd_SetTexture);
    Out().WriteUnit(rec);
}

void GfxDeviceClient::SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) {
    // The unit's generation mode is what the texture-generation queries answer from, whichever call set it last.
    UpdateTexGenMasks(unit, texGen);
    TAVRO_CLIENT_FORWARD(SetTextureTransform(unit, dimension, texGen, identity, matrix));
    struct {
        int32_t unit, dimension, texGen, identity;
        float matrix[16];
    } rec = {unit, dimension, texGen, int32_t(identity), {}};
    std::memcpy(rec.matrix, matrix != nullptr ? matrix : kClientIdentity, 64);
    Out().WriteCommand(kGfxCmd_SetTextureTransform);
    Out().WriteUnit(rec);
}

void GfxDeviceClient::DisableLights(int startLight) {
    // The base's light values of the lights now off, as the devices clear theirs.
    for (int light = std::max(startLight, 0); light < 8; ++light) {
        m_BuiltinParams.SetVector(kShaderVecLightColor0 + light, 0, 0, 0, 0);
        m_BuiltinParams.SetVector(kShaderVecLightPosition0 + light, 0, 0, 1, 0);
    }
    TAVRO_CLIENT_FORWARD(DisableLights(startLight));
    Out().WriteCommand(kGfxCmd_DisableLights);
    Out().WriteUnit(int32_t(startLight));
}

void GfxDeviceClient::SetLight(int light, const GfxVertexLight& data) {
    if (light < 0 || light >= 8)
        return;
    // Queries on this thread (and the built-in values shipped before a draw) see the light as the device does.
    SetupVertexLightParams(light, data);
    TAVRO_CLIENT_FORWARD(SetLight(light, data));
    Out().WriteCommand(kGfxCmd_SetLight);
    Out().WriteUnit(int32_t(light));
    Out().WriteUnit(data);
}

void GfxDeviceClient::SetAmbient(const float ambient[4]) {
    // Program values prepared on this thread read the ambient from the client's built-in values.
    m_BuiltinParams.SetVector(kShaderVecLightModelAmbient, ambient);
    TAVRO_CLIENT_FORWARD(SetAmbient(ambient));
    Out().WriteCommand(kGfxCmd_SetAmbient);
    Out().WriteBytes(ambient, 16);
}

void GfxDeviceClient::RecordEnableFog(const GfxFogParams& literal, const GfxFogBindings& bindings,
                                      const Tincture::PropertySheet* sheet) {
    GfxFogParams fog = literal;
    GfxFogParams* record = &fog;
    const uint8_t* start = reinterpret_cast<const uint8_t*>(&fog);
    if (m_Serialize) {
        Out().WriteCommand(kGfxCmd_EnableFog);
        record = static_cast<GfxFogParams*>(Out().ReserveUnit(sizeof(GfxFogParams)));
        *record = fog;
        start = RecordingContext() != nullptr ? Out().Data() : reinterpret_cast<const uint8_t*>(record);
        m_CurrentQueue->fogRecordPosition = int32_t(reinterpret_cast<const uint8_t*>(record) - start);
    }
    // The colour, range and density are looked up again at every call of the list when they are not the
    // material's own.
    DisplayListContext* context = RecordingContext();
    AddPatchForVector(context, ColorBinding(literal.color, bindings.color), record->color, start, sheet);
    const Tincture::FastPropertyName* floatNames[3] = {bindings.start, bindings.end, bindings.density};
    float* floatValues[3] = {&record->start, &record->end, &record->density};
    for (int i = 0; i < 3; ++i)
        if (floatNames[i] != nullptr)
            AddPatchForFloat(context, {*floatValues[i], floatNames[i]}, floatValues[i], start, sheet);
    if (!m_Serialize) {
        EnableFog(fog);
        return;
    }
    m_FogParams = *record;
}

void GfxDeviceClient::EnableFog(const GfxFogParams& fog) {
    m_FogParams = fog;
    TAVRO_CLIENT_FORWARD(EnableFog(fog));
    Out().WriteCommand(kGfxCmd_EnableFog);
    const size_t at = Out().WriteUnit(fog);
    // Only a recording keeps where its fog record lies: playback refreshes the record there.
    if (m_RecordingDepth > 0)
        m_CurrentQueue->fogRecordPosition = int32_t(at);
}

void GfxDeviceClient::DisableFog() {
    m_FogParams.mode = kFogDisabled;
    TAVRO_CLIENT_FORWARD(DisableFog());
    Out().WriteCommand(kGfxCmd_DisableFog);
    if (m_RecordingDepth > 0)
        m_CurrentQueue->fogRecordPosition = -2;
}

void GfxDeviceClient::BeginFrame() {
    m_InsideFrame = true;
    TAVRO_CLIENT_FORWARD(BeginFrame());
    // The main thread runs at most one frame ahead of the worker's presents.
    if (m_PresentPending && m_Threaded) {
        Submit();
        if (m_Worker != nullptr)
            m_Worker->WaitForEvent(GfxDeviceWorker::kPresentEvent);
        else if (m_Process != nullptr)
            WaitForProcessWord(m_Process->presents, m_ProcessPresentsSeen);
        m_PresentPending = false;
    }
    Out().WriteCommand(kGfxCmd_BeginFrame);
}

void GfxDeviceClient::EndFrame() {
    if (!m_InsideFrame)
        return;
    m_InsideFrame = false;
    TAVRO_CLIENT_FORWARD(EndFrame());
    Out().WriteCommand(kGfxCmd_EndFrame);
}

void GfxDeviceClient::PresentFrame() {
    EndOfFramePresent();
}

void GfxDeviceClient::EndOfFramePresent(const GfxPresentRecord* record) {
    m_BackColor.loadState = m_BackDepth.loadState = 0;
    TAVRO_CLIENT_FORWARD(PresentFrame()); // the real device presents at once; the record has no one to go to
    const bool wasPending = m_PresentPending;
    m_PresentPending = true;
    ++m_PresentCounter;
    const uint32_t rec[2] = {(wasPending ? 0u : 1u) | (record != nullptr ? 256u : 0u), uint32_t(m_PresentCounter)};
    Out().WriteCommand(kGfxCmd_EndOfFramePresent);
    Out().WriteUnit(rec);
    if (record != nullptr)
        Out().WriteUnit(*record);
    Submit();
}

void GfxDeviceClient::FinishRendering() {
    TAVRO_CLIENT_FORWARD(FinishRendering());
    Out().WriteCommand(kGfxCmd_FinishRendering);
    Submit();
    WaitForWorker();
}

uint32_t GfxDeviceClient::InsertCPUFence() {
    if (!m_Threaded)
        return 0;
    DisplayListContext* current = m_CurrentQueue;
    m_CurrentQueue = &m_Queues[0];
    Out().WriteCommand(kGfxCmd_InsertCPUFence);
    Submit();
    m_CurrentQueue = current;
    return uint32_t(++m_CpuFenceCounter);
}

uint32_t GfxDeviceClient::GetNextCPUFence() {
    return m_Threaded ? uint32_t(m_CpuFenceCounter + 1) : 0u;
}

void GfxDeviceClient::WaitOnCPUFence(uint32_t fence) {
    if (!m_Threaded)
        return;
    if (int32_t(fence - uint32_t(m_CpuFenceCounter)) > 0) {
        ErrorString("CPU fence is invalid or very old!");
        return;
    }
    if (m_Worker != nullptr)
        m_Worker->WaitOnCPUFence(fence);
    else if (m_Process != nullptr)
        while (int32_t(fence - m_Process->fences.load(std::memory_order_acquire)) > 0 &&
               m_Process->stopped.load(std::memory_order_acquire) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void GfxDeviceClient::AcquireThreadOwnership() {
    if (!m_Threaded)
        return;
    if (++m_ThreadOwnershipCount != 1 || m_ClientProcess)
        return;
    DisplayListContext* current = m_CurrentQueue;
    m_CurrentQueue = &m_Queues[0];
    Out().WriteCommand(kGfxCmd_AcquireThreadOwnership);
    Submit();
    WaitReply();
    m_CurrentQueue = current;
    Real().AcquireThreadOwnership();
    ClaimGfxThreadOwnership();
    m_Serialize = m_RecordingDepth > 0;
}

void GfxDeviceClient::ReleaseThreadOwnership() {
    if (!m_Threaded)
        return;
    if (m_ThreadOwnershipCount > 1) {
        --m_ThreadOwnershipCount;
        return;
    }
    m_ThreadOwnershipCount = 0;
    if (m_ClientProcess)
        return;
    Real().ReleaseThreadOwnership();
    m_Serialize = true;
    DisplayListContext* current = m_CurrentQueue;
    m_CurrentQueue = &m_Queues[0];
    Out().WriteCommand(kGfxCmd_ReleaseThreadOwnership);
    Submit();
    WaitReply();
    m_CurrentQueue = current;
}

void GfxDeviceClient::ImmediateVertex(float x, float y, float z) {
    TAVRO_CLIENT_FORWARD(ImmediateVertex(x, y, z));
    const float rec[3] = {x, y, z};
    Out().WriteCommand(kGfxCmd_ImmediateVertex);
    Out().WriteUnit(rec);
    Submit();
}

void GfxDeviceClient::ImmediateNormal(float x, float y, float z) {
    TAVRO_CLIENT_FORWARD(ImmediateNormal(x, y, z));
    const float rec[3] = {x, y, z};
    Out().WriteCommand(kGfxCmd_ImmediateNormal);
    Out().WriteUnit(rec);
}

void GfxDeviceClient::ImmediateColor(float r, float g, float b, float a) {
    TAVRO_CLIENT_FORWARD(ImmediateColor(r, g, b, a));
    const float rec[4] = {r, g, b, a};
    Out().WriteCommand(kGfxCmd_ImmediateColor);
    Out().WriteUnit(rec);
}

void GfxDeviceClient::ImmediateTexCoordAll(float x, float y, float z) {
    TAVRO_CLIENT_FORWARD(ImmediateTexCoordAll(x, y, z));
    const float rec[3] = {x, y, z};
    Out().WriteCommand(kGfxCmd_ImmediateTexCoordAll);
    Out().WriteUnit(rec);
}

void GfxDeviceClient::ImmediateTexCoord(int unit, float x, float y, float z) {
    TAVRO_CLIENT_FORWARD(ImmediateTexCoord(unit, x, y, z));
    struct {
        int32_t unit;
        float x, y, z;
    } rec = {unit, x, y, z};
    Out().WriteCommand(kGfxCmd_ImmediateTexCoord);
    Out().WriteUnit(rec);
}

void GfxDeviceClient::ImmediateBegin(GfxPrimitiveType topology) {
    TAVRO_CLIENT_FORWARD(ImmediateBegin(topology));
    Out().WriteCommand(kGfxCmd_ImmediateBegin);
    Out().WriteUnit(int32_t(topology));
    Submit();
}

void GfxDeviceClient::ImmediateEnd() {
    PrepareDrawState(0);
    TAVRO_CLIENT_FORWARD(ImmediateEnd());
    Out().WriteCommand(kGfxCmd_ImmediateEnd);
    Submit();
}

void GfxDeviceClient::SynchronousCommand(int value) {
    TAVRO_CLIENT_FORWARD(SynchronousCommand(value));
    Out().WriteCommand(kGfxCmd_SynchronousCommand);
    Out().WriteUnit(int32_t(value));
    Submit();
    WaitForWorker();
}

void GfxDeviceClient::InsertPluginEvent(int eventID) {
    TAVRO_CLIENT_FORWARD(InsertPluginEvent(eventID));
    Out().WriteCommand(kGfxCmd_InsertPluginEvent);
    Out().WriteUnit(int32_t(eventID));
}
