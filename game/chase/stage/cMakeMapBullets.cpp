// The stage frame's bullet step: the purge of ended projectiles, then each live one's update and placement.

#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

using Tovrin1::Chase::cChaseEnemy;

void cMakeMap::UpdateBullets(float px, float ctime) {
    // The purge, when CountNullBullet finds ended entries: one pass removes them all, keeping the order of those
    // that stay (what rescanning from the start after each removal gives, without its quadratic cost). Each dropped
    // projectile is told once, so one counted by its boss lets go of the count even when its object was destroyed
    // from outside (a boss's attack waits for its count to come back to 0, and would otherwise wait for ever). A
    // projectile listed twice (to be stepped twice a frame) loses both entries in the same pass, as they share its
    // object, and is still told only once.
    if (CountNullBullet() > 0) {
        size_t keep = 0;
        std::vector<const cChaseEnemy*> told;
        for (size_t i = 0; i < m_Bullets.size(); ++i) {
            Ref<cChaseEnemy>& b = m_Bullets[i];
            if (b == nullptr || b->GetObject() == nullptr) {
                if (b != nullptr && std::find(told.begin(), told.end(), b.Get()) == told.end()) {
                    told.push_back(b.Get());
                    b->BulletDropped();
                }
                continue;
            }
            if (keep != i)
                m_Bullets[keep] = std::move(b);
            ++keep;
        }
        m_Bullets.resize(keep);
    }
    // The count is read afresh: projectiles added during the loop are updated in this frame.
    for (size_t i = 0; i < m_Bullets.size(); ++i) {
        const Ref<cChaseEnemy> bullet = m_Bullets[i];
        if (bullet == nullptr || bullet->GetObject() == nullptr)
            continue;
        try {
            bullet->UpdateEnemy(px, PLAYER_DEFAULT_Z);
        } catch (const std::exception& e) {
            // One projectile's failure ends its own step only; the others still move this frame.
            Logger::error(std::string("bullet update failed: ") + bullet->GetScriptClass().name + ": " + e.what());
            continue;
        }
        const Obj<TavroEngine::GameObject> obj = bullet->GetObject();
        if (obj != nullptr && bullet->m_EnemyId >= 0)
            ObjectUpdate(obj, bullet->GetControlObject(), bullet->m_X, bullet->m_Y, bullet->m_Z, ctime,
                         bullet->m_Course, false);
    }
}
