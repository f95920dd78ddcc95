#pragma once

// The handle of a running sound that the effect, voice and music services hand out: it can stop the sound, tell
// whether it still plays, and change its pitch and volume (the player's own factor, 0 to 1, applied on top of the
// service's volume). A pure interface: the services return their concrete players (reference counted, or a
// behaviour), which callers may keep as this. Main thread only.

namespace Tovrin1::Sys {

class iAudioPlayer {
public:
    virtual void Stop() = 0;
    virtual bool isPlaying() = 0;
    virtual float pitch() = 0;
    virtual void set_pitch(float value) = 0;
    virtual float volume() = 0;
    virtual void set_volume(float value) = 0;

protected:
    ~iAudioPlayer() = default;
};

} // namespace Tovrin1::Sys
