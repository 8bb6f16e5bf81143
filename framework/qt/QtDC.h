#pragma once

#include "framework/Gdi.h"

#include <QtGlobal>

class QPainter;
class QPaintDevice;
class QRect;

// A device context that paints with a QPainter, pixel for pixel as the
// drawing code expects: no antialiasing, outlines one pixel wide along the
// inside of each shape's box.
//
// On a screen with `scale` device pixels to a pixel of the drawing code
// (the screen's device pixel ratio), the painter paints in device pixels
// and every edge of a box lands on the device pixel nearest its scaled
// place, so shapes stay sharp, boxes that touch still touch and equal
// boxes on the grid are equal; outlines are the scale, rounded, wide. At
// scale 1 it paints exactly as without one.
class QtDC : public CDC {
public:
    // Paints onto `painter`, which must outlive this context and paint in
    // device pixels.
    explicit QtDC(QPainter& painter, qreal scale = 1.0);

protected:
    void PaintRectangle(const CRect& box, std::optional<COLORREF> fill) override;
    void PaintEllipse(const CRect& box, std::optional<COLORREF> fill) override;

private:
    // A coordinate of the drawing code in device pixels.
    int Device(int coordinate) const;
    QRect DeviceBox(const CRect& box) const;

    QPainter& m_painter;
    qreal m_scale;
};
