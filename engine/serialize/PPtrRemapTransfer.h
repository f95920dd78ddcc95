#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/serialize/InstanceIDPair.h"
#include "engine/serialize/SerializeTraits.h"
#include "engine/serialize/TransferBase.h"

// Answers the instance ID a visited reference is to hold; gets the reference's meta flags (its own ORed with
// those of the fields around it).
class GenerateIDFunctor {
public:
    virtual int32_t GenerateInstanceID(int32_t oldInstanceID, int32_t metaFlags) = 0;

protected:
    ~GenerateIDFunctor() = default;
};

// Visits every reference a body names and hands its instance ID to the functor; with write back on, the answer
// is stored in the reference. Values that cannot hold a reference are not walked at all.
class PPtrRemapTransfer : public TransferBase {
public:
    PPtrRemapTransfer(int32_t flags, bool writeBack, GenerateIDFunctor* functor = nullptr);

    static constexpr bool IsRemapPPtrTransfer() { return true; }

    void SetGenerateIDFunctor(GenerateIDFunctor* functor) { m_Functor = functor; }
    GenerateIDFunctor* GetGenerateIDFunctor() const { return m_Functor; }
    bool IsWritingBack() const { return m_WriteBack; }
    void PushMetaFlag(int32_t flags);
    void PopMetaFlag();
    int32_t GetMetaFlags() const { return m_CurrentMetaFlags; }
    size_t GetMetaFlagDepth() const { return m_MetaFlagStack.size(); }

    template <class T> void Transfer(T& data, const char*, int32_t metaFlags = 0) {
        if constexpr (SerializeTraits<T>::kMightContainPPtr) {
            if (metaFlags != 0)
                PushMetaFlag(metaFlags);
            SerializeTraits<T>::Transfer(data, *this);
            if (metaFlags != 0)
                PopMetaFlag();
        }
    }
    template <class T> void TransferWithTypeString(T& data, const char* name, const char*, int32_t metaFlags = 0) {
        Transfer(data, name, metaFlags);
    }
    template <class T> void TransferBasicData(T&) {}
    template <class StringType> void TransferString(StringType&) {}

    template <class Container> void TransferSTLStyleArray(Container& data) {
        for (auto& element : data)
            Transfer(element, "data");
    }
    template <class Map> void TransferSTLStyleMap(Map& data) {
        using Key = typename Map::key_type;
        for (auto& element : data) {
            Transfer(const_cast<Key&>(element.first), "first");
            Transfer(element.second, "second");
        }
    }
    template <class Set> void TransferSTLStyleSet(Set& data) {
        using Key = typename Set::key_type;
        for (auto& element : data)
            Transfer(const_cast<Key&>(element), "data");
    }

    // `reference` offers GetInstanceID() and SetInstanceID(int32_t); a reference that caches its target turns
    // the cache into an ID in those two calls.
    template <class Reference> void TransferPPtr(Reference& reference) {
        if (m_Functor == nullptr)
            return;
        const int32_t answer = m_Functor->GenerateInstanceID(reference.GetInstanceID(), m_CurrentMetaFlags);
        if (m_WriteBack)
            reference.SetInstanceID(answer);
    }

    void Align() {}
    void SetVersion(int32_t) {}
    void TransferTypeless(uint32_t*, const char*, int32_t = 0) {}
    void TransferTypelessData(uint32_t, const void*, int32_t = 0) {}

private:
    GenerateIDFunctor* m_Functor;
    std::vector<int32_t> m_MetaFlagStack;
    int32_t m_CurrentMetaFlags;
    bool m_WriteBack;
};

// Rewrites references through a table of (old instance ID, new instance ID) sorted by old ID; IDs not in the table
// are answered unchanged. Used by cloning. The table is not copied and must not change while the functor is used.
class RemapFunctorTempRemapTable : public GenerateIDFunctor {
public:
    using Entry = InstanceIDPair;
    using Table = std::vector<Entry>;
    explicit RemapFunctorTempRemapTable(const Table& table)
        : m_Begin(table.data()), m_End(table.data() + table.size()) {}
    RemapFunctorTempRemapTable(const Entry* begin, const Entry* end) : m_Begin(begin), m_End(end) {}
    int32_t GenerateInstanceID(int32_t oldInstanceID, int32_t metaFlags) override;

private:
    const Entry* m_Begin;
    const Entry* m_End;
};
