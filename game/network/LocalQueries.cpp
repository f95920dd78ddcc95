// The facade's local work: reads of the tables that mirror the player's server data, the key-value configuration,
// the player's record in memory and the maintenance of the default tables.

#include "engine/core/log/Log.h"
#include "engine/script/api/Application.h"
#include "game/data/commit/Committer.h"
#include "game/data/db/Database.h"
#include "game/data/db/SqlBuilder.h"
#include "game/data/model/BikeRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/DebugUtils.h"
#include "game/data/util/Logger.h"
#include "game/network/RequestHelper.h"
#include "platform/runtime/Exception.h"

namespace Tovrin1::Network {

namespace {

using TavroLibs::Column;
using Cond = Column::ConditionType;
using Conj = Column::ConjuctionType;
using Where = std::vector<Column>;
namespace M = Tovrin1::Model;

// A missing database raises at once from the query method that asked for it; the callback and its
// failure handler are not involved.
Database& Db() {
    Database* db = Database::Instance();
    if (!db)
        throw System::NullReferenceException();
    return *db;
}

// A null text becomes a database null, while an empty text stays a text value, so the two remain
// different conditions.
DbValue TextOf(const NString& text) {
    return text ? DbValue(*text) : DbValue(DbNull{});
}
// An enumeration column holds the decimal text of its value.
template <class E> DbValue EnumText(E value) {
    // A value of 3 gives the text "3", not the integer 3. Flag columns such as is_equipped are
    // compared with integers instead, so the two kinds of value must not be swapped.
    return DbValue(std::to_string(int64_t(value)));
}
// The conjunction ties this condition to the ones before it, which is why the first in a list
// keeps None and later ones need And or Or.
Column Eq(const char* name, DbValue value, Conj conjunction = Conj::None) {
    return Column(name, std::move(value), Cond::Eq, conjunction);
}
Column AndEq(const char* name, DbValue value) {
    return Eq(name, std::move(value), Conj::And);
}
// One condition per element, joined by OR; none for an empty list (every row).
template <class T, class F> Where AnyOf(const char* name, const std::vector<T>& values, F toValue) {
    // For the values a and b the result is name = a OR name = b: the list is still empty when the
    // first condition is built, so that one gets None. An Or group is not bracketed here, so
    // adding an And condition after it would bind to the last alternative alone.
    Where where;
    for (const T& v : values)
        where.push_back(Eq(name, toValue(v), where.empty() ? Conj::None : Conj::Or));
    return where;
}

// A read the database could not run goes to the caller's failure handler; without one it is logged and the
// caller gets the empty result.
template <class Row, class Result> void Deliver(const LocalReadCallback<Result>& callback, Result result, bool ok) {
    // `ok` tells whether the read ran, not whether it found something: a read without matches is a
    // success and delivers an empty result.
    if (ok) {
        callback(std::move(result));
    } else if (callback.hasFailureHandler()) {
        callback.failed();
    } else {
        Logger::error("local read of table " + std::string(Row().TableName()) + " failed; delivering no rows");
        // Result{} is an empty list or an empty optional, so a caller without a failure handler
        // cannot tell a failed read from one that matched nothing, except by the log.
        callback(Result{});
    }
}

// The callback runs only while the session store exists (the database may deliver after a shutdown).
template <class Row> void List(ListCallback<Row> callback, const Where& where) {
    // The callback moves into the closure because the answer may come after the calling method has
    // returned. When gv is gone, neither the callback nor its failure handler runs.
    Db().getList<Row>(
        [callback = std::move(callback)](std::vector<Row> rows, bool ok) {
            if (gv::Instance())
                Deliver<Row>(callback, std::move(rows), ok);
        },
        where);
}
// The single-row form of List. The row travels as an optional, so callers must test it before
// reading any field.
template <class Row> void One(RowCallback<Row> callback, const Where& where) {
    Db().get<Row>(
        [callback = std::move(callback)](std::optional<Row> row, bool ok) {
            if (gv::Instance())
                Deliver<Row>(callback, std::move(row), ok);
        },
        where);
}

// A callback that hands the result on through `map`, keeping the caller's failure handler.
template <class Result, class F> LocalReadCallback<Result> Then(LocalReadCallback<Result> callback, F map) {
    // Taken before `callback` is moved into the closure below; afterwards there would be no
    // handler left to read. Without this step a wrapped read that fails would no longer reach the
    // caller's handler.
    std::function<void()> onFailed = callback.failureHandler();
    return LocalReadCallback<Result>(
        [callback = std::move(callback), map = std::move(map)](Result result) { map(callback, std::move(result)); },
        std::move(onFailed));
}

// Events and roulettes are current from their start to their end, both included, on the server clock.
template <class Row> ListCallback<Row> Current(ListCallback<Row> callback) {
    // The filter works in memory on rows already read, so it can be put around any query whose
    // rows have StartDate and EndDate, whatever its conditions are. The order of the rows is kept.
    return Then(std::move(callback), [](const ListCallback<Row>& next, std::vector<Row> rows) {
        // The clock is read when the rows arrive, not when the query is made, so a server time
        // recorded in between counts. gv can be used unchecked because List has tested it just
        // before.
        System::DateTime now = gv::Instance()->Now ? gv::Instance()->Now->DateTimeNow() : System::DateTime();
        std::vector<Row> current;
        for (Row& row : rows)
            if (row.StartDate <= now && now <= row.EndDate)
                current.push_back(std::move(row));
        next(std::move(current));
    });
}

// Table name and columns both come from the row itself, so setConfig and KeepChoice write through
// the same statement form and a new column needs a change in the model alone.
template <class Row> std::string ReplaceSql(Row& row) {
    return TavroLibs::SqlBuilder::replace(row.TableName(), row.serialize());
}

// Converted once and shared by the two getConsumptionItemList overloads.
const DbValue kUseConsumption = EnumText(GameEnum::ItemUseType::ConsumptionItem);

} // namespace

// ---- configuration and the player's record

void RequestHelper::setConfig(std::function<void()> onSetConfig, const NString& key, const NString& value) {
    M::Config config = M::Config::createConfig(key, value);
    // The caller is told from the execute callback, so code that depends on the stored value
    // belongs in onSetConfig and not after the call to setConfig. If the session store has gone by
    // then, the notice is dropped.
    Db().execute({ReplaceSql(config)}, DatabaseExecuteCallback([onSetConfig = std::move(onSetConfig)] {
                     if (gv::Instance())
                         onSetConfig();
                 }));
}

// A key without a row gives an empty optional, which differs from a row whose value is null.
void RequestHelper::getConfig(RowCallback<M::Config> onGetConfig, const NString& key) {
    One<M::Config>(std::move(onGetConfig), {Eq("key", TextOf(key))});
}

void RequestHelper::getUserData(std::function<void(std::shared_ptr<::User>)> onGetUserData) {
    // Answers before returning, without a database read. The caller receives the session's own
    // record and not a copy, so a change made through it is seen everywhere; the pointer can be
    // null while no player record is set.
    onGetUserData(gv::Instance()->My);
}

namespace {
// The record changes at once; the choice is kept in the keep-alive store and the caller hears when it is written.
void KeepChoice(std::function<void(std::shared_ptr<::User>)> onGetUserData, const char* key, const NString& id) {
    // The id alone is stored under the key; the name set by the callers lives in memory only.
    M::KeepAliveStore store(std::string(key), id);
    Db().execute({ReplaceSql(store)}, DatabaseExecuteCallback([onGetUserData = std::move(onGetUserData)] {
                     // The record is fetched again when the write reports back, so the caller gets
                     // the one current at that moment, even if gv.My was replaced meanwhile.
                     if (gv::Instance())
                         onGetUserData(gv::Instance()->My);
                 }));
}
::User& My() {
    // Raises before the caller has changed a field or queued a write, so a missing record leaves
    // nothing half done. gv itself must exist.
    gv& g = *gv::Instance();
    if (!g.My)
        throw System::NullReferenceException();
    return *g.My;
}
} // namespace

void RequestHelper::changeCostume(std::function<void(std::shared_ptr<::User>)> onGetUserData,
                                  const M::Costume& costume) {
    ::User& my = My();
    // The costume part of the record may not exist yet, so it is created on first use; an existing
    // one is changed in place and its other fields stay.
    if (!my.Costume)
        my.Costume = std::make_shared<CostumeData>();
    my.Costume->Id = costume.Id;
    my.Costume->Name = costume.Name;
    // Comes after the change in memory, so readers of gv.My see the new costume before the write
    // has been reported.
    KeepChoice(std::move(onGetUserData), "user_costume_id", costume.Id);
}

void RequestHelper::changeUserIcon(std::function<void(std::shared_ptr<::User>)> onGetUserData,
                                   const M::UserIcon& userIcon) {
    ::User& my = My();
    if (!my.UserIcon)
        my.UserIcon = std::make_shared<UserIconData>();
    my.UserIcon->Id = userIcon.Id;
    my.UserIcon->Name = userIcon.Name;
    // The icon has a key of its own, apart from user_costume_id, so the two choices are stored
    // independently.
    KeepChoice(std::move(onGetUserData), "user_icon_id", userIcon.Id);
}

// Unlike changeUserIcon this changes memory only: nothing is written to the keep-alive store, and
// the callback runs before the method returns, with the icon that was passed in.
void RequestHelper::changeEquipUserIcon(std::function<void(const M::UserIcon&)> onChangeEquipUserIcon,
                                        const M::UserIcon* icon) {
    // A null icon is a caller's error, as its Id and Name are read below and it is handed on by
    // reference.
    DebugUtils::Assert(icon != nullptr);
    ::User& my = My();
    if (!my.UserIcon)
        my.UserIcon = std::make_shared<UserIconData>();
    my.UserIcon->Id = icon->Id;
    my.UserIcon->Name = icon->Name;
    onChangeEquipUserIcon(*icon);
}

// ---- reads

void RequestHelper::getEventInfoList(ListCallback<M::EventInfo> callback) {
    // No condition goes to the database; the whole table is read and Current drops the events that
    // are not running.
    List<M::EventInfo>(Current(std::move(callback)), {});
}
void RequestHelper::getEventInfo(RowCallback<M::EventInfo> callback, const NString& eventID) {
    // A lookup by id has no date filter, so an event that has ended or not yet begun can be
    // returned.
    One<M::EventInfo>(std::move(callback), {Eq("event_id", TextOf(eventID))});
}
void RequestHelper::getEventInfoListByMissionCategory(ListCallback<M::EventInfo> callback,
                                                      GameEnum::MissionCategory missionCategory) {
    // The category is filtered by the database and the dates afterwards in memory, so an event
    // must pass both.
    List<M::EventInfo>(Current(std::move(callback)), {Eq("mission_category", EnumText(missionCategory))});
}
void RequestHelper::getEventInfoListByMissionCategory(ListCallback<M::EventInfo> callback,
                                                      const std::vector<GameEnum::MissionCategory>& missionCategory) {
    // Categories with the values 1 and 2 ask for "1" OR "2"; an empty vector asks for the running
    // events of every category. EnumText needs its type spelled out because a bare template name
    // cannot be passed as a function.
    List<M::EventInfo>(Current(std::move(callback)),
                       AnyOf("mission_category", missionCategory, EnumText<GameEnum::MissionCategory>));
}
void RequestHelper::getInformationList(ListCallback<M::Information> callback) {
    // An empty condition list means the whole table; the other unfiltered lists in this section
    // work the same way.
    List<M::Information>(std::move(callback), {});
}
void RequestHelper::getUserIconList(ListCallback<M::UserIcon> callback) {
    List<M::UserIcon>(std::move(callback), {});
}
void RequestHelper::getUserCostumeList(ListCallback<M::Costume> callback) {
    List<M::Costume>(std::move(callback), {});
}
void RequestHelper::getUserCostume(RowCallback<M::Costume> callback, const NString& id) {
    One<M::Costume>(std::move(callback), {Eq("id", TextOf(id))});
}
void RequestHelper::getProductList(ListCallback<M::ShopItem> callback) {
    List<M::ShopItem>(std::move(callback), {});
}
void RequestHelper::getMaterialList(ListCallback<M::Item> callback) {
    // Reads the same unfiltered rows as getItemList, so a caller who wants just some kinds of item
    // must pick them out.
    List<M::Item>(std::move(callback), {});
}
void RequestHelper::getMaterial(RowCallback<M::Item> callback, const NString& serialId) {
    // Looks in the `id` column, whereas getItem looks in `item_id`; the two kinds of id are not
    // interchangeable.
    One<M::Item>(std::move(callback), {Eq("id", TextOf(serialId))});
}
void RequestHelper::getWayOfTakeMaterialList(ListCallback<M::WayOfTakeMaterial> callback, const NString& itemId) {
    List<M::WayOfTakeMaterial>(std::move(callback), {Eq("item_id", TextOf(itemId))});
}
void RequestHelper::getUnlockBikeList(ListCallback<M::UnlockBike> callback) {
    List<M::UnlockBike>(std::move(callback), {});
}
void RequestHelper::getUnlockBike(RowCallback<M::UnlockBike> callback, const NString& id) {
    One<M::UnlockBike>(std::move(callback), {Eq("id", TextOf(id))});
}
void RequestHelper::getUnlockWeaponList(ListCallback<M::UnlockWeapon> callback) {
    List<M::UnlockWeapon>(std::move(callback), {});
}
void RequestHelper::getUnlockWeapon(RowCallback<M::UnlockWeapon> callback, const NString& id) {
    One<M::UnlockWeapon>(std::move(callback), {Eq("id", TextOf(id))});
}
void RequestHelper::getWeapon(RowCallback<M::Weapon> callback, const NString& id) {
    // `id` picks a single row, while the overload of getWeaponList below compares `weapon_id`,
    // which several rows may share. Bikes and orbiums follow the same split.
    One<M::Weapon>(std::move(callback), {Eq("id", TextOf(id))});
}
void RequestHelper::getWeaponList(ListCallback<M::Weapon> callback) {
    List<M::Weapon>(std::move(callback), {});
}
void RequestHelper::getWeaponList(ListCallback<M::Weapon> callback, const NString& weaponId) {
    List<M::Weapon>(std::move(callback), {Eq("weapon_id", TextOf(weaponId))});
}
void RequestHelper::getBikeList(ListCallback<M::Bike> callback) {
    List<M::Bike>(std::move(callback), {});
}
void RequestHelper::getBikeList(ListCallback<M::Bike> callback, const NString& bikeId) {
    List<M::Bike>(std::move(callback), {Eq("bike_id", TextOf(bikeId))});
}
void RequestHelper::getSameBikeList(ListCallback<M::Bike> callback, const M::Bike& baseBike) {
    // Finds the other rows of the same bike_id and leaves out the base bike. With the rows (id 1,
    // bike 7), (id 2, bike 7) and (id 3, bike 8), base 1 yields just id 2.
    List<M::Bike>(std::move(callback),
                  {Eq("bike_id", TextOf(baseBike.BikeId)), Column("id", TextOf(baseBike.Id), Cond::Ne, Conj::And)});
}
void RequestHelper::getBike(RowCallback<M::Bike> callback, const NString& id) {
    One<M::Bike>(std::move(callback), {Eq("id", TextOf(id))});
}
void RequestHelper::getOrbium(RowCallback<M::Orbium> callback, const NString& serialId) {
    One<M::Orbium>(std::move(callback), {Eq("id", TextOf(serialId))});
}
void RequestHelper::getOrbiumList(ListCallback<M::Orbium> callback) {
    List<M::Orbium>(std::move(callback), {});
}
void RequestHelper::getOrbiumList(ListCallback<M::Orbium> callback, const std::vector<NString>& orbiumIdList) {
    // An id that occurs twice in the list still yields its row once, and the rows do not follow
    // the order of the list. An empty list returns every orbium, so a caller with nothing to look
    // up should not call this.
    List<M::Orbium>(std::move(callback), AnyOf("id", orbiumIdList, TextOf));
}
void RequestHelper::getOrbiumList(ListCallback<M::Orbium> callback, const NString& orbiumId) {
    List<M::Orbium>(std::move(callback), {Eq("orbium_id", TextOf(orbiumId))});
}
void RequestHelper::getUnEquipOrbiumList(ListCallback<M::Orbium> callback) {
    // The flag is an integer column, so it is compared with the number 0 and not with the text
    // that EnumText would give.
    List<M::Orbium>(std::move(callback), {Eq("is_equipped", DbValue(int64_t(0)))});
}
void RequestHelper::getSameOrbiumList(ListCallback<M::Orbium> callback, const M::Orbium& baseOrbium) {
    // The same rule as getSameBikeList with the conditions the other way round; both are joined by
    // And, so their order does not change the result.
    List<M::Orbium>(std::move(callback),
                    {Column("id", TextOf(baseOrbium.Id), Cond::Ne), AndEq("orbium_id", TextOf(baseOrbium.OrbiumId))});
}
void RequestHelper::getFriendList(ListCallback<M::Friend> callback) {
    List<M::Friend>(std::move(callback), {});
}
void RequestHelper::getFriendRequestList(ListCallback<M::FriendRequest> callback) {
    List<M::FriendRequest>(std::move(callback), {});
}
void RequestHelper::getMissionList(ListCallback<M::Mission> callback) {
    List<M::Mission>(std::move(callback), {});
}
void RequestHelper::getMission(RowCallback<M::Mission> callback, const NString& missionid) {
    One<M::Mission>(std::move(callback), {Eq("id", TextOf(missionid))});
}
void RequestHelper::getMissionBossList(ListCallback<M::Boss> callback, const NString& missionId) {
    // Bosses, enemies, gimmicks and clear conditions are found through the mission's id in their
    // own tables. A mission without such rows gives an empty list, not a failure.
    List<M::Boss>(std::move(callback), {Eq("mission_id", TextOf(missionId))});
}
void RequestHelper::getMissionEnemyList(ListCallback<M::Enemy> callback, const NString& missionId) {
    List<M::Enemy>(std::move(callback), {Eq("mission_id", TextOf(missionId))});
}
void RequestHelper::getMissionGimmickList(ListCallback<M::Gimmick> callback, const NString& missionId) {
    List<M::Gimmick>(std::move(callback), {Eq("mission_id", TextOf(missionId))});
}
void RequestHelper::getMissionCategoryList(ListCallback<M::Mission> callback, const NString& missionCategory,
                                           const NString& chapterId) {
    // The category arrives here as text and is compared unchanged, so it must already have the
    // form the column holds; the overloads that take an enumeration do that conversion themselves.
    List<M::Mission>(std::move(callback),
                     {Eq("mission_category", TextOf(missionCategory)), AndEq("chapter_id", TextOf(chapterId))});
}
void RequestHelper::getMissionList(ListCallback<M::Mission> callback, const std::vector<NString>& missionIds) {
    // As with the orbium ids, an empty list drops the condition and returns all missions.
    List<M::Mission>(std::move(callback), AnyOf("id", missionIds, TextOf));
}
void RequestHelper::getMissionListByEventMissionId(ListCallback<M::Mission> callback, const NString& eventMissionId) {
    List<M::Mission>(std::move(callback), {Eq("event_mission_id", TextOf(eventMissionId))});
}
void RequestHelper::getEventMissionList(ListCallback<M::EventMission> callback, GameEnum::EventCategory category) {
    List<M::EventMission>(std::move(callback), {Eq("category", EnumText(category))});
}
void RequestHelper::getEventMission(RowCallback<M::EventMission> callback, const NString& eventMissionId) {
    One<M::EventMission>(std::move(callback), {Eq("event_mission_id", TextOf(eventMissionId))});
}
void RequestHelper::getEventMissionListFromEventId(ListCallback<M::EventMission> callback,
                                                   const M::EventInfo& eventInfo) {
    // Joins the two tables by hand: the Id of the event is matched against the event_id column of
    // its missions.
    List<M::EventMission>(std::move(callback), {Eq("event_id", TextOf(eventInfo.Id))});
}

namespace {
// Each flag adds one And condition behind the mission. For mission m1 with is_first 0 and is_bonus
// 0 the rows must meet mission_id = m1 AND is_first = 0 AND is_bonus = 0; a flag that is not named
// is not tested.
Where RewardsOf(const NString& missionId, std::initializer_list<std::pair<const char*, int64_t>> flags) {
    Where where{Eq("mission_id", TextOf(missionId))};
    for (const auto& [name, value] : flags)
        where.push_back(AndEq(name, DbValue(value)));
    return where;
}
} // namespace

void RequestHelper::getFirstRankReward(ListCallback<M::Reward> callback, const M::Mission& mission) {
    // Only is_first is tested, so a reward with both flags set appears here and in getBonusReward
    // as well, but never in getClearReward, which wants both at 0.
    List<M::Reward>(std::move(callback), RewardsOf(mission.Id, {{"is_first", 1}}));
}
void RequestHelper::getBonusReward(ListCallback<M::Reward> callback, const M::Mission& mission) {
    List<M::Reward>(std::move(callback), RewardsOf(mission.Id, {{"is_bonus", 1}}));
}
void RequestHelper::getClearReward(ListCallback<M::Reward> callback, const M::Mission& mission) {
    List<M::Reward>(Then(std::move(callback),
                         [](const ListCallback<M::Reward>& next, std::vector<M::Reward> rows) {
                             // A failed read without a failure handler also passes through here as
                             // an empty list, so a logged 0 does not prove that the mission has no
                             // clear rewards.
                             Logger::info("clear rewards : " + std::to_string(rows.size()));
                             next(std::move(rows));
                         }),
                    RewardsOf(mission.Id, {{"is_first", 0}, {"is_bonus", 0}}));
}
void RequestHelper::getClearReward(ListCallback<M::Reward> callback, const NString& missionId) {
    // Selects the same rows as the overload above from the bare id, without logging the count.
    List<M::Reward>(std::move(callback), RewardsOf(missionId, {{"is_first", 0}, {"is_bonus", 0}}));
}
void RequestHelper::getChapterList(ListCallback<M::Chapter> callback, const NString& missionCategory) {
    List<M::Chapter>(std::move(callback), {Eq("mission_category", TextOf(missionCategory))});
}
void RequestHelper::getDailyMissionChapterList(ListCallback<M::DailyMissionChapter> callback) {
    List<M::DailyMissionChapter>(std::move(callback), {});
}
void RequestHelper::getDailyMissionChapter(RowCallback<M::DailyMissionChapter> callback, const NString& chapterId) {
    One<M::DailyMissionChapter>(std::move(callback), {Eq("chapter_id", TextOf(chapterId))});
}
void RequestHelper::getClearConditionList(ListCallback<M::ClearCondition> callback, const NString& missionId) {
    List<M::ClearCondition>(std::move(callback), {Eq("mission_id", TextOf(missionId))});
}
void RequestHelper::getGiftList(ListCallback<M::Gift> callback) {
    // Gifts still waiting carry 0 in `received`; getReceivedGiftList asks for 1 and delivers its
    // rows as another model type.
    List<M::Gift>(std::move(callback), {Eq("received", DbValue(int64_t(0)))});
}
void RequestHelper::getReceivedGiftList(ListCallback<M::ReceivedGift> callback) {
    List<M::ReceivedGift>(std::move(callback), {Eq("received", DbValue(int64_t(1)))});
}
void RequestHelper::getItemList(ListCallback<M::Item> callback) {
    List<M::Item>(std::move(callback), {});
}
void RequestHelper::getItem(RowCallback<M::Item> callback, const NString& itemId) {
    One<M::Item>(std::move(callback), {Eq("item_id", TextOf(itemId))});
}
void RequestHelper::getConsumptionItemList(ListCallback<M::Item> callback) {
    List<M::Item>(std::move(callback), {Eq("use_type", kUseConsumption)});
}
void RequestHelper::getConsumptionItemList(ListCallback<M::Item> callback, GameEnum::MaterialType materialType) {
    // Both conditions must hold: an item of the right material type but another use type is left
    // out.
    List<M::Item>(std::move(callback),
                  {Eq("use_type", kUseConsumption), AndEq("material_type", EnumText(materialType))});
}
void RequestHelper::getConsumptionItem(RowCallback<M::Item> callback, GameEnum::MaterialType materialType) {
    One<M::Item>(std::move(callback), {Eq("material_type", EnumText(materialType))});
}
void RequestHelper::getVeylStoneList(ListCallback<M::Item> callback) {
    List<M::Item>(std::move(callback), {Eq("use_type", EnumText(GameEnum::ItemUseType::VeylStone))});
}
void RequestHelper::getVeylStoneCrumbList(ListCallback<M::Item> callback) {
    List<M::Item>(std::move(callback), {Eq("use_type", EnumText(GameEnum::ItemUseType::VeylStoneCrumb))});
}
void RequestHelper::getVeylBoosterList(ListCallback<M::Item> callback) {
    // Boosters are recognised by their material type, unlike the stones and crumbs above, which go
    // by use type.
    List<M::Item>(std::move(callback),
                  {Eq("material_type", EnumText(GameEnum::MaterialType::VeylProbabilityUpTicket))});
}
void RequestHelper::getShopItemList(ListCallback<M::ShopItem> callback) {
    List<M::ShopItem>(std::move(callback), {});
}
void RequestHelper::getShopGemList(ListCallback<M::ShopItem> callback) {
    // The constant is turned into decimal text first, as item_type is compared as text like the
    // enumeration columns.
    List<M::ShopItem>(std::move(callback),
                      {Eq("item_type", DbValue(std::to_string(M::ShopItem::Shop_Item_Type_Gem)))});
}
void RequestHelper::getShopItem(
    std::function<void(std::optional<M::ShopItem>, const NString&, const NString&, const NString&)> callback,
    const NString& productId, const NString& receipt, const NString& purchaseInfo, const NString& signature) {
    One<M::ShopItem>(
        [callback = std::move(callback), receipt, purchaseInfo, signature](std::optional<M::ShopItem> row) {
            // This read has no failure handler, so a failed read and an unknown product both end
            // here with an empty optional. The receipt, purchase info and signature are passed on
            // in either case, so the caller can still act on the purchase.
            callback(std::move(row), receipt, purchaseInfo, signature);
        },
        {Eq("product_key", TextOf(productId))});
}
void RequestHelper::getGemExchangeList(ListCallback<M::GemExchange> callback) {
    List<M::GemExchange>(std::move(callback), {});
}
void RequestHelper::getNationalityList(ListCallback<M::Nationality> callback) {
    List<M::Nationality>(std::move(callback), {});
}
void RequestHelper::getSupporterList(ListCallback<M::Supporter> callback) {
    List<M::Supporter>(std::move(callback), {});
}
void RequestHelper::getSupporterSkillList(ListCallback<M::SupporterSkill> callback, const NString& supporterId) {
    List<M::SupporterSkill>(std::move(callback), {Eq("supporter_id", TextOf(supporterId))});
}
void RequestHelper::getSupporterLearnSkillList(ListCallback<M::SupporterSkill> callback, const NString& supporterId) {
    getSupporterSkillList(std::move(callback), supporterId);
}
void RequestHelper::getSupporterOpenSkillList(ListCallback<M::SupporterSkill> callback, const NString& supporterId,
                                              int64_t) {
    getSupporterSkillList(std::move(callback), supporterId);
}
void RequestHelper::getSupporterTalkList(ListCallback<M::SupporterTalk> callback, const NString& supporterId,
                                         int64_t friendryLevel, GameEnum::SupporterTalkState talkState) {
    // The level is a plain number but goes through EnumText too, because the column is compared as
    // text: level 5 becomes "5". Supporter, level and state must all match exactly; lower levels
    // are not included.
    List<M::SupporterTalk>(std::move(callback),
                           {Eq("supporter_id", TextOf(supporterId)), AndEq("friendly_level", EnumText(friendryLevel)),
                            AndEq("talk_state", EnumText(talkState))});
}
void RequestHelper::getSupporter(RowCallback<M::Supporter> callback, const NString& supporterId) {
    One<M::Supporter>(std::move(callback), {Eq("supporter_id", TextOf(supporterId))});
}
void RequestHelper::getAchievementList(ListCallback<M::Achievement> callback) {
    List<M::Achievement>(std::move(callback), {});
}
void RequestHelper::getRouletteInfoList(ListCallback<M::RouletteInfo> callback) {
    // Filtered by date like the events, while getRouletteInfo below finds a roulette by id whether
    // or not it is running.
    List<M::RouletteInfo>(Current(std::move(callback)), {});
}
void RequestHelper::getRouletteInfo(RowCallback<M::RouletteInfo> callback, const NString& id) {
    One<M::RouletteInfo>(std::move(callback), {Eq("id", TextOf(id))});
}
void RequestHelper::getRouletteTicketList(ListCallback<M::Item> callback) {
    List<M::Item>(std::move(callback), {Eq("material_type", EnumText(GameEnum::MaterialType::SpecialRouletteTicket))});
}
void RequestHelper::getRouletteTicket(RowCallback<M::Item> callback, GameEnum::RouletteType rouletteType) {
    // The material type narrows the items to special tickets and the roulette type then picks
    // among them; without the first condition another kind of item with the same roulette type
    // could be returned.
    One<M::Item>(std::move(callback), {Eq("material_type", EnumText(GameEnum::MaterialType::SpecialRouletteTicket)),
                                       AndEq("roulette_type", EnumText(rouletteType))});
}
void RequestHelper::getRunningRaidList(ListCallback<M::RunningRaid> callback) {
    List<M::RunningRaid>(std::move(callback), {});
}
void RequestHelper::getRescueRaidList(ListCallback<M::RescueRaid> callback) {
    List<M::RescueRaid>(std::move(callback), {});
}
void RequestHelper::getEndRaidList(ListCallback<M::EndRaid> callback) {
    List<M::EndRaid>(std::move(callback), {});
}
void RequestHelper::deleteRunningRaid(const NString& userRaidId) {
    // No callback is passed, so the caller gets no word of the outcome. Rows with the same
    // user_raid_id in the rescue table stay; deleteRescueRaid removes those.
    Db().delete_(M::RunningRaid().TableName(), {Eq("user_raid_id", TextOf(userRaidId))});
}
void RequestHelper::deleteRescueRaid(const NString& userRaidId) {
    Db().delete_(M::RescueRaid().TableName(), {Eq("user_raid_id", TextOf(userRaidId))});
}

// ---- maintenance

std::vector<std::unique_ptr<M::ModelBase>> RequestHelper::getAllModels() {
    // This list drives both createDefaultTable and truncateDefaultTable, so a new model has to be
    // added here to be created and emptied with the rest.
    std::vector<std::unique_ptr<M::ModelBase>> models;
    // decltype keeps the concrete type of each model, so the object stored behind the ModelBase
    // pointer is a complete one and still answers with its own table name.
    auto add = [&](auto model) { models.push_back(std::make_unique<decltype(model)>(std::move(model))); };
    add(M::Mission());
    add(M::Orbium());
    add(M::Gift());
    add(M::Boss());
    add(M::UserIcon());
    add(M::Costume());
    add(M::Enemy());
    add(M::Bike());
    add(M::Item());
    add(M::Weapon());
    add(M::WeaponOrbium());
    // Because this table is in the list, truncateDefaultTable also wipes the costume and icon
    // choices that KeepChoice has stored.
    add(M::KeepAliveStore());
    add(M::Friend());
    add(M::FriendRequest());
    add(M::OtherUserOrbium());
    // Likewise, the values written by setConfig do not survive a truncation.
    add(M::Config());
    add(M::EventMission());
    add(M::ShopItem());
    add(M::Nationality());
    add(M::UnlockBike());
    add(M::UnlockBikeMaterial());
    add(M::UnlockWeapon());
    add(M::UnlockWeaponMaterial());
    add(M::Supporter());
    add(M::SupporterSkill());
    add(M::SupporterTalk());
    add(M::Chapter());
    add(M::ClearCondition());
    add(M::Reward());
    add(M::Information());
    add(M::EventInfo());
    add(M::WayOfTakeMaterial());
    add(M::Gimmick());
    add(M::Achievement());
    add(M::DailyMissionChapter());
    add(M::GemExchange());
    add(M::RouletteInfo());
    add(M::RunningRaid());
    add(M::RescueRaid());
    add(M::EndRaid());
    return models;
}

void RequestHelper::createDefaultTable() {
    // Owns the objects behind the raw pointers in `list`, so it must stay alive until
    // createDefaultTables has returned.
    std::vector<std::unique_ptr<M::ModelBase>> models = getAllModels();
    std::vector<const TavroLibs::IModel*> list;
    for (auto& model : models)
        list.push_back(model.get());
    Db().createDefaultTables(list);
}

void RequestHelper::openLocalDatabase() {
    // A repeated call keeps the database that is already open, so the data folder is not changed
    // under it.
    if (Database::Instance() != nullptr)
        return;
    try {
        // In the player's own data folder: the default, the working folder, is wherever the player was started.
        TavroLibs::File::SetDataFolder(TavroEngine::Application::persistentDataPath().ToUTF8());
        // It becomes Database::Instance() and is kept to the end of the process: its worker must not be joined by
        // the static destructors at exit, after the engine has gone.
        new Database();
    } catch (const std::exception& e) {
        // The exception ends here and nothing is returned, so a caller who needs to know whether
        // the database opened has to look at Database::Instance().
        Logger::error(std::string("[RequestHelper] the local database did not open: ") + e.what());
    }
}

void RequestHelper::truncateDefaultTable() {
    // The models are built only to be asked for their table names. Each table gets a request of
    // its own, so the tables are not emptied as one unit.
    for (auto& model : getAllModels())
        Db().truncate(model->TableName());
}

void RequestHelper::updateTables(const ReplyMap& tables, std::function<void(bool allSucceeded)> callback) {
    // One callback answers for the whole set of tables: its bool does not say which of them
    // failed.
    CommitBarrier::updateTables(tables, std::move(callback));
}

void RequestHelper::updateTable(std::unique_ptr<CommitterBase> committer, const ReplyList* entryValue,
                                std::function<void(bool allSucceeded)> callback) {
    // Checked before anything is staged, so a null committer raises to the caller and the callback
    // is not called.
    if (!committer)
        throw System::NullReferenceException();
    // Must come before the move below, after which `committer` is empty.
    committer->stage(entryValue);
    std::vector<std::unique_ptr<CommitterBase>> committers;
    // A list of one lets a single table go through the same barrier as a full update, and
    // allSucceeded then speaks for this table alone. It is filled by a move because a unique_ptr
    // cannot be copied out of an initializer list.
    committers.push_back(std::move(committer));
    CommitBarrier::execute(std::move(committers), std::move(callback));
}

} // namespace Tovrin1::Network
