/*
 * Keeps one platform web view for the summary page and switches its visibility as the player opens
 * and closes it. openWebView builds the view when there is none, loads the page and sets
 * m_WebViewShown; closeWebView clears that flag. onClick_Back reads the flag through
 * WebViewShowing to choose between closing the page and going back in the menus.
 */
#include "game/screens/UI_Others_InviteCode.h"

#include <string>

#include "engine/render/api/DeviceApi.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/screens/InviteCodeKit.h"
#include "game/screens/UI_InformationList.h"
#include "game/sys/mbWebViewObject.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_InviteCode, "", "Tovrin1.dll") {
    klass.Fields<&UI_Others_InviteCode::manualHeight, &UI_Others_InviteCode::topMargin,
                 &UI_Others_InviteCode::bottomMargin>();
    klass.Method<&UI_Others_InviteCode::onClick_InviteSummary>();
    // openWebView passes this method's name as text to WebViewMenu, so a rename has to change that
    // string too.
    klass.Method<&UI_Others_InviteCode::onClick_Back>();
    klass.Method<&UI_Others_InviteCode::onClick_InviteFriend>();
    klass.Method<&UI_Others_InviteCode::onClick_RegisterCode>();
}

void UI_Others_InviteCode::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    InviteCodeKit::InvHubHeaderBack(this);
    startFadeIn();
}

void UI_Others_InviteCode::onClick_InviteSummary() {
    openWebView(InviteCodeKit::InvHubKey(u"Url_Menu_Others_InviteCode_InviteSummary").ToUTF8());
}

void UI_Others_InviteCode::openWebView(const std::string& url) {
    if (webView == nullptr) {
        webViewObject = TavroEngine::GameObject::Create(String(u"WebView"));
        webView = webViewObject->AddComponent<mbWebViewObject>();
        webView->Init(nullptr);
        // The margins as the notices' web view takes them (no division by a layout height of 0 or less).
        const int32_t height = TavroEngine::Screen::height();
        // Left and right stay 0, so the page takes the full width. The margins are set only when
        // the view is made; later changes to the fields or the screen height do not move them.
        webView->SetMargins(0, UI_InformationList::MarginPixels(height, topMargin, manualHeight), 0,
                            UI_InformationList::MarginPixels(height, bottomMargin, manualHeight));
    }
    // Outside the creation block, so a reused view loads the requested address as well.
    webView->LoadURL(url);
    webView->SetVisibility(true);
    m_WebViewShown = true;
    if (Obj<WebViewMenu> menu = WebViewMenu::Instance())
        menu->show(gameObject(), String(u"onClick_Back"));
}

void UI_Others_InviteCode::closeWebView() {
    if (Obj<WebViewMenu> menu = WebViewMenu::Instance())
        menu->hide();
    if (webView != nullptr)
        webView->SetVisibility(false);
    m_WebViewShown = false;
}

bool UI_Others_InviteCode::WebViewShowing() const {
    return webView != nullptr && m_WebViewShown;
}

void UI_Others_InviteCode::onClick_Back() {
    Logger::info("Click => Back");
    if (WebViewShowing()) {
        // Clears m_WebViewShown, so the next back tap falls through to the menus.
        closeWebView();
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Others_InviteCode::onClick_InviteFriend() {
    InviteCodeKit::InvHubSelect("Click => InviteFriend", u"Menu_Others_InviteCodeInviteFriend");
}

void UI_Others_InviteCode::onClick_RegisterCode() {
    InviteCodeKit::InvHubSelect("Click => RegisterCode", u"Menu_Others_InviteCodeRegisterCode");
}
