#pragma once

#include "support/BoardBuilder.h"
#include "support/LoadedBoard.h"
#include "tracemodeler/context/Cursors.h"

#include <functional>
#include <string>
#include <vector>

// A net that is modelled as far as its cross sections, which are told in millimetres.
class SectionedNet
{
public:
    using Texts = std::vector<std::string>;
    using Settings = std::function<void(cTMContext&)>;

    // Unless `settings` say otherwise, areas are searched 2 mm and neighbours 1 mm to each side, sections under
    // 0.25 mm are short, and all is on but the merging of adjacent lines.
    SectionedNet(Board board, const std::string& net, const Settings& settings = {});

    // "GND L1 0..0.5 [-2, 1]": the area's net, the layer, the parameters and the edges of the band.
    Texts Strips(int segment = 0);
    // "B 0..0.5": the other segment's net, and the parameters on it.
    Texts Couplings(int segment = 0);
    Texts Partners(int segment = 0);
    // For each cross section its trace pieces as "A (0, 0)-(5, 0)" and then its strips as "GND [-2, 1]", with
    // the edges measured from the first of these pieces; all joined by " | ".
    Texts Sections();

    cTMContext context;

private:
    std::string NetOfSegment(int segment);
    std::string NetOfStrip(int strip);
    Texts Describe(std::span<const cTMCoupling> entries);
    std::string Describe(const cTMSectionRef& section);

    LoadedBoard board;
    ODB_DRCHighSpeed provider;
};
