/*
 * Supplies the barrier's templates and starts it: the behaviour builds a barrier object on the
 * map, passes it to the shared RaiseBarrier with the class-wide state, then destroys itself.
 */
#include "game/chase/skills/cChaseOrbium0012.h"

#include "engine/script/api/GameObject.h"
#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

// The id picks the template: 20 gives tier 0, 121 to 124 give 1 to 4, and any other id gives -1,
// for which Template returns null.
cChaseOrbium0012010::cChaseOrbium0012010(const Obj<TavroEngine::GameObject>& obj, int32_t id,
                                         std::shared_ptr<GM::cOrbiumAction> orbiumAction,
                                         const Obj<cChaseOrbium0012Beh>& beh)
    : cChaseOrbiumBarrierObject(obj, id, std::move(orbiumAction), TierOf(id)), m_Beh(beh) {
    preload();
}

void cChaseOrbium0012010::preload() {
    // The first slot stands for the whole table, so unload must empty it for a later preload to
    // load again.
    if (m_BulletOrgs[0] != nullptr)
        return;
    for (size_t i = 0; i < PATHS.size(); ++i) {
        bool each = false;
        LoadSkillTemplate(m_BulletOrgs[i], each, PATHS[i]);
    }
}

void cChaseOrbium0012010::unload() {
    m_BulletOrgs.fill(nullptr);
}

} // namespace Tovrin1::Chase

// Without a map nothing is raised, but the behaviour still removes itself.
void cChaseOrbium0012Beh::Start() {
    mm = GetComponent<cMakeMap>();
    if (mm != nullptr)
        RaiseBarrier(Refs(), mm, m_SSDuration, m_SSMaxHP,
                     MakeRef<Tovrin1::Chase::cChaseOrbium0012010>(mm->gameObject(), m_ID, m_OrbiumAction,
                                                                  Obj<cChaseOrbium0012Beh>(this)));
    TavroEngine::Object::Destroy(Obj<cChaseOrbium0012Beh>(this));
}

// Added at run time by the tap, the stage start or the buff display; its state is class-wide, not stored.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0012Beh, "", "Tovrin1.dll") {}

namespace Tovrin1::Chase {
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0012010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbium0012010::preload>().Method<&cChaseOrbium0012010::unload>();
}
} // namespace Tovrin1::Chase
