#pragma once

// The web-view plug-in behind the game's web view object, the native alerts started from script code, and the
// full-screen web page controller with its Close button and error page. Results go back to script code by game
// object and method name (PluginMessages.h). Main thread only.
//
// A page may call the game by navigating to "tavro:<text>": the navigation is cancelled and "CallFromJS" gets the
// text. Such calls are taken only while the page shown comes from the origin (scheme, host, port) of the URL the
// game loaded; a page reached by following a link elsewhere cannot call the game.

#include <cstdint>
#include <string>

namespace ios {
class Button;
class WebView;
} // namespace ios

extern "C" {
void* _WebViewPlugin_Init(const char* gameObject);
void _WebViewPlugin_Destroy(void* instance);
void _WebViewPlugin_SetMargins(void* instance, int32_t left, int32_t top, int32_t right, int32_t bottom);
void _WebViewPlugin_SetVisibility(void* instance, bool visibility);
void _WebViewPlugin_LoadURL(void* instance, const char* url);
void _WebViewPlugin_EvaluateJS(void* instance, const char* js);

void showAlertInfo(const char* title, const char* message, const char* buttonTitle, const char* receiverObject,
                   const char* receiverMethod);
void showAlertConfirm(const char* title, const char* message, const char* button0Title, const char* button1Title,
                      const char* receiverObject, const char* receiverMethod);
}

// Makes showAlertInfo and showAlertConfirm the natives the game's alert class (cAlertView) forwards to, under the
// names "cAlertView::showAlertInfo" and "cAlertView::showAlertConfirm".
void RegisterAlertPluginCalls();

ios::WebView* WebViewPluginView(void* instance);
// "scheme://host[:port]" of an URL, lower-cased; empty when it has none.
std::string UrlOrigin(const std::string& url);

// The full-screen page: `load` adds the web view (0,16 320x432, white, pages scaled to fit) and the Close button
// (0,448 320x32, rounded rectangle, clear) to the key window, shows the status bar and loads the URL; Close removes
// both, hides the status bar again and resumes the player; a failed load shows an error page in place, its text
// HTML-escaped. Destroying the controller removes both views.
class WebViewController {
public:
    WebViewController();
    ~WebViewController();
    WebViewController(const WebViewController&) = delete;
    WebViewController& operator=(const WebViewController&) = delete;
    void load(const std::string& url);
    // The Close button's action.
    void action();
    void webViewDidStartLoad() {}
    void webViewDidFinishLoad() {}
    void didFailLoadWithError(const std::string& description);
    ios::WebView& webView() { return *m_WebView; }
    ios::Button& closeButton() { return *m_Button; }
    // Both views are in a window.
    bool shown() const;

private:
    ios::WebView* m_WebView;
    ios::Button* m_Button;
};

std::string EscapeHtmlText(const std::string& text);
