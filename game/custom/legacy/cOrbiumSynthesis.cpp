#include "game/custom/legacy/cOrbiumSynthesis.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/custom/legacy/mbCustomTop.h"
#include "game/duel/Common.h"
#include "game/duel/c2dResourceManager.h"
#include "game/duel/cAssist.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/gui3d/old/cCommonBack.h"
#include "game/gui3d/old/cCommonMenu.h"
#include "game/gui3d/old/cCommonModel.h"
#include "game/gui3d/old/cCommonScreen.h"
#include "game/gui3d/old/cUserStatus.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cSe.h"
#include "game/sys/cTextObj.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Custom {

using Duel::eTexScrap;
using Sys::eLayout;
using Sys::eOriginIs;
using Sys::eSeId;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

constexpr int32_t kSynthesisMenuModule = 3, kSynthesisAlwaysModule = 0;
const char* const kLevelUpSe = "Assets/ABResources/Sound/Se/get_orbrevolver.wav";
const char* const kGaugeSe = "Assets/ABResources/Sound/Se/get_energy.wav";
const char* const kStatusUpSe = "Assets/ABResources/Sound/Se/se_skill_status_up.wav";

int32_t ScrapId(eTexScrap s) {
    return int32_t(s);
}

Obj<GameObject> SynthesisTex(eTexScrap scrap, eLayout layout, Vector3 p) {
    const Obj<GameObject> obj = Duel::c2dResourceManager::createTexObj(scrap);
    if (obj != nullptr)
        Sys::cLayout::SetPosition(obj->transform(), layout, p.x, p.y, p.z);
    return obj;
}

Obj<GameObject> SynthesisText(const std::string& text, eOriginIs origin, eLayout layout, Vector3 p, bool scaled) {
    const Obj<GameObject> obj = Sys::cTextObj::Generate(System::String::FromUTF8(text), origin);
    if (obj == nullptr)
        return nullptr;
    if (scaled)
        Sys::cLayout::SetScale(obj->transform());
    Sys::cLayout::SetPosition(obj->transform(), layout, p.x, p.y, p.z);
    return obj;
}

void SynthesisMessage(const char* text) {
    Common::cCommonScreen::set_message(text);
}

GM::cPlayerWealth* SynthesisWealth() {
    return GM::cPlayerWealth::Instance().get();
}

} // namespace

// ---- sprite buttons ----

void cSpriteButtons::show(eLayout layout, const std::vector<Spec>& specs) {
    hide();
    for (const Spec& s : specs) {
        const Obj<GameObject> idle = SynthesisTex(eTexScrap(s.idle), layout, {s.x, s.y, s.z});
        const Obj<GameObject> pressed = SynthesisTex(eTexScrap(s.pressed), layout, {s.x, s.y, s.z});
        if (s.dimmed) {
            Duel::cAssist::changeColor(idle, TavroEngine::Color(0.25f, 0.25f, 0.25f, 1));
            Duel::cAssist::changeColor(pressed, TavroEngine::Color(0.25f, 0.25f, 0.25f, 1));
        }
        const Obj<GameObject> root = GameObject::Create(System::String::FromUTF8("2dButton_" + s.name));
        for (const Obj<GameObject>& part : {idle, pressed})
            if (part != nullptr)
                part->transform()->SetParent(root->transform(), true);
        auto button = std::make_shared<cCustomButton>();
        button->setObject(root, idle, pressed, nullptr);
        button->setCallBack(s.tap);
        m_Buttons.push_back(std::move(button));
        m_Roots.push_back(root);
    }
}

void cSpriteButtons::hide() {
    for (const std::shared_ptr<cCustomButton>& b : m_Buttons)
        b->clear();
    m_Buttons.clear();
    for (Obj<GameObject>& r : m_Roots)
        Utility::destroy(r);
    m_Roots.clear();
}

void cSelection_DecideOrClear::show() {
    m_View.show(eLayout::CENTER, {{ScrapId(eTexScrap::Button00_Clear), ScrapId(eTexScrap::Button00_Clear_Selected), 170,
                                   560, -100, false, "0",
                                   [this](Sys::cButtonInfo&) {
                                       Result = eSelection::Clear;
                                       return false;
                                   }},
                                  {ScrapId(eTexScrap::Button00_Decide), ScrapId(eTexScrap::Button00_Decide_Selected),
                                   426, 560, -100, false, "1", [this](Sys::cButtonInfo&) {
                                       Result = eSelection::Decide;
                                       return false;
                                   }}});
}

void cOrbiumSynthesisConfirm::show() {
    m_View.show(eLayout::CENTER,
                {{ScrapId(eTexScrap::CustomButton_Synthesis2), ScrapId(eTexScrap::CustomButton_Synthesis2_Selected),
                  302, 350, -100, true, "UseOrbium",
                  [](Sys::cButtonInfo&) {
                      // Orbium as material is not offered: the button is dimmed and refuses.
                      Sys::cSe::PlayOneShot(eSeId::COUNT_DOWN);
                      PrintfConsole("cOrbiumSynthesisConfirm: the orbium route is refused\n");
                      return false;
                  }},
                 {ScrapId(eTexScrap::CustomButton_Synthesis3), ScrapId(eTexScrap::CustomButton_Synthesis3_Selected),
                  302, 414, -100, false, "UseItem",
                  [this](Sys::cButtonInfo&) {
                      Result = eSelection::UseItem;
                      Sys::cSe::PlayOneShot(eSeId::DECIDE);
                      return true;
                  }},
                 {ScrapId(eTexScrap::CustomButton_Cancel), ScrapId(eTexScrap::CustomButton_Cancel_Selected), 302, 478,
                  -100, false, "Cancel", [this](Sys::cButtonInfo&) {
                      Sys::cSe::PlayOneShot(eSeId::CANCEL);
                      Result = eSelection::Cancel;
                      return false;
                  }}});
}

void cOrbiumSynthesisPreview::show() {
    m_View.show(eLayout::CENTER, {{ScrapId(eTexScrap::Button00_Clear), ScrapId(eTexScrap::Button00_Clear_Selected), 158,
                                   450, -200, false, "Clear",
                                   [this](Sys::cButtonInfo&) {
                                       Result = eSelection::Clear;
                                       return false;
                                   }},
                                  {ScrapId(eTexScrap::CustomButton_SynthesisConfirm),
                                   ScrapId(eTexScrap::CustomButton_SynthesisConfirm_Selected), 382, 450, -200, false,
                                   "Decide", [this](Sys::cButtonInfo&) {
                                       Result = eSelection::Decide;
                                       return false;
                                   }}});
}

void cOrbiumSynthesisPreview::setIngredients(const std::vector<OrbiumRef>& orbiums) {
    destroyIngredients();
    const auto num = int32_t(orbiums.size());
    for (int32_t i = 0; i < num; ++i) {
        auto thumb = std::make_unique<cOrbiumThumbnailOld>();
        thumb->setOrbium(orbiums[size_t(i)]);
        thumb->changeParam(eOrbiumParam::Rarity);
        thumb->setPosition(eLayout::CENTER, Vector3(IngredientX(num, i), 320, -300));
        if (thumb->getGameObject() != nullptr)
            thumb->getGameObject()->transform()->set_localScale(Vector3(0.75f, 0.75f, 0.75f));
        m_Ingredients.push_back(std::move(thumb));
    }
}

void cOrbiumSynthesisPreview::destroyIngredients() {
    for (auto& t : m_Ingredients)
        t->destroyView();
    m_Ingredients.clear();
}

// ---- the gauge ----

int64_t cSynthesisGauge::SumExp(const std::vector<OrbiumRef>& ingredients) {
    int64_t sum = 0;
    for (const OrbiumRef& o : ingredients)
        if (o != nullptr)
            sum += o->getHp();
    return sum;
}

void cSynthesisGauge::init(const GM::cOrbium& orbium, int64_t additionExp) {
    using T = GM::cOrbium;
    m_Level = orbium.getLevel();
    m_MaxLevel = orbium.getMaxLevel();
    m_AdditionExp = additionExp;
    m_WaitTime = 1.0f;
    m_PrevExp = orbium.getExp();
    m_NextExp = T::getLevelUpTotalExp(m_Level + 1);
    m_FinalExp = m_PrevExp + additionExp;
    m_ResultLevel = m_Level + orbium.checkLevelUp(additionExp);
    const int64_t base = T::getLevelUpTotalExp(m_Level);
    const auto span = float(m_NextExp - base);
    m_ExpBarRatio = span > 0 ? float(m_PrevExp - base) / span : 1.0f;
    m_ExpBarStop = m_FinalExp >= m_NextExp || span <= 0 ? 1.0f : float(m_FinalExp - base) / span;
    m_BarFill = m_ExpBarRatio;
    m_ShownExp = m_PrevExp;
    m_ShownNext = m_NextExp - m_PrevExp;
}

std::array<int64_t, cSynthesisGauge::Max> cSynthesisGauge::previewGains(const GM::cOrbium& orbium) const {
    const int32_t n = orbium.checkLevelUp(m_AdditionExp);
    const int32_t top = orbium.getMaxLevel() < 1 ? 1 : orbium.getMaxLevel();
    return {n,
            n * (orbium.getGrownAttack() - orbium.getInitialAttack()) / top,
            n * (orbium.getGrownHp() - orbium.getInitialHp()) / top,
            0,
            m_AdditionExp,
            0};
}

uint32_t cSynthesisGauge::levelUp(const GM::cOrbium& orbium) {
    m_WaitTime = 0.25f;
    m_AdditionParams[Level] += 1;
    const auto n = int32_t(m_Level + m_AdditionParams[Level]);
    m_AdditionParams[Hp] = orbium.getGrowHp(n);
    m_AdditionParams[Attack] = orbium.getGrowAttack(n);
    m_ExpBarRatio = 0;
    m_PrevExp = m_NextExp;
    m_NextExp = GM::cOrbium::getLevelUpTotalExp(n + 1);
    if (n >= m_MaxLevel) {
        m_Phase = ePhase::JustResult;
    } else if (n == m_ResultLevel) {
        const int64_t base = GM::cOrbium::getLevelUpTotalExp(n);
        const auto span = float(m_NextExp - base);
        m_ExpBarStop = span > 0 ? float(m_FinalExp - base) / span : 1.0f;
    }
    return LEVEL_UP;
}

void cSynthesisGauge::gaugeNumbers() {
    const int64_t base = GM::cOrbium::getLevelUpTotalExp(m_Level + int32_t(m_AdditionParams[Level]));
    const auto span = float(m_NextExp - base);
    m_ShownExp = base + int64_t(std::trunc(m_ExpBarRatio * span + 0.5f));
    m_ShownNext = int64_t(std::trunc(span * (1 - m_ExpBarRatio) + 0.5f));
}

uint32_t cSynthesisGauge::step(const GM::cOrbium& orbium, float dt, bool tap) {
    uint32_t events = NONE;
    if (m_WaitTime > 0) {
        m_WaitTime = std::max(m_WaitTime - dt, 0.0f);
        if (m_Phase == ePhase::EndWaiting) {
            const double t = 1.0 - 2.0 * double(m_WaitTime);
            m_RollLevel = int32_t(m_StartLevel + t * (m_EndLevel - m_StartLevel));
            m_RollHp = int64_t(double(m_StartHp) + t * double(m_EndHp - m_StartHp));
            m_RollAtk = int64_t(double(m_StartAtk) + t * double(m_EndAtk - m_StartAtk));
            m_PlusAlpha = float(1.0 - t);
            events |= ROLLED;
        }
        return events;
    }
    bool check = true;
    if (m_Phase == ePhase::Growing && m_ExpBarRatio < m_ExpBarStop) {
        m_SeTime -= dt;
        m_ExpBarRatio += GAUGE_SPEED * dt;
        if (m_ExpBarRatio < m_ExpBarStop) {
            if (m_SeTime < 0) {
                m_SeTime = 0.2f;
                events |= GAUGE_SE;
            }
        } else {
            m_ExpBarRatio = m_ExpBarStop;
            if (m_ExpBarStop < 1.0f) {
                m_Phase = ePhase::JustResult;
            } else {
                events |= levelUp(orbium);
                m_BarFill = 1.0f;
            }
        }
        if (m_ExpBarRatio > 0)
            m_BarFill = m_ExpBarRatio;
        gaugeNumbers();
        events |= GAUGE_MOVED;
    }
    if (m_Phase == ePhase::JustResult) {
        m_Phase = ePhase::ResultRoll;
        m_WaitTime = JUST_RESULT_TIME;
        m_StartLevel = m_Level;
        m_EndLevel = m_Level + int32_t(m_AdditionParams[Level]);
        m_StartHp = orbium.getHp();
        m_EndHp = m_StartHp + m_AdditionParams[Hp];
        m_StartAtk = orbium.getAttack();
        m_EndAtk = m_StartAtk + m_AdditionParams[Attack];
        check = false;
    } else if (m_Phase == ePhase::ResultRoll) {
        if (m_AdditionParams[Level] > 0)
            events |= STATUS_UP;
        m_Phase = ePhase::EndWaiting;
        m_WaitTime = JUST_RESULT_TIME;
    }
    if (!check || !tap)
        return events;
    if (m_Phase == ePhase::Growing) {
        // The skip: the remaining levels at once, the bar at its final fill.
        events |= DECIDE_SE;
        if (m_Level + m_AdditionParams[Level] < m_ResultLevel) {
            m_AdditionParams[Level] = m_ResultLevel - m_Level - 1;
            events |= levelUp(orbium);
        }
        m_Phase = ePhase::JustResult;
        m_WaitTime = 0.15f;
        m_ExpBarRatio = m_ExpBarStop;
        m_BarFill = m_ExpBarStop;
        m_ShownExp = m_FinalExp;
        m_ShownNext = m_NextExp - m_FinalExp;
        events |= GAUGE_MOVED;
    } else if (m_Phase == ePhase::EndWaiting) {
        m_End = true;
        events |= CLOSED | DECIDE_SE;
    }
    return events;
}

// ---- the status window ----

void cOrbiumSynthesisResult::preview(eLayout layout, Vector3 pos, const OrbiumRef& orbium,
                                     const std::vector<OrbiumRef>& ingredients) {
    m_Layout = layout;
    m_Pos = pos;
    m_Orbium = orbium;
    m_Ingredients = ingredients;
    createCommon();
    createPreview();
}

void cOrbiumSynthesisResult::result(eLayout layout, Vector3 pos, const OrbiumRef& orbium,
                                    const std::vector<OrbiumRef>& ingredients) {
    m_Layout = layout;
    m_Pos = pos;
    m_Orbium = orbium;
    m_Ingredients = ingredients;
    createCommon();
}

void cOrbiumSynthesisResult::createCommon() {
    if (m_Orbium == nullptr)
        return;
    const GM::cOrbium& o = *m_Orbium;
    m_Gauge.init(o, cSynthesisGauge::SumExp(m_Ingredients));
    const Obj<GameObject> window = Common::cCommonWindow::GenerateObj(820, 216, eOriginIs::Left);
    if (window != nullptr) {
        Sys::cLayout::SetScale(window->transform());
        const Vector3 p = at(0, 0, 10);
        Sys::cLayout::SetPosition(window->transform(), m_Layout, p.x, p.y, p.z);
        m_Parts.push_back(window);
    }
    m_Parts.push_back(SynthesisTex(eTexScrap::CustomDetail_Text_Orbium, m_Layout, at(12, 8, 0)));
    m_Parts.push_back(SynthesisTex(eTexScrap::CustomDetail_HorizontalBar, m_Layout, at(5, 68, 0)));
    m_Name = SynthesisText(o.getName(), eOriginIs::LEFT_TOP, m_Layout, at(120, 36, 0), false);
    m_Thumbnail = std::make_unique<cOrbiumThumbnailOld>();
    m_Thumbnail->setOrbium(m_Orbium);
    m_Thumbnail->setPosition(m_Layout, at(64, 84, 0));
    const struct {
        eTexScrap label;
        float lx, ly, vx, vy;
    } rows[] = {{eTexScrap::CustomDetail_LV_Plate, 200, 86, 390, 89},
                {eTexScrap::CustomDetail_Atk_Plate, 200, 118, 390, 121},
                {eTexScrap::CustomDetail_Hp_Plate, 200, 150, 390, 153},
                {eTexScrap::CustomDetail_SkillRank_Plate, 544, 86, 734, 89},
                {eTexScrap::CustomDetail_Exp_Plate, 544, 118, 734, 121},
                {eTexScrap::None, 552, 185, 734, 185}};
    const int64_t values[] = {o.getLevel(), o.getAttack(), o.getHp(), 1, o.getExp(), m_Gauge.shownNext()};
    for (int32_t i = 0; i < cSynthesisGauge::Max; ++i) {
        const auto& r = rows[i];
        if (r.label != eTexScrap::None)
            m_Parts.push_back(SynthesisTex(r.label, m_Layout, at(r.lx, r.ly, -1)));
        else
            m_Parts.push_back(SynthesisText("NEXT", eOriginIs::Left, m_Layout, at(r.lx, r.ly, -1), true));
        m_Values[size_t(i)] =
            SynthesisText(std::to_string(values[i]), eOriginIs::RIGHT_TOP, m_Layout, at(r.vx, r.vy, -5), true);
    }
    m_Parts.push_back(SynthesisTex(eTexScrap::CustomDetail_ExpBar_ExpFrame, m_Layout, at(521, 150, 1)));
    m_ExpBar = Duel::c2dResourceManager::createTexObj(eTexScrap::CustomDetail_ExpBar_ExpBar);
    if (m_ExpBar != nullptr) {
        const Vector3 p = at(524, 150, -120);
        Sys::cLayout::SetPosition(m_ExpBar->transform(), m_Layout, p.x, p.y, p.z);
        setBar(m_Gauge.ratio());
    }
}

void cOrbiumSynthesisResult::setBar(float ratio) {
    if (m_ExpBar == nullptr)
        return;
    m_ExpBar->transform()->set_localScale(Vector3(1, 1, 1));
    Sys::cLayout::SetScale(m_ExpBar->transform());
    const Vector3 s = m_ExpBar->transform()->localScale();
    m_ExpBar->transform()->set_localScale(Vector3(s.x * std::max(ratio, 0.0f), s.y, s.z));
}

void cOrbiumSynthesisResult::createPreview() {
    if (m_Orbium == nullptr)
        return;
    const std::array<int64_t, cSynthesisGauge::Max> gains = m_Gauge.previewGains(*m_Orbium);
    const struct {
        eOriginIs origin;
        float x, y;
    } pos[] = {{eOriginIs::Left, 390, 73}, {eOriginIs::Right, 454, 105}, {eOriginIs::Right, 454, 137},
               {eOriginIs::Left, 734, 89}, {eOriginIs::Right, 734, 145}, {eOriginIs::Right, 734, 185}};
    for (int32_t i = 0; i < cSynthesisGauge::Max; ++i)
        if (gains[size_t(i)] > 0) {
            Utility::destroy(m_Plus[size_t(i)]);
            m_Plus[size_t(i)] = SynthesisText("+" + std::to_string(gains[size_t(i)]), pos[i].origin, m_Layout,
                                              at(pos[i].x, pos[i].y, -205), false);
        }
}

void cOrbiumSynthesisResult::setRow(int32_t row, const std::string& text) {
    Obj<GameObject>& obj = m_Values[size_t(row)];
    if (obj == nullptr)
        return;
    const Vector3 local = obj->transform()->localPosition();
    Utility::destroy(obj);
    obj = Sys::cTextObj::Generate(System::String::FromUTF8(text), eOriginIs::RIGHT_TOP);
    if (obj != nullptr) {
        Sys::cLayout::SetScale(obj->transform());
        obj->transform()->set_localPosition(local);
    }
}

void cOrbiumSynthesisResult::setPlus(int32_t row, int64_t value, bool dance) {
    static constexpr float vx[] = {390, 390, 390, 734, 734, 734}, vy[] = {89, 121, 153, 89, 121, 185};
    Utility::destroy(m_Plus[size_t(row)]);
    m_Plus[size_t(row)] =
        SynthesisText("+" + std::to_string(value), eOriginIs::Left, m_Layout, at(vx[row] + 16, vy[row], -205), false);
    if (dance && m_Plus[size_t(row)] != nullptr)
        Duel::cAssist::addDance(m_Plus[size_t(row)], 1.0f, TavroEngine::Color(1, 1, 1, 1), true);
}

void cOrbiumSynthesisResult::update() {
    if (m_Orbium == nullptr || m_Gauge.isEnd())
        return;
    const uint32_t e = m_Gauge.step(*m_Orbium, TavroEngine::Time::deltaTime(), Duel::Common::anywhereClick());
    if ((e & cSynthesisGauge::GAUGE_SE) != 0)
        Sys::cSe::PlayOneShot(std::string(kGaugeSe));
    if ((e & cSynthesisGauge::LEVEL_UP) != 0) {
        Sys::cSe::PlaySlot(std::string(kLevelUpSe), false, 1.0f);
        for (int32_t i = 0; i < cSynthesisGauge::Max; ++i)
            if (m_Gauge.additions()[size_t(i)] != 0)
                setPlus(i, m_Gauge.additions()[size_t(i)], true);
        PrintfConsole("cOrbiumSynthesisResult: level up %lld\n",
                      static_cast<long long>(m_Gauge.additions()[cSynthesisGauge::Level]));
    }
    if ((e & cSynthesisGauge::GAUGE_MOVED) != 0) {
        setBar(m_Gauge.barFill());
        setRow(cSynthesisGauge::Exp, std::to_string(m_Gauge.shownExp()));
        setRow(cSynthesisGauge::NextExp, std::to_string(m_Gauge.shownNext()));
    }
    if ((e & cSynthesisGauge::STATUS_UP) != 0)
        Sys::cSe::PlayOneShot(std::string(kStatusUpSe));
    if ((e & cSynthesisGauge::ROLLED) != 0) {
        setRow(cSynthesisGauge::Level, std::to_string(m_Gauge.rollLevel()));
        setRow(cSynthesisGauge::Hp, std::to_string(m_Gauge.rollHp()));
        setRow(cSynthesisGauge::Attack, std::to_string(m_Gauge.rollAtk()));
        for (const Obj<GameObject>& plus : m_Plus)
            Duel::cAssist::changeColor(plus, TavroEngine::Color(1, 1, 1, m_Gauge.plusAlpha()));
    }
    if ((e & cSynthesisGauge::DECIDE_SE) != 0)
        Sys::cSe::PlayOneShot(eSeId::DECIDE);
    if ((e & cSynthesisGauge::CLOSED) != 0)
        synthesis();
}

void cOrbiumSynthesisResult::synthesis() {
    GM::cPlayerWealth* wealth = SynthesisWealth();
    const int32_t before = m_Orbium->getLevel();
    m_Orbium->addExp(int32_t(m_Gauge.additionExp()));
    int32_t removed = 0;
    for (OrbiumRef& o : m_Ingredients)
        if (o != nullptr) {
            removed += wealth != nullptr && wealth->OrbiumBox.removeOrbium(o) ? 1 : 0;
            o = nullptr;
        }
    PrintfConsole("cOrbiumSynthesisResult: No.%03d level %d -> %d, exp %lld, %d materials gone, %d orbium left\n",
                  m_Orbium->getID(), before, m_Orbium->getLevel(), static_cast<long long>(m_Orbium->getExp()), removed,
                  wealth != nullptr ? wealth->OrbiumBox.getNumber() : 0);
}

void cOrbiumSynthesisResult::destroy() {
    for (Obj<GameObject>& o : m_Parts)
        Utility::destroy(o);
    m_Parts.clear();
    for (Obj<GameObject>& o : m_Values)
        Utility::destroy(o);
    for (Obj<GameObject>& o : m_Plus)
        Utility::destroy(o);
    Utility::destroy(m_Name);
    Utility::destroy(m_ExpBar);
    if (m_Thumbnail != nullptr)
        m_Thumbnail->destroyView();
    m_Thumbnail = nullptr;
}

// ---- the synthesis mode ----

void cOrbiumEvolutionMode::start() {
    Common::cCommonBack::Show();
}

cOrbiumSynthesisMode::cOrbiumSynthesisMode()
    : m_List(std::make_unique<cOrbiumListOld>()), m_IngredientList(std::make_unique<cIngredientListOld>()) {}

cOrbiumSynthesisMode::~cOrbiumSynthesisMode() {
    while (m_Pushed > 0) {
        Sys::cButtonReceiver::PopLayer();
        --m_Pushed;
    }
}

void cOrbiumSynthesisMode::start() {
    Common::cCommonBack::Show();
    Duel::c2dResourceManager::load4Module(kSynthesisMenuModule);
    Duel::c2dResourceManager::load4Module(kSynthesisAlwaysModule);
    m_List->createView();
    initPhase();
}

void cOrbiumSynthesisMode::end() {
    m_List->destroyView();
    m_IngredientList->destroyView();
}

void cOrbiumSynthesisMode::set_Phase(ePhase phase) {
    endPhase();
    m_Phase = phase;
    initPhase();
    PrintfConsole("cOrbiumSynthesisMode: phase %d\n", int32_t(phase));
}

void cOrbiumSynthesisMode::clearSelection() {
    for (int32_t i = 0; i < m_IngredientNumber; ++i)
        if (m_IngredientThumbnails[size_t(i)] != nullptr)
            m_IngredientThumbnails[size_t(i)]->select(-1);
    m_IngredientThumbnails = {};
    m_IngredientNumber = 0;
}

void cOrbiumSynthesisMode::initPhase() {
    const auto push = [this] {
        Sys::cButtonReceiver::PushLayer();
        ++m_Pushed;
    };
    switch (m_Phase) {
    case ePhase::SelectBase:
        m_List->createView();
        m_List->set_Activation(true);
        m_List->changeMode(eOrbiumListMode::SingleSelect);
        SynthesisMessage("合成強化したいオルビウムを選んでください");
        break;
    case ePhase::ConfirmBase:
        Common::cCommonBack::Close();
        push();
        m_Confirm1.show();
        m_ResultWindow.preview(eLayout::CENTER, Vector3(16, 100, -600), m_BaseOrbium, {});
        SynthesisMessage("強化方法を選んでください");
        clearSelection();
        break;
    case ePhase::SelectIngredientOrbium:
        m_List->set_Activation(true);
        m_List->changeMode(eOrbiumListMode::SynthesisSelect);
        m_Confirm2.show();
        SynthesisMessage("強化素材を5つまで選んでください");
        break;
    case ePhase::SelectIngredientItem:
        m_List->destroyView();
        m_Confirm2.show();
        m_IngredientList->createView();
        SynthesisMessage("強化素材を5つまで選んでください");
        break;
    case ePhase::Preview:
        Common::cCommonBack::Close();
        push();
        m_Confirm3.show();
        m_Confirm3.setIngredients(m_IngredientOrbiums);
        m_ResultWindow.preview(eLayout::CENTER, Vector3(16, 100, -600), m_BaseOrbium, m_IngredientOrbiums);
        SynthesisMessage("合成結果予想");
        break;
    case ePhase::Demonstration:
        m_List->destroyView();
        push();
        cPopupWindow::showDialog("製品版では合成演出が入ります。\nタップして進みます。");
        SynthesisMessage("合成演出");
        Common::cCommonBack::Close();
        break;
    case ePhase::Result:
        m_ResultWindow.result(eLayout::CENTER, Vector3(16, 200, -600), m_BaseOrbium, m_IngredientOrbiums);
        SynthesisMessage("合成結果");
        break;
    case ePhase::None:
        break;
    }
}

void cOrbiumSynthesisMode::endPhase() {
    const auto pop = [this] {
        if (m_Pushed > 0) {
            Sys::cButtonReceiver::PopLayer();
            --m_Pushed;
        }
    };
    switch (m_Phase) {
    case ePhase::SelectBase:
        m_List->set_Activation(false);
        if (m_List->SelectedContainer() != nullptr)
            Duel::cAssist::changeColor(m_List->SelectedContainer()->getGameObject(), TavroEngine::Color(1, 1, 1, 1));
        break;
    case ePhase::ConfirmBase:
        pop();
        Common::cCommonBack::Open("00entry", false);
        m_Confirm1.hide();
        m_ResultWindow.destroy();
        break;
    case ePhase::SelectIngredientOrbium:
        m_List->set_Activation(false);
        m_Confirm2.hide();
        break;
    case ePhase::SelectIngredientItem:
        // The material list goes once the selection has been read (Preview keeps the decided orbium).
        m_IngredientList->destroyView();
        m_Confirm2.hide();
        break;
    case ePhase::Preview:
        clearSelection();
        m_ResultWindow.destroy();
        pop();
        Common::cCommonBack::Open("00entry", false);
        m_Confirm3.hide();
        break;
    case ePhase::Demonstration:
        cPopupWindow::hideDialog();
        pop();
        break;
    case ePhase::Result:
        m_ResultWindow.destroy();
        break;
    case ePhase::None:
        break;
    }
}

void cOrbiumSynthesisMode::selectIngredientOrbium(const std::shared_ptr<cOrbiumThumbnailOld>& thumb) {
    if (thumb == nullptr)
        return;
    for (int32_t i = 0; i < m_IngredientNumber; ++i)
        if (m_IngredientThumbnails[size_t(i)] == thumb) {
            thumb->select(-1);
            for (int32_t j = i; j + 1 < m_IngredientNumber; ++j) {
                m_IngredientThumbnails[size_t(j)] = m_IngredientThumbnails[size_t(j + 1)];
                m_IngredientThumbnails[size_t(j)]->select(j + 1);
            }
            m_IngredientThumbnails[size_t(m_IngredientNumber - 1)] = nullptr;
            --m_IngredientNumber;
            Sys::cSe::PlayOneShot(eSeId::CANCEL);
            PrintfConsole("cOrbiumSynthesisMode: %d materials\n", m_IngredientNumber);
            return;
        }
    if (m_IngredientNumber >= MAX_INGREDIENT) {
        Sys::cSe::PlayOneShot(eSeId::COUNT_DOWN);
        PrintfConsole("cOrbiumSynthesisMode: no room for a sixth material\n");
        return;
    }
    m_IngredientThumbnails[size_t(m_IngredientNumber)] = thumb;
    ++m_IngredientNumber;
    thumb->select(m_IngredientNumber);
    Sys::cSe::PlayOneShot(eSeId::DECIDE);
    PrintfConsole("cOrbiumSynthesisMode: %d materials\n", m_IngredientNumber);
}

namespace {
// The thumbnail a tapped entry numbers: a panel's inner thumbnail, or the thumbnail itself.
std::shared_ptr<cOrbiumThumbnailOld> TappedThumbnail(const std::shared_ptr<cOrbiumSimpleWindow>& panel) {
    return panel != nullptr ? panel->getThumbnail() : nullptr;
}
std::shared_ptr<cOrbiumThumbnailOld> TappedThumbnail(const std::shared_ptr<cOrbiumThumbnailOld>& thumb) {
    return thumb;
}
} // namespace

template <class List> void cOrbiumSynthesisMode::updateIngredientPhase(List& list) {
    if (cPopupWindow::isLock()) {
        if (Duel::Common::anywhereClick()) {
            cPopupWindow::hideDialog();
            Sys::cSe::PlayOneShot(eSeId::DECIDE);
        }
        return;
    }
    list.update();
    if (list.SelectedData() != nullptr) {
        list.set_SelectedData(nullptr);
        selectIngredientOrbium(TappedThumbnail(list.SelectedContainer()));
    }
    switch (m_Confirm2.Result) {
    case cSelection_DecideOrClear::eSelection::Decide:
        if (m_IngredientNumber == 0) {
            Sys::cSe::PlayOneShot(eSeId::COUNT_DOWN);
            cPopupWindow::showDialog(
                "何も選択されて居ません。\n合成に使用するアイテムを選んでください。\n5個まで選択できます。");
            m_Confirm2.Result = cSelection_DecideOrClear::eSelection::Max;
            break;
        }
        Sys::cSe::PlayOneShot(eSeId::DECIDE);
        m_IngredientOrbiums.clear();
        for (int32_t i = 0; i < m_IngredientNumber; ++i)
            m_IngredientOrbiums.push_back(m_IngredientThumbnails[size_t(i)]->getOrbium());
        set_Phase(ePhase::Preview);
        m_Confirm2.Result = cSelection_DecideOrClear::eSelection::Max;
        break;
    case cSelection_DecideOrClear::eSelection::Clear:
        for (int32_t i = 0; i < m_IngredientNumber; ++i)
            m_IngredientThumbnails[size_t(i)]->select(-1);
        m_IngredientThumbnails = {};
        m_IngredientNumber = 0;
        Sys::cSe::PlayOneShot(eSeId::CANCEL);
        m_Confirm2.Result = cSelection_DecideOrClear::eSelection::Max;
        break;
    default:
        break;
    }
}

void cOrbiumSynthesisMode::update() {
    switch (m_Phase) {
    case ePhase::SelectBase:
        m_List->update();
        if (m_List->SelectedData() != nullptr) {
            m_BaseOrbium = m_List->SelectedData();
            m_List->set_SelectedData(nullptr);
            Sys::cSe::PlayOneShot(eSeId::DECIDE);
            PrintfConsole("cOrbiumSynthesisMode: base No.%03d\n", m_BaseOrbium->getID());
            set_Phase(ePhase::ConfirmBase);
        }
        break;
    case ePhase::ConfirmBase:
        switch (m_Confirm1.Result) {
        case cOrbiumSynthesisConfirm::eSelection::Cancel:
            set_Phase(ePhase::SelectBase);
            break;
        case cOrbiumSynthesisConfirm::eSelection::UseItem:
            set_Phase(ePhase::SelectIngredientItem);
            break;
        case cOrbiumSynthesisConfirm::eSelection::UseOrbium:
            set_Phase(ePhase::SelectIngredientOrbium);
            break;
        default:
            break;
        }
        break;
    case ePhase::SelectIngredientOrbium:
        updateIngredientPhase(*m_List);
        break;
    case ePhase::SelectIngredientItem:
        updateIngredientPhase(*m_IngredientList);
        break;
    case ePhase::Preview: {
        const auto r = m_Confirm3.Result;
        m_Confirm3.Result = cOrbiumSynthesisPreview::eSelection::Max;
        if (r == cOrbiumSynthesisPreview::eSelection::Decide) {
            Sys::cSe::PlayOneShot(eSeId::DECIDE);
            set_Phase(ePhase::Demonstration);
        } else if (r == cOrbiumSynthesisPreview::eSelection::Clear) {
            set_Phase(ePhase::SelectIngredientItem);
            Sys::cSe::PlayOneShot(eSeId::CANCEL);
        }
        break;
    }
    case ePhase::Demonstration:
        if (Duel::Common::anywhereClick()) {
            Sys::cSe::PlayOneShot(eSeId::DECIDE);
            set_Phase(ePhase::Result);
        }
        break;
    case ePhase::Result:
        m_ResultWindow.update();
        if (m_ResultWindow.isEnd())
            set_Phase(ePhase::None);
        break;
    case ePhase::None:
        break;
    }
}

void cOrbiumSynthesisMode::back() {
    if (m_Phase == ePhase::None)
        return;
    endPhase();
    m_Phase = m_Phase == ePhase::SelectIngredientItem ? ePhase::ConfirmBase : ePhase(int32_t(m_Phase) - 1);
    initPhase();
    PrintfConsole("cOrbiumSynthesisMode: back to phase %d\n", int32_t(m_Phase));
}

// ---- the orbium top ----

void mbCustomOrbiumTop::Awake() {
    createButton();
    Sys::cLayout::GUILayoutLeft();
}

void mbCustomOrbiumTop::Start() {
    open();
}

void mbCustomOrbiumTop::open() {
    Common::cCommonScreen::set_caption(Common::eCaption::CUSTOM);
    Common::cCommonScreen::set_message("オルビウムメニュー");
    Common::cCommonScreen::Open();
    Common::cUserStatus::Hide();
    Sys::cScreen::FadeIn();
    Common::cCommonMenu::Close();
    Common::cCommonBack::Open(m_PrevScene, false);
    Obj<mbCustomOrbiumTop> self(this);
    Common::cCommonBack::SetCallback(
        [self](const std::string& scene, bool fade) { return self != nullptr && self->backCallBack(scene, fade); });
    Common::cCommonModel::HideChara();
}

void mbCustomOrbiumTop::wakeup() {
    Common::cCommonScreen::set_message("オルビウムメニュー");
    Common::cCommonBack::Open(m_PrevScene, false);
    Obj<mbCustomOrbiumTop> self(this);
    Common::cCommonBack::SetCallback(
        [self](const std::string& scene, bool fade) { return self != nullptr && self->backCallBack(scene, fade); });
    createButton();
}

void mbCustomOrbiumTop::createButton() {
    Duel::c2dResourceManager::load4Module(kSynthesisMenuModule);
    Obj<mbCustomOrbiumTop> self(this);
    const auto other = [](Sys::cButtonInfo&) {
        Sys::cSe::PlaySlot(eSeId::COUNT_DOWN, false, 1.0f);
        return false;
    };
    m_Buttons.show(eLayout::RIGHT,
                   {{ScrapId(eTexScrap::CustomButton_Synthesis), ScrapId(eTexScrap::CustomButton_Synthesis_Selected),
                     525, 150, -100, false, "Synthesis",
                     [self](Sys::cButtonInfo&) {
                         Sys::cSe::PlayOneShot(eSeId::DECIDE);
                         if (self != nullptr)
                             self->m_SelectedButton = eButton::Synthesis;
                         return false;
                     }},
                    {ScrapId(eTexScrap::CustomButton_Evolution), ScrapId(eTexScrap::CustomButton_Evolution_Selected),
                     525, 230, -100, true, "Evolution", other},
                    {ScrapId(eTexScrap::CustomButton_Sell), ScrapId(eTexScrap::CustomButton_Sell_Selected), 525, 310,
                     -100, true, "Sell", other},
                    {ScrapId(eTexScrap::CustomButton_OrbiumBox), ScrapId(eTexScrap::CustomButton_OrbiumBox_Selected),
                     525, 390, -100, true, "Box", other}});
}

void mbCustomOrbiumTop::Update() {
    if (m_Phase != nullptr) {
        m_Phase->update();
        if (m_Phase->isEnd()) {
            m_Phase->end();
            m_Phase = nullptr;
            wakeup();
        }
    }
    if (m_SelectedButton == eButton::Max)
        return;
    m_Phase = std::make_unique<cOrbiumSynthesisMode>();
    m_Phase->start();
    destroyButton();
    m_SelectedButton = eButton::Max;
    PrintfConsole("mbCustomOrbiumTop: synthesis\n");
}

void mbCustomOrbiumTop::OnDestroy() {
    if (m_Phase != nullptr)
        m_Phase->end();
    m_Phase = nullptr;
    destroyButton();
    Common::cCommonBack::SetCallback(nullptr);
}

bool mbCustomOrbiumTop::backCallBack(const std::string&, bool) {
    Sys::cSe::PlayOneShot(eSeId::CANCEL);
    if (m_Phase != nullptr) {
        m_Phase->back();
        return false;
    }
    if (Common::cCommonModel::instance() != nullptr) {
        Common::cCommonModel::ShowChara();
        Common::cCommonModel::Show();
    }
    PrintfConsole("mbCustomOrbiumTop: back to %s\n", m_PrevScene.c_str());
    return true;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbCustomOrbiumTop, "Tovrin1.Custom", "Tovrin1.dll") {}

} // namespace Tovrin1::Custom
