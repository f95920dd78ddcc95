#include <algorithm>
#include <cstring>

#include "engine/core/gfx/ShaderPropertyNames.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/threaded/ThreadedDisplayList.h"

int GpuProgramParameters::NameToID(const char* name) const {
    int index = -1;
    if (FindBuiltinVector(name, index))
        return kBuiltinVectorFlag | index;
    if (FindBuiltinMatrix(name, index))
        return kBuiltinMatrixFlag | index;
    return Tincture::PropertyName::Init(name).index;
}

namespace {

// The program's built-in index table, made on its first built-in uniform.
BuiltinShaderParamIndices& IndicesOf(std::shared_ptr<BuiltinShaderParamIndices>& table) {
    if (table == nullptr)
        table = std::make_shared<BuiltinShaderParamIndices>();
    return *table;
}

} // namespace

void GpuProgramParameters::AddVectorParam(int location, int type, int columns, const char* name, int bufferIndex,
                                          UsedPropertySet* used) {
    // Only tavro_Scale fills the per-object vector slot; a vector named after an instance matrix is a value.
    int objectIndex = -1;
    if (FindBuiltinInstanceVector(name, objectIndex)) {
        m_BuiltinObject[kBuiltinObjectScale] =
            BuiltinObjectParam{location, 1, int16_t(columns), BindIndexOf(bufferIndex)};
        return;
    }
    const int id = NameToID(name);
    NoteUsedProperty(used, id, 16);
    // A built-in's place is noted in the index table; it stays a value parameter too (flagged with its index),
    // which is how the devices fill it from the built-in values.
    if ((id & kBuiltinFlagMask) == kBuiltinVectorFlag)
        SetBuiltinVectorParamIndex(IndicesOf(m_BuiltinIndices), name, location, int16_t(columns),
                                   BindIndexOf(bufferIndex));
    ValueParameter param;
    param.nameID = id;
    param.location = location;
    param.type = type;
    param.rows = 1;
    param.columns = uint8_t(columns);
    // A constant buffer's value is prepared like the program's own (after them), so it counts the same.
    if (bufferIndex >= 0 && size_t(bufferIndex) < m_ConstantBuffers.size())
        m_ConstantBuffers[size_t(bufferIndex)].values.push_back(param);
    else
        m_ValueParams.push_back(param);
    m_ValuesSize += 16;
    m_LookupState = kStatusChanged;
}

void GpuProgramParameters::AddMatrixParam(int location, int type, const char* name, int rows, int columns,
                                          int bufferIndex, UsedPropertySet* used) {
    // Only a name of the instance-matrix table fills a per-object matrix slot.
    int objectIndex = -1;
    if (FindBuiltinInstanceMatrix(name, objectIndex)) {
        m_BuiltinObject[objectIndex] =
            BuiltinObjectParam{location, int16_t(rows), int16_t(columns), BindIndexOf(bufferIndex)};
        return;
    }
    const int id = NameToID(name);
    NoteUsedProperty(used, id, 68);
    if ((id & kBuiltinFlagMask) == kBuiltinMatrixFlag)
        SetBuiltinMatrixParamIndex(IndicesOf(m_BuiltinIndices), name, location, int16_t(rows), int16_t(columns),
                                   BindIndexOf(bufferIndex));
    ValueParameter param;
    param.nameID = id;
    param.location = location;
    param.type = type;
    param.rows = uint8_t(rows);
    param.columns = uint8_t(columns);
    if (bufferIndex >= 0 && size_t(bufferIndex) < m_ConstantBuffers.size())
        m_ConstantBuffers[size_t(bufferIndex)].values.push_back(param);
    else
        m_ValueParams.push_back(param);
    m_ValuesSize += 68;
    m_LookupState = kStatusChanged;
}

void GpuProgramParameters::AddTextureParam(int unit, int samplerUnit, const char* name, int dimension,
                                           UsedPropertySet* used) {
    const int id = NameToID(name);
    NoteUsedProperty(used, id, 80);
    AddTextureParam(unit, samplerUnit, id, dimension);
}

int GpuProgramParameters::BindIndexOf(int bufferIndex) const {
    // A per-object built-in names its block by the block's bind index, which is what draws match it by.
    return bufferIndex >= 0 && size_t(bufferIndex) < m_ConstantBuffers.size()
               ? m_ConstantBuffers[size_t(bufferIndex)].bindIndex
               : -1;
}

void GpuProgramParameters::NoteUsedProperty(UsedPropertySet* used, int nameID, int bytes) {
    // Built-ins (flagged IDs) are the device's values, not properties a material supplies.
    if (used == nullptr || (uint32_t(nameID) & uint32_t(kBuiltinFlagMask)) != 0)
        return;
    if (used->ids.insert(nameID).second)
        used->bytes += bytes;
}

void GpuProgramParameters::AddConstantBuffer(int nameID, int size, int bindIndex) {
    ConstantBuffer buffer;
    buffer.nameID = nameID;
    buffer.size = size;
    buffer.bindIndex = bindIndex;
    m_ConstantBuffers.push_back(std::move(buffer));
}

namespace {

template <typename T>
void AppendPod(std::vector<uint8_t>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}
template <typename Array>
void AppendArray(std::vector<uint8_t>& out, const Array& values) {
    AppendPod(out, uint32_t(values.size()));
    for (const auto& value : values)
        AppendPod(out, value);
}

// Reads what AppendPod and AppendArray wrote; fails (and stays failed) on bytes that run short.
struct DescriptionReader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool failed = false;
    template <typename T>
    bool Read(T& value) {
        if (failed || size - at < sizeof(T))
            return !(failed = true);
        std::memcpy(&value, data + at, sizeof(T));
        at += sizeof(T);
        return true;
    }
    template <typename Array>
    bool ReadArray(Array& values) {
        using T = typename Array::value_type;
        uint32_t count = 0;
        if (!Read(count) || count > (size - at) / sizeof(T))
            return !(failed = true);
        values.resize(count);
        for (T& value : values)
            Read(value);
        return !failed;
    }
};

} // namespace

void GpuProgramParameters::WriteDescription(std::vector<uint8_t>& out) const {
    out.clear();
    AppendArray(out, m_ValueParams);
    AppendArray(out, m_TextureParams);
    AppendArray(out, m_HandleParams);
    AppendPod(out, uint32_t(m_ConstantBuffers.size()));
    for (const ConstantBuffer& buffer : m_ConstantBuffers) {
        AppendPod(out, buffer.nameID);
        AppendPod(out, buffer.size);
        AppendPod(out, buffer.bindIndex);
        AppendArray(out, buffer.values);
    }
    AppendPod(out, m_ValuesSize);
    for (const BuiltinObjectParam& param : m_BuiltinObject)
        AppendPod(out, param);
}

bool GpuProgramParameters::ReadDescription(const uint8_t* data, size_t size) {
    DescriptionReader in{data, data != nullptr ? size : 0};
    GpuProgramParameters read;
    in.ReadArray(read.m_ValueParams);
    in.ReadArray(read.m_TextureParams);
    in.ReadArray(read.m_HandleParams);
    uint32_t buffers = 0;
    if (in.Read(buffers) && buffers <= (in.size - in.at) / 16) {
        read.m_ConstantBuffers.resize(buffers);
        for (ConstantBuffer& buffer : read.m_ConstantBuffers)
            in.Read(buffer.nameID) && in.Read(buffer.size) && in.Read(buffer.bindIndex) && in.ReadArray(buffer.values);
    } else {
        in.failed = true;
    }
    in.Read(read.m_ValuesSize);
    for (BuiltinObjectParam& param : read.m_BuiltinObject)
        in.Read(param);
    // The prepared-value size must be the layout's own: PrepareValues writes by the parameters, into that size.
    int64_t layout = int64_t(read.m_TextureParams.size()) * 80 + int64_t(read.m_HandleParams.size()) * 4;
    for (const ValueParameter& param : read.m_ValueParams)
        layout += PreparedUnitBytes(param);
    for (const ConstantBuffer& buffer : read.m_ConstantBuffers)
        for (const ValueParameter& param : buffer.values)
            layout += PreparedUnitBytes(param);
    if (in.failed || in.at != in.size || layout != read.m_ValuesSize)
        return false;
    m_ValueParams = std::move(read.m_ValueParams);
    m_TextureParams = std::move(read.m_TextureParams);
    m_HandleParams = std::move(read.m_HandleParams);
    m_ConstantBuffers = std::move(read.m_ConstantBuffers);
    m_ValuesSize = read.m_ValuesSize;
    std::copy(std::begin(read.m_BuiltinObject), std::end(read.m_BuiltinObject), std::begin(m_BuiltinObject));
    m_LookupState = kStatusChanged;
    return true;
}

void GpuProgramParameters::PrepareLookup() const {
    // A new record has nothing to look up; only a changed one rebuilds. The value parameters themselves are put in
    // property-ID order first (the program's own, then each constant buffer's), so the prepared units, which follow
    // the arrays, come in that order too; then the look-up: the program's own values (buffer -1), then each
    // constant buffer's, ordered by property ID with the program's own first among equal IDs.
    if (m_LookupState == kStatusChanged) {
        auto byID = [](const ValueParameter& a, const ValueParameter& b) { return a.nameID < b.nameID; };
        std::stable_sort(m_ValueParams.begin(), m_ValueParams.end(), byID);
        for (ConstantBuffer& buffer : m_ConstantBuffers)
            std::stable_sort(buffer.values.begin(), buffer.values.end(), byID);
        m_Lookup.clear();
        for (size_t i = 0; i < m_ValueParams.size(); ++i)
            m_Lookup.push_back(LookupEntry{m_ValueParams[i].nameID, -1, int16_t(i)});
        for (size_t b = 0; b < m_ConstantBuffers.size(); ++b)
            for (size_t i = 0; i < m_ConstantBuffers[b].values.size(); ++i)
                m_Lookup.push_back(LookupEntry{m_ConstantBuffers[b].values[i].nameID, int16_t(b), int16_t(i)});
        std::stable_sort(m_Lookup.begin(), m_Lookup.end(),
                         [](const LookupEntry& a, const LookupEntry& b) { return a.nameID < b.nameID; });
    }
    m_LookupState = kStatusPrepared;
}

const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindParam(int nameID, int* bufferIndex) const {
    PrepareLookup();
    auto it = std::lower_bound(m_Lookup.begin(), m_Lookup.end(), nameID,
                               [](const LookupEntry& entry, int id) { return entry.nameID < id; });
    if (it == m_Lookup.end() || it->nameID != nameID)
        return nullptr;
    if (bufferIndex != nullptr)
        *bufferIndex = it->buffer;
    if (it->buffer < 0)
        return &m_ValueParams[size_t(it->index)];
    return &m_ConstantBuffers[size_t(it->buffer)].values[size_t(it->index)];
}

const GpuProgramParameters::TextureParam* GpuProgramParameters::FindTextureParam(int nameID, int dimension) const {
    for (const TextureParam& param : m_TextureParams)
        if (param.nameID == nameID && param.dimension == dimension)
            return &param;
    return nullptr;
}

void GpuProgramParameters::PrepareValues(std::vector<uint8_t>& out, ValueLookup lookup, void* context,
                                         HandleLookup handleLookup, const Tincture::PropertySheet* sheet) const {
    PrepareValuesInto(out, lookup, nullptr, context, nullptr, handleLookup, nullptr, sheet, nullptr);
}

void GpuProgramParameters::PrepareValuesForRecording(std::vector<uint8_t>& out, RecordingValueLookup lookup,
                                                     void* context, DisplayListPatchLists& patches,
                                                     RecordingHandleLookup handleLookup,
                                                     const Tincture::PropertySheet* sheet,
                                                     bool* textureMissing) const {
    PrepareValuesInto(out, nullptr, lookup, context, &patches, nullptr, handleLookup, sheet, textureMissing);
}

void GpuProgramParameters::PrepareValuesInto(std::vector<uint8_t>& out, ValueLookup lookup,
                                             RecordingValueLookup recordingLookup, void* context,
                                             DisplayListPatchLists* patches, HandleLookup handleLookup,
                                             RecordingHandleLookup recordingHandleLookup,
                                             const Tincture::PropertySheet* sheet, bool* textureMissing) const {
    PrepareLookup();
    out.assign(size_t(m_ValuesSize), 0);
    uint8_t* cursor = out.data();
    uint8_t* const valuesEnd = out.data() + PreparedTexturesOffset();
    auto prepare = [&](const ValueParameter& param) {
        const bool single = param.rows == 1 && param.arraySize <= 1;
        // A float is looked up as a float, a vector as a vector, anything else as a matrix of the unit's size.
        const int32_t wanted = single ? (param.columns == 1 ? 1 : 4) : PreparedFloatCount(param);
        const size_t bytes = single ? 16 : 4 + size_t(wanted) * 4;
        // A layout that does not fit the record's size (a record read from elsewhere) is not written past.
        if (size_t(valuesEnd - cursor) < bytes) {
            cursor = valuesEnd;
            return;
        }
        std::vector<float> value(size_t(std::max(wanted, 16)), 0.0f);
        bool refresh = false;
        int32_t found = recordingLookup != nullptr ? recordingLookup(context, param.nameID, wanted, value.data(), refresh)
                        : lookup != nullptr        ? lookup(context, param.nameID, wanted, value.data())
                                                   : wanted;
        found = std::clamp(found, 0, wanted);
        if (found == 0) {
            // A missing value is the sheet's default: zeros for a float or vector; for a matrix or array what the
            // sheet's matrix lookup gives for a name it lacks, the identity with at most 16 floats.
            std::fill(value.begin(), value.end(), 0.0f);
            if (!single) {
                value[0] = value[5] = value[10] = value[15] = 1.0f;
                found = std::min(wanted, 16);
            } else {
                found = wanted;
            }
        } else {
            // Only what was found is written: a float is its value and three zero words.
            std::fill(value.begin() + found, value.end(), 0.0f);
        }
        if (patches != nullptr && refresh) {
            const int32_t at = int32_t(cursor - out.data());
            // A float is refreshed as a float (its three zero words stay), a vector whole, a matrix's 16 floats
            // after the count. No address: each call looks the property up by name, by the program-value rules (a
            // matrix of fewer than 16 floats reads as the identity), which a read from the sheet's storage would skip.
            (!single ? patches->matrixPatches : param.columns == 1 ? patches->floatPatches : patches->vectorPatches)
                .push_back(DisplayListPatch{param.nameID, nullptr, single ? at : at + 4});
        }
        if (single) {
            std::memcpy(cursor, value.data(), 16);
            cursor += 16;
            return;
        }
        std::memcpy(cursor, &found, 4);
        std::memcpy(cursor + 4, value.data(), size_t(found) * 4);
        cursor += bytes;
    };
    // The program's own values, then each constant buffer's, in their order.
    for (const ValueParameter& param : m_ValueParams)
        prepare(param);
    for (const ConstantBuffer& buffer : m_ConstantBuffers)
        for (const ValueParameter& param : buffer.values)
            prepare(param);
    // One binding per texture parameter, where the values end; while recording, a texture found nowhere is
    // reported, one a later call may see otherwise is noted.
    cursor = valuesEnd;
    for (const TextureParam& param : m_TextureParams) {
        if (size_t(out.data() + out.size() - cursor) < sizeof(TexEnvData))
            break;
        if (!AddTexturePatch(patches, param.nameID, -1, param.dimension, cursor, out.data(), sheet) &&
            patches != nullptr && textureMissing != nullptr)
            *textureMissing = true;
        cursor += sizeof(TexEnvData);
    }
    cursor = valuesEnd + m_TextureParams.size() * 80;
    for (const HandleParam& param : m_HandleParams) {
        bool refresh = false;
        const uint32_t handle = recordingHandleLookup != nullptr ? recordingHandleLookup(context, param.nameID, refresh)
                                : handleLookup != nullptr        ? handleLookup(context, param.nameID)
                                                                 : 0u;
        // A handle that did not come from the sheet itself is looked up again at every call of the list, by name (no
        // address), as the values above are.
        if (patches != nullptr && refresh)
            patches->handlePatches.push_back(DisplayListPatch{param.nameID, nullptr, int32_t(cursor - out.data())});
        std::memcpy(cursor, &handle, 4);
        cursor += 4;
    }
}

int GpuProgramParameters::PreparedFloatCount(const ValueParameter& param) {
    return std::max(16, int(param.rows) * int(param.columns) * std::max(param.arraySize, 1));
}

int GpuProgramParameters::PreparedUnitBytes(const ValueParameter& param) {
    return param.rows == 1 && param.arraySize <= 1 ? 16 : 4 + 4 * PreparedFloatCount(param);
}

int GpuProgramParameters::PreparedTexturesOffset() const {
    return std::max(0, m_ValuesSize - int(m_TextureParams.size()) * 80 - int(m_HandleParams.size()) * 4);
}
