// Touches on the model displays: a drag across the touch collider turns the model, the voice player plays a line
// on a short tap, and both ignore touches under the menus' covers.

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/api/Audio.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/model/mbCommonModel2.h"
#include "game/gui3d/model/mbCommonModelDisplays.h"
#include "game/gui3d/model/mbCommonVoicePlayer.h"
#include "game/menu/framework/GlobalFilter.h"
#include "game/screens/LoginBonus.h"
#include "tests/game/gui3d/model/ModelDisplayFixture.h"
#include "tests/support/LogCapture.h"

namespace ModelDisplayTests {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

// The middle of the 1136 x 640 screen lies on the touch collider; the left edge does not.
constexpr float kMidX = 568, kMidY = 320, kOffX = 40;

class ModelTouchTest : public ModelDisplayTest {
protected:
    void SetUp() override {
        ModelDisplayTest::SetUp();
        facade = MakeCommonModel2();
        Step();
        facade->setMode(eCommonModel2::WEAPON);
        facade->setWeapon(Tovrin1::GM::eWeapon(5), true);
        Deliver(Tovrin1::GM::eWeapon(5));
        Step();
        ASSERT_NE(facade->getLocalObj(), nullptr);
    }
    float Turn() { return facade->getLocalRotObj()->transform()->eulerAngles().y; }
    // A cover over the menu: the input cover, or the login bonus.
    template <class Cover> Obj<Cover> MakeCover() {
        Obj<GameObject> go = GameObject::Create(System::String(u"cover"));
        go->SetActive(false);
        Obj<Cover> cover = go->AddComponent<Cover>();
        go->SetActive(true);
        return cover;
    }

    Obj<mbCommonModel2> facade;
};

TEST_F(ModelTouchTest, ADragAcrossTheColliderTurnsTheModelWithoutAJump) {
    // Starting outside the collider and moving onto it only records the position there.
    Hold(kOffX, kMidY);
    Step();
    Hold(kMidX, kMidY);
    Step();
    EXPECT_FLOAT_EQ(Turn(), 0);
    Hold(kMidX + 10, kMidY);
    Step();
    EXPECT_NEAR(Turn(), 360 - 5.4f, 1e-3) << "-0.54 degrees per unit to the right";
    Hold(kMidX + 5, kMidY);
    Step();
    EXPECT_NEAR(Turn(), 360 - 2.7f, 1e-3);
    Lift();
    Step();
    Hold(kMidX + 100, kMidY); // a new touch: no jump from the old position
    Step();
    EXPECT_NEAR(Turn(), 360 - 2.7f, 1e-3);
}

TEST_F(ModelTouchTest, DragsUnderTheCoversTurnNothingAndKeepThePreviousTouch) {
    Obj<GlobalFilter> filter = MakeCover<GlobalFilter>();
    filter->filter = GameObject::Create(System::String(u"veil"));
    filter->hide();
    Obj<LoginBonus> bonus = MakeCover<LoginBonus>();
    Step(); // the popup's own start hides it, as on the menus' persistent object

    Hold(kMidX, kMidY);
    Step();
    filter->show(false);
    Hold(kMidX + 10, kMidY);
    Step();
    EXPECT_FLOAT_EQ(Turn(), 0);
    filter->hide();
    bonus->gameObject()->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(Turn(), 0);
    EXPECT_TRUE(facade->m_weapon->m_prevTouch) << "the state from before the cover is kept";
    bonus->gameObject()->SetActive(false);
    Hold(kMidX + 20, kMidY);
    Step();
    EXPECT_NEAR(Turn(), 360 - 10.8f, 1e-3) << "measured from the touch before the covers";
}

class VoicePlayerTest : public ModelDisplayTest {
protected:
    // A voice player with `lines` voice objects, its camera and its touch collider in front.
    void MakePlayer(int lines, bool withSources = true) {
        Obj<GameObject> go = GameObject::Create(System::String(u"VoicePlayer"));
        go->SetActive(false);
        player = go->AddComponent<mbCommonVoicePlayer>();
        for (int i = 0; i < lines; ++i) {
            Obj<GameObject> line = GameObject::Create(System::String(u"line"));
            line->transform()->set_parent(go->transform());
            if (withSources)
                line->AddComponent<TavroEngine::AudioSource>();
        }
        Obj<GameObject> camera = GameObject::Create(System::String(u"VoiceCamera"));
        camera->transform()->set_position(Vector3(0, 0, -10));
        player->m_camera = camera->AddComponent<TavroEngine::Camera>();
        player->m_camera->set_orthographic(true);
        player->m_camera->set_orthographicSize(1);
        player->m_touch = GameObject::Create(System::String(u"VoiceTouch"));
        player->m_touch->AddComponent<TavroEngine::BoxCollider>()->set_size(Vector3(0.5f, 0.5f, 0.1f));
        go->SetActive(true);
        Step(); // start: the voice objects are collected
    }
    // A touch held for `frames` frames in the middle, then lifted.
    void Tap(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            Hold(kMidX, kMidY);
            Step();
        }
        Lift();
        Step();
    }

    Obj<mbCommonVoicePlayer> player;
};

TEST_F(VoicePlayerTest, ShortTapsPlayALineNeverTheSameTwiceInARow) {
    MakePlayer(3);
    ASSERT_EQ(player->m_voiceTranses->Length(), 4);
    std::set<int32_t> played;
    int32_t last = -1;
    for (int i = 0; i < 30; ++i) {
        Tap();
        ASSERT_NE(player->beforePlayNumber, last) << "tap " << i;
        last = player->beforePlayNumber;
        played.insert(last);
    }
    EXPECT_EQ(played, (std::set<int32_t>{1, 2, 3}));

    // A press of 0.3 s or more plays nothing.
    const int32_t before = player->beforePlayNumber;
    player->beforePlayNumber = -5;
    Tap(19);
    EXPECT_EQ(player->beforePlayNumber, -5);
    player->beforePlayNumber = before;
}

TEST_F(VoicePlayerTest, OneLinePlaysEveryTimeAndNoneOrASilentObjectPlaysNothing) {
    MakePlayer(1);
    Tap();
    EXPECT_EQ(player->beforePlayNumber, 1);
    Tap();
    EXPECT_EQ(player->beforePlayNumber, 1) << "the single line again, not an endless draw";

    MakePlayer(0);
    Tap();
    EXPECT_EQ(player->beforePlayNumber, -1);

    MakePlayer(2, false);
    LogCapture log;
    Tap();
    EXPECT_EQ(player->beforePlayNumber, -1);
    EXPECT_TRUE(log.Contains("AudioSource not found : line"));
}

TEST_F(VoicePlayerTest, TapsUnderTheInputCoverDoNothingAndKeepTheTimer) {
    MakePlayer(2);
    Obj<GameObject> go = GameObject::Create(System::String(u"cover"));
    go->SetActive(false);
    Obj<GlobalFilter> filter = go->AddComponent<GlobalFilter>();
    filter->filter = GameObject::Create(System::String(u"veil"));
    go->SetActive(true);
    filter->hide();
    Hold(kMidX, kMidY);
    Step(2);
    filter->show(true);
    const float timer = player->m_timer;
    EXPECT_GT(timer, 0);
    Lift();
    Step();
    EXPECT_EQ(player->beforePlayNumber, -1);
    EXPECT_FLOAT_EQ(player->m_timer, timer);
    filter->hide();
    Step();
    EXPECT_NE(player->beforePlayNumber, -1) << "the tap ends once the cover is gone";
}

} // namespace ModelDisplayTests
