#pragma once

// The internal calls of TavroEngine.AudioSettings, TavroEngine.AudioClip and TavroEngine.AudioSource.
void RegisterAudioBindings();
