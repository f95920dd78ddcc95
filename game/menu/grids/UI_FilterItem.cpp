/*
 * Builds the clickable cells of the sort and filter windows and turns enumeration values into
 * label keys and sprite names. The public create functions all go through MakeCell, which copies
 * the prefab, stores the value in one field and binds the click. Later the button calls
 * onClick_Filter, which invokes the bound handler, and this sends the stored value to Target under
 * the event name given at creation. Texts come in two steps: labelKey finds the key in a table or
 * builds it, then getLabel looks it up.
 */
#include "game/menu/grids/UI_FilterItem.h"

#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <iterator>

using TavroEngine::GameObject;
using SortType = GridBase::SortType;

namespace {

// Indexed by the number of the ItemFilterType value, so the rows must stay in the order of the
// enumeration. Index 6, for example, is the second costume label.
constexpr const char* kItemFilterKeys[] = {"Label_Filter_Item_Kor",       "Label_Filter_Item_Gem",
                                           "Label_Filter_Item_Costume",   "Label_Filter_Item_Orbium",
                                           "Label_Filter_Item_Bike",      "Label_Filter_Item_Weapon",
                                           "Label_Filter_Item_Costume", // consumables share the costume label
                                           "Label_Filter_Item_Icon",      "Label_Filter_Item_Material",
                                           "Label_Filter_Item_Supporter", "Label_Filter_Item_None"};
constexpr const char* kRarityFilterKeys[] = {
    "Label_Filter_Rarity_N",   "Label_Filter_Rarity_Np",   "Label_Filter_Rarity_R",
    "Label_Filter_Rarity_Rp",  "Label_Filter_Rarity_Sr",   "Label_Filter_Rarity_Srp",
    "Label_Filter_Rarity_Ssr", "Label_Filter_Rarity_Ssrp", "Label_Filter_Rarity_None"};
constexpr const char* kMaterialFilterKeys[] = {"Label_Filter_Material_All", "Label_Filter_Material_General",
                                               "Label_Filter_Material_Weapon", "Label_Filter_Material_Bike",
                                               "Label_Filter_Material_None"};
// None must stay the last value of each enumeration: with 11 item rows it has to be 10. The checks
// catch a missing or an extra row, but not two rows that changed places.
static_assert(std::size(kItemFilterKeys) == size_t(GridBase::ItemFilterType::None) + 1);
static_assert(std::size(kRarityFilterKeys) == size_t(GridBase::RarityFilterType::None) + 1);
static_assert(std::size(kMaterialFilterKeys) == size_t(GridBase::MaterialFilterType::None) + 1);

// Elements in key order (Physical, Fire ... Holy, None): index = key - 29 (attack) or key - 40 (defence).
constexpr const char* kElementSprites[] = {"icon_mt10a", "icon_mt1", "icon_mt2", "icon_mt3", "icon_mt4", "icon_mt5",
                                           "icon_mt6",   "icon_mt7", "icon_mt8", "icon_mt9", "icon_mt0"};
// Shares its index with kElementSprites, so both tables need the same order and length.
constexpr const char* kElementTextSprites[] = {"ic_ele0010", "ic_ele0001", "ic_ele0002", "ic_ele0003",
                                               "ic_ele0004", "ic_ele0005", "ic_ele0006", "ic_ele0007",
                                               "ic_ele0008", "ic_ele0009", "ic_ele0000"};
constexpr int32_t kElementCount = int32_t(std::size(kElementSprites));

// The element index of an element key, or -1.
int32_t ElementIndex(SortType type) {
    // Relies on the keys of each group being consecutive. Key 41 is in the defence group and gives
    // 41 - 40 = 1, the same index as attack key 30, so both groups can share one table.
    const int32_t value = int32_t(type);
    if (value >= int32_t(SortType::AttackElementPhysical) && value <= int32_t(SortType::AttackElementNone))
        return value - int32_t(SortType::AttackElementPhysical);
    if (value >= int32_t(SortType::DefenceElementPhysical) && value <= int32_t(SortType::DefenceElementNone))
        return value - int32_t(SortType::DefenceElementPhysical);
    // KeyIn turns this into the empty text, so callers need no test of their own.
    return -1;
}

template <size_t N> System::String KeyIn(const char* const (&table)[N], int32_t value) {
    // Both bounds are tested before the table is read: with N = 5, the values -1 and 5 both give
    // the empty text.
    return value >= 0 && size_t(value) < N ? System::String(table[value]) : System::String::Empty();
}

System::String Localised(const System::String& key) {
    // An empty key is not passed to the lookup, so a value without a name shows as a blank label.
    return System::String::IsNullOrEmpty(key) ? System::String::Empty() : Localization::Get(key);
}

// Steps 1, 2 and 4 of making a cell: the copy of the prefab, its target and value, and the click that sends the
// value stored in `Field` to the cell's target of the time.
template <auto Field, class E>
Obj<UI_FilterItem> MakeCell(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                            const System::String& prefabPath, const System::String& onClickEventName,
                            const char16_t* objectName, E value) {
    // The copy is made under `parent`, so the cell already sits in its grid when this returns.
    Obj<GameObject> go = PrefabFactory::create(prefabPath, System::String(objectName), parent, true);
    // The prefab must carry a UI_FilterItem component, since the lines below write to it directly.
    Obj<UI_FilterItem> item = go->GetComponent<UI_FilterItem>();
    item->Target = target;
    (*item).*Field = value;
    // The lambda captures nothing. It receives the cell as `self` and the event name as a bound
    // argument, and reads Target and the field when the click comes, so a later change to either
    // takes effect.
    item->handler = UI_FilterItem::ClickEventHandler(
        item.Get(),
        [](UI_FilterItem& self, System::String eventName) {
            // A cell without a target ignores the click.
            if (self.Target != nullptr)
                self.Target->SendMessage(eventName, self.*Field);
        },
        onClickEventName);
    return item;
}

// An ordinary cell: its label shows the value's name.
template <auto Field, class E>
Obj<UI_FilterItem> MakeLabelledCell(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                    const System::String& prefabPath, const System::String& onClickEventName,
                                    const char16_t* objectName, E value) {
    // The value's type picks the getLabel overload, so the text and the stored field belong to the
    // same enumeration. The prefab must have its label assigned.
    Obj<UI_FilterItem> item = MakeCell<Field>(target, parent, prefabPath, onClickEventName, objectName, value);
    item->label->set_text(UI_FilterItem::getLabel(value));
    return item;
}

} // namespace

// The overloads differ in the field that holds the value and, for sort keys, in the object name.
// The type of the last argument alone decides which is called, and only that field is sent on a
// click.
Obj<UI_FilterItem> UI_FilterItem::createItem(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                             const System::String& prefabPath, const System::String& onClickEventName,
                                             ItemFilterType type) {
    return MakeLabelledCell<&UI_FilterItem::itemType>(target, parent, prefabPath, onClickEventName, u"Filter", type);
}

Obj<UI_FilterItem> UI_FilterItem::createItem(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                             const System::String& prefabPath, const System::String& onClickEventName,
                                             RarityFilterType type) {
    return MakeLabelledCell<&UI_FilterItem::rarity>(target, parent, prefabPath, onClickEventName, u"Filter", type);
}

// The event named here receives a SortType, so the target's method of that name must take one.
Obj<UI_FilterItem> UI_FilterItem::createItem(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                             const System::String& prefabPath, const System::String& onClickEventName,
                                             SortType type) {
    return MakeLabelledCell<&UI_FilterItem::sort>(target, parent, prefabPath, onClickEventName, u"Sort", type);
}

Obj<UI_FilterItem> UI_FilterItem::createItem(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                             const System::String& prefabPath, const System::String& onClickEventName,
                                             MaterialFilterType type) {
    return MakeLabelledCell<&UI_FilterItem::materialType>(target, parent, prefabPath, onClickEventName, u"Filter",
                                                          type);
}

Obj<UI_FilterItem> UI_FilterItem::createElementItem(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                                    const System::String& prefabPath,
                                                    const System::String& onClickEventName, SortType type) {
    // Goes through MakeCell rather than MakeLabelledCell, so the label is not touched: the two
    // pictures stand in for the text.
    Obj<UI_FilterItem> item =
        MakeCell<&UI_FilterItem::sort>(target, parent, prefabPath, onClickEventName, u"Sort", type);
    TavroLibs::LoomUtils::setSprite(item->elementIcon, getElementSprite(type));
    TavroLibs::LoomUtils::setSprite(item->elementTextIcon, getElementTextSprite(type));
    return item;
}

System::String UI_FilterItem::labelKey(SortType type) {
    // Dummy is an empty cell and has no name to show.
    if (type == SortType::Dummy)
        return System::String::Empty();
    // The key is built from the value's name, so "Level" would become "Label_Sort_Level". A number
    // without a name gives null here and the empty text as result.
    const char* name = GridBase::SortTypeName(type);
    return name != nullptr ? System::String("Label_Sort_") + System::String(name) : System::String::Empty();
}

// The cast to a number makes any value usable, also one read from storage: KeyIn answers those
// outside the table with the empty text.
System::String UI_FilterItem::labelKey(ItemFilterType type) {
    return KeyIn(kItemFilterKeys, int32_t(type));
}
System::String UI_FilterItem::labelKey(RarityFilterType type) {
    return KeyIn(kRarityFilterKeys, int32_t(type));
}
System::String UI_FilterItem::labelKey(MaterialFilterType type) {
    return KeyIn(kMaterialFilterKeys, int32_t(type));
}

// The sort window also labels stored key numbers through this, so it has to accept values that
// name no key.
System::String UI_FilterItem::getLabel(SortType type) {
    return Localised(labelKey(type));
}
System::String UI_FilterItem::getLabel(ItemFilterType type) {
    return Localised(labelKey(type));
}
System::String UI_FilterItem::getLabel(RarityFilterType type) {
    return Localised(labelKey(type));
}
System::String UI_FilterItem::getLabel(MaterialFilterType type) {
    return Localised(labelKey(type));
}

System::String UI_FilterItem::getElementSprite(SortType type) {
    // Physical is the one element whose attack and defence symbols differ.
    if (type == SortType::DefenceElementPhysical)
        return System::String("icon_mt10b");
    // Without the case above, key 40 would give index 0 and so the attack picture icon_mt10a.
    return KeyIn(kElementSprites, ElementIndex(type));
}

System::String UI_FilterItem::getElementTextSprite(SortType type) {
    // Attack and defence share the name pictures, so keys 29 and 40 both give ic_ele0010 and no
    // special case is needed.
    return KeyIn(kElementTextSprites, ElementIndex(type));
}

void UI_FilterItem::onClick_Filter() {
    // The handler is bound in MakeCell, so a cell that did not come from there does nothing when
    // clicked.
    if (handler != nullptr)
        handler.Invoke();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_FilterItem, "", "Tovrin1.dll") {
    // Target and handler are not listed, because MakeCell sets them in code after the prefab is
    // copied.
    klass
        .Fields<&UI_FilterItem::label, &UI_FilterItem::elementIcon, &UI_FilterItem::elementTextIcon,
                &UI_FilterItem::itemType, &UI_FilterItem::rarity, &UI_FilterItem::sort, &UI_FilterItem::materialType>();
    klass.Method<&UI_FilterItem::onClick_Filter>();
}
