/*
 * Checks how an engine callback is compared, guarded and stored. Each test binds a method, a free
 * function or a lambda, then looks at equality, at calls made after the target is destroyed, or at
 * heap use. Calls are observed through plain counters, so a skipped call shows up as a number that
 * did not move. The tests with a component need a live TestWorld before the object is created, and
 * an ordinary destroy takes effect only once that world steps.
 */
#include "engine/core/Callback.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/AllocationCounter.h"

using engine::Callback;

namespace {

struct Panel {
    int shown = 0;
    void Show(int n) { shown += n; }
    void Hide(int) {}
};
// Not reset by any test: the exact total of 2 expected below holds only while nothing else in the
// process has called Free.
int freeTotal = 0;
void Free(int n) { freeTotal += n; }
void OtherFree(int) {}

class Badge : public engine::MonoBehaviour {
    LUMORA_OBJECT(Badge, engine::MonoBehaviour)
public:
    // Static, so the count can still be read after the badge itself is gone. Each test that uses
    // it sets it to 0 first.
    static inline int calls = 0;
    void Ping(int) { ++calls; }
};
LUMORA_DEFINE_TYPE(Badge, "LumoraTest.Badge") {}

TEST(Callback, EqualityFollowsTargetAndMethod) {
    Panel a, b;
    using D = Callback<int>;
    // Kept in a variable because a lambda's identity comes from the callback made from it: copies
    // of this one compare equal, while a second From with the same body does not.
    auto lambda = D::From([](int) {});
    struct Case {
        const char* name;
        D left, right;
        bool equal;
    } cases[] = {
        {"SameObjectSameMethod", D::Bind(&a, &Panel::Show), D::Bind(&a, &Panel::Show), true},
        {"OtherObject", D::Bind(&a, &Panel::Show), D::Bind(&b, &Panel::Show), false},
        {"OtherMethod", D::Bind(&a, &Panel::Show), D::Bind(&a, &Panel::Hide), false},
        {"SameFunction", D::Bind(&Free), D::Bind(&Free), true},
        {"OtherFunction", D::Bind(&Free), D::Bind(&OtherFree), false},
        {"CopyOfALambda", lambda, lambda, true},
        {"AnotherLambda", lambda, D::From([](int) {}), false},
        {"FunctionAgainstLambda", D::Bind(&Free), lambda, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.left == c.right, c.equal) << c.name;
    D::Bind(&a, &Panel::Show)(3);
    EXPECT_EQ(a.shown, 3);
    D::Bind(&Free)(2);
    EXPECT_EQ(freeTotal, 2);
}

TEST(Callback, CallbackOnADestroyedObjectDoesNothing) {
    engine::testing::TestWorld world;
    auto* badge = engine::GameObject::Create("Badge")->AddComponent<Badge>();
    auto d = Callback<int>::Bind(badge, &Badge::Ping);
    Badge::calls = 0;
    d(1);
    engine::Object::Destroy(badge->gameObject());
    // Destroy only schedules the teardown; the step carries it out, and the callback goes dead
    // from then on.
    world.Step();
    EXPECT_FALSE(d.IsAlive());
    d(1);
    EXPECT_EQ(Badge::calls, 1);
    // Binding to a null object gives an empty callback that tests false.
    EXPECT_FALSE(Callback<int>::Bind(static_cast<Panel*>(nullptr), &Panel::Show));
}

// A list that stores callbacks of several argument types as one type still finds each one by
// the callback it was added with, and still skips a destroyed target.
TEST(Callback, AdaptedCallbackKeepsIdentityAndGuard) {
    engine::testing::TestWorld world;
    auto* badge = engine::GameObject::Create("Badge")->AddComponent<Badge>();
    auto bound = Callback<int>::Bind(badge, &Badge::Ping);
    // The adapter captures its own copy of the bound callback, while key and target are taken from
    // the first argument.
    auto erased = Callback<const void*>::Adapt(bound, [bound](const void* p) { bound(*static_cast<const int*>(p)); });
    auto other = Callback<const void*>::Adapt(Callback<int>::From([](int) {}), [](const void*) {});
    EXPECT_EQ(erased.Key(), Callback<int>::Bind(badge, &Badge::Ping).Key());
    EXPECT_FALSE(erased.Key() == other.Key());
    EXPECT_EQ(erased.Target(), badge);
    EXPECT_FALSE(Callback<const void*>::Adapt(Callback<int>{}, [](const void*) {})) << "nothing to adapt";

    Badge::calls = 0;
    int value = 1;
    erased(&value);
    engine::Object::DestroyImmediate(badge->gameObject());
    EXPECT_FALSE(erased.IsAlive());
    erased(&value);
    EXPECT_EQ(Badge::calls, 1);
}

// Components build a callback again each time they remove one, so binding, comparing and
// calling a bound method must cost no heap allocation.
TEST(Callback, BoundMethodsAllocateNothing) {
    engine::testing::TestWorld world;
    auto* badge = engine::GameObject::Create("Badge")->AddComponent<Badge>();
    Panel panel;
    Badge::calls = 0;
    // Created after the world, the object and the component, so their allocations stay out of the
    // count.
    lumora_test::AllocationCounter allocations;
    auto onBadge = Callback<int>::Bind(badge, &Badge::Ping);
    auto onPanel = Callback<int>::Bind(&panel, &Panel::Show);
    auto onFree = Callback<int>::Bind(&Free);
    // Held in a bool and asserted after the count is read, so no assertion runs inside the
    // measured stretch.
    bool same = onBadge == Callback<int>::Bind(badge, &Badge::Ping) && !(onPanel == onFree);
    onBadge(1);
    onPanel(1);
    auto copy = onBadge;
    copy(1);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_TRUE(same);
    // One call through onBadge and one through its copy; onPanel adds to the panel instead.
    EXPECT_EQ(Badge::calls, 2);
}

}  // namespace
