// The pixel store's stamp: it stays while the bytes are only read and changes with every way to
// write them.
#include "host/pixel_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

TEST(PixelStore, StampChangesWithEveryWayToWriteAndStaysWhileRead) {
  struct Case {
    const char* name;
    std::function<void(cPixelStore&)> fn;
    bool bChanges;
  } cases[] = {
      {"read through a const store", [](cPixelStore& s) { (void)std::as_const(s).data()[3]; }, false},
      {"stamp read again", [](cPixelStore& s) { (void)s.Stamp(); }, false},
      {"bytes reached for writing", [](cPixelStore& s) { s.data()[3] = 7; }, true},
      {"span reached", [](cPixelStore& s) { s.Span()[0] = 1; }, true},
      {"overwritten", [](cPixelStore& s) { s.Overwrite()[0] = 1; }, true},
      {"filled later", [](cPixelStore& s) { s.FillLater(0x01020304, 4); }, true},
      {"copied into", [](cPixelStore& s) { s.CopyFrom(cPixelStore(s.size())); }, true},
      {"reset", [](cPixelStore& s) { s.Reset(s.size()); }, true},
      {"written through bytes reached before", [](cPixelStore& s) { s.MarkWritten(); }, true},
      {"swapped", [](cPixelStore& s) {
         cPixelStore other(s.size());
         s.swap(other);
       }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    cPixelStore store(64);
    store.data()[0] = 5;
    const uint64_t nBefore = store.Stamp();
    EXPECT_NE(nBefore, 0u);
    k.fn(store);
    EXPECT_EQ(store.Stamp() != nBefore, k.bChanges);
  }
}

// Two stores never share a stamp, even of equal bytes: a stamp names one store's bytes at one time.
TEST(PixelStore, StampsOfTwoStoresDiffer) {
  cPixelStore a(16), b(16);
  EXPECT_NE(a.Stamp(), b.Stamp());
  cPixelStore c(a);
  EXPECT_NE(c.Stamp(), a.Stamp());
}
