#pragma once

// Column helpers shared by the bike and weapon row sources (include from those sources only): the JSON list columns
// of compositions and anti-enemy bonuses, and the reply lists that fill a fixed number of record slots.

#include "game/data/model/EquipmentRecords.h"
#include "game/data/model/FieldAccess.h"

namespace Tovrin1::Model::EquipmentColumns {

// A list member kept as one JSON array text column; reading back appends one record per array element.
template <class Row, class Rec, std::vector<Rec> Row::*L> DbValue SaveList(const FieldRow& r) {
    return EquipmentJson::Write(static_cast<const Row&>(r).*L);
}
template <class Row, class Rec, std::vector<Rec> Row::*L> void LoadList(FieldRow& r, const DbValue* v) {
    Fields::ForEachStoredMap(v, [&](const ReplyMap& m) {
        Rec rec;
        rec.deserialize(m);
        (static_cast<Row&>(r).*L).push_back(std::move(rec));
    });
}

// The reply's "anti_enemy_info" list (absent: none).
template <class Row, std::vector<EquipmentAntiEnemy> Row::*L> void ReplyAntiEnemies(FieldRow& r, const ReplyMap& dic) {
    auto& list = static_cast<Row&>(r).*L;
    list.clear();
    Fields::ForEachReplyMap(dic, "anti_enemy_info", [&](const ReplyMap& m) { list.emplace_back(m); });
}

template <class Row, std::vector<EquipmentAntiEnemy> Row::*L> RowField AntiEnemyColumn() {
    return Fields::Custom("anti_enemy_info", &SaveList<Row, EquipmentAntiEnemy, L>,
                          &LoadList<Row, EquipmentAntiEnemy, L>, &ReplyAntiEnemies<Row, L>);
}

// The anti-enemy list and its four companion columns, in their stored order; dates absent from a reply read as
// `noPeriod`.
template <class Row, std::vector<EquipmentAntiEnemy> Row::*L, auto Description, auto Target, auto Start, auto End>
std::vector<RowField> AntiEnemyColumns(const char* noPeriod) {
    using enum RowField::From;
    using Fields::F;
    return {AntiEnemyColumn<Row, L>(),
            F<Description>("anti_enemy_description").from_("anti_enemy_description", DecimalText).optional("0"),
            F<Target>("anti_enemy_target").from_("anti_enemy_target", DecimalText).optional("0"),
            F<Start>("anti_enemy_id_start_date").from_("anti_enemy_id_start_date", DateText).optional(noPeriod),
            F<End>("anti_enemy_id_end_date").from_("anti_enemy_id_end_date", DateText).optional(noPeriod)};
}

// Exactly `count` records: the reply list's first ones, then empty records. A value that is no list is a null
// reference (reading from an absent list), as is an element that is no map.
template <class Rec, class Empty>
void FillSlots(std::vector<Rec>& out, const ReplyValue* value, int64_t count, Empty empty) {
    const ReplyList* list = value ? value->AsList() : nullptr;
    static const ReplyList none;
    if (value && !list && count > 0)
        throw System::NullReferenceException();
    if (!list)
        list = &none;
    out.clear();
    for (int64_t i = 0; i < count; ++i)
        out.push_back(uint64_t(i) < list->size() ? Rec(Reply::Map((*list)[size_t(i)])) : empty());
}

// The veyl compositions of a reply, fitted to the row's limit frame count (read before this column).
template <class Row, std::vector<EquipmentVeylCompositionParam> Row::*L, int64_t Row::*FrameCount>
void ReplyCompositions(FieldRow& r, const ReplyMap& dic) {
    Row& row = static_cast<Row&>(r);
    FillSlots(row.*L, dic.Find("veyl_composition_param"), row.*FrameCount,
              [] { return EquipmentVeylCompositionParam(); });
}

template <class Row, std::vector<EquipmentVeylCompositionParam> Row::*L, int64_t Row::*FrameCount>
RowField CompositionColumn() {
    return Fields::Custom("veyl_composition_param", &SaveList<Row, EquipmentVeylCompositionParam, L>,
                          &LoadList<Row, EquipmentVeylCompositionParam, L>, &ReplyCompositions<Row, L, FrameCount>);
}

// Marks every field whose column starts with `prefix`.
template <class Mark> void ForPrefix(std::vector<RowField>& fields, const std::string& prefix, Mark mark) {
    for (RowField& f : fields)
        if (f.column.compare(0, prefix.size(), prefix) == 0)
            mark(f);
}

} // namespace Tovrin1::Model::EquipmentColumns
