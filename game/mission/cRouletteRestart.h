#pragma once

// Resumes a mission that was interrupted after its battle, before its reward roulette had finished: the title
// starts Sequence() on the game manager's behaviour once it has put the interrupted mission's row in
// gv.MissionData. The sequence runs the mission's end again (the bare "/end_mission") and then shows the roulette
// again, or, on an installation that never started a mission here (no "LOGIN_NOTE" and no "1stLaunch") outside
// the forced prologue, claims the first stoppable pocket and returns to the menu scene. It owns the preferences
// "RSTP_130" (the roulette's stop index, -1 from every mission start) and "LOGIN_NOTE". Class-wide state; main
// thread only.

#include "platform/runtime/IEnumerator.h"

#include <cstdint>

class cRouletteRestart {
public:
    static constexpr const char* KEY = "RSTP_130";
    static constexpr const char* OLD_KEY = "RSTP";
    static constexpr const char* LOGIN_NOTE_KEY = "LOGIN_NOTE";
    static constexpr const char* FIRST_LAUNCH_KEY = "1stLaunch";

    static bool isRestart() { return s_isRestart; }
    static void set_isRestart(bool v) { s_isRestart = v; }
    // The stored stop index; -1 when absent.
    static int32_t RouletteStopIndex();
    static void set_RouletteStopIndex(int32_t value);
    // "1stLaunch" or "LOGIN_NOTE" exists; setting false deletes "LOGIN_NOTE".
    static bool LoginNote();
    static void set_LoginNote(bool value);

    static IEnumerator Sequence();

private:
    static inline bool s_isRestart = false;
};
