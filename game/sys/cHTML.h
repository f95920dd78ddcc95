#pragma once

// Local web pages: one page at a time in the native web view, laid over the game in a screen rectangle (pixels,
// origin top-left), optionally under a close button on the 2D layer. Page addresses are "HTML/" + path under the
// asset server (htmlFrom DOWNLOAD), the streaming-assets folder or the project's data folder. cCopyHtml is the
// start-up step that prepares local pages; there is nothing to copy, so it is done at once. Static only; main
// thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Rect.h"
#include "game/sys/cLayout.h"

#include <array>
#include <functional>
#include <string>

class mbWebViewObject;
namespace TavroEngine {
class GameObject;
enum class RuntimePlatform : int32_t;
}

namespace Tovrin1::Sys {

class cHTML {
public:
    using Callback = std::function<void(const std::string&)>;

    // Nothing when a page is open.
    static void Open(const std::string& fpath, TavroEngine::Rect rect, Callback cb);
    static void Open(const std::string& fpath, eLayout layout, TavroEngine::Rect rect, Callback cb);
    static void Open(const std::string& fpath, bool closeButton, Callback cb);
    static void Close();
    static bool IsOpen();

    static std::string getUrl(const std::string& fpath);
    static std::string getUrlPlatform(const std::string& path);
    // The file address of `path` as the given platform's web view takes it.
    static std::string getUrlPlatform(const std::string& path, TavroEngine::RuntimePlatform platform);
    static TavroEngine::Rect getGuiRect(eLayout layout, TavroEngine::Rect rect);
    // The margins (left, top, right, bottom) of a rectangle on a screen of the given size, truncated to pixels.
    static std::array<int32_t, 4> Margins(TavroEngine::Rect rect, int32_t screenWidth, int32_t screenHeight);
    static void onTap(const Obj<TavroEngine::GameObject>& obj);
    static Obj<mbWebViewObject> web() { return s_web; }
    static Obj<TavroEngine::GameObject> closeButton() { return s_closeButton; }

private:
    static void genCloseButton();
    static void delCloseButton();

    static inline Obj<mbWebViewObject> s_web;
    static inline Obj<TavroEngine::GameObject> s_closeButton;
};

class cCopyHtml {
public:
    static constexpr const char* HTML_LIST = "Assets/ABResources/Param/HtmlList.bytes";
    static void Setup() { s_isDone = true; }
    static bool IsDone() { return s_isDone; }

private:
    static inline bool s_isDone = false;
};

} // namespace Tovrin1::Sys
