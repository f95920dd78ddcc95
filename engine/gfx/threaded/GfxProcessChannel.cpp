// A device client and its render worker in two processes: the shared memory they meet in, the worker process's
// loop and the client's creation with its checks of the other side.
#include "engine/gfx/threaded/GfxProcessChannel.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>
#include <cstdio>
#include <new>

#include "engine/core/log/Log.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/threaded/CommandStream.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"

namespace {
constexpr size_t kPage = 4096;
// Rounds up to whole pages; the mask works because kPage is a power of two. 4097 gives 8192, 4096
// stays 4096 and 0 stays 0, so a zero ring size must be replaced before it gets here.
size_t RoundToPage(size_t bytes) {
    return (bytes + kPage - 1) & ~(kPage - 1);
}
} // namespace

std::unique_ptr<GfxProcessChannel> GfxProcessChannel::Create(size_t ringBytes) {
    if (ringBytes == 0)
        ringBytes = CommandRing::kDefaultBytes;
    const size_t repliesBytes = RoundToPage(sizeof(GfxProcessReplies));
    // Both parts are whole pages, so the ring block starts on a page boundary. The replies take
    // 262192 bytes (48 before `data`, then 262144), which rounds up to 65 pages or 266240 bytes.
    const size_t total = repliesBytes + RoundToPage(ringBytes);
    // MFD_CLOEXEC closes the descriptor on exec: a forked worker keeps it, but a program started
    // with exec needs a duplicate or the flag cleared.
    const int fd = memfd_create("tavro-gfx-channel", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, off_t(total)) != 0) {
        char text[96];
        std::snprintf(text, sizeof(text), "GfxProcessChannel: no shared memory for the command ring (errno:%d)", errno);
        ErrorString(text);
        if (fd >= 0)
            close(fd);
        return nullptr;
    }
    // MAP_SHARED lets each process see the other's writes; a private mapping would split into
    // separate copies after fork.
    void* memory = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        ErrorString("GfxProcessChannel: the shared memory could not be mapped");
        close(fd);
        return nullptr;
    }
    std::unique_ptr<GfxProcessChannel> channel(new GfxProcessChannel());
    // From here the channel owns the descriptor and the mapping, and its destructor gives both
    // back. The exits above have to close the descriptor themselves.
    channel->m_Fd = fd;
    channel->m_Memory = memory;
    channel->m_Bytes = total;
    // The memory is zero-filled: a valid empty record and an empty ring.
    channel->m_Replies = new (memory) GfxProcessReplies();
    channel->m_Ring = static_cast<uint8_t*>(memory) + repliesBytes;
    channel->m_RingBytes = RoundToPage(ringBytes);
    return channel;
}

// Ends only this process's hold on the memory; the kernel keeps it while the other process still
// maps it or has a descriptor. A client or worker using the block must be gone first.
GfxProcessChannel::~GfxProcessChannel() {
    if (m_Memory != nullptr)
        munmap(m_Memory, m_Bytes);
    if (m_Fd >= 0)
        close(m_Fd);
}

namespace {
// What the program reply holds before its variable parts.
struct ProgramReplyHead {
    // The head travels as raw bytes, so both processes must agree on this 20-byte layout.
    int32_t implType;
    int32_t kind;
    uint8_t perFogMode, hasParameters, hasChannels, unused;
    uint32_t parametersBytes;
    uint32_t errorCount;
};
} // namespace

// Builds the whole reply in `out` before touching the shared memory: head, parameter description,
// channel bytes, then each error as a 4-byte length and its text. A single error "bad" and nothing
// else makes 20 + 4 + 3 = 27 bytes. It does not bump `replies.replies`; that is left to the
// caller.
bool WriteProgramReply(GfxProcessReplies& replies, const GpuProgram* program, const GpuProgramCreateInfo& info) {
    std::vector<uint8_t> parameters;
    if (info.parameters)
        info.parameters->WriteDescription(parameters);
    ProgramReplyHead head{program != nullptr ? program->GetImplType() : -1, info.kind, uint8_t(info.parametersPerFogMode),
                          uint8_t(info.parameters != nullptr), uint8_t(info.channels != nullptr), 0,
                          uint32_t(parameters.size()), uint32_t(info.errors.size())};
    std::vector<uint8_t> out(sizeof(head));
    std::memcpy(out.data(), &head, sizeof(head));
    out.insert(out.end(), parameters.begin(), parameters.end());
    if (info.channels) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(info.channels.get());
        out.insert(out.end(), bytes, bytes + sizeof(VertexChannelBindings));
    }
    for (const std::string& error : info.errors) {
        const uint32_t length = uint32_t(error.size());
        out.insert(out.end(), reinterpret_cast<const uint8_t*>(&length), reinterpret_cast<const uint8_t*>(&length) + 4);
        out.insert(out.end(), error.begin(), error.end());
    }
    if (out.size() > GfxProcessReplies::kDataBytes) {
        // Zero is shorter than the head, so ReadProgramReply refuses it instead of reading an
        // earlier reply again.
        replies.dataBytes = 0;
        return false;
    }
    std::memcpy(replies.data, out.data(), out.size());
    replies.dataBytes = uint32_t(out.size());
    return true;
}

bool ReadProgramReply(const GfxProcessReplies& replies, int& implType, GpuProgramCreateInfo& output) {
    const size_t size = std::min<size_t>(replies.dataBytes, GfxProcessReplies::kDataBytes);
    ProgramReplyHead head{};
    if (size < sizeof(head))
        return false;
    std::memcpy(&head, replies.data, sizeof(head));
    size_t at = sizeof(head);
    // `at` never passes `size`, so this subtraction cannot wrap; the later length checks rely on
    // the same rule.
    if (head.parametersBytes > size - at)
        return false;
    GpuProgramParameters parameters;
    if (head.hasParameters && !parameters.ReadDescription(replies.data + at, head.parametersBytes))
        return false;
    at += head.parametersBytes;
    VertexChannelBindings channels;
    if (head.hasChannels) {
        if (size - at < sizeof(channels))
            return false;
        std::memcpy(&channels, replies.data + at, sizeof(channels));
        at += sizeof(channels);
    }
    std::vector<std::string> errors;
    // A wrong count ends early, since each round uses up at least 4 bytes or returns.
    for (uint32_t i = 0; i < head.errorCount; ++i) {
        uint32_t length = 0;
        if (size - at < 4)
            return false;
        std::memcpy(&length, replies.data + at, 4);
        at += 4;
        if (length > size - at)
            return false;
        errors.emplace_back(reinterpret_cast<const char*>(replies.data + at), length);
        at += length;
    }
    if (at != size)
        return false;
    // `output` and `implType` are written only from here on, once the whole reply has parsed, so a
    // failure leaves both as they were.
    implType = head.implType;
    output.kind = head.kind;
    output.parametersPerFogMode = head.perFogMode != 0;
    if (head.hasParameters)
        output.GetParameters() = std::move(parameters);
    if (head.hasChannels)
        output.GetChannels() = channels;
    output.errors.insert(output.errors.end(), errors.begin(), errors.end());
    return true;
}

int RunGfxWorkerProcess(GfxProcessChannel& channel, GfxDevice& real) {
    GfxProcessReplies& replies = channel.Replies();
    replies.capsBytes.store(uint32_t(DeviceCapsReplyBytes(GetDeviceCaps()).size), std::memory_order_relaxed);
    replies.version.store(GfxProcessReplies::kVersion, std::memory_order_relaxed);
    // The magic is stored last and with release order: a client that loads it with acquire and
    // finds it set also sees the version and the record size.
    replies.magic.store(GfxProcessReplies::kMagic, std::memory_order_release);
    CommandRing ring(channel.RingBlock(), channel.RingBytes());
    GfxDeviceWorker worker(real, &ring);
    worker.ServeProcess(&replies);
    return worker.RunOnThisThread() ? 0 : 1;
}

GfxDevice* CreateProcessDeviceClient(GfxProcessChannel& channel) {
    LogString("GfxDevice: creating device client; threaded=1\n");
    SetGfxThreadingMode(kGfxThreadingClientThreaded);
    GfxDeviceClientOptions options;
    options.ringBytes = channel.RingBytes();
    // The client works directly in the channel's memory, so the channel must outlive it, including
    // the quit its destructor sends.
    options.externalRing = channel.RingBlock();
    auto* client = new GfxDeviceClient(nullptr, true, false, options, &channel.Replies());
    if (!client->QueryDeviceCaps()) {
        // The destructor tells the other side to quit.
        delete client;
        SetGfxThreadingMode(kGfxThreadingDirect);
        return nullptr;
    }
    return client;
}
