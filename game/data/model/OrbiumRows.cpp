// Orbium rows as column tables.
#include "game/data/model/OrbiumRows.h"

#include "game/data/model/FieldAccess.h"
#include "game/data/util/Logger.h"

namespace Tovrin1::Model {

using namespace Fields;

// Without a stored date this gives the current time, so repeated calls on such a row return
// different values.
System::DateTime Orbium::CreationDate() const {
    return creationDate ? ParseDateTime(*creationDate) : System::DateTime::Now();
}

const RowLayout& Orbium::layout() const {
    using enum RowField::From;
    using O = Orbium;
    // Built on the first call and shared by all orbiums afterwards. The rules therefore capture no
    // object: each receives the row as a FieldRow and casts it to Orbium, which is valid only
    // while this layout is used with Orbium rows.
    static const RowLayout l = {
        "orbium",
        Concat(
            {{F<&O::Id>("id").from_("id", DecimalText).key_(),
              F<&O::UserId>("user_id").from_("user_id", DecimalText),
              F<&O::OrbiumId>("orbium_id").from_("orbium_id", DecimalText),
              F<&O::Sort>("sort").from_("sort", DecimalText),
              F<&O::Name>("name").from_("name", DecimalText),
              F<&O::Exp>("experience").from_("experience", Int64),
              F<&O::NextExp>("next_experience").from_("next_experience", Int64),
              F<&O::Level>("level").from_("level", Int64),
              F<&O::MaxLevel>("max_level").from_("max_level", Int64),
              F<&O::Rarity>("rarity").from_("rarity", Enum),
              // The element rule fills the attack power and every element's value, in the power's place.
              F<&O::AttackPower>("attack_power").replyRule([](FieldRow& r, const ReplyMap& dic) {
                  auto& o = static_cast<O&>(r);
                  // Per-element attack values beside an attack power, or one element's effect value.
                  if (dic.ContainsKey("attack_power")) {
                      // In this form each element has its own key, numbered from one: index 0
                      // reads "attack_element_1". An element without a key is set to 0, so no
                      // earlier value survives.
                      o.AttackPower = Reply::ToInt64(dic["attack_power"]);
                      for (int i = 0; i < ElementCount; ++i) {
                          std::string key = "attack_element_" + std::to_string(i + 1);
                          o.AttackElement[i] = dic.ContainsKey(key) ? Reply::ToInt64(dic[key]) : 0;
                      }
                  } else {
                      // In this form element is a zero-based index and only that entry is written;
                      // AttackPower and the other elements keep what they had. With element 2 and
                      // effect_value 50, AttackElement[2] becomes 50, the slot the other form
                      // fills from "attack_element_3".
                      int32_t element = Reply::ToInt32(dic["element"]);
                      int64_t value = Reply::ToInt64(dic["effect_value"]);
                      // The index comes from the reply, so it is checked before the write; a value
                      // outside the array would otherwise overwrite other memory.
                      if (element < 0 || element >= ElementCount)
                          throw System::IndexOutOfRangeException();
                      o.AttackElement[element] = value;
                  }
              }),
              F<&O::EffectType>("effect_type").from_("effect_type", Enum),
              F<&O::EffectDescription>("effect_description").from_("effect_description", Int64),
              F<&O::RecoveryTime>("recovery_time").from_("recovery_time", Int64),
              F<&O::AssetBundleName>("asset_bundle_name").from_("asset_bundle_name", TextForm),
              F<&O::Protected>("protected").from_("protected", FlagBool),
              F<&O::IsEquipped>("is_equipped").from_("is_equipped", FlagBool),
              F<&O::IsNew>("is_new").from_("is_new", FlagBool),
              F<&O::IsSell>("is_sell").from_("is_sell", FlagBool),
              F<&O::SellPrice>("sell_price").from_("sell_price", Int64),
              F<&O::StrengthenAddExp>("strengthen_add_exp").replyRule([](FieldRow& r, const ReplyMap& dic) {
                  // Logged before the conversion, so the received text is handed to the logger
                  // even when ToInt64 then throws.
                  Logger::info(Reply::TextForm(dic["strengthen_add_exp"]));
                  static_cast<O&>(r).StrengthenAddExp = Reply::ToInt64(dic["strengthen_add_exp"]);
              }),
              F<&O::StrengthenAddExpSameElement>("strengthen_add_exp_same_element")
                  .from_("strengthen_add_exp_same_element", Int64),
              F<&O::StrengthenCost>("strengthen_cost").from_("strengthen_cost", Int64),
              F<&O::IsEvolve>("is_evolve").from_("is_evolve", FlagBool),
              F<&O::EvolveCost>("evolve_cost").from_("evolve_cost", Int64),
              Custom(
                  "creation_date",
                  [](const FieldRow& r) -> DbValue { return DateTimeText(static_cast<const O&>(r).CreationDate()); },
                  [](FieldRow& r, const DbValue* v) {
                      // A null v means there is no stored value and leaves text null; a value of
                      // any type other than text also gives null here, and the next test tells the
                      // two apart by throwing only for the second.
                      const std::string* text = v ? std::get_if<std::string>(v) : nullptr;
                      if (v && !text)
                          throw System::InvalidCastException();
                      // Keeps the text unparsed; CreationDate() parses it on each call, so a
                      // malformed date shows up there and not while the row is read. Filling from
                      // a reply takes no date from the server and stamps the current time instead.
                      static_cast<O&>(r).creationDate = text ? NString(*text) : NString();
                  },
                  [](FieldRow& r, const ReplyMap&) { static_cast<O&>(r).set_CreationDate(System::DateTime::Now()); }),
              F<&O::LimitPoint>("limit_point").from_("limit_point", Int64).optional(),
              F<&O::VeylComposeEffect>("veyl_compose_effect").from_("veyl_compose_effect", Text).optional(""),
              F<&O::VeylCatalystType>("catalyst_id").from_("catalyst_id", Enum).optional(),
              F<&O::VeylCatalystRank>("catalyst_rank").from_("catalyst_rank", Int64).optional("1"),
              F<&O::Probability>("probability").from_("probability", Int64).optional(),
              F<&O::Duration>("duration").from_("duration", Int64).optional(),
              F<&O::Value2>("value2").from_("value2", Int64).optional(),
              F<&O::Value3>("value3").from_("value3", Int64).optional(),
              F<&O::IsImpossiblePluralEquip>("is_impossible_plural_equip")
                  .from_("is_impossible_plural_equip", FlagBool)
                  .optional()
                  .ifPresent(),
              Custom(
                  "same_kind_orbium_id_list",
                  [](const FieldRow& r) -> DbValue {
                      // The whole id list is packed into one column as JSON text, which the reader
                      // below parses back.
                      ReplyList ids;
                      for (const std::string& id : static_cast<const O&>(r).SameKindOrbiumIdList)
                          ids.emplace_back(id);
                      return WriteReplyJson(ReplyValue(std::move(ids)));
                  },
                  [](FieldRow& r, const DbValue* v) {
                      // Tables made before the column existed read back an empty list.
                      if (!v)
                          return;
                      const std::string* text = std::get_if<std::string>(v);
                      ReplyValue parsed;
                      std::string error;
                      // The order matters: text is tested before it is dereferenced, and AsList is
                      // asked only after a successful parse. Wrong type, bad JSON and JSON that is
                      // not a list all end in the same exception, and the parser's message is
                      // dropped.
                      if (!text || !ParseReplyJson(*text, parsed, error) || !parsed.AsList())
                          throw System::NullReferenceException();
                      // Ids are appended without clearing the list first, so the row should be a
                      // fresh one; reading twice into the same object would double its ids.
                      for (const ReplyValue& id : *parsed.AsList())
                          static_cast<O&>(r).SameKindOrbiumIdList.push_back(Reply::TextForm(id));
                  },
                  [](FieldRow& r, const ReplyMap& dic) {
                      // An absent key is accepted and leaves the list as it was, which is empty
                      // for a new orbium.
                      if (!dic.ContainsKey("same_kind_orbium_id_list"))
                          return;
                      for (const ReplyValue& id : Reply::List(dic["same_kind_orbium_id_list"]))
                          static_cast<O&>(r).SameKindOrbiumIdList.push_back(Reply::DecimalText(id));
                  })},
             Numbered<&O::AttackElement, ElementCount>("attack_element_")}),
        {"id",
         "user_id",
         "orbium_id",
         "sort",
         "name",
         "experience",
         "next_experience",
         "level",
         "max_level",
         "rarity",
         "effect_type",
         "effect_description",
         "recovery_time",
         "asset_bundle_name",
         "protected",
         "is_equipped",
         "is_new",
         "is_sell",
         "sell_price",
         "strengthen_add_exp",
         "strengthen_add_exp_same_element",
         "strengthen_cost",
         "is_evolve",
         "evolve_cost"},
        {},
        {},
        {{"evolve_cost", "recovery_time"}, {"attack_power", "catalyst_rank"}}};
    return l;
}

// Starts from a default orbium, so fields no rule touches keep their defaults. If a rule throws,
// the exception passes through and the caller gets no half-filled row.
Orbium Orbium::createOrbium(const ReplyMap& dic) {
    Orbium o;
    o.fillFromReply(dic);
    return o;
}

GameEnum::Element Orbium::Element() const {
    // Finds the element with the highest attack value. Starting below zero lets index 0 win when
    // every value is 0, and the strict comparison keeps the lower index on a tie: 0, 30, 30 with
    // nothing higher after them gives 1.
    int64_t best = -1;
    int result = 0;
    for (int i = 0; i < ElementCount; ++i) {
        if (AttackElement[i] > best) {
            best = AttackElement[i];
            result = i;
        }
    }
    return GameEnum::Element(result);
}

// Takes the larger of the overall power and the strongest element, which serves both reply forms:
// power 120 with a best element of 80 gives 120, while power 0 with a single element of 50 gives
// 50.
int64_t Orbium::EffectValue() const {
    int64_t main = AttackElement[int(Element())];
    return AttackPower > main ? AttackPower : main;
}

bool Orbium::isAttackEffectType() const {
    return EffectType == GameEnum::OrbiumEffectType::Damage || EffectType == GameEnum::OrbiumEffectType::Absorption;
}

bool Orbium::isSameKindOrbium(const Orbium& other) const {
    // Equal ids settle it without a look at the list; two null ids also compare equal.
    if (other.OrbiumId == OrbiumId)
        return true;
    // Only this orbium's list is searched, not the other's, so the result can depend on which of
    // the two the call is made on. A null id on the other side matches no entry.
    for (const std::string& id : SameKindOrbiumIdList)
        if (other.OrbiumId && *other.OrbiumId == id)
            return true;
    return false;
}

const RowLayout& OtherUserOrbium::layout() const {
    using enum RowField::From;
    using U = OtherUserOrbium;
    // user_id names no reply key, so its value has to come from the creating method. The attack
    // column is filled from the reply key "attack_power"; the column name and the reply key differ
    // and must not be merged.
    static const RowLayout l = {
        "other_user_orbium",
        {F<&U::Id>("id").from_("id", DecimalText).key_(), F<&U::UserId>("user_id"),
         F<&U::OrbiumId>("orbium_id").from_("orbium_id", DecimalText), F<&U::Name>("name").from_("name", DecimalText),
         F<&U::Hp>("hp").from_("hp", Int64), F<&U::Attack>("attack").from_("attack_power", Int64),
         F<&U::Level>("level").from_("level", Int64), F<&U::SkillLevel>("skill_level").from_("skill_level", Int64)},
        {}};
    return l;
}

OtherUserOrbium OtherUserOrbium::createOtherUserOrbium(const ReplyMap& dic, NString userId) {
    OtherUserOrbium o;
    o.fillFromReply(dic);
    // Set after the fill, since the reply rules do not supply the owner; a row saved without this
    // step would lack its user id.
    o.UserId = std::move(userId);
    return o;
}

} // namespace Tovrin1::Model
