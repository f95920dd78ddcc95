// Boss 001's prefab as the builder writes it from content/ (content/parts/boss.json): read back from its bundle, it
// carries what the boss's entity and behaviour look for by name: the behaviour on the control object, the rider's
// and the bike's animation components (the rider with its animator), the body, tyres and muzzle parts, the two bike
// collisions (their colliders need the physics module, which this program leaves out), and a shadow with a renderer;
// the sound body names every sound the behaviour plays.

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

namespace boss001_content_test {

using built_bundles::Below;
using built_bundles::HasScript;
using built_bundles::Scripts;

// Adds nothing to the base fixture but a suite name. WorldBuilt(), Bundle() and m_Stream come from
// the base, and gtest builds a new fixture object for each test, so a value left in m_Stream by
// one test isn't seen by the next.
class Boss001ContentTest : public built_bundles::BuiltBundleFixture {
protected:
};

// Reads two prefabs from one bundle: the boss itself and its sound body. ASSERT is used where a
// later line needs the pointer or element, because it leaves the test at once; EXPECT is used for
// independent checks, so one run can report several missing names. The other tests here follow the
// same split.
TEST_F(Boss001ContentTest, ThePrefabCarriesThePartsTheBossLooksForByName) {
    // Without the built content there is no bundle to open, so the test ends here rather than
    // failing later with a less clear message.
    ASSERT_TRUE(WorldBuilt());
    AssetBundle* bundle = Bundle("Chase_Boss001");
    ASSERT_NE(bundle, nullptr);
    auto loaded = bundle->LoadAssets("Assets/ABResources/Chase/Boss/boss001.prefab");
    // Exactly one object must answer to the full asset path. An empty result would make loaded[0]
    // read past the end, and two would leave it open which of them the checks below are about.
    ASSERT_EQ(loaded.size(), 1u);
    auto* boss = dynamic_object_cast<GameObject>(loaded[0]);
    ASSERT_NE(boss, nullptr);
    // The name lookups for the boss's parts start from this transform, so they cover this prefab
    // and not other assets of the bundle.
    Transform* root = boss->GetTransform();

    Transform* control = Below(root, "control_boss001");
    ASSERT_NE(control, nullptr);
    // Scripts() yields a container of script class names, and count() turns the lookup into a
    // number: zero fails, anything else passes. The test thus ties the class name to this object,
    // not just to the prefab.
    EXPECT_TRUE(Scripts(control).count("cBoss001Behaviour"));
    Transform* rider = Below(root, "rider");
    Transform* bike = Below(root, "bike");
    ASSERT_NE(rider, nullptr);
    ASSERT_NE(bike, nullptr);
    EXPECT_TRUE(Scripts(rider).count("cPlayerBehaviour"));
    EXPECT_TRUE(Scripts(bike).count("cPlayerBehaviour"));
    // The animator is asked of the rider's own game object. The bike is checked for its behaviour
    // script alone in this test, whereas boss 003's test wants an animator on both.
    EXPECT_NE(rider->GetGameObject()->QueryComponent<Animator>(), nullptr) << "the rider's animator";
    // EXPECT inside the loop lets the remaining names be checked after a miss, and the streamed
    // name tells which one failed, since the line number is the same for all six.
    for (const char* part : {"bi_002_004_body", "front_tire", "rear_tire", "muzzle", "emitter", "signal"})
        EXPECT_NE(Below(root, part), nullptr) << part;
    // These two are kept out of the list above because they need more than presence: each must
    // also carry the cChaseCollision script, so the transform is held and checked for null first.
    for (const char* part : {"bikecollisionU", "bikecollisionD"}) {
        Transform* t = Below(root, part);
        ASSERT_NE(t, nullptr) << part;
        EXPECT_TRUE(Scripts(t).count("cChaseCollision")) << part;
    }
    Transform* shadow = Below(root, "shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(Scripts(shadow).count("cChaseShadow"));
    // Searched from the shadow and not from the root, so a "shadowMesh" elsewhere in the prefab
    // wouldn't satisfy the check.
    EXPECT_NE(Below(shadow, "shadowMesh"), nullptr);

    // The sound body is a prefab of its own, not a child of the boss, so it is loaded by its own
    // path and its sounds are looked up from its own root.
    auto se = bundle->LoadAssets("Assets/ABResources/Chase/Boss/SE/bo_001001.prefab");
    ASSERT_EQ(se.size(), 1u);
    Transform* seRoot = dynamic_object_cast<GameObject>(se[0])->GetTransform();
    for (const char* sound : {"se_chase_haldor_engine_loop", "se_chase_haldor_magic_circle",
                              "se_chase_haldor_thunderball", "se_chase_haldor_explosion_p_grenade",
                              "se_chase_haldor_shockwave", "se_chase_haldor_stun_loop", "se_sword_hit_02"})
        EXPECT_NE(Below(seRoot, sound), nullptr) << sound;
    // The effects are checked for presence alone; nothing inside them is read. The entries keep
    // their subfolder because they come from different effect sets, so the common part of the path
    // ends at "Boss/".
    for (const char* effect : {"Boss001_Type001/Eff_Boss001_Type001_SpinAttack_00.prefab",
                               "Common000/Eff_Fade_00/Eff_AnimalEnemyFadeIn_M_00.prefab",
                               "Common000/Eff_Etc_00/Eff_DeadlyAttack_Signal_LV3_00.prefab"})
        EXPECT_EQ(bundle->LoadAssets(std::string("Assets/ABResources/Chase/Effect/Enemy/Boss/") + effect).size(), 1u)
            << effect;
    // The transforms used above belong to objects loaded from this bundle, so all lookups have to
    // come before the unload.
    UnloadAssetBundle(*bundle, true);
}

// Boss 002, the second form: the same rider on its own bike body, its behaviour on the control object, its wheelie
// smoke and boss-behaviour table in its own bundle; its sound body is boss 001's, which holds the mine's landing too.
TEST_F(Boss001ContentTest, BossTwoHasItsOwnPrefabAndTablesAndSharesTheSoundBody) {
    // This test opens two bundles in turn: boss 002's for its prefab and tables, then boss 001's
    // for the sound body they share.
    ASSERT_TRUE(WorldBuilt());
    AssetBundle* bundle = Bundle("Chase_Boss002");
    ASSERT_NE(bundle, nullptr);
    auto loaded = bundle->LoadAssets("Assets/ABResources/Chase/Boss/boss002.prefab");
    ASSERT_EQ(loaded.size(), 1u);
    Transform* root = dynamic_object_cast<GameObject>(loaded[0])->GetTransform();
    Transform* control = Below(root, "control_boss002");
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(Scripts(control).count("cBoss002Behaviour"));
    // The rider and the bike appear here by name only; their scripts and animators are not asked
    // for again as they are for boss 001.
    for (const char* part : {"rider", "bike", "bi_002_005_body", "front_tire", "rear_tire", "emitter", "signal",
                             "bikecollisionU", "bikecollisionD", "shadow"})
        EXPECT_NE(Below(root, part), nullptr) << part;
    // Adjacent string literals join into one, so this list holds two paths, not four: the wheelie
    // smoke prefab and the table bossai0102.bytes. A comma added between the halves of either path
    // would split it into two names that match nothing.
    for (const char* asset : {"Assets/ABResources/Chase/Effect/Enemy/Boss/Boss001_Type002/"
                              "Eff_Boss001_Type002_WheelieSmoke_00.prefab",
                              "Assets/ABResources/Chase/MapParts/Road/BossAI/bossai0102.bytes"})
        EXPECT_EQ(bundle->LoadAssets(asset).size(), 1u) << asset;
    // StageParam0102 is Harbour 2's, in the road's bundle; boss 002's mission stage has its own copy.
    EXPECT_TRUE(bundle->LoadAssets("Assets/ABResources/Chase/MapParts/Road/StageParam/StageParam0102.bytes").empty());
    // Order matters here: the bundle is unloaded first, then the fixture's stream is released, and
    // the pointer is cleared before Bundle() is called again. With m_Stream null, nothing can
    // reach or release the old stream through the fixture a second time.
    UnloadAssetBundle(*bundle, true);
    m_Stream->Release();
    m_Stream = nullptr;

    // The sound body is looked for in boss 001's bundle because that is where its path lives. If
    // it moved to another bundle, both this lookup and the one in the first test would have to
    // follow.
    AssetBundle* first = Bundle("Chase_Boss001");
    ASSERT_NE(first, nullptr);
    auto se = first->LoadAssets("Assets/ABResources/Chase/Boss/SE/bo_001001.prefab");
    ASSERT_EQ(se.size(), 1u);
    Transform* seRoot = dynamic_object_cast<GameObject>(se[0])->GetTransform();
    // The mine and the two laser sounds are not in the list of boss 001's own test, so this is
    // where a missing one shows up. The grenade explosion is checked in both.
    for (const char* sound : {"se_chase_haldor_explosion_mine", "se_chase_haldor_laser_loop",
                              "se_chase_haldor_laser_shot", "se_chase_haldor_explosion_p_grenade"})
        EXPECT_NE(Below(seRoot, sound), nullptr) << sound;
    UnloadAssetBundle(*first, true);
}

// Boss 007, the fire flyer: its behaviour on the control object, the body with its animator and the sound carrier the
// behaviour plays through, the "Hips" part the entity takes for its emitter; its sound body, the effect set
// "Boss004_Type001" with the fire wall the projectiles are made of, and its boss-behaviour table.
TEST_F(Boss001ContentTest, BossSevenCarriesItsBodyEmitterSoundsAndFireEffects) {
    // The same pattern as for boss 001, with a single body in place of a rider and a bike, so the
    // script, the animator and the sound carrier are all looked for on or around "body".
    ASSERT_TRUE(WorldBuilt());
    AssetBundle* bundle = Bundle("Chase_Boss007");
    ASSERT_NE(bundle, nullptr);
    auto loaded = bundle->LoadAssets("Assets/ABResources/Chase/Boss/boss007.prefab");
    ASSERT_EQ(loaded.size(), 1u);
    Transform* root = dynamic_object_cast<GameObject>(loaded[0])->GetTransform();
    Transform* control = Below(root, "control_boss007");
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(Scripts(control).count("cBoss007Behaviour"));
    Transform* body = Below(root, "body");
    // The pointer is dereferenced for the animator query below, so a missing body must end the
    // test here.
    ASSERT_NE(body, nullptr);
    // The sound carrier script and the animator must sit on the same object: both queries go to
    // this transform, and an animator on a child of it is not what is asked for.
    EXPECT_TRUE(Scripts(body).count("cChaseAudioClip"));
    EXPECT_NE(body->GetGameObject()->QueryComponent<Animator>(), nullptr);
    for (const char* part : {"Hips", "signal", "shadow"})
        EXPECT_NE(Below(root, part), nullptr) << part;
    // The numbers in sound and effect names are not the boss's number. Boss 007 uses bo_004001 and
    // Boss004_Type001, boss 008 uses bo_004002 and Boss004_Type002, so these paths can't be
    // derived from the bundle's name and are written out.
    auto se = bundle->LoadAssets("Assets/ABResources/Chase/Boss/SE/bo_004001.prefab");
    ASSERT_EQ(se.size(), 1u);
    Transform* seRoot = dynamic_object_cast<GameObject>(se[0])->GetTransform();
    for (const char* sound : {"se_chase_risky_fly_loop", "se_chase_risky_firewall_loop", "se_chase_risky_pillar",
                              "se_chase_bomb_explosion", "se_sword_hit_02"})
        EXPECT_NE(Below(seRoot, sound), nullptr) << sound;
    // Each entry is just the end of a file name. "FireWall_00" becomes
    // ".../Boss004_Type001/Eff_Boss004_Type001_FireWall_00.prefab". The two literals of the prefix
    // join before std::string is built from them, and that string is what makes the following
    // additions legal.
    for (const char* effect : {"FireWall_00", "FireWall_01", "NearFireWall_00", "FireLaser_00", "FireLaser_01_L",
                               "FireLaser_01_R", "NearEnemyBall_00", "WarmingUp_00", "GrandFire_Loop_00"})
        EXPECT_EQ(bundle
                      ->LoadAssets(std::string("Assets/ABResources/Chase/Effect/Enemy/Boss/Boss004_Type001/"
                                               "Eff_Boss004_Type001_") +
                                   effect + ".prefab")
                      .size(),
                  1u)
            << effect;
    // The table's last two digits are the boss's: 007 reads bossai0107. The rows of the later
    // bosses derive the same name from the bundle's name.
    EXPECT_EQ(bundle->LoadAssets("Assets/ABResources/Chase/MapParts/Road/BossAI/bossai0107.bytes").size(), 1u);
    UnloadAssetBundle(*bundle, true);
}

// Boss 008, the ice flyer: its behaviour, its sound body with the ice sounds its projectiles play, the pillar with
// the "bomb" and "col" parts the pillar reads, the falling ice with its fall effect, and stage parameters that set
// its spells' variables.
TEST_F(Boss001ContentTest, BossEightCarriesItsIceSoundsAndThePartsItsIceReads) {
    // Here the effects matter in more detail than for boss 007: two of them, the pillar and the
    // falling ice, are opened to look at their children, and the rest are checked for presence.
    ASSERT_TRUE(WorldBuilt());
    AssetBundle* bundle = Bundle("Chase_Boss008");
    ASSERT_NE(bundle, nullptr);
    auto loaded = bundle->LoadAssets("Assets/ABResources/Chase/Boss/boss008.prefab");
    ASSERT_EQ(loaded.size(), 1u);
    Transform* root = dynamic_object_cast<GameObject>(loaded[0])->GetTransform();
    EXPECT_TRUE(Scripts(Below(root, "control_boss008")).count("cBoss008Behaviour"));
    EXPECT_NE(Below(root, "Hips"), nullptr);
    auto se = bundle->LoadAssets("Assets/ABResources/Chase/Boss/SE/bo_004002.prefab");
    ASSERT_EQ(se.size(), 1u);
    Transform* seRoot = dynamic_object_cast<GameObject>(se[0])->GetTransform();
    // "se_chase_risky_pillar" is on boss 007's list too. The lookup starts from this sound body's
    // root, so bo_004002 needs its own child of that name; the one in bo_004001 doesn't count.
    for (const char* sound :
         {"se_chase_granade_destroy_ice", "se_chase_granade_magic_cast", "se_chase_granade_make_ice",
          "se_chase_granade_fall_ice", "se_chase_granade_crash_ice", "se_chase_risky_pillar"})
        EXPECT_NE(Below(seRoot, sound), nullptr) << sound;
    // This isn't a plain folder: it ends with the start of the file name. Adding
    // "IceFall_00.prefab" gives ".../Boss004_Type002/Eff_Boss004_Type002_IceFall_00.prefab", so an
    // entry must not begin with a slash or repeat the prefix.
    const std::string folder = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss004_Type002/Eff_Boss004_Type002_";
    // The two children are separate objects under the pillar, and both are searched from the
    // pillar's root, so neither has to be the parent of the other.
    auto pillar = bundle->LoadAssets(folder + "NearIceWall_00.prefab");
    ASSERT_EQ(pillar.size(), 1u);
    Transform* pillarRoot = dynamic_object_cast<GameObject>(pillar[0])->GetTransform();
    EXPECT_NE(Below(pillarRoot, "bomb"), nullptr);
    EXPECT_NE(Below(pillarRoot, "col"), nullptr);
    auto ice = bundle->LoadAssets(folder + "IceFall_00.prefab");
    ASSERT_EQ(ice.size(), 1u);
    // "Eff_IceFall" is the name of a script class on the child "ice", not of an asset, although it
    // looks much like the prefab's name. Renaming the prefab doesn't change what is expected here.
    EXPECT_TRUE(Scripts(Below(dynamic_object_cast<GameObject>(ice[0])->GetTransform(), "ice")).count("Eff_IceFall"));
    // The pillar and the falling ice are missing from this list because they were loaded and
    // counted above.
    for (const char* effect : {"IceWall_00", "IceWall_01", "NearEnemyBall_00", "NearEnemyBall_01",
                               "NearIceWallCrash_00", "IceLaser_00", "IceLaser_01_L", "IceLaser_01_R", "WarmingUp_00"})
        EXPECT_EQ(bundle->LoadAssets(folder + effect + ".prefab").size(), 1u) << effect;
    // Presence is all that is checked: the contents of the stage parameters are not read, so a
    // wrong value in them wouldn't fail this test.
    EXPECT_EQ(bundle->LoadAssets("Assets/ABResources/Chase/MapParts/Road/StageParam/StageParam0108.bytes").size(), 1u);
    UnloadAssetBundle(*bundle, true);
}

// Boss 009, the scorpion machine: its behaviour, the "hip", "tail_A", "L_hand" and "R_hand" parts its entity reads,
// the collision's rigid body, its sound body, the thunder ring with the two resizers its ring links, and the
// explosive with its control child and turning body.
TEST_F(Boss001ContentTest, BossNineCarriesThePartsItsEntityAndRingRead) {
    // Besides the boss and its sounds, this test opens two effect prefabs, the ring and the
    // explosive, because code finds children of theirs by name.
    ASSERT_TRUE(WorldBuilt());
    AssetBundle* bundle = Bundle("Chase_Boss009");
    ASSERT_NE(bundle, nullptr);
    auto loaded = bundle->LoadAssets("Assets/ABResources/Chase/Boss/boss009.prefab");
    ASSERT_EQ(loaded.size(), 1u);
    Transform* root = dynamic_object_cast<GameObject>(loaded[0])->GetTransform();
    EXPECT_TRUE(Scripts(Below(root, "control_boss009")).count("cBoss009Behaviour"));
    for (const char* part : {"hip", "tail_A", "L_hand", "R_hand", "signal", "shadow"})
        EXPECT_NE(Below(root, part), nullptr) << part;
    // The check is for the collision script on the part; no physics component is queried.
    EXPECT_TRUE(Scripts(Below(root, "bodycollision")).count("cChaseCollision"));
    auto se = bundle->LoadAssets("Assets/ABResources/Chase/Boss/SE/bo_005001.prefab");
    ASSERT_EQ(se.size(), 1u);
    Transform* seRoot = dynamic_object_cast<GameObject>(se[0])->GetTransform();
    for (const char* sound : {"se_chase_scorpion_move_loop", "se_chase_scorpion_thunder_circle_loop"})
        EXPECT_NE(Below(seRoot, sound), nullptr) << sound;
    const std::string folder = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss005_Type001/Eff_Boss005_Type001_";
    // The ring's two children carry different scripts: "link" has mbChaseResize and "linkCollider"
    // has mbChaseColliderResize. Each script is asked of its own child, so swapping the two fails
    // both checks.
    auto ring = bundle->LoadAssets(folder + "ThunderRing_00.prefab");
    ASSERT_EQ(ring.size(), 1u);
    Transform* ringRoot = dynamic_object_cast<GameObject>(ring[0])->GetTransform();
    EXPECT_TRUE(Scripts(Below(ringRoot, "link")).count("mbChaseResize"));
    EXPECT_TRUE(Scripts(Below(ringRoot, "linkCollider")).count("mbChaseColliderResize"));
    auto bomb = bundle->LoadAssets(folder + "Explosives_00.prefab");
    ASSERT_EQ(bomb.size(), 1u);
    // The child's name says Boss003_Type001 while the prefab around it is from Boss005_Type001.
    // The difference is part of what is expected: renaming the child to match its folder would
    // break this lookup.
    EXPECT_NE(Below(dynamic_object_cast<GameObject>(bomb[0])->GetTransform(), "Eff_Boss003_Type001_Explosives_00"),
              nullptr);
    for (const char* effect : {"MachineGun_00", "GroundFire_00", "98LaserGun_R_00", "98LaserGun_L_00",
                               "MachineGun_MuzzleFlash_00", "MuzzleSmoke_00"})
        EXPECT_EQ(bundle->LoadAssets(folder + effect + ".prefab").size(), 1u) << effect;
    UnloadAssetBundle(*bundle, true);
}

// Boss 003, the blade rider: the main and the copy prefab, each with its behaviour, the hand its blade and bombs
// leave from, the two animators (rider and bike) its attacks drive alike, the tyres and body its entity reads; its
// sound body with the sounds its attacks play; the Boss002_Type001 effects and projectile templates.
TEST_F(Boss001ContentTest, BossThreeCarriesBothBodiesTheirAnimatorsAndItsEffects) {
    ASSERT_TRUE(WorldBuilt());
    AssetBundle* bundle = Bundle("Chase_Boss003");
    ASSERT_NE(bundle, nullptr);
    // The name drives both the path and the control object: "boss003B" loads boss003B.prefab and
    // looks for "control_boss003B". The behaviour class doesn't follow it, as both prefabs must
    // carry cBoss003Behaviour.
    for (const char* name : {"boss003", "boss003B"}) {
        auto loaded = bundle->LoadAssets(std::string("Assets/ABResources/Chase/Boss/") + name + ".prefab");
        ASSERT_EQ(loaded.size(), 1u) << name;
        Transform* root = dynamic_object_cast<GameObject>(loaded[0])->GetTransform();
        EXPECT_TRUE(Scripts(Below(root, std::string("control_") + name)).count("cBoss003Behaviour")) << name;
        for (const char* part : {"RightHand", "bi_002_004_body", "front_tire", "rear_tire", "bikecollisionU",
                                 "bikecollisionD", "emitter", "signal", "shadow"})
            EXPECT_NE(Below(root, part), nullptr) << name << " " << part;
        // The rider and the bike get the same two checks, an animator and cPlayerBehaviour. The
        // messages carry the prefab's name as well as the part's, because this code runs four
        // times, twice for each prefab.
        for (const char* animated : {"rider", "bike"}) {
            Transform* t = Below(root, animated);
            ASSERT_NE(t, nullptr);
            EXPECT_NE(t->GetGameObject()->QueryComponent<Animator>(), nullptr) << name << " " << animated;
            EXPECT_TRUE(Scripts(t).count("cPlayerBehaviour")) << name << " " << animated;
        }
    }
    // Loaded once, outside the loop over the prefabs: the main body and the copy have one sound
    // body between them.
    auto se = bundle->LoadAssets("Assets/ABResources/Chase/Boss/SE/bo_002001.prefab");
    ASSERT_EQ(se.size(), 1u);
    Transform* seRoot = dynamic_object_cast<GameObject>(se[0])->GetTransform();
    for (const char* sound :
         {"se_chase_haldor_engine_loop", "se_chase_sennaiboss_weapon_spin_loop", "se_chase_sennaiboss_bomb_explo",
          "se_chase_sennaiboss_division", "se_chase_sennaiboss_rush", "se_chase_sennaiboss_stun_loop",
          "se_chase_sennaiboss_fire_spin", "se_sword_hit_02"})
        EXPECT_NE(Below(seRoot, sound), nullptr) << sound;
    // Boss 003's effects are under Boss002_Type001, in line with its sound body bo_002001 and not
    // with its own number.
    const std::string folder = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss002_Type001/Eff_Boss002_Type001_";
    for (const char* effect :
         {"Rush_ConfuMark_00", "Rush_smoke_00", "Rush_01", "Smoke_00", "Gun_01", "NearRollingAttack_00",
          "NearRollingAttack_01", "Gun_00", "Mine_00", "Explosives_Burst_00", "WarningArea_00", "Rush_00"})
        EXPECT_EQ(bundle->LoadAssets(folder + effect + ".prefab").size(), 1u) << effect;
    // WarningArea_00 has been counted in the list above, but that was an EXPECT and the object
    // wasn't kept. It is loaded again here with an ASSERT because its first element is read next.
    auto mark = bundle->LoadAssets(folder + "WarningArea_00.prefab");
    ASSERT_EQ(mark.size(), 1u);
    EXPECT_NE(Below(dynamic_object_cast<GameObject>(mark[0])->GetTransform(), "control"), nullptr)
        << "the mark's scale goes on its control child";
    UnloadAssetBundle(*bundle, true);
}

// Bosses 004 to 006 as rows: each bundle's prefabs carry the behaviour on the control object and the parts the
// entity and the attacks find by name, the sound body names every sound the behaviour plays, and every effect
// template the behaviour and its projectiles load is there.
struct BossBundleRow {
    // Used twice: in the loop's call to Bundle() and as the label on the failure when the bundle
    // doesn't open. The later test also takes the number of the boss's stage table from it.
    const char* bundle;
    std::vector<std::string> prefabs; // asset names under Chase/Boss
    // One class for the whole row: each prefab's control object must carry it, the "B" copy
    // included.
    const char* behaviour;
    // Looked up in each prefab of the row, so a part that only one of two prefabs has can't be
    // listed here.
    std::vector<std::string> parts;
    const char* soundBody; // null: the boss has none
    // Read only when soundBody is set; names given beside a null sound body would never be
    // checked.
    std::vector<std::string> sounds;
    // Put directly in front of each effect name with no separator added, so it has to end where
    // the name begins: with a slash for whole file names, or with a shared start such as
    // "Eff_Boss004_Type003_".
    std::string effectFolder;
    // File names without the prefix and without ".prefab". An empty list checks nothing, and the
    // prefix then has no effect.
    std::vector<std::string> effects;
};

TEST_F(Boss001ContentTest, BossesFourToSixCarryTheirBodiesSoundsAndEffects) {
    ASSERT_TRUE(WorldBuilt());
    // Shared by the rows of bosses 005 and 006. Boss 006's row has no effects listed, so its copy
    // of the prefix isn't used to build a path.
    const std::string kTankEffects = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss003_Type001/Eff_Boss003_Type001_";
    const BossBundleRow rows[] = {
        {"Chase_Boss004",
         {"boss004", "boss004B"},
         "cBoss004Behaviour",
         {"RightHand", "bi_002_004_body", "front_tire", "rear_tire", "bikecollisionU", "bikecollisionD", "emitter",
          "signal", "effect", "shadow", "rider", "bike"},
         "bo_002002",
         {"se_chase_haldor_engine_loop", "se_chase_sennaiboss_weapon_spin_loop", "se_chase_sennaiboss_weapon_catch",
          "se_chase_sennaiboss_lightning", "se_chase_sennaiboss_lightning_loop", "se_magic_cast",
          "se_chase_sennaiboss_division", "se_chase_sennaiboss_stun_loop", "se_chase_sennaiboss_thunder",
          "se_chase_sennaiboss_smoke", "se_chase_sennaiboss_fire_spin", "se_sword_hit_02"},
         "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss002_Type002/Eff_Boss002_Type002_",
         {"Gun_01", "Rush_ConfuMark_00", "SpinAttack_00", "SpinAttack_01", "Smoke_00", "Gun_00", "Makibishi_00",
          "Rush_smoke_00", "Mine_00", "ThunderPillar_00"}},
        {"Chase_Boss005",
         {"boss005"},
         "cBoss005Behaviour",
         {"model", "bodycollision", "body", "Battery_B", "Battery_C", "shadowB", "SMHole1", "SMHole4", "signal",
          "shadow"},
         "bo_003001",
         {"se_chase_tank_engine_loop", "se_chase_tank_fire_loop", "se_chase_tank_hit", "se_chase_tank_support_takeoff",
          "se_chase_tank_support_fly_loop", "se_sword_hit_02"},
         kTankEffects,
         {"MuzzleSmoke_00", "SupportMachine_MuzzleSmoke_00", "TireSmoke_00", "TireTurnSmoke_00", "Explosives_Signal_00",
          "Explosives_00", "Explosives_Burst_00", "SupportMachine_01", "NearExplosives_00", "GroundFire_00", "aim_00"}},
        {"Chase_Boss006",
         {"boss006"},
         "cBoss006Behaviour",
         {"model", "bodycollision", "body", "Battery_B", "Battery_C", "shadowB", "SMHole1", "signal", "shadow"},
         nullptr,
         {},
         // Its tank effects are Chase_Boss005's (one bundle owns a path): its missions bring both.
         kTankEffects,
         {}},
    };
    // One bundle per row, opened at the top and unloaded at the bottom. An ASSERT that fails in
    // here leaves the whole test, not just the row, so the rows after it go unchecked until it
    // passes.
    for (const BossBundleRow& row : rows) {
        AssetBundle* bundle = Bundle(row.bundle);
        ASSERT_NE(bundle, nullptr) << row.bundle;
        for (const std::string& name : row.prefabs) {
            auto loaded = bundle->LoadAssets("Assets/ABResources/Chase/Boss/" + name + ".prefab");
            ASSERT_EQ(loaded.size(), 1u) << name;
            Transform* root = dynamic_object_cast<GameObject>(loaded[0])->GetTransform();
            // For "boss004B" this looks for "control_boss004B" and expects cBoss004Behaviour on
            // it. The control object's name follows the prefab and the class follows the row.
            EXPECT_TRUE(Scripts(Below(root, "control_" + name)).count(row.behaviour)) << name;
            for (const std::string& part : row.parts)
                EXPECT_NE(Below(root, part), nullptr) << name << " " << part;
        }
        // Null for boss 006, which skips the load and the sound lookups; an empty string would
        // instead ask for an asset named just ".prefab".
        if (row.soundBody != nullptr) {
            auto se = bundle->LoadAssets(std::string("Assets/ABResources/Chase/Boss/SE/") + row.soundBody + ".prefab");
            ASSERT_EQ(se.size(), 1u) << row.soundBody;
            Transform* seRoot = dynamic_object_cast<GameObject>(se[0])->GetTransform();
            for (const std::string& sound : row.sounds)
                EXPECT_NE(Below(seRoot, sound), nullptr) << sound;
        }
        for (const std::string& effect : row.effects)
            EXPECT_EQ(bundle->LoadAssets(row.effectFolder + effect + ".prefab").size(), 1u) << effect;
        // Unloaded before the next row opens its bundle, so the rows don't depend on each other or
        // on their order.
        UnloadAssetBundle(*bundle, true);
    }
}

// Bosses 019 to 032: 019's rider and bike (both animators on the one controller) with the parts its entity reads and
// no sound body of its own (its clips are the behaviour's); 021's rider, bike, sound body and helicopter; 020's
// scorpion with its "tail1" and the Boss005_Type004 folder, sharing 009's sound body.
TEST_F(Boss001ContentTest, BossesNineteenToThirtyTwoCarryTheirBodiesSoundsAndEffects) {
    // The rows reach beyond 032: bosses 057, 065 and 085 are among the twelve. A further boss
    // whose bundle has this shape needs just a row, and as each row opens and unloads its own
    // bundle, its place in the list doesn't matter.
    ASSERT_TRUE(WorldBuilt());
    const BossBundleRow rows[] = {
        {"Chase_Boss019",
         {"boss019"},
         "cBoss019Behaviour",
         {"rider", "bike", "body", "body_core", "front_tire", "rear_tire", "bikecollisionU", "bikecollisionD", "signal",
          "shadow"},
         nullptr,
         {},
         "",
         {}},
        {"Chase_Boss021",
         {"boss021"},
         "cBoss021Behaviour",
         {"rider", "bike", "bi_002_004_body", "front_tire", "rear_tire", "bikecollisionU", "bikecollisionD", "emitter",
          "effect", "signal", "shadow"},
         "bo_010000",
         {"se_chase_haldor_engine_loop", "se_chase_dask_heli_loop", "se_chase_dask_heli_rocket_shot",
          "se_chase_dask_pyramid", "se_chase_dask_guide_shot", "se_chase_dask_heli_gun_loop", "se_sword_hit_02",
          "na_04_001_002_dask", "na_07_002_001_dask"},
         "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss010_Type001/Eff_Boss010_Type001_",
         {"MuzzleSmoke_00", "NearRushAttack_00", "MachineGun_MuzzleFlash_00", "SpinAttack_00", "SpinAttack_01",
          "RayBall_00", "Bomb", "RayBallHit_00", "Pyramid_00", "Mine_00", "PlasmaGrenade_01", "Heli", "Rocket_00",
          "RocketBurst_00", "Hovering_00", "DangerMarker_00", "MachineGun_00"}},
        {"Chase_Boss022",
         {"boss022"},
         "cBoss022Behaviour",
         {"body", "bodycollision", "hip", "signal", "shadow"},
         "bo_011001",
         {"se_chase_malvekos_move_loop", "se_chase_malvekos_darkball", "se_chase_malvekos_tornado_loop",
          "se_sword_hit_02", "na_04_006_002_malvek", "na_07_004_001_malvek"},
         "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss011_Type001/Eff_Boss011_Type001_",
         {"Attack_SwordLine_01", "Attack_Swordshine_00", "FarAttack2_Dash_00", "FarAttack2_Kick_00",
          "FarAttack3_Charge_00", "FarAttack3_Shot_00", "BackStep_00", "Earth_Hand_00", "Warp_00",
          "FarAttack1_CrackFire_00", "FarAttack2_Slash_00", "FarAttack3_Bullet_00", "Attack_Blizzadrd", "ball_00",
          "Stain_00", "Tornado_00"}},
        {"Chase_Boss023",
         {"boss023"},
         "cBoss023Behaviour",
         {"body", "bodycollision", "Hips", "signal", "shadow"},
         "bo_004003",
         {"se_chase_thunderstorm_move_loop", "se_chase_thunderstorm_pillar", "se_chase_thunderstorm_spark_circle",
          "se_chase_thunderstorm_magic_cast", "se_sword_hit_02"},
         "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss004_Type003/Eff_Boss004_Type003_",
         {"ThunderLaser_00", "ThunderLaser_01", "ThunderRing_00", "ThunderPillar_00"}},
        {"Chase_Boss057",
         {"boss057"},
         "cBoss057Behaviour",
         {"rider", "RightHand", "MuzzlePos", "bike", "bi_002_004_body", "front_tire", "rear_tire", "bikecollisionU",
          "bikecollisionD", "emitter", "effect", "signal", "shadow"},
         "bo_015001",
         {"se_chase_haldor_engine_loop", "se_chase_zelk_g_shot", "se_chase_zelk_g_hit", "se_chase_zelk_l_shot_loop",
          "se_chase_zelk_n_shot_loop", "se_chase_zelk_crash", "se_chase_zelk_stun_loop", "se_chase_zelk_spin_loop",
          "se_chase_zelk_f_shot", "se_sword_hit_02"},
         "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss015_Type001/Eff_Boss015_Type001_",
         {"Bomb", "MuzzleSmoke_00", "AttackRange_00", "MolotovCocktail_heap_00", "MolotovCocktail_00", "NeedleGun_00",
          "NeedleGunSign_00", "RollingAttack_00", "RollingAttack_01", "Rush_ConfuMark_00", "FireBall_ShootOut_00",
          "Explosives_00", "ShockWave_00", "FireBall_00"}},
        {"Chase_Boss065",
         {"boss065"},
         "cBoss065Behaviour",
         {"body", "bodycollision", "Hip", "headPos", "signal", "shadow"},
         // Its sound set bo_013001 is the shared one (SharedSoundSetCarriesEveryBossSounds).
         nullptr,
         {},
         "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss017_Type001/",
         {"Eff_Boss017_Type001_Attack_00", "Eff_Boss017_Type001_FireHole_00", "Eff_boss017_Type001_ExplosionSlash_00",
          "Eff_Boss017_Type001_FireLaser_00", "Eff_Boss017_Type001_GroundFire_00", "Eff_Boss017_Type001_FirePoint_00",
          "Eff_boss017_Type001_AttackMark_00", "Eff_boss017_Type001_AttackWind_00"}},
        {"Chase_Boss085",
         {"boss085"},
         "cBoss085Behaviour",
         {"body", "bodycollision", "Hips", "RightHand", "handPos", "signal", "shadow"},
         "bo_022001",
         {"se_chase_frostel_move_loop", "se_chase_frostel_pillar", "se_chase_frostel_spair_spin_loop",
          "se_chase_frostel_rock_hit", "se_chase_frostel_breath_loop", "se_chase_frostel_storm_loop",
          "se_sword_hit_02"},
         "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss022_Type001/Eff_Boss022_Type001_",
         {"FrozenNova_00", "IceSpear_00", "IceSpear_01", "IceSpear_02", "IceSpear_03", "IceFall_00", "IceSwordBurst_00",
          "ColdBreath_00", "IceSword_00", "Tornado_00"}},
        {"Chase_Boss024",
         {"boss024"},
         "cBoss024Behaviour",
         {"body", "bodycollision", "Hips", "signal", "shadow"},
         "bo_012001",
         {"se_chase_gryphon_atk_sign", "se_chase_gryphon_swoop", "se_chase_gryphon_claw", "se_sword_hit_02"},
         "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss012_Type001/Eff_",
         {"boss012_Type001_FarAttack1_wing_L_00", "boss012_Type001_FarAttack1_bomb",
          "boss012_Type001_FarAttack1_wind_00", "boss012_Type001_NearAttack1_wind_00", "boss012_Type001_Searchlight_00",
          "boss012_Type001_Searchlight_01", "boss012_Type001_Laser_00", "boss012_Type001_NearAttack1_Slash_00",
          "Boss012_Type001_NearRushAttack_00", "boss012_Type001_NearAttack1_AttackMark_00"}},
        {"Chase_Boss025",
         {"boss025"},
         "cBoss025Behaviour",
         {"body", "bodycollision", "Hips", "signal", "shadow"},
         // Its sound set bo_013001 is the shared one (SharedSoundSetCarriesEveryBossSounds).
         nullptr,
         {},
         "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss013_Type001/Eff_",
         {"boss013_Type001_NearAttack1_wind_00", "Boss013_Type001_ThunderLine_00", "Boss013_Type001_ThunderLine_01",
          "Boss013_Type001_ThunderLine_02", "Boss013_Type001_ThunderLine_03", "Boss013_Type001_NearRushAttack_00",
          "boss013_Type001_NearAttack1_Slash_00", "Boss013_Type001_FarAttack2_00",
          "boss013_Type001_NearAttack1_AttackMark_00"}},
        {"Chase_Boss031",
         {"boss031"},
         "cBoss031Behaviour",
         {"body", "bodycollision", "Hips", "signal", "shadow"},
         "bo_004004",
         {"se_chase_hurricane_strongwind_loop", "se_chase_hurricane_tornado_loop", "se_chase_hurricane_shockwave",
          "se_sword_hit_02"},
         "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss004_Type004/Eff_Boss004_Type004_",
         {"wind_00", "Laser_00", "Laser_01", "Tornado_00", "whirlwind_00", "Bomb"}},
        {"Chase_Boss032",
         {"boss032"},
         "cBoss032Behaviour",
         {"body", "bodycollision", "bikecollisionU", "Emitter", "signal", "shadow"},
         "bo_006003",
         {"se_chase_behemoth_run", "se_chase_behemoth_shockwave", "se_chase_humbaba_thunder",
          "se_chase_humbaba_barrier", "se_sword_hit_02"},
         "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type003/Eff_Boss006_Type003_",
         {"Attack_00", "ThunderPillar_00", "HeadAttack_00", "HeadAttack_01", "NearRollingAttack_00", "Barrier_00",
          "MBarrier_00", "Restart_00", "FootSpark_Instance_00"}},
        {"Chase_Boss020",
         {"boss020"},
         "cBoss020Behaviour",
         {"hip", "tail1", "L_hand", "R_hand", "bodycollision", "signal", "shadow"},
         // Its sound body bo_005001 is Chase_Boss009's: its missions bring both.
         nullptr,
         {},
         "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss005_Type004/Eff_Boss005_Type004_",
         {"MachineGun_00", "ThunderRing_00", "Explosives_00", "GroundFire_00", "98LaserGun_R_00", "98LaserGun_L_00",
          "MachineGun_MuzzleFlash_00", "MuzzleSmoke_00"}},
    };
    // Makes the same checks as the loop for bosses 004 to 006 and adds two: the inner parts of
    // boss 021's effects, and a stage table for every row. A row that moves here from the other
    // test must therefore have its table in its bundle.
    for (const BossBundleRow& row : rows) {
        AssetBundle* bundle = Bundle(row.bundle);
        ASSERT_NE(bundle, nullptr) << row.bundle;
        for (const std::string& name : row.prefabs) {
            auto loaded = bundle->LoadAssets("Assets/ABResources/Chase/Boss/" + name + ".prefab");
            ASSERT_EQ(loaded.size(), 1u) << name;
            Transform* root = dynamic_object_cast<GameObject>(loaded[0])->GetTransform();
            // The class is compared by name, so a prefab that carries another boss's behaviour
            // fails here even when all its parts are right.
            EXPECT_TRUE(Scripts(Below(root, "control_" + name)).count(row.behaviour)) << name;
            for (const std::string& part : row.parts)
                EXPECT_NE(Below(root, part), nullptr) << name << " " << part;
        }
        // Four rows are null here: 019, 020, 025 and 065. For the last two the sounds are checked
        // by the shared sound set's test, and for 020 they belong to boss 009's.
        if (row.soundBody != nullptr) {
            auto se = bundle->LoadAssets(std::string("Assets/ABResources/Chase/Boss/SE/") + row.soundBody + ".prefab");
            ASSERT_EQ(se.size(), 1u) << row.soundBody;
            Transform* seRoot = dynamic_object_cast<GameObject>(se[0])->GetTransform();
            for (const std::string& sound : row.sounds)
                EXPECT_NE(Below(seRoot, sound), nullptr) << sound;
        }
        // Some rows keep a longer piece of the name in the entry because the case varies, which
        // one prefix can't express: 065 has both "Eff_Boss017" and "Eff_boss017", and 024 both
        // "boss012" and "Boss012". The spelling of each entry is to be kept as it is.
        for (const std::string& effect : row.effects)
            EXPECT_EQ(bundle->LoadAssets(row.effectFolder + effect + ".prefab").size(), 1u) << effect;
        // The field is a plain char pointer, so it is wrapped in std::string to compare the text;
        // comparing it directly with the literal would compare addresses.
        if (std::string(row.bundle) == "Chase_Boss021") {
            // The helicopter carries the muzzles and the hull its actions look up, the pyramid its three stages.
            auto heli = bundle->LoadAssets(row.effectFolder + "Heli.prefab");
            // The helicopter and the pyramid are also in the row's effect list, where a miss is an
            // EXPECT and the test goes on. Their first elements are read here, so the count is
            // asserted again.
            ASSERT_EQ(heli.size(), 1u);
            Transform* heliRoot = dynamic_object_cast<GameObject>(heli[0])->GetTransform();
            for (const char* part : {"muzzleR1", "muzzleL1", "body"})
                EXPECT_NE(Below(heliRoot, part), nullptr) << part;
            auto pyramid = bundle->LoadAssets(row.effectFolder + "Pyramid_00.prefab");
            ASSERT_EQ(pyramid.size(), 1u);
            Transform* pyramidRoot = dynamic_object_cast<GameObject>(pyramid[0])->GetTransform();
            // The stages are numbered from 00 to 02 with a word for each. The first shares its
            // number with the prefab, "Pyramid_00", but is a child with "_start" at its end.
            for (const char* part : {"Eff_Boss010_Type001_Pyramid_00_start", "Eff_Boss010_Type001_Pyramid_01_loop",
                                     "Eff_Boss010_Type001_Pyramid_02_end"})
                EXPECT_NE(Below(pyramidRoot, part), nullptr) << part;
        }
        // The boss's stage table: "Chase_Boss019" reads bossai0119.
        const std::string table = std::string(row.bundle).substr(std::string("Chase_Boss0").size());
        // "Chase_Boss0" is 11 characters long, so "Chase_Boss085" leaves "85" and the path ends in
        // bossai0185.bytes. This holds for numbers below 100: a "Chase_Boss100" would leave "00"
        // and ask for the wrong table. A name shorter than 11 characters would make substr throw.
        EXPECT_EQ(
            bundle->LoadAssets("Assets/ABResources/Chase/MapParts/Road/BossAI/bossai01" + table + ".bytes").size(), 1u);
        // Comes after the table check because that still loads from the bundle.
        UnloadAssetBundle(*bundle, true);
    }
}

// Bosses 025, 050 and 065 play from one sound set, bo_013001, in a bundle of its own that their missions bring: it
// carries every sound each of them plays by name.
TEST_F(Boss001ContentTest, SharedSoundSetCarriesEveryBossSounds) {
    // The bundle is named after the sound set and not after a boss, so no row above opens it;
    // bosses 025 and 065 have a null sound body there for this reason.
    AssetBundle* bundle = Bundle("Chase_BossSound013001");
    ASSERT_NE(bundle, nullptr);
    auto se = bundle->LoadAssets("Assets/ABResources/Chase/Boss/SE/bo_013001.prefab");
    ASSERT_EQ(se.size(), 1u);
    Transform* root = dynamic_object_cast<GameObject>(se[0])->GetTransform();
    // The union of what the bosses play, kept in one list: a sound may be dropped from it only
    // when none of the bosses that share the set plays it any more. The streamed name shows which
    // one is missing.
    for (const char* sound : {"se_chase_garuda_wallwind", "se_chase_garuda_atk_sign", "se_magic_cast",
                              "se_chase_garuda_sign_loop", "se_chase_garuda_lightning_loop", "se_sword_hit_02",
                              "se_chase_simorgh_tornado_loop", "se_chase_cindrel_pillar", "se_chase_cindrel_flame"})
        EXPECT_NE(Below(root, sound), nullptr) << sound;
    UnloadAssetBundle(*bundle, true);
}

} // namespace boss001_content_test
