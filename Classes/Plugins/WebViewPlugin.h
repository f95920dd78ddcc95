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
class WebView;
}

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

ios::WebView* WebViewPluginView(void* instance);
// "scheme://host[:port]" of an URL, lower-cased; empty when it has none.
std::string UrlOrigin(const std::string& url);

// The full-screen page: shows the web view and the Close button over the game, Close removes both and resumes the
// player; a failed load shows an error page whose text is HTML-escaped.
class WebViewController {
public:
    WebViewController();
    ~WebViewController();
    void load(const std::string& url);
    void action();
    void didFailLoadWithError(const std::string& description);
    ios::WebView& webView();
    bool shown() const { return m_Shown; }

private:
    ios::WebView* m_WebView;
    bool m_Shown = false;
};

std::string EscapeHtmlText(const std::string& text);
