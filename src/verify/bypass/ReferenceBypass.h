#pragma once

#include "verify/bypass/BypassCandidates.h"
#include "verify/bypass/ReferencePorts.h"

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <tuple>
#include <vector>

struct BlotPoint
{
    SYS_Point position;
    ODB_DRCBlot blot;
};

// How two points are tied for return current; of those that are, the smaller is the closer.
enum eBypassClass
{
    BYPASS_NONE = 0,
    BYPASS_SAME_BLOT = 1,
    BYPASS_CONDUCTOR = 10,
    BYPASS_COMPONENT = 100
};

// Where two groups of plane points have one that is tied to none of the other group.
enum eMutualBypassLevel
{
    MUTUAL_TIED,
    MUTUAL_FIRST_LOOSE,
    MUTUAL_SECOND_LOOSE
};

// Decides whether return current can pass between two points of the supply nets' copper without a long way round.
class CReferenceBypass
{
public:
    CReferenceBypass() = default;
    CReferenceBypass(const CReferenceBypass&) = delete;
    CReferenceBypass& operator=(const CReferenceBypass&) = delete;

    // In database units: how far from a point a joint may be, and how wide a detour. Set it before collecting.
    void SetSearchDistance(int distance) { searchDistance = distance; }

    // Once for a run, before any test. `checkCancel` is called between the slow steps, and may throw.
    void CollectCandidates(const std::function<void()>& checkCancel);

    // Joined by the copper itself or by one candidate.
    eBypassClass TestBlotPair(const BlotPoint& a, const BlotPoint& b) const;

    // The same, or else by way of one more candidate near `a`; so the order of the two can matter.
    eBypassClass TestReferencePair(const LayerNetEntry& a, const LayerNetEntry& b) const;

    // Whether `from` is tied to at least one of the points.
    bool IsBypassedToAny(const LayerNetEntry& from, std::span<const LayerNetEntry> points) const;

    // Each point of either group is tested towards the other group; a loose one in the first group is named first.
    eMutualBypassLevel GetMutualBypassLevel(std::span<const LayerNetEntry> first,
                                            std::span<const LayerNetEntry> second) const;

private:
    class Hop;
    struct Target;

    // Its blot, its row of the board and its x.
    using Place = std::tuple<std::uint64_t, std::int64_t, std::int64_t>;

    struct IndexEntry
    {
        Place place;
        const BypassCandidate* candidate = nullptr;
        const BlotContact* contact = nullptr;
    };

    // A point's layer, net, x and y.
    using BlotKey = std::tuple<std::uint64_t, std::uint64_t, std::int64_t, std::int64_t>;

    // Two blots, each with the x and y of a point on it.
    using PairKey = std::tuple<std::uint64_t, int, int, std::uint64_t, int, int>;

    void BuildIndex();
    bool IsTiedDirectly(const BlotPoint& a, const BlotPoint& b) const;
    BlotPoint FindBlotPoint(const LayerNetEntry& entry) const;
    std::vector<BlotPoint> FindBlotPoints(std::span<const LayerNetEntry> points) const;
    template <class Visit>
    void VisitContactsNear(const BlotPoint& point, Visit visit) const;
    bool IsNear(SYS_Point a, SYS_Point b) const;
    const SYS_Point* FindNear(const BlotContact& contact, SYS_Point point) const;
    eBypassClass TestCandidates(const BlotPoint& a, const BlotPoint& b) const;
    static std::vector<Target> FindTargets(std::span<const BlotPoint> points);
    bool IsBypassedToAny(const BlotPoint& origin, std::vector<Target>& targets) const;

    int searchDistance = 15000000;
    std::vector<BypassCandidate> candidates;
    // In order of place.
    std::vector<IndexEntry> index;
    // The centre of a contact that is near a point lies within this distance of it.
    std::int64_t rowHeight = 1;
    mutable std::map<BlotKey, ODB_DRCBlot> blotsAtPoints;
    mutable std::map<PairKey, bool> tiedPairs;
};
