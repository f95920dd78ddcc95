/*
 * Turns server replies into game state: the read methods build model rows through their factories
 * and leave them in the response's own fields, as SQL text queued on Sql, or in the shared gv
 * singleton. Keys looked up with Find are optional, and their step is skipped or takes a fallback
 * when they are absent; keys taken with [] are expected in the reply. Values are stored as they
 * are read, so a throw part-way leaves the earlier ones set. The later part builds the composition
 * previews, either from a reply or as the difference between two model rows.
 */
#include "game/network/CallResponses.h"

#include "game/data/db/SqlBuilder.h"
#include "game/data/model/ProfileRows.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/gv.h"
#include "game/data/util/DebugUtils.h"
#include "game/data/util/Logger.h"
#include "game/network/PlatformServices.h"
#include "platform/runtime/Exception.h"

#include <algorithm>

namespace Tovrin1::Network {

using namespace ReplyRead;

namespace {

// Only builds the statement text from the row's table name and serialized fields. Nothing is
// executed here; callers append the result to their list of statements.
template <class Row> std::string ReplaceSql(const Row& row) {
    return TavroLibs::SqlBuilder::replace(row.TableName(), row.serialize());
}

// The first row of a member that must hold at least one.
const ReplyMap& FirstRow(const ReplyValue& v) {
    // The vector of pointers ends with this function, but the pointers lead into the reply, so the
    // returned reference is good only as long as the reply is. Rows after the first are ignored.
    std::vector<const ReplyMap*> rows = Maps(v);
    if (rows.empty())
        throw System::ArgumentOutOfRangeException();
    return *rows.front();
}

// A plain function rather than a lambda, so that its address can be given to LastRow as the maker.
std::shared_ptr<Tovrin1::Model::Bike> BikeRow(const ReplyMap& row) {
    return std::make_shared<Tovrin1::Model::Bike>(Tovrin1::Model::Bike::createBike(row));
}
std::shared_ptr<Tovrin1::Model::Weapon> WeaponRow(const ReplyMap& row) {
    return std::make_shared<Tovrin1::Model::Weapon>(Tovrin1::Model::Weapon::createWeapon(row));
}

// The row of the last element (none for an empty list); every element is built, as each must be a valid row.
template <class Row> std::shared_ptr<Row> LastRow(const ReplyValue& v, std::shared_ptr<Row> (*make)(const ReplyMap&)) {
    // With three rows, make runs three times and the third result is returned. If one of them
    // throws, nothing is returned and the caller's field keeps its old value.
    std::shared_ptr<Row> last;
    for (const ReplyMap* row : Maps(v))
        last = make(*row);
    return last;
}

std::vector<Tovrin1::Model::Item> ItemRows(const ReplyValue& v) {
    return Rows<Tovrin1::Model::Item>(v, &Tovrin1::Model::Item::createItem);
}

template <class T> std::shared_ptr<std::vector<T>> Shared(std::vector<T> v) {
    return std::make_shared<std::vector<T>>(std::move(v));
}

} // namespace

// ---- profile, equipment choice

void ChangeEquipBikeResponse::read(const ReplyMap& response) {
    // FirstRow throws on an empty list before the assignment, so NewBike changes only when a row
    // was built. It is therefore set when the log line below reads it.
    NewBike = BikeRow(FirstRow(response["equip_bike"]));
    Logger::info("装備後のバイクID : " + NewBike->Id.value_or(""));
}

void ChangeEquipWeaponResponse::read(const ReplyMap& response) {
    NewWeapon = WeaponRow(FirstRow(response["equip_weapon"]));
    Logger::info("装備後の武器ID : " + NewWeapon->Id.value_or(""));
}

// The new state is not taken from a reply: the local flag is flipped. TargetBike must therefore be
// set beforehand to the bike the request was about, and running this twice for one request would
// undo the change.
void ChangeFavoriteBikeResponse::beforeComplete() {
    if (!TargetBike)
        throw System::NullReferenceException();
    TargetBike->Protected = !TargetBike->Protected;
}

void ChangeFavoriteWeaponResponse::beforeComplete() {
    if (!TargetWeapon)
        throw System::NullReferenceException();
    TargetWeapon->Protected = !TargetWeapon->Protected;
    // The selection is pointed at the same object whose flag was just flipped, so whoever reads
    // the selected weapon sees the new protection state.
    gv::Instance()->CustomSelectedWeapon = TargetWeapon;
}

// The orbium's flag is flipped in read, where the bike and weapon versions do it in
// beforeComplete. The reply's content is ignored.
void ChangeProtectedOrbiumResponse::read(const ReplyMap&) {
    if (!TargetOrbium)
        throw System::NullReferenceException();
    TargetOrbium->Protected = !TargetOrbium->Protected;
}

void ChangeUserIconResponse::createUserIconData(std::vector<std::string>& sql, const ReplyValue& userIconList) {
    for (const ReplyMap* element : Maps(userIconList))
        sql.push_back(ReplaceSql(Tovrin1::Model::UserIcon::createUserIcon(*element)));
}

void ChangeUserIconResponse::read(const ReplyMap& response) {
    // A reply without icons queues no statement. The rows go to Sql one by one, so a failing icon
    // leaves the statements of those before it.
    if (const ReplyValue* icons = response.Find("user_icon"))
        createUserIconData(Sql, *icons);
}

void SearchUserResponse::read(const ReplyMap& response) {
    const ReplyValue& users = response["other_users"];
    // The previous search is gone as soon as the reply names its users: a list that cannot be read leaves the users
    // read before the failing element (or none), never the last search's.
    auto list = std::make_shared<std::vector<::OtherUser>>();
    gv::Instance()->OtherUserList = list;
    for (const ReplyValue& user : Reply::List(users))
        list->emplace_back(ElementMap(user));
}

void RecoverySupporterResponse::read(const ReplyMap& response) {
    gv& g = *gv::Instance();
    const ReplyMap& user = Reply::Map(response["user"]);
    DebugUtils::Assert(user.ContainsKey("crystal"));
    // Tested before the first write, so without a logged user record neither the crystal nor the
    // gem counts change.
    if (!g.My)
        throw System::NullReferenceException();
    g.My->Crystal = Integer(user["crystal"]);
    gemCounts(response);
    // The supporter comes as a list of exactly one row; the gem values above are already set when it does not.
    const ReplyList& supporters = Reply::List(response["user_supporter"]);
    DebugUtils::Assert(supporters.size() == 1);
    createSupporterData(Sql, Reply::Map(supporters[0]));
}

void RecoverySupporterResponse::createSupporterData(std::vector<std::string>& sql, const ReplyMap& data) {
    // The statement is made from the object kept in Result, so the row queued for the database and
    // the one shown to the caller hold the same values.
    Result = std::make_shared<Tovrin1::Model::Supporter>(Tovrin1::Model::Supporter::createSupporter(data));
    sql.push_back(ReplaceSql(*Result));
}

// ---- achievements and gifts

void ReceiveAchievementAllResponse::read(const ReplyMap& response) {
    count = Integer(response["receive_count"]);
    ap = Integer(response["get_ap"]);
}

void ReceiveAchievementResponse::read(const ReplyMap& response) {
    ap = Integer(response["get_ap"]);
}

void ReceiveGiftResponse::read(const ReplyMap& response) {
    ReceivedCount = Integer(response["received_count"]);
}

void ReceiveGiftResponse::read2(const ReplyMap& response) {
    const ReplyMap& tables = Reply::Map(response["tables"]);
    // free_jem decides for both counts: without it neither changes, and with it not_free_jem is
    // expected too. The numbers replace the stored counts and are not added to them.
    if (const ReplyValue* free = tables.Find("free_jem")) {
        gv& g = *gv::Instance();
        g.FreeJem = Integer(*free);
        g.NotFreeJem = Integer(tables["not_free_jem"]);
    }
}

// ---- shop, purchase, codes

void UseCrystalResponse::read(const ReplyMap& response) {
    gv& g = *gv::Instance();
    if (const ReplyValue* limit = response.Find("limited_weapon_count"))
        g.My->LimitedWeaponCount = Integer(*limit);
    // Without the key, GreatSuccessProb keeps the value it had before the reply.
    if (const ReplyValue* success = response.Find("success"))
        GreatSuccessProb = ParsedInt(*success);
}

void FinishPortwayTransactionResponse::read(const ReplyMap& response) {
    gv& g = *gv::Instance();
    PrductId = Reply::TextForm(response["product_id"]);
    Count = ParsedInteger(response["count"]);
    Name = Reply::TextForm(response["name"]);
    Price = ParsedInteger(response["price"]);
    gemCounts(response);
    IsGem = Boolean(response["is_gem"]);
    IsUsed = Boolean(response["is_used"]);
    userRecord(response["user"]);
    // Settled before the payment report below, which depends on it. A reply without the key leaves
    // the field as it was.
    if (const ReplyValue* created = response.Find("is_created_gem"))
        IsCreatedGem = Boolean(*created);
    // The payment is reported with a quantity of 1 and the price in yen; Count from the reply is
    // not used for it. A missing name is sent as an empty string.
    if (!IsCreatedGem)
        Tovrin1::AdTracker::sendPayment(Name.value_or(""), 1, "JPY", double(Price));
    // Independent of the payment test above: a first charge sends its event even when IsCreatedGem
    // kept the payment from being reported.
    if (const ReplyValue* first = response.Find("is_first_charge")) {
        IsFirstCharge = Boolean(*first);
        if (IsFirstCharge)
            Tovrin1::AdTracker::sendEvent(GameConfig::AdTracking_Id_FirstPayment);
    }
    g.PurchaseAmount = ParsedInt(response["purchase_amount"]);
}

void InputSerialCodeResponse::read(const ReplyMap& response) {
    getGifts = Rows<Tovrin1::Model::Gift>(response["get_gifts"], &Tovrin1::Model::Gift::createGift);
}

// ---- equipment creation and decomposition

void CreateBikeResponse::read(const ReplyMap& response) {
    // The three parts are optional and independent, so a reply with only user_item changes Items
    // and leaves newBike alone. An empty bike list, by contrast, sets newBike to null, because
    // LastRow then has nothing to return.
    if (const ReplyValue* bikes = response.Find("user_bike"))
        newBike = LastRow(*bikes, &BikeRow);
    if (const ReplyValue* user = response.Find("user"))
        userRecord(*user);
    if (const ReplyValue* items = response.Find("user_item"))
        Items = ItemRows(*items);
}

void CreateWeaponResponse::read(const ReplyMap& response) {
    // Holds the last weapon row of the reply. It is set before the user record is tested, so it is
    // already filled if that test throws.
    if (const ReplyValue* weapons = response.Find("user_weapon"))
        DecomposeWeaopn = LastRow(*weapons, &WeaponRow);
    gv& g = *gv::Instance();
    if (!g.My)
        throw System::NullReferenceException();
    // Only the kor balance is taken from the user entry here, where the bike version hands the
    // entire entry to userRecord.
    g.My->Kor = Integer(Reply::Map(response["user"])["kor"]);
    if (const ReplyValue* materials = response.Find("user_material"))
        Materials = ItemRows(*materials);
    if (const ReplyValue* items = response.Find("user_item"))
        Items = ItemRows(*items);
    // DecomposeWeaopn is null when the reply had no weapon or an empty list, so the log line needs
    // this test.
    if (DecomposeWeaopn)
        Logger::info("装備後の武器ID : " + DecomposeWeaopn->Id.value_or(""));
}

void DecomposeBikeResponse::read(const ReplyMap& response) {
    // The four decomposition replies share this shape: the items gained come under get_user_item,
    // and the list replaces whatever Items held.
    Items = ItemRows(response["get_user_item"]);
}
void DecomposeWeaponResponse::read(const ReplyMap& response) {
    Items = ItemRows(response["get_user_item"]);
}
void VeylDecomposeBikeResponse::read(const ReplyMap& response) {
    Items = ItemRows(response["get_user_item"]);
}
void VeylDecomposeWeaponResponse::read(const ReplyMap& response) {
    Items = ItemRows(response["get_user_item"]);
}

// ---- equipment growth

void StrengthenBikeResponse::read(const ReplyMap& response) {
    StrengthenedBike = BikeRow(FirstRow(response["user_bike"]));
}

void StrengthenWeaponResponse::read(const ReplyMap& response) {
    Result = WeaponRow(FirstRow(response["user_weapon"]));
}

void StrengthenOrbiumResponse::read(const ReplyMap& response) {
    // Built like BikeRow and WeaponRow, but in place: the factory's value is moved to the heap so
    // the result can be shared. An empty list throws in FirstRow.
    StrengthenedOrbium = std::make_shared<Tovrin1::Model::Orbium>(
        Tovrin1::Model::Orbium::createOrbium(FirstRow(response["strengthen_orbium"])));
}

void EvolveOrbiumResponse::read(const ReplyMap& response) {
    EvolveOrbium = std::make_shared<Tovrin1::Model::Orbium>(
        Tovrin1::Model::Orbium::createOrbium(FirstRow(response["evolve_orbium"])));
    // The weapon selected on the customisation screens follows the weapon row the evolution changed.
    gv& g = *gv::Instance();
    // With no weapon selected there is nothing to follow. EvolveOrbium is already set, so leaving
    // here still gives a complete result.
    if (!g.CustomSelectedWeapon)
        return;
    const ReplyMap& tables = Reply::Map(response["tables"]);
    const ReplyValue* weapons = tables.Find("user_weapon");
    if (weapons == nullptr)
        return;
    const NString& selectedId = g.CustomSelectedWeapon->Id;
    for (const ReplyMap* element : Maps(*weapons)) {
        // The row's id is brought into decimal text first, because the selected weapon keeps its
        // Id as text and the two are compared as such.
        if (Reply::DecimalText((*element)["id"]) == selectedId) {
            // The selection becomes a new object; holders of the old pointer keep the old values.
            // selectedId refers into the weapon being replaced, which may be freed by this
            // assignment, so the loop has to end before it compares again.
            g.CustomSelectedWeapon = WeaponRow(*element);
            break;
        }
    }
}

void VeylComposeBikeResponse::read(const ReplyMap& response) {
    // The result is stored before it is logged. Id and Name may be unset, and value_or keeps the
    // log line from reading an empty optional.
    Result = BikeRow(FirstRow(response["user_bike"]));
    Logger::info("ID : " + Result->Id.value_or("") + " NAME : " + Result->Name.value_or(""));
}
void VeylComposeWeaponResponse::read(const ReplyMap& response) {
    Result = WeaponRow(FirstRow(response["user_weapon"]));
    Logger::info("ID : " + Result->Id.value_or("") + " NAME : " + Result->Name.value_or(""));
}
void OverLimitBikeResponse::read(const ReplyMap& response) {
    OverLimitBike = BikeRow(FirstRow(response["over_limit_bike"]));
}
void OverLimitWeaponResponse::read(const ReplyMap& response) {
    OverLimitWeapon = WeaponRow(FirstRow(response["over_limit_weapon"]));
}

// ---- account, purchase steps

void SetBirthdayResponse::read(const ReplyMap& response) {
    gv& g = *gv::Instance();
    // Set without looking at the reply: that a reply arrived at this point is what marks the birth
    // month as known.
    g.IsBirthYearMonth = true;
    const ReplyValue* display = response.Find("is_display_purchase_amount");
    // A missing key counts as false, so a true left from an earlier reply does not survive.
    g.IsDisplayPurchaseAmount = display ? Boolean(*display) : false;
}

void StartPortwayTransactionResponse::read(const ReplyMap& response) {
    PortwayTransId = Reply::TextForm(response["portway_trans_id"]);
}

// ---- roulette, retire, rescue

RouletteResponse::RoulettePocket::RoulettePocket(const ReplyMap& dic)
    : ItemId(Reply::TextForm(dic["item_id"])), Type(GameEnum::Item(Reply::ToInt32(ReplyValue(Integer(dic["type"]))))),
      Count(ParsedInteger(dic["count"])), Rarity(GameEnum::Rarity(Reply::ToInt32(ReplyValue(Integer(dic["rarity"]))))) {
    // Optional, so a pocket without it keeps the field's initial value. The number is narrowed to
    // 32 bits before the cast, as with Type and Rarity above.
    if (const ReplyValue* icon = dic.Find("icon_background"))
        IconBackground = GameEnum::IconBackground(Reply::ToInt32(ReplyValue(Integer(*icon))));
    Name = Reply::TextForm(dic["name"]);
    Level = ParsedInteger(dic["level"]);
    CompositionCount = ParsedInteger(dic["composition_count"]);
    // An absent date reads as the start of the year 2000. A pocket with neither date therefore
    // gets a period that begins and ends at the same past moment.
    auto date = [&](const char* key) {
        const ReplyValue* v = dic.Find(key);
        return Date(v ? *v : ReplyValue(std::string("2000/1/1 0:0:0")));
    };
    AntiEnemyStartDate = date("anti_enemy_id_start_date");
    AntiEnemyEndDate = date("anti_enemy_id_end_date");
    Pocket = ParsedInteger(dic["pocket"]);
}

void RouletteResponse::read(const ReplyMap& response) {
    const ReplyValue& reward = response["reward"];
    // Made before the pockets are read, each appended as it is read: a failing pocket leaves those before it.
    RoulettePockets = std::make_shared<std::vector<RoulettePocket>>();
    for (const ReplyValue& pocket : Reply::List(reward))
        RoulettePockets->emplace_back(ElementMap(pocket));
    // Stored as sent. Each pocket carries its own Pocket number, and nothing here checks that
    // HitPocket matches one of them or is a valid position in the list.
    HitPocket = ParsedInteger(response["hit_pocket"]);
    IsRare = ParsedInteger(response["is_rare"]);
    const ReplyValue* name = response.Find("hit_roulette_name");
    // Unlike the optional fields that keep their old value, a missing name clears this one, so the
    // name of an earlier spin cannot remain.
    HitRouletteName = name ? Reply::TextForm(*name) : std::string();
}

void RetireMissionResponse::read(const ReplyMap& response) {
    const ReplyValue* supporters = response.Find("supporter");
    if (!supporters)
        return;
    for (const ReplyMap* element : Maps(*supporters)) {
        // Each supporter's statement is queued ahead of those of its skills: one supporter with
        // two skills gives three statements, the supporter first. A skill that fails to build
        // leaves the statements before it on Sql.
        Sql.push_back(ReplaceSql(Tovrin1::Model::Supporter::createSupporter(*element)));
        for (const ReplyMap* skill : Maps((*element)["skills"]))
            Sql.push_back(ReplaceSql(Tovrin1::Model::SupporterSkill::createSupporterSkill(*skill)));
    }
}

SendRescueResponse::SendRescue::SendRescue(const ReplyMap& data) {
    DebugUtils::Assert(data.ContainsKey("mobile_backend_id"));
    MobileBackendId = Text(data["mobile_backend_id"]);
}

void SendRescueResponse::read(const ReplyMap& response) {
    SendRescueTitle = Text(response["rescuer_title"]);
    SendRescueMessage = Text(response["rescuer_message"]);
    // Both lists are emptied first, so reading a second reply into this object does not send to
    // the players of the first one again.
    SendRescueList.clear();
    MobileBackendIdList.clear();
    // Each player is taken as a map and appended as it is read, so a failing element leaves the players before it.
    // An element of any other kind is no map: the null-reference failure of the record.
    for (const ReplyValue& element : Reply::List(response["send_rescue"])) {
        SendRescueList.emplace_back(Reply::Map(element));
        const NString& id = SendRescueList.back().MobileBackendId;
        // A player without a backend id stays in SendRescueList but gets no message. With three
        // players of whom one has no id, the lists end with three and two entries.
        if (id && !id->empty())
            MobileBackendIdList.push_back(*id);
    }
    // One call covers all the ids, and it comes after the loop, so a failing element means that no
    // message goes out. With no ids the call is skipped.
    if (!MobileBackendIdList.empty())
        Tovrin1::PushNotification::sendMessage(SendRescueTitle, SendRescueMessage, MobileBackendIdList);
}

// ---- libraries, collections, details, rankings, small replies

GetOrbiumLibraryResponse::OrbiumLibrary::OrbiumLibrary(const ReplyMap& entry) {
    // An entry has two levels: the orbium's own data in a nested map, and the archive flag beside
    // that map, which is why is_archived is read from entry.
    const ReplyMap& orbium = Reply::Map(entry["orbium"]);
    OrbiumId = Reply::TextForm(orbium["orbium_id"]);
    Name = Reply::TextForm(orbium["name"]);
    Description = Reply::TextForm(orbium["description"]);
    Rarity = Reply::TextForm(orbium["rarity"]);
    SkillId = Reply::TextForm(orbium["skill_id"]);
    Cost = Reply::TextForm(orbium["cost"]);
    IsArchived = Boolean(entry["is_archived"]);
}

void GetOrbiumLibraryResponse::read(const ReplyMap& response) {
    OrbiumList = std::make_shared<std::vector<OrbiumLibrary>>();
    // The library is an object and not a list. Its keys are not used, since each entry carries its
    // own orbium_id, and the list takes the order in which Entries() yields them.
    for (const auto& [key, entry] : Reply::Map(response["orbium_library"]).Entries()) {
        const ReplyMap* map = entry.AsMap();
        if (!map)
            throw System::NullReferenceException();
        OrbiumList->emplace_back(*map);
    }
}

void GetWeaponLibraryResponse::read(const ReplyMap& response) {
    weaponLibraryList = std::make_shared<std::vector<WeaponLibrary>>();
    auto decimal = [](const ReplyValue& v) { return std::to_string(Integer(v)); };
    for (const ReplyMap* element : Maps(response["weapon_libraries"])) {
        const ReplyMap& e = *element;
        // Filled completely before it joins the list, so a field that cannot be converted leaves
        // only whole entries behind.
        WeaponLibrary entry;
        entry.WeaponId = decimal(e["weapon_id"]);
        entry.Name = decimal(e["name"]);
        entry.Description = decimal(e["description"]);
        entry.Rarity = decimal(e["rarity"]);
        entry.SkillId = decimal(e["skill_id"]);
        entry.AttackRange = decimal(e["attack_range"]);
        entry.IsArchived = Boolean(e["is_achived"]);
        weaponLibraryList->push_back(std::move(entry));
    }
}

namespace {
// The list is made before its rows are read, and each row is appended as it is read, so that a failing element
// (not an object, or a row its factory refuses) leaves the rows read before it.
template <class T>
void ReadRows(const ReplyValue& v, T (*make)(const ReplyMap&), std::shared_ptr<std::vector<T>>& list) {
    list = std::make_shared<std::vector<T>>();
    for (const ReplyValue& element : Reply::List(v)) {
        const ReplyMap* row = element.AsMap();
        // Tested before the factory runs, which takes a reference and could not be given a missing
        // map.
        if (!row)
            throw System::InvalidCastException();
        list->push_back(make(*row));
    }
}
} // namespace

void GetTutorialOrbiumResponse::read(const ReplyMap& response) {
    ReadRows(response["orbium"], &Tovrin1::Model::Orbium::createOrbium, OrbiumList);
}

void GetWayOfTakeMaterialResponse::read(const ReplyMap& response) {
    // This table lies one level deeper than the orbium list above, under tables. Both lookups are
    // made before the old list is replaced.
    ReadRows(Reply::Map(response["tables"])["way_of_take_material"], &Tovrin1::Model::WayOfTakeMaterial::create,
             WayOfTakeMaterials);
}

void GetMissionDetailResponse::success(HttpRequestCompleteCallback complete, const DefaultField& field,
                                       const ReplyMap& response) {
    // An empty callback is exchanged for one that does nothing, so the base step receives
    // something callable in either case.
    StepResponse::success(complete ? std::move(complete) : [] {}, field, response);
}

void GetMissionDetailResponse::read(const ReplyMap& response) {
    // The parts below are optional, so without this clearing a reply that lacks one of them would
    // show the previous mission's rewards or enemies.
    FirstRankRewardList.clear();
    BonusRewardList.clear();
    ClearRewardList.clear();
    MissionEnemyList.clear();
    MissionBossList.clear();
    const ReplyMap& tables = Reply::Map(response["tables"]);
    if (const ReplyValue* rewards = tables.Find("reward")) {
        for (const ReplyMap* entry : Maps(*rewards)) {
            // The id is kept as text because each reward built below is given the mission it
            // belongs to.
            std::string missionId = std::to_string(Integer((*entry)["id"]));
            const ReplyMap& items = Reply::Map((*entry)["reward_items"]);
            // Pairs each key with the list it fills, so one loop serves the three kinds. The
            // entries point at members of this object, and a further kind needs only a row here.
            std::pair<const char*, std::vector<Tovrin1::Model::Reward>*> lists[] = {
                {"first_rank_reward", &FirstRankRewardList},
                {"item_bonus", &BonusRewardList},
                {"clear_reward", &ClearRewardList}};
            // The rewards come as lists of groups, which are flattened: a key with one group of
            // two rewards and one of a single reward adds three entries. Rewards of several
            // missions share a list and are told apart by missionId.
            for (auto& [key, list] : lists)
                for (const ReplyValue& group : Reply::List(items[key]))
                    for (const ReplyMap* element : Maps(group))
                        list->emplace_back(*element, missionId);
        }
    }
    if (const ReplyValue* enemies = tables.Find("enemy"))
        MissionEnemyList = Rows<Tovrin1::Model::Enemy>(*enemies, &Tovrin1::Model::Enemy::createEnemy);
    if (const ReplyValue* bosses = tables.Find("boss"))
        MissionBossList = Rows<Tovrin1::Model::Boss>(*bosses, &Tovrin1::Model::Boss::create);
}

void GetRankingResponse::read(const ReplyMap& response) {
    // Read before RankingList is replaced, so a reply whose ranking is not a list leaves the
    // previous ranking standing.
    const ReplyList& ranking = Reply::List(response["ranking"]);
    RankingList = std::make_shared<std::vector<Ranking>>();
    for (const ReplyMap* element : Maps(ReplyValue(ranking))) {
        Ranking entry;
        entry.Rank = Integer((*element)["rank"]);
        entry.Name = Reply::TextForm((*element)["name"]);
        entry.TotalScore = ParsedInteger((*element)["total_score"]);
        entry.AssetBundleName = Text((*element)["asset_bundle_name"]);
        RankingList->push_back(std::move(entry));
    }
    // Optional: a reply without an index leaves MyRankingIndex at its earlier value.
    if (const ReplyValue* index = response.Find("my_ranking_index"))
        MyRankingIndex = Integer(*index);
    if (const ReplyValue* info = response.Find("ranking_event_info")) {
        gv& g = *gv::Instance();
        g.RankingEventData = std::make_shared<RankingEventInfo>(info->AsMap());
        // Copied from the event data just stored, so the two shared values agree. A reply without
        // event info changes neither.
        g.IsResultAnnouncement = g.RankingEventData->IsResultAnnouncement;
    }
}

GetAssistantResponse::Assistant::Assistant(const ReplyMap& entry) {
    DebugUtils::Assert(entry.ContainsKey("user"));
    DebugUtils::Assert(entry.ContainsKey("user_orbium"));
    // Must come before the orbium rows, because each of them is given helperUser.UserId; in the
    // other order they would carry an unset owner.
    helperUser = Tovrin1::Model::HelperUser::createHelperUser(entry);
    for (const ReplyMap* element : Maps(entry["user_orbium"]))
        OtherUserOrbiumList.push_back(
            Tovrin1::Model::OtherUserOrbium::createOtherUserOrbium(*element, helperUser.UserId));
}

void GetAssistantResponse::read(const ReplyMap& response) {
    AssistantList = std::make_shared<std::vector<Assistant>>();
    for (const ReplyMap* element : Maps(response["assistant"]))
        AssistantList->emplace_back(*element);
}

void GetDeveloperPayloadResponse::read(const ReplyMap& response) {
    ProductId = Text(response["product_id"]);
    DeveloperPayload = Text(response["developer_payload"]);
}

void GetInheritUniqueIdResponse::read(const ReplyMap& response) {
    newId = Text(response["new_id"]);
}

void GetSupportPageUrlResponse::read(const ReplyMap& response) {
    SupportPageUrl = Text(response["support_url"]);
}

namespace {
// The list is made before its elements are read, so that a failing element leaves those read before it.
template <class T> void ReadList(const ReplyMap& response, const char* key, std::shared_ptr<std::vector<T>>& list) {
    const ReplyValue* value = response.Find(key);
    // An absent key leaves the caller's pointer as it was, while an empty list in the reply gives
    // a new empty vector, so the two cases can be told apart.
    if (value == nullptr)
        return;
    list = std::make_shared<std::vector<T>>();
    for (const ReplyMap* element : Maps(*value))
        list->emplace_back(*element);
}
template <class Info, class Make>
void ReadEquipmentInfo(Info& info, const ReplyMap& entry, const char* rowKey, Make make) {
    // Shared by weapons and bikes, which differ in the key of their row and the field it goes to.
    // The caller's make handles that difference and runs before the materials are read. Info only
    // needs a StrengthenMaterials list whose elements can be built from a map.
    DebugUtils::Assert(entry.ContainsKey(rowKey));
    DebugUtils::Assert(entry.ContainsKey("strengthen_material_info"));
    make(Reply::Map(entry[rowKey]));
    for (const ReplyMap* material : Maps(entry["strengthen_material_info"]))
        info.StrengthenMaterials.emplace_back(*material);
}
} // namespace

GetMaterialEquipmentInfoResponse::WeaponInfo::WeaponInfo(const ReplyMap& entry) {
    // The lambda captures this to reach WeaponData. It is called only during ReadEquipmentInfo and
    // not stored, so the pointer cannot outlive the object.
    ReadEquipmentInfo(*this, entry, "weapon", [this](const ReplyMap& row) { WeaponData = WeaponRow(row); });
}

GetMaterialEquipmentInfoResponse::BikeInfo::BikeInfo(const ReplyMap& entry) {
    ReadEquipmentInfo(*this, entry, "bike", [this](const ReplyMap& row) { BikeData = BikeRow(row); });
}

void GetMaterialEquipmentInfoResponse::read(const ReplyMap& response) {
    // The four sections are independent of each other; one that is missing does not keep the
    // others from being read.
    ReadList(response, "unlock_weapon", UnlockWeapons);
    ReadList(response, "unlock_bike", UnlockBikes);
    ReadList(response, "weapon_info", WeaponInfos);
    ReadList(response, "bike_info", BikeInfos);
}

namespace {
// The value is read as a 64-bit integer and then narrowed to 32 bits. The cast checks no range, so
// a number without an enumerator passes through as it is.
template <class E> E EnumOf(const ReplyValue& v) {
    return E(Reply::ToInt32(ReplyValue(Integer(v))));
}
// Called at the top of the create functions, so the required keys are checked before the first
// field is read. Keys that are optional or have an alternative are left out of the lists.
void RequireAll(const ReplyMap& map, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        DebugUtils::Assert(map.ContainsKey(key));
}
// The attack power with its element attacks, or the effect's value when the power is not sent.
void ReadAttack(const ReplyMap& dic, const std::string& prefix, int64_t& power,
                std::array<int64_t, PreCompositionResponse::ElementCount>& elements) {
    // With an empty prefix the keys are attack_power and attack_element_1 onwards; with "evolve_"
    // they are evolve_attack_power and evolve_attack_element_1. The element keys are not optional
    // once the power is there. In the other branch the elements keep their initial values.
    if (const ReplyValue* attack = dic.Find(prefix + "attack_power")) {
        power = Integer(*attack);
        for (size_t i = 0; i < elements.size(); ++i)
            elements[i] = Integer(dic[prefix + "attack_element_" + std::to_string(i + 1)]);
    } else {
        power = Integer(dic[prefix + "effect_value"]);
    }
}
int64_t Largest(int64_t power, const std::array<int64_t, PreCompositionResponse::ElementCount>& elements) {
    // A power of 120 with elements 80 and 150 gives 150. The parameter is a copy, so raising it
    // leaves the stored power unchanged.
    for (int64_t e : elements)
        if (power < e)
            power = e;
    return power;
}
} // namespace

namespace {
// Entry i from the key made of the prefix and i + 1; absent keys leave 0.
template <size_t N> void ReadElements(const ReplyMap& dic, const char* prefix, std::array<int64_t, N>& elements) {
    for (size_t i = 0; i < N; ++i)
        if (const ReplyValue* value = dic.Find(prefix + std::to_string(i + 1)))
            elements[i] = Integer(*value);
}
// Element by element, in list order: an element that is not a map reads as no map and fails as the null reference
// it is, after the materials before it were made.
void ReadMaterials(const ReplyMap& dic, std::vector<CompositionMaterial>& materials, int64_t& cost) {
    if (const ReplyValue* list = dic.Find("strengthen_material_info"))
        for (const ReplyValue& material : Reply::List(*list))
            materials.emplace_back(Reply::Map(material));
    // The cost is independent of the material list, and cost keeps its initial value when the key
    // is absent.
    if (const ReplyValue* value = dic.Find("strengthen_cost"))
        cost = ParsedInteger(*value);
}
// Treats an unset text and an empty one alike, as both mean that a bike has no skill.
bool IsNullOrEmpty(const NString& text) {
    return !text || text->empty();
}
} // namespace

// The values are taken as the reply gives them, in contrast to the overload below, which fills the
// same type with differences. Rarity, the element attacks, the attack count, the skills and the
// materials are optional.
PreWeaponValue PreWeaponValue::create(const ReplyMap& dic) {
    RequireAll(dic, {"level", "limit_level", "attack_power", "attacking_speed", "orbium_performance_1",
                     "orbium_performance_2", "orbium_performance_3", "orbium_performance_4", "is_orbium_release_1",
                     "is_orbium_release_2", "is_orbium_release_3", "is_orbium_release_4"});
    PreWeaponValue v;
    v.Level = Integer(dic["level"]);
    v.LimitLevel = Integer(dic["limit_level"]);
    if (const ReplyValue* rarity = dic.Find("rarity"))
        v.Rarity = Integer(*rarity);
    v.AttackPower = Integer(dic["attack_power"]);
    ReadElements(dic, "attack_element_", v.AttackElement);
    v.AttackingSpeed = Integer(dic["attacking_speed"]);
    if (const ReplyValue* count = dic.Find("attacking_count"))
        v.AttackingCount = Integer(*count);
    v.OrbiumPerformance1 = Integer(dic["orbium_performance_1"]);
    v.OrbiumPerformance2 = Integer(dic["orbium_performance_2"]);
    v.OrbiumPerformance3 = Integer(dic["orbium_performance_3"]);
    v.OrbiumPerformance4 = Integer(dic["orbium_performance_4"]);
    v.IsOrbiumRelease1 = Boolean(dic["is_orbium_release_1"]);
    v.IsOrbiumRelease2 = Boolean(dic["is_orbium_release_2"]);
    v.IsOrbiumRelease3 = Boolean(dic["is_orbium_release_3"]);
    v.IsOrbiumRelease4 = Boolean(dic["is_orbium_release_4"]);
    // Always three skills when the key is there: the first three of the list, padded with empty ones. Elements
    // after the third are never looked at, so whatever they hold cannot fail the preview.
    if (const ReplyValue* skills = dic.Find("weapon_skill_info")) {
        const ReplyList& list = Reply::List(*skills);
        for (size_t i = 0; i < 3; ++i) {
            if (i < list.size()) {
                Logger::info("add weapon skill");
                v.WeaponSkills.emplace_back(Reply::Map(list[i]));
            } else {
                v.WeaponSkills.emplace_back();
            }
        }
    }
    ReadMaterials(dic, v.StrengthenMaterials, v.StrengthenCost);
    return v;
}

// Gives what the result has over the base, so the argument order matters: attack power 300 in
// baseData and 345 in resultData gives 45, and swapped it would give -45. The materials and their
// cost are not part of a comparison and keep their initial values.
PreWeaponValue PreWeaponValue::create(const Tovrin1::Model::Weapon& baseData,
                                      const Tovrin1::Model::Weapon& resultData) {
    PreWeaponValue v;
    v.Level = resultData.Level - baseData.Level;
    v.LimitLevel = resultData.LimitLevel - baseData.LimitLevel;
    // Both sides are converted to signed 64-bit before the subtraction, so a lower rarity in the
    // result gives a negative number.
    v.Rarity = int64_t(resultData.Rarity) - int64_t(baseData.Rarity);
    v.AttackPower = resultData.AttackPower - baseData.AttackPower;
    v.AttackingSpeed = resultData.AttackingSpeed - baseData.AttackingSpeed;
    v.AttackingCount = resultData.AttackingCount - baseData.AttackingCount;
    v.OrbiumPerformance1 = resultData.OrbiumPerformance1 - baseData.OrbiumPerformance1;
    v.OrbiumPerformance2 = resultData.OrbiumPerformance2 - baseData.OrbiumPerformance2;
    v.OrbiumPerformance3 = resultData.OrbiumPerformance3 - baseData.OrbiumPerformance3;
    v.OrbiumPerformance4 = resultData.OrbiumPerformance4 - baseData.OrbiumPerformance4;
    for (size_t i = 0; i < v.AttackElement.size(); ++i)
        v.AttackElement[i] = resultData.AttackElement[i] - baseData.AttackElement[i];
    // A flag has no difference to subtract, so it is true only for a slot that is open in the
    // result and was closed in the base. A slot open in both gives false.
    v.IsOrbiumRelease1 = resultData.OrbiumRelease1 && !baseData.OrbiumRelease1;
    v.IsOrbiumRelease2 = resultData.OrbiumRelease2 && !baseData.OrbiumRelease2;
    v.IsOrbiumRelease3 = resultData.OrbiumRelease3 && !baseData.OrbiumRelease3;
    v.IsOrbiumRelease4 = resultData.OrbiumRelease4 && !baseData.OrbiumRelease4;
    // Only skills whose Id the base lacks are kept, in the result's order. With base skills 1 and
    // 2 and result skills 2 and 3, only 3 is listed; a known skill whose other data changed is
    // not.
    for (const auto& skill : resultData.WeaponSkills) {
        const bool known = std::any_of(baseData.WeaponSkills.begin(), baseData.WeaponSkills.end(),
                                       [&](const auto& other) { return other.Id == skill.Id; });
        if (!known)
            v.WeaponSkills.push_back(skill);
    }
    return v;
}

int64_t PreWeaponValue::getTotalAttackPower() const {
    // Summed as unsigned because overflow of signed integers is undefined, while unsigned sums
    // wrap around. Negative differences still add up correctly: 45 and -5 give 40 after the
    // conversion back.
    uint64_t total = uint64_t(AttackPower);
    for (int64_t element : AttackElement)
        total += uint64_t(element);
    return int64_t(total);
}

PreBikeValue PreBikeValue::create(const ReplyMap& dic) {
    RequireAll(dic, {"level", "limit_level", "hit_point", "handling", "acceleration", "defence"});
    PreBikeValue v;
    v.Level = Integer(dic["level"]);
    v.LimitLevel = Integer(dic["limit_level"]);
    if (const ReplyValue* rarity = dic.Find("rarity"))
        v.Rarity = Integer(*rarity);
    v.HitPoint = Integer(dic["hit_point"]);
    v.Handling = Integer(dic["handling"]);
    v.Acceleration = Integer(dic["acceleration"]);
    v.Defence = Integer(dic["defence"]);
    ReadElements(dic, "defence_element_", v.DefenceElement);
    // The name decides for the entire skill: when it is present, the description and type are
    // expected with it, and without it the three fields stay unset.
    if (const ReplyValue* name = dic.Find("skill_name")) {
        v.SkillName = Reply::DecimalText(*name);
        v.SkillDescription = Reply::DecimalText(dic["skill_description"]);
        v.SkillType = Reply::DecimalText(dic["skill_type"]);
    }
    ReadMaterials(dic, v.StrengthenMaterials, v.StrengthenCost);
    return v;
}

// The bike counterpart of the weapon comparison: each number is result minus base, so an unchanged
// value gives 0 and a lowered one is negative.
PreBikeValue PreBikeValue::create(const Tovrin1::Model::Bike& baseData, const Tovrin1::Model::Bike& resultData) {
    PreBikeValue v;
    v.Level = resultData.Level - baseData.Level;
    v.LimitLevel = resultData.LimitLevel - baseData.LimitLevel;
    v.Rarity = int64_t(resultData.Rarity) - int64_t(baseData.Rarity);
    v.HitPoint = resultData.HitPoint - baseData.HitPoint;
    v.Handling = resultData.Handling - baseData.Handling;
    v.Acceleration = resultData.Acceleration - baseData.Acceleration;
    v.Defence = resultData.Defence - baseData.Defence;
    for (size_t i = 0; i < v.DefenceElement.size(); ++i)
        v.DefenceElement[i] = resultData.DefenceElement[i] - baseData.DefenceElement[i];
    // The skill is reported only when it is newly gained. If the base already had one, the three
    // fields stay unset, even if the result's skill is a different one.
    if (!IsNullOrEmpty(resultData.SkillName) && IsNullOrEmpty(baseData.SkillName)) {
        v.SkillName = resultData.SkillName;
        v.SkillDescription = resultData.SkillDescription();
        v.SkillType = resultData.SkillType;
    }
    return v;
}

// Holds the orbium's current values and those after evolving side by side. The attack keys are
// missing from the required list because ReadAttack accepts either a power or an effect value for
// each side.
PreCompositionResponse::PreOrbiumValue PreCompositionResponse::PreOrbiumValue::create(const ReplyMap& dic) {
    RequireAll(dic, {"name", "level", "limit_level", "experience", "next_experience", "orbium_type", "effect_type",
                     "effect_description", "recovery_time", "evolve_name", "evolve_level", "evolve_limit_level",
                     "evolve_experience", "evolve_next_experience", "evolve_rarity", "evolve_effect_type",
                     "evolve_effect_description", "evolve_recovery_time", "evolve_asset_bundle_name"});
    PreOrbiumValue v;
    v.Name = Integer(dic["name"]);
    v.Level = Integer(dic["level"]);
    v.LimitLevel = Integer(dic["limit_level"]);
    v.Experience = Integer(dic["experience"]);
    v.NextExperience = Integer(dic["next_experience"]);
    v.OrbiumType = EnumOf<GameEnum::OrbiumType>(dic["orbium_type"]);
    v.EffectType = EnumOf<GameEnum::OrbiumEffectType>(dic["effect_type"]);
    v.EffectDescription = Integer(dic["effect_description"]);
    v.RecoveryTime = Integer(dic["recovery_time"]);
    v.EvolveName = Integer(dic["evolve_name"]);
    v.EvolveLevel = Integer(dic["evolve_level"]);
    v.EvolveLimitLevel = Integer(dic["evolve_limit_level"]);
    v.EvolveExperience = Integer(dic["evolve_experience"]);
    v.EvolveNextExperience = Integer(dic["evolve_next_experience"]);
    v.EvolveRarity = Integer(dic["evolve_rarity"]);
    v.EvolveEffectType = EnumOf<GameEnum::OrbiumEffectType>(dic["evolve_effect_type"]);
    v.EvolveEffectDescription = Reply::TextForm(dic["evolve_effect_description"]);
    v.EvolveRecoveryTime = Integer(dic["evolve_recovery_time"]);
    v.EvolveAssetBundleName = Reply::TextForm(dic["evolve_asset_bundle_name"]);
    // The same reader serves both sides; the prefix selects the evolved keys, and the sides choose
    // between power and effect value independently.
    ReadAttack(dic, "", v.AttackPower, v.AttackElement);
    ReadAttack(dic, "evolve_", v.EvolveAttackPower, v.EvolveAttackElement);
    return v;
}

// Takes the largest single figure and not the sum, unlike getTotalAttackPower of the weapon
// preview.
int64_t PreCompositionResponse::PreOrbiumValue::EffectValue() const {
    return Largest(AttackPower, AttackElement);
}
int64_t PreCompositionResponse::PreOrbiumValue::EvolveEffectValue() const {
    return Largest(EvolveAttackPower, EvolveAttackElement);
}

PreCompositionResponse::VeylCompositionEffect
PreCompositionResponse::VeylCompositionEffect::create(const ReplyMap& dic) {
    RequireAll(dic, {"rank", "rate", "add_value"});
    // The braces fill the members by position, so this order has to follow the declaration of
    // VeylCompositionEffect.
    return {EnumOf<GameEnum::VeylCompositionRank>(dic["rank"]), Integer(dic["rate"]), Integer(dic["add_value"])};
}

PreCompositionResponse::VeylCompositionParam PreCompositionResponse::VeylCompositionParam::create(const ReplyMap& dic) {
    RequireAll(dic, {"support_item_id", "cost", "effect_value"});
    VeylCompositionParam param;
    param.SupportItemId = Text(dic["support_item_id"]);
    param.Cost = Integer(dic["cost"]);
    // Each parameter holds its own list of effects, one for each row under effect_value, converted
    // by the function above.
    param.Effects = Rows<VeylCompositionEffect>(dic["effect_value"], &VeylCompositionEffect::create);
    return param;
}

// The outermost of three levels: an element holds parameters for support items, and each of those
// holds its effects. A failure at an inner level ends the entire conversion.
PreCompositionResponse::VeylCompositionValue PreCompositionResponse::VeylCompositionValue::create(const ReplyMap& dic) {
    RequireAll(dic, {"element", "composition_param"});
    VeylCompositionValue value;
    value.Element = EnumOf<GameEnum::Element>(dic["element"]);
    const ReplyValue& params = dic["composition_param"];
    // The count of raw elements is logged before the conversion and the count of built ones after
    // it, so a log with only the first line points to a parameter that failed to convert.
    Logger::info("====mparams.Count => " + std::to_string(Reply::List(params).size()));
    value.Params = Rows<VeylCompositionParam>(params, &VeylCompositionParam::create);
    Logger::info("====Params.Count => " + std::to_string(value.Params.size()));
    return value;
}

// Each preview is converted completely before its pointer is assigned, so if the second key of a
// pair fails, the result of the first stays. A pair with neither key leaves its pointer as it was,
// and the caller can tell from the pointers which kind of preview arrived.
void PreCompositionResponse::read(const ReplyMap& response) {
    if (const ReplyValue* success = response.Find("success"))
        GreatSuccessProb = ParsedInt(*success);
    // Of a strengthening and an over-limit (or evolve) preview, the second one read wins.
    for (const char* key : {"weapon_strengthen_value", "weapon_over_limit_value"})
        if (const ReplyValue* value = response.Find(key))
            PreWeaponResult = std::make_shared<PreWeaponValue>(PreWeaponValue::create(Reply::Map(*value)));
    for (const char* key : {"bike_strengthen_value", "bike_over_limit_value"})
        if (const ReplyValue* value = response.Find(key))
            PreBikeResult = std::make_shared<PreBikeValue>(PreBikeValue::create(Reply::Map(*value)));
    for (const char* key : {"orbium_strengthen_value", "orbium_evolve_value"})
        if (const ReplyValue* value = response.Find(key))
            PreOrbiumResult = std::make_shared<PreOrbiumValue>(PreOrbiumValue::create(Reply::Map(*value)));
    if (const ReplyValue* value = response.Find("veyl_composition_value"))
        VeylCompositionResult =
            std::make_shared<VeylCompositionValue>(VeylCompositionValue::create(Reply::Map(*value)));
}

} // namespace Tovrin1::Network
