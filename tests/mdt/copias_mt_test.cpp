// Copies and moves of the text model's axis and movement records: every field comes along and the
// rows (layers) that designated the source designate the result, while a copied source keeps its own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "mdt/eje_mt.h"
#include "mdt/modelo_texto.h"
#include "mdt/movimiento_mt.h"

namespace {

// The ways a record can be made from another: construction and assignment, by copy and by move.
template <class Registro>
struct Operacion {
  // The label passed to SCOPED_TRACE.
  const char* nombre;
  // True for the copies. Only then must the source still hold its fields and rows afterwards; a
  // moved-from source is not checked.
  bool copia;
  // Takes the source by non-const reference so the move variants can take from it. The result
  // lives on the heap, so its address stays fixed for the owner checks.
  std::function<std::unique_ptr<Registro>(Registro& fuente)> hacer;
};

// Six operations. The populated ones build the target from `otroPoblado` first, so the assignment
// must replace its rows and fields rather than add to them.
template <class Registro>
std::vector<Operacion<Registro>> Operaciones(const std::function<Registro()>& otroPoblado) {
  return {
      {"copy construction", true, [](Registro& f) { return std::make_unique<Registro>(f); }},
      {"move construction", false, [](Registro& f) { return std::make_unique<Registro>(std::move(f)); }},
      {"copy assignment to an empty record", true,
       [](Registro& f) {
         auto r = std::make_unique<Registro>();
         *r = f;
         return r;
       }},
      {"move assignment to an empty record", false,
       [](Registro& f) {
         auto r = std::make_unique<Registro>();
         *r = std::move(f);
         return r;
       }},
      {"copy assignment over a populated record", true,
       [otroPoblado](Registro& f) {
         // The target starts with its own rows, model and values, and all of them must be gone
         // after the assignment.
         auto r = std::make_unique<Registro>(otroPoblado());
         *r = f;
         return r;
       }},
      {"move assignment over a populated record", false,
       [otroPoblado](Registro& f) {
         auto r = std::make_unique<Registro>(otroPoblado());
         *r = std::move(f);
         return r;
       }},
  };
}

// An axis with every field set, two fill rows and two cut rows (one with layers) that designate
// it, and one fill row that designates `ajeno`.
EjeMT EjePoblado(ModeloTextoMT* modelo, EjeMT* ajeno, const std::string& codigo) {
  EjeMT eje(modelo);
  eje.SetCabecera("**" + codigo);
  eje.SetTroncal(true);
  eje.SetTipo("Ejes");
  eje.SetCodigo(codigo);
  eje.SetVolumenTierraVegetal(1.5);
  eje.SetVolumenDesmonteTierra(2.5);
  eje.SetVolumenDesmonteTransito(3.5);
  // Values 10 to 60 make each of the six slots distinct in the written text.
  for (int i = 1; i <= 6; ++i) eje.SetValor(i, 10.0 * i);
  eje.SetVolumenTerraplen(4.5);
  eje.AnadirTramo("t1");
  eje.AnadirTramo("t2");
  for (int i = 0; i < 2; ++i) {
    TerraplenMT fila;
    // Rows designate this local axis. After the return, they must designate the caller's axis,
    // whether the copy is elided or done by a move.
    fila.SetEjePropietario(&eje);
    fila.SetEsVertedero(i == 1);
    fila.SetIndicadorVertedero(true);
    fila.SetNombre("F" + std::to_string(i));
    fila.SetVolumen(100.0 + i);
    fila.SetEstacion(200.0 + i);
    fila.SetEstacionInicial(190.0 + i);
    fila.SetEstacionFinal(210.0 + i);
    eje.AnadirTerraplen(fila);
    DesmonteMT corte;
    corte.SetEjePropietario(&eje);
    corte.SetEsPrestamo(i == 0);
    corte.SetNombre("D" + std::to_string(i));
    corte.SetVolumen(300.0 + i);
    corte.SetVolumenActual(250.0 + i);
    corte.SetEstacion(400.0 + i);
    // Only the second cut has a layer, so the checks see one cut with layers and one without.
    if (i == 1) {
      CapaMT capa;
      capa.SetVolumen(7.0);
      corte.AnadirCapa(capa);
    }
    eje.AnadirDesmonte(corte);
  }
  // Its owner is `ajeno`, which every copy and move must leave unchanged.
  TerraplenMT deOtro;
  deOtro.SetEjePropietario(ajeno);
  deOtro.SetNombre("ajena");
  eje.AnadirTerraplen(deOtro);
  return eje;
}

std::string Texto(const EjeMT& eje) {
  // The written text serves as a whole-record comparison, so any field lost or changed shows up in
  // it.
  std::ostringstream salida;
  EscribirEjeMT(salida, eje);
  return salida.str();
}

// The owner of every row, in order (fills then cuts).
std::vector<const EjeMT*> Propietarios(const EjeMT& eje) {
  // Fills come first, then cuts. The expected lists therefore read two own fills, the foreign
  // fill, then two own cuts.
  std::vector<const EjeMT*> propietarios;
  for (const TerraplenMT& fila : eje.GetTerraplenes()) propietarios.push_back(fila.GetEjePropietario());
  for (const DesmonteMT& fila : eje.GetDesmontes()) propietarios.push_back(fila.GetEjePropietario());
  return propietarios;
}

TEST(MdtCopiasMT, AxisCopiesAndMovesRepointTheirRows) {
  ModeloTextoMT modelo;
  // The populated target belongs to `otroModelo`, so checking the model shows that the result
  // takes the source's.
  ModeloTextoMT otroModelo;
  EjeMT ajeno(&modelo);
  const std::function<EjeMT()> otro = [&] { return EjePoblado(&otroModelo, nullptr, "OTRO"); };
  for (const Operacion<EjeMT>& operacion : Operaciones<EjeMT>(otro)) {
    SCOPED_TRACE(operacion.nombre);
    // A new source on each pass, since the move operations leave the previous one moved-from.
    EjeMT fuente = EjePoblado(&modelo, &ajeno, "TR");
    const std::string texto = Texto(fuente);
    const std::unique_ptr<EjeMT> hecho = operacion.hacer(fuente);
    EXPECT_EQ(Texto(*hecho), texto);
    EXPECT_TRUE(hecho->GetTroncal());
    EXPECT_EQ(hecho->GetModelo(), &modelo);
    const std::vector<const EjeMT*> propietarios = Propietarios(*hecho);
    // Asserted first, so a result that kept the target's rows stops here rather than comparing
    // vectors of different lengths.
    ASSERT_EQ(propietarios.size(), 5U);
    EXPECT_EQ(propietarios,
              (std::vector<const EjeMT*>{hecho.get(), hecho.get(), &ajeno, hecho.get(), hecho.get()}));
    // The second cut, the one with a layer, reports the source's model.
    EXPECT_EQ(hecho->GetDesmontes().at(1).GetModelo(), &modelo);
    if (operacion.copia) {
      EXPECT_EQ(Texto(fuente), texto);
      EXPECT_EQ(Propietarios(fuente),
                (std::vector<const EjeMT*>{&fuente, &fuente, &ajeno, &fuente, &fuente}));
    }
  }
}

TEST(MdtCopiasMT, AxisSelfAssignmentKeepsEverything) {
  ModeloTextoMT modelo;
  EjeMT eje = EjePoblado(&modelo, nullptr, "TR");
  const std::string texto = Texto(eje);
  EjeMT& mismo = eje;
  // Assigning through a reference to itself must leave the text and the owners as they were, for
  // copy and for move.
  eje = mismo;
  EXPECT_EQ(Texto(eje), texto);
  eje = std::move(mismo);
  EXPECT_EQ(Texto(eje), texto);
  // The foreign owner, null here, stays null.
  EXPECT_EQ(Propietarios(eje), (std::vector<const EjeMT*>{&eje, &eje, nullptr, &eje, &eje}));
}

// A movement with every field set and three layers: two that designate it, one that designates
// `ajeno`.
MovimientoMT MovimientoPoblado(MovimientoMT* ajeno, double base) {
  MovimientoMT movimiento;
  movimiento.SetDirecto(true);
  movimiento.SetDePrestamo(true);
  movimiento.SetTroncal(true);
  // Each numeric field is offset from `base`, so a value copied into the wrong slot changes the
  // figures. Base 100 for the target keeps its values apart from the source's base 0.
  movimiento.SetVolumen(base + 1.0);
  movimiento.SetSegundaCantidad(base + 2.0);
  movimiento.SetEstacionInicialOrigen(base + 3.0);
  movimiento.SetEstacionFinalOrigen(base + 4.0);
  movimiento.SetEstacionInicialDestino(base + 5.0);
  movimiento.SetEstacionFinalDestino(base + 6.0);
  movimiento.SetEstacionOrigen(base + 7.0);
  movimiento.SetEstacionDestino(base + 8.0);
  movimiento.SetEstacionAcarreoOrigen(base + 9.0);
  movimiento.SetEstacionAcarreoDestino(base + 10.0);
  // Two default nodes make the path non-empty.
  movimiento.SetCamino(CaminoMT{base + 11.0, {NodoMT{}, NodoMT{}}});
  movimiento.SetNombreProyecto("proyecto");
  movimiento.SetNombreDesmonte("desmonte");
  movimiento.SetNombreTerraplen("terraplen");
  movimiento.SetPeriodo(12);
  movimiento.SetPeriodoEstacion(13);
  movimiento.SetTiempoAcarreoCapas(base + 14.0);
  movimiento.SetUltimoValor(base + 15.0);
  for (int i = 0; i < 2; ++i) {
    // These layers designate the local record; after the return they must designate the caller's.
    CapaMT capa(&movimiento);
    capa.SetVolumen(base + 20.0 + i);
    movimiento.AnadirCapa(capa);
  }
  CapaMT deOtro(ajeno);
  deOtro.SetVolumen(base + 30.0);
  movimiento.AnadirCapa(deOtro);
  return movimiento;
}

// Every field that a movement exposes, in a comparable form.
struct FigurasMovimiento {
  std::vector<double> numeros;
  std::vector<std::string> textos;
  CaminoMT camino;
  // Defaulted equality compares member by member, so CaminoMT needs an equality of its own.
  bool operator==(const FigurasMovimiento&) const = default;
};

FigurasMovimiento Figuras(const MovimientoMT& m) {
  FigurasMovimiento figuras;
  // Flags and periods are cast to double, so every scalar field sits in one vector compared in
  // order.
  figuras.numeros = {static_cast<double>(m.GetDirecto()),
                     static_cast<double>(m.GetDePrestamo()),
                     static_cast<double>(m.GetTroncal()),
                     m.GetVolumen(),
                     m.GetSegundaCantidad(),
                     m.GetEstacionInicialOrigen(),
                     m.GetEstacionFinalOrigen(),
                     m.GetEstacionInicialDestino(),
                     m.GetEstacionFinalDestino(),
                     m.GetEstacionOrigen(),
                     m.GetEstacionDestino(),
                     m.GetEstacionAcarreoOrigen(),
                     m.GetEstacionAcarreoDestino(),
                     static_cast<double>(m.ObtenerPeriodo()),
                     static_cast<double>(m.GetPeriodoEstacion()),
                     m.GetTiempoAcarreoCapas(),
                     m.GetUltimoValor()};
  // Layer volumes are appended in order, so a reordered or missing layer also shows.
  for (const CapaMT& capa : m.GetCapas()) figuras.numeros.push_back(capa.GetVolumen());
  figuras.textos = {m.GetNombreProyecto(), m.GetNombreDesmonte(), m.GetNombreTerraplen()};
  figuras.camino = m.GetCamino();
  return figuras;
}

std::vector<const MovimientoMT*> Portadores(const MovimientoMT& movimiento) {
  std::vector<const MovimientoMT*> portadores;
  for (const CapaMT& capa : movimiento.GetCapas()) portadores.push_back(capa.GetMovimiento());
  return portadores;
}

TEST(MdtCopiasMT, MovementCopiesAndMovesRepointTheirLayers) {
  MovimientoMT ajeno;
  // The populated target has a null foreign layer, unlike the source, so anything left of it would
  // show in the owners.
  const std::function<MovimientoMT()> otro = [] { return MovimientoPoblado(nullptr, 100.0); };
  for (const Operacion<MovimientoMT>& operacion : Operaciones<MovimientoMT>(otro)) {
    SCOPED_TRACE(operacion.nombre);
    MovimientoMT fuente = MovimientoPoblado(&ajeno, 0.0);
    const FigurasMovimiento figuras = Figuras(fuente);
    const std::unique_ptr<MovimientoMT> hecho = operacion.hacer(fuente);
    EXPECT_EQ(Figuras(*hecho), figuras);
    // Two own layers, then the foreign one, in the order they were added.
    EXPECT_EQ(Portadores(*hecho), (std::vector<const MovimientoMT*>{hecho.get(), hecho.get(), &ajeno}));
    if (operacion.copia) {
      EXPECT_EQ(Figuras(fuente), figuras);
      EXPECT_EQ(Portadores(fuente), (std::vector<const MovimientoMT*>{&fuente, &fuente, &ajeno}));
    }
  }
  // Self-assignment keeps the record as it was.
  MovimientoMT movimiento = MovimientoPoblado(nullptr, 0.0);
  const FigurasMovimiento antes = Figuras(movimiento);
  MovimientoMT& mismo = movimiento;
  movimiento = mismo;
  movimiento = std::move(mismo);
  EXPECT_EQ(Figuras(movimiento), antes);
  EXPECT_EQ(Portadores(movimiento), (std::vector<const MovimientoMT*>{&movimiento, &movimiento, nullptr}));
}

}  // namespace
