/*
 * Builds a duel figure out of prefabs and plays its labelled animations. ConstructData picks the
 * union of the requested category, hangs character, bike and weapon under a root, then takes clips
 * and sound prefabs from one situation prefab per label; for a figure in the scene it also links
 * camera clips and publishes the demo parameters in Common. The component's initialize turns
 * stored keys into unions and rebuilds its children through the same function. cBattler later
 * plays by the labels the clips were linked under. InstallCommonModelLinks offers the builder and
 * some shadow and timer helpers to other code through slots.
 */
#include "game/duel/mbDuelCharacterResource.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cChaseAutoKill.h"
#include "game/data/util/Logger.h"
#include "game/duel/Common.h"
#include "game/duel/cDuelBossLook.h"
#include "game/duel/DuelTables.h"
#include "game/duel/cDuelResourceModule.h"
#include "game/duel/mbDuelCamera.h"
#include "game/duel/mbDuelDemoParameter.h"
#include "game/duel/mbDuelMode.h"
#include "game/duel/mbDuelMotionSet.h"
#include "game/duel/mbDuelOptionModel.h"
#include "game/duel/mbDuelShadow.h"
#include "game/duel/mbDuelSituationAssets.h"
#include "game/duel/mbLoomObjects.h"
#include "game/duel/mbSePlayerByAnimation.h"
#include "game/duel/mbSePlayerManager.h"
#include "game/gui3d/model/cCommonModelLinks.h"
#include "game/model/MapReflection.h"
#include "game/sys/cSysServices.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <utility>

TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::Duel::eCommonObject, "Tovrin1.Duel", "eCommonObject", "Tovrin1.dll") {
    using Tovrin1::Duel::eCommonObject;
    klass.EnumValue("None", eCommonObject::None);
    klass.EnumValue("Player", eCommonObject::Player);
    klass.EnumValue("Enemy", eCommonObject::Enemy);
    klass.EnumValue("Support", eCommonObject::Support);
    klass.EnumValue("Camera", eCommonObject::Camera);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbDuelShadow, "", "Tovrin1.dll") {
    klass.Fields<&mbDuelShadow::m_ReferObject, &mbDuelShadow::m_isCommonModel>();
}

namespace Tovrin1::Duel {

using TavroEngine::Animation;
using TavroEngine::GameObject;

// The scene stores the three unions (the duel hands its own over at run time), the side and the keys.
TAVRO_REGISTER_SCRIPT_CLASS(mbDuelCharacterResource, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbDuelCharacterResource::m_PlayerUnion, &mbDuelCharacterResource::m_EnemyUnion,
                 &mbDuelCharacterResource::m_SupportUnion, &mbDuelCharacterResource::Category,
                 &mbDuelCharacterResource::PlayerUnionID, &mbDuelCharacterResource::EnemyUnionID,
                 &mbDuelCharacterResource::SupportUnionID>();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbSePlayerManager, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbDuelDemoParameter, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbDuelDemoParameter::MR_LV_1, &mbDuelDemoParameter::MR_LV_2, &mbDuelDemoParameter::MR_LV_3,
                 &mbDuelDemoParameter::MR_Large, &mbDuelDemoParameter::QTE_LV1, &mbDuelDemoParameter::QTE_LV2,
                 &mbDuelDemoParameter::QTE_LV3, &mbDuelDemoParameter::QTE_Large>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbLoomObjects, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbLoomObjects::m_Objects>();
}

// ---- sound manager ----

void mbSePlayerManager::put(Entries& entries, const std::string& label, const Obj<GameObject>& prefab) {
    // Each label has at most one entry: a repeated label replaces the prefab in place and keeps
    // its position. Putting a null prefab over an existing one leaves the label without a sound
    // child, because createChildren skips it.
    for (auto& [key, value] : entries) {
        if (key == label) {
            value = prefab;
            return;
        }
    }
    entries.emplace_back(label, prefab);
}

void mbSePlayerManager::createChildren() {
    for (const auto& [label, prefab] : m_Objects) {
        if (prefab == nullptr)
            continue;
        // The prefab itself stays untouched; the label is written to the copy, so one prefab used
        // under two labels gives two players, each with its own label. Calling this twice would
        // add a second set, as nothing here removes the first.
        const Obj<GameObject> copy = TavroEngine::Object::Instantiate(prefab);
        copy->transform()->SetParent(transform(), true);
        if (const Obj<mbSePlayerByAnimation> player = copy->GetComponent<mbSePlayerByAnimation>(); player != nullptr)
            player->m_Label = System::String::FromUTF8(label);
    }
}

void cBattler::playAnimationExtension(const std::string& anime_name) {
    // Human and bike are tried separately, and a clip missing on one is only logged, so the other
    // part, the sounds and the option models still start.
    if (!mbDuelCamera::playIfHeld(getHumanObject(), anime_name))
        Logger::info(anime_name + ": human not playable");
    if (!mbDuelCamera::playIfHeld(getBikeObject(), anime_name))
        Logger::info(anime_name + ": bike not playable");
    if (m_GameObject == nullptr)
        return;
    if (const Obj<mbSePlayerManager> sounds = m_GameObject->GetComponentInChildren<mbSePlayerManager>();
        sounds != nullptr) {
        // The stop has to come before the play call; in the other order it could cut off the
        // sounds just started.
        sounds->stopSeAnimation("");
        sounds->playSeAnimationExtension(anime_name);
    }
    if (const Obj<mbDuelOptionModelUser> options = m_GameObject->GetComponentInChildren<mbDuelOptionModelUser>();
        options != nullptr)
        options->startLabelExtension(System::String::FromUTF8(anime_name));
}

void cBattler::destroy() {
    if (m_GameObject != nullptr)
        TavroEngine::Object::Destroy(m_GameObject);
    // Clearing the handle means a second call finds nothing to destroy, and playAnimationExtension
    // skips the sounds and option models from here on.
    m_GameObject = nullptr;
    m_BattleParam = nullptr;
}

// ---- the loader ----

mbDuelCharacterResource::mbDuelCharacterResource()
    : m_PlayerUnion(MakeRef<cDuelPrefabUnion>()), m_EnemyUnion(MakeRef<cDuelPrefabUnion>()),
      m_SupportUnion(MakeRef<cDuelPrefabUnion>()) {}

void mbDuelCharacterResource::set_PlayerUnion(const Ref<cDuelPrefabUnion>& value) {
    m_PlayerUnion = value;
    if (Category == eCommonObject::Enemy)
        EnemyUnionID = eDuelEnemyUnion::None;
    else
        PlayerUnionID = eDuelPlayerUnion::None;
}

void mbDuelCharacterResource::set_EnemyUnion(const Ref<cDuelPrefabUnion>& value) {
    m_EnemyUnion = value;
    if (Category == eCommonObject::Enemy)
        PlayerUnionID = eDuelPlayerUnion::None;
    else
        EnemyUnionID = eDuelEnemyUnion::None;
}

void mbDuelCharacterResource::set_SupportUnion(const Ref<cDuelPrefabUnion>& value) {
    m_SupportUnion = value;
    if (Category == eCommonObject::Support)
        PlayerUnionID = eDuelPlayerUnion::None;
    else
        SupportUnionID = eDuelPlayerUnion::None;
}

void mbDuelCharacterResource::initialize() {
    // Keys must be resolved before constructData, which reads only the unions. A None key leaves
    // its union as it stands, so one handed over through a setter survives.
    if (PlayerUnionID != eDuelPlayerUnion::None)
        m_PlayerUnion->setPlayerUnion(PlayerUnionID);
    if (EnemyUnionID != eDuelEnemyUnion::None)
        m_EnemyUnion->setEnemyUnion(EnemyUnionID);
    if (SupportUnionID != eDuelPlayerUnion::None)
        m_SupportUnion->setPlayerUnion(SupportUnionID);
    // The keys are used up here: a later initialize then rebuilds from the current unions instead
    // of overwriting them with the stored keys again.
    PlayerUnionID = eDuelPlayerUnion::None;
    EnemyUnionID = eDuelEnemyUnion::None;
    SupportUnionID = eDuelPlayerUnion::None;
    constructData();
}

void mbDuelCharacterResource::constructData() {
    // The old figure goes first, so a rebuild replaces the children instead of adding a second
    // character and bike beside them.
    killChildren();
    ConstructData(gameObject(), Category, m_PlayerUnion, m_EnemyUnion, m_SupportUnion, true, false);
}

void mbDuelCharacterResource::killChildren() {
    const Obj<TavroEngine::Transform> own = transform();
    // Counting down keeps the remaining indices valid even if a child leaves the list as soon as
    // it is destroyed.
    for (int32_t i = own->childCount() - 1; i >= 0; --i)
        TavroEngine::Object::Destroy(own->GetChild(i)->gameObject());
}

Obj<GameObject> mbDuelCharacterResource::load(const std::string& path) {
    return cDuelResourceModule::loadPrefab(path);
}

Obj<GameObject> mbDuelCharacterResource::loadSituationPrefab(const cDuelPrefabUnion& prefab_union,
                                                             const std::string& label) {
    // The file name starts with the motion redirect, not with the union's own name: a redirect of
    // "A" and the label "B" give "A_B.prefab" under the situation path.
    return load(std::string(cDuelResourceModule::SituationPrefabPath) + prefab_union.solveMotionRedirect() + "_" +
                label + ".prefab");
}

namespace character_resource {

// The shared fallback of the demo-parameter, motion and sound prefabs, over a copy of the union.
Obj<GameObject> LoadWithFallback(const cDuelPrefabUnion& prefab_union, std::string_view prefix,
                                 const std::string& namePrefix, bool firstByMotionOwner, const char* what) {
    const auto tryName = [&](const std::string& name) {
        return mbDuelCharacterResource::load(std::string(prefix) + namePrefix + name + ".prefab");
    };
    // The steps below overwrite types, so they work on a copy; the caller's union goes on to name
    // other files and must keep its values.
    cDuelPrefabUnion copy(prefab_union);
    Obj<GameObject> found = tryName(firstByMotionOwner ? copy.solveMotionRedirect() : copy.getUnionName());
    // The reductions add up, from the most specific name to the most general. With character 5,
    // bike 2 and weapon 3 the tries are 5/2/3, 5/2/1, 5/1/1 and 1/1/1, ending at the first that
    // loads. A type below 1 is not raised to 1 by the weapon and bike steps. When the first try
    // went by the motion redirect, this step is also the first to use the plain union name, so it
    // can matter even for weapon type 1.
    if (found == nullptr && copy.WeaponType() >= 1) {
        copy.set_WeaponType(1);
        found = tryName(copy.getUnionName());
    }
    if (found == nullptr && copy.BikeType() >= 1) {
        copy.set_BikeType(1);
        found = tryName(copy.getUnionName());
    }
    // The last resort has no lower bound on the type, unlike the two steps above, so it is tried
    // for each union that found nothing before.
    if (found == nullptr) {
        copy.set_CharaType(1);
        found = tryName(copy.getUnionName());
    }
    // The message names the union that was asked for, not the reduced copy, and the caller
    // receives an empty handle.
    if (found == nullptr)
        Logger::warning(std::string(what) + prefab_union.getUnionName() + "not exist");
    return found;
}

// Re-parenting keeps the world pose: loaded objects stay at the origin where loadPrefab made them.
void Adopt(const Obj<GameObject>& child, const Obj<GameObject>& parent) {
    child->transform()->SetParent(parent->transform(), true);
}

} // namespace character_resource

Obj<GameObject> mbDuelCharacterResource::loadSubParam(const cDuelPrefabUnion& prefab_union) {
    return character_resource::LoadWithFallback(prefab_union, cDuelResourceModule::SubParamPrefabPath, "sbp_", true,
                                                "sub_param:");
}

Obj<GameObject> mbDuelCharacterResource::loadMotion(const cDuelPrefabUnion& prefab_union) {
    return character_resource::LoadWithFallback(prefab_union, cDuelResourceModule::MotionPrefabPath, "", true,
                                                "motion:");
}

// Unlike the demo parameters and the motions, sounds are first looked up by the union's own name,
// without the motion redirect.
Obj<GameObject> mbDuelCharacterResource::loadSePrefab(const cDuelPrefabUnion& prefab_union) {
    return character_resource::LoadWithFallback(prefab_union, cDuelResourceModule::SePrefabPath, "se_", false,
                                                "se_prefab:");
}

int32_t mbDuelCharacterResource::getBikeType(eDuelBike bike) {
    // Condenses the database category into a small index: 601 becomes 3, for instance, and a
    // category not listed becomes 0.
    switch (cDuelBikeDB::getCategory(bike)) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 601:
        return 3;
    default:
        return 0;
    }
}

void mbDuelCharacterResource::ConstructData(const Obj<GameObject>& root, eCommonObject category,
                                            const Ref<cDuelPrefabUnion>& player_union,
                                            const Ref<cDuelPrefabUnion>& enemy_union,
                                            const Ref<cDuelPrefabUnion>& support_union, bool scene, bool model_only) {
    using character_resource::Adopt;
    // A union counts only if it exists and its key is set. Support figures are built from player
    // unions, so they are tested by the player key.
    const bool playerValid = player_union != nullptr && player_union->getPlayerUnion() != eDuelPlayerUnion::None;
    const bool enemyValid = enemy_union != nullptr && enemy_union->getEnemyUnion() != eDuelEnemyUnion::None;
    const bool supportValid = support_union != nullptr && support_union->getPlayerUnion() != eDuelPlayerUnion::None;
    // Only the union that matches the category is built; the other two may be null, as they are
    // when the common model link calls this. A category such as Camera is logged and leaves the
    // choice empty.
    const cDuelPrefabUnion* chosen = nullptr;
    switch (category) {
    case eCommonObject::Player:
        chosen = playerValid ? player_union.Get() : nullptr;
        break;
    case eCommonObject::Enemy:
        chosen = enemyValid ? enemy_union.Get() : nullptr;
        break;
    case eCommonObject::Support:
        chosen = supportValid ? support_union.Get() : nullptr;
        break;
    default:
        Logger::error("Category error");
        break;
    }
    if (root == nullptr)
        return;
    // Without a valid union the root still receives one empty child called "character", and
    // nothing else is loaded: no models, sounds or demo parameters.
    if (chosen == nullptr) {
        Adopt(GameObject::Create(System::String(u"character")), root);
        return;
    }
    const cDuelPrefabUnion& u = *chosen;
    const std::string models(cDuelResourceModule::ModelPrefabPath);
    const Obj<GameObject> character = load(models + u.getCharacterFileName() + ".prefab");
    const Obj<GameObject> bike = load(models + u.getBikeFileName() + ".prefab");
    Tovrin1::Map::cMap::SetReflection(bike);
    const Obj<GameObject> weapon = load(models + u.getWeaponFileName() + ".prefab");
    for (const auto& [model, name] : {std::pair{character, u"character"}, std::pair{bike, u"bike"}}) {
        if (model == nullptr)
            continue;
        Adopt(model, root);
        // Fixed names replace those of the prefabs, so the parts can be found under the root
        // whichever models were loaded.
        model->set_name(System::String(name));
        // The clips are linked further down through GetComponent<Animation>(), so a model that
        // comes without the component needs one now.
        if (model->GetComponent<Animation>() == nullptr)
            model->AddComponent<Animation>();
    }
    if (weapon != nullptr && character != nullptr) {
        // The project's generated riders name their hand node "weapon_point"; it serves where "skl_all" is absent.
        Obj<GameObject> node =
            Common::FindOffspring(character, System::String::FromUTF8(cDuelResourceModule::getAttachNode()));
        // Recorded before the second search, because afterwards the node no longer tells which of
        // the two names matched, and the weapon's pose depends on that.
        const bool handNode = node == nullptr;
        if (node == nullptr)
            node = Common::FindOffspring(character, System::String(u"weapon_point"));
        if (node != nullptr) {
            if (const Obj<TavroEngine::Transform> old = node->transform()->Find(System::String(u"wpn"));
                old != nullptr) {
                // Detached before it is destroyed, so a search for "wpn" under this node cannot
                // return the old weapon while its destruction is still pending.
                old->SetParent(nullptr);
                TavroEngine::Object::Destroy(old->gameObject());
            }
            // On the regular attach node the weapon keeps its world pose, as Adopt does; only the
            // "weapon_point" case resets it below.
            Adopt(weapon, node);
            // The project's weapons are modelled around their grip, not in the rider's frame (the menus show each
            // weapon model alone, centred on it): one kept at the origin would hang off the hand by the node's
            // height and swing wide as the arm moves.
            if (handNode) {
                weapon->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
                weapon->transform()->set_localRotation(TavroEngine::Quaternion::identity());
            }
        } else {
            // With neither node present the weapon hangs on the character itself, still at the
            // place where it was loaded.
            Adopt(weapon, character);
        }
        // This is the name the replacement step above searches for, so a weapon attached here is
        // found in its turn.
        weapon->set_name(System::String(u"wpn"));
    }
    // The duel's one enemy rig stands for every boss: in a mission's duel it wears the colours of the boss the
    // stage fields.
    if (scene && category == eCommonObject::Enemy && !model_only)
        cDuelBossLook::DressEnemy(character, bike);
    // A bare model ends here: it has its Animation components, but this function links no clips to
    // them and creates no sound manager.
    if (model_only)
        return;

    // Created before the label loop, which gathers the sound prefabs in its m_Objects; it sits on
    // the character's sound node when there is one.
    const Obj<GameObject> managerObject = GameObject::Create(System::String(u"mbSePlayerManager"));
    const Obj<mbSePlayerManager> manager = managerObject->AddComponent<mbSePlayerManager>();
    if (const Obj<GameObject> node = Common::FindOffspring(character, System::String::FromUTF8(u.getSeAttachNode()));
        node != nullptr)
        Adopt(managerObject, node);

    const Ref<cDuelSettingParam>& settings = mbDuelMode::Settings;
    // The attacks chosen in the duel settings decide which situations are loaded. Without
    // settings, None is passed for all three and GetLabels decides what that yields.
    const std::vector<std::string> labels =
        settings != nullptr
            ? mbDuelSituationAssets::GetLabels(settings->PlayerAttack, settings->EnemyAttack, settings->SupportAttack)
            : mbDuelSituationAssets::GetLabels(eDuelAttack::None, eDuelAttack::None, eDuelAttack::None);
    const Obj<mbDuelCamera> camera = Common::DuelCamera;
    for (const std::string& label : labels) {
        // A label whose prefab is missing is skipped: it gets no clip and no sound entry from this
        // pass, and the loop goes on to the next.
        const Obj<GameObject> instance = loadSituationPrefab(u, label);
        if (instance == nullptr)
            continue;
        // A prefab without the situation's component serves no label (and stays where it was made).
        const Obj<mbDuelSituationAssets> assets = instance->GetComponent<mbDuelSituationAssets>();
        if (assets == nullptr)
            continue;
        const System::String clipName = System::String::FromUTF8(label);
        // Character and bike clips go in under the plain label even for an enemy, because each
        // figure has its own models. That label is what cBattler hands to playIfHeld, so the two
        // must agree.
        if (character != nullptr && assets->CharacterMotion != nullptr)
            mbDuelMotionSet::linkAnimationClip(character->GetComponent<Animation>(), assets->CharacterMotion, label);
        if (bike != nullptr && assets->BikeMotion != nullptr)
            mbDuelMotionSet::linkAnimationClip(bike->GetComponent<Animation>(), assets->BikeMotion, label);
        mbSePlayerManager::put(manager->m_Objects, label, assets->SePrefab);
        if (scene && camera != nullptr) {
            // All figures in the scene link their camera clips to the same two rigs. The enemy's
            // therefore go in under a changed key; under the plain label they would compete with
            // the player's clip for one name.
            const std::string key =
                category == eCommonObject::Enemy ? mbDuelMotionSet::changeKey4EnemyCamera(label) : label;
            const auto rigAnimation = [](const Obj<GameObject>& rig) {
                return rig != nullptr ? rig->GetComponent<Animation>() : Obj<Animation>();
            };
            if (assets->MainCameraMotion != nullptr)
                mbDuelMotionSet::linkAnimationClip(rigAnimation(camera->MainCamera()), assets->MainCameraMotion, key);
            if (assets->SubCameraMotion != nullptr)
                mbDuelMotionSet::linkAnimationClip(rigAnimation(camera->SubCamera()), assets->SubCameraMotion, key);
        }
        // The instance only carried references; once its clips are linked and its sound prefab is
        // noted, it has no further use in the scene.
        TavroEngine::Object::Destroy(instance);
    }
    // Runs after the loop because put may still replace the prefab of a repeated label; copies
    // made earlier would include the replaced one.
    manager->createChildren();

    // Figures built outside the duel scene stop here, so they leave the demo parameters in Common
    // as they are, just as they skipped the camera rigs above.
    if (!scene)
        return;
    const Obj<GameObject> subParam = loadSubParam(u);
    const Obj<mbDuelDemoParameter> demo =
        subParam != nullptr ? subParam->GetComponent<mbDuelDemoParameter>() : Obj<mbDuelDemoParameter>();
    // Without the component the entry in Common keeps whatever it held before.
    if (demo == nullptr)
        return;
    const char16_t* name = nullptr;
    switch (category) {
    case eCommonObject::Player:
        Common::DemoParamPlayer = demo;
        name = u"PlayerDemoParam";
        break;
    case eCommonObject::Enemy:
        Common::DemoParamEnemy = demo;
        name = u"EnemyDemoParam";
        break;
    // Only Support can arrive here: None, Camera and unknown categories left the function earlier
    // with no union chosen.
    default:
        Common::DemoParamSupport = demo;
        name = u"SupportDemoParam";
        break;
    }
    subParam->set_name(System::String(name));
    // Placed under the duel camera's object rather than the figure's root, so killChildren on the
    // figure does not remove it.
    if (camera != nullptr)
        Adopt(subParam, camera->gameObject());
}

void InstallCommonModelLinks() {
    Tovrin1::Sys::FillSlot(cCommonModelLinks::ConstructPlayerModel,
                           [](const Obj<GameObject>& root, Tovrin1::GM::eCharaId chara, Tovrin1::GM::eBike bike,
                              Tovrin1::GM::eWeapon weapon, bool modelOnly) {
                               // The three ids are wrapped in a fresh player union. The scene flag
                               // is false, so a model built through this link gets no camera clips
                               // or demo parameters, and without modelOnly it still gets its
                               // situation clips and sounds.
                               mbDuelCharacterResource::ConstructData(root, eCommonObject::Player,
                                                                      MakeRef<cDuelPrefabUnion>(chara, bike, weapon),
                                                                      nullptr, nullptr, false, modelOnly);
                           });
    // Hands the shadows back as plain behaviours, so the caller needs no knowledge of
    // mbDuelShadow. A null object gives an empty list.
    Tovrin1::Sys::FillSlot(cCommonModelLinks::FindShadows, [](const Obj<GameObject>& obj, bool includeInactive) {
        std::vector<Obj<TavroEngine::Behaviour>> found;
        if (obj == nullptr)
            return found;
        const Ref<System::Array<Obj<mbDuelShadow>>> shadows =
            obj->GetComponentsInChildren<mbDuelShadow>(includeInactive);
        found.assign(shadows->begin(), shadows->end());
        return found;
    });
    Tovrin1::Sys::FillSlot(cCommonModelLinks::MarkCommonModelShadow, [](const Obj<TavroEngine::Behaviour>& shadow) {
        // The cast yields null for a behaviour of another type, which is then ignored; elements
        // returned by FindShadows pass it.
        if (Obj<mbDuelShadow> duelShadow = shadow.As<mbDuelShadow>(); duelShadow != nullptr)
            duelShadow->set_isCommonModel(true);
    });
    // The kill time is set immediately after the component is added, and a null object is skipped.
    Tovrin1::Sys::FillSlot(cCommonModelLinks::AddAutoKill, [](const Obj<GameObject>& obj, float seconds) {
        if (obj != nullptr)
            obj->AddComponent<cChaseAutoKill>()->m_KillTime = seconds;
    });
}

namespace {
// The game manager's installation fills the links wherever the duel is linked.
const bool g_commonModelLinksAdded = (Tovrin1::Sys::AddSysServicesInstaller(&InstallCommonModelLinks), true);
} // namespace

} // namespace Tovrin1::Duel
