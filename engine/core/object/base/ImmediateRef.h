#pragma once

#include <cstdint>

#include "engine/core/object/base/PPtr.h"

class Object;

// Resolution of an ImmediateRef's instance ID (the instance-ID map, loading positive IDs); an object of another
// class is reported and answers null. *loaded tells whether the object had to be read from its file.
Object* ImmediateRefResolve(int32_t instanceID, int32_t classID, bool* loaded);
// Reports an attempt to store an odd instance ID, which would collide with the tag bit.
void ReportImmediateRefOddInstanceID(int32_t instanceID);

// The one-word reference used inside object graphs (a game object's components, a transform's parent and
// children): the object's address, or, until first use, its instance ID with the lowest bit set (instance IDs are
// even). The first read resolves the ID and stores the address back. The word is pointer-sized.
template <typename T> class ImmediateRef {
public:
    ImmediateRef() = default;
    ImmediateRef(T* object) : m_Word(reinterpret_cast<uintptr_t>(object)) {}

    void SetObject(T* object) { m_Word = reinterpret_cast<uintptr_t>(object); }
    // An odd ID is refused (reported) and the reference becomes null.
    void SetInstanceID(int32_t instanceID) {
        if ((instanceID & 1) != 0) {
            ReportImmediateRefOddInstanceID(instanceID);
            m_Word = 0;
            return;
        }
        m_Word = instanceID == 0 ? 0 : (uintptr_t(intptr_t(instanceID)) | 1u);
    }

    bool IsNull() const { return m_Word == 0; }
    bool HoldsInstanceID() const { return (m_Word & 1u) != 0; }
    int32_t GetInstanceID() const {
        if (HoldsInstanceID())
            return int32_t(intptr_t(m_Word & ~uintptr_t(1)));
        const T* object = reinterpret_cast<const T*>(m_Word);
        return object != nullptr ? object->GetInstanceID() : 0;
    }

    // The object; an ID that does not resolve stays stored (the object may still be loaded later) and reads null.
    T* Get() const {
        if (HoldsInstanceID()) {
            bool loaded = false;
            Object* object = ImmediateRefResolve(GetInstanceID(), T::kClassID, &loaded);
            if (object == nullptr)
                return nullptr;
            T* typed = static_cast<T*>(object);
            // Reading the object awakened it, and that code may have grown or freed the array this reference lives
            // in (a game object's component list, a transform's children): writing here could land in another
            // object's memory. The address is stored by the next read, which finds the object without loading.
            if (!loaded)
                m_Word = reinterpret_cast<uintptr_t>(typed);
            return typed;
        }
        return reinterpret_cast<T*>(m_Word);
    }
    // The address when it is already resolved, without resolving.
    T* GetIfResolved() const { return HoldsInstanceID() ? nullptr : reinterpret_cast<T*>(m_Word); }

    // Serialized as a reference (PPtr) to the object.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.TransferPPtr(*this); }
    static const char* GetTypeString() {
        static char buffer[96];
        static const char* typeString = BuildPPtrTypeString(buffer, sizeof(buffer), T::GetClassStringStatic());
        return typeString;
    }

    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }

private:
    mutable uintptr_t m_Word = 0;
};
