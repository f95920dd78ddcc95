#include "game/sys/cCoordinate.h"

#include "engine/render/api/DeviceApi.h"

namespace Tovrin1::Sys {

namespace {
int32_t g_ScreenWidth = 0;
int32_t g_ScreenHeight = 0;

float W() { return float(cScreen::width()); }
float H() { return float(cScreen::height()); }
float Wh() { return float(cScreen::width() / 2); }
float Hh() { return float(cScreen::height() / 2); }
} // namespace

int32_t cScreen::width() { return g_ScreenWidth > 0 ? g_ScreenWidth : TavroEngine::Screen::width(); }
int32_t cScreen::height() { return g_ScreenHeight > 0 ? g_ScreenHeight : TavroEngine::Screen::height(); }
void cScreen::SetSize(int32_t width, int32_t height) {
    g_ScreenWidth = width;
    g_ScreenHeight = height;
}

using TavroEngine::Vector2;
using TavroEngine::Vector3;

Vector2 cCoordinate::ScreenToViewport(Vector2 s) { return {s.x / W(), s.y / H()}; }
Vector2 cCoordinate::ScreenToGUI(Vector2 s) { return {s.x, H() - s.y}; }
Vector3 cCoordinate::ScreenToObject(Vector2 s) { return {s.x - Wh(), s.y - Hh(), 0}; }
Vector2 cCoordinate::ViewportToScreen(Vector2 v) { return {v.x * W(), v.y * H()}; }
Vector2 cCoordinate::ViewportToGUI(Vector2 v) { return {v.x * W(), (1 - v.y) * H()}; }
Vector2 cCoordinate::ViewportToObject(Vector2 v) { return {(v.x - 0.5f) * W(), (v.y - 0.5f) * H()}; }
Vector2 cCoordinate::GUIToScreen(Vector2 g) { return {g.x, H() - g.y}; }
Vector2 cCoordinate::GUIToViewport(Vector2 g) { return {g.x / W(), 1 - g.y / H()}; }
Vector3 cCoordinate::GUIToObject(Vector2 g) { return {g.x - Wh(), Hh() - g.y, 0}; }
Vector2 cCoordinate::ObjectToScreen(Vector3 o) { return {o.x + Wh(), o.y + Hh()}; }
Vector2 cCoordinate::ObjectToViewport(Vector3 o) { return {o.x / W() + 0.5f, o.y / H() + 0.5f}; }
Vector2 cCoordinate::ObjectToGUI(Vector3 o) { return {o.x + Wh(), Hh() - o.y}; }

} // namespace Tovrin1::Sys
