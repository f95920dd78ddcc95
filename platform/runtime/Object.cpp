#include "platform/runtime/Object.h"

#include <cstdint>
#include <mutex>

#include "platform/runtime/ScriptClassBuilder.h"

namespace System {

// Shared by the object and its weak references: freed by whichever of them lets go last. Its lock orders the
// object's last release against weak locks; held for a few instructions only, so a spin lock.
struct ObjectWeakRecord {
    std::atomic<bool> busy{false};
    const Object* object = nullptr; // null once the object is released for the last time or destroyed
    std::atomic<int32_t> holders{1}; // the object, plus one per weak reference

    void lock() noexcept {
        while (busy.exchange(true, std::memory_order_acquire))
            while (busy.load(std::memory_order_relaxed)) {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            }
    }
    void unlock() noexcept { busy.store(false, std::memory_order_release); }
};

Object::~Object() {
    ObjectWeakRecord* record = m_Weak.load(std::memory_order_acquire);
    if (record == nullptr)
        return;
    {
        std::lock_guard<ObjectWeakRecord> lock(*record);
        record->object = nullptr;
    }
    if (record->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete record;
}

void Object::ReleaseObserved() const noexcept {
    ObjectWeakRecord* record = m_Weak.load(std::memory_order_acquire);
    bool last = false;
    {
        std::lock_guard<ObjectWeakRecord> lock(*record);
        last = m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1;
        if (last)
            record->object = nullptr;
    }
    if (last)
        delete this;
}

ObjectWeakRecord* Object::GetWeakRecord() const {
    ObjectWeakRecord* record = m_Weak.load(std::memory_order_acquire);
    if (record != nullptr)
        return record;
    auto* created = new ObjectWeakRecord();
    created->object = this;
    if (m_Weak.compare_exchange_strong(record, created, std::memory_order_acq_rel))
        return created;
    delete created;
    return record;
}

WeakReferenceBase::WeakReferenceBase(const Object* object) {
    if (object == nullptr)
        return;
    m_Record = object->GetWeakRecord();
    m_Record->holders.fetch_add(1, std::memory_order_relaxed);
}

WeakReferenceBase::WeakReferenceBase(const WeakReferenceBase& other) noexcept : m_Record(other.m_Record) {
    if (m_Record != nullptr)
        m_Record->holders.fetch_add(1, std::memory_order_relaxed);
}

WeakReferenceBase& WeakReferenceBase::operator=(const WeakReferenceBase& other) noexcept {
    WeakReferenceBase copy(other);
    std::swap(m_Record, copy.m_Record);
    return *this;
}

WeakReferenceBase::~WeakReferenceBase() {
    if (m_Record != nullptr && m_Record->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete m_Record;
}

Object* WeakReferenceBase::Lock(Ref<Object>& keep) const noexcept {
    if (m_Record == nullptr)
        return nullptr;
    std::lock_guard<ObjectWeakRecord> lock(*m_Record);
    Object* object = const_cast<Object*>(m_Record->object);
    // A count of 0 under the lock is an object no Ref owns: the last release clears the record under this lock.
    if (object != nullptr && object->GetRefCount() > 0)
        keep = Ref<Object>(object);
    return object;
}

bool WeakReferenceBase::IsAlive() const noexcept {
    if (m_Record == nullptr)
        return false;
    std::lock_guard<ObjectWeakRecord> lock(*m_Record);
    return m_Record->object != nullptr;
}

const ScriptClass& Object::GetScriptClass() const {
    return StaticClass();
}

String Object::ToString() const {
    return String::FromUTF8(GetScriptClass().fullName);
}

int32_t Object::GetHashCode() const {
    const uintptr_t address = reinterpret_cast<uintptr_t>(this);
    return int32_t(uint32_t(address >> 4) ^ uint32_t(uint64_t(address) >> 32));
}

TAVRO_REGISTER_SCRIPT_CLASS(Object, "System", kCoreLibraryAssembly) {}

} // namespace System
