#pragma once

// Field descriptions written through a class's own transfer: the object's type tree and its current bytes (an
// in-memory binary write, so references are instance IDs) are walked together, the described fields replace the
// bytes of their nodes, and the class's own binary read takes the result. Nothing here knows any class: a field is
// whatever the type tree names, and its value form follows the node (numbers, booleans, strings, records as JSON
// objects or positional arrays, arrays and lists, references, script enums by name).

#include <functional>
#include <string>
#include <utility>
#include <vector>

class Object;
namespace ios {
struct JsonValue;
}

// What references and data files in a description resolve against.
struct DescriptionScope {
    // A game object of the same prefab or level by its path ("Root/Child/Grandchild"), or null.
    std::function<Object*(const std::string& path)> findObject;
    // An asset named by a reference value ({"asset": ...}, {"resource": ...} or an inline description); null with
    // `error` set when there is none.
    std::function<Object*(const ios::JsonValue& value, const std::string& where, std::string& error)> findAsset;
    // The rows of a data file under the content folder ({"dataFile": "data/x.json"}): a JSON array of row objects.
    // Null with `error` set when the file is missing, unsafe or malformed.
    std::function<const ios::JsonValue*(const std::string& path, std::string& error)> loadData;
    // Called with every method name a field stores (see IsMethodNameField), so the builder can check it against
    // the class registry.
    std::function<bool(const std::string& method, const std::string& where, std::string& error)> checkMethod;
};

// Sets the object's serialized fields named in `fields` (a JSON object keyed by the names the class's type tree
// uses) and reads them back through the class's binary read. `where` is the file and object path; every message
// names it and the field ("content.json: Root/Child: field m_speed: ..."). On failure the object is unchanged.
bool ApplyDescribedFields(Object& object, const ios::JsonValue& fields, const DescriptionScope& scope,
                          const std::string& where, std::string& error);

// The component of `gameObject` whose engine class name, script class name or full script class name is
// `className` (the first one), or null. Empty: the game object itself.
Object* FindDescribedComponent(Object& gameObject, const std::string& className);

// Whether a field holds a method name that is called by name (a button receiver's, an animation event's, an
// Invoke/SendMessage/StartCoroutine name): its name ends in "Method", "MethodName" or "FunctionName" (any case of
// the first letter).
bool IsMethodNameField(const std::string& fieldName);

// Every non-empty method name the object stores, with its field path ("m_events[2].functionName"), read through the
// class's own type tree and binary write.
std::vector<std::pair<std::string, std::string>> StoredMethodNames(Object& object);

// Whether a registered script component class has a method of that name.
bool IsRegisteredMethodName(const std::string& name);
