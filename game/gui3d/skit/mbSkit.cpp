/*
 * Drives the story chat from one coroutine: sequence() walks through the steps from choosing a
 * skit to changing the scene and yields a frame wherever it waits for loading, an animation, a tap
 * or the skip button. Without a skit in the static SkitData, a second coroutine fills the
 * selection lists that OnGUI() draws, and m_Debug holds both coroutines until startSelected()
 * lowers it. The list of bundles is made once from m_SkitData and serves both loading and release,
 * so the skit has to be set before the list is first asked for.
 */
#include "game/gui3d/skit/mbSkit.h"

#include "engine/core/log/Log.h"
#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUILayout.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Transform.h"
#include "game/duel/Common.h"
#include "game/gui3d/parts/mbAudioStore.h"
#include "game/gui3d/parts/mbAudioStore.h"
#include "game/gui3d/skit/mbChatComponents.h"
#include "game/sys/cAtlas.h"
#include "game/gui3d/common/cCommon.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cStartupBundles.h"

namespace Tovrin1::Skit {

using TavroEngine::GameObject;
using TavroEngine::Rect;

// These names tie the fields to the values stored with the scene. An atlas or sound store left
// unset stays null, which sequence() and playSe() check for.
TAVRO_REGISTER_SCRIPT_CLASS(mbSkit, "Tovrin1.Skit", "Tovrin1.dll") {
    klass.Field<&mbSkit::DebugStart>().Attribute("TavroEngine.SerializeField");
    klass.Field<&mbSkit::m_SkitAtlas>().Attribute("TavroEngine.SerializeField");
    klass.Field<&mbSkit::m_AudioStore>().Attribute("TavroEngine.SerializeField");
}

std::string mbSkit::BackAssetName() const {
    if (m_SkitData == nullptr || m_SkitData->map_id == eMap::None)
        return {};
    const std::string map = cSkitUtility::mapName(m_SkitData->map_id);
    // A map without a name gives an empty string rather than the bare prefix, so the callers'
    // empty() test covers that case too.
    return map.empty() ? std::string() : BACK_BUNDLE_PREFIX + map;
}

// The flag, not the list's content, records that the work is done, because a skit without a
// backdrop rightly leaves the list empty. A call made before m_SkitData is set would therefore fix
// the list as empty for the rest of this object's life.
const std::vector<std::string>& mbSkit::createAssetList() {
    if (!m_assetListMade) {
        m_assetListMade = true;
        const std::string back = BackAssetName();
        if (!back.empty())
            m_AssetList.push_back(back);
    }
    return m_AssetList;
}

void mbSkit::loadAssetBundle() {
    const std::vector<std::string>& list = createAssetList();
    if (!list.empty())
        Sys::cResources::RegistAssetBundleLoad(list);
}

bool mbSkit::isLoading() { return Sys::cResources::IsLoading(); }

void mbSkit::releaseAssetBundle() {
    if (!m_AssetList.empty())
        Sys::cResources::RemoveAssetBundle(m_AssetList);
}

void mbSkit::playSe(const std::string& name) {
    if (m_AudioStore != nullptr)
        m_AudioStore->playOneShot(System::String::FromUTF8(name));
}

// With no map, BackAssetName() is empty, so the test skit runs without any backdrop bundle.
void mbSkit::setupTestData() { SkitData = MakeRef<cSkitData>(0, eMap::None); }

Obj<mbSkit> mbSkit::startSkit() {
    if (SkitData == nullptr)
        return nullptr;
    // The sequence scales the scene object for the layout once it has loaded; scaling here as well would apply the
    // layout's scale twice.
    Obj<GameObject> obj = GameObject::Create(System::String::FromUTF8(SCENE_NAME));
    return obj->AddComponent<mbSkit>();
}

void mbSkit::Start() { StartCoroutine(sequence()); }

// An index outside the list leaves SkitData as it was, but m_Debug is lowered in either case,
// which ends both waiting coroutines.
void mbSkit::startSelected() {
    if (m_DebugSelect >= 0 && size_t(m_DebugSelect) < m_SkitList.size())
        SkitData = MakeRef<cSkitData>(m_SkitList[size_t(m_DebugSelect)], m_MapID);
    m_Debug = false;
}

void mbSkit::OnGUI() {
    if (!m_Debug)
        return;
    using TavroEngine::GUI;
    using TavroEngine::GUILayout;
    Sys::cLayout::GUILayoutLeft();
    const int32_t count = int32_t(m_DebugViewList.size());
    // Up to 16 rows need no bar. With 20 rows the range ends at 32 * 20 - 480 = 160, and the
    // offset moves the grid up inside its area.
    if (count > 16)
        m_DebugListScroll =
            GUI::VerticalScrollbar(Rect(256, 48, 32, 576), m_DebugListScroll, 64, 0, float(32 * count - 480));
    const auto skin = GUI::skin();
    TavroEngine::GUIStyle* toggle = skin != nullptr ? skin->toggle().Get() : nullptr;
    GUILayout::BeginArea(Rect(280, 64, 640, 640));
    m_DebugSelect = GUI::SelectionGrid(Rect(0, -m_DebugListScroll, 640, float(32 * count)), m_DebugSelect,
                                       m_DebugViewList, 1, toggle);
    GUILayout::EndArea();
    // The row index can be cast straight to eMap because selectSkit() fills the map list from
    // value 0 upwards without gaps.
    m_MapID = eMap(GUI::SelectionGrid(Rect(512, 64, 640, 32 * 25), int32_t(m_MapID), m_DebugMapList, 1, toggle));
    if (GUI::Button(Rect(0, 0, 256, 64), System::String(u"開始")))
        startSelected();
}

IEnumerator mbSkit::selectSkit() {
    m_SkitList = cSkitUtility::searchSkitList();
    if (m_SkitList.empty()) {
        m_Debug = false;
        if (SkitData == nullptr)
            setupTestData();
        co_return;
    }
    m_Debug = true;
    m_DebugViewList.clear();
    // One entry per skit in the same order, so the row chosen in the grid is also the index into
    // m_SkitList.
    for (int32_t skit : m_SkitList)
        m_DebugViewList.push_back(cSkitUtility::skitKey(skit));
    m_DebugMapList.clear();
    for (int32_t map = 0; map < int32_t(eMap::Max); ++map)
        m_DebugMapList.push_back(System::String::FromUTF8(cSkitUtility::mapName(eMap(map))));
    while (m_Debug)
        co_yield nullptr;
    if (SkitData == nullptr)
        setupTestData();
}

IEnumerator mbSkit::sequence() {
    if (SkitData == nullptr) {
        m_step = eStep::Selecting;
        // Raised before the coroutine starts, because selectSkit() lowers it again when it finds
        // no skits. Raising it afterwards would undo that and leave the player with an empty
        // selector.
        m_Debug = true;
        StartCoroutine(selectSkit());
        while (m_Debug)
            co_yield nullptr;
    }
    m_step = eStep::Loading;
    // A skit already set on the object wins over the static one. This has to come before
    // loadAssetBundle(), which derives the bundle name from m_SkitData.
    if (m_SkitData == nullptr)
        m_SkitData = SkitData;
    loadAssetBundle();
    while (isLoading())
        co_yield nullptr;

    const std::string back = BackAssetName();
    if (!back.empty()) {
        const Obj<GameObject> prefab =
            Sys::cResources::Load(BACK_PREFAB_FOLDER + back + ".prefab").template As<GameObject>();
        if (prefab != nullptr)
            m_BackAtlas = prefab->GetComponent<mbAtlas>();
    }
    if (m_SkitAtlas != nullptr)
        m_SkitAtlasManager = MakeRef<Sys::cAtlasManager>(m_SkitAtlas);
    if (DebugStart) {
        Sys::cParam::Setup();
        Tovrin1::Common::cCommon::Setup();
        // Scene names are case-sensitive here: the boot scene is "00Entry".
        NextScene = DEBUG_NEXT_SCENE;
    }

    m_step = eStep::Building;
    Sys::cLayout::SetScale(transform());
    m_SkitData->loadCharacter();
    while (Sys::cIconManager::IsLoading())
        co_yield nullptr;

    const Obj<mbSkit> self(this);
    m_Charcter = mbChatCharacter::createObj(self);
    m_Scenery = mbChatScenery::createObj(self);
    m_Attachment = mbChatAttachment::createObj(self);
    m_Window = mbChatWindow::createObj(self);
    Sys::cScreen::FadeIn();
    // Gives the new components a frame of their own before the scenery is told to open.
    co_yield nullptr;

    m_step = eStep::Opening;
    m_Scenery->open();
    while (m_Scenery->isOpening() && !m_Attachment->isSkipped())
        co_yield nullptr;

    const size_t lines = m_SkitData->single_datas.size();
    // A skip during the backdrop's opening passes over the lines altogether: window and portraits
    // are never opened, and m_line keeps its initial -1.
    if (!m_Attachment->isSkipped()) {
        m_Window->open();
        m_Charcter->open();
        m_step = eStep::Lines;
        for (size_t i = 0; i < lines; ++i) {
            const cPhraseData& line = m_SkitData->single_datas[i];
            m_line = int32_t(i);
            m_Charcter->changeCharacter(line.character_id);
            m_Window->setCharacter(line.character_id);
            m_Window->setText(line.phrase);
            // What the window shows, one log line each, so a run's log tells which lines a player saw.
            PrintfConsole("mbSkit: line %zu of %zu, %s: %s\n", i + 1, lines,
                          cSkitUtility::getCharacterName(line.character_id).ToUTF8().c_str(),
                          line.phrase.Replace(u'\n', u' ').ToUTF8().c_str());
            while (!Duel::Common::anywhereClick() && !m_Attachment->isSkipped())
                co_yield nullptr;
            // A tap and a skip can end the wait in the same frame. The skip wins, and no tap sound
            // is played.
            if (m_Attachment->isSkipped())
                break;
            playSe(TAP_SE);
            PrintfConsoleTrace("mbSkit: line %zu tapped on\n", i + 1);
            // Without this frame the next line would test the very same tap again, and one tap
            // could run through all the remaining lines.
            co_yield nullptr;
        }
        m_Window->close();
    }
    // m_line is a zero-based index: a skip on the third line logs 2 + 1 = 3, one during the
    // opening -1 + 1 = 0.
    if (m_Attachment->isSkipped())
        PrintfConsole("mbSkit: skipped after %d of %zu lines\n", m_line + 1, lines);

    m_step = eStep::Closing;
    m_Scenery->close();
    m_Charcter->close();
    m_Attachment->close();
    // All the closing animations already run side by side, so these waits in a row last as long as
    // the slowest of the three, not their sum.
    while (m_Scenery->isClosing())
        co_yield nullptr;
    while (m_Charcter->isClosing())
        co_yield nullptr;
    while (m_Window->isClosing())
        co_yield nullptr;

    // Released after the closing waits, since the plates are still moving out until then.
    releaseAssetBundle();
    co_yield nullptr;
    m_step = eStep::Done;
    PrintfConsole("mbSkit: on to %s\n", NextScene.empty() ? "(none)" : NextScene.c_str());
    if (NextScene.empty()) {
        // Nobody said where to go on: back to the boot scene rather than staying on an empty screen.
        ErrorString("mbSkit: NextScene was never set; returning to the boot scene");
        NextScene = DEBUG_NEXT_SCENE;
    }
    Sys::cSceneManager::ChangeScene(NextScene, true, true);
}

} // namespace Tovrin1::Skit
