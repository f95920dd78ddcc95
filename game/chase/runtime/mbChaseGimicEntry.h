#pragma once

// The gimmick entry: the behaviour on the stage object that knows, per item kind of the entry list, which course
// object to create (energy, item boxes, fences, the goal line, text-box, finger and tutorial marks), how high it
// floats, which layer and attack it gets and how it is turned, and places it on a road piece at a frame, course and
// lane. The stage manager's entry set-up calls SetEntry and EntryObject for every record of the list (after
// ResetInfo, reading the flags before the next record); Setup places the records grouped between GIMIC_START and
// GIMIC_END itself, which the stage manager skips. Main thread only.
//
// Positions: a record's step m_Z counts 30 frames (9 m), its m_X is course * 100 + lane, lanes 0 .. 4 lying
// (lane - 2) * 2.6 m across the course direction of the piece's floor sample.

#include "engine/script/Obj.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/stage/eStageParamKind.h"

#include <cstdint>
#include <vector>

namespace TavroEngine {
class GameObject;
class Transform;
} // namespace TavroEngine

class cMakeMap;

namespace Tovrin1::Chase {

// The action guide a course object shows (the course prompts show it).
enum class eActionGuide : int32_t { JUMP = 0, SLIDE = 1, MOVE = 2, NONE = 3 };

class mbChaseGimicEntry : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseGimicEntry, TavroEngine::ScriptBehaviour)

public:
    static constexpr const char* CHASE = "Assets/ABResources/Chase/";
    static constexpr int32_t ACTION_GUIDE_LENGTH = 20;
    static constexpr float ACTION_GUIDE_ADDTIME = -1.0f;
    static constexpr int32_t CHARGE_GAUGE_ID = 100000;
    static constexpr int32_t GIMIC_GETA = 10000;

    Obj<cMakeMap> m_MakeMap;
    std::vector<Obj<TavroEngine::GameObject>> m_Gimic;
    Obj<TavroEngine::GameObject> m_Fence01From, m_Fence02From, m_Fence03From, m_Fence04From, m_Fence05From,
        m_Fence06From, m_Fence07From, m_Fence08From;
    Obj<TavroEngine::GameObject> m_Goal01From;
    Obj<TavroEngine::GameObject> m_EnergyFrom;
    Obj<TavroEngine::GameObject> m_ItemBox0From, m_ItemBox1From;
    float m_BossAppearPoint = 0;
    bool m_isEnemy = false;
    bool m_isSuperHigh = false;
    bool m_isEnergy = false;
    bool m_itemOk = false;
    bool m_doRotation = false;
    bool m_doPitch = false;
    bool m_ban = false;
    bool m_isTextBox = false;
    bool m_isTextBoxPause = false;
    bool m_isFinger = false;
    bool m_isTutorialSwipeUp = false;
    bool m_isTutorialSwipeDown = false;
    bool m_isTutorialTap = false;
    bool m_isCharge = false;
    int32_t m_ActionIdx = -1;
    Obj<TavroEngine::Transform> m_Trans;
    TavroEngine::Matrix4x4 m_LWM = TavroEngine::Matrix4x4::identity();
    std::vector<int32_t> m_MapFrameSum;

    void preload();
    void Setup(const std::vector<Obj<TavroEngine::GameObject>>& maps);
    void SetupFromMasterDB(const std::vector<Obj<TavroEngine::GameObject>>&) {}
    void SetTransform(const Obj<TavroEngine::Transform>& trans);
    void ResetInfo();
    bool SkipGroup(eEntryKind entryKind, int32_t selectIdx, int32_t& idata, int32_t dataLen, eItemKind kind1,
                   eItemKind kind2);
    // Creates the object of a record (null for kinds that place none) and sets the flags; false for a kind it does
    // not handle.
    bool SetEntry(float& y, Obj<TavroEngine::GameObject>& ene, eItemKind kind, float i0, bool gimic);
    // Places `ene` on the piece set by SetTransform: `j` the piece's road-part kind, `i1` the frame in it, `smx` the
    // lane 0 .. 4. A lane outside 0 .. 4, a branch the piece lacks or a frame beyond its samples places nothing
    // and logs the entry (false).
    bool EntryObject(const Obj<TavroEngine::GameObject>& ene, const Ref<cChaseItem>& s, int32_t courseId, int32_t j,
                     float i0, int32_t i1, int32_t smx, float y, int32_t objId);
    // Moves (piece, frame) onto the piece of the ring that holds the frame. False (nothing moved further) for an
    // empty ring or a piece without frames, which would never end.
    static bool FixMapIndex(int32_t& mapidx, int32_t& objFrame);
    // Instantiates the tutorial finger for the entry `s` at `distance` metres and arms it.
    void ArmTutorialFinger(const Ref<cChaseItem>& s, float distance);
    void SetCollisionLayer(const Obj<TavroEngine::GameObject>& obj, int32_t layer);
    void SetAttackInfo(const Obj<TavroEngine::GameObject>& obj, eStageParamKind kind, float decval);
    static int32_t GetClearCount();
    static bool checkTutorialItem(eItemKind item);
    void DestroyObject(Obj<TavroEngine::GameObject>& obj);
    // The display prompts hung on a placed object: action guide, text box or charge gauge, finger; t is the
    // object's place along the course in metres.
    void AttachPrompts(const Obj<TavroEngine::GameObject>& ene, const Ref<cChaseItem>& s, float t);
    // Every placed object's action guide shows again (the stage's new lap, cMakeMap::CheckMapRound).
    void ClearActionGuide();
    void DestroyAllEntry();
    void DestroyAll();

    // What SetEntry asked of the object last: its layer (-1 none), and the attack kind with its deceleration
    // (NONE none). SetCollisionLayer and SetAttackInfo record them and hand them on to the stage manager.
    int32_t m_LastLayer = -1;
    eStageParamKind m_LastAttack = eStageParamKind::NONE;
    float m_LastDeceleration = 0;

private:
    void Start() {}
    void Update() {}
    void OnDestroy();
    Obj<TavroEngine::GameObject> FencePrefab(eItemKind kind) const;
};

} // namespace Tovrin1::Chase

TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::Chase::eActionGuide)
