#pragma once

// The support view at the start of a chase stage, after the goal presentation: first the supporter's skills (a
// caption, the supporter's icon and a row per skill), then the special abilities of the bike and the weapon
// against the stage's enemies (a caption and a row per description, plates widened to the longer text). Each list
// opens over 0.25 s, holds (1 s, 1.5 s for the specials), closes over 0.25 s, and then the view removes itself.
// Built from bars, icons and texts; no prefab. The mission goal view makes it when its intro ends. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/IEnumerator.h"

#include <cstdint>
#include <vector>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Chase {

class mbSupportView : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbSupportView, TavroEngine::ScriptBehaviour)
public:
    static constexpr float OpenTime = 0.25f, WaitTimeForSupport = 1.0f, WaitTimeForAntiEnemy = 1.5f, CloseTime = 0.25f;
    // The layout y of row i of n: 68 apart, centred on 314.
    static float RowY(int32_t i, int32_t n) { return 314 - 34 * float(n - 1) + 68 * float(i); }

    // Null when the stage has neither support skills nor a special description.
    static Obj<mbSupportView> createObj();
    void Start();
    void createView();
    IEnumerator sequence();

    Obj<TavroEngine::GameObject> m_CaptionWindow;
    Obj<TavroEngine::GameObject> m_SupporterIcon;
    std::vector<Obj<TavroEngine::GameObject>> m_SupportWindows, m_SupportIcons, m_SupportTexts;
    int32_t m_SupportNum = 0;
    Obj<TavroEngine::GameObject> m_SpecialCaptionWindow;
    std::vector<Obj<TavroEngine::GameObject>> m_SpecialWindows, m_SpecialIcons, m_SpecialTexts;
    int32_t m_SpecialNum = 0;
    float m_Time = 0;
    // The width of the special plates.
    float specialWidth = 0;

private:
    void ShowSupport(float r);
    void ShowSpecial(float r);
};

} // namespace Tovrin1::Chase
