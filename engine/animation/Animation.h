#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/CurveTargetResolver.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ListNode.h"
#include "engine/core/object/base/PPtr.h"

class AnimationClip;
class AnimationState;
class Renderer;
class Transform;

// The legacy clip player: a behaviour holding a list of legacy clips, one AnimationState per clip (plus queued
// clones), which it plays, cross-fades and queues, and whose blended result it writes into the transforms, fields and
// other properties of its hierarchy. The animation manager steps it once per frame (or per fixed step with
// m_AnimatePhysics); scripts drive it through its playback calls. Main thread; event handlers run inside
// UpdateAnimation and may call any playback operation on the same component, so the state list is walked by index.
class Animation : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(Animation, Behaviour, 111, false)

public:
    enum PlayMode { kStopSameLayer = 0, kQueuePlay = 1, kStopAll = 4 };
    enum QueueMode { kCompleteOthers = 0, kPlayNow = 2 };
    enum CullingType { kAlwaysAnimate = 0, kBasedOnRenderers = 1 };

    Animation(MemLabelId label, ObjectCreationMode mode);
    ~Animation() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    static const char* GetTypeString() { return "Animation"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // States (built from the clip list on first use).
    void BuildAnimationStates();
    AnimationState* GetState(const std::string& name);
    AnimationState* GetStateAtIndex(int index);
    int GetStateCount();
    AnimationState* FindStateByClip(AnimationClip* clip);
    // firstFrame and lastFrame at their extremes mean the whole clip.
    void AddClip(AnimationClip* clip, const std::string& name, int firstFrame = INT32_MIN, int lastFrame = INT32_MAX,
                 bool addLoopFrame = false);
    void RemoveClip(const std::string& name);
    int GetClipCount() const { return int(m_Animations.size()); }

    // Playback.
    bool Play(const std::string& name, int playMode = kStopSameLayer);
    void Play(AnimationState& state, int playMode = kStopSameLayer);
    bool PlayDefaultAnimation(int playMode);
    void CrossFade(const std::string& name, float fadeLength, int playMode = kStopSameLayer);
    void CrossFade(AnimationState& state, float fadeLength, int playMode, bool clearQueue);
    AnimationState* QueueCrossFade(const std::string& name, float fadeLength, int queueMode, int playMode);
    AnimationState* QueueCrossFade(AnimationState& state, float fadeLength, int queueMode, int playMode);
    void Stop();
    void Stop(const std::string& name);
    void Rewind();
    bool IsPlaying();
    bool IsPlaying(const std::string& name);
    void Sample();
    void SetWrapMode(int mode);
    int GetWrapMode() const { return m_WrapMode; }
    void SetCullingType(int type);
    int GetCullingType() const { return m_CullingType; }
    // Culling by renderers: the first renderer of every game object of the hierarchy is watched through its object
    // events (became visible, became invisible, destroyed); the component is in a manager list only while one of them
    // is visible in the scene.
    void RebuildCullingRenderers();
    void CheckRendererVisibility();
    void SetVisible(bool visible);
    bool IsVisible() const { return m_Visible; }
    const std::vector<Renderer*>& GetCullingRenderers() const { return m_CullingRenderers; }
    void UpdateAnimation(double time);

    AnimationClip* GetClip() const { return m_Animation.Get(); }
    void SetClip(AnimationClip* clip) { m_Animation = clip; }
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetAnimatePhysics(bool animatePhysics);

    // Bindings and blending.
    void RebuildBoundCurves();
    void CheckBoundCurves();
    const std::vector<BoundCurveSlot>& GetBoundCurves() const { return m_BoundCurves; }
    const std::vector<Transform*>& GetAffectedTransforms() const { return m_AffectedTransforms; }
    uint32_t GetAffectedTransformMask() const { return m_AffectedTransformMask; }

    ListNode<Animation>& GetManagerNode() { return m_AnimationManagerNode; }

    // The key hash of a curve (path, attribute): never 0 or 1.
    static uint32_t CurveKeyHash(const char* path, const char* attribute);

private:
    struct QueuedEntry {
        int playMode;
        float fadeLength;
        AnimationState* state;
    };
    void DeleteStates();
    void ClearCullingRenderers();
    static void CullingRendererEvent(void* user, Object* renderer, int eventType);
    void SampleInternal();
    bool UpdateActiveStates();
    void BlendActiveStates();
    void BlendAllStates();
    void ApplyAdditiveStates();
    void SendTransformChanged();
    void SortStates();
    void ProcessQueue(bool& needsBlend);
    AnimationState* CloneState(AnimationState& source);
    bool ContainsState(const AnimationState* state) const;
    int DefaultWrapModeFor(const AnimationClip& clip) const;
    double CurrentTime() const;
    void WriteSlot(BoundCurveSlot& slot, const AnimationState* const* states, const float* weights, int count,
                   size_t slotIndex, bool masked, Object*& lastNotified);

    int32_t m_WrapMode = 0;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    bool m_Visible = false;
    int32_t m_CullingType = kAlwaysAnimate;
    std::vector<Transform*> m_AffectedTransforms;
    uint32_t m_AffectedTransformMask = 0;
    std::vector<Renderer*> m_CullingRenderers;
    std::vector<BoundCurveSlot> m_BoundCurves;
    std::vector<AnimationState*> m_AnimationStates;
    AnimationState* m_ActiveAnimationStates[32] = {};
    int32_t m_ActiveAnimationStatesSize = 0;
    uint32_t m_DirtyMask = 0;
    ListNode<Animation> m_AnimationManagerNode;
    PPtr<AnimationClip> m_Animation;
    std::vector<PPtr<AnimationClip>> m_Animations;
    std::vector<QueuedEntry> m_Queued;
};
