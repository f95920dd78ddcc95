// The test game server's bike creation and decomposition: the designs the player may make (custom_unlock_bikes.json,
// synchronised as the "unlock_bike" table), the creation's preview ("/pre_composition" with category Bike and
// execute type Create: its great-success rate), "/create_bike" (the design's Kor and materials paid, a new bike row
// made from the design; 191 for an unknown or closed design, 40 Kor short, 203 materials short, 213 the bike box
// full) with the great-success switch, and "/decompose_bike" (the bike removed, its decomposition materials given,
// its quality by the same switch; 45 for a bike the player does not have, 196 for the equipped, a preset's or a
// protected bike), and the veyl
// stones and crumbs of custom_veyl_items.json (SetCustomVeylItems) with the veyl preview of a bike or a weapon
// ("/pre_composition" with execute type VeylComposition: a thunder veyl, six ranks' chances without and with each
// login booster; 45 no such bike, 48 no such weapon, 250 no held stone named) and "/veyl_compose_bike",
// "/veyl_compose_weapon" (252 frames full, 251 endurance used, 250 no stone, 203 crumbs short, or with an orbium of
// SetCustomOrbium 60 not held and 196 protected, 249 a booster not held, 40 Kor short; a rank D blend of 30 added to
// the thunder defence or attack, the orbium used up) and "/veyl_decompose_bike",
// "/veyl_decompose_weapon" (45 or 48 no such bike or weapon, 253 the release tool named not held, 249 no such blend
// on it; the blend, its value and its frame taken off and one tool spent, no item given back). Called from
// TestGameServer::customOperation under its lock.

#include "tools/gameserver/TestGameServer.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr int64_t kCreateCategoryBike = 2, kExecuteCreate = 1, kWeaponCategory = 1;
constexpr size_t kBikeBox = 30;                                                           // bikes the box holds
constexpr int64_t kFirstNewBike = 260;                                                    // row ids of made bikes
constexpr int64_t kExecuteVeylComposition = 6, kVeylComposeCost = 1200, kVeylElement = 2; // a thunder veyl
constexpr int64_t kFirstVeylParam = 900;                                                  // ids of veyl blends made

int64_t CreateWhole(const ReplyMap& row, const char* key) {
    return RequestInt(row, key).value_or(0);
}

const ReplyList& DesignMaterials(const ReplyMap& design) {
    static const ReplyList none;
    const ReplyValue* listed = design.Find("materials");
    return listed != nullptr && listed->AsList() != nullptr ? *listed->AsList() : none;
}

} // namespace

void TestGameServer::SetCustomGreatSuccess(bool on) {
    std::lock_guard<std::mutex> lock(mutex);
    customState.greatSuccess = on;
}

int64_t TestGameServer::veylItemByRowId(int64_t rowId) const {
    // A held veyl stone or crumb (use types 7 and 8) by its row id; 0 for none.
    for (const auto& [id, known] : itemRowsById) {
        const int64_t use = CreateWhole(known, "use_type");
        const auto held = items.find(id);
        if (CreateWhole(known, "id") == rowId && (use == 7 || use == 8) && held != items.end() && held->second > 0)
            return id;
    }
    return 0;
}

ReplyMap TestGameServer::veylPreview() const {
    // The chances of the six ranks (F to A, in hundredths) and their effects: without a booster, and with each of
    // the login's boosters ("501" lowers F to 25.5 and raises A; "502" raises D). Every way costs the same.
    auto param = [](const char* booster, std::array<int64_t, 6> rates) {
        ReplyList effects;
        for (int rank = 1; rank <= 6; ++rank) {
            ReplyMap e;
            e.Set("rank", int64_t(rank));
            e.Set("rate", rates[size_t(rank - 1)]);
            e.Set("add_value", int64_t(10 * rank));
            effects.push_back(ReplyValue(std::move(e)));
        }
        ReplyMap p;
        p.Set("support_item_id", std::string(booster));
        p.Set("cost", kVeylComposeCost);
        p.Set("effect_value", ReplyValue(std::move(effects)));
        return ReplyValue(std::move(p));
    };
    ReplyMap value;
    value.Set("element", kVeylElement);
    value.Set("composition_param", ReplyValue(ReplyList{param("0", {3000, 2500, 2000, 1500, 700, 300}),
                                                        param("501", {2550, 2500, 2000, 1500, 700, 750}),
                                                        param("502", {3000, 2500, 2400, 1500, 700, 300})}));
    return value;
}

void TestGameServer::SetCustomVeylItems() {
    std::lock_guard<std::mutex> lock(mutex);
    if (const ReplyList* veyl = fixtures.Table("custom_veyl_items"))
        for (const ReplyValue& row : *veyl)
            if (const ReplyMap* m = row.AsMap(); m != nullptr && RequestInt(*m, "item_id")) {
                itemRowsById[*RequestInt(*m, "item_id")] = *m;
                items[*RequestInt(*m, "item_id")] = CreateWhole(*m, "count");
            }
}

const ReplyMap* TestGameServer::unlockBikeRow(int64_t id) const {
    if (const ReplyList* designs = fixtures.Table("custom_unlock_bikes"))
        for (const ReplyValue& row : *designs)
            if (const ReplyMap* m = row.AsMap(); m != nullptr && CreateWhole(*m, "id") == id)
                return m;
    return nullptr;
}

int TestGameServer::customCreatePay(const ReplyMap& design) {
    const int64_t cost = CreateWhole(design, "create_cost");
    if (kor < cost)
        return 40;
    const ReplyList& materials = DesignMaterials(design);
    for (const ReplyValue& m : materials)
        if (const ReplyMap* mm = m.AsMap()) {
            const auto held = items.find(CreateWhole(*mm, "item_id"));
            if (held == items.end() || held->second < CreateWhole(*mm, "count"))
                return 203;
        }
    kor -= cost;
    for (const ReplyValue& m : materials)
        if (const ReplyMap* mm = m.AsMap())
            items[CreateWhole(*mm, "item_id")] -= CreateWhole(*mm, "count");
    return 0;
}

ReplyList TestGameServer::customCreateGiveBack(const ReplyMap& design) const {
    // Decomposing a made row gives back half of each material (at least one piece).
    ReplyList back;
    for (const ReplyValue& m : DesignMaterials(design))
        if (const ReplyMap* mm = m.AsMap()) {
            const int64_t itemId = CreateWhole(*mm, "item_id");
            const auto known = itemRowsById.find(itemId);
            ReplyMap give;
            give.Set("item_id", itemId);
            give.Set("name", known != itemRowsById.end() ? CreateWhole(known->second, "name") : int64_t(0));
            give.Set("count", std::max<int64_t>(1, CreateWhole(*mm, "count") / 2));
            give.Set("rarity", CreateWhole(*mm, "rarity"));
            if (const ReplyValue* asset = mm->Find("asset_bundle_name"))
                give.Set("asset_bundle_name", *asset);
            back.push_back(ReplyValue(std::move(give)));
        }
    return back;
}

ReplyList TestGameServer::customDecomposeGive(const ReplyMap& row) {
    ReplyList got;
    if (const ReplyValue* back = row.Find("decomposition_material_info"); back && back->AsList())
        for (const ReplyValue& m : *back->AsList())
            if (const ReplyMap* mm = m.AsMap(); mm != nullptr && CreateWhole(*mm, "item_id") != 0) {
                const int64_t itemId = CreateWhole(*mm, "item_id");
                items[itemId] += CreateWhole(*mm, "count");
                for (const ReplyValue& held : itemRows())
                    if (CreateWhole(*held.AsMap(), "item_id") == itemId) {
                        ReplyMap given = *held.AsMap();
                        given.Set("count", CreateWhole(*mm, "count"));
                        got.push_back(ReplyValue(std::move(given)));
                    }
            }
    return got;
}

void TestGameServer::customCreateReply(ReplyMap& r, const char* table, const ReplyMap& made) const {
    ReplyMap t;
    t.Set("user_item", ReplyValue(itemRows()));
    t.Set(table, ReplyValue(ReplyList{ReplyValue(made)}));
    r.Set("tables", ReplyValue(std::move(t)));
    r.Set("quality", int64_t(customState.greatSuccess ? 1 : 0));
    r.Set("user", ReplyValue(userJson()));
    r.Set(table, ReplyValue(ReplyList{ReplyValue(made)}));
    r.Set("user_item", ReplyValue(itemRows()));
}

void TestGameServer::customDecomposeReply(ReplyMap& r, const char* table, int64_t id, ReplyList got) const {
    ReplyMap gone;
    gone.Set("id", id);
    gone.Set("deleted", true);
    ReplyMap t;
    t.Set("user_item", ReplyValue(itemRows()));
    t.Set(table, ReplyValue(ReplyList{ReplyValue(gone)}));
    r.Set("tables", ReplyValue(std::move(t)));
    r.Set("user", ReplyValue(userJson()));
    r.Set("user_item", ReplyValue(itemRows()));
    r.Set(table, ReplyValue(ReplyList{ReplyValue(gone)}));
    r.Set("quality", int64_t(customState.greatSuccess ? 1 : 0));
    r.Set("get_user_item", ReplyValue(std::move(got)));
}

bool TestGameServer::customBikeOperation(const std::string& path, const ReplyMap& data, ReplyMap& r, int& resultCode) {
    CustomServerState& c = customState;
    if (path == "/pre_composition" && CreateWhole(data, "custom_category") == kCreateCategoryBike &&
        CreateWhole(data, "custom_execute_type") == kExecuteCreate) {
        const ReplyMap* design = unlockBikeRow(CreateWhole(data, "id"));
        if (design == nullptr) {
            resultCode = 191;
            return true;
        }
        r.Set("success", std::to_string(CreateWhole(*design, "great_success_prob")));
        return true;
    }
    if (path == "/create_bike") {
        makeCustomRows();
        const ReplyMap* design = unlockBikeRow(CreateWhole(data, "unlock_bike_id"));
        const ReplyValue* open = design != nullptr ? design->Find("is_create") : nullptr;
        if (design == nullptr || open == nullptr || !open->AsBool() || !*open->AsBool()) {
            resultCode = 191; // the design cannot be made
            return true;
        }
        if (c.bikes.size() >= kBikeBox) {
            resultCode = 213;
            return true;
        }
        if (const int refused = customCreatePay(*design); refused != 0) {
            resultCode = refused;
            return true;
        }
        // The new bike: the first bike row's form with the design's values.
        ReplyMap bike = c.bikes.begin()->second;
        const int64_t id = kFirstNewBike + c.madeBikes++;
        bike.Set("id", id);
        for (const char* key : {"bike_id", "sort", "name", "rarity", "level", "hit_point", "handling", "acceleration",
                                "defence", "asset_bundle_name"})
            if (const ReplyValue* v = design->Find(key))
                bike.Set(key, *v);
        for (int n = 1; n <= 10; ++n) { // the design's element defences, none where it names none
            const std::string key = "defence_element_" + std::to_string(n);
            bike.Set(key, CreateWhole(*design, key.c_str()));
        }
        bike.Set("decomposition_material_info", ReplyValue(customCreateGiveBack(*design)));
        bike.Set("limit_level", CreateWhole(*design, "max_level"));
        bike.Set("over_limit_level", int64_t(0));
        bike.Set("is_new", true);
        bike.Set("protected", false);
        c.bikes.emplace(id, bike);
        c.bikeOrder.push_back(id);
        customCreateReply(r, "user_bike", bike);
        return true;
    }
    if (path == "/pre_composition" && CreateWhole(data, "custom_execute_type") == kExecuteVeylComposition &&
        (CreateWhole(data, "custom_category") == kCreateCategoryBike ||
         CreateWhole(data, "custom_category") == kWeaponCategory)) {
        makeCustomRows();
        const bool bike = CreateWhole(data, "custom_category") == kCreateCategoryBike;
        const auto& rows = bike ? c.bikes : c.weapons;
        if (rows.find(CreateWhole(data, "id")) == rows.end()) {
            resultCode = bike ? 45 : 48;
            return true;
        }
        const ReplyValue* addition = data.Find("addition");
        const ReplyValue* material =
            addition != nullptr && addition->AsMap() != nullptr ? addition->AsMap()->Find("material") : nullptr;
        const int64_t rowId =
            material != nullptr && material->AsMap() != nullptr ? CreateWhole(*material->AsMap(), "user_item_id") : 0;
        const bool orbium =
            material != nullptr && material->AsMap() != nullptr && CreateWhole(*material->AsMap(), "item_type") == 4;
        if (orbium ? c.orbium.find(rowId) == c.orbium.end() : veylItemByRowId(rowId) == 0) {
            resultCode = 250;
            return true;
        }
        r.Set("veyl_composition_value", ReplyValue(veylPreview()));
        return true;
    }
    if (path == "/veyl_compose_bike" || path == "/veyl_compose_weapon") {
        // One blend for either kind: a bike's adds to an element's defence, a weapon's to its attack.
        makeCustomRows();
        const bool isBike = path == "/veyl_compose_bike";
        auto& rows = isBike ? c.bikes : c.weapons;
        const auto row = rows.find(CreateWhole(data, isBike ? "user_bike_id" : "user_weapon_id"));
        if (row == rows.end()) {
            resultCode = isBike ? 45 : 48;
            return true;
        }
        ReplyMap& bike = row->second;
        if (CreateWhole(bike, "veyl_composition_limit_frame_count") -
                CreateWhole(bike, "veyl_composition_frame_count") <=
            0) {
            resultCode = 252;
            return true;
        }
        if (CreateWhole(bike, "veyl_composition_limit_count") - CreateWhole(bike, "veyl_composition_count") <= 0) {
            resultCode = 251;
            return true;
        }
        // The catalyst: an orbium (held, 60; not protected, 196), or a stone or crumbs.
        const int64_t orbiumId = CreateWhole(data, "user_orbium_id");
        int64_t stone = 0, use = 0;
        if (data.ContainsKey("user_orbium_id")) {
            const auto held = c.orbium.find(orbiumId);
            if (held == c.orbium.end()) {
                resultCode = 60;
                return true;
            }
            const ReplyValue* mark = held->second.Find("protected");
            if (mark != nullptr && mark->AsBool() && *mark->AsBool()) {
                resultCode = 196;
                return true;
            }
        } else {
            stone = veylItemByRowId(CreateWhole(data, "user_material_id"));
            if (stone == 0) {
                resultCode = 250;
                return true;
            }
            const ReplyMap& stoneRow = itemRowsById.at(stone);
            use = CreateWhole(stoneRow, "use_type") == 8 ? CreateWhole(stoneRow, "need_count") : 1;
            if (use <= 0 || items[stone] < use) {
                resultCode = 203;
                return true;
            }
        }
        // The booster, when one is named, must be held.
        int64_t booster = 0;
        if (data.ContainsKey("user_support_item_id")) {
            const int64_t boosterRow = CreateWhole(data, "user_support_item_id");
            for (const auto& [id, known] : itemRowsById)
                if (CreateWhole(known, "id") == boosterRow && items[id] > 0)
                    booster = id;
            if (booster == 0) {
                resultCode = 249;
                return true;
            }
        }
        const int64_t cost = kVeylComposeCost;
        if (kor < cost) {
            resultCode = 40;
            return true;
        }
        kor -= cost;
        ReplyList spentOrbium;
        if (stone != 0) {
            items[stone] -= use;
        } else {
            // The orbium is used up: its row goes back marked "deleted".
            c.orbium.erase(orbiumId);
            c.orbiumOrder.erase(std::remove(c.orbiumOrder.begin(), c.orbiumOrder.end(), orbiumId), c.orbiumOrder.end());
            ReplyMap gone;
            gone.Set("id", orbiumId);
            gone.Set("deleted", true);
            spentOrbium.push_back(ReplyValue(std::move(gone)));
        }
        if (booster != 0)
            --items[booster];
        bike.Set("veyl_composition_count", CreateWhole(bike, "veyl_composition_count") + 1);
        bike.Set("veyl_composition_frame_count", CreateWhole(bike, "veyl_composition_frame_count") + 1);
        ReplyList params;
        if (const ReplyValue* given = bike.Find("veyl_composition_param"); given != nullptr && given->AsList())
            params = *given->AsList();
        ReplyMap gained;
        gained.Set("id", kFirstVeylParam + c.veylParams++);
        gained.Set("composition_name", std::string("9460"));
        gained.Set("element", kVeylElement);
        gained.Set("effect_value", int64_t(30));
        gained.Set("composition_rank", int64_t(3));
        params.push_back(ReplyValue(std::move(gained)));
        bike.Set("veyl_composition_param", ReplyValue(std::move(params)));
        const std::string element =
            (isBike ? "defence_element_" : "attack_element_") + std::to_string(kVeylElement + 1);
        bike.Set(element, CreateWhole(bike, element.c_str()) + 30);
        const char* table = isBike ? "user_bike" : "user_weapon";
        ReplyMap t;
        t.Set("user_item", ReplyValue(itemRows()));
        t.Set(table, ReplyValue(ReplyList{ReplyValue(bike)}));
        if (!spentOrbium.empty())
            t.Set("user_orbium", ReplyValue(std::move(spentOrbium)));
        r.Set("tables", ReplyValue(std::move(t)));
        r.Set("user", ReplyValue(userJson()));
        r.Set(table, ReplyValue(ReplyList{ReplyValue(bike)}));
        r.Set("quality", int64_t(0));
        return true;
    }
    if (path == "/veyl_decompose_bike" || path == "/veyl_decompose_weapon") {
        makeCustomRows();
        const bool isBike = path == "/veyl_decompose_bike";
        auto& rows = isBike ? c.bikes : c.weapons;
        const auto row = rows.find(CreateWhole(data, isBike ? "user_bike_id" : "user_weapon_id"));
        if (row == rows.end()) {
            resultCode = isBike ? 45 : 48;
            return true;
        }
        // The release tool named must be held (a consumption item of material type 16).
        int64_t tool = 0;
        const int64_t toolRow = CreateWhole(data, "user_release_item_id");
        for (const auto& [id, known] : itemRowsById)
            if (CreateWhole(known, "id") == toolRow && CreateWhole(known, "material_type") == 16 && items[id] > 0)
                tool = id;
        if (tool == 0) {
            resultCode = 253;
            return true;
        }
        ReplyMap& bike = row->second;
        ReplyList params, kept;
        if (const ReplyValue* given = bike.Find("veyl_composition_param"); given != nullptr && given->AsList())
            params = *given->AsList();
        const int64_t blendId = CreateWhole(data, isBike ? "user_bike_veyl_id" : "user_weapon_veyl_id");
        const ReplyMap* removed = nullptr;
        for (const ReplyValue& p : params) {
            const ReplyMap* m = p.AsMap();
            if (m != nullptr && removed == nullptr && blendId > 0 && CreateWhole(*m, "id") == blendId)
                removed = m;
            else
                kept.push_back(p);
        }
        if (removed == nullptr) {
            resultCode = 249;
            return true;
        }
        const std::string defence =
            (isBike ? "defence_element_" : "attack_element_") + std::to_string(CreateWhole(*removed, "element") + 1);
        bike.Set(defence, CreateWhole(bike, defence.c_str()) - CreateWhole(*removed, "effect_value"));
        bike.Set("veyl_composition_param", ReplyValue(std::move(kept)));
        bike.Set("veyl_composition_frame_count",
                 std::max<int64_t>(0, CreateWhole(bike, "veyl_composition_frame_count") - 1));
        --items[tool];
        const char* table = isBike ? "user_bike" : "user_weapon";
        ReplyMap t;
        t.Set("user_item", ReplyValue(itemRows()));
        t.Set(table, ReplyValue(ReplyList{ReplyValue(bike)}));
        r.Set("tables", ReplyValue(std::move(t)));
        r.Set("user", ReplyValue(userJson()));
        r.Set("user_item", ReplyValue(itemRows()));
        r.Set(table, ReplyValue(ReplyList{ReplyValue(bike)}));
        r.Set("quality", int64_t(0));
        r.Set("get_user_item", ReplyValue(ReplyList{}));
        return true;
    }
    if (path == "/decompose_bike") {
        makeCustomRows();
        makePresets();
        const int64_t id = CreateWhole(data, "user_bike_id");
        const auto row = c.bikes.find(id);
        if (row == c.bikes.end()) {
            resultCode = 45;
            return true;
        }
        // The equipped bike, a bike a preset names and a protected bike stay.
        bool kept = CreateWhole(userRow, "equip_bike_id") == id;
        for (const auto& [weapon, bike] : c.presets)
            kept = kept || bike == id;
        const ReplyValue* guarded = row->second.Find("protected");
        if (kept || (guarded != nullptr && guarded->AsBool() && *guarded->AsBool())) {
            resultCode = 196;
            return true;
        }
        ReplyList got = customDecomposeGive(row->second);
        c.bikes.erase(row);
        c.bikeOrder.erase(std::remove(c.bikeOrder.begin(), c.bikeOrder.end(), id), c.bikeOrder.end());
        customDecomposeReply(r, "user_bike", id, std::move(got));
        return true;
    }
    return false;
}
