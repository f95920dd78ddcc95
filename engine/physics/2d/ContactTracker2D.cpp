/*
 * Turns fixture-level begin and end calls into a small state machine per collider pair, held in
 * m_Records. Begin and End move a record's state and touch count; CollectMessages then reads the
 * states, copies the due records into m_Pending and advances or erases the originals. Those copies
 * carry raw collider and body pointers of their own, so marking or removing a collider or body has
 * to go through both containers.
 */
#include "engine/physics/2d/ContactTracker2D.h"

void ContactTracker2D::Clear() {
    for (auto it = m_Records.begin(); it != m_Records.end();) {
        const Key key = it->first;
        // Step off the entry before erasing it, with the key copied first, since erasing by key
        // leaves nothing to read through the old position.
        ++it;
        m_Records.erase(key);
    }
    m_Pending.clear();
}

void ContactTracker2D::Begin(const Key& key, Collider2D* a, Collider2D* b, Rigidbody2D* bodyA, Rigidbody2D* bodyB,
                             bool trigger) {
    auto it = m_Records.find(key);
    bool rebuilt = false;
    if (it != m_Records.end()) {
        ContactRecord2D& existing = it->second;
        // Another fixture pair of the same two colliders: two touching pairs give touchCount 2,
        // and it takes two End calls to finish the contact.
        if (existing.state == ContactRecord2D::kEntering || existing.state == ContactRecord2D::kStaying) {
            ++existing.touchCount;
            return;
        }
        rebuilt = existing.state == ContactRecord2D::kRebuilt;
    } else {
        // The table's buckets (at least 32) and markers come with the first record: the tracker lives in static
        // storage, made before the engine's memory is.
        if (!m_MarkersSet) {
            m_Records.set_empty_key(Key(0, 0));
            m_Records.set_deleted_key(Key(-1, -1));
            m_MarkersSet = true;
        }
        it = m_Records.insert(key, ContactRecord2D()).first;
        if (it == m_Records.end())
            return;
    }
    ContactRecord2D& record = it->second;
    // Read before the reset below wipes it. A rebuilt pair keeps this flag, so a later separation
    // still produces an exit message; a dropped or exiting record starts over as entering and
    // unreported.
    const bool wasReported = record.reported;
    record = ContactRecord2D();
    record.rigidbodyA = bodyA;
    record.rigidbodyB = bodyB;
    record.colliderA = a;
    record.colliderB = b;
    record.touchCount = 1;
    record.isTrigger = trigger;
    record.state = rebuilt ? ContactRecord2D::kStaying : ContactRecord2D::kEntering;
    record.reported = rebuilt && wasReported;
}

void ContactTracker2D::End(const Key& key, bool bothAlive) {
    auto it = m_Records.find(key);
    if (it == m_Records.end())
        return;
    ContactRecord2D& record = it->second;
    if (--record.touchCount > 0)
        return;
    if (!bothAlive) {
        record.state = ContactRecord2D::kDropped;
        return;
    }
    // Fixtures being destroyed end their contacts too; a mark set by MarkCollider must survive
    // that, so that a following Begin can see kRebuilt and continue as staying.
    if (record.state == ContactRecord2D::kDropped || record.state == ContactRecord2D::kRebuilt)
        return;
    // Touched and separated between two reports: nobody hears of it.
    if (!record.reported)
        m_Records.erase(key);
    else
        record.state = ContactRecord2D::kExiting;
}

ContactRecord2D* ContactTracker2D::Find(const Key& key) {
    auto it = m_Records.find(key);
    return it != m_Records.end() ? &it->second : nullptr;
}

void ContactTracker2D::MarkCollider(const Collider2D* collider, int32_t state) {
    for (auto& [key, record] : m_Records) {
        // A dropped record stays dropped: a later kRebuilt mark can't bring it back.
        if ((record.colliderA == collider || record.colliderB == collider) && record.state != ContactRecord2D::kDropped)
            record.state = state;
    }
    // Cancelled in place rather than erased, so the other messages keep their positions and
    // references to them stay valid.
    for (ContactRecord2D& message : m_Pending) {
        if (message.colliderA == collider || message.colliderB == collider)
            message.state = ContactRecord2D::kDropped;
    }
}

void ContactTracker2D::RemoveCollider(const Collider2D* collider) {
    for (auto it = m_Records.begin(); it != m_Records.end();) {
        const Key key = it->first;
        const bool named = it->second.colliderA == collider || it->second.colliderB == collider;
        ++it;
        if (named)
            m_Records.erase(key);
    }
    for (ContactRecord2D& message : m_Pending) {
        if (message.colliderA == collider || message.colliderB == collider)
            message.state = ContactRecord2D::kDropped;
    }
}

void ContactTracker2D::RemoveRigidbody(const Rigidbody2D* body) {
    for (auto it = m_Records.begin(); it != m_Records.end();) {
        const Key key = it->first;
        // Matches on the bodies stored when the contact began, not on the colliders' present ones.
        const bool named = it->second.rigidbodyA == body || it->second.rigidbodyB == body;
        ++it;
        if (named)
            m_Records.erase(key);
    }
    for (ContactRecord2D& message : m_Pending) {
        if (message.rigidbodyA == body || message.rigidbodyB == body)
            message.state = ContactRecord2D::kDropped;
    }
}
