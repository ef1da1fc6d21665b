// The layering sequence against a plain list: whatever the order of places
// and finishes, the strokes active together at any moment must come out of
// the final depths in the order the list held them then.
#include "engine/LayerSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A small fixed sequence for places and finishes.
class Draws {
public:
    explicit Draws(std::uint32_t seed) : mState(seed) {}
    std::uint32_t Below(std::uint32_t bound)
    {
        mState = mState * 1664525u + 1013904223u;
        return (mState >> 8) % bound;
    }

private:
    std::uint32_t mState;
};

struct Case {
    const char* name;
    std::uint32_t seed;
    int nodes;
    int mostActive;  // finishes start once this many are active
};

}  // namespace

TEST(LayerSequence, DepthsOrderEveryMomentAsTheActiveListDid)
{
    const Case cases[] = {
        {"a few", 1, 12, 4},
        {"a queue", 2, 400, 30},
        {"many at once", 3, 3000, 700},
        {"all active", 4, 500, 500},
        {"many chunks, split and merged", 5, 10000, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerSequence sequence;
        ASSERT_TRUE(sequence.Reserve(c.nodes));
        Draws draws(c.seed);
        std::vector<std::int32_t> active;  // the plain list
        std::vector<std::vector<std::int32_t>> moments;
        for (int i = 0; i < c.nodes; ++i) {
            while (static_cast<int>(active.size()) >= c.mostActive
                   || (!active.empty() && draws.Below(3) == 0)) {
                const std::uint32_t leaving = draws.Below(static_cast<std::uint32_t>(active.size()));
                sequence.Finish(active[leaving]);
                active.erase(active.begin() + leaving);
            }
            const auto place = static_cast<std::int32_t>(draws.Below(static_cast<std::uint32_t>(active.size()) + 1));
            const std::int32_t node = sequence.Insert(place);
            ASSERT_EQ(node, i);
            active.insert(active.begin() + place, node);
            ASSERT_EQ(sequence.ActiveCount(), static_cast<std::int32_t>(active.size()));
            if (i % 7 == 0)
                moments.push_back(active);
        }
        std::vector<std::int32_t> depth(static_cast<std::size_t>(c.nodes), -1);
        sequence.WriteDepths(depth.data());
        std::vector<std::int32_t> sorted = depth;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < c.nodes; ++i)
            ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i) << "every node has its own depth";
        for (const std::vector<std::int32_t>& moment : moments)
            for (std::size_t k = 1; k < moment.size(); ++k)
                ASSERT_LT(depth[static_cast<std::size_t>(moment[k - 1])], depth[static_cast<std::size_t>(moment[k])]);
    }
}
