// Enemy type 052, the blizzard caster: the entry's worked values and refusals, the fire-hit flag by the hit's kind
// and element, the anchor's height table, the type's vanish signal (two vanishing in one frame raise it once, one
// clearing coroutine lowers it, a new entry lowers it at once, a behaviour gone mid-clearing leaves nothing stuck),
// the whole run (wait, cast with its circle, the blizzard with its hit flashes, the vanish) and a fire hit in the
// wait (pushed back, the spell cancelled for good, the vanish still coming).

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletFirstFamily.h"
#include "game/chase/enemy/types/cChaseEnemy052.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/mbChaseRenderCtrl.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleDamage.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

#include "platform/ios/JsonValue.h"
#include "tests/support/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using GameEnum::Element;
using GameEnum::ElementAttribute;

TEST(cChaseEnemy052Gauge, TheAnchorsHeightOverTheFireHitMotion) {
    const struct {
        float t, y;
    } rows[] = {{0.0f, 0.15f},   {0.164f, 0.15f}, {0.165f, 0.15f}, {0.1825f, 0.21f}, {0.2f, 0.27f},
                {0.399f, 0.27f}, {0.55f, 0.21f},  {0.7f, 0.15f},   {1.3f, 0.15f}};
    for (const auto& r : rows)
        EXPECT_NEAR(mbChaseEnemy052::calcPosY(r.t), r.y, 1e-4f) << r.t;
}

// The content's prefab, animator, sound prefab and blizzard carry the names the classes read.
TEST(cChaseEnemy052Content, ThePrefabAnimatorSoundsAndBlizzardHoldWhatTheClassesRead) {
    const auto read = [](const std::string& relative) { return ReadSourceJson(relative); };
    const ios::JsonValue parts = read("content/parts/enemies.json");
    std::map<std::string, const ios::JsonValue*> byPath;
    for (const ios::JsonValue& a : parts.Find("bundles")->array.at(0).Find("assets")->array)
        byPath[a.Find("path")->string] = &a;
    // Every name under a prefab node, the node itself included.
    std::function<void(const ios::JsonValue&, std::set<std::string>&)> names = [&](const ios::JsonValue& n,
                                                                                   std::set<std::string>& out) {
        out.insert(n.Find("name")->string);
        if (const ios::JsonValue* c = n.Find("children"))
            for (const ios::JsonValue& k : c->array)
                names(k, out);
    };
    const auto prefab = byPath.find("Assets/ABResources/Chase/Enemy/enemy052.prefab");
    ASSERT_NE(prefab, byPath.end());
    const ios::JsonValue& root = *prefab->second->Find("prefab");
    EXPECT_EQ(root.Find("behaviours")->array.at(0).string, "mbChaseEnemy052");
    std::set<std::string> nodes;
    names(root, nodes);
    for (const char* want : {"control", "scale", "gaugeAttackPoint", "bodycollision", "dummy", "mdl_all", "shadow"})
        EXPECT_TRUE(nodes.count(want)) << want;
    const mbChaseEnemy052 b;
    std::set<std::string> params;
    const ios::JsonValue animator = read("content/enemies/enemy052_animator.json");
    for (const ios::JsonValue& a : animator.Find("parameters")->array)
        params.insert(a.Find("name")->string);
    for (const System::String* want : {&b.STATE_DEATH, &b.STATE_DAMAGE, &b.STATE_FIRE_HIT})
        EXPECT_TRUE(params.count(want->ToUTF8())) << want->ToUTF8();
    const auto se = byPath.find("Assets/ABResources/Chase/Enemy/SE/en_052001.prefab");
    ASSERT_NE(se, byPath.end());
    std::set<std::string> ids;
    names(*se->second->Find("prefab"), ids);
    for (const System::String* want :
         {&b.SE_CROSS_LIGHT, &b.SE_MOVE, &b.SE_MAGIC_CAST, &b.SE_BLIZZARD, &b.SE_SWORD_HIT})
        EXPECT_TRUE(ids.count(want->ToUTF8())) << want->ToUTF8();
    const auto blizzard =
        byPath.find("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne013_001/Eff_ne013_001_Blizzard_00.prefab");
    ASSERT_NE(blizzard, byPath.end());
    std::set<std::string> parts052;
    names(*blizzard->second->Find("prefab"), parts052);
    EXPECT_TRUE(parts052.count("bomb"));
    EXPECT_EQ(blizzard->second->Find("prefab")->Find("components")->array.at(0).string, "Eff_MagicGrade");
    for (const char* path :
         {"Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne013_001/Eff_ne013_001_FadeIn_00.prefab",
          "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne013_001/Eff_ne013_001_Blizzard_00_hit.prefab",
          "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/"
          "Eff_EnemyMagicAria_Demo_01.prefab"})
        EXPECT_TRUE(byPath.count(path)) << path;
}

class cChaseEnemy052Test : public ChaseEnemyTest {
protected:
    Ref<cChaseEnemy052> Enter052(int32_t posX, std::vector<int32_t> target) {
        return RefAs<cChaseEnemy052>(Enter(52, eItemKind::ENEMY_052_01, posX, std::move(target)));
    }
    int32_t Bullets(const char* cls) const {
        int32_t n = 0;
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            n += b->GetScriptClass().name == std::string(cls) ? 1 : 0;
        return n;
    }
};

TEST_F(cChaseEnemy052Test, EntryTakesItsWorkedValuesAndRefusesTheOtherKinds) {
    StartRace();
    struct Row {
        int32_t posX;
        std::vector<int32_t> t;
        float x, z, drift, wait, push, recovery;
    };
    const Row rows[] = {
        // Lane (posX - 20) x 0.1; depth 20 + t0 x 0.1 / 0.3; a wait of 0 is 0.01; 0 elsewhere stays 0.
        {20, {60, 0, 0, 0, 0}, 0.0f, 40.0f, 0.0f, 0.01f, 0.0f, 0.0f},
        {30, {30, 10, 150, 20, 300}, 1.0f, 30.0f, 2.85f, 1.5f, 5.7f, 3.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.posX);
        const Ref<cChaseEnemy052> e = Enter052(r.posX, r.t);
        ASSERT_NE(e, nullptr);
        const mbChaseEnemy052& b = *e->m_Beh;
        EXPECT_FLOAT_EQ(e->m_X, r.x);
        EXPECT_FLOAT_EQ(e->m_Z, r.z);
        EXPECT_FLOAT_EQ(b.ATK01_MOVE_SPD_CORRECTION, r.drift);
        EXPECT_FLOAT_EQ(b.ATK01_WAIT1, r.wait);
        EXPECT_FLOAT_EQ(b.ATK01_FIRE_HIT_DECELERATION, r.push);
        EXPECT_FLOAT_EQ(b.ATK01_FIRE_HIT_DECELERATION_TIME, r.recovery);
        EXPECT_FLOAT_EQ(b.m_X, r.x);
        EXPECT_FLOAT_EQ(b.m_Z, r.z);
        EXPECT_EQ(e->GetObject()->name(), System::String(u"enemy052_01"));
        EXPECT_EQ(e->m_Eai, cChaseEnemy052::EAI_01_RUN);
        EXPECT_EQ(e->m_Type, cChaseEnemy::eAIType::AI_PATTERN1);
        EXPECT_FLOAT_EQ(e->m_Xadd, r.x > 0 ? -0.5f : 0.5f);
        EXPECT_TRUE(e->get_QuakeIgnoreCollision2D());
        // The prefab has a "scale" under its control node: its hips carry the post-animation transform.
        ASSERT_NE(e->GetHipsPostST(), nullptr);
        EXPECT_NE(e->GetShadow(), nullptr);
    }
    // Kinds 02 to 04 and a short list make nothing, and leave the signal as it was.
    cChaseEnemy052::m_reduceAppearEnemy = true;
    for (eItemKind k : {eItemKind::ENEMY_052_02, eItemKind::ENEMY_052_03, eItemKind::ENEMY_052_04})
        EXPECT_EQ(Enter(52, k, 20, {60, 0, 0, 0, 0}), nullptr);
    EXPECT_EQ(Enter052(20, {60, 0, 0, 0}), nullptr);
    EXPECT_TRUE(cChaseEnemy052::m_reduceAppearEnemy);
    // Another type's kind still gets the body, at posX - 2 and depth 0, without a pattern; its entry lowers the
    // signal as any entry does.
    const Ref<cChaseEnemy052> other = RefAs<cChaseEnemy052>(Enter(52, eItemKind::ENEMY_046_01, 3, {}));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_Type, cChaseEnemy::eAIType::AI_NONE);
    EXPECT_EQ(other->m_State, cChaseEnemy::eAIState::AI_STATE_NONE);
    EXPECT_FLOAT_EQ(other->m_X, 1.0f);
    EXPECT_FLOAT_EQ(other->m_Z, 0.0f);
    EXPECT_FALSE(cChaseEnemy052::m_reduceAppearEnemy);
}

TEST_F(cChaseEnemy052Test, OnlyAnOrbiumHitOfAWeakElementRaisesTheFireHitFlag) {
    StartRace();
    const Ref<cChaseEnemy052> e = Enter052(20, {60, 0, 150, 35, 300});
    ASSERT_NE(e, nullptr);
    Tovrin1::GM::cDefenceParam defence;
    defence.elementAtr = {ElementAttribute::None,    ElementAttribute::Weak,       ElementAttribute::Strong,
                          ElementAttribute::Invalid, ElementAttribute::Absorption, ElementAttribute::None};
    e->m_DefenceParam = &defence;
    const Obj<TavroEngine::GameObject> self = e->GetObject()->GetComponentInChildren<cChaseCollision>()->gameObject();
    const Obj<cChaseCollision> cc = self->GetComponent<cChaseCollision>();
    const Obj<TavroEngine::GameObject> shot = TavroEngine::GameObject::Create(u"orbium");
    const Obj<cChaseAttackInfo> info = shot->AddComponent<cChaseAttackInfo>();
    cc->m_OtherObject = shot;
    const struct {
        eStageParamKind kind;
        Element element;
        bool noHit;
        bool raised;
    } rows[] = {
        {eStageParamKind::ORBIUM_ATTACK, Element::Fire, false, true},
        {eStageParamKind::ORBIUM_ATTACK, Element::Fire, true, false},     // no hit
        {eStageParamKind::PLAYER_WEAPON, Element::Fire, false, false},    // another kind
        {eStageParamKind::ORBIUM_ATTACK, Element::None, false, false},    // None
        {eStageParamKind::ORBIUM_ATTACK, Element::Thunder, false, false}, // Strong
        {eStageParamKind::ORBIUM_ATTACK, Element::Freeze, false, false},  // Invalid
        {eStageParamKind::ORBIUM_ATTACK, Element::Water, false, false},   // Absorption
        {eStageParamKind::ORBIUM_ATTACK, Element::Holy, false, false},    // past the table: None
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(int32_t(r.element));
        e->m_Beh->m_HitFire = false;
        info->m_Kind = r.kind;
        info->m_Element = r.element;
        info->m_NoHit = r.noHit;
        e->HitSignal(cc);
        EXPECT_EQ(e->m_Beh->m_HitFire, r.raised);
    }
    e->m_DefenceParam = nullptr;
}

TEST_F(cChaseEnemy052Test, TwoVanishingInOneFrameRaiseTheSignalOnceAndOneCoroutineLowersIt) {
    StartRace();
    const Ref<cChaseEnemy052> a = Enter052(20, {90, 0, 500, 35, 300});
    const Ref<cChaseEnemy052> b = Enter052(30, {90, 0, 500, 35, 300});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Frame();
    EXPECT_FALSE(cChaseEnemy052::m_reduceAppearEnemy);
    a->VanishEnemy052();
    b->VanishEnemy052();
    EXPECT_TRUE(cChaseEnemy052::m_reduceAppearEnemy);
    // Both behaviours see it in their next update and start a clearing coroutine: the first clears, the second
    // ends at once.
    Frame();
    EXPECT_TRUE(cChaseEnemy052::m_startedReduceFlagClear);
    EXPECT_TRUE(cChaseEnemy052::m_reduceAppearEnemy);
    int32_t frames = 0;
    while (cChaseEnemy052::m_reduceAppearEnemy && frames < 10) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 2) << "lowered two frame steps after the first clearing coroutine started";
    EXPECT_FALSE(cChaseEnemy052::m_startedReduceFlagClear);
    // A coroutine started while one clears changes nothing.
    cChaseEnemy052::m_startedReduceFlagClear = true;
    cChaseEnemy052::m_reduceAppearEnemy = true;
    a->m_Beh->StartCoroutine(cChaseEnemy052::ReduceFlagClear());
    Frame();
    Frame();
    Frame();
    EXPECT_TRUE(cChaseEnemy052::m_reduceAppearEnemy);
    // A new entry lowers the signal at once.
    EXPECT_NE(Enter052(20, {90, 0, 500, 35, 300}), nullptr);
    EXPECT_FALSE(cChaseEnemy052::m_reduceAppearEnemy);
    // Each step of the clearing yields the boxed 0 (resume in the next frame).
    cChaseEnemy052::m_startedReduceFlagClear = false;
    const IEnumerator clearing = cChaseEnemy052::ReduceFlagClear();
    for (int step = 0; step < 2; ++step) {
        ASSERT_TRUE(clearing.MoveNext()) << step;
        const auto* zero = dynamic_cast<System::Boxed<int>*>(clearing.Current().Get());
        ASSERT_NE(zero, nullptr) << step;
        EXPECT_EQ(zero->value, 0);
    }
    EXPECT_FALSE(clearing.MoveNext());
    cChaseEnemy052::m_startedReduceFlagClear = false;
}

TEST_F(cChaseEnemy052Test, ABehaviourGoneWhileItClearsLeavesNoFlagStuck) {
    StartRace();
    const Ref<cChaseEnemy052> a = Enter052(20, {90, 0, 500, 35, 300});
    ASSERT_NE(a, nullptr);
    cChaseEnemy052::m_reduceAppearEnemy = true;
    a->m_Beh->StartCoroutine(cChaseEnemy052::ReduceFlagClear());
    ASSERT_TRUE(cChaseEnemy052::m_startedReduceFlagClear);
    TavroEngine::Object::Destroy(a->GetObject());
    Frame();
    Frame();
    EXPECT_FALSE(cChaseEnemy052::m_startedReduceFlagClear);
    EXPECT_FALSE(cChaseEnemy052::m_reduceAppearEnemy);
    // Loading and unloading the type leave the shared flags as they are; the next entry lowers the signal at its end.
    cChaseEnemy052::m_reduceAppearEnemy = true;
    cChaseEnemy052::unload();
    cChaseEnemy052::preload();
    EXPECT_TRUE(cChaseEnemy052::m_reduceAppearEnemy);
    EXPECT_FALSE(cChaseEnemy052::m_startedReduceFlagClear);
    ASSERT_NE(Enter052(20, {90, 0, 500, 35, 300}), nullptr);
    EXPECT_FALSE(cChaseEnemy052::m_reduceAppearEnemy);
}

// The drift is 3.8 times the camera speed plus the entry's correction (here -7 x 0.285, slowing it).
// The whole run from 50 metres: the wait, the cast with its circle, the blizzard (one hit flash per start of the
// player's damage display), then the vanish at the depth of 10 with the signal raised.
TEST_F(cChaseEnemy052Test, WaitsCastsRaisesItsBlizzardAndVanishes) {
    StartRace();
    const Ref<cChaseEnemy052> e = Enter052(20, {90, -7, 100, 2, 300});
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy052> b = e->m_Beh;
    bool sawCircle = false, sawBlizzard = false, vanished = false, cancelled = false;
    int32_t flashesAt = -1;
    Ref<cChaseBulletE0521> blizzard;
    for (int32_t f = 0; f < 900 && e->GetObject() != nullptr; ++f) {
        Frame();
        if (e->GetObject() == nullptr)
            break;
        sawCircle = sawCircle || b->get_MagicCastEffect() != nullptr;
        if (b->get_BlizzardEffect() != nullptr && !sawBlizzard) {
            sawBlizzard = true;
            for (const Ref<cChaseEnemy>& x : mm->GetBullets())
                if (const Ref<cChaseBulletE0521> bz = RefAs<cChaseBulletE0521>(x); bz != nullptr)
                    blizzard = bz;
            ASSERT_NE(blizzard, nullptr) << "the blizzard is the stage's projectile";
            EXPECT_NE(blizzard->GetObject()->GetComponentInChildren<cChaseAttackInfo>(), nullptr);
            // Two damage displays, the second after the first ended: two flashes; a long one: one.
            mm->set_DamageCameraCountW(0.5f);
            flashesAt = f;
        }
        if (blizzard != nullptr && f == flashesAt + 3)
            mm->set_DamageCameraCountW(0);
        if (blizzard != nullptr && f == flashesAt + 5)
            mm->set_DamageCameraCountW(0.5f);
        if (blizzard != nullptr && f > flashesAt + 5 && f < flashesAt + 20) {
            EXPECT_FLOAT_EQ(blizzard->m_X, b->m_X) << "it follows its enemy";
        }
        vanished = vanished || cChaseEnemy052::m_reduceAppearEnemy;
        cancelled = cancelled || b->get_StoppedBlizzard();
    }
    EXPECT_TRUE(sawCircle);
    EXPECT_TRUE(sawBlizzard);
    ASSERT_NE(blizzard, nullptr);
    EXPECT_EQ(blizzard->get_Flashes(), 2);
    EXPECT_TRUE(vanished) << "its vanish raised the signal";
    EXPECT_EQ(e->GetObject(), nullptr) << "removed";
    EXPECT_FALSE(cancelled);
}

// A fire hit in the wait: pushed back at the raised drift for 1.4 s, then its recovery; no circle and no blizzard
// for the rest of its life; it still vanishes at the depth of 10.
TEST_F(cChaseEnemy052Test, AFireHitPushesItBackAndCancelsTheSpellForGood) {
    StartRace();
    const Ref<cChaseEnemy052> e = Enter052(20, {90, -7, 200, 2, 100});
    ASSERT_NE(e, nullptr);
    const Obj<mbChaseEnemy052> b = e->m_Beh;
    for (int i = 0; i < 10; ++i)
        Frame();
    const float before = e->get_Move2D()->GetSpeed();
    b->m_HitFire = true;
    Frame();
    Frame();
    EXPECT_TRUE(b->get_StoppedBlizzard());
    EXPECT_NEAR(e->get_Move2D()->GetSpeed(), before + (2 + 7) * 0.285f, 1e-2f) << "the raised drift";
    bool circle = false, storm = false;
    for (int32_t f = 0; f < 900 && e->GetObject() != nullptr; ++f) {
        Frame();
        if (e->GetObject() == nullptr)
            break;
        circle = circle || b->get_MagicCastEffect() != nullptr;
        storm = storm || b->get_BlizzardEffect() != nullptr;
        if (f == 50) {
            EXPECT_FALSE(b->m_HitFire) << "cleared after its 1.4 s";
        }
    }
    EXPECT_FALSE(circle);
    EXPECT_FALSE(storm);
    EXPECT_EQ(Bullets("cChaseBulletE0521"), 0);
    EXPECT_EQ(e->GetObject(), nullptr) << "it still vanished";
}

// Without the sound prefab the start sets nothing up (no animator); the body collision search keeps the first
// "hitcollision" it finds, once.
TEST_F(cChaseEnemy052Test, NoSoundPrefabNoAnimatorAndTheHitCollisionSearch) {
    StartRace();
    const Ref<cChaseEnemy052> e = Enter052(20, {90, -7, 100, 2, 300});
    ASSERT_NE(e, nullptr);
    const Obj<TavroEngine::GameObject> se = mbChaseEnemy052::m_SeObjOrg;
    ASSERT_NE(se, nullptr);
    mbChaseEnemy052::m_SeObjOrg = nullptr;
    Frame();
    mbChaseEnemy052::m_SeObjOrg = se;
    const Obj<mbChaseEnemy052> b = e->m_Beh;
    EXPECT_EQ(b->m_Anim, nullptr);
    EXPECT_EQ(b->m_SeBody, nullptr);
    const auto collisionNamed = [&](const char16_t* name) {
        const Obj<TavroEngine::GameObject> o = TavroEngine::GameObject::Create(name);
        o->transform()->set_parent(b->transform());
        return o->AddComponent<cChaseCollision>();
    };
    collisionNamed(u"body");
    const Obj<cChaseCollision> hit = collisionNamed(u"hitcollision");
    b->searchChaseCollision();
    EXPECT_EQ(b->get_ChaseCollision(), hit);
    collisionNamed(u"hitcollision")->transform()->SetAsFirstSibling();
    b->searchChaseCollision();
    EXPECT_EQ(b->get_ChaseCollision(), hit) << "kept once found";
}

} // namespace ChaseStageTests
