#pragma once

#include <cstdint>
#include <string>

// Tag names and values ("Queue", "Transparent", "LightMode", ...) as small integer IDs: one registry per process,
// compared without regard to letter case, IDs in order of first use from 0. Main thread only.
namespace ShaderTag {
int GetID(const std::string& name);
// The spelling first registered for an ID, "<unknown tag>" for an ID no name holds.
const char* GetName(int id);
// -1 when the text was never registered (does not register it).
int FindID(const std::string& name);
void Clear();
// Moves at every Clear: an ID remembered with the generation it was read in is good while the generation holds.
uint32_t Generation();
} // namespace ShaderTag
