// The engine-sprite widget: the sprite's unpacked margins cut off the widget rectangle, its texture rectangles, its
// pixel-perfect size and the deferred sprite switch; and the frame animation that drives it.

#include <gtest/gtest.h>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/api/TextureApi.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteModule.h"
#include "engine/sprites/api/SpriteScripting.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/UI2DSprite.h"
#include "game/uikit/UI2DSpriteAnimation.h"
#include "tests/game/uikit/UIKitTestSupport.h"

namespace UI2DSpriteTests {

using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;
using Type = UIBasicSprite::Type;

// The comma expression runs the module start-up while globals are initialised, before gtest runs a
// test, so the sprite class is in place when NewSprite produces one by its class ID.
const bool g_Sprites = (InitializeSpriteModule(), true);

// Builds engine sprites by hand, with no packer or asset file, so that each test can choose the
// packed part, its offset and the full size on its own.
class UI2DSpriteTest : public UIKitTests::UIKitTest {
protected:
    void TearDown() override {
        // NewSprite makes these as plain engine objects that the fixture has to destroy itself,
        // which happens before the base class takes the rest down. gtest makes a new fixture for
        // each test, so the list need not be emptied here.
        for (::Sprite* s : m_Sprites)
            DestroySingleObject(s);
        UIKitTest::TearDown();
    }

    // A sprite whose full rectangle is w x h and whose packed part is `packed` at `offset` inside it.
    Obj<TavroEngine::Sprite> NewSprite(float w, float h, Rectf packed, Vector2f offset) {
        auto* sprite = static_cast<::Sprite*>(
            Object::Produce(::Sprite::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
        sprite->Reset();
        sprite->m_Rect = Rectf(0, 0, w, h);
        // `packed` is a place on the texture page, while `offset` is a place inside the sprite's
        // own full rectangle; the widget works out its margins from the two sizes and the offset.
        sprite->GetRenderData().textureRect = packed;
        sprite->GetRenderData().textureRectOffset = offset;
        // One texture, made at the first call, serves all sprites of a test. Its side of 100
        // pixels makes a texture coordinate the pixel position divided by 100, which the expected
        // values below count on.
        if (m_Texture == nullptr)
            m_Texture = TavroEngine::Texture2D::Create(100, 100);
        sprite->GetRenderData().texture = static_cast<::Texture2D*>(m_Texture->GetCachedPtr());
        m_Sprites.push_back(sprite);
        return Obj<TavroEngine::Sprite>::FromInstanceID(sprite->GetInstanceID());
    }

    Obj<UI2DSprite> NewWidget(int32_t width, int32_t height) {
        Obj<UI2DSprite> w = NewObject("Sprite")->AddComponent<UI2DSprite>();
        // With the pivot at the bottom left the widget's rectangle starts at (0, 0), so expected
        // corners can be written as plain distances from there. The fields are written directly,
        // past the setters.
        w->mPivot = UIWidget::Pivot::BottomLeft;
        w->mWidth = width;
        w->mHeight = height;
        return w;
    }

    std::vector<::Sprite*> m_Sprites;
    Obj<TavroEngine::Texture2D> m_Texture;
};

TEST_F(UI2DSpriteTest, UnpackedMarginsAreCutOffTheWidget) {
    Obj<UI2DSprite> w = NewWidget(128, 128);
    // The margins are what the packed part leaves free: left 2, right 64 - 60 - 2 = 2, bottom 1,
    // top 64 - 62 - 1 = 1. For the 63 wide sprite the right margin is 63 - 62 = 1, raised to 2.
    const Obj<TavroEngine::Sprite> even = NewSprite(64, 64, Rectf(10, 20, 60, 62), Vector2f(2, 1));
    const Obj<TavroEngine::Sprite> odd = NewSprite(63, 64, Rectf(10, 20, 60, 62), Vector2f(2, 1));
    // The horizontal scale of the odd sprite only; its height is still 64, so its vertical scale
    // stays 128 / 64 = 2.
    const float k = 128.0f / 63;
    const struct {
        Obj<TavroEngine::Sprite> sprite;
        Type type;
        UIBasicSprite::Flip flip;
        Vector4 rect;
    } rows[] = {
        // Pads left 2, bottom 1, right 2, top 1, scaled by 2.
        {even, Type::Simple, UIBasicSprite::Flip::Nothing, {4, 2, 124, 126}},
        {even, Type::Simple, UIBasicSprite::Flip::Horizontally, {4, 2, 124, 126}},
        // An odd width raises the right pad by one before scaling.
        {odd, Type::Simple, UIBasicSprite::Flip::Nothing, {2 * k, 2, 128 - 2 * k, 126}},
        {odd, Type::Simple, UIBasicSprite::Flip::Horizontally, {2 * k, 2, 128 - 2 * k, 126}},
        {even, Type::Sliced, UIBasicSprite::Flip::Nothing, {2, 1, 126, 127}},
        {even, Type::Sliced, UIBasicSprite::Flip::Vertically, {2, 1, 126, 127}},
        {even, Type::Tiled, UIBasicSprite::Flip::Nothing, {0, 0, 128, 128}},
    };
    // One widget goes through all the rows, so each row sets sprite, type and flip again. Simple
    // scales the margins with the widget, Sliced takes them off in plain pixels and Tiled ignores
    // them. Opposite margins come out equal in every row, so a flip leaves the expected rectangle
    // as it is.
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << int(r.type) << " " << int(r.flip));
        w->set_sprite2D(r.sprite);
        w->mType = r.type;
        w->mFlip = r.flip;
        // The vector holds two corners, not a position and a size: x and y are left and bottom, z
        // and w are right and top.
        const Vector4 d = w->drawingDimensions();
        EXPECT_NEAR(d.x, r.rect.x, 1e-4f);
        EXPECT_NEAR(d.y, r.rect.y, 1e-4f);
        EXPECT_NEAR(d.z, r.rect.z, 1e-4f);
        EXPECT_NEAR(d.w, r.rect.w, 1e-4f);
    }
}

TEST_F(UI2DSpriteTest, TextureRectanglesSizesAndTheDeferredSwitch) {
    Obj<UI2DSprite> w = NewWidget(60, 60);
    const Obj<TavroEngine::Sprite> sprite = NewSprite(60, 60, Rectf(10, 20, 60, 60), Vector2f(0, 0));
    w->set_sprite2D(sprite);
    w->set_border(Vector4(2, 2, 2, 2));
    w->mType = Type::Sliced;
    BetterList<Vector3> verts;
    BetterList<Vector2> uvs;
    BetterList<TavroEngine::Color32> cols;
    // OnFill also works out mOuterUV and mInnerUV, which are read below, so it has to run first.
    // The sliced fill gives nine quads of four vertices, 36 in all.
    w->OnFill(verts, uvs, cols);
    EXPECT_EQ(verts.size, 36);
    const float outer[] = {w->mOuterUV.x(), w->mOuterUV.y(), w->mOuterUV.width(), w->mOuterUV.height()};
    const float inner[] = {w->mInnerUV.x(), w->mInnerUV.y(), w->mInnerUV.width(), w->mInnerUV.height()};
    // On the 100 pixel page the outer rectangle is (10, 20, 60, 60) / 100. The border of 2 moves
    // the inner one in on each side: 10 + 2 = 12 and 60 - 2 - 2 = 56, so 0.12 and 0.56.
    const float wantOuter[] = {0.1f, 0.2f, 0.6f, 0.6f}, wantInner[] = {0.12f, 0.22f, 0.56f, 0.56f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(outer[i], wantOuter[i], 1e-6f) << i;
        EXPECT_NEAR(inner[i], wantInner[i], 1e-6f) << i;
    }

    w->MakePixelPerfect();
    EXPECT_EQ(w->width(), 60) << "sliced with a border keeps its size";
    // An odd size shows the rounding: 33 goes up to 34, while 20 is even and stays.
    const Obj<TavroEngine::Sprite> small = NewSprite(33, 20, Rectf(0, 0, 33, 20), Vector2f(0, 0));
    w->mType = Type::Simple;
    w->set_sprite2D(small);
    w->MakePixelPerfect();
    EXPECT_EQ(w->width(), 34);
    EXPECT_EQ(w->height(), 20);

    // Cleared by hand, so that a true value later can only come from the calls under test.
    w->mChanged = false;
    w->set_sprite2D(small);
    EXPECT_FALSE(w->mChanged) << "the same sprite changes nothing";
    w->nextSprite = small;
    w->OnUpdate();
    EXPECT_EQ(w->nextSprite, nullptr);
    EXPECT_FALSE(w->mChanged) << "the current sprite as the next one is only cleared";
    // This time the waiting sprite differs from the current one, so the update must both take it
    // over and clear nextSprite.
    w->nextSprite = sprite;
    w->OnUpdate();
    EXPECT_EQ(w->sprite2D(), sprite);
    EXPECT_EQ(w->nextSprite, nullptr);
}

TEST_F(UI2DSpriteTest, TheAnimationStepsAtMostOneFramePerUpdate) {
    RealTime::Spawn(); // the clock steps before the animation in each frame
    Obj<UI2DSprite> w = NewWidget(10, 10);
    Obj<UI2DSpriteAnimation> anim = w->gameObject()->AddComponent<UI2DSpriteAnimation>();
    anim->frames = MakeRef<System::Array<Obj<TavroEngine::Sprite>>>(3);
    for (int i = 0; i < 3; ++i)
        (*anim->frames)[i] = NewSprite(8, 8, Rectf(0, 0, 8, 8), Vector2f(0, 0));

    // Each list holds the index after every step, not the index at the start. A negative rate runs
    // backwards and wraps from 0 to 2; a rate of zero leaves the index at 0.
    const struct {
        int32_t framerate;
        double step;
        std::vector<int32_t> indices;
    } rows[] = {
        {20, 0.03, {0, 1, 1, 2, 2, 0}}, // 0.05 s apart: every other 0.03 s frame
        {20, 1.0, {1, 2, 0, 1}},        // a long frame still moves one frame only
        {-20, 1.0, {2, 1, 0, 2}},
        {0, 1.0, {0, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.framerate);
        anim->framerate = r.framerate;
        // The index is put back by hand because the animation is shared by the rows and each list
        // counts from frame 0.
        anim->mIndex = 0;
        anim->Start();
        std::vector<int32_t> seen;
        for (size_t i = 0; i < r.indices.size(); ++i) {
            Step(r.step);
            seen.push_back(anim->mIndex);
        }
        EXPECT_EQ(seen, r.indices);
    }
    anim->framerate = 20;
    anim->Start();
    Step(1.0);
    // A step of no time gives the widget one more update, in which it takes the sprite the
    // animation handed it in the step before.
    Step(0.0);
    EXPECT_EQ(w->sprite2D(), (*anim->frames)[anim->mIndex]) << "the widget takes the frame at its next update";
}

} // namespace UI2DSpriteTests
