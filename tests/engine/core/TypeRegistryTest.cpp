// Content names types by full or short name; lookups run on loader threads while types may still
// be registering.
#include "engine/core/TypeInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <string>
#include <thread>

#include "engine/core/Component.h"

namespace {

using engine::TypeInfo;
using engine::TypeRegistry;

// Types made here live for the whole process, as registered types do.
const TypeInfo& MakeType(const std::string& full, const std::string& shortName) {
    static std::deque<TypeInfo> kept;
    return kept.emplace_back(full, shortName, &engine::Component::StaticType());
}

TEST(TypeRegistry, EveryNameStaysFoundWhileTheTableGrows) {
    std::vector<const TypeInfo*> made;
    for (int i = 0; i < 3000; ++i) {
        const TypeInfo& t = MakeType("Test.Grow.Type" + std::to_string(i), "GrowType" + std::to_string(i));
        TypeRegistry::Add(t);
        made.push_back(&t);
    }
    for (int i = 0; i < 3000; ++i) {
        EXPECT_EQ(TypeRegistry::Find("Test.Grow.Type" + std::to_string(i)), made[i]) << i;
        EXPECT_EQ(TypeRegistry::Find("GrowType" + std::to_string(i)), made[i]) << i;
    }
    EXPECT_EQ(TypeRegistry::Find("Test.Grow.Type3000"), nullptr);
    EXPECT_EQ(TypeRegistry::Find(""), nullptr);
    EXPECT_EQ(TypeRegistry::Find("engine.Component"), &engine::Component::StaticType());
}

TEST(TypeRegistry, AFullNameGoesToTheLaterTypeAndAShortNameStaysWithTheFirst) {
    const TypeInfo& first = MakeType("Test.Shared.Widget", "SharedWidget");
    const TypeInfo& other = MakeType("Test.Other.Widget", "SharedWidget");
    const TypeInfo& again = MakeType("Test.Shared.Widget", "SharedWidgetAgain");
    TypeRegistry::Add(first);
    TypeRegistry::Add(other);
    EXPECT_EQ(TypeRegistry::Find("SharedWidget"), &first);
    EXPECT_EQ(TypeRegistry::Find("Test.Other.Widget"), &other);
    TypeRegistry::Add(again);
    EXPECT_EQ(TypeRegistry::Find("Test.Shared.Widget"), &again);
    EXPECT_EQ(TypeRegistry::Find("SharedWidget"), &first);
}

// Readers never see a half-made entry or lose an old name while another thread registers
// enough types to grow the table several times.
TEST(TypeRegistry, LookupsDuringRegistrationSeeOldNamesAndNeverATornEntry) {
    const TypeInfo& known = MakeType("Test.Race.Known", "RaceKnown");
    TypeRegistry::Add(known);
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::thread reader([&] {
        while (!done.load()) {
            if (TypeRegistry::Find("RaceKnown") != &known) ++wrong;
            if (const TypeInfo* t = TypeRegistry::Find("Test.Race.Type7"))
                if (t->ShortName() != "RaceType7") ++wrong;
        }
    });
    for (int i = 0; i < 5000; ++i)
        TypeRegistry::Add(MakeType("Test.Race.Type" + std::to_string(i), "RaceType" + std::to_string(i)));
    done = true;
    reader.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
