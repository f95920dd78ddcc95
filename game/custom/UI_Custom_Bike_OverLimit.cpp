#include "game/custom/UI_Custom_Bike_OverLimit.h"

#include "engine/script/api/Time.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/DirectionEvolutionBike.h"
#include "game/custom/UI_BikeItem.h"
#include "game/custom/UI_BikeStatus.h"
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
using Tovrin1::Model::Bike;
using Tovrin1::Model::Item;
using Tovrin1::Network::PreCompositionResponse;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;
using Frame_ = Tovrin1::Custom::CompositionFrame;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_OverLimit, "", "Tovrin1.dll") {
    using S = UI_Custom_Bike_OverLimit;
    klass
        .Fields<&S::bikeStatusParent, &S::successValue, &S::costValue, &S::materialParent, &S::feverParent,
                &S::feverPosition, &S::windowList, &S::initialWindowTicketIcons, &S::initialWindowTicketIconBackgrounds,
                &S::initialWindowTicketRarities, &S::initialWindowTicketCountValues, &S::buttonSpriteList,
                &S::processSelectWindowTicketIcons, &S::processSelectWindowTicketIconBackgrounds,
                &S::processSelectWindowTicketRarities, &S::processSelectWindowTicketCountValues, &S::shortageItemList,
                &S::shortageItemNames, &S::shortageItemLevels, &S::shortageItemKor, &S::notShortageDescription,
                &S::overLimitTicketButtonSpriteList, &S::notUseTicketButtonSpriteList, &S::descriptionNotUseTicket,
                &S::direction, &S::directionSecond>();
    klass.Method<&S::Update>();
    klass.Method<&S::onClick_SelectBikeMaterial>();
    klass.Method<&S::onClick_SelectOverLimitTicket>();
    klass.Method<&S::onClick_SelectNeedMaterial>();
    klass.Method<&S::onChargeFeverGauge>();
    klass.Method<&S::onClick_Back>();
}

class UI_Custom_Bike_OverLimit::Listener : public Tovrin1::Network::PreCompositionListener::IEventListener,
                                           public Tovrin1::Network::OverLimitBikeListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Bike_OverLimit> screen) : m_Screen(std::move(screen)) {}
    void onPreComposition(PreCompositionResponse* response) override {
        if (m_Screen != nullptr && response != nullptr)
            m_Screen->onPreComposition(*response);
    }
    void onPreCompositionFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onPreCompositionFailed(code);
    }
    void onOverLimitBike(Tovrin1::Network::OverLimitBikeResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onOverLimitBike(response != nullptr ? response->OverLimitBike : nullptr);
    }
    void onOverLimitBikeFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onOverLimitBikeFailed(code);
    }

private:
    Obj<UI_Custom_Bike_OverLimit> m_Screen;
};

namespace {
constexpr int32_t kCategoryBike = 2, kExecuteOverLimit = 4; // GameEnum's CustomCategory and CustomExecuteType
constexpr int32_t kBikeOverLimitTicket = int32_t(GameEnum::MaterialType::BikeOverLimitTicket);

void ShowOnly(const Ref<System::Array<Obj<UISprite>>>& list, int32_t index) {
    for (int32_t i = 0; i < Count(list); ++i)
        if (Obj<UISprite> s = At(list, i))
            s->gameObject()->SetActive(i == index);
}
// The login's values of the two ticket rows.
const gv::ItemDescription& TicketValues(int32_t i) {
    static const gv::ItemDescription none;
    const gv* g = gv::Instance();
    return g == nullptr ? none : i == 0 ? g->BikeOverLimitTicket : g->OverLimitTicket;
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

void UI_Custom_Bike_OverLimit::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    const gv* g = gv::Instance();
    SelectedBikeData = g != nullptr ? g->CustomSelectedBike : nullptr;
    Frame->directionSecond = directionSecond;
    // A fresh visit knows no tickets and no material yet (a ticket spent on an earlier visit is not offered).
    Tickets = {};
    IsKorShort = IsMaterialShort = IsMaterialChecked = false;
    Ticket.reset();
    if (SelectedBikeData == nullptr) {
        Logger::warning("[Bike_OverLimit] no bike selected");
        startFadeIn();
        return;
    }
    precomPosition();
    ClearChildren(feverParent);
    UI_Fever::create(feverParent, feverPosition, gameObject());
    setInitialWindow();
    changeWindow(WindowKind::Initial);
}

void UI_Custom_Bike_OverLimit::precomPosition() {
    if (SelectedBikeData == nullptr)
        return;
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Bike_OverLimit>(this));
    RequestHelper::preComposition(m_Listener, SelectedBikeData->Id, kCategoryBike, kExecuteOverLimit, std::nullopt);
}

void UI_Custom_Bike_OverLimit::setInitialWindow() {
    for (int32_t i = 0; i < 2; ++i)
        Frame_::setTicketIcon(At(initialWindowTicketIcons, i), At(initialWindowTicketIconBackgrounds, i),
                              At(initialWindowTicketRarities, i), TicketValues(i));
    Loading(true);
    Obj<UI_Custom_Bike_OverLimit> self(this);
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

void UI_Custom_Bike_OverLimit::onGetConsumptionItemList(const std::vector<Item>& list) {
    Loading(false);
    if (SelectedBikeData == nullptr)
        return;
    std::vector<Tovrin1::Custom::ConsumptionRow> rows;
    for (const Item& i : list)
        rows.push_back({int32_t(i.TicketType), i.Count});
    Tickets = Tovrin1::Custom::CountOverLimitTickets(rows, kBikeOverLimitTicket);
    SetText(At(initialWindowTicketCountValues, 0), Decimal(Tickets.itemKind));
    SetText(At(initialWindowTicketCountValues, 1), Decimal(Tickets.general));
    const User* my = My();
    IsKorShort = (my != nullptr ? my->Kor : 0) < SelectedBikeData->OverLimitCost;
    IsMaterialShort = false;
    Loading(true);
    Obj<UI_Custom_Bike_OverLimit> self(this);
    RequestHelper::getBikeList({[self](std::vector<Bike> bikes) {
                                    if (self != nullptr)
                                        self->onGetBikeList(bikes);
                                },
                                [self] {
                                    Loading(false);
                                    if (self != nullptr)
                                        Tovrin1::Custom::AnswerReadFailure();
                                }},
                               SelectedBikeData->BikeId);
}

void UI_Custom_Bike_OverLimit::onGetBikeList(const std::vector<Bike>& list) {
    Loading(false);
    if (SelectedBikeData == nullptr)
        return;
    std::vector<Tovrin1::Custom::SameKindItem> sameKind;
    for (const Bike& b : list)
        sameKind.push_back({b.Id.value_or(""), b.Level});
    IsMaterialShort =
        Tovrin1::Custom::OverLimitMaterialShort(SelectedBikeData->Id.value_or(""), SelectedBikeData->Level, sameKind);
    IsMaterialChecked = true;
    ShowOnly(buttonSpriteList, Tovrin1::Custom::OverLimitLook(IsKorShort, IsMaterialShort, Tickets));
    if (Frame->arrive())
        startFadeIn();
}

void UI_Custom_Bike_OverLimit::onPreComposition(const PreCompositionResponse& response) {
    gv* g = gv::Instance();
    if (g == nullptr || SelectedBikeData == nullptr || !gameObject()->activeSelf())
        return;
    g->CustomBikeAddValue = response.PreBikeResult;
    ClearChildren(bikeStatusParent);
    Obj<GameObject> panel =
        UI_BikeStatus::create(gameObject(), bikeStatusParent, *SelectedBikeData, response.PreBikeResult.get(), false,
                              UI_BikeStatus::DefaultTab::BaseStatus, 0, 0);
    bikeStatus = panel != nullptr ? panel->GetComponent<UI_BikeStatus>() : Obj<UI_BikeStatus>();
    if (panel != nullptr)
        panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    const int64_t cost = SelectedBikeData->OverLimitCost;
    SetText(costValue, MenuHelper::getKorString(cost));
    if (costValue != nullptr)
        costValue->set_color(MenuHelper::getNecessaryCostTextColor(cost));
    ClearChildren(materialParent);
    UI_BikeOverLimitMaterialItem::create(materialParent, *SelectedBikeData);
    TavroLibs::LoomUtils::reposition(materialParent);
    onChargeFeverGauge(response.GreatSuccessProb);
    if (Frame->arrive())
        startFadeIn();
}

void UI_Custom_Bike_OverLimit::onPreCompositionFailed(int errorCode) {
    Logger::warning("[Bike_OverLimit] the preview failed with " + std::to_string(errorCode));
    Obj<UI_Custom_Bike_OverLimit> self(this);
    Tovrin1::Custom::AnswerFailure(errorCode, {}, [self] {
        if (self != nullptr)
            self->precomPosition();
    });
}

void UI_Custom_Bike_OverLimit::onChargeFeverGauge(int32_t value) {
    SetText(successValue, String::Format(String(u"{0}%"), Decimal(value)));
}

void UI_Custom_Bike_OverLimit::changeWindow(WindowKind window) {
    for (int32_t i = 0; i < Count(windowList); ++i)
        if (Obj<GameObject> w = At(windowList, i))
            w->SetActive(i == int32_t(window));
    if (window == WindowKind::ProcessSelect)
        setProcessSelectWindow();
}

void UI_Custom_Bike_OverLimit::setProcessSelectWindow() {
    for (int32_t i = 0; i < 2; ++i)
        Frame_::setTicketIcon(At(processSelectWindowTicketIcons, i), At(processSelectWindowTicketIconBackgrounds, i),
                              At(processSelectWindowTicketRarities, i), TicketValues(i));
    const int32_t rows = Count(shortageItemList);
    if (rows > 0) {
        Show(At(shortageItemList, 0), IsMaterialShort);
        if (IsMaterialShort && SelectedBikeData != nullptr) {
            SetText(At(shortageItemNames, 0), Localization::Get(Text(SelectedBikeData->Name)));
            SetText(At(shortageItemLevels, 0),
                    String::Format(Localization::Get(u"Label_Menu_Custom_ProcessSelect_Shortage_Level"),
                                   Decimal(SelectedBikeData->LimitLevel)));
        }
        Show(At(shortageItemList, rows - 1), IsKorShort);
        if (IsKorShort && SelectedBikeData != nullptr) {
            const User* my = My();
            SetText(shortageItemKor,
                    MenuHelper::getKorString(SelectedBikeData->OverLimitCost - (my != nullptr ? my->Kor : 0)));
        }
    }
    Show(notShortageDescription, !IsKorShort && !IsMaterialShort);
    SetText(At(processSelectWindowTicketCountValues, 0), Decimal(Tickets.itemKind));
    SetText(At(processSelectWindowTicketCountValues, 1), Decimal(Tickets.general));
    ShowOnly(overLimitTicketButtonSpriteList, Tickets.any() ? 0 : 1);
    ShowOnly(notUseTicketButtonSpriteList, !IsKorShort && !IsMaterialShort ? 0 : 1);
    SetText(descriptionNotUseTicket,
            Localization::Get(IsMaterialShort ? u"Error_Material_Not_Enough"
                              : IsKorShort    ? u"Error_Kor_Not_Enough"
                                              : u"Label_Menu_Custom_ProcessSelect_Description_NotUseTicket"));
}

void UI_Custom_Bike_OverLimit::materialWay(bool ticketTest) {
    using R = Tovrin1::Custom::OverLimitRoute;
    switch (Tovrin1::Custom::OverLimitRouteOf(ticketTest, Tickets, IsKorShort, IsMaterialShort)) {
    case R::ProcessSelect:
        changeWindow(WindowKind::ProcessSelect);
        break;
    case R::KorShortBox:
        Frame_::errorBox(u"Error_Kor_Not_Enough");
        break;
    case R::MaterialSelect:
        Select(u"Menu_Custom_Bike_OverLimitBikeMaterial");
        break;
    case R::MaterialMissingBox:
        // Told there is none at hand, the player still reaches the selection, whichever button closed the box.
        if (Obj<MessageBox> box = MessageBox::Instance())
            box->open(
                Localization::Get(u"Error_Message"), Localization::Get(u"Error_Bike_Material_Not_Exists"),
                MessageBox::Kind::Ok, [](MessageBox::Selected) { Select(u"Menu_Custom_Bike_OverLimitBikeMaterial"); },
                MessageBox::Selected::No, String(MessageBox::Default_Ok_Text), String(MessageBox::Default_Yes_Text),
                String(MessageBox::Default_No_Text));
        break;
    }
}

void UI_Custom_Bike_OverLimit::onClick_SelectBikeMaterial() {
    Logger::info("Click => Custom_Bike_OverLimit_Execute");
    if (!IsMaterialChecked)
        return; // still reading
    materialWay(true);
}

void UI_Custom_Bike_OverLimit::onClick_SelectNeedMaterial() {
    Logger::info("Click => Custom_Bike_OverLimit_NeedMaterial");
    materialWay(false);
}

void UI_Custom_Bike_OverLimit::onClick_SelectOverLimitTicket() {
    Logger::info("Click => Custom_Bike_OverLimit_OverLimitTicket");
    overLimitBikeConfirm(ProcessSelectType::OverLimitTicket);
}

void UI_Custom_Bike_OverLimit::overLimitBikeConfirm(ProcessSelectType type) {
    if (SelectedBikeData == nullptr)
        return;
    SelectedProcess = type;
    const Bike& b = *SelectedBikeData;
    const String message = String::Format(
        Localization::Get(Tickets.itemKind > 0 ? u"Message_Menu_Custom_Bike_OverLimit_Check_BikeOverLimitTicket"
                                               : u"Message_Menu_Custom_Weapon_OverLimit_Check_OverLimitTicket"),
        Localization::Get(Text(b.Name)), Decimal(b.Level));
    const User* my = My();
    Obj<UI_Custom_Bike_OverLimit> self(this);
    Frame_::confirm(String::Empty(), message, u"Confirm_Menu_Custom_Bike_OverLimitBikeMaterial_Check_Yes",
                    GameEnum::Item::Bike, b, b.Rarity, my != nullptr && b.Id == my->EquipBikeId, b.Protected, b.IsNew,
                    my != nullptr && my->isPresetBike(b.Id), [self, type] {
                        if (self != nullptr)
                            self->overLimitBike(type);
                    });
}

void UI_Custom_Bike_OverLimit::overLimitBike(ProcessSelectType type) {
    if (SelectedBikeData == nullptr)
        return;
    const gv* g = gv::Instance();
    if (type == ProcessSelectType::OverLimitTicket && g != nullptr) {
        const bool bikeTicket = Tickets.itemKind > 0;
        Ticket = std::make_shared<Item>(Frame_::ticketItem(bikeTicket ? GameEnum::MaterialType::BikeOverLimitTicket
                                                                      : GameEnum::MaterialType::OverLimitTicket,
                                                           bikeTicket ? g->BikeOverLimitTicket : g->OverLimitTicket));
    } else {
        Ticket.reset();
    }
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Bike_OverLimit>(this));
    RequestHelper::overLimitBike(m_Listener, SelectedBikeData->Id, NString("0"), Ticket.get());
}

void UI_Custom_Bike_OverLimit::onOverLimitBike(std::shared_ptr<Bike> raised) {
    const std::shared_ptr<Bike> before = SelectedBikeData;
    if (raised == nullptr) {
        Logger::warning("[Bike_OverLimit] the reply holds no bike");
        return;
    }
    if (gv* g = gv::Instance())
        g->CustomSelectedBike = raised;
    Frame->startDirection(
        DirectionEvolutionBike::create(direction, before.get(), before.get(), raised.get(), Ticket.get()));
}

void UI_Custom_Bike_OverLimit::onOverLimitBikeFailed(int errorCode) {
    Logger::warning("[Bike_OverLimit] the over-limit failed with " + std::to_string(errorCode));
    Obj<UI_Custom_Bike_OverLimit> self(this);
    Tovrin1::Custom::AnswerFailure(errorCode,
                                   {{246, u"Error_OverLimitTicket_Not_Exists"},
                                    {206, u"Error_Over_Limit_Bike_Failed", u"Failed"},
                                    {40, u"Error_Kor_Not_Enough", u"Failed"}},
                                   [self] {
                                       if (self != nullptr)
                                           self->overLimitBike(self->SelectedProcess);
                                   });
}

void UI_Custom_Bike_OverLimit::Update() {
    if (Frame->IsRunDirection && Frame->directionDone(TavroEngine::Time::unscaledDeltaTime()))
        endDirection();
}

void UI_Custom_Bike_OverLimit::endDirection() {
    Frame->endDirection();
    for (int32_t i = 0; i < Count(windowList); ++i)
        Show(At(windowList, i), false);
    Select(u"Menu_Custom_Bike_ResultOverLimit");
}

void UI_Custom_Bike_OverLimit::onClick_Back() {
    Logger::info("Click => Custom_Bike_OverLimit_Back");
    if (Frame->IsRunDirection) {
        endDirection();
        return;
    }
    const Obj<GameObject> process = At(windowList, 1);
    if (process != nullptr && process->activeInHierarchy()) {
        changeWindow(WindowKind::Initial);
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_Bike_OverLimit::onLeave(CompleteEventHandler handler) {
    ClearChildren(materialParent);
    ClearChildren(feverParent);
    MenuContents::onLeave(std::move(handler));
}
