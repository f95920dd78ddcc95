/*
 * Sources are played through a kit without a device, and the mixed samples are compared with
 * values worked out beforehand. A case builds clips and sources with the fixture, changes
 * settings, and calls UpdateAndMix, which updates the manager and then renders the asked number of
 * frames. The result is interleaved stereo, so frame i has its left sample at index 2 * i and its
 * right one after it. Time moves on by mixing, not by waiting, which lets delays be checked to the
 * frame. Clips of constant 1.0 make an output sample equal to the gain applied to it.
 */
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/api/Audio.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/hooks/IPhysics.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/transform/Transform.h"
#include "engine/script/bindings/BindingSupport.h"
#include "platform/sound/SoundKit.h"
#include "tests/engine/audio/AudioTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SoundFixtures.h"

namespace {

namespace sf = soundfixtures;

// Index / 2 turns a sample position into a frame: a first sound at index 2000 or 2001 is frame
// 1000. Pure silence gives SIZE_MAX, which no case expects, so a source that did not start fails
// the comparison. The clip must begin with a non-zero sample, or its start is reported too late.
size_t FirstNonZeroFrame(const std::vector<float>& stereo) {
    for (size_t i = 0; i < stereo.size(); ++i)
        if (stereo[i] != 0.0f)
            return i / 2;
    return SIZE_MAX;
}

// One value per frame, as the fixture's clips are mono. The default of 1.0 lets the output be read
// directly as a gain.
std::vector<float> Constant(size_t frames, float value = 1.0f) { return std::vector<float>(frames, value); }

TEST_F(AudioTest, ManagerStartsWithoutADeviceAndBuildsTheFourGroups) {
    ASSERT_NE(manager->GetMasterGroup(), nullptr);
    // Starting from another output type makes sure the value checked below was written by the kit.
    sound::OutputType output = sound::kOutputAuto;
    Kit().getOutput(&output);
    EXPECT_EQ(output, sound::kOutputNoSound);
    struct Row {
        sound::ChannelGroup* group;
        const char* name;
        sound::ChannelGroup* parent;
    };
    // Two chains hang under the master group, one with effects and one without. In each, the
    // UseVol group is a child of the IgnoreVol group, so lowering the child's volume leaves
    // sources on the parent untouched.
    for (Row row : {Row{manager->GetFXIgnoreVolumeGroup(), "FX_IgnoreVol", manager->GetMasterGroup()},
                    Row{manager->GetFXUseVolumeGroup(), "FX_UseVol", manager->GetFXIgnoreVolumeGroup()},
                    Row{manager->GetNoFXIgnoreVolumeGroup(), "NoFX_IgnoreVol", manager->GetMasterGroup()},
                    Row{manager->GetNoFXUseVolumeGroup(), "NoFX_UseVol", manager->GetNoFXIgnoreVolumeGroup()}}) {
        char name[32];
        row.group->getName(name, sizeof name);
        EXPECT_STREQ(name, row.name);
        sound::ChannelGroup* parent = nullptr;
        row.group->getParent(&parent);
        EXPECT_EQ(parent, row.parent) << row.name;
    }
    // The volume reaches the UseVol groups only.
    manager->m_Volume = 0.5f;
    // The field was written directly, so the awakening is what carries 0.5 to the groups.
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    float volume = 0;
    manager->GetFXUseVolumeGroup()->getVolume(&volume);
    EXPECT_EQ(volume, 0.5f);
    manager->GetFXIgnoreVolumeGroup()->getVolume(&volume);
    EXPECT_EQ(volume, 1.0f);
}

TEST_F(AudioTest, A2DClipPlaysUnchangedAndTheSourceStopsPlayingAtItsEnd) {
    std::vector<float> tone = sf::Sine(440, kRate, 3000);
    AudioSource* source = NewSource(NewClip(tone, false));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // 4000 frames outlast the 3000 of the clip, so its end falls inside this mix.
    std::vector<float> out = UpdateAndMix(4000);
    // Equality is exact: at volume 1 a 2D clip must pass through without resampling, panning or
    // rounding. ASSERT stops at the first wrong frame instead of reporting thousands.
    for (size_t i = 0; i < tone.size(); ++i)
        ASSERT_EQ(out[i * 2], tone[i]) << i;
    // Frame 3500 lies 500 frames past the end of the clip and must be silent.
    EXPECT_EQ(out[3500 * 2], 0.0f);
    // The clip ended while mixing, after that round's update had run, so the manager gets one more
    // update before the source is asked.
    manager->Update();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, RolloffGivesTheDistanceGainOfEachMode) {
    struct Case {
        int mode;
        float minDistance, maxDistance, distance, gain;
    };
    // Worked gains: logarithmic 1 / 4 = 0.25; linear (10 - 5) / (10 - 0) = 0.5. The custom curve
    // is read at distance / maximum, 5 / 10 = 0.5; counted from the minimum distance it would be
    // read at 4 / 9 and miss the expected value. An unknown mode leaves the sound at full gain.
    const Case cases[] = {
        {0, 1.0f, 500.0f, 4.0f, 0.25f},  // logarithmic: min / d
        {0, 1.0f, 500.0f, 0.0f, 1.0f},   // clamped, not infinite
        {0, 2.0f, 500.0f, 1.0f, 1.0f},   // inside the minimum distance
        {1, 0.0f, 10.0f, 5.0f, 0.5f},    // linear
        {1, 0.0f, 10.0f, 20.0f, 0.0f},   // beyond the maximum
        {2, 1.0f, 10.0f, 5.0f, 0.5f},    // the default custom curve (1 at 0, 0 at 1)
        {7, 1.0f, 10.0f, 5.0f, 1.0f},    // unknown mode
    };
    AudioClip* clip = NewClip(Constant(40000), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " d " << c.distance);
        AudioSource* source = NewSource(clip, Vector3f(0, 0, c.distance));
        source->SetRolloffMode(c.mode);
        // The minimum goes first because SetMaxDistance raises a value below the current minimum;
        // in this order the maximum is measured against the row's own minimum.
        source->SetMinDistance(c.minDistance);
        source->SetMaxDistance(c.maxDistance);
        source->Play();
        std::vector<float> out = UpdateAndMix(64);
        // Indices 10 and 11 are the left and right samples of frame 5. The source lies straight
        // along z, so both sides get the same gain.
        EXPECT_NEAR(out[10], c.gain, 1e-6f);
        EXPECT_NEAR(out[11], c.gain, 1e-6f);
        // The source lives until the teardown; left playing, it would add to the next row's mix.
        source->Stop(true);
    }
}

TEST_F(AudioTest, AOneShotPlaysAtTheSourceVolumeTimesItsScale) {
    AudioClip* clip = NewClip(Constant(20000), false);
    AudioSource* source = NewSource(nullptr);
    source->SetVolume(0.8f);
    source->SetLoop(true);
    source->PlayOneShot(*clip, 0.5f);
    // 0.8 * 0.5 = 0.4. The second mix gives 1.0 * 0.5 = 0.5, so a one-shot already playing follows
    // later changes of the source's volume and keeps its own scale.
    EXPECT_FLOAT_EQ(UpdateAndMix(64)[20], 0.4f);
    source->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(UpdateAndMix(64)[20], 0.5f);
    // "Loop" never loops a one-shot: it ends and is freed by the next update.
    UpdateAndMix(20000);
    manager->Update();
    EXPECT_EQ(source->GetOneShotCount(), 0);
}

TEST_F(AudioTest, ScheduledStartsLandOnTheExactTickAfterTheNextUpdate) {
    AudioClip* clip = NewClip(Constant(40000), false);
    AudioSource* source = NewSource(clip);
    // A clock at 300 frames makes a start that was rounded to a block boundary show up as a wrong
    // frame below.
    Kit().mixOffline(300); // the clock is mid-block
    // A negative time is a delay in seconds counted from the next update: 0.5 * kRate frames of
    // silence come first. The source already counts as playing while it waits.
    source->Play(-0.5);
    EXPECT_TRUE(source->IsPlaying());
    std::vector<float> out = UpdateAndMix(30000);
    EXPECT_EQ(FirstNonZeroFrame(out), size_t(0.5 * kRate));

    // Time 0 starts at once; a positive time is an absolute clock time.
    source->Stop(true);
    source->Play(0.0);
    EXPECT_EQ(FirstNonZeroFrame(UpdateAndMix(100)), 0u);
    source->Stop(true);
    uint64_t clock = 0;
    Kit().getDSPClock(&clock);
    // The clock is read after the stop and nothing is mixed in between, so the next mix begins at
    // that very tick. Clock + 1000, turned into seconds and back, must land on its frame 1000 with
    // no rounding loss.
    source->Play(double(clock + 1000) / kRate);
    EXPECT_EQ(FirstNonZeroFrame(UpdateAndMix(2000)), 1000u);
}

TEST_F(AudioTest, DspTimeStandsStillWhilePausedAndGoesOnWithoutAJump) {
    Kit().mixOffline(1000);
    const double before = manager->GetDSPTime();
    EXPECT_DOUBLE_EQ(before, 1000.0 / kRate);
    manager->SetPause(true);
    manager->SetPause(true); // twice changes nothing
    // These 5000 frames pass during the pause and must not show in the time, neither now nor after
    // resuming.
    Kit().mixOffline(5000);
    EXPECT_DOUBLE_EQ(manager->GetDSPTime(), before);
    manager->SetPause(false);
    EXPECT_DOUBLE_EQ(manager->GetDSPTime(), before);
    // Counting goes on from the held value: 441 more frames add exactly 441 / kRate seconds.
    Kit().mixOffline(441);
    EXPECT_DOUBLE_EQ(manager->GetDSPTime(), before + 441.0 / kRate);
}

TEST_F(AudioTest, TheGlobalPauseHoldsPlayingSourcesAndResumesThem) {
    // 40000 frames far outlast the 300 mixed here, so the silence in the middle comes from the
    // pause and not from the clip's end.
    AudioSource* source = NewSource(NewClip(Constant(40000), false));
    source->Play();
    UpdateAndMix(100);
    manager->SetPause(true);
    EXPECT_EQ(UpdateAndMix(100)[0], 0.0f);
    manager->SetPause(false);
    // The very first sample after resuming is back at full level, so there is no fade-in.
    EXPECT_EQ(UpdateAndMix(100)[0], 1.0f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioTest, LowPassFilterOnTheSourceShapesItsSound) {
    std::vector<float> tone = sf::Sine(440, kRate, kRate / 2);
    // The energy of the unfiltered tone is the yardstick; the output is measured below with the
    // same window, so the ratio is the filter's effect alone.
    const double reference = sf::Energy(tone, 1, 0, 4410, 17640);
    struct Case {
        float cutoff;
        double low, high;
    };
    AudioClip* clip = NewClip(tone, false);
    // A cutoff of 200 lies below the 440 tone and may leave at most a quarter of its energy. 22000
    // lies far above it and must keep the energy within a tenth.
    for (Case c : {Case{200.0f, 0.0, 0.25}, Case{22000.0f, 0.9, 1.1}}) {
        SCOPED_TRACE(c.cutoff);
        // Every row gets a new source, so filters don't pile up on one object.
        AudioSource* source = NewSource(clip);
        auto* lowPass = static_cast<AudioLowPassFilter*>(AddComponent(*source->GetGameObject(), AudioLowPassFilter::kClassID));
        ASSERT_NE(lowPass, nullptr);
        lowPass->m_CutoffFrequency = c.cutoff;
        // The cutoff was written straight into the field; this update hands it on before the sound
        // starts.
        lowPass->Update();
        source->Play();
        std::vector<float> out = UpdateAndMix(kRate / 2);
        double ratio = sf::Energy(out, 2, 0, 4410, 17640) / reference;
        EXPECT_GE(ratio, c.low);
        EXPECT_LE(ratio, c.high);
        source->Stop(true);
    }
}

TEST_F(AudioTest, TheDistanceCurveOfALowPassFilterDrivesItsCutoff) {
    // Distance 10 with a maximum of 10 puts the source at the far end of a distance curve.
    AudioSource* source = NewSource(NewClip(Constant(40000), true), Vector3f(0, 0, 10));
    source->SetMaxDistance(10.0f);
    auto* lowPass = static_cast<AudioLowPassFilter*>(AddComponent(*source->GetGameObject(), AudioLowPassFilter::kClassID));
    // One key: the filter keeps its own cutoff.
    lowPass->m_CutoffFrequency = 3000.0f;
    source->Play();
    UpdateAndMix(10);
    EXPECT_EQ(lowPass->m_CutoffFrequency, 3000.0f);
    lowPass->m_LowpassLevelCustomCurve = AnimationCurve();
    lowPass->m_LowpassLevelCustomCurve.AddKey(AnimationCurve::Keyframe(0.0f, 0.0f, 0.0f, 0.0f));
    lowPass->m_LowpassLevelCustomCurve.AddKey(AnimationCurve::Keyframe(1.0f, 1.0f, 0.0f, 0.0f));
    // With two keys the curve takes over. The update writes its result into m_CutoffFrequency
    // itself, so the 3000 set earlier is gone and 10 stands in its place.
    UpdateAndMix(10);
    EXPECT_FLOAT_EQ(lowPass->m_CutoffFrequency, 10.0f);
}

TEST_F(AudioTest, SettingsFollowTheirLimits) {
    AudioSource* source = NewSource(nullptr);
    source->SetMinDistance(2.0f);
    source->SetMaxDistance(1.0f);
    // A maximum below the minimum is raised to it: 1 becomes 2.
    EXPECT_EQ(source->GetMaxDistance(), 2.0f);
    source->SetSpread(720.0f);
    // The curves hold fractions, so 720 for the spread and 2 for the pan level both end at the top
    // value of 1.
    EXPECT_EQ(source->GetSpreadCurve().GetKey(0).value, 1.0f);
    source->SetPanLevel(2.0f);
    EXPECT_EQ(source->GetPanLevelCurve().GetKey(0).value, 1.0f);
    // A pitch other than the usual 1 shows that the refused values below leave the old one in
    // place instead of resetting it.
    source->SetPitch(1.5f);
    {
        LogCapture log;
        source->SetPitch(INFINITY);
        source->SetPitch(NAN);
        EXPECT_TRUE(log.Contains("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!"));
        EXPECT_TRUE(log.Contains("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!"));
    }
    EXPECT_EQ(source->GetPitch(), 1.5f);
    // Writing the fields directly goes round the setters and their limits, which leaves the repair
    // to CheckConsistency. It puts the maximum just above the minimum, 3 to 3.000001.
    source->m_MaxDistance = 0.0f;
    source->m_MinDistance = 3.0f;
    source->CheckConsistency();
    EXPECT_FLOAT_EQ(source->GetMaxDistance(), 3.000001f);
}

// A one-key curve only has its value brought into [0, 1]: its key's time and slopes and its wrap modes are kept.
TEST_F(AudioTest, OneKeyCurvesKeepTheirKeyWhenTheirValueIsClamped) {
    AudioSource* source = NewSource(NewClip(Constant(4000), false));
    struct Case {
        AnimationCurve* curve;
        float value, clamped;
    };
    // One value lies below the range, one above and one inside it, each on a different curve.
    for (Case c : {Case{&source->m_RolloffCustomCurve, -0.5f, 0.0f}, Case{&source->m_PanLevelCustomCurve, 1.7f, 1.0f},
                   Case{&source->m_SpreadCustomCurve, 0.25f, 0.25f}}) {
        *c.curve = AnimationCurve();
        // A time of 0.5 and two unequal slopes would be lost if the curve were rebuilt from its
        // value alone, so they tell clamping in place from replacing the key.
        c.curve->AddKey(AnimationCurve::Keyframe(0.5f, c.value, 2.0f, 3.0f));
        c.curve->m_PostInfinity = WrapPingPong;
    }
    source->CheckConsistency();
    for (Case c : {Case{&source->m_RolloffCustomCurve, -0.5f, 0.0f}, Case{&source->m_PanLevelCustomCurve, 1.7f, 1.0f},
                   Case{&source->m_SpreadCustomCurve, 0.25f, 0.25f}}) {
        // The key count is asserted first, as GetKey(0) needs a key to exist.
        ASSERT_EQ(c.curve->GetKeyCount(), 1);
        const AnimationCurve::Keyframe& key = c.curve->GetKey(0);
        EXPECT_EQ(key.time, 0.5f) << c.value;
        EXPECT_EQ(key.value, c.clamped) << c.value;
        EXPECT_EQ(key.inSlope, 2.0f) << c.value;
        EXPECT_EQ(key.outSlope, 3.0f) << c.value;
        EXPECT_EQ(c.curve->m_PostInfinity, WrapPingPong) << c.value;
    }
}

TEST_F(AudioTest, BypassReverbZonesAndBypassEffectsRouteTheSource) {
    AudioSource* source = NewSource(NewClip(Constant(4000), false));
    auto* echo = static_cast<AudioEchoFilter*>(AddComponent(*source->GetGameObject(), AudioEchoFilter::kClassID));
    // Bypassing sends the dry group straight to the manager's group, past the wet group, and
    // switches the echo's DSP off. Play takes up the field written here.
    source->m_BypassEffects = true;
    source->Play();
    sound::ChannelGroup* parent = nullptr;
    source->GetDryGroup()->getParent(&parent);
    EXPECT_EQ(parent, manager->GetFXUseVolumeGroup());
    // Starting from true means the false expected below has to come from the kit.
    bool active = true;
    echo->GetDSP()->getActive(&active);
    EXPECT_FALSE(active);
    source->m_BypassEffects = false;
    // This setter works out the whole route again, so it also takes up the bypass field cleared
    // just above: dry goes into wet, and wet into the group that ignores the volume.
    source->SetIgnoreListenerVolume(true);
    source->GetDryGroup()->getParent(&parent);
    EXPECT_EQ(parent, source->GetWetGroup());
    source->GetWetGroup()->getParent(&parent);
    EXPECT_EQ(parent, manager->GetFXIgnoreVolumeGroup());
}

// A source made while the kit runs (AddComponent at run time) builds its dry and wet groups on construction, before
// any awakening or play.
TEST_F(AudioTest, ASourceMadeWhileTheKitRunsHasItsGroupsAtOnce) {
    auto* source = static_cast<AudioSource*>(
        Object::Produce(AudioSource::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
    // This source has no GameObject, so its own ID is what the teardown needs.
    created.push_back(source->GetInstanceID());
    ASSERT_NE(source->GetDryGroup(), nullptr);
    ASSERT_NE(source->GetWetGroup(), nullptr);
    sound::ChannelGroup* parent = nullptr;
    source->GetDryGroup()->getParent(&parent);
    EXPECT_EQ(parent, source->GetWetGroup());
    source->GetWetGroup()->getParent(&parent);
    EXPECT_EQ(parent, manager->GetFXUseVolumeGroup());
}

// A Rigidbody (class 54) of a physics module this program does not link, and that module's interface answering a
// fixed velocity for it.
class RigidbodyStandIn final : public Component {
public:
    RigidbodyStandIn(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    // The number must agree with the one registered in the case below and with the one
    // MovingPhysics looks for.
    int32_t GetClassID() const override { return 54; }
};
// The object is built in place in memory taken from the engine under the given label, aligned to
// 16 bytes. If that memory can't be had, no constructor runs and the caller gets null.
Object* ProduceRigidbodyStandIn(MemLabelId label, ObjectCreationMode mode) {
    void* memory = TAVRO_MALLOC_ALIGNED(label, sizeof(RigidbodyStandIn), 16);
    return memory != nullptr ? ::new (memory) RigidbodyStandIn(label, mode) : nullptr;
}

// GetRigidbodyVelocity is the one answer that matters here; the other overrides do nothing or
// return an empty result, and exist because the interface demands them.
class MovingPhysics final : public IPhysics {
public:
    void SetRigidbodyState(Object&, const RigidbodyState&) override {}
    void GetRigidbodyState(Object&, RigidbodyState&) override {}
    Vector3f GetRigidbodyVelocity(Object& body) override {
        // Unequal x and z values show up swapped axes. A body of another class gets a default
        // vector, so 3, 0, 4 proves that the source asked about the Rigidbody itself.
        return body.GetClassID() == 54 ? Vector3f(3, 0, 4) : Vector3f();
    }
    Vector3f GetGravity() override { return Vector3f(); }
    bool CookMesh(const Mesh&, bool, const Matrix4x4f&, int, void*) override { return false; }
    void* CreateNxMeshFromMesh(const Mesh&, bool, const Matrix4x4f&, int) override { return nullptr; }
    void* CookMeshToNewStream(const Mesh&, bool) override { return nullptr; }
    void* CreateNxMeshFromStream(bool, void*) override { return nullptr; }
    void DeleteMemoryStream(void*) override {}
    void ReleaseNxTriangleMesh(void*) override {}
    void ReleaseNxConvexMesh(void*) override {}
    void SetUpSkinnedBuffers(void*, void*, void*, void*, int) override {}
    void SetCapsuleColliderHeight(Object&, float) override {}
    int32_t GetColliderMaterial(Object&) override { return 0; }
    int32_t GetMeshColliderSharedMesh(Object&) override { return 0; }
    Ref<System::Object> ConvertCollisionToScript(const void*) override { return Ref<System::Object>(); }
    physkit::HeightField* CreateHeightField(const physkit::HeightFieldDesc&) override { return nullptr; }
    void ReleaseHeightField(physkit::HeightField*) override {}
};

// A source on a Rigidbody gives the kit the body's velocity (in the fixed step, which such a source updates in), not
// its displacement over the step, which here is none.
TEST_F(AudioTest, ASourceOnARigidbodyTakesTheBodysVelocity) {
    // A class ID is registered once per program, so a second run of the case finds it taken and
    // goes on.
    if (Object::ClassIDToRTTI(54) == nullptr) {
        Object::RegisterClass(54, 2, "Rigidbody", int32_t(sizeof(RigidbodyStandIn)), ProduceRigidbodyStandIn, false);
        Object::RegisterClassesFromCallbacks();
    }
    MovingPhysics physics;
    // The member initialiser saves the old interface before the constructor body replaces it. The
    // destructor also runs when an assertion leaves the case early, and because the guard is
    // declared after the physics object, it restores the old interface before that object dies.
    struct Installed {
        IPhysics* saved = GetIPhysics();
        explicit Installed(IPhysics* module) { SetIPhysics(module); }
        ~Installed() { SetIPhysics(saved); }
    } installed(&physics);
    AudioSource* source = NewSource(NewClip(Constant(44100), true), Vector3f(0, 0, 5));
    ASSERT_NE(AddComponent(*source->GetGameObject(), 54), nullptr);
    source->Play();
    manager->FixedUpdate();
    // No expected component is -1, so an untouched vector fails, even for y, where the right
    // answer is 0.
    sound::Vector velocity{-1, -1, -1};
    ASSERT_EQ(source->GetChannel().get3DAttributes(nullptr, &velocity), sound::kOk);
    EXPECT_EQ(velocity.x, 3.0f);
    EXPECT_EQ(velocity.y, 0.0f);
    EXPECT_EQ(velocity.z, 4.0f);
}

TEST_F(AudioTest, ScriptBindingsPlayDelayAndWarn) {
    AudioSource* source = NewSource(NewClip(Constant(80000), false));
    auto* wrapper = WrapperAs<TavroEngine::AudioSource>(source);
    ASSERT_NE(wrapper, nullptr);
    {
        LogCapture log;
        wrapper->Play();
        EXPECT_FALSE(log.Contains("deprecated"));
        EXPECT_EQ(FirstNonZeroFrame(UpdateAndMix(100)), 0u);
        // The argument counts frames, so sound is due at frame 22050. The 80000-frame clip was
        // still playing from the first call; silence up to that frame shows that the new call ends
        // the old playback.
        wrapper->Play(22050);
        EXPECT_TRUE(log.Contains("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!"));
        EXPECT_EQ(FirstNonZeroFrame(UpdateAndMix(30000)), 22050u);
    }
    // The binding treats a negative delay as none. Passed on unchanged to the engine's Play, a
    // negative time could be taken for a delay.
    wrapper->PlayDelayed(-3.0f);
    EXPECT_EQ(FirstNonZeroFrame(UpdateAndMix(100)), 0u);
    {
        LogCapture log;
        // The binding refuses the value with a message of its own, which differs from the one of
        // AudioSource::SetPitch, and the pitch stays at 1.
        wrapper->set_pitch(INFINITY);
        EXPECT_TRUE(log.Contains("Attempt to set pitch to infinite value from script ignored!"));
    }
    EXPECT_EQ(wrapper->pitch(), 1.0f);
    wrapper->PlayOneShot(nullptr, 1.0f); // nothing, no exception
    EXPECT_EQ(source->GetOneShotCount(), 0);
    wrapper->set_clip(nullptr);
    EXPECT_FALSE(bool(wrapper->clip()));
    EXPECT_EQ(TavroEngine::AudioSettings::outputSampleRate(), kRate);
    EXPECT_EQ(TavroEngine::AudioSettings::speakerMode(), TavroEngine::AudioSpeakerMode::Stereo);
}

} // namespace

namespace {

TEST_F(AudioTest, WithAudioDisabledTheKitStartsAndSourcesPlayNothing) {
    manager->m_DisableAudio = true;
    // The disable switch was set on a running kit, so the kit is closed and started again by the
    // awakening for it to count.
    manager->CloseKit();
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    // Disabled audio still has its groups, so sources can be built and routed as usual.
    ASSERT_NE(manager->GetFXUseVolumeGroup(), nullptr);
    AudioSource* source = NewSource(NewClip(Constant(1000), false));
    // Capturing starts after the set-up, so the empty log speaks for Play alone: it does nothing
    // and gives no warning.
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Text().empty());
}

} // namespace
