/*
 * Declares the controls a user can press, toggle or drag, the group that ties toggles together,
 * and the value records that set a control's look and its neighbours. The inline setters of the
 * base control compare the new value with the stored one and show the state again only on a
 * change, while writing a stored field directly skips both steps. The controls that carry a value
 * pass their value setter to one Set call, whose second argument says whether listeners are told.
 * The toggle, slider and scrollbar also act as canvas elements, but their Rebuild does nothing, so
 * their looks are brought up to date from their own methods.
 */
#pragma once

#include <vector>

#include "engine/script/api/events/TavroEvent.h"
#include "engine/sprites/api/SpriteScripting.h"
#include "engine/ui/scripts/ExecuteEvents.h"
#include "engine/ui/scripts/Graphic.h"

namespace TavroEngine {
class Animator;
}

// The interactive controls. Selectable tracks three flags fed by the event system (pointer inside, pointer down,
// selected), turns them into a selection state (Disabled over Pressed over Highlighted over Normal) and shows it
// by tinting its target graphic, swapping its target image's sprite or firing an animator trigger; it finds
// neighbours for move events. Button runs onClick on a left click or a
// submit; Slider keeps a value in a range, drives the anchors of its fill and handle and follows drags.
namespace TavroEngine::UI {

// A plain value with no link back to the control that holds it. colors() hands out a copy, so
// changing a field of that copy shows nothing until the whole block is given back through
// set_colors, which then sees one change however many fields differ.
struct ColorBlock {
    Color m_NormalColor = Color(1, 1, 1, 1);
    Color m_HighlightedColor = Color(245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1);
    Color m_PressedColor = Color(200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1);
    // The same grey as the pressed colour, but with alpha 128 / 255, about 0.5, so a disabled
    // control differs from a pressed one only by being half transparent.
    Color m_DisabledColor = Color(200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f);
    float m_ColorMultiplier = 1.0f;
    float m_FadeDuration = 0.1f;
    static ColorBlock defaultColorBlock() { return ColorBlock(); }
    // Every field equal, the floats as numbers: what makes an assignment of the colours a change.
    bool operator==(const ColorBlock& o) const {
        // The channels are compared exactly, with no tolerance, so even a tiny difference counts
        // as a change. A NaN in any field makes a block unequal to itself, and assigning the same
        // block again would then count as a change too.
        const auto same = [](const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
        return same(m_NormalColor, o.m_NormalColor) && same(m_HighlightedColor, o.m_HighlightedColor) &&
               same(m_PressedColor, o.m_PressedColor) && same(m_DisabledColor, o.m_DisabledColor) &&
               m_ColorMultiplier == o.m_ColorMultiplier && m_FadeDuration == o.m_FadeDuration;
    }

    Color normalColor() const { return m_NormalColor; }
    void set_normalColor(const Color& v) { m_NormalColor = v; }
    Color highlightedColor() const { return m_HighlightedColor; }
    void set_highlightedColor(const Color& v) { m_HighlightedColor = v; }
    Color pressedColor() const { return m_PressedColor; }
    void set_pressedColor(const Color& v) { m_PressedColor = v; }
    Color disabledColor() const { return m_DisabledColor; }
    void set_disabledColor(const Color& v) { m_DisabledColor = v; }
    float colorMultiplier() const { return m_ColorMultiplier; }
    void set_colorMultiplier(float v) { m_ColorMultiplier = v; }
    float fadeDuration() const { return m_FadeDuration; }
    void set_fadeDuration(float v) { m_FadeDuration = v; }
};

// Engine-object equality: both null or dead, or the same live object.
template <class T> bool SameEngineObject(const Obj<T>& a, const Obj<T>& b) {
    // The first half makes a destroyed object and a null reference equal, so replacing a dead
    // sprite with null is no change. With one side live and the other dead or null, both halves
    // fail and the result is false. Get() is reached only when both sides are live.
    return (!a && !b) || (a && b && a.Get() == b.Get());
}

// The sprites of the sprite-swap transition (the normal state shows the image's own sprite) and the animator
// triggers of the animation transition; both are stored with the control.
struct SpriteState {
    // Compared by object identity, not by content: two different sprites that look the same still
    // make two unequal states, and assigning one over the other shows the control's state again.
    Obj<Sprite> m_HighlightedSprite, m_PressedSprite, m_DisabledSprite;
    bool operator==(const SpriteState& o) const {
        return SameEngineObject(m_HighlightedSprite, o.m_HighlightedSprite) &&
               SameEngineObject(m_PressedSprite, o.m_PressedSprite) &&
               SameEngineObject(m_DisabledSprite, o.m_DisabledSprite);
    }

    Obj<Sprite> highlightedSprite() const { return m_HighlightedSprite; }
    void set_highlightedSprite(const Obj<Sprite>& v) { m_HighlightedSprite = v; }
    Obj<Sprite> pressedSprite() const { return m_PressedSprite; }
    void set_pressedSprite(const Obj<Sprite>& v) { m_PressedSprite = v; }
    Obj<Sprite> disabledSprite() const { return m_DisabledSprite; }
    void set_disabledSprite(const Obj<Sprite>& v) { m_DisabledSprite = v; }
};

// Unlike the colour and sprite records this is a shared object: animationTriggers() returns a
// reference to the control's own instance. Changing a trigger name through it takes effect in
// place, without passing through the control's setter, so the current state is not shown again and
// the new name matters from the next time it is read.
class AnimationTriggers : public System::Object {
    TAVRO_SCRIPT_CLASS(AnimationTriggers, System::Object)
public:
    System::String m_NormalTrigger = System::String(u"Normal");
    System::String m_HighlightedTrigger = System::String(u"Highlighted");
    System::String m_PressedTrigger = System::String(u"Pressed");
    System::String m_DisabledTrigger = System::String(u"Disabled");

    System::String normalTrigger() const { return m_NormalTrigger; }
    void set_normalTrigger(const System::String& v) { m_NormalTrigger = v; }
    System::String highlightedTrigger() const { return m_HighlightedTrigger; }
    void set_highlightedTrigger(const System::String& v) { m_HighlightedTrigger = v; }
    System::String pressedTrigger() const { return m_PressedTrigger; }
    void set_pressedTrigger(const System::String& v) { m_PressedTrigger = v; }
    System::String disabledTrigger() const { return m_DisabledTrigger; }
    void set_disabledTrigger(const System::String& v) { m_DisabledTrigger = v; }
};

class Selectable;
class Image;

struct Navigation {
    // The numbers are stored with the control, so they must stay as they are. Automatic (3) has
    // the bits of both Horizontal (1) and Vertical (2), while Explicit (4) shares no bit with the
    // others.
    enum class Mode : int32_t { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    Mode m_Mode = Mode::Automatic;
    // References to other controls, each of which may be null or may die while this record still
    // holds it, so test one before following it.
    Obj<Selectable> m_SelectOnUp, m_SelectOnDown, m_SelectOnLeft, m_SelectOnRight;
    static Navigation defaultNavigation() { return Navigation(); }
    bool operator==(const Navigation& o) const {
        // All four neighbours count whatever the mode is. Changing m_SelectOnUp while the mode is
        // Automatic still makes the records unequal, and so still leads to the state being shown
        // again.
        return m_Mode == o.m_Mode && SameEngineObject(m_SelectOnUp, o.m_SelectOnUp) &&
               SameEngineObject(m_SelectOnDown, o.m_SelectOnDown) &&
               SameEngineObject(m_SelectOnLeft, o.m_SelectOnLeft) &&
               SameEngineObject(m_SelectOnRight, o.m_SelectOnRight);
    }

    Mode mode() const { return m_Mode; }
    void set_mode(Mode v) { m_Mode = v; }
    Obj<Selectable> selectOnUp() const { return m_SelectOnUp; }
    void set_selectOnUp(const Obj<Selectable>& v) { m_SelectOnUp = v; }
    Obj<Selectable> selectOnDown() const { return m_SelectOnDown; }
    void set_selectOnDown(const Obj<Selectable>& v) { m_SelectOnDown = v; }
    Obj<Selectable> selectOnLeft() const { return m_SelectOnLeft; }
    void set_selectOnLeft(const Obj<Selectable>& v) { m_SelectOnLeft = v; }
    Obj<Selectable> selectOnRight() const { return m_SelectOnRight; }
    void set_selectOnRight(const Obj<Selectable>& v) { m_SelectOnRight = v; }
};

// Each handler interface is a separate base, which is how the event system can find out what a
// control reacts to. Click, submit and drag are left out here, and a derived control adds the ones
// it needs.
class Selectable : public EventSystems::UIBehaviour,
                   public EventSystems::IMoveHandler,
                   public EventSystems::IPointerDownHandler,
                   public EventSystems::IPointerUpHandler,
                   public EventSystems::IPointerEnterHandler,
                   public EventSystems::IPointerExitHandler,
                   public EventSystems::ISelectHandler,
                   public EventSystems::IDeselectHandler {
    TAVRO_SCRIPT_CLASS(Selectable, UIBehaviour)

    enum class Transition : int32_t { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    // The numbers rise with precedence: a control that is both pressed and under the pointer is
    // Pressed (2), not Highlighted (1), and Disabled (3) wins over everything.
    enum class SelectionState : int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

    Navigation m_Navigation;
    Transition m_Transition = Transition::ColorTint;
    ColorBlock m_Colors;
    SpriteState m_SpriteState;
    // Created with the control, so every control starts with its own set of names and changing one
    // control's triggers leaves the others alone. The setter can later make two controls share one
    // object.
    Ref<AnimationTriggers> m_AnimationTriggers = MakeRef<AnimationTriggers>();
    // The control's own switch only. Code that needs to know whether the control really reacts
    // should ask IsInteractable(), which also takes the canvas groups into account.
    bool m_Interactable = true;
    Obj<Graphic> m_TargetGraphic;

    // One list shared by all controls. It holds raw pointers, which do not keep a control alive,
    // so a control must leave the list before it is destroyed or a later walk would follow a
    // dangling pointer.
    static std::vector<Selectable*>& allSelectables();

    Navigation navigation() const { return m_Navigation; }
    void set_navigation(const Navigation& value) {
        // SetStruct stores the value and tells whether it differed from the old one. Only then is
        // the state shown again, so assigning an equal value repeatedly does not keep restarting a
        // fade.
        if (SetPropertyUtility::SetStruct(m_Navigation, value))
            OnSetProperty();
    }
    ColorBlock colors() const { return m_Colors; }
    void set_colors(const ColorBlock& value) {
        if (SetPropertyUtility::SetStruct(m_Colors, value))
            OnSetProperty();
    }
    SpriteState spriteState() const { return m_SpriteState; }
    void set_spriteState(const SpriteState& value) {
        if (SetPropertyUtility::SetStruct(m_SpriteState, value))
            OnSetProperty();
    }
    Transition transition() const { return m_Transition; }
    void set_transition(Transition value);
    bool interactable() const { return m_Interactable; }
    void set_interactable(bool value);
    Obj<Graphic> targetGraphic() const { return m_TargetGraphic; }
    void set_targetGraphic(const Obj<Graphic>& value);
    Ref<AnimationTriggers> animationTriggers() const { return m_AnimationTriggers; }
    void set_animationTriggers(const Ref<AnimationTriggers>& value) {
        // This notices a different object being assigned, not a changed name inside the object
        // already held.
        if (SetPropertyUtility::SetClass(m_AnimationTriggers, value))
            OnSetProperty();
    }
    // The target graphic as an image (null when it is another graphic). Setting it stores the graphic as it is,
    // without re-showing the state.
    Obj<Image> image() const;
    void set_image(const Obj<Image>& value);
    // Looked up on every read: the animator on this object, or null.
    Obj<Animator> animator();

    // Both switches must be on: a control with m_Interactable true inside a group that forbids
    // interaction gives false, and so does one switched off inside a group that allows it. It is
    // virtual, so callers should go through it and not read the two fields themselves.
    virtual bool IsInteractable() { return m_GroupsAllowInteraction && m_Interactable; }
    virtual void InstantClearState();
    virtual void DoStateTransition(SelectionState state, bool instant);
    Obj<Selectable> FindSelectable(Vector3 dir);
    virtual Obj<Selectable> FindSelectableOnLeft();
    virtual Obj<Selectable> FindSelectableOnRight();
    virtual Obj<Selectable> FindSelectableOnUp();
    virtual Obj<Selectable> FindSelectableOnDown();
    void OnMove(const Ref<EventSystems::AxisEventData>& eventData) override;
    void OnPointerDown(const Ref<EventSystems::PointerEventData>& eventData) override;
    void OnPointerUp(const Ref<EventSystems::PointerEventData>& eventData) override;
    void OnPointerEnter(const Ref<EventSystems::PointerEventData>& eventData) override;
    void OnPointerExit(const Ref<EventSystems::PointerEventData>& eventData) override;
    void OnSelect(const Ref<EventSystems::BaseEventData>& eventData) override;
    void OnDeselect(const Ref<EventSystems::BaseEventData>& eventData) override;
    virtual void Select();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // An animation writes the stored fields directly and so bypasses the setters. The state is
    // therefore shown again here without any comparison, since there is no old value left to
    // compare with.
    void OnDidApplyAnimationProperties() override { OnSetProperty(); }
    void OnCanvasGroupChanged() override;

    SelectionState currentSelectionState() const { return m_CurrentSelectionState; }
    bool IsPressed();
    // The event data plays no part: the same as IsPressed().
    bool IsPressed(const Ref<EventSystems::BaseEventData>&) { return IsPressed(); }
    bool IsHighlighted(const Ref<EventSystems::BaseEventData>& eventData);

protected:
    void UpdateSelectionState(const Ref<EventSystems::BaseEventData>& eventData);
    void EvaluateAndTransitionToSelectionState(const Ref<EventSystems::BaseEventData>& eventData);
    void InternalEvaluateAndTransitionToSelectionState(bool instant);
    static void Navigate(const Ref<EventSystems::AxisEventData>& eventData, const Obj<Selectable>& sel);

    // The three inputs of the selection state. They are independent and may be true together; the
    // state is worked out from them, so after changing one, the state has to be evaluated again
    // before the look follows. They are protected so that derived controls can use them too.
    bool isPointerInside = false;
    bool isPointerDown = false;
    bool hasSelection = false;

private:
    // Passes false for instant, so a property change may fade to the new look over m_FadeDuration
    // and does not jump there.
    void OnSetProperty() { InternalEvaluateAndTransitionToSelectionState(false); }
    void StartColorTween(const Color& targetColor, bool instant);
    void DoSpriteSwap(const Obj<Sprite>& newSprite);
    void TriggerAnimation(const System::String& triggername);

    // Remembers what the canvas groups above allow, so IsInteractable() need not walk the parents
    // on each call. It starts true: until a group walk says otherwise, m_Interactable alone
    // decides.
    bool m_GroupsAllowInteraction = true;
    // The last state worked out, kept so that it can be shown again or read without the event
    // data. It starts as Normal even for a control that is not interactable, until the first
    // evaluation.
    SelectionState m_CurrentSelectionState = SelectionState::Normal;
    // One buffer for every level of the canvas-group walk.
    Ref<System::Collections::Generic::List<Obj<CanvasGroup>>> m_CanvasGroupCache =
        MakeRef<System::Collections::Generic::List<Obj<CanvasGroup>>>();
};

class Button : public Selectable, public EventSystems::IPointerClickHandler, public EventSystems::ISubmitHandler {
    TAVRO_SCRIPT_CLASS(Button, Selectable)

    class ButtonClickedEvent : public Events::TavroEvent<> {
        // A named type of its own, with no arguments, so that the script type system can tell this
        // event apart from other argument-free events.
        TAVRO_SCRIPT_CLASS(ButtonClickedEvent, TavroEvent<>)
    };

    Ref<ButtonClickedEvent> m_OnClick = MakeRef<ButtonClickedEvent>();
    Ref<ButtonClickedEvent> onClick() const { return m_OnClick; }
    // Swaps the whole event object, and with it all listeners added to the old one. Nothing is
    // shown again, because the event has no effect on the look. To add a listener, use the object
    // returned by onClick(), which is the button's own and not a copy.
    void set_onClick(const Ref<ButtonClickedEvent>& value) { m_OnClick = value; }

    void OnPointerClick(const Ref<EventSystems::PointerEventData>& eventData) override;
    void OnSubmit(const Ref<EventSystems::BaseEventData>& eventData) override;

private:
    void Press();
    // Shows the stored state again once the pressed look has faded in (one fade duration of unscaled time).
    IEnumerator OnFinishSubmit();
};

class ToggleGroup;

class Toggle : public Selectable,
               public EventSystems::IPointerClickHandler,
               public EventSystems::ISubmitHandler,
               public ICanvasElement {
    TAVRO_SCRIPT_CLASS(Toggle, Selectable)

    enum class ToggleTransition : int32_t { None = 0, Fade = 1 };
    class ToggleEvent : public Events::TavroEvent<bool> {
        TAVRO_SCRIPT_CLASS(ToggleEvent, TavroEvent<bool>)
    };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Obj<Graphic> graphic;
    Obj<ToggleGroup> m_Group;
    Ref<ToggleEvent> onValueChanged = MakeRef<ToggleEvent>();
    // Writing this directly changes the value without telling listeners or the group and without
    // updating the mark; set_isOn goes through Set for that reason.
    bool m_IsOn = false;

    bool isOn() const { return m_IsOn; }
    // Always asks for the callback. Code that must change the value silently needs the
    // two-argument Set, which is open only to this class and its friend ToggleGroup.
    void set_isOn(bool value) { Set(value, true); }
    Obj<ToggleGroup> group() const { return m_Group; }
    void set_group(const Obj<ToggleGroup>& value);

    void OnPointerClick(const Ref<EventSystems::PointerEventData>& eventData) override;
    void OnSubmit(const Ref<EventSystems::BaseEventData>&) override { InternalToggle(); }
    void OnEnable() override;
    // The true makes the mark take its stored state at once, so a toggle that begins switched off
    // does not visibly fade out on its first frame.
    void Start() override { PlayEffect(true); }
    void OnDisable() override;

    // ICanvasElement
    void Rebuild(CanvasUpdate) override {}
    Obj<Transform> transform_() override { return transform(); }
    // The class inherits this name from two bases, UIBehaviour and ICanvasElement, and this
    // override serves both. The qualified call is needed: a plain IsDestroyed() would call this
    // same method again without end.
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }
    System::String ElementName() override { return ToString(); }
    // Returns a plain pointer to the toggle itself. It hands over no ownership, so it is good only
    // while the toggle lives.
    System::Object* ElementObject() override { return this; }

private:
    // Lets the group reach the private Set overloads and the other private members of its toggles.
    friend class ToggleGroup;
    void Set(bool value) { Set(value, true); }
    void Set(bool value, bool sendCallback);
    void PlayEffect(bool instant);
    void InternalToggle();
    void SetToggleGroup(const Obj<ToggleGroup>& newGroup, bool setMemberValue);
};

// Makes its member toggles mutually exclusive; without allowSwitchOff the last one on cannot be switched off.
class ToggleGroup : public EventSystems::UIBehaviour {
    TAVRO_SCRIPT_CLASS(ToggleGroup, UIBehaviour)

    bool m_AllowSwitchOff = false;
    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    // Only stores the flag and looks at no member. Forbidding switch-off while every toggle is off
    // leaves them all off until one is switched on.
    void set_allowSwitchOff(bool value) { m_AllowSwitchOff = value; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Switches every other member off; an argument error for a toggle that is not a live member.
    void NotifyToggleOn(Toggle* toggle);
    bool AnyTogglesOn() const;
    // The members that are on, found as the sequence is walked (not when it is made): it reflects the values at
    // that time. Walking it while the membership changes is safe; the walk goes by position.
    class ActiveToggleSequence {
    public:
        // Holds the group and a number, not a vector iterator, so a member joining in the middle
        // of a walk cannot leave it pointing into freed storage.
        class iterator {
        public:
            // Settling at once is needed because the member at the given index may be off: if only
            // the third member is on, begin() starts at 0 and must come to rest at 2 before it is
            // first read.
            iterator(const Obj<ToggleGroup>& group, size_t index) : m_Group(group), m_Index(index) { Settle(); }
            Toggle* operator*() const;
            iterator& operator++() {
                // An iterator at the end must not be advanced: its index may be SIZE_MAX, and
                // adding one would wrap it round to 0.
                ++m_Index;
                Settle();
                return *this;
            }
            bool operator==(const iterator& other) const {
                // All end positions are equal whatever their index. With five members, a walk that
                // ran out at index 5 equals end(), whose index is SIZE_MAX, and the loop stops.
                // The groups are not compared, so only iterators of the same sequence may be
                // compared.
                return AtEnd() == other.AtEnd() && (AtEnd() || m_Index == other.m_Index);
            }

        private:
            bool AtEnd() const;
            void Settle();
            Obj<ToggleGroup> m_Group;
            size_t m_Index;
        };
        explicit ActiveToggleSequence(const Obj<ToggleGroup>& group) : m_Group(group) {}
        iterator begin() const { return iterator(m_Group, 0); }
        // SIZE_MAX lies beyond any possible member, so the end needs no member count and stays
        // valid when toggles join or leave during the walk.
        iterator end() const { return iterator(m_Group, SIZE_MAX); }

    private:
        Obj<ToggleGroup> m_Group;
    };
    ActiveToggleSequence ActiveToggles() const;
    void SetAllTogglesOff();

private:
    // Kept as engine references and not as the raw pointers passed to RegisterToggle, so an entry
    // whose toggle has been destroyed can be recognised as dead when the list is walked.
    std::vector<Obj<Toggle>> m_Toggles;
};

class Slider : public Selectable,
               public EventSystems::IDragHandler,
               public EventSystems::IInitializePotentialDragHandler,
               public ICanvasElement {
    TAVRO_SCRIPT_CLASS(Slider, Selectable)

    enum class Direction : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
    class SliderEvent : public Events::TavroEvent<float> {
        TAVRO_SCRIPT_CLASS(SliderEvent, TavroEvent<float>)
    };

    Obj<RectTransform> m_FillRect;
    Obj<RectTransform> m_HandleRect;
    Direction m_Direction = Direction::LeftToRight;
    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    bool m_WholeNumbers = false;
    // With the default range of 0 to 1 a new slider starts full.
    float m_Value = 1.0f;
    Ref<SliderEvent> m_OnValueChanged = MakeRef<SliderEvent>();

    Obj<RectTransform> fillRect() const { return m_FillRect; }
    void set_fillRect(const Obj<RectTransform>& value);
    Obj<RectTransform> handleRect() const { return m_HandleRect; }
    void set_handleRect(const Obj<RectTransform>& value);
    Direction direction() const { return m_Direction; }
    void set_direction(Direction value);
    float minValue() const { return m_MinValue; }
    void set_minValue(float value);
    float maxValue() const { return m_MaxValue; }
    void set_maxValue(float value);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void set_wholeNumbers(bool value);
    float value() const;
    // Listeners are told through the second argument. Set is private here, so a caller outside the
    // class has no silent way to change the value.
    void set_value(float value) { Set(value, true); }
    float normalizedValue() const;
    void set_normalizedValue(float value);
    Ref<SliderEvent> onValueChanged() const { return m_OnValueChanged; }
    void set_onValueChanged(const Ref<SliderEvent>& value) { m_OnValueChanged = value; }
    // Sets the direction; with `includeRectLayouts` also flips this control's layout when the axis or the
    // reversal changed, so the control keeps its look turned or mirrored.
    void SetDirection(Direction direction, bool includeRectLayouts);

    void OnPointerDown(const Ref<EventSystems::PointerEventData>& eventData) override;
    void OnDrag(const Ref<EventSystems::PointerEventData>& eventData) override;
    void OnInitializePotentialDrag(const Ref<EventSystems::PointerEventData>& eventData) override {
        // Without this a drag would begin only after the pointer had moved the threshold distance,
        // and the handle would lag and then jump. The event data must not be null.
        eventData->useDragThreshold = false;
    }
    void OnMove(const Ref<EventSystems::AxisEventData>& eventData) override;
    Obj<Selectable> FindSelectableOnLeft() override;
    Obj<Selectable> FindSelectableOnRight() override;
    Obj<Selectable> FindSelectableOnUp() override;
    Obj<Selectable> FindSelectableOnDown() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override {
        // An inactive slider leaves its anchors alone when its rectangle changes size.
        if (IsActive())
            UpdateVisuals();
    }

    // ICanvasElement
    void Rebuild(CanvasUpdate) override {}
    Obj<Transform> transform_() override { return transform(); }
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }
    System::String ElementName() override { return ToString(); }
    System::Object* ElementObject() override { return this; }

private:
    // Relies on the numbering of Direction: 0 and 1 are the horizontal directions, 2 and 3 the
    // vertical ones. TopToBottom is 3, so it gives Vertical. Reordering the enumeration would
    // break this test as well as stored data.
    Axis axis() const { return int32_t(m_Direction) > 1 ? Axis::Vertical : Axis::Horizontal; }
    // The reversed directions are those in which the value grows against the coordinate.
    // BottomToTop is not among them, because y grows upwards in UI space.
    bool reverseValue() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }
    // A tenth of the range, or exactly 1 for whole numbers whatever the range is. A range of 0 to
    // 50 gives 5, or 1 with m_WholeNumbers set; equal limits give 0, so a step then moves nothing.
    float stepSize() const { return m_WholeNumbers ? 1.0f : (m_MaxValue - m_MinValue) * 0.1f; }
    void Set(float input, bool sendCallback);
    void UpdateCachedReferences();
    void UpdateVisuals();
    void UpdateDrag(const Ref<EventSystems::PointerEventData>& eventData, const Obj<Camera>& cam);
    bool MayDrag(const Ref<EventSystems::PointerEventData>& eventData);

    // The references from here to m_HandleContainerRect are derived from m_FillRect and
    // m_HandleRect. They go stale when either rectangle is replaced or moved to another parent,
    // and UpdateCachedReferences must then run before they are used again.
    Obj<Image> m_FillImage;
    Obj<Transform> m_FillTransform;
    Obj<RectTransform> m_FillContainerRect;
    Obj<Transform> m_HandleTransform;
    Obj<RectTransform> m_HandleContainerRect;
    Vector2 m_Offset;
    DrivenRectTransformTracker m_Tracker;
};

// Holds a value from 0 to 1 (optionally in steps) and a handle size; drives the handle's anchors, follows drags of
// the handle and, while the track beside the handle is held, steps by the handle size once per frame.
class Scrollbar : public Selectable,
                  public EventSystems::IBeginDragHandler,
                  public EventSystems::IDragHandler,
                  public EventSystems::IInitializePotentialDragHandler,
                  public ICanvasElement {
    TAVRO_SCRIPT_CLASS(Scrollbar, Selectable)

    enum class Direction : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
    class ScrollEvent : public Events::TavroEvent<float> {
        TAVRO_SCRIPT_CLASS(ScrollEvent, TavroEvent<float>)
    };

    Obj<RectTransform> m_HandleRect;
    Direction m_Direction = Direction::LeftToRight;
    float m_Value = 1.0f;
    float m_Size = 0.2f;
    // Values of 0 and 1 both mean no fixed steps; stepSize() counts steps from 2 upwards.
    int32_t m_NumberOfSteps = 0;
    Ref<ScrollEvent> m_OnValueChanged = MakeRef<ScrollEvent>();

    Obj<RectTransform> handleRect() const { return m_HandleRect; }
    void set_handleRect(const Obj<RectTransform>& value);
    Direction direction() const { return m_Direction; }
    void set_direction(Direction value);
    void SetDirection(Direction direction, bool includeRectLayouts);
    float value() const;
    void set_value(float value) { Set(value, true); }
    float size() const { return m_Size; }
    void set_size(float value);
    int32_t numberOfSteps() const { return m_NumberOfSteps; }
    void set_numberOfSteps(int32_t value);
    Ref<ScrollEvent> onValueChanged() const { return m_OnValueChanged; }
    void set_onValueChanged(const Ref<ScrollEvent>& value) { m_OnValueChanged = value; }
    // Public here, unlike in Slider, so outside code can move the bar with sendCallback false and
    // avoid being called back by its own change.
    void Set(float input, bool sendCallback);

    void OnPointerDown(const Ref<EventSystems::PointerEventData>& eventData) override;
    void OnPointerUp(const Ref<EventSystems::PointerEventData>& eventData) override;
    void OnBeginDrag(const Ref<EventSystems::PointerEventData>& eventData) override;
    void OnDrag(const Ref<EventSystems::PointerEventData>& eventData) override;
    void OnInitializePotentialDrag(const Ref<EventSystems::PointerEventData>& eventData) override {
        eventData->useDragThreshold = false;
    }
    void OnMove(const Ref<EventSystems::AxisEventData>& eventData) override;
    Obj<Selectable> FindSelectableOnLeft() override;
    Obj<Selectable> FindSelectableOnRight() override;
    Obj<Selectable> FindSelectableOnUp() override;
    Obj<Selectable> FindSelectableOnDown() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override {
        if (IsActive())
            UpdateVisuals();
    }

    // ICanvasElement
    void Rebuild(CanvasUpdate) override {}
    Obj<Transform> transform_() override { return transform(); }
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }
    System::String ElementName() override { return ToString(); }
    System::Object* ElementObject() override { return this; }

private:
    // This class has its own Direction type, separate from the slider's, and depends on the same
    // numbering: values above 1 are vertical. Changing one enumeration does not change the other.
    Axis axis() const { return int32_t(m_Direction) > 1 ? Axis::Vertical : Axis::Horizontal; }
    bool vertical() const { return axis() == Axis::Vertical; }
    bool reverseValue() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }
    // N steps have N - 1 gaps between them: 5 steps stop at 0, 0.25, 0.5, 0.75 and 1, so the step
    // is 0.25, and 2 steps give 1. The test for more than 1 also keeps a single step from dividing
    // by zero; without fixed steps, a move is a tenth of the track.
    float stepSize() const { return m_NumberOfSteps > 1 ? 1.0f / float(m_NumberOfSteps - 1) : 0.1f; }
    bool MayDrag(const Ref<EventSystems::PointerEventData>& eventData);
    void UpdateCachedReferences();
    void UpdateVisuals();
    void UpdateDrag(const Ref<EventSystems::PointerEventData>& eventData);
    // The event data is taken by value on purpose: the coroutine goes on over later frames, after
    // the call that started it has returned, and its own reference keeps the data alive until
    // then. A reference parameter could dangle.
    IEnumerator ClickRepeat(Ref<EventSystems::PointerEventData> eventData);

    Obj<RectTransform> m_ContainerRect;
    Vector2 m_Offset;
    DrivenRectTransformTracker m_Tracker;
    // Handle of the repeating step, kept so that a coroutine already started can be stopped later.
    Ref<Coroutine> m_PointerDownRepeat;
    bool isPointerDownAndNotDragging = false;
};

} // namespace TavroEngine::UI

// The stored value records and enumerations of the controls.
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::ColorBlock)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::SpriteState)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::Navigation)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::Navigation::Mode)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::Selectable::Transition)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::Toggle::ToggleTransition)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::Slider::Direction)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::Slider::Axis)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::Scrollbar::Direction)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::Scrollbar::Axis)
