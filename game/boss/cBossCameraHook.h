#pragma once

// The camera attacks' shared pieces, written once for every boss that takes over the chase camera for an attack
// (017's tornado orbit and side laser, 018's side view, 032's close combat, 053's close combat):
//
// - cBossOrbitFields: the stand camera's path of an orbit, three key positions and three key angles turned into one
//   Catmull-Rom walk with its arc lengths, kept in the fields it is bound to (a boss's own, or a cBossOrbitPath's);
//   one frame places the stand camera by the blend rate (0 the normal view, 1 the path's end), walking its segment
//   index from the last frame's, and mirrors the path on the way back.
// - cBossPlayerHold: the player's steering settings a camera attack changes (steering rotation, forward offset,
//   steering scale, lane scale, the good-sliding switch), saved when the attack begins and put back whenever it ends,
//   the boss's death included: a view turned back with steering left reversed (or gone) leaves the player unable to
//   ride.
// - cBossCameraHook: installs a boss's per-frame camera function as the chase camera's hook with the boss-camera
//   time, and takes it away again. The installed call holds the boss by handle: once the boss is gone the hook
//   removes itself and the normal view comes back. `Release` takes the hook away at once when it is still the one
//   this boss installed (an aborted attack, or a boss whose death gives the view back at once: the view and the
//   steering come back together).
//
// The frame functions (OrbitFrame, SideFrame, NormalFrame) are what the camera function of a boss calls: they run
// the boss-camera time down, read the damage and quake shakes, place the stand camera, and answer whether the hook
// should stay. The stand camera's parent is the boss's own follow (each boss's UpdateStandCameraParentPosition, one
// body here in FollowStandParent), which its camera function runs after the frame on every call, the last included.
// Main thread only; the chase camera calls the hook inside its update.

#include "engine/script/Obj.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/List.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class cMakeMap;
class cChaseCamera;
class cChasePlayer;
class cBossBehaviour;

// An orbit path over the fields that hold it, by the boss classes' names: the segment reached (m_index), the
// sampled positions and angles (m_CameraSPos, m_CameraSAng), the arc length up to each sample (sum), the whole length
// (m_totalSum) and whether the walk runs back (m_Back). A boss that keeps these as its own fields (032) walks them
// here; cBossOrbitPath keeps a set for the bosses that do not.
struct cBossOrbitFields {
    using Vector3 = TavroEngine::Vector3;
    using Points = Ref<System::Collections::Generic::List<Vector3>>;

    int32_t& m_index;
    Points& m_CameraSPos;
    Points& m_CameraSAng;
    Ref<System::Array<float>>& sum;
    float& m_totalSum;
    bool& m_Back;

    // Samples the path: positions and angles from their three keys with `divisions` slices per segment. A path of
    // fewer than two points or of no length is not usable (Valid() false): the frame keeps the normal view.
    bool Build(const std::array<Vector3, 3>& positions, const std::array<Vector3, 3>& angles, int32_t divisions);
    // (A length below a ten-thousandth is the rounding of a spline through one point.)
    bool Valid() const { return m_CameraSPos != nullptr && m_CameraSPos->Count() >= 2 && m_totalSum > 1e-4f; }
    void Clear();

    // One frame of the path at blend `rate` (the view between `base` and the path): the stand camera's local
    // position and its key angles, the shake terms added. At rate 1 or above the path's last point; from then on the
    // walk runs backward, mirrored in X and with yaw 180 - a.y. `normal` is the normal view's Euler angles.
    void Place(float rate, const Vector3& base, const Vector3& normal, float kx, float ky, Vector3& position,
               TavroEngine::Quaternion& rotation);
};

class cBossOrbitPath {
public:
    using Vector3 = TavroEngine::Vector3;

    bool Build(const std::array<Vector3, 3>& positions, const std::array<Vector3, 3>& angles, int32_t divisions) {
        return Fields().Build(positions, angles, divisions);
    }
    bool Valid() { return Fields().Valid(); }
    void Clear() { Fields().Clear(); }
    void Place(float rate, const Vector3& base, const Vector3& normal, float kx, float ky, Vector3& position,
               TavroEngine::Quaternion& rotation) {
        Fields().Place(rate, base, normal, kx, ky, position, rotation);
    }
    cBossOrbitFields Fields() { return {m_Index, m_Positions, m_Angles, m_Sum, m_Total, m_Back}; }

    cBossOrbitFields::Points m_Positions;
    cBossOrbitFields::Points m_Angles;
    Ref<System::Array<float>> m_Sum;
    float m_Total = 0;
    int32_t m_Index = 0;
    bool m_Back = false;
};

class cBossPlayerHold {
public:
    // Keeps the player's steering settings (a second Save while held keeps the first).
    void Save(cChasePlayer& player);
    // Puts them back; nothing when nothing is held.
    void Restore(cChasePlayer& player);
    // Puts back the steering rotation alone and lets the rest go as the player has it now (an attack that turns
    // only the steering: its other settings are the player's own, and may have changed meanwhile).
    void RestoreSteering(cChasePlayer& player);
    // Lets them go as the player has them now (an attack that turned its steering back itself).
    void Release() { m_Held = false; }
    bool Held() const { return m_Held; }

private:
    bool m_Held = false;
    TavroEngine::Vector3 m_RotateX, m_RotateZ, m_Scale;
    float m_OffsetZ = 0, m_LaneScale = 1;
    bool m_Sliding = true;
};

class cBossCameraHook {
public:
    // The boss's camera function: called once a frame while the hook is installed and the boss-camera time runs;
    // answers false once the hook is to go (its time has run out).
    using Frame = std::function<bool()>;

    // Sets the boss-camera time and installs `frame` as the chase camera's hook for `owner`.
    static void Install(cMakeMap& map, cBossBehaviour& owner, float time, Frame frame);
    // Takes the hook away and puts the normal view back when the installed hook is `owner`'s (the time is
    // cleared with it); answers whether it was.
    static bool Release(cMakeMap& map, const cBossBehaviour& owner);
    // Whether the chase camera's hook is `owner`'s.
    static bool IsInstalled(const cMakeMap& map, const cBossBehaviour& owner);

    // The shakes of the frame: the damage punch, then the quake, added to kx and ky.
    static void Shake(cMakeMap& map, float& kx, float& ky);
    // The normal view's Euler angles (steer lean, the rig's quarter turn, the current pitch). With `lean` the view
    // leans with the rider's steering, -25 degrees at full steer (017's and 018's camera attacks); without, it has
    // no lean, as the rig's own normal view has none.
    static TavroEngine::Vector3 NormalAngles(cMakeMap& map, bool lean);
    // The stand camera's parent follows the player's forward offset: (0, 0.05, -0.3) times it. The body of every
    // boss's UpdateStandCameraParentPosition.
    static void FollowStandParent(cMakeMap& map);
    // A side view's place from the resting view: `right`, `up` and `forward` as the attack gives them. The side
    // views were laid out with the rider 3 m ahead of the resting view (they come level with it 3 m on); this rig's
    // view rests further behind (the course rig's rail point behind the player's base, cChaseCamera::CAMERA_BACK
    // behind that), so the forward offset counts the difference more (ViewForward, measured from the rig) and the
    // view comes beside the rider and the boss instead of hanging behind them with both out of the picture. The
    // orbits take their places as given: their held view, looking back from over the road, frames the boss and what
    // it sends at the rider, where the pushed places left both specks far down the road.
    static TavroEngine::Vector3 ViewOffset(cMakeMap& map, float right, float up, float forward);
    static float ViewForward(cMakeMap& map);
    // Builds a camera attack's orbit: from the resting view out to `middle` (its right offset times `side`, +1 or
    // -1) at pitch `middlePitch`, then to `end` at `endPitch`, both offsets from the resting view; the yaw turns through the
    // side (-90, 0, 90 on side +1; 270, 180, 90 on side -1). The places and pitches are the attack's tuning.
    static bool BuildOrbit(cMakeMap& map, cBossOrbitFields path, float side, const TavroEngine::Vector3& middle,
                           float middlePitch, const TavroEngine::Vector3& end, float endPitch, int32_t divisions);
    static bool BuildOrbit(cMakeMap& map, cBossOrbitPath& path, float side, const TavroEngine::Vector3& middle,
                           float middlePitch, const TavroEngine::Vector3& end, float endPitch, int32_t divisions) {
        return BuildOrbit(map, path.Fields(), side, middle, middlePitch, end, endPitch, divisions);
    }

    // One frame of an orbit: the time runs down; while it lasts the path is placed at `rate` (a path that is not
    // usable keeps the normal view); once it has run out the normal view comes back (with the shake on the
    // position when `shakeWhenDone`) and the answer is false. `lean`: the normal view leans with the steering. The
    // stand camera's parent is left to the boss's own follow, run after this frame in every case.
    static bool OrbitFrame(cMakeMap& map, cBossOrbitFields path, float rate, bool shakeWhenDone, bool lean = false);
    static bool OrbitFrame(cMakeMap& map, cBossOrbitPath& path, float rate, bool shakeWhenDone, bool lean = false) {
        return OrbitFrame(map, path.Fields(), rate, shakeWhenDone, lean);
    }
    // One frame of the side view (its normal view leaning with the steering): the stand camera between the normal
    // place and the side place (right offset `r` lanes times the side's sign, up `u`, forward `f`, pitch `p`; side 0
    // looks at yaw 0, else at yaw 180).
    // The stand camera's parent is left to the boss's own stand-camera follow, which its camera function runs after
    // this frame in both cases.
    static bool SideFrame(cMakeMap& map, float rate, int32_t side, float r, float u, float f, float p);
    // The normal view with the frame's shakes (the hook's last call), the stand camera's parent following the
    // player unless `follow` is false (the caller runs the follow itself).
    static void NormalFrame(cMakeMap& map, bool shakePosition, bool follow = true, bool lean = false);
    // The blend of a camera attack at clock `curTime`: the rate up over t1, held, down over the last t2 of
    // `length`; `frame` the frame time (the rise wins while the clock is below t1 + frame), `current` the rate kept
    // while it holds. A rise or fall of no length jumps.
    static float BlendRate(float curTime, float t1, float t2, float length, float frame, float current);
};
