/*
 * Tests cRecord's binary form. A body is a 32-bit field count and that many 32-bit ints, then a
 * string count and each string as a length that includes its NUL, followed by its bytes.
 * Subclasses register field pointers per version in RegisterFields. Load and Save add a version
 * header in front of the body that Read and Write handle, and cListRecord appends a nested vector
 * after its body.
 */
#include "base/record.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "test_support.h"

using qmtest::Bytes;

namespace {

// Left switch; right, top and bottom switches added after version 124; four distances; a name.
class cSideRecord : public cRecord {
 public:
  int32_t m_bLeft = 0, m_bRight = 0, m_bTop = 0, m_bBottom = 0;
  int32_t m_anDist[4] = {};
  std::string m_strName;

  cSideRecord() {
    RegisterFields(DATA_VERSION);
    Reset();
    // Reset runs first, so these three are 7 after construction but 0 after a later Reset, as
    // ResetAndCopyFrom checks.
    m_bRight = m_bTop = m_bBottom = 7;  // constructor defaults
  }
  // Registration order is the order on disk. For version 124 or lower the three extra switches are
  // left out, so a body of that version carries five ints.
  void RegisterFields(unsigned nVersion) override {
    ClearFieldList();
    AddIntField(&m_bLeft, 1);
    if (nVersion > 124) {
      AddIntField(&m_bRight, 1);
      AddIntField(&m_bTop, 1);
      AddIntField(&m_bBottom, 1);
    }
    for (auto& d : m_anDist) AddIntField(&d, 1);
    AddStringField(&m_strName);
  }
};

class cEmptyRecord : public cRecord {};

// A record with one nested vector of records after its body.
class cListRecord : public cRecord {
 public:
  int32_t m_nValue = 0;
  std::vector<cSideRecord> m_vecItem;
  void RegisterFields(unsigned) override {
    ClearFieldList();
    AddIntField(&m_nValue, 1);
  }
  // && stops at a failed body read, so the vector is only read after a good body.
  bool Read(cRecFile& fp) override { return cRecord::Read(fp) && ReadVector(fp, m_vecItem); }
  bool Write(cRecFile& fp) override { return cRecord::Write(fp) && WriteVector(fp, m_vecItem); }
};

// Writes the body alone into memory, without the version header that Save adds, as the empty
// record's eight bytes show.
std::string BodyOf(cRecord& r) {
  auto fp = cRecFile::Writer();
  r.Write(*fp);
  return std::string(fp->Bytes().begin(), fp->Bytes().end());
}

bool ReadFrom(cRecord& r, const Bytes& b) {
  auto fp = cRecFile::Reader(b.vec());
  return r.Read(*fp);
}

class RecordTest : public ::testing::Test {
 protected:
  qmtest::TempDir m_dir;
  // Load sets g_nReadVersion from the file header, so each test starts again from the current
  // version.
  void SetUp() override { g_nReadVersion = DATA_VERSION; }
};

}  // namespace

TEST_F(RecordTest, BodyLayout) {
  cEmptyRecord empty;
  EXPECT_EQ(BodyOf(empty), Bytes().U32(0).U32(0).str());

  cSideRecord r;
  r.m_bLeft = 1;
  r.m_strName = "abc";
  Bytes want;
  // Field count 8, then left 1, the three switch defaults of 7 and four zero distances. One string
  // follows, of length 4: three letters plus NUL.
  want.U32(8).I32(1).I32(7).I32(7).I32(7).I32(0).I32(0).I32(0).I32(0).U32(1).U32(4).Raw(std::string("abc\0", 4));
  EXPECT_EQ(BodyOf(r), want.str());

  r.m_strName.clear();
  // Offset 36 is the 4-byte field count plus eight 4-byte fields.
  EXPECT_EQ(BodyOf(r).substr(36), Bytes().U32(1).U32(1).str());  // an empty string is the length 1 alone
}

TEST_F(RecordTest, VersionHeaderIsCheckedUnsigned) {
  struct Case {
    uint32_t nVersion;
    int nLoad;
    BOOL bTooNew;
  } cases[] = {{808, 0, 1}, {0xFFFFFFFFu, 0, 1}, {807, 1, 0}, {0, 1, 0}, {124, 1, 0}};
  for (const auto& c : cases) {
    qmtest::WriteAll("rec.dat", Bytes().U32(c.nVersion).U32(0).U32(0).str());
    cEmptyRecord r;
    g_bVersionTooNew = 5;
    EXPECT_EQ(r.Load("rec.dat"), c.nLoad) << c.nVersion;
    EXPECT_EQ(g_bVersionTooNew, c.bTooNew) << c.nVersion;
    EXPECT_EQ(g_nReadVersion, c.nVersion);
  }
}

TEST_F(RecordTest, OldVersionReadsItsFieldsAndWritesCurrentForm) {
  // Body written under version 124: five fields (left and four distances), then one string "x".
  qmtest::WriteAll("old.dat", Bytes().U32(124).U32(5).I32(1).I32(10).I32(20).I32(30).I32(40).U32(1).Str("x").str());
  cSideRecord r;
  ASSERT_EQ(r.Load("old.dat"), 1);
  EXPECT_EQ(r.m_bLeft, 1);
  EXPECT_EQ(r.m_bRight, 7);  // fields the old version lacked keep their defaults
  EXPECT_EQ(r.m_anDist[3], 40);
  // After the load the fields are registered for the current version again. Save therefore writes
  // version 807 with all eight, and the missing switches keep their 7s.
  EXPECT_EQ(r.Fields().size(), 8u);  // registered again for the current version
  ASSERT_EQ(r.Save("new.dat"), 1);
  std::string saved = qmtest::ReadAll("new.dat");
  EXPECT_EQ(saved.substr(0, 8), Bytes().U32(807).U32(8).str());
  cSideRecord back;
  ASSERT_EQ(back.Load("new.dat"), 1);
  EXPECT_EQ(back.m_anDist[0], 10);
  EXPECT_EQ(back.m_bTop, 7);
  EXPECT_EQ(back.m_strName, "x");
}

TEST_F(RecordTest, StringsLoseCRAndEndAtNul) {
  cSideRecord r;
  Bytes b;
  // Length 5 covers "a\r\nb" and its NUL, and the CR is dropped while reading.
  b.U32(0).U32(1).U32(5).Raw(std::string("a\r\nb\0", 5));
  ASSERT_TRUE(ReadFrom(r, b));
  EXPECT_EQ(r.m_strName, "a\nb");

  Bytes cut;
  // The string ends at the first NUL, so "cd" is discarded although the length counts it.
  cut.U32(0).U32(1).U32(6).Raw(std::string("ab\0cd\0", 6));
  ASSERT_TRUE(ReadFrom(r, cut));
  EXPECT_EQ(r.m_strName, "ab");

  // A string stored without its NUL takes all its bytes.
  Bytes noNul;
  noNul.U32(0).U32(1).U32(3).Raw("xyz");
  ASSERT_TRUE(ReadFrom(r, noNul));
  EXPECT_EQ(r.m_strName, "xyz");
}

TEST_F(RecordTest, DamagedBodiesFailTheRead) {
  // Each body is broken in one way: 9 fields where 8 are registered, 2 strings where 1 is, field
  // data shorter than its count, no string count, a zero string length, a length beyond the data,
  // or no bytes at all. Read must return false for every one.
  struct Case {
    const char* szWhat;
    Bytes body;
  } cases[] = {
      {"more fields than known", Bytes().U32(9).Raw(std::string(36, '\0')).U32(0)},
      {"more strings than known", Bytes().U32(0).U32(2).U32(1).U32(1)},
      {"field cut short", Bytes().U32(8).I32(1).I32(2)},
      {"no string count", Bytes().U32(0)},
      {"string length 0", Bytes().U32(0).U32(1).U32(0)},
      {"string longer than the file", Bytes().U32(0).U32(1).U32(1000).Raw("abc")},
      {"empty", Bytes()},
  };
  for (auto& c : cases) {
    cSideRecord r;
    r.m_anDist[0] = 99;
    EXPECT_FALSE(ReadFrom(r, c.body)) << c.szWhat;
  }
  EXPECT_NE(qmtest::ReportText().find("err record"), std::string::npos);
}

TEST_F(RecordTest, FewerFieldsThanRegisteredKeepTheRest) {
  cSideRecord r;
  r.m_anDist[3] = 42;
  // Two stored fields fill the first two registered ones (left and right). Later fields keep their
  // values, so 42 survives.
  ASSERT_TRUE(ReadFrom(r, Bytes().U32(2).I32(5).I32(6).U32(0)));
  EXPECT_EQ(r.m_bLeft, 5);
  EXPECT_EQ(r.m_bRight, 6);
  EXPECT_EQ(r.m_anDist[3], 42);
}

TEST_F(RecordTest, LoadReportsShortFiles) {
  cSideRecord good;
  good.m_strName = "name";
  ASSERT_EQ(good.Save("r.dat"), 1);
  std::string bytes = qmtest::ReadAll("r.dat");
  // Cut points: empty, inside the version, right after it, inside the fields, and one byte short
  // of the end. Each must make Load return 0.
  for (size_t n : {size_t{0}, size_t{3}, size_t{4}, size_t{20}, bytes.size() - 1}) {
    qmtest::WriteAll("cut.dat", bytes.substr(0, n));
    cSideRecord r;
    EXPECT_EQ(r.Load("cut.dat"), 0) << n;
  }
}

TEST_F(RecordTest, VectorCountIsBoundedByTheFile) {
  cListRecord r;
  Bytes huge;
  // A count of 0x7FFFFFFF nested records is refused, since the data holds nothing near that many.
  huge.U32(0).U32(0).U32(0x7FFFFFFF);
  EXPECT_FALSE(ReadFrom(r, huge));

  cListRecord src;
  src.m_nValue = 3;
  src.m_vecItem.resize(2);
  src.m_vecItem[1].m_strName = "second";
  auto fp = cRecFile::Writer();
  src.Write(*fp);
  auto in = cRecFile::Reader(fp->Bytes());
  cListRecord back;
  ASSERT_TRUE(back.Read(*in));
  ASSERT_EQ(back.m_vecItem.size(), 2u);
  EXPECT_EQ(back.m_vecItem[1].m_strName, "second");

  std::vector<int32_t> values;
  // Three values are announced but only two are present, so the read fails.
  auto vin = cRecFile::Reader(Bytes().U32(3).I32(1).I32(2).vec());
  EXPECT_FALSE(ReadValueVector(*vin, values));
}

TEST_F(RecordTest, AssignmentRepointsDescriptors) {
  cSideRecord dst;
  {
    cSideRecord src;
    src.m_bLeft = 4;
    src.m_strName = "copy";
    dst = src;
    cSideRecord built(src);
    EXPECT_EQ(built.m_strName, "copy");
  }
  // After assignment every descriptor names dst as owner and points inside dst, not into the
  // destroyed src. The body bytes at offset 4 carry the copied 4 of m_bLeft.
  for (const auto& f : dst.Fields()) {
    EXPECT_EQ(f.owner, &dst);
    EXPECT_GE(static_cast<const void*>(f.ptr), static_cast<const void*>(&dst));
    EXPECT_LT(static_cast<const void*>(f.ptr), static_cast<const void*>(&dst + 1));
  }
  EXPECT_EQ(dst.Strings()[0].ptr, &dst.m_strName);
  EXPECT_EQ(BodyOf(dst).substr(4, 4), Bytes().I32(4).str());
}

TEST_F(RecordTest, ResetAndCopyFrom) {
  cSideRecord a, b;
  a.m_bLeft = 9;
  a.m_strName = "n";
  b.CopyFrom(&a);
  EXPECT_EQ(b.m_bLeft, 9);
  EXPECT_EQ(b.m_strName, "n");
  a.Reset();
  EXPECT_EQ(a.m_bLeft, 0);
  EXPECT_EQ(a.m_bTop, 0);
  EXPECT_TRUE(a.m_strName.empty());
}

TEST_F(RecordTest, PathsAndSaving) {
  // An empty path opens "err" in the working folder.
  qmtest::WriteAll("err", Bytes().U32(807).U32(0).U32(0).str());
  cEmptyRecord e;
  EXPECT_EQ(e.Load(""), 1);
  // A null path behaves as the empty one.
  EXPECT_EQ(e.Load(nullptr), 1);
  // A path of 260 bytes or more is not found.
  EXPECT_EQ(e.Load(std::string(300, 'a')), 0);
  EXPECT_EQ(e.Save(std::string(300, 'a')), 0);

  // Long strings are written in full.
  cSideRecord big;
  // A 6000-byte string is saved and loaded back whole.
  big.m_strName.assign(6000, 'q');
  ASSERT_EQ(big.Save("sub_big.dat"), 1);
  cSideRecord back;
  ASSERT_EQ(back.Load("sub_big.dat"), 1);
  EXPECT_EQ(back.m_strName.size(), 6000u);

  // A save that cannot be written reports 0 and leaves the old file as it was.
  std::filesystem::create_directory("ro");
  cSideRecord old;
  old.m_strName = "old";
  // The backslash acts as a folder separator here, so the file lands inside ro.
  ASSERT_EQ(old.Save("ro\\r.dat"), 1);
  // Read and execute without write permission block creating files in ro, while the old r.dat
  // stays readable.
  std::filesystem::permissions("ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (::access("ro", W_OK) != 0) {  // root may write anyway
    old.m_strName = "new";
    EXPECT_EQ(old.Save("ro\\r.dat"), 0);
    cSideRecord kept;
    ASSERT_EQ(kept.Load("ro\\r.dat"), 1);
    EXPECT_EQ(kept.m_strName, "old");
  }
  std::filesystem::permissions("ro", std::filesystem::perms::owner_all);
  EXPECT_EQ(old.Save("missing_dir\\r.dat"), 0);
}

TEST_F(RecordTest, SaveOnAFullDiskFailsAndKeepsTheOldFile) {
  cSideRecord old;
  old.m_strName = "old";
  ASSERT_EQ(old.Save("r.dat"), 1);
  const std::string strBefore = qmtest::ReadAll("r.dat");
  // A file size limit stands in for a full disk: writes beyond it fail.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring it turns
  // the oversized write into a write error.
  auto prevHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 64;
  // 64 bytes is less than the 1000-byte name alone, so the new file cannot be completed.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  cSideRecord big;
  big.m_strName.assign(1000, 'q');
  int nSaved = big.Save("r.dat");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, prevHandler);
  EXPECT_EQ(nSaved, 0);
  EXPECT_EQ(qmtest::ReadAll("r.dat"), strBefore);
  int nFiles = 0;
  // Counts names beginning with "r.dat", so a leftover file named after the target would push the
  // count above one.
  for (const auto& e : std::filesystem::directory_iterator(".")) nFiles += e.path().filename().string().rfind("r.dat", 0) == 0;
  EXPECT_EQ(nFiles, 1);  // no temp file left behind
}
