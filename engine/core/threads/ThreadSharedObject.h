#pragma once

#include <atomic>
#include <cstdint>

// Reference-counted objects the render thread may hold (property sheets, programs, display lists).
class ThreadSharedObject {
public:
    ThreadSharedObject() = default;
    ThreadSharedObject(const ThreadSharedObject&) : m_RefCount(1) {}
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;
    virtual ~ThreadSharedObject() = default;

    void AddRef() { m_RefCount.fetch_add(1, std::memory_order_seq_cst); }
    // Both drop one reference and destroy the object with the last. ReleaseNoFree goes through the deleting
    // destructor; Release runs the destructor and gives the memory back itself. Every shared object here comes from
    // the global operator new (which labels its blocks), so the two free the same way; the shader's default sheet
    // is dropped with ReleaseNoFree, every other holder uses Release.
    void ReleaseNoFree() {
        if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
            delete this;
    }
    void Release() {
        if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1) {
            void* block = dynamic_cast<void*>(this); // the whole object's start, whatever the base's offset
            this->~ThreadSharedObject();
            ::operator delete(block);
        }
    }
    int GetRefCount() const { return m_RefCount.load(); }

private:
    std::atomic<int32_t> m_RefCount{1};
};
