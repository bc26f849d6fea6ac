/*
 * Builds the order with a bottom-up merge sort over indexes: runs of 1, 2, 4 and so on are merged
 * pairwise, and the two buffers swap after each pass.
 */
#include "system/Sort.h"

#include <algorithm>
#include <numeric>

std::vector<std::size_t> StableOrder(std::size_t count, const std::function<long(std::size_t, std::size_t)>& compare)
{
    const auto overtakes = [&](std::size_t later, std::size_t earlier) {
        return compare(later, earlier) < 0 && compare(earlier, later) > 0;
    };

    std::vector<std::size_t> order(count);
    std::vector<std::size_t> merged(count);
    std::iota(order.begin(), order.end(), 0);
    for (std::size_t run = 1; run < count; run *= 2)
    {
        for (std::size_t begin = 0; begin < count; begin += 2 * run)
        {
            // With three elements and runs of 1, the last pair has begin 2 and both middle and end
            // 3, so the lone run is copied.
            const std::size_t middle = std::min(begin + run, count);
            const std::size_t end = std::min(middle + run, count);
            for (std::size_t out = begin, left = begin, right = middle; out < end; ++out)
            {
                const bool takeRight = left == middle || (right < end && overtakes(order[right], order[left]));
                merged[out] = order[takeRight ? right++ : left++];
            }
        }
        order.swap(merged);
    }
    return order;
}
