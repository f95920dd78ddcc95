#include "game/duel/Common.h"

#include "game/data/util/Logger.h"
#include "game/duel/cDuelResourceModule.h"
#include "game/duel/cQteBarrier.h"
#include "game/duel/mbDuelCamera.h"
#include "game/duel/mbDuelCharacterResource.h"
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
    const Obj<GameObject> object = GameObject::Find(System::String(name));
    if (object == nullptr)
        return nullptr;
    Obj<mbDuelCharacterResource> resource = object->GetComponent<mbDuelCharacterResource>();
    if (resource == nullptr)
        resource = object->AddComponent<mbDuelCharacterResource>();
    resource->Category = category;
    for (const auto& [slot, u] : unions) {
        if (u == nullptr || !u->isValid())
            continue;
        const auto copy = MakeRef<cDuelPrefabUnion>(*u);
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
    eDuelEnemyUnion key = eDuelEnemyUnion::None;
    TryKeyParse(Tovrin1::GM::cDuelBossDB::getEnemyUnion(boss), key);
    return key;
}

std::string Common::DuelMapPath(Tovrin1::Map::eMap map) {
    char path[96];
    std::snprintf(path, sizeof path, "Assets/ABResources/Chase/MapParts/BG/m%03d/%03d/DuelMap.prefab",
                  int(Tovrin1::Map::cMapDB::getLocation(map)), int(Tovrin1::Map::cMapDB::getCondition(map)));
    return path;
}

void Common::initializeScene() {
    cQteBarrier::set_IsBarrierOn(false);
    Player = MakeRef<cBattler>();
    Enemy = MakeRef<cBattler>();
    Support = MakeRef<cBattler>();
    if (const Obj<GameObject> audio = GameObject::Find(System::String(u"DuelAudio")); audio != nullptr)
        AudioStore = audio->GetComponent<Tovrin1::Common::mbAudioStore>();
    if (const Obj<GameObject> camera = GameObject::Find(System::String(u"DuelCamera")); camera != nullptr) {
        DuelCamera = camera->GetComponent<mbDuelCamera>();
        QuickTimeEvent = camera->GetComponent<mbQuickTimeEvent>();
        TerminateEffect = camera->GetComponent<mbTerminateEffect>();
    }

    const Ref<cDuelSettingParam>& settings = mbDuelMode::Settings;
    // The backdrop of the settings' map; the sky and the road on it come with the stage dressing.
    const auto map = Tovrin1::Map::eMap(settings != nullptr ? settings->MapID : 1);
    DuelMap = cDuelResourceModule::loadPrefab(DuelMapPath(map));
    if (DuelMap == nullptr) {
        Logger::error("Map." + Tovrin1::Map::ToString(map) + " is not found.");
        DuelMap = GameObject::Create(System::String(u"map_dummy"));
    }
    const Ref<cDuelPrefabUnion> player = settings != nullptr ? settings->PlayerUnion : nullptr;
    const Ref<cDuelPrefabUnion> enemy = settings != nullptr ? settings->EnemyUnion : nullptr;
    const Ref<cDuelPrefabUnion> support = settings != nullptr ? settings->SupportUnion : nullptr;
    const std::shared_ptr<Tovrin1::GM::cBattleParam>& battle = Tovrin1::GM::cBattleParam::instance();
    if (battle != nullptr) {
        Player->set_BattleParam(&battle->player);
        Enemy->set_BattleParam(&battle->enemy);
    }
    const auto playerResource =
        common_scene::Build(u"duel_character_player", eCommonObject::Player, {{0, player}, {1, enemy}, {2, support}});
    const auto supportResource =
        common_scene::Build(u"duel_character_support", eCommonObject::Support, {{2, support}, {1, enemy}, {0, player}});
    const auto enemyResource =
        common_scene::Build(u"duel_character_enemy", eCommonObject::Enemy, {{1, enemy}, {0, player}, {2, support}});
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
    // Without an enemy union the pair is the player's alone (the "single" effects).
    const eDuelEnemyUnion enemyKey = enemyResource != nullptr && enemyResource->EnemyUnion()->isValid()
                                         ? enemyResource->EnemyUnion()->getEnemyUnion()
                                         : eDuelEnemyUnion::None;
    const eDuelPlayerUnion playerKey =
        playerResource != nullptr ? playerResource->PlayerUnion()->getPlayerUnion() : eDuelPlayerUnion::None;
    EffectManager = cDuelResourceModule::createEffectManager(playerKey, enemyKey);
    Result = eBattleResult::None;
    CalcData = MakeRef<cCalcData>();
    if (QuickTimeEvent != nullptr)
        QuickTimeEvent->initialize();
}

void Common::releaseAll() {
    Player = Enemy = Support = nullptr;
    EffectManager = nullptr;
    DuelCamera = nullptr;
    DemoParamPlayer = DemoParamEnemy = DemoParamSupport = nullptr;
    QuickTimeEvent = nullptr;
    TerminateEffect = nullptr;
    DuelMap = nullptr;
    AudioStore = nullptr;
    CalcData = nullptr;
    s_Initialized = false;
}

void Common::destroyAll() {
    CalcData = nullptr;
    DemoParamPlayer = DemoParamEnemy = DemoParamSupport = nullptr;
    if (EffectManager != nullptr)
        EffectManager->destroy();
    EffectManager = nullptr;
    for (Ref<cBattler>* battler : {&Player, &Enemy, &Support}) {
        if (*battler != nullptr)
            (*battler)->destroy();
        *battler = nullptr;
    }
    if (QuickTimeEvent != nullptr)
        QuickTimeEvent->destroy();
    QuickTimeEvent = nullptr;
    if (AudioStore != nullptr)
        TavroEngine::Object::Destroy(AudioStore->gameObject());
    AudioStore = nullptr;
    DuelCamera = nullptr;
    if (DuelMap != nullptr)
        TavroEngine::Object::Destroy(DuelMap);
    DuelMap = nullptr;
    s_Initialized = false;
}

} // namespace Tovrin1::Duel
