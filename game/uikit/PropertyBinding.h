#pragma once

// Keeps one member of a component equal to a member of another (PropertyReference each), without code: source to
// target, target to source, or both ways (the source wins when both changed), copied at start only or in every
// update, late update or fixed update. Main thread only.

#include <cstdint>

#include "engine/script/api/ScriptBehaviour.h"
#include "game/uikit/PropertyReference.h"

class PropertyBinding : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(PropertyBinding, TavroEngine::ScriptBehaviour)
public:
    enum class UpdateCondition : int32_t { OnStart = 0, OnUpdate = 1, OnLateUpdate = 2, OnFixedUpdate = 3 };
    enum class Direction : int32_t { SourceUpdatesTarget = 0, TargetUpdatesSource = 1, BiDirectional = 2 };

    void UpdateTarget();

    Ref<PropertyReference> source;
    Ref<PropertyReference> target;
    Direction direction = Direction::SourceUpdatesTarget;
    UpdateCondition update = UpdateCondition::OnUpdate;
    bool editMode = true;
    ScriptValue mLastValue;

private:
    void Start();
    void Update();
    void LateUpdate();
    void FixedUpdate();
    void OnValidate();
};

TAVRO_DECLARE_SCRIPT_TYPE(PropertyBinding::UpdateCondition)
TAVRO_DECLARE_SCRIPT_TYPE(PropertyBinding::Direction)
