#pragma once

// The game's web view object: a behaviour that owns one native web view (the shell's web-view plug-in) for as long
// as its game object lives. Init names this object as the receiver of the page's calls ("tavro:<text>" navigations
// of a page from the loaded origin), which reach the callback given to Init. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"

#include <functional>
#include <string>

class mbWebViewObject : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbWebViewObject, TavroEngine::ScriptBehaviour)
public:
    void Init(std::function<void(const std::string&)> cb);
    void SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SetVisibility(bool visibility);
    void LoadURL(const std::string& url);
    // The page's call (plug-in message).
    void CallFromJS(System::String message);
    void* nativeView() const { return m_webView; }

private:
    void OnDestroy();

    void* m_webView = nullptr;
    std::function<void(const std::string&)> m_callback;
};
