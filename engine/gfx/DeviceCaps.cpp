#include "engine/gfx/DeviceCaps.h"

DeviceCaps::DeviceCaps() {
    for (int format = 0; format <= 14; ++format)
        textureFormatSupported[format] = true;
    renderTextureFormatSupported[7] = true;
    renderTextureFormatSupported[9] = true;
}

DeviceCaps& GetDeviceCaps() {
    static DeviceCaps caps;
    return caps;
}
