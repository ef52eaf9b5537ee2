/*
 * Checks that TypeName gives a type's name as source code spells it.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/base/type_name.h"

namespace engine {

// Stands outside the unnamed namespace, which would otherwise be part of its name.
struct NamedForTheLog {};

namespace {

TEST(TypeNameTest, ReadsAsInTheCode) {
  EXPECT_EQ(TypeName(typeid(NamedForTheLog)), "engine::NamedForTheLog");
  EXPECT_EQ(TypeName(typeid(int)), "int");
}

}  // namespace
}  // namespace engine
