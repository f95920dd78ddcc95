/*
 * Orders the supporters of a grid by two keys, the second deciding only when the first ties.
 * Comparing bare rows and comparing prepared entries end in the same function, so both give the
 * same order. An entry carries its localised name, so comparing two prepared entries by name needs
 * no further lookup.
 */
#include "game/menu/grids/SupporterGrid.h"

#include "game/menu/grids/RowGrid.inl.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Transform;
using Tovrin1::Model::Supporter;
using namespace GridRows;
using S = GridBase::SortType;

namespace {

SupporterGrid::Entry SupporterEntry(const Supporter* row) {
    SupporterGrid::Entry entry;
    entry.row = row;
    // A supporter without a name is looked up under the empty key, so the null pointer is not
    // read.
    entry.localName = Localization::Get(row->Name ? System::String(row->Name->c_str()) : System::String::Empty());
    return entry;
}

// The moment of the last sortie: the sortie time less the recovery span.
int64_t LastSortieTicks(const Supporter& s) {
    return s.SortieTime.Ticks() - s.SortieRecoverySpan;
}

// The supporter column of the key table, ascending.
int32_t SupporterKey(S type, const SupporterGrid::Entry& l, const SupporterGrid::Entry& r) {
    const Supporter& a = *l.row;
    const Supporter& b = *r.row;
    switch (type) {
    case S::Name:
        return Collate(l.localName, r.localName);
    case S::Level:
        return Compare(a.Level, b.Level);
    case S::RecentlyUsed:
        // Runs against every other key: ascending puts the later sortie first.
        return CompareSeconds(LastSortieTicks(b), LastSortieTicks(a));
    default:
        // None lands here too, so a second key of None still parts ties by sortie time.
        return CompareSeconds(a.SortieTime.Ticks(), b.SortieTime.Ticks());
    }
}

} // namespace

int32_t SupporterGrid::customSort(const Supporter& lhs, const Supporter& rhs) const {
    return compareEntries(SupporterEntry(&lhs), SupporterEntry(&rhs));
}

int32_t SupporterGrid::compareEntries(const Entry& l, const Entry& r) const {
    const SortInfo& info = sortSettings();
    // Each key has its own direction, so the second order applies even when the first is reversed.
    if (int32_t c = Directed(SupporterKey(info.Type1, l, r), info.OrderType1); c != 0)
        return c;
    return Directed(SupporterKey(info.Type2, l, r), info.OrderType2);
}

bool SupporterGrid::makeEntry(const Obj<Transform>& item, Entry& entry) {
    const Supporter* row = RowOf(item, &ISupporter::SupporterData);
    // An item without a supporter leaves `entry` untouched.
    if (row == nullptr)
        return false;
    entry = SupporterEntry(row);
    return true;
}

// The header declares this instantiation extern, so the RowGrid members for this grid are emitted
// here.
template class RowGrid<SupporterGrid>;

TAVRO_REGISTER_SCRIPT_CLASS(SupporterGrid, "", "Tovrin1.dll") {}
