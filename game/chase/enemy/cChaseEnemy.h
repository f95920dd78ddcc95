#pragma once

// The chase object: the one base of every object of a chase stage that can be hit, moves on the course or is
// locked on (enemy types, bosses, escorts, projectiles, orbium skills, limit bursts, the target mark). A plain
// script object that owns, by handle, the game object made from its prefab (m_Object) and the 2D collision object
// the stage manager makes for it (m_Collision2D). The stage manager makes objects through CreateEnemy/CreateBoss,
// keeps them in its lists and calls UpdateEnemy once a frame. Course coordinates: m_X in lanes, m_Y height, m_Z
// distance along the course. Main thread only; the class-wide registry is plain statics.
//
// The code is split by concern: cChaseEnemy.cpp (model, factory, entry, frame), cChaseEnemyCollision.cpp
// (collisions, shadow, body, rendering), cChaseEnemyLockOn.cpp (fading and marks), cChaseEnemyDamage.cpp (hits),
// cChaseEnemyWallAttack.cpp, cChaseEnemyDeath.cpp (kills, drops, glowtide, mission clear) and
// cChaseEnemyGimmick.cpp (gimmick crossing).

#include "engine/render/api/MaterialApi.h"
#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "game/chase/runtime/cRareDropParam.h"
#include "game/chase/runtime/eItemKind.h"
#include "game/chase/stage/eStageParamKind.h"
#include "game/model/cBattleDamage.h"
#include "game/model/eMissionGoal.h"
#include "platform/runtime/Object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace TavroEngine {
class AudioSource;
class GameObject;
class Transform;
class Rigidbody2D;
class Collider2D;
} // namespace TavroEngine

class cChaseAttackInfo;
class cChaseCollision;
class cChaseMove2D;
class cChaseShadow;
class cMakeMap;

namespace Tovrin1::Chase {

class cRareDropPanel;

class cChaseEnemy : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseEnemy, System::Object)

public:
    using eCauseOfDeath = Tovrin1::GM::eCauseOfDeath;
    using eEffectType = Tovrin1::GM::eEffectType;

    enum class eAIType : int32_t { AI_NONE = 0, AI_PATTERN1, AI_PATTERN2, AI_PATTERN3, AI_PATTERN4, AI_WALL_ATTACK };
    enum class eAIState : int32_t {
        AI_STATE_NONE = 0,
        AI_STATE_APPEAR,
        AI_STATE_ACCEL1,
        AI_STATE_ACCEL2,
        AI_STATE_ACCEL3,
        AI_STATE_RUN,
        AI_STATE_DECELE,
        AI_STATE_FALL,
        AI01_STATE_APPEAR,
        AI01_STATE_ACCEL1,
        AI01_STATE_ACCEL2,
        AI01_STATE_ACCEL3,
        AI01_STATE_RUN,
        AI01_STATE_DECELE,
        AI_STATE_REFLECT1,
        AI_STATE_REFLECT2,
        AI02_STATE_APPEAR,
        AI02_STATE_RUN,
        AI02_STATE_DECELE,
        AI02D_STATE_APPEAR,
        AI02D_STATE_ACCEL1,
        AI02D_STATE_ACCEL2,
        AI02D_STATE_ATTACK1,
        AI02D_STATE_DECELE,
        AI_STATE_DEAD,
        AI_STATE_DEAD2,
        AI_STATE_KILL,
    };

    static constexpr float THUNDER_FREEZE_COUNT = 1.5f;
    static constexpr int32_t LOCKON_VIS_COUNT_MAX = 3;
    // The boss mark hides on the frame after this many frames asking to hide it.
    static constexpr int32_t LOCKON_BOSS_HIDE_FRAMES = 4;
    static constexpr float COLLISION_MIN = 0.3f;
    static constexpr float DEAD_RANGE_X = 0.3f;
    static constexpr float DEAD_RANGE_Z = 1.0f;
    static constexpr int32_t ENEMY_ID_NUM = 40;
    static constexpr float WALL_ATTACK_SWING_SPEED = 15.0f;
    static constexpr float WALL_ATTACK_SWING_X = 0.1f;
    static constexpr float WALL_ATTACK_SWING_Y = 0.2f;
    // Engine layers: scan collisions of a prefab, attack collisions, an object's 2D collision.
    static constexpr int32_t LAYER_SCAN = 10;
    static constexpr int32_t LAYER_ATTACK = 11;
    static constexpr int32_t LAYER_COLLISION2D = 18;
    static constexpr int32_t GIMMICK_TRANS_LENGTH = 3;
    static constexpr int32_t GIMMICK_MAX_IN_ROAD = 4;

    // ---- class-wide registry ----
    static inline int32_t SnoGen = 0;
    static inline std::vector<int32_t> m_EnemyIdx;
    static inline std::vector<int32_t> m_BossIdx;
    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_GlowtideOrg;
    static inline Obj<TavroEngine::GameObject> m_RareDrop2D_00Org;
    static inline Obj<TavroEngine::GameObject> m_RareDrop2D_01Org;
    // Serial of the objects made with a stage; names the 2D collision objects. Never 0 or below.
    static inline int32_t m_SerialID = 0;
    // [robot S, robot M, animal S, animal M] x [left, right]; empty until preloadCommon.
    static inline std::vector<std::array<Obj<TavroEngine::GameObject>, 2>> m_WallAttack_Org;
    static inline Obj<TavroEngine::GameObject> m_BodyHit_Org;
    static inline Obj<TavroEngine::GameObject> m_SoftBodyHit_Org;
    static inline Obj<TavroEngine::GameObject> m_ReflectHit_Org;
    static inline Obj<TavroEngine::GameObject> m_WallHit_Org;

    static void preloadCommon();
    static void unloadCommon();
    // End of stage: the common prefabs, the static unload of every enemy and boss class used, then of the classes
    // below in their order, and the swarms' groups.
    static void unloadAll();
    // The classes every stage end unloads after the types: the limit burst, the escort, the orbium skill objects
    // (0001011 has no class: its name is skipped) and last the player's two shots.
    static constexpr std::array<const char*, 48> kStageUnloadClasses = {
        "cChaseLimitBurst003", "cChaseEscort001",     "cChaseOrbium0001010", "cChaseOrbium0001011",
        "cChaseOrbium0001012", "cChaseOrbium0001013", "cChaseOrbium0002010", "cChaseOrbium0002011",
        "cChaseOrbium0002012", "cChaseOrbium0002013", "cChaseOrbium0002014", "cChaseOrbium0003010",
        "cChaseOrbium0003020", "cChaseOrbium0003030", "cChaseOrbium0004010", "cChaseOrbium0004011",
        "cChaseOrbium0004012", "cChaseOrbium0004013", "cChaseOrbium0005010", "cChaseOrbium0005011",
        "cChaseOrbium0005012", "cChaseOrbium0005013", "cChaseOrbium0006010", "cChaseOrbium0006011",
        "cChaseOrbium0006100", "cChaseOrbium0007010", "cChaseOrbium0007011", "cChaseOrbium0007012",
        "cChaseOrbium0008010", "cChaseOrbium0008011", "cChaseOrbium0008012", "cChaseOrbium0008100",
        "cChaseOrbium0009010", "cChaseOrbium0009011", "cChaseOrbium0010010", "cChaseOrbium0010011",
        "cChaseOrbium0011010", "cChaseOrbium0011011", "cChaseOrbium0011012", "cChaseOrbium0011013",
        "cChaseOrbium0012010", "cChaseOrbium0013010", "cChaseOrbium1001010", "cChaseOrbium1002010",
        "cChaseOrbium1003010", "cChaseOrbium1004010", "cChaseBulletH001",    "cChaseBulletH002"};
    // The enemy and boss types' own templates, so that each is loaded again when it is next made: a duel between
    // two chases of a mission (or a continue) releases the bundles under them while their loaded flags stay.
    static void unloadTypes();
    // Registers the id and runs the static preload of "Tovrin1.Chase.cChaseEnemyNNN" when it is registered.
    static void PreloadEnemy(int32_t id);
    // Runs the static unload of "Tovrin1.Chase.cChaseEnemyNNN" when it is registered (a boss releasing the type it
    // called, as it loaded it, by number).
    static void UnloadEnemy(int32_t id);
    // The object of enemy type `id` (class "Tovrin1.Chase.cChaseEnemyNNN", a registered chase-object class with a
    // constructor taking the stage object), or null when there is no such class.
    static Ref<cChaseEnemy> CreateEnemy(int32_t id, const Obj<TavroEngine::GameObject>& obj, bool always = false);
    // A boss ("BOSSnnn" kinds, class "Tovrin1.Chase.cChaseBossNNN") or escort of a kind; null otherwise.
    static Ref<cChaseEnemy> CreateBoss(eItemKind kind, const Obj<TavroEngine::GameObject>& obj);
    // Hides (or shows) the stage's boss mark (used when a boss class is missing).
    static void SetLockOnVisible(const Obj<TavroEngine::GameObject>& obj, bool val);
    // Launches the third limit burst from the player; obj is the stage manager's object.
    static void FireLimitBurst(int32_t level, const Obj<TavroEngine::GameObject>& obj);
    static Obj<TavroEngine::GameObject> GetGlowtideObject() { return m_GlowtideOrg; }
    // A won stage: buffs end, the best limit burst is kept, every enemy (and the boss of a boss mission) fades out
    // white and every projectile goes.
    static void SetMissionClear(cMakeMap& mm);
    static TavroEngine::Vector3 GetColliderCenter(const Obj<TavroEngine::GameObject>& obj);

    // ---- construction ----
    cChaseEnemy();
    // The form every derived class uses: stage root `obj` (the stage manager's root when null).
    explicit cChaseEnemy(const Obj<TavroEngine::GameObject>& obj);
    ~cChaseEnemy() override;

    // ---- the virtual operations ----
    // Boss form (with gauge slot) and enemy form of entry; the base enters nothing.
    virtual Obj<TavroEngine::GameObject> EntryEnemy(const Obj<TavroEngine::Transform>& parent, eItemKind kind,
                                                    int32_t posX, bool group, int32_t delay, int32_t target,
                                                    int32_t slot);
    virtual Obj<TavroEngine::GameObject> EntryEnemy(const Obj<TavroEngine::Transform>& parent, eItemKind kind,
                                                    int32_t posX, bool group, int32_t delay,
                                                    std::span<const int32_t> target);
    // The common per-frame work; px is the player's lateral position, pz 20.
    virtual void UpdateEnemy(float px, float pz);
    virtual bool IsSliding() const { return false; }
    virtual bool IsJumping() const { return false; }
    // The base reflection: a flash between the player and the object, and the object cannot be reflected again.
    // Without the flash's template, the player, the control object or the object it ends there and the reflector
    // stays; the overrides then do nothing further (ReflectBase).
    virtual void SetReflect(bool wep);
    virtual Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>&, float, float, float) {
        return nullptr;
    }
    // The type's reaction to damage; the base reports it to the target mark.
    virtual void ExecDamage(int64_t damageValue, int32_t flag);
    virtual void HitSignal(const Obj<cChaseCollision>&) {}
    // The stage dropped this projectile from its list (its object is gone, by its own end or from outside); a
    // projectile that counts itself with its boss lets go of that count here.
    virtual void BulletDropped() {}
    // The type's own step (its m_Eai) for the traces of the types that have one; -1 for the others.
    virtual int32_t TraceEai() const { return -1; }

    // ---- damage ----
    // A hit by collision: enemies take it here, bosses and escorts hand it to their boss behaviour.
    void ExecuteDamage(const Obj<cChaseCollision>& cc);
    // One attack applied directly (skills, wall attack, ailment ticks).
    void ExecuteDamage(const Obj<cChaseAttackInfo>& cai, bool hitEffect, bool calcDamageType, int32_t flag);
    bool CheckDamageNG(const Obj<cChaseAttackInfo>& cai) const;
    void AddThundaDamage(int32_t value);
    // Ailment infection by a bio hit: 0 not such a hit, 1 it failed, 2 it took.
    int32_t CheckIll(const Obj<cChaseAttackInfo>& cai);
    // One tick of ailment damage with `obj` as the attacking object.
    void AddIllAttack(const Obj<TavroEngine::GameObject>& obj, int32_t slipIdx);
    void SetHitEffect(const Obj<TavroEngine::GameObject>& emitter, float bodyRadius, const Obj<cChaseAttackInfo>& cai,
                      bool isBoss, float attributeEffect);
    TavroEngine::Vector3 GetEmitterPos(const Obj<TavroEngine::GameObject>& emitter);

    // ---- lock-on ----
    void SetVisibleLockOn(bool f);
    bool IsLockOn() const;
    void UpdateLockOn();
    void DestroyLockOn();

    // ---- control node, single hits, sounds ----
    // m_ObjControl = the first node under m_Object (itself first) whose name begins with "control".
    void GetObjControl();
    void SetCollisionSingleHit(bool val);
    // A one-shot sound of the object plays (looping sources do not count).
    bool IsAudioPlaying() const;

    // ---- collisions, rendering ----
    void SetCollision2D(bool val);
    int32_t CountCollision2D() const;
    int32_t CountCollision2D0() const;
    bool IsChild(const Obj<TavroEngine::GameObject>& obj) const;
    void SetShadowRate(float rate);
    void MeshDisp(bool val);
    void EffStop();
    void GetBounds(TavroEngine::Vector3& min, TavroEngine::Vector3& max) const;

    // ---- wall attack ----
    void UpdateWallAttack();
    void AddWallAttackEffect(const Obj<TavroEngine::GameObject>& objOrg, bool doDamage, bool first);
    void SetWallAttackEffect(int32_t id);
    // The spark row of a kind (robot S 0, robot M 1, animal S 2, animal M 3), -1 for none.
    static int32_t WallAttackEffectRow(eItemKind kind, bool isBoss);

    // ---- death, drops, glowtide ----
    void ExecDead();
    void DropItem();
    void DropStream(int32_t index);
    void EmitGlowtide(const Obj<TavroEngine::GameObject>& emitter, const TavroEngine::Vector3& offset, int32_t num,
                      float hp);
    void EmitGlowtide(const Obj<TavroEngine::GameObject>& emitter, float yAdd, int32_t num, float hp);
    // The gauge points each of the particles of one emission carries (empty: none emitted).
    std::vector<int32_t> GlowtideShares(int32_t num, float hp) const;
    void SeSuccession();
    void SetEnemyFadeOut(const Ref<cChaseEnemy>& enemy);

    // ---- gimmicks ----
    bool checkThroughGimmicks();
    void getNearGimmick();
    bool checkThroughGimmick(const Obj<TavroEngine::Transform>& gimmickTrans,
                             const Obj<TavroEngine::Transform>& objTrans);
    void getGimmickTrans(int32_t arrayNum, const Obj<TavroEngine::GameObject>& road);

    // ---- accessors ----
    int64_t get_LastDamageValue() const { return m_LastDamageValue; }
    void set_LastDamageValue(int64_t v) { m_LastDamageValue = v; }
    eEffectType get_DamageType() const { return m_DamageType; }
    void set_DamageType(eEffectType v) { m_DamageType = v; }
    // The same field under its second property name.
    eEffectType get_damageType() const { return m_DamageType; }
    void set_damageType(eEffectType v) { m_DamageType = v; }
    int32_t get_IllSize() const { return m_IllSize; }
    void set_IllSize(int32_t v) { m_IllSize = v; }
    float get_Mass() const;
    int32_t get_Target() const { return m_Target; }
    int64_t CurrentHP() const { return m_HP; }
    int64_t get_MaxHP() const { return m_MaxHP; }
    bool get_Disappear() const { return m_Disappear; }
    Obj<cChaseMove2D> get_Move2D() const { return m_Move2D; }
    Obj<TavroEngine::GameObject> get_Collision2D() const { return m_Collision2D; }
    float get_Collision2DRadius() const { return m_Collision2DRadius; }
    float get_Collision2DHeight() const { return m_Collision2DHeight; }
    float get_BossDistanceOffset() const { return m_BossDistanceOffset; }
    void set_BossDistanceOffset(float v) { m_BossDistanceOffset = v; }
    Obj<TavroEngine::GameObject> get_LockOnObj() const { return m_LockOnObj; }
    Obj<TavroEngine::GameObject> get_LockOnBossObj() const { return m_LockOnBossObj; }
    int32_t get_DataIndex() const { return m_DataIndex; }
    void set_DataIndex(int32_t v) { m_DataIndex = v; }
    int32_t get_GroupIndex() const { return m_GroupIndex; }
    void set_GroupIndex(int32_t v) { m_GroupIndex = v; }
    bool get_Targeted() const { return m_Targeted; }
    void set_Targeted(bool v) { m_Targeted = v; }
    bool get_Freezed() const { return m_WallAttacked || m_FreezeCount > 0; }
    float get_FreezeCount() const { return m_FreezeCancel ? 0.0f : m_FreezeCount; }
    bool get_FreezeCancel() const { return m_FreezeCancel; }
    void set_FreezeCancel(bool v) { m_FreezeCancel = v; }
    float get_SuctionCount() const { return m_SuctionCancel ? 0.0f : m_SuctionCount; }
    bool get_SuctionCancel() const { return m_SuctionCancel; }
    void set_SuctionCancel(bool v) { m_SuctionCancel = v; }
    bool get_QuakeCancel() const { return m_QuakeCancel; }
    void set_QuakeCancel(bool v) { m_QuakeCancel = v; }
    bool get_QuakeIgnoreCollision2D() const { return m_QuakeIgnoreCollision2D; }
    void set_QuakeIgnoreCollision2D(bool v) { m_QuakeIgnoreCollision2D = v; }
    bool IsEarth() const { return m_Earth; }
    Obj<TavroEngine::GameObject> GetObject() const { return m_Object; }
    Obj<TavroEngine::GameObject> GetControlObject() const { return m_ObjControl; }
    Obj<TavroEngine::GameObject> GetEmitter() const { return m_Emitter; }
    Obj<TavroEngine::GameObject> GetShadow() const { return m_ShadowObj; }
    eCauseOfDeath GetCauseOfDeath() const { return m_CauseOfDeath; }
    // False exactly in AI_STATE_NONE, AI_STATE_DEAD and AI_STATE_KILL.
    bool IsAlive() const;
    // True for the flying types 4, 5, 6, 11 and 12.
    bool IsFlyType() const;

    // ---- instance fields (declaration order of the model) ----
    int32_t Sno = 0;
    float ENEMY_LIFE_TIME = 50.0f;
    float m_Age = 0;
    float m_PeakburstDistance = 150.0f;
    int32_t m_EnemyId = 0;
    eAIType m_Type = eAIType::AI_NONE;
    eAIType m_TypeOld = eAIType::AI_NONE;
    eAIState m_State = eAIState::AI_STATE_NONE;
    eItemKind m_Kind = eItemKind::NONE;
    bool m_Earth = true;
    Obj<TavroEngine::GameObject> m_MakeMapObject;
    Obj<cMakeMap> m_MakeMap;
    eCauseOfDeath m_CauseOfDeath = eCauseOfDeath::NOTHING;
    float m_Course = 0;
    bool m_Invincible = false;
    int64_t m_Defense = 0;
    const Tovrin1::GM::cDefenceParam* m_DefenceParam = nullptr;
    float m_BodyRadius = 0.5f;
    float m_Alpha = 0;
    Obj<TavroEngine::GameObject> m_Object;
    Obj<TavroEngine::GameObject> m_ObjControl;
    Obj<TavroEngine::GameObject> m_Emitter;
    Obj<TavroEngine::GameObject> m_ShadowObj;
    Obj<TavroEngine::GameObject> m_WallAttachR;
    Obj<TavroEngine::GameObject> m_WallAttachL;
    Obj<TavroEngine::GameObject> m_Signal;
    float m_Xold = 0;
    float m_X = 0;
    float m_Y = 0;
    float m_Z = 10000.0f;
    float m_Xadd = 0;
    float m_side = 0;
    float m_WaitCount = 0;
    Obj<cChaseCollision> m_Collision;
    bool m_Running = false;
    bool m_IsGroup = false;
    float m_AppearWait = 0;
    bool m_IsVisible = true;
    std::vector<Obj<cChaseCollision>> m_ScanCollision;
    Obj<TavroEngine::AudioSource> m_RunSePlayer;
    eStageParamKind m_LastDamageKind = eStageParamKind(0);
    Obj<TavroEngine::GameObject> m_Collision2D;
    float m_Collision2DRadius = 1.0f;
    float m_Collision2DHeight = 1.0f;
    Obj<TavroEngine::Rigidbody2D> m_Rigidbody2D;
    std::vector<Obj<TavroEngine::Collider2D>> m_Collider2D;
    Obj<cChaseMove2D> m_Move2D;
    int64_t m_HP = 0;
    int64_t m_MaxHP = 0;
    bool m_Disappear = false;
    Obj<cChaseShadow> m_Shadow;
    float m_ShadowRateYmin = 0;
    float m_ShadowRateYmax = 0;
    Obj<TavroEngine::GameObject> m_LockOnObj;
    Obj<TavroEngine::GameObject> m_LockOnBossObj;
    Obj<TavroEngine::GameObject> m_GoalMark;
    Obj<TavroEngine::GameObject> m_RareMark;
    Obj<TavroEngine::GameObject> m_Body;
    TavroEngine::Vector3 m_LockOnOffset;
    bool m_LockOnOk = false;
    bool m_LockOnVis = false;
    bool m_LastLockOn = false;
    int32_t m_LockOnVisCount = 0;
    int32_t m_Target = 0;
    int32_t m_SubInfo = 0;
    Obj<TavroEngine::Transform> m_TargetTrans;
    Obj<TavroEngine::Transform> m_DummyTrans;
    // Kept for the derived types and stored objects that carry them; nothing here reads them.
    Obj<TavroEngine::Material> m_DummyMat;
    std::vector<Ref<System::Object>> m_Shaders;
    float m_LastAlpha = 0;
    bool m_Swaped = false;
    float m_BossDistanceOffset = 0;
    int32_t m_DataIndex = -1;
    int32_t m_GroupIndex = -1;
    bool m_Targeted = false;
    // A stunned boss (its behaviour sets it while the stun lasts).
    bool m_Unconscious = false;
    float m_OrbiumHitOffsetY = 0;
    TavroEngine::Vector3 m_beforePosition;
    int32_t m_roadIndexMem = -1;
    // Fence gimmicks of the previous, current and next road part; empty until the first test.
    std::vector<std::array<Obj<TavroEngine::Transform>, GIMMICK_MAX_IN_ROAD>> m_nearGimmickTrans;
    bool m_enableHitFence = true;
    bool m_enableHitGate = true;
    std::array<int32_t, 4> m_ThundaId{-1, -1, -1, -1};
    bool m_FreezeCancel = false;
    float m_FreezeCount = 0;
    bool m_SuctionCancel = false;
    float m_SuctionCount = 0;
    bool m_QuakeCancel = false;
    bool m_QuakeIgnoreCollision2D = false;
    float WALL_ATTACK_INTERVAL = 0.2f;
    float WALL_ATTACK_TIME = 0.2f;
    float m_WallAttackRadius = 0.2f;
    float m_WallAttackLimit = 5.0f;
    bool m_WallAttacked = false;
    bool m_WallAttackHit = false;
    float m_WallAttackCount = 0;
    float m_WallAttackInterval = 0;
    float m_WallAttackOfsX1 = 0;
    float m_WallAttackOfsX2 = 0;
    float m_WallAttackOfsZ = 0;
    float m_WallAttackTime = 0;
    float m_WallAttackTimeMax = 0;
    bool m_WallAttackBoss = false;
    bool m_RarePop = false;
    std::shared_ptr<cRareDropParam> m_RareDropParam = std::make_shared<cRareDropParam>();
    // The two panels of each dropped slot: the first keeps this object and calls DropStream back when its wait has
    // run out, the second only shows the drop.
    std::array<Ref<cRareDropPanel>, 2> m_RareDropPanel1;
    std::array<Ref<cRareDropPanel>, 2> m_RareDropPanel2;
    // The wall attack's sound player (none is kept by the common object; a type may keep one here).
    Obj<TavroEngine::AudioSource> m_WallAttackAS;
    bool m_ForceEnd = false;
    eEffectType m_DamageType = eEffectType::NORMAL;
    int32_t m_IllSize = 0;
    int64_t m_LastDamageValue = 0;
    // Frames this object was stepped through the base update, for the stage's tests.
    int32_t m_UpdateCount = 0;

    // The defence the enemy takes (the boss's for a kind, else the enemy id's); a boss that enters enemies of its
    // own calls it as the factory does.
    void SetupAttribute(eItemKind kind, int32_t id);

protected:
    // The base reflection's steps: true when they all ran (the flash shown, the reflector gone).
    bool ReflectBase();

    // The common entry every enemy type runs after instantiating its prefab into m_Object.
    void SetEntry(int32_t delay, const std::string& targetName);
    void SetEntry(int32_t delay, const std::string& targetName, float radius, float height);
    void SetEntry(int32_t delay, const std::string& targetName, const TavroEngine::Vector3& offset);
    void SetEntry(int32_t delay, const std::string& targetName, const TavroEngine::Vector3& offset, float radius,
                  float height, bool deleteGauge);
    // Ages the object; true: stop this frame's update (not racing, or removed).
    bool UpdateAge();
    static float GetDeltaTime();
    void MoveXZ(float targetX, float targetZ, float range, float speedX, float speedZ);
    void StopSuicide();
    bool CheckCollisionOff();

    void SetCollision(bool val);
    void RemoveCollision();
    void SetCollisionAttack();
    void SetCollisionOn();
    void SetScanCollision();
    void DestroyCollision();
    void SetupShadow(const Obj<TavroEngine::GameObject>& obj);
    void SetRenderer(bool val);
    void SetupBossCollision(const Obj<TavroEngine::GameObject>& targetObj, float radius, float length,
                            const TavroEngine::Vector3& offset, int32_t slot);
    void SetupWallAttachNode();

    void SetupAlphaShader(const std::string& dummyName, const std::string& targetName);
    void SetAlpha(float alpha);
    // The body's fades (below the body node): in (true) or out (false, the enemy going: no marks, no 2D body).
    void SetFadeIn(bool val);
    // The body's fades out to white in 0.07 s.
    void SetFadeWhite();
    // The same over every active fade of the whole object, for the types whose every part fades (the body node
    // must exist; a fade-out still marks the enemy going without the object). `effects`: the active effect fades
    // stop with a fade-out and run again with a fade-in. A part switched off at the call is left as it is, so one
    // the behaviour shows later appears with its own fade, not one already run.
    void FadeWholeModel(bool val, bool effects);
    // Every active fade of the whole object out to white in 0.07 s (one already started starts again);
    // `stopEffects` stops every active effect fade too.
    void WhiteFadeWholeModel(bool stopEffects);
    // A fade-out's start: the enemy is going (m_Disappear), its marks hidden and its 2D body off.
    void BeginDisappear();
    // The pieces of those: every fade below `root` (none for null; inactive parts only when asked) started in or
    // out, or out to white; every active effect fade below it stopped or let run.
    static void StartFades(const Obj<TavroEngine::GameObject>& root, bool in, bool includeInactive);
    static void StartWhiteFades(const Obj<TavroEngine::GameObject>& root, bool includeInactive);
    static void StopEffectFades(const Obj<TavroEngine::GameObject>& root, bool stop);
    void UpdateLockOnBoss(float limitZ);

    // Count of material swaps (fading), for tests of the swap rule.
    int32_t m_SwapCount = 0;

private:
    // A percentage chance from the stage's parameter `kind` (true at once when `always`; false without the stage's
    // parameters). Kept for the types whose entries roll such chances; no common step rolls one.
    static bool Lottery(eStageParamKind kind, bool always);
    void SetEntrySub(int32_t delay, const std::string& targetName, const TavroEngine::Vector3& offset, float radius,
                     float height, bool deleteGauge);
    void SetBodyObject(const Obj<TavroEngine::Transform>& body, const TavroEngine::Vector3& offset);
    // Entry's shared steps: the target mark made for `node` (body node, offset, state, first gauge and visibility;
    // logged when the race view gave none), and the end of entry (render counters, wall nodes, info, target).
    void AttachMark(const Obj<TavroEngine::Transform>& node, const TavroEngine::Vector3& offset, bool visible);
    void FinishEntry();
    void AddEnemyInfo();
    void SwapMaterial();
    // True when `kind` names a boss ("BOSS...") or an escort ("ESCORT...").
    static bool IsBossKind(eItemKind kind);
};

} // namespace Tovrin1::Chase
