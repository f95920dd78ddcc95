#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/serialize/CachedStreamReader.h"
#include "engine/serialize/PersistentReferences.h"
#include "engine/serialize/SerializeTraits.h"
#include "engine/serialize/TransferBase.h"

// A record whose stored form is its memory image (its members in order, no padding, little-endian) says so with
// `static constexpr bool kStoredAsBlock = true`; a list of them is read in one block, as basic values are.
template <class T>
concept StoredAsBlock = std::is_trivially_copyable_v<T> && requires { requires T::kStoredAsBlock; };

// Reads values in body order from a CachedStreamReader. Every count read from the stream is checked against the
// bytes the window still holds before a container is resized; a count that cannot fit marks the reader out of
// bounds and leaves the container empty. Meta flags are ignored.
class BinaryReadTransfer : public TransferBase {
public:
    explicit BinaryReadTransfer(int32_t flags = 0) : TransferBase(flags) {}

    static constexpr bool IsReading() { return true; }
    CachedStreamReader& GetCachedReader() { return m_Cache; }

    template <class T> void Transfer(T& data, const char*, int32_t = 0) { SerializeTraits<T>::Transfer(data, *this); }
    template <class T> void TransferWithTypeString(T& data, const char*, const char*, int32_t = 0) {
        SerializeTraits<T>::Transfer(data, *this);
    }
    template <class T> void TransferBasicData(T& data) { m_Cache.Read(data); }
    // Any non-zero byte is true: a bool must never hold another value.
    void TransferBasicData(bool& data) {
        uint8_t value = 0;
        m_Cache.Read(value);
        data = value != 0;
    }

    template <class StringType> void TransferString(StringType& data) {
        if (m_Cache.GetActiveResourceImage() != nullptr) {
            // A string is never filled from an image: its size and offset are read, the span is asked of the image
            // only so that a missing or too small image is reported, the image is cleared and the string stays as
            // it is. Both words are unsigned here, so no negative value can wrap into a span that seems to fit.
            uint32_t size = 0, offset = 0;
            m_Cache.Read(size);
            m_Cache.Read(offset);
            m_Cache.FetchResourceImageData(offset, size);
            m_Cache.ClearActiveResourceImage();
            return;
        }
        int32_t length = 0;
        m_Cache.Read(length);
        if (!CheckCount<char>(length)) {
            data.clear();
            return;
        }
        data.resize(static_cast<size_t>(length));
        if (length > 0)
            m_Cache.ReadLarge(&data[0], static_cast<size_t>(length));
    }

    template <class Container> void TransferSTLStyleArray(Container& data) {
        using Element = typename Container::value_type;
        if (m_Cache.GetActiveResourceImage() != nullptr) {
            // The stream holds a count and an offset into the image. Values and block-stored records (curve keys)
            // are copied from it: a view would outlive the image, which goes with its stream. Other records are
            // never taken from an image: the list stays as it is. Either way the one-shot mode ends here.
            if constexpr (SerializeTraits<Element>::kIsBasicType || StoredAsBlock<Element>) {
                ReadArrayFromResourceImage(data);
            } else {
                int32_t count = 0, offset = 0;
                m_Cache.Read(count);
                m_Cache.Read(offset);
                m_Cache.ClearActiveResourceImage();
            }
            return;
        }
        int32_t count = 0;
        m_Cache.Read(count);
        constexpr bool kBlock = SerializeTraits<Element>::kIsBasicType || StoredAsBlock<Element>;
        const bool fits = kBlock && count >= 0
                              ? m_Cache.CheckRemaining(static_cast<uint64_t>(count) * sizeof(Element))
                              : CheckCount<Element>(count);
        if (!fits) {
            data.clear();
            return;
        }
        SizeExactly(data, static_cast<size_t>(count));
        if constexpr (kBlock) {
            if (count > 0)
                ReadDirect(data.data(), data.size() * sizeof(Element));
        } else {
            for (Element& element : data)
                Transfer(element, "data");
        }
    }

    // A list read from a file holds what the file holds and no spare room: one whose length changes is rebuilt at
    // exactly the stored count (kept elements moved, new ones default-made), unless its capacity already is that.
    template <class Container> static void SizeExactly(Container& data, size_t count) {
        if constexpr (requires { data.capacity(); data.get_allocator(); }) {
            if (data.size() != count && data.capacity() != count) {
                Container exact(data.get_allocator());
                exact.reserve(count);
                const size_t kept = data.size() < count ? data.size() : count;
                for (size_t i = 0; i < kept; ++i)
                    exact.push_back(std::move(data[i]));
                exact.resize(count);
                data.swap(exact);
                return;
            }
        }
        data.resize(count);
    }

    template <class Map> void TransferSTLStyleMap(Map& data) {
        using Pair = std::pair<typename Map::key_type, typename Map::mapped_type>;
        int32_t count = 0;
        m_Cache.Read(count);
        data.clear();
        if (!CheckCount<Pair>(count))
            return;
        for (int32_t i = 0; i < count; ++i) {
            Pair element;
            Transfer(element.first, "first");
            Transfer(element.second, "second");
            data.insert(std::move(element));
        }
    }

    template <class Set> void TransferSTLStyleSet(Set& data) {
        using Key = typename Set::key_type;
        int32_t count = 0;
        m_Cache.Read(count);
        data.clear();
        if (!CheckCount<Key>(count))
            return;
        for (int32_t i = 0; i < count; ++i) {
            Key element;
            Transfer(element, "data");
            data.insert(std::move(element));
        }
    }

    // `reference` offers GetInstanceID() and SetInstanceID(int32_t).
    template <class Reference> void TransferPPtr(Reference& reference) {
        if (NeedsInstanceIDRemapping()) {
            FileAndPathID id;
            m_Cache.Read(id.fileID);
            m_Cache.Read(id.pathID);
            reference.SetInstanceID(FileAndPathIDToInstanceID(id));
        } else {
            int32_t instanceID = 0, unused = 0;
            m_Cache.Read(instanceID);
            m_Cache.Read(unused);
            reference.SetInstanceID(instanceID);
        }
    }

    void Align() { m_Cache.Align4(); }
    void SetVersion(int32_t) {}
    // Reads the block's byte count into the caller's variable; a count the stream cannot hold becomes 0 (and the
    // reader out of bounds), so the body never allocates for it.
    void TransferTypeless(uint32_t* byteSize, const char*, int32_t = 0) {
        uint32_t count = 0;
        m_Cache.Read(count);
        *byteSize = m_Cache.CheckRemaining(count) ? count : 0;
    }
    // With null data the bytes are skipped.
    void TransferTypelessData(uint32_t byteSize, void* data, int32_t = 0) {
        if (byteSize == 0)
            return;
        if (data != nullptr)
            ReadDirect(data, byteSize);
        else
            m_Cache.Skip(byteSize);
        Align();
    }
    void ReadDirect(void* destination, size_t size) { m_Cache.ReadLarge(destination, size); }

private:
    template <class Element> bool CheckCount(int32_t count) {
        if (count < 0)
            return m_Cache.CheckRemaining(UINT64_MAX);
        return m_Cache.CheckRemaining(MinimumBytesForElements<Element>(static_cast<uint64_t>(count)));
    }

    template <class Container> void ReadArrayFromResourceImage(Container& data) {
        using Element = typename Container::value_type;
        int32_t count = 0, offset = 0;
        m_Cache.Read(count);
        m_Cache.Read(offset);
        data.clear();
        if (count > 0 && offset >= 0) {
            const size_t bytes = static_cast<size_t>(count) * sizeof(Element);
            const uint8_t* source = m_Cache.FetchResourceImageData(static_cast<size_t>(offset), bytes);
            if (source != nullptr) {
                data.resize(static_cast<size_t>(count));
                std::memcpy(static_cast<void*>(data.data()), source, bytes);
            }
        }
        m_Cache.ClearActiveResourceImage();
    }

    CachedStreamReader m_Cache;
};
