/*
 * Turns objects into a binary stream by visiting their members in order, as the counterpart of
 * BinaryReadTransfer. Transfer hands a value to its SerializeTraits, which call back into the
 * functions here for basic values, strings, containers or references, and all output ends in the
 * one cached writer. Nothing in the stream names a field, so the reader has to visit the same
 * members in the same order. Failures are recorded on the writer, not returned.
 */
#pragma once

#include <cstdint>
#include <limits>

#include "engine/serialize/CachedStreamWriter.h"
#include "engine/serialize/PersistentReferences.h"
#include "engine/serialize/SerializeTraits.h"
#include "engine/serialize/TransferBase.h"

// Writes values in body order to a CachedStreamWriter: basic values as raw little-endian memory, strings and
// arrays as an int32 count and the elements, padding only where the body aligns. Meta flags are ignored.
class BinaryWriteTransfer : public TransferBase {
public:
    // The target platform is only kept for callers to query; it changes nothing that this class
    // writes.
    explicit BinaryWriteTransfer(int32_t flags = 0, int32_t targetPlatform = kBuildTargetRunningSystem)
        : TransferBase(flags), m_TargetPlatform(targetPlatform) {}

    static constexpr bool IsWriting() { return true; }
    CachedStreamWriter& GetCachedWriter() { return m_Cache; }
    int32_t GetTargetPlatform() const { return m_TargetPlatform; }

    template <class T> void Transfer(T& data, const char*, int32_t = 0) { SerializeTraits<T>::Transfer(data, *this); }
    template <class T> void TransferWithTypeString(T& data, const char*, const char*, int32_t = 0) {
        SerializeTraits<T>::Transfer(data, *this);
    }
    template <class T> void TransferBasicData(T& data) { m_Cache.Write(data); }

    // The length and the bytes, no padding: the string's serialize traits align after it.
    template <class StringType> void TransferString(StringType& data) {
        // The const reference makes sure that only the const members of the string type are used.
        const StringType& text = data;
        if (!WriteCount(text.size()))
            return;
        m_Cache.WriteLarge(text.data(), text.size());
    }

    template <class Container> void TransferSTLStyleArray(Container& data) {
        using Element = typename Container::value_type;
        if (!WriteCount(data.size()))
            return;
        // Basic values go out as one block: three int32 values take 4 bytes of count and 12 of
        // data. Other elements are written one by one, including records that the reader takes as
        // a block, so their members must match their memory image.
        if constexpr (SerializeTraits<Element>::kIsBasicType) {
            if (!data.empty())
                m_Cache.WriteLarge(data.data(), data.size() * sizeof(Element));
        } else {
            for (Element& element : data)
                Transfer(element, "data");
        }
    }

    template <class Map> void TransferSTLStyleMap(Map& data) {
        using Key = typename Map::key_type;
        if (!WriteCount(data.size()))
            return;
        for (auto& element : data) {
            // Transfer takes a non-const reference for reading and writing alike, hence the cast.
            // The key must not change, as the container's order or lookup depends on it.
            Transfer(const_cast<Key&>(element.first), "first");
            Transfer(element.second, "second");
        }
    }

    template <class Set> void TransferSTLStyleSet(Set& data) {
        using Key = typename Set::key_type;
        if (!WriteCount(data.size()))
            return;
        for (auto& element : data)
            Transfer(const_cast<Key&>(element), "data");
    }

    // `reference` offers GetInstanceID() and SetInstanceID(int32_t).
    template <class Reference> void TransferPPtr(Reference& reference) {
        const int32_t instanceID = reference.GetInstanceID();
        // With remapping, the reference is stored as a file and path ID that can be resolved in
        // another session; otherwise the raw instance ID is followed by a zero word, which the
        // reader reads and discards.
        if (NeedsInstanceIDRemapping()) {
            const FileAndPathID id = InstanceIDToFileAndPathID(instanceID);
            m_Cache.Write(id.fileID);
            m_Cache.Write(id.pathID);
        } else {
            const int32_t unused = 0;
            m_Cache.Write(instanceID);
            m_Cache.Write(unused);
        }
    }

    void Align() { m_Cache.Align4(); }
    // No version is stored, so nothing in the stream tells the reader which one wrote it.
    void SetVersion(int32_t) {}
    // Writes just the size; the bytes follow through TransferTypelessData.
    void TransferTypeless(uint32_t* byteSize, const char*, int32_t = 0) { m_Cache.Write(*byteSize); }
    void TransferTypelessData(uint32_t byteSize, const void* data, int32_t = 0) {
        if (byteSize > 0 && data != nullptr)
            m_Cache.WriteLarge(data, byteSize);
        else if (byteSize > 0)
            m_Cache.Fail("A typeless block was written without its data");
        Align();
    }

private:
    // Counts are 32-bit in the format; a container that does not fit fails the write instead of being cut.
    bool WriteCount(size_t count) {
        // The largest count is 2147483647. One more would turn negative in the cast, and the
        // reader rejects negative counts. Callers stop on false, so no elements follow a missing
        // count.
        if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
            m_Cache.Fail("A container is too large to be serialized");
            return false;
        }
        m_Cache.Write(static_cast<int32_t>(count));
        return true;
    }

    CachedStreamWriter m_Cache;
    int32_t m_TargetPlatform;
};
