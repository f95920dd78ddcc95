#pragma once

// The object that carries the mission result into the roulette scene ("ForRouletteObject", made by the duel's
// result view): the rank badge, the welcome caption and the black fade, which this behaviour advances every
// frame. The roulette's bonus gauge takes it over: it fades the black out, closes the caption and destroys the
// object with itself. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/sys/cFade.h"
#include "platform/runtime/IEnumerator.h"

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
    // Folds the caption flat in a quarter second (it stays, flat); nothing without a caption.
    void closeCaption();
    IEnumerator sequenceCaptionClosing();
};
