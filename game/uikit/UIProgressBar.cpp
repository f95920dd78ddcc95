/*
 * Holds a value from 0 to 1 and turns it into a filled or cropped foreground and a thumb position,
 * and turns a screen point back into a value. Changes come in through set_value, which redraws
 * with ForceUpdate and tells listeners through Announce only if the stepped value moved. The
 * widget setters merely mark the bar dirty, and Update redraws it on its next run. mValue keeps
 * the raw number, while drawing and comparisons go through value(), which snaps it to the steps.
 * `current` is set while listeners run and also blocks nested announcements.
 */
#include "game/uikit/UIProgressBar.h"

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Plane.h"
#include "engine/script/api/Ray.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector4.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIBasicSprite.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Fades one widget and lets its collider take touches only while it can be seen.
void SetWidgetAlpha(const Obj<UIWidget>& w, float a) {
    w->set_alpha(a);
    // The alpha is read back from the widget and not taken from the argument. At 0.001 or below
    // the collider is switched off; a 2D collider is considered only when there is no other.
    const bool on = w->alpha() > 0.001f;
    if (Obj<TavroEngine::Collider> c = w->GetComponent<TavroEngine::Collider>(); c != nullptr)
        c->set_enabled(on);
    else if (Obj<TavroEngine::Collider2D> c2 = w->GetComponent<TavroEngine::Collider2D>(); c2 != nullptr)
        c2->set_enabled(on);
}
} // namespace

Obj<TavroEngine::Transform> UIProgressBar::cachedTransform() {
    if (mTrans == nullptr)
        mTrans = transform();
    return mTrans;
}

Obj<TavroEngine::Camera> UIProgressBar::cachedCamera() {
    // Only a camera that was found is kept; while there is none, each call searches again.
    if (mCam == nullptr)
        mCam = LoomTools::FindCameraForLayer(gameObject()->layer());
    return mCam;
}

// Marks the bar dirty without redrawing, so setting both widgets in one frame costs a single
// ForceUpdate.
void UIProgressBar::set_foregroundWidget(const Obj<UIWidget>& value) {
    if (mFG != value) {
        mFG = value;
        mIsDirty = true;
    }
}

void UIProgressBar::set_backgroundWidget(const Obj<UIWidget>& value) {
    if (mBG != value) {
        mBG = value;
        mIsDirty = true;
    }
}

void UIProgressBar::set_fillDirection(FillDirection value) {
    if (mFill != value) {
        mFill = value;
        ForceUpdate();
    }
}

// Five steps give four intervals: 0.6 * 4 = 2.4 rounds to 2 and returns 0.5. Fewer than two steps
// means a continuous bar, which also keeps the divisor from being zero.
float UIProgressBar::Stepped(float raw) const {
    if (numberOfSteps < 2)
        return raw;
    const float steps = float(numberOfSteps - 1);
    return float(TavroEngine::Mathf::RoundToInt(raw * steps)) / steps;
}

float UIProgressBar::value() const { return Stepped(mValue); }

void UIProgressBar::set_value(float v) {
    v = Clamp01(v);
    if (mValue == v)
        return;
    // The raw value is stored even if the visible one stays put. With five steps, going from 0.5
    // to 0.6 shows 0.5 both times, so nothing is redrawn or announced.
    const float before = value();
    mValue = v;
    if (before == value())
        return;
    ForceUpdate();
    Announce(true);
}

void UIProgressBar::Announce(bool requireValid) {
    // A listener that sets a value while `current` is held still gets the redraw but no second
    // announcement, which prevents endless recursion. Inactive bars stay silent too.
    if (current != nullptr || !LoomTools::GetActive(Obj<TavroEngine::Behaviour>(this)))
        return;
    // With requireValid the list must hold a usable entry; without it, a list that merely exists
    // is enough.
    if (requireValid ? !EventDelegate::IsValid(onChange) : onChange == nullptr)
        return;
    current = Obj<UIProgressBar>(this);
    EventDelegate::Execute(onChange);
    current = nullptr;
}

// The foreground speaks for the whole bar, then the background; a bar with neither counts as
// opaque.
float UIProgressBar::alpha() {
    if (mFG != nullptr)
        return mFG->alpha();
    if (mBG != nullptr)
        return mBG->alpha();
    return 1;
}

void UIProgressBar::set_alpha(float a) {
    if (mFG != nullptr)
        SetWidgetAlpha(mFG, a);
    if (mBG != nullptr)
        SetWidgetAlpha(mBG, a);
    if (thumb != nullptr)
        if (Obj<UIWidget> w = thumb->GetComponent<UIWidget>(); w != nullptr)
            SetWidgetAlpha(w, a);
}

// Upgrade and OnStart come before the first announcement, so listeners see the bar as those two
// leave it. The drawing at the end also happens outside play mode, where no listener is called.
void UIProgressBar::Start() {
    Upgrade();
    if (TavroEngine::Application::isPlaying()) {
        if (mBG != nullptr)
            mBG->autoResizeBoxCollider = true;
        OnStart();
        // Listeners hear the starting value once.
        if (current == nullptr && onChange != nullptr) {
            current = Obj<UIProgressBar>(this);
            EventDelegate::Execute(onChange);
            current = nullptr;
        }
    }
    ForceUpdate();
}

void UIProgressBar::Update() {
    if (mIsDirty)
        ForceUpdate();
}

// Values edited directly bypass set_value, so the limits are applied again here. An inactive bar
// gets its numbers clamped but is neither upgraded nor redrawn.
void UIProgressBar::OnValidate() {
    if (LoomTools::GetActive(Obj<TavroEngine::Behaviour>(this))) {
        Upgrade();
        mIsDirty = true;
        mValue = Clamp01(mValue);
        numberOfSteps = std::clamp(numberOfSteps, 0, 20);
        ForceUpdate();
    } else {
        mValue = Clamp01(mValue);
        numberOfSteps = std::clamp(numberOfSteps, 0, 20);
    }
}

void UIProgressBar::ForceUpdate() {
    // Cleared first, so a redraw requested directly also settles one still waiting for Update.
    mIsDirty = false;
    if (mFG != nullptr) {
        const float v = value();
        Obj<UIBasicSprite> sprite = mFG.As<UIBasicSprite>();
        if (sprite != nullptr && sprite->type() == UIBasicSprite::Type::Filled) {
            const UIBasicSprite::FillDirection fd = sprite->fillDirection();
            // Only straight fills take their direction from the bar; a sprite with another kind of
            // fill keeps its own and receives just the amount.
            if (fd == UIBasicSprite::FillDirection::Horizontal || fd == UIBasicSprite::FillDirection::Vertical) {
                sprite->set_fillDirection(isHorizontal() ? UIBasicSprite::FillDirection::Horizontal
                                                         : UIBasicSprite::FillDirection::Vertical);
                sprite->set_invert(isInverted());
            }
            sprite->set_fillAmount(v);
        } else {
            // Other widgets are cropped to part of their area, given as left, bottom, right and
            // top fractions. At 0.3, RightToLeft keeps (0.7, 0, 1, 1), the right-hand 30 percent.
            switch (mFill) {
            case FillDirection::LeftToRight:
                mFG->set_drawRegion(Vector4(0, 0, v, 1));
                break;
            case FillDirection::RightToLeft:
                mFG->set_drawRegion(Vector4(1 - v, 0, 1, 1));
                break;
            case FillDirection::BottomToTop:
                mFG->set_drawRegion(Vector4(0, 0, 1, v));
                break;
            case FillDirection::TopToBottom:
                mFG->set_drawRegion(Vector4(0, 1 - v, 1, 1));
                break;
            }
        }
    }
    if (thumb == nullptr || (mFG == nullptr && mBG == nullptr))
        return;
    Obj<UIWidget> w = mFG != nullptr ? mFG : mBG;
    Vector3* local = w->localCorners();
    // Copied because the corners are changed below, first by the border and then by the move to
    // world space. The order is bottom left, top left, top right, bottom right.
    Vector3 corners[4] = {local[0], local[1], local[2], local[3]};
    const Vector4 br = w->border();
    // The thumb travels inside the border, so each corner moves inward by the border of its two
    // sides. This has to come before TransformPoint, as borders are in the widget's local units.
    corners[0].x += br.x;
    corners[1].x += br.x;
    corners[2].x -= br.z;
    corners[3].x -= br.z;
    corners[0].y += br.y;
    corners[1].y -= br.w;
    corners[2].y -= br.w;
    corners[3].y += br.y;
    Obj<TavroEngine::Transform> t = w->cachedTransform();
    for (Vector3& c : corners)
        c = t->TransformPoint(c);
    // The path runs left to right or bottom to top, so an inverted bar measures from the far end:
    // 0.3 puts the thumb at 0.7.
    const float f = isInverted() ? 1 - value() : value();
    if (isHorizontal()) {
        const Vector3 v0 = Vector3::Lerp(corners[0], corners[1], 0.5f);
        const Vector3 v1 = Vector3::Lerp(corners[2], corners[3], 0.5f);
        SetThumbPosition(Vector3::Lerp(v0, v1, f));
    } else {
        const Vector3 v0 = Vector3::Lerp(corners[0], corners[3], 0.5f);
        const Vector3 v1 = Vector3::Lerp(corners[1], corners[2], 0.5f);
        SetThumbPosition(Vector3::Lerp(v0, v1, f));
    }
}

// Under a parent the thumb snaps to whole local units with z at 0; without one the world position
// is used unrounded. Tiny differences are skipped, so the transform is not written when nothing
// moved.
void UIProgressBar::SetThumbPosition(Vector3 worldPos) {
    Obj<TavroEngine::Transform> parent = thumb->parent();
    if (parent != nullptr) {
        worldPos = parent->InverseTransformPoint(worldPos);
        worldPos.x = float(TavroEngine::Mathf::RoundToInt(worldPos.x));
        worldPos.y = float(TavroEngine::Mathf::RoundToInt(worldPos.y));
        worldPos.z = 0;
        if (Vector3::Distance(thumb->localPosition(), worldPos) > 0.001f)
            thumb->set_localPosition(worldPos);
    } else if (Vector3::Distance(thumb->position(), worldPos) > 0.00001f) {
        thumb->set_position(worldPos);
    }
}

// Casts a ray from the camera onto the plane the bar lies in and converts the hit to local space.
// Without a camera or a hit it returns the present value, so the bar stays where it is.
float UIProgressBar::ScreenToValue(Vector2 screenPos) {
    Obj<TavroEngine::Transform> t = cachedTransform();
    const TavroEngine::Plane plane(t->rotation() * Vector3(0, 0, -1), t->position());
    Obj<TavroEngine::Camera> cam = cachedCamera();
    if (cam == nullptr)
        return value();
    const TavroEngine::Ray ray = cam->ScreenPointToRay(Vector3(screenPos.x, screenPos.y, 0));
    float dist = 0;
    if (!plane.Raycast(ray, dist))
        return value();
    const Vector3 local = t->InverseTransformPoint(ray.GetPoint(dist));
    return LocalToValue(Vector2(local.x, local.y));
}

// With corners at -100 and 100, a local x of 50 gives 150 / 200 = 0.75, or 0.25 when inverted.
// Points beyond the widget give results outside 0 to 1; clamping is left to set_value.
float UIProgressBar::LocalToValue(Vector2 localPos) {
    if (mFG == nullptr)
        return value();
    Vector3* corners = mFG->localCorners();
    const Vector3 bl = corners[0];
    const Vector3 tr = corners[2];
    if (isHorizontal()) {
        const float r = (localPos.x - bl.x) / (tr.x - bl.x);
        return isInverted() ? 1 - r : r;
    }
    const float r = (localPos.y - bl.y) / (tr.y - bl.y);
    return isInverted() ? 1 - r : r;
}

TAVRO_REGISTER_SCRIPT_TYPE(UIProgressBar::FillDirection, "", "UIProgressBar/FillDirection", "Tovrin1.dll") {
    // These are the directions handled by the switch in ForceUpdate. That switch has no default,
    // so a new direction needs a case there as well as a line here.
    klass.EnumValue("LeftToRight", UIProgressBar::FillDirection::LeftToRight);
    klass.EnumValue("RightToLeft", UIProgressBar::FillDirection::RightToLeft);
    klass.EnumValue("BottomToTop", UIProgressBar::FillDirection::BottomToTop);
    klass.EnumValue("TopToBottom", UIProgressBar::FillDirection::TopToBottom);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIProgressBar, "", "Tovrin1.dll") {
    klass.Field<&UIProgressBar::thumb>();
    klass.Field<&UIProgressBar::mBG>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIProgressBar::mFG>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    // The registered field is the raw value, not the stepped one, so changing numberOfSteps later
    // does not lose precision.
    klass.Field<&UIProgressBar::mValue>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIProgressBar::mFill>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIProgressBar::numberOfSteps>();
    klass.Field<&UIProgressBar::onChange>();
}
