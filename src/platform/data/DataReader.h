// Reads the game's JSON data files (world, levels, garage, vehicles, advert settings), keeping
// the first problem as a message that names the file, the entry and the field, so a bad file
// is a clear error and never a crash. Every data file's errors read the same way:
//   <file>: <entry>: field "<field>": <what is wrong>
// (without the entry or the field where the problem is the whole file or a whole entry).
#pragma once

#include <cstddef>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace hr {

using Json = nlohmann::ordered_json;

// The outcome of loading a content file: the value, or why there is none.
template <class T> struct Loaded {
    std::optional<T> value;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
};

// Content files are small; anything far larger is not one of ours.
inline constexpr std::size_t kMaxContentFileBytes = 64u << 20;

// The whole text of a regular file of at most maxBytes; nothing, with `error` naming the file
// and saying why, when it is missing, unreadable, too large or not a regular file (a folder, a
// FIFO, a device): such a file is never opened.
std::optional<std::string> readTextFile(const std::filesystem::path& file, std::string& error,
                                        std::size_t maxBytes = kMaxContentFileBytes);
// The one shape of a data file's error message (see the top of this file).
std::string dataError(std::string_view file, std::string_view entry, std::string_view field,
                      std::string_view what);

// Arrays and objects nested deeper than this are refused (the data files nest a few levels).
inline constexpr std::size_t kMaxJsonDepth = 64;

// Parses JSON text; on a syntax error returns nothing and says where the error is.
std::optional<Json> parseJsonText(std::string_view text, std::string_view fileName,
                                  std::string& error);

class DataReader {
  public:
    explicit DataReader(std::string fileName) : file_(std::move(fileName)) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& fileName() const { return file_; }
    // Records the first problem and returns false, so callers can `return reader.fail(...)`.
    bool fail(std::string_view entry, std::string_view field, std::string_view what);

    // Required fields fail when absent; with a fallback an absent field takes it.
    bool number(const Json& object, std::string_view key, std::string_view entry, float& out,
                std::optional<float> fallback = std::nullopt);
    bool integer(const Json& object, std::string_view key, std::string_view entry, int& out,
                 std::optional<int> fallback = std::nullopt);
    bool text(const Json& object, std::string_view key, std::string_view entry, std::string& out,
              std::optional<std::string> fallback = std::nullopt);
    bool flag(const Json& object, std::string_view key, std::string_view entry, bool& out,
              std::optional<bool> fallback = std::nullopt);
    // [x, z] on the ground.
    bool point(const Json& object, std::string_view key, std::string_view entry, glm::vec2& out,
               std::optional<glm::vec2> fallback = std::nullopt);
    bool triple(const Json& object, std::string_view key, std::string_view entry, glm::vec3& out,
                std::optional<glm::vec3> fallback = std::nullopt);
    // An array field; nullptr (and a failure when required) when absent or not an array.
    const Json* list(const Json& object, std::string_view key, std::string_view entry,
                     bool required = true);
    const Json* record(const Json& object, std::string_view key, std::string_view entry,
                       bool required = true);
    // Fails unless `value` is a JSON object.
    bool isRecord(const Json& value, std::string_view entry);

  private:
    const Json* field(const Json& object, std::string_view key) const;

    std::string file_;
    std::string error_;
};

} // namespace hr
