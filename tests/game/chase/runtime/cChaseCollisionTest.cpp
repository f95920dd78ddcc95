// Collision dispatch: what a contact means by the two layers, the other object's name and the player's state
// (one table), one report per object per call, the stay and exit rules, the cool-gate state, weapons that hit an
// enemy once, and the distance to a collider's surface.

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "tests/game/chase/enemy/ChaseTestEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseReflect.h"
#include "game/chase/stage/cChaseEnemyInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseCollisionTests {
namespace {

using Contact = cChaseCollision::Contact;
using eType = cChaseCollision::eType;
using eState = cChaseCollision::eState;

enum class Pose { Ride, Jump, Slide };
// Names the one trace a contact can leave. Item to BossFence are hit lists of the stage, Tunnel
// and the two Auto values are flags on it, and Friend is a flag on the reporting collision itself,
// so Outcome has to look in three places.
enum class Reg { None, Item, PlayerFence, EnemyPlayer, EnemyFence, BossFence, Tunnel, AutoJump, AutoSlide, Friend };

// The tests call Dispatch, Exit and StayExtras directly with hand-made contacts, so no physics
// step takes part. A contact here is {self, other, {}, {}}: the reporting object comes first and
// the last two fields stay empty.
class cChaseCollisionTest : public ChaseStageTests::ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        BuildStage();
        Step();
    }
    void TearDown() override {
        // This is a static that the table test turns on. ClearRegistries does not touch it, so
        // without this line it would carry over into the next test.
        cMakeMap::m_IsAutoPlay = false;
        ChaseStageTest::TearDown();
    }
    // Gives an object its name and layer, and by default a collision set up on the map root.
    // Dispatch picks its rule from both, so a test can cast an object as player, enemy, item or
    // weapon by these arguments alone.
    Obj<TavroEngine::GameObject> Make(const char* name, int32_t layer, bool withCollision = true) {
        const Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create(name);
        obj->set_layer(layer);
        if (withCollision) {
            const Obj<cChaseCollision> c = obj->AddComponent<cChaseCollision>();
            c->Setup(cMakeMap::GetMapRoot(), TavroEngine::Vector3::zero());
            // Written after Setup so that this value stands. At 0 an enemy is awake at once; with
            // time left it would ignore the player's enter, and the enemy rows that expect a
            // report would get none.
            c->m_WakupWait = 0;
        }
        return obj;
    }
    // Returns void because ASSERT_NE can be used only in a function that does.
    void SetPose(Pose pose) {
        const Obj<cPlayer01Behaviour> beh = mm->GetPlayerBehavior();
        ASSERT_NE(beh, nullptr);
        beh->m_IsJump = pose == Pose::Jump;
        // A kind of 0 is a slide and -1 is none. Both fields are written on each call, so going
        // from Jump to Slide also ends the jump, and Ride is simply neither.
        beh->m_SlideKind = pose == Pose::Slide ? 0 : -1;
    }
    // The lists and flags belong to the stage and outlive a single contact. A tunnel or input flag
    // left from an earlier row would show up as a second meaning in the next one. The enemy-enemy
    // list is left alone, because Outcome expects nothing to have filled it.
    void ClearRegistries() {
        mm->m_ItemPlayerHit.clear();
        mm->m_PlayerFenceHit.clear();
        mm->m_PlayerFenceOut.clear();
        mm->m_EnemyPlayerHit.clear();
        mm->m_EnemyFenceHit.clear();
        mm->m_BossFenceHit.clear();
        mm->TunnelSwitch(false);
        mm->set_InputJump(false);
        mm->set_InputSlide(false);
        mm->set_InputSemiAuto(false);
    }
    // Turns the state after a dispatch back into one Reg. It collects the traces it finds before
    // choosing, so a contact with two meanings fails the size check instead of being hidden by the
    // first match.
    Reg Outcome(const Obj<cChaseCollision>& self) {
        std::vector<Reg> seen;
        // The lists hold the object that reported, not the one it touched, so the search is for
        // self. An object entered twice in one list is pushed twice and fails the check below as
        // well.
        const auto count = [&](const cMakeMap::HitList& list, Reg r) {
            for (const auto& obj : list)
                if (obj == self->gameObject())
                    seen.push_back(r);
        };
        count(mm->m_ItemPlayerHit, Reg::Item);
        count(mm->m_PlayerFenceHit, Reg::PlayerFence);
        count(mm->m_EnemyPlayerHit, Reg::EnemyPlayer);
        count(mm->m_EnemyFenceHit, Reg::EnemyFence);
        count(mm->m_BossFenceHit, Reg::BossFence);
        if (mm->m_InTunnel)
            seen.push_back(Reg::Tunnel);
        // The jump input alone is not enough: the semi-auto flag must be set with it, which tells
        // a press made by the sensor from a plain one. The slide below follows the same rule.
        if (mm->get_InputJump() && mm->get_InputSemiAuto())
            seen.push_back(Reg::AutoJump);
        if (mm->get_InputSlide() && mm->get_InputSemiAuto())
            seen.push_back(Reg::AutoSlide);
        if (self->m_EnemyCollisionEnemy)
            seen.push_back(Reg::Friend);
        // EXPECT rather than ASSERT, since this method returns a value and a fatal assertion would
        // need a void one.
        EXPECT_LE(seen.size(), 1u) << "one meaning per contact";
        EXPECT_TRUE(mm->m_EnemyEnemyHit.empty()) << "no contact fills the enemy-enemy registry";
        return seen.empty() ? Reg::None : seen[0];
    }
};

// Each row makes a fresh pair of objects, sends one contact through the first and compares the
// trace with the expected one. Rows therefore depend on each other only through stage state, which
// is cleared first.
TEST_F(cChaseCollisionTest, LayerNameAndStateDecideWhatAContactMeans) {
    constexpr int32_t ITEM = cMakeMap::LAYER_HIT_ITEM, ENEMY = cMakeMap::LAYER_HIT_ENEMY,
                      FENCE = cMakeMap::LAYER_HIT_FENCE, PLAYER = cMakeMap::LAYER_HIT_PLAYER,
                      BOSS = cMakeMap::LAYER_HIT_BOSS, SEMI = cMakeMap::LAYER_SEMI_SCAN;
    // Needed by the sensor rows at the end of the table. It stays on for the other rows too, and
    // TearDown turns it off.
    cMakeMap::m_IsAutoPlay = true;
    const struct {
        int32_t myLayer;
        const char* myName;
        int32_t otherLayer;
        const char* otherName;
        Pose pose;
        // True is an enter and false a stay. For example, "fence" is reported by the player on
        // enter but not on stay, while "GoodWall" is reported on stay.
        bool enter;
        // Belongs to the other object. TYPE_MOVE is the plain value for rows that do not depend on
        // it; the sensor rows need TYPE_JUMP or TYPE_SLIDE to get an input.
        eType otherType;
        Reg expected;
    } cases[] = {
        // Items: collected by the player's bodies, not by the lower body while sliding.
        {ITEM, "energy", PLAYER, "bikecollisionU", Pose::Ride, true, eType::TYPE_MOVE, Reg::Item},
        {ITEM, "energy", PLAYER, "bikecollisionD", Pose::Ride, true, eType::TYPE_MOVE, Reg::Item},
        {ITEM, "energy", PLAYER, "bikecollisionD", Pose::Slide, true, eType::TYPE_MOVE, Reg::None},
        {ITEM, "energy", PLAYER, "bikecollisionU", Pose::Slide, true, eType::TYPE_MOVE, Reg::Item},
        {ITEM, "energy", ENEMY, "enemy", Pose::Ride, true, eType::TYPE_MOVE, Reg::None},
        // The player against course objects.
        {PLAYER, "bikecollisionU", FENCE, "fence", Pose::Ride, true, eType::TYPE_MOVE, Reg::PlayerFence},
        {PLAYER, "bikecollisionU", FENCE, "fence", Pose::Ride, false, eType::TYPE_MOVE, Reg::None},
        {PLAYER, "bikecollisionU", FENCE, "GoodWall", Pose::Ride, false, eType::TYPE_MOVE, Reg::PlayerFence},
        {PLAYER, "bikecollisionU", FENCE, "SlideWall", Pose::Ride, false, eType::TYPE_MOVE, Reg::PlayerFence},
        {PLAYER, "bikecollisionU", FENCE, "GoodFence", Pose::Ride, true, eType::TYPE_MOVE, Reg::PlayerFence},
        {PLAYER, "bikecollisionU", FENCE, "goal", Pose::Ride, true, eType::TYPE_MOVE, Reg::None},
        {PLAYER, "bikecollisionU", FENCE, "TunnelStart", Pose::Ride, false, eType::TYPE_MOVE, Reg::Tunnel},
        {PLAYER, "bikecollisionD", FENCE, "bomb", Pose::Jump, true, eType::TYPE_MOVE, Reg::None},
        {PLAYER, "bikecollisionU", FENCE, "bomb", Pose::Jump, true, eType::TYPE_MOVE, Reg::PlayerFence},
        {PLAYER, "bikecollisionD", FENCE, "bomb", Pose::Ride, true, eType::TYPE_MOVE, Reg::PlayerFence},
        {PLAYER, "bikecollisionU", FENCE, "highbomb", Pose::Slide, true, eType::TYPE_MOVE, Reg::None},
        {PLAYER, "bikecollisionU", FENCE, "highbomb", Pose::Jump, true, eType::TYPE_MOVE, Reg::PlayerFence},
        {PLAYER, "bikecollisionU", FENCE, "deny", Pose::Ride, true, eType::TYPE_DENY_Z, Reg::None}, // steer 0
        {PLAYER, "bikecollisionU", FENCE, "deny", Pose::Ride, true, eType::TYPE_DENY_X, Reg::PlayerFence},
        // Bosses ignore the goal, the scoring fences and bombs.
        {BOSS, "boss", FENCE, "wall", Pose::Ride, true, eType::TYPE_MOVE, Reg::BossFence},
        {BOSS, "boss", FENCE, "NiceFence", Pose::Ride, true, eType::TYPE_MOVE, Reg::None},
        {BOSS, "boss", FENCE, "bomb", Pose::Ride, false, eType::TYPE_MOVE, Reg::None},
        // Awake enemies, on enter.
        {ENEMY, "enemy", PLAYER, "bikecollisionU", Pose::Ride, true, eType::TYPE_MOVE, Reg::EnemyPlayer},
        {ENEMY, "enemy", PLAYER, "bikecollisionU", Pose::Ride, false, eType::TYPE_MOVE, Reg::None},
        {ENEMY, "enemy", FENCE, "wall", Pose::Ride, true, eType::TYPE_MOVE, Reg::EnemyFence},
        {ENEMY, "enemy", FENCE, "JumpStart", Pose::Ride, true, eType::TYPE_MOVE, Reg::None},
        {ENEMY, "enemy", FENCE, "TunnelEnd", Pose::Ride, true, eType::TYPE_MOVE, Reg::None},
        {ENEMY, "enemy", FENCE, "GoodWall", Pose::Ride, true, eType::TYPE_MOVE, Reg::None},
        {ENEMY, "enemy", ENEMY, "enemy2", Pose::Ride, true, eType::TYPE_MOVE, Reg::None},
        {ENEMY, "enemy", ENEMY, "enemy2", Pose::Ride, false, eType::TYPE_MOVE, Reg::Friend},
        // The auto-play sensor: a jump before a jump gate, a slide before a slide gate, not while already doing it.
        {SEMI, "sensor", FENCE, "gate", Pose::Ride, true, eType::TYPE_JUMP, Reg::AutoJump},
        {SEMI, "sensor", FENCE, "gate", Pose::Ride, true, eType::TYPE_SLIDE, Reg::AutoSlide},
        {SEMI, "sensor", FENCE, "gate", Pose::Jump, true, eType::TYPE_JUMP, Reg::None},
        {SEMI, "sensor", FENCE, "gate", Pose::Ride, false, eType::TYPE_JUMP, Reg::None},
        {SEMI, "sensor", FENCE, "gate", Pose::Ride, true, eType::TYPE_MOVE, Reg::None},
    };
    for (const auto& c : cases) {
        ClearRegistries();
        SetPose(c.pose);
        const Obj<TavroEngine::GameObject> self = Make(c.myName, c.myLayer);
        const Obj<TavroEngine::GameObject> other = Make(c.otherName, c.otherLayer);
        // The type goes on the other object, since self reads what it has run into. It is set
        // after Make, so Setup cannot replace it.
        other->GetComponent<cChaseCollision>()->m_Type = c.otherType;
        const Obj<cChaseCollision> collision = self->GetComponent<cChaseCollision>();
        // Only self is told of the contact. A row thus covers one direction: ITEM with PLAYER is
        // what the item makes of it, not what the player does.
        collision->Dispatch({{self, other, {}, {}}}, c.enter);
        EXPECT_EQ(Outcome(collision), c.expected)
            << c.myName << "/" << c.myLayer << " with " << c.otherName << "/" << c.otherLayer << " pose "
            << int(c.pose) << (c.enter ? " enter" : " stay");
        // Outcomes that put self in a hit list must also mark it as hit and remember the other
        // object. Tunnel, Friend and the two inputs go into no list, so nothing is asked of these
        // fields for them.
        if (c.expected != Reg::None && c.expected != Reg::Tunnel && c.expected != Reg::Friend &&
            c.expected != Reg::AutoJump && c.expected != Reg::AutoSlide) {
            EXPECT_TRUE(collision->m_Hit);
            EXPECT_EQ(collision->m_OtherObject, other);
        }
    }
}

// The steps share one player and one fence and build on each other, so a flag has to be cleared
// again before the next one is tried.
TEST_F(cChaseCollisionTest, SleepingIdleAndNewObjectsAreLeftAlone) {
    const Obj<TavroEngine::GameObject> player = Make("bikecollisionU", cMakeMap::LAYER_HIT_PLAYER);
    const Obj<TavroEngine::GameObject> fence = Make("fence", cMakeMap::LAYER_HIT_FENCE);
    const Obj<cChaseCollision> pc = player->GetComponent<cChaseCollision>();
    const Obj<cChaseCollision> fc = fence->GetComponent<cChaseCollision>();

    // The checks below take the size of a whole list instead of searching it for an object, so the
    // lists have to start empty.
    ClearRegistries();
    fc->m_Idle = true; // an idle other is skipped by the player's bodies only
    pc->Dispatch({{player, fence, {}, {}}}, true);
    EXPECT_EQ(mm->m_PlayerFenceHit.size(), 0u);
    fc->m_Idle = false;
    // Idle was cleared just before, so this call shows that sleep is enough on its own.
    fc->m_Sleep = true;
    pc->Dispatch({{player, fence, {}, {}}}, true);
    EXPECT_EQ(mm->m_PlayerFenceHit.size(), 0u);
    fc->m_Sleep = false;

    // Several contact points against one object: one report per call.
    pc->Dispatch({{player, fence, {}, {}}, {player, fence, {}, {}}, {player, fence, {}, {}}}, true);
    // The two calls before left the list empty, so this single entry comes from the call with
    // three contacts.
    EXPECT_EQ(mm->m_PlayerFenceHit.size(), 1u);
    // A single-hit course object is spent by the touch.
    fc->m_SingleHit = true;
    pc->Dispatch({{player, fence, {}, {}}}, true);
    // It is the fence that is spent, although only the player was dispatched: the reporting side
    // writes to the other object's collision.
    EXPECT_TRUE(fc->m_Hit);

    // A newly made enemy ignores the player's enter for its first 0.2 s (only stay rules apply).
    const Obj<TavroEngine::GameObject> enemy = Make("enemy", cMakeMap::LAYER_HIT_ENEMY);
    const Obj<cChaseCollision> ec = enemy->GetComponent<cChaseCollision>();
    // Make had set this to 0. No step runs before the dispatch, so the whole 0.2 s is still left.
    ec->m_WakupWait = 0.2f;
    ec->Dispatch({{enemy, player, {}, {}}}, true);
    // The table expects EnemyPlayer for the same layers, names and enter once the wait is 0, so
    // the wait alone explains the empty list.
    EXPECT_EQ(mm->m_EnemyPlayerHit.size(), 0u);
}

// Follows one pass through the two gates: STATE_IN_C1 on entering the first, STATE_OUT_C1 on
// leaving it, STATE_IN_C2 on entering the second. The state is kept on the player body's
// collision, not on the gates, so the order of the calls matters.
TEST_F(cChaseCollisionTest, CoolGatesTrackThePassAndLeavingAJumpRampIsReported) {
    SetPose(Pose::Ride);
    const Obj<TavroEngine::GameObject> body = Make("bikecollisionU", cMakeMap::LAYER_HIT_PLAYER);
    const Obj<cChaseCollision> bc = body->GetComponent<cChaseCollision>();
    const Obj<TavroEngine::GameObject> gate1 = Make("hitCool1", cMakeMap::LAYER_HIT_COOL);
    const Obj<TavroEngine::GameObject> gate2 = Make("hitCool2", cMakeMap::LAYER_HIT_COOL);
    bc->Dispatch({{body, gate1, {}, {}}}, true);
    EXPECT_EQ(bc->m_State, eState::STATE_IN_C1);
    // Exit takes the same kind of contact list but no enter flag. The gate is the one entered just
    // before, which is what moves the state on.
    bc->Exit({{body, gate1, {}, {}}});
    EXPECT_EQ(bc->m_State, eState::STATE_OUT_C1);
    bc->Dispatch({{body, gate2, {}, {}}}, true);
    EXPECT_EQ(bc->m_State, eState::STATE_IN_C2);
    // While jumping only the upper body counts.
    SetPose(Pose::Jump);
    // A second body with a collision of its own, so its state starts apart from the one the upper
    // body has reached.
    const Obj<TavroEngine::GameObject> lower = Make("bikecollisionD", cMakeMap::LAYER_HIT_PLAYER);
    const Obj<cChaseCollision> lc = lower->GetComponent<cChaseCollision>();
    lc->Dispatch({{lower, gate1, {}, {}}}, true);
    // The same gate took the upper body to STATE_IN_C1, but the lower body is ignored during a
    // jump and keeps its starting state.
    EXPECT_EQ(lc->m_State, eState::STATE_NONE);

    ClearRegistries();
    const Obj<TavroEngine::GameObject> ramp = Make("JumpStart", cMakeMap::LAYER_HIT_FENCE);
    // It is the upper body that leaves the ramp, still in the jump pose. The lists were cleared
    // above, so the one entry can only be this exit.
    bc->Exit({{body, ramp, {}, {}}});
    EXPECT_EQ(mm->m_PlayerFenceOut.size(), 1u);
}

TEST_F(cChaseCollisionTest, WeaponsDamageTheEnemyTheyTouch) {
    // A chase object of the stage, in the race (hits count only then), with its hit points.
    const auto enemy = MakeRef<Tovrin1::Chase::cChaseEnemy009>(mm->gameObject());
    enemy->EntryEnemy(mm->transform(), Tovrin1::Chase::eItemKind::ENEMY_009_01, 0, false, 0, 0, 0);
    // Set after EntryEnemy so that these numbers stand. The later damage check compares with the
    // same 1000.
    enemy->m_HP = enemy->m_MaxHP = 1000;
    mm->m_raceStat = eRaceStat::RACE;
    const Obj<TavroEngine::GameObject> body = Make("enemy", cMakeMap::LAYER_HIT_ENEMY);
    // The collision sits on the body while the hit points sit on the enemy. This component is the
    // link between them, so the body needs it for a hit to reach the enemy.
    body->AddComponent<cChaseEnemyInfo>()->m_Enemy = enemy;
    const Obj<cChaseCollision> ec = body->GetComponent<cChaseCollision>();
    const Obj<TavroEngine::GameObject> field = Make("slip", cMakeMap::LAYER_HIT_PLAYER_WEP);
    const Obj<cChaseAttackInfo> info = field->AddComponent<cChaseAttackInfo>();
    // The kind selects the rule that is tested: SLIP_CHECK for the once-per-enemy field here,
    // PLAYER_WEAPON for the bullet and the shot further down.
    info->m_Kind = eStageParamKind::SLIP_CHECK;
    mm->m_StageParam = nullptr;

    // An attack that hits each enemy once: the second touch is skipped.
    ec->Dispatch({{body, field, {}, {}}}, true);
    ec->Dispatch({{body, field, {}, {}}}, true);
    // The list of enemies already hit belongs to the weapon. Its size of 1 after two touches shows
    // that the second added nothing, and another enemy could still be hit by the same field.
    EXPECT_EQ(field->GetComponent<cChaseCollision>()->m_IgnoreEnemy.size(), 1u);

    // A single-hit weapon is spent.
    const Obj<TavroEngine::GameObject> bullet = Make("bullet", cMakeMap::LAYER_HIT_PLAYER_WEP);
    bullet->AddComponent<cChaseAttackInfo>()->m_Kind = eStageParamKind::PLAYER_WEAPON;
    bullet->GetComponent<cChaseCollision>()->m_SingleHit = true;
    ec->Dispatch({{body, bullet, {}, {}}}, true);
    EXPECT_TRUE(bullet->GetComponent<cChaseCollision>()->m_Hit);
    // Asks only that hit points were lost, not how many. They are not put back to 1000 between the
    // slip field and the bullet.
    EXPECT_LT(enemy->m_HP, 1000);

    // A weapon striking the enemy's reflector shield tells the enemy and does no damage.
    const Obj<TavroEngine::GameObject> shieldBody = Make("shielded", cMakeMap::LAYER_HIT_ENEMY);
    const auto shielded = MakeRef<Tovrin1::Chase::cChaseEnemy>();
    shielded->m_HP = 500;
    shieldBody->AddComponent<cChaseEnemyInfo>()->m_Enemy = shielded;
    // The reflector is on the same object as the collision and names the same enemy as the info
    // component, so the shot meets both at once.
    shieldBody->AddComponent<cChaseReflect>()->m_Enemy = shielded;
    const Obj<TavroEngine::GameObject> shot = Make("shot", cMakeMap::LAYER_HIT_PLAYER_WEP);
    shot->AddComponent<cChaseAttackInfo>()->m_Kind = eStageParamKind::PLAYER_WEAPON;
    shieldBody->GetComponent<cChaseCollision>()->Dispatch({{shieldBody, shot, {}, {}}}, true);
    EXPECT_EQ(shielded->m_HP, 500);

    // A gravity field hurts an enemy standing in it every 0.3 s, not every step.
    const Obj<TavroEngine::GameObject> gravity = Make("gravity", cMakeMap::LAYER_HIT_PLAYER_WEP);
    const Obj<cChaseAttackInfo> g = gravity->AddComponent<cChaseAttackInfo>();
    g->m_Kind = eStageParamKind::ORBIUM_ATTACK;
    g->m_OrbiumAction = Tovrin1::GM::eOrbiumAction::GRAVITY;
    // StayExtras is called directly, apart from Dispatch. The first contact finds no wait running
    // and starts one of GRAVITY_TIME.
    ec->StayExtras({{body, gravity, {}, {}}});
    EXPECT_FLOAT_EQ(ec->m_GravityCount, cChaseCollision::GRAVITY_TIME);
    // Taken after the first contact, so the comparison covers the second alone. No step runs
    // between them, so the wait has not gone down.
    const int64_t after = enemy->m_HP;
    ec->StayExtras({{body, gravity, {}, {}}});
    EXPECT_EQ(enemy->m_HP, after);
}

// The result is 0 inside a collider, the distance to the nearest surface outside, and -1 when
// there is nothing to measure, which also covers a null object.
TEST_F(cChaseCollisionTest, DistanceToTheNearestColliderSurface) {
    const Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create("target");
    EXPECT_EQ(cChaseCollision::GetDistance(obj, TavroEngine::Vector3(0, 0, 0)), -1) << "no colliders";
    EXPECT_EQ(cChaseCollision::GetDistance(nullptr, TavroEngine::Vector3(0, 0, 0)), -1);
    const Obj<TavroEngine::BoxCollider> box = obj->AddComponent<TavroEngine::BoxCollider>();
    // The box spans -1 to 1 on each axis, and the sphere below spans 9 to 11 along x, which leaves
    // a gap between them.
    box->set_size(TavroEngine::Vector3(2, 2, 2));
    const Obj<TavroEngine::SphereCollider> sphere = obj->AddComponent<TavroEngine::SphereCollider>();
    sphere->set_center(TavroEngine::Vector3(10, 0, 0));
    sphere->set_radius(1);
    // The point (4, 5, 1) is 3 past the box in x, 4 in y and level in z, giving 5; the sphere is
    // farther, at about 6.9. For (10, 3, 0) the sphere is nearest: 3 from its centre less the
    // radius 1 gives 2.
    const struct {
        TavroEngine::Vector3 p;
        float d;
    } cases[] = {
        {{0, 0, 0}, 0},  {{0.5f, 0.5f, 0.5f}, 0}, {{3, 0, 0}, 2}, {{4, 5, 1}, 5}, {{10, 3, 0}, 2}, {{10, 0.5f, 0}, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(cChaseCollision::GetDistance(obj, c.p), c.d, 1e-4f) << c.p.x << "," << c.p.y << "," << c.p.z;
    // Both have to be off. The same point gave 0 while the box was enabled, so the -1 comes from
    // the disabling.
    box->set_enabled(false);
    sphere->set_enabled(false);
    EXPECT_EQ(cChaseCollision::GetDistance(obj, TavroEngine::Vector3(0, 0, 0)), -1) << "disabled ones do not count";
}

} // namespace
} // namespace ChaseCollisionTests
