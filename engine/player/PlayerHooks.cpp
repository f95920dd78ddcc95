/*
 * Shares one hook table between installers and callers.
 */
#include "engine/player/PlayerHooks.h"

PlayerHooks& GetPlayerHooks() {
    // Built on first call, all entries null.
    static PlayerHooks hooks;
    return hooks;
}
