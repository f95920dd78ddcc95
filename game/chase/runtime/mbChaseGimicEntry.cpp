/*
 * Places the gimmicks of a chase course, such as fences, energy, item boxes, the goal line and
 * tutorial prompts, from the records of the entry table. Setup walks the records, finds the road
 * piece and frame of each, lets SetEntry create the object and hands it to EntryObject, which
 * positions it on its lane and attaches its prompts. The steps share member state: SetEntry leaves
 * flags that EntryObject and AttachPrompts read, so ResetInfo has to run before each record, and
 * SetTransform has to supply the matrix of the current piece first. Created objects are kept in
 * m_Gimic until DestroyAllEntry.
 */
#include "game/chase/runtime/mbChaseGimicEntry.h"

#include "game/chase/hud/mbTutorialFinger.h"
#include "game/chase/runtime/ChaseCoursePrompts.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseShutter.h"
#include "game/chase/runtime/mbChaseAnim.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <string>

namespace Tovrin1::Chase {

namespace {

constexpr float RADIAN2DEGREE = 57.29578f;
constexpr float LANE_SIZE = 2.6f;
// Energy and item boxes go on this layer; the goal line uses the next one. Fences are set up
// through SetAttackInfo instead.
constexpr int32_t LAYER_HIT_ITEM = 9;
constexpr int32_t LAYER_HIT_FENCE = 11;

Obj<TavroEngine::GameObject> LoadPrefab(const std::string& path) {
    return Tovrin1::Sys::cResources::Load(path).As<TavroEngine::GameObject>();
}

// A prefab that failed to load gives a null object, which the helpers below accept and Setup
// skips, so the loss is limited to the entries that use it.
Obj<TavroEngine::GameObject> Make(const Obj<TavroEngine::GameObject>& prefab) {
    return prefab != nullptr ? TavroEngine::Object::Instantiate(prefab) : Obj<TavroEngine::GameObject>();
}

// Prints the raw table columns, before Setup splits them into course, lane and frame, so that a
// warning can be matched to its record.
std::string EntryText(const Ref<cChaseItem>& s) {
    return std::string(ToString(s->m_ItemKind)) + " x " + std::to_string(s->m_X) + " z " + std::to_string(s->m_Z);
}

} // namespace

// The fences and the goal line come from the folder of the current map, so cMakeMap::m_MapPath has
// to be set before this runs. Energy and item boxes are shared by all maps.
void mbChaseGimicEntry::preload() {
    const std::string gimic = std::string(CHASE) + cMakeMap::m_MapPath + "gimic/";
    // Pointers to the members let the loop fill them in order: i = 0 loads fence01 into
    // m_Fence01From.
    Obj<TavroEngine::GameObject>* fences[] = {&m_Fence01From, &m_Fence02From, &m_Fence03From, &m_Fence04From,
                                              &m_Fence05From, &m_Fence06From, &m_Fence07From, &m_Fence08From};
    for (int i = 0; i < 8; ++i)
        *fences[i] = LoadPrefab(gimic + "fence0" + std::to_string(i + 1) + ".prefab");
    m_Goal01From = LoadPrefab(gimic + "Eff_GoalLine_00.prefab");
    m_EnergyFrom = LoadPrefab(std::string(CHASE) + "Effect/Energy/Eff_Energy_loop_00.prefab");
    m_ItemBox0From = LoadPrefab(std::string(CHASE) + "Effect/MapObj/ItemBox/Eff_itembox_loop_00.prefab");
    m_ItemBox1From = LoadPrefab(std::string(CHASE) + "Effect/MapObj/ItemBox/Eff_itembox_loop_UP_00.prefab");
}

// The matrix is a snapshot. EntryObject computes world positions from it, so a change of piece, or
// a piece that has moved since, needs another call before the next entry.
void mbChaseGimicEntry::SetTransform(const Obj<TavroEngine::Transform>& trans) {
    m_Trans = trans;
    m_LWM = trans->localToWorldMatrix();
}

// SetEntry mostly sets only the flags its kind needs. Without this reset, an energy entry after a
// fence would inherit the fence's rotation and its action guide. An m_ActionIdx of -1 means no
// guide.
void mbChaseGimicEntry::ResetInfo() {
    m_isEnemy = m_isSuperHigh = m_isEnergy = m_itemOk = m_doRotation = m_doPitch = m_ban = false;
    m_isTextBox = m_isTextBoxPause = m_isFinger = false;
    m_isTutorialSwipeUp = m_isTutorialSwipeDown = m_isTutorialTap = m_isCharge = false;
    m_ActionIdx = -1;
}

// Steps over a block that opens with kind1 and closes with kind2. If the record at idata is not
// kind1, the result is false and idata stays put. Otherwise idata ends one past the closing
// record: a block from 5 to 8 leaves it at 9, and a block that is never closed leaves it at
// dataLen. The first read is not checked against dataLen, so the caller must pass an idata below
// it.
bool mbChaseGimicEntry::SkipGroup(eEntryKind entryKind, int32_t selectIdx, int32_t& idata, int32_t dataLen,
                                  eItemKind kind1, eItemKind kind2) {
    if (cChaseItem::GetData(entryKind, selectIdx, idata)->m_ItemKind != kind1)
        return false;
    while (idata < dataLen) {
        const eItemKind kind = cChaseItem::GetData(entryKind, selectIdx, idata)->m_ItemKind;
        ++idata;
        if (kind == kind2)
            break;
    }
    return true;
}

Obj<TavroEngine::GameObject> mbChaseGimicEntry::FencePrefab(eItemKind kind) const {
    switch (kind) {
    case eItemKind::FENCE01:
        return m_Fence01From;
    case eItemKind::FENCE02:
        return m_Fence02From;
    case eItemKind::FENCE03:
        return m_Fence03From;
    case eItemKind::FENCE04:
        return m_Fence04From;
    case eItemKind::FENCE05:
        return m_Fence05From;
    case eItemKind::FENCE06:
        return m_Fence06From;
    case eItemKind::FENCE07:
        return m_Fence07From;
    case eItemKind::FENCE08:
        return m_Fence08From;
    default:
        return nullptr;
    }
}

// The result says whether the kind was handled, not whether an object was made: true can come with
// a null ene, as for group markers or a fence without its prefab. Setup therefore tests ene. y is
// the height above the lane and is written only by some kinds, so the caller has to initialise it.
bool mbChaseGimicEntry::SetEntry(float& y, Obj<TavroEngine::GameObject>& ene, eItemKind kind, float i0, bool gimic) {
    switch (kind) {
    case eItemKind::ENERGY00:
    case eItemKind::ENERGY01:
    case eItemKind::ENERGY01H:
        ene = Make(m_EnergyFrom);
        if (kind != eItemKind::ENERGY00)
            y = 1.0f;
        // A super high entry is placed on branch 1 of the road piece, whatever course its record
        // names.
        m_isSuperHigh = kind == eItemKind::ENERGY01H;
        m_isEnergy = m_itemOk = true;
        SetCollisionLayer(ene, LAYER_HIT_ITEM);
        return true;
    case eItemKind::ITEMBOX01:
    case eItemKind::ITEMBOX02:
    case eItemKind::ITEMBOX03:
        ene = Make(kind == eItemKind::ITEMBOX02 ? m_ItemBox1From : m_ItemBox0From);
        y = 0;
        m_doRotation = m_itemOk = true;
        m_isSuperHigh = kind == eItemKind::ITEMBOX03;
        SetCollisionLayer(ene, LAYER_HIT_ITEM);
        return true;
    case eItemKind::FENCE01:
    case eItemKind::FENCE02:
    case eItemKind::FENCE03:
    case eItemKind::FENCE04:
    case eItemKind::FENCE05:
    case eItemKind::FENCE06:
    case eItemKind::FENCE07:
    case eItemKind::FENCE08: {
        const Obj<TavroEngine::GameObject> prefab = FencePrefab(kind);
        if (prefab == nullptr)
            return true; // handled: a fence without its prefab places nothing
        ene = Make(prefab);
        m_doRotation = m_itemOk = true;
        // These two fences pitch as a whole with the slope. The others stay upright, and
        // EntryObject tilts only their inner walls.
        m_doPitch = kind == eItemKind::FENCE05 || kind == eItemKind::FENCE06;
        // The fence's moving parts watch the rider: the shutter of a slide fence closes as it comes, the
        // animated fences start as it nears.
        if (ene != nullptr && m_MakeMap != nullptr) {
            if (kind == eItemKind::FENCE01) {
                const auto shutters = ene->GetComponentsInChildren<cChaseShutter>(true);
                for (const Obj<cChaseShutter>& shutter : *shutters)
                    shutter->m_ReferObject = m_MakeMap->GetPlayer();
            } else if (kind == eItemKind::FENCE07 || kind == eItemKind::FENCE08) {
                const auto triggers = ene->GetComponentsInChildren<mbChaseAnimTrigger>(true);
                for (const Obj<mbChaseAnimTrigger>& trigger : *triggers)
                    trigger->m_ReferObject = m_MakeMap->GetPlayer();
            }
        }
        m_ActionIdx = int32_t(kind == eItemKind::FENCE01 ? eActionGuide::SLIDE : eActionGuide::JUMP);
        // The deceleration handed on with a hit: 150 for the slide fence, 100 for FENCE02 and 50
        // for the rest.
        const float deceleration = kind == eItemKind::FENCE01 ? 150.0f : kind == eItemKind::FENCE02 ? 100.0f : 50.0f;
        SetAttackInfo(ene, eStageParamKind::FENCE_HIT, deceleration);
        return true;
    }
    case eItemKind::GOAL01:
        // Missions that end on time alone get no goal line; ene stays null and Setup moves on.
        if (m_MakeMap != nullptr && cMakeMap::IsMissionGoalTimeOnly())
            return false;
        m_ban = false;
        ene = Make(m_Goal01From);
        m_doRotation = m_doPitch = m_itemOk = true;
        SetCollisionLayer(ene, LAYER_HIT_FENCE);
        if (ene != nullptr && m_MakeMap != nullptr) {
            // A negative m_GoalLine means it is not set yet, so the first goal placed fixes it, in
            // frames. The factor 0.3 turns frames into metres: i0 = 100 gives 3000 frames and 900
            // m, and with m_BossAppearPoint at 200 the remaining distance is 700.
            if (m_MakeMap->m_GoalLine < 0)
                m_MakeMap->m_GoalLine = i0 * 30.0f;
            m_MakeMap->m_DistanceGoalBoss = m_MakeMap->m_GoalLine * 0.3f - m_BossAppearPoint;
        }
        return true;
    case eItemKind::TEXT_BOX:
    case eItemKind::TEXT_BOX_WAIT:
    case eItemKind::FINGER_ICON:
        // The mark objects only on the gimmick entry's own pass and until the mission is first cleared; the
        // flags either way, so the caller knows the record is handled.
        if (gimic && GetClearCount() == 0)
            ene = TavroEngine::GameObject::Create(System::String::FromUTF8(Tovrin1::Chase::ToString(kind)));
        m_isTextBox = kind != eItemKind::FINGER_ICON;
        m_isTextBoxPause = kind == eItemKind::TEXT_BOX_WAIT;
        m_isFinger = kind == eItemKind::FINGER_ICON;
        m_itemOk = true;
        return true;
    case eItemKind::TUTORIAL_SWIPE_UP:
    case eItemKind::TUTORIAL_SWIPE_DOWN:
    case eItemKind::TUTORIAL_TAP:
        // Unlike the text marks above, the gesture flags are set only together with the object, so
        // no finger is armed when the tutorial is not forced.
        if (gimic && Tovrin1::GM::cBattleParam::IsTutorialForce()) {
            ene = TavroEngine::GameObject::Create(System::String::FromUTF8(Tovrin1::Chase::ToString(kind)));
            m_isTutorialSwipeUp = kind == eItemKind::TUTORIAL_SWIPE_UP;
            m_isTutorialSwipeDown = kind == eItemKind::TUTORIAL_SWIPE_DOWN;
            m_isTutorialTap = kind == eItemKind::TUTORIAL_TAP;
        }
        m_itemOk = true;
        return true;
    case eItemKind::NONE:
    case eItemKind::GROUP_START:
    case eItemKind::GROUP_END:
        return true;
    default:
        return false;
    }
}

// j is the piece's index in the floor table, i1 the frame within that piece, smx the lane, and i0
// the position along the whole course in units of 30 frames. The result is false if the entry does
// not fit the table; the object is then left unplaced, but it is already in m_Gimic and gets
// destroyed with the others.
bool mbChaseGimicEntry::EntryObject(const Obj<TavroEngine::GameObject>& ene, const Ref<cChaseItem>& s, int32_t courseId,
                                    int32_t j, float i0, int32_t i1, int32_t smx, float y, int32_t objId) {
    // Broken content is skipped with the entry named, rather than read outside the floor table.
    const int32_t branch = m_isSuperHigh ? 1 : courseId;
    const auto& floors = cMakeMap::m_FloorInfo;
    const char* fault = nullptr;
    // The order matters: each index is checked before the next level of the table is read with it.
    // The tests for negative values come before the casts to size_t, which would turn -1 into a
    // huge number.
    if (smx < 0 || smx > 4)
        fault = "a lane outside 0 .. 4";
    else if (j < 0 || size_t(j) >= floors.size() || branch < 0 || size_t(branch) >= floors[size_t(j)].size())
        fault = "a branch the road piece lacks";
    else if (i1 < 0 || size_t(i1) >= floors[size_t(j)][size_t(branch)].size())
        fault = "a frame beyond the road piece";
    if (fault != nullptr) {
        Logger::warning("mbChaseGimicEntry: entry " + EntryText(s) + " skipped: " + fault);
        return false;
    }
    const cFloorInfo& g = floors[size_t(j)][size_t(branch)][size_t(i1)];

    // The tag the rider's crash and the course's recycling read: which entry the object is, and of what kind.
    const Obj<cChaseID> id = ene->AddComponent<cChaseID>();
    id->m_ID = objId;
    id->m_Kind = int32_t(s->m_ItemKind);

    if (m_MakeMap != nullptr)
        AttachPrompts(ene, s, i0 * 30 * 0.3f);

    // A tutorial gesture: the finger that stops the ride at this point, armed with the entry's values (a tap wins
    // over a swipe down over a swipe up).
    if (m_MakeMap != nullptr && (m_isTutorialSwipeUp || m_isTutorialSwipeDown || m_isTutorialTap))
        ArmTutorialFinger(s, i0 * 30 * 0.3f);

    ene->transform()->set_parent(m_Trans);
    // Moves sideways at a right angle to the road's direction. For a road along +z, lane 4 gives d
    // = 5.2 and shifts x by 5.2 while z stays. The laneY difference lifts the object to the height
    // of its own lane, since cameraPos is taken as the point for the middle lane.
    const float d = float(smx - 2) * LANE_SIZE;
    const TavroEngine::Vector3 local(g.cameraPos.x + d * g.direction.z,
                                     g.cameraPos.y + y + (g.laneY[size_t(smx)] - g.laneY[2]),
                                     g.cameraPos.z - d * g.direction.x);
    ene->transform()->set_position(m_LWM.MultiplyPoint(local));

    if (m_doRotation) {
        // a and b are two points on the road's line with their height removed, so the yaw depends
        // on the heading alone. In world space a road along +z gives atan2 = 90 degrees and a yaw
        // of 0; one along +x gives 0 and a yaw of 90.
        const TavroEngine::Vector3 a = m_LWM.MultiplyPoint(TavroEngine::Vector3(g.cameraPos.x, 0, g.cameraPos.z));
        const TavroEngine::Vector3 b =
            m_LWM.MultiplyPoint(TavroEngine::Vector3(g.cameraPos.x + g.direction.x, 0, g.cameraPos.z + g.direction.z));
        const float yaw = 90.0f - std::atan2(b.z - a.z, b.x - a.x) * RADIAN2DEGREE;
        const TavroEngine::Vector3 v = m_LWM.MultiplyVector(g.direction);
        // In radians, positive uphill. A positive rotation about x tips the front down, hence the
        // minus sign where it is applied: a slope rising 1 in 1 becomes -45 degrees.
        const float pitch = std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z));
        const eItemKind kind = s->m_ItemKind;
        const bool tiltsWalls =
            (int32_t(kind) >= int32_t(eItemKind::FENCE01) && int32_t(kind) <= int32_t(eItemKind::FENCE04)) ||
            kind == eItemKind::FENCE07 || kind == eItemKind::FENCE08;
        if (tiltsWalls) {
            // Held here: the loop must not walk an array its temporary handle has already released.
            const auto transforms = ene->GetComponentsInChildren<TavroEngine::Transform>(true);
            for (const Obj<TavroEngine::Transform>& t : *transforms) {
                // The walls get the slope as a local rotation because the fence itself is left
                // unpitched for these kinds. The search ends at the first child of this name.
                if (t->gameObject()->name().ToUTF8() == "GoodWalls") {
                    t->set_localRotation(TavroEngine::Quaternion::Euler(-pitch * RADIAN2DEGREE, 0, 0));
                    break;
                }
            }
        }
        // The sideways tilt of the road comes from the x angle of the stored camera rotation and
        // is applied, negated, about the object's z axis.
        const float bank = -g.camRot.eulerAngles().x;
        ene->transform()->set_rotation(
            TavroEngine::Quaternion::Euler(m_doPitch ? -pitch * RADIAN2DEGREE : 0.0f, yaw, bank));
    }
    const auto collisions = ene->GetComponentsInChildren<cChaseCollision>(true);
    for (const Obj<cChaseCollision>& collision : *collisions) {
        // The same number as in cChaseID above, so a collision with any part of the object can be
        // traced to its entry.
        collision->m_ObjectID = objId;
        if (m_MakeMap != nullptr)
            collision->m_MakeMapObject = m_MakeMap->gameObject();
    }
    return true;
}

void mbChaseGimicEntry::AttachPrompts(const Obj<TavroEngine::GameObject>& ene, const Ref<cChaseItem>& s, float t) {
    // The prompts fire as the stage's distance run (metres) reaches t less their check length.
    const auto place = [&](auto prompt, float checkLength) {
        prompt->m_MakeMap = m_MakeMap;
        prompt->m_Distance = t;
        prompt->m_CheckLength = checkLength;
        return prompt;
    };
    // m_Z holds hundredths here, so 250 gives 2.5; a record with 0 falls back to 5.
    const float lifeTime = s->m_Z != 0 ? float(s->m_Z) * 0.01f : 5.0f;
    // An entry with a delay stays hidden (drawn and touched by nothing) until the rider is that near; a boss
    // action is never hidden.
    if (s->m_Delay > 0 && !m_isEnemy)
        place(ene->AddComponent<mbChaseDisp>(), float(s->m_Delay));
    if (m_ActionIdx >= 0) {
        const Obj<mbChaseActionGuide> guide = place(ene->AddComponent<mbChaseActionGuide>(), float(ACTION_GUIDE_LENGTH));
        guide->m_AddTime = ACTION_GUIDE_ADDTIME;
        guide->m_Id = eActionGuide(m_ActionIdx);
    }
    if (m_isTextBox) {
        // One column serves two purposes: values from CHARGE_GAUGE_ID up select a charge gauge,
        // numbered from 0 after the subtraction, and lower values are text ids.
        if (s->m_Target > CHARGE_GAUGE_ID - 1) {
            const Obj<mbChaseChargeGauge> gauge = place(ene->AddComponent<mbChaseChargeGauge>(), float(s->m_Delay));
            gauge->m_ChargeId = s->m_Target - CHARGE_GAUGE_ID;
            gauge->m_LifeTime = lifeTime;
        } else {
            const Obj<mbChaseTextBox> box = place(ene->AddComponent<mbChaseTextBox>(), float(s->m_Delay));
            box->m_TextId = s->m_Target;
            box->m_LifeTime = lifeTime;
            box->m_Pause = m_isTextBoxPause;
        }
    }
    if (m_isFinger) {
        const Obj<mbChaseFinger> finger = place(ene->AddComponent<mbChaseFinger>(), float(s->m_Delay));
        finger->m_Id = s->m_X;
        finger->m_LifeTime = float(s->m_Z) * 0.01f;
    }
}

// The finger is an object of its own, not a child of the entry's object. If it cannot be created
// or carries no mbTutorialFinger, the entry stays without a gesture.
void mbChaseGimicEntry::ArmTutorialFinger(const Ref<cChaseItem>& s, float distance) {
    using Tovrin1::Chase::mbTutorialFinger;
    const Obj<TavroEngine::GameObject> finger = Tovrin1::Sys::cMisc::CreateObj(mbTutorialFinger::PrefabPath);
    const Obj<mbTutorialFinger> view = finger != nullptr ? finger->GetComponent<mbTutorialFinger>() : nullptr;
    if (view == nullptr)
        return;
    view->m_MakeMap = m_MakeMap;
    view->m_Distance = distance;
    view->m_CheckLength = s->m_Delay;
    view->m_Position = s->m_X;
    view->m_LifeTime = float(s->m_Z) * 0.01f;
    view->m_ReserveType = m_isTutorialTap         ? mbTutorialFinger::eFingerType::Tap
                          : m_isTutorialSwipeDown ? mbTutorialFinger::eFingerType::SwipeDown
                                                  : mbTutorialFinger::eFingerType::SwipeUp;
}

// Moves a position that runs past either end of a road piece onto the piece where it really lies,
// treating the pieces as a ring. With pieces of 100 and 80 frames, piece 0 frame 150 becomes piece
// 1 frame 50, and piece 0 frame -10 becomes piece 1 frame 70. On false the arguments may already
// have been changed, so the caller must not use them.
bool mbChaseGimicEntry::FixMapIndex(int32_t& mapidx, int32_t& objFrame) {
    const auto& parts = cMakeMap::m_PartsIdx;
    const int32_t n = int32_t(parts.size());
    if (n == 0)
        return false;
    // The remainder keeps the sign in C++: -1 with five pieces stays -1, and adding n makes it 4.
    mapidx %= n;
    if (mapidx < 0)
        mapidx += n;
    if (objFrame > 0) {
        for (int32_t frames; objFrame >= (frames = cMakeMap::GetFrames(parts[size_t(mapidx)]));) {
            // A piece without frames would never use up the distance, and a ring made only of such
            // pieces would loop forever.
            if (frames <= 0)
                return false;
            objFrame -= frames;
            mapidx = (mapidx + 1) % n;
        }
    } else {
        while (objFrame < 0) {
            mapidx = mapidx == 0 ? n - 1 : mapidx - 1;
            const int32_t frames = cMakeMap::GetFrames(parts[size_t(mapidx)]);
            if (frames <= 0)
                return false;
            objFrame += frames;
        }
    }
    return true;
}

// maps holds the road piece objects in the same order as cMakeMap::m_PartsIdx. Entries count only
// between a GIMIC_START and the next GIMIC_END, and a record that cannot be placed is passed over
// without stopping the rest.
void mbChaseGimicEntry::Setup(const std::vector<Obj<TavroEngine::GameObject>>& maps) {
    if (m_MakeMap == nullptr)
        m_MakeMap = GetComponent<cMakeMap>();
    m_Gimic.clear();
    preload();
    const auto& parts = cMakeMap::m_PartsIdx;
    const int32_t ring = int32_t(parts.size());
    int32_t first = 0;
    // Without a cMakeMap on this object the frame sums are built here: pieces of 100, 80 and 120
    // frames start at 0, 100 and 180.
    if (m_MakeMap == nullptr) {
        m_MapFrameSum.assign(parts.size(), 0);
        for (size_t i = 1; i < parts.size(); ++i)
            m_MapFrameSum[i] = m_MapFrameSum[i - 1] + cMakeMap::GetFrames(parts[i - 1]);
    } else if (!cMakeMap::get_is1stRound()) {
        // After the first round every piece index is below first, so the test further down drops
        // all tutorial items; on the first round first is 0 and drops none.
        first = ring;
    }
    bool inGroup = false, allowTutorial = true;
    int32_t base = 0, count = 0, lastMap = -1, sum = 0;
    const int32_t length = cChaseItem::GetDataLength(eEntryKind::NORMAL, 1);
    for (int32_t i = 0; i < length; ++i) {
        const Ref<cChaseItem> s = cChaseItem::GetData(eEntryKind::NORMAL, 1, i);
        if (s->m_ItemKind == eItemKind::GIMIC_END) {
            inGroup = false;
            continue;
        }
        // The start record gives the piece that its group's positions are counted from. A non-zero
        // m_Z ties the group's tutorial items to the forced tutorial; zero always allows them.
        if (s->m_ItemKind == eItemKind::GIMIC_START) {
            inGroup = true;
            base = s->m_X;
            allowTutorial = s->m_Z != 0 ? Tovrin1::GM::cBattleParam::IsTutorialForce() : true;
            continue;
        }
        if (!inGroup || base < 0 || base >= ring)
            continue;
        float y = 0;
        Obj<TavroEngine::GameObject> ene;
        ResetInfo();
        // m_Z counts in steps of ITEM_INTERVAL frames from the start of the base piece. It may
        // reach beyond that piece, which FixMapIndex resolves.
        int32_t objFrame = s->m_Z * cMakeMap::ITEM_INTERVAL;
        int32_t mapidx = base;
        if (!FixMapIndex(mapidx, objFrame) || size_t(mapidx) >= maps.size() || maps[size_t(mapidx)] == nullptr) {
            Logger::warning("mbChaseGimicEntry: entry " + EntryText(s) + " lies on no road piece");
            continue;
        }
        // Neighbouring records often share a piece, so its frame sum and matrix are fetched only
        // when the piece changes.
        if (mapidx != lastMap) {
            sum = m_MakeMap != nullptr ? m_MakeMap->GetMapFrameSum(mapidx) : m_MapFrameSum[size_t(mapidx)];
            SetTransform(maps[size_t(mapidx)]->transform());
            lastMap = mapidx;
        }
        // m_X packs two values: 103 means course 1, lane 3.
        const int32_t course = s->m_X / 100;
        const int32_t lane = s->m_X % 100;
        // The position along the whole course: frame 45 of a piece that starts at frame 300 gives
        // 11.5.
        const float i0 = float(objFrame) / 30.0f + float(sum) / 30.0f;
        // A tutorial item that is held back simply leaves ene null, and the next test skips it.
        if (!(checkTutorialItem(s->m_ItemKind) && (mapidx < first || !allowTutorial)))
            SetEntry(y, ene, s->m_ItemKind, i0, true);
        if (ene == nullptr)
            continue;
        // Stored before it is placed, so that an object EntryObject refuses is still destroyed
        // with the rest.
        m_Gimic.push_back(ene);
        // parts[mapidx] converts the place in the ring to the index of the floor table. count
        // grows only on success, so the ids of placed objects run on without gaps from GIMIC_GETA.
        if (!EntryObject(ene, s, course, parts[size_t(mapidx)], i0, objFrame, lane, y, GIMIC_GETA + count))
            continue;
        ++count;
    }
}

// Does nothing without a stage or an object, so SetEntry can pass on what Make returned untested.
// m_LastLayer keeps the last layer really applied.
void mbChaseGimicEntry::SetCollisionLayer(const Obj<TavroEngine::GameObject>& obj, int32_t layer) {
    if (m_MakeMap == nullptr || obj == nullptr)
        return;
    m_LastLayer = layer;
    m_MakeMap->SetCollisionLayer(obj, layer, TavroEngine::RigidbodyInterpolation::Interpolate,
                                 TavroEngine::CollisionDetectionMode::Continuous);
}

void mbChaseGimicEntry::SetAttackInfo(const Obj<TavroEngine::GameObject>& obj, eStageParamKind kind, float decval) {
    if (m_MakeMap == nullptr || obj == nullptr)
        return;
    m_LastAttack = kind;
    m_LastDeceleration = decval;
    m_MakeMap->SetAttackInfo(obj, kind, decval);
}

// With no battle data the mission counts as not yet cleared, so SetEntry still creates the text
// marks.
int32_t mbChaseGimicEntry::GetClearCount() {
    const auto& battle = Tovrin1::GM::cBattleParam::instance();
    return battle != nullptr ? battle->missionData.clearCount : 0;
}

// The kinds that Setup holds back after the first round or when their group does not allow the
// tutorial.
bool mbChaseGimicEntry::checkTutorialItem(eItemKind item) {
    switch (item) {
    case eItemKind::TEXT_BOX:
    case eItemKind::TEXT_BOX_WAIT:
    case eItemKind::FINGER_ICON:
    case eItemKind::TUTORIAL_SWIPE_UP:
    case eItemKind::TUTORIAL_SWIPE_DOWN:
    case eItemKind::TUTORIAL_TAP:
        return true;
    default:
        return false;
    }
}

void mbChaseGimicEntry::DestroyObject(Obj<TavroEngine::GameObject>& obj) {
    if (obj != nullptr)
        obj = nullptr;
}

// Clears the done mark of each action guide so that it can be shown again. Entries may lack a
// guide or be gone already, hence both tests.
void mbChaseGimicEntry::ClearActionGuide() {
    for (const Obj<TavroEngine::GameObject>& obj : m_Gimic)
        if (obj != nullptr)
            if (const Obj<mbChaseActionGuide> guide = obj->GetComponent<mbChaseActionGuide>(); guide != nullptr)
                guide->m_DispDone = false;
}

// Destroys the placed objects only; the prefab handles stay loaded until DestroyAll.
void mbChaseGimicEntry::DestroyAllEntry() {
    for (const Obj<TavroEngine::GameObject>& obj : m_Gimic)
        if (obj != nullptr)
            TavroEngine::Object::Destroy(obj);
    m_Gimic.clear();
}

// Drops the prefab handles only. Objects already made from them are not touched, and Setup loads
// the prefabs again through preload.
void mbChaseGimicEntry::DestroyAll() {
    m_Fence01From = m_Fence02From = m_Fence03From = m_Fence04From = nullptr;
    m_Fence05From = m_Fence06From = m_Fence07From = m_Fence08From = nullptr;
    m_Goal01From = m_EnergyFrom = m_ItemBox0From = m_ItemBox1From = nullptr;
}

void mbChaseGimicEntry::OnDestroy() {
    DestroyAllEntry();
    DestroyAll();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseGimicEntry, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbChaseGimicEntry::m_MakeMap, &mbChaseGimicEntry::m_BossAppearPoint,
                 &mbChaseGimicEntry::m_ActionIdx>();
}

} // namespace Tovrin1::Chase
