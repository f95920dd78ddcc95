/*
 * Holds one set of callbacks for the whole program and runs them for the title screen, with a
 * fallback for each one left empty.
 */
#include "game/screens/TitleLinks.h"

#include "game/data/util/Logger.h"

namespace TitleLinks {
namespace {
Links& Installed() {
    static Links links;
    return links;
}
} // namespace

void Set(Links links) {
    // Replaces the whole set: a callback left empty in the new one is unlinked, even if it was
    // installed before.
    Installed() = std::move(links);
}

bool IsMissionStartBusy() {
    return Installed().isMissionStartBusy ? Installed().isMissionStartBusy() : false;
}

void StartMissionSequence() {
    if (Installed().startMissionSequence)
        Installed().startMissionSequence();
    else
        Logger::warning("[UI_Title] no mission start linked: the prologue does not start");
}

void StartRouletteRestart() {
    if (Installed().startRouletteRestart)
        Installed().startRouletteRestart();
    else
        Logger::warning("[UI_Title] no roulette restart linked: the interrupted roulette does not resume");
}

} // namespace TitleLinks
