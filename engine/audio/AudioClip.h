#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object/base/NamedObject.h"
#include "platform/sound/SoundKit.h"

class WWW;
class CachedStreamReader;

// A sound asset: its encoded audio (or where it lies: a resource file, a web request) and how the kit opens it
// (decoded into memory, kept compressed, streamed). It makes the kit sound when loaded and hands paused channels to
// the sources that play it; a streamed clip keeps one kit stream per channel playing at once and reuses idle ones.
// Main thread, except LoadSound, which may run on the loading thread (AfterLoadOnLoadingThread).
class AudioClip : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(AudioClip, NamedObject, 83, false)

    AudioClip(MemLabelId label, ObjectCreationMode mode);
    ~AudioClip() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AfterLoadOnLoadingThread() override;

    static const char* GetTypeString() { return "AudioClip"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        if constexpr (requires { transfer.SetVersion(4); })
            transfer.SetVersion(4);
        transfer.Transfer(m_Format, "m_Format", 16);
        transfer.Transfer(m_Type, "m_Type", 16);
        transfer.Transfer(m_3D, "m_3D", 16);
        transfer.Transfer(m_UseHardware, "m_UseHardware", 16);
        transfer.Align();
        transfer.Transfer(m_Stream, "m_Stream", 16);
        if constexpr (requires { transfer.GetCachedReader(); }) {
            // A streamed clip's bytes stay in the file's streamed resource image: the stream holds their size and
            // offset there, and the clip keeps where they are.
            if (m_Stream == 2) {
                ReadStreamedAudioData(transfer.GetCachedReader());
                transfer.Align();
                return;
            }
        }
        if constexpr (requires { transfer.GetCachedWriter(); }) {
            if (m_Stream == 2) {
                int32_t size = int32_t(m_ResourceSize), offset = int32_t(m_ResourceOffset);
                transfer.Transfer(size, "size");
                transfer.Transfer(offset, "offset");
                transfer.Align();
                return;
            }
        }
        transfer.Transfer(m_AudioData, "m_AudioData");
        transfer.Align();
    }

    bool LoadSound();
    void ReleaseSounds();
    bool ReloadIfNeeded();
    void Reload();
    // A paused channel for one playback, or null.
    sound::Channel CreateChannel(class AudioSource* source);
    void Set3D(bool threeD);
    bool InitFromMemory(const uint8_t* data, size_t size, bool threeD, bool useHardware, int streamMode, bool webFed,
                        int type, int format);
    bool InitWWWStream(WWW* request, bool streamWhileDownloading, bool keepCompressed, int type);
    float GetLengthSeconds() const;

    static int GetTypeFromExtension(const std::string& urlOrPath);
    static bool IsFormatSupportedByURL(const std::string& url);
    uint32_t GetOpenMode() const;

    bool Is3D() const { return m_3D; }
    bool IsWebFed() const { return m_WebFed; }
    bool IsLoaded() const { return m_LoadState == 0; }
    int GetFrequency() const { return m_Frequency; }
    int GetChannelCount() const { return m_Channels; }
    int GetBitsPerSample() const { return m_BitsPerSample; }
    sound::Sound* GetSound() const { return m_Sound; }
    const std::vector<std::pair<sound::Sound*, sound::Channel>>& GetStreamInstances() const { return m_StreamInstances; }
    int GetType() const { return m_Type; }
    const std::vector<uint8_t>& GetAudioData() const { return m_AudioData; }
    // Channel count and rate of raw PCM data (type 16), which carries neither.
    void SetRawLayout(int channels, int frequency) {
        m_Channels = channels;
        m_Frequency = frequency;
    }
    // Where the audio lies inside a resource file ("m_Stream" 2).
    void SetResource(const std::string& path, uint32_t offset, uint32_t size);
    const std::string& GetResourcePath() const { return m_ResourcePath; }
    uint32_t GetResourceOffset() const { return m_ResourceOffset; }
    uint32_t GetResourceSize() const { return m_ResourceSize; }

    int32_t m_Format = 0;
    int32_t m_Type = 0;
    bool m_3D = true;
    bool m_UseHardware = false;
    int32_t m_Stream = 0;
    std::vector<uint8_t> m_AudioData;

private:
    // Reads (size, offset) of the audio inside the reader's streamed resource image and keeps the image's path.
    void ReadStreamedAudioData(CachedStreamReader& reader);
    sound::Sound* CreateSoundForClip();
    bool OpensAsStream() const { return (GetOpenMode() & sound::kModeCreateStream) != 0; }

    int m_Frequency = 0;
    int m_Channels = 0;
    int m_BitsPerSample = 0;
    uint32_t m_ResourceOffset = 0;
    uint32_t m_ResourceSize = 0;
    std::string m_ResourcePath;
    WWW* m_WebRequest = nullptr;
    bool m_WebFed = false;
    sound::Sound* m_Sound = nullptr;
    int m_LoadState = 3;
    std::vector<std::pair<sound::Sound*, sound::Channel>> m_StreamInstances;
    bool m_StreamWhileDownloading = false;
    bool m_KeepWebAudioCompressed = false;
};
