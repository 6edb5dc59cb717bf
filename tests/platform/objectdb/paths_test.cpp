// One database, one name: every spelling of a database folder reaches the one open base, and a
// database held open is never deleted, rewritten or converted under another spelling.
#include <sys/stat.h>
#include <unistd.h>

#include "tests/platform/objectdb/fixture.h"

namespace {

class PathsTest : public ObjectDbTest {
 protected:
  PtRoot* root() { return PtBase::POET(); }
};

TEST_F(PathsTest, EverySpellingReachesTheOpenBaseAndNoneDeletesIt) {
  for (const char* code : {"A", "B", "C"}) Add(code);
  ASSERT_EQ(::mkdir("a", 0777), 0);
  ASSERT_EQ(::symlink((dir_ / "db").c_str(), "link"), 0);
  ASSERT_EQ(::symlink(dir_.c_str(), "here"), 0);
  const std::string spellings[] = {"db",
                                   "./db",
                                   "a/../db",
                                   "db/",
                                   "db\\",
                                   ".//db/.",
                                   "link",
                                   "link/",
                                   "here/db",
                                   Folder(),
                                   dir_.string() + "/a/../db"};
  for (const std::string& path : spellings) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(root()->IsOpen(path.c_str()));
    PtBase* b = nullptr;
    ASSERT_EQ(root()->GetBase("LOCAL", path.c_str(), b, 2), 0);
    EXPECT_EQ(b, base_);
    EXPECT_EQ(base_->GetNumClients(), 2);
    EXPECT_EQ(root()->UngetBase(b), 0);

    PtBase fresh;
    EXPECT_EQ(fresh.Open(path.c_str(), 1), pt::kCannotOpen);  // never a second file in one process
    EXPECT_EQ(fresh.Delete(path.c_str()), pt::kCannotOpen);
    EXPECT_EQ(fresh.Reorg(path.c_str()), pt::kCannotOpen);
    EXPECT_EQ(fresh.ReIndex(path.c_str()), pt::kCannotOpen);
    EXPECT_EQ(fresh.Convert(path.c_str()), pt::kCannotOpen);
    EXPECT_EQ(fresh.Copy(Folder().c_str(), path.c_str()), pt::kNoSuchObject);  // never overwritten
  }
  EXPECT_EQ(base_->GetPhysicalName(), PtString(Folder()));
  Reopen();
  PtAllSetOf<Pieza> extent(base_);
  EXPECT_EQ(extent.GetNum(), 3);
}

// The open base converts itself only while it is its only client.
TEST_F(PathsTest, AnOpenBaseConvertsItselfOnlyAsItsOnlyClient) {
  Add("A");
  EXPECT_EQ(base_->Convert("./db"), 0);
  PtBase* other = nullptr;
  ASSERT_EQ(root()->GetBase("LOCAL", "db/", other, 2), 0);
  EXPECT_EQ(base_->Convert(Folder().c_str()), pt::kCannotOpen);
  root()->UngetBase(other);
  EXPECT_EQ(base_->Convert(Folder().c_str()), 0);
}

// Once the last client closed it, any spelling deletes it; the base is freed, not reused.
TEST_F(PathsTest, AClosedDatabaseIsDeletedThroughAnySpelling) {
  Add("A");
  ASSERT_EQ(root()->UngetBase(base_), 0);
  base_ = nullptr;
  PtBase fresh;
  EXPECT_EQ(fresh.Delete("a/../db/"), pt::kOk);
  EXPECT_EQ(fresh.Delete("db"), pt::kNoDatabase);
}

}  // namespace
