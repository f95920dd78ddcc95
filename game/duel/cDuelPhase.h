#pragma once

// The duel's phases and their machine. cDuelPhase is the base of every phase (the 2D customisation mode derives
// its own from it); cSequence (cSequence.h) chooses the first phase from the scene reservation, updates the
// current phase once per frame, asks a finished phase for its successor and ends in Finalize.

#include "platform/runtime/Object.h"

#include <cstdint>

namespace Tovrin1::Duel {

enum class eSequence : int32_t {
    Initialize = 0,
    Battle = 1,
    Result = 2,
    Finalize = 3,
    MissionStart = 4,
    Victory = 5,
    None = 6,
};

class cDuelPhase : public System::Object {
    TAVRO_SCRIPT_CLASS(cDuelPhase, System::Object)
public:
    virtual void update() {}
    virtual bool isEnd() { return true; }
    virtual void start() {}
    virtual void end() {}
    virtual void onGUI() {}
    virtual void back() {}
    virtual eSequence getNextPhase() { return eSequence::Finalize; }
};

} // namespace Tovrin1::Duel
