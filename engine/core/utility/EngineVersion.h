#pragma once

// The engine's version: stamped into serialized files, announced in web requests and shown to script code; the
// start-up banner adds the build revision.
#define TAVRO_ENGINE_VERSION "4.6.5f1"

inline constexpr char kEngineVersionNumber[] = TAVRO_ENGINE_VERSION;
inline constexpr char kEngineVersionWithRevision[] = TAVRO_ENGINE_VERSION " (c2bb1d7d067c)";
