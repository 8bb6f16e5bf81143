#include "framework/win32/Win32DC.h"

namespace {

native::ShapeBox ToShapeBox(const CRect& box) {
    return native::ShapeBox{box.left, box.top, box.right, box.bottom};
}

} // namespace

void Win32DC::PaintRectangle(const CRect& box, std::optional<COLORREF> fill) {
    native::DrawShape(m_dc, native::Shape::Rectangle, ToShapeBox(box), fill, m_scale);
}

void Win32DC::PaintEllipse(const CRect& box, std::optional<COLORREF> fill) {
    native::DrawShape(m_dc, native::Shape::Ellipse, ToShapeBox(box), fill, m_scale);
}
