/*
 * Previews an over-limit of the selected item and leads the player to pay for it with a ticket or
 * a same-kind material. Entering starts two independent chains, the preview through Listener and
 * the consumption items followed by the same-kind read; both report to Frame->arrive, whose answer
 * decides the fade-in. The second chain fills Tickets, IsKorShort and IsMaterialShort, which the
 * buttons, the process window and materialWay all read. The ticket way asks, sends and plays the
 * presentation here, while the material way opens another menu. Item, texts and requests come from
 * a derived screen's hooks.
 */
#include "game/custom/UI_Custom_OverLimitScreen.h"

#include "engine/script/api/Time.h"
#include "game/custom/CustomKit.h"
#include "game/custom/UI_Fever.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/sys/NowLoading.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Item;
using Tovrin1::Network::PreCompositionResponse;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;
using Frame_ = Tovrin1::Custom::CompositionFrame;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_OverLimitScreen, "", "Tovrin1.dll") {
    using S = UI_Custom_OverLimitScreen;
    klass
        .Fields<&S::statusParent, &S::successValue, &S::costValue, &S::materialParent, &S::feverParent,
                &S::feverPosition, &S::windowList, &S::initialWindowTicketIcons, &S::initialWindowTicketIconBackgrounds,
                &S::initialWindowTicketRarities, &S::initialWindowTicketCountValues, &S::buttonSpriteList,
                &S::processSelectWindowTicketIcons, &S::processSelectWindowTicketIconBackgrounds,
                &S::processSelectWindowTicketRarities, &S::processSelectWindowTicketCountValues, &S::shortageItemList,
                &S::shortageItemNames, &S::shortageItemLevels, &S::shortageItemKor, &S::shortageGrid, &S::notShortageDescription,
                &S::overLimitTicketButtonSpriteList, &S::notUseTicketButtonSpriteList, &S::descriptionNotUseTicket,
                &S::direction, &S::directionSecond>();
    klass.Method<&S::Update>();
    klass.Method<&S::onClick_SelectOverLimitTicket>();
    klass.Method<&S::onClick_SelectNeedMaterial>();
    klass.Method<&S::onChargeFeverGauge>();
    klass.Method<&S::onClick_Back>();
}

// Passes the preview's replies on to the screen. It holds the screen as an Obj and tests it on
// each reply, so an answer that finds no screen is dropped.
class UI_Custom_OverLimitScreen::Listener : public Tovrin1::Network::PreCompositionListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_OverLimitScreen> screen) : m_Screen(std::move(screen)) {}
    void onPreComposition(PreCompositionResponse* response) override {
        if (m_Screen != nullptr && response != nullptr)
            m_Screen->onPreComposition(*response);
    }
    void onPreCompositionFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onPreCompositionFailed(code);
    }

private:
    Obj<UI_Custom_OverLimitScreen> m_Screen;
};

namespace {
// Shows the one sprite at index and hides the others, skipping null entries; an index outside the
// list hides them all.
void ShowOne(const Ref<System::Array<Obj<UISprite>>>& list, int32_t index) {
    for (int32_t i = 0; i < Count(list); ++i)
        if (Obj<UISprite> s = At(list, i))
            s->gameObject()->SetActive(i == index);
}
void Loading(bool on) {
    if (Obj<NowLoading> loading = NowLoading::Instance()) {
        if (on)
            loading->show();
        else
            loading->hide();
    }
}
} // namespace

void UI_Custom_OverLimitScreen::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    readItem();
    Frame->directionSecond = directionSecond;
    // A fresh visit knows no tickets and no material yet (a ticket spent on an earlier visit is not offered).
    Tickets = {};
    TicketRows.clear();
    IsKorShort = IsMaterialShort = false;
    Ticket.reset();
    // Without an item neither chain is started, so no reply would ever trigger the fade-in; the
    // screen fades in at once and stays empty.
    if (!hasItem()) {
        Logger::warning("[OverLimit] no item selected");
        startFadeIn();
        return;
    }
    precomPosition();
    // The gauge is made now unless the derived screen wants it together with the preview, in which
    // case onPreComposition makes it. Either way this screen's own object is handed over as the
    // gauge's target.
    if (!feverWithPreview()) {
        ClearChildren(feverParent);
        UI_Fever::create(feverParent, feverPosition, gameObject());
    }
    setInitialWindow();
    changeWindow(WindowKind::Initial);
}

void UI_Custom_OverLimitScreen::precomPosition() {
    if (!hasItem())
        return;
    // Built on the first request and kept, so retries and later visits share one listener.
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_OverLimitScreen>(this));
    RequestHelper::preComposition(m_Listener, itemId(), customCategory(), executeType(), std::nullopt);
}

const gv::ItemDescription& UI_Custom_OverLimitScreen::itemTicketValues() const {
    static const gv::ItemDescription none;
    return none;
}

// Draws the ticket icons, which need no reply, and starts the item chain. Slot 0 is the item's own
// kind of ticket and slot 1 the general one; the counts and the process window keep the same
// order, so all these arrays must agree.
void UI_Custom_OverLimitScreen::setInitialWindow() {
    static const gv::ItemDescription none;
    const gv* g = gv::Instance();
    Frame_::setTicketIcon(At(initialWindowTicketIcons, 0), At(initialWindowTicketIconBackgrounds, 0),
                          At(initialWindowTicketRarities, 0), itemTicketValues());
    Frame_::setTicketIcon(At(initialWindowTicketIcons, 1), At(initialWindowTicketIconBackgrounds, 1),
                          At(initialWindowTicketRarities, 1), g != nullptr ? g->OverLimitTicket : none);
    Loading(true);
    Obj<UI_Custom_OverLimitScreen> self(this);
    RequestHelper::getConsumptionItemList({[self](std::vector<Item> list) {
                                               if (self != nullptr)
                                                   self->onGetConsumptionItemList(list);
                                           },
                                           [self] {
                                               Loading(false);
                                               if (self != nullptr)
                                                   Tovrin1::Custom::AnswerReadFailure();
                                           }});
}

// Second step of the item chain: counts the tickets, judges the Kor and then asks for the
// same-kind items. The loading display is taken down before the item test, so an early return does
// not leave it on screen.
void UI_Custom_OverLimitScreen::onGetConsumptionItemList(const std::vector<Item>& list) {
    Loading(false);
    if (!hasItem())
        return;
    TicketRows = list;
    std::vector<Tovrin1::Custom::ConsumptionRow> rows;
    for (const Item& i : list)
        rows.push_back({int32_t(i.TicketType), i.Count});
    Tickets = Tovrin1::Custom::CountOverLimitTickets(rows, itemTicketType());
    // Zeroed before anything reads the counts, so the label, the button looks and the route all
    // treat general tickets as not held when the item does not take them.
    if (!takesGeneralTicket())
        Tickets.general = 0;
    SetText(At(initialWindowTicketCountValues, 0), Decimal(Tickets.itemKind));
    SetText(At(initialWindowTicketCountValues, 1), Decimal(Tickets.general));
    const User* my = My();
    // A missing user counts as holding 0 Kor. Holding exactly the cost is enough: 500 against a
    // cost of 500 is not short, 499 is.
    IsKorShort = (my != nullptr ? my->Kor : 0) < overLimitCost();
    IsMaterialShort = false;
    // readSameKind must finish in onGetSameKindList or onGetSameKindListFailed, since those are
    // what take this loading display down again.
    Loading(true);
    readSameKind();
}

void UI_Custom_OverLimitScreen::onGetSameKindList(const std::vector<Tovrin1::Custom::SameKindItem>& list) {
    Loading(false);
    if (!hasItem())
        return;
    IsMaterialShort = sameKindShort(list);
    // The button look depends on both shortages and the tickets, so it can be chosen only here, at
    // the end of the chain.
    ShowOne(buttonSpriteList, Tovrin1::Custom::OverLimitLook(IsKorShort, IsMaterialShort, Tickets));
    if (Frame->arrive())
        startFadeIn();
}

bool UI_Custom_OverLimitScreen::sameKindShort(const std::vector<Tovrin1::Custom::SameKindItem>& list) const {
    return Tovrin1::Custom::OverLimitMaterialShort(itemId().value_or(""), itemLevel(), list);
}

const char16_t* UI_Custom_OverLimitScreen::ticketMessageKey() const {
    // The item's own ticket decides the wording whenever one is held: with 1 of its own and 3
    // general ones, the question is the one for its own kind.
    return Tickets.itemKind > 0 ? texts().itemTicketMessage
                                : u"Message_Menu_Custom_Weapon_OverLimit_Check_OverLimitTicket";
}

void UI_Custom_OverLimitScreen::onGetSameKindListFailed() {
    Loading(false);
    Tovrin1::Custom::AnswerReadFailure();
}

void UI_Custom_OverLimitScreen::onPreComposition(const PreCompositionResponse& response) {
    if (!hasItem())
        return;
    showPreview(response);
    if (feverWithPreview()) {
        // This runs for every preview reply, so the previous gauge is removed first; otherwise a
        // second visit would leave two under the same parent.
        ClearChildren(feverParent);
        UI_Fever::create(feverParent, feverPosition, gameObject());
    }
    if (Frame->arrive())
        startFadeIn();
}

void UI_Custom_OverLimitScreen::showCost() {
    const int64_t cost = overLimitCost();
    SetText(costValue, MenuHelper::getKorString(cost));
    if (costValue != nullptr)
        costValue->set_color(MenuHelper::getNecessaryCostTextColor(cost));
}

void UI_Custom_OverLimitScreen::showSuccess(const String& text) {
    SetText(successValue, text);
}

// A failed preview reports no arrival to Frame. The retry asks for the whole preview again, and
// its reply then reports as usual.
void UI_Custom_OverLimitScreen::onPreCompositionFailed(int errorCode) {
    Logger::warning("[OverLimit] the preview failed with " + std::to_string(errorCode));
    Obj<UI_Custom_OverLimitScreen> self(this);
    Tovrin1::Custom::AnswerFailure(errorCode, {}, [self] {
        if (self != nullptr)
            self->precomPosition();
    });
}

void UI_Custom_OverLimitScreen::onChargeFeverGauge(int32_t value) {
    // Writes into the same label as the preview's success text, replacing it: a value of 35 shows
    // as 35%.
    showSuccess(String::Format(String(u"{0}%"), Decimal(value)));
}

// windowList must be in the order of WindowKind, because the enum's number is used as the index;
// exactly the matching window stays active. The process window is refilled each time it opens, so
// it shows the tickets and shortages as known at that moment.
void UI_Custom_OverLimitScreen::changeWindow(WindowKind window) {
    for (int32_t i = 0; i < Count(windowList); ++i)
        if (Obj<GameObject> w = At(windowList, i))
            w->SetActive(i == int32_t(window));
    if (window == WindowKind::ProcessSelect)
        setProcessSelectWindow();
}

void UI_Custom_OverLimitScreen::setProcessSelectWindow() {
    static const gv::ItemDescription none;
    const gv* g = gv::Instance();
    Frame_::setTicketIcon(At(processSelectWindowTicketIcons, 0), At(processSelectWindowTicketIconBackgrounds, 0),
                          At(processSelectWindowTicketRarities, 0), itemTicketValues());
    Frame_::setTicketIcon(At(processSelectWindowTicketIcons, 1), At(processSelectWindowTicketIconBackgrounds, 1),
                          At(processSelectWindowTicketRarities, 1), g != nullptr ? g->OverLimitTicket : none);
    // The first row stands for the missing material and the last for the missing Kor, so with two
    // rows they are 0 and 1. Each is filled only when it is shown.
    const int32_t rows = Count(shortageItemList);
    if (rows > 0 && hasItem()) {
        Show(At(shortageItemList, 0), IsMaterialShort);
        if (IsMaterialShort) {
            SetText(At(shortageItemNames, 0), itemName());
            SetText(At(shortageItemLevels, 0),
                    String::Format(Localization::Get(u"Label_Menu_Custom_ProcessSelect_Shortage_Level"),
                                   Decimal(itemLimitLevel())));
        }
        Show(At(shortageItemList, rows - 1), IsKorShort);
        if (IsKorShort) {
            const User* my = My();
            // Shows what is lacking, not the price: a cost of 1000 with 300 Kor in hand gives 700.
            SetText(shortageItemKor, MenuHelper::getKorString(overLimitCost() - (my != nullptr ? my->Kor : 0)));
        }
    }
    // Has to follow the showing and hiding of the rows, so that the grid is laid out with those
    // now visible.
    TavroLibs::LoomUtils::reposition(shortageGrid);
    Show(notShortageDescription, !IsKorShort && !IsMaterialShort);
    SetText(At(processSelectWindowTicketCountValues, 0), Decimal(Tickets.itemKind));
    SetText(At(processSelectWindowTicketCountValues, 1), Decimal(Tickets.general));
    // In both button lists sprite 0 is the look of a way that is open and sprite 1 of one that is
    // not: any ticket opens the first, having both Kor and material opens the second.
    ShowOne(overLimitTicketButtonSpriteList, Tickets.any() ? 0 : 1);
    ShowOne(notUseTicketButtonSpriteList, !IsKorShort && !IsMaterialShort ? 0 : 1);
    SetText(descriptionNotUseTicket,
            Localization::Get(IsMaterialShort ? u"Error_Material_Not_Enough"
                              : IsKorShort    ? u"Error_Kor_Not_Enough"
                                              : u"Label_Menu_Custom_ProcessSelect_Description_NotUseTicket"));
}

// Both material buttons come through here and differ in ticketTest: the first window passes true,
// so that held tickets can count in the route, and the process window passes false, as the player
// there has already been offered them.
void UI_Custom_OverLimitScreen::materialWay(bool ticketTest) {
    using R = Tovrin1::Custom::OverLimitRoute;
    // Copied out so that the box's callback below holds just this pointer and not the screen. The
    // text it points to must therefore outlive the box, as a string literal does.
    const char16_t* materialMenu = texts().materialMenu;
    switch (Tovrin1::Custom::OverLimitRouteOf(ticketTest, Tickets, IsKorShort, IsMaterialShort)) {
    case R::ProcessSelect:
        changeWindow(WindowKind::ProcessSelect);
        break;
    case R::KorShortBox:
        Frame_::errorBox(u"Error_Kor_Not_Enough");
        break;
    case R::MaterialSelect:
        Select(materialMenu);
        break;
    case R::MaterialMissingBox:
        // Told there is none at hand, the player still reaches the selection, whichever button closed the box.
        if (Obj<MessageBox> box = MessageBox::Instance())
            box->open(
                Localization::Get(u"Error_Message"), Localization::Get(texts().materialMissing), MessageBox::Kind::Ok,
                [materialMenu](MessageBox::Selected) { Select(materialMenu); }, MessageBox::Selected::No,
                String(MessageBox::Default_Ok_Text), String(MessageBox::Default_Yes_Text),
                String(MessageBox::Default_No_Text));
        break;
    }
}

void UI_Custom_OverLimitScreen::onClick_SelectMaterial() {
    Logger::info("Click => Custom_OverLimit_Execute");
    // Tickets, Kor and material are tested at once on what is known: a tap while the same-kind read is still out
    // takes the material as not short, and the material selection tells the rest.
    materialWay(true);
}

void UI_Custom_OverLimitScreen::onClick_SelectNeedMaterial() {
    Logger::info("Click => Custom_OverLimit_NeedMaterial");
    materialWay(false);
}

void UI_Custom_OverLimitScreen::onClick_SelectOverLimitTicket() {
    Logger::info("Click => Custom_OverLimit_OverLimitTicket");
    overLimitConfirm(ProcessSelectType::OverLimitTicket);
}

String UI_Custom_OverLimitScreen::itemName() const {
    return String::Empty();
}

const UI_Custom_OverLimitScreen::Texts& UI_Custom_OverLimitScreen::texts() const {
    static const Texts none{u"", u"", u"", u"", u""};
    return none;
}

void UI_Custom_OverLimitScreen::overLimitConfirm(ProcessSelectType type) {
    if (!hasItem())
        return;
    // Remembered outside the callback because onOverLimitFailed has no type of its own and repeats
    // the request with this one.
    SelectedProcess = type;
    const String message = String::Format(Localization::Get(ticketMessageKey()), itemName(), Decimal(itemLevel()));
    Obj<UI_Custom_OverLimitScreen> self(this);
    confirmItem(message, [self, type] {
        if (self != nullptr)
            self->overLimitRequest(type);
    });
}

// Null means that no ticket goes with the request; a derived screen looks up the real one by its
// type.
std::shared_ptr<Item> UI_Custom_OverLimitScreen::ticketFor(int32_t) const {
    return nullptr;
}

void UI_Custom_OverLimitScreen::overLimitRequest(ProcessSelectType type) {
    if (!hasItem())
        return;
    // The ticket is picked when the request is sent, from the counts of that moment, and any other
    // process type sends none. The member keeps ownership, so the bare pointer given to
    // sendRequest stays valid until the next request or visit replaces it.
    Ticket = type == ProcessSelectType::OverLimitTicket
                 ? ticketFor(Tovrin1::Custom::OverLimitTicketType(Tickets, itemTicketType()))
                 : nullptr;
    sendRequest(Ticket.get());
}

void UI_Custom_OverLimitScreen::onOverLimited(const Tovrin1::Custom::CompositionFrame::MakePresentation& presentation) {
    Frame->startDirection(presentation);
}

void UI_Custom_OverLimitScreen::onOverLimitFailed(int errorCode) {
    Logger::warning("[OverLimit] the over-limit failed with " + std::to_string(errorCode));
    Obj<UI_Custom_OverLimitScreen> self(this);
    // The retry does not ask the player again, but it does pass through the ticket lookup once
    // more.
    Tovrin1::Custom::AnswerFailure(errorCode, knownErrors(), [self] {
        if (self != nullptr)
            self->overLimitRequest(self->SelectedProcess);
    });
}

void UI_Custom_OverLimitScreen::Update() {
    if (Frame->IsRunDirection && Frame->directionDone())
        endDirection();
}

// Reached from Update when the presentation is over and from back when the player cuts it short.
// All windows are hidden before the result opens; the next onEnter with an item brings the initial
// one back through changeWindow.
void UI_Custom_OverLimitScreen::endDirection() {
    Frame->endDirection();
    for (int32_t i = 0; i < Count(windowList); ++i)
        Show(At(windowList, i), false);
    Select(texts().result);
}

// Back goes one step at a time: it ends a running presentation, else returns from the process
// window to the initial one, else leaves the menu.
void UI_Custom_OverLimitScreen::onClick_Back() {
    Logger::info("Click => Custom_OverLimit_Back");
    if (Frame->IsRunDirection) {
        endDirection();
        return;
    }
    // Index 1 is the process window. A missing entry counts as not open, so back then leaves the
    // menu directly.
    const Obj<GameObject> process = At(windowList, 1);
    if (process != nullptr && process->activeInHierarchy()) {
        changeWindow(WindowKind::Initial);
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_OverLimitScreen::onLeave(CompleteEventHandler handler) {
    // The derived screen's hook runs before the base takes the handler and begins the leave.
    beforeLeave();
    MenuContents::onLeave(std::move(handler));
}
