/*
 * Takes a data file from disk to typed values. readTextFile() checks and loads the text,
 * parseJsonText() turns it into a document, and DataReader picks fields out of that document.
 * Problems come back as messages, not exceptions. A DataReader holds one message for its whole
 * life: reading may go on after a failure and later fields can still succeed, so a caller has to
 * look at the return values or at ok() before using the results.
 */
#include "platform/data/DataReader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

namespace hr {

namespace {
const char* kindOf(std::filesystem::file_type type) {
    using std::filesystem::file_type;
    switch (type) {
    case file_type::directory:
        return "it is a folder, not a file";
    case file_type::fifo:
        return "it is a FIFO, not a file";
    case file_type::socket:
        return "it is a socket, not a file";
    case file_type::block:
    case file_type::character:
        return "it is a device, not a file";
    default:
        return "it is not a regular file";
    }
}
} // namespace

std::optional<std::string> readTextFile(const std::filesystem::path& file, std::string& error,
                                        std::size_t maxBytes) {
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& why) {
        error = file.string() + ": cannot be read (" + why + ")";
        return std::nullopt;
    };
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Tested before ec, because a missing file can set ec as well.
    if (status.type() == fs::file_type::not_found) return fail("no such file");
    if (ec) return fail(ec.message());
    // This has to come before the open: opening a FIFO for reading would block until something
    // writes to it.
    if (status.type() != fs::file_type::regular) return fail(kindOf(status.type()));
    const auto size = fs::file_size(file, ec);
    if (ec) return fail(ec.message());
    if (size > maxBytes) return fail("larger than " + std::to_string(maxBytes >> 20) + " MiB");

    // Cleared so that a value left by an earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail(errno != 0 ? std::strerror(errno) : "it cannot be opened");
    std::string text(static_cast<std::size_t>(size), '\0');
    // Reaching the end early sets the stream's fail and eof bits but not bad, so a file that got
    // shorter passes the check below. One that grew is cut at the size measured above.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return fail("a read error");
    text.resize(static_cast<std::size_t>(in.gcount())); // it may have shrunk meanwhile
    return text;
}

namespace {
// How deeply arrays and objects nest in text, counting no bracket inside a string.
std::size_t nestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // A backslash hides the character after it, so an escaped quote does not end the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // For [{"a":[1]}] the depth goes 1, 2, 3, and 3 is returned.
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The test for depth > 0 keeps the unsigned counter from wrapping on a stray closing
            // bracket. Mismatched brackets are left for the parser to report.
            --depth;
        }
    }
    return deepest;
}
} // namespace

std::optional<Json> parseJsonText(std::string_view text, std::string_view fileName,
                                  std::string& error) {
    // The parser reads any depth, but a document nested a hundred thousand deep overflows the
    // stack when it is copied or freed; no file of ours comes near this.
    if (nestingDepth(text) > kMaxJsonDepth) {
        error = std::string(fileName) + ": not valid JSON: nested deeper than " +
                std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    // The parser reports syntax errors by throwing; they end here, as a message.
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // The library puts its own tag, such as [json.exception.parse_error.101], in front; the
        // message is cut to start after it.
        const auto colon = what.find("parse error");
        if (colon != std::string::npos) what = what.substr(colon);
        error = std::string(fileName) + ": not valid JSON: " + what;
    } catch (const std::exception& e) {
        // Reached by errors of another type, such as a number too large for a double, which the
        // library reports as out of range.
        error = std::string(fileName) + ": not valid JSON: " + e.what();
    }
    return std::nullopt;
}

// For file "levels.json", entry "level 3", field "time" and problem "missing" this gives:
// levels.json: level 3: field "time": missing.
std::string dataError(std::string_view file, std::string_view entry, std::string_view field,
                      std::string_view what) {
    std::string out = std::string(file) + ": ";
    if (!entry.empty()) out += std::string(entry) + ": ";
    if (!field.empty()) out += "field \"" + std::string(field) + "\": ";
    return out += what;
}

bool DataReader::fail(std::string_view entry, std::string_view key, std::string_view what) {
    if (error_.empty()) error_ = dataError(file_, entry, key, what);
    return false;
}

// Null means the field is absent. A field holding JSON null is found, and then fails the caller's
// type check even where there is a fallback. The pointer refers into `object`, so it lasts no
// longer than that does.
const Json* DataReader::field(const Json& object, std::string_view key) const {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool DataReader::isRecord(const Json& value, std::string_view entry) {
    return value.is_object() || fail(entry, "", "must be an object");
}

// The other typed readers follow the same pattern: an absent field takes the fallback or fails,
// while a present field of the wrong type fails even with a fallback. On failure `out` keeps its
// old value.
bool DataReader::number(const Json& object, std::string_view key, std::string_view entry,
                        float& out, std::optional<float> fallback) {
    const Json* v = field(object, key);
    if (!v) {
        if (fallback) return (out = *fallback), true;
        return fail(entry, key, "missing");
    }
    if (!v->is_number()) return fail(entry, key, "must be a number");
    const double d = v->get<double>();
    // Checked as a double, before narrowing to float. The limit itself passes: 1e9 is accepted,
    // 1.1e9 is not.
    if (!std::isfinite(d) || std::abs(d) > 1e9) return fail(entry, key, "out of range");
    out = static_cast<float>(d);
    return true;
}

bool DataReader::integer(const Json& object, std::string_view key, std::string_view entry, int& out,
                         std::optional<int> fallback) {
    const Json* v = field(object, key);
    if (!v) {
        if (fallback) return (out = *fallback), true;
        return fail(entry, key, "missing");
    }
    // 2 passes but 2.0 does not, because the parser stores it as a floating-point number.
    if (!v->is_number_integer()) return fail(entry, key, "must be a whole number");
    const auto i = v->get<std::int64_t>();
    if (i < -1000000000 || i > 1000000000) return fail(entry, key, "out of range");
    out = static_cast<int>(i);
    return true;
}

bool DataReader::text(const Json& object, std::string_view key, std::string_view entry,
                      std::string& out, std::optional<std::string> fallback) {
    const Json* v = field(object, key);
    if (!v) {
        if (fallback) return (out = *fallback), true;
        return fail(entry, key, "missing");
    }
    if (!v->is_string()) return fail(entry, key, "must be a text");
    out = v->get<std::string>();
    return true;
}

bool DataReader::flag(const Json& object, std::string_view key, std::string_view entry, bool& out,
                      std::optional<bool> fallback) {
    const Json* v = field(object, key);
    if (!v) {
        if (fallback) return (out = *fallback), true;
        return fail(entry, key, "missing");
    }
    // The numbers 0 and 1 are refused, and so is the text "true".
    if (!v->is_boolean()) return fail(entry, key, "must be true or false");
    out = v->get<bool>();
    return true;
}

namespace {
// True for an array of exactly n numbers, each within the limits that number() applies, so callers
// can index the elements without further checks.
bool finiteNumbers(const Json& v, std::size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (const auto& e : v)
        if (!e.is_number() || !std::isfinite(e.get<double>()) || std::abs(e.get<double>()) > 1e9)
            return false;
    return true;
}
} // namespace

bool DataReader::point(const Json& object, std::string_view key, std::string_view entry,
                       glm::vec2& out, std::optional<glm::vec2> fallback) {
    const Json* v = field(object, key);
    if (!v) {
        if (fallback) return (out = *fallback), true;
        return fail(entry, key, "missing");
    }
    if (!finiteNumbers(*v, 2)) return fail(entry, key, "must be two numbers [x, z]");
    // The second number, z on the ground, lands in out.y: [3, 4] gives x 3 and y 4.
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    return true;
}

bool DataReader::triple(const Json& object, std::string_view key, std::string_view entry,
                        glm::vec3& out, std::optional<glm::vec3> fallback) {
    const Json* v = field(object, key);
    if (!v) {
        if (fallback) return (out = *fallback), true;
        return fail(entry, key, "missing");
    }
    if (!finiteNumbers(*v, 3)) return fail(entry, key, "must be three numbers");
    out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
    return true;
}

// A field that is present but not an array is a failure even when `required` is false. Null alone
// therefore does not say which case it was; if nothing failed before, ok() tells an absent
// optional field from a bad one.
const Json* DataReader::list(const Json& object, std::string_view key, std::string_view entry,
                             bool required) {
    const Json* v = field(object, key);
    if (!v) {
        if (required) fail(entry, key, "missing");
        return nullptr;
    }
    if (!v->is_array()) {
        fail(entry, key, "must be a list");
        return nullptr;
    }
    return v;
}

// Follows the same rules as list(), for an object. The result points into `object`, which has to
// outlive it.
const Json* DataReader::record(const Json& object, std::string_view key, std::string_view entry,
                               bool required) {
    const Json* v = field(object, key);
    if (!v) {
        if (required) fail(entry, key, "missing");
        return nullptr;
    }
    if (!v->is_object()) {
        fail(entry, key, "must be an object");
        return nullptr;
    }
    return v;
}

} // namespace hr
