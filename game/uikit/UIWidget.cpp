#include "game/uikit/UIWidget.h"

#include <cstring>
#include <utility>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/SameBytes.h"
#include "game/uikit/UIDrawCall.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIWidgetPass.h"
#include "platform/runtime/ScriptClassBuilder.h"

// The script API's value types by their short names (the engine's own classes of the same names stay qualified).
using TavroEngine::Application;
using TavroEngine::Color;
using TavroEngine::Color32;
using TavroEngine::Debug;
using TavroEngine::DebugMessage;
using TavroEngine::Mathf;
using TavroEngine::Time;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

namespace {

bool InLeftColumn(UIWidget::Pivot p) {
    return p == UIWidget::Pivot::TopLeft || p == UIWidget::Pivot::Left || p == UIWidget::Pivot::BottomLeft;
}
bool InRightColumn(UIWidget::Pivot p) {
    return p == UIWidget::Pivot::TopRight || p == UIWidget::Pivot::Right || p == UIWidget::Pivot::BottomRight;
}
bool InTopRow(UIWidget::Pivot p) {
    return p == UIWidget::Pivot::TopLeft || p == UIWidget::Pivot::Top || p == UIWidget::Pivot::TopRight;
}
bool InBottomRow(UIWidget::Pivot p) {
    return p == UIWidget::Pivot::BottomLeft || p == UIWidget::Pivot::Bottom || p == UIWidget::Pivot::BottomRight;
}

[[noreturn]] void ThrowNoSetter(const UIWidget& w, const char* what) {
    throw System::NotImplementedException(System::String::FromUTF8(w.GetScriptClass().name + what));
}

} // namespace

// Colour and alpha

void UIWidget::set_color(const Color& value) {
    if (mColor == value)
        return;
    const bool alphaChanged = mColor.a != value.a;
    mColor = value;
    Invalidate(alphaChanged);
}

void UIWidget::set_alpha(float value) {
    if (mColor.a == value)
        return;
    mColor.a = value;
    Invalidate(true);
}

float UIWidget::CalculateFinalAlpha(int32_t frameID) {
    if (mAlphaFrameID != frameID) {
        mAlphaFrameID = frameID;
        UpdateFinalAlpha(frameID);
    }
    return finalAlpha;
}

using UIWidgetPassDetail::NamesPass;

// The handle's look-up (and its throw) kept out of line, so the common answer, the pass's panel, is inlined into the
// per-widget steps that ask it.
UIPanel& UIWidget::PanelOfHandle() {
    return *panel;
}

void UIWidget::UpdateFinalAlpha(int32_t frameID, UIPanel* pass) {
    FinalAlphaStep(frameID, pass);
}

void UIWidget::FinalAlphaFromParent(int32_t frameID, const Obj<UIRect>& parentRect) {
    UIRect* pt = parentRect.Get();
    finalAlpha = pt != nullptr ? pt->CalculateFinalAlpha(frameID) * mColor.a : mColor.a;
}

float UIWidget::CalculateCumulativeAlpha(int32_t frameID, UIPanel* pass) {
    return CumulativeAlphaStep(frameID, pass);
}

float UIWidget::CumulativeAlphaFromParent(int32_t frameID, const Obj<UIRect>& parentRect) {
    UIRect* pt = parentRect.Get();
    if (pt == nullptr) {
        mParentAlphaFrame = -1;
        return mColor.a;
    }
    mParentAlpha = pt->CalculateFinalAlpha(frameID);
    mParentAlphaFrame = frameID;
    return mParentAlpha * mColor.a;
}

void UIWidget::Invalidate(bool includeChildren) {
    mChanged = true;
    mAlphaFrameID = -1;
    mParentAlphaFrame = -1;
    if (!panel)
        return;
    const bool vis = hideIfOffScreen || panel->hasCumulativeClipping() ? panel->IsVisible(this) : true;
    const int32_t frame = Time::frameCount();
    UpdateVisibility(CalculateCumulativeAlpha(frame) > 0.001f, vis);
    UpdateFinalAlpha(frame);
    if (includeChildren)
        UIRect::Invalidate(true);
}

bool UIWidget::UpdateVisibility(bool visibleByAlpha, bool visibleByPanel) {
    if (mIsVisibleByAlpha == visibleByAlpha && mIsVisibleByPanel == visibleByPanel)
        return false;
    mChanged = true;
    mIsVisibleByAlpha = visibleByAlpha;
    mIsVisibleByPanel = visibleByPanel;
    return true;
}

bool UIWidget::isVisible() {
    return mIsVisibleByPanel && mIsVisibleByAlpha && mIsInFront && finalAlpha > 0.001f && activeAndEnabled();
}

// LoomTools::GetActive on this widget, asked per widget per pass: the widget's own wrapper tells whether its engine
// object lives (destroying it clears the address) without a handle look-up, and the enabled flag and the game
// object's activeInHierarchy come from one engine call (a component's game object never changes, so it is the one
// the cached handle names).
bool UIWidget::activeAndEnabled() {
    if (GetCachedPtr() == nullptr)
        return false;
    const uint32_t count = GetActivationChangeCount();
    if (count != mActiveCount) {
        mActiveAnswer = enabledAndActiveInHierarchy();
        mActiveCount = count;
    }
    return mActiveAnswer;
}

// Marking for redraw

void UIWidget::MarkAsChanged() {
    if (!activeAndEnabled())
        return;
    mChanged = true;
    // While playing the flag is enough: the panel's pass picks it up. Editing acts at once.
    if (!mPlayMode && panel) {
        SetDirty();
        CheckLayer();
    }
}

void UIWidget::SetDirty() {
    if (drawCall)
        drawCall->isDirty = true;
    else if (isVisible() && hasVertices())
        CreatePanel();
}

void UIWidget::CheckLayer() {
    if (!panel)
        return;
    const int32_t panelLayer = panel->gameObject()->layer();
    if (panelLayer == gameObject()->layer())
        return;
    Debug::LogWarning(DebugMessage(u"You can't place widgets on a layer different than the UIPanel that manages them.\n"
                                   u"If you want to move widgets to a different layer, parent them to a new panel "
                                   u"instead."),
                      Obj<TavroEngine::Object>(this));
    gameObject()->set_layer(panelLayer);
}

// Panel membership

Obj<UIPanel> UIWidget::CreatePanel() {
    if (mStarted && !panel && enabled() && LoomTools::GetActive(gameObject())) {
        panel = UIPanel::Find(cachedTransform(), true, cachedGameObject()->layer());
        if (panel) {
            mParentFound = false;
            mInPanelScope = false;
            panel->AddWidget(this);
            CheckLayer();
            Invalidate(true);
        }
    }
    return panel;
}

void UIWidget::RemoveFromPanel() {
    if (!panel)
        return;
    panel->RemoveWidget(this);
    panel = nullptr;
    mInPanelScope = false;
}

void UIWidget::ParentHasChanged() {
    UIRect::ParentHasChanged();
    if (!panel)
        return;
    Obj<UIPanel> found = UIPanel::Find(cachedTransform(), true, cachedGameObject()->layer());
    if (found.Get() != panel.Get()) {
        RemoveFromPanel();
        CreatePanel();
    }
}

// Pivot, size, depth, draw region

Vector2 UIWidget::pivotOffset() const {
    return LoomMath::GetPivotOffset(mPivot);
}

void UIWidget::set_pivot(Pivot value) {
    if (mPivot == value)
        return;
    const Vector3 before = worldCorners()[0];
    mPivot = value;
    mChanged = true;
    const Vector3 after = worldCorners()[0];
    Obj<TavroEngine::Transform> t = cachedTransform();
    Vector3 pos = t->position();
    const float z = t->localPosition().z;
    pos.x += before.x - after.x;
    pos.y += before.y - after.y;
    t->set_position(pos);
    pos = t->localPosition();
    pos.x = Mathf::Round(pos.x);
    pos.y = Mathf::Round(pos.y);
    pos.z = z;
    t->set_localPosition(pos);
}

void UIWidget::set_rawPivot(Pivot value) {
    if (mPivot == value)
        return;
    mPivot = value;
    if (autoResizeBoxCollider)
        ResizeCollider();
    MarkAsChanged();
}

void UIWidget::SetDimensions(int32_t w, int32_t h) {
    if (mWidth == w && mHeight == h)
        return;
    mWidth = w;
    mHeight = h;
    // A ratio of 0 (or a height of 0 in Free mode) would divide by zero: the ratio, or the other side, is kept.
    if (keepAspectRatio == AspectRatioSource::Free) {
        if (h != 0)
            aspectRatio = float(w) / float(h);
    } else if (keepAspectRatio == AspectRatioSource::BasedOnHeight) {
        mWidth = Mathf::RoundToInt(float(h) * aspectRatio);
    } else if (keepAspectRatio == AspectRatioSource::BasedOnWidth && aspectRatio != 0) {
        mHeight = Mathf::RoundToInt(float(w) / aspectRatio);
    }
    mMoved = true;
    if (autoResizeBoxCollider)
        ResizeCollider();
    MarkAsChanged();
}

void UIWidget::set_width(int32_t value) {
    value = std::max(value, minWidth());
    if (value == mWidth || keepAspectRatio == AspectRatioSource::BasedOnHeight)
        return;
    if (!isAnchoredHorizontally()) {
        SetDimensions(value, mHeight);
        return;
    }
    // Anchored: move the edges, so that the anchors follow.
    const bool left = static_cast<bool>(leftAnchor->target);
    const bool right = static_cast<bool>(rightAnchor->target);
    if (left && right) {
        if (InLeftColumn(mPivot)) {
            LoomMath::AdjustWidget(this, 0, 0, float(value - mWidth), 0);
        } else if (InRightColumn(mPivot)) {
            LoomMath::AdjustWidget(this, float(mWidth - value), 0, 0, 0);
        } else {
            const int32_t d = (value - mWidth) & ~1;
            if (d != 0)
                LoomMath::AdjustWidget(this, -d * 0.5f, 0, d * 0.5f, 0);
        }
    } else if (left) {
        LoomMath::AdjustWidget(this, 0, 0, float(value - mWidth), 0);
    } else {
        LoomMath::AdjustWidget(this, float(mWidth - value), 0, 0, 0);
    }
}

void UIWidget::set_height(int32_t value) {
    value = std::max(value, minHeight());
    if (value == mHeight || keepAspectRatio == AspectRatioSource::BasedOnWidth)
        return;
    if (!isAnchoredVertically()) {
        SetDimensions(mWidth, value);
        return;
    }
    const bool bottom = static_cast<bool>(bottomAnchor->target);
    const bool top = static_cast<bool>(topAnchor->target);
    if (bottom && top) {
        if (InTopRow(mPivot)) {
            LoomMath::AdjustWidget(this, 0, float(mHeight - value), 0, 0);
        } else if (InBottomRow(mPivot)) {
            LoomMath::AdjustWidget(this, 0, 0, 0, float(value - mHeight));
        } else {
            const int32_t d = (value - mHeight) & ~1;
            if (d != 0)
                LoomMath::AdjustWidget(this, 0, -d * 0.5f, 0, d * 0.5f);
        }
    } else if (bottom) {
        LoomMath::AdjustWidget(this, 0, 0, 0, float(value - mHeight));
    } else {
        LoomMath::AdjustWidget(this, 0, float(mHeight - value), 0, 0);
    }
}

void UIWidget::set_depth(int32_t value) {
    if (mDepth == value)
        return;
    if (panel)
        panel->RemoveWidget(this);
    mDepth = value;
    if (panel) {
        panel->AddWidget(this);
        if (!Application::isPlaying()) {
            panel->SortWidgets();
            panel->RebuildAllDrawCalls();
        }
    }
}

int32_t UIWidget::raycastDepth() {
    if (!panel)
        CreatePanel();
    return panel ? mDepth + panel->depth() * 1000 : mDepth;
}

void UIWidget::set_drawRegion(const Vector4& value) {
    if (mDrawRegion == value)
        return;
    mDrawRegion = value;
    if (autoResizeBoxCollider)
        ResizeCollider();
    MarkAsChanged();
}

Vector4 UIWidget::LocalRect() const {
    const Vector2 offset = pivotOffset();
    const float x0 = -offset.x * float(mWidth);
    const float y0 = -offset.y * float(mHeight);
    return Vector4(x0, y0, x0 + float(mWidth), y0 + float(mHeight));
}

Vector4 UIWidget::drawingDimensions() {
    const Vector4 r = LocalRect();
    const Vector4& d = mDrawRegion;
    return Vector4(d.x == 0 ? r.x : Mathf::Lerp(r.x, r.z, d.x), d.y == 0 ? r.y : Mathf::Lerp(r.y, r.w, d.y),
                   d.z == 1 ? r.z : Mathf::Lerp(r.x, r.z, d.z), d.w == 1 ? r.w : Mathf::Lerp(r.y, r.w, d.w));
}

// Materials: a bare widget has none.

Obj<TavroEngine::Material> UIWidget::material() {
    return nullptr;
}

void UIWidget::set_material(const Obj<TavroEngine::Material>&) {
    ThrowNoSetter(*this, " has no material setter");
}

Obj<TavroEngine::Texture> UIWidget::mainTexture() {
    Obj<TavroEngine::Material> mat = material();
    return mat ? mat->mainTexture() : Obj<TavroEngine::Texture>();
}

void UIWidget::set_mainTexture(const Obj<TavroEngine::Texture>&) {
    ThrowNoSetter(*this, " has no mainTexture setter");
}

bool UIWidget::texturedByMaterial() {
    return true;
}

Obj<TavroEngine::Shader> UIWidget::shader() {
    Obj<TavroEngine::Material> mat = material();
    return mat ? mat->shader() : Obj<TavroEngine::Shader>();
}

bool UIWidget::hasShader() {
    return static_cast<bool>(shader());
}

void UIWidget::set_shader(const Obj<TavroEngine::Shader>&) {
    ThrowNoSetter(*this, " has no shader setter");
}

void UIWidget::OnFill(BetterList<Vector3>&, BetterList<Vector2>&, BetterList<Color32>&) {}

// Colliders

bool UIWidget::hasBoxCollider() {
    if (Obj<TavroEngine::Collider> c = GetComponent<TavroEngine::Collider>(); c && c.As<TavroEngine::BoxCollider>())
        return true;
    return static_cast<bool>(GetComponent<TavroEngine::BoxCollider2D>());
}

void UIWidget::ResizeCollider() {
    if (LoomTools::GetActive(Obj<TavroEngine::Behaviour>(this)))
        LoomTools::UpdateWidgetCollider(gameObject(), false);
}

// The per-frame pass

void UIWidget::UpdateLocalToPanel(int32_t frame, UIPanel* pass) {
    // The product of the panel's worldToLocal and the transform's localToWorldMatrix, kept while both inputs are
    // what they were when it was made: the panel's matrix the same bits, and the transform's answer the same bits
    // (its world stamp standing, read from the handle's slot). A product of the same operands is the same bits, so
    // the kept matrix is the one a fresh product would give, whatever moved, was reparented or switched off
    // meanwhile and whoever took the transform's change report (the stamp is cleared by nothing).
    // The product is made out of line (MakeLocalToPanel), so the kept case, every refill of an unmoved widget, is a
    // short call.
    // With no watched transform marked since the stamp was last found standing (the transform's own marks move the
    // count once the pass has taken its report), it stands still and the transform is not read.
    if (StampQuiet() || TavroEngine::WorldStampStands(mTrans, mMadeFromStamp)) [[likely]] {
        const TavroEngine::Matrix4x4& toPanel = PanelOf(pass).worldToLocal;
        if (!SameBytes(toPanel, mMadeFromPanel))
            MakeLocalToPanel(nullptr, toPanel);
        if (mQuietTransformID != 0 && mQuietTransformID == mTrans.GetInstanceID()) {
            mStampQuietMarks = GetTransformMarkCount();
            mStampQuietSlots = InstanceIDTable::GetSlotWriteCount();
        }
    } else {
        // The cached transform looked up once, as in UpdateTransform (a missing one takes cachedTransform()'s path,
        // and throws there as before), then the panel.
        TavroEngine::Transform* tp = mTrans.Get();
        if (tp == nullptr)
            tp = &*cachedTransform();
        MakeLocalToPanel(tp, PanelOf(pass).worldToLocal);
    }
    mMatrixFrame = frame;
    mPanelSpaceFrame = frame;
    ++mMatrixCount;
}

void UIWidget::MakeLocalToPanel(TavroEngine::Transform* tp, const TavroEngine::Matrix4x4& toPanel) {
    if (tp == nullptr)
        tp = &*mTrans;
    mLocalToPanel = toPanel * TavroEngine::LocalToWorldWithStamp(*tp, mMadeFromStamp);
    mMadeFromPanel = toPanel;
    mStampQuietMarks = 0;
}

bool UIWidget::UpdateTransform(int32_t frame, UIPanel* pass) {
    return TransformStep(frame, pass);
}

// A handle not set yet or gone takes cachedTransform()'s path, and `*` throws there as before.
int32_t UIWidget::TakeChangeByHandle(TavroEngine::Transform*& tp) {
    tp = mTrans.Get();
    if (tp == nullptr)
        tp = cachedTransform().Get();
    return TavroEngine::TakeChangeOf(tp != nullptr ? *tp : *mTrans);
}

void UIWidget::PlaceInPanel(int32_t frame, UIPanel& owner, int32_t change, TavroEngine::Transform* tp) {
    const Vector4 r = LocalRect();
    if (!mMoved && change == 1 && mInPanelScope && r.x == mScopeRect.x && r.y == mScopeRect.y && r.z == mScopeRect.z &&
        r.w == mScopeRect.w) {
        // Only the panel or what lies above it moved (a scroll moves the view's transform): the widget's matrix into
        // the panel and its corners there are what they were, so the move test would find no move.
        mPanelSpaceFrame = frame;
        // And the rectangle it spans in the panel, when it was made from this same local rectangle.
        if (mBoundsCount == mMatrixCount && r.x == mBoundsCorners.x && r.y == mBoundsCorners.y &&
            r.z == mBoundsCorners.z && r.w == mBoundsCorners.w)
            mBoundsKeptFrame = frame;
        return;
    }
    UpdateLocalToPanel(frame, &owner);
    if (tp == nullptr)
        tp = &*mTrans;
    mInPanelScope = tp->IsInScopeOf(owner.cachedTransform());
    mScopeRect = r;
    // The corners in the panel's space through the matrix just made (the panel's inverse times the widget's own),
    // without two engine calls per widget.
    const Vector3 c0 = mLocalToPanel.MultiplyPoint3x4(Vector3(r.x, r.y, 0));
    const Vector3 c1 = mLocalToPanel.MultiplyPoint3x4(Vector3(r.z, r.w, 0));
    if (mMoved || (mOldV0 - c0).sqrMagnitude() > 0.000001f || (mOldV1 - c1).sqrMagnitude() > 0.000001f) {
        mMoved = true;
        mOldV0 = c0;
        mOldV1 = c1;
    }
}

void UIWidget::NotifyMoved() {
    onChange.Invoke();
}

bool UIWidget::UpdateGeometry(int32_t frame, UIPanel* pass) {
    return GeometryStep(frame, pass);
}

bool UIWidget::RefillOrRetransform(int32_t frame, UIPanel* pass) {
    const float fa = finalAlpha;
    if (mChanged) {
        mChanged = false;
        if (mIsVisibleByAlpha && fa > 0.001f && ShadedForRefill()) {
            const bool hadVertices = geometry->hasVertices();
            if (fillGeometry) {
                geometry->Clear();
                OnFill(geometry->verts, geometry->uvs, geometry->cols);
            }
            if (geometry->hasVertices()) {
                if (mMatrixFrame != frame)
                    UpdateLocalToPanel(frame, pass);
                geometry->ApplyTransform(mLocalToPanel);
                mMoved = false;
                return true;
            }
            // A widget that became empty must still leave its draw call.
            return hadVertices;
        }
        if (geometry->hasVertices()) {
            if (fillGeometry)
                geometry->Clear();
            mMoved = false;
            return true;
        }
        mMoved = false;
        return false;
    }
    if (mMoved && geometry->hasVertices()) {
        if (mMatrixFrame != frame)
            UpdateLocalToPanel(frame, pass);
        geometry->ApplyTransform(mLocalToPanel);
        mMoved = false;
        return true;
    }
    mMoved = false;
    return false;
}

void UIWidget::WriteToBuffers(BetterList<Vector3>& v, BetterList<Vector2>& u, BetterList<Color32>& c,
                              BetterList<Vector3>* n, BetterList<Vector4>* t) {
    geometry->WriteToBuffers(v, u, c, n, t);
}

// Ordering

int32_t UIWidget::PanelCompareFunc(const Obj<UIWidget>& left, const Obj<UIWidget>& right) {
    if (left->mDepth < right->mDepth)
        return -1;
    if (left->mDepth > right->mDepth)
        return 1;
    const Obj<TavroEngine::Material> leftMat = left->material();
    const Obj<TavroEngine::Material> rightMat = right->material();
    if (leftMat == rightMat)
        return 0;
    if (leftMat && rightMat)
        return leftMat->GetInstanceID() < rightMat->GetInstanceID() ? -1 : 1;
    return leftMat ? -1 : 1;
}

int32_t UIWidget::FullCompareFunc(const Obj<UIWidget>& left, const Obj<UIWidget>& right) {
    const int32_t byPanel = UIPanel::CompareFunc(left->panel, right->panel);
    return byPanel == 0 ? PanelCompareFunc(left, right) : byPanel;
}

// Life cycle

void UIWidget::Awake() {
    mGo = gameObject();
    mPlayMode = Application::isPlaying();
}

void UIWidget::OnInit() {
    UIRect::OnInit();
    RemoveFromPanel();
    mMoved = true;
    if (mWidth == 100 && mHeight == 100 && cachedTransform()->localScale().magnitude() > 8) {
        UpgradeFrom265();
        cachedTransform()->set_localScale(Vector3::one());
    }
    Update();
}

void UIWidget::UpgradeFrom265() {
    const Vector3 scale = cachedTransform()->localScale();
    mWidth = Mathf::RoundToInt(Mathf::Abs(scale.x));
    mHeight = Mathf::RoundToInt(Mathf::Abs(scale.y));
    LoomTools::UpdateWidgetCollider(gameObject(), true);
}

void UIWidget::OnStart() {
    CreatePanel();
}

void UIWidget::OnUpdate() {
    PanelStep();
}

void UIWidget::OnApplicationPause(bool paused) {
    if (!paused)
        MarkAsChanged();
}

void UIWidget::OnDisable() {
    RemoveFromPanel();
    UIRect::OnDisable();
}

void UIWidget::OnDestroy() {
    RemoveFromPanel();
}

TAVRO_REGISTER_SCRIPT_TYPE(UIWidget::Pivot, "", "UIWidget/Pivot", "Tovrin1.dll") {
    using P = UIWidget::Pivot;
    klass.EnumValue("TopLeft", P::TopLeft);
    klass.EnumValue("Top", P::Top);
    klass.EnumValue("TopRight", P::TopRight);
    klass.EnumValue("Left", P::Left);
    klass.EnumValue("Center", P::Center);
    klass.EnumValue("Right", P::Right);
    klass.EnumValue("BottomLeft", P::BottomLeft);
    klass.EnumValue("Bottom", P::Bottom);
    klass.EnumValue("BottomRight", P::BottomRight);
}

TAVRO_REGISTER_SCRIPT_TYPE(UIWidget::AspectRatioSource, "", "UIWidget/AspectRatioSource", "Tovrin1.dll") {
    using A = UIWidget::AspectRatioSource;
    klass.EnumValue("Free", A::Free);
    klass.EnumValue("BasedOnWidth", A::BasedOnWidth);
    klass.EnumValue("BasedOnHeight", A::BasedOnHeight);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIWidget, "", "Tovrin1.dll") {
    klass.Field<&UIWidget::mColor>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIWidget::mPivot>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIWidget::mWidth>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIWidget::mHeight>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIWidget::mDepth>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIWidget::autoResizeBoxCollider>();
    klass.Field<&UIWidget::hideIfOffScreen>();
    klass.Field<&UIWidget::keepAspectRatio>();
    klass.Field<&UIWidget::aspectRatio>();
    klass.Field<&UIWidget::mDrawRegion>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
}
