// The where-used list that every component of a decomposition keeps (elements, units of work,
// percentages): the processes whose lines use it, at most 200; past that the list is emptied for
// good, an overflow flag is set and the users are found by querying the lines.
#pragma once

#include <cstdint>

#include "bank/companeros_banco.h"

constexpr int kMaximoUsuarios = 200;

// Appends the process unless the list holds it; when the list then holds more than 200 entries it
// is cleared and `desbordada` set. Nothing once `desbordada` is set. Answers the last list status.
int RegistrarUsuario(PtOnDemandSet& lista, uint8_t& desbordada, PtObject* proceso);
// The same for a process the caller knows the list does not hold: appended without a find.
int RegistrarUsuarioAusente(PtOnDemandSet& lista, uint8_t& desbordada, PtObject* proceso);

// Removes every entry of the process; nothing once `desbordada` is set. Answers the last status
// (the find's -2005 when the list no longer holds the process).
int QuitarUsuario(PtOnDemandSet& lista, uint8_t desbordada, PtObject* proceso);

// Adds to `resultado` the processes of `base` with a line whose member `miembroConsumo` (one of
// Consumo's component references) refers to `componente`; with `sinTemporales` a process coded
// "temporal" (a copy in progress) is left out. Goes through the index of Consumo's references and
// Proceso's line list. Answers the query's status (-2012 when none).
int ConsultarProcesosConComponente(PtBase* base, int miembroConsumo, const PtObject* componente,
                                   PtObjectSet& resultado, bool sinTemporales);

// Copies the list's entries into `resultado` (an empty query, so entries whose object was deleted
// are left out). Answers the query's status (-2012 when empty).
int CopiarUsuarios(PtOnDemandSet& lista, PtObjectSet& resultado);

// Gives each process of the set that has an owner unit the unit's code (storing the process when
// that changes it), and sorts the set by process code, ascending. Status failures raise error_poet.
void RenombrarYOrdenarPorUnidad(PtObjectSet& procesos);

// Registers the process with the component: an element's or a percentage's where-used list, or a
// unit's users. Nothing for another class.
void RegistrarEnComponente(Turno* componente, Proceso* proceso);
