#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AssetBundle;
class Object;
class WebStream;
class WWW;
struct AssetBundleScriptInfo;

// Opening asset bundles from downloaded web streams (main thread). The stream's files are checked to be a bundle's
// (the first file named "BuildPlayer-...", "CustomAssetBundle..." or "CAB...", or the second "BuildPlayer-..."),
// registered with the persistent manager as serialized files read from the stream's memory, and the bundle object is
// read from the first file (local ID 1 or 2), or made empty. The bundle holds a reference on the stream. The
// compatibility stamps are checked last; a bundle that fails them is unloaded with its objects.
//
// A failed open leaves nothing registered (also when a later file of the list fails to register), so the same
// download can be opened again.

// The WWW's asset-bundle loader (SetWWWAssetBundleLoader): the bundle of a finished request, or null.
Object* GetAssetBundleFromWWW(WWW& request);
AssetBundle* ExtractAssetBundle(WebStream* stream, const std::string& name, bool runChecks);
AssetBundle* LoadAssetBundleFromFiles(const std::string& name, const std::vector<std::string>& files,
                                      WebStream* stream, bool runChecks);
// Scripts, then classes, then the runtime stamp; false with the reason in `error`.
bool TestAssetBundleCompatibility(AssetBundle& bundle, const std::string& name, std::string& error);
// Whether the file list names a bundle.
bool IsAssetBundleFileList(const std::vector<std::string>& names);
// The local ID of the bundle object in the first file (1 or 2), 0 when it holds none.
int32_t FindAssetBundleLocalID(const std::string& firstFile, bool skipPreloadData);

// The script host's answer for a script record: whether a loaded script of that assembly, namespace and class exists,
// its serialization hash and full name. Installed by the script host; without it script records are skipped.
using AssetBundleScriptLookup = bool (*)(const AssetBundleScriptInfo& info, uint32_t& hash, std::string& fullName);
void SetAssetBundleScriptLookup(AssetBundleScriptLookup lookup);
