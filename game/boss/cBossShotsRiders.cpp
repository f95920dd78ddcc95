// The rider bosses' (001 and 002) projectiles as they fire them: each class of the projectile family entered in the
// form the boss uses, with the settings the boss hands over. Registered when the boss loads, so the boss reaches the
// family's own classes without looking them up by name.

#include "game/boss/cBossShots.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletBoss001.h"

namespace {

using namespace Tovrin1::Chase;

template <class T> cBossShots::Maker MakerOf() {
    cBossShots::Maker maker;
    maker.preload = [] { T::preload(); };
    maker.unload = [] { T::unload(); };
    maker.enter = [](const Obj<TavroEngine::GameObject>& stage, const Obj<TavroEngine::Transform>& parent,
                     const cBossShotArgs& args, Obj<TavroEngine::GameObject>& object) -> cBossShots::Enemy {
        Ref<T> shot(new T(stage));
        // The settings each class has; the others it does not read.
        if constexpr (requires { shot->TOP_Y; })
            shot->TOP_Y = args.TOP_Y;
        if constexpr (requires { shot->LAST_Y; })
            shot->LAST_Y = args.LAST_Y;
        if constexpr (requires { shot->LIFE_SPAN1; })
            shot->LIFE_SPAN1 = args.LIFE_SPAN1;
        if constexpr (requires { shot->LIFE_SPAN2; })
            shot->LIFE_SPAN2 = args.LIFE_SPAN2;
        if constexpr (requires { shot->LIFE_SPAN3; })
            shot->LIFE_SPAN3 = args.LIFE_SPAN3;
        if (args.BULLET_SPEED != 0)
            shot->BULLET_SPEED = args.BULLET_SPEED;
        if constexpr (requires { shot->BOMB_SPEED; })
            if (args.BOMB_SPEED != 0)
                shot->BOMB_SPEED = args.BOMB_SPEED;
        if constexpr (requires { shot->EntryDirect(parent, 0.f, 0.f, 0.f, 0.f, 0.f); })
            object = shot->EntryDirect(parent, args.x, args.y, args.z, args.tx, args.tz);
        else if constexpr (requires { shot->EntryDirect(parent, 0.f, 0.f, 0.f, 0.f); })
            object = shot->EntryDirect(parent, args.x, args.y, args.z, args.angle);
        else
            object = shot->EntryDirect(parent, args.x, args.y, args.z);
        return shot;
    };
    maker.setWait = [](const cBossShots::Enemy& shot, bool wait) {
        if (auto* typed = dynamic_cast<T*>(shot.Get()))
            typed->m_Wait = wait;
    };
    return maker;
}

} // namespace

void RegisterBoss001Shots() {
    cBossShots::RegisterIfAbsent("Tovrin1.Chase.cChaseBullet0011", MakerOf<cChaseBullet0011>());
    cBossShots::RegisterIfAbsent("Tovrin1.Chase.cChaseBullet0012", MakerOf<cChaseBullet0012>());
    cBossShots::RegisterIfAbsent("Tovrin1.Chase.cChaseBullet0013", MakerOf<cChaseBullet0013>());
    cBossShots::RegisterIfAbsent("Tovrin1.Chase.cChaseBullet0014", MakerOf<cChaseBullet0014>());
    cBossShots::RegisterIfAbsent("Tovrin1.Chase.cChaseBullet0015", MakerOf<cChaseBullet0015>());
}

void RegisterBoss002Shots() {
    cBossShots::RegisterIfAbsent("Tovrin1.Chase.cChaseBullet0021", MakerOf<cChaseBullet0021>());
    cBossShots::RegisterIfAbsent("Tovrin1.Chase.cChaseBullet0022", MakerOf<cChaseBullet0022>());
    cBossShots::RegisterIfAbsent("Tovrin1.Chase.cChaseBullet0023", MakerOf<cChaseBullet0023>());
    cBossShots::RegisterIfAbsent("Tovrin1.Chase.cChaseBullet0024", MakerOf<cChaseBullet0024>());
    cBossShots::RegisterIfAbsent("Tovrin1.Chase.cChaseBullet0025", MakerOf<cChaseBullet0025>());
}
