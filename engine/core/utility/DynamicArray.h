#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"

// The engine's growable array: element pointer, memory label, size, and a capacity whose top bit marks storage
// the array does not own (for example data lent by a file image). Appending doubles the capacity (0 becomes 1);
// inserting a range grows it to the larger of twice the capacity and the size needed. The first growth of lent
// storage copies it into owned storage under the array's label; lent elements are never destroyed or freed.
// A failed allocation is reported and leaves the array unchanged.
template <typename T> class DynamicArray {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    explicit DynamicArray(MemLabelId label = kMemDynamicArray) : m_Label(label) {}
    DynamicArray(std::initializer_list<T> values, MemLabelId label = kMemDynamicArray) : m_Label(label) {
        assign(values.begin(), values.end());
    }
    DynamicArray(const DynamicArray& other) : m_Label(other.m_Label) { assign(other.begin(), other.end()); }
    DynamicArray(DynamicArray&& other) noexcept
        : m_Data(other.m_Data), m_Label(other.m_Label), m_Size(other.m_Size), m_Capacity(other.m_Capacity) {
        other.m_Data = nullptr;
        other.m_Size = 0;
        other.m_Capacity = 0;
    }
    DynamicArray& operator=(const DynamicArray& other) {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    DynamicArray& operator=(DynamicArray&& other) noexcept {
        if (this != &other) {
            clear();
            m_Data = other.m_Data;
            m_Size = other.m_Size;
            m_Capacity = other.m_Capacity;
            m_Label = other.m_Label;
            other.m_Data = nullptr;
            other.m_Size = 0;
            other.m_Capacity = 0;
        }
        return *this;
    }
    DynamicArray& operator=(std::initializer_list<T> values) {
        assign(values.begin(), values.end());
        return *this;
    }
    ~DynamicArray() { clear(); }

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    size_t capacity() const { return m_Capacity & ~kNotOwnedBit; }
    bool owns_data() const { return (m_Capacity & kNotOwnedBit) == 0; }
    MemLabelId get_label() const { return m_Label; }

    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    T* begin() { return m_Data; }
    T* end() { return m_Data + m_Size; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + m_Size; }
    T& operator[](size_t i) { return m_Data[i]; }
    const T& operator[](size_t i) const { return m_Data[i]; }
    T& front() { return m_Data[0]; }
    T& back() { return m_Data[m_Size - 1]; }
    const T& front() const { return m_Data[0]; }
    const T& back() const { return m_Data[m_Size - 1]; }

    // Frees owned storage (lent storage is only forgotten).
    void clear() {
        if (owns_data()) {
            DestroyRange(m_Data, m_Data + m_Size);
            if (m_Data != nullptr)
                TAVRO_FREE(m_Label, m_Data);
        }
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

    // Points the array at storage it does not own; it is copied on the first growth.
    void assign_external(T* first, T* last) {
        clear();
        m_Data = first;
        m_Size = size_t(last - first);
        m_Capacity = m_Size | kNotOwnedBit;
    }

    void assign(const T* first, const T* last) {
        DynamicArray copy(m_Label);
        if (!copy.reserve(size_t(last - first)))
            return;
        for (const T* it = first; it != last; ++it)
            new (copy.m_Data + copy.m_Size++) T(*it);
        *this = std::move(copy);
    }

    void assign(std::initializer_list<T> values) { assign(values.begin(), values.end()); }

    bool reserve(size_t wanted) {
        if (wanted <= capacity() && owns_data())
            return true;
        return Reallocate(wanted < m_Size ? m_Size : wanted);
    }

    template <typename... Args> T* emplace_back(Args&&... args) {
        if (m_Size == capacity() || !owns_data()) {
            if (!Reallocate(GrowForOne()))
                return nullptr;
        }
        T* slot = new (m_Data + m_Size) T(std::forward<Args>(args)...);
        ++m_Size;
        return slot;
    }
    // Returns false when the array could not grow.
    bool push_back(const T& value) {
        if (m_Size == capacity() || !owns_data()) {
            // The value may live in this array: copy it before the storage moves.
            T copy(value);
            return emplace_back(std::move(copy)) != nullptr;
        }
        return emplace_back(value) != nullptr;
    }
    void pop_back() {
        if (m_Size == 0)
            return;
        if (owns_data())
            m_Data[m_Size - 1].~T();
        --m_Size;
    }

    void resize(size_t newSize, const T& value = T()) {
        if (newSize < m_Size) {
            if (!owns_data() && !Reallocate(capacity()))
                return;
            DestroyRange(m_Data + newSize, m_Data + m_Size);
            m_Size = newSize;
            return;
        }
        if (newSize > capacity() || !owns_data()) {
            T copy(value);
            if (!Reallocate(newSize))
                return;
            while (m_Size < newSize)
                new (m_Data + m_Size++) T(copy);
            return;
        }
        while (m_Size < newSize)
            new (m_Data + m_Size++) T(value);
    }

    // Sets the size to n within the capacity without moving the storage, owned or lent: a writer that was lent
    // storage writes into it. Elements past the old size keep the bytes the storage holds, so only plain element
    // types qualify. False (nothing changed) beyond the capacity.
    bool resize_uninitialized(size_t n) {
        static_assert(std::is_trivially_copyable_v<T>, "resize_uninitialized leaves elements unconstructed");
        if (n > capacity())
            return false;
        m_Size = n;
        return true;
    }

    // Inserts [first, last) before position; returns the first inserted element (null when growth failed).
    // The range must not lie inside this array.
    T* insert(T* position, const T* first, const T* last) {
        if (position < m_Data || position > m_Data + m_Size || last < first) {
            ErrorString("DynamicArray: insert position or range outside the array");
            return nullptr;
        }
        const size_t index = size_t(position - m_Data);
        const size_t count = size_t(last - first);
        if (count == 0)
            return m_Data + index;
        const size_t needed = m_Size + count;
        if (m_Data == nullptr || needed > capacity() || !owns_data()) {
            const size_t doubled = capacity() * 2;
            if (!ReallocateWithGap(doubled > needed ? doubled : needed, index, count))
                return nullptr;
            for (size_t i = 0; i < count; ++i)
                new (m_Data + index + i) T(first[i]);
            m_Size = needed;
            return m_Data + index;
        }
        // Room is there: shift the tail up by count, constructing only into the unused slots past the old end.
        T* pos = m_Data + index;
        T* oldEnd = m_Data + m_Size;
        const size_t tail = m_Size - index;
        if (tail > count) {
            std::uninitialized_move(oldEnd - count, oldEnd, oldEnd);
            std::move_backward(pos, oldEnd - count, oldEnd);
            std::copy(first, last, pos);
        } else {
            std::uninitialized_copy(first + tail, last, oldEnd);
            std::uninitialized_move(pos, oldEnd, pos + count);
            std::copy(first, first + tail, pos);
        }
        m_Size = needed;
        return pos;
    }
    T* insert(T* position, const T& value) { return insert(position, &value, &value + 1); }

    // Removes [first, last); returns the element now at first. A range outside the array is reported and ignored.
    T* erase(T* first, T* last) {
        if (first < m_Data || last < first || last > m_Data + m_Size) {
            ErrorString("DynamicArray: erase range outside the array");
            return first;
        }
        const size_t index = size_t(first - m_Data);
        const size_t count = size_t(last - first);
        if (count == 0)
            return first;
        if (!owns_data() && !Reallocate(capacity()))
            return first;
        T* data = m_Data;
        T* end = data + m_Size;
        T* out = std::move(data + index + count, end, data + index);
        DestroyRange(out, end);
        m_Size -= count;
        return data + index;
    }
    T* erase(T* position) { return erase(position, position + 1); }

    // Element-wise, whoever owns the memory.
    friend bool operator==(const DynamicArray& a, const DynamicArray& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr size_t kNotOwnedBit = size_t(1) << (sizeof(size_t) * 8 - 1);

    size_t GrowForOne() const { return capacity() == 0 ? 1 : capacity() * 2; }

    static void DestroyRange(T* first, T* last) {
        for (T* it = first; it != last; ++it)
            it->~T();
    }

    bool Reallocate(size_t newCapacity) { return ReallocateWithGap(newCapacity, m_Size, 0); }

    // Moves the elements into new owned storage, leaving `gap` unconstructed slots at `gapIndex`. Lent elements
    // are copied, not moved, and are left alone.
    bool ReallocateWithGap(size_t newCapacity, size_t gapIndex, size_t gap) {
        if (newCapacity < m_Size + gap)
            newCapacity = m_Size + gap;
        if (newCapacity > (kNotOwnedBit - 1) / sizeof(T)) {
            ErrorString("DynamicArray: the requested capacity is too large");
            return false;
        }
        T* data = static_cast<T*>(TAVRO_MALLOC_ALIGNED(m_Label, newCapacity * sizeof(T), AlignmentOfT()));
        if (data == nullptr) {
            ErrorString("DynamicArray: could not allocate storage; the array is unchanged");
            return false;
        }
        const bool owned = owns_data();
        for (size_t i = 0; i < m_Size; ++i) {
            T* target = data + (i < gapIndex ? i : i + gap);
            if (owned)
                new (target) T(std::move(m_Data[i]));
            else
                new (target) T(m_Data[i]);
        }
        if (owned) {
            DestroyRange(m_Data, m_Data + m_Size);
            if (m_Data != nullptr)
                TAVRO_FREE(m_Label, m_Data);
        }
        m_Data = data;
        m_Capacity = newCapacity;
        return true;
    }

    static constexpr size_t AlignmentOfT() { return alignof(T) < 16 ? 16 : alignof(T); }

    T* m_Data = nullptr;
    MemLabelId m_Label;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};
