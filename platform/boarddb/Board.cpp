/*
 * Works out the corners of a pin's turned pad, and the pins that serve as a signal pin's high and
 * low power references.
 */
#include "boarddb/Board.h"

#include "host/Units.h"

#include <cmath>
#include <numbers>

BoardRing BoardPin::GetCorners() const
{
    const double radians = std::fmod(angle, 360) * std::numbers::pi / 180;
    const double cos = std::cos(radians);
    const double sin = std::sin(radians);
    const auto corner = [&](double x, double y) {
        // Only the offset is rounded. A 40 by 20 pad at 90 degrees has its first corner, (-20,
        // -10), turned to (10, -20).
        return at + SYS_Point{RoundToInt(x * cos - y * sin), RoundToInt(x * sin + y * cos)};
    };
    const double x = width / 2.0;
    const double y = height / 2.0;
    return {corner(-x, -y), corner(x, -y), corner(x, y), corner(-x, y)};
}

std::unique_ptr<PowerReferenceDescription> BoardComponent::DescribePowerReference(const iBoardPin& pin) const
{
    const auto& signal = static_cast<const BoardPin&>(pin);
    if (signal.high.empty() && signal.low.empty())
        return nullptr;

    auto description = std::make_unique<PowerReferenceDescription>();
    // The description points into pins, so it is valid only while that vector is neither resized
    // nor destroyed.
    for (int index : signal.high)
        description->high.push_back(&pins[index]);
    for (int index : signal.low)
        description->low.push_back(&pins[index]);
    return description;
}
