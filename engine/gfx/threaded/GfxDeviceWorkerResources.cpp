// The worker's side of the texture, program, surface, read-back, skinning, statistics and remaining commands.
// Records are read whole before anything is done, so a command the device cannot run keeps the stream in step.
#include <atomic>
#include <cstring>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GPUSkinningInfo.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/threaded/ClientCommandRecords.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"
#include "engine/gfx/threaded/GfxProcessChannel.h"

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/threaded/ThreadedVBO.h"

namespace {

// Turns a 64-bit stream unit back into a pointer; a unit of 0 becomes null, which the callers test
// for. The result means something only when the client that wrote the unit shares this address
// space, so code that may run with handles has to look the unit up in a table instead.
template <typename T>
T* FromUnit(uint64_t unit) {
    return reinterpret_cast<T*>(uintptr_t(unit));
}

// A client surface's real surface; a back-buffer record (no real surface) or none stands for the real device's
// back buffer where a target is bound, and for nothing elsewhere.
RenderSurfaceHandle RealSurface(uint64_t unit) {
    // The real surface is read when the command runs, not when the client recorded it, so a
    // creation earlier in the same stream has already filled `real` by now.
    auto* s = FromUnit<ClientRenderSurface>(unit);
    return RenderSurfaceHandle(s != nullptr ? s->real : nullptr);
}

} // namespace

// One lookup for both kinds of client: the unit is the address of the client's record, or a key
// into m_HandleSurfaces. An unknown handle and a record without a real surface both give a null
// handle, so callers test IsValid where they need a surface.
RenderSurfaceHandle GfxDeviceWorker::SurfaceOf(uint64_t unit) const {
    if (!m_UseHandles)
        return RealSurface(unit);
    auto found = m_HandleSurfaces.find(unit);
    return RenderSurfaceHandle(found != m_HandleSurfaces.end() ? found->second : nullptr);
}

// The returned entry is held through a unique_ptr, so it stays where it is when the table grows;
// it is gone once DeleteGpuProgram erases the handle. Callers must take null as "no such program".
const GfxDeviceWorker::HandleProgram* GfxDeviceWorker::ProgramOf(uint64_t handle) const {
    auto found = m_HandlePrograms.find(handle);
    return found != m_HandlePrograms.end() ? found->second.get() : nullptr;
}

// Callers must have copied the record by value before this call, because ReleaseAll gives the
// writer all the ring room read so far, and a pointer into an earlier in-place read would then see
// bytes being overwritten. A payload that does not fit in place skips the release here and is
// gathered by ReadPayload.
const uint8_t* GfxDeviceWorker::ReadBufferData(CommandReader& in, uint32_t length) {
    // Read in place, the payload is a release point of its own: the record before it has been copied by now.
    if (in.ReadsInPlace(length))
        in.ReleaseAll();
    return in.ReadPayload(length);
}

// The copy belongs to `store`: the returned pointer holds until the vector is changed or
// destroyed, so the caller keeps the vector alive until the device call is over.
const uint8_t* GfxDeviceWorker::Keep(const uint8_t* bytes, size_t size, std::vector<uint8_t>& store) {
    store.assign(bytes, bytes + size);
    return store.data();
}

namespace {

const uint8_t* Bytes(CommandReader& in, uint32_t& size) {
    return in.ReadCountedPayload(size);
}

} // namespace

// Splits the reply over as many slots as it needs. With a capacity of 4, a reply of 10 bytes goes
// out as counts 4, 4 and 2, while one of 8 bytes goes out as 4, 4 and 0. The closing short slot is
// what ends the loop, so the client must have laid out one slot more than the full ones.
void GfxDeviceWorker::WriteQueryReply(CommandReader& in, const void* source, size_t length) {
    const uint32_t capacity = in.Read<uint32_t>();
    const auto* bytes = static_cast<const uint8_t*>(source);
    // Slot after slot while each is filled to capacity: a full slot tells the client another follows, so a reply
    // of exactly a multiple of the capacity ends with an empty slot.
    for (size_t offset = 0;;) {
        // A slot is the 4-byte count word followed by the capacity rounded up to whole words. A
        // capacity of 10 gives (10 + 7) & ~3 = 16, that is 4 for the word and 12 for the bytes.
        uint8_t* block = in.ReadSlot((size_t(capacity) + 7u) & ~size_t(3));
        if (block == nullptr)
            return;
        // `offset` never passes `length`, as it grows by at most what is left; the subtraction
        // therefore cannot wrap, and it gives 0 for the empty closing slot.
        const uint32_t count = uint32_t(std::min<size_t>(capacity, length - offset));
        if (count != 0)
            std::memcpy(block + 4, bytes + offset, count);
        offset += count;
        // The count goes last: the client, polling the word, reads the bytes once it sees it. No signal is posted:
        // the client that asks has no worker of its own to wait on.
        std::atomic_ref<int32_t>(*reinterpret_cast<int32_t*>(block)).store(int32_t(count), std::memory_order_release);
        in.Release();
        if (capacity == 0 || count != capacity)
            return;
    }
}

GfxExtensionHandle* GfxDeviceWorker::HolderOf(uint64_t unit) const {
    // A worker in another process cannot reach the client's holders: it passes none.
    return m_UseHandles ? nullptr : FromUnit<GfxExtensionHandle>(unit);
}

// Decodes one extension command and hands it to the device. Words are read into named variables
// first, since the order in which a call's arguments are evaluated is not fixed and the stream has
// to be read in the order it was written. Op 2 is the one that answers a waiting client.
void GfxDeviceWorker::RunExtension(int op, CommandReader& in) {
    GfxDevice& d = *m_Real;
    const auto word = [&] { return in.Read<int32_t>(); };
    // Counted holders: every one is read to stay in step, at most kGfxExtensionMaxItems reach the device.
    const auto holders = [&](int count, std::vector<GfxExtensionHandle*>& out) {
        // The list has its full length whatever the count, with null in the places not filled, so
        // the device gets a whole array even for a count of 0 or less.
        out.assign(kGfxExtensionMaxItems, nullptr);
        for (int i = 0; i < count; ++i) {
            GfxExtensionHandle* h = HolderOf(in.Read<uint64_t>());
            if (i < kGfxExtensionMaxItems)
                out[size_t(i)] = h;
            else if (op == 10)
                delete h; // freed as the device's sixteen are
        }
        return std::clamp(count, 0, kGfxExtensionMaxItems);
    };
    // The payload comes with a declared length in front. When the gathered size differs from it,
    // the size becomes 0 and the pointer null, so the device is handed no data at all rather than
    // part of it; the stream has been read past the payload either way.
    const auto streamed = [&](uint32_t& size) {
        const uint32_t declared = uint32_t(word());
        const uint8_t* bytes = in.ReadStreamed(size);
        if (size != declared)
            size = 0;
        return size != 0 ? bytes : nullptr; // gathered in the reader's scratch
    };
    switch (op) {
    case 1: {
        const int handle = word();
        uint32_t size = 0;
        const uint8_t* data = streamed(size);
        d.ExtensionOp1(handle, data, int(size));
        break;
    }
    case 2: {
        // The stream holds the third argument before the second. Declarators in one declaration
        // are initialised from left to right, so this order is the read order and must not be
        // rearranged to match the call below.
        const int a = word(), third = word(), second = word();
        d.ExtensionOp2(a, second, third);
        Reply();
        break;
    }
    case 3: {
        const int a = word(), b = word(), c = word();
        d.ExtensionOp3(a, b, c);
        break;
    }
    case 4:
    case 5: {
        const int a = word(), b = word();
        op == 4 ? d.ExtensionOp4(a, b) : d.ExtensionOp5(a, b);
        break;
    }
    case 6:
        d.ExtensionOp6();
        break;
    case 7: {
        GfxExtensionHandle* holder = HolderOf(in.Read<uint64_t>());
        uint32_t size = 0;
        const uint8_t* data = streamed(size);
        RunHeldExtensionOp7(d, holder, data, int(size));
        break;
    }
    case 8: {
        // The command hands the holder over to the worker, which frees it once the device is done
        // with it. With handles the holder is null and the delete does nothing.
        GfxExtensionHandle* holder = HolderOf(in.Read<uint64_t>());
        d.ExtensionOp8(holder);
        delete holder;
        break;
    }
    case 9:
    case 10: {
        std::vector<GfxExtensionHandle*> list;
        const int n = holders(word(), list);
        // The holders' words are gathered for the device (and 10 frees the holders).
        op == 9 ? RunHeldExtensionOp9(d, n, list.data()) : RunHeldExtensionOp10(d, n, list.data());
        break;
    }
    case 11: {
        const int a = word(), b = word(), c = word(), e = word();
        d.ExtensionOp11(a, b, c, e);
        break;
    }
    case 12:
        d.ExtensionOp12(word());
        break;
    case 13: {
        // Each entry is a holder followed by three words, while the device takes four parallel
        // arrays, so the entries are taken apart here. Entries past the limit are still read, or
        // the payload behind them would be read from the wrong place.
        const int count = word();
        const int value = word();
        std::vector<GfxExtensionHandle*> list(kGfxExtensionMaxItems, nullptr);
        int32_t first[kGfxExtensionMaxItems] = {}, second[kGfxExtensionMaxItems] = {},
                third[kGfxExtensionMaxItems] = {};
        for (int i = 0; i < count; ++i) {
            GfxExtensionHandle* h = HolderOf(in.Read<uint64_t>());
            const int32_t x = word(), y = word(), z = word();
            if (i < kGfxExtensionMaxItems) {
                list[size_t(i)] = h;
                first[i] = x;
                second[i] = y;
                third[i] = z;
            }
        }
        uint32_t size = 0;
        const uint8_t* data = streamed(size);
        d.ExtensionOp13(std::clamp(count, 0, kGfxExtensionMaxItems), list.data(), value, first, second, third, data,
                        int(size));
        break;
    }
    case 14: {
        // Four lists follow one another, each with its count in front and entries of 2, 1, 2 and 3
        // words. A count of 3 in the last list thus means 9 words. Words past the limit are read
        // and dropped, and the count passed on is cut to match what was stored; a negative count
        // reads nothing and is passed as 0.
        int32_t lists[4][kGfxExtensionMaxItems * 3] = {};
        int counts[4] = {};
        const int widths[4] = {2, 1, 2, 3};
        for (int l = 0; l < 4; ++l) {
            const int count = word();
            for (int i = 0; i < std::max(count, 0) * widths[l]; ++i) {
                const int32_t v = word();
                if (i < kGfxExtensionMaxItems * widths[l])
                    lists[l][i] = v;
            }
            counts[l] = std::clamp(count, 0, kGfxExtensionMaxItems);
        }
        d.ExtensionOp14(counts[0], lists[0], counts[1], lists[1], counts[2], lists[2], counts[3], lists[3]);
        break;
    }
    case 15: {
        GfxExtensionHandle* holder = HolderOf(in.Read<uint64_t>());
        const int a = word(), b = word(), c = word();
        RunHeldExtensionOp15(d, holder, a, b, c);
        break;
    }
    case 16:
    case 17: {
        const int a = word(), b = word(), c = word();
        op == 16 ? d.ExtensionOp16(a, b, c) : d.ExtensionOp17(a, b, c);
        break;
    }
    default:
        break;
    }
}

// Returns true for each command that belongs here, even when it could not be carried out: the
// result says who handles the id, not whether it worked. m_Real must be set, as it is used without
// a test.
bool GfxDeviceWorker::RunResourceCommand(uint32_t id, CommandReader& in) {
    GfxDevice& d = *m_Real;
    // Null when the real device lacks the threadable interface. Commands that need it still read
    // their whole record and then do nothing.
    auto* threadable = dynamic_cast<GfxThreadableDevice*>(&d);
    // Relies on the extension ids being consecutive: the distance from the first one, plus 1, is
    // the op number that RunExtension switches on.
    if (id >= kGfxCmd_ExtensionOp1 && id <= kGfxCmd_ExtensionOp17) {
        RunExtension(int(id - kGfxCmd_ExtensionOp1) + 1, in);
        return true;
    }

    switch (id) {
    case kGfxCmd_CreateTextureCombiners: {
        const uint64_t combinersUnit = in.Read<uint64_t>();
        // The two booleans for the device share `flags`: the lowest byte is the first and the next
        // byte the second, each true when not 0. Flags of 0x0100 thus give false, then true.
        const CreateCombinersRecord r = in.Read<CreateCombinersRecord>();
        if (m_UseHandles) {
            uint32_t size = 0;
            const uint8_t* bytes = in.ReadCountedPayload(size);
            // The stages must be whole: as many as the record says.
            if (in.Failed() || combinersUnit == 0 || r.count < 0 ||
                size != uint64_t(r.count) * sizeof(TextureCombinerStage))
                return true;
            // The worker keeps its own copy of the stages for as long as the handle lives. The
            // device is given a pointer into it, and SetTextureCombiners later takes the number of
            // stages to read from its size. The unique_ptr keeps the entry in place when the table
            // grows.
            auto kept = std::make_unique<HandleCombiners>();
            kept->stages.resize(size_t(r.count));
            if (size > 0)
                std::memcpy(static_cast<void*>(kept->stages.data()), bytes, size);
            kept->real = d.CreateTextureCombiners(r.count, kept->stages.data(), nullptr, (r.flags & 0xFFu) != 0,
                                                  (r.flags & 0xFF00u) != 0);
            // Kept even when the device refused them: setting them then does nothing, in step.
            m_HandleCombiners[combinersUnit] = std::move(kept);
            return true;
        }
        // Here the stages are not in the stream: the client's object carries its own copy, and the
        // worker fills in `real` for the commands that come later.
        auto* c = FromUnit<ClientTextureCombiners>(combinersUnit);
        if (c != nullptr && !in.Failed())
            c->real = d.CreateTextureCombiners(int(c->stageCopy.size()), c->stageCopy.data(), nullptr,
                                               (r.flags & 0xFFu) != 0, (r.flags & 0xFF00u) != 0);
        return true;
    }
    // Deleting is the last use of the object, and it is done on the worker's side so that set
    // commands queued before it still find the object and its stages. Without handles the client's
    // record itself is freed here, so the client must not touch it after sending this.
    case kGfxCmd_DeleteTextureCombiners: {
        const uint64_t unit = in.Read<uint64_t>();
        if (m_UseHandles) {
            if (auto found = m_HandleCombiners.find(unit); found != m_HandleCombiners.end()) {
                d.DeleteTextureCombiners(found->second->real);
                m_HandleCombiners.erase(found);
            }
            return true;
        }
        auto* c = FromUnit<ClientTextureCombiners>(unit);
        if (c != nullptr) {
            d.DeleteTextureCombiners(c->real);
            delete c;
        }
        return true;
    }
    // The command does not carry its number of stages; that comes from the combiners object. For 2
    // stages, 2 TexEnvData and then 8 floats follow. An object whose size cannot be found stops
    // the worker, as the start of the next command would be unknown.
    case kGfxCmd_SetTextureCombiners: {
        const uint64_t unit = in.Read<uint64_t>();
        TextureCombinersHandle* real = nullptr;
        size_t count = 0;
        // No object (0, a handle never given out): no stages follow and nothing is bound.
        if (unit != 0 && m_UseHandles) {
            auto found = m_HandleCombiners.find(unit);
            if (found == m_HandleCombiners.end()) {
                // The record's size is not known here: the stream cannot be kept in step.
                Stop("texture combiners unknown in command", id);
                return true;
            }
            real = found->second->real;
            count = found->second->stages.size();
        } else if (unit != 0) {
            auto* c = FromUnit<ClientTextureCombiners>(unit);
            if (c == nullptr) {
                Stop("texture combiners missing in command", id);
                return true;
            }
            real = c->real;
            count = c->stageCopy.size();
        }
        // Members rather than locals, so that the memory of earlier calls is used again by a
        // command that may come many times a frame.
        m_CombinerBindings.resize(count);
        m_CombinerColors.resize(count * 4);
        if (count > 0) {
            // Copied out, a stage at a time: the room of those already read may go back to the writer.
            in.ReadEach(static_cast<void*>(m_CombinerBindings.data()), count, sizeof(TexEnvData)) &&
                in.ReadEach(m_CombinerColors.data(), count, 4 * sizeof(float));
        }
        // A refused creation leaves `real` null. Its bindings and colours have been read by this
        // point, so skipping the call does not disturb the commands behind it.
        if (real != nullptr && threadable != nullptr && !in.Failed())
            threadable->SetTexturesThreadable(*real, m_CombinerBindings.data(),
                                              reinterpret_cast<const float(*)[4]>(m_CombinerColors.data()));
        return true;
    }
    case kGfxCmd_SetTextureParams: {
        const TextureParamsRecord r = in.Read<TextureParamsRecord>();
        d.SetTextureParams(TextureID(r.texture), r.dimension, r.filter, r.wrap, r.anisoLevel, r.hasMipMap != 0,
                           r.colorSpace);
        return true;
    }
    case kGfxCmd_SetTextureLabel: {
        struct Rec {
            int32_t texture, length;
        } r = in.Read<Rec>();
        // The record's length of bytes follows, as the client writes it (an aligned unit, at the place a raw one
        // would take); the label is used only when it ends within them.
        const uint8_t* text = r.length > 0 ? in.ReadUnit(size_t(r.length)) : nullptr;
        // The length counts the closing zero: a label of four letters comes with a length of 5 and
        // is accepted when text[4] is 0. Without that check the device could read on past the
        // bytes of this command.
        if (text != nullptr && text[r.length - 1] == 0)
            d.SetTextureLabel(TextureID(r.texture), reinterpret_cast<const char*>(text));
        return true;
    }
    case kGfxCmd_SetMaterialProperties: {
        struct Rec {
            int32_t properties, values;
        } r = in.Read<Rec>();
        using Property = MaterialPropertyBlock::Property;
        // Negative counts are taken as 0 before the conversion to size_t, where they would turn
        // into huge sizes for the vectors below.
        const size_t propertyBytes = size_t(std::max(r.properties, 0)) * sizeof(Property);
        const size_t valueBytes = size_t(std::max(r.values, 0)) * sizeof(float);
        // One unit per entry and per word: copied out, as consecutive units need not lie side by side in a ring.
        std::vector<uint8_t> properties(propertyBytes), values(valueBytes);
        // Nothing is set unless both lists came through whole, since the properties refer to a
        // block that needs its values with it.
        if (!in.ReadEach(properties.data(), propertyBytes / sizeof(Property), sizeof(Property)) ||
            !in.ReadEach(values.data(), valueBytes / sizeof(float), sizeof(float)) || in.Failed())
            return true;
        // The block views the copied bytes without owning them (never frees or grows them); the device copies
        // what it keeps before the bytes are given back to the ring.
        const MaterialPropertyBlock block(
            propertyBytes > 0 ? reinterpret_cast<Property*>(properties.data()) : nullptr,
            propertyBytes > 0 ? size_t(r.properties) : 0,
            valueBytes > 0 ? reinterpret_cast<float*>(values.data()) : nullptr,
            valueBytes > 0 ? size_t(r.values) : 0);
        d.SetMaterialProperties(block);
        return true;
    }
    // The texture uploads share one pattern: the fixed record is copied out, a negative size is
    // taken as 0, then ReadBufferData fetches the payload. The order matters, as fetching may give
    // the record's ring room back to the writer. If the reader failed, the device is not called.
    case kGfxCmd_UploadTexture2D: {
        struct Rec {
            int32_t texture, dimension, dataSize, width, height, format, mipCount, uploadFlags, skipMipLevels,
                usageMode, colorSpace;
        } r = in.Read<Rec>();
        const uint32_t size = uint32_t(std::max(r.dataSize, 0));
        const uint8_t* data = ReadBufferData(in, size);
        if (!in.Failed())
            d.UploadTexture2D(TextureID(r.texture), r.dimension, data, int(size), r.width, r.height, r.format,
                              r.mipCount, uint32_t(r.uploadFlags), r.skipMipLevels, r.usageMode, r.colorSpace);
        return true;
    }
    case kGfxCmd_UploadTextureSubData2D: {
        struct Rec {
            int32_t texture, dataSize, mipLevel, x, y, width, height, format, colorSpace;
        } r = in.Read<Rec>();
        const uint32_t size = uint32_t(std::max(r.dataSize, 0));
        const uint8_t* data = ReadBufferData(in, size);
        if (!in.Failed())
            d.UploadTextureSubData2D(TextureID(r.texture), data, int(size), r.mipLevel, r.x, r.y, r.width, r.height,
                                     r.format, r.colorSpace);
        return true;
    }
    case kGfxCmd_UploadTextureCube: {
        struct Rec {
            int32_t texture, dataSize, faceDataSize, size, format, mipCount, uploadFlags, colorSpace;
        } r = in.Read<Rec>();
        const uint32_t size = uint32_t(std::max(r.dataSize, 0));
        const uint8_t* data = ReadBufferData(in, size);
        if (!in.Failed())
            d.UploadTextureCube(TextureID(r.texture), data, int(size), r.faceDataSize, r.size, r.format, r.mipCount,
                                uint32_t(r.uploadFlags), r.colorSpace);
        return true;
    }
    case kGfxCmd_UploadTexture3D: {
        struct Rec {
            int32_t texture, dataSize, width, height, depth, format, mipCount, uploadFlags;
        } r = in.Read<Rec>();
        const uint32_t size = uint32_t(std::max(r.dataSize, 0));
        const uint8_t* data = ReadBufferData(in, size);
        if (!in.Failed())
            d.UploadTexture3D(TextureID(r.texture), data, int(size), r.width, r.height, r.depth, r.format,
                              r.mipCount, uint32_t(r.uploadFlags));
        return true;
    }
    case kGfxCmd_DeleteTexture: d.DeleteTexture(TextureID(in.Read<int32_t>())); return true;
    case kGfxCmd_UploadRawData: {
        struct Rec {
            int32_t a, b, c, d, size, e;
        } r = in.Read<Rec>();
        // A size of 0 has no payload after it: the device gets a null pointer.
        const uint32_t size = uint32_t(std::max(r.size, 0));
        const uint8_t* data = ReadBufferData(in, size);
        if (!in.Failed())
            d.UploadRawData(r.a, r.b, r.c, r.d, data, int(size), r.e);
        return true;
    }
    // The client is blocked until Reply, so the pair must be in place before it: in the shared
    // replies for a client in another process, otherwise straight in the client's own array. The
    // pair starts as zeros, which is what the client gets from a device that writes nothing.
    case kGfxCmd_QueryValuePair: {
        const QueryRecord r = in.Read<QueryRecord>();
        int pair[2] = {0, 0};
        d.QueryValuePair(r.args[0], r.args[1], r.args[2], r.args[3], r.args[4], r.args[5], pair);
        if (m_Process != nullptr) {
            m_Process->pair[0] = pair[0];
            m_Process->pair[1] = pair[1];
        } else if (int* out = FromUnit<int>(r.result)) {
            out[0] = pair[0];
            out[1] = pair[1];
        }
        Reply();
        return true;
    }
    // Several device questions share this one command, with `query` choosing among them and `a`
    // and `b` as arguments. An unknown query answers 0 and still replies, because the client would
    // otherwise wait without end. ResetDynamicResources has no result of its own; there the reply
    // just tells that it is done.
    case kGfxCmd_ProcessQuery: {
        struct Rec {
            int32_t query, a, b;
        } r = in.Read<Rec>();
        int value = 0;
        switch (r.query) {
        case kGfxProcessQueryNativeTextureID: value = int(d.GetNativeTextureID(TextureID(r.a))); break;
        case kGfxProcessQueryOwned: value = d.OwnedQuery(); break;
        case kGfxProcessQueryDefaultRTFormat: value = d.GetDefaultRTFormat(); break;
        case kGfxProcessQueryDefaultHDRRTFormat: value = d.GetDefaultHDRRTFormat(); break;
        case kGfxProcessQueryIsValidState: value = d.IsValidState() ? 1 : 0; break;
        case kGfxProcessQueryHandleInvalidState: value = d.HandleInvalidState() ? 1 : 0; break;
        case kGfxProcessQueryRenderTargetSize: value = d.IsRenderTargetSizeSupported(r.a, r.b) ? 1 : 0; break;
        case kGfxProcessQueryResetDynamicResources: d.ResetDynamicResources(); break;
        default: break;
        }
        if (m_Process != nullptr)
            m_Process->value = value;
        Reply();
        return true;
    }
    case kGfxCmd_CreateGpuProgram: {
        if (m_UseHandles) {
            // The client in another process sends the source; the program and its description stay here, the
            // description goes back in the replies.
            const uint64_t handle = in.Read<uint64_t>();
            uint32_t size = 0;
            const uint8_t* text = in.ReadCountedPayload(size);
            auto kept = std::make_unique<HandleProgram>();
            if (!in.Failed() && handle != 0) {
                // The length is forced to 0 along with a null pointer, as building a string from
                // null with any other length is undefined.
                const std::string source(reinterpret_cast<const char*>(text), text != nullptr ? size : 0);
                kept->program = d.CreateGpuProgram(source, kept->info);
            }
            // A program is kept under its handle only if its description reached the client. When
            // the reply could not be written, the client is told 0 and the program is deleted
            // again below, so both sides agree that it does not exist.
            bool answered = false;
            if (m_Process != nullptr) {
                answered = WriteProgramReply(*m_Process, kept->program, kept->info);
                m_Process->value = answered ? 1 : 0;
            }
            if (kept->program != nullptr && answered)
                m_HandlePrograms[handle] = std::move(kept);
            else if (kept->program != nullptr)
                d.DeleteGpuProgram(kept->program);
            // Posted on each path, a failed read and a failed creation included, since the client
            // is blocked until it comes.
            Reply();
            return true;
        }
        // The client waits: its source and output stay put until the reply.
        const ProgramRecord r = in.Read<ProgramRecord>();
        auto* source = FromUnit<const std::string>(r.source);
        auto* output = FromUnit<GpuProgramCreateInfo>(r.output);
        GpuProgram* program = source != nullptr && output != nullptr ? d.CreateGpuProgram(*source, *output) : nullptr;
        if (auto* out = FromUnit<GpuProgram*>(r.result))
            *out = program;
        Reply();
        return true;
    }
    // The parameters are made by the device for the client's sub-program. The result stays null
    // when the device has no threadable interface, and the client is released all the same.
    case kGfxCmd_CreateShaderParameters: {
        const ShaderParametersRecord r = in.Read<ShaderParametersRecord>();
        GpuProgramParameters* made = nullptr;
        if (auto* threadable = dynamic_cast<GfxThreadableDevice*>(&d))
            made = threadable->CreateShaderParameters(FromUnit<SubProgram>(r.program), r.fogMode);
        if (auto* out = FromUnit<GpuProgramParameters*>(r.result))
            *out = made;
        Reply();
        return true;
    }
    case kGfxCmd_HandleInvalidState: {
        const bool handled = d.HandleInvalidState();
        if (auto* out = FromUnit<int32_t>(in.Read<uint64_t>()))
            *out = handled ? 1 : 0;
        Reply();
        return true;
    }
    // The record is followed by one block of values for each kind whose size is above 0. Sizes of
    // 64, 0 and 32 for three kinds mean two blocks, and the middle kind keeps a null values
    // pointer. All blocks are read before the device is called, since it takes them together.
    case kGfxCmd_SetShadersMainThread: {
        const ShadersRecord r = in.Read<ShadersRecord>();
        GpuProgram* programs[kShaderTypeCount] = {};
        const GpuProgramParameters* params[kShaderTypeCount] = {};
        const uint8_t* values[kShaderTypeCount] = {};
        std::vector<uint8_t> kept[kShaderTypeCount];
        bool sizesMatch = true;
        for (int kind = 0; kind < kShaderTypeCount; ++kind) {
            if (m_UseHandles) {
                const HandleProgram* kept = ProgramOf(r.programs[kind]);
                programs[kind] = kept != nullptr ? kept->program : nullptr;
                params[kind] = kept != nullptr ? kept->info.parameters.get() : nullptr;
                // Values laid out for other parameters would be read past their end.
                const int own = params[kind] != nullptr ? params[kind]->GetValuesSize() : 0;
                if (r.sizes[kind] > 0 && r.sizes[kind] != own)
                    sizesMatch = false;
            } else {
                programs[kind] = FromUnit<GpuProgram>(r.programs[kind]);
                params[kind] = FromUnit<const GpuProgramParameters>(r.params[kind]);
            }
            if (r.sizes[kind] <= 0)
                continue;
            // This pointer may lead straight into the ring. The loop below looks ahead, and if a
            // later block has to be gathered in chunks it copies this one into `kept` first; if
            // all later blocks can be read in place, no copy is made.
            values[kind] = in.ReadUnit(size_t(r.sizes[kind]));
            // Blocks read in place before one gathered in chunks would lose their ring space.
            for (int later = kind + 1; later < kShaderTypeCount && values[kind] != nullptr; ++later)
                if (r.sizes[later] > 0 && !in.ReadsInPlace(size_t(r.sizes[later]))) {
                    values[kind] = Keep(values[kind], size_t(r.sizes[kind]), kept[kind]);
                    break;
                }
        }
        if (!sizesMatch)
            ErrorString("GfxDeviceWorker: program values of another layout than the program's; not set");
        else if (!in.Failed() && threadable != nullptr)
            threadable->SetShadersThreadable(nullptr, programs, params, values); // the command has no inputs
        return true;
    }
    case kGfxCmd_DestroySubProgram: d.DestroySubProgram(FromUnit<SubProgram>(in.Read<uint64_t>())); return true;
    // With handles, the device's program goes first and then the table entry, which drops the
    // creation info kept with it, the parameters included. An unknown handle is passed over.
    case kGfxCmd_DeleteGpuProgram: {
        const uint64_t unit = in.Read<uint64_t>();
        if (!m_UseHandles) {
            d.DeleteGpuProgram(FromUnit<GpuProgram>(unit));
        } else if (auto found = m_HandlePrograms.find(unit); found != m_HandlePrograms.end()) {
            d.DeleteGpuProgram(found->second->program);
            m_HandlePrograms.erase(found);
        }
        return true;
    }
    case kGfxCmd_ConfigureConstantBuffers: {
        const int32_t nameID = in.Read<int32_t>();
        const int32_t size = in.Read<int32_t>();
        if (!in.Failed())
            d.ConfigureConstantBuffers(nameID, size);
        return true;
    }
    // The payload is a packed run of entries: a 4-byte kind, a 4-byte index, then a value whose
    // size depends on the kind. They are written straight into the device's built-in values. The
    // walk ends at the count or at the end of the bytes, whichever comes first, so a count that is
    // too large does no harm.
    case kGfxCmd_SetBuiltinValues: {
        const int32_t count = in.Read<int32_t>();
        uint32_t size = 0;
        const uint8_t* bytes = Bytes(in, size);
        BuiltinShaderParamValues& values = d.GetBuiltinParamValues();
        size_t at = 0;
        for (int32_t i = 0; i < count && bytes != nullptr && at + 8 <= size; ++i) {
            // Copied out with memcpy, as the entries are packed and nothing promises that they are
            // aligned for their types.
            int32_t kind = 0, index = 0;
            std::memcpy(&kind, bytes + at, 4);
            std::memcpy(&index, bytes + at + 4, 4);
            at += 8;
            // Kinds 0 and 3 carry a vector, 1 a matrix, and anything else is measured as a texture
            // binding. If a vector takes 16 bytes, a first entry of kind 0 covers bytes 0 to 23
            // and the next begins at 24. A new kind with another value size must be added here as
            // well as in the chain below.
            const size_t entry = kind == 0 || kind == 3 ? sizeof(BuiltinVector4)
                                 : kind == 1            ? sizeof(Matrix4x4f)
                                                        : sizeof(BuiltinTextureBinding);
            // An entry cut off by the end of the payload is not applied; the entries before it
            // have already taken effect.
            if (at + entry > size)
                break;
            // An index outside its table drops that one value. `at` still moves past it after the
            // chain, so the entries behind it are read correctly.
            if (kind == 0 && index >= 0 && index < kShaderVecCount) {
                BuiltinVector4 v;
                std::memcpy(&v, bytes + at, sizeof(v));
                values.SetVector(index, &v.x);
            } else if (kind == 1 && index >= 0 && index < kShaderMatCount) {
                std::memcpy(values.GetWritableMatrix(index).GetPtr(), bytes + at, sizeof(Matrix4x4f));
            } else if (kind == 2 && index >= 0 && index < kBuiltinTextureCount) {
                BuiltinTextureBinding binding;
                std::memcpy(static_cast<void*>(&binding), bytes + at, sizeof(binding));
                values.SetTexture(index, binding);
            } else if (kind == 3) {
                // The instance vector is a single value, so the entry's index is read but not
                // used.
                BuiltinVector4 v;
                std::memcpy(&v, bytes + at, sizeof(v));
                values.SetInstanceVector(v.x, v.y, v.z, v.w);
            }
            at += entry;
        }
        return true;
    }
    // The device makes the surface first, and then the result is filed where SurfaceOf will look
    // for it: in the table under the client's handle, or in the client's record. With handles, a
    // surface the device refused is not entered, so later commands see it as none.
    case kGfxCmd_CreateRenderColorSurface: {
        const uint64_t surface = in.Read<uint64_t>();
        const ColorSurfaceRecord r = in.Read<ColorSurfaceRecord>();
        const RenderSurfaceHandle real = d.CreateRenderColorSurface(TextureID(r.texture), r.width, r.height, r.samples,
                                                                    r.depth, r.dimension, r.format, r.createFlags);
        if (m_UseHandles) {
            if (surface != 0 && real.IsValid())
                m_HandleSurfaces[surface] = real.object;
        } else if (auto* s = FromUnit<ClientRenderSurface>(surface)) {
            s->real = real.object;
        }
        return true;
    }
    case kGfxCmd_CreateRenderDepthSurface: {
        const uint64_t surface = in.Read<uint64_t>();
        const DepthSurfaceRecord r = in.Read<DepthSurfaceRecord>();
        const RenderSurfaceHandle real = d.CreateRenderDepthSurface(TextureID(r.texture), r.width, r.height, r.samples,
                                                                    r.dimension, r.depthFormat, r.createFlags);
        if (m_UseHandles) {
            if (surface != 0 && real.IsValid())
                m_HandleSurfaces[surface] = real.object;
        } else if (auto* s = FromUnit<ClientRenderSurface>(surface)) {
            s->real = real.object;
        }
        return true;
    }
    // With handles, the entry is erased together with the surface because the table holds a bare
    // pointer: a later command naming the handle would otherwise reach a destroyed surface.
    // Without handles, the client's record is freed here too, after the commands queued before
    // this one have used it.
    case kGfxCmd_DestroyRenderSurface: {
        const uint64_t unit = in.Read<uint64_t>();
        if (m_UseHandles) {
            RenderSurfaceHandle real = SurfaceOf(unit);
            if (real.IsValid())
                d.DestroyRenderSurface(real);
            m_HandleSurfaces.erase(unit);
            return true;
        }
        // A surface the real device never made hands it a null handle, which every device passes over.
        auto* s = FromUnit<ClientRenderSurface>(unit);
        if (s != nullptr) {
            RenderSurfaceHandle real(s->real);
            d.DestroyRenderSurface(real);
            delete s;
        }
        return true;
    }
    case kGfxCmd_DiscardContents: {
        RenderSurfaceHandle real = SurfaceOf(in.Read<uint64_t>());
        d.DiscardContents(real);
        return true;
    }
    case kGfxCmd_SetRenderTargets:
    case kGfxCmd_SetRenderTargetsWithFlags: {
        const bool withFlags = id == kGfxCmd_SetRenderTargetsWithFlags;
        const RenderTargetsRecord r = in.Read<RenderTargetsRecord>();
        // The flags word exists in the stream only for the command with flags. Reading it for the
        // other one would swallow the start of the next command.
        const uint32_t flags = withFlags ? in.Read<uint32_t>() : 0;
        RenderSurfaceHandle colors[4];
        // The record has room for four colour targets, so the count is held to 0 to 4 before it is
        // used as a loop limit. With a count of 2 and no real surface for the second, the device
        // gets the first surface and the back buffer's colour surface.
        const int count = std::clamp(r.count, 0, 4);
        for (int i = 0; i < count; ++i) {
            colors[i] = SurfaceOf(r.colors[i]);
            if (!colors[i].IsValid())
                colors[i] = d.GetBackBufferColorSurface();
        }
        RenderSurfaceHandle depth = SurfaceOf(r.depth);
        if (!depth.IsValid())
            depth = d.GetBackBufferDepthSurface();
        if (withFlags)
            d.SetRenderTargetsWithFlags(count, colors, depth, r.mipLevel, r.face, flags);
        else
            d.SetRenderTargets(count, colors, depth, r.mipLevel, r.face);
        return true;
    }
    case kGfxCmd_ResolveColorSurface: {
        // Read into two variables because the order of argument evaluation is not fixed: with both
        // reads inside the call, source and destination could change places.
        const uint64_t source = in.Read<uint64_t>();
        const uint64_t destination = in.Read<uint64_t>();
        d.ResolveColorSurface(SurfaceOf(source), SurfaceOf(destination));
        return true;
    }
    case kGfxCmd_ResolveDepthIntoTexture: {
        const SurfacePairRecord r = in.Read<SurfacePairRecord>();
        d.ResolveDepthIntoTexture(SurfaceOf(r.first), SurfaceOf(r.second));
        return true;
    }
    case kGfxCmd_SetSurfaceFlags: {
        const SurfaceFlagsRecord r = in.Read<SurfaceFlagsRecord>();
        d.SetSurfaceFlags(SurfaceOf(r.surface), r.flags, r.keepFlags);
        return true;
    }
    case kGfxCmd_GrabIntoRenderTexture: {
        const GrabRecord r = in.Read<GrabRecord>();
        d.GrabIntoRenderTexture(SurfaceOf(r.color), SurfaceOf(r.depth), r.x, r.y, r.width, r.height);
        return true;
    }
    case kGfxCmd_CaptureScreenshot: {
        const ScreenshotRecord r = in.Read<ScreenshotRecord>();
        if (m_Process != nullptr) {
            // The pixels go back in the replies, when they fit; the client copies them to the caller.
            const uint64_t bytes = uint64_t(std::max(r.width, 0)) * uint64_t(std::max(r.height, 0)) * 4u;
            const bool fits = bytes != 0 && bytes <= GfxProcessReplies::kDataBytes;
            const bool ok = fits && d.CaptureScreenshot(r.left, r.bottom, r.width, r.height, m_Process->data);
            // The size is 0 whenever the capture failed, so that pixels left in the replies by an
            // earlier command are not taken for this one's.
            m_Process->dataBytes = ok ? uint32_t(bytes) : 0u;
            m_Process->value = ok ? 1 : 0;
            Reply();
            return true;
        }
        // The pixels go straight into the caller's memory, which stays in place because the client
        // waits for the reply.
        const bool ok = d.CaptureScreenshot(r.left, r.bottom, r.width, r.height, FromUnit<uint8_t>(r.pixels));
        if (bool* out = FromUnit<bool>(r.result))
            *out = ok;
        Reply();
        return true;
    }
    // The device writes into the client's own image, and a missing image is answered as a failure
    // without asking the device. The result is stored before Reply releases the client.
    case kGfxCmd_ReadbackImage: {
        const ReadbackRecord r = in.Read<ReadbackRecord>();
        auto* image = FromUnit<ImageReference>(r.image);
        const bool ok =
            image != nullptr && d.ReadbackImage(*image, r.left, r.bottom, r.width, r.height, r.destX, r.destY);
        if (bool* out = FromUnit<bool>(r.result))
            *out = ok;
        Reply();
        return true;
    }
    case kGfxCmd_BeginFrameStats: d.BeginFrameStats(); return true;
    // The worker's frame time is its client time, less the time it sat waiting for the main thread's commands.
    case kGfxCmd_EndFrameStats:
        d.EndFrameStats();
        // The wait is counted afresh from here, so the amount taken off in EndRenderStats covers
        // only the time since this frame's end.
        in.ResetReaderWait();
        return true;
    case kGfxCmd_EndRenderStats:
        // The timing is closed before the wait is taken off: 10 ms of client time with 4 ms spent
        // waiting for commands leaves 6 ms of work.
        d.GetFrameStats().EndClientTiming();
        d.GetFrameStats().SubtractClientTime(in.ReaderWaitSeconds());
        return true;
    case kGfxCmd_SaveStats: d.SaveStats(); return true;
    case kGfxCmd_RestoreStats: d.RestoreStats(); return true;
    case kGfxCmd_QueryDeviceCaps: {
        // A source set through SetCapsSource goes before this process's own capabilities. The
        // answer goes out through the slots in the stream, so there is no Reply in this case.
        const DeviceCaps& caps = m_CapsSource != nullptr ? *m_CapsSource : GetDeviceCaps();
        const ConstByteSpan record = DeviceCapsReplyBytes(caps);
        WriteQueryReply(in, record.data, record.size);
        return true;
    }
    case kGfxCmd_SynchronizeStats: {
        // The whole record: counters, screen parameters, times and whether a frame is open.
        std::lock_guard<std::mutex> lock(m_StatsMutex);
        *m_StatsSnapshot = d.GetFrameStats();
        return true;
    }
    case kGfxCmd_DeleteGPUSkinningInfo: d.DeleteGPUSkinningInfo(in.ReadPointer<GPUSkinningInfo>()); return true;
    // The command names the buffer's cell, not the buffer, so the real buffer is looked up when
    // the command runs and may have been made by an earlier command in the stream. Without a cell,
    // the info keeps the destination it had. All three units are read before any of them is
    // tested.
    case kGfxCmd_SkinOnGPU: {
        auto* info = FromUnit<GPUSkinningInfo>(in.Read<uint64_t>());
        auto* cell = FromUnit<RealBufferCell>(in.Read<uint64_t>());
        const uint8_t* last = in.ReadRawUnit(1);
        if (info != nullptr && last != nullptr) {
            if (cell != nullptr)
                info->SetDestVBO(cell->load(std::memory_order_acquire));
            d.SkinOnGPU(info, *last != 0);
        }
        return true;
    }
    case kGfxCmd_UpdateSkinSourceData: {
        // The client waits on a fence behind this command: its data is still there.
        auto* info = FromUnit<GPUSkinningInfo>(in.Read<uint64_t>());
        const void* vertices = FromUnit<const void>(in.Read<uint64_t>());
        const void* influences = FromUnit<const void>(in.Read<uint64_t>());
        // The flag is a single raw byte, and the pointer to it is null when it could not be read;
        // the update is then left out.
        const uint8_t* dirty = in.ReadRawUnit(1);
        if (info != nullptr && dirty != nullptr)
            d.UpdateSkinSourceData(info, vertices, influences, *dirty != 0);
        return true;
    }
    case kGfxCmd_UpdateSkinBonePoses: {
        auto* info = in.ReadPointer<GPUSkinningInfo>();
        const int32_t count = in.Read<int32_t>();
        // The matrices are copied into one array because the device takes them side by side, while
        // units read one by one may be split at the ring's end. A negative count is taken as 0.
        std::vector<Matrix4x4f> copy(size_t(std::max(count, 0)));
        if (in.ReadEach(static_cast<void*>(copy.data()), copy.size(), sizeof(Matrix4x4f)) && info != nullptr &&
            !in.Failed())
            d.UpdateSkinBonePoses(info, int(copy.size()), copy.data());
        return true;
    }
    case kGfxCmd_SetActiveDisplay: d.SetActiveDisplay(in.Read<int32_t>()); return true;
    case kGfxCmd_SetDisplayValue: d.SetDisplayValue(in.Read<int32_t>()); return true;
    // Nothing has been read from the stream at this point, so the caller can still treat the id as
    // its own or report it as not handled.
    default: return false;
    }
}
