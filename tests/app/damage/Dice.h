#pragma once

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <random>

// The same seed gives the same throws everywhere, which the standard distributions do not promise.
class Dice
{
public:
    explicit Dice(unsigned seed) : engine(seed) {}

    int Below(std::size_t count) { return static_cast<int>(engine() % count); }
    bool OneIn(int count) { return Below(count) == 0; }
    double Between(double low, double high) { return low + (high - low) * engine() / std::mt19937::max(); }
    // Every order of magnitude is as likely as the next.
    double Magnitude(double low, double high) { return low * std::pow(high / low, Between(0, 1)); }

    template <class Items>
    auto& From(Items& items)
    {
        return items[Below(std::size(items))];
    }

    template <class Value>
    Value OneOf(std::initializer_list<Value> values)
    {
        return values.begin()[Below(values.size())];
    }

private:
    std::mt19937 engine;
};
