/*
 * Hands the chosen event's large picture to the shared CollaborationMenu window on entry and takes
 * that window down again on the way back. The window gets this screen's game object and a method
 * name to report to, so the header's back button and the window's own close both end in
 * onClick_Back.
 */
#include "game/screens/UI_Home_CollaborationTicket.h"

#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/popups/MenuPopups.h"
#include "game/screens/UI_Home_BossEventDetail.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_Home_CollaborationTicket, "", "Tovrin1.dll") {
    klass.Fields<&UI_Home_CollaborationTicket::Target, &UI_Home_CollaborationTicket::Message>();
    // The name passed to the window as a string in onEnter has to match this registered method;
    // rename both together.
    klass.Method<&UI_Home_CollaborationTicket::onClick_Back>();
}

void UI_Home_CollaborationTicket::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (const auto info = CommonInformation::Instance(); info != nullptr) {
        info->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_Home_CollaborationTicket>(this), [](UI_Home_CollaborationTicket& s) { s.onClick_Back(); }));
        info->setCommonBackActive();
    }
    const std::shared_ptr<Tovrin1::Model::EventInfo> event = EventDetailRules::ChosenEvent();
    // Without a chosen event the window is still shown, with "L" as the asset name.
    if (const Obj<CollaborationMenu> window = CollaborationMenu::Instance(); window != nullptr)
        window->show(gameObject(), System::String(u"onClick_Back"),
                     System::String::FromUTF8(event != nullptr ? event->LargeAssetName() : std::string("L")));
    startFadeIn();
}

void UI_Home_CollaborationTicket::onLeave(CompleteEventHandler handler) {
    MenuContents::onLeave(std::move(handler));
}

void UI_Home_CollaborationTicket::onClick_Back() {
    // The window is shared and not part of this screen, so going back would not by itself hide it.
    if (const Obj<CollaborationMenu> window = CollaborationMenu::Instance(); window != nullptr)
        window->hide();
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->back();
}
