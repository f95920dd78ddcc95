#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The program-binary cache: linked GL programs stored as files so later runs skip compiling and linking. A file is
// the driver's binary format (4 bytes, little-endian) followed by the binary as the driver returned it.
//
// The folder is private (0700, files 0600) and is never followed through a link; a file is named by a hash of the
// program's stage texts and the GL renderer and version, so a binary is only ever offered to the driver that made
// it; files are written whole to a temporary name and renamed into place. Short or oversized files and formats the
// driver does not list are refused, and a binary that fails to link falls back to compiling (the caller's part).
namespace GlesProgramBinaryCache {

// Largest binary accepted from a file.
constexpr size_t kMaxBinaryBytes = 16u << 20;

// Prepares the cache for the current context: false when the driver cannot give or take binaries or lists no
// format, or no private folder can be made under `baseFolder` (the temporary cache folder).
bool Initialize(const std::string& baseFolder);
// Forgets the folder and formats (tests, and a device made again).
void Shutdown();
bool IsEnabled();
const std::string& GetFolder();

// The file name of a program: 32 hexadecimal digits.
std::string FileNameFor(const std::string& vertexText, const std::string& fragmentText);

// Reads a program's binary; false when there is none or the file is refused.
bool Load(const std::string& fileName, uint32_t& format, std::vector<uint8_t>& binary);
// Stores a program's binary; false when it could not be written (nothing is left behind).
bool Store(const std::string& fileName, uint32_t format, const uint8_t* binary, size_t size);

// Gives a binary read with Load to `program` and reports whether it linked. The program's attributes must be bound
// first.
bool LinkBinary(unsigned program, uint32_t format, const std::vector<uint8_t>& binary);
// Saves a linked program's binary.
bool SaveFromProgram(unsigned program, const std::string& fileName);

} // namespace GlesProgramBinaryCache
