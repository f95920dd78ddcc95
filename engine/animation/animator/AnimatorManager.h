#pragma once

#include <cstdint>
#include <vector>


class Animator;
class JobScheduler;

// The animators the player loop drives: one list of animators updated with the frame (normal and unscaled-time
// modes), one updated in every fixed step (physics mode). Each list gets a move pass over all its animators, then a
// write pass over all of them; the loop's four animator slots call them (fixed move, fixed write, frame move, frame
// write). Main thread; the move pass hands each animator's controller evaluation to the job scheduler (one job per
// animator) and runs events and root motion on the main thread once every job has finished. The write pass
// (WriteAnimators) does the same with the human retargeting, IK and write-back into the transforms, in batches
// with a wait after each; "OnAnimatorIK", the transforms' change messages and the property writes run on the main
// thread between and after them.
class AnimatorManager {
public:
    virtual ~AnimatorManager();
    // Joins the list of the animator's update mode (physics: the physics list, any other: the normal list) when it
    // is enabled, its game object is active and it has a controller reference; the animator records its place.
    void AddAnimator(Animator& animator);
    // Leaves whichever list the animator is in: the list's last animator takes its place.
    void RemoveAnimator(Animator& animator);
    // The loop's four animator slots.
    virtual void FixedMovePass();
    virtual void FixedWritePass();
    virtual void MovePass();
    virtual void WritePass();
    // Both passes over one list with the given delta time (tests, benchmarks).
    void Update(bool physics, float deltaTime);
    const std::vector<Animator*>& GetList(bool physics) const { return physics ? m_PhysicsList : m_NormalList; }
    // Tests: a scheduler to use instead of the engine's (null: the engine's, or none).
    void SetJobScheduler(JobScheduler* scheduler) { m_Scheduler = scheduler; }

private:
    void Move(bool physics, const float* deltaTime);
    void Write(bool physics, float deltaTime);
    void TakeSnapshot(bool physics);
    void RunMoveJobs();

    std::vector<Animator*> m_NormalList;
    std::vector<Animator*> m_PhysicsList;
    JobScheduler* m_Scheduler = nullptr;
    std::vector<int32_t> m_Snapshot;   // instance IDs of the list a pass walks
    std::vector<int32_t> m_Batch;      // instance IDs of the animators evaluated in this move pass
    std::vector<Animator*> m_BatchAnimators;
    std::vector<int32_t> m_JobResults;
    std::vector<Animator*> m_WriteList;
};

// The write pass over a list of animators (those not bound or not visible are left out). Batches, each one job per
// animator on the scheduler (null, or a batch of one: run at once on the caller) with a wait after it: over the
// human avatars the retargeting, the IK and the write-back; then for each layer index up to the largest layer count
// "OnAnimatorIK" on the main thread (for every human avatar whose layer has the IK pass) and again a batch of IK and
// of write-backs; then a batch of write-backs over all (each runs only when still asked for); then on the main
// thread each animator's changes, exposed transforms and properties (Animator::EndWrite). A script that destroys or
// unbinds an animator takes it out of the rest of the pass. When an animator lies inside another's hierarchy (the
// two may write the same transforms), the write-backs run one after the other on the caller, in list order.
// deltaTime is the pass's: a write with time ends each animator's first evaluation.
void WriteAnimators(Animator* const* animators, size_t count, JobScheduler* scheduler, float deltaTime);

void CreateAnimatorManager();
void ReleaseAnimatorManager();
AnimatorManager* GetAnimatorManager();
