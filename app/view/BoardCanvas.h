#pragma once

#include "app/files/FindingInfo.h"
#include "app/view/CopperPainter.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

// The board with its error markers. Dragging pans, the wheel zooms, and a double click shows the whole board.
class BoardCanvas : public QWidget
{
public:
    explicit BoardCanvas(const Artwork& artwork);

    const Viewport& GetViewport() const { return viewport; }

    // An index of Artwork::layers, or kAllLayers.
    void ChooseLayer(int layer);
    void ShowWholeBoard();
    // In millimetres. Also comes close enough to make out single traces.
    void PanTo(QPointF point);

    void SetErrors(std::vector<FindingInfo> errors);
    void SetHidden(int errorId, bool hidden);
    void Select(const FindingInfo& error);
    // Nothing happens unless it is the selected one.
    void Deselect(int errorId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Drawing the copper of a large board takes too long to follow the mouse. So it is drawn into pictures, which
    // are moved and stretched until the mouse rests.
    struct Picture
    {
        Viewport viewport;
        QImage image;
    };

    Picture TakePicture(const Viewport& shown) const;
    void PaintPicture(QPainter& painter, const Picture& picture) const;
    void PaintCopper();
    void PaintErrors();
    void FollowMouse();

    const Artwork& artwork;
    Viewport viewport;
    int chosenLayer = kAllLayers;
    // Until the user pans or zooms, the board is kept fitted to the window.
    bool fitted = true;
    QPointF dragPosition;

    // Fills in where the close-up ends.
    Picture overview;
    Picture closeUp;
    QTimer moving;

    std::vector<FindingInfo> errors;
    std::optional<FindingInfo> selected;
};
