// The test game server's weapon routes of the orbium slot screen, the weapon creation and the weapon decomposition:
// under --custom-weapon-orbium (SetCustomWeaponOrbium) the player's orbium of --custom-orbium with orbium 602 in the
// first slot of Storm Axe (weapon 103) and 603 and 604, one kind, marked as not to be equipped twice;
// "/change_equip_orbium" sets a weapon's four slots (48 for a weapon the player does not have, 60 for an orbium the
// player does not have, 54 for an orbium in a slot not released, 55 for an orbium named twice, 56 for two of a kind
// that may not be equipped twice); the weapon row and the orbium rows whose equipped mark changed go back.
// "/change_favorite_weapon" flips a weapon's favourite mark (48 for a weapon the player does not have). The designs
// the player may make (custom_unlock_weapons.json, synchronised as "unlock_weapon"); the creation preview ("/pre_composition" with category Weapon and execute type Create: its great-success rate) and
// "/create_weapon" (169 for an unknown or closed design, 212 thirty weapons held, 40 Kor short, 203 materials short;
// the Kor and materials paid and a weapon row made from the design, which gives back half of each material when
// taken apart) with the great-success switch of the bike creation, and "/decompose_weapon" (48 for a weapon the
// player does not have, 196 for the equipped, a preset's or a protected weapon; the row goes, its decomposition
// materials are given). Called from TestGameServer::customOperation under
// its lock.

#include "tools/gameserver/TestGameServer.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

int64_t WeaponWhole(const ReplyMap& row, const char* key) {
    return RequestInt(row, key).value_or(0);
}

bool WeaponFlag(const ReplyMap& row, const char* key) {
    const ReplyValue* v = row.Find(key);
    return v != nullptr && v->AsBool() && *v->AsBool();
}

std::string WeaponSlotKey(const char* stem, int slot) {
    return stem + std::to_string(slot);
}

constexpr int64_t kSlotWeapon = 103; // Storm Axe: every slot released
constexpr int64_t kCreateCategoryWeapon = 1, kWeaponExecuteCreate = 1;
constexpr size_t kWeaponBox = 30;        // weapons the box holds
constexpr int64_t kFirstNewWeapon = 150; // row ids of made weapons

} // namespace

void TestGameServer::SetCustomWeaponOrbium() {
    SetCustomOrbium();
    std::lock_guard<std::mutex> lock(mutex);
    customWeaponOrbium = true;
    for (int64_t id : {603, 604}) {
        const auto row = customState.orbium.find(id);
        if (row != customState.orbium.end())
            row->second.Set("is_impossible_plural_equip", true);
    }
}

void TestGameServer::SetCustomManyOrbium(int64_t extra) {
    SetCustomWeaponOrbium();
    std::lock_guard<std::mutex> lock(mutex);
    CustomServerState& c = customState;
    const auto first = c.orbium.find(601);
    if (first == c.orbium.end())
        return;
    for (int64_t i = 0; i < extra; ++i) {
        const int64_t id = 605 + i;
        ReplyMap o = first->second;
        o.Set("id", id).Set("orbium_id", int64_t(20 + i)).Set("level", int64_t(1)).Set("protected", false);
        c.orbium.emplace(id, std::move(o));
        c.orbiumOrder.push_back(id);
    }
}

void TestGameServer::seatWeaponOrbium() const {
    CustomServerState& c = customState;
    const auto weapon = c.weapons.find(kSlotWeapon);
    const auto orbium = c.orbium.find(602);
    if (weapon == c.weapons.end() || orbium == c.orbium.end())
        return;
    // Once, in the first slot: --custom-orbium alone puts it in a second slot too (for the window that lists each
    // weapon once), which the slot screen would refuse as an orbium named twice.
    weapon->second.Set("equipped_orbium_id_1", int64_t(602));
    weapon->second.Set("equipped_orbium_id_3", int64_t(0));
    if (const ReplyValue* asset = orbium->second.Find("asset_bundle_name"))
        weapon->second.Set("orbium_asset_bundle_name_1", *asset);
}

const ReplyMap* TestGameServer::unlockWeaponRow(int64_t id) const {
    if (const ReplyList* designs = fixtures.Table("custom_unlock_weapons"))
        for (const ReplyValue& row : *designs)
            if (const ReplyMap* m = row.AsMap(); m != nullptr && WeaponWhole(*m, "id") == id)
                return m;
    return nullptr;
}

void TestGameServer::customWeaponAmendSync(ReplyMap& tables) const {
    if (const ReplyList* designs = fixtures.Table("custom_unlock_weapons"))
        tables.Set("unlock_weapon", ReplyValue(*designs));
}

bool TestGameServer::customWeaponOperation(const std::string& path, const ReplyMap& data, ReplyMap& r,
                                           int& resultCode) {
    CustomServerState& c = customState;
    if (path == "/change_equip_orbium" && (customWeaponOrbium || orbiumGranted)) {
        makeCustomRows();
        const auto weapon = c.weapons.find(WeaponWhole(data, "weapon_id"));
        if (weapon == c.weapons.end()) {
            resultCode = 48;
            return true;
        }
        int64_t slots[4] = {0, 0, 0, 0};
        if (const ReplyValue* given = data.Find("equip_orbium_list"); given != nullptr && given->AsList())
            for (const ReplyValue& s : *given->AsList())
                if (const ReplyMap* m = s.AsMap()) {
                    const int64_t n = WeaponWhole(*m, "slot_number");
                    if (n >= 1 && n <= 4)
                        slots[n - 1] = WeaponWhole(*m, "orbium_id");
                }
        std::set<int64_t> named;
        std::set<int64_t> pluralKinds;
        for (int i = 0; i < 4; ++i) {
            if (slots[i] == 0)
                continue;
            const auto o = c.orbium.find(slots[i]);
            if (o == c.orbium.end()) {
                resultCode = 60;
                return true;
            }
            if (!WeaponFlag(weapon->second, WeaponSlotKey("orbium_release_", i + 1).c_str())) {
                resultCode = 54;
                return true;
            }
            if (!named.insert(slots[i]).second) {
                resultCode = 55;
                return true;
            }
            if (WeaponFlag(o->second, "is_impossible_plural_equip") &&
                !pluralKinds.insert(WeaponWhole(o->second, "orbium_id")).second) {
                resultCode = 56;
                return true;
            }
        }
        for (int i = 0; i < 4; ++i) {
            weapon->second.Set(WeaponSlotKey("equipped_orbium_id_", i + 1), slots[i]);
            const auto o = c.orbium.find(slots[i]);
            weapon->second.Set(WeaponSlotKey("orbium_asset_bundle_name_", i + 1),
                               o != c.orbium.end() && o->second.Find("asset_bundle_name")
                                   ? *o->second.Find("asset_bundle_name")
                                   : ReplyValue(std::string()));
        }
        // An orbium is equipped while any weapon holds it.
        ReplyList changed;
        for (int64_t id : c.orbiumOrder) {
            ReplyMap& o = c.orbium.at(id);
            bool held = false;
            for (const auto& [weaponId, w] : c.weapons)
                for (int i = 1; i <= 4; ++i)
                    held = held || WeaponWhole(w, WeaponSlotKey("equipped_orbium_id_", i).c_str()) == id;
            if (WeaponFlag(o, "is_equipped") != held) {
                o.Set("is_equipped", held);
                changed.push_back(ReplyValue(o));
            }
        }
        ReplyMap tables;
        tables.Set("user_weapon", ReplyValue(ReplyList{ReplyValue(weapon->second)}));
        tables.Set("user_orbium", ReplyValue(std::move(changed)));
        customTutorialStageDone(&CustomServerState::equipOrbium); // the slots saved end the equipping stage
        r.Set("user", ReplyValue(userJson()));
        r.Set("tables", ReplyValue(std::move(tables)));
        return true;
    }
    if (path == "/change_favorite_weapon" && userRow.ContainsKey("preset_list")) {
        // The favourite mark of a weapon the player has flips (48 for another); its row goes back.
        makeCustomRows();
        const auto weapon = c.weapons.find(WeaponWhole(data, "user_weapon_id"));
        if (weapon == c.weapons.end()) {
            resultCode = 48;
            return true;
        }
        weapon->second.Set("protected", !WeaponFlag(weapon->second, "protected"));
        ReplyMap tables;
        tables.Set("user_weapon", ReplyValue(ReplyList{ReplyValue(weapon->second)}));
        r.Set("tables", ReplyValue(std::move(tables)));
        return true;
    }
    if (path == "/pre_composition" && WeaponWhole(data, "custom_category") == kCreateCategoryWeapon &&
        WeaponWhole(data, "custom_execute_type") == kWeaponExecuteCreate) {
        const ReplyMap* design = unlockWeaponRow(WeaponWhole(data, "id"));
        if (design == nullptr) {
            resultCode = 169;
            return true;
        }
        r.Set("success", std::to_string(WeaponWhole(*design, "great_success_prob")));
        return true;
    }
    if (path == "/create_weapon") {
        makeCustomRows();
        const ReplyMap* design = unlockWeaponRow(WeaponWhole(data, "unlock_weapon_id"));
        if (design == nullptr || !WeaponFlag(*design, "is_create")) {
            resultCode = 169; // the design cannot be made
            return true;
        }
        if (c.weapons.size() >= kWeaponBox) {
            resultCode = 212;
            return true;
        }
        if (const int refused = customCreatePay(*design); refused != 0) {
            resultCode = refused;
            return true;
        }
        // The new weapon: the first weapon row's form with the design's values, its slots empty.
        ReplyMap weapon = c.weapons.begin()->second;
        const int64_t id = kFirstNewWeapon + c.madeWeapons++;
        weapon.Set("id", id);
        for (const char* key : {"weapon_id", "sort", "name", "rarity", "limit_level", "attacking_count",
                                "attacking_speed", "asset_bundle_name", "relesable_orbium_num", "orbium_release_1",
                                "orbium_release_2", "orbium_release_3", "orbium_release_4"})
            if (const ReplyValue* v = design->Find(key))
                weapon.Set(key, *v);
        weapon.Set("attack_power", WeaponWhole(*design, "attack_base"));
        weapon.Set("level", int64_t(1));
        weapon.Set("over_limit_level", int64_t(0));
        for (int i = 1; i <= 4; ++i) {
            weapon.Set(WeaponSlotKey("orbium_release_level_", i), int64_t(i == 1 ? 1 : 20 * (i - 1)));
            weapon.Set(WeaponSlotKey("equipped_orbium_id_", i), int64_t(0));
            weapon.Set(WeaponSlotKey("orbium_asset_bundle_name_", i), std::string());
        }
        weapon.Set("decomposition_material_info", ReplyValue(customCreateGiveBack(*design)));
        weapon.Set("is_new", true);
        weapon.Set("protected", false);
        c.weapons.emplace(id, weapon);
        c.weaponOrder.push_back(id);
        customCreateReply(r, "user_weapon", weapon);
        return true;
    }
    if (path == "/decompose_weapon") {
        makeCustomRows();
        makePresets();
        const int64_t id = WeaponWhole(data, "user_weapon_id");
        const auto row = c.weapons.find(id);
        if (row == c.weapons.end()) {
            resultCode = 48;
            return true;
        }
        // The equipped weapon, a weapon a preset names and a protected weapon stay, as the bikes do.
        bool kept = WeaponWhole(userRow, "equip_weapon_id") == id || WeaponFlag(row->second, "protected");
        for (const auto& [weaponId, bikeId] : c.presets)
            kept = kept || weaponId == id;
        if (kept) {
            resultCode = 196;
            return true;
        }
        ReplyList got = customDecomposeGive(row->second);
        c.weapons.erase(row);
        c.weaponOrder.erase(std::remove(c.weaponOrder.begin(), c.weaponOrder.end(), id), c.weaponOrder.end());
        customDecomposeReply(r, "user_weapon", id, std::move(got));
        return true;
    }
    return false;
}
