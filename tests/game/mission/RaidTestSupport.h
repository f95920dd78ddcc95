#pragma once

// A raid battle as the flows see it: the mission screens' raid flag with a raid selected in the session (a flag alone
// is no raid). SelectRaid(true) sets both, making the session when there is none; SelectRaid(false) clears both and
// drops a session it made.

#include <memory>

#include "game/data/model/RaidRows.h"
#include "game/data/session/gv.h"
#include "game/mission/cMissionStartBridge.h"

namespace RaidTests {

inline void SelectRaid(bool raid) {
    static bool madeSession = false;
    cMissionStartBridge::set_isRaid(raid);
    if (raid) {
        if (gv::Instance() == nullptr) {
            gv::Create();
            madeSession = true;
        }
        gv::Instance()->SelectedRunningRaidData = std::make_shared<Tovrin1::Model::RunningRaid>();
        return;
    }
    if (gv* values = gv::Instance(); values != nullptr)
        values->SelectedRunningRaidData = nullptr;
    if (madeSession)
        gv::Destroy();
    madeSession = false;
}

} // namespace RaidTests
