/*
 * Runs four pages on one pattern: each entry does the base entry first and starts the fade-in
 * last, and three of them also take over the header's back button in between. That header button
 * ends in the page's own onClick_Back, so header and prefab button leave the same way. Leaving
 * goes through the shared MenuController: a plain step back, or, from the credits, a selection of
 * the others menu.
 */
#include "game/screens/UI_OthersPages.h"

#include <string>

#include "engine/script/api/Application.h"
#include "engine/script/api/Transform.h"
#include "game/data/session/GameConfig.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_License, "", "Tovrin1.dll") {
    klass.Fields<&UI_Others_License::parent, &UI_Others_License::licenseLabel>();
    klass.Method<&UI_Others_License::onClick_Back>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_UsePolicy, "", "Tovrin1.dll") {
    klass.Fields<&UI_Others_UsePolicy::parent>();
    klass.Method<&UI_Others_UsePolicy::onClick_Back>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_Credit, "", "Tovrin1.dll") {
    klass.Method<&UI_Others_Credit::onClick_Back>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_DataBackup, "", "Tovrin1.dll") {
    klass.Method<&UI_Others_DataBackup::onClick_Yes>();
    klass.Method<&UI_Others_DataBackup::onClick_No>();
    klass.Method<&UI_Others_DataBackup::onClick_Back>();
}

namespace {
// The names carry a prefix of their own: the screens' files share one unity build.
void PagesBack() {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
// The handler holds the page as an Obj and calls its onClick_Back on a click. Without a header
// instance nothing is set, and the page still opens.
template <class Page> void PagesHeaderBack(Page* page) {
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(
            CommonInformation::ClickBackHandler(Obj<Page>(page), [](Page& p) { p.onClick_Back(); }));
        header->setCommonBackActive();
    }
}
} // namespace

void UI_Others_License::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    PagesHeaderBack(this);
    // The labels get their texts and places before the scroll reset, so the reset works on the
    // finished layout.
    layOutLabels();
    if (parent != nullptr)
        TavroLibs::LoomUtils::resetScroll(parent);
    startFadeIn();
}

void UI_Others_License::layOutLabels() {
    if (licenseLabel == nullptr)
        return;
    // y is the top of the label before, h its height; up is positive, so y - h moves down. With
    // heights 300 and 200 the labels stand at 0, -300 and -500.
    float y = 0, h = 0;
    for (int32_t i = 0; i < int32_t(licenseLabel->Length()); ++i) {
        const Obj<UILabel>& label = (*licenseLabel)[i];
        // An empty slot leaves y and h alone, so the next label closes up without a gap. The key
        // number stays tied to the slot: slot 2 shows text 2 even if slot 1 is empty.
        if (label == nullptr)
            continue;
        label->transform()->set_localPosition(TavroEngine::Vector3(0, y - h, 0));
        label->set_text(
            Localization::Get(String::FromUTF8("Label_Menu_Others_License_License_Message_iOS_" + std::to_string(i))));
        label->MakePixelPerfect();
        // Read only now, since the height depends on the text just set. y is read back from the
        // transform, so the next label follows where this one really stands.
        h = label->localSize().y;
        y = label->transform()->localPosition().y;
    }
}

void UI_Others_License::onClick_Back() {
    PagesBack();
}

void UI_Others_UsePolicy::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    PagesHeaderBack(this);
    if (parent != nullptr)
        TavroLibs::LoomUtils::resetScroll(parent);
    startFadeIn();
}

void UI_Others_UsePolicy::onClick_Back() {
    PagesBack();
}

void UI_Others_Credit::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    startFadeIn();
}

void UI_Others_Credit::onClick_Back() {
    Logger::info("Click => Help Back");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(String(u"Menu_Others"), true);
    startFadeIn();
}

void UI_Others_DataBackup::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    PagesHeaderBack(this);
    startFadeIn();
}

void UI_Others_DataBackup::onClick_Yes() {
    TavroEngine::Application::OpenURL(String::FromUTF8(GameConfig::getDataBackupUrl()));
    PagesBack();
}

void UI_Others_DataBackup::onClick_No() {
    PagesBack();
}

void UI_Others_DataBackup::onClick_Back() {
    PagesBack();
}
