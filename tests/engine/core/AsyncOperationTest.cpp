#include "engine/core/AsyncOperation.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/testing/TestWorld.h"

namespace {

using engine::LogLevel;

// An operation whose every Advance throws what it is told to, counting the calls.
class ThrowingOperation final : public engine::AsyncOperation {
public:
    explicit ThrowingOperation(int kind) : kind_(kind) {}
    int advances = 0;
    std::string abandonedWith;
    bool Advance() override {
        ++advances;
        if (kind_ == 0) throw std::bad_alloc();
        if (kind_ == 1) throw std::runtime_error("the file vanished");
        throw 7;
    }

protected:
    void Abandon(const std::string& error) override {
        abandonedWith = error;
        AsyncOperation::Abandon(error);
    }

private:
    int kind_;
};

struct ThrowCase {
    const char* name;
    int kind;
    const char* error;
};
void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

class AsyncOperationThrow : public ::testing::TestWithParam<ThrowCase> {
protected:
    engine::testing::TestWorld world;
};

// An operation that throws (out of memory on a runaway file, say) would otherwise be advanced,
// and throw, on every frame for ever: it ends failed, once, with its error.
TEST_P(AsyncOperationThrow, EndsOnceWithTheErrorAndIsNotAdvancedAgain) {
    auto op = std::make_shared<ThrowingOperation>(GetParam().kind);
    int completions = 0;
    op->completed.Add([&](engine::AsyncOperation&) { ++completions; });
    world.runtime().RegisterOperation(op);
    world.StepFrames(5);
    EXPECT_EQ(op->advances, 1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(op->abandonedWith, GetParam().error);
    EXPECT_EQ(world.log().Count(LogLevel::Exception, "An asynchronous operation threw"), 1);
    EXPECT_TRUE(world.log().Contains(LogLevel::Exception, GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(Table, AsyncOperationThrow,
                         ::testing::Values(ThrowCase{"OutOfMemory", 0, "std::bad_alloc"},
                                           ThrowCase{"StandardError", 1, "the file vanished"},
                                           ThrowCase{"AnythingElse", 2, "an unknown error"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
