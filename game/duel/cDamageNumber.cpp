/*
 * Spreads the damage of one attack over timed hits, shows a number for each and books it on the
 * defender. setup turns the split into shares and resets the per-hit arrays, which all use the
 * split's index; after that update has to run every frame, advancing the clock and handing due
 * hits to pop. pop settles the final amount, adds it to the defender's damage reserve and places
 * the number, while hp itself is only read here. A quick time event can change the amounts by
 * rescaling hits still to come, by a ratio as a hit lands, or through guard prompts.
 */
#include "game/duel/cDamageNumber.h"

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cEnemyDamagePanel.h"
#include "game/chase/hud/cHpGaugePanel.h"
#include "game/chase/runtime/cChaseDuelCalcAdapter.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/data/util/Logger.h"
#include "game/duel/Common.h"
#include "game/duel/cAssist.h"
#include "game/duel/mbQteGuard.h"
#include "game/duel/mbQuickTimeEvent.h"
#include "game/duel/mbTerminateEffect.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleDamage.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cstdlib>

TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::Duel::eDuelText, "Tovrin1.Duel", "eDuelText", "Tovrin1.dll") {
    using Tovrin1::Duel::eDuelText;
    klass.EnumValue("__dummy__00", eDuelText::__dummy__00);
    klass.EnumValue("NormalNumber", eDuelText::NormalNumber);
    klass.EnumValue("EffectiveNumber", eDuelText::EffectiveNumber);
    klass.EnumValue("__dummy__01", eDuelText::__dummy__01);
    klass.EnumValue("__dummy__02", eDuelText::__dummy__02);
    klass.EnumValue("__dummy__03", eDuelText::__dummy__03);
    klass.EnumValue("GuardQte", eDuelText::GuardQte);
}

namespace Tovrin1::Duel {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Sys::cLayout;

TAVRO_REGISTER_SCRIPT_CLASS(cDamageDivisionData, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    // The display kind is stored with the split: a guard hit (GuardQte) is marked in the prefab data.
    klass.Fields<&cDamageDivisionData::Time, &cDamageDivisionData::Weight, &cDamageDivisionData::Type,
                 &cDamageDivisionData::FontScale, &cDamageDivisionData::Layout, &cDamageDivisionData::x,
                 &cDamageDivisionData::y, &cDamageDivisionData::UseEnemyDamagePoint>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cDamageNumber, "Tovrin1.Duel", "Tovrin1.dll") {}

// Number tint by effect type 0..5, the same index as s_EffectScale; types 1 and 2 share yellow.
const Color cDamageNumber::s_EffectColor[6] = {Color(1, 1, 1, 1),
                                              Color(1, 1, 0, 1),
                                              Color(1, 1, 0, 1),
                                              Color(87 / 255.0f, 165 / 255.0f, 1, 1),
                                              Color(105 / 255.0f, 1, 55 / 255.0f, 1),
                                              Color(1, 1, 1, 1)};
// Multiplied by the hit's own FontScale in pop: type 2 with a FontScale of 1.2 gives 1.25 * 1.2 =
// 1.5.
const float cDamageNumber::s_EffectScale[6] = {0.75f, 1.0f, 1.25f, 0.5f, 0.75f, 0.5f};

namespace damage_number {

constexpr int32_t kNoEffect = int32_t(Tovrin1::GM::eEffectType::NO_EFFECT);

// Null without a record, a defender or its parameters; pop then still shows the number but books
// no damage.
Tovrin1::GM::cBattlePlayerParam* Defender() {
    return Common::CalcData != nullptr && Common::CalcData->Defender != nullptr
               ? Common::CalcData->Defender->BattleParam()
               : nullptr;
}

// Without an event the mode is None, and hits land by their times alone.
eDamageType Mode() {
    return Common::QuickTimeEvent != nullptr ? Common::QuickTimeEvent->getType() : eDamageType::None;
}

float Ratio() {
    return Common::QuickTimeEvent != nullptr ? Common::QuickTimeEvent->getDamageRatio() : 1.0f;
}

} // namespace damage_number

// Splits the absolute damage by weight and cuts each part to a whole number; the first share takes
// what is left, so the shares add up to the damage. 100 over weights 1, 1, 1 gives 33 each, 99 in
// all, and the first becomes 34. A weight sum of 0 splits evenly.
std::vector<int32_t> cDamageNumber::Shares(int32_t damage, const std::vector<int32_t>& weights) {
    std::vector<int32_t> shares(weights.size(), 0);
    if (weights.empty())
        return shares;
    // The absolute value of INT32_MIN does not fit an int32_t, so INT32_MAX is taken for it.
    const int32_t a = damage == INT32_MIN ? INT32_MAX : std::abs(damage);
    int64_t sum = 0;
    for (int32_t w : weights)
        sum += w;
    int64_t given = 0;
    for (size_t j = 0; j < weights.size(); ++j) {
        const float part = sum > 0 ? float(a) * float(weights[j]) / float(sum) : float(a) / float(weights.size());
        shares[j] = int32_t(part);
        given += shares[j];
    }
    shares[0] += int32_t(a - given);
    return shares;
}

void cDamageNumber::setup(const Split& split, int32_t damage, int32_t effect_type) {
    // The shares are kept absolute; pop puts the sign back when it books a hit, so negative damage
    // heals.
    m_DmgSign = damage < 0 ? -1 : 1;
    m_EffectType = effect_type;
    // A type outside the tables keeps the colour and scale that were set before.
    if (effect_type >= 0 && effect_type <= 5) {
        m_EffectColor = s_EffectColor[effect_type];
        m_EffectScale = s_EffectScale[effect_type];
    }
    // Types 4 and 5 do not count as damage, so their last hit does not ask for the finish in pop.
    m_IsEffectTypeDamage = effect_type != 4 && effect_type != 5;
    // Runs before the early return, so a null or empty split, or a suppressed GUI, still ends the
    // previous attack's display and leaves update idle.
    clear();
    if (split == nullptr || Common::isGuiDeterrence() || split->Length() == 0)
        return;
    std::vector<int32_t> weights;
    // Times are expected to rise; one that falls back is logged and used as it is. A null hit
    // counts as time 0 and weight 0, so that shares and split keep the same indices.
    float previous = -1;
    for (int32_t i = 0; i < split->Length(); ++i) {
        const Ref<cDamageDivisionData>& hit = (*split)[i];
        const float time = hit != nullptr ? hit->Time : 0;
        if (time < previous)
            Logger::info("!!!! cDamageDivisionData Time contradict !!!!");
        previous = time;
        weights.push_back(hit != nullptr ? hit->Weight : 0);
    }
    set_Damages(Shares(damage, weights));
    // Set after the arrays are sized, as a non-null split is what lets update run.
    m_Datas = split;
    const Tovrin1::GM::cBattlePlayerParam* defender = damage_number::Defender();
    // HP left once the damage already reserved is taken off: hp 1000 with 300 in reserve starts at
    // 700.
    m_TargetHp = defender != nullptr ? defender->hp - defender->limitDamageReserve : 0;
    m_RestDataCount = int32_t(m_Damages.size());
    m_GaugeSteps.clear();
    m_FinishRequested = false;
}

// Destroys the previous numbers, which clear only hides, before their references are dropped, and
// sizes the per-hit arrays to the new count.
void cDamageNumber::set_Damages(const std::vector<int32_t>& damages) {
    for (Obj<GameObject>& obj : m_TextObjs)
        if (obj != nullptr)
            TavroEngine::Object::Destroy(obj);
    m_Damages = damages;
    const size_t n = damages.size();
    m_TextObjs.assign(n, nullptr);
    m_TargetObjs.assign(n, nullptr);
    m_Started.assign(n, false);
    m_Times.assign(n, 0.0f);
    m_FirstPositions.assign(n, Vector3(0, 0, 0));
    m_GuardQtes.assign(n, nullptr);
}

void cDamageNumber::update() {
    if (m_Datas == nullptr)
        return;
    const eDamageType mode = damage_number::Mode();
    // Done before the clock moves, so a hit that falls due in this frame still gets its share of
    // the new total.
    if (mode == eDamageType::ReCalc && Common::CalcData != nullptr)
        updateSumDamage(int32_t(float(Common::CalcData->Damage) * damage_number::Ratio()));
    const float dt = TavroEngine::Time::deltaTime();
    m_Time += dt;
    for (int32_t i = 0; i < m_Datas->Length() && size_t(i) < m_Damages.size(); ++i) {
        const Ref<cDamageDivisionData>& hit = (*m_Datas)[i];
        if (hit == nullptr)
            continue;
        // Null unless the hit asks for the defender; pop then takes the hit's own coordinates as
        // the position.
        const Obj<GameObject> target =
            hit->UseEnemyDamagePoint && Common::CalcData != nullptr && Common::CalcData->Defender != nullptr
                ? Common::CalcData->Defender->getGameObject()
                : Obj<GameObject>();
        // A guard hit lands when its prompt ends, not at its time. The prompt opens 0.8 s ahead,
        // so a hit at 2.0 s opens it at 1.2 s. In other modes the same hit lands by time in the
        // branch below.
        if (mode == eDamageType::Pinpoint && hit->Type == eDuelText::GuardQte) {
            Obj<mbQteGuard>& guard = m_GuardQtes[size_t(i)];
            if (guard == nullptr && m_Time >= hit->Time - 0.8f) {
                const Obj<GameObject> host =
                    GameObject::Create(System::String::FromUTF8("GuardQte" + std::to_string(i)));
                host->transform()->set_localScale(Vector3(1.35f, 1.35f, 1.35f));
                cLayout::SetScale(host->transform());
                guard = host->AddComponent<mbQteGuard>();
            }
            if (guard != nullptr && guard->isEnd())
                pop(target, i);
        } else if (m_Time >= hit->Time) {
            // Reached again in later frames, as the time stays passed; m_Started makes those calls
            // return at once.
            pop(target, i);
        }
    }
    for (size_t j = 0; j < m_Started.size(); ++j) {
        if (!m_Started[j])
            continue;
        // A number's age stops at 0.95 s. From 0.7125 s on its alpha falls evenly to 0 over 0.2375
        // s: at 0.83125 s it is half, and the cap keeps it from going below 0.
        m_Times[j] = std::min(m_Times[j] + dt, 0.95f);
        if (m_Times[j] > 0.7125f && m_TextObjs[j] != nullptr) {
            Color c = m_EffectColor;
            c.a *= (0.95f - m_Times[j]) / 0.2375f;
            cAssist::changeColor(m_TextObjs[j], c);
        }
    }
}

// Lands hit i once. The order matters: event and guard ratios first, then the minimum of 1, then
// the barrier, and only that result is booked and shown.
void cDamageNumber::pop(const Obj<GameObject>& target, int32_t i) {
    if (m_Damages.empty() || i < 0 || size_t(i) >= m_Damages.size() || m_Started[size_t(i)])
        return;
    m_Started[size_t(i)] = true;
    const Ref<cDamageDivisionData> hit = m_Datas != nullptr ? (*m_Datas)[i] : nullptr;
    int32_t d = m_Damages[size_t(i)];
    // The ratio is read as the hit lands, so hits of one attack can get different ones. The mode
    // is RealTime only when there is an event, which is why it is used here without a null test.
    if (damage_number::Mode() == eDamageType::RealTime) {
        d = int32_t(float(d) * damage_number::Ratio());
        if (hit != nullptr)
            Common::QuickTimeEvent->hit(Vector3(hit->x, hit->y, -50));
    }
    eDuelText kind = hit != nullptr ? hit->Type : eDuelText::NormalNumber;
    if (kind == eDuelText::GuardQte) {
        const Obj<mbQteGuard>& guard = m_GuardQtes[size_t(i)];
        if (guard == nullptr || guard->getResult() == eResult::Miss) {
            // A guard hit whose prompt never ran (the controller was not in its guard mode) or was missed shows
            // as a plain effective number, its damage whole.
            kind = eDuelText::EffectiveNumber;
        } else {
            const float ratio = guard->getDamageRatio();
            // The string takes the full damage and the ratio, so it has to come before d is
            // reduced: 300 at a ratio of 0.5 goes on as 150.
            mbQteDamageString::Generate(d, ratio, Tovrin1::Sys::eLayout(hit->Layout), Vector3(426, 320, -100));
            d = int32_t(ratio * float(d));
        }
    }
    const bool noEffect = m_EffectType == damage_number::kNoEffect;
    // Every hit shows at least 1, but one of an attack without effect: that one lands nothing, so it passes no
    // barrier and makes no raid drop.
    bool lands = true;
    if (d < 1) {
        if (noEffect)
            lands = false;
        else
            d = 1;
    }
    Tovrin1::GM::cBattlePlayerParam* defender = damage_number::Defender();
    const bool onPlayer = Common::CalcData != nullptr && Common::CalcData->Defender != nullptr &&
                          Common::CalcData->Defender == Common::Player;
    // The boss's hits pass the player's barrier first (a shield takes what it can).
    if (lands && m_DmgSign > 0 && onPlayer)
        d = int32_t(std::clamp<int64_t>(cChaseDuelCalcAdapter::calcDamageBarrier(d, 0.0f, 0.0f), 0, INT32_MAX));
    // A raid boss may drop with every hit it takes.
    if (lands && m_DmgSign > 0 && !onPlayer && Common::CalcData != nullptr &&
        Common::CalcData->Defender == Common::Enemy && cMissionStartBridge::isRaid() && Common::Adapter != nullptr) {
        int32_t first = -1;
        int32_t second = -1;
        Common::Adapter->drawRareDropDuel(first, second);
        if (Common::TerminateEffect != nullptr)
            Common::TerminateEffect->launchRareDropEffect(first, second);
    }
    // Signed again, in 64 bits: a heal of 120 gives s = -120, which lowers the reserve and raises
    // m_TargetHp from 400 to 520, at most to hpMax. The reserve itself is not clamped.
    const int64_t s = int64_t(d) * m_DmgSign;
    if (defender != nullptr) {
        defender->limitDamageReserve += s;
        m_TargetHp = std::clamp<int64_t>(m_TargetHp - s, 0, defender->hpMax);
        // The chase HUD's gauge of the defender drains with the hit (when the demo view has it up).
        if (const Ref<Tovrin1::Chase::cHpGaugePanel>& gauge = Tovrin1::Chase::cHpGaugePanel::peek(!onPlayer)) {
            gauge->SetHp(m_TargetHp, defender->hpMax);
            gauge->AnimDamage();
        }
    }
    // One entry per popped hit, the HP after it, guarded hits included.
    m_GaugeSteps.push_back(m_TargetHp);
    // A guarded hit's display is the guard's damage string; it shows no number and is not counted towards the
    // attack's last hit.
    if (kind == eDuelText::GuardQte)
        return;
    {
        Obj<GameObject> number =
            noEffect
                ? createString(System::String(u"NO DAMAGE"))
                : Tovrin1::Common::cEnemyDamagePanel::createNumber(d, Tovrin1::Sys::eOriginIs::CENTER, false, false);
        // An object named after the damage stands in, so that the steps below have something to
        // place.
        if (number == nullptr)
            number = GameObject::Create(System::String::FromUTF8(std::to_string(d)));
        m_TextObjs[size_t(i)] = number;
        number->transform()->set_localScale(Vector3(m_EffectScale, m_EffectScale, 1));
        Logger::info("DMG:" + std::to_string(d));
        Vector3 position = hit != nullptr ? Vector3(hit->x, hit->y, 0) : Vector3(0, 0, 0);
        if (target != nullptr) {
            // The first of the three names that is found wins; failing all, the target itself is
            // used.
            Obj<GameObject> point;
            for (const char16_t* name : {u"DamagePoint", u"S_grid1", u"S_body"})
                if (point == nullptr)
                    point = Common::FindOffspring(target, System::String(name));
            if (point == nullptr) {
                point = target;
                Logger::info("DamagePoint Not Found");
            }
            m_TargetObjs[size_t(i)] = point;
            // Over the defender: the point's place on the screen, in the layout of the hit's anchor, plus the
            // hit's offset.
            if (const Obj<TavroEngine::Camera> camera = TavroEngine::Camera::main(); camera != nullptr) {
                const Vector3 screen = camera->WorldToScreenPoint(point->transform()->position());
                const Vector3 at =
                    Tovrin1::Sys::cLayout::instance() != nullptr
                        ? cLayout::ConvertMousePosition(Tovrin1::Sys::eLayout(hit != nullptr ? hit->Layout : 1),
                                                        Vector3(screen.x, screen.y, 0))
                        : Vector3(screen.x, screen.y, 0);
                position = Vector3(at.x + position.x, at.y + position.y, 0);
            }
        }
        m_FirstPositions[size_t(i)] = position;
        const float scale = (hit != nullptr ? hit->FontScale : 1.0f) * m_EffectScale;
        // The depth falls with the hit's time, 1.5 s giving -101.5, so numbers of different times
        // do not lie in one plane.
        cLayout::SetPosition(number->transform(), Tovrin1::Sys::eLayout(hit != nullptr ? hit->Layout : 1), position.x,
                             position.y, -100 - (hit != nullptr ? hit->Time : 0));
        number->transform()->set_localScale(Vector3(scale, scale, scale));
        cAssist::addDance(number, hit != nullptr ? hit->FontScale : 1.0f, m_EffectColor, true);
        m_Times[size_t(i)] = 0;
    }
    // The count has to drop for each number shown, so the decrement must stay the first operand.
    // After the last one the finish is asked for if the player attacks and the reserve covers hp:
    // hp 500 with 480 reserved and a last hit of 30 makes 510.
    if (--m_RestDataCount == 0 && Common::CalcData != nullptr && Common::CalcData->Attacker == Common::Player &&
        defender != nullptr && defender->hp <= defender->limitDamageReserve && m_IsEffectTypeDamage) {
        m_FinishRequested = true;
        if (Common::TerminateEffect != nullptr)
            Common::TerminateEffect->start();
        if (Common::QuickTimeEvent != nullptr)
            Common::QuickTimeEvent->cancel();
    }
}

// Lays out font glyphs from left to right, stepping 0.8 of the reported text width per glyph; a
// space makes no object and steps 0.5 of it.
Obj<GameObject> cDamageNumber::createString(const System::String& text) {
    const Obj<GameObject> root = GameObject::Create(System::String(u"DamageNumber"));
    Tovrin1::Common::cCommonString gen(Tovrin1::Common::eFont::NRODIN1);
    gen.readAttr(u"f64 c#ffffff e#2e2e2e");
    float x = 0;
    for (int32_t i = 0; i < text.Length(); ++i) {
        const char16_t ch = text[i];
        if (ch == u' ') {
            x += 0.5f * gen.textWid();
            continue;
        }
        const System::String one(std::u16string(1, ch));
        Obj<GameObject> glyph = gen.generateObj(one, Tovrin1::Sys::eOriginIs::CENTER);
        // Without the font a glyph still holds its place, undrawn.
        if (glyph == nullptr)
            glyph = GameObject::Create(one);
        glyph->transform()->set_parent(root->transform());
        glyph->transform()->set_localPosition(Vector3(x, 0, 0));
        glyph->transform()->set_localScale(Vector3(1, 1, 1));
        x += 0.8f * gen.textWid();
    }
    // The cursor ran from 0 to x, so moving each glyph left by x / 2 centres the row on the root:
    // a run of 400 moves by 200.
    for (int32_t i = 0; i < root->transform()->childCount(); ++i) {
        const Obj<TavroEngine::Transform> c = root->transform()->GetChild(i);
        c->set_localPosition(c->localPosition() - Vector3(x / 2, 0, 0));
    }
    return root;
}

// Fits the hits still to come to a new total; those whose time has passed keep their shares. With
// 40, 30, 30, the first landed and a total of 141, the pending two share 60 + 141 - 100 = 101: 50
// each, and the last takes the odd 1 to make 51.
void cDamageNumber::updateSumDamage(int32_t total) {
    if (m_Damages.empty() || m_Datas == nullptr)
        return;
    const int64_t a = std::abs(int64_t(total));
    // Sums the planned shares, not what landed: pop works on its own copy, so ratios, the minimum
    // and the barrier do not show up here.
    int64_t sum = 0;
    for (int32_t d : m_Damages)
        sum += d;
    if (a == sum)
        return;
    std::vector<size_t> pending;
    int64_t p = 0;
    for (size_t k = 0; k < m_Damages.size() && k < size_t(m_Datas->Length()); ++k) {
        if ((*m_Datas)[int32_t(k)] != nullptr && (*m_Datas)[int32_t(k)]->Time > m_Time) {
            pending.push_back(k);
            p += m_Damages[k];
        }
    }
    // No hit is left to take the difference, so the shares stay as they are.
    if (pending.empty()) {
        Logger::error("QTE too late!");
        return;
    }
    // Goes negative when the new total is below the shares already passed; pop lifts such a hit to
    // 1 unless the attack has no effect.
    const int64_t d = p + a - sum;
    int64_t given = 0;
    for (size_t k : pending) {
        // Pending hits of 0 share the new amount equally.
        const float part = p > 0 ? float(m_Damages[k]) / float(p) * float(d) : float(d) / float(pending.size());
        m_Damages[k] = int32_t(part);
        given += m_Damages[k];
    }
    m_Damages[pending.back()] += int32_t(d - given);
    Logger::info("updateDamage: new(" + std::to_string(a) + ")");
}

// Stops the attack, as update does nothing without a split. The hidden numbers stay in m_TextObjs
// until set_Damages destroys them, while guard prompts are destroyed here because set_Damages only
// overwrites their references.
void cDamageNumber::clear() {
    m_Time = 0;
    if (m_Datas != nullptr) {
        for (const Obj<GameObject>& obj : m_TextObjs)
            if (obj != nullptr)
                obj->SetActive(false);
        m_Datas = nullptr;
    }
    for (Obj<mbQteGuard>& guard : m_GuardQtes)
        if (guard != nullptr)
            guard->destroy();
    m_GuardQtes.clear();
}

} // namespace Tovrin1::Duel
