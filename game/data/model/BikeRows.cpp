// Bike and creatable bike rows as column tables.
#include "game/data/model/BikeRows.h"

#include "game/data/model/EquipmentColumns.h"

namespace Tovrin1::Model {

using namespace Fields;
using namespace EquipmentColumns;

namespace {
// Stands in for both the start and the end date when a reply has neither. Start and end are then
// the same past moment, so Bike::isAntiEnemyEnable answers false for a present-day time instead of
// treating a missing period as unlimited.
constexpr const char* kBikeNoPeriod = "2000/1/1 0:0:0";
} // namespace

// The table is built on the first call and shared by every Bike afterwards, so nothing that
// belongs to a single bike may go into it. Quality and Equipped have no column here: a bike made
// from a reply keeps their defaults, 0 and false, and only the conversion from UnlockBike sets
// them.
const RowLayout& Bike::layout() const {
    using enum RowField::From;
    using B = Bike;
    using M = CompositionMaterial;
    // A lambda run on the spot lets the column groups be adjusted while they are still plain
    // vectors; the finished layout is const.
    static const RowLayout l = [] {
        // Members and column prefixes are paired by position, ItemId with
        // "decompose_material_item_id_" and so on. Adding or moving one means changing both lists
        // in the same way, or values land in the wrong column.
        std::vector<RowField> materials = SlotGroups<&B::DecompositionMaterials, Material_Count, &M::ItemId, &M::Name,
                                                     &M::Count, &M::Rarity, &M::IconBackground, &M::assetName>(
            {"decompose_material_item_id_", "decompose_material_name_", "decompose_material_count_",
             "decompose_material_rarity_", "decompose_material_icon_background_",
             "decompose_material_asset_bundle_name_"});
        // The mark is found by column name alone. If the prefix here stops matching the one given
        // to SlotGroups, no field is marked and nothing reports it.
        ForPrefix(materials, "decompose_material_icon_background_", [](RowField& f) { f.ifPresent(); });
        // Always six materials: the reply's first ones, then empty ones ("decomposition_material_info" must be there).
        // Read in the first material column's place, after the defence elements.
        materials.front().replyRule([](FieldRow& r, const ReplyMap& dic) {
            // With two materials in the reply, slots 0 and 1 are built from them and slots 2 to 5
            // are empty records; a seventh material would be dropped. FillSlots clears the vector
            // first, so filling the same bike again does not pile up slots. A value that is not a
            // list raises NullReferenceException.
            FillSlots(static_cast<Bike&>(r).DecompositionMaterials, &dic["decomposition_material_info"], Material_Count,
                      [] { return CompositionMaterial(); });
        });
        std::vector<RowField> defence = Numbered<&B::DefenceElement, Element_Count>("defence_element_", Int64);
        std::vector<RowField> speed = Numbered<&B::SpeedLimitRate, Speed_Count>("speed_limit_rate_", Percent);
        std::vector<RowField> veyl =
            Numbered<&B::VeylElementCompatibility, Element_Count>("veyl_element_compatibility_", Int64);
        // Replies may leave out element values. The marks have to be set before the groups are
        // joined into the layout below.
        for (auto* group : {&defence, &veyl})
            for (RowField& f : *group)
                f.optional();
        // A missing speed rate falls back to the text "1", unlike the element groups above, which
        // name no fallback of their own.
        for (RowField& f : speed)
            f.optional("1");
        // The veyl composition list is sized by VeylCompositionLimitFrameCount, so that count must
        // be read before it; read earlier, the count would still be 0 and the list would come out
        // empty. With a limit of 3 and two compositions in the reply, the bike gets those two and
        // one empty record. The list of reply keys after the columns leaves out the fields marked
        // optional, so a key that becomes optional has to leave that list too.
        return RowLayout{
            "bike",
            Concat({{
                        F<&B::Id>("id").from_("id", DecimalText).key_(),
                        F<&B::BikeId>("bike_id").from_("bike_id", DecimalText),
                        F<&B::Sort>("sort").from_("sort", DecimalText),
                        F<&B::Name>("name").from_("name", DecimalText),
                        F<&B::Rarity>("rarity").from_("rarity", Enum),
                        F<&B::Level>("level").from_("level", Int64),
                        F<&B::HitPoint>("hit_point").from_("hit_point", Int64),
                        F<&B::Handling>("handling").from_("handling", Int64),
                        F<&B::Acceleration>("acceleration").from_("acceleration", Int64),
                        F<&B::Defence>("defence").from_("defence", Int64),
                        F<&B::SkillName>("skill_name").from_("skill_name", DecimalText),
                        F<&B::skillDescription>("skill_description").from_("skill_description", DecimalText),
                        F<&B::SkillType>("skill_type").from_("skill_type", DecimalText),
                        F<&B::SkillValue>("skill_value").from_("skill_value", Int64).optional().ifPresent(),
                        F<&B::IsNew>("is_new").from_("is_new", FlagBool),
                        F<&B::Protected>("protected").from_("protected", FlagBool),
                        F<&B::EnableStrengthen>("enable_strengthen").from_("enable_strengthen", FlagBool),
                        F<&B::assetName>("asset_bundle_name").from_("asset_bundle_name", TextForm).writtenAsTextForm(),
                        F<&B::LimitLevel>("limit_level").from_("limit_level", Int64),
                        F<&B::OverLimitLevel>("over_limit_level").from_("over_limit_level", Int64),
                        F<&B::StrengthenLimit>("strengthen_limit").from_("strengthen_limit", Int64),
                        F<&B::OverLimitCost>("over_limit_cost").from_("over_limit_cost", Int64),
                        F<&B::CompositionCount>("composition_count").from_("composition_count", Int64),
                        F<&B::LimitPoint>("limit_point").from_("limit_point", Int64).optional(),
                        F<&B::VeylCompositionCount>("veyl_composition_count")
                            .from_("veyl_composition_count", Int64)
                            .optional(),
                        F<&B::VeylCompositionLimitCount>("veyl_composition_limit_count")
                            .from_("veyl_composition_limit_count", Int64)
                            .optional(),
                        F<&B::VeylCompositionFrameCount>("veyl_composition_frame_count")
                            .from_("veyl_composition_frame_count", Int64)
                            .optional(),
                        F<&B::VeylCompositionLimitFrameCount>("veyl_composition_limit_frame_count")
                            .from_("veyl_composition_limit_frame_count", Int64)
                            .optional(),
                        CompositionColumn<B, &B::VeylCompositionParams, &B::VeylCompositionLimitFrameCount>(),
                    },
                    AntiEnemyColumns<B, &B::AntiEnemies, &B::AntiEnemyDescription, &B::AntiEnemyTarget,
                                     &B::AntiEnemyStartDate, &B::AntiEnemyEndDate>(kBikeNoPeriod),
                    defence,
                    materials,
                    speed,
                    veyl}),
            {"id",
             "bike_id",
             "sort",
             "name",
             "rarity",
             "level",
             "limit_level",
             "hit_point",
             "handling",
             "acceleration",
             "defence",
             "skill_name",
             "skill_description",
             "skill_type",
             "is_new",
             "protected",
             "enable_strengthen",
             "asset_bundle_name",
             "limit_level",
             "over_limit_level",
             "strengthen_limit",
             "over_limit_cost",
             "composition_count"},
            {},
            {"id", "bike_id", "sort", "name", "rarity", "level", "limit_level"},
            // The factory reads its keys in its own order: the limit level with the level, the two JSON lists
            // after the numbered columns they follow in the reply.
            {{"limit_level", "level"},
             {"veyl_composition_param", "speed_limit_rate_4"},
             {"anti_enemy_info", "veyl_element_compatibility_10"}}};
    }();
    return l;
}

// Starts from a default bike, so a member without a column keeps its initial value from the class.
Bike Bike::createBike(const ReplyMap& dic) {
    Bike b;
    b.fillFromReply(dic);
    return b;
}

// Copies member by member because the two classes share no common row fields. What the catalogue
// lacks keeps its default: DecompositionMaterials stays an empty vector, not the six slots of a
// bike read from a reply, so code that indexes those slots must check the size first. A new member
// that both classes carry has to be added here by hand.
Bike Bike::createBike(const UnlockBike& u) {
    Bike b;
    b.Id = u.Id;
    b.BikeId = u.BikeId;
    b.Sort = u.Sort;
    b.Name = u.Name;
    b.Rarity = u.Rarity;
    b.Level = u.Level;
    // The catalogue calls this limit MaxLevel. OverLimitLevel stays 0, so with a MaxLevel of 50
    // CurrentLimitLevel() gives 50.
    b.LimitLevel = u.MaxLevel;
    b.Quality = u.Quality;
    b.HitPoint = u.HitPoint;
    b.Handling = u.Handling;
    b.Acceleration = u.Acceleration;
    b.Defence = u.Defence;
    b.DefenceElement = u.DefenceElement;
    b.Equipped = u.Equipped;
    b.SkillName = u.SkillName;
    // The skill description and the asset name are private in both classes, hence the accessors
    // here and for the asset name below.
    b.set_SkillDescription(u.SkillDescription());
    b.SkillType = u.SkillType;
    b.SkillValue = u.SkillValue;
    b.set_AssetName(u.AssetName());
    // Nothing has been composed on a bike that is only displayed, so both current counts are 0
    // while the two limits come from the catalogue.
    b.VeylCompositionCount = 0;
    b.VeylCompositionLimitCount = u.VeylCompositionLimitCount;
    b.VeylCompositionFrameCount = 0;
    b.VeylCompositionLimitFrameCount = u.VeylCompositionLimitFrameCount;
    b.AntiEnemyDescription = u.AntiEnemyDescription;
    b.AntiEnemyTarget = u.AntiEnemyTarget;
    b.AntiEnemyStartDate = u.AntiEnemyStartDate;
    b.AntiEnemyEndDate = u.AntiEnemyEndDate;
    // Gives one empty record per allowed frame, the same shape a reply without compositions would
    // produce: a limit of 3 gives three records, a limit of 0 none. The limit must already be
    // copied at this point.
    for (int64_t i = 0; i < b.VeylCompositionLimitFrameCount; ++i)
        b.VeylCompositionParams.emplace_back();
    b.VeylElementCompatibility = u.VeylElementCompatibility;
    b.AntiEnemies = u.AntiEnemies; // copies: the bike never shares the catalogue row's records
    return b;
}

// Sums in unsigned arithmetic because signed overflow is undefined in C++, while unsigned addition
// wraps. Negative values still add up correctly: Defence 100 with element values 20 and -5 and the
// rest 0 gives 115.
int64_t Bike::getTotalDefence() const {
    uint64_t total = uint64_t(Defence);
    for (int64_t v : DefenceElement)
        total += uint64_t(v);
    return int64_t(total);
}

// Written with "<" only, so a time equal to either end passes. If the start lies after the end, no
// time passes. The AntiEnemies list is not looked at: a bike without bonuses can still be inside
// its period.
bool Bike::isAntiEnemyEnable(const System::DateTime& nowTime) const {
    return !(nowTime < AntiEnemyStartDate) && !(AntiEnemyEndDate < nowTime);
}

// Built once and shared like the bike's table. Columns with the same meaning use the same member
// types as in Bike, which lets Bike::createBike copy them straight across.
const RowLayout& UnlockBike::layout() const {
    using enum RowField::From;
    using U = UnlockBike;
    using M = CreateMaterial;
    static const RowLayout l = [] {
        std::vector<RowField> defence = Numbered<&U::DefenceElement, Element_Count>("defence_element_", Int64);
        std::vector<RowField> veyl =
            Numbered<&U::VeylElementCompatibility, Element_Count>("veyl_element_compatibility_", Int64);
        // Element values may be missing from a catalogue reply as well; both groups get the mark
        // before they are joined.
        for (auto* group : {&defence, &veyl})
            for (RowField& f : *group)
                f.optional();
        // Paired by position, as for the bike's materials. The trailing underscore matters:
        // "rarity_" and "asset_bundle_name_" begin the numbered material columns, while "rarity"
        // and "asset_bundle_name" are columns of the row itself.
        std::vector<RowField> materials = SlotGroups<&U::Materials, Material_Count, &M::MaterialId, &M::Count,
                                                     &M::assetName, &M::Rarity, &M::IconBackground>(
            {"item_id_", "create_material_count_", "asset_bundle_name_", "rarity_", "icon_background_"});
        ForPrefix(materials, "icon_background_", [](RowField& f) { f.ifPresent(); });
        // Unlike the bike's table, this one attaches no reply rule to the materials; the
        // constructor that takes a reply fills them. Filling a row by fillFromReply alone
        // therefore skips that step.
        return RowLayout{
            "unlock_bike",
            Concat({{
                        F<&U::Id>("id").from_("id", DecimalText).key_(),
                        F<&U::BikeId>("bike_id").from_("bike_id", DecimalText),
                        F<&U::Sort>("sort").from_("sort", DecimalText),
                        F<&U::Name>("name").from_("name", DecimalText),
                        F<&U::Rarity>("rarity").from_("rarity", Enum),
                        F<&U::Level>("level").from_("level", Int64),
                        F<&U::MaxLevel>("max_level").from_("max_level", Int64),
                        F<&U::Quality>("quality").from_("quality", Int64),
                        F<&U::HitPoint>("hit_point").from_("hit_point", Int64),
                        F<&U::Handling>("handling").from_("handling", Int64),
                        F<&U::Acceleration>("acceleration").from_("acceleration", Int64),
                        F<&U::Defence>("defence").from_("defence", Int64),
                        F<&U::SkillName>("skill_name").from_("skill_name", DecimalText),
                        F<&U::skillDescription>("skill_description").from_("skill_description", DecimalText),
                        F<&U::SkillType>("skill_type").from_("skill_type", DecimalText),
                        F<&U::SkillValue>("skill_value").from_("skill_value", Int64).optional().ifPresent(),
                        F<&U::CreateCost>("create_cost").from_("create_cost", Int64),
                        F<&U::IsCreate>("is_create").from_("is_create", FlagBool).stored(RowField::Store::FlagText),
                        F<&U::assetName>("asset_bundle_name").from_("asset_bundle_name", Text),
                        F<&U::VeylCompositionLimitCount>("veyl_composition_limit_count")
                            .from_("veyl_composition_limit_count", Int64)
                            .optional(),
                        F<&U::VeylCompositionLimitFrameCount>("veyl_composition_limit_frame_count")
                            .from_("veyl_composition_limit_frame_count", Int64)
                            .optional(),
                    },
                    AntiEnemyColumns<U, &U::AntiEnemies, &U::AntiEnemyDescription, &U::AntiEnemyTarget,
                                     &U::AntiEnemyStartDate, &U::AntiEnemyEndDate>(kBikeNoPeriod),
                    defence,
                    veyl,
                    materials}),
            {"id", "bike_id", "sort", "rarity", "level", "quality", "hit_point", "handling", "acceleration", "defence",
             "skill_name", "skill_description", "skill_type", "create_cost", "is_create", "asset_bundle_name"}};
    }();
    return l;
}

// While this constructor runs, a virtual call reaches UnlockBike's own layout(), so a class
// derived from this one could not supply its own columns here.
UnlockBike::UnlockBike(const ReplyMap& map) {
    fillFromReply(map);
    // Six slots: the reply's first materials, then empty slots ("materials" must be there).
    const ReplyList& list = Reply::List(map["materials"]);
    // Each slot is assigned, whatever the length of the list: two materials give slots 0 and 1 and
    // four empty slots, and entries past the sixth are ignored.
    for (size_t i = 0; i < size_t(Material_Count); ++i)
        Materials[i] = i < list.size() ? CreateMaterial(Reply::Map(list[i])) : CreateMaterial::EmptySlot();
}

// Same wrapping sum as Bike::getTotalDefence. Since createBike copies Defence and the element
// values, a catalogue row and its display bike show the same total; keep the two methods in step.
int64_t UnlockBike::getTotalDefence() const {
    uint64_t total = uint64_t(Defence);
    for (int64_t v : DefenceElement)
        total += uint64_t(v);
    return int64_t(total);
}

} // namespace Tovrin1::Model
