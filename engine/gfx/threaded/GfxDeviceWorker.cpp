#include "engine/gfx/threaded/GfxDeviceWorker.h"

#include <cstdio>

#include "engine/core/log/Log.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/ThreadedDisplayList.h"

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

} // namespace

GfxDeviceWorker::GfxDeviceWorker(GfxDevice& real, CommandChannel* channel) : m_Real(real), m_Channel(channel) {}

GfxDeviceWorker::~GfxDeviceWorker() {
    if (m_Thread.joinable())
        m_Thread.join();
}

void GfxDeviceWorker::StartThread() {
    m_Thread = std::thread([this] { ThreadMain(); });
}

void GfxDeviceWorker::WaitForReply() {
    std::unique_lock<std::mutex> lock(m_ReplyMutex);
    // A stopped worker answers nothing more; the client carries on rather than hang.
    m_ReplyChanged.wait(lock, [&] { return m_Replies > 0 || Stopped(); });
    if (m_Replies > 0)
        --m_Replies;
}

void GfxDeviceWorker::Reply() {
    std::lock_guard<std::mutex> lock(m_ReplyMutex);
    ++m_Replies;
    m_ReplyChanged.notify_all();
}

void GfxDeviceWorker::Stop(const char* why, uint32_t id) {
    char text[128];
    std::snprintf(text, sizeof(text), "GfxDeviceWorker: %s %u; the worker stops", why, unsigned(id));
    ErrorString(text);
    {
        std::lock_guard<std::mutex> lock(m_ReplyMutex);
        m_Stopped.store(true, std::memory_order_release);
    }
    m_ReplyChanged.notify_all();
}

void GfxDeviceWorker::ThreadMain() {
    for (;;) {
        std::vector<uint8_t> block = m_Channel->Take();
        bool quit = false;
        if (!Stopped()) {
            CommandReader reader(block.data(), block.size());
            quit = !Run(reader, 0);
        }
        if (Stopped() && !quit) {
            // The stream cannot be read in step any more; only the client's Quit, written alone at the end of its
            // last block, still matters.
            uint32_t last = 0;
            if (block.size() >= 4)
                std::memcpy(&last, block.data() + block.size() - 4, 4);
            quit = last == kGfxCmd_Quit;
        }
        m_Channel->Done(std::move(block));
        if (quit)
            return;
    }
}

void GfxDeviceWorker::CallImmediate(ThreadedDisplayList& list) {
    list.AddRef();
    PatchableData& data = list.Commands();
    CommandReader reader(data.bytes.data(), data.bytes.size());
    Run(reader, 1);
    list.Release();
}

bool GfxDeviceWorker::Run(CommandReader& in, int listDepth) {
    GfxDevice& d = m_Real;
    while (!in.AtEnd() && !Stopped()) {
        const uint32_t id = in.Read<uint32_t>();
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
        case kGfxCmd_CreateBlendState: {
            auto* s = in.ReadPointer<ClientBlendState>();
            s->real = d.CreateBlendState(s->desc);
            break;
        }
        case kGfxCmd_CreateDepthState: {
            auto* s = in.ReadPointer<ClientDepthState>();
            s->real = d.CreateDepthState(s->desc);
            break;
        }
        case kGfxCmd_CreateStencilState: {
            auto* s = in.ReadPointer<ClientStencilState>();
            s->real = d.CreateStencilState(s->desc);
            break;
        }
        case kGfxCmd_CreateRasterState: {
            auto* s = in.ReadPointer<ClientRasterState>();
            s->real = d.CreateRasterState(s->desc);
            break;
        }
        case kGfxCmd_SetBlendState: {
            auto* s = in.ReadPointer<ClientBlendState>();
            const float alphaRef = in.Read<float>();
            d.SetBlendState(s ? s->real : nullptr, alphaRef);
            break;
        }
        case kGfxCmd_SetDepthState: {
            auto* s = in.ReadPointer<ClientDepthState>();
            d.SetDepthState(s ? s->real : nullptr);
            break;
        }
        case kGfxCmd_SetStencilState: {
            auto* s = in.ReadPointer<ClientStencilState>();
            const int32_t ref = in.Read<int32_t>();
            d.SetStencilState(s ? s->real : nullptr, ref);
            break;
        }
        case kGfxCmd_SetRasterState: {
            auto* s = in.ReadPointer<ClientRasterState>();
            d.SetRasterState(s ? s->real : nullptr);
            break;
        }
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
            d.SetTextureTransform(r.unit, r.dimension, r.texGen, r.identity != 0, r.matrix);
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
            if (r.flags & 256u)
                in.ReadUnit(40);
            d.PresentFrame();
            break;
        }
        case kGfxCmd_FinishRendering:
            d.FinishRendering();
            Reply();
            break;
        case kGfxCmd_InsertCPUFence: m_CompletedFences.fetch_add(1, std::memory_order_acq_rel); break;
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
            Reply();
            break;
        case kGfxCmd_Quit:
            Reply();
            return false;
        case kGfxCmd_CallDisplayList: {
            auto* list = in.ReadPointer<ThreadedDisplayList>();
            if (list == nullptr) {
                Stop("display list call without a list in command", id);
                break;
            }
            list->Commands().ReadParameters(in);
            if (listDepth >= kMaxListDepth) {
                Stop("display lists nested too deeply at command", id);
            } else {
                PatchableData& data = list->Commands();
                CommandReader listReader(data.bytes.data(), data.bytes.size());
                Run(listReader, listDepth + 1);
            }
            // A call from the main stream carries the reference the client took for it; calls inside a list are
            // held by the outer list.
            if (listDepth == 0)
                list->Release();
            break;
        }
        case kGfxCmd_EndDisplayList:
            if (listDepth > 0)
                return true;
            Stop("display-list end outside a list at command", id);
            break;
        default: Stop("unknown command id", id); break;
        }
        if (in.Failed() && !Stopped())
            Stop("command record cut short at command", id);
    }
    return true;
}
