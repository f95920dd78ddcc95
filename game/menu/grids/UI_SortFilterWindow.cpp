/*
 * Runs the window in which a player picks two sort keys, their orders and the filter switches of a
 * list. initialize must come first, as it makes the settings object and the filter slots;
 * initializeSetting then loads the stored values and sends them to the target, and open shows the
 * window. Clicks change the settings in memory and switch between the settings page and the key
 * page. Only Decide writes them to the player preferences and tells the target. SortNum remembers
 * which of the two keys the key page is choosing.
 */
#include "game/menu/grids/UI_SortFilterWindow.h"

#include <string>

#include "engine/script/api/PlayerPrefs.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using TavroEngine::PlayerPrefs;
using TavroEngine::Transform;

namespace {

// These suffixes are part of the stored preference names: changing one would make the settings
// already saved under it unreachable.
constexpr const char16_t* kSortType1 = u"sort_type1";
constexpr const char16_t* kSortType2 = u"sort_type2";
constexpr const char16_t* kOrderType1 = u"order_type1";
constexpr const char16_t* kOrderType2 = u"order_type2";
// clearSetting removes this many filter entries whatever a list's number of slots.
constexpr int32_t kClearedFilterSlots = 4;

// Screens may have fewer labels than there are settings, so a missing array, index or label is
// skipped silently.
void SetText(const Ref<System::Array<Obj<UILabel>>>& labels, int32_t index, const System::String& text) {
    if (labels != nullptr && index >= 0 && index < labels->Length() && (*labels)[index] != nullptr)
        (*labels)[index]->set_text(text);
}

System::String FilterText(bool on) {
    return Localization::Get(
        System::String(on ? "Label_SortFilterWindow_FilterOn" : "Label_SortFilterWindow_FilterOff"));
}

void SetActive(const Obj<GameObject>& go, bool active) {
    if (go != nullptr)
        go->SetActive(active);
}

// Deactivates every child of `parent` and destroys it at the end of the frame.
void ClearChildren(const Obj<GameObject>& parent) {
    if (parent == nullptr)
        return;
    Obj<Transform> trans = parent->transform();
    // Destruction is deferred, so childCount does not shrink during the loop and the rising index
    // reaches each child. The old cells are still children while createSortList adds new ones;
    // deactivating them takes them off the screen at once.
    for (int32_t i = 0; i < trans->childCount(); ++i) {
        Obj<GameObject> child = trans->GetChild(i)->gameObject();
        child->SetActive(false);
        DelayedDestroy::destroy(child, 0);
    }
}

// The empty cell of the key grid (the shared widgets' UI_DummyItem prefab, sized by its own behaviour).
void MakeEmptyCell(const Obj<GameObject>& parent) {
    UI_DummyItem::create(nullptr, parent, System::String("UI_DummyItem"));
}

} // namespace

System::String UI_SortFilterWindow::settingKey(const System::String& baseKey, const char16_t* suffix) {
    // Joined without a separator: a base key "Bike_" gives "Bike_sort_type1". Loading, saving and
    // clearing all build their names here, so they agree.
    return baseKey + System::String(suffix);
}

System::String UI_SortFilterWindow::filterKey(const System::String& baseKey, int32_t index) {
    // The index counts from zero, so the first switch of "Bike_" is stored as "Bike_filter0".
    return baseKey + System::String(u"filter") + System::String(std::to_string(index).c_str());
}

void UI_SortFilterWindow::initialize() {
    // The other methods write through SortInfo without a test, so this has to run before any of
    // them.
    SortInfo = MakeRef<SortInfoType>();
    // The number of filter slots is fixed here by the filter rows of the window. Later code keeps
    // that size and only changes the values; without a row list there are no slots.
    IsFilterOn.assign(filterObjectList != nullptr ? size_t(filterObjectList->Length()) : 0, false);
}

void UI_SortFilterWindow::Start() {
    // The window stays hidden until open activates it.
    gameObject()->SetActive(false);
}

void UI_SortFilterWindow::initializeSetting(const Obj<GameObject>& target, const System::String& baseKey,
                                            SortType defaultSortType, OrderType defaultOrderType, bool isTutorial) {
    Target = target;
    // saveSetting uses this key later, so Decide writes to the same names that were read here.
    BaseKey = baseKey;
    DefaultSortType = defaultSortType;
    // The tutorial starts from fixed settings and does not read the stored ones. Nothing is
    // written here either, so those survive unless Decide saves over them.
    if (isTutorial) {
        SortInfo->Type1 = defaultSortType;
        SortInfo->Type2 = SortType::None;
        SortInfo->OrderType1 = defaultOrderType;
        SortInfo->OrderType2 = OrderType::Ascending;
        IsFilterOn.assign(IsFilterOn.size(), false);
    } else {
        // Stored numbers are kept as they stand: an unknown key labels as the empty text, an order other than 0
        // as descending, and the screens' sorters give unknown keys no order of their own.
        SortInfo->Type1 = SortType(PlayerPrefs::GetInt(settingKey(baseKey, kSortType1), int32_t(defaultSortType)));
        SortInfo->Type2 = SortType(PlayerPrefs::GetInt(settingKey(baseKey, kSortType2), int32_t(SortType::None)));
        SortInfo->OrderType1 =
            OrderType(PlayerPrefs::GetInt(settingKey(baseKey, kOrderType1), int32_t(defaultOrderType)));
        SortInfo->OrderType2 =
            OrderType(PlayerPrefs::GetInt(settingKey(baseKey, kOrderType2), int32_t(OrderType::Ascending)));
        // Only a stored 1 counts as on; a missing entry reads as 0 and leaves the filter off.
        for (size_t i = 0; i < IsFilterOn.size(); ++i)
            IsFilterOn[i] = PlayerPrefs::GetInt(filterKey(baseKey, int32_t(i)), 0) == 1;
    }
    setLabel();
    // The message carries the settings object itself, not a copy, so a receiver that keeps the
    // reference also sees the edits made before Decide.
    if (Target != nullptr)
        Target->SendMessage(System::String("onSetSort"), Ref<System::Object>(SortInfo));
}

// Shows the settings as they stand and does not load them, so initializeSetting must have run for
// this list. The key list is only kept here; its cells are made when a key button is clicked.
void UI_SortFilterWindow::open(const Obj<GameObject>& target, const System::String& titleLabel,
                               const std::vector<SortType>& sortList, const std::vector<System::String>& filterTitle,
                               SortType elementSortType) {
    Target = target;
    SortList = sortList;
    if (settingTitleLabel != nullptr)
        settingTitleLabel->set_text(Localization::Get(titleLabel));
    if (!filterTitle.empty()) {
        SetActive(filterObject, true);
        const int32_t rows = filterTitleLabel != nullptr ? filterTitleLabel->Length() : 0;
        // The labels set the number of rows and the titles decide which are shown: with 4 labels
        // and 2 titles, rows 0 and 1 appear and rows 2 and 3 are hidden. Titles beyond the last
        // label are dropped.
        for (int32_t i = 0; i < rows; ++i) {
            const bool shown = size_t(i) < filterTitle.size();
            if (filterObjectList != nullptr && i < filterObjectList->Length())
                SetActive((*filterObjectList)[i], shown);
            if (shown)
                SetText(filterTitleLabel, i, Localization::Get(filterTitle[size_t(i)]));
        }
    } else {
        SetActive(filterObject, false);
    }
    // None means that the list has no element sorting, and the element block is hidden.
    const bool element = elementSortType != SortType::None;
    SetActive(sortElementObject, element);
    if (element && sortElementLabel != nullptr)
        sortElementLabel->set_text(UI_FilterItem::getLabel(elementSortType));
    gameObject()->SetActive(true);
    // Starts on the settings page even if the window was last left on the key page.
    showPage(true);
}

void UI_SortFilterWindow::saveSetting() {
    PlayerPrefs::SetInt(settingKey(BaseKey, kSortType1), int32_t(SortInfo->Type1));
    PlayerPrefs::SetInt(settingKey(BaseKey, kSortType2), int32_t(SortInfo->Type2));
    PlayerPrefs::SetInt(settingKey(BaseKey, kOrderType1), int32_t(SortInfo->OrderType1));
    PlayerPrefs::SetInt(settingKey(BaseKey, kOrderType2), int32_t(SortInfo->OrderType2));
    // Written as 1 or 0 to match the test for 1 in initializeSetting.
    for (size_t i = 0; i < IsFilterOn.size(); ++i)
        PlayerPrefs::SetInt(filterKey(BaseKey, int32_t(i)), IsFilterOn[i] ? 1 : 0);
}

// Removes the stored entries only, so the current SortInfo and switches stay as they are. The next
// initializeSetting for this key finds nothing and takes its defaults.
void UI_SortFilterWindow::clearSetting(const System::String& baseKey) {
    for (const char16_t* suffix : {kSortType1, kSortType2, kOrderType1, kOrderType2})
        PlayerPrefs::DeleteKey(settingKey(baseKey, suffix));
    for (int32_t i = 0; i < kClearedFilterSlots; ++i)
        PlayerPrefs::DeleteKey(filterKey(baseKey, i));
}

void UI_SortFilterWindow::clearSetting() {
    // The supporter and friend settings outlive a login.
    for (const char16_t* baseKey : {BaseKey_HaveWeapon, BaseKey_HaveBike, BaseKey_HaveOrbium, BaseKey_HaveMaterial,
                                    BaseKey_CreateWeapon, BaseKey_CreateBike})
        clearSetting(System::String(baseKey));
}

// Redraws all texts from SortInfo and IsFilterOn. Needed after either is replaced as a whole; a
// single click updates just its own label.
void UI_SortFilterWindow::setLabel() {
    SetText(sortLabel, 0, UI_FilterItem::getLabel(SortInfo->Type1));
    SetText(sortLabel, 1, UI_FilterItem::getLabel(SortInfo->Type2));
    SetText(orderLabel, 0, getOrderLabel(SortInfo->OrderType1));
    SetText(orderLabel, 1, getOrderLabel(SortInfo->OrderType2));
    for (size_t i = 0; i < IsFilterOn.size(); ++i)
        SetText(filterLabel, int32_t(i), FilterText(IsFilterOn[i]));
}

System::String UI_SortFilterWindow::getOrderLabel(OrderType order) {
    return Localization::Get(System::String(order == OrderType::Ascending ? "Label_SortFilterWindow_AscendingOrder"
                                                                          : "Label_SortFilterWindow_DescendingOrder"));
}

void UI_SortFilterWindow::createSortList(int32_t sortNum) {
    // Remembered for onClick_SortType: 0 means the first key is being chosen, 1 the second.
    SortNum = sortNum;
    ClearChildren(sortParent);
    ClearChildren(sortElementParent);
    // The cells get this window as their target, so their clicks come back to onClick_SortType.
    const Obj<GameObject> self = gameObject();
    // Cells appear in the order of SortList. Element keys go to a grid of their own with picture
    // cells, and a Dummy leaves a gap among the ordinary keys.
    for (SortType key : SortList) {
        if (GridBase::IsElementSortType(key))
            UI_FilterItem::createElementItem(self, sortElementParent, System::String("Prefabs/UI/UI_SortElementItem"),
                                             System::String("onClick_SortType"), key);
        else if (key == SortType::Dummy)
            MakeEmptyCell(sortParent);
        else
            UI_FilterItem::createItem(self, sortParent, System::String("Prefabs/UI/UI_SortItem"),
                                      System::String("onClick_SortType"), key);
    }
    // The button for no key is offered for the second key only.
    SetActive(sortTypeNoneObject, SortNum == 1);
    // Laid out after the loop, when all the new cells are in place.
    if (sortParent != nullptr)
        TavroLibs::LoomUtils::reposition(sortParent);
    if (sortElementParent != nullptr)
        TavroLibs::LoomUtils::reposition(sortElementParent);
}

void UI_SortFilterWindow::setFilter(int32_t index) {
    // The negative test comes first, so the cast to an unsigned size is made only for valid
    // numbers.
    if (index < 0 || size_t(index) >= IsFilterOn.size())
        return; // a button without a slot in this window
    // Changes the switch in memory only; it is stored at Decide.
    IsFilterOn[size_t(index)] = !IsFilterOn[size_t(index)];
    SetText(filterLabel, index, FilterText(IsFilterOn[size_t(index)]));
}

// One flag drives both pages, so one is shown exactly when the other is hidden.
void UI_SortFilterWindow::showPage(bool settings) {
    SetActive(settingWindow, settings);
    SetActive(sortWindow, !settings);
}

void UI_SortFilterWindow::onClick_Sort1() {
    Logger::info("Click => Sort1");
    showPage(false);
    createSortList(0);
}

void UI_SortFilterWindow::onClick_Sort2() {
    Logger::info("Click => Sort2");
    showPage(false);
    createSortList(1);
}

// Reached by the message of a clicked cell and by onClick_SortTypeNone. Stores the key in the slot
// chosen by SortNum and returns to the settings page; the order of that slot is kept.
void UI_SortFilterWindow::onClick_SortType(SortType sortType) {
    Logger::info("Click => SortType" + std::to_string(int32_t(sortType)));
    if (SortNum != 0)
        SortInfo->Type2 = sortType;
    else
        SortInfo->Type1 = sortType;
    // SortNum is also the index of the label, so its values 0 and 1 must match the order of
    // sortLabel.
    SetText(sortLabel, SortNum, UI_FilterItem::getLabel(sortType));
    showPage(true);
}

void UI_SortFilterWindow::onClick_SortTypeNone() {
    Logger::info("Click => onClick_SortTypeNone");
    onClick_SortType(SortType::None);
}

void UI_SortFilterWindow::onClick_SortTypeCancel() {
    Logger::info("Click => onClick_SortTypeCancel");
    // A key is stored only by onClick_SortType, so going back without one leaves the settings
    // unchanged.
    showPage(true);
}

void UI_SortFilterWindow::onClick_Sort1Order() {
    Logger::info("Click => Sort1Order");
    // Any order other than ascending turns into ascending, so one click also replaces an unknown
    // stored number with a valid one.
    SortInfo->OrderType1 = SortInfo->OrderType1 == OrderType::Ascending ? OrderType::Descending : OrderType::Ascending;
    SetText(orderLabel, 0, getOrderLabel(SortInfo->OrderType1));
}

void UI_SortFilterWindow::onClick_Sort2Order() {
    Logger::info("Click => Sort2Order");
    SortInfo->OrderType2 = SortInfo->OrderType2 == OrderType::Ascending ? OrderType::Descending : OrderType::Ascending;
    SetText(orderLabel, 1, getOrderLabel(SortInfo->OrderType2));
}

void UI_SortFilterWindow::clickFilter(int32_t index) {
    // The index counts from zero and the log from one, like the button methods: index 0 is logged
    // as Filter1.
    Logger::info("Click => Filter" + std::to_string(index + 1));
    setFilter(index);
}

void UI_SortFilterWindow::onClick_Initialize() {
    Logger::info("Click => Initialize");
    // A new object: the grids keep the old one until the screen hands them this one at Decide.
    SortInfo = MakeRef<SortInfoType>();
    // Assigning with the present size switches all filters off without losing slots.
    IsFilterOn.assign(IsFilterOn.size(), false);
    // Only the first key is set by hand; the second key and both orders keep the values a new
    // SortInfoType starts with. Nothing is stored until Decide.
    SortInfo->Type1 = DefaultSortType;
    setLabel();
}

void UI_SortFilterWindow::onClick_Decide() {
    Logger::info("Click => Decide");
    // Saved before the message goes out, so a target that reads the preferences in its handler
    // finds the new values. The message holds the sort settings only; the filter switches are in
    // the preferences and in IsFilterOn.
    saveSetting();
    gameObject()->SetActive(false);
    if (Target != nullptr)
        Target->SendMessage(System::String("onChangeActiveSort"), Ref<System::Object>(SortInfo));
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_SortFilterWindow, "", "Tovrin1.dll") {
    // These are the references to the window's objects. The settings, the target and the key list
    // are not among them, because the methods above fill them at run time.
    klass.Fields<&UI_SortFilterWindow::settingWindow, &UI_SortFilterWindow::sortWindow,
                 &UI_SortFilterWindow::settingTitleLabel, &UI_SortFilterWindow::sortLabel,
                 &UI_SortFilterWindow::orderLabel, &UI_SortFilterWindow::filterObject, &UI_SortFilterWindow::filterGrid,
                 &UI_SortFilterWindow::filterObjectList, &UI_SortFilterWindow::filterTitleLabel,
                 &UI_SortFilterWindow::filterLabel, &UI_SortFilterWindow::sortParent,
                 &UI_SortFilterWindow::sortElementParent, &UI_SortFilterWindow::sortElementObject,
                 &UI_SortFilterWindow::sortElementLabel, &UI_SortFilterWindow::sortTypeNoneObject>();
    klass.Method<&UI_SortFilterWindow::onClick_Sort1>();
    klass.Method<&UI_SortFilterWindow::onClick_Sort2>();
    // createSortList passes this method's name to the cells as a string, so renaming it means
    // changing that string too.
    klass.Method<&UI_SortFilterWindow::onClick_SortType>();
    klass.Method<&UI_SortFilterWindow::onClick_SortTypeNone>();
    klass.Method<&UI_SortFilterWindow::onClick_SortTypeCancel>();
    klass.Method<&UI_SortFilterWindow::onClick_Sort1Order>();
    klass.Method<&UI_SortFilterWindow::onClick_Sort2Order>();
    // Four filter buttons, as many as the slots clearSetting removes. A fifth would need a method
    // here and a larger kClearedFilterSlots.
    klass.Method<&UI_SortFilterWindow::onClick_Filter1>();
    klass.Method<&UI_SortFilterWindow::onClick_Filter2>();
    klass.Method<&UI_SortFilterWindow::onClick_Filter3>();
    klass.Method<&UI_SortFilterWindow::onClick_Filter4>();
    klass.Method<&UI_SortFilterWindow::onClick_Initialize>();
    klass.Method<&UI_SortFilterWindow::onClick_Decide>();
}
