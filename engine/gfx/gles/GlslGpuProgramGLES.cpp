/*
 * Builds and owns the GL programs of one shader: a base program for mode 0 and, on request, one
 * per fog mode. The constructor splits the source into two stage texts, links the base program,
 * reads its uniforms and sizes its cache. CreateFogVariant later patches the kept texts and sends
 * them through the same CompileAndLink, with attribute locations copied from the base program, so
 * the base has to be linked first. The member arrays are indexed by fog mode, and a program of 0
 * means the mode has none.
 */
#include "engine/gfx/gles/GlslGpuProgramGLES.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/gles/GlesProgramBinaryCache.h"
#include "engine/gfx/gles/GlslFogPatching.h"

namespace {

struct StandardAttribute {
    const char* name;
    int location; // -1: bound to no location
    int input;
    const char* channel;
};

// Locations follow AttribLocationOfInputGLES: inputs 1-3 take 0-2 and inputs 5-12 take 3-10.
// Changing a row without that function would feed a mesh channel to the wrong attribute.
const StandardAttribute kStandardAttributes[] = {
    {"_glesVertex", 0, 1, "Vertex"},
    {"_glesColor", 1, 2, "Color"},
    {"_glesNormal", 2, 3, "Normal"},
    {"_gles_unused__", -1, 4, ""},
    {"_glesMultiTexCoord0", 3, 5, "TexCoord"},
    {"_glesMultiTexCoord1", 4, 6, "TexCoord1"},
    {"_glesMultiTexCoord2", 5, 7, "TexCoord2"},
    {"_glesMultiTexCoord3", 6, 8, "TexCoord3"},
    {"_glesMultiTexCoord4", 7, 9, "TexCoord4"},
    {"_glesMultiTexCoord5", 8, 10, "TexCoord5"},
    {"_glesMultiTexCoord6", 9, 11, "TexCoord6"},
    {"_glesMultiTexCoord7", 10, 12, "TexCoord7"},
};

void ReportError(const std::string& text) {
    DebugStringToFile(text.c_str(), 0, "", 0, kError);
}

int CountOccurrences(const std::string& text, const char* word) {
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

} // namespace

// `rest` is written only on success; when the block or its #endif is missing it stays as it was
// and the result is empty. For "A#ifdef VERTEX\nV\n#endif\nB" the block is "\nV\n" and the rest
// "AB".
std::string GlslGpuProgramGLES::ExtractShaderBlock(const char* name, const std::string& source, std::string* rest) {
    const std::string needle = std::string("#ifdef ") + name;
    const size_t found = source.find(needle);
    if (found == std::string::npos)
        return std::string();
    const size_t start = found + needle.size();
    size_t pos = start;
    size_t end = std::string::npos;
    for (int depth = 1; depth > 0;) {
        const size_t e = source.find("#endif", pos);
        if (e == std::string::npos)
            return std::string();
        // Whichever directive comes first moves the depth. "#if" also matches #ifdef and #ifndef,
        // so the #endif of a nested conditional does not close the block.
        const size_t i = source.find("#if", pos);
        if (i != std::string::npos && i < e) {
            ++depth;
            pos = i + 1;
        } else {
            --depth;
            pos = e + 1;
            end = e;
        }
    }
    std::string block = source.substr(start, end - start);
    if (rest != nullptr) {
        std::string remaining = source.substr(0, found);
        if (end + 7 < source.size())
            remaining += source.substr(end + 7);
        *rest = std::move(remaining);
    }
    return block;
}

// GLSL ES fragment shaders have no default float precision, so one is put after the leading
// directives, where #version has to stay first. A precision statement later in the text still
// overrides it from there on.
std::string GlslGpuProgramGLES::AddDefaultPrecision(const std::string& fragment, bool highp) {
    size_t pos = 0;
    while (pos < fragment.size()) {
        const char c = fragment[pos];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            ++pos;
        } else if (c == '#') {
            while (pos < fragment.size() && fragment[pos] != '\n' && fragment[pos] != '\r')
                ++pos;
        } else {
            break;
        }
    }
    return fragment.substr(0, pos) + (highp ? "precision highp float;\n" : "precision mediump float;\n") +
           fragment.substr(pos);
}

// Both replacements keep the length: LodEXT loses its suffix to three spaces, which GLSL allows
// before the parenthesis, and GradEXT becomes GradARB.
void GlslGpuProgramGLES::RewriteCubeLodCalls(std::string& text) {
    const size_t nameLength = std::strlen("textureCube");
    for (size_t at = text.find("textureCube"); at != std::string::npos; at = text.find("textureCube", at + 1)) {
        const size_t after = at + nameLength;
        if (text.compare(after, 6, "LodEXT") == 0)
            text.replace(after + 3, 3, "   ");
        else if (text.compare(after, 7, "GradEXT") == 0)
            text.replace(after + 4, 3, "ARB");
    }
}

// Locations bound here take effect at the next link, so this has to run before it. A name counts
// as used when it appears anywhere in the text. On false, the channels bound so far stay in
// `channels`.
bool GlslGpuProgramGLES::BindVertexAttributes(const std::string& vertexText, VertexChannelBindings& channels,
                                              unsigned program) {
    const int maxAttributes = GetDeviceCaps().maxVertexAttributes;
    for (const StandardAttribute& attribute : kStandardAttributes) {
        if (vertexText.find(attribute.name) == std::string::npos)
            continue;
        if (attribute.location >= maxAttributes) {
            ReportError("Shader uses too many vertex attributes for this platform");
            return false;
        }
        if (attribute.location >= 0)
            glBindAttribLocation(program, GLuint(attribute.location), attribute.name);
        const int channel = ShaderChannelFromName(attribute.channel);
        if (channel != kShaderChannelNone)
            channels.Bind(channel, attribute.input);
    }
    // The tangent has no location of its own and takes the first input from 7 to 11 that nothing
    // feeds (255). With only texture coordinates 0 and 1 in use that is input 7, location 5.
    if (CountOccurrences(vertexText, "TANGENT") >= 2) {
        for (int input = 7; input <= 11; ++input) {
            if (channels.sources[input] == 255) {
                channels.Bind(kShaderChannelTangent, input);
                glBindAttribLocation(program, GLuint(input - 2), "_glesTANGENT");
                break;
            }
        }
    }
    return true;
}

void GlslGpuProgramGLES::BindStandardAttributeLocations(unsigned program) {
    const int maxAttributes = GetDeviceCaps().maxVertexAttributes;
    for (const StandardAttribute& attribute : kStandardAttributes)
        if (attribute.location >= 0 && attribute.location < maxAttributes)
            glBindAttribLocation(program, GLuint(attribute.location), attribute.name);
}

// `source` must be linked, as only then does it list its active attributes. Giving a variant the
// base program's locations lets both draw with the same channel bindings. Built-in inputs report
// location -1 and are skipped.
void GlslGpuProgramGLES::CopyAttributeBindings(unsigned destination, unsigned source) {
    GLint count = 0;
    glGetProgramiv(source, GL_ACTIVE_ATTRIBUTES, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(source, GLuint(i), sizeof(name), nullptr, &size, &type, name);
        const GLint location = glGetAttribLocation(source, name);
        if (location != -1)
            glBindAttribLocation(destination, GLuint(location), name);
    }
}

// The same shader object can be compiled again, since glShaderSource replaces its text; the second
// attempt in CompileAndLink relies on this.
bool GlslGpuProgramGLES::CompileShader(unsigned shader, int kind, const std::string& text) {
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint status = 1;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == 0)
        DumpInfoLog(shader, kind, text.c_str());
    return status != 0;
}

// Kind 0 is a vertex shader, 1 a fragment shader and 2 a program, which needs a different GL
// query. False means the log was empty. Logs are cut at 4095 characters.
bool GlslGpuProgramGLES::DumpInfoLog(unsigned object, int kind, const char* sourceText) {
    if (kind < 0 || kind > 2)
        return true;
    char log[4096] = {};
    if (kind == 2)
        glGetProgramInfoLog(object, sizeof(log), nullptr, log);
    else
        glGetShaderInfoLog(object, sizeof(log), nullptr, log);
    if (log[0] == '\0')
        return false;
    if (sourceText != nullptr) {
        ReportError("-------- " + GetGpuProgramShaderName() + "\n");
        ReportError(std::string("-------- failed compiling ") + (kind == 0 ? "vertex program" : "fragment shader") +
                    ":\n");
        // The source line by line, as errors like the rest of the report.
        const std::string text(sourceText);
        size_t from = 0;
        while (from < text.size()) {
            size_t end = text.find('\n', from);
            if (end == std::string::npos)
                end = text.size();
            if (end > from)
                ReportError(text.substr(from, end - from));
            from = end + 1;
        }
    }
    ReportError(std::string("-------- GLSL error: ") + log + "\n\n");
    return true;
}

GlslGpuProgramGLES::GlslGpuProgramGLES(const std::string& text, GpuProgramCreateInfo& output) {
    m_ImplType = kImplGLSL;
    output.parametersPerFogMode = true;
    output.kind = 1;
    if (text.empty())
        return;
    // Unsupported until the steps below have passed. Empty text returns before this and leaves the
    // flag alone.
    m_NotSupported = true;
    VertexChannelBindings& channels = output.GetChannels();
    if (CreateFromSource(text, channels)) {
        GpuProgramParameters& params = output.GetParameters();
        InitGlslParameters(m_Programs[0], params, &output.usedProperties);
        AllocateUniformCache(m_Caches[0], params, m_FogColorLocations[0], m_FogParamsLocations[0]);
        // The texture count is known only after reflection has filled `params`.
        if (int(params.GetTextureParams().size()) > GetDeviceCaps().maxTextureImageUnits) {
            PrintfConsole("Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.",
                          GetGpuProgramShaderName().c_str());
        } else {
            m_NotSupported = false;
        }
    } else {
        PrintfConsole("Warning: Creation of shader '%s' failed.", GetGpuProgramShaderName().c_str());
    }
}

GlslGpuProgramGLES::~GlslGpuProgramGLES() {
    for (int mode = 0; mode < kFogModeCount; ++mode) {
        if (m_VertexShaders[mode] != 0)
            glDeleteShader(m_VertexShaders[mode]);
        if (m_FragmentShaders[mode] != 0)
            glDeleteShader(m_FragmentShaders[mode]);
        if (m_Programs[mode] != 0)
            glDeleteProgram(m_Programs[mode]);
    }
}

// Returns the mode whose program to use: `fogMode` when its variant exists or can be built, else 0
// for the base program. A failure is remembered, so later calls do not patch and compile again.
// The address of `params` is kept for FogModeOfParameters, so the record has to stay where it is.
// An existing variant returns without filling it.
int GlslGpuProgramGLES::CreateFogVariant(int fogMode, GpuProgramParameters& params, VertexChannelBindings& channels) {
    if (fogMode <= 0 || fogMode >= kFogModeCount || m_FogFailed[fogMode] || m_FragmentText.empty())
        return 0;
    if (m_Programs[fogMode] != 0)
        return fogMode;
    // Copies, because a failed patch may leave its texts half changed and the kept ones serve the
    // other modes.
    std::string vertex = m_VertexText, fragment = m_FragmentText;
    if (!PatchGLSLForFog(vertex, fragment, fogMode,
                         HasRoomForFogVaryings(vertex, GetDeviceCaps().maxVaryingVectors))) {
        PrintfConsole("failed to patch fog code into shader");
        m_FogFailed[fogMode] = true;
        return 0;
    }
    m_Programs[fogMode] = glCreateProgram();
    if (!CompileAndLink(fogMode, vertex, fragment, channels)) {
        // CompileAndLink reported the compile or link log already.
        if (m_VertexShaders[fogMode] != 0)
            glDeleteShader(m_VertexShaders[fogMode]);
        if (m_FragmentShaders[fogMode] != 0)
            glDeleteShader(m_FragmentShaders[fogMode]);
        glDeleteProgram(m_Programs[fogMode]);
        // Zero marks the mode as empty for the other methods and the destructor, which would
        // otherwise use deleted names.
        m_VertexShaders[fogMode] = m_FragmentShaders[fogMode] = m_Programs[fogMode] = 0;
        m_FogFailed[fogMode] = true;
        return 0;
    }
    // The variant's uniforms go into the fog mode's own record: the values prepared from it fit the variant.
    InitGlslParameters(m_Programs[fogMode], params, nullptr);
    // GatherUniforms skips the fog uniforms, so they are looked up by name and given to the cache
    // as its two extra locations. A uniform the linker dropped gives -1.
    m_FogParamsLocations[fogMode] = glGetUniformLocation(m_Programs[fogMode], "_tavro_FogParams");
    m_FogColorLocations[fogMode] = glGetUniformLocation(m_Programs[fogMode], "_tavro_FogColor");
    AllocateUniformCache(m_Caches[fogMode], params, m_FogParamsLocations[fogMode], m_FogColorLocations[fogMode]);
    m_VariantParameters[fogMode] = &params;
    return fogMode;
}

// Matches by address, not by content. Null and the record of the base program give 0.
int GlslGpuProgramGLES::FogModeOfParameters(const GpuProgramParameters* params) const {
    for (int mode = 1; mode < kFogModeCount; ++mode)
        if (params != nullptr && m_Programs[mode] != 0 && m_VariantParameters[mode] == params)
            return mode;
    return 0;
}

void GlslGpuProgramGLES::InitGlslParameters(unsigned program, GpuProgramParameters& params, UsedPropertySet* used) {
    if (program == 0)
        return;
    // The reflection needs the program current (sampler units are written to it); the one current before is
    // current again afterwards, so GL and the device's program shadow agree.
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    glUseProgram(program);
    GatherUniforms(program, params, used, true);
    ConfigureUniformBlocks(params);
    glUseProgram(GLuint(current));
}

// The mode's program must be current: uniform writes go to the current program, and the cache
// would otherwise record a value this one never received.
void GlslGpuProgramGLES::ApplyFogUniforms(int fogMode, const float color[4], float start, float end, float density) {
    if (fogMode <= 0 || fogMode >= kFogModeCount || m_Programs[fogMode] == 0)
        return;
    GlesUniformCache& cache = m_Caches[fogMode];
    if (m_FogColorLocations[fogMode] >= 0)
        cache.SetUniform(4, GpuProgramParameters::kFloat, m_FogColorLocations[fogMode], color);
    // 1.442695 is 1 / ln 2, so exp2(-density * 1.442695 * z) equals e^(-density * z). 1.2011224 is
    // its square root, because mode 3 squares the product.
    float v[4] = {density * 1.2011224f, density * 1.442695f, 0.0f, 0.0f};
    if (fogMode == 1) {
        const float d = end - start;
        // With start 10 and end 110, c is 0.01, v[2] is -0.01 and v[3] is 1.1: the factor is 1 at
        // depth 10, 0.5 at 60 and 0 at 110. When start and end nearly meet, both terms are 0,
        // which avoids the division and gives full fog.
        const float c = std::fabs(d) > 0.0001f ? 1.0f / d : 0.0f;
        v[2] = -c;
        v[3] = end * c;
    }
    if (m_FogParamsLocations[fogMode] >= 0)
        cache.SetUniform(4, GpuProgramParameters::kFloat, m_FogParamsLocations[fogMode], v);
}

bool GlslGpuProgramGLES::CreateFromSource(const std::string& text, VertexChannelBindings& channels) {
    m_Programs[0] = glCreateProgram();
    // Preset because ExtractShaderBlock leaves its output alone when the block is missing. Text
    // outside both blocks goes in front of each stage: common "A" with blocks "V" and "F" gives
    // "AV" and "AF".
    std::string rest = text;
    const std::string vertex = ExtractShaderBlock("VERTEX", text, &rest);
    std::string common = rest;
    const std::string fragment = ExtractShaderBlock("FRAGMENT", rest, &common);
    const std::string vertexText = common + vertex;
    const std::string fragmentText = common + fragment;
    if (CompileAndLink(0, vertexText, fragmentText, channels)) {
        // An empty fragment text tells CreateFogVariant that there is no base to patch.
        m_VertexText = vertexText;
        m_FragmentText = fragmentText;
        return true;
    }
    DumpInfoLog(m_Programs[0], 2, nullptr);
    return false;
}

// The caller creates the program first. On false, shaders created so far stay in the member arrays
// for CreateFogVariant or the destructor to delete.
bool GlslGpuProgramGLES::CompileAndLink(int fogMode, const std::string& vertexText, const std::string& fragmentText,
                                        VertexChannelBindings& channels) {
    const DeviceCaps& caps = GetDeviceCaps();
    const GLuint program = m_Programs[fogMode];
    const bool useCache = GlesProgramBinaryCache::IsEnabled();
    const std::string cacheName = useCache ? GlesProgramBinaryCache::FileNameFor(vertexText, fragmentText) : "";
    uint32_t format = 0;
    std::vector<uint8_t> binary;
    // Attributes are bound for a binary only once there is one (compiling binds them below).
    if (useCache && GlesProgramBinaryCache::Load(cacheName, format, binary)) {
        // Mode 0 needs BindVertexAttributes even with a binary, because it also fills `channels`.
        // A variant only copies locations; the comma turns the void call into true.
        const bool bound = fogMode != 0 ? (CopyAttributeBindings(program, m_Programs[0]), true)
                                        : BindVertexAttributes(vertexText, channels, program);
        if (bound && GlesProgramBinaryCache::LinkBinary(program, format, binary)) {
            m_LoadedFromCache[fogMode] = true;
            return true;
        }
        // Refused or not linking: compiled from the text below, and the file written anew.
    }
    if (caps.maxVertexTextureUnits == 0 &&
        (vertexText.find("texture2D") != std::string::npos || vertexText.find("tex2D") != std::string::npos)) {
        ReportError("GLES20: " + GetGpuProgramShaderName() + ":\n");
        ReportError("GLES20: vprog textures are used, but not supported.\n");
        return false;
    }
    m_VertexShaders[fogMode] = glCreateShader(GL_VERTEX_SHADER);
    if (program == m_Programs[0] && fogMode == 0)
        BindVertexAttributes(vertexText, channels, program);
    else
        CopyAttributeBindings(program, m_Programs[0]);
    if (!CompileShader(m_VertexShaders[fogMode], 0, vertexText))
        return false;

    m_FragmentShaders[fogMode] = glCreateShader(GL_FRAGMENT_SHADER);
    // Added to a local copy, so the kept text stays without the line and a variant built from it
    // gets just one.
    std::string fragment = AddDefaultPrecision(fragmentText, caps.highpFragmentDefault);
    bool compiled = CompileShader(m_FragmentShaders[fogMode], 1, fragment);
    if (!compiled && caps.cubeLodWorkaround &&
        (fragment.find("textureCubeLodEXT") != std::string::npos ||
         fragment.find("textureCubeGradEXT") != std::string::npos)) {
        PrintfConsole("textureCubeLodEXT or textureCubeGradEXT usage detected.\n");
        PrintfConsole("GL_EXT_shader_texture_lod extension is buggy on PowerVR drivers.\n");
        PrintfConsole("replacing textureCubeLodEXT->textureCubeLod and textureCubeGradEXT->textureCubeGradARB as a "
                      "workaround.\n");
        RewriteCubeLodCalls(fragment);
        compiled = CompileShader(m_FragmentShaders[fogMode], 1, fragment);
    }
    if (!compiled)
        return false;

    glAttachShader(program, m_VertexShaders[fogMode]);
    glAttachShader(program, m_FragmentShaders[fogMode]);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        DumpInfoLog(program, 2, nullptr);
        return false;
    }
    // Only a linked program is saved, under the name that the next load of the same texts asks
    // for.
    if (useCache)
        GlesProgramBinaryCache::SaveFromProgram(program, cacheName);
    return true;
}
