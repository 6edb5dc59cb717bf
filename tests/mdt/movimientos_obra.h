// A small earthworks study for the movement tests: a trunk axis TR, a secondary axis E1, a borrow
// pit, a spoil tip and a stockpile, each with located tasks, and one material "M".
#pragma once

#include <memory>
#include <string>

#include "mdt/conexion.h"
#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/movimiento.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"

// Builds the whole study in its constructor, and its helpers stay usable so a test can locate more
// tasks or build movements on the same project.
struct ObraMovimientos {
  mdt::Proyecto proyecto{"P", ""};
  std::shared_ptr<mdt::Eje> troncal = std::make_shared<mdt::Eje>("TR", "TR", 0, 5000, true);
  std::shared_ptr<mdt::Eje> secundario = std::make_shared<mdt::Eje>("E1", "E1", 0, 1000, false);
  std::shared_ptr<mdt::Area> prestamo = std::make_shared<mdt::Area>("P1", "P1", false, true, false, false);
  std::shared_ptr<mdt::Area> vertedero = std::make_shared<mdt::Area>("V1", "V1", false, false, true, false);
  std::shared_ptr<mdt::Area> acopio = std::make_shared<mdt::Area>("A1", "A1", false, false, false, true);
  // Holds a pointer to `proyecto`, so it must stay declared after that member, which is then
  // constructed first.
  mdt::Elemento material{"M", &proyecto, false};

  ObraMovimientos() {
    material.SetNombre("Tierra");
    material.SetFactor2(1.2);
    material.SetFactor3(1.3);
    material.SetFactor4(1.4);
    material.SetFactor5(1.5);
    material.SetFactor6(1.6);
    // Registers the five areas before any task is located on them.
    proyecto.AgregarArea(troncal);
    proyecto.AgregarArea(secundario);
    proyecto.AgregarArea(prestamo);
    proyecto.AgregarArea(vertedero);
    proyecto.AgregarArea(acopio);
    // The trailing names pair each code with the middle of its stretch, e.g. T1 spans 1000 to 1400
    // and is named at (1000 + 1400) / 2 = 1200.
    Corte("D1", troncal, 0, 200, 1000);     // D1_100
    Relleno("T1", troncal, 1000, 1400);     // T1_1200
    Corte("D2", secundario, 0, 100, 1000);  // D2_50
    Relleno("T2", secundario, 200, 400);    // T2_300
    Ubicar(std::make_shared<mdt::Prestamo>("PR1", "", "m3", 1000, 1000, material, 0, 7), prestamo, 0, 10);
    Ubicar(std::make_shared<mdt::Vertedero>("VT1", "", "m3", 1000, 1000, 0, 3, false), vertedero, 0, 10);
    Ubicar(std::make_shared<mdt::Vertedero>("AC1", "", "m3", 1000, 1000, 0, 0, true), acopio, 0, 10);
    // A negative quantity like the fills, but flagged as a formation layer and located past both
    // trunk tasks, from 2000 to 2200.
    auto capa = std::make_shared<mdt::Tarea>("E2.1_TR", "", "m3", -100, -100);
    capa->SetEsExplanada(true);
    Ubicar(capa, troncal, 2000, 2200);  // E2.1_TR_2100
  }

  std::shared_ptr<mdt::Tarea> Ubicar(std::shared_ptr<mdt::Tarea> t, const std::shared_ptr<mdt::Area>& area,
                                     int inicial, int final) {
    // The task is added to the project before its location is built, and that location takes the
    // task's own initial quantity.
    proyecto.AgregarTarea(t);
    t->SetUbicacion(std::make_shared<Ubicacion>(t, area, inicial, final, t->GetCantidadInicial()));
    return t;
  }
  std::shared_ptr<mdt::Tarea> Corte(const std::string& codigo, const std::shared_ptr<mdt::Area>& area,
                                    int inicial, int final, double cantidad) {
    // Both quantities take `cantidad`, and every cut carries the study's single material.
    return Ubicar(std::make_shared<mdt::TareaConAcarreos>(codigo, "", "m3", cantidad, cantidad, material),
                  area, inicial, final);
  }
  std::shared_ptr<mdt::Tarea> Relleno(const std::string& codigo, const std::shared_ptr<mdt::Area>& area,
                                      int inicial, int final) {
    // Every fill gets -500 whatever the length of its stretch.
    return Ubicar(std::make_shared<mdt::Tarea>(codigo, "", "m3", -500, -500), area, inicial, final);
  }

  // A movement between two location names (or codes), with its path of "CODE@station" nodes.
  mdt::Movimiento Mover(const std::string& origen, const std::string& destino,
                        std::initializer_list<std::pair<const char*, int>> camino = {}, double cantidad = 10,
                        int distancia = 500) {
    // The movement is only returned, never added to the project; nodes are appended in the order
    // given, and the defaults are a quantity of 10 over 500.
    mdt::Movimiento m(origen, destino, &proyecto);
    m.SetCantidad(cantidad);
    m.SetDistancia(distancia);
    for (const auto& [codigo, estacion] : camino) m.AgregarNodo(mdt::Nodo(codigo, estacion));
    return m;
  }
};
