#include "game/chase/enemy/cChaseEnemy.h"

#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"

namespace Tovrin1::Chase {

void cChaseEnemy::ExecuteDamage(const Obj<cChaseCollision>& hit) {
    if (hit == nullptr)
        return;
    const int64_t damage = cChaseAttackInfo::GetDamage(cChaseAttackInfo::GetFromParent(hit->m_OtherObject), nullptr);
    m_HP = damage >= m_HP ? 0 : m_HP - damage;
}

} // namespace Tovrin1::Chase
