// The charging bombs 032 and 033: the entries' tuning (the fallbacks, the spin's direction, the sparks' switch),
// lanes and drift from posX, the refused kinds; the charge, its discharge and the hand-over; the pair with its
// notice and thunder lines, the line's box between the hips, a partner killed in the swell leaving a survivor that
// circles alone and is handed over; the tornado that keeps its collider while it fades; the jump's landing lane; a
// boss-style summons of both types.

#include <gtest/gtest.h>

#include "engine/render/api/SkinnedMeshRenderer.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "game/chase/bullet/cChaseBulletSparks.h"
#include "game/chase/enemy/types/cChaseEnemy032.h"
#include "game/chase/enemy/types/cChaseEnemy033.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/mbChaseRenderCtrl.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"
#include "tests/game/chase/enemy/EnemyAnimators.h"

#include <algorithm>
#include <cmath>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

// 032's and 033's own machines: the common four states, then the run at 4 (not the bombers' appear state).
static_assert(int32_t(cChaseEnemy032::eEAI::EAI_01_RUN) == 4 && int32_t(cChaseEnemy033::eEAI::EAI_01_RUN) == 4 &&
              int32_t(cChaseEnemy032::eEAI::EAI_KILL) == 3 && cChaseEnemy033::EAI_FIRST == 4);
using TavroEngine::Vector3;

// ScaleStep, WrapSpinDegree and TargetLaneFor are called directly with plain values, so this test
// needs no race or enemy. A failure here points at the arithmetic, not at the state machines that
// the fixture tests below run.
TEST(cChaseEnemy032Steps, ScaleLandingLaneAndSpinAngle) {
    using B = mbChaseEnemy032;
    // The last argument is the time step: (3 - 1) / 1.5 is 1.333 a second, and 0.75 s of it adds 1
    // to the starting scale of 1. The growth is measured from 1, while the shrink below is
    // measured from the full size down to 0.
    EXPECT_FLOAT_EQ(B::ScaleStep(1.0f, true, 3.0f, 1.5f, 0.75f), 2.0f) << "growing by (3 - 1) / 1.5 a second";
    // Unclamped, this step would give 2.9 + 1.333 * 0.5 = 3.57.
    EXPECT_FLOAT_EQ(B::ScaleStep(2.9f, true, 3.0f, 1.5f, 0.5f), 3.0f) << "never above the size";
    EXPECT_FLOAT_EQ(B::ScaleStep(3.0f, false, 3.0f, 0.5f, 0.25f), 1.5f) << "shrinking by 3 / 0.5 a second";
    // The rate is 6 a second, so a 0.25 s step takes off 1.5 and would leave a negative scale. The
    // floor is a small positive number rather than 0.
    EXPECT_FLOAT_EQ(B::ScaleStep(0.01f, false, 3.0f, 0.5f, 0.25f), 0.0001f) << "never below 0.0001";
    EXPECT_FLOAT_EQ(B::WrapSpinDegree(361.0f), 1.0f);
    EXPECT_FLOAT_EQ(B::WrapSpinDegree(-361.0f), -1.0f);
    // Exactly 360 stays 360 and does not become 0, so code that reads the angle must accept both
    // ends of the turn.
    EXPECT_FLOAT_EQ(B::WrapSpinDegree(360.0f), 360.0f) << "only past 360";
    struct Case {
        float x, lo, hi;
    };
    // The lanes run from -2.5 to 2.5, and the 1.5 gap cuts the band on the near side. From -2 the
    // lowest target is -2 + 1.5 = -0.5; from 2 the highest is 0.5. From 0 both sides are open, so
    // the gap itself needs the separate distance check.
    for (const Case c : {Case{0, -2.5f, 2.5f}, Case{-2.0f, -0.5f, 2.5f}, Case{2.0f, -2.5f, 0.5f}}) {
        // The target may differ between calls with the same x, so the test checks bounds over many
        // draws instead of one expected value.
        for (int32_t i = 0; i < 200; ++i) {
            const float t = B::TargetLaneFor(c.x);
            EXPECT_GE(t, c.lo) << c.x;
            EXPECT_LE(t, c.hi) << c.x;
            EXPECT_GE(std::fabs(t - c.x), 1.5f - 1e-5f) << "at least 1.5 lanes from " << c.x;
        }
    }
}

// Adds look-ups for the stage's lists. An enemy or bullet can outlive its game object while a Ref
// still holds it, so the list helpers skip entries whose GetObject() is null, and the tests use
// that same null as the sign of a hand-over.
class cChaseEnemy032Test : public ChaseEnemyTest {
protected:
    // Bullets are stored as cChaseEnemy refs, so the cast to B does the filtering. List order is
    // kept, which lets callers take front() as the first match.
    template <class B> std::vector<Ref<B>> All() const {
        std::vector<Ref<B>> out;
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            if (const Ref<B> r = RefAs<B>(b); r != nullptr && r->GetObject() != nullptr)
                out.push_back(r);
        return out;
    }
    // Returns the live 032 enemies of whatever kind, not just those of kind 02. The boss test
    // relies on this when it counts a kind 01 bomb together with a pair.
    std::vector<Ref<cChaseEnemy032>> Pairs() const {
        std::vector<Ref<cChaseEnemy032>> out;
        for (const Ref<cChaseEnemy>& e : mm->get_ChaseEnemies())
            if (const Ref<cChaseEnemy032> r = RefAs<cChaseEnemy032>(e); r != nullptr && r->GetObject() != nullptr)
                out.push_back(r);
        return out;
    }
    // Gives the first object of that name in the hierarchy, or null when there is none. Callers
    // must check the result, since an effect may have no such part.
    static Obj<TavroEngine::GameObject> Named(const Obj<TavroEngine::GameObject>& root, const char16_t* name) {
        const auto all = root->GetComponentsInChildren<TavroEngine::Transform>(true);
        for (int32_t i = 0; i < all->Length(); ++i)
            if ((*all)[i]->gameObject()->name() == System::String(name))
                return (*all)[i]->gameObject();
        return nullptr;
    }
};

TEST_F(cChaseEnemy032Test, TheEntriesTakeTheirTuningAndRefuseTheOtherKinds) {
    StartRace();
    // Zero times fall back to 0.01, while a zero speed and a zero scale stay 0. posX is in tenths
    // of a lane, offset by two lanes: 20 gives 20 / 10 - 2 = 0, and 30 below gives 1. The drift's
    // sign differs between those two lanes.
    const Ref<cChaseEnemy032> a =
        RefAs<cChaseEnemy032>(Enter(32, eItemKind::ENEMY_032_01, 20, {30, 0, 0, 0, 0, 0, 9, 9, 9, 9}));
    ASSERT_NE(a, nullptr) << "a longer list (a boss's ten values) reads its first six";
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_MOVE_SPD, 0.0f);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_WAIT1, 0.01f);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_WAIT2, 0.01f);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_SPARK_SCALE, 0.0f);
    EXPECT_FLOAT_EQ(a->m_Beh->ATK01_SPARK_TIME, 0.01f);
    EXPECT_FLOAT_EQ(a->m_X, 0.0f);
    EXPECT_FLOAT_EQ(a->m_Xadd, 0.5f);
    EXPECT_EQ(a->m_Type, cChaseEnemy::eAIType::AI_PATTERN1);
    EXPECT_EQ(a->TraceEai(), cChaseEnemy032::EAI_01_RUN);
    EXPECT_EQ(a->GetObject()->name(), System::String(u"enemy032_01"));
    EXPECT_NE(a->GetHipsPostST(), nullptr);
    // With real values, t1 = 10 gives a speed of 0.2, t4 = 2 gives a scale of 0.7, and t5 = 140 is
    // hundredths of a second, so 1.4 s.
    const Ref<cChaseEnemy032> b =
        RefAs<cChaseEnemy032>(Enter(32, eItemKind::ENEMY_032_03, 30, {30, 10, 100, 150, 2, 140}));
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->m_X, 1.0f);
    EXPECT_FLOAT_EQ(b->m_Xadd, -0.5f);
    EXPECT_FLOAT_EQ(b->m_Beh->ATK01_MOVE_SPD, 0.2f);
    EXPECT_FLOAT_EQ(b->m_Beh->ATK01_SPARK_SCALE, 0.7f);
    EXPECT_FLOAT_EQ(b->m_Beh->ATK01_SPARK_TIME, 1.4f);
    EXPECT_EQ(b->m_Type, cChaseEnemy::eAIType::AI_PATTERN3);
    EXPECT_EQ(b->GetObject()->name(), System::String(u"enemy032_03"));
    // The pair's layout: the spin's direction from t4, the sparks from t8.
    struct PairCase {
        std::vector<int32_t> target;
        float wait, dir, spin, scale;
        bool sparks;
    };
    // The first case drives the zero fallbacks: wait and spin time become 0.01, and t4 = 0 means
    // direction -1, not 0. In the second, t3 = 300 is 3 s, t6 = 200 is 2 s and t7 = 2 is scale
    // 0.7. The partner's offsets t1 and t2 are kept as raw integers.
    for (const PairCase& c : {PairCase{{30, 30, 45, 0, 0, 0, 0, 0, 0}, 0.01f, -1.0f, 0.01f, 0.0f, false},
                              PairCase{{30, 30, 45, 300, 1, 50, 200, 2, 1}, 3.0f, 1.0f, 2.0f, 0.7f, true}}) {
        const Ref<cChaseEnemy032> p = RefAs<cChaseEnemy032>(Enter(32, eItemKind::ENEMY_032_02, 10, c.target));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_Beh->ATK02_POS_X2, 30);
        EXPECT_EQ(p->m_Beh->ATK02_POS_Z2, 45);
        EXPECT_FLOAT_EQ(p->m_Beh->ATK02_WAIT, c.wait);
        EXPECT_FLOAT_EQ(p->m_Beh->ATK02_SPIN_DIR, c.dir);
        EXPECT_FLOAT_EQ(p->m_Beh->ATK02_SPIN_TIME, c.spin);
        EXPECT_FLOAT_EQ(p->m_Beh->ATK02_SPARK_SCALE, c.scale);
        EXPECT_EQ(p->m_Beh->ATK02_SPARK_ENABLE, c.sparks);
        EXPECT_EQ(p->m_Type, cChaseEnemy::eAIType::AI_PATTERN2);
    }
    // 033 reads six values laid out like 032's kind 01, with the tornado in the spark's place: t4
    // = 4 gives 1.4, twice the 0.7 that 2 gives for a spark.
    const Ref<cChaseEnemy033> t = RefAs<cChaseEnemy033>(Enter(33, eItemKind::ENEMY_033_02, 20, {30, 0, 0, 0, 4, 0}));
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->m_Beh->ATK01_WAIT1, 0.01f);
    EXPECT_FLOAT_EQ(t->m_Beh->ATK01_TORNADO_SCALE, 1.4f);
    EXPECT_FLOAT_EQ(t->m_Beh->ATK01_TORNADO_TIME, 0.01f);
    EXPECT_EQ(t->m_Type, cChaseEnemy::eAIType::AI_PATTERN2);
    EXPECT_EQ(t->GetObject()->name(), System::String(u"enemy033_02"));
    // The count is taken before the refused entries and compared after them, because a refusal
    // must return null and also leave nothing in the stage's list.
    const size_t before = mm->get_ChaseEnemies().size();
    EXPECT_EQ(Enter(32, eItemKind::ENEMY_032_04, 20, {30, 0, 0, 0, 0, 0}), nullptr);
    EXPECT_EQ(Enter(33, eItemKind::ENEMY_033_03, 20, {30, 0, 0, 0, 0, 0}), nullptr);
    EXPECT_EQ(Enter(33, eItemKind::ENEMY_033_04, 20, {30, 0, 0, 0, 0, 0}), nullptr);
    EXPECT_EQ(Enter(32, eItemKind::ENEMY_032_02, 20, {30, 0, 0, 0, 0, 0}), nullptr) << "the pair reads nine";
    EXPECT_EQ(Enter(33, eItemKind::ENEMY_033_01, 20, {30, 0, 0}), nullptr) << "short";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), before);
}

// Every death sets the death motion, a fence's too (a killing hit sets it again after the death). Neither type
// loads an appear effect of its own.
TEST_F(cChaseEnemy032Test, EveryDeathSetsTheDeathMotion) {
    StartRace();
    for (const auto& [id, kind] : {std::pair{32, eItemKind::ENEMY_032_01}, std::pair{33, eItemKind::ENEMY_033_01}}) {
        SCOPED_TRACE(id);
        const Ref<cChaseEnemy> e = Enter(id, kind, 20, {30, 0, 0, 0, 0, 0});
        ASSERT_NE(e, nullptr);
        // A real animator is attached because the test reads the death parameter back with
        // GetBool, which needs a controller that has that parameter.
        const Obj<TavroEngine::Animator> anim = e->GetObject()->GetComponentInChildren<TavroEngine::Animator>();
        ASSERT_NE(anim, nullptr);
        const std::string num = std::to_string(id);
        ASSERT_TRUE(AttachContentAnimator(anim, "enemies/models/enemy0" + num + ".gltf",
                                          "enemies/enemy0" + num + "_animator.json"));
        const System::String death(u"Death");
        // The behaviours of 032 and 033 are separate types, so the parameter name has to be set
        // through the matching cast.
        if (id == 32)
            RefAs<cChaseEnemy032>(e)->m_Beh->STATE_DEATH = death;
        else
            RefAs<cChaseEnemy033>(e)->m_Beh->STATE_DEATH = death;
        // This frame shows that the flag is off while the enemy lives, so the true read later can
        // come only from the death.
        Frame();
        EXPECT_FALSE(anim->GetBool(death));
        // The fence list takes the object that carries the cChaseCollision, which is looked up
        // among the enemy's children. The next frame handles the hit.
        mm->GetEnemyFenceHit().push_back(e->GetObject()->GetComponentInChildren<cChaseCollision>()->gameObject());
        Frame();
        EXPECT_EQ(e->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE);
        EXPECT_TRUE(anim->GetBool(death));
    }
    // Both types must have loaded before the null checks mean anything: an effect would also be
    // null if loading had never run.
    ASSERT_TRUE(cChaseEnemy032::m_Loaded && cChaseEnemy033::m_Loaded);
    EXPECT_EQ(cChaseEnemy032::m_InEffect00Org, nullptr);
    EXPECT_EQ(cChaseEnemy033::m_InEffect00Org, nullptr);
}

// 032 a course unit ahead: it closes to 0.6 of the player, swells to 3, discharges its spark (032's attack record,
// its "bomb" in place every second frame), shrinks away over the spark's last 0.5 s and is handed over.
// The call-backs the behaviours may use on both bombs: the fades under the target transform shown or hidden, and the
// hips' scaler removed.
TEST_F(cChaseEnemy032Test, TheFadeAndHipsCallBacks) {
    StartRace();
    const Ref<cChaseEnemy032> a = RefAs<cChaseEnemy032>(Enter(32, eItemKind::ENEMY_032_01, 20, {30, 0, 0, 0, 0, 0}));
    const Ref<cChaseEnemy033> b = RefAs<cChaseEnemy033>(Enter(33, eItemKind::ENEMY_033_01, 20, {30, 0, 0, 0, 0, 0}));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // A generic lambda serves both enemies, because each is passed as its own concrete type. A
    // failed ASSERT inside it leaves only the lambda, so the second enemy is still checked.
    const auto check = [this](auto& e) {
        const Obj<TavroEngine::GameObject> body = TavroEngine::GameObject::Create(u"body");
        body->transform()->set_parent(e.GetObject()->transform());
        const Obj<Eff_EnemyFade2> fade = body->AddComponent<Eff_EnemyFade2>();
        // The fade sits on a child of the enemy, so pointing the target at the enemy's own
        // transform puts that fade within the call-backs' reach.
        e.m_TargetTrans = e.GetObject()->transform();
        e.SetFadeDisable();
        EXPECT_FLOAT_EQ(fade->m_fade_in, 0.0f);
        e.SetFadeEnable();
        EXPECT_FLOAT_EQ(fade->m_fade_in, 1.0f);
        ASSERT_NE(e.GetHipsPostST(), nullptr);
        e.DestroyHipsPostST();
        // The scaler's removal is checked after a frame has run, not directly after the call.
        Frame();
        EXPECT_EQ(e.GetHipsPostST(), nullptr);
    };
    check(*a);
    check(*b);
}

TEST_F(cChaseEnemy032Test, ChargeSparkShrinkAndHandOver) {
    StartRace();
    // The stage runs 30 frames a second here: t2 = 100 is a 1 s approach (30 frames), t3 = 150 a
    // 1.5 s swell (45 frames) and t5 = 140 a 1.4 s spark (42 frames).
    const Ref<cChaseEnemy032> e =
        RefAs<cChaseEnemy032>(Enter(32, eItemKind::ENEMY_032_01, 20, {3, 5, 100, 150, 2, 140}));
    ASSERT_NE(e, nullptr);
    float maxScale = 0, lastScale = 0;
    int32_t sparkAt = -1, goneAt = -1;
    std::vector<float> bombY;
    for (int32_t f = 0; f < 300 && goneAt < 0; ++f) {
        Frame();
        TraceFrame(f);
        // The hand-over clears the object, so the loop must stop before the hips' scaler is read
        // below. TraceFrame comes before this check, which keeps the last frame in the golden
        // trace.
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        lastScale = e->GetHipsPostST()->m_Scale;
        maxScale = std::max(maxScale, lastScale);
        if (const auto sparks = All<cChaseBulletE0323>(); !sparks.empty()) {
            if (sparkAt < 0) {
                sparkAt = f;
                const Obj<cChaseAttackInfo> cai = sparks.front()->GetObject()->GetComponent<cChaseAttackInfo>();
                ASSERT_NE(cai, nullptr);
                EXPECT_EQ(cai->m_Kind, eStageParamKind::ENEMY_032_ATTACK1);
                EXPECT_FLOAT_EQ(cai->m_SpeedDeceleration, 100.0f);
                EXPECT_NEAR(sparks.front()->GetControlObject()->transform()->localScale().x, 0.7f, 1e-5f);
                // Set once, in the spark's first frame. If it held the enemy for more than 3
                // frames, goneAt - sparkAt would leave its range of 42 plus or minus 3.
                e->m_FreezeCount = 1.0f; // a freeze in the spark holds nothing
            }
            // The y positions are gathered in frame order. The check after the loop sorts them
            // into below 1 and not below 1, and wants neighbouring frames to differ.
            if (const Obj<TavroEngine::GameObject> bomb = Named(sparks.front()->GetObject(), u"bomb"); bomb != nullptr)
                bombY.push_back(bomb->transform()->localPosition().y);
        }
    }
    EXPECT_FLOAT_EQ(maxScale, 3.0f) << "the hips reach 3 and no more";
    // Shrinking by 3 / 0.5 = 6 a second takes 0.2 a frame, so a last seen scale under 0.2 means
    // the enemy was less than one step from nothing.
    EXPECT_LT(lastScale, 0.2f) << "shrunk away before the hand-over";
    EXPECT_NEAR(sparkAt, 31 + 45, 3) << "a frame, the 1 s approach, the 1.5 s swell";
    EXPECT_NEAR(goneAt - sparkAt, 42, 3) << "the 1.4 s spark, frozen or not";
    ASSERT_GE(bombY.size(), 4u);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_NE(bombY[i] < 1.0f, bombY[i - 1] < 1.0f) << "in place every second frame";
    CompareGolden("enemy032_kind01");
}

// The pair: the leader enters its partner (kind 02, pattern 2, in a group, no delay), both swell under the notice
// line, then spin joined by the thunder line, whose box lies between their hips; then both are handed over.
TEST_F(cChaseEnemy032Test, ThePairSwellsSpinsJoinedByItsLineAndEnds) {
    StartRace();
    // t3 = 50 gives the 0.5 s swell and t6 = 200 the 2 s spin, which make the 15 and 60 frames
    // expected below. t8 = 0 keeps the sparks off.
    const Ref<cChaseEnemy032> leader =
        RefAs<cChaseEnemy032>(Enter(32, eItemKind::ENEMY_032_02, 10, {6, 30, 6, 50, 1, 50, 200, 2, 0}));
    ASSERT_NE(leader, nullptr);
    Ref<cChaseEnemy032> partner;
    int32_t noticeFrames = 0, lineAt = -1, goneAt = -1;
    float boxError = 0;
    for (int32_t f = 0; f < 300 && goneAt < 0; ++f) {
        Frame();
        TraceFrame(f);
        // The test enters just the leader, so another live 032 in the list must be the partner it
        // made. The Ref is kept, so the partner can still be questioned after its object is gone.
        if (partner == nullptr)
            for (const Ref<cChaseEnemy032>& p : Pairs())
                if (p != leader)
                    partner = p;
        if (leader->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        if (!All<cChaseBulletE0326>().empty())
            ++noticeFrames;
        if (const auto lines = All<cChaseBulletE0324>(); !lines.empty() && partner != nullptr) {
            if (lineAt < 0)
                lineAt = f;
            const Obj<TavroEngine::GameObject> bomb = Named(lines.front()->GetObject(), u"bomb");
            ASSERT_NE(bomb, nullptr);
            const Vector3 a = leader->GetHipsObject()->transform()->position();
            const Vector3 b = partner->GetHipsObject()->transform()->position();
            const Obj<TavroEngine::BoxCollider> box = bomb->GetComponent<TavroEngine::BoxCollider>();
            // The box's x size must equal the distance between the hips, and its centre their
            // midpoint. With hips at x = -1 and x = 1 that means a size of 2 centred on 0. The
            // larger of both errors over the whole spin is kept, so one bad frame fails the test.
            boxError = std::max(boxError, std::fabs(box->size().x - (a - b).magnitude()));
            boxError = std::max(boxError, (bomb->transform()->position() - (a + b) * 0.5f).magnitude());
            EXPECT_FLOAT_EQ(box->size().y, 0.5f);
        }
    }
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->m_Kind, eItemKind::ENEMY_032_02);
    EXPECT_EQ(partner->m_Type, cChaseEnemy::eAIType::AI_PATTERN2);
    EXPECT_TRUE(partner->m_IsGroup);
    EXPECT_TRUE(partner->m_pairChild);
    EXPECT_FLOAT_EQ(partner->m_AppearWait, 0.0f) << "no delay";
    EXPECT_NEAR(noticeFrames, 15, 2) << "the notice shows through the 0.5 s swell";
    EXPECT_GT(lineAt, 0);
    EXPECT_LT(boxError, 1e-3f) << "the line's box spans the hips, centred between them";
    EXPECT_NEAR(goneAt - lineAt, 60, 3) << "the 2 s spin";
    EXPECT_EQ(partner->GetObject(), nullptr) << "both are handed over";
    CompareGolden("enemy032_pair");
}

// A partner killed during the swell: the survivor shows its damage, circles alone for a full spin time (2 s),
// shrinking over its last 0.5 s, and is handed over in the frame its time runs out.
TEST_F(cChaseEnemy032Test, APartnerKilledInTheSwellLeavesASurvivorThatCirclesAlone) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_032_HP, 1);
    // t3 = 300 makes the swell 3 s, or 90 frames, so the partner is sure to be still swelling when
    // it is hit after 20 frames.
    const Ref<cChaseEnemy032> leader =
        RefAs<cChaseEnemy032>(Enter(32, eItemKind::ENEMY_032_02, 10, {6, 30, 6, 300, 1, 50, 200, 2, 0}));
    ASSERT_NE(leader, nullptr);
    Ref<cChaseEnemy032> partner;
    for (int32_t f = 0; f < 20; ++f) {
        Frame();
        for (const Ref<cChaseEnemy032>& p : Pairs())
            if (p != leader)
                partner = p;
    }
    ASSERT_NE(partner, nullptr);
    // The renderer is added by hand so that its sorting order can be watched. It starts at 0, so
    // the 1 read after the hit is the dying partner's doing.
    const Obj<TavroEngine::SkinnedMeshRenderer> skin =
        partner->GetObject()->AddComponent<TavroEngine::SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(skin->sortingOrder(), 0);
    partner->m_HP = 1;
    EXPECT_GT(WeaponHit(*partner), 0);
    Frame();
    EXPECT_EQ(skin->sortingOrder(), 1) << "the dying partner's skinned meshes draw on top";
    int32_t goneAt = -1;
    float lastScale = 0;
    Vector3 start = leader->GetObject()->transform()->position();
    float travelled = 0;
    for (int32_t f = 0; f < 150 && goneAt < 0; ++f) {
        Frame();
        if (leader->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        lastScale = leader->GetHipsPostST()->m_Scale;
        // The farthest distance is kept rather than the final one, because a circling enemy can
        // end close to where it started.
        travelled = std::max(travelled, (leader->GetObject()->transform()->position() - start).magnitude());
        EXPECT_TRUE(All<cChaseBulletE0324>().empty()) << "no line without a partner";
    }
    // The count starts just after the kill, with about 70 frames of swell left. Ending near 60
    // shows that the survivor drops the rest of the swell and starts its spin time at once;
    // waiting the swell out would take about 130.
    EXPECT_NEAR(goneAt, 60, 3) << "a full spin time alone";
    EXPECT_LT(lastScale, 0.3f);
    EXPECT_GT(travelled, 0.1f) << "it circles";
    EXPECT_EQ(partner->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
}

// 033: the swell without its damage motion, the tornado (033's attack) riding the enemy with its "bomb" toggling,
// the fade over the last 0.5 s keeping the collider, then the hand-over taking the tornado with the enemy.
TEST_F(cChaseEnemy032Test, Enemy033WhirlsUpATornadoThatKeepsItsColliderUntilItFades) {
    StartRace();
    const Ref<cChaseEnemy033> e =
        RefAs<cChaseEnemy033>(Enter(33, eItemKind::ENEMY_033_01, 20, {3, 5, 100, 150, 2, 200}));
    ASSERT_NE(e, nullptr);
    Ref<cChaseBulletE0333> tornado;
    int32_t tornadoAt = -1, goneAt = -1, fadingWithBomb = 0;
    bool motionOffInSwell = false;
    for (int32_t f = 0; f < 300 && goneAt < 0; ++f) {
        Frame();
        TraceFrame(f);
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        // The swell covers roughly frames 31 to 76, and this window lies well inside it. One frame
        // with the motion off is enough to set the flag.
        if (f > 40 && f < 70)
            motionOffInSwell = motionOffInSwell || !e->m_Beh->m_DamageMotionEnable;
        if (tornado == nullptr)
            if (const auto t = All<cChaseBulletE0333>(); !t.empty()) {
                tornado = t.front();
                tornadoAt = f;
                const Obj<cChaseAttackInfo> cai = tornado->GetObject()->GetComponent<cChaseAttackInfo>();
                ASSERT_NE(cai, nullptr);
                EXPECT_EQ(cai->m_Kind, eStageParamKind::ENEMY_033_ATTACK1);
                EXPECT_FLOAT_EQ(cai->m_SpeedDeceleration, 100.0f);
            }
        if (tornado != nullptr && tornado->GetObject() != nullptr) {
            EXPECT_FLOAT_EQ(tornado->m_X, e->m_Beh->m_X) << "it rides its enemy";
            const auto fades = tornado->GetObject()->GetComponentsInChildren<Eff_EnemyEffFade>(true);
            // m_EffStop marks a fade that has begun. Counting the frames where the "bomb" can
            // still be found under the tornado shows that the collider outlasts the start of the
            // fade. The 0.5 s fade is 15 frames, and the hand-over frame leaves the loop before it
            // is counted.
            if (fades->Length() > 0 && (*fades)[0]->m_EffStop && Named(tornado->GetObject(), u"bomb") != nullptr)
                ++fadingWithBomb;
        }
    }
    EXPECT_TRUE(motionOffInSwell);
    ASSERT_NE(tornado, nullptr);
    EXPECT_NEAR(tornadoAt, 31 + 45, 3);
    EXPECT_NEAR(goneAt - tornadoAt, 60, 3) << "the 2 s tornado";
    EXPECT_NEAR(fadingWithBomb, 14, 2) << "fading over its last 0.5 s with its collider";
    EXPECT_EQ(tornado->GetObject(), nullptr) << "it goes with its enemy";
    CompareGolden("enemy033_kind01");
}

// The effects that ride an enemy keep their place when the object two levels above them is not their type's enemy.
TEST_F(cChaseEnemy032Test, RidingEffectsWithoutTheirOwnerOrTheirPartsAreSafe) {
    StartRace();
    const Obj<TavroEngine::GameObject> stranger = TavroEngine::GameObject::Create(u"stranger");
    const Obj<TavroEngine::GameObject> under = TavroEngine::GameObject::Create(u"under");
    // The effects are entered under "under", which puts "stranger", a plain object with no enemy
    // on it, at the level where they look for their owner.
    under->transform()->set_parent(stranger->transform());
    const Ref<cChaseBulletE0333> tornado = MakeRef<cChaseBulletE0333>(mm->gameObject());
    ASSERT_NE(tornado->EntryDirect(under->transform(), 1.5f, 0, 33.0f), nullptr);
    const Ref<cChaseBulletE0323> spark = MakeRef<cChaseBulletE0323>(mm->gameObject());
    ASSERT_NE(spark->EntryDirect(under->transform(), -1.0f, 0, 31.0f), nullptr);
    mm->AddBullets(tornado);
    mm->AddBullets(spark);
    for (int32_t f = 0; f < 3; ++f)
        Frame();
    // With no owner to follow, three frames must leave the entry's own x and z untouched.
    EXPECT_FLOAT_EQ(tornado->m_X, 1.5f);
    EXPECT_FLOAT_EQ(tornado->m_Z, 33.0f);
    EXPECT_FLOAT_EQ(spark->m_X, -1.0f);
    // Destroying the root also takes "under" and the effects parented below it, so nothing is left
    // in the scene.
    TavroEngine::Object::Destroy(stranger);
}

// Bosses 023 and 031 enter these types as the course does: constructed with the stage's object, entered with ten values
// at the lane's posX, handed to the stage, given the type's defence; the partner of a boss's pair gets its own.
TEST_F(cChaseEnemy032Test, ABossSummonsBothTypes) {
    StartRace();
    struct Summon {
        int32_t id;
        eItemKind kind;
        float lane;
    };
    for (const Summon s : {Summon{32, eItemKind::ENEMY_032_01, -1.0f}, Summon{33, eItemKind::ENEMY_033_01, 1.0f},
                           Summon{32, eItemKind::ENEMY_032_02, 0.0f}}) {
        // Both arms are converted to Ref<cChaseEnemy>, since the conditional operator needs one
        // common type.
        const Ref<cChaseEnemy> e = s.id == 32 ? Ref<cChaseEnemy>(MakeRef<cChaseEnemy032>(mm->gameObject()))
                                              : Ref<cChaseEnemy>(MakeRef<cChaseEnemy033>(mm->gameObject()));
        ASSERT_NE(e, nullptr);
        // One list serves the three summons: kind 01 reads its first six values and the pair its
        // first nine.
        const std::array<int32_t, 10> target = {6, 10, 100, 150, 2, 140, 200, 2, 1, 0};
        // The inverse of the lane rule: lane -1 becomes 10, lane 0 becomes 20 and lane 1 becomes
        // 30. The m_X check below closes the round trip.
        const int32_t posX = int32_t((s.lane + 2.0f) * 10.0f);
        ASSERT_NE(e->EntryEnemy(mm->transform(), s.kind, posX, false, 0, std::span<const int32_t>(target)), nullptr);
        mm->AddChaseEnemies(e);
        e->SetupAttribute(eItemKind(0), s.id);
        EXPECT_FLOAT_EQ(e->m_X, s.lane);
    }
    // Ten frames let the leader enter its partner, yet stay well short of the 1 s approach, so no
    // enemy has been handed over when they are counted.
    for (int32_t f = 0; f < 10; ++f)
        Frame();
    const auto pairs = Pairs();
    // The 033 is not of the type Pairs() looks for, so four enemies in the race give three here.
    // The partner was entered last and is therefore at the back.
    ASSERT_EQ(pairs.size(), 3u) << "the spark, the pair's leader and its partner";
    EXPECT_TRUE(pairs.back()->m_pairChild);
    // Unloading while earlier 032s are still in the race clears the shared templates, so the next
    // construction has to fetch them again for its entry to succeed.
    cChaseEnemy032::unload();
    const Ref<cChaseEnemy032> again = MakeRef<cChaseEnemy032>(mm->gameObject());
    ASSERT_NE(again, nullptr);
    const std::array<int32_t, 6> t6 = {6, 10, 100, 150, 2, 140};
    EXPECT_NE(again->EntryEnemy(mm->transform(), eItemKind::ENEMY_032_01, 20, false, 0, std::span<const int32_t>(t6)),
              nullptr)
        << "a construction after unload loads the templates again";
}

// 032's unload lets its sound prefab go and keeps its appear effect; 033's lets both go.
TEST_F(cChaseEnemy032Test, UnloadKeepsOnly032sAppearEffect) {
    StartRace();
    const Obj<TavroEngine::GameObject> in32 = TavroEngine::GameObject::Create(u"in32");
    const Obj<TavroEngine::GameObject> in33 = TavroEngine::GameObject::Create(u"in33");
    // The effects are planted by hand, because neither type loads one itself and a null could not
    // show whether unload had cleared it.
    mbChaseEnemy032::m_InEffect00Org = in32;
    mbChaseEnemy033::m_InEffect00Org = in33;
    mbChaseEnemy032::unload();
    mbChaseEnemy033::unload();
    EXPECT_FALSE(mbChaseEnemy032::m_Loaded);
    EXPECT_EQ(mbChaseEnemy032::m_SeObjOrg, nullptr);
    EXPECT_EQ(mbChaseEnemy032::m_InEffect00Org, in32);
    EXPECT_EQ(mbChaseEnemy033::m_InEffect00Org, nullptr);
    // The member is static and outlives the test, and 032's unload leaves it set. Without this
    // reset, a later test that expects a null effect would find this one.
    mbChaseEnemy032::m_InEffect00Org = nullptr;
}

} // namespace ChaseStageTests
