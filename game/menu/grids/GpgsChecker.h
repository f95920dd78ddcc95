#pragma once

// Whether the player is signed in to the platform's games service. Nothing signs in on this platform and nothing reads
// it, so it stays false and its frame hook does nothing. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"

class GpgsChecker : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(GpgsChecker, TavroEngine::ScriptBehaviour)
public:
    bool isSignin() const { return m_IsSignin; }
    void Update() {}

private:
    bool m_IsSignin = false;
};
