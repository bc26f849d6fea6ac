/*
 * Derives the pixel size of a dialog unit from the application's font and scales a template's
 * places with it. The constructor settles both factors for good. The horizontal one starts from
 * the mean letter width and grows until the widest caption fits, so the dialog stretches as a
 * whole and its columns stay aligned.
 */
#include "window/dialogs/DialogUnits.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace
{

constexpr int kUnitsPerCharacter = 4;
constexpr int kUnitsPerLine = 8;
constexpr int kComboBoxHeight = 13;

// In pixels.
constexpr int kCaptionMargin = 10;

double MeanCharacterWidth(const QFontMetricsF& font)
{
    const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    return font.horizontalAdvance(alphabet) / static_cast<double>(alphabet.size());
}

// 0 for a control that wraps or scrolls its text.
double WidthOfCaption(const ControlTemplate& entry, const QFontMetricsF& font)
{
    // Rounded up, with a pixel to spare, so that a fractional width does not cut off the last
    // letter.
    const double text = std::ceil(font.horizontalAdvance(QString::fromStdString(entry.text))) + 1;
    switch (entry.kind)
    {
    case CONTROL_LABEL:
    case CONTROL_CENTRED_LABEL:
        return WrapsText(entry) ? 0 : text;
    case CONTROL_BUTTON:
    case CONTROL_DEFAULT_BUTTON:
        return text + kCaptionMargin;
    case CONTROL_CHECK_BOX:
    case CONTROL_RADIO_BUTTON:
        return text + kCaptionMargin + QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth);
    default:
        return 0;
    }
}

} // namespace

bool WrapsText(const ControlTemplate& label)
{
    // Two lines of 8 units: a label 16 units high wraps, one of 15 does not.
    return label.place.height >= 2 * kUnitsPerLine;
}

DialogUnits::DialogUnits(const DialogTemplate& layout)
{
    const QFontMetricsF font(QApplication::font());
    across = MeanCharacterWidth(font) / kUnitsPerCharacter;
    down = std::ceil(font.lineSpacing()) / kUnitsPerLine;
    // With across at 1.5, a caption of 90 pixels in an entry 50 units wide raises it to 1.8. The
    // lower bound of 1 avoids a division by zero.
    for (const ControlTemplate& entry : layout.controls)
        across = std::max(across, WidthOfCaption(entry, font) / std::max(entry.place.width, 1));
}

CSize DialogUnits::ToPixels(CSize size) const
{
    return {qRound(size.cx * across), qRound(size.cy * down)};
}

CRect DialogUnits::PlaceOf(const ControlTemplate& entry) const
{
    const bool isComboBox = entry.kind == CONTROL_COMBO_BOX || entry.kind == CONTROL_SORTED_COMBO_BOX;
    const CSize offset = ToPixels({entry.place.x, entry.place.y});
    const CSize size = ToPixels({entry.place.width, isComboBox ? kComboBoxHeight : entry.place.height});
    return {offset.cx, offset.cy, offset.cx + size.cx, offset.cy + size.cy};
}
