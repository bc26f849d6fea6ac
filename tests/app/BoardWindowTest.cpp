/*
 * Tests the board window by its pictures and by mouse events. The fixture shows a small four-layer
 * board whose ground plane has a slot, with one trace across it and one stored error there. Points
 * on the board become pixels through the canvas's present viewport, so they follow each pan and
 * zoom.
 */
#include "app/view/BoardWindow.h"

#include "support/BoardBuilder.h"
#include "user/User.h"
#include "window/Application.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// In millimetres, while the error's record has the same place in metres: 3.0e-02 is 30.
constexpr QPointF kErrorPlace{30, 10};
constexpr QPointF kOnTrace{15, 10};
constexpr QPointF kOnPlane{15, 30};

Board SlottedBoard()
{
    return BoardBuilder::FourLayers()
        .Area("GND", "Ground", Rectangle({0, 0}, {60, 40}), {Rectangle({25, 5}, {35, 35})})
        .Route("CLK", "Top", {{5, 10}, {55, 10}}, 1);
}

const StoredFinding kError{7, "ERROR (V:1.0)\nID:5\nPOS:(3.0e-02 1.0e-02)\nHIDE:0\nDESCR: \"Slot\"\nNET: \"CLK\"\n"};

class BoardView : public testing::Test
{
protected:
    BoardView()
    {
        window.resize(900, 640);
        window.show();
        // Lets the window handle its showing and sizing before a test turns points into pixels.
        QCoreApplication::processEvents();
    }

    QPoint PixelOf(QPointF point) const { return canvas.GetViewport().ToPixels().map(point).toPoint(); }
    QImage Picture() { return canvas.grab().toImage(); }
    // The mask drops the alpha bits, so that plain RGB values can be compared.
    QRgb ColorAt(QPointF point) { return Picture().pixel(PixelOf(point)) & RGB_MASK; }

    void Choose(const QString& text)
    {
        for (QAction* action : window.findChildren<QAction*>())
        {
            if (action->text() == text)
                action->trigger();
        }
    }

    // The order of these members matters: Qt needs the application before any widget, and the
    // window uses the board and the storage, so it is built after them and destroyed before them.
    CApplication application{APP_INTERACTIVE};
    const Board board = SlottedBoard();
    RulesStorage storage{board, {{.errors = {kError}}}};
    BoardWindow window{board, storage, [] {}};
    BoardCanvas& canvas = window.GetCanvas();
};

} // namespace

TEST_F(BoardView, DrawsTheChosenLayerWithItsHoles)
{
    const QRgb trace = ColorAt(kOnTrace);
    EXPECT_NE(trace, ColorAt(kOnPlane));
    EXPECT_NE(ColorAt(kOnPlane), kBoardBackground);
    // Inside the slot, which spans x 25 to 35 and y 5 to 35, and away from the trace at y 10.
    EXPECT_EQ(ColorAt({30, 30}), kBoardBackground);

    Choose("Bottom");
    EXPECT_EQ(ColorAt(kOnTrace), kBoardBackground);
    Choose("Top");
    EXPECT_EQ(ColorAt(kOnTrace), trace);
}

TEST_F(BoardView, PansAndZoomsUnderTheMouse)
{
    const Viewport whole = canvas.GetViewport();
    const QPoint grip = PixelOf(kOnTrace);
    const QPoint goal = grip + QPoint(40, -30);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&canvas, goal);
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, goal);
    // Both points are rounded to whole pixels, which the slack of two allows for.
    EXPECT_LE((PixelOf(kOnTrace) - goal).manhattanLength(), 2);

    // A delta of 120 is one notch of an ordinary wheel. The point under the mouse has to stay
    // there while the scale grows.
    QWheelEvent wheel(goal, goal, {}, {0, 120}, {}, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&canvas, &wheel);
    EXPECT_GT(canvas.GetViewport().pixelsPerMillimeter, whole.pixelsPerMillimeter);
    EXPECT_LE((PixelOf(kOnTrace) - goal).manhattanLength(), 2);

    // Takes metres, so this is the error's place of 30, 10.
    window.PanTo(0.03, 0.01);
    EXPECT_EQ(canvas.GetViewport().centre, kErrorPlace);
    Choose("Whole board");
    EXPECT_EQ(canvas.GetViewport(), whole);
}

TEST_F(BoardView, MarksTheShownErrorsAndHighlightsTheSelectedOne)
{
    const QImage marked = Picture();
    canvas.SetHidden(kError.id, true);
    const QImage bare = Picture();
    EXPECT_NE(bare, marked);
    // Closing brings the hidden error back.
    window.OnDRCClosed();
    EXPECT_EQ(Picture(), marked);

    // The next error is selected before the last is let go.
    canvas.Select(ReadFinding(kError));
    // An id other than the selected one must leave the highlight alone.
    canvas.Deselect(kError.id + 1);
    EXPECT_EQ(ColorAt(kOnTrace), 0xffffffU);
    user::SaveScreenshot(window, "board-view");
    canvas.Deselect(kError.id);
    EXPECT_EQ(Picture(), marked);

    // Without rules there is no error to mark, so the picture equals the one with the error
    // hidden.
    storage.SetRules({});
    window.Refresh();
    EXPECT_EQ(Picture(), bare);
}
