#pragma once

// The toolkit behind a device context. The module never includes this.

#include <QPainter>

struct NativePainter
{
    QPainter& painter;
    // Gives the font and the style.
    const QWidget& widget;
};
