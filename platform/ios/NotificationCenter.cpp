/*
 * Delivers named notifications synchronously, in registration order, to observers held in one
 * list. Post first collects the matching tokens and then resolves each again just before its call,
 * so observers can change the list meanwhile.
 */
#include "platform/ios/NotificationCenter.h"

#include <algorithm>

namespace ios {

NotificationCenter& NotificationCenter::Default() {
    static NotificationCenter center;
    return center;
}

uint64_t NotificationCenter::AddObserver(const std::string& name, const void* object, Observer observer,
                                         const void* owner) {
    // Tokens count up and are not reused after removal, so an old one cannot remove a newer
    // observer.
    uint64_t token = m_NextToken++;
    m_Entries.push_back(Entry{token, name, object, owner, std::move(observer)});
    return token;
}

void NotificationCenter::RemoveObserver(uint64_t token) {
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.token == token; }),
                    m_Entries.end());
}

void NotificationCenter::RemoveObserversOwnedBy(const void* owner) {
    // Without this, a null owner would remove every observer registered without one.
    if (owner == nullptr)
        return;
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.owner == owner; }),
                    m_Entries.end());
}

void NotificationCenter::Post(const Notification& notification) {
    // Observers may add or remove observers while being called: walk a snapshot of the tokens.
    std::vector<uint64_t> tokens;
    // An entry with a null object hears every sender; otherwise the pointers must be equal.
    for (const Entry& entry : m_Entries)
        if (entry.name == notification.name && (entry.object == nullptr || entry.object == notification.object))
            tokens.push_back(entry.token);
    for (uint64_t token : tokens) {
        auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.token == token; });
        // Removed by an earlier observer during this post.
        if (it == m_Entries.end())
            continue;
        // A copy, because the observer may remove itself or add others, which can destroy or move
        // the stored one while it runs.
        Observer observer = it->observer;
        if (observer)
            observer(notification);
    }
}

void NotificationCenter::Post(const std::string& name, const void* object, const Dictionary& userInfo) {
    Notification notification;
    notification.name = name;
    notification.object = object;
    notification.userInfo = userInfo;
    Post(notification);
}

void NotificationCenter::Clear() {
    m_Entries.clear();
}

} // namespace ios
