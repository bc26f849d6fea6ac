#pragma once

// The toolkit behind the window layer. For the platform, the host and tests: the module never includes this.

#include "window/Wnd.h"
#include "window/drawing/Image.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

struct NativeWindow
{
    static NativeWindow& Of(const CWnd& window) { return *window.native; }

    QPointer<QWidget> widget;
};

// From now on the window stands for the widget, and deletes it.
void AttachWidget(CWnd& window, QWidget* widget);

// Null while there is no window.
template <class Widget = QWidget>
Widget* WidgetOf(const CWnd& window)
{
    return static_cast<Widget*>(NativeWindow::Of(window).widget.data());
}

// Null for a widget that no CWnd stands for.
CWnd* WindowOf(const QWidget* widget);

// The widget over which a dialog or a message box appears: the owner's, or without one the active window.
QWidget* OwnerWidget(const CWnd* owner);

CRect ToCRect(const QRect& rect);
QRect ToQRect(const CRect& rect);
QColor ToQColor(COLORREF colour);
QPixmap ToQPixmap(const CImage& image);
