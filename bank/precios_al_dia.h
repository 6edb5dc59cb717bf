// Units' alternatives priced since they were last marked for recalculation whose mark stayed: priced
// in another column than the current one, or while the marks are kept (Proceso::MarcasConservadas).
// A line on an auxiliary unit prices the unit first while its alternative is marked; while a span
// of this record is open, an alternative it notes for the column counts as up to date, so that a
// unit is not priced again at every line that reads it.
#pragma once

#include <cstdint>
#include <unordered_map>

class Proceso;

class PreciosAlDia {
 public:
  // A span open for the life of the object; spans nest, and the record is given up when the
  // outermost one ends.
  class Ambito {
   public:
    Ambito() { ++ambitos_; }
    ~Ambito();
    Ambito(const Ambito&) = delete;
    Ambito& operator=(const Ambito&) = delete;
  };

  // Notes that the alternative was priced for the 0-based column (0 to 7) and wrote its unit's
  // entry; nothing with no span open.
  static void Anotar(const Proceso& proceso, int columna);
  // Whether the alternative is noted for the column (for any column with -1).
  static bool Contiene(const Proceso& proceso, int columna = -1) {
    return !anotados_.empty() && Buscar(proceso, columna);
  }
  // The alternative was marked again: every column of it is given up.
  static void Olvidar(const Proceso& proceso) {
    if (!anotados_.empty()) Quitar(proceso);
  }

 private:
  struct Clave {
    const void* base;
    uint64_t objeto;
    bool operator==(const Clave&) const = default;
  };
  struct Dispersion {
    std::size_t operator()(const Clave& c) const;
  };
  static Clave ClaveDe(const Proceso& proceso);
  static bool Buscar(const Proceso& proceso, int columna);
  static void Quitar(const Proceso& proceso);

  static inline int ambitos_ = 0;
  // The columns noted for each alternative, one bit a column.
  static inline std::unordered_map<Clave, uint8_t, Dispersion> anotados_;
};
