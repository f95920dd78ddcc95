// Shop, exchange, notice, supporter and key-value rows as column tables.
#include "game/data/model/StoreRows.h"

#include "game/data/model/FieldAccess.h"
#include "game/data/util/DebugUtils.h"
#include "platform/runtime/Exception.h"

#include <charconv>
#include <cstdio>

namespace Tovrin1::Model {

using namespace Fields;
using Store = RowField::Store;

// --- gem exchange ------------------------------------------------------------------------------------------------

GemExchange::SaleDate::SaleDate(const ReplyMap& dic) {
    // Both keys are checked before deserialize indexes them, so an entry of a server reply that
    // lacks one is reported here and not in the middle of a date conversion.
    DebugUtils::Assert(dic.ContainsKey("sale_start_date"));
    DebugUtils::Assert(dic.ContainsKey("sale_end_date"));
    deserialize(dic);
}

// Shared by two paths. The constructor above calls it after its assertions, while the
// stored-column reader in layout() calls it on a default-built SaleDate, so stored JSON is read
// without the assertions. The two key names must match the ones createTable writes, or saved
// periods could not be read back.
void GemExchange::SaleDate::deserialize(const ReplyMap& param) {
    SaleStartDate = Reply::DateTimeOfText(param["sale_start_date"]);
    SaleEndDate = Reply::DateTimeOfText(param["sale_end_date"]);
}

// The inverse of deserialize: the sale_date column is written from this map and later parsed
// through that method, so a change to a key or to the date text has to be made on both sides.
ReplyMap GemExchange::SaleDate::createTable() const {
    ReplyMap m;
    m.Set("sale_start_date", DateTimeText(SaleStartDate));
    m.Set("sale_end_date", DateTimeText(SaleEndDate));
    return m;
}

// One table serves the whole class. It is a function-local static, built on the first call and
// returned by reference, so it holds nothing about a single row. That is why the column functions
// below get the row as an argument and cast it; the static_cast is unchecked, so the table may be
// applied to GemExchange rows only.
const RowLayout& GemExchange::layout() const {
    using enum RowField::From;
    // The parts are the table name, the columns, the reply keys asserted before reading, two lists
    // left empty here, and the pairs that change the read order. icon_background and sale_date are
    // not among the asserted keys. The pair at the end makes the reply reader take master_id right
    // after icon_background, ahead of item_type, although its column stands last but one.
    static const RowLayout l = {
        "gem_exchange",
        {F<&GemExchange::Id>("id").from_("id", DecimalText).key_(),
         F<&GemExchange::Price>("price").from_("price", Int64),
         F<&GemExchange::SalePrice>("sale_price").from_("sale_price", Int64),
         F<&GemExchange::Count>("count").from_("count", Int64),
         F<&GemExchange::IsPack>("is_pack").from_("is_pack", FlagInt).stored(Store::FlagText),
         F<&GemExchange::ItemName>("item_name").from_("item_name", DecimalText),
         F<&GemExchange::assetName>("asset_name").from_("asset_name", TextForm),
         F<&GemExchange::Rarity>("rarity").from_("rarity", Enum),
         F<&GemExchange::IconBackground>("icon_background").from_("icon_background", Enum).optional().ifPresent(),
         F<&GemExchange::ItemType>("item_type").from_("item_type", Enum),
         F<&GemExchange::MasterId>("master_id").from_("master_id", DecimalText),
         Custom(
             "sale_date",
             [](const FieldRow& r) -> DbValue {
                 // All periods of the row go into a single column as one JSON list with an object
                 // for each period: two periods give a list of two maps, and a row without periods
                 // gives an empty list.
                 ReplyList list;
                 for (const SaleDate& d : static_cast<const GemExchange&>(r).SaleDates)
                     list.emplace_back(d.createTable());
                 return WriteReplyJson(ReplyValue(std::move(list)));
             },
             [](FieldRow& r, const DbValue* v) {
                 // Reads back the list written above. Periods are appended without clearing
                 // SaleDates first, so the row has to start with an empty list.
                 ForEachStoredMap(v, [&](const ReplyMap& m) {
                     SaleDate d;
                     d.deserialize(m);
                     static_cast<GemExchange&>(r).SaleDates.push_back(d);
                 });
             },
             [](FieldRow& r, const ReplyMap& dic) {
                 // The reply path builds each period in place with the asserting constructor,
                 // unlike the stored path, which goes through the default constructor and
                 // deserialize.
                 ForEachReplyMap(dic, "sale_date",
                                 [&](const ReplyMap& m) { static_cast<GemExchange&>(r).SaleDates.emplace_back(m); });
             })},
        {"id", "price", "sale_price", "count", "is_pack", "item_name", "asset_name", "rarity", "master_id",
         "item_type"},
        {},
        {},
        {{"master_id", "icon_background"}}};
    return l;
}

// Starts from the defaults in the class and overwrites them from the reply. A default survives
// where an optional key is absent: without icon_background the entry keeps KorAndGem.
GemExchange GemExchange::create(const ReplyMap& dic) {
    GemExchange g;
    g.fillFromReply(dic);
    return g;
}

// Scans the periods in stored order and stops at the first match, so overlapping periods do no
// harm. The comparison is on ticks with both ends included: for a period from 100 to 200, the
// times 100 and 200 count as on sale and 201 does not. Without periods the answer is false.
bool GemExchange::isSale(const System::DateTime& time) const {
    for (const SaleDate& d : SaleDates)
        if (d.SaleStartDate.Ticks() <= time.Ticks() && time.Ticks() <= d.SaleEndDate.Ticks())
            return true;
    return false;
}

// --- gimmick -----------------------------------------------------------------------------------------------------

const RowLayout& Gimmick::layout() const {
    using enum RowField::From;
    // Two columns differ in name from their reply key: id is read from gimmick_id and enemy_group
    // from group. The asserted list therefore uses the reply names, not the column names. No
    // column is marked as key; the list after it names entry_id and mission_id together instead.
    // The last list chains the parameters behind type, so the reply is read as id, mission_id,
    // type, param_1, param_2, param_3, entry_id and so on. Param is indexed from 0 while its
    // columns count from 1, so Param[2] is param_3.
    static const RowLayout l = {
        "gimmick",
        {F<&Gimmick::Id>("id").from_("gimmick_id", DecimalText),
         F<&Gimmick::MissionId>("mission_id").from_("mission_id", DecimalText),
         F<&Gimmick::Type>("type").from_("type", Int64),
         F<&Gimmick::EntryId>("entry_id").from_("entry_id", DecimalText),
         F<&Gimmick::UnitStart>("unit_start").from_("unit_start", Int64),
         F<&Gimmick::UnitEnd>("unit_end").from_("unit_end", Int64),
         F<&Gimmick::Group>("enemy_group").from_("group", Int64), F<&Gimmick::Lane>("lane").from_("lane", Int64),
         F<&Gimmick::Place>("place").from_("place", Int64), F<&Gimmick::Delay>("delay").from_("delay", Int64),
         F<&Gimmick::Behavior>("behavior").from_("behavior", Int64),
         F<&Gimmick::Argument>("argument").from_("argument", Int64),
         F<&Gimmick::RefFlag>("ref_flag").from_("ref_flag", FlagBool),
         F<&Gimmick::RefExFlag>("ref_ex_flag").from_("ref_ex_flag", FlagBool),
         F<&Gimmick::OnFlag>("on_flag").from_("on_flag", FlagBool),
         F<&Gimmick::Priority>("priority").from_("priority", Int64),
         F<&Gimmick::Param, 0>("param_1").from_("param_1", Int64),
         F<&Gimmick::Param, 1>("param_2").from_("param_2", Int64),
         F<&Gimmick::Param, 2>("param_3").from_("param_3", Int64)},
        {"gimmick_id", "mission_id", "type", "entry_id", "unit_start", "unit_end", "group", "lane", "place", "delay",
         "behavior", "argument", "ref_flag", "ref_ex_flag", "on_flag", "priority", "param_1", "param_2", "param_3"},
        {"entry_id", "mission_id"},
        {},
        {{"param_1", "type"}, {"param_2", "param_1"}, {"param_3", "param_2"}}};
    return l;
}

// Takes one reply entry. The nineteen keys listed in the layout must be present, since the fill
// runs with its default key assertions.
Gimmick Gimmick::createGimmick(const ReplyMap& dic) {
    Gimmick g;
    g.fillFromReply(dic);
    return g;
}

// --- information, key-value store ----------------------------------------------------------------------------------

const RowLayout& Information::layout() const {
    using enum RowField::From;
    // Columns and reply keys have the same names here, so the third list repeats the column names.
    // A new column whose key must be present has to be added in both places; one added only to the
    // columns is read without being asserted.
    static const RowLayout l = {"information",
                                {F<&Information::Id>("id").from_("id", DecimalText).key_(),
                                 F<&Information::Title>("title").from_("title", DecimalText),
                                 F<&Information::Description>("description").from_("description", DecimalText),
                                 F<&Information::Priority>("priority").from_("priority", Int64),
                                 F<&Information::StartDate>("start_date").from_("start_date", Date),
                                 F<&Information::EndDate>("end_date").from_("end_date", Date)},
                                {"id", "title", "description", "priority", "start_date", "end_date"}};
    return l;
}

// The dates go through the layout's Date conversion, not the DateText one that ShopItem uses, so
// the two kinds of column should not be swapped when copying a line.
Information Information::createInformation(const ReplyMap& dic) {
    Information i;
    i.fillFromReply(dic);
    return i;
}

const RowLayout& KeepAliveStore::layout() const {
    using enum RowField::From;
    // The key column carries the table key, and both columns are plain text. There is no numeric
    // conversion, so a number kept in Value has to be turned into text by the caller.
    static const RowLayout l = {"keep_alive_store",
                                {F<&KeepAliveStore::Key>("key").from_("key", Text).key_(),
                                 F<&KeepAliveStore::Value>("value").from_("value", Text)},
                                {"key", "value"}};
    return l;
}

// Needs both key and value in the map. Code that already holds the two strings can use the
// two-argument constructor instead.
KeepAliveStore KeepAliveStore::createKeepAliveStore(const ReplyMap& dic) {
    KeepAliveStore k;
    k.fillFromReply(dic);
    return k;
}

// --- received gift -------------------------------------------------------------------------------------------------

namespace {
// Lists the keys a received gift must have. The optional level and composition_count are left out
// on purpose: adding them here would refuse replies that are valid without them.
void AssertReceivedGiftKeys(const ReplyMap& dic) {
    for (const char* key : {"id", "item_id", "name", "rarity", "count", "item_type", "message", "limited_time",
                            "get_time", "received", "asset_bundle_name"})
        DebugUtils::Assert(dic.ContainsKey(key));
}
} // namespace

// The assertions come first, so that Gift's own fill runs on a map already known to have the
// eleven required keys.
ReceivedGift::ReceivedGift(const ReplyMap& dic) {
    AssertReceivedGiftKeys(dic);
    fill(dic, true);
}

// Forwards to the constructor, so both ways of building a received gift share the same key check
// and the same reading.
ReceivedGift ReceivedGift::createGift(const ReplyMap& dic) {
    return ReceivedGift(dic);
}

// --- shop, material ------------------------------------------------------------------------------------------------

const RowLayout& ShopItem::layout() const {
    using enum RowField::From;
    // The field Id is stored under shop_id, which is also the table key. is_discount is read and
    // stored as a text flag, and item_type is marked readBackParsed, a setting no other column in
    // these tables has, so it should be kept when the line is edited. All thirteen columns have a
    // reply key of the same name, and all thirteen are asserted.
    static const RowLayout l = {
        "shop",
        {F<&ShopItem::Id>("shop_id").from_("shop_id", DecimalText).key_(),
         F<&ShopItem::Name>("name").from_("name", DecimalText),
         F<&ShopItem::Description>("description").from_("description", DecimalText),
         F<&ShopItem::Price>("price").from_("price", Int64),
         F<&ShopItem::DiscountPrice>("discount_price").from_("discount_price", Int64),
         F<&ShopItem::Count>("count").from_("count", Int64),
         F<&ShopItem::ExtraCount>("extra_count").from_("extra_count", Int64),
         F<&ShopItem::ProductKey>("product_key").from_("product_key", TextForm),
         F<&ShopItem::StartDate>("start_date").from_("start_date", DateText),
         F<&ShopItem::EndDate>("end_date").from_("end_date", DateText),
         F<&ShopItem::IsDiscount>("is_discount").from_("is_discount", FlagText).stored(Store::FlagText),
         F<&ShopItem::assetName>("asset_bundle_name").from_("asset_bundle_name", TextForm),
         F<&ShopItem::ItemType>("item_type").from_("item_type", Int64).readBackParsed()},
        {"shop_id", "name", "description", "price", "discount_price", "count", "extra_count", "product_key",
         "start_date", "end_date", "is_discount", "asset_bundle_name", "item_type"}};
    return l;
}

// Builds a single item from one reply entry, despite the plural in its name; a caller with a whole
// list calls it once per entry.
ShopItem ShopItem::createShopItemList(const ReplyMap& dic) {
    ShopItem s;
    s.fillFromReply(dic);
    return s;
}

const RowLayout& Material::layout() const {
    using enum RowField::From;
    // asset_bundle_name has no from_ part and is not in the asserted list, so the fill does not
    // take it from the reply; createMaterial sets it afterwards. The column still belongs to the
    // table, so the name is part of the stored row.
    static const RowLayout l = {
        "material",
        {F<&Material::Id>("id").from_("id", DecimalText).key_(),
         F<&Material::MaterialId>("material_id").from_("material_id", DecimalText),
         F<&Material::Name>("name").from_("name", DecimalText),
         F<&Material::Description>("description").from_("description", DecimalText),
         F<&Material::Rarity>("rarity").from_("rarity", Enum), F<&Material::Type>("type").from_("type", Enum),
         F<&Material::EffectType>("effect_type").from_("effect_type", Enum),
         F<&Material::EffectValue>("effect_value").from_("effect_value", Int64),
         F<&Material::Price>("price").from_("price", Int64), F<&Material::Count>("count").from_("count", Int64),
         F<&Material::IsNew>("is_new").from_("is_new", FlagInt),
         F<&Material::IsAchieved>("is_achieved").from_("is_achieved", FlagInt),
         F<&Material::assetName>("asset_bundle_name")},
        {"id", "material_id", "name", "description", "rarity", "type", "effect_type", "effect_value", "price", "count",
         "is_new", "is_achieved"}};
    return l;
}

// Fills the row first and sets the asset name last, because the layout gives that column no reply
// source.
Material Material::createMaterial(const ReplyMap& dic) {
    Material m;
    m.fillFromReply(dic);
    m.set_AssetName(std::string("iIngredient0041"));
    return m;
}

// --- supporter -----------------------------------------------------------------------------------------------------

namespace {
// The server's spans are milliseconds (ten thousand 100-nanosecond ticks each), wrapping like the 64-bit product.
int64_t SpanFromReply(const ReplyValue& v) { return int64_t(uint64_t(Reply::ToInt64(v)) * 10000u); }
} // namespace

const RowLayout& Supporter::layout() const {
    using enum RowField::From;
    // The two recovery spans have their own reply rule instead of a from_ conversion, since the
    // reply's unit differs from the stored one. Both keys are still in the asserted list, so the
    // rules may index them directly. In the read order, level is moved to directly behind
    // description and so ahead of rarity; with two faulty values this decides which one is met
    // first.
    static const RowLayout l = {
        "supporter",
        {F<&Supporter::Id>("id").from_("id", DecimalText).key_(),
         F<&Supporter::SupporterId>("supporter_id").from_("supporter_id", DecimalText),
         F<&Supporter::Name>("name").from_("name", DecimalText),
         F<&Supporter::Description>("description").from_("description", DecimalText),
         F<&Supporter::Rarity>("rarity").from_("rarity", Enum), F<&Supporter::Level>("level").from_("level", Int64),
         F<&Supporter::Exp>("experience").from_("experience", Int64),
         F<&Supporter::NextExp>("next_experience").from_("next_experience", Int64),
         F<&Supporter::Skill1>("skill_1").from_("skill_1", TextForm),
         F<&Supporter::Skill2>("skill_2").from_("skill_2", TextForm),
         F<&Supporter::assetName>("asset_name_icon").from_("asset_name_icon", Text),
         F<&Supporter::AssetName2D>("asset_name_2d").from_("asset_name_2d", Text),
         F<&Supporter::SortieTime>("sortie_time").from_("sortie_time", DateText),
         F<&Supporter::SortieRecoverySpan>("sortie_recovery_span")
             .stored(Store::Span)
             .replyRule([](FieldRow& r, const ReplyMap& dic) {
                 // Converts milliseconds to ticks before the value reaches the field: 3,600,000
                 // from the reply, one hour, becomes 36,000,000,000. The multiplication is done
                 // unsigned because signed overflow would be undefined behaviour, and a negative
                 // span still comes out right: -1 gives -10,000.
                 static_cast<Supporter&>(r).SortieRecoverySpan = SpanFromReply(dic["sortie_recovery_span"]);
             }),
         F<&Supporter::TalkTime>("talk_time").from_("talk_time", DateText),
         F<&Supporter::TalkRecoverySpan>("talk_recovery_span")
             .stored(Store::Span)
             .replyRule([](FieldRow& r, const ReplyMap& dic) {
                 // Same conversion as for the sortie span; both fields must hold ticks, because
                 // both columns are stored as Span.
                 static_cast<Supporter&>(r).TalkRecoverySpan = SpanFromReply(dic["talk_recovery_span"]);
             }),
         F<&Supporter::TalkAP>("talk_ap").from_("talk_ap", Int64),
         F<&Supporter::TalkCountUntilLevelUp>("talk_count_until_level_up").from_("talk_count_until_level_up", Int64)},
        {"id", "name", "description", "supporter_id", "level", "rarity", "experience", "next_experience", "skill_1",
         "skill_2", "asset_name_icon", "asset_name_2d", "sortie_time", "sortie_recovery_span", "talk_time",
         "talk_recovery_span", "talk_ap", "talk_count_until_level_up"},
        {},
        {},
        {{"level", "description"}}}; // the factory reads the level before the rarity
    return l;
}

// After this call both spans are in ticks, so code that compares them with milliseconds has to
// divide by 10,000 first.
Supporter Supporter::createSupporter(const ReplyMap& dic) {
    Supporter s;
    s.fillFromReply(dic);
    return s;
}

const RowLayout& SupporterSkill::layout() const {
    using enum RowField::From;
    // The table key is the pair id and supporter_skill_id, given as a list because no single
    // column is marked as key. effect_value must be present, while effect_value_2 to
    // effect_value_4 are optional and missing from the asserted list: a skill with one effect
    // leaves those three at 0. The field SkillType sits in the column named type. The two flags
    // are stored as BoolWord, a different form from the FlagText used for is_pack and is_discount.
    static const RowLayout l = {
        "supporter_skill",
        {F<&SupporterSkill::Id>("id").from_("id", DecimalText),
         F<&SupporterSkill::SupporterSkillId>("supporter_skill_id").from_("supporter_skill_id", DecimalText),
         F<&SupporterSkill::SupporterId>("supporter_id").from_("supporter_id", DecimalText),
         F<&SupporterSkill::Name>("name").from_("name", DecimalText),
         F<&SupporterSkill::Description>("description").from_("description", DecimalText),
         F<&SupporterSkill::Rarity>("rarity").from_("rarity", Enum),
         F<&SupporterSkill::SkillType>("type").from_("type", Enum),
         F<&SupporterSkill::EffectValue>("effect_value").from_("effect_value", Int64),
         F<&SupporterSkill::EffectValue2>("effect_value_2").from_("effect_value_2", Int64).optional().ifPresent(),
         F<&SupporterSkill::EffectValue3>("effect_value_3").from_("effect_value_3", Int64).optional().ifPresent(),
         F<&SupporterSkill::EffectValue4>("effect_value_4").from_("effect_value_4", Int64).optional().ifPresent(),
         F<&SupporterSkill::Level>("level").from_("level", Int64),
         F<&SupporterSkill::assetName>("asset_name").from_("asset_name", Text),
         F<&SupporterSkill::NeedFriendlyLevel>("need_friendly_level").from_("need_friendly_level", Int64),
         F<&SupporterSkill::IsLearned>("learned").from_("learned", FlagBool).stored(Store::BoolWord),
         F<&SupporterSkill::IsNowUse>("now_use").from_("now_use", FlagBool).stored(Store::BoolWord)},
        {"id", "supporter_skill_id", "supporter_id", "name", "description", "rarity", "type", "effect_value", "level",
         "asset_name", "need_friendly_level", "learned", "now_use"},
        {"id", "supporter_skill_id"}};
    return l;
}

// Because absent effects stay 0, a caller cannot tell a missing effect_value_2 from one sent as 0.
SupporterSkill SupporterSkill::createSupporterSkill(const ReplyMap& dic) {
    SupporterSkill s;
    s.fillFromReply(dic);
    return s;
}

const RowLayout& SupporterTalk::layout() const {
    using enum RowField::From;
    // Neither a key column nor a key list is given for this table, unlike for most of its
    // neighbours. The asserted keys apply when a talk comes from createSupporterTalk, not when it
    // comes from fromCommittedRow.
    static const RowLayout l = {"supporter_talk",
                                {F<&SupporterTalk::Id>("id").from_("id", DecimalText),
                                 F<&SupporterTalk::SupporterId>("supporter_id").from_("supporter_id", DecimalText),
                                 F<&SupporterTalk::FriendlyLevel>("friendly_level").from_("friendly_level", Int64),
                                 F<&SupporterTalk::TalkState>("talk_state").from_("talk_state", Enum),
                                 F<&SupporterTalk::Message>("message").from_("message", Text)},
                                {"id", "supporter_id", "friendly_level", "talk_state", "message"}};
    return l;
}

// The strict form: a reply entry must carry the five keys of the layout.
SupporterTalk SupporterTalk::createSupporterTalk(const ReplyMap& dic) {
    SupporterTalk t;
    t.fillFromReply(dic);
    return t;
}

// The second argument switches the key assertions off. The columns and conversions are those of
// createSupporterTalk, so a change to the layout affects both forms.
SupporterTalk SupporterTalk::fromCommittedRow(const ReplyMap& dic) {
    SupporterTalk t;
    t.fillFromReply(dic, false);
    return t;
}

// --- creatable equipment materials ---------------------------------------------------------------------------------

const RowLayout& UnlockBikeMaterial::layout() const {
    using enum RowField::From;
    // The count is converted like other integers but stored explicitly as Integer, so the stored
    // form has to be kept when the column is changed. UnlockWeaponMaterial below does the same.
    static const RowLayout l = {"unlock_bike_material",
                                {F<&UnlockBikeMaterial::Id>("id").from_("id", DecimalText).key_(),
                                 F<&UnlockBikeMaterial::BikeMterialGroupId>("bike_material_group_id")
                                     .from_("bike_material_group_id", DecimalText),
                                 F<&UnlockBikeMaterial::MaterialId>("material_id").from_("material_id", DecimalText),
                                 F<&UnlockBikeMaterial::Count>("count").from_("count", Int64).stored(Store::Integer)},
                                {"id", "bike_material_group_id", "material_id", "count"}};
    return l;
}

// Produces one material line; a bike that needs three materials is three rows, tied together by
// their bike_material_group_id.
UnlockBikeMaterial UnlockBikeMaterial::createUnlockBikeMaterial(const ReplyMap& map) {
    UnlockBikeMaterial m;
    m.fillFromReply(map);
    return m;
}

const RowLayout& UnlockWeaponMaterial::layout() const {
    using enum RowField::From;
    // Same shape as the bike table, but the lines are tied to the weapon directly through
    // weapon_id, without a group id in between.
    static const RowLayout l = {"unlock_weapon_material",
                                {F<&UnlockWeaponMaterial::Id>("id").from_("id", DecimalText).key_(),
                                 F<&UnlockWeaponMaterial::WeaponId>("weapon_id").from_("weapon_id", DecimalText),
                                 F<&UnlockWeaponMaterial::MaterialId>("material_id").from_("material_id", DecimalText),
                                 F<&UnlockWeaponMaterial::Count>("count").from_("count", Int64).stored(Store::Integer)},
                                {"id", "weapon_id", "material_id", "count"}};
    return l;
}

// Needs the four keys of the layout and gives one line, so the full cost of a weapon is the set of
// rows sharing its weapon_id.
UnlockWeaponMaterial UnlockWeaponMaterial::createUnlockWeaponMaterial(const ReplyMap& record) {
    UnlockWeaponMaterial m;
    m.fillFromReply(record);
    return m;
}

} // namespace Tovrin1::Model
