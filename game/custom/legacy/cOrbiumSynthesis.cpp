/*
 * Runs the synthesis screens: a menu of buttons, a mode that walks through phases, and a window
 * that plays the result. mbCustomOrbiumTop starts the mode from Update after a tap and drops it
 * once it reports its end. Within the mode, set_Phase closes the old phase's views before it
 * builds the next ones, while the handlers of the confirm panels never change the phase themselves
 * but leave a Result for update to read. The base and the materials are kept in the mode from
 * phase to phase. The orbium is changed in one place, cOrbiumSynthesisResult::synthesis, when the
 * player closes the finished result.
 */
#include "game/custom/legacy/cOrbiumSynthesis.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/custom/legacy/Legacy2D.h"
#include "game/custom/legacy/mbCustomTop.h"
#include "game/duel/Common.h"
#include "game/duel/c2dResourceManager.h"
#include "game/duel/cAssist.h"
#include "game/model/cItemDeal.h"
#include "game/gui3d/common/cCommonString.h"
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

// The result is null when no sprite could be made, so a caller that goes on to use the object has
// to test it. The sprite is placed here but not scaled.
Obj<GameObject> SynthesisTex(eTexScrap scrap, eLayout layout, Vector3 p) {
    const Obj<GameObject> obj = Duel::c2dResourceManager::createTexObj(scrap);
    if (obj != nullptr)
        Sys::cLayout::SetPosition(obj->transform(), layout, p.x, p.y, p.z);
    return obj;
}

// A made text placed at p (anchor `layout`), scaled when asked; nothing without a text.
Obj<GameObject> PlaceText(const Obj<GameObject>& obj, eLayout layout, Vector3 p, bool scaled) {
    if (obj == nullptr)
        return nullptr;
    if (scaled)
        Sys::cLayout::SetScale(obj->transform());
    Sys::cLayout::SetPosition(obj->transform(), layout, p.x, p.y, p.z);
    return obj;
}

Obj<GameObject> SynthesisText(const std::string& text, eOriginIs origin, eLayout layout, Vector3 p, bool scaled) {
    return PlaceText(Sys::cTextObj::Generate(System::String::FromUTF8(text), origin), layout, p, scaled);
}

void SynthesisMessage(const char* text) {
    Common::cCommonScreen::set_message(text);
}

// A borrowed pointer that can be null; synthesis tests it before touching the box.
GM::cPlayerWealth* SynthesisWealth() {
    return GM::cPlayerWealth::Instance().get();
}

} // namespace

// ---- sprite buttons ----

void cSpriteButtons::show(eLayout layout, const std::vector<Spec>& specs) {
    // Hiding first lets show be called again, as happens on each wakeup of the top, without a
    // second set of buttons on top of the old one.
    hide();
    for (const Spec& s : specs) {
        const Obj<GameObject> idle = SynthesisTex(eTexScrap(s.idle), layout, {s.x, s.y, s.z});
        const Obj<GameObject> pressed = SynthesisTex(eTexScrap(s.pressed), layout, {s.x, s.y, s.z});
        // Dimming is only a colour, a quarter of full brightness on both looks. The button still
        // gets its callback, so refusing the tap is up to the handler.
        if (s.dimmed) {
            Duel::cAssist::changeColor(idle, TavroEngine::Color(0.25f, 0.25f, 0.25f, 1));
            Duel::cAssist::changeColor(pressed, TavroEngine::Color(0.25f, 0.25f, 0.25f, 1));
        }
        const Obj<GameObject> root = GameObject::Create(System::String::FromUTF8("2dButton_" + s.name));
        // A sprite that was not made is skipped, and the button then has its root with one look or
        // none.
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
    // The buttons are cleared before the roots they were given are destroyed. Both vectors end up
    // empty, so a second hide finds nothing to do.
    for (const std::shared_ptr<cCustomButton>& b : m_Buttons)
        b->clear();
    m_Buttons.clear();
    for (Obj<GameObject>& r : m_Roots)
        Utility::destroy(r);
    m_Roots.clear();
}

void cSelection_DecideOrClear::show() {
    // The callbacks hold a bare this, so the panel must stay at its address for as long as its
    // buttons are shown.
    m_View.show(eLayout::CENTER,
                {{ScrapId(eTexScrap::Button00_Clear), ScrapId(eTexScrap::Button00_Clear_Selected), 170, 560, -100,
                  false, "0", [this](Sys::cButtonInfo& info) { return tapClear(info); }},
                 {ScrapId(eTexScrap::Button00_Decide), ScrapId(eTexScrap::Button00_Decide_Selected), 426, 560, -100,
                  false, "1", [this](Sys::cButtonInfo& info) { return tapDecide(info); }}});
}

bool cSelection_DecideOrClear::tapDecide(Sys::cButtonInfo&) {
    Result = eSelection::Decide;
    return false;
}

bool cSelection_DecideOrClear::tapClear(Sys::cButtonInfo&) {
    Result = eSelection::Clear;
    return false;
}

void cOrbiumSynthesisConfirm::show() {
    m_View.show(eLayout::CENTER,
                {{ScrapId(eTexScrap::CustomButton_Synthesis2), ScrapId(eTexScrap::CustomButton_Synthesis2_Selected),
                  302, 350, -100, true, "UseOrbium", [this](Sys::cButtonInfo& info) { return tapOrbium(info); }},
                 {ScrapId(eTexScrap::CustomButton_Synthesis3), ScrapId(eTexScrap::CustomButton_Synthesis3_Selected),
                  302, 414, -100, false, "UseItem", [this](Sys::cButtonInfo& info) { return tapItem(info); }},
                 {ScrapId(eTexScrap::CustomButton_Cancel), ScrapId(eTexScrap::CustomButton_Cancel_Selected), 302, 478,
                  -100, false, "Cancel", [this](Sys::cButtonInfo& info) { return tapCancel(info); }}});
}

bool cOrbiumSynthesisConfirm::tapOrbium(Sys::cButtonInfo&) {
    // Orbium as material is not offered: the button is dimmed and refuses.
    Sys::cSe::PlayOneShot(eSeId::COUNT_DOWN);
    PrintfConsole("cOrbiumSynthesisConfirm: the orbium route is refused\n");
    // Result stays as it was, so update sees no new choice and the phase does not change.
    return false;
}

bool cOrbiumSynthesisConfirm::tapItem(Sys::cButtonInfo&) {
    Result = eSelection::UseItem;
    Sys::cSe::PlayOneShot(eSeId::DECIDE);
    return true;
}

bool cOrbiumSynthesisConfirm::tapCancel(Sys::cButtonInfo&) {
    Sys::cSe::PlayOneShot(eSeId::CANCEL);
    Result = eSelection::Cancel;
    return false;
}

void cOrbiumSynthesisPreview::show() {
    m_View.show(eLayout::CENTER, {{ScrapId(eTexScrap::Button00_Clear), ScrapId(eTexScrap::Button00_Clear_Selected), 158,
                                   450, -200, false, "Clear",
                                   [this](Sys::cButtonInfo& info) { return tapClear(info); }},
                                  {ScrapId(eTexScrap::CustomButton_SynthesisConfirm),
                                   ScrapId(eTexScrap::CustomButton_SynthesisConfirm_Selected), 382, 450, -200, false,
                                   "Decide", [this](Sys::cButtonInfo& info) { return tapDecide(info); }}});
}

void cOrbiumSynthesisPreview::setIngredients(const std::vector<OrbiumRef>& orbiums) {
    // The old row goes first, so another call replaces the thumbnails, and an empty list just
    // leaves none.
    destroyIngredients();
    const auto num = int32_t(orbiums.size());
    for (int32_t i = 0; i < num; ++i) {
        auto thumb = std::make_unique<cOrbiumThumbnailOld>();
        thumb->setOrbium(orbiums[size_t(i)]);
        thumb->changeParam(eOrbiumParam::Rarity);
        // The x depends on the number of thumbnails as well as on the index, so the whole list has
        // to be known before the first one is placed.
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

// ---- the status window ----

namespace {
using Common::cCommonString;
using Common::eFont;

// The letters are white throughout. Font, size and edge colour tell the styles apart, and the red
// edge marks the forecast and level-up numbers.
Ref<cCommonString> SynthesisStyle(eFont font, int32_t size, TavroEngine::Color edge) {
    Ref<cCommonString> style = MakeRef<cCommonString>(font);
    style->set_fontSize(size);
    style->set_mojiColor(TavroEngine::Color(1, 1, 1, 1));
    style->set_edgeColor(edge);
    return style;
}

// A text of a style at p (anchor `layout`), scaled when asked.
Obj<GameObject> StyledText(const Ref<cCommonString>& style, const std::string& text, eOriginIs origin,
                           eLayout layout, Vector3 p, bool scaled) {
    // A missing style ends as a null text object, which the later users of the text, such as
    // setRow, have to accept.
    return PlaceText(style != nullptr ? style->generateObj(System::String::FromUTF8(text), origin) : nullptr, layout,
                     p, scaled);
}

// The value rows' places (x, y) and the forecast numbers' style (L or S), origin and place, by eParam.
constexpr float kValueX[] = {390, 390, 390, 734, 734, 734}, kValueY[] = {89, 121, 153, 89, 121, 185};
// Indexed by row, like the value places above. Rows 0 and 3 use the large style and are anchored
// at their left edge, the others at their right.
constexpr bool kPlusLarge[] = {true, false, false, true, false, false};
constexpr eOriginIs kPlusOrigin[] = {eOriginIs::Left, eOriginIs::Right, eOriginIs::Right,
                                     eOriginIs::Left, eOriginIs::Right, eOriginIs::Right};
constexpr float kPlusX[] = {390, 454, 454, 734, 734, 734}, kPlusY[] = {73, 105, 137, 89, 145, 185};
} // namespace

cOrbiumSynthesisResult::cOrbiumSynthesisResult() {
    const TavroEngine::Color black(0, 0, 0, 1), red(0.7421875f, 0, 0, 1);
    m_ParamStringProperty = SynthesisStyle(eFont::NRODIN1, 26, black);
    m_NextStringProperty = SynthesisStyle(eFont::HTECHNO1, 20, black);
    m_LevelUpStringPropertyL = SynthesisStyle(eFont::HTECHNO1, 28, red);
    m_LevelUpStringPropertyS = SynthesisStyle(eFont::NRODIN1, 28, red);
    // The speed is in bar lengths per second, as step multiplies it by dt: at 1.5 an empty bar
    // fills in about 0.67 seconds.
    m_GaugeSpeed = 1.5f;
    m_ExpBarStop = 1.0f;
    m_Active = true;
}

cOrbiumSynthesisResult::~cOrbiumSynthesisResult() {
    destroy();
}

int64_t cOrbiumSynthesisResult::sumExp(const std::vector<OrbiumRef>& ingredients) {
    // A material is worth its HP, not its own exp: two of them with 120 and 80 HP give 200. Null
    // entries count as nothing.
    int64_t sum = 0;
    for (const OrbiumRef& o : ingredients)
        if (o != nullptr)
            sum += o->getHp();
    return sum;
}

// The preview is the result's window with the preview rows on it.
void cOrbiumSynthesisResult::preview(eLayout layout, Vector3 pos, const OrbiumRef& orbium,
                                     const std::vector<OrbiumRef>& ingredients) {
    result(layout, pos, orbium, ingredients);
    createPreview();
}

void cOrbiumSynthesisResult::result(eLayout layout, Vector3 pos, const OrbiumRef& orbium,
                                    const std::vector<OrbiumRef>& ingredients) {
    // createCommon reads these fields, so they are set first. It also overwrites the object fields
    // without destroying what they held, so destroy has to run between two windows, as the mode's
    // endPhase does.
    m_Layout = layout;
    m_Pos = pos;
    m_Orbium = orbium;
    m_Ingredients = ingredients;
    m_AdditionExp = sumExp(ingredients);
    createCommon();
}

const Ref<Common::cCommonString>& cOrbiumSynthesisResult::rowStyle(int32_t row) const {
    // setRow must rewrite a text with the same style that built it, so both ask here.
    return row == NextExp ? m_NextStringProperty : m_ParamStringProperty;
}

void cOrbiumSynthesisResult::createCommon() {
    // Without an orbium no window is built, and step then returns at once as well.
    if (m_Orbium == nullptr)
        return;
    using T = GM::cOrbium;
    const GM::cOrbium& o = *m_Orbium;
    const int32_t level = o.getLevel();
    const int64_t exp = o.getExp();
    // The values.
    m_WaitTime = 1.0f;
    // The level totals are cumulative, so the bar covers only the part above this level's own
    // total. With totals of 100 and 200 around the level, exp 150 and 30 added, the ratio starts
    // at 0.5 and stops at 0.8. With 80 added the final 230 passes 200, so the stop is 1 and the
    // gauge goes on into a level-up.
    m_PrevExp = exp;
    m_NextExp = T::getLevelUpTotalExp(level + 1);
    m_FinalExp = exp + m_AdditionExp;
    // levelUp compares the level it has reached with this one to know which level is the last.
    m_ResultLevel = level + o.checkLevelUp(m_AdditionExp);
    const int64_t base = T::getLevelUpTotalExp(level);
    const auto span = float(m_NextExp - base);
    // A level without a span (beyond the level table) shows as full rather than dividing by zero.
    m_ExpBarRatio = span > 0 ? float(exp - base) / span : 1.0f;
    m_ExpBarStop = m_FinalExp >= m_NextExp || span <= 0 ? 1.0f : float(m_FinalExp - base) / span;
    m_BarFill = m_ExpBarRatio;

    // The objects.
    m_Window = Common::cCommonWindow::GenerateObj(820, 216, eOriginIs::Left);
    if (m_Window != nullptr) {
        Sys::cLayout::SetScale(m_Window->transform());
        const Vector3 p = at(0, 0, 10);
        Sys::cLayout::SetPosition(m_Window->transform(), m_Layout, p.x, p.y, p.z);
    }
    m_Caption = SynthesisTex(eTexScrap::CustomDetail_Text_Orbium, m_Layout, at(12, 8, 0));
    m_Line = SynthesisTex(eTexScrap::CustomDetail_HorizontalBar, m_Layout, at(5, 68, 0));
    m_Name = SynthesisText(o.getName(), eOriginIs::LEFT_TOP, m_Layout, at(120, 36, 0), false);
    m_Thumbnail = std::make_unique<cOrbiumThumbnailOld>();
    m_Thumbnail->setOrbium(m_Orbium);
    m_Thumbnail->setPosition(m_Layout, at(64, 84, 0));
    // The order follows eParam, as one index serves the labels, the values and the place tables.
    // The last row has no plate and takes the text NEXT instead.
    const struct {
        eTexScrap label;
        float lx, ly;
    } labels[] = {{eTexScrap::CustomDetail_LV_Plate, 200, 86},        {eTexScrap::CustomDetail_Atk_Plate, 200, 118},
                  {eTexScrap::CustomDetail_Hp_Plate, 200, 150},        {eTexScrap::CustomDetail_SkillRank_Plate, 544, 86},
                  {eTexScrap::CustomDetail_Exp_Plate, 544, 118},       {eTexScrap::None, 552, 185}};
    // The fourth value is fixed at 1. The last one is the exp still needed: 200 - 150 = 50 with
    // the numbers above.
    const int64_t values[] = {level, o.getAttack(), o.getHp(), 1, m_PrevExp, m_NextExp - m_PrevExp};
    for (int32_t i = 0; i < Max; ++i) {
        const auto& r = labels[i];
        m_ParamLabels[size_t(i)] =
            r.label != eTexScrap::None
                ? SynthesisTex(r.label, m_Layout, at(r.lx, r.ly, -1))
                : StyledText(m_NextStringProperty, "NEXT", eOriginIs::Left, m_Layout, at(r.lx, r.ly, -1), true);
        m_RowTexts[size_t(i)] = std::to_string(values[i]);
        m_ParamNumbers[size_t(i)] = StyledText(rowStyle(i), m_RowTexts[size_t(i)], eOriginIs::Right, m_Layout,
                                               at(kValueX[i], kValueY[i], -5), true);
    }
    m_ExpFrame = SynthesisTex(eTexScrap::CustomDetail_ExpBar_ExpFrame, m_Layout, at(521, 150, 1));
    m_ExpBar = Duel::c2dResourceManager::createTexObj(eTexScrap::CustomDetail_ExpBar_ExpBar);
    if (m_ExpBar != nullptr) {
        const Vector3 p = at(524, 150, -120);
        Sys::cLayout::SetPosition(m_ExpBar->transform(), m_Layout, p.x, p.y, p.z);
    }
    setBar(m_ExpBarRatio);
}

void cOrbiumSynthesisResult::setBar(float ratio) {
    m_BarFill = ratio;
    if (m_ExpBar == nullptr)
        return;
    // The scale is rebuilt from 1 each time, because multiplying the current one would compound: a
    // fill of 0.5 set twice would end at 0.25. A negative ratio is drawn as 0, while one above 1
    // is not cut.
    m_ExpBar->transform()->set_localScale(Vector3(1, 1, 1));
    Sys::cLayout::SetScale(m_ExpBar->transform());
    const Vector3 s = m_ExpBar->transform()->localScale();
    m_ExpBar->transform()->set_localScale(Vector3(s.x * std::max(ratio, 0.0f), s.y, s.z));
}

std::array<int64_t, cOrbiumSynthesisResult::Max> cOrbiumSynthesisResult::previewGains() const {
    if (m_Orbium == nullptr)
        return {};
    const GM::cOrbium& o = *m_Orbium;
    const int32_t n = o.checkLevelUp(m_AdditionExp);
    // At least 1, as it is the divisor below.
    const int32_t top = o.getMaxLevel() < 1 ? 1 : o.getMaxLevel();
    // Multiplying before dividing keeps the fraction until the end: 3 levels, a span of 320 and a
    // top level of 50 give 960 / 50 = 19, while 3 * (320 / 50) would give 18. The fourth and the
    // last row have no forecast.
    return {n, n * (o.getGrownAttack() - o.getInitialAttack()) / top, n * (o.getGrownHp() - o.getInitialHp()) / top,
            0, m_AdditionExp, 0};
}

void cOrbiumSynthesisResult::createPreview() {
    if (m_Orbium == nullptr)
        return;
    const std::array<int64_t, Max> gains = previewGains();
    // A row without a gain gets no number, so nothing reads +0.
    for (int32_t i = 0; i < Max; ++i)
        if (gains[size_t(i)] > 0)
            setPlus(i, gains[size_t(i)], kPlusLarge[i] ? m_LevelUpStringPropertyL : m_LevelUpStringPropertyS,
                    kPlusOrigin[i], at(kPlusX[i], kPlusY[i], -205), false);
}

void cOrbiumSynthesisResult::setRow(int32_t row, const std::string& text) {
    // The text is remembered even if its object is missing. An existing object is changed in place
    // rather than made again.
    m_RowTexts[size_t(row)] = text;
    if (m_ParamNumbers[size_t(row)] != nullptr && rowStyle(row) != nullptr)
        rowStyle(row)->changeObj(m_ParamNumbers[size_t(row)], System::String::FromUTF8(text), eOriginIs::Right);
}

void cOrbiumSynthesisResult::setPlus(int32_t row, int64_t value, const Ref<Common::cCommonString>& style,
                                     eOriginIs origin, Vector3 p, bool dance) {
    // Holding the slot by reference lets the old number be destroyed and replaced, so repeated
    // level-ups do not pile up texts in one row.
    Obj<GameObject>& plus = m_PreviewNumbers[size_t(row)];
    Utility::destroy(plus);
    m_PlusTexts[size_t(row)] = "+" + std::to_string(value);
    plus = StyledText(style, m_PlusTexts[size_t(row)], origin, m_Layout, p, false);
    if (dance && plus != nullptr)
        Duel::cAssist::addDance(plus, 1.0f, TavroEngine::Color(1, 1, 1, 1), true);
}

uint32_t cOrbiumSynthesisResult::levelUp() {
    Sys::cSe::PlaySlot(std::string(kLevelUpSe), false, 1.0f);
    m_WaitTime = 0.25f;
    // The gained level is counted only here and the orbium itself is left alone, so getLevel()
    // still gives the level from before the synthesis. The caller must have made sure that there
    // is an orbium.
    m_AdditionParams[Level] += 1;
    const GM::cOrbium& o = *m_Orbium;
    const auto n = int32_t(o.getLevel() + m_AdditionParams[Level]);
    // Assigned, not added: step takes these values as the whole gain over the starting ones.
    m_AdditionParams[Hp] = o.getGrowHp(n);
    m_AdditionParams[Attack] = o.getGrowAttack(n);
    for (int32_t i = 0; i < Max; ++i)
        if (m_AdditionParams[size_t(i)] != 0)
            setPlus(i, m_AdditionParams[size_t(i)], kPlusLarge[i] ? m_LevelUpStringPropertyL : m_LevelUpStringPropertyS,
                    eOriginIs::Left, at(kValueX[i] + 16, kValueY[i], -205), true);
    PrintfConsole("cOrbiumSynthesisResult: level up %lld\n", static_cast<long long>(m_AdditionParams[Level]));
    // The new level begins with an empty gauge, and its range runs from the total just reached to
    // the one after it.
    m_ExpBarRatio = 0;
    m_PrevExp = m_NextExp;
    m_NextExp = GM::cOrbium::getLevelUpTotalExp(n + 1);
    // At the top level the gauge ends here. At the last level gained it gets a partial stop: a
    // final 230 between totals of 200 and 300 stops at 0.3. For a level in between the stop stays
    // at 1, so the gauge fills once more.
    if (n >= o.getMaxLevel()) {
        m_Phase = ePhase::JustResult;
    } else if (n == m_ResultLevel) {
        const int64_t base = GM::cOrbium::getLevelUpTotalExp(n);
        const auto span = float(m_NextExp - base);
        m_ExpBarStop = span > 0 ? float(m_FinalExp - base) / span : 1.0f;
    }
    return LEVEL_UP;
}

void cOrbiumSynthesisResult::gaugeNumbers() {
    // The base is the total of the level now shown, counting the levels gained so far. Adding 0.5
    // before the cut rounds to the nearest number: between totals of 100 and 200 a ratio of 0.25
    // shows 125 exp and 75 to go. Right after a level-up the ratio is 0, so the rows show the new
    // base and the full span.
    const int64_t base =
        GM::cOrbium::getLevelUpTotalExp(m_Orbium->getLevel() + int32_t(m_AdditionParams[Level]));
    const auto span = float(m_NextExp - base);
    setRow(Exp, std::to_string(base + int64_t(std::trunc(m_ExpBarRatio * span + 0.5f))));
    setRow(NextExp, std::to_string(int64_t(std::trunc(span * (1 - m_ExpBarRatio) + 0.5f))));
}

void cOrbiumSynthesisResult::rollNumbers() {
    // The remaining wait serves as the clock: t is 0 with half a second left and 1 at the end.
    // With 0.25 left, HP going from 100 to 140 reads 120 and the plus numbers have faded to half.
    const double t = 1.0 - 2.0 * double(m_WaitTime);
    setRow(Level, std::to_string(int32_t(m_StartLevel + t * (m_EndLevel - m_StartLevel))));
    setRow(Hp, std::to_string(int64_t(double(m_StartHp) + t * double(m_EndHp - m_StartHp))));
    setRow(Attack, std::to_string(int64_t(double(m_StartAtk) + t * double(m_EndAtk - m_StartAtk))));
    m_PlusAlpha = float(1.0 - t);
    for (const Obj<GameObject>& plus : m_PreviewNumbers)
        Duel::cAssist::changeColor(plus, TavroEngine::Color(1, 1, 1, m_PlusAlpha));
}

void cOrbiumSynthesisResult::update() {
    // Time and tap are handed in, so the sequence advances by whatever step is given. The returned
    // events are not used here.
    step(TavroEngine::Time::deltaTime(), Duel::Common::anywhereClick());
}

uint32_t cOrbiumSynthesisResult::step(float dt, bool tap) {
    if (m_Orbium == nullptr || m_End)
        return NONE;
    uint32_t events = NONE;
    // A wait takes up the whole call: the gauge stands still, a tap is ignored, and the phase
    // moves on with the next call at the earliest. Cutting the time at 0 lets the last roll land
    // exactly on the end values.
    if (m_WaitTime > 0) {
        m_WaitTime = std::max(m_WaitTime - dt, 0.0f);
        if (m_Phase == ePhase::EndWaiting) {
            rollNumbers();
            events |= ROLLED;
        }
        return events;
    }
    bool check = true;
    if (m_Phase == ePhase::Growing && m_ExpBarRatio < m_ExpBarStop) {
        // This timer spaces the gauge sound by about 0.2 seconds, so short frames do not play it
        // on each call.
        m_SeTime -= dt;
        m_ExpBarRatio += m_GaugeSpeed * dt;
        if (m_ExpBarRatio < m_ExpBarStop) {
            if (m_SeTime < 0) {
                m_SeTime = 0.2f;
                Sys::cSe::PlayOneShot(std::string(kGaugeSe));
                events |= GAUGE_SE;
            }
        } else {
            // An overshoot is cut back to the stop. A stop below 1 is the final fill, while a stop
            // at 1 means that a level is gained.
            m_ExpBarRatio = m_ExpBarStop;
            if (m_ExpBarStop < 1.0f) {
                m_Phase = ePhase::JustResult;
            } else {
                events |= levelUp();
                setBar(1.0f); // the full bar shows during the level-up pause
            }
        }
        // After levelUp the ratio is 0. Without this test the full bar set above would be emptied
        // before its pause had even begun.
        if (m_ExpBarRatio > 0)
            setBar(m_ExpBarRatio);
        gaugeNumbers();
        events |= GAUGE_MOVED;
    }
    if (m_Phase == ePhase::JustResult) {
        m_Phase = ePhase::ResultRoll;
        m_WaitTime = JUST_RESULT_TIME;
        // Both ends of each row are fixed here, before synthesis changes the orbium, so that
        // rollNumbers can work from the old values.
        m_StartLevel = m_Orbium->getLevel();
        m_EndLevel = m_StartLevel + int32_t(m_AdditionParams[Level]);
        m_StartHp = m_Orbium->getHp();
        m_EndHp = m_StartHp + m_AdditionParams[Hp];
        m_StartAtk = m_Orbium->getAttack();
        m_EndAtk = m_StartAtk + m_AdditionParams[Attack];
        // Keeps a tap in this same call from being taken.
        check = false;
    } else if (m_Phase == ePhase::ResultRoll) {
        // Reached once the wait set by JustResult has run out. The sound is for a gained level;
        // exp alone stays silent.
        if (m_AdditionParams[Level] > 0) {
            Sys::cSe::PlayOneShot(std::string(kStatusUpSe));
            events |= STATUS_UP;
        }
        m_Phase = ePhase::EndWaiting;
        m_WaitTime = JUST_RESULT_TIME;
    }
    if (!check || !tap)
        return events;
    if (m_Phase == ePhase::Growing) {
        // The skip: the remaining levels at once, the bar at its final fill.
        Sys::cSe::PlayOneShot(eSeId::DECIDE);
        events |= DECIDE_SE;
        if (m_Orbium->getLevel() + m_AdditionParams[Level] < m_ResultLevel) {
            // Set to one short of the target, because levelUp adds the last level: going from 3 to
            // 7 stores 3 here, and levelUp makes it 4. Its other values then come out for level 7
            // directly.
            m_AdditionParams[Level] = m_ResultLevel - m_Orbium->getLevel() - 1;
            events |= levelUp();
        }
        m_Phase = ePhase::JustResult;
        // Set after levelUp, so that this shorter wait replaces the pause it asked for.
        m_WaitTime = 0.15f;
        setBar(m_ExpBarStop);
        setRow(Exp, std::to_string(m_FinalExp));
        setRow(NextExp, std::to_string(m_NextExp - m_FinalExp));
        events |= GAUGE_MOVED;
    } else if (m_Phase == ePhase::EndWaiting) {
        // From here on step returns at once, so the exp is added and the materials are removed
        // just once.
        m_End = true;
        synthesis();
        Sys::cSe::PlayOneShot(eSeId::DECIDE);
        events |= CLOSED | DECIDE_SE;
    }
    return events;
}

void cOrbiumSynthesisResult::synthesis() {
    GM::cPlayerWealth* wealth = SynthesisWealth();
    const int32_t before = m_Orbium->getLevel();
    // The exp goes in as a 32-bit number, so the sum has to fit in one.
    m_Orbium->addExp(int32_t(m_AdditionExp));
    int32_t removed = 0;
    for (OrbiumRef& o : m_Ingredients)
        if (o != nullptr) {
            // Only a material that was really taken from the box is counted, but deleteOrbium runs
            // for each one that is not null, even without a wealth object.
            removed += wealth != nullptr && wealth->OrbiumBox.removeOrbium(o) ? 1 : 0;
            GM::cItemDeal::deleteOrbium(o);
        }
    PrintfConsole("cOrbiumSynthesisResult: No.%03d level %d -> %d, exp %lld, %d materials gone, %d orbium left\n",
                  m_Orbium->getID(), before, m_Orbium->getLevel(), static_cast<long long>(m_Orbium->getExp()), removed,
                  wealth != nullptr ? wealth->OrbiumBox.getNumber() : 0);
}

void cOrbiumSynthesisResult::destroy() {
    // Removes only what is on screen; the orbium, the materials and the computed numbers stay. The
    // destructor comes here again after the mode has, so repeated calls have to work.
    for (Obj<GameObject>* o : {&m_Window, &m_Caption, &m_Name, &m_Line, &m_SkillFrame, &m_SkillBar, &m_ExpFrame,
                               &m_ExpBar})
        Utility::destroy(*o);
    for (auto* row : {&m_ParamLabels, &m_ParamNumbers, &m_PreviewNumbers})
        for (Obj<GameObject>& o : *row)
            Utility::destroy(o);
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
    // A mode dropped in the middle of a phase does not pass through endPhase, so the layers it
    // still holds are popped here. Otherwise they would stay behind in the shared receiver.
    while (m_Pushed > 0) {
        Sys::cButtonReceiver::PopLayer();
        --m_Pushed;
    }
}

void cOrbiumSynthesisMode::start() {
    Common::cCommonBack::Show();
    // The phases make their sprites through c2dResourceManager, so the modules are loaded before
    // the first phase is built.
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
    // endPhase works on the phase still stored in m_Phase, so it has to run before the assignment,
    // and initPhase after it.
    endPhase();
    m_Phase = phase;
    initPhase();
    PrintfConsole("cOrbiumSynthesisMode: phase %d\n", int32_t(phase));
}

void cOrbiumSynthesisMode::clearSelection() {
    // select(-1) takes the number off a thumbnail, so it has to come before the references are
    // dropped.
    for (int32_t i = 0; i < m_IngredientNumber; ++i)
        if (m_IngredientThumbnails[size_t(i)] != nullptr)
            m_IngredientThumbnails[size_t(i)]->select(-1);
    m_IngredientThumbnails = {};
    m_IngredientNumber = 0;
}

void cOrbiumSynthesisMode::initPhase() {
    const auto push = [this] {
        // m_Pushed follows the pushes, so that endPhase and the destructor can pop exactly as
        // many.
        Sys::cButtonReceiver::PushLayer();
        ++m_Pushed;
    };
    switch (m_Phase) {
    case ePhase::SelectBase:
        // Built again because the item phase destroys this list, and the player can step back to
        // here from it.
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
        // Coming back here drops the materials picked before, so a newly chosen route starts
        // empty.
        clearSelection();
        break;
    case ePhase::SelectIngredientOrbium:
        // The base list is used again to pick materials, in another mode, so it is only activated
        // and not rebuilt.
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
        // Leaving Preview has just opened the back button again, so it is closed once more here.
        Common::cCommonBack::Close();
        break;
    case ePhase::Result:
        // The same window as in Preview but without the forecast rows, since the level-ups put
        // their own plus numbers there while it plays.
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
        // The picked entry gets its full colour back, as the list may stay on screen; without a
        // pick there is nothing to reset.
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
        // Drops the thumbnails but not m_IngredientOrbiums, which the result phase still needs.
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
    // A second tap on a picked thumbnail takes it out. Those behind it move down and are
    // renumbered: with A1, B2 and C3, removing A leaves B1 and C2, and the freed last slot is
    // emptied.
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
    // With all slots taken a new pick is refused and the selection stays as it was. The test comes
    // after the loop, so a full selection can still be reduced.
    if (m_IngredientNumber >= MAX_INGREDIENT) {
        Sys::cSe::PlayOneShot(eSeId::COUNT_DOWN);
        PrintfConsole("cOrbiumSynthesisMode: no room for a sixth material\n");
        return;
    }
    m_IngredientThumbnails[size_t(m_IngredientNumber)] = thumb;
    // Raised before select, since the shown numbers start at 1 while the slots start at 0.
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
// The two overloads let one template serve both lists, whichever kind of container they hand back.
std::shared_ptr<cOrbiumThumbnailOld> TappedThumbnail(const std::shared_ptr<cOrbiumThumbnailOld>& thumb) {
    return thumb;
}
} // namespace

template <class List> void cOrbiumSynthesisMode::updateIngredientPhase(List& list) {
    // While the dialog is up the list is not updated, so the tap that closes it does not also pick
    // an entry.
    if (cPopupWindow::isLock()) {
        if (Duel::Common::anywhereClick()) {
            cPopupWindow::hideDialog();
            Sys::cSe::PlayOneShot(eSeId::DECIDE);
        }
        return;
    }
    list.update();
    if (list.SelectedData() != nullptr) {
        // The pick is consumed here, or the next pass would take the same thumbnail out again.
        list.set_SelectedData(nullptr);
        selectIngredientOrbium(TappedThumbnail(list.SelectedContainer()));
    }
    switch (m_Confirm2.Result) {
    case cSelection_DecideOrClear::eSelection::Decide:
        // An empty choice is answered with a dialog and the phase stays. Result is put back to
        // Max, or the dialog would return as soon as it was closed.
        if (m_IngredientNumber == 0) {
            Sys::cSe::PlayOneShot(eSeId::COUNT_DOWN);
            cPopupWindow::showDialog(
                "何も選択されて居ません。\n合成に使用するアイテムを選んでください。\n5個まで選択できます。");
            m_Confirm2.Result = cSelection_DecideOrClear::eSelection::Max;
            break;
        }
        Sys::cSe::PlayOneShot(eSeId::DECIDE);
        // The orbiums are copied in the order they were picked, and before set_Phase, which can
        // destroy the list and builds the preview from this vector.
        m_IngredientOrbiums.clear();
        for (int32_t i = 0; i < m_IngredientNumber; ++i)
            m_IngredientOrbiums.push_back(m_IngredientThumbnails[size_t(i)]->getOrbium());
        set_Phase(ePhase::Preview);
        m_Confirm2.Result = cSelection_DecideOrClear::eSelection::Max;
        break;
    case cSelection_DecideOrClear::eSelection::Clear:
        // Clear empties the selection but stays in the phase.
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
            // Kept before the list's field is cleared, and cleared so that the list does not
            // report the same pick again after a step back.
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
        // Reset before the phase changes, so an old choice cannot act when the preview is shown
        // again.
        m_Confirm3.Result = cOrbiumSynthesisPreview::eSelection::Max;
        if (r == cOrbiumSynthesisPreview::eSelection::Decide) {
            Sys::cSe::PlayOneShot(eSeId::DECIDE);
            set_Phase(ePhase::Demonstration);
        } else if (r == cOrbiumSynthesisPreview::eSelection::Clear) {
            // The selection starts afresh this way, as leaving the preview has cleared it.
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
        // None has no views and does nothing in update; the top polls the mode's isEnd and takes
        // it down.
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
    // The other phases step to the enumerator just before, so the order of ePhase matters here.
    // Item selection goes to ConfirmBase by name, the phase it was opened from.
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
    // The callback can outlive this object, so it holds an Obj and tests it; once the top is gone
    // it just returns false.
    Obj<mbCustomOrbiumTop> self(this);
    Common::cCommonBack::SetCallback(
        [self](const std::string& scene, bool fade) { return self != nullptr && self->backCallBack(scene, fade); });
    Common::cCommonModel::HideChara();
}

void mbCustomOrbiumTop::close() {
    Common::cCommonScreen::Close();
    Common::cCommonBack::Hide();
    Common::cCommonMenu::Open();
    Common::cUserStatus::Open();
    destroyButton();
}

void mbCustomOrbiumTop::wakeup() {
    Common::cCommonScreen::set_message("オルビウムメニュー");
    // The mode's phases open the back button with another scene name, so the scene and the
    // callback are set again.
    Common::cCommonBack::Open(m_PrevScene, false);
    Obj<mbCustomOrbiumTop> self(this);
    Common::cCommonBack::SetCallback(
        [self](const std::string& scene, bool fade) { return self != nullptr && self->backCallBack(scene, fade); });
    // Update destroyed the buttons when the mode started, so they are made anew.
    createButton();
}

void mbCustomOrbiumTop::createButton() {
    Duel::c2dResourceManager::load4Module(kSynthesisMenuModule);
    Obj<mbCustomOrbiumTop> self(this);
    // Each button's tap goes to its named handler while the top lives.
    const auto tap = [self](bool (mbCustomOrbiumTop::*handler)(Sys::cButtonInfo&)) {
        return [self, handler](Sys::cButtonInfo& info) { return self != nullptr && ((*self.Get()).*handler)(info); };
    };
    m_Buttons.show(eLayout::RIGHT,
                   {{ScrapId(eTexScrap::CustomButton_Synthesis), ScrapId(eTexScrap::CustomButton_Synthesis_Selected),
                     525, 150, -100, false, "Synthesis", tap(&mbCustomOrbiumTop::tapSynthesis)},
                    {ScrapId(eTexScrap::CustomButton_Evolution), ScrapId(eTexScrap::CustomButton_Evolution_Selected),
                     525, 230, -100, true, "Evolution", tap(&mbCustomOrbiumTop::tapEvolution)},
                    {ScrapId(eTexScrap::CustomButton_Sell), ScrapId(eTexScrap::CustomButton_Sell_Selected), 525, 310,
                     -100, true, "Sell", tap(&mbCustomOrbiumTop::tapSell)},
                    {ScrapId(eTexScrap::CustomButton_OrbiumBox), ScrapId(eTexScrap::CustomButton_OrbiumBox_Selected),
                     525, 390, -100, true, "Box", tap(&mbCustomOrbiumTop::tapBox)}});
}

bool mbCustomOrbiumTop::tapSynthesis(Sys::cButtonInfo&) {
    Sys::cSe::PlayOneShot(eSeId::DECIDE);
    // Only noted here. Update starts the mode, because destroying the buttons at this point would
    // clear this one in the middle of its own callback.
    m_SelectedButton = eButton::Synthesis;
    return false;
}

// The other three are not open yet: a tap only sounds.
bool mbCustomOrbiumTop::tapEvolution(Sys::cButtonInfo&) {
    Sys::cSe::PlaySlot(eSeId::COUNT_DOWN, false, 1.0f);
    return false;
}

bool mbCustomOrbiumTop::tapSell(Sys::cButtonInfo&) {
    Sys::cSe::PlaySlot(eSeId::COUNT_DOWN, false, 1.0f);
    return false;
}

bool mbCustomOrbiumTop::tapBox(Sys::cButtonInfo&) {
    Sys::cSe::PlaySlot(eSeId::COUNT_DOWN, false, 1.0f);
    return false;
}

void mbCustomOrbiumTop::Update() {
    if (m_Phase != nullptr) {
        m_Phase->update();
        if (m_Phase->isEnd()) {
            // The mode takes its views down before the reference goes, and wakeup then brings the
            // menu back.
            m_Phase->end();
            m_Phase = nullptr;
            wakeup();
        }
    }
    // Max stands for no choice. It is set again below, or a new mode would be made on each frame.
    if (m_SelectedButton == eButton::Max)
        return;
    m_Phase = MakeRef<cOrbiumSynthesisMode>();
    m_Phase->start();
    destroyButton();
    m_SelectedButton = eButton::Max;
    PrintfConsole("mbCustomOrbiumTop: synthesis\n");
}

void mbCustomOrbiumTop::OnDestroy() {
    // The top can be destroyed while a mode runs, so the mode is ended here as well. The atlas is
    // dropped last, after the mode and the buttons have let go of their sprites.
    if (m_Phase != nullptr)
        m_Phase->end();
    m_Phase = nullptr;
    destroyButton();
    Common::cCommonBack::SetCallback(nullptr);
    Legacy2D::DropAtlas();
}

bool mbCustomOrbiumTop::backCallBack(const std::string&, bool) {
    Sys::cSe::PlayOneShot(eSeId::CANCEL);
    // With a mode running, the back tap moves it one phase back and false is returned. From the
    // menu the result is true, after the character that open hid is shown again, provided there is
    // a model.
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

TAVRO_REGISTER_SCRIPT_CLASS(cOrbiumSynthesisMode, "Tovrin1.Custom", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbCustomOrbiumTop, "Tovrin1.Custom", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cOrbiumEvolutionMode, "Tovrin1.Custom", "Tovrin1.dll") {}

} // namespace Tovrin1::Custom
