#pragma once

// The game's web view object: a behaviour that owns one native web view (the shell's web-view plug-in) for as long
// as its game object lives. Init names this object as the receiver of the plug-in's messages: "CallFromJS" (the
// page's "tavro:<text>" navigations, from the loaded origin) reaches the callback; "CallOnFinish" and "CallOnFail"
// ("code|text|text") reach the finish and fail callbacks of the four-argument Init. Every operation does nothing
// while there is no native view. Main thread only.

#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"

#include <functional>
#include <string>

class mbWebViewObject : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbWebViewObject, TavroEngine::ScriptBehaviour)
public:
    using Callback = std::function<void(const std::string&)>;
    using FinishCallback = std::function<void()>;
    using FailCallback = std::function<void(int32_t, const std::string&, const std::string&)>;

    // Keeps the callback, clears the finish and fail callbacks, creates the native view (once).
    void Init(Callback cb);
    // Keeps the three callbacks and creates the native view (once); `text` is not used on this platform.
    void Init(Callback cb, FinishCallback onFinish, FailCallback onFail, const std::string& text);
    void SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Remembers the value and shows or hides the view.
    void SetVisibility(bool visibility);
    bool GetVisibility() const { return m_visibility; }
    void LoadURL(const std::string& url);
    // Plug-in messages.
    void CallFromJS(System::String message);
    void CallOnFinish(System::String message);
    // Splits at each "|": the fail callback gets the first part as an integer and the next two parts. Fewer than
    // three parts raise IndexOutOfRangeException, a first part that is no number FormatException.
    void CallOnFail(System::String message);
    // What the web-view plug-in does not offer on this platform.
    void SetCenterPositionWithScale(const TavroEngine::Vector2&, const TavroEngine::Vector2&) {}
    void SetBackgroundColor(const TavroEngine::Color&) {}
    void SetScrollable(bool) {}
    void SetBounceMode(bool) {}
    void SetDelaysTouchesEnable(bool) {}
    void ReloadURL() {}
    void ClearContent() {}
    void EvaluateJS(const std::string&) {}
    void* nativeView() const { return m_webView; }

private:
    void OnDestroy();
    void CreateNativeView();

    Callback m_callback;
    FinishCallback m_onFinishCallback;
    FailCallback m_onFailCallback;
    void* m_webView = nullptr;
    bool m_visibility = false;
};
