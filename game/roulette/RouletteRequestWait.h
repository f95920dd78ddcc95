#pragma once

// The wait of the roulettes' request steps after a failed call: the failure's message is the common error dialog's
// (or a listener's own box), which opens the menus' message box from the dialog's start, a frame or more after the
// failure was reported. The step waits while such a dialog has not answered or the box shows, so a Retry chosen on
// the box is seen before the step decides. Main thread only.

#include "platform/runtime/IEnumerator.h"

namespace Tovrin1::Duel {

// True while a common error dialog waits for its answer or the message box shows.
bool FailureMessageOpen();
// Yields once, then while FailureMessageOpen().
IEnumerator WaitForFailureMessage();

} // namespace Tovrin1::Duel
