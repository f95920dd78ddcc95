// The test game server's customisable equipment: with SetCustomEquipment every successful "/receive_gift" reply, and
// every "/add_reward" after a mission other than the prologue (whose reward ends the forced tutorial), lists as
// "custom_equipment" the equipment the player can now work on: weapon 102 to strengthen (the player short of Kor for
// it), bike 201 to strengthen and design 501 to build.

#include "tools/gameserver/TestGameServer.h"

#include <cstdint>
#include <string>

void TestGameServer::SetCustomEquipment() {
    customGear = true;
}

void TestGameServer::customEquipmentAmend(const std::string& path, ReplyMap& r, int resultCode) const {
    const bool reward = path == "/add_reward" && lastStartedMission != firstMissionId();
    if (!customGear || (path != "/receive_gift" && !reward) || resultCode != 0)
        return;
    struct Row {
        int64_t itemType;
        int64_t id;
        int64_t customType;
        bool korShortage;
    };
    // Item kinds 6 weapon, 5 bike; custom types 2 strengthen, 1 create.
    const Row rows[] = {{6, 102, 2, true}, {5, 201, 2, false}, {5, 501, 1, false}};
    ReplyList list;
    for (const Row& row : rows) {
        ReplyMap m;
        m.Set("item_type", row.itemType).Set("id", row.id).Set("custom_type", row.customType);
        m.Set("kor_shortage", row.korShortage);
        list.push_back(ReplyValue(m));
    }
    r.Set("custom_equipment", ReplyValue(list));
}
