#pragma once

// The one shape of every projectile of the chase: shots, bombs, marks, flashes and the other effects an enemy, a
// boss or another projectile sets loose. A projectile is a chase object (cChaseEnemy) that owns one effect object
// (m_Object) made from a template prefab; the stage keeps it in its bullet list, calls UpdateEnemy once a frame and
// then places the object on the course from m_X (lanes), m_Y (height of the "control" child) and m_Z (course
// distance, the player's row at 20). The projectile moves only by changing those three.
//
// Who calls what, in order: the firer constructs the class with the stage's game object (the constructor loads
// the class's templates once), may overwrite upper-case instance constants, calls the class's own EntryDirect and,
// when that gave an object, registers the projectile with cMakeMap::AddBullets. The stage's bullet loop
// (cMakeMap::UpdateBullets) drops entries whose object is gone (calling BulletDropped once on each projectile),
// updates the others in list order and places them; a projectile registered twice is updated twice a frame (boss
// 057's ring and fireballs are). Main thread only.
//
// The pieces every class is made of live here once, so that a class is its table row plus the code where it
// differs: template loading (cChaseBulletOf<T>), the standard spawn and its parts (instantiate, attack tagging,
// parent, control child), the boss link and near-miss tracking, the timer rule, the standard removal, and the eight
// motion patterns (countdown, aimed shot, arc with its return arc, gravity drop, course rush, boss-anchored effect,
// ground marker). cChaseBullet carries no script record of its own: each concrete class declares cChaseEnemy as its
// parent, as the projectile family does.
//
// Phase timers come in two kinds: most end once they are 0 or below after the frame's subtraction (CountDown), the
// plain countdown, the gravity drop's delay and landing wait, the course rush and the strict end step end only
// once they are below 0 (CountDownBelow, StepStrictEnd). An entry that cannot finish (no template, no "control"
// child where the class needs one) destroys what it made and answers null, for the "untested" classes too.

#include "game/chase/bullet/cBossBulletLink.h"
#include "game/chase/enemy/cChaseEnemy.h"

#include "engine/script/api/Vector3.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace TavroEngine {
enum class RigidbodyInterpolation : int32_t;
enum class CollisionDetectionMode : int32_t;
} // namespace TavroEngine

class cBossBehaviour;

namespace Tovrin1::Chase {

class cChaseBullet : public cChaseEnemy {
public:
    static constexpr int32_t SUVDIVISIONS = 40;
    static constexpr float LARGE_NUM = 10000000.0f;
    static constexpr float EFFECT_ROOT_DISTANCE_SCALE = 0.3f;

    // ---- instance constants shared by the family (each class's constructor sets its row's defaults) ----
    float SPEED_DECELERATION = 10.0f;
    float BULLET_SPEED = 0;
    float BULLET_SCALE = 1.0f;
    float LIFE_SPAN = 0;
    float WALL_LIMIT = 2.7f;
    float BULLET_WAIT = 0;
    float FALL_TIME = 1.0f;
    float LIFE_LIMIT1 = 3.0f;
    float LIFE_LIMIT2 = 2.0f;
    float REFLECT_TOP_Y = 3.0f;

    // ---- working fields of the patterns ----
    float m_AddX = 0;
    float m_AddY = 0;
    float m_AddZ = 0;
    float m_TargetX = 0;
    float m_TargetZ = 0;
    float m_timer = 0;
    float m_firstY = 0;
    float m_time1 = 0;
    float m_OfsX = 0;
    float m_OfsY = 0;
    float m_OfsZ = 0;
    int32_t m_index = 0;
    std::vector<TavroEngine::Vector3> smoothTipList;
    std::vector<float> sum;
    float totalSum = 0;
    TavroEngine::Vector3 m_v2;
    bool m_SemiAuto = false;
    bool m_Wait = false;

    // The boss link: the stage's boss behaviour when it is of the boss class the projectile was written for.
    Obj<cBossBehaviour> m_BehObj;
    cBossBulletLink* BossLink() const;
    bool m_Counted = false;

    void BulletDropped() override;

    // Position on the arc at `rate` of its length (the index only grows). A curve of no length stays at its last
    // point.
    TavroEngine::Vector3 GetPos(float rate);

    // ---- pieces of the standard spawn ----
    // Loads EFFPATH + file (a file starting "Assets/" is a full path) as a game object; null when missing. `typed`
    // asks the resources for a game object at the path; untyped takes the path's first asset of any kind and keeps
    // it only if that is a game object (a path that holds another asset first then gives no template).
    static Obj<TavroEngine::GameObject> LoadTemplate(std::string_view effPath, std::string_view file,
                                                     bool typed = true);
    // The template's instance at the template's own position and rotation into m_Object; false for no template.
    bool InstantiateEffect(const Obj<TavroEngine::GameObject>& org);
    // Adds the attack record to m_Object (or `target`) with the kind and the deceleration as given.
    Obj<cChaseAttackInfo> TagAttack(eStageParamKind kind, float deceleration,
                                    const Obj<TavroEngine::GameObject>& target = nullptr);
    // The same with the deceleration read from the stage parameter `decelKind`, truncated toward zero.
    Obj<cChaseAttackInfo> TagAttackFromStage(eStageParamKind kind, eStageParamKind decelKind,
                                             const Obj<TavroEngine::GameObject>& target = nullptr);
    static float TruncateDeceleration(float value);
    void ParentTo(const Obj<TavroEngine::Transform>& parent);
    // m_MakeMap becomes the stage manager on the map root, the one the stage runs; kept as it is without a map root.
    void TakeMapRootStage();
    // GetObjControl; when the class needs the control child and it is missing, the made object goes (logged) and
    // false comes back.
    bool FindControl(bool required);
    // The control child's local scale (1, 1, 1) x scale.
    void ScaleControl(float scale);
    // Ends a failed entry: what was made is destroyed, the fields cleared; answers null for the entry to return.
    Obj<TavroEngine::GameObject> AbortEntry(std::string_view why);
    // The same without a log line, for an entry whose class ends such a failure silently.
    Obj<TavroEngine::GameObject> DropEntry();
    // The boss link for a class written for boss `bossNumber`: no boss, or a boss of another class, gives no link
    // (the second logged). `rigid` applies the boss's rigid-body settings; `count` adds the projectile to its
    // boss's m_BulletNum.
    void LinkBoss(int32_t bossNumber, bool rigid, bool count);
    // The same for a class that more than one boss fires: it links to whichever of `bossNumbers` is the stage's.
    void LinkBoss(std::span<const int32_t> bossNumbers, bool rigid, bool count);
    // Lowers the boss's count once (the end of the live phase, or the stage dropping the entry).
    void ReleaseCount();
    // One live-phase step of near-miss tracking against the linked boss; `gate` false skips the measuring.
    // `semiAutoRule`: a jump under semi-automatic input ends this projectile's measuring and makes the attack's
    // dodge a plain one; classes without that rule (the comets) keep measuring through the jump.
    void TrackNearMiss(bool gate, bool semiAutoRule = true);
    // Its two halves, for a class that acts between them: the measuring (with the jump rule when asked) and the
    // reset while the damage camera or the barrier runs.
    void MeasureNearMiss(bool gate, bool semiAutoRule);
    void ResetNearMiss();
    // The distance from this projectile to the player: lanes by their width, height as it is, the course's frames
    // as metres (0.3 m a frame). Needs the stage.
    float PlayerDistance() const;
    // The shared forms behind the classes' LookAtPlayer and SmokeEnabled: `bulletTrans` (a class's m_BulletTrans)
    // turned to face the player's body when both exist; the emission of every particle system under m_ObjControl.
    void TurnToPlayer(const Obj<TavroEngine::Transform>& bulletTrans) const;
    void SetSmokeEmission(bool val) const;

    // The timer rule: t drops by dt; expired when it is 0 or below afterwards.
    static bool CountDown(float& t, float dt);
    // The strict rule: t drops by dt; expired only when it is below 0 afterwards.
    static bool CountDownBelow(float& t, float dt);
    // The strict end step on m_WaitCount: nothing while it is 0 or less, otherwise it drops by dt and, once below 0,
    // the standard removal (the counter back to 0). A life of exactly 0 never ends: its owner ends the effect.
    // True on the frame it ended.
    bool StepStrictEnd();
    // The standard removal: m_WaitCount 0 (when asked), object destroyed, fields cleared, state NONE.
    void RemoveBullet(bool resetWait = true);
    static float DeltaTime();

    // ---- the motion patterns ----
    // 1, plain form: `counter` (set by the entry) runs down; below 0 the object goes (state kept).
    void StepCountdownPlain(float& counter);
    // 1, two-step form: the first update starts `life`; at 0 or below the standard removal.
    void StepCountdownTwoStep(float life);
    // 2: aimed at the player on the first update; off the lanes or while the damage camera runs, `followUp` (when
    // set) is made at the shot's place before the removal; a shot whose life ran out leaves nothing.
    void StepAimedShot(const std::function<void()>& followUp);
    // 3: the curve through start, apex and end, with the two durations.
    void SetupArc(const TavroEngine::Vector3& s, const TavroEngine::Vector3& a, const TavroEngine::Vector3& e,
                  float time1, float time2);
    // 3 and 4: one step; true on the frame the flight ends (the object is gone, the caller makes the explosion).
    bool StepArc();
    // 4: the return curve to `end` (the outward lengths kept); ignored once ended.
    void StartReturnArc(const TavroEngine::Vector3& end);
    // 5: one step of the drop; answers what happened in it (Splinter on each falling frame in [0, 0.5) until the
    // caller's splinters exist).
    enum class eDropEvent { None, FallStarted, Splinter, Landed, Ended };
    eDropEvent StepGravityDrop(bool splintered);
    // 6: the wait, then the rush to pz; removal once the counter is below 0, 0.5 s after reaching it.
    void StepCourseRush(float pz);
    // 7: follows the stage's boss at the entry's offset; two-step life.
    void PlaceAtBoss();
    void StepBossAnchored(float life);

protected:
    explicit cChaseBullet(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemy(obj) {}
};

// A class that declares `static constexpr bool kUntypedLoad = true` loads its templates with the untyped load; all
// others ask for a game object.
template <class T> inline constexpr bool kUntypedTemplateLoad = requires {
    requires T::kUntypedLoad;
};

// The per-class statics: N templates loaded once from T::EFFPATH and T::kFiles (in row order), which of them were
// found, the loaded flag, and the static preload/unload every firer calls.
template <class T, size_t N = 1> class cChaseBulletOf : public cChaseBullet {
public:
    static inline std::array<Obj<TavroEngine::GameObject>, N> m_EffOrg{};
    static inline std::array<bool, N> m_EffFound{};
    static inline bool m_Loaded = false;

    static void preload() {
        // A scene change within a mission or between two missions may release a template's object while the loaded
        // flag stays: a template that was found and is gone is loaded again (one the content lacks is not retried).
        bool gone = false;
        for (size_t i = 0; i < N; ++i)
            gone = gone || (m_EffFound[i] && m_EffOrg[i] == nullptr);
        if (m_Loaded && !gone)
            return;
        for (size_t i = 0; i < N; ++i) {
            m_EffOrg[i] = LoadTemplate(T::EFFPATH, T::kFiles[i], !kUntypedTemplateLoad<T>);
            m_EffFound[i] = m_EffOrg[i] != nullptr;
        }
        m_Loaded = true;
    }
    static void unload() {
        for (auto& org : m_EffOrg)
            org = nullptr;
        m_EffFound.fill(false);
        m_Loaded = false;
    }

protected:
    explicit cChaseBulletOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBullet(obj) {}
    // The standard spawn's first steps: the template test and the instance.
    bool Begin(size_t which = 0) { return InstantiateEffect(m_EffOrg[which]); }
};

} // namespace Tovrin1::Chase

namespace Tovrin1::Chase::BulletDetail {
// The settings a boss hands a projectile by name (cBossShots), registered where the class has them; a live object
// only, so none is saved.
template <class C, class Builder> void RegisterShotSettings(Builder& klass) {
    constexpr uint32_t kLive = kFieldPublic | kFieldNotSerialized;
    if constexpr (requires { requires std::is_member_object_pointer_v<decltype(&C::TOP_Y)>; })
        klass.template Field<&C::TOP_Y>(kLive);
    if constexpr (requires { requires std::is_member_object_pointer_v<decltype(&C::LAST_Y)>; })
        klass.template Field<&C::LAST_Y>(kLive);
    if constexpr (requires { requires std::is_member_object_pointer_v<decltype(&C::LIFE_SPAN1)>; })
        klass.template Field<&C::LIFE_SPAN1>(kLive);
    if constexpr (requires { requires std::is_member_object_pointer_v<decltype(&C::LIFE_SPAN2)>; })
        klass.template Field<&C::LIFE_SPAN2>(kLive);
    if constexpr (requires { requires std::is_member_object_pointer_v<decltype(&C::LIFE_SPAN3)>; })
        klass.template Field<&C::LIFE_SPAN3>(kLive);
    if constexpr (requires { requires std::is_member_object_pointer_v<decltype(&C::BOMB_SPEED)>; })
        klass.template Field<&C::BOMB_SPEED>(kLive);
    // A class whose BULLET_SPEED is its own static setting (set on the class, not handed over by name) keeps it out.
    if constexpr (std::is_member_object_pointer_v<decltype(&C::BULLET_SPEED)>)
        klass.template Field<&C::BULLET_SPEED>(kLive);
    klass.template Field<&C::m_Wait>(kLive);
}
} // namespace Tovrin1::Chase::BulletDetail

// Registers a projectile class: its constructor from the stage object, its static preload and unload (found by
// name by the chase objects' unloading) and the settings a boss hands it by name.
#define TAVRO_REGISTER_CHASE_BULLET(Class)                                                                             \
    TAVRO_REGISTER_SCRIPT_CLASS(Class, "Tovrin1.Chase", "Tovrin1.dll") {                                               \
        klass.Constructor<Obj<TavroEngine::GameObject>>();                                                             \
        klass.Method("preload", &Class::preload);                                                                      \
        klass.Method("unload", &Class::unload);                                                                        \
        ::Tovrin1::Chase::BulletDetail::RegisterShotSettings<Class>(klass);                                            \
    }
