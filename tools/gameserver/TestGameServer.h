#pragma once

// A game server of our own for tests: it speaks the client's protocol on 127.0.0.1 (an ephemeral port, never any
// other interface) and keeps one player's state in memory. Requests are the form field "param" =
// Base64(AES-ECB(payload key, JSON)); the layer is chosen by path (launch, login, create_character and a few others
// plain, every other path the session layer with "session_id" and the shared key). Replies are
// AES-ECB(payload key, raw DEFLATE(JSON)); session replies carry "result" as Base64(AES(shared key, raw DEFLATE)).
// Its crypto (OpenSSL) and compression (zlib) are written here, apart from the client's, so the two sides check
// each other.
//
// Faults can be injected per path, one reply each: a result code (0 lets that call through as it is), an HTTP
// status, a reply that never comes (until the server stops), and bodies that are not a reply (garbage, not DEFLATE,
// not JSON, a missing common field, an undecodable session result, an oversized body).
//
// Its data (the player's starting record, missions, items, the rows and members of every reply) comes from a fixture
// folder (GameFixtures.h; content/fixtures unless another is given), the same files the client's tables are built
// from. Every request is logged as one line: the call's path and the reply's HTTP status and result code (never a
// session id, key or body).
//
// Thread-safe: one thread per connection, joined once it has answered; at most kMaxConnections are served at once
// (beyond, after a short wait for one to end, a connection is answered 503 and logged with " fault=busy"). A request
// head that cannot be read (a Content-Length that is not a number or is over the request limit), a bad '%' escape
// in the form, or any other request that is not understood is answered 400, and the server goes on. Tests call the
// accessors from the main thread.

#include "game/data/model/ReplyValue.h"
#include "tools/gameserver/CustomRoutes.h"
#include "tools/gameserver/GameFixtures.h"
#include "tools/gameserver/GiftRoutes.h"
#include "tools/gameserver/Prizes.h"
#include "tools/gameserver/ShopRoutes.h"
#include "tools/serverhttp/ServerHttp.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

class TestGameServer {
public:
    struct Fault {
        enum class Kind {
            ResultCode,
            HttpStatus,
            Hang,
            Garbage,
            NotDeflate,
            NotJson,
            MissingField,
            BadSessionResult,
            Oversize
        };
        Kind kind = Kind::ResultCode;
        int value = 0;
    };
    struct Received {
        std::string path;
        std::string outerJson; // the decrypted request body
        ReplyMap outer;
        ReplyMap data; // the call's own fields (decrypted in the session layer)
        bool dataWasEncrypted = false;
    };

    // With the source tree's fixtures; throws std::runtime_error naming the file when they do not load.
    explicit TestGameServer(std::string payloadKey);
    // With fixtures already loaded; throws std::runtime_error when CheckFixtures refuses them.
    TestGameServer(std::string payloadKey, GameFixtures fixtures);
    ~TestGameServer();
    TestGameServer(const TestGameServer&) = delete;
    TestGameServer& operator=(const TestGameServer&) = delete;

    static constexpr int kMaxConnections = 64;

    int Port() const { return port; }
    // "http://127.0.0.1:<port>": the base address the client puts the call paths after.
    std::string BaseUrl() const;
    // Waits (at most two seconds) until every connection accepted so far has logged its request: what a program
    // does before it closes its log, so that a request a client sent just before it ended still has its line.
    void FinishRequestsInService() const;

    void InjectFault(const std::string& path, Fault fault);
    // The state of a raid the duel's calls name (260 to 263; see DuelRoutes.h); 0 makes it a running raid again.
    void SetRaidState(int64_t userRaidId, int code);
    // The launch reply's "asset_bundle" (server file name -> {"version": n}) and "apple_judging", as the asset
    // server's manifest gives them; until set, one sample entry and false.
    void SetLaunchBundles(std::vector<std::pair<std::string, int32_t>> serverFileVersions, bool appleJudging);
    // What the login reply announces beyond the player: an interrupted roulette of a mission (0: none), the
    // information update time (empty: none), a campaign login bonus, a bonus time of that many minutes from the
    // server clock on (0: none).
    struct LoginSwitches {
        int64_t rouletteInterruptMissionId = 0;
        std::string informationUpdateTime;
        bool campaignLoginBonus = false;
        int64_t bonusTimeMinutes = 0;
        // The ranking record announces the first-half result (rank 1234 with 1250 points).
        bool rankingResult = false;
    };
    void SetLoginSwitches(LoginSwitches switches);
    // The seed of the server's draws (the reward roulette's stoppable pockets); a fixed one until set, so that tests
    // and headless runs see the same draws every run.
    void SetDrawSeed(uint64_t seed);
    // The server clock the replies report ("yyyy/MM/dd HH:mm:ss").
    void SetServerTime(std::string time);
    // The server time runs on with the wall clock from the time set (or the default), moved on at each request.
    void SetServerClockRunning(bool running);
    // Keeps the player's state in the file `path` between runs of the server (a person's play in a window): the calls
    // the file holds are played again first, each at the server time it was answered, so the player is as the last
    // run left it; every call answered from then on is added to it. The running clock goes on from the last call's
    // time (or the time set, when later). Call once, after the options that shape the player and before any
    // request; a missing file is an empty one. False with `error` naming the file (and the line) when it cannot be
    // read or written or a line is not a kept call, with nothing played; a last line cut short (a server killed as
    // it wrote it) is left out.
    bool KeepState(const std::string& path, std::string& error);
    // The requests received so far (the newest 10,000, and of those no more than the newest kKeptRequestBytes of
    // what they hold, the newest always), oldest first.
    std::vector<Received> Requests() const;
    // The bound on what the kept requests hold (their texts and parsed maps, RequestFootprint), kKeptRequestBytes
    // unless set (tests).
    void SetKeptRequestBytes(size_t bytes);
    // What the kept requests hold now, by RequestFootprint.
    size_t KeptRequestBytes() const;
    // The bytes a kept request holds in memory: its texts and every value, key and table of its parsed maps, with
    // the allocator's share of each block.
    static size_t RequestFootprint(const Received& request);
    // Every request's log line so far (the newest 10,000), in order: "<path> http=<status> result=<code>", "none" for a
    // reply that was never sent or a result that was never decided, and " fault=<kind>" when an injected fault
    // answered.
    std::vector<std::string> LogLines() const;
    // Also hands each line, as it is made, to a sink (called on the connection's thread, one call at a time).
    void SetLogSink(std::function<void(const std::string&)> sink);
    // What the server needs of its fixtures: a "users" row (the player) with whole numbers "experience", "crystal"
    // and "kor"; "missions" rows with distinct whole-number "id" and a "clear_count"; at least one "items" row, each
    // with a distinct whole-number "item_id" and a "count" (the first is the pattern of items the player gains).
    static bool CheckFixtures(const GameFixtures& fixtures, std::string& error);
    // The player's state.
    bool CharacterCreated() const;
    int64_t Crystal() const;
    int64_t Kor() const;
    // The player's gems from now on (the fixture record's until set).
    void SetCrystals(int64_t gems);
    int64_t ClearCount(int64_t missionId) const;
    // The bundle the forced tutorial's first mission names (its "asset_bundle_name"), empty without one.
    std::string FirstMissionBundle() const;
    std::string SharedKey() const;
    // Opens a session as a login would, with the caller's id and key (a driver that starts a mission without
    // logging in, whose client is given the same pair).
    void OpenSession(std::string id, std::string key);
    // Gem purchase receipts credited so far (ShopRoutes.cpp).
    int ShopCredits() const;
    // The player starts with every part of the customisation tutorial pending (CustomRoutes.cpp); without, the
    // player's record names none of them.
    void SetCustomTutorialPending();
    // The player starts with the customisation tutorial and only its stage NAME pending ("weapon-strengthen",
    // "equip-orbium", "bike-strengthen" or "orbium-strengthen"; false for another name): the tutorial a person
    // follows from that stage. The stage ends with the operation it walks through (the orbium strengthening's
    // "/strengthen_orbium", the equipping's "/change_equip_orbium"), the tutorial with its last stage; the skip still
    // clears them all. With the customisation orbium the record names the equipping's orbium (the first unequipped).
    bool SetCustomTutorialStage(const std::string& stage);
    // The fever record's gauge point in every reply that carries one (0 until set).
    void SetFeverPoint(int64_t point);
    // The player's present box (GiftRoutes.cpp): these "user_gift" rows (a missing "received" is false), synchronised
    // and received; the player's record then counts the waiting ones. Until called the box is the fixture's.
    void SetGifts(ReplyList rows);
    // The present box the world runs get with the program's --gifts: kor and gem gifts of ids 11 to 14, all waiting.
    static ReplyList WorldGiftBox();
    // These "user_gift" rows added to the present box as SetGifts takes them, the gifts already there kept.
    void AddGifts(ReplyList rows);
    // The orbium rewards of the program's --orbium-gifts: the fixture orbium_gifts.json's gifts (one orbium of every
    // skill kind, content/skills/make_orbium_grants.py) added to the present box. Receiving one gives the player an
    // orbium row of that kind (ids from 701), synchronised from then on and equipped through "/change_equip_orbium".
    void AddOrbiumGifts();
    // The gifts the program's --gem-gifts N adds: N gifts of one gem each, ids 21 upward (at most 10, below the
    // serial presents' ids), so that a list under the gems filter runs past its view.
    static ReplyList WorldGemGifts(int count);
    // The weapon box a weapon gift needs room in: `count` weapons of `limit`.
    void SetWeaponBox(int64_t count, int64_t limit);
    int GiftsWaiting() const;
    // The login reply carries a login bonus (a round of seven days, today `dayCount`) at the first login of each
    // server day; 0 gives none.
    void SetLoginBonusDay(int64_t dayCount);
    // The player's achievements ("user_achievement" rows; GiftRoutes.cpp) and the points received so far.
    void SetAchievements(ReplyList rows);
    // The achievements the world runs get with the program's --achievements: ids 1 to 4, the first three cleared
    // and waiting (20, 30 and 5 points), the fourth under way.
    static ReplyList WorldAchievements();
    int64_t AchievementPoints() const;
    // The player's record in brief, for a test that checks what each call left behind: "gems=N kor=N gifts=N
    // friends=N requests=N friend_limit=N ap=N weapon_box=N/N name=TEXT comment=TEXT icon=N nationality=N
    // invite=CODE serials_used=N shop_credits=N items=N preset=N preset_weapon=ID preset_bike=ID weapons=N bikes=N
    // custom_tutorial=0|1 made_bikes=N veyl_blends=N fever=N orbium=N orbium_levels=ID:LEVEL,...
    // weapon_levels=ID:LEVEL,... held=ITEM:COUNT,..." (-1 or "-" for what the fixtures' record still decides).
    std::string StateLine() const;
    // The player's friends ("user_friend" rows with "user_id" and "user": {"id"}; GiftRoutes.cpp), removed by
    // "/reject_friend"; until called the fixture's replies answer.
    void SetFriends(ReplyList rows);
    int FriendCount() const;
    // The friend requests ("user_friend_request" rows, "user": {"id", "is_receive"}) and the most friends the player
    // may have (-1: the record's).
    void SetFriendRequests(ReplyList rows, int64_t friendLimit = -1);
    int FriendRequestCount() const;
    // The users "/search_user" knows ("other_users" rows: "user_id", "name", "level", "introduction",
    // "update_date", "icon": [{"id", "name", "asset_bundle_name"}]); "/request_friend" asks them.
    void SetSearchUsers(ReplyList rows);
    // The notices page every login reply names ("information_url").
    static constexpr const char* InformationUrl = "https://tavro.example/information";
    // The present box the world runs get with the program's --full-weapon-box: WorldGiftBox and a weapon gift (id 15),
    // the weapon box full at 60 of 60, and the login naming 100 as the largest it may grow to.
    void SetWorldFullWeaponBox();
    // The invite programme the world runs get with the program's --invite-code CODE: CODE registers (a friend's code),
    // and every login announces tiers at 1, 5 and 10 registrations of the player's own code, three of them done.
    void SetWorldInvites(const std::string& code);
    // The nationalities the world runs get with the program's --nationalities ("nationality" rows 1 to 3 named 81 to
    // 83); "/change_nationality" then answers from them.
    void SetWorldNationalities();
    // The icons the world runs get with the program's --user-icons: "user_icon" rows 5 to 8 (icon ids 2, 10, 1, 3;
    // pictures "icon_5" to "icon_8"; 5 is the record's), sent by the synchronisation; "/change_user_icon" then takes
    // one of them ("user_icon_id"; 103 for another) as the record's icon.
    void SetWorldUserIcons();
    // The friends the world runs get with the program's --friends: Ash (level 12), Bex (30) and Cole (7); requests
    // received from Dana (row 31) and Eli (32); the search knows Finn (701) and Gale (702).
    // With `full` (the program's --friend-box-full) the friend box holds no more than those three, so an approval
    // answers 189 until "/use_crystal" purpose 5 (1 gem) adds five places.
    void SetWorldFriends(bool full = false);
    // The supporters' lines the world runs get with the program's --supporter-talks ("supporter_talk" rows for the
    // first two mission supporters), sent by the synchronisation.
    void SetWorldSupporterTalks();
    // A serial code "/input_serial_code" redeems once, granting these "user_gift" rows.
    void SetSerialCode(const std::string& code, ReplyList presents);
    // Fills the player's gasoline tank, as the gem refill or the clock would, for a test that starts more missions
    // than one tank rides.
    void RefillGasoline();
    // Leaves `gasoline` in the tank (at most its maximum), refilling from there one unit per the login's
    // "one_recover_gasoline_time" of server time.
    void SetGasoline(int64_t gasoline);
    // The presents of the serial code the world runs get with the program's --serial-code CODE: kor 1000 (id 31) and
    // gems 3 (id 32).
    static ReplyList WorldSerialPresents();
    // An invite code "/input_invite_code" accepts (the player registers one, once).
    void SetInviteCode(const std::string& code);
    // The over-limit's stock (CustomOperations.cpp): a second weapon of weapon 102's kind and a second bike of bike
    // 202's kind at their levels (the materials an over-limit consumes), a weapon and a bike over-limit ticket, two
    // general over-limit tickets and 10,000 Kor more.
    void SetCustomStock();
    // The strengthen tickets held, as consumption items: five strengthen-material tickets, one weapon and one bike
    // strengthen ticket and two general ones (--custom-tickets), so the strengthen screens offer their ways to pay.
    void SetCustomTickets();
    // The strengthen previews short of everything (--custom-shortage): one piece of the first customisation
    // material held (a level takes two), a second material the player never had (the first veyl item, held only
    // with --custom-veyl) asked for too, and a level costing 20,000 Kor, more than the player holds.
    void SetCustomShortage();
    // The material sale's figures past the 32-bit range (--custom-hoard): the grain of sand (302) held
    // 3,000,000,000 times and the star shard (304) priced at 900,000,000 Kor a piece.
    void SetCustomHoard();
    // Ember Sabre (weapon 101) arrives marked new (--custom-new-weapon); the client clears the mark on its own.
    void SetCustomNewWeapon();
    // The player's orbium for the customisation screens (CustomRoutes.cpp, --custom-orbium): four rows built from
    // the fixture orbium (orbiums.json): one protected, one equipped, and two of one kind at their highest level;
    // "/change_protected_orbium" and "/remove_all_equip_orbium" change them (60 for an orbium the player lacks).
    void SetCustomOrbium();
    // Every bike creation ("/create_bike") is a great success (CustomCreateRoutes.cpp).
    void SetCustomGreatSuccess(bool on);
    // The player holds the veyl stones and crumbs of custom_veyl_items.json (CustomCreateRoutes.cpp).
    void SetCustomVeylItems();
    // A weapon's orbium slots (CustomWeaponRoutes.cpp, --custom-weapon-orbium): the orbium of SetCustomOrbium with
    // 602 in Storm Axe's (103) first slot and 603, 604 (one kind) not to be equipped twice; "/change_equip_orbium".
    void SetCustomWeaponOrbium();
    // The slots' orbium and `extra` more (ids from 605, each a kind of its own, level 1), so that the slot screen's
    // list runs past its view (CustomWeaponRoutes.cpp, --custom-many-orbium).
    void SetCustomManyOrbium(int64_t extra);
    // A veyl composition campaign runs (--custom-veyl-campaign): the synchronisation's events begin with it, so the
    // home screen's first banner opens its page (CustomRoutes.cpp).
    void SetCustomVeylCampaign();
    // A plain campaign runs (--plain-campaign, event menu type 2), in the same place as the veyl campaign; its detail
    // screen is not built, so its banner is a button whose screen is not there yet.
    void SetPlainCampaign();
    // Raids run (RankingRaidRoutes.cpp): the login announces the raid period and the synchronisation sends the
    // fixtures' raids; off, neither (the home screen's raid button stays hidden).
    void SetRaids(bool on);
    // The equipment the player can now work on (CustomEquipmentRoutes.cpp, --custom-equipment): every gift receipt
    // ("/receive_gift") that succeeds, and every mission reward ("/add_reward") but the prologue's, lists a weapon to
    // strengthen (102, Kor short), a bike to strengthen (201) and a design to build (501) as "custom_equipment".
    void SetCustomEquipment();

    // A whole number given as a number or as its decimal text (0 for anything else).
    static int64_t WholeOf(const ReplyValue& v);
    // The evaluation an end's request earns on the mission of this row: the result page's lines for the mission's
    // goal, each scored out of kEvaluationLinePoints by the rules beside its definition.
    static ReplyList EvaluatePlay(const ReplyMap& missionRow, const ReplyMap& request);
    static constexpr int64_t kEvaluationLinePoints = 5;

    // The server's own codecs (used by tests to build expected wire forms).
    static std::string AesEcb(const std::string& key, const std::string& data, bool encrypt);
    static std::string RawDeflate(const std::string& data);
    static std::string Base64(const std::string& bytes);
    static bool UnBase64(const std::string& text, std::string& bytes);

private:
    struct Reply {
        int status = 200;
        std::string body;
        bool hang = false;
        int resultCode = -1;         // -1: none decided (a request that was not understood, or an HTTP fault)
        const char* fault = nullptr; // the injected fault that answered
    };
    void acceptLoop();
    void serve(int socket, std::chrono::steady_clock::time_point accepted);
    // Joins the connection threads that have ended (all of them, waiting, with `all`).
    Reply handle(const std::string& path, const std::string& form);
    // A call's reply, under the lock, kept in the state file when there is one; route answers it (the lock held).
    ReplyMap call(const std::string& path, const ReplyMap& data, int& resultCode);
    ReplyMap route(const std::string& path, const ReplyMap& data, int& resultCode);
    // The shop's routes (ShopRoutes.cpp): true when `path` is one of them; shopAmend adds the shop's members to the
    // login and synchronisation replies.
    bool shopCall(const std::string& path, const ReplyMap& data, ReplyMap& r, int& resultCode);
    void shopAmend(const std::string& path, ReplyMap& r) const;
    // The customisation routes (CustomRoutes.cpp): true when `path` is one of them; customAmendUser adds the presets
    // and the customisation tutorial to the player's record, customAmendSync the player's weapons and bikes.
    bool customCall(const std::string& path, const ReplyMap& data, ReplyMap& r, int& resultCode);
    // A pending customisation tutorial stage done (the tutorial too when it was the last).
    void customTutorialStageDone(bool CustomServerState::*stage);
    void customAmendUser(ReplyMap& user) const;
    void customAmendSync(ReplyMap& tables) const;
    void makeCustomRows() const;            // the weapon and bike rows the operations change
    ReplyList customRows(bool bikes) const; // those rows in the fixtures' order
    bool customOperation(const std::string& path, const ReplyMap& data, ReplyMap& r, int& resultCode);
    // The orbium's strengthening and evolution on the rows of SetCustomOrbium (CustomOrbiumGrowth.cpp).
    bool customOrbiumGrowth(const std::string& path, const ReplyMap& data, ReplyMap& r, int& resultCode);
    void makePresets() const;
    // Bike creation and decomposition (CustomCreateRoutes.cpp): true when `path` is one of them.
    bool customBikeOperation(const std::string& path, const ReplyMap& data, ReplyMap& r, int& resultCode);
    const ReplyMap* unlockBikeRow(int64_t id) const; // a design of custom_unlock_bikes.json
    int64_t veylItemByRowId(int64_t rowId) const;    // a held veyl stone or crumb's item id, 0 for none
    ReplyMap veylPreview() const;                    // the veyl composition preview
    // What the bike's and the weapon's creation and decomposition share (CustomCreateRoutes.cpp): the design's Kor
    // and materials paid (0, or 40 Kor short, 203 materials short, with nothing paid); the half of each material a
    // made row gives back; a decomposed row's materials given (its "get_user_item" rows); the replies.
    int customCreatePay(const ReplyMap& design);
    ReplyList customCreateGiveBack(const ReplyMap& design) const;
    ReplyList customDecomposeGive(const ReplyMap& row);
    void customCreateReply(ReplyMap& r, const char* table, const ReplyMap& made) const;
    void customDecomposeReply(ReplyMap& r, const char* table, int64_t id, ReplyList got) const;
    // The weapon orbium slots, creation and decomposition (CustomWeaponRoutes.cpp): true when `path` is one of them.
    bool customWeaponOperation(const std::string& path, const ReplyMap& data, ReplyMap& r, int& resultCode);
    void seatWeaponOrbium() const;                      // the slot screen's weapon holds its orbium
    const ReplyMap* unlockWeaponRow(int64_t id) const;  // a design of custom_unlock_weapons.json
    void customWeaponAmendSync(ReplyMap& tables) const; // the weapon designs in the synchronisation
    // The present box's, the achievements' and the login bonus's routes (GiftRoutes.cpp): true when `path` is one of
    // them.
    bool giftCall(const std::string& path, const ReplyMap& data, ReplyMap& r, int& resultCode);
    // "/use_crystal" for the gem-spending box's purposes (GiftRoutes.cpp): true when `purpose` is one of them.
    bool shopBoxCall(int64_t purpose, ReplyMap& r, int& resultCode);
    // A whole number of the fixture login reply (given as text or number; 0 when absent).
    int64_t loginWhole(const char* key) const;
    // The gasoline (GiftRoutes.cpp): a mission start spends its stamina, which comes back one unit per the login's
    // "one_recover_gasoline_time" seconds of server time; the seconds until the tank is full (0: full) and the
    // gasoline in it now.
    void spendGasoline(int64_t amount);
    int64_t gasolineRefillSeconds() const;
    int64_t gasolineNow() const;
    // Whether the tank holds `cost` now (a player whose tank the fixtures do not count, with no maximum or no refill
    // time, rides free).
    bool gasolineCovers(int64_t cost) const;
    // Adds the customisable equipment to a successful gift receipt's or mission reward's reply (SetCustomEquipment).
    void customEquipmentAmend(const std::string& path, ReplyMap& r, int resultCode) const;
    // The "invite_info" member of the login and of a registration (GiftRoutes.cpp); under the lock.
    ReplyMap giftInviteInfo() const;
    void giftAmendUser(ReplyMap& user) const;
    void giftAmendSync(ReplyMap& tables) const;
    // The orbium row a received orbium gift gives the player, made from the fixture orbium (orbiums.json).
    ReplyMap grantOrbium(const ReplyMap& gift);
    // An orbium row made from the fixture orbium for kind `orbium_id` attacks with its kind's element: the attack
    // power under that element's "attack_element_N" (N the element's number + 1), every other element's 0 (a row with
    // none reads element None, whose plate says "NONE" under a wind or fire orbium).
    static void SetOrbiumKindElement(ReplyMap& row);
    // A prize credited as its kind (CreditPrize), but an orbium (kind 4), which is `count` orbium rows of that kind
    // at level 1, named as prize_orbiums.json names the kind; the rows made are returned, for the reply's
    // "user_orbium".
    ReplyList creditPrize(const PrizeGain& gain);
    void giftAmendLogin(ReplyMap& r);
    // The paid roulette's spin ("/draw_roulette", RouletteRoutes.cpp): false for any other call.
    bool rouletteCall(const std::string& path, const ReplyMap& data, int& resultCode, ReplyMap& reply);
    // The reward roulette's members (RouletteRoutes.cpp): a mission with a row in roulette_rewards.json ends with
    // that row's pockets, bonus items, rare drops, stoppable pockets and prices (also in the bare end of an
    // interrupted mission), and the synchronisation carries the paid roulettes' "roulette" rows.
    // A row with "pocket_weights" (ten weights, the server's own) has its stoppable pockets ("stoppable_count", at
    // least one) drawn by those weights at each end, from drawRandom.
    void rouletteAmend(const std::string& path, const ReplyMap& data, ReplyMap& reply);
    std::mt19937_64 drawRandom{1};
    std::map<int64_t, ReplyList> rouletteDraws; // mission id -> the stoppable pockets its last end drew
    // The end reply whose prices "/add_reward" charges: the last ended mission's roulette row, else the fixture's.
    const ReplyMap* rouletteEndReply() const;
    int64_t rouletteEndedMission = 0;
    ReplyMap userJson() const;
    int64_t tutorialProgress() const;
    static constexpr int64_t kTutorialEnd = 24;
    bool inForcedTutorial() const;
    void advanceTutorial(int64_t mission, int64_t from, int64_t to);
    int64_t firstMissionId() const;
    void loginSwitches(ReplyMap& reply) const;
    ReplyMap missionJson(int64_t id) const;
    ReplyList itemRows() const;
    // Adds the call's fixture members (replies.json) to the reply, replacing members of the same name; `except`
    // names one member left out.
    void addFixtureMembers(const std::string& path, ReplyMap& reply, std::string_view except = {}) const;
    void log(const std::string& path, int status, int resultCode, const char* fault);
    // The login fixture names an interrupted mission whose end has not been asked again yet.
    bool interruptPending() const;
    // The "user_supporter_id" of a call's data (text or number), 0 when absent.
    static int64_t supporterOf(const ReplyMap& data);

    std::string payloadKey;
    GameFixtures fixtures;
    ReplyMap userRow;                          // the player's record as the fixtures give it
    std::map<int64_t, ReplyMap> missionRows;   // by id
    std::vector<int64_t> missionOrder;         // as listed
    std::map<int64_t, ReplyMap> itemRowsById;  // the fixture rows by item id
    std::map<int64_t, ReplyMap> supporterRows; // the mission fixtures' supporters by row id, as the server keeps them
    int64_t lastSupporter = 0;
    int listenSocket = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> unlogged{0}; // connections accepted whose request line is not written yet
    std::thread acceptThread;
    server_http::ConnectionPool connections{size_t(kMaxConnections)};

    mutable std::mutex mutex;
    std::condition_variable stopped;
    std::map<std::string, std::deque<Fault>> faults;
    // The newest kKeptRecords requests and log lines are kept, so a long-running server's memory stays flat.
    static constexpr size_t kKeptRecords = 10000;
    // Requests may be up to 1 MiB each: counting them alone would let the tail reach gigabytes.
    static constexpr size_t kKeptRequestBytes = 32u << 20;
    // Each kept request is counted by its texts and by the parsed maps it holds (a megabyte of numbers in a list
    // parses to tens of megabytes of values).
    server_http::KeptRecords<Received> received{kKeptRecords, kKeptRequestBytes};
    mutable std::mutex logMutex;
    std::deque<std::string> logLines;
    std::function<void(const std::string&)> logSink;
    std::string serverTime = "2026/12/17 10:00:00";
    // With the running clock: the time set, and the wall-clock moment it was set; each request moves serverTime on.
    std::string clockBase;
    std::optional<std::chrono::steady_clock::time_point> clockStarted;
    std::string sessionId, sharedKey;
    std::FILE* keptState = nullptr; // the state file every answered call is added to (KeepState), or none
    bool created = false;
    bool tutorialSkip = false;
    // The forced tutorial's step (the client's TutorialForceProgress: 0 start, 1 prologue started, 2 its result,
    // 24 the end), moved on by the prologue's start, end and reward.
    int64_t forceProgress = 0;
    int64_t firstChapterMission = 0; // the first row of mission_chapters.json, 0 without one
    LoginSwitches switches;
    std::string playerName;
    int64_t crystal = 0, kor = 0, experience = 0;
    int64_t lastStartedMission = 0;
    std::map<int64_t, int64_t> clearCounts;
    // The starts of each mission this run (its row's play_count goes up by them).
    std::map<int64_t, int64_t> playCounts;
    // Each cleared mission's points (its row's mission_point, with every end's add_mission_point) and its best clear
    // rank (1 C to 4 S, as the ends' clear_rank gave them); the mission rows carry them, an end's reply the points
    // before it.
    std::map<int64_t, int64_t> missionPoints, clearRanks;
    int64_t endedMission = 0; // the mission whose end this call answers (missionEndAmend), 0 for any other call
    void missionEndAmend(ReplyMap& r);
    // A mission's or a raid battle's end (not the bare form asked again after a restart, whose end was answered
    // before) credits the Kor its final reply gives ("add_kor", after the reward row's members are in).
    bool endKorPending = false;
    void endKorCredit(ReplyMap& r);
    // The mission's first-clear reward (the first_rank_reward groups of its row's reward list) credited by kind.
    void creditFirstClearReward(int64_t missionId);
    std::map<int64_t, int64_t> items; // item id -> count
    bool interruptDone = false;
    bool launchBundlesSet = false;
    std::vector<std::pair<std::string, int32_t>> launchBundles;
    bool appleJudging = false;
    std::map<int64_t, int> raidStates; // user raid id -> refusal code of the duel's calls
    int64_t continuePrice() const;
    // The event missions (EventRoutes.cpp): the rows the synchronisation sends, with the counts reached; the
    // refusal code of a start of `missionId` under `eventMissionId` (0: allowed; 71 a mission not of that event
    // mission, 226 after its event's end); the end's members: the count one more, the gifts of every quota it
    // reaches, and the event mission's new counts.
    ReplyList eventMissionRows() const;
    int eventMissionRefusal(int64_t eventMissionId, int64_t missionId) const;
    void eventMissionEnd(int64_t eventMissionId, ReplyMap& reply);
    int64_t lastStartedEventMission = 0;
    std::map<int64_t, int64_t> eventMissionCounts; // event mission id -> bosses beaten
    // The ranking list and the raids (RankingRaidRoutes.cpp): true when `path` is one of their calls;
    // raidAmendLogin adds the raid period to a login or keep-alive, raidAmendSync the raid tables; raidStartRefusal
    // is the refusal code of a raid's start (0: allowed, with the raid's mission); raidRouletteAmend adds the own
    // raid's collected row to the raid roulette's reply.
    bool rankingRaidCall(const std::string& path, const ReplyMap& data, ReplyMap& r, int& resultCode);
    void raidAmendLogin(ReplyMap& r) const;
    void raidAmendSync(ReplyMap& tables) const;
    int raidStartRefusal(int64_t userRaidId, int64_t& missionId) const;
    void raidRouletteAmend(ReplyMap& reply);
    ReplyList endRaidRows() const;
    // The end of a raid battle ("/end_mission" naming "user_raid_id"): the boss's damage lowers the raid's hit
    // points; at 0 the raid is killed and becomes a finished raid with the player's reward waiting. False when the
    // request is not the raid form.
    bool raidEnd(const ReplyMap& data, ReplyMap& r, int& resultCode);
    // A running or rescue raid as the server now holds it (its hit points after battles); null for none or a killed
    // one.
    const ReplyMap* raidOfFixtures(int64_t userRaidId, bool* rescue = nullptr) const;
    ReplyList runningRaidRows(const char* table) const;
    bool raidsOn = false;
    std::map<int64_t, int64_t> raidRewardStates; // finished raid id -> its reward state once changed
    int64_t pendingRaidRoulette = 0;             // the own raid whose draw "/add_raid_reward" gave
    int64_t lastStartedRaid = 0;                 // the raid the last "/start_mission" started, 0 for a mission
    std::map<int64_t, int64_t> raidHitPoints;    // running or rescue raid id -> its hit points after a battle
    std::map<int64_t, int64_t> raidPoints;       // running or rescue raid id -> its points after a battle
    std::map<int64_t, ReplyMap> killedRaids;     // raid id -> its finished row, for raids killed in a battle
    ShopServerState shopState;
    mutable CustomServerState customState; // its presets are made on first use, also by const readers
    bool customTutorialGiven = false;      // SetCustomTutorialPending was called
    bool customPresetChanged = false;      // a preset change equips the preset's weapon and bike
    GiftServerState giftState;
    bool customStock = false;        // SetCustomStock was called
    bool customShortage = false;     // SetCustomShortage was called
    bool customNewWeapon = false;    // SetCustomNewWeapon was called
    bool customOrbium = false;       // SetCustomOrbium was called
    bool customWeaponOrbium = false; // SetCustomWeaponOrbium was called
    bool orbiumGranted = false;      // a received gift gave the player an orbium row (GiftRoutes.cpp)
    bool customGear = false;         // SetCustomEquipment was called

    // The campaign SetCustomVeylCampaign (7) or SetPlainCampaign (2) set running: its event menu type (0: none).
    int64_t campaignMenuType = 0;
};

// `count` (at least one) distinct pockets 0 to 9, each drawn with the chance of its weight in `weights` (a list of ten
// numbers) among the pockets left; pocket 0 when no pocket has a weight (RouletteRoutes.cpp).
std::vector<int64_t> DrawPockets(const ReplyValue& weights, int64_t count, std::mt19937_64& random);
