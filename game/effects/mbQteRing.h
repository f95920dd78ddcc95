#pragma once

// The scale keeper of the prompt ring carried by the prompt's ring and reaction prefabs: in test mode (from creation)
// it re-applies m_Scale, fitted to the screen layout, at start and every frame; setOfficialMode hands the scale to
// the ring's owner (the tap prompts and guards set it themselves) for good. Main thread.

#include "engine/script/api/ScriptBehaviour.h"

namespace Tovrin1::Duel {

class mbQteRing : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbQteRing, TavroEngine::ScriptBehaviour)
public:
    void setOfficialMode() { m_IsTestMode = false; }
    bool IsTestMode() const { return m_IsTestMode; }
    float m_Scale = 1.0f;

private:
    void Start() { ApplyTestScale(); }
    void Update() { ApplyTestScale(); }
    void ApplyTestScale();

    bool m_IsTestMode = true;
};

} // namespace Tovrin1::Duel
