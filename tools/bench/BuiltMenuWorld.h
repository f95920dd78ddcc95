#pragma once

// The menu benchmarks' world: the game's content built by the content builder program into a temporary folder (once
// per process; it takes seconds), the player's resource table read from the built data folder, so that a screen's
// PrefabFactory::create and cResources::Load find the very prefabs the player loads (screens, list cells,
// placeholders, scroll bars). Screens hang under a root scaled as the menu's UI root scales them (640 points high
// fill two world units), so the cells' world positions are the player's. The folder goes at exit. Main thread only.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/messages/BehaviourManager.h"
#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/gui/GUIModule.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/player/ResourceManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/sprites/SpriteModule.h"
#include "engine/text/TextModule.h"
#include "engine/ui/CanvasModule.h"
#include "tools/bench/BenchScriptEngine.h"

namespace bench {

class BuiltMenuWorld {
public:
    // The world, built on first use; `Ready()` false with `Error()` when the build or the resource table failed.
    static BuiltMenuWorld& Get() {
        static BuiltMenuWorld world;
        return world;
    }
    bool Ready() const { return m_Ready; }
    const std::string& Error() const { return m_Error; }
    TimeManager* Time() const { return m_Time; }
    // The built world's folder (holding player/ and server/).
    const std::filesystem::path& WorldFolder() const { return m_World; }

    // A root as the menu scene's UI root: 2 / 640 world units per point.
    Obj<TavroEngine::GameObject> MakeUIRoot() const {
        const Obj<TavroEngine::GameObject> root = TavroEngine::GameObject::Create(System::String(u"UI Root"));
        const float s = 2.0f / 640.0f;
        root->transform()->set_localScale(TavroEngine::Vector3(s, s, s));
        return root;
    }

    // One frame of the player's script passes: update, the delayed calls after it (destruction, coroutines), late
    // update and its delayed calls.
    void Frame() const {
        m_Time->AdvanceFrame();
        DelayedCallManager* calls =
            dynamic_object_cast<DelayedCallManager>(GetManagerPtrFromContext(kDelayedCallManagerSlot));
        if (calls != nullptr)
            calls->Update(kRunStartupFrame);
        GetBehaviourManager()->Update();
        if (calls != nullptr)
            calls->Update(kRunDynamicFrameRate);
        GetLateBehaviourManager()->Update();
        if (calls != nullptr)
            calls->Update(kRunDynamicFrameRate);
    }

private:
    BuiltMenuWorld() {
        namespace fs = std::filesystem;
        // The modules whose classes the built content holds (clips, fonts, sprites, GUI layers, animations,
        // colliders) join the engine as the player's start-up joins them.
        PlayerPreInitialize();
        InitializeAudioModule();
        InitializeParticlesModule();
        InitializeTextModule();
        InitializeSpriteModule();
        InitializeGUIModule();
        InitializeCanvasModule();
        InitializeAnimationModule();
        m_Time = EnsureScriptEngine();
        EnsurePhysicsModuleStarted();
        if (GetPersistentManager() == nullptr)
            InitPersistentManager();
        // TAVRO_BENCH_WORLD names a world built already (the folder holding player/ and server/); otherwise the
        // content is built here.
        fs::path world;
        if (const char* given = std::getenv("TAVRO_BENCH_WORLD"); given != nullptr && *given != '\0') {
            world = given;
        } else {
            std::string pattern = (fs::temp_directory_path() / "tavro-menubench-XXXXXX").string();
            if (::mkdtemp(pattern.data()) == nullptr) {
                m_Error = "cannot make a temporary folder";
                return;
            }
            m_Folder = pattern;
            // Removed at exit by a handler of its own, on a copy of the path that outlives this object.
            static const std::string* const removed = new std::string(m_Folder.string());
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(*removed, ec);
            });
            world = m_Folder / "world";
            // By the builder program, as scripts/run.sh builds it: building in this process would leave the
            // builder's objects and class tables in the engine the screens then run on.
            const fs::path source = fs::path(TAVRO_SOURCE_DIR) / "content";
            if (!RunBuilder(source, world)) {
                m_Error = "the content builder failed on ";
                m_Error += source.string();
                return;
            }
        }
        m_World = world;
        const fs::path data = world / "player" / "Data";
        SetBaseDirectory(data.string());
        // The resource table is the global managers' (mainData): read it alone, the engine's other managers stay.
        PersistentManager* files = GetPersistentManager();
        ResourceManager* resources = nullptr;
        for (int32_t localID = 1; resources == nullptr && localID < 4096; ++localID)
            if (files->GetClassIDFromPathAndLocalID("mainData", localID) == ResourceManager::kClassID)
                resources = dynamic_object_cast<ResourceManager>(
                    files->ReadAndActivateObject(files->InstanceIDFromPathAndLocalID("mainData", localID)));
        if (resources == nullptr) {
            m_Error = "no resource table in ";
            m_Error += (data / "mainData").string();
            return;
        }
        SetManagerPtrInContext(kResourceManagerSlot, resources);
        m_Ready = true;
    }
    static bool RunBuilder(const std::filesystem::path& source, const std::filesystem::path& out) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::execl(TAVRO_CONTENT_BUILDER, TAVRO_CONTENT_BUILDER, source.c_str(), out.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    TimeManager* m_Time = nullptr;
    std::filesystem::path m_Folder;
    std::filesystem::path m_World;
    std::string m_Error;
    bool m_Ready = false;
};

} // namespace bench
