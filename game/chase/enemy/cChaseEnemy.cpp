#include "game/chase/enemy/cChaseEnemy.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/runtime/mbChaseIll.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

void cChaseEnemy::AddIllAttack(const Obj<TavroEngine::GameObject>& obj, int32_t slipIdx) {
    ++m_IllAttacks;
    const Obj<mbChaseIll> ill = mbChaseIll::GetFromParent(obj);
    if (ill == nullptr || m_HP <= 0)
        return;
    const int64_t damage = int64_t(ill->GetIllDamage(slipIdx));
    if (damage > 0)
        m_HP = m_HP > damage ? m_HP - damage : 0;
}

Ref<cChaseEnemy> cChaseEnemy::CreateBoss(int32_t, const Obj<TavroEngine::GameObject>&) { return nullptr; }

Ref<cChaseEnemy> cChaseEnemy::CreateEnemy(int32_t kind, const Obj<TavroEngine::GameObject>&) {
    Ref<cChaseEnemy> enemy = MakeRef<cChaseEnemy>();
    enemy->m_EnemyId = cChaseItem::GetEnemyId(eItemKind(kind));
    return enemy;
}

void cChaseEnemy::UpdateEnemy(float, float) {
    ++m_UpdateCount;
    m_Age += TavroEngine::Time::deltaTime();
}

Obj<TavroEngine::GameObject> cChaseEnemy::EntryEnemy(const Obj<TavroEngine::Transform>& parent, int32_t, int32_t,
                                                     bool, int32_t, int32_t, int32_t) {
    m_Obj = TavroEngine::GameObject::Create("enemy");
    m_Obj->transform()->set_parent(parent);
    return m_Obj;
}

namespace {

Obj<cMakeMap> StageManager() {
    const Obj<TavroEngine::GameObject> root = cMakeMap::GetMapRoot();
    return root == nullptr ? Obj<cMakeMap>() : root->GetComponent<cMakeMap>();
}

} // namespace

void cChaseEnemy::ExecDead() {
    if (const Obj<cMakeMap> mm = StageManager(); mm != nullptr)
        mm->CountDead(m_EnemyId);
}

Obj<TavroEngine::GameObject> cChaseBullet0000::EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                                           float z, float wait, float energy, int32_t particle) {
    m_Obj = TavroEngine::GameObject::Create("bullet0000");
    m_Obj->transform()->set_parent(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_Wait = wait;
    m_Energy = energy;
    m_Particle = particle;
    if (const Obj<cMakeMap> mm = StageManager(); mm != nullptr)
        mm->AddBullets(this);
    return m_Obj;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseBullet0000, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
