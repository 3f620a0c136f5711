/*
 * Checks when two delegates count as equal and what a call does once its target is gone. A plain
 * struct and free functions serve the equality table, while an engine component is needed for the
 * case of a destroyed target.
 */
#include "game/framework/Delegate.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/testing/TestWorld.h"

using Quenby::Delegate;

namespace {

struct Panel {
    int shown = 0;
    void Show(int n) { shown += n; }
    void Hide(int) {}
};
void Free(int) {}
void OtherFree(int) {}

class Badge : public engine::MonoBehaviour {
    LUMORA_OBJECT(Badge, engine::MonoBehaviour)
public:
    // Static, so the count can still be read after the badge is destroyed.
    static inline int calls = 0;
    void Ping(int) { ++calls; }
};
LUMORA_DEFINE_TYPE(Badge, "LumoraTest.Badge") {}

TEST(Delegate, EqualityFollowsTargetAndMethod) {
    Panel a, b;
    using D = Delegate<int>;
    // Equality goes by the wrapped callback: copies of this delegate match, but a second From with
    // an identical-looking lambda doesn't.
    auto lambda = D::From([](int) {});
    struct Case {
        D left, right;
        bool equal;
    } cases[] = {
        {D::Bind(&a, &Panel::Show), D::Bind(&a, &Panel::Show), true},
        {D::Bind(&a, &Panel::Show), D::Bind(&b, &Panel::Show), false},
        {D::Bind(&a, &Panel::Show), D::Bind(&a, &Panel::Hide), false},
        {D::Bind(&Free), D::Bind(&Free), true},
        {D::Bind(&Free), D::Bind(&OtherFree), false},
        {lambda, lambda, true},
        {lambda, D::From([](int) {}), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.left == c.right, c.equal);
    D::Bind(&a, &Panel::Show)(3);
    EXPECT_EQ(a.shown, 3);
}

TEST(Delegate, CallbackOnADestroyedObjectDoesNothing) {
    engine::testing::TestWorld world;
    auto* badge = engine::GameObject::Create("Badge")->AddComponent<Badge>();
    auto d = Delegate<int>::Bind(badge, &Badge::Ping);
    Badge::calls = 0;
    d(1);
    engine::Object::Destroy(badge->gameObject());
    // Destruction is complete after this step, so the next call is skipped and the count stays at
    // 1.
    world.Step();
    EXPECT_FALSE(d.IsAlive());
    d(1);
    EXPECT_EQ(Badge::calls, 1);
    // Binding a null target gives an empty delegate that tests as false.
    EXPECT_FALSE(Delegate<int>::Bind(static_cast<Panel*>(nullptr), &Panel::Show));
}

}  // namespace
