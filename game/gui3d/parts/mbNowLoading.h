#pragma once

// The loading window: a persistent small window reading NOW LOADING in the bitmap string's HTECHNO2 font with three
// dots appearing one by one, widened in the percentage variant to show the progress as a whole percentage. Made on
// the first Instance() (an object kept across scenes with a second 2D-layer camera of depth 130); Open and Close
// only activate and deactivate it. The shown percentage never falls: a value below the last one is ignored.
// Main thread only.

#include "engine/script/Obj.h"
#include "game/data/util/GameObjectUtils.h"

#include <array>
#include <string>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Common {

class cCommonString;

class mbNowLoading : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbNowLoading, MyScriptBehaviour)
public:
    static constexpr int32_t TEXTS = 5;
    static constexpr int32_t WIDTH_PERCENT = 520, WIDTH_PLAIN = 400, HEIGHT = 80;
    static constexpr int32_t WINDOW_Y = 280, TEXT_X = 48, TEXT_Y = 304, PERCENT_X = 638;
    static constexpr float WINDOW_Z = -999, TEXT_Z = -1000, CAMERA_DEPTH = 130;
    static constexpr const char* TEXT[4] = {"NOW[w12]LOADING", ".", ".", "."};

    static Obj<mbNowLoading> Instance();
    static Obj<mbNowLoading> instance() { return s_Instance; }
    static void Open(bool wp);
    static void Close();
    static bool withProgress() { return s_withProgress; }

    void SetProgress(float p);
    void SetupWindow();

    // The window's left edge for the variant: (853 - width) / 2 in whole units.
    static int32_t WindowX(bool wp) { return (853 - (wp ? WIDTH_PERCENT : WIDTH_PLAIN)) / 2; }
    // The percentage text of a progress value ("##0%": 0.5 gives "50%").
    static std::string PercentText(float p);

    Obj<TavroEngine::GameObject> m_Window;
    std::array<Obj<TavroEngine::GameObject>, TEXTS> m_Texts{};
    std::array<float, TEXTS> m_TextWidth{};
    float m_Time = 0;
    float m_Progress = -1;

private:
    void Awake();
    void Update();
    void ResetProgress();
    // Under the window's root with the layout's scale (once per object), then at a design point.
    void attach(const Obj<TavroEngine::GameObject>& obj);
    void place(const Obj<TavroEngine::GameObject>& obj, float x, float y, float z);

    Ref<cCommonString> m_gen;

    static inline Obj<mbNowLoading> s_Instance;
    static inline bool s_withProgress = false;
};

} // namespace Tovrin1::Common
