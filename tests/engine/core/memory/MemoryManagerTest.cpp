/*
 * Follows blocks through the process-wide memory manager: a label picks the allocator for a new
 * block, while freeing and reallocating work from the allocator that really owns it. The manager
 * is shared with the rest of the process, so its counters are compared with values read just
 * before rather than with fixed numbers. Tests that change shared state, such as custom labels or
 * registered allocations, undo it before they end. Shut-down and the abort on a failed new run in
 * child processes, since the test process could not go on after them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/BaseAllocator.h"
#include "engine/core/memory/DynamicHeapAllocator.h"
#include "engine/core/memory/LowLevelAllocator.h"
#include "engine/core/memory/MemoryManager.h"
#include "tests/support/LogCapture.h"

namespace {
MemoryManager& Manager() { return GetMemoryManager(); }
// A label without an allocator gives a readable name, so a wrong route fails a string comparison
// instead of dereferencing null.
const char* AllocatorName(MemLabelId label) {
    BaseAllocator* allocator = Manager().GetAllocator(label);
    return allocator != nullptr ? allocator->GetName() : "(none)";
}
bool IsAligned(const void* p, size_t align) { return reinterpret_cast<uintptr_t>(p) % align == 0; }

// Requests that no system can grant.
constexpr size_t kImpossibleSize = size_t(1) << 62;

// Made by a static initialiser, before the engine sets memory up.
void* s_EarlyBlock = TAVRO_MALLOC(kMemDefault, 100);
} // namespace

TEST(MemoryManager, ABlockFromBeforeStartUpGoesBackToTheFallbackHeap) {
    // The block is made once per process, before start-up: a repeated run (--gtest_repeat) has none left to free.
    static bool s_Ran = false;
    // The exchange sets the flag and returns its old value in one step: false on the first run,
    // true on later ones.
    if (std::exchange(s_Ran, true))
        GTEST_SKIP() << "the block from before start-up was freed by an earlier repetition";
    // The fallback heap serves requests made while the manager is not active, which covers static
    // initialisers as well as the time after shut-down.
    BaseAllocator* fallback = Manager().GetFallbackAllocator();
    ASSERT_TRUE(fallback->Contains(s_EarlyBlock));
    EXPECT_FALSE(Manager().GetAllocator(kMemNewDelete)->Contains(s_EarlyBlock));
    size_t before = fallback->GetUsedSize();
    // As operator delete does it: label NewDelete, whose allocator does not own the block.
    FreeAllocInternal(s_EarlyBlock, kMemNewDelete);
    // Exactly the 100 bytes asked for are taken off, which shows that the fallback heap and not
    // the label's allocator handled the free.
    EXPECT_EQ(fallback->GetUsedSize(), before - 100);
    s_EarlyBlock = nullptr;
}

TEST(MemoryManager, EachLabelIsServedByItsAllocator) {
    ASSERT_TRUE(Manager().IsActive());
    struct Route {
        MemLabelId label;
        const char* allocator;
    };
    // Several labels share one allocator: the six geometry and texture labels all lead to
    // ALLOC_GFX, so its counters cannot tell them apart.
    const Route routes[] = {
        {kMemDefault, "ALLOC_DEFAULT"},        {kMemNewDelete, "IOS new_delete"},
        {kMemDynamicGeometry, "ALLOC_GFX"},    {kMemVertexData, "ALLOC_GFX"},
        {kMemImmediateGeometry, "ALLOC_GFX"},  {kMemGeometry, "ALLOC_GFX"},
        {kMemBatchedGeometry, "ALLOC_GFX"},    {kMemTexture, "ALLOC_GFX"},
        {kMemShader, "ALLOC_DEFAULT"},         {kMemParticles, "ALLOC_DEFAULT"},
        {kMemBaseObject, "ALLOC_GAMEOBJECT"},  {kMemProfiler, "ALLOC_PROFILER"},
        {kMemMemoryProfiler, "ALLOC_PROFILER"}, {kMemMemoryProfilerString, "ALLOC_PROFILER"},
        {kMemStaticString, "ALLOC_FALLBACK"},  {kMemTempAlloc, "ALLOC_TEMP_THREAD"},
        {kMemTempOverflow, "ALLOC_DEFAULT"},   {kMemWinRTTLS, "ALLOC_DEFAULT"},
    };
    for (const Route& route : routes)
        EXPECT_STREQ(AllocatorName(route.label), route.allocator) << GetMemLabelName(route.label);

    // kMemLabelCount is one past the last built-in label. Like 1000 and -1 it has no allocator,
    // and the lookup must answer null rather than read outside its table.
    EXPECT_EQ(Manager().GetAllocator(kMemLabelCount), nullptr);
    EXPECT_EQ(Manager().GetAllocator(1000), nullptr);
    EXPECT_EQ(Manager().GetAllocator(-1), nullptr);

    // The order matters, because GetAllocatorAt goes by index. ALLOC_TEMP_THREAD and
    // ALLOC_FALLBACK serve labels in the table above but are not listed here.
    const char* listed[] = {"ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX", "ALLOC_PROFILER"};
    ASSERT_EQ(Manager().GetAllocatorCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(Manager().GetAllocatorAt(i)->GetName(), listed[i]);
}

TEST(MemoryManager, AlignmentsAreRoundedUpToSixteen) {
    struct Case {
        size_t requested;
        size_t served;
    };
    // Anything up to 16 becomes 16, powers of two above that stay as they are, and 24 goes up to
    // the next power, 32. The allocation that follows shows that the address really keeps the
    // rounded alignment.
    for (Case c : {Case{0, 16}, Case{1, 16}, Case{4, 16}, Case{16, 16}, Case{64, 64}, Case{24, 32}, Case{4096, 4096}}) {
        EXPECT_EQ(MemoryManager::RoundAlignment(c.requested), c.served) << c.requested;
        void* p = TAVRO_MALLOC_ALIGNED(kMemDefault, 8, c.requested);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(IsAligned(p, c.served)) << c.requested;
        TAVRO_FREE(kMemDefault, p);
    }
}

TEST(MemoryManager, AllocationsAreChargedToTheLabelsAllocator) {
    BaseAllocator* gameObjects = Manager().GetAllocator(kMemBaseObject);
    size_t before = gameObjects->GetUsedSize();
    void* p = TAVRO_MALLOC(kMemBaseObject, 1000);
    EXPECT_EQ(gameObjects->GetUsedSize(), before + 1000);
    // The owner is found from the pointer alone, which is what lets a free under the wrong label
    // still reach the right allocator.
    EXPECT_EQ(Manager().FindAllocatorContaining(p), gameObjects);
    // Freed under the wrong label: its owner still takes it back.
    TAVRO_FREE(kMemDefault, p);
    EXPECT_EQ(gameObjects->GetUsedSize(), before);
    // Freeing null must be accepted, as with the standard free.
    TAVRO_FREE(kMemDefault, nullptr);
}

// Small labelled blocks made and freed over and over: the counts, the peak, the ownership and the thread's
// heap-request count stay exact, also with many blocks live and for blocks freed under another label's name.
TEST(MemoryManager, SmallLabelledBlocksReusedFromTheCacheStayCounted) {
    BaseAllocator* heap = Manager().GetAllocator(kMemDefault);
    BaseAllocator* gameObjects = Manager().GetAllocator(kMemBaseObject);
    // Baselines: other code in the process may hold blocks in this heap, so every check below is
    // relative to these two numbers.
    const size_t used = heap->GetUsedSize();
    const int32_t blocks = heap->GetNumberOfAllocations();
    // Size 0 is a real block as well: it raises the number of allocations by one while the used
    // size stays the same.
    for (size_t size : {size_t(0), size_t(1), size_t(32), size_t(200), size_t(233), size_t(300)}) {
        SCOPED_TRACE(size);
        for (int round = 0; round < 40; ++round) {
            void* p = TAVRO_MALLOC(kMemDefault, size);
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(IsAligned(p, 16));
            EXPECT_EQ(heap->GetUsedSize(), used + size);
            EXPECT_EQ(heap->GetNumberOfAllocations(), blocks + 1);
            // The size reported is the one asked for, not a rounded-up one: 233 stays 233.
            EXPECT_EQ(heap->GetPtrSize(p), size);
            EXPECT_TRUE(heap->Contains(p));
            TAVRO_FREE(kMemDefault, p);
            // A freed block counts as not owned at once, even if its memory is kept for the next
            // request of that size.
            EXPECT_FALSE(heap->Contains(p));
            EXPECT_EQ(heap->GetUsedSize(), used);
        }
    }
    const uint64_t requests = GetThreadHeapAllocationCount();
    for (int round = 0; round < 100; ++round)
        TAVRO_FREE(kMemDefault, TAVRO_MALLOC(kMemDefault, 48));
    // Each request counts, including those served by reusing the block just freed: 100 rounds add
    // exactly 100.
    EXPECT_EQ(GetThreadHeapAllocationCount(), requests + 100);
    // 400 live blocks of 200 bytes pass the threshold at which a thread publishes its count and the peak.
    std::vector<void*> live;
    for (int i = 0; i < 400; ++i)
        live.push_back(TAVRO_MALLOC(kMemDefault, 200));
    // 400 * 200 = 80000 bytes. The total must be exact at any moment, whether or not the thread
    // has already published its share.
    EXPECT_EQ(heap->GetUsedSize(), used + 400 * 200);
    // At least, not equal: the peak covers the life of the process, and an earlier test may have
    // pushed it higher.
    EXPECT_GE(heap->GetPeakSize(), used + 400 * 200);
    for (void* p : live)
        TAVRO_FREE(kMemDefault, p);
    EXPECT_EQ(heap->GetUsedSize(), used);
    EXPECT_EQ(heap->GetNumberOfAllocations(), blocks);
    // A small block of another default-kind label freed under this one's name goes back to its owner.
    const size_t objectsUsed = gameObjects->GetUsedSize();
    void* q = TAVRO_MALLOC(kMemBaseObject, 32);
    TAVRO_FREE(kMemDefault, q);
    // Both heaps must be back at their baselines. If the 32 bytes had been taken off the default
    // heap instead, each of them would be off by 32 in opposite directions.
    EXPECT_EQ(gameObjects->GetUsedSize(), objectsUsed);
    EXPECT_EQ(heap->GetUsedSize(), used);
}

TEST(MemoryManager, ReallocateKeepsContentsWithinAndAcrossAllocators) {
    char* p = static_cast<char*>(TAVRO_MALLOC(kMemDefault, 16));
    std::memcpy(p, "0123456789abcdef", 16);
    p = static_cast<char*>(TAVRO_REALLOC(kMemDefault, p, 10000));
    ASSERT_NE(p, nullptr);
    // The block has no terminating zero, so the string is built with an explicit length of 16.
    EXPECT_EQ(std::string(p, 16), "0123456789abcdef");

    // A realloc under another label moves the block to that label's allocator.
    BaseAllocator* gfx = Manager().GetAllocator(kMemTexture);
    // This also shrinks the block from 10000 to 20 bytes, so only the part that fits is carried
    // over. The 16 known bytes lie within it.
    char* moved = static_cast<char*>(TAVRO_REALLOC(kMemTexture, p, 20));
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(gfx->Contains(moved));
    // After the move p is only an address to look up; its memory must not be read.
    EXPECT_FALSE(Manager().GetAllocator(kMemDefault)->Contains(p));
    EXPECT_EQ(std::string(moved, 16), "0123456789abcdef");

    // A failed reallocation leaves the old block as it was.
    EXPECT_EQ(ReallocInternal(moved, kImpossibleSize, 16, kMemTexture, kAllocateOptionReturnNullIfOutOfMemory,
                              __FILE__, __LINE__),
              nullptr);
    // As with the standard realloc, a null result leaves the caller owning the old block, which
    // therefore still has to be freed.
    EXPECT_TRUE(gfx->Contains(moved));
    EXPECT_EQ(std::string(moved, 16), "0123456789abcdef");
    TAVRO_FREE(kMemTexture, moved);

    // Reallocating null acts as a plain allocation under the given label.
    void* fresh = TAVRO_REALLOC(kMemDefault, nullptr, 40);
    EXPECT_TRUE(Manager().GetAllocator(kMemDefault)->Contains(fresh));
    TAVRO_FREE(kMemDefault, fresh);
}

TEST(MemoryManager, OutOfMemoryIsReportedWithTheRequestAndTheOverview) {
    LogCapture capture;
    // The number of the line that makes the call, so the report can be checked against it. The two
    // statements have to stay next to each other.
    const int line = __LINE__ + 1;
    void* p = MallocInternal(kImpossibleSize, 4, kMemTexture, kAllocateOptionNone, "Texture.cpp", line);
    EXPECT_EQ(p, nullptr);
    const std::string text = capture.Text();
    EXPECT_NE(text.find("Could not allocate memory: System out of memory!\n"), std::string::npos) << text;
    // The request asked for an alignment of 4, but the report gives 16: it shows the alignment
    // after rounding, as the allocator would have served it.
    EXPECT_NE(text.find("Trying to allocate: " + std::to_string(kImpossibleSize) +
                        "B with 16 alignment. MemoryLabel: Texture\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Allocation happend at: Line:" + std::to_string(line) + " in Texture.cpp\n"),
              std::string::npos);
    EXPECT_NE(text.find("Memory overview\n\n"), std::string::npos);
    for (const char* name : {"ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX", "ALLOC_PROFILER"})
        EXPECT_NE(text.find(std::string("\n[ ") + name + " ] used: "), std::string::npos) << name;
    // The overview covers the five listed allocators only, so the temporary and the fallback
    // allocator must not show up in it.
    EXPECT_EQ(text.find("ALLOC_TEMP_THREAD"), std::string::npos);
    EXPECT_EQ(text.find("ALLOC_FALLBACK"), std::string::npos);

    // The overview line format, with the numbers of the moment.
    BaseAllocator* profiler = Manager().GetAllocator(kMemProfiler);
    char expected[256];
    // The counters are read after the report was written, so this matches only as long as nothing
    // is allocated or freed in ALLOC_PROFILER in between.
    std::snprintf(expected, sizeof(expected), "\n[ ALLOC_PROFILER ] used: %zuB | peak: %zuB | reserved: %zuB \n",
                  profiler->GetUsedSize(), profiler->GetPeakSize(), profiler->GetReservedSize());
    EXPECT_NE(text.find(expected), std::string::npos) << text;
}

TEST(MemoryManager, OutOfMemoryNamesCustomLabelsAndStaysQuietWhenAllowedToFail) {
    LogCapture capture;
    // This variant allows failure: the caller gets null and nothing is logged, where the same
    // request in the test above writes a full report.
    EXPECT_EQ(TAVRO_MALLOC_NULL(kMemDefault, kImpossibleSize), nullptr);
    EXPECT_TRUE(capture.Text().empty()) << capture.Text();

    // A label without an allocator is served by ALLOC_DEFAULT (with an error), and named "Custom".
    void* p = MallocInternal(64, 16, 200, kAllocateOptionNone, __FILE__, __LINE__);
    EXPECT_TRUE(Manager().GetAllocator(kMemDefault)->Contains(p));
    TAVRO_FREE(200, p);
    // Drops the error about the missing allocator, so that the next check sees only the
    // out-of-memory report.
    capture.Clear();
    EXPECT_EQ(MallocInternal(kImpossibleSize, 16, 200, kAllocateOptionNone, __FILE__, __LINE__), nullptr);
    EXPECT_TRUE(capture.Contains("MemoryLabel: Custom\n")) << capture.Text();
}

TEST(MemoryManager, OwnerSearchFindsEveryKindOfBlock) {
    void* def = TAVRO_MALLOC(kMemDefault, 10);
    void* temp = TAVRO_MALLOC(kMemTempAlloc, 10);
    void* fallback = TAVRO_MALLOC(kMemStaticString, 10);
    // A stack variable belongs to no allocator, so the search has to end with null rather than
    // fall back to a default.
    int local = 0;
    EXPECT_STREQ(Manager().FindAllocatorContaining(def)->GetName(), "ALLOC_DEFAULT");
    EXPECT_STREQ(Manager().FindAllocatorContaining(temp)->GetName(), "ALLOC_TEMP_THREAD");
    EXPECT_STREQ(Manager().FindAllocatorContaining(fallback)->GetName(), "ALLOC_FALLBACK");
    EXPECT_EQ(Manager().FindAllocatorContaining(&local), nullptr);
    TAVRO_FREE(kMemStaticString, fallback);
    FreeTempMemory(temp);
    TAVRO_FREE(kMemDefault, def);
}

// The manager was built, so the label globals hold their own identifiers, in label order.
TEST(MemoryManager, TheLabelGlobalsHoldTheirIdentifiers) {
    // The result is not needed; the call makes sure that the manager exists before the globals are
    // read.
    Manager();
    for (int32_t label = 0; label < kMemLabelCount; ++label)
        ASSERT_EQ(g_MemoryLabelGlobals[label], label);
}

// A custom label with an entry in the custom-label map is served, freed and found by its allocator; without one (and
// for 86, one past the built-ins) there is none.
TEST(MemoryManager, CustomLabelsAreServedFromTheCustomLabelMap) {
    // Both heaps live on this test's stack while the manager keeps only their addresses. The
    // labels must be unmapped before the test returns, or the manager would be left with dangling
    // pointers.
    DynamicHeapAllocator<LowLevelAllocator> custom(65536, 0, true, "CUSTOM_LABEL");
    DynamicHeapAllocator<LowLevelAllocator> other(65536, 0, true, "OTHER_CUSTOM_LABEL");
    EXPECT_EQ(Manager().GetAllocator(300), nullptr);
    // Only labels above kMemLabelCount can be mapped. The count itself and the built-in labels are
    // refused, and a refused call leaves the lookup as it was.
    EXPECT_FALSE(Manager().SetCustomLabelAllocator(kMemLabelCount, &custom));
    EXPECT_FALSE(Manager().SetCustomLabelAllocator(kMemDefault, &custom));
    ASSERT_TRUE(Manager().SetCustomLabelAllocator(300, &custom));
    // Added after 300 although it is smaller, so the lookup may not depend on labels being
    // registered in ascending order.
    ASSERT_TRUE(Manager().SetCustomLabelAllocator(250, &other));
    EXPECT_EQ(Manager().GetAllocator(kMemLabelCount), nullptr);
    EXPECT_EQ(Manager().GetAllocator(300), &custom);
    EXPECT_EQ(Manager().GetAllocator(250), &other);
    // A neighbour of a mapped label stays unknown: only exact matches count.
    EXPECT_EQ(Manager().GetAllocator(301), nullptr);

    LogCapture capture;
    void* p = TAVRO_MALLOC(300, 100);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(custom.Contains(p));
    EXPECT_EQ(Manager().FindAllocatorContaining(p), &custom);
    void* q = TAVRO_MALLOC(250, 100);
    EXPECT_EQ(Manager().FindAllocatorContaining(q), &other);
    TAVRO_FREE(300, p);
    // The second block goes back without naming a label. The manager has to find the owner by
    // searching, and that search must include the custom allocators.
    Manager().DeallocateFromOwner(q);
    EXPECT_EQ(custom.GetUsedSize(), 0u);
    EXPECT_EQ(other.GetUsedSize(), 0u);
    // A mapped label is served silently, whereas label 200 in the earlier test, without a mapping,
    // logged an error.
    EXPECT_TRUE(capture.Text().empty()) << capture.Text();

    // Mapping a label to null removes its entry and counts as success.
    EXPECT_TRUE(Manager().SetCustomLabelAllocator(300, nullptr));
    EXPECT_TRUE(Manager().SetCustomLabelAllocator(250, nullptr));
    EXPECT_EQ(Manager().GetAllocator(300), nullptr);
    EXPECT_EQ(Manager().GetAllocator(250), nullptr);
}

TEST(MemoryManager, OutsideAllocationsAreRecordedOnce) {
    // These buffers never came from an allocator here. Registering only records their address and
    // details, so any memory outside the manager can be entered.
    static char driverBuffer[64];
    static char other[8];
    RegisterAllocation(driverBuffer, 64, nullptr, "Driver.cpp", 10);
    OutsideAllocation record{};
    ASSERT_TRUE(FindRegisteredAllocation(driverBuffer, record));
    EXPECT_EQ(record.size, 64u);
    EXPECT_EQ(record.owner, driverBuffer) << "no owner: the pointer itself";
    EXPECT_STREQ(record.file, "Driver.cpp");
    EXPECT_EQ(record.line, 10);

    {
        LogCapture capture;
        // Same address with a different size, owner and place: the call must log the conflict and
        // keep the record from the first call.
        RegisterAllocation(driverBuffer, 32, other, "Other.cpp", 20);
        char expected[256];
        // What %p prints depends on the C library, so the expected text is formatted at run time
        // instead of being written out with a fixed address.
        std::snprintf(expected, sizeof(expected),
                      "allocation 0x%p already registered @ Driver.cpp:l10 size 64; now calling from Other.cpp:l20 "
                      "size 32?",
                      static_cast<void*>(driverBuffer));
        EXPECT_TRUE(capture.Contains(expected)) << capture.Text();
    }
    ASSERT_TRUE(FindRegisteredAllocation(driverBuffer, record));
    EXPECT_EQ(record.size, 64u) << "the first record stays";

    UnregisterAllocation(driverBuffer);
    // A second removal and a null pointer must both be harmless, so callers need not remember
    // whether an address is still registered.
    UnregisterAllocation(driverBuffer);
    UnregisterAllocation(nullptr);
    EXPECT_FALSE(FindRegisteredAllocation(driverBuffer, record));
}

// Runs body in a child process (the real manager may be shut down there) and
// expects it to end with exit code 0.
#define EXPECT_IN_CHILD_PROCESS(body)                                                                                \
    do {                                                                                                             \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                                              \
        EXPECT_EXIT(                                                                                                 \
            {                                                                                                        \
                body;                                                                                                \
                std::_Exit(::testing::Test::HasFailure() ? 1 : 0);                                                   \
            },                                                                                                       \
            ::testing::ExitedWithCode(0), "");                                                                       \
    } while (false)

// Shut-down cannot be undone for the tests that follow, hence the child process.
// FrameMaintenance(true) and then CleanupMemoryForThread leave the manager inactive, with the
// fallback heap answering for the labels. The old block is filled with 0x5A, so counting 5000 such
// bytes after the free shows that its memory was neither released nor overwritten.
TEST(MemoryManagerDeathTest, AfterShutDownTheFallbackHeapServesAndOldBlocksAreKept) {
    // Braces do not shield commas from the preprocessor, so the body may use commas only inside
    // parentheses; a declaration such as int a, b; would split it into two macro arguments. A
    // failed EXPECT in the child becomes exit code 1, which fails the test in the parent.
    EXPECT_IN_CHILD_PROCESS({
        BaseAllocator* fallback = Manager().GetFallbackAllocator();
        char* old = static_cast<char*>(TAVRO_MALLOC(kMemDefault, 5000));
        std::memset(old, 0x5A, 5000);

        GetMemoryManager().FrameMaintenance(true);
        CleanupMemoryForThread();
        EXPECT_FALSE(Manager().IsActive());
        EXPECT_EQ(Manager().GetTempAllocator(), nullptr);
        EXPECT_EQ(Manager().GetAllocatorCount(), 0);
        EXPECT_EQ(Manager().GetAllocator(kMemDefault), fallback);

        void* later = TAVRO_MALLOC(kMemTempAlloc, 100);
        ASSERT_NE(later, nullptr);
        EXPECT_TRUE(fallback->Contains(later));
        char* grown = static_cast<char*>(TAVRO_REALLOC(kMemDefault, later, 3000));
        EXPECT_TRUE(fallback->Contains(grown));
        TAVRO_FREE(kMemDefault, grown);

        // ALLOC_DEFAULT is gone: no allocator owns its block any more, and freeing it keeps it as it is.
        EXPECT_EQ(Manager().FindAllocatorContaining(old), nullptr);
        TAVRO_FREE(kMemDefault, old);
        EXPECT_EQ(std::count(old, old + 5000, char(0x5A)), 5000);

        // No new temporary buffers after shut-down, and a second clean-up is harmless.
        InitializeMemoryForThread();
        CleanupMemoryForThread();
        EXPECT_NE(TAVRO_MALLOC(kMemDefault, 10), nullptr);
    });
}

TEST(MemoryManagerDeathTest, PlainNewThatCannotBeServedReportsAndAborts) {
    // The temporary pointer lives until the end of the full expression, so the int is still
    // allocated while Contains looks for it.
    if (!Manager().GetAllocator(kMemNewDelete)->Contains(std::unique_ptr<int>(new int(1)).get()))
        GTEST_SKIP() << "global new is not routed through the memory manager in this build";
    // In this style the child starts the test program afresh and runs this test again up to the
    // statement, instead of continuing from a fork of a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Volatile hides the constant from the compiler, which could otherwise reject the size or drop
    // the call.
    volatile size_t size = kImpossibleSize;
    // Plain new may not return null, so the process is expected to end with SIGABRT. If new did
    // return, the child would print the pointer and exit with 0, which does not match the signal
    // and fails the test. Printing also uses the pointer, so the allocation cannot be optimised
    // away.
    EXPECT_EXIT(
        {
            LogCapture capture(true);
            void* p = ::operator new(size);
            std::printf("returned %p\n", p);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGABRT), "");
}
