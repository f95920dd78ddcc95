/*
 * Steps the result panels until they raise m_DoneAll, after which their Update does nothing more.
 * The rank panel walks an index over its rows, using one countdown to the next row and one clock
 * for the current row's fade. Three simpler panels share a single hold routine, and the growth
 * panel waits for its rows' own animations instead of a timer. Each Update handles a tap ahead of
 * its other work, so a tap ends the panel in that same frame.
 */
#include "game/gui3d/result/mbResultPanels.h"

#include "engine/core/log/Log.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Color.h"
#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "game/gui3d/result/mbPanel2Parts.h"
#include "game/gui3d/result/mbPanelPartsBase.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cInput.h"
#include "game/sys/cSe.h"

#include <algorithm>

using Tovrin1::GM::ClearRank;
using Tovrin1::Sys::cInput;

TAVRO_REGISTER_SCRIPT_CLASS(mbResultPanel0, "", "Tovrin1.dll") {
    klass.Fields<&mbResultPanel0::m_ahead, &mbResultPanel0::m_text>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbResultPanel1, "", "Tovrin1.dll") {
    klass.Fields<&mbResultPanel1::m_ss, &mbResultPanel1::m_DoneAll, &mbResultPanel1::m_Se, &mbResultPanel1::m_TimeCount,
                 &mbResultPanel1::m_TimeLap, &mbResultPanel1::m_VisibleIdx, &mbResultPanel1::m_playedSe>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbResultPanel2, "", "Tovrin1.dll") {
    klass.Fields<&mbResultPanel2::m_s1, &mbResultPanel2::m_s2, &mbResultPanel2::m_s3, &mbResultPanel2::m_ss,
                 &mbResultPanel2::m_DoneAll, &mbResultPanel2::m_Time>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbResultPanel3, "", "Tovrin1.dll") {
    klass.Fields<&mbResultPanel3::m_qv, &mbResultPanel3::m_ss, &mbResultPanel3::m_DoneAll, &mbResultPanel3::m_Time>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbResultGrowth, "", "Tovrin1.dll") {
    klass.Fields<&mbResultGrowth::m_Orbiums, &mbResultGrowth::m_OrbiumExp, &mbResultGrowth::m_PlayerExp,
                 &mbResultGrowth::m_DoneAll, &mbResultGrowth::m_Skipped>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbResultTreasure, "", "Tovrin1.dll") {
    klass.Fields<&mbResultTreasure::m_FirstTreasure, &mbResultTreasure::m_Kor, &mbResultTreasure::m_RareDrop,
                 &mbResultTreasure::m_DoneAll, &mbResultTreasure::m_Time>();
}

void mbResultPanel0::setAheadVisible(bool v) {
    if (m_ahead != nullptr)
        m_ahead->SetActive(v);
}

// --- Rank panel ---

void mbResultPanel1::SetVisible(int32_t idx, float val) {
    // An index outside the list or an unlinked row is ignored, so callers can loop over the whole
    // list without checking its entries.
    if (m_ss == nullptr || idx < 0 || idx >= m_ss->Length() || (*m_ss)[idx] == nullptr)
        return;
    const TavroEngine::Color tint(1, 1, 1, val);
    const Ref<System::Array<Obj<TavroEngine::Renderer>>> renderers =
        (*m_ss)[idx]->gameObject()->GetComponentsInChildren<TavroEngine::Renderer>(false);
    if (renderers == nullptr)
        return;
    for (int32_t r = 0; r < renderers->Length(); ++r) {
        const Ref<System::Array<Obj<TavroEngine::Material>>> materials = (*renderers)[r]->materials();
        if (materials == nullptr)
            continue;
        // Materials without a _Color property are left as they are, so only parts that can be
        // tinted take part in the fade.
        for (int32_t m = 0; m < materials->Length(); ++m)
            if ((*materials)[m] != nullptr && (*materials)[m]->HasProperty(u"_Color"))
                (*materials)[m]->SetColor(u"_Color", tint);
    }
}

void mbResultPanel1::Start() {
    if (m_ss == nullptr) {
        // Without the row list the panel would never be done and the result view would wait for ever. An empty
        // list is a list: its panel is done after the first interval, or at once on a tap.
        ErrorString("mbResultPanel1: the rank panel's prefab links no rows (m_ss); done at once");
        m_DoneAll = true;
        return;
    }
    m_TimeCount = FIRST_INTERVAL;
    m_TimeLap = 0;
    // Minus one means no row has started: the fade block in Update is skipped during the first
    // wait, and the first increment then lands on row 0.
    m_VisibleIdx = -1;
    m_DoneAll = false;
    for (int32_t i = 0; i < m_ss->Length(); ++i)
        SetVisible(i, 0);
}

void mbResultPanel1::playSe(int32_t index) {
    // A missing or short sound list just means silence. Only the upper bound is checked, so
    // callers must pass an index of zero or more.
    if (m_Se != nullptr && index < m_Se->Length())
        Tovrin1::Sys::cSe::PlayOneShot((*m_Se)[index]);
}

void mbResultPanel1::Update() {
    if (m_ss == nullptr || m_DoneAll)
        return;
    const int32_t n = m_ss->Length();
    if (m_TimeCount > 0 && cInput::GetTouchUp()) {
        for (int32_t i = 0; i < n; ++i)
            SetVisible(i, 1);
        m_DoneAll = true;
        return;
    }
    const float dt = TavroEngine::Time::deltaTime();
    m_TimeCount -= dt;
    m_TimeLap += dt;
    // Subtracting dt from both sides shows that this asks whether the fade was still unfinished
    // one frame ago. The frame that crosses FADEIN_TIME is therefore still drawn, and the clamp
    // gives it full alpha. With dt 0.03 the clock reads 0.03, 0.06, 0.09, 0.12; the last is below
    // 0.13, so the row ends at exactly 1.
    if (m_TimeLap < FADEIN_TIME + dt && m_VisibleIdx >= 0 && m_VisibleIdx < n) {
        if (!m_playedSe) {
            if (m_VisibleIdx == n - 1) {
                switch (Tovrin1::GM::cBattleParam::getMissionClearRank()) {
                case ClearRank::S: playSe(1); break;
                case ClearRank::A: playSe(2); break;
                case ClearRank::B: playSe(3); break;
                default: playSe(4); break;
                }
            } else {
                const Obj<mbRankBarParts>& row = (*m_ss)[m_VisibleIdx];
                // The row before the last makes no sound, and neither does an inactive row, though
                // both still use up their interval.
                if (row != nullptr && row->gameObject()->activeSelf() && m_VisibleIdx < n - 2)
                    playSe(0);
            }
            // Set even when nothing was played, so the choice is made once per row and not on each
            // frame of the fade.
            m_playedSe = true;
        }
        SetVisible(m_VisibleIdx, std::clamp(m_TimeLap / FADEIN_TIME, 0.0f, 1.0f));
    }
    // With five rows the index moves at about 1, 1.5, 2, 2.5 and 3.5 seconds, and the step past
    // the last row at 4.5 ends the panel. With no rows the first step already reaches n.
    if (m_TimeCount < 0) {
        ++m_VisibleIdx;
        if (m_VisibleIdx >= n)
            m_DoneAll = true;
        m_TimeCount = m_VisibleIdx < n - 2 ? VISIBLE_INTERVAL : EVAL_INTERVAL;
        m_TimeLap = 0;
        m_playedSe = false;
    }
}

// --- Timed panels ---

namespace {

// One frame of a panel that holds for its time or until a tap.
void HoldFrame(bool& done, float& time) {
    if (done)
        return;
    if (cInput::GetTouchUp()) {
        done = true;
        return;
    }
    time -= TavroEngine::Time::deltaTime();
    if (time <= 0)
        done = true;
}

} // namespace

void mbResultPanel2::Start() {
    m_DoneAll = false;
    m_Time = HOLD_TIME;
}
void mbResultPanel2::Update() { HoldFrame(m_DoneAll, m_Time); }

void mbResultPanel3::Start() {
    m_DoneAll = false;
    m_Time = mbResultPanel2::HOLD_TIME;
}
void mbResultPanel3::Update() { HoldFrame(m_DoneAll, m_Time); }

void mbResultTreasure::Start() {
    m_DoneAll = false;
    m_Time = mbResultPanel2::HOLD_TIME;
}
void mbResultTreasure::Update() { HoldFrame(m_DoneAll, m_Time); }

// --- Growth panel ---

void mbResultGrowth::Start() { m_DoneAll = false; }

void mbResultGrowth::Update() {
    if (m_DoneAll)
        return;
    const int32_t rows = m_Orbiums != nullptr ? m_Orbiums->Length() : 0;
    if (!m_Skipped && cInput::GetTouchUp()) {
        m_DoneAll = true;
        m_Skipped = true;
        // The panel is done at once, but the rows still need the skip flag to cut their own
        // animations short.
        if (m_PlayerExp != nullptr)
            m_PlayerExp->set_Skip(true);
        for (int32_t i = 0; i < rows; ++i)
            if ((*m_Orbiums)[i] != nullptr)
                (*m_Orbiums)[i]->set_Skip(true);
        return;
    }
    // A part that isn't linked counts as ended, so it can't hold the panel open. The loop stops at
    // the first orbium row still running.
    bool done = m_PlayerExp == nullptr || m_PlayerExp->End();
    for (int32_t i = 0; i < rows && done; ++i)
        if ((*m_Orbiums)[i] != nullptr && !(*m_Orbiums)[i]->End())
            done = false;
    if (done)
        m_DoneAll = true;
}
