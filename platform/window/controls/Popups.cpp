/*
 * Shows tooltips and popup menus at a point given in the owner's client area, which ToScreen turns
 * into screen coordinates. Without an owner window, the tooltip stays as it is and the menu
 * returns nothing.
 */
#include "window/controls/Popups.h"

#include "window/NativeWindow.h"

#include <QLabel>
#include <QMenu>
#include <QToolTip>

namespace
{

QPoint ToScreen(const CWnd& owner, CPoint point)
{
    return WidgetOf(owner)->mapToGlobal(QPoint(point.x, point.y));
}

QLabel* MakeToolTip(QWidget* owner)
{
    auto* label = new QLabel(owner, Qt::ToolTip | Qt::WindowTransparentForInput);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Box);
    label->setMargin(1);
    label->setPalette(QToolTip::palette());
    label->setBackgroundRole(QPalette::ToolTipBase);
    label->setForegroundRole(QPalette::ToolTipText);
    return label;
}

} // namespace

void CToolTip::Show(const CWnd& owner, const std::string& text, CPoint point)
{
    if (!owner.IsWindow())
        return;
    // The label is made on the first call and reused, so it remains a child of the first owner's
    // widget; a later owner affects just the position.
    if (!IsWindow())
        AttachWidget(*this, MakeToolTip(WidgetOf(owner)));

    SetWindowText(text);
    QWidget* label = WidgetOf(*this);
    // The height must fit the new text before it is used to put the bottom edge at the point.
    label->adjustSize();
    label->move(ToScreen(owner, point) - QPoint(0, label->height()));
    label->show();
}

std::optional<int> TrackPopupMenu(const CWnd& owner, const std::vector<MenuItem>& items, CPoint point)
{
    if (!owner.IsWindow())
        return std::nullopt;

    QMenu menu(WidgetOf(owner));
    for (const MenuItem& item : items)
    {
        QAction* action = menu.addAction(QString::fromStdString(item.text));
        action->setData(item.command);
        action->setEnabled(item.enabled);
    }
    const QAction* chosen = menu.exec(ToScreen(owner, point));
    return chosen ? std::optional(chosen->data().toInt()) : std::nullopt;
}
