#include "engine/gfx/threaded/GfxDeviceWorker.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/threads/JobScheduler.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/MeshDeviceHooks.h"
#include "engine/gfx/SkinMeshInfo.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/GfxProcessChannel.h"
#include "engine/gfx/threaded/ThreadedDisplayList.h"
#include "engine/gfx/threaded/ThreadedVBO.h"
#include "engine/gfx/threaded/ThreadedVBOCommands.h"

namespace {

struct Float4 {
    float v[4];
};
struct Float3 {
    float v[3];
};
struct Matrix16 {
    float m[16];
};

// The id of the last command run, by any worker of the process: it only names the neighbour of an id without a
// command in its message.
std::atomic<int32_t> g_LastGfxCommand{0};

} // namespace

GfxDeviceWorker::GfxDeviceWorker(int maxDepth, CommandRing* ring)
    : m_MaxDepth(maxDepth), m_Ring(ring), m_StatsSnapshot(std::make_unique<GfxDeviceStats>()) {
    m_StatsSnapshot->ResetFrameCounters();
}

GfxDeviceWorker::GfxDeviceWorker(GfxDevice& real, CommandRing* ring) : GfxDeviceWorker(kMaxListDepth, ring) {
    m_Real = &real;
}

GfxDeviceWorker::~GfxDeviceWorker() {
    if (m_Started)
        m_Thread.WaitForExit(true);
    if (!m_OwnsReal)
        return;
    // The device goes back to the thread that tears it down (its GL context must be current there). One the device
    // layer records as the render-thread device goes through its own destruction, which clears the record first, so
    // nothing reaches a half-destroyed device through it.
    if (m_Started) {
        m_Real->AcquireThreadOwnership();
        ClaimGfxThreadOwnership();
    }
    if (GetRealGfxDevicePtr() == m_Real && GetGfxDevicePtr() != m_Real)
        DestroyRealGfxDevice();
    else
        delete m_Real;
}

GfxDevice* GfxDeviceWorker::Startup(int renderer, bool threaded, bool deviceFlag) {
    if (m_Real != nullptr)
        return m_Real;
    const RealGfxDeviceFactory factory = GetRealGfxDeviceFactory();
    GfxDevice* real = factory != nullptr ? factory(renderer, deviceFlag) : nullptr;
    if (real == nullptr)
        return nullptr;
    m_Real = real;
    m_OwnsReal = true;
    SetRealGfxDevice(real);
    if (threaded) {
        // The worker owns the real device (the GL context) from now on, until Quit hands it back.
        real->ReleaseThreadOwnership();
        StartThread();
    }
    return real;
}

void GfxDeviceWorker::StartThread() {
    if (m_Started)
        return;
    m_Thread.SetName(kThreadName);
    m_Thread.Run(
        [](void* worker) -> int32_t {
            // Linux keeps 15 characters of a thread's name.
            char name[16] = {};
            std::memcpy(name, kThreadName, std::min(sizeof(name) - 1, std::strlen(kThreadName)));
            pthread_setname_np(pthread_self(), name);
            static_cast<GfxDeviceWorker*>(worker)->ThreadMain();
            return 0;
        },
        this);
    m_Started = m_Thread.GetNativeHandle() != 0;
    if (!m_Started)
        return;
    m_Thread.SetPriority(Thread::kNormalPriority);
    if (m_Real->GetRenderer() == kRendererWithPrimedPresent)
        SignalEvent(kPresentEvent);
}

namespace {

// What a worker serving another process can run: commands made of values, payloads and handles of the objects it
// keeps for the client (state objects, vertex buffers, programs, render surfaces, texture combiners). Every other
// command names objects or memory of the client's process (sub-programs, lists, skinning, batches, results).
bool ServedAcrossProcesses(uint32_t id) {
    switch (id) {
    case kGfxCmd_InvalidateState: case kGfxCmd_SetDeviceOption: case kGfxCmd_Clear: case kGfxCmd_SetFrontFaceFlip:
    case kGfxCmd_SetInvertProjectionMatrix: case kGfxCmd_SetSRGBWrite: case kGfxCmd_SetWireframe:
    case kGfxCmd_SetWorldMatrix: case kGfxCmd_SetViewMatrix: case kGfxCmd_SetProjectionMatrix:
    case kGfxCmd_SetInverseScale: case kGfxCmd_SetNormalizationBackface: case kGfxCmd_SetLightingState:
    case kGfxCmd_SetMaterial: case kGfxCmd_SetColor: case kGfxCmd_SetViewport: case kGfxCmd_SetScissorRect:
    case kGfxCmd_DisableScissor: case kGfxCmd_SetTexture: case kGfxCmd_SetTextureParams:
    case kGfxCmd_SetTextureTransform: case kGfxCmd_SetTextureLabel: case kGfxCmd_UploadTexture2D:
    case kGfxCmd_UploadTextureSubData2D: case kGfxCmd_UploadTextureCube: case kGfxCmd_UploadTexture3D:
    case kGfxCmd_DeleteTexture: case kGfxCmd_UploadRawData: case kGfxCmd_DisableLights: case kGfxCmd_SetLight:
    case kGfxCmd_SetAmbient: case kGfxCmd_EnableFog: case kGfxCmd_DisableFog: case kGfxCmd_BeginFrame:
    case kGfxCmd_EndFrame: case kGfxCmd_EndOfFramePresent: case kGfxCmd_FinishRendering:
    case kGfxCmd_InsertCPUFence: case kGfxCmd_ImmediateVertex: case kGfxCmd_ImmediateNormal:
    case kGfxCmd_ImmediateColor: case kGfxCmd_ImmediateTexCoordAll: case kGfxCmd_ImmediateTexCoord:
    case kGfxCmd_ImmediateBegin: case kGfxCmd_ImmediateEnd: case kGfxCmd_CaptureScreenshot:
    case kGfxCmd_QueryValuePair: case kGfxCmd_SynchronousCommand: case kGfxCmd_BeginFrameStats:
    case kGfxCmd_EndFrameStats: case kGfxCmd_EndRenderStats: case kGfxCmd_SaveStats: case kGfxCmd_RestoreStats:
    case kGfxCmd_SynchronizeStats: case kGfxCmd_InsertPluginEvent: case kGfxCmd_Quit:
    case kGfxCmd_SetBuiltinValues: case kGfxCmd_QueryDeviceCaps: case kGfxCmd_SetActiveDisplay:
    case kGfxCmd_SetDisplayValue:
    case kGfxCmd_CreateBlendState: case kGfxCmd_CreateDepthState: case kGfxCmd_CreateStencilState:
    case kGfxCmd_CreateRasterState: case kGfxCmd_SetBlendState: case kGfxCmd_SetDepthState:
    case kGfxCmd_SetStencilState: case kGfxCmd_SetRasterState:
    case kGfxCmd_CreateVBO: case kGfxCmd_DeleteVBO: case kGfxCmd_VBOUpdateVertexData:
    case kGfxCmd_VBOUpdateIndexData: case kGfxCmd_VBODraw: case kGfxCmd_VBODrawCustomIndexed:
    case kGfxCmd_VBORecreate: case kGfxCmd_VBOUnmapVertexStream: case kGfxCmd_VBOSetStreamMode:
    case kGfxCmd_VBOSetIndicesDynamic: case kGfxCmd_VBOEmptyHook: case kGfxCmd_DynamicVBOChunk:
    case kGfxCmd_DynamicVBODrawChunk: case kGfxCmd_CreateGpuProgram: case kGfxCmd_SetShadersMainThread:
    case kGfxCmd_DeleteGpuProgram: case kGfxCmd_ProcessQuery: case kGfxCmd_CreateRenderColorSurface:
    case kGfxCmd_CreateRenderDepthSurface: case kGfxCmd_DestroyRenderSurface: case kGfxCmd_DiscardContents:
    case kGfxCmd_SetRenderTargets: case kGfxCmd_SetRenderTargetsWithFlags: case kGfxCmd_ResolveColorSurface:
    case kGfxCmd_ResolveDepthIntoTexture: case kGfxCmd_SetSurfaceFlags: case kGfxCmd_GrabIntoRenderTexture:
    case kGfxCmd_CreateTextureCombiners: case kGfxCmd_DeleteTextureCombiners: case kGfxCmd_SetTextureCombiners:
        return true;
    default: return false;
    }
}

void PostProcessWord(std::atomic<uint32_t>& word) {
    word.fetch_add(1, std::memory_order_acq_rel);
    SharedWakeAll(word);
}

} // namespace

bool GfxDeviceWorker::RunOnThisThread() {
    ThreadMain();
    return !Stopped();
}

void GfxDeviceWorker::SignalEvent(int index) {
    if (m_Process != nullptr) {
        PostProcessWord(m_Process->presents);
        return;
    }
    if (index >= 0 && index < kEventCount)
        m_Events[index].Signal();
}

void GfxDeviceWorker::WaitForEvent(int index) {
    // A stopped worker posts nothing more; the client carries on rather than hang.
    if (index < 0 || index >= kEventCount || Stopped())
        return;
    m_Events[index].WaitForSignal();
}

int GfxDeviceWorker::PendingEvents(int index) {
    return index >= 0 && index < kEventCount ? m_Events[index].Count() : 0;
}

void GfxDeviceWorker::WaitOnCPUFence(uint32_t fence) {
    while (int32_t(fence - uint32_t(CompletedFences())) > 0 && !Stopped())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void GfxDeviceWorker::GetLastStats(GfxDeviceStats& out) {
    std::lock_guard<std::mutex> lock(m_StatsMutex);
    out = *m_StatsSnapshot;
}

void GfxDeviceWorker::WaitForReply() {
    // A stopped worker answers nothing more; the client carries on rather than hang.
    if (Stopped())
        return;
    m_Reply.WaitForSignal();
}

void GfxDeviceWorker::Reply() {
    if (m_Immediate)
        return;
    // The answer's values are stored before the semaphore is posted (which orders them for the waiter).
    if (m_Process != nullptr) {
        PostProcessWord(m_Process->replies);
        return;
    }
    m_Reply.Signal();
}

void GfxDeviceWorker::Stop(const char* why, uint32_t id) {
    char text[128];
    std::snprintf(text, sizeof(text), "GfxDeviceWorker: %s %u; the worker stops", why, unsigned(id));
    ErrorString(text);
    // On the worker's thread nothing more can be read: the device goes back and the writer stops waiting for
    // room before anyone waiting learns of the stop (the client may take the device at once).
    if (m_Ring != nullptr && std::this_thread::get_id() == ThreadId() && !m_LetGo) {
        m_Real->ReleaseThreadOwnership();
        m_Ring->CloseReader();
        m_LetGo = true;
    }
    // Stopped first, then one post each: a client waiting now wakes, later waits see the stop.
    m_Stopped.store(true, std::memory_order_release);
    m_Reply.Signal();
    for (Semaphore& event : m_Events)
        event.Signal();
    if (m_Process != nullptr) {
        // Stopped first, then the words move: a client about to sleep on one wakes and sees the stop.
        m_Process->stopped.store(1, std::memory_order_release);
        PostProcessWord(m_Process->replies);
        PostProcessWord(m_Process->presents);
    }
}

void GfxDeviceWorker::ThreadMain() {
    m_ThreadId.store(std::this_thread::get_id(), std::memory_order_release);
    // The device (its GL context) is this thread's until Quit.
    m_Real->AcquireThreadOwnership();
    ClaimGfxThreadOwnership();
    // The device learns that its render thread now runs (1); the client told it 0 while it held the device.
    if (auto* threadable = dynamic_cast<GfxThreadableDevice*>(m_Real))
        threadable->OnDeviceCreated(1);
    CommandReader reader(m_Ring);
    const bool quit = !Run(reader, 0);
    reader.ReleaseAll();
    if (!quit && !m_LetGo) {
        // Lost step (Stop let the device go and closed the ring): nothing more can be read.
        m_Ring->CloseReader();
        m_Real->ReleaseThreadOwnership();
    }
}

void GfxDeviceWorker::CallImmediate(ThreadedDisplayList& list) {
    list.AddRef();
    PatchableData& data = list.Commands();
    CommandReader reader(data.bytes.data(), data.bytes.size());
    const bool wasImmediate = m_Immediate;
    m_Immediate = true;
    Run(reader, 1);
    m_Immediate = wasImmediate;
    list.Release();
}

template <typename State>
const State* GfxDeviceWorker::RealStateOf(uint64_t unit) {
    if (unit == 0)
        return nullptr;
    if (!m_UseHandles)
        return reinterpret_cast<const ClientState<State>*>(uintptr_t(unit))->real;
    auto found = m_HandleStates.find(unit);
    return found != m_HandleStates.end() ? static_cast<const State*>(found->second) : nullptr;
}

template <typename State, typename Desc>
void GfxDeviceWorker::CreateStateFrom(CommandReader& in, const State* (GfxDevice::*create)(const Desc&)) {
    const uint64_t unit = in.Read<uint64_t>();
    if (!m_UseHandles) {
        auto* state = reinterpret_cast<ClientState<State>*>(uintptr_t(unit));
        state->real = (m_Real->*create)(state->desc);
        return;
    }
    // The description travels with the handle: the client's record is not readable from here.
    const Desc desc = in.Read<Desc>();
    if (!in.Failed() && unit != 0)
        m_HandleStates[unit] = (m_Real->*create)(desc);
}

RealBufferCell* GfxDeviceWorker::CellOf(uint64_t unit, bool create) {
    if (!m_UseHandles || unit == 0)
        return reinterpret_cast<RealBufferCell*>(uintptr_t(unit));
    auto found = m_HandleCells.find(unit);
    if (found != m_HandleCells.end())
        return found->second.get();
    if (!create)
        return nullptr;
    return m_HandleCells.emplace(unit, std::make_unique<RealBufferCell>(nullptr)).first->second.get();
}

bool GfxDeviceWorker::Run(CommandReader& base, int baseDepth) {
    GfxDevice& d = *m_Real;
    // The lists being replayed: a call puts its list on the stack at the replay depth and reads on in a view of the
    // list's bytes; the list's end goes back to the stream that called it. A list runs at once on the client's
    // thread only while the client is not threaded, so no worker thread reads the ring then.
    const size_t levels = size_t(std::max(m_MaxDepth, 1));
    if (m_ListStack.size() < levels) {
        m_ListStack.resize(levels, nullptr);
        m_ListStreams.resize(levels);
    }
    m_ReplayDepth = baseDepth;
    m_CurrentStream = &base;
    // Leaves the list at the top: a call from the main stream carries the reference the client took for it; calls
    // inside a list are held by the outer list.
    const auto endList = [&] {
        --m_ReplayDepth;
        ThreadedDisplayList* list = std::exchange(m_ListStack[size_t(m_ReplayDepth)], nullptr);
        m_CurrentStream = m_ReplayDepth == baseDepth ? &base : &*m_ListStreams[size_t(m_ReplayDepth - 1)];
        if (m_ReplayDepth == 0)
            list->Release();
    };
    const auto leaveLists = [&] {
        while (m_ReplayDepth > baseDepth)
            endList();
    };
    // The main stream after a release point: its room goes back before the next command (a list has none).
    bool releaseBase = false;
    while (!Stopped()) {
        if (std::exchange(releaseBase, false))
            base.ReleaseAll();
        CommandReader& in = *m_CurrentStream;
        if (in.AtEnd()) {
            if (m_CurrentStream == &base)
                break;
            endList(); // recorded bytes always end with EndDisplayList; a view read to its end ends the list too
            continue;
        }
        in.BeginCommand();
        const uint32_t id = in.Read<uint32_t>();
        releaseBase = m_CurrentStream == &base && IsReleasePoint(id);
        if (!in.Failed() && !IsGfxCommand(id)) {
            // An id without a command is logged and passed over; only a stream that lost its step stops the worker.
            char text[96];
            std::snprintf(text, sizeof(text), "Gfx command not handled: %d (Last command: %d)", int(id),
                          g_LastGfxCommand.load(std::memory_order_relaxed));
            ErrorString(text);
            g_LastGfxCommand.store(int32_t(id), std::memory_order_relaxed);
            continue;
        }
        if (m_Process != nullptr && !in.Failed() && !ServedAcrossProcesses(id)) {
            Stop("a command naming the client process's memory cannot be served here:", id);
            break;
        }
        switch (id) {
        case kGfxCmd_InvalidateState: d.InvalidateState(); break;
        case kGfxCmd_SetDeviceOption: d.SetDeviceOption(in.Read<int32_t>()); break;
        case kGfxCmd_Clear: {
            struct Rec {
                int32_t flags;
                float color[4];
                float depth;
                int32_t stencil;
            } r = in.Read<Rec>();
            d.Clear(uint32_t(r.flags), r.color, r.depth, r.stencil);
            break;
        }
        case kGfxCmd_SetFrontFaceFlip: d.SetFrontFaceFlip(in.Read<int32_t>() != 0); break;
        case kGfxCmd_SetInvertProjectionMatrix: d.SetInvertProjectionMatrix(in.Read<int32_t>() != 0); break;
        case kGfxCmd_CreateBlendState: CreateStateFrom(in, &GfxDevice::CreateBlendState); break;
        case kGfxCmd_CreateDepthState: CreateStateFrom(in, &GfxDevice::CreateDepthState); break;
        case kGfxCmd_CreateStencilState: CreateStateFrom(in, &GfxDevice::CreateStencilState); break;
        case kGfxCmd_CreateRasterState: CreateStateFrom(in, &GfxDevice::CreateRasterState); break;
        case kGfxCmd_SetBlendState: {
            const DeviceBlendState* s = RealStateOf<DeviceBlendState>(in.Read<uint64_t>());
            const float alphaRef = in.Read<float>();
            d.SetBlendState(s, alphaRef);
            break;
        }
        case kGfxCmd_SetDepthState: d.SetDepthState(RealStateOf<DeviceDepthState>(in.Read<uint64_t>())); break;
        case kGfxCmd_SetStencilState: {
            const DeviceStencilState* s = RealStateOf<DeviceStencilState>(in.Read<uint64_t>());
            const int32_t ref = in.Read<int32_t>();
            d.SetStencilState(s, ref);
            break;
        }
        case kGfxCmd_SetRasterState: d.SetRasterState(RealStateOf<DeviceRasterState>(in.Read<uint64_t>())); break;
        case kGfxCmd_SetSRGBWrite: d.SetSRGBWrite(in.Read<int32_t>() != 0); break;
        case kGfxCmd_SetWireframe: d.SetWireframe(in.Read<int32_t>() != 0); break;
        case kGfxCmd_SetWorldMatrix: d.SetWorldMatrix(in.Read<Matrix16>().m); break;
        case kGfxCmd_SetViewMatrix: d.SetViewMatrix(in.Read<Matrix16>().m); break;
        case kGfxCmd_SetProjectionMatrix: {
            const Matrix16 m = in.Read<Matrix16>();
            Matrix4x4f matrix;
            std::memcpy(matrix.GetPtr(), m.m, sizeof(m.m));
            d.SetProjectionMatrix(matrix);
            break;
        }
        case kGfxCmd_SetInverseScale: d.SetInverseScale(in.Read<float>()); break;
        case kGfxCmd_SetNormalizationBackface: {
            struct Rec {
                int32_t mode, backface;
            } r = in.Read<Rec>();
            d.SetNormalizationBackface(r.mode, r.backface != 0);
            break;
        }
        case kGfxCmd_SetLightingState: {
            struct Rec {
                uint32_t flags;
                int32_t colorMaterial;
            } r = in.Read<Rec>();
            d.SetLightingState((r.flags & 0xFFu) != 0, (r.flags & 0xFF00u) != 0, r.colorMaterial);
            break;
        }
        case kGfxCmd_SetMaterial: {
            struct Rec {
                float ambient[4], diffuse[4], specular[4], emissive[4], shininess;
            } r = in.Read<Rec>();
            d.SetMaterial(r.ambient, r.diffuse, r.specular, r.emissive, r.shininess);
            break;
        }
        case kGfxCmd_SetColor: d.SetColor(in.Read<Float4>().v); break;
        case kGfxCmd_SetViewport: {
            struct Rec {
                int32_t v[4];
            } r = in.Read<Rec>();
            d.SetViewport(r.v[0], r.v[1], r.v[2], r.v[3]);
            break;
        }
        case kGfxCmd_SetScissorRect: {
            struct Rec {
                int32_t v[4];
            } r = in.Read<Rec>();
            d.SetScissorRect(r.v[0], r.v[1], r.v[2], r.v[3]);
            break;
        }
        case kGfxCmd_DisableScissor: d.DisableScissor(); break;
        case kGfxCmd_SetTexture: {
            struct Rec {
                int32_t shaderType, unit, samplerUnit, texture, dimension;
                float bias;
            } r = in.Read<Rec>();
            d.SetTexture(ShaderType(r.shaderType), r.unit, r.samplerUnit, TextureID(r.texture), r.dimension, r.bias);
            break;
        }
        case kGfxCmd_SetTextureTransform: {
            struct Rec {
                int32_t unit, dimension, texGen, identity;
                float matrix[16];
            } r = in.Read<Rec>();
            // The flag travels in the low byte of its word; the bytes above it are not part of it.
            d.SetTextureTransform(r.unit, r.dimension, r.texGen, (r.identity & 0xFF) != 0, r.matrix);
            break;
        }
        case kGfxCmd_DisableLights: d.DisableLights(in.Read<int32_t>()); break;
        case kGfxCmd_SetLight: {
            const int32_t index = in.Read<int32_t>();
            d.SetLight(index, in.Read<GfxVertexLight>());
            break;
        }
        case kGfxCmd_SetAmbient: d.SetAmbient(in.Read<Float4>().v); break;
        case kGfxCmd_EnableFog: d.EnableFog(in.Read<GfxFogParams>()); break;
        case kGfxCmd_DisableFog: d.DisableFog(); break;
        case kGfxCmd_BeginFrame: d.BeginFrame(); break;
        case kGfxCmd_EndFrame: d.EndFrame(); break;
        case kGfxCmd_EndOfFramePresent: {
            struct Rec {
                uint32_t flags;
                int32_t count;
            } r = in.Read<Rec>();
            if ((r.flags & 256u) != 0) {
                const GfxPresentRecord present = in.Read<GfxPresentRecord>();
                d.EndOfFramePresent(&present);
            } else {
                d.PresentFrame();
            }
            // Only a present made while none was outstanding is waited for by the client's next BeginFrame.
            if ((r.flags & 1u) != 0 && !m_Immediate)
                SignalEvent(kPresentEvent);
            break;
        }
        case kGfxCmd_FinishRendering:
            d.FinishRendering();
            Reply();
            break;
        case kGfxCmd_InsertCPUFence:
            // The room goes back first: a client waiting on the fence may write at once.
            in.ReleaseAll();
            m_CompletedFences.fetch_add(1, std::memory_order_acq_rel);
            if (m_Process != nullptr)
                m_Process->fences.fetch_add(1, std::memory_order_acq_rel);
            break;
        case kGfxCmd_ImmediateVertex: {
            const Float3 v = in.Read<Float3>();
            d.ImmediateVertex(v.v[0], v.v[1], v.v[2]);
            break;
        }
        case kGfxCmd_ImmediateNormal: {
            const Float3 v = in.Read<Float3>();
            d.ImmediateNormal(v.v[0], v.v[1], v.v[2]);
            break;
        }
        case kGfxCmd_ImmediateColor: {
            const Float4 v = in.Read<Float4>();
            d.ImmediateColor(v.v[0], v.v[1], v.v[2], v.v[3]);
            break;
        }
        case kGfxCmd_ImmediateTexCoordAll: {
            const Float3 v = in.Read<Float3>();
            d.ImmediateTexCoordAll(v.v[0], v.v[1], v.v[2]);
            break;
        }
        case kGfxCmd_ImmediateTexCoord: {
            struct Rec {
                int32_t unit;
                float x, y, z;
            } r = in.Read<Rec>();
            d.ImmediateTexCoord(r.unit, r.x, r.y, r.z);
            break;
        }
        case kGfxCmd_ImmediateBegin: d.ImmediateBegin(GfxPrimitiveType(in.Read<int32_t>())); break;
        case kGfxCmd_ImmediateEnd: d.ImmediateEnd(); break;
        case kGfxCmd_SynchronousCommand:
            d.SynchronousCommand(in.Read<int32_t>());
            Reply();
            break;
        case kGfxCmd_InsertPluginEvent: d.InsertPluginEvent(in.Read<int32_t>()); break;
        case kGfxCmd_AcquireThreadOwnership:
            d.ReleaseThreadOwnership();
            Reply();
            break;
        case kGfxCmd_ReleaseThreadOwnership:
            d.AcquireThreadOwnership();
            ClaimGfxThreadOwnership();
            Reply();
            break;
        case kGfxCmd_CreateVBO:
        case kGfxCmd_DeleteVBO:
        case kGfxCmd_VBOUpdateVertexData:
        case kGfxCmd_VBOUpdateIndexData:
        case kGfxCmd_VBODraw:
        case kGfxCmd_VBODrawCustomIndexed:
        case kGfxCmd_VBORecreate:
        case kGfxCmd_VBOUnmapVertexStream:
        case kGfxCmd_VBOSetStreamMode:
        case kGfxCmd_VBOSetIndicesDynamic:
        case kGfxCmd_VBOEmptyHook:
        case kGfxCmd_DynamicVBOChunk:
        case kGfxCmd_DynamicVBODrawChunk:
        case kGfxCmd_BeginSkinning:
        case kGfxCmd_SkinMesh:
        case kGfxCmd_EndSkinning:
        case kGfxCmd_BeginStaticBatching:
        case kGfxCmd_StaticBatchMesh:
        case kGfxCmd_EndStaticBatching:
        case kGfxCmd_BeginDynamicBatching:
        case kGfxCmd_DynamicBatchMesh:
        case kGfxCmd_DynamicBatchSprite:
        case kGfxCmd_EndDynamicBatching:
        case kGfxCmd_AddBatchingStats: RunBufferCommand(id, in); break;
        case kGfxCmd_Quit:
            // The device goes back to the client's thread, which takes it after this answer.
            d.ReleaseThreadOwnership();
            Reply();
            leaveLists();
            return false;
        case kGfxCmd_CallDisplayList: {
            auto* list = in.ReadPointer<ThreadedDisplayList>();
            if (list == nullptr) {
                Stop("display list call without a list in command", id);
                break;
            }
            list->Patch(in);
            if (m_ReplayDepth >= m_MaxDepth) {
                // The call's record has been read whole: the stream stays in step, only this list is not run.
                ErrorString("GfxDeviceWorker: display lists nested too deeply; the list is not run");
                if (m_ReplayDepth == 0)
                    list->Release();
                break;
            }
            const PatchableData& data = list->Commands();
            m_ListStack[size_t(m_ReplayDepth)] = list;
            m_CurrentStream = &m_ListStreams[size_t(m_ReplayDepth)].emplace(data.bytes.data(), data.bytes.size());
            ++m_ReplayDepth;
            break;
        }
        case kGfxCmd_EndDisplayList:
            if (m_ReplayDepth > baseDepth) {
                endList();
                break;
            }
            if (baseDepth > 0)
                return true;
            // Nothing follows the id: the stream stays in step.
            ErrorString("GfxDeviceWorker: display-list end outside a list; passed over");
            break;
        default:
            RunResourceCommand(id, in);
            break;
        }
        if (in.Failed() && !Stopped())
            Stop("command record cut short at command", id);
        g_LastGfxCommand.store(int32_t(id), std::memory_order_relaxed);
    }
    leaveLists();
    return true;
}

namespace {
// The real buffer in a cell, null for no cell or a buffer not made.
VBO* InCell(RealBufferCell* cell) {
    return cell != nullptr ? cell->load(std::memory_order_acquire) : nullptr;
}

int32_t RunWorkerSkinJob(void* userData) {
    GetMeshDeviceHooks().deformSkinnedMeshJob(static_cast<SkinMeshInfo*>(userData));
    return 0;
}
} // namespace

void GfxDeviceWorker::BeginSkinJobs(int count) {
    JobScheduler* scheduler = GetJobScheduler();
    m_SkinJobGroup = scheduler != nullptr && count > 0 ? scheduler->BeginGroup(count) : -1;
}

void GfxDeviceWorker::SkinJob(const SkinMeshInfo& info, RealBufferCell* cell) {
    // A deque: the records of submitted jobs stay where they are while more are appended.
    m_PendingSkinJobs.push_back(info);
    SkinMeshInfo& job = m_PendingSkinJobs.back();
    VBO* vbo = InCell(cell);
    VertexStreamMapping mapping;
    if (GetMeshDeviceHooks().deformSkinnedMeshJob == nullptr || vbo == nullptr || !vbo->MapVertexStream(mapping, 0))
        return; // not submitted; the record waits for EndSkinning
    // The job writes outStride bytes per vertex: a stream that cannot hold them all is not written.
    if (job.outStride <= 0 || uint32_t(job.outStride) != mapping.stride || job.vertexCount < 0 ||
        uint32_t(job.vertexCount) > mapping.vertexCount) {
        vbo->UnmapVertexStream(0);
        ErrorString("SkinMesh: the buffer's first stream does not match the skinning job");
        return;
    }
    job.outVertices = mapping.data;
    m_PendingSkinTargets.push_back(cell);
    JobScheduler* scheduler = GetJobScheduler();
    // Without a group (no scheduler, or one full) the job runs here.
    if (m_SkinJobGroup < 0 || scheduler == nullptr ||
        !scheduler->SubmitJob(m_SkinJobGroup, &RunWorkerSkinJob, &job, nullptr))
        RunWorkerSkinJob(&job);
}

void GfxDeviceWorker::EndSkinJobs() {
    if (m_SkinJobGroup >= 0) {
        if (JobScheduler* scheduler = GetJobScheduler())
            scheduler->WaitForGroup(m_SkinJobGroup);
        m_SkinJobGroup = -1;
    }
    for (SkinMeshInfo& job : m_PendingSkinJobs)
        ReleaseSkinJobRecord(job);
    m_PendingSkinJobs.clear();
    for (RealBufferCell* cell : m_PendingSkinTargets)
        if (VBO* vbo = InCell(cell))
            vbo->UnmapVertexStream(0);
    m_PendingSkinTargets.clear();
}

void GfxDeviceWorker::RunBufferCommand(uint32_t id, CommandReader& in) {
    GfxDevice& d = *m_Real;
    // Every record is read whole before anything is done, so a missing real buffer (a device without buffers)
    // skips the call and keeps the stream in step.
    switch (id) {
    case kGfxCmd_CreateVBO:
        if (RealBufferCell* cell = CellOf(in.Read<uint64_t>(), true))
            cell->store(d.CreateVBO(), std::memory_order_release);
        break;
    case kGfxCmd_DeleteVBO: {
        const uint64_t unit = in.Read<uint64_t>();
        if (RealBufferCell* cell = CellOf(unit)) {
            d.DeleteVBO(cell->load(std::memory_order_acquire));
            if (m_UseHandles)
                m_HandleCells.erase(unit);
            else
                delete cell;
        }
        break;
    }
    case kGfxCmd_VBOUpdateVertexData: {
        RealBufferCell* cell = CellOf(in.Read<uint64_t>());
        VertexDataRecord record = in.Read<VertexDataRecord>();
        // The data is the payload that came with the record (only when it had data, of the record's size), never
        // the main thread's pointer.
        const uint32_t size = record.data != nullptr ? uint32_t(std::max(record.dataSize, 0)) : 0;
        if (record.data != nullptr)
            record.data = ReadBufferData(in, size);
        record.dataSize = record.data != nullptr ? int32_t(size) : 0;
        if (InCell(cell) != nullptr && !in.Failed())
            InCell(cell)->UpdateVertexData(record);
        break;
    }
    case kGfxCmd_VBOUpdateIndexData: {
        RealBufferCell* cell = CellOf(in.Read<uint64_t>());
        const int32_t count = in.Read<int32_t>();
        const uint32_t extra = in.Read<uint32_t>();
        const uint32_t size = uint32_t(std::max(count, 0)) * 2;
        const uint8_t* bytes = ReadBufferData(in, size);
        IndexDataRecord record;
        record.indices = reinterpret_cast<const uint16_t*>(bytes);
        record.count = std::min<int64_t>(std::max(count, 0), size / 2);
        record.extra = extra;
        if (InCell(cell) != nullptr && !in.Failed()) {
            // Payload bytes sit on a 4-byte boundary; the indices are copied to 2-byte-aligned storage anyway.
            m_IndexScratch.resize(size_t(record.count));
            if (record.count > 0)
                std::memcpy(m_IndexScratch.data(), bytes, size_t(record.count) * 2);
            record.indices = record.count > 0 ? m_IndexScratch.data() : nullptr;
            InCell(cell)->UpdateIndexData(record);
        }
        break;
    }
    case kGfxCmd_VBODraw: {
        const VBODrawRecord r = in.Read<VBODrawRecord>();
        RealBufferCell* cell = CellOf(r.cell);
        if (InCell(cell) != nullptr && !in.Failed())
            InCell(cell)->DrawVBO(r.channels, r.firstIndexByte, r.indexCount, GfxPrimitiveType(r.topology), r.firstVertex,
                             r.vertexCount);
        break;
    }
    case kGfxCmd_VBODrawCustomIndexed: {
        const VBODrawCustomRecord r = in.Read<VBODrawCustomRecord>();
        uint32_t size = 0;
        const uint8_t* bytes = in.ReadStreamed(size);
        RealBufferCell* cell = CellOf(r.cell);
        const uint32_t count = std::min(r.indexCount, size / 2);
        m_IndexScratch.resize(count);
        if (count > 0)
            std::memcpy(m_IndexScratch.data(), bytes, size_t(count) * 2);
        if (InCell(cell) != nullptr && !in.Failed() && count > 0)
            InCell(cell)->DrawCustomIndexed(r.channels, m_IndexScratch.data(), count, GfxPrimitiveType(r.topology),
                                       r.vertexRangeBegin, r.vertexRangeEnd, r.vertexCount);
        break;
    }
    case kGfxCmd_VBORecreate:
    case kGfxCmd_VBOEmptyHook: {
        RealBufferCell* cell = CellOf(in.Read<uint64_t>());
        if (InCell(cell) != nullptr)
            id == kGfxCmd_VBORecreate ? InCell(cell)->Recreate() : InCell(cell)->EmptyVBOHook();
        break;
    }
    case kGfxCmd_VBOUnmapVertexStream: {
        const VBOStreamRecord r = in.Read<VBOStreamRecord>();
        uint32_t size = 0;
        const uint8_t* bytes = in.ReadStreamed(size);
        RealBufferCell* cell = CellOf(r.cell);
        if (InCell(cell) == nullptr || in.Failed() || !d.IsValidState())
            break;
        VertexStreamMapping mapping;
        if (!InCell(cell)->MapVertexStream(mapping, r.stream)) {
            ErrorString("Failed to map vertex stream!");
            break;
        }
        if (mapping.data != nullptr) {
            // Never more than the mapping holds, whatever the record says.
            const uint64_t room = uint64_t(mapping.stride) * mapping.vertexCount;
            std::memcpy(mapping.data, bytes, size_t(std::min<uint64_t>(size, room)));
            InCell(cell)->UnmapVertexStream(r.stream);
        }
        break;
    }
    case kGfxCmd_VBOSetStreamMode: {
        const VBOStreamRecord r = in.Read<VBOStreamRecord>();
        RealBufferCell* cell = CellOf(r.cell);
        if (InCell(cell) != nullptr)
            InCell(cell)->SetVertexStreamMode(r.stream, r.value);
        break;
    }
    case kGfxCmd_VBOSetIndicesDynamic: {
        const VBOIndexModeRecord r = in.Read<VBOIndexModeRecord>();
        RealBufferCell* cell = CellOf(r.cell);
        if (InCell(cell) != nullptr)
            InCell(cell)->SetIndicesDynamic(r.value != 0);
        break;
    }
    case kGfxCmd_DynamicVBOChunk: {
        const DynamicChunkRecord r = in.Read<DynamicChunkRecord>();
        uint32_t vertexBytes = 0, indexBytes = 0;
        // Both blocks are gathered into the reader's scratch, which holds them until the next command.
        const uint8_t* vertices = in.ReadStreamed(vertexBytes);
        const uint8_t* indices = r.indexCount != 0 ? in.ReadStreamed(indexBytes) : nullptr;
        if (in.Failed())
            break;
        DynamicVBO& dynamic = d.GetDynamicVBO();
        void* outVertices = nullptr;
        void* outIndices = nullptr;
        if (dynamic.GetChunk(r.channelMask, r.vertexCount, r.indexCount, r.renderMode, outVertices, outIndices)) {
            // The real chunk's layout comes from the same mask: at most what it reserved is written.
            const uint64_t vertexRoom = uint64_t(std::max(r.vertexCount, 0)) * dynamic.GetChunkStride();
            if (outVertices != nullptr && vertices != nullptr)
                std::memcpy(outVertices, vertices, size_t(std::min<uint64_t>(vertexBytes, vertexRoom)));
            if (outIndices != nullptr && indices != nullptr)
                std::memcpy(outIndices, indices, size_t(std::min<uint64_t>(indexBytes, uint64_t(r.indexCount) * 2)));
            dynamic.ReleaseChunk(r.vertexCount, r.indexCount);
        }
        break;
    }
    // CPU skinning of the real buffers runs in the worker's own job group; the job records are its own until
    // EndSkinning, which waits for the group, frees every record (also those whose buffer could not be mapped) and
    // unmaps the buffers the jobs wrote.
    case kGfxCmd_BeginSkinning:
        BeginSkinJobs(in.Read<int32_t>());
        break;
    case kGfxCmd_SkinMesh: {
        const SkinMeshInfo info = in.Read<SkinMeshInfo>();
        RealBufferCell* cell = CellOf(in.Read<uint64_t>());
        if (in.Failed())
            break;
        // The record is copied and the cell read: the ring's room goes back before the buffer is mapped, which may
        // wait (a list's recorded bytes have none to give back).
        in.ReleaseAll();
        SkinJob(info, cell);
        break;
    }
    case kGfxCmd_EndSkinning:
        EndSkinJobs();
        break;
    case kGfxCmd_BeginStaticBatching: {
        const StaticBatchBeginRecord r = in.Read<StaticBatchBeginRecord>();
        if (!in.Failed())
            d.BeginStaticBatching(r.channels, GfxPrimitiveType(r.topology));
        break;
    }
    case kGfxCmd_StaticBatchMesh: {
        const StaticBatchMeshRecord r = in.Read<StaticBatchMeshRecord>();
        if (!in.Failed())
            d.StaticBatchMesh(r.firstVertex, r.vertexCount, r.subMesh, r.indices, r.indexCount);
        break;
    }
    case kGfxCmd_EndStaticBatching: {
        const StaticBatchEndRecord r = in.Read<StaticBatchEndRecord>();
        VBO* buffer = in.Failed() ? nullptr : InCell(CellOf(r.cell));
        if (buffer != nullptr)
            d.EndStaticBatching(*buffer, r.matrix, r.transformType, r.channels);
        break;
    }
    case kGfxCmd_BeginDynamicBatching: {
        const DynamicBatchBeginRecord r = in.Read<DynamicBatchBeginRecord>();
        // The client refuses what the device refuses; a chunk the device fails to give all the same is said.
        if (!in.Failed() && !d.BeginDynamicBatching(r.channels, r.channelMask, r.maxVertices, r.maxIndices,
                                                    GfxPrimitiveType(r.topology)))
            ErrorString("GfxDeviceWorker: the device gave no chunk for a dynamic batch; the batch is not drawn");
        break;
    }
    case kGfxCmd_DynamicBatchMesh: {
        const DynamicBatchMeshRecord r = in.Read<DynamicBatchMeshRecord>();
        if (!in.Failed())
            d.DynamicBatchMesh(r.matrix, r.vertices, r.firstVertex, r.vertexCount, r.subMesh, r.indices,
                               r.indexCount);
        break;
    }
    case kGfxCmd_DynamicBatchSprite: {
        const DynamicBatchSpriteRecord r = in.Read<DynamicBatchSpriteRecord>();
        if (!in.Failed())
            d.DynamicBatchSprite(r.matrix, reinterpret_cast<const SpriteRenderData*>(uintptr_t(r.sprite)),
                                 r.vertexCount, reinterpret_cast<const uint16_t*>(uintptr_t(r.indices)),
                                 r.indexCount, r.color);
        break;
    }
    case kGfxCmd_EndDynamicBatching: {
        const int32_t transformType = in.Read<int32_t>();
        if (!in.Failed())
            d.EndDynamicBatching(transformType);
        break;
    }
    case kGfxCmd_AddBatchingStats: {
        const BatchingStatsRecord r = in.Read<BatchingStatsRecord>();
        if (!in.Failed())
            d.AddBatchingStats(r.triangles, r.vertices, r.calls);
        break;
    }
    case kGfxCmd_DynamicVBODrawChunk: {
        const VertexChannelBindings channels = in.Read<VertexChannelBindings>();
        if (!in.Failed())
            d.GetDynamicVBO().DrawChunk(channels);
        break;
    }
    default: break;
    }
}
