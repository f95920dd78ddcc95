/*
 * Finds out what an OpenGL ES 2 or 3 context can do and writes the answers into a DeviceCaps
 * record. Both probes drop the cached extension list, load an entry-point table and make it
 * active, read the driver's strings and limits, then fill in the texture, render-target and buffer
 * flags. Later steps read fields that earlier ones set, such as the GPU family flags and the
 * half-float type, so the order inside a probe matters. The extension list, the two tables and the
 * active pointer are file-wide state shared by both probes, and the GL calls need a current
 * context.
 */
#include "engine/gfx/gles/GlesCaps.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/core/utility/SystemInfo.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlesProgramBinaryCache.h"

namespace {

// GL ES 3 and extension enums that the GL ES 2 headers do not name.
constexpr GLenum kGlMaxSamples = 0x8D57;
// The IMG extension has its own enum for the sample limit; ProbeMultisampleExtensions records
// which of the two ProbeCommon must query.
constexpr GLenum kGlMaxSamplesIMG = 0x9135;
constexpr GLenum kGlMaxColorAttachments = 0x8CDF;
constexpr GLenum kGlMaxDrawBuffers = 0x8824;
constexpr GLenum kGlMaxUniformBlockSize = 0x8A30;
constexpr GLenum kGlMaxVertexUniformComponents = 0x8B4A;
// Core GL ES 3 and the OES extension give the half-float type different values, so each probe
// stores the one its context accepts in caps.halfFloatType.
constexpr GLenum kGlHalfFloat = 0x140B;
constexpr GLenum kGlHalfFloatOES = 0x8D61;
constexpr GLenum kGlMaxTextureMaxAnisotropy = 0x84FF;
constexpr GLenum kGlRedEXT = 0x1903;
constexpr GLenum kGlRGEXT = 0x8227;

// Render-texture format numbers.
enum {
    // These values index DeviceCaps::renderTextureFormatSupported, so changing one moves the flag
    // that both probes write for that format.
    kRTFormatARGB32 = 0,
    kRTFormatDepth = 1,
    kRTFormatARGBHalf = 2,
    kRTFormatShadowMap = 3,
    kRTFormatRGB565 = 4,
    kRTFormatARGB4444 = 5,
    kRTFormatARGB1555 = 6,
    kRTFormatDefault = 7,
    kRTFormat8 = 8,
    kRTFormatDefaultHDR = 9,
    kRTFormat10 = 10,
    kRTFormatARGBFloat = 11,
    kRTFormatRGFloat = 12,
    kRTFormatRGHalf = 13,
    kRTFormatRFloat = 14,
    kRTFormatRHalf = 15,
    kRTFormatR8 = 16,
    kRTFormatARGBInt = 17,
    kRTFormatRGInt = 18,
    kRTFormatRInt = 19,
};

// One table per device kind, both with static storage, so the pointer in g_ActiveEntryPoints stays
// valid after the probe returns. The other table keeps its contents when one is reloaded.
GlesEntryPoints g_Gles20EntryPoints;
GlesEntryPoints g_Gles30EntryPoints;
const GlesEntryPoints* g_ActiveEntryPoints = nullptr;

// Separate from g_HasExtensions because "asked, and the driver returned null" differs from "not
// asked yet": the first must not trigger another query.
bool g_ExtensionsRead = false;
bool g_HasExtensions = false;
std::string g_Extensions;

// Returns a pointer into g_Extensions, or null when the driver gave no list. The pointer holds
// only until ResetGlesExtensionCache clears the string, so callers use it at once and do not store
// it.
const char* ReadExtensions() {
    if (!g_ExtensionsRead) {
        // Asked once, whatever the answer: a null list stays null, so every later query agrees with the capabilities
        // probed from it (the next device creation asks again).
        const GLubyte* text = GetGlesFunctions().GetString(GL_EXTENSIONS);
        g_ExtensionsRead = true;
        g_HasExtensions = text != nullptr;
        g_Extensions = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    return g_HasExtensions ? g_Extensions.c_str() : nullptr;
}

// By the name, then with each vendor suffix; the first found wins.
void* FindWithSuffixes(const char* name) {
    if (void* found = FindGLEntryPoint(name))
        return found;
    for (const char* suffix : {"KHR", "OES", "EXT", "NV"}) {
        const std::string full = std::string(name) + suffix;
        if (void* found = FindGLEntryPoint(full.c_str()))
            return found;
    }
    // For "glMapBufferRange" the names tried are glMapBufferRange, then the same with KHR, OES,
    // EXT and NV. Null means that none of the five was found.
    return nullptr;
}

// GL leaves the output untouched when it rejects an enum, so `preset` is what the caller gets for
// a limit this context does not know. Without the initial value the result would be indeterminate.
int GetInt(GLenum name, int preset = 0) {
    GLint value = preset;
    GetGlesFunctions().GetIntegerv(name, &value);
    return value;
}

// Replaces a null driver string with a placeholder, because building a std::string from null is
// undefined; the callers can then search and print the result without a check.
std::string GetText(GLenum name) {
    const GLubyte* text = GetGlesFunctions().GetString(name);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string("<unknown>");
}

// Fills a table with the functions that GL ES 2 offers only through extensions. A pointer found
// here does not prove support: the probes also require the matching extension name before they set
// a capability.
void LoadGles20EntryPoints(GlesEntryPoints& e) {
    // Clears whatever an earlier device left in the table, including the GL ES 3 fields that this
    // function does not look up itself.
    e = GlesEntryPoints();
    e.PushGroupMarker = FindGLEntryPoint("glPushGroupMarkerEXT");
    e.PopGroupMarker = FindGLEntryPoint("glPopGroupMarkerEXT");
    e.AlphaFuncQCOM = FindGLEntryPoint("glAlphaFuncQCOM");
    e.QueryCounter = FindGLEntryPoint("glQueryCounterEXT");
    // The timer-query functions exist under EXT and NV names; NV is tried just for the ones that
    // EXT did not supply.
    if (e.QueryCounter == nullptr)
        e.QueryCounter = FindGLEntryPoint("glQueryCounterNV");
    e.GetQueryObjectui64v = FindGLEntryPoint("glGetQueryObjectui64vEXT");
    if (e.GetQueryObjectui64v == nullptr)
        e.GetQueryObjectui64v = FindGLEntryPoint("glGetQueryObjectui64vNV");
    e.DebugMessageControl = FindGLEntryPoint("glDebugMessageControlKHR");
    e.DebugMessageCallback = FindGLEntryPoint("glDebugMessageCallbackKHR");
    // The unsuffixed names are tried only when both KHR names are missing, so the control and
    // callback functions come from the same naming set. If just one KHR name is found, the other
    // stays null and ProbeCommon leaves hasDebugKHR false.
    if (e.DebugMessageControl == nullptr && e.DebugMessageCallback == nullptr) {
        e.DebugMessageControl = FindGLEntryPoint("glDebugMessageControl");
        e.DebugMessageCallback = FindGLEntryPoint("glDebugMessageCallback");
    }
    e.GenQueries = FindWithSuffixes("glGenQueries");
    e.DeleteQueries = FindWithSuffixes("glDeleteQueries");
    e.BeginQuery = FindWithSuffixes("glBeginQuery");
    e.EndQuery = FindWithSuffixes("glEndQuery");
    e.GetQueryObjectuiv = FindWithSuffixes("glGetQueryObjectuiv");
    e.MapBufferRange = FindWithSuffixes("glMapBufferRange");
    e.FlushMappedBufferRange = FindWithSuffixes("glFlushMappedBufferRange");
    e.UnmapBuffer = FindWithSuffixes("glUnmapBuffer");
    e.GetProgramBinary = FindGLEntryPoint("glGetProgramBinaryOES");
    e.ProgramBinary = FindGLEntryPoint("glProgramBinaryOES");
    g_ActiveEntryPoints = &e;
    e.DiscardFramebufferEXT = FindWithSuffixes("glDiscardFramebufferEXT");
    e.MapBufferOES = FindWithSuffixes("glMapBufferOES");
    e.DrawBuffersNV = FindWithSuffixes("glDrawBuffersNV");
    // These three stay null until ProbeMultisampleExtensions finds a complete set, or until the GL
    // ES 3 loader puts the core storage function in.
    e.RenderbufferStorageMultisample = nullptr;
    e.ResolveMultisampleFramebufferAPPLE = nullptr;
    e.FramebufferTexture2DMultisample = nullptr;
}

// Chooses the multisampling path on GL ES 2 from two extension families. Each needs both of its
// functions, and a half-found pair is dropped. Runs before ProbeCommon, which reads hasMultisample
// and maxSamplesQuery to ask for the sample count.
void ProbeMultisampleExtensions(DeviceCaps& caps, GlesEntryPoints& e) {
    if (HasGLExtension("GL_APPLE_framebuffer_multisample")) {
        e.RenderbufferStorageMultisample = FindGLEntryPoint("glRenderbufferStorageMultisampleAPPLE");
        e.ResolveMultisampleFramebufferAPPLE = FindGLEntryPoint("glResolveMultisampleFramebufferAPPLE");
        if (e.RenderbufferStorageMultisample != nullptr && e.ResolveMultisampleFramebufferAPPLE != nullptr) {
            caps.hasAppleMultisample = true;
            caps.maxSamplesQuery = kGlMaxSamples;
        } else {
            // Storage without resolve, or the reverse, is of no use: clearing both keeps a
            // non-null pointer in the table equal to a usable path.
            e.RenderbufferStorageMultisample = nullptr;
            e.ResolveMultisampleFramebufferAPPLE = nullptr;
        }
    }
    // IMG wins when the driver lists both variants. The names and the limit enum are all picked by
    // this one flag, so functions and enum of different extensions do not mix.
    const bool img = HasGLExtension("GL_IMG_multisampled_render_to_texture");
    if (img || HasGLExtension("GL_EXT_multisampled_render_to_texture")) {
        void* storage =
            FindGLEntryPoint(img ? "glRenderbufferStorageMultisampleIMG" : "glRenderbufferStorageMultisampleEXT");
        void* attach =
            FindGLEntryPoint(img ? "glFramebufferTexture2DMultisampleIMG" : "glFramebufferTexture2DMultisampleEXT");
        if (storage != nullptr && attach != nullptr) {
            caps.hasMultisampledRenderToTexture = true;
            caps.maxSamplesQuery = img ? kGlMaxSamplesIMG : kGlMaxSamples;
            // Replaces the APPLE storage function if that was found too, since storage has to come
            // from the same extension as the attach call. hasAppleMultisample stays set in that
            // case.
            e.RenderbufferStorageMultisample = storage;
            e.FramebufferTexture2DMultisample = attach;
        } else {
            e.FramebufferTexture2DMultisample = nullptr;
        }
    }
    // Only render-to-texture multisampling resolves by itself; the APPLE path needs an explicit
    // resolve call, so it counts for hasMultisample but not here.
    caps.hasMultisampleAutoResolve = caps.hasMultisampledRenderToTexture;
    caps.hasMultisample = caps.hasAppleMultisample || caps.hasMultisampledRenderToTexture;
}

// Strings, limits and GPU family: both device kinds, after the entry points.
void ProbeCommon(DeviceCaps& caps, const GlesEntryPoints& e) {
    caps.vendorID = caps.rendererID = 0;
    caps.rendererName = GetText(GL_RENDERER);
    caps.vendorName = GetText(GL_VENDOR);
    caps.versionText = GetText(GL_VERSION);
    caps.driverVersion = ParseGlesDriverVersion(caps.versionText);
    caps.versionName = caps.versionText;
    caps.videoMemoryMB = VideoMemoryFromPhysicalMB(SystemInfo::GetPhysicalMemoryMB());
    caps.maxVertexAttributes = GetInt(GL_MAX_VERTEX_ATTRIBS);
    caps.maxVaryingVectors = GetInt(GL_MAX_VARYING_VECTORS);
    caps.maxVertexTextureUnits = GetInt(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS);
    // Zero means that no extension picked an enum, as on GL ES 3, where the core enum applies.
    if (caps.maxSamplesQuery == 0)
        caps.maxSamplesQuery = kGlMaxSamples;
    // Asked only with multisampling present, because plain GL ES 2 does not know the enum.
    // Otherwise maxSamples keeps the value the record came with.
    if (caps.hasMultisample)
        caps.maxSamples = GetInt(caps.maxSamplesQuery);
    const std::string& name = caps.rendererName;
    caps.isPowerVR = name.find("PowerVR") != std::string::npos;
    caps.isMali = name.find("Mali") != std::string::npos;
    caps.isAdreno = name.find("Adreno") != std::string::npos;
    caps.isTegra = name.find("Tegra") != std::string::npos;
    caps.isIntel = name.find("Intel") != std::string::npos;
    // The platform's GPUs are all of one family: its rules apply whatever the name says.
    caps.isPowerVR = true;
    caps.clearTargetsAtStart = true;
    caps.clearIsViewportLimited = true;
    // The extension name and both pointers are required: the name tells that the driver supports
    // the feature, the pointers that it can be called.
    caps.hasDebugMarkers =
        HasGLExtension("GL_EXT_debug_marker") && e.PushGroupMarker != nullptr && e.PopGroupMarker != nullptr;
    caps.hasAlphaTestQCOM = HasGLExtension("GL_QCOM_alpha_test") && e.AlphaFuncQCOM != nullptr;
    caps.hasDebugKHR =
        HasGLExtension("GL_KHR_debug") && e.DebugMessageControl != nullptr && e.DebugMessageCallback != nullptr;
    caps.avoidBufferSubData = false;
    caps.forceBufferObjects = false;

    // Device facts, then the extension list, for whoever reads a run's log on another machine.
    PrintfConsole("Renderer: %s\n", caps.rendererName.c_str());
    PrintfConsole("Vendor:   %s\n", caps.vendorName.c_str());
    PrintfConsole("Version:  %s\n", caps.versionText.c_str());
    // A null list is only logged. The probe goes on, and HasGLExtension then answers false to
    // every name.
    if (const char* extensions = ReadExtensions()) {
        PrintLongTextLines(extensions);
    } else {
        PrintfConsole("glGetString(GL_EXTENSIONS) - failure\n");
    }
    // Keeps an address inside the caller's record, so the record must stay in place for as long as
    // this pointer is read.
    g_GlesSpecificCaps = &caps.maxVertexAttributes;
}

void ProbeAnisotropyAndUnits(DeviceCaps& caps) {
    caps.hasAnisoFilter = HasGLExtension("GL_EXT_texture_filter_anisotropic");
    // The limit is queried only when the extension is listed, since the enum belongs to it; 1
    // means no anisotropic filtering.
    caps.maxAnisotropy = caps.hasAnisoFilter ? GetInt(kGlMaxTextureMaxAnisotropy, 1) : 1;
    // Holds the unit count within 1 to 32: a driver reporting 96 gives 32, one reporting 0 gives
    // 1, and a rejected query falls back to the preset of 32. All three limits share the result.
    const int units = std::clamp(GetInt(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 32), 1, 32);
    caps.maxTextureImageUnits = caps.maxTextureCoords = caps.maxTextureUnits = units;
}

void ProbeTextureSizes(DeviceCaps& caps) {
    caps.maxTextureSize = GetInt(GL_MAX_TEXTURE_SIZE);
    caps.maxCubemapSize = GetInt(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    // Render textures take the renderbuffer limit rather than the texture limit, as their depth or
    // multisampled storage can be a renderbuffer.
    caps.maxRenderTextureSize = GetInt(GL_MAX_RENDERBUFFER_SIZE);
}

// Sets the compressed formats and BGRA32 from extension names alone, for both device kinds. The
// probes call it first and then write the formats where GL ES 2 and GL ES 3 differ.
void ProbeCompressedFormats(DeviceCaps& caps) {
    bool* f = caps.textureFormatSupported;
    f[kTexFormatBGRA32] = HasGLExtension("GL_APPLE_texture_format_BGRA8888") ||
                          HasGLExtension("GL_EXT_texture_format_BGRA8888") ||
                          HasGLExtension("GL_IMG_texture_format_BGRA8888");
    // The s3tc extension covers DXT1, DXT3 and DXT5 together; the other names each add a single
    // format, so a driver may end up with DXT1 only.
    const bool s3tc = HasGLExtension("GL_EXT_texture_compression_s3tc");
    f[kTexFormatDXT1] = s3tc || HasGLExtension("GL_EXT_texture_compression_dxt1");
    f[kTexFormatDXT3] = s3tc || HasGLExtension("GL_CHROMIUM_texture_compression_dxt3") ||
                        HasGLExtension("GL_ANGLE_texture_compression_dxt3");
    f[kTexFormatDXT5] = s3tc || HasGLExtension("GL_CHROMIUM_texture_compression_dxt5") ||
                        HasGLExtension("GL_ANGLE_texture_compression_dxt5");
    const bool pvrtc = HasGLExtension("GL_IMG_texture_compression_pvrtc");
    // Relies on the four PVRTC formats having consecutive numbers from kTexFormatPVRTC_RGB2; a
    // format inserted among them would take the PVRTC flag.
    for (int format = kTexFormatPVRTC_RGB2; format < kTexFormatPVRTC_RGB2 + 4; ++format)
        f[format] = pvrtc;
    const bool atc =
        HasGLExtension("GL_AMD_compressed_ATC_texture") || HasGLExtension("GL_ATI_texture_compression_atitc");
    f[kTexFormatATC_RGB4] = f[kTexFormatATC_RGBA8] = atc;
}

} // namespace

// Whether an 8 x 8 texture of the format can be a colour attachment. The scratch objects are made by the caller.
bool TestRenderFormat(const RenderFormatProbe& probe, unsigned internalFormat, unsigned format, unsigned type) {
    GlesFunctions& gl = GetGlesFunctions();
    // The same texture gets new storage on each call, so one scratch texture serves all formats in
    // turn. Nearest filtering and edge clamping suit a texture with a single level.
    gl.BindTexture(GL_TEXTURE_2D, probe.texture);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The null data pointer only allocates storage. The 8 x 8 size must equal that of the depth
    // renderbuffer, because GL ES 2 calls a framebuffer incomplete when its attachments differ in
    // size.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(internalFormat), 8, 8, 0, format, type, nullptr);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, probe.texture, 0);
    // Depth is attached in every test, so a format counts as supported only if it also works
    // together with a depth buffer.
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, probe.depth);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindTexture(GL_TEXTURE_2D, 0);
    return complete;
}

namespace {

// Tests the optional render-texture formats by building a small framebuffer for each. Needs
// caps.halfFloatType set beforehand. Formats whose extensions are missing are not written, so
// their flags keep the value the record came with.
void ProbeGles20RenderTextureFormats(DeviceCaps& caps) {
    GlesFunctions& gl = GetGlesFunctions();
    bool* rt = caps.renderTextureFormatSupported;
    rt[kRTFormatARGB32] = true;
    const bool textureRG = HasGLExtension("GL_EXT_texture_rg");
    rt[kRTFormatR8] = textureRG;

    // The bindings are saved because the framebuffer in use when a device is created need not be
    // number 0, so binding 0 afterwards could lose the caller's target. The 2D texture binding is
    // not saved and ends up as 0.
    const GLint savedFramebuffer = GetInt(GL_FRAMEBUFFER_BINDING);
    const GLint savedRenderbuffer = GetInt(GL_RENDERBUFFER_BINDING);
    GLuint framebuffer = 0, renderbuffer = 0, texture = 0;
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.GenRenderbuffers(1, &renderbuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 8);
    gl.GenTextures(1, &texture);
    // ES 2 storage takes unsized formats: the internal format is the data's.
    const RenderFormatProbe probe{texture, renderbuffer};

    rt[kRTFormatRGB565] = TestRenderFormat(probe, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
    rt[kRTFormatARGB4444] = TestRenderFormat(probe, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
    rt[kRTFormatARGB1555] = TestRenderFormat(probe, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1);
    // Two extensions are needed: one allows float data in a texture, the other allows rendering to
    // it. The one- and two-channel variants also need GL_EXT_texture_rg for their formats.
    if (HasGLExtension("GL_OES_texture_float") && HasGLExtension("GL_EXT_color_buffer_float")) {
        rt[kRTFormatARGBFloat] = TestRenderFormat(probe, GL_RGBA, GL_RGBA, GL_FLOAT);
        if (textureRG) {
            rt[kRTFormatRFloat] = TestRenderFormat(probe, kGlRedEXT, kGlRedEXT, GL_FLOAT);
            rt[kRTFormatRGFloat] = TestRenderFormat(probe, kGlRGEXT, kGlRGEXT, GL_FLOAT);
        }
    }
    if (HasGLExtension("GL_OES_texture_half_float") && HasGLExtension("GL_EXT_color_buffer_half_float")) {
        // The type is the OES value that ProbeGLES20Caps stored, not the core GL ES 3 one, which a
        // GL ES 2 texture call does not accept.
        rt[kRTFormatARGBHalf] = TestRenderFormat(probe, GL_RGBA, GL_RGBA, caps.halfFloatType);
        if (textureRG) {
            rt[kRTFormatRHalf] = TestRenderFormat(probe, kGlRedEXT, kGlRedEXT, caps.halfFloatType);
            rt[kRTFormatRGHalf] = TestRenderFormat(probe, kGlRGEXT, kGlRGEXT, caps.halfFloatType);
        }
    }

    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    // Deleting a bound framebuffer or renderbuffer resets its binding to 0, so the saved bindings
    // are put back after the deletions.
    gl.DeleteTextures(1, &texture);
    gl.DeleteRenderbuffers(1, &renderbuffer);
    gl.DeleteFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, GLuint(savedFramebuffer));
    gl.BindRenderbuffer(GL_RENDERBUFFER, GLuint(savedRenderbuffer));
}

} // namespace

const GlesEntryPoints* GetActiveGlesEntryPoints() {
    return g_ActiveEntryPoints;
}

bool HasGLExtension(const char* name) {
    // An empty name would match at every position, and a name with a blank could match across two
    // neighbouring extensions, so both are refused before the search.
    if (name == nullptr || name[0] == '\0' || std::strchr(name, ' ') != nullptr)
        return false;
    const char* extensions = ReadExtensions();
    if (extensions == nullptr)
        return false;
    const size_t length = std::strlen(name);
    // A plain substring hit is not enough: GL_OES_depth_texture also occurs at the start of
    // GL_OES_depth_texture_cube_map. There the character after the match is '_', so the search
    // goes on from the next position until a whole word is found or the list ends.
    for (const char* at = std::strstr(extensions, name); at != nullptr; at = std::strstr(at + 1, name)) {
        // The first test also guards the second: at the start of the list there is no character
        // before the match to read.
        const bool startsWord = at == extensions || at[-1] == ' ';
        const bool endsWord = at[length] == '\0' || at[length] == ' ';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

// Both probes call this first, so that a new context is not judged by the previous one's list.
// Pointers handed out by ReadExtensions are invalid afterwards.
void ResetGlesExtensionCache() {
    g_ExtensionsRead = false;
    g_HasExtensions = false;
    g_Extensions.clear();
}

// Finds the first three blanks and returns what follows the third. "OpenGL ES 3.0 build 1.2" has
// them at 6, 9 and 13, so the result starts at 14: "build 1.2". "OpenGL ES 2.0" has only two
// blanks and gives "n/a".
std::string ParseGlesDriverVersion(const std::string& text) {
    // One byte outside ASCII rejects the whole text. The unsigned type matters: with a signed char
    // such bytes would be negative and pass the comparison.
    for (unsigned char c : text)
        if (c >= 0x80)
            return "n/a";
    size_t spaces[3];
    size_t from = 0;
    for (size_t& space : spaces) {
        space = text.find(' ', from);
        if (space == std::string::npos)
            return "n/a";
        from = space + 1;
    }
    // Since all three blanks were found, the positions after them lie within the text or at its
    // end, which compare and substr accept. The third word only has to begin with a digit.
    const bool ok = text.compare(0, 6, "OpenGL") == 0 && text.compare(spaces[0] + 1, 2, "ES") == 0 &&
                    spaces[1] + 1 < text.size() && text[spaces[1] + 1] >= '0' && text[spaces[1] + 1] <= '9';
    return ok ? text.substr(spaces[2] + 1) : std::string("n/a");
}

// For 3000 MB the power grows to 4096 and the result is 1024; an exact 4096 also gives 1024. The
// division is on integers, so 2 MB gives 0 just as the early return does for 1 or less.
float VideoMemoryFromPhysicalMB(long long physicalMB) {
    if (physicalMB <= 1)
        return 0.0f;
    long long power = 1;
    while (power < physicalMB)
        power <<= 1;
    return float(power / 4);
}

// Support for most features is read from the extension list here, because the GL ES 2 core
// guarantees few of them. Multisampling is probed before ProbeCommon, and the GPU family flags
// that ProbeCommon sets steer the choices further down.
void ProbeGLES20Caps(DeviceCaps& caps) {
    ResetGlesExtensionCache();
    GlesEntryPoints& e = g_Gles20EntryPoints;
    LoadGles20EntryPoints(e);
    ProbeMultisampleExtensions(caps, e);
    ProbeCommon(caps, e);
    // Has to precede ProbeGles20RenderTextureFormats, which passes this type to its half-float
    // tests.
    caps.halfFloatType = kGlHalfFloatOES;
    // The cache is initialised only if the extension is listed, as the second operand is not
    // evaluated otherwise; the flag needs both to succeed.
    caps.hasProgramBinary =
        HasGLExtension("GL_OES_get_program_binary") && GlesProgramBinaryCache::Initialize(GetTemporaryCachePath());
    caps.hasUniformBuffers = false;
    caps.highpFragmentDefault = caps.isTegra ? true : caps.isAdreno;

    caps.shaderLevel = 30;
    caps.maxLights = 4;
    ProbeAnisotropyAndUnits(caps);
    ProbeTextureSizes(caps);
    caps.hasMipLevelBias = HasGLExtension("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = HasGLExtension("GL_APPLE_texture_max_level");
    caps.hasBlendSameSideColorFactors = caps.hasSeparateBlend = caps.hasBlendSubtract = true;
    caps.hasBlendMinMax = HasGLExtension("GL_EXT_blend_minmax");
    caps.textureLoadFlag = false;
    caps.renderTextureDepthFlag = true;
    caps.supports3DTextures = false;
    // The conditional applies to the whole "or": 2 when either extension is listed, 1 when neither
    // is. GL ES 3 uses 2 without asking.
    caps.npotSupport =
        HasGLExtension("GL_OES_texture_npot") || HasGLExtension("GL_ARB_texture_non_power_of_two") ? 2 : 1;
    caps.npotRenderTextures = caps.npotSupport;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
    caps.suppressNativeShadowKeywords = false;
    caps.renderLoopFlag = false;

    ProbeCompressedFormats(caps);
    caps.textureFormatSupported[kTexFormatARGB4444] = false;
    caps.textureFormatSupported[kTexFormatARGB32] = false;
    caps.textureFormatSupported[8] = false;
    caps.textureFormatSupported[9] = false;
    // ETC1 is an extension on GL ES 2, while ProbeGLES30Caps sets the same flag unconditionally.
    caps.textureFormatSupported[kTexFormatETC_RGB4] = HasGLExtension("GL_OES_compressed_ETC1_RGB8_texture");
    ProbeGles20RenderTextureFormats(caps);

    const bool packedDepthStencil = HasGLExtension("GL_OES_packed_depth_stencil");
    caps.hasStencil = caps.hasTwoSidedStencil = caps.hasRenderTargetStencil = packedDepthStencil;
    // Must come before hasStencilInDepthTexture is derived, which then turns false as well.
    // hasDepthStencilTexture is built from packedDepthStencil and is not affected.
    if (caps.isAdreno && !HasGLExtension("GL_OES_depth_texture_cube_map"))
        caps.hasRenderTargetStencil = false;
    caps.hasNativeDepthTexture = HasGLExtension("GL_OES_depth_texture") || HasGLExtension("GL_GOOGLE_depth_texture");
    caps.hasStencilInDepthTexture = caps.hasRenderTargetStencil && caps.hasNativeDepthTexture;
    caps.hasDepthStencilTexture = packedDepthStencil && caps.hasNativeDepthTexture;
    caps.hasDepth24 = HasGLExtension("GL_OES_depth24");
    caps.hasNativeShadowMap = HasGLExtension("GL_EXT_shadow_samplers");
    caps.renderTextureFormatSupported[kRTFormat8] = false;
    caps.renderTextureFormatSupported[kRTFormat10] = false;
    // The depth and shadow-map formats follow the texture capabilities found just above, so these
    // lines come after them.
    caps.renderTextureFormatSupported[kRTFormatDepth] = caps.hasNativeDepthTexture;
    caps.renderTextureFormatSupported[kRTFormatShadowMap] = caps.hasNativeShadowMap;

    caps.hasHalfVertexFormats = HasGLExtension("GL_OES_vertex_half_float");
    caps.swapVertexColorBytes = false;
    caps.hasSRGB = HasGLExtension("GL_EXT_sRGB") && HasGLExtension("GL_NV_sRGB_formats");
    caps.noShadowCascades = true;
    caps.hasDepthNonlinear = HasGLExtension("GL_NV_depth_nonlinear");

    caps.hasMapBuffer = HasGLExtension("GL_OES_mapbuffer") && e.MapBufferOES != nullptr && e.UnmapBuffer != nullptr;
    caps.hasMapBufferRange =
        HasGLExtension("GL_EXT_map_buffer_range") && e.MapBufferRange != nullptr && e.UnmapBuffer != nullptr;

    // Several colour outputs need both NV extensions and the function itself. The count is held to
    // 1 to 4, so a driver reporting 8 gives 4; without the function maxRenderTargets is not
    // written.
    if (HasGLExtension("GL_NV_draw_buffers") && HasGLExtension("GL_NV_fbo_color_attachments")) {
        caps.hasNVDrawBuffers = e.DrawBuffersNV != nullptr;
        if (caps.hasNVDrawBuffers)
            caps.maxRenderTargets = std::clamp(GetInt(kGlMaxDrawBuffers), 1, 4);
    } else {
        caps.hasNVDrawBuffers = false;
    }
    // The colour-mask rule is for one generation of handheld under one system version range; the shell knows both.
    const GfxDeviceShellHooks& shell = GetGfxDeviceShellHooks();
    // The hook is optional: when the shell supplies none, the workaround stays off.
    caps.colorMaskWorkaround = shell.needsColorMaskWorkaround != nullptr && shell.needsColorMaskWorkaround();

    caps.isMaliCopy = caps.isMali;
    caps.finishBeforeTextureReupload = false;
    caps.skipNearZeroAlphaTest = caps.isPowerVR || caps.isAdreno;
    caps.sharedDynamicBuffers = false;
    caps.hasDiscardFramebuffer = HasGLExtension("GL_EXT_discard_framebuffer") && e.DiscardFramebufferEXT != nullptr;
    caps.hasHalfFloatLinearFilter = HasGLExtension("GL_OES_texture_half_float_linear");
    if (caps.isPowerVR || caps.isAdreno) {
        caps.clientArraysForDynamic = caps.clientIndicesForCustomDraws = true;
        // Within this branch the wait is kept to Adreno drivers whose version text contains
        // "OpenGL ES 2"; an Adreno driver that reports version 3 goes without it.
        caps.finishBeforeTextureReupload = caps.isAdreno && caps.versionText.find("OpenGL ES 2") != std::string::npos;
    } else {
        caps.clientArraysForDynamic = caps.isMali;
        caps.clientIndicesForCustomDraws = true;
        caps.finishBeforeTextureReupload = false;
    }
    caps.zeroColorMaskAsBlend = false;
}

// The common extension entry points first, then the GL ES 3 core functions over them; the table becomes current.
static GlesEntryPoints& LoadGLES3EntryPoints() {
    GlesEntryPoints& e = g_Gles30EntryPoints;
    LoadGles20EntryPoints(e);
    // The core lookups overwrite the suffixed results even when they return null, so on GL ES 3
    // these entries hold the core function or nothing.
    e.GenQueries = FindGLEntryPoint("glGenQueries");
    e.DeleteQueries = FindGLEntryPoint("glDeleteQueries");
    e.BeginQuery = FindGLEntryPoint("glBeginQuery");
    e.EndQuery = FindGLEntryPoint("glEndQuery");
    e.GetQueryObjectuiv = FindGLEntryPoint("glGetQueryObjectuiv");
    e.GetProgramBinary = FindGLEntryPoint("glGetProgramBinary");
    e.ProgramBinary = FindGLEntryPoint("glProgramBinary");
    e.GetActiveUniformBlockiv = FindGLEntryPoint("glGetActiveUniformBlockiv");
    e.GetActiveUniformBlockName = FindGLEntryPoint("glGetActiveUniformBlockName");
    e.UniformBlockBinding = FindGLEntryPoint("glUniformBlockBinding");
    e.GetActiveUniformsiv = FindGLEntryPoint("glGetActiveUniformsiv");
    e.FlushMappedBufferRange = FindGLEntryPoint("glFlushMappedBufferRange");
    e.MapBufferRange = FindGLEntryPoint("glMapBufferRange");
    e.UnmapBuffer = FindGLEntryPoint("glUnmapBuffer");
    e.BindBufferBase = FindGLEntryPoint("glBindBufferBase");
    e.RenderbufferStorageMultisample = FindGLEntryPoint("glRenderbufferStorageMultisample");
    g_ActiveEntryPoints = &e;
    return e;
}

// What differs from GL ES 2 around the shared probe, in this order.
static void InitGLES3BaseCaps(DeviceCaps& caps) {
    GlesEntryPoints& e = LoadGLES3EntryPoints();
    // Set before ProbeCommon, which queries the sample limit only when this flag is true.
    caps.hasMultisample = true;
    // Multisampled surfaces are renderbuffers resolved by blitting: a render texture never resolves implicitly here,
    // even where the driver lists the render-to-texture extension (the GL ES 3 device does not attach through it).
    caps.hasMultisampleAutoResolve = false;
    ProbeCommon(caps, e);
    // Applied after ProbeCommon has written the driver's limit: a reported 16 becomes 11, while a
    // reported 8 stays 8.
    caps.maxVertexAttributes = std::min(caps.maxVertexAttributes, 11);
    caps.halfFloatType = kGlHalfFloat;
    // Program binaries are part of core GL ES 3, so no extension is checked and the cache's
    // initialisation alone decides.
    caps.hasProgramBinary = GlesProgramBinaryCache::Initialize(GetTemporaryCachePath());
    caps.hasUniformBuffers = true;
    caps.resetProgramRecordsOnBind = true;
    caps.highpFragmentDefault = true;
}

// Much of what GL ES 2 looks up is core in GL ES 3 and is simply set to true here. The extension
// list still decides on ASTC, on float and half-float render targets and on the optional features
// probed by the shared helpers.
void ProbeGLES30Caps(DeviceCaps& caps) {
    ResetGlesExtensionCache();
    InitGLES3BaseCaps(caps);

    caps.shaderLevel = 30;
    caps.maxLights = 4;
    ProbeAnisotropyAndUnits(caps);
    caps.maxRenderTargets = std::min(GetInt(kGlMaxColorAttachments, 0), 4);
    ProbeTextureSizes(caps);
    caps.hasMipLevelBias = caps.hasMipMaxLevel = true;
    caps.hasBlendSameSideColorFactors = caps.hasSeparateBlend = caps.hasBlendSubtract = caps.hasBlendMinMax = true;
    caps.textureLoadFlag = false;
    caps.renderTextureDepthFlag = false;
    caps.supports3DTextures = true;
    caps.npotSupport = caps.npotRenderTextures = 2;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
    caps.suppressNativeShadowKeywords = false;
    caps.renderLoopFlag = false;

    ProbeCompressedFormats(caps);
    caps.textureFormatSupported[kTexFormatARGB4444] = false;
    caps.textureFormatSupported[kTexFormatETC_RGB4] = true;
    // Both loops include their last format and rely on the numbers between the ends belonging to
    // the same family. ETC2 and EAC are mandatory in GL ES 3, ASTC is not.
    for (int format = kTexFormatEAC_R; format <= kTexFormatETC2_RGBA8; ++format)
        caps.textureFormatSupported[format] = true;
    const bool astc = HasGLExtension("GL_KHR_texture_compression_astc_ldr");
    for (int format = kTexFormatASTC_First; format <= kTexFormatASTC_Last; ++format)
        caps.textureFormatSupported[format] = astc;

    bool* rt = caps.renderTextureFormatSupported;
    // Set without building test framebuffers, unlike on GL ES 2.
    for (int format :
         {kRTFormatARGB32, kRTFormatDepth, kRTFormatShadowMap, kRTFormatRGB565, kRTFormatARGB4444, kRTFormatARGB1555,
          kRTFormatDefault, kRTFormat8, kRTFormatR8, kRTFormatARGBInt, kRTFormatRGInt, kRTFormatRInt})
        rt[format] = true;
    rt[kRTFormat10] = false;
    // The float extension enables all seven formats; the half-float one alone enables just the
    // three half formats and leaves kRTFormatDefaultHDR unwritten. With neither, these flags keep
    // the values the record came with.
    if (HasGLExtension("GL_EXT_color_buffer_float")) {
        for (int format : {kRTFormatARGBHalf, kRTFormatDefaultHDR, kRTFormatARGBFloat, kRTFormatRGFloat,
                           kRTFormatRGHalf, kRTFormatRFloat, kRTFormatRHalf})
            rt[format] = true;
    } else if (HasGLExtension("GL_EXT_color_buffer_half_float")) {
        rt[kRTFormatARGBHalf] = rt[kRTFormatRGHalf] = rt[kRTFormatRHalf] = true;
    }
    caps.hasTwoSidedStencil = caps.hasHalfVertexFormats = caps.hasNativeShadowMap = caps.hasStencil = true;
    caps.hasRenderTargetStencil = caps.hasNativeDepthTexture = caps.hasStencilInDepthTexture = true;
    caps.hasDepthStencilTexture = true;
    caps.swapVertexColorBytes = caps.hasSRGB = caps.noShadowCascades = caps.noShadowCascadesNext = false;
    caps.suppressNativeShadowKeywords = false;

    caps.isMaliEmulator = caps.rendererName.find("Mali OpenGL ES Emulator") != std::string::npos;
    caps.flushBeforeTransformFeedback = caps.isMaliEmulator;
    // ProbeCommon has set avoidBufferSubData to false, so Adreno gets false here and the other
    // GPUs get true.
    caps.mapBuffersForDynamic = caps.isAdreno ? caps.avoidBufferSubData : true;
    caps.dynamicBufferFlagA = caps.dynamicBufferFlagB = false;
    // False only on the Mali emulator when the binary cache could not be initialised.
    caps.programBinaryUsable = caps.hasProgramBinary || !caps.isMaliEmulator;
    caps.hasTransformFeedbackSkinning = true;
    caps.maxUniformBlockSize = GetInt(kGlMaxUniformBlockSize);
    caps.maxVertexUniformComponents = GetInt(kGlMaxVertexUniformComponents);
    caps.uniformBufferSkinning = !caps.isAdreno;
}
