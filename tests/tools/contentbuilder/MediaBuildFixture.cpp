/*
 * Writes a content description and its source files under the fixture's folder, runs the content
 * builder on them, and reads the built bundle back through the engine's loading code. BuildMedia
 * sets the output folder that BundleBytes reads from, so it has to come before Load. Load opens
 * the stream and bundle on its first call and reuses them until CloseBundle, which both a new
 * build and TearDown call. The scripted variant keeps a script manager alive around all of this.
 */
#include "tests/tools/contentbuilder/MediaBuildFixture.h"

#include <fstream>
#include <iterator>

#include "engine/bundles/WebStream.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/AssetBundleLoading.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "tests/support/LogCapture.h"
#include "tools/assetserver/AssetManifest.h"
#include "tools/contentbuilder/ContentBuilder.h"

namespace fs = std::filesystem;

void MediaBuildFixture::TearDown() {
    CloseBundle();
    BundleFixture::TearDown();
}

// Releases the bundle before the stream it was extracted from. Both pointers end null, so a
// repeated call does nothing and the next Load opens the bundle afresh.
void MediaBuildFixture::CloseBundle() {
    if (m_Bundle != nullptr)
        UnloadAssetBundle(*m_Bundle, true);
    if (m_Stream != nullptr)
        m_Stream->Release();
    m_Bundle = nullptr;
    m_Stream = nullptr;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> MediaBuildFixture::ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void MediaBuildFixture::WriteSource(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    const fs::path p = Source() / relative;
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // builder reads it.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

bool MediaBuildFixture::BuildMedia(const std::string& assets, std::string& error, const std::string& outName) {
    CloseBundle(); // what was loaded from the last build goes with it
    // `assets` is spliced in unchanged, so it must include its own square brackets. The name
    // "Media" and version 10700 must match those BundleBytes uses to find the file.
    const std::string json =
        R"({"appVersion": 10700, "bundles": [{"name": "Media", "version": 1, "assets": )" + assets + "}]}";
    WriteSource("content.json", std::vector<uint8_t>(json.begin(), json.end()));
    m_Out = fs::path(m_Folder.Path()) / outName;
    ContentBuildReport report;
    const bool ok = BuildContent(Source().string(), m_Out.string(), report, error);
    m_Placeholders = report.placeholders;
    m_Warnings = report.warnings;
    return ok;
}

std::vector<uint8_t> MediaBuildFixture::BundleBytes() const {
    std::ifstream in(m_Out / "server" / "iOS" / ServerFileNameOf("Media", 10700), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<Object*> MediaBuildFixture::Load(const std::string& path) {
    if (m_Bundle == nullptr) {
        m_Stream = LoadStream(BundleBytes());
        if (m_Stream == nullptr || m_Stream->IsFailed())
            return {};
        m_Bundle = ExtractAssetBundle(m_Stream, "http://127.0.0.1/iOS/media", true);
        if (m_Bundle == nullptr)
            return {};
    }
    return m_Bundle->LoadAssets(path);
}

void ScriptedMediaBuildFixture::SetUp() {
    MediaBuildFixture::SetUp();
    m_Scripts = static_cast<ScriptRuntimeManager*>(
        Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    m_Scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
    LogCapture quiet; // script API classes the program does not link are reported
    m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
}

void ScriptedMediaBuildFixture::TearDown() {
    // The loaded bundle is closed while the script manager still exists.
    MediaBuildFixture::TearDown();
    DestroySingleObject(m_Scripts);
    FillCommonScriptingClasses(false);
}
