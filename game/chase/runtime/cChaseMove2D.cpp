/*
 * Moves a body by writing its transform once per Update, then corrects the local position for
 * locks, lateral limits and depth. The setters store a velocity as a unit direction plus a
 * separate speed; Update turns these into a step, and the collision callback bends the stored
 * direction that the next step uses. The target setters multiply by the scales that Start reads,
 * which are 0 until then, so Start has to come first. A smaller class at the end interpolates a
 * layout position and scale over a given time.
 */
#include "game/chase/runtime/cChaseMove2D.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/sys/mbUILayouter.h" // the layout anchor as a field type

#include <cmath>

namespace ChaseMove2DDetail {

// (x, y) as a unit vector and its length; a zero vector gives a zero direction and length 0.
float Split(float x, float y, TavroEngine::Vector3& dir) {
    // For example (3, 4) gives length 5 and direction (0.6, 0.8).
    const float length = std::sqrt(x * x + y * y);
    // Without the test a zero vector would be divided by zero, and the resulting NaN would spread
    // into the body's position.
    dir = length > 0 ? TavroEngine::Vector3(x / length, y / length, 0) : TavroEngine::Vector3(0, 0, 0);
    return length;
}

} // namespace ChaseMove2DDetail

// Does not leave target mode: while m_UseTarget is set, Update takes the new speed but works out
// the direction itself. (0, 0) clears the direction too, so a later SetSpeed alone will not start
// the body again.
void cChaseMove2D::SetDirection(float x, float y) {
    m_Speed = ChaseMove2DDetail::Split(x, y, m_Dir);
}

// Kept apart from m_Dir and m_Speed, so the ordinary velocity is still there when suction ends.
// m_Suction itself has to be switched by the caller.
void cChaseMove2D::SetSuction(float x, float y) {
    m_SuctionSpeed = ChaseMove2DDetail::Split(x, y, m_SuctionDir);
}

void cChaseMove2D::SetTargetEnemy(float x, float y, float spdX, float spdY) {
    // The unscaled point is kept because Update rebuilds m_Target from it on each target-mode
    // frame.
    m_Target2 = TavroEngine::Vector2(x, y);
    m_Target = TavroEngine::Vector3(x * m_ScaleX, y * m_ScaleZ, 0);
    TavroEngine::Vector3 unused;
    // The two axis speeds become one speed along the path, and their signs are lost. With scales 2
    // and 0.5, speeds (3, 16) become (6, 8), which is 10 plane units per second.
    m_Speed = ChaseMove2DDetail::Split(spdX * m_ScaleX, spdY * m_ScaleZ, unused);
    m_Dir = (m_Target - transform()->position()).normalized();
    m_TypeBoss = false;
    m_UseTarget = true;
}

// m_MakeMap must be set before this call. The shared setter clears m_TypeBoss, so the flag can
// only be raised after it.
void cChaseMove2D::SetTarget(float x, float y, float spdX, float spdY) {
    SetTargetEnemy(x, y, spdX, spdY);
    m_Target = TavroEngine::Vector3(x * m_ScaleX, (y + m_MakeMap->GetBossZ()) * m_ScaleZ, 0);
    m_Dir = (m_Target - transform()->position()).normalized();
    m_TypeBoss = true;
}

void cChaseMove2D::SetYRange(float ymin, float ymax) {
    m_YRanged = true;
    m_Ymin = ymin;
    m_Ymax = ymax;
}

// A body without a circle or box collider keeps the default radius of 0.6 on that axis. The box
// counts by half its height: 1.2 gives 0.6.
void cChaseMove2D::Start() {
    m_Wait = HIT_WAIT;
    m_ScaleX = cMakeMap::GetLaneSize();
    m_ScaleZ = cMakeMap::GetCollision2DScaleY();
    if (const auto circle = GetComponent<TavroEngine::CircleCollider2D>())
        m_XRadius = circle->radius();
    if (const auto box = GetComponent<TavroEngine::BoxCollider2D>())
        m_YRadius = box->size().y / 2;
}

// Any missing piece (stage, player, body or mover) means there is nobody to yield to. Steering
// from -0.1 to 0.1 counts as none.
bool cChaseMove2D::MustYield(const TavroEngine::Vector3& p) const {
    if (m_MakeMap == nullptr)
        return false;
    const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer();
    if (player == nullptr)
        return false;
    const float s = player->SteerInput;
    if (s >= -0.1f && s <= 0.1f)
        return false;
    const Obj<TavroEngine::GameObject> body = player->Collision2D;
    if (body == nullptr)
        return false;
    const Obj<cChaseMove2D> other = body->GetComponent<cChaseMove2D>();
    if (other == nullptr)
        return false;
    const TavroEngine::Vector3 q = body->transform()->position();
    // With the default radii of 0.6, near means less than 1.4 apart across the lanes and less than
    // 1.3 in depth.
    const bool near = std::fabs(p.x - q.x) < m_XRadius + other->m_XRadius + NEAR_GAP_X &&
                      std::fabs(p.y - q.y) < m_YRadius + other->m_YRadius + NEAR_GAP_Z;
    if (!near)
        return false;
    // A boss at x = 1 heading for 3, with the player at 2 steering -0.5, yields. If the target is
    // within 0.1 sideways, or both stand at the same x, neither test holds.
    const bool pushesRight = m_Target.x > p.x + 0.1f && p.x < q.x && s < 0;
    const bool pushesLeft = m_Target.x < p.x - 0.1f && q.x < p.x && s > 0;
    return pushesRight || pushesLeft;
}

void cChaseMove2D::Update() {
    const Obj<TavroEngine::Transform> t = transform();
    if (m_YRanged) {
        const TavroEngine::Vector3 p = t->position();
        if (p.y > m_Ymax)
            t->set_position(TavroEngine::Vector3(p.x, m_Ymax, p.z));
        else if (p.y < m_Ymin)
            t->set_position(TavroEngine::Vector3(p.x, m_Ymin, p.z));
    }
    float dt = TavroEngine::Time::deltaTime();
    // The player's body keeps its real-time speed through the chase's slow motion.
    if (m_IsPlayer && Tovrin1::Chase::cChaseTimer::TimeScale() > 0)
        dt /= Tovrin1::Chase::cChaseTimer::TimeScale();
    // The hit recovery, the yield timer, the locks and the lateral limits below all stand still
    // while frozen.
    if (m_Freeze)
        return;

    if (m_Suction) {
        // The factor 10 applies here and in direction mode, but not in target mode. With dt 0.02,
        // speed 1 and m_HitCount 0.5 the step is 0.1.
        t->set_position(t->position() + m_SuctionDir * (dt * m_SuctionSpeed * (1 - m_HitCount) * 10));
    } else if (m_UseTarget) {
        if (m_DontMoveCount > 0)
            m_DontMoveCount = std::max(0.0f, m_DontMoveCount - dt);
        const TavroEngine::Vector3 p = t->position();
        const float baseY = m_TypeBoss && m_MakeMap != nullptr ? m_MakeMap->GetBossZ() : 0.0f;
        m_Target = TavroEngine::Vector3(m_Target2.x * m_ScaleX, (m_Target2.y + baseY) * m_ScaleZ, 0);
        // The exact comparison works because the countdown is clamped to 0.
        bool moves = m_DontMoveCount == 0;
        if (m_TypeBoss && moves && MustYield(p)) {
            // Target mode stays on, but the body stands still until a caller sets a speed again,
            // and even then not before the timer has run out.
            m_Speed = 0;
            m_DontMoveCount = DONT_MOVE_TIMER;
            moves = false;
        }
        if (moves) {
            const TavroEngine::Vector3 d = m_Target - p;
            m_Dir = d.normalized();
            const float step = dt * m_Speed;
            // Snapping when the rest is no longer than one step prevents overshooting and swinging
            // around the target: with 0.05 left and a step of 0.1 the body lands exactly on it.
            // The speed is cleared because the next frame falls into direction mode, where m_Dir
            // would carry it on.
            if (d.magnitude() <= step) {
                t->set_position(m_Target);
                m_Speed = 0;
                m_UseTarget = false;
            } else {
                t->set_position(p + m_Dir * step);
            }
        }
    } else {
        t->set_position(t->position() + m_Dir * (dt * m_Speed * (1 - m_HitCount) * 10));
    }
    if (m_HitCount > 0)
        m_HitCount = std::max(0.0f, m_HitCount - dt);

    TavroEngine::Vector3 local = t->localPosition();
    bool changed = false;
    // The first locked frame only records x, after this frame's move; later frames put it back.
    // The limits below come afterwards and so win over a locked x.
    if (m_LockX) {
        if (!m_LastLockX) {
            m_LastX = local.x;
            m_LastLockX = true;
        } else {
            local.x = m_LastX;
            changed = true;
        }
    } else {
        m_LastLockX = false;
    }
    if (m_RangeLimitX) {
        if (local.x < m_LimitXMin) {
            local.x = m_LimitXMin;
            changed = true;
        } else if (local.x > m_LimitXMax) {
            local.x = m_LimitXMax;
            changed = true;
        }
    }
    if (m_LockY) {
        if (!m_LastLockY) {
            m_LastY = local.y;
            m_LastLockY = true;
        } else {
            local.y = m_LastY;
            local.z = 0;
            changed = true;
        }
    } else {
        m_LastLockY = false;
    }
    if (local.z != 0) {
        local.z = 0;
        changed = true;
    }
    if (changed)
        t->set_localPosition(local);
    if (m_LockRot)
        t->set_localRotation(TavroEngine::Quaternion::identity());
}

void cChaseMove2D::OnCollisionEnter2D(Ref<TavroEngine::Collision2D> collision) {
    m_Hit = true;
    if (collision == nullptr)
        return;
    const auto other = collision->collider();
    const System::String name = other != nullptr ? other->gameObject()->name() : System::String();
    // A reference, so the changes below reach the vector of the mode in use. In target mode a
    // bounce does not last, since Update recomputes m_Dir.
    TavroEngine::Vector3& dir = m_Suction ? m_SuctionDir : m_Dir;
    if (name == u"R" || name == u"L") {
        dir.x = -dir.x;
        return;
    }
    if (name == u"D" || name == u"U") {
        dir.y = -dir.y;
        return;
    }
    const auto contacts = collision->contacts();
    if (contacts == nullptr || contacts->Length() == 0)
        return;
    const TavroEngine::Vector2 n = (*contacts)[0].normal();
    const TavroEngine::Vector3 mirrored = TavroEngine::Vector3::Reflect(dir, TavroEngine::Vector3(n.x, n.y, 0));
    // Half-way between the old and the mirrored direction: (1, 0) against a normal of (-0.71,
    // 0.71) mirrors to (0, 1) and leaves as (0.71, 0.71).
    dir = TavroEngine::Vector3::Slerp(dir, mirrored, REFLECT_RATE);
    m_HitCount = HIT_WAIT_RATE;
    m_ContactNormal = n;
}

void cChaseMove2D::OnCollisionExit2D(Ref<TavroEngine::Collision2D>) {
    m_Hit = false;
}

void cChaseMoveGUI3D::Place(const TavroEngine::Vector3& pos, float scale) {
    const Obj<TavroEngine::Transform> t = transform();
    Tovrin1::Sys::cLayout::SetPosition(t, m_TargetLayout, pos.x, pos.y, pos.z);
    t->set_localScale(TavroEngine::Vector3(scale, scale, scale));
    Tovrin1::Sys::cLayout::SetScale(t);
    TavroEngine::Vector3 s = t->localScale();
    // Taken from x after SetScale has run, so that depth and width share one scale.
    s.z = s.x;
    t->set_localScale(s);
}

void cChaseMoveGUI3D::SetTo(TavroEngine::Vector3 pos, float scale, Tovrin1::Sys::eLayout layout, float wait) {
    if (wait > 0) {
        // From the previous target, not from where an unfinished move has got to.
        m_Wait = wait;
        m_LapTime = 0;
        m_Pos = m_TargetPos;
        m_TargetPos = pos;
        // The layout changes at once, so the start position is also read in the new layout during
        // the move.
        m_TargetLayout = layout;
        m_Scale = m_TargetScale;
        m_TargetScale = scale;
        return;
    }
    m_Pos = m_TargetPos = pos;
    m_TargetLayout = layout;
    m_Scale = m_TargetScale = scale;
    Place(pos, scale);
    m_LapTime = m_Wait = 0;
}

void cChaseMoveGUI3D::Update() {
    if (m_LapTime >= m_Wait)
        return;
    m_LapTime += TavroEngine::Time::deltaTime();
    float t = 1;
    // With a wait of 0.5, a lap time of 0.25 gives 0.5. The last frame keeps t at 1 and so ends
    // exactly on the target; clearing m_Wait then makes later calls return at the top.
    if (m_LapTime < m_Wait)
        t = m_LapTime / m_Wait;
    else
        m_Wait = 0;
    Place(TavroEngine::Vector3::Lerp(m_Pos, m_TargetPos, t), TavroEngine::Mathf::Lerp(m_Scale, m_TargetScale, t));
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseMove2D, "", "Tovrin1.dll") {
    klass.Fields<&cChaseMove2D::m_Wait, &cChaseMove2D::m_Speed, &cChaseMove2D::m_SuctionSpeed,
                 &cChaseMove2D::m_HitCount, &cChaseMove2D::m_Dir, &cChaseMove2D::m_SuctionDir,
                 &cChaseMove2D::m_ContactNormal, &cChaseMove2D::m_Target2, &cChaseMove2D::m_Target,
                 &cChaseMove2D::m_Freeze, &cChaseMove2D::m_Suction, &cChaseMove2D::m_TypeBoss,
                 &cChaseMove2D::m_UseTarget, &cChaseMove2D::m_Hit, &cChaseMove2D::m_LockX, &cChaseMove2D::m_LockY,
                 &cChaseMove2D::m_LockRot, &cChaseMove2D::m_LastLockX, &cChaseMove2D::m_LastLockY,
                 &cChaseMove2D::m_LastX, &cChaseMove2D::m_LastY, &cChaseMove2D::m_RangeLimitX,
                 &cChaseMove2D::m_LimitXMin, &cChaseMove2D::m_LimitXMax, &cChaseMove2D::m_XRadius,
                 &cChaseMove2D::m_YRadius, &cChaseMove2D::m_DontMoveCount, &cChaseMove2D::m_YRanged,
                 &cChaseMove2D::m_Ymin, &cChaseMove2D::m_Ymax, &cChaseMove2D::m_MakeMap, &cChaseMove2D::m_ScaleX,
                 &cChaseMove2D::m_ScaleZ>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseMoveGUI3D, "", "Tovrin1.dll") {
    klass.Fields<&cChaseMoveGUI3D::m_TargetLayout, &cChaseMoveGUI3D::m_TargetPos, &cChaseMoveGUI3D::m_Pos,
                 &cChaseMoveGUI3D::m_TargetScale, &cChaseMoveGUI3D::m_Scale, &cChaseMoveGUI3D::m_LapTime,
                 &cChaseMoveGUI3D::m_Wait>();
}
