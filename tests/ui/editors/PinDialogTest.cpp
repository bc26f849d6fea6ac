/*
 * Drives the dialog that sorts a component's supply pins into low, available and high lists for a
 * signal pin. Assign opens it on one pin, points dialog at it, runs the action and closes it with
 * a button; the helpers reach the lists and the picture through that pointer, so they work only
 * inside an action. Lists and picture show the same roles, and the tests change a role in one and
 * look for it in the other.
 */
#include "ui/editors/EditorFixture.h"
#include "ui/editors/pins/PowerReferencePinDlg.h"
#include "window/NativeWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

namespace
{

using testing::ElementsAre;
using testing::IsEmpty;
using enum CPowerReferencePinDlg::eControl;
using enum CGXPowerPinGrid::eColumn;

constexpr COLORREF kHighlight = RGB(220, 220, 220);

class PinDialog : public EditorFixture
{
protected:
    PinDialog() { rule.AssignPinRefsFromBoard(); }

    // Closes the dialog with the button after the action.
    void Assign(const std::string& pin, int button, const std::function<void()>& action)
    {
        // U1.10 has no reference yet, so powerRef is empty for it, and OK has to create one.
        PinMapRow record{.pin = PinNamed(pin), .powerRef = rule.FindPinRef(PinNamed(pin))};
        CPowerReferencePinDlg pinDialog(rule, {&record});
        dialog = &pinDialog;
        // DoModal returns only when the dialog has closed, so the action has to be registered
        // before it.
        const auto opened = user::WhenDialogOpens([&](CDialog&) {
            user::Wait();
            action();
            user::Click(pinDialog, button);
        });
        EXPECT_EQ(pinDialog.DoModal(), button);
    }

    CGXPowerPinGrid& List(int id) const { return *dialog->GetDlgItem<CGXPowerPinGrid>(id); }
    Texts PinsIn(int id) const { return user::ShownTexts(List(id), COLUMN_PIN); }
    ROWCOL RowOf(int id, const std::string& pin) const { return user::RowWith(List(id), COLUMN_PIN, pin); }
    // The arrow gives the direction. The available pins lie between the other two lists, so a pin
    // goes from low to high in two moves.
    void Move(int id, const std::string& pin, ROWCOL arrow) { user::ClickCellButton(List(id), RowOf(id, pin), arrow); }

    QWidget& Picture() const { return *WidgetOf(*dialog->GetDlgItem(IDC_PIN_PATTERN)); }
    QColor ColourAt(QPoint point) const { return Picture().grab().toImage().pixelColor(point); }

    // U1 is 4 mm wide and 12 mm tall, so it is drawn turned.
    QPoint PlaceInU1(double x, double y) const
    {
        // This has to match the picture's own layout, which puts the 12 mm along the width and
        // uses four fifths of the space. In a picture of 300 by 100 pixels the scale is min(240 /
        // 12, 80 / 4) = 20, so pin 1 at (0, 0) lies at (150 - 6 * 20, 50 - 2 * 20) = (30, 10).
        const double scale = std::min(0.8 * Picture().width() / 12, 0.8 * Picture().height() / 4);
        return QPointF(Picture().width() / 2.0 + (y - 6) * scale, Picture().height() / 2.0 + (x - 2) * scale).toPoint();
    }

    std::string Tooltip() const
    {
        const auto* label = Picture().findChild<QLabel*>();
        return label && label->isVisible() ? label->text().toStdString() : "";
    }

    // Returns the entries of the menu that could be chosen; none when no menu came.
    Texts RightClick(QPoint point, const std::string& choice) const
    {
        Texts offered;
        QTimer chooser;
        // The click does not return while a menu is open, so the timer answers the menu from
        // inside it. It keeps firing until there is a menu; if none comes, the click returns and
        // offered stays empty.
        chooser.callOnTimeout([&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            chooser.stop();
            for (QAction* action : menu->actions())
            {
                if (action->isEnabled())
                    offered.push_back(action->text().toStdString());
                if (action->text().toStdString() == choice)
                    menu->setActiveAction(action);
            }
            // Return chooses the entry made active above, and Escape closes the menu without a
            // choice.
            QKeyEvent key(QEvent::KeyPress, choice.empty() ? Qt::Key_Escape : Qt::Key_Return, {});
            QApplication::sendEvent(menu, &key);
        });
        chooser.start(0);
        user::Click(Picture(), point, Qt::RightButton);
        return offered;
    }

    const CDRCPinRefRule rule{module.AddRule(DRCRULE_DIFF_PROPER_REFERENCE, {"N2", "N10", "LONE"})};
    CPowerReferencePinDlg* dialog = nullptr;
};

TEST_F(PinDialog, ArrowsMovePinsAndOnlyOkWritesThem)
{
    const auto rearrange = [&] {
        EXPECT_THAT(PinsIn(IDC_LOW_PINS), ElementsAre("1", "7"));
        EXPECT_THAT(PinsIn(IDC_AVAILABLE_PINS), ElementsAre("9"));
        EXPECT_THAT(user::ShownTexts(List(IDC_HIGH_PINS), COLUMN_VOLT), ElementsAre("3.30 v"));
        user::SaveScreenshot(*dialog, "reference-pins");
        Move(IDC_LOW_PINS, "1", COLUMN_RIGHT_ARROW);
        Move(IDC_HIGH_PINS, "8", COLUMN_LEFT_ARROW);
        Move(IDC_AVAILABLE_PINS, "8", COLUMN_LEFT_ARROW);
        Move(IDC_AVAILABLE_PINS, "9", COLUMN_RIGHT_ARROW);
        EXPECT_THAT(PinsIn(IDC_AVAILABLE_PINS), ElementsAre("1"));
    };
    // The same steps run twice, and their first checks also show that the cancelled run left
    // nothing behind.
    Assign("U1.2", IDCANCEL, rearrange);
    EXPECT_EQ(ReferenceOf(rule.GetRule(), "U1.2"), "1 7 / 8");
    Assign("U1.2", IDOK, rearrange);
    EXPECT_EQ(ReferenceOf(rule.GetRule(), "U1.2"), "7 8 / 9 confirmed");
}

TEST_F(PinDialog, AClearedCheckBoxLeavesTheConfirmationAsItWas)
{
    rule.FindPinRef(PinNamed("U1.2")).SetUserConfirmedValue(true);
    // The box is ticked when the dialog opens, so one click clears it. OK then neither withdraws a
    // confirmation nor gives one, though U1.10 gets an empty reference.
    for (const char* pin : {"U1.2", "U1.10"})
        Assign(pin, IDOK, [&] { user::Click(*dialog, IDC_USER_CONFIRMED); });
    EXPECT_EQ(ReferenceOf(rule.GetRule(), "U1.2"), "1 7 / 8 confirmed");
    EXPECT_EQ(ReferenceOf(rule.GetRule(), "U1.10"), "- / -");
}

TEST_F(PinDialog, SortingOneListKeepsItsRowsLinkedToTheirPins)
{
    Assign("U1.3", IDOK, [&] {
        // A double click on the header sorts by net: GND, V12, VCC puts pin 9 before pin 8. The
        // moves that follow must take the pin that the row shows now, not the one that was there
        // before.
        user::DoubleClickCell(List(IDC_AVAILABLE_PINS), 0, COLUMN_NET);
        EXPECT_THAT(PinsIn(IDC_AVAILABLE_PINS), ElementsAre("7", "9", "8"));
        Move(IDC_AVAILABLE_PINS, "9", COLUMN_LEFT_ARROW);
        Move(IDC_AVAILABLE_PINS, "8", COLUMN_LEFT_ARROW);
        EXPECT_THAT(PinsIn(IDC_LOW_PINS), ElementsAre("1", "8", "9"));
        Move(IDC_LOW_PINS, "8", COLUMN_RIGHT_ARROW);
        EXPECT_THAT(PinsIn(IDC_AVAILABLE_PINS), ElementsAre("7", "8"));
    });
    EXPECT_EQ(ReferenceOf(rule.GetRule(), "U1.3"), "1 9 / - confirmed");
}

TEST_F(PinDialog, ThePictureColoursPinsByTheirRolesAndNamesThemOnHover)
{
    Assign("U1.2", IDCANCEL, [&] {
        // Blue is a low reference, red a high one, white a supply pin without a role, green the
        // pin being edited and black another signal pin.
        EXPECT_EQ(ColourAt(PlaceInU1(0, 0)), Qt::blue);
        EXPECT_EQ(ColourAt(PlaceInU1(4, 12)), Qt::red);
        EXPECT_EQ(ColourAt(PlaceInU1(4, 8)), Qt::white);
        EXPECT_EQ(ColourAt(PlaceInU1(0, 4)), Qt::green);
        EXPECT_EQ(ColourAt(PlaceInU1(0, 8)), Qt::black);
        Move(IDC_HIGH_PINS, "8", COLUMN_LEFT_ARROW);
        EXPECT_EQ(ColourAt(PlaceInU1(4, 12)), Qt::white);

        user::MoveMouse(Picture(), PlaceInU1(4, 12));
        EXPECT_EQ(Tooltip(), "pin:8 (net:VCC, 3.3 volt)");
        user::MoveMouse(Picture(), PlaceInU1(0, 8));
        EXPECT_EQ(Tooltip(), "pin:3 (net:N10)");
        user::MoveMouse(Picture(), PlaceInU1(2, 6));
        EXPECT_EQ(Tooltip(), "");
    });
}

TEST_F(PinDialog, ClicksInThePictureHighlightASupplyPinAndChangeItsRole)
{
    Assign("U1.2", IDOK, [&] {
        const auto interiorOf7 = [&] {
            return List(IDC_LOW_PINS).GetStyle(RowOf(IDC_LOW_PINS, "7"), COLUMN_NET).interior;
        };
        user::Click(Picture(), PlaceInU1(0, 12));
        EXPECT_EQ(interiorOf7(), kHighlight);
        user::Click(Picture(), PlaceInU1(0, 8));
        EXPECT_EQ(interiorOf7(), kWhite);

        // The pin being edited has no menu, and pins 8 and 1 are not offered the role they already
        // have.
        EXPECT_THAT(RightClick(PlaceInU1(0, 4), ""), IsEmpty());
        EXPECT_THAT(RightClick(PlaceInU1(4, 12), ""), ElementsAre("Make Low Reference", "Make no reference"));
        EXPECT_THAT(RightClick(PlaceInU1(0, 0), "Make High Reference"),
                    ElementsAre("Make High Reference", "Make no reference"));
        RightClick(PlaceInU1(0, 12), "Make no reference");
        RightClick(PlaceInU1(4, 8), "Make Low Reference");
        EXPECT_THAT(PinsIn(IDC_HIGH_PINS), ElementsAre("1", "8"));
    });
    EXPECT_EQ(ReferenceOf(rule.GetRule(), "U1.2"), "9 / 1 8 confirmed");
}

TEST_F(PinDialog, ALonePinIsDrawnAtTheCentreAndHasNothingToChooseFrom)
{
    const auto told = user::AnswerMessageBox("Power Pin Map Error", "No Power Pins are found in component \"U3\"");
    Assign("U3.1", IDCANCEL, [&] {
        EXPECT_THAT(PinsIn(IDC_AVAILABLE_PINS), IsEmpty());
        // A single pin spans no distance that a scale could come from. It still has to be drawn,
        // and it can be hit 3 pixels from the centre but not 4.
        const CPoint centre{Picture().width() / 2, Picture().height() / 2};
        const auto& picture = *dialog->GetDlgItem<CPinPatternCtrl>(IDC_PIN_PATTERN);
        EXPECT_EQ(ColourAt({centre.x, centre.y}), Qt::green);
        EXPECT_NE(picture.HitTest({centre.x + 3, centre.y}), nullptr);
        EXPECT_EQ(picture.HitTest({centre.x + 4, centre.y}), nullptr);
    });
}

} // namespace
