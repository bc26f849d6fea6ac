#pragma once

#include "app/files/FindingInfo.h"
#include "app/view/Viewport.h"

class QPainter;

// Markers keep their size at every zoom. An error that is hidden or has no position gets none.
void PaintMarkers(QPainter& painter, const Viewport& viewport, const std::vector<FindingInfo>& errors);
// Also shows the error's net and description, along the window's lower edge.
void PaintSelectedMarker(QPainter& painter, const Viewport& viewport, const FindingInfo& error);
