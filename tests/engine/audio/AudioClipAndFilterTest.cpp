/*
 * Drives web streams, audio clips, filters and reverb zones through the sound kit and compares
 * results with exact numbers. The first part feeds a hand-filled request to the stream callbacks
 * and to web clips, and watches the request's lock depth and reference count. The fixture's tests
 * then load or generate sounds, set component fields, and read the outcome back from the kit's
 * units or from mixed samples. Order matters there: fields reach a unit only after a clamp,
 * update, awake or enable step, and a kit restart replaces the units, so they have to be fetched
 * again afterwards.
 */
#include <climits>
#include <cstring>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWebStream.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/player/WWW.h"
#include "platform/sound/SoundKit.h"
#include "tests/engine/audio/AudioTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SoundFixtures.h"

namespace {

namespace sf = soundfixtures;

// A download that the test feeds by hand.
class FakeDownload final : public WWW {
public:
    ~FakeDownload() override = default;
    // An empty buffer is reported as null, which lets a test play the moment before the first byte
    // has arrived.
    const uint8_t* GetData() override {
        Touch();
        return bytes.empty() ? nullptr : bytes.data();
    }
    // The partial getters forward to the full ones, so a read through either pair is counted once
    // by Touch.
    const uint8_t* GetPartialData() override { return GetData(); }
    size_t GetSize() override {
        Touch();
        return bytes.size();
    }
    size_t GetPartialSize() override { return GetSize(); }
    double GetETA() const override { return 0.0; }
    // A depth rather than a flag: a final value of 0 shows that locks and unlocks were balanced,
    // which a flag would hide if a lock were taken twice.
    void LockPartialData() override { ++lockDepth; }
    void UnlockPartialData() override { --lockDepth; }
    void Cancel() override {}
    float GetProgress() const override {
        Touch();
        return progress;
    }
    float GetUploadProgress() const override { return 0.0f; }
    const char* GetError() const override { return nullptr; }
    const char* GetUrl() const override { return url.c_str(); }
    // Unlike IsDone, this does not go through Touch, so calling it without the lock is not
    // counted.
    bool HasDownloaded() override { return done; }
    void BlockUntilDone() override {}
    int32_t GetType() const override { return kDownload; }
    bool IsDone() const override {
        Touch();
        return done;
    }
    // Counts reads of the download's state made while it was not locked.
    void Touch() const {
        // Only a depth of exactly 0 counts as unlocked. The test body writes the public fields
        // directly, so its own changes never add to the count.
        if (lockDepth == 0)
            ++unlockedReads;
    }

    std::vector<uint8_t> bytes;
    mutable int lockDepth = 0;
    // Mutable because the const getters report through Touch, which has to count from a const
    // method.
    mutable int unlockedReads = 0;
    float progress = 0.0f;
    bool done = false;
    std::string url = "http://example.invalid/sound.wav";
};

// The stream callbacks receive the request through their file name argument. The cast to WWW*
// comes first so that the address passed is that of the base object; reinterpreting a
// FakeDownload* directly would be wrong if the base did not sit at the start.
const char* AsName(FakeDownload& download) { return reinterpret_cast<const char*>(static_cast<WWW*>(&download)); }

TEST(AudioWebStream, ReadsWhatHasArrivedAndWaitsForTheRest) {
    FakeDownload download;
    unsigned size = 0;
    void* handle = nullptr;
    EXPECT_EQ(WebStreamOpen(nullptr, 0, &size, &handle, nullptr), sound::kErrInvalidParameter);
    // No byte has arrived yet, so there is nothing to estimate a size from, and the open asks the
    // caller to try again rather than failing for good.
    EXPECT_EQ(WebStreamOpen(AsName(download), 0, &size, &handle, nullptr), sound::kErrNotReady);

    // The estimated size: downloaded / progress, open while the progress is unknown or tiny.
    download.bytes.assign(100, 7);
    struct Case {
        float progress;
        unsigned size;
    };
    // With 100 bytes at progress 0.5 the estimate is 100 / 0.5 = 200. Progress 0 would divide by
    // zero, and 1e-30 would give about 1e32, far beyond an unsigned, so both report UINT_MAX.
    for (Case c : {Case{0.5f, 200u}, Case{0.0f, UINT_MAX}, Case{1e-30f, UINT_MAX}}) {
        download.progress = c.progress;
        ASSERT_EQ(WebStreamOpen(AsName(download), 0, &size, &handle, nullptr), sound::kOk);
        EXPECT_EQ(size, c.size) << c.progress;
        // A successful open hands out a new handle, so it is closed before the next case
        // overwrites the variable.
        WebStreamClose(handle, nullptr);
    }
    // The rest of the test reads through one handle whose size is reported as 200 while only 100
    // bytes are there.
    download.progress = 0.5f;
    ASSERT_EQ(WebStreamOpen(AsName(download), 0, &size, &handle, nullptr), sound::kOk);
    uint8_t buffer[64];
    unsigned got = 0;
    // Takes bytes 0 to 63 and leaves 36 of the 100 that have arrived.
    EXPECT_EQ(WebStreamRead(handle, buffer, 64, &got, nullptr), sound::kOk);
    EXPECT_EQ(got, 64u);
    // The download has not reached the rest: not ready, not the end of the file.
    EXPECT_EQ(WebStreamRead(handle, buffer, 64, &got, nullptr), sound::kErrNotReady);
    // A short read still delivers what it has: 100 - 64 = 36 bytes come along with the not-ready
    // result, so a caller has to look at the count as well as the code.
    EXPECT_EQ(got, 36u);
    EXPECT_EQ(WebStreamRead(handle, buffer, 64, &got, nullptr), sound::kErrNotReady);
    // Position 150 lies inside the estimated 200 but past the 100 bytes that have arrived, so
    // seeking is bounded by the data and not by the estimate.
    EXPECT_EQ(WebStreamSeek(handle, 150, nullptr), sound::kErrFileCouldNotSeek);
    EXPECT_EQ(WebStreamSeek(handle, 10, nullptr), sound::kOk);
    // The same shortage now means the end of the file. From position 10 the first read reaches 74,
    // and the second finds 100 - 74 = 26 bytes and reports the end together with them.
    download.done = true;
    EXPECT_EQ(WebStreamRead(handle, buffer, 64, &got, nullptr), sound::kOk);
    EXPECT_EQ(WebStreamRead(handle, buffer, 64, &got, nullptr), sound::kErrFileEndOfFile);
    EXPECT_EQ(got, 26u);
    EXPECT_EQ(WebStreamClose(handle, nullptr), sound::kOk);
    EXPECT_EQ(WebStreamClose(nullptr, nullptr), sound::kErrInvalidParameter);
    // The kit's stream thread reads the download only under the download's own lock, and lets go of it each time.
    EXPECT_EQ(download.unlockedReads, 0);
    EXPECT_EQ(download.lockDepth, 0);
}

TEST(AudioClipType, FromTheLastExtensionLowerCased) {
    struct Case {
        const char* url;
        int type;
    };
    // Case is ignored, and only the last extension counts: in "dir.wav/file" the dot belongs to a
    // directory, so the type is 0, the same as for an unknown or absent extension.
    for (Case c : {Case{"http://x/sound.MP3", 13}, Case{"a/b.ogg", 14}, Case{"x.wav", 20}, Case{"x.mp2", 13},
                   Case{"song.xm", 21}, Case{"song.it", 10}, Case{"song.s3m", 17}, Case{"song.mod", 12},
                   Case{"x.aac", 0}, Case{"dir.wav/file", 0}, Case{"noextension", 0}})
        EXPECT_EQ(AudioClip::GetTypeFromExtension(c.url), c.type) << c.url;
    EXPECT_TRUE(AudioClip::IsFormatSupportedByURL("x.mp3"));
    // Support is narrower than recognition: an ogg URL has the known type 14 but is still refused.
    EXPECT_FALSE(AudioClip::IsFormatSupportedByURL("x.ogg"));
}

TEST_F(AudioTest, WebClipsRefuseWhatCannotPlay) {
    auto* clip = static_cast<AudioClip*>(
        Object::Produce(AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
    created.push_back(clip->GetInstanceID());
    FakeDownload download;
    struct Case {
        const char* url;
        bool stream;
        int type;
        const char* message;
    };
    // One clip goes through all the cases, so a refusal must leave it fit for another attempt. The
    // ogg case also shows that the message carries the lower-cased extension, although the URL has
    // it in capitals.
    for (Case c : {Case{"http://x/sound.aac", false, 0, "Unable to determine the audio type from the URL (http://x/sound.aac) . Please specify the type."},
                   Case{"http://x/song.xm", true, 0, "Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime"},
                   Case{"http://x/sound.OGG", false, 0, "Streaming of 'ogg' on this platform is not supported"},
                   // The type given for a URL without an extension: the message names the URL's (empty) extension.
                   Case{"http://x/stream", false, int(sound::kSoundTypeOggVorbis),
                        "Streaming of '' on this platform is not supported"}}) {
        download.url = c.url;
        // A fresh capture for each case, so that a message logged by an earlier one cannot satisfy
        // the check.
        LogCapture log;
        EXPECT_FALSE(clip->InitWWWStream(&download, c.stream, false, c.type)) << c.url;
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
    }
    // A refused clip must not keep a reference. The request lives on the stack, so a clip still
    // holding it would outlive it.
    EXPECT_EQ(download.GetRetainCount(), 1); // only its own reference
}

// A web clip and its request point at each other; the clip's end clears the request's side and drops its reference.
TEST_F(AudioTest, AWebClipAndItsRequestAreLinkedUntilTheClipGoes) {
    FakeDownload download;
    // The request is complete before the clip sees it, so the clip can be loaded as soon as the
    // init returns, with no waiting or updating.
    download.bytes = sf::WavPcm16(sf::Sine(440, kRate, 441), 1, kRate);
    download.progress = 1.0f;
    download.done = true;
    auto* clip = static_cast<AudioClip*>(
        Object::Produce(AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
    ASSERT_TRUE(clip->InitWWWStream(&download, false, false, 0));
    EXPECT_EQ(download.GetAudioClip(), clip);
    // One reference is the request's own and the other is the clip's.
    EXPECT_EQ(download.GetRetainCount(), 2);
    EXPECT_TRUE(clip->IsLoaded());
    // The clip is destroyed here and not entered in the created list, because the checks below
    // need it gone while the request is still alive.
    DestroySingleObject(clip);
    EXPECT_EQ(download.GetAudioClip(), nullptr);
    EXPECT_EQ(download.GetRetainCount(), 1);
    EXPECT_EQ(download.lockDepth, 0);
}

TEST_F(AudioTest, ClipsLoadWavOggAndMp3FromMemoryAndDecodedClipsKeepNoBytes) {
    std::vector<float> tone = sf::Sine(440, kRate, 4410, 0.5f, 2);
    struct Case {
        std::vector<uint8_t> bytes;
        int stream;
        int type;
    };
    // The wav is decoded on loading (stream 0), while the ogg and mp3 stay compressed (stream 1).
    // The type argument is passed as 0, so the type has to be found from the bytes.
    for (const Case& c : {Case{sf::WavPcm16(tone, 2, kRate), 0, 20}, Case{sf::Encode(sf::Codec::kOggVorbis, tone, 2, kRate), 1, 14},
                          Case{sf::Encode(sf::Codec::kMp3, tone, 2, kRate), 1, 13}}) {
        SCOPED_TRACE(c.type);
        auto* clip = static_cast<AudioClip*>(
            Object::Produce(AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
        created.push_back(clip->GetInstanceID());
        ASSERT_TRUE(clip->InitFromMemory(c.bytes.data(), c.bytes.size(), false, false, c.stream, false, 0, 0));
        EXPECT_EQ(clip->GetType(), c.type);
        EXPECT_EQ(clip->GetFrequency(), kRate);
        EXPECT_EQ(clip->GetChannelCount(), 2);
        // 0.1 s is expected, with a wide tolerance because lossy encoders may pad the sound at its
        // ends.
        EXPECT_NEAR(clip->GetLengthSeconds(), 0.1f, 0.06f);
        // A decoded clip has no more use for its source bytes, but a compressed one still needs
        // them for playing, so the data is empty exactly when stream is 0.
        EXPECT_EQ(clip->GetAudioData().empty(), c.stream == 0);
    }
}

TEST_F(AudioTest, TwoSourcesOnAStreamedClipGetTwoStreamsAndAFinishedOneIsReused) {
    std::vector<uint8_t> wav = sf::WavPcm16(sf::Sine(440, kRate, 2000), 1, kRate);
    auto* clip = static_cast<AudioClip*>(
        Object::Produce(AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
    created.push_back(clip->GetInstanceID());
    // Kept in memory and of a type that is not kept compressed: streamed.
    ASSERT_TRUE(clip->InitFromMemory(wav.data(), wav.size(), false, false, 1, false, sound::kSoundTypeRaw + 100, 0));
    AudioSource* a = NewSource(clip);
    AudioSource* b = NewSource(clip);
    a->Play();
    b->Play();
    // A stream has a single read position, so two sources playing at once cannot share one.
    EXPECT_EQ(clip->GetStreamInstances().size(), 2u);
    // The clip has 2000 samples, so mixing 3000 takes both streams past their end. The Update
    // after the mix lets the manager notice this before the third source plays.
    UpdateAndMix(3000);
    manager->Update();
    AudioSource* c = NewSource(clip);
    c->Play();
    // Still 2 and not 3: the new source took over a finished stream instead of opening another.
    EXPECT_EQ(clip->GetStreamInstances().size(), 2u);
    EXPECT_TRUE(c->IsPlaying());
}

TEST_F(AudioTest, FiltersClampTheirFieldsAndSendThemToTheirUnits) {
    // Filters need an audio behaviour on their game object.
    GameObject* gameObject = NewSource(nullptr)->GetGameObject();
    auto* echo = static_cast<AudioEchoFilter*>(AddComponent(*gameObject, AudioEchoFilter::kClassID));
    ASSERT_NE(echo, nullptr);
    // The delay is held within 10 to 5000. The field is unsigned, yet 0xFFFFFFFF becomes 10 and
    // not 5000, so the clamp treats it as the signed value -1.
    for (auto [in, out] : {std::pair<uint32_t, uint32_t>{3, 10}, {9000, 5000}, {0xFFFFFFFFu, 10}, {700, 700}}) {
        echo->m_Delay = in;
        echo->CheckConsistency();
        EXPECT_EQ(echo->m_Delay, out) << in;
    }
    // The clamp alone changes just the field; Update is what sends it to the unit.
    echo->Update();
    float value = 0;
    echo->GetDSP()->getParameter(0, &value);
    EXPECT_EQ(value, 700.0f);
    auto* chorus = static_cast<AudioChorusFilter*>(AddComponent(*gameObject, AudioChorusFilter::kClassID));
    chorus->m_Delay = 0.0f;
    chorus->CheckConsistency();
    EXPECT_FLOAT_EQ(chorus->m_Delay, 0.1f);
    auto* reverb = static_cast<AudioReverbFilter*>(AddComponent(*gameObject, AudioReverbFilter::kClassID));
    // A preset other than the custom one overrides the room fields: the -5 set here gives way to
    // -1000, with -100 in the next parameter. The dry level is not part of the preset, so -300
    // goes through unchanged.
    reverb->m_ReverbPreset = 1;
    reverb->m_Room = -5;
    reverb->m_DryLevel = -300.0f;
    reverb->Update();
    reverb->GetDSP()->getParameter(1, &value);
    EXPECT_EQ(value, -1000.0f);
    reverb->GetDSP()->getParameter(2, &value);
    EXPECT_EQ(value, -100.0f);
    reverb->GetDSP()->getParameter(0, &value);
    EXPECT_EQ(value, -300.0f);
    // The filter's LF reference reaches 10000 (the reverb zone's stops at 1000).
    reverb->m_LFReference = 8000.0f;
    reverb->CheckConsistency();
    EXPECT_EQ(reverb->m_LFReference, 8000.0f);
    reverb->m_LFReference = 12000.0f;
    reverb->CheckConsistency();
    EXPECT_EQ(reverb->m_LFReference, 10000.0f);
    auto* lowPass = static_cast<AudioLowPassFilter*>(AddComponent(*gameObject, AudioLowPassFilter::kClassID));
    // The default curve is a single key holding 1 - 5000 / 22000, about 0.773.
    ASSERT_EQ(lowPass->m_LowpassLevelCustomCurve.GetKeyCount(), 1);
    EXPECT_FLOAT_EQ(lowPass->m_LowpassLevelCustomCurve.GetKey(0).value, 1.0f - 5000.0f / 22000.0f);
    // Disabled filters stay in their chains, bypassed.
    lowPass->SetEnabled(false);
    // Starts as the opposite of the expected answer, so a getBypass that wrote nothing would fail
    // the check.
    bool bypass = false;
    lowPass->GetDSP()->getBypass(&bypass);
    EXPECT_TRUE(bypass);
}

// A filter's fields reach its unit when the filter is added to the manager, not when a walk makes the unit: a
// disabled filter's unit keeps the kit's values (bypassed) until the filter is enabled. A kit restart makes the units
// again through the sources' walks, and every enabled filter sends its fields to its new unit.
TEST_F(AudioTest, FilterUnitsTakeTheFieldsWhenTheFilterIsAddedAndAgainAfterAKitRestart) {
    GameObject* gameObject = NewSource(nullptr)->GetGameObject();
    auto* echo = static_cast<AudioEchoFilter*>(AddComponent(*gameObject, AudioEchoFilter::kClassID));
    auto* lowPass = static_cast<AudioLowPassFilter*>(AddComponent(*gameObject, AudioLowPassFilter::kClassID));
    echo->m_Delay = 700;
    // Both filters send their values to the units of the present kit. The restart discards those
    // units, so values found afterwards must have been sent again or be the kit's own.
    echo->Update();
    lowPass->m_CutoffFrequency = 1234.0f;
    lowPass->Update();
    lowPass->SetEnabled(false);
    // Reads a default from a new unit that no filter has touched. The unit is released at once,
    // before the restart closes the kit it belongs to.
    const auto kitValue = [&](int type, int index) {
        sound::DSP* unit = nullptr;
        EXPECT_EQ(Kit().createDSPByType(type, &unit), sound::kOk);
        float value = -1;
        unit->getParameter(index, &value);
        unit->release();
        return value;
    };
    const float kitCutoff = kitValue(sound::kDspLowPass, 0);
    // Guards the test itself: if the kit's defaults equalled the chosen values, the checks after
    // the restart could not tell a sent field from an untouched unit.
    ASSERT_NE(kitCutoff, 1234.0f);
    ASSERT_NE(kitValue(sound::kDspEcho, 0), 700.0f);

    manager->ReloadKit();
    // The unit is fetched on every call, since a pointer kept from before the restart would be
    // stale. EXPECT is used because googletest's ASSERT macros need a function returning void; a
    // missing unit yields -1, which matches none of the expected values.
    const auto parameter = [](AudioFilter* filter, int index) {
        float value = -1;
        EXPECT_NE(filter->GetDSP(), nullptr);
        if (filter->GetDSP() != nullptr)
            filter->GetDSP()->getParameter(index, &value);
        return value;
    };
    const auto bypassed = [](AudioFilter* filter) {
        bool bypass = false;
        filter->GetDSP()->getBypass(&bypass);
        return bypass;
    };
    EXPECT_EQ(parameter(echo, 0), 700.0f);
    EXPECT_FALSE(bypassed(echo));
    // The 1234 sent before the restart is gone, and being disabled, the filter has not sent it
    // again.
    EXPECT_EQ(parameter(lowPass, 0), kitCutoff);
    EXPECT_TRUE(bypassed(lowPass));
    // Enabling adds the filter to the manager, which sends the waiting field and lifts the bypass
    // without an explicit Update.
    lowPass->SetEnabled(true);
    EXPECT_EQ(parameter(lowPass, 0), 1234.0f);
    EXPECT_FALSE(bypassed(lowPass));
}

TEST_F(AudioTest, ReverbZonesTakeTheirPresetsAndClamps) {
    GameObject* gameObject = NewGameObject("Zone");
    auto* zone = static_cast<AudioReverbZone*>(AddComponent(*gameObject, AudioReverbZone::kClassID));
    EXPECT_EQ(zone->m_Room, -1000);
    EXPECT_EQ(zone->m_RoomHF, -100);
    ASSERT_NE(zone->GetReverb(), nullptr);
    // Both distances are negative, so both end at 0. The HF reference is raised from 500 to its
    // lower limit of 1000.
    zone->m_MinDistance = -3.0f;
    zone->m_MaxDistance = -5.0f;
    zone->m_HFReference = 500.0f;
    zone->CheckConsistency();
    EXPECT_EQ(zone->m_MinDistance, 0.0f);
    EXPECT_EQ(zone->m_MaxDistance, 0.0f);
    EXPECT_EQ(zone->m_HFReference, 1000.0f);
    // Preset 0 overwrites the fields on awake, including the rolloff factor of 4 set just above,
    // which returns to 0.
    zone->m_ReverbPreset = 0;
    zone->m_RoomRolloffFactor = 4.0f;
    zone->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(zone->m_Room, -10000);
    EXPECT_EQ(zone->m_RoomHF, -10000);
    EXPECT_EQ(zone->m_RoomRolloffFactor, 0.0f);
    // With preset 27 the zone's own fields stand: the room value of -2000 reaches the kit as
    // written, with environment -1.
    zone->m_ReverbPreset = 27;
    zone->m_Room = -2000;
    zone->AwakeFromLoad(kDefaultAwakeFromLoad);
    sound::ReverbProperties sent;
    zone->GetReverb()->getProperties(&sent);
    EXPECT_EQ(sent.room, -2000);
    EXPECT_EQ(sent.environment, -1);
}

TEST_F(AudioTest, AReverbZoneAroundTheListenerAddsALateTail) {
    // The click is only 10 samples long, so energy measured from sample 2000 onwards can come only
    // from the reverb.
    std::vector<float> click(10, 1.0f);
    AudioSource* source = NewSource(NewClip(click, false));
    GameObject* gameObject = NewGameObject("Zone");
    AddComponent(*gameObject, AudioReverbZone::kClassID);
    source->Play();
    std::vector<float> withZone = UpdateAndMix(8000);
    EXPECT_GT(sf::Energy(withZone, 2, 0, 2000, 6000), 0.0);
    // Set before Play so that the second click starts out bypassed. Without the long mix below,
    // what is left of the first tail would be measured as part of the second run.
    source->m_BypassReverbZones = true;
    source->Play();
    Kit().mixOffline(10 * kRate); // let the first tail die out
    std::vector<float> bypassed = UpdateAndMix(8000);
    // The limit is relative to the first run, so the check does not depend on how loud the
    // preset's tail is.
    EXPECT_LT(sf::Energy(bypassed, 2, 0, 2000, 6000), sf::Energy(withZone, 2, 0, 2000, 6000) * 1e-6);
}

} // namespace
