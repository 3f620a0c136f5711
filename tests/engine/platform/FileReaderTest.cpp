/*
 * Puts wrong kinds of files where the game reads outside data and checks that each reader gives up
 * with an error naming the path. The parameterised half crosses Shape with Reader: Make plants the
 * bad file, the chosen reader is run on it, and the error text it yields is matched against
 * ReasonOf. The second half calls FileReader::Read directly for the exact limit and for the
 * difference between Missing and Refused, then checks what ContentFolder logs. The files live in
 * temporary folders owned by the fixtures, so a file has to be planted before its reader runs.
 */
#include "engine/platform/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Addressables.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/testing/TestWorld.h"
#include "sdk/ads/AdProfile.h"
#include "sdk/remoteconfig/ServerProfile.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempContent.h"

namespace {

namespace fs = std::filesystem;
using engine::FileReader;
using engine::LogLevel;

// What a player, a hostile download or a slip of the hand can put where the game expects a
// file: each must end in an error that names the file, at once, without reading without end.
enum class Shape { Folder, NamedPipe, DevZero, OverLimit };

const char* ShapeName(Shape s) {
    switch (s) {
        case Shape::Folder: return "Folder";
        case Shape::NamedPipe: return "NamedPipe";
        case Shape::DevZero: return "DevZero";
        case Shape::OverLimit: return "OverLimit";
    }
    return "?";
}

// These are fragments of the message, searched for within the whole error. The OverLimit text
// stops before the number because the limit differs from reader to reader.
const char* ReasonOf(Shape s) {
    switch (s) {
        case Shape::Folder: return "is not a regular file (a folder)";
        case Shape::NamedPipe: return "is not a regular file (a named pipe)";
        case Shape::DevZero: return "is not a regular file (a device)";
        case Shape::OverLimit: return "is larger than the limit of";
    }
    return "?";
}

// The ASSERT inside returns from this helper only, so after a failed mkfifo the calling test still
// runs on, already marked as failed.
void Make(Shape shape, const fs::path& file, std::size_t limit) {
    fs::create_directories(file.parent_path());
    switch (shape) {
        case Shape::Folder: fs::create_directory(file); break;
        case Shape::NamedPipe: ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); break;
        // The link is followed when the file is examined, so the reader meets the device itself,
        // which would supply bytes without end if it were read.
        case Shape::DevZero: fs::create_symlink("/dev/zero", file); break;
        case Shape::OverLimit: {
            // Sparse: one byte over the limit costs no disk.
            std::ofstream(file, std::ios::binary) << "{";
            // One byte past the limit is the smallest size that must be refused: with a limit of
            // 100 the file becomes 101 bytes, a "{" followed by a hole that reads as zeros.
            fs::resize_file(file, limit + 1);
            break;
        }
    }
}

// Where the game reads outside data, and how each reader reports that it could not.
enum class Reader { Content, Saves, RemoteConfigOption, AdsOption };

const char* ReaderName(Reader r) {
    switch (r) {
        case Reader::Content: return "Content";
        case Reader::Saves: return "Saves";
        case Reader::RemoteConfigOption: return "RemoteConfigOption";
        case Reader::AdsOption: return "AdsOption";
    }
    return "?";
}

struct BadFileCase {
    Shape shape;
    Reader reader;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFileCase. A case prints as, for example, "NamedPipe_Saves".
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << ShapeName(c.shape) << "_" << ReaderName(c.reader); }

class OutsideDataReader : public ::testing::TestWithParam<BadFileCase> {
protected:
    engine::testing::TestWorld world;
    lumora_test::TempContent content;
};

// Runs in two passes over the reader: the first picks the path and the limit, the second loads and
// collects the error. Make sits between them because the file must be in place before anything
// tries to open it.
TEST_P(OutsideDataReader, RefusesTheFileWithAnErrorNamingItAndGoesOn) {
    const BadFileCase& c = GetParam();
    fs::path file;
    std::size_t limit = 0;
    switch (c.reader) {
        case Reader::Content:
            file = engine::Addressables::SourceOf("Level 5");
            limit = FileReader::kContentLimit;
            break;
        case Reader::Saves:
            file = world.dataFolder() / "prefs.json";
            limit = FileReader::kSaveLimit;
            break;
        case Reader::RemoteConfigOption:
        case Reader::AdsOption:
            // Both option loaders take the path as an argument, so one made-up location serves for
            // the two.
            file = content.root() / "options" / "profile.json";
            limit = FileReader::kOptionsLimit;
            break;
    }
    Make(c.shape, file, limit);
    // Builds the quoted path with a trailing space, so that adding ReasonOf gives one unbroken
    // piece such as "'/x/prefs.json' is not a regular file (a folder)". A message with the right
    // reason but another path does not match.
    std::string named(1, '\'');
    named.append(file.string()).append("' ");
    std::string error;
    switch (c.reader) {
        case Reader::Content: {
            auto handle = engine::Addressables::LoadAssetAsync("Level 5");
            world.StepFrames(5);
            ASSERT_TRUE(handle.IsDone());
            EXPECT_EQ(handle.Status(), engine::AsyncOperationStatus::Failed);
            error = handle.error();
            // Failed once, not again every frame.
            EXPECT_EQ(world.log().Count(LogLevel::Error, "request for \"Level 5\" failed"), 1);
            EXPECT_EQ(world.log().Count(LogLevel::Exception), 0);
            break;
        }
        case Reader::Saves: {
            engine::PreferencesStore store(file);
            EXPECT_EQ(store.Load(), engine::PreferencesStore::LoadResult::MovedAside);
            auto errors = world.log().Messages(LogLevel::Error);
            ASSERT_EQ(errors.size(), 1u);
            error = errors[0];
            // symlink_status looks at the link and not at its target. With plain exists, the
            // DevZero case would follow a link to /dev/zero.
            EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << "moved aside, so the next save can be made";
            store.SetInt("coins", 3);
            EXPECT_TRUE(store.Save());
            break;
        }
        case Reader::RemoteConfigOption:
            EXPECT_FALSE(sdk::remoteconfig::ServerProfile::Load(file.string(), error));
            break;
        case Reader::AdsOption:
            EXPECT_FALSE(sdk::AdProfile::Load(file.string(), error));
            break;
    }
    EXPECT_NE(error.find(named + ReasonOf(c.shape)), std::string::npos) << error;
}

// Four shapes times four readers give 16 cases; a new enumerator has to be added to these lists by
// hand to be tested.
std::vector<BadFileCase> AllCases() {
    std::vector<BadFileCase> cases;
    for (Shape s : {Shape::Folder, Shape::NamedPipe, Shape::DevZero, Shape::OverLimit})
        for (Reader r : {Reader::Content, Reader::Saves, Reader::RemoteConfigOption, Reader::AdsOption})
            cases.push_back({s, r});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, OutsideDataReader, ::testing::ValuesIn(AllCases()), lumora_test::PrintedName{});

class FileReaderTest : public ::testing::Test {
protected:
    lumora_test::TempContent content;
    // Initialised from content, which therefore has to be declared first.
    fs::path file = content.root() / "data.txt";
};

TEST_F(FileReaderTest, ReadsAPlainFileWholeUpToItsLimit) {
    std::ofstream(file, std::ios::binary) << std::string(100, 'x');
    std::string error;
    // Starts on a value the call should not give, so the later check proves that Read wrote the
    // outcome.
    FileReader::Outcome outcome = FileReader::Outcome::Missing;
    auto text = FileReader::Read(file, 100, error, &outcome);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(*text, std::string(100, 'x'));
    EXPECT_EQ(outcome, FileReader::Outcome::Read);

    // The same 100 bytes pass with a limit of 100 and fail with 99, so the limit itself is still
    // allowed.
    EXPECT_FALSE(FileReader::Read(file, 99, error, &outcome));
    EXPECT_EQ(outcome, FileReader::Outcome::Refused);
    EXPECT_NE(error.find("is larger than the limit of 99 bytes"), std::string::npos) << error;
}

TEST_F(FileReaderTest, AMissingFileIsToldApartFromARefusedOne) {
    std::string error;
    FileReader::Outcome outcome = FileReader::Outcome::Read;
    EXPECT_FALSE(FileReader::Read(file, 100, error, &outcome));
    EXPECT_EQ(outcome, FileReader::Outcome::Missing);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    // Here the parent of the path is absent too, and that also counts as Missing, not Refused.
    EXPECT_FALSE(FileReader::Read(file / "below", 100, error, &outcome)) << "a missing folder on the way";
    EXPECT_EQ(outcome, FileReader::Outcome::Missing);
}

// A content file that reads through the content folder logs a refusal but stays quiet about an
// absent file, which callers often probe for (resources with several extensions).
TEST_F(FileReaderTest, TheContentFolderLogsRefusalsButNotAbsentFiles) {
    engine::LogCapture log;
    // A folder with a file's name stands for the refusal, while its .txt sibling is never created
    // and stands for the absent file.
    fs::create_directories(content.root() / "resources" / "Table.csv");
    EXPECT_FALSE(engine::ContentFolder::ReadFile("resources/Table.txt"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(engine::ContentFolder::ReadFile("resources/Table.csv"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Table.csv' is not a regular file (a folder)"));
}

}  // namespace
