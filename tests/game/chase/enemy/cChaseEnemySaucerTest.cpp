// Enemy types 001 to 003 beyond their traces: the entry's refusals (a kind without a set-up, a short target, a
// prefab without its behaviour), deaths (weapon, lifetime, the hit sound's count), type 003 without its clip list,
// type 002's wheel at the race's close; and the behaviour base's stop test and freeze wait.

#include <gtest/gtest.h>

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "game/chase/enemy/cChaseEnemy001.h"
#include "game/chase/enemy/cChaseEnemy002.h"
#include "game/chase/enemy/cChaseEnemy003.h"
#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/chase/enemybehaviours/mbChaseEnemy004.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRunners.h"
#include "game/chase/enemybehaviours/mbChaseEnemySaucers.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using AI = cChaseEnemy::eAIState;
using TavroEngine::GameObject;

namespace {
// Counts the scene objects whose name equals the given one exactly, adding each comparison as 0 or
// 1. The "(Clone)" suffix belongs to the name asked for, so a template without that suffix is not
// counted as an instance.
int32_t ClonesOf(const char16_t* name) {
    int32_t n = 0;
    const auto all = GameObject::FindObjectsOfType<GameObject>();
    for (int32_t i = 0; i < all->Length(); ++i)
        n += (*all)[i]->name() == System::String(name);
    return n;
}
} // namespace

class cChaseEnemySaucerTest : public ChaseEnemyTest {
protected:
    // The base fixture is set up first, because StartRace works on what it prepares. Each test
    // body here therefore begins with the race already running.
    void SetUp() override {
        ChaseEnemyTest::SetUp();
        StartRace();
    }
};

// The six sound-and-value behaviours only start sounds (no StopAudio), and of the saucers only 002 carries the
// second attack's third and fourth waits.
template <class B> constexpr bool kStopsAudio = requires(B& b) { b.StopAudio(System::String()); };
// The probe has to be a template. With B dependent, a missing member makes the requires-expression
// false, whereas the same test on a concrete type would be a compile error.
template <class B> constexpr bool kHasWait3 = requires(B& b) { b.ATK02_WAIT_3; };
// Checked while compiling, so giving one of these behaviours a StopAudio again breaks the build
// rather than a test run.
static_assert(!kStopsAudio<mbChaseEnemy001> && !kStopsAudio<mbChaseEnemy002> && !kStopsAudio<mbChaseEnemy003> &&
              !kStopsAudio<mbChaseEnemy007> && !kStopsAudio<mbChaseEnemy008> && !kStopsAudio<mbChaseEnemy014>);
// This also proves that the probe can answer true. Without a positive case, a misspelt member name
// would satisfy all the negated checks above.
static_assert(kStopsAudio<mbChaseEnemy004>, "the shared shape keeps it for the others");
static_assert(kHasWait3<mbChaseEnemy002> && !kHasWait3<mbChaseEnemy001> && !kHasWait3<mbChaseEnemy003>);

// An entry is refused by its kind alone, and a refusal must leave no instance behind. ENEMY_001_02
// appears under type 2 on purpose: type 1 accepts that kind, so a type has to turn away another
// type's kinds as well as its own unused ones.
TEST_F(cChaseEnemySaucerTest, KindsWithoutASetUpEnterNothingAndMakeNoInstance) {
    struct Case {
        int32_t id;
        eItemKind kind;
        const char16_t* clone;
    };
    for (const Case& c :
         {Case{1, eItemKind::ENEMY_001_03, u"enemy001(Clone)"}, Case{1, eItemKind::ENEMY_001_04, u"enemy001(Clone)"},
          Case{2, eItemKind::ENEMY_001_02, u"enemy002(Clone)"}, Case{2, eItemKind::ENEMY_002_02, u"enemy002(Clone)"},
          Case{3, eItemKind::ENEMY_003_03, u"enemy003(Clone)"}}) {
        SCOPED_TRACE(int(c.kind));
        // A hub offering the entry every frame would leak one instance a frame if the kind were decided late.
        for (int frame = 0; frame < 3; ++frame) {
            // Nine values are as many as the longest target used for these types, so the null
            // result comes from the kind and not from a short target.
            EXPECT_EQ(Enter(c.id, c.kind, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}), nullptr);
            Frame();
        }
        // An instance made before each refusal and then left behind would show here as 3, one for
        // each offer.
        EXPECT_EQ(ClonesOf(c.clone), 0);
    }
}

// Covers partly filled and empty targets. Three of the nine values are given for ENEMY_001_01, and
// seven for type 2, one fewer than the eight its accepted entry has in the wheel test below.
TEST_F(cChaseEnemySaucerTest, AShortTargetIsRefusedBeforeAnythingIsMadeAndLoggedOnce) {
    LogCapture log;
    EXPECT_EQ(Enter(1, eItemKind::ENEMY_001_01, 20, {10, 20, 300}), nullptr);
    EXPECT_EQ(Enter(1, eItemKind::ENEMY_001_01, 20, {10, 20, 300}), nullptr);
    EXPECT_EQ(Enter(1, eItemKind::ENEMY_001_02, 0, {}), nullptr);
    EXPECT_EQ(Enter(2, eItemKind::ENEMY_002_01, 20, {1, 2, 3, 4, 5, 6, 7}), nullptr);
    EXPECT_EQ(Enter(3, eItemKind::ENEMY_003_02, 2, {}), nullptr);
    Step();
    EXPECT_EQ(ClonesOf(u"enemy001(Clone)") + ClonesOf(u"enemy002(Clone)") + ClonesOf(u"enemy003(Clone)"), 0);
    const std::string text = log.Text();
    // Type 001 was refused three times above, over two kinds, and must still have logged a single
    // line. The search resumes one character past each match, so a line is counted once and the
    // loop ends at npos.
    size_t lines001 = 0;
    for (size_t at = text.find("cChaseEnemy001: entry"); at != std::string::npos;
         at = text.find("cChaseEnemy001: entry", at + 1))
        ++lines001;
    EXPECT_EQ(lines001, 1u) << "once per type";
    EXPECT_TRUE(log.Contains("cChaseEnemy002: entry"));
    EXPECT_TRUE(log.Contains("cChaseEnemy003: entry"));
    // The nine values of kind 01 are read with their scales.
    const Ref<cChaseEnemy001> e =
        RefAs<cChaseEnemy001>(Enter(1, eItemKind::ENEMY_001_01, 25, {30, 15, 1234, 15, 20, 40, 2, 12, 8}));
    // The same kind with all nine values is accepted, so the earlier refusals were about the
    // length.
    ASSERT_NE(e, nullptr);
    // The position 25 gives 0.5 and the target's second value 15 gives -0.5 in m_X1, both matching
    // (value - 20) / 10, so 20 is the middle of the lane.
    EXPECT_FLOAT_EQ(e->m_X, 0.5f);
    EXPECT_FLOAT_EQ(e->m_Z, 50.0f);
    EXPECT_FLOAT_EQ(e->m_X1, -0.5f);
    // The lifetime is in hundredths of a second: 1234 becomes 12.34. A value that is no multiple
    // of 100 exposes an integer division, which would give 12.
    EXPECT_FLOAT_EQ(e->m_LifeTime, 12.34f);
    EXPECT_FLOAT_EQ(e->m_MoveSpeedX, 1.5f);
    EXPECT_FLOAT_EQ(e->m_MoveSpeedZ, 2.0f);
    // The pause is in hundredths too, 40 giving 0.4, while the speeds and the bullet scale around
    // it are in tenths and the move count is taken as it is.
    EXPECT_FLOAT_EQ(e->m_PauseTime, 0.4f);
    EXPECT_EQ(e->m_MoveCount, 2);
    EXPECT_FLOAT_EQ(e->m_BulletSpeed, 1.2f);
    EXPECT_FLOAT_EQ(e->m_BulletScale, 0.8f);
}

TEST_F(cChaseEnemySaucerTest, APrefabWithoutItsBehaviourIsRefusedAndLeavesNothing) {
    cChaseEnemy001::preload();
    // Assigned after preload(), so that call cannot put another prefab over the replacement.
    cChaseEnemy001::m_Enemy01Org = Template("Assets/Test/enemy001.prefab");
    LogCapture log;
    EXPECT_EQ(Enter(1, eItemKind::ENEMY_001_02, 0, {303}), nullptr);
    Step();
    EXPECT_EQ(ClonesOf(u"enemy001(Clone)"), 0);
    EXPECT_TRUE(log.Contains("has no mbChaseEnemy001"));
}

// Runs the same killing blow with both values of the hit flag. The flag changes how often the
// sound plays, and the state, the cause of death and the defeat count must come out the same.
TEST_F(cChaseEnemySaucerTest, AKillingBlowPlaysTheHitSoundTwiceOrOnceWithTheFlagAndTheEnemyFadesOut) {
    for (const int32_t flag : {0, 1}) {
        SCOPED_TRACE(flag);
        const Ref<cChaseEnemy001> e = RefAs<cChaseEnemy001>(Enter(1, eItemKind::ENEMY_001_02, 0, {303}));
        ASSERT_NE(e, nullptr);
        for (int f = 0; f < 10; ++f)
            Frame();
        // Drops the sounds of the ten frames before, so the count below holds those of the blow
        // alone.
        soundsThisFrame.clear();
        // The battle parameters are a shared instance, so the test compares against the count read
        // here instead of assuming zero.
        const int32_t defeated = Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount;
        // The damage equals the hit points left, which brings them to exactly zero.
        Hit(*e, e->m_HP, flag);
        EXPECT_EQ(std::count(soundsThisFrame.begin(), soundsThisFrame.end(), "se_sword_hit_02"), flag == 0 ? 2 : 1);
        EXPECT_EQ(e->m_State, AI::AI_STATE_DEAD);
        EXPECT_EQ(e->m_Eai, cChaseEnemy001::EAI_DEAD);
        EXPECT_EQ(e->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
        EXPECT_EQ(Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount, defeated + 1);
        // 50 frames of fading, then the kill step, then the object is gone.
        for (int f = 0; f < 53 && e->GetObject() != nullptr; ++f)
            Frame();
        // The Ref keeps the logic object alive after its game object has gone, which is why the
        // state can still be read on the next line.
        EXPECT_EQ(e->GetObject(), nullptr);
        EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
    }
}

// The third value, 50, is a lifetime of 0.5 s, about 15 frames at 30 a second, so 20 frames are
// enough. Running out counts as SUICIDE and leaves the defeat count alone, where a weapon kill
// adds one.
TEST_F(cChaseEnemySaucerTest, ALifetimeThatRunsOutKillsWithoutDropsOrCounts) {
    const Ref<cChaseEnemy001> e =
        RefAs<cChaseEnemy001>(Enter(1, eItemKind::ENEMY_001_01, 20, {30, 20, 50, 10, 10, 50, 1, 10, 10}));
    ASSERT_NE(e, nullptr);
    const int32_t defeated = Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount;
    for (int f = 0; f < 20 && e->m_Eai != cChaseEnemy001::EAI_DEAD; ++f)
        Frame();
    EXPECT_EQ(e->m_Eai, cChaseEnemy001::EAI_DEAD);
    EXPECT_EQ(e->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::SUICIDE);
    EXPECT_EQ(Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount, defeated);
}

TEST_F(cChaseEnemySaucerTest, Type003WithoutItsClipListStillDiesToTheEnd) {
    const Ref<cChaseEnemy003> e = RefAs<cChaseEnemy003>(Enter(3, eItemKind::ENEMY_003_02, 2, {101}));
    ASSERT_NE(e, nullptr);
    // The precondition of the test: with no clip list, both the run and the death have to cope
    // with a null m_AudioClip.
    EXPECT_EQ(e->m_AudioClip, nullptr);
    EXPECT_EQ(e->m_SubInfo, 1);
    for (int f = 0; f < 40; ++f)
        Frame();
    Hit(*e, e->m_HP, 0);
    EXPECT_EQ(e->m_State, AI::AI_STATE_DEAD);
    for (int f = 0; f < 53 && e->GetObject() != nullptr; ++f)
        Frame();
    EXPECT_EQ(e->GetObject(), nullptr) << "the death runs to its end with no sound";
}

// A source on the body would be destroyed with it and cut the hit sound short, so that sound
// belongs on a child of the player. The loop should end with the body and stays there.
TEST_F(cChaseEnemySaucerTest, Type003sHitSoundOutlivesItsBodyOnTheCarrierAndItsRunLoopStaysOnIt) {
    StartRace();
    const Ref<cChaseEnemy003> e = RefAs<cChaseEnemy003>(Enter(3, eItemKind::ENEMY_003_02, 2, {101}));
    ASSERT_NE(e, nullptr);
    e->m_AudioClip = AddClipList(e->GetObject(), {"charge", "run_loop", "hit"});
    const Obj<GameObject> player = mm->GetPlayer();
    ASSERT_NE(player, nullptr);
    for (int f = 0; f < 5; ++f)
        Frame();
    // The carrier's absence before the blow also shows that the one found afterwards was made by
    // the hit.
    EXPECT_EQ(player->transform()->Find("audio"), nullptr) << "the loop plays on the body";
    Hit(*e, e->m_HP, 0);
    EXPECT_EQ(e->m_State, AI::AI_STATE_DEAD);
    const Obj<TavroEngine::Transform> carrier = player->transform()->Find("audio");
    ASSERT_NE(carrier, nullptr) << "a one-shot goes to a carrier under the player";
    const Obj<TavroEngine::AudioSource> source = carrier->GetComponent<TavroEngine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip()->name(), u"hit");
}

TEST_F(cChaseEnemySaucerTest, TheRaceClosingRemovesTheWheelAtOnce) {
    const Ref<cChaseEnemy002> e =
        RefAs<cChaseEnemy002>(Enter(2, eItemKind::ENEMY_002_01, 20, {20, 30, 3000, 10, 10, 40, 1, 30}));
    ASSERT_NE(e, nullptr);
    // Runs until the wheel appears, for at most 200 frames. The assertion after the loop stops the
    // test if it never does, since the final null check would then prove nothing.
    for (int f = 0; f < 200 && e->m_WheelThunder == nullptr; ++f)
        Frame();
    ASSERT_NE(e->m_WheelThunder, nullptr);
    mm->m_raceStat = eRaceStat::CLOSING;
    // A single frame is allowed after the change to CLOSING: the wheel must not wait for an attack
    // or a fade to finish.
    Frame();
    EXPECT_EQ(e->m_WheelThunder, nullptr);
}

// The base's stop test and freeze test are for the derived behaviours only; reached here through a derived view.
struct mbChaseEnemyPeek : mbChaseEnemy {
    static bool Stop(mbChaseEnemy& beh, const cChaseEnemy* enemy) {
        // Naming the protected member through the derived struct satisfies the access rule, yet
        // the pointer has the base's type and so works on a plain mbChaseEnemy. Calling it
        // directly on beh would not compile.
        return (beh.*(&mbChaseEnemyPeek::checkStopEnemyUpdate))(enemy);
    }
    using mbChaseEnemy::checkFreeze;
};

TEST_F(cChaseEnemySaucerTest, TheBehaviourBaseStopsWhileClosingAndAtNoHitPoints) {
    const Obj<mbChaseEnemy> beh = GameObject::Create(u"beh")->AddComponent<mbChaseEnemy>();
    // Set by hand because this behaviour was not made by an entry, and the stop test depends on
    // the race state kept in the map.
    beh->m_MakeMap = mm;
    const Ref<cChaseEnemy> enemy = MakeRef<cChaseEnemy>();
    enemy->m_HP = 5;
    enemy->m_State = AI::AI_STATE_RUN;
    EXPECT_FALSE(mbChaseEnemyPeek::Stop(*beh, enemy.Get()));
    mm->m_raceStat = eRaceStat::CLOSING;
    EXPECT_TRUE(mbChaseEnemyPeek::Stop(*beh, enemy.Get()));
    EXPECT_FALSE(beh->m_needActionDead) << "closing stops without a death";
    // Back to RACE before the hit points go to zero, so the next stop can come from them alone.
    mm->m_raceStat = eRaceStat::RACE;
    enemy->m_HP = 0;
    EXPECT_TRUE(mbChaseEnemyPeek::Stop(*beh, enemy.Get()));
    EXPECT_TRUE(beh->m_needActionDead) << "no hit points is a death, whatever the state";
    // No hit points do not count as frozen. The enemy is otherwise unchanged when m_WallAttacked
    // is set, so that flag alone turns the answer to true.
    EXPECT_FALSE(mbChaseEnemyPeek::checkFreeze(enemy.Get()));
    enemy->m_WallAttacked = true;
    EXPECT_TRUE(mbChaseEnemyPeek::checkFreeze(enemy.Get()));
}

} // namespace ChaseStageTests
