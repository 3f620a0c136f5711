/*
 * Checks that a group disposes its items exactly once, whether the trigger is an explicit call, an
 * item's own callback or the end of the group's scope.
 */
#include "engine/rx/CompositeDisposable.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

TEST(CompositeDisposable, DisposesEveryItemOnceAndLateItemsAtOnce) {
    int a = 0, b = 0, late = 0;
    CompositeDisposable group;
    group.Add(Disposable::Create([&a] { ++a; }));
    group.Add(Disposable::Create([&b] { ++b; }));
    group.Dispose();
    group.Dispose();
    group.Add(Disposable::Create([&late] { ++late; }));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(late, 1);
    EXPECT_TRUE(group.IsDisposed());
}

TEST(CompositeDisposable, ItemMayDisposeOrGrowItsGroupWhileBeingDisposed) {
    auto group = std::make_shared<CompositeDisposable>();
    int added = 0;
    // The action shares ownership of the group that stores it, so the nested Dispose and Add act
    // on a live object.
    group->Add(Disposable::Create([group, &added] {
        group->Dispose();
        group->Add(Disposable::Create([&added] { ++added; }));
    }));
    // The group now also holds a handle to itself, so disposing it must not recurse without end.
    group->Add(Disposable(group));
    group->Dispose();
    EXPECT_EQ(added, 1);
}

TEST(CompositeDisposable, GoingOutOfScopeDisposesItsItems) {
    int runs = 0;
    { CompositeDisposable group; group.Add(Disposable::Create([&runs] { ++runs; })); }
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace engine
