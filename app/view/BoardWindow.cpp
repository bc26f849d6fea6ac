/*
 * Lays out a bar of layer choices, a bar of commands and the canvas, and passes the host's calls
 * on to the canvas. Errors reach the canvas in two ways: Refresh reads all of them from the
 * storage, while selecting, hiding and showing change single ones by their ID. Those single
 * changes do not touch the storage, so the next Refresh replaces them with what is stored.
 */
#include "app/view/BoardWindow.h"

#include "host/Units.h"

#include <QActionGroup>
#include <QGridLayout>
#include <QToolBar>

namespace
{

QIcon Swatch(const QColor& color)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(color);
    return pixmap;
}

QToolBar* MakeToolBar()
{
    auto* toolBar = new QToolBar;
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->setIconSize({16, 16});
    return toolBar;
}

} // namespace

// The canvas keeps a reference to the artwork, which is therefore declared, and so built, before
// it. The storage is held by reference too and must outlive the window.
BoardWindow::BoardWindow(const Board& board, const RulesStorage& storage, std::function<void()> openManager)
    : storage(storage), artwork(board), canvas(artwork)
{
    setWindowTitle(QString::fromStdString(board.name) + " - drchost");

    // In a narrow window it is the layers that give way, never the commands.
    QToolBar* layers = MakeToolBar();
    AddLayerChoices(*layers);
    QToolBar* commands = MakeToolBar();
    commands->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    commands->addAction("Whole board", [this] { canvas.ShowWholeBoard(); });
    commands->addAction("DRC Manager", std::move(openManager));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(layers, 0, 0);
    layout->addWidget(commands, 0, 1);
    // The layout makes the canvas a child of the window, though it is a member. Members are
    // destroyed before QWidget deletes its children, so it is not deleted twice.
    layout->addWidget(&canvas, 1, 0, 1, 2);
    layout->setRowStretch(1, 1);
    Refresh();
}

void BoardWindow::AddLayerChoices(QToolBar& toolBar)
{
    // An action group is exclusive by default, so checking one layer unchecks the last.
    auto* choices = new QActionGroup(&toolBar);
    const auto addChoice = [&](const QIcon& icon, const QString& name, int layer) {
        QAction* choice =
            choices->addAction(toolBar.addAction(icon, name, [this, layer] { canvas.ChooseLayer(layer); }));
        choice->setCheckable(true);
        // Checking from code does not trigger the action, so ChooseLayer is not called here. The
        // mark matches the canvas, which starts with all layers.
        choice->setChecked(layer == kAllLayers);
    };
    addChoice({}, "All layers", kAllLayers);
    for (int layer = 0; layer < std::ssize(artwork.layers); ++layer)
        addChoice(Swatch(artwork.layers[layer].color), artwork.layers[layer].name, layer);
}

void BoardWindow::Refresh()
{
    std::vector<FindingInfo> errors;
    for (const StoredRule& rule : storage.GetRules())
    {
        for (const StoredFinding& error : rule.errors)
            errors.push_back(ReadFinding(error));
    }
    // Also drops the selection, even if the selected error is still in the list.
    canvas.SetErrors(std::move(errors));
}

// Cancel takes back what was hidden or shown since the last hand-over.
void BoardWindow::OnDRCClosed()
{
    Refresh();
}

void BoardWindow::SelectError(const iDRCErrorData& error, bool selected)
{
    // Deselecting goes by ID, so when the next error is selected before the last one is
    // deselected, the new selection stays.
    if (selected)
        canvas.Select(ReadFinding({error.GetID(), GetRecordText(error)}));
    else
        canvas.Deselect(error.GetID());
}

void BoardWindow::OnErrorHidden(const iDRCErrorData& error)
{
    canvas.SetHidden(error.GetID(), true);
}

void BoardWindow::OnErrorShown(const iDRCErrorData& error)
{
    canvas.SetHidden(error.GetID(), false);
}

void BoardWindow::PanTo(double x, double y)
{
    // The point comes in metres: with x = 0.012 the canvas is centred on 12 mm.
    canvas.PanTo(QPointF(x, y) * kMillimetersPerMeter);
}
