#pragma once

// The least of the menu layer the chase stage calls: its audio listener, off while a chase runs. The menu
// framework's issue completes the class in place. Main thread only.

class UI_Common {
public:
    static void enableAudioListener(bool enable) { s_AudioListener = enable; }
    static bool audioListenerEnabled() { return s_AudioListener; }

private:
    static inline bool s_AudioListener = true;
};
