/*
 * Carries a scene change through steps that must run in order: preload1 asks the registry for the
 * next scene's bundles, preload2 starts the level load or the scene bundle's download, go enters
 * the level, and unloadForScene later releases what is left over. The steps hand over through
 * m_sceneName, m_async, m_www and the pending and reserve flags, and changeSceneSeq runs the first
 * three as a coroutine. The cScreen functions forward a fade to the installed service, or time it
 * on a fallback clock that the sequence can wait for.
 */
#include "game/sys/cSceneManager.h"

#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/AssetBundle.h"
#include "engine/script/api/AsyncOperation.h"
#include "engine/script/api/Caching.h"
#include "game/data/util/Logger.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cAssetBundleAccessTable.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cResources.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cWWW.h"
#include "game/sys/mbGameManager.h"

#include <algorithm>

namespace Tovrin1::Sys {

namespace {
using Tovrin1_Debug::cDebugSetting;
using Tovrin1_Debug::eAssetBundleFrom;

cSceneManager::Loader DefaultSceneLoader() {
    cSceneManager::Loader loader;
    loader.loadLevelAsync = [](const std::string& name) {
        return RefAs<TavroEngine::AsyncOperation>(
            TavroEngine::Application::LoadLevelAsync(System::String::FromUTF8(name)));
    };
    loader.loadLevel = [](const std::string& name) {
        TavroEngine::Application::LoadLevel(System::String::FromUTF8(name));
    };
    loader.levelCount = [] { return TavroEngine::Application::levelCount(); };
    return loader;
}

// Built on first use, so the loader is ready whichever caller comes first; SetLoader assigns
// through the same reference.
cSceneManager::Loader& TheSceneLoader() {
    static cSceneManager::Loader s_loader = DefaultSceneLoader();
    return s_loader;
}

// The bare file name: folder and extension dropped.
std::string BareSceneName(const std::string& scene) {
    // Both separators count, and only the last dot is cut: "a/b\Town.v2.lvl" gives "Town.v2".
    const size_t slash = scene.find_last_of("/\\");
    std::string file = slash == std::string::npos ? scene : scene.substr(slash + 1);
    const size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}
} // namespace

// A loader without loadLevelAsync restores the default. One that has it must also fill loadLevel
// and levelCount, because both are called here without a test for an empty function.
void cSceneManager::SetLoader(Loader loader) {
    TheSceneLoader() = loader.loadLevelAsync ? std::move(loader) : DefaultSceneLoader();
}

void cSceneManager::Init() {
    if (s_inst == nullptr)
        s_inst = MakeRef<cSceneManager>();
}

bool cSceneManager::ContainResidentScene(const std::string& name) {
    return std::any_of(s_residentScene.begin(), s_residentScene.end(), [&](const char* s) { return name == s; });
}

bool cSceneManager::IsStreamScene(const std::string& scene) {
    if (ContainResidentScene(scene))
        return false;
    // With no more levels in the player than the resident table's 15, a scene outside the table
    // can only come from a bundle. With 16 or more the debug setting decides.
    if (int32_t(s_residentScene.size()) >= TheSceneLoader().levelCount())
        return true;
    return cDebugSetting::IsStreamScene();
}

// "Levels/Town.lvl" becomes "scene_Town.tavro3d".
std::string cSceneManager::GetStreamSceneName(const std::string& scene) {
    return "scene_" + BareSceneName(scene) + ".tavro3d";
}

void cSceneManager::preload1(const std::string& name) {
    // The previous scene bundle has to go first, because preload2 overwrites m_www and
    // isEndPreload and go would otherwise act on the old one.
    unloadStreamScene();
    m_isPreload = true;
    m_sceneName = name;
    CallService(SysServices().escapeDisableOn, SCENE_CHANGE);
    if (cDebugSetting::assetBundleFrom() == eAssetBundleFrom::INCLUSION)
        return;
    if (std::optional<std::vector<std::string>> list = cAssetBundleAccessTable::GetLoadList(name))
        cResources::RegistAssetBundleLoad(*list);
    // The player's duel assets load while the player is on the home or mission-select screen.
    if ((name == "HomeTop" || name == "MissionSelect") && SysServices().playerDuelBundles)
        cResources::RegistAssetBundleLoad(SysServices().playerDuelBundles());
}

void cSceneManager::preload(const std::string& name) {
    preload1(name);
    // Read after preload1 has queued its bundles, so it covers them. While they load, preload2 is
    // left to isEndPreload or go.
    m_levelPending = cResources::IsLoading();
    if (!m_levelPending)
        preload2(name);
}

void cSceneManager::preload2(const std::string& name) {
    // Clearing the old operation matters for a stream scene: go tests m_async first, and a
    // leftover one would be activated in place of the new level.
    m_async = nullptr;
    if (IsStreamScene(name)) {
        m_www = MakeRef<cWWW>(GetStreamSceneName(name), true);
        return;
    }
    m_async = TheSceneLoader().loadLevelAsync(name);
    if (m_async != nullptr)
        m_async->set_allowSceneActivation(false);
    Logger::info("[cSceneManager] LoadLevelAsync => " + name);
}

bool cSceneManager::isEndPreload() {
    if (cResources::IsLoading())
        return false;
    // The flag is cleared before preload2 runs, so polling every frame starts the level load once
    // only.
    if (m_levelPending) {
        m_levelPending = false;
        preload2(m_sceneName);
    }
    if (m_www != nullptr) {
        if (!m_www->isDone())
            return false;
        // A finished download whose bundle is null still counts as not ready.
        return m_www->assetBundle() != nullptr;
    }
    // No operation and no download means nothing to wait for; go then loads the level by name.
    if (m_async == nullptr)
        return true;
    // Activation is held back until go, so the load is taken as ready at 0.9 and not at 1.
    return m_async->progress() >= 0.9f;
}

void cSceneManager::go(bool) {
    // A caller may reach this without polling isEndPreload, so a level load still pending is
    // started now.
    if (m_levelPending) {
        m_levelPending = false;
        preload2(m_sceneName);
    }
    if (m_async != nullptr) {
        m_async->set_allowSceneActivation(true);
    } else {
        if (m_www != nullptr)
            (void)m_www->assetBundle(); // the scene's bundle is open before its level is loaded by name
        TheSceneLoader().loadLevel(m_sceneName);
        Logger::info("[cSceneManager] LoadLevel => " + m_sceneName);
    }
    m_isPreload = false;
    // Arms unloadForScene for the one level load that follows.
    m_unloadReserve = true;
}

void cSceneManager::unloadStreamScene() {
    if (m_www == nullptr)
        return;
    // The bundle is asked for only once the download is done; an unfinished download is just
    // disposed.
    Obj<TavroEngine::AssetBundle> bundle = m_www->isDone() ? m_www->assetBundle() : Obj<TavroEngine::AssetBundle>();
    if (bundle != nullptr)
        bundle->Unload(false);
    m_www->Dispose();
    m_www = nullptr;
}

void cSceneManager::UnloadForScene() {
    if (s_inst != nullptr)
        s_inst->unloadForScene();
}

void cSceneManager::unloadForScene() {
    // Level loads that did not come through go find the flag unset and release nothing. Clearing
    // it makes a second call harmless until the next go.
    if (!m_unloadReserve)
        return;
    m_unloadReserve = false;
    // m_sceneName is already the scene just entered, so the unload list is looked up under the new
    // name, not the one left.
    if (std::optional<std::vector<std::string>> list = cAssetBundleAccessTable::GetUnloadList(m_sceneName))
        cResources::RemoveAssetBundle(*list);
    unloadStreamScene();
    // The sweep comes after both releases, so that objects held only by those bundles can be
    // collected by it.
    cResources::UnloadUnusedAssets();
    CallService(SysServices().escapeDisableOff, SCENE_CHANGE);
    Logger::info("[cSceneManager] Unload Resources => " + m_sceneName);
}

// Needs Init first. A refused request is dropped, not queued, so the caller has to ask again.
void cSceneManager::ChangeScene(const std::string& next, bool fade, bool nowloading) {
    if (s_inst->m_isChangeScene) {
        Logger::error("[ChangeScene:" + next + "]Already in ChangeScene:" + s_inst->m_sceneName);
        return;
    }
    // Set before the sequence's first step, so a second request in the same frame is refused too.
    s_inst->m_isChangeScene = true;
    mbGameManager::get_instance()->StartCoroutine(changeSceneSeq(s_inst, next, fade, nowloading));
}

// The reference and the string are taken by value because the coroutine outlives the call that
// started it.
IEnumerator cSceneManager::changeSceneSeq(Ref<cSceneManager> self, std::string next, bool fade, bool nowloading) {
    self->m_isChangeScene = true;
    if (cSysInfo::isLowMemory())
        cResources::UnloadUnusedAssets();
    if (IsStreamScene(next) && TavroEngine::Caching::enabled() && !TavroEngine::Caching::ready())
        co_yield nullptr;
    // Waits for a running sweep to end before new bundles are requested.
    while (cResources::IsUnloadUnusedAssets())
        co_yield nullptr;
    self->preload1(next);
    // The fade starts alongside the downloads, so its time overlaps theirs; it is waited for only
    // after preload2.
    if (fade)
        cScreen::FadeOut();
    while (cResources::IsLoading())
        co_yield nullptr;
    self->preload2(next);
    if (fade)
        while (cScreen::IsFadeExec())
            co_yield nullptr;
    if (nowloading) {
        if (NowLoading::Instance() != nullptr)
            NowLoading::Instance()->show();
        // One frame passes after show before the polling below goes on.
        co_yield nullptr;
    }
    while (!self->isEndPreload())
        co_yield nullptr;
    self->go(false);
    self->m_isChangeScene = false;
}

// The screen fade facade: the 2D layer's screen fade when installed; until then a clock of its own keeps the
// fade's timing (alpha and the running flag), so sequences that wait for a fade take its span.
namespace {
// The game time scripts read (the time manager's clock in the player).
float FadeClock() {
    return float(GetGameTime());
}

struct FallbackFade {
    float from = 0, to = 0, start = 0, span = 0;
    float alphaAt(float now) const {
        // A zero span goes straight to the target, which also keeps the division below from
        // dividing by zero. From 0 to 1 starting at 10 with span 2, the alpha at 10.5 is 0.25.
        if (span <= 0 || now >= start + span)
            return to;
        return from + (to - from) * ((now - start) / span);
    }
};
FallbackFade& TheFallbackFade() {
    static FallbackFade s_fade;
    return s_fade;
}
void StartFallbackFade(float to, float span) {
    FallbackFade& f = TheFallbackFade();
    const float now = FadeClock();
    // Must be read before the other fields change, as it samples the fade still running. A fade in
    // begun halfway through a fade out starts at 0.5, with no jump, and takes its whole span.
    f.from = f.alphaAt(now);
    f.to = to;
    f.start = now;
    // A negative span is an immediate change.
    f.span = span > 0 ? span : 0;
}
} // namespace

bool cScreen::IsFade() {
    if (SysServices().fadeIsFade)
        return SysServices().fadeIsFade();
    // Stays true after a finished fade out, since the screen is still covered; IsFadeExec is false
    // by then.
    return IsFadeExec() || TheFallbackFade().alphaAt(FadeClock()) > 0;
}
bool cScreen::IsFadeExec() {
    if (SysServices().fadeIsFadeExec)
        return SysServices().fadeIsFadeExec();
    const FallbackFade& f = TheFallbackFade();
    return f.span > 0 && FadeClock() < f.start + f.span;
}
float cScreen::FadeAlpha() {
    if (SysServices().fadeAlpha)
        return SysServices().fadeAlpha();
    return TheFallbackFade().alphaAt(FadeClock());
}
void cScreen::FadeSet(float alpha) {
    if (SysServices().fadeSet)
        return SysServices().fadeSet(alpha);
    StartFallbackFade(alpha, 0);
}
void cScreen::FadeOut(float span) {
    if (SysServices().fadeOut)
        return SysServices().fadeOut(span);
    StartFallbackFade(1, span);
}
void cScreen::FadeIn(float span) {
    if (SysServices().fadeIn)
        return SysServices().fadeIn(span);
    StartFallbackFade(0, span);
}
void cScreen::WhiteOut(float span) {
    if (SysServices().whiteOut)
        return SysServices().whiteOut(span);
    // Without a white service this becomes the ordinary fade, which may itself be served by the
    // installed fadeOut.
    FadeOut(span);
}
void cScreen::WhiteIn(float span) {
    if (SysServices().whiteIn)
        return SysServices().whiteIn(span);
    FadeIn(span);
}
void cScreen::WhiteSet(float alpha) {
    if (SysServices().whiteSet)
        return SysServices().whiteSet(alpha);
    FadeSet(alpha);
}
void cScreen::ColorOut(TavroEngine::Color color, float span) {
    if (SysServices().colorOut)
        return SysServices().colorOut(color, span);
    // The colour is lost here; only the timing carries over.
    FadeOut(span);
}
void cScreen::ColorIn(TavroEngine::Color color, float span) {
    if (SysServices().colorIn)
        return SysServices().colorIn(color, span);
    FadeIn(span);
}

} // namespace Tovrin1::Sys
