// The test game server's present box: "/receive_gift" with "gift_ids" receives the listed gifts in order. A gift the
// box does not hold (or holds as received) answers 37; a gift past its "limited_time" is not received. A weapon gift
// needs room in the weapon box: a single gift without it answers 212, a receive of several skips it. Kor and gems
// are credited. The reply carries "received_count", the changed "user_gift" rows (received true) and the player's
// record. "/use_crystal" takes the gem-spending box's purposes (shopBoxCall). Called from
// TestGameServer::call under its lock.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/gameserver/Prizes.h"
#include "tools/gameserver/TestGameServer.h"

namespace {

int64_t GiftWhole(const ReplyMap& row, const char* key) {
    const ReplyValue* v = row.Find(key);
    return v != nullptr ? TestGameServer::WholeOf(*v) : 0;
}

std::string GiftText(const ReplyMap& row, const char* key) {
    const ReplyValue* v = row.Find(key);
    return v != nullptr && v->AsText() != nullptr ? *v->AsText() : std::string();
}

// The client's commit reads the flag as a boolean; a test's row may give it as a number.
bool GiftReceived(const ReplyMap& row) {
    const ReplyValue* v = row.Find("received");
    if (v == nullptr)
        return false;
    if (const bool* b = v->AsBool())
        return *b;
    return TestGameServer::WholeOf(*v) != 0;
}

constexpr int64_t kKor = 1, kCrystal = 2, kOrbium = 4, kWeapon = 6;
// A granted orbium's row id follows its gift's id (gift 41, the first orbium gift, gives row 701: past the
// customisation screens' orbium, 601 upward), so the rows do not depend on the order the client lists the gifts in.
constexpr int64_t kFirstGrantedOrbium = 701, kFirstOrbiumGift = 41;

} // namespace

namespace {
bool GiftTimeOf(const std::string& time, std::time_t& out) {
    std::tm t{};
    if (std::sscanf(time.c_str(), "%d/%d/%d %d:%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
                    &t.tm_sec) != 6)
        return false;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    out = timegm(&t);
    return true;
}
} // namespace

int64_t GiftSecondsBetween(const std::string& from, const std::string& to) {
    std::time_t a = 0, b = 0;
    return GiftTimeOf(from, a) && GiftTimeOf(to, b) ? int64_t(b - a) : 0;
}

std::string GiftTimeAfter(const std::string& time, int64_t seconds) {
    std::time_t at = 0;
    if (!GiftTimeOf(time, at))
        return time;
    const std::time_t later = at + std::time_t(seconds);
    std::tm out{};
    gmtime_r(&later, &out);
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", out.tm_year + 1900, out.tm_mon + 1, out.tm_mday,
                  out.tm_hour, out.tm_min, out.tm_sec);
    return text;
}

void TestGameServer::SetGifts(ReplyList rows) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        giftState.gifts.clear();
    }
    AddGifts(std::move(rows));
}

void TestGameServer::AddGifts(ReplyList rows) {
    std::lock_guard<std::mutex> lock(mutex);
    giftState.given = true;
    for (const ReplyValue& row : rows)
        if (const ReplyMap* m = row.AsMap()) {
            ReplyMap gift = *m;
            gift.Set("received", GiftReceived(gift));
            giftState.gifts[GiftWhole(gift, "id")] = gift;
        }
}

namespace {
// A waiting gift of the world runs' fixtures, named "Bonus" with the message "Comes every day".
ReplyValue WorldGift(int64_t id, int64_t kind, int64_t count) {
    ReplyMap g;
    g.Set("id", id);
    g.Set("item_id", int64_t(0));
    g.Set("name", int64_t(900002));
    g.Set("rarity", int64_t(1));
    g.Set("icon_background", int64_t(0));
    g.Set("count", count);
    g.Set("item_type", kind);
    g.Set("level", int64_t(1));
    g.Set("composition_count", int64_t(0));
    g.Set("message", std::string("900003"));
    g.Set("limited_time", std::string("2027/01/31 00:00:00"));
    g.Set("get_time", std::string("2026/12/16 09:00:00"));
    g.Set("received", false);
    g.Set("asset_bundle_name", std::string());
    return ReplyValue(g);
}
} // namespace

void TestGameServer::AddOrbiumGifts() {
    ReplyList rows;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (const ReplyList* given = fixtures.Table("orbium_gifts"))
            rows = *given;
    }
    AddGifts(std::move(rows));
}

void TestGameServer::SetOrbiumKindElement(ReplyMap& row) {
    // The elements' numbers (none 0, fire 1, thunder 2, freeze 3, water 4, air 5, earth 6, gravity 7, poison 8,
    // holy 9) by orbium kind, as the chase casts them: the fire, blizzard, thunder and gale orbs and their upgrades,
    // gravity, poison, quake and bio; drain, cure, comet, the barriers and the assists attack with none.
    struct Kinds {
        int64_t first, last, element;
    };
    static constexpr Kinds kElements[] = {{1, 3, 1},     {4, 6, 3},     {7, 9, 2},     {10, 12, 5},
                                          {13, 13, 7},   {17, 17, 8},   {40, 51, 3},   {52, 63, 2},
                                          {64, 75, 5},   {106, 110, 6}, {111, 115, 8}};
    const int64_t kind = GiftWhole(row, "orbium_id");
    int64_t element = 0;
    for (const Kinds& k : kElements)
        if (kind >= k.first && kind <= k.last)
            element = k.element;
    const int64_t power = GiftWhole(row, "attack_power");
    for (int64_t e = 0; e < 10; ++e)
        row.Set("attack_element_" + std::to_string(e + 1), e == element && element != 0 ? power : int64_t(0));
}

ReplyMap TestGameServer::grantOrbium(const ReplyMap& gift) {
    CustomServerState& c = customState;
    const ReplyList* fixture = fixtures.Table("orbiums");
    const bool hasTemplate = fixture != nullptr && !fixture->empty() && (*fixture)[0].AsMap() != nullptr;
    ReplyMap o = hasTemplate ? *(*fixture)[0].AsMap() : ReplyMap();
    int64_t id = std::max(kFirstGrantedOrbium, kFirstGrantedOrbium + GiftWhole(gift, "id") - kFirstOrbiumGift);
    while (c.orbium.count(id) != 0)
        ++id;
    o.Set("id", id);
    o.Set("orbium_id", GiftWhole(gift, "item_id"));
    if (const ReplyValue* name = gift.Find("name")) // the gift's name is the orbium's
        o.Set("name", *name);
    o.Set("level", std::max<int64_t>(1, GiftWhole(gift, "level")));
    SetOrbiumKindElement(o);
    // The box shows the orbium as its gift showed it: the gift's rarity and icon, not the template's (whose icon
    // bundle "o" is a plain square and whose rarity is five stars).
    if (const ReplyValue* rarity = gift.Find("rarity"); rarity != nullptr && rarity->AsInt() != nullptr)
        o.Set("rarity", *rarity);
    if (const ReplyValue* icon = gift.Find("asset_bundle_name");
        icon != nullptr && icon->AsText() != nullptr && !icon->AsText()->empty())
        o.Set("asset_bundle_name", *icon);
    o.Set("protected", false);
    o.Set("is_equipped", false);
    o.Set("is_new", true);
    c.orbium.emplace(id, o);
    c.orbiumOrder.push_back(id);
    orbiumGranted = true;
    return o;
}

ReplyList TestGameServer::creditPrize(const PrizeGain& gain) {
    if (gain.type != kOrbium || gain.id <= 0) {
        CreditPrize(gain, kor, crystal, items);
        return {};
    }
    // An orbium is a row of the orbium box, never an item: an item of its id would be another item's row. Its name,
    // rarity and icon are its kind's of prize_orbiums.json (the orbium fixture's without a row there).
    ReplyMap kind;
    kind.Set("item_id", gain.id);
    const ReplyMap* described = nullptr;
    if (const ReplyList* rows = fixtures.Table("prize_orbiums"))
        for (const ReplyValue& row : *rows)
            if (const ReplyMap* m = row.AsMap(); m != nullptr && GiftWhole(*m, "orbium_id") == gain.id)
                described = m;
    if (described != nullptr)
        if (const ReplyValue* name = described->Find("name"))
            kind.Set("name", *name);
    ReplyList made;
    for (int64_t n = 0; n < gain.count; ++n) {
        ReplyMap o = grantOrbium(kind);
        if (described != nullptr)
            for (const char* key : {"rarity", "asset_bundle_name"})
                if (const ReplyValue* v = described->Find(key))
                    o.Set(key, *v);
        customState.orbium.at(GiftWhole(o, "id")) = o;
        made.push_back(ReplyValue(std::move(o)));
    }
    return made;
}

ReplyList TestGameServer::WorldGiftBox() {
    return {WorldGift(11, kKor, 500), WorldGift(12, kCrystal, 5), WorldGift(13, kKor, 300),
            WorldGift(14, kCrystal, 10)};
}

ReplyList TestGameServer::WorldGemGifts(int count) {
    ReplyList gifts;
    for (int i = 0; i < std::min(count, 10); ++i)
        gifts.push_back(WorldGift(21 + i, kCrystal, 1));
    return gifts;
}

ReplyList TestGameServer::WorldSerialPresents() {
    return {WorldGift(31, kKor, 1000), WorldGift(32, kCrystal, 3)};
}

void TestGameServer::SetWeaponBox(int64_t count, int64_t limit) {
    std::lock_guard<std::mutex> lock(mutex);
    giftState.weaponCount = count;
    giftState.weaponLimit = limit;
}

int TestGameServer::GiftsWaiting() const {
    std::lock_guard<std::mutex> lock(mutex);
    int waiting = 0;
    for (const auto& [id, gift] : giftState.gifts)
        waiting += !GiftReceived(gift) ? 1 : 0;
    return waiting;
}

void TestGameServer::RefillGasoline() {
    std::lock_guard<std::mutex> lock(mutex);
    giftState.gasolineFullAt.clear();
    if (giftState.gasoline >= 0)
        giftState.gasoline = GiftWhole(userRow, "max_gasoline");
}

void TestGameServer::SetGasoline(int64_t gasoline) {
    std::lock_guard<std::mutex> lock(mutex);
    const int64_t most = GiftWhole(userRow, "max_gasoline");
    giftState.gasolineFullAt.clear();
    giftState.gasoline = -1;
    spendGasoline(most - std::clamp<int64_t>(gasoline, 0, most));
}

void TestGameServer::SetLoginBonusDay(int64_t dayCount) {
    std::lock_guard<std::mutex> lock(mutex);
    giftState.loginBonusDay = dayCount;
    giftState.loginBonusGivenOn.clear();
}

void TestGameServer::giftAmendLogin(ReplyMap& r) {
    GiftServerState& s = giftState;
    // Once a server day: the day is the date part of the server clock ("yyyy/MM/dd").
    const std::string today = serverTime.substr(0, 10);
    if (s.loginBonusDay <= 0 || s.loginBonusGivenOn == today)
        return;
    // Each later server day is the round's next day (after the seventh the round starts again).
    if (!s.loginBonusGivenOn.empty())
        s.loginBonusDay = s.loginBonusDay % 7 + 1;
    s.loginBonusGivenOn = today;
    // A round of seven days, a kor bonus each, the fifth day a gem bonus beside it. Names are localisation keys
    // given as numbers.
    auto bonus = [](int64_t itemType, int64_t count) {
        ReplyMap b;
        b.Set("item_type", itemType);
        b.Set("item_id", int64_t(0));
        b.Set("name", int64_t(900002));
        b.Set("rarity", int64_t(1));
        b.Set("icon_background", int64_t(0));
        b.Set("count", count);
        b.Set("level", int64_t(0));
        b.Set("composition_count", int64_t(0));
        b.Set("asset_bundle_name", std::string());
        return ReplyValue(b);
    };
    ReplyList days;
    for (int64_t d = 1; d <= 7; ++d) {
        ReplyList day{bonus(kKor, 100 * d)};
        if (d == 5)
            day.push_back(bonus(kCrystal, 5));
        days.push_back(ReplyValue(day));
    }
    ReplyMap login;
    login.Set("day_count", s.loginBonusDay);
    login.Set("bonus_list", ReplyValue(days));
    r.Set("login_bonus", ReplyValue(login));
    // The popup only shows what the reply brought: today's bonus is the player's as it is handed over, so the
    // record this reply carries already holds it (the home bar shows it at once).
    if (s.loginBonusDay <= int64_t(days.size()))
        for (const ReplyValue& b : *days[size_t(s.loginBonusDay - 1)].AsList())
            if (const ReplyMap* m = b.AsMap())
                creditPrize({GiftWhole(*m, "item_type"), GiftWhole(*m, "item_id"), GiftWhole(*m, "count")});
    r.Set("user", ReplyValue(userJson()));
    if (r.ContainsKey("free_jem"))
        r.Set("free_jem", crystal);
}

void TestGameServer::SetAchievements(ReplyList rows) {
    std::lock_guard<std::mutex> lock(mutex);
    giftState.achievements.clear();
    giftState.achievementsGiven = true;
    for (const ReplyValue& row : rows)
        if (const ReplyMap* m = row.AsMap())
            giftState.achievements[GiftWhole(*m, "id")] = *m;
    if (giftState.ap < 0)
        giftState.ap = GiftWhole(userRow, "ap");
}

ReplyList TestGameServer::WorldAchievements() {
    // (id, type, target, current, cleared, points): missions, enemies, bosses cleared; jump ramps under way.
    constexpr int64_t rows[][6] = {
        {1, 1, 5, 5, 1, 20}, {2, 2, 50, 50, 1, 30}, {3, 3, 3, 3, 1, 5}, {4, 4, 10, 4, 0, 10}};
    ReplyList list;
    for (const auto& [id, type, target, current, clear, point] : rows) {
        ReplyMap a;
        a.Set("id", id);
        a.Set("type", type);
        a.Set("condition_count", target);
        a.Set("point", point);
        a.Set("current_count", current);
        a.Set("is_clear", clear);
        a.Set("is_receipt", int64_t(0));
        list.push_back(ReplyValue(a));
    }
    return list;
}

namespace {
// A player of the world runs' friend fixtures: a friend, a request (with its row id and whether it came to the player)
// or a user the search knows, last seen at `updated`.
ReplyMap WorldUser(int64_t userId, const char* name, int64_t level, const char* updated) {
    ReplyMap u;
    u.Set("user_id", userId);
    u.Set("name", std::string(name));
    u.Set("level", level);
    u.Set("introduction", std::string("Ride on"));
    u.Set("update_date", std::string(updated));
    u.Set("creation_date", std::string("2026/12/01 00:00:00"));
    return u;
}
ReplyValue WorldFriendRow(int64_t rowId, int64_t userId, const char* name, int64_t level, const char* updated) {
    ReplyMap f = WorldUser(userId, name, level, updated);
    ReplyMap user;
    user.Set("id", rowId);
    f.Set("user", ReplyValue(user));
    return ReplyValue(f);
}
ReplyValue WorldRequestRow(int64_t rowId, int64_t userId, const char* name, bool received) {
    ReplyMap f = WorldUser(userId, name, 9, "2026/12/17 08:00:00");
    ReplyMap user;
    user.Set("id", rowId);
    user.Set("is_receive", int64_t(received));
    f.Set("user", ReplyValue(user));
    return ReplyValue(f);
}
ReplyValue WorldSearchRow(int64_t userId, const char* name) {
    ReplyMap u = WorldUser(userId, name, 4, "2026/12/17 09:00:00");
    ReplyMap icon;
    icon.Set("id", int64_t(1));
    icon.Set("name", int64_t(900002));
    icon.Set("asset_bundle_name", std::string());
    u.Set("icon", ReplyValue(ReplyList{ReplyValue(icon)}));
    return ReplyValue(u);
}
} // namespace

void TestGameServer::SetWorldFullWeaponBox() {
    ReplyList gifts = WorldGiftBox();
    // The weapon's picture is the custom content's weapon icon bundle.
    ReplyMap weapon = *WorldGift(15, kWeapon, 1).AsMap();
    weapon.Set("asset_bundle_name", std::string("wp"));
    gifts.push_back(ReplyValue(weapon));
    SetGifts(std::move(gifts));
    SetWeaponBox(60, 60);
    std::lock_guard<std::mutex> lock(mutex);
    giftState.weaponLimitLargest = 100;
}

namespace {
ReplyValue InviteReward(int64_t kind, int64_t count) {
    ReplyMap reward;
    reward.Set("item_type", kind);
    reward.Set("name", int64_t(900002));
    reward.Set("rarity", int64_t(1));
    reward.Set("asset_bundle_name", std::string());
    reward.Set("count", count);
    return ReplyValue(reward);
}
} // namespace

void TestGameServer::SetWorldInvites(const std::string& code) {
    // Tiers at 1, 5 and 10 registrations (kor 1000; gems 10; gems 30 and kor 5000); three players registered the
    // player's code.
    const std::pair<int64_t, ReplyList> tiers[] = {{1, {InviteReward(kKor, 1000)}},
                                                   {5, {InviteReward(kCrystal, 10)}},
                                                   {10, {InviteReward(kCrystal, 30), InviteReward(kKor, 5000)}}};
    ReplyList list;
    for (const auto& [count, rewards] : tiers) {
        ReplyMap tier;
        tier.Set("invite_count", count);
        tier.Set("rewards", ReplyValue(rewards));
        list.push_back(ReplyValue(tier));
    }
    SetInviteCode(code);
    std::lock_guard<std::mutex> lock(mutex);
    giftState.inviteTiers = std::move(list);
    giftState.inviteCount = 3;
}

ReplyMap TestGameServer::giftInviteInfo() const {
    const GiftServerState& s = giftState;
    ReplyMap info;
    info.Set("invite_count", s.inviteCount);
    info.Set("is_input_invite_code", !s.inviteRegistered.empty());
    if (!s.inviteRegistered.empty())
        info.Set("input_invite_code", s.inviteRegistered);
    info.Set("input_invite_cord_reward", ReplyValue(ReplyList{InviteReward(kCrystal, 10)}));
    info.Set("invite_reward", ReplyValue(s.inviteTiers));
    return info;
}

void TestGameServer::SetWorldNationalities() {
    // Ids 1 to 3; the names are text keys given as numbers, the player's record naming 81.
    ReplyList rows;
    for (int64_t i = 1; i <= 3; ++i) {
        ReplyMap n;
        n.Set("nationality_id", i);
        n.Set("name", int64_t(80 + i));
        rows.push_back(ReplyValue(n));
    }
    std::lock_guard<std::mutex> lock(mutex);
    giftState.nationalities = std::move(rows);
}

void TestGameServer::SetWorldUserIcons() {
    constexpr struct { int64_t id, iconId, name; } rows[] = {{5, 2, 6}, {6, 10, 7}, {7, 1, 8}, {8, 3, 9}};
    ReplyList icons;
    for (const auto& row : rows) {
        ReplyMap icon;
        icon.Set("id", row.id);
        icon.Set("icon_id", row.iconId);
        icon.Set("name", row.name);
        icon.Set("asset_bundle_name", "icon_" + std::to_string(row.id));
        icons.push_back(ReplyValue(icon));
    }
    std::lock_guard<std::mutex> lock(mutex);
    giftState.userIcons = std::move(icons);
}

void TestGameServer::SetWorldFriends(bool full) {
    SetFriends({WorldFriendRow(1, 801, "Ash", 12, "2026/12/17 09:30:00"),
                WorldFriendRow(2, 802, "Bex", 30, "2026/12/15 10:00:00"),
                WorldFriendRow(3, 803, "Cole", 7, "2026/12/17 06:00:00")});
    SetFriendRequests({WorldRequestRow(31, 901, "Dana", true), WorldRequestRow(32, 902, "Eli", true)}, full ? 3 : -1);
    SetSearchUsers({WorldSearchRow(701, "Finn"), WorldSearchRow(702, "Gale")});
}

void TestGameServer::SetWorldSupporterTalks() {
    // (row id, supporter, friendship, state, line): the first two mission supporters before a talk (it can or cannot
    // happen), right after one that raised the friendship to 4, and after its result closed.
    struct Row {
        int64_t id, supporter, level, state;
        const char* message;
    };
    constexpr Row rows[] = {{1, 1, 3, 1, "Got a minute? Tell me about your last ride."},
                            {2, 1, 3, 2, "Catch me later, I am tuning the engine."},
                            {3, 1, 3, 3, "Ha, that was a good story."},
                            {4, 1, 4, 3, "We make a good team."},
                            {5, 1, 4, 4, "See you on the road."},
                            {8, 1, 3, 4, "Same time tomorrow?"},
                            {6, 2, 3, 1, "Ready when you are."},
                            {7, 2, 3, 2, "Not now, maybe later."}};
    ReplyList talks;
    for (const Row& row : rows) {
        ReplyMap t;
        t.Set("id", row.id);
        t.Set("supporter_id", row.supporter);
        t.Set("friendly_level", row.level);
        t.Set("talk_state", row.state);
        t.Set("message", std::string(row.message));
        talks.push_back(ReplyValue(t));
    }
    std::lock_guard<std::mutex> lock(mutex);
    giftState.supporterTalks = std::move(talks);
}

void TestGameServer::SetFriends(ReplyList rows) {
    std::lock_guard<std::mutex> lock(mutex);
    giftState.friends.clear();
    giftState.friendsGiven = true;
    for (const ReplyValue& row : rows)
        if (const ReplyMap* m = row.AsMap())
            giftState.friends[GiftWhole(*m, "user_id")] = *m;
}

void TestGameServer::SetFriendRequests(ReplyList rows, int64_t friendLimit) {
    std::lock_guard<std::mutex> lock(mutex);
    giftState.friendRequests.clear();
    giftState.friendsGiven = true;
    giftState.friendLimit = friendLimit;
    for (const ReplyValue& row : rows)
        if (const ReplyMap* m = row.AsMap()) {
            const ReplyValue* user = m->Find("user");
            const ReplyValue* id = user != nullptr && user->AsMap() != nullptr ? user->AsMap()->Find("id") : nullptr;
            giftState.friendRequests[id != nullptr ? WholeOf(*id) : 0] = *m;
        }
}

int TestGameServer::FriendRequestCount() const {
    std::lock_guard<std::mutex> lock(mutex);
    return int(giftState.friendRequests.size());
}

void TestGameServer::SetSearchUsers(ReplyList rows) {
    std::lock_guard<std::mutex> lock(mutex);
    giftState.searchUsers = std::move(rows);
    giftState.searchGiven = true;
    giftState.friendsGiven = true;
}

void TestGameServer::SetSerialCode(const std::string& code, ReplyList presents) {
    std::lock_guard<std::mutex> lock(mutex);
    giftState.serialCodes[code] = std::move(presents);
    giftState.serialUsed[code] = false;
}

void TestGameServer::SetInviteCode(const std::string& code) {
    std::lock_guard<std::mutex> lock(mutex);
    giftState.inviteCodes[code] = true;
}

int TestGameServer::FriendCount() const {
    std::lock_guard<std::mutex> lock(mutex);
    return int(giftState.friends.size());
}

int64_t TestGameServer::AchievementPoints() const {
    std::lock_guard<std::mutex> lock(mutex);
    return giftState.ap;
}

namespace {
// The customisation's part of the state line: the active preset with its weapon and bike rows (-1 before the
// presets are made), the rows held, the tutorial's pending switch, the bikes made and the veyl blends.
std::string CustomStateWords(const CustomServerState& c) {
    const bool made = c.presetsMade;
    const auto& active = c.presets[size_t(std::clamp<int64_t>(c.presetNum, 0, CustomServerState::kPresets - 1))];
    return " preset=" + std::to_string(c.presetNum) + " preset_weapon=" + std::to_string(made ? active.first : -1) +
           " preset_bike=" + std::to_string(made ? active.second : -1) +
           " weapons=" + std::to_string(c.rowsMade ? int64_t(c.weapons.size()) : -1) +
           " bikes=" + std::to_string(c.rowsMade ? int64_t(c.bikes.size()) : -1) +
           " custom_tutorial=" + (c.tutorial ? "1" : "0") + " made_bikes=" + std::to_string(c.madeBikes) +
           " veyl_blends=" + std::to_string(c.veylParams) + " fever=" + std::to_string(c.feverPoint);
}

// A list of id:number pairs as one word ("-" for none), so a test can hold a screen's figure against the record.
template <class Pairs> std::string PairWord(const Pairs& pairs) {
    std::string word;
    for (const auto& [id, number] : pairs)
        word += (word.empty() ? "" : ",") + std::to_string(id) + ":" + std::to_string(number);
    return word.empty() ? "-" : word;
}

// The rows the economy's screens show: every orbium's level (in the box's order) and their count, every weapon's
// level (-1 before the rows are made), and the count of each item held.
std::string EconomyStateWords(const CustomServerState& c, const std::map<int64_t, int64_t>& items) {
    std::vector<std::pair<int64_t, int64_t>> orbium, weapons;
    for (int64_t id : c.orbiumOrder)
        orbium.emplace_back(id, c.orbium.at(id).Find("level") ? TestGameServer::WholeOf(*c.orbium.at(id).Find("level"))
                                                               : 0);
    if (c.rowsMade)
        for (int64_t id : c.weaponOrder)
            weapons.emplace_back(id, c.weapons.at(id).Find("level")
                                         ? TestGameServer::WholeOf(*c.weapons.at(id).Find("level"))
                                         : 0);
    return " orbium=" + std::to_string(c.orbiumOrder.size()) + " orbium_levels=" + PairWord(orbium) +
           " weapon_levels=" + (c.rowsMade ? PairWord(weapons) : std::string("-1")) + " held=" + PairWord(items);
}
} // namespace

std::string TestGameServer::StateLine() const {
    std::lock_guard<std::mutex> lock(mutex);
    const GiftServerState& s = giftState;
    int waiting = 0;
    for (const auto& [id, gift] : s.gifts)
        waiting += !GiftReceived(gift) ? 1 : 0;
    int serialsUsed = 0;
    for (const auto& [code, used] : s.serialUsed)
        serialsUsed += used ? 1 : 0;
    // Every material and consumption item held, counted together: what an operation pays shows as a drop.
    int64_t held = 0;
    for (const auto& [id, count] : items)
        held += count;
    int64_t icon = -1;
    if (!s.iconInUse.empty())
        if (const ReplyMap* m = s.iconInUse.front().AsMap())
            icon = GiftWhole(*m, "id");
    // Texts written with their spaces as '_', so that the line splits on spaces.
    auto word = [](std::string text) {
        if (text.empty())
            return std::string("-");
        std::replace(text.begin(), text.end(), ' ', '_');
        return text;
    };
    return "gems=" + std::to_string(crystal) + " kor=" + std::to_string(kor) + " gifts=" + std::to_string(waiting) +
           " friends=" + std::to_string(s.friends.size()) + " requests=" + std::to_string(s.friendRequests.size()) +
           " friend_limit=" + std::to_string(s.friendLimit) + " ap=" + std::to_string(s.ap) +
           " weapon_box=" + std::to_string(s.weaponCount) + "/" + std::to_string(s.weaponLimit) +
           " name=" + word(playerName) + " comment=" + word(s.introductionSet ? s.introduction : "") +
           " icon=" + std::to_string(icon) + " nationality=" + std::to_string(s.nationality) +
           " invite=" + word(s.inviteRegistered) + " serials_used=" + std::to_string(serialsUsed) +
           " shop_credits=" + std::to_string(shopState.credits) + " items=" + std::to_string(held) +
           " gasoline=" + std::to_string(gasolineNow()) + CustomStateWords(customState) +
           EconomyStateWords(customState, items);
}

void TestGameServer::giftAmendUser(ReplyMap& user) const {
    if (giftState.nationality >= 0)
        user.Set("nationality", giftState.nationality); // a number, as the record has it
    if (giftState.introductionSet)
        user.Set("introduction", giftState.introduction);
    if (giftState.friendsGiven) {
        user.Set("friend_count", int64_t(giftState.friends.size()));
        if (giftState.friendLimit >= 0)
            user.Set("limited_friend_count", giftState.friendLimit);
    }
    if (giftState.ap >= 0)
        user.Set("ap", giftState.ap);
    if (!giftState.iconInUse.empty())
        user.Set("icon", ReplyValue(giftState.iconInUse));
    if (giftState.given) {
        int64_t waiting = 0;
        for (const auto& [id, gift] : giftState.gifts)
            waiting += !GiftReceived(gift) ? 1 : 0;
        user.Set("gift_count", waiting);
    }
    if (giftState.weaponCount >= 0)
        user.Set("weapon_count", giftState.weaponCount);
    if (giftState.weaponLimit >= 0)
        user.Set("limited_weapon_count", giftState.weaponLimit);
    // A record that counts its boxes counts the rows the player holds, as made, decomposed or taken from gifts (a
    // weapon box set by SetWeaponBox keeps its own count).
    const bool countsWeapons = giftState.weaponCount < 0 && user.Find("weapon_count") != nullptr;
    const bool countsBikes = user.Find("bike_count") != nullptr;
    if (countsWeapons || countsBikes)
        makeCustomRows();
    if (countsWeapons)
        user.Set("weapon_count", int64_t(customState.weapons.size()));
    if (countsBikes)
        user.Set("bike_count", int64_t(customState.bikes.size()));
    if (giftState.gasoline >= 0)
        user.Set("gasoline", giftState.gasoline);
    // While the gasoline a start spent refills, the record says when it is full (the status bar counts the tank from
    // that time) and the gasoline there is now.
    if (const int64_t refill = gasolineRefillSeconds(); refill > 0) {
        user.Set("recover_gasoline_time", giftState.gasolineFullAt);
        user.Set("gasoline", gasolineNow());
    }
    if (giftState.orbiumLimit >= 0)
        user.Set("limited_orbium_count", giftState.orbiumLimit);
    if (giftState.bikeLimit >= 0)
        user.Set("limited_bike_count", giftState.bikeLimit);
}

int64_t TestGameServer::loginWhole(const char* key) const {
    const ReplyMap* login = fixtures.Reply("/login");
    const ReplyValue* v = login != nullptr ? login->Find(key) : nullptr;
    if (v == nullptr)
        return 0;
    if (v->AsText() != nullptr)
        return std::strtoll(v->AsText()->c_str(), nullptr, 10);
    return WholeOf(*v);
}

int64_t TestGameServer::gasolineRefillSeconds() const {
    if (giftState.gasolineFullAt.empty())
        return 0;
    return std::max<int64_t>(0, GiftSecondsBetween(serverTime, giftState.gasolineFullAt));
}

int64_t TestGameServer::gasolineNow() const {
    const int64_t most = GiftWhole(userRow, "max_gasoline");
    const int64_t unit = loginWhole("one_recover_gasoline_time");
    const int64_t refill = gasolineRefillSeconds();
    if (refill <= 0 || unit <= 0)
        return most;
    return std::clamp<int64_t>(most - (refill + unit - 1) / unit, 0, most);
}

bool TestGameServer::gasolineCovers(int64_t cost) const {
    if (cost <= 0 || GiftWhole(userRow, "max_gasoline") <= 0 || loginWhole("one_recover_gasoline_time") <= 0)
        return true;
    return gasolineNow() >= cost;
}

void TestGameServer::spendGasoline(int64_t amount) {
    const int64_t most = GiftWhole(userRow, "max_gasoline");
    const int64_t unit = loginWhole("one_recover_gasoline_time");
    if (amount <= 0 || unit <= 0 || most <= 0)
        return;
    // Each unit comes back `unit` seconds after the one before; an empty tank is full again most units later.
    const int64_t refill = std::min(gasolineRefillSeconds() + amount * unit, most * unit);
    giftState.gasolineFullAt = GiftTimeAfter(serverTime, refill);
}

bool TestGameServer::shopBoxCall(int64_t purpose, ReplyMap& r, int& resultCode) {
    GiftServerState& s = giftState;
    // The boxes the gem-spending box extends, at the prices, counts and largest limits the login announces.
    struct Box {
        int64_t purpose;
        int64_t GiftServerState::*limit;
        const char *recordKey, *gem, *count, *largest;
        int fullCode;
    };
    static const Box boxes[] = {{3, &GiftServerState::orbiumLimit, "limited_orbium_count", "extend_orbium_gem",
                                 "extend_orbium_count", "extend_orbium_limit", 235},
                                {7, &GiftServerState::weaponLimit, "limited_weapon_count", "extend_weapon_gem",
                                 "extend_weapon_count", "extend_weapon_limit", 233},
                                {9, &GiftServerState::bikeLimit, "limited_bike_count", "extend_bike_gem",
                                 "extend_bike_count", "extend_bike_limit", 234}};
    if (purpose == 4 || purpose == 10) {
        resultCode = 41; // the material boxes' extension is not on sale
        return true;
    }
    int64_t price = 0;
    if (purpose == 2) {
        price = loginWhole("recover_gasoline_gem");
        const int64_t most = GiftWhole(userRow, "max_gasoline");
        if (s.gasoline < 0)
            s.gasoline = GiftWhole(userRow, "gasoline");
        if (gasolineRefillSeconds() > 0)
            s.gasoline = gasolineNow();
        if (s.gasoline >= most) {
            resultCode = 228; // already full
            return true;
        }
        if (crystal < price) {
            resultCode = 40;
            return true;
        }
        s.gasoline = most;
        s.gasolineFullAt.clear();
    } else {
        const Box* box = nullptr;
        for (const Box& b : boxes)
            box = b.purpose == purpose ? &b : box;
        if (box == nullptr)
            return false;
        // The weapon count stays as it was (a count set by SetWeaponBox, or the rows the record counts): only the
        // limit grows.
        int64_t& limit = s.*(box->limit);
        if (limit < 0)
            limit = GiftWhole(userRow, box->recordKey);
        const int64_t largest =
            purpose == 7 && s.weaponLimitLargest >= 0 ? s.weaponLimitLargest : loginWhole(box->largest);
        price = loginWhole(box->gem);
        if (limit >= largest) {
            resultCode = box->fullCode;
            return true;
        }
        if (crystal < price) {
            resultCode = 40;
            return true;
        }
        limit += loginWhole(box->count);
        if (purpose == 7)
            r.Set("limited_weapon_count", limit);
    }
    crystal -= price;
    r.Set("user", ReplyValue(userJson()));
    r.Set("free_jem", crystal);
    r.Set("not_free_jem", int64_t(0));
    return true;
}

void TestGameServer::giftAmendSync(ReplyMap& tables) const {
    if (!giftState.nationalities.empty())
        tables.Set("nationality", ReplyValue(giftState.nationalities));
    if (!giftState.supporterTalks.empty())
        tables.Set("supporter_talk", ReplyValue(giftState.supporterTalks));
    if (!giftState.userIcons.empty())
        tables.Set("user_icon", ReplyValue(giftState.userIcons));
    if (giftState.friendsGiven) {
        ReplyList rows;
        for (const auto& [id, f] : giftState.friends)
            rows.push_back(ReplyValue(f));
        tables.Set("user_friend", ReplyValue(rows));
        ReplyList requests;
        for (const auto& [id, f] : giftState.friendRequests)
            requests.push_back(ReplyValue(f));
        tables.Set("user_friend_request", ReplyValue(requests));
    }
    if (!giftState.achievements.empty()) {
        ReplyList rows;
        for (const auto& [id, a] : giftState.achievements)
            rows.push_back(ReplyValue(a));
        tables.Set("user_achievement", ReplyValue(rows));
    }
    if (!giftState.given)
        return;
    ReplyList rows;
    for (const auto& [id, gift] : giftState.gifts)
        rows.push_back(ReplyValue(gift));
    tables.Set("user_gift", ReplyValue(rows));
}

bool TestGameServer::giftCall(const std::string& path, const ReplyMap& data, ReplyMap& r, int& resultCode) {
    GiftServerState& s = giftState;
    if (path == "/use_crystal" && RequestInt(data, "purpose") == 5 && s.friendsGiven) {
        // Five more friend places for one gem, the price and count the friend screens name.
        constexpr int64_t price = 1, places = 5;
        if (crystal < price) {
            resultCode = 39; // crystal not enough
            return true;
        }
        crystal -= price;
        if (s.friendLimit < 0)
            s.friendLimit = GiftWhole(userRow, "limited_friend_count");
        s.friendLimit += places;
        r.Set("user", ReplyValue(userJson()));
        r.Set("free_jem", crystal);
        r.Set("not_free_jem", int64_t(0));
        return true;
    }
    if (path == "/use_crystal" && shopBoxCall(RequestInt(data, "purpose").value_or(0), r, resultCode))
        return true;
    if (path == "/change_user_icon" && !s.userIcons.empty()) {
        // "user_icon_id" of a known row (103 for another): the record's icon from then on; the reply carries the
        // record and the rows.
        const ReplyValue* v = data.Find("user_icon_id");
        const std::string id = v != nullptr && v->AsText() != nullptr ? *v->AsText() : "";
        for (const ReplyValue& row : s.userIcons)
            if (const ReplyMap* m = row.AsMap(); m != nullptr && std::to_string(GiftWhole(*m, "id")) == id) {
                ReplyMap icon;
                icon.Set("id", GiftWhole(*m, "id"));
                icon.Set("name", GiftWhole(*m, "name"));
                icon.Set("asset_bundle_name", *m->Find("asset_bundle_name"));
                s.iconInUse = ReplyList{ReplyValue(icon)};
                r.Set("user", ReplyValue(userJson()));
                r.Set("user_icon", ReplyValue(s.userIcons));
                return true;
            }
        resultCode = 103;
        return true;
    }
    if (path == "/change_nationality" && !s.nationalities.empty()) {
        // "nationality_id" of a known row (43 for another): the record names that row's name from then on.
        const ReplyValue* v = data.Find("nationality_id");
        const std::string id = v != nullptr && v->AsText() != nullptr ? *v->AsText() : "";
        for (const ReplyValue& row : s.nationalities)
            if (const ReplyMap* m = row.AsMap();
                m != nullptr && std::to_string(GiftWhole(*m, "nationality_id")) == id) {
                s.nationality = GiftWhole(*m, "name");
                r.Set("user", ReplyValue(userJson()));
                return true;
            }
        resultCode = 43;
        return true;
    }
    if (path == "/talk_supporter" && supporterRows.count(supporterOf(data))) {
        // A talk with a mission fixture supporter ("user_supporter_id", its row id): refused with 268 before its
        // "talk_time" and with 269 while the player's points are short of its "talk_ap"; otherwise the points pay
        // for it, the next talk waits "talk_recovery_span" seconds, and every "talk_count_until_level_up"-th talk
        // raises the friendship (the count starts again at 6). The reply carries the record and the supporter's row.
        ReplyMap& supporter = supporterRows[supporterOf(data)];
        const ReplyValue* talkTime = supporter.Find("talk_time");
        if (talkTime != nullptr && talkTime->AsText() != nullptr && *talkTime->AsText() > serverTime) {
            resultCode = 268;
            return true;
        }
        if (s.ap < 0)
            s.ap = GiftWhole(userRow, "ap");
        const int64_t cost = GiftWhole(supporter, "talk_ap");
        if (s.ap < cost) {
            resultCode = 269;
            return true;
        }
        s.ap -= cost;
        int64_t left = GiftWhole(supporter, "talk_count_until_level_up") - 1;
        if (left <= 0) {
            supporter.Set("level", GiftWhole(supporter, "level") + 1);
            left = 6;
        }
        supporter.Set("talk_count_until_level_up", left);
        // The recovery spans are milliseconds, as the client reads them (its gauge's whole length).
        supporter.Set("talk_time", GiftTimeAfter(serverTime, GiftWhole(supporter, "talk_recovery_span") / 1000));
        r.Set("user", ReplyValue(userJson()));
        ReplyMap tables;
        tables.Set("user_supporter", ReplyValue(ReplyList{ReplyValue(supporter)}));
        r.Set("tables", ReplyValue(tables));
        return true;
    }
    // Until their setters are called, the present box and the achievements answer with the fixture replies.
    if ((path == "/receive_achievement" || path == "/receive_achievement_all") && s.achievementsGiven) {
        // One by "id" (216 not cleared yet, 217 received already, 241 no such achievement), or every cleared one
        // not yet received (241 when there is none).
        std::vector<ReplyMap*> taken;
        if (path == "/receive_achievement") {
            auto it = s.achievements.find(RequestInt(data, "id").value_or(-1));
            if (it == s.achievements.end()) {
                resultCode = 241;
                return true;
            }
            if (GiftWhole(it->second, "is_clear") == 0) {
                resultCode = 216;
                return true;
            }
            if (GiftWhole(it->second, "is_receipt") != 0) {
                resultCode = 217;
                return true;
            }
            taken.push_back(&it->second);
        } else {
            for (auto& [id, a] : s.achievements)
                if (GiftWhole(a, "is_clear") != 0 && GiftWhole(a, "is_receipt") == 0)
                    taken.push_back(&a);
            if (taken.empty()) {
                resultCode = 241;
                return true;
            }
        }
        int64_t got = 0;
        ReplyList changed;
        for (ReplyMap* a : taken) {
            got += GiftWhole(*a, "point");
            a->Set("is_receipt", int64_t(1));
            changed.push_back(ReplyValue(*a));
        }
        if (s.ap < 0)
            s.ap = GiftWhole(userRow, "ap");
        s.ap += got;
        ReplyMap tables;
        tables.Set("user_achievement", ReplyValue(changed));
        r.Set("tables", ReplyValue(tables));
        r.Set("user", ReplyValue(userJson()));
        r.Set("get_ap", got);
        if (path == "/receive_achievement_all")
            r.Set("receive_count", int64_t(taken.size()));
        return true;
    }
    if (path == "/reject_friend" && s.friendsGiven) {
        // "friend_id" names the friend's user; 21 when that user is no friend (removed already).
        auto it = s.friends.find(RequestInt(data, "friend_id").value_or(-1));
        if (it == s.friends.end()) {
            resultCode = 21;
            return true;
        }
        // The row goes from the client's table by its "id" (the one under "user").
        const ReplyValue* user = it->second.Find("user");
        const ReplyValue* rowId = user != nullptr && user->AsMap() != nullptr ? user->AsMap()->Find("id") : nullptr;
        ReplyMap gone;
        gone.Set("id", rowId != nullptr ? WholeOf(*rowId) : int64_t(0));
        gone.Set("deleted", true);
        s.friends.erase(it);
        ReplyMap tables;
        tables.Set("user_friend", ReplyValue(ReplyList{ReplyValue(gone)}));
        r.Set("tables", ReplyValue(tables));
        r.Set("user", ReplyValue(userJson())); // its friend count one less
        return true;
    }
    if (path == "/input_invite_code" && !s.inviteCodes.empty()) {
        const ReplyValue* v = data.Find("input_code");
        const std::string code = v != nullptr && v->AsText() != nullptr ? *v->AsText() : "";
        if (!s.inviteRegistered.empty()) {
            resultCode = 221; // registered already
            return true;
        }
        if (!s.inviteCodes.count(code)) {
            resultCode = 116; // not available
            return true;
        }
        s.inviteRegistered = code;
        r.Set("invite_info", ReplyValue(giftInviteInfo()));
        r.Set("user", ReplyValue(userJson()));
        r.Set("tables", ReplyValue(ReplyMap()));
        return true;
    }
    if (path == "/change_name" || path == "/change_introduction") {
        const ReplyValue* v = data.Find(path == "/change_name" ? "name" : "introduction");
        const std::string text = v != nullptr && v->AsText() != nullptr ? *v->AsText() : "";
        if (text.find_first_not_of(" \t") == std::string::npos) {
            resultCode = 227; // blank
            return true;
        }
        if (path == "/change_name") {
            playerName = text;
        } else {
            s.introduction = text;
            s.introductionSet = true;
        }
        r.Set("user", ReplyValue(userJson()));
        return true;
    }
    if (path == "/input_serial_code") {
        // "input_code": 219 for a code not known (every code, when the server knows none: an empty success would
        // tell the player of presents sent to a box that stays empty), 220 for one used already; the presents go to
        // the box in their order and come back in "get_gifts".
        const ReplyValue* v = data.Find("input_code");
        const std::string code = v != nullptr && v->AsText() != nullptr ? *v->AsText() : "";
        auto it = s.serialCodes.find(code);
        if (it == s.serialCodes.end()) {
            resultCode = 219;
            return true;
        }
        if (s.serialUsed[code]) {
            resultCode = 220;
            return true;
        }
        s.serialUsed[code] = true;
        s.given = true;
        ReplyList added;
        for (const ReplyValue& p : it->second)
            if (const ReplyMap* m = p.AsMap()) {
                ReplyMap gift = *m;
                gift.Set("received", false);
                s.gifts[GiftWhole(gift, "id")] = gift;
                added.push_back(ReplyValue(gift));
            }
        r.Set("get_gifts", ReplyValue(added));
        ReplyMap tables;
        tables.Set("user_gift", ReplyValue(added));
        r.Set("tables", ReplyValue(tables));
        r.Set("user", ReplyValue(userJson()));
        return true;
    }
    if (path == "/search_user" && s.searchGiven) {
        // Type 1 recommends every known user; type 0 finds the one whose id is the target text (186 for none).
        ReplyList found;
        const bool byId = RequestInt(data, "search_type").value_or(1) == 0;
        const ReplyValue* target = data.Find("target_value");
        const std::string wanted = target != nullptr && target->AsText() != nullptr ? *target->AsText() : "";
        for (const ReplyValue& u : s.searchUsers)
            if (const ReplyMap* m = u.AsMap();
                m != nullptr && (!byId || std::to_string(GiftWhole(*m, "user_id")) == wanted))
                found.push_back(u);
        if (byId && found.empty()) {
            resultCode = 186;
            return true;
        }
        r.Set("other_users", ReplyValue(found));
        return true;
    }
    if (path == "/request_friend" && s.searchGiven) {
        // "request_user_id": a known user not asked yet becomes a sent request; 18 for one asked already, 186 for
        // an unknown user.
        const int64_t who = RequestInt(data, "request_user_id").value_or(-1);
        const ReplyMap* user = nullptr;
        for (const ReplyValue& u : s.searchUsers)
            if (const ReplyMap* m = u.AsMap(); m != nullptr && GiftWhole(*m, "user_id") == who)
                user = m;
        if (user == nullptr) {
            resultCode = 186;
            return true;
        }
        for (const auto& [id, req] : s.friendRequests)
            if (GiftWhole(req, "user_id") == who) {
                resultCode = 18;
                return true;
            }
        const int64_t id = s.friendRequests.empty() ? 1000 : s.friendRequests.rbegin()->first + 1;
        ReplyMap req;
        for (const char* key : {"user_id", "name", "level", "introduction", "update_date"})
            if (const ReplyValue* v = user->Find(key))
                req.Set(key, *v);
        ReplyMap reqUser;
        reqUser.Set("id", id);
        reqUser.Set("is_receive", int64_t(0));
        req.Set("user", ReplyValue(reqUser));
        s.friendRequests[id] = req;
        ReplyMap tables;
        tables.Set("user_friend_request", ReplyValue(ReplyList{ReplyValue(req)}));
        r.Set("tables", ReplyValue(tables));
        return true;
    }
    const bool acceptCall = path == "/accept_friend", rejectCall = path == "/request_reject_friend",
               cancelCall = path == "/request_cancel_friend";
    if ((acceptCall || rejectCall || cancelCall) && s.friendsGiven) {
        // By "request_id" ("cancel_request_id" for a withdrawal): 14 (13 for a withdrawal) for a request not held
        // (or of the other direction); an approval with the friend list full answers 189. The request row goes from the
        // client's table; an approval adds the sender as a friend.
        auto it = s.friendRequests.find(RequestInt(data, cancelCall ? "cancel_request_id" : "request_id").value_or(-1));
        const ReplyMap* user = it != s.friendRequests.end() && it->second.Find("user") != nullptr
                                   ? it->second.Find("user")->AsMap()
                                   : nullptr;
        const bool received =
            user != nullptr && user->Find("is_receive") != nullptr && WholeOf(*user->Find("is_receive")) != 0;
        if (it == s.friendRequests.end() || received == cancelCall) {
            resultCode = cancelCall ? 13 : 14; // a withdrawal's own code for a request that is gone
            return true;
        }
        const int64_t limit = s.friendLimit >= 0 ? s.friendLimit : GiftWhole(userRow, "limited_friend_count");
        if (acceptCall && int64_t(s.friends.size()) >= limit) {
            resultCode = 189;
            return true;
        }
        ReplyMap tables;
        ReplyMap gone;
        gone.Set("id", it->first);
        gone.Set("deleted", true);
        tables.Set("user_friend_request", ReplyValue(ReplyList{ReplyValue(gone)}));
        if (acceptCall) {
            ReplyMap f = it->second;
            ReplyMap fUser;
            fUser.Set("id", it->first);
            f.Set("user", ReplyValue(fUser));
            if (!f.ContainsKey("creation_date"))
                f.Set("creation_date", serverTime);
            s.friends[GiftWhole(f, "user_id")] = f;
            tables.Set("user_friend", ReplyValue(ReplyList{ReplyValue(f)}));
        }
        s.friendRequests.erase(it);
        r.Set("tables", ReplyValue(tables));
        r.Set("user", ReplyValue(userJson()));
        return true;
    }
    if (path != "/receive_gift" || !s.given)
        return false;
    const ReplyValue* idsValue = data.Find("gift_ids");
    const ReplyList* ids = idsValue != nullptr ? idsValue->AsList() : nullptr;
    if (ids == nullptr || ids->empty()) {
        resultCode = 4; // invalid parameters
        return true;
    }
    // Every gift must be waiting in the box before anything is received.
    for (const ReplyValue& id : *ids) {
        auto it = s.gifts.find(WholeOf(id));
        if (it == s.gifts.end() || GiftReceived(it->second)) {
            resultCode = 37; // gift not exist
            return true;
        }
    }
    // The weapons held as the record counts them (the rows the player holds, unless SetWeaponBox set a count).
    int64_t count0 = s.weaponCount;
    if (count0 < 0) {
        makeCustomRows();
        count0 = int64_t(customState.weapons.size());
    }
    const int64_t limit0 = s.weaponLimit >= 0 ? s.weaponLimit : GiftWhole(userRow, "limited_weapon_count");
    int64_t weapons = count0;
    ReplyList changed;
    ReplyList orbium; // the orbium rows the received orbium gifts made
    int64_t received = 0;
    for (const ReplyValue& id : *ids) {
        ReplyMap& gift = s.gifts[WholeOf(id)];
        const std::string limit = GiftText(gift, "limited_time");
        if (!limit.empty() && limit < serverTime)
            continue; // expired
        const int64_t type = GiftWhole(gift, "item_type");
        if (type == kWeapon) {
            if (weapons >= limit0) {
                if (ids->size() == 1) {
                    resultCode = 212; // weapon box full
                    return true;
                }
                continue;
            }
            ++weapons;
        }
        if (type == kKor)
            kor += GiftWhole(gift, "count");
        else if (type == kCrystal)
            crystal += GiftWhole(gift, "count");
        else if (type == kOrbium)
            for (int64_t n = 0; n < std::max<int64_t>(1, GiftWhole(gift, "count")); ++n)
                orbium.push_back(ReplyValue(grantOrbium(gift)));
        gift.Set("received", true);
        changed.push_back(ReplyValue(gift));
        ++received;
    }
    if (weapons != count0) {
        s.weaponCount = weapons;
        s.weaponLimit = limit0;
    }
    r.Set("received_count", received);
    ReplyMap tables;
    tables.Set("user_gift", ReplyValue(changed));
    if (!orbium.empty())
        tables.Set("user_orbium", ReplyValue(std::move(orbium)));
    tables.Set("free_jem", crystal);
    tables.Set("not_free_jem", int64_t(0));
    r.Set("tables", ReplyValue(tables));
    r.Set("user", ReplyValue(userJson()));
    return true;
}
