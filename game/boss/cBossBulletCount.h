#pragma once

// A counted boss projectile's share in its boss's BulletNum: the projectile holds one and calls Take when it
// enters and Release when its live phase ends. Release lowers the count once however often it is called, and the
// destructor releases what is still held, so a projectile the stage drops from outside (destroyed with its object,
// purged from the bullet list) still gives its place back and the boss's attack does not wait for it for ever.
// Main thread only.

#include "engine/script/Obj.h"
#include "game/boss/cBossBehaviour.h"

class cBossBulletCount {
public:
    cBossBulletCount() = default;
    cBossBulletCount(const cBossBulletCount&) = delete;
    cBossBulletCount& operator=(const cBossBulletCount&) = delete;
    ~cBossBulletCount() { Release(); }

    void Take(const Obj<cBossBehaviour>& boss) {
        if (m_Counted || boss == nullptr)
            return;
        m_Boss = boss;
        boss->set_BulletNum(boss->get_BulletNum() + 1);
        m_Counted = true;
    }
    void Release() {
        if (!m_Counted)
            return;
        m_Counted = false;
        if (m_Boss != nullptr && m_Boss->get_BulletNum() > 0)
            m_Boss->set_BulletNum(m_Boss->get_BulletNum() - 1);
        m_Boss = nullptr;
    }
    bool Counted() const { return m_Counted; }

private:
    Obj<cBossBehaviour> m_Boss;
    bool m_Counted = false;
};
