// The growth of the memory a test program holds through operator new while a measure lasts (the
// program's operator new and delete are replaced to count it).
#pragma once

#include <cstddef>

class MedidaMemoria {
 public:
  // Starts the measure: the peak is reset to the bytes held now.
  MedidaMemoria();
  // The most bytes held above the start at any moment since.
  std::size_t Crecimiento() const;

 private:
  std::size_t inicio_;
};
