/*
 * Sets up and steps an enemy that moves in stages between two lanes and fires one thunder ball.
 * EntryEnemy checks its input, makes the instance and turns the integer target values into lanes,
 * speeds and counts. StepKind gives each frame to the shared StepPattern2Approach first and
 * handles only the pause itself; Arrive opens that pause, and its end swaps the lanes and sets the
 * next depth. m_MoveCount links these steps, falling by one per pause until it is zero. Loaded
 * resources are shared by the instances, so the constructor's preload does work only once until
 * unload.
 */
#include "game/chase/enemy/cChaseEnemy001.h"

#include "game/chase/enemy/cChaseEnemySaucerImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseEnemySaucerOf<cChaseEnemy001, mbChaseEnemy001>;

cChaseEnemy001::cChaseEnemy001(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemySaucerOf(obj) {
    BODY_ROOT = "en_001_001_body";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 1;
    m_IllSize = 0;
}

void cChaseEnemy001::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    cChaseBulletE0011::preload();
    mbChaseEnemy001::preload();
    m_Loaded = true;
}

void cChaseEnemy001::unload() {
    ClearCommon();
    cChaseBulletE0011::unload();
    mbChaseEnemy001::unload();
    m_Loaded = false;
}

Obj<TavroEngine::GameObject> cChaseEnemy001::EntryEnemy(const Obj<TavroEngine::Transform>& parent, eItemKind kind,
                                                        int32_t posX, bool group, int32_t delay,
                                                        std::span<const int32_t> target) {
    if (m_MakeMap == nullptr || !m_MakeMap->ExistFloor(-10.0f))
        return nullptr;
    // The kind and the target values it reads are settled before anything is made.
    if (kind != eItemKind::ENEMY_001_01 && kind != eItemKind::ENEMY_001_02)
        return nullptr;
    // The minimum is one more than the highest index read below: target[8] for ENEMY_001_01,
    // target[0] for the other kind.
    if (TargetTooShort(target, kind == eItemKind::ENEMY_001_01 ? 9 : 1, kind))
        return nullptr;
    m_Defense = int64_t(cMakeMap::GetStageParam(kDefense));
    m_IsGroup = group;
    m_Object = nullptr;
    m_Kind = kind;
    if (!MakeInstance(true))
        return nullptr;
    m_Type = eAIType::AI_PATTERN2;
    if (kind == eItemKind::ENEMY_001_02) {
        CommonSetup(parent, u"enemy001_02", EAI_02_APPEAR);
        // One number packs two values: 304 gives a count of 3 and m_Target 4, so m_X1 becomes 2.0.
        m_MoveCount = target[0] / 100;
        m_Target = target[0] - 100 * m_MoveCount;
        m_X = m_X0 = float(posX) - 2.0f;
        m_X1 = float(m_Target) - 2.0f;
        m_Z = m_Beh->ATK02_POS_Z0;
        m_MoveSpeedX = m_MoveSpeedZ = 1.0f;
        m_PauseTime = m_Beh->ATK02_WAIT_1;
        m_BulletSpeed = m_BulletScale = 1.0f;
    } else {
        CommonSetup(parent, u"enemy001_01", EAI_02_APPEAR);
        // Lanes come in tenths with 20 as the centre: posX 35 gives 1.5 and posX 5 gives -1.5.
        m_X = m_X0 = float(posX - 20) * 0.1f;
        m_Z = cMakeMap::GetPlayerOffset() + float(target[0]);
        m_X1 = float(target[1] - 20) * 0.1f;
        m_LifeTime = float(target[2]) * 0.01f;
        m_MoveSpeedX = float(target[3]) * 0.1f;
        m_MoveSpeedZ = float(target[4]) * 0.1f;
        m_PauseTime = float(target[5]) * 0.01f;
        m_MoveCount = target[6];
        m_BulletSpeed = float(target[7]) * 0.1f;
        m_BulletScale = float(target[8]) * 0.1f;
    }
    return FinishSaucerEntry(delay);
}

void cChaseEnemy001::PlayHit() {
    m_Beh->PlayAudio(m_Beh->SE_SWORD_HIT, nullptr);
}

void cChaseEnemy001::StepKind(float dt) {
    if (StepPattern2Approach(dt))
        return;
    switch (m_Eai) {
    case EAI_02_PAUSE1:
        if (m_WaitCount > 0) {
            const float old = m_WaitCount;
            m_WaitCount -= dt;
            // True only in the frame that crosses the mark, so the cue isn't repeated within a
            // pause: with a mark of 0.5 and dt 0.03, it is the step from 0.51 to 0.48.
            if (old >= m_Beh->ATK02_WAIT_2 && m_WaitCount < m_Beh->ATK02_WAIT_2 && m_MoveCount == 1) {
                if (m_Anim != nullptr)
                    m_Anim->SetTrigger(m_Beh->STATE_ATTACK2);
                SpawnEffect(m_ThunderBallStart_00Org);
            }
            if (m_WaitCount < 0) {
                m_Eai = EAI_02_DECELE1;
                m_NextZ = m_Z - m_MoveSpeedZ * m_Beh->ATK02_OFS_Z;
                std::swap(m_X0, m_X1);
                // A count of 2 drops to 1 here and fires at the end of the next pause; a count
                // already at 0 stays there, so later pauses pass without a shot.
                if (m_MoveCount >= 1 && --m_MoveCount == 0)
                    FireThunderBall(true);
            }
        }
        CheckDead();
        return;
    default:
        return;
    }
}

void cChaseEnemy001::Arrive() {
    if (m_Move2D != nullptr)
        m_Move2D->SetDirection(0, 0);
    m_Eai = EAI_02_PAUSE1;
    m_WaitCount = m_PauseTime;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy001, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy001::preload);
    klass.Method("unload", &cChaseEnemy001::unload);
}

} // namespace Tovrin1::Chase
