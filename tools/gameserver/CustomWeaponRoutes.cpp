// The test game server's weapon routes of the orbium slot screen, the weapon creation and the weapon decomposition:
// under --custom-weapon-orbium (SetCustomWeaponOrbium) the player's orbium of --custom-orbium with orbium 602 in the
// first slot of Storm Axe (weapon 103) and 603 and 604, one kind, marked as not to be equipped twice;
// "/change_equip_orbium" sets a weapon's four slots (48 for a weapon the player does not have, 60 for an orbium the
// player does not have, 54 for an orbium in a slot not released, 55 for an orbium named twice, 56 for two of a kind
// that may not be equipped twice); the weapon row and the orbium rows whose equipped mark changed go back. Called
// from TestGameServer::customOperation under its lock.

#include "tools/gameserver/TestGameServer.h"

#include <set>
#include <string>

namespace {

int64_t WeaponWhole(const ReplyMap& row, const char* key) {
    return RequestInt(row, key).value_or(0);
}

bool Flag(const ReplyMap& row, const char* key) {
    const ReplyValue* v = row.Find(key);
    return v != nullptr && v->AsBool() && *v->AsBool();
}

std::string SlotKey(const char* stem, int slot) {
    return stem + std::to_string(slot);
}

constexpr int64_t kSlotWeapon = 103; // Storm Axe: every slot released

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

void TestGameServer::seatWeaponOrbium() const {
    CustomServerState& c = customState;
    const auto weapon = c.weapons.find(kSlotWeapon);
    const auto orbium = c.orbium.find(602);
    if (weapon == c.weapons.end() || orbium == c.orbium.end())
        return;
    weapon->second.Set("equipped_orbium_id_1", int64_t(602));
    if (const ReplyValue* asset = orbium->second.Find("asset_bundle_name"))
        weapon->second.Set("orbium_asset_bundle_name_1", *asset);
}

bool TestGameServer::customWeaponOperation(const std::string& path, const ReplyMap& data, ReplyMap& r,
                                           int& resultCode) {
    CustomServerState& c = customState;
    if (path == "/change_equip_orbium" && customWeaponOrbium) {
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
            if (!Flag(weapon->second, SlotKey("orbium_release_", i + 1).c_str())) {
                resultCode = 54;
                return true;
            }
            if (!named.insert(slots[i]).second) {
                resultCode = 55;
                return true;
            }
            if (Flag(o->second, "is_impossible_plural_equip") &&
                !pluralKinds.insert(WeaponWhole(o->second, "orbium_id")).second) {
                resultCode = 56;
                return true;
            }
        }
        for (int i = 0; i < 4; ++i) {
            weapon->second.Set(SlotKey("equipped_orbium_id_", i + 1), slots[i]);
            const auto o = c.orbium.find(slots[i]);
            weapon->second.Set(SlotKey("orbium_asset_bundle_name_", i + 1),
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
                    held = held || WeaponWhole(w, SlotKey("equipped_orbium_id_", i).c_str()) == id;
            if (Flag(o, "is_equipped") != held) {
                o.Set("is_equipped", held);
                changed.push_back(ReplyValue(o));
            }
        }
        ReplyMap tables;
        tables.Set("user_weapon", ReplyValue(ReplyList{ReplyValue(weapon->second)}));
        tables.Set("user_orbium", ReplyValue(std::move(changed)));
        r.Set("user", ReplyValue(userJson()));
        r.Set("tables", ReplyValue(std::move(tables)));
        return true;
    }
    return false;
}
