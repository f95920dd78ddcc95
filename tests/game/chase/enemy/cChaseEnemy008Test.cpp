// Enemy types 008 and 010, the armed runners: the dash's timing from its seven target values, attack A's lane rule,
// the refused entries, the dash and attack E as trace rows (standing, the attack motion, arming, the dash; the lunge
// with its turn and the bounce at the course wall), attack E without its pivots, 010's own dash timing, its rise
// behind, its sounds on hits and kills and its sinking death.

#include <gtest/gtest.h>

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/types/cChaseEnemy008.h"
#include "game/chase/enemy/types/cChaseEnemy010.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cFloorInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

#include <algorithm>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using AI = cChaseEnemy::eAIState;

namespace {
// Whether the enemy's layer-11 attack boxes are on.
bool Armed(const cChaseEnemy& e) {
    if (e.GetObject() == nullptr)
        return false;
    const auto all = e.GetObject()->GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->layer() == cChaseEnemy::LAYER_ATTACK)
            if (const auto box = (*all)[i]->GetComponent<TavroEngine::BoxCollider>(); box != nullptr && box->enabled())
                return true;
    return false;
}
} // namespace

class cChaseEnemy008Test : public ChaseEnemyTest {};

// The dash's worked values, for both runners: standing time target[4] x 0.01 - 0.5, at least 0.04; running speed
// +0.3 x target[3] x 0.1 and dash speed -0.3 x target[6] x 0.1 with target[1] 0, both signs swapped otherwise.
TEST_F(cChaseEnemy008Test, DashTimingFromTheTargetList) {
    StartRace();
    struct Row {
        std::vector<int32_t> target;
        float before, run, dash, moveTime, attackTime;
    };
    for (const int32_t id : {8, 10})
        for (const Row& r : {Row{{30, 0, 100, 10, 0, 50, 20}, 0.04f, 0.3f, -0.6f, 1.0f, 0.5f},
                             Row{{30, 1, 200, 20, 100, 80, 10}, 0.5f, -0.6f, 0.3f, 2.0f, 0.8f}}) {
            SCOPED_TRACE(id);
            const Ref<cChaseEnemy> e =
                Enter(id, id == 8 ? eItemKind::ENEMY_008_01 : eItemKind::ENEMY_010_02, 40, r.target);
            ASSERT_NE(e, nullptr);
            const auto check = [&](const auto& runner) {
                EXPECT_FLOAT_EQ(runner.m_BeforeAttackTime, r.before);
                EXPECT_FLOAT_EQ(runner.m_MoveSpeedZ, r.run);
                EXPECT_FLOAT_EQ(runner.m_AttackSpeedZ, r.dash);
                EXPECT_FLOAT_EQ(runner.m_MoveTime, r.moveTime);
                EXPECT_FLOAT_EQ(runner.m_AttackTime, r.attackTime);
                EXPECT_EQ(runner.GetObject()->name().ToUTF8(), id == 8 ? "enemy008" : "enemy010");
            };
            if (id == 8) {
                check(*RefAs<cChaseEnemy008>(e));
                EXPECT_FLOAT_EQ(e->m_X, 2.0f) << "(posX - 20) x 0.1";
                EXPECT_EQ(e->m_State, AI::AI01_STATE_APPEAR);
            } else {
                check(*RefAs<cChaseEnemy010>(e));
                // 010's dash is in AI_STATE_APPEAR: entered alone it takes the lane on the far side (player at 0).
                EXPECT_FLOAT_EQ(e->m_X, 2.0f);
                EXPECT_EQ(e->m_State, AI::AI_STATE_APPEAR);
            }
        }
    const size_t made = mm->get_ChaseEnemies().size();
    EXPECT_EQ(Enter(8, eItemKind::ENEMY_008_01, 40, {30, 0, 100, 10, 0, 50}), nullptr) << "six of seven values";
    EXPECT_EQ(Enter(10, eItemKind::ENEMY_010_02, 40, {30}), nullptr);
    EXPECT_EQ(Enter(8, eItemKind::ENEMY_007_01, 40, {}), nullptr) << "another type's kind without a target value";
    EXPECT_EQ(Enter(10, eItemKind::ENEMY_007_01, 40, {30}), nullptr) << "010 makes a model only in a kind's branch";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), made) << "nothing made";
}

// 008 makes its model before it looks at the kind: another type's kind gets the body, named, on its lane from posX
// ((posX mod 100) - 2) at depth 0 with its target value kept, but no parent, unit scale, layers, control node,
// pattern or state, so its machine never runs.
TEST_F(cChaseEnemy008Test, AnotherTypesKindStandsWithoutAPattern) {
    StartRace();
    mm->transform()->set_localScale(TavroEngine::Vector3(2, 2, 2));
    const Ref<cChaseEnemy008> e = RefAs<cChaseEnemy008>(Enter(8, eItemKind::ENEMY_007_01, 104, {30, 0, 100, 10}));
    mm->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetObject()->name(), System::String(u"enemy008"));
    EXPECT_FLOAT_EQ(e->m_X, 2.0f);
    EXPECT_FLOAT_EQ(e->m_Z, 0.0f);
    EXPECT_FLOAT_EQ(e->m_Xadd, -0.5f);
    EXPECT_EQ(e->m_Target, 30);
    EXPECT_EQ(e->m_Type, cChaseEnemy::eAIType::AI_NONE);
    EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
    EXPECT_EQ(e->GetObject()->transform()->parent(), nullptr);
    EXPECT_EQ(e->GetControlObject(), nullptr) << "no control node is looked up for it";
    EXPECT_EQ(e->m_Stand1, nullptr);
    const auto renderers = e->GetObject()->GetComponentsInChildren<TavroEngine::Renderer>(true);
    ASSERT_GT(renderers->Length(), 0);
    for (int32_t i = 0; i < renderers->Length(); ++i)
        EXPECT_NE((*renderers)[i]->gameObject()->layer(), 16) << "its model keeps the prefab's layers";
    for (int32_t f = 0; f < 5; ++f)
        Frame();
    EXPECT_EQ(e->m_State, AI::AI_STATE_NONE) << "UpdateA never runs for it";
    // Its own kinds still hang under the stage at their natural size, on the model layer.
    const Ref<cChaseEnemy008> own = RefAs<cChaseEnemy008>(Enter(8, eItemKind::ENEMY_008_04, 3, {0}));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetObject()->transform()->parent(), mm->transform());
    EXPECT_NE(own->GetControlObject(), nullptr);
}

// 010's dash and rise behind test the floor at their appear distance before the model is made: over a gap nothing
// is made at all.
TEST_F(cChaseEnemy008Test, Enemy010OverAGapMakesNoModel) {
    StartRace();
    // Every piece of the course a jump over a gap: no floor anywhere.
    cMakeMap::m_PartsIdx.assign(cMakeMap::MAP_PARTS_NUM, cMakeMap::MAP_KIND_JUMP);
    cFloorInfo gap, jump;
    jump.pos.y = 5.0f;
    cMakeMap::m_FloorInfo[size_t(cMakeMap::MAP_KIND_JUMP)] = {std::vector<cFloorInfo>(31, gap),
                                                              std::vector<cFloorInfo>(31, jump)};
    ASSERT_FALSE(mm->ExistFloor(-10.0f));
    EXPECT_EQ(Enter(10, eItemKind::ENEMY_010_01, 20, {30, 0, 100, 10, 0, 50, 20}), nullptr);
    EXPECT_EQ(Enter(10, eItemKind::ENEMY_010_03, 2, {0}), nullptr);
    const auto all = TavroEngine::Object::FindObjectsOfType<TavroEngine::GameObject>();
    for (int32_t i = 0; i < all->Length(); ++i)
        EXPECT_NE((*all)[i]->name().ToUTF8().rfind("enemy010", 0), 0u) << "no model made";
}

// Attack A entered alone takes the lane on the far side from the player: -2 with the player on a positive lane, +2
// on lane 0 or a negative one; as part of a group it keeps (posX mod 100) - 2.
TEST_F(cChaseEnemy008Test, AttackATakesTheFarLaneWhenAlone) {
    StartRace();
    struct Row {
        float lane;
        bool group;
        float x;
    };
    for (const Row& r :
         {Row{2.5f, false, -2.0f}, Row{0, false, 2.0f}, Row{-2.5f, false, 2.0f}, Row{2.5f, true, 1.0f}}) {
        mm->get_ChasePlayer()->LaneNow = r.lane;
        const Ref<cChaseEnemy> e = cChaseEnemy::CreateEnemy(8, mm->gameObject());
        const std::vector<int32_t> target{0};
        ASSERT_NE(e->EntryEnemy(mm->transform(), eItemKind::ENEMY_008_03, 103, r.group, 0, target), nullptr);
        EXPECT_FLOAT_EQ(e->m_X, r.x) << r.lane << (r.group ? " group" : "");
        EXPECT_FLOAT_EQ(e->m_Z, -10.0f);
        EXPECT_FLOAT_EQ(e->m_Xadd, r.x > 0 ? -0.5f : 0.5f);
        TavroEngine::Object::Destroy(e->GetObject());
    }
    mm->get_ChasePlayer()->LaneNow = 0;
}

// 008's dash {30, 0, 100, 10, 0, 50, 20}: runs 1 s, stands; armed 0.54 s after it stops (ENEMY_008_ATTACK1, attack
// boxes on, 2D collision off, no freeze or pull), stands 0.04 s more, dashes 0.5 s, fades 1.2 s and is removed.
TEST_F(ChaseEnemyTest, Enemy008DashStandsArmsAndDashes) {
    StartRace();
    const Ref<cChaseEnemy008> e =
        RefAs<cChaseEnemy008>(Enter(8, eItemKind::ENEMY_008_01, 20, {30, 0, 100, 10, 0, 50, 20}));
    ASSERT_NE(e, nullptr);
    int32_t standAt = -1, armedAt = -1, dashAt = -1, fadeAt = -1, goneAt = -1;
    for (int32_t f = 0; f < 300 && goneAt < 0; ++f) {
        const AI before = e->m_State;
        Frame();
        TraceFrame(f);
        if (before == AI::AI01_STATE_ACCEL1 && e->m_State == AI::AI01_STATE_ACCEL2)
            standAt = f;
        if (armedAt < 0 && Armed(*e)) {
            armedAt = f;
            ASSERT_NE(e->GetObject()->GetComponent<cChaseAttackInfo>(), nullptr);
            EXPECT_EQ(e->GetObject()->GetComponent<cChaseAttackInfo>()->m_Kind, eStageParamKind::ENEMY_008_ATTACK1);
            EXPECT_TRUE(e->get_FreezeCancel());
            EXPECT_TRUE(e->get_SuctionCancel());
            EXPECT_NE(e->m_Eff_Attack, nullptr);
        }
        if (before != AI::AI01_STATE_RUN && e->m_State == AI::AI01_STATE_RUN)
            dashAt = f;
        if (before == AI::AI01_STATE_RUN && e->m_State == AI::AI01_STATE_DECELE)
            fadeAt = f;
        if (e->GetObject() == nullptr)
            goneAt = f;
    }
    EXPECT_NEAR(standAt, 31, 1) << "a frame, then 1 s of running";
    EXPECT_NEAR(armedAt - standAt, 16, 1) << "0.54 s";
    EXPECT_NEAR(dashAt - armedAt, 1, 1) << "0.04 s";
    EXPECT_NEAR(fadeAt - dashAt, 15, 1) << "0.5 s";
    EXPECT_NEAR(goneAt - fadeAt, 37, 2) << "1.2 s, then removed";
    CompareGolden("enemy008_kind01");
}

// Attack E toward lane 4 (target 6): rises 1 s, takes its place at ATTACK_D_POS_Z (at most 3 s), pauses armed 1.5 s
// with its attack motion, lunges at the player turning "stand1"; at the course wall (|x| >= 2.7) it turns straight
// back once, and is removed behind the player.
TEST_F(ChaseEnemyTest, Enemy008AttackELungesAndBouncesAtTheWall) {
    StartRace();
    const Ref<cChaseEnemy008> e = RefAs<cChaseEnemy008>(Enter(8, eItemKind::ENEMY_008_05, 2, {6}));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->m_Stand1, nullptr);
    ASSERT_NE(e->m_Stand2, nullptr);
    EXPECT_EQ(e->GetControlObject()->transform()->childCount(), 2) << "the control's children under stand1";
    int32_t armedAt = -1, lungeAt = -1, wallAt = -1, goneAt = -1;
    int32_t walls = 0;
    for (int32_t f = 0; f < 900 && goneAt < 0; ++f) {
        const AI before = e->m_State;
        const bool wall = e->m_HitWall;
        Frame();
        TraceFrame(f);
        if (armedAt < 0 && e->m_State == AI::AI02D_STATE_ATTACK1)
            armedAt = f;
        if (before == AI::AI02D_STATE_ATTACK1 && e->m_State == AI::AI02D_STATE_DECELE)
            lungeAt = f;
        if (!wall && e->m_HitWall) {
            wallAt = f;
            ++walls;
            EXPECT_NEAR(e->get_Move2D()->GetDirectionX(), 0, 1e-5f) << "straight back";
        }
        if (e->GetObject() == nullptr)
            goneAt = f;
    }
    ASSERT_GT(armedAt, 0);
    EXPECT_NEAR(lungeAt - armedAt, 45, 2) << "1.5 s armed";
    EXPECT_EQ(walls, 1);
    EXPECT_GT(wallAt, lungeAt);
    EXPECT_GT(goneAt, wallAt);
    CompareGolden("enemy008_kind05");
}

// Without its pivots (a prefab without a control node) attack E ends after its run: no lunge, no null reference.
TEST_F(cChaseEnemy008Test, AttackEWithoutPivotsEndsAfterItsRun) {
    StartRace();
    const Ref<cChaseEnemy008> e = RefAs<cChaseEnemy008>(Enter(8, eItemKind::ENEMY_008_05, 2, {6}));
    ASSERT_NE(e, nullptr);
    e->m_Stand1 = e->m_Stand2 = nullptr;
    bool lunged = false;
    for (int32_t f = 0; f < 300 && e->GetObject() != nullptr; ++f) {
        Frame();
        lunged = lunged || e->m_State == AI::AI02D_STATE_DECELE || e->m_State == AI::AI02D_STATE_ATTACK1;
    }
    EXPECT_FALSE(lunged);
    EXPECT_EQ(e->GetObject(), nullptr);
    EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
}

// 010's dash {30, 0, 100, 10, 0, 50, 20}: runs 1 s, runs on 0.54 s, dashes armed
// 0.5 s (ENEMY_010_ATTACK1), fades 1.2 s; its appear clip, run loop and marks are its own.
TEST_F(ChaseEnemyTest, Enemy010DashRunsOnThroughItsStandingTime) {
    StartRace();
    const Ref<cChaseEnemy010> e =
        RefAs<cChaseEnemy010>(Enter(10, eItemKind::ENEMY_010_01, 20, {30, 0, 100, 10, 0, 50, 20}));
    ASSERT_NE(e, nullptr);
    int32_t onAt = -1, armedAt = -1, fadeAt = -1, goneAt = -1;
    float zOn = 0, zArmed = 0;
    std::vector<std::string> sounds;
    for (int32_t f = 0; f < 300 && goneAt < 0; ++f) {
        const AI before = e->m_State;
        soundsThisFrame.clear();
        Frame();
        sounds.insert(sounds.end(), soundsThisFrame.begin(), soundsThisFrame.end());
        TraceFrame(f);
        if (before == AI::AI_STATE_ACCEL1 && e->m_State == AI::AI_STATE_ACCEL2) {
            onAt = f;
            zOn = e->m_Z;
        }
        if (armedAt < 0 && Armed(*e)) {
            armedAt = f;
            zArmed = e->m_Z;
            EXPECT_EQ(e->GetObject()->GetComponent<cChaseAttackInfo>()->m_Kind, eStageParamKind::ENEMY_010_ATTACK1);
            EXPECT_FALSE(e->get_FreezeCancel()) << "010 can be frozen while it dashes";
        }
        if (before == AI::AI_STATE_ACCEL3 && e->m_State == AI::AI_STATE_DECELE)
            fadeAt = f;
        if (e->GetObject() == nullptr)
            goneAt = f;
    }
    EXPECT_NEAR(onAt, 31, 1);
    EXPECT_NEAR(armedAt - onAt, 16, 1);
    EXPECT_GT(zArmed, zOn) << "it kept running through its standing time";
    EXPECT_NEAR(fadeAt - armedAt, 15, 1) << "0.5 s of dash";
    EXPECT_NEAR(goneAt - fadeAt, 37, 2);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "se_quillmaw_dash"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "se_quillmaw_footstep_loop"), 1);
    CompareGolden("enemy010_kind01");
}

// The rise behind (kind 03): rises 1 s out of the course 10 behind the player with the arrive sound and is removed
// as soon as it has risen.
TEST_F(cChaseEnemy008Test, Enemy010RiseBehindIsGoneOnceRisen) {
    StartRace();
    const Ref<cChaseEnemy010> e = RefAs<cChaseEnemy010>(Enter(10, eItemKind::ENEMY_010_03, 2, {0}));
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->m_Z, -10.0f);
    int32_t goneAt = -1;
    bool arrived = false;
    for (int32_t f = 0; f < 90 && goneAt < 0; ++f) {
        soundsThisFrame.clear();
        Frame();
        arrived = arrived || std::find(soundsThisFrame.begin(), soundsThisFrame.end(), "se_quillmaw_arrive.wav") !=
                                 soundsThisFrame.end();
        if (e->GetObject() == nullptr)
            goneAt = f;
    }
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(goneAt, 33, 2) << "a frame, 1 s of rising, hidden, removed";
}

// 010's sounds on hits and kills (clip 4 the hit, clip 1 the death): a survived hit with flag 0 plays the hit; a
// killing hit with flag 0 the hit twice and the death once, with flag 1 each once; a fence kill the hit, the death
// and the hit again, no glowtide, and leaves its hit points. The dying body sinks 0.02 a frame step and is gone
// after about 10.
TEST_F(cChaseEnemy008Test, Enemy010SoundsOnHitsAndKillsAndItsSinkingDeath) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_010_HP, 100);
    const auto enter = [&] { return RefAs<cChaseEnemy010>(Enter(10, eItemKind::ENEMY_010_04, 2, {0})); };
    const auto count = [&](const char* id) { return std::count(soundsThisFrame.begin(), soundsThisFrame.end(), id); };
    const Ref<cChaseEnemy010> a = enter(), b = enter(), c = enter();
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    for (int32_t f = 0; f < 40; ++f)
        Frame();
    soundsThisFrame.clear();
    Hit(*a, 1, 0);
    EXPECT_EQ(count("se_sword_hit_02"), 1);
    soundsThisFrame.clear();
    Hit(*a, 10000, 0);
    EXPECT_EQ(count("se_sword_hit_02"), 2);
    EXPECT_EQ(count("se_quillmaw_erase"), 1);
    soundsThisFrame.clear();
    Hit(*b, 10000, 1);
    EXPECT_EQ(count("se_sword_hit_02"), 1);
    EXPECT_EQ(count("se_quillmaw_erase"), 1);
    soundsThisFrame.clear();
    const Obj<TavroEngine::GameObject> fence = c->GetObject()->GetComponentInChildren<cChaseCollision>()->gameObject();
    mm->GetEnemyFenceHit().push_back(fence);
    const auto hp = c->m_HP;
    ASSERT_GT(hp, 0);
    Frame();
    EXPECT_EQ(c->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE);
    EXPECT_EQ(c->m_HP, hp) << "a fence kill leaves the hit points as they were";
    EXPECT_EQ(count("se_sword_hit_02"), 2);
    EXPECT_EQ(count("se_quillmaw_erase"), 1);
    const float y0 = a->m_Y;
    Frame();
    EXPECT_NEAR(a->m_Y, y0 - 0.02f, 1e-4f) << "sinks 0.02 a frame step";
    int32_t frames = 1;
    while (a->GetObject() != nullptr && frames < 60) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 11, 1) << "gone after about 10 frame steps";
}

} // namespace ChaseStageTests
