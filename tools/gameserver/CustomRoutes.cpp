// The test game server's customisation routes: the customisation tutorial's skip ("/update_tutorial_progress" with
// "tutorial_type" 0 clears its parts; a stage left pending alone ends with its operation, see
// SetCustomTutorialStage; the equipping stage ends when slots are saved), the equipment presets
// ("/change_equip_preset": 259 for a number outside the five, 48 or 45 when the preset names a weapon or bike the
// player does not have; "/change_equip_bike": the bike of a preset, 40 for a bike the player does not have;
// "/change_favorite_bike": its favourite mark flipped, 45 for a bike the player does not have), the fever charge
// ("/use_crystal" purpose 6: one gem fills the gauge, 39 without a gem), and what the
// player's record and the synchronisation carry for the customisation screens (the five presets, every fixture weapon
// and bike). Called from TestGameServer::call under its lock.

#include "tools/gameserver/TestGameServer.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace {

constexpr int64_t kStockBike = 205, kStockWeapon = 105;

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

bool TestGameServer::SetCustomTutorialStage(const std::string& stage) {
    std::lock_guard<std::mutex> lock(mutex);
    CustomServerState& c = customState;
    const std::pair<const char*, bool CustomServerState::*> stages[] = {
        {"weapon-strengthen", &CustomServerState::weaponStrengthen},
        {"equip-orbium", &CustomServerState::equipOrbium},
        {"bike-strengthen", &CustomServerState::bikeStrengthen},
        {"orbium-strengthen", &CustomServerState::orbiumStrengthen}};
    for (const auto& [name, flag] : stages)
        if (stage == name) {
            c.weaponStrengthen = c.equipOrbium = c.bikeStrengthen = c.orbiumStrengthen = false;
            c.tutorial = c.*flag = true;
            customTutorialGiven = true;
            return true;
        }
    return false;
}

void TestGameServer::customTutorialStageDone(bool CustomServerState::*stage) {
    CustomServerState& c = customState;
    if (!(c.*stage))
        return;
    c.*stage = false;
    // The last stage done ends the customisation tutorial, so the hub's buttons come on.
    if (!c.weaponStrengthen && !c.equipOrbium && !c.bikeStrengthen && !c.orbiumStrengthen)
        c.tutorial = false;
}

void TestGameServer::SetCustomOrbium() {
    std::lock_guard<std::mutex> lock(mutex);
    customOrbium = true;
    CustomServerState& c = customState;
    const ReplyList* fixture = fixtures.Table("orbiums");
    if (fixture == nullptr || fixture->empty() || (*fixture)[0].AsMap() == nullptr)
        return;
    // (row id, orbium kind, level, protected, equipped): the last two of one kind at their highest level.
    const std::tuple<int64_t, int64_t, int64_t, bool, bool> rows[] = {
        {601, 10, 3, true, false}, {602, 11, 2, false, true}, {603, 12, 4, false, false}, {604, 12, 4, false, false}};
    for (const auto& [id, kind, level, isProtected, equipped] : rows) {
        ReplyMap o = *(*fixture)[0].AsMap();
        o.Set("id", id);
        o.Set("orbium_id", kind);
        o.Set("level", level);
        o.Set("max_level", int64_t(4));
        o.Set("protected", isProtected);
        o.Set("is_equipped", equipped);
        o.Set("is_new", false);
        SetOrbiumKindElement(o);
        c.orbium.emplace(id, std::move(o));
        c.orbiumOrder.push_back(id);
    }
    // One orbium evolution ticket (material type 11), a consumption item as the other tickets are.
    ReplyMap ticket;
    ticket.Set("id", int64_t(9040)).Set("item_id", int64_t(904)).Set("name", int64_t(12904));
    ticket.Set("use_type", int64_t(6)).Set("material_type", int64_t(11)).Set("rarity", int64_t(3));
    ticket.Set("price", int64_t(0)).Set("count", int64_t(1)).Set("is_new", false);
    ticket.Set("asset_bundle_name", std::string("i"));
    itemRowsById[904] = ticket;
    items[904] = 1;
    // The unprotected ones may be a veyl blend's catalyst (catalyst type Orbium, rank 3).
    for (int64_t id : {602, 603, 604})
        c.orbium.at(id)
            .Set("catalyst_id", int64_t(3))
            .Set("catalyst_rank", int64_t(3))
            .Set("veyl_compose_effect", std::string("9453"));
}

void TestGameServer::SetCustomVeylCampaign() {
    std::lock_guard<std::mutex> lock(mutex);
    campaignMenuType = 7;
}

void TestGameServer::SetPlainCampaign() {
    std::lock_guard<std::mutex> lock(mutex);
    campaignMenuType = 2;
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
    if (customOrbium || orbiumGranted) // the orbium box counts the rows held
        user.Set("orbium_count", int64_t(c.orbiumOrder.size()));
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
    // The orbium the equipping stage has the player set: the first one that sits on no weapon.
    if (customOrbium)
        for (int64_t id : c.orbiumOrder)
            if (const ReplyValue* on = c.orbium.at(id).Find("is_equipped");
                on == nullptr || !on->AsBool() || !*on->AsBool()) {
                tutorial.Set("equip_orbium_id", id);
                break;
            }
    user.Set("tutorial_force_progress", ReplyValue(ReplyList{ReplyValue(std::move(tutorial))}));
}

bool TestGameServer::customCall(const std::string& path, const ReplyMap& data, ReplyMap& r, int& resultCode) {
    CustomServerState& c = customState;
    if (path == "/use_crystal" && RequestInt(data, "purpose") == 6) {
        // The fever charge: one gem fills the gauge. The reply carries the fever record and the great-success
        // chance the full gauge gives (percent); 39 when the player has no gem.
        constexpr int64_t price = 1;
        if (crystal < price) {
            resultCode = 39;
            return true;
        }
        crystal -= price;
        c.feverPoint = CustomServerState::kFullFever;
        ReplyMap fever;
        fever.Set("friend_count", "0");
        fever.Set("point", std::to_string(c.feverPoint));
        fever.Set("start_date", serverTime);
        r.Set("user", ReplyValue(userJson()));
        r.Set("free_jem", crystal);
        r.Set("not_free_jem", int64_t(0));
        r.Set("fever_info", ReplyValue(fever));
        r.Set("success", std::to_string(CustomServerState::GreatSuccessOfFever(c.feverPoint)));
        return true;
    }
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
    if (path == "/change_favorite_bike" && userRow.ContainsKey("preset_list")) {
        // The favourite mark of a bike the player has flips (45 for another); its row goes back, as the weapon's.
        makeCustomRows();
        const auto row = c.bikes.find(RequestInt(data, "user_bike_id").value_or(0));
        if (row == c.bikes.end()) {
            resultCode = 45; // bike not exist
            return true;
        }
        const ReplyValue* mark = row->second.Find("protected");
        row->second.Set("protected", !(mark != nullptr && mark->AsBool() && *mark->AsBool()));
        ReplyMap tables;
        tables.Set("user_bike", ReplyValue(ReplyList{ReplyValue(row->second)}));
        r.Set("tables", ReplyValue(std::move(tables)));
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
    // The orbium calls work on the rows the player holds: those of --custom-orbium and those received as gifts (a
    // player with neither answers from the fixture replies, as the request layer's catalogue test reads them).
    const bool orbiumRows = customOrbium || orbiumGranted;
    if (orbiumRows && (path == "/change_protected_orbium" || path == "/remove_all_equip_orbium")) {
        // The protect mark flips; the removal takes the orbium off every weapon. 60: no such orbium.
        const auto row = c.orbium.find(RequestInt(data, "user_orbium_id").value_or(0));
        if (row == c.orbium.end()) {
            resultCode = 60;
            return true;
        }
        ReplyList emptied; // the weapons a removal took the orbium off
        if (path == "/change_protected_orbium") {
            const ReplyValue* mark = row->second.Find("protected");
            row->second.Set("protected", !(mark != nullptr && mark->AsBool() && *mark->AsBool()));
        } else {
            row->second.Set("is_equipped", false);
            // Every weapon slot holding it is emptied, and those weapons go back with the reply.
            makeCustomRows();
            for (auto& [weaponId, weapon] : c.weapons) {
                bool held = false;
                for (int slot = 1; slot <= 4; ++slot) {
                    const std::string key = "equipped_orbium_id_" + std::to_string(slot);
                    if (RequestInt(weapon, key.c_str()).value_or(0) == row->first) {
                        weapon.Set(key, int64_t(0));
                        held = true;
                    }
                }
                if (held)
                    emptied.push_back(ReplyValue(weapon));
            }
        }
        ReplyMap tables;
        tables.Set("user_orbium", ReplyValue(ReplyList{ReplyValue(row->second)}));
        if (!emptied.empty())
            tables.Set("user_weapon", ReplyValue(std::move(emptied)));
        r.Set("user", ReplyValue(userJson()));
        r.Set("tables", ReplyValue(std::move(tables)));
        return true;
    }
    if (orbiumRows && customOrbiumGrowth(path, data, r, resultCode))
        return true;
    if (orbiumRows && path == "/sell_orbium") {
        // Every orbium named must be held and not protected (60, 104); their sale prices are added to the Kor
        // (33 past the 64-bit range) and their rows go back marked "deleted".
        std::vector<int64_t> ids;
        if (const ReplyValue* given = data.Find("user_orbium_ids"); given != nullptr && given->AsList())
            for (const ReplyValue& v : *given->AsList())
                ids.push_back(v.AsInt() ? *v.AsInt() : v.AsText() ? std::atoll(v.AsText()->c_str()) : 0);
        if (ids.empty()) {
            resultCode = 61;
            return true;
        }
        int64_t total = 0;
        for (int64_t id : ids) {
            const auto row = c.orbium.find(id);
            if (row == c.orbium.end()) {
                resultCode = 60;
                return true;
            }
            const ReplyValue* mark = row->second.Find("protected");
            if (mark != nullptr && mark->AsBool() && *mark->AsBool()) {
                resultCode = 104;
                return true;
            }
            const ReplyValue* price = row->second.Find("sell_price");
            if (__builtin_add_overflow(total, price != nullptr && price->AsInt() ? *price->AsInt() : 0, &total)) {
                resultCode = 33;
                return true;
            }
        }
        int64_t after = 0;
        if (__builtin_add_overflow(kor, total, &after)) {
            resultCode = 33;
            return true;
        }
        kor = after;
        ReplyList gone;
        for (int64_t id : ids) {
            c.orbium.erase(id);
            c.orbiumOrder.erase(std::remove(c.orbiumOrder.begin(), c.orbiumOrder.end(), id), c.orbiumOrder.end());
            ReplyMap g;
            g.Set("id", id);
            g.Set("deleted", true);
            gone.push_back(ReplyValue(std::move(g)));
        }
        ReplyMap tables;
        tables.Set("user_orbium", ReplyValue(std::move(gone)));
        r.Set("user", ReplyValue(userJson()));
        r.Set("tables", ReplyValue(std::move(tables)));
        return true;
    }
    return customOperation(path, data, r, resultCode);
}

void TestGameServer::customAmendSync(ReplyMap& tables) const {
    // Every fixture and customisation weapon and bike is the player's: the presets and the choices list them.
    tables.Set("user_weapon", ReplyValue(customRows(false)));
    tables.Set("user_bike", ReplyValue(customRows(true)));
    // The customisation screens' orbium (SetCustomOrbium) and the orbium received as gifts, in a block of their own.
    if (customOrbium || orbiumGranted) {
        const CustomServerState& c = customState;
        ReplyList orbium;
        for (int64_t id : c.orbiumOrder)
            orbium.push_back(ReplyValue(c.orbium.at(id)));
        tables.Set("user_orbium", ReplyValue(std::move(orbium)));
    }
    // A campaign (a veyl composition's, event menu type 7, or a plain one, 2) before the fixture's events, so the
    // home's first banner is it: the first event's period and pictures, its own texts, no web page.
    if (campaignMenuType != 0) {
        const ReplyValue* given = tables.Find("event");
        ReplyList events = given != nullptr && given->AsList() != nullptr ? *given->AsList() : ReplyList();
        if (!events.empty() && events.back().AsMap() != nullptr) {
            ReplyMap campaign = *events.back().AsMap();
            campaign.Set("event_id", int64_t(8)).Set("name", int64_t(900081)).Set("description", int64_t(900082));
            campaign.Set("event_menu_type", campaignMenuType).Set("url", std::string()).Set("is_reward", false);
            campaign.Set("is_ranking", false);
            // The plain campaign links a menu whose screen is not built, so a road can meet the "not available
            // yet" box there.
            if (campaignMenuType == 2)
                campaign.Set("menu_name", std::string("Menu_Others_FriendCode"))
                    .Set("menu_label", std::string("Label_Menu_Campaign_ToFriendCode"));
            events.insert(events.begin(), ReplyValue(std::move(campaign)));
            tables.Set("event", ReplyValue(std::move(events)));
        }
    }
    // The designs the player may make (custom_unlock_bikes.json), for the bike creation.
    if (const ReplyList* designs = fixtures.Table("custom_unlock_bikes"))
        tables.Set("unlock_bike", ReplyValue(*designs));
    customWeaponAmendSync(tables);
}

void TestGameServer::SetCustomNewWeapon() {
    std::lock_guard<std::mutex> lock(mutex);
    customNewWeapon = true;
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
    if (customNewWeapon && c.weapons.count(101) != 0)
        c.weapons.at(101).Set("is_new", true);
    // The over-limit's stock: a second weapon of weapon 102's kind and a second bike of bike 202's kind, each at the
    // level of the one it twins, their materials.
    if (customStock && c.weapons.count(102) != 0 && c.weapons.count(kStockWeapon) == 0) {
        ReplyMap twin = c.weapons.at(102);
        twin.Set("id", kStockWeapon);
        twin.Set("composition_count", int64_t(2)); // over-limited more often than weapon 102: the choice warns
        // One veyl composition in two frames, which the choice's veyl box lists before the twin is used up.
        ReplyMap veyl;
        veyl.Set("id", int64_t(9501)).Set("composition_name", std::string("9460")).Set("element", int64_t(2));
        veyl.Set("effect_value", int64_t(25)).Set("composition_rank", int64_t(4));
        twin.Set("veyl_composition_frame_count", int64_t(1)).Set("veyl_composition_limit_frame_count", int64_t(2));
        ReplyMap empty;
        empty.Set("id", int64_t(0)).Set("composition_name", std::string()).Set("element", int64_t(0));
        empty.Set("effect_value", int64_t(0)).Set("composition_rank", int64_t(0));
        twin.Set("veyl_composition_param",
                 ReplyValue(ReplyList{ReplyValue(std::move(veyl)), ReplyValue(std::move(empty))}));
        c.weapons.emplace(kStockWeapon, std::move(twin));
        c.weaponOrder.push_back(kStockWeapon);
    }
    // The customisation orbium's equipped one (602) sits on weapon 103, in two of its slots.
    if (customOrbium && c.weapons.count(103) != 0) {
        c.weapons.at(103).Set("equipped_orbium_id_1", int64_t(602));
        c.weapons.at(103).Set("equipped_orbium_id_3", int64_t(602));
    }
    if (customStock && c.bikes.count(202) != 0 && c.bikes.count(kStockBike) == 0) {
        ReplyMap twin = c.bikes.at(202);
        twin.Set("id", kStockBike);
        c.bikes.emplace(kStockBike, std::move(twin));
        c.bikeOrder.push_back(kStockBike);
    }
    if (customWeaponOrbium)
        seatWeaponOrbium();
}

ReplyList TestGameServer::customRows(bool bikes) const {
    makeCustomRows();
    const CustomServerState& c = customState;
    ReplyList rows;
    for (int64_t id : bikes ? c.bikeOrder : c.weaponOrder)
        rows.push_back(ReplyValue((bikes ? c.bikes : c.weapons).at(id)));
    return rows;
}
