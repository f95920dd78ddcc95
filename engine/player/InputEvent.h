#pragma once

#include <cstdint>

// One input event (mouse, key, command, repaint...) as queued per frame and handed to the immediate-mode GUI. A value
// type: copies own their own command name.
class InputEvent {
public:
    enum Type : int32_t {
        kMouseDown = 0,
        kMouseUp = 1,
        kMouseMove = 2,
        kMouseDrag = 3,
        kRepaint = 7,
        kIgnore = 11,
        kUsed = 12,
    };

    InputEvent() = default;
    InputEvent(const InputEvent& other);
    InputEvent& operator=(const InputEvent& other);
    ~InputEvent();

    // Null for none; otherwise a private copy of the text is kept.
    void SetCommandName(const char* name);
    const char* GetCommandName() const { return m_CommandName; }

    int32_t type = kIgnore;
    float mousePositionX = 0.0f;
    float mousePositionY = 0.0f;
    float deltaX = 0.0f;
    float deltaY = 0.0f;
    int32_t button = 0;
    int32_t modifiers = 0;
    float pressure = 0.0f;
    int32_t clickCount = 0;
    uint16_t character = 0;
    uint16_t keyCode = 0;

private:
    void CopyFields(const InputEvent& other);

    char* m_CommandName = nullptr;
};
