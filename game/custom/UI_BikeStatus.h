#pragma once

// The detail panel of one bike inside a customisation screen (UI_BikeStatus): name, icon, rarity, markers, level,
// the base values and element defences, the skill, the anti-enemy period, the over-limit and veyl counts and the
// element compatibility, over four tabs, optionally with the change an operation brings beside each value; with its
// buttons on it opens the bike view and toggles the favourite through the server. And the window that compares two
// bikes before a change (UI_BikeStatusComparison): the before and after panels and a page of the after bike's
// values with their differences; its change button tells the owning screen "onClick_StatusComparisonChange".
// Main thread only.

#include "game/data/model/BikeRows.h"
#include "game/data/util/GameObjectUtils.h"

#include <cstdint>
#include <memory>
#include <optional>

class UIButton;
class UILabel;
class UIPanel;
class UISprite;

namespace Tovrin1::Network {
class PreBikeValue;
}

class UI_BikeStatus : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_BikeStatus, MyScriptBehaviour)
public:
    enum class DefaultTab : int32_t { BaseStatus = 0, SpecialStatus = 1, AntiEnemyStatus = 2, VeylStatus = 3 };
    template <class T> using Array = Ref<System::Array<Obj<T>>>;

    Array<TavroEngine::GameObject> baseStatus, specialStatus, antiEnemyStatus, veylStatus;
    Obj<UILabel> name;
    Obj<TavroEngine::GameObject> icon, iconBackground, iconBackgroundAdd, isEquip, isProtect, isNew, isAntiEnemy;
    Obj<UISprite> rarity, rarityAdd;
    Obj<UILabel> level, levelAddValue, hitPoint, hitPointAddValue, acceleration, accelerationAddValue, handling,
        handlingAddValue;
    Array<UILabel> bikeSkill;
    Obj<UILabel> totalDefence, totalDefenceAddValue, defence, defenceAddValue;
    Array<UILabel> defenceElement, defenceElementAddValue;
    Array<UISprite> veylCompatibilitySprite;
    Obj<UILabel> antiEnemyDescription, antiEnemyTarget, antiEnemyStartDate, antiEnemyEndDate;
    Obj<TavroEngine::GameObject> overLimitObject;
    Obj<UILabel> overLimitLabel;
    Array<TavroEngine::GameObject> veylCompositionObject;
    Array<UILabel> veylCompositionLabel;
    Obj<UILabel> veylEndurance, veylFrame;
    Obj<TavroEngine::GameObject> veylScrollView, veylParent;
    Obj<UIButton> viewButton;
    Obj<TavroEngine::GameObject> favoriteButton;
    Obj<UISprite> spriteFavoriteIcon;
    int32_t initializeListCount = 5;
    Array<UIPanel> panels;

    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::Bike> BikeData;
    std::shared_ptr<Tovrin1::Network::PreBikeValue> AddValue; // the changes to show, or none
    bool EnableButton = false;
    int64_t AddVeylParamId = 0;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::Bike& bikeData,
                                               const Tovrin1::Network::PreBikeValue* addValue, bool enableButton,
                                               DefaultTab defaultTab, int64_t addVeylParamId, int32_t addDepthValue);
    void setData(const Tovrin1::Model::Bike& bikeData, const Tovrin1::Network::PreBikeValue* addValue,
                 bool enableButton, DefaultTab defaultTab, int64_t addVeylParamId);
    void addPanelDepth(int32_t value);

    void showBaseStatus();
    void showSpecialStatus();
    void showAntiEnemyStatus();
    void showVeylStatus();
    void onClick_BaseStatus() { showBaseStatus(); }
    void onClick_SpecialStatus() { showSpecialStatus(); }
    void onClick_AntiEnemyStatus() { showAntiEnemyStatus(); }
    void onClick_VeylStatus() { showVeylStatus(); }
    void onClick_ViewBike();
    void onClick_Favorite();
    void changeFavoriteBikeRequest();
    void onChangeFavoriteBike();
    void onChangeFavoriteBikeFailed(int errorCode);

    class Listener;

private:
    void showTab(int32_t tab);
    std::shared_ptr<Listener> m_Listener;
};

class UI_BikeStatusComparison : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_BikeStatusComparison, MyScriptBehaviour)
public:
    enum class StatusDispType : int32_t { Before = 0, Comparision = 1, After = 2 };
    template <class T> using Array = Ref<System::Array<Obj<T>>>;

    Obj<TavroEngine::GameObject> equipedStatusParent, selectedStatusParent, statusComparisonWindow;
    Array<UIButton> tabsButtonList;
    TavroEngine::Color selectedButtonColor{0, 0, 0, 0};
    Obj<UILabel> name;
    Obj<TavroEngine::GameObject> icon, iconBackground, isEquip, isProtect, isNew, isAntiEnemy;
    Obj<UISprite> rarity;
    Obj<UILabel> level, hitPoint, hitPointAddValue, acceleration, accelerationAddValue, handling, handlingAddValue,
        defence, defenceAddValue;
    Array<UILabel> defenceElement, defenceElementAddValue;
    Obj<TavroEngine::GameObject> overLimitObject;
    Obj<UILabel> overLimitLabel;
    Obj<TavroEngine::GameObject> veylCompositionObject;
    Obj<UILabel> veylCompositionLabel;

    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::Bike> BeforeBikeData, AfterBikeData;
    StatusDispType DispType = StatusDispType::Comparision;
    Obj<TavroEngine::GameObject> BeforeBikeWindow, AfterBikeWindow;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::Bike& beforeBikeData,
                                               const Tovrin1::Model::Bike& afterBikeData, StatusDispType dispType);
    void setData(const Tovrin1::Model::Bike& beforeBikeData, const Tovrin1::Model::Bike& afterBikeData);
    void setDispType(StatusDispType dispType);
    void changeButtonColor(int32_t selectTabsListIndex);

    void onClick_Equiped() { setDispType(StatusDispType::Before); }
    void onClick_Comparison() { setDispType(StatusDispType::Comparision); }
    void onClick_Selected() { setDispType(StatusDispType::After); }
    void onClick_Change();
    void onClick_Cancel();
    // An unset tab colour becomes opaque yellow.
    void Awake();
    // Takes the dialog keys (MenuController::RegisterDialogKeys) whenever it shows.
    void OnEnable();

private:
    std::vector<TavroEngine::Color> m_DefaultColors; // each tab button's colour as it started
};
