/*
 * Backs three features: an in-game web view driven through opaque handles, native alerts, and a
 * full-screen page with its own Close button. For the in-game view, _WebViewPlugin_Init creates
 * the instance that the later calls take back as a handle, _WebViewPlugin_LoadURL records the
 * origin of the page it loads, and the navigation callback checks that origin before passing text
 * to the game object. WebViewController shares none of that state: load puts its two views up and
 * action takes them down.
 */
#include "Classes/Plugins/WebViewPlugin.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "Classes/Plugins/PluginMessages.h"
#include "Classes/Plugins/cTavroAlertView.h"
#include "Classes/Tavro/EngineEntryPoints.h"
#include "engine/script/InternalCalls.h"
#include "platform/ios/Application.h"
#include "platform/ios/Button.h"
#include "platform/ios/Screen.h"
#include "platform/ios/WebView.h"
#include "platform/ios/ViewController.h"
#include "platform/ios/Window.h"

namespace {

// The view is declared last and so destroyed first, while the strings its navigation callback
// reads still exist.
struct WebViewPluginInstance {
    std::string gameObject;
    std::string loadedOrigin;
    ios::WebView view;
};

// Constructing a std::string from a null pointer is undefined, so null text from script code
// becomes empty here.
std::string PluginText(const char* text) {
    return text != nullptr ? text : "";
}

} // namespace

std::string UrlOrigin(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return std::string();
    size_t end = url.find_first_of("/?#", scheme + 3);
    std::string origin = url.substr(0, end);
    std::transform(origin.begin(), origin.end(), origin.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return origin;
}

ios::WebView* WebViewPluginView(void* instance) {
    return instance != nullptr ? &static_cast<WebViewPluginInstance*>(instance)->view : nullptr;
}

extern "C" {

// The returned pointer is owned by the caller until _WebViewPlugin_Destroy. The view starts hidden
// and appears only after _WebViewPlugin_SetVisibility is called with true.
void* _WebViewPlugin_Init(const char* gameObject) {
    auto* plugin = new WebViewPluginInstance;
    plugin->gameObject = PluginText(gameObject);
    plugin->view.SetHidden(true);
    // Laid over the game: a subview of the root view controller's view (it leaves it when destroyed).
    if (ios::Window* window = ios::Window::KeyWindow())
        if (ios::ViewController* root = window->RootViewController(); root != nullptr && root->GetView() != nullptr)
            root->GetView()->AddSubview(&plugin->view);
    // Returning true lets a navigation go ahead. The raw pointer can be captured because the view
    // holding this callback is itself a member of the instance.
    plugin->view.SetShouldStartLoad([plugin](const std::string& url) {
        if (url.rfind("tavro:", 0) != 0)
            return true;
        // The page now shown is compared, not the "tavro:" target. An empty loadedOrigin never
        // matches, so a page loaded from an URL without "://" cannot call the game. The six
        // characters of "tavro:" are cut off: "tavro:open" sends "open".
        const std::string current = UrlOrigin(plugin->view.CurrentURL());
        if (!plugin->loadedOrigin.empty() && current == plugin->loadedOrigin)
            SendPluginMessage(plugin->gameObject, "CallFromJS", url.substr(6));
        return false;
    });
    return plugin;
}

void _WebViewPlugin_Destroy(void* instance) {
    delete static_cast<WebViewPluginInstance*>(instance);
}

// Margins are distances from the screen's edges. On a 320 by 480 screen, margins 10, 20, 30, 40
// put the frame at 10,20 with size 280 by 420. Margins that add up to more than the screen give a
// size of zero, not a negative one.
void _WebViewPlugin_SetMargins(void* instance, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (instance == nullptr)
        return;
    ios::Screen* screen = ios::Screen::Main();
    const ios::Rect bounds = screen != nullptr ? screen->Bounds() : ios::Rect();
    ios::Rect frame;
    frame.origin = {float(left), float(top)};
    frame.size = {std::max(0.0f, bounds.size.width - float(left + right)),
                  std::max(0.0f, bounds.size.height - float(top + bottom))};
    static_cast<WebViewPluginInstance*>(instance)->view.SetFrame(frame);
}

void _WebViewPlugin_SetVisibility(void* instance, bool visibility) {
    if (instance != nullptr)
        static_cast<WebViewPluginInstance*>(instance)->view.SetHidden(!visibility);
}

void _WebViewPlugin_LoadURL(void* instance, const char* url) {
    if (instance == nullptr || url == nullptr)
        return;
    auto* plugin = static_cast<WebViewPluginInstance*>(instance);
    // The origin changes only when the view accepts the load; after a refusal the earlier page
    // keeps its right to call the game.
    if (plugin->view.LoadURL(url))
        plugin->loadedOrigin = UrlOrigin(url);
}

void _WebViewPlugin_EvaluateJS(void*, const char*) {}

void showAlertInfo(const char* title, const char* message, const char* buttonTitle, const char* receiverObject,
                   const char* receiverMethod) {
    // This local reference ends with the function; the handler stored by the show call keeps the
    // alert object alive. The receiver's names are set first because the tap reads them.
    const std::shared_ptr<cTavroAlertView> alert = cTavroAlertView::create();
    alert->setObjectForButtonCB(PluginText(receiverObject));
    alert->setMethodForButtonCB(PluginText(receiverMethod));
    alert->showInfoWithTitle(PluginText(title), PluginText(message), PluginText(buttonTitle));
}

void showAlertConfirm(const char* title, const char* message, const char* button0Title, const char* button1Title,
                      const char* receiverObject, const char* receiverMethod) {
    const std::shared_ptr<cTavroAlertView> alert = cTavroAlertView::create();
    alert->setObjectForButtonCB(PluginText(receiverObject));
    alert->setMethodForButtonCB(PluginText(receiverMethod));
    alert->showConfirmWithTitle(PluginText(title), PluginText(message), PluginText(button0Title),
                                PluginText(button1Title));
}

} // extern "C"

void RegisterAlertPluginCalls() {
    RegisterInternalCall("cAlertView::showAlertInfo", &showAlertInfo);
    RegisterInternalCall("cAlertView::showAlertConfirm", &showAlertConfirm);
}

// Each input character is handled once, so the ampersands of inserted entities are not escaped
// again.
std::string EscapeHtmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The controller owns both views through raw pointers, and their callbacks capture this, which is
// why it must not be copied. The two frames stack without overlap: 16 + 432 = 448, where the
// button begins.
WebViewController::WebViewController()
    : m_WebView(new ios::WebView), m_Button(new ios::Button(ios::Button::Type::kRoundedRect)) {
    m_WebView->SetFrame(ios::MakeRect(0, 16, 320, 432));
    m_WebView->SetBackgroundColor(1, 1, 1, 1);
    m_WebView->SetScalesPageToFit(true);
    m_WebView->SetDidFailLoad([this](const std::string& description) { didFailLoadWithError(description); });
    m_Button->SetFrame(ios::MakeRect(0, 448, 320, 32));
    m_Button->SetTitle("Close");
    m_Button->SetBackgroundColor(0, 0, 0, 0);
    m_Button->SetTouchUpInside([this] { action(); });
}

// Both views leave their superview before being deleted, so the window is not left holding them.
WebViewController::~WebViewController() {
    m_WebView->RemoveFromSuperview();
    m_Button->RemoveFromSuperview();
    delete m_WebView;
    delete m_Button;
}

bool WebViewController::shown() const {
    return m_WebView->Superview() != nullptr && m_Button->Superview() != nullptr;
}

// This does not pause the player, although action resumes it. Without a key window the views stay
// out of the tree and shown() remains false, yet the URL is still loaded.
void WebViewController::load(const std::string& url) {
    if (ios::Window* window = ios::Window::KeyWindow()) {
        window->AddSubview(m_WebView);
        window->AddSubview(m_Button);
    }
    // Needed on a second load, because action hides the web view.
    m_WebView->SetHidden(false);
    if (ios::Application* app = ios::Application::Shared())
        app->SetStatusBarHidden(false);
    m_WebView->LoadURL(url);
}

void WebViewController::action() {
    m_WebView->RemoveFromSuperview();
    m_Button->RemoveFromSuperview();
    // Out of the tree: no longer the web view that scripted navigations go to.
    m_WebView->SetHidden(true);
    if (ios::Application* app = ios::Application::Shared())
        app->SetStatusBarHidden(true);
    IosSetPause(false);
}

// The description is placed inside markup, so it is escaped to appear as plain text.
void WebViewController::didFailLoadWithError(const std::string& description) {
    m_WebView->LoadHTMLString("<html><center><font size=+5 color='red'>An error occurred:<br>" +
                              EscapeHtmlText(description) + "</font></center></html>");
}
