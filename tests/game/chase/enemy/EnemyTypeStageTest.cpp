// Each type's own stage, as the content holds it (content/enemies/tables/entryNNNN.json): the stage's entry hub
// enters the entries in table order at their distances, refuses the short list (logged once), the kinds attack
// with their behaviours, sounds and projectiles, and die to the hits of the type's input file (weapon hits, a fence
// hit, a hit during a freeze), each counted once; 20 s of stage time at 1/30 s from a fixed seed, traced against a
// golden file. The content's prefabs, animators and sound prefabs carry what the type's classes read.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/bullet/cChaseBulletHit.h"
#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/enemy/types/cChaseEnemy004.h"
#include "game/chase/enemy/types/cChaseEnemy005.h"
#include "game/chase/enemy/types/cChaseEnemy006.h"
#include "game/chase/enemy/types/cChaseEnemy007.h"
#include "game/chase/enemy/types/cChaseEnemy008.h"
#include "game/chase/enemy/types/cChaseEnemy010.h"
#include "game/chase/enemy/types/cChaseEnemy011.h"
#include "game/chase/enemy/types/cChaseEnemy012.h"
#include "game/chase/enemy/types/cChaseEnemy014.h"
#include "game/chase/enemy/types/cChaseEnemy015.h"
#include "game/chase/enemy/types/cChaseEnemy016.h"
#include "game/chase/enemy/types/cChaseEnemy017.h"
#include "game/chase/enemy/types/cChaseEnemy018.h"
#include "game/chase/enemy/types/cChaseEnemy019.h"
#include "game/chase/enemy/types/cChaseEnemy020.h"
#include "game/chase/enemy/types/cChaseEnemy021.h"
#include "game/chase/enemy/types/cChaseEnemy022.h"
#include "game/chase/enemy/types/cChaseEnemy023.h"
#include "game/chase/enemy/types/cChaseEnemy028.h"
#include "game/chase/enemy/types/cChaseEnemy029.h"
#include "game/chase/enemy/types/cChaseEnemy030.h"
#include "game/chase/enemy/types/cChaseEnemy031.h"
#include "game/chase/enemy/types/cChaseEnemy032.h"
#include "game/chase/enemy/types/cChaseEnemy033.h"
#include "game/chase/enemy/types/cChaseEnemy034.h"
#include "game/chase/enemy/types/cChaseEnemy044.h"
#include "game/chase/enemy/types/cChaseEnemy046.h"
#include "game/chase/enemy/types/cChaseEnemy047.h"
#include "game/chase/enemy/types/cChaseEnemy052.h"
#include "game/chase/enemy/types/cChaseEnemy056.h"
#include "game/chase/enemy/types/cChaseEnemy057.h"
#include "game/chase/enemy/types/cChaseEnemy058.h"
#include "game/chase/enemy/types/cChaseEnemy060.h"
#include "game/chase/enemy/types/cChaseEnemy065.h"
#include "game/chase/enemy/types/cChaseEnemy068.h"
#include "game/chase/enemy/types/cChaseEnemy080.h"
#include "game/chase/enemy/types/cChaseEnemy084.h"
#include "game/chase/enemybehaviours/mbChaseEnemy057.h"
#include "game/chase/enemybehaviours/mbChaseEnemy060.h"
#include "game/chase/enemybehaviours/mbChaseEnemy065.h"
#include "game/chase/enemybehaviours/mbChaseEnemy068.h"
#include "game/chase/enemybehaviours/mbChaseEnemy084.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/chase/stage/mbChaseEnemyEntry.h"
#include "game/model/cBattleDamage.h"
#include "game/model/cBattleParam.h"
#include "platform/ios/JsonValue.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using AI = cChaseEnemy::eAIState;

namespace {

ios::JsonValue ReadJson(const std::string& relative) { return ReadSourceJson(relative); }

eItemKind KindNamed(const std::string& name) {
    for (int32_t k = 0; k < 1000; ++k)
        if (ToString(eItemKind(k)) == name)
            return eItemKind(k);
    ADD_FAILURE() << "no kind " << name;
    return eItemKind::NONE;
}

// One scripted hit of the input file: at `frame`, on the entered enemy number `enemy` (in entry order).
struct ScriptedHit {
    int32_t frame = 0;
    int32_t enemy = 0;
    std::string how; // "weapon" (a hit of weapon level `level`), "fence", "freeze" (frozen as by thunder, then hit)
    int32_t level = 1;
};

std::vector<ScriptedHit> ReadHits(const std::string& relative) {
    std::vector<ScriptedHit> hits;
    std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/" + relative);
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        ios::JsonValue v;
        std::string error;
        EXPECT_TRUE(ios::ParseJson(line, v, error)) << line << ": " << error;
        ScriptedHit h;
        h.frame = int32_t(v.Find("frame")->number);
        h.enemy = int32_t(v.Find("enemy")->number);
        h.how = v.Find("hit")->string;
        if (const ios::JsonValue* l = v.Find("weapon_level"))
            h.level = int32_t(l->number);
        hits.push_back(h);
    }
    return hits;
}

// The causes of death a stage run's enemies end with.
constexpr auto kWeapon = cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON;
constexpr auto kFence = cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE;
constexpr auto kLifeLimit = cChaseEnemy::eCauseOfDeath::SUICIDE;
constexpr auto kAlive = cChaseEnemy::eCauseOfDeath::NOTHING;

// A count of a run's map, 0 when the key never came.
int32_t Count(const std::map<std::string, int32_t>& m, const std::string& key) {
    const auto it = m.find(key);
    return it == m.end() ? 0 : it->second;
}

} // namespace

class EnemyTypeStageTest : public ChaseEnemyTest {
protected:
    // What a stage run saw.
    struct Run {
        std::vector<std::string> entered; // object names, in entry order
        std::vector<Ref<cChaseEnemy>> enemies;
        std::map<std::string, int32_t> bullets; // projectiles made, per class
        std::map<std::string, int32_t> sounds;  // sounds started, per id
        int32_t defeated = 0;
        std::string log;
    };

    // What every stage run ends with: each entered enemy's cause of death in entry order, the kills counted once
    // each, and every enemy removed from the stage.
    static void ExpectDeaths(const Run& run, std::initializer_list<cChaseEnemy::eCauseOfDeath> causes,
                             int32_t defeated) {
        ASSERT_EQ(run.enemies.size(), causes.size());
        size_t i = 0;
        for (const cChaseEnemy::eCauseOfDeath cause : causes) {
            EXPECT_EQ(run.enemies[i]->GetCauseOfDeath(), cause) << "enemy " << i;
            ++i;
        }
        EXPECT_EQ(run.defeated, defeated);
        for (const Ref<cChaseEnemy>& e : run.enemies)
            EXPECT_EQ(e->m_State, AI::AI_STATE_NONE) << "removed: " << e->TraceEai();
    }

    // Plays stage `stage` (entryNNNN.json) for `frames` frames with the hits of `hitsFile`.
    Run Play(const std::string& stage, const std::string& hitsFile, int32_t frames) {
        Run run;
        const Obj<mbChaseEnemyEntry> hub = mm->m_EntryEnemy;
        EXPECT_NE(hub, nullptr);
        if (hub == nullptr)
            return run;
        const int32_t now = int32_t((mm->m_FrameSum + mm->m_ClipTime) * cMakeMap::SEC2FRAME);
        hub->m_Entries.clear();
        const ios::JsonValue table = ReadJson("content/enemies/tables/" + stage);
        // The enemies that read several values have them in the stage's second entry table, by their row's index.
        std::map<int32_t, std::vector<int32_t>> lists;
        const std::string targets = stage.substr(0, stage.size() - 5) + "_targets.json";
        if (std::ifstream(std::string(TAVRO_SOURCE_DIR) + "/content/enemies/tables/" + targets).good()) {
            // Held whole: the loop would otherwise walk an array of a value already gone.
            const ios::JsonValue targetTable = ReadJson("content/enemies/tables/" + targets);
            for (const ios::JsonValue& row : targetTable.Find("m_Data")->array)
                lists[int32_t(row.Find("m_X")->number)].push_back(int32_t(row.Find("m_Target")->number));
        }
        for (const ios::JsonValue& row : table.Find("m_Data")->array) {
            mbChaseEnemyEntry::Entry e;
            e.kind = KindNamed(row.Find("m_ItemKind")->string);
            e.lane = int32_t(row.Find("m_X")->number);
            // The stage's own placement: step x 30 frames of the rail from the stage's start.
            e.frame = now + int32_t(row.Find("m_Z")->number) * 30;
            const int32_t index = int32_t(hub->m_Entries.size());
            e.target = lists.count(index) ? lists[index] : std::vector<int32_t>{int32_t(row.Find("m_Target")->number)};
            hub->m_Entries.push_back(e);
        }
        hub->m_Next = 0;
        hub->m_LastFrame = now;
        hub->m_Entered = 0;
        const std::vector<ScriptedHit> hits = ReadHits(hitsFile);
        // The hit flash loads its template from this test's registry (another program's test may have left it
        // loaded from its own).
        cChaseBulletH001::unload();
        // The damage's spread held at its middle, so the trace's hit points are the same in every run.
        Tovrin1::GM::cBattleDamage::random01 = [] { return 0.5f; };
        LogCapture log;
        const int32_t defeated = Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount;
        std::vector<Ref<cChaseEnemy>> seen;
        for (int32_t f = 0; f < frames; ++f) {
            const size_t before = mm->get_ChaseEnemies().size();
            Frame();
            for (size_t i = before; i < mm->get_ChaseEnemies().size(); ++i) {
                run.enemies.push_back(mm->get_ChaseEnemies()[i]);
                run.entered.push_back(mm->get_ChaseEnemies()[i]->GetObject()->name().ToUTF8());
            }
            for (const Ref<cChaseEnemy>& b : mm->GetBullets())
                if (std::find(seen.begin(), seen.end(), b) == seen.end()) {
                    // Held, so a later projectile never reuses a counted one's address.
                    seen.push_back(b);
                    ++run.bullets[b->GetScriptClass().name];
                }
            for (const ScriptedHit& h : hits) {
                if (h.frame != f || h.enemy >= int32_t(run.enemies.size()))
                    continue;
                cChaseEnemy& e = *run.enemies[size_t(h.enemy)];
                if (h.how == "fence") {
                    if (e.GetObject() != nullptr)
                        mm->GetEnemyFenceHit().push_back(
                            e.GetObject()->GetComponentInChildren<cChaseCollision>()->gameObject());
                    continue;
                }
                if (h.how == "freeze" && e.get_Move2D() != nullptr) {
                    e.get_Move2D()->m_Freeze = true;
                    e.get_Move2D()->SetDirection(0, 0);
                    e.m_FreezeCount = cChaseEnemy::THUNDER_FREEZE_COUNT;
                }
                WeaponHit(e, h.level);
            }
            for (const std::string& s : soundsThisFrame)
                ++run.sounds[s];
            TraceFrame(f);
        }
        Tovrin1::GM::cBattleDamage::random01 = nullptr;
        run.defeated = Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount - defeated;
        run.log = log.Text();
        return run;
    }
};

// Stage 4: two attacking gunships (kind 01) and one that only appears (kind 02). The
// first dies to the weapon while it fires (one hit survived first), the second to a fence after its marks, the third to
// a hit while frozen; each attacking one laid its marks and fired at them.
TEST_F(EnemyTypeStageTest, Stage0004GunshipsMarkFireAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_004_HP, 200);
    SetParam(eStageParamKind::ENEMY_004_PARTICLE, 3);
    const Run run = Play("entry0004.json", "tests/support/golden/chase/stage0004_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"ENEMY_004_01", "ENEMY_004_01", "ENEMY_004_02"}));
    // A mission of the world rides this stage: no entry of it is refused.
    EXPECT_EQ(run.log.find("needs 5 target values"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 3u);
    ExpectDeaths(run, {kWeapon, kFence, kWeapon}, 3);
    // The first lays its 4 marks and dies while it fires; the second lays its 3 marks before the fence.
    EXPECT_GE(run.bullets.at("cChaseBulletE0041"), 7);
    EXPECT_GE(run.bullets.at("cChaseBulletE0042"), 1);
    EXPECT_GE(run.sounds.at("se_chase_rotorwasp_shot"), 1);
    EXPECT_EQ(run.sounds.at("se_chase_rotorwasp_fly_loop"), 3);
    EXPECT_EQ(run.sounds.at("se_sword_hit_02"), 1) << "the one hit it survived";
    CompareGolden("stage0004");
}

// Stage 17: a slasher placed by the course data (kind 01) and two from behind the player (03 and 04, swaying first
// right and left), then a short list (refused). The first dies to the weapon while it sways (one hit survived), the
// second to a fence, the third to a hit while frozen.
TEST_F(EnemyTypeStageTest, Stage0017SlashersSwayAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_017_HP, 300);
    SetParam(eStageParamKind::ENEMY_017_PARTICLE, 4);
    const Run run = Play("entry0017.json", "tests/support/golden/chase/stage0017_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy017_01", "ENEMY_017_03", "ENEMY_017_04"}));
    EXPECT_NE(run.log.find("cChaseEnemy017: entry ENEMY_017_01 needs 7 target values, has 1"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 3u);
    ExpectDeaths(run, {kWeapon, kFence, kWeapon}, 3);
    EXPECT_EQ(run.sounds.at("se_chase_slasher_motor_loop"), 3);
    // The hit survived, then each death's two: the hit's (or the fence's) and the death sequence's.
    EXPECT_EQ(run.sounds.at("se_sword_hit_02"), 1 + 2 + 2 + 2);
    CompareGolden("stage0017");
}

// Stage 20: two cacti (the second skips its needles), a declined kind and a short list (both refused, the first
// logged). The first dies to the weapon during its taunt, the second to a hit while frozen.
TEST_F(EnemyTypeStageTest, Stage0020CactiRunTauntAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_020_HP, 250);
    SetParam(eStageParamKind::ENEMY_020_PARTICLE, 3);
    const Run run = Play("entry0020.json", "tests/support/golden/chase/stage0020_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy020_01", "enemy020_01"}));
    EXPECT_NE(run.log.find("cChaseEnemy020: entry ENEMY_020_02 is a kind this type declines"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 2u);
    ExpectDeaths(run, {kWeapon, kWeapon}, 2);
    EXPECT_EQ(run.sounds.at("se_chase_cactus_cross_light"), 2);
    EXPECT_EQ(run.sounds.at("se_chase_cactus_cry"), 1) << "the hit it survived, outside the run state";
    CompareGolden("stage0020");
}

// Stage 22: three casters, a declined kind and a short list (refused). The first dies to the weapon before it
// warps (one hit survived), the second to a fence, the third to a hit while frozen; each one that lived to its
// cast fired its bullet.
TEST_F(EnemyTypeStageTest, Stage0022CastersWarpCastAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_022_HP, 200);
    SetParam(eStageParamKind::ENEMY_022_PARTICLE, 3);
    const Run run = Play("entry0022.json", "tests/support/golden/chase/stage0022_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy022_01", "enemy022_01", "enemy022_01"}));
    EXPECT_NE(run.log.find("cChaseEnemy022: entry ENEMY_022_03 is a kind this type declines"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 3u);
    ExpectDeaths(run, {kWeapon, kFence, kWeapon}, 3);
    EXPECT_EQ(run.sounds.at("se_appear"), 3);
    EXPECT_EQ(run.sounds.at("se_chase_wispmask_cry"), 1);
    CompareGolden("stage0022");
}

// Stage 23: a fire caster, an ice caster and a third fire caster, a declined kind and a short list (refused). The
// first dies to the weapon (one hit survived), the ice caster to a fence after its ice, the third to a hit while
// frozen.
TEST_F(EnemyTypeStageTest, Stage0023CastersThrowFireAndIceAndDie) {
    StartRace();
    RegisterCasterEffects();
    SetParam(eStageParamKind::ENEMY_023_HP, 220);
    SetParam(eStageParamKind::ENEMY_023_PARTICLE, 3);
    const Run run = Play("entry0023.json", "tests/support/golden/chase/stage0023_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy023_01", "enemy023_02", "enemy023_01"}));
    EXPECT_NE(run.log.find("cChaseEnemy023: entry ENEMY_023_04 is a kind this type declines"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 3u);
    ExpectDeaths(run, {kWeapon, kFence, kWeapon}, 3);
    EXPECT_EQ(run.bullets.at("cChaseBulletE0236"), 1) << "the ice caster's ice";
    EXPECT_EQ(run.sounds.at("se_chase_nightmare_make_ice"), 1);
    CompareGolden("stage0023");
}

// Stage 24: the riders' jump-in shot (its 5 s life at double age ends it), the grenade drift and the side attack;
// a swarm kind without a boss and a short list (both refused, logged). The drifting one dies to a fence, the side
// attacker to a hit while frozen after one hit survived.
TEST_F(EnemyTypeStageTest, Stage0024RidersJumpThrowAimAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_024_HP, 260);
    SetParam(eStageParamKind::ENEMY_024_PARTICLE, 3);
    const Run run = Play("entry0024.json", "tests/support/golden/chase/stage0024_hits.jsonl", 600);
    EXPECT_EQ(run.entered,
              (std::vector<std::string>{"enemy024(Clone)", "enemy024(Clone)", "enemy024(Clone)", "enemy024(Clone)"}));
    // The swarm kind enters on this stage without a boss; its attack ends at its first look for one.
    EXPECT_NE(run.log.find("the swarm attack needs a boss on the stage"), std::string::npos);
    EXPECT_NE(run.log.find("cChaseEnemy024: entry ENEMY_024_02 needs 8 target values, has 2"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 4u);
    ExpectDeaths(run, {kLifeLimit, kFence, kWeapon, kAlive}, 2); // the life limit is no kill; the swarm just leaves
    EXPECT_EQ(Count(run.bullets, "cChaseBulletE0244"), 1) << "the jump-in shot";
    EXPECT_GE(Count(run.bullets, "cChaseBulletE0241"), 1) << "a grenade before the fence";
    EXPECT_EQ(Count(run.sounds, "se_chase_haldor_zako_engine_loop"), 4);
    CompareGolden("stage0024");
}

// Stage 25: the shield blow and the side attack, the refused kind 05 and a short list. The shielded one dies to
// the weapon after its blow, the side attacker to a fence.
TEST_F(EnemyTypeStageTest, Stage0025ShieldedRidersBlowAimAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_025_HP, 300);
    SetParam(eStageParamKind::ENEMY_025_PARTICLE, 3);
    const Run run = Play("entry0025.json", "tests/support/golden/chase/stage0025_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy025(Clone)", "enemy025(Clone)"}));
    EXPECT_NE(run.log.find("cChaseEnemy025: entry ENEMY_025_05 is not a kind of this type"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 2u);
    ExpectDeaths(run, {kWeapon, kFence}, 2);
    EXPECT_EQ(Count(run.sounds, "se_chase_haldor_shield_loop"), 1);
    CompareGolden("stage0025");
}

// Stage 26: a provoking rider (its provoke drains the player's energy), one without a provoke, a refused kind and
// a short list (refused, logged). The first dies to the weapon during its provoke after a hit it survived, the
// second to a fence.
TEST_F(EnemyTypeStageTest, Stage0026ProvokingRidersDrainAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_026_HP, 220);
    SetParam(eStageParamKind::ENEMY_026_PARTICLE, 3);
    mm->AddEnergy(100);
    const Run run = Play("entry0026.json", "tests/support/golden/chase/stage0026_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy026_01", "enemy026_02"}));
    EXPECT_NE(run.log.find("cChaseEnemy026: entry ENEMY_026_03 is a kind this type declines"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 2u);
    ExpectDeaths(run, {kWeapon, kFence}, 2);
    EXPECT_EQ(Count(run.sounds, "se_chase_sennai_engine_loop"), 2);
    EXPECT_GE(Count(run.sounds, "se_chase_sennai_steal_energy"), 1);
    CompareGolden("stage0026");
}

// Stage 27: a gun-firing rider (weave, aim, volley), one without a shot, a refused kind and a short list. The first
// dies to a hit while frozen after its volley, the second to a fence.
TEST_F(EnemyTypeStageTest, Stage0027GunRidersWeaveFireAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_027_HP, 240);
    SetParam(eStageParamKind::ENEMY_027_PARTICLE, 3);
    const Run run = Play("entry0027.json", "tests/support/golden/chase/stage0027_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy027_01", "enemy027_02"}));
    EXPECT_NE(run.log.find("cChaseEnemy027: entry ENEMY_027_03 is a kind this type declines"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 2u);
    ExpectDeaths(run, {kWeapon, kFence}, 2);
    EXPECT_GE(Count(run.sounds, "se_chase_sennai_shot"), 6) << "a volley: a shot every 0.15 s for 1 s";
    EXPECT_GE(Count(run.sounds, "se_chase_sennai_standby"), 1);
    CompareGolden("stage0027");
}

// Stage 21: three beasts (patterns 1, 3 and 4). Only the second dies, to a fence, and fades out; the weapon hits
// on the first and the hit while frozen on the third take their hit points to 0 and no more: they run their
// patterns out and go.
TEST_F(EnemyTypeStageTest, Stage0021BeastsRunAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_021_HP, 150);
    SetParam(eStageParamKind::ENEMY_021_PARTICLE, 2);
    const Run run = Play("entry0021.json", "tests/support/golden/chase/stage0021_hits.jsonl", 600);
    ASSERT_EQ(run.enemies.size(), 3u);
    EXPECT_EQ(run.enemies[0]->m_Type, cChaseEnemy::eAIType::AI_PATTERN1);
    EXPECT_EQ(run.enemies[2]->m_Type, cChaseEnemy::eAIType::AI_PATTERN4);
    EXPECT_EQ(run.enemies[0]->m_HP, 0);
    EXPECT_EQ(run.enemies[2]->m_HP, 0);
    ExpectDeaths(run, {cChaseEnemy::eCauseOfDeath::NOTHING, kFence, cChaseEnemy::eCauseOfDeath::NOTHING}, 1);
    CompareGolden("stage0021");
}

// Stages 18 and 19: a drill attacker, a typhoon attacker and two weavers each. The drill attacker dies to the
// weapon as it attacks, the typhoon attacker to a fence, the first weaver to a hit while frozen; the second weaver
// weaves its 3 s and drops back until it is removed.
TEST_F(EnemyTypeStageTest, Stages0018And0019SpinnersAttackWeaveAndDie) {
    for (const int32_t type : {18, 19}) {
        SCOPED_TRACE(type);
        if (mm == nullptr)
            StartRace();
        trace.clear();
        const bool is18 = type == 18;
        SetParam(is18 ? eStageParamKind::ENEMY_018_HP : eStageParamKind::ENEMY_019_HP, 250);
        const std::string stage = is18 ? "0018" : "0019";
        const Run run = Play("entry" + stage + ".json", "tests/support/golden/chase/stage0018_hits.jsonl", 600);
        ASSERT_EQ(run.enemies.size(), 4u);
        EXPECT_EQ(run.entered[0], is18 ? "enemy018_01" : "enemy019_01");
        ExpectDeaths(run, {kWeapon, kFence, kWeapon, kAlive}, 3);
        CompareGolden("stage" + stage);
    }
}

// Stage 14: a bomb of each of patterns 1, 2 and 3, kind 04 and a short list (refused). The first dies to the weapon
// while it swells, the second to a fence, the third to a hit while frozen.
TEST_F(EnemyTypeStageTest, Stage0014BombsSwellSwingHomeAndDie) {
    StartRace();
    RegisterBombEffects();
    SetParam(eStageParamKind::ENEMY_014_HP, 150);
    const Run run = Play("entry0014.json", "tests/support/golden/chase/stage0014_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy014_01", "enemy014_02", "enemy014_03"}));
    EXPECT_NE(run.log.find("cChaseEnemy014: entry ENEMY_014_04 is not a kind of this type"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 3u);
    ExpectDeaths(run, {kWeapon, kFence, kWeapon}, 3);
    CompareGolden("stage0014");
}

// Stages 15 and 16: a marker bomb of each of patterns 1, 2 and 3, and kind 04 (refused). The first dies to the
// weapon while it flies in, the second to a fence, the third to a hit while frozen.
TEST_F(EnemyTypeStageTest, Stages0015And0016MarkerBombsDie) {
    for (const int32_t type : {15, 16}) {
        SCOPED_TRACE(type);
        if (mm == nullptr) {
            StartRace();
            RegisterBombEffects();
        }
        trace.clear();
        const bool is15 = type == 15;
        SetParam(is15 ? eStageParamKind::ENEMY_015_HP : eStageParamKind::ENEMY_016_HP, 120);
        const std::string stage = is15 ? "0015" : "0016";
        const Run run = Play("entry" + stage + ".json", "tests/support/golden/chase/stage0015_hits.jsonl", 600);
        ASSERT_EQ(run.enemies.size(), 3u);
        EXPECT_EQ(run.entered[0], is15 ? "enemy015_01" : "enemy016_01");
        ExpectDeaths(run, {kWeapon, kFence, kWeapon}, 3);
        CompareGolden("stage" + stage);
    }
}

// Stage 11: two searchlights and a refused kind. The first dies to the weapon while it hovers (one hit survived),
// the second to a hit while frozen.
TEST_F(EnemyTypeStageTest, Stage0011SearchlightsSweepAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_011_HP, 180);
    const Run run = Play("entry0011.json", "tests/support/golden/chase/stage0011_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy011_01", "enemy011_01"}));
    EXPECT_NE(run.log.find("cChaseEnemy011: entry ENEMY_011_02 is a kind this type declines"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 2u);
    ExpectDeaths(run, {kWeapon, kWeapon}, 2);
    CompareGolden("stage0011");
}

// Stages 105 and 6 (types 005 and 006): the four kinds of each gunship (no entry is refused: every kind reads the one
// value an entry always carries). The first dies to the weapon while it flies (one hit survived), the fence hit leaves
// the second flying (the gunships have no fence death), the third dies to a hit while frozen, and the survivors finish
// their runs and are removed; the runs shell the base points and the drill dives.
TEST_F(EnemyTypeStageTest, Stages0105And0006GunshipsShellDiveAndDie) {
    StartRace();
    for (const char* num : {"0105", "0006"}) {
        SCOPED_TRACE(num);
        const bool five = num[1] == '1';
        SetParam(five ? eStageParamKind::ENEMY_005_HP : eStageParamKind::ENEMY_006_HP, 200);
        SetParam(five ? eStageParamKind::ENEMY_005_PARTICLE : eStageParamKind::ENEMY_006_PARTICLE, 3);
        trace.clear();
        const Run run = Play(std::string("entry") + num + ".json",
                             std::string("tests/support/golden/chase/stage") + num + "_hits.jsonl", 600);
        const std::string k = five ? "ENEMY_005_0" : "ENEMY_006_0";
        ASSERT_EQ(run.entered.size(), 4u);
        EXPECT_EQ(run.entered[0], k + "1");
        EXPECT_EQ(run.entered[1], k + "2");
        EXPECT_EQ(run.entered[2], k + "3");
        EXPECT_EQ(run.entered[3].rfind(five ? "enemy005" : "enemy006", 0), 0u) << "the drill keeps the prefab's name";
        EXPECT_EQ(run.enemies[0]->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
        EXPECT_EQ(run.enemies[1]->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::NOTHING) << "no fence death";
        EXPECT_EQ(run.enemies[2]->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
        EXPECT_EQ(run.defeated, 2);
        for (const Ref<cChaseEnemy>& e : run.enemies)
            EXPECT_EQ(e->m_State, AI::AI_STATE_NONE) << "removed: " << e->TraceEai();
        EXPECT_EQ(run.sounds.at("se_chase_vortane_fly_loop"), 4);
        EXPECT_GE(run.sounds.at("se_chase_vortane_bomb_hit"), 4) << "the second's four bombs at least";
        EXPECT_EQ(run.sounds.at("se_chase_vortane_drill_loop"), 1);
        EXPECT_EQ(run.sounds.at("se_chase_vortane_explosion"), 2);
        CompareGolden(std::string("stage") + num);
    }
}

// Stages 8 and 10: the armed runners' dash, attack A (010: the rise behind), attack D and attack E, then a dash with
// a short list (refused, logged). The dash dies to the weapon (one hit survived); on stage 8 attack A dies to a fence
// and attack D to a hit while frozen, and attack E lunges and is removed behind the player; on stage 10 the rise
// behind is gone once risen, attack D dies to a fence and attack E to a hit while frozen.
TEST_F(EnemyTypeStageTest, Stages0008And0010RunnersDashLungeAndDie) {
    StartRace();
    for (const char* num : {"0008", "0010"}) {
        SCOPED_TRACE(num);
        const bool eight = num[3] == '8';
        SetParam(eight ? eStageParamKind::ENEMY_008_HP : eStageParamKind::ENEMY_010_HP, 160);
        SetParam(eight ? eStageParamKind::ENEMY_008_PARTICLE : eStageParamKind::ENEMY_010_PARTICLE, 2);
        trace.clear();
        const Run run = Play(std::string("entry") + num + ".json",
                             std::string("tests/support/golden/chase/stage") + num + "_hits.jsonl", 600);
        const std::string name = eight ? "enemy008" : "enemy010";
        EXPECT_EQ(run.entered, (std::vector<std::string>{name, name, name, name}));
        EXPECT_NE(run.log.find(eight ? "cChaseEnemy008: entry ENEMY_008_01 needs 7 target values, has 3"
                                     : "cChaseEnemy010: entry ENEMY_010_02 needs 7 target values, has 1"),
                  std::string::npos);
        ASSERT_EQ(run.enemies.size(), 4u);
        using C = cChaseEnemy::eCauseOfDeath;
        const std::vector<C> causes =
            eight ? std::vector<C>{C::HIT_TO_WEAPON, C::HIT_TO_FENCE, C::HIT_TO_WEAPON, C::NOTHING}
                  : std::vector<C>{C::HIT_TO_WEAPON, C::NOTHING, C::HIT_TO_FENCE, C::HIT_TO_WEAPON};
        for (size_t i = 0; i < causes.size(); ++i)
            EXPECT_EQ(run.enemies[i]->GetCauseOfDeath(), causes[i]) << i;
        EXPECT_EQ(run.defeated, 3);
        for (const Ref<cChaseEnemy>& e : run.enemies)
            EXPECT_EQ(e->m_State, AI::AI_STATE_NONE) << "removed: " << e->TraceEai();
        CompareGolden(std::string("stage") + num);
    }
}

// The mixed stage 9: a gunship, a searchlight, a flying bomb and a slasher enter one after another, each runs its
// attack; the gunship dies to the weapon (one hit survived), the searchlight to a fence, the bomb to a hit while
// frozen, and the slasher finishes its run; every one is removed.
TEST_F(EnemyTypeStageTest, Stage0009MixedStageEntersEveryTypeInTurn) {
    StartRace();
    RegisterBombEffects();
    for (const auto& [kind, hp] : {std::pair{eStageParamKind::ENEMY_004_HP, 200},
                                   {eStageParamKind::ENEMY_011_HP, 180},
                                   {eStageParamKind::ENEMY_014_HP, 150},
                                   {eStageParamKind::ENEMY_017_HP, 300}})
        SetParam(kind, float(hp));
    const Run run = Play("entry0009.json", "tests/support/golden/chase/stage0009_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"ENEMY_004_01", "enemy011_01", "enemy014_01", "enemy017_01"}));
    ASSERT_EQ(run.enemies.size(), 4u);
    using C = cChaseEnemy::eCauseOfDeath;
    const std::vector<C> causes{C::HIT_TO_WEAPON, C::HIT_TO_FENCE, C::HIT_TO_WEAPON, C::NOTHING};
    for (size_t i = 0; i < causes.size(); ++i)
        EXPECT_EQ(run.enemies[i]->GetCauseOfDeath(), causes[i]) << i;
    EXPECT_EQ(run.defeated, 3);
    for (const Ref<cChaseEnemy>& e : run.enemies)
        EXPECT_EQ(e->m_State, AI::AI_STATE_NONE) << "removed: " << e->TraceEai();
    EXPECT_GE(run.bullets.at("cChaseBulletE0041"), 1) << "the gunship's marks";
    EXPECT_GE(run.sounds.at("se_chase_oculith_seach_loop"), 1) << "the searchlight's sweep";
    CompareGolden("stage0009");
}

// Stage 12: three searchlights with lasers, a short list (refused, logged) and a refused kind. The first dies to the
// weapon while it hovers (one hit survived), the second to a fence, the third to a hit while frozen.
TEST_F(EnemyTypeStageTest, Stage0012SearchlightsSwingTheirLasersAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_012_HP, 200);
    const Run run = Play("entry0012.json", "tests/support/golden/chase/stage0012_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy012_01", "enemy012_01", "enemy012_01"}));
    EXPECT_NE(run.log.find("cChaseEnemy012: entry ENEMY_012_01 needs 7 target values, has 5"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 3u);
    EXPECT_EQ(run.enemies[0]->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
    EXPECT_EQ(run.enemies[1]->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE);
    EXPECT_EQ(run.enemies[2]->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
    EXPECT_EQ(run.defeated, 3);
    for (const Ref<cChaseEnemy>& e : run.enemies)
        EXPECT_EQ(e->m_State, AI::AI_STATE_NONE) << "removed: " << e->TraceEai();
    EXPECT_EQ(run.sounds.at("se_chase_oculith_flap_loop"), 3);
    CompareGolden("stage0012");
}

// Stage 52: two blizzard casters, a refused kind and a short list (logged). The first dies to the weapon in its
// blizzard (one hit survived), the second to a hit while frozen in its own; each cast its circle and raised its
// blizzard first.
TEST_F(EnemyTypeStageTest, Stage0052BlizzardCastersCastAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_052_HP, 240);
    SetParam(eStageParamKind::ENEMY_052_PARTICLE, 3);
    const Run run = Play("entry0052.json", "tests/support/golden/chase/stage0052_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy052_01", "enemy052_01"}));
    EXPECT_NE(run.log.find("cChaseEnemy052: entry ENEMY_052_02 is a kind this type declines"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 2u);
    ExpectDeaths(run, {kWeapon, kWeapon}, 2);
    EXPECT_EQ(Count(run.bullets, "cChaseBulletE0521"), 2) << "each raised its blizzard";
    EXPECT_EQ(Count(run.sounds, "se_magic_cast"), 2);
    EXPECT_EQ(Count(run.sounds, "se_chase_thornvane_cross_light"), 2);
    EXPECT_GE(Count(run.sounds, "se_chase_thornvane_blizzard_loop"), 2);
    CompareGolden("stage0052");
}

// Stage 56: two flying rushers, a refused kind and a short list (logged). The first dies to the weapon while it
// hovers (one hit survived), the second to a fence after its rush began; the second rushed with its trail.
TEST_F(EnemyTypeStageTest, Stage0056RushersHoverRushAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_056_HP, 200);
    SetParam(eStageParamKind::ENEMY_056_PARTICLE, 3);
    const Run run = Play("entry0056.json", "tests/support/golden/chase/stage0056_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy056_01", "enemy056_01"}));
    EXPECT_NE(run.log.find("cChaseEnemy056: entry ENEMY_056_03 is a kind this type declines"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 2u);
    ExpectDeaths(run, {kWeapon, kFence}, 2);
    EXPECT_EQ(Count(run.bullets, "cChaseBulletE0561"), 1) << "the second's shoot-out flash";
    EXPECT_EQ(Count(run.sounds, "se_chase_garuda_flap"), 2);
    EXPECT_EQ(Count(run.sounds, "se_chase_thunderbird_rush"), 1);
    CompareGolden("stage0056");
}

// Stage 57: a rusher and a thunder caster of 057, a refused kind and a short list (logged). The rusher dies to the
// weapon while it hovers (one hit survived); the caster casts, sends its thunder line along its facing and dies to
// a fence.
TEST_F(EnemyTypeStageTest, Stage0057ThunderFlyersRushCastAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_057_HP, 220);
    SetParam(eStageParamKind::ENEMY_057_PARTICLE, 3);
    const Run run = Play("entry0057.json", "tests/support/golden/chase/stage0057_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy057_01", "enemy057_02"}));
    EXPECT_NE(run.log.find("cChaseEnemy057: entry ENEMY_057_03 is a kind this type declines"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 2u);
    ExpectDeaths(run, {kWeapon, kFence}, 2);
    EXPECT_EQ(Count(run.bullets, "cChaseBulletE0572"), 1) << "the caster's thunder line";
    EXPECT_EQ(Count(run.sounds, "se_magic_cast"), 1);
    EXPECT_EQ(Count(run.sounds, "se_chase_thunderbird_spark_loop"), 1);
    CompareGolden("stage0057");
}

// Stage 60: a rusher and an acid spitter of 060, a refused kind and a short list (logged). The rusher dies to the
// weapon while it appears (one hit survived); the spitter closes in, circles (its collision plane off from then
// on: no fence reaches it), spits its acid and dies to the weapon.
TEST_F(EnemyTypeStageTest, Stage0060AcidHoverersRushSpitAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_060_HP, 200);
    SetParam(eStageParamKind::ENEMY_060_PARTICLE, 3);
    const Run run = Play("entry0060.json", "tests/support/golden/chase/stage0060_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy060_01", "enemy060_02"}));
    EXPECT_NE(run.log.find("cChaseEnemy060: entry ENEMY_060_03 is a kind this type declines"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 2u);
    ExpectDeaths(run, {kWeapon, kWeapon}, 2);
    EXPECT_EQ(Count(run.bullets, "cChaseBulletE0601"), 1) << "the spitter's acid";
    EXPECT_EQ(Count(run.sounds, "se_chase_kaikichuu_charge"), 1);
    CompareGolden("stage0060");
}

// Stage 65: two acid riders (kind 01 riding back first, kind 02 forwards), a refused kind and a short list (logged).
// The first dies to the weapon while it rides (one hit survived) and slides back; the second releases its acid and
// dies to a fence (no energy).
TEST_F(EnemyTypeStageTest, Stage0065AcidRidersRideReleaseAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_065_HP, 200);
    SetParam(eStageParamKind::ENEMY_065_PARTICLE, 3);
    const Run run = Play("entry0065.json", "tests/support/golden/chase/stage0065_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy065_01", "enemy065_02"}));
    EXPECT_NE(run.log.find("cChaseEnemy065: entry ENEMY_065_03 is a kind this type declines"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 2u);
    ExpectDeaths(run, {kWeapon, kFence}, 2);
    EXPECT_EQ(Count(run.bullets, "cChaseBulletE0651"), 1) << "the second rider's acid";
    EXPECT_EQ(Count(run.sounds, "se_chase_aepyornis_smoke"), 1);
    CompareGolden("stage0065");
}

// Stage 68: a fire bandit that throws its wall, an ice bandit without a first weave (no throw), and a short list
// (logged). The first dies to the weapon after its throw (one hit survived), the second to a fence.
TEST_F(EnemyTypeStageTest, Stage0068BanditsWeaveThrowAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_068_HP, 220);
    SetParam(eStageParamKind::ENEMY_068_PARTICLE, 3);
    const Run run = Play("entry0068.json", "tests/support/golden/chase/stage0068_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy068_01", "enemy068_01"}));
    EXPECT_NE(run.log.find("cChaseEnemy068: entry ENEMY_068_03 needs 10 target values, has 3"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 2u);
    ExpectDeaths(run, {kWeapon, kFence}, 2);
    EXPECT_EQ(Count(run.bullets, "cChaseBulletE0681"), 1) << "the fire bandit's bomb";
    EXPECT_EQ(Count(run.bullets, "cChaseBulletE0682"), 1) << "its fire wall";
    EXPECT_EQ(Count(run.sounds, "se_chase_bandit_throw"), 1);
    CompareGolden("stage0068");
}

// Stage 84: a clawing beast and an ice caster, a refused kind and a short list (logged). The first dies to the
// weapon while it falls back (one hit survived), the second to a fence after its ice fell.
TEST_F(EnemyTypeStageTest, Stage0084BeastsClawCastIceAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_084_HP, 200);
    SetParam(eStageParamKind::ENEMY_084_PARTICLE, 3);
    const Run run = Play("entry0084.json", "tests/support/golden/chase/stage0084_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy084_01", "enemy084_02"}));
    EXPECT_NE(run.log.find("cChaseEnemy084: entry ENEMY_084_03 is a kind this type declines"), std::string::npos);
    ASSERT_EQ(run.enemies.size(), 2u);
    ExpectDeaths(run, {kWeapon, kFence}, 2);
    EXPECT_EQ(Count(run.bullets, "cChaseBulletE0841"), 1) << "the caster's ice";
    EXPECT_EQ(Count(run.sounds, "se_chase_thornvale_magic_cast"), 1);
    CompareGolden("stage0084");
}

// The content's prefab of each type names its behaviour, carries the nodes its classes look up, and its animator
// and sound prefab hold every parameter and sound id the classes use.
// Stage 28: a passing beast, a clawing one, a casting one, a refused kind and a short list. The first dies to the
// weapon (one hit survived), the second to a fence, the caster to a hit while frozen.
TEST_F(EnemyTypeStageTest, Stage0028FireBeastsPassClawCastAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_028_HP, 200);
    SetParam(eStageParamKind::ENEMY_028_PARTICLE, 3);
    const Run run = Play("entry0028.json", "tests/support/golden/chase/stage0028_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy028_01", "enemy028_02", "enemy028_03"}));
    EXPECT_NE(run.log.find("cChaseEnemy028: entry ENEMY_028_04 is a kind this type declines"), std::string::npos);
    ExpectDeaths(run, {kWeapon, kFence, kWeapon}, 3);
    EXPECT_EQ(run.sounds.at("se_appear"), 3);
    CompareGolden("stage0028");
}

// Stage 29: a draining caster and a thunder caster, a refused kind and a short list. The drainer dies to the weapon
// (one hit survived), the thunder caster to a hit while frozen.
TEST_F(EnemyTypeStageTest, Stage0029WingedCastersDrainCastAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_029_HP, 220);
    SetParam(eStageParamKind::ENEMY_029_PARTICLE, 3);
    const Run run = Play("entry0029.json", "tests/support/golden/chase/stage0029_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy029_01", "enemy029_02"}));
    EXPECT_NE(run.log.find("cChaseEnemy029: entry ENEMY_029_03 is a kind this type declines"), std::string::npos);
    ExpectDeaths(run, {kWeapon, kWeapon}, 2);
    CompareGolden("stage0029");
}

// Stages 30 and 31: three bombs each, a refused kind and a short list. The first dies to the weapon in its
// approach (one hit survived), the second to a fence, the third to a hit while frozen; none explodes.
TEST_F(EnemyTypeStageTest, Stage0030BombsApproachAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_030_HP, 150);
    SetParam(eStageParamKind::ENEMY_030_PARTICLE, 3);
    const Run run = Play("entry0030.json", "tests/support/golden/chase/stage0030_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy030_01", "enemy030_01", "enemy030_01"}));
    EXPECT_NE(run.log.find("cChaseEnemy030: entry ENEMY_030_02 is not a kind of this type"), std::string::npos);
    ExpectDeaths(run, {kWeapon, kFence, kWeapon}, 3);
    EXPECT_EQ(Count(run.bullets, "cChaseBulletE0303"), 0);
    CompareGolden("stage0030");
}

TEST_F(EnemyTypeStageTest, Stage0031IceBombsApproachAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_031_HP, 150);
    SetParam(eStageParamKind::ENEMY_031_PARTICLE, 3);
    const Run run = Play("entry0031.json", "tests/support/golden/chase/stage0031_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy031_01", "enemy031_01", "enemy031_01"}));
    EXPECT_NE(run.log.find("cChaseEnemy031: entry ENEMY_031_04 is not a kind of this type"), std::string::npos);
    ExpectDeaths(run, {kWeapon, kFence, kWeapon}, 3);
    EXPECT_EQ(Count(run.bullets, "cChaseBulletE0313"), 0);
    CompareGolden("stage0031");
}

// Stage 32: a spark bomb, a pair and a jumping one, a refused kind and a short list. The first dies to the
// weapon in its swell (one hit survived), the pair's partner to a fence in the swell, which leaves the leader to
// circle alone and vanish, the jumper to a hit while frozen in its flight.
TEST_F(EnemyTypeStageTest, Stage0032ThunderBombsChargePairJumpAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_032_HP, 150);
    SetParam(eStageParamKind::ENEMY_032_PARTICLE, 3);
    const Run run = Play("entry0032.json", "tests/support/golden/chase/stage0032_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy032_01", "enemy032_02", "enemy032_02", "enemy032_03"}));
    EXPECT_NE(run.log.find("cChaseEnemy032: entry ENEMY_032_04 is not a kind of this type"), std::string::npos);
    ExpectDeaths(run, {kWeapon, kAlive, kFence, kWeapon}, 3);
    EXPECT_EQ(Count(run.bullets, "cChaseBulletE0326"), 1) << "the pair's notice line";
    EXPECT_EQ(Count(run.bullets, "cChaseBulletE0324"), 0) << "no thunder line without the partner";
    EXPECT_EQ(Count(run.bullets, "cChaseBulletE0323"), 0) << "nobody discharged";
    CompareGolden("stage0032");
}

// Stage 33: a tornado bomb that survives a hit and blows its tornado out, a jumping one killed while frozen.
TEST_F(EnemyTypeStageTest, Stage0033TornadoBombsWhirlJumpAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_033_HP, 150);
    SetParam(eStageParamKind::ENEMY_033_PARTICLE, 3);
    const Run run = Play("entry0033.json", "tests/support/golden/chase/stage0033_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy033_01", "enemy033_02"}));
    EXPECT_NE(run.log.find("cChaseEnemy033: entry ENEMY_033_03 is not a kind of this type"), std::string::npos);
    ExpectDeaths(run, {kAlive, kWeapon}, 1);
    EXPECT_EQ(Count(run.bullets, "cChaseBulletE0333"), 1);
    CompareGolden("stage0033");
}

// Stage 34: three masked casters, a refused kind and a short list; weapon (one hit survived), fence, frozen hit.
TEST_F(EnemyTypeStageTest, Stage0034MaskedCastersWaitAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_034_HP, 180);
    SetParam(eStageParamKind::ENEMY_034_PARTICLE, 3);
    const Run run = Play("entry0034.json", "tests/support/golden/chase/stage0034_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy034_01", "enemy034_01", "enemy034_01"}));
    EXPECT_NE(run.log.find("cChaseEnemy034: entry ENEMY_034_03 is not a kind of this type"), std::string::npos);
    ExpectDeaths(run, {kWeapon, kFence, kWeapon}, 3);
    EXPECT_EQ(run.sounds.at("se_appear"), 3);
    CompareGolden("stage0034");
}

// Stage 44: three rushing riders (the second without weaving), a refused kind and a short list; weapon (one hit
// survived), fence, frozen hit.
TEST_F(EnemyTypeStageTest, Stage0044RushingRidersRideAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_044_HP, 230);
    SetParam(eStageParamKind::ENEMY_044_PARTICLE, 3);
    const Run run = Play("entry0044.json", "tests/support/golden/chase/stage0044_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy044_01", "enemy044_01", "enemy044_01"}));
    EXPECT_NE(run.log.find("cChaseEnemy044: entry ENEMY_044_02 is not a kind of this type"), std::string::npos);
    ExpectDeaths(run, {kWeapon, kFence, kWeapon}, 3);
    CompareGolden("stage0044");
}

// Stage 46: a rushing caster and two fan casters, a refused kind and a short list; weapon (one hit survived),
// fence, frozen hit.
TEST_F(EnemyTypeStageTest, Stage0046FireCastersRushCastAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_046_HP, 210);
    SetParam(eStageParamKind::ENEMY_046_PARTICLE, 3);
    const Run run = Play("entry0046.json", "tests/support/golden/chase/stage0046_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy046_01", "enemy046_02", "enemy046_02"}));
    EXPECT_NE(run.log.find("cChaseEnemy046: entry ENEMY_046_03 is a kind this type declines"), std::string::npos);
    ExpectDeaths(run, {kWeapon, kFence, kWeapon}, 3);
    CompareGolden("stage0046");
}

// Stage 47: the ice twin of stage 46 (a rush, two casts), killed as 046's are.
TEST_F(EnemyTypeStageTest, Stage0047IceCastersRushCastAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_047_HP, 210);
    SetParam(eStageParamKind::ENEMY_047_PARTICLE, 3);
    const Run run = Play("entry0047.json", "tests/support/golden/chase/stage0047_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy047_01", "enemy047_02", "enemy047_02"}));
    EXPECT_NE(run.log.find("cChaseEnemy047: entry ENEMY_047_03 is a kind this type declines"), std::string::npos);
    ExpectDeaths(run, {kWeapon, kFence, kWeapon}, 3);
    CompareGolden("stage0047");
}

// Stage 80: the winged creature's tail attack and its tornado, a refused kind and a short list; the first dies to
// the weapon (one hit survived), the second to a hit while frozen.
TEST_F(EnemyTypeStageTest, Stage0080WingedCreaturesDashThrowTornadoesAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_080_HP, 230);
    SetParam(eStageParamKind::ENEMY_080_PARTICLE, 3);
    const Run run = Play("entry0080.json", "tests/support/golden/chase/stage0080_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy080_01", "enemy080_02"}));
    EXPECT_NE(run.log.find("cChaseEnemy080: entry ENEMY_080_03 is not a kind of this type"), std::string::npos);
    ExpectDeaths(run, {kWeapon, kWeapon}, 2);
    CompareGolden("stage0080");
}

// Stage 58: the fire rushers (boss 065's summons) down the middle and from the side, a refused kind and a short
// list; the first dies to the weapon (one hit survived), the second to a hit while frozen.
TEST_F(EnemyTypeStageTest, Stage0058FireRushersHoverRushAndDie) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_058_HP, 200);
    SetParam(eStageParamKind::ENEMY_058_PARTICLE, 3);
    const Run run = Play("entry0058.json", "tests/support/golden/chase/stage0058_hits.jsonl", 600);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy058_01", "enemy058_01"}));
    EXPECT_NE(run.log.find("cChaseEnemy058: entry ENEMY_058_02 is not a kind of this type"), std::string::npos);
    ExpectDeaths(run, {kWeapon, kWeapon}, 2);
    CompareGolden("stage0058");
}

// Stage 120, the mixed stage of types 028 to 046: the fire beast, the winged caster, a bomb, a thunder pair, a tornado
// bomb, the rushing rider and the fire caster enter in turn and attack (the pair's line, the tornado); the first
// dies to the weapon.
TEST_F(EnemyTypeStageTest, Stage0120MixedCastersAndBombsEnterInTurn) {
    StartRace();
    const Run run = Play("entry0120.json", "tests/support/golden/chase/stage0120_hits.jsonl", 900);
    EXPECT_EQ(run.entered, (std::vector<std::string>{"enemy028_03", "enemy029_02", "enemy030_01", "enemy032_02",
                                                     "enemy032_02", "enemy033_01", "enemy044_01", "enemy046_02"}));
    ASSERT_FALSE(run.enemies.empty());
    EXPECT_EQ(run.enemies[0]->GetCauseOfDeath(), kWeapon);
    EXPECT_EQ(Count(run.bullets, "cChaseBulletE0324"), 1) << "the pair's thunder line";
    EXPECT_EQ(Count(run.bullets, "cChaseBulletE0333"), 1) << "the tornado";
    EXPECT_EQ(Count(run.bullets, "cChaseBulletE0461"), 3) << "the fan of fireballs";
    CompareGolden("stage0120");
}

TEST(EnemyTypeContent, PrefabsAnimatorsAndSoundsHoldWhatTheClassesRead) {
    const ios::JsonValue parts = ReadJson("content/parts/enemies.json");
    std::map<std::string, const ios::JsonValue*> byPath;
    for (const ios::JsonValue& a : parts.Find("bundles")->array.at(0).Find("assets")->array)
        byPath[a.Find("path")->string] = &a;
    struct Row {
        std::string num, se; // no sound prefab: the prefab's clip list holds `clips` clips
        std::vector<std::string> sounds, params;
        size_t clips = 0;
    };
    const mbChaseEnemy004 b004;
    const mbChaseEnemy017 b017;
    const mbChaseEnemy020 b020;
    const mbChaseEnemy022 b022;
    const mbChaseEnemy023 b023;
    const mbChaseEnemy007 b007;
    const mbChaseEnemy011 b011;
    const mbChaseEnemy012 b012;
    const mbChaseEnemy014 b014;
    const mbChaseEnemy005 b005;
    const std::vector<std::string> gunship = {b005.STATE_DEATH.ToUTF8(), b005.STATE_DIRECTION.ToUTF8(),
                                              b005.STATE_ATTACK1.ToUTF8(), b005.STATE_ATTACK2.ToUTF8(),
                                              b005.STATE_ATTACK2_DIRECTION.ToUTF8()};
    const mbChaseEnemy008 b008;
    const mbChaseEnemy010 b010;
    const mbChaseEnemy028 b028;
    const mbChaseEnemy029 b029;
    const mbChaseEnemy030 b030;
    const mbChaseEnemy031 b031;
    const mbChaseEnemy032 b032;
    const mbChaseEnemy033 b033;
    const mbChaseEnemy034 b034;
    const mbChaseEnemy044 b044;
    const mbChaseEnemy046 b046;
    const mbChaseEnemy047 b047;
    std::vector<Row> rows = {
        {"008",
         "en_007001",
         {b008.SE_APPEAR.ToUTF8(), b008.SE_RUN_LOOP.ToUTF8(), b008.SE_SWORD_HIT.ToUTF8()},
         {b008.STATE_DEATH.ToUTF8(), b008.STATE_DAMAGE.ToUTF8(), b008.STATE_ATTACK_BACK.ToUTF8()}},
        {"010", "", {}, {b010.STATE_DEATH.ToUTF8(), b010.STATE_DAMAGE.ToUTF8(), b010.STATE_ATTACK_BACK.ToUTF8()}, 5},
        {"005", "", {}, gunship, 7},
        {"006", "", {}, gunship, 7},
        {"012",
         "en_011001",
         {b012.SE_APPEAR.ToUTF8(), b012.SE_FLY_LOOP.ToUTF8(), b012.SE_SEARCH_LOOP.ToUTF8(), b012.SE_FLASHEYE.ToUTF8(),
          b012.SE_LASER_LOOP.ToUTF8(), b012.SE_CRY.ToUTF8(), b012.SE_SWORD_HIT.ToUTF8()},
         {b012.STATE_DEATH.ToUTF8(), b012.STATE_DAMAGE.ToUTF8(), b012.STATE_ATTACK1.ToUTF8(),
          b012.STATE_LOOP_OFF.ToUTF8()}},
        {"011",
         "en_011001",
         {b011.SE_APPEAR.ToUTF8(), b011.SE_FLY_LOOP.ToUTF8(), b011.SE_SEARCH_LOOP.ToUTF8(), b011.SE_FLASHEYE.ToUTF8(),
          b011.SE_LASER_LOOP.ToUTF8(), b011.SE_CRY.ToUTF8(), b011.SE_SWORD_HIT.ToUTF8()},
         {b011.STATE_DEATH.ToUTF8(), b011.STATE_DAMAGE.ToUTF8(), b011.STATE_ATTACK1.ToUTF8(),
          b011.STATE_LOOP_OFF.ToUTF8()}},
        {"007",
         "en_007001",
         {b007.SE_APPEAR.ToUTF8(), b007.SE_RUN_LOOP.ToUTF8(), b007.SE_SWORD_HIT.ToUTF8()},
         {b007.STATE_DEATH.ToUTF8(), b007.STATE_DAMAGE.ToUTF8(), b007.STATE_ATTACK_BACK.ToUTF8()}},
        {"014",
         "en_014001",
         {b014.SE_APPEAR.ToUTF8(), b014.SE_FLY_LOOP.ToUTF8(), b014.SE_CHARGE.ToUTF8(), b014.SE_EXPLOSION.ToUTF8(),
          b014.SE_SWELL.ToUTF8(), b014.SE_SWORD_HIT.ToUTF8()},
         {b014.STATE_DEATH.ToUTF8(), b014.STATE_DAMAGE.ToUTF8(), b014.STATE_ATTACK003.ToUTF8(),
          b014.STATE_ATTACK004.ToUTF8()}},
        {"023",
         "en_023001",
         {b023.SE_APPEAR.ToUTF8(), b023.SE_RUN_LOOP.ToUTF8(), b023.SE_MAGIC_CAST.ToUTF8(), b023.SE_WARP.ToUTF8(),
          b023.SE_WARP_OUT.ToUTF8(), b023.SE_FIRE.ToUTF8(), b023.SE_CRY.ToUTF8(), b023.SE_MAKE_ICE.ToUTF8(),
          b023.SE_FALL_ICE.ToUTF8(), b023.SE_CRASH_ICE.ToUTF8(), b023.SE_SWORD_HIT.ToUTF8()},
         {b023.STATE_DEATH.ToUTF8(), b023.STATE_DAMAGE.ToUTF8(), b023.STATE_ATTACK2.ToUTF8(),
          b023.STATE_APPEAR.ToUTF8(), b023.STATE_DISAPPEAR.ToUTF8()}},
        {"022",
         "en_022001",
         {b022.SE_APPEAR.ToUTF8(), b022.SE_RUN_LOOP.ToUTF8(), b022.SE_WARP.ToUTF8(), b022.SE_WARP_OUT.ToUTF8(),
          b022.SE_SHOT.ToUTF8(), b022.SE_CRY.ToUTF8(), b022.SE_SWORD_HIT.ToUTF8()},
         {b022.STATE_DEATH.ToUTF8(), b022.STATE_DAMAGE.ToUTF8(), b022.STATE_ATTACK2.ToUTF8(),
          b022.STATE_APPEAR.ToUTF8(), b022.STATE_DISAPPEAR.ToUTF8()}},
        {"020",
         "en_020001",
         {b020.SE_CROSS_LIGHT.ToUTF8(), b020.SE_RUN_LOOP.ToUTF8(), b020.SE_JUMP.ToUTF8(), b020.SE_CRY.ToUTF8(),
          b020.SE_SWORD_HIT.ToUTF8()},
         {b020.STATE_DEATH.ToUTF8(), b020.STATE_DAMAGE.ToUTF8(), b020.STATE_ATTACK2.ToUTF8(),
          b020.STATE_PROVOCATION.ToUTF8()}},
        {"017",
         "en_017001",
         {b017.SE_MOTOR_LOOP.ToUTF8(), b017.SE_SWORD_HIT.ToUTF8()},
         {b017.STATE_DEATH_RIGHT.ToUTF8(), b017.STATE_DEATH_LEFT.ToUTF8(), b017.STATE_DAMAGE_RR.ToUTF8(),
          b017.STATE_DAMAGE_LL.ToUTF8(), b017.STATE_DAMAGE_RB.ToUTF8(), b017.STATE_DAMAGE_LB.ToUTF8(),
          b017.STATE_DAMAGE_RIGHT1.ToUTF8(), b017.STATE_DAMAGE_LEFT1.ToUTF8(), b017.STATE_RIGHT_ROTATION.ToUTF8(),
          b017.STATE_RIGHT_ROTATION_SW.ToUTF8(), b017.STATE_LEFT_ROTATION.ToUTF8(),
          b017.STATE_LEFT_ROTATION_SW.ToUTF8(), b017.STATE_ATTACK003.ToUTF8()}},
        {"004",
         "en_004001",
         {b004.SE_FLY_LOOP.ToUTF8(), b004.SE_SHOT.ToUTF8(), b004.SE_SWORD_HIT.ToUTF8()},
         {b004.STATE_DEATH.ToUTF8(), b004.STATE_DAMAGE.ToUTF8(), b004.STATE_ATTACK1.ToUTF8()}},
        // Types 028 and 029.
        {"028",
         "en_028001",
         {b028.SE_APPEAR.ToUTF8(), b028.SE_RUN_LOOP.ToUTF8(), b028.SE_MAGIC_CAST.ToUTF8(), b028.SE_FIRE.ToUTF8(),
          b028.SE_FIRE_HIT.ToUTF8(), b028.SE_CRY.ToUTF8(), b028.SE_SWORD_HIT.ToUTF8()},
         {b028.STATE_DEATH.ToUTF8(), b028.STATE_DAMAGE.ToUTF8(), b028.STATE_ATTACK1.ToUTF8(),
          b028.STATE_DIRECTION.ToUTF8()}},
        {"029",
         "en_029001",
         {b029.SE_APPEAR.ToUTF8(), b029.SE_FLY_LOOP.ToUTF8(), b029.SE_CRY.ToUTF8(), b029.SE_MAGIC_CAST.ToUTF8(),
          b029.SE_MAGIC_CIRCLE.ToUTF8(), b029.SE_DRAIN_LOOP.ToUTF8(), b029.SE_BULLET.ToUTF8(), b029.SE_RECOVER.ToUTF8(),
          b029.SE_THUNDER_LOOP.ToUTF8(), b029.SE_MISS.ToUTF8(), b029.SE_SWORD_HIT.ToUTF8()},
         {b029.STATE_DEATH.ToUTF8(), b029.STATE_DAMAGE.ToUTF8(), b029.STATE_ATTACK1.ToUTF8()}},
        {"030",
         "en_030001",
         {b030.SE_APPEAR.ToUTF8(), b030.SE_FLY_LOOP.ToUTF8(), b030.SE_SWELL.ToUTF8(), b030.SE_CHARGE.ToUTF8(),
          b030.SE_EXPLOSION.ToUTF8(), b030.SE_SWORD_HIT.ToUTF8()},
         {b030.STATE_DEATH.ToUTF8(), b030.STATE_DAMAGE.ToUTF8(), b030.STATE_ATTACK004.ToUTF8()}},
        {"031",
         "en_031001",
         {b031.SE_APPEAR.ToUTF8(), b031.SE_FLY_LOOP.ToUTF8(), b031.SE_SWELL.ToUTF8(), b031.SE_CHARGE.ToUTF8(),
          b031.SE_EXPLOSION.ToUTF8(), b031.SE_MAKE_ICE.ToUTF8(), b031.SE_CRASH_ICE.ToUTF8(),
          b031.SE_SWORD_HIT.ToUTF8()},
         {b031.STATE_DEATH.ToUTF8(), b031.STATE_DAMAGE.ToUTF8(), b031.STATE_ATTACK004.ToUTF8()}},
        {"032",
         "en_032001",
         {b032.SE_APPEAR.ToUTF8(), b032.SE_FLY_LOOP.ToUTF8(), b032.SE_SWELL.ToUTF8(), b032.SE_CHARGE.ToUTF8(),
          b032.SE_SPARK.ToUTF8(), b032.SE_SHOCK.ToUTF8(), b032.SE_SWORD_HIT.ToUTF8()},
         {b032.STATE_DEATH.ToUTF8(), b032.STATE_DAMAGE.ToUTF8(), b032.STATE_ATTACK006.ToUTF8(),
          b032.STATE_ATTACK007.ToUTF8(), b032.STATE_LOOP_OFF.ToUTF8()}},
        {"033",
         "en_033001",
         {b033.SE_APPEAR.ToUTF8(), b033.SE_FLY_LOOP.ToUTF8(), b033.SE_SWELL.ToUTF8(), b033.SE_CHARGE.ToUTF8(),
          b033.SE_TORNADO.ToUTF8(), b033.SE_SWORD_HIT.ToUTF8()},
         {b033.STATE_DEATH.ToUTF8(), b033.STATE_DAMAGE.ToUTF8(), b033.STATE_ATTACK005.ToUTF8(),
          b033.STATE_ATTACK007.ToUTF8(), b033.STATE_LOOP_OFF.ToUTF8()}},
        {"034",
         "en_034001",
         {b034.SE_APPEAR.ToUTF8(), b034.SE_RUN_LOOP.ToUTF8(), b034.SE_CRY.ToUTF8(), b034.SE_SWORD_HIT.ToUTF8()},
         {b034.STATE_DEATH.ToUTF8(), b034.STATE_DAMAGE.ToUTF8()}},
        {"044",
         "en_026001",
         {b044.SE_MOVE.ToUTF8(), b044.SE_RUSH.ToUTF8(), b044.SE_SPEED_UP.ToUTF8(), b044.SE_TURN.ToUTF8(),
          b044.SE_SWORD_HIT.ToUTF8()},
         {b044.STATE_DAMAGE_R.ToUTF8(), b044.STATE_DAMAGE_L.ToUTF8(), b044.STATE_DEATH_L.ToUTF8(),
          b044.STATE_DEATH_R.ToUTF8(), b044.STATE_RUSH.ToUTF8(), b044.STATE_DIRECTION.ToUTF8()}},
        {"046",
         "en_046001",
         {b046.SE_APPEAR.ToUTF8(), b046.SE_RUN_LOOP.ToUTF8(), b046.SE_MAGIC_CAST.ToUTF8(), b046.SE_FIRE.ToUTF8(),
          b046.SE_FIRE_HIT.ToUTF8(), b046.SE_CRY.ToUTF8(), b046.SE_SWORD_HIT.ToUTF8()},
         {b046.STATE_DEATH.ToUTF8(), b046.STATE_DAMAGE.ToUTF8(), b046.STATE_ATTACK1.ToUTF8(),
          b046.STATE_DIRECTION.ToUTF8()}},
    };
    rows.push_back(
        {"047",
         "en_047001",
         {b047.SE_APPEAR.ToUTF8(), b047.SE_RUN_LOOP.ToUTF8(), b047.SE_MAGIC_CAST.ToUTF8(), b047.SE_FALL_ICE.ToUTF8(),
          b047.SE_CRASH_ICE.ToUTF8(), b047.SE_CRY.ToUTF8(), b047.SE_SWORD_HIT.ToUTF8()},
         {b047.STATE_DEATH.ToUTF8(), b047.STATE_DAMAGE.ToUTF8(), b047.STATE_ATTACK1.ToUTF8(),
          b047.STATE_DIRECTION.ToUTF8()}});
    // 057 plays 056's sound prefab.
    const mbChaseEnemy057 b057;
    rows.push_back({"057",
                    "en_056001",
                    {b057.SE_APPEAR.ToUTF8(), b057.SE_MOVE.ToUTF8(), b057.SE_DASH.ToUTF8(), b057.SE_MAGIC_CAST.ToUTF8(),
                     b057.SE_THUNDER.ToUTF8(), b057.SE_SWORD_HIT.ToUTF8()},
                    {b057.STATE_DEATH.ToUTF8(), b057.STATE_DAMAGE.ToUTF8(), b057.STATE_DASH.ToUTF8(),
                     b057.STATE_MAGIC_CAST.ToUTF8(), b057.STATE_ESCAPE.ToUTF8()}});
    const mbChaseEnemy060 b060;
    rows.push_back({"060",
                    "en_060001",
                    {b060.SE_APPEAR.ToUTF8(), b060.SE_MOVE.ToUTF8(), b060.SE_ACID_CHARGE.ToUTF8(),
                     b060.SE_RUSH.ToUTF8(), b060.SE_SWORD_HIT.ToUTF8()},
                    {b060.STATE_DEATH.ToUTF8(), b060.STATE_DAMAGE.ToUTF8(), b060.STATE_HOVERING.ToUTF8(),
                     b060.STATE_RUSH.ToUTF8(), b060.STATE_HIT_WALL.ToUTF8(), b060.STATE_ACID.ToUTF8()}});
    const mbChaseEnemy065 b065;
    rows.push_back(
        {"065",
         "en_065001",
         {b065.SE_APPEAR.ToUTF8(), b065.SE_MOVE.ToUTF8(), b065.SE_SMOKE.ToUTF8(), b065.SE_SWORD_HIT.ToUTF8()},
         {b065.STATE_DEATH.ToUTF8(), b065.STATE_DAMAGE.ToUTF8(), b065.STATE_ATTACK.ToUTF8(),
          b065.STATE_DIRECTION.ToUTF8()}});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.num);
        const auto prefab = byPath.find("Assets/ABResources/Chase/Enemy/enemy" + r.num + ".prefab");
        ASSERT_NE(prefab, byPath.end());
        const ios::JsonValue& p = *prefab->second->Find("prefab");
        EXPECT_EQ(p.Find("behaviours")->array.at(0).string, "mbChaseEnemy" + r.num);
        const ios::JsonValue& control = p.Find("children")->array.at(0);
        EXPECT_EQ(control.Find("name")->string, "control");
        const std::string modelFile = control.Find("children")->array.at(0).Find("model")->Find("file")->string;
        const ios::JsonValue model = ReadJson("content/" + modelFile);
        std::set<std::string> nodes;
        for (const ios::JsonValue& n : model.Find("nodes")->array)
            nodes.insert(n.Find("name")->string);
        EXPECT_TRUE(nodes.count("Hips"));
        if (r.num == "028" || r.num == "046" || r.num == "047") {
            EXPECT_TRUE(nodes.count("Head")) << "the fireball's signal hangs under it";
        }
        if (r.num == "030" || r.num == "031" || r.num == "032" || r.num == "033") {
            bool scale = false;
            for (const ios::JsonValue& c : control.Find("children")->array)
                scale = scale || c.Find("name")->string == "scale";
            EXPECT_TRUE(scale) << "the swell's second effect hangs under \"scale\"";
        }
        const ios::JsonValue anim = ReadJson(
            "content/" + control.Find("children")->array.at(0).Find("model")->Find("animatorController")->string);
        std::set<std::string> params;
        for (const ios::JsonValue& a : anim.Find("parameters")->array)
            params.insert(a.Find("name")->string);
        for (const std::string& want : r.params)
            EXPECT_TRUE(params.count(want)) << want;
        if (r.se.empty()) {
            const ios::JsonValue& sound = p.Find("children")->array.back();
            EXPECT_EQ(sound.Find("name")->string, "sound");
            EXPECT_EQ(sound.Find("components")->array.at(0).Find("fields")->Find("m_AudioClip")->array.size(), r.clips);
            continue;
        }
        const auto se = byPath.find("Assets/ABResources/Chase/Enemy/SE/" + r.se + ".prefab");
        ASSERT_NE(se, byPath.end());
        std::set<std::string> ids;
        for (const ios::JsonValue& c : se->second->Find("prefab")->Find("children")->array)
            ids.insert(c.Find("name")->string);
        for (const std::string& want : r.sounds)
            EXPECT_TRUE(ids.count(want)) << want;
    }
    // The reflection's flash, which every reflection requires, goes by itself.
    const auto flash = byPath.find("Assets/ABResources/Chase/Effect/Hit/Eff_ReflectHit_00.prefab");
    ASSERT_NE(flash, byPath.end());
    const ios::JsonValue& kill = flash->second->Find("prefab")->Find("components")->array.at(0);
    EXPECT_EQ(kill.Find("class")->string, "cChaseAutoKill");
    EXPECT_GT(kill.Find("fields")->Find("m_KillTime")->number, 0);
}

} // namespace ChaseStageTests
