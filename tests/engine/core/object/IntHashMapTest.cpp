/*
 * Tests an integer-keyed open-addressing hash map: when it grows, shrinks and rebuilds, how erased
 * buckets are marked and reused, and what it refuses. Two key values serve as markers for empty
 * and deleted buckets and have to be set before the map accepts entries. Erasing only leaves a
 * marker; the table is resized or cleared of markers by a later insertion. The last test compares
 * the map with std::map over a long random run.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "engine/core/object/base/IntHashMap.h"

namespace {
using Map = IntHashMap<intptr_t>;

// From here on -1 and -2 cannot be used as keys in this map.
void SetMarkers(Map& map) {
    map.set_empty_key(-1);
    map.set_deleted_key(-2);
}

// Masking with buckets - 1 equals a modulo only when buckets is a power of two: for 32 it keeps
// the low five bits.
uint32_t HomeBucket(int32_t key, uint32_t buckets) {
    return JenkinsIntHash(uint32_t(key)) & (buckets - 1);
}

// Keys whose home bucket in a 32-bucket table is the same.
std::vector<int32_t> KeysWithSameHome(int count) {
    std::vector<int32_t> keys;
    // Key 0 sets the home bucket, so it is also the first key returned. The search goes upward
    // from there and never meets the negative marker keys.
    const uint32_t home = HomeBucket(0, 32);
    for (int32_t k = 0; int(keys.size()) < count; k += 2) {
        if (HomeBucket(k, 32) == home)
            keys.push_back(k);
    }
    return keys;
}
} // namespace

// A table of 32 buckets takes 16 entries. The 17th, key 100, would make it more than half full, so
// the table doubles to 64, and the earlier entries must still be found in their new places.
TEST(IntHashMap, GrowsWhenMoreThanHalfFull) {
    Map map(0);
    SetMarkers(map);
    EXPECT_EQ(map.bucket_count(), 32u);
    EXPECT_EQ(map.shrink_threshold(), 6u);
    EXPECT_EQ(map.grow_threshold(), 16u);
    for (int32_t k = 0; k < 16; ++k)
        map.insert(k * 2, k);
    EXPECT_EQ(map.bucket_count(), 32u);
    map.insert(100, 100);
    EXPECT_EQ(map.bucket_count(), 64u);
    EXPECT_EQ(map.size(), 17u);
    for (int32_t k = 0; k < 16; ++k) {
        auto it = map.find(k * 2);
        ASSERT_NE(it, map.end());
        EXPECT_EQ(it->second, k);
    }
}

// The expected size is rounded up to a power of two: 131072 already is one and stays, 100 becomes
// 128. The count is settled at construction, before any marker is set.
TEST(IntHashMap, ExpectedSizeSetsTheInitialBucketCount) {
    Map big(131072);
    SetMarkers(big);
    EXPECT_EQ(big.bucket_count(), 131072u);
    Map odd(100);
    EXPECT_EQ(odd.bucket_count(), 128u);
}

TEST(IntHashMap, InsertingAPresentKeyKeepsTheFirstValue) {
    Map map;
    SetMarkers(map);
    EXPECT_TRUE(map.insert(-12, 1).second);
    auto again = map.insert(-12, 2);
    EXPECT_FALSE(again.second);
    EXPECT_EQ(again.first->second, 1);
    EXPECT_EQ(map.find(-12)->second, 1);
    EXPECT_EQ(map.size(), 1u);
}

// Doubling past half full takes 400 entries to 1024 buckets, since 512 buckets hold only 256.
// Erasing them all changes neither the bucket count nor frees the markers; the next insertion does
// both at once.
TEST(IntHashMap, EmptyTableShrinksToMinimumAtNextInsertion) {
    Map map;
    SetMarkers(map);
    for (int32_t k = 0; k < 400; ++k)
        map.insert(k, k);
    EXPECT_EQ(map.bucket_count(), 1024u);
    for (int32_t k = 0; k < 400; ++k)
        EXPECT_EQ(map.erase(k), 1u);
    EXPECT_EQ(map.bucket_count(), 1024u);
    EXPECT_EQ(map.deleted_count(), 400u);
    EXPECT_EQ(map.find(5), map.end());

    map.insert(7, 7);
    EXPECT_EQ(map.bucket_count(), 32u);
    EXPECT_EQ(map.deleted_count(), 0u);
    EXPECT_EQ(map.size(), 1u);
}

TEST(IntHashMap, MinimumTableKeepsDeletedMarkersUntilAGrowthTestRebuildsIt) {
    Map map;
    SetMarkers(map);
    for (int32_t k = 0; k < 10; ++k)
        map.insert(k, k);
    for (int32_t k = 0; k < 5; ++k)
        map.erase(k);
    // 5 live entries are below the shrink threshold, but a 32-bucket table is never shrunk.
    map.insert(1000, 0);
    EXPECT_EQ(map.bucket_count(), 32u);
    // Five keys were erased. Key 1000 may have landed on one of their markers, so four or five are
    // left.
    EXPECT_GE(map.deleted_count(), 4u);
    // Markers count as taken buckets; once they push the table past its grow threshold it is rebuilt.
    int32_t next = 2000;
    int inserted = 0;
    // The limit of 16 keeps the loop finite and is high enough: 6 live entries plus 16 new ones
    // make 22, which cannot stay in 32 buckets with a limit of 16.
    while (map.deleted_count() != 0 && inserted < 16) {
        map.insert(next, next);
        next += 2;
        ++inserted;
    }
    EXPECT_EQ(map.deleted_count(), 0u);
    // The six are keys 5 to 9 and key 1000.
    EXPECT_EQ(map.size(), 6u + inserted);
    EXPECT_EQ(map.find(1000)->second, 0);
    EXPECT_EQ(map.find(0), map.end());
}

// The second key collides with the first and lies further along the probe. Erasing the first
// leaves a marker that keeps the second reachable, and the third key then takes over that bucket
// instead of an empty one.
TEST(IntHashMap, InsertionReusesADeletedBucketOnItsProbe) {
    const std::vector<int32_t> keys = KeysWithSameHome(3);
    Map map;
    SetMarkers(map);
    map.insert(keys[0], 0);
    map.insert(keys[1], 1);
    map.erase(keys[0]);
    EXPECT_EQ(map.deleted_count(), 1u);
    map.insert(keys[2], 2);
    EXPECT_EQ(map.deleted_count(), 0u);
    EXPECT_EQ(map.size(), 2u);
    // The new key sits in the erased key's home bucket, so it now comes first in iteration.
    EXPECT_EQ(map.begin()->first, keys[2]);
    EXPECT_EQ(map.find(keys[1])->second, 1);
}

TEST(IntHashMap, MarkerKeysAndMissingSetupAreRefused) {
    // With no empty key set, inserting is refused and lookup and iteration act as on an empty map.
    Map unset;
    EXPECT_FALSE(unset.insert(4, 4).second);
    EXPECT_EQ(unset.find(4), unset.end());
    EXPECT_EQ(unset.begin(), unset.end());

    Map noDelete;
    noDelete.set_empty_key(-1);
    noDelete.insert(4, 4);
    // Erasing needs a deleted marker to leave behind; without one it reports 0 and the entry
    // stays.
    EXPECT_EQ(noDelete.erase(4), 0u);
    EXPECT_EQ(noDelete.size(), 1u);

    Map map;
    SetMarkers(map);
    EXPECT_FALSE(map.insert(-1, 1).second);
    EXPECT_FALSE(map.insert(-2, 1).second);
    EXPECT_EQ(map.size(), 0u);
    EXPECT_EQ(map.find(-2), map.end());
}

// Random inserts and erases against an ordered map: contents, sizes and iteration must agree throughout.
TEST(IntHashMap, AgreesWithAReferenceMapUnderRandomUse) {
    // The fixed seed lets a failing run be repeated. With 20000 steps over 3001 keys, repeated
    // inserts and erases of absent keys are frequent.
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int32_t> keyDist(0, 3000);
    Map map;
    SetMarkers(map);
    std::map<int32_t, intptr_t> reference;
    for (int step = 0; step < 20000; ++step) {
        const int32_t key = keyDist(rng);
        if (rng() % 3 == 0) {
            EXPECT_EQ(map.erase(key), reference.erase(key));
        } else {
            // The step number is the value, so a repeated insert that overwrote the first value
            // would show in the final comparison.
            const bool inserted = map.insert(key, step).second;
            EXPECT_EQ(inserted, reference.emplace(key, step).second);
        }
        ASSERT_EQ(map.size(), reference.size());
        // Checked after every step: live entries never fill more than half of the buckets.
        EXPECT_LE(map.size() * 2, map.bucket_count());
    }
    std::map<int32_t, intptr_t> seen;
    // A failed emplace means that iteration returned the same key twice.
    for (const auto& entry : map)
        EXPECT_TRUE(seen.emplace(entry.first, entry.second).second);
    EXPECT_EQ(seen, reference);
}
