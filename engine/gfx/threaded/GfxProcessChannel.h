#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class GfxDevice;
class GpuProgram;
struct GpuProgramCreateInfo;

// What a render worker in another process answers a client-process device client (flag 8), in memory both map.
// The worker side announces itself (magic, version, the size of its capability record) before it reads anything;
// every answer a client waits for bumps `replies` (after its values are stored), presents bump `presents`, CPU
// fences `fences`. Commands that return values or pixels leave them here, never in the client's memory.
struct GfxProcessReplies {
    static constexpr uint32_t kMagic = 0x47465854u; // "TXFG"
    static constexpr uint32_t kVersion = 1;
    // Read-back bytes one answer may carry (a 256 x 256 RGBA capture).
    static constexpr size_t kDataBytes = 256u * 1024u;

    std::atomic<uint32_t> magic{0};
    std::atomic<uint32_t> version{0};
    std::atomic<uint32_t> capsBytes{0};
    // Words both sides sleep on (SharedWait): answers posted, presents made, fences passed.
    std::atomic<uint32_t> replies{0};
    std::atomic<uint32_t> presents{0};
    std::atomic<uint32_t> fences{0};
    // The worker will answer nothing more (it stopped or lost step); the client's waits return.
    std::atomic<uint32_t> stopped{0};
    int32_t value = 0;
    int32_t pair[2] = {0, 0};
    uint32_t dataBytes = 0;
    alignas(16) uint8_t data[kDataBytes];
};

// The shared memory between a client and its worker in another process: the replies, then the command ring's
// block (control words and bytes). Made by the client's process before it starts the other (fork keeps the
// mapping; another program maps Descriptor()). Anonymous (memfd), so nothing outside the two processes reaches it.
class GfxProcessChannel {
public:
    // Null when the memory cannot be had (the error is logged).
    static std::unique_ptr<GfxProcessChannel> Create(size_t ringBytes);
    ~GfxProcessChannel();
    GfxProcessChannel(const GfxProcessChannel&) = delete;
    GfxProcessChannel& operator=(const GfxProcessChannel&) = delete;

    GfxProcessReplies& Replies() { return *m_Replies; }
    void* RingBlock() { return m_Ring; }
    size_t RingBytes() const { return m_RingBytes; }
    int Descriptor() const { return m_Fd; }

private:
    GfxProcessChannel() = default;
    int m_Fd = -1;
    void* m_Memory = nullptr;
    size_t m_Bytes = 0;
    GfxProcessReplies* m_Replies = nullptr;
    void* m_Ring = nullptr;
    size_t m_RingBytes = 0;
};

// A program made by the worker process, as its reply carries it back in `data`: the program's kind of
// implementation (-1: no program), then what creation handed back beside it (the kind, the per-fog-mode flag, the
// parameter description, the vertex channels, the errors). False when it does not fit.
bool WriteProgramReply(GfxProcessReplies& replies, const GpuProgram* program, const GpuProgramCreateInfo& info);
// The client's side: fills `output` and answers the implementation kind (-1: no program); false (output
// untouched) when the reply is not one WriteProgramReply wrote.
bool ReadProgramReply(const GfxProcessReplies& replies, int& implType, GpuProgramCreateInfo& output);

// The worker side, in the other process: announces itself in the channel and replays the client's commands on
// `real` on the calling thread until the client's Quit. Returns 0 after Quit, 1 when it had to stop.
int RunGfxWorkerProcess(GfxProcessChannel& channel, GfxDevice& real);

// The client side: a client-process device client over the channel (threaded: its waits wait for the other
// process). It checks the other side's announcement and capability reply (magic, version, record size) and
// refuses a peer that does not match: null, logged, and the other side is told to quit.
GfxDevice* CreateProcessDeviceClient(GfxProcessChannel& channel);
