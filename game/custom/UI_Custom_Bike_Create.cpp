#include "game/custom/UI_Custom_Bike_Create.h"

#include "game/custom/CompositionRules.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/DirectionCreateBike.h"
#include "game/custom/MaterialCellReads.h"
#include "game/custom/UI_BikeStatus.h"
#include "game/custom/UI_CreateMaterialItem.h"
#include "game/custom/UI_Fever.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Bike;
using Tovrin1::Model::UnlockBike;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_Create, "", "Tovrin1.dll") {
    using S = UI_Custom_Bike_Create;
    klass.Fields<&S::bikeStatusParent, &S::successValue, &S::costValue, &S::materialParent, &S::feverParent,
                 &S::feverPosition, &S::direction, &S::directionSecond, &S::voiceClips, &S::voiceStartSec>();
    klass.Method<&S::Update>();
    klass.Method<&S::onClick_Execute>();
    klass.Method<&S::onClick_Back>();
    klass.Method<&S::onClick_MaterialIcon>();
    klass.Method<&S::onChargeFeverGauge>();
}

class UI_Custom_Bike_Create::Listener : public Tovrin1::Network::PreCompositionListener::IEventListener,
                                        public Tovrin1::Network::CreateBikeListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Bike_Create> screen) : m_Screen(std::move(screen)) {}
    void onPreComposition(Tovrin1::Network::PreCompositionResponse* response) override {
        if (m_Screen != nullptr && response != nullptr)
            m_Screen->onPreComposition(response->GreatSuccessProb);
    }
    void onPreCompositionFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onPreCompositionFailed(code);
    }
    void onCreateBike(Tovrin1::Network::CreateBikeResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onCreateBike(response != nullptr ? response->newBike : nullptr);
    }
    void onCreateBikeFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onCreateBikeFailed(code);
    }

private:
    Obj<UI_Custom_Bike_Create> m_Screen;
};

namespace {
constexpr int32_t kCreateCategoryBike = 2, kCreateExecuteCreate = 1; // GameEnum's CustomCategory, CustomExecuteType
} // namespace

void UI_Custom_Bike_Create::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    const gv* g = gv::Instance();
    SelectedBikeData = g != nullptr ? g->UnlockSelectBike : nullptr;
    BindHeaderBack(this);
    Frame.directionSecond = directionSecond;
    IsPlayVoice = false;
    if (SelectedBikeData == nullptr) {
        Logger::warning("[UI_Custom_Bike_Create] no design selected");
        startFadeIn();
        return;
    }
    setData(*SelectedBikeData);
    preComposition();
    ClearChildren(feverParent);
    UI_Fever::create(feverParent, feverPosition, gameObject());
}

void UI_Custom_Bike_Create::setData(const UnlockBike& unlockBike) {
    ClearChildren(bikeStatusParent);
    Obj<GameObject> panel = UI_BikeStatus::create(gameObject(), bikeStatusParent, Bike::createBike(unlockBike), nullptr,
                                                  false, UI_BikeStatus::DefaultTab::BaseStatus, 0, 0);
    bikeStatus = panel != nullptr ? panel->GetComponent<UI_BikeStatus>() : Obj<UI_BikeStatus>();
    if (panel != nullptr)
        panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    SetText(successValue, String(u"%"));
    SetText(costValue, MenuHelper::getKorString(unlockBike.CreateCost));
    if (costValue != nullptr)
        costValue->set_color(MenuHelper::getNecessaryCostTextColor(unlockBike.CreateCost));
    ClearChildren(materialParent);
    MaterialObjectList.clear();
    GetMaterialIndex = 0;
    IsMaterialDataGetting = false;
    ++m_ReadSerial;
    for (const UnlockBike::CreateMaterial& m : unlockBike.Materials)
        if (m.MaterialId && !m.MaterialId->empty())
            MaterialObjectList.push_back(UI_CreateMaterialItem::create(materialParent, gameObject(), m));
    TavroLibs::LoomUtils::reposition(materialParent);
}

void UI_Custom_Bike_Create::preComposition() {
    if (SelectedBikeData == nullptr)
        return;
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Bike_Create>(this));
    RequestHelper::preComposition(m_Listener, SelectedBikeData->Id, kCreateCategoryBike, kCreateExecuteCreate,
                                  std::nullopt);
}

void UI_Custom_Bike_Create::onPreComposition(int32_t greatSuccessProb) {
    if (!gameObject()->activeSelf())
        return;
    SetText(successValue, String::Format(String(u"{0}%"), Decimal(greatSuccessProb)));
    startFadeIn();
}

void UI_Custom_Bike_Create::onPreCompositionFailed(int errorCode) {
    Logger::warning("[UI_Custom_Bike_Create] the preview failed with " + std::to_string(errorCode));
    Obj<UI_Custom_Bike_Create> self(this);
    Tovrin1::Custom::AnswerFailure(errorCode, {}, [self] {
        if (self != nullptr)
            self->preComposition();
    });
}

void UI_Custom_Bike_Create::Update() {
    // The held counts, one material at a time in material order.
    using Reads = Tovrin1::Custom::MaterialCellReads<UI_CreateMaterialItem>;
    Obj<UI_Custom_Bike_Create> self(this);
    const uint32_t serial = m_ReadSerial;
    Tovrin1::Custom::ReadNextMaterialCell<UI_CreateMaterialItem>([self, serial]() -> std::optional<Reads> {
        if (self == nullptr || serial != self->m_ReadSerial)
            return std::nullopt;
        return Reads{&self->MaterialObjectList, &self->GetMaterialIndex, &self->IsMaterialDataGetting};
    });
    if (Frame.IsRunDirection && Tovrin1::Custom::CreationDirectionDone(Frame, voiceStartSec, [self] {
            if (self != nullptr)
                self->playVoice();
        }))
        endDirection();
}

void UI_Custom_Bike_Create::onClick_MaterialIcon(Obj<UI_CreateMaterialItem> item) {
    if (item != nullptr)
        Tovrin1::Custom::OpenMaterialDetail(item->ItemData);
}

void UI_Custom_Bike_Create::onChargeFeverGauge(int32_t greatSuccessProb) {
    SetText(successValue, String::Format(String(u"{0}%"), Decimal(greatSuccessProb)));
}

void UI_Custom_Bike_Create::onClick_Execute() {
    Logger::info("Click => Custom_Bike_Create_Execute");
    if (SelectedBikeData == nullptr || Frame.IsRunDirection)
        return;
    const UnlockBike& u = *SelectedBikeData;
    Obj<UI_Custom_Bike_Create> self(this);
    // No check of cost or counts here: the server decides and its refusal is told.
    Tovrin1::Custom::CompositionFrame::confirm(
        Localization::Get(u"Caption_Menu_Custom_Bike_BikeCreate_Check"),
        String::Format(Localization::Get(u"Message_Menu_Custom_Bike_BikeCreate_Check"),
                       Localization::Get(Text(u.Name))),
        u"Label_Menu_Custom_Bike_BikeCreate_Check_Yes", GameEnum::Item::Bike, u, u.Rarity, false, false, false, false,
        [self] {
            if (self != nullptr)
                self->createNewBike();
        });
}

void UI_Custom_Bike_Create::createNewBike() {
    if (SelectedBikeData == nullptr)
        return;
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Bike_Create>(this));
    RequestHelper::createNewBike(m_Listener, *SelectedBikeData);
}

void UI_Custom_Bike_Create::onCreateBike(std::shared_ptr<Bike> newBike) {
    if (gv* g = gv::Instance())
        g->CreateBikeResult = newBike;
    IsPlayVoice = false;
    Frame.startDirection(DirectionCreateBike::create(direction, newBike.get()));
}

void UI_Custom_Bike_Create::onCreateBikeFailed(int errorCode) {
    Logger::warning("[UI_Custom_Bike_Create] the creation failed with " + std::to_string(errorCode));
    Obj<UI_Custom_Bike_Create> self(this);
    Tovrin1::Custom::AnswerFailure(
        errorCode, Tovrin1::Custom::CreationRefusals(191, u"Error_Create_Bike_Failed", 213, u"Error_Over_Bike_Count"),
        [self] {
            if (self != nullptr)
                self->createNewBike();
        });
}

void UI_Custom_Bike_Create::playVoice() {
    Tovrin1::Custom::PlayCreationVoice(IsPlayVoice, voiceClips, "UI_Custom_Bike_Create");
}

void UI_Custom_Bike_Create::endDirection() {
    set_Alpha(0);
    Tovrin1::Custom::EndCreationDirection(Frame, IsPlayVoice, voiceClips, "UI_Custom_Bike_Create");
    Select(u"Menu_Custom_Bike_ResultCreate");
}

void UI_Custom_Bike_Create::onClick_Back() {
    Logger::info("Click => Custom_Bike_Create_Back");
    ClearChildren(materialParent);
    MaterialObjectList.clear();
    ++m_ReadSerial;
    if (Frame.IsRunDirection) {
        endDirection(); // the back key skips to the result
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_Bike_Create::onLeave(CompleteEventHandler handler) {
    ClearChildren(materialParent);
    ClearChildren(feverParent);
    MaterialObjectList.clear();
    ++m_ReadSerial;
    MenuContents::onLeave(std::move(handler));
}
