/*
 * Turns a click into a list of labels and a chosen label back into a string handed to callbacks.
 * OnClick builds the objects and points the label listeners at OnItemHover, OnItemPress and
 * OnItemClick; hovers end in Highlight, while presses and arrow keys go through Select to
 * set_value and TriggerCallbacks. mChild doubles as the open flag: OnClick sets it and Close
 * clears it along with the sprites. The older font fields have to be converted by OnEnable first,
 * because OnClick works from bitmapFont and trueTypeFont alone. LanguageSelection and
 * UISavedOption subscribe to onChange and read the choice through the static `current`.
 */
#include "game/uikit/UIPopupList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/PlayerPrefs.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "engine/text/api/TextScripting.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/TweenColor.h"
#include "game/uikit/TweenPosition.h"
#include "game/uikit/TweenScale.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIEventListener.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UIKeyNavigation.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIPlaySound.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UISpriteData.h"
#include "game/uikit/UIToggle.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::KeyCode;
using TavroEngine::Vector3;

// Set by TriggerCallbacks for the length of a callback round and then put back, so handlers that
// take no arguments can find the list that called them.
Obj<UIPopupList> UIPopupList::current;

namespace {

int32_t RoundToInt(float v) { return int32_t(std::round(v)); } // halves away from zero

// The item string a label's listener carries; none when the parameter is not a string.
String ParameterText(const Obj<GameObject>& go) {
    // OnClick boxes the raw item into the listener, and this is the way back from label to item.
    // The label's own text cannot serve, since it may be a translation.
    Obj<UIEventListener> listener = go->GetComponent<UIEventListener>();
    if (listener == nullptr)
        return String();
    if (auto* boxed = dynamic_cast<System::Boxed<String>*>(listener->parameter.Get()))
        return boxed->value;
    return String();
}

} // namespace

// ---- properties ----------------------------------------------------------------------------------------------------

bool UIPopupList::isOpen() const { return mChild != nullptr; }

// The new choice is stored even when it is null, but a null string notifies nobody. An empty
// string that is not null does run the callbacks.
void UIPopupList::set_value(const String& v) {
    mSelectedItem = v;
    if (!mSelectedItem.IsNull())
        TriggerCallbacks();
}

// Together with activeFontScale this gives the drawn text height: their product is the line height
// used for layout. A bitmap font reports its native size here and leaves the difference to the
// scale.
int32_t UIPopupList::activeFontSize() {
    if (trueTypeFont != nullptr || bitmapFont == nullptr)
        return fontSize;
    return bitmapFont->defaultSize();
}

// For a bitmap font of default size 16 and a fontSize of 24 the result is 1.5, so size times scale
// is 16 * 1.5 = 24. A TrueType font is rendered at fontSize directly and needs no scaling.
float UIPopupList::activeFontScale() {
    if (trueTypeFont != nullptr || bitmapFont == nullptr)
        return 1.0f;
    // A font without a size would scale by infinity.
    const int32_t size = bitmapFont->defaultSize();
    return size > 0 ? float(fontSize) / float(size) : 1.0f;
}

Obj<TavroEngine::Object> UIPopupList::ambigiousFont() const {
    if (trueTypeFont != nullptr)
        return trueTypeFont;
    if (bitmapFont != nullptr)
        return bitmapFont;
    return font;
}

void UIPopupList::set_ambigiousFont(const Obj<TavroEngine::Object>& value) {
    if (Obj<TavroEngine::Font> ttf = value.As<TavroEngine::Font>(); ttf != nullptr) {
        trueTypeFont = ttf;
        bitmapFont = nullptr;
        // The older field is emptied too; otherwise the next OnEnable would convert it and could
        // replace the font chosen here.
        font = nullptr;
    } else if (Obj<UIFont> bitmap = value.As<UIFont>(); bitmap != nullptr) {
        bitmapFont = bitmap;
        trueTypeFont = nullptr;
        font = nullptr;
    }
}

// No flag is stored for this: the answer is the inverse of the key navigation component's enabled
// state. An object without that component handles its keys at all times, and the setter has no
// effect on it.
bool UIPopupList::handleEvents() {
    Obj<UIKeyNavigation> keys = GetComponent<UIKeyNavigation>();
    return keys == nullptr || !keys->enabled();
}

// Taking the keys switches navigation off and giving them back switches it on, so an arrow key
// does not move both the list and the focus. OnClick passes true, Close passes false.
void UIPopupList::set_handleEvents(bool value) {
    if (Obj<UIKeyNavigation> keys = GetComponent<UIKeyNavigation>())
        keys->set_enabled(!value);
}

// ---- callbacks and settings ----------------------------------------------------------------------------------------

void UIPopupList::TriggerCallbacks() {
    // A handler that sets this same list's value stores the new choice but does not start a second
    // round, which would otherwise recurse without end.
    if (current.Get() == this)
        return;
    // A handler of list A may set list B, so `current` goes A, B, then A again. The restore sits
    // in a destructor so that it also happens when a callback throws.
    Obj<UIPopupList> old = current;
    current = Obj<UIPopupList>(this);
    struct Restore {
        Obj<UIPopupList> old;
        ~Restore() { UIPopupList::current = old; }
    } restore{old};
    // The legacy event runs in addition to what follows, whereas onChange and the receiver message
    // exclude each other: the message is sent only if onChange has no valid entry.
    if (mLegacyEvent != nullptr)
        mLegacyEvent.Invoke(mSelectedItem);
    if (EventDelegate::IsValid(onChange)) {
        EventDelegate::Execute(onChange);
    } else if (eventReceiver != nullptr && !String::IsNullOrEmpty(functionName)) {
        eventReceiver->SendMessage(functionName, TavroEngine::BoxMessageValue(mSelectedItem),
                                   TavroEngine::SendMessageOptions::DontRequireReceiver);
    }
}

// Moves older settings into the current fields. The steps depend on their order, and each one
// empties its source so that a later enable does not convert it again.
void UIPopupList::OnEnable() {
    if (EventDelegate::IsValid(onChange)) {
        eventReceiver = nullptr;
        functionName = String();
    }
    if (font != nullptr) {
        // A dynamic older font hands over its TrueType font and style, even over one already set.
        // A plain one is taken only if bitmapFont is empty.
        if (font->isDynamic()) {
            trueTypeFont = font->dynamicFont();
            fontStyle = font->dynamicFontStyle();
            mUseDynamicFont = true;
        } else if (bitmapFont == nullptr) {
            bitmapFont = font;
            mUseDynamicFont = false;
        }
        font = nullptr;
    }
    // A default size of 20 with a textScale of 0.8 gives a fontSize of 16; with no bitmap font it
    // is 16 as well. This has to stand between the two font steps: the one above may supply
    // bitmapFont, and the one below may clear it.
    if (textScale != 0) {
        fontSize = bitmapFont != nullptr ? RoundToInt(float(bitmapFont->defaultSize()) * textScale) : 16;
        textScale = 0;
    }
    // A bitmap font that merely wraps a dynamic one is replaced by the font inside. bitmapFont
    // must be cleared with it, because OnClick sizes labels by the bitmap font's default size
    // whenever one is set.
    if (trueTypeFont == nullptr && bitmapFont != nullptr && bitmapFont->isDynamic()) {
        trueTypeFont = bitmapFont->dynamicFont();
        bitmapFont = nullptr;
    }
}

// Leaves one kind of font set. When both are present, mUseDynamicFont tells which was in use
// before, and the other, newly assigned one wins: with the flag true and a bitmap font added, the
// first test fails and the bitmap font is kept.
void UIPopupList::OnValidate() {
    Obj<TavroEngine::Font> ttf = trueTypeFont;
    Obj<UIFont> fnt = bitmapFont;
    bitmapFont = nullptr;
    trueTypeFont = nullptr;
    if (ttf != nullptr && (fnt == nullptr || !mUseDynamicFont)) {
        trueTypeFont = ttf;
        mUseDynamicFont = true;
    } else if (fnt != nullptr) {
        // Here the wrapped font brings its size along with its style, unlike the conversion in
        // OnEnable.
        if (fnt->isDynamic()) {
            trueTypeFont = fnt->dynamicFont();
            fontStyle = fnt->dynamicFontStyle();
            fontSize = fnt->defaultSize();
            mUseDynamicFont = true;
        } else {
            bitmapFont = fnt;
            mUseDynamicFont = false;
        }
    } else {
        // Both fonts are null at this point, since a TrueType font on its own is taken by the
        // first branch.
        trueTypeFont = ttf;
        mUseDynamicFont = true;
    }
}

void UIPopupList::Start() {
    // The older label link becomes an ordinary onChange entry. It is added before the first value
    // is announced below, so the label receives the starting choice too.
    if (textLabel != nullptr) {
        EventDelegate::Add(onChange, MakeRef<EventDelegate>(Obj<TavroEngine::ScriptBehaviour>(textLabel),
                                                            String(u"SetCurrentSelection")));
        textLabel = nullptr;
    }
    if (TavroEngine::Application::isPlaying()) {
        // Without a choice the first item is selected, which runs the callbacks; an existing
        // choice is announced unchanged and is not checked against the items. With no choice and
        // no items nothing is announced.
        if (String::IsNullOrEmpty(mSelectedItem)) {
            if (items->Count() > 0)
                set_value((*items)[0]);
        } else {
            TriggerCallbacks();
        }
    }
}

// The key in mSelectedItem stays the same after a language change, so the callbacks are run again
// to let listeners fetch its new translation.
void UIPopupList::OnLocalize() {
    if (isLocalized)
        TriggerCallbacks();
}

// ---- highlight and selection ---------------------------------------------------------------------------------------

Vector3 UIPopupList::GetHighlightPosition() {
    if (mHighlightedLabel == nullptr || mHighlight == nullptr)
        return Vector3::zero();
    Ref<UISpriteData> sp = mHighlight->GetAtlasSprite();
    if (sp == nullptr)
        return Vector3::zero();
    // The sprite's frame should surround the label, so the corner moves out by the border. A label
    // at (12, -4, -1) with left border 6, top border 5 and pixel size 1 gives (6, 1, 0).
    const float pixelSize = atlas->pixelSize();
    return mHighlightedLabel->cachedTransform()->localPosition() +
           Vector3(-float(sp->borderLeft) * pixelSize, float(sp->borderTop) * pixelSize, 1);
}

// Keeps a running highlight tween aimed at its label. While the list unrolls the labels are moving
// themselves, so a target computed once would be out of date by the next frame.
IEnumerator UIPopupList::UpdateTweenPosition() {
    if (mHighlight != nullptr && mHighlightedLabel != nullptr) {
        Obj<TweenPosition> tp = mHighlight->GetComponent<TweenPosition>();
        while (tp != nullptr && tp->enabled()) {
            tp->to = GetHighlightPosition();
            co_yield nullptr;
        }
    }
    // Highlight starts a new coroutine only when this is false, so it must be cleared on every way
    // out, including the one where there was nothing to follow.
    mTweening = false;
}

void UIPopupList::Highlight(const Obj<UILabel>& lbl, bool instant) {
    if (mHighlight == nullptr)
        return;
    // Recorded before the sprite check, because OnKey uses this label as its starting point
    // whether or not the highlight can be drawn.
    mHighlightedLabel = lbl;
    if (mHighlight->GetAtlasSprite() == nullptr)
        return;
    const Vector3 pos = GetHighlightPosition();
    if (instant || !isAnimated) {
        mHighlight->cachedTransform()->set_localPosition(pos);
        return;
    }
    TweenPosition::Begin(mHighlight->gameObject(), 0.1f, pos)->method = UITweener::Method::EaseOut;
    // One coroutine is enough: it looks up mHighlightedLabel afresh each frame, so a change of
    // label during the tween is picked up without starting another.
    if (!mTweening) {
        mTweening = true;
        StartCoroutine(UpdateTweenPosition());
    }
}

// The highlight moves first, then the value is stored and the callbacks run, and the sounds come
// last. The label is dereferenced and must not be null.
void UIPopupList::Select(const Obj<UILabel>& lbl, bool instant) {
    Highlight(lbl, instant);
    set_value(ParameterText(lbl->gameObject()));
    // The list's own click sounds: an item is not the list's object, so the trigger itself never hears the click.
    const Ref<System::Array<Obj<UIPlaySound>>> sounds = gameObject()->GetComponents<UIPlaySound>();
    for (const Obj<UIPlaySound>& sound : *sounds)
        if (sound != nullptr && sound->trigger == UIPlaySound::Trigger::OnClick)
            LoomTools::PlaySound(sound->audioClip, sound->volume, 1);
}

// Leaving an item is ignored, so the highlight rests on the last one hovered and the arrow keys
// carry on from there.
void UIPopupList::OnItemHover(Obj<GameObject> go, bool isOver) {
    if (isOver)
        Highlight(go->GetComponent<UILabel>(), false);
}

// The highlight jumps instead of tweening. The release does nothing here; closing is left to the
// click.
void UIPopupList::OnItemPress(Obj<GameObject> go, bool isPressed) {
    if (isPressed)
        Select(go->GetComponent<UILabel>(), true);
}

// The press has already set the value, so nothing is read from the clicked object.
void UIPopupList::OnItemClick(Obj<GameObject>) { Close(); }

// Arrow keys select at once, callbacks and sound included, and stop at the ends without wrapping.
// Keys may also arrive while the list is closed; mLabelList is then empty, so both arrow tests
// fail and Close returns early.
void UIPopupList::OnKey(KeyCode key) {
    if (!LoomTools::GetActive(Obj<TavroEngine::Behaviour>(this)) || !handleEvents())
        return;
    // If the highlighted label is not in the list, the first entry counts as current, so Down goes
    // to the second item and Up does nothing.
    int32_t index = mLabelList.IndexOf(mHighlightedLabel);
    if (index < 0)
        index = 0;
    if (key == KeyCode::UpArrow) {
        if (index > 0)
            Select(mLabelList[index - 1], false);
    } else if (key == KeyCode::DownArrow) {
        if (index + 1 < mLabelList.size)
            Select(mLabelList[index + 1], false);
    } else if (key == KeyCode::Escape) {
        Close();
    }
}

void UIPopupList::OnSelect(bool isSelected) {
    if (!isSelected)
        Close();
}

// ---- closing and opening -------------------------------------------------------------------------------------------

void UIPopupList::Close() {
    // Makes repeated calls harmless: a click, a lost selection and Escape may all ask for the same
    // list to close.
    if (mChild == nullptr)
        return;
    // Emptied at once, so arrow keys cannot select labels that are still fading out.
    mLabelList.Clear();
    set_handleEvents(false);
    if (isAnimated) {
        auto widgets = mChild->GetComponentsInChildren<UIWidget>();
        for (int32_t i = 0; i < widgets->Length(); ++i) {
            Obj<UIWidget> w = (*widgets)[i];
            Color c = w->color();
            c.a = 0;
            TweenColor::Begin(w->gameObject(), animSpeed, c)->method = UITweener::Method::EaseOut;
        }
        // The items stay on screen for the length of the fade, and with their colliders on they
        // would still take hovers and presses.
        auto colliders = mChild->GetComponentsInChildren<TavroEngine::Collider>();
        for (int32_t i = 0; i < colliders->Length(); ++i)
            (*colliders)[i]->set_enabled(false);
        auto colliders2D = mChild->GetComponentsInChildren<TavroEngine::Collider2D>();
        for (int32_t i = 0; i < colliders2D->Length(); ++i)
            (*colliders2D)[i]->set_enabled(false);
        // The delay equals the fade time, so the objects last exactly as long as their tweens.
        TavroEngine::Object::Destroy(mChild, animSpeed);
    } else {
        TavroEngine::Object::Destroy(mChild);
    }
    // The references go now even if destruction is delayed. OnClick tests mChild, so the list can
    // be opened again while the old one is still fading.
    mBackground = nullptr;
    mHighlight = nullptr;
    mChild = nullptr;
}

// The final colour is read before alpha is set to zero; in the opposite order the tween would end
// invisible.
void UIPopupList::AnimateColor(const Obj<UIWidget>& widget) {
    const Color c = widget->color();
    widget->set_color(Color(c.r, c.g, c.b, 0));
    TweenColor::Begin(widget->gameObject(), animSpeed, c)->method = UITweener::Method::EaseOut;
}

// Takes the position from the finished layout as the target, then starts the widget at the edge
// nearest the object: `bottom` when the list opens above, 0 when it opens below.
void UIPopupList::AnimatePosition(const Obj<UIWidget>& widget, bool placeAbove, float bottom) {
    Obj<TavroEngine::Transform> t = widget->cachedTransform();
    const Vector3 target = t->localPosition();
    t->set_localPosition(Vector3(target.x, placeAbove ? bottom : 0, target.z));
    TweenPosition::Begin(widget->gameObject(), animSpeed, target)->method = UITweener::Method::EaseOut;
}

// The background starts one line high. With text height 16, border 4 and full height 120 the start
// is 16 + 8 = 24, a scale of 0.2.
void UIPopupList::AnimateScale(const Obj<UIWidget>& widget, bool placeAbove, float) {
    Obj<TavroEngine::Transform> t = widget->cachedTransform();
    const float minHeight = float(activeFontSize()) * activeFontScale() + mBgBorder * 2;
    t->set_localScale(Vector3(1, minHeight / float(widget->height()), 1));
    TweenScale::Begin(widget->gameObject(), animSpeed, Vector3::one())->method = UITweener::Method::EaseOut;
    // The pivot is the top left corner, so scaling alone would leave the strip at the top. Opening
    // above, it starts 120 - 24 = 96 lower, beside the object, and grows upward.
    if (placeAbove) {
        const Vector3 pos = t->localPosition();
        t->set_localPosition(Vector3(pos.x, pos.y - float(widget->height()) + minHeight, pos.z));
        TweenPosition::Begin(widget->gameObject(), animSpeed, pos)->method = UITweener::Method::EaseOut;
    }
}

void UIPopupList::Animate(const Obj<UIWidget>& widget, bool placeAbove, float bottom) {
    AnimateColor(widget);
    AnimatePosition(widget, placeAbove, bottom);
}

void UIPopupList::OnClick() {
    // An open list counts as a reason not to build, so a second click lands here and closes it.
    // The same path covers a missing atlas or font and an empty item list.
    if (!LoomTools::GetActive(Obj<TavroEngine::Behaviour>(this)) || mChild != nullptr || atlas == nullptr ||
        !isValid() || items->Count() == 0) {
        OnSelect(false);
        return;
    }
    mLabelList.Clear();
    // Looked up on the first opening and then kept. This return comes before the keys are taken
    // over, so navigation is left as it was.
    if (mPanel == nullptr) {
        mPanel = UIPanel::Find(transform());
        if (mPanel == nullptr)
            return;
    }
    set_handleEvents(true);

    Obj<TavroEngine::Transform> myTrans = transform();
    // The bounds are measured in the parent's space because the list becomes a child of that same
    // parent; bounds.min can then be used directly as its local position.
    const TavroEngine::Bounds bounds = LoomMath::CalculateRelativeWidgetBounds(myTrans->parent(), myTrans);

    mChild = GameObject::Create(String(u"Drop-down List"));
    mChild->set_layer(gameObject()->layer());
    Obj<TavroEngine::Transform> t = mChild->transform();
    t->set_parent(myTrans->parent());
    t->set_localPosition(bounds.min());
    t->set_localRotation(TavroEngine::Quaternion::identity());
    t->set_localScale(Vector3::one());

    mBackground = LoomTools::AddSprite(mChild, atlas, backgroundSprite);
    mBackground->set_pivot(UIWidget::Pivot::TopLeft);
    mBackground->set_depth(LoomTools::CalculateNextDepth(mPanel->gameObject()));
    mBackground->set_color(backgroundColor);
    const TavroEngine::Vector4 border = mBackground->border();
    // Kept in a member for AnimateScale, which needs the border but is not handed it.
    mBgBorder = border.y;
    mBackground->cachedTransform()->set_localPosition(Vector3(0, border.y, 0));

    mHighlight = LoomTools::AddSprite(mChild, atlas, highlightSprite);
    mHighlight->set_pivot(UIWidget::Pivot::TopLeft);
    mHighlight->set_color(highlightColor);
    Ref<UISpriteData> hlsp = mHighlight->GetAtlasSprite();
    if (hlsp == nullptr)
        return;

    const float hlHeight = float(hlsp->borderTop);
    const float fontHeight = float(activeFontSize());
    const float dynScale = activeFontScale();
    const float labelHeight = fontHeight * dynScale;
    float x = 0;
    // Tracks the top of the next label, going down. With padding 4 and label height 16 the labels
    // sit at -4, -24 and -44, and y ends at -64.
    float y = -padding.y;
    // Bitmap labels are laid out at the font's native size and brought to fontSize by dynScale
    // below.
    const int32_t labelFontSize = bitmapFont != nullptr ? bitmapFont->defaultSize() : fontSize;
    BetterList<Obj<UILabel>> labels;

    for (int32_t i = 0; i < items->Count(); ++i) {
        const String item = (*items)[i];
        Obj<UILabel> lbl = LoomTools::AddWidget<UILabel>(mChild);
        lbl->set_name(String(std::to_string(i).c_str()));
        lbl->set_pivot(UIWidget::Pivot::TopLeft);
        lbl->set_bitmapFont(bitmapFont);
        lbl->set_trueTypeFont(trueTypeFont);
        lbl->set_fontSize(labelFontSize);
        lbl->set_fontStyle(fontStyle);
        lbl->set_text(isLocalized ? Localization::Get(item) : item);
        lbl->set_color(textColor);
        lbl->cachedTransform()->set_localPosition(Vector3(border.x + padding.x, y, -1));
        // Free resizing lets printedSize report the natural text width, from which the widest
        // label is found. The labels get a fixed width once that is known.
        lbl->set_overflowMethod(UILabel::Overflow::ResizeFreely);
        lbl->set_alignment(alignment);
        lbl->MakePixelPerfect();
        if (dynScale != 1.0f)
            lbl->cachedTransform()->set_localScale(Vector3(dynScale, dynScale, dynScale));
        x = std::max(x, lbl->printedSize().x);

        Obj<UIEventListener> listener = UIEventListener::Get(lbl->gameObject());
        listener->onHover = UIEventListener::BoolDelegate(this, &UIPopupList::OnItemHover);
        listener->onPress = UIEventListener::BoolDelegate(this, &UIPopupList::OnItemPress);
        listener->onClick = UIEventListener::VoidDelegate(this, &UIPopupList::OnItemClick);
        // The untranslated item is stored, so the value stays a key even when the label shows a
        // translation.
        listener->parameter = TavroEngine::BoxMessageValue(item);

        // With no choice yet the first item is marked. If the chosen string occurs more than once,
        // the last occurrence ends up highlighted.
        if (item == mSelectedItem || (i == 0 && String::IsNullOrEmpty(mSelectedItem)))
            Highlight(lbl, true);
        mLabelList.Add(lbl);
        labels.Add(lbl);
        y -= labelHeight + padding.y;
    }

    // The list is at least as wide as the object. At scale 1, a width of 200 with border 6 and
    // padding 4 leaves 180 for the labels, and the 20 of margins is added back further down.
    x = std::max(x, bounds.size().x * dynScale - (border.x + padding.x) * 2);

    // Colliders are measured in the label's own scaled space, hence the division: a width of 180
    // at scale 1.5 becomes 120. Their height includes padding.y, equal to the step between labels,
    // so no dead gap lies between items.
    const float cx = x / dynScale;
    const Vector3 bcCenter(cx * 0.5f, -fontHeight * 0.5f, 0);
    const Vector3 bcSize(cx, (labelHeight + padding.y) / dynScale, 1);
    for (int32_t i = 0; i < labels.size; ++i) {
        Obj<UILabel> lbl = labels[i];
        LoomTools::AddWidgetCollider(lbl->gameObject());
        lbl->autoResizeBoxCollider = false;
        if (Obj<TavroEngine::BoxCollider> bc = lbl->GetComponent<TavroEngine::BoxCollider>()) {
            bc->set_center(Vector3(bcCenter.x, bcCenter.y, bc->center().z));
            bc->set_size(bcSize);
        } else if (Obj<TavroEngine::BoxCollider2D> b2 = lbl->GetComponent<TavroEngine::BoxCollider2D>()) {
            b2->set_center(TavroEngine::Vector2(bcCenter.x, bcCenter.y));
            b2->set_size(TavroEngine::Vector2(bcSize.x, bcSize.y));
        }
    }

    // Taken before the margins are added to x, which is the outer width from here on.
    const int32_t labelWidth = RoundToInt(x);
    x += (border.x + padding.x) * 2;
    // For three items y goes from -64 to -68 with a border of 4, and the height is 68 + 4 = 72:
    // the content plus a border at top and bottom. y is now the background's lower edge, and the
    // placement code below relies on that.
    y -= border.y;
    mBackground->set_width(RoundToInt(x));
    mBackground->set_height(RoundToInt(-y + border.y));
    for (int32_t i = 0; i < labels.size; ++i) {
        labels[i]->set_overflowMethod(UILabel::Overflow::ShrinkContent);
        labels[i]->set_width(labelWidth);
    }

    // Doubled because the highlight reaches past the label on both sides, matching the offset in
    // GetHighlightPosition.
    const float scale = atlas->pixelSize() * 2;
    mHighlight->set_width(RoundToInt(x - (border.x + padding.x) * 2 + float(hlsp->borderLeft) * scale));
    mHighlight->set_height(RoundToInt(labelHeight + hlHeight * scale));

    bool placeAbove = position == Position::Above;
    // An object in the lower half of the view opens upward. Exactly half way, or with no camera
    // for the layer, the list opens below.
    if (position == Position::Auto) {
        if (Obj<UICamera> cam = UICamera::FindCameraForLayer(gameObject()->layer())) {
            placeAbove = cam->cachedCamera()->WorldToViewportPoint(myTrans->position()).y < 0.5f;
        }
    }

    // Must follow the layout, since the Animate methods take the current positions, colours and
    // height as their targets. The background is scaled instead of moved from an edge like the
    // rest.
    if (isAnimated) {
        const float bottom = y + labelHeight;
        Animate(mHighlight, placeAbove, bottom);
        for (int32_t i = 0; i < labels.size; ++i)
            Animate(labels[i], placeAbove, bottom);
        AnimateColor(mBackground);
        AnimateScale(mBackground, placeAbove, bottom);
    }
    if (placeAbove) {
        // Lifts the whole list over the object. With bounds.max.y 20, y -68 and border 4 the
        // origin is at 84 and the background's lower edge at 16, overlapping the object by one
        // border just as it does when opened below.
        t->set_localPosition(Vector3(bounds.min().x, bounds.max().y - y - border.y, bounds.min().z));
    }
}

// ---- language selection and saved options --------------------------------------------------------------------------

void LanguageSelection::Start() {
    mList = GetComponent<UIPopupList>();
    if (mList == nullptr)
        return;
    // The items are replaced only if the table has languages. The current one is set before
    // OnChange is added below, so this assignment does not come back through that entry as a
    // language change.
    if (Ref<Localization::Row> languages = Localization::knownLanguages()) {
        mList->items->Clear();
        for (int32_t i = 0; i < languages->Length(); ++i)
            mList->items->Add((*languages)[i]);
        mList->set_value(Localization::language());
    }
    EventDelegate::Add(mList->onChange,
                       MakeRef<EventDelegate>(Obj<TavroEngine::ScriptBehaviour>(this), String(u"OnChange")));
}

// Reads the list from `current`, so a call from outside a popup list's callback changes nothing.
void LanguageSelection::OnChange() {
    if (UIPopupList::current != nullptr)
        Localization::set_language(UIPopupList::current->value());
}

// Without a keyName the object's name becomes part of the key, so an object called Music uses
// "Loom State: Music", and two objects of the same name share one entry.
String UISavedOption::key() {
    return String::IsNullOrEmpty(keyName) ? String(u"Loom State: ") + gameObject()->name() : keyName;
}

// What is found here decides how the option is stored: a list, a toggle, or with neither a group
// of child toggles. OnEnable and OnDisable both depend on it.
void UISavedOption::Awake() {
    mList = GetComponent<UIPopupList>();
    mCheck = GetComponent<UIToggle>();
}

void UISavedOption::OnEnable() {
    const Obj<TavroEngine::ScriptBehaviour> self(this);
    if (mList != nullptr)
        EventDelegate::Add(mList->onChange, MakeRef<EventDelegate>(self, String(u"SaveSelection")));
    if (mCheck != nullptr)
        EventDelegate::Add(mCheck->onChange, MakeRef<EventDelegate>(self, String(u"SaveState")));

    // The save entry is already attached, so restoring a list writes the same string straight
    // back. If nothing was stored, the list keeps its own choice.
    if (mList != nullptr) {
        const String stored = TavroEngine::PlayerPrefs::GetString(key());
        if (!String::IsNullOrEmpty(stored))
            mList->set_value(stored);
    } else if (mCheck != nullptr) {
        // A toggle never saved shows switched on.
        mCheck->set_value(TavroEngine::PlayerPrefs::GetInt(key(), 1) != 0);
    } else {
        // Each child toggle is set by comparing names, so a stored name that matches no child
        // switches them all off.
        const String stored = TavroEngine::PlayerPrefs::GetString(key());
        const Ref<System::Array<Obj<UIToggle>>> toggles = GetComponentsInChildren<UIToggle>(true);
        for (const Obj<UIToggle>& toggle : *toggles)
            if (toggle != nullptr)
                toggle->set_value(toggle->gameObject()->name() == stored);
    }
}

void UISavedOption::OnDisable() {
    const Obj<TavroEngine::ScriptBehaviour> self(this);
    // The entry is removed through a new delegate built from the same target and method name as in
    // OnEnable, so the strings in both places have to stay identical.
    if (mCheck != nullptr)
        EventDelegate::Remove(mCheck->onChange, MakeRef<EventDelegate>(self, String(u"SaveState")));
    if (mList != nullptr)
        EventDelegate::Remove(mList->onChange, MakeRef<EventDelegate>(self, String(u"SaveSelection")));
    // Lists and toggles are saved on every change, which leaves only the group to be written here.
    if (mCheck != nullptr || mList != nullptr)
        return;
    // A group of child toggles is saved once, as the name of the one switched on; none on stores nothing.
    const Ref<System::Array<Obj<UIToggle>>> toggles = GetComponentsInChildren<UIToggle>(true);
    for (const Obj<UIToggle>& toggle : *toggles) {
        if (toggle != nullptr && toggle->value()) {
            TavroEngine::PlayerPrefs::SetString(key(), toggle->gameObject()->name());
            return;
        }
    }
}

// Takes the value from the list running its callbacks, so it has an effect only when called from
// one.
void UISavedOption::SaveSelection() {
    if (UIPopupList::current != nullptr)
        TavroEngine::PlayerPrefs::SetString(key(), UIPopupList::current->value());
}

// Stored as 1 or 0, which OnEnable reads back as a test against zero.
void UISavedOption::SaveState() {
    if (UIToggle::current != nullptr)
        TavroEngine::PlayerPrefs::SetInt(key(), UIToggle::current->value() ? 1 : 0);
}

// ---- registration --------------------------------------------------------------------------------------------------

TAVRO_REGISTER_SCRIPT_TYPE(UIPopupList::Position, "", "UIPopupList/Position", "Tovrin1.dll") {
    klass.EnumValue("Auto", UIPopupList::Position::Auto);
    klass.EnumValue("Above", UIPopupList::Position::Above);
    klass.EnumValue("Below", UIPopupList::Position::Below);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIPopupList, "", "Tovrin1.dll") {
    klass.Fields<&UIPopupList::atlas, &UIPopupList::bitmapFont, &UIPopupList::trueTypeFont, &UIPopupList::fontSize,
                 &UIPopupList::fontStyle, &UIPopupList::backgroundSprite, &UIPopupList::highlightSprite,
                 &UIPopupList::position, &UIPopupList::alignment, &UIPopupList::items, &UIPopupList::padding,
                 &UIPopupList::textColor, &UIPopupList::backgroundColor, &UIPopupList::highlightColor,
                 &UIPopupList::isAnimated, &UIPopupList::isLocalized, &UIPopupList::onChange>();
    // The older settings stay registered next to the current ones, as OnEnable and Start still
    // convert them.
    klass.Fields<&UIPopupList::eventReceiver, &UIPopupList::functionName, &UIPopupList::textScale,
                 &UIPopupList::font, &UIPopupList::textLabel>();
    klass.Method<&UIPopupList::OnLocalize>();
    klass.Method<&UIPopupList::OnClick>();
    klass.Method<&UIPopupList::OnKey>();
    klass.Method<&UIPopupList::OnSelect>();
    klass.Method<&UIPopupList::Close>();
}

TAVRO_REGISTER_SCRIPT_CLASS(LanguageSelection, "", "Tovrin1.dll") {
    // Start refers to this method by the string "OnChange", so a rename has to be made in both
    // places.
    klass.Method<&LanguageSelection::OnChange>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UISavedOption, "", "Tovrin1.dll") {
    klass.Field<&UISavedOption::keyName>();
    // Both methods are named by string in OnEnable and OnDisable, and the names must match those.
    klass.Method<&UISavedOption::SaveSelection>();
    klass.Method<&UISavedOption::SaveState>();
}
