// Atlas sprites and textures under a panel: the panel's pass takes their material, texture and fill, one draw call
// per run of sprites of one atlas, a sliced sprite as nine quads.

#include <gtest/gtest.h>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIDrawCall.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UITexture.h"
#include "tests/game/uikit/UIKitTestSupport.h"

namespace UISpritePanelTests {

using TavroEngine::GameObject;

class UISpritePanelTest : public UIKitTests::UIKitTest {
protected:
    Obj<UIAtlas> NewAtlas(const char* name) {
        Obj<UIAtlas> atlas = NewObject(name)->AddComponent<UIAtlas>();
        atlas->material = NewMaterial();
        atlas->material->set_mainTexture(TavroEngine::Texture2D::Create(32, 32));
        auto framed = MakeRef<UISpriteData>();
        framed->name = System::String(u"framed");
        framed->SetRect(0, 0, 16, 16);
        framed->SetBorder(4, 4, 4, 4);
        atlas->mSprites->Add(framed);
        return atlas;
    }
    Obj<UISprite> AddSprite(const Obj<UIPanel>& panel, const Obj<UIAtlas>& atlas, int32_t depth) {
        Obj<UISprite> s = Add<UISprite>("Sprite", panel->gameObject());
        s->set_atlas(atlas);
        s->set_depth(depth);
        return s;
    }
};

TEST_F(UISpritePanelTest, OneDrawCallPerAtlasRun) {
    Obj<UIPanel> panel = Add<UIPanel>("Panel", nullptr);
    const Obj<UIAtlas> a = NewAtlas("A"), b = NewAtlas("B");
    Obj<UISprite> sliced = AddSprite(panel, a, 1);
    sliced->set_type(UIBasicSprite::Type::Sliced);
    AddSprite(panel, a, 2);
    AddSprite(panel, b, 3);
    AddSprite(panel, a, 4);
    Step();
    ASSERT_EQ(panel->drawCalls.size, 3) << "A A | B | A";
    EXPECT_EQ(panel->drawCalls[0]->triangles(), 2 * (9 + 1)) << "nine quads of the sliced sprite and one simple";
    EXPECT_EQ(panel->drawCalls[1]->triangles(), 2);
    Step();
    Step();
    EXPECT_FALSE(sliced->mChanged) << "resolving its sprite while it fills does not ask for another fill";
    EXPECT_FALSE(panel->drawCalls[0]->isDirty);

    // A texture widget draws with the kit's shader found by name when it has no material.
    Obj<UITexture> texture = Add<UITexture>("Texture", panel->gameObject());
    texture->set_mainTexture(TavroEngine::Texture2D::Create(8, 8));
    texture->set_depth(5);
    Step();
    ASSERT_EQ(panel->drawCalls.size, 4);
    EXPECT_EQ(panel->drawCalls[3]->triangles(), 2);
}

// The panel's refill asks the atlas material once for its shader and its texture's size; what it asks is what the
// material holds at that refill, and a pass that does not fill keeps nothing for a later fill.
TEST_F(UISpritePanelTest, ARefillReadsTheAtlasTextureAsItIsThen) {
    Obj<UIPanel> panel = Add<UIPanel>("Panel", nullptr);
    const Obj<UIAtlas> atlas = NewAtlas("A");
    Obj<UISprite> sprite = AddSprite(panel, atlas, 1);
    const auto rightEdge = [&] { return sprite->geometry->uvs[2].x; };
    Step();
    ASSERT_EQ(sprite->geometry->uvs.size, 4);
    EXPECT_FLOAT_EQ(rightEdge(), 16.0f / 32);

    atlas->material->set_mainTexture(TavroEngine::Texture2D::Create(64, 64));
    sprite->MarkAsChanged();
    Step();
    ASSERT_EQ(sprite->geometry->uvs.size, 4);
    EXPECT_FLOAT_EQ(rightEdge(), 16.0f / 64);

    atlas->material->set_mainTexture(nullptr);
    sprite->MarkAsChanged();
    Step();
    EXPECT_EQ(sprite->geometry->verts.size, 0) << "a shader without a texture fills nothing";
    EXPECT_EQ(panel->drawCalls.size, 0);

    atlas->material->set_mainTexture(TavroEngine::Texture2D::Create(64, 64));
    sprite->fillGeometry = false;
    sprite->MarkAsChanged();
    Step();
    atlas->material->set_mainTexture(TavroEngine::Texture2D::Create(128, 128));
    BetterList<TavroEngine::Vector3> verts;
    BetterList<TavroEngine::Vector2> uvs;
    BetterList<TavroEngine::Color32> cols;
    sprite->OnFill(verts, uvs, cols);
    ASSERT_EQ(uvs.size, 4);
    EXPECT_FLOAT_EQ(uvs[2].x, 16.0f / 128) << "a fill outside the panel's refill asks the material itself";
}

// Sprites of one atlas share their material's answer between refills; a texture resized or destroyed in place (the
// material itself unchanged) shows at the next refill of every sprite.
TEST_F(UISpritePanelTest, AnAtlasTextureResizedOrDestroyedInPlaceShowsAtTheNextRefill) {
    Obj<UIPanel> panel = Add<UIPanel>("Panel", nullptr);
    const Obj<UIAtlas> atlas = NewAtlas("A");
    Obj<TavroEngine::RenderTexture> target =
        TavroEngine::RenderTexture::Create(32, 32, 0, TavroEngine::RenderTextureFormat::ARGB32);
    atlas->material->set_mainTexture(target);
    const Obj<UISprite> sprites[2] = {AddSprite(panel, atlas, 1), AddSprite(panel, atlas, 2)};
    const auto refill = [&] {
        for (const Obj<UISprite>& s : sprites)
            s->MarkAsChanged();
        Step();
    };
    Step();
    for (const Obj<UISprite>& s : sprites)
        ASSERT_FLOAT_EQ(s->geometry->uvs[2].x, 16.0f / 32);

    target->set_width(64);
    refill();
    for (const Obj<UISprite>& s : sprites) {
        ASSERT_EQ(s->geometry->uvs.size, 4);
        EXPECT_FLOAT_EQ(s->geometry->uvs[2].x, 16.0f / 64);
    }

    TavroEngine::Object::DestroyImmediate(target);
    refill();
    for (const Obj<UISprite>& s : sprites)
        EXPECT_EQ(s->geometry->verts.size, 0) << "no texture: nothing filled";
    EXPECT_EQ(panel->drawCalls.size, 0);
}

} // namespace UISpritePanelTests
