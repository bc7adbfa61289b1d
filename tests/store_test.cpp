// The profile store: values round-trip, and no file on disk can crash the game or lose a record.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "posix/file_store.hpp"
#include "temp_dir.hpp"
#include "record_probe.hpp"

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
  return Value(list(2,
                     list(list("EVENT", "BIRTHDAY PARTY")),
                     board,
                     std::int64_t{9007199254740993},
                     list(),
                     true,
                     Value(),
                     "text with \"quotes\" and \\ and \xC3\xA9"));
}

// The plain files of a data directory but its lock, which stays there once made.
int plainFiles(const fs::path& dir) {
  int files = 0;
  for (auto& e : fs::directory_iterator(dir))
    files += e.is_regular_file() && e.path().filename() != FolderLock::kFileName;
  return files;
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
  const int files = plainFiles(dir.path);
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

TEST(FileStore, LaterSavesWriteTheSameRecordAndMakeAGoneDirectoryAgain) {
  TempDir dir;
  const fs::path home = dir.path / "deeper" / "glintmoss";
  auto s = FileStore::open(home, "Lanternfold");
  s->set("k", Value(1));
  ASSERT_TRUE(s->flush());
  s->set("k", Value(2));
  s->set("name", Value("Moss"));
  ASSERT_TRUE(s->flush());
  std::ifstream in(home / "Lanternfold.json", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "{\n \"k\": 2,\n \"name\": \"Moss\"\n}\n");
  EXPECT_EQ(fs::status(home / "Lanternfold.json").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(home).permissions() & fs::perms::all, fs::perms::owner_all);
  // The directory removed behind the store's back: the next save makes it again.
  fs::remove_all(dir.path / "deeper");
  s->set("k", Value(3));
  ASSERT_TRUE(s->flush());
  auto again = FileStore::open(home, "Lanternfold");
  EXPECT_EQ(again->get("k"), Value(3));
  EXPECT_EQ(fs::status(home).permissions() & fs::perms::all, fs::perms::owner_all);
  // Shut to its owner since: opened again, and the save goes through.
  ASSERT_EQ(::chmod(home.c_str(), 0500), 0);
  s->set("k", Value(4));
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(FileStore::open(home, "Lanternfold")->get("k"), Value(4));
  if (::geteuid() != 0) {  // root is never shut out, so nothing needed opening
    EXPECT_EQ(fs::status(home).permissions() & fs::perms::all, fs::perms::owner_all);
  }
}

namespace {

using record_probe::fileOf;
using record_probe::textOf;

}  // namespace

TEST(FileStore, AFlushWithNothingChangedWritesNothingUnlessTheRecordWasTouchedSince) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir, const fs::path& record)> touch;  // none: untouched
  };
  const Case cases[] = {
      {"untouched", nullptr},
      {"removed", [](const fs::path&, const fs::path& r) { fs::remove(r); }},
      {"its folder removed", [](const fs::path& d, const fs::path&) { fs::remove_all(d); }},
      {"written over where it lies",
       [](const fs::path&, const fs::path& r) {
         std::ofstream(r, std::ios::binary | std::ios::trunc) << "{\"k\": 12}";
       }},
      {"replaced by another file",
       [](const fs::path& d, const fs::path& r) {
         std::ofstream(d / "other", std::ios::binary) << "{\n \"k\": 1\n}\n";
         fs::rename(d / "other", r);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path home = dir.path / "glintmoss", record = home / "Lanternfold.json";
    auto s = FileStore::open(home, "Lanternfold");
    s->set("k", Value(1));
    ASSERT_TRUE(s->flush());
    const ino_t written = fileOf(record);
    if (c.touch) c.touch(home, record);
    const ino_t before = fileOf(record);
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(textOf(record), "{\n \"k\": 1\n}\n");
    if (!c.touch) {
      EXPECT_EQ(fileOf(record), written) << "written again with nothing changed";
    } else {
      EXPECT_NE(fileOf(record), before) << "not written again";
    }
    EXPECT_EQ(plainFiles(home), 1);
  }
}

// flushAhead at a game's start: whatever lay there at open, the record ends as a flush writes
// it, on disk, and a flush after it with nothing changed (a quit) writes nothing.
TEST(FileStore, FlushAheadLeavesTheRecordOnDiskAndAFlushWithNothingChangedWritesNothing) {
  struct Case {
    const char* name;
    const char* found;  // the record at open; nullptr: none
    bool writtenAhead;  // the record is written again ahead (otherwise only synced)
    const char* keptAside;  // a damaged record's bytes kept aside, or nullptr
  };
  const Case cases[] = {
      {"a new profile", nullptr, true, nullptr},
      {"a record as a flush writes it", "{\n \"k\": 1\n}\n", false, nullptr},
      {"a record of another hand's spacing", "{\"k\":1}", true, nullptr},
      {"a damaged record", "{\"k\": 1,", true, "{\"k\": 1,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path record = dir.path / "Lanternfold.json";
    if (c.found) dir.write("Lanternfold.json", c.found);
    const ino_t found = fileOf(record);
    auto s = FileStore::open(dir.path, "Lanternfold");
    s->set("k", Value(1));
    ASSERT_TRUE(s->flushAhead());
    s->settle();
    EXPECT_EQ(textOf(record), "{\n \"k\": 1\n}\n");
    EXPECT_EQ(fileOf(record) != found, c.writtenAhead);
    if (c.keptAside) {
      ASSERT_FALSE(s->keptAside().empty());
      EXPECT_EQ(textOf(s->keptAside()), c.keptAside);
    }
    const ino_t ahead = fileOf(record);
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(fileOf(record), ahead) << "the quit's flush wrote it again";
    // A change just before the quit is on disk after it.
    s->set("k", Value(2));
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(FileStore::open(dir.path, "Lanternfold")->get("k"), Value(2));
  }
}

TEST(FileStore, AChangeWhileAFlushAheadIsWritingIsWrittenByTheNextFlush) {
  TempDir dir;
  auto s = FileStore::open(dir.path, "Lanternfold");
  s->set("k", Value(1));
  ASSERT_TRUE(s->flushAhead());
  s->set("k", Value(2));  // the ahead's thread may still be writing k = 1
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(textOf(dir.path / "Lanternfold.json"), "{\n \"k\": 2\n}\n");
  EXPECT_EQ(plainFiles(dir.path), 1) << "a temporary file is left";
  // And a store that ends while its ahead is writing ends once the record is whole.
  s->set("k", Value(3));
  ASSERT_TRUE(s->flushAhead());
  s.reset();
  EXPECT_EQ(FileStore::open(dir.path, "Lanternfold")->get("k"), Value(3));
}

// Runs a second flush of the store (which holds k = 1 on disk, k = 2 in memory) in a child
// process prepared by `prepare`; the exit status reports: 0 the flush reported failure, 1 it
// reported success, 2 the child could not be prepared, 3 the flush threw.
int flushInAChild(FileStore& s, const std::function<bool()>& prepare) {
  const pid_t child = ::fork();
  if (child == 0) {
    int code = 2;
    try {
      if (prepare()) code = s.flush() ? 1 : 0;
    } catch (...) {
      code = 3;
    }
    ::_exit(code);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(FileStore, AFlushThatCannotWriteReportsFailureAndKeepsTheOldRecord) {
  // A directory of one's own is no barrier: the store makes its directory 0700 again before it
  // writes. So the flush runs in a child process that cannot write for another reason.
  const bool root = ::geteuid() == 0;
  constexpr uid_t kUnprivileged = 65534;
  struct Case {
    const char* name;
    bool needsRoot;  // only root can leave a directory that belongs to someone else
    std::function<bool()> prepare;
  };
  const Case cases[] = {
      // The data directory belongs to root and is read-only to the player (as a run under sudo
      // leaves it): the child gives up root for an unprivileged user and group.
      {"a directory of another user", true,
       [] {
         return ::setgroups(0, nullptr) == 0 && ::setgid(kUnprivileged) == 0 &&
                ::setuid(kUnprivileged) == 0;
       }},
      // A full disk: no byte may be written to any file.
      {"a disk that takes no byte", false,
       [] {
         ::signal(SIGXFSZ, SIG_IGN);
         const rlimit none{0, 0};
         return ::setrlimit(RLIMIT_FSIZE, &none) == 0;
       }},
  };
  for (const Case& c : cases) {
    if (c.needsRoot && !root) continue;
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto s = FileStore::open(dir.path, "Lanternfold");
    s->set("k", Value(1));
    ASSERT_TRUE(s->flush());
    ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0);
    s->set("k", Value(2));
    const int status = flushInAChild(*s, c.prepare);
    EXPECT_EQ(status, 0) << (status == 1   ? "the flush reported success"
                             : status == 2 ? "the child could not be prepared"
                             : status == 3 ? "the flush threw"
                                           : "the child did not exit");
    EXPECT_EQ(FileStore::open(dir.path, "Lanternfold")->get("k"), Value(1));
    const int files = plainFiles(dir.path);
    EXPECT_EQ(files, 1) << "no temporary file is left beside the record";
  }
}

TEST(FileStore, AFlushThatCannotReplaceTheRecordReportsFailureAndLeavesNoTemporaryFile) {
  // A non-empty directory where the record should be: no rename can replace it, even as root.
  TempDir dir;
  auto s = FileStore::open(dir.path, "Lanternfold");
  fs::create_directories(dir.path / "Lanternfold.json" / "occupied");
  s->set("k", Value(1));
  EXPECT_FALSE(s->flush());
  const int files = plainFiles(dir.path);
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

// ---- the directory, left as its owner made it ----

namespace {

unsigned modeOf(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

int countWithPrefix(const fs::path& dir, const std::string& prefix) {
  int n = 0;
  for (auto& e : fs::directory_iterator(dir))
    n += e.path().filename().string().rfind(prefix, 0) == 0;
  return n;
}

}  // namespace

TEST(FileStore, ADirectoryItMakesIsPrivateAndOneThatExistsKeepsItsMode) {
  TempDir dir;
  // Made by the store: 0700, its missing parents too.
  auto made = FileStore::open(dir.path / "a" / "glintmoss", "Lanternfold");
  made->set("k", Value(1));
  ASSERT_TRUE(made->flush());
  EXPECT_EQ(modeOf(dir.path / "a" / "glintmoss"), 0700u);
  // Already there: each mode stays, whatever a save does.
  for (unsigned mode : {0755u, 0750u, 0500u}) {
    std::string name = "m";  // appended: "m" + to_string trips GCC 12's -Wrestrict at -O3
    name += std::to_string(mode);
    const fs::path d = dir.path / name;
    fs::create_directory(d);
    ::chmod(d.c_str(), mode);
    auto s = FileStore::open(d, "Lanternfold");
    s->set("k", Value(1));
    s->flush();  // may fail for a read-only directory; it must not make it writable
    EXPECT_EQ(modeOf(d), mode) << mode;
    ::chmod(d.c_str(), 0700);
  }
}

TEST(FileStore, ASymlinkedDirectoryAndAFileInItsPlaceAreNotChanged) {
  TempDir dir;
  const fs::path target = dir.path / "target";
  fs::create_directory(target);
  ::chmod(target.c_str(), 0755);
  fs::create_directory_symlink(target, dir.path / "link");
  auto s = FileStore::open(dir.path / "link", "Lanternfold");
  s->set("k", Value(1));
  EXPECT_TRUE(s->flush());
  EXPECT_EQ(modeOf(target), 0755u);
  EXPECT_TRUE(fs::exists(target / "Lanternfold.json"));

  dir.write("plain", "a file where the directory should be");
  ::chmod((dir.path / "plain").c_str(), 0644);
  auto f = FileStore::open(dir.path / "plain", "Lanternfold");
  f->set("k", Value(1));
  EXPECT_FALSE(f->flush());
  EXPECT_EQ(modeOf(dir.path / "plain"), 0644u);
}

TEST(FileStore, TemporaryFilesOfAnInterruptedSaveAreRemovedAtOpenAndNoOthers) {
  TempDir dir;
  for (const char* n : {"Lanternfold.json.tmp-a1B2c3", "Lanternfold.json.tmp-ZZZZZZ"})
    dir.write(n, "{\"half\": ");
  // Not ours: another store's, a name mkstemp never makes, the player's own file.
  for (const char* n : {"Other.json.tmp-a1B2c3", "Lanternfold.json.tmp-short", "notes.txt"})
    dir.write(n, "keep me");
  auto s = FileStore::open(dir.path, "Lanternfold");
  EXPECT_EQ(countWithPrefix(dir.path, "Lanternfold.json.tmp-"), 1);  // the odd name stays
  EXPECT_TRUE(fs::exists(dir.path / "Lanternfold.json.tmp-short"));
  EXPECT_TRUE(fs::exists(dir.path / "Other.json.tmp-a1B2c3"));
  EXPECT_TRUE(fs::exists(dir.path / "notes.txt"));
}

// ---- copies of damaged records ----

TEST(FileStore, DamagedRecordsAreKeptPrivateNumberedAndTheOldestPrunedPastTheCap) {
  TempDir dir;
  std::vector<fs::path> kept;
  const int opens = FileStore::kMaxCopies + 3;
  for (int i = 0; i < opens; ++i) {
    dir.write("Lanternfold.json", "damaged " + std::to_string(i));
    ::chmod((dir.path / "Lanternfold.json").c_str(), 0644);
    auto s = FileStore::open(dir.path, "Lanternfold");
    ASSERT_TRUE(s->setAside().has_value());
    kept.push_back(s->keptAside());
    EXPECT_EQ(modeOf(kept.back()), 0600u);
  }
  EXPECT_EQ(kept[0].filename(), "Lanternfold.json.corrupt");
  EXPECT_EQ(kept[1].filename(), "Lanternfold.json.corrupt.1");
  EXPECT_EQ(countWithPrefix(dir.path, "Lanternfold.json.corrupt"), FileStore::kMaxCopies);
  // The newest copies are the ones left, each holding its own record.
  for (int i = 0; i < opens; ++i) {
    const bool left = i >= opens - FileStore::kMaxCopies;
    ASSERT_EQ(fs::exists(kept[static_cast<std::size_t>(i)]), left) << i;
    if (!left) continue;
    std::ifstream in(kept[static_cast<std::size_t>(i)]);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "damaged " + std::to_string(i));
  }
}

TEST(FileStore, ACopyIsKeptOnceForARecordWhoseValuesTheGameCouldNotTake) {
  TempDir dir;
  const std::string record = R"({"totalCash": -5, "music": 2})";
  dir.write("Lanternfold.json", record);
  auto s = FileStore::open(dir.path, "Lanternfold");
  EXPECT_FALSE(s->setAside());
  auto copy = s->keepCopy();
  ASSERT_TRUE(copy);
  EXPECT_EQ(*s->keepCopy(), *copy);  // a second call keeps no second copy
  EXPECT_EQ(modeOf(*copy), 0600u);
  std::ifstream in(*copy);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), record);
  // Started again before any save: the same record is not copied twice.
  auto again = FileStore::open(dir.path, "Lanternfold");
  EXPECT_EQ(*again->keepCopy(), *copy);
  EXPECT_EQ(countWithPrefix(dir.path, "Lanternfold.json.corrupt"), 1);
  // A store that found no record has nothing to keep.
  TempDir empty;
  EXPECT_FALSE(FileStore::open(empty.path, "Lanternfold")->keepCopy());
}

TEST(FileStore, ARecordLargerThanAnyTheGameWritesIsSetAside) {
  TempDir dir;
  std::string big = R"({"pad": ")" + std::string(FileStore::kMaxRecordBytes, 'x') + R"("})";
  dir.write("Lanternfold.json", big);
  auto s = FileStore::open(dir.path, "Lanternfold");
  EXPECT_TRUE(s->keys().empty());
  ASSERT_TRUE(s->setAside());
  EXPECT_EQ(fs::file_size(s->keptAside()), big.size());
}

TEST(FileStore, WholeNumbersWrittenAsFractionsOrExponentsLoadAsIntegers) {
  TempDir dir;
  dir.write("Lanternfold.json",
            R"({"a": 12345.0, "b": 1e3, "c": -2.0, "d": 1.5, "e": 1e30, "f": "12345"})");
  auto s = FileStore::open(dir.path, "Lanternfold");
  EXPECT_EQ(s->get("a"), Value(12345));
  EXPECT_EQ(s->get("b"), Value(1000));
  EXPECT_EQ(s->get("c"), Value(-2));
  EXPECT_FALSE(s->get("d"));
  EXPECT_FALSE(s->get("e"));
  EXPECT_EQ(s->get("f"), Value("12345"));  // a text stays a text
}

TEST(FileStore, TextThatIsNotUtf8IsWrittenNotThrown) {
  TempDir dir;
  auto s = FileStore::open(dir.path, "Lanternfold");
  s->set("bad", Value(std::string("\xC3(\xFF")));
  s->set("k", Value(7));
  ASSERT_TRUE(s->flush());
  auto back = FileStore::open(dir.path, "Lanternfold");
  EXPECT_EQ(back->get("k"), Value(7));
  EXPECT_TRUE(back->get("bad")->isText());
}

TEST(MemoryStore, KeepsOneCopyOfTheRecordAsFlushed) {
  MemoryStore m;
  m.set("a", Value(1));
  m.flush();
  m.set("a", Value(2));
  EXPECT_EQ(m.keepCopy(), std::optional<std::string>(""));
  m.keepCopy();
  ASSERT_EQ(m.copies().size(), 1u);
  EXPECT_EQ(m.copies()[0].at("a"), Value(1));
}

TEST(FileStore, ARecordThatIsASymlinkToARecordLoadsAndAFifoIsSetAsideWithoutBlocking) {
  TempDir dir;
  dir.write("elsewhere.json", R"({"totalCash": 42})");
  fs::create_symlink(dir.path / "elsewhere.json", dir.path / "Lanternfold.json");
  auto s = FileStore::open(dir.path, "Lanternfold");
  EXPECT_FALSE(s->setAside());
  EXPECT_EQ(s->get("totalCash"), Value(42));

  TempDir fifo;
  ASSERT_EQ(::mkfifo((fifo.path / "Lanternfold.json").c_str(), 0600), 0);
  auto f = FileStore::open(fifo.path, "Lanternfold");  // returns: no read waits for a writer
  EXPECT_TRUE(f->setAside());
  EXPECT_TRUE(f->keys().empty());
}

// ---- values no Value holds: found, told and written back as found ----

TEST(FileStore, ValuesOfNoKnownKindAreToldAndWrittenBackUnlessReplaced) {
  TempDir dir;
  const std::string deep = std::string(70, '[') + "1" + std::string(70, ']');
  dir.write("Lanternfold.json", R"({"a": 1.5, "b": {"x": 1}, "c": [1, 2.5], "big": )"
                                R"(123456789012345678901234567890, "deep": )" +
                                    deep + R"(, "d": 7})");
  auto s = FileStore::open(dir.path, "Lanternfold");
  EXPECT_EQ(s->unreadable(), (std::vector<std::string>{"a", "b", "big", "c", "deep"}));
  EXPECT_EQ(s->keys(), (std::vector<std::string>{"d"}));
  s->set("a", Value(2));  // replaced: no longer unreadable, written as set
  s->remove("b");
  ASSERT_TRUE(s->flush());
  std::ifstream in(dir.path / "Lanternfold.json");
  const auto j = nlohmann::json::parse(in);
  EXPECT_EQ(j["a"], 2);
  EXPECT_FALSE(j.contains("b"));
  EXPECT_EQ(j["c"], nlohmann::json::parse("[1, 2.5]"));
  EXPECT_EQ(j["deep"], nlohmann::json::parse(deep));
  EXPECT_TRUE(j["big"].is_number());
  auto again = FileStore::open(dir.path, "Lanternfold");
  EXPECT_EQ(again->unreadable(), (std::vector<std::string>{"big", "c", "deep"}));
}

// ---- where the data folder is, and how it is made ----

TEST(FileStore, WithoutHomeTheFolderIsInTheAccountsHome) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  const struct passwd* pw = ::getpwuid(::getuid());
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(FileStore::defaultDirectory(), fs::path(pw->pw_dir) / ".local" / "share" / "glintmoss");
  ::setenv("HOME", "relative/home", 1);  // not a place: the account's home again
  EXPECT_EQ(FileStore::defaultDirectory(), fs::path(pw->pw_dir) / ".local" / "share" / "glintmoss");
  ::setenv("HOME", "/somewhere", 1);
  EXPECT_EQ(FileStore::defaultDirectory(), fs::path("/somewhere/.local/share/glintmoss"));
  if (home) ::setenv("HOME", savedHome.c_str(), 1); else ::unsetenv("HOME");
  if (xdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

TEST(FileStore, FoldersItMakesAre0700WhateverTheUmaskParentsToo) {
  TempDir dir;
  const mode_t before = ::umask(0);
  {
    auto s = FileStore::open(dir.path / "one" / "two" / "glintmoss", "Lanternfold");
    s->set("k", Value(1));
    EXPECT_TRUE(s->flush());
  }
  ::umask(before);
  for (const fs::path& p : {dir.path / "one", dir.path / "one" / "two",
                            dir.path / "one" / "two" / "glintmoss"})
    EXPECT_EQ(modeOf(p), 0700u) << p;
  EXPECT_EQ(modeOf(dir.path / "one" / "two" / "glintmoss" / "Lanternfold.json"), 0600u);
}

TEST(FileStore, ARecordNobodyMayOpenIsKeptAsidePrivateNotUnreadable) {
  // Mode 0000: the player cannot even open it (root can, so the store runs as someone else).
  TempDir dir;
  constexpr uid_t kUnprivileged = 65534;
  const bool root = ::geteuid() == 0;
  dir.write("Lanternfold.json", "{\"totalCash\": 5}");
  ASSERT_EQ(::chmod((dir.path / "Lanternfold.json").c_str(), 0), 0);
  if (root) {
    ASSERT_EQ(::chown(dir.path.c_str(), kUnprivileged, kUnprivileged), 0);
    ASSERT_EQ(::chown((dir.path / "Lanternfold.json").c_str(), kUnprivileged, kUnprivileged), 0);
  }
  const pid_t child = ::fork();
  if (child == 0) {
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivileged) != 0 ||
                 ::setuid(kUnprivileged) != 0))
      ::_exit(2);
    auto s = FileStore::open(dir.path, "Lanternfold");
    ::_exit(s->setAside() && !s->keptAside().empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the record was not set aside";
  EXPECT_EQ(modeOf(dir.path / "Lanternfold.json.corrupt"), 0600u);
  EXPECT_FALSE(fs::exists(dir.path / "Lanternfold.json"));
}

TEST(FileStore, CopiesNumberedPastNineDigitsArePrunedAndNumberedOn) {
  TempDir dir;
  // Copies left with long numbers (by hand, or by many starts): the oldest go all the same.
  const std::vector<std::string> numbers = {"7", "1234567890", "99999999999", "100000000000",
                                            "123456789012345678901234567890"};
  for (const std::string& n : numbers) dir.write("Lanternfold.json.corrupt." + n, "old " + n);
  for (int i = 0; i < 5; ++i) {
    dir.write("Lanternfold.json", "damaged " + std::to_string(i));
    auto s = FileStore::open(dir.path, "Lanternfold");
    ASSERT_TRUE(s->setAside());
  }
  EXPECT_EQ(countWithPrefix(dir.path, "Lanternfold.json.corrupt"), FileStore::kMaxCopies);
  EXPECT_FALSE(fs::exists(dir.path / "Lanternfold.json.corrupt.7"));
  EXPECT_FALSE(fs::exists(dir.path / "Lanternfold.json.corrupt.1234567890"));
  EXPECT_TRUE(fs::exists(dir.path / "Lanternfold.json.corrupt.99999999999"));
  std::ifstream in(dir.path / "Lanternfold.json.corrupt.123456789012345678901234567895");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "damaged 4");
}

// ---- one process at a time ----

namespace {

// Runs `fn` in a child process; its exit status, or -1.
int inAChild(const std::function<int()>& fn) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(fn());
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

TEST(FolderLock, OneProcessHoldsAFolderAndItsStoresShareIt) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  FolderLock::Outcome outcome{};
  std::string why;
  auto lock = FolderLock::take(data, outcome, why);
  ASSERT_EQ(outcome, FolderLock::Outcome::Held) << why;
  EXPECT_EQ(modeOf(data), 0700u);
  EXPECT_EQ(modeOf(data / FolderLock::kFileName), 0600u);
  // In this process: shared, by the store and by a second taker alike.
  EXPECT_EQ(FolderLock::take(data, outcome, why), lock);
  auto s = FileStore::open(data, "Lanternfold");
  EXPECT_FALSE(s->busy());
  s->set("k", Value(1));
  ASSERT_TRUE(s->flush());

  // Another process (a fork has its own open of the file, as a second game would) is refused,
  // writes nothing and removes nothing, not even what looks like a save cut short.
  dir.write("data/Lanternfold.json.tmp-AbC123", "a save in flight");
  EXPECT_EQ(inAChild([&] {
              FolderLock::Outcome o{};
              std::string w;
              if (FolderLock::take(data, o, w) || o != FolderLock::Outcome::Busy) return 1;
              if (w.find("already running") == std::string::npos) return 2;
              auto other = FileStore::open(data, "Lanternfold");
              if (!other->busy() || other->get("k") != Value(1)) return 3;
              other->set("k", Value(2));
              return other->flush() || other->flushAhead() ? 4 : 0;
            }),
            0);
  EXPECT_TRUE(fs::exists(data / "Lanternfold.json.tmp-AbC123"));
  std::ifstream in(data / "Lanternfold.json");
  EXPECT_EQ(nlohmann::json::parse(in)["k"], 1);

  // Released when the last holder in this process lets go: the next process holds it, and
  // clears the leftover at its start.
  s.reset();
  lock.reset();
  EXPECT_EQ(inAChild([&] {
              auto next = FileStore::open(data, "Lanternfold");
              return !next->busy() && !fs::exists(data / "Lanternfold.json.tmp-AbC123") ? 0 : 1;
            }),
            0);
}

TEST(FolderLock, AFolderThatCannotBeMadeOrWrittenIsPlayedWithoutALock) {
  TempDir dir;
  dir.write("plain", "a file where the folder should be");
  FolderLock::Outcome outcome{};
  std::string why;
  EXPECT_FALSE(FolderLock::take(dir.path / "plain", outcome, why));
  EXPECT_EQ(outcome, FolderLock::Outcome::Unavailable);
  EXPECT_FALSE(FolderLock::take(dir.path / "plain" / "below", outcome, why));
  EXPECT_EQ(outcome, FolderLock::Outcome::Unavailable);
  auto s = FileStore::open(dir.path / "plain", "Lanternfold");
  EXPECT_FALSE(s->busy());
}

// ---- a file written whole, never through a link ----

TEST(ReplaceRegularFile, WritesANewFileOrReplacesAPlainOneAndNothingElse) {
  TempDir dir;
  const std::string end = "END!";
  auto writer = [](const std::string& text) {
    return [text](const std::string& path) {
      std::ofstream(path, std::ios::binary) << text;
      return std::string();
    };
  };
  const std::string fresh = (dir.path / "new.png").string();
  EXPECT_EQ(replaceRegularFile(fresh, writer("one END!"), end), "");
  dir.write("old.png", "old");
  const std::string old = (dir.path / "old.png").string();
  EXPECT_EQ(replaceRegularFile(old, writer("two END!"), end), "");
  std::ifstream in(old);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "two END!");

  // Refused: a symlink (its target untouched), a folder; a write cut short or failed.
  dir.write("target", "keep");
  fs::create_symlink(dir.path / "target", dir.path / "link.png");
  EXPECT_NE(replaceRegularFile((dir.path / "link.png").string(), writer("x END!"), end), "");
  std::ifstream target(dir.path / "target");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(target)), {}), "keep");
  EXPECT_TRUE(fs::is_symlink(dir.path / "link.png"));
  EXPECT_NE(replaceRegularFile(dir.path.string(), writer("x END!"), end), "");
  EXPECT_NE(replaceRegularFile(fresh, writer("cut sho"), end), "");
  EXPECT_NE(replaceRegularFile(fresh, [](const std::string&) { return std::string("no"); }), "");
  // Past the file-size limit (in a child: the limit is the process's).
  EXPECT_EQ(inAChild([&] {
              ignoreFileSizeSignal();
              const rlimit small{4, 4};
              if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return 2;
              return replaceRegularFile((dir.path / "big.png").string(),
                                        writer(std::string(4096, 'x') + "END!"), end)
                             .empty()
                         ? 1
                         : 0;
            }),
            0);
  std::ifstream kept(fresh);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "one END!");
  // Nothing is left behind by the failures.
  int files = 0;
  for (auto& e : fs::directory_iterator(dir.path)) files += !e.is_symlink();
  EXPECT_EQ(files, 3);  // new.png, old.png, target
}
