// The test game server's customisation operations: the strengthening's preview ("/pre_composition" for a bike's or
// a weapon's strengthen, normal and bulk) and the strengthening itself ("/strengthen_bike", "/strengthen_weapon",
// paid with materials and Kor, with the kind's or the general strengthen ticket, or with strengthen material tickets
// standing in for missing materials),
// and the material sale ("/sell_material", totals in 64 bits). A level costs kStrengthenCost Kor and
// kMaterialPerLevel pieces of the first customisation material and adds fixed values to the item. Result codes as the
// client's screens know them: 45 bike (48 weapon) not exist, 192 (193) the item at its limit, 40 Kor short, 203
// materials short, 244 material tickets short, 245 no strengthen ticket, 183 material not exist (or more sold than
// held). Called from TestGameServer::customCall under its lock.

#include "tools/gameserver/TestGameServer.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

constexpr int64_t kCategoryWeapon = 1, kCategoryBike = 2, kExecuteStrengthen = 2;
constexpr int64_t kStrengthenCost = 500, kMaterialPerLevel = 2, kBulkLevels = 5;
// The ticket kinds (the client's material types).
constexpr int64_t kMaterialTicket = 4, kWeaponTicket = 5, kBikeTicket = 6, kGeneralTicket = 7;

int64_t Int(const ReplyMap& row, const char* key) {
    return RequestInt(row, key).value_or(0);
}

// The levels `bike` may still gain (0 at its limit).
int64_t Room(const ReplyMap& bike) {
    const int64_t room = Int(bike, "limit_level") + Int(bike, "over_limit_level") - Int(bike, "level");
    return room > 0 ? room : 0;
}

} // namespace

void TestGameServer::SetCustomPreviews() {
    std::lock_guard<std::mutex> lock(mutex);
    customPreviews = true;
}

bool TestGameServer::customOperation(const std::string& path, const ReplyMap& data, ReplyMap& r, int& resultCode) {
    if (customBikeOperation(path, data, r, resultCode))
        return true;
    CustomServerState& c = customState;
    // The strengthen material: the first customisation material (none without the fixture).
    const ReplyList* materials = fixtures.Table("custom_materials");
    const ReplyMap* material =
        materials != nullptr && !materials->empty() ? (*materials)[0].AsMap() : static_cast<const ReplyMap*>(nullptr);
    const int64_t materialId = material != nullptr ? Int(*material, "item_id") : 0;
    auto tablesWith = [&](const char* name, ReplyList rows) {
        ReplyMap t;
        t.Set("user_item", ReplyValue(itemRows()));
        if (name != nullptr)
            t.Set(name, ReplyValue(std::move(rows)));
        r.Set("tables", ReplyValue(std::move(t)));
    };

    if (path == "/pre_composition") {
        const int64_t category = Int(data, "custom_category");
        if (!customPreviews || (category != kCategoryBike && category != kCategoryWeapon) ||
            Int(data, "custom_execute_type") != kExecuteStrengthen)
            return false; // the other previews answer with the fixture reply
        makeCustomRows();
        const bool bike = category == kCategoryBike;
        auto& rows = bike ? c.bikes : c.weapons;
        const auto row = rows.find(Int(data, "id"));
        if (row == rows.end()) {
            resultCode = bike ? 45 : 48;
            return true;
        }
        const ReplyValue* addition = data.Find("addition");
        const bool bulk =
            addition != nullptr && addition->AsMap() != nullptr && Int(*addition->AsMap(), "is_bulk") == 1;
        const int64_t room = Room(row->second);
        const int64_t add = bulk ? std::min(room, kBulkLevels) : std::min<int64_t>(room, 1);
        ReplyMap v;
        v.Set("level", add);
        v.Set("limit_level", int64_t(0));
        if (bike) {
            v.Set("hit_point", 30 * add);
            v.Set("handling", add);
            v.Set("acceleration", add);
            v.Set("defence", 4 * add);
        } else {
            v.Set("attack_power", 20 * add);
            v.Set("attacking_speed", add);
            for (int slot = 1; slot <= 4; ++slot) {
                v.Set("orbium_performance_" + std::to_string(slot), int64_t(0));
                v.Set("is_orbium_release_" + std::to_string(slot), false);
            }
        }
        v.Set("strengthen_cost", std::to_string(kStrengthenCost * add));
        ReplyList needed;
        if (material != nullptr && add > 0) {
            ReplyMap m;
            m.Set("item_id", materialId);
            m.Set("name", Int(*material, "name"));
            m.Set("count", kMaterialPerLevel * add);
            m.Set("rarity", Int(*material, "rarity"));
            if (const ReplyValue* asset = material->Find("asset_bundle_name"))
                m.Set("asset_bundle_name", *asset);
            needed.push_back(ReplyValue(std::move(m)));
        }
        v.Set("strengthen_material_info", ReplyValue(std::move(needed)));
        r.Set("success", std::string("30"));
        r.Set(bike ? "bike_strengthen_value" : "weapon_strengthen_value", ReplyValue(std::move(v)));
        return true;
    }

    if (path == "/strengthen_bike" || path == "/strengthen_weapon") {
        makeCustomRows();
        const bool isBike = path == "/strengthen_bike";
        auto& rows = isBike ? c.bikes : c.weapons;
        const auto item = rows.find(Int(data, isBike ? "user_bike_id" : "user_weapon_id"));
        if (item == rows.end()) {
            resultCode = isBike ? 45 : 48;
            return true;
        }
        const int64_t add = Int(data, "add_level");
        if (add <= 0 || add > Room(item->second)) {
            resultCode = isBike ? 192 : 193;
            return true;
        }
        const ReplyValue* useTicket = data.Find("is_use_ticket");
        const bool ticket = useTicket != nullptr && useTicket->AsBool() && *useTicket->AsBool();
        const int64_t ticketType = ticket ? Int(data, "ticket_type") : 0;
        // A ticket row of the kind, by its material type.
        auto ticketRow = [&](int64_t type) -> int64_t* {
            for (auto& [id, count] : items) {
                const auto row = itemRowsById.find(id);
                if (row != itemRowsById.end() && Int(row->second, "material_type") == type && count > 0)
                    return &count;
            }
            return nullptr;
        };
        const int64_t cost = kStrengthenCost * add;
        const int64_t need = kMaterialPerLevel * add;
        int64_t& owned = items[materialId];
        const int64_t missing = owned >= need ? 0 : need - owned;
        if (ticketType == (isBike ? kBikeTicket : kWeaponTicket) || ticketType == kGeneralTicket) {
            // A strengthen ticket pays for the whole strengthening.
            int64_t* t = ticketRow(ticketType);
            if (t == nullptr) {
                resultCode = 245;
                return true;
            }
            --*t;
        } else {
            if (kor < cost) {
                resultCode = 40;
                return true;
            }
            if (ticketType == kMaterialTicket) {
                int64_t* t = ticketRow(kMaterialTicket);
                if (missing == 0 || t == nullptr || *t < missing) {
                    resultCode = 244;
                    return true;
                }
                *t -= missing;
            } else if (missing > 0) {
                resultCode = 203;
                return true;
            }
            kor -= cost;
            owned -= need - missing;
        }
        ReplyMap& row = item->second;
        row.Set("level", Int(row, "level") + add);
        if (isBike) {
            row.Set("hit_point", Int(row, "hit_point") + 30 * add);
            row.Set("handling", Int(row, "handling") + add);
            row.Set("acceleration", Int(row, "acceleration") + add);
            row.Set("defence", Int(row, "defence") + 4 * add);
        } else {
            row.Set("attack_power", Int(row, "attack_power") + 20 * add);
            row.Set("attacking_speed", Int(row, "attacking_speed") + add);
        }
        const char* table = isBike ? "user_bike" : "user_weapon";
        r.Set("user", ReplyValue(userJson()));
        r.Set(table, ReplyValue(ReplyList{ReplyValue(row)}));
        r.Set("quality", int64_t(0));
        tablesWith(table, ReplyList{ReplyValue(row)});
        return true;
    }

    if (path == "/sell_material") {
        // Every record names a held material (by its row id) and a count from 1 to the count held; the Kor is the
        // sum of price x count, checked against the 64-bit range.
        const ReplyValue* list = data.Find("sell_materials");
        if (list == nullptr || list->AsList() == nullptr || list->AsList()->empty()) {
            resultCode = 183;
            return true;
        }
        std::map<int64_t, int64_t> sold; // item id -> pieces
        int64_t total = 0;
        for (const ReplyValue& record : *list->AsList()) {
            const ReplyMap* m = record.AsMap();
            const int64_t rowId = m != nullptr ? Int(*m, "id") : 0;
            const int64_t count = m != nullptr ? Int(*m, "count") : 0;
            const ReplyMap* row = nullptr;
            int64_t itemId = 0;
            for (const auto& [id, known] : itemRowsById)
                if (Int(known, "id") == rowId) {
                    row = &known;
                    itemId = id;
                }
            const auto held = items.find(itemId);
            int64_t price = 0;
            if (row == nullptr || held == items.end() || count <= 0 || count > held->second - sold[itemId] ||
                __builtin_mul_overflow(Int(*row, "price"), count, &price) ||
                __builtin_add_overflow(total, price, &total)) {
                resultCode = 183;
                return true;
            }
            sold[itemId] += count;
        }
        int64_t after = 0;
        if (__builtin_add_overflow(kor, total, &after)) {
            resultCode = 183;
            return true;
        }
        kor = after;
        for (const auto& [id, count] : sold)
            items[id] -= count;
        r.Set("user", ReplyValue(userJson()));
        tablesWith(nullptr, {});
        return true;
    }
    return false;
}
