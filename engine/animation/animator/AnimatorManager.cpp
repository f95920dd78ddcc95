#include "engine/animation/animator/AnimatorManager.h"

#include "engine/animation/animator/Animator.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/TimeManager.h"

namespace {

AnimatorManager* g_AnimatorManager = nullptr;

float DeltaTimeFor(const Animator& animator) {
    TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr) return 0.0f;
    switch (animator.GetUpdateMode()) {
    case Animator::kAnimatePhysics: return time->GetFixedDeltaTime();
    case Animator::kUnscaledTime: return static_cast<float>(time->GetUnscaledDeltaTime());
    default: return time->GetDeltaTime();
    }
}

// Visits every animator of the list once; one that leaves during the pass is not visited again, one that joins
// waits for the next pass.
template <class Fn> void ForEachAnimator(List<Animator>& list, Fn fn) {
    List<Animator> pending;
    pending.append(list);
    while (!pending.empty()) {
        ListNode<Animator>* node = pending.begin();
        list.push_back(*node);
        fn(*node->GetData());
    }
}

void FixedMove() { if (g_AnimatorManager) g_AnimatorManager->MovePass(true); }
void FixedWrite() { if (g_AnimatorManager) g_AnimatorManager->WritePass(true); }
void FrameMove() { if (g_AnimatorManager) g_AnimatorManager->MovePass(false); }
void FrameWrite() { if (g_AnimatorManager) g_AnimatorManager->WritePass(false); }

} // namespace

AnimatorManager::~AnimatorManager() {
    m_NormalList.clear();
    m_PhysicsList.clear();
}

void AnimatorManager::Add(ListNode<Animator>& node, bool physics) { GetList(physics).push_back(node); }

void AnimatorManager::MovePass(bool physics) {
    ForEachAnimator(GetList(physics), [](Animator& animator) { animator.MovePass(DeltaTimeFor(animator)); });
}

void AnimatorManager::WritePass(bool physics) {
    ForEachAnimator(GetList(physics), [](Animator& animator) { animator.WritePass(); });
}

void AnimatorManager::Update(bool physics, float deltaTime) {
    ForEachAnimator(GetList(physics), [deltaTime](Animator& animator) { animator.MovePass(deltaTime); });
    WritePass(physics);
}

void CreateAnimatorManager() {
    if (g_AnimatorManager != nullptr) return;
    g_AnimatorManager = new AnimatorManager();
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.slots[ModuleCallbacks::kAnimatorFixedFirstPass] = &FixedMove;
    callbacks.slots[ModuleCallbacks::kAnimatorFixedSecondPass] = &FixedWrite;
    callbacks.slots[ModuleCallbacks::kAnimatorFirstPass] = &FrameMove;
    callbacks.slots[ModuleCallbacks::kAnimatorSecondPass] = &FrameWrite;
}

void ReleaseAnimatorManager() {
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.slots[ModuleCallbacks::kAnimatorFixedFirstPass] = nullptr;
    callbacks.slots[ModuleCallbacks::kAnimatorFixedSecondPass] = nullptr;
    callbacks.slots[ModuleCallbacks::kAnimatorFirstPass] = nullptr;
    callbacks.slots[ModuleCallbacks::kAnimatorSecondPass] = nullptr;
    delete g_AnimatorManager;
    g_AnimatorManager = nullptr;
}

AnimatorManager* GetAnimatorManager() { return g_AnimatorManager; }
