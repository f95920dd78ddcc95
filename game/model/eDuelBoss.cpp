/*
 * Converts duel bosses to names and back; both directions expand the same key list, so a boss
 * added there is covered here.
 */
#include "game/model/eDuelBoss.h"

namespace Tovrin1::Model {

std::string_view ToString(eDuelBoss value) {
    switch (value) {
    case eDuelBoss::None:
        return "None";
#define TAVRO_DUEL_BOSS_CASE(name, number)                                                                             \
    case eDuelBoss::name:                                                                                              \
        return #name;
        TAVRO_DUEL_BOSS_KEYS(TAVRO_DUEL_BOSS_CASE)
#undef TAVRO_DUEL_BOSS_CASE
    }
    // Reached by a cast number that has no member, such as 16.
    return {};
}

} // namespace Tovrin1::Model

namespace Tovrin1::GM {

Model::eDuelBoss cGM::enumParse(const std::string& str, Model::eDuelBoss def) {
    // Tested apart because kDuelBosses leaves None out.
    if (str == "None")
        return Model::eDuelBoss::None;
    for (const Model::eDuelBoss value : Model::kDuelBosses)
        if (Model::ToString(value) == str)
            return value;
    return def;
}

} // namespace Tovrin1::GM
