/*
 * Passes one animated colour to one of two animators, which the behaviour owns from Awake to
 * OnDestroy. Awake creates the material animator, a switch replaces it with a mesh animator, Start
 * hands the chosen one its component, and each late update feeds it the colour. The static
 * switches find the behaviours under given objects and switch them one by one.
 */
#include "game/gui3d/parts/mbAnimMaterial.h"

#include "engine/script/api/GameObject.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <string>

using Tovrin1::Common::cAnimMaterialColor;
using Tovrin1::Common::cAnimMeshColor;

void mbAnimColorBase::ChangeToAnimMeshColor() {
    // The material animator is dropped without its OnDestroy, which is one more reason to switch
    // before Start has set it up.
    m_animMaterialColor = nullptr;
    m_animMeshColor = MakeRef<cAnimMeshColor>();
    onSwitched();
}

void mbAnimColorBase::AwakeAnimators() { m_animMaterialColor = MakeRef<cAnimMaterialColor>(); }

void mbAnimColorBase::StartAnimators() {
    // The mesh animator is tested first here, in ApplyColor and in DestroyAnimators. All three
    // must keep that order, so that the same animator is started, updated and destroyed even if
    // both exist.
    if (m_animMeshColor != nullptr)
        m_animMeshColor->Start(Obj<TavroEngine::Component>(this));
    else if (m_animMaterialColor != nullptr)
        m_animMaterialColor->Start(Obj<TavroEngine::Component>(this));
}

void mbAnimColorBase::ApplyColor() {
    if (m_animMeshColor != nullptr)
        m_animMeshColor->Update(m_materialColor);
    else if (m_animMaterialColor != nullptr)
        m_animMaterialColor->Update(m_materialColor);
}

void mbAnimColorBase::DestroyAnimators() {
    if (m_animMeshColor != nullptr) {
        m_animMeshColor->OnDestroy(Obj<TavroEngine::Component>(this));
        // Once cleared, a later ApplyColor finds no animator and does nothing.
        m_animMeshColor = nullptr;
    } else if (m_animMaterialColor != nullptr) {
        m_animMaterialColor->OnDestroy(Obj<TavroEngine::Component>(this));
        m_animMaterialColor = nullptr;
    }
}

namespace {
template <class T> void SwitchUnder(const Obj<TavroEngine::GameObject>& obj, bool includeInactive) {
    if (obj == nullptr)
        return;
    Ref<System::Array<Obj<T>>> found = obj->GetComponentsInChildren<T>(includeInactive);
    for (const Obj<T>& b : *found)
        if (b != nullptr)
            b->ChangeToAnimMeshColor();
    // The logged number is the length of the search result, so 0 shows that the object had no such
    // behaviour under it.
    Logger::info("ChangeToAnimMeshColor:" + obj->name().ToUTF8() + ":" + std::to_string(found->Length()));
}
template <class T> void SwitchEach(const std::vector<Obj<TavroEngine::GameObject>>* objs, bool includeInactive) {
    // A null list is accepted as nothing to do, and SwitchUnder skips null objects in it. An
    // object reached twice just gets a fresh mesh animator.
    if (objs == nullptr)
        return;
    for (const Obj<TavroEngine::GameObject>& obj : *objs)
        SwitchUnder<T>(obj, includeInactive);
}
} // namespace

void mbAnimMaterial::Awake() {
    AwakeAnimators();
    // The field is registered, so a value may come with the prefab; it starts false here and
    // onSwitched sets it.
    mesh = false;
}

void mbAnimMaterial::ChangeToAnimMeshColor(const Obj<TavroEngine::GameObject>& obj) {
    SwitchUnder<mbAnimMaterial>(obj, true);
}
void mbAnimMaterial::ChangeToAnimMeshColor(const std::vector<Obj<TavroEngine::GameObject>>* objs) {
    SwitchEach<mbAnimMaterial>(objs, true);
}
void mbAnimMaterialColor::ChangeToAnimMeshColor(const Obj<TavroEngine::GameObject>& obj) {
    SwitchUnder<mbAnimMaterialColor>(obj, false);
}
void mbAnimMaterialColor::ChangeToAnimMeshColor(const std::vector<Obj<TavroEngine::GameObject>>* objs) {
    SwitchEach<mbAnimMaterialColor>(objs, false);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbAnimColorBase, "Tovrin1.Common", "Tovrin1.dll") {
    klass.Field<&mbAnimColorBase::m_materialColor>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbAnimMaterial, "Tovrin1.Common", "Tovrin1.dll") {
    klass.Field<&mbAnimMaterial::mesh>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbAnimMaterialColor, "Tovrin1.Common", "Tovrin1.dll") {}
