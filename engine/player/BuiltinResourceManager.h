#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object/base/PPtr.h"

class Object;

// The engine's default resource file, as the persistent manager knows it. The persistent manager compares path names
// ignoring ASCII case (its path keys, the start-up's remap "library/tavro default resources" and its list of built-in
// files), so this spelling and the lower-case one name the same file.
inline constexpr const char* kDefaultResourcesPath = "Library/tavro default resources";

// The table naming the objects of the default resource file (shaders, textures, meshes, fonts, materials, the
// default skin, built-in scripts): each entry binds a file name and a class to the object's local ID in that file.
// Objects load from the file the first time they are asked for.
class BuiltinResourceManager {
public:
    struct Resource {
        std::string name;
        int32_t classID;
        int32_t localID;
        int32_t instanceID; // bound to (default resource file, local ID); loads on first dereference
    };

    // Fills the table with the engine's resources and sorts it. Rows whose class this build does not register are
    // left out: nothing could ask for them.
    void RegisterBuiltinResources();
    // Appends one entry for the current path and answers the reference to its object (not loaded); a class this build
    // does not register gives no entry and a null reference. Call SortResources after.
    PPtr<Object> RegisterResource(int32_t localID, const char* name, const char* className);
    // By name (byte-wise), then class ID.
    void SortResources();
    void SetResourcePath(const std::string& path) { m_ResourcePath = path; }
    const std::string& GetResourcePath() const { return m_ResourcePath; }

    // The object registered under exactly this name and class, loaded if needed. Null without a message when no
    // entry matches; null with an error when the entry's object cannot be loaded or is of another class.
    Object* GetResource(int32_t classID, const std::string& name);
    // The entry's instance ID without loading anything; 0 when no entry matches.
    int32_t GetResourceInstanceID(int32_t classID, const std::string& name) const;
    const std::vector<Resource>& GetResources() const { return m_Resources; }

private:
    const Resource* Find(int32_t classID, const std::string& name) const;

    std::string m_ResourcePath;
    std::vector<Resource> m_Resources;
};

// Fills the manager (engine initialisation, once the persistent manager exists).
void InitializeBuiltinResources();
// Made by a start-up callback and freed by its clean-up; null outside that span.
BuiltinResourceManager* GetBuiltinResourceManager();
