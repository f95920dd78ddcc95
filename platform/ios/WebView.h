#pragma once

// The web view laid over the game view (a view of the tree, hidden when made). There is no browser: a web view
// records what it was asked to show (frame, visibility, the loaded URL and the pages it navigated to) and asks its
// delegate whether each navigation may proceed. Navigations come from code or from the input script's "navigation"
// events, which go to the newest visible web view; a failed load (FailLoad) reaches the fail handler. Main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ios/View.h"

namespace ios {

class WebView : public View {
public:
    // Answers whether a navigation to the URL may proceed.
    using ShouldStartLoad = std::function<bool(const std::string& url)>;

    WebView();
    ~WebView() override;
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    void SetShouldStartLoad(ShouldStartLoad delegate) { m_ShouldStart = std::move(delegate); }
    void SetDidFailLoad(std::function<void(const std::string& description)> handler) { m_DidFail = std::move(handler); }
    // The page could not be loaded: tells the fail handler the error's description.
    void FailLoad(const std::string& description);
    bool ScalesPageToFit() const { return m_ScalesPageToFit; }
    void SetScalesPageToFit(bool value) { m_ScalesPageToFit = value; }

    // Loads a URL (a navigation the delegate is asked about); false when it was refused.
    bool LoadURL(const std::string& url);
    // Shows an HTML text in place.
    void LoadHTMLString(const std::string& html) { m_Html = html; }
    const std::string& CurrentURL() const { return m_Url; }
    const std::string& HTML() const { return m_Html; }
    const std::vector<std::string>& History() const { return m_History; }

    // The newest visible web view, or null.
    static WebView* Front();

private:
    ShouldStartLoad m_ShouldStart;
    std::function<void(const std::string&)> m_DidFail;
    bool m_ScalesPageToFit = false;
    std::string m_Url, m_Html;
    std::vector<std::string> m_History;
};

} // namespace ios
