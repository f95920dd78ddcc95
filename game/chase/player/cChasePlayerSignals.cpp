// The attack handles the rider reads, the boss contact factor, the sword and speed signals, and the wall attack.

#include "game/chase/player/cChasePlayer.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector2.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseInput.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/mbChasePool.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"

#include <algorithm>
#include <cmath>

using TavroEngine::Vector3;

// The sign is read before m_Attack is handed to ApproximateValue, so the result reflects the value
// on entry. This is not a plain getter: a nonzero m_Attack is worked on by each call, so an extra
// call changes what later callers see.
float cChasePlayer::GetHandleAttack() {
    const float sign = m_Attack > 0 ? 1.0f : m_Attack < 0 ? -1.0f : 0.0f;
    if (m_Attack != 0)
        cMakeMap::ApproximateValue(m_Attack, 0, 0.5f);
    return sign;
}

// One-shot read: UpdateWallAttackSkill stores the side when the rider is thrown off, and the first
// call here takes it. Later calls return 0 until the next throw-off.
float cChasePlayer::GetHandleWallCounterAttack() {
    const float side = m_WallCounterAttack;
    m_WallCounterAttack = 0;
    return side;
}

Obj<TavroEngine::GameObject> cChasePlayer::GetEff_Sword_Line(int32_t side, int32_t count) {
    // Two sides of four lines; anything else has no template.
    if (side < 0 || side > 1 || count < 0 || count > 3)
        return nullptr;
    return m_SwordLine_Org[size_t(side)][size_t(count)];
}

Obj<TavroEngine::GameObject> cChasePlayer::GetSwordTemplate(int32_t level) {
    // Levels 1 to 3 have a sword; others, past the three templates, show none.
    return level >= 1 && level <= int32_t(m_Sword_Org.size()) ? m_Sword_Org[size_t(level - 1)] : nullptr;
}

// The speed meter is refreshed on every call, while the sword is swapped only when the level
// changes. A drop from 3 to 2 releases the old sword and shows the level 2 one, but skips
// launchAttackUp, which is kept for rises.
void cChasePlayer::UpdateSwordSignal() {
    if (m_CC == nullptr)
        return;
    const int32_t level = m_CC->GetSpeedLevel();
    const Ref<Tovrin1::Chase::cChaseRaceView> raceView = RaceView();
    if (raceView != nullptr)
        raceView->updateSpeedMeter(level, m_CC->GetSpeedMiddleRate(), m_LastSwordLevel < level);
    if (level == m_LastSwordLevel)
        return;
    const Obj<mbChasePool> pool = mbChasePool::instance();
    if (m_SwordSignal != nullptr) {
        if (pool != nullptr)
            pool->ReleaseGameObject(m_SwordSignal);
        m_SwordSignal = nullptr;
    }
    if (level < 1) {
        m_LastSwordLevel = level;
        return;
    }
    if (m_LastSwordLevel < level && raceView != nullptr)
        raceView->launchAttackUp(GetPlayer());
    const Obj<TavroEngine::GameObject> sword = GetSwordTemplate(level);
    // If a piece is missing here, the level is still recorded below, so no sword is tried again
    // until the level changes.
    if (sword != nullptr && pool != nullptr && m_SwordRoot != nullptr) {
        m_SwordSignal = pool->GetGameObject(sword, TavroEngine::Vector2(0, 0), TavroEngine::Quaternion::identity());
        if (m_SwordSignal != nullptr) {
            const Obj<TavroEngine::Transform> t = m_SwordSignal->transform();
            t->set_parent(m_SwordRoot->transform());
            // Local values are relative to the parent, so they are set after it.
            t->set_localPosition(Vector3());
            t->set_localRotation(TavroEngine::Quaternion::identity());
            t->set_localScale(Vector3(0.125f, 0.125f, 0.125f));
        }
    }
    m_LastSwordLevel = level;
}

void cChasePlayer::UpdateSpeedSignal() {
    if (m_CC == nullptr)
        return;
    if (Damaged != m_LastDamaged) {
        if (Damaged) {
            m_LastDamaged = true;
        } else {
            // On recovery both levels jump to the current one, so a change made during the damage
            // does not start the air speed action.
            m_SpeedLevel = m_LastSpeedLevel = m_CC->GetSpeedLevel();
            m_LastDamaged = false;
        }
        return;
    }
    const int32_t level = m_CC->GetSpeedLevel();
    // A change seen while either action runs is not recorded. If the level goes from 1 to 2
    // meanwhile and stays there, it still differs from m_LastSpeedLevel afterwards and is handled
    // then.
    if (level == m_LastSpeedLevel || m_AirSpeedAction || m_DamagedCameraAction)
        return;
    m_SpeedLevel = level;
    // Level 1 uses index 0 and level 3 index 2. Other levels, or a missing template, are recorded
    // without an action.
    if (level > 0 && level <= 3 && m_AirSpeed_Org[1][size_t(level - 1)] != nullptr)
        StartCoroutine(IEAirSpeedAction());
    m_LastSpeedLevel = level;
}
