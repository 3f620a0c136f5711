/*
 * Looks up zoom entries by layer count: an empty list or unknown count gives null, and of two
 * entries for 2 the first, 300, wins over 999.
 */
#include "game/gameplay/ConfigSizeZoom.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigSizeZoom, FindsTheFirstEntryForALayerCountAndNothingOtherwise) {
    ConfigSizeZoom config;
    EXPECT_EQ(config.GetZoomSizeConfig(2), nullptr);
    config.zoomSizeConfigs = {{2, 300}, {3, 1200}, {2, 999}};
    ASSERT_NE(config.GetZoomSizeConfig(2), nullptr);
    EXPECT_EQ(config.GetZoomSizeConfig(2)->zoomSizeValue, 300);
    EXPECT_EQ(config.GetZoomSizeConfig(5), nullptr);
}

}  // namespace
