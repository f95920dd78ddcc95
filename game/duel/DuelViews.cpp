#include "game/duel/DuelViews.h"

#include "game/duel/cDuelDemoView.h"
#include "game/duel/cDuelLoseView.h"
#include "game/duel/cDuelResultView.h"
// Completes the prompt panel type the registry's headers name only (Common.cpp shares a unity chunk with this file).
#include "game/duel/cQteInfomation.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/mission/cMissionStartBridge.h"

namespace Tovrin1::Duel {

namespace {
Ref<cDuelDemoView>& demoView() {
    static Ref<cDuelDemoView> view;
    return view;
}
} // namespace

IEnumerator RunDuelResultView(Obj<TavroEngine::ScriptBehaviour> host) {
    const auto& reply = cMissionEndBridge::endMissionRes;
    if (reply != nullptr)
        DuelResultData = cDuelResultData::FromReply(reply.get());
    const Ref<cDuelResultView> view =
        MakeRef<cDuelResultView>(host, cMissionStartBridge::isRaid ? reply : nullptr);
    view->startBeforeRoulette();
    while (view->IsAvail())
        co_yield nullptr;
}

IEnumerator RunDuelLoseView(Obj<TavroEngine::ScriptBehaviour> host) {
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
        view->ShowEnemy(false);
        return;
    }
    view->Show(true);
}

void DropDuelDemoView() { demoView() = nullptr; }

const Ref<cDuelDemoView>& CurrentDuelDemoView() { return demoView(); }

} // namespace Tovrin1::Duel
