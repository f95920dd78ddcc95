/*
 * Runs a strengthening visit: it obtains a normal or bulk preview, shows its cost, rate and
 * materials, reads the tickets held, and works out what is short before any request is sent.
 * Control goes from onEnter through preComposition and onPreComposition to setPreview; Update then
 * waits for the material rows and asks for the consumption list, whose answer fills the ticket
 * counts and Short. The click handlers read those results to pick a window, an error box or a
 * confirmation, and a confirmed way reaches sendRequest. Both previews and the bulk mode live in
 * gv, so each preview answer is filed and read back by that mode.
 */
#include "game/custom/UI_Custom_StrengthenScreen.h"

#include "engine/script/api/Time.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/UI_Fever.h"
#include "game/custom/UI_StrengthenMaterialItem.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/GlobalFilter.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/RowMessage.h"
#include "game/menu/grids/IconMessageBox.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/sys/NowLoading.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIToggle.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Item;
using Tovrin1::Network::PreCompositionResponse;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;
using Frame_ = Tovrin1::Custom::CompositionFrame;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_StrengthenScreen, "", "Tovrin1.dll") {
    using S = UI_Custom_StrengthenScreen;
    klass.Fields<&S::successValue, &S::costValue, &S::statusParent, &S::materialScrollView, &S::materialParent,
                 &S::scrollsign, &S::feverParent, &S::feverPosition, &S::direction, &S::directionSecond, &S::windowList,
                 &S::initialWindowTicketIcons, &S::initialWindowTicketIconBackgrounds, &S::initialWindowTicketRarities,
                 &S::initialWindowTicketCountValues, &S::buttonLabel, &S::buttonSpriteList,
                 &S::processSelectWindowTicketIcons, &S::processSelectWindowTicketIconBackgrounds,
                 &S::processSelectWindowTicketRarities, &S::processSelectWindowTicketCountValues,
                 &S::processSelectWindowStrengthenMaterialTicketNeedCountValue, &S::shortageItemList,
                 &S::shortageItemNames, &S::shortageItemCounts, &S::shortageItemKor, &S::shortageGrid, &S::notShortageDescription,
                 &S::descriptionStrengthenMaterialTicket, &S::descriptionNotUseTicket,
                 &S::strengthenMaterialTicketButtonSpriteList, &S::strengthenTicketButtonSpriteList,
                 &S::notUseTicketButtonSpriteList, &S::bulkButton, &S::bulkLabel, &S::bulkComposition>();
    klass.Method<&S::Update>();
    klass.Method<&S::onClick_Execute>();
    klass.Method<&S::onClick_BulkComposition>();
    klass.Method<&S::onClick_SelectNeedMaterial>();
    klass.Method<&S::onClick_SelectStrengthenTicket>();
    klass.Method<&S::onClick_SelectStrengthenMaterialTicket>();
    klass.Method<&S::onClick_MaterialIcon>();
    klass.Method<&S::onChargeFeverGauge>();
    klass.Method<&S::onClick_Back>();
}

// Passes the preview's answer on to the screen. Both callbacks test m_Screen first, so an answer
// that finds no screen is dropped.
class UI_Custom_StrengthenScreen::Listener : public Tovrin1::Network::PreCompositionListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_StrengthenScreen> screen) : m_Screen(std::move(screen)) {}
    void onPreComposition(PreCompositionResponse* response) override {
        // The listener gets a bare pointer, while gv keeps the preview well past this callback, so
        // the response is copied into a shared object.
        if (m_Screen != nullptr && response != nullptr)
            m_Screen->onPreComposition(std::make_shared<PreCompositionResponse>(*response));
    }
    void onPreCompositionFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onPreCompositionFailed(code);
    }

private:
    Obj<UI_Custom_StrengthenScreen> m_Screen;
};

namespace {
constexpr int32_t kExecuteStrengthen = 2; // GameEnum's CustomExecuteType

// Exactly entry `index` of a look list active.
void ShowOnly(const Ref<System::Array<Obj<UISprite>>>& list, int32_t index) {
    // Null entries are skipped but keep their position. An index outside the list turns every look
    // off: index 3 on a list of three leaves none active.
    for (int32_t i = 0; i < Count(list); ++i)
        if (Obj<UISprite> s = At(list, i))
            s->gameObject()->SetActive(i == index);
}
// A usable (0) or unusable (1) look pair.
void ShowPair(const Ref<System::Array<Obj<UISprite>>>& pair, bool usable) {
    ShowOnly(pair, usable ? 0 : 1);
}
// The login's values of the ticket rows: the material ticket, the item kind's ticket, the general ticket.
const gv::ItemDescription& TicketValues(int32_t i, GameEnum::MaterialType itemKind) {
    // The function returns a reference, so the empty description must be static to outlive the
    // call.
    static const gv::ItemDescription none;
    const gv* g = gv::Instance();
    if (g == nullptr)
        return none;
    // Only row 1 depends on the item kind, and any kind other than the weapon's ticket gets the
    // bike's values.
    if (i == 1)
        return itemKind == GameEnum::MaterialType::WeaponStrengthenTicket ? g->WeaponStrengthenTicket
                                                                          : g->BikeStrengthenTicket;
    return i == 0 ? g->StrengthenMaterialTicket : g->StrengthenTicket;
}
} // namespace

void UI_Custom_StrengthenScreen::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    const gv* g = gv::Instance();
    Ticket.reset();
    Frame->resetVisit();
    Frame->directionSecond = directionSecond;
    // Cleared together with Short, so that nothing read on an earlier visit counts as this visit's
    // result; onClick_Execute refuses to act while this is false.
    IsConsumptionRead = false;
    Short = {};
    // The mode is kept in gv and not reset here, so the screen opens in the mode last chosen.
    const bool bulk = g != nullptr && g->IsBulkStrengthen;
    setExecuteButtonLabel(bulk);
    // The screen object is kept between visits: the tick follows this visit's mode, not the last one's.
    if (bulkComposition != nullptr)
        bulkComposition->set_isChecked(bulk);
    // Without an item no preview is asked for and fadeInLatch is never reached, so the fade-in has
    // to be started here.
    if (!hasItem()) {
        Logger::warning("[Strengthen] no item selected");
        changeWindow(WindowKind::Initial);
        startFadeIn();
        return;
    }
    // When gv already holds this preview, the whole of onPreComposition runs inside this call,
    // before the window is switched.
    preComposition(bulk);
    changeWindow(WindowKind::Initial);
}

// Switches to the given mode and shows its preview, from gv if one is held there, else from the
// server. Slot 0 holds the normal preview and slot 1 the bulk one.
void UI_Custom_StrengthenScreen::preComposition(bool isBulk) {
    gv* g = gv::Instance();
    if (g == nullptr || !hasItem())
        return;
    // Must be set before either path below: onPreComposition chooses the slot to fill, and
    // getPreCompositionResponse the one to show, by this flag.
    g->IsBulkStrengthen = isBulk;
    const size_t slot = isBulk ? 1 : 0;
    // A missing or too small array, an empty slot and a response that previewOf cannot read all
    // lead to a new request.
    if (g->PreCompositionResult != nullptr && g->PreCompositionResult->size() > slot &&
        (*g->PreCompositionResult)[slot] != nullptr && previewOf(*(*g->PreCompositionResult)[slot])) {
        IsDispNowLoading = false;
        // The pointer is passed by value, so storing it back into the slot it came from does no
        // harm.
        onPreComposition((*g->PreCompositionResult)[slot]); // this visit's preview
        return;
    }
    // A preview from the server: the player waits on it, so the material rows' wait shows the loading indicator.
    IsDispNowLoading = true;
    // One listener serves all requests of this screen, and is made at the first one.
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_StrengthenScreen>(this));
    // Stays empty for the normal mode, so is_bulk is sent only when it applies.
    std::optional<ReplyMap> addition;
    if (isBulk) {
        ReplyMap bulk;
        bulk.Set("is_bulk", int64_t(1));
        addition = std::move(bulk);
    }
    RequestHelper::preComposition(m_Listener, itemId(), customCategory(), kExecuteStrengthen, addition);
}

// Gives the preview that the screen should show and act on, which is not always that of the chosen
// mode. The pointer is owned by gv's array, so it must not be kept across a new preview, and it is
// null while the chosen slot is empty.
PreCompositionResponse* UI_Custom_StrengthenScreen::getPreCompositionResponse() const {
    const gv* g = gv::Instance();
    if (g == nullptr || g->PreCompositionResult == nullptr || g->PreCompositionResult->size() < 2)
        return nullptr;
    PreCompositionResponse* bulk = (*g->PreCompositionResult)[1].get();
    // A bulk preview that adds no level falls back to the normal one.
    const std::optional<PreviewValues> bulkValues = bulk != nullptr ? previewOf(*bulk) : std::nullopt;
    // In bulk mode a bulk preview with level 3 is returned, while one with level 0 gives slot 0
    // instead.
    if (g->IsBulkStrengthen && bulkValues && bulkValues->level != 0)
        return bulk;
    return (*g->PreCompositionResult)[0].get();
}

// Common end of both ways a preview arrives, from the server or from gv. An answer that comes
// while the screen is inactive is dropped without being stored.
void UI_Custom_StrengthenScreen::onPreComposition(std::shared_ptr<PreCompositionResponse> response) {
    gv* g = gv::Instance();
    if (g == nullptr || response == nullptr || !gameObject()->activeSelf())
        return;
    if (g->PreCompositionResult == nullptr || g->PreCompositionResult->size() < 2) {
        // Both slots start null; the mode whose preview has not come yet keeps its null.
        g->PreCompositionResult = std::make_shared<std::vector<std::shared_ptr<PreCompositionResponse>>>(2);
    }
    (*g->PreCompositionResult)[g->IsBulkStrengthen ? 1 : 0] = std::move(response);
    setInitialWindow();
    // Looked up again rather than using the response just stored, since a bulk preview may give
    // way to the normal one. setPreview needs a readable preview, and this is where that is
    // checked.
    if (PreCompositionResponse* shown = getPreCompositionResponse(); shown != nullptr && previewOf(*shown))
        setPreview(*shown);
    createCommonObject();
    // Called here and again once the consumption list is in; Frame->arrive() decides at which call
    // the fade-in starts.
    fadeInLatch();
}

void UI_Custom_StrengthenScreen::onPreCompositionFailed(int errorCode) {
    Logger::warning("[Strengthen] the preview failed with " + std::to_string(errorCode));
    Obj<UI_Custom_StrengthenScreen> self(this);
    // No known errors are passed for the preview. The callback asks again in the mode gv holds
    // when it runs, not the one of the failed request.
    Tovrin1::Custom::AnswerFailure(errorCode, {}, [self] {
        if (self != nullptr)
            if (const gv* g = gv::Instance())
                self->preComposition(g->IsBulkStrengthen);
    });
}

// Precondition: previewOf(response) has a value, as it is dereferenced here without a test.
void UI_Custom_StrengthenScreen::setPreview(const PreCompositionResponse& response) {
    const PreviewValues values = *previewOf(response);
    showStatus(response);
    SetText(successValue, successText(response.GreatSuccessProb));
    SetText(costValue, MenuHelper::getKorString(values.cost));
    if (costValue != nullptr)
        costValue->set_color(MenuHelper::getNecessaryCostTextColor(values.cost));
    // Stands in for a preview without materials, so the widgets are still made, from an empty
    // list.
    static const std::vector<Tovrin1::Model::EquipmentCompositionMaterial> none;
    Frame->makeMaterialWidgets(materialParent, gameObject(), values.materials != nullptr ? *values.materials : none);
    TavroLibs::LoomUtils::resetScroll(materialScrollView, materialParent);
    // A new item's list starts at its top, so its sign may show again.
    if (scrollsign != nullptr)
        scrollsign->startDisp();
    // The consumption list follows once every material's row is known (Update).
    IsConsumptionRead = false;
    // Put up last, and held until the consumption list succeeds or fails. IsDispNowLoading, set in
    // preComposition, decides between the loading indicator and the plain filter.
    cover();
}

void UI_Custom_StrengthenScreen::cover() {
    // One cover at a time: a second preview (the bulk toggle) before the list came replaces the first, so the
    // counted loading indicator is not left shown.
    uncover();
    if (IsDispNowLoading) {
        if (Obj<NowLoading> loading = NowLoading::Instance()) {
            // m_Cover is set only after something was really shown, so uncover never hides an
            // indicator that this screen did not raise.
            loading->show();
            m_Cover = Cover::Loading;
        }
    } else if (Obj<GlobalFilter> filter = GlobalFilter::Instance()) {
        filter->show(false);
        m_Cover = Cover::Filter;
    }
}

void UI_Custom_StrengthenScreen::uncover() {
    // Only the cover this screen put up: hiding the counted indicator unasked would take down another call's.
    if (m_Cover == Cover::Loading) {
        if (Obj<NowLoading> loading = NowLoading::Instance())
            loading->hide();
    } else if (m_Cover == Cover::Filter) {
        if (Obj<GlobalFilter> filter = GlobalFilter::Instance())
            filter->hide();
    }
    // Cleared even if the instance is gone by now, which makes a second uncover a no-op.
    m_Cover = Cover::None;
}

void UI_Custom_StrengthenScreen::Update() {
    // While the presentation runs, nothing else is advanced; its end moves on to the result menu.
    if (Frame->IsRunDirection) {
        if (Frame->directionDone())
            endDirection();
        return;
    }
    // Past this point there is an item, a readable preview and no list asked for yet, so the steps
    // below happen once per preview.
    if (!hasItem() || IsConsumptionRead || getPreCompositionResponse() == nullptr ||
        !previewOf(*getPreCompositionResponse()))
        return;
    // The shortage is worked out from the data of the material rows, so the list is not requested
    // until step() reports true.
    if (!Frame->step())
        return;
    // Marks the list as asked for, not as arrived. Set before the request so that the next tick
    // does not send a second one.
    IsConsumptionRead = true;
    Obj<UI_Custom_StrengthenScreen> self(this);
    RequestHelper::getConsumptionItemList({[self](std::vector<Item> list) {
                                               if (self != nullptr)
                                                   self->onGetConsumptionItemList(std::move(list));
                                           },
                                           [self] {
                                               if (self != nullptr)
                                                   self->onGetConsumptionItemListFailed();
                                           }});
}

void UI_Custom_StrengthenScreen::onGetConsumptionItemList(std::vector<Item> list) {
    // Done before the early return below, so the cover comes down even when there is no preview to
    // compare with.
    uncover();
    PreCompositionResponse* preview = getPreCompositionResponse();
    const std::optional<PreviewValues> values = preview != nullptr ? previewOf(*preview) : std::nullopt;
    if (!values)
        return;
    // Every ticket kind starts at 0 on each read: a ticket spent on an earlier visit is not offered again.
    Frame->readTickets(list, itemTicketKind());
    // A reference into Frame, so it shows the counts that readTickets has just stored. The labels
    // follow the row order of TicketValues: material ticket, item kind's ticket, general ticket.
    const Tovrin1::Custom::TicketCounts& t = Frame->Tickets;
    SetText(At(initialWindowTicketCountValues, 0), Decimal(t.strengthenMaterial));
    SetText(At(initialWindowTicketCountValues, 1), Decimal(t.itemKind));
    SetText(At(initialWindowTicketCountValues, 2), Decimal(t.general));
    std::vector<Tovrin1::Custom::NeededMaterial> needed;
    if (values->materials != nullptr)
        for (const auto& m : *values->materials)
            needed.push_back({m.ItemId.value_or(""), m.Count});
    const User* my = My();
    // Compares the preview shown with what is held; a missing user counts as holding 0 Kor. The
    // process-select window and the click handlers rely on this result until the next list is
    // read.
    Short = Tovrin1::Custom::ShortageOf(my != nullptr ? my->Kor : 0, values->cost, needed,
                                        Frame->MaterialDataDictionary, t.strengthenMaterial);
    // The look is an index into buttonSpriteList, and 0 is the only one that leaves the bulk
    // button enabled and white.
    const int32_t look = Tovrin1::Custom::ExecuteLook(Short, t);
    ShowOnly(buttonSpriteList, look);
    if (bulkButton != nullptr)
        bulkButton->set_isEnabled(look == 0);
    if (bulkLabel != nullptr)
        bulkLabel->set_color(look == 0 ? TavroEngine::Color::white() : TavroEngine::Color::grey());
    fadeInLatch();
}

void UI_Custom_StrengthenScreen::onGetConsumptionItemListFailed() {
    // The cover must come down on this path too. IsConsumptionRead stays true, so Update does not
    // repeat the request by itself; the next preview clears the flag.
    uncover();
    Tovrin1::Custom::AnswerReadFailure();
}

void UI_Custom_StrengthenScreen::fadeInLatch() {
    if (Frame->arrive())
        startFadeIn();
}

void UI_Custom_StrengthenScreen::setInitialWindow() {
    // The icons come from gv's ticket values and not from the consumption list, so they can be set
    // before the counts are known.
    for (int32_t i = 0; i < 3; ++i)
        Frame_::setTicketIcon(At(initialWindowTicketIcons, i), At(initialWindowTicketIconBackgrounds, i),
                              At(initialWindowTicketRarities, i), TicketValues(i, itemTicketKind()));
}

void UI_Custom_StrengthenScreen::createCommonObject() {
    // This runs with every preview, so the old gauge is cleared first; otherwise each bulk switch
    // would add another.
    ClearChildren(feverParent);
    UI_Fever::create(feverParent, feverPosition, gameObject());
}

// The value of WindowKind is the index into windowList, so the order of that list must match the
// enum. The process-select window is refilled each time it opens, from the Short and Tickets of
// that moment.
void UI_Custom_StrengthenScreen::changeWindow(WindowKind window) {
    for (int32_t i = 0; i < Count(windowList); ++i)
        if (Obj<GameObject> w = At(windowList, i))
            w->SetActive(i == int32_t(window));
    if (window == WindowKind::ProcessSelect)
        setProcessSelectWindow();
}

void UI_Custom_StrengthenScreen::setProcessSelectWindow() {
    for (int32_t i = 0; i < 3; ++i)
        Frame_::setTicketIcon(At(processSelectWindowTicketIcons, i), At(processSelectWindowTicketIconBackgrounds, i),
                              At(processSelectWindowTicketRarities, i), TicketValues(i, itemTicketKind()));
    setShortageItemList();
    const Tovrin1::Custom::TicketCounts& t = Frame->Tickets;
    // Shown only when neither material nor Kor is missing.
    Show(notShortageDescription, !Short.materialShort && !Short.korShort);
    SetText(At(processSelectWindowTicketCountValues, 0), Decimal(t.strengthenMaterial));
    SetText(At(processSelectWindowTicketCountValues, 1), Decimal(t.itemKind));
    SetText(At(processSelectWindowTicketCountValues, 2), Decimal(t.general));
    SetText(processSelectWindowStrengthenMaterialTicketNeedCountValue, Decimal(Short.materialTicketNeed));
    // Needs Kor, enough tickets and something for them to replace: with materialTicketNeed 0 the
    // unusable look appears however many tickets are held.
    ShowPair(strengthenMaterialTicketButtonSpriteList,
             !Short.korShort && !Short.materialTicketShort && Short.materialTicketNeed > 0);
    // One ticket of either kind is enough; Kor and material play no part in this way.
    ShowPair(strengthenTicketButtonSpriteList, t.general > 0 || t.itemKind > 0);
    ShowPair(notUseTicketButtonSpriteList, !Short.korShort && !Short.materialShort);
    // A material shortage takes precedence over a Kor shortage in this text, so with both short
    // only the material is named.
    SetText(descriptionNotUseTicket,
            Localization::Get(Short.materialShort ? u"Error_Material_Not_Enough"
                              : Short.korShort    ? u"Error_Kor_Not_Enough"
                                                  : u"Label_Menu_Custom_ProcessSelect_Description_NotUseTicket"));
    SetText(
        descriptionStrengthenMaterialTicket,
        Localization::Get(Short.materialTicketNeed != 0
                              ? u"Label_Menu_Custom_ProcessSelect_Description_StrengthenMaterialTicket"
                              : u"Label_Menu_Custom_ProcessSelect_Description_StrengthenMaterialTicket_Not_Shortage"));
}

// Fills the shortage rows for the preview shown. The last row is kept for Kor and the ones before
// it are for materials: with four rows, materials use 0 to 2 and Kor uses 3.
void UI_Custom_StrengthenScreen::setShortageItemList() {
    const PreCompositionResponse* preview = getPreCompositionResponse();
    const int32_t rows = Count(shortageItemList);
    const std::optional<PreviewValues> values = preview != nullptr ? previewOf(*preview) : std::nullopt;
    // With no preview, no materials or no rows, the rows stay as they were last set.
    if (!values || values->materials == nullptr || rows == 0)
        return;
    std::vector<Tovrin1::Custom::NamedMaterial> needed;
    for (const auto& m : *values->materials)
        needed.push_back({m.ItemId.value_or(""), m.Name, m.Count});
    // The count passed leaves out the Kor row, so that materials cannot take its place.
    const std::vector<Tovrin1::Custom::ShortageRow> shortages =
        Tovrin1::Custom::ShortageRowsOf(needed, Frame->MaterialDataDictionary, rows - 1);
    int32_t index = 0;
    for (const Tovrin1::Custom::ShortageRow& r : shortages) {
        Show(At(shortageItemList, index), true);
        // A material not yet obtained gets the general unacquired label instead of its name,
        // though its missing count is still shown.
        SetText(At(shortageItemNames, index), r.obtained ? Localization::Get(Decimal(r.nameKey))
                                                         : Localization::Get(u"Label_Common_UnacquiredItemName"));
        SetText(At(shortageItemCounts, index), Decimal(r.missing));
        ++index;
    }
    // Hides rows left from an earlier, longer list: with four rows and one shortage, rows 1 and 2
    // are switched off.
    for (int32_t i = index; i < rows - 1; ++i)
        Show(At(shortageItemList, i), false);
    Show(At(shortageItemList, rows - 1), Short.korShort);
    if (Short.korShort) {
        const User* my = My();
        // The missing part, not the full cost: a cost of 5000 with 1200 held shows 3800.
        SetText(shortageItemKor, MenuHelper::getKorString(values->cost - (my != nullptr ? my->Kor : 0)));
    }    TavroLibs::LoomUtils::reposition(shortageGrid);
}

void UI_Custom_StrengthenScreen::onClick_Execute() {
    Logger::info("Click => Custom_Strengthen_Execute");
    // Until this preview's rows and tickets are read the shortage flags are the last preview's (a bulk switch reloads
    // while the screen stays shown): acting on them could confirm a way that no longer holds.
    if (!Frame->IsFadeIn || IsConsumptionRead == false)
        return;
    // Comes after the guard above, so a click that is refused does not move the tutorial on.
    if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance())
        tutorial->showNextStep();
    if (Obj<IconMessageBox> box = IconMessageBox::Instance())
        box->IsTutorialNotHide = true;
    const bool tutorial = tutorialStage();
    const gv* g = gv::Instance();
    using R = Tovrin1::Custom::ExecuteRoute;
    // The choice is made from the tutorial stage, the bulk mode, the tickets and the shortages
    // together; the cases only carry it out. The confirmation from here is always the material
    // way, as ticket ways are picked in the process-select window.
    switch (Tovrin1::Custom::ExecuteRouteOf(tutorial, g != nullptr && g->IsBulkStrengthen, Frame->Tickets, Short)) {
    case R::ProcessSelect:
        changeWindow(WindowKind::ProcessSelect);
        break;
    case R::KorShortBox:
        Frame_::errorBox(u"Error_Kor_Not_Enough");
        break;
    case R::MaterialShortBox:
        Frame_::errorBox(u"Error_Material_Not_Enough");
        break;
    case R::ConfirmMaterial:
        strengthenConfirm(ProcessSelectType::NeedMaterial);
        break;
    }
}

void UI_Custom_StrengthenScreen::onClick_BulkComposition() {
    Logger::info("Click => Custom_Strengthen_Bulk");
    const gv* g = gv::Instance();
    // Flips the stored mode instead of reading the toggle, so the tick and the mode agree only
    // while each click is handled exactly once.
    const bool bulk = !(g != nullptr && g->IsBulkStrengthen);
    setExecuteButtonLabel(bulk);
    // A mode already previewed is shown from gv at once; otherwise this sends a request.
    preComposition(bulk);
}

void UI_Custom_StrengthenScreen::setExecuteButtonLabel(bool isChecked) {
    SetText(buttonLabel, Localization::Get(isChecked ? texts().executeBulk : texts().execute));
}

void UI_Custom_StrengthenScreen::onClick_SelectNeedMaterial() {
    Logger::info("Click => Custom_Strengthen_NeedMaterial");
    // Kor is tested first, so with both short only the Kor box opens.
    if (Short.korShort)
        Frame_::errorBox(u"Error_Kor_Not_Enough");
    else if (Short.materialShort)
        Frame_::errorBox(u"Error_Material_Not_Enough");
    else
        strengthenConfirm(ProcessSelectType::NeedMaterial);
}

void UI_Custom_StrengthenScreen::onClick_SelectStrengthenTicket() {
    Logger::info("Click => Custom_Strengthen_StrengthenTicket");
    // Kor is not tested, since this way depends on tickets alone.
    if (Frame->Tickets.general <= 0 && Frame->Tickets.itemKind <= 0)
        Frame_::errorBox(u"Error_StrengthenTicket_Not_Enough");
    else
        strengthenConfirm(ProcessSelectType::StrengthenTicket);
}

void UI_Custom_StrengthenScreen::onClick_SelectStrengthenMaterialTicket() {
    Logger::info("Click => Custom_Strengthen_StrengthenMaterialTicket");
    // The order decides which box appears: Kor, then too few tickets, then nothing to replace. The
    // last test stops a confirmation for zero tickets when no material is missing.
    if (Short.korShort)
        Frame_::errorBox(u"Error_Kor_Not_Enough");
    else if (Short.materialTicketShort)
        Frame_::errorBox(u"Error_StrengthenMaterialTicket_Not_Enough");
    else if (Short.materialTicketNeed == 0)
        Frame_::errorBox(u"Error_Material_Not_Shortage");
    else
        strengthenConfirm(ProcessSelectType::StrengthenMaterialTicket);
}

void UI_Custom_StrengthenScreen::onClick_MaterialIcon(Ref<RowMessage> row) {
    const std::shared_ptr<Tovrin1::Model::Item> item = row != nullptr ? row->Row<Tovrin1::Model::Item>() : nullptr;
    if (item == nullptr)
        return;
    // Stored before the menu is selected, so the chosen material is in place when that menu opens.
    if (gv* g = gv::Instance())
        g->CustomSelectedMaterial = item;
    Select(u"Menu_Custom_Material_Selected");
}

void UI_Custom_StrengthenScreen::onChargeFeverGauge(int32_t value) {
    // The gauge's answer is the bare rate; the localised preview wording returns with the next preview.
    SetText(successValue, String::Format(String(u"{0}%"), Decimal(value)));
}

String UI_Custom_StrengthenScreen::successText(int32_t percent) const {
    // Plain form of the rate, 30 giving "30%". setPreview goes through this method, whereas
    // onChargeFeverGauge builds its text itself.
    return String::Format(String(u"{0}%"), Decimal(percent));
}

const UI_Custom_StrengthenScreen::Texts& UI_Custom_StrengthenScreen::texts() const {
    // Static because callers keep the returned reference beyond the call, as strengthenConfirm
    // does.
    static const Texts none{u"", u"", u"", u""};
    return none;
}

String UI_Custom_StrengthenScreen::itemName() const {
    return String::Empty();
}

// This body drops the callback, so a confirmation leads to no request unless the item kind
// supplies its own box.
void UI_Custom_StrengthenScreen::confirmItem(const String&, const String&, const char16_t*, std::function<void()>) {}

// Builds the ticket item for a request. The material and general tickets are taken from gv
// directly; any other kind goes through row 1 of TicketValues, which separates weapon from bike.
// Without gv the result is an empty item.
Item UI_Custom_StrengthenScreen::ticketFor(GameEnum::MaterialType kind) const {
    const gv* g = gv::Instance();
    using MT = GameEnum::MaterialType;
    if (g == nullptr)
        return Item();
    return Frame_::ticketItem(kind, kind == MT::StrengthenMaterialTicket ? g->StrengthenMaterialTicket
                                    : kind == MT::StrengthenTicket       ? g->StrengthenTicket
                                                                         : TicketValues(1, kind));
}

void UI_Custom_StrengthenScreen::strengthenConfirm(ProcessSelectType type) {
    if (!hasItem())
        return;
    // Remembered so that onStrengthenFailed can repeat the same way.
    SelectedProcess = type;
    const String name = itemName();
    const String level = Decimal(itemLevel());
    const Texts& t = texts();
    // The category and the way are cast by number, so the values of customCategory() and
    // ProcessSelectType must stay equal to those of StrengthenKind and StrengthenWay.
    const char16_t* key =
        Tovrin1::Custom::StrengthenConfirmKey(Tovrin1::Custom::StrengthenKind(customCategory()),
                                              Tovrin1::Custom::StrengthenWay(type), Frame->Tickets.itemKind);
    // The material tickets' text names the pieces they stand in for as well.
    const String message = type == ProcessSelectType::StrengthenMaterialTicket
                               ? String::Format(Localization::Get(key), name, level, Decimal(Short.materialTicketNeed))
                               : String::Format(Localization::Get(key), name, level);
    Obj<UI_Custom_StrengthenScreen> self(this);
    // The callback may run long after this method has returned, so it holds its own handle to the
    // screen and tests it before sending.
    confirmItem(Localization::Get(t.caption), message, t.yes, [self, type] {
        if (self != nullptr)
            self->strengthenRequest(type);
    });
}

void UI_Custom_StrengthenScreen::strengthenRequest(ProcessSelectType type) {
    // Read again at this point rather than handed over from the confirmation, so the level sent is
    // that of the preview now in force.
    const PreCompositionResponse* preview = getPreCompositionResponse();
    const std::optional<PreviewValues> values = preview != nullptr ? previewOf(*preview) : std::nullopt;
    if (!hasItem() || !values)
        return;
    using MT = GameEnum::MaterialType;
    // An empty Ticket makes the pointer given to sendRequest null, which is how the material way
    // differs from the ticket ways.
    if (type == ProcessSelectType::NeedMaterial)
        Ticket.reset();
    else if (type == ProcessSelectType::StrengthenTicket)
        // The item kind's ticket while any is held, else the general one.
        Ticket =
            std::make_shared<Item>(ticketFor(Frame->Tickets.itemKind > 0 ? itemTicketKind() : MT::StrengthenTicket));
    else
        Ticket = std::make_shared<Item>(ticketFor(MT::StrengthenMaterialTicket));
    // Ticket stays the owner; the bare pointer holds only until Ticket is next replaced.
    sendRequest(values->level, Ticket.get());
}

void UI_Custom_StrengthenScreen::onStrengthened(const Tovrin1::Custom::CompositionFrame::MakePresentation& presentation) {
    // Only starts the presentation. Update watches for its end, and onClick_Back can cut it short.
    Frame->startDirection(presentation);
}

void UI_Custom_StrengthenScreen::onStrengthenFailed(int errorCode) {
    Logger::warning("[Strengthen] the strengthening failed with " + std::to_string(errorCode));
    Obj<UI_Custom_StrengthenScreen> self(this);
    // A repeat runs strengthenRequest anew, so the ticket is chosen again from the counts then
    // held, without another confirmation.
    Tovrin1::Custom::AnswerFailure(errorCode, knownErrors(), [self] {
        if (self != nullptr)
            self->strengthenRequest(self->SelectedProcess);
    });
}

// Reached from Update when the presentation is done, or from onClick_Back while it still runs. The
// screen is made fully transparent before the result menu is selected.
void UI_Custom_StrengthenScreen::endDirection() {
    set_Alpha(0);
    Frame->endDirection();
    Select(resultMenu());
}

void UI_Custom_StrengthenScreen::onClick_Back() {
    Logger::info("Click => Custom_Strengthen_Back");
    // Read before anything changes; index 1 is WindowKind::ProcessSelect.
    const bool processWindow = Count(windowList) > 1 && At(windowList, 1) != nullptr && At(windowList, 1)->activeSelf();
    // The material rows belong to the initial window. Back from process-select returns to that
    // window, so they must survive there.
    if (!processWindow)
        ClearChildren(materialParent);
    NextTutorialStep();
    // Back during the presentation skips to the result instead of leaving, since the strengthening
    // has already succeeded.
    if (Frame->IsRunDirection) {
        endDirection();
        return;
    }
    if (processWindow) {
        changeWindow(WindowKind::Initial);
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_StrengthenScreen::onLeave(CompleteEventHandler handler) {
    // Removes the widgets made for this visit before the base class leaves. The previews and the
    // bulk mode in gv are not touched here.
    ClearChildren(materialParent);
    ClearChildren(feverParent);
    MenuContents::onLeave(std::move(handler));
}
