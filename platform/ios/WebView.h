#pragma once

// The web view laid over the game view. There is no browser: a web view records what it was asked to show (frame,
// visibility, the loaded URL and the pages it navigated to) and asks its delegate whether each navigation may
// proceed. Navigations come from code or from the input script's "navigation" events, which go to the newest
// visible web view. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ios/Geometry.h"

namespace ios {

class WebView {
public:
    // Answers whether a navigation to the URL may proceed.
    using ShouldStartLoad = std::function<bool(const std::string& url)>;

    WebView();
    ~WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    void SetFrame(const Rect& frame) { m_Frame = frame; }
    Rect Frame() const { return m_Frame; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }
    bool IsHidden() const { return m_Hidden; }
    void SetShouldStartLoad(ShouldStartLoad delegate) { m_ShouldStart = std::move(delegate); }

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
    Rect m_Frame;
    bool m_Hidden = true;
    ShouldStartLoad m_ShouldStart;
    std::string m_Url, m_Html;
    std::vector<std::string> m_History;
};

} // namespace ios
