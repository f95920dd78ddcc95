#include <atomic>
#include <cstdio>
#include <thread>

#include "engine/core/log/Log.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"
#include "engine/gfx/threaded/GfxProcessChannel.h"

GfxDevice* CreateDeviceClient(int renderer, uint32_t flags, size_t ringBytes, void* externalBuffer) {
    const RealGfxDeviceFactory factory = GetRealGfxDeviceFactory();
    if ((flags & kGfxClientRealDeviceOnly) != 0)
        return factory != nullptr ? factory(renderer, (flags & kGfxClientFactoryFlag) != 0) : nullptr;
    const bool threaded = (flags & kGfxClientThreaded) != 0;
    char line[64];
    std::snprintf(line, sizeof(line), "GfxDevice: creating device client; threaded=%i\n", threaded ? 1 : 0);
    LogString(line);
    SetGfxThreadingMode(threaded ? kGfxThreadingClientThreaded : kGfxThreadingClientUnthreaded);
    GfxDeviceClientOptions options;
    options.ringBytes = ringBytes;
    options.externalRing = externalBuffer;
    options.startWorker = (flags & kGfxClientWorkerNotStarted) == 0;
    if ((flags & kGfxClientProcess) != 0) {
        auto* client = new GfxDeviceClient(nullptr, threaded, false, options);
        if (!client->QueryDeviceCaps()) {
            delete client;
            SetGfxThreadingMode(kGfxThreadingDirect);
            return nullptr;
        }
        return client;
    }
    auto* client = new GfxDeviceClient(GfxDeviceClient::RealFromWorker{}, threaded, options);
    if (renderer == kGfxRendererOpenGLES30)
        SetGfxDevice(client);
    // The worker makes the real device, and starts its thread over it unless the caller starts it later.
    GfxDevice* real = client->Worker().Startup(renderer, threaded && options.startWorker,
                                               (flags & kGfxClientFactoryFlag) != 0);
    if (real == nullptr) {
        SetGfxThreadingMode(kGfxThreadingDirect);
        // A client installed as the main-thread device goes with that record, so nothing is left pointing at it.
        if (GetGfxDevicePtr() == client)
            SetGfxDevice(nullptr);
        else
            delete client;
        return nullptr;
    }
    client->SetRealDevice(real);
    return client;
}

bool GfxDeviceClient::QueryDeviceCaps(uint32_t blockSize) {
    // Asked only of a worker elsewhere: a client with a worker of its own has its device's capabilities already
    // (TakeCapsFrom), and an unstarted worker of its own would never fill the block it polls.
    if (m_Worker != nullptr) {
        ErrorString("GfxDeviceClient: QueryDeviceCaps is for a worker in another process");
        return false;
    }
    DisplayListContext* current = m_CurrentQueue;
    m_CurrentQueue = &m_Queues[0];
    Out().WriteCommand(kGfxCmd_QueryDeviceCaps);
    ReadbackData(m_ReadbackBuffer, blockSize);
    m_CurrentQueue = current;
    // A worker process of another protocol or record layout would misread every command and its reply would land in
    // the wrong fields: the client refuses it. Otherwise at most this build's record (288 bytes or less) is copied.
    const size_t expected = DeviceCapsReplyBytes(GetDeviceCaps()).size;
    if (m_Process != nullptr && (m_Process->magic.load(std::memory_order_acquire) != GfxProcessReplies::kMagic ||
                                 m_Process->version.load() != GfxProcessReplies::kVersion ||
                                 m_Process->capsBytes.load() != expected)) {
        char text[256];
        std::snprintf(text, sizeof(text),
                      "GfxDeviceClient: the worker process speaks version %u with a %u-byte capability record; "
                      "this client needs version %u and %u bytes",
                      unsigned(m_Process->version.load()), unsigned(m_Process->capsBytes.load()),
                      unsigned(GfxProcessReplies::kVersion), unsigned(expected));
        ErrorString(text);
        return false;
    }
    SetDeviceCapsFromReply(GetDeviceCaps(), m_ReadbackBuffer.data(), m_ReadbackBuffer.size());
    return true;
}

void GfxDeviceClient::ReadbackData(std::vector<uint8_t>& into, uint32_t blockSize) {
    into.clear();
    CommandWriter& out = m_Queues[0].stream;
    if (out.Ring() == nullptr) {
        ErrorString("GfxDeviceClient: an in-stream reply needs the command ring");
        return;
    }
    const size_t slotBytes = (size_t(blockSize) + 7u) & ~size_t(3);
    if (slotBytes > out.Ring()->Capacity()) {
        ErrorString("GfxDeviceClient: an in-stream reply slot is larger than the command ring");
        return;
    }
    out.WriteUnit(blockSize);
    // A full slot (a count of exactly the block size) means the reply goes on in the next one, so a reply longer
    // than one block arrives whole; a shorter count, 0 included, ends it. An empty block could never end a reply.
    for (;;) {
        auto* block = static_cast<uint8_t*>(out.ReserveUnit(slotBytes));
        std::atomic_ref<int32_t> count(*reinterpret_cast<int32_t*>(block));
        count.store(-1, std::memory_order_relaxed);
        out.Publish();
        // The reader elsewhere posts nothing: the count word, no longer -1, is the answer.
        int32_t n = -1;
        while ((n = count.load(std::memory_order_acquire)) == -1) {
            if (m_Process != nullptr && m_Process->stopped.load(std::memory_order_acquire) != 0)
                return;
            std::this_thread::yield();
        }
        if (n > 0 && uint32_t(n) <= blockSize)
            into.insert(into.end(), block + 4, block + 4 + n);
        if (blockSize == 0 || n < 0 || uint32_t(n) != blockSize)
            return;
    }
}
