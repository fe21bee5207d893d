/*
 * Checks only that the record header compiles and that DATA_VERSION is 807.
 */
#include "core/record.h"

#include <gtest/gtest.h>

#include "test_support.h"

TEST(Smoke, Builds) { EXPECT_EQ(DATA_VERSION, 807u); }
