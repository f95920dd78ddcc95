// Event, event-mission and other-player rows as column tables.
#include "game/data/model/EventRows.h"

#include "game/data/model/FieldAccess.h"
#include "game/data/util/DebugUtils.h"
#include "platform/runtime/Number.h"

namespace Tovrin1::Model {

using namespace Fields;
using Store = RowField::Store;

namespace {
void AssertEventKeys(const ReplyMap& map, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        DebugUtils::Assert(map.ContainsKey(key));
}
// A member of a stored JSON object read through its text form.
int64_t StoredInt(const ReplyMap& m, const char* key) {
    // Puts the member's text into a one-column row and lets Row::Int64 convert it, so stored JSON
    // members follow the row reader's rules instead of a second parser kept here.
    return Row::Int64(RowMap{{key, DbValue(Reply::TextForm(m[key]))}}, key);
}
// The text form parsed as a 32-bit integer: a value beyond it overflows rather than wrapping.
int32_t StoredInt32(const ReplyMap& m, const char* key) {
    return System::Int32::Parse(System::String::FromUTF8(Reply::TextForm(m[key])));
}
} // namespace

// --- event ---------------------------------------------------------------------------------------------------------

const RowLayout& EventInfo::layout() const {
    using enum RowField::From;
    // Built once, on the first call, and shared by every EventInfo after that, so nothing taken
    // from a single instance may go into it. Each F entry ties a column to a member and, through
    // from_, to a reply key and its conversion. The closing list names reply keys to assert.
    static const RowLayout l = {
        "event",
        {F<&EventInfo::Id>("event_id").from_("event_id", DecimalText).key_(),
         F<&EventInfo::Name>("name").from_("name", Int64),
         F<&EventInfo::Description>("description").from_("description", Int64),
         F<&EventInfo::IsReward>("is_reward").from_("is_reward", FlagBool),
         F<&EventInfo::IsRanking>("is_ranking").from_("is_ranking", FlagBool),
         F<&EventInfo::MissionCategory>("mission_category").from_("mission_category", Enum),
         F<&EventInfo::EventMenuType>("event_menu_type").from_("event_menu_type", Enum),
         F<&EventInfo::assetName>("asset_bundle_name").from_("asset_bundle_name", Text),
         F<&EventInfo::StartDate>("start_date").from_("start_date", Date),
         F<&EventInfo::EndDate>("end_date").from_("end_date", Date),
         F<&EventInfo::Url>("url").from_("url", Text).optional().ifPresent(),
         F<&EventInfo::MenuName>("menu_name").from_("menu_name", Text).optional().ifPresent(),
         F<&EventInfo::MenuLabel>("menu_label").from_("menu_label", Text).optional().ifPresent(),
         F<&EventInfo::CampaignAssetName>("campaign_asset_name")
             .from_("campaign_asset_name", Text)
             .optional()
             .ifPresent(),
         F<&EventInfo::BgmId>("bgm_id").from_("bgm_id", Int64),
         F<&EventInfo::RankingResultDescription>("ranking_result_description")
             .from_("ranking_result_description", Int64)
             .optional()
             .ifPresent(),
         F<&EventInfo::FirstHalfEndDate>("first_half_end_date")
             .from_("first_half_end_date", Date)
             .optional("now")
             .ifPresent(),
         F<&EventInfo::SecondHalfEndDate>("second_half_end_date")
             .from_("second_half_end_date", Date)
             .optional("now")
             .ifPresent(),
         F<&EventInfo::RankingResultAssetName>("ranking_result_asset_bundle_name")
             .from_("ranking_result_asset_bundle_name", Text)
             .optional()
             .ifPresent(),
         F<&EventInfo::RankingResultCampaignAssetName>("ranking_result_campaign_asset_name")
             .from_("ranking_result_campaign_asset_name", Text)
             .optional()
             .ifPresent()},
        {"event_id", "name", "description", "is_reward", "is_ranking", "mission_category", "event_menu_type",
         "asset_bundle_name", "start_date", "end_date", "url", "campaign_asset_name", "ranking_result_description",
         "first_half_end_date", "second_half_end_date", "ranking_result_asset_bundle_name",
         "ranking_result_campaign_asset_name"}};
    return l;
}

// The layout drives the whole fill, so a new reply key needs an entry there and no change here.
EventInfo EventInfo::createEventInfo(const ReplyMap& dic) {
    EventInfo e;
    e.fillFromReply(dic);
    return e;
}

// --- event mission -------------------------------------------------------------------------------------------------

EventMission::QuotaItem::QuotaItem(const ReplyMap& data) {
    // These six keys are required. The two background keys, item_level and item_composition_count
    // may be missing and get fallback values below.
    AssertEventKeys(data, {"item_id", "item_type", "item_name", "item_asset_bundle_name", "item_rarity", "item_count"});
    ItemId = Reply::TextForm(data["item_id"]);
    ItemType = GameEnum::Item(StoredInt32(data, "item_type"));
    ItemName = Reply::TextForm(data["item_name"]);
    ItemAssetBundleName = Reply::TextForm(data["item_asset_bundle_name"]);
    ItemRarity = Reply::ToInt64(data["item_rarity"]);
    // Two key names are accepted and the longer one wins: when both are present, icon_background
    // is ignored. With neither, the background is KorAndGem.
    ItemIconBackground = data.ContainsKey("item_icon_background")
                             ? GameEnum::IconBackground(Reply::ToInt32(data["item_icon_background"]))
                         : data.ContainsKey("icon_background")
                             ? GameEnum::IconBackground(Reply::ToInt32(data["icon_background"]))
                             : GameEnum::IconBackground::KorAndGem;
    ItemCount = Reply::ToInt64(data["item_count"]);
    // A missing level counts as 1, although a default-constructed QuotaItem holds 0. deserialize
    // uses the same fallbacks for level and composition count, so an item without them reads alike
    // from a reply and from a stored row.
    ItemLevel = data.ContainsKey("item_level") ? Reply::ToInt64(data["item_level"]) : 1;
    ItemCompositionCount =
        data.ContainsKey("item_composition_count") ? Reply::ToInt64(data["item_composition_count"]) : 0;
}

// Numbers go out as decimal text, so an ItemCount of 5 is written as "5" and StoredInt parses it
// back. The key names must stay in step with deserialize: renaming item_level on one side only
// would raise no error there but quietly give level 1.
ReplyMap EventMission::QuotaItem::createTable() const {
    ReplyMap m;
    m.Set("item_id", ItemId ? ReplyValue(*ItemId) : ReplyValue());
    m.Set("item_type", std::to_string(int32_t(ItemType)));
    m.Set("item_name", ItemName ? ReplyValue(*ItemName) : ReplyValue());
    m.Set("item_asset_bundle_name", ItemAssetBundleName ? ReplyValue(*ItemAssetBundleName) : ReplyValue());
    m.Set("item_rarity", std::to_string(ItemRarity));
    m.Set("item_icon_background", std::to_string(int32_t(ItemIconBackground)));
    m.Set("item_count", std::to_string(ItemCount));
    m.Set("item_level", std::to_string(ItemLevel));
    m.Set("item_composition_count", std::to_string(ItemCompositionCount));
    return m;
}

// Reads back what createTable wrote, so the bare icon_background key that the reply constructor
// accepts is not looked up here.
void EventMission::QuotaItem::deserialize(const ReplyMap& param) {
    ItemId = Reply::TextForm(param["item_id"]);
    ItemType = GameEnum::Item(StoredInt32(param, "item_type"));
    ItemName = Reply::TextForm(param["item_name"]);
    ItemAssetBundleName = Reply::TextForm(param["item_asset_bundle_name"]);
    ItemRarity = StoredInt(param, "item_rarity");
    ItemIconBackground = param.ContainsKey("item_icon_background")
                             ? GameEnum::IconBackground(int32_t(StoredInt(param, "item_icon_background")))
                             : GameEnum::IconBackground::KorAndGem;
    ItemCount = StoredInt(param, "item_count");
    ItemLevel = param.ContainsKey("item_level") ? StoredInt(param, "item_level") : 1;
    ItemCompositionCount = param.ContainsKey("item_composition_count") ? StoredInt(param, "item_composition_count") : 0;
}

// Each entry of items is built by the QuotaItem constructor, which asserts its own keys. quotaType
// is not taken from the reply and keeps its EventMission default; createTable does not write it
// either.
EventMission::Quota::Quota(const ReplyMap& data) {
    AssertEventKeys(data, {"quota_id", "quota_count", "quota_count_to", "items", "is_achieved"});
    QuotaId = Reply::TextForm(data["quota_id"]);
    QuotaCount = Reply::ToInt64(data["quota_count"]);
    QuotaCountTo = Reply::ToInt64(data["quota_count_to"]);
    IsAchieved = Reply::FlagFromBool(data["is_achieved"]);
    for (const ReplyValue& v : Reply::List(data["items"]))
        Items.emplace_back(Reply::Map(v));
}

ReplyMap EventMission::Quota::createTable() const {
    ReplyMap m;
    m.Set("quota_id", QuotaId ? ReplyValue(*QuotaId) : ReplyValue());
    m.Set("quota_count", std::to_string(QuotaCount));
    m.Set("quota_count_to", std::to_string(QuotaCountTo));
    // Stored as the integer 1 or 0, unlike the counts, which are stored as text. deserialize can
    // read either kind because StoredInt32 goes through the member's text form.
    m.Set("is_achieved", int64_t(IsAchieved ? 1 : 0));
    ReplyList items;
    for (const QuotaItem& i : Items)
        items.emplace_back(i.createTable());
    // The items are turned into JSON text of their own before being set, so a stored quota holds a
    // string that itself contains an array. deserialize depends on this and parses that string as
    // a second step.
    m.Set("items", WriteReplyJson(ReplyValue(std::move(items))));
    return m;
}

void EventMission::Quota::deserialize(const ReplyMap& param) {
    QuotaId = Reply::TextForm(param["quota_id"]);
    QuotaCount = StoredInt(param, "quota_count");
    QuotaCountTo = StoredInt(param, "quota_count_to");
    // Only 1 means achieved: 0 reads as false, and so does any other number, such as 2.
    IsAchieved = StoredInt32(param, "is_achieved") == 1;
    // createTable writes items as text, so a member of another kind, such as a real array, gives
    // no text here and is refused with an InvalidCastException.
    const std::string* text = param["items"].AsText();
    if (!text)
        throw System::InvalidCastException();
    // Cleared only after the check above, so a refused member leaves the old items in place.
    // Without the clear, a second deserialize on the same object would add to the earlier items
    // instead of replacing them.
    Items.clear();
    DbValue stored(*text);
    // ForEachStoredMap takes a pointer to a DbValue, hence the local copy of the text. An item is
    // appended first and then filled in place, so one that fails to parse is already in Items when
    // the exception leaves deserialize.
    ForEachStoredMap(&stored, [&](const ReplyMap& m) {
        Items.emplace_back();
        Items.back().deserialize(m);
    });
}

const RowLayout& EventMission::layout() const {
    using enum RowField::From;
    // event_quota is the one column with conversions written out by hand, because it holds a list
    // of nested records. Its first function makes the row value, the second reads that value back
    // and the third takes the reply. They cast FieldRow to EventMission without a check, so this
    // column must not be reused in the layout of another row type.
    static const RowLayout l = {
        "event_mission",
        {F<&EventMission::EventMissionId>("event_mission_id").from_("event_mission_id", TextForm).key_(),
         F<&EventMission::EventMissionName>("event_mission_name").from_("event_mission_name", Int64),
         F<&EventMission::EventId>("event_id").from_("event_id", TextForm),
         F<&EventMission::EventTargetId>("event_target_id").from_("event_target_id", TextForm),
         Custom(
             "event_quota",
             [](const FieldRow& r) -> DbValue {
                 // The whole list becomes one JSON text: two quotas give an array of two objects,
                 // each with its items as a further JSON string inside.
                 ReplyList list;
                 for (const Quota& q : static_cast<const EventMission&>(r).EventQuota)
                     list.emplace_back(q.createTable());
                 return WriteReplyJson(ReplyValue(std::move(list)));
             },
             [](FieldRow& r, const DbValue* v) {
                 auto& self = static_cast<EventMission&>(r);
                 // Emptied first, so reading a row into an object that already holds quotas
                 // replaces them.
                 self.EventQuota.clear();
                 ForEachStoredMap(v, [&](const ReplyMap& m) {
                     self.EventQuota.emplace_back();
                     self.EventQuota.back().deserialize(m);
                 });
             },
             [](FieldRow& r, const ReplyMap& dic) {
                 auto& self = static_cast<EventMission&>(r);
                 // Appends without clearing, unlike the read-back above. createEventMission fills
                 // a newly made object, whose list is empty; filling the same object twice would
                 // keep the quotas of both replies.
                 for (const ReplyValue& v : Reply::List(dic["event_quota"]))
                     self.EventQuota.emplace_back(Reply::Map(v));
             }),
         F<&EventMission::AchieveRewardMessage>("achieve_reward_message").from_("achieve_reward_message", TextForm),
         F<&EventMission::Count>("count").from_("count", Int64),
         F<&EventMission::NextRewardCount>("next_reward_count").from_("next_reward_count", Int64),
         F<&EventMission::IsNew>("is_new").from_("is_new", FlagBool).readBackParsed(),
         F<&EventMission::IsClear>("is_clear").from_("is_clear", FlagBool).readBackParsed()},
        {"event_mission_id", "event_mission_name", "event_id", "event_target_id", "event_quota",
         "achieve_reward_message", "count", "next_reward_count", "is_new", "is_clear"},
        {},
        {},
        {{"event_quota", "is_clear"}}};
    return l;
}

EventMission EventMission::createEventMission(const ReplyMap& dic) {
    EventMission m;
    m.fillFromReply(dic);
    return m;
}

// --- other players -------------------------------------------------------------------------------------------------

System::DateTime OtherUser::CreationDate() const {
    // With no date held, each call returns the time of that call, so two calls can differ. The
    // creation_date column is written through this method, so such a row stores the time at which
    // it was written.
    return creationDate ? ParseDateTime(*creationDate) : System::DateTime::Now();
}

// The caller chooses the map: friends and friend requests pass the top-level entry, helpers pass
// the nested user map.
void OtherUser::takeUpdateDate(const ReplyMap& source) {
    set_UpdateDate(Reply::DateTimeOfText(source["update_date"]));
}

namespace {
// Casts the row to OtherUser without a check, so it belongs only in layouts of OtherUser
// subclasses.
RowField CreationDateField() {
    return Custom(
        "creation_date",
        [](const FieldRow& r) -> DbValue { return DateTimeText(static_cast<const OtherUser&>(r).CreationDate()); },
        [](FieldRow& r, const DbValue* v) {
            // A null v clears the date, while a value that is not text throws. The text is kept
            // unparsed, so a malformed date comes to light only when CreationDate parses it.
            const std::string* text = v ? std::get_if<std::string>(v) : nullptr;
            if (v && !text)
                throw System::InvalidCastException();
            static_cast<OtherUser&>(r).creationDate = text ? NString(*text) : NString();
        },
        nullptr); // read from the reply after the update date (fromCommittedRow)
}
} // namespace

const RowLayout& Friend::layout() const {
    using enum RowField::From;
    // Id is taken from the nested user object, while the other reply fields come from the top
    // level of the entry, user_id included. Id is the key column, so UserId cannot stand in for
    // it.
    static const RowLayout l = {
        "friend",
        {F<&Friend::Id>("id").from_("id", DecimalText).under("user").key_(),
         F<&Friend::UserId>("user_id").from_("user_id", DecimalText), F<&Friend::Name>("name").from_("name", Text),
         F<&Friend::Level>("level").from_("level", Int64),
         F<&Friend::Introduction>("introduction").from_("introduction", Text), CreationDateField()},
        {"user_id", "name", "level", "introduction", "update_date", "user"}};
    return l;
}

Friend Friend::createFriend(const ReplyMap& param) {
    AssertEventKeys(param, {"user_id", "name", "level", "introduction", "update_date", "user"});
    // The list above covers top-level keys, so the nested id needs its own check. It has to come
    // second, once "user" itself has been asserted.
    DebugUtils::Assert(Reply::Map(param["user"]).ContainsKey("id"));
    return fromCommittedRow(param);
}

Friend Friend::fromCommittedRow(const ReplyMap& param) {
    Friend f;
    // The server's record is read in the order Id, UserId, Name, Level, Introduction, update date, creation date,
    // so a record with two bad dates is refused for its update date.
    f.fillFromReply(param, false);
    f.takeUpdateDate(param);
    // The reply's text is converted to a date and formatted again by set_CreationDate, so the held
    // text has the form DateTimeText gives, whatever form the reply used.
    f.set_CreationDate(Reply::DateTimeOfText(param["creation_date"]));
    return f;
}

const RowLayout& FriendRequest::layout() const {
    using enum RowField::From;
    // IsReceive has one form in the reply, an integer flag inside user, and another in the row,
    // set by Store::FlagText. There is no creation_date column, so CreationDate gives the current
    // time for a request unless set_CreationDate was called on it.
    static const RowLayout l = {
        "friend_request",
        {F<&FriendRequest::Id>("id").from_("id", DecimalText).under("user").key_(),
         F<&FriendRequest::IsReceive>("is_receive").from_("is_receive", FlagInt).under("user").stored(Store::FlagText),
         F<&FriendRequest::Introduction>("introduction").from_("introduction", Text),
         F<&FriendRequest::UserId>("user_id").from_("user_id", DecimalText),
         F<&FriendRequest::Name>("name").from_("name", Text), F<&FriendRequest::Level>("level").from_("level", Int64)},
        {"user_id", "name", "level", "update_date", "user"}};
    return l;
}

FriendRequest FriendRequest::createFriendRequest(const ReplyMap& param) {
    FriendRequest r;
    // Takes the keys from the layout, so a change to its list is followed here without an edit.
    // "user" is on that list and is therefore asserted before the lookup below.
    for (const std::string& key : r.layout().asserted)
        DebugUtils::Assert(param.ContainsKey(key));
    const ReplyMap& user = Reply::Map(param["user"]);
    DebugUtils::Assert(user.ContainsKey("id"));
    DebugUtils::Assert(user.ContainsKey("is_receive"));
    // The keys have been asserted above, nested ones included, so false is passed, as in the other
    // player rows. The update date is not among the layout's fields and has to be taken separately
    // afterwards.
    r.fillFromReply(param, false);
    r.takeUpdateDate(param);
    return r;
}

const RowLayout& HelperUser::layout() const {
    using enum RowField::From;
    // The three columns are all read from the nested user object, so "user" is the only top-level
    // key listed here. createHelperUser asserts the nested keys itself.
    static const RowLayout l = {"helper_user",
                                {F<&HelperUser::UserId>("user_id").from_("user_id", DecimalText).under("user").key_(),
                                 F<&HelperUser::Name>("name").from_("name", Text).under("user"),
                                 F<&HelperUser::Level>("level").from_("level", Int64).under("user")},
                                {"user"}};
    return l;
}

HelperUser HelperUser::createHelperUser(const ReplyMap& param) {
    DebugUtils::Assert(param.ContainsKey("user"));
    const ReplyMap& user = Reply::Map(param["user"]);
    // update_date is checked along with the three column keys because takeUpdateDate reads it from
    // this same map after the fill.
    for (const char* key : {"user_id", "name", "level", "update_date"})
        DebugUtils::Assert(user.ContainsKey(key));
    HelperUser h;
    h.fillFromReply(param, false);
    // A helper's update date lies inside user, so passing param here, as the friend rows do, would
    // look for it at the wrong level.
    h.takeUpdateDate(user);
    return h;
}

} // namespace Tovrin1::Model
