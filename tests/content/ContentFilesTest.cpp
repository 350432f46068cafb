// A content file that is not a readable regular file (a folder, a FIFO, a link to a device, one
// without read permission) is refused with a message naming it and saying what stands there,
// never taken for a JSON file that ends too early, and never opened (a FIFO would hang).
#include "content/Content.h"
#include "platform/data/DataReader.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace hr {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped content in a fresh folder.
class ContentCopy {
  public:
    ContentCopy() {
        std::string pattern = (fs::temp_directory_path() / "hr-content-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir_ = pattern;
        fs::copy(HAULROAD_DATA_DIR, dir_, fs::copy_options::recursive);
    }
    ~ContentCopy() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;
    const fs::path& dir() const { return dir_; }

  private:
    fs::path dir_;
};

struct Stand {
    const char* name;
    std::function<bool(const fs::path&)> put; // false: cannot be made here (the case skips)
    const char* says;
};

// Test names and failure messages show the case's name, not the object's bytes.
void PrintTo(const Stand& stand, std::ostream* os) {
    *os << stand.name;
}

const Stand kStands[] = {
    {"Folder", [](const fs::path& f) { return fs::create_directory(f); },
     "it is a folder, not a file"},
    {"Fifo", [](const fs::path& f) { return ::mkfifo(f.c_str(), 0600) == 0; },
     "it is a FIFO, not a file"},
    {"LinkToADevice",
     [](const fs::path& f) {
         fs::create_symlink("/dev/zero", f);
         return true;
     },
     "it is a device, not a file"},
    {"DanglingLink",
     [](const fs::path& f) {
         fs::create_symlink(f.parent_path() / "nowhere", f);
         return true;
     },
     "no such file"},
    {"Unreadable",
     [](const fs::path& f) {
         std::FILE* out = std::fopen(f.c_str(), "w");
         if (!out) return false;
         std::fputs("{}", out);
         std::fclose(out);
         fs::permissions(f, fs::perms::none);
         return ::access(f.c_str(), R_OK) != 0; // permissions do not bind root
     },
     "Permission denied"},
};

// "world_Folder": the file without its extension and the case.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<std::tuple<const char*, Case>>& info) {
    const std::string file = std::get<0>(info.param);
    return file.substr(0, file.find('.')) + "_" + std::get<1>(info.param).name;
}

class ContentFileTest : public ::testing::TestWithParam<std::tuple<const char*, Stand>> {};

TEST_P(ContentFileTest, IsRefusedNamingTheFile) {
    const auto& [file, stand] = GetParam();
    ContentCopy copy;
    const fs::path path = copy.dir() / file;
    fs::remove(path);
    if (!stand.put(path)) GTEST_SKIP() << "cannot make " << stand.name << " here";
    const auto content = loadContent(copy.dir());
    EXPECT_FALSE(content);
    EXPECT_EQ(content.error, path.string() + ": cannot be read (" + stand.says + ")");
}

INSTANTIATE_TEST_SUITE_P(Files, ContentFileTest,
                         ::testing::Combine(::testing::Values("world.json", "levels.json",
                                                              "garage.json", "vehicles.json"),
                                            ::testing::ValuesIn(kStands)),
                         caseName<Stand>);

// What a readable file may hold that is no content: each is refused with the file named as it
// was given (the content folder and the name), the same way for every file.
struct BadText {
    const char* name;
    std::string text;
    const char* says;
};

void PrintTo(const BadText& bad, std::ostream* os) {
    *os << bad.name;
}

// Nesting a hundred thousand deep crashed every reader (the stack ran out).
std::string deeplyNested() {
    constexpr std::size_t kDepth = 110000;
    return "{\"x\": " + std::string(kDepth, '[') + std::string(kDepth, ']') + "}";
}

const BadText kBadTexts[] = {
    {"Syntax", "{ \"trucks\": [ }", ": not valid JSON: parse error"},
    {"NestedTooDeep", deeplyNested(), ": not valid JSON: nested deeper than 64 levels"},
    {"NotAnObject", "[1, 2]", ": "},
};

class ContentTextTest : public ::testing::TestWithParam<std::tuple<const char*, BadText>> {};

TEST_P(ContentTextTest, IsRefusedNamingTheFileAsGiven) {
    const auto& [file, bad] = GetParam();
    ContentCopy copy;
    const fs::path path = copy.dir() / file;
    std::FILE* out = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(out);
    std::fwrite(bad.text.data(), 1, bad.text.size(), out);
    std::fclose(out);
    const auto content = loadContent(copy.dir());
    EXPECT_FALSE(content);
    EXPECT_EQ(content.error.rfind(path.string() + bad.says, 0), 0u) << content.error;
}

INSTANTIATE_TEST_SUITE_P(Files, ContentTextTest,
                         ::testing::Combine(::testing::Values("world.json", "levels.json",
                                                              "garage.json", "vehicles.json"),
                                            ::testing::ValuesIn(kBadTexts)),
                         caseName<BadText>);

TEST(ContentFileSize, AFileFarTooLargeIsRefused) {
    ContentCopy copy;
    const fs::path path = copy.dir() / "garage.json";
    fs::resize_file(path, kMaxContentFileBytes + 1);
    const auto content = loadContent(copy.dir());
    EXPECT_FALSE(content);
    EXPECT_EQ(content.error, path.string() + ": cannot be read (larger than 64 MiB)");
}

} // namespace
} // namespace hr
