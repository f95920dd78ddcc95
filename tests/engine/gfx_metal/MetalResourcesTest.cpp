#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/memory/MemoryManager.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/TextureIDMap.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/metal/MetalVBO.h"
#include "tests/engine/gfx_metal/MetalTestHost.h"
#include "tests/support/LogCapture.h"

namespace {

std::vector<uint8_t> Pattern(size_t bytes, uint8_t seed) {
    std::vector<uint8_t> v(bytes);
    for (size_t i = 0; i < bytes; ++i)
        v[i] = uint8_t(seed + i * 7);
    return v;
}

TEST(MetalStandIn, TexturesUploadReadBackAndRefuseRegionsOutside) {
    metal::Device api;
    metal::TextureDescriptor desc;
    desc.pixelFormat = metal::kPixelFormatRGBA8Unorm;
    desc.width = 8;
    desc.height = 4;
    desc.mipmapLevelCount = 2;
    auto texture = api.newTextureWithDescriptor(desc);
    const auto pixels = Pattern(8 * 4 * 4, 3);
    ASSERT_TRUE(texture->replaceRegion(metal::Region{{0, 0, 0}, {8, 4, 1}}, 0, pixels.data(), 32));
    std::vector<uint8_t> row(2 * 4);
    ASSERT_TRUE(texture->getBytes(row.data(), 8, metal::Region{{3, 2, 0}, {2, 1, 1}}, 0));
    EXPECT_EQ(0, std::memcmp(row.data(), pixels.data() + 2 * 32 + 3 * 4, 8));

    // Outside the level, a level that does not exist, rows shorter than the region: refused, storage untouched.
    const struct {
        metal::Region region;
        int level;
        int rowBytes;
    } refused[] = {
        {{{7, 0, 0}, {2, 1, 1}}, 0, 8}, {{{0, 3, 0}, {1, 2, 1}}, 0, 4}, {{{0, 0, 0}, {5, 2, 1}}, 1, 20},
        {{{0, 0, 0}, {1, 1, 1}}, 2, 4}, {{{0, 0, 0}, {4, 1, 1}}, 0, 8},
    };
    const std::vector<uint8_t> before = texture->Storage(0, 0);
    const std::vector<uint8_t> junk(64, 0xEE);
    for (const auto& c : refused)
        EXPECT_FALSE(texture->replaceRegion(c.region, c.level, junk.data(), c.rowBytes));
    EXPECT_EQ(texture->Storage(0, 0), before);
    EXPECT_EQ(api.trace().Count("error replaceRegion"), 5);

    // Mipmaps box-filter the level above.
    auto blitBuffer = api.newCommandQueue()->commandBuffer();
    auto blit = blitBuffer->blitCommandEncoder();
    blit->generateMipmapsForTexture(texture);
    blit->endEncoding();
    const auto& level1 = texture->Storage(1, 0);
    EXPECT_EQ(level1[0], uint8_t((pixels[0] + pixels[4] + pixels[32] + pixels[36] + 2) / 4));
}

TEST(MetalStandIn, IndexedDrawsPastTheirBufferAreRefused) {
    metal::Device api;
    auto buffer = api.newCommandQueue()->commandBuffer();
    metal::RenderPassDescriptor pass;
    auto encoder = buffer->renderCommandEncoderWithDescriptor(pass);
    auto indices = api.newBufferWithLength(12, 0);
    encoder->drawPrimitives(3, 0, 3);
    EXPECT_EQ(api.trace().Count("error drawPrimitives without a pipeline state"), 1);
    metal::RenderPipelineDescriptor desc;
    auto library =
        api.newLibraryWithSource("vertex float4 v() { return 0; }\nfragment half4 f() { return 0; }", nullptr);
    ASSERT_NE(library, nullptr);
    desc.vertexFunction = library->newFunctionWithName("v");
    desc.fragmentFunction = library->newFunctionWithName("f");
    encoder->setRenderPipelineState(api.newRenderPipelineStateWithDescriptor(desc, nullptr));
    encoder->drawIndexedPrimitives(3, 6, 0, indices, 0);
    encoder->drawIndexedPrimitives(3, 6, 0, indices, 2);
    encoder->endEncoding();
    EXPECT_EQ(api.trace().Count("drawIndexedPrimitives"), 1);
    EXPECT_EQ(api.trace().Count("error drawIndexedPrimitives"), 1);
}

TEST(MetalTextures, UploadsReuseOrRecreateAndReadBackThroughTheDevice) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    const TextureID id = device.CreateTextureID();
    // 16 x 16 with 5 levels, skipping 3 levels: only one level is skipped (8 x 8 is the last with both sides >= 8).
    std::vector<uint8_t> data;
    for (int s = 16; s >= 1; s /= 2) {
        auto level = Pattern(size_t(s) * s * 4, uint8_t(s));
        data.insert(data.end(), level.begin(), level.end());
    }
    device.UploadTexture2D(id, kTexDim2D, data.data(), int(data.size()), 16, 16, kTexFormatRGBA32, 5, 0, 3, 0, 0);
    auto texture = GetTextureEntryMetal(id);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->mipmapLevelCount(), 4);
    EXPECT_EQ(texture->pixelFormat(), metal::kPixelFormatRGBA8Unorm);
    EXPECT_EQ(texture->Storage(0, 0),
              std::vector<uint8_t>(data.begin() + 16 * 16 * 4, data.begin() + 16 * 16 * 4 + 8 * 8 * 4));

    // The same size again writes into the same texture; another size makes a new one.
    device.UploadTexture2D(id, kTexDim2D, data.data() + 16 * 16 * 4, int(data.size()) - 16 * 16 * 4, 8, 8,
                           kTexFormatRGBA32, 4, 0, 0, 0, 0);
    EXPECT_EQ(GetTextureEntryMetal(id), texture);
    device.UploadTexture2D(id, kTexDim2D, data.data(), int(data.size()), 16, 16, kTexFormatRGBA32, 5, 0, 0, 0, 0);
    EXPECT_NE(GetTextureEntryMetal(id), texture);
    EXPECT_EQ(GetTextureEntryMetal(id)->width(), 16);

    // RGB24 is widened to RGBA on upload; sRGB picks the sRGB pixel format.
    const TextureID rgb = device.CreateTextureID();
    const uint8_t rgbPixels[4 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    device.UploadTexture2D(rgb, kTexDim2D, rgbPixels, 12, 2, 2, kTexFormatRGB24, 1, 0, 0, 0, 1);
    EXPECT_EQ(GetTextureEntryMetal(rgb)->pixelFormat(), metal::kPixelFormatRGBA8Unorm_sRGB);
    EXPECT_EQ(GetTextureEntryMetal(rgb)->Storage(0, 0)[4], 4);
    EXPECT_EQ(GetTextureEntryMetal(rgb)->Storage(0, 0)[7], 255);

    // A sub-image: written at its place; one that passes the texture is refused by the stand-in.
    const uint8_t sub[4] = {9, 9, 9, 9};
    device.UploadTextureSubData2D(rgb, sub, 4, 0, 1, 1, 1, 1, kTexFormatRGBA32, 0);
    EXPECT_EQ(GetTextureEntryMetal(rgb)->Storage(0, 0)[12], 9);
    device.UploadTextureSubData2D(rgb, sub, 4, 0, 2, 1, 1, 1, kTexFormatRGBA32, 0);
    EXPECT_EQ(host.trace().Count("error replaceRegion"), 1);

    device.DeleteTexture(rgb);
    EXPECT_EQ(GetTextureEntryMetal(rgb), nullptr);
    EXPECT_EQ(device.GetNativeTexturePointer(rgb), 0);
}

// A new texture is recorded with the memory tracker under its ID (a third more with mip maps, six faces for a cube,
// every slice of a volume); deleting it forgets the record.
TEST(MetalTextures, NewTexturesAreRecordedWithTheMemoryTracker) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    const std::vector<uint8_t> data(4096, 0x40);
    auto recorded = [](TextureID id) {
        OutsideAllocation record{};
        const void* key = reinterpret_cast<const void*>(uintptr_t(uint32_t(id.m_ID)));
        return FindRegisteredAllocation(key, record) ? int64_t(record.size) : int64_t(-1);
    };
    const TextureID flat = device.CreateTextureID(), cube = device.CreateTextureID(), volume = device.CreateTextureID();
    device.UploadTexture2D(flat, kTexDim2D, data.data(), int(data.size()), 4, 4, kTexFormatRGBA32, 2, 0, 0, 0, 0);
    device.UploadTextureCube(cube, data.data(), int(data.size()), 64, 4, kTexFormatRGBA32, 1, 0, 0);
    device.UploadTexture3D(volume, data.data(), int(data.size()), 4, 4, 2, kTexFormatRGBA32, 1, 0);
    EXPECT_EQ(recorded(flat), 85); // 64 bytes x 1.33
    EXPECT_EQ(recorded(cube), 384);
    EXPECT_EQ(recorded(volume), 128);
    device.DeleteTexture(flat);
    EXPECT_EQ(recorded(flat), -1);
    EXPECT_EQ(recorded(cube), 384);
}

TEST(MetalTextures, SamplersAreSharedPerKey) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    host.BeginFrame(1);
    const uint8_t pixel[4] = {1, 2, 3, 4};
    TextureID ids[4];
    for (TextureID& id : ids) {
        id = device.CreateTextureID();
        device.UploadTexture2D(id, kTexDim2D, pixel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    }
    device.SetTextureParams(ids[0], kTexDim2D, 1, 0, 20, false, 0);
    device.SetTextureParams(ids[1], kTexDim2D, 1, 0, 20, false, 0);
    device.SetTextureParams(ids[2], kTexDim2D, 1, 0, 20, true, 0); // differs only in the mip flag
    device.SetTextureParams(ids[3], kTexDim2D, 2, 1, 0, false, 0);
    for (int i = 0; i < 4; ++i)
        device.SetTexture(kShaderFragment, i, i, ids[i], kTexDim2D, 0.0f);
    // Bound already: no second bind.
    device.SetTexture(kShaderFragment, 0, 0, ids[0], kTexDim2D, 0.0f);
    EXPECT_EQ(host.trace().Count("setFragmentTexture"), 4);
    EXPECT_EQ(device.SamplerCacheSize(), 3);
    EXPECT_EQ(host.api().SamplerStatesCreated(), 3);
    const auto samplers = host.trace().LinesStartingWith("setFragmentSamplerState");
    EXPECT_EQ(samplers[0], "setFragmentSamplerState Sampler_flt1_wrap0 index=0");
    EXPECT_EQ(samplers[3], "setFragmentSamplerState Sampler_flt2_wrap1 index=3");

    // Registering a texture under an ID that has an entry replaces only its texture: the entry keeps its sampler
    // settings, so it keeps sharing the sampler of ids[1] (mode 1 marks new entries only).
    RegisterTextureMetal(ids[0], GetTextureEntryMetal(ids[3]), 1);
    device.SetTexture(kShaderFragment, 0, 0, ids[0], kTexDim2D, 0.0f);
    EXPECT_EQ(device.SamplerCacheSize(), 3);
    host.EndFrame()->waitUntilCompleted();
}

// Entries come from 255-entry blocks: a freed entry is the next one its block hands out, and the 256th entry in use
// opens a second block.
TEST(MetalTextures, EntriesComeFromBlocksOf255) {
    metal::Device api;
    MetalTextureEntryPool pool;
    std::vector<MetalTextureEntry*> entries;
    for (int i = 0; i < 3; ++i)
        entries.push_back(pool.Allocate());
    std::shared_ptr<metal::Texture> texture = api.newTextureWithDescriptor(metal::TextureDescriptor());
    entries[1]->texture = texture;
    entries[1]->filter = 2;
    pool.Free(entries[1]);
    EXPECT_EQ(texture.use_count(), 1); // the entry let its texture go
    MetalTextureEntry* again = pool.Allocate();
    EXPECT_EQ(again, entries[1]);
    EXPECT_EQ(again->filter, 0);
    for (int i = 3; i < 255; ++i)
        entries.push_back(pool.Allocate());
    EXPECT_EQ(pool.BlockCount(), 1);
    entries.push_back(pool.Allocate());
    EXPECT_EQ(pool.BlockCount(), 2);
}

// A wrapped native texture is an entry outside the map until its caller enters it under an ID; deleting the ID
// returns it. Unknown IDs have no native texture.
TEST(MetalTextures, WrappedNativeTexturesAreEnteredByTheirCaller) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    const TextureID id = device.CreateTextureID();
    EXPECT_EQ(device.GetNativeTexturePointer(id), 0);
    auto native = host.color().texture;
    auto* entry = static_cast<MetalTextureEntry*>(device.WrapNativeTexture(&native));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->texture, native);
    EXPECT_EQ(entry->filter | entry->wrap | entry->anisotropy | entry->flags, 0);
    EXPECT_EQ(GetTextureEntryMetal(id), nullptr);
    ASSERT_TRUE(EnterTextureEntryMetal(id, entry));
    EXPECT_EQ(device.GetNativeTexturePointer(id), reinterpret_cast<intptr_t>(native.get()));
    const long held = native.use_count();
    device.DeleteTexture(id);
    EXPECT_EQ(native.use_count(), held - 1);
    EXPECT_EQ(device.GetNativeTexturePointer(id), 0);
}

// Metal's entries live in the process-wide texture-ID map the GL ES devices use too: an upload enters the ID's pool
// entry there, deletion takes it out, and neither family reads nor replaces the other's record.
TEST(MetalTextures, EntriesLiveInTheProcessWideTextureIDMap) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    const TextureID id = device.CreateTextureID();
    const uint8_t pixel[4] = {1, 2, 3, 4};
    device.UploadTexture2D(id, kTexDim2D, pixel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    auto* entry = static_cast<MetalTextureEntry*>(TextureIDMap::Find(id, TextureRecordKind::kMetal));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->texture, GetTextureEntryMetal(id));
    EXPECT_EQ(TextureIDMap::Find(id, TextureRecordKind::kGLES), nullptr);
    {
        LogCapture log;
        int other = 0;
        EXPECT_FALSE(TextureIDMap::Set(id, TextureRecordKind::kGLES, &other));
        EXPECT_TRUE(log.Contains("another device family's record"));
    }
    EXPECT_EQ(TextureIDMap::Find(id, TextureRecordKind::kMetal), entry);
    device.DeleteTexture(id);
    EXPECT_EQ(TextureIDMap::Find(id, TextureRecordKind::kMetal), nullptr);
    EXPECT_EQ(GetTextureEntryMetal(id), nullptr);
}

TEST(MetalBuffers, MeshBuffersReuseTheirStorageAndDrawQuadsAsTriangles) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    MetalTestMesh mesh;
    auto* vbo = static_cast<MetalVBO*>(device.CreateVBO());
    vbo->UpdateVertexData(mesh.vertexRecord());
    vbo->UpdateIndexData(mesh.indexRecord());
    auto stream = vbo->GetVertexBuffer(0);
    mesh.positions[0] = 5.0f;
    vbo->UpdateVertexData(mesh.vertexRecord());
    EXPECT_EQ(vbo->GetVertexBuffer(0), stream);
    float first = 0;
    std::memcpy(&first, stream->contents(), 4);
    EXPECT_EQ(first, 5.0f);
    mesh.positions.insert(mesh.positions.end(), {2, 2, 0});
    vbo->UpdateVertexData(mesh.vertexRecord());
    EXPECT_NE(vbo->GetVertexBuffer(0), stream);
    EXPECT_EQ(vbo->GetRuntimeMemorySize(), 12 + 5 * 12);
    // A static stream lives in shared memory too: the CPU may write it (a skin with blend shapes keeps the buffer).
    VertexStreamMapping mapping;
    EXPECT_TRUE(vbo->CanMapVertexStream(0));
    EXPECT_TRUE(vbo->MapVertexStream(mapping, 0));
    EXPECT_EQ(mapping.data, vbo->GetVertexBuffer(0)->contents());
    EXPECT_FALSE(vbo->CanMapVertexStream(1)) << "no such stream";

    MetalTestPrograms programs(device);
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 13);
    host.BeginFrame(1);
    programs.Bind(device);
    host.trace().Clear();
    // Quads: 8 indices become 12 triangle indices in the transient ring, counted as 4 triangles.
    mesh.indices = {0, 1, 2, 3, 1, 2, 3, 4};
    vbo->UpdateIndexData(mesh.indexRecord());
    vbo->DrawVBO(bindings, 0, 8, kPrimitiveQuads, 0, 5);
    auto draws = host.trace().LinesStartingWith("drawIndexedPrimitives");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].rfind("drawIndexedPrimitives type=3 count=12", 0), 0u) << draws[0];
    const uint16_t* converted =
        reinterpret_cast<const uint16_t*>(device.CurrentTransientIndexRecord().buffer->contents());
    EXPECT_EQ(std::vector<uint16_t>(converted, converted + 12),
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 1, 2, 3, 1, 3, 4}));
    EXPECT_EQ(device.GetFrameStats().GetCounters().triangles, 4);

    // A draw past the mesh's indices is refused; no indices draw nothing and print nothing.
    LogCapture log;
    vbo->DrawVBO(bindings, 4, 8, kPrimitiveTriangles, 0, 5);
    EXPECT_EQ(host.trace().Count("drawIndexedPrimitives"), 1);
    log.Clear();
    vbo->UpdateIndexData(IndexDataRecord());
    vbo->DrawVBO(bindings, 0, 6, kPrimitiveTriangles, 0, 5);
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(host.trace().Count("drawIndexedPrimitives"), 1);
    host.EndFrame()->waitUntilCompleted();
    device.DeleteVBO(vbo);
}

TEST(MetalBuffers, LongCustomIndexListsAreDrawnInWholePieces) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    MetalTestMesh mesh;
    VBO* vbo = device.CreateVBO();
    vbo->UpdateVertexData(mesh.vertexRecord());
    MetalTestPrograms programs(device);
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 13);
    host.BeginFrame(1);
    programs.Bind(device);
    host.trace().Clear();
    std::vector<uint16_t> indices(70002, 1);
    vbo->DrawCustomIndexed(bindings, indices.data(), uint32_t(indices.size()), kPrimitiveTriangles, 0, 4, 4);
    const auto draws = host.trace().LinesStartingWith("drawIndexedPrimitives");
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].rfind("drawIndexedPrimitives type=3 count=63999", 0), 0u) << draws[0];
    EXPECT_EQ(draws[1].rfind("drawIndexedPrimitives type=3 count=6003", 0), 0u) << draws[1];
    EXPECT_EQ(device.GetFrameStats().GetCounters().triangles, 70002 / 3);
    // A strip cannot be cut: refused beyond the limit.
    vbo->DrawCustomIndexed(bindings, indices.data(), uint32_t(indices.size()), kPrimitiveTriangleStrip, 0, 4, 4);
    EXPECT_EQ(host.trace().Count("drawIndexedPrimitives"), 2);
    host.EndFrame()->waitUntilCompleted();
    device.DeleteVBO(vbo);
}

TEST(MetalBuffers, DynamicChunksAndTheirRingsFollowTheFrames) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    host.api().HoldCompletions(true);
    host.BeginFrame(1);
    auto& dynamic = static_cast<DynamicMetalVBO&>(device.GetDynamicVBO());
    void* vertices = nullptr;
    void* indices = nullptr;
    // No maximum: room for 8 vertices.
    ASSERT_TRUE(dynamic.GetChunk(1, 0, 0, 0, vertices, indices));
    EXPECT_EQ(dynamic.CurrentVertexRing().used, 0);
    // Vertices but no indices in mode 0: nothing to draw.
    dynamic.ReleaseChunk(3, 0);
    EXPECT_EQ(dynamic.GetChunkChannelMask(), 0u);
    host.trace().Clear();
    dynamic.DrawChunk(VertexChannelBindings());
    EXPECT_EQ(host.trace().Count("draw"), 0);
    auto frame1Buffer = dynamic.CurrentVertexRing().buffer;
    host.EndFrame();

    // Frame 4 reuses frame 1's record; while frame 1 has not completed, its first reservation makes a new buffer.
    for (int frame = 2; frame <= 4; ++frame) {
        host.BeginFrame(frame);
        if (frame < 4)
            host.EndFrame();
    }
    ASSERT_TRUE(dynamic.GetChunk(1, 4, 6, 0, vertices, indices));
    EXPECT_NE(dynamic.CurrentVertexRing().buffer, frame1Buffer);
    host.api().HoldCompletions(false);
    host.EndFrame()->waitUntilCompleted();
}

} // namespace

// Cube maps drop the levels smaller than the format's size granularity: 16 for all four PVRTC formats, 4 for the
// other block formats, none for plain pixels.
TEST(MetalTextures, CubeMapsDropLevelsBelowTheFormatGranularity) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    const struct { int format, levels; } cases[] = {{30, 3}, {31, 3}, {32, 3}, {33, 3}, {45, 5}, {kTexFormatRGBA32, 7}};
    for (const auto& c : cases) {
        const TextureID id = device.CreateTextureID();
        const int faceBytes = 64 * 64 * 4 * 2;
        std::vector<uint8_t> data(size_t(faceBytes) * 6, 0x40);
        device.UploadTextureCube(id, data.data(), int(data.size()), faceBytes, 64, c.format, 7, 0, 0);
        ASSERT_NE(GetTextureEntryMetal(id), nullptr) << c.format;
        EXPECT_EQ(GetTextureEntryMetal(id)->mipmapLevelCount(), c.levels) << c.format;
        device.DeleteTexture(id);
    }
    // Every level is written: block formats other than PVRTC pass their row of blocks, PVRTC passes 0.
    EXPECT_EQ(host.trace().Count("error replaceRegion"), 0);
}
