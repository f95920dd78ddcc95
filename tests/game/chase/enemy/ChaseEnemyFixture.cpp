/*
 * Builds enemy, sound and effect prefabs in code, registers them as loaded assets under their
 * content paths, and plays a chase stage with them one frame at a time. A test goes from SetUp to
 * StartRace, which builds the stage and registers the prefabs, then Enter puts enemies on the
 * course, Frame advances the game and TraceFrame writes down what it sees. CompareGolden finally
 * holds the collected lines against a stored text file, so everything that feeds the trace has to
 * repeat exactly from run to run. The built prefabs gather in m_Templates and the native audio
 * clips in s_Clips, and TearDown lets go of both. Registration order matters in places: several
 * steps change the prefab that was appended last, or load one by its path.
 */
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"
#include "tests/game/chase/enemy/EnemyAnimators.h"
#include "tests/game/chase/enemy/RiderPrefabs.h"

#include "engine/animation/animator/AnimatorManager.h"
#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/api/Audio.h"
#include "engine/core/math/Rand.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/chase/enemybehaviours/mbChaseEnemy004.h"
#include "game/chase/enemybehaviours/mbChaseEnemy011.h"
#include "game/chase/enemybehaviours/mbChaseEnemy012.h"
#include "game/chase/enemybehaviours/mbChaseEnemy017.h"
#include "game/chase/enemybehaviours/mbChaseEnemy020.h"
#include "game/chase/enemybehaviours/mbChaseEnemy022.h"
#include "game/chase/enemybehaviours/mbChaseEnemy023.h"
#include "game/chase/enemybehaviours/mbChaseEnemy028.h"
#include "game/chase/enemybehaviours/mbChaseEnemy029.h"
#include "game/chase/enemybehaviours/mbChaseEnemy030.h"
#include "game/chase/enemybehaviours/mbChaseEnemy031.h"
#include "game/chase/enemybehaviours/mbChaseEnemy032.h"
#include "game/chase/enemybehaviours/mbChaseEnemy033.h"
#include "game/chase/enemybehaviours/mbChaseEnemy034.h"
#include "game/chase/enemybehaviours/mbChaseEnemy046.h"
#include "game/chase/enemybehaviours/mbChaseEnemy047.h"
#include "game/chase/enemybehaviours/mbChaseEnemy052.h"
#include "game/chase/enemy/types/cChaseEnemy068.h"
#include "game/chase/enemybehaviours/mbChaseEnemy056.h"
#include "game/chase/enemybehaviours/mbChaseEnemy057.h"
#include "game/chase/enemybehaviours/mbChaseEnemy058.h"
#include "game/chase/enemybehaviours/mbChaseEnemy060.h"
#include "game/chase/enemybehaviours/mbChaseEnemy064.h"
#include "game/chase/enemybehaviours/mbChaseEnemy065.h"
#include "game/chase/enemybehaviours/mbChaseEnemy068.h"
#include "game/chase/enemybehaviours/mbChaseEnemy080.h"
#include "game/chase/enemybehaviours/mbChaseEnemy084.h"
#include "game/chase/enemybehaviours/mbChaseEnemyHolders.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRunners.h"
#include "game/chase/enemybehaviours/mbChaseEnemySaucers.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/mbChaseCourseBehaviours.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"
#include "game/effects/MaterialEffects.h"
#include "game/sys/cResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <type_traits>

namespace ChaseStageTests {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::eItemKind;

namespace {

// The sound sink captures nothing, so it reaches the running fixture through this pointer. SetUp
// sets it and TearDown sets it back to null, which the sink checks before it writes.
ChaseEnemyTest* s_Current = nullptr;
// The clips of the code-built clip lists, destroyed with the templates.
std::vector<int32_t> s_Clips;

// The local position is zeroed after the parenting, so the child sits exactly on its parent
// wherever that stands, for example at y = -2000 below a template root. Callers that want an
// offset set it on the returned object afterwards, as withHead does. The parent must be alive, as
// its transform is read at once.
Obj<GameObject> Child(const Obj<GameObject>& parent, const char16_t* name) {
    const Obj<GameObject> o = GameObject::Create(name);
    o->transform()->set_parent(parent->transform());
    o->transform()->set_localPosition(Vector3());
    return o;
}

// Each call makes a new material from an inline shader whose single property is a white _Color.
// Two renderers built here therefore never share a material, and a colour set on one leaves the
// other as it was.
void Renderer(const Obj<GameObject>& o) {
    o->AddComponent<TavroEngine::MeshRenderer>()->set_sharedMaterial(TavroEngine::Material::Create(
        System::String(u"Shader \"Test/Enemy\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) } "
                       u"SubShader { Pass { Color [_Color] } } }")));
}

// Every game object under root becomes an asset (or a scene object again).
void MarkPersistent(const Obj<GameObject>& root, bool persistent) {
    // A game object has exactly one transform, so collecting the transforms reaches each node
    // once. The argument true takes in inactive nodes, which is needed because the callers often
    // mark a root that is still switched off.
    const auto all = root->GetComponentsInChildren<TavroEngine::Transform>(true);
    // The flag lives on the native object, so the script handle is turned into its instance id and
    // looked up again. An id that no longer resolves to a game object is passed over.
    for (int32_t i = 0; i < all->Length(); ++i)
        if (auto* native =
                dynamic_object_cast<::GameObject>(::Object::IDToPointer((*all)[i]->gameObject()->GetInstanceID())))
            native->SetIsPersistent(persistent);
}

// The path serves both as the name of the registered set and as the key of its one asset. ClipList
// and AttackBox depend on this, since they load a prefab back by the same string.
void Register(const std::string& path, const Obj<GameObject>& root) {
    Tovrin1::Sys::cResources::RegistLoadedAssets(path, {{path, root}});
}

// RegisterAll passes these to Template by path alone, so they get its default arguments. An effect
// that has to hurt is registered by a call of its own that passes true for hurts. KnockHitCopy
// looks for a copy of the Eff_KnockHit_Demo_00 entry, so renaming that file here breaks the
// search.
const char* kEffectTemplates[] = {
    "Assets/ABResources/Chase/Effect/Hit/Eff_Hit_Demo_00.prefab",
    "Assets/ABResources/Chase/Effect/Hit/Eff_KnockHit_Demo_00.prefab",
    "Assets/ABResources/Chase/Effect/Hit/Eff_Hit_BigType_00.prefab",
    "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_RobotEnemyFadeIn_S_00.prefab",
    "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_RobotEnemyFadeOut_S_00.prefab",
    "Assets/ABResources/Chase/Effect/Enemy/Eff_Enemy_in_00.prefab",
    "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne001_001/Eff_ne001_001_ThunderBallStart_00.prefab",
    // Type 004 and the types on the common frame.
    "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_RobotEnemyFadeOut_M_00.prefab",
    "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab",
    "Assets/ABResources/Chase/Effect/Vortane/Eff_HeliAttack_MuzzleFlash_00.prefab",
    "Assets/ABResources/Chase/Effect/Vortane/Eff_HeliAttackSpot_00.prefab",
    "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne002_001/Eff_ne002_001_MuzzleFlash_00.prefab",
    "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne002_001/Eff_ne002_001_DestructMark_00.prefab",
    "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne006_001/Eff_en006_001_DrillAttack_00.prefab",
    "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne006_001/Eff_en006_001_TyphoonAttack_00.prefab",
    "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne007_001/Eff_ne007_001_FadeIn_00.prefab",
    "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne007_001/Eff_ne007_001_WarningArea_00.prefab",
    "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne007_001/Eff_ne007_001_FootSmoke_00.prefab",
    "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeIn_M_00.prefab",
    "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab",
    "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne008_001/Eff_ne008_001_WarpIce_MuzzleFlare_00.prefab",
    "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne008_001/Eff_ne008_001_WarpIce_Hit_00.prefab",
    "Assets/ABResources/Chase/Effect/Enemy/Eff_Enemy_out_00.prefab",
    "Assets/ABResources/Chase/Effect/Enemy/Eff_Enemy002_Attack_00.prefab",
};

} // namespace

// The base SetUp runs first, so what it prepares is there before this fixture adds its own seed
// and sound sink. StartRace, which registers the prefabs, is left to the test.
void ChaseEnemyTest::SetUp() {
    ChaseStageTest::SetUp();
    s_Current = this;
    // A fixed seed makes the random draws repeat from run to run. Without it the positions and
    // attack choices that depend on chance would shift, and a trace could not be compared with a
    // stored one.
    GetScriptingRand().SetSeed(20261219);
    // The sink only gathers names. They stay in soundsThisFrame until TraceFrame prints and clears
    // them, so a test that plays several frames between two traces finds all their sounds in one
    // line.
    Tovrin1::Chase::ChaseSoundTrace::sink = [](std::string_view name) {
        if (s_Current != nullptr)
            s_Current->soundsThisFrame.emplace_back(name);
    };
}

// Undoes SetUp in reverse: the sink goes first, so no sound is written into a fixture that is
// coming apart, and the base TearDown goes last, after the prefabs, clips and class statics have
// been let go.
void ChaseEnemyTest::TearDown() {
    Tovrin1::Chase::ChaseSoundTrace::sink = nullptr;
    // The templates turn back from assets into scene objects while their handles are still held.
    // Clearing m_Templates first would leave nothing to walk here, and the objects would stay
    // marked as assets.
    for (const Obj<GameObject>& t : m_Templates)
        if (t != nullptr)
            MarkPersistent(t, false);
    m_Templates.clear();
    // The clips are native objects outside the prefab trees, so the loop above doesn't reach them.
    // The list holds ids rather than pointers: a clip that is already gone resolves to null and is
    // skipped instead of being destroyed twice.
    for (const int32_t id : s_Clips)
        if (::Object* clip = ::Object::IDToPointer(id))
            DestroyObjectImmediate(clip);
    s_Clips.clear();
    // The enemy classes and the riders keep statics that outlive one test. They are released here
    // so that the next test loads its own prefabs instead of holding on to those of this one.
    cChaseEnemy::unloadAll();
    UnloadRiders();
    s_Current = nullptr;
    ChaseStageTest::TearDown();
}

// Finds a knock-hit effect in play by the "(Clone)" suffix that instantiating adds to a name, so
// the registered template itself doesn't match. With several copies the last one in the search
// order is returned, and with none the result is null.
Obj<GameObject> ChaseEnemyTest::KnockHitCopy() {
    const auto all = TavroEngine::Object::FindObjectsOfType<GameObject>();
    Obj<GameObject> found;
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->name() == System::String(u"Eff_KnockHit_Demo_00(Clone)"))
            found = (*all)[i];
    return found;
}

// Builds one effect prefab and registers it under its path. With control false there is no
// "control" node, and then hurts and part have no effect either. The two are independent: hurts
// adds a "col" trigger sphere with a cChaseCollision, while part adds a named node scaled to 2
// that gets no collider here. The returned root is already an asset, so a caller that adds to it
// takes the persistent mark off first and sets it again afterwards.
Obj<GameObject> ChaseEnemyTest::Template(const std::string& path, bool hurts, bool control, const char16_t* part) {
    // Cuts the bare file name out of the path. In "a/Eff.prefab" the slash is at 1 and the dot at
    // 5, so the cut starts at 2 and takes 5 - 1 - 1 = 3 characters, "Eff". The path needs a slash
    // and, after it, a dot.
    const std::string name = path.substr(path.rfind('/') + 1, path.rfind('.') - path.rfind('/') - 1);
    const Obj<GameObject> root = GameObject::Create(System::String::FromUTF8(name));
    // The root stays off while its parts are added, so that no component wakes up in a half-built
    // tree.
    root->SetActive(false);
    // Parks the template 2000 units below the origin, away from what plays near it.
    root->transform()->set_position(Vector3(0, -2000, 0));
    if (control) {
        const Obj<GameObject> c = Child(root, u"control");
        if (hurts) {
            const Obj<GameObject> col = Child(c, u"col");
            col->AddComponent<TavroEngine::SphereCollider>()->set_isTrigger(true);
            col->AddComponent<cChaseCollision>();
        }
        if (part != nullptr)
            Child(c, part)->transform()->set_localScale(Vector3(2, 2, 2));
    }
    root->AddComponent<Eff_EnemyEffFade>();
    // The mark comes before the activation, so the tree is already an asset when its root is
    // switched on. The active state is kept in the prefab, so a copy made from it starts switched
    // on.
    MarkPersistent(root, true);
    root->SetActive(true);
    m_Templates.push_back(root);
    Register(path, root);
    return root;
}

namespace {

// Builds an enemy prefab with the behaviour B on its root, or with none when B is void. Every type
// gets the same nodes, whether it looks them up or not, and just the name of the body node
// differs. The new root is appended to ids, and callers rely on that: right after the call,
// m_Templates.back() is this enemy. The name matters as well, because later loops pick enemies by
// it to attach their animators.
template <class B>
void EnemyPrefab(ChaseEnemyTest* self, std::vector<Obj<GameObject>>& ids, const char* path, const char16_t* name,
                 const char16_t* bodyRoot) {
    const Obj<GameObject> root = GameObject::Create(name);
    // The behaviour is added before the nodes it may look up exist, so the root has to be inactive
    // until the tree is complete.
    root->SetActive(false);
    root->transform()->set_position(Vector3(0, -2000, 0));
    // Type 021 carries no behaviour.
    if constexpr (!std::is_void_v<B>)
        root->AddComponent<B>();
    const Obj<GameObject> control = Child(root, u"control");
    const Obj<GameObject> model = Child(control, u"model");
    // The animator is bare at this point. Types whose moves wait for animation states get the
    // content's controller later through AttachContentAnimator, which the callers run on the first
    // Animator found in the prefab.
    model->AddComponent<TavroEngine::Animator>();
    Child(model, u"Hips");
    const Obj<GameObject> body = Child(model, bodyRoot);
    Renderer(body);
    const Obj<GameObject> sbody = Child(body, u"S_body");
    const Obj<GameObject> atk = Child(sbody, u"attack");
    // The layer is what identifies this node later: AttackBox looks for a cChaseCollision on
    // LAYER_ATTACK, not for the name "attack". The sphere starts disabled, so the node touches
    // nothing until its collider is switched on.
    atk->set_layer(cChaseEnemy::LAYER_ATTACK);
    atk->AddComponent<TavroEngine::SphereCollider>()->set_enabled(false);
    atk->AddComponent<cChaseCollision>();
    // The body the player's weapon touches (the collision dispatch's enemy layer).
    const Obj<GameObject> hitBody = Child(control, u"bodycollision");
    // WeaponHit picks its target by this layer and needs the cChaseCollision beside the collider,
    // because it calls Dispatch on that component. An enemy without this node would take no damage
    // from WeaponHit.
    hitBody->set_layer(cMakeMap::LAYER_HIT_ENEMY);
    hitBody->AddComponent<TavroEngine::SphereCollider>()->set_isTrigger(true);
    hitBody->AddComponent<cChaseCollision>();
    // The "dummy" branch repeats the body node under the same name with a renderer of its own, but
    // has no Animator and no attack node. A search by that name through the whole prefab can
    // therefore meet two nodes.
    Renderer(Child(Child(root, u"dummy"), bodyRoot));
    // The nodes some types look up: the swelling "scale" under the control node and the root's "shadow".
    Child(control, u"scale");
    Child(root, u"shadow");
    // As in Template, the tree is marked as an asset first and switched on afterwards.
    MarkPersistent(root, true);
    root->SetActive(true);
    ids.push_back(root);
    Register(path, root);
    (void)self;
}

} // namespace

// A type's sound prefab: a child per sound id, each with its source.
static void SoundPrefab(std::vector<Obj<GameObject>>& ids, const char16_t* name,
                        std::initializer_list<const char16_t*> sounds) {
    // The sources are created without a clip: what counts is that a child with the sound's name
    // and an AudioSource on it can be found. The root is built switched off, so no source starts
    // during the build.
    const Obj<GameObject> se = GameObject::Create(name);
    se->SetActive(false);
    for (const char16_t* id : sounds)
        Child(se, id)->AddComponent<TavroEngine::AudioSource>();
    MarkPersistent(se, true);
    se->SetActive(true);
    ids.push_back(se);
    // The path follows from the name, so "en_004001" is registered as
    // "Assets/ABResources/Chase/Enemy/SE/en_004001.prefab".
    Register("Assets/ABResources/Chase/Enemy/SE/" + System::String(name).ToUTF8() + ".prefab", se);
}

// A type's clip list (the prefab's cChaseAudioClip) on a "sound" child of the prefab at `path`: one named clip
// (no samples) per entry, in order.
static void ClipList(const std::string& path, std::initializer_list<const char*> names) {
    // The enemy at this path must have been registered before, since it is loaded back here. If it
    // was not, ASSERT_NE records the failure and leaves just this function, so the registration
    // that called it goes on.
    const Obj<GameObject> root = Tovrin1::Sys::cResources::Load(path).As<GameObject>();
    ASSERT_NE(root, nullptr) << path;
    // The "sound" child is added while the prefab counts as a scene object. Marking the whole tree
    // again afterwards includes the new child, which would otherwise be a scene object inside an
    // asset.
    MarkPersistent(root, false);
    ChaseEnemyTest::AddClipList(root, names);
    MarkPersistent(root, true);
}

// Adds the list to any root, asset or not, and leaves the persistent mark to the caller. The order
// of names becomes the order of the array, and types that pick a clip by position depend on it, so
// an entry must not be moved or left out. An empty list gives an array of length 0.
Obj<cChaseAudioClip> ChaseEnemyTest::AddClipList(const Obj<GameObject>& root, std::initializer_list<const char*> names) {
    const Obj<cChaseAudioClip> list = Child(root, u"sound")->AddComponent<cChaseAudioClip>();
    list->m_AudioClip = MakeRef<System::Array<Obj<TavroEngine::AudioClip>>>(int32_t(names.size()));
    int32_t i = 0;
    for (const char* name : names) {
        // The clip is produced as a native object, and the script array receives a handle formed
        // from its instance id.
        auto* clip = static_cast<::AudioClip*>(
            ::Object::Produce(::AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
        clip->Reset();
        clip->SetName(name);
        // The id is noted because the clip belongs to no game object and would not go away with
        // the prefab. TearDown destroys it through this list.
        s_Clips.push_back(clip->GetInstanceID());
        (*list->m_AudioClip)[i++] = Obj<TavroEngine::AudioClip>::FromInstanceID(clip->GetInstanceID());
    }
    return list;
}

// The armed runners' attack collider: a box (off) beside the sphere of the prefab's "attack" node on layer 11.
static void AttackBox(const std::string& path) {
    // Like ClipList, this needs the enemy to be registered already and, on a failed load, gives up
    // on this prefab alone.
    const Obj<GameObject> root = Tovrin1::Sys::cResources::Load(path).As<GameObject>();
    ASSERT_NE(root, nullptr) << path;
    const auto all = root->GetComponentsInChildren<cChaseCollision>(true);
    // Goes by layer, so the "bodycollision" node, which has a cChaseCollision too but sits on
    // another layer, is left alone. The search includes inactive nodes.
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->layer() == cChaseEnemy::LAYER_ATTACK) {
            // The mark is taken off around the change, as for any addition to a finished prefab.
            // The box starts disabled like the sphere beside it, so the attack node still touches
            // nothing.
            MarkPersistent(root, false);
            (*all)[i]->gameObject()->AddComponent<TavroEngine::BoxCollider>()->set_enabled(false);
            MarkPersistent(root, true);
        }
}

// Registers the prefabs and effects that an enemy may load, and has to run before the first Enter.
// Most calls could change places, but three kinds can't: ClipList and AttackBox need their enemy
// registered first, code that uses m_Templates.back() must directly follow its EnemyPrefab, and
// the animator loop at the end must come after the riders it looks for.
void ChaseEnemyTest::RegisterAll() {
    EnemyPrefab<mbChaseEnemy001>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy001.prefab", u"enemy001",
                                 u"en_001_001_body");
    EnemyPrefab<mbChaseEnemy002>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy002.prefab", u"enemy002",
                                 u"en_001_002_body");
    EnemyPrefab<mbChaseEnemy003>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy003.prefab", u"enemy003",
                                 u"en_001_003_body");
    // The saucers' sound prefab: a child per sound id, each with its source.
    const Obj<GameObject> se = GameObject::Create(u"en_001001");
    // Built by the same steps as in SoundPrefab: off, filled, marked, switched on, kept in
    // m_Templates and registered.
    se->SetActive(false);
    for (const char16_t* id : {u"se_appear", u"se_chase_saucer_run_loop", u"se_chase_saucer_charge",
                               u"se_chase_saucer_thunder_bullet", u"se_chase_saucer_thunder", u"se_sword_hit_02"})
        Child(se, id)->AddComponent<TavroEngine::AudioSource>();
    MarkPersistent(se, true);
    se->SetActive(true);
    m_Templates.push_back(se);
    Register("Assets/ABResources/Chase/Enemy/SE/en_001001.prefab", se);
    EnemyPrefab<mbChaseEnemy004>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy004.prefab", u"enemy004",
                                 u"en_002_001_body");
    SoundPrefab(m_Templates, u"en_004001",
                {u"se_chase_rotorwasp_fly_loop", u"se_chase_rotorwasp_standby", u"se_chase_rotorwasp_shot", u"se_dead",
                 u"se_sword_hit_02"});
    EnemyPrefab<mbChaseEnemy017>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy017.prefab", u"enemy017",
                                 u"mdl_all");
    SoundPrefab(m_Templates, u"en_017001",
                {u"se_chase_slasher_motor_loop", u"se_chase_slasher_spin_arm_loop", u"se_dead", u"se_sword_hit_02"});
    EnemyPrefab<mbChaseEnemy020>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy020.prefab", u"enemy020",
                                 u"en_007_001_body");
    SoundPrefab(m_Templates, u"en_020001",
                {u"se_chase_cactus_cross_light", u"se_appear", u"se_chase_cactus_run_loop", u"se_chase_cactus_jump",
                 u"se_chase_cactus_cry", u"se_sword_hit_02"});
    // The true gives the needles a "col" trigger, so they can touch the player. The plain effects
    // of this type, such as its foot smoke, come from kEffectTemplates without one.
    Template("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne007_001/Eff_ne007_001_ThousandNeedle_00.prefab",
             true);
    EnemyPrefab<mbChaseEnemy022>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy022.prefab", u"enemy022",
                                 u"en_008_001_body");
    SoundPrefab(m_Templates, u"en_022001",
                {u"se_appear", u"se_chase_wispmask_move_loop", u"se_chase_wispmask_warp", u"se_chase_wispmask_warp_out",
                 u"se_chase_wispmask_shot", u"se_chase_wispmask_cry", u"se_sword_hit_02"});
    Template("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne008_001/Eff_ne008_001_WarpIce_Bullet_00.prefab",
             true);
    EnemyPrefab<mbChaseEnemy023>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy023.prefab", u"enemy023",
                                 u"en_008_002_body");
    SoundPrefab(m_Templates, u"en_023001",
                {u"se_appear", u"se_chase_wispmask_move_loop", u"se_chase_wispmask_magic_cast",
                 u"se_chase_wispmask_warp", u"se_chase_wispmask_warp_out", u"se_chase_wispmask_shot", u"se_cry",
                 u"se_chase_nightmare_make_ice", u"se_chase_nightmare_fall_ice", u"se_chase_nightmare_crash_ice",
                 u"se_sword_hit_02"});
    EnemyPrefab<mbChaseEnemy018>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy018.prefab", u"enemy018",
                                 u"mdl_all");
    EnemyPrefab<mbChaseEnemy019>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy019.prefab", u"enemy019",
                                 u"mdl_all");
    EnemyPrefab<mbChaseEnemy014>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy014.prefab", u"enemy014",
                                 u"mdl_all");
    SoundPrefab(m_Templates, u"en_014001",
                {u"se_appear", u"se_chase_bomb_fly_loop", u"se_chase_bomb_charge", u"se_chase_bomb_explosion",
                 u"se_chase_bomb_swell", u"se_sword_hit_02"});
    EnemyPrefab<mbChaseEnemy015>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy015.prefab", u"enemy015",
                                 u"mdl_all");
    EnemyPrefab<mbChaseEnemy016>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy016.prefab", u"enemy016",
                                 u"mdl_all");
    EnemyPrefab<mbChaseEnemy007>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy007.prefab", u"enemy007",
                                 u"mdl_all");
    SoundPrefab(m_Templates, u"en_007001",
                {u"se_appear", u"se_chase_mirelurk_footstep_loop", u"se_chase_saucer_charge",
                 u"se_chase_mirelurk_erase", u"se_sword_hit_02"});
    EnemyPrefab<mbChaseEnemy011>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy011.prefab", u"enemy011",
                                 u"en_004_001_body");
    SoundPrefab(m_Templates, u"en_011001",
                {u"se_appear", u"se_chase_oculith_flap_loop", u"se_chase_oculith_seach_loop",
                 u"se_chase_oculith_flasheye", u"se_chase_oculith_laser_loop", u"se_chase_oculith_cry",
                 u"se_sword_hit_02"});
    // Of the three effects the laser alone is registered with hurts. The searchlight and the eye
    // light have nothing to touch the player with.
    Template("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne004_001/Eff_ne004_001_Laser_00.prefab", true);
    Template("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne004_001/Eff_ne004_001_Searchlight_00.prefab");
    Template("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne004_001/Eff_ne004_001_EyeLight_00.prefab");
    // The gunships 005 and 006: their clip lists in the sound ids' order.
    EnemyPrefab<mbChaseEnemy005>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy005.prefab", u"enemy005",
                                 u"mdl_all");
    EnemyPrefab<mbChaseEnemy006>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy006.prefab", u"enemy006",
                                 u"mdl_all");
    // The bomb hurts; the death effect and the falling wreck's burst.
    Template("Assets/ABResources/Chase/Effect/Vortane/Eff_HeliAttack_00.prefab", true);
    Template("Assets/ABResources/Chase/Effect/Vortane/Eff_HeliAttack_Death_00.prefab");
    Template("Assets/ABResources/Chase/Effect/Vortane/Eff_HeliAttack_Death_Durst_Demo00.prefab");
    // Both gunships get the same seven clips in the same order. A clip's index is its place in
    // this list, so "se_chase_vortane_alert" is 1 and "se_sword_hit_02" is 6 for either type.
    for (const char* num : {"005", "006"}) {
        ClipList(std::string("Assets/ABResources/Chase/Enemy/enemy") + num + ".prefab",
                 {"se_chase_vortane_fly_loop", "se_chase_vortane_alert", "se_chase_vortane_shelling",
                  "se_chase_vortane_bomb_hit", "se_chase_vortane_explosion", "se_chase_vortane_drill_loop",
                  "se_sword_hit_02"});
    }
    // The armed runners 008 (007's sound prefab) and 010 (its clip list by position).
    EnemyPrefab<mbChaseEnemy008>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy008.prefab", u"enemy008",
                                 u"mdl_all");
    EnemyPrefab<mbChaseEnemy010>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy010.prefab", u"enemy010",
                                 u"mdl_all");
    // Runs after the two EnemyPrefab calls above because it loads both prefabs by path. The order
    // between AttackBox and ClipList for 010 doesn't matter, as they change different nodes.
    AttackBox("Assets/ABResources/Chase/Enemy/enemy008.prefab");
    AttackBox("Assets/ABResources/Chase/Enemy/enemy010.prefab");
    ClipList("Assets/ABResources/Chase/Enemy/enemy010.prefab",
             {"se_quillmaw_dash", "se_quillmaw_erase", "se_quillmaw_footstep_loop", "se_quillmaw_lunge_loop",
              "se_sword_hit_02"});
    // Type 012 (the sound prefab of 011).
    EnemyPrefab<mbChaseEnemy012>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy012.prefab", u"enemy012",
                                 u"en_004_002_body");
    Template("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne004_002/Eff_ne004_002_Laser_00.prefab", true);
    Template("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne004_002/Eff_ne004_002_Searchlight_00.prefab");
    Template("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne004_002/Eff_ne004_002_EyeLight_00.prefab");
    EnemyPrefab<void>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy021.prefab", u"enemy021", u"mdl_all");
    // Type 013 is built with void too, so it has the usual nodes but no behaviour on its root.
    EnemyPrefab<void>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy013.prefab", u"enemy013", u"mdl_all");
    for (const char* path : kEffectTemplates)
        Template(path);
    Template("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne006_001/Eff_ne006_001_RollingAttack_00.prefab", true);
    Template("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne002_001/Eff_ne002_001_Destruct_00.prefab", true);
    Template("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne001_001/Eff_ne001_001_ThunderBall_00.prefab", true);
    Template("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne001_002/Eff_ne001_002_WheelThunder_00.prefab", true);
    // Appends to m_Templates like the calls above, and uses the last entry for its own changes
    // only, so it can stand anywhere in this sequence.
    RegisterCasterBeasts();
    // The riders 024 to 027; the bike riders play the content's animators (their moves wait for its states).
    RegisterRiderPrefabs(m_Templates);
    RegisterCasters052On();
    // Picks the riders by exact object name, wherever they were appended. For "026" the name is
    // "enemy026", the model "enemies/models/enemy026.gltf" and the animator
    // "enemies/enemy026_animator.json". A number without a prefab of that name is passed over
    // silently, so a typing error here shows up only as an enemy whose moves don't start.
    for (const Obj<GameObject>& t : m_Templates)
        for (const char* num : {"026", "027", "044"})
            if (t->name() == System::String::FromUTF8(std::string("enemy") + num))
                AttachContentAnimator(t->GetComponentsInChildren<TavroEngine::Animator>(true)->operator[](0),
                                      std::string("enemies/models/enemy") + num + ".gltf",
                                      std::string("enemies/enemy") + num + "_animator.json");
}

namespace {
// Makes ExecDamage reachable for Hit. The using-declaration names the member inside a derived
// struct, yet a pointer taken through it still has the type of a cChaseEnemy member, so it can be
// called on any enemy. No DamageAccess object is ever made.
struct DamageAccess : cChaseEnemy {
    using cChaseEnemy::ExecDamage;
};
} // namespace

// The types 052 on: their prefabs with the nodes they look up, their sound prefabs and effects.
void ChaseEnemyTest::RegisterCasters052On() {
    // The common folder of the effects below. The calls add the type's own folder, which the file
    // name then repeats.
    const std::string ne = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/";
    EnemyPrefab<mbChaseEnemy052>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy052.prefab", u"enemy052",
                                 u"mdl_all");
    {
        // The target mark's anchor under the control node.
        const Obj<GameObject> root = m_Templates.back();
        // The last template is enemy052 only because nothing was appended since its EnemyPrefab
        // call. Moving the sound prefab above this block would put the anchor on the wrong object,
        // or fail at the search for "control".
        MarkPersistent(root, false);
        Child(root->transform()->Find(u"control")->gameObject(), u"gaugeAttackPoint");
        MarkPersistent(root, true);
    }
    SoundPrefab(m_Templates, u"en_052001",
                {u"se_chase_thornvane_cross_light", u"se_appear", u"se_chase_thornvane_move_loop", u"se_magic_cast",
                 u"se_chase_thornvane_blizzard_loop", u"se_sword_hit_02"});
    Template(ne + "ne013_001/Eff_ne013_001_FadeIn_00.prefab");
    Template(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_01.prefab");
    Template(ne + "ne013_001/Eff_ne013_001_Blizzard_00_hit.prefab");
    {
        // The blizzard hurts through its "bomb" ring and fades by its Eff_MagicGrade.
        const Obj<GameObject> blizzard =
            Template(ne + "ne013_001/Eff_ne013_001_Blizzard_00.prefab", true, true, u"bomb");
        // Template hands back a finished asset, so the extra component on its root is added
        // between taking the mark off and setting it again.
        MarkPersistent(blizzard, false);
        blizzard->AddComponent<Eff_MagicGrade>();
        MarkPersistent(blizzard, true);
    }
    EnemyPrefab<mbChaseEnemy056>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy056.prefab", u"enemy056",
                                 u"mdl_all");
    SoundPrefab(m_Templates, u"en_056001",
                {u"se_appear", u"se_chase_garuda_flap", u"se_chase_thunderbird_rush", u"se_sword_hit_02",
                 u"se_magic_cast", u"se_chase_thunderbird_spark_loop"});
    Template(ne + "ne014_001/Eff_ne014_001_dust_00.prefab");
    Template(ne + "ne014_001/Eff_ne014_001_Rush_00.prefab", true);
    Template(ne + "ne014_001/Eff_ne014_001_Rush_01.prefab");
    // 057 (056's sound prefab): the beak strike hurts through its collision, the thunder line through its "bomb".
    EnemyPrefab<mbChaseEnemy057>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy057.prefab", u"enemy057",
                                 u"mdl_all");
    Template(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
    Template(ne + "ne014_002/Eff_ne014_Type002_beakstrike_00.prefab");
    Template(ne + "ne014_002/Eff_ne014_002_ThunderLine_01.prefab");
    Template(ne + "ne014_002/Eff_ne014_Type002_beakstrike_01.prefab", true);
    Template(ne + "ne014_002/Eff_ne014_Type002_beakstrike_02.prefab");
    Template(ne + "ne014_002/Eff_ne014_002_Thunder_00_hit.prefab");
    // With hurts false there is no "col" node, and "bomb" is the sole child of "control". The
    // control argument has to be written out here because part comes after it.
    Template(ne + "ne014_002/Eff_ne014_002_Thunder_00.prefab", false, true, u"bomb");
    // 060: the rush effect hurts through its collision, the acid through its "bomb".
    EnemyPrefab<mbChaseEnemy060>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy060.prefab", u"enemy060",
                                 u"mdl_all");
    SoundPrefab(m_Templates, u"en_060001",
                {u"se_appear", u"se_chase_kaikichuu_wing", u"se_chase_kaikichuu_charge", u"se_chase_kaikichuu_rush",
                 u"se_sword_hit_02"});
    Template(ne + "ne015_001/Eff_ne015_001_Rush_00.prefab", true);
    Template(ne + "ne015_001/Eff_ne015_001_ShotOut_01.prefab");
    Template(ne + "ne015_001/Eff_ne015_001_ShotOut_00.prefab");
    Template(ne + "ne015_001/Eff_ne015_001_Rush_01.prefab");
    // Built like the thunder of 057: no "col", just the "bomb" node under "control".
    Template(ne + "ne015_001/Eff_ne015_001_Acid_00.prefab", false, true, u"bomb");
    Template("Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_S_00.prefab");
    EnemyPrefab<mbChaseEnemy064>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy064.prefab", u"enemy064",
                                 u"mdl_all");
    SoundPrefab(m_Templates, u"en_064001",
                {u"se_chase_sennai_engine_loop", u"se_chase_sennai_steal_energy", u"se_dead", u"se_sword_hit_02"});
    Template(ne + "ne016_001/Eff_ne010_003_EnergyDown_00.prefab");
    // The second family's 080: its thrust hurts through its collision, its tornado through its "bomb".
    EnemyPrefab<mbChaseEnemy080>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy080.prefab", u"enemy080",
                                 u"mdl_all");
    SoundPrefab(m_Templates, u"en_080001",
                {u"se_appear", u"se_chase_lesser_lesservendrok_flap", u"se_chase_lesser_lesservendrok_thrust",
                 u"se_chase_lesser_lesservendrok_tornado_loop", u"se_sword_hit_02"});
    Template(ne + "ne020_001/Eff_ne020_001_Destruct_00.prefab");
    Template(ne + "ne020_001/Eff_ne020_001_scorpionTail_00.prefab", true);
    Template(ne + "ne020_001/Eff_ne020_001_Tornado_00.prefab", false, true, u"bomb");
    // The second family's 058 (boss 065's summons): 056's sound prefab; its rush trail hurts.
    EnemyPrefab<mbChaseEnemy058>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy058.prefab", u"enemy058",
                                 u"mdl_all");
    Template(ne + "ne014_003/Eff_ne014_003_dust_00.prefab");
    Template(ne + "ne014_003/Eff_ne014_003_Rush_00.prefab", true);
    Template(ne + "ne014_003/Eff_ne014_003_Rush_01.prefab");
    // 065 plays the content's animator (its attack waits for the motion to leave the run state); its acid hurts
    // through its "bomb".
    EnemyPrefab<mbChaseEnemy065>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy065.prefab", u"enemy065",
                                 u"mdl_all");
    // Must come before the SoundPrefab call below. That call appends a prefab without any
    // Animator, and element 0 would then be taken from an empty array.
    AttachContentAnimator(m_Templates.back()->GetComponentsInChildren<TavroEngine::Animator>(true)->operator[](0),
                          "enemies/models/enemy065.gltf", "enemies/enemy065_animator.json");
    SoundPrefab(m_Templates, u"en_065001",
                {u"se_appear", u"se_chase_sennai_engine_loop", u"se_chase_aepyornis_smoke", u"se_sword_hit_02"});
    Template(ne + "ne016_002/Eff_ne016_002_ShotOut_00_L.prefab");
    Template(ne + "ne016_002/Eff_ne016_002_ShotOut_00_R.prefab");
    Template(ne + "ne016_002/Eff_ne016_002_Acid_00.prefab", false, true, u"bomb");
    // 068 plays the content's animator (its throw and taunt wait for their states); its body nodes are "hips" and
    // "bi_002_013_body"; its pillars hurt through their collision.
    EnemyPrefab<mbChaseEnemy068>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy068.prefab", u"enemy068",
                                 u"bi_002_013_body");
    {
        // Still enemy068, as no other template was appended in between. The node and the animator
        // are both added through this handle.
        const Obj<GameObject> root = m_Templates.back();
        MarkPersistent(root, false);
        // EnemyPrefab has already made a "Hips" under the same model. Names are compared with
        // their case, so this type needs the lower-case node as well, and the model ends up with
        // both.
        Child(root->transform()->Find(u"control")->Find(u"model")->gameObject(), u"hips");
        MarkPersistent(root, true);
        AttachContentAnimator(root->GetComponentsInChildren<TavroEngine::Animator>(true)->operator[](0),
                              "enemies/models/enemy068.gltf", "enemies/enemy068_animator.json");
    }
    SoundPrefab(m_Templates, u"en_068001",
                {u"se_chase_bandit_engine_loop", u"se_chase_bandit_throw", u"se_chase_bandit_steal_energy",
                 u"se_chase_bandit_explosion", u"se_chase_bandit_fire", u"se_chase_bandit_ice",
                 u"se_chase_bandit_lightning", u"se_chase_bandit_tornado", u"se_sword_hit_02"});
    // These four are plain effects. The short names are completed to, for example,
    // "ne017_001/Eff_ne017_001_EnergyDown_00.prefab" below the common folder.
    for (const char* f : {"Grenadel_00", "NearIceWallCrash_00", "EnergyDown_00", "EnergyDown_01"})
        Template(ne + "ne017_001/Eff_ne017_001_" + f + ".prefab");
    // The same naming, but the true gives each of these four a "col" trigger.
    for (const char* f : {"NearFireWall_00", "NearIceWall_00", "ThunderPillar_00", "Tornado_00"})
        Template(ne + "ne017_001/Eff_ne017_001_" + f + ".prefab", true);
    // 084 plays the content's animator (the footsteps follow its run state); its scratch hurts through its
    // collision, its ice through its "bomb"; the splinters set their "pos".
    EnemyPrefab<mbChaseEnemy084>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy084.prefab", u"enemy084",
                                 u"en_021_001_body");
    {
        const Obj<GameObject> root = m_Templates.back();
        MarkPersistent(root, false);
        // The lookup goes step by step through control, model and Hips, the tree EnemyPrefab has
        // just built. The new "Head" stays at the origin of "Hips", unlike the one withHead makes,
        // which is moved up and forward.
        Child(root->transform()->Find(u"control")->Find(u"model")->Find(u"Hips")->gameObject(), u"Head");
        MarkPersistent(root, true);
        AttachContentAnimator(root->GetComponentsInChildren<TavroEngine::Animator>(true)->operator[](0),
                              "enemies/models/enemy084.gltf", "enemies/enemy084_animator.json");
    }
    SoundPrefab(m_Templates, u"en_084001",
                {u"se_appear", u"se_chase_footstep_loop", u"se_chase_thornvale_magic_cast",
                 u"se_chase_nightmare_make_ice", u"se_chase_nightmare_fall_ice", u"se_chase_nightmare_crash_ice",
                 u"se_chase_vexmaw_cry", u"se_sword_hit_02"});
    Template(ne + "ne021_001/Eff_ne021_001_ScratchAttack_00.prefab", true);
    Template(ne + "ne021_001/Eff_ne021_001_ScratchAttack_01.prefab");
    Template(ne + "ne021_001/Eff_ne021_001_Rimefall_00.prefab", false, true, u"bomb");
    // Neither "col" nor a named part: this one has an empty "control" node.
    Template(ne + "ne021_001/Eff_ne021_001_Rimefall_01.prefab", false, true);
    // Gets both a "col" trigger and the "pos" node, side by side under "control".
    Template(ne + "ne021_001/Eff_ne021_001_Rimefall_02.prefab", true, true, u"pos");
    // The flyers and the second family play the content's animators: their attacks wait for the named states.
    for (const Obj<GameObject>& t : m_Templates)
        for (const char* num : {"056", "057", "058", "060", "080"})
            if (t->name() == System::String::FromUTF8(std::string("enemy") + num))
                AttachContentAnimator(t->GetComponentsInChildren<TavroEngine::Animator>(true)->operator[](0),
                                      std::string("enemies/models/enemy") + num + ".gltf",
                                      std::string("enemies/enemy") + num + "_animator.json");
}

// RegisterAll doesn't call this, so a test that needs these effects calls it itself. The templates
// join m_Templates and are let go by TearDown like the others. Whole file names are listed because
// some begin with "Eff_en005" and others with "Eff_ne005", so they share no common prefix.
void ChaseEnemyTest::RegisterBombEffects() {
    const std::string ne = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne005_001/";
    for (const char* f : {"Eff_en005_001_BigBurst_InforLoop_00", "Eff_en005_001_BigBurst_01",
                          "Eff_ne005_001_Destruct_00", "Eff_ne005_001_Destruct_01", "Eff_en005_001_Burst_01"})
        Template(ne + f + ".prefab");
    // These three are registered with hurts and get a "col" trigger; the five above have nothing
    // to touch the player with.
    for (const char* f : {"Eff_ne005_001_Destruct_02", "Eff_en005_001_Fire_00", "Eff_en005_001_BigBurst_02"})
        Template(ne + f + ".prefab", true);
}

// This too is left out of RegisterAll and is called by the tests that need it. The prefix already
// holds the start of the file name, so "Warp_00" becomes "Eff_ne008_002_Warp_00.prefab".
void ChaseEnemyTest::RegisterCasterEffects() {
    const std::string ne = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne008_002/Eff_ne008_002_";
    for (const char* f : {"Warp_00", "Warp_01", "Fire_ShootOut_00", "Fire_hit_00", "Rimefall_01"})
        Template(ne + f + ".prefab");
    Template(ne + "Fire_00.prefab", true);
    // The "bomb" node comes in addition to the "col" trigger here, so the effect has two nodes
    // under "control".
    Template(ne + "Rimefall_00.prefab", true, true, u"bomb");
    Template(ne + "Rimefall_02.prefab", true, true, u"pos");
}

// Types 028 to 046: their prefabs (028's model with a "Head" for the fireball's signal), sound prefabs and effects.
void ChaseEnemyTest::RegisterCasterBeasts() {
    // The casting beasts 028 and 046 fire from a "Head" under "Hips".
    const auto withHead = [this] {
        // Changes the template appended last, so withHead must be called directly after the
        // EnemyPrefab of the beast it is meant for.
        const Obj<GameObject> beast = m_Templates.back();
        MarkPersistent(beast, false);
        const auto all = beast->GetComponentsInChildren<TavroEngine::Transform>(true);
        // Stops at the first "Hips", so one head is added. A prefab without such a node would be
        // left unchanged and without any message.
        for (int32_t i = 0; i < all->Length(); ++i)
            if ((*all)[i]->gameObject()->name() == System::String(u"Hips")) {
                const Obj<GameObject> head = Child((*all)[i]->gameObject(), u"Head");
                // Child has put the head on the hips. This moves it 1 unit up and half a unit
                // forward, so that what is fired from it doesn't start inside the body's centre.
                head->transform()->set_localPosition(Vector3(0, 1.0f, 0.5f));
                break;
            }
        MarkPersistent(beast, true);
    };
    EnemyPrefab<mbChaseEnemy028>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy028.prefab", u"enemy028",
                                 u"en_011_001_body");
    withHead();
    EnemyPrefab<mbChaseEnemy046>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy046.prefab", u"enemy046",
                                 u"en_011_002_body");
    withHead();
    SoundPrefab(m_Templates, u"en_046001",
                {u"se_appear", u"se_chase_footstep_loop", u"se_chase_cindrelk_magic_cast", u"se_chase_cindrelk_fire",
                 u"se_chase_cindrelk_fire_hit", u"se_chase_oculith_cry", u"se_sword_hit_02"});
    const std::string ne46 = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne011_002/Eff_ne011_002_";
    for (const char* f : {"ScratchAttack_01", "Fire_00", "Fire_ShootOut_00", "Fire_hit_00"})
        Template(ne46 + f + ".prefab");
    // "Bomb" is a file name here and not the part argument: the effect is
    // "Eff_ne011_002_Bomb.prefab", with a "col" trigger and no "bomb" node.
    for (const char* f : {"Rush_00", "Bomb"})
        Template(ne46 + f + ".prefab", true);
    // The ice twin 047: its block of ice hurts through its "bomb"; the splinters set their "pos".
    EnemyPrefab<mbChaseEnemy047>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy047.prefab", u"enemy047",
                                 u"en_011_003_body");
    withHead();
    SoundPrefab(m_Templates, u"en_047001",
                {u"se_appear", u"se_chase_footstep_loop", u"se_chase_cindrelk_magic_cast",
                 u"se_chase_nightmare_fall_ice", u"se_chase_nightmare_crash_ice", u"se_chase_oculith_cry",
                 u"se_sword_hit_02"});
    const std::string ne47 = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne011_003/Eff_ne011_003_";
    Template(ne47 + "ScratchAttack_01.prefab");
    Template(ne47 + "Rush_00.prefab", true);
    Template(ne47 + "Rimefall_00.prefab", true, true, u"bomb");
    Template(ne47 + "Rimefall_01.prefab");
    Template(ne47 + "Rimefall_02.prefab", true, true, u"pos");
    // The sound prefab of 028 may stand this far from its enemy because it is found by its path.
    // The withHead call for 028 had no such freedom.
    SoundPrefab(m_Templates, u"en_028001",
                {u"se_appear", u"se_chase_footstep_loop", u"se_chase_cindrelk_magic_cast", u"se_chase_cindrelk_fire",
                 u"se_chase_cindrelk_fire_hit", u"se_chase_oculith_cry", u"se_sword_hit_02"});
    EnemyPrefab<mbChaseEnemy029>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy029.prefab", u"enemy029",
                                 u"en_012_001_body");
    SoundPrefab(m_Templates, u"en_029001",
                {u"se_appear", u"se_chase_flap_loop", u"se_chase_cry", u"se_chase_gargoyle_magic_cast",
                 u"se_chase_gargoyle_magic_circle", u"se_chase_gargoyle_drain_loop", u"se_chase_gargoyle_bullet",
                 u"se_chase_gargoyle_recover", u"se_chase_gargoyle_thunder_loop", u"se_miss", u"se_sword_hit_02"});
    const std::string ne11 = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne011_001/Eff_ne011_001_";
    for (const char* f : {"ScratchAttack_01", "Fire_00", "Fire_ShootOut_00", "Fire_hit_00"})
        Template(ne11 + f + ".prefab");
    for (const char* f : {"ScratchAttack_00", "Bomb"})
        Template(ne11 + f + ".prefab", true);
    const std::string ne12 = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne012_001/Eff_ne012_001_";
    for (const char* f : {"Drain_get", "AttackMark_00", "Drain_ShootOut", "Drain"})
        Template(ne12 + f + ".prefab");
    for (const char* f : {"Thunder00", "Drain_hit"})
        Template(ne12 + f + ".prefab", true);
    // The bombs 030 and 031: the swell's "scale" and the "shadow" are on every code-built prefab.
    EnemyPrefab<mbChaseEnemy030>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy030.prefab", u"enemy030",
                                 u"mdl_all");
    EnemyPrefab<mbChaseEnemy031>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy031.prefab", u"enemy031",
                                 u"mdl_all");
    // One list of ids serves both types, and the two prefabs differ in name and path alone. An id
    // added for one of them appears in the other as well.
    for (const char16_t* se : {u"en_030001", u"en_031001"})
        SoundPrefab(m_Templates, se,
                    {u"se_appear", u"se_chase_bomb_fly_loop", u"se_chase_bomb_swell", u"se_chase_bomb_charge",
                     u"se_chase_bomb_explosion", u"se_chase_fvolcano_explosion", u"se_chase_fvolcano_make_ice",
                     u"se_chase_fvolcano_crash_ice", u"se_sword_hit_02"});
    // The folder name occurs twice in each path: "ne005_003" gives
    // ".../ne005_003/Eff_ne005_003_Destruct_00.prefab". In either folder only Destruct_02 is
    // registered with hurts.
    for (const char* folder : {"ne005_003", "ne005_005"}) {
        const std::string ne =
            std::string("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/") + folder + "/Eff_" + folder + "_";
        Template(ne + "Destruct_00.prefab");
        Template(ne + "Destruct_01.prefab");
        Template(ne + "Destruct_02.prefab", true);
    }
    const std::string ne5 = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne005_005/Eff_ne005_005_";
    Template(ne5 + "NearFireWall_00.prefab", true, true, u"bomb");
    Template(ne5 + "NearFireWallCrash_00.prefab");
    // The charging bombs 032 and 033: their sparks, lines and tornado hurt through a "bomb".
    EnemyPrefab<mbChaseEnemy032>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy032.prefab", u"enemy032",
                                 u"mdl_all");
    EnemyPrefab<mbChaseEnemy033>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy033.prefab", u"enemy033",
                                 u"mdl_all");
    SoundPrefab(m_Templates, u"en_032001",
                {u"se_appear", u"se_chase_bomb_fly_loop", u"se_chase_bomb_swell", u"se_chase_bomb_charge",
                 u"se_chase_evolcano_spark_loop", u"se_chase_evolcano_shock_loop", u"se_sword_hit_02"});
    SoundPrefab(m_Templates, u"en_033001",
                {u"se_appear", u"se_chase_bomb_fly_loop", u"se_chase_bomb_swell", u"se_chase_bomb_charge",
                 u"se_chase_avolcano_tornado_loop", u"se_sword_hit_02"});
    const std::string ne32 = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne005_006/Eff_ne005_006_";
    for (const char* f : {"Destruct_00", "Destruct_01", "Destruct_03"})
        Template(ne32 + f + ".prefab");
    // These two have no "col", just the scaled "bomb" node under "control".
    for (const char* f : {"Destruct_02", "Destruct_04"})
        Template(ne32 + f + ".prefab", false, true, u"bomb");
    for (const char* f : {"ThunderLine_00", "ThunderLine_01"}) {
        const Obj<GameObject> line = Template(ne32 + f + ".prefab");
        MarkPersistent(line, false);
        // Relies on Template making a "control" node when it is called with the path alone.
        const Obj<GameObject> c = line->transform()->Find(u"control")->gameObject();
        Child(c, u"ThunderControl")->AddComponent<mbChaseResize>();
        // This "bomb" is made by hand because it differs from the one Template can make: it hangs
        // on the root rather than under "control", keeps the scale of 1, and already has a box
        // trigger and a cChaseCollision.
        const Obj<GameObject> bomb = Child(line, u"bomb");
        bomb->AddComponent<TavroEngine::BoxCollider>()->set_isTrigger(true);
        bomb->AddComponent<cChaseCollision>();
        MarkPersistent(line, true);
    }
    const std::string ne33 = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne005_004/Eff_ne005_004_";
    Template(ne33 + "Destruct_00.prefab");
    Template(ne33 + "Destruct_01.prefab");
    Template(ne33 + "Tornado_00.prefab", false, true, u"bomb");
    // The masked caster 034 (its effects are 022's).
    EnemyPrefab<mbChaseEnemy034>(this, m_Templates, "Assets/ABResources/Chase/Enemy/enemy034.prefab", u"enemy034",
                                 u"en_008_001_body");
    SoundPrefab(m_Templates, u"en_034001",
                {u"se_appear", u"se_chase_wispmask_move_loop", u"se_chase_wispmask_cry", u"se_sword_hit_02"});
}

// Deals damage directly, without a weapon or a collision. The health is lowered before ExecDamage,
// so that call already sees the new value, while it is still told the full damage.
void ChaseEnemyTest::Hit(cChaseEnemy& e, int64_t value, int32_t flag) {
    // Stops at zero: with 30 left, a hit of 50 leaves 0 and not -20.
    e.m_HP = std::max<int64_t>(e.m_HP - value, 0);
    (e.*(&DamageAccess::ExecDamage))(value, flag);
}

// Hits the enemy the way a contact with the player's weapon does and returns the health it lost. A
// result of 0 can mean that the enemy had no active body to hit, or that the hit cost it nothing.
// Unlike Hit, the damage is worked out by the game from the weapon's level.
int64_t ChaseEnemyTest::WeaponHit(cChaseEnemy& e, int32_t level) {
    // The weapon is made at the first hit and kept for the later ones. Its kind is set once, while
    // the level is set again at each call.
    if (m_Weapon == nullptr) {
        m_Weapon = GameObject::Create(u"playerBombR");
        m_Weapon->set_layer(cMakeMap::LAYER_HIT_PLAYER_WEP);
        m_Weapon->AddComponent<cChaseAttackInfo>()->m_Kind = eStageParamKind::PLAYER_WEAPON;
    }
    const Obj<cChaseAttackInfo> cai = m_Weapon->GetComponent<cChaseAttackInfo>();
    cai->m_Level = level;
    // Because the same weapon object is used again, a mark left from the hit before has to be
    // cleared before the next contact.
    cai->set_isCalcDamage(false);
    Obj<cChaseCollision> body;
    if (e.GetObject() != nullptr) {
        // Only active nodes are searched here, so an enemy whose body is switched off can't be
        // hit. The loop ends at the first collision on the enemy layer.
        const auto all = e.GetObject()->GetComponentsInChildren<cChaseCollision>();
        for (int32_t i = 0; i < all->Length() && body == nullptr; ++i)
            if ((*all)[i]->gameObject()->layer() == cMakeMap::LAYER_HIT_ENEMY)
                body = (*all)[i];
    }
    if (body == nullptr)
        return 0;
    const int64_t before = e.m_HP;
    const Vector3 at = body->transform()->position();
    // The contact is handed over directly, with the body's own position as the point of impact, so
    // no physics step is needed and the loss can be read right away.
    body->Dispatch({{body->gameObject(), m_Weapon, at, Vector3(0, 0, -1)}}, true);
    return before - e.m_HP;
}

// Overwrites the first entry of this kind, or appends one if there is none, so repeated calls for
// a kind don't pile up entries. cMakeMap::m_StageParam must exist, which StartRace takes care of.
void ChaseEnemyTest::SetParam(eStageParamKind kind, float value) {
    const Obj<cChaseStageParams>& params = cMakeMap::m_StageParam;
    if (params->m_Data == nullptr)
        params->m_Data = MakeRef<System::Array<Ref<cChaseStageParam>>>(0);
    // A reference to the member, not a copy of the handle: the assignment at the end replaces the
    // array inside the parameters.
    auto& data = params->m_Data;
    // The used size and the array's length are separate numbers, so the search stays below the
    // smaller one. Slots can be null and are skipped.
    for (int32_t i = 0; i < std::min(params->m_Size, data->Length()); ++i)
        if ((*data)[i] != nullptr && (*data)[i]->m_Kind == kind) {
            (*data)[i]->m_Value = value;
            return;
        }
    // The new array has room for the used entries and one more. With a size of 2 in an array of
    // length 5, it has length 3, entries 0 and 1 are copied, the new one goes to index 2 and the
    // size becomes 3. The size is raised last because the lines before still use it as the index
    // of the new slot.
    const auto grown = MakeRef<System::Array<Ref<cChaseStageParam>>>(params->m_Size + 1);
    for (int32_t i = 0; i < params->m_Size && i < data->Length(); ++i)
        (*grown)[i] = (*data)[i];
    (*grown)[params->m_Size] = MakeRef<cChaseStageParam>();
    (*grown)[params->m_Size]->m_Kind = kind;
    (*grown)[params->m_Size]->m_Value = value;
    data = grown;
    params->m_Size += 1;
}

// One game frame at 30 frames a second. The animators are advanced after the step and by the same
// time, so a state they reach here is first seen by the enemies in the next Frame. Enemies whose
// attacks wait for an animation state need this call; Step alone doesn't contain the update made
// here.
void ChaseEnemyTest::Frame() {
    Step(1.0 / 30.0);
    if (AnimatorManager* animators = GetAnimatorManager(); animators != nullptr)
        animators->Update(false, 1.0f / 30.0f);
}

// Brings the stage to the point where enemies can enter. The parameters are added only if
// BuildStage left none, so values it set are kept. The prefabs are registered before the first
// step, and the race state is set last, after one step has passed over the finished stage.
void ChaseEnemyTest::StartRace() {
    BuildStage();
    if (cMakeMap::m_StageParam == nullptr)
        cMakeMap::m_StageParam = mm->gameObject()->AddComponent<cChaseStageParams>();
    RegisterAll();
    Step();
    mm->m_raceStat = eRaceStat::RACE;
}

// Creates an enemy by type number and lets it enter. The result is null if the type can't be
// created or its entry fails, and then the stage doesn't learn of it. Its prefab must be
// registered, so StartRace comes first. The span passed on views this function's own copy of
// target and is valid until Enter returns.
Ref<cChaseEnemy> ChaseEnemyTest::Enter(int32_t id, eItemKind kind, int32_t posX, std::vector<int32_t> target,
                                       int32_t delay) {
    const Ref<cChaseEnemy> e = cChaseEnemy::CreateEnemy(id, mm->gameObject());
    if (e == nullptr ||
        e->EntryEnemy(mm->transform(), kind, posX, false, delay, std::span<const int32_t>(target)) == nullptr)
        return nullptr;
    // Puts the enemy in the stage's list, which is also where TraceFrame finds it.
    mm->AddChaseEnemies(e);
    return e;
}

// Appends one line per living enemy, one per bullet and a closing summary. For frame 7 with two
// bullets of a class X and one sound the summary reads "7 bullets X=2 sounds se_appear". The
// number is padded to four digits in the rows, as in "0007", but not in the summary. A change to
// this format makes the stored traces differ.
void ChaseEnemyTest::TraceFrame(int32_t frame) {
    // snprintf writes at most 255 characters and the ending zero, so a longer row is cut off
    // rather than written past the buffer.
    char line[256];
    // A sorted map keeps the classes in alphabetical order, so the summary doesn't depend on the
    // order in which the bullets were fired.
    std::map<std::string, int32_t> perClass;
    const auto row = [&](const Ref<cChaseEnemy>& e, const char* list) {
        // An entry whose object is gone gets no row and, if it is a bullet, isn't counted in the
        // summary either.
        if (e == nullptr || e->GetObject() == nullptr)
            return;
        const std::string cls = e->GetScriptClass().name;
        // Positions are rounded to three decimals, which keeps tiny differences in floating-point
        // results out of most rows. The health is cast so that its type fits the %lld format on
        // every platform.
        std::snprintf(line, sizeof line, "%04d %s %s %s x=%.3f y=%.3f z=%.3f hp=%lld state=%d eai=%d", frame, list,
                      cls.c_str(), e->GetObject()->name().ToUTF8().c_str(), e->m_X, e->m_Y, e->m_Z,
                      static_cast<long long>(e->m_HP), int(e->m_State), e->TraceEai());
        trace.emplace_back(line);
        // The list's letter decides whether the entry counts as a bullet: "B" rows are counted by
        // class, "E" rows are not.
        if (list[0] == 'B')
            ++perClass[cls];
    };
    for (const Ref<cChaseEnemy>& e : mm->get_ChaseEnemies())
        row(e, "E");
    for (const Ref<cChaseEnemy>& b : mm->GetBullets())
        row(b, "B");
    std::string tail = std::to_string(frame) + " bullets";
    for (const auto& [cls, n] : perClass)
        tail += " " + cls + "=" + std::to_string(n);
    // The word is written even if no sound was played, so the summary has the same shape in a
    // silent frame.
    tail += " sounds";
    for (const std::string& s : soundsThisFrame)
        tail += " " + s;
    trace.push_back(tail);
    // Emptied after printing, so that the next summary starts with its own sounds.
    soundsThisFrame.clear();
}

// Returns true if the trace equals the stored text byte for byte. The name is given without folder
// or extension. A difference is reported as a non-fatal failure, so the test continues and can act
// on the returned value.
bool ChaseEnemyTest::CompareGolden(const std::string& name) {
    const std::string path = std::string(TAVRO_SOURCE_DIR) + "/tests/support/golden/chase/" + name + ".txt";
    std::ostringstream got;
    for (const std::string& l : trace)
        got << l << '\n';
    const char* update = std::getenv("TAVRO_UPDATE_GOLDENS");
    // Just the value "1" switches to writing; another value, such as "0", still compares. In this
    // mode the stored file is replaced by the present trace and the call succeeds without any
    // check, so the new text has to be read by a person.
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream(path) << got.str();
        return true;
    }
    std::ifstream in(path);
    // An absent file counts as a failure and isn't written on the fly. Otherwise a mistyped name
    // would pass as a new trace.
    if (!in) {
        ADD_FAILURE() << "no golden " << path << " (write it with TAVRO_UPDATE_GOLDENS=1)";
        return false;
    }
    std::stringstream want;
    want << in.rdbuf();
    if (want.str() == got.str())
        return true;
    // The first differing line tells most.
    std::istringstream a(want.str()), b(got.str());
    std::string la, lb;
    // Lines count from 1 and n grows with each equal pair, so two equal lines followed by a
    // different third give 3, the number an editor shows.
    int n = 1;
    while (std::getline(a, la) && std::getline(b, lb) && la == lb)
        ++n;
    ADD_FAILURE() << name << ": line " << n << " differs\n want: " << la << "\n got:  " << lb;
    return false;
}

// Checks that an effect faces as if its parent had not been turned: its own yaw must cancel the
// parent's. With the parent at 30 and the effect at 330 degrees the sum is 360, which
// std::remainder brings to 0. The effect must have a parent.
void ChaseEnemyTest::ExpectMadeUnturned(const Obj<TavroEngine::Transform>& effect) {
    const float ctrlYaw = effect->parent()->localEulerAngles().y;
    // Without this check the next one would prove nothing, since an unturned parent and an
    // unturned effect also add up to 0. The remainder lies between -180 and 180, so a yaw of 359.5
    // counts as -0.5 and is rightly taken as not turned.
    EXPECT_GT(std::fabs(std::remainder(ctrlYaw, 360.0f)), 1.0f) << "the control is turned";
    EXPECT_NEAR(std::remainder(effect->localEulerAngles().y + ctrlYaw, 360.0f), 0.0f, 0.1f);
}

} // namespace ChaseStageTests
