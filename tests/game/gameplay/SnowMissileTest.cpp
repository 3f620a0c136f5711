/*
 * Checks how long a missile flies and when it reports its arrival. Despite its name, moveDuration
 * acts as a speed: the expected times equal distance / (10 * moveDuration), so 500 at 25 takes 2
 * seconds and 500 at 50 takes 1.
 */
#include "game/gameplay/SnowMissile.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/CaseName.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

struct FlightCase {
    float distance;
    float moveDuration;
    float seconds;
};

void PrintTo(const FlightCase& c, std::ostream* os) { *os << "distance " << c.distance << " move " << c.moveDuration; }

class MissileFlight : public ::testing::TestWithParam<FlightCase> {
protected:
    TestWorld world;
};

TEST_P(MissileFlight, FlightTimeGrowsWithDistanceAndShrinksWithTheFactor) {
    const FlightCase c = GetParam();
    auto* missile = GameObject::Create("Missile")->AddComponent<SnowMissile>();
    missile->moveDuration = c.moveDuration;
    int arrivals = 0;
    missile->MoveToPoint({c.distance, 0, 0}, [&arrivals] { ++arrivals; });
    // With no distance or a zero factor there is no flight: the callback has already run inside
    // MoveToPoint, before any frame.
    if (c.seconds == 0) {
        EXPECT_EQ(arrivals, 1) << "arrives at once";
    } else {
        // The arrival must fall within 0.05 seconds either side of the expected time, and must be
        // reported once only.
        world.RunFor(c.seconds - 0.05);
        EXPECT_EQ(arrivals, 0);
        world.RunFor(0.1);
        EXPECT_EQ(arrivals, 1);
    }
    EXPECT_FLOAT_EQ(missile->transform()->position().x, c.distance);
}

INSTANTIATE_TEST_SUITE_P(SnowMissile, MissileFlight,
                         ::testing::Values(FlightCase{500, 25, 2}, FlightCase{250, 25, 1}, FlightCase{500, 50, 1},
                                           FlightCase{500, 0, 0}, FlightCase{0, 25, 0}),
                         lumora_test::PrintedName());

TEST(SnowMissile, AFlightWithoutCompletionStopsAtItsEnd) {
    TestWorld world;
    auto* missile = GameObject::Create("Missile")->AddComponent<SnowMissile>();
    missile->moveDuration = 25;
    // The empty callback must not be called at the end. The path is about 269 long, so at 25 it
    // takes about 1.08 seconds, within the 1.2 run below.
    missile->MoveToPoint({250, 100, 0}, {});
    world.RunFor(1.2);
    EXPECT_FLOAT_EQ(missile->transform()->position().y, 100);
}

}  // namespace
