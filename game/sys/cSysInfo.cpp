/*
 * Sorts the device into a memory class and raises feature flags by matching its model name against
 * text lists. Setup must run first: it stores the class that checkFastBloom reads and lowers both
 * list flags, which the checks only raise. Each check goes through checkListFile, which loads the
 * list and hands it to checkWhiteList with the model name.
 */
#include "game/sys/cSysInfo.h"

#include "engine/core/log/Log.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/PlayerPrefs.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cResources.h"

namespace Tovrin1::Sys {

bool cSysInfo::isFastBloom = false;
bool cSysInfo::isHalfResolution = false;
bool cSysInfo::isResetMarathon = false;
bool cSysInfo::isSupportGyro = false;

// The limits are inclusive: 512 gives _512M, 513 gives _1G and 1025 gives _2G.
eSysMemory cSysInfo::MemoryClass(int32_t megabytes) {
    if (megabytes <= 512)
        return eSysMemory::_512M;
    if (megabytes <= 1024)
        return eSysMemory::_1G;
    return eSysMemory::_2G;
}

void cSysInfo::Setup() {
    s_sysMemory = MemoryClass(TavroEngine::SystemInfo::systemMemorySize());
    isSupportGyro = TavroEngine::SystemInfo::supportsGyroscope();
    isFastBloom = false;
    isHalfResolution = false;
    const System::String key = System::String::FromUTF8(FIRST_LAUNCH);
    isResetMarathon = !TavroEngine::PlayerPrefs::HasKey(key);
    // Only the key's presence counts, not its value. It is written after the test, so
    // isResetMarathon is true on the run that finds it absent.
    TavroEngine::PlayerPrefs::TrySetInt(key, 0);
}

// Lower-cases letters, drops characters outside alnum and puts one space where something was
// dropped or digits meet letters. "AB-12c" and "ab12C" both become "ab 12 c"; leading and trailing
// drops leave no space.
std::string cSysInfo::regular(const std::string& org, const std::string& alnum) {
    std::string out;
    bool gap = false;
    int lastClass = -1; // 0 digit, 1 letter
    for (char raw : org) {
        const char c = (raw >= 'A' && raw <= 'Z') ? char(raw - 'A' + 'a') : raw;
        const size_t pos = alnum.find(c);
        if (c == '\0' || pos == std::string::npos) {
            gap = true;
            continue;
        }
        // Relies on the ten digits coming first in alnum, as they do in ALNUM.
        const int cls = pos < 10 ? 0 : 1;
        if (lastClass != -1 && (cls != lastClass || gap))
            out += ' ';
        out += c;
        lastClass = cls;
        gap = false;
    }
    return out;
}

bool cSysInfo::checkWhiteList(const std::string& str, const std::string& model) {
    std::string text;
    for (size_t i = 0; i < str.size(); ++i) {
        if (str[i] == '\r') {
            text += '\n';
            if (i + 1 < str.size() && str[i + 1] == '\n')
                ++i;
        } else {
            text += str[i];
        }
    }
    const std::string normModel = regular(model, ALNUM);
    size_t start = 0;
    // With no newline left, end is text.size() and start becomes one more, which ends the loop
    // after the last line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '"') {
            const size_t close = line.find('"', 1);
            if (close != std::string::npos && line.substr(1, close - 1) == model)
                return true;
            continue;
        }
        const std::string norm = regular(line, ALNUM);
        // An entry without letters or digits normalises to an empty string, which would be found
        // in every model, so it is passed over.
        if (!norm.empty() && normModel.find(norm) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace Tovrin1::Sys

namespace Tovrin1::Sys {

eSysMemory cSysInfo::getSysMemory() { return MemoryClass(TavroEngine::SystemInfo::systemMemorySize()); }

int cSysInfo::checkListFile(const char* path) {
    Obj<TavroEngine::TextAsset> list = cResources::Load(path).As<TavroEngine::TextAsset>();
    if (list == nullptr) {
        ErrorString((std::string("no ") + path).c_str());
        return -1;
    }
    const System::String model = TavroEngine::SystemInfo::deviceModel();
    return checkWhiteList(list->text().ToUTF8(), model.IsNull() ? std::string() : model.ToUTF8()) ? 1 : 0;
}

void cSysInfo::checkFastBloom() {
    if (s_sysMemory == eSysMemory::_512M)
        return;
    if (checkListFile(FAST_BLOOM_LIST) == 1)
        isFastBloom = true;
}

void cSysInfo::checkHalfResolution() {
    if (checkListFile(HALF_RESOLUTION_LIST) == 1)
        isHalfResolution = true;
}

} // namespace Tovrin1::Sys
