/*
 * Shows a web page inside the menu. Entering wires the header, then creates or reuses the web
 * view, loads the session's address and opens the web-view menu with onClick_Back as its target.
 * Leaving hides the web view but keeps its object for the next visit.
 */
#include "game/screens/UI_InformationList.h"

#include "engine/render/api/DeviceApi.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/sys/mbWebViewObject.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;

TAVRO_REGISTER_SCRIPT_CLASS(UI_InformationList, "", "Tovrin1.dll") {
    klass
        .Fields<&UI_InformationList::manualHeight, &UI_InformationList::topMargin, &UI_InformationList::bottomMargin>();
    klass.Method<&UI_InformationList::onClick_Back>();
}

int32_t UI_InformationList::MarginPixels(int32_t screenHeight, int32_t margin, int32_t layoutHeight) {
    if (layoutHeight <= 0)
        return 0;
    // The product is taken in 64 bits, so a large height times a large margin cannot overflow
    // before the division. With height 1136, margin 100 and layout 640: 113600 / 640 = 177.5,
    // giving 177.
    return int32_t(int64_t(screenHeight) * int64_t(margin) / int64_t(layoutHeight));
}

void UI_InformationList::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_InformationList>(this), [](UI_InformationList& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    const gv* g = gv::Instance();
    // With no session or no address the web view is still set up and gets an empty address.
    createInformationWebView(g != nullptr ? g->InformationUrl.value_or("") : "");
    startFadeIn();
}

void UI_InformationList::createInformationWebView(const std::string& url) {
    // Margins are computed just on creation, so a later change of screen height or margin fields
    // does not reach an existing web view.
    if (webView == nullptr) {
        webViewObject = TavroEngine::GameObject::Create(String(u"WebView"));
        webView = webViewObject->AddComponent<mbWebViewObject>();
        webView->Init(nullptr);
        const int32_t height = TavroEngine::Screen::height();
        webView->SetMargins(0, MarginPixels(height, topMargin, manualHeight), 0,
                            MarginPixels(height, bottomMargin, manualHeight));
    }
    webView->LoadURL(url);
    webView->SetVisibility(true);
    // The menu gets its target as a name, so the string must stay equal to the method's registered
    // name.
    if (Obj<WebViewMenu> menu = WebViewMenu::Instance())
        menu->show(gameObject(), String(u"onClick_Back"));
}

void UI_InformationList::disableInformationWebView() {
    if (webView != nullptr)
        webView->SetVisibility(false);
}

void UI_InformationList::onLeave(CompleteEventHandler handler) {
    // Hidden before the base class starts leaving, so the page does not stay over the menu
    // meanwhile.
    disableInformationWebView();
    MenuContents::onLeave(std::move(handler));
}

// Closes the web-view menu only; the web view itself is hidden in onLeave.
void UI_InformationList::onClick_Back() {
    if (Obj<WebViewMenu> menu = WebViewMenu::Instance())
        menu->hide();
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
