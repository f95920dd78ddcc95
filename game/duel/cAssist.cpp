#include "game/duel/cAssist.h"

#include "engine/script/api/Transform.h"
#include "game/duel/mb2dMotion.h"

#include <algorithm>
#include <vector>

namespace Tovrin1::Duel {

using TavroEngine::GameObject;

void cAssist::addDance(const Obj<GameObject>& parent, float jump_scale, const TavroEngine::Color& color, bool start) {
    std::vector<Obj<GameObject>> children;
    for (int32_t i = 0; i < parent->transform()->childCount(); ++i)
        children.push_back(parent->transform()->GetChild(i)->gameObject());
    std::stable_sort(children.begin(), children.end(), [](const Obj<GameObject>& a, const Obj<GameObject>& b) {
        return a->transform()->position().x < b->transform()->position().x;
    });
    for (size_t j = 0; j < children.size(); ++j) {
        const Obj<mb2dDance> dance = children[j]->AddComponent<mb2dDance>();
        dance->m_Times[1] = float(j) * 0.085f;
        dance->m_JumpHeight *= jump_scale;
        dance->setColor(color);
        if (start)
            dance->start();
    }
}

void cAssist::startDance(const Obj<GameObject>& parent) {
    for (int32_t i = 0; i < parent->transform()->childCount(); ++i)
        if (const Obj<mb2dDance> dance = parent->transform()->GetChild(i)->gameObject()->GetComponent<mb2dDance>();
            dance != nullptr)
            dance->start();
}

void cAssist::removeDance(const Obj<GameObject>& parent) {
    for (int32_t i = 0; i < parent->transform()->childCount(); ++i)
        if (const Obj<mb2dDance> dance = parent->transform()->GetChild(i)->gameObject()->GetComponent<mb2dDance>();
            dance != nullptr)
            TavroEngine::Object::Destroy(dance);
}

} // namespace Tovrin1::Duel
