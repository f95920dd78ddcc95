#pragma once

#include "platform/runtime/Stack.h"

namespace TavroEngineInternal {

// The engine API's name for the runtime's untyped stack: a plain subclass that adds nothing but its constructor.
class GenericStack : public System::Collections::Stack {
    TAVRO_SCRIPT_CLASS(GenericStack, System::Collections::Stack)
    GenericStack() = default;
};

} // namespace TavroEngineInternal
