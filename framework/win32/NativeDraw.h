#pragma once

#include <cstdint>
#include <optional>

// GDI drawing of the board's shapes. Coordinates are the drawing code's
// pixels (96 to the inch); `scale` is the window's dots per inch over 96, so
// the board keeps its size and stays crisp at any monitor's DPI. A device
// context handle is an HDC, opaque here.
namespace native {

using DrawHandle = void*;

enum class Shape { Rectangle, Ellipse };

struct ShapeBox {
    int left;
    int top;
    int right; // excluded, as GDI's Rectangle and Ellipse exclude it
    int bottom;
};

// Draws the shape in `box` outlined with a black pen one drawing pixel wide
// (at least one device pixel), inside the box, and filled with `fill`
// (0x00BBGGRR) or left hollow.
void DrawShape(DrawHandle dc, Shape shape, ShapeBox box, std::optional<std::uint32_t> fill,
               double scale);

} // namespace native
