#pragma once

// The behaviour of the "Duel" scene. It holds the settings of the next duel (filled by the chase and the mission
// flow before the scene loads), sets the scene up (Common::initializeScene), runs the phase machine once per
// unpaused frame and, once the machine reaches Finalize, decides once where to go: back to the chase, the lose
// sequence (continue or give up) or the win sequence (end of mission, result, roulette). The special-attack caption
// the chase shows while it changes scene lives here too. The result, lose and demo views are reached through the
// seams below (ResultView, LoseView, DemoView); while a seam is empty the sequence goes straight on (the lose
// sequence then takes the player's choice from LoseChoice). Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/duel/cDuelPrefabUnion.h"
#include "game/duel/eDuelKeys.h"
#include "game/duel/mbPeakburstCaption.h"
#include "platform/runtime/Object.h"

#include "platform/runtime/IEnumerator.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Tovrin1::Duel {

enum class eDuelScene : int32_t {
    None = 0,
    MissionStart = 1,
    PlayerAttack = 2,
    EnemyAttack = 3,
    Lose = 4,
    Win = 5,
    LiteWin = 6,
    Max = 7
};

// The settings of the next duel, filled before "Duel" is loaded: the map, the three participants' unions (null
// when absent) and their attacks.
class cDuelSettingParam : public System::Object {
    TAVRO_SCRIPT_CLASS(cDuelSettingParam, System::Object)
public:
    eDuelScene Scene = eDuelScene::None;
    int32_t MapID = 1;
    Ref<cDuelPrefabUnion> PlayerUnion;
    Ref<cDuelPrefabUnion> EnemyUnion;
    Ref<cDuelPrefabUnion> SupportUnion;
    eDuelAttack PlayerAttack = eDuelAttack::None;
    eDuelAttack EnemyAttack = eDuelAttack::None;
    eDuelAttack SupportAttack = eDuelAttack::None;
    bool MiddleBackGroundOn = true;
    bool SkipMissionStart = false;
    // The mission start's settings from the game model: the mission start on map 3, the player's union, the
    // stage boss's (the escorted vehicle's in a convoy mission), the unison supporter's, then solveAuto.
    void prepareDefault();
    // The three attacks from the unions: the player's special-attack level (the large attack against a large
    // boss), the enemy's and the supporter's level-1 attacks; None without a union.
    void solveAuto();
};

class cSequence;

// What the lose view answers, and what a continue request's outcome leads to.
enum class eDuelLose : int32_t { NONE = 0, CONTINUE = 1, GAMEOVER = 2 };
enum class eContinueOutcome : int32_t { Continue = 0, EndMission = 1, ChooseAgain = 2 };
// What the end handling does once the phase machine has finished.
enum class eDuelEnd : int32_t { None = 0, ReloadDuel, GoChase, WinSequence, LoseSequence, BackToChase, Wait };

class mbDuelMode : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelMode, TavroEngine::ScriptBehaviour)
public:
    // The current duel settings (a default instance from the start, and again after each Finalize; null only where
    // a tool set it so); read by the character loader and the bundle lists.
    static inline Ref<cDuelSettingParam> Settings = MakeRef<cDuelSettingParam>();
    // The duel scene the next "Duel" scene plays: the settings' Scene (default settings are made first when there
    // are none). Set by every ending of a chase stage and by the mission start's settings.
    struct cSceneReservation {
        operator eDuelScene() const { return settings()->Scene; }
        explicit operator int32_t() const { return int32_t(settings()->Scene); }
        cSceneReservation& operator=(eDuelScene scene) {
            settings()->Scene = scene;
            return *this;
        }
        static const Ref<cDuelSettingParam>& settings();
    };
    static inline cSceneReservation SceneReservation;
    // A return to the chase has been prepared.
    static inline bool s_goChaseScene = false;
    // Prepares the return to the chase: a chase entry other than None (0) is reserved (MissionStart 1, ...,
    // Continue_HP0 4); without, the chase keeps the entry it has. Nothing when the duel is entered directly.
    static void preloadChaseScene(int32_t entry);
    // Releases the scene registry and puts default settings in place (the mission's end calls it).
    static void Finalize();
    // A continue request answered with `error` (0: paid and accepted): only success continues; the raid codes
    // 260 to 263 end the mission; any other error leaves the choice to the player again, unpaid. Without the
    // menus there is no request and the duel continues.
    static eContinueOutcome ContinueOutcome(bool menus, int32_t error);
    // The error a continue request that broke off (an exception) counts as: no answer, nothing paid.
    static constexpr int32_t kContinueBrokeOff = -1;
    // The end handling's choice for an outcome (first match of the end table).
    static eDuelEnd decideEnd(bool entryDuel, eDuelScene reservation, int32_t result, bool winStarted,
                              bool loseStarted);

    void Start();
    void Update();
    void OnGUI();
    // Leaves for "Chase" when a return was prepared.
    void goChaseScene();
    IEnumerator WinSequence();
    IEnumerator LoseSequence();
    IEnumerator unloadEndSequence();
    // Keeps the pause button off while the chase's caption still exists (through its flashing and fold; one frame
    // without a caption), then allows it, except for the lose and win scenes.
    IEnumerator delayPauseEnable(Obj<mbPeakburstCaption> caption);
    // Debug (duel motion debugging on): "anime-disp" in the top-left corner shows the duel camera's last animation
    // until that display is pressed.
    void drawAnimationDisp();
    // How long a small device's win waits after freeing the stage and the duel before it unloads what they held.
    static constexpr float kLowMemoryReleaseWait = 0.2f;

    // The lose view's answer and the continue request's error, until those views land (tests set them).
    static inline eDuelLose LoseChoice = eDuelLose::NONE;
    static inline int32_t ContinueError = 0;

    // Seams to the views. ResultView runs the mission result to its end (the win sequence then loads the
    // roulette); LoseView runs the lose view to its answer and leaves it in LoseChoice; DemoView shows or hides
    // the HP gauges' view (true at the start, false when the demo ends); DemoViewEnemy shows or hides its enemy
    // gauge alone (hidden at the start of a duel without an opponent). A view ended by an exception is logged
    // and the sequence goes on.
    static inline std::function<IEnumerator(mbDuelMode&)> ResultView;
    static inline std::function<IEnumerator(mbDuelMode&)> LoseView;
    static inline std::function<void(mbDuelMode&, bool)> DemoView;
    static inline std::function<void(bool)> DemoViewEnemy;
    // The scene change the win sequence asked for, counted (the headless runs check it happens once).
    static inline int32_t s_RouletteRequests = 0;

    Ref<cSequence> m_Sequence;
    bool m_isWinSeq = false;
    bool m_isLoseSeq = false;
    bool m_demoViewVisible = false;
    bool m_AnimationDisp = false;
    bool m_End = false;
    bool m_EndLoop = true;
    std::string m_NextScene;
};

} // namespace Tovrin1::Duel
