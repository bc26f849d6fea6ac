#pragma once

// Lengths are in metres.
struct cTMSettings
{
    // Coupling to other e-nets, and within the e-net.
    bool ENA_CPL = true;
    bool ENA_SEL = true;
    // Strips of the metal areas around the e-net's traces.
    bool ENA_ARE = true;
    // Pin coupling, which only the dumps report.
    bool ENA_PIN = true;
    // Neighbours at an angle up to MAX_ANG.
    bool ENA_NON = true;
    // Differential partners.
    bool ENA_DIF = true;
    // Merge adjacent lines.
    bool MER_ADJ = true;
    // The layers searched above and below a trace.
    int VER_LAY = 100;
    // The most neighbours on each side and layer, and in all.
    int HOR_NEI = 10;
    int MAX_CPL = 25;
    // In degrees.
    int MAX_ANG = 35;
    // How far neighbours are searched, and the least length of a coupling.
    double CPL_DIS = 0.00254;
    double MIN_CPL = 0.000254;
    // The same for areas.
    double ARE_DIS = 0.00254;
    double MIN_ARE = 0.000254;
};
