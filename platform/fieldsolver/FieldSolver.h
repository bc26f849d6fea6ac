#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

// Lengths are in metres, and offsets run across the cross section.

enum eFSResult
{
    FS_OK = 0,
    FS_NOT_INITIALIZED = 1,
    FS_BAD_INPUT = 2,
    FS_NO_SOLUTION = 3,
    // From Initialize, which has taken the new control data all the same.
    FS_ALREADY_INITIALIZED = 19
};

enum eFSLayerKind
{
    FS_LAYER_METAL = 0,
    FS_LAYER_DIELECTRIC = 2
};

enum eFSSignal
{
    FS_REFERENCE = 0,
    FS_FIRST_TRACE = 1,
    FS_SECOND_TRACE = 2
};

struct FS_CacheState
{
    // How many solved cross sections are kept.
    std::size_t capacity = 0;
};

struct FS_ControlData
{
    // From 0 up, each step refines the panels.
    int accuracy = 0;
    // Without effect, as the permittivities are: dielectrics do not change where the current flows.
    float maxHomogDiff = 0;
    FS_CacheState cache;
};

struct FS_Layer
{
    float thickness = 0;
    float permittivity = 0;
    eFSLayerKind kind = FS_LAYER_METAL;

    bool operator==(const FS_Layer&) const = default;
};

// A flat strip in the middle of a metal layer. Where a reference overlaps a trace or an earlier reference, the copper
// is theirs; two traces share what they have in common.
struct FS_Conductor
{
    // The position of its layer, plus 1.
    int layerNumber = 0;
    // Of its centre.
    float offset = 0;
    float width = 0;
    eFSSignal signal = FS_REFERENCE;

    bool operator==(const FS_Conductor&) const = default;
};

// One trace or a pair, with at least one reference strip.
struct FS_Input
{
    std::vector<FS_Layer> layers;
    std::vector<FS_Conductor> conductors;

    bool operator==(const FS_Input&) const = default;
};

struct FS_Output
{
    // One for each trace. In solution 0 each trace carries the current 1; in solution 1 the second carries -1.
    int solutionCount = 0;
};

// A piece of the solution. Piece i is conductor i.
struct FS_Object
{
    eFSSignal signal = FS_REFERENCE;
    // The position of its layer.
    int layer = 0;
    double start = 0;
    double end = 0;
};

struct FS_Segment
{
    // Of its centre.
    double position = 0;
    double length = 0;
    double current = 0;
};

// Finds how high-frequency current spreads over the conductors of a cross section, by the boundary-element method.
// It spreads as charge would in vacuum, with all reference strips at one potential and all currents summing to zero.
class TWFS
{
public:
    TWFS();
    ~TWFS();

    FS_CacheState GetCacheState() const;
    eFSResult Initialize(const FS_ControlData& control);
    eFSResult Calc(const FS_Input& input, FS_Output& output);
    // Solves on several cores those inputs that are not in the cache, for the calls of Calc that follow. Calc gives
    // the same answers as without it, only sooner. The inputs must stay as they are while this runs.
    void SolveAhead(std::span<const FS_Input> inputs);

    // These describe the last calculation until the next; a failed one has no pieces.
    int GetNumberOfPieces() const;
    FS_Object GetPieceInfo(int piece) const;
    std::span<const double> GetCurrentByPieces(int solution) const;
    std::span<const FS_Segment> GetCurrentByPieceSegments(int piece, int solution) const;

private:
    struct State;
    std::unique_ptr<State> state;
};
