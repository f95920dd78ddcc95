#pragma once

// A row record as the one argument of a message by name: a list row tells its screen which record was tapped
// ("onClick_FriendApproval" with the friend request, "onClick_GiftBoxItem" with the gift, "onClick_UserIconItem"
// with the icon, "onClick_FriendRequest" with the user found, the customisation tiles' orbium, material item, weapon
// or weapon design) by carrying the record itself, not the widget that shows it. The receiver takes the record of
// the kind it expects (`Row<T>()`: null for an empty message or a record of another kind), so one method can take
// either of two kinds and tell them apart. Main thread only.

#include <memory>
#include <typeinfo>

#include "engine/script/api/GameObject.h"
#include "platform/runtime/Object.h"

class RowMessage : public System::Object {
    TAVRO_SCRIPT_CLASS(RowMessage, System::Object)
public:
    template <class T> std::shared_ptr<T> Row() const {
        return m_type != nullptr && *m_type == typeid(T) ? std::static_pointer_cast<T>(m_row) : nullptr;
    }

    // `target` gets `method` with `row` (null: an empty message); nothing without a target, and a target without
    // the method receives nothing.
    template <class T>
    static void Send(const Obj<TavroEngine::GameObject>& target, const System::String& method, std::shared_ptr<T> row) {
        const std::type_info* type = row != nullptr ? &typeid(T) : nullptr;
        send(target, method, std::move(row), type);
    }

private:
    static void send(const Obj<TavroEngine::GameObject>& target, const System::String& method,
                     std::shared_ptr<void> row, const std::type_info* type);

    std::shared_ptr<void> m_row;
    const std::type_info* m_type = nullptr;
};
