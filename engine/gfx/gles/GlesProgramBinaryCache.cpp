#include "engine/gfx/gles/GlesProgramBinaryCache.h"

#include <GLES2/gl2.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/gles/GlesCaps.h"

namespace {

constexpr GLenum kGlProgramBinaryLength = 0x8741;
constexpr GLenum kGlNumProgramBinaryFormats = 0x87FE;
constexpr GLenum kGlProgramBinaryFormats = 0x87FF;

using GetProgramBinaryFn = void (*)(GLuint, GLsizei, GLsizei*, GLenum*, void*);
using ProgramBinaryFn = void (*)(GLuint, GLenum, const void*, GLint);

struct CacheState {
    bool enabled = false;
    std::string folder;
    std::vector<uint32_t> formats;
    GetProgramBinaryFn getBinary = nullptr;
    ProgramBinaryFn putBinary = nullptr;
};
CacheState g_Cache;

uint64_t Fnv1a(uint64_t hash, const std::string& text) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // The length too, so that moving text between the parts changes the hash.
    for (int i = 0; i < 8; ++i) {
        hash ^= (uint64_t(text.size()) >> (i * 8)) & 0xFF;
        hash *= 1099511628211ull;
    }
    return hash;
}

// A private folder: made 0700 when missing; an existing one must be a real directory of ours, and is made private.
bool MakePrivateFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return false;
    return (info.st_mode & 0777) == 0700 || chmod(folder.c_str(), 0700) == 0;
}

bool IsSafeFileName(const std::string& name) {
    if (name.empty() || name.size() > 64)
        return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace

namespace GlesProgramBinaryCache {

bool Initialize(const std::string& baseFolder) {
    Shutdown();
    const DeviceCaps& caps = GetDeviceCaps();
    if (caps.rendererName.find("Immersion") != std::string::npos ||
        caps.rendererName.find("GC1000") != std::string::npos)
        return false;
    const GlesEntryPoints* entries = GetActiveGlesEntryPoints();
    if (entries == nullptr || entries->GetProgramBinary == nullptr || entries->ProgramBinary == nullptr)
        return false;
    GLint count = 0;
    glGetIntegerv(kGlNumProgramBinaryFormats, &count);
    if (count <= 0 || count > 1024)
        return false;
    // A missing temporary folder would put the cache at the file-system root: no cache instead.
    if (baseFolder.empty())
        return false;
    std::vector<GLint> formats(size_t(count), 0);
    glGetIntegerv(kGlProgramBinaryFormats, formats.data());
    const std::string folder = baseFolder + "/TavroShaderCache/";
    // Checked without the final slash, which would make lstat follow a link.
    if (!MakePrivateFolder(folder.substr(0, folder.size() - 1)))
        return false;
    g_Cache.folder = folder;
    g_Cache.formats.assign(formats.begin(), formats.end());
    g_Cache.getBinary = reinterpret_cast<GetProgramBinaryFn>(entries->GetProgramBinary);
    g_Cache.putBinary = reinterpret_cast<ProgramBinaryFn>(entries->ProgramBinary);
    g_Cache.enabled = true;
    return true;
}

void Shutdown() {
    g_Cache = CacheState();
}

bool IsEnabled() {
    return g_Cache.enabled;
}

const std::string& GetFolder() {
    return g_Cache.folder;
}

std::string FileNameFor(const std::string& vertexText, const std::string& fragmentText) {
    const DeviceCaps& caps = GetDeviceCaps();
    uint64_t a = 14695981039346656037ull;
    uint64_t b = 0x9E3779B97F4A7C15ull;
    for (const std::string* part : {&vertexText, &fragmentText, &caps.rendererName, &caps.versionText}) {
        a = Fnv1a(a, *part);
        b = Fnv1a(b ^ 0x5bd1e995u, *part);
    }
    char name[33];
    std::snprintf(name, sizeof(name), "%016llx%016llx", (unsigned long long)a, (unsigned long long)b);
    return name;
}

bool Load(const std::string& fileName, uint32_t& format, std::vector<uint8_t>& binary) {
    binary.clear();
    if (!g_Cache.enabled || !IsSafeFileName(fileName))
        return false;
    const std::string path = g_Cache.folder + fileName;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 4 &&
              uint64_t(info.st_size) <= kMaxBinaryBytes + 4;
    std::vector<uint8_t> data;
    if (ok) {
        data.resize(size_t(info.st_size));
        size_t got = 0;
        while (ok && got < data.size()) {
            const ssize_t n = read(fd, data.data() + got, data.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            if (ok)
                got += size_t(n);
        }
    }
    close(fd);
    if (!ok)
        return false;
    format = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
    if (std::find(g_Cache.formats.begin(), g_Cache.formats.end(), format) == g_Cache.formats.end())
        return false;
    binary.assign(data.begin() + 4, data.end());
    return true;
}

bool Store(const std::string& fileName, uint32_t format, const uint8_t* binary, size_t size) {
    if (!g_Cache.enabled || !IsSafeFileName(fileName) || binary == nullptr || size == 0 || size > kMaxBinaryBytes)
        return false;
    std::string temp = g_Cache.folder + fileName + ".XXXXXX";
    const int fd = mkstemp(temp.data()); // 0600
    if (fd < 0)
        return false;
    const uint8_t header[4] = {uint8_t(format), uint8_t(format >> 8), uint8_t(format >> 16), uint8_t(format >> 24)};
    auto writeAll = [fd](const uint8_t* data, size_t length) {
        while (length > 0) {
            const ssize_t n = write(fd, data, length);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            data += n;
            length -= size_t(n);
        }
        return true;
    };
    bool ok = fchmod(fd, 0600) == 0 && writeAll(header, 4) && writeAll(binary, size);
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), (g_Cache.folder + fileName).c_str()) == 0;
    if (!ok)
        unlink(temp.c_str());
    return ok;
}

bool LinkBinary(unsigned program, uint32_t format, const std::vector<uint8_t>& binary) {
    if (!g_Cache.enabled)
        return false;
    g_Cache.putBinary(program, GLenum(format), binary.data(), GLint(binary.size()));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked != 0;
}

bool SaveFromProgram(unsigned program, const std::string& fileName) {
    if (!g_Cache.enabled)
        return false;
    GLint length = 0;
    glGetProgramiv(program, kGlProgramBinaryLength, &length);
    if (length <= 0 || size_t(length) > kMaxBinaryBytes)
        return false;
    std::vector<uint8_t> binary(static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    g_Cache.getBinary(program, length, &written, &format, binary.data());
    if (written <= 0 || written > length)
        return false;
    return Store(fileName, format, binary.data(), size_t(written));
}

} // namespace GlesProgramBinaryCache
