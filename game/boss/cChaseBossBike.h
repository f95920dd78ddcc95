#pragma once

// The bike bosses' entity (001 and 002; the blade riders 003 and 004 add a hand and copies on the same steps): the
// chase object the stage holds as its boss. It loads and instantiates the boss prefab (a rider and a bike), wires the
// prefab's parts into the chase-object frame (emitter, signal, body, tyres, shadow, the 2D body and lock-on marks),
// takes over its behaviour's position every frame, spins the tyres, and turns the bike's contacts with course walls
// into slides and jumps. The behaviour (the class's Beh) owns the movement and the attacks. A boss's entity is the
// class of its number over this template (cChaseBoss001.h, types/).
//
// The stage makes it through cChaseEnemy::CreateBoss by its class name, enters it once with EntryEnemy and calls
// UpdateEnemy every frame while its object exists; IsSliding and IsJumping give the boss's handle value. Main
// thread only.

#include "game/chase/enemy/cChaseEnemy.h"

namespace TavroEngine {
class MeshRenderer;
}

class cBossBehaviour;

namespace Tovrin1::Chase {

// T: the entity class (its statics kNumber, kEntryLog naming it in errors, and its entry line: kEntryInfo, or
// EntryInfo(parent, kind, slot), or none); Beh: the boss's behaviour class. Optional markers of T:
//   kGoodWallVariant  slides on "GoodWall" and ignores "SlideWall" (019, the number-less shape)
//   kOwnNames         its BikePart names every part it takes; the standard names are passed over (019, the shape)
//   kEngineLoop       the engine loop started at the control object once it is found (019, the shape)
//   kNoTyres          no tyre parts and no tyre spin (021)
//   kBehaviourTyres   the behaviour keeps the tyre angle; the entity only advances it (057)
//   kBehaviourIsBeh   the boss behaviour is the typed behaviour, not searched for (057)
//   kBareShape        the number-less shape (cChaseBoss.h): no defence, typed behaviour, 2D body, mass, distance
//                     offset, enemy update, lock-on or tyres, and only the behaviour's x taken over
template <class T, class Beh> class cChaseBossBikeOf : public cChaseEnemy {
    static constexpr bool kBare = requires { T::kBareShape; };

public:
    static constexpr float BOSS_MASS = 2.0f;
    static constexpr float JUMP_WAIT_TIME = 0.5f;
    static constexpr float SLIDE_WAIT_TIME1 = 1.1f;
    static constexpr float TireRadius = 0.6f;
    static constexpr float RADIAN2DEGREE = 57.29576f;
    // The tyres' turn per update, whatever the frame time.
    static constexpr float TIRE_STEP = 19.098587f;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_Enemy01Org;
    // The copy prefab of the bosses that split into copies (003, 004); none for the others.
    static inline Obj<TavroEngine::GameObject> m_Enemy02Org;
    static void preload();
    static void unload();

    cChaseBossBikeOf();
    explicit cChaseBossBikeOf(const Obj<TavroEngine::GameObject>& obj);
    ~cChaseBossBikeOf() override;

    Obj<TavroEngine::GameObject> EntryEnemy(const Obj<TavroEngine::Transform>& parent, eItemKind kind, int32_t posX,
                                            bool group, int32_t delay, int32_t target, int32_t slot) override;
    using cChaseEnemy::EntryEnemy;
    void UpdateEnemy(float px, float pz) override;
    bool IsSliding() const override { return m_SlideCountWait1 > 0; }
    bool IsJumping() const override { return m_JumpCountWait1 > 0; }
    void UpdateA(float, float) {}

    bool m_BigJump = false;
    float m_SlideCountWait1 = 0;
    float m_JumpCountWait1 = 0;
    Obj<TavroEngine::MeshRenderer> m_ChaseBossShadow;
    Obj<TavroEngine::GameObject> m_body;
    Obj<TavroEngine::GameObject> m_FrontTireObj;
    Obj<TavroEngine::GameObject> m_RearTireObj;
    Obj<cBossBehaviour> m_Behaviour;
    Obj<Beh> m_Beh;
    float m_TireAngle = 0;
    // The blade riders' hand (the part their behaviour's RIGHT_HAND names); none for the other bikes.
    Obj<TavroEngine::GameObject> m_RightHandObj;
    Obj<TavroEngine::GameObject> get_RightHand() const { return m_RightHandObj; }
    // A copy's 2D body goes with it.
    void DestroyCollision2D() { DestroyCollision(); }

    // The tyre spin of one update (public for the table test of the angles).
    void SpinTires();
    // The prefab part names of the behaviour's body and tyres; false for a behaviour that names none.
    bool BodyName(const System::String& name) const;
    bool TireName(const System::String& name, bool front) const;
    // The fence-contact walk over the stage's boss contacts of this frame, then the slide and jump timers.
    void FenceContacts();
    void Timers();
    // A clone of org at part's place, made its child (the slide effect, the tail lamps).
    static Obj<TavroEngine::GameObject> CloneUnder(const Obj<TavroEngine::GameObject>& org,
                                                   const Obj<TavroEngine::GameObject>& part);
};

// The tail lamps of the bikes that name their own parts (019 and the number-less shape): "body" is the jump effect's
// part and each "body_core" part gets a clone of the class's tail-lamp template (none when it did not load). T is the
// entity class, on the bike frame.
template <class T> class cChaseBossTailLampsOf {
public:
    static constexpr const char* TAIL_LAMP =
        "Assets/ABResources/Chase/Effect/EnemyBikeLight/Eff_Enemy_TailLamp_00.prefab";
    static inline Obj<TavroEngine::GameObject> m_Eff_Enemy_TailLamp_00Org;
    static void PreloadMore();
    static void UnloadMore();
    // The body and lamp steps of the name walk; true when the name was one of the two.
    bool BodyAndLamp(const Obj<TavroEngine::GameObject>& part, const System::String& name);
};

} // namespace Tovrin1::Chase
