#pragma once

// Buys a continue after a lost duel: "/use_crystal" with purpose 1 (continue), the last started mission and, in a
// raid, the raid and the damage dealt to the boss. The duel's lose sequence runs Sequence() and then reads error():
// 0 after a continue, the code after a raid error (260 to 263, shown with their own message). Other codes go to the
// common error dialog (Title ends at the title, None and Retry resend). Class-wide state; main thread only.

#include "game/network/DefaultRequestListener.h"
#include "platform/runtime/IEnumerator.h"

#include <cstdint>
#include <memory>

namespace Tovrin1::Network {
class ContinueMissionResponse;
}

class cMissionContinueBridge : public Tovrin1::Network::ContinueMissionListener::IEventListener {
public:
    static const std::shared_ptr<cMissionContinueBridge>& instance();
    static bool IsBusy() { return s_inst != nullptr; }
    static int32_t error() { return s_error; }
    static void set_error(int32_t v) { s_error = v; }

    static IEnumerator Sequence();
    static void continueMission();
    // The message key of a raid error code; null for any other code.
    static const char* getRaidErrorKey(int32_t errorCode);

    // Keeps the reply's raid boss hit points in the mission data; in a raid whose reply gives them, the boss fights
    // on from them as its new start (the damage so far went with the continue).
    void onContinueMission(Tovrin1::Network::ContinueMissionResponse* res) override;
    void onContinueMissionFailed(int errorCode) override;

    static void Reset();

private:
    static inline bool s_done = false;
    static inline std::shared_ptr<cMissionContinueBridge> s_inst;
    static inline int64_t s_BossDamage = 0;
    static inline int32_t s_error = 0;
};
