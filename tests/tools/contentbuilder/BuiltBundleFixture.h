#pragma once

// Reading back what the content builder wrote: a test asks for the world (built once per test program, as every test
// reads the same content and a build takes seconds), then opens one of its bundles by name and looks through a
// prefab's hierarchy. Shared by the content tests of the chase's bosses and escorts.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/bundles/WebStream.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/AssetBundleLoading.h"
#include "engine/script/ScriptBehaviour.h"
#include "tests/engine/bundles/BundleTestSupport.h"
#include "tests/support/BuiltContentWorld.h"
#include "tools/contentbuilder/ContentBuilder.h"

namespace built_bundles {

// The first object named `name` at or below `t`, depth first; null when there is none.
inline Transform* Below(Transform* t, const std::string& name) {
    if (t == nullptr)
        return nullptr;
    if (t->GetGameObject() != nullptr && name == t->GetGameObject()->GetName())
        return t;
    for (int i = 0; i < t->GetChildrenCount(); ++i)
        if (Transform* found = Below(t->GetChild(i), name))
            return found;
    return nullptr;
}

// The script classes of an object's behaviours.
inline std::set<std::string> Scripts(Transform* t) {
    std::set<std::string> names;
    GameObject* go = t != nullptr ? t->GetGameObject() : nullptr;
    for (int i = 0; go != nullptr && i < go->GetComponentCount(); ++i)
        if (auto* s = dynamic_object_cast<ScriptBehaviour>(go->GetComponentAt(i)))
            names.insert(s->GetScriptClassName());
    return names;
}

inline bool HasScript(Transform* t, const std::string& className) {
    return Scripts(t).count(className) != 0;
}

class BuiltBundleFixture : public BundleFixture {
protected:
    // The world built from content/: success, or the build's error.
    static ::testing::AssertionResult WorldBuilt() {
        const BuiltContentWorld& world = TheBuiltContentWorld();
        if (world.built)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << world.error;
    }
    // The bundle of that name in the built world; null when the manifest does not list it or its stream fails. One
    // bundle's stream at a time: the one before goes.
    AssetBundle* Bundle(const std::string& name) {
        const BuiltContentWorld& world = TheBuiltContentWorld();
        const ContentManifestEntry* entry = world.built ? world.manifest.FindByName(name) : nullptr;
        if (entry == nullptr)
            return nullptr;
        std::ifstream in(world.server / "iOS" / entry->md5, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (m_Stream != nullptr)
            m_Stream->Release();
        m_Stream = LoadStream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        return m_Stream->IsFailed() ? nullptr
                                    : ExtractAssetBundle(m_Stream, "http://127.0.0.1/iOS/" + entry->md5, true);
    }
    void TearDown() override {
        if (m_Stream != nullptr)
            m_Stream->Release();
        BundleFixture::TearDown();
    }

    WebStream* m_Stream = nullptr; // the last bundle's stream, released at the next Bundle or at the end
};

} // namespace built_bundles
