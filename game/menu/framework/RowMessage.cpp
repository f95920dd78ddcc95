/*
 * Wraps a type-erased record and its type tag in a new message for one call by name.
 */
#include "game/menu/framework/RowMessage.h"

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(RowMessage, "", "Tovrin1.dll") {}

void RowMessage::send(const Obj<TavroEngine::GameObject>& target, const System::String& method,
                      std::shared_ptr<void> row, const std::type_info* type) {
    if (target == nullptr)
        return;
    Ref<RowMessage> message = MakeRef<RowMessage>();
    message->m_row = std::move(row);
    // Null for an empty message, so `Row<T>()` gives null whatever T is.
    message->m_type = type;
    target->SendMessage(method, message, TavroEngine::SendMessageOptions::DontRequireReceiver);
}
