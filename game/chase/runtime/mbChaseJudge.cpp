/*
 * Turns what the player does near a course object into at most one dodge report. While the race
 * runs, Update cancels on a hit or lets UpdateSub write the earned grade into m_Judge, then calls
 * Judge once the pass test or the timer is met. Judge consumes the grade by setting m_Judge to -1,
 * so the OnDestroy that follows finds nothing left to report.
 */
#include "game/chase/runtime/mbChaseJudge.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

// Clears m_HitId as well, so a grade written before Awake runs is lost.
void mbChaseJudge::Awake() {
    m_Jumped = false;
    m_Slided = false;
    m_Judge = 0;
    m_HitId = 0;
}

void mbChaseJudge::Update() {
    // Outside the race state nothing advances: m_Wait is held, not spent.
    if (m_Stop || m_MakeMap == nullptr || (m_Gimic && m_Judge < 0) || cMakeMap::get_MapRoot() == nullptr ||
        !m_MakeMap->IsRaceStatRace())
        return;
    if (m_MakeMap->get_InputSemiAuto())
        m_SemiAuto = true;
    if (const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer(); player != nullptr) {
        if (player->DamageWaitCount > 0 || player->BarrierWaitCount > 0 || player->SlipWaitCount > 0 ||
            player->IsBarricadeBreak()) {
            // Must precede Destroy: OnDestroy calls Judge, which would still report a grade earned
            // before the hit.
            m_Judge = -1;
            TavroEngine::Object::Destroy(Obj<mbChaseJudge>(this));
            return;
        }
    }
    if (m_Gimic) {
        UpdateSub();
        const Obj<TavroEngine::GameObject> player = m_MakeMap->GetPlayer();
        if (player != nullptr && player->transform()->InverseTransformPoint(transform()->position()).z < GIMIC_PASS_Z) {
            Judge();
            TavroEngine::Object::Destroy(Obj<mbChaseJudge>(this));
        }
        return;
    }
    if (m_Wait <= 0)
        return;
    // Sampled before the wait is reduced, so an action in the timer's last frame still counts.
    UpdateSub();
    m_Wait -= TavroEngine::Time::deltaTime();
    // A wait that lands exactly on 0 is over too: the step does nothing at 0, so it would never be judged.
    if (m_Wait <= 0) {
        m_Wait = 0;
        Judge();
        TavroEngine::Object::Destroy(Obj<mbChaseJudge>(this));
    }
}

void mbChaseJudge::UpdateSub() {
    switch (m_Type) {
    // Needs no action: getting to the judgement without a hit earns the grade.
    case eType::TYPE_MOVE:
        m_Judge = m_HitId;
        break;
    case eType::TYPE_JUMP:
        if (m_Jumped)
            break;
        if (m_MakeMap->IsJumping()) {
            // Latched on the first frame a jump is seen; Judge reads it later, when the player may
            // have landed.
            m_Jumped = true;
            m_Judge = m_HitId;
        } else if (m_Judge < m_HitId) {
            m_Judge = m_HitId;
        }
        break;
    case eType::TYPE_SLIDE:
        if (m_Slided)
            break;
        if (m_MakeMap->IsSliding()) {
            m_Slided = true;
            m_Judge = m_HitId;
        } else if (m_Judge < m_HitId) {
            m_Judge = m_HitId;
        }
        break;
    default:
        break;
    }
}

void mbChaseJudge::Judge() {
    if (m_Judge != 1 && m_Judge != 2)
        return;
    // Grade 2 with m_SemiAuto set is still reported, but as a plain nice dodge (cool false).
    const bool cool = m_Judge == 2 && !m_SemiAuto;
    if (m_Object != nullptr && m_Gimic) {
        m_MakeMap->incNiceDodgeCount(cool, true);
        const Obj<cChaseAttackInfo> info = cMakeMap::GetAttackInfo(m_Object->transform());
        // The dodge is already counted here, so a missing info costs only the slide or jump count.
        if (info == nullptr) {
            Logger::info("NULL cChaseAttackInfo");
        } else if (info->m_Kind == eStageParamKind::FENCE_HIT) {
            auto& param = *Tovrin1::GM::cBattleParam::instance();
            // Needs the latched action: a fence passed without it adds a dodge but no slide or
            // jump.
            if (m_Type == eType::TYPE_SLIDE && m_Slided)
                param.gimicSlideCount += 1;
            else if (m_Type == eType::TYPE_JUMP && m_Jumped)
                param.gimicJumpCount += 1;
        }
    } else {
        m_MakeMap->incNiceDodgeCount(cool, false);
    }
    m_Judge = -1;
}

void mbChaseJudge::OnDestroy() {
    // A success already earned still counts when the object goes before its judgement.
    if (m_Stop || m_MakeMap == nullptr || !m_MakeMap->IsRaceStatRace() || m_MakeMap->get_raceView() == nullptr)
        return;
    Judge();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseJudge, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseJudge::GIMIC_PASS_Z, &mbChaseJudge::m_Judge, &mbChaseJudge::m_Gimic,
                 &mbChaseJudge::m_MakeMap, &mbChaseJudge::m_Object, &mbChaseJudge::m_Wait, &mbChaseJudge::m_Jumped,
                 &mbChaseJudge::m_Slided, &mbChaseJudge::m_HitId, &mbChaseJudge::m_Stop, &mbChaseJudge::m_SemiAuto>();
}
