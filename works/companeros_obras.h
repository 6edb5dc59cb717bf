// Companions of the works classes that refer to each other in a ring (budgets, chapters, items,
// measurements, lines, certifications): one line per class, so that every header of the group can
// name the others' lists and references. Classes whose queries carry named conditions get a query
// template of their own, defined beside the class.
#pragma once

#include "bank/companeros_banco.h"
#include "persistence/turno.h"

class LineaMedicion;
class LineaFormula;
class Medicion;
class MedicionCertificacion;
class Partida;
class PartidaPrecio;
class PartidaBase;
class PartidaPresupuesto;
class PartidaAlzadaAJustificar;
class PartidaAlzada;
class PartidaPorcentaje;
class CapituloPresupuesto;
class Presupuesto;
class Certificacion;
class ArticuloPliego;  // specification articles; their companions come with their class

template <class T>
class ConsultaLineaMedicionDe;
template <class T>
class ConsultaMedicionDe;
template <class T>
class ConsultaPartidaDe;
template <class T>
class ConsultaPartidaPrecioDe;
template <class T>
class ConsultaPartidaBaseDe;
template <class T>
class ConsultaPartidaPorcentajeDe;
template <class T>
class ConsultaPartidaAlzadaDe;
template <class T>
class ConsultaCapituloPresupuestoDe;
template <class T>
class ConsultaPresupuestoDe;
template <class T>
class ConsultaCertificacionDe;

KALVIO_COMPANEROS_CON_CONSULTA(LineaMedicion, ConsultaLineaMedicionDe);
KALVIO_COMPANEROS_CON_CONSULTA(LineaFormula, ConsultaLineaMedicionDe);
KALVIO_COMPANEROS_CON_CONSULTA(Medicion, ConsultaMedicionDe);
KALVIO_COMPANEROS_TURNO(MedicionCertificacion);
KALVIO_COMPANEROS_CON_CONSULTA(Partida, ConsultaPartidaDe);
KALVIO_COMPANEROS_CON_CONSULTA(PartidaPrecio, ConsultaPartidaPrecioDe);
KALVIO_COMPANEROS_CON_CONSULTA(PartidaBase, ConsultaPartidaBaseDe);
KALVIO_COMPANEROS_CON_CONSULTA(PartidaPresupuesto, ConsultaPartidaBaseDe);
KALVIO_COMPANEROS_CON_CONSULTA(PartidaAlzadaAJustificar, ConsultaPartidaBaseDe);
KALVIO_COMPANEROS_CON_CONSULTA(PartidaAlzada, ConsultaPartidaAlzadaDe);
KALVIO_COMPANEROS_CON_CONSULTA(PartidaPorcentaje, ConsultaPartidaPorcentajeDe);
KALVIO_COMPANEROS_CON_CONSULTA(CapituloPresupuesto, ConsultaCapituloPresupuestoDe);
KALVIO_COMPANEROS_CON_CONSULTA(Presupuesto, ConsultaPresupuestoDe);
KALVIO_COMPANEROS_CON_CONSULTA(Certificacion, ConsultaCertificacionDe);

// What a walk over a budget tree collects: every item, priced items, units that price the items,
// their auxiliary units, elements, budgets referred to by items.
enum class ColeccionPresupuesto {
  kTodasLasPartidas,
  kPartidas,
  kUnidadesPrecio,
  kUnidadesAuxiliares,
  kElementos,
  kPresupuestos
};

// The set of certified measurements that a lump-sum item keeps (a compact list of references).
using MedicionCertificacionOnDemandCSet = MedicionCertificacionOnDemandLSet;

// Conditions and sorts on the members of a persistent base B of the queried class (a condition on
// a base's member reaches every subclass).
template <class B>
struct MiembrosDeBase {
  static const PtClassIdentifier& Id() { return PtQueryOf<B>::Identifier(); }
  static int Codigo(int m) { return B::PtClass().members[static_cast<size_t>(m)].type_code; }
  static int Filtrar(PtGenericQuery& q, int m, const pt::Value& valor, int comparacion) {
    return q.PutMember(Id(), m, Codigo(m), 1, valor, comparacion, 1, 0);
  }
  static int Ordenar(PtGenericQuery& q, int m, int orden) {
    return q.PutSortMember(Id(), m, Codigo(m), 1, orden);
  }
  static int FiltrarObjeto(PtGenericQuery& q, int m, const PtObject* objeto, int cuenta = 1,
                           int comparacionCuenta = 0) {
    return q.PutObjId(Id(), m, 1, objeto, cuenta, comparacionCuenta);
  }
  static int Subconsulta(PtGenericQuery& q, int m, const PtQuery& sub, int cuenta, int comparacionCuenta) {
    return q.PutSubQuery(Id(), m, &sub, cuenta, comparacionCuenta);
  }
};

// Makes `destino` the amount `origen`: its decimals, then its value rounded to them (a Dinero's
// assignment keeps the target's own decimals).
inline void CopiarDinero(Dinero& destino, const Dinero& origen) {
  destino.PonerDecimales(origen.Decimales());
  destino.PonerValor(origen.Valor());
}
