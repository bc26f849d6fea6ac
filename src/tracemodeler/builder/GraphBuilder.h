#pragma once

class cTMContext;

// The last step of a modelling run: turns the pads, cross sections and from-tos of a context into its graph.
class cTMGraphBuilder
{
public:
    explicit cTMGraphBuilder(cTMContext& context) : context(context) {}

    void Build();

private:
    void AddENets();
    void AddFromToEdges();

    cTMContext& context;
};
