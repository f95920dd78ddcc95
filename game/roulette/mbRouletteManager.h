#pragma once

// The driver of the scenes "Roulette" (the reward roulette) and "ChargeRoulette" (the paid roulette, m_ChargeMode
// set in the scene). Whoever starts a roulette leaves the draw in RouletteData and the scene to return to in
// NextScene, calls loadIcons and changes to "Roulette": the duel's win sequence, the roulette restart and the raid
// history (cRaidRoulette::Sequence). The manager waits until every registered icon has loaded, creates one
// cResultRoulette, steps it each frame and, when it ends, closes the mission (not for the paid roulette or a run
// without a next scene), cleans up, unloads unused assets and changes to NextScene once.
// It also serves the roulette's one-shot sounds (playSe through AudioStore) and its dimming plane (Fade).
// Class-wide hand-over state; main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/model/cRouletteData.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Ref.h"

#include <memory>
#include <string>

namespace Tovrin1::Common {
class mbAudioStore;
}
namespace Tovrin1::Sys {
class cFade3D;
}

namespace Tovrin1::Duel {
class cResultRoulette;
}

class mbRouletteManager : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbRouletteManager, TavroEngine::ScriptBehaviour)
public:
    // The next scene when nobody set one: the entry scene (scene names are matched case-sensitively).
    static constexpr const char* DEFAULT_NEXT_SCENE = "00Entry";

    static inline Tovrin1::GM::cRouletteDataPtr RouletteData;
    static inline std::string NextScene = DEFAULT_NEXT_SCENE;
    static inline Obj<Tovrin1::Common::mbAudioStore> AudioStore;
    static inline std::shared_ptr<Tovrin1::Sys::cFade3D> Fade;

    mbRouletteManager();
    ~mbRouletteManager() override;

    void Awake() {}
    void Start();
    void Update();
    void OnGUI();
    void Initialize();

    static void loadIcons();
    static void playSe(const std::string& name);
    static void Finalize();
    // "Stop at" and a letter per stoppable pocket (pocket 0 is "A"), as the debug overlay shows it.
    static std::string candidateText(const Tovrin1::GM::cRouletteData& data);

    bool m_Initializaed = false;
    bool m_Finalized = false;
    bool m_StartedUnloadAssets = false;
    Ref<Tovrin1::Duel::cResultRoulette> m_Roulette;
    bool m_ChargeMode = false;
};

namespace Tovrin1::Duel {

// The raid roulette's start from the raid history: the raid's reward is fetched first, then its draw is handed
// to the "Roulette" scene as above.
class cRaidRoulette {
public:
    static IEnumerator Sequence();
};

} // namespace Tovrin1::Duel
