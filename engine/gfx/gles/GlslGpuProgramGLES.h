#pragma once

#include <string>

#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/gles/GlesUniforms.h"

// The GLSL program of the GL ES devices: one object per compiled shader pass, built from one text that holds both
// stages ("#ifdef VERTEX" and "#ifdef FRAGMENT" blocks; text outside them is common to both). The attributes are
// bound to the fixed locations of the standard attribute table before linking. Programs that fail keep existing,
// marked not supported, so the shader system falls back.
class GlslGpuProgramGLES : public GpuProgramGL {
public:
    enum { kFogModeCount = 4 };

    GlslGpuProgramGLES(const std::string& text, GpuProgramCreateInfo& output);
    ~GlslGpuProgramGLES() override;

    void ApplyGpuProgram(const GpuProgramParameters*, const uint8_t*) override {}

    // The GL program of a fog mode (0 = built at construction), 0 when none.
    unsigned GetGLProgram(int fogMode = 0) const { return m_Programs[fogMode]; }
    const std::string& GetVertexText() const { return m_VertexText; }
    // Whether a fog mode's program came from the program-binary cache rather than from compiling.
    bool IsLoadedFromCache(int fogMode = 0) const { return m_LoadedFromCache[fogMode]; }
    const std::string& GetFragmentText() const { return m_FragmentText; }
    // The value cache of a fog mode's GL program (sized from the uniforms gathered after linking).
    GlesUniformCache& GetUniformCache(int fogMode = 0) { return m_Caches[fogMode]; }

    // Builds the variant of fog mode `fogMode` (1-3) from the program's texts patched for fog, linked with the
    // program's attribute bindings, its uniforms gathered into `params` (the fog mode's own parameter record, so
    // the values prepared from it fit the variant). Returns the mode to draw with: `fogMode` once built (at once
    // when built before), 0 for mode 0, a program without texts, and a variant that fails now or failed before
    // (never tried again).
    int CreateFogVariant(int fogMode, GpuProgramParameters& params, VertexChannelBindings& channels);
    // The fog mode whose variant was built into `params`; 0 (the program without fog) for any other record.
    int FogModeOfParameters(const GpuProgramParameters* params) const;
    // Writes the fog colour and the fog vector (density / sqrt(ln 2), density / ln 2, and for linear fog -1/d and
    // end/d with d = end - start when |d| > 0.0001) into a built variant through its value cache.
    void ApplyFogUniforms(int fogMode, const float color[4], float start, float end, float density);
    bool FogVariantFailed(int fogMode) const { return m_FogFailed[fogMode]; }

    // The block of `source` opened by "#ifdef <name>" (nested #if.. #endif kept inside); `rest`, when given,
    // receives the source without the block. An absent or unterminated block gives "" and leaves `rest` alone.
    static std::string ExtractShaderBlock(const char* name, const std::string& source, std::string* rest);
    // The fragment text with the default float precision placed after its leading preprocessor lines.
    static std::string AddDefaultPrecision(const std::string& fragment, bool highp);
    // Rewrites the cube-map level functions of the broken texture-LOD extension in place, keeping every position.
    static void RewriteCubeLodCalls(std::string& text);
    // Binds the standard attributes the vertex text uses; false when one needs a location the device lacks.
    static bool BindVertexAttributes(const std::string& vertexText, VertexChannelBindings& channels, unsigned program);
    // Binds every row of the standard attribute table whose location the device has (generated programs).
    static void BindStandardAttributeLocations(unsigned program);
    static void CopyAttributeBindings(unsigned destination, unsigned source);
    // Compiles one stage (kind 0 vertex, 1 fragment); reports the info log on failure.
    static bool CompileShader(unsigned shader, int kind, const std::string& text);
    // Reports an object's info log as errors (kind 0 vertex shader, 1 fragment shader, 2 program); false when empty.
    static bool DumpInfoLog(unsigned object, int kind, const char* sourceText);

private:
    // Reflects a linked program's uniforms into `params` (samplers on consecutive units; built-in names into
    // `builtins` when given) and registers its uniform blocks with the device.
    static void InitGlslParameters(unsigned program, GpuProgramParameters& params, UsedPropertySet* used);
    bool CreateFromSource(const std::string& text, VertexChannelBindings& channels);
    bool CompileAndLink(int fogMode, const std::string& vertexText, const std::string& fragmentText,
                        VertexChannelBindings& channels);

    unsigned m_Programs[kFogModeCount] = {0, 0, 0, 0};
    unsigned m_VertexShaders[kFogModeCount] = {0, 0, 0, 0};
    unsigned m_FragmentShaders[kFogModeCount] = {0, 0, 0, 0};
    int m_FogColorLocations[kFogModeCount] = {-1, -1, -1, -1};
    int m_FogParamsLocations[kFogModeCount] = {-1, -1, -1, -1};
    bool m_FogFailed[kFogModeCount] = {false, false, false, false};
    bool m_LoadedFromCache[kFogModeCount] = {false, false, false, false};
    std::string m_VertexText;
    GlesUniformCache m_Caches[kFogModeCount];
    // The record each fog variant's uniforms were gathered into (the sub-program's record of that mode).
    const GpuProgramParameters* m_VariantParameters[kFogModeCount] = {nullptr, nullptr, nullptr, nullptr};
};
