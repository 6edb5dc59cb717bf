// The fixture of the tests of work-plan activities made from earthworks movements: a works database
// made by the works database manager whose bank holds the earthworks units with known yields, and
// readers of what a generator left on an activity.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/catalogo_recurso.h"
#include "mdt/capa_mt.h"
#include "mdt/movimiento_mt.h"
#include "obra_costeo_prueba.h"
#include "persistence/retenido.h"
#include "plan/predecesora.h"
#include "tests/plan/importes_prueba.h"
#include "works/medicion.h"

// Units of the bank and the yields of their current processes.
inline const std::vector<std::pair<const char*, double>> kUnidadesMovimiento = {
    {"ABB993a", 50.0},  {"ABB996fa", 200.0}, {"ABB996ea", 160.0}, {"ABB996i", 250.0}, {"ABB994h", 1.0},
    {"ABB996aa", 80.0}, {"ABB995a", 2.0},    {"ABB995e", 4.0},    {"~QDB0010", 1.0},  {"ABC993a", 400.0},
    {"ABC993b", 320.0}, {"ABC993c", 100.0},  {"ABC010", 1.0},     {"ABC030", 1.0}};

// The text of the key in the activities' message catalogue (empty without it).
inline std::string TextoIntegracion(const char* clave) {
  return CatalogoRecurso("INTEGRACION_VEXO").ObtenerTexto(clave);
}

// What a generator left on an activity, as plain values.
struct ActividadLeida {
  float duracion = 0.0F;
  std::string resumen, texto, rendimiento;
  std::vector<std::string> claves;
  std::vector<double> mediciones;     // the lines' totals, in order
  std::vector<std::string> unidades;  // the units' codes, in order
  std::vector<int> simbolo;           // the first five integers but the third: members 1, 2, 4, 5, 6
  float posicionInicial = 0.0F, posicionFinal = 0.0F;
};

// What a generator left on the activity.
inline ActividadLeida LeerActividad(Tarea& tarea) {
  ActividadLeida a;
  a.duracion = tarea.ObtenerDuracion();
  a.resumen = tarea.ObtenerResumen().Narrow();
  a.texto = tarea.ObtenerTexto().Narrow();
  a.rendimiento = tarea.ObtenerCadena1Generica().Narrow();
  for (const PtString& clave : tarea.ObtenerClaves().Items()) a.claves.push_back(clave.Narrow());
  TurnoOnDemandLSet& mediciones = tarea.ListaMediciones();
  for (int i = 0; i < mediciones.GetNum(); ++i) {
    Turno* objeto = nullptr;
    EXPECT_GE(mediciones.Get(objeto, i), 0);
    const Retenido<Turno> retenido(objeto);
    auto* medicion = dynamic_cast<Medicion*>(objeto);
    EXPECT_NE(medicion, nullptr);
    if (medicion) a.mediciones.push_back(medicion->Total());
  }
  if (TurnoOnDemandLSet* unidades = tarea.ObtenerUnidadesSinPartidas()) {
    for (int i = 0; i < unidades->GetNum(); ++i) {
      Turno* objeto = nullptr;
      EXPECT_GE(unidades->Get(objeto, i), 0);
      const Retenido<Turno> retenido(objeto);
      a.unidades.push_back(objeto->ObtenerCodigo().Narrow());
    }
  }
  if (!tarea.ReferenciaSimbolo().IsInvalid()) {
    Simbolo* s = tarea.ObtenerSimbolo();
    a.simbolo = {s->ObtenerPrimerEntero(), s->ObtenerSegundoEntero(), s->ObtenerCuartoEntero(),
                 s->ObtenerQuintoEntero(), s->ObtenerSextoEntero()};
  }
  a.posicionInicial = tarea.ObtenerPosicionInicial();
  a.posicionFinal = tarea.ObtenerPosicionFinal();
  return a;
}

class ActividadesPrueba : public ImportesPrueba {
 protected:
  void SetUp() override {
    ImportesPrueba::SetUp();
    for (const auto& [codigo, rendimiento] : kUnidadesMovimiento) Unidad(codigo, rendimiento);
  }

  // A stored unit whose current process yields `rendimiento`.
  void Unidad(const char* codigo, double rendimiento) {
    auto* unidad =
        Retener(new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base_));
    unidad->AsignarCodigo(codigo);
    EXPECT_EQ(unidad->Store(0), 0);
    Proceso* proceso = nullptr;
    ASSERT_GE(unidad->Procesos().Get(proceso, 0), 0);
    const Retenido<Proceso> retenido(proceso);
    proceso->AsignarCantidad(rendimiento);
    EXPECT_EQ(proceso->Store(0), 0);
  }
  // A transient activity of the database with duration -1, as the callers make them.
  Tarea* Nueva(const char* codigo) {
    auto* tarea = Retener(new Tarea());
    tarea->AsignarCodigo(codigo);
    tarea->AsignarDuracion(-1.0F);
    EXPECT_EQ(tarea->Assign(base_), 0);
    return tarea;
  }

  // The kinds and lags of the activity's links, and whether each names `predecesora`.
  static std::vector<std::pair<int, float>> Enlaces(Tarea& tarea, Tarea* predecesora) {
    std::vector<std::pair<int, float>> enlaces;
    PredecesoraOnDemandLSet& lista = tarea.ObtenerPredecesoras();
    for (int i = 0; i < lista.GetNum(); ++i) {
      Predecesora* enlace = nullptr;
      EXPECT_GE(lista.Get(enlace, i), 0);
      const Retenido<Predecesora> retenido(enlace);
      const Retenido<Tarea> otra(enlace->ObtenerPredecesora());
      EXPECT_EQ(otra.get(), predecesora);
      enlaces.emplace_back(enlace->ObtenerTipo(), enlace->ObtenerDesfase());
    }
    return enlaces;
  }
};

// A movement record of a trunk cut at stations 12345.4 to 13100 (haul station 500) to the
// destination its first path node names ("A" a stockpile, "V" a spoil tip, any other a fill; no
// node for a direct movement), destination stations 2000 to 2500 on the trunk (haul station 700).
inline MovimientoMT RegistroPrueba(const char* primerNodo, bool directo = false, bool prestamo = false) {
  MovimientoMT registro;
  registro.SetTroncal(true);
  registro.SetDirecto(directo);
  registro.SetDePrestamo(prestamo);
  registro.SetEstacionInicialOrigen(12345.4);
  registro.SetEstacionFinalOrigen(13100);
  registro.SetEstacionAcarreoOrigen(500);
  registro.SetEstacionInicialDestino(2000);
  registro.SetEstacionFinalDestino(2500);
  registro.SetEstacionAcarreoDestino(700);
  CaminoMT camino{600.0, {}};
  if (primerNodo) {
    NodoMT nodo;
    nodo.SetNombre(primerNodo);
    camino.nodos.push_back(nodo);
  }
  registro.SetCamino(camino);
  return registro;
}

// A layer of `registro`: 1000 m3 of a material of the class with fourth coefficient 1.25 (adjusted
// volume 800), number 7, hauled 0.6 km.
inline CapaMT CapaPrueba(MovimientoMT& registro, std::int32_t clase, double volumen = 1000.0) {
  MaterialMT material;
  material.SetCodigo("M" + std::to_string(clase));
  material.SetClase(clase);
  material.SetCoeficiente(4, 1.25);
  material.SetNumero(7);
  CapaMT capa(&registro);
  capa.SetMaterial(material);
  capa.SetVolumen(volumen);
  capa.SetDistancia(0.6);
  return capa;
}
