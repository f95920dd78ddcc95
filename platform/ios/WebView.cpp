#include "platform/ios/WebView.h"

#include <algorithm>

#include "engine/core/log/Log.h"
#include "platform/ios/ServiceEvents.h"

namespace ios {

namespace {
std::vector<WebView*>& LiveWebViews() {
    static std::vector<WebView*> views;
    return views;
}
} // namespace

WebView::WebView() : View(Rect()) {
    SetHidden(true);
    LiveWebViews().push_back(this);
    SetServiceEventHandler("navigation", [](const InputEvent& event) {
        if (WebView* view = WebView::Front())
            view->LoadURL(event.text);
    });
}

WebView::~WebView() {
    auto& views = LiveWebViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

WebView* WebView::Front() {
    auto& views = LiveWebViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if (!(*it)->IsHidden())
            return *it;
    return nullptr;
}

bool WebView::LoadURL(const std::string& url) {
    if (m_ShouldStart && !m_ShouldStart(url))
        return false;
    m_Url = url;
    m_Html.clear();
    m_History.push_back(url);
    // One line a load, so that a run's log shows which page a screen opened (as the alerts show what they asked).
    PrintfConsole("WebView: load %s\n", url.c_str());
    return true;
}

void WebView::FailLoad(const std::string& description) {
    if (m_DidFail)
        m_DidFail(description);
}

} // namespace ios
