/*
 * Checks PointerPageMap, which stores a one-byte owner tag for each 16-byte unit of address space
 * in tables created on demand. Set writes a tag, Get and Test read it, and Clear removes it only
 * for the matching owner. The tests cover extreme addresses, the memory taken by new tables, and
 * threads changing neighbouring units at once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "engine/core/memory/PointerPageMap.h"

namespace {

// A private map released at the end of the test. Addresses are only recorded,
// never touched, so made-up ones serve.
struct PrivateMap {
    PointerPageMap map;
    // Runs even when a failed ASSERT leaves the test early, so the tables are released on that
    // path too.
    ~PrivateMap() { map.ReleaseTables(); }
};

const void* Address(uintptr_t value) { return reinterpret_cast<const void*>(value); }

} // namespace

TEST(PointerPageMap, RecordsOwnersAcrossTheWhole64BitAddressSpace) {
    PrivateMap m;
    // Low, typical heap, typical mapping, beyond 48 bits (five-level paging) and the very top.
    const uintptr_t addresses[] = {0x10, 0x55555555a2c0, 0x7ffff7a1b010, uintptr_t(1) << 52, ~uintptr_t(15)};
    // Tags start at 1 because Get returns 0 for a unit that has no owner.
    uint8_t tag = 1;
    for (uintptr_t address : addresses) {
        ASSERT_TRUE(m.map.Set(Address(address), tag));
        EXPECT_EQ(m.map.Get(Address(address)), tag);
        EXPECT_TRUE(m.map.Test(Address(address), tag));
        // The neighbouring units, and the same unit 2^32 and 2^48 further, are not recorded.
        EXPECT_EQ(m.map.Get(Address(address + 16)), 0);
        // For address 0x10 this looks up null, and for the topmost address the + 16 above wraps
        // round to null, so null must read as unrecorded as well.
        EXPECT_EQ(m.map.Get(Address(address - 16)), 0);
        EXPECT_EQ(m.map.Get(Address(address ^ (uintptr_t(1) << 32))), 0);
        EXPECT_EQ(m.map.Get(Address(address ^ (uintptr_t(1) << 48))), 0);
        ++tag;
    }
    tag = 1;
    for (uintptr_t address : addresses) {
        // A refused Clear must leave the entry in place, since the matching Clear right after it
        // has to succeed.
        EXPECT_FALSE(m.map.Clear(Address(address), static_cast<uint8_t>(tag + 1))) << "another owner's tag";
        EXPECT_TRUE(m.map.Clear(Address(address), tag));
        EXPECT_FALSE(m.map.Clear(Address(address), tag)) << "cleared twice";
        EXPECT_EQ(m.map.Get(Address(address)), 0);
        ++tag;
    }
    EXPECT_GT(m.map.GetTableBytes(), 0u);
    // Reads still work after the release and find nothing. PrivateMap's destructor then releases a
    // second time, so a repeated call must be harmless.
    m.map.ReleaseTables();
    EXPECT_EQ(m.map.GetTableBytes(), 0u);
    EXPECT_EQ(m.map.Get(Address(0x55555555a2c0)), 0);
}

TEST(PointerPageMap, SetReportsTheTablesItCreated) {
    PrivateMap m;
    size_t created = 0;
    // The first address in an empty map needs the whole path below the root: two upper tables and
    // one leaf.
    ASSERT_TRUE(m.map.Set(Address(0x55555555a2c0), 1, &created));
    EXPECT_EQ(created, 2 * PointerPageMap::kUpperTableBytes + PointerPageMap::kLeafTableBytes);
    created = 0;
    ASSERT_TRUE(m.map.Set(Address(0x55555555a2d0), 1, &created));
    EXPECT_EQ(created, 0u) << "same leaf";
    // This address lies 0x10000 above the previous one, just outside its leaf, but shares the
    // upper tables. The counter is still 0 from the check before.
    ASSERT_TRUE(m.map.Set(Address(0x55555556a2d0), 1, &created));
    EXPECT_EQ(created, PointerPageMap::kLeafTableBytes) << "next 64 KiB";
}

TEST(PointerPageMap, NeighbouringUnitsChangedByManyThreadsAtOnceStayIndependent) {
    PrivateMap m;
    // The 8 * 64 = 512 units span 8 KiB from a 64 KiB boundary, so all threads work in the same
    // leaf.
    const uintptr_t base = 0x7f0000100000;
    constexpr int kThreads = 8;
    constexpr int kUnitsPerThread = 64;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&m, t] {
            // Even rounds set and clear, odd rounds only set. The last round is 199, so each unit
            // must end up holding its thread's tag; a lost update would show as a wrong or missing
            // one.
            for (int round = 0; round < 200; ++round) {
                for (int i = 0; i < kUnitsPerThread; ++i) {
                    // Thread t owns every kThreads-th unit, so all threads share table words.
                    const void* p = Address(base + 16 * (i * kThreads + t));
                    m.map.Set(p, static_cast<uint8_t>(t + 1));
                    if (round % 2 == 0)
                        m.map.Clear(p, static_cast<uint8_t>(t + 1));
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kUnitsPerThread; ++i)
            EXPECT_EQ(m.map.Get(Address(base + 16 * (i * kThreads + t))), t + 1);
    }
}
