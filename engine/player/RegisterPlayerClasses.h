#pragma once

// The player's own engine classes, which the core's class list cannot see. Start-up runs the class part with the
// core's list and the transfer part once serialization is set up.
void RegisterPlayerClasses();
void RegisterPlayerTransfers();
