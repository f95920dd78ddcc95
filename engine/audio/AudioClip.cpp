/*
 * Makes, hands out and releases the sounds of a clip whose data come from a web request, a
 * resource file or bytes in memory, looked for in that order. Loading, the Init functions and the
 * reloads lead to LoadSound, which drops the old sounds, has CreateSoundForClip make a new one and
 * reads its properties back. CreateChannel then plays that sound or, for many streams, one of the
 * pairs of sound and channel in m_StreamInstances. m_LoadState is 0 after a successful load and 3
 * after a failed one.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/log/Log.h"
#include "engine/player/WWW.h"
#include "engine/serialize/CachedStreamReader.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/ResourceImage.h"

namespace {

bool IsTrackerType(int type) {
    return type == sound::kSoundTypeIt || type == sound::kSoundTypeMod || type == sound::kSoundTypeS3m ||
           type == sound::kSoundTypeXm;
}

} // namespace

AudioClip::AudioClip(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

AudioClip::~AudioClip() {
    ReleaseSounds();
    if (m_WebRequest != nullptr) {
        // The request may point to another clip by now, so its back pointer is cleared only when
        // it still names this one.
        if (m_WebRequest->GetAudioClip() == this)
            m_WebRequest->SetAudioClip(nullptr);
        m_WebRequest->Release();
        m_WebRequest = nullptr;
    }
}

void AudioClip::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    if ((int(mode) & 2) == 0)
        LoadSound();
}

void AudioClip::AfterLoadOnLoadingThread() { LoadSound(); }

void AudioClip::SetResource(const std::string& path, uint32_t offset, uint32_t size) {
    // Records the place without opening it; the next LoadSound does that. An empty path means that
    // the clip has no resource file.
    m_ResourcePath = path;
    m_ResourceOffset = offset;
    m_ResourceSize = size;
}

void AudioClip::ReadStreamedAudioData(CachedStreamReader& reader) {
    reader.SetActiveResourceImage(kStreamingResourceImage);
    int32_t size = 0, offset = 0;
    reader.Read(size);
    reader.Read(offset);
    m_AudioData.clear();
    StreamedDataInfo info;
    // Size and offset are read as signed values, and a negative one would turn into a huge size_t,
    // so it counts as not found.
    const bool found = reader.GetActiveResourceImage() != nullptr && size >= 0 && offset >= 0;
    if (found)
        reader.GetStreamedDataInfo(size_t(offset), size_t(size), info);
    reader.ClearActiveResourceImage();
    if (!found) {
        const std::string text = std::string("The audio of the streamed clip '") + GetName() +
                                 "' can't be found: its file has no streamed resource image or the place is invalid.";
        TAVRO_LOG_AT(text.c_str(), kError, GetInstanceID());
    }
    SetResource(info.path, info.offset, info.size);
}

int AudioClip::GetTypeFromExtension(const std::string& urlOrPath) {
    // Cutting at the last slash first keeps a dot in a folder name from counting: a.b/clip gives
    // 0, music/Theme.WAV gives kSoundTypeWav.
    size_t slash = urlOrPath.find_last_of('/');
    std::string last = slash == std::string::npos ? urlOrPath : urlOrPath.substr(slash + 1);
    size_t dot = last.find_last_of('.');
    if (dot == std::string::npos)
        return 0;
    std::string ext = last.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    if (ext == "ogg")
        return sound::kSoundTypeOggVorbis;
    if (ext == "mp2" || ext == "mp3")
        return sound::kSoundTypeMpeg;
    if (ext == "wav")
        return sound::kSoundTypeWav;
    if (ext == "it")
        return sound::kSoundTypeIt;
    if (ext == "xm")
        return sound::kSoundTypeXm;
    if (ext == "s3m")
        return sound::kSoundTypeS3m;
    if (ext == "mod")
        return sound::kSoundTypeMod;
    return 0;
}

bool AudioClip::IsFormatSupportedByURL(const std::string& url) {
    int type = GetTypeFromExtension(url);
    return type != 0 && type != sound::kSoundTypeOggVorbis;
}

uint32_t AudioClip::GetOpenMode() const {
    uint32_t mode = sound::kModeLoopNormal | sound::kModeSoftware | sound::kModeMpegSearch |
                    sound::kModeCustomRolloff | (m_3D ? sound::kMode3D : sound::kMode2D);
    // Web and resource clips open as streams whatever m_Stream says. Bytes in memory become a
    // compressed sample or a stream, depending on the type, when m_Stream is 1 or 2, and are
    // opened with neither flag otherwise.
    if (m_WebFed || !m_ResourcePath.empty()) {
        mode |= sound::kModeCreateStream;
    } else if (m_Stream == 1 || m_Stream == 2) {
        mode |= sound::kModeOpenMemory;
        switch (m_Type) {
            case 2: case 10: case 12: case 13: case 17: case 20: case 21: case 22:
                mode |= sound::kModeCreateCompressedSample;
                break;
            default:
                mode |= sound::kModeCreateStream;
        }
    } else {
        mode |= sound::kModeOpenMemory;
    }
    if (m_Type == 10 || m_Type == 12 || m_Type == 13 || m_Type == 17 || m_Type == 21)
        mode |= sound::kModeAccurateTime;
    return mode;
}

sound::Sound* AudioClip::CreateSoundForClip() {
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return nullptr;
    if (m_WebFed) {
        if (m_WebRequest == nullptr)
            return nullptr;
        // Without streaming, the sound has to wait for the whole download. The null result makes
        // LoadSound set m_LoadState to 3, and ReloadIfNeeded tries again later.
        if (!m_StreamWhileDownloading && !m_WebRequest->IsDone())
            return nullptr;
        return manager->CreateStreamFromWeb(m_WebRequest, m_3D, m_Type, m_Format, m_Frequency, m_Channels,
                                            m_StreamWhileDownloading, m_KeepWebAudioCompressed);
    }
    sound::CreateSoundExInfo info;
    info.suggestedSoundType = m_Type;
    info.format = m_Format;
    info.defaultFrequency = m_Frequency;
    info.numChannels = m_Channels;
    info.userData = this;
    const uint32_t mode = GetOpenMode();
    if (!m_ResourcePath.empty()) {
        info.length = m_ResourceSize;
        info.fileOffset = m_ResourceOffset;
        return manager->CreateSound(m_ResourcePath.c_str(), info, mode, m_UseHardware);
    }
    if (m_AudioData.empty())
        return nullptr;
    info.length = unsigned(m_AudioData.size());
    // GetOpenMode has set kModeOpenMemory on this path, so the name argument carries the bytes. A
    // streamed clip keeps them, because CreateChannel may make further sounds from them; otherwise
    // the swap gives the memory back, which clear() need not do.
    sound::Sound* created =
        manager->CreateSound(reinterpret_cast<const char*>(m_AudioData.data()), info, mode, m_UseHardware);
    // The kit copies what it needs, so a decoded clip keeps no bytes.
    if (created != nullptr && !(mode & sound::kModeCreateStream))
        std::vector<uint8_t>().swap(m_AudioData);
    return created;
}

bool AudioClip::LoadSound() {
    ReleaseSounds();
    m_Sound = CreateSoundForClip();
    if (m_Sound == nullptr) {
        m_LoadState = 3;
        return false;
    }
    m_LoadState = 0;
    const bool streams = OpensAsStream();
    // The first pair holds m_Sound itself with an empty channel, ready for CreateChannel. The
    // sound is then held in two places, which ReleaseSounds has to allow for.
    if (streams && !m_UseHardware && !(m_WebFed && m_StreamWhileDownloading))
        m_StreamInstances.emplace_back(m_Sound, sound::Channel());
    int type = 0, format = 0, channels = 0, bits = 0;
    m_Sound->getFormat(&type, &format, &channels, &bits);
    // A type or format given beforehand is kept and only a 0 is filled in; channels, bits,
    // frequency and the 3D flag take the sound's own values.
    if (m_Type == 0)
        m_Type = type;
    if (m_Format == 0)
        m_Format = format;
    m_Channels = channels;
    m_BitsPerSample = bits;
    float frequency = 0.0f;
    m_Sound->getDefaults(&frequency, nullptr, nullptr, nullptr);
    m_Frequency = int(frequency);
    uint32_t mode = 0;
    m_Sound->getMode(&mode);
    m_3D = (mode & sound::kMode3D) != 0;
    // A hardware stream was opened just to read its properties. CreateChannel makes a new sound
    // for each channel, so m_Sound may be null while m_LoadState is 0.
    if (m_UseHardware && streams) {
        m_Sound->release();
        m_Sound = nullptr;
        m_StreamInstances.clear();
    }
    return true;
}

void AudioClip::ReleaseSounds() {
    // Channels stop before their sounds are released. m_Sound may also be in a pair, so it is left
    // out here and released once, below.
    for (auto& instance : m_StreamInstances) {
        instance.second.stop();
        if (instance.first != m_Sound)
            instance.first->release();
    }
    m_StreamInstances.clear();
    if (m_Sound != nullptr) {
        m_Sound->release();
        m_Sound = nullptr;
    }
}

bool AudioClip::ReloadIfNeeded() {
    // Only a clip with a web request tries again, on each call until a load succeeds. Any other
    // clip just reports its state.
    if (m_WebRequest != nullptr && m_LoadState != 0)
        LoadSound();
    return m_LoadState == 0;
}

void AudioClip::Reload() {
    // A clip that still holds its bytes makes its sound again from them; a web clip, which has nothing on disk, from
    // its request.
    if (m_WebFed || !m_AudioData.empty()) {
        LoadSound();
        return;
    }
    // A clip whose bytes are gone (decoded) or lie in a resource file is read again from its file, its stored
    // settings with it; the read awakens it, which makes its sound. When the file cannot give it back (the read
    // logs why), a clip that knows where its bytes lie still opens them there rather than stay silent.
    PersistentManager* persistent = GetPersistentManager();
    if ((persistent == nullptr || !persistent->ReloadFromDisk(*this)) && !m_ResourcePath.empty())
        LoadSound();
}

sound::Channel AudioClip::CreateChannel(AudioSource*) {
    AudioManager* manager = GetAudioManagerPtr();
    sound::Channel channel;
    if (manager == nullptr)
        return channel;
    // Channels of a clip that is not a stream share m_Sound. A clip streamed during its download
    // and a hardware stream replace m_Sound for each new channel, and the remaining streams use
    // the pairs, one sound for each channel.
    const bool streams = OpensAsStream();
    if (!streams) {
        channel = manager->PlaySound(m_Sound, true);
    } else if (m_WebFed && m_StreamWhileDownloading) {
        if (m_Sound != nullptr)
            m_Sound->release();
        m_Sound = CreateSoundForClip();
        channel = manager->PlaySound(m_Sound, true);
    } else if (m_UseHardware) {
        if (m_Sound != nullptr)
            m_Sound->release();
        m_Sound = CreateSoundForClip();
        channel = manager->PlaySound(m_Sound, true);
    } else {
        for (auto& instance : m_StreamInstances) {
            bool playing = false, paused = false;
            instance.second.isPlaying(&playing);
            instance.second.getPaused(&paused);
            if (playing || paused)
                continue;
            // The source that used the ended channel is told while the pair still holds it, before
            // the new channel takes its place.
            if (AudioSource* owner = AudioSource::FromChannel(instance.second))
                owner->OnChannelEnded(instance.second);
            sound::Channel fresh;
            if (manager->GetSystem()->playSound(-1, instance.first, true, &fresh) == sound::kOk) {
                instance.second = fresh;
                channel = fresh;
                break;
            }
            // The sound would not play: the pair drops its old channel but stays in the list, and
            // the search goes on with the next one.
            instance.second = sound::Channel();
        }
        // No pair gave a channel, so the list grows by one sound, which stays until ReleaseSounds.
        // A sound that gets no channel is released at once, as no pair would own it.
        if (!channel) {
            if (sound::Sound* extra = CreateSoundForClip()) {
                channel = manager->PlaySound(extra, true);
                if (channel)
                    m_StreamInstances.emplace_back(extra, channel);
                else
                    extra->release();
            }
        }
    }
    // Set3D changes m_Sound and the existing channels but not the sounds of other pairs, so a new
    // channel is given the current mode here.
    if (channel)
        channel.setMode(m_3D ? sound::kMode3D : sound::kMode2D);
    return channel;
}

void AudioClip::Set3D(bool threeD) {
    m_3D = threeD;
    const uint32_t mode = threeD ? sound::kMode3D : sound::kMode2D;
    if (m_Sound != nullptr)
        m_Sound->setMode(mode);
    for (auto& instance : m_StreamInstances)
        instance.second.setMode(mode);
}

bool AudioClip::InitFromMemory(const uint8_t* data, size_t size, bool threeD, bool useHardware, int streamMode,
                               bool webFed, int type, int format) {
    // LoadSound reads these settings, so they are stored first. The bytes are copied, so the
    // caller keeps its own buffer.
    m_3D = threeD;
    m_UseHardware = useHardware;
    m_Stream = streamMode;
    m_WebFed = webFed;
    m_Type = type;
    m_Format = format;
    m_AudioData.assign(data, data + size);
    return LoadSound();
}

bool AudioClip::InitWWWStream(WWW* request, bool streamWhileDownloading, bool keepCompressed, int type) {
    const char* url = request != nullptr ? request->GetUrl() : "";
    if (type == 0)
        type = GetTypeFromExtension(url ? url : "");
    m_Type = type;
    if (type == 0) {
        std::string message = std::string("Unable to determine the audio type from the URL (") + (url ? url : "") +
                              ") . Please specify the type.";
        TAVRO_LOG_AT(message.c_str(), kError, GetInstanceID());
        return false;
    }
    if (streamWhileDownloading && IsTrackerType(type)) {
        ErrorString("Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded "
                    "before they can play.");
        return false;
    }
    if (type == sound::kSoundTypeOggVorbis) {
        // The URL's own extension, lower-cased: none when the URL has none (the type was given).
        std::string extension;
        std::string u = url ? url : "";
        size_t dot = u.find_last_of('.');
        if (dot != std::string::npos && u.find('/', dot) == std::string::npos) {
            extension = u.substr(dot + 1);
            for (char& c : extension)
                if (c >= 'A' && c <= 'Z')
                    c = char(c - 'A' + 'a');
        }
        std::string message = "Streaming of '" + extension + "' on this platform is not supported";
        ErrorString(message.c_str());
        return false;
    }
    // The new request is retained before the old one is released, so feeding the same request
    // again does not drop its last reference in between.
    request->Retain();
    if (m_WebRequest != nullptr) { // a clip fed again lets go of its earlier request
        if (m_WebRequest->GetAudioClip() == this)
            m_WebRequest->SetAudioClip(nullptr);
        m_WebRequest->Release();
    }
    m_WebRequest = request;
    request->SetAudioClip(this);
    m_WebFed = true;
    m_StreamWhileDownloading = streamWhileDownloading;
    m_KeepWebAudioCompressed = keepCompressed;
    // The result is not passed on: the load may fail because the download is not done, and
    // ReloadIfNeeded repeats it. True means that the request was taken.
    LoadSound();
    return true;
}

float AudioClip::GetLengthSeconds() const {
    if (m_Sound == nullptr)
        return 0.0f;
    unsigned ms = 0;
    m_Sound->getLength(&ms, sound::kTimeUnitMs);
    // The float divisor keeps the fraction: 1500 ms gives 1.5.
    return ms / 1000.0f;
}
