#pragma once

#include <string>

// Fault points and "absent" switches of the platform services, so that callers' failure paths can be
// exercised. Set from code (tests) or at start-up from the option `--faults=a,b` / TAVRO_IOS_FAULTS.
namespace ios {

enum class Fault : int {
    kContextCreation = 0,     // every GL context creation fails
    kGles3Unavailable,        // GL ES 3 contexts cannot be created
    kGles2Unavailable,        // GL ES 2 contexts cannot be created
    kDisplayUnavailable,      // the EGL display cannot be initialised (no GL at all)
    kGyroAbsent,              // the device has no gyroscope and no device motion
    kAccelerometerAbsent,     // the device has no accelerometer
    kGameControllersAbsent,   // the game-controller framework cannot be loaded
    kVendorIdentifierAbsent,  // the device answers no vendor identifier
    kPushRegistrationFails,   // registering for remote notifications fails
    kPreferencesUnwritable,   // the preference store cannot write its file
    kReachabilityUnavailable, // network reachability flags cannot be read
    kNoBackupMarkFails,       // setting a file's extended attribute fails
    kMetalDeviceAbsent,       // the Metal framework loads but answers no device
    kMetalDrawableAbsent,     // a Metal layer has no drawable to give
    kLocationUnavailable,     // location services are off: every start of updates fails
    kCount
};

void SetFault(Fault fault, bool on);
bool IsFaultSet(Fault fault);
void ClearAllFaults();

// The option name of a fault ("context", "gles3", ...).
const char* FaultName(Fault fault);

// Sets the faults named in a comma-separated list. Unknown names are logged and
// skipped; the result says whether every name was known.
bool SetFaultsFromList(const std::string& list);

// Sets a fault for the lifetime of the scope and restores the previous setting.
class ScopedFault {
public:
    explicit ScopedFault(Fault fault, bool on = true) : m_Fault(fault), m_Previous(IsFaultSet(fault)) {
        SetFault(fault, on);
    }
    ~ScopedFault() { SetFault(m_Fault, m_Previous); }
    ScopedFault(const ScopedFault&) = delete;
    ScopedFault& operator=(const ScopedFault&) = delete;

private:
    Fault m_Fault;
    bool m_Previous;
};

} // namespace ios
