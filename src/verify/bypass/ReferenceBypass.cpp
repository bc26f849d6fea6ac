/*
 * Rates how closely two points on supply copper are tied: within one blot, by one conductor,
 * through a component, or not at all. CollectCandidates has to run first, as it gathers the
 * candidates, sorts their contacts into an index by blot, row and x, and empties the caches. A
 * pair is tested directly, by a straight way in its blot or by one candidate near both points;
 * failing that, a Hop passes through one candidate and tests again from its far places. The index
 * and the hops point into the candidate list, which must not change while they are in use.
 */
#include "verify/bypass/ReferenceBypass.h"

#include "drc/DRCDatabase.h"
#include "host/Units.h"
#include "verify/geometry/StraightWay.h"

#include <algorithm>
#include <optional>
#include <set>

namespace
{

bool IsCloser(eBypassClass a, eBypassClass b)
{
    // A smaller class is closer, but BYPASS_NONE never wins, whatever its place in the enum.
    return a != BYPASS_NONE && (b == BYPASS_NONE || a < b);
}

eBypassClass Closest(eBypassClass a, eBypassClass b)
{
    return IsCloser(a, b) ? a : b;
}

// A search that has found this much can stop.
eBypassClass GetClosestPossible(const ODB_DRCBlot& a, const ODB_DRCBlot& b)
{
    if (a == b)
        return BYPASS_SAME_BLOT;
    return a.GetNet() == b.GetNet() ? BYPASS_CONDUCTOR : BYPASS_COMPONENT;
}

// Between two contacts of one candidate.
eBypassClass GetLink(const BlotContact& a, const BlotContact& b)
{
    return a.conductor == b.conductor ? BYPASS_CONDUCTOR : BYPASS_COMPONENT;
}

} // namespace

// The blots stay as collected for the whole run, so the one under a point is looked up once.
BlotPoint CReferenceBypass::FindBlotPoint(const LayerNetEntry& entry) const
{
    const BlotKey key = {entry.layer.GetKey(), entry.net.GetKey(), entry.point.x, entry.point.y};
    auto found = blotsAtPoints.find(key);
    if (found == blotsAtPoints.end())
        found = blotsAtPoints.emplace(key, FindBlotAtPoint(entry.point, entry.layer, entry.net)).first;
    return {entry.point, found->second};
}

std::vector<BlotPoint> CReferenceBypass::FindBlotPoints(std::span<const LayerNetEntry> points) const
{
    std::vector<BlotPoint> found;
    found.reserve(points.size());
    for (const LayerNetEntry& point : points)
        found.push_back(FindBlotPoint(point));
    return found;
}

// Until `visit` answers false.
template <class Visit>
void CReferenceBypass::VisitContactsNear(const BlotPoint& point, Visit visit) const
{
    const std::uint64_t blot = point.blot.GetKey();
    const auto [x, y] = point.position;
    // The centre of a near contact is less than rowHeight away in x and in y, so it lies in one of
    // these rows. With a row height of 141 and y = 300, the rows run from 159 / 141 = 1 to 441 /
    // 141 = 3, and each is read from x - 141 to x + 141.
    for (std::int64_t row = (y - rowHeight) / rowHeight; row <= (y + rowHeight) / rowHeight; ++row)
    {
        const Place last = {blot, row, x + rowHeight};
        auto entry = std::ranges::lower_bound(index, Place{blot, row, x - rowHeight}, {}, &IndexEntry::place);
        for (; entry != index.end() && entry->place <= last; ++entry)
        {
            if (FindNear(*entry->contact, point.position) && !visit(*entry->candidate, *entry->contact))
                return;
        }
    }
}

// Tests the far places of many candidates against one target. A capacitor on a poured layer has every via around
// it as a place, so what is linked to the target is looked up once, and not for each of them.
class CReferenceBypass::Hop
{
public:
    Hop(const CReferenceBypass& bypass, const BlotPoint& target) : bypass(bypass), target(target)
    {
        // Every contact of a candidate near the target becomes a link, the near one included,
        // since another of its positions may lie near a far place.
        bypass.VisitContactsNear(target, [&](const BypassCandidate& candidate, const BlotContact& near) {
            for (const BlotContact& contact : candidate.contacts)
                links.push_back({contact.blot.GetKey(), GetLink(near, contact), &contact});
            return true;
        });
        std::ranges::sort(links, {}, [](const Link& link) { return std::pair(link.blot, link.tie); });
    }

    // A hop may be tried from many origins; each starts afresh.
    eBypassClass From(const BlotPoint& origin)
    {
        // Both are reset together: a place tested for an earlier origin would otherwise be skipped
        // although its result was dropped with best.
        tested.clear();
        best = BYPASS_NONE;
        bypass.VisitContactsNear(origin, [&](const BypassCandidate& candidate, const BlotContact&) {
            const SYS_Point* const entrance = FindEntrance(candidate, origin);
            for (const BlotContact& contact : candidate.contacts)
                TestContact(contact, entrance);
            return best != BYPASS_SAME_BLOT;
        });
        return best;
    }

private:
    struct Link
    {
        std::uint64_t blot = 0;
        eBypassClass tie = BYPASS_NONE;
        const BlotContact* contact = nullptr;
    };

    const SYS_Point* FindEntrance(const BypassCandidate& candidate, const BlotPoint& origin) const
    {
        for (const BlotContact& contact : candidate.contacts)
        {
            const SYS_Point* near = contact.blot == origin.blot ? bypass.FindNear(contact, origin.position) : nullptr;
            if (near)
                return near;
        }
        return nullptr;
    }

    void TestContact(const BlotContact& contact, const SYS_Point* entrance)
    {
        const std::uint64_t blot = contact.blot.GetKey();
        const std::span<const Link> onBlot(std::ranges::lower_bound(links, blot, {}, &Link::blot),
                                           std::ranges::upper_bound(links, blot, {}, &Link::blot));
        const bool isOnTarget = contact.blot == target.blot;
        if (!isOnTarget && onBlot.empty())
            return;

        // The links on a blot start with the closest, so the first one limits what this contact
        // can give. If best is BYPASS_CONDUCTOR and the first link is BYPASS_COMPONENT, no
        // position is tested.
        const eBypassClass closestPossible = isOnTarget ? BYPASS_SAME_BLOT : onBlot.front().tie;
        for (const SYS_Point& position : contact.positions)
        {
            if (!IsCloser(closestPossible, best))
                return;
            // Compared by address: only the very place of entry is skipped, as leaving by it again
            // gains nothing. It is not put into tested, so another candidate with the same place
            // can still try it.
            if (&position == entrance || !tested.emplace(blot, position).second)
                continue;
            // On the target's own blot the far place is tested like any other pair, which allows a
            // second candidate; elsewhere it must lie near a link. The result rates this last
            // stretch alone, not the candidate that led here.
            const eBypassClass tie =
                isOnTarget ? bypass.TestBlotPair({position, contact.blot}, target) : TestLinks(onBlot, position);
            best = Closest(best, tie);
        }
    }

    eBypassClass TestLinks(std::span<const Link> onBlot, SYS_Point position) const
    {
        const auto found =
            std::ranges::find_if(onBlot, [&](const Link& link) { return bypass.FindNear(*link.contact, position); });
        return found == onBlot.end() ? BYPASS_NONE : found->tie;
    }

    const CReferenceBypass& bypass;
    BlotPoint target;
    // By blot, and on each the closest first.
    std::vector<Link> links;
    std::set<std::pair<std::uint64_t, SYS_Point>> tested;
    eBypassClass best = BYPASS_NONE;
};

void CReferenceBypass::CollectCandidates(const std::function<void()>& checkCancel)
{
    // The cached answers rest on the old blots and candidates. Should checkCancel throw, the old
    // list and its index stay together, as neither has been replaced yet.
    blotsAtPoints.clear();
    tiedPairs.clear();
    candidates = FindBypassCandidates(searchDistance, checkCancel);
    BuildIndex();
}

eBypassClass CReferenceBypass::TestBlotPair(const BlotPoint& a, const BlotPoint& b) const
{
    if (!a.blot || !b.blot)
        return BYPASS_NONE;
    // Two points in one blot without a straight way between them are not given up; a candidate may
    // still tie them.
    if (a.blot == b.blot && IsStraightPathInBlot(a.blot, a.position, b.position, searchDistance))
        return BYPASS_SAME_BLOT;
    return TestCandidates(a, b);
}

// Plane points are tested against each other from both sides and by many pairs of traces, so each answer is kept.
bool CReferenceBypass::IsTiedDirectly(const BlotPoint& a, const BlotPoint& b) const
{
    const PairKey key = {a.blot.GetKey(), a.position.x, a.position.y, b.blot.GetKey(), b.position.x, b.position.y};
    auto found = tiedPairs.find(key);
    if (found == tiedPairs.end())
        found = tiedPairs.emplace(key, TestBlotPair(a, b) != BYPASS_NONE).first;
    return found->second;
}

eBypassClass CReferenceBypass::TestReferencePair(const LayerNetEntry& a, const LayerNetEntry& b) const
{
    const BlotPoint from = FindBlotPoint(a);
    const BlotPoint to = FindBlotPoint(b);
    // TestBlotPair would refuse such a point too, but its BYPASS_NONE would then lead to a
    // needless hop.
    if (!from.blot || !to.blot)
        return BYPASS_NONE;
    const eBypassClass direct = TestBlotPair(from, to);
    return direct != BYPASS_NONE ? direct : Hop(*this, to).From(from);
}

// A point to be tied to, with the hop towards it once one is needed.
struct CReferenceBypass::Target
{
    BlotPoint point;
    std::optional<Hop> hop;
};

// Those of the points that lie on copper.
std::vector<CReferenceBypass::Target> CReferenceBypass::FindTargets(std::span<const BlotPoint> points)
{
    std::vector<Target> targets;
    for (const BlotPoint& point : points)
        if (point.blot)
            targets.push_back({point, std::nullopt});
    return targets;
}

// As TestReferencePair with each, but every point is tried without a hop first, since a hop costs much more.
bool CReferenceBypass::IsBypassedToAny(const BlotPoint& origin, std::vector<Target>& targets) const
{
    return std::ranges::any_of(targets, [&](const Target& target) { return IsTiedDirectly(origin, target.point); }) ||
           std::ranges::any_of(targets, [&](Target& target) {
               if (!target.hop)
                   target.hop.emplace(*this, target.point);
               return target.hop->From(origin) != BYPASS_NONE;
           });
}

bool CReferenceBypass::IsBypassedToAny(const LayerNetEntry& from, std::span<const LayerNetEntry> points) const
{
    const BlotPoint origin = FindBlotPoint(from);
    if (!origin.blot)
        return false;
    std::vector<Target> targets = FindTargets(FindBlotPoints(points));
    return IsBypassedToAny(origin, targets);
}

eMutualBypassLevel CReferenceBypass::GetMutualBypassLevel(std::span<const LayerNetEntry> first,
                                                          std::span<const LayerNetEntry> second) const
{
    // A point is tested from its own side, since a hop starts only near the point it is tested from.
    const auto isLoose = [&](std::span<const BlotPoint> from, std::span<const BlotPoint> to) {
        // The targets and their hops are shared by all points of `from`. A target off copper is
        // merely left out, but an origin off copper makes its side loose at once.
        std::vector<Target> targets = FindTargets(to);
        return std::ranges::any_of(
            from, [&](const BlotPoint& origin) { return !origin.blot || !IsBypassedToAny(origin, targets); });
    };
    const std::vector<BlotPoint> firstPoints = FindBlotPoints(first);
    const std::vector<BlotPoint> secondPoints = FindBlotPoints(second);
    // If both sides are loose, the first is reported. An empty side is never loose itself, but it
    // leaves a filled other side without targets and so loose.
    if (isLoose(firstPoints, secondPoints))
        return MUTUAL_FIRST_LOOSE;
    if (isLoose(secondPoints, firstPoints))
        return MUTUAL_SECOND_LOOSE;
    return MUTUAL_TIED;
}

void CReferenceBypass::BuildIndex()
{
    index.clear();
    double radius = 0;
    for (const BypassCandidate& candidate : candidates)
    {
        for (const BlotContact& contact : candidate.contacts)
        {
            index.push_back({{}, &candidate, &contact});
            radius = std::max(radius, contact.radius);
        }
    }

    // Just over the largest distance there can be between a point and the centre of a contact near
    // it, and never below 1, so it can be divided by. With a search distance of 100 and a largest
    // radius of 40.5 it is 141. searchDistance has to stay as it was here, or VisitContactsNear
    // could miss contacts.
    rowHeight = static_cast<std::int64_t>(std::max(searchDistance, 0) + radius) + 1;
    for (IndexEntry& entry : index)
        entry.place = {entry.contact->blot.GetKey(), entry.contact->center.y / rowHeight, entry.contact->center.x};
    std::ranges::sort(index, {}, &IndexEntry::place);
}

bool CReferenceBypass::IsNear(SYS_Point a, SYS_Point b) const
{
    // The limit itself does not count: at a search distance of 100, a point exactly 100 away is
    // not near.
    return Distance(a, b) < searchDistance;
}

// The first of the contact's positions that is near the point, or null.
const SYS_Point* CReferenceBypass::FindNear(const BlotContact& contact, SYS_Point point) const
{
    // Neither offset is longer than the distance, and they cost no root.
    const double reach = contact.radius + searchDistance + 1;
    // A near position is within searchDistance of the point and within the radius of the centre,
    // so a centre beyond the sum cannot have one. At radius 40 and search distance 100 the reach
    // is 141, and a centre 200 away in x is refused by the first comparison.
    if (std::abs(static_cast<double>(contact.center.x) - point.x) > reach ||
        std::abs(static_cast<double>(contact.center.y) - point.y) > reach || Distance(contact.center, point) > reach)
        return nullptr;
    const auto found = std::ranges::find_if(contact.positions, [&](SYS_Point each) { return IsNear(each, point); });
    return found == contact.positions.end() ? nullptr : &*found;
}

eBypassClass CReferenceBypass::TestCandidates(const BlotPoint& a, const BlotPoint& b) const
{
    const eBypassClass closestPossible = GetClosestPossible(a.blot, b.blot);
    const auto isNearBoth = [&](SYS_Point each) { return IsNear(each, a.position) && IsNear(each, b.position); };
    eBypassClass best = BYPASS_NONE;
    VisitContactsNear(b, [&](const BypassCandidate& candidate, const BlotContact& near) {
        // One place near both points ties them within the blot: with a search distance of 100,
        // points at x = 0 and x = 150 are each 75 from a via at x = 75.
        if (a.blot == b.blot && std::ranges::any_of(near.positions, isNearBoth))
            best = BYPASS_SAME_BLOT;
        for (const BlotContact& other : candidate.contacts)
        {
            if (other.blot == a.blot && IsCloser(GetLink(near, other), best) && FindNear(other, a.position))
                best = GetLink(near, other);
        }
        return best != closestPossible;
    });
    return best;
}
