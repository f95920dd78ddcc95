/*
 * Sorts GPU program text by its leading tag and decides from the tag and the renderer whether the
 * text is usable and which program class to build. KindOf is the shared classifier of both
 * decisions, so a new tag needs a case in both switches. The file also holds two process-wide
 * records, the sub-program access table and the current shader name, each a function-local static
 * handed out by reference.
 */
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/metal/GpuProgramMetal.h"

#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"

namespace {

std::string& ShaderName() {
    static std::string name;
    return name;
}

// A text shorter than the prefix is simply unequal: compare clamps the length to what is there, so
// "!!GL" against "!!GLES" gives false and does not throw.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Program kinds of other platforms: never usable here, never created.
const char* const kForeignPrefixes[] = {
    "!!ARBvp1.0",  "3.0-!!ARBvp1.0", "!!ARBfp1.0", "3.0-!!ARBfp1.0", "!!GLSL",         "vs_1_1",  "vs_2_0",
    "vs_3_0",      "ps_2_0",         "ps_3_0",     "vs_4_0_level_9", "ps_4_0_level_9", "vs_dx11", "vs_4_0",
    "vs_5_0",      "ps_dx11",        "ps_4_0",     "ps_5_0",         "gs_4_0",         "gs_5_0",  "hs_5_0",
    "ds_5_0",      "vs_360",         "ps_360",     "sce_vp_rsx",     "sce_fp_rsx",     "agal_vs", "agal_ps",
    "sce_vp_psp2", "sce_fp_psp2",    "sce_vs",     "sce_ps",         "sce_hs",         "sce_ds",  "sce_gs",
};

enum class ProgramKind { kForeign, kGles3, kGles, kATI, kMetal, kOther };

ProgramKind KindOf(const std::string& text) {
    // In table order: "!!GLES3" before "!!GLES".
    for (int i = 0; i < 5; ++i)
        if (StartsWith(text, kForeignPrefixes[i]))
            return ProgramKind::kForeign;
    if (StartsWith(text, "!!GLES3"))
        return ProgramKind::kGles3;
    if (StartsWith(text, "!!GLES"))
        return ProgramKind::kGles;
    if (StartsWith(text, "!!ATIfs1.0"))
        return ProgramKind::kATI;
    for (const char* prefix : kForeignPrefixes)
        if (StartsWith(text, prefix))
            return ProgramKind::kForeign;
    if (StartsWith(text, "metal_vs") || StartsWith(text, "metal_fs"))
        return ProgramKind::kMetal;
    // Empty text and "!!error" end up here too, and creation tells them apart later.
    return ProgramKind::kOther;
}

} // namespace

SubProgramAccess& GetSubProgramAccess() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialization. Its entries stay null until the shader system installs them.
    static SubProgramAccess access;
    return access;
}

void DestroySubProgramThroughAccess(SubProgram* subProgram) {
    const SubProgramAccess& access = GetSubProgramAccess();
    if (subProgram != nullptr && access.destroy != nullptr)
        access.destroy(subProgram);
}

std::string& GpuProgramShaderName() {
    return ShaderName();
}

const std::string& GetGpuProgramShaderName() {
    return ShaderName();
}

bool IsGpuProgramSourceUsable(const std::string& text, int renderer) {
    // Answered before the text is classified, so the null renderer also accepts foreign kinds and
    // logs nothing for them.
    if (renderer == kGfxRendererNull)
        return true;
    switch (KindOf(text)) {
    case ProgramKind::kGles3:
        return renderer == kGfxRendererOpenGLES30;
    case ProgramKind::kGles:
        return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES20Desktop;
    case ProgramKind::kATI:
        PrintfConsole("@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
        return false;
    case ProgramKind::kMetal:
        return renderer == kGfxRendererMetal;
    case ProgramKind::kForeign:
        return false;
    case ProgramKind::kOther:
        // Unknown text passes here so that creation can report it: an empty string is usable by
        // this test and then adds "Empty program string" to the errors.
        return true;
    }
    // Every kind above returns, so this only covers a value outside the enumeration.
    return false;
}

GpuProgram* CreateGpuProgramForRenderer(const std::string& text, int renderer, GpuProgramCreateInfo& output) {
    switch (KindOf(text)) {
    case ProgramKind::kGles3:
        // Drops the 7 characters of "!!GLES3"; the plain "!!GLES" below is 6. Metal text is passed
        // on whole, with its prefix.
        return renderer == kGfxRendererOpenGLES30 ? new GlslGpuProgramGLES(text.substr(7), output) : nullptr;
    case ProgramKind::kGles:
        return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES20Desktop
                   ? new GlslGpuProgramGLES(text.substr(6), output)
                   : nullptr;
    case ProgramKind::kATI:
        PrintfConsole("@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
        return nullptr;
    case ProgramKind::kMetal:
        return renderer == kGfxRendererMetal ? CreateGpuProgramMetal(text) : nullptr;
    case ProgramKind::kForeign:
        return nullptr;
    case ProgramKind::kOther:
        break;
    }
    // This marker is logged but adds nothing to output.errors, so a caller that looks only there
    // sees just the null result.
    if (text == "!!error") {
        PrintfConsole("Shader had programs with errors, disabling subshader\n");
    } else if (text.empty()) {
        output.errors.push_back("Empty program string");
    } else {
        // Quotes at most 10 characters; substr stops at the end of a shorter text, so "abc" is
        // quoted whole.
        output.errors.push_back("Unrecognized program string: " + text.substr(0, 10) + " ...");
    }
    return nullptr;
}
