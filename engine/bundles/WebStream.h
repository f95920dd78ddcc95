#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/bundles/WebStreamFormat.h"
#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/threads/BackgroundWork.h"
#include "engine/core/threads/Mutex.h"
#include "engine/core/threads/Thread.h"

class FileStream;
class WWW;

// One downloading web stream. The WWW request copies each arrival of bytes into 131,072-byte chunks on the main
// thread (FeedDownloadData); the stream's loading thread parses the header from the first chunk, makes the file
// stream (in memory, or written into the download cache when a cache URL is given) and feeds it the chunks; once per
// frame UpdateWebStreams lets the main thread see which levels are complete. The WWW request and the asset bundle
// made from the stream each hold a reference; the last Release (main thread) stops and joins the thread.
//
// Locks: the global web-stream mutex (list, reference counts, file-stream creation and deletion, the per-frame
// update), then the persistent manager's, then the file stream's. The loading thread never holds the queue mutex
// while it processes a chunk. At most 9 chunks per stream are in flight; feeding waits in 0.05 s steps beyond that.
class WebStream {
public:
    // cacheURL null or empty: an in-memory stream.
    WebStream(const char* cacheURL, int32_t version, uint32_t expectedCrc);
    WebStream(const WebStream&) = delete;
    WebStream& operator=(const WebStream&) = delete;

    void Retain();
    void Release();

    // Main thread: queues the bytes; with isDone the download is complete after them.
    void FeedDownloadData(const uint8_t* data, size_t length, bool isDone);
    // Failed, or ready (and, with an expected CRC, finished and verified).
    bool IsDone() const;
    // Waits for the loading thread to end, then updates the levels once.
    void BlockUntilLoaded();
    // Main thread, under the global mutex (UpdateWebStreams takes it).
    void UpdateLevels();
    void SetThreadPriority(int32_t priority);

    bool IsFailed() const { return m_Failed.load(std::memory_order_acquire); }
    bool IsReady() const { return m_Ready.load(std::memory_order_acquire); }
    bool IsFinished() const { return m_Finished.load(std::memory_order_acquire); }
    std::string GetError() const;
    bool IsCached() const;
    // The file stream, once the header arrived; deleted with the stream. Main thread (the loading thread may swap
    // a failed disk stream for a memory one until its first piece is processed).
    FileStream* GetFileStream() const { return m_FileStream.get(); }
    const WebStreamHeader& GetHeader() const { return m_Header; }
    uint32_t GetBytesProcessed() const { return m_BytesProcessed.load(std::memory_order_acquire); }
    int32_t GetAssetBundleInstanceID() const { return m_AssetBundle; }
    void SetAssetBundleInstanceID(int32_t instanceID) { m_AssetBundle = instanceID; }
    int GetLevelsIntegrated() const { return m_LevelsIntegrated; }

    // Tests only: called on a loading thread after each chunk it processed, so a test can act at that point of a
    // pass (null: none).
    static void SetChunkProcessedHookForTests(void (*hook)(WebStream& stream));
    // How a kept request is let go at destruction: requests live in the player module, which installs this before
    // it makes its first stream.
    static void SetRequestRelease(void (*release)(WWW* request));

private:
    ~WebStream();
    template <typename T> friend void TavroDeleteObject(T* pointer, MemLabelId label);
    friend void ShutdownWebStreams();
    static int32_t LoadingThreadEntry(void* self);
    void LoadingThread();
    // One pass of the loading loop with the download-complete value read at its start: false when the thread is to
    // end (the stream ended or failed), true to start a new pass.
    bool RunLoadingPass(bool complete);
    bool ProcessChunk(const uint8_t* data, size_t size);
    void CreateFileStream();
    void EndCheck();
    void IntegrateLevels(); // UpdateLevels of a stream not failed
    void Fail(const std::string& error);
    uint8_t* AcquireChunk();
    void ReleaseChunk(uint8_t* chunk);

    struct QueuedChunk {
        size_t size;
        uint8_t* chunk;
    };

    std::atomic<int> m_ChunksHeld{0};
    std::string m_CacheURL;
    int32_t m_Version;
    int m_LevelsIntegrated = 0;
    int m_RefCount = 0;
    std::atomic<uint32_t> m_BytesProcessed{0};
    int32_t m_AssetBundle = 0;
    uint32_t m_ExpectedCrc;
    std::atomic<bool> m_Ready{false};
    bool m_HeaderParsed = false;
    std::atomic<bool> m_Quit{false};
    std::atomic<bool> m_DownloadComplete{false};
    std::atomic<bool> m_Finished{false};
    std::atomic<bool> m_Failed{false};
    std::atomic<bool> m_Listed{false};
    std::atomic<bool> m_WritesCache{false}; // the cache URL is in use (cleared when the cache cannot take the stream)
    mutable Mutex m_ErrorMutex;
    std::string m_Error;
    WebStreamHeader m_Header;
    Thread m_Thread;
    std::unique_ptr<FileStream> m_FileStream;
    std::deque<QueuedChunk> m_Queue;
    Mutex m_QueueMutex;
    // A request the stream keeps a reference to: nothing sets one today (the request holds the stream, not the
    // other way round), so it stays null; whatever is kept is released at destruction.
    WWW* m_Request = nullptr;
    // Under m_QueueMutex: held while the loading thread has bytes it can process (or the end to check), so a virtual
    // clock waits for it; let go when it waits for more bytes or has ended.
    std::optional<BackgroundWork> m_Work;
    bool m_ThreadEnded = false;
    // Main thread, queue lock held: takes the token when the thread has something to do.
    void NoteWorkQueued();
    void EndWork();
};

// The player loop's per-frame web-stream step: updates the levels of every listed stream. Main thread.
void UpdateWebStreams();
// Engine shut-down (registered with the start-up and shut-down registry): stops and joins every listed stream's
// thread, unlists them and frees the chunk pool. The streams themselves go with their last reference.
void ShutdownWebStreams();
// Streams alive (tests and leak checks).
int GetWebStreamCount();
// The global web-stream mutex.
Mutex& GetWebStreamMutex();
