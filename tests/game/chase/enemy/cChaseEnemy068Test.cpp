// Enemy type 068, the bomb-throwing bandit: the entries' worked values (the element from the kind, the -1 and 0
// floors, the unread seventh value) and refusals; the trails a theft makes; the fire bandit's sequence (approach,
// weave, the bomb's arc landing as a fire wall that slides back, the wall catching the player, the taunt stealing
// energy, the leave), with its golden trace; a bandit without a first weave that never throws; the pillars by
// element and the ice wall smashed only by a first fire orbium contact; the projectiles cut loose at its death.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletE0681.h"
#include "game/chase/bullet/cChaseBulletFirstFamily.h"
#include "game/chase/enemy/types/cChaseEnemy065.h"
#include "game/chase/enemy/types/cChaseEnemy068.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleDamage.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

#include <algorithm>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;

namespace {
const std::vector<int32_t> kFire = {-15, 30, 20, 20, 150, 450, 7, 30, 300, 20};
}

class cChaseEnemy068Test : public ChaseEnemyTest {
protected:
    Ref<cChaseEnemy068> Enter068(eItemKind kind, std::vector<int32_t> target, int32_t posX = 15) {
        return RefAs<cChaseEnemy068>(Enter(68, kind, posX, std::move(target)));
    }
    template <class B> std::vector<Ref<B>> Of() const {
        std::vector<Ref<B>> out;
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            if (const Ref<B> r = RefAs<B>(b); r != nullptr)
                out.push_back(r);
        return out;
    }
    Ref<cChaseBulletE0682> Pillar(int32_t element) {
        const Ref<cChaseBulletE0682> p = MakeRef<cChaseBulletE0682>(mm->gameObject());
        if (p->EntryDirect(mm->transform(), 0, 0, 25.0f, element, 3.0f, nullptr) == nullptr)
            return nullptr;
        mm->AddBullets(p);
        return p;
    }
    // A contact of an orbium attack of `action` on `pillar`.
    static void Touch(cChaseBulletE0682& pillar, Tovrin1::GM::eOrbiumAction action) {
        const Obj<TavroEngine::GameObject> other = TavroEngine::GameObject::Create(u"orbium");
        const Obj<cChaseAttackInfo> info = other->AddComponent<cChaseAttackInfo>();
        info->m_Kind = eStageParamKind::ORBIUM_ATTACK;
        info->m_OrbiumAction = action;
        const Obj<cChaseCollision> cc = TavroEngine::GameObject::Create(u"contact")->AddComponent<cChaseCollision>();
        cc->m_OtherObject = other;
        pillar.HitSignal(cc);
    }
};

TEST_F(cChaseEnemy068Test, TheEntriesTakeTheirWorkedValuesAndRefuseTheOtherKinds) {
    StartRace();
    struct Row {
        eItemKind kind;
        int32_t t4, t8, t9;
        float move2, provoke;
        int32_t energy, element;
    };
    for (const Row r : {Row{eItemKind::ENEMY_068_01, 0, -1, 0, -1.0f, -1.0f, 0, 0},
                        Row{eItemKind::ENEMY_068_02, -5, 0, 25, -0.05f, 0.0f, 25, 1},
                        Row{eItemKind::ENEMY_068_03, 150, 300, 1, 1.5f, 3.0f, 1, 2},
                        Row{eItemKind::ENEMY_068_04, 150, 300, -3, 1.5f, 3.0f, 0, 3}}) {
        SCOPED_TRACE(int32_t(r.kind));
        std::vector<int32_t> t = kFire;
        t[4] = r.t4;
        t[8] = r.t8;
        t[9] = r.t9;
        const Ref<cChaseEnemy068> e = Enter068(r.kind, t, 25);
        ASSERT_NE(e, nullptr);
        const mbChaseEnemy068& b = *e->m_Beh;
        EXPECT_FLOAT_EQ(b.ATK01_MOVE1_SPD, 3.0f);
        EXPECT_FLOAT_EQ(b.ATK01_MOVE2_SPD_X, 2.0f);
        EXPECT_FLOAT_EQ(b.ATK01_MOVE2_SPD_Z, 2.0f);
        EXPECT_FLOAT_EQ(b.ATK01_MOVE2_TIME, r.move2);
        EXPECT_FLOAT_EQ(b.ATK01_MOVE3_TIME, 4.5f);
        EXPECT_EQ(b.ATK01_ATK_ELEMENT, r.element) << "the seventh value is not read";
        EXPECT_FLOAT_EQ(b.ATK01_ATK_SPD, 3.0f);
        EXPECT_FLOAT_EQ(b.ATK01_PROVOKE_TIME, r.provoke);
        EXPECT_EQ(b.ATK01_PROVOKE_ENERGY, r.energy);
        EXPECT_FLOAT_EQ(e->m_X, 0.5f);
        EXPECT_FLOAT_EQ(e->m_Xadd, -0.5f);
        EXPECT_FLOAT_EQ(e->m_Z, cMakeMap::GetPlayerOffset() - 5.0f);
        EXPECT_EQ(e->GetObject()->name(), System::String(u"enemy068_01"));
    }
    Frame();
    const auto& all = mm->get_ChaseEnemies();
    ASSERT_EQ(all.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(int32_t(all[i]->m_Type), int32_t(cChaseEnemy::eAIType::AI_PATTERN1) + int32_t(i)) << "kind " << i;
    EXPECT_EQ(Enter068(eItemKind::ENEMY_065_01, kFire), nullptr);
    EXPECT_EQ(Enter068(eItemKind::ENEMY_068_01, {-15, 30, 20, 20, 150, 200, 7, 30, 300}), nullptr)
        << "the kinds read ten";
    EXPECT_EQ(mm->get_ChaseEnemies().size(), 4u);
}

// The trails carry the whole theft: 20 each with the rest spread over them; below 20 one trail; nothing below 1.
TEST_F(cChaseEnemy068Test, ATheftIsSplitIntoTrailsThatCarryAllOfIt) {
    using V = std::vector<int32_t>;
    EXPECT_EQ(mbChaseEnemy068::TrailValues(45, 20), (V{23, 22}));
    EXPECT_EQ(mbChaseEnemy068::TrailValues(15, 20), (V{15}));
    EXPECT_EQ(mbChaseEnemy068::TrailValues(40, 20), (V{20, 20}));
    EXPECT_EQ(mbChaseEnemy068::TrailValues(61, 20), (V{21, 20, 20}));
    EXPECT_TRUE(mbChaseEnemy068::TrailValues(0, 20).empty());
}

TEST_F(cChaseEnemy068Test, StoppingTheAbsorptionLetsItsTemplateGoWithoutDestroyingIt) {
    const Obj<TavroEngine::GameObject> kept = mbChaseEnemy068::m_ReduceEnergy01Org;
    const Obj<TavroEngine::GameObject> org = TavroEngine::GameObject::Create(u"absorption");
    mbChaseEnemy068::m_ReduceEnergy01Org = org;
    const Obj<mbChaseEnemy068> b = TavroEngine::GameObject::Create(u"bandit")->AddComponent<mbChaseEnemy068>();
    b->stopReduceEnergyAbsorptionEffect();
    EXPECT_EQ(mbChaseEnemy068::m_ReduceEnergy01Org, nullptr);
    EXPECT_NE(org, nullptr) << "the shared template itself stays";
    mbChaseEnemy068::m_ReduceEnergy01Org = kept;
}

// The fire bandit from behind: it closes in, weaves, throws; the bomb lands as a fire wall carrying 068's first
// attack that slides back PILLAR_SPEED a second; the wall catching the player starts the taunt, whose ticks send
// the player's energy off as trails (taken as they land); then it drops back and is removed.
TEST_F(cChaseEnemy068Test, TheFireBanditThrowsItsWallAndTauntsWhenTheWallCatchesThePlayer) {
    StartRace();
    mm->AddEnergy(100);
    const int32_t energy = mm->get_EnergyNum();
    const Ref<cChaseEnemy068> e = Enter068(eItemKind::ENEMY_068_01, kFire);
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy068> b = e->m_Beh;
    Ref<cChaseBulletE0682> wall;
    float wallZ = 0;
    int32_t bombs = 0, steals = 0, goneAt = -1, wallFrames = 0;
    bool caught = false;
    for (int32_t f = 0; f < 1500; ++f) {
        Frame();
        for (const std::string& s : soundsThisFrame)
            steals += s == "se_chase_bandit_steal_energy";
        TraceFrame(f);
        if (e->GetObject() == nullptr) {
            goneAt = f;
            break;
        }
        bombs = std::max(bombs, int32_t(Of<cChaseBulletE0681>().size()));
        if (const auto w = Of<cChaseBulletE0682>(); !w.empty() && wall == nullptr) {
            wall = w.front();
            wallZ = wall->m_Z;
            const Obj<cChaseAttackInfo> info = wall->GetObject()->GetComponent<cChaseAttackInfo>();
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->m_Kind, eStageParamKind::ENEMY_068_ATTACK1);
            EXPECT_FLOAT_EQ(info->m_SpeedDeceleration, 100.0f);
            EXPECT_FLOAT_EQ(wall->m_Y, 0.0f);
            EXPECT_EQ(b->m_pillarEffectBullet, wall);
            EXPECT_EQ(b->m_bombEffectBullet, nullptr) << "the wall takes the bomb's slot";
            EXPECT_FALSE(b->m_hitThrowBomb) << "no catch outside the damage window";
            // The player is hurt while the wall stands over it.
            mm->set_DamageCameraCountW(0.5f);
        } else if (wall != nullptr && !caught) {
            caught = b->m_hitThrowBomb;
            mm->set_DamageCameraCountW(0);
        }
        if (wall != nullptr && wall->GetObject() != nullptr)
            ++wallFrames;
    }
    CompareGolden("enemy068_kind01");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(bombs, 1);
    EXPECT_TRUE(caught);
    EXPECT_NEAR(wallFrames, 90, 2) << "3 s";
    EXPECT_NEAR(wallZ - wall->m_Z, 3.0f * 3.0f, 0.2f) << "slid back 3 a second";
    EXPECT_GE(steals, 4) << "a theft every 0.5 s of the 3 s taunt";
    EXPECT_EQ(mm->get_EnergyNum(), energy) << "taken only as the trails land (the fixture's trails stay inactive)";
    EXPECT_GT(goneAt, 0);
    EXPECT_EQ(e->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::NOTHING) << "left, not killed";
}

// No first weave (t[4] 0): no bomb, the second weave still runs, no taunt, and it leaves.
TEST_F(cChaseEnemy068Test, WithoutTheFirstWeaveItNeverThrowsAndLeaves) {
    StartRace();
    std::vector<int32_t> t = kFire;
    t[4] = 0;
    const Ref<cChaseEnemy068> e = Enter068(eItemKind::ENEMY_068_02, t);
    ASSERT_NE(e, nullptr);
    bool thrown = false, gone = false;
    for (int32_t f = 0; f < 1500 && !gone; ++f) {
        Frame();
        thrown = thrown || !Of<cChaseBulletE0681>().empty();
        gone = e->GetObject() == nullptr;
    }
    EXPECT_TRUE(gone);
    EXPECT_FALSE(thrown);
}

// The pillars by element: ice carries ATTACK1_0, wind ATTACK1_2 (the bomb's record); element 4 makes none. An ice
// wall hit first by a fire orbium is smashed into its crash effect; one touched first by another orbium stays,
// and a later fire contact changes nothing; a fire wall ignores contacts.
TEST_F(cChaseEnemy068Test, PillarsByElementAndTheIceWallSmashedOnlyByAFirstFireContact) {
    StartRace();
    using Tovrin1::GM::eOrbiumAction;
    EXPECT_EQ(Pillar(4), nullptr);
    const Ref<cChaseBulletE0682> fire = Pillar(0), ice = Pillar(1), ice2 = Pillar(1);
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(ice, nullptr);
    ASSERT_NE(ice2, nullptr);
    EXPECT_FALSE(fire->m_isIcePillar);
    EXPECT_TRUE(ice->m_isIcePillar);
    const std::string iceName = ice->GetObject()->name().ToUTF8();
    EXPECT_NE(iceName.find("NearIceWall_00"), std::string::npos);
    Touch(*ice, eOrbiumAction::FIRE_II);
    ASSERT_NE(ice->GetObject(), nullptr);
    EXPECT_NE(ice->GetObject()->name().ToUTF8().find("NearIceWallCrash_00"), std::string::npos);
    Touch(*ice2, eOrbiumAction::THUNDER);
    Touch(*ice2, eOrbiumAction::FIRE);
    EXPECT_EQ(ice2->GetObject()->name().ToUTF8(), iceName) << "its one chance is spent";
    const Obj<TavroEngine::GameObject> fireObj = fire->GetObject();
    Touch(*fire, eOrbiumAction::FIRE);
    EXPECT_EQ(fire->GetObject(), fireObj);
    // A bomb of element 3 lands as the tornado with its wind record.
    const Ref<cChaseBulletE0681> bomb = MakeRef<cChaseBulletE0681>(mm->gameObject());
    bomb->PILLAR_ELEMENT = 3;
    ASSERT_NE(bomb->EntryDirect(mm->transform(), {0, 1.3f, 22}, {0, 3, 21}, {0, 0.5f, 20}, 0.2f, 0.2f, nullptr),
              nullptr);
    mm->AddBullets(bomb);
    Ref<cChaseBulletE0682> tornado;
    for (int32_t f = 0; f < 30 && tornado == nullptr; ++f) {
        Frame();
        for (const Ref<cChaseBulletE0682>& p : Of<cChaseBulletE0682>())
            if (p != fire && p != ice && p != ice2)
                tornado = p;
    }
    ASSERT_NE(tornado, nullptr);
    EXPECT_EQ(tornado->GetObject()->GetComponent<cChaseAttackInfo>()->m_Kind, eStageParamKind::ENEMY_068_ATTACK1_2);
    EXPECT_NE(tornado->GetObject()->name().ToUTF8().find("Tornado_00"), std::string::npos);
}

// A bandit killed while its bomb flies cuts the bomb loose: it calls nothing on the bandit any more.
// The bandit's own waits, stepped by hand (they are the behaviour's inner coroutines).
struct Bandit068Waits : mbChaseEnemy068 {
    static constexpr auto kCheckFreeze = &Bandit068Waits::CheckFreeze;
    static constexpr auto kMoveProvoke = &Bandit068Waits::MoveProvoke;
};

// The bandit's hold ends early only when its hit points are gone: a dead state with points left does not cut it
// short. Without a first animator the sway does not start.
TEST_F(cChaseEnemy068Test, AHoldEndsOnlyOnTheHitPointsAndNoSwayWithoutAnAnimator) {
    StartRace();
    const Ref<cChaseEnemy068> e = Enter068(eItemKind::ENEMY_068_01, kFire);
    ASSERT_NE(e, nullptr);
    mbChaseEnemy068& b = *e->m_Beh;
    Frame();
    e->m_FreezeCount = 100;
    const IEnumerator hold = (b.*Bandit068Waits::kCheckFreeze)();
    const auto state = e->m_State;
    e->m_State = cChaseEnemy::eAIState::AI_STATE_DEAD;
    for (int32_t f = 0; f < 3; ++f)
        EXPECT_TRUE(hold.MoveNext()) << "held through a dead state with points left, step " << f;
    e->m_State = state;
    e->m_HP = 0;
    EXPECT_FALSE(hold.MoveNext()) << "ended by the hit points";
    e->m_FreezeCount = 0;

    b.m_Anims = nullptr;
    b.m_provokeCalcParam.TIME_MAX = -1;
    const IEnumerator sway = (b.*Bandit068Waits::kMoveProvoke)();
    EXPECT_FALSE(sway.MoveNext());
    EXPECT_FLOAT_EQ(b.m_provokeCalcParam.TIME_MAX, -1) << "no sway set up";
}

TEST_F(cChaseEnemy068Test, ItsDeathCutsTheBombLoose) {
    StartRace();
    const Ref<cChaseEnemy068> e = Enter068(eItemKind::ENEMY_068_01, kFire);
    ASSERT_NE(e, nullptr);
    Ref<cChaseBulletE0681> bomb;
    for (int32_t f = 0; f < 900 && bomb == nullptr; ++f) {
        Frame();
        if (const auto b = Of<cChaseBulletE0681>(); !b.empty())
            bomb = b.front();
    }
    ASSERT_NE(bomb, nullptr);
    EXPECT_NE(bomb->m_Beh, nullptr);
    e->m_HP = 0;
    Frame();
    EXPECT_EQ(bomb->m_Beh, nullptr);
}

// 065 and 068 load and release their prefabs and behaviour only: their projectiles load themselves when first made
// (and load a released template again), so the types' statics leave them alone.
TEST_F(cChaseEnemy068Test, The065And068StaticsLeaveTheirProjectileClassesAlone) {
    cChaseBulletE0651::unload();
    cChaseEnemy065::unload();
    cChaseEnemy065::preload();
    EXPECT_FALSE(cChaseBulletE0651::m_Loaded);
    cChaseBulletE0651::preload();
    cChaseEnemy065::unload();
    EXPECT_TRUE(cChaseBulletE0651::m_Loaded);
    cChaseBulletE0681::preload();
    cChaseBulletE0682::preload();
    cChaseEnemy068::unload();
    EXPECT_TRUE(cChaseBulletE0681::m_Loaded);
    EXPECT_TRUE(cChaseBulletE0682::m_Loaded);
}

} // namespace ChaseStageTests
