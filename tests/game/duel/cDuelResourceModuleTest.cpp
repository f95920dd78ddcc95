// Duel prefabs by path and the participant builder, on the chase stage's script loop: loaded instances keep the
// prefab's name, a wrong-type asset counts as missing, the effect manager of a pair (exact, the player's first,
// none at all), and a participant's models, weapon node and key fields.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/duel/Common.h"
#include "game/duel/cDuelResourceModule.h"
#include "game/duel/mbDuelCharacterResource.h"
#include "game/duel/mbDuelEffectManager.h"
#include "game/duel/mbDuelMotionSet.h"
#include "game/duel/mbDuelSituationAssets.h"
#include "game/duel/mbSePlayerByAnimation.h"
#include "engine/animation/Animation.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "tests/support/AnimationClipFixtures.h"
#include "game/sys/cResources.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/support/LogCapture.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;
using P = eDuelPlayerUnion;
using E = eDuelEnemyUnion;

// Builds on the chase stage fixture for its script loop and adds helpers to register prefabs and
// to find children by name. Tests call Step() where a frame has to pass before they look at the
// scene.
class cDuelResourceModuleTest : public ChaseStageTests::ChaseStageTest {
protected:
    // A prefab object registered under its full duel path.
    Obj<GameObject> Prefab(const std::string& path, const char16_t* name) {
        const Obj<GameObject> prefab = GameObject::Create(System::String(name));
        // Each prefab goes into a bundle of its own, test_duel_1, test_duel_2 and so on, so that
        // one test can register several without reusing a bundle name.
        Tovrin1::Sys::cResources::RegistLoadedAssets("test_duel_" + std::to_string(++m_Bundles), {{path, prefab}});
        return prefab;
    }
    // Gives null when the parent has no such child, so a test can assert on the result before it
    // goes on to use it.
    static Obj<GameObject> Child(const Obj<GameObject>& parent, const char16_t* name) {
        const Obj<TavroEngine::Transform> found = parent->transform()->Find(System::String(name));
        return found != nullptr ? found->gameObject() : nullptr;
    }
    // Starts at 0 for each test, because the framework makes a new fixture object for each one.
    int m_Bundles = 0;
};

TEST_F(cDuelResourceModuleTest, LoadedPrefabsKeepTheirNameAndOtherAssetsAreMissing) {
    const std::string path = std::string(cDuelResourceModule::ModelPrefabPath) + "p001001.prefab";
    Prefab(path, u"p001001");
    const Obj<GameObject> instance = cDuelResourceModule::loadPrefab(path);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->name().ToUTF8(), "p001001");
    // The instance comes back without a parent; placing it in a hierarchy is left to the caller.
    EXPECT_EQ(instance->transform()->parent(), nullptr);

    // Something other than a game object under a prefab path (a download can put one there).
    const Obj<GameObject> holder = GameObject::Create(System::String(u"holder"));
    const std::string odd = std::string(cDuelResourceModule::ModelPrefabPath) + "b001001.prefab";
    // A transform is registered under a path that ends in .prefab. The loader asks for a game
    // object, so the wrong type has to give null, the same answer as for a path with nothing
    // registered.
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_duel_odd", {{odd, holder->transform()}});
    // Declared outside the macro because the assignment happens inside the macro's own block, and
    // the result is still needed afterwards.
    Obj<GameObject> loaded;
    EXPECT_NO_THROW(loaded = cDuelResourceModule::loadPrefab(odd));
    EXPECT_EQ(loaded, nullptr);
    EXPECT_EQ(cDuelResourceModule::loadPrefab(std::string(cDuelResourceModule::ModelPrefabPath) + "none.prefab"),
              nullptr);
}

TEST_F(cDuelResourceModuleTest, EffectManagerOfAPair) {
    using P = eDuelPlayerUnion;
    using E = eDuelEnemyUnion;
    using M = eDuelPrefabEffectManager;
    // The expected values are table rows cast to the key type. The cases go down the order of
    // preference: the exact pair, a pair reached through motion redirects, the first row of the
    // player, and Max when no row names the player at all.
    const struct {
        P player;
        E enemy;
        M expected;
    } cases[] = {
        {P::up001001001001001001, E::ue004001000000000000, M(5)},  // exact, though row 1 names the player first
        {P::up001001001001001001, E::ue019001000000000000, M(26)}, // exact late row
        {P::up001001001001001001, E::ue001002002005601001, M(2)},  // enemy redirect 2 -> 1
        {P::up001001002003001001, E::ue001001002004601001, M(2)},  // player redirect 6 -> 4 -> 1
        {P::up001001001001001001, E::ue001004000000000000, M(1)},  // no row for this enemy: the player's first
        {P::up001001001001001001, E::None, M(1)},
        {P::up003001000000000000, E::ue001001002004601001, M::Max}, // no row names this player
    };
    for (const auto& c : cases)
        EXPECT_EQ(cDuelResourceModule::getEffectManager(c.player, c.enemy), c.expected)
            << KeyName(c.player) << " " << KeyName(c.enemy);
}

TEST_F(cDuelResourceModuleTest, AMissingEffectPrefabGivesAnEmptyManager) {
    LogCapture log;
    // This pair has no row, so its key is Max and the path becomes Max.prefab, which is not
    // registered. The caller still gets a manager component on a placeholder object, so it need
    // not handle null.
    const Obj<mbDuelEffectManager> dummy =
        cDuelResourceModule::createEffectManager(P::up003001000000000000, E::ue001001002004601001);
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->gameObject()->name().ToUTF8(), "dummy_effect_manager");
    EXPECT_TRUE(log.Contains("Assets/Fixdata/Duel/effect_prefab/Max.prefab is not found.")) << log.Text();

    const Obj<GameObject> prefab = Prefab(std::string(cDuelResourceModule::EffectPrefabPath) +
                                              "eff_up001001001001001001ue004001000000000000.prefab",
                                          u"eff_up001001001001001001ue004001000000000000");
    // The component has to be on the prefab before the manager is created, because the instance is
    // a copy of the prefab as it stands then.
    prefab->AddComponent<mbDuelEffectManager>();
    // This overload takes two descriptors instead of two keys and has to arrive at the same row
    // and prefab.
    const Obj<mbDuelEffectManager> manager = cDuelResourceModule::createEffectManager(
        cDuelPrefabUnion(P::up001001001001001001), cDuelPrefabUnion(E::ue004001000000000000));
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name().ToUTF8(), "eff_up001001001001001001ue004001000000000000");
}

TEST_F(cDuelResourceModuleTest, AParticipantIsBuiltFromItsKeysWithTheWeaponInItsNode) {
    const std::string models(cDuelResourceModule::ModelPrefabPath);
    const Obj<GameObject> rider = Prefab(models + "p001001.prefab", u"p001001");
    const Obj<GameObject> node = GameObject::Create(System::String(u"skl_all"));
    node->transform()->SetParent(rider->transform(), false);
    // The height of 1.2 separates two outcomes: a weapon reset to its node would stand at 1.2,
    // while one that keeps its modelled place stays at the origin, which is what the position
    // check below expects.
    node->transform()->set_localPosition(TavroEngine::Vector3(0, 1.2f, 0));
    GameObject::Create(System::String(u"wpn"))->transform()->SetParent(node->transform(), false); // to be replaced
    GameObject::Create(System::String(u"Hips"))->transform()->SetParent(rider->transform(), false);
    Prefab(models + "b002003.prefab", u"b002003");
    Prefab(models + "w001001.prefab", u"w001001");

    const Obj<GameObject> object = GameObject::Create(System::String(u"duel_character_player"));
    const Obj<mbDuelCharacterResource> resource = object->AddComponent<mbDuelCharacterResource>();
    resource->Category = eCommonObject::Player;
    resource->PlayerUnionID = P::up001001002003001001;
    // Takes the key from PlayerUnionID, turns it into the descriptor and builds the models.
    // Category and key therefore have to be set before this call.
    resource->initialize();
    EXPECT_EQ(resource->PlayerUnionID, P::None) << "the keys are applied once";
    EXPECT_EQ(resource->PlayerUnion()->getUnionName(), "up001001002003001001");
    // A frame has to pass before children are counted, so that the objects destroyed during the
    // build are really gone.
    Step();

    const Obj<GameObject> character = Child(object, u"character");
    const Obj<GameObject> bike = Child(object, u"bike");
    ASSERT_NE(character, nullptr);
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(object->transform()->childCount(), 2) << "the character and the bike, nothing of the builder's own";
    EXPECT_NE(character->GetComponent<TavroEngine::Animation>(), nullptr);
    const Obj<GameObject> builtNode = Common::FindOffspring(character, System::String(u"skl_all"));
    ASSERT_NE(builtNode, nullptr);
    ASSERT_EQ(builtNode->transform()->childCount(), 1) << "the old weapon is gone";
    const Obj<GameObject> weapon = builtNode->transform()->GetChild(0)->gameObject();
    // The weapon model w001001 is renamed to wpn, the name of the object it replaces, so the name
    // alone does not show that the old one went; the child count above does.
    EXPECT_EQ(weapon->name().ToUTF8(), "wpn");
    EXPECT_EQ(weapon->transform()->position(), TavroEngine::Vector3(0, 0, 0)) << "kept where it was modelled";
    const Obj<GameObject> manager = Common::FindOffspring(character, System::String(u"mbSePlayerManager"));
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->transform()->parent()->gameObject()->name().ToUTF8(), "Hips") << "the union's sound node";

    // Rebuilding as the enemy with no valid enemy union leaves only a placeholder.
    resource->Category = eCommonObject::Enemy;
    // The player's key was cleared by the first build and no enemy key was set, so this build has
    // no valid union to work from. The former character and bike have to be removed all the same.
    resource->constructData();
    Step();
    ASSERT_EQ(object->transform()->childCount(), 1);
    EXPECT_EQ(object->transform()->GetChild(0)->gameObject()->name().ToUTF8(), "character");
    // The placeholder keeps the name character, so a look-up by that name still succeeds, but it
    // has no model below it.
    EXPECT_EQ(object->transform()->GetChild(0)->childCount(), 0);
}

// The project's riders hold their weapon at "weapon_point" (no "skl_all"): the weapon, modelled around its grip,
// sits in the hand and moves with the arm.
TEST_F(cDuelResourceModuleTest, AWeaponWithoutTheUnionsNodeIsHeldAtTheHand) {
    const std::string models(cDuelResourceModule::ModelPrefabPath);
    const Obj<GameObject> rider = Prefab(models + "p001001.prefab", u"p001001");
    const Obj<GameObject> arm = GameObject::Create(System::String(u"ArmR"));
    arm->transform()->SetParent(rider->transform(), false);
    // The shoulder stands at 1.6 and the hand hangs 0.3 below it, so the hand is at height 1.3 at
    // rest.
    arm->transform()->set_localPosition(TavroEngine::Vector3(-0.22f, 1.6f, 0));
    const Obj<GameObject> hand = GameObject::Create(System::String(u"weapon_point"));
    hand->transform()->SetParent(arm->transform(), false);
    hand->transform()->set_localPosition(TavroEngine::Vector3(0, -0.3f, 0));
    // The prefab's own offset of 0.5 must not survive: a weapon held at the hand takes the hand's
    // position exactly.
    Prefab(models + "w001001.prefab", u"w001001")->transform()->set_localPosition(TavroEngine::Vector3(0, 0.5f, 0));

    const Obj<GameObject> object = GameObject::Create(System::String(u"duel_character_player"));
    const Obj<mbDuelCharacterResource> resource = object->AddComponent<mbDuelCharacterResource>();
    resource->Category = eCommonObject::Player;
    resource->PlayerUnionID = P::up001001002003001001;
    resource->initialize();
    const Obj<GameObject> built = Common::FindOffspring(Child(object, u"character"), System::String(u"weapon_point"));
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->transform()->childCount(), 1);
    const Obj<TavroEngine::Transform> weapon = built->transform()->GetChild(0);
    EXPECT_EQ(weapon->gameObject()->name().ToUTF8(), "wpn");
    EXPECT_EQ(weapon->position(), built->transform()->position());
    built->transform()->parent()->set_localRotation(TavroEngine::Quaternion::Euler(180, 0, 0)); // overhead
    // Turning the arm by 180 degrees about x puts the hand 0.3 above the shoulder instead of below
    // it: 1.6 + 0.3 = 1.9. A weapon that did not follow the arm would stay at 1.3.
    EXPECT_NEAR(weapon->position().y, 1.9f, 1e-5f);
}

// A situation serves its label through its own component alone: one whose component names its sound prefab gets its
// player under the label; one that carries only a clip of the label's name (no component) serves nothing and stays
// where it was made.
TEST_F(cDuelResourceModuleTest, ASituationServesItsLabelThroughItsComponentAlone) {
    LogCapture log;
    const std::string models(cDuelResourceModule::ModelPrefabPath);
    const Obj<GameObject> rider = Prefab(models + "p001001.prefab", u"p001001");
    GameObject::Create(System::String(u"Hips"))->transform()->SetParent(rider->transform(), false);
    const cDuelPrefabUnion u(P::up001001002003001001);
    // Situation prefabs are filed under the owner of the motions, not under the participant's own
    // union: up001001002003001001 looks under up001001002001001001, followed by an underscore and
    // the label. Prefabs registered under the unredirected name would not be found.
    const std::string prefix = std::string(cDuelResourceModule::SituationPrefabPath) + u.solveMotionRedirect() + "_";
    const Obj<GameObject> served = Prefab(prefix + "mission_start_player.prefab", u"served");
    const Obj<GameObject> se = GameObject::Create(System::String(u"se"));
    se->AddComponent<mbSePlayerByAnimation>();
    // The component refers to a separate sound object, and that object carries the player. The
    // situation prefab itself has no sound player.
    served->AddComponent<mbDuelSituationAssets>()->SePrefab = se;
    const Obj<GameObject> bare = Prefab(prefix + "mission_start_enemy.prefab", u"bare");
    const Obj<TavroEngine::Animation> moves = bare->AddComponent<TavroEngine::Animation>();
    AnimationClip* clip = animfixtures::NewClip("mission_start_enemy");
    // The script-side component offers the test only its instance ID here; the engine's own
    // Animation is looked up through it, because the clip from the fixture is an engine object.
    static_cast<::Animation*>(::Object::IDToPointer(moves->GetInstanceID()))->AddClip(clip, "mission_start_enemy");
    // Counts the game objects with a name over the whole scene. The registered prefabs are counted
    // too, so 1 means that the prefab alone is left and 2 means the prefab and one copy.
    const auto named = [](const char16_t* name) {
        int n = 0;
        const auto all = TavroEngine::Object::FindObjectsOfType<GameObject>();
        for (int32_t i = 0; all != nullptr && i < all->Length(); ++i)
            if (const Obj<GameObject> o = (*all)[i]; o != nullptr)
                n += o->name() == System::String(name);
        return n;
    };

    const Obj<GameObject> object = GameObject::Create(System::String(u"duel_character_player"));
    const Obj<mbDuelCharacterResource> resource = object->AddComponent<mbDuelCharacterResource>();
    resource->Category = eCommonObject::Player;
    resource->PlayerUnionID = P::up001001002003001001;
    resource->initialize();
    Step();

    const Obj<GameObject> manager = Common::FindOffspring(object, System::String(u"mbSePlayerManager"));
    ASSERT_NE(manager, nullptr);
    // One child for two situation prefabs: the one without the component added no sound player.
    ASSERT_EQ(manager->transform()->childCount(), 1);
    const Obj<mbSePlayerByAnimation> player =
        manager->transform()->GetChild(0)->gameObject()->GetComponent<mbSePlayerByAnimation>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->m_Label.ToUTF8(), "mission_start_player");
    EXPECT_EQ(named(u"served"), 1) << "the served situation's copy is gone";
    EXPECT_EQ(named(u"bare"), 2) << "the bare situation's copy stays beside its prefab";
    EXPECT_EQ(bare->GetComponent<mbDuelSituationAssets>(), nullptr);
    EXPECT_FALSE(log.Contains("SePrefab")) << log.Text();
    TavroEngine::Object::Destroy(object);
    Step();
    // The clip was made directly as an engine object and belongs to no game object, so the test
    // has to destroy it itself.
    DestroySingleObject(clip);
}

TEST_F(cDuelResourceModuleTest, SettingAUnionClearsTheKeyInitializeWouldApply) {
    const Obj<GameObject> object = GameObject::Create(System::String(u"duel_character_enemy"));
    const Obj<mbDuelCharacterResource> resource = object->AddComponent<mbDuelCharacterResource>();
    resource->Category = eCommonObject::Enemy;
    resource->PlayerUnionID = P::up001001001001001001;
    resource->EnemyUnionID = E::ue004001000000000000;
    // The union set here, 003001, differs from the waiting key 004001, so the checks can tell
    // which of the two a value came from. Setting the descriptor does not touch the key of its own
    // side in this case.
    resource->set_EnemyUnion(MakeRef<cDuelPrefabUnion>(E::ue003001000000000000));
    EXPECT_EQ(resource->PlayerUnionID, P::None) << "on the enemy side an enemy union clears the player key";
    EXPECT_EQ(resource->EnemyUnionID, E::ue004001000000000000);
    // Even an empty player descriptor clears the enemy key; what counts is the call, not whether
    // the union is valid.
    resource->set_PlayerUnion(MakeRef<cDuelPrefabUnion>());
    EXPECT_EQ(resource->EnemyUnionID, E::None);
    // The result is the first group of the key, so b002003 gives 2 and not 3. The key b999999
    // gives 0 and not 999.
    EXPECT_EQ(mbDuelCharacterResource::getBikeType(eDuelBike::b002003), 2);
    EXPECT_EQ(mbDuelCharacterResource::getBikeType(eDuelBike::b999999), 0);

    // The unions are stored with the object: a copy shows the same participant.
    const Obj<GameObject> copy = TavroEngine::Object::Instantiate(object);
    const Obj<mbDuelCharacterResource> copied = copy->GetComponent<mbDuelCharacterResource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->EnemyUnion()->getEnemyUnion(), E::ue003001000000000000);
    EXPECT_NE(copied->EnemyUnion(), resource->EnemyUnion()) << "its own descriptor";
    // The empty player descriptor set above arrives in the copy as an empty descriptor, not as
    // null, so it can be asked directly.
    EXPECT_FALSE(copied->PlayerUnion()->isValid());
}

TEST_F(cDuelResourceModuleTest, SubParametersFallBackAlongACopy) {
    LogCapture log;
    const cDuelPrefabUnion u(eDuelUnionType::Player, 1, 1, 2, 2, 1, 3);
    const std::string path(cDuelResourceModule::SubParamPrefabPath);
    EXPECT_EQ(mbDuelCharacterResource::loadSubParam(u), nullptr);
    // The message joins the union name and its ending without a space, and the expected text has
    // to match that.
    EXPECT_TRUE(log.Contains("sub_param:up001001002002001003not exist")) << log.Text();
    Prefab(path + "sbp_up001001002001001001.prefab", u"sbp_up001001002001001001"); // weapon and bike type 1
    // The search goes from up001001002002001003 to the registered up001001002001001001, so both
    // the weapon type, 3 to 1, and the bike type, 2 to 1, have to be replaced before it succeeds.
    const Obj<GameObject> found = mbDuelCharacterResource::loadSubParam(u);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name().ToUTF8(), "sbp_up001001002001001001");
    EXPECT_EQ(u.WeaponType(), 3) << "the caller's union is not changed";

    const Obj<GameObject> motionSet = GameObject::Create(System::String(u"motions"));
    const Obj<mbDuelMotionSet> set = motionSet->AddComponent<mbDuelMotionSet>();
    log.Clear();
    EXPECT_FALSE(set->setMotion("mission_clear", "Assets/Fixdata/Duel/motion/clear.txt"));
    EXPECT_TRUE(log.Contains("This is not animation File:Assets/Fixdata/Duel/motion/clear.txt"));
    // An empty path and an unknown label are refused with false as well, even though the second
    // call passes a name that ends in .anim.
    EXPECT_FALSE(set->setMotion("mission_clear", ""));
    EXPECT_FALSE(set->setMotion("no_such_label", "a.anim"));
    // The refused calls neither add nor remove a slot; the array keeps its 88 entries.
    EXPECT_EQ(set->m_AnimationClips->Length(), 88);
}

} // namespace
} // namespace Tovrin1::Duel
