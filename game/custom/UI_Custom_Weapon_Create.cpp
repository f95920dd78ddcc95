#include "game/custom/UI_Custom_Weapon_Create.h"

#include "engine/audio/api/Audio.h"
#include "game/custom/CompositionRules.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/DirectionCreateWeapon.h"
#include "game/custom/MaterialCellReads.h"
#include "game/custom/UI_CreateMaterialItem.h"
#include "game/custom/UI_Fever.h"
#include "game/custom/UI_WeaponStatus.h"
#include "game/custom/WeaponCreateShared.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::UnlockWeapon;
using Tovrin1::Model::Weapon;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_Create, "", "Tovrin1.dll") {
    using S = UI_Custom_Weapon_Create;
    klass.Fields<&S::successValue, &S::costValue, &S::materialParent, &S::feverParent, &S::feverPosition, &S::direction,
                 &S::directionSecond, &S::voiceClips, &S::voiceStartSec, &S::weaponStatusParent>();
    klass.Method<&S::Update>();
    klass.Method<&S::onClick_Execute>();
    klass.Method<&S::onClick_Back>();
    klass.Method<&S::onClick_MaterialIcon>();
    klass.Method<&S::onChargeFeverGauge>();
}

class UI_Custom_Weapon_Create::Listener : public Tovrin1::Network::PreCompositionListener::IEventListener,
                                          public Tovrin1::Network::CreateWeaponListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Weapon_Create> screen) : m_Screen(std::move(screen)) {}
    void onPreComposition(Tovrin1::Network::PreCompositionResponse*) override {
        if (m_Screen != nullptr)
            m_Screen->onPreComposition();
    }
    void onPreCompositionFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onPreCompositionFailed(code);
    }
    void onCreateWeapon(Tovrin1::Network::CreateWeaponResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onCreateWeapon(response != nullptr ? response->DecomposeWeaopn : nullptr);
    }
    void onCreateWeaponFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onCreateWeaponFailed(code);
    }

private:
    Obj<UI_Custom_Weapon_Create> m_Screen;
};

namespace {
constexpr int32_t kCreateCategoryWeapon = 1, kCreateExecuteCreate = 1; // GameEnum's CustomCategory, CustomExecuteType
} // namespace

void UI_Custom_Weapon_Create::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    const gv* g = gv::Instance();
    SelectedWeaponData = g != nullptr ? g->UnlockSelectWeapon : nullptr;
    MaterialObjectList.clear();
    GetMaterialIndex = 0;
    IsMaterialDataGetting = false;
    BindHeaderBack(this);
    Frame.directionSecond = directionSecond;
    IsPlayVoice = false;
    if (SelectedWeaponData == nullptr) {
        Logger::warning("[UI_Custom_Weapon_Create] no design selected");
        startFadeIn();
        return;
    }
    preComposition();
}

void UI_Custom_Weapon_Create::preComposition() {
    if (SelectedWeaponData == nullptr)
        return;
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Weapon_Create>(this));
    RequestHelper::preComposition(m_Listener, SelectedWeaponData->Id, kCreateCategoryWeapon, kCreateExecuteCreate,
                                  std::nullopt);
}

void UI_Custom_Weapon_Create::onPreComposition() {
    // Only the reply's arrival counts: it builds the whole screen.
    if (!gameObject()->activeSelf() || SelectedWeaponData == nullptr)
        return;
    const UnlockWeapon& u = *SelectedWeaponData;
    weaponStatus = Tovrin1::Custom::MakeWeaponStatus(gameObject(), weaponStatusParent, Weapon::createWeapon(u));
    SetText(costValue, MenuHelper::getKorString(u.CreateCost));
    if (costValue != nullptr)
        costValue->set_color(MenuHelper::getNecessaryCostTextColor(u.CreateCost));
    ClearChildren(materialParent);
    MaterialObjectList.clear();
    GetMaterialIndex = 0;
    IsMaterialDataGetting = false;
    ++m_ReadSerial;
    for (const UnlockWeapon::CreateMaterial& m : u.Materials)
        if (m.MaterialId && !m.MaterialId->empty())
            MaterialObjectList.push_back(UI_CreateMaterialItem::create(materialParent, gameObject(), m));
    TavroLibs::LoomUtils::reposition(materialParent);
    ClearChildren(feverParent);
    UI_Fever::create(feverParent, feverPosition, gameObject());
    startFadeIn();
}

void UI_Custom_Weapon_Create::onPreCompositionFailed(int errorCode) {
    Logger::warning("[UI_Custom_Weapon_Create] the preview failed with " + std::to_string(errorCode));
    Obj<UI_Custom_Weapon_Create> self(this);
    Tovrin1::Custom::AnswerFailure(errorCode, {}, [self] {
        if (self != nullptr)
            self->preComposition();
    });
}

void UI_Custom_Weapon_Create::Update() {
    // The held counts, one material at a time in material order.
    using Reads = Tovrin1::Custom::MaterialCellReads<UI_CreateMaterialItem>;
    Obj<UI_Custom_Weapon_Create> self(this);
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

void UI_Custom_Weapon_Create::onClick_MaterialIcon(Obj<UI_CreateMaterialItem> item) {
    if (item != nullptr)
        Tovrin1::Custom::OpenMaterialDetail(item->ItemData);
}

void UI_Custom_Weapon_Create::onChargeFeverGauge(int32_t greatSuccessProb) {
    SetText(successValue, String::Format(String(u"{0}%"), Decimal(greatSuccessProb)));
}

void UI_Custom_Weapon_Create::onClick_Execute() {
    Logger::info("Click => Custom_Weapon_Create_Execute");
    if (SelectedWeaponData == nullptr || Frame.IsRunDirection)
        return;
    const UnlockWeapon& u = *SelectedWeaponData;
    Obj<UI_Custom_Weapon_Create> self(this);
    // No check of cost or counts here: the server decides and its refusal is told.
    Tovrin1::Custom::CompositionFrame::confirm(
        String::Empty(),
        String::Format(Localization::Get(u"Message_Menu_Custom_Weapon_WeaponCreate_Check"),
                       Localization::Get(Text(u.Name))),
        u"Confirm_Menu_Custom_Weapon_WeaponCreate_Yes", GameEnum::Item::Weapon, u, u.Rarity, false, false, false, false,
        [self] {
            if (self != nullptr)
                self->createWeapoon();
        });
}

void UI_Custom_Weapon_Create::createWeapoon() {
    if (SelectedWeaponData == nullptr)
        return;
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Weapon_Create>(this));
    RequestHelper::createWeapon(m_Listener, *SelectedWeaponData);
}

void UI_Custom_Weapon_Create::onCreateWeapon(std::shared_ptr<Weapon> newWeapon) {
    if (gv* g = gv::Instance())
        g->CreateWeaponResult = newWeapon;
    IsPlayVoice = false;
    // The presentation shows the recipe's weapon and materials (a reply without a design still ends in the result).
    Frame.startDirection(SelectedWeaponData != nullptr ? DirectionCreateWeapon::create(direction, *SelectedWeaponData)
                                                       : Obj<GameObject>());
}

void UI_Custom_Weapon_Create::onCreateWeaponFailed(int errorCode) {
    Logger::warning("[UI_Custom_Weapon_Create] the creation failed with " + std::to_string(errorCode));
    Obj<UI_Custom_Weapon_Create> self(this);
    Tovrin1::Custom::AnswerFailure(
        errorCode,
        Tovrin1::Custom::CreationRefusals(169, u"Error_Create_Weapon_Failed", 212, u"Error_Over_Weapon_Count"), [self] {
            if (self != nullptr)
                self->createWeapoon();
        });
}

void UI_Custom_Weapon_Create::playVoice() {
    Tovrin1::Custom::PlayCreationVoice(IsPlayVoice, voiceClips, "UI_Custom_Weapon_Create");
}

void UI_Custom_Weapon_Create::endDirection() {
    set_Alpha(0);
    Tovrin1::Custom::EndCreationDirection(Frame, IsPlayVoice, voiceClips, "UI_Custom_Weapon_Create");
    Select(u"Menu_Custom_Weapon_ResultCreate");
}

void UI_Custom_Weapon_Create::onClick_Back() {
    Logger::info("Click => Custom_Weapon_Create_Back");
    ClearChildren(materialParent);
    MaterialObjectList.clear();
    ++m_ReadSerial;
    if (Frame.IsRunDirection) {
        endDirection(); // the creation has happened: back skips to the result
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_Weapon_Create::onLeave(CompleteEventHandler handler) {
    MenuContents::onLeave(std::move(handler));
    ClearChildren(materialParent);
    ClearChildren(feverParent);
    MaterialObjectList.clear();
    ++m_ReadSerial;
}
