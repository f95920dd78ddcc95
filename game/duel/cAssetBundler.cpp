/*
 * Works out which asset bundles a duel needs, and which of the known ones can be unloaded. The
 * duel settings or the player's model parameters become a load parameter, from which names are
 * gathered for each side, then for the effect of the player and enemy pair, then for the common
 * assets. Names built from a side's union are kept only if the version data knows them. The unload
 * list is the full set of names minus those the caller wants to keep.
 */
#include "game/duel/cAssetBundler.h"

#include "game/data/util/Logger.h"
#include "game/duel/DuelTables.h"
#include "game/duel/cDuelResourceModule.h"
#include "game/duel/mbDuelCharacterResource.h"
#include "game/duel/mbDuelMode.h"
#include "game/duel/mbDuelMotionSet.h"
#include "game/model/cBattleDuelParam.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cVersion.h"

#include <set>

namespace Tovrin1::Duel {

namespace asset_bundler {

std::string Bundle(const std::string& name) {
    return std::string(cAssetBundler::DuelAssetBundlePrefix) + name;
}

// A copy of a held union, so the list never shares the settings' descriptors.
Ref<cDuelPrefabUnion> Copy(const Ref<cDuelPrefabUnion>& u) {
    return u != nullptr ? MakeRef<cDuelPrefabUnion>(*u) : nullptr;
}

} // namespace asset_bundler

bool cAssetBundler::checkAssetBundleExist(const std::string& name) {
    return Tovrin1::Sys::cVersion::isExistAssetBundle(name);
}

std::vector<std::string> cAssetBundler::getAssetBundleCommons() {
    // This name is returned without an existence check, unlike those gathered for a side.
    return {asset_bundler::Bundle("CommonAssets")};
}

std::vector<std::string> cAssetBundler::getAssetBundleItems() {
    cDuelAssetBundleLoadParam param;
    if (const Ref<cDuelSettingParam>& settings = mbDuelMode::Settings; settings != nullptr) {
        param.PlayerUnion = asset_bundler::Copy(settings->PlayerUnion);
        param.EnemyUnion = asset_bundler::Copy(settings->EnemyUnion);
        param.SupportUnion = asset_bundler::Copy(settings->SupportUnion);
        param.PlayerAttack = settings->PlayerAttack;
        param.EnemyAttack = settings->EnemyAttack;
        param.SupportAttack = settings->SupportAttack;
    }
    // With no enemy there is no exchange of blows, so both attacks are cleared. The support and
    // its attack stay only when the support demo after the player's mission start is due.
    if (param.EnemyUnion == nullptr || param.EnemyUnion->getEnemyUnion() == eDuelEnemyUnion::None) {
        // The union has to become null, not just hold None: extractAssetBundleCombination picks
        // the single-player effect by a null enemy and would otherwise look up a pair.
        param.EnemyUnion = nullptr;
        param.PlayerAttack = param.EnemyAttack = eDuelAttack::None;
        if (!Tovrin1::GM::cBattleDuelParam::checkSupportDemo(
                Tovrin1::GM::eSupportDemoTiming::AfterPlayerMissionStart)) {
            param.SupportUnion = nullptr;
            param.SupportAttack = eDuelAttack::None;
        }
    }
    return getAssetBundleItems(param);
}

Ref<cDuelPrefabUnion> cAssetBundler::playerModelUnion() {
    return MakeRef<cDuelPrefabUnion>(Tovrin1::GM::cBattleParam::instance()->player.ModelParam);
}

namespace {
// The system layer is built below the duel: its scene manager asks for the player's duel bundles through its slot.
const bool s_playerBundlesSlot = (Tovrin1::Sys::AddSysServicesInstaller([] {
                                      Tovrin1::Sys::FillSlot(Tovrin1::Sys::SysServices().playerDuelBundles, [] {
                                          // The model parameters as they stand: the wealth record keeps them
                                          // those of the equipment held.
                                          cDuelAssetBundleLoadParam param;
                                          // The model parameters are read when the slot is called,
                                          // not when it is filled, so the list follows the
                                          // player's model at that moment.
                                          param.PlayerUnion = cAssetBundler::playerModelUnion();
                                          return cAssetBundler::getAssetBundleItems(param);
                                      });
                                  }),
                                  true);
} // namespace

// The order is player, enemy, support, pair effect, commons. Duplicates are not removed, so a
// weapon used by both player and support is named twice.
std::vector<std::string> cAssetBundler::getAssetBundleItems(const cDuelAssetBundleLoadParam& param) {
    std::vector<std::string> list;
    for (const eCommonObject category : {eCommonObject::Player, eCommonObject::Enemy, eCommonObject::Support}) {
        const std::vector<std::string> items = extractAssetBundleItems(param, category);
        list.insert(list.end(), items.begin(), items.end());
    }
    const std::vector<std::string> pair = extractAssetBundleCombination(param);
    list.insert(list.end(), pair.begin(), pair.end());
    const std::vector<std::string> commons = getAssetBundleCommons();
    list.insert(list.end(), commons.begin(), commons.end());
    return list;
}

std::vector<std::string> cAssetBundler::extractAssetBundleItems(const cDuelAssetBundleLoadParam& p,
                                                                eCommonObject category) {
    using asset_bundler::Bundle;
    Ref<cDuelPrefabUnion> u;
    // A side needs the motion of its own attack and the damage motion for the attack it receives,
    // which is why player and enemy read the same two fields crosswise. The support receives none.
    eDuelAttack own = eDuelAttack::None, received = eDuelAttack::None;
    switch (category) {
    case eCommonObject::Player:
        u = p.PlayerUnion, own = p.PlayerAttack, received = p.EnemyAttack;
        break;
    case eCommonObject::Enemy:
        u = p.EnemyUnion, own = p.EnemyAttack, received = p.PlayerAttack;
        break;
    case eCommonObject::Support:
        u = p.SupportUnion, own = p.SupportAttack;
        break;
    default:
        break;
    }
    if (u == nullptr)
        return {};
    // The list grows with what it holds: every motion key (88) plus the models and the common situation is more
    // than a fixed list of 32 could take.
    std::vector<std::string> items;
    // Names without a bundle are dropped silently, so the code below can offer every candidate
    // without knowing which ones were built.
    const auto add = [&items](const std::string& name) {
        if (checkAssetBundleExist(name))
            items.push_back(name);
    };
    if (u->getBike() != eDuelBike::None)
        add(Bundle(KeyName(u->getBike())));
    if (u->getWeapon() != eDuelWeapon::None)
        add(Bundle(KeyName(u->getWeapon())));
    // A union that is neither of player nor of enemy type leaves this empty, and no character
    // bundle is asked for.
    std::string character;
    if (u->UnionType() == eDuelUnionType::Player)
        character = KeyName(u->getPlayerID());
    else if (u->UnionType() == eDuelUnionType::Enemy)
        character = KeyName(u->getEnemyID());
    if (!character.empty())
        add(Bundle(character));
    // Motion bundles are named after the redirected motion name, not the character, so unions that
    // redirect to the same name share them.
    const std::string situation = "Situation_" + u->solveMotionRedirect();
    add(Bundle(situation + "_Common"));
    // Max on any of the three attacks stands for every motion, whichever side is being listed. The
    // early return also keeps Max from being used as an attack name below.
    if (p.PlayerAttack == eDuelAttack::Max || p.EnemyAttack == eDuelAttack::Max ||
        p.SupportAttack == eDuelAttack::Max) {
        for (const std::string& key : mbDuelMotionSet::GetKeys())
            add(Bundle(situation + "_" + key));
        return items;
    }
    if (own != eDuelAttack::None)
        add(Bundle(situation + "_duel_attack_" + KeyName(own)));
    if (received != eDuelAttack::None)
        add(Bundle(situation + "_duel_damage_" + KeyName(received)));
    // The support's attack also involves the other two sides. With PlayerAttack A and
    // SupportAttack B, the player gets the attack motions of A and B, the enemy gets the damage
    // motions of A and B, and the support gets the attack motion of B through its own attack
    // above.
    if (p.SupportAttack != eDuelAttack::None) {
        if (category == eCommonObject::Player)
            add(Bundle(situation + "_duel_attack_" + KeyName(p.SupportAttack)));
        else if (category == eCommonObject::Enemy)
            add(Bundle(situation + "_duel_damage_" + KeyName(p.SupportAttack)));
    }
    return items;
}

std::vector<std::string> cAssetBundler::extractAssetBundleCombination(const cDuelAssetBundleLoadParam& param) {
    if (param.PlayerUnion == nullptr)
        return {};
    // A player without an enemy gets the single-player effect, returned without the existence
    // check that a pair's effect goes through.
    if (param.EnemyUnion == nullptr)
        return {asset_bundler::Bundle(KeyName(eDuelPrefabEffectManager::eff_up001001001001001001single))};
    // The same pair look-up as the effect manager's own.
    const eDuelPrefabEffectManager found =
        cDuelResourceModule::getEffectManager(param.PlayerUnion->getPlayerUnion(), param.EnemyUnion->getEnemyUnion());
    if (found == eDuelPrefabEffectManager::None)
        return {};
    const std::string name = asset_bundler::Bundle(KeyName(found));
    if (!checkAssetBundleExist(name))
        return {};
    return {name};
}

std::vector<std::string> cAssetBundler::extractAssetBundleAll() {
    // The same names as the list of every pair (supporter 32, every motion), but with each side's items asked for
    // once: with a Max attack a side's items depend on its own union only, and each existence check hashes a name.
    std::set<std::string> all;
    const auto addAll = [&all](std::vector<std::string> names) {
        for (std::string& name : names)
            all.insert(std::move(name));
    };
    cDuelAssetBundleLoadParam param;
    param.SupportUnion = MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion(32));
    // One Max is enough, since extractAssetBundleItems tests all three attacks whichever side it
    // lists. The field stays set for the enemy and support calls too.
    param.PlayerAttack = eDuelAttack::Max;
    for (int32_t player = 1; player < int32_t(eDuelPlayerUnion::Max); ++player) {
        param.PlayerUnion = MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion(player));
        addAll(extractAssetBundleItems(param, eCommonObject::Player));
    }
    for (int32_t enemy = 1; enemy < int32_t(eDuelEnemyUnion::Max); ++enemy) {
        param.EnemyUnion = MakeRef<cDuelPrefabUnion>(eDuelEnemyUnion(enemy));
        addAll(extractAssetBundleItems(param, eCommonObject::Enemy));
    }
    addAll(extractAssetBundleItems(param, eCommonObject::Support));
    // The effect depends on both unions together, so this is the one part that has to visit every
    // pair.
    for (int32_t player = 1; player < int32_t(eDuelPlayerUnion::Max); ++player) {
        for (int32_t enemy = 1; enemy < int32_t(eDuelEnemyUnion::Max); ++enemy) {
            param.PlayerUnion = MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion(player));
            param.EnemyUnion = MakeRef<cDuelPrefabUnion>(eDuelEnemyUnion(enemy));
            addAll(extractAssetBundleCombination(param));
        }
    }
    addAll(getAssetBundleCommons());
    Logger::info("DuelAssetBundleItemNumber = " + std::to_string(all.size()));
    // Coming from a set, the names are unique and sorted.
    return {all.begin(), all.end()};
}

// Returns every known duel bundle that load_list does not name. An empty load_list therefore
// returns them all, and names in it that are unknown here have no effect. The commons belong to
// the full set, so a caller that wants to keep them must list them, as getAssetBundleItems does.
std::vector<std::string> cAssetBundler::extractUnloadList(const std::vector<std::string>& load_list) {
    const std::set<std::string> load(load_list.begin(), load_list.end());
    std::vector<std::string> unload;
    // The loop keeps the returned temporary vector alive until it ends, so moving names out of it
    // disturbs nothing else.
    for (std::string& name : extractAssetBundleAll())
        if (!load.contains(name))
            unload.push_back(std::move(name));
    return unload;
}

} // namespace Tovrin1::Duel
