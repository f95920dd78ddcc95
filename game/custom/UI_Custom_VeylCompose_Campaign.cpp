/*
 * Shows the campaign held in gv and leads from it to the composition of the equipped weapon or
 * bike. Entry fills the banner, text and link button from the campaign already in memory, while
 * the two compose buttons first read the equipped row and, in the answer, store it in gv and open
 * the next menu. m_ReadSerial ties those answers to a visit: entering raises it, and a row that
 * arrives with an older number is ignored.
 */
#include "game/custom/UI_Custom_VeylCompose_Campaign.h"

#include "engine/script/api/Application.h"
#include "engine/script/api/Collider.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/data/model/BikeRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/Logger.h"
#include "game/network/RequestHelper.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_VeylCompose_Campaign, "", "Tovrin1.dll") {
    using S = UI_Custom_VeylCompose_Campaign;
    klass.Fields<&S::scrollView, &S::banner, &S::detail, &S::detailCollider, &S::detailButton>();
    klass.Method<&S::onClick_Detail>();
    klass.Method<&S::onClick_ComposeWeapon>();
    klass.Method<&S::onClick_ComposeBike>();
    klass.Method<&S::onClick_Back>();
}

void UI_Custom_VeylCompose_Campaign::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    ++m_ReadSerial; // a read of an earlier visit is dropped
    const gv* g = gv::Instance();
    // The shared pointer is copied, so the page keeps its campaign even if gv later holds another.
    EventInfoData = g != nullptr ? g->EventInfoData : nullptr;
    if (EventInfoData != nullptr)
        setData(*EventInfoData);
    else
        Logger::warning("[UI_Custom_VeylCompose_Campaign] no campaign");
    // Runs with or without a campaign, so the page appears and can be left by back in both cases.
    startFadeIn();
}

void UI_Custom_VeylCompose_Campaign::setData(const Tovrin1::Model::EventInfo& info) {
    if (banner != nullptr)
        if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
            helper->loadSprite(banner->gameObject(), info.LargeAssetName());
    if (detail != nullptr) {
        // Description is a number and its decimal text is the localization key, so 1204 is looked
        // up as the text 1204.
        detail->set_text(Localization::Get(String::FromUTF8(std::to_string(info.Description))));
        detail->MakePixelPerfect();
        // The touch area: 880 wide and as tall as the text, hanging down from the label's top edge.
        if (detailCollider != nullptr) {
            // Measured after set_text and MakePixelPerfect, so it is the height of the new text.
            const float height = detail->localSize().y;
            const TavroEngine::Vector3 size = detailCollider->size(), center = detailCollider->center();
            detailCollider->set_size(TavroEngine::Vector3(880, height, size.z));
            // The center lies half the height below the top edge: for a text 300 high it is at
            // -150, and the area spans 0 to -300. Its x and z stay as they were.
            detailCollider->set_center(TavroEngine::Vector3(center.x, -0.5f * height, center.z));
        }
    }
    // Comes after the new text has its size, so that the scroll starts over on this content.
    TavroLibs::LoomUtils::resetScroll(scrollView);
    Show(detailButton, info.Url.has_value() && !info.Url->empty());
}

void UI_Custom_VeylCompose_Campaign::onClick_Detail() {
    Logger::info("Click => Custom_VeylCompose_Campaign_Detail");
    if (EventInfoData != nullptr)
        TavroEngine::Application::OpenURL(String::FromUTF8(EventInfoData->Url.value_or("")));
}

void UI_Custom_VeylCompose_Campaign::onClick_ComposeWeapon() {
    Logger::info("Click => Custom_VeylCompose_Campaign_Weapon");
    const User* my = My();
    const uint32_t serial = m_ReadSerial;
    Obj<UI_Custom_VeylCompose_Campaign> self(this);
    RequestHelper::getWeapon({[self, serial](std::optional<Tovrin1::Model::Weapon> weapon) {
                                  // Tapped at serial 3, then left and entered again, the page is
                                  // at 4: the late row is dropped and opens no menu over the new
                                  // visit.
                                  if (self == nullptr || serial != self->m_ReadSerial)
                                      return;
                                  // An answer without a row counts as a failed read; gv keeps its
                                  // selections and no menu opens.
                                  if (!weapon) {
                                      Tovrin1::Custom::AnswerReadFailure();
                                      return;
                                  }
                                  // Exactly one selection tells the shared veyl screens what is composed.
                                  if (gv* g = gv::Instance()) {
                                      g->CustomSelectedWeapon = std::make_shared<Tovrin1::Model::Weapon>(*weapon);
                                      g->CustomSelectedBike = nullptr;
                                  }
                                  Select(u"Menu_Custom_Weapon_VeylCompose");
                              },
                              [] { Tovrin1::Custom::AnswerReadFailure(); }},
                             my != nullptr ? my->EquipWeaponId : NString());
}

void UI_Custom_VeylCompose_Campaign::onClick_ComposeBike() {
    Logger::info("Click => Custom_VeylCompose_Campaign_Bike");
    const User* my = My();
    const uint32_t serial = m_ReadSerial;
    Obj<UI_Custom_VeylCompose_Campaign> self(this);
    RequestHelper::getBike({[self, serial](std::optional<Tovrin1::Model::Bike> bike) {
                                if (self == nullptr || serial != self->m_ReadSerial)
                                    return;
                                if (!bike) {
                                    Tovrin1::Custom::AnswerReadFailure();
                                    return;
                                }
                                if (gv* g = gv::Instance()) {
                                    // Has to be cleared: nextMenu of the orbium choice screen
                                    // tests only CustomSelectedWeapon, so a weapon left here would
                                    // send the bike's composition to the weapon's support items.
                                    g->CustomSelectedWeapon = nullptr;
                                    g->CustomSelectedBike = std::make_shared<Tovrin1::Model::Bike>(*bike);
                                }
                                Select(u"Menu_Custom_Bike_VeylCompose");
                            },
                            [] { Tovrin1::Custom::AnswerReadFailure(); }},
                           my != nullptr ? my->EquipBikeId : NString());
}

void UI_Custom_VeylCompose_Campaign::onClick_Back() {
    Logger::info("Click => Custom_VeylCompose_Campaign_Back");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
