// Declarations of the test classes and the per-test database.
#include "tests/platform/objectdb/fixture.h"

#include <unistd.h>

#include <csignal>

PT_DEFINE_CLASS(Pieza, PtObject, 9001, 3);
PT_DEFINE_CLASS(PiezaEspecial, Pieza, 9002, 1);
PT_DEFINE_CLASS(Otra, PtObject, 9003, 1);

void ObjectDbTest::SetUp() {
  previous_ = std::filesystem::current_path();
  // mkdtemp fills in the XXXXXX of this buffer in place, so dir_ takes the created directory's
  // name from the same array.
  char pattern[] = "/tmp/objectdb_test_XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  dir_ = pattern;
  // Working inside the fresh folder keeps each test's files apart; TearDown returns to previous_
  // before removing the folder.
  std::filesystem::current_path(dir_);
  ASSERT_EQ(InitPOET(), 0);
  PtDictionary* dict = nullptr;
  ASSERT_EQ(PtBase::POET()->GetDictionary("LOCAL", "dict", dict), 0);
  ASSERT_EQ(dict->CreateBase(Folder().c_str(), 1), 0);
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", Folder().c_str(), base_, 2), 0);
}

void ObjectDbTest::TearDown() {
  // The database is shut down first, before its folder is removed from under it.
  DeinitPOET();
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(dir_);
}

void ObjectDbTest::Reopen(int mode) {
  ASSERT_EQ(PtBase::POET()->UngetBase(base_), 0);
  // Confirms the last UngetBase really closed the base, so the next GetBase opens it from disk.
  ASSERT_FALSE(PtBase::POET()->IsOpen(Folder().c_str()));
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", Folder().c_str(), base_, mode), 0);
}

void ObjectDbTest::Add(const char* codigo, int orden, double precio) {
  auto* p = new Pieza(codigo, orden, precio);
  ASSERT_EQ(p->Assign(base_), 0);
  ASSERT_EQ(p->Store(), 0);
  p->Forget();
}

void ObjectDbTest::AddLarge(PtBase* base, int count) {
  const std::string largo(1500, 'x');
  for (int k = 0; k < count; ++k) {
    auto* p = new Pieza(("P" + std::to_string(k)).c_str());
    p->claves_.Append(largo.c_str());
    ASSERT_EQ(p->Assign(base), 0);
    ASSERT_EQ(p->Store(), 0);
    p->Forget();
  }
}

FileSizeLimit::FileSizeLimit(const std::string& path, std::uintmax_t extra) {
  EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &before_), 0);
  signal_before_ = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = before_;
  // The limit counts from the file's current size, so a 1-byte file with extra 50000 caps every
  // file at 50001 bytes.
  limit.rlim_cur = std::filesystem::file_size(path) + extra;
  EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FileSizeLimit::~FileSizeLimit() {
  // The old limit is restored before the old SIGXFSZ handler, so an over-limit write cannot meet
  // that handler in between.
  EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &before_), 0);
  std::signal(SIGXFSZ, signal_before_);
}
