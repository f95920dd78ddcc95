/*
 * Builds a pass's runtime state from parsed shader data and sends it to the graphics device. A
 * setting is kept either as a literal or as a property ID, and IDs are resolved against a property
 * sheet when the state is applied, or passed on unresolved while a display list is recorded.
 * ShaderState::CopyFromParsed has to run before CollectUsedProperties, which walks the copied
 * values; SetProgram then attaches a Program, whose keyword variants are SubProgram objects. Apply
 * brings these together: fog, variants for the active keywords, fixed-function values, then cached
 * device state objects found by key. The scene fog mode and the global property sheet are shared
 * by every state.
 */
#include "engine/shaders/ShaderRuntime.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderErrors.h"
#include "engine/shaders/ShaderParser.h"
#include "engine/shaders/ShaderTags.h"

namespace Tincture {

namespace {
// ShaderState::Apply reads this when a pass has a fog mode of -1, meaning it sets none of its own.
int g_SceneFogMode = 0;
} // namespace

// A mode outside 0 to 3 becomes 0 rather than the nearest valid one, so 7 gives 0 and not 3.
void SetSceneFogMode(int mode) {
    g_SceneFogMode = mode >= 0 && mode <= 3 ? mode : 0;
}

int GetSceneFogMode() {
    return g_SceneFogMode;
}


// When false, Apply skips the call that sets the stencil state. The stencil objects are still
// created with the other three, so it can be switched back on without rebuilding them.
bool ShaderStencilStateEnabled = true;
bool KeepUnsupportedPasses = false;

namespace {

// The position in this table is the index GetLightModeName takes, so the order matters, and the
// size has to agree with the bound tested there.
const char* const kLightModeNames[10] = {"ALWAYS",      "VERTEX",       "VERTEXLM",     "VERTEXLMRGBM",
                                         "FORWARDBASE", "FORWARDADD",   "PREPASSBASE",  "PREPASSFINAL",
                                         "SHADOWCASTER", "SHADOWCOLLECTOR"};

// Drops the fraction, then limits the result to lo..hi. With 0..10, 2.9 gives 2, 12.0 gives 10 and
// -3.0 gives 0. This is what keeps property values set at run time inside the ranges of the device
// descriptions.
int32_t TruncateClamp(float value, int lo, int hi) {
    // NaN fails every comparison below and would reach the cast, which is undefined for it. It
    // becomes 0 when the range reaches below zero, otherwise the lower limit.
    if (std::isnan(value))
        return lo < 0 ? 0 : lo;
    int32_t v;
    // The literal rounds to 2147483648 as a float, the first value too large for an int. Both
    // limits have to be tested before the cast, since converting an out-of-range float is
    // undefined.
    if (value >= 2147483647.0f)
        v = INT_MAX;
    else if (value <= -2147483648.0f)
        v = INT_MIN;
    else
        v = int32_t(value);
    return std::clamp(v, lo, hi);
}

int32_t Truncate(float value) {
    return TruncateClamp(value, INT_MIN, INT_MAX);
}

// A value driven by a property gets the literal 0, so its parsed number is dropped here and only
// the property counts. The record calls further down therefore pass 0 as the literal of such a
// value.
StateValue FromParsed(const ParserValue& v) {
    return StateValue{v.propertyID == -1 ? v.value : 0.0f, v.propertyID};
}

// A vector property replaces all four components, so they are left at their defaults and
// StateColor::Resolve does not look at them.
StateColor FromParsed(const ParserColor& c) {
    StateColor out;
    out.vectorPropertyID = c.vectorPropertyID;
    if (c.vectorPropertyID == -1) {
        out.r = FromParsed(c.r);
        out.g = FromParsed(c.g);
        out.b = FromParsed(c.b);
        out.a = FromParsed(c.a);
    }
    return out;
}

// The parameter record knows float, int and bool; a half is read as a float and a short as an int.
int RecordValueType(int32_t parsedType) {
    switch (parsedType) {
    case kValueInt:
    case kValueShort:
        return GpuProgramParameters::kInt;
    case kValueBool:
        return GpuProgramParameters::kBool;
    default:
        return GpuProgramParameters::kFloat;
    }
}

} // namespace

// Answers true only when the ID is new. The tests run left to right, so an absent (-1) or built-in
// ID never enters the set, and a repeated ID does not add its size a second time.
bool ReferencedProperties::Add(int32_t id, uint32_t size) {
    if (id == -1 || IsBuiltinPropertyID(id) || !ids.insert(id).second)
        return false;
    // The sum is formed in float and cut back to an integer, which is exact for totals up to
    // 16777216.
    tally = uint32_t(float(tally) + float(size));
    return true;
}

// Feeds two collections with separate duplicate checks: the set in `referenced`, which also sums
// sizes, and the sub-shader's list, which keeps the order of first use. An ID already in
// `referenced` can still be new to this list, so the result of Add is not used to skip the search.
void RegisterUsedProperty(std::vector<int32_t>& subShaderProperties, ReferencedProperties& referenced, int32_t id,
                          uint32_t size) {
    if (id == -1 || IsBuiltinPropertyID(id))
        return;
    referenced.Add(id, size);
    if (std::find(subShaderProperties.begin(), subShaderProperties.end(), id) == subShaderProperties.end())
        subShaderProperties.push_back(id);
}

namespace {

// A colour counts as one 16-byte vector or as up to four separate 4-byte floats, never both. This
// matches StateColor::Resolve, which ignores the components once a vector property is set.
void RegisterColor(std::vector<int32_t>& list, ReferencedProperties& referenced, const StateColor& color) {
    if (color.vectorPropertyID != -1) {
        RegisterUsedProperty(list, referenced, color.vectorPropertyID, 16);
        return;
    }
    for (const StateValue* v : {&color.r, &color.g, &color.b, &color.a})
        RegisterUsedProperty(list, referenced, v->propertyID, 4);
}

StateStencilFace FaceFromParsed(const ParserStencilFace& face) {
    StateStencilFace out;
    out.comp = FromParsed(face.comp);
    out.pass = FromParsed(face.pass);
    out.fail = FromParsed(face.fail);
    out.zFail = FromParsed(face.zFail);
    return out;
}

// Null both when there is no device and when the device is not of the threadable kind, so callers
// need one test for the two cases.
GfxThreadableDevice* GetThreadableDevice() {
    return IsGfxDevice() ? dynamic_cast<GfxThreadableDevice*>(&GetGfxDevice()) : nullptr;
}

// Having no device counts as the null renderer. Program::AddSubProgram relies on this to keep
// variants that have no GPU program behind them.
int NullOrDeviceRenderer() {
    return IsGfxDevice() ? GetGfxDevice().GetRenderer() : kGfxRendererNull;
}

// A program value of `wanted` floats from `sheet` (then the global sheet and the built-ins): a float (1) as a float
// only, a vector (4) as a vector only, a matrix or array as a matrix; `source` is where it came from. Answers the
// floats found (0: none, the sheet's default then stands). A name that holds only the other kind is not found.
int LookupSheetValueFrom(const PropertySheet& sheet, int nameID, int wanted, float* out, int& source) {
    source = kSourceNotFound;
    // The top two bits of an ID tell its kind. A built-in matrix takes the matrix path even when
    // four or fewer floats are wanted.
    const bool builtinMatrix = (uint32_t(nameID) & 0xC0000000u) == uint32_t(kPropertyBuiltinMatrix);
    auto isFound = [&source] { return source == kSourceSheet || source == kSourceGlobal || source == kSourceBuiltin; };
    if (wanted > 4 || builtinMatrix) {
        int count = 0;
        const float* m = sheet.FindMatrix(nameID, wanted, &count, &source);
        // `m` and `count` are used only after `source` confirms a hit. On a miss `out` stays
        // untouched, so the caller's values survive.
        if (!isFound())
            return 0;
        // The stored matrix or array may be longer than the caller's room, so the copy stops at
        // `wanted`. A shorter one is copied as far as it goes, and the return value tells how much
        // was written.
        count = std::min(count, wanted);
        std::copy(m, m + count, out);
        return count;
    }
    const float* value = wanted == 1 ? sheet.FindFloat(nameID, &source) : sheet.FindVector(nameID, &source);
    if (!isFound())
        return 0;
    // Two to four floats come from the front of one vector: with 3 wanted, the first three are
    // copied and the fourth is left out.
    std::copy(value, value + wanted, out);
    return wanted;
}

// The callback form of the lookup, with the sheet passed as an untyped pointer and the source
// dropped. PrepareValues and the devices' access table both use it.
int LookupSheetValue(void* context, int nameID, int wanted, float* out) {
    int source = kSourceNotFound;
    return LookupSheetValueFrom(*static_cast<const PropertySheet*>(context), nameID, wanted, out, source);
}


// A program's handle while a display list is recorded: looked up again at each call when the global sheet gave it
// or nothing did.
uint32_t LookupRecordedProgramHandle(void* sheet, int nameID, bool& refresh) {
    int source = kSourceNotFound;
    // The result is dereferenced before `source` is looked at, so FindBuffer has to return a
    // readable handle even for a name it does not know.
    const uint32_t handle = *static_cast<const PropertySheet*>(sheet)->FindBuffer(nameID, &source);
    refresh = source == kSourceGlobal || source == kSourceBuiltin || source == kSourceNotFound;
    return handle;
}

} // namespace

int LookupProgramValue(void* sheet, int nameID, int wanted, float* out) {
    return LookupSheetValue(sheet, nameID, wanted, out);
}

// Inside a display-list recording a value from the global sheet, a built-in or nowhere may differ at the list's
// next call; the sheet's own stays as recorded, and so does a value without a property (ID -1).
int LookupRecordedProgramValue(void* sheet, int nameID, int wanted, float* out, bool& refresh) {
    int source = kSourceNotFound;
    const int found = LookupSheetValueFrom(*static_cast<const PropertySheet*>(sheet), nameID, wanted, out, source);
    // `source` starts as not found, so a lookup that finds nothing also asks for a refresh; the
    // property may have been set by the time the list is called.
    refresh = source == kSourceGlobal || source == kSourceBuiltin || source == kSourceNotFound;
    return found;
}

// A buffer parameter's handle: the sheet's, else the global sheet's, else 0 (no buffer).
uint32_t LookupProgramHandle(void* sheet, int nameID) {
    return *static_cast<const PropertySheet*>(sheet)->FindBuffer(nameID, nullptr);
}

// An index outside 0 to 9 gives an empty string, not null, so the result can be compared or
// printed without a test.
const char* GetLightModeName(int index) {
    return index >= 0 && index < 10 ? kLightModeNames[index] : "";
}

// The 32-bit MurmurHash2. Whole words are read in the machine's own byte order, so the same bytes
// may hash differently on a machine of the other order; keys made from it are for use within a
// run.
uint32_t MurmurHash2(const void* data, size_t length, uint32_t seed) {
    const uint32_t m = 0x5bd1e995u;
    const int r = 24;
    uint32_t h = seed ^ uint32_t(length);
    const unsigned char* p = static_cast<const unsigned char*>(data);
    while (length >= 4) {
        uint32_t k;
        // Copying the four bytes avoids an unaligned read, since `data` may start at any address.
        std::memcpy(&k, p, 4);
        k *= m;
        k ^= k >> r;
        k *= m;
        h *= m;
        h ^= k;
        p += 4;
        length -= 4;
    }
    // Mixes in the one to three bytes left after the whole words, falling from the highest to the
    // lowest. A length of 7 takes one word above and then enters at case 3. With nothing left, the
    // extra multiply is skipped as well.
    switch (length) {
    case 3:
        h ^= uint32_t(p[2]) << 16;
        [[fallthrough]];
    case 2:
        h ^= uint32_t(p[1]) << 8;
        [[fallthrough]];
    case 1:
        h ^= p[0];
        h *= m;
        break;
    default:
        break;
    }
    // The last bytes have hardly spread through the hash at this point; these shifts and the
    // multiply carry them into all its bits.
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

// Turns the current values of the listed properties into a key for the device states. The values
// are hashed in list order, so the list has to keep its order for equal values to give equal keys.
// An empty list gives 0, the key of the entry that CopyFromParsed makes.
uint32_t ComputeFloatPropertiesHash(const std::vector<int32_t>& ids, const PropertySheet& sheet) {
    if (ids.empty())
        return 0;
    std::vector<float> values;
    values.reserve(ids.size());
    for (int32_t id : ids)
        values.push_back(*sheet.FindFloat(id, nullptr));
    // The raw bytes of the floats are hashed, not their numeric values, so 0.0 and -0.0 give
    // different keys though they compare equal.
    return MurmurHash2(values.data(), values.size() * sizeof(float), 0x9747B28Cu);
}

// Reads a queue name in any letter case, with an optional signed offset: "Geometry" gives 2000,
// "Geometry+100" gives 2100 and "Transparent-10" gives 2990. On failure it answers false and
// leaves `*queue` as it was.
bool ParseRenderQueue(const std::string& value, int* queue) {
    static const struct {
        const char* name;
        int queue;
    } kQueues[] = {{"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000},
                   {"OVERLAY", 4000}};
    // Only the letters a to z are changed, by hand, so the result does not depend on the locale.
    std::string upper = value;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    for (const auto& entry : kQueues) {
        const size_t length = std::strlen(entry.name);
        // Compares the front of the text only, so an offset may follow the name. A text shorter
        // than the name compares unequal and is passed over.
        if (upper.compare(0, length, entry.name) != 0)
            continue;
        if (upper.size() == length) {
            *queue = entry.queue;
            return true;
        }
        const char* rest = upper.c_str() + length;
        char* end = nullptr;
        const long offset = std::strtol(rest, &end, 10);
        // strtol leaves `end` at the start when it finds no number, so "GeometryX" is refused.
        // Text after a valid number is ignored: "Geometry+10x" gives 2010.
        if (end != rest) {
            // The offset is clamped so a huge number cannot wrap the queue.
            const long clamped = std::clamp<long>(offset, INT_MIN / 2, INT_MAX / 2);
            *queue = entry.queue + int(clamped);
            return true;
        }
    }
    return false;
}

// ---- values ----

float StateValue::Resolve(const PropertySheet& sheet) const {
    // The sheet is read on each call, so a changed property shows at the next resolve. The stored
    // literal counts only when no property is named.
    return propertyID == -1 ? value : *sheet.FindFloat(propertyID, nullptr);
}

void StateColor::Resolve(const PropertySheet& sheet, float out[4]) const {
    if (vectorPropertyID != -1) {
        const float* v = sheet.FindVector(vectorPropertyID, nullptr);
        std::copy(v, v + 4, out);
        return;
    }
    out[0] = r.Resolve(sheet);
    out[1] = g.Resolve(sheet);
    out[2] = b.Resolve(sheet);
    out[3] = a.Resolve(sheet);
}

// Compares the unresolved parts: comparison 8, all three operations 0 and no property anywhere. A
// face that names a property is never default, even if the property resolves to these same
// numbers. ResolveStencil leaves the stencil test off while both faces are default.
bool StateStencilFace::IsDefault() const {
    return comp.propertyID == -1 && comp.value == 8.0f && pass.propertyID == -1 && pass.value == 0.0f &&
           fail.propertyID == -1 && fail.value == 0.0f && zFail.propertyID == -1 && zFail.value == 0.0f;
}

// ---- SubProgram and Program ----

namespace {

// The devices reach sub-programs through these (they know the class by name only).
void InstallSubProgramAccess() {
    SubProgramAccess& access = GetSubProgramAccess();
    // `program` stands for the whole table: once it is set, later calls change nothing.
    if (access.program != nullptr)
        return;
    // The devices name the class at file level only; the pointer they hold is this class's.
    access.program = [](::SubProgram* sub) { return reinterpret_cast<SubProgram*>(sub)->GetGpuProgram(); };
    access.parameters = [](::SubProgram* sub, int fogMode) {
        return &reinterpret_cast<SubProgram*>(sub)->GetParameters(fogMode);
    };
    // Unlike the entry above, this one may ask the device to build the record of a fog mode before
    // returning it.
    access.parametersToDraw = [](::SubProgram* sub, int fogMode) {
        return &reinterpret_cast<SubProgram*>(sub)->GetParametersToDraw(fogMode);
    };
    access.channels = [](::SubProgram* sub) { return &reinterpret_cast<SubProgram*>(sub)->GetChannels(); };
    // Casting back to the real class before the delete makes its destructor run, and that gives
    // the GPU program back to the device.
    access.destroy = [](::SubProgram* sub) { delete reinterpret_cast<SubProgram*>(sub); };
    access.lookupValue = &LookupSheetValue;
    access.lookupHandle = &LookupProgramHandle;
    access.lookupRecordedValue = &LookupRecordedProgramValue;
    access.lookupRecordedHandle = &LookupRecordedProgramHandle;
}

} // namespace

// Starts with what the device reports for the program text, then adds the parameters and bindings
// of the parsed data. Without a device m_Program stays null, but the parameters are still
// recorded. Both `errors` and `referenced` may be null, and then nothing is reported or counted.
SubProgram::SubProgram(const ParserSubProgram& parsed, ShaderErrors* errors, ReferencedProperties* referenced)
    : m_Parameters(new GpuProgramParameters()) {
    InstallSubProgramAccess();
    GpuProgramCreateInfo info;
    if (IsGfxDevice())
        m_Program = GetGfxDevice().CreateGpuProgram(parsed.programText, info);
    // The device's own record replaces the empty one made in the initializer list. This has to
    // come before the Add calls below, or the parameters they add would be lost with the old
    // record.
    if (info.parameters)
        m_Parameters = std::move(info.parameters);
    // These three records, for fog modes 1 to 3, start out empty. Their presence marks the program
    // as having variants, and GetParametersToDraw asks the device for each one at first use.
    if (info.parametersPerFogMode)
        for (std::unique_ptr<GpuProgramParameters>& record : m_FogParameters)
            record = std::make_unique<GpuProgramParameters>();
    if (info.channels)
        m_Channels = *info.channels;
    if (errors != nullptr)
        for (const std::string& message : info.errors)
            errors->Add(message, -1, false);
    // The parsed bindings are used only when the device reported none. If they are empty too, the
    // vertex channel goes to input 1, so the program never ends up without an input.
    if (m_Channels.targetMask == 0) {
        for (int t = 0; t < kParserInputCount; ++t)
            if (parsed.channels.targets[size_t(t)] != -1)
                m_Channels.Bind(parsed.channels.targets[size_t(t)], t);
        if (m_Channels.targetMask == 0)
            m_Channels.Bind(kShaderChannelVertex, 1);
    }
    // Parameters the program text declares beside what the device reported.
    auto reference = [referenced](const std::string& name, uint32_t size) {
        if (referenced == nullptr)
            return;
        referenced->Add(PropertyNameRegistry::Init(name), size);
    };
    for (const ParserValueParam& p : parsed.valueParams) {
        // The component count is forced into 1 to 4, so a parsed 0 becomes 1. The final -1 says
        // the value belongs to no constant buffer; the calls for buffer members pass the buffer's
        // position instead.
        m_Parameters->AddVectorParam(p.index, RecordValueType(p.dataType), std::clamp(p.count, 1, 4),
                                     p.name.c_str(), -1);
        reference(p.name, 16);
    }
    for (const ParserMatrixParam& p : parsed.matrixParams) {
        m_Parameters->AddMatrixParam(p.index, RecordValueType(p.dataType), p.name.c_str(), std::clamp(p.rowCount, 1, 4),
                                     4, -1);
        reference(p.name, 68);
    }
    // Constant buffers: 16-byte rounded sizes, the bind point of the last binding of the same name, then their
    // own values and matrices.
    for (size_t i = 0; i < parsed.constantBuffers.size(); ++i) {
        const ParserConstantBuffer& buffer = parsed.constantBuffers[i];
        // Stays -1 when no binding has the buffer's name, and the buffer is then recorded without
        // a bind point.
        int bindIndex = -1;
        for (const ParserBufferBinding& binding : parsed.constantBufferBindings)
            if (binding.name == buffer.name)
                bindIndex = binding.index;
        // Adding 15 and clearing the low four bits rounds up to a multiple of 16: 20 gives 32, 32
        // stays 32. A negative size counts as 0.
        const int size = (std::max(buffer.size, 0) + 15) & ~15;
        const int nameID = PropertyNameRegistry::Init(buffer.name);
        m_Parameters->AddConstantBuffer(nameID, size, bindIndex);
        // The device learns every buffer a program declares, so it can make the buffer before the first draw.
        if (IsGfxDevice())
            GetGfxDevice().ConfigureConstantBuffers(nameID, size);
        for (const ParserValueParam& p : buffer.valueParams) {
            // The last argument ties the value to its buffer by the buffer's position in the
            // parsed list, so members have to be added under the same `i` as the buffer above
            // them.
            m_Parameters->AddVectorParam(p.index, RecordValueType(p.dataType), std::clamp(p.count, 1, 4),
                                         p.name.c_str(), int(i));
            reference(p.name, 16);
        }
        for (const ParserMatrixParam& p : buffer.matrixParams) {
            m_Parameters->AddMatrixParam(p.index, RecordValueType(p.dataType), p.name.c_str(),
                                         std::clamp(p.rowCount, 1, 4), 4, int(i));
            reference(p.name, 68);
        }
    }
    for (const ParserTextureParam& p : parsed.textureParams) {
        m_Parameters->AddTextureParam(p.index, p.samplerIndex, PropertyNameRegistry::Init(p.name), p.dimension);
        reference(p.name, 80);
    }
    for (const ParserBufferBinding& b : parsed.bufferBindings) {
        m_Parameters->AddHandleParam(b.index, b.name.c_str());
        reference(b.name, 4);
    }
    // A program that samples more textures than the device has units cannot draw on it, whatever its class: marked
    // unsupported here for every device (the GLSL class also weighs its own samplers as it compiles, and says so).
    if (m_Program != nullptr && int(m_Parameters->GetTextureParams().size()) > GetDeviceCaps().maxTextureUnits)
        m_Program->MarkNotSupported();
}

// Wraps a GPU program that already exists and takes ownership of it, since the destructor deletes
// it. A null record becomes an empty one, so m_Parameters can be dereferenced without a test in
// the getters.
SubProgram::SubProgram(GpuProgram* program, std::unique_ptr<GpuProgramParameters> parameters)
    : m_Program(program), m_Parameters(parameters ? std::move(parameters) : std::make_unique<GpuProgramParameters>()) {
    InstallSubProgramAccess();
    m_Channels.Bind(kShaderChannelVertex, 1);
}

// Fog modes 1 to 3 use slots 0 to 2. Mode 0, an unknown mode and a program without fog records all
// get the base record. Nothing is built here, so a fog record may still be empty; use
// GetParametersToDraw for drawing.
GpuProgramParameters& SubProgram::GetParameters(int fogMode) const {
    if (fogMode >= 1 && fogMode <= 3 && m_FogParameters[fogMode - 1] != nullptr)
        return *m_FogParameters[fogMode - 1];
    return *m_Parameters;
}

GpuProgramParameters& SubProgram::GetParametersToDraw(int fogMode) {
    if (!HasParametersPerFogMode() || fogMode < 1 || fogMode > 3)
        return *m_Parameters;
    // Holds 0 until the mode is first asked for, then 1 if the device built the variant or -1 if
    // it did not. The answer is kept, so a failed build is not tried again at each draw and the
    // base record is used from then on.
    int8_t& variant = m_FogVariant[fogMode];
    if (variant == 0) {
        GfxThreadableDevice* device = GetThreadableDevice();
        // The device is asked only if it is threadable. Without such a device the variant is
        // marked -1 straight away.
        variant = device != nullptr &&
                          device->CreateShaderParameters(reinterpret_cast<::SubProgram*>(this), fogMode) != nullptr
                      ? 1
                      : -1;
    }
    return variant > 0 ? *m_FogParameters[fogMode - 1] : *m_Parameters;
}

// The device deletes its own program while it exists; once it is gone, or if there never was one,
// the object is deleted directly.
SubProgram::~SubProgram() {
    if (m_Program == nullptr)
        return;
    if (IsGfxDevice())
        GetGfxDevice().DeleteGpuProgram(m_Program);
    else
        delete m_Program;
}

// The count is only a hint for reserving room. A negative one is raised to 0 first, because as a
// size_t it would become a huge number and reserve would throw.
Program::Program(int expectedCount, int type) : programType(type) {
    m_SubPrograms.reserve(size_t(std::max(expectedCount, 0)));
    m_Keywords.reserve(size_t(std::max(expectedCount, 0)));
}

Program::~Program() {
    // The device ends each variant (the threaded client queues it behind the draws that may still use it).
    for (auto& sub : m_SubPrograms) {
        // release() gives up ownership before the pointer is handed over, so the variant is not
        // deleted a second time when the vector goes.
        if (IsGfxDevice())
            GetGfxDevice().DestroySubProgram(reinterpret_cast<::SubProgram*>(sub.release()));
        else
            sub.reset();
    }
}

// Takes ownership in every case; a refused variant is destroyed on return. A variant is kept if
// its GPU program is supported, or if the renderer is the null one, where there may be no GPU
// program at all.
void Program::AddSubProgram(std::unique_ptr<SubProgram> subProgram, uint64_t keywords) {
    m_Offered = true;
    const bool keep = subProgram != nullptr &&
                      ((subProgram->GetGpuProgram() != nullptr && subProgram->GetGpuProgram()->IsSupported()) ||
                       NullOrDeviceRenderer() == kGfxRendererNull);
    if (!keep) {
        // This is never cleared again, so one refused variant makes IsUsable answer false for the
        // whole program, even if others were kept.
        m_Dropped = true;
        return;
    }
    // The two vectors run in parallel: FindBestMatch reads the keywords of variant i at index i,
    // so both have to grow together.
    m_SubPrograms.push_back(std::move(subProgram));
    m_Keywords.push_back(keywords);
}

// A program that was offered no variant and has no ID is not usable. One that has an ID but was
// offered no variants counts as usable.
bool Program::IsUsable() const {
    if (m_Offered || programID != -1)
        return !m_Dropped;
    return false;
}

// Answers the combined source channels of all variants and, as a side effect, works out whether
// any variant uses a shadow keyword. SetProgram calls it on attaching a program, and
// HasShadowReceivingProgram later depends on that flag.
uint32_t Program::GetChannels() {
    static const int kShadowKeywords[3] = {ShaderKeyword::Create("SHADOWS_DEPTH"), ShaderKeyword::Create("SHADOWS_CUBE"),
                                           ShaderKeyword::Create("SHADOWS_SCREEN")};
    m_ShadowVariant = false;
    // The mask has 64 bits, so a keyword numbered 64 or higher cannot be in it, and shifting by
    // that much would be undefined.
    for (uint64_t keywords : m_Keywords)
        for (int k : kShadowKeywords)
            if (k < 64 && (keywords >> k) & 1u)
                m_ShadowVariant = true;
    uint32_t mask = 0;
    for (const auto& sub : m_SubPrograms)
        mask |= sub->GetChannels().sourceMask;
    return mask;
}

void BindTexGenChannel(VertexChannelBindings& channels, const PropertySheet& sheet, int32_t textureNameID,
                       int input) {
    // The normal for the sphere and cube modes, nothing for object-linear, else (none, eye-linear, a texture not
    // found) the first UV set.
    int dimension = -1, texGen = -1;
    // Both results keep their -1 when the texture is not found, which leads to the last branch and
    // binds the first UV set.
    sheet.GetTextureDimension(textureNameID, &dimension, &texGen);
    if (texGen == 1 || texGen == 4 || texGen == 5)
        channels.Bind(kShaderChannelNormal, 3);
    else if (texGen != 2)
        channels.Bind(kShaderChannelTexCoord0, input);
}

// Texture i of a sub-program feeds input 5 + i, so its third texture uses input 7. All variants
// write to the same bindings, so a later one can bind an input again.
void Program::BindTexGenChannels(VertexChannelBindings& channels, const PropertySheet& sheet) const {
    for (const auto& sub : m_SubPrograms) {
        const auto& textures = sub->GetParameters().GetTextureParams();
        for (size_t i = 0; i < textures.size(); ++i)
            BindTexGenChannel(channels, sheet, textures[i].nameID, 5 + int(i));
    }
}

// Always finds something when there is at least one variant, even if none fits well. The
// comparison is strict, so of two equal scores the variant added first wins.
SubProgram* Program::FindBestMatch(uint64_t keywords) const {
    SubProgram* best = nullptr;
    int bestScore = INT_MIN;
    for (size_t i = 0; i < m_SubPrograms.size(); ++i) {
        const uint64_t k = m_Keywords[i];
        // Each active keyword the variant has counts 1, and each keyword it needs that is not
        // active costs 16. With A and B active, a variant for A and B scores 2, one for A scores
        // 1, one without keywords 0, and one for A and C scores 1 - 16 = -15.
        const int score = std::popcount(k & keywords) - 16 * std::popcount(k & ~keywords);
        if (score > bestScore) {
            bestScore = score;
            best = m_SubPrograms[i].get();
        }
    }
    return best;
}

// Searches once for each keyword mask and answers from the cache afterwards. AddSubProgram does
// not empty the cache, so all variants have to be added before the first lookup, or a mask already
// seen keeps its old answer.
SubProgram* Program::GetSubProgram(uint64_t keywords, int* outFlag) {
    if (outFlag != nullptr)
        *outFlag = 0;
    // With an ID set but no variants the search still runs, and its null result is cached like any
    // other.
    if (programID == -1 && m_SubPrograms.empty())
        return nullptr;
    auto found = m_Cache.find(keywords);
    if (found != m_Cache.end())
        return found->second;
    ++m_Searches;
    SubProgram* best = FindBestMatch(keywords);
    m_Cache.emplace(keywords, best);
    return best;
}

// ---- ShaderState ----

ShaderState::~ShaderState() {
    ReleasePrograms();
}

// Gives back the references SetProgram took. Clearing each slot makes a second call harmless,
// which matters because the destructor calls this again after an explicit release.
void ShaderState::ReleasePrograms() {
    for (Program*& program : m_Programs) {
        if (program != nullptr)
            program->Release();
        program = nullptr;
    }
}

// Copies the parsed values and records the properties of those that are set anew at each Apply:
// colours, fog, shininess and the alpha and stencil references. The list and `refs` are added to,
// not reset.
void ShaderState::CopyFromParsed(const ParserState& p, std::vector<int32_t>& list, ReferencedProperties& refs) {
    alphaTestRef = FromParsed(p.alphaTestRef);
    shininess = FromParsed(p.shininess);
    color = FromParsed(p.color);
    matDiffuse = FromParsed(p.matDiffuse);
    matAmbient = FromParsed(p.matAmbient);
    matSpecular = FromParsed(p.matSpecular);
    matEmission = FromParsed(p.matEmission);
    stencilRef = FromParsed(p.stencilRef);
    lighting = p.lighting;
    separateSpecular = p.separateSpecular;
    fogStart = FromParsed(p.fogStart);
    fogEnd = FromParsed(p.fogEnd);
    fogDensity = FromParsed(p.fogDensity);
    fogColor = FromParsed(p.fogColor);
    fogMode = p.fogMode;
    colorMaterial = p.colorMaterial;
    RegisterUsedProperty(list, refs, shininess.propertyID, 4);
    for (const StateColor* c : {&color, &matDiffuse, &matAmbient, &matSpecular, &matEmission})
        RegisterColor(list, refs, *c);
    RegisterUsedProperty(list, refs, fogStart.propertyID, 4);
    RegisterUsedProperty(list, refs, fogEnd.propertyID, 4);
    RegisterUsedProperty(list, refs, fogDensity.propertyID, 4);
    RegisterColor(list, refs, fogColor);
    RegisterUsedProperty(list, refs, alphaTestRef.propertyID, 4);
    RegisterUsedProperty(list, refs, stencilRef.propertyID, 4);

    // The values from here on go into the device state objects. Their properties are not
    // registered here; CollectUsedProperties gathers them, because they also decide the state key.
    srcBlend = FromParsed(p.srcBlend);
    destBlend = FromParsed(p.destBlend);
    srcBlendAlpha = FromParsed(p.srcBlendAlpha);
    destBlendAlpha = FromParsed(p.destBlendAlpha);
    blendOp = FromParsed(p.blendOp);
    blendOpAlpha = FromParsed(p.blendOpAlpha);
    colorMask = FromParsed(p.colorMask);
    alphaTestFunc = FromParsed(p.alphaTestFunc);
    alphaToMask = FromParsed(p.alphaToMask);
    zWrite = FromParsed(p.zWrite);
    zTest = FromParsed(p.zTest);
    cull = FromParsed(p.cull);
    offsetUnits = FromParsed(p.offsetUnits);
    offsetFactor = FromParsed(p.offsetFactor);
    stencilReadMask = FromParsed(p.stencilReadMask);
    stencilWriteMask = FromParsed(p.stencilWriteMask);
    stencil = FaceFromParsed(p.stencil);
    stencilFront = FaceFromParsed(p.stencilFront);
    stencilBack = FaceFromParsed(p.stencilBack);
    // Makes entry 0, the one Apply falls back to for an unknown key. It has to come last, as it
    // resolves the values copied above, here against the global sheet.
    GetOrCreateDeviceStates(0, GetGlobalProperties());
}

// Answers the channels the program reads, or 0 when nothing was attached. A null program or a bad
// kind is simply ignored, but an unusable program marks the state as failed, and
// IsSupportedByDevice then answers false.
uint32_t ShaderState::SetProgram(int kind, Program* program, ::Shader* /*asset*/) {
    if (program == nullptr || kind < 0 || kind >= 6)
        return 0;
    if (!program->IsUsable()) {
        m_Failed = true;
        return 0;
    }
    // The new reference is taken before the old one is given back. If the same program is set
    // twice, the reverse order could drop its last reference and destroy it.
    program->AddRef();
    if (m_Programs[kind] != nullptr)
        m_Programs[kind]->Release();
    m_Programs[kind] = program;
    return program->GetChannels();
}

// Lists the properties that shape the device state objects. The order of the array below fixes the
// order of m_UsedProperties and with it the hash Apply uses as key. The alpha and stencil
// references are left out because they are passed when a state is set and are not part of it.
void ShaderState::CollectUsedProperties(const PropertySheet& defaults, std::vector<int32_t>& shaderUsed) {
    m_UsedProperties.clear();
    m_HasExternalProperties = false;
    const StateValue* values[] = {&alphaTestFunc, &srcBlend, &destBlend, &srcBlendAlpha, &destBlendAlpha,
                                  &colorMask, &alphaToMask, &blendOp, &blendOpAlpha, &zWrite, &zTest, &cull,
                                  &offsetUnits, &offsetFactor, &stencilReadMask, &stencilWriteMask,
                                  &stencil.comp, &stencil.pass, &stencil.fail, &stencil.zFail,
                                  &stencilFront.comp, &stencilFront.pass, &stencilFront.fail, &stencilFront.zFail,
                                  &stencilBack.comp, &stencilBack.pass, &stencilBack.fail, &stencilBack.zFail};
    for (const StateValue* v : values) {
        const int32_t id = v->propertyID;
        if (id == -1 || IsBuiltinPropertyID(id))
            continue;
        if (std::find(m_UsedProperties.begin(), m_UsedProperties.end(), id) == m_UsedProperties.end())
            m_UsedProperties.push_back(id);
        if (std::find(shaderUsed.begin(), shaderUsed.end(), id) == shaderUsed.end())
            shaderUsed.push_back(id);
        // A property the shader's own defaults do not hold can change from outside, so Apply has
        // to work out the key from the current sheet at each call.
        if (defaults.GetFloats().count(id) == 0)
            m_HasExternalProperties = true;
    }
}

// Every factor and operation is limited to its valid range, so a stray property value cannot reach
// the device. The alpha test function belongs to the blend description, while its reference value
// is passed separately when the state is set.
void ShaderState::ResolveBlend(const PropertySheet& sheet, GfxBlendStateDesc& out) const {
    out.srcBlend = TruncateClamp(srcBlend.Resolve(sheet), 0, 10);
    out.dstBlend = TruncateClamp(destBlend.Resolve(sheet), 0, 10);
    out.srcBlendAlpha = TruncateClamp(srcBlendAlpha.Resolve(sheet), 0, 10);
    out.dstBlendAlpha = TruncateClamp(destBlendAlpha.Resolve(sheet), 0, 10);
    out.blendOp = TruncateClamp(blendOp.Resolve(sheet), 0, 20);
    out.blendOpAlpha = TruncateClamp(blendOpAlpha.Resolve(sheet), 0, 20);
    out.renderTargetWriteMask = uint32_t(TruncateClamp(colorMask.Resolve(sheet), 0, 15));
    out.alphaTest = TruncateClamp(alphaTestFunc.Resolve(sheet), 0, 8);
    out.alphaToMask = alphaToMask.Resolve(sheet) != 0.0f ? 1 : 0;
}

void ShaderState::ResolveDepth(const PropertySheet& sheet, GfxDepthStateDesc& out) const {
    out.depthWrite = zWrite.Resolve(sheet) != 0.0f ? 1 : 0;
    out.depthFunc = TruncateClamp(zTest.Resolve(sheet), 0, 8);
}

void ShaderState::ResolveRaster(const PropertySheet& sheet, GfxRasterStateDesc& out) const {
    out.cullMode = TruncateClamp(cull.Resolve(sheet), 0, 2);
    // The units become a whole number, so 1.7 gives 1, while the slope factor on the next line
    // keeps its fraction.
    out.depthBias = Truncate(offsetUnits.Resolve(sheet));
    out.slopeScaledDepthBias = offsetFactor.Resolve(sheet);
}

// Starts from a fresh description, so a face that stays default keeps the description's own
// values. The test is enabled as soon as one face differs from the default.
void ShaderState::ResolveStencil(const PropertySheet& sheet, GfxStencilStateDesc& out) const {
    out = GfxStencilStateDesc();
    out.stencilEnable = 0;
    // Only the low eight bits remain after truncation: 255 stays 255, 256 becomes 0 and -1 becomes
    // 255.
    out.readMask = uint8_t(Truncate(stencilReadMask.Resolve(sheet)));
    out.writeMask = uint8_t(Truncate(stencilWriteMask.Resolve(sheet)));
    StateStencilFace front = stencilFront;
    StateStencilFace back = stencilBack;
    // The combined face replaces the separate settings of each side that can be seen: cull mode 1
    // applies it to the back, 2 to the front and 0 to both. With cull mode 1, a separately given
    // front therefore stays in force.
    if (!stencil.IsDefault()) {
        const int cullMode = TruncateClamp(cull.Resolve(sheet), 0, 2);
        if (cullMode == 1)
            back = stencil;
        else if (cullMode == 2)
            front = stencil;
        else
            front = back = stencil;
    }
    if (!front.IsDefault()) {
        out.stencilEnable = 1;
        out.stencilFuncFront = TruncateClamp(front.comp.Resolve(sheet), 0, 8);
        out.stencilPassOpFront = TruncateClamp(front.pass.Resolve(sheet), 0, 7);
        out.stencilFailOpFront = TruncateClamp(front.fail.Resolve(sheet), 0, 7);
        out.stencilZFailOpFront = TruncateClamp(front.zFail.Resolve(sheet), 0, 7);
    }
    if (!back.IsDefault()) {
        out.stencilEnable = 1;
        out.stencilFuncBack = TruncateClamp(back.comp.Resolve(sheet), 0, 8);
        out.stencilPassOpBack = TruncateClamp(back.pass.Resolve(sheet), 0, 7);
        out.stencilFailOpBack = TruncateClamp(back.fail.Resolve(sheet), 0, 7);
        out.stencilZFailOpBack = TruncateClamp(back.zFail.Resolve(sheet), 0, 7);
    }
}

// A known key returns at once without reading the sheet, so the caller has to use a different key
// for different values. An entry is added even without a device; its four pointers are then null,
// and Apply skips them.
void ShaderState::GetOrCreateDeviceStates(uint32_t key, const PropertySheet& sheet) {
    for (const DeviceStates& entry : m_DeviceStates)
        if (entry.key == key)
            return;
    DeviceStates entry{key, nullptr, nullptr, nullptr, nullptr};
    if (IsGfxDevice()) {
        GfxDevice& device = GetGfxDevice();
        GfxBlendStateDesc blend;
        ResolveBlend(sheet, blend);
        GfxDepthStateDesc depth;
        ResolveDepth(sheet, depth);
        GfxRasterStateDesc raster;
        ResolveRaster(sheet, raster);
        GfxStencilStateDesc stencilDesc;
        ResolveStencil(sheet, stencilDesc);
        entry.blend = device.CreateBlendState(blend);
        entry.depth = device.CreateDepthState(depth);
        entry.raster = device.CreateRasterState(raster);
        entry.stencil = device.CreateStencilState(stencilDesc);
    }
    // Growing the vector may move its entries, so no pointer to an entry may be held across this
    // call.
    m_DeviceStates.push_back(entry);
}

bool ShaderState::IsSupportedByDevice() const {
    if (m_Failed)
        return false;
    // The blend of entry 0, as it was made at build time; only when its device objects were released (or there was
    // no device to make them) is it resolved again from the global sheet it was made from.
    GfxBlendStateDesc blend;
    if (!m_DeviceStates.empty() && m_DeviceStates[0].blend != nullptr)
        blend = m_DeviceStates[0].blend->desc;
    else
        ResolveBlend(GetGlobalProperties(), blend);
    const DeviceCaps& caps = GetDeviceCaps();
    if ((blend.srcBlend == 3 || blend.srcBlend == 6 || blend.dstBlend == 2 || blend.dstBlend == 4) &&
        !caps.hasBlendSameSideColorFactors)
        return false;
    // Without separate blending the device uses one setting for colour and alpha, so the state is
    // supported only if the alpha factors and operation equal the colour ones.
    if (!caps.hasSeparateBlend && (blend.srcBlendAlpha != blend.srcBlend || blend.dstBlendAlpha != blend.dstBlend ||
                                   blend.blendOpAlpha != blend.blendOp))
        return false;
    for (int op : {blend.blendOp, blend.blendOpAlpha}) {
        if ((op == 1 || op == 2) && !caps.hasBlendSubtract)
            return false;
        if ((op == 3 || op == 4) && !caps.hasBlendMinMax)
            return false;
    }
    if (blend.blendOp >= 5 && !caps.hasExtendedBlendOps)
        return false;
    return true;
}

// Correct only once programs were attached through SetProgram, because the flag read here is
// worked out by the GetChannels call made there.
bool ShaderState::HasShadowReceivingProgram() const {
    for (Program* program : m_Programs)
        if (program != nullptr && program->HasShadowVariant())
            return true;
    return false;
}

namespace {

// The device when it is recording a display list, else null.
GfxDeviceClient* RecordingDevice() {
    GfxDevice& device = GetGfxDevice();
    return device.IsRecording() ? dynamic_cast<GfxDeviceClient*>(&device) : nullptr;
}

} // namespace

void ApplyFixedFunctionBlendState(const DeviceBlendState* state, const StateValue& alphaRef,
                                  const PropertySheet& sheet) {
    if (!IsGfxDevice())
        return;
    if (GfxDeviceClient* recording = RecordingDevice()) {
        // Unresolved: the list resolves a property reference at each call and keeps a literal as recorded.
        const FastPropertyName name{alphaRef.propertyID};
        // `name` is a local, so the pointer is good only while this call runs. A null name tells
        // the recorder to keep the literal.
        recording->RecordSetBlendState(state, alphaRef.value, alphaRef.propertyID != -1 ? &name : nullptr, &sheet);
        return;
    }
    GetGfxDevice().SetBlendState(state, alphaRef.Resolve(sheet));
}

namespace {

// The property names of a colour, for a device recording it; `names` holds them (the four components, then the
// vector) while the record call runs.
GfxColorBindings ColorBindings(const StateColor& color, FastPropertyName names[5]) {
    GfxColorBindings bindings;
    // The slot is filled whether or not a property is named, but the binding points to it only
    // when one is. The bindings refer to the caller's array, which has to outlive their use.
    if ((names[4].index = color.vectorPropertyID) != -1)
        bindings.vector = &names[4];
    const StateValue* parts[4] = {&color.r, &color.g, &color.b, &color.a};
    for (int k = 0; k < 4; ++k)
        if ((names[k].index = parts[k]->propertyID) != -1)
            bindings.component[k] = &names[k];
    return bindings;
}

// Takes the stored literals without resolving anything. A component that was parsed with a
// property shows up as 0 here, and its name in the bindings supplies the real value.
void ColorLiterals(const StateColor& color, float out[4]) {
    out[0] = color.r.value, out[1] = color.g.value, out[2] = color.b.value, out[3] = color.a.value;
}

} // namespace

// Either records the material with its property names or resolves it and sets it at once.
// Recording must not resolve first, or the list would replay the values of the moment it was
// recorded.
void ApplyFixedFunctionMaterial(const StateColor& ambient, const StateColor& diffuse, const StateColor& specular,
                                const StateColor& emissive, const StateValue& shininess, const PropertySheet& sheet) {
    if (!IsGfxDevice())
        return;
    float a[4], d[4], sp[4], e[4];
    if (GfxDeviceClient* recording = RecordingDevice()) {
        // Unresolved: the list reads the property parts at each call; the literals stay as recorded.
        ColorLiterals(ambient, a);
        ColorLiterals(diffuse, d);
        ColorLiterals(specular, sp);
        ColorLiterals(emissive, e);
        GfxMaterialBindings bindings;
        // Declared outside the loop because `bindings` keeps pointers into it until the record
        // call has returned.
        FastPropertyName names[4][5];
        const StateColor* colors[4] = {&ambient, &diffuse, &specular, &emissive};
        for (int c = 0; c < 4; ++c)
            bindings.colors[c] = ColorBindings(*colors[c], names[c]);
        const FastPropertyName shininessName{shininess.propertyID};
        if (shininessName.index != -1)
            bindings.shininess = &shininessName;
        recording->RecordSetMaterial(a, d, sp, e, shininess.value, bindings, &sheet);
        return;
    }
    ambient.Resolve(sheet, a);
    diffuse.Resolve(sheet, d);
    specular.Resolve(sheet, sp);
    emissive.Resolve(sheet, e);
    GetGfxDevice().SetMaterial(a, d, sp, e, shininess.Resolve(sheet));
}

void ApplyFixedFunctionColor(const StateColor& color, const PropertySheet& sheet) {
    if (!IsGfxDevice())
        return;
    if (GfxDeviceClient* recording = RecordingDevice()) {
        // The vector or the component properties are looked up again at each call of the list.
        FastPropertyName names[5];
        float literal[4];
        ColorLiterals(color, literal);
        recording->RecordSetColor(literal, ColorBindings(color, names), &sheet);
        return;
    }
    float constant[4];
    color.Resolve(sheet, constant);
    GetGfxDevice().SetColor(constant);
}

// The mode is passed on as given; Apply calls this only for a mode other than disabled and
// switches fog off itself.
void ApplyFixedFunctionFog(int fogMode, const StateValue& start, const StateValue& end, const StateValue& density,
                           const StateColor& color, const PropertySheet& sheet) {
    if (!IsGfxDevice())
        return;
    // Fog off (mode 0) is handed on as a record like any other mode: the device keeps its values with the mode.
    GfxFogParams fog;
    fog.mode = fogMode;
    if (GfxDeviceClient* recording = RecordingDevice()) {
        // Recorded with the literals and the names of the property parts (colour, start, end, density), which the
        // list looks up again at each call.
        ColorLiterals(color, fog.color);
        fog.start = start.value;
        fog.end = end.value;
        fog.density = density.value;
        FastPropertyName colorNames[5];
        const FastPropertyName startName{start.propertyID}, endName{end.propertyID}, densityName{density.propertyID};
        // Returns the address of its argument, so it has to be given named locals that last until
        // the record call, never a temporary.
        auto nameOf = [](const FastPropertyName& name) { return name.index != -1 ? &name : nullptr; };
        GfxFogBindings bindings;
        bindings.color = ColorBindings(color, colorNames);
        bindings.start = nameOf(startName);
        bindings.end = nameOf(endName);
        bindings.density = nameOf(densityName);
        recording->RecordEnableFog(fog, bindings, &sheet);
        return;
    }
    color.Resolve(sheet, fog.color);
    fog.start = start.Resolve(sheet);
    fog.end = end.Resolve(sheet);
    fog.density = density.Resolve(sheet);
    GetGfxDevice().EnableFog(fog);
}

// Sets up everything a draw with this state needs, in a fixed order, and answers the vertex inputs
// of the chosen vertex sub-program. The answer is null without a device or a vertex sub-program.
// It points into the sub-program, which keeps ownership.
const VertexChannelBindings* ShaderState::Apply(uint32_t key, const PropertySheet& sheet,
                                                const ShaderKeywordSet& keywords, ::Shader* asset) {
    if (!IsGfxDevice())
        return nullptr;
    GfxDevice& device = GetGfxDevice();

    // 1. Fog: the pass's own mode, else the scene's; no fog switches the device's off.
    const int mode = fogMode != -1 ? fogMode : GetSceneFogMode();
    if (mode != kFogDisabled)
        ApplyFixedFunctionFog(mode, fogStart, fogEnd, fogDensity, fogColor, sheet);
    else
        device.DisableFog();

    // 2. Sub-programs for the active keywords; a fragment half without its vertex half runs the error shader's.
    SubProgram* chosen[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    for (int kind = 0; kind < 6; ++kind)
        if (m_Programs[kind] != nullptr)
            chosen[kind] = m_Programs[kind]->GetSubProgram(keywords.GetMask());
    // The swap applies only to GLSL programs; with other kinds a missing vertex half leaves the
    // choice as it is.
    if (chosen[kShaderVertex] == nullptr && chosen[kShaderFragment] != nullptr &&
        chosen[kShaderFragment]->GetGpuProgram() != nullptr &&
        chosen[kShaderFragment]->GetGpuProgram()->GetImplType() == GpuProgram::kImplGLSL) {
        ::Shader* error = ::Shader::GetDefault();
        const Tincture::Shader* parsed = error != nullptr ? error->GetParsedForm() : nullptr;
        // All six are cleared first, so no stage of the original pass can be mixed with the error
        // shader's, even if that shader has no usable pass.
        for (SubProgram*& sub : chosen)
            sub = nullptr;
        if (parsed != nullptr && !parsed->subShaders.empty()) {
            // A negative active index, meaning none was chosen, falls back to the first
            // sub-shader.
            const SubShader* active = parsed->subShaders[size_t(std::max(parsed->activeSubShader, 0))];
            if (!active->passes.empty())
                for (int kind = 0; kind < 6; ++kind) {
                    Program* program = active->passes[0]->state.GetProgram(kind);
                    // The first variant is taken whatever the keywords are, so the error shader
                    // needs no lookup by mask.
                    chosen[kind] = program != nullptr && program->GetSubProgramCount() > 0
                                       ? program->GetSubProgramAt(0)
                                       : nullptr;
                }
        }
        ::Shader::QueueForErrorShader(asset);
    }

    // 3. Programs and their values from the sheet. A threadable device takes them prepared here; the device client
    // prepares them itself, under the fog mode set in step 1 (inside a display list with the places each call
    // looks up again).
    GfxThreadableDevice* threadable =
        dynamic_cast<GfxDeviceClient*>(&device) == nullptr ? dynamic_cast<GfxThreadableDevice*>(&device) : nullptr;
    // The device client is ruled out before the cast, so it always takes the other branch, as does
    // a device that is not threadable.
    if (threadable != nullptr) {
        // The GL ES renderers' programs carry one parameter set per fog mode, picked by the mode the device holds
        // now; every other renderer's programs draw with their one set.
        const int renderer = device.GetRenderer();
        const bool setPerFogMode = renderer == 0 || renderer == kGfxRendererOpenGLES20 ||
                                   renderer == kGfxRendererOpenGLES20Desktop || renderer == kGfxRendererOpenGLES30;
        // A negative mode from the device counts as 0, which selects the base record.
        const int parameterSet = setPerFogMode ? std::max(device.GetFogParams().mode, 0) : 0;
        GpuProgram* programs[kShaderTypeCount] = {};
        const GpuProgramParameters* params[kShaderTypeCount] = {};
        // These vectors own the bytes that `values` points to, so they have to stay alive until
        // SetShadersThreadable returns.
        std::vector<uint8_t> buffers[kShaderTypeCount];
        const uint8_t* values[kShaderTypeCount] = {};
        for (int kind = 0; kind < kShaderTypeCount; ++kind) {
            if (chosen[kind] == nullptr)
                continue;
            programs[kind] = chosen[kind]->GetGpuProgram();
            // The record of that set (its variant's, once the device built it).
            params[kind] = &chosen[kind]->GetParametersToDraw(parameterSet);
            if (params[kind]->GetValuesSize() > 0) {
                // The callback takes an untyped, non-const pointer, which is why the const is cast
                // away; LookupSheetValue casts it back to a const sheet and only reads it. A stage
                // without values skips this and passes null.
                params[kind]->PrepareValues(buffers[kind], &LookupSheetValue, const_cast<PropertySheet*>(&sheet),
                                            &LookupProgramHandle, &sheet);
                values[kind] = buffers[kind].data();
            }
        }
        // The vertex sub-program's inputs go with the programs: a device that builds its vertex layouts at draw
        // time for programs (Metal's immediate mode) reads them there.
        const VertexChannelBindings* channels =
            chosen[kShaderVertex] != nullptr ? &chosen[kShaderVertex]->GetChannels() : nullptr;
        threadable->SetShadersThreadable(channels, programs, params, values);
    } else {
        ::SubProgram* programs[kShaderTypeCount] = {};
        // An unchosen stage stays null through the cast. The devices turn these pointers back into
        // the real class through the access table.
        for (int kind = 0; kind < kShaderTypeCount; ++kind)
            programs[kind] = reinterpret_cast<::SubProgram*>(chosen[kind]);
        device.SetShadersMainThread(programs, &sheet);
    }

    // 4-6. Fixed-function lighting, material colours and the constant colour.
    device.SetLightingState(lighting, separateSpecular, colorMaterial);
    // A vertex program may read the material even with lighting off, so an attached one is enough
    // to send it. This looks at the pass's own program, not at the variant chosen above.
    if (lighting || m_Programs[kShaderVertex] != nullptr)
        ApplyFixedFunctionMaterial(matAmbient, matDiffuse, matSpecular, matEmission, shininess, sheet);
    ApplyFixedFunctionColor(color, sheet);

    // 7-8. Render states for the key.
    if (m_HasExternalProperties) {
        // The caller's key is replaced by the hash of the current values. Each new combination of
        // values adds an entry that is kept, so returning to an earlier combination finds its
        // objects again.
        key = ComputeFloatPropertiesHash(m_UsedProperties, sheet);
        GetOrCreateDeviceStates(key, sheet);
    }
    // A key never prepared falls back to the first entry; with none left (the device objects were released) the
    // key's own are made now.
    if (m_DeviceStates.empty())
        GetOrCreateDeviceStates(key, sheet);
    // Taken only after the last call that can add entries, since growth could move them. The
    // vector cannot be empty here, so the first entry always exists as the fallback.
    const DeviceStates* entry = &m_DeviceStates[0];
    for (const DeviceStates& e : m_DeviceStates)
        if (e.key == key) {
            entry = &e;
            break;
        }
    // The pointers are null in an entry made without a device. The device then keeps whatever
    // state it had before.
    if (entry->blend != nullptr)
        ApplyFixedFunctionBlendState(entry->blend, alphaTestRef, sheet);
    if (entry->depth != nullptr)
        device.SetDepthState(entry->depth);
    if (entry->raster != nullptr)
        device.SetRasterState(entry->raster);
    // The reference is resolved at each call and given beside the state object, so changing it
    // needs no new object or key.
    if (ShaderStencilStateEnabled && entry->stencil != nullptr)
        device.SetStencilState(entry->stencil, Truncate(stencilRef.Resolve(sheet)));

    // After a switch to the error shader these are that shader's inputs, so they match the
    // programs actually set.
    return chosen[kShaderVertex] != nullptr ? &chosen[kShaderVertex]->GetChannels() : nullptr;
}

} // namespace Tincture
