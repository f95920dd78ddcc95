#pragma once

// The scene table and every change of scene. A scene is built into the application (the table below) or comes as
// the bundle "scene_" + bare name + ".tavro3d". A change registers the bundles the next scene needs (access
// tables), once they are loaded loads the scene in the background with activation held back, activates it,
// and after the load (the game manager's OnLevelWasLoaded) releases the left scene's bundles. ChangeScene runs the
// whole sequence as a coroutine on the game manager object and refuses a second change while one runs; the chase
// stage and the mission bridges drive the lower steps (Preload, IsEndPreload, Go) themselves. The back key is
// disabled from the preload until the release.
//
// Plain class with one instance (Init by the game manager's wake-up). Main thread only.

#include "engine/script/Obj.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Object.h"

#include <array>
#include <functional>
#include <string>

namespace TavroEngine {
class AsyncOperation;
}

namespace Tovrin1::Sys {

class cWWW;

class cSceneManager : public System::Object {
public:
    // The scenes built into the player; every other scene comes from its scene bundle. The last four are the
    // developers' touch-effect and home test levels and the model viewer, which name player resources (a scene
    // bundle names none).
    static constexpr std::array<const char*, 15> s_residentScene{"00Entry",
                                                                 "Startup",
                                                                 "QRT_Title",
                                                                 "QRT_Tutorial",
                                                                 "QRT_MainMenu",
                                                                 "Chase",
                                                                 "Duel",
                                                                 "Roulette",
                                                                 "SimpleChat",
                                                                 "DebugSetting",
                                                                 "ChargeRoulette",
                                                                 "Test_TouchEffect_30FPS",
                                                                 "Test_TouchEffect_60FPS",
                                                                 "Test_Home_Scene",
                                                                 "ModelViewer"};
    static constexpr const std::array<const char*, 15>& get_residentScene() { return s_residentScene; }
    // The back key's scene-change flag.
    static constexpr uint32_t SCENE_CHANGE = 0x80000000u;

    // How scenes are loaded: the engine's level loading by default; tests and tools may replace it.
    struct Loader {
        std::function<Ref<TavroEngine::AsyncOperation>(const std::string&)> loadLevelAsync;
        std::function<void(const std::string&)> loadLevel;
        std::function<int32_t()> levelCount;
    };
    static void SetLoader(Loader loader);

    static void Init();
    // Drops the instance (tests).
    static void Remove() { s_inst = nullptr; }
    static Ref<cSceneManager> instance() { return s_inst; }

    static void ChangeScene(const std::string& next, bool fade, bool nowloading);
    static void Preload(const std::string& name) { s_inst->preload(name); }
    static void Preload1(const std::string& name) { s_inst->preload1(name); }
    static void Preload2(const std::string& name) { s_inst->preload2(name); }
    static bool IsEndPreload() { return s_inst->isEndPreload(); }
    static void Go() { s_inst->go(false); }
    static bool IsPreload() { return s_inst->isPreload(); }
    static void UnloadForScene();
    static bool ContainResidentScene(const std::string& name);
    static bool IsStreamScene(const std::string& scene);
    static std::string GetStreamSceneName(const std::string& scene);
    static bool IsStreamSceneName(const std::string& name) { return name.starts_with("scene_"); }
    static bool IsChangeScene() { return s_inst != nullptr && s_inst->m_isChangeScene; }

    void preload1(const std::string& name);
    void preload2(const std::string& name);
    // preload1, then preload2 once the registry is idle (see isEndPreload).
    void preload(const std::string& name);
    bool isEndPreload();
    bool isPreload() const { return m_isPreload; }
    void go(bool nowloading);
    void unloadStreamScene();
    void unloadForScene();
    const std::string& sceneName() const { return m_sceneName; }

private:
    static IEnumerator changeSceneSeq(Ref<cSceneManager> self, std::string next, bool fade, bool nowloading);

    Ref<TavroEngine::AsyncOperation> m_async;
    Ref<cWWW> m_www;
    std::string m_sceneName;
    bool m_isPreload = false;
    bool m_unloadReserve = false;
    bool m_isChangeScene = false;
    // preload's level load waits for the scene's bundles: a level load held back from activation keeps the engine's
    // loading queue, so downloads queued behind it would never start and the preload would never end.
    bool m_levelPending = false;

    static inline Ref<cSceneManager> s_inst;
};

} // namespace Tovrin1::Sys
