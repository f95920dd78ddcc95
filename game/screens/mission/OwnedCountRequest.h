#pragma once

// The owned-count read of one reward row, which the mission status panel and the clear information screen make for
// each of their reward items in turn. Main thread only.

#include "engine/script/api/Object.h"
#include "game/data/model/BikeRows.h"
#include "game/data/model/GameEnum.h"
#include "game/data/model/Item.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/ReplyValue.h"
#include "game/data/model/WeaponRows.h"
#include "game/network/RequestHelper.h"

#include <optional>
#include <utility>
#include <vector>

namespace MissionScreenKit {

// Asks for the player's rows of reward `id` by its kind; the reply goes to the screen's listener operations
// (onGetOrbiumList, onGetBikeList / onGetBikeListFailed, onGetWeaponList / onGetWeaponListFailed, onGetItem /
// onGetItemFailed) through the handle, so a screen gone before the reply hears nothing. The orbium read has no
// failure operation. False, and nothing asked, for a kind that has no count.
template <class Screen>
bool RequestOwnedCount(const Obj<Screen>& me, GameEnum::Item type, const NString& id) {
    using GameEnum::Item;
    switch (type) {
    case Item::Orbium:
        RequestHelper::getOrbiumList(
            [me](std::vector<Tovrin1::Model::Orbium> rows) {
                if (me != nullptr)
                    me->onGetOrbiumList(std::move(rows));
            },
            id);
        return true;
    case Item::Bike:
        RequestHelper::getBikeList({[me](std::vector<Tovrin1::Model::Bike> rows) {
                                        if (me != nullptr)
                                            me->onGetBikeList(std::move(rows));
                                    },
                                    [me] {
                                        if (me != nullptr)
                                            me->onGetBikeListFailed();
                                    }},
                                   id);
        return true;
    case Item::Weapon:
        RequestHelper::getWeaponList({[me](std::vector<Tovrin1::Model::Weapon> rows) {
                                          if (me != nullptr)
                                              me->onGetWeaponList(std::move(rows));
                                      },
                                      [me] {
                                          if (me != nullptr)
                                              me->onGetWeaponListFailed();
                                      }},
                                     id);
        return true;
    case Item::Consume:
    case Item::Material:
        RequestHelper::getItem({[me](std::optional<Tovrin1::Model::Item> row) {
                                    if (me != nullptr)
                                        me->onGetItem(std::move(row));
                                },
                                [me] {
                                    if (me != nullptr)
                                        me->onGetItemFailed();
                                }},
                               id);
        return true;
    default:
        return false;
    }
}

} // namespace MissionScreenKit
