/*
 * Loads duel prefabs into the scene, picks the effect manager for a player and opponent, and lets
 * that manager drive its effects. createEffectManager follows both unions' redirects, has
 * getEffectManager scan the table for a row, and turns the row's key into a path for loadPrefab.
 * The manager keeps no list of its effects: play, stop and reload search its direct children for
 * animation players, which is why Awake hangs the additional prefabs below it.
 */
#include "game/duel/cDuelResourceModule.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"
#include "game/data/util/Logger.h"
#include "game/duel/DuelTables.h"
#include "game/duel/mbDuelEffectManager.h"
#include "game/effects/cDemoAnimNotClone.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using Tovrin1::Effect::cDemoAnimNotClone;

TAVRO_REGISTER_SCRIPT_CLASS(mbDuelEffectManager, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Field<&mbDuelEffectManager::additions>();
    // The clips' events call these by name.
    klass.Method("playEffectAnimationExtension", &mbDuelEffectManager::playEffectAnimationByEvent);
    klass.Method("stopEffectAnimation", &mbDuelEffectManager::stopEffectAnimationByEvent);
}

namespace {

// Each direct child's demo animation player, in child order.
template <class F> void ForEachChildPlayer(const Obj<GameObject>& owner, F&& visit) {
    // Looks one level deep: a player on a grandchild is not found, and a child without one is
    // passed over. The child count is read afresh on each turn, so a visitor should not add or
    // remove children.
    const Obj<TavroEngine::Transform> t = owner->transform();
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (const Obj<cDemoAnimNotClone> player = t->GetChild(i)->GetComponent<cDemoAnimNotClone>(); player != nullptr)
            visit(player);
}

} // namespace

void mbDuelEffectManager::Awake() {
    if (additions == nullptr)
        return;
    for (int32_t i = 0; i < additions->Length(); ++i) {
        const Obj<GameObject> prefab = (*additions)[i];
        if (prefab == nullptr)
            continue;
        const Obj<GameObject> copy = TavroEngine::Object::Instantiate(prefab);
        // Parenting makes the copy a direct child, the only place where reload, play and stop look
        // for players.
        if (copy != nullptr)
            copy->transform()->set_parent(transform());
    }
}

void mbDuelEffectManager::reload() {
    // A one-shot flag: it swallows this reload and clears itself, so the next one runs. A
    // swallowed reload is not counted.
    if (SkipReload) {
        SkipReload = false;
        return;
    }
    ++m_ReloadCount;
    ForEachChildPlayer(gameObject(), [](const Obj<cDemoAnimNotClone>& player) { player->reset(); });
}

void mbDuelEffectManager::playEffectAnimationExtension(const std::string& label) {
    m_LastLabel = label;
    const System::String name = System::String::FromUTF8(label);
    ForEachChildPlayer(gameObject(), [&](const Obj<cDemoAnimNotClone>& player) {
        // Each child with the label starts, not just the first. An empty label is no wildcard
        // here, unlike in stopEffectAnimation.
        if (player->m_Label == name)
            player->playAnimation();
    });
}

void mbDuelEffectManager::stopEffectAnimation(const std::string& label) {
    const System::String name = System::String::FromUTF8(label);
    ForEachChildPlayer(gameObject(), [&](const Obj<cDemoAnimNotClone>& player) {
        if (label.empty() || player->m_Label == name)
            player->stopAnimation();
    });
}

void mbDuelEffectManager::destroy() {
    if (gameObject() != nullptr)
        TavroEngine::Object::Destroy(gameObject());
}

Obj<GameObject> cDuelResourceModule::loadPrefab(const std::string& path) {
    const Obj<GameObject> prefab = Tovrin1::Sys::cResources::Load(path).As<GameObject>();
    if (prefab == nullptr)
        return nullptr;
    Obj<GameObject> instance =
        TavroEngine::Object::Instantiate(prefab, TavroEngine::Vector3(0, 0, 0), TavroEngine::Quaternion::identity());
    if (instance != nullptr)
        instance->set_name(instance->name().Replace(System::String(u"(Clone)"), System::String(u"")));
    return instance;
}

// The shipped chains are at most two steps long; a bound keeps a looping table from hanging the duel.
eDuelPlayerUnion cDuelResourceModule::resolveEffectRedirect(eDuelPlayerUnion player) {
    for (int32_t step = 0; step <= int32_t(eDuelPlayerUnion::Max); ++step) {
        const int32_t next = cDuelPlayerUnionDB::getEffectRedirect(player);
        // A key whose entry is 0 comes back unchanged, so resolving an already resolved key
        // changes nothing.
        if (next == 0)
            break;
        player = eDuelPlayerUnion(next);
    }
    return player;
}

eDuelEnemyUnion cDuelResourceModule::resolveEffectRedirect(eDuelEnemyUnion enemy) {
    for (int32_t step = 0; step <= int32_t(eDuelEnemyUnion::Max); ++step) {
        const int32_t next = cDuelEnemyUnionDB::getEffectRedirect(enemy);
        if (next == 0)
            break;
        enemy = eDuelEnemyUnion(next);
    }
    return enemy;
}

eDuelPrefabEffectManager cDuelResourceModule::getEffectManager(eDuelPlayerUnion player, eDuelEnemyUnion enemy) {
    Logger::info("self(" + KeyName(player) + ") enemy(" + KeyName(enemy) + ")");
    player = resolveEffectRedirect(player);
    enemy = resolveEffectRedirect(enemy);
    // Max doubles as the mark for no row yet. Say row 5 holds the player with another opponent and
    // row 8 the exact pair: row 5 is remembered, then row 8 returned. For an opponent in neither
    // row the result is 5, as later rows of the player do not replace it.
    auto found = eDuelPrefabEffectManager::Max;
    for (int32_t row = 0; row < int32_t(eDuelPrefabEffectManager::Max); ++row) {
        const auto key = eDuelPrefabEffectManager(row);
        if (cDuelPrefabEffectManagerDB::getPlayer(key) != player)
            continue;
        if (cDuelPrefabEffectManagerDB::getEnemy(key) == enemy)
            return key;
        if (found == eDuelPrefabEffectManager::Max)
            found = key;
    }
    return found;
}

Obj<mbDuelEffectManager> cDuelResourceModule::createEffectManager(eDuelPlayerUnion player, eDuelEnemyUnion enemy) {
    // The lookup resolves them again to the same keys; its log line names the resolved pair.
    player = resolveEffectRedirect(player);
    enemy = resolveEffectRedirect(enemy);
    // When no row serves the player the key is Max, and its name goes into the path like any
    // other; if nothing loads, the dummy below takes over.
    const std::string path = std::string(EffectPrefabPath) + KeyName(getEffectManager(player, enemy)) + ".prefab";
    const Obj<GameObject> instance = loadPrefab(path);
    if (instance == nullptr) {
        Logger::error(path + " is not found.");
        // A bare object has no effect children, so play, stop and reload can be called on its
        // manager and find no player.
        const Obj<GameObject> dummy = GameObject::Create(System::String(u"dummy_effect_manager"));
        return dummy->AddComponent<mbDuelEffectManager>();
    }
    return instance->GetComponent<mbDuelEffectManager>();
}

Obj<mbDuelEffectManager> cDuelResourceModule::createEffectManager(const cDuelPrefabUnion& player,
                                                                  const cDuelPrefabUnion& enemy) {
    // An opponent that is not listed throws here, before a prefab is loaded, while an unlisted
    // player falls back to a near union.
    return createEffectManager(player.getPlayerUnion(), enemy.getEnemyUnion());
}

} // namespace Tovrin1::Duel
