// What a project file may hold is what the model admits: the constructors and setters refuse a
// value the reader would refuse, what the model derives from admitted values saves and reloads, a
// save that would write a file its reader refuses fails before the old file is replaced, and every
// rule of a constructor is checked on load, naming the file and the field.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "mdt/archivo_proyecto.h"
#include "mdt/conexion.h"
#include "mdt/corte.h"
#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/movimiento.h"
#include "mdt/perfil.h"
#include "mdt/proyecto.h"
#include "mdt/registros_volumen.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"
#include "mdt/valores_admitidos.h"
#include "tests/support/directorio_temporal.h"

namespace {

const std::string kEstacionRechazada = "Estaci\xF3n fuera del intervalo que admite un eje.";
const double kSinNumero = std::numeric_limits<double>::quiet_NaN();

// The text of the model error `f` raises; empty when it raises none.
std::string Error(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::domain_error& e) {
    return e.what();
  }
  return {};
}

// A project with an axis, a branch, a connection, a cut, a located task and a movement with a node,
// each at an ordinary station.
struct ObraGuardada {
  mdt::Proyecto proyecto{"P", ""};
  std::shared_ptr<mdt::Eje> eje = std::make_shared<mdt::Eje>("E1", "Eje", 0.0, 1000.0, true);
  std::shared_ptr<mdt::Eje> ramal = std::make_shared<mdt::Eje>("E2", "Ramal", 0.0, 50.0, false);
  std::shared_ptr<mdt::Conexion> conexion;
  std::shared_ptr<mdt::Corte> corte;
  std::shared_ptr<mdt::TareaConAcarreos> tarea;
  std::shared_ptr<mdt::Prestamo> prestamo;
  std::shared_ptr<Perfil> perfil = std::make_shared<Perfil>();

  ObraGuardada() {
    proyecto.AgregarArea(eje);
    proyecto.AgregarArea(ramal);
    perfil->SetEstacion(100.0);
    eje->GetPerfiles().push_back(perfil);
    conexion = std::make_shared<mdt::Conexion>(eje, ramal, "K", "via", 600.0, 10.0, 10.0, false);
    eje->AgregarConexion(conexion);
    corte = std::make_shared<mdt::Corte>("C1", "corte", eje, 700, ZafDateData(), ZafDateData());
    eje->AgregarCorte(corte);
    auto material = std::make_shared<mdt::Elemento>("M1", "Tierra", "m3", 1, 7, &proyecto);
    proyecto.GetElementos().push_back(material);
    tarea = std::make_shared<mdt::TareaConAcarreos>("D1", "", "m3", 10.0, 10.0, material);
    proyecto.AgregarTarea(tarea);
    tarea->SetUbicacion(std::make_shared<Ubicacion>(tarea, eje, 200, 300, 10.0));
    mdt::Movimiento movimiento("D1", "E2", &proyecto);
    movimiento.AgregarNodo(mdt::Nodo("E1", 250));
    tarea->AgregarMovimiento(movimiento);
    prestamo = std::make_shared<mdt::Prestamo>("P1", "", "m3", 0.0, 0.0, *material, 3.625, 0.0);
    proyecto.AgregarTarea(prestamo);
  }
};

// Every road by which a station the reader refuses could enter a project is refused where it is
// given, with the model's station error, and the project saves and reloads as it was.
TEST(ArchivoGuardado, AStationTheReaderRefusesNeverEntersTheModel) {
  const double kLejos = 2e9;
  const int kLejosEntero = 2000000000;
  struct Caso {
    const char* nombre;
    std::function<void(ObraGuardada&)> cambio;
  };
  const std::vector<Caso> casos{
      {"Perfil::SetEstacion 3e9", [](ObraGuardada& o) { o.perfil->SetEstacion(3e9); }},
      {"Perfil::SetEstacion -3e9", [](ObraGuardada& o) { o.perfil->SetEstacion(-3e9); }},
      {"Perfil::SetEstacion NaN", [](ObraGuardada& o) { o.perfil->SetEstacion(kSinNumero); }},
      {"Eje::AgregarAportacion 3e9", [](ObraGuardada& o) { o.eje->AgregarAportacion(3e9, 1.0, "A"); }},
      {"Area::SetEstacionFinal 3e9", [](ObraGuardada& o) { o.eje->SetEstacionFinal(3e9); }},
      {"Area::SetEstacionInicial -3e9", [](ObraGuardada& o) { o.ramal->SetEstacionInicial(-3e9); }},
      {"Eje 0..2e9",
       [kLejos](ObraGuardada& o) {
         o.proyecto.AgregarArea(std::make_shared<mdt::Eje>("E9", "E9", 0.0, kLejos, false));
       }},
      {"Area 2e9",
       [kLejos](ObraGuardada& o) {
         o.proyecto.AgregarArea(
             std::make_shared<mdt::Area>("P1", "P1", kLejos, kLejos, false, true, false, false));
       }},
      {"Ubicacion::SetEstacionFinal 2e9",
       [kLejosEntero](ObraGuardada& o) { o.tarea->GetUbicacion()->SetEstacionFinal(kLejosEntero); }},
      {"Ubicacion 2e9",
       [kLejosEntero](ObraGuardada& o) {
         o.tarea->SetUbicacion(std::make_shared<Ubicacion>(o.tarea, o.eje, 0, kLejosEntero, 10.0));
       }},
      {"Ubicacion without task 2e9",
       [kLejosEntero](ObraGuardada& o) {
         o.tarea->SetUbicacion(std::make_shared<Ubicacion>(kLejosEntero, 0));
       }},
      {"Corte 2e9",
       [kLejosEntero](ObraGuardada& o) {
         o.eje->AgregarCorte(
             std::make_shared<mdt::Corte>("C2", "", o.eje, kLejosEntero, ZafDateData(), ZafDateData()));
       }},
      {"Corte::SetEstacion 2e9", [kLejosEntero](ObraGuardada& o) { o.corte->SetEstacion(kLejosEntero); }},
      {"Conexion 2e9",
       [kLejos](ObraGuardada& o) {
         o.eje->AgregarConexion(
             std::make_shared<mdt::Conexion>(o.eje, o.ramal, "K2", "", kLejos, 0.0, 1.0, false));
       }},
      {"Conexion::SetPrimeraEstacion 2e9",
       [kLejos](ObraGuardada& o) { o.conexion->SetPrimeraEstacion(kLejos); }},
      {"Conexion::SetSegundaEstacion -2e9",
       [kLejos](ObraGuardada& o) { o.conexion->SetSegundaEstacion(-kLejos); }},
      {"Nodo 2e9",
       [kLejosEntero](ObraGuardada& o) {
         o.tarea->GetMovimientos().front()->AgregarNodo(mdt::Nodo("E1", kLejosEntero));
       }},
      {"Nodo::SetEstacion 2e9",
       [kLejosEntero](ObraGuardada& o) {
         mdt::Nodo nodo("E1", 5);
         nodo.SetEstacion(kLejosEntero);
         o.tarea->GetMovimientos().front()->AgregarNodo(nodo);
       }},
  };
  DirectorioTemporal dir;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ObraGuardada o;
    const std::string antes = GuardarProyectoEnBytes(o.proyecto, true);
    const std::string error = Error([&] { caso.cambio(o); });
    EXPECT_EQ(error.find(kEstacionRechazada), 0U) << error;
    EXPECT_NE(error.find(" Archivo: "), std::string::npos) << error;
    GuardarProyecto(o.proyecto, "obra.bin", true);
    mdt::Proyecto q("Q", "");
    ASSERT_NO_THROW(CargarProyecto(q, "obra.bin", true));
    EXPECT_TRUE(GuardarProyectoEnBytes(q, true) == antes);
  }
}

// The rules that the constructors check are the setters' too: a cut at station 0 and an axis whose
// start lies after its end.
TEST(ArchivoGuardado, TheSettersKeepTheConstructorsRules) {
  ObraGuardada o;
  EXPECT_EQ(Error([&] { o.corte->SetEstacion(0); }).find("La estacion no puede ser cero."), 0U);
  EXPECT_EQ(Error([&] {
              o.eje->SetEstacionInicial(1500.0);
            }).find("La estacion inicial no puede ser mayor que la estacion final."),
            0U);
  EXPECT_EQ(Error([&] {
              o.eje->SetEstacionFinal(-5.0);
            }).find("La estacion inicial no puede ser mayor que la estacion final."),
            0U);
  EXPECT_EQ(Error([&] { o.conexion->SetDistancia(-10.0); }).find("La distancia no puede ser menor que"), 0U);
  EXPECT_EQ(Error([&] { o.conexion->SetDistancia(kSinNumero); }).find("La distancia no puede ser menor que"),
            0U);
  // A connection longer than the network's int holds, or infinite, would only stop the network.
  for (const double lejos : {2147483648.0, 1e300, std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(Error([&] {
                o.conexion->SetDistancia(lejos);
              }).find("La distancia no puede ser mayor que 2147483647.000000"),
              0U);
    EXPECT_EQ(Error([&] {
                mdt::Conexion(o.eje, o.ramal, "K2", "", 0.0, 0.0, lejos, false);
              }).find("La distancia no puede ser mayor que 2147483647.000000"),
              0U);
  }
  EXPECT_NO_THROW(o.conexion->SetDistancia(2147483647.0));
  o.conexion->SetDistancia(10.0);
  mdt::Nodo nodo("E1", 5);
  EXPECT_EQ(Error([&] { nodo.SetCodigo(""); }).find("El codigo no puede ser la cadena vacia."), 0U);
  EXPECT_EQ(Error([&] { o.prestamo->SetCanon(-1.0); }).find("El canon no puede ser menor que"), 0U);
  EXPECT_EQ(o.prestamo->GetCanon(), 3.625);
  EXPECT_EQ(Error([&] { o.proyecto.SetNombre(""); }).find("El codigo no puede ser la cadena vacia."), 0U);
  EXPECT_EQ(o.proyecto.GetNombre(), "P");
  EXPECT_EQ(o.corte->GetEstacion(), 700);
  EXPECT_EQ(o.eje->GetEstacionInicial(), 0.0);
  EXPECT_EQ(o.conexion->GetDistancia(), 10.0);
  // A plain area keeps its stations in any order.
  auto area = std::make_shared<mdt::Area>("P1", "P1", 0.0, 10.0, false, true, false, false);
  EXPECT_NO_THROW(area->SetEstacionInicial(20.0));
}

// A file whose last profile stands at the last station an axis holds, 10 long with a fill: the
// stretch widened from that one station stays within what an axis holds, so the computed project
// saves and reloads with the same stretches and records; so does the first station.
TEST(ArchivoGuardado, WhatTheComputationDerivesSavesAndReloads) {
  for (const double estacion : {mdt::kEstacionMaxima, -mdt::kEstacionMaxima, mdt::kEstacionMaxima - 0.5}) {
    SCOPED_TRACE(estacion);
    mdt::Proyecto p("P", "");
    auto eje = std::make_shared<mdt::Eje>("E1", "Eje", -mdt::kEstacionMaxima, mdt::kEstacionMaxima, true);
    p.AgregarArea(eje);
    // Towards the inside of the axis: the profile at the extreme is added last.
    const double paso = estacion < 0 ? 10.0 : -10.0;
    for (const int k : {2, 1, 0}) {
      Perfil perfil;
      perfil.SetEstacion(estacion + paso * k);
      perfil.SetLongitud(-paso);
      perfil.SetVolumenTerraplen(k == 1 ? 0.0 : 5.0);
      perfil.SetVolumenExplanada1(k == 1 ? 0.0 : 2.0);
      eje->AgregarPerfil(perfil);
    }
    eje->CalcularVolumenes(&p, p.GetValorGeneral1());
    ASSERT_EQ(eje->GetTerraplenes().size(), 2U);
    for (const auto& t : eje->GetPerfilesTerraplen())
      EXPECT_TRUE(mdt::EstacionAdmitida(t.GetEstacionFinal())) << t.GetEstacionFinal();
    for (const auto& t : eje->GetTerraplenes())
      EXPECT_TRUE(mdt::EstacionAdmitida(t->GetEstacionFinal())) << t->GetEstacionFinal();
    const std::string bytes = GuardarProyectoEnBytes(p, true);
    mdt::Proyecto q("Q", "");
    ASSERT_NO_THROW(CargarProyectoDeBytes(q, bytes, true, "obra.bin"));
    EXPECT_TRUE(GuardarProyectoEnBytes(q, true) == bytes);
  }
  // A profile marked in before the first station an axis holds stands at that station.
  mdt::Proyecto p("P", "");
  auto eje = std::make_shared<mdt::Eje>("E1", "Eje", -mdt::kEstacionMaxima, 0.0, true);
  p.AgregarArea(eje);
  Perfil perfil;
  perfil.SetEstacion(-mdt::kEstacionMaxima);
  eje->AgregarPerfil(perfil);
  eje->InsertarPerfilMarcado(-1073741823, 1);
  ASSERT_EQ(eje->GetPerfiles().size(), 2U);
  EXPECT_EQ(eje->GetPerfiles().front()->GetEstacion(), -mdt::kEstacionMaxima);
  mdt::Proyecto q("Q", "");
  EXPECT_NO_THROW(CargarProyectoDeBytes(q, GuardarProyectoEnBytes(p, true), true, "obra.bin"));
}

// A model that holds a value its reader refuses (a stretch or a record made by hand beyond what an
// axis holds, whose classes the computation fills) is not saved: the save fails naming the field,
// and the file it would have replaced keeps its bytes and still loads.
TEST(ArchivoGuardado, ASaveThatWouldNotReloadFailsBeforeReplacingTheFile) {
  DirectorioTemporal dir;
  struct Caso {
    const char* campo;
    std::function<void(mdt::Eje&)> cambio;
  };
  const std::vector<Caso> casos{
      {"Perfiles.estacionFinal",
       [](mdt::Eje& e) { e.GetPerfilesTerraplen().emplace_back(0.0, 3e9, &e.GetPerfiles(), 1); }},
      {"Terraplen.estacionFinal",
       [](mdt::Eje& e) {
         e.GetTerraplenes().push_back(std::make_shared<mdt::Terraplen>(5.0, 10.0, 3e9, 0.0, "T1", &e));
       }},
  };
  for (const bool binario : {true, false}) {
    for (const auto& caso : casos) {
      SCOPED_TRACE(caso.campo);
      ObraGuardada o;
      GuardarProyecto(o.proyecto, "obra", binario);
      const auto antes = LeerFichero("obra");
      caso.cambio(*o.eje);
      const std::string error = Error([&] { GuardarProyecto(o.proyecto, "obra", binario); });
      EXPECT_EQ(error.find(kEstacionRechazada), 0U) << error;
      EXPECT_NE(error.find(caso.campo), std::string::npos) << error;
      EXPECT_EQ(LeerFichero("obra"), antes);
      mdt::Proyecto q("Q", "");
      EXPECT_NO_THROW(CargarProyecto(q, "obra", binario));
    }
  }
}

// The value as the binary file holds it.
template <class T>
std::string Bytes(T valor) {
  std::string b(sizeof(T), '\0');
  std::memcpy(b.data(), &valor, sizeof(T));
  return b;
}

// Each rule a constructor checks, broken in a file, is refused on load with the constructor's
// message, the file and the field; the project keeps what it held.
TEST(ArchivoGuardado, TheConstructorsRulesAreCheckedOnLoad) {
  ObraGuardada o;
  o.conexion->SetDistancia(12.375);
  o.eje->SetEstacionInicial(21.125);
  const std::string bytes = GuardarProyectoEnBytes(o.proyecto, true);
  struct Caso {
    std::string de;
    std::string a;
    const char* mensaje;
    const char* campo;
  };
  const std::vector<Caso> casos{
      {Bytes(12.375), Bytes(-10.0), "La distancia no puede ser menor que 0.000000", "Conexion.distancia (K)"},
      {Bytes(12.375), Bytes(kSinNumero), "La distancia no puede ser menor que 0.000000",
       "Conexion.distancia (K)"},
      {Bytes(12.375), Bytes(3e9), "La distancia no puede ser mayor que 2147483647.000000",
       "Conexion.distancia (K)"},
      {Bytes(12.375), Bytes(std::numeric_limits<double>::infinity()),
       "La distancia no puede ser mayor que 2147483647.000000", "Conexion.distancia (K)"},
      {Bytes(700), Bytes(0), "La estacion no puede ser cero.", "Corte.estacion (C1)"},
      {Bytes(3.625), Bytes(-1.0), "El canon no puede ser menor que 0.000000", "Prestamo.canon (P1)"},
      {Bytes(21.125), Bytes(1500.0), "La estacion inicial no puede ser mayor que la estacion final.",
       "Eje.estacionInicial (E1)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    std::string b = bytes;
    const std::size_t i = b.find(c.de);
    ASSERT_NE(i, std::string::npos);
    ASSERT_EQ(b.find(c.de, i + 1), std::string::npos);
    b.replace(i, c.de.size(), c.a);
    mdt::Proyecto q("Q", "");
    const std::string vacio = GuardarProyectoEnBytes(q, true);
    const std::string error = Error([&] { CargarProyectoDeBytes(q, b, true, "obra.bin"); });
    EXPECT_EQ(error, std::string(c.mensaje) + " Fichero: obra.bin Campo: " + c.campo);
    EXPECT_TRUE(GuardarProyectoEnBytes(q, true) == vacio);
  }
}

}  // namespace
