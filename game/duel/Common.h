#pragma once

// The duel scene's static registry, as far as it is built: the duel's sound store, the duel camera and the
// participants' demo parameters (stored by the character loader), the tap that ends anywhere on the screen and the
// depth-first search of descendants by name. Header-only, so the 2D layer can use it without linking the duel; the
// rest of the registry (participants, prompts, effects, UI objects) is completed in place. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Transform.h"
#include "game/duel/cBattler.h"
#include "game/duel/cCalcData.h"
#include "game/duel/eDuelKeys.h"
#include "game/model/eDuelBoss.h"
#include "game/model/eMap.h"

#include <memory>

namespace Tovrin1::Common {
class mbAudioStore;
}
class cChaseDuelCalcAdapter;

namespace Tovrin1::Duel {

class mbDuelCamera;
class mbDuelEffectManager;
class mbQuickTimeEvent;
class mbTerminateEffect;
class mbDuelDemoParameter;
class mbDuelDemoDebugger;
class mbDuelRoadCreator;
class mbDuelCelestialSphere;
class mbLoomObjects;
enum class eDemoLabel : int32_t;
enum class eCommonObject : int32_t;

class Common {
public:
    // The duel's sound store (null until the duel scene or a test sets it).
    static inline Obj<Tovrin1::Common::mbAudioStore> AudioStore;
    // The participants (the prompts' shields sit on the player's rider).
    static inline Ref<cBattler> Player;
    static inline Ref<cBattler> Enemy;
    static inline Ref<cBattler> Support;
    // The calculations shared with the chase (barrier absorption, the boss's rare drops); one per duel scene.
    static inline std::shared_ptr<cChaseDuelCalcAdapter> Adapter;
    // The outcome of the current step and the attack being shown.
    static inline eBattleResult Result = eBattleResult::None;
    static inline Ref<cCalcData> CalcData;
    static inline Obj<mbDuelEffectManager> EffectManager;
    static inline Obj<mbQuickTimeEvent> QuickTimeEvent;
    static inline Obj<mbTerminateEffect> TerminateEffect;
    // The scene's camera rigs' owner; set before the participants are built.
    static inline Obj<mbDuelCamera> DuelCamera;
    // The named UI objects under "UI Root".
    static inline Obj<mbLoomObjects> LoomObjects;
    static inline Obj<mbDuelDemoParameter> DemoParamPlayer;
    static inline Obj<mbDuelDemoParameter> DemoParamEnemy;
    static inline Obj<mbDuelDemoParameter> DemoParamSupport;

    // The demo debugger (the debug duel scene alone; none in play).
    static inline Obj<mbDuelDemoDebugger> Debugger;
    // The road creator on "Road" (or on the sky's object), its two roads, and the sky on the map's "skybox".
    static inline Obj<mbDuelRoadCreator> RoadCreator;
    static inline Obj<TavroEngine::GameObject> MainRoad;
    static inline Obj<TavroEngine::GameObject> FinishRoad;
    static inline Obj<mbDuelCelestialSphere> CelestialSphere;

    // Player, Enemy and Camera give their scene objects; anything else none.
    static Obj<TavroEngine::GameObject> getCommonObject(eCommonObject id);
    // One scripted animation on camera, player, enemy and effects, in this order; then the player and the enemy
    // shown as asked and the supporter hidden.
    static void playDemo(eDemoLabel label, bool player_show, bool enemy_show);

    static inline bool s_Initialized = false;
    static void initialize() { s_Initialized = true; }
    // Builds the registry of a new duel scene (Common.cpp): the shields off, new battlers, the scene objects
    // "UI Root", "DuelAudio" and "DuelCamera", the three participants from the duel settings and the effect
    // manager of the pair, a fresh attack record and the prompt controller. "DuelCamera" must exist.
    static void initializeScene();
    // Replaces the enemy's object by one built for the game model's current duel boss.
    static void reloadEnemy();
    // The duel enemy union of a chase boss (None for a boss without one).
    static eDuelEnemyUnion eDuelBoss2eDuelEnemyUnion(Tovrin1::Model::eDuelBoss boss);
    // The map prefab of the duel's backdrop: "Assets/ABResources/Chase/MapParts/BG/m" + location + "/" +
    // condition (three digits each) + "/DuelMap.prefab".
    static std::string DuelMapPath(Tovrin1::Map::eMap map);
    // The backdrop the sky stands in: the parent of the sky's object (the instantiated map), or null without a sky
    // or when the sky's object has no parent ("map_dummy", made when the map's prefab is missing).
    static Obj<TavroEngine::GameObject> DuelMap();
    // Forgets every reference without destroying anything.
    static void releaseAll();
    // Destroys what the registry owns (participants, effect manager, prompts, sound store) and forgets it.
    static void destroyAll();

    // The first descendant of `root` named exactly `name`: each child is compared before its own descendants,
    // children in sibling order, inactive ones included; `root` itself is not compared. Null for a null root.
    static Obj<TavroEngine::GameObject> FindOffspring(const Obj<TavroEngine::GameObject>& root,
                                                      const System::String& name) {
        if (root == nullptr)
            return nullptr;
        const Obj<TavroEngine::Transform> transform = root->transform();
        for (int32_t i = 0; i < transform->childCount(); ++i) {
            const Obj<TavroEngine::GameObject> child = transform->GetChild(i)->gameObject();
            if (child->name() == name)
                return child;
            if (Obj<TavroEngine::GameObject> found = FindOffspring(child, name); found != nullptr)
                return found;
        }
        return nullptr;
    }

    // The latched tap-down: Update latches this frame's touch-down (or left button), and it stays until one
    // consumer takes it with anywhereClickDown(pos) or clearClickDown drops it, so a tap is seen exactly once even
    // by a consumer that polls in a later frame.
    static inline bool s_clickDown = false;
    static inline TavroEngine::Vector2 s_clickDownPos;

    // True when a touch began in this frame (the position of the last one). The iPhone player reads touches alone
    // (none: false); any other platform reads the left mouse button going down.
    static bool _anywhereClickDown(TavroEngine::Vector2& pos);
    static void Update() {
        TavroEngine::Vector2 pos;
        if (_anywhereClickDown(pos)) {
            s_clickDown = true;
            s_clickDownPos = pos;
        }
    }
    // This frame's tap-down as it happens, latch untouched (the latched one below is for the prompts).
    static bool anywhereClickDown() {
        TavroEngine::Vector2 pos;
        return _anywhereClickDown(pos);
    }
    static bool anywhereClickDown(TavroEngine::Vector2& pos) {
        const bool down = s_clickDown;
        pos = s_clickDownPos;
        s_clickDown = false;
        return down;
    }
    static void clearClickDown() { s_clickDown = false; }
    // The fixed design layout, its centre, and the debug wait in seconds.
    static constexpr int32_t ScreenWidth = 853, ScreenHeight = 640, ScreenCenterX = 426, ScreenCenterY = 320;
    static constexpr float DebugWait = 5.0f;
    static int32_t centeringX(int32_t width) { return (ScreenWidth - width) / 2; }
    static int32_t centeringY(int32_t height) { return (ScreenHeight - height) / 2; }
    // The duel's 2D interface is held back: the game manager's GUI switch is off, or the demo debugger asks for it.
    static bool isGuiDeterrence();

    // With touches: true when exactly one touch is on the screen and it ended this frame (two fingers never
    // count); without: mouse button 0 released this frame.
    static bool anywhereClick() {
        using TavroEngine::Input;
        if (Input::touchCount() > 0)
            return Input::touchCount() == 1 && Input::GetTouch(0).phase() == TavroEngine::TouchPhase::Ended;
        return Input::GetMouseButtonUp(0);
    }
    // The release with where it happened: on the iPhone player exactly one touch, ended this frame; elsewhere the
    // left mouse button released this frame, at the mouse.
    static bool takeClickPoint(TavroEngine::Vector2& position);
};

} // namespace Tovrin1::Duel
