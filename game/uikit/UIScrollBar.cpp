/*
 * Turns a value and a bar length into the strip of the track that the foreground widget shows, and
 * turns a pointer position back into a value. ForceUpdate draws the strip and LocalToValue is its
 * inverse, so both must keep the same half-length inset. Without a foreground, both fall back to
 * UISlider.
 */
#include "game/uikit/UIScrollBar.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector4.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIEventListener.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

void UIScrollBar::set_barSize(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (mSize == value)
        return;
    // An inactive bar stores the new length and stays dirty, without announcing or drawing it
    // here.
    mSize = value;
    mIsDirty = true;
    if (!LoomTools::GetActive(Obj<TavroEngine::Behaviour>(this)))
        return;
    Announce(false);
    ForceUpdate();
}

void UIScrollBar::Upgrade() {
    if (mDir == Direction::Upgraded)
        return;
    // mDir doubles as the "done" mark: once it is Upgraded, a later call returns early and cannot
    // overwrite mValue with the old mScroll.
    mValue = mScroll;
    if (mDir == Direction::Horizontal)
        mFill = mInverted ? FillDirection::RightToLeft : FillDirection::LeftToRight;
    else
        mFill = mInverted ? FillDirection::BottomToTop : FillDirection::TopToBottom;
    mDir = Direction::Upgraded;
}

void UIScrollBar::OnStart() {
    UISlider::OnStart();
    // A foreground on its own object with its own collider needs its press and drag routed to this
    // bar's handlers.
    if (mFG == nullptr || mFG->gameObject() == gameObject())
        return;
    Obj<GameObject> fg = mFG->gameObject();
    if (fg->GetComponent<TavroEngine::Collider>() == nullptr && fg->GetComponent<TavroEngine::Collider2D>() == nullptr)
        return;
    Obj<UIEventListener> listener = UIEventListener::Get(fg);
    listener->onPress += UIEventListener::BoolDelegate(this, &UIScrollBar::OnPressForeground);
    listener->onDrag += UIEventListener::VectorDelegate(this, &UIScrollBar::OnDragForeground);
    mFG->autoResizeBoxCollider = true;
}

float UIScrollBar::LocalToValue(Vector2 localPos) {
    if (mFG == nullptr)
        return UISlider::LocalToValue(localPos);
    // With mSize 0.2 on a track from 0 to 200, the middle can travel from a = 20 to b = 180, so a
    // pointer at 100 gives 80 / 160 = 0.5.
    const float h = std::clamp(mSize, 0.0f, 1.0f) * 0.5f;
    Vector3* corners = mFG->localCorners();
    float a;
    float b;
    float p;
    if (isHorizontal()) {
        a = LoomMath::Lerp(corners[0].x, corners[2].x, h);
        b = LoomMath::Lerp(corners[0].x, corners[2].x, 1 - h);
        p = localPos.x;
    } else {
        a = LoomMath::Lerp(corners[0].y, corners[1].y, h);
        b = LoomMath::Lerp(corners[0].y, corners[1].y, 1 - h);
        p = localPos.y;
    }
    // At mSize 1 both ends meet in the middle of the track; keeping the present value avoids a
    // division by zero.
    const float d = b - a;
    if (d == 0)
        return value();
    return isInverted() ? (b - p) / d : (p - a) / d;
}

void UIScrollBar::ForceUpdate() {
    if (mFG == nullptr) {
        UISlider::ForceUpdate();
        return;
    }
    mIsDirty = false;
    // With mSize 0.2 and value 0.25, h is 0.1 and c is 0.3, so the strip runs from 0.2 to 0.4; the
    // reversed fills mirror it to 0.6 to 0.8.
    const float h = std::clamp(mSize, 0.0f, 1.0f) * 0.5f;
    const float c = LoomMath::Lerp(h, 1 - h, value());
    const float lo = c - h;
    const float hi = c + h;
    switch (mFill) {
    case FillDirection::LeftToRight:
        mFG->set_drawRegion(Vector4(lo, 0, hi, 1));
        break;
    case FillDirection::RightToLeft:
        mFG->set_drawRegion(Vector4(1 - hi, 0, 1 - lo, 1));
        break;
    case FillDirection::BottomToTop:
        mFG->set_drawRegion(Vector4(0, lo, 1, hi));
        break;
    case FillDirection::TopToBottom:
        mFG->set_drawRegion(Vector4(0, 1 - hi, 1, 1 - lo));
        break;
    }
    if (thumb == nullptr)
        return;
    const Vector4 dd = mFG->drawingDimensions();
    const Vector3 middle(LoomMath::Lerp(dd.x, dd.z, 0.5f), LoomMath::Lerp(dd.y, dd.w, 0.5f), 0);
    SetThumbPosition(mFG->cachedTransform()->TransformPoint(middle));
}

TAVRO_REGISTER_SCRIPT_CLASS(UIScrollBar, "", "Tovrin1.dll") {
    klass.Field<&UIScrollBar::mSize>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIScrollBar::mScroll>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIScrollBar::mDir>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
}
