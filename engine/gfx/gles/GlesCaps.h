#pragma once

#include <string>

struct DeviceCaps;

// Capability probing of the GL ES devices: entry points looked up by name, support decided from the extension string
// only (a driver may hand out an entry point for a function it does not support), and the capability record filled
// from the strings and limits the driver reports through the GlesFunctions table.

// GL ES entry points not linked directly; null when missing.
struct GlesEntryPoints {
    void* PushGroupMarker = nullptr;
    void* PopGroupMarker = nullptr;
    void* GenQueries = nullptr;
    void* DeleteQueries = nullptr;
    void* BeginQuery = nullptr;
    void* EndQuery = nullptr;
    void* GetQueryObjectuiv = nullptr;
    void* GetProgramBinary = nullptr;
    void* ProgramBinary = nullptr;
    void* GetActiveUniformBlockiv = nullptr;
    void* GetActiveUniformBlockName = nullptr;
    void* UniformBlockBinding = nullptr;
    void* GetActiveUniformsiv = nullptr;
    void* BindBufferBase = nullptr;
    void* MapBufferRange = nullptr;
    void* UnmapBuffer = nullptr;
    void* FlushMappedBufferRange = nullptr;
    void* RenderbufferStorageMultisample = nullptr;
    void* AlphaFuncQCOM = nullptr;
    void* DebugMessageControl = nullptr;
    void* DebugMessageCallback = nullptr;
    void* QueryCounter = nullptr;
    void* GetQueryObjectui64v = nullptr;
    // Beside the table on GL ES 2.
    void* DiscardFramebufferEXT = nullptr;
    void* MapBufferOES = nullptr;
    void* ResolveMultisampleFramebufferAPPLE = nullptr;
    void* FramebufferTexture2DMultisample = nullptr;
    void* DrawBuffersNV = nullptr;
};

// The active table, or null before a device loaded one.
const GlesEntryPoints* GetActiveGlesEntryPoints();

// Whether the driver's extension string holds `name` as a whole blank-separated word. The string is read once and
// cached; ResetGlesExtensionCache forgets it (a new context, or a test forcing another list).
bool HasGLExtension(const char* name);
void ResetGlesExtensionCache();

// The driver version after "OpenGL ES <number> ", or "n/a" when the text has another form.
std::string ParseGlesDriverVersion(const std::string& versionText);
// A quarter of the physical memory rounded up to a power of two, in MB.
float VideoMemoryFromPhysicalMB(long long physicalMB);

// The scratch objects of the render-format test, made and released by the capability probe: a texture name and a
// depth renderbuffer; the probe's framebuffer is bound.
struct RenderFormatProbe {
    unsigned texture;
    unsigned depth;
};

// The render-format test of the capability probe: whether an 8 x 8 texture of `internalFormat` (from `format` /
// `type` data) with the probe's depth renderbuffer makes the bound framebuffer complete; the texture is left unbound.
bool TestRenderFormat(const RenderFormatProbe& probe, unsigned internalFormat, unsigned format, unsigned type);

// Fills the record for a GL ES 2 or GL ES 3 device from the current context. Prints the renderer, vendor, version
// and extension list to the console.
void ProbeGLES20Caps(DeviceCaps& caps);
void ProbeGLES30Caps(DeviceCaps& caps);
