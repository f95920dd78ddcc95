/*
 * Flies effects to a target and pays out on arrival. cChaseHoming2D follows a precomputed screen
 * curve in a fixed time, cChaseHoming steers in space, and cChaseHoming2DOld steers in screen
 * pixels. Each takes its base, target and map from a setup call that must precede Start. Start
 * picks the random variation, Update moves the effect, and KillTrail ends the flight, stops the
 * trails and grants the energy or drop. The object then lingers for m_KillWait before it is
 * destroyed. The two screen versions move a separate box object under GuiRoot, which they must
 * destroy as well.
 */
#include "game/chase/runtime/cChaseHoming.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cRareDropPanel.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/cChaseTrail.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/sys/Layers.h"
#include "game/sys/cSe.h"
#include "game/sys/mbUILayouter.h" // the layout anchor as a field type

#include <algorithm>
#include <cmath>

namespace ChaseHomingDetail {

// Children keep their own layer when a parent's is changed, so the whole subtree is walked. t must
// not be null.
void SetLayerRecursively(const Obj<TavroEngine::Transform>& t, int32_t layer) {
    t->gameObject()->set_layer(layer);
    const int32_t count = t->childCount();
    for (int32_t i = 0; i < count; ++i)
        SetLayerRecursively(t->GetChild(i), layer);
}

// Also reaches trails on inactive children. Emission is only switched off here; the objects live
// on until the owner's m_KillWait has run out.
void StopTrails(const Obj<TavroEngine::Component>& self) {
    const auto trails = self->GetComponentsInChildren<cChaseTrail>(true);
    for (const auto& trail : *trails)
        trail->set_Emit(false);
}

} // namespace ChaseHomingDetail

// ---- cChaseHoming2D ----

void cChaseHoming2D::SetupObject(Obj<TavroEngine::GameObject> baseObj, Obj<TavroEngine::GameObject> targetObj,
                                 int32_t hp, Obj<cMakeMap> mm) {
    m_Base = baseObj;
    m_Target = targetObj;
    m_ReduceHP = hp;
    m_MakeMap = mm;
    m_After = eAFTER::ENERGY_UP;
}

// For a flight between two GUI objects, so both ends are read as GUI positions and z becomes the
// plane of the whole flight. The map is looked up only when the arrival has something to do. With
// NONE it is not set here, and without a map Start falls back to the main camera.
void cChaseHoming2D::Setup2D(Obj<TavroEngine::GameObject> baseObj, Obj<TavroEngine::GameObject> targetObj, float z,
                             eAFTER after) {
    m_Base = baseObj;
    m_Target = targetObj;
    m_BaseIsGUI3D = true;
    m_GUIz = z;
    m_IsGUI3D = true;
    m_After = after;
    if (after != eAFTER::NONE)
        if (const Obj<TavroEngine::GameObject> root = cMakeMap::GetMapRoot())
            m_MakeMap = root->GetComponent<cMakeMap>();
}

TavroEngine::Vector3 cChaseHoming2D::CalcGUI3DtoScreen(const Obj<TavroEngine::GameObject>& camObj,
                                                       TavroEngine::Vector3 pos) const {
    const Obj<TavroEngine::Camera> camera = camObj->GetComponent<TavroEngine::Camera>();
    // GUI positions are measured from the middle of the view and screen points from its corner,
    // hence the half size. On a 1280 x 720 camera, (100, -60) becomes (740, 300).
    return TavroEngine::Vector3(pos.x + camera->pixelWidth() / 2, pos.y + camera->pixelHeight() / 2, m_GUIz);
}

// Builds an S-shaped path: the two inner points sit at the fractions r1 and r2 of the straight
// line and are pushed to opposite sides of it. From (0, 0) to (100, 0) with z 0, side 1, width 20,
// r1 0.25 and r2 0.75 they are (25, 20) and (75, -20). A side of -1 mirrors the curve. Only x and
// y of the end points are read.
void cChaseHoming2D::ControlPoints(TavroEngine::Vector3 p0, TavroEngine::Vector3 p3, float z, float side, float width,
                                   float r1, float r2, TavroEngine::Vector3 out[4]) {
    const float dx = p3.x - p0.x, dy = p3.y - p0.y;
    const TavroEngine::Vector3 n = TavroEngine::Vector3(dx, dy, z).normalized();
    const float w = side * width;
    out[0] = TavroEngine::Vector3(p0.x, p0.y, z);
    out[1] = TavroEngine::Vector3(p0.x + dx * r1 - w * n.y, p0.y + dy * r1 + w * n.x, z);
    out[2] = TavroEngine::Vector3(p0.x + dx * r2 + w * n.y, p0.y + dy * r2 - w * n.x, z);
    out[3] = TavroEngine::Vector3(p3.x, p3.y, z);
}

// m_LastPos stays in screen pixels throughout; the change to layout units happens only here, so
// the curve and its lengths never mix the two.
void cChaseHoming2D::PlaceBox() {
    const TavroEngine::Vector3 at = Tovrin1::Sys::cLayout::ConvertMousePosition(HOMING_LAYOUT, m_LastPos);
    const Obj<TavroEngine::Transform> box = m_BoxObj->transform();
    Tovrin1::Sys::cLayout::SetPosition(box, HOMING_LAYOUT, at.x, at.y, m_GUIz + BOX_Z);
}

void cChaseHoming2D::Start() {
    m_GuiRootObj = TavroEngine::GameObject::Find(u"GuiRoot");
    Obj<TavroEngine::GameObject> camObj;
    if (m_MakeMap != nullptr)
        camObj = cMakeMap::GetTrueCamera();
    else if (const Obj<TavroEngine::Camera> main = TavroEngine::Camera::main())
        camObj = main->gameObject();
    const Obj<TavroEngine::Camera> camera = camObj != nullptr ? camObj->GetComponent<TavroEngine::Camera>() : nullptr;
    // Without its target (a stage without the HUD's limit gauge) or a camera the particle has nowhere to fly.
    if (m_Target == nullptr || camera == nullptr) {
        // The box has not been created yet, so this object is all there is to remove.
        TavroEngine::Object::Destroy(gameObject());
        return;
    }

    // One GUI3D renderer anywhere below the target, active or not, marks its position as a GUI
    // position. The loop can only set the flag, so what Setup2D chose stands.
    if (m_Target != nullptr) {
        const auto renderers = m_Target->GetComponentsInChildren<TavroEngine::Renderer>(true);
        for (const auto& renderer : *renderers)
            if (renderer->gameObject()->layer() == Tovrin1::Sys::eLayer::GUI3D)
                m_IsGUI3D = true;
    }

    m_BoxObj = TavroEngine::GameObject::Create(u"box");
    const Obj<TavroEngine::Transform> box = m_BoxObj->transform();
    if (m_GuiRootObj != nullptr)
        box->set_parent(m_GuiRootObj->transform());
    box->set_rotation(TavroEngine::Quaternion::identity());
    m_BoxObj->set_layer(Tovrin1::Sys::eLayer::GUI3D);

    TavroEngine::Vector3 start;
    if (m_Base != nullptr)
        start = m_BaseIsGUI3D ? CalcGUI3DtoScreen(camObj, m_Base->transform()->position())
                              : camera->WorldToScreenPoint(m_Base->transform()->position());
    else
        start = camera->WorldToScreenPoint(transform()->position());
    // The depth that the camera gives a world point is replaced by the flight's own z.
    m_LastPos = TavroEngine::Vector3(start.x, start.y, m_GUIz);
    PlaceBox();
    box->set_localScale(TavroEngine::Vector3(1, 1, 1));
    box->set_localRotation(TavroEngine::Quaternion::identity());

    const TavroEngine::Vector3 target = m_Target->transform()->position();
    // Read once: the curve is fixed from here on, and a target that moves later is not followed.
    m_TargetPos = m_IsGUI3D ? CalcGUI3DtoScreen(camObj, target) : camera->WorldToScreenPoint(target);

    const float side = TavroEngine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    const float width = TavroEngine::Random::Range(m_WidthMin, m_WidthMax);
    const float r1 = TavroEngine::Random::Range(m_Pos1Min, m_Pos1Max);
    const float r2 = TavroEngine::Random::Range(m_Pos2Min, m_Pos2Max);
    auto points = MakeRef<System::Array<TavroEngine::Vector3>>(4);
    ControlPoints(m_LastPos, m_TargetPos, m_GUIz, side, width, r1, r2, points->begin());

    m_SmoothTipList.clear();
    for (const TavroEngine::Vector3& p : cChaseInterpolate::NewCatmullRom(points, SUVDIVISIONS, false))
        m_SmoothTipList.push_back(p);
    // m_Sum[i] is the length of the path from its start to point i. Gaps of 3 and 4 between three
    // points give 0, 3 and 7, and a total of 7. GetPos needs this to turn an even flow of time
    // into an even speed, since the sampled points need not be equally far apart.
    m_Sum.assign(m_SmoothTipList.size(), 0.0f);
    for (size_t i = 1; i < m_SmoothTipList.size(); ++i)
        m_Sum[i] = m_Sum[i - 1] + TavroEngine::Vector3::Distance(m_SmoothTipList[i - 1], m_SmoothTipList[i]);
    m_TotalSum = m_Sum.empty() ? 0.0f : m_Sum.back();

    m_Time1 = 0;
    m_Index = 0;
    m_Killed = false;
    // Scales the flight time by a random factor, so effects launched together arrive one after
    // another. The field is changed in place, so running this twice would scale it twice.
    m_WaitLimit *= TavroEngine::Random::Range(m_TimeScaleA, m_TimeScaleB);

    if (m_Trail != nullptr)
        if (const Obj<cChaseTrail2D> trail = m_Trail->GetComponent<cChaseTrail2D>()) {
            trail->set_Refer(box);
            if (m_GuiRootObj != nullptr)
                trail->set_GuiRoot(m_GuiRootObj->transform());
        }
    // The visible part moves under the box and so follows it without any code in Update. Its local
    // transform is reset after the parent changes, because the offset from its old place would
    // otherwise remain, and the box's layer is given to all of its children.
    if (m_ReAttach != nullptr) {
        const Obj<TavroEngine::Transform> t = m_ReAttach->transform();
        t->set_parent(box);
        t->set_localPosition(TavroEngine::Vector3(0, 0, 0));
        t->set_localScale(TavroEngine::Vector3(1, 1, 1));
        t->set_localRotation(TavroEngine::Quaternion::identity());
        ChaseHomingDetail::SetLayerRecursively(t, Tovrin1::Sys::eLayer::GUI3D);
    }
}

// Answers the point at the given fraction of the path's length. The search goes on from the last
// m_Index and never moves back, so rates must not fall from call to call. After a rate of 1 no
// smaller one may follow, as m_Index + 1 would lie past the end.
TavroEngine::Vector3 cChaseHoming2D::GetPos(float rate) {
    const auto count = int32_t(m_SmoothTipList.size());
    if (count == 0)
        return m_LastPos;
    if (rate >= 1 || count == 1) {
        m_Index = count - 1;
        return m_SmoothTipList.back();
    }
    const float length = rate * m_TotalSum;
    // Stops at the last segment at the latest, which keeps m_Index + 1 valid. With sums 0, 3, 7
    // and a rate of 0.5 the length is 3.5: m_Index becomes 1 and f is (3.5 - 3) / (7 - 3) = 0.125.
    while (m_Index + 1 < count - 1 && m_Sum[size_t(m_Index + 1)] <= length)
        ++m_Index;
    const float from = m_Sum[size_t(m_Index)], to = m_Sum[size_t(m_Index + 1)];
    // Two samples on the same spot make a segment of length 0; f is then 0 instead of a division
    // by zero.
    const float f = to > from ? (length - from) / (to - from) : 0.0f;
    return TavroEngine::Vector3::Lerp(m_SmoothTipList[size_t(m_Index)], m_SmoothTipList[size_t(m_Index + 1)], f);
}

void cChaseHoming2D::Update() {
    if (m_Target == nullptr)
        return;
    const float dt = TavroEngine::Time::deltaTime();
    if (m_Killed) {
        if (m_KillWait > 0) {
            transform()->set_localPosition(TavroEngine::Vector3(0, 0, m_GUIz));
            m_KillWait -= dt;
            // At 0 as well as below: a wait that lands exactly on 0 would otherwise never destroy the effect.
            if (m_KillWait <= 0) {
                // At 0 the outer test fails from now on, so the two objects are handed to Destroy
                // once. The box hangs under GuiRoot, not under this object, and needs its own
                // call.
                m_KillWait = 0;
                Destroy(gameObject());
                Destroy(m_BoxObj);
            }
        }
        return;
    }
    if (m_Time1 >= m_WaitLimit)
        return;
    m_Time1 += dt;
    if (m_Time1 >= m_WaitLimit) {
        // The box ends on the target's point rather than one frame short of it.
        m_LastPos = GetPos(1);
        PlaceBox();
        KillTrail();
        return;
    }
    // m_Time1 has grown from 0 and is still below the limit, so the limit is above 0 and the rate
    // below 1.
    m_LastPos = GetPos(m_Time1 / m_WaitLimit);
    PlaceBox();
}

// m_Killed is set before the m_KillTrail test, so the wait and the removal in Update follow either
// way. With m_KillTrail off the trails keep emitting and neither energy nor a drop is granted.
void cChaseHoming2D::KillTrail() {
    m_Killed = true;
    if (!m_KillTrail)
        return;
    ChaseHomingDetail::StopTrails(Obj<TavroEngine::Component>(this));
    if (m_MakeMap == nullptr)
        return;
    switch (m_After) {
    case eAFTER::ENERGY_UP:
        m_MakeMap->AddEnergy(m_ReduceHP);
        cChaseSe::PlaySlot(m_MakeMap->GetAC(cMakeMap::eACID::SE_GET_ENERGY), false);
        break;
    case eAFTER::RARE_DROP1:
    case eAFTER::RARE_DROP2:
        // The counters are static and are raised whether or not a panel is there to show them. The
        // panel receives both totals, not just the one that changed.
        ++(m_After == eAFTER::RARE_DROP1 ? cMakeMap::RareDropVal1 : cMakeMap::RareDropVal2);
        if (m_MakeMap->m_raceView != nullptr && m_MakeMap->m_raceView->get_RareDropTopPanel() != nullptr)
            m_MakeMap->m_raceView->get_RareDropTopPanel()->SetValue(cMakeMap::RareDropVal1, cMakeMap::RareDropVal2);
        // Through the sound service itself: a drop's flight can end after the stage has begun to close, when the
        // chase wrapper is silent.
        Tovrin1::Sys::cSe::PlaySlot(m_MakeMap->GetAC(cMakeMap::eACID::SE_SYS_RARE_STORE), false, 1.0f);
        break;
    case eAFTER::NONE:
        break;
    }
}

// ---- cChaseHoming ----

void cChaseHoming::SetupObject(Obj<TavroEngine::GameObject> baseObj, Obj<TavroEngine::GameObject> targetObj, int32_t hp,
                               Obj<cMakeMap> mm) {
    m_Base = baseObj;
    m_Target = targetObj;
    m_ReduceHP = hp;
    m_MakeMap = mm;
}

void cChaseHoming::SetupParam(float moveSpeed, float rotSpeed, float radius, float waitH, float waitK) {
    m_MoveSpeed = moveSpeed;
    m_RotSpeed = rotSpeed;
    m_KillRadius = radius;
    m_WaitHoming = waitH;
    m_KillWait = waitK;
}

// Used only in flights with a base: w is the time until arrival is forced, t the length of the
// closing stretch at its end, and rate the strongest pull in that stretch, as the share of the
// distance kept per frame.
void cChaseHoming::SetupLimit(float w, float t, float rate) {
    m_WaitLimit = w;
    m_WaitLimitTime = t;
    m_WaitLimitRate = rate;
}

// Chooses a random launch direction that spreads visibly on screen. The base (or the world origin
// without one), the camera and the effect span a plane that the camera sees edge-on, so a path
// inside it would look like a straight line. Draws too close to that plane are rejected. All of
// this is worked out in the base's local space when there is a base, because Update moves the
// effect there.
void cChaseHoming::Start() {
    TavroEngine::Vector3 c, e = transform()->position();
    if (const Obj<TavroEngine::Camera> main = TavroEngine::Camera::main())
        c = main->transform()->position();
    if (m_Base != nullptr) {
        c = m_Base->transform()->InverseTransformPoint(c);
        e = m_Base->transform()->InverseTransformPoint(e);
    }
    const TavroEngine::Vector3 n = TavroEngine::Vector3::Cross(c, e).normalized();
    // With the base, the camera and the effect on one line there is no plane to fan out of: take the first draw
    // instead of drawing for ever.
    const bool plane = n.sqrMagnitude() > 0;
    for (int tries = 0; tries < 1000; ++tries) {
        // The vector may be shorter than 1, and its length scales the speed of the straight
        // stretch; the first turn in Update normalises it. Flipping y keeps the launch from
        // pointing downwards. After 1000 rejected draws the last one stands.
        m_Dir = TavroEngine::Random::insideUnitSphere();
        m_Dir.y = std::fabs(m_Dir.y);
        if (!plane || std::fabs(TavroEngine::Vector3::Dot(m_Dir, n)) > PLANE_V_DOT_LIMIT)
            break;
    }
    // The same amount goes on both timers, so the time left for homing does not change. With waits
    // of 0.2 and 1.0 and a draw of 0.1 they become 0.3 and 1.1, still 0.8 apart.
    const float r = TavroEngine::Random::Range(0.0f, ADD_RANDOM_TIME);
    m_WaitHoming += r;
    m_WaitLimit += r;
    if (m_Base != nullptr)
        transform()->set_parent(m_Base->transform());
    transform()->set_localRotation(TavroEngine::Quaternion::LookRotation(m_Dir));
    m_Killed = false;
    // At 1 the closing factor in Update would be 1 for every k and would pull nothing; below 1 it
    // brings the effect nearer each frame.
    m_WaitLimitRate = std::min(m_WaitLimitRate, 0.99f);
}

void cChaseHoming::Update() {
    if (m_Target == nullptr)
        return;
    const float dt = TavroEngine::Time::deltaTime();
    const Obj<TavroEngine::Transform> t = transform();
    if (m_Killed) {
        if (m_KillWait > 0) {
            // With a base as parent, local zero is the base itself, so the finished effect rides
            // along with it while its trail fades.
            t->set_localPosition(TavroEngine::Vector3(0, 0, 0));
            m_KillWait -= dt;
            if (m_KillWait <= 0) {
                m_KillWait = 0;
                Destroy(gameObject());
            }
        }
        return;
    }
    float turn = 0;
    // turn stays 0 while the wait runs, including the frame in which it reaches 0, and the code
    // below takes a turn of 0 as "fly straight on".
    if (m_WaitHoming > 0)
        m_WaitHoming = std::max(0.0f, m_WaitHoming - dt);
    else
        turn = m_RotSpeed * dt;
    m_WaitLimit = std::max(0.0f, m_WaitLimit - dt);

    // Without a base the flight is in world space and aims at the target's present position each
    // frame. The time limit has no effect here, and arrival is tested even during the straight
    // stretch.
    if (m_Base == nullptr) {
        const TavroEngine::Vector3 target = m_Target->transform()->position();
        const TavroEngine::Vector3 position = t->position();
        if (turn != 0)
            m_Dir = TavroEngine::Vector3::RotateTowards(m_Dir, target - position, turn, 0).normalized();
        const TavroEngine::Vector3 p = position + m_Dir * (m_MoveSpeed * dt);
        if ((p - target).magnitude() < m_KillRadius)
            KillTrail();
        else
            t->set_position(p);
        return;
    }
    const TavroEngine::Vector3 q = t->localPosition();
    // No arrival test during the straight stretch: an effect launched within the kill radius of
    // its base would otherwise end before it had flown out.
    if (turn == 0) {
        t->set_localPosition(q + m_Dir * (m_MoveSpeed * dt));
        return;
    }
    // In the base's space the goal is the origin, so -q points to it. The flight ends at the base;
    // m_Target only has to exist.
    m_Dir = TavroEngine::Vector3::RotateTowards(m_Dir, -q, turn, 0).normalized();
    const float step = m_MoveSpeed * dt;
    TavroEngine::Vector3 p;
    if (m_WaitLimit >= m_WaitLimitTime) {
        p = q + m_Dir * step;
    } else {
        // The time limit forces the arrival: a shrinking step, pulled towards the base.
        const float k = m_WaitLimit / m_WaitLimitTime;
        // The pull starts at k = 1 with a factor of 1 and no jump, then tightens. With
        // m_WaitLimitTime 0.5, m_WaitLimit 0.25 and a rate of 0.9, k is 0.5: half a step, then a
        // factor of 0.95. At k = 0 the step is gone and each frame keeps 0.9 of the distance,
        // until the kill radius is reached.
        p = (q + m_Dir * (step * k)) * (m_WaitLimitRate + k * (1 - m_WaitLimitRate));
    }
    if (p.magnitude() < m_KillRadius) {
        KillTrail();
        return;
    }
    t->set_localPosition(p);
    t->set_localRotation(TavroEngine::Quaternion::LookRotation(m_Dir));
}

void cChaseHoming::KillTrail() {
    m_Killed = true;
    if (!m_KillTrail)
        return;
    ChaseHomingDetail::StopTrails(Obj<TavroEngine::Component>(this));
    if (m_MakeMap != nullptr) {
        m_MakeMap->AddEnergy(m_ReduceHP);
        cChaseSe::PlaySlot(std::string(Tovrin1::Sys::cSe::GET_ENERGY), false);
    }
}

// ---- cChaseHoming2DOld ----

void cChaseHoming2DOld::SetupObject(Obj<TavroEngine::GameObject> baseObj, Obj<TavroEngine::GameObject> targetObj,
                                    int32_t hp, Obj<cMakeMap> mm) {
    m_Base = baseObj;
    m_Target = targetObj;
    m_ReduceHP = hp;
    m_MakeMap = mm;
}

// Start replaces the move speed, the turn speed and the homing wait with blends of their N and F
// values, so of a call made before it only the radius and the kill wait remain in force.
void cChaseHoming2DOld::SetupParam(float moveSpeed, float rotSpeed, float radius, float waitH, float waitK) {
    m_MoveSpeed = moveSpeed;
    m_RotSpeed = rotSpeed;
    m_KillRadius = radius;
    m_WaitHoming = waitH;
    m_KillWait = waitK;
}

void cChaseHoming2DOld::SetupLimit(float w, float t, float rate) {
    m_WaitLimit = w;
    m_WaitLimitTime = t;
    m_WaitLimitRate = rate;
}

TavroEngine::Vector3 cChaseHoming2DOld::CalcGUI3DtoScreen(const Obj<TavroEngine::GameObject>& camObj,
                                                          TavroEngine::Vector3 pos) const {
    const Obj<TavroEngine::Camera> camera = camObj->GetComponent<TavroEngine::Camera>();
    return TavroEngine::Vector3(pos.x + camera->pixelWidth() / 2, pos.y + camera->pixelHeight() / 2, 0);
}

// Called every frame, unlike the single reading in cChaseHoming2D, so the flight follows a moving
// target. z is cleared because the steering measures distances in the screen plane.
TavroEngine::Vector3 cChaseHoming2DOld::TargetScreenPoint() const {
    const TavroEngine::Vector3 target = m_Target->transform()->position();
    if (m_IsGUI3D)
        return CalcGUI3DtoScreen(m_CamObj, target);
    const TavroEngine::Vector3 p = m_CamObj->GetComponent<TavroEngine::Camera>()->WorldToScreenPoint(target);
    return TavroEngine::Vector3(p.x, p.y, 0);
}

void cChaseHoming2DOld::PlaceBox() {
    const TavroEngine::Vector3 at = Tovrin1::Sys::cLayout::ConvertMousePosition(HOMING_LAYOUT, m_LastPos);
    Tovrin1::Sys::cLayout::SetPosition(m_BoxObj->transform(), HOMING_LAYOUT, at.x, at.y, DEFAULT_Z);
}

void cChaseHoming2DOld::Start() {
    m_GuiRootObj = TavroEngine::GameObject::Find(u"GuiRoot");
    if (m_MakeMap != nullptr)
        m_CamObj = cMakeMap::GetTrueCamera();
    else if (const Obj<TavroEngine::Camera> main = TavroEngine::Camera::main())
        m_CamObj = main->gameObject();
    const Obj<TavroEngine::Camera> camera = m_CamObj->GetComponent<TavroEngine::Camera>();
    if (m_Target != nullptr) {
        const auto renderers = m_Target->GetComponentsInChildren<TavroEngine::Renderer>(true);
        for (const auto& renderer : *renderers)
            if (renderer->gameObject()->layer() == Tovrin1::Sys::eLayer::GUI3D)
                m_IsGUI3D = true;
    }
    m_BoxObj = TavroEngine::GameObject::Create(u"box");
    const Obj<TavroEngine::Transform> box = m_BoxObj->transform();
    if (m_GuiRootObj != nullptr)
        box->set_parent(m_GuiRootObj->transform());
    box->set_rotation(TavroEngine::Quaternion::identity());
    m_BoxObj->set_layer(Tovrin1::Sys::eLayer::GUI3D);
    const TavroEngine::Vector3 start =
        camera->WorldToScreenPoint(m_Base != nullptr ? m_Base->transform()->position() : transform()->position());
    m_LastPos = TavroEngine::Vector3(start.x, start.y, 0);
    PlaceBox();
    box->set_localScale(TavroEngine::Vector3(1, 1, 1));
    box->set_localRotation(TavroEngine::Quaternion::identity());
    m_TargetPos = TargetScreenPoint();

    const TavroEngine::Vector3 d = m_TargetPos - m_LastPos;
    // The horizontal distance as a share of the screen width blends the N and F settings. A target
    // 320 pixels away on a 1280-pixel view gives 0.25, so speeds of 400 (N) and 800 (F) give 500.
    const float h = std::fabs(d.x) / camera->pixelWidth();
    m_MoveSpeed = TavroEngine::Mathf::Lerp(m_MoveSpeedN, m_MoveSpeedF, h);
    m_RotSpeed = TavroEngine::Mathf::Lerp(m_RotSpeedN, m_RotSpeedF, h);
    m_WaitHoming = TavroEngine::Mathf::Lerp(m_WaitHomingN, m_WaitHomingF, h);
    // The turning circle must fit the horizontal distance; a target straight above or below has none to fit.
    const float dx = std::fabs(d.x);
    // Speed divided by turn speed is the radius of the turn. At 600 pixels/s and 3 rad/s it is
    // 200; with m_RadiusRate 1 and a distance of 100 the turn speed is raised to 6, which brings
    // the radius down to 100.
    if (dx > 0 && m_RadiusRate * m_MoveSpeed / m_RotSpeed > dx)
        m_RotSpeed = m_RadiusRate * m_MoveSpeed / dx;
    float angle = TavroEngine::Random::Range(m_FireRangeMin, m_FireRangeMax);
    // The sign follows the side of the target, so flights to the left and to the right bow the
    // same way up or down as mirror images.
    if (m_TargetPos.x <= m_LastPos.x)
        angle = -angle;
    m_LastDir = (TavroEngine::Quaternion::AngleAxis(angle, TavroEngine::Vector3(0, 0, 1)) * d).normalized();
    const float r = TavroEngine::Random::Range(0.0f, ADD_RANDOM_TIME);
    m_WaitHoming += r;
    m_WaitLimit += r;
    m_Killed = false;
    m_WaitLimitRate = std::min(m_WaitLimitRate, 0.99f);
    if (m_Trail != nullptr)
        if (const Obj<cChaseTrail2D> trail = m_Trail->GetComponent<cChaseTrail2D>()) {
            trail->set_Refer(box);
            if (m_GuiRootObj != nullptr)
                trail->set_GuiRoot(m_GuiRootObj->transform());
        }
    if (m_ReAttach != nullptr) {
        const Obj<TavroEngine::Transform> t = m_ReAttach->transform();
        t->set_parent(box);
        t->set_localPosition(TavroEngine::Vector3(0, 0, 0));
        t->set_localScale(TavroEngine::Vector3(1, 1, 1));
        t->set_localRotation(TavroEngine::Quaternion::identity());
        ChaseHomingDetail::SetLayerRecursively(t, Tovrin1::Sys::eLayer::GUI3D);
    }
}

void cChaseHoming2DOld::Update() {
    if (m_Target == nullptr)
        return;
    const float dt = TavroEngine::Time::deltaTime();
    if (m_Killed) {
        if (m_KillWait > 0) {
            transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
            m_KillWait -= dt;
            if (m_KillWait <= 0) {
                m_KillWait = 0;
                Destroy(gameObject());
                Destroy(m_BoxObj);
            }
        }
        return;
    }
    float turn = 0;
    if (m_WaitHoming > 0)
        m_WaitHoming = std::max(0.0f, m_WaitHoming - dt);
    else
        turn = m_RotSpeed * dt;
    m_WaitLimit = std::max(0.0f, m_WaitLimit - dt);
    // The aim closes part of the gap to the target each frame, so a jump of the target does not
    // jerk the flight. With m_ApproachTarget 5 and a frame of 0.1 s it covers half. The clamp
    // keeps a long frame from overshooting.
    m_TargetPos = TavroEngine::Vector3::Lerp(m_TargetPos, TargetScreenPoint(),
                                             TavroEngine::Mathf::Clamp01(m_ApproachTarget * dt));
    m_TargetPos.z = 0;
    const TavroEngine::Vector3 d = m_TargetPos - m_LastPos;
    if (turn == 0) {
        m_LastPos = m_LastPos + m_LastDir * (m_MoveSpeed * dt);
    } else {
        const float distance = d.magnitude();
        // Tested before the pull below divides by the distance, so with a radius above 0 that
        // divisor never reaches 0.
        if (distance < m_KillRadius) {
            KillTrail();
            return;
        }
        // Within m_KillHole times the kill radius the turn limit is dropped, because an effect
        // that cannot turn tightly enough could circle its target. With a radius of 10 and
        // m_KillHole 3 the hole starts at 30; the pull weighs 1 there and 2 at a distance of 15.
        // Once set, m_EnterHole stays set, even if the effect swings out again.
        if (m_EnterHole) {
            // The pull grows as the effect closes in.
            m_LastDir = (m_LastDir + d.normalized() * (m_KillRadius * m_KillHole / distance)).normalized();
        } else {
            m_LastDir = TavroEngine::Vector3::RotateTowards(m_LastDir, d, turn, 0).normalized();
            if (distance < m_KillRadius * m_KillHole)
                m_EnterHole = true;
        }
        m_LastPos = m_LastPos + m_LastDir * (m_MoveSpeed * dt);
    }
    PlaceBox();
}

// Pays the energy once, as Update never reaches the flight code again after m_Killed is set.
void cChaseHoming2DOld::KillTrail() {
    m_Killed = true;
    if (!m_KillTrail)
        return;
    ChaseHomingDetail::StopTrails(Obj<TavroEngine::Component>(this));
    if (m_MakeMap != nullptr) {
        m_MakeMap->AddEnergy(m_ReduceHP);
        cChaseSe::PlaySlot(m_MakeMap->GetAC(cMakeMap::eACID::SE_GET_ENERGY), false);
    }
}

// m_ReduceHP, m_MakeMap and m_After are not in this list; they are filled by SetupObject or
// Setup2D.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseHoming2D, "", "Tovrin1.dll") {
    klass.Fields<&cChaseHoming2D::ADD_RANDOM_TIME, &cChaseHoming2D::m_Base, &cChaseHoming2D::m_Target,
                 &cChaseHoming2D::m_ReAttach, &cChaseHoming2D::m_Trail, &cChaseHoming2D::HOMING_LAYOUT,
                 &cChaseHoming2D::m_WaitLimit, &cChaseHoming2D::m_KillWait, &cChaseHoming2D::m_KillTrail,
                 &cChaseHoming2D::m_TimeScaleA, &cChaseHoming2D::m_TimeScaleB, &cChaseHoming2D::m_Pos1Min,
                 &cChaseHoming2D::m_Pos1Max, &cChaseHoming2D::m_Pos2Min, &cChaseHoming2D::m_Pos2Max,
                 &cChaseHoming2D::m_WidthMin, &cChaseHoming2D::m_WidthMax>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseHoming, "", "Tovrin1.dll") {
    klass.Fields<&cChaseHoming::m_Target, &cChaseHoming::m_Base, &cChaseHoming::m_MoveSpeed, &cChaseHoming::m_RotSpeed,
                 &cChaseHoming::m_KillRadius, &cChaseHoming::m_WaitHoming, &cChaseHoming::m_WaitLimit,
                 &cChaseHoming::m_WaitLimitTime, &cChaseHoming::m_WaitLimitRate, &cChaseHoming::m_KillWait,
                 &cChaseHoming::m_KillTrail>();
}

// Both ends of each N and F pair are listed beside the working value that Start computes from
// them, so tuning belongs in the pairs.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseHoming2DOld, "", "Tovrin1.dll") {
    klass
        .Fields<&cChaseHoming2DOld::ADD_RANDOM_TIME, &cChaseHoming2DOld::m_Base, &cChaseHoming2DOld::m_Target,
                &cChaseHoming2DOld::m_ReAttach, &cChaseHoming2DOld::m_Trail, &cChaseHoming2DOld::HOMING_LAYOUT,
                &cChaseHoming2DOld::m_ApproachTarget, &cChaseHoming2DOld::m_RadiusRate,
                &cChaseHoming2DOld::m_FireRangeMin, &cChaseHoming2DOld::m_FireRangeMax, &cChaseHoming2DOld::m_MoveSpeed,
                &cChaseHoming2DOld::m_MoveSpeedF, &cChaseHoming2DOld::m_MoveSpeedN, &cChaseHoming2DOld::m_RotSpeed,
                &cChaseHoming2DOld::m_RotSpeedF, &cChaseHoming2DOld::m_RotSpeedN, &cChaseHoming2DOld::m_KillRadius,
                &cChaseHoming2DOld::m_KillHole, &cChaseHoming2DOld::m_WaitHoming, &cChaseHoming2DOld::m_WaitHomingF,
                &cChaseHoming2DOld::m_WaitHomingN, &cChaseHoming2DOld::m_WaitLimit, &cChaseHoming2DOld::m_WaitLimitTime,
                &cChaseHoming2DOld::m_WaitLimitRate, &cChaseHoming2DOld::m_KillWait, &cChaseHoming2DOld::m_KillTrail>();
}
