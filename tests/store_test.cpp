// The profile store: values round-trip, and no file on disk can crash the game or lose a record.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include "temp_dir.hpp"

#include <filesystem>
#include <fstream>

#include "posix/file_store.hpp"

using namespace glintmoss;

namespace {
// A list of values written the short way.
template <class... T>
Value::List list(T&&... xs) {
  return Value::List{Value(std::forward<T>(xs))...};
}
}  // namespace
using glintmoss::testing::TempDir;
namespace fs = std::filesystem;

namespace {

Value nested() {
  Value::List board = list(list("A", "-", "B"), list(0, 2, 1));
  return Value(list(2, list(list("EVENT", "BIRTHDAY PARTY")), board, std::int64_t{9007199254740993},
                    list(), true, Value(), "text with \"quotes\" and \\ and \xC3\xA9"));
}

}  // namespace

TEST(FileStore, RoundTripsNestedListsExactlyWithMode0600) {
  TempDir dir;
  {
    auto s = FileStore::open(dir.path, "Lanternfold");
    EXPECT_TRUE(s->keys().empty());
    s->set("continueData", nested());
    s->set("totalCash", Value(std::int64_t{-5}));
    s->set("music", Value(2));
    ASSERT_TRUE(s->flush());
  }
  auto s = FileStore::open(dir.path, "Lanternfold");
  EXPECT_EQ(s->openProblem(), "");
  EXPECT_EQ(s->get("continueData"), nested());
  EXPECT_EQ(s->get("totalCash"), Value(std::int64_t{-5}));
  EXPECT_FALSE(s->get("absent").has_value());
  struct stat st {};
  ASSERT_EQ(::stat((dir.path / "Lanternfold.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // no temporary file is left behind
  int files = 0;
  for (auto& e : fs::directory_iterator(dir.path)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(FileStore, ChangesAreDurableOnlyAfterAFlush) {
  TempDir dir;
  {
    auto s = FileStore::open(dir.path, "Lanternfold");
    s->set("a", Value(1));
    s->flush();
    s->set("a", Value(2));
    s->set("b", Value(3));
  }
  auto s = FileStore::open(dir.path, "Lanternfold");
  EXPECT_EQ(s->get("a"), Value(1));
  EXPECT_FALSE(s->get("b"));
}

struct DamagedCase {
  const char* name;
  std::string content;
};

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, OpensEmptyAndKeepsTheBadFileAside) {
  TempDir dir;
  dir.write("Lanternfold.json", GetParam().content);
  auto s = FileStore::open(dir.path, "Lanternfold");
  EXPECT_TRUE(s->keys().empty());
  EXPECT_NE(s->openProblem(), "");
  ASSERT_FALSE(s->keptAside().empty());
  std::ifstream in(s->keptAside(), std::ios::binary);
  std::string kept((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(kept, GetParam().content);
  // the store works on: a save writes a fresh record
  s->set("totalCash", Value(10));
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(FileStore::open(dir.path, "Lanternfold")->get("totalCash"), Value(10));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFile,
    ::testing::Values(DamagedCase{"Truncated", R"({"totalCash": 100, "continueData": [1, [)"},
                      DamagedCase{"Garbage", "\x01\x02garbage\xff"}, DamagedCase{"Empty", ""},
                      DamagedCase{"NotAnObject", "[1, 2, 3]"},
                      DamagedCase{"DeeplyNested", std::string(100000, '[')}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(FileStore, ASecondDamagedFileDoesNotOverwriteTheFirstKeptAside) {
  TempDir dir;
  dir.write("Lanternfold.json", "bad one");
  auto a = FileStore::open(dir.path, "Lanternfold");
  dir.write("Lanternfold.json", "bad two");
  auto b = FileStore::open(dir.path, "Lanternfold");
  EXPECT_NE(a->keptAside(), b->keptAside());
  EXPECT_TRUE(fs::exists(a->keptAside()));
  EXPECT_TRUE(fs::exists(b->keptAside()));
}

TEST(FileStore, ValuesOfNoKnownKindLoadAsAbsentAndTheRestLoads) {
  TempDir dir;
  dir.write("Lanternfold.json", R"({"a": 1.5, "b": {"x": 1}, "c": [1, 2.5], "d": 7, "e": "ok"})");
  auto s = FileStore::open(dir.path, "Lanternfold");
  EXPECT_FALSE(s->get("a"));
  EXPECT_FALSE(s->get("b"));
  EXPECT_FALSE(s->get("c"));
  EXPECT_EQ(s->get("d"), Value(7));
  EXPECT_EQ(s->get("e"), Value("ok"));
}

TEST(FileStore, AValidButDeeplyNestedValueLoadsAsAbsent) {
  TempDir dir;
  dir.write("Lanternfold.json",
            R"({"deep": )" + std::string(200000, '[') + std::string(200000, ']') + R"(, "d": 7})");
  auto s = FileStore::open(dir.path, "Lanternfold");
  EXPECT_FALSE(s->get("deep"));
  EXPECT_EQ(s->get("d"), Value(7));
}

TEST(FileStore, CreatesItsDirectoryAndHonoursXdgDataHome) {
  TempDir dir;
  ::setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
  EXPECT_EQ(FileStore::defaultDirectory(), dir.path / "glintmoss");
  auto s = FileStore::open(FileStore::defaultDirectory(), "Lanternfold");
  s->set("k", Value("v"));
  EXPECT_TRUE(s->flush());
  EXPECT_TRUE(fs::exists(dir.path / "glintmoss" / "Lanternfold.json"));
  ::unsetenv("XDG_DATA_HOME");
}

TEST(FileStore, AFlushThatCannotWriteReportsFailureAndKeepsTheOldRecord) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through directory permissions";
  TempDir dir;
  auto s = FileStore::open(dir.path, "Lanternfold");
  s->set("k", Value(1));
  ASSERT_TRUE(s->flush());
  ::chmod(dir.path.c_str(), 0500);
  s->set("k", Value(2));
  EXPECT_FALSE(s->flush());
  ::chmod(dir.path.c_str(), 0700);
  EXPECT_EQ(FileStore::open(dir.path, "Lanternfold")->get("k"), Value(1));
}

TEST(FileStore, AFlushThatCannotReplaceTheRecordReportsFailureAndLeavesNoTemporaryFile) {
  // A non-empty directory where the record should be: no rename can replace it, even as root.
  TempDir dir;
  auto s = FileStore::open(dir.path, "Lanternfold");
  fs::create_directories(dir.path / "Lanternfold.json" / "occupied");
  s->set("k", Value(1));
  EXPECT_FALSE(s->flush());
  int files = 0;
  for (auto& e : fs::directory_iterator(dir.path)) files += e.is_regular_file();
  EXPECT_EQ(files, 0);
  EXPECT_EQ(s->get("k"), Value(1));  // nothing in memory is lost; a later save writes it all
}

TEST(MemoryStore, ReloadForgetsWhatWasNotFlushed) {
  MemoryStore m;
  m.set("a", Value(1));
  m.flush();
  m.set("a", Value(2));
  m.reload();
  EXPECT_EQ(m.get("a"), Value(1));
}
