// The one place the game manager's set-up fills the neighbouring-service slots with this layer's services. A slot
// that is already filled (a test's fake, another front end) is kept.

#include <cstdio>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "game/sys/cBgm.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cFade.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cInput.h"
#include "game/sys/cLayerLayoutAudit.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cSe.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cTexObj.h"
#include "game/sys/cVoice.h"
#include "game/uikit/UILayoutAudit.h"
#include "platform/ios/Platform.h"

namespace Tovrin1::Sys {

void InstallSysServices(const Obj<TavroEngine::GameObject>& host) {
    using Flag = cEscape::eDisableFlag;
    using GameObjectRef = Obj<TavroEngine::GameObject>;
    cSysServices& s = SysServices();

    RunSysServicesInstallers();

    // A run that captures its screens names every label whose text leaves its box on the frames it captures.
    if (UILayoutAudit::afterFramePass == nullptr)
        UILayoutAudit::afterFramePass = [] {
            if (!ios::Platform::Get().HasPendingCapture())
                return;
            for (const std::string& line : UILayoutAudit::Problems())
                std::printf("UILayout: %s\n", line.c_str());
            std::fflush(stdout);
        };
    // ... and every text of the 2D layer that leaves its plate or lies over a button or another text.
    FillSlot(s.layoutCheckUpdate, [] {
        if (!ios::Platform::Get().HasPendingCapture())
            return;
        for (const std::string& line : cLayerLayoutAudit::Problems())
            std::printf("UILayout: %s\n", line.c_str());
        std::fflush(stdout);
    });

    FillSlot(s.iconManagerSetup, [] { cIconManager::Setup(); });
    FillSlot(s.iconManagerRemove, [] { cIconManager::Remove(); });
    FillSlot(s.iconManagerUpdate, [] { cIconManager::Update(); });
    FillSlot(s.iconManagerIsLoading, [] { return cIconManager::IsLoading(); });
    FillSlot(s.texObjSetup, [] { cTexObj::Setup(); });
    FillSlot(s.texObjRemove, [] { cTexObj::Remove(); });
    FillSlot(s.buttonReceiverSetup, [] { cButtonReceiver::Setup(); });
    FillSlot(s.buttonReceiverRemove, [] { cButtonReceiver::Remove(); });
    FillSlot(s.buttonReceiverUpdate, [] { cButtonReceiver::Update(); });

    FillSlot(s.pauseSetup, [] { cPauseManager::Setup(); });
    FillSlot(s.pauseRemove, [] { cPauseManager::Remove(); });
    FillSlot(s.pauseUpdate, [] { cPauseManager::Update(); });
    FillSlot(s.pauseReset, [] { cPauseManager::Reset(); });
    // The pause reads the back key itself: the escape key released, which is a phone's back key and
    // the window's Escape. It opens the pause during play and, on the open pause, goes back a step.
    FillSlot(cPauseManager::links().getEscape, [] { return cInput::GetEscape(); });
    // The open pause is a touch-button layer of its own: the chase's buttons under it do not react.
    FillSlot(cPauseManager::links().pushLayer, [] { cButtonReceiver::PushLayer(); });
    FillSlot(cPauseManager::links().popLayer, [] { cButtonReceiver::PopLayer(); });
    // The loading indicator the retire question hides and the retire request shows.
    FillSlot(cPauseManager::links().nowLoadingShow, [] {
        if (const Obj<NowLoading> loading = NowLoading::Instance())
            loading->show();
    });
    FillSlot(cPauseManager::links().nowLoadingHide, [] {
        if (const Obj<NowLoading> loading = NowLoading::Instance())
            loading->hide();
    });
    FillSlot(cPauseManager::links().nowLoadingIsShowing, [] {
        const Obj<NowLoading> loading = NowLoading::Instance();
        return loading != nullptr && loading->isShowing();
    });
    // The pause panels hang under the resident root, so hiding the normal root while paused leaves them drawn.
    FillSlot(cPauseManager::links().addResident, [](const GameObjectRef& obj) { cGUIRoot::AddResident(obj); });

    FillSlot(s.seUpdate, [] { cSe::Update(); });
    FillSlot(s.seStopAll, [] { cSe::StopAll(); });
    FillSlot(s.sePlayOneShot, [](int32_t id) { cSe::PlayOneShot(eSeId(id)); });
    FillSlot(s.seInit, [](const GameObjectRef& obj) {
        if (obj != nullptr)
            cSe::Init(obj);
    });
    FillSlot(s.bgmUpdate, [] { cBgm::Update(); });
    FillSlot(s.bgmUnload, [] { cBgm::Unload(); });
    FillSlot(s.bgmStop, [] { cBgm::Stop(); });
    FillSlot(s.bgmInit, [](const GameObjectRef& obj) {
        if (obj != nullptr)
            cBgm::Init(obj);
    });
    FillSlot(s.voiceInit, [] { cVoice::Init(cVoice::CreatePlayerObject()); });

    FillSlot(s.cameraGUI3DInit, [](const GameObjectRef& obj, float depth) {
        if (obj != nullptr)
            cCameraGUI3D::Init(obj, depth);
    });
    FillSlot(s.escapeUpdate, [] { cEscape::Update(); });
    FillSlot(s.escapeDisableOn, [](uint32_t f) { cEscape::DisableOn(Flag(f)); });
    FillSlot(s.escapeDisableOff, [](uint32_t f) { cEscape::DisableOff(Flag(f)); });
    FillSlot(s.inputGetTouchDown, [] { return cInput::GetTouchDown(); });

    // The common parts. (The chase library fills the HP gauges' slot, the menu framework the tutorial's step slots.)

    // The common UI camera goes to its fixed caution depth; the depth asked for is the same one.
    FillSlot(s.setUICommonCameraDepth, [](float) { cMisc::setUICommonCameraDepth(); });
    FillSlot(s.resetUICommonCameraDepth, [] { cMisc::resetUICommonCameraDepth(); });
    FillSlot(s.halfResolution, [] { cMisc::halfResolution(); });

    // The screen fade: cScreen's fade operations forward to it. It is stepped by mbFade, which the game manager's
    // object carries when no other object brought one.
    if (host != nullptr && mbFade::instance() == nullptr)
        host->AddComponent<mbFade>();
    FillSlot(s.fadeIsFade, [] { return cFadeScreen::IsFade(); });
    FillSlot(s.fadeIsFadeExec, [] { return cFadeScreen::IsFadeExec(); });
    FillSlot(s.fadeAlpha,
             [] { return cFadeScreen::instance() != nullptr ? cFadeScreen::instance()->nowAlpha() : 0.0f; });
    FillSlot(s.fadeSet, [](float alpha) { cFadeScreen::FadeSet(alpha); });
    static_assert(cScreen::DEFAULT_FADE_TIME == cFadeScreen::DEFAULT_SPAN,
                  "a fade without a span lasts as long through the facade as on the screen fade");
    FillSlot(s.fadeOut, [](float span) { cFadeScreen::FadeOut(span); });
    FillSlot(s.whiteSet, [](float alpha) { cFadeScreen::WhiteSet(alpha); });
    FillSlot(s.whiteOut, [](float span) { cFadeScreen::WhiteOut(span); });
    FillSlot(s.whiteIn, [](float span) { cFadeScreen::WhiteIn(span); });
    FillSlot(s.colorOut, [](TavroEngine::Color color, float span) { cFadeScreen::ColorOut(color, span); });
    FillSlot(s.colorIn, [](TavroEngine::Color color, float span) { cFadeScreen::ColorIn(color, span); });
    FillSlot(s.fadeIn, [](float span) { cFadeScreen::FadeIn(span); });
}

} // namespace Tovrin1::Sys
