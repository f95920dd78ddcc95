#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// A growing array kept in fixed blocks of kBlockSize elements, each allocated once at its full size. Elements never
// move while the array grows, so callers may hold their addresses (a serialized file's externals table, which the
// persistent manager reads while it registers paths); shrinking frees the blocks no longer needed.
template <class T, size_t kBlockSize> class BlockArray {
    static_assert(kBlockSize > 0, "a block holds at least one element");

public:
    BlockArray() = default;
    BlockArray(const BlockArray&) = delete;
    BlockArray& operator=(const BlockArray&) = delete;
    ~BlockArray() { clear(); }

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }

    T& operator[](size_t index) { return Slot(index); }
    const T& operator[](size_t index) const { return const_cast<BlockArray*>(this)->Slot(index); }
    T& back() { return Slot(m_Size - 1); }
    const T& back() const { return (*this)[m_Size - 1]; }

    void push_back(const T& value) {
        Reserve(m_Size + 1);
        new (&Slot(m_Size)) T(value);
        ++m_Size;
    }

    // New elements are value-initialised.
    void resize(size_t count) {
        if (count < m_Size) {
            while (m_Size > count)
                Slot(--m_Size).~T();
            m_Blocks.resize((count + kBlockSize - 1) / kBlockSize);
            return;
        }
        Reserve(count);
        while (m_Size < count) {
            new (&Slot(m_Size)) T();
            ++m_Size;
        }
    }

    void clear() { resize(0); }

    template <class Owner, class Value> class Iterator {
    public:
        Iterator(Owner* owner, size_t index) : m_Owner(owner), m_Index(index) {}
        Value& operator*() const { return (*m_Owner)[m_Index]; }
        Value* operator->() const { return &(*m_Owner)[m_Index]; }
        Iterator& operator++() {
            ++m_Index;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_Index == other.m_Index; }
        bool operator!=(const Iterator& other) const { return m_Index != other.m_Index; }

    private:
        Owner* m_Owner;
        size_t m_Index;
    };
    using iterator = Iterator<BlockArray, T>;
    using const_iterator = Iterator<const BlockArray, const T>;
    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, m_Size); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_Size); }

private:
    // Raw storage for one block; elements are constructed in place as the array grows into it.
    struct Block {
        alignas(T) unsigned char bytes[sizeof(T) * kBlockSize];
    };

    T& Slot(size_t index) {
        return reinterpret_cast<T*>(m_Blocks[index / kBlockSize]->bytes)[index % kBlockSize];
    }
    void Reserve(size_t count) {
        while (m_Blocks.size() * kBlockSize < count)
            m_Blocks.push_back(std::unique_ptr<Block>(new Block));
    }

    std::vector<std::unique_ptr<Block>> m_Blocks;
    size_t m_Size = 0;
};
