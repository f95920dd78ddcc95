#pragma once

// A start reply's rare-drop row as the server sends it (a limit of one), for the tests of what the chase's enemies
// and its boss take from the reply.

#include <cstdint>

#include "game/data/model/ReplyValue.h"
#include "game/network/MissionResponses.h"

namespace RareDropRows {

inline Tovrin1::Network::StartMissionResponse::RareDrop Drop(int64_t entry, GameEnum::DropType type, bool granted,
                                                             int64_t lap) {
    return Tovrin1::Network::StartMissionResponse::RareDrop(ReplyMap()
                                                                .Set("entry_index", entry)
                                                                .Set("drop_type", int64_t(type))
                                                                .Set("drop_flg", granted)
                                                                .Set("drop_limit_count", int64_t(1))
                                                                .Set("lap_count", lap));
}

} // namespace RareDropRows
