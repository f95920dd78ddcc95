#pragma once

#include <cstdint>

namespace TavroEngine {

// Whether a message sent by name needs a receiver. The engine delivers the same way for both and reports nothing
// when no script component takes the message.
enum class SendMessageOptions : int32_t {
    RequireReceiver = 0,
    DontRequireReceiver = 1,
};

} // namespace TavroEngine
