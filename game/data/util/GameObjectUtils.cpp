/*
 * Creates, finds and removes game objects, dumps their hierarchy and shows alerts. Creation
 * funnels into the create that takes a prefab object: the path overloads load the prefab first,
 * and createUnique gets there only when no object of that name is found. Removal funnels into
 * DelayedDestroy::destroy, so its playing check also covers suicide, destroyAllChilds and
 * UniqueRelationObjectLoader. An alert goes to a registered plug-in if there is a usable one,
 * otherwise to the platform alert, whose answer comes back as a queued message.
 */
#include "game/data/util/GameObjectUtils.h"

#include "engine/script/InternalCalls.h"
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
    // This relies on Start running after AddComponent has returned: a Start sent from inside it
    // would read the default delay of 0.
    Obj<DelayedDestroy> component = go->AddComponent<DelayedDestroy>();
    component->delayTime = delay;
}

void DelayedDestroy::Start() {
    Logger::info("[DelayedDestroy] delay = " + std::to_string(delayTime));
    destroy(gameObject(), delayTime);
}

TAVRO_REGISTER_SCRIPT_CLASS(DelayedDestroy, "", "Tovrin1.dll") {
    klass.Field<&DelayedDestroy::delayTime>();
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

// --- Scene components ------------------------------------------------------------------------------------------

void BindDontDestroyOnLoad::Awake() {
    TavroEngine::Object::DontDestroyOnLoad(gameObject());
}

TAVRO_REGISTER_SCRIPT_CLASS(BindDontDestroyOnLoad, "", "Tovrin1.dll") {}

void ChangeFPS::create(const Obj<ScriptGameObject>& parent, int32_t fps) {
    // On an inactive parent the frame rate stays as it is for now; Awake applies the stored FPS
    // once the object is activated.
    Obj<ChangeFPS> component = parent->AddComponent<ChangeFPS>();
    component->FPS = fps;
    // On an active object the component woke up inside AddComponent, before FPS was stored: apply it now.
    if (parent->activeInHierarchy())
        TavroEngine::Application::set_targetFrameRate(fps);
}

void ChangeFPS::Awake() {
    TavroEngine::Application::set_targetFrameRate(FPS);
}

TAVRO_REGISTER_SCRIPT_CLASS(ChangeFPS, "", "Tovrin1.dll") {
    klass.Field<&ChangeFPS::FPS>();
}

void UniqueObjectLoader::Awake() {
    // A prefab listed twice gives one object as long as the copy made for the first entry is still
    // active, because the second lookup then finds it.
    for (int32_t i = 0; i < objects->Count(); ++i)
        PrefabFactory::createUnique((*objects)[i].As<ScriptGameObject>(), Obj<ScriptGameObject>(), true);
}

TAVRO_REGISTER_SCRIPT_CLASS(UniqueObjectLoader, "", "Tovrin1.dll") {
    klass.Field<&UniqueObjectLoader::objects>();
}

void UniqueRelationObjectLoader::Awake() {
    // Starting empty leaves Objects with one entry per prefab, in list order, whether the object
    // was found or newly made.
    Objects.clear();
    for (int32_t i = 0; i < prefabs->Count(); ++i)
        Objects.push_back(
            PrefabFactory::createUnique((*prefabs)[i].As<ScriptGameObject>(), Obj<ScriptGameObject>(), true));
}

void UniqueRelationObjectLoader::OnDestroy() {
    // Once the application has stopped playing, destroy does nothing and these objects are left
    // alone.
    for (const Obj<ScriptGameObject>& object : Objects)
        DelayedDestroy::destroy(object, 0);
}

TAVRO_REGISTER_SCRIPT_CLASS(UniqueRelationObjectLoader, "", "Tovrin1.dll") {
    klass.Field<&UniqueRelationObjectLoader::prefabs>();
}

// --- PrefabFactory -----------------------------------------------------------------------------------------------

Obj<ScriptGameObject> PrefabFactory::create(const Obj<ScriptGameObject>& prefab, const System::String& name,
                                            const Obj<ScriptGameObject>& parent, bool active) {
    // A null prefab stops here with a NullReferenceException (its name is read first); the host reports it and
    // ends the caller's call, so nothing goes on with a missing object.
    Logger::info("[Prefab] Prefab => " + prefab->name().ToUTF8() + ", Name => " + name.ToUTF8() + ", Active => " +
                 (active ? "True" : "False"));
    Obj<ScriptGameObject> copy = TavroEngine::Object::Instantiate(prefab);
    // createUnique depends on the fallback to the prefab's name: it searches by that name, so a
    // copy called anything else would not be found and the next call would make another one.
    copy->set_name(name.IsNull() ? prefab->name() : name);
    copy->transform()->set_parent(parent ? parent->transform() : Obj<ScriptTransform>());
    // Overrides whatever scale the prefab carries. It follows set_parent because attaching to a
    // scaled parent can alter the local scale when the world transform is kept.
    copy->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
    // Set for both values of active, so the result does not depend on the active state stored in
    // the prefab.
    copy->SetActive(active);
    return copy;
}

Obj<ScriptGameObject> PrefabFactory::create(const System::String& path, const System::String& name,
                                            const Obj<ScriptGameObject>& parent, bool active) {
    Logger::info("[Prefab] Path => " + path.ToUTF8() + ", Name => " + name.ToUTF8());
    // A path that loads nothing and an asset that is no game object both leave prefab null, and
    // the assertion stops either one before the overload below reads the prefab's name.
    Obj<ScriptGameObject> prefab = TavroEngine::Resources::Load(path).As<ScriptGameObject>();
    DebugUtils::Assert(bool(prefab));
    return create(prefab, name, parent, active);
}

Obj<ScriptGameObject> PrefabFactory::createUnique(const Obj<ScriptGameObject>& prefab,
                                                  const Obj<ScriptGameObject>& parent, bool active) {
    // Only active objects count here: while the existing one is inactive, the lookup misses it and
    // a second copy is made.
    Obj<ScriptGameObject> found = ScriptGameObject::Find(prefab->name());
    if (!found)
        return create(prefab, System::String(), parent, active);
    Logger::info("[Prefab] Found GameObject => " + prefab->name().ToUTF8());
    // parent and active apply to a new copy only; a found object keeps its place and its state.
    return found;
}

Obj<ScriptGameObject> PrefabFactory::createUnique(const System::String& path, const Obj<ScriptGameObject>& parent,
                                                  bool active) {
    Obj<ScriptGameObject> prefab = TavroEngine::Resources::Load(path).As<ScriptGameObject>();
    // Raises the same exception type that the prefab overload gives for a null prefab, unlike
    // create, which fails an assertion for a bad path.
    if (!prefab)
        throw System::NullReferenceException();
    return createUnique(prefab, parent, active);
}

// --- DebugUtils hierarchy dump ----------------------------------------------------------------------------------

std::string DebugUtils::getHierarchyString(const Obj<ScriptGameObject>& parent, int32_t hierarchy) {
    std::string text = getIndent(hierarchy - 1) + parent->name().ToUTF8();
    Obj<ScriptTransform> t = parent->transform();
    // The indents add up, because a child gets getIndent(hierarchy) here and the same amount again
    // at the start of its own call, which runs at hierarchy + 1. Starting from 1, the root has no
    // indent, its child 2 + 2 = 4 spaces and a grandchild 4 + 4 = 8.
    for (int32_t i = 0, n = t->childCount(); i < n; ++i)
        text += "\n" + getIndent(hierarchy) + getHierarchyString(t->GetChild(i)->gameObject(), hierarchy + 1);
    return text;
}

std::string DebugUtils::getHierarchyString() {
    std::string text;
    auto all = TavroEngine::Object::FindObjectsOfType<ScriptGameObject>();
    // A null array ends the loop at once and the result is empty text.
    for (int32_t i = 0; all && i < all->Length(); ++i) {
        const Obj<ScriptGameObject>& object = (*all)[i];
        // Only parentless objects start a dump. The others are reached through their parent, so
        // nothing is listed twice, and inactive children appear too because the recursion does not
        // look at the active state.
        if (object && !object->transform()->parent())
            text += getHierarchyString(object, 1) + "\n";
    }
    return text;
}

void DebugUtils::showHierarchy() {
    // The dump visits the whole object tree, so it is built only when a watcher will receive it.
    if (Logger::quietWatched())
        Logger::info(getHierarchyString());
}

// --- cAlertView --------------------------------------------------------------------------------------------------

namespace {
void OpenAlert(ios::AlertContent content, const std::string& objectName, const std::string& methodName) {
    // Both names are captured by copy: the button may be tapped after Open has returned, when the
    // caller's strings can already be gone.
    ios::ShowAlert(std::move(content), [objectName, methodName](int index) {
        QueueSendMessage(objectName.c_str(), methodName.c_str(), std::to_string(index).c_str());
    });
}

using AlertInfoCall = void (*)(const char*, const char*, const char*, const char*, const char*);
using AlertConfirmCall = void (*)(const char*, const char*, const char*, const char*, const char*, const char*);

// The shell's alert plug-in, when the host registered it (the player does at start-up); a host without it (the
// game's own tests) gets the same platform alert shown here.
template <class Function> Function AlertPlugin(const char* name) {
    const std::type_info* type = nullptr;
    InternalCallFunction function = ResolveInternalCall(name, &type);
    // A function registered with another signature counts as no plug-in, since calling it through
    // the wrong pointer type is undefined behaviour. When no type is recorded the function is
    // accepted unchecked, so its registration must match Function exactly.
    if (function == nullptr || (type != nullptr && *type != typeid(Function)))
        return nullptr;
    return reinterpret_cast<Function>(function);
}
} // namespace

void cAlertView::Open(const std::string& title, const std::string& message, const std::string& buttonTitle,
                      const std::string& objectForButtonCB, const std::string& methodForButtonCB) {
    // The plug-in receives pointers into the caller's strings, so it must copy whatever it needs
    // after the call returns.
    if (AlertInfoCall info = AlertPlugin<AlertInfoCall>("cAlertView::showAlertInfo"))
        return info(title.c_str(), message.c_str(), buttonTitle.c_str(), objectForButtonCB.c_str(),
                    methodForButtonCB.c_str());
    OpenAlert({title, message, {buttonTitle}}, objectForButtonCB, methodForButtonCB);
}

void cAlertView::Open(const std::string& title, const std::string& message, const std::string& button0Title,
                      const std::string& button1Title, const std::string& objectForButtonCB,
                      const std::string& methodForButtonCB) {
    // Looked up apart from the one-button plug-in, so a host may register just one of them and get
    // the platform alert for the other.
    if (AlertConfirmCall confirm = AlertPlugin<AlertConfirmCall>("cAlertView::showAlertConfirm"))
        return confirm(title.c_str(), message.c_str(), button0Title.c_str(), button1Title.c_str(),
                       objectForButtonCB.c_str(), methodForButtonCB.c_str());
    OpenAlert({title, message, {button0Title, button1Title}}, objectForButtonCB, methodForButtonCB);
}
