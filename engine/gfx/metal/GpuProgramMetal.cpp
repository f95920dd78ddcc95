/*
 * Turns Metal shader text into vertex and fragment functions, adds fog to them on demand, and
 * feeds them constants and textures for a draw. Creation compiles the plain function into slot 0;
 * GetFunction later patches the kept text for a fog mode, compiles that and keeps it in the mode's
 * slot, or falls back to slot 0. The patches are text edits that depend on the exact names and
 * spelling in the shader source. ApplyGpuProgram walks one prepared buffer in its fixed order,
 * writing constants into the device's ring and then binding textures.
 */
#include "engine/gfx/metal/GpuProgramMetal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"

namespace {

// Only the first match at or after `from` counts; without one the text stays unchanged.
bool InsertBefore(std::string& text, const std::string& find, const std::string& insert, size_t from = 0) {
    const size_t at = text.find(find, from);
    if (at == std::string::npos)
        return false;
    text.insert(at, insert);
    return true;
}

// The closing brace is searched from the struct's own opening, so the member lands in that struct
// and not an earlier one. Vertex output and fragment input get the same name and type, which is
// how Metal matches the two stages.
bool AddFogVarying(std::string& text, bool vertex) {
    const size_t at = text.find(vertex ? "struct xlatMtlShaderOutput {" : "struct xlatMtlShaderInput {");
    if (at == std::string::npos)
        return false;
    return InsertBefore(text, "};", "  half fogVar;\n", at);
}

const char* const kUniformArgument = "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]";

} // namespace

// Edits in steps, so a false return can leave the text half patched; BuildFogVariant hands it a
// copy. fogVar is the share of the surface colour that remains: 1 is no fog, 0 is full fog.
bool PatchVertexFog(std::string& text, int fogMode) {
    if (!InsertBefore(text, "vertex xlatMtlShaderOutput", "struct metalFogStruct { float4 fogParams; };\n"))
        return false;
    char argument[96];
    std::snprintf(argument, sizeof(argument), "constant metalFogStruct& _mtl_fog [[buffer(%d)]], ", 6);
    if (!InsertBefore(text, kUniformArgument, argument) || !AddFogVarying(text, true))
        return false;
    // The inserted code reads this member by name, so a shader without it is refused before
    // compiling.
    if (text.find("float4 gl_Position [[position]]") == std::string::npos)
        return false;
    const char* code = "";
    switch (fogMode) {
    // With fogParams.z = -0.1 and fogParams.w = 2, a position z of 15 gives -1.5 + 2 = 0.5; z up
    // to 10 gives 1, and from 20 on 0.
    case 1:
        code = "  _mtl_o.fogVar = saturate (_mtl_fog.fogParams.z * _mtl_o.gl_Position.z + _mtl_fog.fogParams.w);\n";
        break;
    case 2:
        code = "  float _patchFog = _mtl_fog.fogParams.y * _mtl_o.gl_Position.z;\n"
               "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n";
        break;
    // Squaring makes fog start slower and close faster than in mode 2: a product of 0.5 leaves
    // about 0.84 here against 0.71 there, a product of 2 leaves 0.0625 against 0.25.
    case 3:
        code = "  float _patchFog = _mtl_fog.fogParams.x * _mtl_o.gl_Position.z;\n"
               "  _patchFog = _patchFog * _patchFog;\n"
               "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n";
        break;
    }
    // Placed right before the return because gl_Position must already be written when the fog code
    // reads it.
    return InsertBefore(text, "return _mtl_o;", code);
}

// Needs no fog mode: the vertex stage has already turned it into fogVar, and this stage only
// blends.
bool PatchFragmentFog(std::string& text) {
    if (!InsertBefore(text, "fragment xlatMtlShaderOutput", "struct metalFogStruct { half4 fogColor; };\n"))
        return false;
    char argument[96];
    std::snprintf(argument, sizeof(argument), "constant metalFogStruct& _mtl_fog [[buffer(%d)]], ", 1);
    if (!InsertBefore(text, kUniformArgument, argument) || !AddFogVarying(text, false))
        return false;
    // mix needs matching types, and the fog colour and fogVar are half, so the output has to be
    // half4 too.
    if (text.find("half4 _glesFragData_0 [[color(0)]]") == std::string::npos)
        return false;
    return InsertBefore(text, "return _mtl_o;",
                        "  _mtl_o._glesFragData_0.rgb = mix (_mtl_fog.fogColor.rgb, _mtl_o._glesFragData_0.rgb, "
                        "_mtl_i.fogVar);\n");
}

std::shared_ptr<metal::Library> CompileMetalLibrary(const std::string& source) {
    metal::Device* device = GetMetalDevice();
    if (device == nullptr)
        return nullptr;
    metal::Error error;
    std::shared_ptr<metal::Library> library = device->newLibraryWithSource(source, &error);
    // A library can come back with an error too (the compiler's warnings): that is printed as well.
    const bool errorReturned = !error.localizedDescription.empty() || !error.localizedFailureReason.empty();
    if (!library || errorReturned) {
        PrintfConsole("%s\n%s\n\n",
                      error.localizedDescription.empty() ? "<unknown>" : error.localizedDescription.c_str(),
                      error.localizedFailureReason.c_str());
        PrintLongTextLines(source.c_str());
    }
    return library;
}

GpuProgramMetal::GpuProgramMetal(int stage) : m_Stage(stage == 1 ? 1 : 2) {
    m_ImplType = m_Stage;
    m_Reserved = kImplMetal;
}

GpuProgramMetal::~GpuProgramMetal() = default;

// The slot is overwritten even when the lookup fails, leaving null, which GetFunction reads as not
// built.
bool GpuProgramMetal::LoadFunction(metal::Library& library, const char* entry, int variant) {
    m_Functions[variant] = library.newFunctionWithName(entry);
    if (!m_Functions[variant]) {
        PrintfConsole("Metal: Failed to get shader entry point '%s'\n", entry);
        return false;
    }
    return true;
}

// Modes outside 1 to 3 get the plain function. The failure bit is tested before building, so a
// variant that cannot be made costs one attempt and not a compile per call.
std::shared_ptr<metal::Function> GpuProgramMetal::GetFunction(int fogMode) {
    if (fogMode < 1 || fogMode > 3)
        return m_Functions[0];
    if (m_Functions[fogMode])
        return m_Functions[fogMode];
    if ((m_FailedFogVariants & (1u << fogMode)) != 0)
        return m_Functions[0];
    return BuildFogVariant(fogMode);
}

// CreateGpuProgramMetalFromLibrary leaves m_Source unset; with no text to patch, a program goes
// straight to the failure path and stays on slot 0.
std::shared_ptr<metal::Function> GpuProgramMetal::BuildFogVariant(int fogMode) {
    std::string text = m_Source;
    const bool patched = !text.empty() && (m_Stage == 1 ? PatchVertexFog(text, fogMode) : PatchFragmentFog(text));
    if (patched && text.size() > 9) {
        if (auto library = CompileMetalLibrary(text.substr(9));
            library && LoadFunction(*library, "xlatMtlMain", fogMode))
            return m_Functions[fogMode];
    }
    m_FailedFogVariants |= 1u << fogMode;
    return m_Functions[0];
}

// Text not starting with metal_vs becomes a fragment program. The nine-character prefix is cut
// before compiling but stays in m_Source, so BuildFogVariant cuts it again. Failure still returns
// a program, marked not supported.
GpuProgramMetal* CreateGpuProgramMetal(const std::string& text) {
    auto* program = new GpuProgramMetal(text.compare(0, 8, "metal_vs") == 0 ? 1 : 2);
    program->m_Source = text;
    std::shared_ptr<metal::Library> library = text.size() >= 9 ? CompileMetalLibrary(text.substr(9)) : nullptr;
    if (!library || !program->LoadFunction(*library, "xlatMtlMain", 0))
        program->MarkNotSupported();
    return program;
}

// Unlike CreateGpuProgramMetal, a missing entry point gives null here; otherwise the caller owns
// the result.
GpuProgramMetal* CreateGpuProgramMetalFromLibrary(int stage, metal::Library& library, const char* entry) {
    auto* program = new GpuProgramMetal(stage);
    if (!program->LoadFunction(library, entry, 0)) {
        delete program;
        return nullptr;
    }
    return program;
}

GpuProgramMetal* CreateGpuProgramMetalFromSource(int stage, const std::string& source, const char* entry) {
    std::shared_ptr<metal::Library> library = CompileMetalLibrary(source);
    return library ? CreateGpuProgramMetalFromLibrary(stage, *library, entry) : nullptr;
}

// Elements are packed by type: 4 bytes for 0 and 1, 2 bytes for 3 and 4, 1 byte for 2. Other types
// write nothing.
void WriteConstantValue(uint8_t* destination, int type, int count, const float* values) {
    if (type == 3) {
        // Halves in pieces: the destination need not be aligned for 16-bit stores.
        for (int i = 0; i < count; i += 16) {
            uint16_t halves[16];
            const int n = std::min(count - i, 16);
            FloatToHalf(values + i, halves, n);
            std::memcpy(destination + 2 * i, halves, size_t(n) * 2);
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        switch (type) {
        case 0:
            std::memcpy(destination + 4 * i, &values[i], 4);
            break;
        case 1: {
            // Casting NaN or an out-of-range float to an integer is undefined in C++, so those
            // become 0. The rest truncates toward zero: -2.7 is stored as -2.
            const int32_t v = std::isfinite(values[i]) && std::fabs(values[i]) < 2147483520.0f ? int32_t(values[i]) : 0;
            std::memcpy(destination + 4 * i, &v, 4);
            break;
        }
        case 2:
            destination[i] = values[i] != 0.0f ? 1 : 0;
            break;
        case 4: {
            const int16_t v = std::isfinite(values[i]) && std::fabs(values[i]) < 32768.0f ? int16_t(values[i]) : 0;
            std::memcpy(destination + 2 * i, &v, 2);
            break;
        }
        }
    }
}

// With `builtins` set, `cursor` and `end` are not used; otherwise `cursor` advances for the
// caller. Parameters skipped, or left after an early stop, keep whatever bytes the block already
// held.
void WriteConstantBufferMetal(const GpuProgramParameters& params, uint8_t* base,
                              const BuiltinShaderParamValues* builtins, const uint8_t*& cursor, const uint8_t* end) {
    if (params.GetConstantBuffers().empty() || base == nullptr)
        return;
    for (const GpuProgramParameters::ValueParameter& p : params.GetConstantBuffers()[0].values) {
        const int count = p.rows > 1 ? 16 : p.columns;
        float values[16] = {};
        if (builtins != nullptr) {
            // The fixed-function programs: only built-ins, straight from the device's values.
            const int index = p.nameID & ~GpuProgramParameters::kBuiltinFlagMask;
            const int flag = p.nameID & GpuProgramParameters::kBuiltinFlagMask;
            if (flag == GpuProgramParameters::kBuiltinVectorFlag && index < kShaderVecCount) {
                const BuiltinVector4& v = builtins->GetVector(index);
                values[0] = v.x, values[1] = v.y, values[2] = v.z, values[3] = v.w;
            } else if (flag == GpuProgramParameters::kBuiltinMatrixFlag && index < kShaderMatCount) {
                std::memcpy(values, builtins->GetMatrix(index).GetPtr(), 64);
            } else {
                continue;
            }
        } else {
            // The prepared values, built-ins included, in parameter order: a single float or vector as 16 bytes,
            // anything else as the count of floats found and those floats in the unit's room. A unit that would
            // run past `end` stops the walk.
            const ptrdiff_t unit = GpuProgramParameters::PreparedUnitBytes(p);
            if (cursor == nullptr || end - cursor < unit)
                return;
            if (p.rows == 1 && p.arraySize <= 1) {
                std::memcpy(values, cursor, 16);
            } else {
                int32_t n = 0;
                std::memcpy(&n, cursor, 4);
                // The stored count must fit its unit: 68 bytes leave room for (68 - 4) / 4 = 16
                // floats.
                if (n < 0 || (unit - 4) / 4 < n)
                    return;
                std::memcpy(values, cursor + 4, size_t(std::min(n, 16)) * 4);
            }
            // Advances by the whole unit even when fewer floats were stored, so the next parameter
            // starts at its own place.
            cursor += unit;
        }
        WriteConstantValue(base + p.location, p.type, count, values);
    }
}

void GpuProgramMetal::ApplyGpuProgram(const GpuProgramParameters* params, const uint8_t* values) {
    GfxDeviceMetal* device = GetMetalFrameState().device;
    if (device == nullptr || params == nullptr || values == nullptr)
        return;
    // The prepared buffer: the value units (the program's own, then each constant buffer's), the textures, then the
    // handle words. The block reads the first constant buffer's units, after any of the program's own.
    const uint8_t* cursor = values;
    const uint8_t* end = values + params->PreparedTexturesOffset();
    // The program's own values are stepped over, not written. The clamp stops the cursor at `end`,
    // where the block walk then finds no room for a unit.
    for (const GpuProgramParameters::ValueParameter& p : params->GetValueParams())
        cursor += std::min<ptrdiff_t>(end - cursor, GpuProgramParameters::PreparedUnitBytes(p));
    // StageBlock adds the ring's current offset and this stage's offset, so both must be set for
    // the draw before this call.
    WriteConstantBufferMetal(*params, device->ConstBuffers().StageBlock(m_Stage), nullptr, cursor, end);
    const uint8_t* textures = end;
    for (const GpuProgramParameters::TextureParam& t : params->GetTextureParams()) {
        TexEnvData data;
        std::memcpy(&data, textures, sizeof(data));
        // Records lie a fixed 80 bytes apart, so this step has to change together with the
        // prepared layout.
        textures += 80;
        // Fragment textures go the way every device binds them; a vertex-stage texture has no mip bias and no
        // texture transform, so it is bound on its own stage here.
        if (m_Stage == kShaderFragment && t.unit >= 0)
            ApplyTexEnvData(t.unit, t.samplerUnit, data);
        else
            device->SetTexture(ShaderType(m_Stage), t.unit, t.samplerUnit, data.texture, data.GetDimension(), 0.0f);
    }
}
