/*
 * Names a goal by indexing a fixed table, so the alias Hunting (1) reads "ENEMY" and a number
 * outside the table reads "?".
 */
#include "game/model/eMissionGoal.h"

namespace Tovrin1::GM {

const char* ToString(eMissionGoal goal) {
    static const char* const names[] = {"NONE",     "ENEMY",     "BOSS",     "CONVOY",  "ARRIVAL2",
                                        "ARRIVAL",  "TIMELIMIT", "SURVIVAL", "COLLECT"};
    const auto index = static_cast<int32_t>(goal);
    if (index < 0 || index >= int32_t(sizeof(names) / sizeof(names[0])))
        return "?";
    return names[index];
}

} // namespace Tovrin1::GM
