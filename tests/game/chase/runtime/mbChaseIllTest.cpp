// Ailments: the start, count-down, tick and end of a kind on an enemy and on the player, the icon rows, the
// out-of-range kinds and sizes, and the calls that change state between frames.

#include <gtest/gtest.h>

#include <limits>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/hud/cDebuffIconPanel.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/mbChaseIll.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "tests/game/chase/enemy/ChaseTestEnemy.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace ChaseStageTests {

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseEnemy009;
using Tovrin1::Chase::eItemKind;

// The tests set an ailment's time, interval and damage on a component and then push it forward by
// hand with UpdateDebuffDelta, so every tick and end falls in a known update. The first update of
// a pending kind normally starts its effect, and later ones count it down. SetUp fills the static
// prefab tables with bare objects, and TearDown unloads them. EnemyIll and PlayerIll build the two
// kinds of owner and switch off the component's own Update. The last two tests leave it on,
// because the colour flash is followed through whole frames.
class mbChaseIllTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        // Every kind's player prefab, and the small enemy effects, without bundles.
        for (int32_t i = 0; i < mbChaseIll::SD_MAX_NUM; ++i) {
            // These tables are static members of the component, so what is stored here is seen by
            // every component a test makes, until unload in TearDown.
            mbChaseIll::m_AilmentsOrg[size_t(i)] = GameObject::Create(u"playerEffect");
            const Obj<GameObject> enemyEffect = GameObject::Create(u"enemyEffect");
            // The copy made for an enemy needs this component, because the poison test reads its
            // stop flag to see when the fade begins.
            enemyEffect->AddComponent<Eff_EnemyEffFade>();
            // Only row 0, the small size, is filled. Tests that need a visible enemy effect must
            // therefore keep the size at 0.
            mbChaseIll::m_EAilmentsOrg[0][size_t(i)] = enemyEffect;
        }
        // Marks the tables filled by hand as loaded.
        mbChaseIll::m_Loaded = true;
        Tovrin1::Sys::cLayout::Setup();
        // The icons' prefabs: a bare view each.
        for (int32_t i = 0; i < mbChaseIll::SD_MAX_NUM; ++i) {
            // The path comes from the panel's own function, so the asset is registered under the
            // very name the panel will ask for.
            const std::string path = Tovrin1::Chase::cDebuffIconPanel::PrefabPath(i);
            const Obj<GameObject> icon = GameObject::Create(u"DebuffIcon");
            icon->AddComponent<Tovrin1::Chase::mbDebuffIconPanel>();
            Tovrin1::Sys::cResources::RegistLoadedAssets(path, {{path, icon}});
        }
    }
    void TearDown() override {
        // The enemy's object hangs below a loose root of its own, which the stage's tear-down does not reach: it
        // goes with the test, and the enemy with it.
        if (enemy != nullptr && enemy->GetObject() != nullptr) {
            // Climbs to the topmost parent, because destroying only the enemy's object would leave
            // the loose root above it behind.
            Obj<TavroEngine::Transform> top = enemy->GetObject()->transform();
            while (top->parent() != nullptr)
                top = top->parent();
            TavroEngine::Object::DestroyImmediate(top->gameObject());
        }
        // The reference is dropped only after the climb, which still needs the enemy to find its
        // object.
        enemy = nullptr;
        Tovrin1::Sys::cLayout::Remove();
        mbChaseIll::unload();
        ChaseStageTest::TearDown();
    }
    // An enemy on stage with its ailment component started and then driven by hand (its own Update is off).
    Obj<mbChaseIll> EnemyIll(int64_t hp = 100, int32_t size = 0) {
        // A test may call this several times: the stage is built once and shared, while every call
        // makes a new enemy. The member then refers to the latest one, whose damage count the test
        // reads.
        if (mm == nullptr) {
            BuildStage(); // the attack finds the ailment again below the stage
            Step();
        }
        enemy = MakeRef<cChaseEnemy009>(mm->gameObject());
        enemy->EntryEnemy(GameObject::Create(u"stage")->transform(), eItemKind::ENEMY_009_01, 0, false, 0, 0, 0);
        // Hit points must be set before AddIll, which gives no component to an enemy that has
        // none.
        enemy->m_HP = enemy->m_MaxHP = hp;
        enemy->set_IllSize(size);
        mm->m_raceStat = eRaceStat::RACE; // ailment ticks are hits, taken only while racing
        const Obj<mbChaseIll> ill = mbChaseIll::AddIll(enemy);
        // One frame lets the component's Start run. It is disabled only afterwards, so from here
        // on time passes for it just in the test's own update calls.
        Step();
        ill->set_enabled(false);
        return ill;
    }
    // The stage's player with its ailment component, in the race.
    Obj<mbChaseIll> PlayerIll() {
        BuildStage();
        // The stage may come up without a player. One is made only then, and an existing player is
        // used as it is.
        Step();
        // The least player of a stage without a course: entered here.
        if (mm->get_ChasePlayer() == nullptr) {
            const Obj<cChasePlayer> made = mm->gameObject()->AddComponent<cChasePlayer>();
            made->Init(mm->gameObject());
            made->EntryPlayer(mm->transform());
            mm->m_ChasePlayer = made;
        }
        const Obj<cChasePlayer> player = mm->get_ChasePlayer();
        const Obj<mbChaseIll> ill = player->gameObject()->AddComponent<mbChaseIll>();
        // The owner is set by hand, since AddIll serves enemies only. It is in place before the
        // Step in which the component starts.
        ill->m_Player = player;
        Step();
        ill->set_enabled(false);
        mm->m_raceStat = eRaceStat::RACE;
        return ill;
    }

    Ref<cChaseEnemy009> enemy;
};

TEST_F(mbChaseIllTest, PoisonOnAnEnemyStartsTicksFadesAndEnds) {
    const Obj<mbChaseIll> ill = EnemyIll();
    ill->SetIllTime(mbChaseIll::SD_POISON, 3);
    ill->SetIllInterval(mbChaseIll::SD_POISON, 1);
    ill->SetIllDamage(mbChaseIll::SD_POISON, 7.9f);

    // This update only starts the effect. The count stays at 3 and the internal row takes the
    // interval of 1 as its tick timer, so the updates counted below begin from full values.
    ill->UpdateDebuffDelta(0.1f);
    const Obj<GameObject> effect = ill->m_AilmentsObj[mbChaseIll::SD_POISON];
    ASSERT_NE(effect, nullptr) << "the first update starts the effect";
    EXPECT_EQ(effect->transform()->parent(), enemy->GetControlObject()->transform());
    EXPECT_FLOAT_EQ(ill->PoisonCount(), 3) << "and does not count down";
    EXPECT_FLOAT_EQ(ill->m_IllParams[mbChaseIll::ILL_INTERNAL][mbChaseIll::SD_POISON], 1);

    std::vector<int> ticks;
    int fadeAt = 0, endAt = 0;
    // Update n leaves about 3 - 0.1n seconds. The limit of 40 ends the loop even if the ailment
    // never does.
    for (int update = 1; update <= 40 && endAt == 0; ++update) {
        // The enemy's own hit counter is compared before and after, so a tick is noted in the
        // exact update that dealt it.
        const int before = enemy->damages;
        ill->UpdateDebuffDelta(0.1f);
        if (enemy->damages != before)
            ticks.push_back(update);
        if (fadeAt == 0 && effect->GetComponent<Eff_EnemyEffFade>()->m_EffStop)
            fadeAt = update;
        if (ill->PoisonCount() == 0)
            endAt = update;
    }
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_EQ(ticks[0], 10) << "the tick timer falls to 0.01 s or below in the tenth update";
    EXPECT_EQ(ticks[1], 20);
    // A third tick would fall just where the ailment ends, so the number is taken from the list
    // instead of being fixed: two ticks leave 86 points, three leave 79.
    EXPECT_EQ(enemy->m_HP, 100 - 7 * int64_t(ticks.size())) << "7.9 a tick, truncated";
    // 3 - 2.6 = 0.4 is reached in update 26. Repeated float subtraction may miss the limit by a
    // hair, hence the allowance of one update here and for the end.
    EXPECT_GE(fadeAt, 26) << "the fade begins with 0.4 s left";
    EXPECT_LE(fadeAt, 27);
    EXPECT_GE(endAt, 30);
    EXPECT_LE(endAt, 31);
    // The slot is emptied at once, but the object itself lives until the end of the frame, which
    // the following Step brings.
    EXPECT_EQ(ill->m_AilmentsObj[mbChaseIll::SD_POISON], nullptr);
    Step();
    EXPECT_EQ(effect, nullptr) << "the effect is destroyed";
}

TEST_F(mbChaseIllTest, ShortIntervalsAndTimerOnlyKindsNeverTick) {
    const Obj<mbChaseIll> ill = EnemyIll();
    for (int32_t kind : {mbChaseIll::SD_FIRE, mbChaseIll::SD_PARALIZE, mbChaseIll::SD_DARKNESS}) {
        ill->SetIllTime(kind, 2);
        // Fire gets an interval of 0.01, too short to tick. The other two get 0.2, which would
        // tick several times in this run if their kind ticked at all.
        ill->SetIllInterval(kind, kind == mbChaseIll::SD_FIRE ? 0.01f : 0.2f);
        // At 50 points a single stray tick would halve the enemy's 100, so it could not go
        // unnoticed.
        ill->SetIllDamage(kind, 50);
    }
    for (int i = 0; i < 15; ++i)
        ill->UpdateDebuffDelta(0.1f);
    EXPECT_EQ(enemy->damages, 0);
    EXPECT_EQ(enemy->m_HP, 100);
    // The first of the 15 updates starts the kinds and 14 count down: 2 - 1.4 = 0.6.
    EXPECT_NEAR(ill->ParalyzeCount(), 0.6f, 1e-5) << "timer-only kinds still count down";
    EXPECT_NEAR(ill->DarknessCount(), 0.6f, 1e-5);
}

TEST_F(mbChaseIllTest, KindsAndSizesOutsideTheTablesAreIgnored) {
    const Obj<mbChaseIll> ill = EnemyIll();
    LogCapture log;
    // The values sit just below the table, just above its last index 15, and far outside it.
    for (int32_t kind : {-1, 16, 1000}) {
        ill->SetIllTime(kind, 5);
        ill->SetIllInterval(kind, 1);
        ill->SetIllDamage(kind, 9);
        EXPECT_EQ(ill->GetIllTime(kind), 0) << kind;
        EXPECT_EQ(ill->GetIllDamage(kind), 0) << kind;
    }
    EXPECT_TRUE(log.Contains("ailment kind 16 is outside 0 to 15"));
    // A refused kind must leave no trace: the icons are not marked for an update and every stored
    // value is still 0.
    EXPECT_FALSE(ill->m_DebuffDirty);
    for (const auto& row : ill->m_IllParams)
        for (float v : row)
            EXPECT_EQ(v, 0);
    // A path function answers a kind or size it does not know with an empty string.
    EXPECT_EQ(mbChaseIll::PlayerPrefabPath(16), "");
    EXPECT_EQ(mbChaseIll::EnemyPrefabPath(3, 0), "");

    // Sizes run from 0 to 2, so these two are the nearest ones on either side.
    for (int32_t size : {-1, 3}) {
        const Obj<mbChaseIll> bad = EnemyIll(100, size);
        bad->SetIllTime(mbChaseIll::SD_POISON, 1);
        // With an interval of 0.1 an ailment with a running effect would tick in nearly every
        // update, so zero damage shows that the missing effect holds the ticks back.
        bad->SetIllInterval(mbChaseIll::SD_POISON, 0.1f);
        bad->SetIllDamage(mbChaseIll::SD_POISON, 5);
        for (int i = 0; i < 3; ++i)
            bad->UpdateDebuffDelta(0.1f);
        EXPECT_EQ(bad->m_AilmentsObj[mbChaseIll::SD_POISON], nullptr) << "size " << size;
        EXPECT_EQ(enemy->damages, 0) << "size " << size;
        // The effect cannot start, but the ailment is not held for ever: its time runs down and it ends.
        EXPECT_NEAR(bad->GetIllTime(mbChaseIll::SD_POISON), 0.7f, 1e-4) << "size " << size;
        for (int i = 0; i < 7; ++i)
            bad->UpdateDebuffDelta(0.1f);
        EXPECT_EQ(bad->GetIllTime(mbChaseIll::SD_POISON), 0) << "size " << size;
        EXPECT_EQ(bad->PoisonCount(), 0) << "size " << size;
        EXPECT_EQ(enemy->damages, 0) << "never ticked without an effect; size " << size;
    }
    EXPECT_TRUE(log.Contains("effect size 3 is outside 0 to 2"));

    // An enemy's component without its enemy passes its kinds by: nothing starts, and nothing runs down or ends.
    const Obj<mbChaseIll> orphan = EnemyIll();
    // Taken away after setup, since the component can only be made through a living enemy.
    orphan->m_Enemy = nullptr;
    orphan->SetIllTime(mbChaseIll::SD_POISON, 1);
    // Twelve updates make 1.2 s, more than the 1 s set, so an unchanged time of 1 proves that the
    // countdown did not run.
    for (int i = 0; i < 12; ++i)
        orphan->UpdateDebuffDelta(0.1f);
    EXPECT_EQ(orphan->m_AilmentsObj[mbChaseIll::SD_POISON], nullptr);
    EXPECT_EQ(orphan->GetIllTime(mbChaseIll::SD_POISON), 1);
}

TEST_F(mbChaseIllTest, PrefabPaths) {
    EXPECT_EQ(mbChaseIll::PlayerPrefabPath(mbChaseIll::SD_FREEZE),
              "Assets/ABResources/Chase/Effect/Player/Ailments/Eff_Ailments_Frostbite_00.prefab");
    // Kinds may share a prefab, and not the same one on both sides: SD_SAD takes the paralysis
    // effect on the player but the poison effect on an enemy.
    EXPECT_EQ(mbChaseIll::PlayerPrefabPath(mbChaseIll::SD_SAD),
              "Assets/ABResources/Chase/Effect/Player/Ailments/Eff_Ailments_Paralyze_00.prefab");
    // The size picks the letter in the file name: 2 gives L and 1 gives M.
    EXPECT_EQ(mbChaseIll::EnemyPrefabPath(2, mbChaseIll::SD_PARALIZE),
              "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/Eff_Ailments_00/"
              "Eff_EnemyAilments_Paralyze_L_00.prefab");
    EXPECT_EQ(mbChaseIll::EnemyPrefabPath(1, mbChaseIll::SD_SAD),
              "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/Eff_Ailments_00/"
              "Eff_EnemyAilments_Poison_M_00.prefab");
    // The icon number is written with two digits, so 7 becomes 07.
    EXPECT_EQ(Tovrin1::Chase::cDebuffIconPanel::PrefabPath(7),
              "Assets/ABResources/ChaseUI4c/DebuffIconPanel/DebuffIconPanel07.prefab");
}

TEST_F(mbChaseIllTest, AddIllNeedsAnObjectAndHitPoints) {
    // This enemy was never entered on a stage and so has no object to carry a component.
    EXPECT_EQ(mbChaseIll::AddIll(MakeRef<cChaseEnemy>()), nullptr) << "no object";
    const Obj<mbChaseIll> ill = EnemyIll();
    // A second call returns the component already there, so an enemy keeps a single set of timers.
    EXPECT_EQ(mbChaseIll::AddIll(enemy), ill) << "created on first use only";
    EXPECT_TRUE(ill->m_IsBoss);
    const Ref<cChaseEnemy> dead = MakeRef<cChaseEnemy009>();
    // Entered like a living enemy, so it does have an object and only the zero hit points can be
    // the reason for the refusal.
    dead->EntryEnemy(GameObject::Create(u"stage")->transform(), eItemKind::ENEMY_009_01, 0, false, 0, 0, 0);
    dead->m_HP = 0;
    EXPECT_EQ(mbChaseIll::AddIll(dead), nullptr);
    // The refusal comes before anything is added: no unused component stays on the object.
    EXPECT_EQ(dead->GetObject()->GetComponent<mbChaseIll>(), nullptr);
}

TEST_F(mbChaseIllTest, SetEndOnAPendingAilmentStartsItAndTheNextUpdateEndsIt) {
    const Obj<mbChaseIll> ill = EnemyIll();
    // No update has run yet, so the ailment is pending: it has a time but no effect.
    ill->SetIllTime(mbChaseIll::SD_WATER, 5);
    // SetEnd does not drop the ailment on the spot. It starts it and raises the force flag, and
    // the next update ends it although almost all of the 5 s are left.
    ill->SetEnd();
    EXPECT_NE(ill->m_AilmentsObj[mbChaseIll::SD_WATER], nullptr);
    EXPECT_TRUE(ill->m_ForceEnd);
    ill->UpdateDebuffDelta(0.1f);
    EXPECT_EQ(ill->GetIllTime(mbChaseIll::SD_WATER), 0);
    EXPECT_EQ(ill->m_AilmentsObj[mbChaseIll::SD_WATER], nullptr);
}

TEST_F(mbChaseIllTest, ResetLeavesEffectsAndShorterTimesDoNotMarkIcons) {
    const Obj<mbChaseIll> ill = EnemyIll();
    ill->SetIllTime(mbChaseIll::SD_FIRE, 3);
    EXPECT_TRUE(ill->m_DebuffDirty);
    // Lowered by hand, so the check after the second call sees only what that call did.
    ill->m_DebuffDirty = false;
    ill->SetIllTime(mbChaseIll::SD_FIRE, 1);
    EXPECT_FALSE(ill->m_DebuffDirty) << "a shorter time replaces the longer one quietly";
    EXPECT_EQ(ill->GetIllTime(mbChaseIll::SD_FIRE), 1);
    ill->UpdateDebuffDelta(0.1f);
    // Clears the times but leaves the running effect in its slot. A later start of the same kind
    // therefore has to deal with an effect that is already there.
    ill->ResetIll();
    EXPECT_EQ(ill->GetIllTime(mbChaseIll::SD_FIRE), 0);
    EXPECT_NE(ill->m_AilmentsObj[mbChaseIll::SD_FIRE], nullptr) << "the effect stays";
}

// Reset under a running ailment and set again: the next start replaces the old effect and icon, so each kind keeps
// one effect, one icon and one icon slot.
TEST_F(mbChaseIllTest, ASetAfterAResetReplacesTheRunningEffectAndIcon) {
    // The player's component is used because this test follows the icon and its slot as well as
    // the effect.
    const Obj<mbChaseIll> ill = PlayerIll();
    ill->SetIllTime(mbChaseIll::SD_FIRE, 5);
    ill->UpdateDebuffDelta(0.1f);
    const Obj<GameObject> oldEffect = ill->m_AilmentsObj[mbChaseIll::SD_FIRE];
    const Ref<Tovrin1::Chase::cDebuffIconPanel> oldIcon = ill->m_DebuffIcon[mbChaseIll::SD_FIRE];
    ASSERT_NE(oldEffect, nullptr);
    ASSERT_NE(oldIcon, nullptr);
    // The test's own reference keeps the old panel alive, so the panel cannot show whether it was
    // removed. The handle to its game object can: it compares equal to null once the object is
    // destroyed.
    const Obj<GameObject> oldIconObject = oldIcon->get_obj();
    ill->ResetIll();
    ill->SetIllTime(mbChaseIll::SD_FIRE, 4);
    ill->UpdateDebuffDelta(0.1f);
    Step(); // the destroyed objects go at the end of the frame
    EXPECT_EQ(oldEffect, nullptr) << "the old effect is destroyed";
    EXPECT_EQ(oldIconObject, nullptr) << "the old icon is destroyed";
    ASSERT_NE(ill->m_AilmentsObj[mbChaseIll::SD_FIRE], nullptr);
    // The old panel is still held here, so a new one cannot sit at the same address and the
    // comparison is meaningful.
    EXPECT_NE(ill->m_DebuffIcon[mbChaseIll::SD_FIRE], oldIcon);
    // Exactly one entry: the second start must not append the kind again while the first entry is
    // still listed.
    EXPECT_EQ(ill->m_IllSlot, std::vector<int32_t>({mbChaseIll::SD_FIRE}));
}

TEST_F(mbChaseIllTest, TickDamageTruncatesWithinTheRange) {
    // Fractions are cut toward zero, so -3.7 gives -3 and not -4. Values beyond the 64-bit range
    // stop at its ends and NaN gives 0, because converting such floats directly is undefined in
    // C++.
    const struct {
        float damage;
        int64_t points;
    } table[] = {{2.9f, 2},
                 {-3.7f, -3},
                 {0.0f, 0},
                 {1e30f, INT64_MAX},
                 {-1e30f, INT64_MIN},
                 {std::numeric_limits<float>::infinity(), INT64_MAX},
                 {-std::numeric_limits<float>::infinity(), INT64_MIN},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& row : table)
        EXPECT_EQ(mbChaseIll::TickDamage(row.damage), row.points) << row.damage;
}

TEST_F(mbChaseIllTest, PlayerTicksOnlyInTheRaceAndNotWhileInvincible) {
    const Obj<mbChaseIll> ill = PlayerIll();
    // A reference to the shared battle parameters, so each check below reads the current hit
    // points without fetching them again.
    auto& hp = Tovrin1::GM::cBattleParam::instance()->player.hp;
    hp = 1000;
    ill->SetIllTime(mbChaseIll::SD_NONE, 10);
    // An interval equal to the update length makes a tick due in every update after the start, so
    // each call below stands for one tick taken or refused.
    ill->SetIllInterval(mbChaseIll::SD_NONE, 0.1f);
    ill->SetIllDamage(mbChaseIll::SD_NONE, 2.9f);
    ill->UpdateDebuffDelta(0.1f); // start
    ill->UpdateDebuffDelta(0.1f);
    EXPECT_EQ(hp, 998) << "2.9 takes 2";
    // Invincibility is lifted before the race state changes, so each of the two updates has one
    // reason alone to take no hit points.
    mm->m_PlayerInvincible = true;
    ill->UpdateDebuffDelta(0.1f);
    mm->m_PlayerInvincible = false;
    mm->m_raceStat = eRaceStat::CLOSING;
    ill->UpdateDebuffDelta(0.1f);
    EXPECT_EQ(hp, 998);
    // Three updates have counted since the start, one with a hit and two without: 10 - 0.3 = 9.7.
    // Refused ticks do not stop the clock.
    EXPECT_NEAR(ill->GetIllTime(mbChaseIll::SD_NONE), 9.7f, 1e-4) << "the timer still runs";
    mm->m_raceStat = eRaceStat::RACE;
    ill->SetIllDamage(mbChaseIll::SD_NONE, -3.7f);
    ill->UpdateDebuffDelta(0.1f);
    // Taking away -3 adds 3, from 998 to 1001.
    EXPECT_EQ(hp, 1001) << "-3.7 truncates toward zero: -3 (the least player subtracts it as given)";
}

TEST_F(mbChaseIllTest, PlayerIconsFillTwoRowsInTheOrderTheyAppeared) {
    const Obj<mbChaseIll> ill = PlayerIll();
    // Deliberately not in ascending order. All five are pending when the update runs, so the order
    // of the calls is lost and the slots follow the kind number.
    const int32_t kinds[] = {3, 0, 8, 11, 14};
    for (int32_t kind : kinds)
        ill->SetIllTime(kind, 5);
    ill->UpdateDebuffDelta(0.1f);
    ASSERT_EQ(ill->m_IllSlot, std::vector<int32_t>({0, 3, 8, 11, 14})) << "kinds start in kind order";
    // The first row holds four icons, 64 apart from x 330 to 522. The fifth opens a second row
    // with y lower by 70, at x 426, the middle of the first row.
    const struct {
        int32_t kind;
        float x, y;
    } places[] = {{0, 330, 486}, {3, 394, 486}, {8, 458, 486}, {11, 522, 486}, {14, 426, 416}};
    // An empty object placed by the same layout function gives the expected local position, so the
    // test need not repeat how layout coordinates are converted.
    const Obj<GameObject> probe = GameObject::Create(u"probe");
    for (const auto& p : places) {
        const Ref<Tovrin1::Chase::cDebuffIconPanel> icon = ill->m_DebuffIcon[size_t(p.kind)];
        ASSERT_NE(icon, nullptr) << p.kind;
        // The gauge still shows the full 5, as the update that starts an ailment takes no time off
        // it.
        EXPECT_EQ(icon->timer(), 5);
        ASSERT_NE(icon->get_obj(), nullptr) << p.kind;
        Tovrin1::Sys::cLayout::SetPosition(probe->transform(), Tovrin1::Sys::eLayout::CENTER, p.x, p.y, -100);
        const TavroEngine::Vector3 want = probe->transform()->localPosition();
        const TavroEngine::Vector3 got = icon->get_obj()->transform()->localPosition();
        EXPECT_NEAR(got.x, want.x, 1e-3) << p.kind;
        EXPECT_NEAR(got.y, want.y, 1e-3) << p.kind;
    }

    // A lengthened ailment resets its icon's gauge at the end of the frame.
    ill->SetIllTime(8, 9);
    ill->UpdateDebuffDelta(0.1f);
    // The new time of 9 is counted down by 0.1 first and the icon is reset afterwards, so both the
    // remaining time and the maximum are 8.9 and the gauge is full again.
    EXPECT_NEAR(ill->m_DebuffIcon[8]->timer(), 8.9f, 1e-4);
    EXPECT_NEAR(ill->m_DebuffIcon[8]->timerMax(), 8.9f, 1e-4);

    // An ending ailment gives its place up: the rest close ranks.
    ill->SetIllTime(0, 0.05f);
    ill->UpdateDebuffDelta(0.1f);
    EXPECT_EQ(ill->m_DebuffIcon[0], nullptr);
    EXPECT_EQ(ill->m_IllSlot, std::vector<int32_t>({3, 8, 11, 14}));
    Tovrin1::Sys::cLayout::SetPosition(probe->transform(), Tovrin1::Sys::eLayout::CENTER, 330, 486, -100);
    // Kind 3 was second at x 394 and now takes the first place at 330.
    EXPECT_NEAR(ill->m_DebuffIcon[3]->get_obj()->transform()->localPosition().x, probe->transform()->localPosition().x,
                1e-3);
}

TEST_F(mbChaseIllTest, GetFromParentStopsAtTheStage) {
    BuildStage();
    Step();
    const Obj<GameObject> holder = GameObject::Create(u"enemy");
    holder->transform()->set_parent(mm->transform());
    const Obj<mbChaseIll> ill = holder->AddComponent<mbChaseIll>();
    const Obj<GameObject> effect = GameObject::Create(u"effect");
    // The effect has no ailment component itself, so the search must climb one level to find the
    // holder's.
    effect->transform()->set_parent(holder->transform());
    EXPECT_EQ(mbChaseIll::GetFromParent(effect), ill);
    EXPECT_EQ(mbChaseIll::GetFromParent(nullptr), nullptr);
    // Gives the stage object a component that a search climbing too far would find. The loose
    // object has none between itself and the stage, so null is the right answer.
    mm->gameObject()->AddComponent<mbChaseIll>();
    const Obj<GameObject> loose = GameObject::Create(u"loose");
    loose->transform()->set_parent(mm->transform());
    EXPECT_EQ(mbChaseIll::GetFromParent(loose), nullptr) << "the stage's own object is not searched";
}

} // namespace ChaseStageTests

namespace ChaseStageTests {

// The flash runs whenever Start found the character, whether or not it has meshes to colour: the list Start made is
// the one the flash takes, and it is not looked for again.
TEST_F(mbChaseIllTest, PoisonStartsTheFlashOnACharacterWithoutMeshesToo) {
    BuildStage();
    Step();
    // Built without the EnemyIll helper, which would disable the component. Here its own Update
    // has to run in each Step to start the flash.
    enemy = MakeRef<cChaseEnemy009>();
    const Obj<GameObject> body =
        enemy->EntryEnemy(GameObject::Create(u"actors")->transform(), eItemKind::ENEMY_009_01, 0, false, 0, 0, 0);
    // Inactive children are included, and the renderers go before AddIll and the first Step, so
    // Start finds none to collect.
    const auto renderers = body->GetComponentsInChildren<TavroEngine::Renderer>(true);
    for (int32_t i = 0; i < renderers->Length(); ++i)
        TavroEngine::Object::DestroyImmediate((*renderers)[i]);
    const Obj<mbChaseIll> ill = mbChaseIll::AddIll(enemy);
    Step(); // Start
    // An empty list and a null one mean different things: empty says the character was found but
    // has nothing to colour, and the flash starts all the same.
    ASSERT_NE(ill->m_MeshObjects, nullptr) << "Start found the character";
    EXPECT_EQ(ill->m_MeshObjects->Length(), 0);
    ill->SetIllTime(mbChaseIll::SD_POISON, 1.0f);
    Step(0.05);
    EXPECT_NE(ill->m_IllCoroutine, nullptr) << "the poison starts the flash";
}

TEST_F(mbChaseIllTest, PoisonFlashesTheCharacterAndGivesItsColourBack) {
    BuildStage();
    Step();
    enemy = MakeRef<cChaseEnemy009>();
    const Obj<GameObject> body =
        enemy->EntryEnemy(GameObject::Create(u"actors")->transform(), eItemKind::ENEMY_009_01, 0, false, 0, 0, 0);
    // The renderer must be there before the Step that runs Start, since the meshes to colour are
    // gathered then.
    const Obj<TavroEngine::MeshRenderer> renderer = body->AddComponent<TavroEngine::MeshRenderer>();
    renderer->set_sharedMaterial(TavroEngine::Material::Create(
        System::String::FromUTF8("Shader \"Test/Body\" { Properties { _Color (\"Color\", Color) = (0.2, 0.4, 0.6, 1) } "
                                 "SubShader { Pass { Color [_Color] } } }")));
    // Reads the colour from the renderer's current material at each call, so the last checks see
    // what the flash left there.
    const auto color = [&] { return (*renderer->materials())[0]->GetColor(System::String(u"_Color")); };
    const Obj<mbChaseIll> ill = mbChaseIll::AddIll(enemy);
    Step(); // Start
    ill->SetIllTime(mbChaseIll::SD_POISON, 1.0f);
    Step(0.05);
    ASSERT_NE(ill->m_IllCoroutine, nullptr) << "the poison starts the flash";
    float peak = 0;
    // Forty steps of 0.05 s cover 2 s, twice the poison's length, so the limit only matters if the
    // poison fails to end.
    for (int i = 0; i < 40 && ill->PoisonCount() > 0; ++i) {
        Step(0.05);
        // The rate rises and falls during a pulse, so the highest value seen is kept. A single
        // sample could fall anywhere on the curve.
        peak = std::max(peak, ill->m_IllColorRate);
        EXPECT_LE(ill->m_IllColorRate, 1.0f);
    }
    EXPECT_GT(peak, 0.9f) << "the pulse reaches magenta at its middle";
    // Another 0.75 s gives a pulse still under way time to run out before the coroutine and the
    // colour are checked.
    for (int i = 0; i < 15; ++i)
        Step(0.05);
    EXPECT_EQ(ill->m_IllCoroutine, nullptr) << "the flash stops with the poison";
    EXPECT_FLOAT_EQ(ill->m_IllColorRate, 0);
    // The three channels differ from one another, so a colour restored to white, or with channels
    // swapped, would fail.
    EXPECT_FLOAT_EQ(color().r, 0.2f);
    EXPECT_FLOAT_EQ(color().g, 0.4f);
    EXPECT_FLOAT_EQ(color().b, 0.6f);
}

} // namespace ChaseStageTests
