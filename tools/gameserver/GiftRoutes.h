#pragma once

// The test game server's present box and achievements: the gifts a test gives the player (TestGameServer::SetGifts),
// which
// "/sync_user_data" sends as "user_gift" rows and "/receive_gift" receives, and the weapon box a weapon gift needs
// room in; the achievements a test gives (SetAchievements), sent as "user_achievement" rows and received by
// "/receive_achievement" and "/receive_achievement_all"; the friends a test gives (SetFriends), sent as "user_friend"
// rows and removed by "/reject_friend"; the friend requests (SetFriendRequests): "/accept_friend",
// "/request_reject_friend" and "/request_cancel_friend"; the users a search finds (SetSearchUsers): "/search_user"
// and "/request_friend"; the serial codes (SetSerialCode): "/input_serial_code"; the player's name and comment
// ("/change_name",
// "/change_introduction": 227 for a value blank but for spaces); the invite codes (SetInviteCode): "/input_invite_code"
// (116 for a code not known, 221 once one is registered); the gem-spending box's "/use_crystal" purposes: stamina
// filled up (2; 228 when full), the orbium, weapon and bike boxes raised by the login's extension counts (3, 7, 9;
// 235, 233, 234 at the login's largest), 40 when the gems are short of the login's price, 41 for the material
// extensions (4, 10), which are not sold. The routes themselves are TestGameServer::giftCall (GiftRoutes.cpp).

#include <cstdint>
#include <map>
#include <string>

#include "game/data/model/ReplyValue.h"

// `time` ("yyyy/MM/dd HH:mm:ss") moved on by `seconds`; a text not of that form comes back as it is.
std::string GiftTimeAfter(const std::string& time, int64_t seconds);
// The seconds from `from` to `to` (both "yyyy/MM/dd HH:mm:ss"); 0 when either is not of that form.
int64_t GiftSecondsBetween(const std::string& from, const std::string& to);

struct GiftServerState {
    std::map<int64_t, ReplyMap> gifts;          // by id; "received" a boolean
    bool given = false;                         // SetGifts was called: the player's record counts the box
    int64_t weaponCount = -1, weaponLimit = -1; // -1: the player's fixture record decides
    int64_t loginBonusDay = 0;                  // the login bonus's day of its round (0: none)
    std::string loginBonusGivenOn;              // the server day ("yyyy/MM/dd") it was last given
    std::map<int64_t, ReplyMap> achievements;   // by id; "is_clear" and "is_receipt" 0 or 1
    bool achievementsGiven = false;             // SetAchievements was called: the calls answer from the rows
    int64_t ap = -1;                            // the player's achievement points (-1: the fixture record's)
    std::map<int64_t, ReplyMap> friends;        // "user_friend" rows by their user's "user_id"
    bool friendsGiven = false;
    std::map<int64_t, ReplyMap> friendRequests; // "user_friend_request" rows by their id (under "user")
    int64_t friendLimit = -1;                   // the most friends (-1: the fixture record's)
    ReplyList searchUsers;                      // the users "/search_user" knows ("other_users" rows)
    bool searchGiven = false;
    std::map<std::string, ReplyList> serialCodes; // code -> the presents it grants
    std::map<std::string, bool> serialUsed;
    std::string introduction; // the player's comment once "/change_introduction" set it
    bool introductionSet = false;
    std::map<std::string, bool> inviteCodes; // the codes "/input_invite_code" accepts (other players')
    std::string inviteRegistered;            // the code the player registered, empty before
    ReplyList supporterTalks;                // "supporter_talk" rows the synchronisation sends (empty: none)
    int64_t weaponLimitLargest = -1;         // the login's "extend_weapon_limit" (-1: the fixture reply's)
    ReplyList inviteTiers;                   // "invite_reward" tiers the login announces (empty: no "invite_info")
    int64_t inviteCount = 0;                 // the players who registered the player's own code
    ReplyList nationalities;                 // "nationality" rows the synchronisation sends (empty: none)
    int64_t nationality = -1;                // the name "/change_nationality" chose (-1: the record's)
    ReplyList userIcons;                     // "user_icon" rows the synchronisation sends (empty: none)
    ReplyList iconInUse;                     // the record's "icon" once "/change_user_icon" chose (empty: the record's)
    // What the gem-spending box changes ("/use_crystal" purposes 2, 3 and 9; the weapon box is above); -1: the
    // player's fixture record decides.
    int64_t gasoline = -1, orbiumLimit = -1, bikeLimit = -1;
    // The server time at which the gasoline the mission starts spent has come back (empty: nothing is refilling).
    std::string gasolineFullAt;
};
