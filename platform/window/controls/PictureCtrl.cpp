/*
 * Keeps an off-screen picture for a control that draws itself, and passes mouse events on to the
 * control. The first paint after the picture is dropped calls OnDraw to fill a new one; later
 * paints copy it. A resize or ResetPicture drops it.
 */
#include "window/controls/PictureCtrl.h"

#include "window/NativeWindow.h"
#include "window/drawing/NativePainter.h"

#include <QMouseEvent>

namespace
{

CPoint PointOf(const QMouseEvent& event)
{
    return {event.pos().x(), event.pos().y()};
}

} // namespace

class CPictureCtrl::Canvas : public QWidget
{
public:
    // Without tracking, Qt would report mouse moves only while a button is held down.
    Canvas(CPictureCtrl& control, QWidget* parent) : QWidget(parent), control(control) { setMouseTracking(true); }

    void DropPicture() { picture = {}; }

private:
    void DrawPicture()
    {
        // Sized in device pixels to stay sharp: 200 by 100 at a ratio of 1.5 gives 300 by 150,
        // still drawn in the units of the widget.
        picture = QPixmap(size() * devicePixelRatioF());
        picture.setDevicePixelRatio(devicePixelRatioF());
        picture.fill(palette().window().color());
        QPainter painter(&picture);
        NativePainter native{painter, *this};
        CDC dc(native);
        control.OnDraw(dc);
    }

    void paintEvent(QPaintEvent*) override
    {
        if (picture.isNull())
            DrawPicture();
        QPainter(this).drawPixmap(0, 0, picture);
    }

    void resizeEvent(QResizeEvent*) override { DropPicture(); }
    void leaveEvent(QEvent*) override { control.OnMouseLeave(); }
    void mouseMoveEvent(QMouseEvent* event) override { control.OnMouseMove(PointOf(*event)); }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton)
            control.OnRButtonDown(PointOf(*event));
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            control.OnLButtonUp(PointOf(*event));
    }

    CPictureCtrl& control;
    QPixmap picture;
};

void CPictureCtrl::ResetPicture()
{
    // The drop must come before the redraw, which would otherwise copy the old picture.
    if (IsWindow())
        WidgetOf<Canvas>(*this)->DropPicture();
    RedrawWindow();
}

void CPictureCtrl::CreateControl(CWnd& dialog, const ControlTemplate&)
{
    AttachWidget(*this, new Canvas(*this, WidgetOf(dialog)));
}
