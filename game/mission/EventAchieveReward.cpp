/*
 * Fills a reward window from the gifts and the event mission held in gv, and returns a callback to
 * the opener through the menu controller. open activates the window, lets setData take the gifts
 * and draw them, and keeps the callback for close. The first gift supplies the icon and badges,
 * while the text has a line for each gift that is not null. The window tap, the close button and
 * both dialog keys end in close.
 */
#include "game/mission/EventAchieveReward.h"

#include "game/data/model/EventRows.h"
#include "game/data/model/Gift.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using GameEnum::Item;
using System::String;

TAVRO_REGISTER_SCRIPT_CLASS(EventAchieveReward, "", "Tovrin1.dll") {
    klass.Fields<&EventAchieveReward::iconBg, &EventAchieveReward::icon, &EventAchieveReward::rarity,
                 &EventAchieveReward::level, &EventAchieveReward::levelLabel, &EventAchieveReward::overLimit,
                 &EventAchieveReward::overLimitLabel, &EventAchieveReward::iconAtlas,
                 &EventAchieveReward::achieveTitleMessage, &EventAchieveReward::getItemMessage>();
    klass.Method<&EventAchieveReward::onClick_RewardWindow>();
    klass.Method<&EventAchieveReward::onClick_Close>();
}

namespace {
String Loc(const std::string& key) {
    return Localization::Get(String::FromUTF8(key));
}
String Num(int64_t v) {
    return String::FromUTF8(std::to_string(v));
}
} // namespace

// Has to list the same currencies as CurrencySprite. setData picks the number of text arguments by
// CurrencySprite and the text itself by this function, so a currency added to one alone would get
// the wrong arguments for its line.
const char* EventAchieveReward::LineKey(Item type) {
    switch (type) {
    case Item::Kor:
        return "Message_EventMissionSelect_GetKor";
    case Item::Crystal:
        return "Message_EventMissionSelect_GetCrystal";
    case Item::AchievementPoint:
        return "Message_EventMissionSelect_GetAchievementPoint";
    default:
        return "Message_EventMissionSelect_GetItem";
    }
}

const char* EventAchieveReward::CurrencySprite(Item type) {
    switch (type) {
    case Item::Kor:
        return "ic_kor_l";
    case Item::Crystal:
        return "ic_jem_l";
    case Item::AchievementPoint:
        return "ic_ap_l";
    default:
        return nullptr;
    }
}

bool EventAchieveReward::HasLevel(Item type) {
    return type == Item::Weapon || type == Item::Bike || type == Item::Orbium;
}

void EventAchieveReward::registerWithMenuController() {
    // Makes the window known to the controller under its popup id. Both dialog keys are bound to
    // close, as there is no second step to go through.
    MenuController::RegisterPopupOf(MenuController::Popup::EventAchieveReward, this);
    MenuController::RegisterDialogKeysOf<&EventAchieveReward::close, &EventAchieveReward::close>(
        MenuController::BackKeyReceiver::EventAchieveReward, this);
}

void EventAchieveReward::OnEnable() {
    MenuController::DialogOpened();
}

void EventAchieveReward::Start() {
    activate(false);
}

void EventAchieveReward::open(CompleteCallback callback) {
    activate(true);
    setData();
    // Stored even when setData found nothing to show, so closing an unfilled window still
    // completes the opener's chain. A second open before a close replaces the earlier callback
    // without running it.
    Callback = std::move(callback);
}

void EventAchieveReward::setData() {
    // The gv instance has to exist by now; it is used without a check.
    gv& g = *gv::Instance();
    // The local handle is taken before the field is cleared, and the rest of the method reads the
    // gifts through it. A second call finds the field null and returns.
    const auto gifts = g.EventMissionRewardGift;
    g.EventMissionRewardGift = nullptr;
    if (gifts == nullptr || gifts->empty() || gifts->front() == nullptr || g.SelectedEventMissionData == nullptr)
        return;
    const Tovrin1::Model::Gift& first = *gifts->front();
    // Currencies take a named sprite from iconAtlas; any other item has its icon loaded by type
    // and asset name.
    if (const char* currency = CurrencySprite(first.ItemType)) {
        if (icon != nullptr)
            TavroLibs::LoomUtils::setSprite(icon->GetComponent<UISprite>(), iconAtlas, String(currency));
    } else {
        MenuHelper::loadItemIcon(icon, first.ItemType, first.AssetName());
    }
    if (level != nullptr)
        level->SetActive(HasLevel(first.ItemType));
    if (levelLabel != nullptr)
        levelLabel->set_text(String(u"LV") + Num(first.Level));
    if (overLimit != nullptr)
        overLimit->SetActive(first.CompositionCount > 0);
    // With a count of 0 the badge is hidden and its label keeps its former text.
    if (overLimitLabel != nullptr && first.CompositionCount > 0)
        overLimitLabel->set_text(
            String::Format(Loc("Label_Menu_Custom_Weapon_VeylCompose_OverLimit"), Num(first.CompositionCount)));
    if (iconBg != nullptr)
        iconBg->set_spriteName(MenuHelper::getIconBgSpriteName(first.ItemType, first.Rarity, first.IconBackground));
    if (rarity != nullptr)
        rarity->set_spriteName(MenuHelper::getRaritySpriteName(first.Rarity));
    const Tovrin1::Model::EventMission& mission = *g.SelectedEventMissionData;
    if (achieveTitleMessage != nullptr)
        achieveTitleMessage->set_text(
            String::Format(Loc(mission.AchieveRewardMessage.value_or(std::string())), Num(mission.Count)));
    String lines = String::Empty();
    for (const auto& gift : *gifts) {
        if (gift == nullptr)
            continue;
        // The break goes in front of a line and only after earlier text, so the message neither
        // starts nor ends with one. Three gifts with a null in the middle give two lines and one
        // break.
        if (lines.Length() > 0)
            lines = lines + String(u"\n");
        const String key = Loc(LineKey(gift->ItemType));
        // Named items fill their text with name and count, currencies with the count alone: the
        // name is already part of a currency's own text.
        const bool named = CurrencySprite(gift->ItemType) == nullptr;
        lines = lines + (named ? String::Format(key, Loc(gift->Name.value_or(std::string())), Num(gift->Count))
                               : String::Format(key, Num(gift->Count)));
    }
    if (getItemMessage != nullptr)
        getItemMessage->set_text(lines);
}

void EventAchieveReward::close() {
    // The callback is handed over with the window, so hiding it and running the callback are left
    // to the controller.
    MenuController::ClosePopup(*this, Callback);
}

void EventAchieveReward::onClick_RewardWindow() {
    close();
}
