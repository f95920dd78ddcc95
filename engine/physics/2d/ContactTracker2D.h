#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/object/base/IntHashMap.h"

class Collider2D;
class Rigidbody2D;

// One contact between two 2D colliders as the physics step leaves it. Sides A and B follow the fixture order of the
// contact that started it; `flipped` is set while A's side is being sent to.
struct ContactRecord2D {
    enum State : int32_t { kDropped = 0, kEntering = 1, kExiting = 2, kStaying = 3, kRebuilt = 4 };
    Rigidbody2D* rigidbodyA = nullptr;
    Rigidbody2D* rigidbodyB = nullptr;
    Collider2D* colliderA = nullptr;
    Collider2D* colliderB = nullptr;
    int32_t pointCount = 0;
    int32_t touchCount = 0;
    Vector2f normal;     // from A to B
    Vector2f points[2];
    Vector2f relativeVelocity; // B's body minus A's at the first point
    int32_t state = kDropped;
    bool flipped = false;
    bool isTrigger = false;
    bool reported = false;
};

// Folds the world's per-fixture begin and end events into one record per pair of colliders and turns the records
// into the step's messages. Pure bookkeeping, so the rules can be checked without a world: a pair that starts and
// stops touching between two reports gives no message at all; a pair whose fixtures are rebuilt continues as
// staying. Main thread only.
// A pair of colliders by their two instance IDs, the lower first (instance IDs are never 0, and a pair never holds
// one ID twice, so (0, 0) and (-1, -1) are free for the table's markers).
struct ContactPair2D {
    int32_t idA = 0;
    int32_t idB = 0;
    constexpr ContactPair2D() = default;
    constexpr ContactPair2D(int32_t a, int32_t b) : idA(a), idB(b) {}
    bool operator==(const ContactPair2D& other) const = default;
};

// The first four steps of Jenkins' 32-bit integer hash on the first ID, the second mixed in at step 2.
struct ContactPairHash2D {
    uint32_t operator()(const ContactPair2D& pair) const {
        const uint32_t idA = uint32_t(pair.idA), idB = uint32_t(pair.idB);
        const uint32_t a = idA + (idA << 12) + 0x7ED55D16u;
        const uint32_t b = a ^ idB ^ (a >> 19) ^ 0xC761C23Cu;
        const uint32_t c = b * 33u;
        return (c + 0xE9F8CC1Du) ^ ((c + 0x165667B1u) << 9);
    }
};

class ContactTracker2D {
public:
    using Key = ContactPair2D;

    // `a` and `b` in the contact's fixture order.
    void Begin(const Key& key, Collider2D* a, Collider2D* b, Rigidbody2D* bodyA, Rigidbody2D* bodyB, bool trigger);
    // `bothAlive`: both colliders enabled and on active game objects.
    void End(const Key& key, bool bothAlive);
    ContactRecord2D* Find(const Key& key);
    // Every record of the collider gets `state` (kDropped or kRebuilt); pending messages naming it are cancelled.
    void MarkCollider(const Collider2D* collider, int32_t state);
    void RemoveCollider(const Collider2D* collider);
    void RemoveRigidbody(const Rigidbody2D* body);

    // Phase 1 of the report: the messages due, in the table's bucket order (enter, stay and exit copies); records
    // advance. The order follows the pairs' hashes and the table's history, the same on every run.
    // `bothSleeping` tells whether a staying pair's two bodies sleep (then it gets no stay message).
    template <typename SleepTest> std::vector<ContactRecord2D>& CollectMessages(SleepTest bothSleeping);
    std::vector<ContactRecord2D>& Pending() { return m_Pending; }
    size_t RecordCount() const { return m_Records.size(); }
    void Clear();

private:
    DenseHashMap<Key, ContactRecord2D, ContactPairHash2D> m_Records;
    bool m_MarkersSet = false;
    std::vector<ContactRecord2D> m_Pending;
};

template <typename SleepTest> std::vector<ContactRecord2D>& ContactTracker2D::CollectMessages(SleepTest bothSleeping) {
    m_Pending.clear();
    // An erased bucket turns into a marker where it is, so the walk goes on past it.
    for (auto it = m_Records.begin(); it != m_Records.end();) {
        ContactRecord2D& record = it->second;
        const Key key = it->first;
        switch (record.state) {
        case ContactRecord2D::kDropped:
            ++it;
            m_Records.erase(key);
            continue;
        case ContactRecord2D::kRebuilt:
            record.state = ContactRecord2D::kExiting;
            [[fallthrough]];
        case ContactRecord2D::kExiting:
            m_Pending.push_back(record);
            ++it;
            m_Records.erase(key);
            continue;
        case ContactRecord2D::kEntering:
            record.reported = true;
            m_Pending.push_back(record);
            record.state = ContactRecord2D::kStaying;
            break;
        default:
            record.reported = true;
            if (!bothSleeping(record))
                m_Pending.push_back(record);
            break;
        }
        ++it;
    }
    return m_Pending;
}
