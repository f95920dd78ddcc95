#include "game/sys/mbWebViewObject.h"

#include "engine/script/api/GameObject.h"

extern "C" {
void* _WebViewPlugin_Init(const char* gameObject);
void _WebViewPlugin_Destroy(void* instance);
void _WebViewPlugin_SetMargins(void* instance, int32_t left, int32_t top, int32_t right, int32_t bottom);
void _WebViewPlugin_SetVisibility(void* instance, bool visibility);
void _WebViewPlugin_LoadURL(void* instance, const char* url);
}

void mbWebViewObject::Init(std::function<void(const std::string&)> cb) {
    m_callback = std::move(cb);
    if (m_webView == nullptr)
        m_webView = _WebViewPlugin_Init(gameObject()->name().ToUTF8().c_str());
}

void mbWebViewObject::SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    _WebViewPlugin_SetMargins(m_webView, left, top, right, bottom);
}

void mbWebViewObject::SetVisibility(bool visibility) { _WebViewPlugin_SetVisibility(m_webView, visibility); }

void mbWebViewObject::LoadURL(const std::string& url) {
    if (m_webView != nullptr)
        _WebViewPlugin_LoadURL(m_webView, url.c_str());
}

void mbWebViewObject::CallFromJS(System::String message) {
    if (m_callback)
        m_callback(message.ToUTF8());
}

void mbWebViewObject::OnDestroy() {
    if (m_webView != nullptr)
        _WebViewPlugin_Destroy(m_webView);
    m_webView = nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbWebViewObject, "", "Tovrin1.dll") {
    klass.Method<&mbWebViewObject::CallFromJS>();
}
