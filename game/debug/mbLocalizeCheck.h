#pragma once

// The localisation checker ("LocalizeTest", from the boot scene's debug entry): loads the early and the main
// localisation dictionaries, then pages through every key of either (three columns of ten keys, a slider over the
// columns) and shows a key's text in the 2D layer's dialog window. "EXIT" puts the main dictionary back and returns
// to the boot scene. The paging rules are pure functions (tested as tables). Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/IEnumerator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tovrin1::Common {
class cCommonDialog;
}

class mbLocalizeCheck : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbLocalizeCheck, TavroEngine::ScriptBehaviour)
public:
    enum class eStat : int32_t { SELECT_DIC = 0, SELECT_KEY = 1, SHOW_TEXT = 2 };
    static constexpr int32_t KEYS_PER_COLUMN = 10, COLUMNS = 3, LABEL_LENGTH = 40;

    // The largest column index of `count` keys.
    static int32_t ColumnMax(int32_t count) { return count / KEYS_PER_COLUMN; }
    // The keys of column `column` of the page whose first column is `top` (the slider, truncated): [first, end).
    static std::pair<int32_t, int32_t> ColumnKeys(float top, int32_t column, int32_t count);
    // A key cut to its first `len` characters.
    static std::u16string adjustLength(const std::u16string& org, int32_t len);

    void Start();
    void OnGUI();
    eStat stat() const { return m_stat; }
    bool isReady() const { return m_isReady; }
    int32_t num() const { return m_num; }
    float columnTop() const { return m_columnTop; }
    int32_t keyCount() const { return m_max; }

    void selectDic(bool main);
    void selectKey(int32_t num);
    void showText();
    void exit();

private:
    static IEnumerator StartSeq(Obj<mbLocalizeCheck> self);
    void deleteDialogObj();
    void returnToKeys();

    Ref<Localization::CSVDictionary> m_earlyDic, m_mainDic, m_dic;
    std::vector<System::String> m_keys;
    Ref<Tovrin1::Common::cCommonDialog> m_dialog;
    Obj<TavroEngine::GameObject> m_dialogObj;
    eStat m_stat = eStat::SELECT_DIC;
    bool m_isReady = false;
    int32_t m_max = 0;
    float m_columnTop = 0;
    int32_t m_columnMax = 0;
    int32_t m_num = 0;
};
