#include "framework/qt/ViewWidget.h"

#include "framework/View.h"
#include "framework/WindowSystem.h"
#include "framework/qt/Accessibility.h"
#include "framework/qt/HandlerScope.h"
#include "framework/qt/KeyTranslation.h"
#include "framework/qt/QtDC.h"
#include "res/Accelerators.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

// QtDC needs its painter to exist first; this base holds it.
struct SurfacePainter {
    explicit SurfacePainter(QImage& surface) : painter(&surface) {}
    QPainter painter;
};

class SurfaceDC : private SurfacePainter, public QtDC {
public:
    SurfaceDC(QImage& surface, qreal scale) : SurfacePainter(surface), QtDC(painter, scale) {}
};

} // namespace

ViewWidget::ViewWidget(CView& view, QWidget* parent) : QWidget(parent), m_view(view) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A screen reader names the view by its window text, as it would a
    // child window's on the desktop the program was first made for.
    MarkAsView(*this);
    SetName(view.GetWindowText());
}

void ViewWidget::SetName(std::string_view text) {
    setAccessibleName(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::unique_ptr<CDC> ViewWidget::DirectDC() {
    // Before its first layout the window has no pixels to draw into; the
    // paint path draws everything once it is shown.
    if (m_surface.isNull())
        return MakeDiscardingDC();
    return std::make_unique<SurfaceDC>(m_surface, m_scale);
}

void ViewWidget::FlushDirectDrawing() {
    m_flushOnly = true;
    repaint();
    m_flushOnly = false;
}

QColor ViewWidget::Background() const {
    return palette().color(QPalette::Base);
}

void ViewWidget::paintEvent(QPaintEvent* event) {
    // Moved to a screen of another scale, the window is drawn afresh.
    const bool rescaled = devicePixelRatioF() != m_scale;
    if (rescaled)
        MakeSurface();
    if (!m_flushOnly || rescaled) {
        m_surface.fill(Background());
        QPainter surfacePainter(&m_surface);
        QtDC dc(surfacePainter, m_scale);
        m_view.OnDraw(&dc);
    }
    QPainter painter(this);
    if (m_scale == 1.0) {
        painter.drawImage(event->rect(), m_surface, event->rect());
        return;
    }
    // The surface holds device pixels: shown one to one, at the scale.
    QImage shown(m_surface.bits(), m_surface.width(), m_surface.height(), m_surface.bytesPerLine(),
                 m_surface.format());
    shown.setDevicePixelRatio(m_scale);
    painter.drawImage(QPointF(0, 0), shown);
}

void ViewWidget::resizeEvent(QResizeEvent*) {
    MakeSurface();
}

void ViewWidget::MakeSurface() {
    // Pixels of the screen, not of the drawing code: the device context
    // scales each shape's edges to them.
    m_scale = devicePixelRatioF();
    const QSize device(static_cast<int>(std::ceil(width() * m_scale)),
                       static_cast<int>(std::ceil(height() * m_scale)));
    m_surface = QImage(device, QImage::Format_RGB32);
    m_surface.fill(Background());
}

void ViewWidget::keyPressEvent(QKeyEvent* event) {
    const TranslatedKey key = TranslateKey(*event);
    // Keys with Alt belong to the desktop and the menus, as system keys.
    if (key.virtualKey == 0 || (key.modifiers & FALT) != 0) {
        event->ignore();
        return;
    }
    HandlerScope scope;
    m_view.OnKeyDown(key.virtualKey, 1, 0);
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    HandlerScope scope;
    const QPoint at = event->position().toPoint();
    m_view.OnLButtonDown(0, CPoint{at.x(), at.y()});
}

// The second press of a double-click is not a click of its own: a
// double-click makes one placement attempt.
void ViewWidget::mouseDoubleClickEvent(QMouseEvent*) {}

// Tab is a key like any other here, not a focus move.
bool ViewWidget::focusNextPrevChild(bool) {
    return false;
}
