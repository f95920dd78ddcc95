#include "Classes/Tavro/TouchInput.h"

#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/UI/TavroView.h"
#include "engine/player/TouchTracking.h"
#include "platform/ios/Touch.h"

namespace {

void ForwardTouches(int, const ios::TouchSet& touches, const ios::TouchEvent& event) {
    ProcessTouchEvents(touches, event.AllTouches());
}

} // namespace

void InstallTouchInput(ios::View* engineView) {
    SetTouchEngineView(engineView);
    SetTavroTouchHandler(engineView != nullptr ? &ForwardTouches : nullptr);
    GetIosShellHooks().processTouches = engineView != nullptr ? &InputProcessFrame : nullptr;
}
