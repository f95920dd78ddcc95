// What the bosses count into the battle record: hit points that never leave 0 .. hpMax.

#include "game/model/cBattleParam.h"

namespace Tovrin1::GM {

int64_t cBattlePlayerParam::addHp(int64_t add) {
    int64_t v = hp + add;
    if (v < 0)
        v = 0;
    if (v > hpMax)
        v = hpMax;
    hp = v;
    return hp;
}

} // namespace Tovrin1::GM
