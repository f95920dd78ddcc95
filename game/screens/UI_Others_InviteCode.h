#pragma once

// The invite programme's hub on the inviting side ("Menu_Others_InviteCode"): it leads to the invite-friend and
// register-code screens and shows the programme's summary page in the platform's web view (made on the first opening,
// reused after). Nothing is sent. Main thread only.

#include <cstdint>
#include <string>

#include "game/menu/framework/MenuContents.h"

class mbWebViewObject;

class UI_Others_InviteCode : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_InviteCode, MenuContents)
public:
    int32_t manualHeight = 640;
    int32_t topMargin = 0;
    int32_t bottomMargin = 0;
    Obj<TavroEngine::GameObject> webViewObject;
    Obj<mbWebViewObject> webView;

    void onEnter(CompleteEventHandler handler) override;
    void onClick_InviteSummary();
    void openWebView(const std::string& url);
    void closeWebView();
    // Closes the summary page when it shows, else leaves the hub.
    void onClick_Back();
    void onClick_InviteFriend();
    void onClick_RegisterCode();
    bool WebViewShowing() const;

private:
    bool m_WebViewShown = false; // the platform's view answers no question about its visibility
};
