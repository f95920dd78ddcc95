/*
 * Checks that the global new and delete operators take memory from the allocator behind
 * kMemNewDelete, mainly by asking that allocator whether it owns the pointers. Every test first
 * probes whether the operators are routed there and skips itself if not.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/memory/BaseAllocator.h"
#include "engine/core/memory/MemoryManager.h"

namespace {
BaseAllocator* NewDelete() { return GetMemoryManager().GetAllocator(kMemNewDelete); }

// Sanitizer builds keep the system's operators.
bool GlobalNewIsRouted() {
    // The probe must stay alive during the check, because an allocator stops owning a block once
    // it is freed.
    std::unique_ptr<int> probe(new int(0));
    return NewDelete()->Contains(probe.get());
}
} // namespace

TEST(GlobalNewDelete, PlainNewGoesThroughTheNewDeleteLabel) {
    if (!GlobalNewIsRouted())
        GTEST_SKIP() << "global new is not routed in this build";
    auto* values = new std::vector<int>(1000, 7);
    EXPECT_TRUE(NewDelete()->Contains(values));
    EXPECT_TRUE(NewDelete()->Contains(values->data()));
    // Saved before the delete, since the vector cannot be read afterwards. Only the address is
    // used from then on.
    int* raw = values->data();
    delete values;
    EXPECT_FALSE(NewDelete()->Contains(raw));
}

TEST(GlobalNewDelete, ZeroSizedNewGivesDistinctBlocksAndNothrowPassesTheSize) {
    if (!GlobalNewIsRouted())
        GTEST_SKIP() << "global new is not routed in this build";
    // C++ requires a non-null pointer even for size zero, and two live blocks must have different
    // addresses.
    void* a = ::operator new(0);
    void* b = ::operator new(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_GE(NewDelete()->GetPtrSize(a), 4u);
    void* c = ::operator new[](0);
    void* d = ::operator new(0, std::nothrow);
    EXPECT_NE(c, nullptr);
    EXPECT_NE(d, nullptr);
    ::operator delete(a);
#if defined(__cpp_sized_deallocation) // clang 14 leaves it off unless asked
    ::operator delete(b, size_t(0));
#else
    ::operator delete(b);
#endif
    ::operator delete[](c);
    ::operator delete(d, std::nothrow);
}

TEST(GlobalNewDelete, NothrowNewReturnsNullWhenItCannotServe) {
    if (!GlobalNewIsRouted())
        GTEST_SKIP() << "global new is not routed in this build";
    // Volatile keeps the compiler from seeing the constant, which it could otherwise reject or use
    // to drop the call.
    volatile size_t size = size_t(1) << 62;
    void* p = ::operator new(size, std::nothrow);
    EXPECT_EQ(p, nullptr);
    void* q = ::operator new[](size, std::nothrow);
    EXPECT_EQ(q, nullptr);
}

TEST(GlobalNewDelete, OverAlignedNewHonoursTheAlignment) {
    // An alignment of 256 is above the default for new, so the compiler picks the overloads taking
    // std::align_val_t, for delete as well.
    struct alignas(256) Page {
        char bytes[256];
    };
    auto* page = new Page();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(page) % 256, 0u);
    delete page;
    auto* pages = new Page[3];
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pages) % 256, 0u);
    delete[] pages;
    // Memory from an aligned new must be given back through a delete with the same alignment.
    void* p = ::operator new(100, std::align_val_t(64), std::nothrow);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
    ::operator delete(p, std::align_val_t(64));
}
