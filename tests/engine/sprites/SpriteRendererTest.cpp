// The sprite renderer: its stored form, bounds and texture properties taken from the sprite. Pictures:
// SpritePictureTest.cpp.
#include "engine/sprites/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <vector>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "engine/shaders/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteModule.h"
#include "engine/sprites/SpriteRendering.h"
#include "engine/gfx/MeshDeviceHooks.h"
#include "engine/render/mesh/SkinMesh.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/RenderContent.h"

#include "tests/engine/sprites/SpriteTestSupport.h"

namespace {

using namespace spritetest;

// The comma expression is there for its side effect: the module is initialized during static
// initialization, before any test body runs, and the constant itself is simply true. The tests
// need this because they create "SpriteRenderer" components by name.
const bool s_SpriteRendererModuleInstalled = (InitializeSpriteModule(), true);

// Owns what the tests create: a test puts its game objects in m_Objects and its sprites and
// textures in m_Assets, and destroys nothing itself. No graphics device or render target is set up
// here, so tests on this fixture can check state and returned data but not pixels.
class SpriteRendererTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Order matters: the renderers go first, while the sprites they refer to still exist. The
        // assets then go in reverse order of creation, so a sprite is destroyed before the texture
        // it was made from.
        for (GameObject* gameObject : m_Objects)
            DestroyObjectImmediate(gameObject);
        Renderer::UpdateAllRenderers();
        for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
            DestroySingleObject(*it);
    }
    // The returned component belongs to its game object, which m_Objects keeps until TearDown, so
    // callers must not destroy it.
    SpriteRenderer* MakeRenderer() {
        GameObject* gameObject = CreateGameObject("Sprite", {"Transform", "SpriteRenderer"});
        m_Objects.push_back(gameObject);
        return gameObject->QueryComponent<SpriteRenderer>();
    }

    std::vector<GameObject*> m_Objects;
    std::vector<Object*> m_Assets;
};

TEST_F(SpriteRendererTest, StoredFormFollowsTheRendererFieldsAndRoundTrips) {
    SpriteRenderer* renderer = MakeRenderer();
    EXPECT_FALSE(renderer->GetCastShadows());
    EXPECT_FALSE(renderer->GetReceiveShadows());
    EXPECT_EQ(renderer->GetRendererType(), kRendererSprite);
    EXPECT_EQ(renderer->GetMaterialCount(), 1) << "reset gives one slot for the default sprite material";

    TypeTree tree;
    // This transfer records the names and types of the fields as a tree instead of writing their
    // values.
    TypeTreeTransfer transfer(tree, 0, renderer, int32_t(sizeof(SpriteRenderer)));
    TransferObject(*renderer, transfer);
    EXPECT_EQ(tree.m_TypeName, "SpriteRenderer");
    // Has to be an ASSERT: the lookups below subtract up to 3 from the child count and would leave
    // the valid range with fewer children.
    ASSERT_GE(tree.ChildCount(), 3u);
    // Counting from the end keeps the check independent of how many renderer fields come before:
    // the last three must be m_SortingOrder, m_Sprite and m_Color.
    const TypeTree& sprite = tree.Child(tree.ChildCount() - 2);
    const TypeTree& color = tree.Child(tree.ChildCount() - 1);
    EXPECT_EQ(tree.Child(tree.ChildCount() - 3).m_FieldName, "m_SortingOrder") << "the renderer's fields come first";
    EXPECT_EQ(sprite.m_FieldName, "m_Sprite");
    EXPECT_EQ(sprite.m_TypeName, "PPtr<Sprite>");
    EXPECT_EQ(color.m_FieldName, "m_Color");
    EXPECT_EQ(color.m_TypeName, "ColorRGBA");
    EXPECT_NE(color.m_MetaFlags & 0x200000, 0);

    Sprite* asset = MakeSquareSprite(nullptr, 0.5f);
    m_Assets.push_back(asset);
    renderer->SetSprite(asset);
    // Four different channels would expose a swapped pair, and each is an exact binary fraction,
    // so the comparison after the round trip can be exact.
    renderer->SetColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 0.125f));
    renderer->SetSortingOrder(7);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBuffer(*renderer, bytes, 0));
    SpriteRenderer* copy = MakeRenderer();
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, bytes, 0));
    // The sprite is stored as a reference, so the copy must point at the same asset and not at a
    // duplicate.
    EXPECT_EQ(copy->GetSprite(), PPtr<Sprite>(asset));
    EXPECT_EQ(copy->GetColor(), renderer->GetColor());
    EXPECT_EQ(copy->GetSortingOrder(), 7);
    EXPECT_EQ(bytes.size() % 4, 0u);
}

TEST_F(SpriteRendererTest, BoundsGeometryAndTexturePropertiesComeFromTheSprite) {
    SpriteRenderer* renderer = MakeRenderer();
    // Away from the origin, so a box that ignored the transform would not pass.
    renderer->GetGameObject()->GetTransform()->SetPosition(Vector3f(10, 0, 0));
    // No sprite: a zero box at the renderer's place, nothing to draw, no property block.
    AABB world = renderer->GetWorldAABB();
    EXPECT_EQ(world.m_Center, Vector3f(10, 0, 0));
    EXPECT_EQ(world.m_Extent, Vector3f(0, 0, 0));
    EXPECT_EQ(renderer->GetCustomProperties(), nullptr);

    Texture2D* texture = ProduceForTest<Texture2D>();
    m_Assets.push_back(texture);
    // Unequal sides make a mix-up of width and height visible in the texel size below.
    ASSERT_TRUE(texture->InitTexture(32, 16, kTexFormatRGBA32));
    Sprite* sprite = MakeSquareSprite(texture, 1.0f); // 200 pixels at 100 per unit: half size 1
    m_Assets.push_back(sprite);
    renderer->SetSprite(sprite);
    world = renderer->GetWorldAABB();
    EXPECT_EQ(world.m_Center, Vector3f(10, 0, 0));
    EXPECT_FLOAT_EQ(world.m_Extent.x, 1.0f);
    EXPECT_FLOAT_EQ(world.m_Extent.y, 1.0f);
    // A square is two triangles over four shared corners: 6 indices, 4 vertices.
    int indexCount = 0, vertexCount = 0;
    renderer->GetGeometryCounts(indexCount, vertexCount);
    EXPECT_EQ(indexCount, 6);
    EXPECT_EQ(vertexCount, 4);
    const SpriteVertex* vertices = nullptr;
    const uint16_t* indices = nullptr;
    // Both pointers are first set to a non-null dummy that is never dereferenced. A null result
    // therefore proves that GetGeometryData wrote it, and did not just leave the arguments alone.
    const auto geometry = [&] {
        vertices = reinterpret_cast<const SpriteVertex*>(1);
        indices = reinterpret_cast<const uint16_t*>(1);
        renderer->GetGeometryData(vertices, indices);
    };
    geometry();
    // Comparing addresses shows that the renderer hands out the sprite's own arrays without
    // copying, so the pointers hold only as long as those arrays are not changed.
    EXPECT_EQ(vertices, sprite->GetRenderData().vertices.data());
    EXPECT_EQ(indices, sprite->GetRenderData().indices.data());

    const MaterialPropertyBlock* block = renderer->GetCustomProperties();
    ASSERT_NE(block, nullptr);
    // The vector holds 1/width, 1/height, width, height: for 32x16 that is 0.03125, 0.0625, 32,
    // 16.
    const float* texel = block->FindVector(Tincture::PropertyNameRegistry::Init("_MainTex_TexelSize"));
    ASSERT_NE(texel, nullptr);
    EXPECT_FLOAT_EQ(texel[0], 1.0f / 32);
    EXPECT_FLOAT_EQ(texel[1], 1.0f / 16);
    EXPECT_FLOAT_EQ(texel[2], 32.0f);
    EXPECT_FLOAT_EQ(texel[3], 16.0f);
    const uint32_t hash = renderer->GetCustomPropertiesHash();
    EXPECT_NE(hash, 0u);
    // Kept to show later that changing the sprite rewrites the existing records and neither adds
    // nor removes any. Those checks go through the same block pointer, so the renderer must keep
    // its block across SetSprite.
    const size_t records = block->GetProperties().size();

    // A sprite without a texture zeroes both properties in place; one that does not resolve leaves the block, and
    // a sprite without indices draws nothing.
    Sprite* bare = MakeSquareSprite(nullptr, 1.0f);
    m_Assets.push_back(bare);
    renderer->SetSprite(bare);
    EXPECT_EQ(block->GetProperties().size(), records);
    // Element 2 is the width, which was 32 with the texture.
    EXPECT_FLOAT_EQ(block->FindVector(Tincture::PropertyNameRegistry::Init("_MainTex_TexelSize"))[2], 0.0f);
    // Changes the asset behind the renderer's back: the new count must show without another
    // SetSprite. The four vertices remain, yet both arrays must come back null.
    bare->GetRenderData().indices.clear();
    renderer->GetGeometryCounts(indexCount, vertexCount);
    EXPECT_EQ(indexCount, 0);
    geometry();
    EXPECT_EQ(vertices, nullptr) << "no indices: no arrays";
    EXPECT_EQ(indices, nullptr);
    // Unlike an empty reference, this one carries an ID, but no object answers to it. Geometry and
    // bounds behave as with no sprite, while the block keeps its records.
    renderer->SetSprite(PPtr<Sprite>::FromInstanceID(987654));
    geometry();
    EXPECT_EQ(vertices, nullptr) << "a sprite that does not resolve";
    EXPECT_EQ(indices, nullptr);
    EXPECT_EQ(block->GetProperties().size(), records);
    EXPECT_EQ(renderer->GetWorldAABB().m_Extent, Vector3f(0, 0, 0));
}

} // namespace
