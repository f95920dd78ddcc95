/*
 * Instantiates the plain boss entity for six bosses and registers each of them as a script class.
 * Between these stand the steps in which some differ: 015, 017 and 018 pick further parts by name,
 * and 014 looks up an animator and has its own update. Parts found by name end up in the entity's
 * fields or, for 018's anchors, in the behaviour's list.
 */
#include "game/boss/types/cChaseBoss010.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "game/boss/cChaseBossPlainImpl.h"
#include "game/boss/types/cBoss010Behaviour.h"
#include "game/boss/types/cBoss014Behaviour.h"
#include "game/boss/types/cBoss015Behaviour.h"
#include "game/boss/types/cBoss017Behaviour.h"
#include "game/boss/types/cBoss018Behaviour.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseBossPlainOf<cChaseBoss010, cBoss010Behaviour>;
template class cChaseBossPlainOf<cChaseBoss011, cBoss011Behaviour>;
template class cChaseBossPlainOf<cChaseBoss017, cBoss017Behaviour>;
template class cChaseBossPlainOf<cChaseBoss018, cBoss018Behaviour>;

void cChaseBoss017::ExtraPart(const Obj<TavroEngine::GameObject>& part) {
    if (part->name() == u"shadow")
        SetupShadow(part);
}

// The shadow is handled before the behaviour is looked at, so it is set up even when there is no
// behaviour or no m_PosObj.
void cChaseBoss018::ExtraPart(const Obj<TavroEngine::GameObject>& part) {
    static constexpr const char16_t* kAnchors[4] = {u"posBelly", u"posHandR", u"posHandL", u"Muzzle"};
    if (part->name() == u"shadow") {
        SetupShadow(part);
        return;
    }
    if (m_Beh == nullptr || m_Beh->m_PosObj == nullptr)
        return;
    // A name's place in kAnchors is its slot in m_PosObj, so "posHandL" fills slot 2. The order
    // must therefore match what the behaviour reads. A shorter list takes only the anchors that
    // fit: with length 2, "posBelly" and "posHandR" are stored and the other two skipped.
    for (int32_t i = 0; i < 4 && i < m_Beh->m_PosObj->Length(); ++i)
        if (part->name() == kAnchors[i])
            (*m_Beh->m_PosObj)[i] = part;
}
template class cChaseBossPlainOf<cChaseBoss014, cBoss014Behaviour>;
template class cChaseBossPlainOf<cChaseBoss015, cBoss015Behaviour>;

// The hands are tracked by their index finger bones; a hand whose bone is not met keeps its field
// unchanged.
void cChaseBoss015::ExtraPart(const Obj<TavroEngine::GameObject>& part) {
    if (part->name() == u"LeftHandIndex")
        m_HandL = part;
    else if (part->name() == u"RightHandIndex")
        m_HandR = part;
}

// Without a control object m_FootSparkAnim is left as it is, so users of the field must allow for
// null.
void cChaseBoss014::BehaviourPlaced() {
    if (m_ObjControl != nullptr)
        m_FootSparkAnim = m_ObjControl->GetComponentInChildren<TavroEngine::Animator>();
}

// Without m_MakeMap the whole update is skipped, the base part included.
void cChaseBoss014::UpdateEnemy(float px, float pz) {
    if (m_MakeMap == nullptr)
        return;
    // The base update must come first: the behaviour's position is copied afterwards and so
    // overrides any the base left in m_X and m_Z. During AI_WALL_ATTACK the copy is skipped and
    // the base's result stands.
    cChaseEnemy::UpdateEnemy(px, pz);
    if (m_Type == eAIType::AI_WALL_ATTACK)
        return;
    if (m_Behaviour != nullptr) {
        m_X = m_Behaviour->m_X;
        m_Z = m_Behaviour->m_Z;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method<&cChaseBoss010::preload>();
    klass.Method<&cChaseBoss010::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss011, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method<&cChaseBoss011::preload>();
    klass.Method<&cChaseBoss011::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss017, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method<&cChaseBoss017::preload>();
    klass.Method<&cChaseBoss017::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss018, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method<&cChaseBoss018::preload>();
    klass.Method<&cChaseBoss018::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss015, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method<&cChaseBoss015::preload>();
    klass.Method<&cChaseBoss015::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss014, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method<&cChaseBoss014::preload>();
    klass.Method<&cChaseBoss014::unload>();
}

} // namespace Tovrin1::Chase
