/*
 * Implements a Metal-shaped device in plain memory: calls are written as text lines to the
 * device's trace, and textures keep their bytes in CPU vectors that clears, copies, mipmap
 * generation and read-back work on. Draws are checked and traced but produce no pixels. Encoders
 * act on texture memory at once, while encoding, and pass the resources they hold to their
 * CommandBuffer. commit then queues that buffer on the Device, whose single completion thread runs
 * the handlers, drops the held resources and wakes waiters, in that order. An encoder therefore
 * has to be ended and destroyed before its buffer is committed.
 */
#include "platform/metal/MetalStandIn.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace metal {

namespace {

// Texels and bytes of one compressed block. Formats listed in the table have no size per pixel, so
// size calculations look here before they turn to PixelFormatBytes.
struct BlockFormat {
    uint32_t format;
    int blockWidth, blockHeight, blockBytes;
};
// PVRTC (2 bpp: 8x4 blocks, 4 bpp: 4x4; minimum two blocks a side), EAC and ETC2 (4x4 blocks).
constexpr BlockFormat kBlockFormats[] = {
    {160, 8, 4, 8},  {161, 8, 4, 8},  {164, 8, 4, 8}, {165, 8, 4, 8}, {162, 4, 4, 8},  {163, 4, 4, 8},
    {166, 4, 4, 8},  {167, 4, 4, 8},  {170, 4, 4, 8}, {172, 4, 4, 8}, {174, 4, 4, 16}, {176, 4, 4, 16},
    {178, 4, 4, 16}, {179, 4, 4, 16}, {180, 4, 4, 8}, {181, 4, 4, 8}, {182, 4, 4, 8},  {183, 4, 4, 8},
};

// Returns a pointer into the static table, or null when the format is not block-compressed or not
// known. Callers take null as the sign to go on with whole pixels.
const BlockFormat* FindBlockFormat(uint32_t format) {
    for (const BlockFormat& b : kBlockFormats)
        if (b.format == format)
            return &b;
    return nullptr;
}

// The attribute lets the compiler check the arguments against the format string, which is why
// sizes use %zu and 64-bit IDs are cast to match %llu.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* fmt, ...) {
    // vsnprintf writes at most 511 characters and the terminator here, so a longer line is cut
    // short and never runs past the buffer.
    char buffer[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer, sizeof(buffer), fmt, args);
    va_end(args);
    return buffer;
}

// Plain range tests give the same answer in every locale and accept negative char values, which
// isalnum does not. Bytes outside ASCII count as separators.
bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Entry functions: "vertex <type> <name>(" and "fragment <type> <name>(" at word starts.
std::map<std::string, uint32_t> FindEntryFunctions(const std::string& source) {
    // A text scan, not a parse. In "vertex VOut main0(" it steps over the keyword and VOut, reads
    // main0 and records it because a parenthesis follows.
    std::map<std::string, uint32_t> found;
    for (const auto& [keyword, type] :
         {std::pair<const char*, uint32_t>{"vertex", kFunctionTypeVertex}, {"fragment", kFunctionTypeFragment}}) {
        const size_t length = std::strlen(keyword);
        for (size_t at = source.find(keyword); at != std::string::npos; at = source.find(keyword, at + 1)) {
            // Rejects the keyword as the tail of a longer word, such as my_vertex. A longer word
            // that starts with it, such as vertexColor, fails the blank test below.
            if (at > 0 && IsIdentifierChar(source[at - 1]))
                continue;
            size_t p = at + length;
            if (p >= source.size() || (source[p] != ' ' && source[p] != '\t'))
                continue;
            // Skip the return type, then read the name up to the parenthesis.
            while (p < source.size() && (source[p] == ' ' || source[p] == '\t'))
                ++p;
            // The return type has to be one unbroken run, such as metal::float4 or vec<float>; a
            // blank inside it would end the type early and shift the name.
            while (p < source.size() &&
                   (IsIdentifierChar(source[p]) || source[p] == ':' || source[p] == '<' || source[p] == '>'))
                ++p;
            while (p < source.size() && (source[p] == ' ' || source[p] == '\t'))
                ++p;
            const size_t nameStart = p;
            while (p < source.size() && IsIdentifierChar(source[p]))
                ++p;
            const size_t nameEnd = p;
            while (p < source.size() && (source[p] == ' ' || source[p] == '\t'))
                ++p;
            // For "vertex data (" the type loop takes data, nothing is left for the name, and the
            // match is dropped. The outer loop then looks for the next keyword.
            if (nameEnd == nameStart || p >= source.size() || source[p] != '(')
                continue;
            // A name seen twice keeps the type stored last; fragment is scanned after vertex, so
            // it wins.
            found[source.substr(nameStart, nameEnd - nameStart)] = type;
        }
    }
    return found;
}

} // namespace

// Bytes per pixel of the uncompressed formats. Zero means there is no such size, because the
// format is block-compressed or not supported, and callers test for it before doing pixel
// arithmetic.
int PixelFormatBytes(uint32_t format) {
    switch (format) {
    case 1:
    case 10:
    case 11:
    case 253:
        return 1;
    case 20:
    case 25:
    case 40:
    case 41:
    case 42:
        return 2;
    case 53:
    case 55:
    case 65:
    case 70:
    case 71:
    case 80:
    case 81:
    case 90:
    case 92:
    case 252:
        return 4;
    case 103:
    case 105:
    case 115:
        return 8;
    case 123:
    case 125:
        return 16;
    default:
        return 0;
    }
}

// Bytes of a single 2D image, so callers multiply by depth planes and samples themselves. Partial
// blocks are rounded up: 5x5 texels in 4x4 blocks of 16 bytes take 2 x 2 x 16 = 64 bytes.
int64_t PixelFormatImageBytes(uint32_t format, int width, int height) {
    if (const BlockFormat* b = FindBlockFormat(format)) {
        const bool pvrtc = format >= 160 && format <= 167;
        int64_t bx = (int64_t(width) + b->blockWidth - 1) / b->blockWidth;
        int64_t by = (int64_t(height) + b->blockHeight - 1) / b->blockHeight;
        if (pvrtc) {
            // A 1x1 PVRTC level still takes two blocks a side: 2 x 2 x 8 = 32 bytes instead of 8.
            bx = std::max<int64_t>(bx, 2);
            by = std::max<int64_t>(by, 2);
        }
        return bx * by * b->blockBytes;
    }
    // Widened before multiplying, since 32768 x 32768 x 4 does not fit in 32 bits. An unknown
    // format gives 0, which newTextureWithDescriptor uses to refuse it.
    return int64_t(PixelFormatBytes(format)) * width * height;
}

// ---------------------------------------------------------------------------------------------------------------
void Trace::Add(std::string line) {
    // Tested before the lock, so a disabled trace never makes the caller wait for the mutex.
    if (!m_Enabled)
        return;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Lines.push_back(std::move(line));
}
std::vector<std::string> Trace::Lines() const {
    // The lock covers the copy, so the caller can walk its own list while the completion thread
    // goes on adding lines.
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Lines;
}
void Trace::Clear() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Lines.clear();
}
std::vector<std::string> Trace::LinesStartingWith(const std::string& prefix) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> out;
    // A line shorter than the prefix does not match, since compare then sees fewer characters than
    // the prefix has.
    for (const std::string& line : m_Lines)
        if (line.compare(0, prefix.size(), prefix) == 0)
            out.push_back(line);
    return out;
}
int Trace::Count(const std::string& prefix) const {
    // Takes no lock itself: LinesStartingWith already does, and locking the same std::mutex twice
    // on one thread would hang.
    return int(LinesStartingWith(prefix).size());
}

// The resource refers back to its device for tracing, so the device has to exist for as long as
// the resource is used.
Resource::Resource(Device& device, const char* kind) : m_Device(device), m_ID(device.NextID()), m_Kind(kind) {}

// A label wins; without one the name is built from kind and ID, as in texture#12. Trace lines
// carry this name, so changing the pattern changes what a prefix search finds.
std::string Resource::Name() const {
    return m_Label.empty() ? std::string(m_Kind) + "#" + std::to_string(m_ID) : m_Label;
}

Buffer::Buffer(Device& device, size_t length) : Resource(device, "buffer"), m_Bytes(length, 0) {}

// ---------------------------------------------------------------------------------------------------------------
Texture::Texture(Device& device, const TextureDescriptor& desc) : Resource(device, "texture"), m_Desc(desc) {
    // Zero or negative sizes become 1 before any storage is computed, so every level has a
    // positive extent and a descriptor with no mipmap levels still gets its base level.
    m_Desc.width = std::max(1, m_Desc.width);
    m_Desc.height = std::max(1, m_Desc.height);
    m_Desc.depth = std::max(1, m_Desc.depth);
    m_Desc.arrayLength = std::max(1, m_Desc.arrayLength);
    m_Desc.sampleCount = std::max(1, m_Desc.sampleCount);
    m_Desc.mipmapLevelCount = std::max(1, m_Desc.mipmapLevelCount);
    // One byte vector per level and slice, each holding all depth planes and samples of that
    // level. An 8x8 texture with 4-byte pixels gets 256 bytes at level 0 and 64 at level 1, all
    // zero.
    m_Storage.resize(size_t(m_Desc.mipmapLevelCount) * size_t(sliceCount()));
    for (int level = 0; level < m_Desc.mipmapLevelCount; ++level)
        for (int slice = 0; slice < sliceCount(); ++slice)
            Storage(level, slice)
                .assign(size_t(PixelFormatImageBytes(m_Desc.pixelFormat, LevelWidth(level), LevelHeight(level)) *
                               LevelDepth(level) * m_Desc.sampleCount),
                        0);
}

int Texture::LevelWidth(int level) const {
    // Halves per level, rounding down but never below 1: a width of 10 gives 10, 5, 2, 1, 1.
    return std::max(1, m_Desc.width >> level);
}
int Texture::LevelHeight(int level) const {
    return std::max(1, m_Desc.height >> level);
}
int Texture::LevelDepth(int level) const {
    // Depth shrinks per level only for 3D textures; all others have a single plane, whatever the
    // descriptor's depth says.
    return m_Desc.textureType == kTextureType3D ? std::max(1, m_Desc.depth >> level) : 1;
}

bool Texture::CheckRegion(const Region& r, int level, int slice, const char* what) const {
    // The level and slice tests stand first so that && stops before a bad level reaches the shifts
    // in LevelWidth and the others. Origin and size are added in 64 bits, so a huge region cannot
    // wrap round and pass.
    const bool ok = level >= 0 && level < m_Desc.mipmapLevelCount && slice >= 0 && slice < sliceCount() &&
                    r.origin.x >= 0 && r.origin.y >= 0 && r.origin.z >= 0 && r.size.width >= 0 && r.size.height >= 0 &&
                    r.size.depth >= 1 && int64_t(r.origin.x) + r.size.width <= LevelWidth(level) &&
                    int64_t(r.origin.y) + r.size.height <= LevelHeight(level) &&
                    int64_t(r.origin.z) + r.size.depth <= LevelDepth(level) &&
                    PixelFormatImageBytes(pixelFormat(), 1, 1) > 0;
    if (!ok)
        m_Device.trace().Add(Format("error %s %s: region (%d,%d,%d %dx%dx%d) level %d slice %d outside the texture "
                                    "(%dx%dx%d, %d levels, %d slices)",
                                    what, Name().c_str(), r.origin.x, r.origin.y, r.origin.z, r.size.width,
                                    r.size.height, r.size.depth, level, slice, width(), height(), depth(),
                                    mipmapLevelCount(), sliceCount()));
    return ok;
}

bool Texture::replaceRegion(const Region& r, int level, int slice, const void* bytes, int bytesPerRow,
                            int bytesPerImage) {
    if (!CheckRegion(r, level, slice, "replaceRegion") || bytes == nullptr)
        return false;
    // Written before the row and block checks, so an update refused further down leaves this line
    // as well as its error line. Counting these lines counts attempts that had a valid region, not
    // finished writes.
    m_Device.trace().Add(Format("replaceRegion %s level=%d slice=%d origin=(%d,%d,%d) size=(%d,%d,%d)", Name().c_str(),
                                level, slice, r.origin.x, r.origin.y, r.origin.z, r.size.width, r.size.height,
                                r.size.depth));
    std::vector<uint8_t>& store = Storage(level, slice);
    const int levelWidth = LevelWidth(level), levelHeight = LevelHeight(level);
    if (const BlockFormat* b = FindBlockFormat(pixelFormat())) {
        // Block formats are written whole: the region must be the whole level.
        const int64_t size = PixelFormatImageBytes(pixelFormat(), levelWidth, levelHeight);
        if (r.origin.x != 0 || r.origin.y != 0 || r.size.width != levelWidth || r.size.height != levelHeight) {
            m_Device.trace().Add("error replaceRegion " + Name() + ": partial update of a block-compressed level");
            return false;
        }
        // PVRTC levels take 0 row bytes; every other block format needs at least one row of blocks.
        const bool pvrtc = pixelFormat() >= 160 && pixelFormat() <= 167;
        // Rounded up to whole blocks: a level 10 texels wide in 4x4 blocks of 8 bytes needs 3 x 8
        // = 24 bytes a row.
        const int64_t blockRow = (int64_t(levelWidth) + b->blockWidth - 1) / b->blockWidth * b->blockBytes;
        if (!pvrtc && bytesPerRow < blockRow) {
            m_Device.trace().Add("error replaceRegion " + Name() + ": bytesPerRow shorter than a row of blocks");
            return false;
        }
        // The source has to supply one packed plane of `size` bytes; origin.z chooses which plane
        // of the level it overwrites.
        std::memcpy(store.data() + size_t(size) * size_t(r.origin.z), bytes, size_t(size));
        return true;
    }
    const int pixel = PixelFormatBytes(pixelFormat());
    const int64_t tightRow = int64_t(r.size.width) * pixel;
    // Zero or negative row bytes mean tightly packed rows. For a region 3 pixels wide at 4 bytes,
    // 0 becomes 12, 16 skips 4 bytes of padding after each row, and 8 is refused.
    const int64_t srcRow = bytesPerRow > 0 ? bytesPerRow : tightRow;
    if (srcRow < tightRow) {
        m_Device.trace().Add("error replaceRegion " + Name() + ": bytesPerRow shorter than a row of the region");
        return false;
    }
    const int64_t srcImage = bytesPerImage > 0 ? bytesPerImage : srcRow * r.size.height;
    // The destination steps by the level's full row and plane, not by the region's, so a small
    // region lands in the right place and leaves its surroundings alone.
    const int64_t levelRow = int64_t(levelWidth) * pixel, levelImage = levelRow * levelHeight;
    const uint8_t* src = static_cast<const uint8_t*>(bytes);
    // Copies row by row because source and level strides can differ. A region at (2,1) in an
    // 8-pixel-wide level with 4-byte pixels starts at byte 1 x 32 + 2 x 4 = 40.
    for (int z = 0; z < r.size.depth; ++z)
        for (int y = 0; y < r.size.height; ++y)
            std::memcpy(store.data() + (r.origin.z + z) * levelImage + (r.origin.y + y) * levelRow +
                            int64_t(r.origin.x) * pixel,
                        src + z * srcImage + y * srcRow, size_t(tightRow));
    return true;
}

bool Texture::getBytes(void* bytes, int bytesPerRow, const Region& r, int level, int slice) const {
    if (!CheckRegion(r, level, slice, "getBytes") || bytes == nullptr)
        return false;
    const int pixel = PixelFormatBytes(pixelFormat());
    const int64_t tightRow = int64_t(r.size.width) * pixel;
    // Block-compressed formats have no pixel size and so cannot be read back. Rows shorter than
    // the region are refused, since each one would overwrite the end of the row before it.
    if (pixel == 0 || bytesPerRow < tightRow) {
        m_Device.trace().Add("error getBytes " + Name() + ": unreadable format or short rows");
        return false;
    }
    m_Device.trace().Add(Format("getBytes %s level=%d origin=(%d,%d) size=(%d,%d)", Name().c_str(), level, r.origin.x,
                                r.origin.y, r.size.width, r.size.height));
    const std::vector<uint8_t>& store = Storage(level, slice);
    const int64_t levelRow = int64_t(LevelWidth(level)) * pixel, levelImage = levelRow * LevelHeight(level);
    // Reads the plane at origin.z. Bytes between tightRow and bytesPerRow in the caller's memory
    // stay untouched.
    for (int y = 0; y < r.size.height; ++y)
        std::memcpy(static_cast<uint8_t*>(bytes) + int64_t(y) * bytesPerRow,
                    store.data() + r.origin.z * levelImage + (r.origin.y + y) * levelRow + int64_t(r.origin.x) * pixel,
                    size_t(tightRow));
    return true;
}

SamplerState::SamplerState(Device& device, const SamplerDescriptor& desc) : Resource(device, "sampler"), m_Desc(desc) {
    setLabel(desc.label);
}

Function::Function(Device& device, std::string name, uint32_t type)
    : Resource(device, "function"), m_Name(std::move(name)), m_Type(type) {
    setLabel(m_Name);
}

Library::Library(Device& device, std::string source, std::map<std::string, uint32_t> functions)
    : Resource(device, "library"), m_Source(std::make_shared<const std::string>(std::move(source))),
      m_Functions(std::move(functions)) {}

std::shared_ptr<Function> Library::newFunctionWithName(const std::string& name) {
    auto it = m_Functions.find(name);
    // A name that the source scan did not find gives null; passed on to pipeline creation, it is
    // reported as a missing function.
    if (it == m_Functions.end())
        return nullptr;
    auto function = std::make_shared<Function>(m_Device, name, it->second);
    // The source text is shared, not copied, so it stays readable through the function after the
    // library has gone.
    function->source = m_Source;
    return function;
}

RenderPipelineState::RenderPipelineState(Device& device, const RenderPipelineDescriptor& desc)
    : Resource(device, "pipeline"), m_Desc(desc) {
    setLabel(desc.label);
}

DepthStencilState::DepthStencilState(Device& device, const DepthStencilDescriptor& desc)
    : Resource(device, "depthstencil"), m_Desc(desc) {
    setLabel(desc.label);
}

// ---------------------------------------------------------------------------------------------------------------
namespace {
// The attachment must have a texture; the encoder's constructor checks that before each call. The
// temporary resolve string lives until the whole expression ends, so its c_str() is still valid
// inside Format.
std::string AttachmentText(const RenderPassAttachmentDescriptor& a) {
    return Format("%s load=%u store=%u level=%d slice=%d%s", a.texture->Name().c_str(), a.loadAction, a.storeAction,
                  a.level, a.slice, a.resolveTexture ? (" resolve=" + a.resolveTexture->Name()).c_str() : "");
}
} // namespace

RenderCommandEncoder::RenderCommandEncoder(CommandBuffer& commandBuffer, const RenderPassDescriptor& pass)
    : m_CommandBuffer(commandBuffer), m_Trace(commandBuffer.device().trace()) {
    // The whole pass goes into one line that is added at the end, so lines from the completion
    // thread cannot land in the middle of it.
    std::string line = "beginRenderPass";
    for (int i = 0; i < 4; ++i)
        if (pass.colorAttachments[i].texture) {
            line += Format(" color%d=", i) + AttachmentText(pass.colorAttachments[i]);
            if (pass.colorAttachments[i].loadAction == kLoadActionClear) {
                const float* c = pass.colorAttachments[i].clearColor;
                line += Format(" clear=(%g,%g,%g,%g)", c[0], c[1], c[2], c[3]);
            }
            m_Held.push_back(pass.colorAttachments[i].texture);
        }
    if (pass.depthAttachment.texture) {
        line += " depth=" + AttachmentText(pass.depthAttachment);
        if (pass.depthAttachment.loadAction == kLoadActionClear)
            line += Format(" clear=%g", pass.depthAttachment.clearDepth);
    }
    if (pass.stencilAttachment.texture)
        line += " stencil=" + AttachmentText(pass.stencilAttachment);
    m_Trace.Add(line);
    // Clears and stores act on the CPU storage as a GPU would, so read-back sees cleared targets.
    for (const RenderPassAttachmentDescriptor& a : pass.colorAttachments) {
        if (!a.texture || a.loadAction != kLoadActionClear)
            continue;
        const int pixel = PixelFormatBytes(a.texture->pixelFormat());
        // Only formats with 4-byte pixels are filled; others keep their old bytes although the
        // trace shows the clear. The level test keeps the Storage call below within the texture's
        // levels.
        if (pixel != 4 || a.level >= a.texture->mipmapLevelCount())
            continue;
        uint8_t rgba[4];
        // Clamped, then rounded to nearest by the added half: 0.5 becomes 127.5 + 0.5 = 128, and
        // 2.0 becomes 255.
        for (int c = 0; c < 4; ++c)
            rgba[c] = uint8_t(std::clamp(a.clearColor[c], 0.0f, 1.0f) * 255.0f + 0.5f);
        const bool bgra = a.texture->pixelFormat() == kPixelFormatBGRA8Unorm ||
                          a.texture->pixelFormat() == kPixelFormatBGRA8Unorm_sRGB;
        // Puts the channels in memory order: opaque red is stored as 255,0,0,255 for RGBA and as
        // 0,0,255,255 for BGRA.
        const uint8_t px[4] = {bgra ? rgba[2] : rgba[0], rgba[1], bgra ? rgba[0] : rgba[2], rgba[3]};
        const int slice = std::min(a.slice, a.texture->sliceCount() - 1);
        std::vector<uint8_t>& store = a.texture->Storage(a.level, slice);
        // Fills the whole vector, so every depth plane and sample of the level gets the colour.
        for (size_t i = 0; i + 4 <= store.size(); i += 4)
            std::memcpy(store.data() + i, px, 4);
        // Draws change no pixels, so the resolved image is simply the clear colour. The formats
        // must match because px is already in the attachment's byte order.
        if (a.resolveTexture && a.resolveTexture->pixelFormat() == a.texture->pixelFormat()) {
            std::vector<uint8_t>& resolved = a.resolveTexture->Storage(0, 0);
            for (size_t i = 0; i + 4 <= resolved.size(); i += 4)
                std::memcpy(resolved.data() + i, px, 4);
        }
    }
}

RenderCommandEncoder::~RenderCommandEncoder() {
    if (!m_Ended)
        m_Trace.Add("error encoder destroyed without endEncoding");
    // Hands the resources to the command buffer, which keeps them alive until completion even when
    // the caller has dropped its own references. The command buffer must still exist at this
    // point.
    for (auto& r : m_Held)
        m_CommandBuffer.Hold(std::move(r));
}

void RenderCommandEncoder::setRenderPipelineState(const std::shared_ptr<RenderPipelineState>& state) {
    // CheckDraw looks at this pointer, so setting nil makes later draws fail until another state
    // is set.
    m_Pipeline = state;
    m_Trace.Add("setRenderPipelineState " + (state ? state->Name() : std::string("nil")));
    if (state)
        m_Held.push_back(state);
}
void RenderCommandEncoder::setDepthStencilState(const std::shared_ptr<DepthStencilState>& state) {
    m_Trace.Add("setDepthStencilState " + (state ? state->Name() : std::string("nil")));
    if (state)
        m_Held.push_back(state);
}
void RenderCommandEncoder::setStencilReferenceValue(uint32_t value) {
    m_Trace.Add(Format("setStencilReferenceValue %u", value));
}
void RenderCommandEncoder::setCullMode(uint32_t mode) {
    m_Trace.Add(Format("setCullMode %u", mode));
}
void RenderCommandEncoder::setFrontFacingWinding(uint32_t winding) {
    m_Trace.Add(Format("setFrontFacingWinding %u", winding));
}
void RenderCommandEncoder::setDepthBias(float bias, float slopeScale, float clamp) {
    // %g drops trailing zeros, so 1.0f is traced as 1 and 0.5f as 0.5; text compared with these
    // lines has to use the same form.
    m_Trace.Add(Format("setDepthBias %g %g %g", bias, slopeScale, clamp));
}
void RenderCommandEncoder::setTriangleFillMode(uint32_t mode) {
    m_Trace.Add(Format("setTriangleFillMode %u", mode));
}
void RenderCommandEncoder::setViewport(double x, double y, double width, double height, double znear, double zfar) {
    m_Trace.Add(Format("setViewport %g %g %g %g %g %g", x, y, width, height, znear, zfar));
}
void RenderCommandEncoder::setScissorRect(int x, int y, int width, int height) {
    m_Trace.Add(Format("setScissorRect %d %d %d %d", x, y, width, height));
}
void RenderCommandEncoder::setVertexBuffer(const std::shared_ptr<Buffer>& buffer, size_t offset, int index) {
    m_Trace.Add(
        Format("setVertexBuffer %s offset=%zu index=%d", buffer ? buffer->Name().c_str() : "nil", offset, index));
    // Each binding adds its own reference, so a buffer bound twice is held twice; both are
    // released together when the command buffer completes.
    if (buffer)
        m_Held.push_back(buffer);
}
void RenderCommandEncoder::setFragmentBuffer(const std::shared_ptr<Buffer>& buffer, size_t offset, int index) {
    m_Trace.Add(
        Format("setFragmentBuffer %s offset=%zu index=%d", buffer ? buffer->Name().c_str() : "nil", offset, index));
    if (buffer)
        m_Held.push_back(buffer);
}
void RenderCommandEncoder::setVertexTexture(const std::shared_ptr<Texture>& texture, int index) {
    m_Trace.Add(Format("setVertexTexture %s index=%d", texture ? texture->Name().c_str() : "nil", index));
    if (texture)
        m_Held.push_back(texture);
}
void RenderCommandEncoder::setFragmentTexture(const std::shared_ptr<Texture>& texture, int index) {
    m_Trace.Add(Format("setFragmentTexture %s index=%d", texture ? texture->Name().c_str() : "nil", index));
    if (texture)
        m_Held.push_back(texture);
}
void RenderCommandEncoder::setVertexSamplerState(const std::shared_ptr<SamplerState>& sampler, int index) {
    m_Trace.Add(Format("setVertexSamplerState %s index=%d", sampler ? sampler->Name().c_str() : "nil", index));
}
void RenderCommandEncoder::setFragmentSamplerState(const std::shared_ptr<SamplerState>& sampler, int index) {
    m_Trace.Add(Format("setFragmentSamplerState %s index=%d", sampler ? sampler->Name().c_str() : "nil", index));
}

// Gate for both draw calls. A refused draw leaves an error line in place of its normal one, so
// lines starting with "drawPrimitives" or "drawIndexedPrimitives" stand for accepted draws.
bool RenderCommandEncoder::CheckDraw(const char* what) {
    if (m_Ended) {
        m_Trace.Add(std::string("error ") + what + " after endEncoding");
        return false;
    }
    if (!m_Pipeline) {
        m_Trace.Add(std::string("error ") + what + " without a pipeline state");
        return false;
    }
    return true;
}

void RenderCommandEncoder::drawPrimitives(uint32_t primitiveType, int vertexStart, int vertexCount) {
    if (!CheckDraw("drawPrimitives"))
        return;
    m_Trace.Add(Format("drawPrimitives type=%u start=%d count=%d", primitiveType, vertexStart, vertexCount));
}

void RenderCommandEncoder::drawIndexedPrimitives(uint32_t primitiveType, int indexCount, uint32_t indexType,
                                                 const std::shared_ptr<Buffer>& indexBuffer, size_t offset) {
    if (!CheckDraw("drawIndexedPrimitives"))
        return;
    // Index type 0 takes 2 bytes and any other 4, so 6 indices of type 0 need 12 bytes. A negative
    // count is treated as 0 to keep the conversion to size_t from turning it into a huge number.
    const size_t bytes = size_t(std::max(indexCount, 0)) * (indexType == 0 ? 2 : 4);
    // The offset is compared first so that the subtraction cannot wrap below zero. With a 16-byte
    // buffer and offset 8, 8 bytes remain and a read of 12 is refused.
    if (!indexBuffer || offset > indexBuffer->length() || bytes > indexBuffer->length() - offset) {
        m_Trace.Add(Format("error drawIndexedPrimitives reads %zu index bytes at %zu past its buffer (%zu bytes)",
                           bytes, offset, indexBuffer ? indexBuffer->length() : size_t(0)));
        return;
    }
    m_Held.push_back(indexBuffer);
    m_Trace.Add(Format("drawIndexedPrimitives type=%u count=%d indexType=%u buffer=%s offset=%zu", primitiveType,
                       indexCount, indexType, indexBuffer->Name().c_str(), offset));
}

void RenderCommandEncoder::endEncoding() {
    // A repeated call does nothing, so each encoder traces its end at most once.
    if (m_Ended)
        return;
    m_Ended = true;
    m_Trace.Add("endEncoding");
}

// ---------------------------------------------------------------------------------------------------------------
BlitCommandEncoder::BlitCommandEncoder(CommandBuffer& commandBuffer)
    : m_CommandBuffer(commandBuffer), m_Trace(commandBuffer.device().trace()) {
    m_Trace.Add("beginBlit");
}

void BlitCommandEncoder::generateMipmapsForTexture(const std::shared_ptr<Texture>& texture) {
    m_Trace.Add("generateMipmaps " + texture->Name());
    const int pixel = PixelFormatBytes(texture->pixelFormat());
    // Formats without a pixel size stop here: the request is in the trace, but the smaller levels
    // keep their contents.
    if (pixel == 0)
        return;
    // Averaging byte by byte is only meaningful where a byte is a value of its own. The R32
    // formats, 2-byte pixels and pixels wider than 4 bytes copy one source texel instead, since
    // mixing the bytes of a float would give an unrelated number.
    const bool byteChannels = pixel <= 4 && texture->pixelFormat() != kPixelFormatR32Float &&
                              texture->pixelFormat() != kPixelFormatR32Uint && pixel != 2;
    for (int slice = 0; slice < texture->sliceCount(); ++slice)
        for (int level = 1; level < texture->mipmapLevelCount(); ++level) {
            // Each level is made from the one just above it, so the loop has to run from large to
            // small.
            const std::vector<uint8_t>& src = texture->Storage(level - 1, slice);
            std::vector<uint8_t>& dst = texture->Storage(level, slice);
            const int sw = texture->LevelWidth(level - 1), sh = texture->LevelHeight(level - 1);
            const int dw = texture->LevelWidth(level), dh = texture->LevelHeight(level);
            for (int y = 0; y < dh; ++y)
                for (int x = 0; x < dw; ++x) {
                    // The clamps repeat the last texel when a side is already 1 wide. For a width
                    // of 5 the next level has 2 columns, built from source columns 0-1 and 2-3.
                    const int x0 = std::min(2 * x, sw - 1), x1 = std::min(2 * x + 1, sw - 1);
                    const int y0 = std::min(2 * y, sh - 1), y1 = std::min(2 * y + 1, sh - 1);
                    uint8_t* out = dst.data() + (size_t(y) * dw + x) * pixel;
                    if (!byteChannels) {
                        std::memcpy(out, src.data() + (size_t(y0) * sw + x0) * pixel, size_t(pixel));
                        continue;
                    }
                    for (int c = 0; c < pixel; ++c) {
                        // Summed as int, since four bytes can reach 1020. Adding 2 before dividing
                        // rounds to nearest: 0, 0, 255, 255 gives 512 / 4 = 128.
                        const int sum =
                            src[(size_t(y0) * sw + x0) * pixel + c] + src[(size_t(y0) * sw + x1) * pixel + c] +
                            src[(size_t(y1) * sw + x0) * pixel + c] + src[(size_t(y1) * sw + x1) * pixel + c];
                        out[c] = uint8_t((sum + 2) / 4);
                    }
                }
        }
    m_CommandBuffer.Hold(texture);
}

void BlitCommandEncoder::copyFromTexture(const std::shared_ptr<Texture>& source, int sourceSlice, int sourceLevel,
                                         Origin so, Size size, const std::shared_ptr<Texture>& destination,
                                         int destinationSlice, int destinationLevel, Origin dO) {
    m_Trace.Add(Format("copyFromTexture %s (%d,%d) %dx%d to %s (%d,%d)", source->Name().c_str(), so.x, so.y, size.width,
                       size.height, destination->Name().c_str(), dO.x, dO.y));
    // The copy moves raw bytes without converting them, so both sides must share one format.
    if (source->pixelFormat() != destination->pixelFormat()) {
        m_Trace.Add("error copyFromTexture between different pixel formats");
        return;
    }
    const int pixel = PixelFormatBytes(source->pixelFormat());
    // Going through a temporary block lets source and destination be the same texture, even with
    // overlapping regions. Negative sizes become 0 here, and getBytes then rejects the region.
    std::vector<uint8_t> rows(size_t(std::max(0, size.width)) * std::max(0, size.height) * pixel);
    if (pixel == 0 || !source->getBytes(rows.data(), size.width * pixel, Region{so, size}, sourceLevel, sourceSlice))
        return;
    // Both halves reuse the checked texture methods, so one successful copy also leaves a getBytes
    // and a replaceRegion line in the trace.
    destination->replaceRegion(Region{dO, size}, destinationLevel, destinationSlice, rows.data(), size.width * pixel,
                               0);
    m_CommandBuffer.Hold(source);
    m_CommandBuffer.Hold(destination);
}

void BlitCommandEncoder::endEncoding() {
    m_Trace.Add("endBlit");
}

// ---------------------------------------------------------------------------------------------------------------
CommandBuffer::CommandBuffer(Device& device) : m_Device(device), m_ID(device.NextID()) {}
CommandBuffer::~CommandBuffer() = default;

std::unique_ptr<RenderCommandEncoder>
CommandBuffer::renderCommandEncoderWithDescriptor(const RenderPassDescriptor& pass) {
    // The constructor traces the pass and carries out its clears right away. The encoder refers to
    // this buffer until it is destroyed, so the buffer has to outlive it.
    return std::make_unique<RenderCommandEncoder>(*this, pass);
}
std::unique_ptr<BlitCommandEncoder> CommandBuffer::blitCommandEncoder() {
    return std::make_unique<BlitCommandEncoder>(*this);
}
void CommandBuffer::addCompletedHandler(std::function<void(CommandBuffer&)> handler) {
    // Add handlers before commit: afterwards the completion thread walks and clears this list.
    m_Handlers.push_back(std::move(handler));
}
void CommandBuffer::presentDrawable(const std::shared_ptr<Texture>& drawable) {
    m_Device.trace().Add("presentDrawable " + (drawable ? drawable->Name() : std::string("nil")));
    if (drawable)
        Hold(drawable);
}
void CommandBuffer::Hold(std::shared_ptr<Resource> resource) {
    // Keeps the resource alive until the completion thread empties the list, as a GPU would need
    // it until the work is done.
    m_Held.push_back(std::move(resource));
}
void CommandBuffer::commit() {
    // A buffer can be committed once; a second call is traced and otherwise ignored, so its
    // handlers cannot be queued twice.
    if (m_Status.load() != kStatusNotEnqueued) {
        m_Device.trace().Add(Format("error commit of command buffer %llu twice", (unsigned long long)m_ID));
        return;
    }
    m_Device.trace().Add(Format("commit %llu", (unsigned long long)m_ID));
    // Set before Submit, because the completion thread may finish the buffer at once. In the other
    // order this store could replace the completed status and leave waiters asleep for good.
    m_Status = kStatusCommitted;
    // shared_from_this needs the buffer to be owned by a shared_ptr, as
    // CommandQueue::commandBuffer makes it. The queue's share lets the caller drop its own pointer
    // straight after commit.
    m_Device.Submit(shared_from_this());
}
void CommandBuffer::waitUntilCompleted() {
    if (m_Status.load() == kStatusNotEnqueued)
        return; // never committed: nothing will complete it
    std::unique_lock<std::mutex> lock(m_WaitMutex);
    // The condition is tested under the lock, so a completion that came before the wait returns at
    // once. A handler must not wait on its own buffer, since the status changes only after all
    // handlers have returned.
    m_WaitCondition.wait(lock, [this] { return m_Status.load() == kStatusCompleted; });
}

std::shared_ptr<CommandBuffer> CommandQueue::commandBuffer() {
    return std::make_shared<CommandBuffer>(m_Device);
}

// ---------------------------------------------------------------------------------------------------------------
Device::Device(std::string name) : m_Name(std::move(name)) {
    // Started in the constructor's body, after the members are initialised, because the loop uses
    // the mutex, queue and condition immediately.
    m_CompletionThread = std::thread([this] { CompletionLoop(); });
}

Device::~Device() {
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        m_Stop = true;
        // Clearing the hold lets the thread work through the buffers still queued. With the hold
        // left on and a buffer pending, the loop's wait would never end and neither would the
        // join.
        m_Hold = false;
    }
    m_QueueCondition.notify_all();
    // The thread uses this object's members, so it has to finish before they are destroyed.
    m_CompletionThread.join();
}

void Device::HoldCompletions(bool hold) {
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        // While held, committed buffers stay queued and waitUntilCompleted blocks on them. A
        // buffer the thread has already taken out still completes.
        m_Hold = hold;
    }
    m_QueueCondition.notify_all();
}

void Device::Submit(std::shared_ptr<CommandBuffer> buffer) {
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        m_Pending.push_back(std::move(buffer));
    }
    // Notified after the lock is released, so the woken thread does not run straight into a mutex
    // that is still taken.
    m_QueueCondition.notify_all();
}

void Device::CompletionLoop() {
    for (;;) {
        std::shared_ptr<CommandBuffer> buffer;
        {
            std::unique_lock<std::mutex> lock(m_QueueMutex);
            // Wakes for work when nothing is held, or to leave once a stop is requested and the
            // queue is empty. Stopping alone is not enough, so pending buffers are still
            // completed.
            m_QueueCondition.wait(lock,
                                  [this] { return (!m_Hold && !m_Pending.empty()) || (m_Stop && m_Pending.empty()); });
            // An empty queue can only mean the stop case here, since the other condition requires
            // a pending buffer.
            if (m_Pending.empty())
                return;
            // Buffers leave in commit order. Taking one out under the lock and handling it after
            // the unlock lets a handler commit further buffers without a deadlock in Submit.
            buffer = std::move(m_Pending.front());
            m_Pending.pop_front();
        }
        m_Trace.Add(Format("completed %llu", (unsigned long long)buffer->m_ID));
        for (auto& handler : buffer->m_Handlers)
            handler(*buffer);
        // Destroys whatever the handlers captured; a handler that holds a shared_ptr to its own
        // buffer would otherwise keep it alive for ever.
        buffer->m_Handlers.clear();
        // Released before the status changes, so a thread back from waitUntilCompleted finds these
        // references already gone and the live counts up to date.
        buffer->m_Held.clear();
        {
            // The status changes under the waiter's mutex, so it cannot slip in between a waiter's
            // test and its sleep and have the notification missed.
            std::lock_guard<std::mutex> lock(buffer->m_WaitMutex);
            buffer->m_Status = kStatusCompleted;
        }
        buffer->m_WaitCondition.notify_all();
    }
}

std::shared_ptr<CommandQueue> Device::newCommandQueue() {
    return std::make_shared<CommandQueue>(*this);
}

namespace {
// Counts live buffers and textures so tests can see reuse.
template <class T> struct Counted : T {
    template <class... A>
    Counted(std::shared_ptr<Device::LiveCounts> live, std::atomic<int> Device::LiveCounts::*counter, A&&... args)
        : T(std::forward<A>(args)...), m_Live(std::move(live)), m_Counter(counter) {
        ++((*m_Live).*m_Counter);
    }
    // Runs when the last reference goes, which may be on the completion thread; the counters are
    // atomic for that reason.
    ~Counted() override { --((*m_Live).*m_Counter); }
    // Shared with the device, so a resource destroyed after it still has a valid counter to lower.
    std::shared_ptr<Device::LiveCounts> m_Live;
    // Selects which count this object changes, so one template serves both buffers and textures.
    std::atomic<int> Device::LiveCounts::*m_Counter;
};
} // namespace

std::shared_ptr<Buffer> Device::newBufferWithLength(size_t length, uint32_t) {
    return std::make_shared<Counted<Buffer>>(m_Live, &LiveCounts::buffers, *this, length);
}
std::shared_ptr<Buffer> Device::newBufferWithBytes(const void* bytes, size_t length, uint32_t options) {
    auto buffer = newBufferWithLength(length, options);
    // With null bytes the buffer keeps its zero fill, and memcpy is never given a null source.
    if (bytes != nullptr && length > 0)
        std::memcpy(buffer->contents(), bytes, length);
    return buffer;
}
std::shared_ptr<Texture> Device::newTextureWithDescriptor(const TextureDescriptor& desc) {
    // Sizing a single pixel is a cheap test for support: an unknown format gives 0, and the caller
    // gets null with an error line.
    if (PixelFormatImageBytes(desc.pixelFormat, 1, 1) == 0) {
        m_Trace.Add(Format("error newTexture with pixel format %u", desc.pixelFormat));
        return nullptr;
    }
    return std::make_shared<Counted<Texture>>(m_Live, &LiveCounts::textures, *this, desc);
}
std::shared_ptr<SamplerState> Device::newSamplerStateWithDescriptor(const SamplerDescriptor& desc) {
    // Every request makes a new object, even for an equal descriptor, so this counter shows
    // whether callers reuse their samplers.
    ++m_SamplersCreated;
    return std::make_shared<SamplerState>(*this, desc);
}

std::shared_ptr<Library> Device::newLibraryWithSource(const std::string& source, Error* error) {
    // Common failure path: traces the description, fills the error if the caller passed one, and
    // returns null.
    auto fail = [&](const std::string& description, const std::string& reason) -> std::shared_ptr<Library> {
        m_Trace.Add("error newLibraryWithSource: " + description);
        if (error != nullptr)
            *error = Error{description, reason};
        return nullptr;
    };
    // The emptiness test matters because find reports an empty marker in every source, which would
    // make every compile fail.
    if (!m_Faults.libraryErrorMarker.empty() && source.find(m_Faults.libraryErrorMarker) != std::string::npos)
        return fail("Compilation failed", "program_source: error: '" + m_Faults.libraryErrorMarker + "'");
    int braces = 0, parens = 0;
    for (char c : source) {
        braces += c == '{' ? 1 : c == '}' ? -1 : 0;
        parens += c == '(' ? 1 : c == ')' ? -1 : 0;
        // Stopping at the first negative count catches text such as "}{", whose total would come
        // back to zero. The count is left non-zero, so the check below refuses it.
        if (braces < 0 || parens < 0)
            break;
    }
    if (braces != 0 || parens != 0)
        return fail("Compilation failed", "program_source: error: unbalanced braces or parentheses");
    auto functions = FindEntryFunctions(source);
    if (functions.empty())
        return fail("Compilation failed", "program_source: error: no vertex or fragment function");
    ++m_LibrariesCompiled;
    m_Trace.Add(Format("newLibrary %zu functions", functions.size()));
    // A warning fills the error although a library is returned, so callers have to judge success
    // by the pointer and not by the error.
    if (!m_Faults.libraryWarningMarker.empty() && source.find(m_Faults.libraryWarningMarker) != std::string::npos &&
        error != nullptr)
        *error =
            Error{"Compilation succeeded with: ", "program_source: warning: '" + m_Faults.libraryWarningMarker + "'"};
    return std::make_shared<Library>(*this, source, std::move(functions));
}

std::shared_ptr<RenderPipelineState> Device::newRenderPipelineStateWithDescriptor(const RenderPipelineDescriptor& desc,
                                                                                  Error* error) {
    auto fail = [&](const std::string& reason) -> std::shared_ptr<RenderPipelineState> {
        m_Trace.Add("error newRenderPipelineState: " + reason);
        if (error != nullptr)
            *error = Error{"Render pipeline state creation failed", reason};
        return nullptr;
    };
    // The checks run in a fixed order and only the first failure is reported. Function types come
    // from the keyword found in the source.
    if (!desc.vertexFunction || desc.vertexFunction->functionType() != kFunctionTypeVertex)
        return fail("the vertex function is missing or not a vertex function");
    if (!desc.fragmentFunction || desc.fragmentFunction->functionType() != kFunctionTypeFragment)
        return fail("the fragment function is missing or not a fragment function");
    // Attributes with format 0 count as unused. The index is compared with 31 before it is used on
    // the layouts, and a stride of 0 means the buffer has no layout.
    if (desc.vertexDescriptor)
        for (const VertexAttributeDescriptor& a : desc.vertexDescriptor->attributes)
            if (a.format != 0 && (a.bufferIndex >= 31 || desc.vertexDescriptor->layouts[a.bufferIndex].stride == 0))
                return fail(Format("a vertex attribute reads buffer %u, which has no layout", a.bufferIndex));
    // Asked last, so the callback only sees descriptors that passed the other checks. The counter
    // below therefore counts only pipelines that were really created.
    if (m_Faults.pipelineFails && m_Faults.pipelineFails(desc))
        return fail("the pipeline fault point is armed");
    ++m_PipelinesCreated;
    m_Trace.Add("newRenderPipelineState " + desc.vertexFunction->name() + " " + desc.fragmentFunction->name());
    return std::make_shared<RenderPipelineState>(*this, desc);
}

std::shared_ptr<DepthStencilState> Device::newDepthStencilStateWithDescriptor(const DepthStencilDescriptor& desc) {
    ++m_DepthStencilCreated;
    return std::make_shared<DepthStencilState>(*this, desc);
}

} // namespace metal
