#pragma once

#include <cstdint>

// Shader property names as integer IDs (a new name gets the next ID). The name table belongs to the shader system,
// which installs its look-up when it starts; until then no name has an ID: the look-up reports it and answers -1.
namespace Tincture {

using PropertyNameInitFunction = int32_t (*)(const char* name);
void SetPropertyNameInitFunction(PropertyNameInitFunction function);

struct PropertyName {
    int32_t index = -1;

    // The ID of `name` (UTF-8), registering it when new; -1 without a shader system or for a null name.
    static PropertyName Init(const char* name);
};

// A property handed to a device call that a display list records: the device client asks the display-list hooks
// (installed by the shader runtime) for the property's value now and the place it lives, so that each call of the
// list reads it again.
struct FastPropertyName {
    int32_t index = -1;
};

} // namespace Tincture
