/*
 * Records display lists as command bytes plus patches, which are offsets in those bytes whose
 * values are fetched again at every call. While recording, the AddPatch functions and
 * AddTexturePatch write a value at its destination and note a patch if its source can change
 * later. At a call the current values either go through a command stream, written by
 * WriteParameters and copied into the bytes by ReadParameters, or are put straight into the bytes
 * by PatchInPlace. A list also keeps its own copy of the last fog record and the shader flags,
 * with which it brings the client's state up to date after each call.
 */
#include "engine/gfx/threaded/ThreadedDisplayList.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"

namespace {

// Gets a patch's present value. A non-null `source` is the address found while recording and is
// read again now, so it must stay valid as long as the list can be called. A null one means the
// name was not found then, and it is looked up by ID each time. `size` is 4, 16 or 64 bytes.
void FetchPatchValue(const DisplayListPatch& patch, size_t size, void* out) {
    if (patch.source != nullptr) {
        std::memcpy(out, patch.source, size);
        return;
    }
    // A matrix the global sheet lacks (or holds with fewer than 16 floats) is the identity, as a program's own
    // matrix parameter would be; other values are zero.
    float value[16] = {};
    if (size == 64)
        for (int i : {0, 5, 10, 15})
            value[i] = 1.0f;
    if (auto lookup = Tincture::GetDisplayListValueHooks().lookupValue; lookup != nullptr && patch.nameID != -1) {
        // The lookup fills a separate buffer, so a failed one cannot spoil the default already in
        // `value`.
        float found[16] = {};
        if (lookup(patch.nameID, int(size / 4), found))
            std::memcpy(value, found, size);
    }
    std::memcpy(out, value, size);
}

// A texture binding's parts now, as they go in the parameter block: the first 16 bytes (bit 0), then the
// matrix (bit 1). Without the hook the binding as recorded.
void FetchTextureValue(const DisplayListTexturePatch& patch, uint8_t* out) {
    // Works on a copy, so each call starts again from the binding as it was recorded.
    TexEnvData binding = patch.recorded;
    const uint16_t recordedFlags = binding.flags;
    if (auto prepare = Tincture::GetDisplayListValueHooks().prepareTexture;
        prepare != nullptr && patch.nameID != -1 && patch.texEnv != nullptr)
        prepare(patch.texEnv, patch.nameID, patch.matrixNameID, binding);
    // The identity bit belongs to the matrix: a refreshed texture keeps the recorded one.
    binding.flags = uint16_t((binding.flags & ~TexEnvData::kIdentityFlag) | (recordedFlags & TexEnvData::kIdentityFlag));
    const auto* bytes = reinterpret_cast<const uint8_t*>(&binding);
    // The parts are packed without gaps: parts 1 writes 16 bytes, 2 writes only the 64 matrix
    // bytes at the start of `out`, and 3 writes 80. CopyTextureParts unpacks by the same rule.
    if ((patch.parts & 1u) != 0) {
        std::memcpy(out, bytes, 16);
        out += 16;
    }
    if ((patch.parts & 2u) != 0)
        std::memcpy(out, bytes + 16, 64);
}

// Null unless the whole range lies inside the bytes. With 100 bytes and a size of 80, offset 20
// passes and 21 does not. The sign is tested first, because a negative offset would turn into a
// huge size_t.
const uint8_t* RecordedAt(const std::vector<uint8_t>& bytes, int32_t offset, size_t size) {
    return offset >= 0 && size_t(offset) + size <= bytes.size() ? bytes.data() + offset : nullptr;
}

// Copies a texture binding's parts from the parameter block into the recorded binding at `offset`: bytes 0 to 13
// (the identity bit of the flags at byte 12 as recorded, bytes 14 and 15 as recorded), then the matrix.
void CopyTextureParts(std::vector<uint8_t>& bytes, const DisplayListTexturePatch& patch, const uint8_t* unit) {
    // The whole binding must fit, even when the patch replaces only one of its parts.
    uint8_t* at = const_cast<uint8_t*>(RecordedAt(bytes, patch.offset, sizeof(TexEnvData)));
    if (at == nullptr)
        return;
    if ((patch.parts & 1u) != 0) {
        uint16_t recordedFlags = 0, flags = 0;
        // The recorded flags have to be read before the copy below overwrites bytes 12 and 13.
        std::memcpy(&recordedFlags, at + 12, 2);
        std::memcpy(at, unit, 14);
        std::memcpy(&flags, at + 12, 2);
        flags = uint16_t((flags & ~TexEnvData::kIdentityFlag) | (recordedFlags & TexEnvData::kIdentityFlag));
        std::memcpy(at + 12, &flags, 2);
        // Only 14 bytes were used, but the packed part is 16 long and the matrix starts after it.
        unit += 16;
    }
    if ((patch.parts & 2u) != 0)
        std::memcpy(at + 16, unit, 64);
}

// A handle patch's value now: the global sheet's handle of its name (0 when there is none).
uint32_t FetchHandleValue(const DisplayListPatch& patch) {
    auto lookup = Tincture::GetDisplayListValueHooks().lookupHandle;
    return lookup != nullptr && patch.nameID != -1 ? lookup(patch.nameID) : 0u;
}

void CopyIntoBytes(std::vector<uint8_t>& bytes, int32_t offset, const void* value, size_t size) {
    // Offsets come from the recording itself; one outside the bytes would be a recording fault, never written.
    if (offset >= 0 && size_t(offset) + size <= bytes.size())
        std::memcpy(bytes.data() + offset, value, size);
}

} // namespace

// Writes bare values with no tags or counts, so ReadParameters must walk equal patch lists in this
// same order: floats, vectors, matrices, textures, handles. One float, one matrix and one handle
// make units of 4, 64 and 4 bytes. A kind added or moved here must change there too, or every
// later value lands at the wrong offset.
void PatchableData::WriteParameters(CommandWriter& stream) const {
    for (const DisplayListPatch& patch : floatPatches)
        FetchPatchValue(patch, 4, stream.ReserveUnit(4));
    for (const DisplayListPatch& patch : vectorPatches)
        FetchPatchValue(patch, 16, stream.ReserveUnit(16));
    for (const DisplayListPatch& patch : matrixPatches)
        FetchPatchValue(patch, 64, stream.ReserveUnit(64));
    // A texture patch of size 0 reserves no unit; the reader skips it by the same test. For the
    // others Size() has to match what FetchTextureValue writes.
    for (const DisplayListTexturePatch& patch : texturePatches)
        if (patch.Size() > 0)
            FetchTextureValue(patch, static_cast<uint8_t*>(stream.ReserveUnit(patch.Size())));
    for (const DisplayListPatch& patch : handlePatches) {
        const uint32_t handle = FetchHandleValue(patch);
        std::memcpy(stream.ReserveUnit(4), &handle, 4);
    }
}

// Fetches the same values as WriteParameters but stores them directly in `bytes`, with no stream
// between. The bytes are overwritten, so nothing else may be reading them meanwhile.
void PatchableData::PatchInPlace() {
    uint8_t value[64];
    for (const DisplayListPatch& patch : floatPatches) {
        FetchPatchValue(patch, 4, value);
        CopyIntoBytes(bytes, patch.offset, value, 4);
    }
    for (const DisplayListPatch& patch : vectorPatches) {
        FetchPatchValue(patch, 16, value);
        CopyIntoBytes(bytes, patch.offset, value, 16);
    }
    for (const DisplayListPatch& patch : matrixPatches) {
        FetchPatchValue(patch, 64, value);
        CopyIntoBytes(bytes, patch.offset, value, 64);
    }
    // Room for both texture parts, 16 + 64 bytes.
    alignas(16) uint8_t parts[80];
    for (const DisplayListTexturePatch& patch : texturePatches) {
        FetchTextureValue(patch, parts);
        CopyTextureParts(bytes, patch, parts);
    }
    for (const DisplayListPatch& patch : handlePatches) {
        const uint32_t handle = FetchHandleValue(patch);
        CopyIntoBytes(bytes, patch.offset, &handle, 4);
    }
}

// Takes the units in the order WriteParameters reserved them. Where ReadUnit gives null, the bytes
// keep the value they had.
void PatchableData::ReadParameters(CommandReader& stream) {
    for (const DisplayListPatch& patch : floatPatches)
        if (const uint8_t* unit = stream.ReadUnit(4))
            CopyIntoBytes(bytes, patch.offset, unit, 4);
    for (const DisplayListPatch& patch : vectorPatches)
        if (const uint8_t* unit = stream.ReadUnit(16))
            CopyIntoBytes(bytes, patch.offset, unit, 16);
    for (const DisplayListPatch& patch : matrixPatches)
        if (const uint8_t* unit = stream.ReadUnit(64))
            CopyIntoBytes(bytes, patch.offset, unit, 64);
    for (const DisplayListTexturePatch& patch : texturePatches)
        if (patch.Size() > 0)
            if (const uint8_t* unit = stream.ReadUnit(patch.Size()))
                CopyTextureParts(bytes, patch, unit);
    for (const DisplayListPatch& patch : handlePatches)
        if (const uint8_t* unit = stream.ReadUnit(4))
            CopyIntoBytes(bytes, patch.offset, unit, 4);
}

// The vectors keep their capacity, so a context used again can record without allocating anew.
void ClearPatchLists(DisplayListPatchLists& context) {
    context.floatPatches.clear();
    context.vectorPatches.clear();
    context.matrixPatches.clear();
    context.texturePatches.clear();
    context.handlePatches.clear();
}

// Appends the patches of a recording of `size` bytes that is placed `by` bytes further on in
// another. Only patches whose whole value lies inside the recording go along: with size 100 and by
// 200, a matrix patch at 36 moves to 236 and one at 37 is dropped. `to` and `from` must be
// different objects, since the loop appends to one while walking the other.
void AppendMovedPatches(DisplayListPatchLists& to, const DisplayListPatchLists& from, int32_t by, int32_t size) {
    auto move = [by, size](const auto& source, auto& target, int32_t bytes) {
        // `patch` is a copy, so the source lists keep their own offsets.
        for (auto patch : source)
            if (patch.offset >= 0 && patch.offset <= size - bytes) {
                patch.offset += by;
                target.push_back(patch);
            }
    };
    move(from.floatPatches, to.floatPatches, 4);
    move(from.vectorPatches, to.vectorPatches, 16);
    move(from.matrixPatches, to.matrixPatches, 64);
    move(from.handlePatches, to.handlePatches, 4);
    move(from.texturePatches, to.texturePatches, int32_t(sizeof(TexEnvData)));
}

namespace {
// Sources whose value may differ at a later call: the global sheet's, a built-in, or none found.
bool PatchedSource(int source) {
    using Hooks = Tincture::DisplayListValueHooks;
    // A value from any other source is final once recorded and gets no patch.
    return source == Hooks::kFromGlobal || source == Hooks::kFromBuiltin || source == Hooks::kNotFound;
}

void NotePatch(std::vector<DisplayListPatch>& list, int32_t nameID, const float* value, int source,
               const float* destination, const uint8_t* bufferStart) {
    // Kept as a distance from the buffer's start, not as a pointer, so it still holds after the
    // bytes are copied into a list.
    const int32_t offset = int32_t(reinterpret_cast<const uint8_t*>(destination) - bufferStart);
    // A name that was not found keeps no address: the null makes FetchPatchValue look it up at
    // each call, so a value set globally later is still picked up.
    list.push_back({nameID, source == Tincture::DisplayListValueHooks::kNotFound ? nullptr : value, offset});
}
} // namespace

// Resolves the binding now and writes the result in any case; the patch is extra. An unnamed
// binding gives its constant, and a named one gives 0 when there is no hook. With a null context
// the value is written and nothing is noted.
void AddPatchForFloat(DisplayListPatchLists* context, const GfxFloatBinding& binding, float* destination,
                      const uint8_t* bufferStart, const Tincture::PropertySheet* sheet) {
    auto find = Tincture::GetDisplayListValueHooks().findFloat;
    if (binding.name == nullptr || find == nullptr) {
        *destination = binding.name == nullptr ? binding.value : 0.0f;
        return;
    }
    int32_t nameID = -1;
    int source = Tincture::DisplayListValueHooks::kNotFound;
    const float* value = find(binding.name, sheet, &nameID, &source);
    *destination = *value;
    if (context != nullptr && nameID != -1 && PatchedSource(source))
        NotePatch(context->floatPatches, nameID, value, source, destination, bufferStart);
}

void AddPatchForVector(DisplayListPatchLists* context, const GfxColorBinding& binding, float* destination,
                       const uint8_t* bufferStart, const Tincture::PropertySheet* sheet) {
    if (binding.name == nullptr) {
        // An unnamed vector may still have named components, so each is resolved alone. If only
        // component 2 has a changeable source, the result is one float patch 8 bytes past the
        // vector's start.
        for (int c = 0; c < 4; ++c)
            AddPatchForFloat(context, binding.components[c], destination + c, bufferStart, sheet);
        return;
    }
    auto find = Tincture::GetDisplayListValueHooks().findVector;
    if (find == nullptr) {
        std::fill(destination, destination + 4, 0.0f);
        return;
    }
    int32_t nameID = -1;
    int source = Tincture::DisplayListValueHooks::kNotFound;
    const float* value = find(binding.name, sheet, &nameID, &source);
    std::memcpy(destination, value, 16);
    if (context != nullptr && nameID != -1 && PatchedSource(source))
        NotePatch(context->vectorPatches, nameID, value, source, destination, bufferStart);
}

// Writes the binding to `destination` even when it returns false, which means that no texture was
// found for the property. The caller must have room there for a whole TexEnvData.
bool AddTexturePatch(DisplayListPatchLists* context, int32_t propertyID, int32_t matrixPropertyID, int dimension,
                     void* destination, const uint8_t* bufferStart, const Tincture::PropertySheet* sheet) {
    using Hooks = Tincture::DisplayListValueHooks;
    const Tincture::TexEnvHooks& hooks = Tincture::GetTexEnvHooks();
    int source = Hooks::kNotFound;
    const void* texture =
        hooks.findTexture != nullptr ? hooks.findTexture(propertyID, dimension, sheet, &source) : nullptr;
    TexEnvData binding;
    if (hooks.prepareData != nullptr)
        hooks.prepareData(texture, propertyID, matrixPropertyID, sheet, binding);
    std::memcpy(destination, &binding, sizeof(binding));
    if (texture == nullptr || source == Hooks::kNotFound || source == Hooks::kNoName)
        return false;
    if (context == nullptr)
        return true;
    // Texture and matrix are judged apart, so only what can change is sent at a call. A texture
    // with a fixed source and a matrix from the global sheet give parts 2, which is 64 bytes and
    // no texture part.
    uint32_t parts = 0;
    if (source == Hooks::kFromGlobal || source == Hooks::kFromBuiltin)
        parts |= 1u;
    const int matrixSource =
        hooks.matrixSource != nullptr ? hooks.matrixSource(texture, matrixPropertyID, sheet) : -1;
    if (matrixSource != -1 && PatchedSource(matrixSource))
        parts |= 2u;
    // With both sources fixed, the binding written above is final and needs no patch.
    if (parts != 0) {
        const int32_t offset = int32_t(static_cast<const uint8_t*>(destination) - bufferStart);
        context->texturePatches.push_back({propertyID, matrixPropertyID, texture, offset, parts, binding});
    }
    return true;
}

// Makes the context ready for a new recording. Clearing `calledLists` drops the pointers without
// calling Release, so references held there must have been handed on before; the
// ThreadedDisplayList constructor does that by its swap.
void DisplayListContext::Reset() {
    stream.Clear();
    ClearPatchLists(*this);
    calledLists.clear();
    notReusable = false;
    shadersSet = false;
    for (bool& active : shaderActive)
        active = false;
    // -1 stands for no fog change in the recording, -2 for a fog reset, and 0 or more for the
    // offset of a fog record.
    fogRecordPosition = -1;
    replies = 0;
}

// Copies the bytes and patches out of the context but takes over its references to inner lists,
// leaving `calledLists` empty there. Patch offsets count from `data`, so `data` must be the start
// of the buffer they were noted against.
ThreadedDisplayList::ThreadedDisplayList(const uint8_t* data, size_t length, DisplayListContext& context) {
    m_Replies = context.replies;
    m_Commands.floatPatches = context.floatPatches;
    m_Commands.vectorPatches = context.vectorPatches;
    m_Commands.matrixPatches = context.matrixPatches;
    m_Commands.texturePatches = context.texturePatches;
    m_Commands.handlePatches = context.handlePatches;
    m_Commands.bytes.assign(data, data + length);
    // The references taken when the inner calls were recorded now belong to this list.
    m_CalledLists.swap(context.calledLists);
    m_HasShaderFlags = context.shadersSet;
    std::memcpy(m_ShaderActive, context.shaderActive, sizeof(m_ShaderActive));
    if (context.fogRecordPosition < 0) {
        // Both negative values are kept as they are, since UpdateClientDevice tells them apart.
        m_FogRecordOffset = context.fogRecordPosition;
        return;
    }
    CopyFogRecord(data, context.fogRecordPosition, context);
}

// Gives the fog record a small buffer of its own, so its values can be refreshed on the client
// without touching the command bytes. The record must lie wholly within `data`.
void ThreadedDisplayList::CopyFogRecord(const uint8_t* data, int32_t start, const DisplayListContext& context) {
    constexpr int32_t kFogRecordSize = int32_t(sizeof(GfxFogParams));
    const int32_t at = int32_t(m_ClientState.bytes.size());
    m_ClientState.bytes.insert(m_ClientState.bytes.end(), data + start, data + start + kFogRecordSize);
    auto rebase = [&](const std::vector<DisplayListPatch>& from, std::vector<DisplayListPatch>& to) {
        for (DisplayListPatch patch : from)
            if (patch.offset >= start && patch.offset < start + kFogRecordSize) {
                // Moves the offset from the recording to the copy: with the record at 120 and the
                // copy at 0, a patch at 136 becomes 16.
                patch.offset = patch.offset - start + at;
                to.push_back(patch);
            }
    };
    rebase(context.floatPatches, m_ClientState.floatPatches);
    rebase(context.vectorPatches, m_ClientState.vectorPatches);
    rebase(context.matrixPatches, m_ClientState.matrixPatches); // none fits a fog record; kept with the others
    rebase(context.handlePatches, m_ClientState.handlePatches);
    m_FogRecordOffset = at;
}

// Gives back the references taken when the inner calls were recorded; until then the inner lists
// stay alive for this one.
ThreadedDisplayList::~ThreadedDisplayList() {
    for (ThreadedDisplayList* inner : m_CalledLists)
        inner->Release();
}

void ThreadedDisplayList::Call() {
    // The cast also gives null when there is no device at all, so both cases end in the logged
    // error and the call does nothing.
    auto* client = dynamic_cast<GfxDeviceClient*>(GetGfxDevicePtr());
    if (client == nullptr) {
        ErrorString("ThreadedDisplayList: a display list is called without a device client");
        return;
    }
    Call(*client);
}

// When serializing, the client writes the call to its stream and the command bytes are not patched
// here. Otherwise they are patched first, so that the immediate call runs with current values.
void ThreadedDisplayList::Call(GfxDeviceClient& client) {
    if (client.IsSerializing())
        client.WriteCallDisplayList(*this);
    else {
        m_Commands.PatchInPlace();
        client.CallListImmediate(*this);
    }
    // Needed on both paths: the client's own fog and shader state must end up as the list's
    // commands leave it, or later work would start from stale state.
    UpdateClientDevice(client);
}

void ThreadedDisplayList::UpdateClientDevice(GfxDeviceClient& client) {
    // Refreshes the fog copy before it is read below, so the client gets the values of this call
    // and not those of the recording.
    if (!m_ClientState.bytes.empty())
        m_ClientState.PatchInPlace();
    if (m_FogRecordOffset == -2)
        client.ResetFogMode();
    else if (m_FogRecordOffset != -1) {
        GfxFogParams fog;
        // Copied out because a position in a byte vector need not be aligned for GfxFogParams.
        std::memcpy(&fog, m_ClientState.bytes.data() + m_FogRecordOffset, sizeof(fog));
        client.SetFogParams(fog);
    }
    // A list that set no shaders leaves the client's flags as they are.
    if (m_HasShaderFlags)
        client.SetShaderActiveFlags(m_ShaderActive);
}
