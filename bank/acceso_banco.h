// The bank root of a database and its settings read or changed by database. Every function takes
// the database (null allowed) and answers the default listed when it holds no bank.
#pragma once

#include <cstdint>

#include "platform/objectdb/objectdb.h"

class Banco;
class Pliego;

// The bank root of the database, loaded, activated and held for the caller (who gives it up with
// Forget); null for a null database or one without bank.
Banco* ObtenerBanco(PtBase* base);
// The bank's specification document (Banco::ObtenerPliego), held for the caller; null without bank
// or specification.
Pliego* ObtenerPliegoBanco(PtBase* base);

// Readers.
int ObtenerPrecioActual(PtBase* base);                // current price column; 1
int ObtenerProcesoActual(PtBase* base);               // current process; 1
bool MonedaBancoTipoEuro(PtBase* base);               // kind 1, 2 or 11; false
bool MonedaBancoDistintaPesetaEuro(PtBase* base);     // kind neither 0 nor 1; false
int DecimalesBancoModificados(PtBase* base);          // settings flagged as modified, 0 or 1; 0
uint8_t DecimalesAntiguosPrecioBanco(PtBase* base);   // legacy price decimals; 2
uint8_t DecimalesAntiguosImporteBanco(PtBase* base);  // legacy amount decimals; 4
bool ModoCeroBanco(PtBase* base);                     // calculation mode 0; false
bool PrimeraMarcaBanco(PtBase* base);                 // first mark; false
bool SegundaMarcaBanco(PtBase* base);                 // second mark; false
int32_t ContadorBanco(PtBase* base);                  // counter; 0
int32_t IndicadorBanco(PtBase* base);                 // flag word; 0
// The DS decimals of the bank's settings; -1 without bank (the source of Turno::ObtenerDecimales).
int DecimalesDSBanco(PtBase* base);

// Mutators: each stores the bank at once (depth 0, status checked); nothing without bank.
void ActivarIndicadorBanco(PtBase* base);     // flag word := 1
void DesactivarIndicadorBanco(PtBase* base);  // flag word := 0
// Increments the counter (it stays at the largest int32) and answers the new value (0 without bank).
int32_t IncrementarContadorBanco(PtBase* base);
// Decrements a counter above 0 (storing only then) and answers the resulting value (0 without bank).
int32_t DecrementarContadorBanco(PtBase* base);
void ReiniciarContadorBanco(PtBase* base);  // counter and flag word := 0
