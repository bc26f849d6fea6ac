/*
 * Turns the entries of a dialog template into Qt widgets and passes calls on the controls through
 * to them. A dialog calls CreateControl with itself and an entry; the control makes a child widget
 * of the dialog's widget, and AttachWidget ties the two together. Until then queries answer false,
 * 0, an empty string or CB_ERR, and changes do nothing. Checks, list entries and positions live in
 * the widgets; the combo box itself keeps just its sort flag and its handler.
 */
#include "window/controls/Controls.h"

#include "window/NativeWindow.h"
#include "window/dialogs/DialogUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace
{

QWidget* MakeLabel(const ControlTemplate& entry, QWidget* parent)
{
    auto* label = new QLabel(QString::fromStdString(entry.text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignTop | (entry.kind == CONTROL_CENTRED_LABEL ? Qt::AlignHCenter : Qt::AlignLeft));
    label->setWordWrap(WrapsText(entry));
    return label;
}

QWidget* MakePicture(const ControlTemplate& entry, QWidget* parent)
{
    auto* picture = new QLabel(parent);
    picture->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    picture->setPixmap(ToQPixmap(entry.image));
    return picture;
}

// The controls that a group box frames are its siblings, so it stays behind them.
QWidget* MakeGroupBox(const ControlTemplate& entry, QWidget* parent)
{
    auto* box = new QGroupBox(QString::fromStdString(entry.text), parent);
    box->setStyleSheet("QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 0.5em; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }");
    box->lower();
    return box;
}

QAbstractButton* MakeButton(eControlKind kind, QWidget* parent)
{
    if (kind == CONTROL_CHECK_BOX)
        return new QCheckBox(parent);
    if (kind == CONTROL_RADIO_BUTTON)
        return new QRadioButton(parent);
    return new QPushButton(parent);
}

} // namespace

void CStatic::CreateControl(CWnd& dialog, const ControlTemplate& entry)
{
    // Kinds other than group box and picture, the centred label among them, end up as labels.
    const auto make = entry.kind == CONTROL_GROUP_BOX ? MakeGroupBox
                      : entry.kind == CONTROL_PICTURE ? MakePicture
                                                      : MakeLabel;
    QWidget* widget = make(entry, WidgetOf(dialog));
    // Mouse events pass through to what lies beneath, so a group box or label never takes a click
    // meant for another widget.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    AttachWidget(*this, widget);
}

void CEdit::CreateControl(CWnd& dialog, const ControlTemplate& entry)
{
    AttachWidget(*this, new QLineEdit(QString::fromStdString(entry.text), WidgetOf(dialog)));
}

bool CButton::GetCheck() const
{
    return IsWindow() && WidgetOf<QAbstractButton>(*this)->isChecked();
}

void CButton::SetCheck(bool checked)
{
    if (IsWindow())
        WidgetOf<QAbstractButton>(*this)->setChecked(checked);
}

void CButton::CreateControl(CWnd& dialog, const ControlTemplate& entry)
{
    AttachWidget(*this, MakeButton(entry.kind, WidgetOf(dialog)));
    SetWindowText(entry.text);
}

int CComboBox::AddString(const std::string& text)
{
    auto* box = WidgetOf<QComboBox>(*this);
    if (!box)
        return CB_ERR;

    const QString entry = QString::fromStdString(text);
    // Starts at the end and, in a sorted list, steps back past entries that come later, ignoring
    // case. With "apple" and "Pear" present, "Orange" starts at 2, passes "Pear" and stops at 1.
    // An equal entry goes after those already there.
    int index = box->count();
    while (sorted && index > 0 && entry.compare(box->itemText(index - 1), Qt::CaseInsensitive) < 0)
        --index;

    // Qt selects the first entry put into an empty box by itself, so a box that had no selection
    // is set back to none.
    const bool hadSelection = GetCurSel() != CB_ERR;
    box->insertItem(index, entry);
    if (!hadSelection)
        SetCurSel(CB_ERR);
    return index;
}

void CComboBox::ResetContent()
{
    if (IsWindow())
        WidgetOf<QComboBox>(*this)->clear();
}

int CComboBox::GetCount() const
{
    return IsWindow() ? WidgetOf<QComboBox>(*this)->count() : 0;
}

std::string CComboBox::GetLBText(int index) const
{
    return IsWindow() ? WidgetOf<QComboBox>(*this)->itemText(index).toStdString() : "";
}

int CComboBox::FindStringExact(const std::string& text) const
{
    return IsWindow() ? WidgetOf<QComboBox>(*this)->findText(QString::fromStdString(text)) : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    return IsWindow() ? WidgetOf<QComboBox>(*this)->currentIndex() : CB_ERR;
}

void CComboBox::SetCurSel(int index)
{
    if (IsWindow())
        WidgetOf<QComboBox>(*this)->setCurrentIndex(index);
}

void CComboBox::CreateControl(CWnd& dialog, const ControlTemplate& entry)
{
    sorted = entry.kind == CONTROL_SORTED_COMBO_BOX;
    auto* box = new QComboBox(WidgetOf(dialog));
    // Qt emits activated for the user's choices, not for setCurrentIndex. The handler is looked up
    // at the time of the choice, so it may be set or replaced after the widget is made.
    QObject::connect(box, &QComboBox::activated, box, [this] {
        if (selChangeHandler)
            selChangeHandler();
    });
    AttachWidget(*this, box);
}

void CProgressCtrl::SetPos(int percent)
{
    if (IsWindow())
        WidgetOf<QProgressBar>(*this)->setValue(percent);
}

void CProgressCtrl::CreateControl(CWnd& dialog, const ControlTemplate&)
{
    AttachWidget(*this, new QProgressBar(WidgetOf(dialog)));
    // A new QProgressBar has no value yet; this makes it start at 0 percent.
    SetPos(0);
}
