#pragma once

// The persistent game manager object, as far as the download service needs it: the host of download coroutines
// and the owner of the download-failure alert. Every failed download without its own error handler joins one list;
// the first opens the native alert ("Error_WWW_Failed"), and its reply (WWWErrorCB) retries every listed download
// in list order. Start sets up the voice service on an object of its own (it has none in the scene). The other
// services' start-up, per-frame updates and scene handling join this class later.
// Main thread only.

#include "game/data/util/GameObjectUtils.h"

#include <vector>

namespace Tovrin1::Sys {
class cWWW;
}

class mbGameManager : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbGameManager, MyScriptBehaviour)
public:
    static Obj<mbGameManager> get_instance() { return s_instance; }
    // Does nothing without a game manager.
    static void OpenWWWError(Tovrin1::Sys::cWWW* www);
    // The alert's reply: retries every listed download.
    void WWWErrorCB(System::String button);
    size_t failedDownloadCount() const { return m_errorWWW.size(); }

private:
    void Awake();
    void Start();
    void OnDestroy();

    std::vector<Ref<Tovrin1::Sys::cWWW>> m_errorWWW;
    static inline Obj<mbGameManager> s_instance;
};
