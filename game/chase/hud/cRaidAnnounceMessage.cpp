#include "game/chase/hud/cRaidAnnounceMessage.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/sys/cGUIRoot.h"

Obj<TavroEngine::GameObject> cRaidAnnounceMessage::CreateRaidAnnounce(const Obj<cMakeMap>&) {
    if (!cMissionStartBridge::isRaid)
        return nullptr;
    const Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create("RaidAnnounce");
    Tovrin1::Sys::cGUIRoot::Add(obj);
    return obj;
}
