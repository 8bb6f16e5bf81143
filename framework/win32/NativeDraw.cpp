#include "framework/win32/NativeDraw.h"

#include "framework/win32/WindowsApi.h"

#include <algorithm>
#include <cmath>

namespace native {

namespace {

int Device(int coordinate, double scale) {
    return static_cast<int>(std::floor(coordinate * scale + 0.5));
}

} // namespace

void DrawShape(DrawHandle dc, Shape shape, ShapeBox box, std::optional<std::uint32_t> fill,
               double scale) {
    const HDC hdc = static_cast<HDC>(dc);
    const int outline = std::max(1, Device(1, scale) - Device(0, scale));
    // An inside-frame pen keeps a wide outline within the box, as a
    // one-pixel pen is at 96 dots per inch.
    const HPEN pen = ::CreatePen(PS_INSIDEFRAME, outline, RGB(0, 0, 0));
    const HBRUSH brush = fill ? ::CreateSolidBrush(static_cast<COLORREF>(*fill))
                              : static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    const HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    const HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
    const int left = Device(box.left, scale);
    const int top = Device(box.top, scale);
    const int right = Device(box.right, scale);
    const int bottom = Device(box.bottom, scale);
    if (shape == Shape::Rectangle)
        ::Rectangle(hdc, left, top, right, bottom);
    else
        ::Ellipse(hdc, left, top, right, bottom);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
    if (fill)
        ::DeleteObject(brush);
}

} // namespace native
