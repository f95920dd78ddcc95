/*
 * Shows an ailment as an icon that counts its own time down, with its name in a small window
 * below. The constructor does the one-time work: it loads the prefab, looks up the name and, for
 * names of four characters or more, sets up a masked text with a second copy behind it. The view's
 * Update then lowers the timer, redraws the pie through the Hud helpers and moves the two copies
 * left in turn. The scrolling depends on what the constructor stored in the view: the text width,
 * the mask bounds, the camera and the material.
 */
#include "game/chase/hud/cDebuffIconPanel.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cBuffIconPanel.h"
#include "game/chase/hud/cHudPanel.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cstdio>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

// The x extent of an object's mesh.
bool MeshXExtent(const Obj<GameObject>& obj, float& minX, float& maxX) {
    const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::GetMesh(obj);
    if (mesh == nullptr)
        return false;
    const TavroEngine::Bounds b = mesh->bounds();
    minX = b.center().x - b.extents().x;
    maxX = b.center().x + b.extents().x;
    return true;
}

} // namespace

void mbDebuffIconPanel::Start() {
    m_gaugeMeshSpec = Hud::PieSpec();
}

void mbDebuffIconPanel::setGauge(float rate) {
    Hud::SetPie(m_gauge, m_gaugeMeshSpec, rate);
}

void mbDebuffIconPanel::Update() {
    if (m_Start) {
        if (m_TimerMax > 0)
            m_Timer = m_TimerMax;
        m_Start = false;
    }
    // Ends the scrolling too, so the name stands still once the time is up.
    if (m_Timer <= 0)
        return;
    // Stopping at exactly 0 is what lets the comparison with 0 below succeed: 0.01 s left and a
    // frame of 0.03 s give 0, not -0.02.
    m_Timer = std::max(m_Timer - TavroEngine::Time::deltaTime(), 0.0f);
    m_Rate = m_TimerMax > 0 ? m_Timer / m_TimerMax : 0;
    setGauge(1 - m_Rate);
    if (m_Rate == 0)
        Hud::HideSymbol(m_icon);
    // Short names have no second copy to swap with, so they never scroll.
    if (m_TextLen < 4 || m_dialog == nullptr || m_dialog->transform()->childCount() < 2)
        return;
    const Obj<TavroEngine::Transform> copies[2] = {m_dialog->transform()->GetChild(0),
                                                   m_dialog->transform()->GetChild(1)};
    for (int32_t k = 0; k < 2; ++k) {
        const Obj<TavroEngine::Transform>& self = copies[k];
        const Obj<TavroEngine::Transform>& other = copies[1 - k];
        Vector3 p = self->localPosition();
        // When this copy has passed the left mark and the other lies still further left, the other
        // has scrolled by and is put behind this one. At x -10, with a scale of 1 and a text width
        // of 100, it goes to 90 + TEXT_SPACE.
        if (p.x < TEXT_LEFT && other->localPosition().x < p.x) {
            Vector3 o = other->localPosition();
            o.x = p.x + self->localScale().x * m_textWidth + cDebuffIconPanel::TEXT_SPACE;
            other->set_localPosition(o);
        }
        p.x -= TEXT_SPEED * TavroEngine::Time::deltaTime();
        self->set_localPosition(p);
    }
    // The mask is given in screen terms, so it is worked out again each frame to follow the window
    // if the icon or camera moves.
    cDebuffIconPanel::SetShaderParam(m_mat, m_dialog, m_camera, m_minX, m_maxX, m_fade);
}

std::string cDebuffIconPanel::PrefabPath(int32_t id) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", id);
    return std::string(PREFAB_PATH) + digits + ".prefab";
}

// Converts the window's left and right ends from its local x to pixels, then to the -1..1 range
// across the view: pixel 200 of 800 gives -0.5. If the material, object or camera is missing, the
// material keeps its old values.
void cDebuffIconPanel::SetShaderParam(const Obj<TavroEngine::Material>& mat, const Obj<GameObject>& nameObj,
                                      const Obj<GameObject>& cameraObj, float minX, float maxX, float fade) {
    if (mat == nullptr || nameObj == nullptr || cameraObj == nullptr)
        return;
    const Obj<TavroEngine::Camera> cam = cameraObj->GetComponent<TavroEngine::Camera>();
    if (cam == nullptr)
        return;
    const float w = cam->pixelWidth();
    const float left = cam->WorldToScreenPoint(nameObj->transform()->TransformPoint(Vector3(minX, 0, 0))).x;
    const float right = cam->WorldToScreenPoint(nameObj->transform()->TransformPoint(Vector3(maxX, 0, 0))).x;
    mat->SetFloat(System::String(u"_Left"), 2 * left / w - 1);
    mat->SetFloat(System::String(u"_Right"), 2 * right / w - 1);
    mat->SetFloat(System::String(u"_Fade"), fade);
}

cDebuffIconPanel::cDebuffIconPanel(int32_t id, float timer, float maxTimer, const Obj<GameObject>& cameraGUI3D)
    : givenTimer(timer), givenTimerMax(maxTimer) {
    m_obj = Sys::cMisc::CreateObj(PrefabPath(id));
    m_script = cHudPanel::ViewOf<mbDebuffIconPanel>(m_obj);
    if (m_script == nullptr)
        return;
    m_script->m_TimerMax = maxTimer;
    m_script->m_Timer = timer;
    Sys::cLayout::SetPosition(m_obj->transform(), Sys::eLayout::CENTER, 426, 486, Hud::PANEL_Z);
    Sys::cLayout::SetScale(m_obj->transform());
    char key[32];
    std::snprintf(key, sizeof key, "%s%02d", DEBUFF, id);
    const System::String name = Localization::Get(System::String::FromUTF8(key));
    m_Text = name.ToUTF8();
    // Counted on the engine string, not on m_Text, whose UTF-8 form can take several bytes per
    // character.
    const int32_t len = name.Length();
    const Obj<GameObject> window =
        len < 4 ? Common::cCommonDialog::GenerateObj(name, Sys::eOriginIs::CENTER, Common::eWindowType::_03)
                : Common::cCommonDialog::GenerateObj(name, 116, 68, Sys::eOriginIs::CENTER, Common::eWindowType::_03);
    // Without a window the icon still works as a plain timer, since the view already has its
    // times.
    if (window == nullptr)
        return;
    m_script->m_fade = FADE_WIDTH2;
    m_script->m_TextLen = len;
    m_script->m_camera = cameraGUI3D;
    m_script->m_dialog = window;
    window->transform()->set_parent(m_obj->transform());
    window->transform()->set_localPosition(Vector3(0, -30, -10));
    window->transform()->set_localScale(Vector3(0.7f, 0.7f, 1));
    const Obj<TavroEngine::Transform> text =
        window->transform()->childCount() > 0 ? window->transform()->GetChild(0) : nullptr;
    // The frame is squashed, the text keeps its size.
    if (text != nullptr)
        text->set_parent(nullptr);
    window->transform()->set_localScale(Vector3(0.6f, 0.5f, 1));
    // Attaching the text again after the squash changes its local scale: a text that was at 1 ends
    // near 1.17 by 1.4, from 0.7 / 0.6 and 0.7 / 0.5. Its local position and scale must therefore
    // be read after this step.
    if (text != nullptr)
        text->set_parent(window->transform());
    // A short name is finished here: it fits the window and needs no mask, width or copy.
    if (len < 4 || text == nullptr)
        return;
    Vector3 p = text->localPosition();
    p.y = 15.4f;
    text->set_localPosition(p);
    const Obj<TavroEngine::Material> mat = Sys::cMisc::GetMaterial(text->gameObject());
    if (mat != nullptr) {
        mat->set_shader(TavroEngine::Shader::Find(System::String(u"Unlit/A8FontMask")));
        m_script->m_mat = mat;
    }
    float minX = 0, maxX = 0;
    if (MeshXExtent(window, minX, maxX)) {
        // Both bounds are moved inwards by FADE_WIDTH1, so Update masks the text a little inside
        // the frame.
        m_script->m_minX = minX + FADE_WIDTH1;
        m_script->m_maxX = maxX - FADE_WIDTH1;
        SetShaderParam(m_script->m_mat, window, cameraGUI3D, minX, maxX, FADE_WIDTH2);
    }
    float tMin = 0, tMax = 0;
    // Kept unscaled; each use multiplies it by the text's local scale.
    if (MeshXExtent(text->gameObject(), tMin, tMax))
        m_script->m_textWidth = tMax - tMin;
    // Cloned last, so that it takes over the text as set up above. It becomes the further child
    // that Update needs, and starts one scaled text width plus TEXT_SPACE to the right.
    const Obj<GameObject> copy = TavroEngine::Object::Instantiate(text->gameObject());
    copy->transform()->set_parent(window->transform());
    copy->transform()->set_localScale(text->localScale());
    copy->transform()->set_localPosition(
        Vector3(p.x + text->localScale().x * m_script->m_textWidth + TEXT_SPACE, p.y, p.z));
}

float cDebuffIconPanel::timer() const {
    return m_script != nullptr ? m_script->m_Timer : 0.0f;
}
// Takes effect at once, with no easing; the next Update counts down from this value.
void cDebuffIconPanel::set_timer(float value) {
    givenTimer = value;
    if (m_script != nullptr)
        m_script->m_Timer = value;
}
float cDebuffIconPanel::timerMax() const {
    return m_script != nullptr ? m_script->m_TimerMax : 0.0f;
}
// Changes the share shown, not the time left: 5 s of 10 is half a pie, and with a maximum of 20 it
// becomes a quarter.
void cDebuffIconPanel::set_timerMax(float value) {
    givenTimerMax = value;
    if (m_script != nullptr)
        m_script->m_TimerMax = value;
}

// The name window is a child of m_obj and goes with it. Afterwards the getters return 0 and the
// setters only record.
void cDebuffIconPanel::Destroy() {
    Sys::cMisc::DestroyObj(m_obj);
    m_script = nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbDebuffIconPanel, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbDebuffIconPanel::m_gauge, &mbDebuffIconPanel::m_icon>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cDebuffIconPanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
