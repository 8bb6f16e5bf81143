#include "framework/qt/QtDC.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace {

QColor ToQColor(COLORREF colour) {
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

} // namespace

QtDC::QtDC(QPainter& painter, qreal scale) : m_painter(painter), m_scale(scale) {
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

int QtDC::Device(int coordinate) const {
    return static_cast<int>(std::floor(coordinate * m_scale + 0.5));
}

QRect QtDC::DeviceBox(const CRect& box) const {
    const int left = Device(box.left);
    const int top = Device(box.top);
    return QRect(left, top, Device(box.right) - left, Device(box.bottom) - top);
}

void QtDC::PaintRectangle(const CRect& box, std::optional<COLORREF> fill) {
    if (m_scale != 1.0) {
        // The outline is the band between the box and the box one pixel in.
        const QRect outer = DeviceBox(box);
        m_painter.fillRect(outer, ToQColor(PenColour));
        const QRect inner =
            DeviceBox(CRect{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1});
        if (fill && inner.isValid())
            m_painter.fillRect(inner, ToQColor(*fill));
        return;
    }
    const QRect outer(box.left, box.top, box.Width(), box.Height());
    m_painter.fillRect(outer, ToQColor(PenColour));
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    if (fill && inner.isValid())
        m_painter.fillRect(inner, ToQColor(*fill));
}

void QtDC::PaintEllipse(const CRect& box, std::optional<COLORREF> fill) {
    if (m_scale != 1.0) {
        // A disc of the pen's colour, and inside it, the outline's width
        // in, a disc of the fill.
        const QRect outer = DeviceBox(box);
        const int outline = std::max(1, Device(1) - Device(0));
        const QRect inner = outer.adjusted(outline, outline, -outline, -outline);
        m_painter.setPen(Qt::NoPen);
        if (!fill) {
            QPainterPath ring;
            ring.setFillRule(Qt::OddEvenFill);
            ring.addEllipse(outer);
            if (inner.isValid())
                ring.addEllipse(inner);
            m_painter.fillPath(ring, ToQColor(PenColour));
            return;
        }
        m_painter.setBrush(ToQColor(PenColour));
        m_painter.drawEllipse(outer);
        if (inner.isValid()) {
            m_painter.setBrush(ToQColor(*fill));
            m_painter.drawEllipse(inner);
        }
        return;
    }
    // A one-pixel cosmetic pen on a w-1 by h-1 ellipse touches w by h
    // pixels: exactly the box, right and bottom edges excluded.
    QPen pen(ToQColor(PenColour));
    pen.setWidth(0);
    m_painter.setPen(pen);
    m_painter.setBrush(fill ? QBrush(ToQColor(*fill)) : QBrush(Qt::NoBrush));
    m_painter.drawEllipse(QRect(box.left, box.top, box.Width() - 1, box.Height() - 1));
}
