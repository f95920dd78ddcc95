// Course entries: the far and near windows that show the stage's entries as the rail approaches them, the entry
// step that shows text boxes and starts boss actions, the count of living enemies and the energy counter.

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cItemTrans.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <string_view>

namespace {

using Tovrin1::Chase::cChaseItem;
using Tovrin1::Chase::eItemGroup;
using Tovrin1::Chase::eItemKind;

bool IsEnergyLook(eItemKind kind) { return kind == eItemKind::ENERGY00 || kind == eItemKind::ENERGY01; }

} // namespace

void cMakeMap::setEnergyVisual(const Obj<TavroEngine::GameObject>& obj, int32_t type) {
    if (obj == nullptr || type < 0 || type > 2)
        return;
    if (type == 2) {
        obj->SetActive(false);
        return;
    }
    obj->SetActive(true);
    const auto rList = obj->GetComponentsInChildren<TavroEngine::Renderer>(true);
    for (const auto& r : *rList)
        r->set_enabled(type == 0 || r->gameObject()->name().ToUTF8() == "energy_01");
}

void cMakeMap::ResetItemsForLap() {
    // Fences, enemies, boss actions and the rest act again on the new lap; pick-ups stay consumed.
    for (const Ref<cItemTrans>& it : m_Item) {
        const eItemGroup g = cChaseItem::GetItemGroup(it->kind);
        if (g != eItemGroup::NONE && g != eItemGroup::ENERGY && g != eItemGroup::ITEMBOX)
            it->done = false;
    }
}

void cMakeMap::EnergyUpdate(float ctime) {
    const int32_t count = int32_t(m_Item.size());
    const int32_t now = int32_t((m_FrameSum + m_ClipTime) * SEC2FRAME);
    // Far window: one entry a frame, reaching over the end of the lap into the next.
    if (m_ItemFar < count) {
        float f = float(now + FRAME_FAR_COUNT);
        if (f >= m_FrameSumAll) {
            m_ItemFar += 1;
            if (m_ItemFar >= count)
                m_ItemFar -= count;
            f -= m_FrameSumAll;
        }
        const Ref<cItemTrans>& it = m_Item[size_t(m_ItemFar)];
        if (float(it->sum) < f) {
            // Nothing new is shown in the last 10 seconds; the cursor still advances.
            if (m_GameTime < TIME_LIMIT - 10.0f && it->Object != nullptr && it->kind != eItemKind::NONE) {
                // A banned entry stays hidden on this approach: the far look would show it, so it gets none.
                const bool banned = it->ban;
                if (banned) {
                    it->ban = false;
                } else {
                    it->Object->SetActive(true);
                    it->visible = true;
                }
                ResetCollisions(it->Object);
                if (it->kind == eItemKind::FENCE01)
                    ResetShutters();
                if (IsEnergyLook(it->kind) && !banned)
                    setEnergyVisual(it->Object, 1);
            }
            if (++m_ItemFar >= count)
                m_ItemFar = 0;
        }
    }
    // Near window: one entry a frame. It runs to the end of the list, the last entry included.
    if (m_ItemMiddle < count) {
        const Ref<cItemTrans>& it = m_Item[size_t(m_ItemMiddle)];
        if (it->sum < now + FRAME_MID_COUNT) {
            if (IsEnergyLook(it->kind) && it->Object != nullptr && it->visible)
                setEnergyVisual(it->Object, 0);
            m_ItemMiddle += 1;
        }
    }
    // Entry step.
    if (m_CircuitCource || m_GameTimeStop) {
        if (m_ItemIdx < m_ItemLastIdx) {
            m_ItemLastIdx =
                EnergyUpdateSub(m_ItemLastIdx, int32_t((m_FrameLastSum + m_ClipTime) * SEC2FRAME), ctime);
            m_ItemIdx = EnergyUpdateSub(m_ItemIdx, now, ctime);
            if (m_ItemIdx >= 1) {
                m_ItemLastIdx = 0;
                m_FrameLastSum = 0;
            }
        } else {
            m_ItemIdx = EnergyUpdateSub(m_ItemIdx, now, ctime);
        }
    } else {
        m_ItemIdx = EnergyUpdateSub(m_ItemIdx, now, ctime);
    }
    CollisionCheckPlayerFence(ctime);
}

int32_t cMakeMap::EnergyUpdateSub(int32_t index, int32_t frameNow, float /*ctime*/) {
    UpdateEnemyAlive();
    const int32_t count = int32_t(m_Item.size());
    if (index >= count - 1)
        return index;
    const int32_t limit = frameNow + ITEM_INTERVAL;
    int32_t result = index;
    for (int32_t i = index < 0 ? 0 : index; i < count; ++i) {
        const Ref<cItemTrans>& it = m_Item[size_t(i)];
        if (it->sum >= limit)
            return result;
        if (it->visible) {
            if (it->sum <= frameNow)
                result = i;
            continue;
        }
        if (it->kind == eItemKind::TEXT_BOX && !it->done) {
            launchMessage(it->target.empty() ? 0 : it->target[0], 5.0f);
            it->done = true;
            continue;
        }
        if (it->done)
            continue;
        const eItemGroup g = cChaseItem::GetItemGroup(it->kind);
        if (g == eItemGroup::BOSS_MOVE && m_BossBehaviour != nullptr) {
            m_BossBehaviour->SetAction(BossActionOf(it->kind));
            it->done = true;
        } else if (g == eItemGroup::BOSS_ATK && BossAttackRoom()) {
            m_BossBehaviour->SetAction(BossActionOf(it->kind));
            it->done = true;
        }
        // The resume point passes the entry even when it was not acted on.
        if (it->sum <= frameNow)
            result = i;
    }
    return result;
}

bool cMakeMap::BossAttackRoom() const {
    const bool apart = (m_PlayerCourse < 1 && m_BossCourse == 1) || (m_PlayerCourse == 1 && m_BossCourse < 1);
    if (apart || m_BossBehaviour == nullptr || m_updateCount <= 10)
        return false;
    const Obj<TavroEngine::GameObject> trueCamera = cChaseCamera::get_TrueCamera();
    if (trueCamera == nullptr)
        return false;
    const Obj<TavroEngine::Camera> camera = trueCamera->GetComponent<TavroEngine::Camera>();
    if (camera == nullptr || !camera->enabled())
        return false;
    int32_t mapidx = 0, objFrame = 0;
    float subFrame = 0;
    if (GetMapKind(m_DuelBossDistanceOld + BOSS_ATTACK_ROOM, m_Ctime, mapidx, objFrame, subFrame) == MAP_KIND_JUMP)
        return false;
    return m_DuelBossDistanceOld < BOSS_IS_NEAR;
}

void cMakeMap::UpdateEnemyAlive() {
    int32_t alive = 0;
    for (const Ref<cChaseEnemy>& e : m_ChaseEnemies)
        if (e != nullptr && e->GetObject() != nullptr && e->m_Age < cChaseEnemy::ENEMY_LIFE_TIME)
            ++alive;
    m_EnemyAlive = alive;
}

cBossBehaviour::eAction cMakeMap::BossActionOf(Tovrin1::Chase::eItemKind kind) {
    // The boss-action kinds run in the order of the actions: moves, courses, attacks, near attacks, restart.
    return cBossBehaviour::eAction(int32_t(kind) - int32_t(eItemKind::BOSS_MOVE_A));
}

void cMakeMap::ResetCollisions(const Obj<TavroEngine::GameObject>&) {
    // The collisions under a shown entry forget their hit; joins with the collision dispatch.
}

void cMakeMap::ResetShutters() {
    // The shutters under the stage re-arm; joins with the shutter behaviour.
}

void cMakeMap::launchMessage(int32_t, float) {
    // Forwards to the race view's message panel once the race view lands.
}

void cMakeMap::killMessage() {}

void cMakeMap::AddEnergy(int32_t num) {
    auto& player = BattleParam().player;
    player.energy += num;
    m_EnergyNum = player.energy;
    EnergyNumUpdate(GetPlayer());
    SetLimitGauge();
}

void cMakeMap::EnergyNumUpdate(const Obj<TavroEngine::GameObject>& seObj) {
    BattleParam().player.energy = m_EnergyNum;
    // The pick-up sound (pitch rising over each 35 pieces) joins with the chase audio.
    (void)seObj;
    m_EnergyNumOld = m_EnergyNum;
}

float cMakeMap::GetSlot(int32_t num) { return Tovrin1::GM::cBattlePlayerParam::GetSlot(num); }

TAVRO_REGISTER_SCRIPT_CLASS(cItemTrans, "", "Tovrin1.dll") {}
