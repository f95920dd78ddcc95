// The bike: its family by id, the rider animator the content describes (every state and parameter the rider
// behaviour names), and the assembly of the generated bike, rider and sword models into one tree with its parts.

#include <gtest/gtest.h>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseShadow.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "platform/ios/JsonValue.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tools/contentbuilder/AnimatorDescription.h"
#include "tools/contentbuilder/ModelAsset.h"
#include "tools/contentbuilder/ModelImport.h"

#include <map>
#include <string>

namespace ChaseStageTests {
namespace {

// Runs the bike code on the real models and animator description from the content folder. The
// comma expression starts the animation module once, while the program's globals are initialised,
// so clips and controllers can be made inside the cases. The assembly case follows the order the
// game code needs: a stage first, then the static source models in cChasePlayer, then Init and
// EntryPlayer, which builds the bike from those sources. The statics are shared by all the cases,
// so the fixture clears them after each one.
const bool g_BikeAnimation = (InitializeAnimationModule(), true);

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseBike;

// The two literals are joined by the compiler, so TAVRO_SOURCE_DIR has to be a string literal
// itself.
constexpr const char* kContent = TAVRO_SOURCE_DIR "/content";

// Imports with default settings and turns the engine object into a script handle through its
// instance ID. A failed import is recorded but does not stop the caller: the result is null when
// there is no root, so check it before use.
Obj<GameObject> Imported(const std::string& file, const char* name) {
    ImportedModel model;
    std::string error;
    EXPECT_TRUE(ImportModel(kContent, file, name, {}, model, error)) << error;
    return model.root != nullptr ? Obj<GameObject>::FromInstanceID(model.root->GetInstanceID()) : nullptr;
}

// Null gives an empty name, so a part that was not found fails its comparison with a readable
// message instead of being dereferenced.
std::string NameOf(const Obj<GameObject>& o) {
    return o == nullptr ? std::string() : o->name().ToUTF8();
}

class cChaseBikeTest : public ChaseStageTest {
protected:
    void TearDown() override {
        // Cleared before the stage is torn down, so that no later case builds a bike from this
        // one's models.
        cChasePlayer::m_BikeOrg = cChasePlayer::m_CharOrg = cChasePlayer::m_WeaponOrg = nullptr;
        ChaseStageTest::TearDown();
    }
};

TEST_F(cChaseBikeTest, TheFamilyIsTheBikeNamesFirstThreeDigits) {
    // The ids sit on both sides of each border: 28 is still family 1 and 29 is family 2, 63 is
    // still family 2 and 64 has none. Ids outside the table give 0.
    for (const auto& [id, family] : {std::pair{1, 1}, {27, 1}, {28, 1}, {29, 2}, {63, 2}, {0, 0}, {64, 0}, {99, 0}})
        EXPECT_EQ(cChaseBike::BikeFamily(id), family) << id;
}

TEST_F(cChaseBikeTest, TheRiderAnimatorNamesEveryStateAndParameterTheRiderUses) {
    ModelImportSettings settings;
    // The clips are to be played by an animator controller, which does not take legacy clips.
    settings.legacyAnimation = false;
    // One description serves both models, so it has to build with the rider's clips and with the
    // bike's clips alike.
    for (const char* file : {"models/riders/ChaseRider001001.gltf", "models/bikes/ChaseBike001001.gltf"}) {
        SCOPED_TRACE(file);
        ImportedModel model;
        std::string error;
        ASSERT_TRUE(ImportModel(kContent, file, "model", settings, model, error)) << error;
        // The controller build gets the clips by name. Two clips of the same name would leave only
        // the later one here.
        std::map<std::string, AnimationClip*> clips;
        for (AnimationClip* clip : model.clips) {
            ASSERT_TRUE(MakeGenericClip(*clip, 30, false, error)) << error;
            clips[clip->GetName()] = clip;
        }
        ios::JsonValue desc;
        AssetMakeContext reading;
        reading.source = kContent;
        ASSERT_TRUE(ReadAnimatorDescription(reading, "animators/chase_rider.json", desc)) << reading.error;
        auto* controller = static_cast<AnimatorController*>(
            Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        controller->Reset();
        ASSERT_TRUE(BuildAnimatorController(desc, "chase_rider.json", clips, *controller, error)) << error;
        using B = cPlayer01Behaviour;
        // States and parameters can share one list because the check below looks both up in the
        // controller's single table of strings.
        std::vector<std::string> names = {B::STATE_JUMP_START,
                                          B::STATE_JUMP_LAND,
                                          B::STATE_JUMP_SPIN_TO_END,
                                          B::STATE_SLIDE_L_START,
                                          B::STATE_SLIDE_L_LOOP,
                                          B::STATE_SLIDE_L_END,
                                          B::STATE_SLIDE_R_START,
                                          B::STATE_SLIDE_R_LOOP,
                                          B::STATE_SLIDE_R_END,
                                          B::STATE_SLIDE_SPIN,
                                          B::STATE_ATTACK,
                                          B::STATE_RUN,
                                          B::STATE_BIG_JUMP_SUCCESS_END,
                                          B::STATE_BIG_JUMP_FAULT_END,
                                          B::PARAM_ENABLE_JUMP,
                                          B::PARAM_ENABLE_SLIDE,
                                          B::PARAM_ENABLE_ATTACK,
                                          B::PARAM_ATTACK_DIRECTION,
                                          B::PARAM_LIMITE_BURST,
                                          B::PARAM_SLIP,
                                          B::PARAM_RESTART,
                                          B::PARAM_VELOCITY,
                                          B::PARAM_SPEED,
                                          B::PARAM_DIRECTION,
                                          B::PARAM_VERTICAL,
                                          B::PARAM_BIG_JUMP,
                                          B::PARAM_WALL_ATTACK_START,
                                          B::PARAM_WALL_ATTACK_END};
        // The numbered attacks 2 to 4 have a state and an enabling parameter each. The parameter's
        // name is PARAM_ENABLE_ATTACK followed by what is left of the state's name after its first
        // 11 characters, so a change to the start of the state names must keep that length.
        for (int32_t n = 2; n <= 4; ++n) {
            names.push_back(B::GetAttackName(n));
            names.push_back(std::string(B::PARAM_ENABLE_ATTACK) + B::GetAttackName(n).substr(11));
        }
        // A hash can be turned back into its name only if the controller holds that string. A
        // state or parameter that is missing or spelled differently in the description therefore
        // fails here under its own name.
        for (const std::string& name : names)
            EXPECT_EQ(controller->GetStringFromID(AnimationNameHash(name.c_str())), name);
        DestroySingleObject(controller);
    }
}

TEST_F(cChaseBikeTest, TheEntryAssemblesTheModelsAndFindsTheirParts) {
    BuildStage(true);
    Step();
    cChasePlayer::m_BikeOrg = Imported("models/bikes/ChaseBike001001.gltf", "bike001001");
    cChasePlayer::m_CharOrg = Imported("models/riders/ChaseRider001001.gltf", "char001001");
    cChasePlayer::m_WeaponOrg = Imported("models/props/ChaseSword001001.gltf", "wep001001");
    ASSERT_NE(cChasePlayer::m_BikeOrg, nullptr);
    // What the prefab descriptions add to the models: the machine's rider behaviour and the hole's shadow.
    cChasePlayer::m_BikeOrg->AddComponent<cPlayer01Behaviour>();
    // Walks the whole tree depth first and does not stop at a match, so with duplicate names the
    // last one visited wins. The result is null when no node has the name. The walk is a
    // std::function because the lambda has to call itself.
    const auto find = [](const Obj<GameObject>& root, const std::string& name) {
        Obj<TavroEngine::Transform> found;
        std::function<void(const Obj<TavroEngine::Transform>&)> walk = [&](const Obj<TavroEngine::Transform>& t) {
            if (t->gameObject()->name().ToUTF8() == name)
                found = t;
            for (int32_t i = 0; i < t->childCount(); ++i)
                walk(t->GetChild(i));
        };
        walk(root->transform());
        return found;
    };
    // The shadow goes on the source model before the entry, so that the assembled bike receives it
    // together with the hole.
    const Obj<cChaseShadow> shadow =
        find(cChasePlayer::m_BikeOrg, "energy_hole")->gameObject()->AddComponent<cChaseShadow>();
    // Two different rates, so that the checks on m_BikeShadowRate0 and m_BikeShadowRate1 below
    // would notice a swap.
    shadow->m_RateYmin = 0.4f;
    shadow->m_RateYmax = 0.7f;
    const Obj<cChaseBike> bike = GameObject::Create("bikePlayer")->AddComponent<cChaseBike>();
    bike->Init(mm->gameObject());
    const Obj<GameObject> root = bike->EntryPlayer(mm->transform());
    ASSERT_NE(root, nullptr);
    // The assembled parts carry names of their own, not bike001001, char001001 and wep001001 from
    // the import.
    EXPECT_EQ(NameOf(root), "player001");
    EXPECT_EQ(NameOf(bike->m_Char), "char001");
    EXPECT_EQ(NameOf(bike->m_Weapon), "sword001");
    // The rider and the sword are hung on named nodes of the tree, so renaming those nodes in a
    // model would break the assembly.
    EXPECT_EQ(NameOf(bike->m_Char->transform()->parent()->gameObject()), "seat");
    EXPECT_EQ(NameOf(bike->m_Weapon->transform()->parent()->gameObject()), "wpn_body");
    EXPECT_EQ(NameOf(bike->GetPlayerHips()), "Hips");
    EXPECT_EQ(NameOf(bike->GetPlayerControl()), "control_bike");
    EXPECT_EQ(NameOf(bike->GetPlayerBody()), "body_core");
    EXPECT_EQ(NameOf(bike->GetPlayerHole()), "energy_hole");
    EXPECT_EQ(NameOf(bike->m_SwingObj), "scale");
    EXPECT_EQ(bike->GetSwordRoot(), bike->m_Weapon);
    EXPECT_EQ(NameOf(bike->m_BarricadeBreakAttach), "eff_BarricadeBreak_00");
    EXPECT_EQ(NameOf(bike->m_BikeFrontTire), "front_tire");
    EXPECT_EQ(NameOf(bike->m_BikeRearTire), "rear_tire");
    ASSERT_NE(bike->GetPlayerBehavior(), nullptr);
    EXPECT_FALSE(bike->GetPlayerBehavior()->m_IsHuman);
    // The rider behaviour was added to the root of the source bike and is found on the root of the
    // assembled one.
    EXPECT_EQ(bike->GetPlayerBehavior()->gameObject(), root);
    // The hole's shadow follows the rider's hips; the rest rates are the shadow's own.
    const Obj<cChaseShadow> copied = bike->GetPlayerHole()->GetComponent<cChaseShadow>();
    // Nothing above sets these references, so it is the entry that points them at the hips of this
    // very bike.
    EXPECT_EQ(copied->m_ReferObject, bike->GetPlayerHips());
    EXPECT_EQ(copied->m_PosReferObject, bike->GetPlayerHips());
    EXPECT_FLOAT_EQ(bike->m_BikeShadowRate0, 0.4f);
    EXPECT_FLOAT_EQ(bike->m_BikeShadowRate1, 0.7f);
    EXPECT_EQ(bike->m_SwingObj->layer(), cMakeMap::LAYER_MDL_PLAYER) << "the renderers take the model layer";
    EXPECT_FLOAT_EQ(bike->X_SPEED_RATE, cChaseBike::MY_X_SPEED_RATE);
    EXPECT_TRUE(bike->m_WallAttackSkill);
    ASSERT_NE(bike->Collision2D, nullptr);

    // Without a sword the hips are not looked for: the shadow keeps what the prefab set.
    cChasePlayer::m_WeaponOrg = nullptr;
    // The source bike still has the shadow added above, so this second bike differs from the first
    // only in having no sword.
    const Obj<cChaseBike> bare = GameObject::Create("bare")->AddComponent<cChaseBike>();
    bare->Init(mm->gameObject());
    bare->EntryPlayer(mm->transform());
    // Null here also shows that the first entry wrote the hips into its own copy of the shadow and
    // left the source model as it was.
    EXPECT_EQ(bare->GetPlayerHole()->GetComponent<cChaseShadow>()->m_ReferObject, nullptr);
}

} // namespace
} // namespace ChaseStageTests
