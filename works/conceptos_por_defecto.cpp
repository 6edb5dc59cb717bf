// The default percentage concepts of a works database and their creation.
#include "works/conceptos_por_defecto.h"

#include "bank/porcentaje.h"

namespace {

// A concept with values gets one value per price column, and kDecimales is the decimals given when
// the concept asks for them.
constexpr int kColumnas = 3;
constexpr uint8_t kDecimales = 2;

// "tipo Impuesto Valor A\xF1adido": \xF1 is n with tilde in Windows-1252.
constexpr const char* kTextoIva =
    "tipo Impuesto Valor A\xF1"
    "adido";

// | code | summary | text | MX summary | MX text | values | value | MX value | decimals |
constexpr ConceptoPorDefecto kAlCrear[] = {
    {"%GG", "Gastos Generales", "Gastos Generales", "Costos Indirectos", "Costos Indirectos", true, 13.0,
     13.0, false},
    {"%BI", "Beneficio Industrial", "Benficio Industrial", "Cargo por Utilidad", "Cargo por Utilidad", true,
     6.0, 6.0, false},
    {"%CC", "Control Calidad", "Control Calidad", "Costos Financiamiento", "Costos Financiamiento", true, 0.0,
     0.0, false},
    {"%CI", "Costes Indirectos", "Costes Indirectos", nullptr, nullptr, true, 6.0, 6.0, false},
    {"%IVA", "tipo IVA", kTextoIva, nullptr, "tipo Impuesto Valor Agregado", true, 21.0, 16.0, false},
    {"%SPA", "Suma porcentajes aplicados", "Suma porcentajes aplicados", nullptr, nullptr, false, 0.0, 0.0,
     false},
    {"%HN", "Honorarios", "Honorarios", nullptr, nullptr, true, 0.0, 0.0, true},
    {"%VAR", "Porcentaje varios", "Porcentaje varios", nullptr, nullptr, true, 0.0, 0.0, false},
};

// Holds the same eight codes as the creation list in another order. It also marks %VAR and %CC for
// decimals, as well as %HN, and gives %VAR a shorter summary.
constexpr ConceptoPorDefecto kAlAbrir[] = {
    {"%HN", "Honorarios", "Honorarios", nullptr, nullptr, true, 0.0, 0.0, true},
    {"%VAR", "Varios", "Varios", nullptr, nullptr, true, 0.0, 0.0, true},
    {"%CC", "Control de calidad", "Control de calidad", "Costos Financiamiento", "Costos Financiamiento",
     true, 0.0, 0.0, true},
    {"%GG", "Gastos Generales", "Gastos Generales", "Costos Indirectos", "Costos Indirectos", true, 13.0,
     13.0, false},
    {"%BI", "Beneficio Industrial", "Benficio Industrial", "Cargo por Utilidad", "Cargo por Utilidad", true,
     6.0, 6.0, false},
    {"%CI", "Costes Indirectos", "Costes Indirectos", nullptr, nullptr, true, 6.0, 6.0, false},
    {"%IVA", "tipo IVA", kTextoIva, nullptr, "tipo Impuesto Valor Agregado", true, 21.0, 16.0, false},
    {"%SPA", "Suma porcentajes aplicados", "Suma porcentajes aplicados", nullptr, nullptr, false, 0.0, 0.0,
     false},
};

// A null Mexican text falls back to the general one. For example, %CI in Mexico keeps "Costes
// Indirectos".
const char* Elegir(const char* general, const char* mexico, bool esMexico) {
  return esMexico && mexico ? mexico : general;
}

}  // namespace

// Spans over the static tables, valid for the life of the program.
std::span<const ConceptoPorDefecto> ConceptosAlCrear() { return kAlCrear; }
std::span<const ConceptoPorDefecto> ConceptosAlAbrir() { return kAlAbrir; }

// Forget is called on the success path and before rethrowing, so the new object is given up
// however the creation ends.
void CrearConceptoPorDefecto(PtBase* base, const ConceptoPorDefecto& concepto, bool mexico) {
  auto* porcentaje = new Porcentaje();
  try {
    porcentaje->AsignarCodigo(concepto.codigo);
    porcentaje->AsignarResumen(Elegir(concepto.resumen, concepto.resumenMexico, mexico));
    porcentaje->AsignarTexto(Elegir(concepto.texto, concepto.textoMexico, mexico));
    // %SPA has no values in either list and gets only its code and texts. %IVA, for example, gets
    // 21.0 three times, or 16.0 three times in Mexico.
    if (concepto.conValores) {
      for (int k = 0; k < kColumnas; ++k) {
        porcentaje->AnadirValor(mexico ? concepto.valorMexico : concepto.valor);
        if (concepto.conDecimales) porcentaje->AsignarDecimales(kDecimales);
      }
    }
    // Assign places the concept in the base before Store writes it, and each status is checked.
    porcentaje->Comprobar(porcentaje->Assign(base));
    porcentaje->Comprobar(porcentaje->Store(3));
  } catch (...) {
    porcentaje->Forget();
    throw;
  }
  porcentaje->Forget();
}

// One cursor over the percentage extent looks up each code in list order. Only a missing code
// creates its concept, so a base already holding all of them is left unchanged.
void AsegurarConceptosPorDefecto(PtBase* base, std::span<const ConceptoPorDefecto> conceptos, bool mexico) {
  PorcentajeAllSet extension(base);
  IteradorPorcentaje cursor(&extension);
  for (const ConceptoPorDefecto& concepto : conceptos) {
    if (!cursor.Buscar(concepto.codigo)) CrearConceptoPorDefecto(base, concepto, mexico);
  }
}
