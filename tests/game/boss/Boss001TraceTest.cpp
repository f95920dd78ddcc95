// Boss 001's fight as one trace: a fixed seed, a virtual clock at 1/30 s, a three-phase boss table, and a director
// that holds the boss far or near and lands weapon hits through the stage's collision dispatch, until the boss has run
// far attacks A and B and near attacks A, B and C, dies, fades out and the stage asks for "Duel". Every frame writes a
// row (action, request, position, hit points, scheduler phase, projectiles by class, guides) that is compared with
// the golden file tests/support/boss/boss001.trace; TAVRO_UPDATE_GOLDEN=1 rewrites it instead. Each row also checks
// what the boss's description fixes, so a golden cannot bless a wrong run.

#include <gtest/gtest.h>

#include "engine/core/math/Rand.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBoss001Behaviour.h"
#include "game/boss/cChaseBoss001.h"
#include "game/boss/mbChaseBossAI.h"
#include "game/chase/hud/cBossGaugePanel.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/stage/ChaseStageRecords.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "game/model/cBattleParam.h"
#include "tests/game/boss/BossTestFixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace BossTests {

using A = cBossBehaviour::eAction;
using K = eStageParamKind;
using TavroEngine::GameObject;
using Tovrin1::GM::cBattleParam;

namespace {

Ref<System::Array<Ref<cChaseBossOne>>> Table(std::initializer_list<K> kinds) {
    auto table = MakeRef<System::Array<Ref<cChaseBossOne>>>(int32_t(kinds.size()));
    int32_t i = 0;
    for (K kind : kinds) {
        auto one = MakeRef<cChaseBossOne>();
        one->kind = kind;
        one->rate = 100;
        (*table)[i++] = one;
    }
    return table;
}

Ref<cChaseBossEntry> Phase(float hpRate, std::initializer_list<K> far, std::initializer_list<K> near) {
    auto e = MakeRef<cChaseBossEntry>();
    e->hpRate = hpRate;
    e->farInterval = e->nearInterval = 0.5f;
    e->farDuration = e->nearDuration = 1000;
    e->farTable = Table(far);
    e->nearTable = Table(near);
    return e;
}

std::string GoldenPath() {
    return std::string(TAVRO_SOURCE_DIR) + "/tests/support/boss/boss001.trace";
}

} // namespace

class Boss001TraceTest : public BossTest {};

TEST_F(Boss001TraceTest, FarAndNearAttacksByTheTableThenDeathAndOneDuel) {
    cChaseBossEntry::_data = MakeRef<System::Array<Ref<cChaseBossEntry>>>(3);
    (*cChaseBossEntry::_data)[0] = Phase(0.66f, {K::BOSS_ATTACK_A, K::BOSS_ATTACK_B}, {K::BOSS_ATTACK_NA});
    (*cChaseBossEntry::_data)[1] = Phase(0.33f, {K::BOSS_ATTACK_B}, {K::BOSS_ATTACK_NB});
    (*cChaseBossEntry::_data)[2] = Phase(0.0f, {K::BOSS_ATTACK_A}, {K::BOSS_ATTACK_NC});
    auto& enemy = cBattleParam::instance()->enemy;
    enemy.hp = enemy.hpMax = 30;
    RegisterTestShots();
    GetScriptingRand().SetSeed(1234);
    StartBossStage(1);
    const Obj<cBoss001Behaviour> beh = Behaviour();
    const Ref<Tovrin1::Chase::cChaseBoss001> boss = Boss();
    ASSERT_NE(beh, nullptr);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(mm->m_BossAI, nullptr);
    mm->m_BossAI->Setup();
    const Obj<GameObject> trueCamera = GameObject::Create(u"trueCamera");
    trueCamera->AddComponent<TavroEngine::Camera>();

    // The weapon: the player's sword touching the boss's body collision, brought by the collision dispatch.
    const Obj<GameObject> weapon = GameObject::Create(u"playerBombR");
    weapon->set_layer(cMakeMap::LAYER_HIT_PLAYER_WEP);
    weapon->AddComponent<cChaseAttackInfo>()->m_Kind = K::PLAYER_WEAPON;
    Obj<GameObject> bodyCollision;
    const auto collisions = boss->GetObject()->GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; i < collisions->Length(); ++i)
        if ((*collisions)[i]->gameObject()->name() == u"bodycollision")
            bodyCollision = (*collisions)[i]->gameObject();
    ASSERT_NE(bodyCollision, nullptr);

    // The director: far until far attacks A and B are done, then near; after near attack A the hits take the boss
    // into phase 1, after near B into phase 2, after near C to 0.
    std::set<A> done;
    int32_t stage = 0;
    int64_t hitsTo = enemy.hp;
    A lastAction = beh->m_Action;
    bool lastRunning = beh->m_ActionRunning;
    const A attacks[] = {A::ACTION_ATTACK_A, A::ACTION_ATTACK_B, A::ACTION_NEAR_ATTACK_A, A::ACTION_NEAR_ATTACK_B,
                         A::ACTION_NEAR_ATTACK_C};
    std::ostringstream trace;
    int64_t lastHp = enemy.hp;
    int32_t deathFrame = -1;
    size_t shotsBeforeNA = 0;
    const float frame = 1.0f / 30.0f;
    int32_t f = 0;
    for (; f < 5400; ++f) {
        const bool near = done.count(A::ACTION_ATTACK_A) && done.count(A::ACTION_ATTACK_B);
        SetBossDistance(near ? 10.0f : 40.0f);
        cChaseCamera::m_TrueCamera = trueCamera;
        if (enemy.hp > hitsTo) {
            const int64_t before = enemy.hp;
            bodyCollision->GetComponent<cChaseCollision>()->Dispatch(
                {{bodyCollision, weapon, bodyCollision->transform()->position(), TavroEngine::Vector3(0, 0, -1)}},
                true);
            ASSERT_LE(enemy.hp, before) << f;
        }
        Step(frame);

        // Attacks that ended this frame.
        if (lastRunning && (!beh->m_ActionRunning || beh->m_Action != lastAction))
            for (A a : attacks)
                if (lastAction == a)
                    done.insert(a);
        if (beh->m_Action == A::ACTION_NEAR_ATTACK_A && shotsBeforeNA == 0)
            shotsBeforeNA = shots.size() + 1;
        lastAction = beh->m_Action;
        lastRunning = beh->m_ActionRunning;
        if (stage == 0 && done.count(A::ACTION_NEAR_ATTACK_A)) {
            hitsTo = 18; // 60 %: phase 1
            stage = 1;
        } else if (stage == 1 && done.count(A::ACTION_NEAR_ATTACK_B)) {
            hitsTo = 9; // 30 %: phase 2
            stage = 2;
        } else if (stage == 2 && done.count(A::ACTION_NEAR_ATTACK_C)) {
            hitsTo = 0;
            stage = 3;
        }

        std::map<std::string, int32_t> byClass;
        for (const ShotRecord& s : shots)
            ++byClass[s.className.substr(s.className.size() - 4)];
        char row[256];
        std::snprintf(row, sizeof row, "%d %s %s %d x=%.3f z=%.3f ex=%.3f ez=%.3f hp=%lld ai=%d/%d shots=", f,
                      cBossBehaviour::ToString(beh->m_Action), cBossBehaviour::ToString(beh->m_NextAction),
                      int(beh->m_ActionRunning), beh->m_X, beh->m_Z, boss->m_X, boss->m_Z, (long long)enemy.hp,
                      mm->m_BossAI->m_Index, mm->m_BossAI->m_Phase);
        trace << row;
        for (const auto& [k, n] : byClass)
            trace << k << ":" << n << ",";
        const Ref<Tovrin1::Chase::cBossGaugePanel> gauge =
            mm->get_raceView() != nullptr ? mm->get_raceView()->get_bossGauge() : nullptr;
        char gaugeText[32];
        std::snprintf(gaugeText, sizeof gaugeText, " gauge=%.3f", gauge != nullptr ? gauge->hpGauge : -1.0f);
        trace << " guides=" << beh->m_Guides << gaugeText << "\n";
        if (gauge != nullptr && enemy.hp < enemy.hpMax) {
            ASSERT_NEAR(gauge->hpGauge, float(enemy.hp) / float(enemy.hpMax), 1e-4f)
                << "the gauge shows the hit: " << f;
        }

        // Checkpoints of every row.
        ASSERT_TRUE(std::isfinite(beh->m_X) && std::isfinite(beh->m_Z)) << f;
        ASSERT_LE(enemy.hp, lastHp) << "hit points only fall: " << f;
        lastHp = enemy.hp;
        if (beh->m_ActionRunning && beh->m_Action != A::ACTION_DEAD && beh->m_Action != A::ACTION_RESTART) {
            ASSERT_LE(std::fabs(beh->m_X), 2.5f + 1e-3f) << "the boss keeps to the road: " << f;
        }
        if (enemy.hp == 0 && deathFrame < 0)
            deathFrame = f;
        // The death sequence steers the boss for its 10 s of fading (the stage has changed scene by then).
        if (deathFrame >= 0 && f > deathFrame + 1 && f < deathFrame + 10 * 30) {
            ASSERT_EQ(beh->m_Action, A::ACTION_DEAD) << f;
        }
        if (deathFrame >= 0 && f > deathFrame + 11 * 30)
            break;
    }
    const std::string text = trace.str();

    // What the fight must have shown. No effect template is loaded in this run: every attack went on without them.
    EXPECT_EQ(cBoss001Behaviour::m_SpinAttack_00Org, nullptr);
    EXPECT_EQ(cBoss001Behaviour::m_Aria_Demo_00Org, nullptr);
    for (A a : attacks)
        EXPECT_TRUE(done.count(a)) << cBossBehaviour::ToString(a);
    std::vector<float> grenades;
    int32_t mines = 0;
    for (size_t i = 0; i < shots.size(); ++i) {
        if (shots[i].className.ends_with("0013") && grenades.size() < 6)
            grenades.push_back(shots[i].args.tx);
        if (shots[i].className.ends_with("0015")) {
            ++mines;
            EXPECT_EQ(shots[i].args.tz, 40.0f);
            EXPECT_EQ(shots[i].args.LIFE_SPAN3, 1.6f);
        }
    }
    ASSERT_EQ(grenades.size(), 6u) << "near attack A throws six grenades";
    const float expectX[] = {-2.25f, -1.35f, -0.45f, 0.45f, 1.35f, 2.25f};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(grenades[i], expectX[i], 1e-4f) << i;
    EXPECT_EQ(mines, 1) << "near attack B shoots one mine";
    EXPECT_GE(beh->m_Guides, 3) << "the attacks' guides";
    ASSERT_GE(deathFrame, 0) << "the boss died";
    EXPECT_EQ(cBattleParam::instance()->defeatBossCount, 1);
    const auto fades = boss->GetObject()->GetComponentsInChildren<Eff_EnemyFade2>(true);
    ASSERT_GT(fades->Length(), 0);
    EXPECT_TRUE((*fades)[0]->reverse) << "the boss fades out";
    int32_t duels = 0;
    for (const std::string& s : loadedScenes)
        duels += s == "Duel";
    EXPECT_EQ(duels, 1) << "the stage asks for the duel once";

    // The golden comparison (or its rewrite, asked for explicitly).
    if (const char* update = std::getenv("TAVRO_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
        std::ofstream(GoldenPath()) << text;
        return;
    }
    std::ifstream in(GoldenPath());
    ASSERT_TRUE(in.good()) << "no golden at " << GoldenPath() << " (TAVRO_UPDATE_GOLDEN=1 writes it)";
    std::stringstream golden;
    golden << in.rdbuf();
    std::istringstream a(golden.str()), b(text);
    std::string la, lb;
    int32_t line = 0;
    while (true) {
        const bool ha = bool(std::getline(a, la)), hb = bool(std::getline(b, lb));
        ++line;
        if (!ha && !hb)
            break;
        ASSERT_EQ(ha ? la : "<end>", hb ? lb : "<end>") << "trace line " << line;
    }
}

} // namespace BossTests
