#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/gfx/GfxDisplayList.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/threaded/CommandStream.h"

class GfxDeviceClient;
class ThreadedDisplayList;
namespace Tincture {
class PropertySheet;
struct FastPropertyName;
}

// A place in recorded bytes whose value is read afresh through `source` every time the list is called; without a
// source, by the property `nameID` from the global sheet (a program value that was not the material's own).
struct DisplayListPatch {
    int32_t nameID = -1;
    const float* source = nullptr;
    int32_t offset = 0;
};

// An 80-byte prepared texture binding in recorded bytes (a program's or a texture stage's): with `parts` bit 0 its
// first 16 bytes (the texture; the
// identity bit of its flags stays as recorded, since it belongs to the matrix), with bit 1 its 64-byte matrix at
// `offset` + 16, prepared again at every call by `texEnv`, the binding object the recording found (it lives in the
// global sheet, the built-in defaults or the material's sheet, all of which outlive the list).
struct DisplayListTexturePatch {
    int32_t nameID = -1;
    int32_t matrixNameID = -1; // -1: the binding's own matrix (a program's); a stage names its matrix property
    const void* texEnv = nullptr;
    int32_t offset = 0;
    uint32_t parts = 0;
    // The binding as recorded (the client reads this copy: the recorded bytes are the worker's).
    TexEnvData recorded;

    size_t Size() const { return ((parts & 1u) != 0 ? 16u : 0u) + ((parts & 2u) != 0 ? 64u : 0u); }
};

// Recorded bytes with their patches (floats of 4 bytes, vectors of 16, matrices of 64, handles of 4, texture
// bindings), visited always in the order float, vector, matrix, texture binding, handle.
struct PatchableData {
    std::vector<uint8_t> bytes;
    std::vector<DisplayListPatch> floatPatches;
    std::vector<DisplayListPatch> vectorPatches;
    std::vector<DisplayListPatch> matrixPatches;
    std::vector<DisplayListPatch> handlePatches;
    std::vector<DisplayListTexturePatch> texturePatches;

    // One unit per patch holding the current value (the parameter block of a call command).
    void WriteParameters(CommandWriter& stream) const;
    // The current values straight into `bytes`.
    void PatchInPlace();
    // The parameter block written by WriteParameters, copied into `bytes`.
    void ReadParameters(CommandReader& stream);
};

// The places a recording noted: the four plain patch lists and the texture-binding patches, offsets from the start
// of the bytes they were noted in.
struct DisplayListPatchLists {
    std::vector<DisplayListPatch> floatPatches;
    std::vector<DisplayListPatch> vectorPatches;
    std::vector<DisplayListPatch> matrixPatches;
    std::vector<DisplayListPatch> handlePatches;
    std::vector<DisplayListTexturePatch> texturePatches;
};

// One recording level of the client: the growable stream and what the recording has noted so far.
struct DisplayListContext : DisplayListPatchLists {
    CommandWriter stream;
    // Lists called inside the recording; the finished list holds a reference to each.
    std::vector<ThreadedDisplayList*> calledLists;
    bool notReusable = false;
    bool shadersSet = false;
    bool shaderActive[6] = {};
    int32_t fogRecordPosition = -1; // -1 nothing recorded, -2 fog disabled, else where the fog record starts
    // Replies the recorded commands post when replayed (screenshots, finishes...): a call waits for them all.
    int replies = 0;

    void Reset();
};

// A value a recorded command writes: the literal, or with a property name the property's value in the sheet.
struct GfxFloatBinding {
    float value = 0.0f;
    const Tincture::FastPropertyName* name = nullptr;
};
// A colour a recorded command writes: four float bindings, or with a name a vector property for the whole.
struct GfxColorBinding {
    GfxFloatBinding components[4];
    const Tincture::FastPropertyName* name = nullptr;
};

// Recording: empties the context's patch lists.
void ClearPatchLists(DisplayListPatchLists& context);
// Appends to `to` the patches of `from` that lie inside a block of `size` bytes, moved by `by` bytes (the block
// was noted from its own start and now lies at `by` in the recorded bytes).
void AppendMovedPatches(DisplayListPatchLists& to, const DisplayListPatchLists& from, int32_t by, int32_t size);
// Writes the binding's value to `destination` (the literal, else the property's value looked up in `sheet`). With a
// context, a property that came from the global sheet, a built-in or nowhere gets a float patch at `destination`'s
// offset from `bufferStart`, with the value's address (none when it was not found: the call then looks it up by
// name), so every call of the list reads it afresh; a material's own value stays as recorded.
void AddPatchForFloat(DisplayListPatchLists* context, const GfxFloatBinding& binding, float* destination,
                      const uint8_t* bufferStart, const Tincture::PropertySheet* sheet);
// The same for four floats: with a name, one vector patch for the whole; else each component as a float.
void AddPatchForVector(DisplayListPatchLists* context, const GfxColorBinding& binding, float* destination,
                       const uint8_t* bufferStart, const Tincture::PropertySheet* sheet);
// Writes the texture binding `sheet` gives property `propertyID` of `dimension` (its matrix from `matrixPropertyID`,
// -1 the binding's own) to `destination` (80 bytes, any alignment). With a context, a binding whose texture came
// from the global sheet or the built-ins, or whose matrix property came from the global sheet, the built-ins or
// nowhere, gets a texture-binding patch at `destination`'s offset from `bufferStart`, so every call of the list
// prepares it again; a material's own texture and matrix stay as recorded. False only when no texture was found
// (the binding written is then its dimension's default, which a call would not update).
bool AddTexturePatch(DisplayListPatchLists* context, int32_t propertyID, int32_t matrixPropertyID, int dimension,
                     void* destination, const uint8_t* bufferStart, const Tincture::PropertySheet* sheet);

// A recorded command sequence that the client can call again and again with fresh patched values. Reference
// counted: the caller, the worker while it runs the list, and every outer list that calls it hold references.
class ThreadedDisplayList : public GfxDisplayList {
public:
    ThreadedDisplayList(const uint8_t* data, size_t length, DisplayListContext& context);
    ThreadedDisplayList(const ThreadedDisplayList&) = delete;
    ThreadedDisplayList& operator=(const ThreadedDisplayList&) = delete;

    // Runs the list on the client that is the main thread's device (an error, and nothing runs, when that device
    // is no client).
    void Call() override;
    // Runs the list on `client`: written as a call command when the client serializes, else patched and run at once.
    // The client's EndRecording runs a new list on itself this way.
    void Call(GfxDeviceClient& client);
    // The worker's side of a call command: the call's parameter block from `in` into the recorded bytes.
    void Patch(CommandReader& in) { m_Commands.ReadParameters(in); }

    PatchableData& Commands() { return m_Commands; }
    int Replies() const { return m_Replies; }

private:
    ~ThreadedDisplayList() override;
    // The last fog record, at `offset` of the recorded bytes, with the patches inside it, into the client state.
    void CopyFogRecord(const uint8_t* data, int32_t offset, const DisplayListContext& context);
    void UpdateClientDevice(GfxDeviceClient& client);

    PatchableData m_Commands;
    PatchableData m_ClientState; // the last fog record, patched like the commands
    std::vector<ThreadedDisplayList*> m_CalledLists;
    bool m_HasShaderFlags = false;
    bool m_ShaderActive[6] = {};
    int32_t m_FogRecordOffset = -1;
    int m_Replies = 0;
};
