#include "game/custom/UI_Custom_Bike_OverLimitBikeMaterial.h"

#include "engine/script/api/Time.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/DirectionEvolutionBike.h"
#include "game/custom/UI_BikeItem.h"
#include "game/custom/UI_Fever.h"
#include "game/data/util/Logger.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Bike;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;
using Frame_ = Tovrin1::Custom::CompositionFrame;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_OverLimitBikeMaterial, "", "Tovrin1.dll") {
    using S = UI_Custom_Bike_OverLimitBikeMaterial;
    klass.Fields<&S::scrollView, &S::bikeMaterialParent, &S::feverParent, &S::feverPosition, &S::direction,
                 &S::directionSecond>();
    klass.Method<&S::Update>();
    klass.Method<&S::onCreate_Item>();
    klass.Method<&S::onClick_BikeMaterialItem>();
    klass.Method<&S::onClick_Back>();
}

class UI_Custom_Bike_OverLimitBikeMaterial::Listener : public Tovrin1::Network::OverLimitBikeListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Bike_OverLimitBikeMaterial> screen) : m_Screen(std::move(screen)) {}
    void onOverLimitBike(Tovrin1::Network::OverLimitBikeResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onOverLimitBike(response != nullptr ? response->OverLimitBike : nullptr);
    }
    void onOverLimitBikeFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onOverLimitBikeFailed(code);
    }

private:
    Obj<UI_Custom_Bike_OverLimitBikeMaterial> m_Screen;
};

namespace {
// A Yes/No box whose Yes runs `onYes` (the warnings before the final question).
void AskYes(const String& message, const char16_t* yesKey, std::function<void()> onYes) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(
            String::Empty(), message, MessageBox::Kind::YesNo,
            [onYes = std::move(onYes)](MessageBox::Selected s) {
                if (s == MessageBox::Selected::Yes && onYes)
                    onYes();
            },
            MessageBox::Selected::No, String(u"Label_MessageBox_Ok"), String(yesKey), String(u"Label_Menu_Cancel"));
}
} // namespace

void UI_Custom_Bike_OverLimitBikeMaterial::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    const gv* g = gv::Instance();
    SelectedBikeData = g != nullptr ? g->CustomSelectedBike : nullptr;
    MaterialBikeData.reset();
    Frame->directionSecond = directionSecond;
    ClearChildren(feverParent);
    // The gauge is shown without a target: this screen shows no success rate.
    UI_Fever::create(feverParent, feverPosition, Obj<GameObject>());
    if (SelectedBikeData == nullptr) {
        Logger::warning("[Bike_OverLimitBikeMaterial] no bike selected");
        startFadeIn();
        return;
    }
    Obj<UI_Custom_Bike_OverLimitBikeMaterial> self(this);
    RequestHelper::getSameBikeList({[self](std::vector<Bike> list) {
                                        if (self != nullptr)
                                            self->onGetBikeList(list);
                                    },
                                    [self] {
                                        if (self != nullptr)
                                            Tovrin1::Custom::AnswerReadFailure();
                                    }},
                                   *SelectedBikeData);
}

void UI_Custom_Bike_OverLimitBikeMaterial::onGetBikeList(const std::vector<Bike>& list) {
    if (!gameObject()->activeSelf())
        return; // the player has left
    ClearChildren(bikeMaterialParent);
    for (const Bike& b : list)
        UI_BikeItem::create(bikeMaterialParent, gameObject(), b, String(u"onCreate_Item"),
                            String(u"onClick_BikeMaterialItem"), UI_BikeItem::DispType::HitPoint, true);
    TavroLibs::LoomUtils::resetScroll(scrollView, bikeMaterialParent);
    startFadeIn();
}

void UI_Custom_Bike_OverLimitBikeMaterial::onCreate_Item(Obj<UI_BikeItem> item) {
    if (item == nullptr || item->BikeData() == nullptr || SelectedBikeData == nullptr)
        return;
    const Bike& b = *item->BikeData();
    const User* my = My();
    item->setDisplayTouchFilter(Tovrin1::Custom::OverLimitMaterialFiltered(
        b.Level, SelectedBikeData->CurrentLimitLevel(), my != nullptr && b.Id == my->EquipBikeId, b.Protected));
}

void UI_Custom_Bike_OverLimitBikeMaterial::onClick_BikeMaterialItem(Obj<UI_BikeItem> item) {
    if (item == nullptr || item->BikeData() == nullptr || SelectedBikeData == nullptr || Frame->IsRunDirection)
        return;
    Logger::info("Click => Custom_Bike_OverLimitBikeMaterial_Item");
    auto material = std::make_shared<Bike>(*item->BikeData());
    MaterialBikeData = material;
    const bool notMore = material->CompositionCount <= SelectedBikeData->CompositionCount;
    Obj<UI_Custom_Bike_OverLimitBikeMaterial> self(this);
    auto next = [self, material] {
        if (self != nullptr)
            self->finalConfirm(material);
    };
    if (material->VeylCompositionFrameCount <= 0) {
        if (notMore)
            finalConfirm(material);
        else
            AskYes(String::Format(Localization::Get(u"Message_UI_OverLimitBikeMaterialItem_MoreOverLimit"),
                                  Decimal(material->CompositionCount)),
                   u"Confirm_UI_OverLimitBikeMaterialItem_Worning_Yes", next);
        return;
    }
    // The veyl compositions the material carries are lost with it: the player is asked first.
    AskYes(Localization::Get(notMore ? u"Message_UI_OverLimitBikeMaterialItem_VeylComposition"
                                     : u"Message_UI_OverLimitBikeMaterialItem_MoreOverLimit_VeylComposition"),
           u"Confirm_UI_OverLimitBikeMaterialItem_Worning_Yes", next);
}

void UI_Custom_Bike_OverLimitBikeMaterial::finalConfirm(std::shared_ptr<Bike> material) {
    if (material == nullptr || SelectedBikeData == nullptr)
        return;
    const Bike& s = *SelectedBikeData;
    const User* my = My();
    String message = String::Format(Localization::Get(u"Message_Menu_Custom_Bike_OverLimitBikeMaterial_Check"),
                                    Localization::Get(Text(s.Name)), Decimal(s.Level));
    if (my != nullptr && my->isPresetBike(material->Id))
        message = message + String(u"\n") +
                  String::Format(Localization::Get(u"Message_Menu_Custom_SelectBikeMaterialPreseted"),
                                 Decimal(int64_t(my->getPresetNumBike(material->Id)) + 1));
    Obj<UI_Custom_Bike_OverLimitBikeMaterial> self(this);
    // The icon shows the bike raised, not the material.
    Frame_::confirm(Localization::Get(u"Caption_Menu_Custom_Bike_OverLimitBikeMaterial_Check"), message,
                    u"Confirm_Menu_Custom_Bike_OverLimitBikeMaterial_Check_Yes", GameEnum::Item::Bike, s, s.Rarity,
                    my != nullptr && s.Id == my->EquipBikeId, s.Protected, s.IsNew,
                    my != nullptr && my->isPresetBike(s.Id), [self, material] {
                        if (self != nullptr) {
                            self->MaterialBikeData = material;
                            self->overLimitBike();
                        }
                    });
}

void UI_Custom_Bike_OverLimitBikeMaterial::overLimitBike() {
    if (SelectedBikeData == nullptr)
        return;
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Bike_OverLimitBikeMaterial>(this));
    RequestHelper::overLimitBike(m_Listener, SelectedBikeData->Id,
                                 MaterialBikeData != nullptr ? MaterialBikeData->Id : NString("0"), nullptr);
}

void UI_Custom_Bike_OverLimitBikeMaterial::onOverLimitBike(std::shared_ptr<Bike> raised) {
    if (raised == nullptr) {
        Logger::warning("[Bike_OverLimitBikeMaterial] the reply holds no bike");
        return;
    }
    const std::shared_ptr<Bike> before = SelectedBikeData;
    if (gv* g = gv::Instance())
        g->CustomSelectedBike = raised;
    Frame->startDirection(
        DirectionEvolutionBike::create(direction, before.get(), MaterialBikeData.get(), raised.get(), nullptr));
}

void UI_Custom_Bike_OverLimitBikeMaterial::onOverLimitBikeFailed(int errorCode) {
    Logger::warning("[Bike_OverLimitBikeMaterial] the over-limit failed with " + std::to_string(errorCode));
    Obj<UI_Custom_Bike_OverLimitBikeMaterial> self(this);
    Tovrin1::Custom::AnswerFailure(
        errorCode, {{206, u"Error_Over_Limit_Bike_Failed", u"Failed"}, {40, u"Error_Kor_Not_Enough", u"Failed"}},
        [self] {
            if (self != nullptr)
                self->overLimitBike();
        });
}

void UI_Custom_Bike_OverLimitBikeMaterial::Update() {
    if (Frame->IsRunDirection && Frame->directionDone(TavroEngine::Time::unscaledDeltaTime()))
        endDirection();
}

void UI_Custom_Bike_OverLimitBikeMaterial::endDirection() {
    Frame->endDirection();
    Select(u"Menu_Custom_Bike_ResultOverLimit");
}

void UI_Custom_Bike_OverLimitBikeMaterial::onClick_Back() {
    Logger::info("Click => Custom_Bike_OverLimitBikeMaterial_Back");
    if (Frame->IsRunDirection) {
        endDirection();
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_Bike_OverLimitBikeMaterial::onLeave(CompleteEventHandler handler) {
    ClearChildren(bikeMaterialParent);
    ClearChildren(feverParent);
    MenuContents::onLeave(std::move(handler));
}
