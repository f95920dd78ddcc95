/*
 * Steps the legacy Animation components from the player loop and connects the rest of the engine
 * to their states. CreateAnimationManager installs one global manager, a provider that copies
 * state records in and out by index, a callback for changed clips and two loop slots;
 * ReleaseAnimationManager takes them all away again. Both slots run the same Update, which picks
 * the fixed or the frame list by asking the time manager where the loop stands.
 */
#include "engine/animation/AnimationManager.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/object/hooks/IAnimationStateNetworkProvider.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/TimeManager.h"

namespace {

AnimationManager* g_AnimationManager = nullptr;

void AnimationManagerUpdate() {
    if (g_AnimationManager != nullptr)
        g_AnimationManager->Update();
}

// A clip changed (new range and events for its states) or is going away (its states drop it).
void AnimationStateDidModifyClip(AnimationClip* clip, ClipUserList& users) {
    // The next node is read before the call because OnClipModified with a null clip unlinks the
    // node being visited.
    ClipUserNode* node = users.head.next;
    while (node != &users.head && node != nullptr) {
        ClipUserNode* next = node->next;
        node->state->OnClipModified(clip);
        node = next;
    }
    if (clip == nullptr) {
        while (!users.empty())
            users.head.next->Unlink();
    }
}

class AnimationStateNetworkProvider : public IAnimationStateNetworkProvider {
public:
    int GetAnimationStateCount(Object& animation) override {
        return static_cast<Animation&>(animation).GetStateCount();
    }
    void GetAnimationStates(Object& object, AnimationStateNetworkRecord* records, int count) override {
        Animation& animation = static_cast<Animation&>(object);
        // The smaller count bounds both arrays, so records beyond the component's states are left
        // untouched. Records match states by index alone, which means both ends need the same
        // state order.
        const int n = std::min(count, animation.GetStateCount());
        for (int i = 0; i < n; ++i) {
            const AnimationState& state = *animation.GetStateAtIndex(i);
            records[i].enabled = state.IsEnabled() ? 1 : 0;
            records[i].weight = state.GetWeight();
            records[i].time = state.GetTime();
        }
    }
    void SetAnimationStates(Object& object, const AnimationStateNetworkRecord* records, int count) override {
        Animation& animation = static_cast<Animation&>(object);
        const int n = std::min(count, animation.GetStateCount());
        for (int i = 0; i < n; ++i) {
            AnimationState& state = *animation.GetStateAtIndex(i);
            state.SetEnabled(records[i].enabled != 0);
            state.SetWeight(records[i].weight);
            // SetTime also rewraps the time and marks the event cursor for a new search, so events
            // between the old and the new time do not fire.
            state.SetTime(records[i].time);
        }
    }
};

} // namespace

AnimationManager::~AnimationManager() {
    m_FrameList.clear();
    m_FixedList.clear();
}

void AnimationManager::Add(ListNode<Animation>& node, bool fixedStep) {
    (fixedStep ? m_FixedList : m_FrameList).push_back(node);
}

void AnimationManager::Update() {
    // Without a time manager the frame list is stepped.
    TimeManager* time = GetTimeManagerPtr();
    const bool fixed = time != nullptr && time->IsInFixedStep();
    UpdateList(fixed, GetGameTime());
}

void AnimationManager::UpdateList(bool fixedStep, double time) {
    List<Animation>& list = fixedStep ? m_FixedList : m_FrameList;
    // Each node returns to its own list before its component is updated. A component can therefore
    // unlink itself during the update, and one added meanwhile lands in the list, not in pending,
    // and waits for the next pass.
    List<Animation> pending;
    pending.append(list);
    while (!pending.empty()) {
        ListNode<Animation>* node = pending.begin();
        list.push_back(*node);
        node->GetData()->UpdateAnimation(time);
    }
}

void CreateAnimationManager() {
    if (g_AnimationManager != nullptr)
        return;
    g_AnimationManager = new AnimationManager();
    SetIAnimationStateNetworkProvider(new AnimationStateNetworkProvider());
    SetDidModifyClipCallback(&AnimationStateDidModifyClip);
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.slots[ModuleCallbacks::kLegacyAnimationUnused] = &AnimationManagerUpdate;
    callbacks.slots[ModuleCallbacks::kLegacyAnimationUpdate] = &AnimationManagerUpdate;
}

void ReleaseAnimationManager() {
    // The callback and both slots are cleared before the delete, so neither can reach a manager
    // that is gone.
    SetDidModifyClipCallback(nullptr);
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.slots[ModuleCallbacks::kLegacyAnimationUnused] = nullptr;
    callbacks.slots[ModuleCallbacks::kLegacyAnimationUpdate] = nullptr;
    delete g_AnimationManager;
    g_AnimationManager = nullptr;
    // The provider was allocated in CreateAnimationManager and is deleted here, before its pointer
    // is cleared.
    delete GetIAnimationStateNetworkProvider();
    SetIAnimationStateNetworkProvider(nullptr);
}

AnimationManager* GetAnimationManager() {
    return g_AnimationManager;
}
