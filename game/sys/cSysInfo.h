#pragma once

// Device classification: the memory class, the gyroscope, and the two white lists of the parameter bundle (fast
// bloom, half resolution). A white-list text has one entry per line: empty lines and lines starting with ";" are
// comments, a quoted line matches the device model exactly, any other line matches when its normalised form (see
// regular) occurs inside the normalised model. Main thread only.
// The parameter bundle that carries the lists is brought in by cParam (cStartupBundles.h).

#include <cstdint>
#include <string>

namespace Tovrin1::Sys {

enum class eSysMemory : int32_t { _512M = 0, _1G = 1, _2G = 2 };

class cSysInfo {
public:
    static constexpr const char* FIRST_LAUNCH = "1stLaunch_131";
    static constexpr const char* FIRST_LAUNCH_130 = "1stLaunch";
    static constexpr const char* ALNUM = "0123456789abcdefghijklmnopqrstuvwxyz";

    static void Setup();
    static eSysMemory sysMemory() { return s_sysMemory; }
    static void set_sysMemory(eSysMemory v) { s_sysMemory = v; }
    static bool isLowMemory() { return s_sysMemory == eSysMemory::_512M; }
    static eSysMemory MemoryClass(int32_t megabytes);
    // The memory class of the current memory size (not stored).
    static eSysMemory getSysMemory();
    static bool isFastBloom;
    static bool isHalfResolution;
    static bool isResetMarathon;
    static bool isSupportGyro;

    // The parameter bundle's white lists against the device model (through the registry); a missing list is
    // logged and leaves its flag. Fast bloom is never given to a 512 MB device.
    static void checkFastBloom();
    static void checkHalfResolution();
    static constexpr const char* FAST_BLOOM_LIST = "Assets/ABResources/Param/FastBloomWhiteList.txt";
    static constexpr const char* HALF_RESOLUTION_LIST = "Assets/ABResources/Param/HalfResolutionWhiteList.txt";

    static bool checkWhiteList(const std::string& str, const std::string& model);
    static std::string regular(const std::string& org, const std::string& alnum);

private:
    // 1 when the device model matches the list at `path`, 0 when not, -1 when the list is missing (logged).
    static int checkListFile(const char* path);
    static inline eSysMemory s_sysMemory = eSysMemory::_2G;
};

} // namespace Tovrin1::Sys
