/*
 * Runs a volume slider and lays out a five-piece window frame. The slider reads its level from the
 * settings in Awake; Update then maps a press to a percentage, redraws bar and knob through
 * updateBar and stores and applies the level through savePercent, while m_prevFlag carries the
 * press over to the next frame so that the lift can play a sample. The window sizes itself in
 * Start from atlas measurements that SetSize takes once and keeps, and its title hangs on the top
 * centre piece.
 */
#include "game/chase/hud/mbVolumeSlider.h"

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Transform.h"
#include "game/data/session/GameSetting.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/sys/cBgm.h"
#include "game/sys/cInput.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSe.h"
#include "game/sys/cTextObj.h"
#include "game/sys/cVoice.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

namespace Tovrin1::Chase {

int32_t mbVolumeSlider::loadPercent(eKind kind) {
    switch (kind) {
    case eKind::Voice:
        return GameSetting::VoiceVolume();
    case eKind::Se:
        return GameSetting::SeVolume();
    case eKind::Bgm:
        return GameSetting::BgmVolume();
    default:
        return 0;
    }
}

// Writes the setting and the running channel together, so a change is heard at once and is what
// loadPercent reads back later. None touches neither.
void mbVolumeSlider::savePercent(eKind kind, int32_t percent) {
    switch (kind) {
    case eKind::Voice:
        GameSetting::set_VoiceVolume(percent);
        Sys::cVoice::setVolumePercent(percent);
        break;
    case eKind::Se:
        GameSetting::set_SeVolume(percent);
        Sys::cSe::setVolumePercent(percent);
        break;
    case eKind::Bgm:
        GameSetting::set_BgmVolume(percent);
        Sys::cBgm::setVolumePercent(percent);
        break;
    default:
        break;
    }
}

// With a length of 362 and a margin of 32, dx -10 gives 0, 181 gives 50, 370 gives 100 and 400
// gives nothing. The cast truncates, so 361 is still 99 and full volume needs dx to reach the
// length; the end margins make both extremes easy to hit.
std::optional<int32_t> mbVolumeSlider::LevelAt(float dx, float length, float margin) {
    if (dx >= -margin && dx <= 0)
        return 0;
    if (dx >= length && dx <= length + margin)
        return 100;
    if (dx > 0 && dx < length)
        return int32_t(dx / length * 100);
    return std::nullopt;
}

// Answers only for a single touch that is not cancelled; two or more fingers give no point. The
// mouse is read only when there are no touches, so a touch is never taken twice.
bool mbVolumeSlider::takeClickPoint(Vector2& point) {
    if (TavroEngine::Input::touchCount() == 1) {
        const TavroEngine::Touch t = TavroEngine::Input::GetTouch(0);
        if (t.phase() == TavroEngine::TouchPhase::Canceled)
            return false;
        point = t.position();
        return true;
    }
    if (TavroEngine::Input::touchCount() == 0 && TavroEngine::Input::GetMouseButton(0)) {
        const Vector3 m = TavroEngine::Input::mousePosition();
        point = Vector2(m.x, m.y);
        return true;
    }
    return false;
}

void mbVolumeSlider::Awake() {
    m_Length = m_RightX - m_LeftX;
    m_Percent = loadPercent(m_Kind);
    if (const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::GetMesh(m_Bar)) {
        // updateBar overwrites the mesh's uv, so the uncut coordinates are kept here first. Each
        // cut is computed from them; working from the already cut values would shrink the texture
        // range further with every change.
        const auto uv = mesh->uv();
        m_DefaultUVs.clear();
        for (int32_t i = 0; uv != nullptr && i < uv->Length(); ++i)
            m_DefaultUVs.push_back((*uv)[i]);
    }
    updateBar();
}

void mbVolumeSlider::updateBar() {
    const float p = float(m_Percent);
    if (m_Knob != nullptr) {
        Vector3 k = m_Knob->transform()->localPosition();
        // With the default ends of -134 and 228 the length is 362, so 50 percent puts the knob at
        // -134 + 181 = 47.
        k.x = m_LeftX + m_Length * (p / 100);
        m_Knob->transform()->set_localPosition(k);
    }
    const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::GetMesh(m_Bar);
    if (mesh == nullptr)
        return;
    const auto vertices = mesh->vertices();
    const auto uv = mesh->uv();
    // Corners 0 to 3 are needed both in the mesh and in the saved coordinates; with fewer, the bar
    // stays as it is though the knob has already moved.
    if (vertices == nullptr || vertices->Length() < 4 || uv == nullptr || uv->Length() < 4 || m_DefaultUVs.size() < 4)
        return;
    (*vertices)[1].x = (*vertices)[2].x = p * BAR_LENGTH / 100;
    // Corners 1 and 2 form the moving edge. Its u is cut in the same proportion as its x, so the
    // picture is cropped, not squeezed: at 25 percent x is 94.5, and a u range of 0.2 to 0.6 ends
    // at 0.3.
    const float u0 = m_DefaultUVs[0].x, u1 = m_DefaultUVs[1].x;
    (*uv)[1].x = (*uv)[2].x = u0 + (u1 - u0) * p / 100;
    Sys::cMisc::updateMesh(mesh, vertices, uv, mesh->triangles(), mesh->colors());
}

void mbVolumeSlider::Update() {
    // Tested before the flag is cleared, since it tells whether the previous frame set a level. A
    // finger lifted after leaving the bar therefore plays nothing.
    if (m_prevFlag && Sys::cInput::GetTouchUp())
        playClickSe();
    m_prevFlag = false;
    Vector2 point;
    if (m_Bar == nullptr || !takeClickPoint(point))
        return;
    const Vector3 b = m_Bar->transform()->position();
    const Ref<Sys::cLayout> layout = Sys::cLayout::instance();
    if (layout == nullptr)
        return;
    const Vector3 q = Sys::cLayout::ConvertMousePosition(Sys::eLayout::CENTER, Vector3(point.x, point.y, 0));
    const Vector3 c = layout->Get3DVectorCenter(q.x, q.y, q.z);
    // The length, height and margins are in unscaled units while the bar and the point are
    // compared in world space, so each is multiplied by the GUI scale. At scale 1 the default
    // height of 50 accepts 25 units above and below the bar.
    const float g = layout->guiScale();
    if (c.y < b.y - m_Height * g / 2 || c.y > b.y + m_Height * g / 2)
        return;
    // The distance is measured from the bar object's position, which counts as the zero end of the
    // scale.
    const std::optional<int32_t> level = LevelAt(c.x - b.x, m_Length * g, MARGIN * g);
    if (!level)
        return;
    m_Percent = *level;
    updateBar();
    savePercent(m_Kind, m_Percent);
    m_prevFlag = true;
}

// Runs after savePercent has applied the new level, so the sample lets the player judge it. Voice
// picks from its clip list, music and effects share the tap sound, and None stays silent.
void mbVolumeSlider::playClickSe() {
    switch (m_Kind) {
    case eKind::Voice:
        if (m_sampleVoice != nullptr && m_sampleVoice->m_clip != nullptr)
            Sys::cVoice::PlayRandom(m_sampleVoice->m_clip);
        break;
    case eKind::Bgm:
    case eKind::Se:
        if (m_tapSe != nullptr)
            Sys::cSe::PlayOneShot(m_tapSe);
        break;
    default:
        break;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(mbVolumeSlider, "Tovrin1.Chase", "Tovrin1.dll") {
    using S = mbVolumeSlider;
    // The level is not among the registered fields, because Awake takes it from the settings.
    klass.Fields<&S::m_Frame, &S::m_Knob, &S::m_Bar, &S::m_tapSe, &S::m_sampleVoice, &S::m_Kind>();
}

} // namespace Tovrin1::Chase

// ---- wide window ----

void mbWideWindow::Awake() {
    if (System::String::IsNullOrEmpty(m_main_string))
        return;
    Tovrin1::Sys::cTextObj gen{Tovrin1::Sys::cTextObjParam()};
    const Obj<GameObject> text = gen.GenerateObj(Localization::Get(m_main_string), Tovrin1::Sys::eOriginIs::CENTER);
    // The old text is replaced only once the new one exists, so a failed generation leaves it in
    // place.
    if (text != nullptr)
        Tovrin1::Sys::cMisc::ReplaceOld(m_main_text, text);
}

void mbWideWindow::Start() {
    SetSize(Tovrin1::Sys::cLayout::screenWidth, m_hei);
}

// Keeps the top centre piece at its own size and stretches the others around it to fill w by h. It
// can be called again with another size, since the positions and sizes are worked out afresh from
// the stored measurements.
void mbWideWindow::SetSize(float w, float h) {
    using Tovrin1::Sys::cAtlasMeshSpec;
    const Ref<Tovrin1::Common::cChaseDuelAtlas> atlas = Tovrin1::Common::cChaseDuelAtlas::instance();
    if (atlas == nullptr)
        return;
    // TOP_CENTER_W doubles as the mark that measuring is done. If its sprite is not found it stays
    // 0 and the next call measures again.
    if (TOP_CENTER_W == 0) {
        const auto size = [&](const char* name, float* wid, float* hei) {
            if (const Ref<Tovrin1::Sys::cAtlasInfo> info = atlas->GetInfo(name)) {
                if (wid != nullptr)
                    *wid = float(info->texWid);
                if (hei != nullptr)
                    *hei = float(info->texHei);
            }
        };
        size(WIN_GN02, &TOP_CENTER_W, &TOP_H);
        size(WIN_GN01, &TOP_LEFT_W, nullptr);
        size(WIN_GN03, &TOP_RIGHT_W, nullptr);
        size(WIN_GN04, &MIDDLE_W, &MIDDLE_H);
        size(WIN_GN05, &BOTTOM_W, &BOTTOM_H);
        TOP_CENTER_L = 300;
        TOP_CENTER_R = TOP_CENTER_W - 300;
        // The 2 extra units keep the middle piece from vanishing or turning negative when a small
        // height is asked for.
        MIN_H = TOP_H + BOTTOM_H + 2;
    }
    h = std::max(h, MIN_H);
    const auto piece = [&](const Obj<GameObject>& obj, const char* sprite, float pw, float ph, const Vector3& at) {
        if (obj == nullptr)
            return;
        // A null sprite means the piece is only moved and its mesh is left alone, as for the top
        // centre.
        if (sprite != nullptr && atlas->GetInfo(sprite) != nullptr)
            if (const Obj<TavroEngine::Mesh> mesh = Tovrin1::Sys::cMisc::GetMesh(obj))
                atlas->script()->ModifyMesh(
                    mesh, MakeRef<cAtlasMeshSpec>(sprite, Tovrin1::Sys::eOriginIs::CENTER, pw, ph, true));
        obj->transform()->set_localPosition(at);
    };
    const float topY = h / 2 - TOP_H / 2;
    // The top centre piece reaches 300 left of the window's middle and the rest of its width to
    // the right. If it is 700 wide and w is 1000, the sides get 200 and 100, which adds up to
    // 1000, and its centre sits at x 50.
    const float leftW = w / 2 - TOP_CENTER_L, rightW = w / 2 - TOP_CENTER_R, midH = h - TOP_H - BOTTOM_H;
    piece(m_topLeft, WIN_GN01, leftW, 0, Vector3(-w / 2 + leftW / 2, topY, 0));
    piece(m_topCenter, nullptr, 0, 0, Vector3(TOP_CENTER_W / 2 - TOP_CENTER_L, topY, 0));
    piece(m_topRight, WIN_GN03, rightW, 0, Vector3(w / 2 - rightW / 2, topY, 0));
    // The pieces meet edge to edge. With h 300, a top of 60 and a bottom of 40, the middle is 200
    // high and centred at -10, so it runs from 90 down to -110, where the bottom begins.
    piece(m_middle, WIN_GN04, w, midH, Vector3(0, h / 2 - TOP_H - midH / 2, 0));
    piece(m_bottom, WIN_GN05, w, 0, Vector3(0, -h / 2 + BOTTOM_H / 2, 0));
}

void mbWideWindow::SetTitle(const System::String& text) {
    const Obj<GameObject> title = Tovrin1::Common::cCommonString::GenerateObj(Tovrin1::Common::eFont::NRODIN1, text,
                                                                              Tovrin1::Sys::eOriginIs::RIGHT_MIDDLE);
    if (title == nullptr)
        return;
    title->set_name(System::String(u"title"));
    SetTitle(title);
}

void mbWideWindow::SetTitle(const Obj<GameObject>& title) {
    if (title == nullptr || m_topCenter == nullptr)
        return;
    // As a child of the top centre piece the title follows it when SetSize moves it. The local
    // position is set after the parent so that it counts from that piece.
    title->transform()->set_parent(m_topCenter->transform());
    title->transform()->set_localPosition(Vector3(-51, 0, -1));
    m_title = title;
}

TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::Chase::mbVolumeSlider::eKind, "Tovrin1.Chase", "eKind", "Tovrin1.dll") {
    klass.EnumValue("None", Tovrin1::Chase::mbVolumeSlider::eKind::None);
    klass.EnumValue("Bgm", Tovrin1::Chase::mbVolumeSlider::eKind::Bgm);
    klass.EnumValue("Se", Tovrin1::Chase::mbVolumeSlider::eKind::Se);
    klass.EnumValue("Voice", Tovrin1::Chase::mbVolumeSlider::eKind::Voice);
}
TAVRO_REGISTER_SCRIPT_CLASS(cAudioClipObject, "", "Tovrin1.dll") {
    klass.Fields<&cAudioClipObject::m_clip>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbWideWindow, "", "Tovrin1.dll") {
    klass.Fields<&mbWideWindow::m_topLeft, &mbWideWindow::m_topCenter, &mbWideWindow::m_topRight,
                 &mbWideWindow::m_middle, &mbWideWindow::m_bottom, &mbWideWindow::m_title, &mbWideWindow::m_main_text,
                 &mbWideWindow::m_main_string, &mbWideWindow::m_hei>();
}
