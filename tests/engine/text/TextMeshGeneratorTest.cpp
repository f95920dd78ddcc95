#include "engine/core/object/hooks/LevelIntegrationHooks.h"
#include "engine/text/TextMeshGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/text/FontFaces.h"
#include "engine/text/NativeTextGenerator.h"
#include "engine/text/TextLayout.h"
#include "tests/engine/text/TextTestFonts.h"
#include "tests/support/LogCapture.h"

namespace {

// The cache ages its entries by the frame stamp: the frame count stands still here to show it.
class FrameClock : public ITimeManager {
public:
    double GetCurTime() const override { return 0.0; }
    int32_t GetFrameCount() const override { return 0; }
    int32_t GetFrameStamp() const override { return frame; }
    int32_t frame = 100;
};

class TextMeshCache : public ::testing::Test {
protected:
    void SetUp() override {
        m_Previous = GetITimeManager();
        SetITimeManager(&m_Clock);
        TextMeshGenerator::FlushAll();
        m_Font = m_Owner.Keep(MakeFixedTestFont());
    }
    void TearDown() override {
        TextMeshGenerator::FlushAll();
        SetBuiltinFallbackFontOverride(nullptr);
        SetITimeManager(m_Previous);
    }
    TextMeshGenerator& Get(const char16_t* text, ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255), int anchor = 0,
                           int alignment = 0, Font* font = nullptr) {
        return TextMeshGenerator::Get(UTF16String(text), font != nullptr ? font : m_Font, anchor, alignment, 0.0f,
                                      16.0f, 1.0f, false, true, color, 0, 0);
    }
    ITimeManager* m_Previous = nullptr;
    FrameClock m_Clock;
    ObjectOwner m_Owner;
    Font* m_Font = nullptr;
};

TEST_F(TextMeshCache, EqualRequestsShareAnEntryAndAnyKeyFieldMakesAnother) {
    TextMeshGenerator& a = Get(u"hello");
    EXPECT_EQ(&Get(u"hello"), &a);
    EXPECT_NE(&Get(u"hello", ColorRGBA32(255, 255, 255, 254)), &a);
    EXPECT_NE(&Get(u"hellp"), &a);
    EXPECT_EQ(TextMeshGenerator::GetCacheSize(), 3u);
    ASSERT_NE(a.GetMesh(), nullptr);
    EXPECT_EQ(a.GetMesh()->GetVertexCount(), 4u * 6u);
    EXPECT_TRUE(a.GetMesh()->GetBufferFlag()) << "text meshes mark the buffers they get";
    EXPECT_FALSE(a.GetMesh()->IsDynamic()) << "never drawn through a buffer of its own";
    EXPECT_FLOAT_EQ(a.GetBounds().width, 50.0f);
    EXPECT_FLOAT_EQ(a.GetBounds().height, 20.0f);

    // A replacing level load starts the new scene with no cached text meshes.
    ASSERT_NE(GetLevelIntegrationHooks().afterLevelLoadedRendering, nullptr);
    GetLevelIntegrationHooks().afterLevelLoadedRendering();
    EXPECT_EQ(TextMeshGenerator::GetCacheSize(), 0u);
}

// A shut-down destroys every object before the font module flushes the cache: the entry must not free its mesh
// a second time, and a later use makes a new one.
TEST_F(TextMeshCache, AMeshDestroyedElsewhereIsNeitherFreedAgainNorReused) {
    TextMeshGenerator& entry = Get(u"gone");
    Mesh* mesh = entry.GetMesh();
    ASSERT_NE(mesh, nullptr);
    DestroySingleObject(mesh);
    EXPECT_EQ(entry.GetMesh(), nullptr);
    TextMeshGenerator& again = Get(u"gone");
    EXPECT_EQ(&again, &entry);
    ASSERT_NE(again.GetMesh(), nullptr);
    TextMeshGenerator::FlushAll(); // frees the live mesh once, skips the destroyed one
    EXPECT_EQ(TextMeshGenerator::GetCacheSize(), 0u);
}

TEST_F(TextMeshCache, EntriesLiveFiveFramesAfterTheirLastUse) {
    Get(u"old");
    m_Clock.frame = 103;
    TextMeshGenerator& kept = Get(u"kept");
    m_Clock.frame = 105;
    TextMeshGenerator::GarbageCollect();
    EXPECT_EQ(TextMeshGenerator::GetCacheSize(), 2u);
    m_Clock.frame = 106;
    TextMeshGenerator::GarbageCollect();
    EXPECT_EQ(TextMeshGenerator::GetCacheSize(), 1u); // "old" (frame 100) goes at 106
    m_Clock.frame = 109;
    EXPECT_EQ(&Get(u"kept"), &kept);
    m_Clock.frame = 114;
    TextMeshGenerator::GarbageCollect();
    EXPECT_EQ(TextMeshGenerator::GetCacheSize(), 1u);
    m_Clock.frame = 115;
    TextMeshGenerator::GarbageCollect();
    EXPECT_EQ(TextMeshGenerator::GetCacheSize(), 0u);
}

TEST_F(TextMeshCache, AnchorsPlaceTheOriginAndPickTheAlignment) {
    TextMeshGenerator& e = Get(u"x", ColorRGBA32(255, 255, 255, 255), 5, 3);
    EXPECT_EQ(e.GetAlignment(), 2);
    EXPECT_EQ(&Get(u"x", ColorRGBA32(255, 255, 255, 255), 9, 3), &e); // anchor 9 matches any entry
    const Rectf rect(10.0f, 10.0f, 100.0f, 10.0f);
    const Vector2f origin = TextMeshGenerator::GetTextOrigin(e, rect);
    EXPECT_FLOAT_EQ(origin.x, 110.0f);
    EXPECT_FLOAT_EQ(origin.y, 5.0f); // a text taller than the rectangle starts above it
    const Vector2f first = TextMeshGenerator::GetCursorPosition(e, rect, -1);
    const Vector2f last = TextMeshGenerator::GetCursorPosition(e, rect, 50);
    EXPECT_FLOAT_EQ(first.x, 110.0f - 10.0f);
    EXPECT_FLOAT_EQ(last.x, 110.0f); // the closing line break's cursor
}

// The block origin for a layout's anchor, term by term: the middle row sums top, top, height and the negated block
// height from left to right, and the order of those additions shows in the last bit of unsnapped text.
Vector2f ExpectedTextOrigin(int anchor, bool pixelCorrect, float blockHeight, const Rectf& r) {
    if (anchor < 0 || anchor > 8)
        return Vector2f();
    const int column = anchor % 3, row = anchor / 3;
    const float x = column == 0 ? r.x : column == 1 ? r.x + r.width / 2 : r.x + r.width;
    const float top2 = r.y + r.y;
    const float y = row == 0 ? r.y : row == 1 ? (top2 + r.height - blockHeight) / 2 : r.y + r.height - blockHeight;
    return pixelCorrect ? Vector2f(std::floor(x + 0.5f), std::floor(y + 0.5f)) : Vector2f(x, y);
}

TEST_F(TextMeshCache, TheTextOriginMatchesTheBlockOriginForEveryAnchorAndRectangle) {
    for (const bool pixelCorrect : {false, true}) {
        for (int anchor = 0; anchor <= 8; ++anchor) {
            TextMeshGenerator& e = TextMeshGenerator::Get(UTF16String(u"x\nyy"), m_Font, anchor, 0, 0.0f, 16.0f, 1.0f,
                                                          false, pixelCorrect, ColorRGBA32(255, 255, 255, 255), 0, 0);
            const float blockHeight = e.GetBounds().height;
            // Rectangles at fractional places and sizes (clipped, negative, smaller than the block) where the
            // order of the additions shows in the last bit.
            for (int i = 0; i < 200; ++i) {
                const Rectf rect(-3.7f + 0.37f * float(i), 0.113f + 0.1f * float(i), 7.3f * float(i % 9) - 20.0f,
                                 34.0f + 0.7f * float(i) - float(i % 5) * 19.0f);
                const Vector2f expected = ExpectedTextOrigin(anchor, pixelCorrect, blockHeight, rect);
                const Vector2f offset = TextMeshGenerator::GetTextOrigin(e, rect);
                ASSERT_EQ(offset.x, expected.x) << "anchor " << anchor << " rect " << i;
                ASSERT_EQ(offset.y, expected.y) << "anchor " << anchor << " rect " << i << " snap " << pixelCorrect;
            }
        }
    }
}

TEST_F(TextMeshCache, NullFontIsTheBuiltinFontAndMissingFontDrawsNothing) {
    TextMeshGenerator& none = TextMeshGenerator::Get(UTF16String(u"abc"), nullptr, 0, 0, 0.0f, 16.0f, 1.0f, false,
                                                     true, ColorRGBA32(255, 255, 255, 255), 0, 0);
    ASSERT_NE(none.GetMesh(), nullptr);
    EXPECT_EQ(none.GetMesh()->GetVertexCount(), 0u);
    EXPECT_EQ(none.GetMesh()->GetSubMeshCount(), 1u);
    SetBuiltinFallbackFontOverride(m_Font);
    TextMeshGenerator& viaNull = TextMeshGenerator::Get(UTF16String(u"abc"), nullptr, 0, 0, 0.0f, 16.0f, 1.0f, false,
                                                        true, ColorRGBA32(255, 255, 255, 255), 0, 0);
    EXPECT_EQ(&Get(u"abc"), &viaNull);
}

// Found once, the default font is remembered while it lives, then looked up again.
TEST_F(TextMeshCache, TheDefaultFontIsRememberedWhileItLives) {
    const auto viaNull = [] {
        return &TextMeshGenerator::Get(UTF16String(u"xyz"), nullptr, 0, 0, 0.0f, 16.0f, 1.0f, false, true,
                                       ColorRGBA32(255, 255, 255, 255), 0, 0);
    };
    Font* first = MakeFixedTestFont(); // destroyed below, not by the owner
    SetBuiltinFallbackFontOverride(first);
    TextMeshGenerator* a = viaNull();
    Font* second = m_Owner.Keep(MakeFixedTestFont());
    SetBuiltinFallbackFontOverride(second);
    EXPECT_EQ(viaNull(), a);
    EXPECT_EQ(&Get(u"xyz", ColorRGBA32(255, 255, 255, 255), 0, 0, first), a) << "still the first font";
    TextMeshGenerator::FlushAll();
    DestroySingleObject(first);
    TextMeshGenerator* b = viaNull();
    EXPECT_EQ(&Get(u"xyz", ColorRGBA32(255, 255, 255, 255), 0, 0, second), b) << "the destroyed font's successor";
}

// A text past the layout's 16382 characters still gets 4 x (length + 1) vertices in its mesh, without an error.
TEST_F(TextMeshCache, ALongTextGetsAVertexForEveryQuadOfItsMesh) {
    LogCapture log;
    const std::u16string text(16400, u'a');
    TextMeshGenerator& entry = Get(text.c_str());
    ASSERT_NE(entry.GetMesh(), nullptr);
    EXPECT_EQ(entry.GetMesh()->GetVertexCount(), 4u * 16401u);
    EXPECT_FALSE(log.Contains("too large")) << "no refusal";
    EXPECT_EQ(entry.GetMesh()->GetAvailableChannels(), uint32_t(kVertexChannelPosition | kVertexChannelColor | kVertexChannelUV));
}

TEST_F(TextMeshCache, SizeOverridesOnFixedFontsWarnOnce) {
    LogCapture log;
    TextMeshGenerator::Get(UTF16String(u"a"), m_Font, 0, 0, 0.0f, 16.0f, 1.0f, false, true,
                           ColorRGBA32(255, 255, 255, 255), 20, 1);
    EXPECT_TRUE(log.Contains("Font size and style overrides are only supported for dynamic fonts."));
    log.Clear();
    TextMeshGenerator::Get(UTF16String(u"a"), m_Font, 0, 0, 0.0f, 16.0f, 1.0f, false, true,
                           ColorRGBA32(255, 255, 255, 255), 20, 1);
    EXPECT_FALSE(log.Contains("overrides"));
}

// A device whose dynamic buffer keeps what was written into its last chunk.
class ChunkRecordingVBO : public DynamicVBO {
public:
    bool GetChunk(uint32_t mask, int vertexCount, int indexCount, int, void*& outVertices, void*& outIndices) override {
        channelMask = mask;
        vertices.assign(size_t(vertexCount) * 24, 0xCD);
        indices.assign(size_t(indexCount), 0xCDCD);
        outVertices = vertices.data();
        outIndices = indices.data();
        return true;
    }
    void ReleaseChunk(int, int) override {}
    void DrawChunk(const VertexChannelBindings&) override { ++draws; }
    uint32_t channelMask = 0;
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
    int draws = 0;
};
class ChunkRecordingDevice : public GfxNullDevice {
public:
    DynamicVBO& GetDynamicVBO() override { return vbo; }
    ChunkRecordingVBO vbo;
};

// Render draws the text as its layout gave it: every vertex (position, colour, uv0 in 24 bytes) and the triangles of
// every material one after another; and it draws it from the mesh, so the mesh callers read is what shows.
TEST_F(TextMeshCache, RenderDrawsTheMeshAsLaidOutWithEveryMaterialsTriangles) {
    auto* device = new ChunkRecordingDevice();
    SetGfxDevice(device);
    const UTF16String text(u"ab<material=1>cd</material>e");
    const ColorRGBA32 color(10, 20, 30, 40);
    TextMeshGenerator& entry = TextMeshGenerator::Get(text, m_Font, 0, 0, 0.0f, 16.0f, 1.0f, true, true, color, 0, 0);

    std::vector<UIVertex> laidOut(4 * (text.size() + 1));
    TextLayout layout(text, *m_Font, color, 0, 1.0f, Vector2f(0.0f, 3.4028235e38f), true, 0, 1.0f, 0, 16, true, 1.0f,
                      false, laidOut);
    layout.Prepare();
    layout.Layout();
    ASSERT_EQ(layout.GetMaterialCount(), 2);
    std::vector<uint16_t> triangles = layout.GetIndices(0).ToVector();
    const std::vector<uint16_t> second = layout.GetIndices(1).ToVector();
    ASSERT_FALSE(second.empty());
    triangles.insert(triangles.end(), second.begin(), second.end());

    Mesh* mesh = entry.GetMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetSubMeshCount(), 2u);
    // The second material's triangles have the box of their own glyphs.
    EXPECT_GT(mesh->GetSubMesh(1).localAABB.GetExtent().x, 0.0f);

    TextMeshGenerator::Render(entry, VertexChannelBindings());
    ASSERT_EQ(device->vbo.draws, 1);
    EXPECT_EQ(device->vbo.channelMask, 0x1u | 0x4u | 0x8u);
    ASSERT_EQ(device->vbo.vertices.size(), laidOut.size() * 24);
    for (size_t k = 0; k < laidOut.size(); ++k) {
        std::vector<uint8_t> expected(24);
        std::memcpy(expected.data(), &laidOut[k].position, 12);
        std::memcpy(expected.data() + 12, &laidOut[k].color, 4);
        std::memcpy(expected.data() + 16, &laidOut[k].uv0, 8);
        ASSERT_EQ(std::vector<uint8_t>(device->vbo.vertices.begin() + ptrdiff_t(24 * k),
                                       device->vbo.vertices.begin() + ptrdiff_t(24 * k + 24)),
                  expected)
            << "vertex " << k;
    }
    EXPECT_EQ(device->vbo.indices, triangles);

    // A colour changed in the mesh is the colour drawn.
    const StrideIterator<ColorRGBA32> colors =
        mesh->GetVertexData().MakeChannelIterator<ColorRGBA32>(kShaderChannelColor);
    colors[0] = ColorRGBA32(1, 2, 3, 4);
    TextMeshGenerator::Render(entry, VertexChannelBindings());
    EXPECT_EQ(device->vbo.vertices[12], 1);
    EXPECT_EQ(device->vbo.vertices[15], 4);
    DestroyGfxDevice();
}

// The script text generator with a dynamic font whose line height is its size: a one-line text fits a box of
// height h exactly when the size is at most h.
struct BestFitCase {
    bool fitsAt32;
    std::vector<int> tried;
    int used;
};

TEST(NativeTextGeneratorTest, BestFitSearchesTheLargestFittingSize) {
    ObjectOwner owner;
    Font::SetGlyphRenderer([](Font&, int, int size, int, Font::GlyphBitmap& out) {
        out = Font::GlyphBitmap();
        out.advance = float(size) / 2.0f;
        return true;
    });
    Font* font = owner.Keep(MakeDynamicTestFont(10, 10.0f, 8.0f));
    const BestFitCase cases[] = {{true, {20, 30, 35, 32, 33, 32}, 32}, {false, {20, 15, 12, 11, 20}, 20}};
    for (const BestFitCase& c : cases) {
        TextGenerationSettings s;
        s.text = "abc";
        s.font = font;
        s.fontSize = 20;
        s.resizeTextForBestFit = true;
        s.resizeTextMinSize = 10;
        s.resizeTextMaxSize = 40;
        s.extents = Vector2f(1000.0f, c.fitsAt32 ? 32.5f : 9.0f);
        NativeTextGenerator generator;
        generator.Populate(s);
        EXPECT_EQ(generator.GetTriedSizes(), c.tried);
        EXPECT_EQ(generator.GetFontSizeUsedForBestFit(), c.used);
    }
    Font::SetGlyphRenderer(nullptr);
}

TEST(NativeTextGeneratorTest, PlacesByAnchorAndPivotWithYUp) {
    ObjectOwner owner;
    Font* font = owner.Keep(MakeFixedTestFont());
    TextGenerationSettings s;
    s.font = font;
    s.anchor = 4;
    s.pivot = Vector2f(0.5f, 0.5f);
    s.extents = Vector2f(100.0f, 50.0f);
    NativeTextGenerator generator;
    generator.Populate(s); // empty text
    ASSERT_TRUE(generator.IsValid());
    EXPECT_EQ(generator.GetVertexCount(), 4);
    EXPECT_EQ(generator.GetCharacterCount(), 1);
    EXPECT_EQ(generator.GetLineCount(), 1);
    EXPECT_NEAR(generator.GetRectHeight(), 50.0001f, 1e-4f);
    // Slack 30.0001: the offset is near(15) - 25 = -10, so the line's top lies 10 above the pivot after the flip.
    EXPECT_NEAR(generator.GetCharacters()[0].cursorPos.y, 10.0f, 1e-3f);
    EXPECT_NEAR(generator.GetCharacters()[0].cursorPos.x, 50.0f - 50.0f, 1e-3f);

    s.extents = Vector2f(100.0f, 10.0f); // the base line height does not fit: nothing laid out, upper row
    generator.Populate(s);
    EXPECT_EQ(generator.GetVertexCount(), 0);
    EXPECT_EQ(generator.GetLineCount(), 0);

    s.font = nullptr;
    generator.Populate(s);
    EXPECT_FALSE(generator.IsValid());
    EXPECT_EQ(generator.GetCharacterCount(), 0);
}

} // namespace
