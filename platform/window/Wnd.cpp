/*
 * Carries out window operations on the Qt widget that a CWnd holds through a QPointer.
 * AttachWidget ties the two both ways: the pointer leads to the widget, and a property on the
 * widget leads back for WindowOf. The pointer turns null when Qt deletes the widget, so the
 * operations ask IsWindow first and without a widget do nothing or return an empty result.
 */
#include "window/Wnd.h"

#include "window/NativeWindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QVariant>

namespace
{

constexpr const char* kWindowProperty = "window";

const char* TextPropertyOf(const QWidget* widget)
{
    // A group box keeps its caption in title and has no text property, so the test below would
    // miss it.
    if (qobject_cast<const QGroupBox*>(widget))
        return "title";
    return widget->metaObject()->indexOfProperty("text") >= 0 ? "text" : "windowTitle";
}

} // namespace

CRect ToCRect(const QRect& rect)
{
    // QRect::right() is x + width - 1, while the right edge here lies one past the last pixel: x
    // 10 and width 5 give 15, not 14.
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

QRect ToQRect(const CRect& rect)
{
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

void AttachWidget(CWnd& window, QWidget* widget)
{
    NativeWindow::Of(window).widget = widget;
    widget->setProperty(kWindowProperty, QVariant::fromValue<void*>(&window));
}

CWnd* WindowOf(const QWidget* widget)
{
    // AttachWidget stored the address as a CWnd*, so the cast back must name the same type; a
    // widget without the property gives null.
    return widget ? static_cast<CWnd*>(widget->property(kWindowProperty).value<void*>()) : nullptr;
}

QWidget* OwnerWidget(const CWnd* owner)
{
    if (owner && owner->IsWindow())
        return WidgetOf(*owner)->window();
    QWidget* modal = QApplication::activeModalWidget();
    // An open modal dialog blocks input to the windows behind it, so a new box has to appear over
    // that dialog.
    return modal ? modal : QApplication::activeWindow();
}

CWnd::CWnd() : native(std::make_unique<NativeWindow>()) {}

CWnd::~CWnd()
{
    CWnd::DestroyWindow();
}

bool CWnd::IsWindow() const
{
    return !native->widget.isNull();
}

void CWnd::DestroyWindow()
{
    // Forgotten first, so that whatever the dying widget still sets off finds no window.
    QWidget* widget = native->widget;
    native->widget.clear();
    // Qt deletes the child widgets along with it, and the QPointers of their windows then read
    // null.
    delete widget;
}

void CWnd::ShowWindow(bool shown)
{
    if (IsWindow())
        native->widget->setVisible(shown);
}

bool CWnd::IsWindowVisible() const
{
    return IsWindow() && native->widget->isVisible();
}

void CWnd::EnableWindow(bool enabled)
{
    if (IsWindow())
        native->widget->setEnabled(enabled);
}

bool CWnd::IsWindowEnabled() const
{
    return IsWindow() && native->widget->isEnabled();
}

void CWnd::SetFocus()
{
    if (IsWindow())
        native->widget->setFocus();
}

void CWnd::RedrawWindow()
{
    if (IsWindow())
        native->widget->repaint();
}

void CWnd::SetWindowText(const std::string& text)
{
    if (IsWindow())
        native->widget->setProperty(TextPropertyOf(native->widget), QString::fromStdString(text));
}

std::string CWnd::GetWindowText() const
{
    return IsWindow() ? native->widget->property(TextPropertyOf(native->widget)).toString().toStdString() : "";
}

CRect CWnd::GetClientRect() const
{
    return IsWindow() ? ToCRect(native->widget->rect()) : CRect{};
}

CRect CWnd::GetWindowRect() const
{
    return IsWindow() ? ToCRect(native->widget->frameGeometry()) : CRect{};
}

void CWnd::MoveWindow(const CRect& place)
{
    if (IsWindow())
        native->widget->setGeometry(place.left, place.top, place.Width(), place.Height());
}

void CWnd::CreateControl(CWnd& dialog, const ControlTemplate&)
{
    // The dialog's widget is the parent and deletes this one with itself, unless DestroyWindow
    // does so first.
    AttachWidget(*this, new QWidget(WidgetOf(dialog)));
}
