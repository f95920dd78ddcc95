// The event missions' side of the test game server: the event mission rows the synchronisation sends
// (event_missions.json, with the counts the player has reached and each one's missions from mission_events.json), the
// refusals of a start under an event mission, and what the end of such a mission adds: one boss more, and the gifts of
// each quota the new count reaches
// ("event_mission_reward_gifts", once per quota), credited to the player as they are announced.

#include "tools/gameserver/Prizes.h"
#include "tools/gameserver/TestGameServer.h"

#include <algorithm>

#include <cstdlib>

namespace {
const ReplyMap* EventRowWithId(const ReplyList* rows, const char* key, int64_t id) {
    if (rows == nullptr)
        return nullptr;
    for (const ReplyValue& row : *rows)
        if (const ReplyMap* m = row.AsMap())
            if (const ReplyValue* v = m->Find(key); v != nullptr && TestGameServer::WholeOf(*v) == id)
                return m;
    return nullptr;
}
std::string EventTextOf(const ReplyMap& row, const char* key) {
    const ReplyValue* v = row.Find(key);
    return v != nullptr && v->AsText() != nullptr ? *v->AsText() : std::string();
}
} // namespace

int64_t TestGameServer::WholeOf(const ReplyValue& v) {
    if (v.AsInt())
        return *v.AsInt();
    const std::string* text = v.AsText();
    return text != nullptr ? std::strtoll(text->c_str(), nullptr, 10) : 0;
}

ReplyList TestGameServer::eventMissionRows() const {
    ReplyList rows;
    if (const ReplyList* all = fixtures.Table("event_missions"))
        for (const ReplyValue& row : *all) {
            ReplyMap m = *row.AsMap();
            const int64_t id = m.Find("event_mission_id") ? WholeOf(*m.Find("event_mission_id")) : 0;
            if (const auto reached = eventMissionCounts.find(id); reached != eventMissionCounts.end()) {
                m.Set("count", reached->second);
                m.Set("is_new", false);
            }
            // The event mission's playable missions come in its own progress entry, as the player keeps them.
            ReplyList missions;
            for (int64_t missionId : missionOrder) {
                const ReplyValue* of = missionRows.at(missionId).Find("event_mission_id");
                if (of != nullptr && WholeOf(*of) == id)
                    missions.push_back(ReplyValue(missionJson(missionId)));
            }
            ReplyMap progress;
            progress.Set("mission", ReplyValue(std::move(missions)));
            progress.Set("chapter", ReplyValue(ReplyList{}));
            m.Set("event_mission_progress", ReplyValue(ReplyList{ReplyValue(std::move(progress))}));
            rows.push_back(ReplyValue(std::move(m)));
        }
    return rows;
}

int TestGameServer::eventMissionRefusal(int64_t eventMissionId, int64_t missionId) const {
    const ReplyMap* em = EventRowWithId(fixtures.Table("event_missions"), "event_mission_id", eventMissionId);
    const auto mission = missionRows.find(missionId);
    const ReplyValue* of = mission != missionRows.end() ? mission->second.Find("event_mission_id") : nullptr;
    if (em == nullptr || of == nullptr || WholeOf(*of) != eventMissionId)
        return 71; // no such mission under that event mission
    const ReplyValue* eventId = em->Find("event_id");
    const ReplyMap* event =
        eventId ? EventRowWithId(fixtures.Table("home_events"), "event_id", WholeOf(*eventId)) : nullptr;
    // Dates of the form "yyyy/MM/dd HH:mm:ss" compare as texts.
    if (event == nullptr || EventTextOf(*event, "end_date") < serverTime)
        return 226; // the event is over
    return 0;
}

void TestGameServer::eventMissionEnd(int64_t eventMissionId, ReplyMap& reply) {
    const ReplyMap* em = EventRowWithId(fixtures.Table("event_missions"), "event_mission_id", eventMissionId);
    if (em == nullptr)
        return;
    const int64_t before = eventMissionCounts.count(eventMissionId)
                               ? eventMissionCounts[eventMissionId]
                               : (em->Find("count") ? WholeOf(*em->Find("count")) : 0);
    const int64_t after = before + 1;
    eventMissionCounts[eventMissionId] = after;
    ReplyList gifts;
    int64_t next = 0;
    if (const ReplyValue* quotas = em->Find("event_quota"); quotas != nullptr && quotas->AsList())
        for (const ReplyValue& q : *quotas->AsList()) {
            const ReplyMap* quota = q.AsMap();
            const int64_t needed = quota && quota->Find("quota_count") ? WholeOf(*quota->Find("quota_count")) : 0;
            if (needed > after && next == 0)
                next = needed;
            if (needed <= before || needed > after)
                continue;
            const ReplyValue* items = quota->Find("items");
            if (items == nullptr || !items->AsList())
                continue;
            for (const ReplyValue& i : *items->AsList()) {
                const ReplyMap& item = *i.AsMap();
                ReplyMap gift;
                gift.Set("id", eventMissionId * 100 + int64_t(gifts.size()) + 1);
                gift.Set("item_id", item.Find("item_id") ? WholeOf(*item.Find("item_id")) : 0);
                gift.Set("item_type", item.Find("item_type") ? WholeOf(*item.Find("item_type")) : 0);
                gift.Set("name", item.Find("item_name") ? WholeOf(*item.Find("item_name")) : 0);
                gift.Set("count", item.Find("item_count") ? WholeOf(*item.Find("item_count")) : 0);
                gift.Set("level", int64_t(0));
                gift.Set("composition_count", int64_t(0));
                gift.Set("rarity", item.Find("item_rarity") ? WholeOf(*item.Find("item_rarity")) : 1);
                gift.Set("icon_background", int64_t(0));
                gift.Set("asset_bundle_name", EventTextOf(item, "item_asset_bundle_name"));
                gift.Set("message", std::string());
                gift.Set("limited_time", std::string("2037/12/31 23:59:59"));
                gift.Set("get_time", serverTime);
                gift.Set("received", false);
                gifts.push_back(ReplyValue(std::move(gift)));
            }
        }
    // The quota's rewards are the player's as the reply announces them ("You got 1500 kor."): the end's record
    // already holds them.
    for (const ReplyValue& g : gifts) {
        const ReplyMap& gift = *g.AsMap();
        CreditPrize(
            {WholeOf(gift["item_type"]), WholeOf(gift["item_id"]), std::max<int64_t>(0, WholeOf(gift["count"]))}, kor,
            crystal, items);
    }
    if (!gifts.empty()) {
        reply.Set("event_mission_reward_gifts", ReplyValue(std::move(gifts)));
        reply.Set("user", ReplyValue(userJson()));
        if (reply.ContainsKey("free_jem"))
            reply.Set("free_jem", crystal);
    }
    // The event mission's whole row with its new counts, as the synchronisation sends it.
    ReplyList rows;
    for (ReplyValue& row : eventMissionRows())
        if (const ReplyValue* id = row.AsMap()->Find("event_mission_id");
            id != nullptr && WholeOf(*id) == eventMissionId) {
            ReplyMap m = *row.AsMap();
            m.Set("next_reward_count", next);
            rows.push_back(ReplyValue(std::move(m)));
        }
    ReplyMap tables;
    if (const ReplyValue* t = reply.Find("tables"); t != nullptr && t->AsMap() != nullptr)
        tables = *t->AsMap();
    tables.Set("event_mission", ReplyValue(std::move(rows)));
    reply.Set("tables", ReplyValue(std::move(tables)));
}
