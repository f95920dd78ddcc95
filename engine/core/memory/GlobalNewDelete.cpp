// The replaced global allocation operators: plain new and delete go through
// the memory manager under label NewDelete. Linked into executables only (see
// tavro_link_global_new in cmake/Tavro.cmake).
#include <cstdlib>
#include <new>

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryManager.h"

namespace {
// Lower bound for the alignment of memory handed out by new. It lies above
// IphoneNewLabelAllocator::kMallocAlignment (4), so a request that reaches that allocator with it
// takes the AllocateAligned path and posix_memalign, not plain malloc.
constexpr size_t kNewAlignment = 16;

// Raises small alignments to the floor and leaves larger ones alone: 8 becomes 16, 64 stays 64.
size_t NewAlignment(std::align_val_t align) {
    size_t requested = static_cast<size_t>(align);
    return requested > kNewAlignment ? requested : kNewAlignment;
}

// The throwing forms never return null: they report and end the program,
// since their callers do not check.
[[noreturn]] void NewFailed(size_t size, size_t align, const char* file) {
    // The report prints the alignment as given, so it is rounded first. The operators know no
    // source line, hence the 0.
    GetMemoryManager().OutOfMemoryError(size, MemoryManager::RoundAlignment(align), kMemNewDelete, 0, file);
    // OutOfMemoryError returns once the report is written, so the abort is what keeps the noreturn
    // promise.
    std::abort();
}

inline void* NewOrAbort(size_t size, size_t align, const char* file) {
    // A zero-byte new must still give a non-null pointer, and null counts as out of memory below,
    // so 0 is requested as 4 bytes.
    if (size == 0)
        size = 4;
    // This option makes a failed allocation come back as null without a report, which leaves
    // NewFailed to write the single report.
    void* p = GetMemoryManager().Allocate(size, align, kMemNewDelete, kAllocateOptionReturnNullIfOutOfMemory, file, 0);
    if (p == nullptr)
        NewFailed(size, align, file);
    return p;
}

// Leaves out the option that makes AllocateFailed skip its report, and hands a null result on to
// the caller instead of ending the program.
inline void* NewOrNull(size_t size, size_t align, const char* file) noexcept {
    return GetMemoryManager().Allocate(size, align, kMemNewDelete, kAllocateOptionNone, file, 0);
}

// The size and alignment that some delete forms receive are dropped; the manager gets the pointer
// and the label alone.
inline void Delete(void* p) noexcept { GetMemoryManager().Deallocate(p, kMemNewDelete); }
} // namespace

void* operator new(size_t size) { return NewOrAbort(size, kNewAlignment, "Overloaded New"); }
void* operator new[](size_t size) { return NewOrAbort(size, kNewAlignment, "Overloaded New[]"); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return NewOrNull(size, kNewAlignment, "Overloaded New");
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return NewOrNull(size, kNewAlignment, "Overloaded New[]");
}
void* operator new(size_t size, std::align_val_t align) { return NewOrAbort(size, NewAlignment(align), "Overloaded New"); }
void* operator new[](size_t size, std::align_val_t align) {
    return NewOrAbort(size, NewAlignment(align), "Overloaded New[]");
}
void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return NewOrNull(size, NewAlignment(align), "Overloaded New");
}
void* operator new[](size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return NewOrNull(size, NewAlignment(align), "Overloaded New[]");
}

void operator delete(void* p) noexcept { Delete(p); }
void operator delete[](void* p) noexcept { Delete(p); }
void operator delete(void* p, size_t) noexcept { Delete(p); }
void operator delete[](void* p, size_t) noexcept { Delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Delete(p); }
void operator delete(void* p, std::align_val_t) noexcept { Delete(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Delete(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Delete(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Delete(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Delete(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Delete(p); }
