#include "engine/player/InputEvent.h"

#include <cstring>

#include "engine/core/memory/Allocation.h"

namespace {

char* DuplicateName(const char* name) {
    if (name == nullptr)
        return nullptr;
    const size_t length = std::strlen(name);
    char* copy = static_cast<char*>(TAVRO_MALLOC(kMemDefault, length + 1));
    if (copy != nullptr)
        std::memcpy(copy, name, length + 1);
    return copy;
}

} // namespace

InputEvent::InputEvent(const InputEvent& other) {
    CopyFields(other);
    m_CommandName = DuplicateName(other.m_CommandName);
}

InputEvent& InputEvent::operator=(const InputEvent& other) {
    if (this != &other) {
        CopyFields(other);
        SetCommandName(other.m_CommandName);
    }
    return *this;
}

InputEvent::~InputEvent() {
    if (m_CommandName != nullptr)
        TAVRO_FREE(kMemDefault, m_CommandName);
}

void InputEvent::SetCommandName(const char* name) {
    // Copy first: the new name may point into the old buffer.
    char* copy = DuplicateName(name);
    if (m_CommandName != nullptr)
        TAVRO_FREE(kMemDefault, m_CommandName);
    m_CommandName = copy;
}

void InputEvent::CopyFields(const InputEvent& other) {
    type = other.type;
    mousePositionX = other.mousePositionX;
    mousePositionY = other.mousePositionY;
    deltaX = other.deltaX;
    deltaY = other.deltaY;
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keyCode = other.keyCode;
}
