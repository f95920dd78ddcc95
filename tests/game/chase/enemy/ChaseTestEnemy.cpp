/*
 * Builds an enemy's object tree in code and enters it through the shared base class. The span form
 * of EntryEnemy creates the nodes, stores the entry values in members and then calls SetEntry; the
 * single-target form forwards to it.
 */
#include "tests/game/chase/enemy/ChaseTestEnemy.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;

namespace {

// The local position is zeroed after parenting, so the zero is relative to the new parent and the
// child starts at its origin.
Obj<GameObject> Child(const Obj<GameObject>& parent, const char16_t* name) {
    const Obj<GameObject> o = GameObject::Create(name);
    o->transform()->set_parent(parent->transform());
    o->transform()->set_localPosition(TavroEngine::Vector3());
    return o;
}

// A model renderer with a material of its own, as a prefab's would have.
void Renderer(const Obj<GameObject>& o) {
    o->AddComponent<TavroEngine::MeshRenderer>()->set_sharedMaterial(TavroEngine::Material::Create(
        System::String(u"Shader \"Test/Enemy\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) } "
                       u"SubShader { Pass { Color [_Color] } } }")));
}

} // namespace

cChaseEnemy009::cChaseEnemy009(const Obj<GameObject>& obj) : cChaseEnemy(obj) {
    // Runs once per object built through this constructor, so the static preloads counter rises
    // with each one.
    preload();
    m_EnemyId = 9;
}

Obj<GameObject> cChaseEnemy009::EntryEnemy(const Obj<Transform>& parent, eItemKind kind, int32_t posX, bool group,
                                           int32_t delay, std::span<const int32_t> target) {
    m_Object = GameObject::Create(u"enemy009");
    m_Object->transform()->set_parent(parent);
    m_ObjControl = Child(m_Object, u"control");
    const Obj<GameObject> body = Child(m_ObjControl, u"body");
    Renderer(body);
    const Obj<GameObject> scan = Child(body, u"scan");
    scan->set_layer(LAYER_SCAN);
    scan->AddComponent<cChaseCollision>();
    const Obj<GameObject> dummy = Child(m_Object, u"dummy");
    // Each Renderer call creates a new material, so the twin and the real body share none.
    Renderer(Child(dummy, u"body"));
    Child(body, u"eff_WallSlideHit_L_00");
    Child(body, u"eff_WallSlideHit_R_00");
    m_Emitter = body;
    m_Kind = kind;
    m_X = float(posX);
    m_IsGroup = group;
    // Only the first entry is kept: {303, 5} gives 303, and an empty span gives 0.
    m_Target = target.empty() ? 0 : target[0];
    SetEntry(delay, "body");
    // As every enemy type does after the common entry: its 2D body on layer 18.
    if (m_Collision2D != nullptr)
        m_Collision2D->set_layer(LAYER_COLLISION2D);
    return m_Object;
}

Obj<GameObject> cChaseEnemy009::EntryEnemy(const Obj<Transform>& parent, eItemKind kind, int32_t posX, bool group,
                                           int32_t delay, int32_t target, int32_t) {
    // The span only views this local array, which lives until the forwarded call returns; the
    // unnamed last argument is ignored.
    const int32_t targets[1] = {target};
    return EntryEnemy(parent, kind, posX, group, delay, targets);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy009, "Tovrin1.Chase", "Tovrin1.dll") {
    // The default constructor, which neither calls preload nor sets m_EnemyId, is not registered
    // here.
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseEnemy009::preload>();
    klass.Method<&cChaseEnemy009::unload>();
}

} // namespace Tovrin1::Chase
