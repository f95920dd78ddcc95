#pragma once

// The object that carries the mission result into the roulette scene ("ForRouletteObject", made by the duel's
// result view): the rank badge, the welcome caption and the black fade, which this behaviour advances every
// frame. The least form the result view needs; the roulette closes the caption and the fade with its own work.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/sys/cFade.h"

namespace TavroEngine {
class GameObject;
}

class mbResultThrough : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbResultThrough, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_MissionRank;
    Obj<TavroEngine::GameObject> m_Caption;
    Ref<Tovrin1::Sys::cFade3D> m_Fade;

    void Update() {
        if (m_Fade != nullptr)
            m_Fade->Update();
    }
};
