// The swarm stage (content/enemies/tables/entry2425.json): boss 001 ahead and the riders of 024 and 025 in every
// variant. The swarms beside the boss form their groups (one leader each, the first to join), their members' 2D
// bodies move with the flock, the near swarm strikes beside the boss one member at a time and returns to the
// flock, the far swarm throws its grenades at the boss, the leader's role passes on when it dies, and the shielded
// 025 pushes the player along the course with its blow. 20 s at 1/30 s from a fixed seed.

#include <gtest/gtest.h>

#include "engine/core/math/Rand.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletCaster.h"
#include "game/chase/enemy/mbChaseFlock.h"
#include "game/chase/enemy/types/cChaseEnemy024.h"
#include "game/chase/enemy/types/cChaseEnemy025.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/ios/JsonValue.h"
#include "tests/game/boss/BossTestFixture.h"
#include "tests/game/chase/enemy/RiderPrefabs.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace BossTests {

using namespace Tovrin1::Chase;

namespace {

struct SwarmEntry {
    eItemKind kind;
    int32_t posX = 0;
    int32_t frame = 0;
    std::vector<int32_t> target;
};

// The stage's rider rows (the boss is the stage's own), each entered at its step x 15 frames.
ios::JsonValue ReadTable(const char* name) {
    std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/enemies/tables/" + name);
    std::stringstream text;
    text << in.rdbuf();
    ios::JsonValue v;
    std::string error;
    EXPECT_TRUE(ios::ParseJson(text.str(), v, error)) << name << ": " << error;
    return v;
}

std::vector<SwarmEntry> ReadSwarm() {
    const ios::JsonValue v = ReadTable("entry2425.json");
    // The riders' target lists, by their row's index, from the stage's second entry table.
    std::map<int32_t, std::vector<int32_t>> lists;
    // Held whole: the loop would otherwise walk an array of a value already gone.
    const ios::JsonValue targets = ReadTable("entry2425_targets.json");
    for (const ios::JsonValue& row : targets.Find("m_Data")->array)
        lists[int32_t(row.Find("m_X")->number)].push_back(int32_t(row.Find("m_Target")->number));
    std::vector<SwarmEntry> rows;
    int32_t index = -1;
    for (const ios::JsonValue& row : v.Find("m_Data")->array) {
        ++index;
        const std::string name = row.Find("m_ItemKind")->string;
        if (name.rfind("ENEMY_", 0) != 0)
            continue;
        SwarmEntry e;
        for (int32_t k = 0; k < 1000; ++k)
            if (ToString(eItemKind(k)) == name)
                e.kind = eItemKind(k);
        e.posX = int32_t(row.Find("m_X")->number);
        e.frame = int32_t(row.Find("m_Z")->number) * 15;
        e.target = lists.count(index) ? lists[index] : std::vector<int32_t>{int32_t(row.Find("m_Target")->number)};
        rows.push_back(e);
    }
    return rows;
}

struct DamageAccess : cChaseEnemy {
    using cChaseEnemy::ExecDamage;
};

} // namespace

class RiderSwarmTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        GetScriptingRand().SetSeed(20261230);
    }
    void TearDown() override {
        ChaseStageTests::UnloadRiders();
        ChaseStageTests::ReleaseTemplates(m_Templates);
        BossTest::TearDown();
    }
    std::vector<Obj<TavroEngine::GameObject>> m_Templates;
};

TEST_F(RiderSwarmTest, SwarmsFlockBesideTheBossStrikeThrowAndPassTheLeadOn) {
    ChaseStageTests::RegisterRiderPrefabs(m_Templates);
    StartBossStage();
    SetBossDistance(10.0f);
    ASSERT_NE(mm->GetBoss(), nullptr);
    const std::vector<SwarmEntry> rows = ReadSwarm();
    ASSERT_EQ(rows.size(), 13u);
    std::vector<Ref<cChaseEnemy>> riders;
    std::set<std::string> strikes, grenades;
    float mostPush = 0;
    bool sleptAndWoke = false, nearSlept = false;
    int32_t leader = -1;
    bool leaderPassed = false;
    for (int32_t f = 0; f < 600; ++f) {
        for (const SwarmEntry& r : rows)
            if (r.frame == f) {
                const Ref<cChaseEnemy> e =
                    cChaseEnemy::CreateEnemy(r.kind <= eItemKind::ENEMY_024_05 ? 24 : 25, mm->gameObject());
                ASSERT_NE(e, nullptr);
                ASSERT_NE(e->EntryEnemy(mm->transform(), r.kind, r.posX, true, 0, r.target), nullptr)
                    << ToString(r.kind);
                mm->AddChaseEnemies(e);
                riders.push_back(e);
            }
        Step(1.0 / 30.0);
        for (const Ref<cChaseEnemy>& b : mm->GetBullets()) {
            if (RefAs<cChaseBulletE0245>(b) != nullptr || RefAs<cChaseBulletE0255>(b) != nullptr)
                strikes.insert(b->GetScriptClass().name);
            if (RefAs<cChaseBulletE0243>(b) != nullptr || RefAs<cChaseBulletE0253>(b) != nullptr)
                grenades.insert(b->GetScriptClass().name);
        }
        if (const Obj<cChasePlayer> p = mm->get_ChasePlayer(); p != nullptr)
            mostPush = std::max(mostPush, std::fabs(p->ZposAdd));
        // The near swarm of 024 (flock 2403): a striking member sleeps, and wakes when it is back.
        const Ref<cChaseEnemy024> near0 = RefAs<cChaseEnemy024>(riders.empty() ? nullptr : riders[0]);
        if (near0 != nullptr && near0->m_Beh != nullptr && near0->m_Beh->m_Flock != nullptr) {
            const Obj<mbChaseFlock> fl = near0->m_Beh->m_Flock;
            for (size_t i = 0; i < 3 && leader < 0; ++i)
                if (const Ref<cChaseEnemy024> m = RefAs<cChaseEnemy024>(riders[i]);
                    m->m_Beh->m_Flock != nullptr && m->m_Beh->m_Flock->m_IsLeader)
                    leader = int32_t(i);
            const int32_t sleeping = fl->GetFlockSleep(-1);
            nearSlept = nearSlept || sleeping > 0;
            sleptAndWoke = sleptAndWoke || (nearSlept && sleeping == 0);
        }
        // At 12 s the near swarm's leader dies to the weapon: its role passes to the member that joined second.
        if (f == 360 && leader >= 0) {
            const Ref<cChaseEnemy024> lead = RefAs<cChaseEnemy024>(riders[size_t(leader)]);
            ASSERT_EQ(lead->m_Beh->m_Flock->GetFlockCount(-1), 3);
            // The member that joined second, as the group lists them.
            const cChaseFlock& group = mbChaseFlock::m_FlockList[size_t(lead->m_Beh->m_Flock->GetFlockIndex())];
            const Obj<mbChaseFlock> next = group.flock[1];
            lead->m_HP = 0;
            ((*lead).*(&DamageAccess::ExecDamage))(100, 0);
            for (int32_t i = 0; i < 3; ++i)
                Step(1.0 / 30.0);
            leaderPassed = next->m_IsLeader && next->GetFlockCount(-1) == 2;
        }
    }
    EXPECT_GE(leader, 0) << "the near swarm has its leader";
    EXPECT_TRUE(leaderPassed);
    EXPECT_TRUE(sleptAndWoke) << "a member struck and returned to the flock";
    EXPECT_TRUE(strikes.count("cChaseBulletE0245") || strikes.count("cChaseBulletE0255")) << "a strike beside the boss";
    EXPECT_TRUE(grenades.count("cChaseBulletE0243") && grenades.count("cChaseBulletE0253"))
        << "both far swarms threw at the boss";
    EXPECT_FLOAT_EQ(mostPush, 15.0f) << "the shield blow pushed the player along the course";
}

} // namespace BossTests
