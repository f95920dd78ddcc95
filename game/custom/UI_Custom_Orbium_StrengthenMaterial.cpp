/*
 * Previews a strengthening with the picked orbiums, asks for confirmation, sends it and plays the
 * direction before the result screen. Entry copies the picks from gv and requests the preview,
 * whose answer fills the labels and fades the screen in. Execute opens the confirm box, whose yes
 * sends the request; the answer is stored in gv and starts the direction, which ends by itself or
 * by back. Both requests answer through one Listener, and gv.CustomSelectedOrbium must be set
 * throughout. While Frame->IsRunDirection is true, execute and material selection are refused.
 */
#include "game/custom/UI_Custom_Orbium_StrengthenMaterial.h"
#include "game/custom/OrbiumCells.h"

#include "engine/script/api/Time.h"
#include "game/custom/CompositionRules.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/DirectionOrbium.h"
#include "game/custom/UI_Fever.h"
#include "game/custom/UI_OrbiumMaterialItems.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/RowMessage.h"
#include "game/menu/grids/IconMessageBox.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdlib>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Orbium;
using Tovrin1::Network::PreCompositionResponse;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Orbium_StrengthenMaterial, "", "Tovrin1.dll") {
    using S = UI_Custom_Orbium_StrengthenMaterial;
    klass.Fields<&S::iconBg, &S::icon, &S::isEquip, &S::isProtect, &S::isNew, &S::rarity, &S::name, &S::level,
                 &S::experience, &S::effectType, &S::effectValue, &S::coolTime, &S::effectDescription, &S::elementIcon,
                 &S::elementTextIcon, &S::successValue, &S::costValue, &S::getExperience, &S::materialParent,
                 &S::feverParent, &S::feverPosition, &S::direction, &S::directionSecond>();
    klass.Method<&S::Update>();
    klass.Method<&S::onClick_Execute>();
    klass.Method<&S::onSelectOrbium>();
    klass.Method<&S::onChargeFeverGauge>();
    klass.Method<&S::onClick_Back>();
}

// One object serves both requests and passes each answer to the screen. The screen creates it on
// first need and uses it again for retries.
class UI_Custom_Orbium_StrengthenMaterial::Listener
    : public Tovrin1::Network::PreCompositionListener::IEventListener,
      public Tovrin1::Network::StrengthenOrbiumListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Orbium_StrengthenMaterial> screen) : m_Screen(std::move(screen)) {}
    void onPreComposition(PreCompositionResponse* response) override {
        // An empty preview answer is dropped here, unlike an empty strengthening answer, which is
        // passed on as a null orbium so that the screen can log it.
        if (m_Screen != nullptr && response != nullptr)
            m_Screen->onPreComposition(*response);
    }
    void onPreCompositionFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onPreCompositionFailed(code);
    }
    void onStrengthenOrbium(Tovrin1::Network::StrengthenOrbiumResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onStrengthenOrbium(response != nullptr ? response->StrengthenedOrbium : nullptr);
    }
    void onStrengthenOrbiumFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onStrengthenOrbiumFailed(code);
    }

private:
    Obj<UI_Custom_Orbium_StrengthenMaterial> m_Screen;
};

namespace {
constexpr int32_t kCategoryOrbium = 3, kExecuteStrengthen = 2; // GameEnum's CustomCategory, CustomExecuteType

// The pointers lead into the given vector, so it must not be changed or destroyed while they are
// in use. AddOrbiumList fits, as it is refilled on entry and not between confirm and request.
std::vector<const Orbium*> Pointers(const std::vector<Orbium>& rows) {
    std::vector<const Orbium*> p;
    for (const Orbium& o : rows)
        p.push_back(&o);
    return p;
}
} // namespace

void UI_Custom_Orbium_StrengthenMaterial::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    // Handed over on entry so that Frame has it before any direction can start.
    Frame->directionSecond = directionSecond;
    ClearChildren(feverParent);
    UI_Fever::create(feverParent, feverPosition, gameObject());
    // The rows are copied by value, which keeps the preview, the shown cost and the final request
    // on the same materials even if gv.SelectOrbiumList is replaced meanwhile.
    AddOrbiumList.clear();
    if (const gv* g = gv::Instance(); g != nullptr && g->SelectOrbiumList != nullptr)
        for (const auto& o : *g->SelectOrbiumList)
            if (o != nullptr)
                AddOrbiumList.push_back(*o);
    preComposition();
}

void UI_Custom_Orbium_StrengthenMaterial::preComposition() {
    const gv* g = gv::Instance();
    // With no base there is nothing to ask for, but the screen still fades in, so the player sees
    // it and can go back.
    if (g == nullptr || g->CustomSelectedOrbium == nullptr) {
        Logger::warning("[Orbium_StrengthenMaterial] no orbium selected");
        startFadeIn();
        return;
    }
    ReplyList ids;
    // The ids are text in the rows and numbers in the request: "1207" is sent as 1207, and a
    // missing id as 0. The base orbium's id is passed on as it stands.
    for (const Orbium& o : AddOrbiumList)
        ids.push_back(ReplyValue(int64_t(std::strtoll(o.Id.value_or("0").c_str(), nullptr, 10))));
    ReplyMap addition;
    addition.Set("orbium_id_list", ReplyValue(std::move(ids)));
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Orbium_StrengthenMaterial>(this));
    RequestHelper::preComposition(m_Listener, g->CustomSelectedOrbium->Id, kCategoryOrbium, kExecuteStrengthen,
                                  addition);
}

void UI_Custom_Orbium_StrengthenMaterial::onPreComposition(const PreCompositionResponse& response) {
    const gv* g = gv::Instance();
    // The answer may come after the player has left or the base is gone; nothing is drawn then.
    if (!gameObject()->activeSelf() || g == nullptr || g->CustomSelectedOrbium == nullptr)
        return;
    const Orbium& base = *g->CustomSelectedOrbium;
    std::vector<Tovrin1::Custom::OrbiumFeed> fed;
    // Emptied before the loop because a repeated preview comes through here again and would
    // otherwise list every material twice.
    ClearChildren(materialParent);
    for (const Orbium& m : AddOrbiumList) {
        fed.push_back({int32_t(m.Element()), m.StrengthenAddExp, m.StrengthenAddExpSameElement});
        UI_OrbiumStrengthenMaterialItem::create(materialParent, gameObject(), m);
    }
    // Runs after the loop so that the layout takes in all the new items at once.
    TavroLibs::LoomUtils::reposition(materialParent);
    // Cost and experience are worked out here from the rows; the answer supplies the orbium's
    // values after strengthening and the great success rate.
    const Tovrin1::Custom::OrbiumFeedTotals totals =
        Tovrin1::Custom::OrbiumFeedTotalsOf(int32_t(base.Element()), base.StrengthenCost, fed);
    // The head and the element sprites show the base as it is now, while the labels below show the
    // previewed state.
    Tovrin1::Custom::FillOrbiumHead(base, iconBg, icon, isEquip, isProtect, isNew, rarity);
    if (const auto& v = response.PreOrbiumResult) {
        // The preview carries the name as a number whose decimal text is the localization key, so
        // a Name of 501 looks up "501".
        SetText(name, Localization::Get(Decimal(v->Name)));
        // Level 12 with a limit of 40 reads "12/40"; the experience line is built the same way.
        SetText(level, Decimal(v->Level) + String(u"/") + Decimal(v->LimitLevel));
        SetText(experience, Decimal(v->Experience) + String(u"/") + Decimal(v->NextExperience));
        SetText(effectType, MenuHelper::getEnumString(v->EffectType));
        SetText(effectValue, Decimal(v->EffectValue()));
        SetText(coolTime, String::Format(Localization::Get(u"Label_Menu_Custom_Orbium_ResultStrengthen_CoolTimeValue"),
                                         MenuHelper::getRecoveryTime(v->RecoveryTime)));
        SetText(effectDescription, MenuHelper::getStringOrbiumSkillDescription(v->EffectDescription));
    } else {
        // The labels of this block keep their earlier text, but the rate, cost and sprites are
        // still filled and the screen still fades in.
        Logger::warning("[Orbium_StrengthenMaterial] the preview holds no orbium value");
    }
    SetText(successValue, String::Format(String(u"{0}%"), Decimal(response.GreatSuccessProb)));
    SetText(costValue, MenuHelper::getKorString(totals.cost));
    if (costValue != nullptr)
        costValue->set_color(MenuHelper::getNecessaryCostTextColor(totals.cost));
    SetText(getExperience, Decimal(totals.experience));
    SetSprite(elementIcon, MenuHelper::getElementTypeSpriteName(base.Element()));
    SetSprite(elementTextIcon, MenuHelper::getElementTypeTextSpriteName(base.Element()));
    startFadeIn();
}

void UI_Custom_Orbium_StrengthenMaterial::onPreCompositionFailed(int errorCode) {
    Logger::warning("[Orbium_StrengthenMaterial] the preview failed with " + std::to_string(errorCode));
    Obj<UI_Custom_Orbium_StrengthenMaterial> self(this);
    // No code has a message of its own here. The retry runs preComposition alone, so the materials
    // copied on entry are kept.
    Tovrin1::Custom::AnswerFailure(errorCode, {}, [self] {
        if (self != nullptr)
            self->preComposition();
    });
}

void UI_Custom_Orbium_StrengthenMaterial::onChargeFeverGauge(int32_t value) {
    // Replaces the rate from the preview and nothing else; a later preview answer writes over it
    // again.
    SetText(successValue, String::Format(String(u"{0}%"), Decimal(value)));
}

void UI_Custom_Orbium_StrengthenMaterial::onClick_Execute() {
    Logger::info("Click => Custom_Orbium_StrengthenMaterial_Execute");
    gv* g = gv::Instance();
    // Refusing while a direction runs keeps a second strengthening from being started over the
    // first.
    if (g == nullptr || g->CustomSelectedOrbium == nullptr || Frame->IsRunDirection)
        return;
    if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance())
        tutorial->showNextStep();
    if (Obj<IconMessageBox> box = IconMessageBox::Instance())
        box->IsTutorialNotHide = true;
    // A copy, so that the box keeps describing this orbium even if gv gets another row while it is
    // open.
    BaseOrbium = std::make_shared<Orbium>(*g->CustomSelectedOrbium);
    const Orbium& b = *BaseOrbium;
    // Splits the equipped mark in two for the box: worn by the current weapon, or worn elsewhere.
    // An equipped orbium that the current weapon does not hold gives false for the first flag and
    // true for the second; an unequipped one gives false for both.
    const bool held = g->CurrentEquipWeapon != nullptr && g->CurrentEquipWeapon->isEquipOrbium(b.Id);
    Obj<UI_Custom_Orbium_StrengthenMaterial> self(this);
    Tovrin1::Custom::CompositionFrame::confirm(
        Localization::Get(u"Caption_StrengthenOrbium"),
        String::Format(Localization::Get(u"Message_CanNotAccept_StrengthenOrbium"), Localization::Get(Text(b.Name)),
                       Decimal(b.Level)),
        u"Message_CanNotAccept_StrengthenOrbium_Yes", GameEnum::Item::Orbium, b, b.Rarity, b.IsEquipped && held,
        b.Protected, b.IsNew, b.IsEquipped && !held, [self] {
            if (self != nullptr)
                self->strengthenOrbium();
        });
}

void UI_Custom_Orbium_StrengthenMaterial::strengthenOrbium() {
    const gv* g = gv::Instance();
    if (g == nullptr || g->CustomSelectedOrbium == nullptr)
        return;
    // Copied again because a retry also starts here. This is the state before strengthening, which
    // the direction later needs beside the result.
    BaseOrbium = std::make_shared<Orbium>(*g->CustomSelectedOrbium);
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Orbium_StrengthenMaterial>(this));
    RequestHelper::strengthenOrbium(m_Listener, *BaseOrbium, Pointers(AddOrbiumList));
}

void UI_Custom_Orbium_StrengthenMaterial::onStrengthenOrbium(std::shared_ptr<Orbium> result) {
    NextTutorialStep();
    gv* g = gv::Instance();
    // An empty answer stores nothing and starts no direction, so the player stays on this screen.
    if (result == nullptr || g == nullptr) {
        Logger::warning("[Orbium_StrengthenMaterial] the reply holds no orbium");
        return;
    }
    // Stored before the direction starts, so the result is in place whether the direction plays to
    // its end or is cut short.
    g->ComposedOrbiumResult = result;
    Frame->startDirection(
        [&] { return DirectionStrengthenOrbium::create(direction, BaseOrbium.get(), AddOrbiumList, result.get()); });
}

void UI_Custom_Orbium_StrengthenMaterial::onStrengthenOrbiumFailed(int errorCode) {
    Logger::warning("[Orbium_StrengthenMaterial] the strengthening failed with " + std::to_string(errorCode));
    // Handled apart from the other codes because repeating the same request could not help; the
    // material selection has to change first.
    if (errorCode == 232) {
        // No material named: after the box, back to the selection to pick again.
        if (Obj<MessageBox> box = MessageBox::Instance())
            box->open(
                Localization::Get(u"Error_Message"),
                Localization::Get(u"Error_Strengthen_Orbium_Not_Selected_Material"), MessageBox::Kind::Ok,
                [](MessageBox::Selected selected) {
                    if (selected != MessageBox::Selected::Ok)
                        return;
                    if (Obj<MenuController> menus = MenuController::Instance())
                        menus->back();
                },
                MessageBox::Selected::No, String(MessageBox::Default_Ok_Text), String(MessageBox::Default_Yes_Text),
                String(MessageBox::Default_No_Text));
        // Leaves before the common failure answer, which would otherwise deal with the same error
        // a second time.
        return;
    }
    Obj<UI_Custom_Orbium_StrengthenMaterial> self(this);
    // These codes have their own messages. A retry sends the strengthening directly, without the
    // confirm box, since the player has already agreed.
    Tovrin1::Custom::AnswerFailure(errorCode,
                                   {{40, u"Error_Kor_Not_Enough"},
                                    {60, u"Error_Orbium_Not_Exist"},
                                    {63, u"Error_User_Data_Not_Found"},
                                    {78, u"Error_Strengthen_Use_Item_Count_Invalid"}},
                                   [self] {
                                       if (self != nullptr)
                                           self->strengthenOrbium();
                                   });
}

void UI_Custom_Orbium_StrengthenMaterial::onSelectOrbium(Ref<RowMessage> orbium) {
    gv* g = gv::Instance();
    const std::shared_ptr<Tovrin1::Model::Orbium> row =
        orbium != nullptr ? orbium->Row<Tovrin1::Model::Orbium>() : nullptr;
    // Opening the detail during a direction would leave the screen before endDirection could run.
    if (row == nullptr || g == nullptr || Frame->IsRunDirection)
        return;
    // Set before Select so that the row is in gv when the detail screen opens; the shared pointer
    // keeps it alive after the message is gone.
    g->OrbiumDetailData = row;
    Select(u"Menu_Custom_Orbium_Selected");
}

void UI_Custom_Orbium_StrengthenMaterial::Update() {
    // directionDone is asked only while a direction runs.
    if (Frame->IsRunDirection && Frame->directionDone())
        endDirection();
}

void UI_Custom_Orbium_StrengthenMaterial::endDirection() {
    // The direction is closed before the screen changes. Update and back both end it through this
    // method, so both lead to the result.
    Frame->endDirection();
    Select(u"Menu_Custom_Orbium_ResultStrengthen");
}

void UI_Custom_Orbium_StrengthenMaterial::onClick_Back() {
    Logger::info("Click => Custom_Orbium_StrengthenMaterial_Back");
    // By now the strengthening has been carried out, so back skips the rest of the direction and
    // shows the result instead of returning to the selection.
    if (Frame->IsRunDirection) {
        endDirection();
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_Orbium_StrengthenMaterial::onLeave(CompleteEventHandler handler) {
    MenuContents::onLeave(std::move(handler));
    // Removes the items made for this visit; AddOrbiumList stays filled until the next onEnter
    // clears it.
    ClearChildren(materialParent);
    ClearChildren(feverParent);
}
