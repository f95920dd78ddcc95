// The test game server's customisation operations: the strengthening's preview ("/pre_composition" for a bike's or
// a weapon's strengthen, normal and bulk) and the strengthening itself ("/strengthen_bike", "/strengthen_weapon",
// paid with materials and Kor, with the kind's or the general strengthen ticket, or with strengthen material tickets
// standing in for missing materials), the over-limit's preview and the over-limit itself ("/over_limit_bike",
// "/over_limit_weapon": a ticket or a same-kind item, and the item's over-limit cost), and the material sale
// ("/sell_material", totals in 64 bits), and a customisation material's sources ("/get_way_of_take_material"). A level
// costs kStrengthenCost Kor and kMaterialPerLevel pieces of the first customisation material and adds fixed values to
// the item. Result codes as the client's screens know them: 45 bike (48 weapon) not exist, 192 (193) the item at its
// limit, 40 Kor short, 203 materials short, 244 material tickets short, 245 no strengthen ticket, 206 (201) the
// over-limit refused, 246 no over-limit ticket, 183 material not exist (or more sold than held). Called from
// TestGameServer::customCall under its lock.

#include "tools/gameserver/TestGameServer.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int64_t kCategoryWeapon = 1, kCategoryBike = 2, kExecuteStrengthen = 2;
// A bulk strengthening adds up to four levels: eight of the nine steel bolts held, so one bulk strengthening is paid.
constexpr int64_t kStrengthenCost = 500, kMaterialPerLevel = 2, kBulkLevels = 4;
// The ticket kinds (the client's material types).
constexpr int64_t kMaterialTicket = 4, kWeaponTicket = 5, kBikeTicket = 6, kGeneralTicket = 7;
constexpr int64_t kExecuteOverLimit = 4;
constexpr int64_t kWeaponOverLimitTicket = 8, kBikeOverLimitTicket = 9, kOverLimitTicket = 10;
// An over-limit raises the cap by this many levels (at most up to the strengthen limit); the stock's Kor pays one.
constexpr int64_t kOverLimitLevels = 10, kStockKor = 10000;
// With the shortages: a level's Kor, the pieces of the first material held and of the never-held one a level takes.
constexpr int64_t kShortageCost = 20000, kShortageHeld = 1, kShortageSecondPerLevel = 1;
// With the hoard: a count past 2^31 and a price whose few pieces sum past 2^32.
constexpr int64_t kHoardedSand = 3000000000, kHoardedShardPrice = 900000000;

int64_t Int(const ReplyMap& row, const char* key) {
    return RequestInt(row, key).value_or(0);
}

// The levels an over-limit adds to `item`'s cap: none unless it stands at its cap below its strengthen limit.
int64_t OverLimitRoom(const ReplyMap& item) {
    const int64_t cap = Int(item, "limit_level") + Int(item, "over_limit_level");
    if (Int(item, "level") != cap || cap >= Int(item, "strengthen_limit"))
        return 0;
    return std::min(kOverLimitLevels, Int(item, "strengthen_limit") - cap);
}

// The levels `bike` may still gain (0 at its limit).
int64_t Room(const ReplyMap& bike) {
    const int64_t room = Int(bike, "limit_level") + Int(bike, "over_limit_level") - Int(bike, "level");
    return room > 0 ? room : 0;
}

// Tickets held as consumption items, each (item id, material type, count), their rows in the fixture's form.
void HoldTickets(std::map<int64_t, ReplyMap>& itemRowsById, std::map<int64_t, int64_t>& items,
                 std::initializer_list<std::tuple<int64_t, int64_t, int64_t>> tickets) {
    for (const auto& [itemId, type, count] : tickets) {
        ReplyMap row;
        row.Set("id", itemId * 10);
        row.Set("item_id", itemId);
        row.Set("name", 12000 + itemId);
        row.Set("use_type", int64_t(6));
        row.Set("material_type", type);
        row.Set("rarity", int64_t(3));
        row.Set("price", int64_t(0));
        row.Set("count", count);
        row.Set("is_new", false);
        row.Set("asset_bundle_name", std::string("i"));
        itemRowsById[itemId] = row;
        items[itemId] = count;
    }
}

} // namespace

void TestGameServer::SetCustomStock() {
    std::lock_guard<std::mutex> lock(mutex);
    customStock = true;
    // The over-limit tickets, consumption items as the strengthen tickets are.
    HoldTickets(itemRowsById, items,
                {{901, kBikeOverLimitTicket, 1}, {902, kOverLimitTicket, 2}, {903, kWeaponOverLimitTicket, 1}});
    kor += kStockKor;
}

void TestGameServer::SetCustomTickets() {
    std::lock_guard<std::mutex> lock(mutex);
    HoldTickets(itemRowsById, items,
                {{911, kMaterialTicket, 5}, {912, kWeaponTicket, 1}, {913, kBikeTicket, 1}, {914, kGeneralTicket, 2}});
}

void TestGameServer::SetCustomShortage() {
    std::lock_guard<std::mutex> lock(mutex);
    customShortage = true;
    if (const ReplyList* materials = fixtures.Table("custom_materials"); materials != nullptr && !materials->empty())
        if (const ReplyMap* first = (*materials)[0].AsMap())
            items[Int(*first, "item_id")] = kShortageHeld;
}

void TestGameServer::SetCustomHoard() {
    std::lock_guard<std::mutex> lock(mutex);
    // The grain of sand (302) held three thousand million times, the star shard (304) at 900,000,000 Kor a piece.
    if (itemRowsById.count(302) != 0)
        items[302] = kHoardedSand;
    if (const auto shard = itemRowsById.find(304); shard != itemRowsById.end())
        shard->second.Set("price", kHoardedShardPrice);
}

bool TestGameServer::customOperation(const std::string& path, const ReplyMap& data, ReplyMap& r, int& resultCode) {
    if (customBikeOperation(path, data, r, resultCode))
        return true;
    if (customWeaponOperation(path, data, r, resultCode))
        return true;
    CustomServerState& c = customState;
    // The strengthen material: the first customisation material (none without the fixture).
    const ReplyList* materials = fixtures.Table("custom_materials");
    const ReplyMap* material =
        materials != nullptr && !materials->empty() ? (*materials)[0].AsMap() : static_cast<const ReplyMap*>(nullptr);
    const int64_t materialId = material != nullptr ? Int(*material, "item_id") : 0;
    // With the shortages, the second material a level takes: the first veyl item (none without the fixture).
    const ReplyList* veylItems = customShortage ? fixtures.Table("custom_veyl_items") : nullptr;
    const ReplyMap* second =
        veylItems != nullptr && !veylItems->empty() ? (*veylItems)[0].AsMap() : static_cast<const ReplyMap*>(nullptr);
    const int64_t levelCost = customShortage ? kShortageCost : kStrengthenCost;
    auto tablesWith = [&](const char* name, ReplyList rows) {
        ReplyMap t;
        t.Set("user_item", ReplyValue(itemRows()));
        if (name != nullptr)
            t.Set(name, ReplyValue(std::move(rows)));
        r.Set("tables", ReplyValue(std::move(t)));
    };

    if (path == "/pre_composition" && Int(data, "custom_execute_type") == kExecuteOverLimit &&
        (Int(data, "custom_category") == kCategoryBike || Int(data, "custom_category") == kCategoryWeapon)) {
        // The over-limit's preview: the cap's rise (the level and the values stay).
        makeCustomRows();
        const bool bike = Int(data, "custom_category") == kCategoryBike;
        auto& rows = bike ? c.bikes : c.weapons;
        const auto row = rows.find(Int(data, "id"));
        if (row == rows.end()) {
            resultCode = bike ? 45 : 48;
            return true;
        }
        ReplyMap v;
        v.Set("level", int64_t(0));
        v.Set("limit_level", OverLimitRoom(row->second));
        const std::vector<const char*> values =
            bike ? std::vector<const char*>{"hit_point", "handling", "acceleration", "defence"}
                 : std::vector<const char*>{"attack_power", "attacking_speed"};
        for (const char* key : values)
            v.Set(key, int64_t(0));
        // A weapon of a base rarity (N, R, SR, SSR: the odd ones) rises to its plus rarity with a limit break.
        if (!bike && OverLimitRoom(row->second) > 0 && Int(row->second, "rarity") % 2 == 1)
            v.Set("rarity", int64_t(1));
        if (!bike)
            for (int slot = 1; slot <= 4; ++slot) {
                v.Set("orbium_performance_" + std::to_string(slot), int64_t(0));
                v.Set("is_orbium_release_" + std::to_string(slot), false);
            }
        v.Set("strengthen_cost", std::string("0"));
        v.Set("strengthen_material_info", ReplyValue(ReplyList{}));
        r.Set("success", std::string("20"));
        r.Set(bike ? "bike_over_limit_value" : "weapon_over_limit_value", ReplyValue(std::move(v)));
        return true;
    }

    if (path == "/over_limit_bike" || path == "/over_limit_weapon") {
        // On the kept rows. Paid with a ticket (the item kind's own or the general kind) or with another item of the
        // same kind standing at least at the item's cap, and the item's over-limit cost in Kor either way: 45 (48) no
        // such bike (weapon), 206 (201) the item not at its cap (or at its strengthen limit) or the material not of its
        // kind at its cap, 246 no such ticket, 40 Kor short.
        makeCustomRows();
        const bool isBike = path == "/over_limit_bike";
        auto& rows = isBike ? c.bikes : c.weapons;
        auto& order = isBike ? c.bikeOrder : c.weaponOrder;
        const char* kind = isBike ? "bike_id" : "weapon_id";
        const int64_t ownTicket = isBike ? kBikeOverLimitTicket : kWeaponOverLimitTicket;
        const auto item = rows.find(Int(data, isBike ? "over_limit_bike_id" : "over_limit_weapon_id"));
        if (item == rows.end()) {
            resultCode = isBike ? 45 : 48;
            return true;
        }
        const int64_t rise = OverLimitRoom(item->second);
        const ReplyValue* useTicket = data.Find("is_use_ticket");
        const bool ticket = useTicket != nullptr && useTicket->AsBool() && *useTicket->AsBool();
        const int64_t ticketType = ticket ? Int(data, "ticket_type") : 0;
        const int64_t materialId = Int(data, isBike ? "material_bike_id" : "material_weapon_id");
        auto material = rows.end();
        if (!ticket) {
            material = rows.find(materialId);
            if (material != rows.end() &&
                (materialId == item->first || Int(material->second, kind) != Int(item->second, kind) ||
                 Int(material->second, "level") <
                     Int(item->second, "limit_level") + Int(item->second, "over_limit_level")))
                material = rows.end();
        }
        if (rise == 0 || (!ticket && material == rows.end())) {
            resultCode = isBike ? 206 : 201;
            return true;
        }
        int64_t* held = nullptr;
        if (ticket) {
            for (auto& [id, count] : items) {
                const auto row = itemRowsById.find(id);
                if (row != itemRowsById.end() && Int(row->second, "material_type") == ticketType && count > 0 &&
                    (ticketType == ownTicket || ticketType == kOverLimitTicket))
                    held = &count;
            }
            if (held == nullptr) {
                resultCode = 246;
                return true;
            }
        }
        const int64_t cost = Int(item->second, "over_limit_cost");
        if (kor < cost) {
            resultCode = 40;
            return true;
        }
        kor -= cost;
        if (held != nullptr)
            --*held;
        ReplyList changed;
        if (material != rows.end()) {
            ReplyMap gone = material->second;
            gone.Set("deleted", true);
            changed.push_back(ReplyValue(std::move(gone)));
            order.erase(std::remove(order.begin(), order.end(), material->first), order.end());
            rows.erase(material);
        }
        ReplyMap& row = item->second;
        row.Set("over_limit_level", Int(row, "over_limit_level") + rise);
        row.Set("composition_count", Int(row, "composition_count") + 1);
        // As its preview says: a weapon of a base rarity rises to its plus rarity.
        if (!isBike && rise > 0 && Int(row, "rarity") % 2 == 1)
            row.Set("rarity", Int(row, "rarity") + 1);
        changed.push_back(ReplyValue(row));
        r.Set("user", ReplyValue(userJson()));
        r.Set(isBike ? "over_limit_bike" : "over_limit_weapon", ReplyValue(ReplyList{ReplyValue(row)}));
        r.Set("quality", int64_t(0));
        tablesWith(isBike ? "user_bike" : "user_weapon", std::move(changed));
        return true;
    }

    if (path == "/pre_composition") {
        const int64_t category = Int(data, "custom_category");
        // A strengthening's preview always answers from the kept rows, by the rules "/strengthen_bike" and
        // "/strengthen_weapon" then pay by: the levels it names are the ones the client asks for.
        if ((category != kCategoryBike && category != kCategoryWeapon) ||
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
        v.Set("strengthen_cost", std::to_string(levelCost * add));
        ReplyList needed;
        for (const auto& [row, perLevel] :
             {std::pair{material, kMaterialPerLevel}, std::pair{second, kShortageSecondPerLevel}}) {
            if (row == nullptr || add <= 0)
                continue;
            ReplyMap m;
            m.Set("item_id", Int(*row, "item_id"));
            m.Set("name", Int(*row, "name"));
            m.Set("count", perLevel * add);
            m.Set("rarity", Int(*row, "rarity"));
            if (const ReplyValue* asset = row->Find("asset_bundle_name"))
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
        const int64_t cost = levelCost * add;
        const int64_t need = kMaterialPerLevel * add;
        int64_t& owned = items[materialId];
        const int64_t missingFirst = owned >= need ? 0 : need - owned;
        int64_t missing = missingFirst;
        // The never-held second material is missing whole (the tickets stand in for it; it is never spent here).
        if (second != nullptr) {
            const auto held = items.find(Int(*second, "item_id"));
            const int64_t have = held != items.end() ? held->second : 0;
            missing += std::max<int64_t>(0, kShortageSecondPerLevel * add - have);
        }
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
            owned -= need - missingFirst;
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

    if (path == "/get_way_of_take_material") {
        // A customisation material drops in the first two chapter missions, in two daily chapters' missions (71,
        // open all day, and 72, shut before 10:30 and so at the server's clock) and in an event mission of event 9
        // (running); they are listed out of order, so the client's numeric order shows. Other items keep the
        // fixture reply.
        const int64_t itemId = Int(data, "item_id");
        bool custom = false;
        if (materials != nullptr)
            for (const ReplyValue& m : *materials)
                custom = custom || (m.AsMap() != nullptr && Int(*m.AsMap(), "item_id") == itemId);
        if (!custom)
            return false;
        struct Source {
            int64_t mission, category, chapter, chapterName;
            int64_t enemyType1;
            const char* enemyAsset1;
            int64_t enemyType2;
            const char* enemyAsset2;
        };
        // Category 0 normal, 1 daily, 2 event; enemy type 1 an ordinary enemy, 2 a boss (0: none).
        static constexpr Source kSources[] = {
            {59000901, 2, 0, 900009, 1, "iEnemy0001", 1, "iEnemy0002"},
            {50010002, 0, 1, 36001, 2, "iBoss0001", 1, "iEnemy0001"},
            {50010004, 1, 72, 940072, 1, "iEnemy0002", 0, ""},
            {50010001, 0, 1, 36001, 1, "iEnemy0001", 2, "iBoss0001"},
            {50010003, 1, 71, 940071, 2, "iBoss0001", 2, "iBoss0001"},
        };
        ReplyList sources;
        for (const Source& s : kSources) {
            const auto mission = missionRows.find(s.mission);
            if (mission == missionRows.end())
                continue;
            ReplyMap w;
            w.Set("id", int64_t(itemId * 100 + int64_t(sources.size()) + 1));
            w.Set("item_id", itemId);
            w.Set("mission_category", s.category);
            w.Set("chapter_id", s.chapter);
            w.Set("chapter_name", s.chapterName);
            w.Set("mission_id", s.mission);
            w.Set("mission_name", Int(mission->second, "name"));
            w.Set("gasoline", Int(mission->second, "stamina"));
            w.Set("enemy_type_1", s.enemyType1);
            w.Set("enemy_id_1", int64_t(s.enemyType1 != 0 ? 1 : 0));
            w.Set("enemy_asset_bundle_name_1", std::string(s.enemyAsset1));
            w.Set("enemy_type_2", s.enemyType2);
            w.Set("enemy_id_2", int64_t(s.enemyType2 != 0 ? 2 : 0));
            w.Set("enemy_asset_bundle_name_2", std::string(s.enemyAsset2));
            sources.push_back(ReplyValue(std::move(w)));
        }
        ReplyMap t;
        t.Set("way_of_take_material", ReplyValue(std::move(sources)));
        r.Set("tables", ReplyValue(std::move(t)));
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
