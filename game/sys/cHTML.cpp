/*
 * Shows one HTML page at a time in a web view laid over the game, with an optional close button.
 * The Open overloads reduce their arguments to a pixel rectangle and end in the first one, which
 * builds the view, converts the rectangle to margins and loads the address chosen by the debug
 * setting. Close, also reached by tapping the button, removes both parts.
 */
#include "game/sys/cHTML.h"

#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "game/sys/Layers.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cWWW.h"
#include "game/sys/mbWebViewObject.h"

namespace Tovrin1::Sys {

using Tovrin1_Debug::cDebugSetting;
using Tovrin1_Debug::eAssetBundleFrom;

// Gives left, top, right and bottom distances from the screen edges. On 1136 x 640, a rectangle at
// (100, 50) sized 600 x 400 gives 100, 50, 436, 190. Fractions are cut off, and a rectangle
// reaching past the right or bottom edge gives a negative margin.
std::array<int32_t, 4> cHTML::Margins(TavroEngine::Rect rect, int32_t screenWidth, int32_t screenHeight) {
    return {int32_t(rect.x()), int32_t(rect.y()), int32_t(float(screenWidth) - (rect.x() + rect.width())),
            int32_t(float(screenHeight) - (rect.y() + rect.height()))};
}

void cHTML::Open(const std::string& fpath, TavroEngine::Rect rect, Callback cb) {
    // While a page is open a further request is ignored and its callback is dropped.
    if (s_web != nullptr)
        return;
    Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(System::String::FromUTF8("HTML-View"));
    s_web = go->AddComponent<mbWebViewObject>();
    s_web->Init(std::move(cb));
    const std::array<int32_t, 4> m = Margins(rect, cScreen::width(), cScreen::height());
    s_web->SetMargins(m[0], m[1], m[2], m[3]);
    s_web->LoadURL(getUrl(fpath));
    s_web->SetVisibility(true);
}

void cHTML::Open(const std::string& fpath, eLayout layout, TavroEngine::Rect rect, Callback cb) {
    Open(fpath, getGuiRect(layout, rect), std::move(cb));
}

void cHTML::Open(const std::string& fpath, bool closeButton, Callback cb) {
    TavroEngine::Rect rect(0, 0, float(cScreen::width()), float(cScreen::height()));
    if (closeButton) {
        genCloseButton();
        // Keeps a strip free above the page for the button: at a GUI scale of 1.5 it is 90 pixels,
        // so a 960 pixel high screen leaves 870 for the page.
        const float top = 60 * (cLayout::instance() != nullptr ? cLayout::instance()->guiScale() : 1.0f);
        rect.set_y(top);
        rect.set_height(rect.height() - top);
    }
    Open(fpath, rect, std::move(cb));
}

// Either part may be missing, so this also works when nothing is open.
void cHTML::Close() {
    delCloseButton();
    if (s_web != nullptr)
        TavroEngine::Object::Destroy(s_web->gameObject());
    s_web = nullptr;
}

bool cHTML::IsOpen() { return s_web != nullptr; }

std::string cHTML::getUrlPlatform(const std::string& path) {
    return getUrlPlatform(path, TavroEngine::Application::platform());
}

std::string cHTML::getUrlPlatform(const std::string& path, TavroEngine::RuntimePlatform platform) {
    // The phone's web view (and the desktop editor's) names the local host in file addresses; the others do not.
    using TavroEngine::RuntimePlatform;
    const bool localhost = platform == RuntimePlatform::IPhonePlayer || platform == RuntimePlatform::OSXEditor ||
                           platform == RuntimePlatform::WindowsEditor;
    return (localhost ? "file://localhost" : "file://") + path;
}

std::string cHTML::getUrl(const std::string& fpath) {
    const std::string relative = "HTML/" + fpath;
    switch (cDebugSetting::htmlFrom()) {
    case eAssetBundleFrom::STREAMING_ASSETS:
        return getUrlPlatform(TavroEngine::Application::streamingAssetsPath().ToUTF8() + "/" + relative);
    case eAssetBundleFrom::INCLUSION:
        // Climbs three folders above the data path: "/a/b/c/d" leads to "/a/HTML/".
        return getUrlPlatform(TavroEngine::Application::dataPath().ToUTF8() + "/../../../" + relative);
    default:
        return cWWW::SERVER_URL() + "/" + relative;
    }
}

// Transforms two opposite corners, so the layout's offset and scale both reach the size; this
// holds for a matrix without rotation.
TavroEngine::Rect cHTML::getGuiRect(eLayout layout, TavroEngine::Rect rect) {
    const TavroEngine::Matrix4x4 m = cLayout::GetGUImatrix(layout);
    const TavroEngine::Vector3 a = m.MultiplyPoint3x4(TavroEngine::Vector3(rect.x(), rect.y(), 0));
    const TavroEngine::Vector3 b =
        m.MultiplyPoint3x4(TavroEngine::Vector3(rect.x() + rect.width(), rect.y() + rect.height(), 0));
    return TavroEngine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

void cHTML::genCloseButton() {
    // The button comes from a service that may not be set; the page then opens without one.
    if (s_closeButton != nullptr || !SysServices().commonButton)
        return;
    float width = 0;
    s_closeButton = SysServices().commonButton("閉じる", &cHTML::onTap, width);
    if (s_closeButton == nullptr || cLayout::instance() == nullptr)
        return;
    // Positions the button by its centre: a width of 120 gives x 793, so its right edge meets 853.
    // The y of 30 is the middle of the 60 unit strip.
    cLayout::SetPosition(s_closeButton->transform(), eLayout::RIGHT, float(853 - int32_t(width) / 2), 30,
                         eGUI3Dz::HTML_CLOSE);
    cLayout::SetScale(s_closeButton->transform());
}

void cHTML::delCloseButton() {
    if (s_closeButton != nullptr)
        TavroEngine::Object::Destroy(s_closeButton);
    s_closeButton = nullptr;
}

void cHTML::onTap(const Obj<TavroEngine::GameObject>& obj) {
    // Taps from any object but the current button are ignored.
    if (s_closeButton != nullptr && obj == s_closeButton)
        Close();
}

} // namespace Tovrin1::Sys
