/*
 * Checks how PreferencesStore keeps typed values in memory and moves them to and from one JSON
 * file. The plain tests cover round trips, type rules and refused text; the parameterised ones
 * feed Load damaged files and make Save fail, then check that the store can still be used. The
 * last two put the file under strain, with two threads saving while a third reads, and with a
 * child process killed in the middle of its work. Fixtures take the path from a TestWorld, whose
 * log is also where the expected errors are looked up.
 */
#include "engine/platform/PreferencesStore.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <fstream>
#include <limits>
#include <random>
#include <atomic>
#include <thread>
#include <sstream>
#include <string>

#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A file that cannot be opened also gives an empty
// string, so a caller expecting empty content has to check that the file exists first.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes by length, so NUL bytes inside the text survive, and replaces earlier content. The stream
// closes on return, so a Load that follows sees the whole text.
void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

class PreferencesStoreTest : public ::testing::Test {
protected:
    testing::TestWorld world;
    // Depends on world being constructed first, so the order of these two members matters.
    fs::path file = world.dataFolder() / "prefs.json";
};

TEST_F(PreferencesStoreTest, ValuesRoundTripThroughTheFile) {
    const std::string awkwardKey = "say \"hi\"\n\tto {all} \\ \xC3\xA9t\xC3\xA9 \xF0\x9F\x8C\x9F";
    // The explicit length of 23 carries the text past its embedded NUL; built from the bare
    // literal, the string would end after 19 characters and the NUL would go untested.
    const std::string awkwardText = std::string("line one\nline \"two\"\0nul", 23) + " \xE6\x98\x9F";
    {
        PreferencesStore store(file);
        EXPECT_EQ(store.Load(), PreferencesStore::LoadResult::NoFile);
        store.SetInt("level", 42);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetFloat("volume", 0.1f);
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("huge", -std::numeric_limits<float>::max());
        // JSON has no number for NaN or infinity, so these two check that the store has its own
        // way to write them. NaN never equals itself, which is why it is read back through isnan.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("inf", std::numeric_limits<float>::infinity());
        store.SetString("name", "Ada");
        store.SetString("empty", "");
        store.SetString(awkwardKey, awkwardText);
        store.SetString("", "empty key");
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore store(file);
    ASSERT_EQ(store.Load(), PreferencesStore::LoadResult::Loaded);
    EXPECT_EQ(store.GetInt("level"), 42);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetFloat("huge"), -std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_EQ(store.GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetString("name"), "Ada");
    EXPECT_TRUE(store.HasKey("empty"));
    // The default differs from the stored value, so an empty string that was saved can be told
    // from a key that is missing.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString(awkwardKey), awkwardText);
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_EQ(world.log().Entries().size(), 0u);
}

// A value is read only by the getter of the type it was set with; nothing is converted. The string
// "7" read as an int gives the default -1, not 7.
TEST_F(PreferencesStoreTest, MissingKeysAndWrongTypesReadAsTheDefault) {
    PreferencesStore store(file);
    store.SetInt("int", 5);
    store.SetFloat("float", 2.5f);
    store.SetString("string", "7");

    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetInt("missing", -1), -1);

    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetInt("string", -1), -1);
    EXPECT_EQ(store.GetFloat("int", -1), -1.0f);
    EXPECT_EQ(store.GetFloat("string", -1), -1.0f);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetString("float", "d"), "d");

    // Setting another type replaces the value, type and all.
    store.SetString("int", "now text");
    EXPECT_EQ(store.GetInt("int", -1), -1);
    EXPECT_EQ(store.GetString("int"), "now text");
}

TEST_F(PreferencesStoreTest, HasKeyDeleteKeyAndDeleteAll) {
    PreferencesStore store(file);
    store.SetInt("a", 1);
    store.SetFloat("b", 2);
    store.SetString("c", "3");
    EXPECT_TRUE(store.HasKey("a"));
    // Keys are case-sensitive.
    EXPECT_FALSE(store.HasKey("A"));

    store.DeleteKey("a");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
    EXPECT_TRUE(store.HasKey("b"));

    // Puts "b" and "c" on disk first, so the save after DeleteAll has something to remove. Without
    // it the reread would find them absent in any case.
    ASSERT_TRUE(store.Save());
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    ASSERT_TRUE(store.Save());

    PreferencesStore reread(file);
    ASSERT_EQ(reread.Load(), PreferencesStore::LoadResult::Loaded);
    EXPECT_FALSE(reread.HasKey("b"));
    EXPECT_FALSE(reread.HasKey("c"));
}

TEST_F(PreferencesStoreTest, ValuesStayInMemoryUntilSaved) {
    PreferencesStore store(file);
    store.SetInt("coins", 10);
    EXPECT_FALSE(fs::exists(file));

    ASSERT_TRUE(store.Save());
    // Changed after the save, so the file still has coins at 10 while memory has 20 and an extra
    // key. The two Loads below must both bring back the saved state.
    store.SetInt("coins", 20);
    store.SetString("late", "x");

    PreferencesStore other(file);
    ASSERT_EQ(other.Load(), PreferencesStore::LoadResult::Loaded);
    EXPECT_EQ(other.GetInt("coins"), 10);
    EXPECT_FALSE(other.HasKey("late"));

    // Load replaces what is in memory with what is on disk.
    ASSERT_EQ(store.Load(), PreferencesStore::LoadResult::Loaded);
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_FALSE(store.HasKey("late"));
}

TEST_F(PreferencesStoreTest, TextThatIsNotUtf8IsRefusedAndLosesNothing) {
    PreferencesStore store(file);
    store.SetString("name", "Ada");
    store.SetString("name", "\xC3");          // cut short
    store.SetString("name", "\xED\xA0\x80");  // a lone surrogate
    store.SetString("name", "\xC0\xAF");      // overlong
    store.SetInt("\xFF", 1);
    // Three bad values and one bad key, each logged once. The earlier "Ada" stays because a
    // refused SetString does not touch the stored value.
    EXPECT_EQ(world.log().Count(LogLevel::Error, "not valid UTF-8"), 4);
    EXPECT_EQ(store.GetString("name"), "Ada");
    EXPECT_FALSE(store.HasKey("\xFF"));
    EXPECT_TRUE(store.Save());
}

TEST_F(PreferencesStoreTest, AFailedSaveIsLoggedAndKeepsTheValues) {
    // A plain file takes the place of the parent folder, so nothing can be created beneath it.
    WriteText(world.dataFolder() / "not-a-folder", "x");
    PreferencesStore store(world.dataFolder() / "not-a-folder" / "prefs.json");
    store.SetInt("coins", 10);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Could not save preferences"));
    EXPECT_EQ(store.GetInt("coins"), 10);
}

struct CorruptCase {
    const char* name;
    // A std::string and not a char pointer, because one case begins with a NUL byte and would
    // otherwise be read as empty.
    std::string content;
    const char* reason;  // part of the logged reason
};

void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class PreferencesStoreCorrupt : public ::testing::TestWithParam<CorruptCase> {
protected:
    testing::TestWorld world;
    fs::path file = world.dataFolder() / "prefs.json";
};

// Follows one store path through damage, recovery and a second damage. The copy set aside must
// match the original byte for byte, so that nothing the player had is lost.
TEST_P(PreferencesStoreCorrupt, IsMovedAsideAndLoggedAndTheStoreStartsEmpty) {
    const CorruptCase& c = GetParam();
    WriteText(file, c.content);

    PreferencesStore store(file);
    EXPECT_EQ(store.Load(), PreferencesStore::LoadResult::MovedAside);

    EXPECT_FALSE(fs::exists(file));
    // Needed before the comparison: in the Empty case a missing copy would read as "" too and
    // match.
    ASSERT_TRUE(fs::exists(file.string() + ".corrupt"));
    EXPECT_EQ(ReadText(file.string() + ".corrupt"), c.content);
    auto errors = world.log().Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("prefs.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins", 3), 3);

    // The game carries on: new values save over the gap, and a second bad file does not
    // overwrite the first one set aside.
    store.SetInt("coins", 5);
    ASSERT_TRUE(store.Save());
    PreferencesStore reread(file);
    ASSERT_EQ(reread.Load(), PreferencesStore::LoadResult::Loaded);
    EXPECT_EQ(reread.GetInt("coins"), 5);

    // The name ".corrupt" is already taken by the first bad file, so this one has to go to
    // ".2.corrupt".
    WriteText(file, "{");
    EXPECT_EQ(reread.Load(), PreferencesStore::LoadResult::MovedAside);
    EXPECT_EQ(ReadText(file.string() + ".corrupt"), c.content);
    EXPECT_EQ(ReadText(file.string() + ".2.corrupt"), "{");
}

// Runs from text that is not JSON, through JSON of the wrong layout, to single values that do not
// fit their type. 4294967296 is 2^32, which would become 0 if it were cut to 32 bits, and 1e300 is
// far above the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Files, PreferencesStoreCorrupt,
    ::testing::Values(
        CorruptCase{"Empty", "", "not valid JSON"},
        CorruptCase{"TruncatedJson", R"({"version": 1, "values": {"coins": {"int": 1)", "not valid JSON"},
        CorruptCase{"BinaryGarbage", std::string("\x00\xFF\x13\x37\x89PNG\r\n", 10), "not valid JSON"},
        CorruptCase{"InvalidUtf8InAString", "{\"version\": 1, \"values\": {\"k\": {\"string\": \"\xC3\"}}}",
                    "not valid JSON"},
        CorruptCase{"TopLevelArray", R"([1, 2, 3])", "not an object"},
        CorruptCase{"NoVersion", R"({"values": {}})", "version"},
        CorruptCase{"FutureVersion", R"({"version": 2, "values": {}})", "version"},
        CorruptCase{"ValuesNotAnObject", R"({"version": 1, "values": [1]})", "\"values\""},
        CorruptCase{"BareValue", R"({"version": 1, "values": {"coins": 5}})", "coins"},
        CorruptCase{"UnknownType", R"({"version": 1, "values": {"coins": {"long": 5}}})", "coins"},
        CorruptCase{"WrongKindForType", R"({"version": 1, "values": {"coins": {"int": "5"}}})", "coins"},
        CorruptCase{"FractionalInt", R"({"version": 1, "values": {"coins": {"int": 1.5}}})", "coins"},
        CorruptCase{"IntOutOfRange", R"({"version": 1, "values": {"coins": {"int": 4294967296}}})",
                    "out of range"},
        CorruptCase{"FloatOutOfRange", R"({"version": 1, "values": {"v": {"float": 1e300}}})", "not a float"},
        CorruptCase{"TwoTypes", R"({"version": 1, "values": {"coins": {"int": 1, "string": "1"}}})", "coins"}));

// A save that cannot be made says why in the system's own words (not the "No such file" of a
// write into a folder that was never made), keeps the values, and is remembered as failed until
// a save works, so that a run can tell the player and end with a failure.
struct SaveFailureCase {
    const char* name;
    const char* reason;
};
void PrintTo(const SaveFailureCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class PreferencesSaveFailure : public PreferencesStoreTest, public ::testing::WithParamInterface<SaveFailureCase> {};

TEST_P(PreferencesSaveFailure, IsReportedWithTheRealErrorUntilASaveWorks) {
    const std::string name = GetParam().name;
    fs::path target = file;
    if (name == "FolderCannotBeMade") {
        std::ofstream(world.dataFolder() / "taken") << "a file where the folder goes";
        // "taken" is a plain file, so the folder "saves" cannot be made under it.
        target = world.dataFolder() / "taken" / "saves" / "prefs.json";
    } else {
        // A folder at the target path lets the new text be written beside it but makes the final
        // replacement fail.
        fs::create_directories(file / "in-the-way");
    }
    PreferencesStore store(target);
    store.SetInt("levelUnlockAmount", 4);
    EXPECT_FALSE(store.Save());
    EXPECT_NE(store.saveError().find(GetParam().reason), std::string::npos) << store.saveError();
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, GetParam().reason));
    EXPECT_EQ(store.GetInt("levelUnlockAmount"), 4) << "the values stay in memory";
    // Searches the whole data folder, since the two cases save into different places. A failed
    // save has to remove its own temporary file.
    std::vector<fs::path> left;
    for (auto& e : fs::recursive_directory_iterator(world.dataFolder()))
        if (e.path().filename().string().find(".tmp.") != std::string::npos) left.push_back(e.path());
    EXPECT_TRUE(left.empty()) << "no temporary is left behind";

    // Clears the obstacle, so the same store can save and must then forget its earlier error.
    if (name == "FolderCannotBeMade") fs::remove(world.dataFolder() / "taken");
    else fs::remove_all(file);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.saveError(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, PreferencesSaveFailure,
                         ::testing::Values(SaveFailureCase{"FolderCannotBeMade", "cannot create the folder"},
                                           SaveFailureCase{"FileCannotBeReplaced", "cannot replace the file: Is a directory"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesStoreTest, AnUnreadableFileIsMovedAside) {
    fs::create_directory(file);
    PreferencesStore store(file);
    EXPECT_EQ(store.Load(), PreferencesStore::LoadResult::MovedAside);
    // The folder itself is moved, not copied or deleted, which leaves the path free for the save
    // below.
    EXPECT_TRUE(fs::is_directory(file.string() + ".corrupt"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "is not a regular file (a folder)"));
    store.SetInt("coins", 1);
    EXPECT_TRUE(store.Save());
}

// Two stores on one file (two games, or a game and a tool) save at the same time while a third
// reads: every read finds one whole file from one of them, never a mix or a torn text.
TEST_F(PreferencesStoreTest, TwoSaversOfOneFileNeverTearIt) {
    // Each save gives all 200 keys the same number, who * 1000 + n. Saver 1 writes 1000 to 1059
    // and saver 2 writes 2000 to 2059, so a value belongs to exactly one save and two different
    // values in one file reveal a mix.
    constexpr int kSaves = 60;
    constexpr int kKeys = 200;
    auto saver = [&](int who) {
        PreferencesStore store(file);
        for (int n = 0; n < kSaves; ++n) {
            for (int k = 0; k < kKeys; ++k) store.SetInt("int " + std::to_string(k), who * 1000 + n);
            ASSERT_TRUE(store.Save());
        }
    };
    {
        // The file must exist before the reader starts, or a Load that finds no file would be
        // counted as torn.
        PreferencesStore first(file);
        first.SetInt("int 0", 0);
        ASSERT_TRUE(first.Save());
    }
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done) {
            PreferencesStore store(file);
            if (store.Load() != PreferencesStore::LoadResult::Loaded) {
                ++torn;
                continue;
            }
            int n = store.GetInt("int 0", -1);
            // The first file holds only "int 0" with the value 0, so the comparison is skipped for
            // it; the savers never write 0.
            for (int k = 1; k < kKeys && n != 0; ++k)
                if (store.GetInt("int " + std::to_string(k), -1) != n) {
                    ++torn;
                    break;
                }
        }
    });
    std::thread a(saver, 1), b(saver, 2);
    a.join();
    b.join();
    // Set only after both savers have been joined, so the reader keeps loading for as long as
    // saves are being made.
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
    // A Load that met torn text would have moved the file aside, so this copy would remain as
    // evidence.
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
    for (const auto& e : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "left behind: " << e.path();
}

// A child saves in a loop and is killed at random moments; each time, the file must load and
// hold one complete set of values, at least as new as the last save the child reported.
TEST_F(PreferencesStoreTest, AKilledSaveLeavesTheOldOrTheNewFile) {
    constexpr int kRounds = 200;
    constexpr int kKeys = 300;  // enough text that a torn write would show
    // The fixed seed repeats the same draws on each run, though the exact moment of the kill still
    // depends on scheduling.
    std::mt19937 rng(2024);

    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // Gives each round its own range, so round 3 counts from 3000000. A file left over from an
        // earlier round then holds a smaller number and fails the check against confirmed.
        const int base = round * 1000000;
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child never leaves this block: it is killed, or it ends through _exit, which skips
        // the destructors and exit handlers of the state it copied from the test.
        if (pid == 0) {
            ::close(fds[0]);
            // The loop below has no end of its own, so the kernel is asked to kill the child if
            // the parent goes away first.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            PreferencesStore store(file);
            (void)store.Load();
            for (int n = base;; ++n) {
                for (int k = 0; k < kKeys; ++k) store.SetInt("int " + std::to_string(k), n);
                store.SetFloat("float", static_cast<float>(n % 4096) * 0.5f);
                store.SetString("text", "value " + std::to_string(n));
                // The number is sent only once Save has returned, so whatever the parent reads was
                // already saved; -1 reports a failed save.
                int report = store.Save() ? n : -1;
                if (::write(fds[1], &report, sizeof report) != static_cast<ssize_t>(sizeof report) || report < 0)
                    _exit(1);
            }
        }
        ::close(fds[1]);

        // Wait for a few finished saves, then kill at a random point of a later one.
        int confirmed = -1;
        // Waiting for one to six reports places the kill after a varying number of saves, with at
        // least one known to be complete.
        int reads = std::uniform_int_distribution<int>(1, 6)(rng);
        for (int r = 0; r < reads; ++r) {
            pollfd p{fds[0], POLLIN, 0};
            // Waits at most 30 seconds, so a stuck child fails the test and does not block it for
            // good.
            ASSERT_EQ(poll(&p, 1, 30000), 1) << "the saving child went quiet";
            int n = 0;
            ASSERT_EQ(::read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n)) << "the child stopped";
            ASSERT_GE(n, base) << "a save failed in the child";
            confirmed = n;
        }
        // volatile stops the compiler from dropping the loop, whose random length moves the kill
        // to different points within a save.
        volatile unsigned spin = 0;
        for (int s = std::uniform_int_distribution<int>(0, 100000)(rng); s > 0; --s) spin = spin + 1;
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is gone before the file is opened, so nothing can change it during
        // the checks, and leaves no zombie behind.
        waitpid(pid, &status, 0);
        ::close(fds[0]);
        // A child that stopped by itself through _exit(1) is not counted as signalled, so it fails
        // here.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

        PreferencesStore store(file);
        ASSERT_EQ(store.Load(), PreferencesStore::LoadResult::Loaded) << "round " << round;
        int n = store.GetInt("int 0", -1);
        // The child may finish more saves after its last report was read: with 5000002 confirmed,
        // the file may rightly hold 5000004, but nothing older than 5000002.
        ASSERT_GE(n, confirmed) << "round " << round;
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(store.GetInt("int " + std::to_string(k), -1), n) << k;
        // Uses the child's formula on the n found in the file. For 5000003 the remainder is 2883
        // and the value 1441.5; halves this small are exact in a float, so plain equality holds.
        ASSERT_EQ(store.GetFloat("float", -1), static_cast<float>(n % 4096) * 0.5f);
        ASSERT_EQ(store.GetString("text"), "value " + std::to_string(n));
    }
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine
