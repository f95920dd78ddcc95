#pragma once

#include <memory>

namespace ios {

struct InputEvent;
class LocationManager;

// A position fix and a compass reading, as the location service reports them.
struct Location {
    double latitude = 0.0, longitude = 0.0; // degrees
    double altitude = 0.0;                  // metres
    double horizontalAccuracy = 0.0, verticalAccuracy = 0.0;
    double timestamp = 0.0; // seconds since 1970
};
struct Heading {
    double magneticHeading = 0.0, trueHeading = 0.0; // degrees
    double x = 0.0, y = 0.0, z = 0.0;                // raw field, microtesla
    double timestamp = 0.0;
};

class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    virtual void DidUpdateToLocation(LocationManager& manager, const Location& location, const Location* previous) = 0;
    virtual void DidUpdateHeading(LocationManager& manager, const Heading& heading) = 0;
    virtual bool ShouldDisplayHeadingCalibration(LocationManager&) { return false; }
    virtual void DidFail(LocationManager& manager) = 0;
};

// The device's location service. Fixes and headings come from the input script ("location" and "heading" events,
// and a "location" event with "fail" for a service error); the fault 'location' turns the service off, so every
// start fails. Delegates hear of a fix, a heading or a failure from the main run loop, never inside the call that
// started the updates; a manager that starts while the device has a fix hears it first. Main thread only.
class LocationManager {
public:
    static constexpr double kAccuracyKilometer = 1000.0;

    LocationManager();
    ~LocationManager();
    LocationManager(const LocationManager&) = delete;
    LocationManager& operator=(const LocationManager&) = delete;

    static bool LocationServicesEnabled();
    static bool HeadingAvailable();

    // Not owned; must outlive the manager's updates (or be cleared).
    void SetDelegate(LocationManagerDelegate* delegate) { m_Delegate = delegate; }
    void SetDesiredAccuracy(double metres) { m_DesiredAccuracy = metres; }
    double DesiredAccuracy() const { return m_DesiredAccuracy; }
    // A fix closer than this to the last one delivered is not delivered; 0 or less delivers every fix.
    void SetDistanceFilter(double metres) { m_DistanceFilter = metres; }
    double DistanceFilter() const { return m_DistanceFilter; }

    void StartUpdatingLocation();
    void StopUpdatingLocation() { m_UpdatingLocation = false; }
    bool IsUpdatingLocation() const { return m_UpdatingLocation; }
    void StartUpdatingHeading();
    void StopUpdatingHeading() { m_UpdatingHeading = false; }
    bool IsUpdatingHeading() const { return m_UpdatingHeading; }

    // The last fix delivered to this manager; null before the first.
    const Location* GetLocation() const { return m_HasLocation ? &m_Last : nullptr; }

    // A "location" or "heading" input record.
    static void Apply(const InputEvent& event);
    // Forgets the device's fix and heading (a platform restart).
    static void ResetService();

    // Great-circle distance in metres between two fixes.
    static double DistanceBetween(const Location& a, const Location& b);

private:
    void Deliver(const Location& location);
    void DeliverHeading(const Heading& heading);
    void Fail();

    LocationManagerDelegate* m_Delegate = nullptr;
    double m_DesiredAccuracy = 0.0;
    double m_DistanceFilter = 0.0;
    bool m_UpdatingLocation = false;
    bool m_UpdatingHeading = false;
    bool m_HasLocation = false;
    Location m_Last;
    // Lets queued deliveries notice that the manager is gone.
    std::shared_ptr<LocationManager*> m_Self;
};

} // namespace ios
