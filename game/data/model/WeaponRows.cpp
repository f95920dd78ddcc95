// Weapon, creatable weapon and weapon orbium rows as column tables.
#include "game/data/model/WeaponRows.h"

#include "game/data/model/EquipmentColumns.h"
#include "game/data/util/Logger.h"

namespace Tovrin1::Model {

using namespace Fields;
using namespace EquipmentColumns;

namespace {
// Handed to AntiEnemyColumns by both weapon layouts. Keeping it in one place makes Weapon and
// UnlockWeapon treat the period columns alike, which matters because one is copied into the other.
constexpr const char* kWeaponNoPeriod = "2000/1/1 0:0:0";

// Slot columns "<prefix>N" / "<prefix2>N" interleaved for N = 1..4 (release level and over-limit per slot).
template <class Row> std::vector<RowField> WeaponReleaseColumns(int64_t levelDefault) {
    using enum RowField::From;
    // The array index is one less than the number in the column name: OrbiumReleaseLevel[0] is
    // orbium_release_level_1. The interleaved order is relied on elsewhere: UnlockWeapon reads the
    // range from orbium_release_level_1 to orbium_release_over_limit_4 and expects all eight
    // columns inside it.
    std::vector<RowField> fields = {
        F<&Row::OrbiumReleaseLevel, 0>("orbium_release_level_1"),
        F<&Row::OrbiumReleaseOverLimit, 0>("orbium_release_over_limit_1"),
        F<&Row::OrbiumReleaseLevel, 1>("orbium_release_level_2"),
        F<&Row::OrbiumReleaseOverLimit, 1>("orbium_release_over_limit_2"),
        F<&Row::OrbiumReleaseLevel, 2>("orbium_release_level_3"),
        F<&Row::OrbiumReleaseOverLimit, 2>("orbium_release_over_limit_3"),
        F<&Row::OrbiumReleaseLevel, 3>("orbium_release_level_4"),
        F<&Row::OrbiumReleaseOverLimit, 3>("orbium_release_over_limit_4"),
    };
    // Reply key and column name are the same here, so both come from f.column.
    for (RowField& f : fields) {
        f.from_(f.column, Int64);
        // rfind with position 0 can match at the very start only, which makes it a prefix test. It
        // is true for orbium_release_level_3 and false for orbium_release_over_limit_3.
        bool level = f.column.rfind("orbium_release_level_", 0) == 0;
        // All eight columns are optional; the argument gives the default text. With levelDefault
        // 1, the four level columns get "1" and the four over-limit columns get none. With 0, none
        // of the eight gets one. Only the value 1 is tested for, so passing 2 would act like 0.
        f.optional(level && levelDefault == 1 ? "1" : nullptr);
    }
    return fields;
}

// Takes the list by value, marks its columns optional and hands it back, so it can wrap a Numbered
// call inside the layout expression. Used for element and compatibility columns, whose keys are
// therefore absent from the asserted lists.
std::vector<RowField> OptionalNumbered(std::vector<RowField> fields) {
    for (RowField& f : fields)
        f.optional();
    return fields;
}

// Finds the highest released slot, testing from 4 downwards, and not the number of released slots:
// with slots 1 and 3 released and 2 closed, slot becomes 3. With none released, slot is 0 and the
// result is false. slot is written on each call, so its earlier value does not matter.
bool WeaponAnyRelease(bool r1, bool r2, bool r3, bool r4, int32_t& slot) {
    slot = r4 ? 4 : r3 ? 3 : r2 ? 2 : r1 ? 1 : 0;
    return slot != 0;
}

// Adds the ten element values to the base: 100 with elements 20 and 5 and the rest 0 gives 125.
// The sum is formed unsigned, so too large a total wraps around instead of being undefined
// behaviour, and negative elements still subtract correctly. The array type fixes the element
// count at ten, so changing it means changing this signature as well.
int64_t WeaponTotal(int64_t base, const std::array<int64_t, 10>& elements) {
    uint64_t total = uint64_t(base);
    for (int64_t v : elements)
        total += uint64_t(v);
    return int64_t(total);
}
} // namespace

// --- Weapon ------------------------------------------------------------------------------------------------------

const RowLayout& Weapon::layout() const {
    using enum RowField::From;
    using W = Weapon;
    using M = CompositionMaterial;
    using K = WeaponSkill;
    // An immediately called lambda builds the table once, on the first use, because the slot
    // columns need several statements before they can be joined. Later calls return the same
    // object.
    static const RowLayout l = [] {
        // The member pointers and the prefixes are parallel lists: the first pointer, ItemId,
        // belongs to the first prefix, and so on. A member inserted in one list only would shift
        // the following columns onto the wrong fields. Material_Count sets how many numbered
        // groups are made.
        std::vector<RowField> materials = SlotGroups<&W::DecomposeMaterials, Material_Count, &M::ItemId, &M::Name,
                                                     &M::Count, &M::Rarity, &M::IconBackground, &M::assetName>(
            {"decompose_material_item_id_", "decompose_material_name_", "decompose_material_count_",
             "decompose_material_rarity_", "decompose_material_icon_background_",
             "decompose_material_asset_bundle_name_"});
        // Applied to the finished list, since SlotGroups builds its columns alike and only the
        // icon background needs this setting. The prefix has to match the one given above exactly,
        // or no column is changed.
        ForPrefix(materials, "decompose_material_icon_background_", [](RowField& f) { f.ifPresent(); });
        // The nullptr stands in the place of weapon_skill_name_: that column exists in the table
        // but has no field behind it. It has to stay, because the pointers after it are matched to
        // the prefixes by position.
        std::vector<RowField> skills =
            SlotGroups<&W::WeaponSkills, Skill_Count, &K::Id, nullptr, &K::Description, &K::Type, &K::BaseSkillValue,
                       &K::AddSkillValue, &K::SkillValue, &K::ReleaseSkillLevel>(
                {"weapon_skill_id_", "weapon_skill_name_", "weapon_skill_description_", "weapon_skill_type_",
                 "weapon_skill_base_skill_value_", "weapon_skill_add_skill_value_", "weapon_skill_value_",
                 "weapon_skill_release_level_"});
        // Shortens the optional columns below. Both the parameter and the result are values, so
        // nothing refers to the lambda's local copy once it returns.
        auto opt = [](RowField f) { return f.optional(); };
        // The columns are joined in table order from fixed, shared and numbered groups. The second
        // list holds reply keys, not columns: decomposition_material_info and weapon_skill_info
        // are lists that createWeapon spreads over the slot columns. The four peakburst columns
        // have no reply source and depend on createWeapon too. The spelling relesable_orbium_num
        // is both the column and the reply key, so it cannot be changed on one side.
        return RowLayout{
            "weapon",
            Concat({{
                        F<&W::Id>("id").from_("id", DecimalText).key_(),
                        F<&W::WeaponId>("weapon_id").from_("weapon_id", DecimalText),
                        F<&W::Sort>("sort").from_("sort", DecimalText),
                        F<&W::Name>("name").from_("name", DecimalText),
                        F<&W::Description>("description").from_("description", Int64),
                        F<&W::Rarity>("rarity").from_("rarity", Enum),
                        F<&W::Level>("level").from_("level", Int64),
                        F<&W::LimitLevel>("limit_level").from_("limit_level", Int64),
                        F<&W::OverLimitLevel>("over_limit_level").from_("over_limit_level", Int64),
                        F<&W::OverLimitCost>("over_limit_cost").from_("over_limit_cost", Int64),
                        F<&W::StrengthenLimit>("strengthen_limit").from_("strengthen_limit", Int64),
                        F<&W::CompositionCount>("composition_count").from_("composition_count", Int64),
                        F<&W::AttackPower>("attack_power").from_("attack_power", Int64),
                        F<&W::AttackingCount>("attacking_count").from_("attacking_count", Int64),
                        F<&W::AttackingSpeed>("attacking_speed").from_("attacking_speed", Int64),
                        F<&W::PeakburstName>("peakburst_name"), // the peakburst rule fills these four
                        F<&W::PeakburstLevel1>("peakburst_level_1"),
                        F<&W::PeakburstBossName>("peakburst_boss_name"),
                        F<&W::PeakburstBossLevel1>("peakburst_boss_level_1"),
                        F<&W::EquippedOrbiumId1>("equipped_orbium_id_1").from_("equipped_orbium_id_1", DecimalText),
                        F<&W::EquippedOrbiumId2>("equipped_orbium_id_2").from_("equipped_orbium_id_2", DecimalText),
                        F<&W::EquippedOrbiumId3>("equipped_orbium_id_3").from_("equipped_orbium_id_3", DecimalText),
                        F<&W::EquippedOrbiumId4>("equipped_orbium_id_4").from_("equipped_orbium_id_4", DecimalText),
                        F<&W::OrbiumPerformance1>("orbium_performance_1").from_("orbium_performance_1", Int64),
                        F<&W::OrbiumPerformance2>("orbium_performance_2").from_("orbium_performance_2", Int64),
                        F<&W::OrbiumPerformance3>("orbium_performance_3").from_("orbium_performance_3", Int64),
                        F<&W::OrbiumPerformance4>("orbium_performance_4").from_("orbium_performance_4", Int64),
                        F<&W::OrbiumAssetBundleName1>("orbium_asset_bundle_name_1")
                            .from_("orbium_asset_bundle_name_1", TextForm),
                        F<&W::OrbiumAssetBundleName2>("orbium_asset_bundle_name_2")
                            .from_("orbium_asset_bundle_name_2", TextForm),
                        F<&W::OrbiumAssetBundleName3>("orbium_asset_bundle_name_3")
                            .from_("orbium_asset_bundle_name_3", TextForm),
                        F<&W::OrbiumAssetBundleName4>("orbium_asset_bundle_name_4")
                            .from_("orbium_asset_bundle_name_4", TextForm),
                        F<&W::OrbiumRelease1>("orbium_release_1").from_("orbium_release_1", FlagBool),
                        F<&W::OrbiumRelease2>("orbium_release_2").from_("orbium_release_2", FlagBool),
                        F<&W::OrbiumRelease3>("orbium_release_3").from_("orbium_release_3", FlagBool),
                        F<&W::OrbiumRelease4>("orbium_release_4").from_("orbium_release_4", FlagBool),
                        F<&W::MaxOrbiumSlotNum>("relesable_orbium_num").from_("relesable_orbium_num", Int64),
                    },
                    AntiEnemyColumns<W, &W::AntiEnemies, &W::AntiEnemyDescription, &W::AntiEnemyTarget,
                                     &W::AntiEnemyStartDate, &W::AntiEnemyEndDate>(kWeaponNoPeriod),
                    {F<&W::IsJoin1>("is_join_1").from_("is_join_1", FlagBool),
                     F<&W::IsJoin3>("is_join_3").from_("is_join_3", FlagBool),
                     F<&W::IsNew>("is_new").from_("is_new", FlagBool),
                     F<&W::Protected>("protected").from_("protected", FlagBool),
                     F<&W::EnableStrengthen>("enable_strengthen").from_("enable_strengthen", FlagBool),
                     F<&W::AssetBundleName>("asset_bundle_name").from_("asset_bundle_name", TextForm),
                     opt(F<&W::LimitPoint>("limit_point").from_("limit_point", Int64)),
                     opt(F<&W::VeylCompositionCount>("veyl_composition_count").from_("veyl_composition_count", Int64)),
                     opt(F<&W::VeylCompositionLimitCount>("veyl_composition_limit_count")
                             .from_("veyl_composition_limit_count", Int64)),
                     opt(F<&W::VeylCompositionFrameCount>("veyl_composition_frame_count")
                             .from_("veyl_composition_frame_count", Int64)),
                     opt(F<&W::VeylCompositionLimitFrameCount>("veyl_composition_limit_frame_count")
                             .from_("veyl_composition_limit_frame_count", Int64)),
                     CompositionColumn<W, &W::VeylCompositionParams, &W::VeylCompositionLimitFrameCount>()},
                    OptionalNumbered(Numbered<&W::AttackElement, Element_Count>("attack_element_", Int64)),
                    materials,
                    skills,
                    OptionalNumbered(
                        Numbered<&W::VeylElementCompatibility, Element_Count>("veyl_element_compatibility_", Int64)),
                    WeaponReleaseColumns<W>(0)}),
            {"id",
             "weapon_id",
             "sort",
             "name",
             "description",
             "rarity",
             "level",
             "limit_level",
             "over_limit_level",
             "over_limit_cost",
             "strengthen_limit",
             "composition_count",
             "attack_power",
             "attacking_count",
             "attacking_speed",
             "equipped_orbium_id_1",
             "equipped_orbium_id_2",
             "equipped_orbium_id_3",
             "equipped_orbium_id_4",
             "orbium_performance_1",
             "orbium_performance_2",
             "orbium_performance_3",
             "orbium_performance_4",
             "orbium_asset_bundle_name_1",
             "orbium_asset_bundle_name_2",
             "orbium_asset_bundle_name_3",
             "orbium_asset_bundle_name_4",
             "orbium_release_1",
             "orbium_release_2",
             "orbium_release_3",
             "orbium_release_4",
             "is_join_1",
             "is_join_3",
             "is_new",
             "protected",
             "enable_strengthen",
             "asset_bundle_name",
             "decomposition_material_info",
             "weapon_skill_info"}};
    }();
    return l;
}

// Builds a weapon from a reply in two stages. The common fill asserts the required keys and reads
// the columns that have a reply source; the rest of the method then handles what one column cannot
// express, the two peakburst forms and the material and skill lists. The fill has to come first,
// as its assertions cover the two list keys indexed further down.
Weapon Weapon::createWeapon(const ReplyMap& dic) {
    Weapon w;
    w.fillFromReply(dic);
    // Peakburst rule: a normal and a boss peakburst, or one older pair standing for both.
    if (dic.ContainsKey("peakburst_normal_name")) {
        // The normal name alone decides the branch, so a reply carrying it must also carry its
        // level and both boss keys.
        w.PeakburstName = Reply::DecimalText(dic["peakburst_normal_name"]);
        w.PeakburstLevel1 = Reply::ToInt64(dic["peakburst_normal_level_1"]);
        w.PeakburstBossName = Reply::DecimalText(dic["peakburst_boss_name"]);
        w.PeakburstBossLevel1 = Reply::ToInt64(dic["peakburst_boss_level_1"]);
    } else {
        // In the older form a name of 12 with level 3 gives 12 and 3 for the normal and for the
        // boss peakburst, so readers of the boss fields need no special case.
        w.PeakburstName = w.PeakburstBossName = Reply::DecimalText(dic["peakburst_name"]);
        w.PeakburstLevel1 = w.PeakburstBossLevel1 = Reply::ToInt64(dic["peakburst_level_1"]);
    }
    // The reply lists are passed by address together with the slot count and a function that
    // default-builds one element. Count and element type have to agree with those used for the
    // same member in layout().
    FillSlots(w.DecomposeMaterials, &dic["decomposition_material_info"], Material_Count,
              [] { return CompositionMaterial(); });
    FillSlots(w.WeaponSkills, &dic["weapon_skill_info"], Skill_Count, [] { return WeaponSkill(); });
    return w;
}

// Turns a creatable weapon into a Weapon by copying fields, without a reply or a key check. What
// is not assigned here keeps the default of Weapon, among others the description, the over-limit
// level and cost, the decompose materials and the new and protected flags. A field added to both
// classes needs a line here, or it is silently lost in the copy.
Weapon Weapon::createWeapon(const UnlockWeapon& u) {
    Weapon w;
    w.Id = u.Id;
    w.WeaponId = u.WeaponId;
    w.Sort = u.Sort;
    w.Name = u.Name;
    w.Rarity = u.Rarity;
    // The constructor of UnlockWeapon sets the level to 1, so a weapon made from a fresh reply
    // record starts at level 1.
    w.Level = u.Level;
    w.LimitLevel = u.LimitLevel;
    w.AttackPower = u.AttackPower;
    w.AttackingCount = u.AttackingCount;
    w.AttackingSpeed = u.AttackingSpeed;
    w.PeakburstName = u.PeakburstName;
    w.PeakburstLevel1 = u.PeakburstLevel1;
    w.PeakburstBossName = u.PeakburstBossName;
    w.PeakburstBossLevel1 = u.PeakburstBossLevel1;
    w.OrbiumRelease1 = u.OrbiumRelease1;
    w.OrbiumRelease2 = u.OrbiumRelease2;
    w.OrbiumRelease3 = u.OrbiumRelease3;
    w.OrbiumRelease4 = u.OrbiumRelease4;
    w.MaxOrbiumSlotNum = u.MaxOrbiumSlotNum;
    w.IsJoin1 = u.IsJoin1;
    w.IsJoin3 = u.IsJoin3;
    w.AntiEnemyDescription = u.AntiEnemyDescription;
    w.AntiEnemyTarget = u.AntiEnemyTarget;
    w.AntiEnemyStartDate = u.AntiEnemyStartDate;
    w.AntiEnemyEndDate = u.AntiEnemyEndDate;
    w.VeylCompositionLimitCount = u.VeylCompositionLimitCount;
    // Must be copied before the loop further down, which takes its length from this field.
    w.VeylCompositionLimitFrameCount = u.VeylCompositionLimitFrameCount;
    w.AttackElement = u.AttackElement;
    w.VeylElementCompatibility = u.VeylElementCompatibility;
    w.OrbiumReleaseLevel = u.OrbiumReleaseLevel;
    w.OrbiumReleaseOverLimit = u.OrbiumReleaseOverLimit;
    // The same values under two names: OrbiumStrengthenCorrect1 to 4 and OrbiumPerformance1 to 4
    // both belong to the columns orbium_performance_1 to 4 of their tables.
    w.OrbiumPerformance1 = u.OrbiumStrengthenCorrect1;
    w.OrbiumPerformance2 = u.OrbiumStrengthenCorrect2;
    w.OrbiumPerformance3 = u.OrbiumStrengthenCorrect3;
    w.OrbiumPerformance4 = u.OrbiumStrengthenCorrect4;
    // All four ids become the text "0" and are not left unset. As a result isEquipOrbium returns
    // true for the id "0" on such a weapon.
    w.EquippedOrbiumId1 = w.EquippedOrbiumId2 = w.EquippedOrbiumId3 = w.EquippedOrbiumId4 = std::string("0");
    w.OrbiumAssetBundleName1 = w.OrbiumAssetBundleName2 = w.OrbiumAssetBundleName3 = w.OrbiumAssetBundleName4 =
        std::string();
    w.AssetBundleName = u.AssetName();
    // The limits come from the creatable weapon, but the counts of what has been used start at
    // zero.
    w.VeylCompositionCount = 0;
    w.VeylCompositionFrameCount = 0;
    // Adds one default entry per allowed frame: a limit of 3 gives three entries, and 0 or a
    // negative limit gives none. The list starts empty because w was just built. The layout pairs
    // VeylCompositionParams with this same limit, so the two should stay in step.
    for (int64_t i = 0; i < w.VeylCompositionLimitFrameCount; ++i)
        w.VeylCompositionParams.emplace_back();
    // Goes through all slots of the source, blank ones included, so a skill keeps its position.
    // The two classes have separate skill types, which is why the values are copied one by one. Id
    // and Type are not assigned and keep the defaults of WeaponSkill.
    for (const UnlockWeapon::WeaponSkill& s : u.Skills) {
        WeaponSkill skill;
        // Description and SkillValue are read through accessors here, while the other three values
        // are plain fields of the source.
        skill.Description = s.Description();
        skill.BaseSkillValue = s.BaseSkillValue;
        skill.AddSkillValue = s.AddSkillValue;
        skill.SkillValue = s.SkillValue();
        skill.ReleaseSkillLevel = s.ReleaseSkillLevel;
        w.WeaponSkills.push_back(skill);
    }
    w.AntiEnemies = u.AntiEnemies;
    return w;
}

// Gives the number of the highest released slot, 0 when none is released. The helper's bool is
// ignored because slot 0 already says the same. The result equals the number of released slots
// only if they are released in order.
int32_t Weapon::getNowOrbiumSlot() const {
    int32_t slot = 0;
    WeaponAnyRelease(OrbiumRelease1, OrbiumRelease2, OrbiumRelease3, OrbiumRelease4, slot);
    return slot;
}

// Compares the id as text with the four equipped ids, so "7" and "07" are different orbiums. A
// true result does not tell in which slot the orbium sits.
bool Weapon::isEquipOrbium(const NString& orbiumId) const {
    return orbiumId == EquippedOrbiumId1 || orbiumId == EquippedOrbiumId2 || orbiumId == EquippedOrbiumId3 ||
           orbiumId == EquippedOrbiumId4;
}

// Computed afresh on each call from the base power and the ten elements, so it follows changes to
// either. The veyl compatibilities are not part of the sum.
int64_t Weapon::getTotalAttackPower() const {
    return WeaponTotal(AttackPower, AttackElement);
}

// Written with less-than only, so that both ends are included: a time equal to the start or to the
// end counts as enabled. If the start lies after the end, no time passes both tests. It checks the
// period alone and does not look at whether AntiEnemies has entries.
bool Weapon::isAntiEnemyEnable(const System::DateTime& nowTime) const {
    return !(nowTime < AntiEnemyStartDate) && !(AntiEnemyEndDate < nowTime);
}

// --- UnlockWeapon ------------------------------------------------------------------------------------------------

const RowLayout& UnlockWeapon::layout() const {
    using enum RowField::From;
    using U = UnlockWeapon;
    using M = CreateMaterial;
    using K = WeaponSkill;
    // Built once like the table of Weapon, but with a write order and a read order of its own,
    // since neither follows the column order. The constructor depends on the read order: it reads
    // the record in named ranges of these columns.
    static const RowLayout l = [] {
        // The flags of this table are stored as FlagText, while Weapon leaves the same flags in
        // the default form. The two tables are therefore not interchangeable at column level.
        constexpr auto flag = RowField::Store::FlagText;
        // Five pointers for five prefixes, matched by position. The prefixes carry no
        // table-specific part, so a new column whose name begins with rarity_ or item_id_ could be
        // confused with a slot column.
        std::vector<RowField> materials = SlotGroups<&U::Materials, Material_Count, &M::MaterialId, &M::Count,
                                                     &M::assetName, &M::Rarity, &M::IconBackground>(
            {"item_id_", "create_material_count_", "asset_bundle_name_", "rarity_", "icon_background_"});
        ForPrefix(materials, "icon_background_", [](RowField& f) { f.ifPresent(); });
        // As in Weapon, nullptr keeps the place of the name column, which has no field.
        // description and skillValue are bound as raw members, whereas the constructor sets them
        // through their setters.
        std::vector<RowField> skills = SlotGroups<&U::Skills, Skill_Count, nullptr, &K::description, &K::BaseSkillValue,
                                                  &K::AddSkillValue, &K::skillValue, &K::ReleaseSkillLevel>(
            {"weapon_skill_name_", "weapon_skill_description_", "weapon_skill_base_skill_value_",
             "weapon_skill_add_skill_value_", "weapon_skill_value_", "weapon_skill_release_level_"});
        // The order in which these columns are written, separate from the table order: name is the
        // second column but the fourth one written. The entries are column names, so attack_power
        // appears here and not its reply key attack_base. Renaming a column means changing it here
        // too.
        std::vector<std::string> writeFirst = {"id",
                                               "weapon_id",
                                               "sort",
                                               "name",
                                               "level",
                                               "limit_level",
                                               "attack_power",
                                               "attacking_count",
                                               "attacking_speed",
                                               "rarity",
                                               "is_join_1",
                                               "is_join_3",
                                               "is_create",
                                               "create_cost",
                                               "orbium_performance_1",
                                               "orbium_performance_2",
                                               "orbium_performance_3",
                                               "orbium_performance_4",
                                               "asset_bundle_name",
                                               "orbium_release_1",
                                               "orbium_release_2",
                                               "orbium_release_3",
                                               "orbium_release_4",
                                               "relesable_orbium_num",
                                               "unlock_orbium_slot_num",
                                               "anti_enemy_info",
                                               "anti_enemy_description",
                                               "anti_enemy_target",
                                               "anti_enemy_id_start_date",
                                               "anti_enemy_id_end_date",
                                               "peakburst_name",
                                               "peakburst_level_1",
                                               "peakburst_boss_name",
                                               "peakburst_boss_level_1",
                                               "veyl_composition_limit_count",
                                               "veyl_composition_limit_frame_count"};
        // Each pair names a column and the one it is read after. The name moves behind sort, the
        // asset name behind the anti-enemy period, and the anti-enemy list behind the last release
        // column. The last move also takes anti_enemy_info out of the constructor's first range,
        // so that it can be read separately at the end.
        std::vector<ReadAfter> readMoves = {{"name", "sort"},
                                            {"asset_bundle_name", "anti_enemy_id_end_date"},
                                            {"anti_enemy_info", "orbium_release_over_limit_4"}};
        // Start of a chain: the first compatibility is read right after the last element,
        // attack_element_10 with ten elements.
        std::string previous = "attack_element_" + std::to_string(Element_Count);
        for (int n = 1; n <= Element_Count; ++n) {
            std::string column = "veyl_element_compatibility_" + std::to_string(n);
            // Each column is tied to the one before it: compatibility 1 follows attack_element_10,
            // compatibility 2 follows compatibility 1, and so on. Without the chain, the material
            // and skill columns, which stand between the two groups in the table, would fall
            // inside the range the constructor reads from attack_element_1 to
            // veyl_element_compatibility_10.
            readMoves.push_back({column, previous});
            // The name can be moved only now, since the pair above took a copy of it.
            previous = std::move(column);
        }
        // attack_power is read from the reply key attack_base, so the asserted list names
        // attack_base. level has no reply source and is absent from that list. The empty list
        // after the asserted keys is the place where Gimmick names a combined key; here id is
        // marked as key itself. The write order and the read moves follow in that order.
        return RowLayout{
            "unlock_weapon",
            Concat({{
                        F<&U::Id>("id").from_("id", DecimalText).key_(),
                        F<&U::Name>("name").from_("name", DecimalText),
                        F<&U::WeaponId>("weapon_id").from_("weapon_id", DecimalText),
                        F<&U::Sort>("sort").from_("sort", DecimalText),
                        F<&U::Level>("level"), // always 1 from a reply
                        F<&U::LimitLevel>("limit_level").from_("limit_level", Int64),
                        F<&U::AttackPower>("attack_power").from_("attack_base", Int64),
                        F<&U::AttackingCount>("attacking_count").from_("attacking_count", Int64),
                        F<&U::AttackingSpeed>("attacking_speed").from_("attacking_speed", Int64),
                        F<&U::Rarity>("rarity").from_("rarity", Enum),
                        F<&U::IsJoin1>("is_join_1").from_("is_join_1", FlagBool).stored(flag),
                        F<&U::IsJoin3>("is_join_3").from_("is_join_3", FlagBool).stored(flag),
                        F<&U::IsCreate>("is_create").from_("is_create", FlagBool).stored(flag),
                        F<&U::CreateCost>("create_cost").from_("create_cost", Int64),
                        F<&U::OrbiumRelease1>("orbium_release_1").from_("orbium_release_1", FlagBool).stored(flag),
                        F<&U::OrbiumRelease2>("orbium_release_2").from_("orbium_release_2", FlagBool).stored(flag),
                        F<&U::OrbiumRelease3>("orbium_release_3").from_("orbium_release_3", FlagBool).stored(flag),
                        F<&U::OrbiumRelease4>("orbium_release_4").from_("orbium_release_4", FlagBool).stored(flag),
                        F<&U::MaxOrbiumSlotNum>("relesable_orbium_num").from_("relesable_orbium_num", Int64),
                        F<&U::UnlockOrbiumSlotNum>("unlock_orbium_slot_num").from_("unlock_orbium_slot_num", Int64),
                        F<&U::OrbiumStrengthenCorrect1>("orbium_performance_1").from_("orbium_performance_1", Int64),
                        F<&U::OrbiumStrengthenCorrect2>("orbium_performance_2").from_("orbium_performance_2", Int64),
                        F<&U::OrbiumStrengthenCorrect3>("orbium_performance_3").from_("orbium_performance_3", Int64),
                        F<&U::OrbiumStrengthenCorrect4>("orbium_performance_4").from_("orbium_performance_4", Int64),
                        F<&U::assetName>("asset_bundle_name").from_("asset_bundle_name", Text),
                    },
                    AntiEnemyColumns<U, &U::AntiEnemies, &U::AntiEnemyDescription, &U::AntiEnemyTarget,
                                     &U::AntiEnemyStartDate, &U::AntiEnemyEndDate>(kWeaponNoPeriod),
                    {F<&U::PeakburstName>("peakburst_name"), // filled only when the reply has a peakburst block
                     F<&U::PeakburstLevel1>("peakburst_level_1"), F<&U::PeakburstBossName>("peakburst_boss_name"),
                     F<&U::PeakburstBossLevel1>("peakburst_boss_level_1"),
                     F<&U::VeylCompositionLimitCount>("veyl_composition_limit_count")
                         .from_("veyl_composition_limit_count", Int64)
                         .optional(),
                     F<&U::VeylCompositionLimitFrameCount>("veyl_composition_limit_frame_count")
                         .from_("veyl_composition_limit_frame_count", Int64)
                         .optional()},
                    OptionalNumbered(Numbered<&U::AttackElement, Element_Count>("attack_element_", Int64)),
                    materials,
                    skills,
                    OptionalNumbered(
                        Numbered<&U::VeylElementCompatibility, Element_Count>("veyl_element_compatibility_", Int64)),
                    WeaponReleaseColumns<U>(1)}),
            {"id",
             "name",
             "weapon_id",
             "sort",
             "limit_level",
             "attack_base",
             "attacking_count",
             "attacking_speed",
             "rarity",
             "is_join_1",
             "is_join_3",
             "create_cost",
             "orbium_release_1",
             "orbium_release_2",
             "orbium_release_3",
             "orbium_release_4",
             "relesable_orbium_num",
             "unlock_orbium_slot_num",
             "orbium_performance_1",
             "orbium_performance_2",
             "orbium_performance_3",
             "orbium_performance_4",
             "asset_bundle_name",
             "is_create"},
            {},
            writeFirst,
            readMoves};
    }();
    return l;
}

// The factory reads in its own order, which decides which of two faulty values a record is refused for: the
// plain values first (the name after the sort, the asset after the anti-enemy period), then the log line, the
// elements and compatibilities, the materials and skills, the release levels, the peakburst and the anti-enemy
// list last.
UnlockWeapon::UnlockWeapon(const ReplyMap& record) {
    // Reads the columns in read order up to and including veyl_composition_limit_frame_count. That
    // covers the plain values and the anti-enemy period, but not the list anti_enemy_info, which
    // was moved behind the release columns.
    fillFromReplyThrough(record, "veyl_composition_limit_frame_count");
    // The column has no reply source, so the level is set by hand.
    Level = 1;
    // The name may be absent, so value_or supplies an empty text for the log. This has to follow
    // the first read, which is what fills assetName.
    Logger::info("AssetName" + assetName.value_or(""));
    // Covers twenty columns in one go, ten elements and ten compatibilities, because the read
    // moves place the two groups next to each other. The end name contains the element count and
    // has to change with it.
    readReplyRange(record, "attack_element_1", "veyl_element_compatibility_10");
    const ReplyList& materials = Reply::List(record["materials"]);
    // Runs over the slots, not over the reply list, so each slot is set. With two entries in the
    // reply, slots 0 and 1 are built from them and the others become empty slots of rarity N;
    // entries beyond Material_Count are ignored. The size test comes before the access, so a short
    // list is not read past its end.
    for (size_t i = 0; i < size_t(Material_Count); ++i)
        Materials[i] = i < materials.size() ? CreateMaterial(Reply::Map(materials[i]))
                                            : CreateMaterial::EmptySlot(GameEnum::Rarity::N);
    const ReplyList& skills = Reply::List(record["weapon_skill_info"]);
    for (size_t i = 0; i < size_t(Skill_Count); ++i) {
        // Resets the slot before looking at the reply, so a slot without an entry ends up as a
        // default skill.
        Skills[i] = WeaponSkill();
        // Uses continue and not break, so that the slots after the end of the reply list are still
        // reset.
        if (i >= skills.size())
            continue;
        const ReplyMap& s = Reply::Map(skills[i]);
        // Description and skill value go through setters because their members are not assigned
        // directly here; the matching accessors are what Weapon::createWeapon reads.
        Skills[i].set_Description(Reply::ToInt64(s["description"]));
        Skills[i].BaseSkillValue = Reply::ToInt64(s["base_skill_value"]);
        Skills[i].AddSkillValue = Reply::ToInt64(s["add_skill_value"]);
        Skills[i].set_SkillValue(Reply::ToInt64(s["skill_value"]));
        // The reply key is skill_release_level, while the column prefix is
        // weapon_skill_release_level_; the two must not be mixed up.
        Skills[i].ReleaseSkillLevel = Reply::ToInt64(s["skill_release_level"]);
    }
    // Reads the eight interleaved release columns. A missing level takes the default "1" that this
    // layout asked for, while a missing over-limit has no such default.
    readReplyRange(record, "orbium_release_level_1", "orbium_release_over_limit_4");
    // Only a reply with a normal peakburst carries the pair; otherwise both names stay absent.
    if (record.ContainsKey("peakburst_normal_name")) {
        // There is no fallback to an older single pair as in Weapon::createWeapon. The three other
        // keys are indexed without a check of their own, so they have to accompany the normal
        // name.
        PeakburstName = Reply::DecimalText(record["peakburst_normal_name"]);
        PeakburstLevel1 = Reply::ToInt64(record["peakburst_normal_level_1"]);
        PeakburstBossName = Reply::DecimalText(record["peakburst_boss_name"]);
        PeakburstBossLevel1 = Reply::ToInt64(record["peakburst_boss_level_1"]);
    }
    // Start and end are the same column, so exactly one is read. It comes last to keep the order
    // in which faulty values are met.
    readReplyRange(record, "anti_enemy_info", "anti_enemy_info");
}

// Uses the same helper as Weapon. Since createWeapon copies both the base power and the elements,
// the weapon made from this one shows the same total.
int64_t UnlockWeapon::getTotalAttackPower() const {
    return WeaponTotal(AttackPower, AttackElement);
}

// Same rule as in Weapon: the highest released slot, or 0. The four flags are copied by
// createWeapon, so both classes give the same number.
int32_t UnlockWeapon::getNowOrbiumSlot() const {
    int32_t slot = 0;
    WeaponAnyRelease(OrbiumRelease1, OrbiumRelease2, OrbiumRelease3, OrbiumRelease4, slot);
    return slot;
}

// --- WeaponOrbium ------------------------------------------------------------------------------------------------

const RowLayout& WeaponOrbium::layout() const {
    using enum RowField::From;
    using O = WeaponOrbium;
    // Links one orbium to one weapon and a slot number. The four reply keys match the column names
    // and all are asserted. The row has its own id as key, so the table itself does not state that
    // a weapon's slot may occur only once.
    static const RowLayout l = {"weapon_orbium",
                                {F<&O::Id>("id").from_("id", DecimalText).key_(),
                                 F<&O::WeaponId>("weapon_id").from_("weapon_id", DecimalText),
                                 F<&O::OrbiumId>("orbium_id").from_("orbium_id", DecimalText),
                                 F<&O::SlotNumber>("slot_number").from_("slot_number", Int64)},
                                {"id", "weapon_id", "orbium_id", "slot_number"}};
    return l;
}

// Converts one reply entry. The slot number is taken as sent, without a range check against the
// four slots a Weapon has.
WeaponOrbium WeaponOrbium::createWeaponOrbium(const ReplyMap& dic) {
    WeaponOrbium o;
    o.fillFromReply(dic);
    return o;
}

} // namespace Tovrin1::Model
