// Bosses 010 to 015 as the builder writes them from content/ (content/boss/make_boss_robots.py): read back from
// their bundles, the prefabs carry each behaviour on its control object, the generated body with its animator, the
// body collision and the shadow; 012 to 014 also the "Emitter" and "signal" parts their entities take by name; the
// robots' nine clips, their own effects (the field with its collision, the lasers, which end themselves as do the side
// lasers of boss 009's set that they fire), the behemoths' sound bodies, effect sets and comets with their blast
// collision, and every table the stages name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/animator/Animator.h"
#include "engine/bundles/WebStream.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/AssetBundleLoading.h"
#include "engine/script/ScriptBehaviour.h"
#include "tests/tools/contentbuilder/BuiltBundleFixture.h"
#include "tools/contentbuilder/ContentBuilder.h"

namespace boss_robot_content_test {

using built_bundles::Below;
using built_bundles::HasScript;
using built_bundles::Scripts;

// Fixture for the tests below. A test opens a bundle by name, runs Boss() on the main prefab, then
// probes sounds, effects and tables by path. Checks whose result is dereferenced or indexed later
// use ASSERT, which leaves the test at once; the rest use EXPECT, so a single run reports as many
// missing assets as possible.
class BossRobotContentTest : public built_bundles::BuiltBundleFixture {
protected:
    // Base set-up comes first, then the check that the world was built. A fatal failure here makes
    // gtest skip the test body, so no test goes looking for bundles that were not produced.
    void SetUp() override {
        BundleFixture::SetUp();
        ASSERT_TRUE(WorldBuilt());
    }
    // The prefab's root, checked for what every one of these bosses carries.
    Transform* Boss(AssetBundle* bundle, int number) {
        // The three-digit form is shared by three names: 10 gives "010", hence boss010.prefab,
        // control_boss010 and cBoss010Behaviour. Eight bytes leave room for the digits and the
        // terminator.
        char n[8];
        std::snprintf(n, sizeof n, "%03d", number);
        auto loaded = bundle->LoadAssets(std::string("Assets/ABResources/Chase/Boss/boss") + n + ".prefab");
        // Exactly one asset must answer to the path; none or several gives nullptr. gtest's ASSERT
        // macros cannot be used in a function that returns a value, so callers must assert on the
        // result themselves.
        if (loaded.size() != 1u)
            return nullptr;
        Transform* root = dynamic_object_cast<GameObject>(loaded[0])->GetTransform();
        Transform* control = Below(root, std::string("control_boss") + n);
        // These part checks are non-fatal: a prefab that lacks its script or collision still
        // returns its root, and the test is marked failed while the caller goes on.
        EXPECT_TRUE(HasScript(control, std::string("cBoss") + n + "Behaviour")) << n;
        Transform* body = Below(root, "body");
        // The null test stands first so that a missing "body" fails the expectation instead of
        // being dereferenced.
        EXPECT_TRUE(body != nullptr && body->GetGameObject()->QueryComponent<Animator>() != nullptr) << n;
        EXPECT_TRUE(HasScript(Below(root, "bodycollision"), "cChaseCollision")) << n;
        EXPECT_TRUE(HasScript(Below(root, "shadow"), "cChaseShadow")) << n;
        return root;
    }
};

// Both robots are read from one bundle, then that bundle is unloaded and boss 009's is opened for
// the effects they share with it. The same path prefix and the same laser check serve both
// bundles.
TEST_F(BossRobotContentTest, TheRobotsCarryTheirBodiesClipsEffectsAndTables) {
    AssetBundle* bundle = Bundle("Chase_Boss010");
    ASSERT_NE(bundle, nullptr);
    // Two bosses live in Chase_Boss010, so the loop changes the number and not the bundle.
    for (int number : {10, 11}) {
        ASSERT_NE(Boss(bundle, number), nullptr) << number;
        char folder[64];
        // The clips sit as separate .wav files in a folder for each boss, for example
        // .../SE/boss010/, unlike the later bosses, whose sounds are objects inside one prefab.
        // The folder string is 41 characters, well within the 64 bytes.
        std::snprintf(folder, sizeof folder, "Assets/ABResources/Chase/Boss/SE/boss%03d/", number);
        for (const char* clip : {"se_chase_robot_gun_loop", "se_chase_robot_ring_loop_a", "se_chase_robot_ring_loop_b",
                                 "se_chase_robot_field_loop_a", "se_chase_robot_field_loop_b",
                                 "se_chase_robot_laser_loop", "se_sword_hit_02"})
            EXPECT_EQ(bundle->LoadAssets(std::string(folder) + clip + ".wav").size(), 1u) << folder << clip;
    }
    // The prefix ends in an underscore and the lists hold just the tail, so "Landing_00" becomes
    // Eff_Boss005_Type001_Landing_00.prefab. The family number in effect paths is not the boss
    // number: bosses 010 and 011 use Boss005.
    const std::string eff = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss005_Type001/Eff_Boss005_Type001_";
    for (const char* e : {"Electrified_00", "Electromagnetic_00", "Landing_00", "LaserGun_00", "NearLaser_00"})
        EXPECT_EQ(bundle->LoadAssets(eff + e + ".prefab").size(), 1u) << e;
    // The boss leaves a laser standing at its attack's end: each laser ends itself.
    const auto endsItself = [&](AssetBundle* b, const char* e) {
        // The bundle is a parameter because the side lasers are checked later in another one. The
        // count is tested before the first element is read, so a laser that is absent yields false
        // and a normal test failure.
        auto laser = b->LoadAssets(eff + e + ".prefab");
        return laser.size() == 1u &&
               HasScript(dynamic_object_cast<GameObject>(laser[0])->GetTransform(), "cChaseAutoKill");
    };
    for (const char* e : {"LaserGun_00", "NearLaser_00"})
        EXPECT_TRUE(endsItself(bundle, e)) << e;
    // The field is loaded again because its hierarchy is needed this time, not just its presence.
    // The collision script is expected on the child "control_shot", not on the prefab's root.
    auto field = bundle->LoadAssets(eff + "Electromagnetic_00.prefab");
    ASSERT_EQ(field.size(), 1u);
    EXPECT_TRUE(
        HasScript(Below(dynamic_object_cast<GameObject>(field[0])->GetTransform(), "control_shot"), "cChaseCollision"));
    // Table names use the boss number plus 100 in four digits: boss 10 reads 0110 and boss 11
    // reads 0111. Each boss needs a pair, one AI table and one stage parameter table.
    for (const char* table :
         {"BossAI/bossai0110", "StageParam/StageParam0110", "BossAI/bossai0111", "StageParam/StageParam0111"})
        EXPECT_EQ(bundle->LoadAssets(std::string("Assets/ABResources/Chase/MapParts/Road/") + table + ".bytes").size(),
                  1u)
            << table;
    // Nothing loaded from this bundle is used past this call; the checks that follow load afresh
    // from the shared one.
    UnloadAssetBundle(*bundle, true);
    // The impacts, rings, side lasers and muzzle flash they fire are boss 009's set of the same family.
    AssetBundle* shared = Bundle("Chase_Boss009");
    ASSERT_NE(shared, nullptr);
    for (const char* e :
         {"MachineGun_00", "ThunderRing_00", "98LaserGun_R_00", "98LaserGun_L_00", "MachineGun_MuzzleFlash_00"})
        EXPECT_EQ(shared->LoadAssets(eff + e + ".prefab").size(), 1u) << e;
    // Being present is not enough for these two: they must also carry cChaseAutoKill, as the
    // robots' own lasers do.
    for (const char* e : {"98LaserGun_R_00", "98LaserGun_L_00"})
        EXPECT_TRUE(endsItself(shared, e)) << e;
    UnloadAssetBundle(*shared, true);
}

// Table-driven: one row for each behemoth, run through the same checks. A further boss of this
// kind needs a new row and no new code, provided that it has the same parts, running sound and
// table names.
TEST_F(BossRobotContentTest, TheBehemothsCarryTheirPartsSoundsEffectsAndTables) {
    struct Behemoth {
        const char* bundle;
        // Feeds both name forms: 12 becomes "012" for the prefab and, with 100 added, "0112" for
        // the tables.
        int number;
        const char* se;
        // Relative to the Enemy/Boss effect directory and joined without a separator, so it has to
        // keep its trailing slash.
        const char* folder;
        // Whole file names without the extension, since the prefixes within one folder differ: the
        // first row mixes Eff_Boss012, Eff_Boss006_Type001 and Eff_Enemy names.
        std::vector<const char*> effects;
    } behemoths[] = {
        {"Chase_Boss012",
         12,
         "bo_006001",
         "Boss006_Type001/",
         {"Eff_Boss012_GrandShock_00", "Eff_Boss012_NearRollingAttack_00", "Eff_Boss006_Type001_NearMaelstrom_01",
          "Eff_Boss006_Type001_Whirlwind_00", "Eff_Boss006_Type001_Comet00", "Eff_Enemy_Gravemaw_Attack_00",
          "Eff_Boss012_FootSpark_Instance_00"}},
        {"Chase_Boss013",
         13,
         "bo_006002",
         "Boss006_Type002/",
         {"Eff_Boss006_Type002_Counter_00", "Eff_Boss006_Type002_Regen_00", "Eff_Boss006_Type002_NearMaelstrom_01",
          "Eff_Boss006_Type002_Comet_00", "Eff_Boss006_Type002_Attack_00",
          "Eff_Boss006_Type002_FootSpark_Instance_00"}},
    };
    // An ASSERT inside this loop ends the whole test, so a fatal failure on the first behemoth
    // leaves the second one unexamined.
    for (const Behemoth& b : behemoths) {
        AssetBundle* bundle = Bundle(b.bundle);
        ASSERT_NE(bundle, nullptr) << b.bundle;
        Transform* root = Boss(bundle, b.number);
        ASSERT_NE(root, nullptr) << b.number;
        for (const char* part : {"Emitter", "signal"})
            EXPECT_NE(Below(root, part), nullptr) << part;
        auto se = bundle->LoadAssets(std::string("Assets/ABResources/Chase/Boss/SE/") + b.se + ".prefab");
        // Fatal because the next line indexes the result; an empty one would be read out of
        // bounds.
        ASSERT_EQ(se.size(), 1u) << b.se;
        EXPECT_NE(Below(dynamic_object_cast<GameObject>(se[0])->GetTransform(), "se_chase_behemoth_run"), nullptr);
        const std::string eff = std::string("Assets/ABResources/Chase/Effect/Enemy/Boss/") + b.folder;
        for (const char* e : b.effects)
            EXPECT_EQ(bundle->LoadAssets(eff + e + ".prefab").size(), 1u) << e;
        // The comet's blast is the "bomb" collision its near-miss measuring looks for.
        for (const char* e : b.effects)
            if (std::string(e).find("Comet") != std::string::npos) {
                // Comets are picked by the substring "Comet", which matches both spellings in use,
                // Comet00 and Comet_00. An entry renamed without that word would still be checked
                // for presence but would silently lose its blast check.
                auto c = bundle->LoadAssets(eff + e + ".prefab");
                ASSERT_EQ(c.size(), 1u);
                EXPECT_TRUE(
                    HasScript(Below(dynamic_object_cast<GameObject>(c[0])->GetTransform(), "bomb"), "cChaseCollision"));
            }
        char n[8];
        // 100 + 12 is 112, padded to "0112", which gives BossAI/bossai0112 and
        // StageParam/StageParam0112.
        std::snprintf(n, sizeof n, "%04d", 100 + b.number);
        for (const std::string& table : {std::string("BossAI/bossai") + n, std::string("StageParam/StageParam") + n})
            EXPECT_EQ(bundle->LoadAssets("Assets/ABResources/Chase/MapParts/Road/" + table + ".bytes").size(), 1u)
                << table;
        UnloadAssetBundle(*bundle, true);
        // This test opens its bundles in a loop, so the fixture's stream is let go at the end of
        // each round, after the bundle has been unloaded. Clearing the member keeps the released
        // stream from being reached through it again.
        m_Stream->Release();
        m_Stream = nullptr;
    }
}

// Checks one bundle from the boss prefab to its sound body, effects and tables. Boss() covers the
// common parts; the body adds the named ones peculiar to this boss.
TEST_F(BossRobotContentTest, TheFireDemonCarriesItsHandsSoundsAndFireEffects) {
    AssetBundle* bundle = Bundle("Chase_Boss015");
    ASSERT_NE(bundle, nullptr);
    Transform* root = Boss(bundle, 15);
    ASSERT_NE(root, nullptr);
    for (const char* part : {"Hips", "LeftHandIndex", "RightHandIndex", "signal"})
        EXPECT_NE(Below(root, part), nullptr) << part;
    // One prefab holds the sounds as named objects in its hierarchy, so a sound is looked up with
    // Below on the prefab's root instead of being loaded by its own path.
    auto se = bundle->LoadAssets("Assets/ABResources/Chase/Boss/SE/bo_008001.prefab");
    ASSERT_EQ(se.size(), 1u);
    Transform* seRoot = dynamic_object_cast<GameObject>(se[0])->GetTransform();
    for (const char* sound :
         {"se_chase_efreet_fireball", "se_chase_efreet_fireball_hit", "se_chase_efreet_firewall_loop",
          "se_chase_efreet_firepillar", "se_chase_efreet_move_loop"})
        EXPECT_NE(Below(seRoot, sound), nullptr) << sound;
    const std::string eff = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss008_Type001/Eff_Boss008_Type001_";
    // Names are spelled out instead of counted because the numbers do not form a run: FireWall has
    // 00, 01 and 03 here.
    for (const char* e :
         {"Boost_00", "NearRollingAttack_00", "FireLaser_00", "FireLaser_01", "FireWall_00", "FireWall_03", "Attack_00",
          "FirePoint_00", "DashAttack_00", "FireBall_00", "FireWall_01", "GrandIn_00", "BigFireBall_00"})
        EXPECT_EQ(bundle->LoadAssets(eff + e + ".prefab").size(), 1u) << e;
    for (const char* table : {"BossAI/bossai0115", "StageParam/StageParam0115"})
        EXPECT_EQ(bundle->LoadAssets(std::string("Assets/ABResources/Chase/MapParts/Road/") + table + ".bytes").size(),
                  1u)
            << table;
    UnloadAssetBundle(*bundle, true);
}

// The scorpions' sound body (boss 009's, which boss 020's missions bring too) holds every sound the scorpion frame
// plays, the ground fire's two among them.
TEST_F(BossRobotContentTest, TheScorpionsSoundBodyHoldsItsGroundFiresSounds) {
    AssetBundle* bundle = Bundle("Chase_Boss009");
    ASSERT_NE(bundle, nullptr);
    auto se = bundle->LoadAssets("Assets/ABResources/Chase/Boss/SE/bo_005001.prefab");
    ASSERT_EQ(se.size(), 1u);
    Transform* seRoot = dynamic_object_cast<GameObject>(se[0])->GetTransform();
    // Not all of these share the scorpion prefix: se_sword_hit_02 is the general hit sound that
    // other bosses' sets list too.
    for (const char* sound : {"se_chase_scorpion_move_loop", "se_chase_scorpion_thunder_circle_loop", "se_sword_hit_02",
                              "se_chase_scorpion_napalm_hit", "se_chase_scorpion_firewall_loop"})
        EXPECT_NE(Below(seRoot, sound), nullptr) << sound;
    UnloadAssetBundle(*bundle, true);
}

// The same course as for the other bosses, but with no effect list: its own parts, two sounds and
// the two tables are what is pinned down here.
TEST_F(BossRobotContentTest, TheRunnerCarriesItsNamedPartsAndItsSoundBody) {
    AssetBundle* bundle = Bundle("Chase_Boss014");
    ASSERT_NE(bundle, nullptr);
    Transform* root = Boss(bundle, 14);
    ASSERT_NE(root, nullptr);
    for (const char* part : {"Emitter", "signal"})
        EXPECT_NE(Below(root, part), nullptr) << part;
    auto se = bundle->LoadAssets("Assets/ABResources/Chase/Boss/SE/bo_007001.prefab");
    ASSERT_EQ(se.size(), 1u);
    Transform* seRoot = dynamic_object_cast<GameObject>(se[0])->GetTransform();
    for (const char* sound : {"se_chase_run_loop", "se_sword_hit_02"})
        EXPECT_NE(Below(seRoot, sound), nullptr) << sound;
    for (const char* table : {"BossAI/bossai0114", "StageParam/StageParam0114"})
        EXPECT_EQ(bundle->LoadAssets(std::string("Assets/ABResources/Chase/MapParts/Road/") + table + ".bytes").size(),
                  1u)
            << table;
    UnloadAssetBundle(*bundle, true);
}

// Besides the usual parts, sounds, effects and tables, this looks inside the ray effect for the
// points named after the ray balls.
TEST_F(BossRobotContentTest, TheStormDragonCarriesItsRayAttachPointsSoundsAndEffects) {
    AssetBundle* bundle = Bundle("Chase_Boss017");
    ASSERT_NE(bundle, nullptr);
    Transform* root = Boss(bundle, 17);
    ASSERT_NE(root, nullptr);
    // Boss() has already looked for the scripts on "bodycollision" and "shadow"; here a missing
    // object is reported by its own name.
    for (const char* part : {"Hips", "bodycollision", "signal", "shadow"})
        EXPECT_NE(Below(root, part), nullptr) << part;
    auto se = bundle->LoadAssets("Assets/ABResources/Chase/Boss/SE/bo_009001.prefab");
    ASSERT_EQ(se.size(), 1u);
    Transform* seRoot = dynamic_object_cast<GameObject>(se[0])->GetTransform();
    for (const char* sound : {"se_chase_skarvel_ray_hit", "se_chase_skarvel_tornado_loop",
                              "se_chase_skarvel_lightning_loop", "se_sword_hit_02"})
        EXPECT_NE(Below(seRoot, sound), nullptr) << sound;
    // Effect folders follow their own numbering: boss 17 takes its set from Boss009_Type001, and
    // boss 18 below from Boss009_Type002.
    const std::string eff = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss009_Type001/Eff_Boss009_Type001_";
    for (const char* e : {"RayBall_00", "RayBurst_00", "Tornado_00", "Thunder_00", "LaserGun_L_00", "LaserGun_R_00",
                          "NearRushAttack_00", "NearTailAttack_wait_00", "NearTailAttack_00"})
        EXPECT_EQ(bundle->LoadAssets(eff + e + ".prefab").size(), 1u) << e;
    // Kept out of the list above because its root is needed for the lookups that follow. Numbers
    // 00 and 03 are checked on both the right and the left side.
    auto ray = bundle->LoadAssets(eff + "Ray_00.prefab");
    ASSERT_EQ(ray.size(), 1u);
    Transform* rayRoot = dynamic_object_cast<GameObject>(ray[0])->GetTransform();
    for (const char* at : {"Attach_RayBall_R_00", "Attach_RayBall_R_03", "Attach_RayBall_L_00", "Attach_RayBall_L_03"})
        EXPECT_NE(Below(rayRoot, at), nullptr) << at;
    for (const char* table : {"BossAI/bossai0117", "StageParam/StageParam0117"})
        EXPECT_EQ(bundle->LoadAssets(std::string("Assets/ABResources/Chase/MapParts/Road/") + table + ".bytes").size(),
                  1u)
            << table;
    UnloadAssetBundle(*bundle, true);
}

// Goes further than the other tests into the effects' hierarchies: after the presence checks, a
// table pairs effects with the child objects they must contain.
TEST_F(BossRobotContentTest, TheDroneFlyerCarriesItsAnchorsBitAttachPointsSoundsAndEffects) {
    AssetBundle* bundle = Bundle("Chase_Boss018");
    ASSERT_NE(bundle, nullptr);
    Transform* root = Boss(bundle, 18);
    ASSERT_NE(root, nullptr);
    for (const char* part : {"Hips", "bodycollision", "signal", "shadow", "posBelly", "posHandR", "posHandL", "Muzzle"})
        EXPECT_NE(Below(root, part), nullptr) << part;
    auto se = bundle->LoadAssets("Assets/ABResources/Chase/Boss/SE/bo_009002.prefab");
    ASSERT_EQ(se.size(), 1u);
    Transform* seRoot = dynamic_object_cast<GameObject>(se[0])->GetTransform();
    for (const char* sound : {"se_chase_skarvelfury_fly_loop", "se_chase_skarvelfury_bit_fly",
                              "se_chase_skarvelfury_bit_hit", "se_chase_skarvelfury_lightball_hit",
                              "se_chase_skarvelfury_spark_loop", "se_chase_skarvelfury_laser_loop", "se_sword_hit_02"})
        EXPECT_NE(Below(seRoot, sound), nullptr) << sound;
    const std::string eff = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss009_Type002/Eff_Boss009_Type002_";
    // Joins the "exactly one asset" check with fetching the root, giving nullptr otherwise. It
    // loads from the bundle on every call, so it may be used only before the unload at the end,
    // and its result needs a null check before use.
    const auto effect = [&](const char* e) -> Transform* {
        auto loaded = bundle->LoadAssets(eff + e + ".prefab");
        return loaded.size() == 1u ? dynamic_object_cast<GameObject>(loaded[0])->GetTransform() : nullptr;
    };
    for (const char* e : {"BitMuzzle_01", "Attack02_01", "Attack02_02", "Attack03_03", "Attack04_02", "SaveLaserGun_00",
                          "Attack03_01", "Bomb", "Bit_00", "Attack02_03", "BitBurstSign_00"})
        EXPECT_NE(effect(e), nullptr) << e;
    // Fetched once and asserted, since four lookups start from this root.
    Transform* muzzle = effect("BitMuzzle_00");
    ASSERT_NE(muzzle, nullptr);
    for (const char* at : {"Attach_RayBall_R_00", "Attach_RayBall_R_02", "Attach_RayBall_L_00", "Attach_RayBall_L_02"})
        EXPECT_NE(Below(muzzle, at), nullptr) << at;
    // The parts the projectiles and the laser look for by name.
    const struct {
        // One row is one effect and one required child, so an effect with two parts appears twice:
        // Attack05_01 needs both "fence" and "control". BitBurst_00, Attack04_01, Attack05_01,
        // LaserGun_00 and Attack03_02 are absent from the list above, which makes these rows their
        // presence check as well.
        const char* effect;
        const char* part;
    } named[] = {{"BitBurst_00", "bomb"},    {"Attack04_01", "bomb"},       {"Attack05_01", "fence"},
                 {"LaserGun_00", "fence"},   {"Attack03_02", "anim"},       {"Bit_00", "control"},
                 {"Attack05_01", "control"}, {"BitBurstSign_00", "control"}};
    for (const auto& n : named) {
        Transform* e = effect(n.effect);
        // Separates two failures: an effect that did not load stops the test here, while a loaded
        // effect without its part is merely recorded and the remaining rows still run.
        ASSERT_NE(e, nullptr) << n.effect;
        EXPECT_NE(Below(e, n.part), nullptr) << n.effect << " " << n.part;
    }
    // For this fence the script matters too, not just the object. The loop has already asserted
    // that Attack05_01 loads, so its root can be handed to Below directly.
    EXPECT_TRUE(HasScript(Below(effect("Attack05_01"), "fence"), "cChaseCollision"));
    // Same rule as for the other bosses: 18 plus 100 gives 0118.
    for (const char* table : {"BossAI/bossai0118", "StageParam/StageParam0118"})
        EXPECT_EQ(bundle->LoadAssets(std::string("Assets/ABResources/Chase/MapParts/Road/") + table + ".bytes").size(),
                  1u)
            << table;
    UnloadAssetBundle(*bundle, true);
}

} // namespace boss_robot_content_test
