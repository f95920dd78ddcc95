/*
 * Builds the process-wide memory manager on first use, inside a static arena, and holds its slower
 * paths: failed allocations, finding a block's owner, moving blocks between allocators, thread
 * set-up and shut-down. Labels start out on the fallback allocator. The main thread's first
 * ThreadInitialize builds the other allocators and repoints the labels; its ThreadCleanup destroys
 * them and points the labels back. A block whose owner is not known is traced by asking the
 * allocators in turn whether they contain it. A separate map under its own mutex records
 * allocations made outside the manager.
 */
#include "engine/core/memory/MemoryManager.h"

#include <iterator>
#include <mutex>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <sched.h>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/DynamicHeapAllocator.h"
#include "engine/core/memory/IphoneNewLabelAllocator.h"
#include "engine/core/memory/LowLevelAllocator.h"
#include "engine/core/memory/StackAllocator.h"
#include "engine/core/memory/StlAllocator.h"
#include "engine/core/memory/TLSAllocator.h"
#include "engine/core/memory/TavroDefaultAllocator.h"
#include "engine/core/threads/Mutex.h"
#include "engine/core/threads/Thread.h"

using DefaultAllocator = TavroDefaultAllocator<LowLevelAllocator>;
using FallbackAllocator = DynamicHeapAllocator<LowLevelAllocator>;
using TempAllocator = TLSAllocator<StackAllocator>;

namespace {
// The manager and its built-in allocators live in static storage that is never
// freed, so they serve allocations made during static destruction too.
constexpr size_t kArenaSize = 16384;
// ArenaAllocate aligns offsets, not addresses, so the 64-byte alignment of this array is the
// largest alignment it can deliver.
alignas(64) unsigned char s_Arena[kArenaSize];
std::atomic<size_t> s_ArenaUsed{0};

// 0 means nobody has started, 1 that a thread is building the manager, 2 that it is published.
std::atomic<int> s_CreateState{0};
// Per thread, so that CreateInstance can tell a nested call on the building thread from another
// thread that merely has to wait.
thread_local constinit bool t_CreatingManager = false;

// A lock-free bump allocator. Space is never given back, and running out ends the program, because
// there is no other source of memory at this level.
void* ArenaAllocate(size_t size, size_t align) {
    size_t offset = s_ArenaUsed.load(std::memory_order_relaxed);
    size_t start;
    do {
        // Rounds up to a multiple of align, which must be a power of two: offset 100 with align 64
        // gives 163 & ~63 = 128.
        start = (offset + align - 1) & ~(align - 1);
        // When another thread moves s_ArenaUsed first, the failed exchange reloads offset and both
        // the start and this limit are worked out again, so two callers never get overlapping
        // ranges.
        if (start + size > kArenaSize) {
            std::fputs("Fatal error: the memory manager's static arena is exhausted\n", stderr);
            std::abort();
        }
    } while (!s_ArenaUsed.compare_exchange_weak(offset, start + size, std::memory_order_relaxed));
    return s_Arena + start;
}

// Constructs an object in the arena. It must not be passed to delete; where an end of life is
// wanted, the destructor is called directly, as Shutdown does.
template <typename T, typename... Args> T* ArenaNew(Args&&... args) {
    return new (ArenaAllocate(sizeof(T), alignof(T))) T(static_cast<Args&&>(args)...);
}

// Appends printf-style text to a NUL-terminated buffer, going through a line buffer of its own.
void AppendFormat(char* text, size_t capacity, char* line, size_t lineCapacity, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void AppendFormat(char* text, size_t capacity, char* line, size_t lineCapacity, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    // Text longer than the line buffer is cut here, before it is appended.
    std::vsnprintf(line, lineCapacity, format, ap);
    va_end(ap);
    size_t used = std::strlen(text);
    if (used + 1 >= capacity)
        return;
    // strncat adds a terminator after the characters it copies, hence the extra 1. With capacity
    // 10 and 7 characters used, at most 2 more go in and the terminator lands in the last byte.
    std::strncat(text, line, capacity - used - 1);
}

// A report buffer holds this many characters, a terminator, and then the line buffer AppendFormat
// formats into, all in one block.
constexpr size_t kReportCapacity = 30720;
constexpr size_t kReportLineCapacity = MemoryManager::kReportLineCapacity;
// Used when not even the report text can be allocated.
char s_EmergencyReport[kReportCapacity + 1 + kReportLineCapacity];
// Held by the thread that is using s_EmergencyReport; others spin until it is cleared.
std::atomic_flag s_EmergencyReportBusy = ATOMIC_FLAG_INIT;
} // namespace

namespace MemoryManagerDetail {
// Constant-initialised, so a static initialiser that allocates sees a proper null here whatever
// order the sources are initialised in.
constinit std::atomic<MemoryManager*> g_Instance{nullptr};

// May be entered by several threads at once. One wins the step from 0 to 1 and builds the manager;
// the others wait for the pointer and return the same instance.
MemoryManager& CreateInstance() {
    int expected = 0;
    if (s_CreateState.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) {
        t_CreatingManager = true;
        InitializeMemoryLabels();
        MemoryManager* manager = ArenaNew<MemoryManager>();
        // Release pairs with the acquire load in the waiting loop, so a thread that sees the
        // pointer also sees the finished object.
        g_Instance.store(manager, std::memory_order_release);
        s_CreateState.store(2, std::memory_order_release);
        t_CreatingManager = false;
        return *manager;
    }
    // The state is already past 0 and this thread is the builder: waiting below would be waiting
    // for itself, forever.
    if (t_CreatingManager) {
        std::fputs("Fatal error: the memory manager allocated while it was being built\n", stderr);
        std::abort();
    }
    MemoryManager* manager;
    while ((manager = g_Instance.load(std::memory_order_acquire)) == nullptr)
        sched_yield();
    return *manager;
}
} // namespace MemoryManagerDetail

// Leaves the manager usable but not active. Temporary memory and the default allocators come
// later, in InitializeDefaultAllocators.
MemoryManager::MemoryManager()
    : m_AllocatorCount(0), m_Initialized(false), m_Active(false), m_TempAllocator(nullptr),
      m_ThreadAllocators(nullptr), m_FallbackAllocator(nullptr), m_Allocators() {
    // Kept out of m_Allocators, so Shutdown does not destroy it and it can serve requests before
    // set-up and after shut-down.
    m_FallbackAllocator = ArenaNew<FallbackAllocator>(kFallbackPoolSize, 0, true, "ALLOC_FALLBACK");
    for (auto& entry : m_LabelAllocators)
        entry.store(m_FallbackAllocator, std::memory_order_relaxed);
}

// Reports a label without an allocator and falls back to the entry of kMemDefault, which the
// constructor, the set-up and Shutdown all keep filled.
BaseAllocator* MemoryManager::GetAllocatorOrDefault(MemLabelId label) {
    if (BaseAllocator* allocator = GetAllocator(label))
        return allocator;
    char text[96];
    std::snprintf(text, sizeof(text), "Memory label %d has no allocator; ALLOC_DEFAULT serves it", label);
    ErrorString(text);
    return GetAllocator(kMemDefault);
}

// Returns null for a label that was never registered; the caller decides what serves it then.
BaseAllocator* MemoryManager::GetCustomLabelAllocator(MemLabelId label) const {
    // No lock while the map is absent: every custom label without an entry asks.
    if (m_CustomLabelCount.load(std::memory_order_acquire) == 0)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_CustomLabelMutex);
    for (int i = 0; i < m_CustomLabelCount.load(std::memory_order_relaxed); ++i) {
        if (m_CustomLabels[i].label == label)
            return m_CustomLabels[i].allocator;
    }
    return nullptr;
}

// Adds, replaces or, with a null allocator, removes an entry. Entries stay sorted by label without
// duplicates. The result is false for a label in the built-in range or when a new entry finds the
// table full.
bool MemoryManager::SetCustomLabelAllocator(MemLabelId label, BaseAllocator* allocator) {
    if (label <= kMemLabelCount)
        return false;
    std::lock_guard<std::mutex> lock(m_CustomLabelMutex);
    int count = m_CustomLabelCount.load(std::memory_order_relaxed);
    // Finds the first entry whose label is not smaller. With 90, 95 and 100 stored, label 97 gives
    // position 2, and 100 then moves to position 3.
    int at = 0;
    while (at < count && m_CustomLabels[at].label < label)
        ++at;
    const bool present = at < count && m_CustomLabels[at].label == label;
    if (allocator == nullptr) {
        if (present) {
            // Closes the gap. The stale copy left in the last slot is not read again, since
            // readers stop at the count.
            for (int i = at; i + 1 < count; ++i)
                m_CustomLabels[i] = m_CustomLabels[i + 1];
            m_CustomLabelCount.store(count - 1, std::memory_order_release);
        }
        // Removing a label that has no entry counts as success.
        return true;
    }
    if (present) {
        m_CustomLabels[at].allocator = allocator;
        return true;
    }
    if (count == kMaxCustomLabels)
        return false;
    // Runs from the end downwards, so each entry is copied before its slot is overwritten.
    for (int i = count; i > at; --i)
        m_CustomLabels[i] = m_CustomLabels[i - 1];
    m_CustomLabels[at] = CustomLabelEntry{label, allocator};
    m_CustomLabelCount.store(count + 1, std::memory_order_release);
    return true;
}

// Contains is called with m_CustomLabelMutex held, and std::mutex is not recursive. A custom
// allocator's Contains must therefore not call back into the custom label methods.
BaseAllocator* MemoryManager::FindCustomLabelAllocatorContaining(const void* p) const {
    if (m_CustomLabelCount.load(std::memory_order_acquire) == 0)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_CustomLabelMutex);
    for (int i = 0; i < m_CustomLabelCount.load(std::memory_order_relaxed); ++i) {
        if (m_CustomLabels[i].allocator->Contains(p))
            return m_CustomLabels[i].allocator;
    }
    return nullptr;
}

BaseAllocator* MemoryManager::GetAllocatorAt(int index) const {
    return index >= 0 && index < m_AllocatorCount ? m_Allocators[index] : nullptr;
}

// A null allocator means that nothing has been tried yet, so the request gets one attempt through
// GetAllocatorOrDefault. Otherwise the allocator passed in has already failed and only the report
// remains.
void* MemoryManager::AllocateFailed(size_t size, size_t align, MemLabelId label, int options, const char* file,
                                    int line, BaseAllocator* allocator) {
    if (allocator == nullptr) {
        // A label without an allocator (a bad or custom label): served by ALLOC_DEFAULT.
        allocator = GetAllocatorOrDefault(label);
        if (void* p = allocator->Allocate(size, align))
            return p;
    }
    // The option controls the report, not the result: null is returned either way.
    if ((options & kAllocateOptionReturnNullIfOutOfMemory) == 0)
        OutOfMemoryError(size, align, label, line, file);
    return nullptr;
}

// Frees a block without trusting a label. The order matters: std::free is reached only after the
// known allocators and the other threads' temporary buffers have disowned the address, because
// passing it a pointer from inside one of their blocks would corrupt the heap.
void MemoryManager::DeallocateFromOwner(void* p) {
    if (p == nullptr)
        return;
    if (BaseAllocator* owner = FindAllocatorContaining(p)) {
        owner->Deallocate(p);
        return;
    }
    // A temporary block of another thread: it goes back to that thread's
    // buffer, never to the system heap.
    if (m_ThreadAllocators != nullptr && m_ThreadAllocators->TryDeallocateFromOtherThread(p))
        return;
    // A block of the system heap that no allocator knows.
    if (m_Active.load(std::memory_order_relaxed))
        std::free(p);
    else
        KeepBlockAfterShutdown(p);
}

// After shut-down a block of a destroyed allocator is kept, not freed; its address is kept too, so that what stays
// is memory still referenced (a leak checker sees it held) rather than lost. Chunks of raw memory, never freed.
void MemoryManager::KeepBlockAfterShutdown(void* p) {
    // With 8-byte pointers a chunk is 8 + 8 + 254 * 8 = 2048 bytes.
    struct KeptChunk {
        KeptChunk* next;
        size_t count;
        void* blocks[254];
    };
    static std::mutex mutex;
    static KeptChunk* head = nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    if (head == nullptr || head->count == std::size(head->blocks)) {
        // Taken straight from the system heap, independent of the manager's allocators, and zeroed
        // so that count starts at 0. If this fails, the block just stays allocated without being
        // recorded.
        auto* chunk = static_cast<KeptChunk*>(std::calloc(1, sizeof(KeptChunk)));
        if (chunk == nullptr)
            return;
        chunk->next = head;
        head = chunk;
    }
    head->blocks[head->count++] = p;
}

// Asks the built-in allocators in array order, then the fallback, the custom ones and the
// temporary allocator. Null means that none of them claims the address.
BaseAllocator* MemoryManager::FindAllocatorContaining(const void* p) {
    for (int i = 0; i < m_AllocatorCount; ++i) {
        BaseAllocator* allocator = m_Allocators[i];
        if (allocator->IsActive() && allocator->Contains(p))
            return allocator;
    }
    if (m_FallbackAllocator->Contains(p))
        return m_FallbackAllocator;
    if (BaseAllocator* custom = FindCustomLabelAllocatorContaining(p))
        return custom;
    // Null before set-up and after Shutdown, unlike m_ThreadAllocators, which Shutdown leaves in
    // place.
    TempAllocator* temp = m_TempAllocator.load(std::memory_order_relaxed);
    if (temp != nullptr && temp->Contains(p))
        return temp;
    return nullptr;
}

// Tries to resize within the allocator of the label, and otherwise allocates, copies and frees.
// When null is returned from the move at the end, the old block is still valid and still belongs
// to the caller.
void* MemoryManager::Reallocate(void* p, size_t size, size_t align, MemLabelId label, int options, const char* file,
                                int line) {
    if (p == nullptr)
        return Allocate(size, align, label, options, file, line);
    align = RoundAlignment(align);
    // While the manager is inactive, a fallback block is resized where it lives. The result goes
    // straight back, so a failure here is returned without a report.
    if (!m_Active.load(std::memory_order_relaxed) && m_FallbackAllocator->Contains(p))
        return m_FallbackAllocator->Reallocate(p, size, align);

    if (m_Active.load(std::memory_order_relaxed)) {
        if (label == kMemTempAlloc) {
            if (TempAllocator* temp = m_TempAllocator.load(std::memory_order_relaxed)) {
                if (void* moved = temp->Reallocate(p, size, align))
                    return moved;
            }
            // The temporary allocator is missing or could not do it, so the request continues as a
            // default one. A temporary block then normally fails the Contains test below and is
            // moved.
            label = kMemDefault;
        }
        BaseAllocator* allocator = GetAllocatorOrDefault(label);
        // The label names where the block should be, not where it is. It may have been allocated
        // under another label or before the default allocators existed, so ownership is checked
        // before the allocator touches it.
        if (allocator->Contains(p)) {
            if (void* moved = allocator->Reallocate(p, size, align))
                return moved;
            if ((options & kAllocateOptionReturnNullIfOutOfMemory) == 0)
                OutOfMemoryError(size, align, label, line, file);
            return nullptr;
        }
    }

    // Another allocator owns the block: move it.
    size_t oldSize = 0;
    if (BaseAllocator* owner = FindAllocatorContaining(p)) {
        // The size as the owner reports it limits the copy below.
        oldSize = owner->GetPtrSize(p);
    } else if (m_ThreadAllocators == nullptr || !m_ThreadAllocators->GetSizeFromOtherThread(p, oldSize)) {
        // Its size cannot be known, so it cannot be moved.
        ErrorString("Could not reallocate a block that no allocator owns");
        return nullptr;
    }
    void* moved = Allocate(size, align, label, options, file, line);
    if (moved == nullptr)
        return nullptr;
    // Copies the smaller size: going from 100 bytes to 40 copies 40, from 40 to 100 copies 40 and
    // leaves the rest unset. The old block is freed only afterwards.
    std::memcpy(moved, p, oldSize < size ? oldSize : size);
    DeallocateFromOwner(p);
    return moved;
}

// Runs once, from the main thread's first ThreadInitialize. Blocks handed out earlier stay with
// the fallback allocator, which is still searched for them.
void MemoryManager::InitializeDefaultAllocators() {
    // Not added to m_Allocators, so ThreadCleanup handles it separately and Shutdown does not
    // destroy it.
    m_ThreadAllocators = ArenaNew<TempAllocator>("ALLOC_TEMP_THREAD");

    BaseAllocator* defaultAllocator = ArenaNew<DefaultAllocator>("ALLOC_DEFAULT");
    m_Allocators[m_AllocatorCount++] = defaultAllocator;
    // Every label gets the default allocator first and the exceptions are stored over it. Moving
    // this loop further down would wipe them out.
    for (auto& entry : m_LabelAllocators)
        entry.store(defaultAllocator, std::memory_order_relaxed);
    m_LabelAllocators[kMemTempAlloc].store(m_ThreadAllocators, std::memory_order_relaxed);
    m_LabelAllocators[kMemStaticString].store(m_FallbackAllocator, std::memory_order_relaxed);

    BaseAllocator* newDelete = ArenaNew<IphoneNewLabelAllocator>("IOS new_delete");
    BaseAllocator* gameObject = ArenaNew<DefaultAllocator>("ALLOC_GAMEOBJECT");
    BaseAllocator* gfx = ArenaNew<DefaultAllocator>("ALLOC_GFX");
    BaseAllocator* profiler = ArenaNew<DefaultAllocator>("ALLOC_PROFILER");
    // The array order is also the search order of FindAllocatorContaining; Shutdown destroys in
    // reverse.
    m_Allocators[m_AllocatorCount++] = newDelete;
    m_Allocators[m_AllocatorCount++] = gameObject;
    m_Allocators[m_AllocatorCount++] = gfx;
    m_Allocators[m_AllocatorCount++] = profiler;

    m_LabelAllocators[kMemNewDelete].store(newDelete, std::memory_order_relaxed);
    for (MemLabelId label : {kMemDynamicGeometry, kMemVertexData, kMemImmediateGeometry, kMemGeometry,
                             kMemBatchedGeometry, kMemTexture})
        m_LabelAllocators[label].store(gfx, std::memory_order_relaxed);
    m_LabelAllocators[kMemBaseObject].store(gameObject, std::memory_order_relaxed);
    for (MemLabelId label : {kMemProfiler, kMemMemoryProfiler, kMemMemoryProfilerString})
        m_LabelAllocators[label].store(profiler, std::memory_order_relaxed);

    // Release pairs with the acquire load in ThreadInitialize, so a thread that sees the pointer
    // sees the constructed allocator.
    m_TempAllocator.store(m_ThreadAllocators, std::memory_order_release);
    m_Initialized = true;
    // Set last, after the labels and the array are filled, since Reallocate uses this flag to
    // decide whether to go through the label's allocator.
    m_Active.store(true, std::memory_order_release);
}

// Gives the calling thread its temporary buffer; a stackSize of 0 picks the default for the kind
// of thread. A thread that calls this before the main thread has done so gets no buffer. Shutdown
// leaves m_Initialized set, so a later call does not build the allocators again.
void MemoryManager::ThreadInitialize(size_t stackSize) {
    bool mainThread = Thread::CurrentThreadIsMainThread();
    if (mainThread && !m_Initialized)
        InitializeDefaultAllocators();
    if (stackSize == 0)
        stackSize = mainThread ? kMainThreadTempSize : kOtherThreadTempSize;

    // No temporary memory before the built-in allocators exist or after shut-down,
    // and one buffer per thread however often this is called.
    TempAllocator* temp = m_TempAllocator.load(std::memory_order_acquire);
    if (temp == nullptr || temp->GetCurrentAllocator() != nullptr)
        return;
    // The object is charged to kMemManager. If it cannot be allocated, the thread simply goes
    // without a temporary buffer.
    StackAllocator* allocator = TAVRO_NEW(StackAllocator, kMemManager)(stackSize, "ALLOC_TEMP_THREAD");
    if (allocator != nullptr)
        temp->ThreadInitialize(allocator);
}

// Lets each allocator drop what it holds for the calling thread. On the main thread this also
// shuts the manager down, and nothing here locks m_Allocators, so the other threads must be done
// with it by then.
void MemoryManager::ThreadCleanup() {
    for (int i = 0; i < m_AllocatorCount; ++i)
        m_Allocators[i]->ThreadCleanup();
    if (m_ThreadAllocators != nullptr)
        m_ThreadAllocators->ThreadCleanup();
    if (Thread::CurrentThreadIsMainThread() && m_Active.load(std::memory_order_relaxed))
        Shutdown();
}

void MemoryManager::Shutdown() {
    // Stops new temporary buffers and searches through this pointer. m_ThreadAllocators stays set,
    // so DeallocateFromOwner can still offer it blocks of other threads.
    m_TempAllocator.store(nullptr, std::memory_order_release);
    m_Active.store(false, std::memory_order_release);
    // The built-in allocators live in the arena, so they are destroyed in place. A block one of them served and
    // that is freed later (by a static destructor, say) is found by no allocator and kept: a leak at exit only.
    for (int i = m_AllocatorCount - 1; i >= 0; --i) {
        BaseAllocator* allocator = m_Allocators[i];
        m_Allocators[i] = nullptr;
        allocator->~BaseAllocator();
    }
    m_AllocatorCount = 0;
    // Back to the state after construction: later allocations are served by the fallback
    // allocator.
    for (auto& entry : m_LabelAllocators)
        entry.store(m_FallbackAllocator, std::memory_order_relaxed);
}

void MemoryManager::FrameMaintenance(bool cleanup) {
    if (TempAllocator* temp = m_TempAllocator.load(std::memory_order_relaxed))
        temp->FrameMaintenance(cleanup);
    for (int i = 0; i < m_AllocatorCount; ++i)
        m_Allocators[i]->FrameMaintenance(cleanup);
}

// Affects the calling thread's buffer alone, and does nothing for a thread without one.
void MemoryManager::SetTempAllocatorSize(size_t size) {
    if (m_ThreadAllocators == nullptr)
        return;
    if (StackAllocator* allocator = m_ThreadAllocators->GetCurrentAllocator())
        allocator->SetSize(size);
}

// Appends to text, which must already be terminated. Covers the allocators in m_Allocators; the
// fallback, custom and temporary ones are not listed.
void MemoryManager::PrintMemoryOverview(char* text, size_t capacity) {
    char line[kReportLineCapacity];
    AppendFormat(text, capacity, line, sizeof(line), "Memory overview\n\n");
    for (int i = 0; i < m_AllocatorCount; ++i) {
        BaseAllocator* allocator = m_Allocators[i];
        if (allocator == nullptr)
            continue;
        AppendFormat(text, capacity, line, sizeof(line), "\n[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n",
                     allocator->GetName(), allocator->GetUsedSize(), allocator->GetPeakSize(),
                     allocator->GetReservedSize());
    }
}

// Writes a report to the console and the log, then returns; ending the program or returning null
// is up to the caller.
void MemoryManager::OutOfMemoryError(size_t size, size_t align, MemLabelId label, int line, const char* file) {
    const size_t bytes = kReportCapacity + 1 + kReportLineCapacity;
    // The option is essential: without it, a failure to get memory for the report would ask for
    // another report, without end.
    char* text = static_cast<char*>(
        Allocate(bytes, 16, kMemTempAlloc, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    bool emergency = text == nullptr;
    if (emergency) {
        while (s_EmergencyReportBusy.test_and_set(std::memory_order_acquire))
            sched_yield();
        text = s_EmergencyReport;
    }
    // The text takes offsets 0 to 30720, terminator included, so the line buffer starts at 30721.
    char* lineBuffer = text + kReportCapacity + 1;
    // AppendFormat finds the end of the text with strlen, so the buffer must start as an empty
    // string.
    text[0] = '\0';
    AppendFormat(text, kReportCapacity + 1, lineBuffer, kReportLineCapacity,
                 "Could not allocate memory: System out of memory!\n");
    AppendFormat(text, kReportCapacity + 1, lineBuffer, kReportLineCapacity,
                 "Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size, static_cast<int>(align),
                 GetMemLabelName(label));
    AppendFormat(text, kReportCapacity + 1, lineBuffer, kReportLineCapacity, "Allocation happend at: Line:%d in %s\n",
                 line, file != nullptr ? file : "");
    PrintMemoryOverview(text, kReportCapacity + 1);

    PrintfConsole("%s", text);
    DebugStringToFile(text, 0, "", 920, kStartupError);

    // The buffer goes back the way it came: the static one by clearing its flag, the other under
    // the label it was allocated with.
    if (emergency)
        s_EmergencyReportBusy.clear(std::memory_order_release);
    else
        Deallocate(text, kMemTempAlloc);
}

// Registry of outside allocations.
namespace {
using OutsideAllocationMap =
    std::map<const void*, OutsideAllocation, std::less<const void*>,
             StlAllocator<std::pair<const void* const, OutsideAllocation>, kMemMemoryProfiler, 16>>;

// Created by the first registration and guarded by OutsideAllocationMutex. Null means that nothing
// has been registered yet.
OutsideAllocationMap* s_OutsideAllocations = nullptr;

// Never destroyed: outside allocations may be unregistered during static destruction.
Mutex& OutsideAllocationMutex() {
    // Raw storage with placement new: no destructor is registered for exit, so the mutex still
    // works while other statics are being destroyed.
    alignas(Mutex) static unsigned char storage[sizeof(Mutex)];
    static Mutex* mutex = new (storage) Mutex();
    return *mutex;
}

// Created by a static initialiser, before any thread can race to it.
struct OutsideAllocationMutexInit {
    OutsideAllocationMutexInit() { OutsideAllocationMutex(); }
} s_OutsideAllocationMutexInit;
} // namespace

// Records a block the manager did not allocate. The first record for an address wins; a second is
// reported and dropped. A null owner is stored as p itself. The file pointer is stored as it is,
// so it must outlive the record, as a string literal does.
void RegisterAllocation(const void* p, size_t size, const void* owner, const char* file, int line) {
    Mutex::AutoLock lock(OutsideAllocationMutex());
    if (s_OutsideAllocations == nullptr)
        s_OutsideAllocations = new OutsideAllocationMap();
    auto found = s_OutsideAllocations->find(p);
    if (found != s_OutsideAllocations->end()) {
        const OutsideAllocation& old = found->second;
        char text[1024];
        std::snprintf(text, sizeof(text),
                      "allocation 0x%p already registered @ %s:l%d size %d; now calling from %s:l%d size %d?", p,
                      old.file ? old.file : "", old.line, static_cast<int>(old.size), file ? file : "", line,
                      static_cast<int>(size));
        ErrorString(text);
        return;
    }
    s_OutsideAllocations->emplace(p, OutsideAllocation{size, owner != nullptr ? owner : p, file, line});
}

// Null and addresses that were never registered are ignored.
void UnregisterAllocation(const void* p) {
    if (p == nullptr)
        return;
    Mutex::AutoLock lock(OutsideAllocationMutex());
    if (s_OutsideAllocations != nullptr)
        s_OutsideAllocations->erase(p);
}

// Matches the exact registered address, not one inside a block. The record is left untouched when
// the result is false.
bool FindRegisteredAllocation(const void* p, OutsideAllocation& record) {
    Mutex::AutoLock lock(OutsideAllocationMutex());
    if (s_OutsideAllocations == nullptr)
        return false;
    auto found = s_OutsideAllocations->find(p);
    if (found == s_OutsideAllocations->end())
        return false;
    // Copied out under the lock, so the caller's copy stays valid even if another thread
    // unregisters the block right after.
    record = found->second;
    return true;
}
