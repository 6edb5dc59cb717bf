// Companions of a persistent class, made from its one declaration: extent, lazy reference, lists,
// query with a condition and a sort per member, member-offset function; value sets of plain values;
// the class cast. A class gets all of them with one line before its declaration:
//
//   class AmbitoGeografico;
//   KALVIO_COMPANEROS(AmbitoGeografico);   // AmbitoGeograficoAllSet, ...OnDemand, ...Query, ...
#pragma once

#include <cstdint>
#include <span>

#include "platform/objectdb/objectdb.h"

// Query over T with the per-member conditions and sorts of T's own members (T::Miembro, numbered
// from 0 in its member table); conditions on a base class's members go through the base's helpers.
template <class T>
class ConsultaDe : public PtQueryOf<T> {
 public:
  using PtQueryOf<T>::PtQueryOf;

  // Member m compared with the value (comparison 1 equal, 2 <, 3 <=, 4 >, 5 >=, 6 !=, 7 any).
  int Filtrar(int m, const pt::Value& valor, int comparacion = 1) {
    return this->PutMember(Id(), m, Codigo(m), 1, valor, comparacion, 1, 0);
  }
  // Sort on member m (orden 0 ascending, 1 descending).
  int Ordenar(int m, int orden = 0, int a = -1, int b = -1, int c = 0) {
    return this->PutSortMember(Id(), m, Codigo(m), 1, orden, a, b, c);
  }
  // String-list member: at least / exactly `cuenta` entries (by `comparacionCuenta`), of any value
  // or of the given value.
  int FiltrarLista(int m, int cuenta, int comparacionCuenta) {
    return this->PutMember(Id(), m, Codigo(m), 1, pt::Value(PtString()), 7, cuenta, comparacionCuenta);
  }
  int FiltrarLista(int m, const pt::Value& valor, int comparacion, int cuenta, int comparacionCuenta) {
    return this->PutMember(Id(), m, Codigo(m), 1, valor, comparacion, cuenta, comparacionCuenta);
  }
  // Reference or list member: refers to the object / its objects satisfy the sub-query.
  int FiltrarObjeto(int m, int cuenta, int comparacionCuenta, const PtObject* objeto) {
    return this->PutObjId(Id(), m, 1, objeto, cuenta, comparacionCuenta);
  }
  int FiltrarObjeto(int m, int cuenta, int comparacionCuenta, const PtRef& referencia) {
    return this->PutObjId(Id(), m, 1, referencia, cuenta, comparacionCuenta);
  }
  int Subconsulta(int m, int cuenta, int comparacionCuenta, const PtQuery& sub) {
    return this->PutSubQuery(Id(), m, &sub, cuenta, comparacionCuenta);
  }

 private:
  static const PtClassIdentifier& Id() { return PtQueryOf<T>::Identifier(); }
  // The declared type code of member m; 0 for a number the class does not have (the database
  // finds no value of such a member in any object).
  static int Codigo(int m) {
    const auto& miembros = T::PtClass().members;
    return m >= 0 && m < static_cast<int>(miembros.size()) ? miembros[static_cast<size_t>(m)].type_code : 0;
  }
};

// Position of member `miembro` in the stored object of a class: its own members follow those of
// its persistent bases. `ruta` holds a class's identifier and its bases'; at depth 0 or 1 the first
// identifier, when it is the class's own, answers its own members; otherwise a derived class tries
// the next identifier (the same one at depth 0) against its base with the depth lowered by one.
// -1 for anything else and for a member number outside the class.
int DesplazamientoMiembro(const pt::ClassDef& clase, std::span<const PtClassIdentifier> ruta, int profundidad,
                          int miembro);

template <class T>
int DesplazamientoMiembroDe(std::span<const PtClassIdentifier> ruta, int profundidad, int miembro) {
  return DesplazamientoMiembro(T::PtClass(), ruta, profundidad, miembro);
}

// The object when the identifier is (ignoring the version) its class's or a persistent base's, or
// the empty identifier; null otherwise.
PtObject* ConvertirAClaseDe(PtObject* objeto, const PtClassIdentifier& identificador);

#define KALVIO_COMPANEROS_CON_CONSULTA(Xxx, Consulta) \
  using Xxx##AllSet = PtAllSetOf<Xxx>;                \
  using Xxx##OnDemand = PtOnDemandOf<Xxx>;            \
  using Xxx##OnDemandLSet = PtOnDemandSetOf<Xxx>;     \
  using Xxx##IndirectLSet = PtObjectSetOf<Xxx>;       \
  using Xxx##Query = Consulta<Xxx>;                   \
  inline constexpr auto Xxx##DesplazamientoMiembro = &DesplazamientoMiembroDe<Xxx>

// Companions of a class that does not derive from Turno.
#define KALVIO_COMPANEROS(Xxx) KALVIO_COMPANEROS_CON_CONSULTA(Xxx, ConsultaDe)

// Value sets of plain values.
using intCSet = PtCSetOf<int32_t>;
using PtDateCSet = PtCSetOf<PtDate>;
using doubleCSet = PtCSetOf<double>;
using doubleLSet = PtLSetOf<double>;
using floatLSet = PtLSetOf<float>;
