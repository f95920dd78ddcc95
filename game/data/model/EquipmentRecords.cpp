/*
 * Fills small equipment records from two kinds of map and turns two of those records back into a
 * map. Constructors that take a map read a reply, converting each member by its type, while
 * deserialize reads the stored object form, where numbers are text that must parse completely.
 * createTable builds that stored form, so its keys have to match the ones deserialize looks up.
 * The reply constructors assert their required keys before reading the first one, except the
 * creatable material's, which looks its keys up directly. SortVeylCompositionParams stands apart
 * and only reorders a list in place.
 */
#include "game/data/model/EquipmentRecords.h"

#include "game/data/util/DebugUtils.h"
#include "platform/runtime/Exception.h"

#include <algorithm>
#include <charconv>

namespace Tovrin1::Model {

namespace {

void AssertEquipmentKeys(const ReplyMap& dic, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        DebugUtils::Assert(dic.ContainsKey(key));
}

// A stored member's text parsed as a whole decimal integer.
int64_t ParseEquipmentMember(const ReplyMap& param, const char* key) {
    std::string text = Reply::TextForm(param[key]);
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, value);
    // from_chars skips no blanks and stops at the first character it cannot use, so "12a" yields
    // 12 with r.ptr short of end and is refused here. Empty text, " 7", "+7" and a number too
    // large for 64 bits fail with the same FormatException.
    if (text.empty() || r.ec != std::errc() || r.ptr != end)
        throw System::FormatException(System::String::FromUTF8("Input string was not in the correct format."));
    return value;
}

int32_t ParseEquipmentMember32(const ReplyMap& param, const char* key) {
    int64_t v = ParseEquipmentMember(param, key);
    // Checked before the cast, so 2147483648 throws an OverflowException instead of turning into a
    // negative number. Text too large even for 64 bits has already failed in ParseEquipmentMember
    // with a FormatException.
    if (v < INT32_MIN || v > INT32_MAX)
        throw System::OverflowException();
    return int32_t(v);
}

// A null name is written as an empty one: a JSON null member could not be read back, and the whole row with it.
std::string EquipmentName(const NString& name) {
    return name.value_or(std::string());
}

} // namespace

EquipmentCompositionMaterial::EquipmentCompositionMaterial(const ReplyMap& data) {
    AssertEquipmentKeys(data, {"item_id", "name", "count", "rarity", "asset_bundle_name"});
    ItemId = Reply::DecimalText(data["item_id"]);
    Name = Reply::ToInt64(data["name"]);
    Count = Reply::ToInt64(data["count"]);
    Rarity = GameEnum::Rarity(Reply::ToInt32(data["rarity"]));
    IconBackground = data.ContainsKey("icon_background")
                         ? GameEnum::IconBackground(Reply::ToInt32(data["icon_background"]))
                         : GameEnum::IconBackground::KorAndGem;
    set_AssetName(Reply::Text(data["asset_bundle_name"]));
}

EquipmentWeaponSkill::EquipmentWeaponSkill(const ReplyMap& dic) {
    AssertEquipmentKeys(dic, {"id", "description", "type", "base_skill_value", "add_skill_value", "skill_value",
                              "skill_release_level", "is_release"});
    Id = Reply::DecimalText(dic["id"]);
    Description = Reply::ToInt64(dic["description"]);
    Type = Reply::ToInt64(dic["type"]);
    BaseSkillValue = Reply::ToInt64(dic["base_skill_value"]);
    AddSkillValue = Reply::ToInt64(dic["add_skill_value"]);
    SkillValue = Reply::ToInt64(dic["skill_value"]);
    ReleaseSkillLevel = Reply::ToInt64(dic["skill_release_level"]);
    IsRelease = Reply::FlagFromBool(dic["is_release"]);
}

EquipmentVeylCompositionParam::EquipmentVeylCompositionParam(const ReplyMap& dic) {
    AssertEquipmentKeys(dic, {"id", "composition_name", "element", "effect_value", "composition_rank"});
    Id = Reply::ToInt64(dic["id"]);
    CompositionName = Reply::Text(dic["composition_name"]);
    Element = GameEnum::Element(Reply::ToInt32(dic["element"]));
    EffectValue = Reply::ToInt64(dic["effect_value"]);
    CompositionRank = GameEnum::VeylCompositionRank(Reply::ToInt32(dic["composition_rank"]));
}

// Members are replaced one at a time, so text that fails to parse throws with the earlier ones
// already changed: a bad effect_value leaves the new Id, CompositionName and Element in place.
void EquipmentVeylCompositionParam::deserialize(const ReplyMap& param) {
    Id = ParseEquipmentMember(param, "id");
    CompositionName = Reply::TextForm(param["composition_name"]);
    Element = GameEnum::Element(ParseEquipmentMember32(param, "element"));
    EffectValue = ParseEquipmentMember(param, "effect_value");
    CompositionRank = GameEnum::VeylCompositionRank(ParseEquipmentMember32(param, "composition_rank"));
}

// Enums are stored as their number in text, so renumbering Element or VeylCompositionRank would
// change the meaning of rows already written.
ReplyMap EquipmentVeylCompositionParam::createTable() const {
    ReplyMap m;
    m.Set("id", std::to_string(Id));
    m.Set("composition_name", EquipmentName(CompositionName));
    m.Set("element", std::to_string(int32_t(Element)));
    m.Set("effect_value", std::to_string(EffectValue));
    m.Set("composition_rank", std::to_string(int32_t(CompositionRank)));
    return m;
}

EquipmentAntiEnemy::EquipmentAntiEnemy(const ReplyMap& dic) {
    AssertEquipmentKeys(dic, {"anti_enemy_asset_bundle_name", "anti_enemy_id_value"});
    AntiEnemyAssetName = Reply::Text(dic["anti_enemy_asset_bundle_name"]);
    AntiEnemyValue = Reply::ToInt64(dic["anti_enemy_id_value"]);
}

void EquipmentAntiEnemy::deserialize(const ReplyMap& param) {
    AntiEnemyAssetName = Reply::TextForm(param["anti_enemy_asset_bundle_name"]);
    AntiEnemyValue = ParseEquipmentMember(param, "anti_enemy_id_value");
}

ReplyMap EquipmentAntiEnemy::createTable() const {
    ReplyMap m;
    m.Set("anti_enemy_asset_bundle_name", EquipmentName(AntiEnemyAssetName));
    m.Set("anti_enemy_id_value", std::to_string(AntiEnemyValue));
    return m;
}

EquipmentCreateMaterial::EquipmentCreateMaterial(const ReplyMap& m) {
    MaterialId = Reply::DecimalText(m["item_id"]);
    set_AssetName(Reply::Text(m["asset_bundle_name"]));
    Rarity = GameEnum::Rarity(Reply::ToInt32(m["rarity"]));
    IconBackground = m.ContainsKey("icon_background") ? GameEnum::IconBackground(Reply::ToInt32(m["icon_background"]))
                                                      : GameEnum::IconBackground::KorAndGem;
    Count = Reply::ToInt64(m["count"]);
}

EquipmentCreateMaterial EquipmentCreateMaterial::EmptySlot(GameEnum::Rarity rarity) {
    // A default record has both texts null, so they are set to empty strings here; Count 0 and the
    // KorAndGem background come from the member defaults.
    EquipmentCreateMaterial m;
    m.MaterialId = std::string();
    m.set_AssetName(std::string());
    m.Rarity = rarity;
    return m;
}

void SortVeylCompositionParams(std::vector<EquipmentVeylCompositionParam>& params) {
    // A strict weak order (the screens only need a stable picture; equal entries keep their relative order).
    auto before = [](const EquipmentVeylCompositionParam& x, const EquipmentVeylCompositionParam& y) {
        int32_t ex = int32_t(x.Element), ey = int32_t(y.Element);
        // Two set elements compare by number. Otherwise exactly one of them is 0, and x goes first
        // only when that one is y, so elements 3, 0, 1 sort to 1, 3, 0.
        if (ex != ey) {
            if (ex != 0 && ey != 0)
                return ex < ey;
            return ey == 0; // None sorts last
        }
        // Within one element the higher rank goes first and the lower Id settles a tie: rank 2 id
        // 5, rank 3 id 9 and rank 2 id 1 come out as ids 9, 1, 5.
        if (x.CompositionRank != y.CompositionRank)
            return int32_t(x.CompositionRank) > int32_t(y.CompositionRank);
        return x.Id < y.Id;
    };
    std::stable_sort(params.begin(), params.end(), before);
}

} // namespace Tovrin1::Model
