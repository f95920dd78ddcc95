#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/TransferUtility.h"
#include "tests/engine/audio/AudioTestFixture.h"
#include "tests/support/SoundFixtures.h"

namespace {

namespace sf = soundfixtures;

TEST_F(AudioTest, TheManagerIsStoredAsSixWordsAndOneByte) {
    manager->m_DSPBufferSize = 512;
    manager->m_DisableAudio = true;
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*manager, buffer, 0));
    ASSERT_EQ(buffer.size(), 25u);
    EXPECT_EQ(buffer[20], 0x00);
    EXPECT_EQ(buffer[21], 0x02); // 512, little-endian
    EXPECT_EQ(buffer[24], 1);
}

TEST_F(AudioTest, AStoredClipLoadsItsSoundAndASourceKeepsItsSettings) {
    std::vector<uint8_t> wav = sf::WavPcm16(sf::Sine(440, kRate, 4410), 1, kRate);
    auto* stored = static_cast<AudioClip*>(
        Object::Produce(AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
    created.push_back(stored->GetInstanceID());
    stored->m_3D = false;
    stored->m_Stream = 1;
    stored->m_AudioData = wav;
    auto* loaded = static_cast<AudioClip*>(
        Object::Produce(AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
    created.push_back(loaded->GetInstanceID());
    ASSERT_TRUE(CopySerialized(*stored, *loaded));
    loaded->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(loaded->IsLoaded());
    EXPECT_EQ(loaded->GetFrequency(), kRate);
    EXPECT_NEAR(loaded->GetLengthSeconds(), 0.1f, 0.001f);

    AudioSource* source = NewSource(loaded);
    source->m_Volume = 0.25f;
    source->m_RolloffMode = 1;
    AudioSource* copy = NewSource(nullptr);
    ASSERT_TRUE(CopySerialized(*source, *copy));
    EXPECT_EQ(copy->GetAudioClip(), loaded);
    EXPECT_EQ(copy->GetVolume(), 0.25f);
    EXPECT_EQ(copy->GetRolloffMode(), 1);
    EXPECT_EQ(copy->GetCustomRolloffCurve().GetKeyCount(), 2);
}

} // namespace
