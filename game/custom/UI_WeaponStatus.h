#pragma once

// The weapon status panel ("Prefabs/UI/UI_WeaponStatus"): icon, rarity, name, level against its limit, attack power,
// attacking speed and count, the element attacks (as many as the weapon has, never past the panel's rows), each
// with the increment of a preview when one is given; the equipped, protected and new marks. Its veyl tab: the
// over-limit and veyl badges, the endurance and frames, the compatibility stars and one UI_VeylStatusItem per frame
// (the composition just added marked), the rows made again on every fill. Its special tab: the three weapon skills
// (the empty-skill text for a free one) and the two peakburst names; its anti-enemy tab: the bane's description,
// target and period (AntiEnemyPeriod.h), with the header's mark while the bane works. The tab buttons show one
// tab's objects and hide the other tabs'. And the before/after popup ("Prefabs/UI/UI_WeaponStatusComparison"):
// three views chosen by its tabs, the full panel of the weapon equipped now, a window with the chosen weapon's
// header, orbium slots and attack values each with its rise or fall against the equipped one, and the chosen
// weapon's full panel; its change button hides it and sends its target "onClick_StatusComparisonChange", its
// cancel button hides it. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/GameObjectUtils.h"

#include <memory>
#include <vector>

class UIButton;
class UILabel;
class UIPanel;
class UISprite;
namespace Tovrin1::Model {
class Orbium;
}
namespace Tovrin1::Network {
class PreWeaponValue;
}

class UI_WeaponStatus : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_WeaponStatus, MyScriptBehaviour)
public:
    enum class DefaultTab : int32_t { BaseStatus = 0, SpecialStatus = 1, AntiEnemyStatus = 2, VeylStatus = 3 };
    Ref<System::Array<Obj<TavroEngine::GameObject>>> baseStatus, specialStatus, antiEnemyStatus, veylStatus;
    Obj<TavroEngine::GameObject> icon, isEquip, isProtect, isNew;
    Obj<TavroEngine::GameObject> iconBackground; // its sprite takes the rarity's background
    Obj<UISprite> rarity;
    // The raised rarity a preview brings: its icon background and its sprite, shown over the current ones while the
    // current rarity's sprite fades in and out (its LinkedTweenAlpha_Child, on only then).
    Obj<TavroEngine::GameObject> iconBackgroundAdd;
    Obj<UISprite> rarityAdd;
    Obj<UILabel> name, level, levelAddValue, attackPower, attackPowerAddValue, attackSpeed, attackSpeedAddValue,
        attackCount, attackCountAddValue;
    // The attack power with every element's, and its change.
    Obj<UILabel> totalAttackPower, totalAttackPowerAddValue;
    Ref<System::Array<Obj<UILabel>>> attackElement, attackElementAddValue;
    // The orbium slot block (game/custom/OrbiumSlots.h), with the opening marks and the slots' deltas.
    Ref<System::Array<Obj<TavroEngine::GameObject>>> orbium, orbiumLockIcon, orbiumBackGround, orbiumNewIcon;
    Obj<TavroEngine::GameObject> orbiumConnection1, orbiumConnection2, orbiumConnection3;
    Ref<System::Array<Obj<UILabel>>> orbiumValue, orbiumAddValue;
    // The veyl tab.
    Ref<System::Array<Obj<UISprite>>> veylCompatibilitySprite;
    Obj<TavroEngine::GameObject> overLimitObject;
    Obj<UILabel> overLimitLabel;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> veylCompositionObject;
    Ref<System::Array<Obj<UILabel>>> veylCompositionLabel;
    Obj<UILabel> veylEndurance, veylFrame;
    Obj<TavroEngine::GameObject> veylScrollView, veylParent;
    // The special and anti-enemy tabs, and the header's mark of a bane that works now.
    Obj<UILabel> weaponSkill1, weaponSkill2, weaponSkill3, peakburst1, peakburst2;
    // Delta labels of the skills: the prefab may carry them; no fill writes them (a preview changes no skill text).
    Obj<UILabel> weaponSkillAddValue1, weaponSkillAddValue2, weaponSkillAddValue3;
    Obj<UILabel> antiEnemyDescription, antiEnemyTarget, antiEnemyStartDate, antiEnemyEndDate;
    Obj<TavroEngine::GameObject> isAntiEnemy;

    static constexpr int32_t Orbium_Slot_Count = 4;
    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::Weapon> WeaponData;
    // The deltas the last fill showed, or null.
    std::shared_ptr<Tovrin1::Network::PreWeaponValue> AddValue;
    // The frame rows of the last fill, in frame order; the two indexes restart at initializeListCount on each fill.
    int32_t initializeListCount = 5;
    std::vector<Obj<TavroEngine::GameObject>> createList;
    int32_t listDeleteIndex = 0, listCreateIndex = 0;
    // The view button (usable where the caller enables the panel's buttons) opens "Menu_Custom_Weapon_View"; the
    // favourite button (shown there only) asks, then toggles the weapon's favourite mark on the server.
    Obj<UIButton> viewButton;
    Obj<TavroEngine::GameObject> favoriteButton;
    Obj<UISprite> spriteFavoriteIcon;
    bool EnableButton = false;
    int64_t AddVeylParamId = 0;
    TavroEngine::Vector3 createPosition; // kept with the panel's state; nothing reads it
    // The panel's own panels, whose depths a caller above the screen's (the comparison popup) raises.
    Ref<System::Array<Obj<UIPanel>>> panels;

    // The shared forms keep the caller's own row, so the favourite reply's flip of `Protected` is the caller's
    // too; the value forms show a copy (a weapon that is no one's row, such as a preview of the result).
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               std::shared_ptr<Tovrin1::Model::Weapon> weaponData,
                                               const Tovrin1::Network::PreWeaponValue* addValue, bool enableButton,
                                               DefaultTab defaultTab, int64_t addVeylParamId, int32_t addDepthValue);
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::Weapon& weaponData,
                                               const Tovrin1::Network::PreWeaponValue* addValue, bool enableButton,
                                               DefaultTab defaultTab, int64_t addVeylParamId, int32_t addDepthValue);
    void setData(std::shared_ptr<Tovrin1::Model::Weapon> weaponData, const Tovrin1::Network::PreWeaponValue* addValue,
                 bool enableButton, DefaultTab defaultTab, int64_t addVeylParamId);
    void setData(const Tovrin1::Model::Weapon& weaponData, const Tovrin1::Network::PreWeaponValue* addValue,
                 bool enableButton, DefaultTab defaultTab, int64_t addVeylParamId);
    // Adds `value` to the depth of each of `panels`.
    void addPanelDepth(int32_t value);
    // A delta as the panel writes it: "+ " or "- " and the absolute value, empty for 0.
    static System::String addOperator(int64_t value);
    // The record a slot's icon is loaded from (only its asset name set).
    static Tovrin1::Model::Orbium getCorrectOrbium(const NString& orbiumName);
    void onClick_ViewWeapon();
    void onClick_Favorite();
    void changeFavoriteWeaponRequest();
    void onChangeFavoriteWeapon();
    void onChangeFavoriteWeaponFailed(int errorCode);

    void showBaseStatus() { showTab(DefaultTab::BaseStatus); }
    void showSpecialStatus() { showTab(DefaultTab::SpecialStatus); }
    void showAntiEnemyStatus() { showTab(DefaultTab::AntiEnemyStatus); }
    void showVeylStatus() { showTab(DefaultTab::VeylStatus); }
    void onClick_BaseStatus() { showBaseStatus(); }
    void onClick_SpecialStatus() { showSpecialStatus(); }
    void onClick_AntiEnemyStatus() { showAntiEnemyStatus(); }
    void onClick_VeylStatus() { showVeylStatus(); }

    // Whether a preview raises the rarity (given, with a rarity change other than 0) and the rarity it shows then.
    struct RarityRise {
        bool raised = false;
        int64_t rarity = 0;
    };
    static RarityRise RarityRiseOf(int64_t rarity, const Tovrin1::Network::PreWeaponValue* addValue);

private:
    class Listener;
    std::shared_ptr<Listener> m_Listener;
    void showTab(DefaultTab tab);
    void setVeylStatus(Tovrin1::Model::Weapon& w);
    void setSpecialStatus(const Tovrin1::Model::Weapon& w);
    void setRarity(const Tovrin1::Model::Weapon& w, const Tovrin1::Network::PreWeaponValue* add);
};

class UI_WeaponStatusComparison : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_WeaponStatusComparison, MyScriptBehaviour)
public:
    enum class StatusDispType : int32_t { Before = 0, Comparision = 1, After = 2 };
    static constexpr int32_t Orbium_Slot_Count = 4;
    template <class T> using Array = Ref<System::Array<Obj<T>>>;

    // The two full panels' holders and the comparison window, one shown per view; the window's panel depth lifts
    // the two panels above it.
    Obj<TavroEngine::GameObject> equipedStatusParent, selectedStatusParent, statusComparisonWindow;
    Array<UIButton> tabsButtonList; // index = view
    TavroEngine::Color selectedButtonColor{0, 0, 0, 0};
    // The comparison window: the after weapon with each attack value's change against the before weapon.
    Obj<UILabel> name;
    Obj<TavroEngine::GameObject> icon, iconBackground, isEquip, isProtect, isNew, isAntiEnemy;
    Obj<UISprite> rarity;
    Obj<UILabel> level;
    Array<TavroEngine::GameObject> orbium, orbiumLockIcon, orbiumBackGround, orbiumConnection;
    Array<UILabel> orbiumValue, orbiumAddValue;
    Obj<UILabel> totalAttackPower, attackPower;
    Array<UILabel> attackElement;
    Obj<UILabel> totalAttackPowerAddValue, attackPowerAddValue;
    Array<UILabel> attackElementAddValue;
    Obj<TavroEngine::GameObject> overLimitObject;
    Obj<UILabel> overLimitLabel;
    Obj<TavroEngine::GameObject> veylCompositionObject;
    Obj<UILabel> veylCompositionLabel;

    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::Weapon> BeforeWeaponData, AfterWeaponData;
    StatusDispType DispType = StatusDispType::Comparision;
    // The full panels, made on the first fill and refilled on each later one; they live as long as the popup.
    Obj<TavroEngine::GameObject> BeforeWeaponWindow, AfterWeaponWindow;

    void Awake();
    // Takes the dialog keys (MenuController::RegisterDialogKeys) whenever it shows.
    void OnEnable();
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::Weapon& before,
                                               const Tovrin1::Model::Weapon& after, StatusDispType dispType);
    void setData(const Tovrin1::Model::Weapon& before, const Tovrin1::Model::Weapon& after);
    // Shows the view's holder and hides the other two (a value outside the three hides all three).
    void setDispType(StatusDispType dispType);
    // The tab at `selectTabsListIndex` takes the selected colour, the others their own.
    void changeButtonColor(int32_t selectTabsListIndex);
    // A change as the window shows it: the rise or fall text with the absolute value, empty for 0.
    static System::String addOperator(int64_t value);
    // The record a slot's icon is loaded from (only its asset name set).
    static Tovrin1::Model::Orbium getCorrectOrbium(const NString& orbiumName);
    void onClick_Equiped() { setDispType(StatusDispType::Before); }
    void onClick_Comparison() { setDispType(StatusDispType::Comparision); }
    void onClick_Selected() { setDispType(StatusDispType::After); }
    void onClick_Change();
    void onClick_Cancel();
};
