#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace sound {

// The kit's large buffers go through the memory callbacks given to Memory_Initialize (the system heap otherwise).
void* KitAlloc(size_t size);
void KitFree(void* ptr);

template <class T> struct KitAllocator {
    using value_type = T;
    KitAllocator() = default;
    template <class U> KitAllocator(const KitAllocator<U>&) {}
    T* allocate(size_t n) {
        void* p = KitAlloc(n * sizeof(T));
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) { KitFree(p); }
    template <class U> bool operator==(const KitAllocator<U>&) const { return true; }
};

template <class T> using KitVector = std::vector<T, KitAllocator<T>>;

} // namespace sound
