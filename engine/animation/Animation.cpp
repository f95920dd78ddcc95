/*
 * Plays legacy clips on a game object: it keeps states for its clips, advances their times and
 * blends their curves into the object's hierarchy. Cross-fading only changes the states and the
 * queue; the pose is written later, when UpdateAnimation or Sample reaches SampleInternal. There
 * the curves of the clips are merged into a list of distinct bound slots, and each state holds a
 * curve table indexed like that list, so both are rebuilt together. Dirty bits request that
 * rebuild or a re-sort, and an active count of 0 makes the slots' state masks be recomputed. The
 * component owns its states; the queue and the active list hold plain pointers to them.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <unordered_map>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurveRange.h"
#include "engine/animation/AnimationManager.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/base/InstanceIDTable.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTreeTransfer.h"

namespace {

// States at or below this weight are left out of blending, and a weight total at or below it is
// not divided by.
constexpr float kBlendWeightThreshold = 0.0001f;
// Fades of this length or shorter are carried out as an immediate switch.
constexpr float kFadeLengthThreshold = 0.001f;
// Equals the number of bits in a slot's 32-bit state mask; raising it requires a wider mask.
constexpr int kMaxActiveStates = 32;

// Blend mode 0 states share the weights of a slot; mode 1 states are added on top afterwards by
// ApplyAdditiveStates.
bool TakesPartInBlend(const AnimationState& state) {
    return state.GetClip() != nullptr && state.IsEnabled() && state.GetWeight() > kBlendWeightThreshold &&
           state.GetBlendMode() == 0;
}

bool IsAdditive(const AnimationState& state) {
    return state.GetClip() != nullptr && state.IsEnabled() && state.GetWeight() > kBlendWeightThreshold &&
           state.GetBlendMode() == 1;
}

// kStopAll is tested as a bit, so a play mode containing it reaches the states of every layer;
// otherwise only those of the given layer match.
bool OnLayer(const AnimationState& state, int playMode, int layer) {
    return (playMode & Animation::kStopAll) != 0 || state.GetLayer() == layer;
}

// Shifts in four bits per character and folds the top four bits back, so the result stays below
// 2^28. "ab" gives 0x61, then 0x610 + 0x62 = 0x672; an empty string gives 0. The cast to int8_t
// makes bytes above 127 hash alike whether char is signed or not.
uint32_t NameHash(const char* text) {
    uint32_t h = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        h = (h << 4) + uint32_t(int32_t(int8_t(*c)));
        const uint32_t g = h & 0xF0000000u;
        h ^= g ^ (g >> 24);
    }
    return h;
}

// Identifies one animated property. The strings are borrowed from the clip's curve records, so a
// key must not outlive them or survive a change to them.
struct CurveKey {
    const char* path;
    int32_t classID;
    const char* attribute;
    Object* script;
    uint32_t hash;
    // The hash covers just path and attribute, so curves that differ in class or script share it
    // and are told apart here. Comparing it first rejects most unequal keys before the string
    // compares.
    bool operator==(const CurveKey& other) const {
        return hash == other.hash && classID == other.classID && std::strcmp(path, other.path) == 0 &&
               std::strcmp(attribute, other.attribute) == 0 && script == other.script;
    }
};
struct CurveKeyHasher {
    size_t operator()(const CurveKey& key) const { return key.hash; }
};
using CurveKeySet = std::unordered_map<CurveKey, int, CurveKeyHasher>;

template <class Record>
CurveKey KeyOf(Record& record, int32_t classID, const char* attribute, Object* script) {
    // 0 marks a hash not yet computed. CurveKeyHash returns 2 or more, so a stored result is not
    // mistaken for that mark, and later visits of the record reuse it.
    if (record.hash == 0)
        record.hash = Animation::CurveKeyHash(record.path.c_str(), attribute);
    return CurveKey{record.path.c_str(), classID, attribute, script, record.hash};
}

CurveKey FloatKeyOf(FloatCurve& record) {
    // Only class 114 curves carry a script in their key, which separates equally named fields of
    // different scripts on one object.
    Object* script = record.classID == 114 ? PPtrResolve(record.script.instanceID) : nullptr;
    return KeyOf(record, record.classID, record.attribute.c_str(), script);
}

// Visits the curves of a clip in binding order: rotations, positions, scales, floats.
template <class Visit> void ForEachClipCurve(AnimationClip& clip, Visit&& visit) {
    // The curve goes out as an untyped pointer because its type differs between the lists.
    // WriteSlot and ApplyAdditiveStates cast it back according to the slot's kind, so kind and
    // curve type must agree.
    for (auto& record : clip.m_RotationCurves)
        visit(KeyOf(record, 4, "m_LocalRotation", nullptr), static_cast<const void*>(&record.curve),
              record.curve.GetKeyCount());
    for (auto& record : clip.m_PositionCurves)
        visit(KeyOf(record, 4, "m_LocalPosition", nullptr), static_cast<const void*>(&record.curve),
              record.curve.GetKeyCount());
    for (auto& record : clip.m_ScaleCurves)
        visit(KeyOf(record, 4, "m_LocalScale", nullptr), static_cast<const void*>(&record.curve),
              record.curve.GetKeyCount());
    for (auto& record : clip.m_FloatCurves)
        visit(FloatKeyOf(record), static_cast<const void*>(&record.curve), record.curve.GetKeyCount());
}

// A weighted sum of rotations can shrink towards zero; below 0.00001 the identity is returned
// instead of dividing by a tiny length.
Quaternionf NormalizedOrIdentity(const Quaternionf& q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length < 0.00001f)
        return Quaternionf(0, 0, 0, 1);
    return Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
}

// Quaternion product p * q, which applies q first and then p. The order matters to
// ApplyAdditiveStates.
Quaternionf Multiply(const Quaternionf& p, const Quaternionf& q) {
    return Quaternionf(p.w * q.x + q.w * p.x + (p.y * q.z - p.z * q.y), p.w * q.y + q.w * p.y + (p.z * q.x - p.x * q.z),
                       p.w * q.z + q.w * p.z + (p.x * q.y - p.y * q.x),
                       p.w * q.w - (p.x * q.x + p.y * q.y + p.z * q.z));
}

// The weight rule: groups of consecutive members by layer, a higher group taking its share first, then
// normalisation to a sum of 1 (all 0 when the total is negligible). A group's members lie in one index range, so
// each group is scaled as soon as the next one opens: nothing is allocated per call.
template <class IsMember>
void ComputeStateWeights(const AnimationState* const* states, int count, IsMember&& isMember, float* weights) {
    if (count <= 0)
        return;
    // remaining is the share of the total weight that the groups closed so far have left over.
    float remaining = 1.0f, groupSum = 0.0f;
    int groupStart = 0;
    const auto closeGroup = [&](int end) {
        // The divisor is at least 1, so a weak group is not boosted here. Two members of weight 1
        // sum to 2 and get 0.5 each; a lone member of weight 0.25 keeps 0.25 and leaves 0.75 for
        // the next group.
        const float factor = remaining / std::max(groupSum, 1.0f);
        for (int j = groupStart; j < end; ++j)
            weights[j] *= factor;
        // A group sum of 1 or more leaves nothing for later groups: for a sum of 2, 1 - 2 = -1 is
        // raised to 0.
        const float next = remaining - remaining * groupSum;
        remaining = next > 0.0f ? next : 0.0f;
    };
    int previousLayer = states[0]->GetLayer();
    for (int i = 0; i < count; ++i) {
        const AnimationState& state = *states[i];
        if (isMember(i)) {
            if (state.GetLayer() != previousLayer) {
                closeGroup(i);
                groupStart = i;
                groupSum = 0.0f;
            }
            groupSum += state.GetWeight();
            weights[i] = state.GetWeight();
        } else {
            weights[i] = 0.0f; // scaled with whichever group it lies in, and stays 0
        }
        previousLayer = state.GetLayer();
    }
    closeGroup(count);
    // The final scaling makes the weights sum to 1 even if the groups did not use up the whole
    // share: a lone state of weight 0.5 ends with 1, so a value is not pulled towards zero during
    // a fade-in.
    float total = 0.0f;
    for (int i = 0; i < count; ++i)
        total += weights[i];
    const float scale = total > kBlendWeightThreshold ? 1.0f / total : 0.0f;
    for (int i = 0; i < count; ++i)
        weights[i] = total > kBlendWeightThreshold ? weights[i] * scale : 0.0f;
}

// The weight rule over the active states that the 32-bit membership mask names.
void ComputeMaskedStateWeights(const AnimationState* const* states, int count, uint32_t mask, float* weights) {
    // The shift is defined for j up to 31, which holds because the active list ends at
    // kMaxActiveStates.
    ComputeStateWeights(states, count, [mask](int j) { return (mask & (1u << j)) != 0; }, weights);
}

// The weight rule over the whole state list, for one slot: the states that take part and have a curve for it.
void ComputeSlotStateWeights(const AnimationState* const* states, int count, size_t slot, float* weights) {
    // A state without a curve for the slot does not dilute it: of two states with weight 0.5, if
    // one animates the slot, that one gets weight 1.
    ComputeStateWeights(
        states, count,
        [&](int j) {
            return TakesPartInBlend(*states[j]) && states[j]->GetCurves() != nullptr &&
                   states[j]->GetCurves()[slot] != nullptr;
        },
        weights);
}

// Per-step scratch arrays: on the stack while 4 x count + 15 stays below 2,000 bytes (up to 496 entries, more states
// than a component has in practice), else from the temporary label; never one allocation per step below that.
template <class T> class StepScratch {
public:
    static constexpr size_t kInlineCount = 496;
    explicit StepScratch(size_t count) : m_Heap(kMemTempAlloc) {
        // 4 * 496 + 15 = 1999 passes and 497 entries give 2003, so the test matches kInlineCount.
        // The 4 is fixed whatever the size of T; changing either number means changing both.
        if (4 * count + 15 < 2000) {
            m_Data = m_Inline;
        } else {
            m_Heap.resize(count, T());
            m_Data = m_Heap.data();
        }
    }
    // m_Data may point into the object's own inline array, so a copy would refer to the source's
    // storage.
    StepScratch(const StepScratch&) = delete;
    StepScratch& operator=(const StepScratch&) = delete;
    T* data() { return m_Data; }
    T& operator[](size_t i) { return m_Data[i]; }

private:
    // Left uninitialised for plain types; users must write an entry before reading it.
    T m_Inline[kInlineCount];
    DynamicArray<T> m_Heap;
    T* m_Data = nullptr;
};

// The states that stop during one update: on the stack while 4 x (states at the start) + 15 stays below 2,000 bytes,
// else under the temporary label. Event handlers may add states during the step, so it can outgrow that count; then
// it moves to the temporary label rather than losing a state's last sample.
class StoppedStates {
public:
    explicit StoppedStates(size_t stateCount) : m_Heap(kMemTempAlloc) {
        if (4 * stateCount + 15 >= 2000)
            Spill(stateCount);
    }
    StoppedStates(const StoppedStates&) = delete;
    StoppedStates& operator=(const StoppedStates&) = delete;
    void push_back(AnimationState* state) {
        // Reached when handlers added states during the step and the inline array is full at 496.
        if (m_Data == m_Inline && m_Size == kInlineCount)
            Spill(2 * kInlineCount);
        if (m_Data != m_Inline) {
            m_Heap.push_back(state);
            // push_back may move the heap array, so the data pointer is taken again. Iterators
            // obtained earlier are invalid after a push.
            m_Data = m_Heap.data();
        } else {
            m_Inline[m_Size] = state;
        }
        ++m_Size;
    }
    // Removes every occurrence and keeps the order of the rest; a state that is not in the list
    // changes nothing.
    void erase(AnimationState* state) {
        const size_t kept = size_t(std::remove(m_Data, m_Data + m_Size, state) - m_Data);
        if (m_Data != m_Inline)
            m_Heap.resize(kept);
        m_Size = kept;
    }
    AnimationState** begin() { return m_Data; }
    AnimationState** end() { return m_Data + m_Size; }

private:
    static constexpr size_t kInlineCount = 496;
    // Valid only while the inline array is in use, as it copies from there. The data pointer is
    // taken after reserve, which may move the array.
    void Spill(size_t capacity) {
        m_Heap.assign(m_Inline, m_Inline + m_Size);
        m_Heap.reserve(capacity);
        m_Data = m_Heap.data();
    }
    AnimationState* m_Inline[kInlineCount];
    DynamicArray<AnimationState*> m_Heap;
    AnimationState** m_Data = m_Inline;
    size_t m_Size = 0;
};

} // namespace

// The same path and attribute give the same hash for every clip. Results 0 and 1 are raised to 2,
// which keeps 0 free as KeyOf's mark: name hashes that differ by XOR 5 give 5 ^ 4 = 1, stored as
// 2.
uint32_t Animation::CurveKeyHash(const char* path, const char* attribute) {
    const uint32_t hash = NameHash(path) ^ NameHash(attribute) ^ 4u;
    return hash < 2 ? 2 : hash;
}

Animation::Animation(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_AnimationManagerNode(this) {}

Animation::~Animation() {
    // The renderers hold this object as callback data, so the callbacks must go before the object
    // does.
    ClearCullingRenderers();
    DeleteStates();
    m_BoundCurves.clear();
    m_AnimationManagerNode.RemoveFromList();
}

// The order of the calls is the serialised layout, shared by reading and writing. Changing it
// breaks existing data unless the version is raised and handled.
template <class TransferFunction> void Animation::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Animation, "m_Animation", 0x800);
    transfer.Transfer(m_Animations, "m_Animations", 0x800);
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", 0x800);
    transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
    transfer.Align();
    transfer.Transfer(m_CullingType, "m_CullingType");
    // Stored culling types 2 and 3 are mapped on reading, so the rest of the class has to handle
    // just kBasedOnRenderers. SetCullingType does the same for values set at run time.
    if constexpr (TransferFunction::IsReading()) {
        if (m_CullingType == 2 || m_CullingType == 3)
            m_CullingType = kBasedOnRenderers;
    }
}

// The template body is visible in this source alone, so the transfer types used elsewhere need an
// explicit instantiation here.
template void Animation::Transfer(BinaryWriteTransfer&);
template void Animation::Transfer(BinaryReadTransfer&);
template void Animation::Transfer(PPtrRemapTransfer&);
template void Animation::Transfer(TypeTreeTransfer&);

double Animation::CurrentTime() const {
    return GetGameTime();
}

// A wrap mode of 0 in the clip defers to the component's own; any other value wins over it.
int Animation::DefaultWrapModeFor(const AnimationClip& clip) const {
    return clip.m_WrapMode != 0 ? clip.m_WrapMode : m_WrapMode;
}

void Animation::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    // Loading may have changed the culling type, so the callbacks are dropped first and registered
    // again only if the type still calls for them. Without states this waits for
    // BuildAnimationStates.
    ClearCullingRenderers();
    if (m_CullingType == kBasedOnRenderers && !m_AnimationStates.empty())
        RebuildCullingRenderers();
    GameObject* gameObject = GetGameObject();
    if (m_PlayAutomatically && (mode & (0x1 | 0x4 | 0x8)) != 0 && gameObject != nullptr && gameObject->IsActive() &&
        GameObject::IsWorldPlaying())
        PlayDefaultAnimation(kStopAll);
}

void Animation::Deactivate(DeactivateOperation operation) {
    Super::Deactivate(operation);
    // Operation 1 leaves playback and bindings untouched.
    if (operation == 1)
        return;
    Stop();
    // The hierarchy may change while the object is inactive. The dirty bit makes the next sample
    // bind again.
    m_BoundCurves.clear();
    m_DirtyMask |= AnimationState::kRebuildBindings;
}

// Evaluates the conditions afresh: the node is unlinked first, so calling this for a component
// that no longer qualifies takes it out of the manager. SetVisible and SetAnimatePhysics rely on
// that.
void Animation::AddToManager() {
    m_AnimationManagerNode.RemoveFromList();
    AnimationManager* manager = GetAnimationManager();
    if (manager == nullptr)
        return;
    GameObject* gameObject = GetGameObject();
    if (GameObject::IsWorldPlaying()) {
        // Invisibility keeps a component out unless its culling type is kAlwaysAnimate.
        if (!GetEnabled() || (!m_Visible && m_CullingType != kAlwaysAnimate))
            return;
        if (gameObject == nullptr || !gameObject->IsActive() || m_AnimationStates.empty())
            return;
        manager->Add(m_AnimationManagerNode, m_AnimatePhysics);
    } else if (gameObject != nullptr && gameObject->IsActive()) {
        manager->Add(m_AnimationManagerNode, false);
    }
}

void Animation::RemoveFromManager() {
    m_AnimationManagerNode.RemoveFromList();
}

void Animation::SetAnimatePhysics(bool animatePhysics) {
    m_AnimatePhysics = animatePhysics;
    // The manager receives the flag when the node is added, so a linked node has to be added again
    // for the new value to count.
    if (m_AnimationManagerNode.IsInList())
        AddToManager();
}

// The queue and the active list refer to the deleted states, so they are emptied in the same call.
void Animation::DeleteStates() {
    for (AnimationState* state : m_AnimationStates)
        delete state;
    m_AnimationStates.clear();
    m_Queued.clear();
    m_ActiveAnimationStatesSize = 0;
}

// Builds the states on first need; the lookups by name, index and clip call it, so a component
// that is never asked to play costs nothing. If states exist it returns at once, and AddClip and
// RemoveClip keep the list up to date from then on.
void Animation::BuildAnimationStates() {
    if (!m_AnimationStates.empty() || m_Animations.empty())
        return;
    DeleteStates();
    m_AnimationStates.reserve(m_Animations.size());
    const double now = CurrentTime();
    for (const PPtr<AnimationClip>& reference : m_Animations) {
        AnimationClip* clip = reference.Get();
        // Missing and non-legacy clips get no state, so state indices need not match indices in
        // m_Animations.
        if (clip == nullptr)
            continue;
        if (clip->m_AnimationType != AnimationClip::kLegacy) {
            const std::string message = std::string("The AnimationClip '") + clip->GetName() +
                                        "' used by the Animation component '" + GetName() +
                                        "' must be marked as Legacy.";
            TAVRO_LOG_AT(message.c_str(), kWarning, clip->GetInstanceID());
            continue;
        }
        auto* state = new AnimationState();
        state->Init(clip->GetName(), clip, now, DefaultWrapModeFor(*clip), false);
        m_AnimationStates.push_back(state);
    }
    if (m_CullingType == kBasedOnRenderers)
        RebuildCullingRenderers();
    m_DirtyMask |= AnimationState::kRebuildBindings;
    // Must follow the loop: during play AddToManager refuses a component without states.
    AddToManager();
}

// Returns the first state of that name, or null. Queued clones carry a suffix in their name, so
// the plain name does not find them.
AnimationState* Animation::GetState(const std::string& name) {
    BuildAnimationStates();
    for (AnimationState* state : m_AnimationStates)
        if (state->GetName() == name)
            return state;
    return nullptr;
}

AnimationState* Animation::GetStateAtIndex(int index) {
    BuildAnimationStates();
    return index >= 0 && size_t(index) < m_AnimationStates.size() ? m_AnimationStates[size_t(index)] : nullptr;
}

int Animation::GetStateCount() {
    BuildAnimationStates();
    return int(m_AnimationStates.size());
}

AnimationState* Animation::FindStateByClip(AnimationClip* clip) {
    BuildAnimationStates();
    for (AnimationState* state : m_AnimationStates)
        if (state->GetClip() == clip)
            return state;
    return nullptr;
}

bool Animation::ContainsState(const AnimationState* state) const {
    return std::find(m_AnimationStates.begin(), m_AnimationStates.end(), state) != m_AnimationStates.end();
}

// Adds a clip under a name, replacing the entry that has it. Null and non-legacy clips are
// refused.
void Animation::AddClip(AnimationClip* clip, const std::string& name, int firstFrame, int lastFrame,
                        bool addLoopFrame) {
    if (clip == nullptr)
        return;
    if (clip->m_AnimationType != AnimationClip::kLegacy) {
        const std::string message = std::string("The AnimationClip '") + clip->GetName() +
                                    "' used by the Animation component '" + GetName() + "' must be marked as Legacy.";
        TAVRO_LOG_AT(message.c_str(), kWarning, clip->GetInstanceID());
        return;
    }
    // INT32_MIN and INT32_MAX stand for the open ends of the range. A plain call with the clip's
    // own name stores the clip itself; otherwise a copy is made so that the source keeps its name
    // and curves.
    const bool ranged = firstFrame != INT32_MIN || lastFrame != INT32_MAX || addLoopFrame;
    if (ranged || name != clip->GetName()) {
        auto* copy = static_cast<AnimationClip*>(
            Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
        if (copy == nullptr)
            return;
        CopySerialized(*clip, *copy);
        copy->SetName(name.c_str());
        if (ranged) {
            // CopySerialized brought the full curves along with the other settings. They are
            // emptied before the range is filled in.
            copy->ClearCurves();
            const float rate = clip->m_SampleRate;
            // Frames become seconds through the source's sample rate: frames 30 to 90 at 60 per
            // second copy 0.5 s to 1.5 s.
            CopyClipRange(*clip, *copy, float(firstFrame) / rate, float(lastFrame) / rate, addLoopFrame);
            copy->ClipWasModified(false);
        }
        clip = copy;
    }
    bool replaced = false;
    for (PPtr<AnimationClip>& entry : m_Animations) {
        AnimationClip* existing = entry.Get();
        if (existing != nullptr && name == existing->GetName()) {
            entry = clip;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        m_Animations.push_back(clip);
    // Without states there is nothing to update, since BuildAnimationStates will read the new list
    // later.
    if (!m_AnimationStates.empty()) {
        m_DirtyMask |= AnimationState::kRebuildBindings;
        for (auto it = m_AnimationStates.begin(); it != m_AnimationStates.end(); ++it)
            if ((*it)->GetName() == name) {
                AnimationState* old = *it;
                // Queue entries hold plain pointers, so those to the old state go before it is
                // deleted.
                m_Queued.erase(std::remove_if(m_Queued.begin(), m_Queued.end(),
                                              [old](const QueuedEntry& entry) { return entry.state == old; }),
                               m_Queued.end());
                delete old;
                m_AnimationStates.erase(it);
                break;
            }
        auto* state = new AnimationState();
        state->Init(name, clip, CurrentTime(), DefaultWrapModeFor(*clip), false);
        m_AnimationStates.push_back(state);
        // The active list may still hold the deleted pointer; a count of 0 makes
        // UpdateActiveStates fill it again before it is used.
        m_ActiveAnimationStatesSize = 0;
    }
}

void Animation::RemoveClip(const std::string& name) {
    bool found = false;
    // Walking backwards lets an erase leave the entries still to be visited in place, so several
    // clips of the same name are all removed.
    for (size_t i = m_Animations.size(); i > 0; --i) {
        AnimationClip* clip = m_Animations[i - 1].Get();
        if (clip != nullptr && name == clip->GetName()) {
            m_Animations.erase(m_Animations.begin() + std::ptrdiff_t(i - 1));
            found = true;
        }
    }
    if (!found)
        return;
    for (size_t i = m_AnimationStates.size(); i > 0; --i) {
        AnimationState* state = m_AnimationStates[i - 1];
        if (state->GetName() == name) {
            m_Queued.erase(std::remove_if(m_Queued.begin(), m_Queued.end(),
                                          [state](const QueuedEntry& entry) { return entry.state == state; }),
                           m_Queued.end());
            delete state;
            m_AnimationStates.erase(m_AnimationStates.begin() + std::ptrdiff_t(i - 1));
        }
    }
    m_ActiveAnimationStatesSize = 0;
    m_DirtyMask |= AnimationState::kRebuildBindings;
}

// Playing is a cross-fade of length 0, which switches at once. kQueuePlay instead waits for the
// other states of the layer to finish.
bool Animation::Play(const std::string& name, int playMode) {
    if (playMode == kQueuePlay)
        QueueCrossFade(name, 0.0f, kCompleteOthers, kStopSameLayer);
    else
        CrossFade(name, 0.0f, playMode);
    return true;
}

void Animation::Play(AnimationState& state, int playMode) {
    if (playMode == kQueuePlay)
        QueueCrossFade(state, 0.0f, kCompleteOthers, kStopSameLayer);
    else
        CrossFade(state, 0.0f, playMode, true);
}

// Returns false without a message if no default clip is set, and logs if the clip is set but has
// no state.
bool Animation::PlayDefaultAnimation(int playMode) {
    AnimationClip* clip = m_Animation.Get();
    if (clip == nullptr)
        return false;
    if (AnimationState* state = FindStateByClip(clip)) {
        Play(*state, playMode);
        return true;
    }
    TAVRO_LOG_AT("Default clip could not be found in attached animations list.", kLog, GetInstanceID());
    return false;
}

static void ReportStateNotFound(const Animation& animation, const std::string& name) {
    const std::string message = "The animation state " + name +
                                " could not be played because it couldn't be found!\nPlease attach an animation clip "
                                "with the name '" +
                                name + "' or call this function only for existing animations.";
    TAVRO_LOG_AT(message.c_str(), kError, animation.GetInstanceID());
}

static void ReportStateNotAttached(const Animation& animation, const AnimationState& state) {
    const std::string message = "The animation state " + state.GetName() +
                                " could not be played because it is not attached to the animation component!\nYou "
                                "have to provide an animation state that is attached to the same animation component.";
    TAVRO_LOG_AT(message.c_str(), kError, animation.GetInstanceID());
}

void Animation::CrossFade(const std::string& name, float fadeLength, int playMode) {
    AnimationState* state = GetState(name);
    if (state == nullptr) {
        ReportStateNotFound(*this, name);
        return;
    }
    CrossFade(*state, fadeLength, playMode, true);
}

// Gives the played state full weight and takes the others that OnLayer selects to 0, over
// fadeLength or at once. For a state on layer 1, states on layer 0 keep their weight unless the
// mode includes kStopAll.
void Animation::CrossFade(AnimationState& played, float fadeLength, int playMode, bool clearQueue) {
    const int layer = played.GetLayer();
    bool found = false;
    for (size_t i = 0; i < m_AnimationStates.size(); ++i) {
        AnimationState& state = *m_AnimationStates[i];
        if (!OnLayer(state, playMode, layer))
            continue;
        if (&state == &played) {
            state.SetEnabled(true);
            if (fadeLength > kFadeLengthThreshold)
                state.SetupFade(1.0f, fadeLength, false);
            else
                state.SetWeightAndEndFade(1.0f, false);
            state.SetFadeOutLength(fadeLength);
            found = true;
        } else if (fadeLength > kFadeLengthThreshold) {
            state.SetupFade(0.0f, fadeLength, true);
        } else {
            state.Stop();
            state.SetWeight(0.0f);
        }
    }
    // ProcessQueue passes false here, because starting one queued entry must not discard those
    // waiting behind it.
    if (clearQueue) {
        for (size_t i = 0; i < m_Queued.size();) {
            AnimationState* queued = m_Queued[i].state;
            if (OnLayer(*queued, playMode, layer)) {
                queued->Stop();
                // The clone of a dropped entry is not deleted here: it stays in the state list,
                // marked, and UpdateAnimation deletes it.
                queued->SetAutoCleanup();
                queued->SetShouldCleanup();
                m_Queued.erase(m_Queued.begin() + std::ptrdiff_t(i));
            } else {
                // The index moves on only if nothing was erased, as an erase shifts the next entry
                // into place i.
                ++i;
            }
        }
    }
    if (!found)
        ReportStateNotAttached(*this, played);
}

// Makes a second state for the same clip, so a clip can be queued while it is still playing. The
// component owns the clone; the result is null if the source is not attached here.
AnimationState* Animation::CloneState(AnimationState& source) {
    if (!ContainsState(&source))
        return nullptr;
    auto* clone = new AnimationState();
    clone->Init(source.GetName() + " - Queued Clone", source.GetClip(), CurrentTime(), source.GetWrapMode(), true);
    clone->SetParentName(source.GetName());
    clone->SetLayer(source.GetLayer());
    // The source's curve table already matches the bound slots, so the clone shares it. Clearing
    // its dirty bits afterwards avoids a full rebuild; only the order of the list has to be
    // restored.
    clone->ShareCurves(source);
    clone->SetDirtyMask(0);
    m_AnimationStates.push_back(clone);
    m_DirtyMask |= AnimationState::kResortStates;
    return clone;
}

AnimationState* Animation::QueueCrossFade(const std::string& name, float fadeLength, int queueMode, int playMode) {
    AnimationState* state = GetState(name);
    if (state == nullptr) {
        ReportStateNotFound(*this, name);
        return nullptr;
    }
    return QueueCrossFade(*state, fadeLength, queueMode, playMode);
}

// The returned clone belongs to the component and is deleted by a later update, so callers must
// not keep the pointer for good.
AnimationState* Animation::QueueCrossFade(AnimationState& state, float fadeLength, int queueMode, int playMode) {
    BuildAnimationStates();
    AnimationState* clone = CloneState(state);
    if (clone == nullptr) {
        ReportStateNotAttached(*this, state);
        return nullptr;
    }
    clone->SetAutoCleanup();
    // Any mode but kCompleteOthers starts the clone right now and drops waiting entries;
    // kCompleteOthers leaves the start to ProcessQueue.
    if (queueMode != kCompleteOthers)
        CrossFade(*clone, fadeLength, playMode, true);
    else
        m_Queued.push_back({playMode, fadeLength, clone});
    return clone;
}

void Animation::Stop() {
    for (AnimationState* state : m_AnimationStates)
        state->Stop();
    m_Queued.clear();
}

void Animation::Stop(const std::string& name) {
    // A clone is matched by the name of the state it came from, so stopping a clip also stops its
    // queued copies.
    for (AnimationState* state : m_AnimationStates)
        if ((state->IsClone() ? state->GetParentName() : state->GetName()) == name)
            state->Stop();
    m_Queued.erase(std::remove_if(m_Queued.begin(), m_Queued.end(),
                                  [&name](const QueuedEntry& entry) { return entry.state->GetParentName() == name; }),
                   m_Queued.end());
}

void Animation::Rewind() {
    for (AnimationState* state : m_AnimationStates)
        state->SetTime(0.0f);
}

bool Animation::IsPlaying() {
    for (AnimationState* state : m_AnimationStates)
        if (state->IsEnabled())
            return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) {
    if (AnimationState* state = GetState(name); state != nullptr && state->IsEnabled())
        return true;
    // A queued copy of the clip counts as playing under the original name too.
    for (AnimationState* state : m_AnimationStates)
        if (state->IsClone() && state->GetParentName() == name && state->IsEnabled())
            return true;
    return false;
}

// Overrides the mode of each existing state, even one taken from its clip. States created later
// start from DefaultWrapModeFor again.
void Animation::SetWrapMode(int mode) {
    m_WrapMode = mode;
    for (AnimationState* state : m_AnimationStates)
        state->SetWrapMode(mode);
}

void Animation::SetCullingType(int type) {
    if (type == 2 || type == 3)
        type = kBasedOnRenderers;
    // Undoes what the old type had set up before the new one takes over. Under kBasedOnRenderers,
    // the rebuild further down decides through SetVisible whether the component returns to the
    // manager.
    if (m_CullingType == kAlwaysAnimate)
        RemoveFromManager();
    else if (m_CullingType == kBasedOnRenderers)
        ClearCullingRenderers();
    m_CullingType = type;
    if (type == kAlwaysAnimate) {
        if (!m_AnimationManagerNode.IsInList())
            AddToManager();
    } else if (type == kBasedOnRenderers && !m_AnimationStates.empty()) {
        RebuildCullingRenderers();
    }
}

// Each callback is removed with the same function and user pointer it was added with. The list
// must hold living renderers here, which the destroy event ensures.
void Animation::ClearCullingRenderers() {
    for (Renderer* renderer : m_CullingRenderers)
        renderer->RemoveEvent(&Animation::CullingRendererEvent, this);
    m_CullingRenderers.clear();
}

void Animation::RebuildCullingRenderers() {
    ClearCullingRenderers();
    GameObject* gameObject = GetGameObject();
    if (Transform* root = gameObject != nullptr ? gameObject->GetTransform() : nullptr)
        CollectHierarchyRenderers(*root, m_CullingRenderers);
    for (Renderer* renderer : m_CullingRenderers)
        renderer->AddEvent(&Animation::CullingRendererEvent, this);
    // The events report changes only, so the starting visibility has to be read once.
    CheckRendererVisibility();
}

// One visible renderer is enough. An empty list counts as invisible, which keeps a culled
// component out of the manager.
void Animation::CheckRendererVisibility() {
    bool visible = false;
    for (const Renderer* renderer : m_CullingRenderers)
        visible = visible || renderer->IsVisibleInScene();
    SetVisible(visible);
}

void Animation::CullingRendererEvent(void* user, Object* renderer, int eventType) {
    auto* self = static_cast<Animation*>(user);
    switch (eventType) {
    case kRendererBecameVisibleEvent: self->SetVisible(true); break;
    // Another renderer may still be in view, so the whole list is asked again; becoming visible
    // needs no such check.
    case kRendererBecameInvisibleEvent: self->CheckRendererVisibility(); break;
    case kWillDestroyEvent: {
        std::vector<Renderer*>& list = self->m_CullingRenderers;
        for (size_t i = 0; i < list.size(); ++i)
            if (static_cast<Object*>(list[i]) == renderer) {
                // The order of the list does not matter, so the last entry fills the gap. The
                // dying renderer must be out of the list before the visibility check reads it.
                list[i] = list.back();
                list.pop_back();
                break;
            }
        self->CheckRendererVisibility();
        break;
    }
    default: break;
    }
}

void Animation::SetVisible(bool visible) {
    m_Visible = visible;
    if (!GameObject::IsWorldPlaying())
        return;
    const bool wasInList = m_AnimationManagerNode.IsInList();
    AddToManager();
    // A component that enters the list is updated at once, so it does not appear in the pose it
    // had when it was hidden.
    if (m_AnimationManagerNode.IsInList() && !wasInList)
        UpdateAnimation(CurrentTime());
}

// Writes the pose for the current state times without advancing them.
void Animation::Sample() {
    bool blend = false;
    for (AnimationState* state : m_AnimationStates) {
        // Dirty bits are collected from every state, also after blend has become true; otherwise a
        // change in a later state would be missed.
        m_DirtyMask |= state->TakeDirtyMask();
        blend = blend || TakesPartInBlend(*state);
    }
    if (blend)
        SampleInternal();
}

// Starts queued entries whose turn has come. UpdateAnimation calls it after advancing the times,
// so it works with this step's remaining lengths.
void Animation::ProcessQueue(bool& needsBlend) {
    // Cached results of remaining, with -1 for not yet computed. The function returns 0 or more,
    // so the mark is unambiguous.
    float allLayers = -1.0f, oneLayer = -1.0f;
    int oneLayerID = 0;
    // Longest time left among the enabled states concerned, 0 if there are none. A state that
    // repeats counts as infinite, so entries behind it wait until it is stopped.
    auto remaining = [this](bool all, int layer) {
        float result = 0.0f;
        for (AnimationState* state : m_AnimationStates) {
            if (!state->IsEnabled() || (!all && state->GetLayer() != layer))
                continue;
            const int mode = state->GetWrapMode();
            const float left = mode == AnimationState::kDefault || mode == AnimationState::kOnce
                                   ? state->GetLength() - state->GetTime()
                                   : std::numeric_limits<float>::infinity();
            result = std::max(result, left);
        }
        return result;
    };
    for (size_t i = 0; i < m_Queued.size();) {
        QueuedEntry entry = m_Queued[i];
        float left;
        // Here the mode itself decides, not its all-layers bit (a cross-fade that starts tests the bit).
        if (entry.playMode == kStopAll) {
            if (allLayers < 0.0f)
                allLayers = remaining(true, 0);
            left = allLayers;
        } else {
            if (oneLayer < 0.0f || oneLayerID != entry.state->GetLayer()) {
                oneLayerID = entry.state->GetLayer();
                oneLayer = remaining(false, oneLayerID);
            }
            left = oneLayer;
        }
        // The entry starts when the time left has shrunk to its fade length, so the fade covers
        // the end of the old state. With a fade of 0.3 s it waits at 0.5 s left and starts at 0.3
        // s; with nothing playing, 0 < 0 fails and it starts at once.
        if (entry.fadeLength < left) {
            ++i;
            continue;
        }
        m_Queued.erase(m_Queued.begin() + std::ptrdiff_t(i));
        CrossFade(*entry.state, entry.fadeLength, entry.playMode, false);
        needsBlend = true;
        // The state just started now counts as playing, so the cached times are stale. A second
        // entry on the layer then waits for this one.
        allLayers = oneLayer = -1.0f;
    }
}

// One playback step: advance the enabled states, delete finished clones, start queued states, then
// write one blended pose. If nothing takes part, the transforms are left alone.
void Animation::UpdateAnimation(double time) {
    StoppedStates stopped(m_AnimationStates.size());
    bool needsBlend = false;
    for (size_t i = 0; i < m_AnimationStates.size();) {
        AnimationState* state = m_AnimationStates[i];
        if (state->IsEnabled()) {
            // A state that ends in this step is remembered, so that its final pose can still be
            // written below.
            if (state->UpdateTime(time, this) && !state->ShouldCleanup())
                stopped.push_back(state);
        }
        // A handler may have deleted states: re-read the entry before using it again.
        if (i >= m_AnimationStates.size() || m_AnimationStates[i] != state)
            continue;
        if (TakesPartInBlend(*state))
            needsBlend = true;
        m_DirtyMask |= state->TakeDirtyMask();
        if (state->ShouldCleanup()) {
            // The pointer is taken out of the stopped list and the queue before the delete, since
            // both are used after this loop.
            stopped.erase(state);
            m_Queued.erase(std::remove_if(m_Queued.begin(), m_Queued.end(),
                                          [state](const QueuedEntry& entry) { return entry.state == state; }),
                           m_Queued.end());
            delete state;
            m_AnimationStates.erase(m_AnimationStates.begin() + std::ptrdiff_t(i));
            m_DirtyMask |= AnimationState::kResortStates;
            m_ActiveAnimationStatesSize = 0;
            // The erase moved the next state to index i, so i stays.
            continue;
        }
        ++i;
    }
    ProcessQueue(needsBlend);
    // The stopped states are prepared for one last sample and restored afterwards. Both loops must
    // enclose SampleInternal.
    for (AnimationState* state : stopped) {
        state->SetupStoppedSample();
        needsBlend = true;
    }
    if (needsBlend)
        SampleInternal();
    for (AnimationState* state : stopped)
        state->CleanupStoppedSample();
}

// Higher layers come first because ComputeStateWeights hands out shares in list order. Within a
// layer names run in descending order, so "b" precedes "a".
void Animation::SortStates() {
    std::sort(m_AnimationStates.begin(), m_AnimationStates.end(), [](const AnimationState* a, const AnimationState* b) {
        if (a->GetLayer() != b->GetLayer())
            return a->GetLayer() > b->GetLayer();
        return a->GetName() > b->GetName();
    });
}

// The order matters: stale targets are found before anything is written, the rebuild supplies
// curve tables that match the slots, and sorting precedes the choice of active states, whose mask
// bits depend on list position.
void Animation::SampleInternal() {
    CheckBoundCurves();
    if ((m_DirtyMask & AnimationState::kRebuildBindings) != 0)
        RebuildBoundCurves();
    if ((m_DirtyMask & AnimationState::kResortStates) != 0) {
        SortStates();
        m_DirtyMask &= ~AnimationState::kResortStates;
        m_ActiveAnimationStatesSize = 0;
    }
    if (m_BoundCurves.empty())
        return;
    // A false result means more states take part than the masks can name. A true result with a
    // count of 0 leaves nothing to blend.
    if (!UpdateActiveStates())
        BlendAllStates();
    else if (m_ActiveAnimationStatesSize > 0)
        BlendActiveStates();
    // Additive states start from the values the blend has just stored, so they come second. The
    // notification follows last, because the setters used before it are deferred.
    ApplyAdditiveStates();
    SendTransformChanged();
}

// Looks up each target by instance ID and compares addresses, without touching a target that may
// be gone. One mismatch discards all slots. An unbound slot has ID 0 and a null target, which
// match, so it does not trigger a rebuild.
void Animation::CheckBoundCurves() {
    for (const BoundCurveSlot& slot : m_BoundCurves) {
        Object* found = slot.targetInstanceID != 0 ? Object::IDToPointer(slot.targetInstanceID) : nullptr;
        if (found != slot.target) {
            m_BoundCurves.clear();
            m_BoundCurves.shrink_to_fit();
            m_DirtyMask |= AnimationState::kRebuildBindings;
            return;
        }
    }
}

// Works in three passes: number the distinct properties of all clips, resolve each to a scene
// object, then give every state a table that maps slot numbers to its curves.
void Animation::RebuildBoundCurves() {
    CurveKeySet keys;
    keys.reserve(1024);
    std::vector<const CurveKey*> order;
    GameObject* gameObject = GetGameObject();
    Transform* root = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (root != nullptr) {
        for (AnimationState* state : m_AnimationStates) {
            if (state->GetClip() == nullptr)
                continue;
            ForEachClipCurve(*state->GetClip(), [&](const CurveKey& key, const void*, int) {
                // A key seen for the first time gets the next free number; a repeated one keeps
                // its number. Two clips that both move "Arm" therefore share one slot and are
                // blended there.
                keys.emplace(key, int(keys.size()));
            });
        }
        // A slot's state mask outlives the rebuild: the update of the active states recomputes every mask before one
        // is read (the rebuild sets their count to 0), so only the binding fields are reset below.
        m_BoundCurves.resize(keys.size());
        m_AffectedTransforms.clear();
        m_AffectedTransformMask = 0;
        // The animated mark (the object's temporary flag) tells the written transforms during this rebuild.
        for (std::vector<Transform*> clear{root}; !clear.empty();) {
            Transform* transform = clear.back();
            clear.pop_back();
            transform->SetTemporaryMark(false);
            for (int c = transform->GetChildrenCount(); c > 0; --c)
                if (Transform* child = transform->GetChild(c - 1))
                    clear.push_back(child);
        }
        CurveTargetResolver* resolver = GetCurveTargetResolver();
        for (const auto& [key, index] : keys) {
            BoundCurveSlot& slot = m_BoundCurves[size_t(index)];
            // The slot starts out unbound and stays so if a lookup below fails. It keeps its
            // place, because the curve tables are indexed by slot number.
            slot.targetInstanceID = 0;
            slot.value = 0;
            slot.kind = BoundCurveSlot::kUnbound;
            slot.target = nullptr;
            if (resolver == nullptr)
                continue;
            // An empty path means the component's own transform.
            Transform* transform = key.path[0] == '\0' ? root : root->Find(key.path);
            if (transform == nullptr)
                continue;
            Object* target = FindCurveTargetObject(*transform, key.classID, key.script);
            uintptr_t value = 0;
            uint32_t kind = 0;
            if (target == nullptr || !resolver->ResolveAttribute(key.classID, *target, key.attribute, value, kind))
                continue;
            if (key.classID == 4) {
                transform->SetTemporaryMark(true);
                // Prefix compares, so an attribute with a suffix after the name counts too. The
                // bits are gathered over all transforms, and SendTransformChanged passes the same
                // union to each listed one.
                if (std::strncmp(key.attribute, "m_LocalRotation", 15) == 0)
                    m_AffectedTransformMask |= 2;
                else if (std::strncmp(key.attribute, "m_LocalPosition", 15) == 0)
                    m_AffectedTransformMask |= 1;
                else if (std::strncmp(key.attribute, "m_LocalScale", 12) == 0)
                    m_AffectedTransformMask |= 8;
            }
            slot.targetInstanceID = target->GetInstanceID();
            slot.value = value;
            slot.kind = kind;
            slot.target = target;
        }
        // The topmost written transforms: their own change notification reaches their descendants.
        std::vector<Transform*> walk{root};
        while (!walk.empty()) {
            Transform* transform = walk.back();
            walk.pop_back();
            // The walk does not descend below a marked transform. If A and its child B are both
            // animated, A alone is listed.
            if (transform->GetTemporaryMark()) {
                m_AffectedTransforms.push_back(transform);
                continue;
            }
            for (int c = transform->GetChildrenCount(); c > 0; --c)
                if (Transform* child = transform->GetChild(c - 1))
                    walk.push_back(child);
        }
    }
    // Without a transform nothing was bound: the states keep their curve tables, which match m_BoundCurves as it is.
    const int count = int(keys.size());
    if (root != nullptr) {
        for (AnimationState* state : m_AnimationStates) {
            // Old tables use the previous numbering. States without a clip get an empty table as
            // well, so reading entry c is valid for each state.
            state->FreeCurves();
            state->AllocateCurves(count);
            if (state->GetClip() == nullptr)
                continue;
            ForEachClipCurve(*state->GetClip(), [&](const CurveKey& key, const void* curve, int keyCount) {
                // A curve with fewer than two keys gets no table entry and so has no effect,
                // though its slot exists. It also means key 0 exists wherever ApplyAdditiveStates
                // reads it.
                if (keyCount < 2)
                    return;
                auto it = keys.find(key);
                if (it == keys.end())
                    return;
                const BoundCurveSlot& slot = m_BoundCurves[size_t(it->second)];
                const uint32_t kind = slot.GetKind();
                // Only these kinds have a Transform as target, so the cast needs this test. A
                // transform the state does not mix is left to the other states.
                if (kind >= BoundCurveSlot::kPosition && kind <= BoundCurveSlot::kScale &&
                    !state->ShouldMixTransform(*static_cast<Transform*>(slot.target)))
                    return;
                // The table refers to the curve inside the clip, so the clip's curve lists must
                // not move while the table is in use.
                state->SetCurve(it->second, curve);
            });
        }
    }
    m_ActiveAnimationStatesSize = 0;
    m_DirtyMask &= ~AnimationState::kRebuildBindings;
}

// Collects the first 32 states that take part and, if they differ from last time, recomputes which
// of them drive each slot. Returns false if there are more.
bool Animation::UpdateActiveStates() {
    int k = 0;
    bool changed = false;
    size_t i = 0;
    for (; i < m_AnimationStates.size() && k < kMaxActiveStates; ++i) {
        AnimationState* state = m_AnimationStates[i];
        if (!TakesPartInBlend(*state))
            continue;
        changed = changed || m_ActiveAnimationStates[k] != state;
        m_ActiveAnimationStates[k++] = state;
    }
    // With 32 found, one further participant has no bit left. The count of 0 forces new masks once
    // the states fit again.
    if (k == kMaxActiveStates) {
        for (; i < m_AnimationStates.size(); ++i)
            if (TakesPartInBlend(*m_AnimationStates[i])) {
                m_ActiveAnimationStatesSize = 0;
                return false;
            }
    }
    // Both tests are needed: going from A, B to A alone shows no differing entry, but the count
    // falls from 2 to 1.
    if (!changed && k == m_ActiveAnimationStatesSize)
        return true;
    m_ActiveAnimationStatesSize = k;
    for (size_t c = 0; c < m_BoundCurves.size(); ++c) {
        // Bit j stands for active state j: if states 0 and 2 have a curve for the slot, the mask
        // is binary 101, or 5.
        uint32_t mask = 0;
        for (int j = 0; j < k; ++j)
            if (m_ActiveAnimationStates[j]->GetCurves() != nullptr && m_ActiveAnimationStates[j]->GetCurves()[c] != nullptr)
                mask |= 1u << j;
        m_BoundCurves[c].stateMask = mask;
    }
    return true;
}

// Writes one slot from the states whose weights are given; `masked` uses the slot's state mask, otherwise every
// state with a curve for the slot and a weight above the threshold.
void Animation::WriteSlot(BoundCurveSlot& slot, const AnimationState* const* states, const float* weights, int count,
                          size_t c, bool masked, Object*& lastNotified) {
    auto member = [&](int j) {
        const void* curve = states[j]->GetCurves() != nullptr ? states[j]->GetCurves()[c] : nullptr;
        if (curve == nullptr)
            return false;
        return masked ? (slot.stateMask & (1u << j)) != 0 : weights[j] > kBlendWeightThreshold;
    };
    const uint32_t kind = slot.GetKind();
    if (kind == BoundCurveSlot::kUnbound)
        return;
    bool any = false;
    if (kind == BoundCurveSlot::kPosition || kind == BoundCurveSlot::kScale) {
        Vector3f sum(0, 0, 0);
        for (int j = 0; j < count; ++j) {
            if (!member(j))
                continue;
            const auto* curve = static_cast<const AnimationCurveVec3*>(states[j]->GetCurves()[c]);
            sum = sum + curve->EvaluateClamp(states[j]->GetWrappedTime()) * weights[j];
            any = true;
        }
        // Without a contributing curve the component keeps its value instead of being set to zero.
        if (!any)
            return;
        auto* transform = static_cast<Transform*>(slot.target);
        if (kind == BoundCurveSlot::kPosition) {
            transform->SetLocalPositionDeferred(sum);
        } else {
            transform->SetLocalScaleDeferred(sum);
        }
        return;
    }
    if (kind == BoundCurveSlot::kRotation) {
        Quaternionf a(0, 0, 0, 0);
        for (int j = 0; j < count; ++j) {
            if (!member(j))
                continue;
            const auto* curve = static_cast<const AnimationCurveQuat*>(states[j]->GetCurves()[c]);
            const Quaternionf q = curve->EvaluateClamp(states[j]->GetWrappedTime());
            // q and -q are the same rotation, so a sample facing away from the sum is negated.
            // With q and -q at weight 0.5 each, the sum becomes q rather than zero. The first
            // sample has a dot product of 0 and keeps its sign.
            const float s = (q.x * a.x + q.y * a.y + q.z * a.z + q.w * a.w) < 0.0f ? -1.0f : 1.0f;
            const float f = s * weights[j];
            a = Quaternionf(a.x + q.x * f, a.y + q.y * f, a.z + q.z * f, a.w + q.w * f);
            any = true;
        }
        if (any)
            static_cast<Transform*>(slot.target)->SetLocalRotationDeferred(NormalizedOrIdentity(a));
        return;
    }
    float value = 0.0f;
    for (int j = 0; j < count; ++j) {
        if (!member(j))
            continue;
        const auto* curve = static_cast<const AnimationCurve*>(states[j]->GetCurves()[c]);
        value += weights[j] * curve->EvaluateClamp(states[j]->GetWrappedTime());
        any = true;
    }
    if (!any)
        return;
    SetCurveSlotFloat(slot, value);
    if (kind == BoundCurveSlot::kFloatField || kind == BoundCurveSlot::kBoolField) {
        // lastNotified is the object still waiting for its notification. It is told when a field
        // of another object changes, and the caller tells the last one after its loop, so a run of
        // fields on one object costs one call.
        if (slot.target != lastNotified && lastNotified != nullptr)
            lastNotified->AwakeFromLoad(AwakeFromLoadMode(0));
        lastNotified = slot.target;
    }
}

void Animation::BlendActiveStates() {
    const int n = m_ActiveAnimationStatesSize;
    float weights[kMaxActiveStates] = {};
    uint32_t weightsMask = 0;
    bool haveWeights = false;
    Object* lastNotified = nullptr;
    const AnimationState* const* states = m_ActiveAnimationStates;
    for (size_t c = 0; c < m_BoundCurves.size(); ++c) {
        BoundCurveSlot& slot = m_BoundCurves[c];
        if (slot.stateMask == 0)
            continue;
        // Weights depend on the mask alone during a step, so neighbouring slots with the same mask
        // reuse them.
        if (!haveWeights || slot.stateMask != weightsMask) {
            ComputeMaskedStateWeights(states, n, slot.stateMask, weights);
            weightsMask = slot.stateMask;
            haveWeights = true;
        }
        WriteSlot(slot, states, weights, n, c, true, lastNotified);
    }
    if (lastNotified != nullptr)
        lastNotified->AwakeFromLoad(AwakeFromLoadMode(0));
}

// Fallback for more states than the masks hold. It runs over the whole state list and computes
// weights anew for each slot, so it costs more per slot.
void Animation::BlendAllStates() {
    const int n = int(m_AnimationStates.size());
    StepScratch<float> weights{size_t(n)};
    Object* lastNotified = nullptr;
    const AnimationState* const* states = m_AnimationStates.data();
    for (size_t c = 0; c < m_BoundCurves.size(); ++c) {
        ComputeSlotStateWeights(states, n, c, weights.data());
        WriteSlot(m_BoundCurves[c], states, weights.data(), n, c, false, lastNotified);
    }
    if (lastNotified != nullptr)
        lastNotified->AwakeFromLoad(AwakeFromLoadMode(0));
}

// Adds the movement of each additive state since its first key to the stored position, rotation or
// scale. Other kinds of slot are not affected, and the weights are not shared out among the
// states.
void Animation::ApplyAdditiveStates() {
    StepScratch<AnimationState*> additiveStates(m_AnimationStates.size());
    size_t additiveCount = 0;
    for (AnimationState* state : m_AnimationStates)
        if (IsAdditive(*state))
            additiveStates[additiveCount++] = state;
    if (additiveCount == 0)
        return;
    const std::span<AnimationState* const> additive(additiveStates.data(), additiveCount);
    for (size_t c = 0; c < m_BoundCurves.size(); ++c) {
        BoundCurveSlot& slot = m_BoundCurves[c];
        const uint32_t kind = slot.GetKind();
        if (kind < BoundCurveSlot::kPosition || kind > BoundCurveSlot::kScale)
            continue;
        auto* transform = static_cast<Transform*>(slot.target);
        bool any = false;
        if (kind == BoundCurveSlot::kRotation) {
            Quaternionf r = transform->GetLocalRotation();
            for (AnimationState* state : additive) {
                const auto* curve = state->GetCurves() != nullptr
                                        ? static_cast<const AnimationCurveQuat*>(state->GetCurves()[c])
                                        : nullptr;
                if (curve == nullptr)
                    continue;
                // Capped at 1, so a larger weight does not overshoot the clip's own movement.
                const float a = std::min(state->GetWeight(), 1.0f);
                const Quaternionf q = curve->EvaluateClamp(state->GetWrappedTime());
                const Quaternionf& k0 = curve->GetKey(0).value;
                // The conjugate of the first key times the sample is the turn since that key; at
                // the first key it is the identity and adds nothing.
                Quaternionf d = Multiply(Quaternionf(-k0.x, -k0.y, -k0.z, k0.w), q);
                // Negating keeps the rotation but selects the shorter way round for the
                // interpolation below.
                if (d.w < 0.0f)
                    d = Quaternionf(-d.x, -d.y, -d.z, -d.w);
                // Interpolates from the identity to d: weight 1 gives d, weight 0 gives (0, 0, 0,
                // 1). At weight 0.5 with d.w = 0, w becomes 0.5 before normalising.
                const Quaternionf e = NormalizedOrIdentity(Quaternionf(a * d.x, a * d.y, a * d.z, a * (d.w - 1) + 1));
                r = Multiply(r, e);
                any = true;
            }
            if (any)
                transform->SetLocalRotationDeferred(NormalizedOrIdentity(r));
            continue;
        }
        Vector3f v = kind == BoundCurveSlot::kPosition ? transform->GetLocalPosition() : transform->GetLocalScale();
        for (AnimationState* state : additive) {
            const auto* curve = state->GetCurves() != nullptr
                                    ? static_cast<const AnimationCurveVec3*>(state->GetCurves()[c])
                                    : nullptr;
            if (curve == nullptr)
                continue;
            const float a = std::min(state->GetWeight(), 1.0f);
            // With a first key of 2, a sample of 5 and weight 0.5, the component gains (5 - 2) *
            // 0.5 = 1.5.
            v = v + (curve->EvaluateClamp(state->GetWrappedTime()) - curve->GetKey(0).value) * a;
            any = true;
        }
        if (!any)
            continue;
        if (kind == BoundCurveSlot::kPosition) {
            transform->SetLocalPositionDeferred(v);
        } else {
            transform->SetLocalScaleDeferred(v);
        }
    }
}

// Announces the deferred writes once per topmost animated transform, so its descendants need no
// call of their own. Animating with physics sets an additional mask bit.
void Animation::SendTransformChanged() {
    const uint32_t mask = m_AffectedTransformMask | (m_AnimatePhysics ? 0x10u : 0u);
    for (Transform* transform : m_AffectedTransforms)
        transform->SendTransformChanged(TransformChangeMask(mask));
}
