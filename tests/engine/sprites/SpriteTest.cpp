/*
 * Checks the native sprite (bounds, UVs, stored form, user notification, outline) and the free
 * functions that colour and batch sprite draws. The fixture produces objects and destroys them
 * after each test, while the tests fill in the render data by hand and call AwakeFromLoad where
 * load-time work is wanted. That call is where UVs are computed and a bad mesh is refused, so
 * fields have to be set before it. The sprite module is installed once for the whole program.
 */
#include "engine/sprites/Sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "engine/sprites/SpriteModule.h"
#include "engine/sprites/SpriteRendering.h"
#include "tests/support/LogCapture.h"

namespace {

// The comma expression turns the call into an initialiser, so the module is installed before a
// test produces a sprite.
const bool s_SpriteModuleInstalled = (InitializeSpriteModule(), true);

// Owns what Make produces: a test must not destroy such an object itself, or TearDown would
// destroy it a second time.
class SpriteTest : public ::testing::Test {
protected:
    // Goes newest first, so a texture made after its sprite is destroyed before it.
    void TearDown() override {
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
            DestroySingleObject(*it);
    }
    // The cast is unchecked and relies on T::kClassID producing a T. Reset puts the defaults in
    // place before the test sees the object.
    template <class T> T* Make() {
        auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
        object->Reset();
        m_Made.push_back(object);
        return object;
    }
    // Pixels are given row by row, 4 bytes each, and must not exceed w * h entries because the
    // copy length comes from the vector. An empty vector skips the copy, for tests that need only
    // the texture's size.
    Texture2D* MakeTexture(int w, int h, const std::vector<ColorRGBA32>& pixels) {
        auto* tex = Make<Texture2D>();
        EXPECT_TRUE(tex->InitTexture(w, h, kTexFormatRGBA32));
        if (!pixels.empty())
            std::memcpy(tex->GetRawImageData(), pixels.data(), pixels.size() * 4);
        return tex;
    }
    std::vector<Object*> m_Made;
};

TEST_F(SpriteTest, DefaultsAndBounds) {
    Sprite* sprite = Make<Sprite>();
    EXPECT_FLOAT_EQ(sprite->m_PixelsToUnits, 100.0f);
    EXPECT_EQ(sprite->GetRenderData().uvTransform, Vector4f(1, 0, 1, 0));
    EXPECT_EQ(sprite->m_Rect, Rectf());
    // At 100 pixels per unit, 100 x 50 pixels are 1 x 0.5 units, so the half extents are 0.5 and
    // 0.25; the flat sprite still gets a depth extent of 0.1.
    sprite->m_Rect = Rectf(0, 0, 100, 50);
    AABB box = sprite->CalculateBounds();
    EXPECT_FLOAT_EQ(box.m_Center.x, 0.0f);
    EXPECT_FLOAT_EQ(box.m_Extent.x, 0.5f);
    EXPECT_FLOAT_EQ(box.m_Extent.y, 0.25f);
    EXPECT_FLOAT_EQ(box.m_Extent.z, 0.1f);
    // The offset is in pixels and moves the box the opposite way: -(-50) / 100 = 0.5.
    sprite->m_Offset = Vector2f(-50, -25);
    box = sprite->CalculateBounds();
    EXPECT_FLOAT_EQ(box.m_Center.x, 0.5f);
    EXPECT_FLOAT_EQ(box.m_Center.y, 0.25f);
}

TEST_F(SpriteTest, UVsAreComputedOnceTheTextureResolvesAndOnlyWhenAsked) {
    Sprite* sprite = Make<Sprite>();
    SpriteRenderData& rd = sprite->GetRenderData();
    rd.vertices.resize(3);
    rd.vertices[1].pos = Vector3f(64, 32, 0);
    rd.indices = {0, 1, 2};
    rd.uvTransform = Vector4f(1, 0, 1, 0);
    // Bit 7 asks for UVs to be computed from the positions. With the transform (1, 0, 1, 0),
    // position (64, 32) on the 128 x 64 texture gives (0.5, 0.5).
    rd.settingsRaw = 1u << 7;
    sprite->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(rd.uvDirty); // no texture yet
    rd.texture = MakeTexture(128, 64, {});
    sprite->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_FALSE(rd.uvDirty);
    EXPECT_FLOAT_EQ(rd.vertices[1].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(rd.vertices[1].uv.y, 0.5f);

    // Same position and texture but without bit 7, so the UV stays at 0.
    Sprite* plain = Make<Sprite>();
    plain->GetRenderData().vertices.resize(1);
    plain->GetRenderData().vertices[0].pos = Vector3f(64, 32, 0);
    plain->GetRenderData().texture = rd.texture;
    plain->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_FLOAT_EQ(plain->GetRenderData().vertices[0].uv.x, 0.0f);
    Sprite::MarkAllUVsDirty();
    EXPECT_TRUE(plain->GetRenderData().uvDirty);
    // A global texture re-upload marks them too.
    plain->AwakeFromLoad(kDidLoadFromDisk);
    // The flag has to be clear here, or the check after the reload would pass without the reload
    // doing anything.
    ASSERT_FALSE(plain->GetRenderData().uvDirty);
    Texture::ReloadAll(false, true, false);
    EXPECT_TRUE(plain->GetRenderData().uvDirty);
    // An unload alone marks them as well.
    plain->AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_FALSE(plain->GetRenderData().uvDirty);
    Texture::ReloadAll(true, false, false);
    EXPECT_TRUE(plain->GetRenderData().uvDirty);
}

TEST_F(SpriteTest, StoredFormRoundTripsAndRefusesIndicesBeyondTheVertices) {
    Sprite* sprite = Make<Sprite>();
    sprite->m_Rect = Rectf(1, 2, 3, 4);
    sprite->m_Border = Vector4f(1, 1, 2, 2);
    SpriteRenderData& rd = sprite->GetRenderData();
    rd.vertices.resize(3);
    rd.vertices[2].pos = Vector3f(1, 2, 3);
    rd.indices = {0, 1, 2};
    rd.settingsRaw = 1;
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBuffer(*sprite, bytes, 0));
    Sprite* copy = Make<Sprite>();
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, bytes, 0));
    copy->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(copy->m_Rect, sprite->m_Rect);
    EXPECT_EQ(copy->m_Border, sprite->m_Border);
    ASSERT_EQ(copy->GetRenderData().indices.size(), 3u);
    EXPECT_FLOAT_EQ(copy->GetRenderData().vertices[2].pos.z, 3.0f);
    EXPECT_TRUE(copy->GetRenderData().IsTightlyPacked());

    // With three vertices the valid indices are 0 to 2. Writing and reading back both succeed; the
    // mesh is refused in AwakeFromLoad, which empties the index list and logs, so the capture
    // starts just before it.
    rd.indices = {0, 1, 5};
    ASSERT_TRUE(WriteObjectToBuffer(*sprite, bytes, 0));
    Sprite* bad = Make<Sprite>();
    ASSERT_TRUE(ReadObjectFromBuffer(*bad, bytes, 0));
    LogCapture log;
    bad->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(bad->GetRenderData().indices.empty());
    EXPECT_TRUE(log.Contains("Sprite mesh refused"));
}

// Every vector node of the stored form, the nested ones of the render data and its vertices included, carries the
// flow-style meta flag.
TEST_F(SpriteTest, EveryVectorNodeOfTheStoredFormIsFlowStyle) {
    Sprite* sprite = Make<Sprite>();
    sprite->GetRenderData().vertices.resize(1);
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, sprite, int32_t(sizeof(Sprite)));
    TransferObject(*sprite, transfer);
    std::vector<std::string> seen;
    // A std::function because the lambda calls itself by name. It visits a parent before its
    // children, in order, so the names are collected in stored order.
    const std::function<void(const TypeTree&)> walk = [&](const TypeTree& node) {
        if (node.m_TypeName == "Vector2f" || node.m_TypeName == "Vector3f" || node.m_TypeName == "Vector4f") {
            seen.push_back(node.m_FieldName.c_str());
            EXPECT_NE(node.m_MetaFlags & 0x200000, 0) << node.m_FieldName.c_str();
        }
        for (size_t i = 0; i < node.ChildCount(); ++i)
            walk(node.Child(i));
    };
    walk(tree);
    // The exact list also shows that the vertex UV has no vector node in the stored form, only its
    // position.
    EXPECT_EQ(seen, (std::vector<std::string>{"m_Offset", "m_Border", "pos", "textureRectOffset", "uvTransform"}));
}

// A draw that borrowed the arrays hears "released" when the sprite goes and is unlinked; one that left earlier
// hears nothing.
TEST_F(SpriteTest, ItsUsersAreToldOfTheReleaseAndUnlinked) {
    // Each user embeds its own list node, which points back to it, so both must outlive their time
    // in the sprite's list.
    struct User : MeshIntermediateUser {
        void OnMeshDestroyed() override { ++released; }
        void OnMeshChanged() override { ++changed; }
        int released = 0, changed = 0;
        ListNode<MeshIntermediateUser> node{this};
    } kept, left;
    // Produced directly, not with Make, because the test destroys the sprite itself.
    auto* sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
    sprite->AddIntermediateUser(kept.node);
    sprite->AddIntermediateUser(left.node);
    left.node.RemoveFromList();
    DestroySingleObject(sprite);
    EXPECT_EQ(kept.released, 1);
    EXPECT_EQ(kept.changed, 0);
    EXPECT_FALSE(kept.node.IsInList());
    EXPECT_EQ(left.released, 0);
}

TEST_F(SpriteTest, UVRectanglesAndPadding) {
    Sprite* sprite = Make<Sprite>();
    EXPECT_EQ(sprite->GetOuterUVs(), Vector4f(0, 0, 1, 1)); // no texture
    sprite->GetRenderData().texture = MakeTexture(128, 64, {});
    sprite->m_Rect = Rectf(0, 0, 40, 20);
    sprite->m_Border = Vector4f(4, 2, 6, 3);
    sprite->GetRenderData().textureRect = Rectf(32, 16, 36, 18);
    sprite->GetRenderData().textureRectOffset = Vector2f(2, 1);
    // Left and bottom are the offset (2, 1); right is 40 - 36 - 2 = 2 and top is 20 - 18 - 1 = 1.
    EXPECT_EQ(sprite->GetPadding(), Vector4f(2, 1, 2, 1));
    EXPECT_EQ(sprite->GetOuterUVs(), Vector4f(32.0f / 128, 16.0f / 64, 68.0f / 128, 34.0f / 64));
    // Each border counts only beyond the padding: left 32 + (4 - 2) = 34, bottom 16 + (2 - 1) =
    // 17, right 68 - (6 - 2) = 64, top 34 - (3 - 1) = 32.
    EXPECT_EQ(sprite->GetInnerUVs(), Vector4f(34.0f / 128, 17.0f / 64, 64.0f / 128, 32.0f / 64));
    // Opposite borders added up, in pixels: 4 + 6 and 2 + 3.
    EXPECT_EQ(sprite->GetMinSize(), Vector2f(10, 5));
}

TEST_F(SpriteTest, OutlineIsTracedInLocalSpaceAndClampedToTheTexture) {
    std::vector<ColorRGBA32> pixels(8 * 8, ColorRGBA32(0, 0, 0, 0));
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            pixels[size_t(y) * 8 + x] = ColorRGBA32(255, 255, 255, 255);
    Sprite* sprite = Make<Sprite>();
    sprite->GetRenderData().texture = MakeTexture(8, 8, pixels);
    sprite->m_Rect = Rectf(-4, -4, 100, 100); // reaches past every side
    // One pixel per unit lets the path widths below be compared directly with pixel counts.
    sprite->m_PixelsToUnits = 1.0f;
    // Starts with three empty paths to show that the result replaces them; the call without a
    // texture further down leaves its vector alone.
    std::vector<std::vector<Vector2f>> paths(3);
    sprite->GenerateOutline(1.0f, 200, false, paths, 0);
    ASSERT_EQ(paths.size(), 1u);
    // The crop is the whole 8 x 8 texture (the rectangle is cut at every side); extrusion 1 and the outward offset
    // widen the 4-pixel block, the bounds clip keeps it inside the crop.
    float minX = 1e9f, maxX = -1e9f;
    for (const Vector2f& p : paths[0]) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_GE(maxX - minX, 4.0f);
    EXPECT_LE(maxX - minX, 8.0f);

    std::vector<std::vector<Vector2f>> untouched(2);
    Make<Sprite>()->GenerateOutline(1.0f, 200, false, untouched, 0); // no texture
    EXPECT_EQ(untouched.size(), 2u);
}

TEST(SpriteRendering, DrawColourPacksAndConvertsToLinear) {
    struct Case {
        ColorRGBAf color;
        int space;
        ColorRGBA32 expected;
    };
    // Only space 1 converts to linear: 0.5 becomes about 0.214, which is 55 of 255, while alpha
    // stays linear at 128. Channels are clamped to 0..1 first, so 1.5 gives 255 and -1 gives 0.
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f, 0.5f}, 1, {55, 55, 55, 128}},
        {{0.5f, 0.5f, 0.5f, 0.5f}, 0, {128, 128, 128, 128}},
        {{0.04f, 1.5f, -1.0f, 2.0f}, 1, {1, 255, 0, 255}},
        {{0.5f, 0.5f, 0.5f, 0.5f}, -1, {128, 128, 128, 128}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpriteDrawColor(c.color, c.space), c.expected);
}

TEST(SpriteRendering, BatchesHoldAtMost2048Indices) {
    // 1500 + 600 would pass 2048, so the first sprite stands alone; 600 + 1000 = 1600 share the
    // next batch, and the -1 entry adds nothing to that total. 3000 fits no batch and is neither
    // split nor dropped.
    const int indices[] = {1500, 600, 1000, -1, 3000, 6};
    const int vertices[] = {1000, 400, 700, 0, 2000, 4};
    std::vector<SpriteBatchRange> batches{{9, 9, 9, 9}}; // emptied first
    SplitSpriteBatches(indices, vertices, 6, batches);
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches[0].first, 0u);
    EXPECT_EQ(batches[0].count, 1u);
    EXPECT_EQ(batches[1].first, 1u);
    EXPECT_EQ(batches[1].indexTotal, 1600);
    EXPECT_EQ(batches[1].vertexTotal, 1100);
    EXPECT_EQ(batches[2].first, 4u); // larger than a batch: alone
    EXPECT_EQ(batches[2].count, 1u);
    EXPECT_EQ(batches[3].indexTotal, 6);
    // Bits 0, 2 and 3 come back even for an empty mask, bits 1 and 5 only when asked for, and bits
    // 4, 6 and 7 are dropped.
    EXPECT_EQ(GetSpriteVertexChannels(0xFFu), 0x2Fu);
    EXPECT_EQ(GetSpriteVertexChannels(0u), 0x0Du);
    // Both conditions must hold: the name m_Sprite and a true flag.
    EXPECT_TRUE(SpriteAnimationBindingAccepts("m_Sprite", true));
    EXPECT_FALSE(SpriteAnimationBindingAccepts("m_Sprite", false));
    EXPECT_FALSE(SpriteAnimationBindingAccepts("m_Color", true));
}

} // namespace
