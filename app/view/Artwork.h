#pragma once

#include "boarddb/Board.h"

#include <QColor>
#include <QPolygonF>
#include <QString>

#include <vector>

// A board's copper as shapes ready to be drawn, in millimetres.
struct Artwork
{
    struct Shape
    {
        QPolygonF points;
        QRectF bounds;
        int net = kNoNet;
    };

    struct Area : Shape
    {
        std::vector<Shape> holes;
    };

    struct Track : Shape
    {
        double width = 0;
    };

    struct Disc
    {
        QRectF bounds;
        int net = kNoNet;
    };

    struct Layer
    {
        QString name;
        QColor color;
        std::vector<Area> areas;
        std::vector<Track> tracks;
        std::vector<Shape> pinPads;
        std::vector<Disc> viaPads;
        std::vector<Disc> drills;
    };

    explicit Artwork(const Board& board);

    // kNoNet when the board has none of that name.
    int FindNet(const std::string& name) const;

    // The metal layers, from the top.
    std::vector<Layer> layers;
    std::vector<std::string> netNames;
    QRectF bounds;
};
