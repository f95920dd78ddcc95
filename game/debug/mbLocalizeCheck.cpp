/*
 * Walks the user through three immediate-mode screens: choose a dictionary, choose a key, read its
 * text. Start launches a coroutine that captures both dictionaries and builds the dialog, and
 * OnGUI draws nothing until that coroutine has set m_isReady. From then on m_stat picks the
 * screen. selectDic fills the key list and the paging limits that the other two screens index,
 * while selectKey, PREV and NEXT rebuild one dialog object through showText. That object lives
 * outside the immediate-mode GUI, so leaving the text screen has to delete it.
 */
#include "game/debug/mbLocalizeCheck.h"

#include "engine/gui/api/GUILayout.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Resources.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cStartupBundles.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using TavroEngine::GUILayout;
using CSVDictionary = Localization::CSVDictionary;

namespace {
const Ref<CSVDictionary>& Dic(const Ref<CSVDictionary>& d) {
    return d;
}
} // namespace

std::pair<int32_t, int32_t> mbLocalizeCheck::ColumnKeys(float top, int32_t column, int32_t count) {
    // The slider value is truncated before the column is added, and both ends are capped at count.
    // With 35 keys and top 2.7, column 1 gives [30, 35), and column 2 would start at 40, which is
    // cut to the empty range [35, 35).
    const int32_t first = std::min(count, (int32_t(top) + column) * KEYS_PER_COLUMN);
    return {first, std::min(count, first + KEYS_PER_COLUMN)};
}

std::u16string mbLocalizeCheck::adjustLength(const std::u16string& org, int32_t len) {
    // Sizes are in UTF-16 units; a key no longer than len comes back whole.
    return int32_t(org.size()) > len ? org.substr(0, size_t(len)) : org;
}

void mbLocalizeCheck::Start() {
    m_isReady = false;
    m_stat = eStat::SELECT_DIC;
    StartCoroutine(StartSeq(Obj<mbLocalizeCheck>(this)));
}

// Static with its own handle on the component, so that after each wait it can test whether the
// component still exists before touching its fields.
IEnumerator mbLocalizeCheck::StartSeq(Obj<mbLocalizeCheck> self) {
    if (const Obj<TavroEngine::TextAsset> early =
            TavroEngine::Resources::Load<TavroEngine::TextAsset>(System::String(u"Text/EarlyLocalization")))
        Localization::LoadCSV(early);
    // Taken before Setup runs, because the same accessor is read again below for the main
    // dictionary.
    self->m_earlyDic = Localization::dictionary();
    Tovrin1::Sys::cLocalization::Setup();
    while (self != nullptr && !Tovrin1::Sys::cLocalization::IsDone())
        co_yield nullptr;
    if (self == nullptr)
        co_return;
    self->m_mainDic = Localization::dictionary();
    self->m_dialog = MakeRef<Tovrin1::Common::cCommonDialog>(Tovrin1::Sys::cTextObjParam());
    self->m_isReady = true;
}

void mbLocalizeCheck::selectDic(bool main) {
    m_dic = main ? m_mainDic : m_earlyDic;
    m_keys.clear();
    if (const Ref<CSVDictionary> dic = Dic(m_dic))
        for (const auto& [key, value] : *dic)
            m_keys.push_back(key);
    m_max = int32_t(m_keys.size());
    m_columnMax = ColumnMax(m_max);
    // The column carries over between dictionaries, so it is pulled back into the new one's range:
    // from column 40, a switch to 57 keys gives m_columnMax 5 and the page opens at column 5.
    m_columnTop = std::clamp(m_columnTop, 0.0f, float(m_columnMax));
    m_stat = eStat::SELECT_KEY;
}

void mbLocalizeCheck::selectKey(int32_t num) {
    m_num = num;
    showText();
    m_stat = eStat::SHOW_TEXT;
}

void mbLocalizeCheck::deleteDialogObj() {
    if (m_dialogObj != nullptr)
        Tovrin1::Sys::cMisc::DestroyObj(m_dialogObj);
    m_dialogObj = nullptr;
}

void mbLocalizeCheck::showText() {
    // Goes first so that the early returns below leave no text of the previous key on screen.
    deleteDialogObj();
    const Ref<CSVDictionary> dic = Dic(m_dic);
    if (dic == nullptr || m_num < 0 || m_num >= m_max || m_dialog == nullptr)
        return;
    Ref<Localization::Row> row;
    if (!dic->TryGetValue(m_keys[size_t(m_num)], row) || row == nullptr || row->Length() == 0)
        return;
    m_dialogObj = m_dialog->generateObj((*row)[0], 0, 0, Tovrin1::Sys::eOriginIs(6), Tovrin1::Common::eWindowType(0));
    if (m_dialogObj != nullptr && Tovrin1::Sys::cLayout::instance() != nullptr) {
        Tovrin1::Sys::cLayout::SetPosition(m_dialogObj->transform(), Tovrin1::Sys::eLayout::CENTER, 446, 100, -100);
        Tovrin1::Sys::cLayout::SetScale(m_dialogObj->transform());
    }
}

void mbLocalizeCheck::returnToKeys() {
    // Reopens the list at the column holding the last viewed key, which PREV and NEXT may have
    // moved: key 27 gives column 2, so the page starts with keys 20 to 29.
    m_columnTop = float(m_num / KEYS_PER_COLUMN);
    deleteDialogObj();
    m_stat = eStat::SELECT_KEY;
}

void mbLocalizeCheck::exit() {
    deleteDialogObj();
    if (const Ref<CSVDictionary> main = Dic(m_mainDic))
        Localization::set_dictionary(main);
    Tovrin1::Sys::cSceneManager::ChangeScene("00Entry", false, false);
}

void mbLocalizeCheck::OnGUI() {
    if (!m_isReady)
        return;
    Tovrin1::Sys::cLayout::GUILayoutCenter();
    const TavroEngine::GUILayoutOptions big = {GUILayout::Width(100), GUILayout::Height(100)};
    switch (m_stat) {
    case eStat::SELECT_DIC:
        GUILayout::BeginHorizontal();
        GUILayout::BeginVertical();
        if (GUILayout::Button(System::String(u"EXIT"), big))
            exit();
        GUILayout::EndVertical();
        GUILayout::BeginVertical();
        if (GUILayout::Button(System::String(u"MainDic"), big))
            selectDic(true);
        if (GUILayout::Button(System::String(u"EarlyDic"), big))
            selectDic(false);
        GUILayout::EndVertical();
        GUILayout::EndHorizontal();
        break;
    case eStat::SELECT_KEY: {
        GUILayout::BeginHorizontal();
        GUILayout::BeginVertical();
        if (GUILayout::Button(System::String(u"EXIT"), big))
            exit();
        if (GUILayout::Button(System::String(u"RETURN"), big))
            m_stat = eStat::SELECT_DIC;
        GUILayout::EndVertical();
        GUILayout::BeginVertical();
        GUILayout::BeginHorizontal();
        // RETURN above or a key press in an earlier column changes m_stat, and the test then drops
        // the remaining columns; the End calls below still run, so the layout groups stay paired.
        for (int32_t column = 0; column < COLUMNS && m_stat == eStat::SELECT_KEY; ++column) {
            const auto [first, end] = ColumnKeys(m_columnTop, column, m_max);
            GUILayout::BeginVertical({GUILayout::Width(240)});
            for (int32_t i = first; i < end; ++i) {
                const std::u16string label(m_keys[size_t(i)].View());
                if (GUILayout::Button(System::String(adjustLength(label, LABEL_LENGTH)),
                                      {GUILayout::Height(53), GUILayout::Width(240)})) {
                    selectKey(i);
                    break;
                }
            }
            GUILayout::EndVertical();
        }
        GUILayout::EndHorizontal();
        GUILayout::BeginHorizontal();
        GUILayout::Label(System::String::FromUTF8(std::to_string(int32_t(m_columnTop)) + ":"), {GUILayout::Width(42)});
        m_columnTop = GUILayout::HorizontalSlider(m_columnTop, 0, float(m_columnMax),
                                                  {GUILayout::Width(500), GUILayout::Height(53)});
        GUILayout::EndHorizontal();
        GUILayout::EndVertical();
        GUILayout::EndHorizontal();
        break;
    }
    case eStat::SHOW_TEXT:
        GUILayout::BeginHorizontal();
        GUILayout::BeginVertical();
        if (GUILayout::Button(System::String(u"EXIT"), big))
            exit();
        if (GUILayout::Button(System::String(u"RETURN"), big))
            returnToKeys();
        GUILayout::EndVertical();
        // Skipped once RETURN has switched to the key list in this same pass.
        if (m_stat == eStat::SHOW_TEXT) {
            GUILayout::BeginHorizontal();
            // The button is the left operand, so it is drawn at the first key too and merely does
            // nothing there.
            if (GUILayout::Button(System::String(u"PREV"), big) && m_num > 0) {
                --m_num;
                showText();
            }
            GUILayout::Label(System::String::FromUTF8("[" + std::to_string(m_num) + "]"), big);
            if (GUILayout::Button(System::String(u"NEXT"), big) && m_num < m_max - 1) {
                ++m_num;
                showText();
            }
            if (m_num >= 0 && m_num < m_max)
                GUILayout::Label(m_keys[size_t(m_num)]);
            GUILayout::EndHorizontal();
        }
        GUILayout::EndHorizontal();
        break;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(mbLocalizeCheck, "", "Tovrin1.dll") {}
