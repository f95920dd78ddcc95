#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/utility/DynamicArray.h"
#include "engine/gfx/VertexData.h"

struct BuiltinShaderParamIndices;
struct DisplayListPatchLists;
namespace Tincture {
class PropertySheet;
}
// The properties a program reads that are not built-ins (IDs in ascending order), and the bytes their prepared
// values take (16 a vector, 68 a matrix, 80 a texture, 4 a handle), each property counted once.
struct UsedPropertySet {
    std::set<int32_t> ids;
    int32_t bytes = 0;
};

// A compiled GPU program of one shader pass, made by GfxDevice::CreateGpuProgram from the pass's program text.
class GpuProgram {
public:
    enum { kImplGLSL = 6 };

    GpuProgram() = default;
    virtual ~GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    // Binds the program's values for a draw (the GLES devices apply GLSL programs themselves).
    virtual void ApplyGpuProgram(const class GpuProgramParameters* params, const uint8_t* values) = 0;
    // Every program class answers the same: usable unless marked not supported.
    virtual bool IsSupported() const { return !m_NotSupported; }
    // A program the device compiled but cannot run as declared (more textures than it has units).
    void MarkNotSupported() { m_NotSupported = true; }
    int GetImplType() const { return m_ImplType; }

protected:
    int32_t m_ImplType = -1;
    bool m_NotSupported = false;
    bool m_GLFlag = false;
    int32_t m_Reserved = 0;
};

// A program of the GL back ends: its text and API object names.
class GpuProgramGL : public GpuProgram {
protected:
    std::string m_FragmentText;
    uint32_t m_GLNames[4] = {0, 0, 0, 0};
};

// A program's parameter description, filled by uniform reflection (gles/GlesUniforms.h): value parameters (vectors
// and matrices), texture parameters and uniform blocks, each named by a shader property ID. Built-in names carry
// their table index with a flag in the top two bits; the per-object built-ins (the instance matrices and
// "tavro_Scale") are not value parameters but entries of a table of 16 locations that draw preparation fills per draw.
class GpuProgramParameters {
public:
    enum : int32_t {
        kBuiltinVectorFlag = 0x40000000,
        kBuiltinMatrixFlag = int32_t(0x80000000),
        kBuiltinFlagMask = int32_t(0xC0000000)
    };
    enum { kBuiltinObjectParamCount = 16, kBuiltinObjectScale = 15 };
    enum ValueType : int32_t { kFloat = 0, kInt = 1, kBool = 2 };

    struct ValueParameter {
        int32_t nameID = 0;
        int32_t location = -1; // for a uniform-block member its byte offset in the block
        int32_t arraySize = 1;
        int32_t type = kFloat;
        uint8_t rows = 1;    // 1 vector, 3 or 4 matrix
        uint8_t columns = 1; // 1-4
        uint8_t padding[2] = {0, 0};
    };
    struct TextureParam {
        int32_t nameID = 0;
        int32_t unit = 0;
        int32_t samplerUnit = 0;
        int32_t dimension = 0;
    };
    struct ConstantBuffer {
        int32_t nameID = 0;
        DynamicArray<ValueParameter> values;
        int32_t size = 0;
        int32_t bindIndex = 0;
    };
    // Location (or block offset) of a per-object built-in, its rows and columns (the scale vector: one row of 1-4
    // columns) and the bind index of its block (-1: a plain uniform).
    struct BuiltinObjectParam {
        int32_t location = -1;
        int16_t rows = 0;
        int16_t columns = 0;
        int32_t blockID = -1;
        int Components() const { return rows * columns; }
    };

    // The adders turn `name` into its ID (built-in index with flag, or property ID) and add to constant buffer
    // `bufferIndex` when it is not negative. A per-object built-in only fills its table entry. A property that is
    // not a built-in goes into `used` when it is given.
    void AddVectorParam(int location, int type, int columns, const char* name, int bufferIndex,
                        UsedPropertySet* used = nullptr);
    void AddMatrixParam(int location, int type, const char* name, int rows, int columns, int bufferIndex,
                        UsedPropertySet* used = nullptr);
    void AddTextureParam(int unit, int samplerUnit, const char* name, int dimension,
                         UsedPropertySet* used = nullptr);
    void AddTextureParam(int unit, int samplerUnit, int nameID, int dimension) {
        m_TextureParams.push_back(TextureParam{nameID, unit, samplerUnit, dimension});
        m_ValuesSize += 80;
        m_LookupState = kStatusChanged;
    }
    void AddConstantBuffer(int nameID, int size, int bindIndex);
    // 0 while nothing was added, 1 changed since the value look-up was built, 2 look-up prepared. A handle
    // parameter leaves it as it is (handles are not looked up).
    enum { kStatusNew = 0, kStatusChanged = 1, kStatusPrepared = 2 };
    int GetStatus() const { return m_LookupState; }
    // A handle parameter (a 32-bit object handle the program reads at `index`); its prepared value is 4 bytes.
    struct HandleParam {
        int32_t nameID = 0;
        int32_t index = 0;
    };
    // By the property's name (a built-in name gets its flagged ID, as the other adders give it).
    void AddHandleParam(int index, const char* name, UsedPropertySet* used = nullptr) {
        AddHandleParam(index, NameToID(name), used);
    }
    void AddHandleParam(int index, int nameID, UsedPropertySet* used = nullptr) {
        m_HandleParams.push_back(HandleParam{nameID, index});
        m_ValuesSize += 4;
        NoteUsedProperty(used, nameID, 4);
    }
    const DynamicArray<HandleParam>& GetHandleParams() const { return m_HandleParams; }

    const DynamicArray<ValueParameter>& GetValueParams() const { return m_ValueParams; }
    const std::vector<TextureParam>& GetTextureParams() const { return m_TextureParams; }
    const std::vector<ConstantBuffer>& GetConstantBuffers() const { return m_ConstantBuffers; }
    void ClearConstantBuffers() { m_ConstantBuffers.clear(); }
    // The value parameter of a name in the program's own values or in a constant buffer's (the program's own first),
    // null when the program has none; `bufferIndex` gets -1 for the program's own, else the buffer's place (sorted
    // look-up, prepared on first use).
    const ValueParameter* FindParam(int nameID, int* bufferIndex = nullptr) const;
    const TextureParam* FindTextureParam(int nameID, int dimension) const;
    const BuiltinObjectParam& GetBuiltinObjectParam(int index) const { return m_BuiltinObject[index]; }
    // Where the program keeps each built-in matrix and vector (location, shape; unused entries -1), as the adders
    // found them; null while the program has none.
    const BuiltinShaderParamIndices* GetBuiltinParamIndices() const { return m_BuiltinIndices.get(); }
    // Bytes of the prepared values: 16 per single vector, 4 + 4 x floats per other value parameter (68 for a 4x4
    // matrix), 80 per texture parameter, 4 per handle parameter.
    int GetValuesSize() const { return m_ValuesSize; }
    // Where the prepared texture bindings start: after every value unit (the program's own, then each constant
    // buffer's), before the handles.
    int PreparedTexturesOffset() const;
    // A non-single value unit holds this many floats after its count: max(16, rows x columns x array size).
    static int PreparedFloatCount(const ValueParameter& param);
    // Bytes of one prepared value unit: 16 for a single float or vector, else the count word and the floats.
    static int PreparedUnitBytes(const ValueParameter& param);

    // Writes the flat prepared values after preparing the look-up (which puts the value parameters in property-ID
    // order), the program's own value parameters and then each constant buffer's, in that order: a single float as
    // its value and three zero words, a single vector as 4 floats, any other value parameter as a 32-bit count of
    // the floats found and those floats, in a unit of PreparedUnitBytes whose rest stays zero (so the textures,
    // the handles and a display list's places keep their offsets whatever a property holds). `lookup` is asked
    // for `wanted` floats of a name ID: 1 for a float, 4 for a vector, PreparedFloatCount for a matrix or array
    // (`out` holds at least max(wanted, 16) zeros); it answers how many it found and wrote, 0 when it has no such
    // value (then zeros for a float or vector; for a matrix or array the identity with a count of 16). Then one
    // 80-byte texture binding per texture parameter, as `sheet` (none: the global sheet) binds the property of
    // that dimension, prepared through the texture hooks with the binding's own matrix (AddTexturePatch); then one
    // 32-bit value per handle parameter from `handleLookup` (0 without one). `out` is resized to GetValuesSize().
    using ValueLookup = int (*)(void* context, int nameID, int wanted, float* out);
    using HandleLookup = uint32_t (*)(void* context, int nameID);
    void PrepareValues(std::vector<uint8_t>& out, ValueLookup lookup, void* context,
                       HandleLookup handleLookup = nullptr, const Tincture::PropertySheet* sheet = nullptr) const;
    // The lookup while a display list is recorded: as ValueLookup, and `refresh` set when the value came from the
    // global sheet, a built-in or nowhere, so a later call may see another value.
    using RecordingValueLookup = int (*)(void* context, int nameID, int wanted, float* out, bool& refresh);
    // The handle lookup while a display list is recorded: `refresh` set when the handle came from the global
    // sheet, a built-in or was not found.
    using RecordingHandleLookup = uint32_t (*)(void* context, int nameID, bool& refresh);
    // PrepareValues for a recording: the same buffer, and in `patches` (offsets from the buffer's start) a float,
    // vector or matrix patch for every value the lookup marked (a float's 4 bytes, a vector's 16, the 64 bytes of a
    // matrix after its count), a handle patch for every such handle, and the texture-binding patches of
    // AddTexturePatch. `textureMissing` is set when some texture parameter's texture was found nowhere: its binding
    // is the default of its dimension, which no call of the list would bring up to date.
    void PrepareValuesForRecording(std::vector<uint8_t>& out, RecordingValueLookup lookup, void* context,
                                   DisplayListPatchLists& patches, RecordingHandleLookup handleLookup,
                                   const Tincture::PropertySheet* sheet, bool* textureMissing) const;

    // The description (value, texture, handle parameters, constant buffers, the prepared-value size and the
    // per-object table) as bytes, for a client whose programs are made in another process; ReadDescription
    // replaces this record's with one so written, false (this record unchanged) when the bytes are not one.
    // Built-in index tables are the device's own and are not carried.
    void WriteDescription(std::vector<uint8_t>& out) const;
    bool ReadDescription(const uint8_t* data, size_t size);

    // Puts the value parameters (the program's own, then each constant buffer's) in property-ID order and builds the
    // look-up from them when a parameter was added since (status 1); the status is 2 (prepared) afterwards. A record
    // handed to another thread is prepared first, so that no reader there builds it while this thread reads it.
    void PrepareLookup() const;

private:
    void PrepareValuesInto(std::vector<uint8_t>& out, ValueLookup lookup, RecordingValueLookup recordingLookup,
                           void* context, DisplayListPatchLists* patches, HandleLookup handleLookup,
                           RecordingHandleLookup recordingHandleLookup, const Tincture::PropertySheet* sheet,
                           bool* textureMissing) const;
    int NameToID(const char* name) const;
    static void NoteUsedProperty(UsedPropertySet* used, int nameID, int bytes);
    int BindIndexOf(int bufferIndex) const;

    // Put in property-ID order by PrepareLookup (the value arrays and the look-up are one prepared state). The value,
    // look-up and handle arrays (and each constant buffer's values) are the engine's growable arrays under the
    // dynamic-array label, so their memory is counted with the other per-program arrays.
    mutable DynamicArray<ValueParameter> m_ValueParams;
    struct LookupEntry {
        int32_t nameID;
        int16_t buffer; // -1: the program's own values
        int16_t index;
    };
    mutable DynamicArray<LookupEntry> m_Lookup;                // sorted by name ID
    mutable int32_t m_LookupState = kStatusNew;                // GetStatus
    std::vector<TextureParam> m_TextureParams;
    mutable std::vector<ConstantBuffer> m_ConstantBuffers;
    DynamicArray<HandleParam> m_HandleParams;
    int32_t m_ValuesSize = 0;
    BuiltinObjectParam m_BuiltinObject[kBuiltinObjectParamCount];
    std::shared_ptr<BuiltinShaderParamIndices> m_BuiltinIndices;
};

// What program creation hands back beside the program; owned by the caller.
struct GpuProgramCreateInfo {
    int32_t kind = 0;
    bool parametersPerFogMode = false;
    std::unique_ptr<GpuProgramParameters> parameters;
    // The properties the program reads that are not built-ins (filled by its uniform reflection).
    UsedPropertySet usedProperties;
    std::unique_ptr<VertexChannelBindings> channels;
    std::vector<std::string> errors;

    GpuProgramParameters& GetParameters() {
        if (!parameters)
            parameters.reset(new GpuProgramParameters());
        return *parameters;
    }
    VertexChannelBindings& GetChannels() {
        if (!channels)
            channels.reset(new VertexChannelBindings());
        return *channels;
    }
};

// Whether the program text can be used by the device of `renderer` (kind 4 accepts everything).
bool IsGpuProgramSourceUsable(const std::string& text, int renderer);

// What a device reads of the shader system's sub-programs (the shader system's SubProgram, which the devices only
// know by name): its GPU program, its parameter record of a fog mode, its channel bindings, and its destruction.
// The shader system installs them when it makes its first sub-program; null entries find nothing.
class SubProgram;
struct SubProgramAccess {
    GpuProgram* (*program)(SubProgram* subProgram) = nullptr;
    class GpuProgramParameters* (*parameters)(SubProgram* subProgram, int fogMode) = nullptr;
    // The record to draw under `fogMode`: that mode's own once its variant is built (the process's device is asked
    // to build it, CreateShaderParameters, the first time the mode is drawn), mode 0's while the mode has none.
    class GpuProgramParameters* (*parametersToDraw)(SubProgram* subProgram, int fogMode) = nullptr;
    VertexChannelBindings* (*channels)(SubProgram* subProgram) = nullptr;
    void (*destroy)(SubProgram* subProgram) = nullptr;
    // How a program's values are found in a property sheet (the context; then the global sheet and the built-ins),
    // for a device that prepares them itself (the device client's SetShadersMainThread): PrepareValues' lookups,
    // and PrepareValuesForRecording's while a display list is recorded.
    GpuProgramParameters::ValueLookup lookupValue = nullptr;
    GpuProgramParameters::HandleLookup lookupHandle = nullptr;
    GpuProgramParameters::RecordingValueLookup lookupRecordedValue = nullptr;
    GpuProgramParameters::RecordingHandleLookup lookupRecordedHandle = nullptr;
};
SubProgramAccess& GetSubProgramAccess();
// What every device's DestroySubProgram does: ends the sub-program through the access; none does nothing.
void DestroySubProgramThroughAccess(SubProgram* subProgram);

// The name of the shader being loaded, for the reports of the programs created for it. The shader-language parser
// keeps its current shader name here (it sets it when it reads the shader's declaration, before any program), so
// the two never disagree.
std::string& GpuProgramShaderName();
const std::string& GetGpuProgramShaderName();

// Creates the program class that fits the text's prefix and the renderer (Part of CreateGpuProgram); null for a
// text no device here runs, with the reason logged or added to output.errors.
GpuProgram* CreateGpuProgramForRenderer(const std::string& text, int renderer, GpuProgramCreateInfo& output);
