/*
 * Implements the state machine behind clickable controls, the button, toggle, slider and scrollbar
 * on top of it, and the toggle group. Event handlers set flags for pointer inside, pointer down
 * and selected; the flags give a state, and the state picks the tint, sprite or animation trigger
 * to show. Enabled controls sit in one shared list, which directional navigation searches for a
 * neighbour. Slider and scrollbar turn drags and moves into a value and show it through the
 * anchors of their fill or handle, for which the cached parent rects must be current. The
 * registrations at the end describe the stored fields.
 */
#include "engine/ui/scripts/Selectable.h"

#include "engine/script/api/Time.h"

#include <algorithm>
#include <limits>

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "engine/ui/scripts/EventSystem.h"
#include "engine/ui/scripts/Image.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::UI {

using namespace EventSystems;

namespace {
const char* const kControlsAssembly = "TavroEngine.UI.dll";
bool IsLeft(const Ref<PointerEventData>& eventData) { return eventData->button == PointerEventData::InputButton::Left; }
// Handles negative values by mirroring them, so 2.5 becomes 3 and -2.5 becomes -3; floor(value +
// 0.5) alone would turn -2.5 into -2.
float RoundHalfAway(float value) { return value < 0 ? -floorf(-value + 0.5f) : floorf(value + 0.5f); }
} // namespace

// ---- Selectable -------------------------------------------------------------------------------------------------

std::vector<Selectable*>& Selectable::allSelectables() {
    // Built on the first call, so it does not depend on the order in which static objects are
    // constructed. The pointers are not owned: OnEnable adds a control and OnDisable must take it
    // out again.
    static std::vector<Selectable*> s_List;
    return s_List;
}

// OnSetProperty runs only when the helper reports a change, so setting the same value again does
// not replay a transition.
void Selectable::set_transition(Transition value) {
    if (SetPropertyUtility::SetStruct(m_Transition, value))
        OnSetProperty();
}
void Selectable::set_interactable(bool value) {
    if (SetPropertyUtility::SetStruct(m_Interactable, value))
        OnSetProperty();
}
void Selectable::set_targetGraphic(const Obj<Graphic>& value) {
    if (SetPropertyUtility::SetClass(m_TargetGraphic, value))
        OnSetProperty();
}

// Another view of the target graphic: null when the target is missing or is some other kind of
// graphic.
Obj<Image> Selectable::image() const {
    return m_TargetGraphic.As<Image>();
}
// Stores the target without the OnSetProperty step that set_targetGraphic takes, so the new image
// gets the look of the state at the next transition.
void Selectable::set_image(const Obj<Image>& value) {
    m_TargetGraphic = value;
}
Obj<Animator> Selectable::animator() {
    return GetComponent<Animator>();
}

// A target that was set beforehand is kept; only an empty one falls back to the graphic on the
// same object.
void Selectable::Awake() {
    if (!m_TargetGraphic)
        m_TargetGraphic = GetComponent<Graphic>();
}

// Joins the shared list and shows the starting state at once, without a fade. A control that is
// already selected starts highlighted.
void Selectable::OnEnable() {
    UIBehaviour::OnEnable();
    allSelectables().push_back(this);
    m_CurrentSelectionState = hasSelection ? SelectionState::Highlighted : SelectionState::Normal;
    InternalEvaluateAndTransitionToSelectionState(true);
}

// Leaving the list matters because it holds plain pointers. The look is reset here as well, so the
// control does not come back with an old hover or press.
void Selectable::OnDisable() {
    auto& list = allSelectables();
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end())
        list.erase(it);
    InstantClearState();
    UIBehaviour::OnDisable();
}

// Walks from this object up to the root to find out whether canvas groups allow interaction. One
// group that is not interactable settles the answer. A group that ignores its parents ends the
// walk after its own level, so an interactable one of that kind shields the control from a blocked
// group higher up.
void Selectable::OnCanvasGroupChanged() {
    bool allow = true;
    for (Obj<Transform> t = transform(); t; t = t->parent()) {
        // One cached list serves every level, so the walk does not need a new one per parent.
        auto& groups = m_CanvasGroupCache;
        t->GetComponents<CanvasGroup>(groups);
        bool stop = false;
        for (int32_t i = 0; i < groups->Count(); ++i) {
            CanvasGroup* group = (*groups)[i].Get();
            if (group == nullptr)
                continue;
            if (!group->interactable()) {
                allow = false;
                stop = true;
            }
            if (group->ignoreParentGroups())
                stop = true;
        }
        if (stop)
            break;
    }
    // Groups can change in ways that do not affect this control, so only a different answer leads
    // to a new transition.
    if (allow != m_GroupsAllowInteraction) {
        m_GroupsAllowInteraction = allow;
        OnSetProperty();
    }
}

// Needs both flags: dragging off the control while holding the button ends the pressed look, and
// dragging back in restores it.
bool Selectable::IsPressed() { return IsActive() && isPointerInside && isPointerDown; }

// Pressed takes precedence, so a pressed control is not highlighted as well. Being selected is
// enough on its own; otherwise the pointer decides.
bool Selectable::IsHighlighted(const Ref<BaseEventData>& eventData) {
    if (!IsActive() || IsPressed())
        return false;
    bool selected = hasSelection;
    if (auto* pointer = dynamic_cast<PointerEventData*>(eventData.Get())) {
        const Obj<GameObject> press = pointer->pointerPress();
        const Obj<GameObject> own = gameObject();
        // Three pointer cases count: held on this control but dragged off it, released over it
        // after a press on it, and hovering with no press at all. Hovering while some other object
        // is pressed matches none of them, so dragging across a row of buttons does not light them
        // up.
        selected |= (isPointerDown && !isPointerInside && press == own) ||
                    (!isPointerDown && isPointerInside && press == own) ||
                    (!isPointerDown && isPointerInside && !press);
    } else {
        // An event without pointer data cannot say what is pressed, so the pointer being inside is
        // enough.
        selected |= isPointerInside;
    }
    return selected;
}

// Does not produce Disabled; that state is laid over the result when it is shown.
void Selectable::UpdateSelectionState(const Ref<BaseEventData>& eventData) {
    if (IsPressed())
        m_CurrentSelectionState = SelectionState::Pressed;
    else if (IsHighlighted(eventData))
        m_CurrentSelectionState = SelectionState::Highlighted;
    else
        m_CurrentSelectionState = SelectionState::Normal;
}

// Does nothing while inactive, although the calling handler has already updated its flag.
void Selectable::EvaluateAndTransitionToSelectionState(const Ref<BaseEventData>& eventData) {
    if (!IsActive())
        return;
    UpdateSelectionState(eventData);
    InternalEvaluateAndTransitionToSelectionState(false);
}

// Disabled replaces only the local copy. m_CurrentSelectionState keeps the state underneath, which
// shows again once the control becomes interactable.
void Selectable::InternalEvaluateAndTransitionToSelectionState(bool instant) {
    SelectionState state = m_CurrentSelectionState;
    if (IsActive() && !IsInteractable())
        state = SelectionState::Disabled;
    DoStateTransition(state, instant);
}

// Puts the look back to neutral rather than to the normal state: a white tint leaves the graphic's
// own colour unchanged and a null sprite removes the override. Animation has no neutral form, so
// the normal trigger is used.
void Selectable::InstantClearState() {
    const System::String normalTrigger = m_AnimationTriggers->normalTrigger();
    isPointerInside = isPointerDown = hasSelection = false;
    switch (m_Transition) {
    case Transition::ColorTint:
        StartColorTween(Color(1, 1, 1, 1), true);
        break;
    case Transition::SpriteSwap:
        DoSpriteSwap(nullptr);
        break;
    case Transition::Animation:
        TriggerAnimation(normalTrigger);
        break;
    case Transition::None:
        break;
    }
}

// Collects the tint, sprite and trigger of the state first and then applies only the one that the
// transition mode uses. Normal leaves the sprite null on purpose, which DoSpriteSwap turns into
// the image's own sprite.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Color tint(0, 0, 0, 1);
    Obj<Sprite> sprite;
    System::String trigger(u"");
    switch (state) {
    case SelectionState::Normal:
        tint = m_Colors.m_NormalColor;
        trigger = m_AnimationTriggers->normalTrigger();
        break;
    case SelectionState::Highlighted:
        tint = m_Colors.m_HighlightedColor;
        sprite = m_SpriteState.m_HighlightedSprite;
        trigger = m_AnimationTriggers->highlightedTrigger();
        break;
    case SelectionState::Pressed:
        tint = m_Colors.m_PressedColor;
        sprite = m_SpriteState.m_PressedSprite;
        trigger = m_AnimationTriggers->pressedTrigger();
        break;
    case SelectionState::Disabled:
        tint = m_Colors.m_DisabledColor;
        sprite = m_SpriteState.m_DisabledSprite;
        trigger = m_AnimationTriggers->disabledTrigger();
        break;
    }
    // An object that is inactive in the hierarchy is left as it is; OnEnable applies the state
    // later.
    if (!gameObject()->activeInHierarchy())
        return;
    switch (m_Transition) {
    case Transition::ColorTint: {
        // The multiplier scales alpha together with the colours, so a factor of 2 makes an alpha
        // of 0.5 fully opaque.
        const float m = m_Colors.m_ColorMultiplier;
        StartColorTween(Color(tint.r * m, tint.g * m, tint.b * m, tint.a * m), instant);
        break;
    }
    case Transition::SpriteSwap:
        DoSpriteSwap(sprite);
        break;
    case Transition::Animation:
        TriggerAnimation(trigger);
        break;
    case Transition::None:
        break;
    }
}

// The normal state shows the image's own sprite: a null override restores it.
void Selectable::DoSpriteSwap(const Obj<Sprite>& newSprite) {
    // image() is null if the target graphic is not an image, and the swap then has no effect.
    if (Image* target = image().Get())
        target->set_overrideSprite(newSprite);
}

void Selectable::TriggerAnimation(const System::String& triggername) {
    Obj<Animator> anim = animator();
    // Without a running animator that has a controller, or without a trigger name, there is
    // nothing to drive, and the triggers are left untouched.
    if (!anim || !anim->enabled() || !anim->isActiveAndEnabled() || !anim->runtimeAnimatorController() ||
        triggername.IsNull() || triggername.Length() == 0)
        return;
    // Only the chosen trigger stays set, so the controller never sees two states asked for at once.
    anim->ResetTrigger(m_AnimationTriggers->normalTrigger());
    anim->ResetTrigger(m_AnimationTriggers->pressedTrigger());
    anim->ResetTrigger(m_AnimationTriggers->highlightedTrigger());
    anim->ResetTrigger(m_AnimationTriggers->disabledTrigger());
    anim->SetTrigger(triggername);
}

void Selectable::StartColorTween(const Color& targetColor, bool instant) {
    Graphic* graphic = m_TargetGraphic.Get();
    if (graphic == nullptr)
        return;
    // An instant change is a fade with a duration of 0.
    graphic->CrossFadeColor(targetColor, instant ? 0.0f : m_Colors.m_FadeDuration, true, true);
}

// Finds the best control in a world direction. It starts from the point where that direction
// leaves this control's rect, measures to the centre of each candidate and keeps the highest
// score. The result is null when nothing lies ahead.
Obj<Selectable> Selectable::FindSelectable(Vector3 dir) {
    dir = Vector3::Normalize(dir);
    const Obj<Transform> t = transform();
    const Vector3 localDir = t->InverseTransformDirection(dir);
    Vector3 pos(0, 0, 0);
    if (RectTransform* rect = transform().As<RectTransform>().Get()) {
        Vector2 d(localDir.x, localDir.y);
        // A direction that points almost straight along z leaves nothing to scale by, so the
        // division is skipped.
        if (d.x * d.x + d.y * d.y >= 9.99999944e-11f) {
            // Scaling the larger component to 1 puts the start point on the border of the rect.
            // For a rect of 100 by 40 centred on 0, the direction (0.6, 0.8) becomes (0.75, 1) and
            // the start point is (37.5, 20).
            const float scale = std::max(Mathf::Abs(d.x), Mathf::Abs(d.y));
            d = Vector2(d.x / scale, d.y / scale);
        }
        const Rect r = rect->rect();
        pos = Vector3(r.center().x + r.width() * d.x * 0.5f, r.center().y + r.height() * d.y * 0.5f, 0);
    }
    pos = t->TransformPoint(pos);
    float maxScore = -std::numeric_limits<float>::infinity();
    Selectable* best = nullptr;
    // Works on a copy, so a control that is enabled or disabled during the search cannot
    // invalidate the loop.
    const std::vector<Selectable*> list = allSelectables();
    for (Selectable* sel : list) {
        // A mode of None takes a control out of the search for others as well as stopping its own
        // moves.
        if (sel == this || sel == nullptr || sel->IsDestroyed() || !sel->IsInteractable() ||
            sel->m_Navigation.m_Mode == Navigation::Mode::None)
            continue;
        const Obj<Transform> selTransform = sel->transform();
        Vector3 center(0, 0, 0);
        if (RectTransform* rect = selTransform.As<RectTransform>().Get())
            center = Vector3(rect->rect().center().x, rect->rect().center().y, 0);
        const Vector3 v = selTransform->TransformPoint(center) - pos;
        const float dot = Vector3::Dot(dir, v);
        // Rejects candidates to the side or behind. Written this way it also drops a NaN and a
        // candidate exactly at the start point, so the division below cannot be by zero.
        if (!(dot > 0))
            continue;
        // Equals the cosine of the angle divided by the distance, so near and straight ahead both
        // count. A centre 100 straight ahead scores 100 / 10000 = 0.01; one 50 ahead and 50 to the
        // side scores 50 / 5000 = 0.01 as well. On a tie the control enabled earlier wins, because
        // only a higher score replaces the best.
        const float score = dot / v.sqrMagnitude();
        if (score > maxScore) {
            maxScore = score;
            best = sel;
        }
    }
    return Obj<Selectable>(best);
}

// Explicit navigation returns the stored target as it is, even if null. The other modes are tested
// as bit flags, so a mode that contains the horizontal bit searches here. The direction is turned
// with the transform, which makes left the control's own left rather than the screen's.
Obj<Selectable> Selectable::FindSelectableOnLeft() {
    if (m_Navigation.m_Mode == Navigation::Mode::Explicit)
        return m_Navigation.m_SelectOnLeft;
    if (int32_t(m_Navigation.m_Mode) & int32_t(Navigation::Mode::Horizontal))
        return FindSelectable(transform()->rotation() * Vector3(-1, 0, 0));
    return nullptr;
}
Obj<Selectable> Selectable::FindSelectableOnRight() {
    if (m_Navigation.m_Mode == Navigation::Mode::Explicit)
        return m_Navigation.m_SelectOnRight;
    if (int32_t(m_Navigation.m_Mode) & int32_t(Navigation::Mode::Horizontal))
        return FindSelectable(transform()->rotation() * Vector3(1, 0, 0));
    return nullptr;
}
// Same scheme as for left and right, but with the vertical bit and the control's own up.
Obj<Selectable> Selectable::FindSelectableOnUp() {
    if (m_Navigation.m_Mode == Navigation::Mode::Explicit)
        return m_Navigation.m_SelectOnUp;
    if (int32_t(m_Navigation.m_Mode) & int32_t(Navigation::Mode::Vertical))
        return FindSelectable(transform()->rotation() * Vector3(0, 1, 0));
    return nullptr;
}
Obj<Selectable> Selectable::FindSelectableOnDown() {
    if (m_Navigation.m_Mode == Navigation::Mode::Explicit)
        return m_Navigation.m_SelectOnDown;
    if (int32_t(m_Navigation.m_Mode) & int32_t(Navigation::Mode::Vertical))
        return FindSelectable(transform()->rotation() * Vector3(0, -1, 0));
    return nullptr;
}

// A null or inactive target leaves the selection where it is. This matters for explicit targets,
// which the finders return without checking.
void Selectable::Navigate(const Ref<AxisEventData>& eventData, const Obj<Selectable>& sel) {
    if (Selectable* target = sel.Get())
        if (target->IsActive())
            eventData->set_selectedObject(target->gameObject());
}

void Selectable::OnMove(const Ref<AxisEventData>& eventData) {
    switch (eventData->moveDir) {
    case MoveDirection::Right: Navigate(eventData, FindSelectableOnRight()); break;
    case MoveDirection::Up: Navigate(eventData, FindSelectableOnUp()); break;
    case MoveDirection::Left: Navigate(eventData, FindSelectableOnLeft()); break;
    case MoveDirection::Down: Navigate(eventData, FindSelectableOnDown()); break;
    case MoveDirection::None: break;
    }
}

// The handler takes only the left button, and a control with navigation mode None can be pressed
// without becoming selected.
void Selectable::OnPointerDown(const Ref<PointerEventData>& eventData) {
    if (!IsLeft(eventData))
        return;
    // Selection needs an event system: without one the handle raises NullReferenceException.
    if (IsInteractable() && m_Navigation.m_Mode != Navigation::Mode::None)
        EventSystem::current()->SetSelectedGameObject(gameObject(), Ref<BaseEventData>(eventData.Get()));
    // Set even when the control is not interactable; the evaluation then shows the disabled look
    // instead of the pressed one.
    isPointerDown = true;
    EvaluateAndTransitionToSelectionState(Ref<BaseEventData>(eventData.Get()));
}
void Selectable::OnPointerUp(const Ref<PointerEventData>& eventData) {
    if (!IsLeft(eventData))
        return;
    isPointerDown = false;
    EvaluateAndTransitionToSelectionState(Ref<BaseEventData>(eventData.Get()));
}
// Enter and exit do not look at the button, unlike down and up.
void Selectable::OnPointerEnter(const Ref<PointerEventData>& eventData) {
    isPointerInside = true;
    EvaluateAndTransitionToSelectionState(Ref<BaseEventData>(eventData.Get()));
}
void Selectable::OnPointerExit(const Ref<PointerEventData>& eventData) {
    isPointerInside = false;
    EvaluateAndTransitionToSelectionState(Ref<BaseEventData>(eventData.Get()));
}
// Selection feeds into IsHighlighted, so keyboard or gamepad focus looks the same as hovering.
void Selectable::OnSelect(const Ref<BaseEventData>& eventData) {
    hasSelection = true;
    EvaluateAndTransitionToSelectionState(eventData);
}
void Selectable::OnDeselect(const Ref<BaseEventData>& eventData) {
    hasSelection = false;
    EvaluateAndTransitionToSelectionState(eventData);
}
void Selectable::Select() {
    const Obj<EventSystem> system = EventSystem::current();
    // A request made while the event system is in the middle of changing the selection is dropped,
    // so that selections do not nest.
    if (system->alreadySelecting())
        return;
    system->SetSelectedGameObject(gameObject());
}

// ---- Button -----------------------------------------------------------------------------------------------------

void Button::Press() {
    // Shared by click and submit, so neither can fire the event on an inactive or blocked button.
    if (!IsActive() || !IsInteractable())
        return;
    m_OnClick->Invoke();
}

void Button::OnPointerClick(const Ref<PointerEventData>& eventData) {
    if (!IsLeft(eventData))
        return;
    Press();
}

// A submit has no pointer release that would end the pressed look, so a coroutine ends it after
// the fade.
void Button::OnSubmit(const Ref<BaseEventData>&) {
    Press();
    // Checked again because a click listener may just have switched the button off, and a
    // coroutine should not be started on an inactive object.
    if (!IsActive() || !IsInteractable())
        return;
    // Shows the pressed look without storing it in m_CurrentSelectionState, which is what allows
    // OnFinishSubmit to return to the real state.
    DoStateTransition(SelectionState::Pressed, false);
    StartCoroutine(OnFinishSubmit());
}

// Counts unscaled time, so the look also returns while the game is paused. With a fade time of 0
// the loop does not run and the look returns at once.
IEnumerator Button::OnFinishSubmit() {
    const float fadeTime = colors().fadeDuration();
    float elapsedTime = 0.0f;
    while (elapsedTime < fadeTime) {
        elapsedTime += Time::unscaledDeltaTime();
        co_yield nullptr;
    }
    // The state is read only now, so a change of hover or selection during the wait is respected.
    DoStateTransition(currentSelectionState(), false);
}

// ---- Toggle and toggle group -----------------------------------------------------------------------------------

void Toggle::set_group(const Obj<ToggleGroup>& value) {
    SetToggleGroup(value, true);
    PlayEffect(true);
}

void Toggle::OnPointerClick(const Ref<PointerEventData>& eventData) {
    if (IsLeft(eventData))
        InternalToggle();
}

void Toggle::InternalToggle() {
    if (IsActive() && IsInteractable())
        Set(!m_IsOn, true);
}

// Registers with the stored group without replacing it, and shows the check mark at once instead
// of fading it in.
void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(m_Group, false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    // Passing null without storing it leaves the group's list but keeps m_Group, so the next
    // OnEnable can join again. This relies on IsActive being false by now; otherwise
    // SetToggleGroup would register the toggle straight away.
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

// Leaves the current group, optionally stores the new one, and registers with whatever m_Group now
// holds. Only active toggles are members, so a disabled toggle keeps its group without counting in
// it.
void Toggle::SetToggleGroup(const Obj<ToggleGroup>& newGroup, bool setMemberValue) {
    const Obj<ToggleGroup> previous = m_Group;
    if (ToggleGroup* group = m_Group.Get())
        group->UnregisterToggle(this);
    if (setMemberValue)
        m_Group = newGroup;
    if (ToggleGroup* group = m_Group.Get())
        if (IsActive())
            group->RegisterToggle(this);
    // A toggle that is on when it joins a different group switches the other members off. On a
    // plain enable the group is the same as before, so nothing is switched. Registration has to
    // come first, since NotifyToggleOn throws for a toggle it does not know.
    if (newGroup && !(newGroup == previous) && m_IsOn && IsActive())
        m_Group->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (m_IsOn == value)
        return;
    // Stored before the group is asked, so that AnyTogglesOn sees the new state of this toggle.
    m_IsOn = value;
    if (ToggleGroup* group = m_Group.Get()) {
        // Handles both switching on and a refused switch-off. If the only active toggle is clicked
        // in a group that does not allow switching off, m_IsOn has just become false, no other
        // member is on, and so it is set back to true. Listeners are still called then, with true.
        // When another member is on, switching this one off goes through.
        if (IsActive() && (m_IsOn || (!group->AnyTogglesOn() && !group->allowSwitchOff()))) {
            // Must be true before the notification: the other members are then switched off, and
            // their own check finds this toggle on and lets them go off.
            m_IsOn = true;
            group->NotifyToggleOn(this);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback)
        onValueChanged->Invoke(m_IsOn);
}

// The graphic is faded rather than hidden, so it stays active while the toggle is off.
void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic.Get())
        g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

// Registering twice has no effect, so a toggle appears at most once in the list.
void ToggleGroup::RegisterToggle(Toggle* toggle) {
    const Obj<Toggle> handle(toggle);
    if (std::find(m_Toggles.begin(), m_Toggles.end(), handle) == m_Toggles.end())
        m_Toggles.push_back(handle);
}

// A toggle that is not in the list is ignored, which SetToggleGroup relies on when it leaves a
// group it was not registered with.
void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    const Obj<Toggle> handle(toggle);
    auto it = std::find(m_Toggles.begin(), m_Toggles.end(), handle);
    if (it != m_Toggles.end())
        m_Toggles.erase(it);
}

// Switches off every other member. The toggle must be registered first; a null or foreign toggle
// raises an ArgumentException.
void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    const Obj<Toggle> handle(toggle);
    if (toggle == nullptr || !handle || std::find(m_Toggles.begin(), m_Toggles.end(), handle) == m_Toggles.end())
        throw System::ArgumentException(System::String(u"Toggle ") +
                                        (toggle != nullptr ? toggle->ToString() : System::String(u"null")) +
                                        System::String(u" is not part of ToggleGroup ") + ToString());
    // A copy: switching members off runs their listeners, which may change the membership.
    const std::vector<Obj<Toggle>> members = m_Toggles;
    for (const Obj<Toggle>& member : members)
        if (Toggle* t = member.Get())
            if (t != toggle)
                t->Set(false, true);
}

// Members whose object no longer exists are skipped.
bool ToggleGroup::AnyTogglesOn() const {
    for (const Obj<Toggle>& member : m_Toggles)
        if (Toggle* t = member.Get(); t != nullptr && t->isOn())
            return true;
    return false;
}

// Returns a sequence that reads the member list while it is walked instead of building a list of
// results. The const_cast is there only because the handle type refers to a non-const group.
ToggleGroup::ActiveToggleSequence ToggleGroup::ActiveToggles() const {
    return ActiveToggleSequence(Obj<ToggleGroup>(const_cast<ToggleGroup*>(this)));
}

Toggle* ToggleGroup::ActiveToggleSequence::iterator::operator*() const {
    return AtEnd() ? nullptr : m_Group->m_Toggles[m_Index].Get();
}
// A group that no longer exists ends the walk, just like running past the last member.
bool ToggleGroup::ActiveToggleSequence::iterator::AtEnd() const {
    const ToggleGroup* group = m_Group.Get();
    return group == nullptr || m_Index >= group->m_Toggles.size();
}
// Steps forward to the next member that exists and is on; if the current one qualifies, it stays
// where it is.
void ToggleGroup::ActiveToggleSequence::iterator::Settle() {
    while (!AtEnd()) {
        Toggle* t = m_Group->m_Toggles[m_Index].Get();
        if (t != nullptr && t->isOn())
            return;
        ++m_Index;
    }
}

// Allows switching off for the duration of the loop, because otherwise Toggle::Set would turn the
// last member on again. The loop uses a copy, since the listeners it runs may change the
// membership, and the old setting is put back afterwards.
void ToggleGroup::SetAllTogglesOff() {
    const bool oldAllowSwitchOff = m_AllowSwitchOff;
    m_AllowSwitchOff = true;
    const std::vector<Obj<Toggle>> members = m_Toggles;
    for (const Obj<Toggle>& member : members)
        if (Toggle* t = member.Get())
            t->Set(false, true);
    m_AllowSwitchOff = oldAllowSwitchOff;
}

// ---- Slider -----------------------------------------------------------------------------------------------------

float Slider::value() const { return m_WholeNumbers ? RoundHalfAway(m_Value) : m_Value; }

// Equal limits would mean dividing by zero, so they give 0. The rounded value is used: with limits
// 0 and 10 and whole numbers on, a stored 2.5 reads as 3 and gives 0.3.
float Slider::normalizedValue() const {
    if (Mathf::Approximately(m_MinValue, m_MaxValue))
        return 0.0f;
    return Mathf::InverseLerp(m_MinValue, m_MaxValue, value());
}

// Goes through Set, so whole numbers and the callback apply here as they do to a direct change of
// the value.
void Slider::set_normalizedValue(float v) { Set(Mathf::Lerp(m_MinValue, m_MaxValue, v), true); }

// The cached parents must be refreshed before the visuals, because UpdateVisuals decides by them
// whether there is a fill or a handle to place.
void Slider::set_fillRect(const Obj<RectTransform>& value) {
    if (SetPropertyUtility::SetClass(m_FillRect, value)) {
        UpdateCachedReferences();
        UpdateVisuals();
    }
}
void Slider::set_handleRect(const Obj<RectTransform>& value) {
    if (SetPropertyUtility::SetClass(m_HandleRect, value)) {
        UpdateCachedReferences();
        UpdateVisuals();
    }
}
void Slider::set_direction(Direction value) {
    if (SetPropertyUtility::SetStruct(m_Direction, value))
        UpdateVisuals();
}
namespace {
// Flips a control's own layout after a direction change: across the axes when the axis changed, along the new
// axis when the reversal changed.
void FlipForDirection(const Obj<RectTransform>& rect, bool axisChanged, bool reverseChanged, int32_t newAxis) {
    if (!rect)
        return;
    // Both flips can be needed for one change of direction. The axes are exchanged first, so the
    // second flip works on the new axis.
    if (axisChanged)
        RectTransformUtility::FlipLayoutAxes(rect, true, true);
    if (reverseChanged)
        RectTransformUtility::FlipLayoutOnAxis(rect, newAxis, true, true);
}
} // namespace

void Slider::SetDirection(Direction direction, bool includeRectLayouts) {
    // The old axis and reversal have to be read before set_direction overwrites the direction they
    // come from.
    const Axis oldAxis = axis();
    const bool oldReverse = reverseValue();
    set_direction(direction);
    if (includeRectLayouts)
        FlipForDirection(transform().As<RectTransform>(), axis() != oldAxis, reverseValue() != oldReverse,
                         int32_t(axis()));
}

// Set brings the value back inside the limits but returns early if it did not change, so the
// visuals are updated separately. With value 5 and limits 0 to 10, raising the minimum to 4 keeps
// the 5, yet its normalized position falls from 0.5 to about 0.17.
void Slider::set_minValue(float v) {
    if (SetPropertyUtility::SetStruct(m_MinValue, v)) {
        Set(m_Value, true);
        UpdateVisuals();
    }
}
void Slider::set_maxValue(float v) {
    if (SetPropertyUtility::SetStruct(m_MaxValue, v)) {
        Set(m_Value, true);
        UpdateVisuals();
    }
}
// Switching whole numbers on rounds the stored value itself, so the fraction does not return when
// they are switched off again.
void Slider::set_wholeNumbers(bool v) {
    if (SetPropertyUtility::SetStruct(m_WholeNumbers, v)) {
        Set(m_Value, true);
        UpdateVisuals();
    }
}

// The gate for value changes: clamps first, then rounds, and stops if the result equals the stored
// value. Visuals are updated before listeners run, so a listener sees the control in its new
// position.
void Slider::Set(float input, bool sendCallback) {
    float num = Mathf::Clamp(input, m_MinValue, m_MaxValue);
    if (m_WholeNumbers)
        num = RoundHalfAway(num);
    if (m_Value == num)
        return;
    m_Value = num;
    UpdateVisuals();
    if (sendCallback)
        m_OnValueChanged->Invoke(num);
}

// Anchors are relative to the parent, so the parent rect is what the slider measures and moves
// within. A missing fill or handle clears its container, which makes UpdateVisuals skip that part.
void Slider::UpdateCachedReferences() {
    if (RectTransform* fill = m_FillRect.Get()) {
        m_FillTransform = m_FillRect->transform();
        m_FillImage = fill->GetComponent<Image>();
        if (Obj<Transform> parent = fill->parent())
            m_FillContainerRect = parent->GetComponent<RectTransform>();
    } else {
        m_FillContainerRect = nullptr;
        m_FillImage = nullptr;
    }
    if (RectTransform* handle = m_HandleRect.Get()) {
        m_HandleTransform = m_HandleRect->transform();
        if (Obj<Transform> parent = handle->parent())
            m_HandleContainerRect = parent->GetComponent<RectTransform>();
    } else {
        m_HandleContainerRect = nullptr;
    }
}

// Turns the normalized value into anchors, so the parts keep their place when the control is
// resized.
void Slider::UpdateVisuals() {
    // Starts from an empty tracker, so a rect the slider no longer drives does not stay marked as
    // driven.
    m_Tracker.Clear();
    const float n = normalizedValue();
    const int32_t a = int32_t(axis());
    if (m_FillContainerRect) {
        Vector2 anchorMin(0, 0), anchorMax(1, 1);
        Image* image = m_FillImage.Get();
        // A filled image keeps its full rect and shows the value by its fill amount. Any other
        // fill is resized through one anchor: at 0.25 it covers 0 to 0.25, or 0.75 to 1 when
        // reversed.
        if (image != nullptr && image->type() == Image::Type::Filled)
            image->set_fillAmount(n);
        else if (reverseValue())
            (a == 0 ? anchorMin.x : anchorMin.y) = 1 - n;
        else
            (a == 0 ? anchorMax.x : anchorMax.y) = n;
        if (RectTransform* fill = m_FillRect.Get()) {
            m_Tracker.Add(Obj<Object>(this), m_FillRect, DrivenTransformProperties::Anchors);
            fill->set_anchorMin(anchorMin);
            fill->set_anchorMax(anchorMax);
        }
    }
    // Both anchors get the same position along the axis, so the handle keeps its own length there,
    // while across the axis it stretches over the container.
    if (m_HandleContainerRect) {
        Vector2 anchorMin(0, 0), anchorMax(1, 1);
        const float position = reverseValue() ? 1 - n : n;
        (a == 0 ? anchorMin.x : anchorMin.y) = position;
        (a == 0 ? anchorMax.x : anchorMax.y) = position;
        if (RectTransform* handle = m_HandleRect.Get()) {
            m_Tracker.Add(Obj<Object>(this), m_HandleRect, DrivenTransformProperties::Anchors);
            handle->set_anchorMin(anchorMin);
            handle->set_anchorMax(anchorMax);
        }
    }
}

// Checked on each drag event and not only at the press, so a slider that is blocked during a drag
// stops following the pointer.
bool Slider::MayDrag(const Ref<PointerEventData>& eventData) {
    return IsActive() && IsInteractable() && IsLeft(eventData);
}

// Maps the pointer to a value along the container of the handle, or along that of the fill when
// there is no handle.
void Slider::UpdateDrag(const Ref<PointerEventData>& eventData, const Obj<Camera>& cam) {
    Obj<RectTransform> clickRect = m_HandleContainerRect ? m_HandleContainerRect : m_FillContainerRect;
    RectTransform* rect = clickRect.Get();
    const int32_t a = int32_t(axis());
    if (rect == nullptr)
        return;
    const Rect r = rect->rect();
    const float size = a == 0 ? r.width() : r.height();
    // No room along the axis: nothing to divide by, the value stays.
    if (!(size > 0))
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, eventData->position, cam, local))
        return;
    // Subtracting the rect's corner makes the coordinate run from 0 to size, and m_Offset removes
    // the distance between the pointer and the point where the handle was grabbed.
    local = local - r.position() - m_Offset;
    // In a container 200 wide a coordinate of 50 gives 0.25, or 0.75 when reversed. Points outside
    // the container stop at the ends.
    const float f = Mathf::Clamp01((a == 0 ? local.x : local.y) / size);
    set_normalizedValue(reverseValue() ? 1 - f : f);
}

// A press on the handle only remembers where it was grabbed, so the value does not jump; a press
// elsewhere moves the value to the pointer at once.
void Slider::OnPointerDown(const Ref<PointerEventData>& eventData) {
    if (!MayDrag(eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // Cleared so that a press beside the handle is not shifted by an earlier grab.
    m_Offset = Vector2(0, 0);
    if (m_HandleContainerRect &&
        RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->position,
                                                           eventData->enterEventCamera())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect, eventData->position,
                                                                     eventData->pressEventCamera(), local))
            m_Offset = local;
    } else {
        UpdateDrag(eventData, eventData->pressEventCamera());
    }
}

void Slider::OnDrag(const Ref<PointerEventData>& eventData) {
    if (!MayDrag(eventData))
        return;
    UpdateDrag(eventData, eventData->pressEventCamera());
}

void Slider::OnMove(const Ref<AxisEventData>& eventData) {
    // A slider that cannot change its value passes the move on, so the user can still navigate
    // away from it.
    if (!IsActive() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    // A move along the slider's axis changes the value only if there is no neighbour to go to in
    // that direction; a move across the axis always navigates.
    const bool horizontal = axis() == Axis::Horizontal;
    switch (eventData->moveDir) {
    case MoveDirection::Left:
        // Left lowers the value, or raises it when the direction is reversed: from 5 with a step
        // of 1 it goes to 4, or to 6 if reversed. The handle moves left in both cases.
        if (horizontal && !FindSelectableOnLeft())
            Set(reverseValue() ? value() + stepSize() : value() - stepSize(), true);
        else
            Selectable::OnMove(eventData);
        break;
    case MoveDirection::Right:
        if (horizontal && !FindSelectableOnRight())
            Set(reverseValue() ? value() - stepSize() : value() + stepSize(), true);
        else
            Selectable::OnMove(eventData);
        break;
    case MoveDirection::Up:
        // Up and down follow the same rule for a vertical slider, with up raising the value unless
        // the direction is reversed.
        if (!horizontal && !FindSelectableOnUp())
            Set(reverseValue() ? value() - stepSize() : value() + stepSize(), true);
        else
            Selectable::OnMove(eventData);
        break;
    case MoveDirection::Down:
        if (!horizontal && !FindSelectableOnDown())
            Set(reverseValue() ? value() + stepSize() : value() - stepSize(), true);
        else
            Selectable::OnMove(eventData);
        break;
    case MoveDirection::None: break;
    }
}

// Automatic navigation along the slider's own axis is taken by value steps.
Obj<Selectable> Slider::FindSelectableOnLeft() {
    // Returning null tells OnMove that there is no neighbour, so it changes the value. In the
    // other modes the usual search decides.
    if (navigation().m_Mode == Navigation::Mode::Automatic && axis() == Axis::Horizontal)
        return nullptr;
    return Selectable::FindSelectableOnLeft();
}
Obj<Selectable> Slider::FindSelectableOnRight() {
    if (navigation().m_Mode == Navigation::Mode::Automatic && axis() == Axis::Horizontal)
        return nullptr;
    return Selectable::FindSelectableOnRight();
}
Obj<Selectable> Slider::FindSelectableOnUp() {
    if (navigation().m_Mode == Navigation::Mode::Automatic && axis() == Axis::Vertical)
        return nullptr;
    return Selectable::FindSelectableOnUp();
}
Obj<Selectable> Slider::FindSelectableOnDown() {
    if (navigation().m_Mode == Navigation::Mode::Automatic && axis() == Axis::Vertical)
        return nullptr;
    return Selectable::FindSelectableOnDown();
}

// References come first, since the visuals depend on them. Set corrects a stored value that lies
// outside the limits without telling listeners, and UpdateVisuals is still needed because Set
// returns early when the value was fine.
void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateCachedReferences();
    Set(m_Value, false);
    UpdateVisuals();
}

void Slider::OnDisable() {
    // Gives up the anchors marked as driven; UpdateVisuals in OnEnable takes them again.
    m_Tracker.Clear();
    Selectable::OnDisable();
}

// ---- Scrollbar --------------------------------------------------------------------------------------------------

float Scrollbar::value() const {
    // Steps are spread evenly with both ends included: with 5 steps a stored 0.4 becomes
    // round(1.6) / 4 = 0.5. A count of 0 or 1 means a continuous value and also avoids dividing by
    // zero.
    if (m_NumberOfSteps > 1)
        return RoundHalfAway(m_Value * float(m_NumberOfSteps - 1)) / float(m_NumberOfSteps - 1);
    return m_Value;
}

void Scrollbar::set_handleRect(const Obj<RectTransform>& value) {
    if (SetPropertyUtility::SetClass(m_HandleRect, value)) {
        UpdateCachedReferences();
        UpdateVisuals();
    }
}

void Scrollbar::set_direction(Direction value) {
    if (SetPropertyUtility::SetStruct(m_Direction, value))
        UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction, bool includeRectLayouts) {
    // Read before the setter for the same reason as in Slider::SetDirection.
    const bool oldVertical = vertical();
    const bool oldReverse = reverseValue();
    set_direction(direction);
    if (includeRectLayouts)
        FlipForDirection(transform().As<RectTransform>(), vertical() != oldVertical, reverseValue() != oldReverse,
                         vertical() ? 1 : 0);
}

// The size is the handle's share of the track, so it is held between 0 and 1.
void Scrollbar::set_size(float value) {
    if (SetPropertyUtility::SetStruct(m_Size, Mathf::Clamp01(value)))
        UpdateVisuals();
}

void Scrollbar::set_numberOfSteps(int32_t value) {
    if (SetPropertyUtility::SetStruct(m_NumberOfSteps, value)) {
        // The stored value is not rounded, so a new step count can change what value() returns,
        // and Set then informs the listeners.
        Set(m_Value, true);
        UpdateVisuals();
    }
}

// Stores the clamped input without rounding; the steps are applied on reading, and listeners
// receive the stepped value.
void Scrollbar::Set(float input, bool sendCallback) {
    const float previous = m_Value;
    m_Value = Mathf::Clamp01(input);
    if (previous == value())
        return;
    UpdateVisuals();
    if (sendCallback)
        m_OnValueChanged->Invoke(value());
}

void Scrollbar::UpdateCachedReferences() {
    // Cleared first, so that a handle that was removed or has no parent does not leave an old
    // container behind.
    m_ContainerRect = nullptr;
    if (RectTransform* handle = m_HandleRect.Get())
        if (Obj<Transform> parent = handle->parent())
            m_ContainerRect = parent->GetComponent<RectTransform>();
}

// Places the handle by two anchors that are m_Size apart. The value covers only the part of the
// track the handle leaves free: with size 0.2 and value 0.25 the movement is 0.25 * 0.8 = 0.2 and
// the handle spans 0.2 to 0.4, or 0.6 to 0.8 when reversed.
void Scrollbar::UpdateVisuals() {
    m_Tracker.Clear();
    RectTransform* handle = m_HandleRect.Get();
    if (!m_ContainerRect || handle == nullptr)
        return;
    m_Tracker.Add(Obj<Object>(this), m_HandleRect, DrivenTransformProperties::Anchors);
    Vector2 anchorMin(0, 0), anchorMax(1, 1);
    const float movement = value() * (1 - m_Size);
    float& lo = vertical() ? anchorMin.y : anchorMin.x;
    float& hi = vertical() ? anchorMax.y : anchorMax.x;
    if (reverseValue()) {
        lo = 1 - movement - m_Size;
        hi = 1 - movement;
    } else {
        lo = movement;
        hi = movement + m_Size;
    }
    handle->set_anchorMin(anchorMin);
    handle->set_anchorMax(anchorMax);
}

bool Scrollbar::MayDrag(const Ref<PointerEventData>& eventData) {
    return IsActive() && IsInteractable() && IsLeft(eventData);
}

void Scrollbar::OnBeginDrag(const Ref<PointerEventData>& eventData) {
    // Comes before the checks, so that paging by ClickRepeat ends as soon as a drag starts, even
    // one that is then refused.
    isPointerDownAndNotDragging = false;
    if (!MayDrag(eventData) || !m_ContainerRect)
        return;
    // Stays zero when the drag starts beside the handle, which centres the handle on the pointer.
    // Otherwise it holds the distance from the handle's centre to the grabbed point.
    m_Offset = Vector2(0, 0);
    Vector2 local;
    if (RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->position,
                                                           eventData->enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect, eventData->position,
                                                                 eventData->pressEventCamera(), local))
        m_Offset = local - m_HandleRect->rect().center();
}

void Scrollbar::OnDrag(const Ref<PointerEventData>& eventData) {
    if (!MayDrag(eventData) || !m_ContainerRect)
        return;
    UpdateDrag(eventData);
}

// Works out where the handle's lower corner should be and divides that by the free length of the
// track. For a track of 200 and size 0.25 the free length is 150; with the handle centre at 100
// and a handle 50 long the corner is at 75, which gives 0.5.
void Scrollbar::UpdateDrag(const Ref<PointerEventData>& eventData) {
    if (!IsLeft(eventData) || !m_ContainerRect)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(m_ContainerRect, eventData->position,
                                                                  eventData->pressEventCamera(), local))
        return;
    const Rect container = m_ContainerRect->rect();
    // The wanted centre of the handle, counted from the container's lower left corner.
    const Vector2 handleCenter = local - m_Offset - container.position();
    // Removing sizeDelta leaves the length spanned by the anchors, which is what UpdateVisuals
    // controls; padding on the handle would otherwise distort the value.
    const Vector2 handleSize = m_HandleRect->rect().size() - m_HandleRect->sizeDelta();
    const Vector2 corner(handleCenter.x - handleSize.x * 0.5f, handleCenter.y - handleSize.y * 0.5f);
    const float parentSize = vertical() ? container.height() : container.width();
    const float remaining = parentSize * (1 - m_Size);
    // A handle as long as its track (or a track without length) leaves no room to move.
    if (!(remaining > 0))
        return;
    switch (m_Direction) {
    // The reversed directions count from the far end, so their value is 1 minus the share. Set
    // clamps results beyond the ends of the track.
    case Direction::LeftToRight: Set(corner.x / remaining, true); break;
    case Direction::RightToLeft: Set(1 - corner.x / remaining, true); break;
    case Direction::BottomToTop: Set(corner.y / remaining, true); break;
    case Direction::TopToBottom: Set(1 - corner.y / remaining, true); break;
    }
}

void Scrollbar::OnPointerDown(const Ref<PointerEventData>& eventData) {
    if (!MayDrag(eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // Must be set before the coroutine starts, because ClickRepeat tests it ahead of its first
    // pass.
    isPointerDownAndNotDragging = true;
    m_PointerDownRepeat = StartCoroutine(ClickRepeat(eventData));
}

// While the button is held beside the handle, moves the value by one handle length per frame
// towards the pointer and pauses once the handle is under it. The event data is taken by value, so
// the coroutine keeps its own reference between frames.
IEnumerator Scrollbar::ClickRepeat(Ref<PointerEventData> eventData) {
    while (isPointerDownAndNotDragging) {
        Vector2 local;
        if (!RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->position,
                                                                eventData->enterEventCamera()) &&
            RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect, eventData->position,
                                                                     eventData->pressEventCamera(), local)) {
            // The coordinate is relative to the handle's pivot, so its sign tells on which side of
            // the handle the pointer is.
            const float axisCoordinate = vertical() ? local.y : local.x;
            // The comparison swaps the two cases for a reversed bar: a pointer to the right raises
            // the value of a left-to-right bar and lowers that of a right-to-left one.
            if ((axisCoordinate >= 0) != reverseValue())
                set_value(value() + m_Size);
            else
                set_value(value() - m_Size);
        }
        // Waits for the next frame; without it the loop would page through the whole track in one
        // go.
        co_yield WaitForEndOfFrame();
    }
    // The hold is over: stop the repeat this control holds (this one, or a newer one a second press started,
    // which would find the flag clear at its next pass anyway).
    if (m_PointerDownRepeat != nullptr) {
        const Ref<Coroutine> repeat = std::move(m_PointerDownRepeat);
        StopCoroutine(repeat);
    }
}

void Scrollbar::OnPointerUp(const Ref<PointerEventData>& eventData) {
    Selectable::OnPointerUp(eventData);
    // Cleared whichever button was released; ClickRepeat sees it at its next pass and ends.
    isPointerDownAndNotDragging = false;
}

// Follows the same rule as Slider::OnMove: along its own axis the bar takes a step if no neighbour
// exists there, and otherwise the move navigates.
void Scrollbar::OnMove(const Ref<AxisEventData>& eventData) {
    if (!IsActive() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    const bool horizontal = !vertical();
    switch (eventData->moveDir) {
    case MoveDirection::Left:
        if (horizontal && !FindSelectableOnLeft())
            Set(reverseValue() ? value() + stepSize() : value() - stepSize(), true);
        else
            Selectable::OnMove(eventData);
        break;
    case MoveDirection::Right:
        if (horizontal && !FindSelectableOnRight())
            Set(reverseValue() ? value() - stepSize() : value() + stepSize(), true);
        else
            Selectable::OnMove(eventData);
        break;
    case MoveDirection::Up:
        if (!horizontal && !FindSelectableOnUp())
            Set(reverseValue() ? value() - stepSize() : value() + stepSize(), true);
        else
            Selectable::OnMove(eventData);
        break;
    case MoveDirection::Down:
        if (!horizontal && !FindSelectableOnDown())
            Set(reverseValue() ? value() + stepSize() : value() - stepSize(), true);
        else
            Selectable::OnMove(eventData);
        break;
    case MoveDirection::None: break;
    }
}

// Same order as in Slider::OnEnable: parents first, then a silent correction of the stored value,
// then the visuals.
void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateCachedReferences();
    Set(m_Value, false);
    UpdateVisuals();
}

void Scrollbar::OnDisable() {
    m_Tracker.Clear();
    Selectable::OnDisable();
}

// As for the slider: automatic navigation along the scrollbar's own axis is taken by value steps.
Obj<Selectable> Scrollbar::FindSelectableOnLeft() {
    if (navigation().m_Mode == Navigation::Mode::Automatic && axis() == Axis::Horizontal)
        return nullptr;
    return Selectable::FindSelectableOnLeft();
}
Obj<Selectable> Scrollbar::FindSelectableOnRight() {
    if (navigation().m_Mode == Navigation::Mode::Automatic && axis() == Axis::Horizontal)
        return nullptr;
    return Selectable::FindSelectableOnRight();
}
Obj<Selectable> Scrollbar::FindSelectableOnUp() {
    // Only the bar's own axis is kept for value steps, so a vertical bar still navigates sideways
    // in automatic mode.
    if (navigation().m_Mode == Navigation::Mode::Automatic && axis() == Axis::Vertical)
        return nullptr;
    return Selectable::FindSelectableOnUp();
}
Obj<Selectable> Scrollbar::FindSelectableOnDown() {
    if (navigation().m_Mode == Navigation::Mode::Automatic && axis() == Axis::Vertical)
        return nullptr;
    return Selectable::FindSelectableOnDown();
}

// Every stored field of the controls in declaration order; the value records, the trigger names and the events are
// stored nested, so each is registered serializable.
TAVRO_REGISTER_SCRIPT_CLASS(Selectable, "TavroEngine.UI", kControlsAssembly) {
    klass.Field<&Selectable::m_Navigation>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Selectable::m_Transition>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Selectable::m_Colors>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Selectable::m_SpriteState>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Selectable::m_AnimationTriggers>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Selectable::m_Interactable>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Selectable::m_TargetGraphic>().Attribute("TavroEngine.SerializeField");
}
TAVRO_REGISTER_SCRIPT_CLASS(AnimationTriggers, "TavroEngine.UI", kControlsAssembly) {
    klass.Flags(kClassSerializable);
    klass.Field<&AnimationTriggers::m_NormalTrigger>().Attribute("TavroEngine.SerializeField");
    klass.Field<&AnimationTriggers::m_HighlightedTrigger>().Attribute("TavroEngine.SerializeField");
    klass.Field<&AnimationTriggers::m_PressedTrigger>().Attribute("TavroEngine.SerializeField");
    klass.Field<&AnimationTriggers::m_DisabledTrigger>().Attribute("TavroEngine.SerializeField");
}
TAVRO_REGISTER_SCRIPT_CLASS(Button, "TavroEngine.UI", kControlsAssembly) {
    klass.Field<&Button::m_OnClick>().Attribute("TavroEngine.SerializeField");
}
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(Button::ButtonClickedEvent, "TavroEngine.UI", "Button/ButtonClickedEvent",
                                  kControlsAssembly) {
    klass.Flags(kClassSerializable);
}
TAVRO_REGISTER_SCRIPT_CLASS(Toggle, "TavroEngine.UI", kControlsAssembly) {
    // This field, graphic and onValueChanged are registered without the SerializeField attribute
    // that the m_ fields carry.
    klass.Field<&Toggle::toggleTransition>();
    klass.Field<&Toggle::graphic>();
    klass.Field<&Toggle::m_Group>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Toggle::onValueChanged>();
    klass.Field<&Toggle::m_IsOn>().Attribute("TavroEngine.SerializeField");
}
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(Toggle::ToggleEvent, "TavroEngine.UI", "Toggle/ToggleEvent", kControlsAssembly) {
    klass.Flags(kClassSerializable);
}
TAVRO_REGISTER_SCRIPT_CLASS(ToggleGroup, "TavroEngine.UI", kControlsAssembly) {
    // The member list is not registered, because toggles add themselves in OnEnable and the list
    // is built again at run time.
    klass.Field<&ToggleGroup::m_AllowSwitchOff>().Attribute("TavroEngine.SerializeField");
}
TAVRO_REGISTER_SCRIPT_CLASS(Slider, "TavroEngine.UI", kControlsAssembly) {
    klass.Field<&Slider::m_FillRect>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Slider::m_HandleRect>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Slider::m_Direction>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Slider::m_MinValue>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Slider::m_MaxValue>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Slider::m_WholeNumbers>().Attribute("TavroEngine.SerializeField");
    // A loaded value may not fit the limits; OnEnable clamps it without raising the event.
    klass.Field<&Slider::m_Value>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Slider::m_OnValueChanged>().Attribute("TavroEngine.SerializeField");
}
TAVRO_REGISTER_SCRIPT_CLASS(Scrollbar, "TavroEngine.UI", kControlsAssembly) {
    klass.Field<&Scrollbar::m_HandleRect>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Scrollbar::m_Direction>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Scrollbar::m_Value>().Attribute("TavroEngine.SerializeField");
    // The size is stored as well, so a bar without a scroll rect to drive it keeps its handle
    // length.
    klass.Field<&Scrollbar::m_Size>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Scrollbar::m_NumberOfSteps>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Scrollbar::m_OnValueChanged>().Attribute("TavroEngine.SerializeField");
}
// The slash in the registered name separates the outer class from the nested one.
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(Scrollbar::ScrollEvent, "TavroEngine.UI", "Scrollbar/ScrollEvent", kControlsAssembly) {
    klass.Flags(kClassSerializable);
}
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(Slider::SliderEvent, "TavroEngine.UI", "Slider/SliderEvent", kControlsAssembly) {
    klass.Flags(kClassSerializable);
}

} // namespace TavroEngine::UI

// Registered outside the namespace, which is why the type is written with its full name here and
// in the registrations below.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::ColorBlock, "TavroEngine.UI", "ColorBlock", "TavroEngine.UI.dll") {
    using B = TavroEngine::UI::ColorBlock;
    klass.Flags(kClassSerializable);
    klass.Field<&B::m_NormalColor>().Attribute("TavroEngine.SerializeField");
    klass.Field<&B::m_HighlightedColor>().Attribute("TavroEngine.SerializeField");
    klass.Field<&B::m_PressedColor>().Attribute("TavroEngine.SerializeField");
    klass.Field<&B::m_DisabledColor>().Attribute("TavroEngine.SerializeField");
    klass.Field<&B::m_ColorMultiplier>().Attribute("TavroEngine.SerializeField");
    klass.Field<&B::m_FadeDuration>().Attribute("TavroEngine.SerializeField");
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::SpriteState, "TavroEngine.UI", "SpriteState",
                           "TavroEngine.UI.dll") {
    using S = TavroEngine::UI::SpriteState;
    klass.Flags(kClassSerializable);
    klass.Field<&S::m_HighlightedSprite>().Attribute("TavroEngine.SerializeField");
    klass.Field<&S::m_PressedSprite>().Attribute("TavroEngine.SerializeField");
    klass.Field<&S::m_DisabledSprite>().Attribute("TavroEngine.SerializeField");
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::Navigation, "TavroEngine.UI", "Navigation", "TavroEngine.UI.dll") {
    using N = TavroEngine::UI::Navigation;
    klass.Flags(kClassSerializable);
    // The four targets are read only in Explicit mode, but they are stored in every mode, so
    // switching modes does not lose them.
    klass.Field<&N::m_Mode>().Attribute("TavroEngine.SerializeField");
    klass.Field<&N::m_SelectOnUp>().Attribute("TavroEngine.SerializeField");
    klass.Field<&N::m_SelectOnDown>().Attribute("TavroEngine.SerializeField");
    klass.Field<&N::m_SelectOnLeft>().Attribute("TavroEngine.SerializeField");
    klass.Field<&N::m_SelectOnRight>().Attribute("TavroEngine.SerializeField");
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::Navigation::Mode, "TavroEngine.UI", "Navigation/Mode",
                           "TavroEngine.UI.dll") {
    using M = TavroEngine::UI::Navigation::Mode;
    klass.EnumValue("None", M::None).EnumValue("Horizontal", M::Horizontal).EnumValue("Vertical", M::Vertical);
    klass.EnumValue("Automatic", M::Automatic).EnumValue("Explicit", M::Explicit);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::Selectable::Transition, "TavroEngine.UI", "Selectable/Transition",
                           "TavroEngine.UI.dll") {
    using T = TavroEngine::UI::Selectable::Transition;
    klass.EnumValue("None", T::None).EnumValue("ColorTint", T::ColorTint).EnumValue("SpriteSwap", T::SpriteSwap);
    klass.EnumValue("Animation", T::Animation);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::Toggle::ToggleTransition, "TavroEngine.UI", "Toggle/ToggleTransition",
                           "TavroEngine.UI.dll") {
    using T = TavroEngine::UI::Toggle::ToggleTransition;
    klass.EnumValue("None", T::None).EnumValue("Fade", T::Fade);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::Slider::Direction, "TavroEngine.UI", "Slider/Direction",
                           "TavroEngine.UI.dll") {
    using D = TavroEngine::UI::Slider::Direction;
    klass.EnumValue("LeftToRight", D::LeftToRight).EnumValue("RightToLeft", D::RightToLeft);
    klass.EnumValue("BottomToTop", D::BottomToTop).EnumValue("TopToBottom", D::TopToBottom);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::Slider::Axis, "TavroEngine.UI", "Slider/Axis", "TavroEngine.UI.dll") {
    using A = TavroEngine::UI::Slider::Axis;
    klass.EnumValue("Horizontal", A::Horizontal).EnumValue("Vertical", A::Vertical);
}
// A type of its own next to Slider::Direction, although the value names are the same, so the two
// need separate registrations.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::Scrollbar::Direction, "TavroEngine.UI", "Scrollbar/Direction",
                           "TavroEngine.UI.dll") {
    using D = TavroEngine::UI::Scrollbar::Direction;
    klass.EnumValue("LeftToRight", D::LeftToRight).EnumValue("RightToLeft", D::RightToLeft);
    klass.EnumValue("BottomToTop", D::BottomToTop).EnumValue("TopToBottom", D::TopToBottom);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::Scrollbar::Axis, "TavroEngine.UI", "Scrollbar/Axis", "TavroEngine.UI.dll") {
    using A = TavroEngine::UI::Scrollbar::Axis;
    klass.EnumValue("Horizontal", A::Horizontal).EnumValue("Vertical", A::Vertical);
}
