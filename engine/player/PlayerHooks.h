#pragma once

#include <cstdint>

// Where the player calls engine modules that are not part of the player itself (level loading, audio, particles,
// rendering, the immediate-mode GUI, fonts, the script host's queued messages, the platform layer). Each module
// installs its entries when it starts; an entry left null is skipped, so the player runs with whatever modules the
// build has. Main thread only.
struct PlayerHooks {
    // Level loading: the synchronous load of the first level from "mainData" (null: the player's own minimal
    // load), the per-frame integration of background loads, stopping the loading thread, destroying its manager.
    void (*loadFirstLevel)() = nullptr;
    void (*updatePreloading)() = nullptr;
    void (*stopPreloading)() = nullptr;
    void (*destroyPreloadManager)() = nullptr;

    // Web streams: the per-frame update of the running downloads.
    void (*updateWebStreams)() = nullptr;
    // Procedural materials: the per-frame queue update.
    void (*updateProceduralMaterials)() = nullptr;

    // Audio.
    void (*audioSetPaused)(bool paused) = nullptr;
    void (*audioQuit)() = nullptr;
    void (*audioFixedUpdate)() = nullptr;
    void (*audioUpdate)() = nullptr;
    void (*audioEndOfFrame)() = nullptr;

    // Particles: start of the threaded update, the emitters' pass, the end of the update. The emitters' pass is the
    // legacy particle emitters' (EllipsoidParticleEmitter and its kin); this player registers none of those classes,
    // so no module installs the pass and the loop's call finds nothing to run.
    void (*particlesBeginUpdate)() = nullptr;
    void (*particleEmittersUpdate)() = nullptr;
    void (*particlesEndUpdate)() = nullptr;

    // Rendering: scene bookkeeping at frame start and end, the renderers' pending updates, cameras, skinning, the
    // temporary render-texture pool, cached text meshes, dynamic fonts, failed shaders.
    void (*sceneBeginFrame)() = nullptr;
    void (*sceneEndFrame)() = nullptr;
    void (*updateRenderers)() = nullptr;
    void (*renderOffscreenCameras)() = nullptr;
    void (*renderCameras)() = nullptr;
    void (*updateSkinnedMeshes)() = nullptr;
    void (*trimRenderTexturePool)() = nullptr;
    void (*trimTextMeshes)() = nullptr;
    // Every cached text mesh destroyed (after a replacing level load).
    void (*flushTextMeshes)() = nullptr;
    void (*replaceFailedShaders)() = nullptr;

    // Immediate-mode GUI: dispatching the frame's input events (removing the ones it used from the input event
    // queue); whether it used the mouse this frame; drawing over the cameras.
    void (*guiProcessInput)() = nullptr;
    bool (*guiUsedMouse)() = nullptr;
    void (*guiRepaint)() = nullptr;
    // Engine start-up without graphics makes the screen manager of the platform and the GUI manager.
    void (*createScreenManager)() = nullptr;
    void (*createGUIManager)() = nullptr;
    // The GUI manager and its state deleted at engine clean-up (its drawing resources went with the world).
    void (*destroyGUIManager)() = nullptr;
    // Graphics start-up: the default font becomes the built-in "Arial.ttf".
    void (*setDefaultFont)() = nullptr;

    // Script host: mouse events to scripts (whether the GUI used the mouse), messages queued for named objects.
    void (*sendMouseEvents)(int guiUsedMouse) = nullptr;
    void (*deliverQueuedSendMessages)() = nullptr;
    // Script host: releasing the script references other threads dropped during the frame (main thread only).
    void (*releaseDeferredScriptReferences)() = nullptr;
    // Script host: the script domain another thread attaches to (0 while there is none), attaching the calling
    // thread to a domain and detaching it again. The loading thread runs attached, since what it reads may reach
    // script code.
    uintptr_t (*getScriptDomain)() = nullptr;
    void (*attachScriptThread)(uintptr_t domain) = nullptr;
    void (*detachScriptThread)() = nullptr;

    // Input: emptying the frame's input event queue at the end of the frame.
    void (*clearInputEvents)() = nullptr;

    // Screen manager: the screen size in pixels, applying a requested resolution (true when one was applied).
    void (*getScreenSize)(int* width, int* height) = nullptr;
    bool (*applyPendingScreenChanges)() = nullptr;

    // Platform layer: flagged platform notifications to scripts, one queued game-service result, flushing the
    // preference store, ending touch and sensor input.
    void (*deliverPlatformEvents)() = nullptr;
    void (*deliverGameCenterResult)() = nullptr;
    void (*flushPreferences)() = nullptr;
    void (*inputShutdown)() = nullptr;
};

PlayerHooks& GetPlayerHooks();

// Calls a hook when it is installed.
template <typename Function, typename... Args> inline void CallPlayerHook(Function function, Args... args) {
    if (function != nullptr)
        function(args...);
}
