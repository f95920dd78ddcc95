#pragma once

// Boss 007's entity: the plain boss entity (cChaseBossPlain.h) with boss 007's prefab and behaviour; the flying boss
// keeps 10 of distance offset and cancels the course quakes. Made by cChaseEnemy::CreateBoss by its class name.

#include "game/boss/cChaseBossPlain.h"

#include <string_view>

class cBoss007Behaviour;

namespace Tovrin1::Chase {

class cChaseBoss007 : public cChaseBossPlainOf<cChaseBoss007, cBoss007Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBoss007, cChaseEnemy)

public:
    static constexpr int32_t kNumber = 7;
    static constexpr const char* kEntryLog = "cChaseBoss007";
    static constexpr float kDistanceOffset = 10.0f;
    static constexpr bool kQuakeCancel = true;
    static constexpr bool kNeedsStage = true;
    static constexpr bool kCollisionOnEmitter = false;
    static ePart NamePart(const System::String& name) {
        return name == u"signal" ? ePart::kSignal : name == u"Hips" ? ePart::kEmitter : ePart::kNone;
    }
    using cChaseBossPlainOf::cChaseBossPlainOf;
};

} // namespace Tovrin1::Chase
