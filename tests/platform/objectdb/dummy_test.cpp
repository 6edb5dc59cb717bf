/*
 * An empty test that passes once the database header compiles and links.
 */
#include "platform/objectdb/objectdb.h"
#include <gtest/gtest.h>
TEST(Dummy, Builds) {}
