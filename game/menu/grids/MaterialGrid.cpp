/*
 * Orders the player's items by two configurable keys and hides those outside the chosen kind or
 * possession filter. RowGrid's sort builds one Entry per item, so the id is parsed and the name
 * localised once per item and not at each comparison. The customSort taking two rows gives the
 * same order through compareEntries, but builds both entries on each call. MaterialAllFilter
 * affects both the order and the hiding, whereas MaterialFilter affects only the hiding.
 */
#include "game/menu/grids/MaterialGrid.h"

#include "game/menu/grids/RowGrid.inl.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Transform;
using ModelItem = Tovrin1::Model::Item;
using namespace GridRows;
using S = GridBase::SortType;
using GameEnum::ItemUseType;

namespace {

// The row must not be null, since EntryOf reads its id at once; makeEntry checks this before
// calling.
MaterialGrid::Entry MaterialEntry(const ModelItem* row) {
    MaterialGrid::Entry entry = EntryOf<MaterialGrid::Entry>(row);
    entry.localName = Localization::Get(row->Name ? System::String(row->Name->c_str()) : System::String::Empty());
    return entry;
}

// The item column of the key table, ascending.
int32_t MaterialKey(S type, const MaterialGrid::Entry& l, const MaterialGrid::Entry& r) {
    const ModelItem& a = *l.row;
    const ModelItem& b = *r.row;
    switch (type) {
    case S::Rarity:
        return Compare(int64_t(a.Rarity), int64_t(b.Rarity));
    case S::Count:
        return Compare(a.Count, b.Count);
    case S::Name:
        return Collate(l.localName, r.localName);
    case S::Category:
        return Compare(int64_t(a.UseType), int64_t(b.UseType));
    case S::Price:
        return Compare(a.Price, b.Price);
    // Only a key without its own case is compared by id. A tie on a listed key stays 0 and passes
    // to the next key.
    default:
        return CompareId(l.id, r.id);
    }
}

} // namespace

int32_t MaterialGrid::customSort(const ModelItem& lhs, const ModelItem& rhs) const {
    return compareEntries(MaterialEntry(&lhs), MaterialEntry(&rhs));
}

int32_t MaterialGrid::compareEntries(const Entry& l, const Entry& r) const {
    if (MaterialAllFilter == MaterialAllFilterType::InPossession)
        if (int32_t c = MarkedFirst(l.row->Count != 0, r.row->Count != 0); c != 0)
            return c;
    const SortInfo& info = sortSettings();
    // Key 2 counts only when key 1 ties. Rarity 3 against 5 gives -1; Descending negates it to 1,
    // so the 5 goes first.
    if (int32_t c = Directed(MaterialKey(info.Type1, l, r), info.OrderType1); c != 0)
        return c;
    return Directed(MaterialKey(info.Type2, l, r), info.OrderType2);
}

void MaterialGrid::setEnableFilter(const ModelItem&, const Obj<ListItemBase>& listItem) const {
    SetCover(listItem, false);
}

bool MaterialGrid::makeEntry(const Obj<Transform>& item, Entry& entry) {
    const ModelItem* row = RowOf(item, &IMaterial::MaterialData);
    if (row == nullptr)
        return false;
    entry = MaterialEntry(row);
    return true;
}

bool MaterialGrid::filterEntry(const Entry& entry, const Obj<Transform>&) {
    const ModelItem& row = *entry.row;
    // None stands for no restriction on kind and skips the test after the switch.
    ItemUseType wanted = ItemUseType::None;
    switch (MaterialFilter) {
    case MaterialFilterType::General:
        wanted = ItemUseType::MaterialGeneral;
        break;
    case MaterialFilterType::Weapon:
        wanted = ItemUseType::MaterialWeapon;
        break;
    case MaterialFilterType::Bike:
        wanted = ItemUseType::MaterialBike;
        break;
    default: // All, None and stray values hide nothing by kind
        break;
    }
    if (wanted != ItemUseType::None && row.UseType != wanted)
        return true;
    // With InPossession a count of 0 is hidden and 1 is shown; with another value the count does
    // not matter.
    return MaterialAllFilter == MaterialAllFilterType::InPossession && row.Count <= 0;
}

template class RowGrid<MaterialGrid>;

TAVRO_REGISTER_SCRIPT_CLASS(MaterialGrid, "", "Tovrin1.dll") {}
