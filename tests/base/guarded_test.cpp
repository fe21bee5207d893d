/*
 * Tests the bounds-checked accessors. An index out of range writes "err V[index] ( size , element
 * size )" or the L form to the report log and raises one close request. VecAt then returns the
 * first element, or throws out_of_range when the vector is empty. ListAt returns one shared
 * placeholder.
 */
#include "base/guarded.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {
struct POINTREC {
  int32_t x, y;
};
}  // namespace

TEST(GuardedTest, VecAtReportsAndReturnsTheFirstElement) {
  qmtest::TempDir dir;
  qmtest::TakeCloseRequests();
  std::vector<int> v{10, 20, 30};
  EXPECT_EQ(VecAt(v, 2), 30);
  EXPECT_EQ(qmtest::TakeCloseRequests(), 0);

  // Index 3 equals the size and -1 is negative. Each one reports and returns a reference to v[0]
  // itself.
  EXPECT_EQ(&VecAt(v, 3), &v[0]);
  EXPECT_EQ(&VecAt(v, -1), &v[0]);
  EXPECT_EQ(qmtest::TakeCloseRequests(), 2);
  EXPECT_EQ(qmtest::ReportText(), "err V[3] ( 3 , 4 )\r\nerr V[-1] ( 3 , 4 )\r\n");
}

TEST(GuardedTest, VecAtOnAnEmptyVectorThrowsAfterReporting) {
  qmtest::TempDir dir;
  qmtest::TakeCloseRequests();
  // POINTREC is 8 bytes, which is the second number in the expected report line.
  std::vector<POINTREC> v;
  EXPECT_THROW(VecAt(v, 0), std::out_of_range);
  EXPECT_EQ(qmtest::TakeCloseRequests(), 1);
  EXPECT_EQ(qmtest::ReportText(), "err V[0] ( 0 , 8 )\r\n");
  // The check alone reports the same and leaves the caller to go without an element.
  EXPECT_FALSE(VecCheck(v, 0));
  EXPECT_TRUE(VecCheck(std::vector<int>{1}, 0));
  EXPECT_EQ(qmtest::TakeCloseRequests(), 1);
  EXPECT_EQ(qmtest::ReportText(), "err V[0] ( 0 , 8 )\r\nerr V[0] ( 0 , 8 )\r\n");
}

TEST(GuardedTest, ListAtWalksAndSharesOnePlaceholder) {
  qmtest::TempDir dir;
  qmtest::TakeCloseRequests();
  std::list<char> l{'a', 'b', 'c'};
  EXPECT_EQ(ListAt(l, 2), 'c');

  std::list<POINTREC> empty;
  POINTREC& p1 = ListAt(empty, 0);
  EXPECT_EQ(p1.x, 0);
  p1.x = 5;
  // Index 7 hands back the same placeholder object as index 0, so the 5 written through p1 is read
  // through p2.
  POINTREC& p2 = ListAt(empty, 7);
  EXPECT_EQ(&p1, &p2);
  EXPECT_EQ(p2.x, 5);  // what a caller wrote into the placeholder stays there
  EXPECT_EQ(qmtest::TakeCloseRequests(), 2);
  EXPECT_EQ(qmtest::ReportText(), "err L[0] ( 0 , 8 )\r\nerr L[7] ( 0 , 8 )\r\n");
}

TEST(GuardedTest, VecFillAndStrFormat) {
  std::vector<BYTE> none;
  VecFill<BYTE>(none, 3);
  EXPECT_TRUE(none.empty());
  std::vector<int> v(4);
  VecFill(v, 7);
  EXPECT_EQ(v, (std::vector<int>{7, 7, 7, 7}));

  std::string s;
  // 9000 x's plus "-5" make 9002 bytes, and substr(8999) takes the last x with the suffix.
  StrFormat(s, "%s-%d", std::string(9000, 'x').c_str(), 5);  // longer than any fixed buffer
  EXPECT_EQ(s.size(), 9002u);
  EXPECT_EQ(s.substr(8999), "x-5");
}
