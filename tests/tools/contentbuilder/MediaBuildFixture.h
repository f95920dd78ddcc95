#pragma once

// Builds a small content folder whose one bundle ("Media") holds the described assets, and opens the built bundle
// as the player would (stream, then the bundle with its checks on), for the media-kind tests of the builder.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/bundles/BundleTestSupport.h"

class Object;
class ScriptRuntimeManager;

class MediaBuildFixture : public BundleFixture {
protected:
    void TearDown() override;

    // `assets` is the JSON text of the bundle's asset array. False with the builder's error.
    bool BuildMedia(const std::string& assets, std::string& error, const std::string& outName = "out");
    // The served file of the bundle built last.
    std::vector<uint8_t> BundleBytes() const;
    // Opens the bundle built last (once) and loads the objects listed under `path`.
    std::vector<Object*> Load(const std::string& path);
    template <class T> T* LoadOne(const std::string& path) {
        for (Object* o : Load(path))
            if (T* t = dynamic_object_cast<T>(o))
                return t;
        return nullptr;
    }
    static std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);
    // Writes a file into the content folder.
    void WriteSource(const std::string& relative, const std::vector<uint8_t>& bytes) const;

    std::filesystem::path Source() const { return std::filesystem::path(m_Folder.Path()) / "content"; }

    // Unloads what was loaded from the last build.
    void CloseBundle();

    std::vector<std::string> m_Placeholders;
    // The last build's warnings.
    std::vector<std::string> m_Warnings;

private:
    std::filesystem::path m_Out;
    WebStream* m_Stream = nullptr;
    AssetBundle* m_Bundle = nullptr;
};

// The same with the script manager of the game's assemblies, so the game's script components in a built bundle
// (atlases, fonts) get their instances and their handles find the wrappers of the loaded objects.
class ScriptedMediaBuildFixture : public MediaBuildFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    ScriptRuntimeManager* m_Scripts = nullptr;
};
