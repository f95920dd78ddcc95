/*
 * Fills, uses and empties the static registry that the rest of the duel reads. initializeScene
 * looks up named scene objects, loads the map, then builds the three participants from the duel
 * settings and hangs effects and lights on them; its steps depend on one another, so their order
 * matters. In between, playDemo and getCommonObject work on what was stored and tolerate null
 * entries, while the two click readers touch only input. The registry is emptied either by
 * releaseAll, which only forgets, or by destroyAll, which also destroys scene objects.
 */
#include "game/duel/Common.h"

#include "engine/script/api/Application.h"
#include "game/chase/runtime/cChaseDuelCalcAdapter.h"
#include "game/data/util/Logger.h"
#include "game/duel/cDuelResourceModule.h"
#include "game/duel/cQteBarrier.h"
#include "game/duel/mbDuelCamera.h"
#include "game/duel/mbDuelCharacterResource.h"
#include "game/duel/mbDuelDemoDebugger.h"
#include "game/duel/mbDuelLights.h"
#include "game/duel/mbDuelMotionSet.h"
#include "game/duel/mbDuelRoadCreator.h"
#include "game/duel/mbLoomObjects.h"
#include "game/sys/Layers.h"
#include "game/sys/mbGameManager.h"
#include "game/duel/mbDuelEffectManager.h"
#include "game/duel/mbDuelMode.h"
#include "game/duel/mbQuickTimeEvent.h"
#include "game/duel/mbTerminateEffect.h"
#include "game/gui3d/parts/mbAudioStore.h"
#include "game/model/cBattleParam.h"
#include "game/model/cDuelBossDB.h"
#include "game/model/cMapDB.h"

#include <cstdio>

namespace Tovrin1::Duel {

using TavroEngine::GameObject;

namespace common_scene {

// One participant object: its side, the unions handed over in the side's order (only valid ones), built.
Obj<mbDuelCharacterResource> Build(const char16_t* name, eCommonObject category,
                                   std::initializer_list<std::pair<int, Ref<cDuelPrefabUnion>>> unions) {
    // A scene without the named object gives null, and the callers test for that before using the
    // result.
    const Obj<GameObject> object = GameObject::Find(System::String(name));
    if (object == nullptr)
        return nullptr;
    Obj<mbDuelCharacterResource> resource = object->GetComponent<mbDuelCharacterResource>();
    // A component already placed on the scene object is reused, so its other fields keep their
    // scene values.
    if (resource == nullptr)
        resource = object->AddComponent<mbDuelCharacterResource>();
    // Category and unions are set first because initialize() comes last and works from what the
    // component holds by then.
    resource->Category = category;
    for (const auto& [slot, u] : unions) {
        if (u == nullptr || !u->isValid())
            continue;
        // The same settings union goes to all three participants, so each gets its own copy and a
        // change to one does not reach the settings or the others.
        const auto copy = MakeRef<cDuelPrefabUnion>(*u);
        // Slot 0 is the player, 1 the enemy, and any other number the support.
        if (slot == 0)
            resource->set_PlayerUnion(copy);
        else if (slot == 1)
            resource->set_EnemyUnion(copy);
        else
            resource->set_SupportUnion(copy);
    }
    resource->initialize();
    return resource;
}

} // namespace common_scene

eDuelEnemyUnion Common::eDuelBoss2eDuelEnemyUnion(Tovrin1::Model::eDuelBoss boss) {
    // The parse result is not looked at: None stands unless TryKeyParse writes another key.
    eDuelEnemyUnion key = eDuelEnemyUnion::None;
    TryKeyParse(Tovrin1::GM::cDuelBossDB::getEnemyUnion(boss), key);
    return key;
}

std::string Common::DuelMapPath(Tovrin1::Map::eMap map) {
    // The fixed text takes 54 characters and two ints at most 11 each, so 77 bytes with the
    // terminator is the longest possible path and 96 suffice. Location 2 with condition 1 ends in
    // "m002/001/DuelMap.prefab".
    char path[96];
    std::snprintf(path, sizeof path, "Assets/ABResources/Chase/MapParts/BG/m%03d/%03d/DuelMap.prefab",
                  int(Tovrin1::Map::cMapDB::getLocation(map)), int(Tovrin1::Map::cMapDB::getCondition(map)));
    return path;
}

void Common::initializeScene() {
    cQteBarrier::set_IsBarrierOn(false);
    // The battlers exist from here on even if their scene objects turn out to be missing; later
    // steps call them without a null check and test only their game object.
    Player = MakeRef<cBattler>();
    Enemy = MakeRef<cBattler>();
    Support = MakeRef<cBattler>();
    Adapter = std::make_shared<cChaseDuelCalcAdapter>();
    // In these lookups an absent scene object leaves the registry field as it was, so a new scene
    // should start from an emptied registry.
    if (const Obj<GameObject> ui = GameObject::Find(System::String(u"UI Root")); ui != nullptr)
        LoomObjects = ui->GetComponent<mbLoomObjects>();
    if (const Obj<GameObject> audio = GameObject::Find(System::String(u"DuelAudio")); audio != nullptr)
        AudioStore = audio->GetComponent<Tovrin1::Common::mbAudioStore>();
    // Camera, prompts and the terminate effect are three components of this one object; each may
    // be null if it is not attached.
    if (const Obj<GameObject> camera = GameObject::Find(System::String(u"DuelCamera")); camera != nullptr) {
        DuelCamera = camera->GetComponent<mbDuelCamera>();
        QuickTimeEvent = camera->GetComponent<mbQuickTimeEvent>();
        TerminateEffect = camera->GetComponent<mbTerminateEffect>();
    }

    // Without settings the map falls back to ID 1 and the three unions below are null, which Build
    // passes over.
    const Ref<cDuelSettingParam>& settings = mbDuelMode::Settings;
    // The backdrop of the settings' map, its sky, and the road on it.
    const auto map = Tovrin1::Map::eMap(settings != nullptr ? settings->MapID : 1);
    Obj<GameObject> backdrop = cDuelResourceModule::loadPrefab(DuelMapPath(map));
    Obj<GameObject> sky;
    if (backdrop != nullptr)
        sky = FindOffspring(backdrop, System::String(u"skybox"));
    // A missing prefab is logged and replaced by an empty object, because the sky, and possibly
    // the road creator, need something to be attached to.
    if (backdrop == nullptr) {
        Logger::error("Map." + Tovrin1::Map::ToString(map) + " is not found.");
        backdrop = GameObject::Create(System::String(u"map_dummy"));
    }
    // A map without its "skybox" still gets a sky behaviour (on the map itself) so the events find one.
    CelestialSphere = (sky != nullptr ? sky : backdrop)->AddComponent<mbDuelCelestialSphere>();
    if (const Obj<GameObject> road = GameObject::Find(System::String(u"Road")); road != nullptr)
        RoadCreator = road->GetComponent<mbDuelRoadCreator>();
    // This covers both a missing "Road" and one without the component. The fallback sits on the
    // sky's object, so CelestialSphere must be set before this point.
    if (RoadCreator == nullptr) {
        Logger::error("Road is not found.");
        RoadCreator = CelestialSphere->gameObject()->AddComponent<mbDuelRoadCreator>();
    }
    // The two road objects are read only after create() has run.
    RoadCreator->create();
    MainRoad = RoadCreator->getMainRoadObject();
    FinishRoad = RoadCreator->getFinishRoadObject();
    const Ref<cDuelPrefabUnion> player = settings != nullptr ? settings->PlayerUnion : nullptr;
    const Ref<cDuelPrefabUnion> enemy = settings != nullptr ? settings->EnemyUnion : nullptr;
    const Ref<cDuelPrefabUnion> support = settings != nullptr ? settings->SupportUnion : nullptr;
    const std::shared_ptr<Tovrin1::GM::cBattleParam>& battle = Tovrin1::GM::cBattleParam::instance();
    // Without a game model the battlers get no battle parameters. With one they are handed
    // addresses inside the model's object, not copies.
    if (battle != nullptr) {
        // Each side takes the game model's attack-level slot: the player's is the one the chase recorded as the
        // special fired, the boss's the model's first level (the model's sides start at slot 1).
        Player->set_BattleParam(&battle->player);
        Player->setSlotRealNumber(battle->player.slot);
        Enemy->set_BattleParam(&battle->enemy);
        Enemy->setSlotRealNumber(battle->enemy.slot);
    }
    // Each participant receives all three unions, its own first: the player in slot order 0, 1, 2,
    // the support 2, 1, 0 and the enemy 1, 0, 2.
    const auto playerResource =
        common_scene::Build(u"duel_character_player", eCommonObject::Player, {{0, player}, {1, enemy}, {2, support}});
    const auto supportResource =
        common_scene::Build(u"duel_character_support", eCommonObject::Support, {{2, support}, {1, enemy}, {0, player}});
    const auto enemyResource =
        common_scene::Build(u"duel_character_enemy", eCommonObject::Enemy, {{1, enemy}, {0, player}, {2, support}});
    // The battler takes the union back from the resource, after initialize(), rather than from the
    // settings. A missing scene object leaves the battler in place without an object, and the
    // lighting step then skips it.
    if (playerResource != nullptr) {
        Player->setGameObject(playerResource->gameObject());
        Player->setUnion(playerResource->PlayerUnion());
    }
    if (supportResource != nullptr) {
        Support->setGameObject(supportResource->gameObject());
        Support->setUnion(supportResource->SupportUnion());
    }
    if (enemyResource != nullptr) {
        Enemy->setGameObject(enemyResource->gameObject());
        Enemy->setUnion(enemyResource->EnemyUnion());
    }
    // The pair of the player's and the enemy's unions (an enemy without a union gives the player's "single"
    // effects); a scene without one of the two objects pairs what it has with None.
    if (playerResource != nullptr && enemyResource != nullptr)
        EffectManager = cDuelResourceModule::createEffectManager(*playerResource->PlayerUnion(),
                                                                 *enemyResource->EnemyUnion());
    else
        EffectManager = cDuelResourceModule::createEffectManager(
            playerResource != nullptr ? playerResource->PlayerUnion()->getPlayerUnion() : eDuelPlayerUnion::None,
            eDuelEnemyUnion::None);
    // Each character lit by its own rig for the map's time of day, on its own layer.
    using Tovrin1::Sys::eLayer;
    for (const auto& [battler, layer] : {std::pair{Player, eLayer::mdl_player}, std::pair{Enemy, eLayer::mdl_enemy},
                                         std::pair{Support, eLayer::mdl_support}}) {
        const Obj<GameObject> object = battler->getGameObject();
        if (object == nullptr)
            continue;
        const Obj<mbDuelCharacterLight> light = object->AddComponent<mbDuelCharacterLight>();
        light->changeMap(map);
        light->setLayer(layer);
    }
    Result = eBattleResult::None;
    CalcData = MakeRef<cCalcData>();
    // The prompt controller starts last, when participants, effects, lights and the attack record
    // are in place.
    if (QuickTimeEvent != nullptr)
        QuickTimeEvent->initialize();
}

// Keeps the existing battler and exchanges only its object and union, so holders of Enemy stay
// valid. EffectManager is left as it is.
void Common::reloadEnemy() {
    if (Enemy == nullptr)
        Enemy = MakeRef<cBattler>();
    if (Enemy->getGameObject() != nullptr)
        TavroEngine::Object::Destroy(Enemy->getGameObject());
    const Obj<GameObject> object = GameObject::Create(System::String(u"duel_character_enemy"));
    const Obj<mbDuelCharacterResource> resource = object->AddComponent<mbDuelCharacterResource>();
    resource->Category = eCommonObject::Enemy;
    const std::shared_ptr<Tovrin1::GM::cBattleParam>& battle = Tovrin1::GM::cBattleParam::instance();
    // Without a game model the boss is None, and the union is then made from whatever key that
    // boss maps to.
    const auto boss = battle != nullptr ? battle->GetDuelBoss() : Tovrin1::Model::eDuelBoss::None;
    resource->set_EnemyUnion(MakeRef<cDuelPrefabUnion>(eDuelBoss2eDuelEnemyUnion(boss)));
    // The player's side is a fixed union here, not the one from the duel settings.
    resource->set_PlayerUnion(MakeRef<cDuelPrefabUnion>(eDuelUnionType::Player, 1, 1, 1, 1, 1, 1));
    resource->initialize();
    Enemy->setGameObject(object);
    Enemy->setUnion(resource->EnemyUnion());
}

Obj<GameObject> Common::getCommonObject(eCommonObject id) {
    switch (id) {
    case eCommonObject::Player:
        return Player != nullptr ? Player->getGameObject() : nullptr;
    case eCommonObject::Enemy:
        return Enemy != nullptr ? Enemy->getGameObject() : nullptr;
    case eCommonObject::Camera:
        return DuelCamera != nullptr ? DuelCamera->gameObject() : nullptr;
    // The support ends up here too, although it has a battler of its own.
    default:
        return nullptr;
    }
}

void Common::playDemo(eDemoLabel label, bool player_show, bool enemy_show) {
    // Camera and effects take the label itself, the battlers its name.
    const std::string name = DemoLabelName(label);
    if (DuelCamera != nullptr)
        DuelCamera->playAnimation(label);
    for (const Ref<cBattler>& battler : {Player, Enemy})
        if (battler != nullptr)
            battler->playAnimationExtension(name);
    if (EffectManager != nullptr)
        EffectManager->playEffectAnimation(label);
    // Visibility is set after the animations are started, so a participant about to be hidden has
    // still received its animation call. The support gets no animation.
    for (const auto& [battler, show] : {std::pair{Player, player_show}, std::pair{Enemy, enemy_show},
                                        std::pair{Support, false}})
        if (battler != nullptr && battler->getGameObject() != nullptr)
            battler->getGameObject()->SetActive(show);
}

namespace {
bool OnIPhonePlayer() {
    return TavroEngine::Application::platform() == TavroEngine::RuntimePlatform::IPhonePlayer;
}
} // namespace

bool Common::_anywhereClickDown(TavroEngine::Vector2& pos) {
    using TavroEngine::Input;
    // The position is reset even when no click is found, so a caller cannot keep an older value
    // across a failed call.
    pos = TavroEngine::Vector2(0, 0);
    if (OnIPhonePlayer()) {
        bool began = false;
        // The loop runs on after a hit, so the last touch that began wins: if touches 0 and 2
        // began this frame, pos is that of touch 2.
        for (int32_t i = 0; i < Input::touchCount(); ++i) {
            const TavroEngine::Touch touch = Input::GetTouch(i);
            if (touch.phase() == TavroEngine::TouchPhase::Began) {
                pos = touch.position();
                began = true;
            }
        }
        return began;
    }
    if (!Input::GetMouseButtonDown(0))
        return false;
    const TavroEngine::Vector3 mouse = Input::mousePosition();
    pos = TavroEngine::Vector2(mouse.x, mouse.y);
    return true;
}

// Unlike _anywhereClickDown, this leaves position untouched when it returns false. It reads input
// directly and does not consume the latched tap-down.
bool Common::takeClickPoint(TavroEngine::Vector2& position) {
    using TavroEngine::Input;
    if (OnIPhonePlayer()) {
        // The count is tested first, so GetTouch(0) is not asked for when no finger is down.
        if (Input::touchCount() != 1 || Input::GetTouch(0).phase() != TavroEngine::TouchPhase::Ended)
            return false;
        position = Input::GetTouch(0).position();
        return true;
    }
    if (!Input::GetMouseButtonUp(0))
        return false;
    const TavroEngine::Vector3 mouse = Input::mousePosition();
    position = TavroEngine::Vector2(mouse.x, mouse.y);
    return true;
}

// Either source alone holds the interface back; with neither a manager nor a debugger the answer
// is false.
bool Common::isGuiDeterrence() {
    if (const Obj<::mbGameManager> manager = ::mbGameManager::get_instance();
        manager != nullptr && !manager->isGuiOn())
        return true;
    return Debugger != nullptr && Debugger->GUI_Deterrence;
}

// Scene objects stay alive; only the references go. Result and the latched tap are not reset here;
// initializeScene sets Result again.
void Common::releaseAll() {
    Debugger = nullptr;
    RoadCreator = nullptr;
    MainRoad = FinishRoad = nullptr;
    CelestialSphere = nullptr;
    LoomObjects = nullptr;
    Player = Enemy = Support = nullptr;
    EffectManager = nullptr;
    DuelCamera = nullptr;
    DemoParamPlayer = DemoParamEnemy = DemoParamSupport = nullptr;
    QuickTimeEvent = nullptr;
    TerminateEffect = nullptr;
    AudioStore = nullptr;
    CalcData = nullptr;
    // The adapter is finalised before its reference is dropped, since other owners of the shared
    // pointer could keep it alive beyond this point.
    if (Adapter != nullptr)
        Adapter->Finalize();
    Adapter = nullptr;
    s_Initialized = false;
}

Obj<GameObject> Common::DuelMap() {
    // The map is not stored anywhere; it is derived from the sky, so it can no longer be found
    // once CelestialSphere is cleared.
    if (CelestialSphere == nullptr)
        return nullptr;
    const Obj<TavroEngine::Transform> parent = CelestialSphere->transform()->parent();
    return parent != nullptr ? parent->gameObject() : Obj<GameObject>();
}

// The backdrop must be worked out before CelestialSphere is cleared, and the local is kept because
// the road creator is compared with it further down.
void Common::destroyAll() {
    Debugger = nullptr;
    CalcData = nullptr;
    DemoParamPlayer = DemoParamEnemy = DemoParamSupport = nullptr;
    // The backdrop goes whole: the sky's parent, or the sky's own object when it stands alone.
    Obj<GameObject> backdrop = DuelMap();
    if (backdrop == nullptr && CelestialSphere != nullptr)
        backdrop = CelestialSphere->gameObject();
    if (backdrop != nullptr)
        TavroEngine::Object::Destroy(backdrop);
    CelestialSphere = nullptr;
    // The whole object carrying the component is destroyed, not just the component; the sound
    // store below is treated the same way.
    if (LoomObjects != nullptr)
        TavroEngine::Object::Destroy(LoomObjects->gameObject());
    LoomObjects = nullptr;
    if (EffectManager != nullptr)
        EffectManager->destroy();
    EffectManager = nullptr;
    // The loop walks over addresses so that the assignment clears the registry's own fields and
    // not copies of them.
    for (Ref<cBattler>* battler : {&Player, &Enemy, &Support}) {
        if (*battler != nullptr)
            (*battler)->destroy();
        *battler = nullptr;
    }
    // A road creator added to the backdrop (no "Road" in the scene) went with it.
    if (RoadCreator != nullptr && RoadCreator->gameObject() != backdrop)
        TavroEngine::Object::Destroy(RoadCreator->gameObject());
    RoadCreator = nullptr;
    // The roads are separate registry entries, so they are destroyed on their own, after the
    // creator.
    for (Obj<GameObject>* road : {&FinishRoad, &MainRoad}) {
        if (*road != nullptr)
            TavroEngine::Object::Destroy(*road);
        *road = nullptr;
    }
    if (QuickTimeEvent != nullptr)
        QuickTimeEvent->destroy();
    QuickTimeEvent = nullptr;
    if (AudioStore != nullptr)
        TavroEngine::Object::Destroy(AudioStore->gameObject());
    AudioStore = nullptr;
    // The camera reference is only dropped; no Destroy is issued for its object here.
    DuelCamera = nullptr;
    s_Initialized = false;
}

} // namespace Tovrin1::Duel
