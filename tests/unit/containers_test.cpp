/*
 * Tests the small building blocks under the game: the growing list, deferred destruction, the
 * two-component vector and the random generator. Ownership is the delicate part: members removed
 * from an owning list wait for collectRetired, while cleared ones are destroyed at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/GrowList.h"
#include "platform/Random.h"
#include "platform/Retire.h"
#include "platform/Vec2.h"

namespace {

using platform::GrowList;
using platform::Vec2;

struct Counted {
    explicit Counted(int& d) : destroyed(d) {}
    ~Counted() { ++destroyed; }
    int& destroyed;
};

TEST(GrowListTest, RemoveValueTakesTheSameObjectNotAnEqualOne) {
    int a = 1, b = 1, c = 2;
    GrowList<int*> list;
    for (int* p : {&a, &b, &c, &b}) {
        list.add(p);
    }
    // The pointer &b is in the list twice, and a holds an equal number: the first &b goes, leaving
    // a, c, b.
    EXPECT_TRUE(list.removeValue(&b));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.get(0), &a);
    EXPECT_EQ(list.get(1), &c);
    EXPECT_EQ(list.get(2), &b);
    EXPECT_FALSE(list.removeValue(nullptr));
    list.removeIndex(0);
    EXPECT_EQ(list.get(0), &c);
    EXPECT_TRUE(list.contains(&b));
    EXPECT_FALSE(list.contains(&a));
    EXPECT_THROW(list.get(2), std::out_of_range);
    EXPECT_THROW(list.removeIndex(-1), std::out_of_range);
}

TEST(GrowListTest, OwnedMembersRemovedGoAtFrameEndClearedGoAtOnce) {
    int destroyed = 0;
    GrowList<std::unique_ptr<Counted>> list;
    for (int i = 0; i < 4; ++i) {
        list.add(std::make_unique<Counted>(destroyed));
    }
    Counted* second = list.get(1).get();
    list.removeValue(second);
    list.removeIndex(0);
    EXPECT_EQ(list.size(), 2);
    // Two of the four are out of the list but still alive, so a pointer such as `second` stays
    // valid until collectRetired. Clearing then destroys the other two, making 4.
    EXPECT_EQ(destroyed, 0);
    platform::collectRetired();
    EXPECT_EQ(destroyed, 2);
    list.clear();
    EXPECT_EQ(destroyed, 4);
    EXPECT_TRUE(list.isEmpty());
}

TEST(Vec2Test, Arithmetic) {
    Vec2 a(1, 2);
    Vec2 copy = Vec2::fromVec2(a);
    copy += {0.5f, -1};
    EXPECT_EQ(copy, Vec2(1.5f, 1));
    EXPECT_EQ(a * 2 - Vec2(1, 1), Vec2(1, 3));
    EXPECT_EQ(a, Vec2(1, 2));
}

TEST(RandomTest, SeededSequenceRepeatsAndStaysInUnitRange) {
    platform::seedRandom(42);
    std::vector<float> first;
    for (int i = 0; i < 1000; ++i) {
        first.push_back(platform::randomUnit());
    }
    platform::seedRandom(42);
    std::set<float> distinct;
    for (int i = 0; i < 1000; ++i) {
        const float v = platform::randomUnit();
        EXPECT_EQ(v, first[static_cast<std::size_t>(i)]);
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
        distinct.insert(v);
    }
    // Allows for a few repeats among 1000 floats, but not for a generator stuck on a small set of
    // values.
    EXPECT_GT(distinct.size(), 990u);
}

}  // namespace
