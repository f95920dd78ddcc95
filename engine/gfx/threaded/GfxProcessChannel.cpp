// A device client and its render worker in two processes: the shared memory they meet in, the worker process's
// loop and the client's creation with its checks of the other side.
#include "engine/gfx/threaded/GfxProcessChannel.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>

#include "engine/core/log/Log.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/threaded/CommandStream.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"

namespace {
constexpr size_t kPage = 4096;
size_t RoundToPage(size_t bytes) {
    return (bytes + kPage - 1) & ~(kPage - 1);
}
} // namespace

std::unique_ptr<GfxProcessChannel> GfxProcessChannel::Create(size_t ringBytes) {
    if (ringBytes == 0)
        ringBytes = CommandRing::kDefaultBytes;
    const size_t repliesBytes = RoundToPage(sizeof(GfxProcessReplies));
    const size_t total = repliesBytes + RoundToPage(ringBytes);
    const int fd = memfd_create("tavro-gfx-channel", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, off_t(total)) != 0) {
        char text[96];
        std::snprintf(text, sizeof(text), "GfxProcessChannel: no shared memory for the command ring (errno:%d)", errno);
        ErrorString(text);
        if (fd >= 0)
            close(fd);
        return nullptr;
    }
    void* memory = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        ErrorString("GfxProcessChannel: the shared memory could not be mapped");
        close(fd);
        return nullptr;
    }
    std::unique_ptr<GfxProcessChannel> channel(new GfxProcessChannel());
    channel->m_Fd = fd;
    channel->m_Memory = memory;
    channel->m_Bytes = total;
    // The memory is zero-filled: a valid empty record and an empty ring.
    channel->m_Replies = new (memory) GfxProcessReplies();
    channel->m_Ring = static_cast<uint8_t*>(memory) + repliesBytes;
    channel->m_RingBytes = RoundToPage(ringBytes);
    return channel;
}

GfxProcessChannel::~GfxProcessChannel() {
    if (m_Memory != nullptr)
        munmap(m_Memory, m_Bytes);
    if (m_Fd >= 0)
        close(m_Fd);
}

int RunGfxWorkerProcess(GfxProcessChannel& channel, GfxDevice& real) {
    GfxProcessReplies& replies = channel.Replies();
    replies.capsBytes.store(uint32_t(DeviceCapsReplyBytes(GetDeviceCaps()).size), std::memory_order_relaxed);
    replies.version.store(GfxProcessReplies::kVersion, std::memory_order_relaxed);
    replies.magic.store(GfxProcessReplies::kMagic, std::memory_order_release);
    CommandRing ring(channel.RingBlock(), channel.RingBytes());
    GfxDeviceWorker worker(real, &ring);
    worker.ServeProcess(&replies);
    return worker.RunOnThisThread() ? 0 : 1;
}

GfxDevice* CreateProcessDeviceClient(GfxProcessChannel& channel) {
    LogString("GfxDevice: creating device client; threaded=1\n");
    GfxDeviceClientOptions options;
    options.ringBytes = channel.RingBytes();
    options.externalRing = channel.RingBlock();
    auto* client = new GfxDeviceClient(nullptr, true, false, options, &channel.Replies());
    if (!client->QueryDeviceCaps()) {
        // The destructor tells the other side to quit.
        delete client;
        return nullptr;
    }
    return client;
}
