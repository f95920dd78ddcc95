// Bosses 047, 050, 053 and 054 as the builder writes them from content/ (content/boss/make_bosses_047_054.py): read
// back from their bundles, each prefab carries its behaviour on its control object, the body with its animator, the
// body collision and the shadow; 053 and 054 the press's "bomb" volume and their "Emitter"; the sound bodies with
// the sounds the behaviours and projectiles play; the effect sets with the parts the projectiles look for (the
// mark's animator and light, the tornado's, breath's and rock's "bomb" bodies, the ring's "anim", the rock's fall);
// and both tables each stage names.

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

namespace boss_drainer_beast_content_test {

using built_bundles::Below;
using built_bundles::HasScript;
using built_bundles::Scripts;

// One test body covers four bosses, so this fixture keeps what they share: SetUp stops the test
// early when the world isn't built, and Boss checks the common parts and hands back the root for
// the checks specific to each boss.
class DrainerBeastContentTest : public built_bundles::BuiltBundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        // A fatal failure inside SetUp makes GoogleTest skip the test body, so no bundle is asked
        // for unless the world was built.
        ASSERT_TRUE(WorldBuilt());
    }
    // The prefab's root, checked for what every one of these bosses carries.
    Transform* Boss(AssetBundle* bundle, int number) {
        char n[8];
        // The number is padded to three digits and goes into the prefab, control object and
        // behaviour names alike: 47 gives boss047.prefab, control_boss047 and cBoss047Behaviour.
        std::snprintf(n, sizeof n, "%03d", number);
        auto loaded = bundle->LoadAssets(std::string("Assets/ABResources/Chase/Boss/boss") + n + ".prefab");
        // Null means the path did not give exactly one asset; the caller must check for it before
        // using the root. Past this point loaded[0] exists.
        if (loaded.size() != 1u)
            return nullptr;
        Transform* root = dynamic_object_cast<GameObject>(loaded[0])->GetTransform();
        Transform* control = Below(root, std::string("control_boss") + n);
        // From here on the checks are EXPECTs: a missing part is recorded under the boss's number
        // and the root is still returned, so one run reports every part that is wrong.
        EXPECT_TRUE(HasScript(control, std::string("cBoss") + n + "Behaviour")) << n;
        Transform* body = Below(root, "body");
        // The null test comes first so that a prefab without a body fails the check instead of
        // being dereferenced.
        EXPECT_TRUE(body != nullptr && body->GetGameObject()->QueryComponent<Animator>() != nullptr) << n;
        EXPECT_TRUE(HasScript(Below(root, "bodycollision"), "cChaseCollision")) << n;
        EXPECT_TRUE(HasScript(Below(root, "shadow"), "cChaseShadow")) << n;
        return root;
    }
};

TEST_F(DrainerBeastContentTest, TheDrainersAndTheBeastsCarryTheirPartsSoundsEffectsAndTables) {
    // One row per boss; the loop below has no case for a particular number, so another boss of
    // this kind needs only another row.
    struct Row {
        const char* bundle;
        int number;
        // When this is empty the loop loads no sound prefab and never reads the row's sounds.
        const char* se;
        std::vector<const char*> sounds;
        const char* folder;
        std::vector<std::pair<const char*, const char*>> effects; // file, a part it must carry ("" none)
        // Names to find anywhere the Below search reaches from the root, on top of those Boss
        // checks.
        std::vector<const char*> parts;
    } rows[] = {
        {"Chase_Boss047",
         47,
         "bo_012002",
         {"se_chase_gryphon_claw", "se_chase_simorgh_drain_loop", "se_chase_simorgh_miss"},
         "Boss012_Type002/",
         {{"Eff_Boss012_Type002_NearAttack1_AttackMark_00", "light"},
          {"Eff_Boss012_Type002_FarAttack2_00", "control_shot"},
          {"Eff_Boss012_Type002_Drain_Hit_00", "control_shot"},
          {"Eff_Boss012_Type002_Drain_00", "orb"},
          {"Eff_Boss012_Type002_Drain_ShootOut_00", ""},
          {"Eff_Boss012_Type002_FarAttack1_Wing_00", "control"},
          {"Eff_Boss012_Type002_Drain_Get_00", ""},
          {"Eff_Boss012_Type002_SearchLight_00", "light"},
          {"Eff_Boss012_Type002_SearchLight_01", "light"},
          {"Eff_Boss012_Type002_Laser_00", "lasercol"}},
         {"Hips", "signal"}},
        {"Chase_Boss050",
         50,
         "",  // its sound set bo_013001 is the shared one (Boss001ContentTest.SharedSoundSetCarriesEveryBossSounds)
         {},
         "Boss013_Type002/",
         {{"Eff_boss013_Type002_NearAttack1_AttackMark_00", "light"},
          {"Eff_Boss013_Type002_Tornado_00", "bomb"},
          {"Eff_Boss013_Type002_FarAttack2_00", "control_shot"},
          {"Eff_Boss013_Type002_Drain_hit_00", "control_shot"},
          {"Eff_Boss013_Type002_Drain_00", ""},
          {"Eff_Boss013_Type002_Drain_ShootOut_00", ""}},
         {"Hips", "signal"}},
        {"Chase_Boss053",
         53,
         "bo_014001",
         {"se_chase_ramquill_poison"},
         "Boss014_Type001/",
         {{"Eff_Boss014_Type001_GrandShock_00", "anim"},
          {"Eff_Boss014_Type001_Bomb", "control_shot"},
          {"Eff_Boss014_Type001_Breath_00", "bomb"},
          {"Eff_Boss014_Type001_HeadAttack_00", ""},
          {"Eff_Boss014_Type001_SidePress_L_00", ""},
          {"Eff_Boss014_Type001_Counter_00", ""}},
         {"bomb", "Emitter", "signal"}},
        {"Chase_Boss054",
         54,
         "bo_014002",
         {"se_chase_plodmire_fall_rock", "se_chase_plodmire_hit_rock"},
         "Boss014_Type002/",
         {{"Eff_Boss014_Type002_GrandShock_00", "anim"},
          {"Eff_Boss014_Type002_rockFall_00", "bomb"},
          {"Eff_Boss014_Type002_Breath_00", "bomb"},
          {"Eff_Boss014_Type002_HeadAttack_01", ""},
          {"Eff_Boss014_Type002_SidePress_R_00", ""}},
         {"bomb", "Emitter", "signal"}},
    };
    // Each pass opens one bundle, checks it and closes it again. A failed ASSERT returns from the
    // whole test, so the rows after it are not checked; a failed EXPECT lets the pass go on.
    for (const Row& r : rows) {
        AssetBundle* bundle = Bundle(r.bundle);
        ASSERT_NE(bundle, nullptr) << r.bundle;
        Transform* root = Boss(bundle, r.number);
        ASSERT_NE(root, nullptr) << r.number;
        for (const char* part : r.parts)
            EXPECT_NE(Below(root, part), nullptr) << r.number << " " << part;
        if (*r.se != 0) {
            auto se = bundle->LoadAssets(std::string("Assets/ABResources/Chase/Boss/SE/") + r.se + ".prefab");
            // This has to be an ASSERT, since se[0] is read for each sound below.
            ASSERT_EQ(se.size(), 1u) << r.se;
            for (const char* sound : r.sounds)
                EXPECT_NE(Below(dynamic_object_cast<GameObject>(se[0])->GetTransform(), sound), nullptr) << sound;
        }
        // The row's folder ends in a slash, so the effect's file name is appended to it directly.
        const std::string eff = std::string("Assets/ABResources/Chase/Effect/Enemy/Boss/") + r.folder;
        for (const auto& [file, part] : r.effects) {
            auto e = bundle->LoadAssets(eff + file + ".prefab");
            ASSERT_EQ(e.size(), 1u) << file;
            // An effect with no part named has only its presence in the bundle checked.
            if (*part != 0) {
                EXPECT_NE(Below(dynamic_object_cast<GameObject>(e[0])->GetTransform(), part), nullptr)
                    << file << " " << part;
            }
        }
        char n[8];
        // The tables are numbered 100 above the boss, in four digits: boss 47 gives 0147, hence
        // BossAI/bossai0147.bytes and StageParam/StageParam0147.bytes.
        std::snprintf(n, sizeof n, "%04d", 100 + r.number);
        for (const std::string& table : {std::string("BossAI/bossai") + n, std::string("StageParam/StageParam") + n})
            EXPECT_EQ(bundle->LoadAssets("Assets/ABResources/Chase/MapParts/Road/" + table + ".bytes").size(), 1u)
                << table;
        // This comes last in the pass because root and the loaded prefabs come from this bundle.
        // The bundle is unloaded while its stream is still held, and the stream is released after
        // it.
        UnloadAssetBundle(*bundle, true);
        m_Stream->Release();
        // The pointer is cleared once its reference is given up, so neither the next pass nor the
        // fixture meets a stream already released here.
        m_Stream = nullptr;
    }
}

} // namespace boss_drainer_beast_content_test
