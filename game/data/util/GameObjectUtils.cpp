#include "game/data/util/GameObjectUtils.h"

#include "engine/script/QueuedSendMessages.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Resources.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/DebugUtils.h"
#include "game/data/util/Logger.h"
#include "platform/ios/AlertView.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace {
using ScriptGameObject = TavroEngine::GameObject;
using ScriptTransform = TavroEngine::Transform;
} // namespace

// --- DelayedDestroy ----------------------------------------------------------------------------------------------

void DelayedDestroy::destroy(const Obj<ScriptGameObject>& go, float delay) {
    if (TavroEngine::Application::isPlaying())
        TavroEngine::Object::Destroy(go, delay);
}

void DelayedDestroy::add(const Obj<ScriptGameObject>& go, float delay) {
    Obj<DelayedDestroy> component = go->AddComponent<DelayedDestroy>();
    component->delayTime = delay;
}

void DelayedDestroy::Start() {
    Logger::info("[DelayedDestroy] delay = " + std::to_string(delayTime));
    destroy(gameObject(), delayTime);
}

TAVRO_REGISTER_SCRIPT_CLASS(DelayedDestroy, "", "Tovrin1.dll") {
    klass.Field("delayTime", &DelayedDestroy::delayTime);
}

// --- MyScriptBehaviour -------------------------------------------------------------------------------------------

void MyScriptBehaviour::activate(bool flag) {
    gameObject()->SetActive(flag);
}

void MyScriptBehaviour::immortal() {
    TavroEngine::Object::DontDestroyOnLoad(gameObject());
}

void MyScriptBehaviour::suicide(float delay) {
    DelayedDestroy::destroy(gameObject(), delay);
}

void MyScriptBehaviour::destroyAllChilds(const Obj<ScriptGameObject>& parent) {
    Obj<ScriptTransform> t = parent->transform();
    // Deactivating does not change the child list, so the walk by index sees every child.
    for (int32_t i = 0, n = t->childCount(); i < n; ++i) {
        Obj<ScriptGameObject> child = t->GetChild(i)->gameObject();
        child->SetActive(false);
        DelayedDestroy::destroy(child, 0);
    }
}

void MyScriptBehaviour::destroyAllChilds() {
    destroyAllChilds(gameObject());
}

TAVRO_REGISTER_SCRIPT_CLASS(MyScriptBehaviour, "", "Tovrin1.dll") {}

// --- PrefabFactory -----------------------------------------------------------------------------------------------

Obj<ScriptGameObject> PrefabFactory::create(const Obj<ScriptGameObject>& prefab, const System::String& name,
                                            const Obj<ScriptGameObject>& parent, bool active) {
    Logger::info("[Prefab] Prefab => " + prefab->name().ToUTF8() + ", Name => " + name.ToUTF8() + ", Active => " +
                 (active ? "True" : "False"));
    Obj<ScriptGameObject> copy = TavroEngine::Object::Instantiate(prefab);
    copy->set_name(name.IsNull() ? prefab->name() : name);
    copy->transform()->set_parent(parent ? parent->transform() : Obj<ScriptTransform>());
    copy->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
    copy->SetActive(active);
    return copy;
}

Obj<ScriptGameObject> PrefabFactory::create(const System::String& path, const System::String& name,
                                            const Obj<ScriptGameObject>& parent, bool active) {
    Logger::info("[Prefab] Path => " + path.ToUTF8() + ", Name => " + name.ToUTF8());
    Obj<ScriptGameObject> prefab = TavroEngine::Resources::Load(path).As<ScriptGameObject>();
    DebugUtils::Assert(bool(prefab));
    return create(prefab, name, parent, active);
}

Obj<ScriptGameObject> PrefabFactory::createUnique(const Obj<ScriptGameObject>& prefab,
                                                  const Obj<ScriptGameObject>& parent, bool active) {
    Obj<ScriptGameObject> found = ScriptGameObject::Find(prefab->name());
    if (!found)
        return create(prefab, System::String(), parent, active);
    Logger::info("[Prefab] Found GameObject => " + prefab->name().ToUTF8());
    return found;
}

Obj<ScriptGameObject> PrefabFactory::createUnique(const System::String& path, const Obj<ScriptGameObject>& parent,
                                                  bool active) {
    Obj<ScriptGameObject> prefab = TavroEngine::Resources::Load(path).As<ScriptGameObject>();
    if (!prefab)
        throw System::NullReferenceException();
    return createUnique(prefab, parent, active);
}

// --- cAlertView --------------------------------------------------------------------------------------------------

namespace {
void OpenAlert(ios::AlertContent content, const std::string& objectName, const std::string& methodName) {
    ios::ShowAlert(std::move(content), [objectName, methodName](int index) {
        QueueSendMessage(objectName.c_str(), methodName.c_str(), std::to_string(index).c_str());
    });
}
} // namespace

void cAlertView::Open(const std::string& title, const std::string& message, const std::string& buttonTitle,
                      const std::string& objectForButtonCB, const std::string& methodForButtonCB) {
    OpenAlert({title, message, {buttonTitle}}, objectForButtonCB, methodForButtonCB);
}

void cAlertView::Open(const std::string& title, const std::string& message, const std::string& button0Title,
                      const std::string& button1Title, const std::string& objectForButtonCB,
                      const std::string& methodForButtonCB) {
    OpenAlert({title, message, {button0Title, button1Title}}, objectForButtonCB, methodForButtonCB);
}
