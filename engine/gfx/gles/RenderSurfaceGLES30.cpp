/*
 * Creates, attaches and destroys the render surfaces of the GL ES 3 device, whose contents live in
 * a texture, in a cube map, in a renderbuffer or in six renderbuffers. The creation functions turn
 * an engine format into a sized GL format, choose the storage from the texture ID, sample count
 * and dimension, then fill in the engine's record. Later the attach methods put that storage on
 * the framebuffer bound to GL_FRAMEBUFFER. Surfaces made for a host take over its texture or
 * renderbuffer instead of allocating. Two globals remember the placeholder surfaces of the back
 * buffer, and destruction clears them.
 */
#include "engine/gfx/gles/RenderSurfaceGLES30.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <limits>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/gles/GlesTextures.h"

namespace {

// Plain pointers for the getters below. They are set when a dummy back-buffer surface is created
// and reset when that surface is destroyed through DestroyRenderSurfaceGLES30, so a direct delete
// would leave them dangling.
RenderSurfaceGLES30* g_DummyBackColorGLES30 = nullptr;
RenderSurfaceGLES30* g_DummyBackDepthGLES30 = nullptr;

// GL numbers the six face targets consecutively (+X, -X, +Y, -Y, +Z, -Z), so face 3 gives the -Y
// target. The clamp turns a face of -1 into +X and keeps larger values from running past -Z.
GLenum CubeFaceTargetGLES30(int face) {
    return GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + std::clamp(face, 0, 5));
}

// Binds the surface's texture on unit 0 for its allocation: through the device, which keeps its binding cache true.
void BindSurfaceTextureGLES30(GfxDevice* device, TextureID texture, int dimension) {
    if (device != nullptr) {
        device->SetTexture(kShaderFragment, 0, 0, texture, dimension, std::numeric_limits<float>::infinity());
        return;
    }
    // With no device there is no cache to keep in step, so the texture is bound directly. Unit 0
    // is left active and the texture stays bound for the allocation that follows.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(dimension == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, GetTextureNameGLES(texture));
}

void AttachTextureDepthGLES30(GLenum target, GLuint name, uint32_t format) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, target, name, 0);
    // A packed image has to be attached to both points for stencil tests to work. A depth-only
    // image on the stencil point would make the framebuffer incomplete.
    if (FormatHasStencilGLES30(format))
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, target, name, 0);
}

} // namespace

// Common start of the concrete surfaces: the type tells them apart without a cast, and the GL
// format is kept because AttachDepth needs it to decide about stencil.
RenderSurfaceGLES30::RenderSurfaceGLES30(int32_t surfaceType, uint32_t format, int w, int h, int sampleCount)
    : RenderSurfaceGLES(), type(surfaceType), glFormat(format) {
    // The engine's record starts from zero: only the surfaces that stand for the screen set its flags.
    textureID = TextureID();
    width = w;
    height = h;
    samples = sampleCount;
    dimension = 0;
    flags = 0;
    // Depth is the default here, and the colour creation functions turn the flag on afterwards.
    colorSurface = false;
    backBuffer = false;
    shouldDiscard = false;
    shouldClear = false;
    isGLES30 = true;
    packedDepthStencil = FormatHasStencilGLES30(format);
}

// With `adopt` the texture already has its storage, so nothing is bound or allocated and the
// format and size are merely recorded. Otherwise level 0 is allocated here, and the texture is
// still bound when the constructor returns, which CreateDepthSurfaceGLES30 relies on.
RenderTexture2DGLES30::RenderTexture2DGLES30(GfxDevice* device, TextureID texture, uint32_t format, int w, int h,
                                             bool adopt)
    : RenderSurfaceGLES30(kSurfaceGLES30Texture2D, format, w, h, 1), m_Device(device) {
    textureID = texture;
    if (adopt)
        return;
    // The ID needs a GL name before it can be bound and given storage.
    GetOrCreateTextureNameGLES(texture);
    BindSurfaceTextureGLES30(device, texture, kTexDim2D);
    uint32_t uploadFormat = 0, uploadType = 0;
    GetUploadFormatAndTypeGLES30(format, &uploadFormat, &uploadType);
    // The null data pointer reserves storage with undefined contents. GL ES 3 still checks that
    // the format and type fit the sized internal format, hence the table lookup above.
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), w, h, 0, uploadFormat, uploadType, nullptr);
}

RenderTexture2DGLES30::~RenderTexture2DGLES30() {
    // The device doubles as the ownership mark: a surface built with a null device leaves its
    // texture alone.
    if (m_Device != nullptr && textureID.IsValid())
        m_Device->DeleteTexture(textureID);
}

// The framebuffer to change must already be bound. `index` picks the colour attachment, so 2 means
// GL_COLOR_ATTACHMENT2, and the unnamed face argument has no meaning for a 2D texture.
void RenderTexture2DGLES30::AttachColor(int index, int) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + index), GL_TEXTURE_2D,
                           GetTextureNameGLES(textureID), 0);
}

void RenderTexture2DGLES30::AttachDepth(int) {
    AttachTextureDepthGLES30(GL_TEXTURE_2D, GetTextureNameGLES(textureID), glFormat);
}

RenderTextureCubeGLES30::RenderTextureCubeGLES30(GfxDevice* device, TextureID texture, uint32_t format, int w, int h)
    : RenderSurfaceGLES30(kSurfaceGLES30TextureCube, format, w, h, 1), m_Device(device) {
    textureID = texture;
    GetOrCreateTextureNameGLES(texture);
    BindSurfaceTextureGLES30(device, texture, kTexDimCUBE);
    uint32_t uploadFormat = 0, uploadType = 0;
    GetUploadFormatAndTypeGLES30(format, &uploadFormat, &uploadType);
    // A cube map is usable only when its six faces share one size and format, so they are
    // allocated together. GL also demands square faces, so `w` and `h` must be equal.
    for (int face = 0; face < 6; ++face)
        glTexImage2D(CubeFaceTargetGLES30(face), 0, GLint(format), w, h, 0, uploadFormat, uploadType, nullptr);
}

RenderTextureCubeGLES30::~RenderTextureCubeGLES30() {
    if (m_Device != nullptr && textureID.IsValid())
        m_Device->DeleteTexture(textureID);
}

void RenderTextureCubeGLES30::AttachColor(int index, int face) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + index), CubeFaceTargetGLES30(face),
                           GetTextureNameGLES(textureID), 0);
}

void RenderTextureCubeGLES30::AttachDepth(int face) {
    AttachTextureDepthGLES30(CubeFaceTargetGLES30(face), GetTextureNameGLES(textureID), glFormat);
}

RenderBufferGLES30::RenderBufferGLES30(uint32_t format, int w, int h, int sampleCount, unsigned existing)
    : RenderSurfaceGLES30(kSurfaceGLES30Renderbuffer, format, w, h, std::max(sampleCount, 1)) {
    // An existing renderbuffer keeps the storage it has; format, size and samples are then just a
    // description of it and must match what its creator allocated.
    if (existing != 0) {
        renderbuffer = existing;
        adopted = true;
        return;
    }
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // `samples` was raised to at least 1 by the base constructor call, so requests of 0 and 1 both
    // take the single-sample path.
    if (samples < 2)
        glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    else
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

RenderBufferGLES30::~RenderBufferGLES30() {
    if (renderbuffer != 0)
        glDeleteRenderbuffers(1, &renderbuffer);
}

void RenderBufferGLES30::AttachColor(int index, int) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + index), GL_RENDERBUFFER, renderbuffer);
}

void RenderBufferGLES30::AttachDepth(int) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
    if (FormatHasStencilGLES30(glFormat))
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
}

// GL has no cube renderbuffer, so the cube is made of six separate ones owned by this object. Its
// own `renderbuffer` field stays 0, and code needing a GL name has to go through the faces.
RenderBufferCubeGLES30::RenderBufferCubeGLES30(uint32_t format, int w, int h, int sampleCount)
    : RenderSurfaceGLES30(kSurfaceGLES30RenderbufferCube, format, w, h, std::max(sampleCount, 1)) {
    for (RenderBufferGLES30*& face : faces)
        face = new RenderBufferGLES30(format, w, h, sampleCount, 0);
}

RenderBufferCubeGLES30::~RenderBufferCubeGLES30() {
    for (RenderBufferGLES30* face : faces)
        delete face;
}

void RenderBufferCubeGLES30::AttachColor(int index, int face) {
    // The face is resolved here by choosing the renderbuffer, so the -1 passed on is just a filler
    // that the face's own method ignores.
    faces[std::clamp(face, 0, 5)]->AttachColor(index, -1);
}

void RenderBufferCubeGLES30::AttachDepth(int face) {
    faces[std::clamp(face, 0, 5)]->AttachDepth(-1);
}

// Maps an engine render-texture format to a sized GL format by table index, for example 4 to
// GL_RGB565 and 13 to GL_RG16F. 0 means no usable format, as for negative values and entries 1 and
// 3, while values above 19 fall back to GL_RGBA8.
uint32_t GetColorFormatGLES30(int format) {
    static const uint32_t kColorFormats[20] = {
        GL_RGBA8,          0,        GL_RGBA16F, 0,        GL_RGB565, GL_RGBA4, GL_RGB5_A1, GL_RGBA8, GL_RGB10_A2,
        GL_R11F_G11F_B10F, GL_RGBA8, GL_RGBA32F, GL_RG32F, GL_RG16F,  GL_R32F,  GL_R16F,    GL_R8,    GL_RGBA32I,
        GL_RG32I,          GL_R32I,
    };
    if (format < 0)
        return 0;
    return format > 19 ? uint32_t(GL_RGBA8) : kColorFormats[format];
}

// Shadow maps get depth-only formats, without the stencil bits that GetDepthFormatGLES30 includes:
// 1 gives 16 bits and 2 gives 24. Other values give 0.
uint32_t GetShadowMapDepthFormatGLES30(int depthFormat) {
    return depthFormat == 1 ? uint32_t(GL_DEPTH_COMPONENT16) : depthFormat == 2 ? uint32_t(GL_DEPTH_COMPONENT24) : 0u;
}

// Depth format 0 maps to a stencil-only format here, but CreateDepthSurfaceGLES30 never asks for
// it, since it makes a placeholder for 0 first. Format 1 gets 24 bits as well, so asking for 16
// does not save memory.
uint32_t GetDepthFormatGLES30(int depthFormat) {
    return depthFormat == 0                       ? uint32_t(GL_STENCIL_INDEX8)
           : depthFormat == 1 || depthFormat == 2 ? uint32_t(GL_DEPTH24_STENCIL8)
                                                  : 0u;
}

// Decides whether the attach methods also fill the stencil point, so a new packed format must be
// added here as well as to the upload table.
bool FormatHasStencilGLES30(uint32_t internalFormat) {
    return internalFormat == GL_DEPTH24_STENCIL8 || internalFormat == GL_DEPTH32F_STENCIL8;
}

// Finds the pixel format and type that glTexImage2D accepts with a sized internal format;
// GL_RGB565, for instance, gives GL_RGB with GL_UNSIGNED_SHORT_5_6_5. Both outputs are 0 when the
// format has no row, so a format newly used for textures needs one.
void GetUploadFormatAndTypeGLES30(uint32_t internalFormat, uint32_t* format, uint32_t* type) {
    struct Row {
        GLenum internal, format, type;
    };
    static const Row kRows[] = {
        {GL_R8, GL_RED, GL_UNSIGNED_BYTE},
        {GL_R8_SNORM, GL_RED, GL_BYTE},
        {GL_R16F, GL_RED, GL_HALF_FLOAT},
        {GL_R32F, GL_RED, GL_FLOAT},
        {GL_R8UI, GL_RED_INTEGER, GL_UNSIGNED_BYTE},
        {GL_R8I, GL_RED_INTEGER, GL_BYTE},
        {GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT},
        {GL_R16I, GL_RED_INTEGER, GL_SHORT},
        {GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT},
        {GL_R32I, GL_RED_INTEGER, GL_INT},
        {GL_RG8, GL_RG, GL_UNSIGNED_BYTE},
        {GL_RG8_SNORM, GL_RG, GL_BYTE},
        {GL_RG16F, GL_RG, GL_HALF_FLOAT},
        {GL_RG32F, GL_RG, GL_FLOAT},
        {GL_RG8UI, GL_RG_INTEGER, GL_UNSIGNED_BYTE},
        {GL_RG8I, GL_RG_INTEGER, GL_BYTE},
        {GL_RG16UI, GL_RG_INTEGER, GL_UNSIGNED_SHORT},
        {GL_RG16I, GL_RG_INTEGER, GL_SHORT},
        {GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT},
        {GL_RG32I, GL_RG_INTEGER, GL_INT},
        {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE},
        {GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE},
        {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
        {GL_RGB8_SNORM, GL_RGB, GL_BYTE},
        {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV},
        {GL_RGB9_E5, GL_RGB, GL_UNSIGNED_INT_5_9_9_9_REV},
        {GL_RGB16F, GL_RGB, GL_HALF_FLOAT},
        {GL_RGB32F, GL_RGB, GL_FLOAT},
        {GL_RGB8UI, GL_RGB_INTEGER, GL_UNSIGNED_BYTE},
        {GL_RGB8I, GL_RGB_INTEGER, GL_BYTE},
        {GL_RGB16UI, GL_RGB_INTEGER, GL_UNSIGNED_SHORT},
        {GL_RGB16I, GL_RGB_INTEGER, GL_SHORT},
        {GL_RGB32UI, GL_RGB_INTEGER, GL_UNSIGNED_INT},
        {GL_RGB32I, GL_RGB_INTEGER, GL_INT},
        {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
        {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE},
        {GL_RGBA8_SNORM, GL_RGBA, GL_BYTE},
        {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
        {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
        {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV},
        {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
        {GL_RGBA32F, GL_RGBA, GL_FLOAT},
        {GL_RGBA8UI, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE},
        {GL_RGBA8I, GL_RGBA_INTEGER, GL_BYTE},
        {GL_RGB10_A2UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT_2_10_10_10_REV},
        {GL_RGBA16UI, GL_RGBA_INTEGER, GL_UNSIGNED_SHORT},
        {GL_RGBA16I, GL_RGBA_INTEGER, GL_SHORT},
        {GL_RGBA32I, GL_RGBA_INTEGER, GL_INT},
        {GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT},
        {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT},
        {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT},
        {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT},
        {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8},
        {GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV},
    };
    *format = 0;
    *type = 0;
    // Each internal format has a single row, so the first match settles it and the row order does
    // not matter.
    for (const Row& row : kRows)
        if (row.internal == internalFormat) {
            *format = row.format;
            *type = row.type;
            return;
        }
}

namespace {

// Picks the storage: a valid texture ID with fewer than two samples gives a texture, anything else
// a renderbuffer. A multisampled request therefore ignores the texture, and the surface's
// textureID stays unset. Any dimension other than 2D is treated as a cube, so callers must filter
// the dimension first.
RenderSurfaceGLES30* MakeSurfaceGLES30(GfxDevice* device, TextureID texture, int w, int h, int samples, int dimension,
                                       uint32_t glFormat, int maxSamples) {
    if (texture.IsValid() && samples < 2) {
        if (dimension == kTexDim2D)
            return new RenderTexture2DGLES30(device, texture, glFormat, w, h, false);
        return new RenderTextureCubeGLES30(device, texture, glFormat, w, h);
    }
    // Keeps the count between 1 and the device limit: 8 samples with a limit of 4 become 4, 0
    // samples become 1, and a limit of 0 counts as 1.
    const int count = std::max(1, std::min(samples, std::max(maxSamples, 1)));
    if (dimension == kTexDim2D)
        return new RenderBufferGLES30(glFormat, w, h, count, 0);
    return new RenderBufferCubeGLES30(glFormat, w, h, count);
}

} // namespace

// Returns null for a dimension other than 2D or cube and for a format without a GL equivalent, so
// callers must check the result. The caller owns the surface and releases it with
// DestroyRenderSurfaceGLES30.
RenderSurfaceGLES30* CreateColorSurfaceGLES30(GfxDevice* device, TextureID texture, int w, int h, int samples,
                                              int dimension, int format, uint32_t createFlags, int maxSamples) {
    if (dimension != kTexDim2D && dimension != kTexDimCUBE)
        return nullptr;
    RenderSurfaceGLES30* surface = nullptr;
    if ((createFlags & kSurfaceCreateNeverUsed) != 0) {
        surface = new DummyRenderSurfaceGLES30(w, h);
    } else {
        // The sRGB flag replaces the requested format altogether, so even formats 1 and 3 succeed
        // with it.
        const uint32_t glFormat =
            (createFlags & kSurfaceCreateSRGB) != 0 ? uint32_t(GL_SRGB8_ALPHA8) : GetColorFormatGLES30(format);
        // Formats 1 and 3 have no colour format: a surface over none would never be complete, so none is made.
        if (glFormat == 0)
            return nullptr;
        surface = MakeSurfaceGLES30(device, texture, w, h, samples, dimension, glFormat, maxSamples);
    }
    // Resolves and record release tell colour from depth by this flag, so every colour surface carries it.
    surface->colorSurface = true;
    // The constructors leave dimension and flags at 0, so the request's values are written once
    // the surface exists.
    surface->dimension = dimension;
    surface->flags = createFlags;
    return surface;
}

RenderSurfaceGLES30* CreateDepthSurfaceGLES30(GfxDevice* device, TextureID texture, int w, int h, int samples,
                                              int dimension, int depthFormat, uint32_t createFlags, int maxSamples) {
    if (dimension != kTexDim2D && dimension != kTexDimCUBE)
        return nullptr;
    RenderSurfaceGLES30* surface = nullptr;
    // Having no depth is still represented by a surface object, so a null result is left to mean
    // an unsupported dimension.
    if (depthFormat == 0 || (createFlags & kSurfaceCreateNeverUsed) != 0) {
        surface = new DummyRenderSurfaceGLES30(w, h);
    } else {
        const bool shadowMap = (createFlags & kSurfaceCreateShadowmap) != 0;
        const uint32_t glFormat =
            shadowMap ? GetShadowMapDepthFormatGLES30(depthFormat) : GetDepthFormatGLES30(depthFormat);
        surface = MakeSurfaceGLES30(device, texture, w, h, samples, dimension, glFormat, maxSamples);
        // Comparison is texture state, so a shadow map that ended up in a renderbuffer skips it.
        // The test depends on the order of the type values: both texture types must stay numbered
        // below the others.
        if (shadowMap && surface->type <= kSurfaceGLES30TextureCube) {
            // The texture is still bound from its allocation.
            const GLenum target = surface->type == kSurfaceGLES30TextureCube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
            // Sampling now returns the result of comparing the reference depth with the stored one
            // instead of the depth itself. With GL_LEQUAL a reference of 0.4 against a stored 0.5
            // passes and counts as lit.
            glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
    }
    surface->colorSurface = false;
    surface->dimension = dimension;
    surface->flags = createFlags;
    return surface;
}

// Stands for the screen's colour buffer, hence the 0 by 0 size and the backBuffer flag. The caller
// owns the surface; the global merely lets the getter find the latest one.
RenderSurfaceGLES30* CreateDummyBackBufferColorSurfaceGLES30() {
    auto* surface = new DummyRenderSurfaceGLES30(0, 0);
    surface->backBuffer = true;
    surface->colorSurface = true;
    g_DummyBackColorGLES30 = surface;
    return surface;
}

RenderSurfaceGLES30* CreateDummyBackBufferDepthSurfaceGLES30() {
    auto* surface = new DummyRenderSurfaceGLES30(0, 0);
    surface->backBuffer = true;
    g_DummyBackDepthGLES30 = surface;
    return surface;
}

RenderSurfaceGLES30* GetDummyBackBufferColorSurfaceGLES30() {
    return g_DummyBackColorGLES30;
}

RenderSurfaceGLES30* GetDummyBackBufferDepthSurfaceGLES30() {
    return g_DummyBackDepthGLES30;
}

// Accepts null. The globals are cleared before the delete, so the getters return null afterwards
// rather than a freed surface.
void DestroyRenderSurfaceGLES30(RenderSurfaceGLES30* surface) {
    if (surface == nullptr)
        return;
    if (surface == g_DummyBackColorGLES30)
        g_DummyBackColorGLES30 = nullptr;
    if (surface == g_DummyBackDepthGLES30)
        g_DummyBackDepthGLES30 = nullptr;
    delete surface;
}

namespace {

// Wraps a host's texture, or its renderbuffer when the texture name is 0. If both names are 0, the
// renderbuffer constructor allocates a new one. `previous` is only read for its texture ID and
// remains for the caller to destroy.
RenderSurfaceGLES30* CreateSurfaceForHostGLES30(GfxDevice* device, RenderSurfaceGLES30* previous,
                                                unsigned hostTexture, unsigned hostRenderbuffer, int w, int h,
                                                uint32_t glFormat, int samples, bool backBuffer) {
    // Reusing the previous surface's ID lets whoever holds that ID reach the new host texture. A
    // new ID is made only when there is none to reuse and a device can supply it.
    const TextureID texture = previous != nullptr && previous->textureID.IsValid() ? previous->textureID
                              : device != nullptr                                  ? device->CreateTextureID()
                                                                                   : TextureID();
    if (texture.IsValid())
        SetTextureNameGLES(texture, hostTexture);
    RenderSurfaceGLES30* surface = nullptr;
    if (hostTexture != 0) {
        // No device: the surface does not delete the host's texture when it goes.
        surface = new RenderTexture2DGLES30(nullptr, texture, glFormat, w, h, true);
    } else {
        surface = new RenderBufferGLES30(glFormat, w, h, samples, hostRenderbuffer);
        // The renderbuffer constructor takes no texture ID, so it is stored here; passing this
        // surface as `previous` next time then keeps the same ID.
        surface->textureID = texture;
    }
    surface->backBuffer = backBuffer;
    surface->dimension = kTexDim2D;
    return surface;
}

} // namespace

// The host chooses between two colour layouts: `color32` selects table entry 0 (GL_RGBA8),
// otherwise entry 4 (GL_RGB565). `samples` matters just for a renderbuffer, because a texture
// surface records one sample.
RenderSurfaceGLES30* CreateColorSurfaceForHostGLES30(GfxDevice* device, RenderSurfaceGLES30* previous,
                                                     unsigned hostTexture, unsigned hostRenderbuffer, int w, int h,
                                                     bool color32, int samples, bool backBuffer) {
    RenderSurfaceGLES30* surface =
        CreateSurfaceForHostGLES30(device, previous, hostTexture, hostRenderbuffer, w, h,
                                   GetColorFormatGLES30(color32 ? 0 : 4), samples, backBuffer);
    // Resolves and record release tell colour from depth by this flag, so every colour surface carries it.
    surface->colorSurface = true;
    return surface;
}

RenderSurfaceGLES30* CreateDepthSurfaceForHostGLES30(GfxDevice* device, RenderSurfaceGLES30* previous,
                                                     unsigned hostTexture, unsigned hostRenderbuffer, int w, int h,
                                                     bool depth24, int samples, bool backBuffer) {
    // Both depth formats of the table are packed depth-stencil, whatever the host asked for.
    return CreateSurfaceForHostGLES30(device, previous, hostTexture, hostRenderbuffer, w, h,
                                      GetDepthFormatGLES30(depth24 ? 2 : 1), samples, backBuffer);
}

// Shares the common path, so null is accepted. A wrapped host texture outlives its surface, which
// was built without a device.
void DestroyColorSurfaceForHostGLES30(RenderSurfaceGLES30* surface) {
    DestroyRenderSurfaceGLES30(surface);
}

void DestroyDepthSurfaceForHostGLES30(RenderSurfaceGLES30* surface) {
    DestroyRenderSurfaceGLES30(surface);
}
