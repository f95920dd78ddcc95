// libFuzzer target: the rows of the game's local database. The first byte picks a row class; its high bit the form of
// the rest of the input:
// - clear: a server reply's JSON object, turned into the row by the class's factory (as replies fill the database),
//   then stored in an in-memory database through the SQL the game builds (its table created from the class's
//   schema), read back as a record and into a fresh row, whose columns must be the ones stored;
// - set: a record as a tampered database file can hold it (columns of any kind, texts through the database's
//   Base64 carriage, bytes that are no Base64 at all), read into the row and written again.
// Every input ends in a row or a script exception (TAVRO_FUZZ_SHOW_REFUSALS=1 prints which). Built by scripts/fuzz.sh
// (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/db/SQLiteDB.h"
#include "game/data/db/SqlBuilder.h"
#include "game/data/model/BikeRows.h"
#include "game/data/model/Chapter.h"
#include "game/data/model/ClearCondition.h"
#include "game/data/model/EnemyRows.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/Gift.h"
#include "game/data/model/Item.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/ProfileRows.h"
#include "game/data/model/RaidRows.h"
#include "game/data/model/StoreRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/TextBase64.h"
#include "platform/runtime/Exception.h"
#include "tools/fuzz/FuzzEngine.h"

namespace {

using namespace Tovrin1::Model;

struct RowClass {
    std::function<std::unique_ptr<TavroLibs::IModel>()> make;
    std::function<std::unique_ptr<TavroLibs::IModel>(const ReplyMap&)> fromReply;
};

#define TAVRO_FUZZ_ROW(Class, factory)                                                                                \
    RowClass {                                                                                                        \
        [] { return std::unique_ptr<TavroLibs::IModel>(std::make_unique<Class>()); },                                 \
            [](const ReplyMap& reply) {                                                                               \
                return std::unique_ptr<TavroLibs::IModel>(std::make_unique<Class>(Class::factory(reply)));            \
            }                                                                                                         \
    }

// Every row class a server reply fills.
const std::vector<RowClass>& RowClasses() {
    static const std::vector<RowClass> classes = {
        TAVRO_FUZZ_ROW(Bike, createBike),
        TAVRO_FUZZ_ROW(Chapter, createChapter),
        TAVRO_FUZZ_ROW(ClearCondition, createClearCondition),
        TAVRO_FUZZ_ROW(Enemy, createEnemy),
        TAVRO_FUZZ_ROW(Boss, create),
        TAVRO_FUZZ_ROW(DuelBossOrbium, createBossOrbium),
        TAVRO_FUZZ_ROW(EventInfo, createEventInfo),
        TAVRO_FUZZ_ROW(EventMission, createEventMission),
        TAVRO_FUZZ_ROW(Friend, createFriend),
        TAVRO_FUZZ_ROW(FriendRequest, createFriendRequest),
        TAVRO_FUZZ_ROW(HelperUser, createHelperUser),
        TAVRO_FUZZ_ROW(Gift, createGift),
        TAVRO_FUZZ_ROW(Item, createItem),
        TAVRO_FUZZ_ROW(Orbium, createOrbium),
        TAVRO_FUZZ_ROW(Achievement, createAchievement),
        TAVRO_FUZZ_ROW(Costume, createCostume),
        TAVRO_FUZZ_ROW(User, createUser),
        TAVRO_FUZZ_ROW(UserIcon, createUserIcon),
        TAVRO_FUZZ_ROW(Nationality, createNationality),
        TAVRO_FUZZ_ROW(WayOfTakeMaterial, create),
        TAVRO_FUZZ_ROW(RouletteInfo, createRouletteInfo),
        TAVRO_FUZZ_ROW(DailyMissionChapter, createDailyMissionChapter),
        TAVRO_FUZZ_ROW(GemExchange, create),
        TAVRO_FUZZ_ROW(Gimmick, createGimmick),
        TAVRO_FUZZ_ROW(Information, createInformation),
        TAVRO_FUZZ_ROW(KeepAliveStore, createKeepAliveStore),
        TAVRO_FUZZ_ROW(ReceivedGift, createGift),
        TAVRO_FUZZ_ROW(ShopItem, createShopItemList),
        TAVRO_FUZZ_ROW(Material, createMaterial),
        TAVRO_FUZZ_ROW(Supporter, createSupporter),
        TAVRO_FUZZ_ROW(SupporterSkill, createSupporterSkill),
        TAVRO_FUZZ_ROW(SupporterTalk, createSupporterTalk),
        TAVRO_FUZZ_ROW(UnlockBikeMaterial, createUnlockBikeMaterial),
        TAVRO_FUZZ_ROW(UnlockWeaponMaterial, createUnlockWeaponMaterial),
        TAVRO_FUZZ_ROW(Weapon, createWeapon),
        TAVRO_FUZZ_ROW(WeaponOrbium, createWeaponOrbium),
    };
    return classes;
}

SQLiteDB& Database() {
    static SQLiteDB* db = [] {
        auto* opened = new SQLiteDB();
        opened->OpenInMemory();
        return opened;
    }();
    return *db;
}

// Stores the row's columns as the game does (a fresh table from the schema, INSERT OR REPLACE) and reads its record
// back. The columns are taken once: a row without an update date writes the current time, which moves on.
std::vector<RowMap> StoreAndSelect(const TavroLibs::IModel& row, const std::vector<TavroLibs::Column>& columns) {
    SQLiteDB& db = Database();
    try {
        db.Exec(TavroLibs::SqlBuilder::drop(row.TableName()));
    } catch (const System::Exception&) {
        // The first input of a class finds no table to drop.
    }
    db.Exec(TavroLibs::SqlBuilder::create(row.TableName(), row.Schemas()));
    db.Exec(TavroLibs::SqlBuilder::replace(row.TableName(), columns));
    SQLiteQueryHelper select(std::make_unique<SQLiteQuery>(db, TavroLibs::SqlBuilder::select(row.TableName(), {}, {})));
    std::vector<RowMap> rows;
    while (select.Step())
        rows.push_back(select.getRecord());
    return rows;
}

std::string Describe(const DbValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return "text \"" + *text + "\"";
    if (const auto* number = std::get_if<int64_t>(&value))
        return "integer " + std::to_string(*number);
    if (const auto* real = std::get_if<double>(&value))
        return "real " + std::to_string(*real);
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? "true" : "false";
    return IsNull(value) ? "null" : "bytes";
}

bool SameColumns(const std::vector<TavroLibs::Column>& a, const std::vector<TavroLibs::Column>& b) {
    const bool show = std::getenv("TAVRO_FUZZ_SHOW_REFUSALS") != nullptr;
    if (a.size() != b.size()) {
        if (show)
            std::fprintf(stderr, "%zu columns read back for %zu stored\n", b.size(), a.size());
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || !(a[i].Data == b[i].Data)) {
            if (show)
                std::fprintf(stderr, "column %s stored as %s, read back as %s\n", a[i].Name.c_str(),
                             Describe(a[i].Data).c_str(), Describe(b[i].Data).c_str());
            return false;
        }
    return true;
}

// A record from bytes: entries of a column (an index into the class's schema, or a name of its own past it), a kind
// and a value.
RowMap RecordFromBytes(const TavroLibs::IModel& row, const uint8_t* data, size_t size) {
    const std::vector<TavroLibs::Schema>& schemas = row.Schemas();
    RowMap record;
    size_t at = 0;
    while (at + 3 <= size) {
        const uint8_t column = data[at], kind = data[at + 1], length = data[at + 2];
        at += 3;
        const size_t take = std::min<size_t>(length, size - at);
        const std::string name = column < schemas.size() ? schemas[column].Name
                                                         : std::string(reinterpret_cast<const char*>(data + at),
                                                                       std::min<size_t>(take, 8));
        const uint8_t* value = data + at;
        at += take;
        switch (kind % 6) {
        case 0: record[name] = DbNull{}; break;
        case 1: {
            // Text as the database carries it: Base64 of the UTF-8 bytes, decoded when the record is read.
            const std::string carried(reinterpret_cast<const char*>(value), take);
            record[name] = TextBase64Factory::createDecoderForUTF8().decode(carried);
            break;
        }
        case 2: record[name] = std::string(reinterpret_cast<const char*>(value), take); break;
        case 3: {
            int64_t number = 0;
            std::memcpy(&number, value, std::min<size_t>(take, 8));
            record[name] = number;
            break;
        }
        case 4: {
            double number = 0;
            std::memcpy(&number, value, std::min<size_t>(take, 8));
            record[name] = number;
            break;
        }
        default: record[name] = DbBytes(value, value + take); break;
        }
    }
    return record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    if (size < 1)
        return 0;
    const std::vector<RowClass>& classes = RowClasses();
    const RowClass& rowClass = classes[(data[0] & 0x7F) % classes.size()];
    try {
        if ((data[0] & 0x80) != 0) {
            std::unique_ptr<TavroLibs::IModel> row = rowClass.make();
            row->deserialize(RecordFromBytes(*row, data + 1, size - 1));
            row->serialize();
            return 0;
        }
        ReplyValue reply;
        std::string error;
        if (!ParseReplyJson(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), reply, error) ||
            reply.AsMap() == nullptr)
            return 0;
        std::unique_ptr<TavroLibs::IModel> row = rowClass.fromReply(*reply.AsMap());
        const std::vector<TavroLibs::Column> stored = row->serialize();
        const std::vector<RowMap> records = StoreAndSelect(*row, stored);
        if (records.size() != 1)
            __builtin_trap();
        std::unique_ptr<TavroLibs::IModel> back = rowClass.make();
        back->deserialize(records[0]);
        if (!SameColumns(back->serialize(), stored))
            __builtin_trap();
    } catch (const System::Exception& refusal) {
        if (std::getenv("TAVRO_FUZZ_SHOW_REFUSALS") != nullptr)
            std::fprintf(stderr, "refused: %s\n", refusal.what());
        return 0;
    }
    if (std::getenv("TAVRO_FUZZ_SHOW_REFUSALS") != nullptr)
        std::fprintf(stderr, "read\n");
    return 0;
}
