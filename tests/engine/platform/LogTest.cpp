/*
 * Checks that log calls reach the current sink as entries with the right level, message and
 * context, and that sinks can be nested, replaced and silenced. The sink and the on/off switch are
 * shared by all callers, so whatever changes them must put them back: a LogCapture does so when
 * its scope ends, and the tests do it by hand for the switch and a custom sink.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/CaseName.h"

namespace engine {
namespace {

struct LevelCase {
    // Default arguments are not part of a function pointer's type, so a call through this member
    // must pass the context explicitly, here as null.
    void (*write)(std::string_view, const Object*);
    LogLevel level;
    const char* name;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class LogLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LogLevels, EachCallWritesOneEntryAtItsLevel) {
    const LevelCase& c = GetParam();
    testing::TestWorld world;
    c.write("the message", nullptr);
    auto entries = world.log().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, c.level);
    EXPECT_EQ(entries[0].message, "the message");
    EXPECT_EQ(entries[0].contextId, 0);
    EXPECT_EQ(entries[0].contextText, "");
    EXPECT_STREQ(Log::LevelName(c.level), c.name);
    // Count matches part of a message: "message" finds "the message".
    EXPECT_EQ(world.log().Count(c.level, "message"), 1);
}

INSTANTIATE_TEST_SUITE_P(All, LogLevels,
                         ::testing::Values(LevelCase{&Log::Info, LogLevel::Info, "info"},
                                           LevelCase{&Log::Warning, LogLevel::Warning, "warning"},
                                           LevelCase{&Log::Error, LogLevel::Error, "error"},
                                           LevelCase{&Log::Exception, LogLevel::Exception, "exception"}),
                         lumora_test::PrintedName());

TEST(Log, AnEntryCarriesItsContextObject) {
    testing::TestWorld world;
    GameObject* chest = GameObject::Create("Chest");
    Log::Warning("locked", chest);
    auto entries = world.log().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].contextId, chest->GetInstanceID());
    EXPECT_EQ(entries[0].contextText, "Chest (engine.GameObject)");
}

TEST(Log, TheGlobalSwitchSilencesEveryLevel) {
    testing::TestWorld world;
    GameObject* chest = GameObject::Create("Chest");
    Log::SetEnabled(false);
    EXPECT_FALSE(Log::IsEnabled());
    Log::Info("a");
    Log::Warning("b", chest);
    Log::Error("c");
    Log::Exception("d");
    // Write takes the level as an argument and obeys the same switch as the named calls.
    Log::Write(LogLevel::Error, "e");
    EXPECT_EQ(world.log().Entries().size(), 0u);

    Log::SetEnabled(true);
    Log::Error("back");
    // Entries written while the log was off are dropped and not held back, so only "back" arrives.
    EXPECT_EQ(world.log().Entries().size(), 1u);
}

TEST(Log, ACaptureRestoresThePreviousSinkWhenItGoes) {
    testing::TestWorld world;
    {
        LogCapture inner;
        Log::Info("to the inner capture");
        EXPECT_TRUE(inner.Contains("to the inner capture"));
        {
            LogCapture innermost;
            Log::Info("to the innermost capture");
            EXPECT_TRUE(innermost.Contains("innermost"));
        }
        Log::Info("to the inner capture again");
        EXPECT_FALSE(inner.Contains("innermost"));
        EXPECT_TRUE(inner.Contains("again"));
    }
    // All the messages written in the scopes above contain "capture", so this one check covers
    // every one of them.
    EXPECT_FALSE(world.log().Contains("capture"));
    Log::Info("to the world");
    EXPECT_EQ(world.log().Messages(LogLevel::Info), std::vector<std::string>{"to the world"});

    std::vector<std::string> seen;
    // The returned sink is kept so that it can be moved back below. The lambda refers to a local
    // vector and must not stay installed after the test.
    Log::Sink previous = Log::SetSink([&](const LogEntry& e) { seen.push_back(e.message); });
    {
        LogCapture capture;
        Log::Error("captured");
    }
    Log::Error("to the custom sink");
    EXPECT_EQ(seen, std::vector<std::string>{"to the custom sink"});
    Log::SetSink(std::move(previous));
}

}  // namespace
}  // namespace engine
