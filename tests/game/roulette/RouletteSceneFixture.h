#pragma once

// The roulette's tests on the duel's scene fixture (script loop, fake clock: Step(seconds) is one frame scaled by
// the time scale). The roulette's statics (hand-over, stop record, server prices, debug switches, the 2D layer's
// shared generators) start clean and are put back after each test.

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/InputManager.h"
#include "engine/script/api/PlayerPrefs.h"
#include "engine/script/api/GameObject.h"
#include "game/data/session/gv.h"
#include "game/duel/mbLoomObjects.h"
#include "game/gui3d/common/cCommon.h"
#include "game/mission/cRouletteRestart.h"
#include "game/model/cPlayerWealth.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "tests/game/duel/DuelSceneFixture.h"
#include "tests/game/uikit/KitPrefsStore.h"

namespace Tovrin1::Duel {

class RouletteSceneTest : public DuelSceneTest {
protected:
    void SetUp() override {
        DuelSceneTest::SetUp();
        // The roulette's root carries the layout's scale, which a screen of no height would make 0: the player's
        // 1136 x 640 screen (scale 1).
        Tovrin1::Sys::cScreen::SetSize(1136, 640);
        Tovrin1::Sys::cLayout::Setup();
        UIKitTests::InstallMemoryPrefs();
        Clean();
    }
    void TearDown() override {
        if (m_ClickInput != nullptr) {
            if (GetInputManagerPtr() == m_ClickInput)
                SetManagerPtrInContext(kInputManagerSlot, nullptr);
            DestroySingleObject(m_ClickInput);
            m_ClickInput = nullptr;
        }
        Clean();
        UIKitTests::RemoveMemoryPrefs();
        Tovrin1::Sys::cScreen::SetSize(0, 0);
        DuelSceneTest::TearDown();
    }
    // The left button down on one call and up on the next: every second call is a tap that ends in the frame that
    // follows (what Common::anywhereClick() reads without touches). The test gets an input manager of its own when
    // the context has none.
    void ClickHalf() {
        InputManager* input = GetInputManagerPtr();
        if (input == nullptr) {
            m_ClickInput = static_cast<InputManager*>(
                ::Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
            SetManagerPtrInContext(kInputManagerSlot, m_ClickInput);
            input = m_ClickInput;
        }
        input->ClearFrameInput();
        m_ClickHeld = !m_ClickHeld;
        input->SetKeyState(MOUSE_BUTTON_0, m_ClickHeld);
    }
    static constexpr int32_t MOUSE_BUTTON_0 = 323;
    InputManager* m_ClickInput = nullptr;
    bool m_ClickHeld = false;
    // A scene's "UI Root" whose 2D registry (mbLoomObjects) lists `objects`; the caller destroys it.
    static Obj<TavroEngine::GameObject> MakeLoomRoot(std::initializer_list<Obj<TavroEngine::GameObject>> objects) {
        const Obj<TavroEngine::GameObject> root = TavroEngine::GameObject::Create(System::String(u"UI Root"));
        const Obj<mbLoomObjects> loom = root->AddComponent<mbLoomObjects>();
        loom->m_Objects = MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(int32_t(objects.size()));
        int32_t i = 0;
        for (const auto& obj : objects)
            (*loom->m_Objects)[i++] = obj;
        return root;
    }
    // The boot's 2D-layer set-up (the shared default text generator, the common strings, windows and buttons) for a
    // test that builds the roulette's windows; Clean removes it again.
    static void Setup2DLayer() { Tovrin1::Common::cCommon::Setup(); }
    static void Clean() {
        Tovrin1::Common::cCommon::Remove();
        mbRouletteManager::RouletteData = nullptr;
        mbRouletteManager::NextScene = mbRouletteManager::DEFAULT_NEXT_SCENE;
        mbRouletteManager::AudioStore = nullptr;
        mbRouletteManager::Fade = nullptr;
        TavroEngine::PlayerPrefs::DeleteKey(System::String(u"RSTP_130"));
        Tovrin1_Debug::cDebugSetting::set_isQRTMenu(false);
        Tovrin1_Debug::cDebugSetting::set_isRouletteCandidateShow(false);
        gv::Destroy();
        Tovrin1::GM::cUserData::instance()->set_crystal(999);
        // A run's end fades the screen out; the next test starts unfaded.
        Tovrin1::Sys::cScreen::FadeSet(0);
    }
    // Ten pockets of one ingredient each (ids 100 to 109), won and only stoppable at `stop`.
    static Tovrin1::GM::cRouletteDataPtr IngredientDraw(int32_t stop) {
        auto data = std::make_shared<Tovrin1::GM::cRouletteData>();
        for (int32_t i = 0; i < 10; ++i) {
            auto item = std::make_shared<Tovrin1::GM::cRewardItem>();
            item->setIngredient(100 + i, 1);
            data->NormalItems.push_back(item);
        }
        data->StoppableIndexes = {stop};
        data->LotteryIndex = stop;
        return data;
    }
};

} // namespace Tovrin1::Duel
