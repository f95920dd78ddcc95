/*
 * Searches object hierarchies by name and runs small timed GUI effects. Both FindDeep methods end
 * in the recursive SearchSubtree, the component one by way of its game object. The two effect
 * behaviours do their set-up in Start and schedule their own destruction there, so what they do
 * later, in a coroutine or in Update, lasts no longer than KillTime. The last method applies a
 * ring's scale while its test flag is set.
 */
#include "game/effects/GuiEffects.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/effects/mbQteRing.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using TavroEngine::Quaternion;
using TavroEngine::Transform;
using TavroEngine::Vector3;

namespace {

// The engine's child-component order: the object, then each child's subtree in sibling order.
Obj<GameObject> SearchSubtree(const Obj<GameObject>& o, const System::String& name, bool includeInactive) {
    // activeSelf is enough here: FindDeep has checked activeInHierarchy for the starting object,
    // and the recursion gets to a child only through active parents.
    if (!includeInactive && !o->activeSelf())
        return nullptr;
    if (o->name() == name)
        return o;
    const Obj<Transform> t = o->transform();
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (Obj<GameObject> found = SearchSubtree(t->GetChild(i)->gameObject(), name, includeInactive);
            found != nullptr)
            return found;
    return nullptr;
}

} // namespace

Obj<GameObject> cGameObjectExtensions::FindDeep(const Obj<GameObject>& self, const System::String& name,
                                                bool includeInactive) {
    if (self == nullptr || (!includeInactive && !self->activeInHierarchy()))
        return nullptr;
    return SearchSubtree(self, name, includeInactive);
}

Obj<GameObject> cComponentExtensions::FindDeep(const Obj<TavroEngine::Component>& self, const System::String& name,
                                               bool includeInactive) {
    return self != nullptr ? cGameObjectExtensions::FindDeep(self->gameObject(), name, includeInactive) : nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_GUIBOXAreaRandomInstance, "", "Tovrin1.dll") {
    klass.Fields<&Eff_GUIBOXAreaRandomInstance::prefab, &Eff_GUIBOXAreaRandomInstance::AreaX,
                 &Eff_GUIBOXAreaRandomInstance::AreaY, &Eff_GUIBOXAreaRandomInstance::IntervalTime,
                 &Eff_GUIBOXAreaRandomInstance::Repeat, &Eff_GUIBOXAreaRandomInstance::KillTime,
                 &Eff_GUIBOXAreaRandomInstance::OneTimeGenerate>();
    klass.Method<&Eff_GUIBOXAreaRandomInstance::generatePrefab>();
}

void Eff_GUIBOXAreaRandomInstance::Start() {
    // Waves and lifetime run side by side, and destroying the object ends its coroutine. With
    // Repeat 3, IntervalTime 1 and KillTime 1.5, only the waves at 0 and 1 second appear.
    StartCoroutine<&Eff_GUIBOXAreaRandomInstance::generatePrefab>();
    TavroEngine::Object::Destroy(gameObject(), KillTime);
}

IEnumerator Eff_GUIBOXAreaRandomInstance::generatePrefab() {
    for (int32_t w = 0; w < Repeat; ++w) {
        for (int32_t c = 0; c < OneTimeGenerate; ++c) {
            const Vector3 at = transform()->position();
            // AreaX and AreaY are half extents: AreaX 2 around x = 5 gives 3 to 7. The position is
            // read again for each copy, so the waves follow a moving object.
            const float x = TavroEngine::Random::Range(-AreaX, AreaX) + at.x;
            const float y = TavroEngine::Random::Range(-AreaY, AreaY) + at.y;
            TavroEngine::Object::Instantiate(prefab, Vector3(x, y, at.z), Quaternion::identity());
        }
        co_yield MakeRef<TavroEngine::WaitForSeconds>(IntervalTime);
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_GUIRandomRotation, "", "Tovrin1.dll") {
    klass.Fields<&Eff_GUIRandomRotation::rotationMAX, &Eff_GUIRandomRotation::rotationMINI,
                 &Eff_GUIRandomRotation::rotation, &Eff_GUIRandomRotation::KillTime,
                 &Eff_GUIRandomRotation::rotationM_RealValue>();
}

void Eff_GUIRandomRotation::Start() {
    // Update turns by this copy, so a change to rotation after Start has no effect. The value is
    // in degrees per second: 360 makes one turn a second.
    rotationM_RealValue = rotation;
    transform()->Rotate(0, 0, TavroEngine::Random::Range(rotationMINI, rotationMAX));
    TavroEngine::Object::Destroy(gameObject(), KillTime);
}

void Eff_GUIRandomRotation::Update() {
    transform()->Rotate(0, 0, rotationM_RealValue * TavroEngine::Time::deltaTime());
}

namespace Tovrin1::Duel {

void mbQteRing::ApplyTestScale() {
    if (!m_IsTestMode)
        return;
    transform()->set_localScale(Vector3(m_Scale, m_Scale, m_Scale));
    // Comes after set_localScale, which would otherwise overwrite a scale set by the layout.
    if (Tovrin1::Sys::cLayout::instance() != nullptr)
        Tovrin1::Sys::cLayout::SetScale(transform());
}

} // namespace Tovrin1::Duel
