/*
 * Checks how JSON documents become object trees and how bad ones are refused. One group of tests
 * writes a document into temporary content, loads it through Resources, and inspects the resulting
 * template, a copy of it, or the logged error. A second group calls DocumentReader::TryParse
 * directly and compares its outcome with the general parser's, on tables of short texts and on the
 * shipped content. The tables drive parameterized tests: each row supplies the input and, where
 * needed, the expected place and wording, so a changed error text or path must be changed here
 * too.
 */
#include "engine/content/DocumentReader.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/DocumentWriter.h"
#include "engine/content/Resources.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/CaseName.h"
#include "tests/support/SameKinds.h"
#include "tests/support/ContentProbe.h"
#include "tests/support/TempContent.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using lumora_test::ContentProbe;

// A panel with a hidden child, references between its objects and components, an asset, and a
// listener list bound to another object of the document.
constexpr const char* kPanel = R"({"objects": [
  {"id": "root", "name": "Panel", "tag": "GUI", "layer": 5,
   "transform": {"localPosition": [1, 2, 3]},
   "components": [{"type": "Test.ContentProbe", "fields": {
       "count": 7, "label": "main", "mode": "Busy", "values": [1, 2],
       "peer": {"ref": "badge", "component": "Test.ContentProbe"},
       "target": {"ref": "hidden"}, "anchor": {"ref": "badge"},
       "note": {"asset": "notes/hello"},
       "onPing": [{"target": {"ref": "badge"}, "method": "Ping"}]}}],
   "children": [
     {"id": "badge", "name": "Badge",
      "components": [{"type": "ContentProbe", "enabled": false, "fields": {"speed": 2.5, "peer": {"ref": "root"}}}]},
     {"id": "hidden", "name": "Hidden", "active": false, "transform": {"localScale": [2, 2, 2]}}]}]})";

// The same tree, made in code.
std::unique_ptr<GameObject> BuildPanelInCode(engine::TextAsset* note) {
    // Components are added before the references are set, because a peer is a pointer to a
    // component that must already exist: badge points back at the root's probe, and the root's
    // probe is pointed at badgeProbe only further down. Each value mirrors one in kPanel, so an
    // edit to either has to be made in both.
    auto root = GameObject::CreateLoose("Panel");
    root->SetTag("GUI");
    root->SetLayer(5);
    root->transform()->SetLocalPosition({1, 2, 3});
    auto* probe = root->AddComponent<ContentProbe>();
    GameObject* badge = GameObject::CreateChildOfLoose("Badge", *root);
    auto* badgeProbe = badge->AddComponent<ContentProbe>();
    badgeProbe->SetEnabled(false);
    badgeProbe->speed = 2.5f;
    badgeProbe->peer = probe;
    GameObject* hidden = GameObject::CreateChildOfLoose("Hidden", *root);
    hidden->transform()->SetLocalScale({2, 2, 2});
    hidden->SetActive(false);
    probe->count = 7;
    probe->label = "main";
    probe->mode = lumora_test::ProbeMode::Busy;
    probe->values = {1, 2};
    probe->peer = badgeProbe;
    probe->target = hidden;
    probe->anchor = badge->transform();
    probe->note = note;
    // The target is the badge object itself, not its probe, matching the document's target, which
    // gives a ref without a component. The method is held as a name.
    probe->onPing.listeners.push_back({engine::Ref<engine::Object>(badge), "Ping"});
    return root;
}

// googletest builds a new fixture for each test, so the log and the content start afresh and error
// counts do not carry over from one test to the next.
class DocumentReaderTest : public ::testing::Test {
protected:
    // Members are constructed in this order and destroyed in reverse: the world exists before the
    // content folder is made and the note is registered, and it outlives them both.
    engine::testing::TestWorld world;
    lumora_test::TempContent content;
    // Ownership of the asset passes to Assets through the unique_ptr; this pointer only observes
    // it. The key must equal the "asset" string in kPanel, or the note field would fail to
    // resolve.
    engine::TextAsset* note = static_cast<engine::TextAsset*>(
        engine::Assets::Add("notes/hello", std::make_unique<engine::TextAsset>("hello")));
};

TEST_F(DocumentReaderTest, LoadsTheTreeABuilderMakesInCode) {
    // The file sits under resources/ with a .json extension, while Load is given the name without
    // either.
    content.Write("resources/UI/Panel.json", kPanel);
    GameObject* loaded = engine::Resources::Load("UI/Panel");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);

    auto built = BuildPanelInCode(note);
    // Comparing the written form of both trees covers names, tags, transforms and fields in one
    // step. Text alone could agree while a pointer leads elsewhere, so the checks that follow
    // compare addresses.
    EXPECT_EQ(engine::DocumentWriter::Write(*loaded), engine::DocumentWriter::Write(*built));

    // The references land on the right objects of this tree, not on look-alikes.
    auto* probe = loaded->GetComponent<ContentProbe>();
    // Children keep document order: index 0 is the badge and index 1 the hidden object.
    GameObject* badge = loaded->Children()[0].get();
    GameObject* hidden = loaded->Children()[1].get();
    EXPECT_EQ(probe->peer.Get(), badge->GetComponent<ContentProbe>());
    EXPECT_EQ(badge->GetComponent<ContentProbe>()->peer.Get(), probe);
    EXPECT_EQ(probe->target.Get(), hidden);
    EXPECT_EQ(probe->anchor.Get(), badge->transform());
    EXPECT_EQ(probe->note.Get(), note);
    EXPECT_FALSE(hidden->activeSelf());
    // A template never wakes.
    EXPECT_EQ(probe->awakeCount, 0);
    // The document never marks the root inactive, yet a loaded template does not count as active
    // in a hierarchy.
    EXPECT_FALSE(loaded->activeInHierarchy());
}

TEST_F(DocumentReaderTest, InstantiateRemapsInsideReferencesAndKeepsOutsideOnes) {
    content.Write("resources/UI/Panel.json", kPanel);
    GameObject* tmpl = engine::Resources::Load("UI/Panel");
    ASSERT_NE(tmpl, nullptr);
    // The copy must point into itself: peer, target and anchor are compared with the copy's own
    // children, while the note, which lies outside the tree, must remain the same asset pointer.
    GameObject* copy = engine::Object::Instantiate(tmpl);
    ASSERT_NE(copy, nullptr);

    auto* probe = copy->GetComponent<ContentProbe>();
    GameObject* badge = copy->Children()[0].get();
    EXPECT_EQ(probe->peer.Get(), badge->GetComponent<ContentProbe>());
    EXPECT_EQ(probe->target.Get(), copy->Children()[1].get());
    EXPECT_EQ(probe->anchor.Get(), badge->transform());
    EXPECT_EQ(probe->note.Get(), note);
    // Awake ran exactly once on the copy's probe, and the template's count on the next line shows
    // that copying did not wake the source.
    EXPECT_EQ(probe->awakeCount, 1);
    EXPECT_EQ(tmpl->GetComponent<ContentProbe>()->awakeCount, 0);
    EXPECT_FALSE(copy->Children()[1]->activeSelf());

    // The listener list follows the copy: a ping reaches the copy's badge, not the template's.
    probe->onPing.Invoke();
    EXPECT_EQ(badge->GetComponent<ContentProbe>()->pings, 1);
    EXPECT_EQ(tmpl->Children()[0]->GetComponent<ContentProbe>()->pings, 0);
}

// One row of the bad-content table. The label becomes the test's name, path is the place inside
// the document that the error must give, and message is a fragment that must occur somewhere in
// the error.
struct BadCase {
    const char* label;
    const char* document;
    const char* path;
    const char* message;
};

class BadContentTest : public DocumentReaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadContentTest, GivesOneErrorNamingFileAndPathAndTheTemplateReadsAbsent) {
    const BadCase& c = GetParam();
    content.Write("resources/Bad/Case.json", c.document);
    EXPECT_EQ(engine::Resources::Load("Bad/Case"), nullptr);
    auto errors = world.log().Messages(LogLevel::Error);
    // ASSERT rather than EXPECT, since errors[0] is read next and an empty list must stop the test
    // here. Demanding exactly one also catches a reader that reports the same fault twice or
    // carries on to a second.
    ASSERT_EQ(errors.size(), 1u) << c.label;
    EXPECT_NE(errors[0].find("resources/Bad/Case.json: "), std::string::npos) << errors[0];
    // The added colon and space pin the end of the path. For the dangling peer, an error placed at
    // "fields.peer.ref: " would not match the expected "fields.peer: ".
    EXPECT_NE(errors[0].find(std::string(c.path) + ": "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
}

// The number rows sit just past a type's range, where a silent narrowing would give a believable
// value: 4294967297 is 2^32 + 1 and would wrap to 1, -2147483649 is one below the smallest 32-bit
// int, and the layer 8589934592 is 2^33, whose low 32 bits are zero. 1e39 exceeds the largest
// float, about 3.4028e38, though it fits a double.
INSTANTIATE_TEST_SUITE_P(
    Table, BadContentTest,
    ::testing::Values(
        BadCase{"unknown component type", R"({"objects": [{"components": [{"type": "Test.Nope"}]}]})",
                "$.objects[0].components[0].type", "unknown component type \"Test.Nope\""},
        BadCase{"unknown field", R"({"objects": [{"components": [{"type": "ContentProbe", "fields": {"cuont": 1}}]}]})",
                "$.objects[0].components[0].fields.cuont", "unknown field \"cuont\""},
        BadCase{"wrong value type",
                R"({"objects": [{"children": [{}, {"components": [{"type": "ContentProbe", "fields": {"count": "three"}}]}]}]})",
                "$.objects[0].children[1].components[0].fields.count", "expected a number"},
        BadCase{"wrong element type", R"({"objects": [{"components": [{"type": "ContentProbe", "fields": {"values": [1, true]}}]}]})",
                "$.objects[0].components[0].fields.values[1]", "expected a number"},
        BadCase{"dangling reference", R"({"objects": [{"components": [{"type": "ContentProbe", "fields": {"peer": {"ref": "ghost"}}}]}]})",
                "$.objects[0].components[0].fields.peer", "dangling reference"},
        BadCase{"reference to a missing component",
                R"({"objects": [{"id": 1, "components": [{"type": "ContentProbe", "fields": {"anchor": {"ref": 1, "component": "Test.Nope"}}}]}]})",
                "$.objects[0].components[0].fields.anchor", "unknown component type"},
        BadCase{"missing template", R"({"objects": [{"components": [{"type": "ContentProbe", "fields": {"prefab": {"template": "UI/Gone"}}}]}]})",
                "$.objects[0].components[0].fields.prefab", "missing template \"UI/Gone\""},
        BadCase{"missing asset", R"({"objects": [{"components": [{"type": "ContentProbe", "fields": {"note": {"asset": "nope"}}}]}]})",
                "$.objects[0].components[0].fields.note", "missing asset \"nope\""},
        BadCase{"listener to nowhere",
                R"({"objects": [{"components": [{"type": "ContentProbe", "fields": {"onPing": [{"target": {"ref": "x"}, "method": "Ping"}]}}]}]})",
                "$.objects[0].components[0].fields.onPing[0].target", "dangling reference"},
        BadCase{"duplicate id", R"({"objects": [{"id": "a", "children": [{"id": "a"}]}]})", "$.objects[0].children[0].id",
                "duplicate id"},
        BadCase{"truncated JSON", R"({"objects": [{"name": "A", "components": [)", "$", "invalid JSON"},
        BadCase{"two roots", R"({"objects": [{}, {}]})", "$.objects", "exactly one root"},
        BadCase{"int beyond 32 bits", R"({"objects": [{"components": [{"type": "ContentProbe", "fields": {"count": 4294967297}}]}]})",
                "$.objects[0].components[0].fields.count", "out of range"},
        BadCase{"int below 32 bits", R"({"objects": [{"components": [{"type": "ContentProbe", "fields": {"count": -2147483649}}]}]})",
                "$.objects[0].components[0].fields.count", "out of range"},
        BadCase{"list element beyond 32 bits",
                R"({"objects": [{"components": [{"type": "ContentProbe", "fields": {"values": [1, 3000000000]}}]}]})",
                "$.objects[0].components[0].fields.values[1]", "out of range"},
        BadCase{"float too large", R"({"objects": [{"components": [{"type": "ContentProbe", "fields": {"speed": 1e39}}]}]})",
                "$.objects[0].components[0].fields.speed", "out of range for a float"},
        BadCase{"vector part too large",
                R"({"objects": [{"components": [{"type": "ContentProbe", "fields": {"offset": [0, -1e300, 0]}}]}]})",
                "$.objects[0].components[0].fields.offset[1]", "out of range for a float"},
        BadCase{"enum number that names nothing",
                R"({"objects": [{"components": [{"type": "ContentProbe", "fields": {"mode": 7}}]}]})",
                "$.objects[0].components[0].fields.mode", "not a value of this enum"},
        BadCase{"layer beyond 32 bits", R"({"objects": [{"layer": 8589934592}]})", "$.objects[0].layer", "out of range"}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
        // googletest accepts only letters, digits and underscores in these names and needs them
        // distinct, so "int beyond 32 bits" becomes "int_beyond_32_bits". Two labels differing
        // only in punctuation would collide.
        std::string n = info.param.label;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        // The cast above matters because isalnum is undefined for negative values, which a plain
        // char may hold.
        return n;
    });

// The counterpart to the range rows of the table: values at or just inside the edges must still be
// accepted, so a range check that is too strict by one fails here.
TEST_F(DocumentReaderTest, InRangeNumbersAndEnumNumbersStillRead) {
    content.Write("resources/Good/Numbers.json",
                  R"({"objects": [{"components": [{"type": "ContentProbe", "fields": {
                      "count": -2147483648, "values": [2147483647], "speed": 3.4e38, "mode": 1}}]}]})");
    GameObject* loaded = engine::Resources::Load("Good/Numbers");
    ASSERT_NE(loaded, nullptr);
    auto* probe = loaded->GetComponent<ContentProbe>();
    // Spelled as a subtraction because 2147483648 does not fit a 32-bit int, so negating that
    // literal would not give an int expression.
    EXPECT_EQ(probe->count, -2147483647 - 1);
    EXPECT_EQ(probe->values, std::vector<int>{2147483647});
    EXPECT_FLOAT_EQ(probe->speed, 3.4e38f);
    EXPECT_EQ(probe->mode, lumora_test::ProbeMode::Busy);
}

// Documents built to break the reader's limits: each must fail with one error naming the file
// and where in the document the limit broke, and must not take the process down.
struct HostileCase {
    const char* label;
    // A function rather than a finished string, so a document of megabytes is built only when its
    // test runs and not while the table is being registered.
    std::string (*make)();
    // Matched as the start of the error after the file name. A row ending in ": " therefore fixes
    // the exact place, while one without it accepts a longer path that begins this way.
    const char* path;
    const char* message;
};

std::string NestedChildren() {
    // 30,000 objects each the only child of the one before.
    std::string doc = R"({"objects": [)";
    // Every round opens two containers, an object and its children list, so the nesting grows
    // twice as fast as the object count and passes 128 levels after some sixty rounds. The closing
    // loop must run equally often to keep the text well formed, leaving depth as the only thing
    // wrong.
    for (int i = 0; i < 30000; ++i) doc += R"({"children": [)";
    doc += "{}";
    for (int i = 0; i < 30000; ++i) doc += "]}";
    return doc + "]}";
}

std::string DeepReferenceValue() {
    std::string doc = R"({"objects": [{"components": [{"type": "ContentProbe", "fields": {"peer": {"ref": )";
    // The depth lies inside the value of "ref", where a string or number belongs, so this covers
    // nesting in a place that is not part of the object tree. The brackets balance, and the tail
    // closes the seven containers opened by the prefix.
    doc += std::string(100000, '[') + std::string(100000, ']');
    return doc + "}}}]}]}";
}

std::string ManyTinyValues() {
    std::string doc = R"({"objects": [], "pad": [)";
    // Containers count as values too. The root is the 1st, "objects" the 2nd and the "pad" list
    // the 3rd, so pad[i] is number i + 4. pad[999997] is thus value 1,000,001, the first past the
    // limit, which is the index the table expects.
    for (int i = 0; i < 1'100'000; ++i) doc += "[],";
    return doc + "[]]}";
}

std::string LongString() {
    // 2^20 + 1 = 1,048,577 characters of one byte each, a single byte over the limit of 1,048,576.
    return R"({"objects": [{"name": ")" + std::string((std::size_t{1} << 20) + 1, 'x') + R"("}]})";
}

class HostileDocumentTest : public DocumentReaderTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileDocumentTest, FailsWithOneErrorNamingTheLimitAndItsPlace) {
    const HostileCase& c = GetParam();
    content.Write("resources/Bad/Hostile.json", c.make());
    EXPECT_EQ(engine::Resources::Load("Bad/Hostile"), nullptr);
    auto errors = world.log().Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.label;
    // rfind with position 0 can match only at the very beginning, so a result of 0 means "starts
    // with". The output is cut to 400 characters because the path of a deeply nested place may
    // itself be very long.
    EXPECT_EQ(errors[0].rfind("resources/Bad/Hostile.json: " + std::string(c.path), 0), 0u) << errors[0].substr(0, 400);
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0].substr(0, 400);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileDocumentTest,
    ::testing::Values(
        HostileCase{"nested objects", &NestedChildren,
                    "$.objects[0].children[0].children[0].children[0]", "nested deeper than 128 levels"},
        HostileCase{"deep reference value", &DeepReferenceValue, "$.objects[0].components[0].fields.peer.ref[0][0]",
                    "nested deeper than 128 levels"},
        HostileCase{"millions of empty lists", &ManyTinyValues, "$.pad[999997]: ", "more than 1000000 values"},
        HostileCase{"overlong string", &LongString, "$.objects[0].name: ", "a string longer than 1048576 bytes"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) {
        std::string n = info.param.label;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A broken bound is named by the quick reader itself, without the general parser first building
// everything it read (a string of any length, millions of values): the words and the place must
// be the very ones the general parser gives. A byte-order mark sends the same text to the general
// parser alone, which is how both are compared. A text that is malformed where the bound breaks
// stays a syntax error, as the general parser reads it.
struct BoundCase {
    // Used unchanged as the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::string text;
    const char* error;  // the start of the error after the file name
};
// googletest finds this overload by argument type and prints the name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class BoundNamedByEitherReader : public ::testing::TestWithParam<BoundCase> {};

TEST_P(BoundNamedByEitherReader, GivesTheSameErrorAsTheGeneralParser) {
    const BoundCase& c = GetParam();
    // Small limits keep the rows short enough to count by hand. The expected places in the table
    // follow from these three numbers, so changing one shifts the paths there.
    engine::DocumentReader::Limits limits;
    limits.maxDepth = 8;
    limits.maxValues = 40;
    limits.maxStringBytes = 16;
    std::string quick, general;
    EXPECT_FALSE(engine::DocumentReader::TryParse(c.text, "f.json", quick, limits));
    EXPECT_FALSE(engine::DocumentReader::TryParse("\xEF\xBB\xBF" + c.text, "f.json", general, limits));
    EXPECT_EQ(quick.rfind(std::string("f.json: ") + c.error, 0), 0u) << quick;
    // When a bound is broken, both messages must agree to the last character. For malformed text
    // only the start is compared, so the two readers may differ in the details that follow
    // "invalid JSON".
    if (quick.find("invalid JSON") == std::string::npos) {
        EXPECT_EQ(quick, general);
    } else {
        EXPECT_EQ(general.rfind("f.json: $: invalid JSON", 0), 0u) << general;
    }
}

// Joins n copies of the piece; zero or a negative n gives an empty string.
std::string Repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoundNamedByEitherReader,
    ::testing::Values(
        BoundCase{"LongValue", R"({"a": [1, {"b": "x", "name": ")" + std::string(17, 'x') + R"("}]})",
                  "$.a[1].name: the document is too large to read: a string longer than 16 bytes"},
        BoundCase{"LongValueOfEscapes", R"({"t": ")" + Repeat("\\u00e9", 9) + R"("})",
                  "$.t: the document is too large to read: a string longer than 16 bytes"},
        BoundCase{"LongValueOfWideCharacters", R"({"t": ")" + Repeat("\xC3\xA9", 9) + R"("})",
                  "$.t: the document is too large to read: a string longer than 16 bytes"},
        BoundCase{"JustWithinTheBound", R"({"t": ")" + Repeat("\\u00e9", 8) + R"(", "x": [)" + std::string(9, '[') +
                                            std::string(9, ']') + "]}",
                  "$.x[0][0][0][0][0][0][0]: the document is too large to read: nested deeper than 8 levels"},
        BoundCase{"LongKey", R"({"first": 1, ")" + std::string(20, 'k') + R"(": 2})",
                  "$.first: the document is too large to read: a string longer than 16 bytes"},
        BoundCase{"LongFirstKey", R"({"o": {")" + std::string(20, 'k') + R"(": 2}})",
                  "$.o: the document is too large to read: a string longer than 16 bytes"},
        BoundCase{"ManyNumbers", "[" + Repeat("1, ", 50) + "1]",
                  "$[39]: the document is too large to read: more than 40 values"},
        BoundCase{"ManyStrings", R"({"s": [)" + Repeat(R"("a", )", 50) + R"("a"]})",
                  "$.s[38]: the document is too large to read: more than 40 values"},
        BoundCase{"ManyWords", R"({"w": [)" + Repeat("true, null, ", 30) + "false]}",
                  "$.w[38]: the document is too large to read: more than 40 values"},
        BoundCase{"DeepObjects", Repeat(R"({"k": )", 10) + "1" + std::string(10, '}'),
                  "$.k.k.k.k.k.k.k.k: the document is too large to read: nested deeper than 8 levels"},
        BoundCase{"LongButMalformed", R"({"t": ")" + std::string(20, 'x') + R"(\q"})", "$: invalid JSON"},
        BoundCase{"LastValueMalformed", R"({"s": [)" + Repeat(R"("a", )", 38) + R"("a\q"]})", "$: invalid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC announces its sanitizers through these macros, Clang through __has_feature. The latter is
// tested in a nested #if because a preprocessor that lacks it could not parse the call within the
// same condition.
#define LUMORA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define LUMORA_SANITIZED 1
#endif
#endif

// Under an address-space cap, a document that needs more memory than is left fails as a read,
// with a clear reason, instead of ending the process with an uncaught std::bad_alloc.
TEST(DocumentParse, RunningOutOfMemoryIsAFailedReadNotAnAbort) {
#ifdef LUMORA_SANITIZED
    GTEST_SKIP() << "sanitizers reserve address space of their own";
#else
    // Built before the death test starts, so these 12 MB belong to what the process already holds
    // and do not use up the extra room granted below.
    std::string doc = "[";
    for (int i = 0; i < 4'000'000; ++i) doc += "[],";
    doc += "[]]";
    // The block runs in a child process, so the lowered memory cap and the exit do not touch the
    // other tests. An uncaught exception would end the child by a signal instead of code 0 and
    // fail the expectation.
    EXPECT_EXIT(
        {
            rlimit cap{};
            getrlimit(RLIMIT_AS, &cap);
            // What the process holds now plus room for about 40 MB of new allocations.
            long pages = 0;
            if (FILE* f = std::fopen("/proc/self/statm", "r")) {
                // The first number in statm is the total virtual size in pages, the same quantity
                // that RLIMIT_AS restricts.
                if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
                std::fclose(f);
            }
            cap.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (40u << 20);
            setrlimit(RLIMIT_AS, &cap);
            engine::DocumentReader::Limits roomy;
            roomy.maxValues = 100'000'000;
            std::string error;
            auto parsed = engine::DocumentReader::TryParse(doc, "huge.json", error, roomy);
            bool clear = !parsed && error.find("huge.json: $: not enough memory") == 0;
            std::_Exit(clear ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
#endif
}

TEST_F(DocumentReaderTest, RectObjectsNeedTheRectTransformType) {
    // The outcome depends on whether the rect type is registered in this binary, so both cases are
    // covered: with it, a "rect" entry yields that transform type; without it, the load must fail
    // with a located error.
    if (engine::TypeRegistry::Find("engine.RectTransform")) {
        content.Write("resources/UI/Rect.json",
                      R"({"objects": [{"rect": {"localPosition": [4, 5, 0]}, "children": [{"rect": {}}]}]})");
        GameObject* loaded = engine::Resources::Load("UI/Rect");
        ASSERT_NE(loaded, nullptr);
        // Types are compared by address: the transform's descriptor must be the very object the
        // registry returns.
        EXPECT_EQ(&loaded->transform()->GetType(), engine::TypeRegistry::Find("engine.RectTransform"));
        EXPECT_EQ(loaded->transform()->localPosition().x, 4);
    } else {
        content.Write("resources/UI/Rect.json", R"({"objects": [{"rect": {}}]})");
        EXPECT_EQ(engine::Resources::Load("UI/Rect"), nullptr);
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, "$.objects[0].rect: rect transforms are not available"));
    }
}

// The bounded reader builds the document itself from the parser's events; whatever it accepts
// must come out exactly as the plain parser builds it, and what it rejects must fail at the same
// byte.
struct ParseCase {
    const char* label;
    const char* text;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.label; }

class BoundedParseTest : public ::testing::TestWithParam<ParseCase> {};

// The expected result is computed by the plain parser at run time, which is why the rows carry no
// expectation and a new one needs only a label and a text.
TEST_P(BoundedParseTest, MatchesThePlainParser) {
    const ParseCase& c = GetParam();
    std::string error;
    auto bounded = engine::DocumentReader::TryParse(c.text, "case.json", error);
    std::optional<engine::Json> plain;
    std::string expected;
    try {
        plain = engine::Json::parse(c.text);
    } catch (const engine::Json::parse_error& e) {
        // parse_error has to be caught before its base class exception, or the byte position would
        // be lost. The closing colon keeps an expected byte 3 from matching a reported byte 30.
        expected = "case.json: $: invalid JSON at byte " + std::to_string(e.byte) + ":";
    } catch (const engine::Json::exception&) {
        // Reached by errors that carry no byte position, such as a number too large for a double
        // like 1E400.
        expected = "case.json: $: invalid JSON: ";
    }
    if (plain) {
        // ASSERT, because the optional is dereferenced on the next line.
        ASSERT_TRUE(bounded.has_value()) << error;
        EXPECT_TRUE(lumora_test::SameKinds(bounded->Root().ToJson(), *plain)) << bounded->Root().dump() << " vs " << plain->dump();
    } else {
        EXPECT_FALSE(bounded.has_value());
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
}

// Several rows stand in pairs around a boundary: 18446744073709551615 is the largest unsigned
// 64-bit number and 18446744073709551616 one more, and -9223372036854775808 and
// -9223372036854775809 do the same for the signed minimum. Others cover text that is nearly valid,
// such as overlong UTF-8, lone surrogates and a comma before the closing bracket.
INSTANTIATE_TEST_SUITE_P(
    Table, BoundedParseTest,
    ::testing::Values(ParseCase{"scalar at the top", "42"}, ParseCase{"null at the top", "null"},
                      ParseCase{"numbers of every kind", R"([0, -7, 18446744073709551615, 2.5, -1e-3, 1E300])"},
                      ParseCase{"number out of range", "[1E400]"},
                      ParseCase{"escapes and unicode", R"({"a\"b": "\u00e9\ud83d\ude00\n", "": ""})"},
                      ParseCase{"empty containers", R"({"o": {}, "a": [], "n": [[], [{}]]})"},
                      ParseCase{"booleans and nulls in lists", R"([true, false, null, [null]])"},
                      ParseCase{"keys repeated keep the last", R"({"k": 1, "k": 2})"},
                      ParseCase{"trailing text", R"({"objects": []} x)"}, ParseCase{"unclosed list", "[1, 2"},
                      ParseCase{"missing value", R"({"a": })"}, ParseCase{"empty text", ""},
                      ParseCase{"whole numbers at the edges", "[-9223372036854775808, 9223372036854775807, -0, 0]"},
                      ParseCase{"whole numbers past the edges", "[-9223372036854775809, 18446744073709551616]"},
                      ParseCase{"tiny number", "[1e-400, 5e-324]"}, ParseCase{"leading zero", "[01]"},
                      ParseCase{"bare minus", "[-]"}, ParseCase{"dot without digits", "[1.]"},
                      ParseCase{"exponent without digits", "[1e+]"},
                      ParseCase{"raw utf8 text", "[\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"]"},
                      ParseCase{"broken utf8", "[\"\xC3\x28\"]"}, ParseCase{"overlong utf8", "[\"\xC0\xAF\"]"},
                      ParseCase{"encoded surrogate", "[\"\xED\xA0\x80\"]"},
                      ParseCase{"lone high surrogate escape", R"(["\ud83d"])"},
                      ParseCase{"lone low surrogate escape", R"(["\ude00"])"},
                      ParseCase{"escaped nul", R"(["a\u0000b"])"}, ParseCase{"raw control character", "[\"a\tb\"]"},
                      ParseCase{"unknown escape", R"(["\x"])"}, ParseCase{"byte order mark", "\xEF\xBB\xBF{\"a\": 1}"},
                      ParseCase{"every whitespace", " \t\r\n{ \"a\" :\n[ 1 ,\t2 ] }\r\n"},
                      ParseCase{"comma before the end", "[1, 2,]"}, ParseCase{"two documents", "{} {}"},
                      ParseCase{"misspelt word", "[nul]"}, ParseCase{"key without quotes", "{a: 1}"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return lumora_test::CaseName(info.param.label); });

// Every shipped document reads to the same tree as the plain parser gives.
class ShippedDocumentParseTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedDocumentParseTest, ReadsAsThePlainParserDoes) {
    // Binary mode hands both parsers the file's exact bytes, with no newline translation.
    std::ifstream in(GetParam(), std::ios::binary);
    // The extra parentheses around the first iterator stop the line from being read as a function
    // declaration. A file that fails to open gives empty text, which is not valid JSON, so the
    // ASSERT below fails.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto bounded = engine::DocumentReader::TryParse(text, GetParam(), error);
    ASSERT_TRUE(bounded.has_value()) << error;
    EXPECT_TRUE(lumora_test::SameKinds(bounded->Root().ToJson(), engine::Json::parse(text)));
}

// Called while the tests are registered, so every .json file under content/ at that moment gets
// its own test, and a newly added document is covered without an edit here. A missing folder makes
// the iterator throw.
std::vector<std::string> ShippedDocuments() {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(LUMORA_SOURCE_DIR) + "/content"))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path().string());
    // Directory order is unspecified; sorting keeps the index in each test's name the same from
    // run to run for the same set of files.
    std::sort(files.begin(), files.end());
    return files;
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedDocumentParseTest, ::testing::ValuesIn(ShippedDocuments()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // The 9 is the length of "/content/". With a source folder of "/src",
                             // the path "/src/content/ui/menu.json" is cut at 4 + 9 = 13, leaving
                             // "ui/menu.json".
                             std::string rel = info.param.substr(std::string(LUMORA_SOURCE_DIR).size() + 9);
                             // The index keeps names distinct, as googletest requires, even if two
                             // paths came out of CaseName alike.
                             return lumora_test::CaseName(rel) + "_" + std::to_string(info.index);
                         });

}  // namespace
