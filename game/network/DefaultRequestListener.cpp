/*
 * Takes one server call from its start to the caller's callback. A good reply first updates the
 * clocks in gv, then goes to Response, which reports back through the callbacks given to it; an
 * error reply is reduced to a code and sent through Response's error step when there is one. Both
 * roads meet in finishWithSuccess and finishWithFailure, where the shared `finished` flag lets
 * just the first arrival through, calls the caller and then hides the indicator through
 * complete(). The object must be owned by a shared_ptr, because the reply handlers call
 * shared_from_this().
 */
#include "game/network/DefaultRequestListener.h"

#include "engine/core/log/Log.h"
#include "game/data/model/ReplyValue.h"
#include "game/data/session/GameSetting.h"
#include "game/data/session/gv.h"
#include "game/data/util/DebugUtils.h"
#include "game/data/util/Logger.h"
#include "game/network/CallResponses.h" // the portway response it casts to
#include "game/network/ErrorCode.h"
#include "game/network/IViewer.h"
#include "platform/runtime/Exception.h"

namespace Tovrin1::Network {

void DefaultRequestListener::onStart() {
    if (DisableNowLoading)
        return;
    gv* g = gv::Instance();
    if (!g || !g->HttpRequestLoadingViewer)
        return;
    if (NowLoadingProgress)
        g->HttpRequestLoadingViewer->showWithProgress();
    else
        g->HttpRequestLoadingViewer->show();
}

void DefaultRequestListener::onProgress(float progress) {
    Logger::info("progress : " + std::to_string(progress));
    progressToCaller(progress);
}

void DefaultRequestListener::recordServerClock(const DefaultField& field, const ReplyMap& result) {
    gv& g = *gv::Instance();
    std::string time = field.Time.value_or("");
    g.Now = std::make_shared<TimeNow>(time);
    // During a parallel sync the receive time stays as it was until the last login sync: with
    // IsParallelSync true and IsLastLoginSync false, Now moves and LastReceiveTime does not. The
    // key below counts by its presence, whatever its value.
    if (!g.IsParallelSync || g.IsLastLoginSync) {
        g.LastReceiveTime = std::make_shared<TimeNow>(time);
        if (!result.ContainsKey("not_record_receive_time"))
            GameSetting::set_ServerTimeAll(time);
    }
}

void KeepAliveListener::recordServerClock(const DefaultField& field, const ReplyMap&) {
    gv::Instance()->Now = std::make_shared<TimeNow>(field.Time.value_or(""));
}

StartPortwayTransactionListener::StartPortwayTransactionListener(std::shared_ptr<IEventListener> listener,
                                                                 std::shared_ptr<Tovrin1::Model::ShopItem> shopItem,
                                                                 NString receipt, NString purchaseInfo,
                                                                 NString signature)
    : Listener(std::move(listener)), TmpShopItem(std::move(shopItem)), Receipt(std::move(receipt)),
      PurchaseInfo(std::move(purchaseInfo)), Signature(std::move(signature)) {
    Response = std::make_shared<StartPortwayTransactionResponse>();
}

void StartPortwayTransactionListener::success() {
    Listener->onStartPortwayTransaction(static_cast<StartPortwayTransactionResponse*>(Response.get()),
                                        TmpShopItem.get(), Receipt, PurchaseInfo, Signature);
}

void DefaultRequestListener::onSuccess(const DefaultField& field, const ReplyMap& result) {
    auto self = shared_from_this();
    try {
        DebugUtils::Assert(Response != nullptr && gv::Instance() != nullptr);
        recordServerClock(field, result);
        // The listener owns Response and Response keeps this handler, so a strong pointer here
        // would form a cycle and neither would be freed.
        std::weak_ptr<DefaultRequestListener> weak = self;
        Response->Failure = [weak] {
            if (auto listener = weak.lock())
                listener->finishWithFailure(ErrorCode::Error_Network_Connection_Failed);
        };
        // The strong `self` keeps the listener alive for as long as the response holds this
        // callback, even if its chain ends in a later step.
        Response->success([self] { self->finishWithSuccess(); }, field, result);
    } catch (const System::Exception& e) {
        // The field being read and the exception name what the reply lacked, for whoever reads the log.
        const std::string& field = Reply::LastKeyRead();
        WarningString(("[RequestListener] the reply could not be applied (" +
                       (field.empty() ? std::string() : "field " + field + ": ") + e.what() +
                       "); the call ends as failed")
                          .c_str());
        // Does nothing if the call had already finished before the exception came.
        finishWithFailure(ErrorCode::Error_Network_Connection_Failed);
    }
}

void DefaultRequestListener::onError(const HttpResponse& response) {
    auto self = shared_from_this();
    int32_t code = ErrorCode::Error_Network_Connection_Failed;
    try {
        std::shared_ptr<ReplyMap> parsed = ParseReplyObject(response.Body);
        DefaultField data(parsed.get());
        code = data.Code;
    } catch (const System::Exception&) {
        code = ErrorCode::Error_Network_Connection_Failed;
    }
    // With no response object there is no error step to wait for, so the caller is told directly.
    if (!Response) {
        finishWithFailure(code);
        return;
    }
    Response->error([self, code] { self->finishWithFailure(code); }, code);
}

void DefaultRequestListener::finishWithSuccess() {
    if (finished)
        return;
    // Set before the callback runs, so a callback that re-enters or raises cannot complete the
    // call a second time.
    finished = true;
    try {
        success();
    } catch (const System::Exception&) {
        ErrorString("[RequestListener] the caller's success callback failed");
    }
    complete();
}

void DefaultRequestListener::finishWithFailure(int errorCode) {
    if (finished)
        return;
    finished = true;
    try {
        // A System::Exception from the caller stops here, so complete() is still reached.
        error(errorCode);
    } catch (const System::Exception&) {
        ErrorString("[RequestListener] the caller's failure callback failed");
    }
    complete();
}

void DefaultRequestListener::complete() {
    if (DisableNowLoading)
        return;
    gv* g = gv::Instance();
    if (g && g->HttpRequestLoadingViewer)
        g->HttpRequestLoadingViewer->hide();
}

} // namespace Tovrin1::Network
