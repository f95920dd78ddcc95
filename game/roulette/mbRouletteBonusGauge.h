#pragma once

// The reward roulette's bonus gauge: the draw's bonus points counted into a gauge of MaxBonusPoint; when they
// overflow it the gauge reports Bonus (the roulette then brings the bonus items in), waits to be released (m_Wait),
// empties and fills again with the rest. While it exists the whole scene runs fast: time scale 4, 8 from the first
// touch, back to 1 when it is destroyed. The roulette model creates it (or takes the scene's "mbRouletteBonusGauge"),
// runs sequence() as a coroutine on it and watches m_Phase.
//
// The fill's arithmetic is cGaugeFill, so each frame's values can be checked alone. The gauge keeps the text it
// shows ("045/100") and its bar ratio, and draws them on the 2D layer: the frame "roulette_guage_frame", the bar
// "roulette_guage" whose mesh is cut to the fill (its fillable part runs from x 89 to 516 of its 605 units), the
// overflow flash "roulette_flash", the number in the roulette's digits, the mission's rank icon and the points still
// to add beside it. Sprites the atlases lack are left out (the values still run). Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/duel/mb2dMotion.h"
#include "game/model/cRouletteData.h"
#include "game/sys/cTextObj.h"
#include "platform/runtime/IEnumerator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"

namespace TavroEngine {
class Mesh;
}
class mbResultThrough;

namespace Tovrin1::Duel {

// One fill of the gauge: `add` points from `prev` over add / max x 5 seconds. The bar starts half a second after the
// count-down and so ends half a second after it.
struct cGaugeFill {
    static constexpr float MARGIN_TIME = 0.5f;

    // How the points split: the first fill, what is left after an overflow, and whether it overflows.
    struct Plan {
        int32_t add1 = 0, add2 = 0;
        bool isBonus = false;
    };
    // `add2` -1 marks the remainder's fill, which is not tested for an overflow again.
    static Plan plan(int32_t prev, int32_t max, int32_t addition, int32_t add2);

    void begin(int32_t prevValue, int32_t maxValue, int32_t additionValue, int32_t add);
    // One pass; `dt` is added to both clocks before every pass but the first. False once the bar has ended (that
    // pass still sets the values).
    bool pass(float dt, bool first);

    int32_t prev = 0, max = 0, addition = 0, add1 = 0;
    float endTime = 0, t1 = 0, t2 = 0;
    float elapsed = 0; // since the fill began, not clamped
    int32_t currentValue = 0, currentAdditionValue = 0;
};

class mbRouletteBonusGauge : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbRouletteBonusGauge, TavroEngine::ScriptBehaviour)
public:
    enum class ePhase : int32_t { None = 0, Open, BreakRank, Gauge, Flash, Bonus, ReGauge, End };

    // The bar's fillable part in its sprite's units.
    static constexpr float BAR_START = 89, BAR_LENGTH = 427, BAR_WIDTH = 605;

    static Obj<mbRouletteBonusGauge> createObj();
    // Builds the frame, bar, flash, wisp target and number (a gauge found in the scene keeps the parts it has) and
    // takes its values from the handed-over draw (mbRouletteManager::RouletteData) when there is one.
    void initialize();
    // Takes over the result screen's hand-over object (its rank icon, caption and black fade; without one it makes
    // a rank icon for the mission's rank) and the stage's burst effect.
    void setup(const Obj<mbResultThrough>& through, const Obj<TavroEngine::GameObject>& break_effect,
               const Obj<TavroEngine::GameObject>& wisp_prefab);
    void loadValues(const Tovrin1::GM::cRouletteData& data);
    bool IsSkipMode() const { return m_SkipMode; }
    // Hides every part while skipping (no points to add), shows them otherwise.
    void set_IsSkipMode(bool v);
    IEnumerator sequence();
    // The sequence as a coroutine on the gauge.
    void start() { StartCoroutine(sequence()); }
    void play() { m_Wait = false; }
    void skip();
    ePhase getPhase() const { return m_Phase; }
    bool isEnd() const { return m_Phase == ePhase::End; }
    // The bar at `value` (clamped to the capacity): its text, its fill ratio, the bar's mesh and the wisp target.
    void updateGauge(int32_t value);
    // The points still to add, beside the rank icon.
    void updateAdditionNumber();
    // `count` wisps copied from the wisp template at `source`, each flying from the points still to add to the
    // wisp target; they stay the gauge's children until they land. `offset` is not used.
    void EmitGlowtide(const Obj<TavroEngine::GameObject>& source, TavroEngine::Vector3 offset, int32_t count);
    void destroy();
    void Update();
    // The overflow's burst: the flash's picture growing out of its middle and gone (its own object, null without a
    // flash).
    Obj<mb2dExpand> burstFlash();

    // "045/100": both numbers in three digits.
    static std::string gaugeText(int32_t value, int32_t max);

    struct DigitGlyphs;

    bool m_IsBonus = false;
    bool m_Wait = false;
    bool m_Touched = false;
    bool m_SkipMode = false;
    int32_t m_CurrentValue = 0, m_PrevValue = 0, m_MaxValue = 0, m_AdditionValue = 0, m_CurrentAdditionValue = 0;
    ePhase m_Phase = ePhase::None;
    float m_Ratio = 0;

    Obj<TavroEngine::GameObject> m_Gauge, m_Frame, m_Bar, m_Flash, m_RankIcon, m_AdditionNumber;
    // The bar's value and the capacity ("045/100") in the bitmap font at size 24, starting at its point; and the
    // text it shows.
    Ref<Sys::cTextObj> m_SmallTextGen;
    Obj<TavroEngine::GameObject> m_CurrentNumber;
    std::string m_CurrentNumberText;
    Obj<TavroEngine::GameObject> m_WispPrefab, m_WispTarget, m_BreakEffect;
    // The duel result's hand-over object, when the roulette follows one.
    Obj<mbResultThrough> m_ThroughScript;
    // The effect riding the end of the fill: only a gauge found in the scene brings one.
    Obj<TavroEngine::GameObject> m_GaugeEffect;
    // The last overflow's burst (null once it has gone).
    Obj<mb2dExpand> m_FlashBurst;
    // The bar mesh's first texture coordinates, copied on the first cut.
    std::vector<TavroEngine::Vector2> m_DefaultUVs;

private:
    void showNumber(const std::string& text);
    void parkBreakEffect();
    // The ratio the bar's mesh was last cut to (a value that stays writes nothing).
    float m_CutRatio = -1;
    int32_t m_ShownAddition = -1;
    // One glyph's texture coordinates, reused for every changed digit.
    Ref<System::Array<TavroEngine::Vector2>> m_GlyphUVs;
    // The two digit texts' glyph meshes and atlas entries, looked up once (made with the first text).
    std::shared_ptr<DigitGlyphs> m_AdditionGlyphs;
    // The bar's mesh and the arrays each cut writes into (taken on the first cut).
    bool m_BarLooked = false;
    Obj<TavroEngine::Mesh> m_BarMesh;
    Ref<System::Array<TavroEngine::Vector3>> m_BarVertices;
    Ref<System::Array<TavroEngine::Vector2>> m_BarUVs;
};

} // namespace Tovrin1::Duel
