/*
 * Fills a bike's detail panel and the window that compares two bikes. The static create functions
 * load the prefab, set the owner and call setData, which copies the bike and writes the widgets
 * from it; it can run again on a live panel. A favourite tap goes through a question, a server
 * request and a listener back to the panel, which then refills itself from the detail screen's
 * bike. The comparison window builds two of these panels on its first setData and refills them
 * later. Beside them it keeps a page of its own with the after bike's values and differences, and
 * its tabs show one of the three.
 */
#include "game/custom/UI_BikeStatus.h"

#include "engine/script/api/Transform.h"
#include "game/custom/AntiEnemyPeriod.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/CustomRules.h"
#include "game/custom/FavouriteBoxes.h"
#include "game/custom/RarityFade.h"
#include "game/custom/UI_VeylStatusItem.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Bike;
using Tovrin1::Network::PreBikeValue;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_BikeStatus, "", "Tovrin1.dll") {
    using S = UI_BikeStatus;
    klass.Fields<&S::baseStatus, &S::specialStatus, &S::antiEnemyStatus, &S::veylStatus, &S::name, &S::icon,
                 &S::iconBackground, &S::iconBackgroundAdd, &S::isEquip, &S::isProtect, &S::isNew, &S::isAntiEnemy,
                 &S::rarity, &S::rarityAdd, &S::level, &S::levelAddValue, &S::hitPoint, &S::hitPointAddValue,
                 &S::acceleration, &S::accelerationAddValue, &S::handling, &S::handlingAddValue, &S::bikeSkill,
                 &S::totalDefence, &S::totalDefenceAddValue, &S::defence, &S::defenceAddValue, &S::defenceElement,
                 &S::defenceElementAddValue, &S::veylCompatibilitySprite, &S::antiEnemyDescription, &S::antiEnemyTarget,
                 &S::antiEnemyStartDate, &S::antiEnemyEndDate, &S::overLimitObject, &S::overLimitLabel,
                 &S::veylCompositionObject, &S::veylCompositionLabel, &S::veylEndurance, &S::veylFrame,
                 &S::veylScrollView, &S::veylParent, &S::viewButton, &S::favoriteButton, &S::spriteFavoriteIcon,
                 &S::initializeListCount, &S::panels>();
    klass.Method<&S::onClick_BaseStatus>();
    klass.Method<&S::onClick_SpecialStatus>();
    klass.Method<&S::onClick_AntiEnemyStatus>();
    klass.Method<&S::onClick_VeylStatus>();
    klass.Method<&S::onClick_ViewBike>();
    klass.Method<&S::onClick_Favorite>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_BikeStatusComparison, "", "Tovrin1.dll") {
    using C = UI_BikeStatusComparison;
    klass.Fields<&C::equipedStatusParent, &C::selectedStatusParent, &C::statusComparisonWindow, &C::tabsButtonList,
                 &C::selectedButtonColor, &C::name, &C::icon, &C::iconBackground, &C::isEquip, &C::isProtect, &C::isNew,
                 &C::isAntiEnemy, &C::rarity, &C::level, &C::hitPoint, &C::hitPointAddValue, &C::acceleration,
                 &C::accelerationAddValue, &C::handling, &C::handlingAddValue, &C::defence, &C::defenceAddValue,
                 &C::defenceElement, &C::defenceElementAddValue, &C::overLimitObject, &C::overLimitLabel,
                 &C::veylCompositionObject, &C::veylCompositionLabel>();
    klass.Method<&C::onClick_Equiped>();
    klass.Method<&C::onClick_Comparison>();
    klass.Method<&C::onClick_Selected>();
    klass.Method<&C::onClick_Change>();
    klass.Method<&C::onClick_Cancel>();
    klass.Method<&C::Awake>();
}

// Brings the server's answer back to the panel. The panel keeps its listener in m_Listener, and
// the listener keeps a handle to the panel that is tested before each call, so a null handle turns
// the answer into nothing.
class UI_BikeStatus::Listener : public Tovrin1::Network::ChangeFavoriteBikeListener::IEventListener {
public:
    explicit Listener(Obj<UI_BikeStatus> panel) : m_Panel(std::move(panel)) {}
    // The reply itself is not read: the panel works from the bike record it handed over with the
    // request.
    void onChangeFavoriteBike(Tovrin1::Network::ChangeFavoriteBikeResponse*) override {
        if (m_Panel != nullptr)
            m_Panel->onChangeFavoriteBike();
    }
    void onChangeFavoriteBikeFailed(int code) override {
        if (m_Panel != nullptr)
            m_Panel->onChangeFavoriteBikeFailed(code);
    }

private:
    Obj<UI_BikeStatus> m_Panel;
};

namespace {
// Takes the rarity by itself, not the bike, so that the panel can draw both the present frame and
// the one a rarity change leads to.
void StatusFrameSprite(const Obj<GameObject>& go, GameEnum::Rarity rarity) {
    if (go != nullptr)
        TavroLibs::LoomUtils::setSprite(
            go->GetComponent<UISprite>(),
            MenuHelper::getIconBgSpriteName(GameEnum::Item::Bike, rarity, GameEnum::IconBackground::KorAndGem));
}
// Switches the label's whole object, so whatever hangs below it in the hierarchy goes with it.
void ShowLabel(const Obj<UILabel>& l, bool on) {
    if (l != nullptr)
        l->gameObject()->SetActive(on);
}
String Change(int64_t value) {
    return String::FromUTF8(Tovrin1::Custom::ChangeText(value));
}
// The later value comes first. A null key means there is nothing to say and gives an empty text,
// which the callers still write, so a refilled label loses its old difference.
String Difference(int64_t after, int64_t before) {
    const Tovrin1::Custom::DifferenceText d = Tovrin1::Custom::DifferenceOf(after, before);
    return d.key == nullptr ? String::Empty() : String::Format(Localization::Get(d.key), Decimal(d.value));
}
// Shared by the panel and the comparison page. One marker serves both the equipped bike and a bike
// held in a preset.
void StatusMarkers(const Bike& b, const Obj<GameObject>& equip, const Obj<GameObject>& protect,
                   const Obj<GameObject>& isNew, const Obj<GameObject>& antiEnemy) {
    // Without a user record the bike counts as neither equipped nor in a preset, so the marker is
    // hidden.
    const User* my = My();
    const bool equipped = my != nullptr && b.Id == my->EquipBikeId;
    const bool inPreset = my != nullptr && my->isPresetBike(b.Id);
    Show(equip, equipped || inPreset);
    // Being equipped wins: a bike that is equipped and also in a preset gets the plain marker, and
    // the preset form is left for bikes that are only in a preset.
    MenuHelper::setPresetEquip(equip, !equipped && inPreset);
    Show(protect, b.Protected);
    Show(isNew, b.IsNew);
    Show(antiEnemy, b.isAntiEnemyEnable(ServerTime()));
}
// Steps along the enum's numbers: a rarity numbered 3 with a change of 1 gives the one numbered 4.
// The range is not checked, so the sum has to be an existing rarity.
GameEnum::Rarity RarityPlus(GameEnum::Rarity r, int64_t add) {
    return GameEnum::Rarity(int64_t(r) + add);
}
} // namespace

// ---- the status panel ---------------------------------------------------------------------------------------

Obj<GameObject> UI_BikeStatus::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                      const Bike& bikeData, const PreBikeValue* addValue, bool enableButton,
                                      DefaultTab defaultTab, int64_t addVeylParamId, int32_t addDepthValue) {
    Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_BikeStatus"), String(u"UI_BikeStatus"), parent, true);
    Obj<UI_BikeStatus> panel = go != nullptr ? go->GetComponent<UI_BikeStatus>() : Obj<UI_BikeStatus>();
    // The object is returned even when it has no panel component, so a result that is not null
    // does not prove that the panel was filled.
    if (panel == nullptr) {
        Logger::warning("[UI_BikeStatus] the prefab carries no panel");
        return go;
    }
    panel->Target = target;
    // Zero or less leaves the depths as the prefab has them.
    if (addDepthValue > 0)
        panel->addPanelDepth(addDepthValue);
    panel->setData(bikeData, addValue, enableButton, defaultTab, addVeylParamId);
    return go;
}

// Adds to the present depths, which keeps the panels' order among themselves: 1 and 3 raised by 10
// become 11 and 13. A second call adds again (21 and 23), so it belongs to creation and not to a
// refill.
void UI_BikeStatus::addPanelDepth(int32_t value) {
    for (int32_t i = 0; i < Count(panels); ++i)
        if (Obj<UIPanel> p = At(panels, i))
            p->set_depth(p->depth() + value);
}

void UI_BikeStatus::setData(const Bike& bikeData, const PreBikeValue* addValue, bool enableButton,
                            DefaultTab defaultTab, int64_t addVeylParamId) {
    // The new copy is complete before the old record is let go, and the lines below read only the
    // copies, so a caller may even pass the panel's own BikeData.
    BikeData = std::make_shared<Bike>(bikeData);
    AddValue = addValue != nullptr ? std::make_shared<PreBikeValue>(*addValue) : nullptr;
    EnableButton = enableButton;
    AddVeylParamId = addVeylParamId;
    Bike& b = *BikeData;
    const PreBikeValue none;
    const PreBikeValue& add = AddValue != nullptr ? *AddValue : none; // a missing change counts as all 0
    // A rarity change of 0 hides the second frame and the second rarity sprite; any other value
    // shows them beside the present ones.
    const bool rarityChange = add.Rarity != 0;

    SetText(name, Localization::Get(Text(b.Name)));
    LoadIcon(icon, b.AssetName());
    StatusFrameSprite(iconBackground, b.Rarity);
    Show(iconBackgroundAdd, rarityChange);
    if (rarityChange)
        StatusFrameSprite(iconBackgroundAdd, RarityPlus(b.Rarity, add.Rarity));
    StatusMarkers(b, isEquip, isProtect, isNew, isAntiEnemy);
    // Called with false as well, so a refill without a rarity change reaches it too.
    Tovrin1::Custom::ShowRarityRise(rarity, rarityChange);
    SetSprite(rarity, MenuHelper::getRaritySpriteName(b.Rarity));
    if (rarityAdd != nullptr) {
        rarityAdd->gameObject()->SetActive(rarityChange);
        rarityAdd->set_spriteName(MenuHelper::getRaritySpriteName(RarityPlus(b.Rarity, add.Rarity)));
    }
    SetText(level, String::Format(String(u"{0}/{1}"), Decimal(b.Level), Decimal(b.CurrentLimitLevel())));
    // One label serves two changes, and a raised limit goes before gained levels: LimitLevel 10
    // with Level 3 shows the 10, and the 3 shows only when LimitLevel is 0.
    SetText(levelAddValue, Change(add.LimitLevel != 0 ? add.LimitLevel : add.Level));
    SetText(hitPoint, Decimal(b.HitPoint));
    SetText(hitPointAddValue, Change(add.HitPoint));
    SetText(acceleration, Decimal(b.Acceleration));
    SetText(accelerationAddValue, Change(add.Acceleration));
    SetText(handling, Decimal(b.Handling));
    SetText(handlingAddValue, Change(add.Handling));
    // Only the first skill label is written.
    SetText(At(bikeSkill, 0), MenuHelper::getStringBikeSkillDescription(Text(b.SkillDescription()), true));
    SetText(defence, Decimal(b.Defence));
    // The defence changes hide their labels at 0, while the labels above stay and show whatever
    // ChangeText gives for 0.
    ShowLabel(defenceAddValue, add.Defence != 0);
    SetText(defenceAddValue, Change(add.Defence));
    // Element arrays shorter than the bike's show what they have.
    for (size_t i = 0; i < b.DefenceElement.size(); ++i) {
        ElementValue(At(defenceElement, int32_t(i)), b.DefenceElement[i]);
        // A change list shorter than the bike's elements counts as 0 for the rest: with four
        // elements and two changes, the last two change labels are hidden.
        const int64_t change = i < add.DefenceElement.size() ? add.DefenceElement[i] : 0;
        ShowLabel(At(defenceElementAddValue, int32_t(i)), change != 0);
        SetText(At(defenceElementAddValue, int32_t(i)), Change(change));
    }
    for (size_t i = 0; i < b.VeylElementCompatibility.size(); ++i)
        if (Obj<UISprite> s = At(veylCompatibilitySprite, int32_t(i))) {
            // Only a compatibility above 0 shows its sprite. The name is set either way, and the
            // object is switched on again by a later refill with a higher value.
            s->gameObject()->SetActive(b.VeylElementCompatibility[i] > 0);
            s->set_spriteName(MenuHelper::getVeylCompatibilitySpriteName(b.VeylElementCompatibility[i]));
        }
    Tovrin1::Custom::FillAntiEnemyPeriod({antiEnemyDescription, antiEnemyTarget, antiEnemyStartDate, antiEnemyEndDate},
                                         Text(b.AntiEnemyDescription), Text(b.AntiEnemyTarget), b.AntiEnemyStartDate,
                                         b.AntiEnemyEndDate, ServerTime());
    Show(overLimitObject, b.CompositionCount > 0);
    SetText(overLimitLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_OverLimit"),
                                           Decimal(b.CompositionCount)));
    // The same count can stand in several places of the panel, so each object and each label of
    // the arrays gets it.
    for (int32_t i = 0; i < Count(veylCompositionObject); ++i)
        Show(At(veylCompositionObject, i), b.VeylCompositionFrameCount > 0);
    for (int32_t i = 0; i < Count(veylCompositionLabel); ++i)
        SetText(At(veylCompositionLabel, i),
                String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_VeylCompose"),
                               Decimal(b.VeylCompositionFrameCount)));
    // Must come before the rows are made below, since each row takes its parameter and its number
    // from the position in this list. It sorts the panel's copy, not the caller's bike.
    b.sortVeylCompositionParams();
    // Shows what is left, not what is used: a limit of 10 with 3 compositions done gives 7.
    SetText(veylEndurance, String::Format(Localization::Get(u"Label_Menu_Common_Weapon_VeylEnduranceValue"),
                                          Decimal(b.VeylCompositionLimitCount - b.VeylCompositionCount)));
    SetText(veylFrame, String::Format(Localization::Get(u"Label_Menu_Common_Weapon_VeylFrameValue"),
                                      Decimal(b.VeylCompositionFrameCount), Decimal(b.VeylCompositionLimitFrameCount)));
    if (veylParent != nullptr) {
        const Obj<TavroEngine::Transform> t = veylParent->transform();
        // Removes the rows of an earlier fill, which would otherwise stay above the new ones.
        // Going from the last child to the first keeps the remaining indexes right even if a child
        // leaves the list at once.
        for (int32_t i = t->childCount() - 1; i >= 0; --i)
            TavroEngine::Object::Destroy(t->GetChild(i)->gameObject());
    }
    // One row per frame, free frames included; a parameter list shorter than the frames shows what it holds.
    for (int64_t i = 0; i < b.VeylCompositionLimitFrameCount && uint64_t(i) < b.VeylCompositionParams.size(); ++i)
        UI_VeylStatusItem::create(veylParent, b.VeylCompositionParams[size_t(i)], int32_t(i), AddVeylParamId, false,
                                  UI_VeylStatusItem::Form::Bike);
    // Has to follow the row loop, because the layout needs the new rows in place.
    if (veylScrollView != nullptr && veylParent != nullptr && veylParent->GetComponent<UIGrid>() != nullptr)
        TavroLibs::LoomUtils::resetScroll(veylScrollView, veylParent); // lays the rows out, the view at its top
    // With the buttons off, the view button stays visible but disabled, while the favourite button
    // disappears.
    if (viewButton != nullptr)
        viewButton->set_isEnabled(EnableButton);
    Show(favoriteButton, EnableButton);
    SetSprite(spriteFavoriteIcon, String(b.Protected ? u"icon_lock3" : u"icon_lock2"));
    // showTab indexes its table without a check, so the range is tested here. A value outside 0 to
    // 3 leaves the tabs as they are.
    if (int32_t(defaultTab) >= 0 && int32_t(defaultTab) <= 3)
        showTab(int32_t(defaultTab));
}

// Expects 0 to 3. The other tabs' objects are hidden first and the chosen tab's shown last, so an
// object listed under two tabs ends up visible when either of them is open.
void UI_BikeStatus::showTab(int32_t tab) {
    // The order has to match the values of DefaultTab, which are used as the index.
    const Array<GameObject>* tabs[4] = {&baseStatus, &specialStatus, &antiEnemyStatus, &veylStatus};
    for (int32_t i = 0; i < 4; ++i)
        if (i != tab)
            for (int32_t k = 0; k < Count(*tabs[i]); ++k)
                Show(At(*tabs[i], k), false);
    for (int32_t k = 0; k < Count(*tabs[tab]); ++k)
        Show(At(*tabs[tab], k), true);
}

void UI_BikeStatus::showBaseStatus() {
    showTab(0);
}
void UI_BikeStatus::showSpecialStatus() {
    showTab(1);
}
void UI_BikeStatus::showAntiEnemyStatus() {
    showTab(2);
}
void UI_BikeStatus::showVeylStatus() {
    showTab(3);
}

void UI_BikeStatus::onClick_ViewBike() {
    Logger::info("Click => Custom_ViewBike");
    Select(u"Menu_Custom_Bike_View");
}

void UI_BikeStatus::onClick_Favorite() {
    Logger::info("Click => Custom_BikeFavorite");
    // There is no bike until setData has run.
    if (BikeData == nullptr)
        return;
    // The present mark decides the direction: a protected bike is asked about removing the mark,
    // an unprotected one about setting it.
    const bool cancel = BikeData->Protected;
    // The answer comes later, so the callback holds a handle it can test instead of a bare this.
    Obj<UI_BikeStatus> self(this);
    Tovrin1::Custom::AskFavouriteChange(cancel, [self] {
        if (self != nullptr)
            self->changeFavoriteBikeRequest();
    });
}

// Reached from the confirmed question and from the callback given to the failure handling. The
// mark is not touched here; it changes only with the reply.
void UI_BikeStatus::changeFavoriteBikeRequest() {
    // Made at the first request and used again by later ones.
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_BikeStatus>(this));
    // Hands over the shared record and not a copy, so the change made by the reply's handling is
    // seen in BikeData.
    Tovrin1::Network::RequestHelper::changeFavoriteBike(m_Listener, BikeData);
}

void UI_BikeStatus::onChangeFavoriteBike() {
    gv* g = gv::Instance();
    // The reply's handling has flipped the panel's record; the panel holds its own copy of the detail screen's bike,
    // so the mark goes to that bike too before it is shown again (else the panel and the result box would show the
    // mark as it was).
    if (g != nullptr && g->CustomSelectedBike != nullptr) {
        // The ids are compared because the selected bike may be another one by the time the reply
        // arrives; that bike must not take over this mark.
        if (BikeData != nullptr && g->CustomSelectedBike->Id == BikeData->Id)
            g->CustomSelectedBike->Protected = BikeData->Protected;
        // Refills without changes or an added veyl parameter and returns to the base tab. It
        // replaces BikeData, so the mark has to be copied before this call.
        setData(*g->CustomSelectedBike, nullptr, EnableButton, DefaultTab::BaseStatus, 0);
    }
    const bool now = BikeData != nullptr && BikeData->Protected;
    Tovrin1::Custom::ShowFavouriteResult(now);
}

void UI_BikeStatus::onChangeFavoriteBikeFailed(int errorCode) {
    Logger::warning("[UI_BikeStatus] the favourite change failed with " + std::to_string(errorCode));
    Obj<UI_BikeStatus> self(this);
    // Code 45 has a text of its own. The last argument sends the same request again when it is
    // run.
    Tovrin1::Custom::AnswerFailure(errorCode, {{45, u"Error_Bike_Not_Exist"}}, [self] {
        if (self != nullptr)
            self->changeFavoriteBikeRequest();
    });
}

// ---- the comparison -------------------------------------------------------------------------------------------

void UI_BikeStatusComparison::OnEnable() {
    // The popup over the bike list: Return changes to the chosen bike, Escape cancels; the list beneath sees
    // neither key, nor the kit's Return the bike cell tapped to open it.
    MenuController::RegisterDialogKeysOf<&UI_BikeStatusComparison::onClick_Change,
                                         &UI_BikeStatusComparison::onClick_Cancel>(
        MenuController::BackKeyReceiver::StatusComparison, this);
    // Runs at each showing, since the change and cancel buttons only deactivate the window and do
    // not destroy it.
    MenuController::DialogOpened();
}

void UI_BikeStatusComparison::Awake() {
    // Only the alpha is tested, so any fully transparent colour counts as unset, whatever its
    // other parts are.
    if (selectedButtonColor.a == 0)
        selectedButtonColor = TavroEngine::Color{1, 1, 0, 1};
    // The colours have to be read before a tab is highlighted; later, the highlight itself would
    // be stored as a button's normal colour.
    m_DefaultColors.clear();
    for (int32_t i = 0; i < Count(tabsButtonList); ++i) {
        Obj<UIButton> b = At(tabsButtonList, i);
        // A missing button still takes a place, in white, so that the colour index stays equal to
        // the button index.
        m_DefaultColors.push_back(b != nullptr ? b->defaultColor() : TavroEngine::Color{1, 1, 1, 1});
    }
}

Obj<GameObject> UI_BikeStatusComparison::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                                const Bike& before, const Bike& after, StatusDispType dispType) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_BikeStatusComparison"),
                                               String(u"UI_BikeStatusComparison"), parent, true);
    Obj<UI_BikeStatusComparison> window =
        go != nullptr ? go->GetComponent<UI_BikeStatusComparison>() : Obj<UI_BikeStatusComparison>();
    if (window == nullptr) {
        Logger::warning("[UI_BikeStatusComparison] the prefab carries no window");
        return go;
    }
    window->Target = target;
    window->setData(before, after);
    // The page is chosen last, after both panels have been built under their parents.
    window->setDispType(dispType);
    return go;
}

// Takes both bikes at once, because the page of differences needs the pair. The arguments are read
// again after the copies are made, so they must not be the window's own two records.
void UI_BikeStatusComparison::setData(const Bike& before, const Bike& after) {
    BeforeBikeData = std::make_shared<Bike>(before);
    AfterBikeData = std::make_shared<Bike>(after);
    // The panels are built only while neither exists; later calls refill them, which avoids a
    // second pair under the same parents.
    if (BeforeBikeWindow == nullptr && AfterBikeWindow == nullptr) {
        // The nested panels are raised by the window's own depth: with a window at 20, a prefab
        // depth of 1 becomes 21. Without a panel component d stays 0 and the prefab depths are
        // kept.
        int32_t d = 0;
        if (statusComparisonWindow != nullptr)
            if (Obj<UIPanel> p = statusComparisonWindow->GetComponent<UIPanel>())
                d = p->depth();
        // Both nested panels are for viewing only: no changes and the buttons off.
        BeforeBikeWindow = UI_BikeStatus::create(Target, equipedStatusParent, before, nullptr, false,
                                                 UI_BikeStatus::DefaultTab::BaseStatus, 0, d);
        AfterBikeWindow = UI_BikeStatus::create(Target, selectedStatusParent, after, nullptr, false,
                                                UI_BikeStatus::DefaultTab::BaseStatus, 0, d);
        for (const Obj<GameObject>& w : {BeforeBikeWindow, AfterBikeWindow})
            if (w != nullptr)
                w->transform()->set_localPosition(TavroEngine::Vector3{0, 0, 0});
    } else {
        const std::pair<Obj<GameObject>, const Bike*> panels[2] = {{BeforeBikeWindow, &before},
                                                                   {AfterBikeWindow, &after}};
        // A refill puts both panels back on the base tab and leaves their depths alone, as these
        // were already raised when the panels were made.
        for (const auto& [w, bike] : panels)
            if (w != nullptr)
                if (Obj<UI_BikeStatus> s = w->GetComponent<UI_BikeStatus>())
                    s->setData(*bike, nullptr, false, UI_BikeStatus::DefaultTab::BaseStatus, 0);
    }
    // Mind the letters: a is the after bike, whose values fill this page, and b is the before
    // bike, used for differences and never shown here.
    const Bike& a = *AfterBikeData;
    const Bike& b = *BeforeBikeData;
    SetText(name, Localization::Get(Text(a.Name)));
    LoadIcon(icon, a.AssetName());
    StatusFrameSprite(iconBackground, a.Rarity);
    StatusMarkers(a, isEquip, isProtect, isNew, isAntiEnemy);
    SetSprite(rarity, MenuHelper::getRaritySpriteName(a.Rarity));
    SetText(level, String::Format(String(u"{0}/{1}"), Decimal(a.Level), Decimal(a.CurrentLimitLevel())));
    SetText(hitPoint, Decimal(a.HitPoint));
    SetText(hitPointAddValue, Difference(a.HitPoint, b.HitPoint));
    SetText(acceleration, Decimal(a.Acceleration));
    SetText(accelerationAddValue, Difference(a.Acceleration, b.Acceleration));
    SetText(handling, Decimal(a.Handling));
    SetText(handlingAddValue, Difference(a.Handling, b.Handling));
    SetText(defence, Decimal(a.Defence));
    // Equal defence hides the label, as the panel does for a change of 0.
    ShowLabel(defenceAddValue, a.Defence != b.Defence);
    SetText(defenceAddValue, Difference(a.Defence, b.Defence));
    for (size_t i = 0; i < a.DefenceElement.size(); ++i) {
        ElementValue(At(defenceElement, int32_t(i)), a.DefenceElement[i]);
        // An element the before bike lacks counts as 0, so a fourth element of 25 against a bike
        // with three is compared as 25 to 0.
        const int64_t was = i < b.DefenceElement.size() ? b.DefenceElement[i] : 0;
        ShowLabel(At(defenceElementAddValue, int32_t(i)), a.DefenceElement[i] != was);
        SetText(At(defenceElementAddValue, int32_t(i)), Difference(a.DefenceElement[i], was));
    }
    Show(overLimitObject, a.CompositionCount > 0);
    SetText(overLimitLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_OverLimit"),
                                           Decimal(a.CompositionCount)));
    Show(veylCompositionObject, a.VeylCompositionFrameCount > 0);
    SetText(veylCompositionLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_VeylCompose"),
                                                 Decimal(a.VeylCompositionFrameCount)));
}

// Shows exactly one of the three pages.
void UI_BikeStatusComparison::setDispType(StatusDispType t) {
    DispType = t;
    Show(equipedStatusParent, t == StatusDispType::Before);
    Show(selectedStatusParent, t == StatusDispType::After);
    Show(statusComparisonWindow, t == StatusDispType::Comparision);
    // The enum value doubles as the tab index, so tabsButtonList must be in the order before,
    // comparison, after.
    changeButtonColor(int32_t(t));
}

void UI_BikeStatusComparison::changeButtonColor(int32_t index) {
    for (int32_t i = 0; i < Count(tabsButtonList); ++i) {
        Obj<UIButton> b = At(tabsButtonList, i);
        if (b == nullptr)
            continue;
        // Each call sets all the buttons, so the tab chosen earlier loses its highlight. A button
        // without a stored colour keeps the one it has.
        if (i == index)
            b->set_defaultColor(selectedButtonColor);
        else
            b->set_defaultColor(size_t(i) < m_DefaultColors.size() ? m_DefaultColors[size_t(i)] : b->defaultColor());
    }
}

// Closes the window before telling the owner, so a handler that shows it again is not undone by
// the hiding. An owner without such a method is accepted, and with no owner the window just
// closes.
void UI_BikeStatusComparison::onClick_Change() {
    gameObject()->SetActive(false);
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_StatusComparisonChange"),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}

// Sends the owner nothing. The window keeps its panels and bikes, ready to be shown again.
void UI_BikeStatusComparison::onClick_Cancel() {
    gameObject()->SetActive(false);
}
