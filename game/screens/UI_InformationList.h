#pragma once

// The notices ("Menu_Home_InformationList"): the web page whose address the login gave (gv.InformationUrl), shown in
// the platform's web view between the menu's header and footer, with the web-view menu's close button. The web view
// is made on the first visit and reloaded on the later ones. Nothing goes to the game server. Main thread only.

#include <cstdint>

#include "game/menu/framework/MenuContents.h"

class mbWebViewObject;

class UI_InformationList : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_InformationList, MenuContents)
public:
    int32_t manualHeight = 640;
    int32_t topMargin = 0;
    int32_t bottomMargin = 0;
    Obj<TavroEngine::GameObject> webViewObject;
    Obj<mbWebViewObject> webView;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void createInformationWebView(const std::string& url);
    void disableInformationWebView();
    void onClick_Back();

    // A margin in screen pixels: screen height × margin / layout height, the product first and the quotient
    // truncated; 0 for a layout height of 0 or less (no division by it).
    static int32_t MarginPixels(int32_t screenHeight, int32_t margin, int32_t layoutHeight);
};
