/*
 * Maps keys to values through two arrays of equal length: m_Buckets holds the index of the first
 * entry of each chain, and the entries of a chain link to one another by index through next. Add
 * and set_Item both go through Insert, reads go through FindEntry, and Remove walks the chain
 * itself because it needs the predecessor to unlink an entry. The arrays are allocated on the
 * first insert or by a positive capacity, so a null m_Buckets means the table has never held
 * anything. Changes to the contents raise m_Version, which iterators compare with the value they
 * started from.
 */
#pragma once

#include <cstdint>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

#include "platform/runtime/Array.h"
#include "platform/runtime/EqualityComparer.h"

namespace System::Collections::Generic {

template <class K, class V> struct KeyValuePair {
    K Key{};
    V Value{};
    // Script-side property names.
    const K& get_Key() const { return Key; }
    const V& get_Value() const { return Value; }
};

namespace DictionaryDetail {
// The sizes the table grows through: the smallest entry at least as large as asked for.
int32_t GetPrime(int32_t minimum);
// Resize relies on the result being larger than oldSize: it moves that many entries over, and
// Insert then takes the slot just after them.
int32_t ExpandPrime(int32_t oldSize);
[[noreturn]] void ThrowNullKey();
[[noreturn]] void ThrowDuplicateKey();
[[noreturn]] void ThrowKeyNotFound();
[[noreturn]] void ThrowNegativeCapacity();

// Decided at compile time: only String and Ref keys can be null, so for other key types this is a
// constant false and the check costs nothing.
template <class K> bool IsNullKey(const K& key) {
    if constexpr (std::is_same_v<K, String>)
        return key.IsNull();
    else if constexpr (ContainerDetail::IsRef<K>::value)
        return key.Get() == nullptr;
    else
        return false;
}
} // namespace DictionaryDetail

// The script runtime's hash table, kept entry for entry: entries live in one array in the order their slots were
// taken, removal links a slot into a free list (last removed, first reused) and enumeration walks the array, so
// the order in which script code sees the pairs is the runtime's: insertion order, except that a pair added after
// removals takes the most recently freed slot. Growing copies the entries in order and never reorders them.
// A null key throws ArgumentNullException; changing the table while a range-for walks it throws
// InvalidOperationException at the walk's next step.
template <class K, class V, class Comparer = EqualityComparer<K>> class Dictionary final : public Object {
public:
    using Pair = KeyValuePair<K, V>;

    Dictionary() = default;
    // A capacity of 0 allocates nothing, just like the default constructor; the first insert does
    // it then.
    explicit Dictionary(int32_t capacity) {
        if (capacity < 0)
            DictionaryDetail::ThrowNegativeCapacity();
        if (capacity > 0)
            Initialize(capacity);
    }

    // m_Count also covers freed slots. After three adds and one removal it is still 3 with
    // m_FreeCount at 1, so the result is 2.
    int32_t Count() const { return m_Count - m_FreeCount; }

    void Add(const K& key, V value) { Insert(key, std::move(value), true); }
    void set_Item(const K& key, V value) { Insert(key, std::move(value), false); }
    // Reading a missing key throws KeyNotFoundException.
    const V& get_Item(const K& key) const {
        const int32_t index = FindEntry(key);
        if (index < 0)
            DictionaryDetail::ThrowKeyNotFound();
        return m_Entries[index].value;
    }

    // `dictionary[key]` reads like the script indexer: converting reads (and throws for a missing key),
    // assigning adds or replaces.
    class ItemProxy {
    public:
        ItemProxy(Dictionary& dictionary, const K& key) : m_Dictionary(dictionary), m_Key(key) {}
        operator const V&() const { return m_Dictionary.get_Item(m_Key); }
        const V& Get() const { return m_Dictionary.get_Item(m_Key); }
        ItemProxy& operator=(V value) {
            m_Dictionary.set_Item(m_Key, std::move(value));
            return *this;
        }
        // Handles a[x] = b[y], where both sides are proxies. The value is copied out first, since
        // storing it may grow the table and free the array that other.Get() refers to.
        ItemProxy& operator=(const ItemProxy& other) { return *this = V(other.Get()); }
        const V* operator->() const { return &Get(); }

    private:
        Dictionary& m_Dictionary;
        // A copy, so a proxy made from a temporary key stays usable; the dictionary is held by
        // reference and must outlive the proxy.
        K m_Key;
    };
    ItemProxy operator[](const K& key) { return ItemProxy(*this, key); }
    const V& operator[](const K& key) const { return get_Item(key); }

    bool ContainsKey(const K& key) const { return FindEntry(key) >= 0; }
    // A linear scan over the slots. Freed ones must be skipped because they hold V(): without the
    // test, looking for 0 in an int table would succeed after any removal.
    bool ContainsValue(const V& value) const {
        for (int32_t i = 0; i < m_Count; ++i)
            if (m_Entries[i].hashCode >= 0 && EqualityComparer<V>::Equals(m_Entries[i].value, value))
                return true;
        return false;
    }
    bool TryGetValue(const K& key, V& value) const {
        const int32_t index = FindEntry(key);
        if (index >= 0) {
            value = m_Entries[index].value;
            return true;
        }
        // On a miss the caller's variable is overwritten with the default value, not left as it
        // was. A null key still throws, from FindEntry.
        value = V();
        return false;
    }

    bool Remove(const K& key) {
        if (DictionaryDetail::IsNullKey(key))
            DictionaryDetail::ThrowNullKey();
        if (m_Buckets == nullptr)
            return false;
        const int32_t hashCode = Comparer::GetHashCode(key) & 0x7fffffff;
        const int32_t bucket = hashCode % m_Size;
        // The index of the entry before i in the chain; -1 means i is the head, so the bucket
        // itself has to be redirected.
        int32_t last = -1;
        for (int32_t i = m_Buckets[bucket]; i >= 0; last = i, i = m_Entries[i].next) {
            Entry& entry = m_Entries[i];
            if (entry.hashCode == hashCode && Comparer::Equals(entry.key, key)) {
                if (last < 0)
                    m_Buckets[bucket] = entry.next;
                else
                    m_Entries[last].next = entry.next;
                // The negative hash code marks the slot as free for the scans over the array, and
                // next now threads the free list instead of the bucket chain. Key and value are
                // reset so that a freed slot doesn't keep strings or objects alive.
                entry.hashCode = -1;
                entry.next = m_FreeList;
                entry.key = K();
                entry.value = V();
                m_FreeList = i;
                ++m_FreeCount;
                ++m_Version;
                return true;
            }
        }
        return false;
    }

    // Keeps the allocated arrays for reuse. With m_Count at 0 there is nothing to reset, and the
    // version stays put, so running iterators are not disturbed.
    void Clear() {
        if (m_Count > 0) {
            for (int32_t i = 0; i < m_Size; ++i)
                m_Buckets[i] = -1;
            for (int32_t i = 0; i < m_Count; ++i)
                m_Entries[i] = Entry();
            m_FreeList = -1;
            m_Count = 0;
            m_FreeCount = 0;
            ++m_Version;
        }
    }

    // Range-for over the pairs in the runtime's enumeration order (copies of key and value).
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Pair;
        using difference_type = std::ptrdiff_t;
        using pointer = const Pair*;
        using reference = Pair;

        // Skip moves the start past leading freed slots. If all slots are free it stops at
        // m_Count, which equals end(), and the loop body never runs.
        Iterator(const Dictionary* dictionary, int32_t index)
            : m_Dictionary(dictionary), m_Index(index), m_Version(dictionary->m_Version) {
            Skip();
        }
        Pair operator*() const {
            Check();
            const Entry& entry = m_Dictionary->m_Entries[m_Index];
            return Pair{entry.key, entry.value};
        }
        Iterator& operator++() {
            Check();
            ++m_Index;
            Skip();
            return *this;
        }
        // Checks the version as well, so a change made in the last pass of a loop is still noticed
        // before the comparison ends the walk.
        bool operator!=(const Iterator& other) const {
            Check();
            return m_Index != other.m_Index;
        }
        bool operator==(const Iterator& other) const { return !(*this != other); }

    private:
        void Skip() {
            while (m_Index < m_Dictionary->m_Count && m_Dictionary->m_Entries[m_Index].hashCode < 0)
                ++m_Index;
        }
        void Check() const {
            if (m_Version != m_Dictionary->m_Version)
                ContainerDetail::ThrowCollectionModified();
        }
        const Dictionary* m_Dictionary;
        int32_t m_Index;
        uint32_t m_Version;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, m_Count); }

    // Snapshots of the keys and values in enumeration order (the runtime's collections are views; script code
    // only walks or copies them).
    Ref<Array<K>> Keys() const {
        // Sized by the live count, which is exactly how many slots pass the test below, so n ends
        // at the array's length.
        Ref<Array<K>> keys = MakeRef<Array<K>>(Count());
        int32_t n = 0;
        for (int32_t i = 0; i < m_Count; ++i)
            if (m_Entries[i].hashCode >= 0)
                (*keys)[n++] = m_Entries[i].key;
        return keys;
    }
    Ref<Array<V>> Values() const {
        Ref<Array<V>> values = MakeRef<Array<V>>(Count());
        int32_t n = 0;
        for (int32_t i = 0; i < m_Count; ++i)
            if (m_Entries[i].hashCode >= 0)
                (*values)[n++] = m_Entries[i].value;
        return values;
    }

    // Reports the key and the value of live entries to the visitor; freed slots hold only default
    // values.
    void VisitReferences(ReferenceVisitor visitor, void* userData) const override {
        for (int32_t i = 0; i < m_Count; ++i) {
            if (m_Entries[i].hashCode < 0)
                continue;
            ContainerDetail::VisitElements(&m_Entries[i].key, 1, visitor, userData);
            ContainerDetail::VisitElements(&m_Entries[i].value, 1, visitor, userData);
        }
    }

private:
    struct Entry {
        int32_t hashCode = -1; // lower 31 bits of the key's hash; -1 for a free slot
        int32_t next = -1;     // the next entry of the bucket chain, or of the free list
        K key{};
        V value{};
    };

    // Expects an empty table: it replaces both arrays without carrying entries over. Buckets start
    // at -1 because 0 is a valid entry index.
    void Initialize(int32_t capacity) {
        const int32_t size = DictionaryDetail::GetPrime(capacity);
        m_Buckets.reset(new int32_t[size_t(size)]);
        for (int32_t i = 0; i < size; ++i)
            m_Buckets[i] = -1;
        m_Entries.reset(new Entry[size_t(size)]());
        m_Size = size;
        m_FreeList = -1;
    }

    // Called only when no slot is free and m_Count equals m_Size. Entries keep their index, which
    // preserves enumeration order, but the chains must be rebuilt because the bucket depends on
    // the table size: hash 10 falls in bucket 1 of 3 and bucket 3 of 7.
    void Resize() {
        const int32_t newSize = DictionaryDetail::ExpandPrime(m_Count);
        std::unique_ptr<int32_t[]> buckets(new int32_t[size_t(newSize)]);
        for (int32_t i = 0; i < newSize; ++i)
            buckets[i] = -1;
        std::unique_ptr<Entry[]> entries(new Entry[size_t(newSize)]());
        for (int32_t i = 0; i < m_Count; ++i)
            entries[i] = std::move(m_Entries[i]);
        for (int32_t i = 0; i < m_Count; ++i) {
            if (entries[i].hashCode >= 0) {
                const int32_t bucket = entries[i].hashCode % newSize;
                entries[i].next = buckets[bucket];
                buckets[bucket] = i;
            }
        }
        // The members are replaced only after both new arrays are complete, so a failed allocation
        // above leaves the old table intact.
        m_Buckets = std::move(buckets);
        m_Entries = std::move(entries);
        m_Size = newSize;
    }

    int32_t FindEntry(const K& key) const {
        if (DictionaryDetail::IsNullKey(key))
            DictionaryDetail::ThrowNullKey();
        if (m_Buckets == nullptr)
            return -1;
        // Clearing the sign bit keeps the modulo non-negative and leaves -1 free as the mark of a
        // free slot. Int keys -1 and 2147483647 both become 2147483647 here, so Equals still has
        // to tell them apart.
        const int32_t hashCode = Comparer::GetHashCode(key) & 0x7fffffff;
        for (int32_t i = m_Buckets[hashCode % m_Size]; i >= 0; i = m_Entries[i].next)
            if (m_Entries[i].hashCode == hashCode && Comparer::Equals(m_Entries[i].key, key))
                return i;
        return -1;
    }

    // With add set, an existing key throws before anything is changed; otherwise its value is
    // replaced in place, keeping its position but still raising the version.
    void Insert(const K& key, V value, bool add) {
        if (DictionaryDetail::IsNullKey(key))
            DictionaryDetail::ThrowNullKey();
        if (m_Buckets == nullptr)
            Initialize(0);
        const int32_t hashCode = Comparer::GetHashCode(key) & 0x7fffffff;
        int32_t bucket = hashCode % m_Size;
        for (int32_t i = m_Buckets[bucket]; i >= 0; i = m_Entries[i].next) {
            if (m_Entries[i].hashCode == hashCode && Comparer::Equals(m_Entries[i].key, key)) {
                if (add)
                    DictionaryDetail::ThrowDuplicateKey();
                m_Entries[i].value = std::move(value);
                ++m_Version;
                return;
            }
        }
        int32_t index;
        // Freed slots are used up before the table grows. Add A, B, C, then remove A and B: the
        // free list runs 1, 0, so D takes slot 1, E takes slot 0, and enumeration gives E, D, C.
        if (m_FreeCount > 0) {
            index = m_FreeList;
            m_FreeList = m_Entries[index].next;
            --m_FreeCount;
        } else {
            if (m_Count == m_Size) {
                Resize();
                // The bucket worked out earlier belongs to the old size and would put the entry in
                // the wrong chain.
                bucket = hashCode % m_Size;
            }
            index = m_Count++;
        }
        Entry& entry = m_Entries[index];
        entry.hashCode = hashCode;
        // The new entry becomes the head of its chain, so next must take the old head before the
        // bucket is overwritten.
        entry.next = m_Buckets[bucket];
        entry.key = key;
        entry.value = std::move(value);
        m_Buckets[bucket] = index;
        ++m_Version;
    }

    std::unique_ptr<int32_t[]> m_Buckets;
    std::unique_ptr<Entry[]> m_Entries;
    int32_t m_Size = 0;
    // Slots taken so far, freed ones included; slots from here up to m_Size have not been used
    // since the table was created or cleared.
    int32_t m_Count = 0;
    int32_t m_FreeList = -1;
    int32_t m_FreeCount = 0;
    uint32_t m_Version = 0;
};

} // namespace System::Collections::Generic
