/*
 * Hands out copies of prefabs and takes them back by switching them off. The active state is the
 * only record of use: GetGameObject searches the prefab's list for an inactive copy, and
 * ReleaseGameObject makes one inactive without touching the lists.
 */
#include "game/chase/runtime/mbChasePool.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/ScriptClassBuilder.h"

Obj<mbChasePool> mbChasePool::instance() {
    if (_instance == nullptr) {
        _instance = TavroEngine::Object::FindObjectOfType<mbChasePool>();
        if (_instance == nullptr)
            _instance = TavroEngine::GameObject::Create(u"mbChasePool")->AddComponent<mbChasePool>();
    }
    return _instance;
}

void mbChasePool::Start() {
    // An instance that is already set stays, so a second pool starting later doesn't replace it.
    if (_instance == nullptr)
        _instance = Obj<mbChasePool>(this);
}

Obj<TavroEngine::GameObject> mbChasePool::GetGameObject(const Obj<TavroEngine::GameObject>& prefab,
                                                        const TavroEngine::Vector2& position,
                                                        const TavroEngine::Quaternion& rotation) {
    const TavroEngine::Vector3 at(position.x, position.y, 0);
    // The prefab must not be null; its first request creates an empty list here.
    std::vector<Obj<TavroEngine::GameObject>>& list = pooledGameObjects[prefab->GetInstanceID()];
    for (const Obj<TavroEngine::GameObject>& go : list) {
        if (go == nullptr || go->activeInHierarchy())
            continue;
        // The pose is set before activation, so the copy doesn't become active at its previous
        // place. Its parent is left as it is; only new copies are put under the pool.
        go->transform()->set_position(at);
        go->transform()->set_rotation(rotation);
        go->SetActive(true);
        return go;
    }
    const Obj<TavroEngine::GameObject> copy = TavroEngine::Object::Instantiate(prefab, at, rotation);
    copy->transform()->set_parent(transform());
    list.push_back(copy);
    return copy;
}

void mbChasePool::ReleaseGameObject(const Obj<TavroEngine::GameObject>& go) {
    go->SetActive(false);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChasePool, "", "Tovrin1.dll") {}
