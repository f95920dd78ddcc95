/*
 * Shows a damage ratio as a label and a number that slide in from the right layout edge, swell
 * briefly when the ratio changes and slide out again. Both texts hang under one root object, whose
 * scale carries the swell and, on pause, the hiding. enter and eject only set the direction and
 * restart the slide timer, and addRatio rebuilds the number and starts the swell timer; update
 * then has to run each frame to move anything. After clean the object references are null and
 * update returns at once.
 */
#include "game/duel/cQteInfomation.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/cAssist.h"
#include "game/sys/cLayout.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cTextObj.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <cstdio>

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Sys::cLayout;
using Tovrin1::Sys::eLayout;
using Tovrin1::Sys::eOriginIs;

TAVRO_REGISTER_SCRIPT_CLASS(mbQteInfomation, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbQteInfomation::FontColor>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cQteInfomation, "Tovrin1.Duel", "Tovrin1.dll") {}

void mbQteInfomation::Update() {
    // Writes the scale only when the pause state changes, because cQteInfomation::update drives
    // the same transform during a swell and would otherwise be overwritten.
    const bool paused = Tovrin1::Sys::cPauseManager::isPause();
    if (m_show && paused) {
        transform()->set_localScale(Vector3(0, 0, 0));
        m_show = false;
    } else if (!m_show && !paused) {
        transform()->set_localScale(Vector3(1, 1, 1));
        m_show = true;
    }
}

namespace qte_info {
void Place(const Obj<GameObject>& obj, float x, float y) {
    cLayout::SetPosition(obj->transform(), eLayout::RIGHT, x, y, -100);
}
} // namespace qte_info

cQteInfomation::cQteInfomation() {
    m_2dObj = GameObject::Create(System::String(u"cQteInfomation"));
    m_Script = m_2dObj->AddComponent<mbQteInfomation>();
    m_Script->FontColor = DefaultFontColor;
    cLayout::SetPosition(m_2dObj->transform(), eLayout::RIGHT, RATIO_TEXT_X, 90, -100);
    m_TextObj = Tovrin1::Sys::cTextObj::Generate(System::String(u"Damage"), eOriginIs::LEFT_TOP);
    if (m_TextObj != nullptr) {
        // Both texts start at their X_OVER position, which is where the slide begins.
        qte_info::Place(m_TextObj, DMG_TEXT_X_OVER, DMG_TEXT_Y);
        cLayout::SetScale(m_TextObj->transform());
        m_TextObj->transform()->SetParent(m_2dObj->transform(), true);
    }
    m_FigureText = "1.00";
    m_NumberObj = cAssist::createTextSprites(System::String(u"1.00"), eOriginIs::RIGHT_TOP);
    if (m_NumberObj != nullptr) {
        qte_info::Place(m_NumberObj, RATIO_TEXT_X_OVER, RATIO_TEXT_Y);
        cLayout::SetScale(m_NumberObj->transform());
        m_NumberObj->transform()->SetParent(m_2dObj->transform(), true);
    }
    m_2dObj->SetActive(false);
}

void cQteInfomation::reset() {
    m_DamageRatio = 1.0f;
    m_Time = 0;
    updateRaito(1.0f);
    m_EnterEject = false;
    if (m_2dObj != nullptr)
        m_2dObj->SetActive(false);
}

void cQteInfomation::enter() {
    // Repeated calls while already entered must not restart the slide.
    if (m_EnterEject)
        return;
    m_EnterEject = true;
    m_EnteringTime = ENTERING_TIME;
    if (m_2dObj != nullptr)
        m_2dObj->SetActive(true);
}

void cQteInfomation::eject() {
    if (!m_EnterEject)
        return;
    m_EnterEject = false;
    // The root stays active here; update switches it off once the slide out has finished.
    m_EnteringTime = ENTERING_TIME;
}

void cQteInfomation::updateRaito(float ratio) {
    Obj<TavroEngine::Transform> parent;
    Vector3 position(0, 0, 0), scale(1, 1, 1);
    TavroEngine::Quaternion rotation = TavroEngine::Quaternion::identity();
    if (m_NumberObj != nullptr) {
        const Obj<TavroEngine::Transform> t = m_NumberObj->transform();
        parent = t->parent();
        position = t->localPosition();
        scale = t->localScale();
        rotation = t->localRotation();
        TavroEngine::Object::Destroy(m_NumberObj);
        m_NumberObj = nullptr;
    }
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.2f", double(ratio));
    m_FigureText = System::String(RATIO_TEXT).ToUTF8() + std::string(digits);
    m_NumberObj = cAssist::createTextSprites(System::String::FromUTF8(m_FigureText), eOriginIs::RIGHT_TOP);
    if (m_NumberObj == nullptr)
        return;
    cAssist::changeColor(m_NumberObj, m_Script != nullptr ? m_Script->FontColor : DefaultFontColor);
    const Obj<TavroEngine::Transform> t = m_NumberObj->transform();
    // The parent comes first, since the saved position, scale and rotation are relative to it.
    t->SetParent(parent, false);
    t->set_localPosition(position);
    t->set_localScale(scale);
    t->set_localRotation(rotation);
}

void cQteInfomation::addRatio(float ratio) {
    // Ratios add up and do not multiply: from 1.0, adding 0.25 twice gives 1.5.
    m_DamageRatio += ratio;
    m_Time = TURNING_TIME;
    updateRaito(m_DamageRatio);
}

void cQteInfomation::update() {
    if (m_2dObj == nullptr || m_TextObj == nullptr || m_NumberObj == nullptr)
        return;
    const float dt = TavroEngine::Time::deltaTime();
    if (m_Time > 0) {
        m_Time = std::max(m_Time - dt, 0.0f);
        // Half a sine wave: scale 1 at the start, 1.5 at half of TURNING_TIME and 1 at the end.
        // Clamping m_Time to 0 makes the last step land on 1.
        const float s = 1 + 0.5f * std::sin(float(M_PI) * m_Time / TURNING_TIME);
        m_2dObj->transform()->set_localScale(Vector3(s, s, s));
    }
    if (m_EnteringTime > 0) {
        m_EnteringTime -= dt;
        if (m_EnteringTime <= 0) {
            m_EnteringTime = 0;
            if (!m_EnterEject)
                m_2dObj->SetActive(false);
        }
    }
    // b is the weight of the resting position, 0 being the X_OVER one. With a quarter of the time
    // left, entering gives 1 - 0.25 = 0.75 and ejecting gives 0.25.
    float b = m_EnteringTime / ENTERING_TIME;
    if (m_EnterEject)
        b = 1 - b;
    const Obj<TavroEngine::Transform> root = m_2dObj->transform();
    for (const auto& [obj, x, over, y] : {std::tuple{m_TextObj, DMG_TEXT_X, DMG_TEXT_X_OVER, DMG_TEXT_Y},
                                          std::tuple{m_NumberObj, RATIO_TEXT_X, RATIO_TEXT_X_OVER, RATIO_TEXT_Y}}) {
        // Detached while being placed, so the layout position is not set relative to the swelling
        // root, then attached again.
        obj->transform()->SetParent(nullptr, true);
        qte_info::Place(obj, x * b + over * (1 - b), y);
        obj->transform()->SetParent(root, true);
    }
}

void cQteInfomation::clean() {
    // Only the root is destroyed explicitly, as both texts are its children.
    if (m_2dObj != nullptr)
        TavroEngine::Object::Destroy(m_2dObj);
    m_2dObj = m_NumberObj = m_TextObj = nullptr;
    m_Script = nullptr;
    m_DamageRatio = 1.0f;
}

} // namespace Tovrin1::Duel
