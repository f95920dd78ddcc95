#include "game/roulette/mbRouletteBonusGauge.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Time.h"
#include "game/roulette/RouletteSteps.h"
#include "game/roulette/mbRouletteManager.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cstdio>

namespace Tovrin1::Duel {

using TavroEngine::Time;

TAVRO_REGISTER_SCRIPT_CLASS(mbRouletteBonusGauge, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbRouletteBonusGauge::m_SkipMode>();
}

cGaugeFill::Plan cGaugeFill::plan(int32_t prev, int32_t max, int32_t addition, int32_t add2) {
    Plan p;
    p.add1 = addition;
    p.add2 = add2;
    if (prev + p.add1 >= max && add2 != -1) {
        p.add1 = max - prev;
        p.add2 = addition - p.add1;
        p.isBonus = true;
    }
    return p;
}

void cGaugeFill::begin(int32_t prevValue, int32_t maxValue, int32_t additionValue, int32_t add) {
    prev = prevValue;
    max = maxValue;
    addition = additionValue;
    add1 = add;
    // A full gauge takes five seconds; without a capacity there is nothing to fill.
    endTime = max > 0 ? float(add1) / float(max) * 5.0f : 0.0f;
    t1 = t2 = 0;
    currentValue = prev;
    currentAdditionValue = addition;
}

bool cGaugeFill::pass(float dt, bool first) {
    if (!first) {
        t1 += dt;
        t2 += dt;
    }
    bool loop = true;
    if (t1 < MARGIN_TIME)
        t2 = 0;
    if (t1 >= endTime)
        t1 = endTime;
    if (t2 >= endTime) {
        t2 = endTime;
        loop = false;
    }
    // A fill of nothing (end time 0) keeps the counts as they are.
    const int32_t a1 = endTime > 0 ? int32_t(float(add1) * t1 / endTime) : 0;
    const int32_t a2 = endTime > 0 ? int32_t(float(add1) * t2 / endTime) : 0;
    currentAdditionValue = addition - a1;
    currentValue = prev + a2;
    return loop;
}

Obj<mbRouletteBonusGauge> mbRouletteBonusGauge::createObj(const Tovrin1::GM::cRouletteDataPtr& data) {
    const Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create(System::String(u"mbRouletteBonusGauge"));
    Obj<mbRouletteBonusGauge> gauge = obj->AddComponent<mbRouletteBonusGauge>();
    if (data != nullptr)
        gauge->loadValues(*data);
    return gauge;
}

void mbRouletteBonusGauge::loadValues(const Tovrin1::GM::cRouletteData& data) {
    m_CurrentValue = m_PrevValue = data.CurrentBonusPoint;
    m_MaxValue = data.MaxBonusPoint;
    m_AdditionValue = m_CurrentAdditionValue = data.AdditionBonusPoint;
    updateGauge(m_CurrentValue);
}

std::string mbRouletteBonusGauge::gaugeText(int32_t value, int32_t max) {
    char text[32];
    std::snprintf(text, sizeof text, "%03d/%03d", value, max);
    return text;
}

void mbRouletteBonusGauge::updateGauge(int32_t value) {
    const int32_t v = std::clamp(value, 0, std::max(m_MaxValue, 0));
    m_CurrentNumber = gaugeText(v, m_MaxValue);
    m_Ratio = m_MaxValue > 0 ? float(v) / float(m_MaxValue) : 0.0f;
}

IEnumerator mbRouletteBonusGauge::sequence() {
    m_Phase = ePhase::BreakRank;
    ROULETTE_RUN(RouletteWait(1.35f));
    mbRouletteManager::playSe("se_sys_result_burst_rank");
    ROULETTE_RUN(RouletteWait(0.5f));
    ROULETTE_RUN(RouletteWait(0.5f));
    cGaugeFill::Plan plan{m_AdditionValue, 0, false};
    while (true) {
        m_Phase = ePhase::Gauge;
        plan = cGaugeFill::plan(m_PrevValue, m_MaxValue, plan.add1, plan.add2);
        m_IsBonus = plan.isBonus;
        cGaugeFill fill;
        fill.begin(m_PrevValue, m_MaxValue, m_AdditionValue, plan.add1);
        bool first = true;
        float wisp = 0;
        while (true) {
            const bool loop = fill.pass(Time::deltaTime(), first);
            m_CurrentAdditionValue = fill.currentAdditionValue;
            m_CurrentValue = fill.currentValue;
            updateGauge(m_CurrentValue);
            wisp -= first ? 0 : Time::deltaTime();
            if (fill.t1 < fill.endTime && wisp < 0) {
                wisp += 0.1f;
                if (fill.t1 > 0)
                    mbRouletteManager::playSe("se_sys_result_light_orbit");
            }
            first = false;
            co_yield nullptr;
            if (!loop)
                break;
        }
        ROULETTE_RUN(RouletteWait(0.5f));
        ROULETTE_RUN(RouletteWait(0.5f));
        if (!m_IsBonus)
            break;
        m_Phase = ePhase::Bonus;
        m_Wait = true;
        ROULETTE_RUN(RouletteWait(1.0f));
        // The bar fades while the text counts up to the capacity.
        for (float time = 0;;) {
            time = std::min(time + Time::deltaTime(), 0.5f);
            m_CurrentNumber = gaugeText(int32_t(float(m_MaxValue) * time / 0.5f), m_MaxValue);
            co_yield nullptr;
            if (time >= 0.5f)
                break;
        }
        updateGauge(0);
        if (plan.add2 < 1)
            break;
        while (m_Wait)
            co_yield nullptr;
        m_AdditionValue -= plan.add1;
        m_PrevValue = 0;
        m_CurrentValue = 0;
        m_IsBonus = false;
        plan = cGaugeFill::Plan{plan.add2, -1, false};
    }
    for (float time = 0;;) {
        time = std::min(time + Time::deltaTime(), 0.25f);
        co_yield nullptr;
        if (time >= 0.25f)
            break;
    }
    while (m_Wait)
        co_yield nullptr;
    co_yield nullptr;
    m_Phase = ePhase::End;
}

void mbRouletteBonusGauge::destroy() {
    TavroEngine::Object::Destroy(gameObject());
    Time::set_timeScale(1.0f);
}

void mbRouletteBonusGauge::Update() {
    if (TavroEngine::Input::touchCount() > 0 || TavroEngine::Input::GetMouseButton(0) || m_Touched) {
        m_Touched = true;
        Time::set_timeScale(8.0f);
    } else {
        Time::set_timeScale(4.0f);
    }
}

} // namespace Tovrin1::Duel
