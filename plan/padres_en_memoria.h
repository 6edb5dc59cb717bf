// The lists that hang a chapter in memory: each chapter or plan whose hanging operation put a
// chapter in its list is noted beside that chapter until one of the two leaves memory. The
// database's queries read stored lists alone; a list changed and not stored yet (a parent never
// stored, or one whose change waits for its store) is found through these notes.
#pragma once

#include <functional>

class CapituloActividades;
class Intervalo;

class PadresEnMemoria {
 public:
  // `contenedor` (a chapter or a plan) has just put `hijo` in its list.
  static void Anotar(CapituloActividades& hijo, Intervalo& contenedor);
  // Calls `visitar` with each container noted for the chapter that is still of its database and
  // still holds it in memory, until one answers true (and then answers true). A note whose
  // container let the chapter go is dropped.
  static bool Alguno(CapituloActividades& hijo, const std::function<bool(Intervalo&)>& visitar);
  // The container (a plan) leaves memory: its notes go.
  static void Olvidar(Intervalo& contenedor);
  // The chapter leaves memory: its notes as a container go; its notes as a chapter stay with its
  // stored identity (a container in memory may still name it), or go when it has none.
  static void OlvidarCapitulo(CapituloActividades& capitulo);
};
