#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/core/memory/Allocation.h"

// The engine's growable array of plain values: element pointer, memory label, size and a capacity whose top bit
// marks storage the array does not own (borrowed, e.g. from a loaded resource image). The first growth of
// borrowed storage copies it into owned storage under the array's label. Elements are moved with memcpy, so only
// trivially copyable types are allowed.
template <typename T> class DynamicArray {
    static_assert(std::is_trivially_copyable_v<T>, "DynamicArray moves its elements with memcpy");

public:
    explicit DynamicArray(MemLabelId label = kMemDynamicArray) : m_Label(label) {}
    DynamicArray(const DynamicArray& other) : m_Label(other.m_Label) { assign(other.begin(), other.end()); }
    DynamicArray& operator=(const DynamicArray& other) {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    ~DynamicArray() { FreeOwned(); }

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    size_t capacity() const { return m_Capacity & ~kNotOwnedBit; }
    bool owns_data() const { return (m_Capacity & kNotOwnedBit) == 0; }
    MemLabelId label() const { return m_Label; }
    // Only while empty and owning nothing; later allocations use the new label.
    void set_label(MemLabelId label) { m_Label = label; }

    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    T* begin() { return m_Data; }
    T* end() { return m_Data + m_Size; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + m_Size; }
    T& operator[](size_t i) { return m_Data[i]; }
    const T& operator[](size_t i) const { return m_Data[i]; }
    T& back() { return m_Data[m_Size - 1]; }
    const T& back() const { return m_Data[m_Size - 1]; }

    // Appending one element doubles the capacity (0 becomes 1).
    void push_back(const T& value) {
        if (m_Size == capacity() || !owns_data()) {
            const T copy = value; // value may live inside the storage about to move
            Grow(capacity() == 0 ? 1 : capacity() * 2);
            m_Data[m_Size++] = copy;
            return;
        }
        m_Data[m_Size++] = value;
    }
    void pop_back() {
        if (m_Size > 0)
            --m_Size;
    }

    // Inserts [first, last) before position; grows to the larger of twice the capacity and the needed size.
    // Returns the first inserted element.
    T* insert(T* position, const T* first, const T* last) {
        const size_t index = size_t(position - m_Data);
        const size_t count = size_t(last - first);
        if (count == 0)
            return m_Data + index;
        const size_t needed = m_Size + count;
        if (needed > capacity() || !owns_data()) {
            // The source range may point into the storage that is about to be replaced.
            T* staging = static_cast<T*>(TAVRO_MALLOC(kMemTempAlloc, count * sizeof(T)));
            std::memcpy(staging, first, count * sizeof(T));
            Grow(needed > capacity() * 2 ? needed : capacity() * 2);
            std::memmove(m_Data + index + count, m_Data + index, (m_Size - index) * sizeof(T));
            std::memcpy(m_Data + index, staging, count * sizeof(T));
            TAVRO_FREE(kMemTempAlloc, staging);
        } else {
            std::memmove(m_Data + index + count, m_Data + index, (m_Size - index) * sizeof(T));
            std::memmove(m_Data + index, first, count * sizeof(T));
        }
        m_Size = needed;
        return m_Data + index;
    }
    T* insert(T* position, const T& value) { return insert(position, &value, &value + 1); }

    // Removes one element; later elements move down one place. Returns the element now at that place.
    T* erase(T* position) { return erase(position, position + 1); }
    T* erase(T* first, T* last) {
        const size_t index = size_t(first - m_Data);
        const size_t count = size_t(last - first);
        if (count == 0)
            return first;
        if (!owns_data())
            Grow(capacity());
        std::memmove(m_Data + index, m_Data + index + count, (m_Size - index - count) * sizeof(T));
        m_Size -= count;
        return m_Data + index;
    }

    void reserve(size_t count) {
        if (count > capacity() || !owns_data())
            Grow(count > capacity() ? count : capacity());
    }
    // New elements are value-initialised.
    void resize(size_t count) {
        reserve(count);
        for (size_t i = m_Size; i < count; ++i)
            m_Data[i] = T();
        m_Size = count;
    }
    void assign(const T* first, const T* last) {
        m_Size = 0;
        const size_t count = size_t(last - first);
        if (count > capacity() || !owns_data()) {
            FreeOwned();
            m_Data = nullptr;
            m_Capacity = 0;
            Grow(count);
        }
        if (count > 0)
            std::memmove(m_Data, first, count * sizeof(T));
        m_Size = count;
    }
    // Points the array at storage it does not own (freed by its owner, never by the array).
    void assign_external(T* first, T* last) {
        FreeOwned();
        m_Data = first;
        m_Size = size_t(last - first);
        m_Capacity = m_Size | kNotOwnedBit;
    }
    // Frees owned storage; the array is empty afterwards.
    void clear() {
        FreeOwned();
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }
    // Keeps the storage, drops the elements.
    void clear_dont_release_memory() { m_Size = 0; }

    void swap(DynamicArray& other) {
        std::swap(m_Data, other.m_Data);
        std::swap(m_Label, other.m_Label);
        std::swap(m_Size, other.m_Size);
        std::swap(m_Capacity, other.m_Capacity);
    }

private:
    static constexpr size_t kNotOwnedBit = size_t(1) << (sizeof(size_t) * 8 - 1);

    void Grow(size_t newCapacity) {
        if (newCapacity < m_Size)
            newCapacity = m_Size;
        T* fresh = newCapacity > 0 ? static_cast<T*>(TAVRO_MALLOC(m_Label, newCapacity * sizeof(T))) : nullptr;
        if (m_Size > 0)
            std::memcpy(fresh, m_Data, m_Size * sizeof(T));
        FreeOwned();
        m_Data = fresh;
        m_Capacity = newCapacity;
    }
    void FreeOwned() {
        if (m_Data != nullptr && owns_data())
            TAVRO_FREE(m_Label, m_Data);
    }

    T* m_Data = nullptr;
    MemLabelId m_Label;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};
