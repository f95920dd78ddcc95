// Course audio: the hit sounds by attribute rate and the voice chosen from a picked name.

#include <gtest/gtest.h>

#include "engine/core/math/Rand.h"
#include "engine/script/api/GameObject.h"
#include "game/chase/runtime/mbChaseLoadAudio.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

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

using mbChasePlayVoiceTest = ChaseStageTest;

// Every pick draws from the shared sequence, a set of one name too: the spawns that read it after a voice see the
// same numbers whatever the set holds.
TEST_F(mbChasePlayVoiceTest, EveryPickDrawsOnceFromTheSharedSequence) {
    const Rand::State saved = GetScriptingRand().GetState();
    const Obj<mbChasePlayVoice> voice =
        TavroEngine::GameObject::Create(u"voices")->AddComponent<mbChasePlayVoice>();
    voice->m_ReferObjects = MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(0); // no character: nothing plays
    voice->m_Set = MakeRef<System::Array<Ref<cChaseNames>>>(2);
    const char16_t* const sets[2][3] = {{u"01_go"}, {u"01_go", u"01_up", u"01_on"}};
    for (int32_t i = 0; i < 2; ++i) {
        (*voice->m_Set)[i] = MakeRef<cChaseNames>();
        const int32_t count = i == 0 ? 1 : 3;
        (*voice->m_Set)[i]->m_Names = MakeRef<System::Array<System::String>>(count);
        for (int32_t n = 0; n < count; ++n)
            (*(*voice->m_Set)[i]->m_Names)[n] = System::String(sets[i][n]);
    }
    for (const int32_t set : {0, 1}) {
        GetScriptingRand().SetSeed(7);
        Rand expected(7);
        expected.GetRange(0, set == 0 ? 1 : 3);
        voice->PlaySet(set);
        EXPECT_EQ(GetScriptingRand().GetState().w, expected.GetState().w) << "set " << set;
    }
    GetScriptingRand().SetState(saved);
}

} // namespace ChaseStageTests
