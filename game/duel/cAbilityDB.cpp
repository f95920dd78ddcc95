/*
 * Holds the ability rows in one function-local static that every getter reaches through a
 * bounds-checked look-up.
 */
#include "game/duel/cAbilityDB.h"

#include "platform/runtime/Exception.h"

namespace Tovrin1::Duel {

// Rows must stay in eAbility order, because the id is the index: AttackPlus15 is 2 and reads the
// third row.
const std::vector<cAbilityData>& cAbilityDB::s_Data() {
    static const std::vector<cAbilityData> data = {
        {"無し", 0, 0.0f, 1.0f},
        {"攻撃力5%アップ", 1, 5.0f, 0.2f},
        {"攻撃力15%アップ", 1, 15.0f, 0.33f},
        {"【総数】", 0, 0.0f, 1.0f},
    };
    return data;
}

const cAbilityData& cAbilityDB::row(eAbility id) {
    const auto index = int32_t(id);
    if (index < 0 || size_t(index) >= s_Data().size())
        throw System::IndexOutOfRangeException();
    return s_Data()[size_t(index)];
}

} // namespace Tovrin1::Duel
