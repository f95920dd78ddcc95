#pragma once

// Small steps the roulette's sequences share: a wait of game seconds (at least one frame, the frame's scaled time
// added before the check), running a sequence inside another one frame at a time, and the loading indicator.
// Main thread only.

#include "engine/script/api/Time.h"
#include "game/sys/NowLoading.h"
#include "platform/runtime/IEnumerator.h"

namespace Tovrin1::Duel {

inline IEnumerator RouletteWait(float seconds) {
    float t = 0;
    co_yield nullptr;
    while (true) {
        t += TavroEngine::Time::deltaTime();
        if (t >= seconds)
            co_return;
        co_yield nullptr;
    }
}

inline void ShowRouletteLoading(bool show) {
    if (const Obj<NowLoading> loading = NowLoading::Instance(); loading != nullptr) {
        if (show)
            loading->show();
        else
            loading->hide();
    }
}

} // namespace Tovrin1::Duel

// A sequence run inside another: advanced once per frame, its yields ignored.
#define ROULETTE_RUN(expr)                                                                                             \
    for (IEnumerator roulette_sub_ = (expr); roulette_sub_.MoveNext();)                                                \
    co_yield nullptr
