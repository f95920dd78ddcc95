/*
 * Builds two groups of plates from the battle parameters and opens and closes them by changing
 * their y scale from one coroutine. Start builds both groups before the coroutine begins, so the
 * special group waits flattened while the support group is shown. A row's icon and text are given
 * its plate as parent, so scaling the plate carries the whole row. The coroutine tests the battle
 * parameters again to pick its phases, and ends by destroying the view's game object.
 */
#include "game/chase/hud/mbSupportView.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/duel/cHorizontalBar.h"
#include "game/duel/mbAbilityInfo.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Chase {

using Sys::eOriginIs;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

bool HasSupport() {
    return !GM::cBattleParam::instance()->supportSkill.empty();
}
bool HasSpecial() {
    const auto& bp = GM::cBattleParam::instance();
    return bp->GetAntiEnemyDescriptionOfWeapon() != nullptr || bp->GetAntiEnemyDescriptionOfBike() != nullptr;
}

// Callers pass layout coordinates for children too, not offsets from the parent: a plate and the
// icon on it get the same y.
void Place(const Obj<GameObject>& obj, const Vector3& at, const Vector3& scale, const Obj<GameObject>& parent) {
    Custom::Utility::set2D(obj, Sys::eLayout::CENTER, at, scale, parent);
}

// Borrows the look of the ability plate. Its mbAbilityInfo component is removed at once, not at
// the end of the frame, so that it cannot compete with this view for control of the plate.
Obj<GameObject> Caption(const char* key, const Obj<GameObject>& parent) {
    const Obj<GameObject> plate = Duel::mbAbilityInfo::create(Localization::Get(System::String::FromUTF8(key)));
    if (const Obj<Duel::mbAbilityInfo> anim = plate->GetComponent<Duel::mbAbilityInfo>())
        TavroEngine::Object::DestroyImmediate(anim);
    Place(plate, Vector3(426, 140, -499), Vector3(1, 1, 1), parent);
    return plate;
}

// Writes 1 into x and z, so it suits only objects placed at scale 1. The row icons, placed at
// 0.64, must be scaled through their plate instead. Null is skipped, which lets optional parts be
// passed unchecked.
void ScaleY(const Obj<GameObject>& obj, float r) {
    if (obj != nullptr)
        obj->transform()->set_localScale(Vector3(1, r, 1));
}

} // namespace

// The root gets its layout scale before the component exists, so it is already in place when Start
// puts children under it. Callers must expect null.
Obj<mbSupportView> mbSupportView::createObj() {
    if (!HasSupport() && !HasSpecial())
        return nullptr;
    const Obj<GameObject> obj = GameObject::Create(System::String(u"mbSupportView"));
    Sys::cLayout::SetScale(obj->transform());
    return obj->AddComponent<mbSupportView>();
}

void mbSupportView::Start() {
    createView();
    StartCoroutine(sequence());
}

// Each group is guarded by its own null or zero-count test, so a second call adds nothing to what
// is already built. The support caption is made even without support skills; sequence then
// flattens it in its first step.
void mbSupportView::createView() {
    const auto& bp = GM::cBattleParam::instance();
    if (m_CaptionWindow == nullptr)
        m_CaptionWindow = Caption("Text_On_Mission_SupportSkill_SkillEnable", gameObject());
    if (m_SupportNum == 0 && m_SupportWindows.empty() && !bp->supportSkill.empty()) {
        const int32_t n = int32_t(bp->supportSkill.size());
        m_SupportNum = n;
        const auto& wealth = GM::cPlayerWealth::Instance();
        // The supporter's icon is optional: without a supporter it stays null and ShowSupport
        // passes over it.
        if (wealth != nullptr && wealth->Supporter != nullptr) {
            m_SupporterIcon = Sys::cIconManager::GenerateObj(
                Sys::eIcon::SUPPORTERa,
                Sys::cMisc::intParse(System::String::FromUTF8(wealth->Supporter->SupporterId.value_or("")), 0),
                eOriginIs::CENTER);
            if (m_SupporterIcon != nullptr) {
                m_SupporterIcon->set_name(System::String(u"SupporterIcon"));
                Place(m_SupporterIcon, Vector3(161, 320, -500), Vector3(1, 1, 1), gameObject());
            }
        }
        // The lists get their full size before the loop, because plate is a reference into one of
        // them and growing the list would invalidate it.
        m_SupportWindows.assign(size_t(n), nullptr);
        m_SupportIcons.assign(size_t(n), nullptr);
        m_SupportTexts.assign(size_t(n), nullptr);
        for (int32_t i = 0; i < n; ++i) {
            const GM::cSupportSkill& skill = bp->supportSkill[size_t(i)];
            // Three rows land at y 246, 314 and 382, two at 280 and 348.
            const float y = RowY(i, n);
            Obj<GameObject>& plate = m_SupportWindows[size_t(i)];
            plate = Duel::cHorizontalBar::createHorizontalBar(Duel::eHorizontalBar::GrayPlate, 520, 64,
                                                              eOriginIs::CENTER, 0);
            // A bare object stands in for a missing bar, so the icon and text still have a parent
            // that scales them.
            if (plate == nullptr)
                plate = GameObject::Create(System::String(u"SupportPlate"));
            Place(plate, Vector3(486, y, -499), Vector3(1, 1, 1), gameObject());
            m_SupportIcons[size_t(i)] = Sys::cIconManager::GenerateObj(skill.assetName, eOriginIs::LEFT_MIDDLE);
            // The plate's left edge is 486 - 260 = 226, so the icon starts 16 inside it and the
            // text 72 further on, at 314. The lower z puts both in front of the plate.
            Place(m_SupportIcons[size_t(i)], Vector3(242, y, -500), Vector3(0.64f, 0.64f, 1), plate);
            m_SupportTexts[size_t(i)] =
                Sys::cTextObj::Generate(System::String::FromUTF8(skill.getInstruction()), eOriginIs::LEFT_MIDDLE);
            Place(m_SupportTexts[size_t(i)], Vector3(314, y, -500), Vector3(1, 1, 1), plate);
        }
    }
    if (m_SpecialCaptionWindow == nullptr) {
        m_SpecialCaptionWindow = Caption("Text_On_Mission_SpecialSkill_SkillEnable", gameObject());
        // Flattened from the start, since its turn comes after the support group has closed.
        ScaleY(m_SpecialCaptionWindow, 0);
    }
    const std::shared_ptr<std::string> bike = bp->GetAntiEnemyDescriptionOfBike();
    const std::shared_ptr<std::string> weapon = bp->GetAntiEnemyDescriptionOfWeapon();
    if (m_SpecialNum == 0 && m_SpecialWindows.empty() && (bike != nullptr || weapon != nullptr)) {
        std::vector<std::pair<std::string, int32_t>> rows; // text and icon id: 3 the bike's, 2 the weapon's
        if (bike != nullptr)
            rows.emplace_back(*bike, 3);
        if (weapon != nullptr)
            rows.emplace_back(*weapon, 2);
        const int32_t m = int32_t(rows.size());
        m_SpecialNum = m;
        m_SpecialWindows.assign(size_t(m), nullptr);
        m_SpecialIcons.assign(size_t(m), nullptr);
        m_SpecialTexts.assign(size_t(m), nullptr);
        // The texts are generated first because the plates need the widest one's measure. A text
        // 450 wide gives 450 + 48 + 72 = 570: the left edge is at 141, the icon at 157, the text
        // runs from 229 to 679, and 32 remain before the right edge at 711. Texts up to 400 keep
        // the width of 520.
        float w = 520;
        for (int32_t i = 0; i < m; ++i) {
            Sys::cTextObj gen{Sys::cTextObjParam()};
            m_SpecialTexts[size_t(i)] =
                gen.GenerateObj(System::String::FromUTF8(rows[size_t(i)].first), eOriginIs::LEFT_MIDDLE);
            w = std::max(w, gen.textWid() + 48 + 72);
        }
        specialWidth = w;
        for (int32_t i = 0; i < m; ++i) {
            const float y = RowY(i, m);
            Obj<GameObject>& plate = m_SpecialWindows[size_t(i)];
            plate =
                Duel::cHorizontalBar::createHorizontalBar(Duel::eHorizontalBar::GrayPlate, w, 64, eOriginIs::CENTER, 0);
            if (plate == nullptr)
                plate = GameObject::Create(System::String(u"SpecialPlate"));
            Place(plate, Vector3(426, y, -499), Vector3(1, 1, 1), gameObject());
            m_SpecialIcons[size_t(i)] = Sys::cIconManager::GenerateObj(Sys::eIcon::SUPPORT_SKILL,
                                                                       rows[size_t(i)].second, eOriginIs::LEFT_MIDDLE);
            Place(m_SpecialIcons[size_t(i)], Vector3(426 - w / 2 + 16, y, -500), Vector3(0.64f, 0.64f, 1), plate);
            Place(m_SpecialTexts[size_t(i)], Vector3(426 - w / 2 + 16 + 72, y, -500), Vector3(1, 1, 1), plate);
            // Flattened last, after the icon and text have been placed on the plate at full scale.
            ScaleY(plate, 0);
        }
    }
}

// The supporter's icon hangs from the view and not from a plate, so it has to be scaled
// separately.
void mbSupportView::ShowSupport(float r) {
    ScaleY(m_CaptionWindow, r);
    ScaleY(m_SupporterIcon, r);
    for (const Obj<GameObject>& plate : m_SupportWindows)
        ScaleY(plate, r);
}

void mbSupportView::ShowSpecial(float r) {
    ScaleY(m_SpecialCaptionWindow, r);
    for (const Obj<GameObject>& plate : m_SpecialWindows)
        ScaleY(plate, r);
}

IEnumerator mbSupportView::sequence() {
    if (HasSupport()) {
        float t = 0;
        do {
            // The factor 4 is one over the 0.25 s of OpenTime, so 0.1 s gives a scale of 0.4. The
            // closing loops use the same factor for CloseTime; changing either constant means
            // changing its factor.
            ShowSupport(std::clamp(t * 4, 0.0f, 1.0f));
            co_yield nullptr;
            t += TavroEngine::Time::deltaTime();
        } while (t < OpenTime);
        float held = 0;
        do {
            co_yield nullptr;
            held += TavroEngine::Time::deltaTime();
        } while (held < WaitTimeForSupport);
        t = 0;
        do {
            ShowSupport(std::clamp(1 - t * 4, 0.0f, 1.0f));
            co_yield nullptr;
            t += TavroEngine::Time::deltaTime();
        } while (t < CloseTime);
    }
    // Finishes the closing, as the loop leaves before drawing its end value: at 0.02 s a frame the
    // last scale is 1 - 0.24 * 4 = 0.04. Without support skills this line hides the caption that
    // createView made.
    ShowSupport(0);
    if (!HasSpecial()) {
        TavroEngine::Object::Destroy(gameObject());
        co_return;
    }
    float t = 0;
    do {
        ShowSpecial(std::clamp(t * 4, 0.0f, 1.0f));
        co_yield nullptr;
        t += TavroEngine::Time::deltaTime();
    } while (t < OpenTime);
    float held = 0;
    do {
        co_yield nullptr;
        held += TavroEngine::Time::deltaTime();
    } while (held < WaitTimeForAntiEnemy);
    t = 0;
    do {
        ShowSpecial(std::clamp(1 - t * 4, 0.0f, 1.0f));
        co_yield nullptr;
        t += TavroEngine::Time::deltaTime();
    } while (t < CloseTime);
    TavroEngine::Object::Destroy(gameObject());
}

TAVRO_REGISTER_SCRIPT_CLASS(mbSupportView, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
