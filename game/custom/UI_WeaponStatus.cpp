/*
 * Fills two weapon views from model records: a full status panel, and a popup that compares two
 * weapons with two such panels and a header of its own. Each create makes the prefab, stores the
 * target and calls setData, which keeps the weapon and redraws the widgets, so showing another
 * weapon means calling setData again. The panel's favourite button starts a round trip of
 * question, network request and listener, after which the panel refills itself from the globally
 * selected weapon. The popup switches tabs by toggling three parent objects and tells its target
 * about an accepted change by message.
 */
#include "game/custom/UI_WeaponStatus.h"

#include "engine/script/api/Transform.h"
#include "game/custom/AntiEnemyPeriod.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/CustomRules.h"
#include "game/custom/FavouriteBoxes.h"
#include "game/custom/OrbiumSlots.h"
#include "game/custom/RarityFade.h"
#include "game/custom/UI_VeylStatusItem.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdint>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Weapon;
using Tovrin1::Network::PreWeaponValue;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_WeaponStatus, "", "Tovrin1.dll") {
    using S = UI_WeaponStatus;
    klass.Fields<&S::icon, &S::isEquip, &S::isProtect, &S::isNew, &S::iconBackground, &S::rarity, &S::name, &S::level,
                 &S::levelAddValue, &S::attackPower, &S::attackPowerAddValue, &S::attackSpeed, &S::attackSpeedAddValue,
                 &S::attackCount, &S::attackElement, &S::attackElementAddValue>();
    klass.Fields<&S::orbium, &S::orbiumLockIcon, &S::orbiumBackGround, &S::orbiumNewIcon, &S::orbiumConnection1,
                 &S::orbiumConnection2, &S::orbiumConnection3, &S::orbiumValue, &S::orbiumAddValue>();
    klass.Fields<&S::viewButton>();
    klass.Method<&S::onClick_ViewWeapon>();
    klass.Fields<&S::baseStatus, &S::specialStatus, &S::antiEnemyStatus, &S::veylStatus, &S::veylCompatibilitySprite,
                 &S::overLimitObject, &S::overLimitLabel, &S::veylCompositionObject, &S::veylCompositionLabel,
                 &S::veylEndurance, &S::veylFrame, &S::veylScrollView, &S::veylParent>();
    klass.Method<&S::onClick_BaseStatus>();
    klass.Method<&S::onClick_SpecialStatus>();
    klass.Method<&S::onClick_AntiEnemyStatus>();
    klass.Method<&S::onClick_VeylStatus>();
    klass.Fields<&S::weaponSkill1, &S::weaponSkill2, &S::weaponSkill3, &S::peakburst1, &S::peakburst2,
                 &S::antiEnemyDescription, &S::antiEnemyTarget, &S::antiEnemyStartDate, &S::antiEnemyEndDate,
                 &S::isAntiEnemy>();
    klass.Fields<&S::favoriteButton, &S::spriteFavoriteIcon, &S::totalAttackPower, &S::totalAttackPowerAddValue>();
    klass.Method<&S::onClick_Favorite>();
    klass.Fields<&S::iconBackgroundAdd, &S::rarityAdd, &S::attackCountAddValue, &S::panels>();
    klass.Fields<&S::weaponSkillAddValue1, &S::weaponSkillAddValue2, &S::weaponSkillAddValue3>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_WeaponStatusComparison, "", "Tovrin1.dll") {
    using S = UI_WeaponStatusComparison;
    klass.Fields<&S::equipedStatusParent, &S::selectedStatusParent, &S::statusComparisonWindow, &S::tabsButtonList,
                 &S::selectedButtonColor, &S::name, &S::icon, &S::iconBackground, &S::isEquip, &S::isProtect, &S::isNew,
                 &S::isAntiEnemy, &S::rarity, &S::level>();
    klass.Fields<&S::orbium, &S::orbiumLockIcon, &S::orbiumBackGround, &S::orbiumConnection, &S::orbiumValue,
                 &S::orbiumAddValue, &S::totalAttackPower, &S::attackPower, &S::attackElement,
                 &S::totalAttackPowerAddValue, &S::attackPowerAddValue, &S::attackElementAddValue, &S::overLimitObject,
                 &S::overLimitLabel, &S::veylCompositionObject, &S::veylCompositionLabel>();
    klass.Method<&S::Awake>();
    klass.Method<&S::onClick_Equiped>();
    klass.Method<&S::onClick_Comparison>();
    klass.Method<&S::onClick_Selected>();
    klass.Method<&S::onClick_Change>();
    klass.Method<&S::onClick_Cancel>();
}

// Carries the replies of the favourite request back to the panel that sent it. It is a separate
// object because the request takes a shared listener, while the panel is a script component held
// through Obj.
class UI_WeaponStatus::Listener : public Tovrin1::Network::ChangeFavoriteWeaponListener::IEventListener {
public:
    explicit Listener(Obj<UI_WeaponStatus> panel) : m_Panel(std::move(panel)) {}
    // The response is not read here; the panel takes the changed weapon from the global state
    // instead.
    void onChangeFavoriteWeapon(Tovrin1::Network::ChangeFavoriteWeaponResponse*) override {
        if (m_Panel != nullptr)
            m_Panel->onChangeFavoriteWeapon();
    }
    void onChangeFavoriteWeaponFailed(int code) override {
        if (m_Panel != nullptr)
            m_Panel->onChangeFavoriteWeaponFailed(code);
    }

private:
    Obj<UI_WeaponStatus> m_Panel;
};

namespace {
// Draws the three parts of a weapon's picture that depend on its asset and rarity: icon,
// background and rarity sprite.
void WeaponIcon(const Obj<GameObject>& icon, const Obj<GameObject>& background, const Obj<UISprite>& rarity,
                const Weapon& w) {
    LoadIcon(icon, w.AssetName());
    // The background is a plain game object, so its sprite is set through LoomUtils, and a prefab
    // without a background is passed over.
    if (background != nullptr)
        TavroLibs::LoomUtils::setSprite(
            background,
            MenuHelper::getIconBgSpriteName(GameEnum::Item::Weapon, w.Rarity, GameEnum::IconBackground::KorAndGem));
    SetSprite(rarity, MenuHelper::getRaritySpriteName(w.Rarity));
}
} // namespace

// Copies the weapon and forwards, so the panel made by this overload does not share its record
// with the caller.
Obj<GameObject> UI_WeaponStatus::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                        const Weapon& weaponData, const PreWeaponValue* addValue, bool enableButton,
                                        DefaultTab defaultTab, int64_t addVeylParamId, int32_t addDepthValue) {
    return create(target, parent, std::make_shared<Weapon>(weaponData), addValue, enableButton, defaultTab,
                  addVeylParamId, addDepthValue);
}

// Keeps the caller's record instead of a copy. The panel and the caller then see the same weapon,
// and the sort in setVeylStatus reorders the composition list for both.
Obj<GameObject> UI_WeaponStatus::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                        std::shared_ptr<Weapon> weaponData, const PreWeaponValue* addValue,
                                        bool enableButton, DefaultTab defaultTab, int64_t addVeylParamId,
                                        int32_t addDepthValue) {
    Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_WeaponStatus"), String(u"UI_WeaponStatus"), parent, true);
    Obj<UI_WeaponStatus> panel = go != nullptr ? go->GetComponent<UI_WeaponStatus>() : Obj<UI_WeaponStatus>();
    // Without the component there is nothing to fill, so the bare object, or null, goes back to
    // the caller.
    if (panel == nullptr)
        return go;
    panel->Target = target;
    // 0 or less leaves the depths as they are.
    if (addDepthValue >= 1)
        panel->addPanelDepth(addDepthValue);
    panel->setData(std::move(weaponData), addValue, enableButton, defaultTab, addVeylParamId);
    return go;
}

// Adds to the depths instead of setting them, which keeps the order among the panels: depths 3 and
// 5 raised by 10 become 13 and 15. A second call adds again on top of the first.
void UI_WeaponStatus::addPanelDepth(int32_t value) {
    for (int32_t i = 0; i < Count(panels); ++i)
        if (const Obj<UIPanel> p = At(panels, i))
            p->set_depth(p->depth() + value);
}

// Forwards to the shared rule so that the panel, the popup and the weapon cell derive the same
// record from an orbium's name.
Tovrin1::Model::Orbium UI_WeaponStatus::getCorrectOrbium(const NString& orbiumName) {
    return Tovrin1::Custom::CorrectOrbium(orbiumName);
}

Tovrin1::Model::Orbium UI_WeaponStatusComparison::getCorrectOrbium(const NString& orbiumName) {
    return Tovrin1::Custom::CorrectOrbium(orbiumName);
}

// Turns a change into its display text by the shared ChangeText rule, so the labels below agree on
// how a change is written.
String UI_WeaponStatus::addOperator(int64_t value) {
    return String::FromUTF8(Tovrin1::Custom::ChangeText(value));
}

// Copies the weapon and forwards to the shared overload, which does the drawing.
void UI_WeaponStatus::setData(const Weapon& weaponData, const PreWeaponValue* add, bool enableButton,
                              DefaultTab defaultTab, int64_t addVeylParamId) {
    setData(std::make_shared<Weapon>(weaponData), add, enableButton, defaultTab, addVeylParamId);
}

// Redraws the whole panel from one weapon and an optional set of changes. A null weapon leaves the
// panel as it was. With no changes given, the change labels are cleared or receive the text of a
// zero change, so nothing from an earlier fill remains in them.
void UI_WeaponStatus::setData(std::shared_ptr<Weapon> shared, const PreWeaponValue* add, bool enableButton,
                              DefaultTab defaultTab, int64_t addVeylParamId) {
    if (shared == nullptr)
        return;
    // The pointer is moved into the member first, and the references below are taken from the
    // member because the parameter is empty after the move.
    WeaponData = std::move(shared);
    const Weapon& weaponData = *WeaponData;
    // The changes are copied since the caller's pointer is only borrowed; the rest of this call
    // still reads the pointer itself.
    AddValue = add != nullptr ? std::make_shared<PreWeaponValue>(*add) : nullptr;
    // This must be stored before setVeylStatus runs, because that method takes the id for the new
    // mark from the member.
    AddVeylParamId = addVeylParamId;
    // The flag is kept so that the refill after a favourite change can pass the same value again.
    EnableButton = enableButton;
    if (viewButton != nullptr)
        viewButton->set_isEnabled(EnableButton);
    Show(favoriteButton, EnableButton);
    SetSprite(spriteFavoriteIcon, String(weaponData.Protected ? u"icon_lock3" : u"icon_lock2"));
    // A reference that can be written to is needed because setVeylStatus sorts the composition
    // list in place.
    Weapon& w = *WeaponData;
    WeaponIcon(icon, iconBackground, rarity, w);
    setRarity(w, add);
    SetText(name, Localization::Get(Text(w.Name)));
    // The limit shown is the sum of both parts: a limit of 40 with an over-limit part of 10 reads
    // as 50.
    SetText(level, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_Selected_LevelValue"), Decimal(w.Level),
                                  Decimal(w.LimitLevel + w.OverLimitLevel)));
    SetText(totalAttackPower, Decimal(w.getTotalAttackPower()));
    SetText(totalAttackPowerAddValue, add != nullptr ? addOperator(add->getTotalAttackPower()) : String::Empty());
    SetText(attackPower, Decimal(w.AttackPower));
    SetText(attackSpeed, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_Selected_AttackSpeedValue"),
                                        Decimal(w.AttackingSpeed)));
    SetText(attackCount, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_Selected_AttackCountValue"),
                                        Decimal(w.AttackingCount)));
    // A limit raised shows that change in place of the level's; the label is never hidden.
    SetText(levelAddValue,
            add != nullptr ? addOperator(add->LimitLevel != 0 ? add->LimitLevel : add->Level) : String::Empty());
    // No set of changes counts as a change of 0, which hides the label below.
    const int64_t attackChange = add != nullptr ? add->AttackPower : 0;
    if (attackPowerAddValue != nullptr)
        attackPowerAddValue->gameObject()->SetActive(attackChange != 0);
    SetText(attackPowerAddValue, addOperator(attackChange));
    // Both never hidden: an empty text stands for no change.
    SetText(attackSpeedAddValue, addOperator(add != nullptr ? add->AttackingSpeed : 0));
    SetText(attackCountAddValue, addOperator(add != nullptr ? add->AttackingCount : 0));
    // The rows that exist on both sides only: a value of 0 is the zero text, plain; a change of 0 is hidden.
    for (int32_t i = 0; i < Count(attackElement) && size_t(i) < w.AttackElement.size(); ++i) {
        Tovrin1::Custom::Kit::ElementValue(At(attackElement, i), w.AttackElement[size_t(i)]);
        // A change list shorter than the weapon's elements reads as 0 for the rest: with three
        // elements and two changes, the third row shows its value and hides its change label.
        const int64_t change =
            add != nullptr && size_t(i) < add->AttackElement.size() ? add->AttackElement[size_t(i)] : 0;
        if (const Obj<UILabel> l = At(attackElementAddValue, i)) {
            l->gameObject()->SetActive(change != 0);
            l->set_text(addOperator(change));
        }
    }
    const User* my = My();
    const bool equipped = my != nullptr && w.Id == my->EquipWeaponId;
    // The preset test is made for an equipped weapon as well; when both hold, the equipped look
    // wins through the !equipped test below.
    const bool inPreset = my != nullptr && my->isPresetWeapon(w.Id);
    Show(isEquip, equipped || inPreset);
    MenuHelper::setPresetEquip(isEquip, !equipped && inPreset); // the preset's look for a weapon only in a preset
    Show(isProtect, w.Protected);
    Show(isNew, w.IsNew);
    Show(isAntiEnemy, w.isAntiEnemyEnable(ServerTime()));
    // The widgets are passed by position, so their order has to match the struct that
    // FillOrbiumSlots takes.
    Tovrin1::Custom::FillOrbiumSlots({orbium, orbiumLockIcon, orbiumBackGround, orbiumNewIcon, orbiumConnection1,
                                      orbiumConnection2, orbiumConnection3, orbiumValue, orbiumAddValue},
                                     w, add, true);
    setSpecialStatus(w);
    setVeylStatus(w);
    // Any other tab value leaves the tabs as they are.
    if (int32_t(defaultTab) >= 0 && int32_t(defaultTab) <= 3)
        showTab(defaultTab);
}

// Gives the rarity to show after the change and whether there is a change at all. With rarity 4, a
// change of 1 gives {true, 5}, while a change of 0 or no set of changes gives {false, 4}. A
// negative change also counts as raised.
UI_WeaponStatus::RarityRise UI_WeaponStatus::RarityRiseOf(int64_t rarity, const PreWeaponValue* addValue) {
    if (addValue == nullptr || addValue->Rarity == 0)
        return {false, rarity};
    // A sum past the enumeration names no sprite (the helper's empty name), never a wrapped rarity.
    const int64_t raised = addValue->Rarity > 0 && rarity > INT64_MAX - addValue->Rarity   ? INT64_MAX
                           : addValue->Rarity < 0 && rarity < INT64_MIN - addValue->Rarity ? INT64_MIN
                                                                                           : rarity + addValue->Rarity;
    return {true, raised};
}

// Draws the second background and rarity sprite for the changed rarity, while WeaponIcon has
// already drawn the weapon's own. Both extra sprites are switched off when nothing changes.
void UI_WeaponStatus::setRarity(const Weapon& w, const PreWeaponValue* add) {
    const RarityRise rise = RarityRiseOf(int64_t(w.Rarity), add);
    // A value outside 32 bits becomes -1 instead of being narrowed. Narrowing 4294967300, for
    // instance, would keep the low bits and come out as the valid-looking rarity 4.
    const auto spriteRarity = [](int64_t r) {
        return GameEnum::Rarity(r < INT32_MIN || r > INT32_MAX ? int32_t(-1) : int32_t(r));
    };
    if (iconBackgroundAdd != nullptr) {
        iconBackgroundAdd->SetActive(rise.raised);
        // The sprite is set only for a real change, so a hidden background keeps its previous one.
        if (rise.raised)
            TavroLibs::LoomUtils::setSprite(
                iconBackgroundAdd, MenuHelper::getIconBgSpriteName(GameEnum::Item::Weapon, spriteRarity(rise.rarity),
                                                                   GameEnum::IconBackground::KorAndGem));
    }
    // This is also called with false, so that a refill without a change reaches the rarity sprite
    // too.
    Tovrin1::Custom::ShowRarityRise(rarity, rise.raised);
    if (rarityAdd != nullptr) {
        rarityAdd->gameObject()->SetActive(rise.raised);
        // The name is set even while the sprite is hidden; without a change it is the weapon's own
        // rarity, because RarityRiseOf returns that unchanged.
        rarityAdd->set_spriteName(MenuHelper::getRaritySpriteName(spriteRarity(rise.rarity)));
    }
}

// Fills the skill, peakburst and anti-enemy texts. They are filled whichever tab is open, so
// showTab has only to switch objects on and off.
void UI_WeaponStatus::setSpecialStatus(const Weapon& w) {
    // A row holds three skills; a shorter list (a reply cut short) leaves the missing ones as free skills.
    const Obj<UILabel> skills[3] = {weaponSkill1, weaponSkill2, weaponSkill3};
    for (size_t i = 0; i < 3; ++i) {
        // A missing skill is passed on as description 0 and value 0, and the helper supplies the
        // text for it, so a label does not keep the skill of the weapon shown before.
        const int64_t description = i < w.WeaponSkills.size() ? w.WeaponSkills[i].Description : 0;
        const int64_t value = i < w.WeaponSkills.size() ? w.WeaponSkills[i].SkillValue : 0;
        SetText(skills[i], MenuHelper::getStringWeaponSkillDescription(description, value, true));
    }
    // The peakburst names are text keys; the levels are not shown.
    SetText(peakburst1, Localization::Get(Text(w.PeakburstName)));
    SetText(peakburst2, Localization::Get(Text(w.PeakburstBossName)));
    // The server time is passed in with the dates, so the period is judged by the server's clock
    // at the time of the fill.
    Tovrin1::Custom::FillAntiEnemyPeriod({antiEnemyDescription, antiEnemyTarget, antiEnemyStartDate, antiEnemyEndDate},
                                         Text(w.AntiEnemyDescription), Text(w.AntiEnemyTarget), w.AntiEnemyStartDate,
                                         w.AntiEnemyEndDate, ServerTime());
}

// Fills the compatibility icons, the badges, the two composition counts and the list of frames. It
// takes a weapon it can change because it sorts the composition list before making the rows.
void UI_WeaponStatus::setVeylStatus(Weapon& w) {
    for (int32_t k = 0; k < int32_t(w.VeylElementCompatibility.size()); ++k)
        if (const Obj<UISprite> s = At(veylCompatibilitySprite, k)) {
            // A compatibility of 0 or less hides the icon; its sprite name is set in either case.
            s->gameObject()->SetActive(w.VeylElementCompatibility[size_t(k)] > 0);
            s->set_spriteName(MenuHelper::getVeylCompatibilitySpriteName(w.VeylElementCompatibility[size_t(k)]));
        }
    // The badge is hidden at a count of 0, but its text is still written, so it is right as soon
    // as the badge is shown.
    Show(overLimitObject, w.CompositionCount > 0);
    SetText(overLimitLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_OverLimit"),
                                           Decimal(w.CompositionCount)));
    // The object and label are arrays here, so the badge can appear in more than one place, and
    // each copy receives the same state.
    for (int32_t i = 0; i < Count(veylCompositionObject); ++i)
        Show(At(veylCompositionObject, i), w.VeylCompositionFrameCount > 0);
    for (int32_t i = 0; i < Count(veylCompositionLabel); ++i)
        SetText(At(veylCompositionLabel, i),
                String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_VeylCompose"),
                               Decimal(w.VeylCompositionFrameCount)));
    // The sort has to come before the rows are made, because row m shows entry m and is named
    // after it.
    w.sortVeylCompositionParams(); // by element, empty frames last, then rank and id
    // What is shown is the remainder: a limit of 10 with 3 compositions used gives 7.
    SetText(veylEndurance, String::Format(Localization::Get(u"Label_Menu_Common_Weapon_VeylEnduranceValue"),
                                          Decimal(w.VeylCompositionLimitCount - w.VeylCompositionCount)));
    SetText(veylFrame, String::Format(Localization::Get(u"Label_Menu_Common_Weapon_VeylFrameValue"),
                                      Decimal(w.VeylCompositionFrameCount), Decimal(w.VeylCompositionLimitFrameCount)));
    // The old rows are removed first; without this, each refill would add its rows below those of
    // the weapon shown before.
    ClearChildren(veylParent);
    listDeleteIndex = listCreateIndex = initializeListCount;
    // The handles kept here point to the rows just removed, so the list is emptied before the new
    // rows are added.
    createList.clear();
    // One row per frame, free frames included; a parameter list shorter than the frames ends with its last entry.
    for (int64_t m = 0; m < w.VeylCompositionLimitFrameCount && uint64_t(m) < w.VeylCompositionParams.size(); ++m)
        createList.push_back(UI_VeylStatusItem::create(veylParent, w.VeylCompositionParams[size_t(m)], int32_t(m),
                                                       AddVeylParamId, false, UI_VeylStatusItem::Form::Weapon));
    // The reset needs the grid that lays out the rows, so it is left out when the scroll view, the
    // parent or the grid component is missing.
    if (veylScrollView != nullptr && veylParent != nullptr && veylParent->GetComponent<UIGrid>() != nullptr)
        TavroLibs::LoomUtils::resetScroll(veylScrollView, veylParent); // lays the rows out, the view at its top
}

// Shows the objects of one tab and hides those of the other three. The tab's number indexes the
// array below directly, so it must be 0 to 3; setData tests that range before it calls.
void UI_WeaponStatus::showTab(DefaultTab tab) {
    const Ref<System::Array<Obj<GameObject>>>* tabs[4] = {&baseStatus, &specialStatus, &antiEnemyStatus, &veylStatus};
    const int32_t shown = int32_t(tab);
    // Hiding comes before showing, so an object listed under both the open tab and another one
    // ends up visible.
    for (int32_t i = 0; i < 4; ++i)
        if (i != shown)
            for (int32_t k = 0; k < Count(*tabs[i]); ++k)
                Show(At(*tabs[i], k), false);
    for (int32_t k = 0; k < Count(*tabs[shown]); ++k)
        Show(At(*tabs[shown], k), true);
}

void UI_WeaponStatus::onClick_ViewWeapon() {
    Logger::info("Click => Custom_ViewWeapon");
    Select(u"Menu_Custom_Weapon_View");
}

// Asks before changing anything; the mark on screen stays as it is until the reply has arrived.
void UI_WeaponStatus::onClick_Favorite() {
    Logger::info("Click => Custom_Weapon_Favorite");
    if (WeaponData == nullptr)
        return;
    // A weapon that is protected now is being released, so the question is the one for cancelling.
    const bool cancel = WeaponData->Protected;
    // The answer comes later, so the callback holds its own handle to the panel and tests it
    // before use instead of capturing a raw this.
    Obj<UI_WeaponStatus> self(this);
    Tovrin1::Custom::AskFavouriteChange(cancel, [self] {
        if (self != nullptr)
            self->changeFavoriteWeaponRequest();
    });
}

// Sends the request for the weapon on display. It is reached from the confirmation and again from
// Retry after a failure.
void UI_WeaponStatus::changeFavoriteWeaponRequest() {
    // The listener is made on the first request and then kept in a member, so a retry uses the
    // same one.
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_WeaponStatus>(this));
    // The shared pointer is passed on, so the request works on the panel's own record and not on a
    // copy.
    Tovrin1::Network::RequestHelper::changeFavoriteWeapon(m_Listener, WeaponData);
}

void UI_WeaponStatus::onChangeFavoriteWeapon() {
    // The reply's handling flipped the mark of the weapon sent and made it the selected weapon: shown again with no
    // changes, on the base tab.
    const gv* g = gv::Instance();
    // With no selected weapon the refill is skipped and the panel keeps its present record. The
    // last argument of 0 means that no composition row gets the new mark.
    if (g != nullptr && g->CustomSelectedWeapon != nullptr)
        setData(g->CustomSelectedWeapon, nullptr, EnableButton, DefaultTab::BaseStatus, 0);
    // The state is read after the refill, so the result box reports the mark as it is after the
    // change.
    const bool now = WeaponData != nullptr && WeaponData->Protected;
    Tovrin1::Custom::ShowFavouriteResult(now);
}

void UI_WeaponStatus::onChangeFavoriteWeaponFailed(int errorCode) {
    Logger::error("===call onChangeFavoriteWeaponFailed===");
    // The retry callback may run long after this method has returned, so it holds a handle and
    // tests it just as the confirmation does.
    Obj<UI_WeaponStatus> self(this);
    // 48: the weapon is gone; its box, the panel as it was. Others: the common dialog, whose Retry sends again.
    Tovrin1::Custom::AnswerFailure(errorCode, {{48, u"Error_Weapon_Not_Exist"}}, [self] {
        if (self != nullptr)
            self->changeFavoriteWeaponRequest();
    });
}

void UI_WeaponStatusComparison::OnEnable() {
    // The popup over the weapon list: Return changes to the chosen weapon, Escape cancels; the list beneath sees
    // neither key, nor the kit's Return the weapon cell tapped to open it.
    MenuController::RegisterDialogKeysOf<&UI_WeaponStatusComparison::onClick_Change,
                                         &UI_WeaponStatusComparison::onClick_Cancel>(
        MenuController::BackKeyReceiver::StatusComparison, this);
    MenuController::DialogOpened();
}

// An alpha of 0 is taken as a colour that was not set, so a fully transparent colour cannot be
// chosen in the prefab; a colour with a higher alpha is kept.
void UI_WeaponStatusComparison::Awake() {
    // A prefab without a colour for the selected tab gets opaque yellow.
    if (selectedButtonColor.a == 0)
        selectedButtonColor = TavroEngine::Color{1, 1, 0, 1};
}

// Makes the popup, fills it and opens it on the requested tab. If the component is missing, a
// warning is logged and the bare object, or null, is returned.
Obj<GameObject> UI_WeaponStatusComparison::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                                  const Weapon& before, const Weapon& after, StatusDispType dispType) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_WeaponStatusComparison"),
                                               String(u"UI_WeaponStatusComparison"), parent, true);
    Obj<UI_WeaponStatusComparison> c =
        go != nullptr ? go->GetComponent<UI_WeaponStatusComparison>() : Obj<UI_WeaponStatusComparison>();
    if (c == nullptr) {
        Logger::warning("[UI_WeaponStatusComparison] the prefab carries no popup");
        return go;
    }
    // The target has to be set before setData, which hands it on to the two status panels it
    // creates.
    c->Target = target;
    c->setData(before, after);
    c->setDispType(dispType);
    return go;
}

// Treats the value as a difference from 0 and lets the shared rule choose the text key; when the
// rule gives no key, the result is empty.
String UI_WeaponStatusComparison::addOperator(int64_t value) {
    const Tovrin1::Custom::DifferenceText d = Tovrin1::Custom::DifferenceOf(value, 0);
    return d.key == nullptr ? String::Empty() : String::Format(Localization::Get(d.key), Decimal(d.value));
}

// Fills both status panels and then the comparison window between them. The first call creates the
// panels, and later calls refill the existing ones, so the popup can be given another pair of
// weapons without stacking new panels.
void UI_WeaponStatusComparison::setData(const Weapon& before, const Weapon& after) {
    BeforeWeaponData = std::make_shared<Weapon>(before);
    AfterWeaponData = std::make_shared<Weapon>(after);
    using Tab = UI_WeaponStatus::DefaultTab;
    // Both full panels without deltas, the view button off, the favourite hidden, on the base tab.
    if (BeforeWeaponWindow == nullptr && AfterWeaponWindow == nullptr) {
        // The depth of the comparison window is added to the panels inside both status views, so a
        // window at depth 20 raises them by 20. Without a window or its panel it stays 0, which
        // leaves their depths alone.
        int32_t d = 0;
        if (statusComparisonWindow != nullptr)
            if (const Obj<UIPanel> p = statusComparisonWindow->GetComponent<UIPanel>())
                d = p->depth();
        BeforeWeaponWindow =
            UI_WeaponStatus::create(Target, equipedStatusParent, before, nullptr, false, Tab::BaseStatus, 0, d);
        AfterWeaponWindow =
            UI_WeaponStatus::create(Target, selectedStatusParent, after, nullptr, false, Tab::BaseStatus, 0, d);
        // Both views are moved to the origin of their parents, whatever position the prefab brings
        // along.
        for (const Obj<GameObject>& w : {BeforeWeaponWindow, AfterWeaponWindow})
            if (w != nullptr)
                w->transform()->set_localPosition(TavroEngine::Vector3{0, 0, 0});
    } else {
        const std::pair<Obj<GameObject>, const Weapon*> panels[2] = {{BeforeWeaponWindow, &before},
                                                                     {AfterWeaponWindow, &after}};
        // A view that is missing, or has lost its component, is passed over, so the other one is
        // still refilled.
        for (const auto& [w, weapon] : panels)
            if (w != nullptr)
                if (const Obj<UI_WeaponStatus> s = w->GetComponent<UI_WeaponStatus>())
                    s->setData(*weapon, nullptr, false, Tab::BaseStatus, 0);
    }
    // The window's header: the after weapon as the status panel shows it, without deltas.
    const Weapon& a = *AfterWeaponData;
    const Weapon& b = *BeforeWeaponData;
    SetText(name, Localization::Get(Text(a.Name)));
    LoadIcon(icon, a.AssetName());
    if (iconBackground != nullptr)
        TavroLibs::LoomUtils::setSprite(
            iconBackground,
            MenuHelper::getIconBgSpriteName(GameEnum::Item::Weapon, a.Rarity, GameEnum::IconBackground::KorAndGem));
    // The marks in the header describe the after weapon alone and follow the same rule as the full
    // panel: equipped wins over held in a preset.
    const User* my = My();
    const bool equipped = my != nullptr && a.Id == my->EquipWeaponId;
    const bool inPreset = my != nullptr && my->isPresetWeapon(a.Id);
    Show(isEquip, equipped || inPreset);
    MenuHelper::setPresetEquip(isEquip, !equipped && inPreset);
    Show(isProtect, a.Protected);
    Show(isNew, a.IsNew);
    Show(isAntiEnemy, a.isAntiEnemyEnable(ServerTime()));
    SetSprite(rarity, MenuHelper::getRaritySpriteName(a.Rarity));
    SetText(level, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_Selected_LevelValue"), Decimal(a.Level),
                                  Decimal(a.LimitLevel + a.OverLimitLevel)));
    // The fourth entry is empty because this window has no new icons for its orbium slots, and the
    // three joins come from one array instead of separate members.
    Tovrin1::Custom::FillOrbiumSlots({orbium,
                                      orbiumLockIcon,
                                      orbiumBackGround,
                                      {},
                                      At(orbiumConnection, 0),
                                      At(orbiumConnection, 1),
                                      At(orbiumConnection, 2),
                                      orbiumValue,
                                      orbiumAddValue},
                                     a, nullptr, false);
    // Each change is after minus before.
    using Tovrin1::Custom::ComparisonChangeOf;
    // Applies one computed change to its label. Visibility and text are set separately, so a label
    // that is hidden still gets the current text, or an empty one when there is no key.
    const auto change = [](const Obj<UILabel>& l, const Tovrin1::Custom::ComparisonChange& c) {
        if (l == nullptr)
            return;
        l->gameObject()->SetActive(c.shown);
        l->set_text(c.text.key == nullptr ? String::Empty()
                                          : String::Format(Localization::Get(c.text.key), Decimal(c.text.value)));
    };
    SetText(totalAttackPower, Decimal(a.getTotalAttackPower()));
    // The after value is passed first: 1200 after and 1000 before is a gain of 200, and swapping
    // the arguments would show it as a loss.
    change(totalAttackPowerAddValue, ComparisonChangeOf(a.getTotalAttackPower(), b.getTotalAttackPower(), true));
    SetText(attackPower, Decimal(a.AttackPower));
    change(attackPowerAddValue, ComparisonChangeOf(a.AttackPower, b.AttackPower, false));
    // As many rows as the weapon has elements, never past the window's rows.
    for (int32_t j = 0; size_t(j) < a.AttackElement.size(); ++j) {
        // The row shows the after weapon's value, and the label beside it shows the change for the
        // same element index.
        Tovrin1::Custom::Kit::ElementValue(At(attackElement, j), a.AttackElement[size_t(j)]);
        change(At(attackElementAddValue, j),
               ComparisonChangeOf(a.AttackElement[size_t(j)], b.AttackElement[size_t(j)], false));
    }
    Show(overLimitObject, a.CompositionCount > 0);
    SetText(overLimitLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_OverLimit"),
                                           Decimal(a.CompositionCount)));
    // A composition frame count of 0 hides the badge, while the text below is still brought up to
    // date.
    Show(veylCompositionObject, a.VeylCompositionFrameCount > 0);
    SetText(veylCompositionLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_VeylCompose"),
                                                 Decimal(a.VeylCompositionFrameCount)));
}

// Shows the parent that belongs to the kind and hides the other two. Nothing is refilled, because
// setData has already filled all three views, so switching tabs is cheap.
void UI_WeaponStatusComparison::setDispType(StatusDispType dispType) {
    DispType = dispType;
    Show(equipedStatusParent, dispType == StatusDispType::Before);
    Show(statusComparisonWindow, dispType == StatusDispType::Comparision);
    Show(selectedStatusParent, dispType == StatusDispType::After);
    // The kind's number doubles as the index of its tab button, so the buttons in tabsButtonList
    // must be in the order of the enum's values.
    changeButtonColor(int32_t(dispType));
}

// Walks over all the buttons so that the one selected before gets its own colour back. An index
// outside the list selects none and resets them all.
void UI_WeaponStatusComparison::changeButtonColor(int32_t selectTabsListIndex) {
    for (int32_t i = 0; i < Count(tabsButtonList); ++i)
        if (const Obj<UIButton> button = At(tabsButtonList, i)) {
            if (i == selectTabsListIndex)
                button->set_defaultColor(selectedButtonColor);
            else
                button->ResetDefaultColor();
        }
}

// Accepts the chosen weapon. The popup does not change the equipment itself; it hides and leaves
// that to the target's onClick_StatusComparisonChange.
void UI_WeaponStatusComparison::onClick_Change() {
    Logger::info("Click => WeaponStatusComparison_Change");
    // The popup is hidden before the message goes out, so it is already closed when the target's
    // handler runs. It is only switched off here, not destroyed.
    gameObject()->SetActive(false);
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_StatusComparisonChange"),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}

// Closes the popup without a message, so the target does not learn of the cancel from here.
void UI_WeaponStatusComparison::onClick_Cancel() {
    Logger::info("Click => WeaponStatusComparison_Cancel");
    gameObject()->SetActive(false);
}
