#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/HashFunctions.h"

// The engine's open-addressing hash map from small plain keys to small trivially copyable values; `THash` gives a
// key's 32-bit hash. `IntHashMap` (below) is the one keyed by 32-bit signed integers.
//
// One flat array of (key, value) pairs, a power-of-two bucket count, triangular probing and at most half the
// buckets in use. Erasing leaves a marker bucket that is dropped at the next rebuild. Two keys are reserved by
// the owner as markers (`set_empty_key`, `set_deleted_key`) and can never be stored. Iteration walks the buckets
// in order, so the order of entries follows the hash and the history of the table, not insertion order. Erasing
// while iterating is safe: an erased bucket becomes a marker in place, and nothing moves until the next insertion.
template <typename TKey, typename TValue, typename THash> class DenseHashMap {
    static_assert(std::is_trivially_copyable_v<TKey>, "DenseHashMap holds plain keys such as integers");
    static_assert(std::is_trivially_copyable_v<TValue>, "DenseHashMap holds plain values such as pointers");

public:
    struct value_type {
        TKey first;
        TValue second;
    };

    template <typename TPair, typename TMap> class IteratorBase {
    public:
        IteratorBase() = default;
        IteratorBase(TMap* map, TPair* pos) : m_Map(map), m_Pos(pos) { SkipUnused(); }
        TPair& operator*() const { return *m_Pos; }
        TPair* operator->() const { return m_Pos; }
        IteratorBase& operator++() {
            ++m_Pos;
            SkipUnused();
            return *this;
        }
        bool operator==(const IteratorBase& other) const { return m_Pos == other.m_Pos; }
        bool operator!=(const IteratorBase& other) const { return m_Pos != other.m_Pos; }

    private:
        void SkipUnused() {
            if (m_Map == nullptr)
                return;
            TPair* end = m_Map->EndPointer();
            while (m_Pos != end && m_Map->IsUnusedKey(m_Pos->first))
                ++m_Pos;
        }
        TMap* m_Map = nullptr;
        TPair* m_Pos = nullptr;
    };
    using iterator = IteratorBase<value_type, DenseHashMap>;
    using const_iterator = IteratorBase<const value_type, const DenseHashMap>;

    static constexpr uint32_t kMinBuckets = 32;

    explicit DenseHashMap(uint32_t expectedSize = 0) {
        m_BucketCount = SmallestSize(expectedSize, 0);
        UpdateThresholds();
    }
    ~DenseHashMap() {
        if (m_Buckets != nullptr)
            TAVRO_FREE(kMemSTL, m_Buckets);
    }
    DenseHashMap(const DenseHashMap&) = delete;
    DenseHashMap& operator=(const DenseHashMap&) = delete;

    // Creates the bucket array; the map is unusable until this is called, and it is called once.
    void set_empty_key(const TKey& key) {
        if (m_EmptyKeyInUse) {
            ErrorString("DenseHashMap: the empty key can only be set once");
            return;
        }
        value_type* buckets = AllocateBuckets(m_BucketCount, key);
        if (buckets == nullptr)
            return;
        m_EmptyKeyInUse = true;
        m_EmptyPair = value_type{key, TValue{}};
        m_Buckets = buckets;
    }

    // Enables erasing; squeezes out deleted buckets left under an earlier marker.
    void set_deleted_key(const TKey& key) {
        if (m_EmptyKeyInUse && key == m_EmptyPair.first) {
            ErrorString("DenseHashMap: the deleted key must differ from the empty key");
            return;
        }
        if (m_DeletedCount != 0 && m_Buckets != nullptr)
            Rebuild(m_BucketCount);
        m_DeletedKeyInUse = true;
        m_DeletedPair = value_type{key, TValue{}};
    }

    iterator begin() { return iterator(this, m_Buckets); }
    iterator end() { return iterator(this, EndPointer()); }
    const_iterator begin() const { return const_iterator(this, m_Buckets); }
    const_iterator end() const { return const_iterator(this, EndPointer()); }

    iterator find(const TKey& key) {
        const uint32_t pos = FindBucket(key);
        return pos == kNotFound ? end() : iterator(this, m_Buckets + pos);
    }
    const_iterator find(const TKey& key) const {
        const uint32_t pos = FindBucket(key);
        return pos == kNotFound ? end() : const_iterator(this, m_Buckets + pos);
    }

    // Inserts when the key is absent; an existing entry is returned unchanged with `false`.
    std::pair<iterator, bool> insert(const TKey& key, const TValue& value) {
        if (!m_EmptyKeyInUse) {
            ErrorString("DenseHashMap: insert before the empty key was set");
            return {end(), false};
        }
        if (IsMarkerKey(key)) {
            DebugStringToFile("DenseHashMap: a reserved marker key cannot be stored", 0, __FILE__, __LINE__, kError);
            return {end(), false};
        }
        ResizeDelta(1);
        return InsertNoResize(key, value);
    }

    // Returns the number of entries removed (0 or 1).
    uint32_t erase(const TKey& key) {
        if (!m_DeletedKeyInUse) {
            ErrorString("DenseHashMap: erase before the deleted key was set");
            return 0;
        }
        const uint32_t pos = FindBucket(key);
        if (pos == kNotFound)
            return 0;
        m_Buckets[pos] = m_DeletedPair;
        ++m_DeletedCount;
        m_ShrinkPending = true;
        return 1;
    }

    uint32_t size() const { return m_ElementCount - m_DeletedCount; }
    bool empty() const { return size() == 0; }
    uint32_t bucket_count() const { return m_BucketCount; }
    uint32_t deleted_count() const { return m_DeletedCount; }
    uint32_t shrink_threshold() const { return m_ShrinkThreshold; }
    uint32_t grow_threshold() const { return m_GrowThreshold; }

private:
    static constexpr uint32_t kNotFound = 0xffffffffu;
    static constexpr uint32_t kMaxBuckets = 0x80000000u;

    // Before the bucket array exists, begin and end are both null.
    value_type* EndPointer() const { return m_Buckets == nullptr ? nullptr : m_Buckets + m_BucketCount; }

    bool IsMarkerKey(const TKey& key) const {
        return (m_EmptyKeyInUse && key == m_EmptyPair.first) || (m_DeletedKeyInUse && key == m_DeletedPair.first);
    }
    bool IsUnusedKey(const TKey& key) const {
        return key == m_EmptyPair.first || (m_DeletedKeyInUse && m_DeletedCount != 0 && key == m_DeletedPair.first);
    }

    // Smallest power of two, at least 32 and at least minWanted, for which entries < size * 0.5.
    static uint32_t SmallestSize(uint32_t minWanted, uint32_t entries) {
        uint32_t size = kMinBuckets;
        while (size < kMaxBuckets && (size < minWanted || !(float(entries) < float(size) * 0.5f)))
            size *= 2;
        return size;
    }

    void UpdateThresholds() {
        m_ShrinkThreshold = uint32_t(float(m_BucketCount) * 0.2f);
        m_GrowThreshold = uint32_t(float(m_BucketCount) * 0.5f);
    }

    value_type* AllocateBuckets(uint32_t count, const TKey& emptyKey) {
        auto* buckets = static_cast<value_type*>(TAVRO_MALLOC(kMemSTL, sizeof(value_type) * size_t(count)));
        if (buckets == nullptr) {
            ErrorString("DenseHashMap: could not allocate the bucket array");
            return nullptr;
        }
        for (uint32_t i = 0; i < count; ++i)
            buckets[i] = value_type{emptyKey, TValue{}};
        return buckets;
    }

    // Triangular probe from the key's home bucket to the first empty bucket. Reports the bucket holding the key,
    // or kNotFound and where the key would go: the first deleted bucket passed, else the empty bucket reached.
    uint32_t Probe(const TKey& key, uint32_t* insertPos) const {
        const uint32_t mask = m_BucketCount - 1;
        const bool skipDeleted = m_DeletedKeyInUse && m_DeletedCount != 0;
        uint32_t bucket = THash{}(key) & mask;
        uint32_t firstDeleted = kNotFound;
        for (uint32_t i = 1;; ++i) {
            const TKey k = m_Buckets[bucket].first;
            if (k == m_EmptyPair.first) {
                *insertPos = firstDeleted != kNotFound ? firstDeleted : bucket;
                return kNotFound;
            }
            if (skipDeleted && k == m_DeletedPair.first) {
                if (firstDeleted == kNotFound)
                    firstDeleted = bucket;
            } else if (k == key) {
                return bucket;
            }
            bucket = (bucket + i) & mask;
        }
    }

    uint32_t FindBucket(const TKey& key) const {
        if (m_Buckets == nullptr || size() == 0 || IsMarkerKey(key))
            return kNotFound;
        uint32_t unused;
        return Probe(key, &unused);
    }

    std::pair<iterator, bool> InsertNoResize(const TKey& key, const TValue& value) {
        uint32_t pos = 0;
        const uint32_t hit = Probe(key, &pos);
        if (hit != kNotFound)
            return {iterator(this, m_Buckets + hit), false};
        if (m_DeletedKeyInUse && m_DeletedCount != 0 && m_Buckets[pos].first == m_DeletedPair.first) {
            --m_DeletedCount;
        } else {
            // A table that could not grow keeps one empty bucket so that probes always end.
            if (m_ElementCount + 1 >= m_BucketCount) {
                ErrorString("DenseHashMap: the table is full and could not grow");
                return {end(), false};
            }
            ++m_ElementCount;
        }
        m_Buckets[pos] = value_type{key, value};
        return {iterator(this, m_Buckets + pos), true};
    }

    void ResizeDelta(uint32_t n, uint32_t minWanted = 0) {
        if (m_ShrinkPending)
            MaybeShrink();
        if (m_BucketCount > minWanted && m_ElementCount + n <= m_GrowThreshold)
            return;
        const uint32_t need = SmallestSize(minWanted, m_ElementCount + n);
        if (need <= m_BucketCount)
            return;
        Rebuild(SmallestSize(minWanted, size() + n));
    }

    void MaybeShrink() {
        const uint32_t live = size();
        if (live < m_ShrinkThreshold && m_BucketCount > kMinBuckets) {
            uint32_t newSize = m_BucketCount / 2;
            while (newSize > kMinBuckets && float(live) < float(newSize) * 0.2f)
                newSize /= 2;
            Rebuild(newSize);
        }
        m_ShrinkPending = false;
    }

    // Re-inserts every live entry into a fresh array; deleted markers are dropped.
    void Rebuild(uint32_t wanted) {
        const uint32_t live = size();
        const uint32_t count = SmallestSize(wanted, live);
        value_type* buckets = AllocateBuckets(count, m_EmptyPair.first);
        if (buckets == nullptr)
            return;
        const uint32_t mask = count - 1;
        for (uint32_t b = 0; b < m_BucketCount; ++b) {
            const value_type& entry = m_Buckets[b];
            if (entry.first == m_EmptyPair.first || (m_DeletedKeyInUse && entry.first == m_DeletedPair.first))
                continue;
            uint32_t pos = THash{}(entry.first) & mask;
            for (uint32_t i = 1; buckets[pos].first != m_EmptyPair.first; ++i)
                pos = (pos + i) & mask;
            buckets[pos] = entry;
        }
        TAVRO_FREE(kMemSTL, m_Buckets);
        m_Buckets = buckets;
        m_BucketCount = count;
        m_ElementCount = live;
        m_DeletedCount = 0;
        m_ShrinkPending = false;
        UpdateThresholds();
    }

    uint32_t m_DeletedCount = 0;
    bool m_DeletedKeyInUse = false;
    bool m_EmptyKeyInUse = false;
    value_type m_DeletedPair{};
    value_type m_EmptyPair{};
    value_type* m_Buckets = nullptr;
    uint32_t m_BucketCount = 0;
    uint32_t m_ElementCount = 0;
    uint32_t m_ShrinkThreshold = 0;
    uint32_t m_GrowThreshold = 0;
    bool m_ShrinkPending = false;
};

// The hash of the integer-keyed maps.
struct JenkinsIntKeyHash {
    uint32_t operator()(int32_t key) const { return JenkinsIntHash(uint32_t(key)); }
};

template <typename TValue> using IntHashMap = DenseHashMap<int32_t, TValue, JenkinsIntKeyHash>;
