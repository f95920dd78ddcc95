#include "engine/gui/GUIClipState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gui/GUIDrawing.h"
#include "engine/player/InputEvent.h"
#include "engine/player/PlayerHooks.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/render/texture/RenderTexture.h"

namespace {

GUIClipState::TargetSizeFunction gClipTargetSize = nullptr;

Vector2f ProjectPoint(const Matrix4x4f& m, float x, float y) {
    const float w = m.Get(3, 0) * x + m.Get(3, 1) * y + m.Get(3, 3);
    const Vector3f p = m.MultiplyPoint3(Vector3f(x, y, 0.0f));
    if (std::fabs(w) <= 1e-7f)
        return Vector2f(0.0f, 0.0f);
    return Vector2f(p.x / w, p.y / w);
}

} // namespace

void GUIClipState::SetTargetSizeFunction(TargetSizeFunction function) {
    gClipTargetSize = function;
}

void GUIClipState::GetTargetSize(int& width, int& height) {
    width = height = 0;
    if (gClipTargetSize != nullptr)
        gClipTargetSize(&width, &height);
    else if (GetPlayerHooks().getScreenSize != nullptr)
        GetPlayerHooks().getScreenSize(&width, &height);
}

void GUIClipState::BeginOnGUI(InputEvent& event) {
    m_AbsoluteMousePosition = Vector2f(event.mousePositionX, event.mousePositionY);
    m_AbsolutePreviousMousePosition =
        Vector2f(event.mousePositionX - event.deltaX, event.mousePositionY - event.deltaY);
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
    m_Stack.clear();
    // The root's scroll offset cancels its origin: its local coordinates are GUI space.
    m_Stack.push_back(GUIClipEntry{Rectf(-10000.0f, -10000.0f, 40000.0f, 40000.0f), Vector2f(10000.0f, 10000.0f),
                                   Vector2f(0.0f, 0.0f)});
    Apply(event);
}

void GUIClipState::EndOnGUI(InputEvent& event) {
    const bool quiet = event.type == InputEvent::kIgnore || event.type == InputEvent::kUsed;
    if (m_Stack.empty()) {
        if (!quiet)
            ErrorString("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)");
        return;
    }
    if (m_Stack.size() > 1 && !quiet)
        ErrorString("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)");
    m_Stack.pop_back();
    event.mousePositionX = m_AbsoluteMousePosition.x;
    event.mousePositionY = m_AbsoluteMousePosition.y;
    event.deltaX = m_AbsoluteMousePosition.x - m_AbsolutePreviousMousePosition.x;
    event.deltaY = m_AbsoluteMousePosition.y - m_AbsolutePreviousMousePosition.y;
    // Only the top entry goes, even when the pass left more: the next pass's BeginOnGUI starts from an empty stack.
}

void GUIClipState::Push(InputEvent& event, const Rectf& r, Vector2f scroll, Vector2f renderOffset, bool resetOffset) {
    if (m_Stack.empty()) {
        ErrorString("GUIClip pushing empty stack not allowed.");
        return;
    }
    const GUIClipEntry parent = m_Stack.back();
    const Rectf& pv = parent.visibleRect;
    float x = r.x + pv.x + parent.scrollOffset.x;
    float y = r.y + pv.y + parent.scrollOffset.y;
    if (x < pv.x) {
        scroll.x += x - pv.x;
        x = pv.x;
    }
    if (y < pv.y) {
        scroll.y += y - pv.y;
        y = pv.y;
    }
    const float right = std::min(r.x + r.width + pv.x + parent.scrollOffset.x, pv.x + pv.width);
    const float bottom = std::min(r.y + r.height + pv.y + parent.scrollOffset.y, pv.y + pv.height);
    GUIClipEntry entry;
    entry.visibleRect = Rectf(x, y, std::max(x, right) - x, std::max(y, bottom) - y);
    entry.scrollOffset = scroll;
    if (resetOffset)
        entry.renderOffset = Vector2f(x + scroll.x + renderOffset.x, y + scroll.y + renderOffset.y);
    else
        entry.renderOffset =
            Vector2f(parent.renderOffset.x + renderOffset.x, parent.renderOffset.y + renderOffset.y);
    m_Stack.push_back(entry);
    Apply(event);
}

void GUIClipState::Pop(InputEvent& event) {
    if (m_Stack.size() < 2) {
        ErrorString("Invalid GUIClip stack popping");
        return;
    }
    m_Stack.pop_back();
    Apply(event);
}

void GUIClipState::SetMatrix(InputEvent& event, const Matrix4x4f& matrix) {
    Matrix4x4f inverse;
    if (!InvertMatrix4x4Full(matrix, inverse)) {
        ErrorString("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you scale "
                    "by 0 on Z-axis?");
        return;
    }
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    if (!m_Stack.empty())
        Apply(event);
}

Vector2f GUIClipState::ToLocalPoint(Vector2f screenPoint) const {
    if (m_Stack.empty())
        return Vector2f(0.0f, 0.0f);
    const GUIClipEntry& top = m_Stack.back();
    const Vector2f p = ProjectPoint(m_InverseMatrix, screenPoint.x, screenPoint.y);
    return Vector2f(p.x - top.visibleRect.x - top.scrollOffset.x, p.y - top.visibleRect.y - top.scrollOffset.y);
}

void GUIClipState::Apply(InputEvent& event) {
    if (m_Stack.empty())
        return;
    const GUIClipEntry& e = m_Stack.back();
    const Vector2f local = ToLocalPoint(m_AbsoluteMousePosition);
    event.mousePositionX = local.x;
    event.mousePositionY = local.y;
    const Vector2f gui = ProjectPoint(m_InverseMatrix, m_AbsoluteMousePosition.x, m_AbsoluteMousePosition.y);
    const Rectf& v = e.visibleRect;
    m_MouseInside = gui.x >= v.x && gui.x < v.x + v.width && gui.y >= v.y && gui.y < v.y + v.height;
    if (event.type != 6) { // the wheel's delta is its amount
        const Vector2f previous = ToLocalPoint(m_AbsolutePreviousMousePosition);
        event.deltaX = local.x - previous.x;
        event.deltaY = local.y - previous.y;
    }
    m_LocalVisibleRect = Rectf(-e.scrollOffset.x, -e.scrollOffset.y, v.width, v.height);
    if (event.type != InputEvent::kRepaint)
        return;

    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    // A repaint drawn into a render texture is projected onto that texture, not onto the screen.
    int tw = 0, th = 0;
    if (RenderTexture* active = RenderTexture::GetActive()) {
        tw = active->GetWidth();
        th = active->GetHeight();
    } else {
        GetTargetSize(tw, th);
    }
    if (tw <= 0 || th <= 0)
        return;
    // Local coordinates map to G(local + corner + scroll), y down. The corner is taken in render space (less the
    // render offset) and snapped to a whole pixel, so a clip at a fractional position draws its contents sharp; the
    // corner and the scroll offset are each carried through the GUI matrix with its projective divide.
    const float cx = std::floor(v.x - e.renderOffset.x + 0.5f);
    const float cy = std::floor(v.y - e.renderOffset.y + 0.5f);
    const float rw = v.width < 0.0f ? 0.0f : float(int32_t(v.width + 0.5f));
    const float rh = v.height < 0.0f ? 0.0f : float(int32_t(v.height + 0.5f));
    device->SetViewport(0, 0, tw, th);
    // An empty clip shows nothing (its clip rectangle below masks everything), and its projection would divide by
    // its zero size: the one in force stays.
    if (rw > 0.0f && rh > 0.0f) {
        const auto projectDivided = [this](float x, float y) {
            const Vector3f r = m_Matrix.MultiplyPoint3(Vector3f(x, y, 0.0f));
            const float* m = m_Matrix.GetPtr();
            const float w = m[3] * x + m[7] * y + m[15];
            return std::fabs(w) <= 1e-7f ? Vector3f(0.0f, 0.0f, 0.0f) : r / w;
        };
        const Vector3f scale(rw / float(tw), rh / float(th), 1.0f);
        const Vector3f p = projectDivided(cx, cy);
        Matrix4x4f placement;
        placement.SetTRS(Vector3f(p.x * scale.x, p.y * scale.y, 0.0f), Quaternionf::identity(), scale);
        const Vector3f q = projectDivided(-e.scrollOffset.x, -e.scrollOffset.y);
        const float left = q.x * scale.x, right = left + std::floor(v.width + 0.5f);
        const float top = q.y * scale.y, bottom = top + std::floor(v.height + 0.5f);
        Matrix4x4f ortho;
        ortho.SetOrtho(left, right, bottom, top, -1.0f, 100.0f);
        Matrix4x4f projection = ortho * placement * m_Matrix;
        // A device that samples at texel corners gets its half-pixel shift (the GL ES ones need none).
        ApplyHalfPixelOffset(*device, projection);
        device->SetProjectionMatrix(projection);
    }
    // Setting the view resets the world matrix on every device, so GUI draws are in the clip's local coordinates.
    const Matrix4x4f identity;
    device->SetViewMatrix(identity.GetPtr());
    SetGUIClipRect(m_LocalVisibleRect);
}
