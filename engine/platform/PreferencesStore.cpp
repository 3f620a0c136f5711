/*
 * Keeps typed values in a map and moves them to and from one versioned JSON file. Load parses the
 * file into a separate map and adopts it only when every entry is good; anything else is renamed
 * aside and the store starts empty. Save encodes the map, writes and syncs a temporary beside the
 * file, renames it into place, then syncs the folder. Setters and deletions touch only memory and
 * raise dirty_, which Save checks first. The public calls that read or change the map or these
 * flags do so under mutex_.
 */
#include "engine/platform/PreferencesStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/platform/FileReader.h"
#include "engine/platform/Log.h"
#include "engine/platform/TemporaryFile.h"
#include "engine/platform/Utf8.h"

namespace engine {
namespace {

using nlohmann::json;

// ParseValues accepts exactly this number, so raising it makes every file already saved count as
// corrupt and be moved aside by Load.
constexpr int kFileVersion = 1;

// JSON has no NaN or infinities; these stand for them so that any float survives a save.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kNegativeInfinity = "-Infinity";

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Writes all of `data` to a new file and syncs it; the error text on failure.
std::optional<std::string> WriteSynced(const std::filesystem::path& path, std::string_view data) {
    // O_EXCL makes the call fail when the name already exists, so this never writes into a file it
    // did not create.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create '" + path.string() + "': " + ErrnoText(errno);
    size_t done = 0;
    while (done < data.size()) {
        // One write may take only part of the data: if 10 of 25 bytes go, the next call starts at
        // offset 10 and asks for 15. A call interrupted by a signal before writing anything is
        // simply repeated.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Kept before close, which may overwrite errno.
            int error = errno;
            ::close(fd);
            return "cannot write '" + path.string() + "': " + ErrnoText(error);
        }
        done += static_cast<size_t>(n);
    }
    // The data must reach the disk before Save renames the file; otherwise a crash could leave the
    // final name on incomplete contents.
    if (::fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        return "cannot sync '" + path.string() + "': " + ErrnoText(error);
    }
    // Closing can still report a delayed write error, so its result counts. The descriptor is not
    // closed a second time.
    if (::close(fd) != 0) return "cannot close '" + path.string() + "': " + ErrnoText(errno);
    return std::nullopt;
}

// Makes a rename inside `folder` durable.
std::optional<std::string> SyncFolder(const std::filesystem::path& folder) {
    // The rename changes the folder's entries, not the file's contents, so the folder needs its
    // own fsync.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return "cannot open folder '" + folder.string() + "': " + ErrnoText(errno);
    int rc = ::fsync(fd);
    int error = errno;
    ::close(fd);
    if (rc != 0) return "cannot sync folder '" + folder.string() + "': " + ErrnoText(error);
    return std::nullopt;
}

json FloatToJson(float value) {
    if (std::isnan(value)) return kNaN;
    if (std::isinf(value)) return value > 0 ? kInfinity : kNegativeInfinity;
    // Widening to double is exact, and the number is printed so that it reads back as the same
    // double; narrowing it in FloatFromJson therefore returns the original float.
    return static_cast<double>(value);
}

// Reverses FloatToJson. Whole numbers are accepted too, so {"float": 1} reads as 1.0; any string
// but the three special names gives nothing.
std::optional<float> FloatFromJson(const json& j) {
    if (j.is_number()) {
        double d = j.get<double>();
        // A finite double beyond the float range has no defined conversion, so 1e39 is refused
        // here instead of being cast.
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(d);
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == kNaN) return std::numeric_limits<float>::quiet_NaN();
        if (s == kInfinity) return std::numeric_limits<float>::infinity();
        if (s == kNegativeInfinity) return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

using ValueMap = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

// The file's shape: {"version": 1, "values": {"key": {"int": 5}, "key2": {"float": 0.5},
// "key3": {"string": "text"}}}. The type is stored because JSON numbers do not keep it.
bool ParseValues(const json& root, ValueMap& out, std::string& reason) {
    if (!root.is_object()) {
        reason = "the top level is not an object";
        return false;
    }
    auto version = root.find("version");
    // The type is checked before the value is fetched: a version written as "1" or 1.0 is refused,
    // as is the integer 2.
    if (version == root.end() || !version->is_number_integer() || version->get<long long>() != kFileVersion) {
        reason = "missing or unsupported version";
        return false;
    }
    auto values = root.find("values");
    if (values == root.end() || !values->is_object()) {
        reason = "\"values\" is missing or not an object";
        return false;
    }
    for (const auto& [key, entry] : values->items()) {
        // Exactly one member is required, so the begin() below is valid and there is no doubt
        // which type applies.
        if (!entry.is_object() || entry.size() != 1) {
            reason = "the entry for key \"" + key + "\" is not an object with one typed value";
            return false;
        }
        auto member = entry.begin();
        const std::string& type = member.key();
        const json& value = member.value();
        if (type == "int" && value.is_number_integer()) {
            // The parser stores non-negative integers as unsigned. Comparing those as unsigned
            // keeps 18446744073709551615 from wrapping to -1 and passing; 2147483648 fails as one
            // above the largest int, while -2147483648 takes the signed branch and passes.
            bool inRange = value.is_number_unsigned()
                               ? value.get<unsigned long long>() <= std::numeric_limits<int>::max()
                               : value.get<long long>() >= std::numeric_limits<int>::min() &&
                                     value.get<long long>() <= std::numeric_limits<int>::max();
            if (!inRange) {
                reason = "the int for key \"" + key + "\" is out of range";
                return false;
            }
            out.emplace(key, value.get<int>());
        } else if (type == "float") {
            auto f = FloatFromJson(value);
            if (!f) {
                reason = "the float for key \"" + key + "\" is not a float";
                return false;
            }
            out.emplace(key, *f);
        } else if (type == "string" && value.is_string()) {
            out.emplace(key, value.get<std::string>());
        } else {
            reason = "the entry for key \"" + key + "\" has an unknown type or a value of the wrong kind";
            return false;
        }
    }
    return true;
}

// A free name beside `file` ending in ".corrupt"; earlier corrupt files are never overwritten.
std::filesystem::path CorruptName(const std::filesystem::path& file) {
    std::error_code ec;
    // For "prefs.json" the names tried are "prefs.json.corrupt", "prefs.json.2.corrupt",
    // "prefs.json.3.corrupt" and so on. Checking the link itself means that even a dangling
    // symbolic link counts as taken.
    std::filesystem::path candidate = file.string() + ".corrupt";
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++n)
        candidate = file.string() + "." + std::to_string(n) + ".corrupt";
    return candidate;
}

}  // namespace

// Reads nothing. Until Load is called the store is empty, and a Save after a Set would replace an
// existing file with only the values set so far.
PreferencesStore::PreferencesStore(std::filesystem::path file) : path_(std::move(file)) {}

PreferencesStore::LoadResult PreferencesStore::Load() {
    std::string error;
    LoadResult result;
    {
        std::lock_guard lock(mutex_);
        // Cleared before anything can fail, so every result but Loaded leaves an empty store.
        // Changes not yet saved are lost.
        values_.clear();
        dirty_ = false;

        std::error_code ec;
        auto status = std::filesystem::symlink_status(path_, ec);
        // A missing file is the normal first start, so it is neither logged nor moved aside.
        if (status.type() == std::filesystem::file_type::not_found) return LoadResult::NoFile;

        std::string reason;
        ValueMap loaded;
        if (auto text = FileReader::Read(path_, FileReader::kSaveLimit, reason)) {
            try {
                // Parsing fills the local map, so a file that is bad halfway through leaves
                // nothing in values_. Malformed JSON throws instead and is caught below.
                if (ParseValues(json::parse(*text), loaded, reason)) {
                    values_ = std::move(loaded);
                    return LoadResult::Loaded;
                }
            } catch (const json::exception& e) {
                reason = std::string("not valid JSON: ") + e.what();
            }
        }

        // Reached when the file could not be read, did not parse or had the wrong shape. Renaming
        // it keeps its contents from being replaced by the next Save.
        auto aside = CorruptName(path_);
        std::filesystem::rename(path_, aside, ec);
        if (ec)
            error = "Preferences file '" + path_.string() + "' is unreadable or corrupt (" + reason +
                    "); it could not be moved aside (" + ec.message() + "). Starting from defaults.";
        else
            error = "Preferences file '" + path_.string() + "' is unreadable or corrupt (" + reason +
                    "); moved it to '" + aside.filename().string() + "'. Starting from defaults.";
        result = LoadResult::MovedAside;
    }
    // Logged after the block has released the mutex, so the log call does not run under the
    // store's lock.
    Log::Error(error);
    return result;
}

bool PreferencesStore::Save() {
    std::optional<std::string> error;
    {
        std::lock_guard lock(mutex_);
        // Nothing changed since the last load or save, so the disk is not touched; a store that
        // found no file and was never changed does not create one.
        if (!dirty_) return true;

        json values = json::object();
        for (const auto& [key, value] : values_) {
            // The inner braces form a name and value pair, which the JSON library turns into an
            // object such as {"int": 5}, the shape ParseValues expects.
            if (const int* i = std::get_if<int>(&value)) values[key] = {{"int", *i}};
            else if (const float* f = std::get_if<float>(&value)) values[key] = {{"float", FloatToJson(*f)}};
            else values[key] = {{"string", std::get<std::string>(value)}};
        }
        std::string text;
        try {
            text = json{{"version", kFileVersion}, {"values", std::move(values)}}.dump(1, '\t');
            text += '\n';
        } catch (const json::exception& e) {
            // Encoding throws on text that is not valid UTF-8. The setters refuse such text
            // beforehand; the error set here skips the write and the rename.
            error = std::string("cannot encode: ") + e.what();
        }

        // Write beside the file and rename over it: a crash leaves the old file or the new one.
        std::filesystem::path folder = path_.parent_path().empty() ? "." : path_.parent_path();
        // Unique per process and save: two savers of one file never write the same temporary.
        std::filesystem::path temporary = TemporaryFile::NameBeside(path_);
        std::error_code ec;
        if (!error) {
            // A folder that already exists is not an error. For a bare file name the folder is
            // ".", since the parent path is empty.
            std::filesystem::create_directories(folder, ec);
            // A folder that cannot be made says why; the write would only say it is missing.
            if (ec) error = "cannot create the folder '" + folder.string() + "': " + ec.message();
            else error = WriteSynced(temporary, text);
        }
        // Runs only once the temporary is whole and synced. Both names are in the same folder, so
        // the rename can replace the old file in one step.
        if (!error && ::rename(temporary.c_str(), path_.c_str()) != 0)
            error = "cannot replace the file: " + ErrnoText(errno);
        if (error) {
            ::unlink(temporary.c_str());
            // dirty_ stays set, so the next Save tries again even if no value changes in between.
            saveError_ = *error;
        } else {
            // The new file is in place; a failed folder sync only weakens durability, so the
            // values count as saved but the failure is still reported.
            dirty_ = false;
            saveError_.clear();
            // If this fails, Save returns false while saveError_ is empty, because the file itself
            // was written.
            error = SyncFolder(folder);
        }
    }
    if (error) Log::Error("Could not save preferences to '" + path_.string() + "': " + *error);
    return !error;
}

std::string PreferencesStore::saveError() const {
    std::lock_guard lock(mutex_);
    return saveError_;
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // The type must match exactly: a key holding the float 5.0 gives the default here, with no
    // conversion.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void PreferencesStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PreferencesStore::SetFloat(std::string_view key, float value) { Set(key, value); }
// The text is checked here and the key in Set. The message shows "?" for a key that is itself
// invalid, so bad bytes do not enter the log.
void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    if (!Utf8::IsValid(value)) {
        Log::Error("Preference \"" + std::string(Utf8::IsValid(key) ? key : "?") +
                   "\" not set: the text is not valid UTF-8.");
        return;
    }
    Set(key, std::string(value));
}

// Takes the value already wrapped with its type, so setting an existing key may also change its
// type. Storing an equal value still marks the store dirty.
void PreferencesStore::Set(std::string_view key, Value value) {
    if (!Utf8::IsValid(key)) {
        Log::Error("Preference not set: its key is not valid UTF-8.");
        return;
    }
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
    dirty_ = true;
}

bool PreferencesStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void PreferencesStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    // Deleting a missing key leaves dirty_ alone, so it does not cause a write.
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

// The file keeps its old values until the next Save, which then writes an empty "values" object.
void PreferencesStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    dirty_ = true;
}

}  // namespace engine
