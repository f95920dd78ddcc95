#pragma once

// The response objects of the session calls (launch, login, character creation, keep-alive, the user-data and
// mission-list sync pair). Each reads the
// reply's "result" in its fixed order and ends in one completion (see ResponseBase). Main thread only.

#include "game/network/ResponseBase.h"

#include <map>
#include <memory>
#include <string>

namespace Tovrin1::Model {
class Mission;
}

namespace Tovrin1::Network {

class LaunchResponse : public ResponseBase {
public:
    void success(HttpRequestCompleteCallback complete, const DefaultField& field, const ReplyMap& response) override;
    std::map<std::string, int32_t> AssetBundleList;
    bool AppleJudging = false;
};

class LoginResponse : public ResponseBase {
public:
    enum class UserState : int32_t { None = 0, Newer = 1, Unstarted_Tutorial = 2, Tutorial = 3, Created = 4 };
    void success(HttpRequestCompleteCallback complete, const DefaultField& field, const ReplyMap& response) override;
    UserState State = UserState::None;

private:
    // The ticket, veyl support, veyl release tool and supporter recovery item descriptions.
    static void itemDescriptions(const ReplyMap& response);
};

class CreateCharacterResponse : public ResponseBase {
public:
    void success(HttpRequestCompleteCallback complete, const DefaultField& field, const ReplyMap& response) override;
};

class KeepAliveResponse : public ResponseBase {
public:
    void success(HttpRequestCompleteCallback complete, const DefaultField& field, const ReplyMap& response) override;
};

class SyncUserDataResponse : public ResponseBase {
public:
    void success(HttpRequestCompleteCallback complete, const DefaultField& field, const ReplyMap& response) override;
};

class GetMissionResponse : public ResponseBase {
public:
    void success(HttpRequestCompleteCallback complete, const DefaultField& field, const ReplyMap& response) override;
};

} // namespace Tovrin1::Network
