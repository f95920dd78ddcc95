#pragma once

// Keeps the session alive once while the forced prologue's chase runs: the start bridge starts Sequence() after the
// prologue's scene is active. It waits for "Chase", sends "/keep_alive" and, on a failure, sends it again 3 s later
// for as long as "Chase" stays loaded; no error is shown. Exactly one successful keep-alive per prologue chase.
// Main thread only.

#include "game/network/DefaultRequestListener.h"
#include "platform/runtime/IEnumerator.h"

#include <cstdint>
#include <memory>

class cPrologueKeepAlive : public Tovrin1::Network::KeepAliveListener::IEventListener {
public:
    enum class eResult : int32_t { WAIT = 0, SUCCESS = 1, FAILED = 2 };

    static IEnumerator Sequence();
    static bool isChaseScene();

    void sendKeepAlive(const std::shared_ptr<cPrologueKeepAlive>& self);
    void onKeepAlive() override;
    void onKeepAliveFailed(int errorCode) override;
    eResult result() const { return m_result; }

private:
    eResult m_result = eResult::WAIT;
};
