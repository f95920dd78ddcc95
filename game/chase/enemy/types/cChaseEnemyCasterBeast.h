#pragma once

// The shape enemy types 028 (the fire beast) and 029 (the winged caster) share: on the frame of the types whose
// behaviour carries the whole attack (cChaseEnemyFollower.h), entered at the entry's depth with the kind's tuning
// rows, the effect emitter on the model's last "Hips", removed once the behaviour sets EAI_KILL. They differ in
// their rows (kinds, prefab, fade-out, defence and energy parameters) and in what the type adds at entry (028's
// signal under the head) and at death (028's fade-out is its behaviour's). A killing hit plays the hit sound and
// sets the behaviour's death bool; the running loop is the behaviour's and stops with its animator's state.
// Main thread only.

#include "game/chase/enemy/cChaseEnemyFollower.h"

namespace Tovrin1::Chase {

template <class T, class TBeh> class cChaseEnemyCasterBeastOf : public cChaseEnemyFollowerOf<T, TBeh> {
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };

    // The followers' row but the emitter's height on the hips.
    static constexpr float kHipsOffsetY = 0.5f;

    // ---- where these types differ from the follower frame ----
    // The running loop is the behaviour's own (it follows the animator), so a killing hit stops nothing.
    void KillingHit() {}
    // The entry's delay does not hold these types back.
    void EntryTail(int32_t) { cChaseEnemyFrameOf<T, TBeh>::EntryTail(0); }
    // A kind of another type still fades over the behaviour's body root.
    void ForeignKindHead() { this->BODY_ROOT = this->m_Beh->BODY_ROOT.ToUTF8(); }

protected:
    explicit cChaseEnemyCasterBeastOf(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFollowerOf<T, TBeh>(obj) {}

    // The kind's depth and tuning; `signIndex` >= 0 negates `signed_` when target[signIndex] is not 0.
    template <size_t N>
    void Tune(int32_t posX, std::span<const int32_t> target, const std::array<cChaseEnemyTuningRow<TBeh>, N>& rows,
              float TBeh::*signed_ = nullptr, int32_t signIndex = -1) {
        this->PlaceFromEntry(posX, target);
        this->ApplyTuning(rows, target);
        if (signed_ != nullptr && signIndex >= 0 && target[size_t(signIndex)] != 0)
            (*this->m_Beh).*signed_ = -((*this->m_Beh).*signed_);
        this->BODY_ROOT = this->m_Beh->BODY_ROOT.ToUTF8();
    }
    // The spell's signal point of the types that cast from the head (028, 046, 047), whatever the kind: one under
    // every "Head" of the model (the last one is the one kept).
    void MakeSignals() {
        const auto all = this->m_Object->template GetComponentsInChildren<TavroEngine::Transform>(true);
        for (int32_t i = 0; i < all->Length(); ++i) {
            const Obj<TavroEngine::Transform> head = (*all)[i];
            if (head->gameObject()->name() != System::String(u"Head"))
                continue;
            this->m_Signal = TavroEngine::GameObject::Create(u"signal");
            const Obj<TavroEngine::Transform> s = this->m_Signal->transform();
            s->set_parent(head);
            s->set_localScale(TavroEngine::Vector3(1, 1, 1));
            s->set_localRotation(TavroEngine::Quaternion::identity());
            s->set_localPosition(TavroEngine::Vector3(0, this->m_Beh->SIGNAL_POSY, 0));
        }
    }
};

} // namespace Tovrin1::Chase
