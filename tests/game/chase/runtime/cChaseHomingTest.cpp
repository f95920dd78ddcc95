// Homing effects: the bowed path's control points, a 2D flight at constant speed that ends on the target's point in
// 2 to 5 s and grants its reward once, and a 3D effect relative to its base that the time limit brings home.

#include <gtest/gtest.h>

#include "engine/audio/api/Audio.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseHoming.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/sys/cLayout.h"
#include "game/sys/cSe.h"
#include "tests/game/gui3d/OfflineSound.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

namespace {

using V3 = TavroEngine::Vector3;

// Signed side of p from the line a -> b (positive to the left).
float SideOf(V3 a, V3 b, V3 p) {
    // This is the z of a 2D cross product, so z of the inputs is ignored. Its size is the length
    // of a -> b times the distance of p from the line: for (0, 0), (400, 0) and (60, 30) it is
    // 12000, and 12000 / 400 gives back 30.
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

} // namespace

// The layout service is set up after the stage fixture and removed before it, so the two are taken
// down in the reverse of the order they came up in.
class cChaseHomingTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        Tovrin1::Sys::cLayout::Setup();
    }
    void TearDown() override {
        Tovrin1::Sys::cLayout::Remove();
        ChaseStageTest::TearDown();
    }
};

TEST_F(cChaseHomingTest, TheInnerControlPointsBowToOppositeSidesWithinTheWidth) {
    // The width is a distance in the units of the points, while r1 and r2 are fractions of the way
    // from start to target. The rows use a level, a slanted and an upright line, so no axis is
    // favoured.
    const struct {
        V3 from, to;
        float side, width, r1, r2;
    } cases[] = {
        {V3(0, 0, 0), V3(400, 0, 0), 1, 30, 0.15f, 0.85f},
        {V3(100, 300, 0), V3(20, 40, 0), -1, 70, 0.3f, 0.7f},
        {V3(0, 0, 0), V3(0, -200, 0), 1, 50, 0.2f, 0.8f},
    };
    for (const auto& c : cases) {
        V3 p[4];
        cChaseHoming2D::ControlPoints(c.from, c.to, 0, c.side, c.width, c.r1, c.r2, p);
        EXPECT_EQ(p[0].x, c.from.x);
        EXPECT_EQ(p[3].y, c.to.y);
        const float s1 = SideOf(c.from, c.to, p[1]), s2 = SideOf(c.from, c.to, p[2]);
        // The product is negative only if the two signs differ and neither point lies on the line.
        // It does not tell which side comes first.
        EXPECT_LT(s1 * s2, 0) << "opposite sides of the line";
        const float length = (c.to - c.from).magnitude();
        // Dividing by the length turns the signed area into the distance from the line, which can
        // then be compared with the width.
        EXPECT_NEAR(std::fabs(s1) / length, c.width, 1e-3f) << "the bow is the drawn width";
        EXPECT_NEAR(std::fabs(s2) / length, c.width, 1e-3f);
        // Along the line at the drawn fractions.
        const V3 along = (c.to - c.from).normalized();
        // Projecting on the unit vector along the line leaves out the bow. In the first row, 0.15
        // of a length of 400 puts the point 60 along.
        EXPECT_NEAR(V3::Dot(p[1] - c.from, along) / length, c.r1, 1e-4f);
        EXPECT_NEAR(V3::Dot(p[2] - c.from, along) / length, c.r2, 1e-4f);
    }
}

// Two flights between the same points: the first without a stage manager checks path and timing,
// the second with one checks the reward and the clean-up.
TEST_F(cChaseHomingTest, AnEnergyFlightMovesEvenlyEndsOnTheTargetAndGrantsOnce) {
    BuildStage();
    Step();
    // A flight without a stage manager is drawn through the main camera: here one held still, not the stage's, which
    // its rig moves.
    TavroEngine::GameObject::Find(u"Main Camera")->set_tag(u"Untagged");
    const Obj<TavroEngine::GameObject> eye = TavroEngine::GameObject::Create(u"eye");
    const Obj<TavroEngine::Camera> camera = eye->AddComponent<TavroEngine::Camera>();
    // The tag is what makes this the main camera. It was taken from the stage's camera first, so
    // the two do not compete for it.
    eye->set_tag(u"MainCamera");
    eye->transform()->set_position(V3(0, 0, -10));
    const Obj<TavroEngine::GameObject> from = TavroEngine::GameObject::Create(u"enemy");
    from->transform()->set_position(V3(-2, -1, 0));
    const Obj<TavroEngine::GameObject> to = TavroEngine::GameObject::Create(u"gauge");
    to->transform()->set_position(V3(3, 2, 0));

    const Obj<TavroEngine::GameObject> effect = TavroEngine::GameObject::Create(u"energy");
    const Obj<cChaseHoming2D> homing = effect->AddComponent<cChaseHoming2D>();
    homing->SetupObject(from, to, 7, nullptr); // no stage manager: the main camera, and no reward
    homing->m_KillTrail = true;
    // The path is made during the first step, not in SetupObject, so the checks on it have to wait
    // for this.
    Step(0.02);
    ASSERT_NE(homing->GetHoming(), nullptr);
    EXPECT_EQ(homing->m_SmoothTipList.size(), 196u) << "1 + 3 x 65 spline points";
    EXPECT_GE(homing->m_WaitLimit, 2.0f);
    EXPECT_LE(homing->m_WaitLimit, 5.0f);
    // The path runs in screen points, so the target goes through the same camera and its depth is
    // dropped. The camera must stand still, or this point would differ from the one the flight was
    // given.
    const V3 target = camera->WorldToScreenPoint(V3(3, 2, 0));
    EXPECT_NEAR((homing->m_SmoothTipList.back() - V3(target.x, target.y, 0)).magnitude(), 0, 1e-2f);

    int frames = 0;
    // The cap is 200 steps of 0.05 s, or 10 s. That is twice the longest drawn time, so a flight
    // that never arrives fails the test instead of hanging it.
    while (!homing->m_Killed && frames < 200) {
        Step(0.05);
        ++frames;
    }
    ASSERT_TRUE(homing->m_Killed);
    // Arrival can be seen only at the end of a step, so the counted time may be off by one step of
    // 0.05 s.
    EXPECT_NEAR(float(frames) * 0.05f, homing->m_WaitLimit, 0.051f) << "flies for its drawn time";
    EXPECT_NEAR((homing->m_LastPos - homing->m_SmoothTipList.back()).magnitude(), 0, 1e-3f) << "ends on the target";

    // With a stage manager it grants once on arrival; then it goes after its wait.
    const Obj<TavroEngine::GameObject> second = TavroEngine::GameObject::Create(u"energy2");
    const Obj<cChaseHoming2D> granted = second->AddComponent<cChaseHoming2D>();
    granted->SetupObject(from, to, 7, mm);
    granted->m_KillTrail = true;
    // Replaces the drawn time before the first step. The 20 steps below last 1 s, less than the
    // shortest drawn time of 2 s, so the flight arrives in them only if this value is kept.
    granted->m_WaitLimit = 0.2f;
    const int32_t before = mm->m_EnergyNum;
    for (int i = 0; i < 20; ++i)
        Step(0.05);
    // The flight takes 0.2 s of the 1 s that has passed. A reward given again on a later step
    // would show here as 14 or more.
    EXPECT_EQ(mm->m_EnergyNum, before + 7) << "once";
    for (int i = 0; i < 30; ++i)
        Step(0.05);
    // The handle compares equal to null once its component is destroyed, so it can still be tested
    // after the object has gone.
    EXPECT_EQ(granted, nullptr) << "destroyed after its kill wait";
}

TEST_F(cChaseHomingTest, AParticleWithNoGaugeToFlyToGoesAtItsStart) {
    BuildStage();
    Step();
    // Checked first so that the missing target, not a missing camera, is what ends the particle
    // below.
    ASSERT_NE(TavroEngine::Camera::main(), nullptr) << "the stage's drawing camera";
    const Obj<TavroEngine::GameObject> from = TavroEngine::GameObject::Create(u"enemy");
    const Obj<cChaseHoming2D> homing = TavroEngine::GameObject::Create(u"energy")->AddComponent<cChaseHoming2D>();
    homing->SetupObject(from, nullptr, 7, nullptr); // a stage without the HUD's limit gauge
    Step(0.02);
    Step(0.02);
    EXPECT_EQ(homing, nullptr) << "destroyed, not left to start a flight with no end";
}

TEST_F(cChaseHomingTest, PositionsAlongThePathGoByLengthNotByPoint) {
    // No step is run, so the component does not start and the path filled in by hand stays as it
    // is.
    const Obj<cChaseHoming2D> homing = TavroEngine::GameObject::Create(u"path")->AddComponent<cChaseHoming2D>();
    // Segments of length 1, 3 and 4.
    homing->m_SmoothTipList = {V3(0, 0, 0), V3(1, 0, 0), V3(1, 3, 0), V3(5, 3, 0)};
    // Entry i is the length of the path up to point i. The list needs as many entries as there are
    // points, and the last one has to equal m_TotalSum.
    homing->m_Sum = {0, 1, 4, 8};
    homing->m_TotalSum = 8;
    // A rate of 0.25 is 2 of the 8 units: 1 uses up the first segment and the other goes into the
    // second, giving (1, 1, 0). A rate of 0.75 is 6, which is 2 into the last segment of 4, so (3,
    // 3, 0). Past 1 the end point is kept.
    const struct {
        float rate;
        V3 at;
    } cases[] = {{0, V3(0, 0, 0)},     {0.0625f, V3(0.5f, 0, 0)}, {0.25f, V3(1, 1, 0)}, {0.5f, V3(1, 3, 0)},
                 {0.75f, V3(3, 3, 0)}, {1, V3(5, 3, 0)},          {1.5f, V3(5, 3, 0)}};
    for (const auto& c : cases)
        EXPECT_NEAR((homing->GetPos(c.rate) - c.at).magnitude(), 0, 1e-5f) << c.rate;
    // The index is held on the object between calls, and the rates in the table rise as they do in
    // a flight. Four points make 3 the last valid index.
    EXPECT_EQ(homing->m_Index, 3) << "past the end the index rests on the last point";
}

TEST_F(cChaseHomingTest, ARareDropCountsOnItsOwnCounter) {
    BuildStage();
    Step();
    const Obj<TavroEngine::GameObject> from = TavroEngine::GameObject::Create(u"drop");
    const Obj<TavroEngine::GameObject> to = TavroEngine::GameObject::Create(u"counter2");
    to->transform()->set_position(V3(120, 200, 0));
    const Obj<cChaseHoming2D> homing = TavroEngine::GameObject::Create(u"rare")->AddComponent<cChaseHoming2D>();
    // No stage manager is passed here, unlike in SetupObject, so the component has to find it for
    // itself.
    homing->Setup2D(from, to, -130, eAFTER::RARE_DROP2);
    EXPECT_EQ(homing->m_MakeMap, mm) << "found through the map root";
    homing->m_KillTrail = true;
    homing->m_WaitLimit = 0.1f;
    // The counters are static and may hold counts from earlier tests, so the checks compare with
    // the values read here instead of fixed numbers.
    const int32_t first = cMakeMap::RareDropVal1, second = cMakeMap::RareDropVal2;
    for (int i = 0; i < 10; ++i)
        Step(0.05);
    EXPECT_EQ(cMakeMap::RareDropVal2, second + 1);
    // The two kinds of drop must not share a counter: RARE_DROP2 adds one to the second and leaves
    // the first as it was.
    EXPECT_EQ(cMakeMap::RareDropVal1, first);
}

namespace {

// Whether one of the sound service's slots holds `clip`.
bool InASlot(const Obj<TavroEngine::AudioClip>& clip) {
    // A slot may have no player, a player no audio source, and the source another clip, so the
    // tests run in that order and stop at the first null.
    for (int32_t i = 0; i < Tovrin1::Sys::cSe::SLOT_SIZE; ++i)
        if (const auto player = Tovrin1::Sys::cSe::slot(i); player != nullptr && player->audio() != nullptr &&
                                                               player->audio()->clip() == clip)
            return true;
    return false;
}

} // namespace

// An arriving energy particle sounds the stage's pick-up clip, a rare drop the store clip, each in a slot.
TEST_F(cChaseHomingTest, ArrivalsSoundTheirClips) {
    BuildStage();
    Step();
    Gui3DTests::OfflineSound sound;
    sound.Start();
    const Obj<TavroEngine::AudioClip> energy = sound.NewClip("get_energy", 0.5f);
    const Obj<TavroEngine::AudioClip> store = sound.NewClip("rare_store", 0.5f);
    const Obj<cChaseAudioClip> clips = TavroEngine::GameObject::Create(u"stage clips")->AddComponent<cChaseAudioClip>();
    // The array is read by eACID value, so it has to be long enough for both of the indices filled
    // in below.
    clips->m_AudioClip = MakeRef<System::Array<Obj<TavroEngine::AudioClip>>>(19);
    (*clips->m_AudioClip)[int32_t(cMakeMap::eACID::SE_GET_ENERGY)] = energy;
    (*clips->m_AudioClip)[int32_t(cMakeMap::eACID::SE_SYS_RARE_STORE)] = store;
    mm->m_AudioClip = clips;
    mm->m_raceStat = eRaceStat::RACE;
    // The sound code reaches the stage through this static pointer. The test puts it back to null
    // at the end, so that it does not outlive the stage.
    cChaseSe::m_MakeMap = mm;
    const struct {
        eAFTER after;
        Obj<TavroEngine::AudioClip> clip;
    } cases[] = {{eAFTER::ENERGY_UP, energy}, {eAFTER::RARE_DROP1, store}};
    for (const auto& c : cases) {
        // Empties the slots first, so that a clip found afterwards was started by this case and
        // not by the one before.
        Tovrin1::Sys::cSe::StopAll();
        const Obj<cChaseHoming2D> homing = TavroEngine::GameObject::Create(u"fly")->AddComponent<cChaseHoming2D>();
        homing->Setup2D(TavroEngine::GameObject::Create(u"from"), TavroEngine::GameObject::Create(u"to"), -130,
                        c.after);
        homing->m_KillTrail = true;
        // Calls the arrival directly instead of flying there, so no step is needed and the slot
        // can be looked at straight away.
        homing->KillTrail();
        EXPECT_TRUE(InASlot(c.clip)) << int(c.after);
    }
    cChaseSe::m_MakeMap = nullptr;
    sound.Stop();
}

TEST_F(cChaseHomingTest, ARelativeEffectIsBroughtHomeByItsTimeLimit) {
    const Obj<TavroEngine::GameObject> eye = TavroEngine::GameObject::Create(u"eye");
    eye->AddComponent<TavroEngine::Camera>();
    eye->set_tag(u"MainCamera");
    eye->transform()->set_position(V3(0, 3, -10));
    const Obj<TavroEngine::GameObject> base = TavroEngine::GameObject::Create(u"bike");
    const Obj<TavroEngine::GameObject> effect = TavroEngine::GameObject::Create(u"spark");
    effect->transform()->set_position(V3(4, 0, 0));
    const Obj<cChaseHoming> homing = effect->AddComponent<cChaseHoming>();
    // The bike is given as both start and target, so the effect leaves its own position and flies
    // home to the bike.
    homing->SetupObject(base, base, 3, nullptr);
    // Slow to turn and fast to fly: on its own it would circle for ever.
    homing->SetupParam(6, 0.2f, 0.3f, 0.1f, 0.5f);
    homing->SetupLimit(1.5f, 1.0f, 0.9f);
    Step(0.02);
    // The effect becomes a child of its base, so its flight is relative and goes along when the
    // bike moves.
    EXPECT_EQ(effect->transform()->parent(), base->transform());
    EXPECT_GE(homing->m_Dir.y, 0) << "starts upwards";
    // Gives the effect at most 300 steps of 0.02 s, or 6 s, so one that kept circling would end
    // the loop unkilled and fail the check.
    for (int i = 0; i < 300 && !homing->m_Killed; ++i)
        Step(0.02);
    EXPECT_TRUE(homing->m_Killed) << "arrives even while circling";

    // An effect exactly on the line through the base and the camera has no plane to leave: it still starts.
    const Obj<TavroEngine::GameObject> onLine = TavroEngine::GameObject::Create(u"onLine");
    const Obj<cChaseHoming> straight = onLine->AddComponent<cChaseHoming>();
    // No position is set, so the effect stands where the base does, and that point is on the line
    // to the camera.
    straight->SetupObject(base, base, 0, nullptr);
    Step(0.02);
    // A comparison with NaN is false, so a direction spoilt by dividing by a zero length would
    // fail here too.
    EXPECT_GE(straight->m_Dir.y, 0) << "started, with the first draw";
}

TEST_F(cChaseHomingTest, TheOlderFlightFiresOffTheLineToTheTargetsSideAndArrives) {
    const Obj<TavroEngine::GameObject> eye = TavroEngine::GameObject::Create(u"eye");
    eye->AddComponent<TavroEngine::Camera>();
    eye->set_tag(u"MainCamera");
    eye->transform()->set_position(V3(0, 0, -10));
    // The two rows mirror each other, so that firing to one fixed side would fail one of them.
    const struct {
        float targetX;
        float turnSign; // the fired direction's side of the line to the target
    } cases[] = {{3, 1}, {-3, -1}};
    for (const auto& c : cases) {
        const Obj<TavroEngine::GameObject> from = TavroEngine::GameObject::Create(u"enemy");
        const Obj<TavroEngine::GameObject> to = TavroEngine::GameObject::Create(u"gauge");
        to->transform()->set_position(V3(c.targetX, 1, 0));
        const Obj<cChaseHoming2DOld> homing =
            TavroEngine::GameObject::Create(u"old")->AddComponent<cChaseHoming2DOld>();
        homing->SetupObject(from, to, 0, nullptr);
        // Both values of each pair get the same number here and below, so the result does not
        // depend on which of the two applies.
        homing->m_MoveSpeedN = homing->m_MoveSpeedF = 400;
        homing->m_RotSpeedN = homing->m_RotSpeedF = 4;
        homing->m_WaitHomingN = homing->m_WaitHomingF = 0.05f;
        homing->m_KillRadius = 10;
        Step(0); // Start, and an update of no time: still on the start point
        ASSERT_LT(TavroEngine::Time::deltaTime(), 1e-3f);
        // Taken before the effect has moved, so this is the line from the start to the target and
        // m_LastDir is still the fired direction.
        const V3 d = homing->m_TargetPos - homing->m_LastPos;
        // The angle is in degrees and has no sign, so it gives only the spread from the line. The
        // 0.01 allows for rounding at the ends of the range.
        const float angle = V3::Angle(d, homing->m_LastDir);
        EXPECT_GE(angle, 60 - 0.01f) << c.targetX;
        EXPECT_LE(angle, 100 + 0.01f) << c.targetX;
        // A positive z means that the direction is turned anticlockwise from the line. Multiplying
        // by turnSign lets one check serve both rows: for the target at -3 the z itself has to be
        // negative.
        EXPECT_GT(V3::Cross(d, homing->m_LastDir).z * c.turnSign, 0) << "side for a target at " << c.targetX;
        // Relative margin: the draws differ with the tests run before, and the product is near 840.
        EXPECT_GE(homing->m_RotSpeed * std::fabs(d.x), homing->m_RadiusRate * homing->m_MoveSpeed * (1 - 1e-4f))
            << "the turning circle fits the horizontal distance";
        // Allows 500 steps of 0.02 s, or 10 s, and stops early on arrival, so a flight that
        // circles its target fails instead of looping on.
        for (int i = 0; i < 500 && !homing->m_Killed; ++i)
            Step(0.02);
        EXPECT_TRUE(homing->m_Killed) << "arrives at " << c.targetX;
    }
}

} // namespace ChaseStageTests
