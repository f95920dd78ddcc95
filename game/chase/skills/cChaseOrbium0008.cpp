/*
 * Places one mist a fixed distance beyond the player and lets the casting component go in the same
 * call. The mists and their side effects share one entry and update path, in which subclasses
 * supply the template, the life time and an OnEntered hook. A mist's hook also enters a separate
 * release effect, so that effect joins the bullet list before the mist does.
 */
#include "game/chase/skills/cChaseOrbium0008.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using TavroEngine::Transform;
using Tovrin1::GM::eOrbiumAction;

namespace Tovrin1::Chase {

Obj<GameObject> cChaseOrbiumPoisonPart::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    const Obj<GameObject> org = Template();
    if (org == nullptr)
        return nullptr;
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_Object = InstantiateSkill(org, parent);
    m_AudioClip = m_Object->GetComponentInChildren<cChaseAudioClip>();
    // The hook comes after m_Object and m_AudioClip are set, because PlayFirstClip uses both.
    OnEntered(x, y, z);
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseOrbiumPoisonPart::UpdateEnemy(float, float) {
    StepSkillLife(*this, LifeTime());
}

void cChaseOrbiumPoisonPart::PlayFirstClip() {
    // Index 0 is read below, so a missing component, a missing list and an empty list all mean
    // silence.
    if (m_AudioClip == nullptr || m_AudioClip->m_AudioClip == nullptr || m_AudioClip->m_AudioClip->Length() == 0)
        return;
    cChaseSe::PlayAtObj(m_Object, (*m_AudioClip->m_AudioClip)[0], false, 1.0f);
}

void cChaseOrbiumPoisonPart::ShowRelease(float x, float y, float z) {
    if (m_MakeMap == nullptr)
        return;
    // The release is an object of its own at the mist's entry point. If its template is missing,
    // the mist carries on without it.
    const Ref<cChaseOrbium0008011> release = MakeRef<cChaseOrbium0008011>(m_MakeMap->gameObject());
    if (release->EntryDirect(m_MakeMap->transform(), x, y, z) != nullptr)
        m_MakeMap->AddBullets(release);
}

void cChaseOrbium0008010::OnEntered(float x, float y, float z) {
    SetCollisionSingleHit(true);
    PlayFirstClip();
    ShowRelease(x, y, z);
}

// The large mist keeps its prefab's own collision setting and is silent.
void cChaseOrbium0008100::OnEntered(float x, float y, float z) {
    ShowRelease(x, y, z);
}

// Does nothing, so a release does not call ShowRelease in turn and spawn another.
void cChaseOrbium0008011::OnEntered(float, float, float) {}

void cChaseOrbium0008012::OnEntered(float, float, float) {
    PlayFirstClip();
}

} // namespace Tovrin1::Chase

void cChaseOrbium0008Beh::Start() {
    using namespace Tovrin1::Chase;
    mm = GetComponent<cMakeMap>();
    if (mm != nullptr && m_OrbiumAction != nullptr) {
        const bool zoderod = m_OrbiumAction->get_isConnect() && m_OrbiumAction->get_action2() == eOrbiumAction::ZODEROD;
        // Both arms are converted to the base Ref because the conditional operator needs one
        // common type; EntryDirect then reaches the chosen mist's own hook.
        const Ref<cChaseOrbiumPoisonPart> mist =
            zoderod ? Ref<cChaseOrbiumPoisonPart>(MakeRef<cChaseOrbium0008100>(mm->gameObject()))
                    : Ref<cChaseOrbiumPoisonPart>(MakeRef<cChaseOrbium0008010>(mm->gameObject()));
        if (const Obj<GameObject> obj =
                mist->EntryDirect(mm->transform(), mm->GetPlayerX(), 0, mm->GetPlayerZ() + OFFSET_POSZ)) {
            // The record goes on the mist's own object, so it can be added only once EntryDirect
            // has returned one.
            AddSkillAttackRecord(obj, m_OrbiumAction, true, false);
            mm->AddBullets(mist);
        } else {
            Logger::warning("cChaseOrbium0008Beh: no template for the mist; nothing entered");
        }
    }
    // Reached on every path: the cast is a single shot, and a missing stage or action also ends
    // it, without a log.
    TavroEngine::Object::Destroy(Obj<cChaseOrbium0008Beh>(this));
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0008Beh, "", "Tovrin1.dll") {}

namespace Tovrin1::Chase {
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbiumPoisonPart, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0008010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseOrbium0008010::preload>().Method<&cChaseOrbium0008010::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0008100, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseOrbium0008100::preload>().Method<&cChaseOrbium0008100::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0008011, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseOrbium0008011::preload>().Method<&cChaseOrbium0008011::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0008012, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseOrbium0008012::preload>().Method<&cChaseOrbium0008012::unload>();
}
} // namespace Tovrin1::Chase
