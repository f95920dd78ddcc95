// The chase sound wrappers: silent without a stage and while it closes (unless forced), and a one-shot detached
// from its object so that it outlives it, carried along with the player.

#include <gtest/gtest.h>

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/stage/cChaseAutoKill.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseSeTests {
namespace {

// Runs both sound wrappers against the stage built by the base fixture, steering them through
// their static m_MakeMap and the stage's m_raceStat. One test walks the conditions for silence,
// the other follows a detached carrier from its making to its timed end. The statics outlive a
// test, so what a test stores there has to be cleared on the way out.
class cChaseSeTest : public ChaseStageTests::ChaseStageTest {
protected:
    void TearDown() override {
        // Cleared before the base teardown, so neither wrapper still points at this test's stage
        // while that runs or when the next test starts.
        cChaseSe::m_MakeMap = nullptr;
        cChaseVoice::m_MakeMap = nullptr;
        ChaseStageTest::TearDown();
    }
};

TEST_F(cChaseSeTest, SilentWithoutAStageAndWhileItCloses) {
    BuildStage();
    Step();
    const struct {
        bool stage;
        eRaceStat stat;
        bool silent;
    } cases[] = {
        {false, eRaceStat::RACE, true},
        {true, eRaceStat::INIT, false},
        {true, eRaceStat::RACE, false},
        {true, eRaceStat::CLOSING, true},
    };
    const Obj<TavroEngine::GameObject> thing = TavroEngine::GameObject::Create("thing");
    for (const auto& c : cases) {
        // Each silent row breaks a single condition: the first keeps RACE but has no stage, the
        // last has the stage but is CLOSING.
        cChaseSe::m_MakeMap = c.stage ? mm : nullptr;
        cChaseVoice::m_MakeMap = cChaseSe::m_MakeMap;
        mm->m_raceStat = c.stat;
        EXPECT_EQ(cChaseSe::IsSeNG(), c.silent);
        EXPECT_EQ(cChaseVoice::IsVoiceNG(), c.silent);
        if (c.silent) {
            EXPECT_EQ(cChaseSe::PlaySlot(Obj<TavroEngine::AudioClip>(), false), nullptr);
            EXPECT_EQ(cChaseSe::PlayAtObj(thing, Obj<TavroEngine::AudioClip>(), false, false), nullptr);
            EXPECT_EQ(thing->GetComponent<TavroEngine::AudioSource>(), nullptr) << "nothing was touched";
        }
    }
}

TEST_F(cChaseSeTest, AOneShotOutlivesItsObjectCarriedByThePlayer) {
    BuildStage();
    Step();
    cChaseSe::m_MakeMap = mm;
    mm->m_raceStat = eRaceStat::RACE;
    const Obj<TavroEngine::GameObject> player = mm->GetPlayer();
    ASSERT_NE(player, nullptr);
    const Obj<TavroEngine::GameObject> enemy = TavroEngine::GameObject::Create("enemy");
    enemy->transform()->set_position(TavroEngine::Vector3(3, 1, 40));
    EXPECT_EQ(cChaseSe::PlayAtObj(enemy, Obj<TavroEngine::AudioClip>(), false, false), nullptr) << "no clip";
    EXPECT_EQ(player->transform()->Find("audio"), nullptr);
    // An empty clip makes no carrier, as checked above, so one is requested directly with a clip
    // length of 0, which leaves just the 0.2 s margin as its life.
    cChaseSe::DetachedCarrier(enemy, 0.0f);
    TavroEngine::Object::Destroy(enemy);
    const Obj<TavroEngine::Transform> carrier = player->transform()->Find("audio");
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->position(), TavroEngine::Vector3(3, 1, 40));
    const Obj<cChaseAutoKill> kill = carrier->GetComponent<cChaseAutoKill>();
    ASSERT_NE(kill, nullptr);
    EXPECT_FLOAT_EQ(kill->m_KillTime, 0.2f) << "clip length + 0.2 s";
    // 0.1 s is short of the 0.2 s life; the next step brings 0.25 s.
    Step(0.1);
    EXPECT_NE(player->transform()->Find("audio"), nullptr);
    Step(0.15);
    Step(0.01);
    EXPECT_EQ(player->transform()->Find("audio"), nullptr) << "gone once its time ran out";
}

} // namespace
} // namespace ChaseSeTests
