/*
 * Draws a grid of buttons that send single game requests, so that each server call can be tried by
 * hand. In each GUI pass OnGUI asks buttons() for the cells that suit the login state, places them
 * with placeCell and runs the action of a clicked one. An action takes its argument from the
 * shared text field or from a row of the local database and passes the screen's one reply object,
 * or a callback leading to it, to RequestHelper. Some actions set a flag on the screen first,
 * because several buttons share a reply handler. Start must open the local database before any
 * lookup, and OnDestroy detaches the reply object from the purchase wrapper.
 */
#include "game/debug/UI_RequestTest.h"

#include "engine/core/log/Log.h"
#include "engine/gui/api/GUI.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/Transform.h"
#include "game/data/db/Database.h"
#include "game/data/model/BikeRows.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/Gift.h"
#include "game/data/model/Item.h"
#include "game/data/model/Mission.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/ProfileRows.h"
#include "game/data/model/RaidRows.h"
#include "game/data/model/StoreRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/SessionRecords.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/debug/UI_RequestTestReplies.h"
#include "game/network/RequestHelper.h"
#include "game/sys/Purchase.h"
#include "platform/runtime/Exception.h"

#include <charconv>
#include <exception>

using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Model;
using TavroLibs::Column;
using Cond = TavroLibs::Column::ConditionType;
using Conj = TavroLibs::Column::ConjuctionType;

namespace {

// Accepts the text only if the whole of it is a decimal number within min and max. "12a" fails
// because parsing stops at the "a", " 12" and "+12" fail because from_chars skips neither blanks
// nor a plus sign, and a number too large for 64 bits fails through the error code. On failure
// `out` keeps its old value.
bool ParseInt(const std::string& text, int64_t& out, int64_t min, int64_t max) {
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || v < min || v > max)
        return false;
    out = v;
    return true;
}

// The store removes a deleted row rather than flagging it, so "not deleted" needs no condition of its own.
std::vector<Column> IdIs(const std::string& id) {
    // The id is passed on as text, just as the text field or a stored row gives it.
    return {Column("id", id, Cond::Eq)};
}

// A missing database and a missing row both come back as an empty optional, so callers have one
// case to handle. An empty condition list puts no limit on the row.
template <class T> std::optional<T> First(const std::vector<Column>& where) {
    ::Database* db = ::Database::Instance();
    return db != nullptr ? db->get<T>(where) : std::nullopt;
}

// The asynchronous read: the row (or nothing) handed on once the query has run.
template <class T> void FirstLater(const std::vector<Column>& where, std::function<void(std::optional<T>)> then) {
    ::Database* db = ::Database::Instance();
    // Without a database the callback runs at once, inside this call, instead of later. Callers
    // must therefore have their state ready before they call.
    if (db == nullptr) {
        then(std::nullopt);
        return;
    }
    // The callback is moved into the query's own closure, because this function has returned by
    // the time the row arrives.
    db->get<T>([then = std::move(then)](std::optional<T> row, bool) { then(std::move(row)); }, where);
}

// A ticket item of the given item id, or a note in the log; a missing ticket does not stop the button.
void NoteTicket(const char* itemId) {
    // The lookup goes by the "item_id" column and not by the row's own "id", which IdIs uses.
    if (!First<Item>({Column("item_id", std::string(itemId), Cond::Eq)}))
        UI_RequestTest::LogInfo("---Not Have Item---");
}

::ItemList Rewards(std::initializer_list<std::array<int64_t, 4>> rows) {
    ::ItemList list;
    // Each row is read as item id, item type, pocket and count. {27, CONSUME, 2, 1} becomes one
    // consumable with item id 27 in pocket 2. The type is narrowed to 32 bits, the other three
    // stay at 64.
    for (const auto& r : rows) {
        ::AddRewardRequest::Item item;
        item.ItemId = r[0];
        item.ItemType = int32_t(r[1]);
        item.Pocket = r[2];
        item.ItemCount = r[3];
        list.push_back(item);
    }
    return list;
}
// The crystal use "extend the friend list" (the shop's purpose 5).
constexpr int32_t SHOP_EXTEND_FRIEND = 5;
// The enum values are widened so that they can stand beside plain numbers in the int64_t rows that
// Rewards takes.
constexpr int64_t CONSUME = int64_t(GameEnum::Item::Consume);
constexpr int64_t NONE = int64_t(GameEnum::Item::None);

::ItemList ThreeEmpty() {
    // Filler for the reward lists that a button does not use: three entries with id 0, type None
    // and count 0, rather than an empty list.
    return Rewards({{0, NONE, 0, 0}, {0, NONE, 0, 0}, {0, NONE, 0, 0}});
}

// Gives a borrowed pointer to the player's record, or null when the session values or the record
// are missing. The session values own the record, so use the pointer at once and do not keep it
// for a later callback.
const ::User* My() {
    const gv* values = gv::Instance();
    return values != nullptr ? values->My.get() : nullptr;
}

} // namespace

// ---- the buttons

namespace {
using Screen = UI_RequestTest;
using Action = void (*)(Screen&);

// Shorthand for the screen's reply object. Requests receive a shared pointer, so the object lives
// as long as a holder of that pointer needs it, even past the screen.
std::shared_ptr<Screen::Replies> R(Screen& s) {
    return s.replies();
}

// The text field's content, as the calls and the lookups take it.
std::string Text(const Screen& s) {
    return s.requestNumText.ToUTF8();
}

// One helper serves the four end-raid buttons through its two flags. For a rescue, a raid record
// with a fixed user id is put into the session values before the request goes out; `kill` is
// passed straight through as the last argument.
void EndRaid(Screen& s, bool rescue, bool kill) {
    if (rescue) {
        auto raid = std::make_shared<RescueRaid>();
        raid->UserId = std::string("1111111");
        if (gv* values = gv::Instance())
            values->SelectedRescueRaidData = raid;
    }
    RequestHelper::endMission(R(s), std::string("1"), {}, ::EndMissionRequest::MissionResultBase(), kill);
}

// Looks for any unlocked row and asks the server to create the weapon or bike from it. The ticket
// check just writes a log note, so the request goes out with or without a ticket. `none` is kept
// as a plain pointer until the query ends, so callers must pass a string literal or other text
// that lasts as long.
template <class Unlock> void CreateFromUnlock(Screen& s, const char* ticket, const char* none) {
    NoteTicket(ticket);
    FirstLater<Unlock>({}, [screen = Obj<Screen>(&s), none](std::optional<Unlock> row) {
        // The query may finish after the screen is gone, so the handle is tested again before it
        // is used.
        if (screen == nullptr)
            return;
        if (!row) {
            Screen::LogInfo(none);
            return;
        }
        // The choice is made at compile time because the two requests take different row types:
        // the branch that does not fit is not compiled. Any type other than UnlockWeapon is
        // treated as a bike.
        if constexpr (std::is_same_v<Unlock, UnlockWeapon>)
            RequestHelper::createWeapon(screen->replies(), *row);
        else
            RequestHelper::createNewBike(screen->replies(), *row);
    });
}

// The player's equipped bike or weapon: the store keeps which one in the player's record, not in the rows.
template <class Row> NString EquippedId() {
    // An empty result means either that there is no player record or that nothing is equipped; the
    // callers treat both alike.
    const ::User* my = My();
    if (my == nullptr)
        return std::nullopt;
    if constexpr (std::is_same_v<Row, Weapon>)
        return my->EquipWeaponId;
    else
        return my->EquipBikeId;
}

template <class Row> std::optional<Row> Equipped() {
    // The id is tested first, since the lookup needs a value; without one the store is not
    // queried.
    const NString id = EquippedId<Row>();
    return id ? First<Row>(IdIs(*id)) : std::nullopt;
}

// Picks any row but the equipped one and sends it for decomposition. With weapon 12 equipped the
// condition reads "id is not 12". The row found is really given up, so widening the condition
// changes what a tester loses.
template <class Row> void DecomposeUnequipped(Screen& s, const char* ticket, const char* none) {
    NoteTicket(ticket);
    const NString equipped = EquippedId<Row>();
    std::vector<Column> where;
    // With nothing equipped there is nothing to protect: the condition list stays empty and any
    // row will do.
    if (equipped)
        where.emplace_back("id", *equipped, Cond::Ne);
    FirstLater<Row>(where, [screen = Obj<Screen>(&s), none](std::optional<Row> row) {
        if (screen == nullptr)
            return;
        if (!row) {
            Screen::LogInfo(none);
            return;
        }
        if constexpr (std::is_same_v<Row, Weapon>)
            RequestHelper::DecomposeWeapon(screen->replies(), *row);
        else
            RequestHelper::DecomposeBike(screen->replies(), *row);
    });
}

// Finds something to change to: any row whose id differs from the current one. An unknown current
// id gives no row at all, as an unrestricted search might return the very one already in use.
template <class Row> std::optional<Row> NotCurrent(const NString& currentId) {
    if (!currentId)
        return std::nullopt;
    return First<Row>({Column("id", *currentId, Cond::Ne)});
}

// Reads the text field at the moment of the click, so later typing does not change the search. If
// no row has that user id, the click ends silently without a request. `send` is the request
// itself, which lets the three friend buttons share the lookup.
template <class Row, class Send> void FriendRowLater(Screen& s, Send send) {
    FirstLater<Row>({Column("user_id", Text(s), Cond::Eq)},
                    [screen = Obj<Screen>(&s), send](std::optional<Row> row) {
                        if (screen != nullptr && row)
                            send(screen->replies(), *row);
                    });
}

// Wraps a member function of the reply object as the callback of a list request. The row type must
// be named by the caller, as in ListOf<Gift>, while the handler's type is deduced. The reply
// object is fetched when the list arrives, and a list arriving after the screen is gone is
// dropped.
template <class Row, class Handler> auto ListOf(Screen& s, Handler onList) -> Tovrin1::Network::ListCallback<Row> {
    return Tovrin1::Network::ListCallback<Row>([screen = Obj<Screen>(&s), onList](std::vector<Row> list) {
        if (screen != nullptr)
            (screen->replies().get()->*onList)(list);
    });
}
// The same with a second handler for a failed request. That handler gets no data and is guarded by
// the same test of the screen.
template <class Row, class Handler, class Failed>
auto ListOf(Screen& s, Handler onList, Failed onFailed) -> Tovrin1::Network::ListCallback<Row> {
    return Tovrin1::Network::ListCallback<Row>(
        [screen = Obj<Screen>(&s), onList](std::vector<Row> list) {
            if (screen != nullptr)
                (screen->replies().get()->*onList)(list);
        },
        [screen = Obj<Screen>(&s), onFailed]() {
            if (screen != nullptr)
                (screen->replies().get()->*onFailed)();
        });
}
using RP = Screen::Replies;

// The event missions of a category: the screen walks the list and writes nothing.
void EventMissions(Screen& s, GameEnum::EventCategory category) {
    // The list goes to one handler whatever the category, so the handler cannot tell from the call
    // which button asked.
    RequestHelper::getEventMissionList(ListOf<EventMission>(s, &RP::onGetEventMissionList), category);
}

const std::vector<UI_RequestTest::Button>& TopCells() {
    // Built once, on the first call. The order matters: buttons() changes the label of entry 4,
    // ShowInformation, by its index, so a new cell must go after it or that index must move too.
    static const std::vector<UI_RequestTest::Button> cells = {
        {"<color=black>DB Clear</color>",
         [](Screen&) {
             // The old data goes first and the default tables are made after it; in the other
             // order the new tables would be lost. The tables are requested even when there is no
             // database instance to clear.
             if (::Database* db = ::Database::Instance())
                 db->delete_();
             RequestHelper::createDefaultTable();
         }},
        {"LaunchAPI", [](Screen& s) { RequestHelper::getAssetBundles(R(s)); }},
        {"SendRedisAPI", [](Screen& s) { RequestHelper::sendRedis(R(s)); }},
        {nullptr, nullptr},
        {"ShowInformation", [](Screen& s) { s.IsViewInfomation = !s.IsViewInfomation; }},
    };
    return cells;
}

const std::vector<UI_RequestTest::Button>& LoggedInCells() {
    // The cells for a player who is logged in and already has a character. Many act on the id in
    // the text field, and most of those do nothing when no such row is in the local store.
    static const std::vector<UI_RequestTest::Button> cells = {
        {"<color=black>LoginAPI(reloaded)</color>", [](Screen& s) { RequestHelper::login(R(s), false); }},
        {"Initialize Purchae",
         [](Screen& s) {
             if (Obj<Tovrin1::Sys::Purchase> purchase = Tovrin1::Sys::Purchase::Instance()) {
                 Screen::LogInfo("---------Initialize Purchae---------");
                 purchase->initializePurchae(R(s).get());
             }
         }},
        {"Buy Item",
         [](Screen&) {
             Obj<Tovrin1::Sys::Purchase> purchase = Tovrin1::Sys::Purchase::Instance();
             // The purchase starts if the wrapper exists and reports support; otherwise the click
             // has no effect and leaves no log line.
             if (purchase != nullptr && purchase->isSupported()) {
                 Screen::LogInfo("---------Start Buy Item---------");
                 purchase->purchase(Screen::TEST_PRODUCT_ID, "");
             }
         }},
        {"RecoverySupporter",
         [](Screen& s) {
             Supporter supporter;
             supporter.Id = std::string("185");
             RequestHelper::recoverySupporter(R(s), supporter, nullptr);
         }},
        {"StartRaidMission", [](Screen& s) { RequestHelper::startMission(R(s), std::string("1"), nullptr); }},
        {"StartRaidMissionRescue",
         [](Screen& s) {
             auto raid = std::make_shared<RescueRaid>();
             raid->UserId = std::string("1111111");
             if (gv* values = gv::Instance())
                 values->SelectedRescueRaidData = raid;
             RequestHelper::startMission(R(s), std::string("1"), nullptr);
         }},
        {"EndRaidMission", [](Screen& s) { EndRaid(s, false, false); }},
        {"EndRaidMissionKill", [](Screen& s) { EndRaid(s, false, true); }},
        {"EndRaidMissionRescue", [](Screen& s) { EndRaid(s, true, false); }},
        {"EndRaidMissionRescueKill", [](Screen& s) { EndRaid(s, true, true); }},
        {"AddRaidReward",
         [](Screen& s) { RequestHelper::addRaidReward(R(s), std::string("10000077"), std::string("2912849")); }},
        {"AddRaidRouletteReward",
         [](Screen& s) { RequestHelper::addRaidRouletteReward(R(s), std::string("1"), {}, {}, {}, {}); }},
        {"SendRescue", [](Screen& s) { RequestHelper::sendRescueRequest(R(s), Text(s)); }},
        {"ReceiveAchievementAPI",
         [](Screen& s) {
             Achievement achievement;
             achievement.Id = std::string("1");
             RequestHelper::receiveAchievement(R(s), achievement);
         }},
        {"AcceptFriendAPI", [](Screen& s) { RequestHelper::acceptFriend(R(s), Text(s)); }},
        {"AddRewardAPI",
         [](Screen& s) {
             // Uses the mission remembered by StartMissionAPI, so that button has to find a
             // mission first. The later cell with the same label looks its mission up from the
             // text field instead.
             if (s.CurrentMission == nullptr)
                 return;
             RequestHelper::addReward(
                 R(s), *s.CurrentMission, Rewards({{1, CONSUME, 0, 1}, {1, CONSUME, 1, 1}, {1, CONSUME, 2, 1}}),
                 Rewards({{0, NONE, 0, 0}, {0, NONE, 1, 0}, {27, CONSUME, 2, 1}}), ThreeEmpty(), ThreeEmpty());
         }},
        {"ChangeEquipBikeAPI",
         [](Screen& s) {
             // A row is needed and not just its id, so an id that is missing from the local store
             // sends nothing.
             if (auto bike = First<Bike>(IdIs(Text(s))))
                 RequestHelper::changeEquipBike(R(s), *bike, -1);
         }},
        {"ChangeEquipWeaponAPI",
         [](Screen& s) {
             if (auto weapon = First<Weapon>(IdIs(Text(s))))
                 RequestHelper::changeEquipWeapon(R(s), *weapon, -1);
         }},
        {"ChangeEquipOrbiumAPI",
         [](Screen& s) {
             // Raised before the request, since the selling button and the plain list button use
             // the same reply handler and the flag marks what this list is for.
             s.IsChangeEquipOrbium = true;
             RequestHelper::getOrbiumList(ListOf<Orbium>(s, &RP::onGetOrbiumList));
         }},
        {"ChangeCostumeAPI",
         [](Screen&) {
             const ::User* my = My();
             if (my == nullptr)
                 return;
             // A player without a costume gives an empty id, NotCurrent then returns nothing, and
             // the click ends in the log line below. The user handed to the callback is ignored:
             // onGetUserData takes no argument.
             if (auto costume = NotCurrent<Costume>(my->Costume != nullptr ? my->Costume->Id : NString()))
                 RequestHelper::changeCostume([](std::shared_ptr<::User>) { RP::onGetUserData(); }, *costume);
             else
                 Screen::LogInfo("[UI_RequestTest] Not found change costume...");
         }},
        {"ChangeUserIconAPI",
         [](Screen&) {
             const ::User* my = My();
             if (my == nullptr)
                 return;
             if (auto icon = NotCurrent<UserIcon>(my->UserIcon != nullptr ? my->UserIcon->Id : NString()))
                 RequestHelper::changeUserIcon([](std::shared_ptr<::User>) { RP::onGetUserData(); }, *icon);
             else
                 Screen::LogInfo("[UI_RequestTest] Not found change icon...");
         }},
        {"ChangeProtectedOrbiumAPI",
         [](Screen& s) {
             int64_t id = 0;
             // The number is parsed as a check on the input, with the range of a 32-bit integer;
             // the lookup below uses the text itself. "abc" ends in the error line before the
             // store is touched.
             if (!ParseInt(Text(s), id, INT32_MIN, INT32_MAX)) {
                 Screen::LogError("リクエストパラメータが不正です");
                 return;
             }
             if (auto orbium = First<Orbium>(IdIs(Text(s))))
                 RequestHelper::changeProtectedOrbium(R(s), std::make_shared<Orbium>(*orbium));
         }},
        {"ContinueMissionAPI", [](Screen& s) { RequestHelper::continueMission(R(s), 0); }},
        {"CreateWeapon", [](Screen& s) { CreateFromUnlock<UnlockWeapon>(s, "1", "---Not Have UnlockedWeapon---"); }},
        {"CreateBike", [](Screen& s) { CreateFromUnlock<UnlockBike>(s, "3", "---Not Have UnlockedBike---"); }},
        {"DecomposeWeapon", [](Screen& s) { DecomposeUnequipped<Weapon>(s, "2", "---Not Have Weapon---"); }},
        {"CreateBike", [](Screen& s) { CreateFromUnlock<UnlockBike>(s, "3", "---Not Have UnlockedBike---"); }},
        {"DecomposeBike", [](Screen& s) { DecomposeUnequipped<Bike>(s, "4", "---Not Have Bike---"); }},
        {"EndMissionAPI",
         [](Screen& s) {
             ::EndMissionRequest::MissionResultBase result;
             result.ClearTime = 60.0f;
             result.CoolActionCount = 10;
             result.TotalDamageCount = 8; // the result record's damage count
             // The mission is built by hand with nothing but an id, so this request does not
             // depend on the local store.
             Mission mission;
             mission.Id = std::string("99990008");
             RequestHelper::endMission(R(s), mission, {1, 0, 0}, result);
         }},
        {"RetireMissionAPI",
         [](Screen& s) {
             const ::User* my = My();
             if (my == nullptr)
                 return;
             Mission mission;
             mission.Id = std::string("2");
             Screen::LogInfo("===start RetireMission===");
             // Shows the amount held in the session before the request is sent.
             Screen::LogInfo("===now gasoline is " + std::to_string(my->Gasoline) + "===");
             RequestHelper::retireMission(R(s), mission);
         }},
        {"AddRewardAPI",
         [](Screen& s) {
             auto mission = First<Mission>(IdIs(Text(s)));
             if (!mission)
                 return;
             RequestHelper::addReward(R(s), *mission,
                                      Rewards({{27, CONSUME, 5, 1}, {1, CONSUME, 6, 1}, {2, CONSUME, 7, 1}}),
                                      Rewards({{0, NONE, 5, 0}, {0, NONE, 6, 0}, {0, NONE, 7, 0}, {27, CONSUME, 8, 1}}),
                                      ThreeEmpty(), ThreeEmpty());
         }},
        {"EvolveOrbiumAPI",
         [](Screen& s) {
             int64_t n = 0;
             // The upper limit is one below the largest 64-bit value, because n + 1 is computed
             // further down and must not overflow.
             if (!ParseInt(Text(s), n, INT64_MIN, INT64_MAX - 1))
                 return;
             auto first = First<Orbium>(IdIs(Text(s)));
             if (!first)
                 return;
             // An evolution takes both orbiums: without the second row nothing is sent.
             auto second = First<Orbium>(IdIs(std::to_string(n + 1)));
             if (!second)
                 return;
             // `&*second` points into a local optional, so the pointer is valid until this lambda
             // returns and no longer.
             RequestHelper::evolveOrbium(R(s), *first, &*second, nullptr);
         }},
        {"GetDeveloperPayloadAPI",
         [](Screen& s) { RequestHelper::getDeveloperPayload(R(s), std::string(Screen::TEST_PAYLOAD_PRODUCT_ID)); }},
        {"InputSerialCodeAPI",
         [](Screen& s) { RequestHelper::inputSerialCode(R(s), std::string(Screen::SAMPLE_SERIAL_CODE)); }},
        {"InputInviteCodeAPI", [](Screen& s) { RequestHelper::inputInviteCode(R(s), std::string()); }},
        {"ReceiveGiftAPI(all)",
         [](Screen& s) {
             // Marks the coming list as one to be received; getGiftListIF asks for the same list
             // with the same two handlers.
             s.IsReceiveGift = true;
             RequestHelper::getGiftList(ListOf<Gift>(s, &RP::onGetGiftList, &RP::onGetGiftListFailed));
         }},
        {"KeepAliveAPI", [](Screen& s) { RequestHelper::keepAlive(R(s)); }},
        {"RejectFriendAPI",
         [](Screen& s) {
             FriendRowLater<Friend>(s, [](auto l, const Friend& f) { RequestHelper::rejectFriend(l, f); });
         }},
        {"RequestCancelFriendAPI",
         [](Screen& s) {
             FriendRowLater<FriendRequest>(
                 s, [](auto l, const FriendRequest& f) { RequestHelper::requestCancelFriend(l, f); });
         }},
        {"RequestFriendAPI",
         [](Screen& s) {
             ::OtherUser user;
             // Here the id goes to the server as typed, with no lookup, because the player asked
             // need not be in the local store.
             user.UserId = Text(s);
             RequestHelper::requestFriend(R(s), user);
         }},
        {"RequestRejectFriendAPI",
         [](Screen& s) {
             FriendRowLater<FriendRequest>(
                 s, [](auto l, const FriendRequest& f) { RequestHelper::requestRejectFriend(l, f); });
         }},
        {"SellOrbiumAPI",
         [](Screen& s) {
             s.IsSellOrbium = true;
             RequestHelper::getOrbiumList(ListOf<Orbium>(s, &RP::onGetOrbiumList));
         }},
        {"SellMaterialAPI",
         [](Screen& s) {
             Item first, second;
             // Two materials known by id alone, sent with the amounts 2 and 1.
             first.Id = std::string("1");
             second.Id = std::string("2");
             RequestHelper::sellMaterial(R(s), {::SellMaterialRequest::SellMaterial::create(first, 2),
                                                ::SellMaterialRequest::SellMaterial::create(second, 1)});
         }},
        {"StartMissionAPI",
         [](Screen& s) {
             auto mission = First<Mission>(IdIs(Text(s)));
             // Written before the checks below, so AddRewardAPI sees the mission even if no
             // supporter is found. An unknown id clears the remembered mission instead of leaving
             // the previous one.
             s.CurrentMission = mission ? std::make_shared<Mission>(*mission) : nullptr;
             auto supporter = First<Supporter>({});
             if (!mission || !supporter)
                 return;
             // Changes the copy held by this lambda; nothing is written back to the store.
             supporter->Id = std::string("0");
             RequestHelper::startMission(R(s), *mission, &*supporter);
         }},
        {"StartEventMissionAPI",
         [](Screen& s) {
             auto supporter = First<Supporter>({});
             Mission mission;
             mission.Id = std::string("99990008");
             // The supporter is optional here and null is passed when there is none, while
             // StartMissionAPI stops without one.
             RequestHelper::startMission(R(s), mission, supporter ? &*supporter : nullptr);
         }},
        {"StrengthenBikeAPI",
         [](Screen& s) {
             if (auto bike = Equipped<Bike>())
                 RequestHelper::strengthenBike(R(s), *bike, 1, std::nullopt, nullptr);
         }},
        {"StrengthenWeaponAPI",
         [](Screen& s) {
             auto weapon = Equipped<Weapon>();
             // Without an equipped weapon the click stops here, before the ticket is looked for.
             if (!weapon) {
                 Screen::LogInfo("---Not Have Weapon---");
                 return;
             }
             NoteTicket("1");
             RequestHelper::strengthenWeapon(R(s), *weapon, 1, std::nullopt, nullptr);
         }},
        {"<color=yellow>getUserDataIF</color>",
         [](Screen&) { RequestHelper::getUserData([](std::shared_ptr<::User>) { RP::onGetUserData(); }); }},
        {"StrengthenOrbiumAPI",
         [](Screen& s) {
             // The base is the first orbium marked as equipped and the material is the one named
             // in the text field. Both rows must exist, or nothing is sent.
             auto base = First<Orbium>({Column("is_equipped", int64_t(1), Cond::Eq)});
             if (!base)
                 return;
             TavroEngine::Debug::Log((base->Id.value_or("") + "--------------- baseorbiumID").c_str());
             auto material = First<Orbium>(IdIs(Text(s)));
             if (!material)
                 return;
             RequestHelper::strengthenOrbium(R(s), *base, {&*material});
         }},
        {"useCrystalAPI", [](Screen& s) { RequestHelper::useCrystal(R(s), SHOP_EXTEND_FRIEND, nullptr); }},
        {"GetAssistantRequestAPI", [](Screen& s) { RequestHelper::getAssistantRequest(R(s)); }},
        {"GetWeaponLibrary", [](Screen& s) { RequestHelper::getWeaponLibrary(R(s)); }},
        {"GetOrbiumLibraryRequesttAPI", [](Screen& s) { RequestHelper::getOrbiumLibrary(R(s)); }},
        {"GetRaidRanking", [](Screen&) {}},
        {"GetVersusRanking", [](Screen&) {}},
        {"GetChallengeRanking", [](Screen&) {}},
        {"GetWeekMission", [](Screen& s) { EventMissions(s, GameEnum::EventCategory::Dayly); }},
        {"GetGuerrillaMission", [](Screen& s) { EventMissions(s, GameEnum::EventCategory::Guerrilla); }},
        {"GetChallengeMission", [](Screen& s) { EventMissions(s, GameEnum::EventCategory::Challenge); }},
        {"PreComposition", [](Screen& s) { RequestHelper::preComposition(R(s), std::string(), 0, 0, std::nullopt); }},
    };
    return cells;
}

const std::vector<UI_RequestTest::Button>& CommonCells() {
    // These cells are shown in each login state. Most of them ask for a list through ListOf, with
    // a failure handler where the reply object has one for that list.
    static const std::vector<UI_RequestTest::Button> cells = {
        {"getMissionListIF",
         [](Screen& s) { RequestHelper::getMissionList(ListOf<Mission>(s, &RP::onGetMissionList)); }},
        {"getGimmickListIF",
         [](Screen& s) {
             RequestHelper::getMissionGimmickList(ListOf<Gimmick>(s, &RP::onGetMissionGimmickList), std::string("1"));
         }},
        {"getGiftListIF",
         [](Screen& s) { RequestHelper::getGiftList(ListOf<Gift>(s, &RP::onGetGiftList, &RP::onGetGiftListFailed)); }},
        {"getReceivedGiftListIF",
         [](Screen& s) {
             RequestHelper::getReceivedGiftList(
                 ListOf<ReceivedGift>(s, &RP::onGetReceivedGiftList, &RP::onGetReceivedGiftListFailed));
         }},
        {"getWeaponListIF",
         [](Screen& s) {
             // Lowered first, so the shared weapon list handler treats this as a plain listing.
             s.IsChangeWeapon = false;
             RequestHelper::getWeaponList(ListOf<Weapon>(s, &RP::onGetWeaponList, &RP::onGetWeaponListFailed));
         }},
        {"getOrbiumListIF",
         [](Screen& s) {
             // Both flags may still be up from the sell and equip buttons, which use the same
             // handler. Lowering them makes this a plain listing that acts on no orbium.
             s.IsSellOrbium = false;
             s.IsChangeEquipOrbium = false;
             RequestHelper::getOrbiumList(ListOf<Orbium>(s, &RP::onGetOrbiumList));
         }},
        {"getItemListIF",
         [](Screen& s) { RequestHelper::getItemList(ListOf<Item>(s, &RP::onGetItemList, &RP::onGetItemListFailed)); }},
        {"getBikeListIF",
         [](Screen& s) { RequestHelper::getBikeList(ListOf<Bike>(s, &RP::onGetBikeList, &RP::onGetBikeListFailed)); }},
        {"getUserCostumeIF",
         [](Screen& s) {
             RequestHelper::getUserCostumeList(
                 ListOf<Costume>(s, &RP::onGetUserCostumeList, &RP::onGetUserCostumeListFailed));
         }},
        {"getShopItemListIF",
         [](Screen& s) { RequestHelper::getShopItemList(ListOf<ShopItem>(s, &RP::onGetShopItemList)); }},
        {"changeName", [](Screen& s) { RequestHelper::changeName(R(s), Text(s)); }},
        {"changeNationality", [](Screen& s) { RequestHelper::changeNationality(R(s), Text(s)); }},
        {"getMaterial",
         [](Screen& s) {
             RequestHelper::getMaterialList(ListOf<Item>(s, &RP::onGetMaterialList, &RP::onGetMaterialListFailed));
         }},
        {"getUnlockBikeList",
         [](Screen& s) {
             RequestHelper::getUnlockBikeList(
                 ListOf<UnlockBike>(s, &RP::onGetUnlockBikeList, &RP::onGetUnlockBikeListFailed));
         }},
        {"getUnlockWeaponList",
         [](Screen& s) {
             RequestHelper::getUnlockWeaponList(
                 ListOf<UnlockWeapon>(s, &RP::onGetUnlockWeaponList, &RP::onGetUnlockWeaponListFailed));
         }},
        // The search kinds: by id (0) and the recommended players (1), both under one label.
        {"searchUserRequestTypeId", [](Screen& s) { RequestHelper::searchUser(R(s), 0, Text(s)); }},
        {"searchUserRequestTypeId", [](Screen& s) { RequestHelper::searchUser(R(s), 1, Text(s)); }},
    };
    return cells;
}

} // namespace

// Puts the grid together for the current state: the top cells, then the part that depends on the
// login, then the common cells. Logged out, that is 5 + 1 + 17 = 23 cells. The lists are copied,
// so the changed label below does not touch the shared static one.
std::vector<UI_RequestTest::Button> UI_RequestTest::buttons() {
    std::vector<Button> list = TopCells();
    if (IsViewInfomation)
        list[4].label = "HideInfomration";
    // There are three cases: not logged in offers the login alone, a newcomer the character
    // creation alone, and any other state the full block. LoginState is looked at only after
    // isLogin, so its value does not matter while logged out.
    if (!isLogin) {
        list.push_back({"<color=red>LoginAPI</color>", [](Screen& s) { RequestHelper::login(R(s), false); }});
    } else if (LoginState == UserState::Newer) {
        list.push_back({"<color=red>CreateCharacterAPI</color>",
                        [](Screen& s) { RequestHelper::createCharacter(R(s), std::string("hoge"), false); }});
    } else {
        const auto& block = LoggedInCells();
        list.insert(list.end(), block.begin(), block.end());
    }
    const auto& common = CommonCells();
    list.insert(list.end(), common.begin(), common.end());
    return list;
}

// ---- life

std::shared_ptr<UI_RequestTest::Replies> UI_RequestTest::replies() {
    // Made on first use and then kept, so the requests share one object. OnDestroy relies on this
    // when it compares addresses.
    if (m_Replies == nullptr)
        m_Replies = std::make_shared<Replies>(Obj<UI_RequestTest>(this));
    return m_Replies;
}

// The screen's lines go to the game's logger, which decides where they appear: errors reach the engine log, info
// lines only a watcher (none in the game).
void UI_RequestTest::LogInfo(std::string_view line) {
    Logger::info(line);
}

void UI_RequestTest::LogError(std::string_view line) {
    Logger::error(line);
}

void UI_RequestTest::Start() {
    // The field starts with "0", so the number checks and lookups have text to work on before
    // anything is typed.
    requestNumText = System::String(u"0");
    isLogin = false;
    LoginState = UserState::None;
    IsSellOrbium = false;
    IsChangeEquipOrbium = false;
    // Entered from the boot's debug entry, before any title has opened the local store.
    RequestHelper::openLocalDatabase();
    // The order inside the handler matters: the old data is deleted, the default tables are made,
    // and then the environment row is written, which needs its table. The lambda captures nothing
    // and gets the screen as an argument.
    isModifiedEnvironment(*this, [](UI_RequestTest&, bool modified) {
        if (!modified)
            return;
        if (::Database* db = ::Database::Instance())
            db->delete_();
        RequestHelper::createDefaultTable();
        updateEnvironment();
    });
}

void UI_RequestTest::isModifiedEnvironment(UI_RequestTest& screen, ModifiedEnvironmentHandler handler) {
    // The handler is called directly, so its work is finished when this method returns and Start
    // needs no further waiting.
    handler(screen, true);
}

void UI_RequestTest::updateEnvironment() {
    ::Database* db = ::Database::Instance();
    if (db == nullptr)
        return;
    // Records the server address now in use under the key "prev_environment". The table name and
    // the values come from the row itself, so this code names no columns.
    const Config row = Config::createConfig(std::string("prev_environment"), GameConfig::Game_Server_Url());
    std::vector<std::string> sql{TavroLibs::SqlBuilder::replace(row.TableName(), row.serialize())};
    // The statement list is moved into the call, and the log line is written from the callback
    // once the statement has been executed.
    db->execute(std::move(sql), ::DatabaseExecuteCallback([] { LogInfo("環境切り替え完了"); }));
}

void UI_RequestTest::Update() {
    // The cube is optional. It turns by a fixed step per frame, so its speed follows the frame
    // rate, unlike a turn scaled by the frame time.
    if (cube != nullptr)
        cube->transform()->Rotate(0, 0, 1);
}

void UI_RequestTest::OnDestroy() {
    // The purchase wrapper keeps a plain pointer to its notification target: it must not outlive the screen.
    Obj<Tovrin1::Sys::Purchase> purchase = Tovrin1::Sys::Purchase::Instance();
    // Cleared only if the target is this screen's own reply object, so a target set by someone
    // else stays. Testing m_Replies directly, and not through replies(), avoids making a new
    // object during destruction.
    if (purchase != nullptr && m_Replies != nullptr && purchase->PurchaseNotify == m_Replies.get())
        purchase->PurchaseNotify = nullptr;
}

// ---- layout

UI_RequestTest::Cell UI_RequestTest::placeCell(std::string label) {
    // Moves to the next column before placing, not after, so a column that is exactly full does
    // not open an empty one. With RowNum 10, the eleventh cell is the first to land in column 2.
    if (Row >= RowNum) {
        Row = 0;
        ++Col;
    }
    Cell cell;
    // Col counts from 1 and Row from 0, and a margin stands before each column and row. With a
    // width of 200 and a margin of 10, column 1 starts at x = 10 and column 2 at 2 * 10 + 200 =
    // 220.
    cell.x = float(Col * ButtonMarginX + (Col - 1) * ButtonWidth);
    cell.y = float((Row + 1) * ButtonMarginY + Row * ButtonHeight);
    cell.width = float(ButtonWidth);
    cell.height = float(ButtonHeight);
    cell.label = std::move(label);
    ++Row;
    return cell;
}

std::vector<UI_RequestTest::Cell> UI_RequestTest::layoutCells() {
    // Starts from the same position as OnGUI and walks the same list, so it gives the same cells
    // without drawing. The two share Col and Row, which is why each resets them before it begins.
    Col = 1;
    Row = 0;
    std::vector<Cell> cells;
    for (const Button& b : buttons())
        cells.push_back(placeCell(b.label != nullptr ? b.label : ""));
    return cells;
}

std::string UI_RequestTest::informationText() const {
    const gv* values = gv::Instance();
    // An empty text stands for three cases: the information is switched off, there are no session
    // values, or there is no player yet.
    if (!IsViewInfomation || values == nullptr || values->My == nullptr)
        return {};
    const ::User& my = *values->My;
    const std::string icon = my.UserIcon != nullptr ? my.UserIcon->Id.value_or("") : std::string();
    const std::string costume = my.Costume != nullptr ? my.Costume->Id.value_or("") : std::string();
    // The shared key is shown as asterisks, one for each byte: a key of 16 bytes gives 16 of them,
    // and a missing key leaves the line empty. This still tells a tester whether a key is set.
    return "USER ID : " + my.UserId.value_or("") + "\nICON ID : " + icon + "\nCOSTUME ID : " + costume +
           "\nSHARED KEY : " + std::string(values->SharedKey.value_or("").size(), '*');
}

void UI_RequestTest::OnGUI() {
    using TavroEngine::GUI;
    using TavroEngine::Rect;
    Col = 1;
    Row = 0;
    // The grid is rebuilt in every pass: a click that changes the state moves the later cells on the next pass.
    const std::vector<Button> list = buttons();
    for (const Button& b : list) {
        const Cell cell = placeCell(b.label != nullptr ? b.label : "");
        const Rect r(cell.x, cell.y, cell.width, cell.height);
        if (b.label == nullptr) {
            // The edited text is stored at once, so a button drawn later in the same pass reads
            // the new content. The length is capped at TEXT_FIELD_MAX.
            requestNumText = GUI::TextField(r, requestNumText, TEXT_FIELD_MAX);
            continue;
        }
        // An action that raises ends this pass: the GUI pass logs the exception with this behaviour as its context,
        // and the next event draws the whole grid again.
        if (GUI::Button(r, System::String::FromUTF8(cell.label)))
            b.action(*this);
    }
    // Drawn in each pass, with an empty text while there is nothing to show.
    GUI::Label(Rect(10, 0, 500, 200), System::String::FromUTF8(informationText()));
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_RequestTest, "", "Tovrin1.dll") {
    // The grid's measures, the text and the cube are registered as fields. The login state and the
    // list flags are not among them; Start sets isLogin, LoginState and the two orbium flags
    // itself.
    klass.Fields<&UI_RequestTest::ButtonWidth, &UI_RequestTest::ButtonHeight, &UI_RequestTest::ButtonMarginX,
                 &UI_RequestTest::ButtonMarginY, &UI_RequestTest::RowNum, &UI_RequestTest::requestNumText,
                 &UI_RequestTest::cube>();
}
