// The motion suite registers each clip it holds under its own field's name on the animation it is given (its own
// object's when none), and skips the empty slots.

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/script/api/GameObject.h"
#include "game/duel/mbDuelMotionSuite.h"
#include "tests/game/duel/DuelSceneFixture.h"
#include "tests/support/AnimationClipFixtures.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;

class mbDuelMotionSuiteTest : public DuelSceneTest {
protected:
    void TearDown() override {
        for (AnimationClip* clip : m_Native)
            DestroySingleObject(clip);
        DuelSceneTest::TearDown();
    }
    // A script clip over a native one (handed out by an animation that holds it).
    Obj<TavroEngine::AnimationClip> Clip(const char* name) {
        AnimationClip* clip = animfixtures::NewClip(name);
        m_Native.push_back(clip);
        const Obj<TavroEngine::Animation> holder =
            GameObject::Create(System::String(u"holder"))->AddComponent<TavroEngine::Animation>();
        static_cast<::Animation*>(::Object::IDToPointer(holder->GetInstanceID()))->AddClip(clip, name);
        return holder->GetClip(System::String::FromUTF8(name));
    }
    std::vector<AnimationClip*> m_Native;
};

TEST_F(mbDuelMotionSuiteTest, EachClipGoesUnderItsFieldsNameOnTheSuitesOwnAnimation) {
    const Obj<GameObject> rider = GameObject::Create(System::String(u"rider"));
    const Obj<TavroEngine::Animation> animation = rider->AddComponent<TavroEngine::Animation>();
    const Obj<mbDuelMotionSuite> suite = rider->AddComponent<mbDuelMotionSuite>();
    suite->duel_start = Clip("a");
    suite->duel_mr_lv7_damage = Clip("b");
    suite->mission_start_as_enemy = Clip("c");
    ASSERT_NE(suite->duel_start, nullptr);
    suite->linkAnimation(nullptr);
    for (const char16_t* name : {u"duel_start", u"duel_mr_lv7_damage", u"mission_start_as_enemy"})
        EXPECT_NE(animation->GetClip(System::String(name)), nullptr) << System::String(name).ToUTF8();
    for (const char16_t* name : {u"duel_loop", u"duel_mr_lv7", u"mission_start", u"a"})
        EXPECT_EQ(animation->GetClip(System::String(name)), nullptr) << System::String(name).ToUTF8();
    // Without any animation nothing is registered and nothing breaks.
    const Obj<mbDuelMotionSuite> bare =
        GameObject::Create(System::String(u"bare"))->AddComponent<mbDuelMotionSuite>();
    bare->duel_win = suite->duel_start;
    bare->linkAnimation(nullptr);
}

} // namespace
} // namespace Tovrin1::Duel
