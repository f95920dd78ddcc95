/*
 * Runs the chase camera and the speed that follows from it. preload fills the speed tables, Start2
 * finds the scene's cameras and hangs the drawing camera below a pivot, and UpdateFromMakeMap then
 * places it for the frame from eased values, shake and boss aim. The time spent racing builds up
 * as gear time, which damage takes away and UpdateGear turns into the map's speed target. Touches
 * become either a targeted enemy or a point on the road, and both are handed to the player, which
 * holds one or the other.
 */
#include "game/chase/stage/cChaseCamera.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Physics.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChaseMark.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/mbChaseTarget.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace Tovrin1::Chase {

namespace {
// Speeds are stored in hundredths: GetCameraSpeed turns 60 into 0.6 and 140 into 1.4. It uses the
// first and last entries, so the values between them do not shape its result.
const std::vector<int32_t> kJisoku{60, 80, 100, 120, 140};
const std::vector<int32_t> kKmph{98, 150};
const std::vector<int32_t> kDuelDistance{30, 120};
const std::vector<int32_t> kPvJisoku{60, 70, 80, 90, 100};
const std::vector<int32_t> kPvDuelDistance{45, 150};
constexpr size_t kMaxValues = 64;
// The upper bound also keeps the later narrowing from long long to int32_t free of overflow.
constexpr int64_t kMaxValue = 100000;
} // namespace

// Replaces the five tables together, so nothing from an earlier load survives next to built-in
// values.
void Tovrin1::Chase::cChaseCameraSpeedTable::Reset() {
    _jisoku = kJisoku;
    _1jisoku = kKmph;
    _duelDistance = kDuelDistance;
    _pvJisoku = kPvJisoku;
    _pvDuelDistance = kPvDuelDistance;
}

// The debug switch is asked at each call. Start2 copies the view once, while the speeds are looked
// up again at each use, so a switch during a stage changes the speeds at once but not the view.
const cChaseCameraView& Tovrin1::Chase::cChaseCameraSpeedTable::View() {
    return Tovrin1_Debug::cDebugSetting::isPvCamera() ? PV_VIEW : NORMAL_VIEW;
}

const std::vector<int32_t>& Tovrin1::Chase::cChaseCameraSpeedTable::Speeds() {
    return Tovrin1_Debug::cDebugSetting::isPvCamera() ? _pvJisoku : _jisoku;
}

const std::vector<int32_t>& Tovrin1::Chase::cChaseCameraSpeedTable::DuelDistances() {
    return Tovrin1_Debug::cDebugSetting::isPvCamera() ? _pvDuelDistance : _duelDistance;
}

// Reads one table per line, its name first and then its values. The work is done on copies that
// replace the live tables after the whole text has passed, so a failure leaves them as they were.
// A table the text does not name keeps its current values, and a name given twice takes the later
// line.
bool Tovrin1::Chase::cChaseCameraSpeedTable::Parse(const std::string& text, std::string& error) {
    std::vector<int32_t> jisoku = _jisoku, kmph = _1jisoku, duel = _duelDistance, pvJisoku = _pvJisoku,
                         pvDuel = _pvDuelDistance;
    std::istringstream lines(text);
    std::string line;
    int32_t lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string name;
        // A "#" opens a comment at the start of a line alone; after a value it is read as a word
        // and refused.
        if (!(words >> name) || name.starts_with("#"))
            continue;
        const std::string where = "line " + std::to_string(lineNumber) + ", field " + name;
        std::vector<int32_t>* target = name == "_jisoku"           ? &jisoku
                                       : name == "_1jisoku"        ? &kmph
                                       : name == "_duelDistance"   ? &duel
                                       : name == "_pvJisoku"       ? &pvJisoku
                                       : name == "_pvDuelDistance" ? &pvDuel
                                                                   : nullptr;
        if (target == nullptr) {
            error = where + ": unknown table";
            return false;
        }
        std::vector<int32_t> values;
        std::string word;
        while (words >> word) {
            size_t used = 0;
            long long value = 0;
            try {
                value = std::stoll(word, &used);
            } catch (const std::exception&) {
                // A word that is no number, or one too large for long long, is marked by a used
                // length of 0, which cannot match the length of a word that was read.
                used = 0;
            }
            // stoll stops at the first character it cannot use, so "12x" gives 12 with used at 2.
            // Comparing that with the word's length of 3 refuses it.
            if (used != word.size() || value < 0 || value > kMaxValue) {
                error = where + ": \"" + word + "\" is not an integer from 0 to " + std::to_string(kMaxValue);
                return false;
            }
            // Tested before the push, so 64 values pass and the 65th fails.
            if (values.size() == kMaxValues) {
                error = where + ": more than " + std::to_string(kMaxValues) + " values";
                return false;
            }
            values.push_back(int32_t(value));
        }
        // Readers take the first and last entries, or entries 0 and 1, without testing the size;
        // this check is what lets them.
        if (values.size() < 2) {
            error = where + ": needs at least two values";
            return false;
        }
        *target = std::move(values);
    }
    // The speed range is divided by: its ends must differ.
    for (const auto& [table, name] : {std::pair{&jisoku, "_jisoku"}, std::pair{&pvJisoku, "_pvJisoku"}}) {
        // The two ends alone are compared: 60 140 100 passes with a range from 60 to 100. The km/h
        // table is not tested here, and DecSpeedByKMPH guards its own division.
        if (table->front() >= table->back()) {
            error = std::string("field ") + name + ": the last speed must be above the first";
            return false;
        }
    }
    // Nothing below can fail, so the five tables change together.
    _jisoku = std::move(jisoku);
    _1jisoku = std::move(kmph);
    _duelDistance = std::move(duel);
    _pvJisoku = std::move(pvJisoku);
    _pvDuelDistance = std::move(pvDuel);
    return true;
}

} // namespace Tovrin1::Chase

namespace {

// A null object gives a null camera, so callers need one test for both a missing object and a
// missing component.
Obj<TavroEngine::Camera> ChaseCameraOf(const Obj<TavroEngine::GameObject>& obj) {
    return obj == nullptr ? Obj<TavroEngine::Camera>() : obj->GetComponent<TavroEngine::Camera>();
}

} // namespace

// Clears the speed bonus and settles the tables before the stage uses them. A missing asset is a
// normal case, logged as information; a text that does not parse is logged as an error. Both end
// with the built-in values.
void cChaseCamera::preload() {
    m_SpeedBonus = 0;
    const Obj<TavroEngine::TextAsset> asset =
        Tovrin1::Sys::cResources::Load(SPEED_TABLE_PATH).As<TavroEngine::TextAsset>();
    if (asset == nullptr) {
        Tovrin1::Chase::cChaseCameraSpeedTable::Reset();
        Logger::info(std::string("cChaseCamera: no speed table at ") + SPEED_TABLE_PATH + ", built-in values");
        return;
    }
    std::string error;
    if (!Tovrin1::Chase::cChaseCameraSpeedTable::Parse(asset->text().ToUTF8(), error)) {
        // Parse left the tables untouched, so they may still hold an earlier load's values; Reset
        // replaces those.
        Tovrin1::Chase::cChaseCameraSpeedTable::Reset();
        Logger::error(std::string(SPEED_TABLE_PATH) + ": " + error);
    }
}

void cChaseCamera::unload() {
    m_MainCamera = nullptr;
    m_SubCamera = nullptr;
    m_TrueCamera = nullptr;
    m_StandCamera = nullptr;
}

// The share of the full gear time reached, from 0 to 1. A limit of zero or less counts as full
// gear and avoids the division.
float cChaseCamera::get_GearRate() {
    if (GEAR_TIME_LIMIT <= 0)
        return 1.0f;
    return std::clamp(m_GearTime / GEAR_TIME_LIMIT, 0.0f, 1.0f);
}

// Moves from the first table speed to the last with the gear rate. With 60 to 140 and a rate of
// 0.5 this is 0.6 + 0.8 * 0.5 = 1.0. The bonus is added after the clamped rate, so the result can
// pass the table's last speed.
float cChaseCamera::GetCameraSpeed() {
    const std::vector<int32_t>& s = Tovrin1::Chase::cChaseCameraSpeedTable::Speeds();
    const float low = float(s.front()) * 0.01f;
    const float high = float(s.back()) * 0.01f;
    return low + (high - low) * get_GearRate() + m_SpeedBonus;
}

// The gain goes into the bonus and leaves the gear time alone, so damage does not take it back.
// With 60 to 140 the range is 0.8, and a sec of half the gear limit adds 0.4.
void cChaseCamera::AddSpeedBySecond(float sec) {
    // One second's worth is the speed the full gear time adds, spread over it.
    const std::vector<int32_t>& s = Tovrin1::Chase::cChaseCameraSpeedTable::Speeds();
    const float range = float(s.back() - s.front()) * 0.01f;
    m_SpeedBonus += GEAR_TIME_LIMIT > 0 ? range * sec / GEAR_TIME_LIMIT : 0;
}

// Takes the view's values as targets, finds the cameras, builds the pivot and sets the starting
// pose. If one of the three cameras is missing it logs which and stops before the pivot is made.
void cChaseCamera::Start2() {
    const Tovrin1::Chase::cChaseCameraView& view = Tovrin1::Chase::cChaseCameraSpeedTable::View();
    CameraY = view.height;
    CameraDistance = view.distance;
    CameraPitch = view.pitch;
    CameraFov = view.fov;
    m_MainCamera = TavroEngine::GameObject::Find("Dummy/Camera");
    m_SubCamera = TavroEngine::GameObject::Find("Dummy/Camera_00");
    // The drawing camera is the scene's own "Main Camera": what counts an enemy or the boss visible looks for a
    // camera of that name, and the rig's cameras stay the course clips' to move.
    m_StandCamera = TavroEngine::GameObject::Find("Main Camera");
    m_TrueCamera = m_StandCamera;
    if (m_MainCamera == nullptr || m_SubCamera == nullptr || m_StandCamera == nullptr) {
        Logger::error(std::string("cChaseCamera: missing") + (m_MainCamera == nullptr ? " Dummy/Camera" : "") +
                      (m_SubCamera == nullptr ? " Dummy/Camera_00" : "") +
                      (m_StandCamera == nullptr ? " Main Camera" : ""));
        return;
    }
    // The stand camera hangs below a pivot of its own under the main camera: the player's slide moves turn and
    // move the pivot, the camera's own values place the stand camera below it.
    m_StandParent = TavroEngine::GameObject::Create("StandCameraParent");
    m_StandParent->transform()->set_parent(m_MainCamera->transform());
    // The local pose is cleared after the parent is set, because it is relative to that parent.
    m_StandParent->transform()->set_localPosition(TavroEngine::Vector3());
    m_StandParent->transform()->set_localRotation(TavroEngine::Quaternion::identity());
    m_StandCamera->transform()->set_parent(m_StandParent->transform());
    // The "Old" members hold the values now shown, and the plain ones the targets they ease
    // toward. Making them equal starts the stage without a camera move.
    CameraDistanceOld = CameraDistance;
    CameraYOld = CameraY;
    CameraPitchOld = CameraPitch;
    CameraFovOld = CameraFov;
    m_CameraBasePos = StandPosition(CameraY, CameraDistance);
    m_CameraPos = m_CameraBasePos;
}

// Places the cameras for one frame. The order matters: the values are eased first, the boss camera
// may then take over, and the shake, the aim and the field of view build on the eased values.
void cChaseCamera::UpdateFromMakeMap() {
    const float dt = TavroEngine::Time::deltaTime();
    // The sub camera rides the rail: the rail camera stands on the current piece and its clip moves the rig camera
    // of the piece's course (both of a two-course piece, blended by the player's course).
    Obj<TavroEngine::Transform> second;
    const Obj<TavroEngine::Transform> rig = cMakeMap::RailView(mm != nullptr ? mm->GetRailKind() : -1, second);
    if (m_SubCamera != nullptr && rig != nullptr) {
        TavroEngine::Vector3 position = rig->position();
        TavroEngine::Quaternion rotation = rig->rotation();
        if (second != nullptr && mm != nullptr) {
            // The player's course is the blend weight: 0 is the first course's rig, 1 the
            // second's, and 0.5 lies halfway between them.
            const float w = std::clamp(mm->get_PlayerCourse(), 0.0f, 1.0f);
            position = TavroEngine::Vector3::Lerp(position, second->position(), w);
            rotation = TavroEngine::Quaternion::Slerp(rotation, second->rotation(), w);
        }
        m_SubCamera->transform()->set_position(position);
        m_SubCamera->transform()->set_rotation(rotation * RIG_TO_VIEW());
    }
    // The player's damage punch and air-speed zoom drive the current values themselves while they run.
    const Obj<cChasePlayer> driver = mm != nullptr ? mm->get_ChasePlayer() : nullptr;
    // The share of the remaining gap closed this frame: at 0.2 a gap of 1.0 shrinks to 0.8. The
    // cap at 1 makes a long frame land on the target instead of passing it.
    const float k = std::min(1.0f, CAMERA_EASE * dt);
    if (driver == nullptr || !(driver->get_DamagedCamera() || driver->get_AirSpeedAction())) {
        CameraDistanceOld += (CameraDistance - CameraDistanceOld) * k;
        CameraYOld += (CameraY - CameraYOld) * k;
        CameraFovOld += (CameraFov - CameraFovOld) * k;
    }
    // Pitch stands outside the test above, so it keeps easing during the punch and the zoom.
    CameraPitchOld += (CameraPitch - CameraPitchOld) * k;

    // While the boss camera runs, func1 replaces the rest of the update. The shake and quake
    // counters below are not advanced by this method during that time.
    if (mm != nullptr && mm->get_BossCamera() > 0 && func1) {
        func1();
        return;
    }
    if (m_StandCamera == nullptr)
        return;
    float kx = 0, ky = 0, qx = 0, qy = 0;
    GetDamageCameraParam(kx, ky);
    UpdateQuakeCamera(qx, qy);
    m_CameraBasePos = StandPosition(CameraYOld, CameraDistanceOld);
    // The shake is added to a base computed anew each time, so the offsets do not pile up and the
    // camera returns by itself when they reach zero.
    m_CameraPos = TavroEngine::Vector3(m_CameraBasePos.x + kx + qx, m_CameraBasePos.y + ky + qy, m_CameraBasePos.z);
    const Obj<TavroEngine::Transform> stand = m_StandCamera->transform();
    stand->set_localPosition(m_CameraPos);
    // Setting the pitch afresh also undoes the last frame's boss aim, so the blend below starts
    // from the same rotation each time.
    TavroEngine::Quaternion rotation = TavroEngine::Quaternion::Euler(CameraPitchOld, 0, 0);
    stand->set_localRotation(rotation);
    // Aim toward the boss by the boss-aim weight.
    if (m_BossAim > 0 && mm != nullptr) {
        const Obj<TavroEngine::GameObject> boss = mm->GetBossObj();
        if (boss != nullptr) {
            const TavroEngine::Vector3 to = boss->transform()->position() - stand->position();
            // A camera standing on the boss has no direction to look in, so the aim is left out
            // there.
            if (to.sqrMagnitude() > 1e-6f)
                stand->set_rotation(TavroEngine::Quaternion::Lerp(
                    stand->rotation(), TavroEngine::Quaternion::LookRotation(to), m_BossAim));
        }
    }
    if (const Obj<TavroEngine::Camera> camera = ChaseCameraOf(m_TrueCamera); camera != nullptr)
        camera->set_fieldOfView(CameraFovOld);
}

// Gear time grows with frame time up to its limit, during the race and while the player is not
// hurt. Otherwise it stands still; the losses come from Damaged and DecSpeedByKMPH. The speed
// target is sent in both cases, so a loss or a bonus takes effect at the next call.
void cChaseCamera::UpdateGear() {
    if (mm == nullptr)
        return;
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    const bool hurt = player != nullptr && player->DamageWaitCount > 0;
    if (mm->IsRaceStatRace() && !hurt)
        m_GearTime = std::min(GEAR_TIME_LIMIT, m_GearTime + TavroEngine::Time::deltaTime());
    mm->set_CameraSpeedTarget(GetCameraSpeed());
}

// Ends a special camera move and jumps to the targets without easing.
void cChaseCamera::StartCamera() {
    m_SpecialCameraAction = false;
    CameraDistanceOld = CameraDistance;
    CameraYOld = CameraY;
    CameraPitchOld = CameraPitch;
    CameraFovOld = CameraFov;
}

void cChaseCamera::StartRestartCamera() {
    // The return from a duel: the camera swings in from twice its distance behind the pivot while the player waits.
    CameraDistanceOld = 2.0f * (CAMERA_BACK + CameraDistance) - CAMERA_BACK;
    StartCoroutine(StartCameraSeq(1.0f));
}

void cChaseCamera::StartStartCamera2() {
    // The constants are part of the full distance and height, so they are added before doubling
    // and taken off again. With a back of 1 and a distance of 3 the full 4 becomes 8, stored as 7.
    // The easing in UpdateFromMakeMap then brings the camera in.
    CameraDistanceOld = 2.0f * (CAMERA_BACK + CameraDistance) - CAMERA_BACK;
    CameraYOld = 2.0f * (CAMERA_RISE + CameraY) - CAMERA_RISE;
    StartCoroutine(StartCameraSeq(1.5f));
}

// Holds the special-action flag up for the given seconds. It moves nothing itself.
IEnumerator cChaseCamera::StartCameraSeq(float seconds) {
    m_SpecialCameraAction = true;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(seconds);
    m_SpecialCameraAction = false;
}

// Handles the frame in which a press begins, trying the pause button, then an enemy, then the
// road; the first that takes the touch ends the search. The parameters are neither read nor
// written.
void cChaseCamera::UpdateTap(bool&, bool&, float) {
    if (!TavroEngine::Input::GetMouseButtonDown(0))
        return;
    // A press on the HUD's pause button is the button's: it marks no point of the road.
    const TavroEngine::Vector3 mouse = TavroEngine::Input::mousePosition();
    if (Tovrin1::Sys::cPauseManager::IsTouchPauseIcon(TavroEngine::Vector2(mouse.x, mouse.y)))
        return;
    const Obj<TavroEngine::Camera> camera = ChaseCameraOf(m_TrueCamera);
    if (camera == nullptr)
        return;
    // A touch on a boss or an enemy aims at it (the rider lines up beside it); a touch on none is a road tap.
    if (TapTarget(TavroEngine::Vector2(mouse.x, mouse.y)))
        return;
    GetFloorPosition(camera->ScreenPointToRay(mouse), false);
}

// Scores bosses and enemies against the touch and returns the best, or null when none scores above
// 0. Bosses are asked first and in boss missions alone, so a boss wins a tie with an enemy.
Ref<Tovrin1::Chase::cChaseEnemy> cChaseCamera::SearchTapTarget(TavroEngine::Vector2 pos) const {
    const Obj<TavroEngine::Camera> camera = mbChaseTarget::ChaseViewCamera();
    if (mm == nullptr || camera == nullptr)
        return nullptr;
    // The tolerance scales with the view's pixel height: at 1080 it is 108 for a boss and 54 for
    // an enemy.
    const float height = float(camera->pixelHeight());
    Ref<Tovrin1::Chase::cChaseEnemy> best;
    float bestScore = 0;
    const auto consider = [&](const Ref<Tovrin1::Chase::cChaseEnemy>& e, float tolerance) {
        if (e == nullptr || e->GetObject() == nullptr)
            return;
        const Obj<mbChaseTarget> target = e->GetObject()->GetComponent<mbChaseTarget>();
        if (target == nullptr)
            return;
        // Strictly higher: on a tie the one found first stays.
        if (const float score = target->IsInner(pos, tolerance); score > bestScore) {
            bestScore = score;
            best = e;
        }
    };
    if (cMakeMap::m_MissionGoal == cMakeMap::eMissionGoal::BOSS)
        for (const Ref<Tovrin1::Chase::cChaseEnemy>& boss : mm->get_ChaseBosses())
            consider(boss, height / 10.0f);
    for (const Ref<Tovrin1::Chase::cChaseEnemy>& enemy : mm->get_ChaseEnemies())
        consider(enemy, height / 20.0f);
    return best;
}

// Returns true when the touch was taken by a target, which tells UpdateTap not to read it as a
// road tap as well.
bool cChaseCamera::TapTarget(TavroEngine::Vector2 pos) {
    const Obj<cChasePlayer> player = mm != nullptr ? mm->get_ChasePlayer() : nullptr;
    if (player == nullptr)
        return false;
    const Ref<Tovrin1::Chase::cChaseEnemy> target = SearchTapTarget(pos);
    if (target == nullptr)
        return false;
    // The old target must lose its mark before TappedEnemy is overwritten, as ClearTargetEnemy
    // finds it there. Tapping the same enemy again keeps its mark without a break.
    if (player->TappedEnemy != target)
        ClearTargetEnemy();
    // The player lines up beside its tapped enemy (its move toward a tap target) in place of a floor point.
    TappedFloorOff();
    // TappedFloorOff lowers the camera's own flag; the player's is separate and has to be lowered
    // here.
    player->TappedFloor = false;
    player->TappedEnemy = target;
    target->set_Targeted(true);
    return true;
}

namespace {

// The part's road surface the taps are resolved on: its first mesh collider, children included, on an object named
// "floor...".
Obj<TavroEngine::MeshCollider> TapFloorOf(const Obj<TavroEngine::GameObject>& part) {
    if (part == nullptr)
        return nullptr;
    // Held here: the loop would outlive a temporary array.
    const Ref<System::Array<Obj<TavroEngine::MeshCollider>>> colliders =
        part->GetComponentsInChildren<TavroEngine::MeshCollider>();
    for (const Obj<TavroEngine::MeshCollider>& c : *colliders)
        if (c != nullptr && c->gameObject()->name().ToUTF8().starts_with("floor"))
            return c;
    return nullptr;
}

} // namespace

// Turns a touch ray into lanes and course frames relative to the bike base. x and z are written on
// success alone.
bool cChaseCamera::FloorTapTarget(const TavroEngine::Ray& ray, float& x, float& z) const {
    if (mm == nullptr || mm->GetPlayerBase(0) == nullptr)
        return false;
    // The player's part, the one behind it and three ahead, in that order around the ring; the first of them with
    // a floor alone is asked, so a tap that misses the road the player is on is no tap, whatever lies beyond.
    const int32_t n = mm->GetMapNum();
    for (const int32_t offset : {0, -1, 1, 2, 3}) {
        int32_t i = mm->get_PlayerMapIdx() + offset;
        // One step round the ring: with 10 parts, index 0 and offset -1 give 9, and index 8 with
        // offset 3 gives 1.
        if (i < 0)
            i += n;
        else if (i >= n)
            i -= n;
        // A ring shorter than the search can still be out of range after one wrap: with 2 parts,
        // index 1 and offset 3 give 4, then 2, which is skipped. An empty ring skips all five
        // offsets.
        if (i < 0 || i >= n)
            continue;
        const Obj<TavroEngine::MeshCollider> floor = TapFloorOf(mm->GetMaps()[size_t(i)]);
        if (floor == nullptr)
            continue;
        TavroEngine::RaycastHit hit;
        if (!floor->Raycast(ray, hit, std::numeric_limits<float>::infinity()))
            return false;
        // Course units beside the bike base, which rides the centre lane at the player's default distance: lanes
        // across, frames of 0.3 m along.
        const TavroEngine::Vector3 local = mm->GetPlayerBase(0)->transform()->InverseTransformPoint(hit.point());
        // The hit point is in the bike base's own space, so a bend in the road does not skew it.
        // Three metres ahead become 10 frames.
        x = local.x / cMakeMap::GetLaneSize();
        z = local.z / cMakeMap::FRAME_2_METER;
        return true;
    }
    return false;
}

// Hands the tapped road point to the player and returns whether there was one. With mark set it
// also limits the point to the lanes and shows a mark; without it the point is kept as tapped.
bool cChaseCamera::GetFloorPosition(const TavroEngine::Ray& ray, bool mark) {
    float x = 0, z = 0;
    const Obj<cChasePlayer> player = mm != nullptr ? mm->get_ChasePlayer() : nullptr;
    if (player == nullptr || !FloorTapTarget(ray, x, z))
        return false;
    m_TappedFloor = true;
    // The player steers toward the tapped point in its own (GetPlayerX, GetPlayerZ) units; a floor tap replaces an
    // enemy target.
    player->TapX = x;
    // z counts from the bike base, which rides at the player offset, so the offset is added to
    // reach the player's own scale.
    player->TapZ = cMakeMap::GetPlayerOffset() + z;
    player->TappedFloor = true;
    ClearTargetEnemy();
    if (!mark)
        return true;
    const Ref<Tovrin1::Chase::cChaseMark> shown = MakeRef<Tovrin1::Chase::cChaseMark>(mm->gameObject());
    // A marked target beyond the outer lanes is pulled in along the line from the bike base to the tapped point.
    constexpr float kLaneLimit = 2.6f;
    if (std::fabs(x) > kLaneLimit) {
        // z is scaled before x is overwritten, because the factor needs the old x. A tap at x 5.2
        // and z 10 has a factor of 0.5 and ends at 2.6 and 5.
        z *= kLaneLimit / std::fabs(x);
        x = std::copysign(kLaneLimit, x);
        player->TapX = x;
        player->TapZ = cMakeMap::GetPlayerOffset() + z;
    }
    // If no mark object is made, nothing joins the bullets, but the tap still counts and the
    // result stays true.
    if (shown->EntryDirect(mm->transform(), x, 0, cMakeMap::GetPlayerOffset() + z) != nullptr)
        mm->AddBullets(shown);
    return true;
}

// Gives the marks among the bullets a wait count of 0.01 and leaves the other bullets alone.
// Nothing is removed from the list during the loop. Without a tapped floor point it does nothing,
// so repeated calls are harmless.
void cChaseCamera::TappedFloorOff() {
    if (!m_TappedFloor)
        return;
    m_TappedFloor = false;
    if (mm == nullptr)
        return;
    for (const Ref<Tovrin1::Chase::cChaseEnemy>& b : mm->GetBullets())
        if (auto* mark = dynamic_cast<Tovrin1::Chase::cChaseMark*>(b.Get()); mark != nullptr)
            mark->set_WaitCount(0.01f);
}

// The enemy's mark is taken off before the reference is dropped, since afterwards nothing here
// could reach that enemy.
void cChaseCamera::ClearTargetEnemy() {
    if (mm == nullptr || mm->get_ChasePlayer() == nullptr)
        return;
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    if (player->TappedEnemy == nullptr)
        return;
    player->TappedEnemy->set_Targeted(false);
    player->TappedEnemy = nullptr;
}

// Moves the main camera sideways in proportion to the player's lane. The shift is added to the
// camera's present position, so a second call without a new placement in between would move it
// twice.
void cChaseCamera::AddCameraX() {
    if (mm == nullptr || m_MainCamera == nullptr || mm->get_ChasePlayer() == nullptr)
        return;
    m_CameraX = mm->get_ChasePlayer()->LaneNow * 0.4f * cMakeMap::LANE_SIZE * CAMERA_X_FOLLOW;
    const Obj<TavroEngine::Transform> main = m_MainCamera->transform();
    main->set_position(main->position() + main->right() * m_CameraX);
}

// Restarts the shake at full length instead of adding to it, so quick hits do not stack, while
// each hit does cost gear time, down to zero.
void cChaseCamera::Damaged() {
    m_DamageShake = DAMAGE_SHAKE_TIME;
    m_GearTime = std::max(0.0f, m_GearTime - GEAR_LOSS_DAMAGE);
}

// With the km/h table at 98 and 150 the span is 52, so a val of 26 takes half the gear limit away.
// A val of zero or less is ignored and cannot raise the speed.
void cChaseCamera::DecSpeedByKMPH(float val) {
    if (val <= 0)
        return;
    const std::vector<int32_t>& kmph = Tovrin1::Chase::cChaseCameraSpeedTable::_1jisoku;
    const float span = float(kmph[1] - kmph[0]);
    // Parse does not order this table, so equal or falling entries are caught before the division.
    if (span <= 0)
        return;
    // The km/h scale spans the whole gear time: val km/h is that share of it.
    m_GearTime = std::max(0.0f, m_GearTime - val / span * GEAR_TIME_LIMIT);
}

// Jumps to the target height, skipping the easing.
void cChaseCamera::UpdateCameraY() {
    CameraYOld = CameraY;
}

// Sets the target weight and starts the stepping coroutine if none runs. A running one reads the
// target again at each step, so it follows a new value without a second coroutine.
void cChaseCamera::SetBossAim(float val) {
    m_BossAimTarget = std::clamp(val, 0.0f, 1.0f);
    if (m_BossAimTarget != m_BossAim && !m_BossAimRunning)
        StartCoroutine(BossAimSeq());
}

// Moves the weight by at most 0.1 per step, about ten steps from 0 to 1. min and max make the last
// step land exactly on the target, which is why the comparison of floats can end the loop.
IEnumerator cChaseCamera::BossAimSeq() {
    m_BossAimRunning = true;
    while (m_BossAim != m_BossAimTarget) {
        if (m_BossAim < m_BossAimTarget)
            m_BossAim = std::min(m_BossAimTarget, m_BossAim + 0.1f);
        else
            m_BossAim = std::max(m_BossAimTarget, m_BossAim - 0.1f);
        co_yield nullptr;
    }
    m_BossAimRunning = false;
}

// Works in course frames and converts to metres at the end: a difference of 100 frames gives 30.
// Without a boss the offset is 0, and the result is negative when the boss is behind the player.
float cChaseCamera::GetPlayerBossDistance() const {
    if (mm == nullptr)
        return 0;
    const Ref<Tovrin1::Chase::cChaseEnemy> boss = mm->GetBoss();
    const float offset = boss != nullptr ? boss->get_BossDistanceOffset() : 0.0f;
    return (mm->get_DuelBossDistance() - cMakeMap::GetPlayerOffset() - offset) * cMakeMap::FRAME_2_METER;
}

// Gives a random offset that fades with the longer of two counters, the camera's own and the
// player's. Both are advanced here, so a second call in a frame would shorten the shake.
void cChaseCamera::GetDamageCameraParam(float& kx, float& ky) {
    kx = ky = 0;
    const Obj<cChasePlayer> player = mm == nullptr ? Obj<cChasePlayer>() : mm->get_ChasePlayer();
    float& count = m_DamageShake;
    if (player != nullptr)
        player->DamageCameraCount = cMakeMap::DecreaseTime(player->DamageCameraCount, 1.0f);
    const float remaining = std::max(count, player != nullptr ? player->DamageCameraCount : 0.0f);
    count = cMakeMap::DecreaseTime(count, 1.0f);
    if (remaining <= 0)
        return;
    // The reach is 0.1 with the full shake time left and 0.05 with half of it.
    const float size = 0.1f * remaining / DAMAGE_SHAKE_TIME;
    kx = TavroEngine::Random::Range(-size, size);
    ky = TavroEngine::Random::Range(-size, size);
}

// The map owns the quake counter and this method advances it. The strength is the map's rate for
// as long as the counter runs, without fading, and then drops to 0.
void cChaseCamera::UpdateQuakeCamera(float& kx, float& ky) {
    kx = ky = 0;
    if (mm == nullptr)
        return;
    mm->set_QuakeCamera(cMakeMap::DecreaseTime(mm->get_QuakeCamera(), 1.0f));
    m_QuakeStrength = mm->get_QuakeCamera() > 0 ? mm->get_QuakeRate() : 0.0f;
    if (m_QuakeStrength <= 0)
        return;
    kx = TavroEngine::Random::Range(-m_QuakeStrength, m_QuakeStrength);
    ky = TavroEngine::Random::Range(-m_QuakeStrength, m_QuakeStrength);
}

// Cuts the gear rate into thirds: 0.5 gives level 1, and level 3 is reached at full gear alone.
int32_t cChaseCamera::GetSpeedLevel() const {
    return std::min(3, int32_t(get_GearRate() * 3.0f));
}

// How far the gear has come within its level: a rate of 0.5 scales to 1.5 and gives 0.5. Full gear
// would give 0 by this sum, so it returns 1 directly.
float cChaseCamera::GetSpeedMiddleRate() const {
    if (GetSpeedLevel() >= 3)
        return 1.0f;
    const float scaled = get_GearRate() * 3.0f;
    return scaled - std::floor(scaled);
}

// Registered without a field list, so the registry record names none of the camera's members.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseCamera, "", "Tovrin1.dll") {}
