/*
 * A polling loop around one callback-based request: Sequence() owns the listener, sendKeepAlive()
 * resets m_result, and the callbacks move it off WAIT.
 */
#include "game/mission/cPrologueKeepAlive.h"

#include "engine/script/api/Application.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/data/util/Logger.h"
#include "game/network/RequestHelper.h"

bool cPrologueKeepAlive::isChaseScene() {
    return TavroEngine::Application::loadedLevelName() == System::String(u"Chase");
}

void cPrologueKeepAlive::sendKeepAlive(const std::shared_ptr<cPrologueKeepAlive>& self) {
    // Reset before sending, or the FAILED of the last attempt would end the wait at once.
    m_result = eResult::WAIT;
    Tovrin1::Network::RequestHelper::keepAlive(self);
}

void cPrologueKeepAlive::onKeepAlive() {
    Logger::info("====Success KeepAlive");
    m_result = eResult::SUCCESS;
}

void cPrologueKeepAlive::onKeepAliveFailed(int errorCode) {
    Logger::info("====Failed KeepAlive:" + std::to_string(errorCode));
    m_result = eResult::FAILED;
}

IEnumerator cPrologueKeepAlive::Sequence() {
    // Held in the coroutine's frame, so the listener lasts across the yields.
    auto self = std::make_shared<cPrologueKeepAlive>();
    while (!isChaseScene())
        co_yield nullptr;
    while (true) {
        // Tested again after each 3 s pause, since the scene can change meanwhile.
        if (!isChaseScene())
            co_return;
        self->sendKeepAlive(self);
        co_yield nullptr;
        while (self->result() == eResult::WAIT)
            co_yield nullptr;
        if (self->result() == eResult::SUCCESS)
            co_return;
        co_yield MakeRef<TavroEngine::WaitForSeconds>(3.0f);
    }
}
