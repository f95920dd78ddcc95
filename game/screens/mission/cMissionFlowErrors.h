#pragma once

// How the mission flow's bridges answer failures: the common error dialog of a result code (kept across scene loads,
// as a chase or duel may end while it shows), the OK box of a code with its own message (an empty caption key gives
// the "Error_Message" caption), and the return to the title. Each goes to the menu framework unless a test has put a
// recorder in its slot. Main thread only.

#include "game/sys/cCommonError.h"

#include <cstdint>
#include <functional>

struct cMissionFlowErrors {
    using Type = Tovrin1::Sys::cCommonError::Type;
    using Handler = std::function<void(Type)>;

    // Test slots; null means the menu framework.
    static inline std::function<void(int32_t code, Handler handler)> PresentCommon;
    static inline std::function<void(const char* messageKey, std::function<void()> onOk)> PresentOk;
    static inline std::function<void()> ReturnToTitle;

    // The end bridge's common dialog, marked to survive scene loads (the mission's scene may change under it).
    static void Common(int32_t code, Handler handler);
    // The continue and add-reward bridges' common dialog, through the menu helper with nothing more.
    static void Menu(int32_t code, Handler handler);
    // The common dialog answered by CommonErrorHelper::Route, the title return being Title().
    static void Answer(int32_t code, std::function<void()> retry, std::function<void()> otherwise = nullptr);
    static void Ok(const char* messageKey, std::function<void()> onOk);
    static void Title();
};
