#pragma once

// The chase camera rig: the behaviour on the stage object that turns the rail camera's pose into the view of the
// chase, and keeps the player's speed gear.
//
// The rig (built by the "Chase" level): "Dummy/Camera" is the main camera, which the stage frame places on the rail
// each frame; "Dummy/Camera_00" the sub camera, which follows the rail camera ("RailCamera", played by the road
// parts' camera clips); "Dummy/Camera_01" the stand camera, which carries the camera that renders (the true camera)
// and hangs below a pivot of its own under the main camera (the stand camera's parent, which the player's slide
// moves turn and move). The stand camera sits CAMERA_BACK + CameraDistance behind and CAMERA_RISE + CameraY above its
// pivot, pitched down by CameraPitch, with field of view CameraFov; the ...Old values are the current ones, eased
// toward those targets.
//
// Speed: the gear time grows by the frame time while the race runs and the player is not hurt, up to
// GEAR_TIME_LIMIT; GearRate = gear time / limit. The course speed is the speed table's range read at that rate
// (GetCameraSpeed), plus the static bonus of AddSpeedBySecond. Damage, hits and DecSpeedByKMPH take gear time back.
//
// The stage frame calls UpdateFromMakeMap then UpdateGear early in the frame, UpdateTap with the input, and
// AddCameraX last. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Ray.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace TavroEngine {
class GameObject;
class TextAsset;
} // namespace TavroEngine

class cMakeMap;

namespace Tovrin1::Chase {
class cChaseEnemy;

// Where the chase camera's stand camera rests below its pivot: height and distance are offsets from
// cChaseCamera::CAMERA_RISE and CAMERA_BACK, pitch and field of view in degrees.
struct cChaseCameraView {
    float height, distance, pitch, fov;
};

// The camera's tables, read from the content (see cChaseCamera::preload). _jisoku: speed steps in hundredths of the
// course speed (the first and last give the range); _1jisoku: the km/h shown for the range ends (the bike writes
// entries 0 and 1); _duelDistance: boss distances after a duel, in frames (0: the boss won, 1: the player won).
//
// The debug switch "PV CAMERA" (cDebugSetting::isPvCamera) swaps in a second set made for recording footage: a
// lower, wider-framed view further back, a calmer speed range and a boss that stands off further after a duel.
// Readers go through View, Speeds and DuelDistances, so the switch reaches every one of them.
class cChaseCameraSpeedTable {
public:
    static inline std::vector<int32_t> _jisoku{60, 80, 100, 120, 140};
    static inline std::vector<int32_t> _1jisoku{98, 150};
    static inline std::vector<int32_t> _duelDistance{30, 120};
    static inline std::vector<int32_t> _pvJisoku{60, 70, 80, 90, 100};
    static inline std::vector<int32_t> _pvDuelDistance{45, 150};
    static constexpr cChaseCameraView NORMAL_VIEW{0.6f, 0.4f, 12.0f, 60.0f};
    static constexpr cChaseCameraView PV_VIEW{0.3f, 1.6f, 6.0f, 45.0f};

    // The set the switch selects.
    static const cChaseCameraView& View();
    static const std::vector<int32_t>& Speeds();
    static const std::vector<int32_t>& DuelDistances();

    // Reads the tables from a text of lines "name value value ...": known names only (_jisoku, _1jisoku,
    // _duelDistance, _pvJisoku, _pvDuelDistance), 2 to 64 integers each, every value 0 to 100000; both speed tables
    // need ascending ends. A bad text changes nothing and answers false with `error` naming the line and field.
    static bool Parse(const std::string& text, std::string& error);
    // The built-in values (tests and a stage without content).
    static void Reset();
};

} // namespace Tovrin1::Chase

class cChaseCamera : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseCamera, TavroEngine::ScriptBehaviour)

public:
    static constexpr const char* SPEED_TABLE_PATH = "Assets/ABResources/Chase/Camera/SpeedTable.bytes";
    // Gear time lost per hit and per km/h taken off.
    static constexpr float GEAR_LOSS_DAMAGE = 3.0f;
    // Seconds a damage shake lasts.
    static constexpr float DAMAGE_SHAKE_TIME = 0.3f;
    // Share of the target the current camera values close per second (exponential ease).
    static constexpr float CAMERA_EASE = 4.0f;
    // Where the view stands at rest below its pivot on the rail (the rider rides 6 m ahead of the rail point): 6 m
    // back and 2.5 m up. The camera's distance and height values are offsets from CAMERA_BACK and CAMERA_RISE, in
    // the small metres the player's camera moves write (the damage punch to 0.65 and 0.6, the air-speed zoom to
    // 0.2 .. 0, a slide's drop to -0.2, the big jump's keys from -1 to 1.4): taken as the whole distance and height
    // they threw the camera 6 m forward at every speed-up and hit, and under the road in every slide.
    static constexpr float CAMERA_BACK = 5.6f, CAMERA_RISE = 1.9f;
    // Camera targets at rest (offsets as above); Start2 takes the switch's set (cChaseCameraSpeedTable::View).
    static constexpr float DEFAULT_DISTANCE = Tovrin1::Chase::cChaseCameraSpeedTable::NORMAL_VIEW.distance,
                           DEFAULT_Y = Tovrin1::Chase::cChaseCameraSpeedTable::NORMAL_VIEW.height,
                           DEFAULT_PITCH = Tovrin1::Chase::cChaseCameraSpeedTable::NORMAL_VIEW.pitch,
                           DEFAULT_FOV = Tovrin1::Chase::cChaseCameraSpeedTable::NORMAL_VIEW.fov;
    // Lateral camera offset per unit of the player's lateral position.
    static constexpr float CAMERA_X_FOLLOW = 0.5f;

    // The road parts' rig cameras carry the course frame (their right axis points back along the road, as the floor
    // sampling reads it); the view looks along the road: a quarter turn about the rig's up axis.
    static TavroEngine::Quaternion RIG_TO_VIEW() { return TavroEngine::Quaternion::Euler(0, -90.0f, 0); }

    // The stand camera's place below its pivot for a height and a distance value (before the shakes).
    static TavroEngine::Vector3 StandPosition(float y, float distance) {
        return TavroEngine::Vector3(0, CAMERA_RISE + y, -(CAMERA_BACK + distance));
    }

    static inline float GEAR_TIME_LIMIT = 30.0f;
    static inline float BOSS_TIME_LIMIT = 30.0f;
    static inline float m_GearTime = 0;
    // Course speed added by AddSpeedBySecond (speed-table units).
    static inline float m_SpeedBonus = 0;
    static inline Obj<TavroEngine::GameObject> m_MainCamera;
    static inline Obj<TavroEngine::GameObject> m_SubCamera;
    static inline Obj<TavroEngine::GameObject> m_TrueCamera;
    static inline Obj<TavroEngine::GameObject> m_StandCamera;

    // Loads the speed tables (SPEED_TABLE_PATH; the built-in values stay when it is missing or bad, with a log
    // line) and clears the static state of a previous stage. unload clears the object references.
    static void preload();
    static void unload();

    static void set_GearTime(float value) { m_GearTime = value; }
    static float get_GearTime() { return m_GearTime; }
    static float get_GearRate();
    // The course speed of the current gear: the table's range read at GearRate, plus the bonus.
    static float GetCameraSpeed();
    static bool get_IsFullSpeed() { return m_GearTime >= GEAR_TIME_LIMIT * 0.99f; }
    static Obj<TavroEngine::GameObject> get_MainCamera() { return m_MainCamera; }
    static Obj<TavroEngine::GameObject> get_SubCamera() { return m_SubCamera; }
    static Obj<TavroEngine::GameObject> get_TrueCamera() { return m_TrueCamera; }
    static Obj<TavroEngine::GameObject> get_StandCamera() { return m_StandCamera; }
    static void AddSpeedBySecond(float sec);

    Obj<cMakeMap> mm;
    // While BossCamera is above 0 and this is set, the camera calls it each frame instead of placing the stand
    // camera itself.
    std::function<void()> func1;
    TavroEngine::Vector3 m_CameraPos;
    TavroEngine::Vector3 m_CameraBasePos;

    float CameraDistance = DEFAULT_DISTANCE, CameraY = DEFAULT_Y, CameraPitch = DEFAULT_PITCH, CameraFov = DEFAULT_FOV;
    float CameraDistanceOld = DEFAULT_DISTANCE, CameraYOld = DEFAULT_Y, CameraPitchOld = DEFAULT_PITCH,
          CameraFovOld = DEFAULT_FOV;
    float StandCameraParentRotY = 0;
    // The distance at which the boss counts as far; a boss's start takes it from the stage (BOSS_MAX_DISTANCE).
    float BOSS_IS_FAR = 0;

    void Start2();
    void UpdateFromMakeMap();
    void UpdateGear();
    void StartCamera();
    void StartRestartCamera();
    void StartStartCamera2();
    void UpdateTap(bool& isJump, bool& isSlide, float deltaTime);
    void AddCameraX();
    void Damaged();
    void DecSpeedByKMPH(float val);
    void TappedFloorOff();
    // When the player has a tapped enemy: clears its Targeted flag and the player's TappedEnemy.
    void ClearTargetEnemy();
    void UpdateCameraY();
    void SetBossAim(float val);
    float GetPlayerBossDistance() const;
    void GetDamageCameraParam(float& kx, float& ky);
    void UpdateQuakeCamera(float& kx, float& ky);
    int32_t GetSpeedLevel() const;
    float GetSpeedMiddleRate() const;
    bool get_SpecialCameraAction() const { return m_SpecialCameraAction; }
    float get_BossAim() const { return m_BossAim; }
    float get_CameraX() const { return m_CameraX; }
    // Resolves a tap on the road: the player steers to the tapped point (TapX, TapZ, TappedFloor) and an enemy
    // target is dropped; with `mark`, the point is limited to the lanes and a tap mark shows it. Answers whether the
    // ray met the floor of the road the player is on.
    bool GetFloorPosition(const TavroEngine::Ray& ray, bool mark);
    // The object a touch at `pos` (screen pixels) aims at: in a boss mission every boss is scored first, with a
    // tolerance of a tenth of the view's pixel height, then every enemy with a twentieth (mbChaseTarget::IsInner);
    // the highest score wins, the first found on a tie. Null when nothing scores.
    Ref<Tovrin1::Chase::cChaseEnemy> SearchTapTarget(TavroEngine::Vector2 pos) const;
    // A touch on a target makes it the player's tapped enemy, marked as targeted (an earlier one loses its mark)
    // and in place of a floor tap. Answers whether the touch found one.
    bool TapTarget(TavroEngine::Vector2 pos);
    // Where a tap along `ray` lands, with no effect: x in lanes across and z in frames along from the player's bike
    // base; false when the ray misses the first floor of the parts around the player.
    bool FloorTapTarget(const TavroEngine::Ray& ray, float& x, float& z) const;

private:
    IEnumerator StartCameraSeq(float seconds);
    IEnumerator BossAimSeq();

    bool m_SpecialCameraAction = false;
    float m_BossAim = 0;
    float m_BossAimTarget = 0;
    bool m_BossAimRunning = false;
    float m_CameraX = 0;
    float m_DamageShake = 0;
    float m_QuakeStrength = 0;
    bool m_TappedFloor = false;
    Obj<TavroEngine::GameObject> m_StandParent;
};
