/*
 * Holds three small behaviours for course objects that share no state with one another. The first
 * switches renderers from a timed coroutine, and the last adjusts a transform in LateUpdate. The
 * shutter needs its Start to find the stage manager, the parts and the player, and then WaitUpdate
 * to set m_UpdateOk, before Update moves anything.
 */
#include "game/chase/runtime/mbChaseRenderCtrl.h"

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

void mbChaseRenderCtrl::Start() {
    StartCoroutine(RenderCtrl());
}

IEnumerator mbChaseRenderCtrl::RenderCtrl() {
    if (m_OnTime >= 0) {
        // A time of 0 acts without yielding. The second wait begins after the first step, so times
        // of 1 and 2 show the renderers at 1 second and hide them at 3; with both at 0 they end up
        // hidden.
        if (m_OnTime > 0)
            co_yield MakeRef<TavroEngine::WaitForSeconds>(m_OnTime);
        Tovrin1::Sys::cMisc::SetEnableRenderer(gameObject(), true);
    }
    if (m_OffTime >= 0) {
        if (m_OffTime > 0)
            co_yield MakeRef<TavroEngine::WaitForSeconds>(m_OffTime);
        Tovrin1::Sys::cMisc::SetEnableRenderer(gameObject(), false);
    }
}

void mbChaseShutter::Start() {
    m_DistanceMin = 10000;
    // The limits are forced to 1 <= m_MinLen < m_MaxLen, so the division in Update can't be by
    // zero: 0 and 0.5 become 1 and 2. The negated comparisons also catch NaN.
    if (!(m_MinLen > 1))
        m_MinLen = 1;
    if (!(m_MaxLen > m_MinLen))
        m_MaxLen = m_MinLen + 1;
    m_UpdateOk = false;
    const Obj<TavroEngine::GameObject> root = cMakeMap::get_MapRoot();
    if (root == nullptr)
        return;
    m_MakeMap = root->GetComponent<cMakeMap>();
    if (m_MakeMap == nullptr || m_MakeMap->m_Collision2DObj == nullptr)
        return;
    const auto parts = m_MakeMap->m_Collision2DObj->GetComponentsInChildren<TavroEngine::Transform>();
    for (int32_t i = 0; i < parts->Length(); ++i) {
        const Obj<TavroEngine::GameObject> part = (*parts)[i]->gameObject();
        const System::String name = part->name();
        // The search doesn't stop at a match, so the last part with a given name is used. A name
        // that isn't found leaves the field as it was, and Update skips a null part.
        if (name == m_CollisionNameL)
            m_TargetObjectL = part;
        if (name == m_CollisionNameR)
            m_TargetObjectR = part;
    }
    m_ReferObject = m_MakeMap->GetPlayer();
    StartCoroutine(WaitUpdate());
}

IEnumerator mbChaseShutter::WaitUpdate() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(m_Delay);
    m_UpdateOk = true;
}

void mbChaseShutter::Update() {
    if (m_MakeMap == nullptr || !m_UpdateOk || m_Done || m_ReferObject == nullptr)
        return;
    const float d = TavroEngine::Vector3::Distance(m_ReferObject->transform()->position(), transform()->position());
    if (d < m_DistanceMin)
        m_DistanceMin = d;
    const float m = m_DistanceMin;
    // Until the player has come closer than m_MaxLen the parts aren't touched and keep the pose
    // they have.
    if (m >= m_MaxLen)
        return;
    float t = 0;
    // Below m_MinLen t stays 0, so this last update puts the parts exactly on their closed
    // positions before m_Done stops further ones. Otherwise t is the open share: limits of 1 and
    // 20 with a smallest distance of 10.5 give 0.5, halfway.
    if (m < m_MinLen)
        m_Done = true;
    else
        t = (m - m_MinLen) / (m_MaxLen - m_MinLen);
    if (m_TargetObjectL != nullptr)
        m_TargetObjectL->transform()->set_localPosition(TavroEngine::Vector3::Lerp(m_Pos2L, m_Pos1L, t));
    if (m_TargetObjectR != nullptr)
        m_TargetObjectR->transform()->set_localPosition(TavroEngine::Vector3::Lerp(m_Pos2R, m_Pos1R, t));
}

void mbChasePostST::LateUpdate() {
    const Obj<TavroEngine::Transform> self = transform();
    self->set_localScale(self->localScale() * m_Scale);
    // The offset is added in the parent's space and isn't multiplied by m_Scale.
    self->set_localPosition(self->localPosition() + m_Offset);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseRenderCtrl, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseRenderCtrl::m_OnTime, &mbChaseRenderCtrl::m_OffTime>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseShutter, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseShutter::m_ReferObject, &mbChaseShutter::m_TargetObjectL, &mbChaseShutter::m_TargetObjectR,
                 &mbChaseShutter::m_Pos1L, &mbChaseShutter::m_Pos2L, &mbChaseShutter::m_Pos1R, &mbChaseShutter::m_Pos2R,
                 &mbChaseShutter::m_CollisionNameL, &mbChaseShutter::m_CollisionNameR, &mbChaseShutter::m_MaxLen,
                 &mbChaseShutter::m_MinLen, &mbChaseShutter::m_Offset, &mbChaseShutter::m_DistanceMin,
                 &mbChaseShutter::m_Delay, &mbChaseShutter::m_UpdateOk, &mbChaseShutter::m_Done,
                 &mbChaseShutter::m_MakeMap, &mbChaseShutter::m_posOfs>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChasePostST, "", "Tovrin1.dll") {
    klass.Fields<&mbChasePostST::m_Offset, &mbChasePostST::m_Scale>();
}
