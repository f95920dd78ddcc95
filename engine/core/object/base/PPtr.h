#pragma once

#include <cstddef>
#include <cstdint>

class Object;

// The object of an instance ID: null for 0; the loaded object; for a positive ID not loaded, the persistent
// manager's read of it. Does not check the class.
Object* PPtrResolve(int32_t instanceID);
// "PPtr<ClassName>" written once into the caller's buffer (the type name of references in type trees).
const char* BuildPPtrTypeString(char* buffer, size_t size, const char* className);
// The same, when the object is of the class or derives from it; an object of another class is reported and
// answers null.
Object* PPtrResolveOfClass(int32_t instanceID, int32_t classID);

// A typed reference by instance ID. In files it is ("m_FileID", "m_PathID"); in memory the instance ID alone.
// Dereferencing resolves it every time, so a destroyed object reads as null.
template <typename T> class PPtr {
public:
    PPtr() = default;
    PPtr(const T* object) : m_InstanceID(object != nullptr ? object->GetInstanceID() : 0) {}
    static PPtr FromInstanceID(int32_t instanceID) {
        PPtr p;
        p.m_InstanceID = instanceID;
        return p;
    }

    int32_t GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int32_t instanceID) { m_InstanceID = instanceID; }

    // The object when it exists and is a T, else null (a wrong class is reported).
    T* Get() const { return static_cast<T*>(PPtrResolveOfClass(m_InstanceID, T::kClassID)); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool IsNull() const { return Get() == nullptr; }

    // The serialized form: ("m_FileID", "m_PathID") in files, the instance ID in memory; the transfer decides.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.TransferPPtr(*this); }
    static const char* GetTypeString() {
        static char buffer[96];
        static const char* typeString = BuildPPtrTypeString(buffer, sizeof(buffer), T::GetClassStringStatic());
        return typeString;
    }

    friend bool operator==(const PPtr& a, const PPtr& b) { return a.m_InstanceID == b.m_InstanceID; }
    friend bool operator!=(const PPtr& a, const PPtr& b) { return a.m_InstanceID != b.m_InstanceID; }
    friend bool operator<(const PPtr& a, const PPtr& b) { return a.m_InstanceID < b.m_InstanceID; }

private:
    int32_t m_InstanceID = 0;
};
