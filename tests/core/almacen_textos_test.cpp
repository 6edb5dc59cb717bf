#include "core/almacen_textos.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Every copy keeps reading its text while later copies fill blocks, take one of their own (a text
// longer than a block) or come from the store itself.
TEST(AlmacenTextosTest, CopiesStayPutWhateverIsCopiedAfterThem) {
  AlmacenTextos almacen;
  std::vector<std::string> textos;
  std::vector<std::string_view> copias;
  for (int i = 0; i < 2000; ++i) {
    textos.push_back(std::string(static_cast<size_t>(i % 37), static_cast<char>('a' + i % 26)) +
                     std::to_string(i));
    if (i == 700) textos.back() = std::string(10000, 'x');
    copias.push_back(almacen.Copiar(textos.back()));
  }
  copias.push_back(almacen.Copiar(copias[5]));
  textos.push_back(textos[5]);
  EXPECT_TRUE(almacen.Copiar("").empty());
  for (size_t i = 0; i < textos.size(); ++i) {
    ASSERT_EQ(copias[i], textos[i]) << i;
    EXPECT_NE(copias[i].data(), textos[i].data()) << i;
  }
}

}  // namespace
