/*
 * Takes a draw left in class-wide fields through one roulette run, driven by three flags and
 * m_Roulette in Update. Start makes sure there is a draw and registers its icons; a later Update
 * frame builds the roulette, the frames after that step it, and its end starts an asset unload
 * followed by the scene change. Because the hand-over fields are static, they outlive the scene
 * and are cleared by Finalize, except NextScene, which is still read afterwards. The raid
 * coroutine at the end is one producer of that hand-over: it fetches a draw, fills the same fields
 * and enters the scene.
 */
#include "game/roulette/mbRouletteManager.h"

#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/Mission.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/gui3d/common/cCommon.h"
#include "game/gui3d/parts/mbAudioStore.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "game/model/cMissionData.h"
#include "game/network/RequestHelper.h"
#include "game/roulette/RouletteIcons.h"
#include "game/roulette/RouletteListeners.h"
#include "game/roulette/RouletteRequestWait.h"
#include "game/roulette/RouletteSteps.h"
#include "game/roulette/cResultRoulette.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cFade.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cStartupBundles.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using Tovrin1::Duel::cResultRoulette;
using Tovrin1::GM::cBattleParam;

TAVRO_REGISTER_SCRIPT_CLASS(mbRouletteManager, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbRouletteManager::m_ChargeMode>();
}

// Defined here because the header only forward-declares cResultRoulette, and building or
// destroying the m_Roulette member can need the full type.
mbRouletteManager::mbRouletteManager() = default;
mbRouletteManager::~mbRouletteManager() = default;

void mbRouletteManager::Start() {
    GameObject::Create(System::String(u"GuiRoot"));
    // Opened by itself in the editor, the scene has had no boot to set the game's parameters and common parts up.
    if (TavroEngine::Application::isEditor()) {
        Tovrin1::Sys::cParam::Setup();
        Tovrin1::Common::cCommon::Setup();
    }
    // Without a handed-over draw the scene runs on a sample one, with its rarest and product items
    // cleared. This must come before loadIcons, which reads RouletteData.
    if (RouletteData == nullptr) {
        RouletteData = cResultRoulette::debugDataCreate();
        RouletteData->RarestItem = nullptr;
        RouletteData->ProductItem = nullptr;
    }
    loadIcons();
    // Replaces whatever NextScene was handed over, for the paid roulette under this debug menu.
    if (Tovrin1_Debug::cDebugSetting::isQRTMenu() && m_ChargeMode)
        NextScene = "QRT_MainMenu";
}

void mbRouletteManager::Update() {
    using Tovrin1::Sys::cResources;
    // The closing phase spans several frames: the first starts the unload and returns, later ones
    // wait for it, and the last changes scene. m_StartedUnloadAssets keeps the unload from being
    // requested again while waiting.
    if (m_Finalized) {
        if (!m_StartedUnloadAssets) {
            cResources::UnloadUnusedAssets();
            m_StartedUnloadAssets = true;
            return;
        }
        if (cResources::IsUnloadUnusedAssets())
            return;
        // Cleared first: the change is asked for once even if the request itself fails.
        m_Finalized = false;
        Tovrin1::Sys::cSceneManager::ChangeScene(NextScene, false, true);
        return;
    }
    if (m_Roulette != nullptr) {
        m_Roulette->update();
        if (m_Roulette->IsEnd()) {
            // NextScene doubles as the sign of a real run: while it still holds "00Entry" no
            // mission is closed. A raid run sets "QRT_MainMenu", so its mission is closed here.
            if (NextScene != DEFAULT_NEXT_SCENE && !m_ChargeMode) {
                cBattleParam::MissionClear();
                cBattleParam::MissionEnd();
            }
            m_Roulette->Finalize();
            m_Roulette = nullptr;
            const Obj<TavroEngine::Transform> t = transform();
            // Counts down so that removing a child cannot shift the indexes still to be visited.
            for (int32_t i = t->childCount() - 1; i >= 0; --i)
                TavroEngine::Object::Destroy(t->GetChild(i)->gameObject());
            // Initialize may have put the store on this very object. Destroying it then would take
            // the manager away before it could unload and change scene.
            if (AudioStore != nullptr && AudioStore->gameObject() != gameObject())
                TavroEngine::Object::Destroy(AudioStore->gameObject());
            AudioStore = nullptr;
            Finalize();
            m_Finalized = true;
        }
    }
    if (Fade != nullptr)
        Fade->Update();
    // m_Initializaed stays true after the roulette ends. Without it, the cleared m_Roulette would
    // make this condition hold again and a second roulette would be built during the closing
    // phase.
    if (m_Roulette == nullptr && !Tovrin1::Sys::cIconManager::IsLoading() && !m_Initializaed) {
        m_Initializaed = true;
        Initialize();
    }
}

void mbRouletteManager::Initialize() {
    m_Roulette = MakeRef<cResultRoulette>(RouletteData, m_ChargeMode);
    // A store placed in the scene is preferred; if the object or its component is missing, one is
    // added to the manager's own object so that playSe has a target.
    if (const Obj<GameObject> audio = GameObject::Find(System::String(u"RouletteAudio")); audio != nullptr)
        AudioStore = audio->GetComponent<Tovrin1::Common::mbAudioStore>();
    if (AudioStore == nullptr)
        AudioStore = gameObject()->AddComponent<Tovrin1::Common::mbAudioStore>();
    Fade = std::make_shared<Tovrin1::Sys::cFade3D>();
    Fade->fadeSet(TavroEngine::Color(0, 0, 0, 1), 0.5f);
    if (const Obj<GameObject> plane = Fade->obj(); plane != nullptr) {
        // The plane is the screen's size: placed from the canvas's middle it covers a screen of any width (placed
        // from the left edge, a wide screen's right strip stayed bright behind the tutorial and payment windows).
        Tovrin1::Sys::cLayout::SetPosition(plane->transform(), Tovrin1::Sys::eLayout::CENTER, 426, 320, -600);
        // The plane starts hidden and stays so until something activates it.
        plane->SetActive(false);
    }
}

// Works on static data, so it can run before the scene exists, as the raid sequence does; Start
// then calls it again. With no draw, the mission's and the definite rewards are still registered.
void mbRouletteManager::loadIcons() {
    if (RouletteData != nullptr) {
        Tovrin1::Duel::RouletteIcons::loadIcon(RouletteData->ProductItem.get());
        for (const auto& item : RouletteData->NormalItems)
            Tovrin1::Duel::RouletteIcons::loadIcon(item.get());
        for (const auto& item : RouletteData->Treasures)
            Tovrin1::Duel::RouletteIcons::loadIcon(item.get());
        if (RouletteData->RareDrops != nullptr)
            for (const auto& item : *RouletteData->RareDrops)
                Tovrin1::Duel::RouletteIcons::loadIcon(item.get());
    }
    // The mission's recommended first reward, which the treasure panel shows on the roulette's window.
    if (const auto& mission = Tovrin1::GM::cMissionData::instance(); mission != nullptr && mission->row != nullptr)
        if (const auto& first = mission->row->RecommendFromFirstReward;
            first != nullptr && first->ItemType != GameEnum::Item::None && first->AssetName().has_value())
            Tovrin1::Sys::cIconManager::RegistLoad(*first->AssetName());
    if (const auto definite = cMissionEndBridge::getDefiniteReward(); definite != nullptr)
        for (const auto& item : *definite)
            Tovrin1::Duel::RouletteIcons::loadIcon(item.get());
}

// Silent while there is no store, which is the case after Finalize.
void mbRouletteManager::playSe(const std::string& name) {
    if (AudioStore != nullptr)
        AudioStore->playOneShot(System::String::FromUTF8(name));
}

// Leaves NextScene alone because Update still needs it for the change after the unload. Clearing
// RouletteData also stops the overlay in OnGUI during those last frames.
void mbRouletteManager::Finalize() {
    RouletteData = nullptr;
    AudioStore = nullptr;
    if (Fade != nullptr)
        Fade->Destroy();
    Fade = nullptr;
}

// Indexes 0, 2 and 5 give "Stop at A C F"; an empty list gives just "Stop at".
std::string mbRouletteManager::candidateText(const Tovrin1::GM::cRouletteData& data) {
    std::string text = "Stop at";
    for (const int64_t v : data.StoppableIndexes) {
        text += ' ';
        text += char(65 + v);
    }
    return text;
}

void mbRouletteManager::OnGUI() {
    if (RouletteData == nullptr || !Tovrin1_Debug::cDebugSetting::isRouletteCandidateShow())
        return;
    Tovrin1::Sys::cLayout::GUILayoutRight();
    // The overlay's box text is large; the skin's own box style is put back afterwards, so the other overlays
    // keep theirs.
    const Obj<TavroEngine::GUISkin> skin = TavroEngine::GUI::skin();
    const Ref<TavroEngine::GUIStyle> box = skin != nullptr ? skin->box() : nullptr;
    // With no skin or box style there is nothing to enlarge or restore, so the text is drawn in
    // the default style.
    if (box == nullptr) {
        TavroEngine::GUI::Box(TavroEngine::Rect(605, 32, 240, 40),
                              System::String::FromUTF8(candidateText(*RouletteData)));
        return;
    }
    // Must be made before the font size changes, since it carries the earlier size back into the
    // skin.
    const Ref<TavroEngine::GUIStyle> kept = MakeRef<TavroEngine::GUIStyle>(box.Get());
    box->set_fontSize(24);
    TavroEngine::GUI::Box(TavroEngine::Rect(605, 32, 240, 40),
                          TavroEngine::GUIContent::Temp(System::String::FromUTF8(candidateText(*RouletteData))).Get(),
                          box.Get());
    skin->m_box = kept;
}

namespace Tovrin1::Duel {

// Each pass of the loop uses a new listener, so the flags of a failed attempt cannot leak into the
// next. A failure waits for its message, after which IsRetry decides between another request and
// leaving the loop.
IEnumerator cRaidRoulette::Sequence() {
    gv* g = gv::Instance();
    const NString raid_id =
        g != nullptr && g->SelectedRunningRaidData != nullptr ? g->SelectedRunningRaidData->UserRaidId : NString();
    std::shared_ptr<cRaidRewardListener> listener;
    while (true) {
        Tovrin1::Duel::ShowRouletteLoading(true);
        listener = std::make_shared<cRaidRewardListener>();
        Tovrin1::Network::RequestHelper::addRaidReward(listener, raid_id, NString());
        while (!listener->IsEnd)
            co_yield nullptr;
        if (!listener->IsSuccess) {
            Tovrin1::Duel::ShowRouletteLoading(false);
            ROULETTE_RUN(WaitForFailureMessage());
        }
        if (listener->IsRetry)
            continue;
        break;
    }
    // Cancelling ends the sequence with no scene change, and is tested before the error branch so
    // that it does not lead to the title.
    if (listener->IsCancel)
        co_return;
    if (!listener->IsSuccess) {
        Logger::error("addRaidReward error! " + std::to_string(listener->ErrorCode));
        MenuHelper::changeSceneTitle();
        co_return;
    }
    cMissionStartBridge::setUICommonCameraDepth();
    // Set before loadIcons, which takes the items from this field.
    mbRouletteManager::RouletteData = listener->RouletteData;
    mbRouletteManager::loadIcons();
    while (Tovrin1::Sys::cIconManager::IsLoading())
        co_yield nullptr;
    mbRouletteManager::NextScene = "QRT_MainMenu";
    Tovrin1::Sys::cScreen::FadeSet(1.0f);
    if (gv* gg = gv::Instance(); gg != nullptr)
        gg->ReturnMenu = std::string("Menu_Mission_RaidHistory");
    Tovrin1::Sys::cSceneManager::ChangeScene("Roulette", false, false);
}

} // namespace Tovrin1::Duel
