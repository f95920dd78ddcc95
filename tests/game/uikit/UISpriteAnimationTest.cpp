// The sprite flip-book: the frames an atlas gives for a prefix, in text order, stepped at most once per engine frame
// on the kit's clock, looping or stopping on the last frame, and Reset.

#include <gtest/gtest.h>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UISpriteAnimation.h"
#include "tests/game/uikit/UIKitTestSupport.h"

namespace UISpriteAnimationTests {

// Builds an atlas with three "run" entries and one "jump1", puts a sprite and its animation on one
// object, and then compares the sprite names shown after successive engine frames. SetUp leaves
// the sprite on run1, and each test starts from there. Play drives both the clock and the
// animation through Step, so its results depend on the clock having been spawned first.
class UISpriteAnimationTest : public UIKitTests::UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        RealTime::Spawn(); // the clock steps before the animation in each frame
        Obj<UIAtlas> atlas = NewObject("Atlas")->AddComponent<UIAtlas>();
        atlas->material = TavroEngine::Material::Create(TavroEngine::Shader::Find(System::String(u"Unlit/Text")));
        atlas->material->set_mainTexture(TavroEngine::Texture2D::Create(64, 64));
        for (const char16_t* name : {u"run1", u"run10", u"jump1", u"run2"}) {
            auto sd = MakeRef<UISpriteData>();
            sd->name = System::String(name);
            sd->SetRect(0, 0, 8, 8);
            atlas->mSprites->Add(sd);
        }
        Obj<TavroEngine::GameObject> go = NewObject("Runner");
        sprite = go->AddComponent<UISprite>();
        sprite->set_atlas(atlas);
        anim = go->AddComponent<UISpriteAnimation>();
        anim->mPrefix = System::String(u"run");
        // A frame of no length lets the components start without using up animation time, so the
        // first Play begins from run1.
        Step(0.0);
    }

    // The sprite names shown after each of `frames` engine frames of `seconds`.
    std::vector<std::string> Play(int frames, double seconds) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            Step(seconds);
            // The name is read after the step, so the first entry is already the result of one
            // advance: run10, not run1.
            shown.push_back(sprite->spriteName().ToUTF8());
        }
        return shown;
    }

    Obj<UISprite> sprite;
    Obj<UISpriteAnimation> anim;
};

TEST_F(UISpriteAnimationTest, FramesAreSortedAsTextsAndAdvanceOncePerFrame) {
    ASSERT_EQ(anim->frames(), 3);
    // Three frames' worth of time passes per step; catching up by three in a list of three would
    // land on run1 every time.
    EXPECT_EQ(Play(4, 0.1), (std::vector<std::string>{"run10", "run2", "run1", "run10"}))
        << "30 frames a second over 0.1 s frames: one frame each, not three";
    EXPECT_TRUE(anim->isPlaying());

    // The count is read with no step in between, so the setter must take effect at once.
    anim->set_namePrefix(System::String(u""));
    EXPECT_EQ(anim->frames(), 4) << "an empty prefix takes every entry";
}

TEST_F(UISpriteAnimationTest, WithoutLoopItStopsOnTheLastFrame) {
    anim->set_loop(false);
    EXPECT_EQ(Play(4, 0.1), (std::vector<std::string>{"run10", "run2", "run2", "run2"}));
    EXPECT_FALSE(anim->isPlaying());
    // The index has already wrapped to 0 while the sprite still shows run2, so the two disagree
    // once it has stopped.
    EXPECT_EQ(anim->mIndex, 0);
    anim->Reset();
    EXPECT_EQ(sprite->spriteName(), System::String(u"run1"));
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(Play(1, 0.1), (std::vector<std::string>{"run10"}));
}

TEST_F(UISpriteAnimationTest, NothingMovesWithoutFramesRateOrPlay) {
    anim->set_framesPerSecond(0);
    EXPECT_EQ(Play(2, 0.1), (std::vector<std::string>{"run1", "run1"}));
    anim->set_framesPerSecond(30);
    // Only jump1 matches, yet the sprite keeps run1: a list of one is not even shown.
    anim->set_namePrefix(System::String(u"jump"));
    EXPECT_EQ(Play(2, 0.1), (std::vector<std::string>{"run1", "run1"})) << "one frame is no animation";
    // With three frames and a rate of 30 again, only the stopped world can hold the sprite still.
    anim->set_namePrefix(System::String(u"run"));
    ::GameObject::SetWorldPlaying(false);
    EXPECT_EQ(Play(2, 0.1), (std::vector<std::string>{"run1", "run1"}));
}

} // namespace UISpriteAnimationTests
