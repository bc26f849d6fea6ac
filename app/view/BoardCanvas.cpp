/*
 * Shows the copper and the error markers, and turns mouse and wheel into changes of one viewport.
 * Each change asks for a repaint, which paints the copper first and the errors over it. While the
 * timer runs, the copper comes from two stored pictures, moved and stretched to fit the viewport.
 * Once it has run out, a repaint takes a sharp close-up. The markers are painted afresh each time.
 */
#include "app/view/BoardCanvas.h"

#include "app/view/Markers.h"

#include <QMouseEvent>

#include <cmath>

namespace
{

constexpr std::chrono::milliseconds kRestTime{120};
constexpr double kZoomPerNotch = 1.25;
constexpr double kPanToPixelsPerMillimeter = 25;

} // namespace

BoardCanvas::BoardCanvas(const Artwork& artwork) : artwork(artwork)
{
    // Qt then does not clear the widget before painting, so PaintCopper has to cover all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::OpenHandCursor);
    // Each start begins the wait anew, so the sharp repaint comes 120 ms after the last movement.
    moving.setSingleShot(true);
    moving.setInterval(kRestTime);
    moving.callOnTimeout([this] { update(); });
}

void BoardCanvas::ChooseLayer(int layer)
{
    chosenLayer = layer;
    // Both pictures show the old choice of layer. A null overview makes PaintCopper take a new
    // one.
    overview = {};
    closeUp = {};
    update();
}

void BoardCanvas::ShowWholeBoard()
{
    fitted = true;
    viewport = Viewport::Fitting(artwork.bounds, size());
    update();
}

void BoardCanvas::PanTo(QPointF point)
{
    fitted = false;
    viewport.centre = point;
    // Zooms in to 25 pixels per millimetre if need be, but keeps a closer view as it is.
    viewport.pixelsPerMillimeter = std::max(viewport.pixelsPerMillimeter, kPanToPixelsPerMillimeter);
    update();
}

void BoardCanvas::SetErrors(std::vector<FindingInfo> newErrors)
{
    errors = std::move(newErrors);
    selected.reset();
    update();
}

void BoardCanvas::SetHidden(int errorId, bool hidden)
{
    // The selected error is a copy of its own, so the flag is set in the list and there.
    for (FindingInfo& error : errors)
    {
        if (error.id == errorId)
            error.hidden = hidden;
    }
    if (selected && selected->id == errorId)
        selected->hidden = hidden;
    update();
}

void BoardCanvas::Select(const FindingInfo& error)
{
    selected = error;
    update();
}

void BoardCanvas::Deselect(int errorId)
{
    if (selected && selected->id == errorId)
        selected.reset();
    update();
}

void BoardCanvas::paintEvent(QPaintEvent*)
{
    PaintCopper();
    PaintErrors();
}

void BoardCanvas::resizeEvent(QResizeEvent*)
{
    viewport.size = size();
    if (fitted)
        ShowWholeBoard();
    // Before the widget is visible the timer stays off, so that the first painting is sharp at
    // once.
    if (isVisible())
        moving.start();
}

void BoardCanvas::mousePressEvent(QMouseEvent* event)
{
    dragPosition = event->position();
}

void BoardCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // Moves by the distance since the last event, not since the press, and stores the new position
    // for the next one.
    viewport.MoveBy(event->position() - std::exchange(dragPosition, event->position()));
    FollowMouse();
}

void BoardCanvas::mouseDoubleClickEvent(QMouseEvent*)
{
    ShowWholeBoard();
}

void BoardCanvas::wheelEvent(QWheelEvent* event)
{
    // Two notches, an angle of 240, zoom by 1.25 * 1.25 = 1.5625. Finer wheels give fractions of a
    // notch.
    const double notches = event->angleDelta().y() / static_cast<double>(QWheelEvent::DefaultDeltasPerStep);
    viewport.ZoomAt(event->position(), std::pow(kZoomPerNotch, notches));
    FollowMouse();
}

void BoardCanvas::FollowMouse()
{
    fitted = false;
    moving.start();
    update();
}

BoardCanvas::Picture BoardCanvas::TakePicture(const Viewport& shown) const
{
    // The image has the screen's real pixels: 800 x 600 at a ratio of 2 makes 1600 x 1200. Setting
    // the ratio lets the painter go on in window coordinates.
    QImage image((shown.size * devicePixelRatioF()).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatioF());
    image.fill(QColor(kBoardBackground));
    CopperPainter(image, artwork, shown).PaintLayers(chosenLayer);
    return {shown, image};
}

void BoardCanvas::PaintPicture(QPainter& painter, const Picture& picture) const
{
    // The board area that the picture shows is mapped to where it lies now. Taken at 10 pixels per
    // millimetre and shown at 20, it is drawn twice as large.
    painter.drawImage(viewport.ToPixels().mapRect(picture.viewport.VisibleArea()), picture.image);
}

void BoardCanvas::PaintCopper()
{
    if (overview.image.isNull())
        overview = TakePicture(Viewport::Fitting(artwork.bounds, size()));
    if (closeUp.viewport != viewport && !moving.isActive())
        closeUp = overview.viewport == viewport ? overview : TakePicture(viewport);

    QPainter painter(this);
    if (closeUp.viewport == viewport)
    {
        painter.drawImage(QPoint(), closeUp.image);
        return;
    }
    painter.fillRect(rect(), QColor(kBoardBackground));
    PaintPicture(painter, overview);
    // Goes last, so that its finer detail covers the stretched overview.
    PaintPicture(painter, closeUp);
}

void BoardCanvas::PaintErrors()
{
    const bool showsSelected = selected && !selected->hidden;
    // An unknown net must not get through: PaintRouting takes kNoNet for every net and would turn
    // all routing white.
    if (const int net = showsSelected ? artwork.FindNet(selected->net) : kNoNet; net != kNoNet)
        CopperPainter(*this, artwork, viewport).HighlightNet(net);

    // Opened only now, since the CopperPainter above has its own painter on this widget, and a
    // widget takes one at a time.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintMarkers(painter, viewport, errors);
    if (showsSelected)
        PaintSelectedMarker(painter, viewport, *selected);
}
