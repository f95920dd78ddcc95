#pragma once

// Two building blocks of the chase pause screens. mbVolumeSlider: one channel's volume (music, effects or voice) as
// a bar cut to the level and a knob at it; a finger on the bar (or in the 32-unit margins at its ends, which give 0
// and 100) sets the level, stores it in the settings and applies it every frame it is there, and a sample plays
// when the finger lifts. mbWideWindow: a window frame of five atlas pieces that spans the layout's screen width,
// with an optional localised main text and a title. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/ScriptableObject.h"
#include "engine/script/api/Vector2.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace TavroEngine {
class AudioClip;
class GameObject;
} // namespace TavroEngine

// A list of clips kept as an asset of its own (the voice slider's samples): an asset object, not a component, so
// an asset file can hold one and a prefab names it.
class cAudioClipObject : public TavroEngine::ScriptableObject {
    TAVRO_SCRIPT_CLASS(cAudioClipObject, TavroEngine::ScriptableObject)
public:
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> m_clip;
};

namespace Tovrin1::Chase {

class mbVolumeSlider : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbVolumeSlider, TavroEngine::ScriptBehaviour)
public:
    enum class eKind : int32_t { None = 0, Bgm = 1, Se = 2, Voice = 3 };
    static constexpr float BAR_LENGTH = 378, MARGIN = 32;

    static int32_t loadPercent(eKind kind);
    static void savePercent(eKind kind, int32_t percent);
    // The level a touch at bar-relative x gives for a bar `length` long with margins `margin`; none off the bar.
    static std::optional<int32_t> LevelAt(float dx, float length, float margin);
    static bool takeClickPoint(TavroEngine::Vector2& point);

    Obj<TavroEngine::GameObject> m_Frame, m_Knob, m_Bar;
    Obj<TavroEngine::AudioClip> m_tapSe;
    Obj<cAudioClipObject> m_sampleVoice;
    eKind m_Kind = eKind::None;
    int32_t m_Percent = 0;
    float m_LeftX = -134, m_RightX = 228, m_Height = 50, m_Length = 0;
    std::vector<TavroEngine::Vector2> m_DefaultUVs;
    bool m_prevFlag = false;

    void Awake();
    void Update();
    void updateBar();
    void playClickSe();
};

} // namespace Tovrin1::Chase

TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::Chase::mbVolumeSlider::eKind)

class mbWideWindow : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbWideWindow, TavroEngine::ScriptBehaviour)
public:
    static inline const char* WIN_GN01 = "win_gn01";
    static inline const char* WIN_GN02 = "win_gn02";
    static inline const char* WIN_GN03 = "win_gn03";
    static inline const char* WIN_GN04 = "win_gn04";
    static inline const char* WIN_GN05 = "win_gn05";

    Obj<TavroEngine::GameObject> m_topLeft, m_topCenter, m_topRight, m_middle, m_bottom;
    Obj<TavroEngine::GameObject> m_title, m_main_text;
    System::String m_main_string;
    float m_hei = 0;
    float TOP_CENTER_W = 0, TOP_LEFT_W = 0, TOP_RIGHT_W = 0, TOP_H = 0, MIDDLE_W = 0, MIDDLE_H = 0, BOTTOM_W = 0,
          BOTTOM_H = 0, TOP_CENTER_L = 0, TOP_CENTER_R = 0, MIN_H = 0;

    void Awake();
    void Start();
    void SetSize(float width, float height);
    void SetTitle(const System::String& text);
    void SetTitle(const Obj<TavroEngine::GameObject>& title);
};
