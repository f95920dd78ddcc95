#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryLabels.h"

// The temporary native form of an array field's elements while one converter call moves them between the script
// instance and a stream: contiguous storage under TempAlloc, 16-byte aligned, freed when the converter returns.
template <class T> class ScriptNativeVector {
public:
    ScriptNativeVector() = default;
    ScriptNativeVector(const ScriptNativeVector&) = delete;
    ScriptNativeVector& operator=(const ScriptNativeVector&) = delete;
    ~ScriptNativeVector() { Release(); }

    size_t size() const { return m_Size; }
    size_t capacity() const { return m_Capacity; }
    bool empty() const { return m_Size == 0; }
    T* data() { return m_Data; }
    T& operator[](size_t i) { return m_Data[i]; }
    const T& operator[](size_t i) const { return m_Data[i]; }
    T* begin() { return m_Data; }
    T* end() { return m_Data + m_Size; }

    // Storage for exactly `capacity` elements, keeping the ones there are.
    bool reserve_exact(size_t capacity) {
        if (capacity <= m_Capacity)
            return true;
        T* data = static_cast<T*>(TAVRO_MALLOC(kMemTempAlloc, capacity * sizeof(T)));
        if (data == nullptr)
            return false;
        for (size_t i = 0; i < m_Size; ++i) {
            new (data + i) T(std::move(m_Data[i]));
            m_Data[i].~T();
        }
        if (m_Data != nullptr)
            TAVRO_FREE(kMemTempAlloc, m_Data);
        m_Data = data;
        m_Capacity = capacity;
        return true;
    }

    // Resizes so that no spare capacity is left, unless the size does not change: growing into exactly the
    // capacity appends in place, any other change moves the elements into storage of exactly n. New elements are
    // default values. False (and the vector unchanged) when storage cannot be had.
    bool ResizeTrimmed(size_t n) {
        if (n == m_Size)
            return true;
        if (n > m_Size && n == m_Capacity) {
            for (size_t i = m_Size; i < n; ++i)
                new (m_Data + i) T();
            m_Size = n;
            return true;
        }
        ScriptNativeVector other;
        if (n > 0 && !other.reserve_exact(n))
            return false;
        const size_t kept = n < m_Size ? n : m_Size;
        for (size_t i = 0; i < kept; ++i)
            new (other.m_Data + i) T(std::move(m_Data[i]));
        for (size_t i = kept; i < n; ++i)
            new (other.m_Data + i) T();
        other.m_Size = n;
        Swap(other);
        return true;
    }

    void push_back(T value) {
        if (m_Size == m_Capacity && !reserve_exact(m_Capacity == 0 ? 1 : m_Capacity * 2))
            return;
        new (m_Data + m_Size) T(std::move(value));
        ++m_Size;
    }

    void Swap(ScriptNativeVector& other) {
        std::swap(m_Data, other.m_Data);
        std::swap(m_Size, other.m_Size);
        std::swap(m_Capacity, other.m_Capacity);
    }

private:
    void Release() {
        for (size_t i = 0; i < m_Size; ++i)
            m_Data[i].~T();
        if (m_Data != nullptr)
            TAVRO_FREE(kMemTempAlloc, m_Data);
        m_Data = nullptr;
        m_Size = m_Capacity = 0;
    }

    T* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};
