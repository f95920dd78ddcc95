/*
 * Ties a native web view to a script behaviour through a small set of C functions. An Init has to
 * come first: it stores the callbacks and only then creates the view, so they are in place before
 * the plug-in can send a message. Later calls hand the stored handle to the plug-in, and its
 * messages come back through the three Call methods registered at the end.
 */
#include "game/sys/mbWebViewObject.h"

#include "engine/script/api/GameObject.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Number.h"

extern "C" {
void* _WebViewPlugin_Init(const char* gameObject);
void _WebViewPlugin_Destroy(void* instance);
void _WebViewPlugin_SetMargins(void* instance, int32_t left, int32_t top, int32_t right, int32_t bottom);
void _WebViewPlugin_SetVisibility(void* instance, bool visibility);
void _WebViewPlugin_LoadURL(void* instance, const char* url);
}

// A second Init keeps the view it has: a new one would leave the first without an owner.
void mbWebViewObject::CreateNativeView() {
    // The object's name is read once, at creation. Its UTF-8 text is a temporary that lives only
    // until the plug-in call returns.
    if (m_webView == nullptr)
        m_webView = _WebViewPlugin_Init(gameObject()->name().ToUTF8().c_str());
}

void mbWebViewObject::Init(Callback cb) {
    m_callback = std::move(cb);
    // Drops what an earlier four-argument Init may have set.
    m_onFinishCallback = nullptr;
    m_onFailCallback = nullptr;
    CreateNativeView();
}

void mbWebViewObject::Init(Callback cb, FinishCallback onFinish, FailCallback onFail, const std::string&) {
    m_callback = std::move(cb);
    m_onFinishCallback = std::move(onFinish);
    m_onFailCallback = std::move(onFail);
    CreateNativeView();
}

void mbWebViewObject::SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (m_webView != nullptr)
        _WebViewPlugin_SetMargins(m_webView, left, top, right, bottom);
}

void mbWebViewObject::SetVisibility(bool visibility) {
    if (m_webView == nullptr)
        return;
    // Stored only when there is a view, so a call made before Init leaves GetVisibility unchanged.
    m_visibility = visibility;
    _WebViewPlugin_SetVisibility(m_webView, visibility);
}

void mbWebViewObject::LoadURL(const std::string& url) {
    if (m_webView != nullptr)
        _WebViewPlugin_LoadURL(m_webView, url.c_str());
}

void mbWebViewObject::CallFromJS(System::String message) {
    if (m_callback)
        m_callback(message.ToUTF8());
}

void mbWebViewObject::CallOnFinish(System::String) {
    if (m_onFinishCallback)
        m_onFinishCallback();
}

// The message is split first: a short one raises whether or not a fail callback is set.
void mbWebViewObject::CallOnFail(System::String message) {
    // "404|text|detail|more" gives 404, "text" and "detail"; parts after the third are ignored.
    const Ref<System::Array<System::String>> parts = message.Split(u'|');
    if (parts->Length() < 3)
        throw System::IndexOutOfRangeException();
    if (!m_onFailCallback)
        return;
    // The number is parsed only here, so a first part that is no number raises only when a fail
    // callback is set.
    m_onFailCallback(System::Int32::Parse((*parts)[0]), (*parts)[1].ToUTF8(), (*parts)[2].ToUTF8());
}

void mbWebViewObject::OnDestroy() {
    if (m_webView != nullptr)
        _WebViewPlugin_Destroy(m_webView);
    // With the handle cleared, later calls do nothing and the view cannot be destroyed twice.
    m_webView = nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbWebViewObject, "", "Tovrin1.dll") {
    klass.Method<&mbWebViewObject::CallFromJS>();
    klass.Method<&mbWebViewObject::CallOnFinish>();
    klass.Method<&mbWebViewObject::CallOnFail>();
}
