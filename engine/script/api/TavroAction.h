#pragma once

#include "platform/runtime/Delegate.h"

namespace TavroEngine::Events {

// The script API's callback delegates: TavroAction<> takes no arguments (the parameterless form the canvas UI
// uses), TavroAction<T0...> the arguments of the typed events. Combination, removal and invocation order are the
// runtime delegate's: handlers run in the order they were combined.
template <class... A> using TavroAction = System::Action<A...>;

} // namespace TavroEngine::Events
