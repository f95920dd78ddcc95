#pragma once

#include <cstdint>
#include <cstring>

#include "engine/shaders/PropertyNames.h"

// A shader property ID looked up once and kept while the name registry still gives it that name: test programs
// clean the registry up and start it again, and a plain static would then name another property.
struct TerrainPropertyID {
    const char* name;
    int32_t id = -1;

    int32_t Get() {
        if (id == -1 || std::strcmp(Tincture::PropertyNameRegistry::GetName(id), name) != 0)
            id = Tincture::PropertyNameRegistry::Init(name);
        return id;
    }
};
