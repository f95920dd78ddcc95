/*
 * Holds three independent interface helpers. Linked alpha copies a tween's value to a rect every
 * frame, taking the tween from a parent link or from the child itself, and SwitchLinkedAlpha turns
 * such a link on and off. List-item culling hides an object whose height leaves a band, and the
 * slider colour is recomputed when onValueChange is called.
 */
#include "game/menu/widgets/LinkedWidgets.h"

#include "engine/script/api/Transform.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/TweenAlpha.h"
#include "game/uikit/UIRect.h"
#include "game/uikit/UISlider.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(LinkedTweenAlpha_Parent, "", "Tovrin1.dll") {
    klass.Fields<&LinkedTweenAlpha_Parent::BaseTween>();
}

TAVRO_REGISTER_SCRIPT_CLASS(LinkedTweenAlpha_Child, "", "Tovrin1.dll") {
    klass.Fields<&LinkedTweenAlpha_Child::parent, &LinkedTweenAlpha_Child::tweenAlpha,
                 &LinkedTweenAlpha_Child::tweenRate, &LinkedTweenAlpha_Child::mRect>();
}

TAVRO_REGISTER_SCRIPT_CLASS(ListItemRoot, "", "Tovrin1.dll") {
    klass.Fields<&ListItemRoot::ListItemDummyRect, &ListItemRoot::ListItemObject, &ListItemRoot::enableTop,
                 &ListItemRoot::enableBottom, &ListItemRoot::forceEnable>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_SliderColor, "", "Tovrin1.dll") {
    klass.Fields<&UI_SliderColor::slider, &UI_SliderColor::targetSprite, &UI_SliderColor::maxColor,
                 &UI_SliderColor::minColor, &UI_SliderColor::isAppointValueChange, &UI_SliderColor::appointValue>();
    klass.Method<&UI_SliderColor::onValueChange>();
}

// ---- linked alpha
// ----------------------------------------------------------------------------------------------------

Obj<UIRect> LinkedTweenAlpha_Child::cachedRect() {
    // The component's own rect is preferred to one further down. Only a found rect is kept, so a
    // failed search is repeated on the next call.
    if (mRect == nullptr) {
        mRect = GetComponent<UIRect>();
        if (mRect == nullptr)
            mRect = gameObject()->GetComponentInChildren<UIRect>();
    }
    return mRect;
}

float LinkedTweenAlpha_Child::value() {
    const Obj<UIRect> rect = cachedRect();
    return rect != nullptr ? rect->alpha() : 1.0f;
}

void LinkedTweenAlpha_Child::set_value(float v) {
    if (const Obj<UIRect> rect = cachedRect())
        rect->set_alpha(v);
}

void LinkedTweenAlpha_Child::findParent() {
    // A child that already has its own tween never looks for a parent. Running this from both
    // OnEnable and Start is harmless, since a link once found ends the search.
    if (parent == nullptr && tweenAlpha == nullptr)
        parent = LoomTools::FindInParents<LinkedTweenAlpha_Parent>(gameObject());
}

void LinkedTweenAlpha_Child::Start() {
    findParent();
}

void LinkedTweenAlpha_Child::OnEnable() {
    findParent();
}

void LinkedTweenAlpha_Child::Update() {
    // The parent's tween wins over the child's own.
    const Obj<TweenAlpha> source = parent != nullptr ? parent->BaseTween : tweenAlpha;
    // A parent without a BaseTween leaves the alpha untouched; the child's own tween is not used
    // instead.
    if (source != nullptr)
        set_value(Followed(source->value(), tweenRate));
}

void SwitchLinkedAlpha(const Obj<UIRect>& rect, bool on, const char16_t* source, float from, float to, float duration) {
    const Obj<LinkedTweenAlpha_Child> link =
        rect != nullptr ? rect->GetComponent<LinkedTweenAlpha_Child>() : Obj<LinkedTweenAlpha_Child>();
    if (link == nullptr)
        return;
    // The tween is made at the first switch-on and reused afterwards, so from, to and duration of
    // later calls have no effect. Switching off before that creates nothing.
    if (link->tweenAlpha == nullptr && on)
        if (const Obj<TavroEngine::Transform> t = rect->transform()->Find(source); t != nullptr) {
            link->tweenAlpha = t->gameObject()->AddComponent<TweenAlpha>();
            link->tweenAlpha->from = from;
            link->tweenAlpha->to = to;
            link->tweenAlpha->duration = duration;
            link->tweenAlpha->style = UITweener::Style::PingPong;
        }
    if (link->tweenAlpha != nullptr)
        link->tweenAlpha->set_enabled(on);
    link->set_enabled(on);
    // The link no longer writes the alpha once disabled, so the rect would stay at whatever value
    // the blink had reached.
    if (!on)
        rect->set_alpha(1.0f);
}

// ---- list-item culling ---------------------------------------------------------------------------------------------

bool ListItemRoot::ShownAt(bool shown, float y, float top, float bottom, bool force) {
    if (force)
        return true;
    // An object exactly on a limit keeps its state, which prevents flicker there: with a top of
    // 100, a shown item at 100 stays shown, while a hidden one appears only below 100.
    if (shown)
        return !(y > top || y < bottom);
    return bottom < y && y < top;
}

void ListItemRoot::Update() {
    if (ListItemObject == nullptr)
        return;
    const bool shown = ListItemObject->activeSelf();
    const bool next = ShownAt(shown, ListItemObject->transform()->position().y, enableTop, enableBottom, forceEnable);
    // ListItemObject must be neither this component's own object nor one above it: deactivating
    // either would stop Update, and nothing here would show the item again.
    if (next != shown)
        ListItemObject->SetActive(next);
}

// ---- slider colour
// ----------------------------------------------------------------------------------------------------

void UI_SliderColor::onValueChange() {
    if (slider != nullptr && targetSprite != nullptr)
        targetSprite->set_color(getHpColor(slider->value()));
}

TavroEngine::Color UI_SliderColor::ColorAt(float value, const TavroEngine::Color& min, const TavroEngine::Color& max,
                                           bool threshold, float appoint) {
    // With a threshold of 0.3, a value of 0.3 still gives the minimum colour and 0.31 the maximum,
    // with no blend between them.
    if (threshold)
        return value <= appoint ? min : max;
    // A value of 0.25 mixes a quarter of max with three quarters of min, alpha included. The value
    // is not clamped here, so outside 0 to 1 the result leaves the range between the two colours.
    return TavroEngine::Color(max.r * value + min.r * (1 - value), max.g * value + min.g * (1 - value),
                              max.b * value + min.b * (1 - value), max.a * value + min.a * (1 - value));
}
