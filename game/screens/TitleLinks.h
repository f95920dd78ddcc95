#pragma once

// The title screen's calls into the mission flow, which is linked above the screens' library: whether a mission
// start runs, the start of the prologue mission (the start sequence on the game manager, with no start reply, for
// the mission in gv.MissionData) and the restart of an interrupted roulette. The program, or the mission flow when
// it is linked in, installs them once; until then the busy test answers false and the two starts only log.

#include <functional>

namespace TitleLinks {

struct Links {
    std::function<bool()> isMissionStartBusy;
    std::function<void()> startMissionSequence;
    std::function<void()> startRouletteRestart;
};

void Set(Links links);
bool IsMissionStartBusy();
void StartMissionSequence();
void StartRouletteRestart();

} // namespace TitleLinks
