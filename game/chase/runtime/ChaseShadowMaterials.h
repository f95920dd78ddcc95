#pragma once

// The height rate of the chase's blob shadows and the material instances it is written into (shared by cChaseShadow,
// mbChaseShadow and mbChaseShadow2; their following rules are in ChaseShadowFollow.h).

#include "engine/script/Obj.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class Component;
class Material;
} // namespace TavroEngine

// The rate at height h over the base: rateYmax above the band, the lerp of the two rates inside it, and below it a
// fade to 0 over fadeSize (a clamped lerp whose distance is not normalised); a band with ymin >= ymax gives rateYmin.
struct cChaseShadowRate {
    static float Rate(float h, float ymin, float ymax, float rateYmin, float rateYmax, float fadeSize);
};

// The own material instances of the renderers below a shadow: every rate written goes into each active renderer
// below it at that moment (renderers added after the first rate included).
class ChaseShadowMaterials {
public:
    void Write(TavroEngine::Component& self, const System::String& name, float rate);
    // Every material of every renderer below, inactive ones included: the instances the rate made go with it.
    void DestroyAll(TavroEngine::Component& self);
};
