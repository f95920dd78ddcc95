/*
 * Audio objects are written to bytes and read back here, and the kit is restarted to see which
 * settings and sounds it takes up again. Objects travel through a memory buffer, through
 * CopySerialized, or through a file and the persistent manager; AwakeFromLoad then turns a clip's
 * stored data into a playable sound. Cases about start-up settings change the surroundings first
 * and call ReloadKit afterwards, because the kit reads them as it starts. The player settings
 * slot, the command line and the persistent manager are shared by the whole test program, so a
 * case that changes one puts it back at its end.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/files/File.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/utility/CommandLine.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/player/PlayerSettings.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/ResourceImage.h"
#include "engine/serialize/SerializationSetup.h"
#include "engine/serialize/SerializedFileWriter.h"
#include "engine/serialize/TransferUtility.h"
#include "platform/sound/SoundKit.h"
#include "tests/engine/audio/AudioTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace sf = soundfixtures;

TEST_F(AudioTest, TheManagerIsStoredAsSixWordsAndOneByte) {
    manager->m_DSPBufferSize = 512;
    manager->m_DisableAudio = true;
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*manager, buffer, 0));
    // Six words of 4 bytes and one flag byte give 6 * 4 + 1 = 25, with no padding after the flag.
    // A shorter buffer ends the case here, before the indexing below could run past it.
    ASSERT_EQ(buffer.size(), 25u);
    // The buffer size is the sixth word and so starts at byte 5 * 4 = 20. 512 is 0x0200, which
    // puts 00 at byte 20 and 02 at byte 21.
    EXPECT_EQ(buffer[20], 0x00);
    EXPECT_EQ(buffer[21], 0x02); // 512, little-endian
    EXPECT_EQ(buffer[24], 1);
}

// The kit's session record at start-up comes from the player settings' two audio switches.
TEST_F(AudioTest, TheKitsSessionFollowsThePlayerSettings) {
    // These settings are not entered in the fixture's created list; the case destroys them itself
    // once they are out of the slot.
    auto* settings = static_cast<PlayerSettings*>(
        Object::Produce(PlayerSettings::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    Object* saved = GetManagerPtrFromContext(kPlayerSettingsManagerSlot);
    SetManagerPtrInContext(kPlayerSettingsManagerSlot, settings);
    struct Case {
        bool overrideMusic, record;
        int category;
        bool mixWithOthers;
    };
    // Recording decides the category before the music switch does: both rows with it on expect 4,
    // whatever the other switch says. Mixing with others depends on the music switch alone and is
    // its opposite in all four rows.
    for (const Case& c : {Case{false, false, 1, true}, Case{true, false, 2, false}, Case{false, true, 4, true},
                          Case{true, true, 4, false}}) {
        settings->overrideIPodMusic = c.overrideMusic;
        settings->prepareIOSForRecording = c.record;
        // The session record is filled in at kit start, so each pair of switches needs a restart
        // before it can be seen.
        manager->ReloadKit();
        sound::IOSSessionSettings session;
        // No row expects -1, so a call that leaves the record untouched can't pass for a right
        // answer.
        session.category = -1;
        ASSERT_EQ(Kit().getIOSSessionSettings(&session), sound::kOk);
        EXPECT_EQ(session.category, c.category) << c.overrideMusic << " " << c.record;
        EXPECT_EQ(session.mixWithOthers, c.mixWithOthers) << c.overrideMusic << " " << c.record;
        EXPECT_FALSE(session.reserved);
    }
    // The slot gets its old pointer back before the settings are destroyed, so it does not point
    // at a dead object. The last restart then starts the kit from the earlier settings again.
    SetManagerPtrInContext(kPlayerSettingsManagerSlot, saved);
    DestroySingleObject(settings);
    manager->ReloadKit();
}

// The "fmoddebuglevel" option's number goes to the kit at start-up; a missing or non-numeric one passes 0. The kit
// answers that it has no levels, and the start goes on.
TEST_F(AudioTest, TheDebugLevelOfTheCommandLineReachesTheKit) {
    const int savedArgc = GetCommandLineArgc();
    const char* const* savedArgv = GetCommandLineArgv();
    // Static storage keeps these arrays alive after the case returns, so it does no harm if the
    // command line holds on to the pointers.
    static const char* const withLevel[] = {"player", "-fmoddebuglevel", "5"};
    static const char* const notNumeric[] = {"player", "-fmoddebuglevel", "loud"};
    static const char* const without[] = {"player"};
    struct Case {
        int argc;
        const char* const* argv;
        int level;
    };
    // The expected levels run 5, 0, 5, 0. Each differs from the one before it, so a level left
    // over from the previous start fails the check; that is why the first row appears twice.
    for (const Case& c : {Case{3, withLevel, 5}, Case{3, notNumeric, 0}, Case{3, withLevel, 5}, Case{1, without, 0}}) {
        SetupCommandLine(c.argc, c.argv);
        manager->ReloadKit();
        EXPECT_EQ(sound::GetLastDebugLevelAsked(), c.level) << c.argv[c.argc - 1];
        EXPECT_NE(manager->GetSystem(), nullptr);
    }
    SetupCommandLine(savedArgc, savedArgv);
}

TEST_F(AudioTest, AStoredClipLoadsItsSoundAndASourceKeepsItsSettings) {
    // 4410 frames at kRate last 0.1 s, the length expected of the loaded clip below.
    std::vector<uint8_t> wav = sf::WavPcm16(sf::Sine(440, kRate, 4410), 1, kRate);
    auto* stored = static_cast<AudioClip*>(
        Object::Produce(AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
    created.push_back(stored->GetInstanceID());
    stored->m_3D = false;
    stored->m_Stream = 1;
    // Here the audio bytes are part of the clip itself, so the copy needs no file or image beside
    // it.
    stored->m_AudioData = wav;
    auto* loaded = static_cast<AudioClip*>(
        Object::Produce(AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
    created.push_back(loaded->GetInstanceID());
    ASSERT_TRUE(CopySerialized(*stored, *loaded));
    // CopySerialized brings over the fields; the sound is checked after this awakening, which
    // works from the copied bytes.
    loaded->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(loaded->IsLoaded());
    EXPECT_EQ(loaded->GetFrequency(), kRate);
    EXPECT_NEAR(loaded->GetLengthSeconds(), 0.1f, 0.001f);

    AudioSource* source = NewSource(loaded);
    source->m_Volume = 0.25f;
    source->m_RolloffMode = 1;
    // The copy starts without a clip, so the clip found on it below must come from the serialized
    // reference. It is the same clip object, not a second one.
    AudioSource* copy = NewSource(nullptr);
    ASSERT_TRUE(CopySerialized(*source, *copy));
    EXPECT_EQ(copy->GetAudioClip(), loaded);
    EXPECT_EQ(copy->GetVolume(), 0.25f);
    EXPECT_EQ(copy->GetRolloffMode(), 1);
    // The source's custom curve was not touched, so the two keys of the default curve are what has
    // to come through.
    EXPECT_EQ(copy->GetCustomRolloffCurve().GetKeyCount(), 2);
}

TEST_F(AudioTest, AStreamedClipTakesItsPlaceInTheStreamedResourceImage) {
    // The streamed image beside a file: other bytes first, then the clip's audio.
    const std::vector<uint8_t> wav = sf::WavPcm16(sf::Sine(440, kRate, 4410), 1, kRate);
    // The 24 bytes of 0xAB in front are not a WAV header, so a reader that ignored the offset
    // would find no sound at the start of the image.
    std::vector<uint8_t> image(24 + wav.size(), 0xAB);
    std::copy(wav.begin(), wav.end(), image.begin() + 24);
    TempDirectory folder;
    const std::string imagePath = folder.Path() + "/level.assets.resS";
    ASSERT_TRUE(WriteBytesToFile(image.data(), image.size(), imagePath));
    ResourceImage streamed(imagePath, true);

    // The stored clip holds only the audio's size and offset in the image.
    auto* stored = static_cast<AudioClip*>(
        Object::Produce(AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
    created.push_back(stored->GetInstanceID());
    stored->SetName("theme");
    stored->m_3D = false;
    stored->m_Stream = 2;
    // The path given here is a dummy: after loading, the clip reports the path of the image it was
    // given, while offset and size come from the stored data.
    stored->SetResource("anywhere", 24, uint32_t(wav.size()));
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*stored, buffer, 0));

    struct Case {
        bool withImage;
        bool loads;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        // The streamed image belongs at index 2 of the table. The second round leaves that entry
        // null as well, which is how a clip comes to be without its audio.
        ResourceImage* images[kResourceImageCount] = {nullptr, nullptr, c.withImage ? &streamed : nullptr};
        auto* loaded = static_cast<AudioClip*>(
            Object::Produce(AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
        created.push_back(loaded->GetInstanceID());
        MemoryCacheReader cache(buffer);
        BinaryReadTransfer transfer;
        transfer.GetCachedReader().InitRead(cache, 0, buffer.size());
        transfer.GetCachedReader().SetResourceImages(images);
        // Capturing starts before the transfer, so a message from either the reading or the
        // awakening is caught.
        LogCapture log;
        loaded->Transfer(transfer);
        // Reading must use up exactly the bytes that were written; a field present on one side
        // alone would move this end.
        EXPECT_EQ(transfer.GetCachedReader().End(), buffer.size());
        // No image may stay active once the clip is read, or it would still be in force for
        // whatever the reader handles next.
        EXPECT_EQ(transfer.GetCachedReader().GetActiveResourceImage(), nullptr);
        // In both rounds the clip holds no audio bytes of its own: with an image they stay in the
        // image, and without one there are none.
        EXPECT_TRUE(loaded->GetAudioData().empty());
        loaded->AwakeFromLoad(kDefaultAwakeFromLoad);
        EXPECT_EQ(loaded->IsLoaded(), c.loads) << c.withImage;
        if (c.withImage) {
            EXPECT_EQ(loaded->GetResourcePath(), imagePath);
            EXPECT_EQ(loaded->GetResourceOffset(), 24u);
            EXPECT_EQ(loaded->GetResourceSize(), wav.size());
            EXPECT_NE(loaded->GetOpenMode() & sound::kModeCreateStream, 0u);
            EXPECT_EQ(loaded->GetFrequency(), kRate);
            EXPECT_NEAR(loaded->GetLengthSeconds(), 0.1f, 0.001f);
            // One stream is open after loading and one after the restart below, so reopening must
            // replace the old stream instead of adding a second.
            EXPECT_EQ(loaded->GetStreamInstances().size(), 1u);
            // Read from no file, it cannot be read again at a kit restart; it opens its image again instead.
            manager->ReloadKit();
            EXPECT_TRUE(loaded->IsLoaded()) << "a restart leaves it playable";
            EXPECT_EQ(loaded->GetStreamInstances().size(), 1u);
        } else {
            EXPECT_TRUE(loaded->GetResourcePath().empty());
            EXPECT_TRUE(log.Contains("The audio of the streamed clip 'theme' can't be found"));
        }
    }
}

// A kit restart reads a clip whose audio lies in its file's streamed image again from that file: the settings it was
// stored with come back (a 3D switch made since is undone), and it plays again from the image.
TEST_F(AudioTest, AKitRestartReadsAStreamedClipAgainFromItsFile) {
    const std::vector<uint8_t> wav = sf::WavPcm16(sf::Sine(440, kRate, 4410), 1, kRate);
    TempDirectory folder;
    InitializeEngineSerialization();
    // The base directory is the temporary folder, so the relative name "clip.assets" leads there
    // both when writing and when reading.
    SetBaseDirectory(folder.Path());
    InitPersistentManager();
    auto* stored = static_cast<AudioClip*>(
        Object::Produce(AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
    stored->m_3D = false;
    stored->m_Stream = 2;
    stored->SetResource("anywhere", 24, uint32_t(wav.size()));
    ASSERT_TRUE(WriteSerializedFileToDisk("clip.assets", {{stored, 1}}, "clip.assets"));
    // With the stored clip gone, the object read below can come from nowhere but the file.
    DestroySingleObject(stored);
    std::vector<uint8_t> image(24 + wav.size(), 0xAB);
    std::copy(wav.begin(), wav.end(), image.begin() + 24);
    // The image carries the serialized file's name with ".resS" added and lies beside it, which is
    // how the clip finds it in place of "anywhere".
    ASSERT_TRUE(WriteBytesToFile(image.data(), image.size(), folder.Path() + "/clip.assets.resS"));
    // A new persistent manager makes the read below begin from the files on disk, without state
    // left from the writing.
    CleanupPersistentManager();
    InitPersistentManager();

    PersistentManager& persistent = *GetPersistentManager();
    auto* clip = dynamic_object_cast<AudioClip>(
        persistent.ReadAndActivateObject(persistent.InstanceIDFromPathAndLocalID("clip.assets", 1)));
    ASSERT_NE(clip, nullptr);
    // Entering the clip at once lets the fixture destroy it if a later assertion ends the case
    // early.
    created.push_back(clip->GetInstanceID());
    ASSERT_TRUE(clip->IsLoaded());
    ASSERT_FALSE(clip->GetResourcePath().empty());
    // The clip was stored as 2D, so this switch makes the live setting differ from the file;
    // without it the check after the restart would prove nothing.
    clip->Set3D(true);
    ASSERT_TRUE(clip->Is3D());

    manager->ReloadKit();
    EXPECT_FALSE(clip->Is3D()) << "the stored setting, read again";
    EXPECT_TRUE(clip->IsLoaded());
    EXPECT_EQ(clip->GetFrequency(), kRate);
    EXPECT_NEAR(clip->GetLengthSeconds(), 0.1f, 0.001f);
    EXPECT_EQ(clip->GetStreamInstances().size(), 1u);

    // The clip goes while the persistent manager that read it still exists. Its ID is the last one
    // entered, so pop_back removes that one and the teardown does not look for it.
    DestroySingleObject(clip);
    created.pop_back();
    CleanupPersistentManager();
    ClearBaseDirectory();
}

} // namespace
