#pragma once

#include "app/files/RulesStorage.h"
#include "app/view/BoardCanvas.h"

#include <functional>

class QToolBar;

// The host's own window: the board, the choice of layer, and the errors of the rules that the host holds.
class BoardWindow final : public QWidget, public iDRCHostView
{
public:
    BoardWindow(const Board& board, const RulesStorage& storage, std::function<void()> openManager);

    BoardCanvas& GetCanvas() { return canvas; }

    void Refresh() override;
    void OnDRCClosed() override;
    void SelectError(const iDRCErrorData& error, bool selected) override;
    void OnErrorHidden(const iDRCErrorData& error) override;
    void OnErrorShown(const iDRCErrorData& error) override;
    void PanTo(double x, double y) override;

private:
    void AddLayerChoices(QToolBar& toolBar);

    const RulesStorage& storage;
    const Artwork artwork;
    BoardCanvas canvas;
};
