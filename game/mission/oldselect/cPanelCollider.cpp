/*
 * Carries a touch probe's contact with a list panel through to the panel's drawn look. The
 * collision handlers turn the probe's position into screen x, let the rules in OldSelect decide
 * the flags, and then highlight or restore the parent object. That recolours a cMissionPanel or
 * switches the texture area of a cMissionPlane, and both setters only change the builder and mark
 * it dirty. The mesh itself is rebuilt in the component's own Update, so several changes in one
 * frame cost one rebuild.
 */
#include "game/mission/oldselect/cPanelCollider.h"

#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Transform.h"
#include "game/mission/oldselect/cMissionPanelObj.h"
#include "game/mission/oldselect/cMissionPlaneObj.h"
#include "game/sys/cCoordinate.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Color;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

// ---- cMissionPanel ----

void cMissionPanel::Start() {
    // The wanted size starts as the builder's own, so the first Update sees no difference. A size
    // set before Start runs is replaced here.
    if (m_Panel == nullptr)
        return;
    m_Width = m_Panel->Width();
    m_Height = m_Panel->Height();
}

// Sets no dirty flag: Update finds the change by comparing these values with the builder's size.
void cMissionPanel::SetSize(float width, float height) {
    m_Width = width;
    m_Height = height;
}

void cMissionPanel::SetInnerColor(Color c1, Color c2, Color c3, Color c4) {
    if (m_Panel == nullptr)
        return;
    m_Panel->SetInnerColor(c1, c2, c3, c4);
    m_ColorDirty = true;
}

void cMissionPanel::SetOuterColor(Color c1, Color c2, Color c3, Color c4) {
    if (m_Panel == nullptr)
        return;
    m_Panel->SetOuterColor(c1, c2, c3, c4);
    m_ColorDirty = true;
}

void cMissionPanel::SetShadowColor(Color c2, Color c3, Color c4) {
    if (m_Panel == nullptr)
        return;
    m_Panel->SetShadowColor(c2, c3, c4);
    m_ColorDirty = true;
}

void cMissionPanel::Update() {
    if (m_Panel == nullptr)
        return;
    if (m_Panel->Width() != m_Width || m_Panel->Height() != m_Height)
        m_SizeDirty = true;
    if (!m_ColorDirty && !m_SizeDirty)
        return;
    const Obj<TavroEngine::MeshFilter> filter = GetComponent<TavroEngine::MeshFilter>();
    if (filter != nullptr)
        m_Panel->UpdateMesh(gameObject(), m_Width, m_Height);
    // The box is fitted after the rebuild because it is measured from the new mesh. A colour
    // change alone leaves the outline as it was and skips this step.
    if (m_SizeDirty) {
        const Obj<TavroEngine::BoxCollider2D> box = GetComponentInChildren<TavroEngine::BoxCollider2D>();
        if (filter != nullptr && box != nullptr && filter->mesh() != nullptr) {
            // The box takes the mesh's bounds, not m_Width and m_Height. A mesh spanning x from
            // -50 to 150 gives a centre of 50 and a size of 200.
            const auto bounds = filter->mesh()->bounds();
            box->set_center(Vector2(bounds.center().x, bounds.center().y));
            box->set_size(Vector2(bounds.size().x, bounds.size().y));
        }
        m_SizeDirty = false;
    }
    m_ColorDirty = false;
}

const std::array<Color, 36>& cMissionPanel::colors() const {
    return m_Panel->colors();
}
Color cMissionPanel::InnerColor() const {
    return m_Panel->InnerColor();
}
Color cMissionPanel::OuterColor() const {
    return m_Panel->OuterColor();
}

// ---- cMissionPlane ----

const std::vector<Color>& cMissionPlane::colors() const {
    return m_Plane->colors();
}

void cMissionPlane::SetColor(Color c1, Color c2, Color c3, Color c4) {
    if (m_Plane == nullptr)
        return;
    m_Plane->SetColors(c1, c2, c3, c4);
    m_ColorDirty = true;
}

// Repeated calls return early and cause no rebuild. The ids are read only at the moment of
// switching, so a SetId on a plane that is already on shows at the next switch.
void cMissionPlane::SetUvOn() {
    if (m_Plane == nullptr || m_IsOn)
        return;
    m_Plane->SetupUv(m_OnId);
    m_IsOn = true;
    m_UvDirty = true;
}

void cMissionPlane::SetUvOff() {
    if (m_Plane == nullptr || !m_IsOn)
        return;
    m_Plane->SetupUv(m_OffId);
    m_IsOn = false;
    m_UvDirty = true;
}

void cMissionPlane::Update() {
    if (m_Plane == nullptr || (!m_ColorDirty && !m_UvDirty))
        return;
    if (const Obj<TavroEngine::MeshFilter> filter = GetComponent<TavroEngine::MeshFilter>(); filter != nullptr)
        m_Plane->UpdateMesh(gameObject());
    m_ColorDirty = false;
    m_UvDirty = false;
}

// ---- cMissionHistory ----

void cMissionHistory::Update() {
    const Vector3 p = transform()->position();
    OldSelect::Remember(m_LastPos, Vector2(p.x, p.y));
}

// ---- cPanelCollider ----

void cPanelCollider::Start() {
    ClearFlag();
    m_ColInner = {};
    m_ColOuter = {};
}

namespace {

// Null when the contact has neither a body nor a collider to name its object, so both handlers
// test the result before using it.
Obj<TavroEngine::GameObject> OtherOf(const Ref<TavroEngine::Collision2D>& collision) {
    if (collision == nullptr || (collision->rigidbody() == nullptr && collision->collider() == nullptr))
        return nullptr;
    return collision->gameObject();
}

// Converts to screen coordinates because the rules compare this x with the screen's width.
float ScreenXOf(Vector2 p) {
    return Tovrin1::Sys::cCoordinate::ObjectToScreen(Vector3(p.x, p.y, 0)).x;
}

} // namespace

// The collider sits on a child, so the components to change are looked up on its parent. A parent
// may have either component, and each is handled on its own.
void cPanelCollider::highlight() {
    const Obj<TavroEngine::Transform> parent = transform()->parent();
    if (parent == nullptr)
        return;
    const Obj<TavroEngine::GameObject> panelObj = parent->gameObject();
    if (const Obj<cMissionPanel> panel = panelObj->GetComponent<cMissionPanel>();
        panel != nullptr && panel->m_Panel != nullptr) {
        const auto& colors = panel->colors();
        // Where the four outer corner colours stand in the builder's array; the inner four are
        // consecutive, from 16 to 19.
        const int outer[4] = {0, 2, 8, 10};
        std::array<Color, 4> in{}, out{};
        for (size_t k = 0; k < 4; ++k) {
            // The current colours are saved by value before the setters overwrite them. Running
            // this twice without a restore between would save the highlighted colours as the
            // originals.
            m_ColInner[k] = colors[16 + k];
            m_ColOuter[k] = colors[size_t(outer[k])];
            in[k] = OldSelect::Highlight(m_ColInner[k], m_AddColor);
            out[k] = OldSelect::Highlight(m_ColOuter[k], m_AddColor);
        }
        panel->SetInnerColor(in[0], in[1], in[2], in[3]);
        panel->SetOuterColor(out[0], out[1], out[2], out[3]);
    }
    if (const Obj<cMissionPlane> plane = panelObj->GetComponent<cMissionPlane>(); plane != nullptr)
        plane->SetUvOn();
}

// Puts back what highlight saved, so it is meaningful only after a highlight.
void cPanelCollider::restore() {
    const Obj<TavroEngine::Transform> parent = transform()->parent();
    if (parent == nullptr)
        return;
    const Obj<TavroEngine::GameObject> panelObj = parent->gameObject();
    if (const Obj<cMissionPanel> panel = panelObj->GetComponent<cMissionPanel>(); panel != nullptr) {
        panel->SetInnerColor(m_ColInner[0], m_ColInner[1], m_ColInner[2], m_ColInner[3]);
        panel->SetOuterColor(m_ColOuter[0], m_ColOuter[1], m_ColOuter[2], m_ColOuter[3]);
    }
    if (const Obj<cMissionPlane> plane = panelObj->GetComponent<cMissionPlane>(); plane != nullptr)
        plane->SetUvOff();
}

void cPanelCollider::OnCollisionEnter2D(Ref<TavroEngine::Collision2D> collision) {
    const Obj<TavroEngine::GameObject> other = OtherOf(collision);
    // Only an object carrying a cMissionHistory counts as the probe; for others the rules are told
    // so and x is a plain 0.
    const Obj<cMissionHistory> history = other != nullptr ? other->GetComponent<cMissionHistory>() : nullptr;
    // Uses the rightmost of the remembered positions, not the current one, so where the probe came
    // from also counts.
    const float x = history != nullptr ? ScreenXOf(OldSelect::RightmostOf(history->m_LastPos)) : 0;
    OldSelect::ColliderFlags f = flags();
    const bool taken = OldSelect::Enter(f, history != nullptr, x, float(TavroEngine::Screen::width()));
    setFlags(f);
    if (taken)
        highlight();
}

void cPanelCollider::OnCollisionExit2D(Ref<TavroEngine::Collision2D> collision) {
    // Without an entry in force there is nothing to undo, and restoring would paint colours that
    // were not saved for this contact.
    if (!m_Enter)
        return;
    const Obj<TavroEngine::GameObject> other = OtherOf(collision);
    float x = 0;
    if (other != nullptr) {
        // Here the position is the current one, since the rules judge where the probe is now.
        const Vector3 p = other->transform()->position();
        x = ScreenXOf(Vector2(p.x, p.y));
    }
    // The flags first, from where the probe left; then the highlight goes.
    OldSelect::ColliderFlags f = flags();
    OldSelect::Exit(f, other != nullptr, x, float(TavroEngine::Screen::width()));
    setFlags(f);
    restore();
}

TAVRO_REGISTER_SCRIPT_CLASS(cMissionPanel, "", "Tovrin1.dll") {
    klass.Fields<&cMissionPanel::m_SizeDirty, &cMissionPanel::m_ColorDirty, &cMissionPanel::m_Width,
                 &cMissionPanel::m_Height>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cMissionPlane, "", "Tovrin1.dll") {
    klass.Fields<&cMissionPlane::m_ColorDirty, &cMissionPlane::m_UvDirty, &cMissionPlane::m_IsOn,
                 &cMissionPlane::m_OnId, &cMissionPlane::m_OffId>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cMissionHistory, "", "Tovrin1.dll") {}

// The three flags and the saved colours are not listed; they are working state that Start resets.
TAVRO_REGISTER_SCRIPT_CLASS(cPanelCollider, "", "Tovrin1.dll") {
    klass.Fields<&cPanelCollider::m_AddColor, &cPanelCollider::m_ID, &cPanelCollider::m_ID2>();
}
