#pragma once

// The standard furniture of an older 2D-layer screen in one call: the area menu bar, the rider model, the message
// line and the user status panel, opened, closed or removed together. It keeps the screen's caption (which decides
// the menu bar's disabled buttons) and the message line's text for the whole run. The rider model viewer is reached
// through ModelHooks, which the 2D layer's installation points at cCommonModel (an empty hook does nothing). Showing
// the rider does not make the viewer: a screen that wants it sets it up. Main thread only.

#include "game/gui3d/old/cCommonMenu.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Tovrin1::Common {

enum class eCommonScreenFlag : int32_t { DEFAULT = 0, NO_CHARA_MODEL = 1, NO_COMMON_MENU = 2, NO_USER_STATUS = 4 };
constexpr eCommonScreenFlag operator|(eCommonScreenFlag a, eCommonScreenFlag b) {
    return eCommonScreenFlag(int32_t(a) | int32_t(b));
}

class cCommonScreen {
public:
    // The rider model viewer's operations.
    struct ModelHooks {
        std::function<void()> showChara, hideChara, close, remove;
    };
    static inline ModelHooks s_model;

    static void Open() { Open(eCommonScreenFlag::DEFAULT); }
    static void Open(eCommonScreenFlag flag);
    static void Close();
    static void Remove();
    static bool IsReady() { return true; }
    static bool HasFlag(eCommonScreenFlag flags, eCommonScreenFlag flag) {
        return (int32_t(flags) & int32_t(flag)) == int32_t(flag);
    }

    static eCaption caption() { return s_caption; }
    static void set_caption(eCaption value);
    static const std::string& message() { return s_message; }
    static void set_message(const std::string& value);

private:
    static inline eCaption s_caption = eCaption::NONE;
    static inline std::string s_message;
};

} // namespace Tovrin1::Common
