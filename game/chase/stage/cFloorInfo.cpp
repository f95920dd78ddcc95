/*
 * Blends two course samples member by member, so that a place between two sampled frames has
 * values too: lane heights 2 and 4 at rate 0.25 give 2.5.
 */
#include "game/chase/stage/cFloorInfo.h"

#include "engine/script/api/Mathf.h"

cFloorInfo::cFloorInfo(const cFloorInfo& v1, const cFloorInfo& v2, float rate)
    : cameraPos(TavroEngine::Vector3::Lerp(v1.cameraPos, v2.cameraPos, rate)),
      pos(TavroEngine::Vector3::Lerp(v1.pos, v2.pos, rate)),
      direction(TavroEngine::Vector3::Lerp(v1.direction, v2.direction, rate)),
      camRot(TavroEngine::Quaternion::Lerp(v1.camRot, v2.camRot, rate)), ground(v1.ground && v2.ground) {
    for (size_t i = 0; i < laneY.size(); ++i)
        laneY[i] = TavroEngine::Mathf::Lerp(v1.laneY[i], v2.laneY[i], rate);
}
