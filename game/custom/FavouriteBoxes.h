#pragma once

// The favourite (protection) mark's two boxes, which the bike and the weapon panels show alike: the question before
// the change, worded by whether the mark is being set or taken off, and the result after the reply. Main thread only.

#include <functional>

namespace Tovrin1::Custom {

// The question; `onYes` runs on Yes only (any other answer sends nothing). No box shows without the message box.
void AskFavouriteChange(bool cancel, std::function<void()> onYes);
// The result, by the mark as it stands now.
void ShowFavouriteResult(bool protectedNow);

} // namespace Tovrin1::Custom
