/*
 * Draws through the painter and the widget that NativePainter holds, converting rectangles,
 * colours and images to the toolkit's types on the way. Buttons and check boxes are left to the
 * widget's style, so they look like the real controls around them. FrameRect and DrawText leave
 * their pen, brush or font on the painter, so a new method should set what it needs itself.
 */
#include "window/drawing/DeviceContext.h"

#include "window/NativeWindow.h"
#include "window/drawing/NativePainter.h"

#include <QStyle>
#include <QStyleOptionButton>

namespace
{

QStyleOptionButton ButtonOption(const QWidget& widget, const QRect& rect, QStyle::State state)
{
    QStyleOptionButton option;
    option.initFrom(&widget);
    option.rect = rect;
    // Replaces the state that initFrom took from the widget, so its own focus or hover does not
    // show in the part drawn.
    option.state = state;
    return option;
}

} // namespace

void CDC::FillSolidRect(const CRect& rect, COLORREF colour)
{
    native.painter.fillRect(ToQRect(rect), ToQColor(colour));
}

void CDC::FrameRect(const CRect& rect, int lineWidth, COLORREF colour)
{
    // Square caps and mitred joins keep the corners of a thick frame sharp.
    native.painter.setPen(QPen(ToQColor(colour), lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    native.painter.setBrush(Qt::NoBrush);
    native.painter.drawRect(ToQRect(rect));
}

void CDC::Ellipse(const CRect& bounds, COLORREF fill)
{
    // Keeps the smoothing, pen and brush of this shape from reaching later calls.
    native.painter.save();
    native.painter.setRenderHint(QPainter::Antialiasing);
    native.painter.setPen(Qt::black);
    native.painter.setBrush(ToQColor(fill));
    native.painter.drawEllipse(ToQRect(bounds));
    native.painter.restore();
}

void CDC::DrawImage(const CRect& rect, const CImage& image)
{
    // The overlap of both sizes, in the image's own coordinates; nothing is scaled. A 20 by 20
    // image in a rectangle 16 wide and 30 high shows its left 16 columns and all 20 rows.
    const QRect part = QRect(0, 0, rect.Width(), rect.Height()) & QRect(0, 0, image.GetSize().cx, image.GetSize().cy);
    if (!part.isEmpty())
        native.painter.drawPixmap(QPoint(rect.left, rect.top), ToQPixmap(image), part);
}

void CDC::DrawText(const CRect& rect, const std::string& text, const TextLook& look)
{
    QFont font = native.widget.font();
    font.setBold(look.bold);
    font.setItalic(look.italic);
    native.painter.setFont(font);
    native.painter.setPen(ToQColor(look.colour));

    // Measured with the font as changed above, since bold letters can be wider than the widget's
    // plain ones.
    const QString line = QFontMetrics(font).elidedText(QString::fromStdString(text), Qt::ElideRight, rect.Width());
    const Qt::Alignment alignment = Qt::AlignVCenter | (look.centred ? Qt::AlignHCenter : Qt::AlignLeft);
    native.painter.drawText(ToQRect(rect), static_cast<int>(alignment) | Qt::TextSingleLine, line);
}

void CDC::DrawButtonFace(const CRect& rect)
{
    const auto option = ButtonOption(native.widget, ToQRect(rect), QStyle::State_Enabled | QStyle::State_Raised);
    native.widget.style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &native.painter);
}

void CDC::DrawCheckBox(const CRect& rect, bool checked, bool enabled)
{
    const QStyle& style = *native.widget.style();
    const QSize size(style.pixelMetric(QStyle::PM_IndicatorWidth), style.pixelMetric(QStyle::PM_IndicatorHeight));
    QStyleOptionButton option =
        ButtonOption(native.widget, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, ToQRect(rect)),
                     checked ? QStyle::State_On : QStyle::State_Off);
    // A style may take the grey look from the state or from the palette, so both are set.
    option.state.setFlag(QStyle::State_Enabled, enabled);
    option.palette.setCurrentColorGroup(enabled ? QPalette::Active : QPalette::Disabled);
    style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &native.painter);
}
