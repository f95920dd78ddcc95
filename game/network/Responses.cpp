/*
 * Turns the replies to launch, login, character creation, keep-alive, sync and mission calls into
 * values in gv, members of the response object and rows of the local database. Each success()
 * first reads members straight from the reply, so a failing read leaves the values stored before
 * it in place. Apart from the launch reply, which completes at once, the replies then hand SQL and
 * "tables" to an asynchronous chain whose last step calls `complete`. Callbacks that need the
 * reply later hold a shared copy of it, and those that capture `this` need the response object to
 * live until the chain ends. The sync and mission replies also share gv.IsLastLoginSync, which
 * decides which of them writes the server time.
 */
#include "game/network/Responses.h"

#include "game/data/db/Database.h"
#include "game/data/model/Mission.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/GameSetting.h"
#include "game/data/session/gv.h"
#include "game/data/util/DebugUtils.h"
#include "game/data/util/Logger.h"
#include "game/network/PlatformServices.h"
#include "game/network/RegularHttpRequest.h"
#include "game/network/RequestHelper.h"
#include "platform/runtime/Exception.h"

namespace Tovrin1::Network {

namespace {
// A missing database instance becomes a NullReferenceException, which a caller can catch, where
// dereferencing the null pointer could not be caught.
Database& TheDatabase() {
    Database* db = Database::Instance();
    if (!db)
        throw System::NullReferenceException();
    return *db;
}
} // namespace

// The bundle list is rebuilt from nothing: entries of an earlier launch are dropped first, and
// each name is stored as soon as its version parses. A bad version therefore leaves the entries
// read before it in the list and ends the method before AppleJudging is set.
void LaunchResponse::success(HttpRequestCompleteCallback complete, const DefaultField&, const ReplyMap& response) {
    AssetBundleList.clear();
    for (const auto& [name, entry] : Reply::Map(response["asset_bundle"]).Entries()) {
        // The version is read as text and wrapped again for the parse, so a null version is
        // reported as a null argument before any number parsing is tried.
        NString version = ReplyRead::Text(Reply::Map(entry)["version"]);
        if (!version)
            throw System::ArgumentNullException();
        AssetBundleList[name] = ReplyRead::ParsedInt(ReplyValue(*version));
    }
    requireMembers(response, {"apple_judging"});
    AppleJudging = ReplyRead::Boolean(response["apple_judging"]);
    Logger::info(AppleJudging ? "Apple Judge ." : "Not Apple Judge .");
    if (const ReplyValue* url = response.Find("data_backup_help_url"))
        gv::Instance()->DataBuckupHelpUrl = ReplyRead::Text(*url);
    complete();
}

// Fills gv from the reply, prepares the local database, then runs the queued statements, commits
// "tables" and completes. Optional members follow different rules when absent: some get a default,
// others keep the value gv already has, so check which one applies before moving a read.
void LoginResponse::success(HttpRequestCompleteCallback complete, const DefaultField&, const ReplyMap& response) {
    gv& g = *gv::Instance();
    requireMembers(response, {"session_id", "shared_key", "one_recover_gasoline_time", "keep_alive_second", "free_jem",
                              "not_free_jem", "recover_supporter_gem", "invite_limit"});
    gemCounts(response);
    g.SessionId = ReplyRead::Text(response["session_id"]);
    g.SharedKey = ReplyRead::Text(response["shared_key"]);
    // Goes through text first so that a null raises ArgumentNullException here and does not reach
    // ParsedInteger.
    NString gasoline = ReplyRead::Text(response["one_recover_gasoline_time"]);
    if (!gasoline)
        throw System::ArgumentNullException();
    g.OneRecoverGasolineTime = ReplyRead::ParsedInteger(ReplyValue(*gasoline));
    g.KeepAliveSecond = ReplyRead::ParsedFloat(response["keep_alive_second"]);
    g.RecoverSupporterGem = ReplyRead::ParsedInteger(response["recover_supporter_gem"]);
    g.ContinueMissionGem = ReplyRead::ParsedInteger(response["continue_mission_gem"]);
    // The sender lives on the scene's persistent object; a login without it (a tool, the calls alone) sets nothing.
    if (const Obj<RegularHttpRequest> sender = RegularHttpRequest::Instance(); sender != nullptr)
        sender->setInterval(g.KeepAliveSecond);

    // prices and targets are parallel: the key at index i fills the field at index i, as index 8
    // pairs "recover_gasoline_gem" with RecoverGasolineGem. Add or remove entries in both at the
    // same position, because the loop takes its bound from prices alone.
    static const char* const prices[] = {"extend_weapon_gem",   "extend_bike_gem",     "extend_orbium_gem",
                                         "extend_friend_gem",   "extend_weapon_count", "extend_bike_count",
                                         "extend_orbium_count", "extend_friend_count", "recover_gasoline_gem",
                                         "extend_weapon_limit", "extend_bike_limit",   "extend_orbium_limit"};
    int64_t* targets[] = {&g.ExtendWeaponGem,    &g.ExtendBikeGem,     &g.ExtendOrbiumGem,   &g.ExtendFriendGem,
                          &g.ExtendWeaponCount,  &g.ExtendBikeCount,   &g.ExtendOrbiumCount, &g.ExtendFriendCount,
                          &g.RecoverGasolineGem, &g.ExtendWeaponLimit, &g.ExtendBikeLimit,   &g.ExtendOrbiumLimit};
    // All the keys are checked before the first value is stored.
    for (const char* key : prices)
        DebugUtils::Assert(response.ContainsKey(key));
    for (size_t i = 0; i < std::size(prices); ++i)
        *targets[i] = ReplyRead::ParsedInteger(response[prices[i]]);

    // Local database clearing.
    auto statements = std::make_shared<std::vector<std::string>>();
    requireMembers(response, {"cache_clear"});
    // A nonzero value clears local data in one of two ways. With a filled "cache_clear_tables",
    // the listed tables get recreate statements that are only queued here and run at the end of
    // the login. With the list absent or empty, the whole database is deleted at once and
    // LoginSendServerTime is reset with it.
    if (ReplyRead::Integer(response["cache_clear"]) != 0) {
        const ReplyList* tables = nullptr;
        // An absent member means no list, but one that is present without being a list is a
        // failure; it does not fall back to deleting the whole database.
        if (const ReplyValue* t = response.Find("cache_clear_tables")) {
            tables = t->AsList();
            if (!tables)
                throw System::NullReferenceException();
        }
        if (tables && !tables->empty()) {
            for (const ReplyValue& name : *tables)
                for (std::string& sql : Database::recreate(Reply::TextForm(name)))
                    statements->push_back(sql);
        } else {
            TheDatabase().delete_();
            g.LoginSendServerTime = std::string();
        }
    }
    // Only a member that is present and null gives false; an absent member counts as true, the
    // same as one with a value.
    if (const ReplyValue* b = response.Find("birth_year_month"))
        g.IsBirthYearMonth = !b->IsNull();
    else
        g.IsBirthYearMonth = true;
    g.FeverTimeSpan = ReplyRead::ParsedInt(response["fever_time_time"]);
    g.IsUsableSomeCooperation = ReplyRead::Flag(response["usable_some_cooperation"]);
    // An absent flag counts as true, so a feature is off only when the reply says so.
    auto flagOr = [&](const char* key) {
        const ReplyValue* v = response.Find(key);
        return v ? ReplyRead::Flag(*v) : true;
    };
    g.IsUsableAutoPlay = flagOr("usable_auto_play");
    g.IsUsableItemExcahnge = flagOr("usable_item_exchange");
    g.IsUsableAlwaysRoulette = flagOr("usable_always_roulette");
    requireMembers(response, {"purchase_amount"});
    g.PurchaseAmount = ReplyRead::ParsedInt(response["purchase_amount"]);
    const ReplyValue* display = response.Find("is_display_purchase_amount");
    g.IsDisplayPurchaseAmount = display ? ReplyRead::Boolean(*display) : false;
    // An absent time clears the earlier one, whereas an absent "information_url" below leaves the
    // earlier address in gv.
    const ReplyValue* infoTime = response.Find("information_update_time");
    g.InformationUpdateTime = infoTime ? ReplyRead::Text(*infoTime) : std::nullopt;
    if (const ReplyValue* url = response.Find("information_url"))
        g.InformationUrl = ReplyRead::Text(*url);
    // The list is completed before it is assigned, so gv keeps its previous list if an element
    // fails to convert.
    if (const ReplyValue* keys = response.Find("promotion_code_product_key")) {
        auto list = std::make_shared<std::vector<NString>>();
        for (const ReplyValue& key : Reply::List(*keys))
            list->push_back(Reply::TextForm(key));
        g.PromotionCodeProductKey = list;
    }
    loginBonus(response);
    g.UsableInvite = flagOr("usable_invite");
    g.UsableFacebook = flagOr("usable_facebook");
    if (const ReplyValue* limit = response.Find("invite_limit"))
        g.InviteLimit = ReplyRead::ParsedInteger(*limit);
    invitation(response);
    rankingEvent(response);
    // The defaults form an empty period: with both dates absent, the start is MaxValue and the end
    // is MinValue, so no moment lies between them.
    const ReplyValue* raidStart = response.Find("raid_start_date");
    g.RaidStartDate = raidStart ? ReplyRead::Date(*raidStart) : System::DateTime::MaxValue();
    const ReplyValue* raidEnd = response.Find("raid_end_date");
    g.RaidEndDate = raidEnd ? ReplyRead::Date(*raidEnd) : System::DateTime::MinValue();
    const ReplyValue* rewardEnd = response.Find("add_raid_reward_end_date");
    g.AddRaidRewardEndDate = rewardEnd ? ReplyRead::Date(*rewardEnd) : System::DateTime::MinValue();
    raidEncounterWindow(response);
    // The record has to be set before the log line, which reads the id through g.My.
    if (const ReplyValue* user = response.Find("user")) {
        userRecord(*user);
        Logger::info("UserID -> " + g.My->UserId.value_or(""));
    }
    if (const ReplyValue* first = response.Find("first_mission_id"))
        g.FirstMissionId = Reply::TextForm(*first);
    const ReplyValue* interrupt = response.Find("is_roulette_interrupt");
    g.IsRouletteInterrupt = interrupt ? ReplyRead::Boolean(*interrupt) : false;
    const ReplyValue* interruptId = response.Find("interrupt_mission_id");
    // The id arrives as a number and is kept as text, so 12 becomes "12".
    g.InterruptMissionId = interruptId ? std::to_string(ReplyRead::Integer(*interruptId)) : std::string();
    const ReplyValue* eventMission = response.Find("is_event_mission");
    g.IsInterruptEventMission = eventMission ? ReplyRead::Boolean(*eventMission) : false;
    itemDescriptions(response);
    // Absent keeps the current coefficients; present but not a map, null included, ends the login
    // with an exception.
    if (const ReplyValue* dc = response.Find("damage_coefficient")) {
        const ReplyMap* map = dc->AsMap();
        if (!map)
            throw System::NullReferenceException();
        g.DamageCoefficientData = std::make_shared<DamageCoefficient>(*map);
    }
    g.MyLoginInterval->updateLoginInterval();
    g.MyLoginInterval->saveLoginTime();
    Tovrin1::AdTracker::sendEvent(GameConfig::AdTracking_Id_Login);

    // The player's state.
    requireMembers(response, {"tutorial_progress"});
    // Keeps the low 32 bits of the number and never fails on a large one: 4294967299 (2^32 + 3)
    // becomes 3 and counts as Created below.
    int32_t progress = int32_t(uint32_t(uint64_t(ReplyRead::Integer(response["tutorial_progress"]))));
    // From 3 upwards the player is Created and the local database is kept. Below that, a reply
    // without "user" gives Newer, one with "user" and progress 0 gives Unstarted_Tutorial, and one
    // with "user" and progress 1 or 2 gives Tutorial; these three start again from an empty
    // database. "fever_info" is read only for a Created player.
    if (progress >= 3) {
        State = UserState::Created;
        g.NowloadingProgressDivideNum = 3;
        g.NowloadingProgressDivideNumNow = 0;
        RequestHelper::createDefaultTable();
        if (const ReplyValue* fever = response.Find("fever_info"))
            feverInformation(*fever);
    } else {
        bool hasUser = response.ContainsKey("user");
        State = !hasUser ? UserState::Newer : progress == 0 ? UserState::Unstarted_Tutorial : UserState::Tutorial;
        g.NowloadingProgressDivideNum = hasUser ? 3 : 0;
        g.NowloadingProgressDivideNumNow = 0;
        // The delete must come before createDefaultTable, or it would remove the tables just
        // created. Statements queued by the cache clearing above still run after this, against the
        // new database.
        TheDatabase().delete_();
        RequestHelper::createDefaultTable();
    }

    // `response` is only a reference and the callbacks below may run after this method has
    // returned, so they share a copy.
    auto reply = std::make_shared<ReplyMap>(response);
    // The recreate statements run before the commit; in the other order they would wipe the rows
    // this reply brings.
    ownStatements(std::move(*statements), [this, reply, complete] {
        // "tables" is read by key without a presence test, so unlike in the character-creation
        // reply it is not optional here.
        commit((*reply)["tables"], [reply, complete] {
            const ReplyValue* url = reply->Find("support_url");
            // An absent and a null "support_url" both end in the configured default address.
            NString text = url ? ReplyRead::Text(*url) : std::nullopt;
            gv::Instance()->set_SupportUrl(text ? *text : GameConfig::Support_Url());
            complete();
        });
    });
}

namespace {
// Only an absent key gives the fallback. A member that is present, even as null, goes through the
// integer read and is not replaced.
template <class E> E EnumOr(const ReplyMap& response, const std::string& key, E fallback) {
    const ReplyValue* v = response.Find(key);
    return v ? E(Reply::ToInt32(ReplyValue(ReplyRead::Integer(*v)))) : fallback;
}
// An absent key gives an empty text, while a null member stays without a value, so callers can
// receive either.
NString TextOrEmpty(const ReplyMap& response, const std::string& key) {
    const ReplyValue* v = response.Find(key);
    return v ? ReplyRead::Text(*v) : NString(std::string());
}
} // namespace

// Sets the ticket, veyl and recovery item descriptions in gv. The numbered items are kept as
// parallel lists, one per property, where the same index means the same item; a new property needs
// its own list and one push per pass.
void LoginResponse::itemDescriptions(const ReplyMap& response) {
    gv& g = *gv::Instance();
    // Each prefix is joined with three suffixes, so "strengthen_ticket" yields
    // "strengthen_ticket_rarity" and so on. One more row here is enough to have all three loops
    // read a further ticket.
    std::pair<const char*, gv::ItemDescription*> tickets[] = {
        {"strengthen_material_ticket", &g.StrengthenMaterialTicket},
        {"strengthen_ticket", &g.StrengthenTicket},
        {"weapon_strengthen_ticket", &g.WeaponStrengthenTicket},
        {"bike_strengthen_ticket", &g.BikeStrengthenTicket},
        {"over_limit_ticket", &g.OverLimitTicket},
        {"weapon_over_limit_ticket", &g.WeaponOverLimitTicket},
        {"bike_over_limit_ticket", &g.BikeOverLimitTicket},
        {"orbium_evolve_ticket", &g.OrbiumEvolveTicket}};
    // All asset names, then all rarities, then all icon backgrounds.
    for (auto& [prefix, ticket] : tickets)
        ticket->AssetName = TextOrEmpty(response, std::string(prefix) + "_asset_name");
    for (auto& [prefix, ticket] : tickets)
        ticket->Rarity = EnumOr(response, std::string(prefix) + "_rarity", GameEnum::Rarity::None);
    for (auto& [prefix, ticket] : tickets)
        ticket->IconBackground =
            EnumOr(response, std::string(prefix) + "_icon_background", GameEnum::IconBackground(0));

    // Numbered entries until the first missing id; the veyl list counts from 1, the recovery list from 0.
    g.VeylComposeSupportItemId = std::make_shared<std::vector<NString>>();
    g.VeylComposeSupportItemAssetName = std::make_shared<std::vector<NString>>();
    g.VeylComposeSupportItemRarity = std::make_shared<std::vector<GameEnum::Rarity>>();
    g.VeylComposeSupportItemRank = std::make_shared<std::vector<int64_t>>();
    // Counting stops at the first gap: with ids 1, 2 and 4 in the reply, two items are stored and
    // the fourth is not looked at. The item numbered n lands at index n - 1.
    for (int n = 1;; ++n) {
        std::string suffix = std::to_string(n);
        const ReplyValue* id = response.Find("veyl_support_item_id_" + suffix);
        if (!id)
            break;
        g.VeylComposeSupportItemId->push_back(ReplyRead::Text(*id));
        // Once an id is present, its asset name and rarity are required, since they are read by
        // key with no fallback; only the rank may be left out.
        g.VeylComposeSupportItemAssetName->push_back(
            ReplyRead::Text(response["veyl_support_item_asset_name_" + suffix]));
        g.VeylComposeSupportItemRarity->push_back(GameEnum::Rarity(
            Reply::ToInt32(ReplyValue(ReplyRead::Integer(response["veyl_support_item_rarity_" + suffix])))));
        const ReplyValue* rank = response.Find("veyl_support_item_rank_" + suffix);
        // Without a rank the item's own number is used, so item 3 gets rank 3.
        g.VeylComposeSupportItemRank->push_back(rank ? ReplyRead::Integer(*rank) : int64_t(n));
    }
    g.VeylReleaseTool.AssetName = TextOrEmpty(response, "veyl_release_tool_asset_name");
    g.VeylReleaseToolName = TextOrEmpty(response, "veyl_release_tool_name");
    g.VeylReleaseTool.Rarity = EnumOr(response, "veyl_release_tool_rarity", GameEnum::Rarity::None);

    g.SupporterRecoveryItemId = std::make_shared<std::vector<NString>>();
    g.SupporterRecoveryItemAssetName = std::make_shared<std::vector<NString>>();
    g.SupporterRecoveryItemRarity = std::make_shared<std::vector<GameEnum::Rarity>>();
    g.SupporterRecoveryItemIconBackground = std::make_shared<std::vector<GameEnum::IconBackground>>();
    g.SupporterRecoveryItemEffectValue = std::make_shared<std::vector<int64_t>>();
    // Here the number equals the list index. If number 0 is missing, all five lists stay empty
    // even when higher numbers are present.
    for (int n = 0;; ++n) {
        std::string suffix = std::to_string(n);
        const ReplyValue* id = response.Find("supporter_recovery_item_id_" + suffix);
        if (!id)
            break;
        // Unlike EnumOr this has no fallback, so the rarity and icon background of a listed item
        // must be in the reply.
        auto enumAt = [&](const char* prefix) {
            return Reply::ToInt32(ReplyValue(ReplyRead::Integer(response[prefix + suffix])));
        };
        g.SupporterRecoveryItemId->push_back(ReplyRead::Text(*id));
        g.SupporterRecoveryItemAssetName->push_back(
            ReplyRead::Text(response["supporter_recovery_item_asset_name_" + suffix]));
        g.SupporterRecoveryItemRarity->push_back(GameEnum::Rarity(enumAt("supporter_recovery_item_rarity_")));
        g.SupporterRecoveryItemIconBackground->push_back(
            GameEnum::IconBackground(enumAt("supporter_recovery_item_icon_background_")));
        g.SupporterRecoveryItemEffectValue->push_back(
            ReplyRead::Integer(response["supporter_recovery_item_effect_value_" + suffix]));
    }
}

// The user record, fever information, first mission and tables are each optional here, and an
// absent one leaves its current state alone.
void CreateCharacterResponse::success(HttpRequestCompleteCallback complete, const DefaultField&,
                                      const ReplyMap& response) {
    gv& g = *gv::Instance();
    if (const ReplyValue* user = response.Find("user"))
        userRecord(*user);
    if (const ReplyValue* fever = response.Find("fever_info"))
        feverInformation(*fever);
    if (const ReplyValue* first = response.Find("first_mission_id"))
        g.FirstMissionId = Reply::TextForm(*first);
    loginBonus(response);
    // A new player has seen no menu's explanation page yet, whatever an earlier player left on this device.
    for (int32_t menu = int32_t(GameSetting::Menu::Home); menu <= int32_t(GameSetting::Menu::Others); ++menu)
        GameSetting::ExplanationMenu.set(GameSetting::Menu(menu), false);
    auto reply = std::make_shared<ReplyMap>(response);
    // There are no statements of its own, so the chain goes straight on. `complete` is either
    // passed on as the commit's next step or called directly, which keeps it to one call on both
    // paths.
    ownStatements({}, [this, reply, complete] {
        if (const ReplyValue* tables = reply->Find("tables"))
            commit(*tables, complete);
        else
            complete();
    });
}

// "user" and "fever_info" are read by key, so this reply must carry both, unlike the
// character-creation reply.
void KeepAliveResponse::success(HttpRequestCompleteCallback complete, const DefaultField&, const ReplyMap& response) {
    userRecord(response["user"]);
    feverInformation(response["fever_info"]);
    std::vector<std::string> statements;
    // Only queues the server time; it is written after the reply's tables are committed, so the
    // stored time does not run ahead of the rows that came with it.
    serverTimeRow(statements);
    loginBonus(response);
    invitation(response);
    rankingEvent(response);
    raidEncounterWindow(response);
    commitThenStatements(response, std::move(statements), std::move(complete));
}

namespace {
// Of the sync pair after a login, the reply handled second stores the server clock.
bool TakeLastSyncTurn() {
    gv& g = *gv::Instance();
    // The first caller finds the flag unset, sets it and gets false; the second gets true. Nothing
    // here clears the flag, so further calls also get true until it is reset elsewhere.
    if (g.IsLastLoginSync)
        return true;
    g.IsLastLoginSync = true;
    return false;
}
} // namespace

// Whichever of this reply and the mission reply comes first commits its tables with an empty
// statement list; the later one adds the server time.
void SyncUserDataResponse::success(HttpRequestCompleteCallback complete, const DefaultField&,
                                   const ReplyMap& response) {
    std::vector<std::string> statements;
    if (TakeLastSyncTurn())
        serverTimeRow(statements);
    commitThenStatements(response, std::move(statements), std::move(complete));
}

// Works like the sync reply, but between the commit and the statements it may also pick the first
// mission into gv.MissionData for a player in the forced tutorial.
void GetMissionResponse::success(HttpRequestCompleteCallback complete, const DefaultField&, const ReplyMap& response) {
    // Shared because a std::function must be copyable and the callback moves the list out, which
    // it could not do with a by-value capture in a non-mutable lambda.
    auto statements = std::make_shared<std::vector<std::string>>();
    // The turn is taken when the reply is handled, not when its commit finishes, so a slow commit
    // does not change which reply writes the time.
    if (TakeLastSyncTurn())
        serverTimeRow(*statements);
    auto reply = std::make_shared<ReplyMap>(response);
    if (const ReplyValue* tables = reply->Find("tables")) {
        commit(*tables, [this, reply, statements, complete] {
            gv& g = *gv::Instance();
            // Evaluated after the commit, with gv as it stands then. The null tests must precede
            // the member reads, and the forced progress may be at most 3.
            if (g.My && g.My->Tutorial && g.My->Tutorial->IsForce && int32_t(g.My->Tutorial->ForceProgress) <= 3 &&
                g.FirstMissionId && !g.FirstMissionId->empty()) {
                // In this case "mission_progress" must be present, though it may be empty. Only
                // its first element is searched.
                const ReplyList& progress = Reply::List(Reply::Map((*reply)["tables"])["mission_progress"]);
                if (!progress.empty()) {
                    for (const ReplyValue& element : Reply::List(Reply::Map(progress[0])["mission"])) {
                        auto mission = std::make_shared<Tovrin1::Model::Mission>(Reply::Map(element));
                        // The search ends at the first mission whose id matches, so later elements
                        // are not built; with no match MissionData keeps its earlier value.
                        if (mission->Id == g.FirstMissionId) {
                            g.MissionData = mission;
                            break;
                        }
                    }
                }
            }
            ownStatements(std::move(*statements), complete);
        });
    } else {
        // Without tables there is nothing to commit and no mission to look up, so the statements
        // run straight away and `complete` follows them.
        ownStatements(std::move(*statements), complete);
    }
}

} // namespace Tovrin1::Network
