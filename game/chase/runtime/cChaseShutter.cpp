/*
 * Moves a shutter between its start position and m_MaxPos beyond it, by the smallest distance to
 * m_ReferObject measured so far. Start records the positions, corrects the length limits and
 * starts the delay; Update does nothing until WaitUpdate has raised m_UpdateOk. Only a reset of
 * m_DistanceMin to a larger value lets it open again.
 */
#include "game/chase/runtime/cChaseShutter.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

void cChaseShutter::Start() {
    m_OffsetPos = transform()->localPosition();
    m_DistanceMin = 10000.0f;
    // The negated tests also catch NaN. A minimum of 0.5 and a maximum of 0.8 become 1 and 2, so
    // that Opening has a range above zero to divide by.
    if (!(m_MinLen > 1))
        m_MinLen = 1;
    if (!(m_MaxLen > m_MinLen))
        m_MaxLen = m_MinLen + 1;
    m_ccs = gameObject()->GetComponentsInChildren<cChaseCollision>();
    m_poss = MakeRef<System::Array<TavroEngine::Vector3>>(m_ccs->Length());
    for (int32_t i = 0; i < m_ccs->Length(); ++i)
        (*m_poss)[i] = (*m_ccs)[i]->transform()->localPosition();
    m_UpdateOk = false;
    StartCoroutine(WaitUpdate());
}

IEnumerator cChaseShutter::WaitUpdate() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(m_Delay);
    m_UpdateOk = true;
}

float cChaseShutter::Opening() const {
    if (m_DistanceMin < m_MinLen)
        return 0;
    if (m_DistanceMin >= m_MaxLen)
        return 1;
    // With limits 1 and 2, a smallest distance of 1.25 gives 0.25, a quarter of m_MaxPos.
    return (m_DistanceMin - m_MinLen) / (m_MaxLen - m_MinLen);
}

void cChaseShutter::Update() {
    if (!m_UpdateOk || m_ReferObject == nullptr)
        return;
    const float d = TavroEngine::Vector3::Distance(m_ReferObject->transform()->position(), transform()->position());
    m_DistanceMin = std::min(m_DistanceMin, d);
    transform()->set_localPosition(m_OffsetPos + m_MaxPos * Opening());
    if (m_ccs == nullptr || m_poss == nullptr)
        return;
    for (int32_t i = 0; i < m_ccs->Length() && i < m_poss->Length(); ++i)
        if ((*m_ccs)[i] != nullptr)
            (*m_ccs)[i]->transform()->set_localPosition((*m_poss)[i]);
}

void cChaseShutter::OnDestroy() {
    m_poss = nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseShutter, "", "Tovrin1.dll") {
    klass.Fields<&cChaseShutter::m_ReferObject, &cChaseShutter::m_MaxPos, &cChaseShutter::m_MaxLen,
                 &cChaseShutter::m_MinLen, &cChaseShutter::m_OffsetPos, &cChaseShutter::m_Offset,
                 &cChaseShutter::m_DistanceMin, &cChaseShutter::m_ccs, &cChaseShutter::m_poss, &cChaseShutter::m_Delay,
                 &cChaseShutter::m_UpdateOk, &cChaseShutter::m_posOfs>();
    klass.Method<&cChaseShutter::WaitUpdate>();
}
