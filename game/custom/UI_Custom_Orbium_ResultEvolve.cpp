/*
 * Shows the evolved orbium after reading the equipped weapon again, and writes its cool time as
 * plain seconds. The base screen's onEnter takes the result and then calls show, which here puts
 * off the card and the fade-in until the weapon has arrived.
 */
#include "game/custom/UI_Custom_Orbium_ResultEvolve.h"

#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdio>

using System::String;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Orbium_ResultEvolve, "", "Tovrin1.dll") {}

void UI_Custom_Orbium_ResultEvolve::show() {
    openAchievementBar();
    const User* my = My();
    // Only the answer to the latest read may fill the card.
    const uint32_t serial = ++m_ReadSerial;
    Obj<UI_Custom_Orbium_ResultEvolve> self(this);
    RequestHelper::getWeapon({[self, serial](std::optional<Tovrin1::Model::Weapon> weapon) {
                                  if (self != nullptr && serial == self->m_ReadSerial)
                                      self->onGetWeapon(std::move(weapon));
                              },
                              [] { Tovrin1::Custom::AnswerReadFailure(); }},
                             my != nullptr ? my->EquipWeaponId : NString());
}

void UI_Custom_Orbium_ResultEvolve::onGetWeapon(std::optional<Tovrin1::Model::Weapon> weapon) {
    // An empty answer clears the current weapon, so no old one stays behind.
    if (gv* g = gv::Instance())
        g->CurrentEquipWeapon = weapon ? std::make_shared<Tovrin1::Model::Weapon>(*weapon) : nullptr;
    if (ResultOrbiumData != nullptr)
        setData(*ResultOrbiumData);
    startFadeIn();
}

String UI_Custom_Orbium_ResultEvolve::coolTimeText(int64_t recoveryTime) const {
    // Seconds as a single-precision number: 2500 ms shows 2.5.
    char text[32];
    // "%g" drops trailing zeros, so 3000 ms gives 3.
    std::snprintf(text, sizeof text, "%g", double(float(recoveryTime) / 1000.0f));
    return String::Format(Localization::Get(u"Label_Menu_Coustom_Orbium_Selected_CoolTime"), String::FromUTF8(text));
}
