// A small project holding every stored class, for the tests of project and clipboard files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mdt/conexion.h"
#include "mdt/corte.h"
#include "mdt/costo_acarreo.h"
#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/movimiento.h"
#include "mdt/perfil.h"
#include "mdt/perfiles.h"
#include "mdt/proyecto.h"
#include "mdt/registros_volumen.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"

// The default project plus: profiles, every kind of profile set and volume record on the trunk
// axis, a cut, mass-diagram points, a tunnel, a pit, a spoil tip and a stockpile with their areas
// and connections, two cut tasks sharing one material with movements and paths, a use, a haul
// cost with unit costs and a connection whose destination is gone. Mode 7 and a processed
// connection, which are not stored.
inline void LlenarProyectoEjemplo(mdt::Proyecto& p) {
  p.SetTexto("Obra de prueba \x80");
  p.SetValorGeneral4(2.5);
  p.SetIndicadorGeneral2(true);
  p.SetModo(7);
  // at(0) throws std::out_of_range if the default project holds no area, and the cast gives null
  // unless that first area is an Eje; every trunk call below needs it to be one.
  auto troncal = std::dynamic_pointer_cast<mdt::Eje>(p.GetAreas().at(0));
  troncal->SetTipo("TR");
  troncal->SetPosicion(10.0, 20.0);
  // Three profiles at stations 0, 20 and 40, named P0 to P2: cut area 0, 1.5 and 3; cut volume 0,
  // 10 and 20; fill 3, 4 and 5; replacement 0, 0.25 and 0.5; only P1 marks M1 as without use.
  for (int i = 0; i < 3; ++i) {
    Perfil perfil;
    perfil.SetEstacion(20.0 * i);
    perfil.SetNombre("P" + std::to_string(i));
    perfil.SetAreaDesmonte("M1", 1.5 * i);
    perfil.SetVolumenDesmonte("M1", 10.0 * i);
    perfil.SetMaterialSinUso("M1", i == 1);
    perfil.SetVolumenTerraplen(3.0 + i);
    perfil.SetVolumenSaneo(0.25 * i);
    perfil.SetNombresMateriales({"M1", "M2"});
    perfil.SetAportaciones(99.0);
    troncal->AgregarPerfil(perfil);
  }
  // Each set below takes a start station, an end station, this pointer to the axis's own profile
  // vector and a number from 1 to 6, one number per set. The pointer names the vector itself, so
  // later pushes into the vector leave it valid.
  VectorPerfiles* perfiles = &troncal->GetPerfiles();
  troncal->GetPerfilesDesmonte().emplace_back(0.0, 40.0, perfiles, 1);
  troncal->GetPerfilesTerraplen().emplace_back(20.0, 40.0, perfiles, 2);
  troncal->GetPerfilesExplanada1().emplace_back(0.0, 20.0, perfiles, 3);
  troncal->GetPerfilesExplanada2().emplace_back(0.0, 20.0, perfiles, 4);
  troncal->GetPerfilesExplanada3().emplace_back(0.0, 20.0, perfiles, 5);
  troncal->GetPerfilesSaneo().emplace_back(0.0, 40.0, perfiles, 6);
  // The mass diagram is replaced outright by two points, (0, 1) and (20, -3).
  troncal->GetDiagrama() = {Point{0.0, 1.0}, Point{20.0, -3.0}};
  troncal->AgregarCorte(
      std::make_shared<mdt::Corte>("C1", "corte", troncal, 15, ZafDateData(), ZafDateData()));
  // Cut record D1 has one layer of M1 holding 120 and four values 1 to 4, and it receives the
  // trunk as a raw pointer from troncal.get().
  troncal->GetDesmontes().push_back(std::make_shared<mdt::Desmonte>(
      std::vector<std::shared_ptr<mdt::Capa>>{std::make_shared<mdt::Capa>("M1", 120.0, true)}, 1.0, 2.0, 3.0,
      4.0, "D1", troncal.get(), std::vector<std::string>{"M1"}));
  troncal->GetTerraplenes().push_back(
      std::make_shared<mdt::Terraplen>(5.0, 6.0, 7.0, 8.0, "T1", troncal.get()));
  troncal->GetExplanadas1().push_back(
      std::make_shared<mdt::Explanada>(9.0, 10.0, 11.0, 12.0, "E1", troncal.get()));
  troncal->GetExplanadas3().push_back(
      std::make_shared<mdt::Explanada>(1.0, 1.0, 1.0, 1.0, "E3", troncal.get()));
  troncal->SetSegundoIndicador(true);

  p.AgregarArea(std::make_shared<mdt::Tunel>("TU1", "Tunel", 0.0, 50.0));
  // E2 is the second node of each movement below, the source of the connection to the lost area
  // and the destination of KT.
  auto secundario = std::make_shared<mdt::Eje>("E2", "Ramal", 0.0, 80.0, false);
  secundario->SetPosicion(3.0, 4.0);
  p.AgregarArea(secundario);

  // One material M1 serves the pit, both cut tasks and the use; the pit receives it by reference
  // and the tasks receive it by shared pointer.
  auto material = std::make_shared<mdt::Elemento>("M1", "Tierra", "m3", 1, 7, &p);
  p.GetElementos().push_back(material);
  p.AgregarUso(mdt::Uso("M1", "Terraplen", 2));
  // Haul cost CA1 carries two unit costs, (1, 0.5) and (2, 0.75), in the order they are added.
  CostoAcarreo costo;
  costo.SetCodigo("CA1");
  costo.SetTexto2("Camion");
  costo.AgregarCoste(CosteUnitario(1, 0.5));
  costo.AgregarCoste(CosteUnitario(2, 0.75));
  p.AgregarCostoAcarreo(costo);

  // Sites: each area connected to the trunk axis, its task located in it.
  const auto sitio = [&](const std::string& codigo, bool prestamo, bool vertedero, bool acopio,
                         const std::shared_ptr<mdt::Tarea>& tarea, double x) {
    // Each site is a plain Area whose three flags pick pit, tip or stockpile; it is placed at (x,
    // 1) and added before its task.
    auto area = std::make_shared<mdt::Area>(codigo, codigo, false, prestamo, vertedero, acopio);
    area->SetPosicion(x, 1.0);
    p.AgregarArea(area);
    // The shared_ptr<Area> conversions give both branches of each conditional one type. A pit's
    // connection runs from the pit to the trunk, and a tip's or stockpile's runs from the trunk to
    // the site.
    const auto origen = prestamo ? std::shared_ptr<mdt::Area>(area) : std::shared_ptr<mdt::Area>(troncal);
    const auto destino = prestamo ? std::shared_ptr<mdt::Area>(troncal) : std::shared_ptr<mdt::Area>(area);
    // The code is K followed by the site code, and the three values are offset by x: for PR1 at x
    // = 100, KPR1 gets 105, 130 and 220.
    area->AgregarConexion(std::make_shared<mdt::Conexion>(origen, destino, "K" + codigo, "via", 5.0 + x,
                                                          30.0 + x, 120.0 + x, false));
    p.AgregarTarea(tarea);
    // The task is added before its location. The location spans 0 to 10 and holds the task's
    // initial quantity, so it holds 500 for the pit and -300 for the tip.
    tarea->SetUbicacion(std::make_shared<Ubicacion>(tarea, area, 0, 10, tarea->GetCantidadInicial()));
  };
  auto prestamo =
      std::make_shared<mdt::Prestamo>("P_1", "Prestamo 1", "m3", 500.0, 400.0, *material, 7.0, 1.25);
  sitio("PR1", true, false, false, prestamo, 100.0);
  // The tip and the stockpile are both Vertedero; the stockpile differs by its last flag true and
  // by zeros where the tip has 2.0 and 0.5.
  sitio("VE1", false, true, false,
        std::make_shared<mdt::Vertedero>("V_1", "Vertedero", "m3", -300.0, -300.0, 2.0, 0.5, false), 200.0);
  sitio("AC1", false, false, true,
        std::make_shared<mdt::Vertedero>("A_1", "Acopio", "m3", -50.0, -50.0, 0.0, 0.0, true), 300.0);

  // Cut tasks D1_0 and D1_1 start at 100 initial and 80 current. Each has one movement to T1_0, of
  // 40 and 41 respectively, with distance 350 and nodes Troncal 10 then E2 20, and each is located
  // on the trunk over 0 to 20 holding 100.
  for (int i = 0; i < 2; ++i) {
    auto tarea = std::make_shared<mdt::TareaConAcarreos>("D1_" + std::to_string(i), "Desmonte", "m3", 100.0,
                                                         80.0, material);
    mdt::Movimiento movimiento("D1_" + std::to_string(i), "T1_0", &p);
    movimiento.SetCantidad(40.0 + i);
    movimiento.SetDistancia(350);
    movimiento.AgregarNodo(mdt::Nodo("Troncal", 10));
    movimiento.AgregarNodo(mdt::Nodo("E2", 20));
    tarea->AgregarMovimiento(movimiento);
    p.AgregarTarea(tarea);
    tarea->SetUbicacion(std::make_shared<Ubicacion>(tarea, troncal, 0, 20, 100.0));
  }
  // The fill T1_0 that the movements name is added only after the cut tasks; it gets factor 0.8
  // and no location.
  auto terraplen = std::make_shared<mdt::Tarea>("T1_0", "Terraplen", "m3", 60.0, 60.0);
  terraplen->SetFactor(0.8F);
  p.AgregarTarea(terraplen);

  {
    // X1 is built but never added to the project, so E2's connection KX points at an area the
    // project does not hold.
    auto perdida = std::make_shared<mdt::Area>("X1", "Ya no existe", false, false, false, false);
    auto conexion = std::make_shared<mdt::Conexion>(secundario, perdida, "KX", "via", 1.0, 2.0, 3.0, true);
    conexion->SetIndicadorProcesada(true);
    secundario->AgregarConexion(conexion);
  }
  // Trunk-to-E2 connection KT is added to the trunk last.
  troncal->AgregarConexion(
      std::make_shared<mdt::Conexion>(troncal, secundario, "KT", "ramal", 40.0, 0.0, 10.0, false));
}
