#include "game/boss/cBossForms.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/Eff_EnemyFade2.h"

#include <algorithm>
#include <exception>
#include <string>

using A = cBossBehaviour::eAction;
using TavroEngine::GameObject;

void cBossForms::EndAction(cBossBehaviour& b) {
    if (b.m_NextAction == b.m_Action)
        b.m_NextAction = A::ACTION_RANDOM;
    b.m_ActionRunning = false;
}

IEnumerator cBossForms::StandardDeath(cBossBehaviour& b, Obj<GameObject> fade, Obj<GameObject> control, float lastZ,
                                      bool includeInactive, bool reverseFades) {
    b.m_ActionRunning = true;
    b.m_Action = A::ACTION_DEAD;
    b.MoveZ(lastZ, 0.5f);
    co_yield nullptr;
    if (fade != nullptr && control != nullptr) {
        const Obj<TavroEngine::Transform> at = control->transform();
        const Obj<GameObject> e = TavroEngine::Object::Instantiate(fade, at->position(), at->rotation());
        e->transform()->set_parent(at);
    }
    if (control != nullptr && reverseFades) {
        const auto fades = control->GetComponentsInChildren<Eff_EnemyFade2>(includeInactive);
        for (int32_t i = 0; i < fades->Length(); ++i) {
            if ((*fades)[i] == nullptr)
                continue;
            (*fades)[i]->reverse = true;
            (*fades)[i]->m_DoStart = true;
        }
    }
    float t = 10.0f;
    do {
        t -= TavroEngine::Time::deltaTime();
        b.MoveZ(lastZ, 0.5f);
        co_yield nullptr;
    } while (t > 0);
    EndAction(b);
}

IEnumerator cBossForms::Guarded(cBossBehaviour& b, IEnumerator inner, std::string actionName) {
    const int32_t stepErrors = b.m_StepErrors;
    while (true) {
        if (b.m_StepErrors != stepErrors) {
            Logger::error(std::string("cBossBehaviour: ") + actionName +
                          " ended by an error in one of its steps; the action ends");
            b.ActionAborted();
            EndAction(b);
            co_return;
        }
        bool more = false;
        try {
            more = inner.MoveNext();
        } catch (const std::exception& e) {
            Logger::error(std::string("cBossBehaviour: ") + actionName + " ended by an error (" + e.what() +
                          "); the action ends");
            b.ActionAborted();
            EndAction(b);
            co_return;
        }
        if (!more)
            co_return;
        co_yield inner.Current();
    }
}

IEnumerator cBossForms::GuardedStep(cBossBehaviour& b, IEnumerator inner) {
    while (true) {
        bool more = false;
        try {
            more = inner.MoveNext();
        } catch (const std::exception& e) {
            Logger::error(std::string("cBossBehaviour: a step ended by an error (") + e.what() + ")");
            ++b.m_StepErrors;
            co_return;
        }
        if (!more)
            co_return;
        co_yield inner.Current();
    }
}

void cBossForms::ReadStageTuning(std::initializer_list<cBossStageTuning> rows, bool countFirst) {
    if (rows.size() == 0)
        return;
    const float first = cMakeMap::GetStageParam(rows.begin()->kind);
    const bool fallback = countFirst ? !(first >= 1.0f) : !(first > 0);
    for (const cBossStageTuning& row : rows) {
        const float value = fallback ? row.fallback : cMakeMap::GetStageParam(row.kind);
        if (row.intField != nullptr)
            *row.intField = std::clamp(int32_t(value), int32_t(row.low), int32_t(row.high));
        if (row.field != nullptr)
            *row.field = std::clamp(value, row.low, row.high);
    }
}

int32_t cBossForms::RayAttachSlot(const std::string& name) {
    if (name.size() < 19)
        return -1;
    const bool right = name.starts_with("Attach_RayBall_R_"), left = name.starts_with("Attach_RayBall_L_");
    if (!right && !left)
        return -1;
    const char a = name[17], b = name[18];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return -1;
    const int32_t slot = (a - '0') * 10 + (b - '0') + (left ? 4 : 0);
    return slot < 8 && (left || slot < 4) ? slot : -1;
}
