#pragma once

#include "engine/core/object/ListNode.h"

class Animator;

// The animators the player loop drives: one list of animators updated with the frame (normal and unscaled-time
// modes), one updated in every fixed step (physics mode). Each list gets a move pass over all its animators, then a
// write pass over all of them; the loop's four animator slots call them (fixed move, fixed write, frame move, frame
// write). Main thread.
class AnimatorManager {
public:
    ~AnimatorManager();
    void Add(ListNode<Animator>& node, bool physics);
    void MovePass(bool physics);
    void WritePass(bool physics);
    // Both passes over one list with the given delta time (tests, benchmarks).
    void Update(bool physics, float deltaTime);
    List<Animator>& GetList(bool physics) { return physics ? m_PhysicsList : m_NormalList; }

private:
    List<Animator> m_NormalList;
    List<Animator> m_PhysicsList;
};

void CreateAnimatorManager();
void ReleaseAnimatorManager();
AnimatorManager* GetAnimatorManager();
