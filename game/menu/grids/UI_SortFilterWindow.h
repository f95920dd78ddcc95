#pragma once

// The one window in which the player picks how an item list of the menus is sorted and filtered: a first and a second
// key, each ascending or descending, and up to four on/off filters. A list screen names its settings by a base key;
// on entry it calls initializeSetting (the window loads the settings from the preference file and answers
// "onSetSort"), its sort button calls open, and Decide saves the settings and answers "onChangeActiveSort", both with
// the window's SortInfo, which the screen hands to its grid. Leaving the window any other way saves nothing.
//
// The preference file is outside the game's control: a stored key or order that names no member of its enumeration
// reads as the list's default, and a filter entry other than 1 reads as off. One instance (UniqueComponent) on the
// menus' common object, hidden until opened. Main thread only.

#include <vector>

#include "engine/script/api/GameObject.h"
#include "game/menu/grids/GridBase.h"
#include "game/data/util/UniqueComponent.h"

class UIGrid;
class UILabel;

class UI_SortFilterWindow : public UniqueComponent<UI_SortFilterWindow> {
    TAVRO_SCRIPT_CLASS(UI_SortFilterWindow, MyScriptBehaviour)
public:
    using SortType = GridBase::SortType;
    using OrderType = GridBase::OrderType;
    using SortInfoType = GridBase::SortInfo;

    static constexpr const char16_t* BaseKey_HaveWeapon = u"HaveWeapon";
    static constexpr const char16_t* BaseKey_HaveBike = u"HaveBike";
    static constexpr const char16_t* BaseKey_HaveOrbium = u"HaveOrbium";
    static constexpr const char16_t* BaseKey_HaveMaterial = u"HaveMaterial";
    static constexpr const char16_t* BaseKey_CreateWeapon = u"CreateWeapon";
    static constexpr const char16_t* BaseKey_CreateBike = u"CreateBike";
    static constexpr const char16_t* BaseKey_Supporter = u"Supporter";
    static constexpr const char16_t* BaseKey_Friend = u"Friend";

    // Set in the window's scene object.
    Obj<TavroEngine::GameObject> settingWindow; // the settings page
    Obj<TavroEngine::GameObject> sortWindow;    // the key-picking page
    Obj<UILabel> settingTitleLabel;
    Ref<System::Array<Obj<UILabel>>> sortLabel;  // key 1, key 2
    Ref<System::Array<Obj<UILabel>>> orderLabel; // order of key 1, key 2
    Obj<TavroEngine::GameObject> filterObject;   // the filter section
    Obj<UIGrid> filterGrid;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> filterObjectList; // one row per filter slot
    Ref<System::Array<Obj<UILabel>>> filterTitleLabel;
    Ref<System::Array<Obj<UILabel>>> filterLabel;
    Obj<TavroEngine::GameObject> sortParent;        // grid of the ordinary key items
    Obj<TavroEngine::GameObject> sortElementParent; // grid of the per-element key items
    Obj<TavroEngine::GameObject> sortElementObject; // heading of the element section
    Obj<UILabel> sortElementLabel;
    Obj<TavroEngine::GameObject> sortTypeNoneObject; // clears key 2; shown only while key 2 is picked

    // Run-time state.
    Obj<TavroEngine::GameObject> Target; // the screen using the window
    std::vector<SortType> SortList;      // the keys offered, in display order
    int32_t SortNum = 0;                 // key being picked: 0 first, 1 second
    Ref<SortInfoType> SortInfo;
    System::String BaseKey;
    SortType DefaultSortType = SortType::None;
    std::vector<bool> IsFilterOn; // one per filter slot; read by the screens

    void initialize() override;
    void initializeSetting(const Obj<TavroEngine::GameObject>& target, const System::String& baseKey,
                           SortType defaultSortType, OrderType defaultOrderType, bool isTutorial);
    void open(const Obj<TavroEngine::GameObject>& target, const System::String& titleLabel,
              const std::vector<SortType>& sortList, const std::vector<System::String>& filterTitle,
              SortType elementSortType);
    void saveSetting();
    static void clearSetting(const System::String& baseKey);
    static void clearSetting();
    void setLabel();
    static System::String getOrderLabel(OrderType order);
    void createSortList(int32_t sortNum);
    void setFilter(int32_t index);

    // Button events, bound by name.
    void onClick_Sort1();
    void onClick_Sort2();
    void onClick_SortType(SortType sortType);
    void onClick_SortTypeNone();
    void onClick_SortTypeCancel();
    void onClick_Sort1Order();
    void onClick_Sort2Order();
    void onClick_Filter1() { clickFilter(0); }
    void onClick_Filter2() { clickFilter(1); }
    void onClick_Filter3() { clickFilter(2); }
    void onClick_Filter4() { clickFilter(3); }
    void onClick_Initialize();
    void onClick_Decide();

    // The preference key of one entry of a list: base key and suffix, no separator.
    static System::String settingKey(const System::String& baseKey, const char16_t* suffix);
    static System::String filterKey(const System::String& baseKey, int32_t index);

private:
    void Awake() { UniqueAwake(); }
    void Start();
    void clickFilter(int32_t index);
    void showPage(bool settings);
};
