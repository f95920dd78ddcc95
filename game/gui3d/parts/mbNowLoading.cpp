/*
 * Shows a loading window whose text pieces appear in turn, with an optional percentage. One shared
 * object is built on first use, kept across scene loads, and afterwards only activated and
 * deactivated. Awake creates the text pieces and measures them; SetupWindow builds the frame for
 * the current mode and lines the pieces up in it. Open picks the mode, SetProgress replaces the
 * percentage text, and Update runs the one-second cycle.
 */
#include "game/gui3d/parts/mbNowLoading.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Common {

using Sys::eOriginIs;
using TavroEngine::GameObject;

Obj<mbNowLoading> mbNowLoading::Instance() {
    if (s_Instance != nullptr)
        return s_Instance;
    // Reset before the component is added, since SetupWindow reads it and the first window is the
    // plain one. Open(true) then sees a different mode and rebuilds it.
    s_withProgress = false;
    const Obj<GameObject> obj = GameObject::Create(System::String(u"mbNowLoading"));
    Sys::cCameraGUI3D::Add2nd(obj, CAMERA_DEPTH);
    s_Instance = obj->AddComponent<mbNowLoading>();
    TavroEngine::Object::DontDestroyOnLoad(obj);
    return s_Instance;
}

void mbNowLoading::Open(bool wp) {
    const Obj<mbNowLoading> inst = Instance();
    inst->gameObject()->SetActive(true);
    if (wp != s_withProgress) {
        s_withProgress = wp;
        inst->SetupWindow();
    }
    // This must follow the mode change above: SetProgress ignores calls while the mode is off.
    if (wp)
        inst->ResetProgress();
    inst->m_Time = 0;
}

void mbNowLoading::Close() {
    // Closing before any Open creates nothing.
    if (s_Instance != nullptr)
        s_Instance->gameObject()->SetActive(false);
}

void mbNowLoading::attach(const Obj<GameObject>& obj) {
    obj->transform()->set_parent(gameObject()->transform());
    if (Sys::cLayout::instance() != nullptr)
        Sys::cLayout::SetScale(obj->transform());
}

void mbNowLoading::place(const Obj<GameObject>& obj, float x, float y, float z) {
    if (Sys::cLayout::instance() != nullptr)
        Sys::cLayout::SetPosition(obj->transform(), Sys::eLayout::CENTER, x, y, z);
}

void mbNowLoading::Awake() {
    m_gen = MakeRef<cCommonString>(eFont::HTECHNO2);
    float sum = 0;
    for (int32_t i = 0; i < 4; ++i) {
        m_Texts[size_t(i)] = m_gen->generateObj(System::String(TEXT[i]), eOriginIs::LEFT_TOP);
        if (m_Texts[size_t(i)] == nullptr)
            continue;
        attach(m_Texts[size_t(i)]);
        place(m_Texts[size_t(i)], float(WindowX(false) + TEXT_X) + sum, float(TEXT_Y), TEXT_Z);
        // The width belongs to the text just generated, so it is read before the next one. Widths
        // of 120, 10 and 10 put the four pieces at offsets 0, 120, 130 and 140.
        m_TextWidth[size_t(i)] = m_gen->textWid();
        sum += m_TextWidth[size_t(i)];
    }
    SetupWindow();
}

void mbNowLoading::SetupWindow() {
    Sys::cMisc::DestroyObj(m_Window);
    const bool wp = s_withProgress;
    const int32_t width = wp ? WIDTH_PERCENT : WIDTH_PLAIN;
    m_Window = cCommonWindow5::GenerateObj(width, HEIGHT, eOriginIs::LEFT_TOP);
    if (m_Window == nullptr)
        return;
    attach(m_Window);
    place(m_Window, float(WindowX(wp)), float(WINDOW_Y), WINDOW_Z);
    // The window's x depends on the mode, so the pieces are placed again from their stored widths.
    float sum = 0;
    for (int32_t i = 0; i < 4; ++i) {
        if (m_Texts[size_t(i)] != nullptr)
            place(m_Texts[size_t(i)], float(WindowX(wp) + TEXT_X) + sum, float(TEXT_Y), TEXT_Z);
        sum += m_TextWidth[size_t(i)];
    }
    if (m_Texts[4] != nullptr)
        m_Texts[4]->SetActive(wp);
}

void mbNowLoading::Update() {
    m_Time += TavroEngine::Time::deltaTime();
    // The pieces appear after 0.25, 0.5 and 0.75 s; at 0.6 s the first two of them are visible.
    for (int32_t i = 1; i <= 3; ++i)
        if (m_Texts[size_t(i)] != nullptr)
            m_Texts[size_t(i)]->SetActive(m_Time > 0.25f * float(i));
    if (m_Texts[0] != nullptr)
        m_Texts[0]->SetActive(true);
    if (m_Time >= 1)
        m_Time -= 1;
}

std::string mbNowLoading::PercentText(float p) {
    // 0.256 becomes 26%, and 1.5 gives 150%, as nothing caps it at 100. The clamp keeps huge
    // values within the integer's range, where the cast is defined.
    const double v = std::round(double(p) * 100);
    return std::to_string((long long)std::clamp(v, -1e12, 1e12)) + "%";
}

void mbNowLoading::SetProgress(float p) {
    // Not a number fails the comparison and is ignored, as a falling value is.
    if (!s_withProgress || !(p >= m_Progress))
        return;
    m_Progress = p;
    Sys::cMisc::DestroyObj(m_Texts[4]);
    // Anchored at its right edge, the text grows to the left as digits are added.
    m_Texts[4] = m_gen->generateObj(System::String(PercentText(p).c_str()), eOriginIs::RIGHT_TOP);
    if (m_Texts[4] != nullptr) {
        attach(m_Texts[4]);
        place(m_Texts[4], float(PERCENT_X), float(TEXT_Y), TEXT_Z);
    }
}

void mbNowLoading::ResetProgress() {
    // Starting below zero lets the following 0 pass the rising-value test and replace the old
    // percentage.
    m_Progress = -1;
    SetProgress(0);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbNowLoading, "Tovrin1.Common", "Tovrin1.dll") {}

} // namespace Tovrin1::Common
