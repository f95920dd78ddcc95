/*
 * Moves downloaded bytes from the main thread to one loading thread per stream and publishes the
 * result back. FeedDownloadData packs bytes into pooled chunks on a queue; the loading thread
 * takes full chunks, parses the header out of the first, then feeds a file stream that lives in
 * memory or in the cache. Once the download is complete and the queue is empty, an end check
 * compares sizes and finishes the file stream. Meanwhile UpdateWebStreams compares the processed
 * size with the header's level table and marks streams ready. File-stream creation and
 * replacement, the stream list and reference counts share the global mutex; the queue and the
 * chunk pool have their own.
 */
#include "engine/bundles/WebStream.h"

#include <cstring>
#include <set>
#include <vector>

#include "engine/bundles/DiskCacheFileStream.h"
#include "engine/bundles/FileStream.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"

namespace {

// With 131,072-byte chunks this caps one stream at 1,179,648 bytes in flight, counting both queued
// chunks and the one being processed.
constexpr int kMaxChunksPerStream = 9;
constexpr size_t kMaxPooledChunks = 4;
constexpr double kWebStreamWait = 0.05;

std::atomic<void (*)(WWW*)> gRequestRelease{nullptr};

// The main mutex has to be recursive: UpdateWebStreams holds it while IntegrateLevels locks it
// again to unlist a stream. The chunk pool has its own lock, so taking a chunk does not wait for a
// per-frame update.
struct WebStreamGlobals {
    Mutex mutex; // recursive
    std::set<WebStream*> listed;
    Mutex poolMutex;
    std::vector<uint8_t*> pool;
    std::atomic<int> alive{0};
};

WebStreamGlobals& Globals() {
    // Never deleted, so a stream released during static destruction still finds its mutexes and
    // the pool.
    static WebStreamGlobals* globals = new WebStreamGlobals();
    return *globals;
}

[[maybe_unused]] const bool gWebStreamsRegistered =
    RuntimeInitCleanupRegistry::Register(0, nullptr, &ShutdownWebStreams);

} // namespace

Mutex& GetWebStreamMutex() {
    return Globals().mutex;
}

int GetWebStreamCount() {
    return Globals().alive.load();
}

WebStream::WebStream(const char* cacheURL, int32_t version, uint32_t expectedCrc)
    : m_CacheURL(cacheURL != nullptr ? cacheURL : ""), m_Version(version), m_ExpectedCrc(expectedCrc) {
    m_WritesCache = !m_CacheURL.empty();
    ++Globals().alive;
    m_Thread.SetName("TavroWebStream");
    m_Thread.Run(&WebStream::LoadingThreadEntry, this);
    Mutex::AutoLock lock(Globals().mutex);
    Globals().listed.insert(this);
    m_Listed = true;
}

WebStream::~WebStream() {
    m_Quit = true;
    // The thread is joined before the global mutex is taken, because CreateFileStream on that
    // thread may be waiting for the same mutex. After the join nothing else touches the queue, so
    // it is emptied below without its lock.
    m_Thread.WaitForExit(true);
    {
        Mutex::AutoLock lock(Globals().mutex);
        m_FileStream.reset();
        if (m_Listed) {
            Globals().listed.erase(this);
            m_Listed = false;
        }
    }
    for (const QueuedChunk& queued : m_Queue)
        ReleaseChunk(queued.chunk);
    if (m_Request != nullptr)
        if (auto release = gRequestRelease.load(std::memory_order_acquire))
            release(m_Request);
    --Globals().alive;
}

void WebStream::SetRequestRelease(void (*release)(WWW* request)) {
    gRequestRelease.store(release, std::memory_order_release);
}

void WebStream::Retain() {
    Mutex::AutoLock lock(Globals().mutex);
    ++m_RefCount;
}

// The count starts at 0, so each owner must call Retain first. With two owners the first Release
// takes 2 to 1 and the second sees 1 and destroys. Deletion happens after the lock is dropped,
// since the destructor joins a thread that may need this mutex.
void WebStream::Release() {
    bool destroy = false;
    {
        Mutex::AutoLock lock(Globals().mutex);
        destroy = m_RefCount <= 1;
        --m_RefCount;
    }
    if (destroy)
        TAVRO_DELETE(this, kMemFile);
}

std::string WebStream::GetError() const {
    Mutex::AutoLock lock(m_ErrorMutex);
    return m_Error;
}

void WebStream::Fail(const std::string& error) {
    {
        Mutex::AutoLock lock(m_ErrorMutex);
        if (m_Error.empty())
            m_Error = error;
    }
    // Set after the text is stored, so whoever sees the failed flag also finds the message.
    m_Failed.store(true, std::memory_order_release);
}

// Reads the atomic flag and not m_CacheURL, because the loading thread may clear that string when
// it falls back to memory.
bool WebStream::IsCached() const {
    return m_WritesCache.load(std::memory_order_acquire);
}

bool WebStream::IsDone() const {
    if (IsFailed())
        return true;
    // The CRC needs the whole download, so being ready is not enough here: the end check must have
    // run as well.
    if (m_ExpectedCrc != 0)
        return IsFinished() && IsReady();
    return IsReady();
}

void WebStream::SetThreadPriority(int32_t priority) {
    m_Thread.SetPriority(priority);
}

// --- Chunks ----------------------------------------------------------------------------------------------------

uint8_t* WebStream::AcquireChunk() {
    // Reserves a slot first and gives it back if that was one too many: the ninth request makes
    // the count 9 and passes, the tenth makes it 10, backs out and sleeps. A null return leaves
    // the count as it was.
    while (m_ChunksHeld.fetch_add(1, std::memory_order_acq_rel) + 1 > kMaxChunksPerStream) {
        m_ChunksHeld.fetch_sub(1, std::memory_order_acq_rel);
        // A stream whose thread has stopped takes no more bytes.
        if (IsFailed() || IsFinished() || !m_Thread.IsRunning())
            return nullptr;
        Thread::Sleep(kWebStreamWait);
    }
    WebStreamGlobals& globals = Globals();
    {
        Mutex::AutoLock lock(globals.poolMutex);
        if (!globals.pool.empty()) {
            uint8_t* chunk = globals.pool.back();
            globals.pool.pop_back();
            return chunk;
        }
    }
    uint8_t* chunk = static_cast<uint8_t*>(TAVRO_MALLOC_NULL(kMemFile, kWebStreamChunkSize));
    if (chunk == nullptr)
        m_ChunksHeld.fetch_sub(1, std::memory_order_acq_rel);
    return chunk;
}

void WebStream::ReleaseChunk(uint8_t* chunk) {
    m_ChunksHeld.fetch_sub(1, std::memory_order_acq_rel);
    WebStreamGlobals& globals = Globals();
    Mutex::AutoLock lock(globals.poolMutex);
    if (globals.pool.size() >= kMaxPooledChunks)
        TAVRO_FREE(kMemFile, chunk);
    else
        globals.pool.push_back(chunk);
}

// Tops up the last partial chunk before starting a new one. Feeding 300,000 bytes into an empty
// queue gives chunks of 131,072, 131,072 and 37,856 bytes; a further 100,000 puts 93,216 into the
// third and 6,784 into a fourth.
void WebStream::FeedDownloadData(const uint8_t* data, size_t length, bool isDone) {
    while (length > 0) {
        uint8_t* chunk = nullptr;
        size_t fill = 0;
        m_QueueMutex.Lock();
        if (m_Queue.empty() || m_Queue.back().size >= kWebStreamChunkSize) {
            m_QueueMutex.Unlock();
            chunk = AcquireChunk();
            if (chunk == nullptr)
                break;
        } else {
            chunk = m_Queue.back().chunk;
            fill = m_Queue.back().size;
            // The partial chunk leaves the queue while it is filled, so the copy needs no lock and
            // the loading thread cannot take it half written.
            m_Queue.pop_back();
            m_QueueMutex.Unlock();
        }
        const size_t copied = std::min(kWebStreamChunkSize - fill, length);
        std::memcpy(chunk + fill, data, copied);
        data += copied;
        length -= copied;
        Mutex::AutoLock lock(m_QueueMutex);
        m_Queue.push_back(QueuedChunk{fill + copied, chunk});
        NoteWorkQueued();
    }
    if (isDone) {
        // Must follow the queuing of the last bytes: the loading thread treats this flag with an
        // empty queue as the end of the stream.
        m_DownloadComplete.store(true, std::memory_order_release);
        Mutex::AutoLock lock(m_QueueMutex);
        NoteWorkQueued();
    }
}

// Work exists when the front chunk is full or the download is complete; a partial chunk alone does
// not count, as the thread will not take it yet. After EndWork no token is taken, since no thread
// would be left to let it go.
void WebStream::NoteWorkQueued() {
    if (m_Work.has_value() || m_ThreadEnded)
        return;
    const bool complete = m_DownloadComplete.load(std::memory_order_acquire);
    if (complete || (!m_Queue.empty() && m_Queue.front().size >= kWebStreamChunkSize))
        m_Work.emplace("web stream");
}

void WebStream::EndWork() {
    Mutex::AutoLock lock(m_QueueMutex);
    m_ThreadEnded = true;
    m_Work.reset();
}

// --- Loading thread --------------------------------------------------------------------------------------------

int32_t WebStream::LoadingThreadEntry(void* self) {
    static_cast<WebStream*>(self)->LoadingThread();
    return 0;
}

void WebStream::LoadingThread() {
    while (!m_Quit.load(std::memory_order_acquire) && !m_Thread.IsQuitSignaled()) {
        // Download complete is read once for the pass, which then takes chunks until the queue has none ready. Read
        // under the lock: the main thread sets it before it takes the work token under the same lock.
        m_QueueMutex.Lock();
        const bool complete = m_DownloadComplete.load(std::memory_order_acquire);
        m_QueueMutex.Unlock();
        if (!RunLoadingPass(complete))
            return;
    }
    // Reached only through a quit; the other exits have already run EndWork and dealt with the
    // file stream.
    if (m_FileStream != nullptr)
        m_FileStream->Abort();
    EndWork();
}

namespace {
std::atomic<void (*)(WebStream&)> gChunkProcessedHook{nullptr};
} // namespace

void WebStream::SetChunkProcessedHookForTests(void (*hook)(WebStream& stream)) {
    gChunkProcessedHook.store(hook, std::memory_order_release);
}

bool WebStream::RunLoadingPass(bool complete) {
    while (!m_Quit.load(std::memory_order_acquire) && !m_Thread.IsQuitSignaled()) {
        m_QueueMutex.Lock();
        const bool empty = m_Queue.empty();
        if (empty && complete) {
            m_QueueMutex.Unlock();
            EndCheck();
            EndWork();
            return false;
        }
        // A partial chunk is left alone until the download is complete, because FeedDownloadData
        // may still take it back to fill it.
        if (empty || (m_Queue.front().size < kWebStreamChunkSize && !complete)) {
            // Waiting for bytes. A download that completed after this pass began leaves the work token held: the
            // next pass, after the sleep, has the rest and the end check to do.
            if (!m_DownloadComplete.load(std::memory_order_acquire))
                m_Work.reset();
            m_QueueMutex.Unlock();
            Thread::Sleep(kWebStreamWait);
            return true;
        }
        const QueuedChunk queued = m_Queue.front();
        m_Queue.pop_front();
        m_QueueMutex.Unlock();
        const bool ok = ProcessChunk(queued.chunk, queued.size);
        ReleaseChunk(queued.chunk);
        if (!ok) {
            // Only the end check finishes a stream; a failed chunk just ends the thread (IsDone answers through
            // the failure).
            EndWork();
            return false;
        }
        if (auto hook = gChunkProcessedHook.load(std::memory_order_acquire))
            hook(*this);
    }
    return true;
}

bool WebStream::ProcessChunk(const uint8_t* data, size_t size) {
    const uint8_t* area = data;
    size_t length = size;
    if (!m_HeaderParsed) {
        // The header must lie entirely within the first chunk; any result other than OK fails the
        // stream, with no second try when more bytes arrive.
        if (ParseWebStreamHeader(m_Header, data, data + size) != kWebStreamHeaderOK) {
            Fail(kWebStreamErrorHeader);
            m_Quit = true;
            return false;
        }
        m_HeaderParsed = true;
        area = data + m_Header.headerSize;
        length = size - m_Header.headerSize;
    }
    bool createdNow = false;
    if (m_FileStream == nullptr) {
        CreateFileStream();
        createdNow = true;
    }
    if (length > 0) {
        m_FileStream->Feed(area, length);
        if (m_FileStream->HasError()) {
            // Falling back is possible only while handling the chunk that created the file stream:
            // its bytes are still here to be fed again, whereas earlier chunks would already be
            // back in the pool.
            if (createdNow && !m_CacheURL.empty()) {
                // The cache could not take it (no space, no folder): keep the bundle in memory instead.
                m_FileStream->Abort();
                {
                    // The main thread uses m_FileStream under this mutex, so it sees the old
                    // stream, none, or the new one. UpdateLevels skips a stream that has none.
                    Mutex::AutoLock lock(Globals().mutex);
                    m_FileStream.reset();
                    m_CacheURL.clear();
                    m_WritesCache = false;
                }
                CreateFileStream();
                m_FileStream->Feed(area, length);
            }
            if (m_FileStream->HasError()) {
                Fail(m_FileStream->GetError());
                m_FileStream->Abort();
                return false;
            }
        }
    }
    // Counts data-area bytes as downloaded, before decompression and without the header.
    m_BytesProcessed.fetch_add(uint32_t(length), std::memory_order_acq_rel);
    return true;
}

void WebStream::CreateFileStream() {
    Mutex::AutoLock lock(Globals().mutex);
    // A complete size of 1,000 with a 60-byte header gives 940; a size below the header's gives 0
    // and does not wrap around.
    const uint32_t expected =
        m_Header.completeFileSize >= m_Header.headerSize ? m_Header.completeFileSize - m_Header.headerSize : 0;
    if (m_Header.compressed) {
        std::unique_ptr<CompressedFileStream> lzma;
        if (!m_CacheURL.empty())
            lzma = std::make_unique<CompressedFileStreamDiskCache>(m_CacheURL, m_Version);
        else
            lzma = std::make_unique<CompressedFileStreamMemory>();
        // Both limits must be in place before the first Feed, which ProcessChunk calls after this
        // method returns.
        lzma->SetSizeLimit(WebStreamDataAreaLimit(m_Header));
        lzma->SetPackedSizeLimit(WebStreamPackedSize(m_Header));
        m_FileStream = std::move(lzma);
    } else {
        std::unique_ptr<UncompressedFileStream> plain;
        if (!m_CacheURL.empty())
            plain = std::make_unique<UncompressedFileStreamDiskCache>(m_CacheURL, m_Version);
        else
            plain = std::make_unique<UncompressedFileStream>();
        plain->SetExpectedSize(expected);
        m_FileStream = std::move(plain);
    }
    m_FileStream->SetExpectedCrc(m_ExpectedCrc);
}

void WebStream::EndCheck() {
    if (m_FileStream == nullptr) {
        // The download ended before the header was complete.
        Fail(kWebStreamErrorHeader);
    } else if (m_FileStream->GetProcessedSize() != m_FileStream->GetTotalSize() && !IsFailed()) {
        Fail(kWebStreamErrorLength);
        m_FileStream->Abort();
    } else if (!IsFailed()) {
        m_FileStream->Finish();
        if (m_FileStream->HasError())
            Fail(m_FileStream->GetError());
    }
    // Stored last, and after a failure too, so a thread that sees the stream finished also sees
    // the outcome of the check.
    m_Finished.store(true, std::memory_order_release);
}

// --- Main thread -----------------------------------------------------------------------------------------------

void WebStream::UpdateLevels() {
    // A failed stream keeps what it unpacked until its last reference goes, like any other.
    if (m_FileStream == nullptr || IsFailed())
        return;
    IntegrateLevels();
}

void WebStream::IntegrateLevels() {
    FileStream& stream = *m_FileStream;
    const int levelCount = int(m_Header.levels.size());
    // Read before the processed size: if the stream was finished here, the size read next is
    // final, and a level still short of data is a real error and not one about to arrive.
    const bool finished = IsFinished();
    if (m_LevelsIntegrated < levelCount) {
        int count = m_LevelsIntegrated;
        const uint32_t processed = stream.GetProcessedSize();
        // Levels are counted in table order up to the first incomplete one. With ends at 1,000,
        // 5,000 and 9,000 and 6,000 bytes processed, the count is 2.
        while (count < levelCount && m_Header.levels[size_t(count)].end <= processed)
            ++count;
        if (count == m_LevelsIntegrated) {
            // A finished stream whose level table promises more than it held would never become ready.
            if (finished && uint32_t(count) < m_Header.levelsNeeded)
                Fail(kWebStreamErrorLength);
            return;
        }
        if (!stream.IsInMemory()) {
            // Levels of a disk-cache stream are held back until the end check has run, even when
            // their bytes have arrived.
            if (!finished)
                return;
        } else if (!stream.RefreshDirectory(false)) {
            // m_LevelsIntegrated stays unchanged when the directory cannot be read yet, so the
            // next update tries again.
            return;
        }
        m_LevelsIntegrated = count;
    }
    m_Ready.store(uint32_t(m_LevelsIntegrated) >= m_Header.levelsNeeded, std::memory_order_release);
    // With every level integrated there is nothing left to update, so the stream drops out of the
    // per-frame list.
    if (m_LevelsIntegrated >= levelCount && m_Listed) {
        Mutex::AutoLock lock(Globals().mutex);
        Globals().listed.erase(this);
        m_Listed = false;
    }
}

void WebStream::BlockUntilLoaded() {
    // Waits without the global mutex, which the thread may need to create its file stream. The
    // thread runs until the end check, a failed chunk or a quit, so the last FeedDownloadData call
    // should come first.
    m_Thread.WaitForExit(false);
    Mutex::AutoLock lock(Globals().mutex);
    UpdateLevels();
}

void UpdateWebStreams() {
    // Before the lock: a loading thread that makes its file stream takes it.
    SyncBackgroundWork();
    WebStreamGlobals& globals = Globals();
    Mutex::AutoLock lock(globals.mutex);
    for (auto it = globals.listed.begin(); it != globals.listed.end();) {
        WebStream* stream = *it;
        ++it; // the stream may leave the list
        stream->UpdateLevels();
    }
}

void ShutdownWebStreams() {
    WebStreamGlobals& globals = Globals();
    Mutex::AutoLock lock(globals.mutex);
    for (WebStream* stream : globals.listed) {
        stream->m_Quit = true;
        stream->m_Thread.WaitForExit(true);
        // Keeps the destructor from looking for the stream in the list again.
        stream->m_Listed = false;
    }
    globals.listed.clear();
    Mutex::AutoLock pool(globals.poolMutex);
    for (uint8_t* chunk : globals.pool)
        TAVRO_FREE(kMemFile, chunk);
    globals.pool.clear();
}
