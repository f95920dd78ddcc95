#pragma once

// Marks the point from which an authoring tool takes a snapshot of a prefab, with the view it uses. It has no
// part in the game: at Start it tags its object "EditorOnly", so built content leaves it out.

#include "engine/script/api/ScriptBehaviour.h"

#include <cstdint>

class UISnapshotPoint : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UISnapshotPoint, TavroEngine::ScriptBehaviour)
public:
    bool isOrthographic = true;
    float nearClip = -100;
    float farClip = 100;
    int32_t fieldOfView = 35;
    float orthoSize = 30;

private:
    void Start();
};
