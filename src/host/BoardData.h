#pragma once

#include <memory>
#include <vector>

// The host's own board objects. They outlive the DRC database, whose records point back to them.

class iBoardStackupLayer
{
public:
    virtual double GetPermittivity(double frequency) const = 0;

protected:
    ~iBoardStackupLayer() = default;
};

class iBoardNet
{
public:
    virtual const char* GetName() const = 0;
    virtual bool HasUnroutedSegments() const = 0;

protected:
    ~iBoardNet() = default;
};

class iBoardNetClass
{
public:
    virtual const char* GetName() const = 0;

protected:
    ~iBoardNetClass() = default;
};

class iBoardPin
{
protected:
    ~iBoardPin() = default;
};

// The pins of its own component that supply a signal pin.
struct PowerReferenceDescription
{
    std::vector<const iBoardPin*> high;
    std::vector<const iBoardPin*> low;
};

class iBoardComponent
{
public:
    enum eComponentType
    {
        COMPONENT_IC = 0,
        COMPONENT_RESISTOR = 1,
        COMPONENT_CAPACITOR = 2,
        COMPONENT_INDUCTOR = 3,
        COMPONENT_CONNECTOR = 4,
        COMPONENT_OTHER = 5
    };

    // Null when the component's model says nothing of the pin.
    virtual std::unique_ptr<PowerReferenceDescription> DescribePowerReference(const iBoardPin& pin) const = 0;

protected:
    ~iBoardComponent() = default;
};
