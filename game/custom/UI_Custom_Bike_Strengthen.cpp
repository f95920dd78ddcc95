#include "game/custom/UI_Custom_Bike_Strengthen.h"

#include "engine/script/api/Time.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/DirectionStrengthenBike.h"
#include "game/custom/UI_BikeStatus.h"
#include "game/custom/UI_Fever.h"
#include "game/custom/UI_StrengthenMaterialItem.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/GlobalFilter.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/grids/IconMessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Bike;
using Tovrin1::Model::Item;
using Tovrin1::Network::PreCompositionResponse;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;
using Frame_ = Tovrin1::Custom::CompositionFrame;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_Strengthen, "", "Tovrin1.dll") {
    using S = UI_Custom_Bike_Strengthen;
    klass.Fields<&S::successValue, &S::costValue, &S::bikeStatusParent, &S::materialScrollView, &S::materialParent,
                 &S::feverParent, &S::feverPosition, &S::direction, &S::directionSecond, &S::windowList,
                 &S::initialWindowTicketIcons, &S::initialWindowTicketIconBackgrounds, &S::initialWindowTicketRarities,
                 &S::initialWindowTicketCountValues, &S::buttonLabel, &S::buttonSpriteList,
                 &S::processSelectWindowTicketIcons, &S::processSelectWindowTicketIconBackgrounds,
                 &S::processSelectWindowTicketRarities, &S::processSelectWindowTicketCountValues,
                 &S::processSelectWindowStrengthenMaterialTicketNeedCountValue, &S::shortageItemList,
                 &S::shortageItemNames, &S::shortageItemCounts, &S::shortageItemKor, &S::notShortageDescription,
                 &S::descriptionStrengthenMaterialTicket, &S::descriptionNotUseTicket,
                 &S::strengthenMaterialTicketButtonSpriteList, &S::strengthenTicketButtonSpriteList,
                 &S::notUseTicketButtonSpriteList, &S::bulkButton, &S::bulkLabel>();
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

class UI_Custom_Bike_Strengthen::Listener : public Tovrin1::Network::PreCompositionListener::IEventListener,
                                            public Tovrin1::Network::StrengthenBikeListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Bike_Strengthen> screen) : m_Screen(std::move(screen)) {}
    void onPreComposition(PreCompositionResponse* response) override {
        if (m_Screen != nullptr && response != nullptr)
            m_Screen->onPreComposition(std::make_shared<PreCompositionResponse>(*response));
    }
    void onPreCompositionFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onPreCompositionFailed(code);
    }
    void onStrengthenBike(Tovrin1::Network::StrengthenBikeResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onStrengthenBike(response != nullptr ? response->StrengthenedBike : nullptr);
    }
    void onStrengthenBikeFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onStrengthenBikeFailed(code);
    }

private:
    Obj<UI_Custom_Bike_Strengthen> m_Screen;
};

namespace {
constexpr int32_t kCategoryBike = 2, kExecuteStrengthen = 2; // GameEnum's CustomCategory and CustomExecuteType

// Exactly entry `index` of a look list active.
void ShowOnly(const Ref<System::Array<Obj<UISprite>>>& list, int32_t index) {
    for (int32_t i = 0; i < Count(list); ++i)
        if (Obj<UISprite> s = At(list, i))
            s->gameObject()->SetActive(i == index);
}
// A usable (0) or unusable (1) look pair.
void ShowPair(const Ref<System::Array<Obj<UISprite>>>& pair, bool usable) {
    ShowOnly(pair, usable ? 0 : 1);
}
const gv::ItemDescription& TicketValues(int32_t i) {
    static const gv::ItemDescription none;
    const gv* g = gv::Instance();
    if (g == nullptr)
        return none;
    return i == 0 ? g->StrengthenMaterialTicket : i == 1 ? g->BikeStrengthenTicket : g->StrengthenTicket;
}
} // namespace

void UI_Custom_Bike_Strengthen::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    const gv* g = gv::Instance();
    BikeData = g != nullptr ? g->CustomSelectedBike : nullptr;
    Ticket.reset();
    Frame->resetVisit();
    Frame->directionSecond = directionSecond;
    IsConsumptionRead = false;
    Short = {};
    const bool bulk = g != nullptr && g->IsBulkStrengthen;
    SetText(buttonLabel, Localization::Get(bulk ? u"Label_Menu_Custom_Bike_Strengthen_Execute_Bulk"
                                                : u"Label_Menu_Custom_Bike_Strengthen_Execute"));
    changeWindow(WindowKind::Initial);
    if (BikeData == nullptr) {
        Logger::warning("[UI_Custom_Bike_Strengthen] no bike selected");
        startFadeIn();
        return;
    }
    preComposition(bulk);
}

void UI_Custom_Bike_Strengthen::preComposition(bool isBulk) {
    gv* g = gv::Instance();
    if (g == nullptr || BikeData == nullptr)
        return;
    g->IsBulkStrengthen = isBulk;
    const size_t slot = isBulk ? 1 : 0;
    if (g->PreCompositionResult != nullptr && g->PreCompositionResult->size() > slot &&
        (*g->PreCompositionResult)[slot] != nullptr && (*g->PreCompositionResult)[slot]->PreBikeResult != nullptr) {
        onPreComposition((*g->PreCompositionResult)[slot]); // this visit's preview
        return;
    }
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Bike_Strengthen>(this));
    std::optional<ReplyMap> addition;
    if (isBulk) {
        ReplyMap bulk;
        bulk.Set("is_bulk", int64_t(1));
        addition = std::move(bulk);
    }
    RequestHelper::preComposition(m_Listener, BikeData->Id, kCategoryBike, kExecuteStrengthen, addition);
}

PreCompositionResponse* UI_Custom_Bike_Strengthen::getPreCompositionResponse() const {
    const gv* g = gv::Instance();
    if (g == nullptr || g->PreCompositionResult == nullptr || g->PreCompositionResult->size() < 2)
        return nullptr;
    PreCompositionResponse* bulk = (*g->PreCompositionResult)[1].get();
    // A bulk preview that adds no level falls back to the normal one.
    if (g->IsBulkStrengthen && bulk != nullptr && bulk->PreBikeResult != nullptr && bulk->PreBikeResult->Level != 0)
        return bulk;
    return (*g->PreCompositionResult)[0].get();
}

void UI_Custom_Bike_Strengthen::onPreComposition(std::shared_ptr<PreCompositionResponse> response) {
    gv* g = gv::Instance();
    if (g == nullptr || response == nullptr || !gameObject()->activeSelf())
        return;
    if (g->PreCompositionResult == nullptr || g->PreCompositionResult->size() < 2) {
        g->PreCompositionResult = std::make_shared<std::vector<std::shared_ptr<PreCompositionResponse>>>(2);
    }
    (*g->PreCompositionResult)[g->IsBulkStrengthen ? 1 : 0] = std::move(response);
    setInitialWindow();
    if (PreCompositionResponse* shown = getPreCompositionResponse(); shown != nullptr && shown->PreBikeResult)
        setBikeData(*shown);
    createCommonObject();
    fadeInLatch();
}

void UI_Custom_Bike_Strengthen::onPreCompositionFailed(int errorCode) {
    Logger::warning("[UI_Custom_Bike_Strengthen] the preview failed with " + std::to_string(errorCode));
    Obj<UI_Custom_Bike_Strengthen> self(this);
    Tovrin1::Custom::AnswerFailure(errorCode, {}, [self] {
        if (self != nullptr)
            if (const gv* g = gv::Instance())
                self->preComposition(g->IsBulkStrengthen);
    });
}

void UI_Custom_Bike_Strengthen::setBikeData(const PreCompositionResponse& response) {
    gv* g = gv::Instance();
    if (g != nullptr)
        g->CustomBikeAddValue = response.PreBikeResult;
    ClearChildren(bikeStatusParent);
    Obj<GameObject> panel =
        UI_BikeStatus::create(gameObject(), bikeStatusParent, *BikeData, response.PreBikeResult.get(), false,
                              UI_BikeStatus::DefaultTab::BaseStatus, 0, 0);
    bikeStatus = panel != nullptr ? panel->GetComponent<UI_BikeStatus>() : Obj<UI_BikeStatus>();
    if (panel != nullptr)
        panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    SetText(successValue, String::Format(String(u"{0}%"), Decimal(response.GreatSuccessProb)));
    const int64_t cost = response.PreBikeResult->StrengthenCost;
    SetText(costValue, MenuHelper::getKorString(cost));
    if (costValue != nullptr)
        costValue->set_color(MenuHelper::getNecessaryCostTextColor(cost));
    Frame->makeMaterialWidgets(materialParent, gameObject(), response.PreBikeResult->StrengthenMaterials);
    TavroLibs::LoomUtils::resetScroll(materialScrollView, materialParent);
    // The consumption list follows once every material's row is known (Update).
    IsConsumptionRead = false;
    if (Obj<GlobalFilter> filter = GlobalFilter::Instance())
        filter->show(false);
}

void UI_Custom_Bike_Strengthen::Update() {
    if (Frame->IsRunDirection) {
        if (Frame->directionDone(TavroEngine::Time::unscaledDeltaTime()))
            endDirection();
        return;
    }
    if (BikeData == nullptr || IsConsumptionRead || getPreCompositionResponse() == nullptr ||
        getPreCompositionResponse()->PreBikeResult == nullptr)
        return;
    if (!Frame->step())
        return;
    IsConsumptionRead = true;
    Obj<UI_Custom_Bike_Strengthen> self(this);
    RequestHelper::getConsumptionItemList({[self](std::vector<Item> list) {
                                               if (self != nullptr)
                                                   self->onGetConsumptionItemList(std::move(list));
                                           },
                                           [self] {
                                               if (self != nullptr)
                                                   self->onGetConsumptionItemListFailed();
                                           }});
}

void UI_Custom_Bike_Strengthen::onGetConsumptionItemList(std::vector<Item> list) {
    if (Obj<GlobalFilter> filter = GlobalFilter::Instance())
        filter->hide();
    PreCompositionResponse* preview = getPreCompositionResponse();
    if (preview == nullptr || preview->PreBikeResult == nullptr)
        return;
    // Every ticket kind starts at 0 on each read: a ticket spent on an earlier visit is not offered again.
    Frame->readTickets(list, GameEnum::MaterialType::BikeStrengthenTicket);
    const Tovrin1::Custom::TicketCounts& t = Frame->Tickets;
    SetText(At(initialWindowTicketCountValues, 0), Decimal(t.strengthenMaterial));
    SetText(At(initialWindowTicketCountValues, 1), Decimal(t.itemKind));
    SetText(At(initialWindowTicketCountValues, 2), Decimal(t.general));
    std::vector<Tovrin1::Custom::NeededMaterial> needed;
    for (const auto& m : preview->PreBikeResult->StrengthenMaterials)
        needed.push_back({m.ItemId.value_or(""), m.Count});
    const User* my = My();
    Short = Tovrin1::Custom::ShortageOf(my != nullptr ? my->Kor : 0, preview->PreBikeResult->StrengthenCost, needed,
                                        Frame->MaterialDataDictionary, t.strengthenMaterial);
    const int32_t look = Tovrin1::Custom::ExecuteLook(Short, t);
    ShowOnly(buttonSpriteList, look);
    if (bulkButton != nullptr)
        bulkButton->set_isEnabled(look == 0);
    if (bulkLabel != nullptr)
        bulkLabel->set_color(look == 0 ? TavroEngine::Color::white() : TavroEngine::Color::grey());
    fadeInLatch();
}

void UI_Custom_Bike_Strengthen::onGetConsumptionItemListFailed() {
    if (Obj<GlobalFilter> filter = GlobalFilter::Instance())
        filter->hide();
    Tovrin1::Custom::AnswerReadFailure();
}

void UI_Custom_Bike_Strengthen::fadeInLatch() {
    if (Frame->arrive())
        startFadeIn();
}

void UI_Custom_Bike_Strengthen::setInitialWindow() {
    for (int32_t i = 0; i < 3; ++i)
        Frame_::setTicketIcon(At(initialWindowTicketIcons, i), At(initialWindowTicketIconBackgrounds, i),
                              At(initialWindowTicketRarities, i), TicketValues(i));
}

void UI_Custom_Bike_Strengthen::createCommonObject() {
    ClearChildren(feverParent);
    UI_Fever::create(feverParent, feverPosition, gameObject());
}

void UI_Custom_Bike_Strengthen::changeWindow(WindowKind window) {
    for (int32_t i = 0; i < Count(windowList); ++i)
        if (Obj<GameObject> w = At(windowList, i))
            w->SetActive(i == int32_t(window));
    if (window == WindowKind::ProcessSelect)
        setProcessSelectWindow();
}

void UI_Custom_Bike_Strengthen::setProcessSelectWindow() {
    for (int32_t i = 0; i < 3; ++i)
        Frame_::setTicketIcon(At(processSelectWindowTicketIcons, i), At(processSelectWindowTicketIconBackgrounds, i),
                              At(processSelectWindowTicketRarities, i), TicketValues(i));
    setShortageItemList();
    const Tovrin1::Custom::TicketCounts& t = Frame->Tickets;
    Show(notShortageDescription, !Short.materialShort && !Short.korShort);
    SetText(At(processSelectWindowTicketCountValues, 0), Decimal(t.strengthenMaterial));
    SetText(At(processSelectWindowTicketCountValues, 1), Decimal(t.itemKind));
    SetText(At(processSelectWindowTicketCountValues, 2), Decimal(t.general));
    SetText(processSelectWindowStrengthenMaterialTicketNeedCountValue, Decimal(Short.materialTicketNeed));
    ShowPair(strengthenMaterialTicketButtonSpriteList,
             !Short.korShort && !Short.materialTicketShort && Short.materialTicketNeed > 0);
    ShowPair(strengthenTicketButtonSpriteList, t.general > 0 || t.itemKind > 0);
    ShowPair(notUseTicketButtonSpriteList, !Short.korShort && !Short.materialShort);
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

void UI_Custom_Bike_Strengthen::setShortageItemList() {
    const PreCompositionResponse* preview = getPreCompositionResponse();
    const int32_t rows = Count(shortageItemList);
    if (preview == nullptr || preview->PreBikeResult == nullptr || rows == 0)
        return;
    const auto& materials = preview->PreBikeResult->StrengthenMaterials;
    int32_t index = 0;
    for (size_t i = 0; i < materials.size() && index < rows - 1; ++i) {
        const auto& m = materials[i];
        if (!m.ItemId || m.ItemId->empty())
            continue;
        const auto known = Frame->MaterialDataDictionary.find(*m.ItemId);
        const bool obtained = known != Frame->MaterialDataDictionary.end() && known->second.has_value();
        const int64_t owned = obtained ? *known->second : 0;
        if (owned >= m.Count)
            continue;
        Show(At(shortageItemList, index), true);
        SetText(At(shortageItemNames, index),
                obtained ? Localization::Get(Decimal(m.Name)) : Localization::Get(u"Label_Common_UnacquiredItemName"));
        SetText(At(shortageItemCounts, index), Decimal(m.Count - owned));
        ++index;
    }
    for (int32_t i = index; i < rows - 1; ++i)
        Show(At(shortageItemList, i), false);
    Show(At(shortageItemList, rows - 1), Short.korShort);
    if (Short.korShort) {
        const User* my = My();
        SetText(shortageItemKor,
                MenuHelper::getKorString(preview->PreBikeResult->StrengthenCost - (my != nullptr ? my->Kor : 0)));
    }
}

void UI_Custom_Bike_Strengthen::onClick_Execute() {
    Logger::info("Click => Custom_Bike_Strengthen_Execute");
    if (!Frame->IsFadeIn || IsConsumptionRead == false)
        return; // still loading
    if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance())
        tutorial->showNextStep();
    if (Obj<IconMessageBox> box = IconMessageBox::Instance())
        box->IsTutorialNotHide = true;
    const User* my = My();
    const bool tutorialStage = my != nullptr && my->Tutorial != nullptr && my->Tutorial->IsShowCustomBikeStrengthen;
    const gv* g = gv::Instance();
    using R = Tovrin1::Custom::ExecuteRoute;
    switch (
        Tovrin1::Custom::ExecuteRouteOf(tutorialStage, g != nullptr && g->IsBulkStrengthen, Frame->Tickets, Short)) {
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
        strengthenBikeConfirm(ProcessSelectType::NeedMaterial);
        break;
    }
}

void UI_Custom_Bike_Strengthen::onClick_BulkComposition() {
    Logger::info("Click => Custom_Bike_Strengthen_Bulk");
    const gv* g = gv::Instance();
    const bool bulk = !(g != nullptr && g->IsBulkStrengthen);
    SetText(buttonLabel, Localization::Get(bulk ? u"Label_Menu_Custom_Bike_Strengthen_Execute_Bulk"
                                                : u"Label_Menu_Custom_Bike_Strengthen_Execute"));
    preComposition(bulk);
}

void UI_Custom_Bike_Strengthen::onClick_SelectNeedMaterial() {
    Logger::info("Click => Custom_Bike_Strengthen_NeedMaterial");
    if (Short.korShort)
        Frame_::errorBox(u"Error_Kor_Not_Enough");
    else if (Short.materialShort)
        Frame_::errorBox(u"Error_Material_Not_Enough");
    else
        strengthenBikeConfirm(ProcessSelectType::NeedMaterial);
}

void UI_Custom_Bike_Strengthen::onClick_SelectStrengthenTicket() {
    Logger::info("Click => Custom_Bike_Strengthen_StrengthenTicket");
    if (Frame->Tickets.general <= 0 && Frame->Tickets.itemKind <= 0)
        Frame_::errorBox(u"Error_StrengthenTicket_Not_Enough");
    else
        strengthenBikeConfirm(ProcessSelectType::StrengthenTicket);
}

void UI_Custom_Bike_Strengthen::onClick_SelectStrengthenMaterialTicket() {
    Logger::info("Click => Custom_Bike_Strengthen_StrengthenMaterialTicket");
    if (Short.korShort)
        Frame_::errorBox(u"Error_Kor_Not_Enough");
    else if (Short.materialTicketShort)
        Frame_::errorBox(u"Error_StrengthenMaterialTicket_Not_Enough");
    else if (Short.materialTicketNeed == 0)
        Frame_::errorBox(u"Error_Material_Not_Shortage");
    else
        strengthenBikeConfirm(ProcessSelectType::StrengthenMaterialTicket);
}

void UI_Custom_Bike_Strengthen::onClick_MaterialIcon(Obj<UI_StrengthenMaterialItem> item) {
    if (item == nullptr || item->ItemData == nullptr)
        return;
    if (gv* g = gv::Instance())
        g->CustomSelectedMaterial = item->ItemData;
    Select(u"Menu_Custom_Material_Selected");
}

void UI_Custom_Bike_Strengthen::onChargeFeverGauge(int32_t value) {
    SetText(successValue, String::Format(String(u"{0}%"), Decimal(value)));
}

void UI_Custom_Bike_Strengthen::strengthenBikeConfirm(ProcessSelectType type) {
    if (BikeData == nullptr)
        return;
    SelectedProcess = type;
    const Bike& b = *BikeData;
    const String name = Localization::Get(Text(b.Name));
    String message;
    if (type == ProcessSelectType::NeedMaterial)
        message =
            String::Format(Localization::Get(u"Message_Menu_Custom_Bike_Strengthen_Check"), name, Decimal(b.Level));
    else if (type == ProcessSelectType::StrengthenTicket)
        message =
            String::Format(Localization::Get(Frame->Tickets.itemKind > 0
                                                 ? u"Message_Menu_Custom_Bike_Strengthen_Check_BikeStrengthenTicket"
                                                 : u"Message_Menu_Custom_Weapon_Strengthen_Check_StrengthenTicket"),
                           name, Decimal(b.Level));
    else
        message =
            String::Format(Localization::Get(u"Message_Menu_Custom_Weapon_Strengthen_Check_StrengthenMaterialTicket"),
                           name, Decimal(b.Level), Decimal(Short.materialTicketNeed));
    const User* my = My();
    Obj<UI_Custom_Bike_Strengthen> self(this);
    Frame_::confirm(Localization::Get(u"Caption_Menu_Custom_Bike_Strengthen_Check"), message,
                    u"Label_Menu_Custom_Bike_Strengthen_Confirm_Yes", GameEnum::Item::Bike, b, b.Rarity,
                    my != nullptr && b.Id == my->EquipBikeId, b.Protected, b.IsNew,
                    my != nullptr && my->isPresetBike(b.Id), [self, type] {
                        if (self != nullptr)
                            self->StrengthenBikeRequest(type);
                    });
}

void UI_Custom_Bike_Strengthen::StrengthenBikeRequest(ProcessSelectType type) {
    const PreCompositionResponse* preview = getPreCompositionResponse();
    const gv* g = gv::Instance();
    if (BikeData == nullptr || preview == nullptr || preview->PreBikeResult == nullptr || g == nullptr)
        return;
    using MT = GameEnum::MaterialType;
    if (type == ProcessSelectType::NeedMaterial)
        Ticket.reset();
    else if (type == ProcessSelectType::StrengthenTicket)
        Ticket = std::make_shared<Item>(Frame->Tickets.itemKind > 0
                                            ? Frame_::ticketItem(MT::BikeStrengthenTicket, g->BikeStrengthenTicket)
                                            : Frame_::ticketItem(MT::StrengthenTicket, g->StrengthenTicket));
    else
        Ticket = std::make_shared<Item>(Frame_::ticketItem(MT::StrengthenMaterialTicket, g->StrengthenMaterialTicket));
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Bike_Strengthen>(this));
    RequestHelper::strengthenBike(m_Listener, *BikeData, preview->PreBikeResult->Level, std::nullopt, Ticket.get());
}

void UI_Custom_Bike_Strengthen::onStrengthenBike(std::shared_ptr<Bike> strengthened) {
    NextTutorialStep();
    if (gv* g = gv::Instance())
        g->StrengthenBikeResult = strengthened;
    Frame->startDirection(DirectionStrengthenBike::create(direction, strengthened.get()));
}

void UI_Custom_Bike_Strengthen::onStrengthenBikeFailed(int errorCode) {
    Logger::warning("[UI_Custom_Bike_Strengthen] the strengthening failed with " + std::to_string(errorCode));
    Obj<UI_Custom_Bike_Strengthen> self(this);
    Tovrin1::Custom::AnswerFailure(errorCode,
                                   {{40, u"Error_Kor_Not_Enough"},
                                    {45, u"Error_Bike_Not_Exist"},
                                    {167, u"Error_Bike_Material_Not_Exists"},
                                    {192, u"Error_Strengthen_Bike_Limited"},
                                    {203, u"Error_Material_Not_Enough"},
                                    {244, u"Error_StrengthenMaterialTicket_Not_Enough"},
                                    {245, u"Error_StrengthenTicket_Not_Enough"}},
                                   [self] {
                                       if (self != nullptr)
                                           self->StrengthenBikeRequest(self->SelectedProcess);
                                   });
}

void UI_Custom_Bike_Strengthen::endDirection() {
    set_Alpha(0);
    Frame->endDirection();
    Select(u"Menu_Custom_Bike_ResultStrengthen");
}

void UI_Custom_Bike_Strengthen::onClick_Back() {
    Logger::info("Click => Custom_Bike_Strengthen_Back");
    const bool processWindow = Count(windowList) > 1 && At(windowList, 1) != nullptr && At(windowList, 1)->activeSelf();
    if (!processWindow)
        ClearChildren(materialParent);
    NextTutorialStep();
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

void UI_Custom_Bike_Strengthen::onLeave(CompleteEventHandler handler) {
    ClearChildren(materialParent);
    ClearChildren(feverParent);
    MenuContents::onLeave(std::move(handler));
}
