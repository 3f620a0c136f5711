/*
 * Checks that a hand marker on a zoomable picture sits on its target item, swaps between two child
 * hands as the zoom changes, and keeps its size on screen. Item and hand are children of the
 * picture, so both scale with it. A test gives the hand its item first, then changes a transform
 * and steps the world before it reads the hand.
 */
#include "game/gameplay/ZoomHand.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/LevelManager.h"

namespace {

using engine::GameObject;

class ZoomHandTest : public ::testing::Test {
protected:
    ZoomHandTest() {
        picture = GameObject::CreateUI("Picture");
        GameObject* itemObject = GameObject::CreateUI("Item", picture->transform());
        itemObject->transform()->SetLocalPosition({120, -80, 0});
        itemObject->AddComponent<engine::Button>();
        item = itemObject->AddComponent<ItemFind>();
        item->zoomValueAllowSeeItem = 4.5f;  // tappable from a picture scale of 1.5

        GameObject* handObject = GameObject::CreateUI("Hand", picture->transform());
        // The hand stays inactive while its component and child hands are attached; SetTargetItem
        // turns it on.
        handObject->SetActive(false);
        hand = handObject->AddComponent<ZoomHand>();
        hand->handZoom = GameObject::CreateUI("Zoom", handObject->transform());
        hand->handPickItem = GameObject::CreateUI("Pick", handObject->transform());
    }

    void ZoomTo(float zoom) {
        // The zoom view writes its scale with z at 0.
        picture->transform()->SetLocalScale({zoom, zoom, 0});
        world.Step();
    }
    // The hand's size on screen: its own scale times the picture's.
    float ScreenScale() const { return hand->transform()->localScale().x * picture->transform()->localScale().x; }

    engine::testing::TestWorld world;
    GameObject* picture = nullptr;
    engine::Ref<ItemFind> item;
    engine::Ref<ZoomHand> hand;
};

TEST_F(ZoomHandTest, SwitchesHandsAtTheTappableZoomAndKeepsItsScreenSize) {
    hand->SetTargetItem(item.Get());
    EXPECT_TRUE(hand->gameObject()->activeSelf());
    EXPECT_EQ(hand->Item(), item.Get());

    struct Case {
        float zoom;
        bool pick;
    };
    float screenScale = 0;
    // 1.49 and 1.5 pin the switch as inclusive at 1.5, and the final 1.2 shows that zooming out
    // switches back.
    for (Case c : {Case{1.0f, false}, Case{1.49f, false}, Case{1.5f, true}, Case{3.0f, true}, Case{1.2f, false}}) {
        SCOPED_TRACE(c.zoom);
        ZoomTo(c.zoom);
        EXPECT_EQ(hand->handPickItem->activeSelf(), c.pick);
        EXPECT_EQ(hand->handZoom->activeSelf(), !c.pick);
        // The first zoom sets the reference size, so at 3.0 the hand's own scale has to be a third
        // of what it was at 1.0.
        if (screenScale == 0) screenScale = ScreenScale();
        EXPECT_NEAR(ScreenScale(), screenScale, 1e-5f);
        EXPECT_NEAR((hand->transform()->position() - item->transform()->position()).magnitude(), 0, 1e-3f);
    }
}

TEST_F(ZoomHandTest, FollowsItsItemAndToleratesAFlatPicture) {
    hand->SetTargetItem(item.Get());
    item->transform()->SetLocalPosition({-300, 40, 0});
    world.Step();
    EXPECT_NEAR((hand->transform()->position() - item->transform()->position()).magnitude(), 0, 1e-3f);

    const engine::Vector3 before = hand->transform()->localScale();
    // No hand scale can restore the screen size at zero zoom, so the hand must keep its last one
    // instead of dividing by zero.
    ZoomTo(0);
    EXPECT_EQ(hand->transform()->localScale(), before);
}

}  // namespace
