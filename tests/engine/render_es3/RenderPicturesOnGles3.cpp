// This program runs the rendering picture tests (tests/engine/render: cameras, lighting, the pre-pass path) a second
// time on a GL ES 3 device; the shared fixture's set-up (tests/engine/render_api_es3/GlesDeviceTestOnGles3.cpp)
// makes the GL ES 3 context and device. The sources are listed in tests/CMakeLists.txt.
