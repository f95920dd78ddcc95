#pragma once

#include "engine/script/api/ScriptBehaviour.h"

// The base of every script component of the canvas UI: the lifecycle and change hooks its subclasses override (the
// engine calls them as script messages, on the most derived override) and two queries.
namespace TavroEngine::EventSystems {

class UIBehaviour : public ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIBehaviour, ScriptBehaviour)

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Enabled, and its game object active in the hierarchy.
    virtual bool IsActive();
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnBeforeTransformParentChanged() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnDidApplyAnimationProperties() {}
    virtual void OnCanvasGroupChanged() {}
    virtual void OnCanvasHierarchyChanged() {}
    // True once the native component was destroyed.
    bool IsDestroyed();
};

} // namespace TavroEngine::EventSystems
