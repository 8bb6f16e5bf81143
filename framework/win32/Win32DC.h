#pragma once

#include "framework/Gdi.h"
#include "framework/win32/NativeDraw.h"

// The device context of the board on Win32: each shape is drawn by GDI
// (Rectangle, Ellipse) with the selected brush and the one-pixel black pen,
// scaled to the window's DPI.
class Win32DC : public CDC {
public:
    Win32DC(native::DrawHandle dc, double scale) : m_dc(dc), m_scale(scale) {}

protected:
    void PaintRectangle(const CRect& box, std::optional<COLORREF> fill) override;
    void PaintEllipse(const CRect& box, std::optional<COLORREF> fill) override;

private:
    native::DrawHandle m_dc;
    double m_scale;
};
