#include "engine/core/transform/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/RectTransformHooks.h"
#include "engine/core/utility/StringUtilities.h"

namespace {

// Up to this many levels (the transform and 30 ancestors) are recomputed in one matrix query; anything above is
// collapsed into one cached base matrix.
constexpr int kMaxMatrixChain = 31;
// Nested path searches deeper than this give up (runaway recursion through nested searches).
constexpr int kMaxFindNesting = 2000;
int gFindNesting = 0;

RectTransformHooks gRectTransformHooks;

// Walks over a hierarchy use an explicit stack rather than recursion: loaded data may nest transforms far deeper
// than a thread's stack allows a recursive walk to go.
//
// Parents before children. `visit(transform, state)` receives the state its parent passed down, may change it into
// what its own children receive, and answers whether its children are walked. As in a recursive walk, a child list is
// read again after every child, since a message sent on the way may change the hierarchy.
// The children of a transform about to be walked are asked for at once, so that their reads overlap.
void PrefetchChildren(Transform& transform) {
    constexpr size_t kAhead = 16;
    const Transform::TransformComList& children = transform.GetChildrenInternal();
    const size_t count = std::min(children.size(), kAhead);
    for (size_t i = 0; i < count; ++i)
        if (const Transform* child = children[i].GetIfResolved())
            child->PrefetchWalkState();
}

template <typename State, typename Visit> void WalkHierarchy(Transform& root, State state, Visit visit) {
    if (!root.GetChildrenInternal().empty())
        PrefetchChildren(root);
    if (!visit(root, state) || root.GetChildrenInternal().empty())
        return;
    // No member initialisers: every frame is written whole when pushed, and the array below is left unset rather
    // than zeroed on every call (which cost more than a small subtree's walk itself).
    struct Frame {
        Transform* transform;
        size_t next;
        State state;
    };
    // Runs every time a moved transform tells its children, so ordinary depths use a stack on the stack and only
    // deeper hierarchies spill to the heap.
    constexpr size_t kInlineDepth = 32;
    Frame inlineFrames[kInlineDepth];
    std::vector<Frame> deeper;
    size_t depth = 0;
    auto frameAt = [&](size_t index) -> Frame& {
        return index < kInlineDepth ? inlineFrames[index] : deeper[index - kInlineDepth];
    };
    auto push = [&](const Frame& frame) {
        if (depth < kInlineDepth)
            inlineFrames[depth] = frame;
        else if (depth - kInlineDepth < deeper.size())
            deeper[depth - kInlineDepth] = frame;
        else
            deeper.push_back(frame);
        ++depth;
    };
    push(Frame{&root, 0, state});
    while (depth > 0) {
        Frame& top = frameAt(depth - 1);
        Transform::TransformComList& children = top.transform->GetChildrenInternal();
        if (top.next >= children.size()) {
            --depth;
            continue;
        }
        Transform* child = children[top.next++].Get();
        if (child == nullptr)
            continue;
        State childState = top.state;
        const bool parent = !child->GetChildrenInternal().empty();
        if (parent)
            PrefetchChildren(*child);
        if (visit(*child, childState) && parent && !child->GetChildrenInternal().empty())
            push(Frame{child, 0, childState});
    }
}

// A transform and its ancestors, itself first; no allocation for hierarchies of ordinary depth.
class AncestorChain {
public:
    explicit AncestorChain(const Transform& transform) {
        for (const Transform* t = &transform; t != nullptr; t = t->GetParent()) {
            if (m_Count < kInline)
                m_Inline[m_Count] = t;
            else
                m_Deep.push_back(t);
            ++m_Count;
        }
    }
    size_t size() const { return m_Count; }
    const Transform* operator[](size_t i) const { return i < kInline ? m_Inline[i] : m_Deep[i - kInline]; }

private:
    static constexpr size_t kInline = 32;
    const Transform* m_Inline[kInline];
    std::vector<const Transform*> m_Deep;
    size_t m_Count = 0;
};

bool IsRectTransform(const Transform& transform) {
    return transform.GetCachedClassID() == kRectTransformClassID;
}

void SendToGameObject(Transform& transform, const MessageDefinition& message) {
    GameObject* gameObject = transform.GetGameObject();
    if (gameObject == nullptr)
        return;
    MessageArgument argument;
    gameObject->SendMessageAny(message, argument);
}

} // namespace

void SetRectTransformHooks(const RectTransformHooks* hooks) {
    gRectTransformHooks = hooks != nullptr ? *hooks : RectTransformHooks();
}

const RectTransformHooks& GetRectTransformHooks() {
    return gRectTransformHooks;
}

TransformType ClassifyLocalScale(const Vector3f& s) {
    const float epsilon = 0.0001f;
    if (std::fabs(s.x - s.y) < epsilon && std::fabs(s.y - s.z) < epsilon) {
        if (std::fabs(s.x - 1.0f) < epsilon)
            return kUnitScale;
        return s.x >= 0.0f ? kUniformScale : TransformType(kNonUniformScale | kMirroredScale);
    }
    const float product = s.x * s.y * s.z;
    return product < 0.0f ? TransformType(kNonUniformScale | kMirroredScale) : kNonUniformScale;
}

// --- Construction --------------------------------------------------------------------------------------------

Transform::Transform(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_LocalPosition(0.0f, 0.0f, 0.0f), m_LocalScale(0.0f, 0.0f, 0.0f),
      m_PendingChanges(kChangedPosition | kChangedRotation | kChangedScale), m_Children(kMemDynamicArray) {}

// The children array frees its own storage; the parent and the children are left alone (destruction removed the
// transform from its parent first). A record that counts this transform, or that it keeps as a scope root, no longer
// holds.
Transform::~Transform() {
    DropScopeRecord(m_Scope);
    ReleaseScopeRecord(m_Scope);
    DropScopeRecord(m_OwnRecord);
    ReleaseScopeRecord(m_OwnRecord);
}

void Transform::Reset() {
    Component::Reset();
    BeforeSilentWrite();
    TakeDeferredChange();
    m_LocalRotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    m_LocalPosition = Vector3f(0.0f, 0.0f, 0.0f);
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    RecalculateTransformType();
    DropWorldCache();
    hasChanged = 1;
    if (GetGameObject() != nullptr)
        SendTransformChanged(kChangedPosition | kChangedRotation | kChangedScale);
}

void Transform::AwakeFromLoad(AwakeFromLoadMode mode) {
    // Links read from a file are outside bytes: they are made a tree before anything walks them (the component's
    // repair below may attach and awaken this transform once more).
    if ((mode & kDidLoadFromDisk) != 0)
        RepairLoadedHierarchy();
    Component::AwakeFromLoad(mode);
    MarkChangedRecursive();
    if ((mode & kDidLoadFromDisk) == 0) {
        RecalculateTransformType();
        SendTransformChanged(kChangedPosition | kChangedRotation | kChangedScale | kChangedInternally);
    }
}

void Transform::SetChildrenFromInstanceIDWords(const uint8_t* words, size_t count) {
    ChildrenChanged();
    m_Children.resize(count);
    // A failed growth is reported by the array and leaves it shorter.
    for (size_t i = 0; i < m_Children.size(); ++i) {
        int32_t word;
        std::memcpy(&word, words + i * sizeof(int32_t), sizeof(word));
        // A stored word is an instance ID, possibly with the tag bit of an unresolved reference.
        m_Children[i].SetInstanceID(word & ~int32_t(1));
    }
}

namespace {

// "Title Root": the name of the transform's game object, for the repair messages.
std::string TransformName(const Transform& transform) {
    const char* name = transform.GetName();
    return name != nullptr ? name : "";
}

void LogCycleLinkDropped(const Transform& parent, const Transform& child) {
    const std::string text = FormatString("Transform '%s' lists '%s', itself or one of its ancestors, as a child; the "
                                          "link is dropped so that the hierarchy has no cycle",
                                          TransformName(parent).c_str(), TransformName(child).c_str());
    TAVRO_LOG_AT(text.c_str(), kError, parent.GetInstanceID());
}

} // namespace

void Transform::BreakParentCycle() {
    // Floyd's walk up the parent links: bounded whatever the links are. Each link is read once per step: reading a
    // parent may load it, and its own repair may drop a link the walk has passed, so a link that reads null ends the
    // chain there.
    Transform* slow = this;
    Transform* fast = this;
    bool cycle = false;
    for (;;) {
        Transform* next = fast->GetParent();
        fast = next != nullptr ? next->GetParent() : nullptr;
        slow = fast != nullptr ? slow->GetParent() : nullptr;
        if (fast == nullptr || slow == nullptr)
            break;
        if (slow == fast) {
            cycle = true;
            break;
        }
    }
    if (!cycle)
        return;
    // The first transform of the chain that lies on the cycle, then the one whose parent it is around the cycle:
    // that parent lists a transform above itself, the link that closes the cycle. Everything on the way is loaded by
    // now; the null checks only keep the walk safe.
    Transform* first = this;
    while (first != slow) {
        first = first->GetParent();
        slow = slow->GetParent();
        if (first == nullptr || slow == nullptr)
            return;
    }
    Transform* last = first;
    while (last->GetParent() != first) {
        last = last->GetParent();
        if (last == nullptr)
            return;
    }
    LogCycleLinkDropped(*first, *last);
    last->m_Father.SetObject(nullptr);
    first->ChildrenChanged();
    for (size_t i = 0; i < first->m_Children.size();) {
        if (first->m_Children[i].Get() == last)
            first->m_Children.erase(first->m_Children.begin() + i);
        else
            ++i;
    }
}

void Transform::RepairLoadedHierarchy() {
    BreakParentCycle();
    // A parent that does not list this transform would leave it behind, pointing at freed memory, when the parent
    // is destroyed: it is listed, as the consistency check after loading does.
    if (Transform* parent = GetParent(); parent != nullptr && parent->FindChild(this) < 0) {
        parent->ChildrenChanged();
        parent->m_Children.push_back(ImmediateRef<Transform>(this));
    }
    // With no cycle above this transform, following only links whose child names the listing transform as its
    // parent cannot come back to a transform already seen, so the walk below is bounded. Every other link is dropped:
    // a link to an ancestor (a cycle), to a transform with another parent, or a repeated one.
    std::vector<Transform*> pending{this};
    std::unordered_set<const Transform*> listed;
    while (!pending.empty()) {
        Transform* transform = pending.back();
        pending.pop_back();
        transform->ChildrenChanged();
        TransformComList& children = transform->m_Children;
        listed.clear();
        Transform* repeated = nullptr;
        for (size_t i = 0; i < children.size();) {
            Transform* child = children[i].Get();
            if (child == nullptr) { // not loadable (yet): the walks skip it
                ++i;
                continue;
            }
            if (transform->IsChildOrSameTransform(child)) {
                LogCycleLinkDropped(*transform, *child);
                children.erase(children.begin() + i);
                continue;
            }
            if (child->GetParent() != transform) {
                ErrorStringObject("CheckConsistency: Transform child has another parent", child);
                children.erase(children.begin() + i);
                continue;
            }
            if (!listed.insert(child).second) {
                repeated = child;
                children.erase(children.begin() + i);
                continue;
            }
            pending.push_back(child);
            ++i;
        }
        if (repeated != nullptr)
            ErrorStringObject("CheckConsistency: Transform child is linked multiple times to parent; removed "
                              "extraneous links from parent",
                              repeated);
    }
}

uint32_t Transform::GetWantedMessages() {
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->WillHandleMessage(kOnTransformChanged))
        return kWantsTransformChanged;
    return 0;
}

void Transform::WantedMessagesChanged(uint32_t mask) {
    SetWantsChangeMessage(static_cast<uint8_t>(mask & kWantsTransformChanged));
}

// --- Hierarchy -----------------------------------------------------------------------------------------------

int Transform::FindChild(const Transform* child) const {
    for (size_t i = 0; i < m_Children.size(); ++i) {
        if (m_Children[i].Get() == child)
            return int(i);
    }
    return -1;
}

void Transform::RemoveChild(const Transform* child) {
    const int index = FindChild(child);
    if (index >= 0) {
        ChildrenChanged();
        m_Children.erase(m_Children.begin() + index);
    }
}

bool Transform::IsChildOrSameTransform(const Transform* other) const {
    for (const Transform* t = this; t != nullptr; t = t->GetParent()) {
        if (t == other)
            return true;
    }
    return false;
}

int Transform::GetDepth() const {
    int depth = 0;
    for (const Transform* t = GetParent(); t != nullptr; t = t->GetParent())
        ++depth;
    return depth;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* gameObject = GetGameObject();
    GameObject* newParentGameObject = newParent != nullptr ? newParent->GetGameObject() : nullptr;
    // Refused silently: destruction re-parents nothing on purpose, and callers test the result.
    if ((gameObject != nullptr && gameObject->IsDestroying()) ||
        (newParentGameObject != nullptr && newParentGameObject->IsDestroying()))
        return false;

    Transform* oldParent = GetParent();
    GameObject* oldParentGameObject = oldParent != nullptr ? oldParent->GetGameObject() : nullptr;
    if ((oldParentGameObject != nullptr && oldParentGameObject->IsActivating()) ||
        (newParentGameObject != nullptr && newParentGameObject->IsActivating())) {
        TAVRO_LOG_AT("Cannot change GameObject hierarchy while activating or deactivating the parent.", kError,
                     GetInstanceID());
        return false;
    }

    // A parent that is this transform or one of its descendants would make the hierarchy a cycle: refused silently.
    for (Transform* t = newParent; t != nullptr; t = t->GetParent()) {
        if (t == this)
            return false;
    }

    SendBeforeParentChanged();

    Vector3f worldPosition;
    Quaternionf worldRotation;
    GetPositionAndRotation(worldPosition, worldRotation);
    const Matrix3x3f worldRotationAndScale = GetWorldRotationAndScale();

    const bool rect = IsRectTransform(*this);
    float capturedRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    Vector3f capturedPosition = worldPosition;
    if (rect && gRectTransformHooks.captureRectForReparent != nullptr)
        gRectTransformHooks.captureRectForReparent(*this, capturedPosition, capturedRect);

    if (oldParent != nullptr)
        oldParent->RemoveChild(this);
    if (newParent != nullptr) {
        newParent->ChildrenChanged();
        newParent->m_Children.push_back(ImmediateRef<Transform>(this));
    }
    m_Father.SetObject(newParent);

    TransformChangeMask mask;
    if (worldPositionStays) {
        SetPositionAndRotationWithoutNotification(worldPosition, worldRotation);
        SetLocalScaleForWorldMatrix(worldRotationAndScale);
        if (rect && gRectTransformHooks.restoreRectAfterReparent != nullptr)
            gRectTransformHooks.restoreRectAfterReparent(*this, capturedPosition, capturedRect);
        mask = kChangedParent;
    } else {
        mask = kChangedPosition | kChangedRotation | kChangedScale | kChangedParent;
    }

    SendTransformChanged(mask);

    if (oldParent != nullptr)
        SendToGameObject(*oldParent, kOnTransformChildrenChanged);
    if (newParent != nullptr)
        SendToGameObject(*newParent, kOnTransformChildrenChanged);

    MarkChangedRecursive();
    return true;
}

void Transform::RemoveFromParent(bool notify) {
    Transform* parent = GetParent();
    if (parent == nullptr)
        return;
    const bool tell = notify && GetGameObject() != nullptr;
    if (tell)
        SendBeforeParentChanged();

    parent->ChildrenChanged();
    TransformComList& siblings = parent->m_Children;
    if (!siblings.empty() && siblings.back().Get() == this)
        siblings.pop_back();
    else
        parent->RemoveChild(this);

    if (tell) {
        SendTransformChanged(kChangedParent);
        SendToGameObject(*parent, kOnTransformChildrenChanged);
    }
}

void Transform::SetAsFirstSibling() {
    Transform* parent = GetParent();
    if (parent == nullptr || parent->m_Children.size() < 2)
        return;
    const int index = parent->FindChild(this);
    if (index <= 0)
        return;
    parent->ChildrenChanged();
    TransformComList& siblings = parent->m_Children;
    siblings.erase(siblings.begin() + index);
    const ImmediateRef<Transform> self(this);
    siblings.insert(siblings.begin(), self);
    SendTransformChanged(kChangedSiblingOrder);
}

void Transform::BroadcastMessageAny(const MessageDefinition& message, MessageArgument& argument) {
    WalkHierarchy(*this, 0, [&](Transform& transform, int&) {
        if (GameObject* gameObject = transform.GetGameObject())
            gameObject->SendMessageAny(message, argument);
        return true;
    });
}

// --- Path lookup ---------------------------------------------------------------------------------------------

namespace {

bool NameEquals(const GameObject* gameObject, const char* name, size_t length) {
    if (gameObject == nullptr)
        return false;
    const char* own = gameObject->GetName();
    return std::strlen(own) == length && std::memcmp(own, name, length) == 0;
}

// Counts one level of path search for as long as it is alive.
struct FindNestingScope {
    FindNestingScope() { ++gFindNesting; }
    ~FindNestingScope() { --gFindNesting; }
    bool TooDeep() const { return gFindNesting > kMaxFindNesting; }
};

Transform* FindActiveTransformWithPathInternal(const char* path, size_t length);

Transform* SearchActiveList(GameObjectListLink& head, const char* name, size_t nameLength, const char* rest,
                            size_t restLength, bool hasRest, bool rootsOnly) {
    for (GameObjectListLink* link = head.next; link != &head && link != nullptr; link = link->next) {
        GameObject* gameObject = link->owner;
        if (!NameEquals(gameObject, name, nameLength))
            continue;
        Transform* transform = gameObject->GetTransform();
        if (transform == nullptr || (rootsOnly && transform->GetParent() != nullptr))
            continue;
        if (!hasRest || restLength == 0) {
            if (gameObject->IsActive())
                return transform;
            continue;
        }
        Transform* found = transform->Find(rest, restLength);
        if (found != nullptr && found->GetGameObject() != nullptr && found->GetGameObject()->IsActive())
            return found;
    }
    return nullptr;
}

Transform* FindActiveTransformWithPathInternal(const char* path, size_t length) {
    bool rootsOnly = false;
    if (length > 0 && path[0] == '/') {
        rootsOnly = true;
        ++path;
        --length;
    }
    if (length == 0)
        return nullptr;
    GameObjectLists* lists = GetGameObjectLists();
    if (lists == nullptr)
        return nullptr;
    const char* slash = static_cast<const char*>(std::memchr(path, '/', length));
    const size_t nameLength = slash != nullptr ? size_t(slash - path) : length;
    const bool hasRest = slash != nullptr;
    const char* rest = hasRest ? slash + 1 : path + length;
    const size_t restLength = size_t(path + length - rest);
    if (Transform* t = SearchActiveList(lists->tagged, path, nameLength, rest, restLength, hasRest, rootsOnly))
        return t;
    return SearchActiveList(lists->untagged, path, nameLength, rest, restLength, hasRest, rootsOnly);
}

} // namespace

Transform* FindActiveTransformWithPath(const char* path) {
    if (path == nullptr)
        return nullptr;
    return FindActiveTransformWithPathInternal(path, std::strlen(path));
}

Transform* Transform::Find(const char* path) {
    if (path == nullptr)
        return nullptr;
    return Find(path, std::strlen(path));
}

Transform* Transform::Find(const char* path, size_t length) {
    if (path == nullptr)
        return nullptr;
    FindNestingScope scope;
    if (scope.TooDeep())
        return nullptr;
    if (length == 0)
        return this;

    const char* slash = static_cast<const char*>(std::memchr(path, '/', length));
    const size_t componentLength = slash != nullptr ? size_t(slash - path) : length;

    if (length == 2 && path[0] == '.' && path[1] == '.')
        return GetParent();
    if (length >= 3 && path[0] == '.' && path[1] == '.' && path[2] == '/') {
        Transform* parent = GetParent();
        return parent != nullptr ? parent->Find(path + 3, length - 3) : nullptr;
    }
    if (path[0] == '/')
        return FindActiveTransformWithPathInternal(path, length);

    for (size_t i = 0; i < m_Children.size(); ++i) {
        Transform* child = m_Children[i].Get();
        if (child == nullptr || !NameEquals(child->GetGameObject(), path, componentLength))
            continue;
        if (slash == nullptr)
            return child;
        if (Transform* found = child->Find(slash + 1, size_t(path + length - (slash + 1))))
            return found;
    }
    return nullptr;
}

// --- Change notification -------------------------------------------------------------------------------------

namespace {

// Carried down a change walk beside the mask (one word, as the walk copies it for every child): the change started
// within the scope of the transform reached. Never delivered.
constexpr TransformChangeMask kWalkStartedWithinScope = 0x40000000;

// A walk that records or defers a scope walks that scope within the root's visit; scope roots nested deeper than this
// are walked in full without a record, so that the nesting stays bounded.
constexpr int kMaxRecordingNesting = 64;
int gRecordingNesting = 0;

// The component classes a deferred walk may send change messages to (a handful, registered at start-up).
std::vector<int32_t>& DeferredMessageClasses() {
    static std::vector<int32_t> classes;
    return classes;
}

} // namespace

// What a change walk carries to each transform's children: the mask, and the record the walk fills for the scope
// they are in (null when it fills none).
struct Transform::ChangeWalk {
    TransformChangeMask mask;
    TransformScopeRecord* recording;
};

void Transform::AllowDeferredChangeMessages(int32_t classID) {
    std::vector<int32_t>& classes = DeferredMessageClasses();
    if (std::find(classes.begin(), classes.end(), classID) == classes.end())
        classes.push_back(classID);
}

bool Transform::TakesDeferredMessagesOnly() const {
    GameObject* gameObject = GetGameObject();
    const MessageHandler* handler = GetMessageHandler();
    if (gameObject == nullptr || handler == nullptr || kOnTransformChanged.messageID < 0)
        return true;
    const std::vector<int32_t>& classes = DeferredMessageClasses();
    for (int i = 0; i < gameObject->GetComponentCount(); ++i) {
        const Component* component = gameObject->GetComponentAt(i);
        if (component == nullptr)
            continue;
        const int32_t classID = component->GetCachedClassID();
        if (handler->ClassHandles(classID, kOnTransformChanged.messageID) &&
            std::find(classes.begin(), classes.end(), classID) == classes.end())
            return false;
    }
    return true;
}

void Transform::JoinScopeRecord(TransformScopeRecord* record) {
    if (m_Scope != record) {
        ReleaseScopeRecord(m_Scope);
        m_Scope = record;
        ++record->references;
    }
    m_ScopeGeneration = record->generation;
}

void Transform::ReleaseScopeRecord(TransformScopeRecord* record) {
    if (record != nullptr && --record->references == 0)
        delete record;
}

void Transform::SendTransformChanged(TransformChangeMask mask) {
    // Each transform passes its children its own combined mask, marked as coming from an ancestor, and whether the
    // change started within their scope.
    ChangeWalk walk{TransformChangeMask(mask | kWalkStartedWithinScope), nullptr};
    WalkForChange(*this, walk, false);
}

void Transform::WalkForChange(Transform& from, ChangeWalk& walk, bool skipFirst) {
    bool first = skipFirst;
    WalkHierarchy(from, walk, [&first](Transform& transform, ChangeWalk& passed) {
        if (first) {
            first = false;
            return true;
        }
        return VisitForChange(transform, passed);
    });
}

// One transform of a change walk: its marks and messages, and, at a scope root, the walk of its scope: deferred when
// the root's record holds, otherwise in full and recorded. Answers whether the caller's walk goes on to the children.
bool Transform::VisitForChange(Transform& transform, ChangeWalk& walk) {
    transform.TakeDeferredChange();
    if (TransformScopeRecord* record = walk.recording;
        record != nullptr && record->state == TransformScopeRecord::kRecording) {
        transform.JoinScopeRecord(record);
        if (transform.m_WantsChangeMessage || transform.m_IsScopeRoot) {
            if (transform.m_WantsChangeMessage && !transform.TakesDeferredMessagesOnly())
                record->deferrable = false;
            record->reached.push_back(&transform);
        }
    }
    walk.mask = transform.SendTransformChangedToSelf(walk.mask);
    if (transform.m_IsScopeRoot == 0)
        return true;

    // Scopes nested past the limit are walked in full, unrecorded.
    if (gRecordingNesting >= kMaxRecordingNesting) {
        walk.recording = nullptr;
        return true;
    }
    // The parent bits reach every transform below with a message of their own: those walks are never deferred.
    TransformScopeRecord* own = transform.m_OwnRecord;
    if (own != nullptr && own->state == TransformScopeRecord::kReady && own->deferrable &&
        (walk.mask & (kChangedParent | kChangedSiblingOrder)) == 0) {
        transform.WalkScopeDeferred(walk.mask);
        return false;
    }
    // A record that holds but may not defer (a member's listener is of another class) stays as it is: its
    // generation never moves, and a full walk leaves its members counted where they are.
    if (own != nullptr && own->state == TransformScopeRecord::kReady) {
        walk.recording = nullptr;
        return true;
    }
    // A record in the making is held by the walk too: a message on the way may make the root start another.
    TransformScopeRecord* record = new TransformScopeRecord();
    record->references = 2;
    DropScopeRecord(own);
    ReleaseScopeRecord(own);
    transform.m_OwnRecord = record;
    ChangeWalk inner{walk.mask, record};
    ++gRecordingNesting;
    WalkForChange(transform, inner, true);
    --gRecordingNesting;
    if (record->state == TransformScopeRecord::kRecording)
        record->state = TransformScopeRecord::kReady;
    ReleaseScopeRecord(record);
    return false;
}

// Every transform of the scope takes the marks through the record's generation; those that take messages and the
// nested roots are reached as the full walk would reach them, each with the mask the root passes (no member has
// changes of its own pending, or the record would not hold, so the mask reaches every member unchanged).
void Transform::WalkScopeDeferred(TransformChangeMask passed) {
    TransformScopeRecord* record = m_OwnRecord;
    ++record->references;
    ++record->generation;
    NoteTransformMark();
    ++gRecordingNesting;
    for (size_t i = 0; i < record->reached.size() && record->state == TransformScopeRecord::kReady; ++i) {
        Transform& member = *record->reached[i];
        ChangeWalk walk{passed, nullptr};
        if (VisitForChange(member, walk) && member.m_IsScopeRoot != 0)
            WalkForChange(member, walk, true);
    }
    --gRecordingNesting;
    ReleaseScopeRecord(record);
}

// In line in the change walk, which reaches every transform below a moved one (a scroll moves a view over some 170):
// the marks are a few byte writes, and only the messages, which few transforms take, go through a call.
__attribute__((always_inline)) inline TransformChangeMask
Transform::SendTransformChangedToSelf(TransformChangeMask passed) {
    const TransformChangeMask pending = m_PendingChanges;
    m_PendingChanges = 0;
    DropWorldCache();
    hasChanged = 1;
    // Changes of its own pending make this transform a start of the change; a scope root starts a new scope.
    const bool withinScope = ((passed & kWalkStartedWithinScope) != 0 || pending != 0) && m_IsScopeRoot == 0;
    m_ChangedInScope |= uint8_t(withinScope);
    const TransformChangeMask mask = passed & ~kWalkStartedWithinScope;

    const TransformChangeMask combined = pending | mask;
    TransformChangeMask messageMask = combined;
    if (pending != 0)
        messageMask &= ~kChangedByAncestor;

    if (m_WantsChangeMessage || (messageMask & kChangedParent)) [[unlikely]]
        SendChangeMessages(messageMask);

    return combined | kChangedPosition | kChangedByAncestor | (withinScope ? kWalkStartedWithinScope : 0);
}

void Transform::SendChangeMessages(TransformChangeMask messageMask) {
    if (GameObject* gameObject = GetGameObject()) {
        if (m_WantsChangeMessage) {
            MessageArgument argument = MessageArgument::FromInt(messageMask);
            gameObject->SendMessageAny(kOnTransformChanged, argument);
        }
        if (messageMask & (kChangedParent | kChangedSiblingOrder)) {
            gameObject->TransformParentChanged();
            MessageArgument argument;
            gameObject->SendMessageAny(kOnTransformParentChanged, argument);
        }
    }
}

void Transform::SendPendingChanges() {
    // The first transform on each path that has changes sends them to its whole subtree.
    WalkHierarchy(*this, 0, [](Transform& transform, int&) {
        if (transform.m_PendingChanges == 0)
            return true;
        transform.SendTransformChanged(transform.m_PendingChanges);
        return false;
    });
}

void Transform::MarkChangedRecursive() {
    WalkHierarchy(*this, 0, [](Transform& transform, int&) {
        transform.TakeDeferredChange();
        transform.DropWorldCache();
        transform.hasChanged = 1;
        transform.m_ChangedInScope = 1;
        return true;
    });
}

void Transform::SetChangeScopeRoot(bool value) {
    const uint8_t root = value ? 1 : 0;
    if (m_IsScopeRoot == root)
        return;
    m_IsScopeRoot = root;
    // The transforms below join another scope: neither record holds any more.
    DropScopeRecord(m_Scope);
    DropScopeRecord(m_OwnRecord);
    ReleaseScopeRecord(m_OwnRecord);
    m_OwnRecord = nullptr;
    // Nothing is left to tell while the hierarchy goes with its game object.
    if (GameObject* gameObject = GetGameObject(); gameObject != nullptr && gameObject->IsDestroying())
        return;
    // Everything below now answers relative to another root: each counts as changed within its scope once.
    NoteTransformMark();
    WalkHierarchy(*this, 0, [](Transform& transform, int&) {
        transform.m_ChangedInScope = 1;
        return true;
    });
}

bool Transform::IsInScopeOf(const Transform* root) const {
    if (root == nullptr || root->m_IsScopeRoot == 0)
        return false;
    for (const Transform* t = this; t != nullptr; t = t->GetParent()) {
        if (t == root)
            return true;
        if (t->m_IsScopeRoot != 0)
            return false;
    }
    return false;
}

void Transform::SendBeforeParentChanged() {
    WalkHierarchy(*this, 0, [](Transform& transform, int&) {
        SendToGameObject(transform, kOnBeforeTransformParentChanged);
        return true;
    });
}

// --- Types and matrices --------------------------------------------------------------------------------------

void Transform::RecalculateTransformType() {
    m_LocalType = ClassifyLocalScale(m_LocalScale);
}

TransformType Transform::FinalizeTransformType(TransformType accumulated, const Transform& transform) {
    uint32_t type = accumulated;
    if (type & kMirroredScale) {
        type &= ~uint32_t(kMirroredScale);
        for (const Transform* t = &transform; t != nullptr; t = t->GetParent()) {
            type |= t->m_LocalType & (kUniformScale | kNonUniformScale);
            type ^= t->m_LocalType & kMirroredScale;
        }
    }
    if (type & kNonUniformScale)
        type &= ~uint32_t(kUniformScale);
    return TransformType(type);
}

TransformType Transform::CalculateLocalMatrix(Matrix4x4f& out) const {
    if (m_LocalType == kUnitScale)
        out.SetTR(m_LocalPosition, m_LocalRotation);
    else
        out.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    return TransformType(m_LocalType);
}

TransformType Transform::CalculateTransformMatrixChain(Transform& transform, Matrix4x4f& out) {
    transform.TakeDeferredChange();
    if (transform.m_CachedWorldValid) {
        out = transform.m_CachedWorldMatrix;
        return TransformType(transform.m_CachedWorldType);
    }
    uint32_t type = transform.CalculateLocalMatrix(out);
    Matrix4x4f level;
    for (Transform* p = transform.GetParent(); p != nullptr; p = p->GetParent()) {
        p->TakeDeferredChange();
        if (p->m_CachedWorldValid) {
            MultiplyMatrix4x4(p->m_CachedWorldMatrix, out, out);
            type |= p->m_CachedWorldType;
            break;
        }
        type |= p->CalculateLocalMatrix(level);
        MultiplyMatrix4x4(level, out, out);
    }
    transform.m_CachedWorldMatrix = out;
    transform.m_CachedWorldType = FinalizeTransformType(TransformType(type), transform);
    transform.m_CachedWorldValid = 1;
    return TransformType(type);
}

TransformType Transform::CalculateTransformMatrix(Matrix4x4f& out) {
    TakeDeferredChange();
    if (m_CachedWorldValid) {
        out = m_CachedWorldMatrix;
        return TransformType(m_CachedWorldType);
    }

    // The chain runs from this transform upwards to just below the first ancestor with a valid cache.
    Transform* chain[kMaxMatrixChain];
    int count = 0;
    Transform* base = nullptr;
    uint32_t accumulated = 0;
    Matrix4x4f baseMatrix;
    for (Transform* t = this; t != nullptr; t = t->GetParent()) {
        t->TakeDeferredChange();
        if (t->m_CachedWorldValid) {
            base = t;
            break;
        }
        if (count == kMaxMatrixChain) {
            // Everything above the limit collapses into one cached matrix.
            accumulated = CalculateTransformMatrixChain(*t, baseMatrix);
            base = t;
            break;
        }
        chain[count++] = t;
    }

    Matrix4x4f local;
    for (int i = count - 1; i >= 0; --i) {
        Transform* t = chain[i];
        t->CalculateLocalMatrix(local);
        if (base != nullptr) {
            MultiplyMatrix4x4(base->m_CachedWorldMatrix, local, t->m_CachedWorldMatrix);
            accumulated = t->m_LocalType | accumulated | base->m_CachedWorldType;
        } else {
            t->m_CachedWorldMatrix = local;
            accumulated = t->m_LocalType | accumulated;
        }
        t->m_CachedWorldType = FinalizeTransformType(TransformType(accumulated), *t);
        t->m_CachedWorldValid = 1;
        base = t;
    }

    out = m_CachedWorldMatrix;
    return TransformType(m_CachedWorldType);
}

Matrix4x4f Transform::GetLocalToWorldMatrix() {
    Matrix4x4f m;
    CalculateTransformMatrix(m);
    return m;
}

// --- Repair after loading ------------------------------------------------------------------------------------

namespace {

void ZeroIfNotFinite(float& value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    if ((bits & 0x7f800000u) == 0x7f800000u)
        value = 0.0f;
}

} // namespace

void Transform::CheckConsistency() {
    Component::CheckConsistency();
    BeforeSilentWrite();

    for (int i = 0; i < 4; ++i)
        ZeroIfNotFinite(m_LocalRotation[i]);
    for (int i = 0; i < 3; ++i) {
        ZeroIfNotFinite(m_LocalPosition[i]);
        ZeroIfNotFinite(m_LocalScale[i]);
    }
    const float length = Magnitude(m_LocalRotation);
    m_LocalRotation = length < 0.00001f ? Quaternionf(0.0f, 0.0f, 0.0f, 1.0f) : m_LocalRotation / length;

    if (Transform* parent = GetParent()) {
        if (parent->FindChild(this) < 0) {
            parent->ChildrenChanged();
            parent->m_Children.push_back(ImmediateRef<Transform>(this));
        }
    }

    ChildrenChanged();
    for (size_t i = 0; i < m_Children.size();) {
        Transform* child = m_Children[i].Get();
        if (child == nullptr) {
            TAVRO_LOG_AT("CheckConsistency: Transform child can't be loaded", kError, GetInstanceID());
            m_Children.erase(m_Children.begin() + i);
            continue;
        }
        if (child->GetParent() != this) {
            m_Children.erase(m_Children.begin() + i);
            ErrorStringObject("CheckConsistency: Transform child has another parent", child);
            continue;
        }
        bool removed = false;
        for (size_t j = i + 1; j < m_Children.size();) {
            if (m_Children[j].Get() == child) {
                m_Children.erase(m_Children.begin() + j);
                removed = true;
            } else {
                ++j;
            }
        }
        if (removed)
            ErrorStringObject("CheckConsistency: Transform child is linked multiple times to parent; removed "
                              "extraneous links from parent",
                              child);
        ++i;
    }
}

// --- World space ---------------------------------------------------------------------------------------------

namespace {

constexpr float kScaleEpsilon = 0.00001f;
// The float just below the one nearest to 180/pi, and the float just above the one nearest to pi/180: the
// factors the Euler accessors have always used.
constexpr float kEulerRadToDeg = 57.2957764f;
constexpr float kEulerDegToRad = 0.0174532942f;

Quaternionf NormalizeSafe(const Quaternionf& q) {
    const float length = Magnitude(q);
    return length < kScaleEpsilon ? Quaternionf(0.0f, 0.0f, 0.0f, 1.0f) : q / length;
}

float InverseScaleSafe(float s) {
    return std::fabs(s) > kScaleEpsilon ? 1.0f / s : 0.0f;
}

Matrix3x3f RotationAndScaleMatrix(const Quaternionf& rotation, const Vector3f& scale) {
    Matrix3x3f m;
    QuaternionToMatrix3x3(rotation, m);
    for (int r = 0; r < 3; ++r) {
        m.Get(r, 0) *= scale.x;
        m.Get(r, 1) *= scale.y;
        m.Get(r, 2) *= scale.z;
    }
    return m;
}

} // namespace

Vector3f Transform::GetPosition() const {
    Vector3f p = m_LocalPosition;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
        p = RotateVectorByQuat(a->m_LocalRotation, Scale(a->m_LocalScale, p)) + a->m_LocalPosition;
    return p;
}

Quaternionf Transform::GetRotation() const {
    Quaternionf r = m_LocalRotation;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
        r = a->m_LocalRotation * r;
    return r;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const {
    Vector3f p = m_LocalPosition;
    Quaternionf r = m_LocalRotation;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent()) {
        p = RotateVectorByQuat(a->m_LocalRotation, Scale(a->m_LocalScale, p)) + a->m_LocalPosition;
        r = a->m_LocalRotation * r;
    }
    position = p;
    rotation = r;
}

TransformType Transform::GetPositionAndRotationWithType(Vector3f& position, Quaternionf& rotation) const {
    Vector3f p = m_LocalPosition;
    Quaternionf r = m_LocalRotation;
    uint32_t type = m_LocalType;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent()) {
        p = RotateVectorByQuat(a->m_LocalRotation, Scale(a->m_LocalScale, p)) + a->m_LocalPosition;
        r = a->m_LocalRotation * r;
        type =
            ((type | a->m_LocalType) & (kUniformScale | kNonUniformScale)) | ((type ^ a->m_LocalType) & kMirroredScale);
    }
    if (type & kNonUniformScale)
        type &= ~uint32_t(kUniformScale);
    position = p;
    rotation = r;
    return TransformType(type);
}

void Transform::CalculateWorldRotationAndScaleRecursive(Matrix3x3f& out) const {
    // From the root down: the products are taken in the order (and so with the rounding) of the recursive form.
    const AncestorChain chain(*this);
    const Transform* root = chain[chain.size() - 1];
    out = RotationAndScaleMatrix(root->m_LocalRotation, root->m_LocalScale);
    for (size_t i = chain.size() - 1; i-- > 0;)
        out *= RotationAndScaleMatrix(chain[i]->m_LocalRotation, chain[i]->m_LocalScale);
}

Matrix3x3f Transform::GetWorldRotationAndScale() const {
    Matrix3x3f m;
    CalculateWorldRotationAndScaleRecursive(m);
    return m;
}

Matrix3x3f Transform::GetWorldScale() const {
    Matrix3x3f inverseRotation;
    QuaternionToMatrix3x3(Conjugate(GetRotation()), inverseRotation);
    return inverseRotation * GetWorldRotationAndScale();
}

Vector3f Transform::GetWorldScaleLossy() const {
    const Matrix3x3f m = GetWorldScale();
    return Vector3f(m.Get(0, 0), m.Get(1, 1), m.Get(2, 2));
}

Vector3f Transform::GetLocalEulerAngles() const {
    return QuaternionToEuler(NormalizeSafe(m_LocalRotation)) * kEulerRadToDeg;
}

Vector3f Transform::TransformPoint(const Vector3f& point) const {
    Vector3f p = point;
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
        p = RotateVectorByQuat(t->m_LocalRotation, Scale(t->m_LocalScale, p)) + t->m_LocalPosition;
    return p;
}

void Transform::GetRotationAndTransformPoint(const Vector3f& point, Quaternionf& rotation,
                                            Vector3f& worldPoint) const {
    Vector3f p = RotateVectorByQuat(m_LocalRotation, Scale(m_LocalScale, point)) + m_LocalPosition;
    Quaternionf r = m_LocalRotation;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent()) {
        p = RotateVectorByQuat(a->m_LocalRotation, Scale(a->m_LocalScale, p)) + a->m_LocalPosition;
        r = a->m_LocalRotation * r;
    }
    rotation = r;
    worldPoint = p;
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const {
    // Into each space from the root down.
    const AncestorChain chain(*this);
    Vector3f q = point;
    for (size_t i = chain.size(); i-- > 0;) {
        const Transform& t = *chain[i];
        q = RotateVectorByQuat(Conjugate(t.m_LocalRotation), q - t.m_LocalPosition);
        if (t.m_LocalType != kUnitScale) {
            q.x *= InverseScaleSafe(t.m_LocalScale.x);
            q.y *= InverseScaleSafe(t.m_LocalScale.y);
            q.z *= InverseScaleSafe(t.m_LocalScale.z);
        }
    }
    return q;
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const {
    return RotateVectorByQuat(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const {
    return RotateVectorByQuat(Conjugate(GetRotation()), direction);
}

Matrix4x4f Transform::CalculateWorldToLocalRecursive() const {
    // Each level's inverse times everything above it, from the root down, as the recursive form multiplied.
    const AncestorChain chain(*this);
    Matrix4x4f result;
    for (size_t i = chain.size(); i-- > 0;) {
        const Transform& t = *chain[i];
        Matrix4x4f m;
        m.SetInverseTR(t.m_LocalPosition, t.m_LocalRotation);
        if (t.m_LocalType != kUnitScale) {
            Matrix4x4f inverseScale;
            inverseScale.SetScale(Vector3f(InverseScaleSafe(t.m_LocalScale.x), InverseScaleSafe(t.m_LocalScale.y),
                                           InverseScaleSafe(t.m_LocalScale.z)));
            MultiplyMatrix4x4(inverseScale, m, m);
        }
        if (i + 1 < chain.size())
            MultiplyMatrix4x4(m, result, m);
        result = m;
    }
    return result;
}

Matrix4x4f Transform::GetWorldToLocalMatrix() const {
    return CalculateWorldToLocalRecursive();
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const {
    Vector3f p;
    Quaternionf r;
    GetPositionAndRotation(p, r);
    Matrix4x4f m;
    m.SetTR(p, r);
    return m;
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const {
    Vector3f p;
    Quaternionf r;
    GetPositionAndRotation(p, r);
    Matrix4x4f m;
    m.SetInverseTR(p, r);
    return m;
}

TransformType Transform::CalculateTransformMatrixSplitScale(Matrix4x4f& matrix, Matrix4x4f& scaleMatrix,
                                                            float& uniformScale) const {
    uint32_t type = m_LocalType;
    uniformScale = m_LocalScale.x;
    CalculateLocalMatrix(matrix);
    Matrix4x4f level;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent()) {
        type =
            ((type | a->m_LocalType) & (kUniformScale | kNonUniformScale)) | ((type ^ a->m_LocalType) & kMirroredScale);
        uniformScale *= a->m_LocalScale.x;
        a->CalculateLocalMatrix(level);
        MultiplyMatrix4x4(level, matrix, matrix);
    }
    if (type & kNonUniformScale)
        type &= ~uint32_t(kUniformScale);

    if (type & kNonUniformScale) {
        Vector3f p;
        Quaternionf r;
        GetPositionAndRotation(p, r);
        Matrix4x4f inverse;
        inverse.SetInverseTR(p, r);
        MultiplyMatrix4x4(inverse, matrix, scaleMatrix);
        scaleMatrix[12] = scaleMatrix[13] = scaleMatrix[14] = 0.0f;
        matrix.SetTR(p, r);
        uniformScale = 1.0f;
    } else {
        scaleMatrix.SetIdentity();
    }
    return TransformType(type);
}

TransformType Transform::GetWorldScaleMatrix(Matrix4x4f& out) {
    Matrix4x4f localToWorld;
    const TransformType type = CalculateTransformMatrix(localToWorld);
    if ((type & (kUniformScale | kNonUniformScale)) == 0) {
        out.SetIdentity();
        return type;
    }
    Vector3f p;
    Quaternionf r;
    GetPositionAndRotation(p, r);
    Matrix4x4f inverse;
    inverse.SetInverseTR(p, r);
    MultiplyMatrix4x4(inverse, localToWorld, out);
    out[12] = out[13] = out[14] = 0.0f;
    return type;
}

// --- Setters -------------------------------------------------------------------------------------------------

void Transform::SetLocalPosition(const Vector3f& position) {
    m_LocalPosition = position;
    SendTransformChanged(kChangedPosition);
}

void Transform::SetLocalRotation(const Quaternionf& rotation) {
    m_LocalRotation = NormalizeSafe(rotation);
    SendTransformChanged(kChangedRotation);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees) {
    SetLocalRotation(EulerToQuaternion(degrees * kEulerDegToRad));
}

void Transform::SetLocalScale(const Vector3f& scale) {
    m_LocalScale = scale;
    RecalculateTransformType();
    SendTransformChanged(kChangedPosition | kChangedRotation | kChangedScale);
}

bool Transform::s_SilentWriteArmed = false;
uint32_t TransformMarkDetail::g_Count = 1;

namespace {
void (*s_SilentWriteHook)() = nullptr;
} // namespace

void Transform::SetSilentWriteHook(void (*hook)()) {
    s_SilentWriteHook = hook;
}

void Transform::RunSilentWriteHook() {
    s_SilentWriteArmed = false;
    if (s_SilentWriteHook != nullptr)
        s_SilentWriteHook();
}

void Transform::WritePosition(const Vector3f& position) {
    const Transform* parent = GetParent();
    m_LocalPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

void Transform::WriteRotation(const Quaternionf& rotation) {
    const Transform* parent = GetParent();
    m_LocalRotation = parent != nullptr ? Conjugate(parent->GetRotation()) * rotation : rotation;
}

void Transform::SetPositionWithoutNotification(const Vector3f& position) {
    BeforeSilentWrite();
    WritePosition(position);
}

void Transform::SetPosition(const Vector3f& position) {
    WritePosition(position);
    SendTransformChanged(kChangedPosition);
}

void Transform::SetRotationWithoutNotification(const Quaternionf& rotation) {
    BeforeSilentWrite();
    WriteRotation(rotation);
}

void Transform::SetRotation(const Quaternionf& rotation) {
    WriteRotation(rotation);
    SendTransformChanged(kChangedRotation);
}

void Transform::SetRotationSafe(const Quaternionf& rotation) {
    WriteRotation(rotation);
    m_LocalRotation = NormalizeSafe(m_LocalRotation);
    SendTransformChanged(kChangedRotation);
}

void Transform::SetPositionAndRotationWithoutNotification(const Vector3f& position, const Quaternionf& rotation) {
    BeforeSilentWrite();
    WritePosition(position);
    WriteRotation(rotation);
    m_LocalRotation = NormalizeSafe(m_LocalRotation);
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation) {
    WritePosition(position);
    WriteRotation(rotation);
    m_LocalRotation = NormalizeSafe(m_LocalRotation);
    SendTransformChanged(kChangedPosition | kChangedRotation);
}

Vector3f Transform::CalculatePositionWithLocalOffset(const Vector3f& target, const Vector3f& offset) const {
    return target - TransformPoint(offset) + GetPosition();
}

void Transform::SetPositionWithLocalOffset(const Vector3f& target, const Vector3f& offset) {
    SetPosition(CalculatePositionWithLocalOffset(target, offset));
}

void Transform::SetLocalScaleForWorldMatrix(const Matrix3x3f& worldRotationAndScale) {
    BeforeSilentWrite();
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    Matrix3x3f n = GetWorldRotationAndScale();
    // A singular matrix inverts to zeros; the scale then becomes zero rather than garbage.
    n.Invert();
    n *= worldRotationAndScale;
    m_LocalScale = Vector3f(n.Get(0, 0), n.Get(1, 1), n.Get(2, 2));
    RecalculateTransformType();
}

void Transform::SetLocalPositionIfChanged(const Vector3f& position) {
    const Vector3f delta = position - m_LocalPosition;
    if (Dot(delta, delta) < kScaleEpsilon * kScaleEpsilon)
        return;
    SetLocalPositionDeferred(position);
}

void Transform::SetLocalRotationIfChanged(const Quaternionf& rotation) {
    const Quaternionf difference = m_LocalRotation - rotation;
    const Quaternionf sum = m_LocalRotation + rotation;
    if (Dot(difference, difference) < kScaleEpsilon * kScaleEpsilon || Dot(sum, sum) < kScaleEpsilon * kScaleEpsilon)
        return;
    // A turn under a mirrored chain (the cached world type, valid or not) is a change of the scale's frame too.
    WriteLocalRotationDeferred(rotation, (m_CachedWorldType & kMirroredScale) != 0);
}

void Transform::SetLocalRotationDeferred(const Quaternionf& rotation) {
    // A mirrored local scale (an odd number of negative axes) makes a turn a change of the scale's frame too.
    WriteLocalRotationDeferred(rotation, (m_LocalType & kMirroredScale) != 0);
}

void Transform::WriteLocalRotationDeferred(const Quaternionf& rotation, bool mirrored) {
    BeforeSilentWrite();
    m_LocalRotation = rotation;
    m_PendingChanges |= kChangedRotation;
    DropScopeRecord(m_Scope);
    if (mirrored)
        m_PendingChanges |= kChangedScale;
}

void Transform::SetLocalScaleIfChanged(const Vector3f& scale) {
    const Vector3f delta = scale - m_LocalScale;
    if (Dot(delta, delta) < kScaleEpsilon * kScaleEpsilon)
        return;
    SetLocalScaleDeferred(scale);
}
