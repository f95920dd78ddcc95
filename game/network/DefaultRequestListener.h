#pragma once

// The per-call listeners. DefaultRequestListener does the common work between the call layer and the caller: it
// shows the loading indicator at the start, records the server clock of a successful reply, hands the reply to the
// call's response object and, when the response has finished, calls the caller's success or failure callback and
// hides the indicator. Each server call has a `<Call>Listener` with the caller's interface
// `<Call>Listener::IEventListener` (on<Call>(response), on<Call>Failed(errorCode)).
//
// Every call completes exactly once: a reply whose failure body cannot be read, a response that raises while it
// reads the reply (at once or in a later step of its chain) and a server clock that does not parse all end in
// on<Call>Failed(225), then the indicator is hidden. The login, sync, mission-list and character-creation listeners
// also pass the exchange's progress to on<Call>Progress.
// Main thread only.

#include "game/network/DefaultHttpRequest.h"
#include "game/network/Responses.h"

#include <memory>

namespace Tovrin1::Network {

class DefaultRequestListener : public DefaultHttpRequest::IEventListener,
                               public std::enable_shared_from_this<DefaultRequestListener> {
public:
    bool DisableNowLoading = false;
    bool NowLoadingProgress = false;
    std::shared_ptr<ResponseBase> Response;

    void onStart() override;
    void onProgress(float progress) override;
    void onSuccess(const DefaultField& field, const ReplyMap& result) override;
    void onError(const HttpResponse& response) override;

    virtual void success() = 0;
    virtual void error(int errorCode) = 0;
    virtual void complete();

    bool Finished() const { return finished; }

protected:
    // The clock values of a successful reply (the keep-alive listener records gv.Now only).
    virtual void recordServerClock(const DefaultField& field, const ReplyMap& result);
    virtual void progressToCaller(float) {}
    void finishWithSuccess();
    void finishWithFailure(int errorCode);

private:
    bool finished = false;
};

#define TOVRIN1_CALL_LISTENER(Call, WithProgress)                                                                      \
    class Call##Listener : public DefaultRequestListener {                                                             \
    public:                                                                                                            \
        class IEventListener {                                                                                         \
        public:                                                                                                        \
            virtual ~IEventListener() = default;                                                                       \
            virtual void on##Call(Call##Response* response) = 0;                                                       \
            virtual void on##Call##Failed(int errorCode) = 0;                                                          \
            virtual void on##Call##Progress(float) {}                                                                  \
        };                                                                                                             \
        explicit Call##Listener(std::shared_ptr<IEventListener> listener) : Listener(std::move(listener)) {            \
            NowLoadingProgress = WithProgress;                                                                         \
            Response = std::make_shared<Call##Response>();                                                             \
        }                                                                                                              \
        void success() override { Listener->on##Call(static_cast<Call##Response*>(Response.get())); }                  \
        void error(int errorCode) override { Listener->on##Call##Failed(errorCode); }                                  \
        std::shared_ptr<IEventListener> Listener;                                                                      \
                                                                                                                       \
    protected:                                                                                                         \
        void progressToCaller(float p) override {                                                                      \
            if (WithProgress)                                                                                          \
                Listener->on##Call##Progress(p);                                                                       \
        }                                                                                                              \
    };

TOVRIN1_CALL_LISTENER(Launch, false)
TOVRIN1_CALL_LISTENER(Login, true)
TOVRIN1_CALL_LISTENER(SyncUserData, true)
TOVRIN1_CALL_LISTENER(GetMission, true)
TOVRIN1_CALL_LISTENER(CreateCharacter, true)
TOVRIN1_CALL_LISTENER(StartMission, false)
TOVRIN1_CALL_LISTENER(ContinueMission, false)
TOVRIN1_CALL_LISTENER(EndMission, false)
TOVRIN1_CALL_LISTENER(RetireMission, false)
TOVRIN1_CALL_LISTENER(AddReward, false)
TOVRIN1_CALL_LISTENER(UseCrystal, false)

#undef TOVRIN1_CALL_LISTENER

// No loading indicator; the caller learns only that the keep-alive ended; only gv.Now is recorded.
class KeepAliveListener : public DefaultRequestListener {
public:
    class IEventListener {
    public:
        virtual ~IEventListener() = default;
        virtual void onKeepAlive() = 0;
        virtual void onKeepAliveFailed(int errorCode) = 0;
    };
    explicit KeepAliveListener(std::shared_ptr<IEventListener> listener) : Listener(std::move(listener)) {
        DisableNowLoading = true;
        Response = std::make_shared<KeepAliveResponse>();
    }
    void success() override { Listener->onKeepAlive(); }
    void error(int errorCode) override { Listener->onKeepAliveFailed(errorCode); }
    std::shared_ptr<IEventListener> Listener;

protected:
    void recordServerClock(const DefaultField& field, const ReplyMap& result) override;
};

} // namespace Tovrin1::Network
