#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/base/ListNode.h"

class Animator;
class JobScheduler;

// The animators the player loop drives: one list of animators updated with the frame (normal and unscaled-time
// modes), one updated in every fixed step (physics mode). Each list gets a move pass over all its animators, then a
// write pass over all of them; the loop's four animator slots call them (fixed move, fixed write, frame move, frame
// write). Main thread; the move pass hands each animator's controller evaluation to the job scheduler (one job per
// animator) and runs events and root motion on the main thread once every job has finished. The write pass stays
// on the main thread: transform setters notify at once, and scripts ("OnAnimatorIK") run there.
class AnimatorManager {
public:
    ~AnimatorManager();
    void Add(ListNode<Animator>& node, bool physics);
    void MovePass(bool physics);
    void WritePass(bool physics);
    // Both passes over one list with the given delta time (tests, benchmarks).
    void Update(bool physics, float deltaTime);
    List<Animator>& GetList(bool physics) { return physics ? m_PhysicsList : m_NormalList; }
    // Tests: a scheduler to use instead of the engine's (null: the engine's, or none).
    void SetJobScheduler(JobScheduler* scheduler) { m_Scheduler = scheduler; }

private:
    void Move(bool physics, const float* deltaTime);
    void RunMoveJobs();

    List<Animator> m_NormalList;
    List<Animator> m_PhysicsList;
    JobScheduler* m_Scheduler = nullptr;
    std::vector<int32_t> m_Batch;      // instance IDs of the animators evaluated in this move pass
    std::vector<Animator*> m_BatchAnimators;
    std::vector<int32_t> m_JobResults;
};

void CreateAnimatorManager();
void ReleaseAnimatorManager();
AnimatorManager* GetAnimatorManager();
