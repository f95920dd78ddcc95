#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Start-up shared by the fuzz targets: the engine core, every class a data file can hold (core, player managers,
// the script host and the script classes linked into the target) with their transfers, and a persistent manager,
// as the player starts them. Runs once per process; later calls do nothing.
void StartFuzzEngine();

// A folder of its own under the system's temporary folder, made on first use, for targets whose reader takes a file.
const std::string& FuzzTemporaryFolder();

// Writes bytes to a file (replacing it). False when it cannot be written.
bool WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size);
