// Course audio: the hit sounds by attribute rate and the voice chosen from a picked name.

#include <gtest/gtest.h>

#include "game/chase/runtime/mbChaseLoadAudio.h"

#include <string>
#include <vector>

namespace ChaseStageTests {

TEST(mbChaseLoadAudio, HitSoundsByRate) {
    const struct {
        float rate;
        std::vector<std::u16string> sounds;
    } cases[] = {
        {-0.5f, {u"se_magic_hit_absorption"}},
        {0, {u"se_magic_hit_invalid"}},
        {0.5f, {u"se_magic_hit_strong", u"se_magic_hit"}},
        {1, {u"se_magic_hit"}},
        {1.5f, {u"se_magic_hit_weak", u"se_magic_hit"}},
    };
    for (const auto& c : cases) {
        std::vector<std::u16string> got;
        for (const char16_t* s : mbChaseLoadAudio::HitSounds(c.rate))
            got.emplace_back(s);
        EXPECT_EQ(got, c.sounds) << c.rate;
    }
}

TEST(mbChasePlayVoice, VoiceOfAPickedName) {
    const std::vector<System::String> prefabs = {System::String(u"Voice_01"), System::String(u"Voice_03"),
                                                 System::String(u"Extra_03")};
    const struct {
        const char16_t* picked;
        int32_t index;
        const char16_t* sound;
    } cases[] = {
        {u"03_fire", 1, u"na_fire"}, // the first prefab ending in the code
        {u"01-go", 0, u"na_go"},
        {u"07_ice", -1, nullptr}, // no prefab of that character: nothing plays
        {u"0", -1, nullptr},
    };
    for (const auto& c : cases) {
        System::String sound;
        EXPECT_EQ(mbChasePlayVoice::VoiceOf(System::String(c.picked), prefabs, sound), c.index);
        if (c.sound != nullptr) {
            EXPECT_EQ(sound, System::String(c.sound));
        }
    }
}

} // namespace ChaseStageTests
