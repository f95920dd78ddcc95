#pragma once

// The operations of neighbouring services that the game manager, the scene manager and the boot scenes call but
// that live in other files of this layer and above (sound, pause, fades, the 2D layer's buttons, icons, quads,
// camera, back key and touch effect, the menus' common parts). Each is a slot; an empty slot does nothing and
// answers false or null, so the start-up runs before (and without) any of them. Each owner fills its slots when it
// lands (`SysServices().bgmStop = [] { cBgm::Stop(); };`). Main thread only.

#include "engine/script/api/Color.h"
#include "engine/script/Obj.h"
#include "game/sys/iTextRenderer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace TavroEngine {
class GameObject;
class Texture2D;
} // namespace TavroEngine

namespace Tovrin1::Sys {

class cTextObjParam;

struct cSysServices {
    using Action = std::function<void()>;
    using Query = std::function<bool()>;

    // Set-up, removal and per-frame steps, in the game manager's orders.
    Action iconManagerSetup, iconManagerRemove, iconManagerUpdate;
    Query iconManagerIsLoading;
    Action texObjSetup, texObjRemove;
    Action buttonReceiverSetup, buttonReceiverRemove, buttonReceiverUpdate;
    Action pauseSetup, pauseRemove, pauseUpdate, pauseReset;
    Action touchEffectStart, touchEffectUpdate, touchEffectEnd;
    Action seUpdate, seStopAll, bgmUpdate, bgmUnload, bgmStop;
    std::function<void(int32_t)> sePlayOneShot;
    std::function<void(const Obj<TavroEngine::GameObject>&)> bgmInit, seInit;
    Action voiceInit;
    std::function<void(const Obj<TavroEngine::GameObject>&, float)> cameraGUI3DInit;
    Action escapeUpdate;
    // The last per-frame step: the 2D layer's layout check on the frames a run captures.
    Action layoutCheckUpdate;
    std::function<void(uint32_t)> escapeDisableOn, escapeDisableOff;
    Query inputGetTouchDown;
    // Whether the test behaviour of a test scene (by the scene's name; "ChargeRoulette" for the duel-prompt test)
    // has its enable flag set: the boot's debug menu offers the scene's button only then (the debug tooling fills it).
    std::function<bool(const std::string&)> testSceneAvailable;
    Action commonSetup, hpGaugeRemove, commonScreenRemove;
    // The duel's 2D textures freed (c2dResourceManager::releaseAll; the older home top asks it as it starts).
    Action duel2dReleaseAll;
    // The duel bundles of the player's model (the duel's bundle list for the player alone); the scene manager
    // preloads them on the way to the home and mission-select screens.
    std::function<std::vector<std::string>()> playerDuelBundles;
    // The mission data of the mission table's default mission made the battle's current one (the mission flow's;
    // the boot scene's debug battle preparation asks it).
    Action defaultMissionData;
    // The gem-spending box's gasoline refill question (the status bar's recovery button; the box and its request
    // belong to the shop screens).
    Action recoverStaminaBoxOpen;
    // The common UI camera's depth raised for the caution screen and restored after it; half resolution.
    std::function<void(float)> setUICommonCameraDepth;
    Action resetUICommonCameraDepth, halfResolution;
    // The screen fade (cScreen's fade operations forward here when set).
    std::function<bool()> fadeIsFade, fadeIsFadeExec;
    std::function<float()> fadeAlpha;
    std::function<void(float)> fadeSet, fadeOut, fadeIn;
    // The white screen fade (a won stage ends in white; the duel's finishing flash comes back from white); empty:
    // the black fade stands in.
    std::function<void(float)> whiteSet, whiteOut, whiteIn;
    // The fade to and from any colour; empty: the black fade stands in.
    std::function<void(TavroEngine::Color, float)> colorOut, colorIn;
    // The 2D layer's loading display (NowLoading).
    std::function<void(bool)> nowLoadingOpen;
    Action nowLoadingClose;
    std::function<void(float)> nowLoadingProgress;
    // A common 2D-layer button with a label and automatic width (its width is written to the last argument); the
    // tap callback gets the tapped object.
    std::function<Obj<TavroEngine::GameObject>(const std::string&,
                                               std::function<void(const Obj<TavroEngine::GameObject>&)>, float&)>
        commonButton;
    // The tutorial overlay's step (NowLoading hides it while shown); filled by the menu framework's tutorial.
    Action tutorialHideStep, tutorialShowStep;
    // A text renderer for the parameters (the 2D layer's bitmap-font renderer); text objects stay empty without it.
    std::function<Ref<iTextRenderer>(const cTextObjParam&)> textRenderer;
};

cSysServices& SysServices();

// Fills every empty slot whose service this layer has (SysServicesInstall.cpp); filled slots are kept. The game
// manager calls it once as it wakes, with its own object, which also carries the screen fade's stepper when no
// other object brought one.
void InstallSysServices(const Obj<TavroEngine::GameObject>& host);
// The layers above this one (which this one does not link) add their own installation here, from a static
// initialiser of the library that fills their slots; InstallSysServices runs them first, in the order added, so an
// upper layer's service takes a slot before this layer's least stand-in of it.
// Kept in cSysServices.cpp, apart from this layer's own installation, so that adding one links nothing else.
void AddSysServicesInstaller(void (*install)());
void RunSysServicesInstallers();
// Off: the game manager wakes with the table as it finds it (headless tests that drive single services).
inline bool g_installSysServicesOnWake = true;

// Runs a slot when it is set.
template <class F, class... A> void CallService(const F& slot, A&&... args) {
    if (slot)
        slot(std::forward<A>(args)...);
}
inline bool AskService(const std::function<bool()>& slot) {
    return slot ? slot() : false;
}
// Fills a slot that is still empty: an installation never replaces what an earlier (upper) one put there.
template <class F, class G> void FillSlot(F& slot, G&& service) {
    if (!slot)
        slot = std::forward<G>(service);
}

} // namespace Tovrin1::Sys
