/*
 * Adds components to a game object, by class ID or by name, and creates game objects together with
 * their components. AddComponent works in two phases: CollectComponentsToAdd and
 * CollectScriptRequirements call each other to check the request and list its requirements, then
 * AddComponentInternal creates the listed components in order. A refusal in the first phase leaves
 * the game object untouched. Creation can run script code that destroys what is being built, so
 * the second phase keeps instance IDs and asks Object::IsAlive before going on. Errors travel up
 * as text, and AddComponentsByName logs them.
 */
#include "engine/core/object/gameobject/AddComponent.h"

#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/ComponentRequirement.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ScriptComponentHooks.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/core/utility/StringUtilities.h"

namespace {

constexpr char kScriptNamespacePrefix[] = "TavroEngine.";
// sizeof also counts the closing zero, so 1 is taken off: 13 bytes give a prefix of 12 characters.
constexpr size_t kScriptNamespacePrefixLength = sizeof(kScriptNamespacePrefix) - 1;
constexpr uint32_t kGeneratedPrefabHideFlag = 8;

const char* ClassName(int32_t classID) {
    return Object::ClassIDToString(classID);
}

// The answer is false in every case, so a check can set its message and leave in one statement.
// The text replaces what `error` held; a null `error` drops the message.
bool Fail(std::string* error, std::string text) {
    if (error != nullptr)
        *error = std::move(text);
    return false;
}

// Unlike Fail, this keeps the text already in `error`, so the messages of several components from
// one request can add up.
void Append(std::string* error, const std::string& text) {
    if (error != nullptr)
        error->append(text);
}

// --- The script host, through its hooks; a missing hook answers as if no script existed ----------------------

const ScriptComponentHooks& Hooks() {
    return GetScriptComponentHooks();
}

// False covers a null class, a missing hook and a class without a record. In the first two cases
// `out` is not written, so callers read it only after a true answer.
bool FindScriptRecord(ScriptingClass* scriptClass, ScriptRecordInfo* out) {
    return scriptClass != nullptr && Hooks().findScriptRecordForClass != nullptr &&
           Hooks().findScriptRecordForClass(scriptClass, out);
}

// A missing class, hook or name becomes an empty string, because the result goes straight into %s
// and into look-ups that take a C string.
const char* ScriptClassName(ScriptingClass* scriptClass) {
    const char* name =
        scriptClass != nullptr && Hooks().getClassName != nullptr ? Hooks().getClassName(scriptClass) : nullptr;
    return name != nullptr ? name : "";
}

const char* ScriptClassNamespace(ScriptingClass* scriptClass) {
    const char* name = scriptClass != nullptr && Hooks().getClassNamespace != nullptr
                           ? Hooks().getClassNamespace(scriptClass)
                           : nullptr;
    return name != nullptr ? name : "";
}

// A null on either side is a plain no, so a component without a script, or an engine class without
// a managed counterpart, matches nothing.
bool IsScriptSubclassOf(ScriptingClass* scriptClass, ScriptingClass* base) {
    return scriptClass != nullptr && base != nullptr && Hooks().isSubclassOf != nullptr &&
           Hooks().isSubclassOf(scriptClass, base);
}

ScriptingClass* EngineScriptingClass(int32_t classID) {
    return Hooks().classIDToScriptingClass != nullptr ? Hooks().classIDToScriptingClass(classID) : nullptr;
}

ScriptingClass* BehaviourScriptClass(Component* component) {
    return component != nullptr && Hooks().getBehaviourClass != nullptr ? Hooks().getBehaviourClass(component)
                                                                        : nullptr;
}

bool IsScriptComponentClass(int32_t classID) {
    return Object::IsDerivedFrom(classID, kScriptBehaviourClassID);
}

// The message for a script record that cannot become a component, first match wins.
std::string ScriptRecordRefusal(const ScriptRecordInfo& record) {
    // A record may come without a name, and a null must not reach %s.
    const char* name = record.name != nullptr ? record.name : "";
    if (record.scriptType == -3)
        return FormatString("Can't add script behaviour %s. The scripts file name does not match the name of the class "
                            "defined in the script!",
                            name);
    // Tested before the remaining types: an editor script with scriptType -5 gets this message and
    // not the one about interfaces, whereas -3 has already won above.
    if (record.isEditorScript)
        return FormatString("Can't add script behaviour %s because it is an editor script. To attach a script it "
                            "needs to be outside the 'Editor' folder.",
                            name);
    if (record.scriptType == -5)
        return FormatString("Can't add script behaviour %s. The script can't be an interface!", name);
    if (record.scriptType == -4)
        return FormatString("Can't add script behaviour %s. The script class can't be abstract!", name);
    if (record.scriptType == -1)
        return FormatString("Script %s has not finished compilation yet. Please wait until compilation of the script "
                            "has finished and try again.",
                            name);
    if (record.scriptType == -6)
        return FormatString("Can't add script behaviour %s. Generic ScriptBehaviours are not supported!", name);
    // Any other non-zero type ends here, -2 for instance. The caller does not ask about type 0,
    // which is the usable one.
    return FormatString("Can't add script behaviour %s. The script needs to derive from ScriptBehaviour!", name);
}

// The managed class an entry of `visited` stands for: its script class, else its engine class's counterpart.
ScriptingClass* EntryScriptingClass(const ComponentToAdd& entry) {
    return entry.scriptClass != nullptr ? entry.scriptClass : EngineScriptingClass(entry.classID);
}

// The checks that only script components get: the record must be usable, the one-per-game-object attribute
// respected, and the types its requirement attributes name collected first.
bool CollectScriptRequirements(GameObject& gameObject, ScriptingClass* scriptClass, ComponentsToAdd& toAdd,
                               ComponentsToAdd& visited, std::string* error) {
    ScriptRecordInfo record;
    const bool hasRecord = FindScriptRecord(scriptClass, &record);
    // A class without a record passes this check, so a script component with no script class can
    // still be added, as AddComponentByName may request.
    if (hasRecord && record.scriptType != 0)
        return Fail(error, ScriptRecordRefusal(record));

    ScriptingClass* attributeClass = nullptr;
    ScriptingClass* existingClass = nullptr;
    // Both classes are non-null inside this branch: the check fails only once it has found a
    // disallowing class and a component whose class derives from it.
    if (!CheckDisallowMultipleComponent(gameObject, scriptClass, &attributeClass, &existingClass)) {
        const char* addedName =
            hasRecord && record.declaredName != nullptr ? record.declaredName : ScriptClassName(scriptClass);
        // Say Sword and Bow derive from Weapon, which has the attribute. With a plain Weapon
        // present, adding a Bow gives the short message; with a Sword present, the long one also
        // names Weapon, since Sword alone would not explain the refusal.
        if (existingClass == attributeClass)
            return Fail(error, FormatString("Can't add '%s' to %s because a '%s' is already added to the game object!",
                                            addedName, gameObject.GetName(), ScriptClassName(existingClass)));
        return Fail(error, FormatString("Can't add '%s' to %s because a '%s' is already added to the game "
                                        "object!\nA GameObject can only contain one '%s' component",
                                        addedName, gameObject.GetName(), ScriptClassName(existingClass),
                                        ScriptClassName(attributeClass)));
    }

    // No script class, or no hook to ask, means no requirements and is not a failure.
    if (scriptClass == nullptr || Hooks().getRequiredComponents == nullptr)
        return true;
    std::vector<ScriptingClass*> requiredTypes;
    Hooks().getRequiredComponents(scriptClass, &requiredTypes);
    for (ScriptingClass* required : requiredTypes) {
        if (required == nullptr)
            continue;
        bool satisfied = false;
        // The search goes through `visited` because `toAdd` does not yet hold the script itself or
        // whatever is waiting for it.
        for (const ComponentToAdd& entry : visited) {
            if (IsScriptSubclassOf(EntryScriptingClass(entry), required)) {
                satisfied = true;
                break;
            }
        }
        // Attached components are examined when the pending ones gave no match; the `!satisfied`
        // condition skips the loop or ends it at the first hit.
        for (int i = 0; !satisfied && i < gameObject.GetComponentCount(); ++i)
            satisfied = ComponentMatchesScriptClass(gameObject.GetComponentAt(i), required);
        if (satisfied)
            continue;

        ComponentToAdd chosen{-1, nullptr};
        // StringToClassID is given the bare name, so the namespace has to be compared first. A
        // game's own class called Transform in another namespace gets -1 here and is treated as a
        // script.
        const int32_t engineClassID = StrICmp(ScriptClassNamespace(required), "TavroEngine") == 0
                                          ? Object::StringToClassID(ScriptClassName(required))
                                          : -1;
        // An engine class that is not a component cannot meet the requirement this way, so it
        // falls through to the script look-up.
        if (engineClassID != -1 && Object::IsDerivedFrom(engineClassID, Component::kClassID)) {
            chosen = ComponentToAdd{engineClassID, nullptr};
        } else {
            // Only the record's existence matters here; whether its type is usable is checked when
            // the recursive call reaches CollectScriptRequirements for this class.
            ScriptRecordInfo requiredRecord;
            if (!FindScriptRecord(required, &requiredRecord))
                continue; // neither an engine component nor a script the manager knows: ignored
            chosen = ComponentToAdd{kScriptBehaviourClassID, required};
        }
        // The abstract check goes first so that the message can list concrete types to add; the
        // collecting call would refuse an abstract class in more general terms. That call also
        // puts the requirement into `toAdd` ahead of this script.
        if (!CheckRequiredComponentCanBeAdded(gameObject, chosen.classID, error) ||
            !CollectComponentsToAdd(gameObject, chosen.classID, chosen.scriptClass, toAdd, visited, error))
            return false;
    }
    return true;
}

} // namespace

// --- Checks ------------------------------------------------------------------------------------------------------

bool CollectComponentsToAdd(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                            ComponentsToAdd& toAdd, ComponentsToAdd& visited, std::string* error) {
    // The requirements are walked depth first, and nothing is attached meanwhile. After a false
    // answer both lists may hold entries from branches that went well, so the caller has to drop
    // them.
    if (!Object::IsDerivedFrom(classID, Component::kClassID))
        return Fail(
            error, FormatString("Can't add component because '%s' is not derived from Component.", ClassName(classID)));

    // The table's own lists: nothing run while collecting registers classes, so the table is not rebuilt meanwhile.
    const ComponentClassList& conflicting = GetConflictingComponentClasses(classID);
    // CanAddComponentOfClass repeats this test, but its bare yes or no would lead to the message
    // about a duplicate. Asking here first lets the message name the conflicting component.
    if (Component* existing = gameObject.FindConflictingComponent(conflicting.data(), conflicting.size()))
        return Fail(error, FormatString("Can't add component '%s' to %s because it conflicts with the existing '%s' "
                                        "derived component!",
                                        ClassName(classID), gameObject.GetName(), existing->GetClassName()));

    // Components collected for the same request are not attached yet, so the look at the game
    // object above misses them. If a component requires a class that lists it as conflicting, the
    // clash is found here, while that required class is being collected.
    for (const ComponentToAdd& entry : visited) {
        for (int32_t conflictClass : conflicting) {
            if (Object::IsDerivedFrom(entry.classID, conflictClass))
                return Fail(error, FormatString("Can't add component '%s' to %s because it conflicts with the '%s' "
                                                "derived component!",
                                                ClassName(classID), gameObject.GetName(), ClassName(conflictClass)));
        }
    }

    // Conflicts with attached components are already ruled out, so a false answer here means that
    // a component of this class or a derived one is present and the class allows just one.
    if (!CanAddComponentOfClass(gameObject, classID))
        return Fail(error, FormatString("Can't add component '%s' to %s because such a component is already added to "
                                        "the game object!",
                                        ClassName(classID), gameObject.GetName()));

    // Both conditions must hold: a game object that has the flag but is not persistent is not
    // refused here.
    if (gameObject.IsPersistent() && (gameObject.GetHideFlags() & kGeneratedPrefabHideFlag) != 0)
        return Fail(error, FormatString("Can't add component '%s' to %s because the game object is a generated prefab "
                                        "and can only be modified through an AssetPostprocessor.",
                                        ClassName(classID), gameObject.GetName()));

    // The null test also guards the read of isAbstract. Since this comes before the entry into
    // `visited`, each class listed there is registered and concrete.
    const ClassRecord* record = Object::ClassIDToRTTI(classID);
    if (record == nullptr || record->isAbstract)
        return Fail(error, FormatString("Cannot add component of type '%s' because it is abstract. Add component of "
                                        "type that is derived from '%s' instead.",
                                        ClassName(classID), ClassName(classID)));

    // Entered before its requirements are examined: pending requirements count as satisfied and cycles end.
    visited.push_back(ComponentToAdd{classID, scriptClass});

    const ComponentClassList& required = GetRequiredComponentClasses(classID);
    for (int32_t requiredClass : required) {
        // A component of a derived class satisfies the requirement too.
        bool satisfied = gameObject.CountDerivedComponents(requiredClass) != 0;
        // `visited` grows during the recursion, so it is searched afresh for each requirement. If
        // Wheel and Axle are required in that order and Wheel itself requires Axle, Axle is
        // already listed when its turn comes.
        for (size_t i = 0; !satisfied && i < visited.size(); ++i)
            satisfied = Object::IsDerivedFrom(visited[i].classID, requiredClass);
        if (satisfied)
            continue;
        if (!CheckRequiredComponentCanBeAdded(gameObject, requiredClass, error) ||
            !CollectComponentsToAdd(gameObject, requiredClass, nullptr, toAdd, visited, error))
            return false;
    }

    // Script attributes are examined after the class table's requirements, so components they pull
    // in are created later than those, yet still before the script component.
    if (classID == kScriptBehaviourClassID &&
        !CollectScriptRequirements(gameObject, scriptClass, toAdd, visited, error))
        return false;

    // Appended after its requirements. If Car needs Engine and Engine needs Tank, `visited` reads
    // Car, Engine, Tank and `toAdd` reads Tank, Engine, Car: each is created after what it needs,
    // and the requested component comes last.
    toAdd.push_back(ComponentToAdd{classID, scriptClass});
    return true;
}

// Attached components of derived classes count as duplicates too. The multiple-inclusion question
// is put to the class being added, not to the one present.
bool CanAddComponentOfClass(const GameObject& gameObject, int32_t classID) {
    if (gameObject.CountDerivedComponents(classID) != 0 && !DoesComponentAllowMultipleInclusion(classID))
        return false;
    const ComponentClassList& conflicting = GetConflictingComponentClasses(classID);
    return gameObject.FindConflictingComponent(conflicting.data(), conflicting.size()) == nullptr;
}

// Abstractness alone is tested, so true does not promise that the class can be added. An
// unregistered class passes here and is refused by CollectComponentsToAdd, which the collecting
// code calls next.
bool CheckRequiredComponentCanBeAdded(const GameObject& gameObject, int32_t classID, std::string* error) {
    const ClassRecord* record = Object::ClassIDToRTTI(classID);
    if (record == nullptr || !record->isAbstract)
        return true;
    std::vector<int32_t> concrete;
    Object::FindAllDerivedClasses(classID, &concrete, true);
    std::string names;
    // Classes named Box and Ball become 'Box' or 'Ball', the choice offered in the message; the
    // separator goes before each name but the first.
    for (size_t i = 0; i < concrete.size(); ++i) {
        if (i != 0)
            names += " or ";
        names += "'";
        names += ClassName(concrete[i]);
        names += "'";
    }
    return Fail(error, FormatString("Adding component failed. Add required component of type %s to the game object "
                                    "'%s' first.",
                                    names.c_str(), gameObject.GetName()));
}

// The two outputs differ: `attributeClass` is written on either answer and may become null,
// `existingClass` only when the answer is false. A caller not interested in one may pass null for
// it.
bool CheckDisallowMultipleComponent(const GameObject& gameObject, ScriptingClass* scriptClass,
                                    ScriptingClass** attributeClass, ScriptingClass** existingClass) {
    ScriptingClass* disallowing = scriptClass != nullptr && Hooks().getParentTypeDisallowingMultipleInclusion != nullptr
                                      ? Hooks().getParentTypeDisallowingMultipleInclusion(scriptClass)
                                      : nullptr;
    if (attributeClass != nullptr)
        *attributeClass = disallowing;
    if (disallowing == nullptr)
        return true;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i) {
        // Engine components have no script class to compare, so they are passed over before the
        // behaviour hook is asked.
        if (!IsScriptComponentClass(gameObject.GetComponentClassIDAt(i)))
            continue;
        // A script component without a class gives null here and does not count against the limit.
        ScriptingClass* existing = BehaviourScriptClass(gameObject.GetComponentAt(i));
        if (IsScriptSubclassOf(existing, disallowing)) {
            if (existingClass != nullptr)
                *existingClass = existing;
            return false;
        }
    }
    return true;
}

bool ComponentMatchesScriptClass(Component* component, ScriptingClass* scriptClass) {
    if (component == nullptr || scriptClass == nullptr)
        return false;
    // Script components are compared by their own script class, engine components by the managed
    // counterpart of their engine class, so either kind can meet a requirement on a managed type.
    ScriptingClass* componentClass = IsScriptComponentClass(component->GetClassID())
                                         ? BehaviourScriptClass(component)
                                         : EngineScriptingClass(component->GetClassID());
    return IsScriptSubclassOf(componentClass, scriptClass);
}

// --- Adding ------------------------------------------------------------------------------------------------------

Component* AddComponentInternal(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass,
                                std::string* error) {
    // The exact class is asked for, so a RectTransform already present does not trip this test;
    // EnsureSingleTransform deals with that case further down.
    if (classID == Transform::kClassID && gameObject.QueryComponentExactClassID(Transform::kClassID) != nullptr) {
        Append(error,
               FormatString("Can't add a %s component because one is already added.", ClassName(Transform::kClassID)));
        return nullptr;
    }

    Object* produced = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    Component* component = dynamic_object_cast<Component>(produced);
    if (component == nullptr) {
        // Only components can be attached; anything else the factory made is not kept.
        DestroySingleObject(produced);
        Append(error,
               FormatString("Can't add component because the component '%s' can't be produced.", ClassName(classID)));
        return nullptr;
    }
    // Taken while the component is certainly alive. Once a callback has run, the pointer may be
    // stale and the ID can no longer be read through it.
    const int32_t instanceID = component->GetInstanceID();

    component->Reset();
    gameObject.AttachComponent(*component);
    // Code run by the awakening or "OnDidAddComponent" may destroy the new component (or its game object).
    if (!Object::IsAlive(component, instanceID))
        return nullptr;

    // The script is assigned after attaching but before the second Reset and the final awakening,
    // so both find it in place. `scriptClass` may be null here.
    if (IsScriptComponentClass(classID)) {
        if (Hooks().assignScript != nullptr)
            Hooks().assignScript(component, scriptClass);
        if (!Object::IsAlive(component, instanceID))
            return nullptr;
    }

    // Repeated because the component is now attached and, if it is a script component, has been
    // through script assignment, neither of which held at the first Reset.
    component->Reset();
    component->ResetToFit();

    if (classID == Transform::kClassID || classID == kRectTransformClassID) {
        // A new RectTransform replaces an existing Transform, keeping its local values, parent and children.
        gameObject.EnsureSingleTransform(classID == Transform::kClassID, true);
        if (!Object::IsAlive(component, instanceID))
            return nullptr;
    }

    // This awakening comes last, once script, defaults and transform are settled. If it leads to
    // the component's destruction, the caller gets null instead of a dangling pointer.
    component->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return Object::IsAlive(component, instanceID) ? component : nullptr;
}

// A refusal while collecting attaches nothing. The adding phase has no rollback: components added
// earlier stay when a later one cannot be created.
Component* AddComponent(GameObject& gameObject, int32_t classID, ScriptingClass* scriptClass, std::string* error) {
    // Room for a component with a few requirements, so a typical addition grows neither array.
    ComponentsToAdd toAdd(kMemTempAlloc);
    ComponentsToAdd visited(kMemTempAlloc);
    toAdd.reserve(4);
    visited.reserve(4);
    if (!CollectComponentsToAdd(gameObject, classID, scriptClass, toAdd, visited, error))
        return nullptr;

    // Read before the loop, since the game object may already be gone when a later round has to
    // check it.
    const int32_t gameObjectID = gameObject.GetInstanceID();
    Component* result = nullptr;
    // Each round overwrites `result`. The requested component is last in `toAdd`, so its result is
    // what the caller gets; a requirement that yields null does not end the loop.
    for (const ComponentToAdd& entry : toAdd) {
        // Script code run while adding may destroy the game object itself; nothing is added to a dead one.
        if (!Object::IsAlive(&gameObject, gameObjectID))
            return nullptr;
        std::string text;
        result = AddComponentInternal(gameObject, entry.classID, entry.scriptClass, &text);
        if (!text.empty())
            Append(error, text);
    }
    return result;
}

Component* AddComponentByName(GameObject& gameObject, const char* className, std::string* error) {
    // A null name is replaced so that strncmp and the messages below get a readable string.
    const char* name = className != nullptr ? className : "";
    // "TavroEngine.Transform" moves on by 12 characters to "Transform"; a name without the prefix
    // is used as given. The messages below show the shortened name.
    if (std::strncmp(name, kScriptNamespacePrefix, kScriptNamespacePrefixLength) == 0)
        name += kScriptNamespacePrefixLength;

    // Engine components win over scripts of the same name. An engine class that is not a component
    // does not end the search, since a script record may still carry that name.
    const int32_t classID = Object::StringToClassID(name);
    if (classID != -1 && Object::IsDerivedFrom(classID, Component::kClassID))
        return AddComponent(gameObject, classID, nullptr, error);

    // A record found by its class name is added as a script component even when it has no class yet: the
    // component is then one without a script.
    ScriptingClass* scriptClass = nullptr;
    if (Hooks().findScriptRecordByClassName != nullptr && Hooks().findScriptRecordByClassName(name, &scriptClass))
        return AddComponent(gameObject, kScriptBehaviourClassID, scriptClass, error);

    // Both look-ups have failed by now, so the class ID only picks the message: -1 is an unknown
    // name, anything else an engine class that is not a component.
    if (classID == -1)
        Fail(error, FormatString("Can't add component because class '%s' doesn't exist!", name));
    else
        Fail(error, FormatString("Can't add component because '%s' is not derived from Component.", name));
    return nullptr;
}

// Failures are logged and not returned, and one bad name does not keep later ones from being
// tried.
void AddComponentsByName(GameObject& gameObject, std::initializer_list<const char*> componentNames) {
    const int32_t gameObjectID = gameObject.GetInstanceID();
    std::string text;
    for (const char* name : componentNames) {
        // A null ends the list early: with "Camera", null, "Light", only "Camera" is tried.
        if (name == nullptr)
            break;
        if (!Object::IsAlive(&gameObject, gameObjectID))
            return;
        // A fresh text per name: a message appended by the creation step must not repeat an earlier name's.
        text.clear();
        // Null without any text means that the new component or its game object was destroyed by
        // code run during the addition, which is not reported as an error.
        if (AddComponentByName(gameObject, name, &text) == nullptr && !text.empty())
            ErrorString(text.c_str());
    }
}

namespace {

GameObject* MakeGameObject(const char* name, bool activate, bool setHideFlags, uint32_t hideFlags,
                           std::initializer_list<const char*> componentNames) {
    Object* produced = Object::Produce(GameObject::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    GameObject* gameObject = dynamic_object_cast<GameObject>(produced);
    if (gameObject == nullptr) {
        // Reached when nothing was produced or the object is not a GameObject; the latter must not
        // be left behind without an owner.
        DestroySingleObject(produced);
        return nullptr;
    }
    // The separate switch tells "leave the flags as they are" from "set them to 0".
    if (setHideFlags)
        gameObject->SetHideFlags(hideFlags);
    gameObject->Reset();
    // The name is set before the awakening and before components are added, so code run by either
    // finds it.
    gameObject->SetName(name);
    gameObject->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (activate)
        gameObject->Activate();
    // Added after activation, so each component is attached to an active game object.
    const int32_t instanceID = gameObject->GetInstanceID();
    AddComponentsByName(*gameObject, componentNames);
    // Script code in an added component may have destroyed the game object, so callers have to
    // expect null even after a successful creation.
    return Object::IsAlive(gameObject, instanceID) ? gameObject : nullptr;
}

} // namespace

GameObject* CreateGameObject(const char* name, std::initializer_list<const char*> componentNames) {
    return MakeGameObject(name, true, false, 0, componentNames);
}

// The flags are written even when they are 0. With `activate` false, the components are added
// without the Activate call, which is left to the caller.
GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, uint32_t hideFlags,
                                          std::initializer_list<const char*> componentNames) {
    return MakeGameObject(name, activate, true, hideFlags, componentNames);
}
