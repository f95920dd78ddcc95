/*
 * Each Setup either works from built-in content at once or creates a cWWW request and returns,
 * leaving the rest to its onSuccess. The localisation and parameter handlers register the
 * downloaded bundle, run the same _setup as the built-in path, then unregister and unload it. The
 * resident handler stores its bundle instead, and Remove releases it. On the download path a done
 * flag rises only in onSuccess, after the content has been used or stored.
 */
#include "game/sys/cStartupBundles.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/AssetBundle.h"
#include "engine/script/api/Resources.h"
#include "game/data/session/GameSetting.h"
#include "game/data/util/Logger.h"
#include "game/sys/cAssetBundleAccessTable.h"
#include "game/sys/cDebug.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cResources.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cWWW.h"
#include "game/sys/mbGameManager.h"
#include "game/uikit/Localization.h"

namespace Tovrin1::Sys {

namespace {
using Tovrin1_Debug::cDebugSetting;
using Tovrin1_Debug::eAssetBundleFrom;

bool IsInclusion() { return cDebugSetting::assetBundleFrom() == eAssetBundleFrom::INCLUSION; }

// A download that ends without a bundle (a stream the engine could not open) is a failed download: it joins the
// download-failure alert and is retried there, and nothing is marked done.
bool OpenedOrReported(cWWW* www) {
    if (www->assetBundle() != nullptr)
        return true;
    mbGameManager::OpenWWWError(www);
    return false;
}
} // namespace

void cLocalization::SetupEarly() {
    if (Obj<TavroEngine::TextAsset> early =
            TavroEngine::Resources::Load(System::String::FromUTF8("Text/EarlyLocalization")).As<TavroEngine::TextAsset>();
        early != nullptr)
        Localization::LoadCSV(early);
    // The language is set even when the early table is absent, which is skipped without an error.
    Localization::set_language(System::String::FromUTF8(GameSetting::LocalizationLanguage()));
}

void cLocalization::Setup() {
    // Stands for the built-in path, whatever _setup returns; the download path lowers the flag
    // again before making its request.
    s_isDone = true;
    if (IsInclusion()) {
        _setup();
        return;
    }
    s_isDone = false;
    Ref<cWWW> www = MakeRef<cWWW>(ASSETBUNDLE_NAME, true);
    www->set_onSuccess(&cLocalization::onSuccess);
}

bool cLocalization::_setup() {
    Obj<TavroEngine::TextAsset> ta = cResources::Load(RES_PATH).As<TavroEngine::TextAsset>();
    if (ta == nullptr) {
        Tovrin1_Debug::cDebug::Assert(false, std::string("no TextAsset;") + RES_PATH);
        return false;
    }
    // An unreadable table is never handed on: the early table stays in place.
    if (!Localization::LoadCSV(ta)) {
        Logger::error(std::string("unreadable localisation table: ") + RES_PATH);
        return false;
    }
    return true;
}

void cLocalization::onSuccess(cWWW* www) {
    if (!OpenedOrReported(www))
        return;
    // _setup finds the table by its asset path through cResources, so the bundle must be
    // registered before the call.
    cResources::RegistAssetBundle(www->assetBundle(), ASSETBUNDLE_NAME);
    _setup();
    // The registry entry goes before the unload, so it never refers to an unloaded bundle.
    cResources::RemoveAssetBundle(ASSETBUNDLE_NAME);
    if (Obj<TavroEngine::AssetBundle> bundle = www->assetBundle(); bundle != nullptr)
        bundle->Unload(true);
    s_isDone = true;
}

void cParam::Setup() {
    if (IsInclusion()) {
        _setup();
        s_isDone = true;
        return;
    }
    s_isDone = false;
    Ref<cWWW> www = MakeRef<cWWW>(PARAM, true);
    www->set_onSuccess(&cParam::onSuccess);
}

// Reads its content through the registry, so it must run while Param is registered or built in.
// cSysInfo::Setup has to come earlier, since it resets the flags that these checks raise.
void cParam::_setup() {
    cAssetBundleAccessTable::Setup();
    cSysInfo::checkFastBloom();
    cSysInfo::checkHalfResolution();
}

void cParam::onSuccess(cWWW* www) {
    if (!OpenedOrReported(www))
        return;
    cResources::RegistAssetBundle(www->assetBundle(), PARAM);
    _setup();
    cResources::RemoveAssetBundle(PARAM);
    if (Obj<TavroEngine::AssetBundle> bundle = www->assetBundle(); bundle != nullptr)
        bundle->Unload(true);
    s_isDone = true;
}

void cResident::Setup() {
    // Releases a bundle held from an earlier Setup, so two never share the name.
    Remove();
    // Both sources must be built in to skip the download: built-in assets with icons from
    // elsewhere still fetch the bundle.
    if (cDebugSetting::assetBundleFrom() == eAssetBundleFrom::INCLUSION &&
        cDebugSetting::iconFrom() == eAssetBundleFrom::INCLUSION) {
        s_isDone = true;
        return;
    }
    s_isDone = false;
    Ref<cWWW> www = MakeRef<cWWW>(RESIDENT, true);
    www->set_onSuccess(&cResident::onSuccess);
}

void cResident::onSuccess(cWWW* www) {
    if (!OpenedOrReported(www))
        return;
    if (!cResources::RegistAssetBundle(www->assetBundle(), RESIDENT)) {
        // No readable asset list: nothing is registered; the bundle is let go and fetched again on retry.
        www->assetBundle()->Unload(true);
        mbGameManager::OpenWWWError(www);
        return;
    }
    s_resident = www->assetBundle();
    // Comes before the flag, so whoever waits for IsDone goes on only after the warm-up call.
    TavroEngine::Shader::WarmupAllShaders();
    s_isDone = true;
    www->Dispose();
}

// Does nothing while no bundle is held, and leaves s_isDone as it was.
void cResident::Remove() {
    if (s_resident == nullptr)
        return;
    cResources::RemoveAssetBundle(RESIDENT);
    s_resident->Unload(true);
    s_resident = nullptr;
}

} // namespace Tovrin1::Sys
