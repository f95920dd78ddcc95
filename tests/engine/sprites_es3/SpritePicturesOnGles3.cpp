// The sprite picture tests (tests/engine/sprites/SpritePictureTest.cpp) run a second time in this program on a GL ES 3
// device: the shared device fixture (tests/engine/render_api_es3/GlesDeviceTestOnGles3.cpp) makes the GL ES 3 context
// and device instead of the strict GL ES 2 ones. This program only gathers them.
