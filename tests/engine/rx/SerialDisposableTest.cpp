/*
 * Checks a slot that holds one disposable at a time: replacing the item, disposing the slot or
 * leaving its scope disposes what it holds, and an item set after disposal is disposed at once.
 */
#include "engine/rx/SerialDisposable.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SerialDisposable, SettingANewItemDisposesTheOneItReplaces) {
    int first = 0, second = 0, late = 0;
    {
        SerialDisposable slot;
        slot.SetDisposable(Disposable::Create([&first] { ++first; }));
        slot.SetDisposable(Disposable::Create([&second] { ++second; }));
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 0);
        EXPECT_FALSE(slot.disposable().IsDisposed());

        slot.Dispose();
        slot.Dispose();
        EXPECT_EQ(second, 1);
        slot.SetDisposable(Disposable::Create([&late] { ++late; }));
        EXPECT_EQ(late, 1);
    }
    // The slot's destructor has run by now, and a sum of 3 shows that it disposed nothing twice.
    EXPECT_EQ(first + second + late, 3);
}

TEST(SerialDisposable, GoingOutOfScopeDisposesWhatItHolds) {
    int runs = 0;
    { SerialDisposable slot; slot.SetDisposable(Disposable::Create([&runs] { ++runs; })); }
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace engine
