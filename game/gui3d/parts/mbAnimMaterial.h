#pragma once

// Behaviours on 2D-layer prefabs that carry one colour field (animated by the prefab's clips) and apply it every
// late update to everything under their object: through the material animator by default, or through the mesh
// animator once switched (ChangeToAnimMeshColor, which must come before the behaviour's Start, since the animators
// collect their targets there). mbAnimMaterial's static switch reaches inactive behaviours too and records the
// switch in `mesh`; mbAnimMaterialColor's reaches active ones only. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/gui3d/common/cAnimColor.h"

#include <vector>

namespace TavroEngine {
class GameObject;
}

// What the two behaviours share.
class mbAnimColorBase : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbAnimColorBase, TavroEngine::ScriptBehaviour)
public:
    void ChangeToAnimMeshColor();

    TavroEngine::Color m_materialColor = TavroEngine::Color(1, 1, 1, 1);
    Ref<Tovrin1::Common::cAnimMaterialColor> m_animMaterialColor;
    Ref<Tovrin1::Common::cAnimMeshColor> m_animMeshColor;

protected:
    void AwakeAnimators();
    void StartAnimators();
    void ApplyColor();
    void DestroyAnimators();
    virtual void onSwitched() {}
};

class mbAnimMaterial : public mbAnimColorBase {
    TAVRO_SCRIPT_CLASS(mbAnimMaterial, mbAnimColorBase)
public:
    static void ChangeToAnimMeshColor(const Obj<TavroEngine::GameObject>& obj);
    static void ChangeToAnimMeshColor(const std::vector<Obj<TavroEngine::GameObject>>* objs);
    using mbAnimColorBase::ChangeToAnimMeshColor;

    void Awake();
    void Start() { StartAnimators(); }
    void LateUpdate() { ApplyColor(); }
    void OnDestroy() { DestroyAnimators(); }

    bool mesh = false;

protected:
    void onSwitched() override { mesh = true; }
};

class mbAnimMaterialColor : public mbAnimColorBase {
    TAVRO_SCRIPT_CLASS(mbAnimMaterialColor, mbAnimColorBase)
public:
    static void ChangeToAnimMeshColor(const Obj<TavroEngine::GameObject>& obj);
    static void ChangeToAnimMeshColor(const std::vector<Obj<TavroEngine::GameObject>>* objs);
    using mbAnimColorBase::ChangeToAnimMeshColor;

    void Awake() { AwakeAnimators(); }
    void Start() { StartAnimators(); }
    void LateUpdate() { ApplyColor(); }
    void OnDestroy() { DestroyAnimators(); }
};
