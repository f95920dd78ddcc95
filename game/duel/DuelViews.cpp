#include "game/duel/DuelViews.h"

#include "game/duel/cDuelDemoView.h"
#include "game/duel/cDuelLoseView.h"
#include "game/duel/cDuelResultView.h"
// Completes the prompt panel type the registry's headers name only (Common.cpp shares a unity chunk with this file).
#include "game/duel/cQteInfomation.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/sys/cResources.h"

namespace Tovrin1::Duel {

namespace {
Ref<cDuelDemoView>& demoView() {
    static Ref<cDuelDemoView> view;
    return view;
}
} // namespace

// The views' panels come from their own bundle, which the "Duel" scene's access table names (the scene change loads
// it); a duel reached without the table (the debug duel scene, a test) asks for it as a view opens (a bundle already
// registered is not asked again), and the view waits for it a bounded while (frames counted by the caller's loop;
// the waits are inline, since the duel mode steps these coroutines itself); without it the panels are missing and
// the view runs on without them.
void AskViewsBundle() { Sys::cResources::RegistAssetBundleLoad(std::string(VIEWS_BUNDLE)); }
bool ViewsBundleLoading(int32_t& frames) { return Sys::cResources::IsLoading() && frames++ < 600; }

IEnumerator RunDuelResultView(Obj<TavroEngine::ScriptBehaviour> host) {
    AskViewsBundle();
    for (int32_t frames = 0; ViewsBundleLoading(frames);)
        co_yield nullptr;
    const auto& reply = cMissionEndBridge::endMissionRes;
    const Ref<cDuelResultView> view =
        MakeRef<cDuelResultView>(host, cMissionStartBridge::isRaid() ? reply : nullptr);
    view->startBeforeRoulette();
    while (view->IsAvail())
        co_yield nullptr;
}

IEnumerator RunDuelLoseView(Obj<TavroEngine::ScriptBehaviour> host) {
    AskViewsBundle();
    for (int32_t frames = 0; ViewsBundleLoading(frames);)
        co_yield nullptr;
    const Ref<cDuelLoseView> view = cDuelLoseView::StartLoseView(host);
    while (view->IsAvail()) {
        view->Update();
        co_yield nullptr;
    }
    mbDuelMode::LoseChoice = view->result();
}

void ShowDuelDemoView(bool show) {
    Ref<cDuelDemoView>& view = demoView();
    if (!show) {
        if (view != nullptr)
            view->Show(false);
        return;
    }
    if (view == nullptr) {
        view = MakeRef<cDuelDemoView>();
        return;
    }
    view->Show(true);
}

void DropDuelDemoView() { demoView() = nullptr; }

void InstallDuelViews() {
    mbDuelMode::ResultView = [](mbDuelMode& m) { return RunDuelResultView(Obj<TavroEngine::ScriptBehaviour>(&m)); };
    mbDuelMode::LoseView = [](mbDuelMode& m) { return RunDuelLoseView(Obj<TavroEngine::ScriptBehaviour>(&m)); };
    mbDuelMode::DemoView = [](mbDuelMode&, bool show) {
        if (show) {
            // Shown only as a duel scene starts: a view of its own, whose gauges start from the battle's hit
            // points now (a kept view would show the last duel's).
            DropDuelDemoView();
            ShowDuelDemoView(true);
            return;
        }
        ShowDuelDemoView(false);
    };
    mbDuelMode::DemoViewEnemy = [](bool show) {
        if (const Ref<cDuelDemoView>& view = demoView(); view != nullptr)
            view->ShowEnemy(show);
    };
}

const Ref<cDuelDemoView>& CurrentDuelDemoView() { return demoView(); }

} // namespace Tovrin1::Duel
