/*
 * Opens a bundle from a finished download and decides whether this engine can use it. A request
 * leads to its web stream, whose in-memory files are checked by name and registered with the
 * persistent manager; the bundle object is then found in the first file, tied to the stream and
 * tested against its compatibility stamps. The stream remembers the bundle's instance ID, so
 * opening it again gives the same bundle. Failures return null, and those that come after
 * registration close the files again.
 */
#include "engine/player/AssetBundleLoading.h"

#include "engine/bundles/FileStream.h"
#include "engine/bundles/WebStream.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/PreloadData.h"
#include "engine/player/WWW.h"
#include "engine/player/WWWCached.h"
#include "engine/serialize/PersistentManager.h"

namespace {

// While this is null, the script stamps of a bundle are skipped rather than failed.
AssetBundleScriptLookup gScriptLookup = nullptr;

bool StartsWith(const std::string& text, const char* prefix) {
    // Searching backwards from position 0 can match at the very start only, so the rest of the
    // text is not scanned.
    return text.rfind(prefix, 0) == 0;
}

// Goes through a reference rather than a plain pointer lookup, so a bundle object that is still
// just a record in a registered file gets loaded. An ID of another class gives null.
AssetBundle* ResolveBundle(int32_t instanceID) {
    if (instanceID == 0)
        return nullptr;
    PPtr<Object> reference;
    reference.SetInstanceID(instanceID);
    return dynamic_object_cast<AssetBundle>(reference.Get());
}

} // namespace

void SetAssetBundleScriptLookup(AssetBundleScriptLookup lookup) {
    gScriptLookup = lookup;
}

// The first name may carry any of the three prefixes, the second just "BuildPlayer-": {"x",
// "BuildPlayer-a"} is accepted, {"x", "CAB-a"} is not.
bool IsAssetBundleFileList(const std::vector<std::string>& names) {
    if (names.empty())
        return false;
    return StartsWith(names[0], "BuildPlayer-") || (names.size() >= 2 && StartsWith(names[1], "BuildPlayer-")) ||
           StartsWith(names[0], "CustomAssetBundle") || StartsWith(names[0], "CAB");
}

// Asks for class IDs alone, so no object is loaded; 0 means no bundle object was found. The two
// modes differ when object 1 is of some other class and object 2 is the bundle: with
// skipPreloadData the answer is 0, as object 2 is considered only behind a PreloadData, while
// without it the answer is 2.
int32_t FindAssetBundleLocalID(const std::string& firstFile, bool skipPreloadData) {
    PersistentManager* manager = GetPersistentManager();
    if (skipPreloadData) {
        const int32_t localID = manager->GetClassIDFromPathAndLocalID(firstFile, 1) == PreloadData::kClassID ? 2 : 1;
        return manager->GetClassIDFromPathAndLocalID(firstFile, localID) == AssetBundle::kClassID ? localID : 0;
    }
    for (int32_t localID : {1, 2})
        if (manager->GetClassIDFromPathAndLocalID(firstFile, localID) == AssetBundle::kClassID)
            return localID;
    return 0;
}

Object* GetAssetBundleFromWWW(WWW& request) {
    // Asked of a cached request too, so that one which failed says why it gives no bundle.
    if (!request.HasDownloaded())
        return nullptr;
    // Waiting comes before the error test below, so that the test sees how the download ended.
    request.BlockUntilDone();
    if (request.GetType() == WWW::kCached)
        return static_cast<WWWCached&>(request).GetAssetBundleOfRequest();
    // A failed download or stream never opens as a bundle.
    if (const char* error = request.GetError()) {
        ErrorString(FormatString("You are trying to load data from a www stream which had the following error when "
                                 "downloading.\n%s",
                                 error)
                        .c_str());
        return nullptr;
    }
    return ExtractAssetBundle(request.GetWebStream(), request.GetUrl(), true);
}

namespace {
// A stream that failed its checks (CRC, length, decompression) or has not passed them yet is never opened, whichever
// way it is reached; the caller's request may not have looked at the error first.
bool StreamMayOpen(WebStream& stream, const std::string& name) {
    if (stream.IsFailed()) {
        ErrorString(FormatString("The asset bundle '%s' can't be loaded because its download failed: %s", name.c_str(),
                                 stream.GetError().c_str())
                        .c_str());
        return false;
    }
    // A stream still in progress is refused without a log message, unlike a failed one.
    return stream.IsDone();
}
} // namespace

AssetBundle* ExtractAssetBundle(WebStream* stream, const std::string& name, bool runChecks) {
    if (stream == nullptr || stream->GetFileStream() == nullptr || !stream->GetFileStream()->IsInMemory())
        return nullptr;
    if (!StreamMayOpen(*stream, name))
        return nullptr;
    const std::vector<FileStream::FileEntry> files = stream->GetFileStream()->GetFiles();
    // This must come before the name checks: the files of a stream already opened are registered,
    // so a second call would otherwise be reported as a collision with its own bundle. The
    // compatibility checks are not run again.
    if (!files.empty())
        if (AssetBundle* bundle = ResolveBundle(stream->GetAssetBundleInstanceID()))
            return bundle;
    std::vector<std::string> names;
    for (const FileStream::FileEntry& file : files)
        names.push_back(file.name);
    if (!IsAssetBundleFileList(names)) {
        ErrorString("The tavro3d file is not a valid asset bundle.");
        return nullptr;
    }
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr)
        return nullptr;
    {
        // One lock spans both loops, so the names found free in the first are still free when the
        // second registers them. All names are tested before any is registered, which leaves
        // nothing to undo on a collision.
        PersistentManagerLock lock(*manager);
        for (const std::string& file : names) {
            if (manager->IsStreamLoaded(file)) {
                ErrorString(FormatString("The asset bundle '%s' can't be loaded because another asset bundle with the "
                                         "same files are already loaded",
                                         name.c_str())
                                .c_str());
                return nullptr;
            }
        }
        for (size_t i = 0; i < files.size(); ++i) {
            const FileStream::FileEntry& file = files[i];
            if (!manager->LoadStreamFromMemory(file.name, file.blocks, file.start, file.end)) {
                // Nothing of a failed open stays registered. A registered file reads straight from the stream's
                // block table, and with no bundle made nothing keeps the stream alive: files left registered would
                // read freed blocks once the request goes (a later bundle naming them as externals would load from
                // them), and their names would make every retry collide with "already loaded".
                for (size_t j = 0; j <= i; ++j)
                    manager->UnloadStream(files[j].name);
                ErrorString(FormatString("The asset bundle '%s' can't be loaded because it was not built with the "
                                         "right version or build target.",
                                         name.c_str())
                                .c_str());
                return nullptr;
            }
        }
    }
    return LoadAssetBundleFromFiles(name, names, stream, runChecks);
}

// Expects the files to be registered already and the list to be non-empty, since the first file is
// where the bundle object is looked for. On failure it closes them itself, so the caller has
// nothing to clean up.
AssetBundle* LoadAssetBundleFromFiles(const std::string& name, const std::vector<std::string>& files,
                                      WebStream* stream, bool runChecks) {
    if (stream != nullptr && !StreamMayOpen(*stream, name)) {
        if (PersistentManager* manager = GetPersistentManager())
            for (const std::string& file : files)
                manager->UnloadStream(file);
        return nullptr;
    }
    PersistentManager* manager = GetPersistentManager();
    AssetBundle* bundle = nullptr;
    if (const int32_t localID = FindAssetBundleLocalID(files.front(), false))
        bundle = ResolveBundle(manager->InstanceIDFromPathAndLocalID(files.front(), localID));
    // With no bundle object in the file, an empty one stands in. Its runtime stamp of 0 replaces
    // the default of 1, so TestAssetBundleCompatibility rejects it when checks are asked for;
    // without checks it is returned as it is.
    if (bundle == nullptr) {
        bundle = dynamic_object_cast<AssetBundle>(
            Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        if (bundle == nullptr) {
            for (const std::string& file : files)
                manager->UnloadStream(file);
            return nullptr;
        }
        bundle->Reset();
        bundle->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        bundle->m_RuntimeCompatibility = 0;
    }
    // The stream has to be attached before the checks: UnloadAssetBundle finds the files to close
    // through it, and without it would log an error and leave the bundle in place.
    bundle->SetWebStream(stream);
    stream->SetAssetBundleInstanceID(bundle->GetInstanceID());
    if (runChecks) {
        std::string error;
        if (!TestAssetBundleCompatibility(*bundle, name, error)) {
            ErrorString(error.c_str());
            UnloadAssetBundle(*bundle, true);
            return nullptr;
        }
    }
    return bundle;
}

// Tests script hashes, then class hashes, then the runtime stamp, and stops at the first group
// that fails. Within a group the loop goes on after a mismatch, so each one is logged before the
// single error text is set.
bool TestAssetBundleCompatibility(AssetBundle& bundle, const std::string& name, std::string& error) {
    error.clear();
    if (!bundle.m_ScriptCompatibility.empty()) {
        bool failed = false;
        for (const AssetBundleScriptInfo& info : bundle.m_ScriptCompatibility) {
            uint32_t hash = 0;
            std::string fullName;
            // A script the lookup can't answer for is passed over and does not count as a
            // mismatch.
            if (gScriptLookup == nullptr || !gScriptLookup(info, hash, fullName))
                continue;
            if (hash != info.hash) {
                WarningString(FormatString("AssetBundle loading failed because the %s script serialization hash does "
                                           "not match. Supported: %08x, loading: %08x\n",
                                           fullName.c_str(), hash, info.hash)
                                  .c_str());
                failed = true;
            }
        }
        if (failed) {
            error = FormatString("The asset bundle '%s' could not be loaded because it references scripts that are not "
                                 "compatible with the currently loaded ones. Rebuild the AssetBundle to fix this error.",
                                 name.c_str());
            return false;
        }
    }
    if (!bundle.m_ClassCompatibility.empty()) {
        bool failed = false;
        const BuildSettings* settings = dynamic_object_cast<BuildSettings>(GetBuildSettingsPtr());
        for (const auto& [classID, hash] : bundle.m_ClassCompatibility) {
            // A supported hash of 0 means there is nothing to compare with, as when the build
            // settings are absent. A bundle hash of 5 passes against 0 or 5 and fails against 7.
            const uint32_t supported = settings != nullptr ? settings->GetClassHash(classID) : 0;
            if (supported != 0 && supported != hash) {
                const char* className = Object::ClassIDToString(classID);
                WarningString(FormatString("AssetBundle loading failed because the %s class serialization hash does "
                                           "not match. Supported: %08x, loading: %08x\n",
                                           className != nullptr ? className : "", supported, hash)
                                  .c_str());
                failed = true;
            }
        }
        if (failed) {
            error = FormatString("The asset bundle '%s' could not be loaded because it contains run-time classes of "
                                 "incompatible version. Rebuild the AssetBundle to fix this error.",
                                 name.c_str());
            return false;
        }
    }
    // Any stamp other than 0 passes; the value is not compared with a version of the running
    // engine.
    if (bundle.m_RuntimeCompatibility == 0) {
        error = FormatString("The asset bundle '%s' could not be loaded because it is not compatible with this newer "
                             "version of the Tavro runtime. Rebuild the AssetBundle to fix this error.",
                             name.c_str());
        return false;
    }
    return true;
}
