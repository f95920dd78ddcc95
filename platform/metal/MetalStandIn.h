#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A recording stand-in for the GPU API the engine's Metal device drives. There is no GPU here: buffers and textures
// are plain CPU memory (contents, replaceRegion, getBytes, blit copies and mip generation work on real bytes), every
// encoder call is written as one line into the device's trace, and committed command buffers complete in commit
// order on a completion thread of the device, which runs their completion handlers there. It draws no pixels.
//
// Who uses it: engine/gfx/metal (the device) and the tests, which read the trace and arm the fault points (library
// compilation and pipeline creation failures, held completions). Objects are shared pointers: holding one is what
// the API calls retaining it. Everything except completion handlers runs on the thread that owns the device.
//
// Numbers (pixel formats, primitive types, load and store actions, compare functions, ...) are the API's own values,
// so the device's tables can be checked against the trace.
namespace metal {

enum PixelFormat : uint32_t {
    kPixelFormatInvalid = 0,
    kPixelFormatA8Unorm = 1,
    kPixelFormatR8Unorm = 10,
    kPixelFormatR8Unorm_sRGB = 11,
    kPixelFormatR16Unorm = 20,
    kPixelFormatR16Float = 25,
    kPixelFormatB5G6R5Unorm = 40,
    kPixelFormatA1BGR5Unorm = 41,
    kPixelFormatABGR4Unorm = 42,
    kPixelFormatR32Uint = 53,
    kPixelFormatR32Float = 55,
    kPixelFormatRG16Float = 65,
    kPixelFormatRGBA8Unorm = 70,
    kPixelFormatRGBA8Unorm_sRGB = 71,
    kPixelFormatBGRA8Unorm = 80,
    kPixelFormatBGRA8Unorm_sRGB = 81,
    kPixelFormatRGB10A2Unorm = 90,
    kPixelFormatRG11B10Float = 92,
    kPixelFormatRG32Uint = 103,
    kPixelFormatRG32Float = 105,
    kPixelFormatRGBA16Float = 115,
    kPixelFormatRGBA32Uint = 123,
    kPixelFormatRGBA32Float = 125,
    kPixelFormatPVRTC_RGB_2BPP = 160,
    kPixelFormatPVRTC_RGBA_4BPP_sRGB = 167,
    kPixelFormatEAC_R11Unorm = 170,
    kPixelFormatETC2_RGB8A1_sRGB = 183,
    kPixelFormatDepth32Float = 252,
    kPixelFormatStencil8 = 253,
};

// Bytes of one pixel of an uncompressed format (0 for compressed or unknown formats).
int PixelFormatBytes(uint32_t format);
// Bytes of a width x height image of any known format (compressed ones by blocks); 0 for unknown formats.
int64_t PixelFormatImageBytes(uint32_t format, int width, int height);

enum TextureType : uint32_t {
    kTextureType2D = 2,
    kTextureType2DMultisample = 4,
    kTextureTypeCube = 5,
    kTextureType3D = 7
};
enum LoadAction : uint32_t { kLoadActionDontCare = 0, kLoadActionLoad = 1, kLoadActionClear = 2 };
enum StoreAction : uint32_t { kStoreActionDontCare = 0, kStoreActionStore = 1, kStoreActionMultisampleResolve = 2 };

struct Origin {
    int x = 0, y = 0, z = 0;
};
struct Size {
    int width = 0, height = 0, depth = 1;
};
struct Region {
    Origin origin;
    Size size;
};

// What a failed creation reports, as the API's error objects do.
struct Error {
    std::string localizedDescription;
    std::string localizedFailureReason;
};

class Device;

// A line-per-call record of what reached the stand-in; shared by every object of one device. Thread-safe (the
// completion thread writes "completed" lines).
class Trace {
public:
    void Add(std::string line);
    std::vector<std::string> Lines() const;
    void Clear();
    // Lines that begin with `prefix`, in order.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const;
    int Count(const std::string& prefix) const;
    void SetEnabled(bool enabled) { m_Enabled = enabled; }

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
    std::atomic<bool> m_Enabled{true};
};

class Resource {
public:
    virtual ~Resource() = default;
    uint64_t id() const { return m_ID; }
    const std::string& label() const { return m_Label; }
    void setLabel(const std::string& label) { m_Label = label; }
    // "label" when one is set, else "<kind>#<id>": how the object appears in the trace.
    std::string Name() const;

protected:
    Resource(Device& device, const char* kind);
    Device& m_Device;

private:
    uint64_t m_ID;
    const char* m_Kind;
    std::string m_Label;
};

class Buffer : public Resource {
public:
    Buffer(Device& device, size_t length);
    uint8_t* contents() { return m_Bytes.data(); }
    size_t length() const { return m_Bytes.size(); }

private:
    std::vector<uint8_t> m_Bytes;
};

struct TextureDescriptor {
    uint32_t textureType = kTextureType2D;
    uint32_t pixelFormat = kPixelFormatRGBA8Unorm;
    int width = 1, height = 1, depth = 1;
    int mipmapLevelCount = 1;
    int sampleCount = 1;
    int arrayLength = 1;
};

// CPU storage per (level, slice); 3D levels hold all their depth slices. Writes and reads outside the texture are
// refused (false, with an error line in the trace) rather than clipped or run past the storage.
class Texture : public Resource {
public:
    Texture(Device& device, const TextureDescriptor& desc);
    const TextureDescriptor& descriptor() const { return m_Desc; }
    uint32_t pixelFormat() const { return m_Desc.pixelFormat; }
    uint32_t textureType() const { return m_Desc.textureType; }
    int width() const { return m_Desc.width; }
    int height() const { return m_Desc.height; }
    int depth() const { return m_Desc.depth; }
    int mipmapLevelCount() const { return m_Desc.mipmapLevelCount; }
    int sampleCount() const { return m_Desc.sampleCount; }
    int sliceCount() const { return m_Desc.textureType == kTextureTypeCube ? 6 : m_Desc.arrayLength; }

    // bytesPerRow 0 means tightly packed (block formats: by blocks).
    bool replaceRegion(const Region& region, int level, int slice, const void* bytes, int bytesPerRow,
                       int bytesPerImage);
    bool replaceRegion(const Region& region, int level, const void* bytes, int bytesPerRow) {
        return replaceRegion(region, level, 0, bytes, bytesPerRow, 0);
    }
    bool getBytes(void* bytes, int bytesPerRow, const Region& region, int level, int slice = 0) const;

    int LevelWidth(int level) const;
    int LevelHeight(int level) const;
    int LevelDepth(int level) const;
    // The raw storage of one level and slice (tests and blits).
    std::vector<uint8_t>& Storage(int level, int slice) { return m_Storage[size_t(level * sliceCount() + slice)]; }
    const std::vector<uint8_t>& Storage(int level, int slice) const {
        return m_Storage[size_t(level * sliceCount() + slice)];
    }

private:
    bool CheckRegion(const Region& region, int level, int slice, const char* what) const;
    TextureDescriptor m_Desc;
    std::vector<std::vector<uint8_t>> m_Storage;
};

struct SamplerDescriptor {
    uint32_t minFilter = 0, magFilter = 0, mipFilter = 0;
    uint32_t maxAnisotropy = 1;
    uint32_t sAddressMode = 0, tAddressMode = 0, rAddressMode = 0;
    std::string label;
};
class SamplerState : public Resource {
public:
    SamplerState(Device& device, const SamplerDescriptor& desc);
    const SamplerDescriptor& descriptor() const { return m_Desc; }

private:
    SamplerDescriptor m_Desc;
};

enum FunctionType : uint32_t { kFunctionTypeVertex = 1, kFunctionTypeFragment = 2 };
class Function : public Resource {
public:
    Function(Device& device, std::string name, uint32_t type);
    const std::string& name() const { return m_Name; }
    uint32_t functionType() const { return m_Type; }
    // The library's source text this function came from.
    std::shared_ptr<const std::string> source;

private:
    std::string m_Name;
    uint32_t m_Type;
};

// A compiled shader library: its entry functions are the "vertex" and "fragment" functions of the source.
class Library : public Resource {
public:
    Library(Device& device, std::string source, std::map<std::string, uint32_t> functions);
    // Null when the library has no entry function of that name.
    std::shared_ptr<Function> newFunctionWithName(const std::string& name);
    const std::string& source() const { return *m_Source; }

private:
    std::shared_ptr<const std::string> m_Source;
    std::map<std::string, uint32_t> m_Functions;
};

struct VertexAttributeDescriptor {
    uint32_t format = 0; // 0 invalid: the attribute is not used
    uint32_t offset = 0;
    uint32_t bufferIndex = 0;
};
struct VertexBufferLayoutDescriptor {
    uint32_t stride = 0;
    uint32_t stepFunction = 1; // 0 constant, 1 per vertex
    uint32_t stepRate = 1;
};
struct VertexDescriptor {
    VertexAttributeDescriptor attributes[31];
    VertexBufferLayoutDescriptor layouts[31];
};

struct RenderPipelineColorAttachmentDescriptor {
    uint32_t pixelFormat = 0;
    bool blendingEnabled = false;
    uint32_t rgbBlendOperation = 0, alphaBlendOperation = 0;
    uint32_t sourceRGBBlendFactor = 1, sourceAlphaBlendFactor = 1;
    uint32_t destinationRGBBlendFactor = 0, destinationAlphaBlendFactor = 0;
    uint32_t writeMask = 15;
};
struct RenderPipelineDescriptor {
    std::shared_ptr<Function> vertexFunction;
    std::shared_ptr<Function> fragmentFunction;
    std::shared_ptr<const VertexDescriptor> vertexDescriptor;
    RenderPipelineColorAttachmentDescriptor colorAttachments[4];
    uint32_t depthAttachmentPixelFormat = 0;
    uint32_t stencilAttachmentPixelFormat = 0;
    int sampleCount = 1;
    std::string label;
};
class RenderPipelineState : public Resource {
public:
    RenderPipelineState(Device& device, const RenderPipelineDescriptor& desc);
    const RenderPipelineDescriptor& descriptor() const { return m_Desc; }

private:
    RenderPipelineDescriptor m_Desc;
};

struct StencilDescriptor {
    uint32_t stencilCompareFunction = 7;
    uint32_t stencilFailureOperation = 0, depthFailureOperation = 0, depthStencilPassOperation = 0;
    uint32_t readMask = 0xFF, writeMask = 0xFF;
};
struct DepthStencilDescriptor {
    uint32_t depthCompareFunction = 7;
    bool depthWriteEnabled = false;
    std::shared_ptr<StencilDescriptor> frontFaceStencil, backFaceStencil;
    std::string label;
};
class DepthStencilState : public Resource {
public:
    DepthStencilState(Device& device, const DepthStencilDescriptor& desc);
    const DepthStencilDescriptor& descriptor() const { return m_Desc; }

private:
    DepthStencilDescriptor m_Desc;
};

struct RenderPassAttachmentDescriptor {
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Texture> resolveTexture;
    int level = 0, slice = 0;
    uint32_t loadAction = kLoadActionDontCare;
    uint32_t storeAction = kStoreActionDontCare;
    float clearColor[4] = {0, 0, 0, 1};
    double clearDepth = 1.0;
    uint32_t clearStencil = 0;
};
struct RenderPassDescriptor {
    RenderPassAttachmentDescriptor colorAttachments[4];
    RenderPassAttachmentDescriptor depthAttachment;
    RenderPassAttachmentDescriptor stencilAttachment;
};

class CommandBuffer;

class RenderCommandEncoder {
public:
    RenderCommandEncoder(CommandBuffer& commandBuffer, const RenderPassDescriptor& pass);
    ~RenderCommandEncoder();
    void setRenderPipelineState(const std::shared_ptr<RenderPipelineState>& state);
    void setDepthStencilState(const std::shared_ptr<DepthStencilState>& state);
    void setStencilReferenceValue(uint32_t value);
    void setCullMode(uint32_t mode);
    void setFrontFacingWinding(uint32_t winding);
    void setDepthBias(float bias, float slopeScale, float clamp);
    void setTriangleFillMode(uint32_t mode);
    void setViewport(double x, double y, double width, double height, double znear, double zfar);
    void setScissorRect(int x, int y, int width, int height);
    void setVertexBuffer(const std::shared_ptr<Buffer>& buffer, size_t offset, int index);
    void setFragmentBuffer(const std::shared_ptr<Buffer>& buffer, size_t offset, int index);
    void setVertexTexture(const std::shared_ptr<Texture>& texture, int index);
    void setFragmentTexture(const std::shared_ptr<Texture>& texture, int index);
    void setVertexSamplerState(const std::shared_ptr<SamplerState>& sampler, int index);
    void setFragmentSamplerState(const std::shared_ptr<SamplerState>& sampler, int index);
    void drawPrimitives(uint32_t primitiveType, int vertexStart, int vertexCount);
    // Index type 0: 16-bit. Indices beyond the buffer are refused (an error line, nothing drawn).
    void drawIndexedPrimitives(uint32_t primitiveType, int indexCount, uint32_t indexType,
                               const std::shared_ptr<Buffer>& indexBuffer, size_t indexBufferOffset);
    void endEncoding();
    bool IsEnded() const { return m_Ended; }

private:
    bool CheckDraw(const char* what);
    CommandBuffer& m_CommandBuffer;
    Trace& m_Trace;
    std::shared_ptr<RenderPipelineState> m_Pipeline;
    // Held so that what a draw reads stays alive until the command buffer completes.
    std::vector<std::shared_ptr<Resource>> m_Held;
    bool m_Ended = false;
};

class BlitCommandEncoder {
public:
    explicit BlitCommandEncoder(CommandBuffer& commandBuffer);
    // Box-filters every level below 0 from the one above (uncompressed formats of 1-4 byte channels; others copy
    // the nearest pixels).
    void generateMipmapsForTexture(const std::shared_ptr<Texture>& texture);
    void copyFromTexture(const std::shared_ptr<Texture>& source, int sourceSlice, int sourceLevel, Origin sourceOrigin,
                         Size sourceSize, const std::shared_ptr<Texture>& destination, int destinationSlice,
                         int destinationLevel, Origin destinationOrigin);
    void endEncoding();

private:
    CommandBuffer& m_CommandBuffer;
    Trace& m_Trace;
};

enum CommandBufferStatus : uint32_t { kStatusNotEnqueued = 0, kStatusCommitted = 2, kStatusCompleted = 4 };

class CommandBuffer : public std::enable_shared_from_this<CommandBuffer> {
public:
    explicit CommandBuffer(Device& device);
    ~CommandBuffer();
    std::unique_ptr<RenderCommandEncoder> renderCommandEncoderWithDescriptor(const RenderPassDescriptor& pass);
    std::unique_ptr<BlitCommandEncoder> blitCommandEncoder();
    // Runs on the device's completion thread, after the buffer's work, in commit order.
    void addCompletedHandler(std::function<void(CommandBuffer&)> handler);
    void presentDrawable(const std::shared_ptr<Texture>& drawable);
    void commit();
    void waitUntilCompleted();
    uint32_t status() const { return m_Status.load(); }
    uint64_t id() const { return m_ID; }
    Device& device() { return m_Device; }
    void Hold(std::shared_ptr<Resource> resource);

private:
    friend class Device;
    Device& m_Device;
    uint64_t m_ID;
    std::atomic<uint32_t> m_Status{kStatusNotEnqueued};
    std::vector<std::function<void(CommandBuffer&)>> m_Handlers;
    std::vector<std::shared_ptr<Resource>> m_Held;
    std::mutex m_WaitMutex;
    std::condition_variable m_WaitCondition;
};

class CommandQueue {
public:
    explicit CommandQueue(Device& device) : m_Device(device) {}
    std::shared_ptr<CommandBuffer> commandBuffer();

private:
    Device& m_Device;
};

// Fault points for the callers' failure paths. Set them before the call they should break.
struct Faults {
    // A library whose source contains this text fails to compile (empty: none does).
    std::string libraryErrorMarker;
    // A library whose source contains this text compiles with a warning: the library comes back with `error`
    // filled, as a compiler that reports warnings does (empty: none warns).
    std::string libraryWarningMarker;
    // Pipeline creation fails when this returns true for the descriptor (null: none fails).
    std::function<bool(const RenderPipelineDescriptor&)> pipelineFails;
};

class Device {
public:
    explicit Device(std::string name = "Stand-in GPU");
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    const std::string& name() const { return m_Name; }
    std::shared_ptr<CommandQueue> newCommandQueue();
    std::shared_ptr<Buffer> newBufferWithLength(size_t length, uint32_t options);
    std::shared_ptr<Buffer> newBufferWithBytes(const void* bytes, size_t length, uint32_t options);
    std::shared_ptr<Texture> newTextureWithDescriptor(const TextureDescriptor& desc);
    std::shared_ptr<SamplerState> newSamplerStateWithDescriptor(const SamplerDescriptor& desc);
    // Null with `error` filled when the source does not compile: unbalanced braces or parentheses, no entry
    // function, or the fault marker.
    std::shared_ptr<Library> newLibraryWithSource(const std::string& source, Error* error);
    // Null with `error` filled when a function is missing or of the wrong kind, a vertex attribute reads a buffer
    // without a layout, or the fault point says so.
    std::shared_ptr<RenderPipelineState> newRenderPipelineStateWithDescriptor(const RenderPipelineDescriptor& desc,
                                                                              Error* error);
    std::shared_ptr<DepthStencilState> newDepthStencilStateWithDescriptor(const DepthStencilDescriptor& desc);

    Trace& trace() { return m_Trace; }
    Faults& faults() { return m_Faults; }
    // While held, committed command buffers wait instead of completing (a GPU that has not finished yet).
    void HoldCompletions(bool hold);
    // Counters of live objects, for tests that check reuse.
    int LiveBuffers() const { return m_Live->buffers.load(); }
    int LiveTextures() const { return m_Live->textures.load(); }
    int PipelineStatesCreated() const { return m_PipelinesCreated; }
    int DepthStencilStatesCreated() const { return m_DepthStencilCreated; }
    int SamplerStatesCreated() const { return m_SamplersCreated; }
    int LibrariesCompiled() const { return m_LibrariesCompiled; }

    // Internal: used by the objects above.
    uint64_t NextID() { return ++m_NextID; }
    void Submit(std::shared_ptr<CommandBuffer> buffer);
    // Shared with the objects, which may outlive the device.
    struct LiveCounts {
        std::atomic<int> buffers{0};
        std::atomic<int> textures{0};
    };
    std::shared_ptr<LiveCounts> m_Live = std::make_shared<LiveCounts>();

private:
    void CompletionLoop();
    std::string m_Name;
    Trace m_Trace;
    Faults m_Faults;
    std::atomic<uint64_t> m_NextID{0};
    int m_PipelinesCreated = 0;
    int m_DepthStencilCreated = 0;
    int m_SamplersCreated = 0;
    int m_LibrariesCompiled = 0;

    std::mutex m_QueueMutex;
    std::condition_variable m_QueueCondition;
    std::deque<std::shared_ptr<CommandBuffer>> m_Pending;
    bool m_Hold = false;
    bool m_Stop = false;
    std::thread m_CompletionThread;
};

} // namespace metal
