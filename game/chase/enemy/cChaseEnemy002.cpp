/*
 * Runs an enemy whose attack is a child object that lives within a single pause. EntryEnemy
 * validates and scales the target values; the shared StepPattern2Approach moves the enemy, and
 * Arrive and StepKind handle the pause between moves. When m_MoveCount is 1, Arrive starts the
 * attack animation with its own wait, and StepKind creates, fades and drops the wheel as
 * m_WaitCount falls past set marks. m_WheelThunder is the handle to that wheel, and its removal
 * goes through DropWheel.
 */
#include "game/chase/enemy/cChaseEnemy002.h"

#include "game/chase/enemy/cChaseEnemySaucerImpl.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseEnemySaucerOf<cChaseEnemy002, mbChaseEnemy002>;

cChaseEnemy002::cChaseEnemy002(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemySaucerOf(obj) {
    BODY_ROOT = "en_001_002_body";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 2;
    m_IllSize = 0;
}

void cChaseEnemy002::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    // Static, so one load serves the instances together; after unload it is null and StepKind
    // skips the spawn.
    m_WheelThunder_00Org = SaucerDetail::Load(
        "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne001_002/Eff_ne001_002_WheelThunder_00.prefab");
    mbChaseEnemy002::preload();
    m_Loaded = true;
}

void cChaseEnemy002::unload() {
    ClearCommon();
    m_WheelThunder_00Org = nullptr;
    mbChaseEnemy002::unload();
    m_Loaded = false;
}

Obj<TavroEngine::GameObject> cChaseEnemy002::EntryEnemy(const Obj<TavroEngine::Transform>& parent, eItemKind kind,
                                                        int32_t posX, bool group, int32_t delay,
                                                        std::span<const int32_t> target) {
    if (m_MakeMap == nullptr || !m_MakeMap->ExistFloor(-10.0f))
        return nullptr;
    if (kind != eItemKind::ENEMY_002_01 || TargetTooShort(target, 8, kind))
        return nullptr;
    m_Defense = int64_t(cMakeMap::GetStageParam(kDefense));
    m_IsGroup = group;
    m_Object = nullptr;
    m_Kind = kind;
    if (!MakeInstance(true))
        return nullptr;
    m_Type = eAIType::AI_PATTERN2;
    CommonSetup(parent, u"enemy002_01", EAI_02_APPEAR);
    m_X = m_X0 = float(posX - 20) * 0.1f;
    m_Z = cMakeMap::GetPlayerOffset() + float(target[0]);
    m_X1 = float(target[1] - 20) * 0.1f;
    m_LifeTime = float(target[2]) * 0.01f;
    m_MoveSpeedX = float(target[3]) * 0.1f;
    m_MoveSpeedZ = float(target[4]) * 0.1f;
    m_PauseTime = float(target[5]) * 0.01f;
    m_MoveCount = target[6];
    // A value of 30 gives 0.999, so the wheel appears at about its prefab's scale.
    m_BulletScale = float(target[7]) * 0.0333f;
    return FinishSaucerEntry(delay);
}

void cChaseEnemy002::PlayHit() {
    m_Beh->PlayAudio(m_Beh->SE_SWORD_HIT, nullptr);
}

// Clearing the handle lets this be called repeatedly: the pause, a killing blow and a closing race
// can each ask for the removal, in whatever order.
void cChaseEnemy002::DropWheel() {
    if (m_WheelThunder != nullptr)
        TavroEngine::Object::Destroy(m_WheelThunder);
    m_WheelThunder = nullptr;
}

void cChaseEnemy002::AfterAppearWait() {
    if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatClosing())
        DropWheel();
}

void cChaseEnemy002::StepKind(float dt) {
    if (StepPattern2Approach(dt))
        return;
    switch (m_Eai) {
    case EAI_02_PAUSE1:
        if (m_WaitCount > 0) {
            const float old = m_WaitCount;
            m_WaitCount -= dt;
            const float now = m_WaitCount;
            // A mark counts only in the frame where the wait crosses it. The tests below are
            // separate ifs in the order of the wheel's life, so a long frame that crosses several
            // marks still creates the wheel before fading and dropping it.
            const auto passes = [old, now](float threshold) { return old >= threshold && now < threshold; };
            if (m_MoveCount == 1) {
                if (passes(m_Beh->ATK02_WAIT_2))
                    SpawnEffect(m_ThunderBallStart_00Org);
                if (passes(m_Beh->ATK02_WAIT_3) && m_WheelThunder_00Org != nullptr && m_Object != nullptr) {
                    const Obj<TavroEngine::Transform> t = m_Object->transform();
                    m_WheelThunder =
                        TavroEngine::Object::Instantiate(m_WheelThunder_00Org, t->position(), t->rotation());
                    m_WheelThunder->transform()->set_parent(t);
                    // Set after the parent, so the scale is relative to the enemy.
                    m_WheelThunder->transform()->set_localScale(
                        TavroEngine::Vector3(m_BulletScale, m_BulletScale, m_BulletScale));
                    const Obj<cChaseAttackInfo> cai = m_WheelThunder->AddComponent<cChaseAttackInfo>();
                    cai->m_Kind = eStageParamKind::ENEMY_002_ATTACK1;
                    cai->m_SpeedDeceleration = m_Beh->ATK02_DECELERATION;
                }
                if (passes(m_Beh->ATK02_WAIT_4)) {
                    // Null if the prefab wasn't loaded or a closing race has already removed the
                    // wheel.
                    if (m_WheelThunder != nullptr) {
                        const auto fades = m_WheelThunder->GetComponentsInChildren<Eff_EnemyEffFade>();
                        for (int32_t i = 0; i < fades->Length(); ++i)
                            (*fades)[i]->m_EffStop = true;
                    }
                    AnimBool(m_Beh->STATE_ATTACK3, false);
                }
                if (passes(0.1f))
                    DropWheel();
            }
            if (m_WaitCount < 0) {
                m_Eai = EAI_02_DECELE1;
                m_NextZ = m_Z - m_MoveSpeedZ * m_Beh->ATK02_OFS_Z;
                std::swap(m_X0, m_X1);
                // Only a count of exactly 1 opens an attack: an entry value of 3 attacks in the
                // third pause, and a value of 0 in none.
                if (m_MoveCount >= 1)
                    --m_MoveCount;
            }
        }
        CheckDead();
        return;
    default:
        return;
    }
}

void cChaseEnemy002::Arrive() {
    if (m_Move2D != nullptr)
        m_Move2D->SetDirection(0, 0);
    m_Eai = EAI_02_PAUSE1;
    // The attack pause lasts ATK02_WAIT_1 instead of the entry's pause time, because the marks in
    // StepKind are measured as time left in this wait. A start value below a mark would skip that
    // mark's step.
    if (m_MoveCount == 1) {
        AnimBool(m_Beh->STATE_ATTACK3, true);
        m_WaitCount = m_Beh->ATK02_WAIT_1;
    } else {
        m_WaitCount = m_PauseTime;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy002, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy002::preload);
    klass.Method("unload", &cChaseEnemy002::unload);
}

} // namespace Tovrin1::Chase
