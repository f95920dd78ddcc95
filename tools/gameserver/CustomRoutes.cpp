// The test game server's customisation routes: the customisation tutorial's skip ("/update_tutorial_progress" with
// "tutorial_type" 0 clears its parts), the equipment presets ("/change_equip_preset": 259 for a number outside the
// five, 48 or 45 when the preset names a weapon or bike the player does not have; "/change_equip_bike": the bike of a
// preset, 40 for a bike the player does not have), and what the player's record and
// the synchronisation carry for the customisation screens (the five presets, every fixture weapon and bike). Called
// from TestGameServer::call under its lock.

#include "tools/gameserver/TestGameServer.h"

namespace {

int64_t IdOf(const ReplyValue& row) {
    const ReplyMap* m = row.AsMap();
    const ReplyValue* id = m != nullptr ? m->Find("id") : nullptr;
    return id != nullptr && id->AsInt() ? *id->AsInt() : 0;
}

bool HasRow(const ReplyList* table, int64_t id) {
    if (table != nullptr)
        for (const ReplyValue& row : *table)
            if (IdOf(row) == id)
                return true;
    return false;
}

ReplyList Joined(const ReplyList* a, const ReplyList* b) {
    ReplyList rows;
    for (const ReplyList* t : {a, b})
        if (t != nullptr)
            rows.insert(rows.end(), t->begin(), t->end());
    return rows;
}

} // namespace

void TestGameServer::SetCustomTutorialPending() {
    std::lock_guard<std::mutex> lock(mutex);
    CustomServerState& c = customState;
    c.tutorial = c.weaponStrengthen = c.equipOrbium = c.bikeStrengthen = c.orbiumStrengthen = true;
    customTutorialGiven = true;
}

void TestGameServer::SetFeverPoint(int64_t point) {
    std::lock_guard<std::mutex> lock(mutex);
    customState.feverPoint = point;
}

void TestGameServer::makePresets() const {
    CustomServerState& c = customState;
    if (c.presetsMade)
        return;
    c.presetsMade = true;
    // The fixture player's presets first, then the customisation rows (custom_weapons.json, custom_bikes.json; the
    // fixture weapons and bikes without them) in turn.
    const ReplyList* weapons =
        fixtures.Table("custom_weapons") ? fixtures.Table("custom_weapons") : fixtures.Table("weapons");
    const ReplyList* bikes = fixtures.Table("custom_bikes") ? fixtures.Table("custom_bikes") : fixtures.Table("bikes");
    const size_t given0 = userRow.Find("preset_list") && userRow.Find("preset_list")->AsList()
                              ? userRow.Find("preset_list")->AsList()->size()
                              : 0;
    const ReplyValue* given = userRow.Find("preset_list");
    const ReplyList* list = given != nullptr ? given->AsList() : nullptr;
    for (int i = 0; i < CustomServerState::kPresets; ++i) {
        const ReplyMap* p = list != nullptr && size_t(i) < list->size() ? (*list)[size_t(i)].AsMap() : nullptr;
        if (p != nullptr) {
            c.presets[size_t(i)] = {RequestInt(*p, "equip_weapon_id").value_or(0),
                                    RequestInt(*p, "equip_bike_id").value_or(0)};
            continue;
        }
        const size_t k = size_t(i) - given0;
        const int64_t w = weapons && !weapons->empty() ? IdOf((*weapons)[k % weapons->size()]) : 0;
        const int64_t b = bikes && !bikes->empty() ? IdOf((*bikes)[k % bikes->size()]) : 0;
        c.presets[size_t(i)] = {w, b};
    }
    if (const ReplyValue* n = userRow.Find("set_preset_num"); n != nullptr && n->AsInt())
        c.presetNum = *n->AsInt();
}

void TestGameServer::customAmendUser(ReplyMap& user) const {
    // A player's record without presets (a fixture folder of its own) is left without them.
    if (!userRow.ContainsKey("preset_list"))
        return;
    makePresets();
    const CustomServerState& c = customState;
    ReplyList presets;
    for (const auto& [weapon, bike] : c.presets) {
        ReplyMap p;
        p.Set("equip_weapon_id", weapon);
        p.Set("equip_bike_id", bike);
        presets.push_back(ReplyValue(std::move(p)));
    }
    user.Set("preset_list", ReplyValue(std::move(presets)));
    user.Set("set_preset_num", c.presetNum);
    if (customPresetChanged) {
        user.Set("equip_weapon_id", c.presets[size_t(c.presetNum)].first);
        user.Set("equip_bike_id", c.presets[size_t(c.presetNum)].second);
    }
    // The customisation tutorial's parts, in the player's tutorial record, when the server started with them.
    if (!customTutorialGiven)
        return;
    const ReplyValue* given = user.Find("tutorial_force_progress");
    if (given == nullptr || given->AsList() == nullptr || given->AsList()->empty() ||
        (*given->AsList())[0].AsMap() == nullptr)
        return;
    ReplyMap tutorial = *(*given->AsList())[0].AsMap();
    tutorial.Set("is_show_custom_tutorial", c.tutorial);
    tutorial.Set("is_show_custom_weapon_strengthen", c.weaponStrengthen);
    tutorial.Set("is_show_custom_equip_orbium", c.equipOrbium);
    tutorial.Set("is_show_custom_bike_strengthen", c.bikeStrengthen);
    tutorial.Set("is_show_custom_orbium_strengthen", c.orbiumStrengthen);
    user.Set("tutorial_force_progress", ReplyValue(ReplyList{ReplyValue(std::move(tutorial))}));
}

bool TestGameServer::customCall(const std::string& path, const ReplyMap& data, ReplyMap& r, int& resultCode) {
    CustomServerState& c = customState;
    if (path == "/update_tutorial_progress") {
        // Type 0 is the customisation tutorial: skipping it clears every part of it. Other types change nothing
        // here.
        if (RequestInt(data, "tutorial_type").value_or(-1) == 0)
            c.tutorial = c.weaponStrengthen = c.equipOrbium = c.bikeStrengthen = c.orbiumStrengthen = false;
        r.Set("user", ReplyValue(userJson()));
        return true;
    }
    if (path == "/change_equip_preset") {
        makePresets();
        const int64_t n = RequestInt(data, "preset_num").value_or(-1);
        if (n < 0 || n >= CustomServerState::kPresets) {
            resultCode = 259; // preset update failed
            return true;
        }
        const ReplyList weapons = Joined(fixtures.Table("weapons"), fixtures.Table("custom_weapons"));
        const ReplyList bikes = Joined(fixtures.Table("bikes"), fixtures.Table("custom_bikes"));
        if (!HasRow(&weapons, c.presets[size_t(n)].first)) {
            resultCode = 48; // weapon not exist
            return true;
        }
        if (!HasRow(&bikes, c.presets[size_t(n)].second)) {
            resultCode = 45; // bike not exist
            return true;
        }
        c.presetNum = n;
        customPresetChanged = true;
        r.Set("user", ReplyValue(userJson()));
        return true;
    }
    if (path == "/change_equip_bike" && userRow.ContainsKey("preset_list")) {
        // The bike goes into the named preset (the active one when none is named); 40 for a bike the player does
        // not have, 259 for a preset outside the five.
        makePresets();
        makeCustomRows();
        const int64_t id = RequestInt(data, "user_bike_id").value_or(0);
        const int64_t preset = RequestInt(data, "select_preset").value_or(c.presetNum);
        const auto row = c.bikes.find(id);
        if (row == c.bikes.end()) {
            resultCode = 40; // bike not exist
            return true;
        }
        if (preset < 0 || preset >= CustomServerState::kPresets) {
            resultCode = 259;
            return true;
        }
        c.presets[size_t(preset)].second = id;
        if (preset == c.presetNum)
            customPresetChanged = true; // the active preset's bike is the one ridden
        r.Set("user", ReplyValue(userJson()));
        r.Set("equip_bike", ReplyValue(ReplyList{ReplyValue(row->second)}));
        return true;
    }
    if (path == "/change_equip_weapon" && userRow.ContainsKey("preset_list")) {
        // The weapon goes into the named preset (the active one when none is named); 48 for a weapon the player
        // does not have, 259 for a preset outside the five.
        makePresets();
        makeCustomRows();
        const int64_t id = RequestInt(data, "user_weapon_id").value_or(0);
        const int64_t preset = RequestInt(data, "select_preset").value_or(c.presetNum);
        const auto row = c.weapons.find(id);
        if (row == c.weapons.end()) {
            resultCode = 48; // weapon not exist
            return true;
        }
        if (preset < 0 || preset >= CustomServerState::kPresets) {
            resultCode = 259;
            return true;
        }
        c.presets[size_t(preset)].first = id;
        if (preset == c.presetNum)
            customPresetChanged = true;
        r.Set("user", ReplyValue(userJson()));
        r.Set("equip_weapon", ReplyValue(ReplyList{ReplyValue(row->second)}));
        return true;
    }
    return customOperation(path, data, r, resultCode);
}

void TestGameServer::customAmendSync(ReplyMap& tables) const {
    // Every fixture and customisation weapon and bike is the player's: the presets and the choices list them.
    tables.Set("user_weapon", ReplyValue(customRows(false)));
    tables.Set("user_bike", ReplyValue(customRows(true)));
    // The designs the player may make (custom_unlock_bikes.json), for the bike creation.
    if (const ReplyList* designs = fixtures.Table("custom_unlock_bikes"))
        tables.Set("unlock_bike", ReplyValue(*designs));
}

void TestGameServer::makeCustomRows() const {
    CustomServerState& c = customState;
    if (c.rowsMade)
        return;
    c.rowsMade = true;
    for (const ReplyValue& row : Joined(fixtures.Table("weapons"), fixtures.Table("custom_weapons")))
        if (row.AsMap() != nullptr && c.weapons.emplace(IdOf(row), *row.AsMap()).second)
            c.weaponOrder.push_back(IdOf(row));
    for (const ReplyValue& row : Joined(fixtures.Table("bikes"), fixtures.Table("custom_bikes")))
        if (row.AsMap() != nullptr && c.bikes.emplace(IdOf(row), *row.AsMap()).second)
            c.bikeOrder.push_back(IdOf(row));
}

ReplyList TestGameServer::customRows(bool bikes) const {
    makeCustomRows();
    const CustomServerState& c = customState;
    ReplyList rows;
    for (int64_t id : bikes ? c.bikeOrder : c.weaponOrder)
        rows.push_back(ReplyValue((bikes ? c.bikes : c.weapons).at(id)));
    return rows;
}
