#pragma once

#include "engine/core/object/base/ListNode.h"

class Animation;

// The legacy Animation components the player loop steps: one list updated once per frame, one in every fixed step
// (components that animate physics). A component adds itself to the list matching its setting and unlinks itself
// when it leaves. Main thread.
class AnimationManager {
public:
    AnimationManager() = default;
    ~AnimationManager();

    void Add(ListNode<Animation>& node, bool fixedStep);
    // One pass over the fixed-step list inside a fixed step, else over the frame list: each component keeps its
    // place; one that leaves during the pass is not visited again, one that joins waits for the next pass.
    void Update();
    // The pass over one list at the given time (for tests and the loop).
    void UpdateList(bool fixedStep, double time);

    List<Animation>& GetFrameList() { return m_FrameList; }
    List<Animation>& GetFixedList() { return m_FixedList; }

private:
    List<Animation> m_FrameList;
    List<Animation> m_FixedList;
};

// Creates the manager and puts its pass into the player loop's legacy animation slot; Release undoes it.
void CreateAnimationManager();
void ReleaseAnimationManager();
AnimationManager* GetAnimationManager();
