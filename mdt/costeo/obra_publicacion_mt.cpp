// The work publishes figures of an earthworks text model as its "#MT" parameters.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/redondeo.h"
#include "mdt/modelo_texto.h"
#include "persistence/conversiones_ptstring.h"
#include "works/obra.h"

namespace {

using ValorModeloMT = double (ModeloTextoMT::*)() const;

// The haul time over the total volume, 6 decimals; 0 without volume.
double CocienteAcarreoMT(const ModeloTextoMT& modelo) {
  // The check is != 0 rather than > 0, so a negative total still divides; e.g. ValorMTHCPM 12.5
  // over a total of 3 publishes 4.166667.
  const double total = modelo.VolumenTotal();
  return total != 0.0 ? RedondearDecimales(modelo.ValorMTHCPM() / total, 6) : 0.0;
}

// The share of the marked movements in the total volume, 4 decimals; 0 unless the total is positive.
double CuotaMarcadosMT(const ModeloTextoMT& modelo) {
  // Only a positive total divides, unlike CocienteAcarreoMT; e.g. 250 marked over a total of 1000
  // gives 0.25, while a total of -1000 gives 0.
  const double total = modelo.VolumenTotal();
  return total > 0.0 ? RedondearDecimales(modelo.VolumenMovimientosMarcados() / total, 4) : 0.0;
}

// Calls each pair's member function on the model and writes its result under the pair's name, in
// array order. N must equal the number of entries the caller lists, since an extra slot would hold
// a null member pointer that the loop still calls.
template <std::size_t N>
void PublicarGrupoMT(Obra& obra, const ModeloTextoMT& modelo,
                     const std::array<std::pair<const char*, ValorModeloMT>, N>& grupo) {
  for (const auto& [nombre, valor] : grupo)
    obra.PonerValorParametroVexo(PtString(nombre), (modelo.*valor)(), 0);
}

}  // namespace

// All six values are computed before any parameter is written. The boolean argument is true only
// for the pair of kind 3.
void Obra::PublicarVolumenesMT(const ModeloTextoMT& modelo) {
  const std::array<std::pair<const char*, double>, 6> volumenes{{
      {"#MTCET", modelo.ValorMTCE(1, false)},
      {"#MTCCT", modelo.ValorMTCC(1, false)},
      {"#MTCEN", modelo.ValorMTCE(2, false)},
      {"#MTCCN", modelo.ValorMTCC(2, false)},
      {"#MTCER", modelo.ValorMTCE(3, true)},
      {"#MTCCR", modelo.ValorMTCC(3, true)},
  }};
  // The trailing 0 is passed unchanged to every write here and in the other publishers.
  for (const auto& [nombre, valor] : volumenes) PonerValorParametroVexo(PtString(nombre), valor, 0);
}

// #MTHCPM receives the rounded quotient over the total volume, not ValorMTHCPM itself.
void Obra::PublicarDistanciasMT(const ModeloTextoMT& modelo) {
  PonerValorParametroVexo(PtString("#MTDTE"), modelo.ValorMTDTE(), 0);
  PonerValorParametroVexo(PtString("#MTDTT"), modelo.ValorMTDTT(), 0);
  PonerValorParametroVexo(PtString("#MTHCPM"), CocienteAcarreoMT(modelo), 0);
}

// The nine PML parameters, each read straight from its model accessor.
void Obra::PublicarValoresPMLMT(const ModeloTextoMT& modelo) {
  PublicarGrupoMT<9>(*this, modelo,
                     {{{"#MTPML", &ModeloTextoMT::ValorMTPML},
                       {"#MTPMLTIE", &ModeloTextoMT::ValorMTPMLTIE},
                       {"#MTPMLTRA", &ModeloTextoMT::ValorMTPMLTRA},
                       {"#MTPMLRBSP", &ModeloTextoMT::ValorMTPMLRBSP},
                       {"#MTPMLRBCP", &ModeloTextoMT::ValorMTPMLRBCP},
                       {"#MTPMLRMSP", &ModeloTextoMT::ValorMTPMLRMSP},
                       {"#MTPMLRMCP", &ModeloTextoMT::ValorMTPMLRMCP},
                       {"#MTPMLRD", &ModeloTextoMT::ValorMTPMLRD},
                       {"#MTPMLRMD", &ModeloTextoMT::ValorMTPMLRMD}}});
}

// The nine N parameters, published the same way as the PML group.
void Obra::PublicarValoresNMT(const ModeloTextoMT& modelo) {
  PublicarGrupoMT<9>(*this, modelo,
                     {{{"#MTTIN", &ModeloTextoMT::ValorMTTIN},
                       {"#MTTRN", &ModeloTextoMT::ValorMTTRN},
                       {"#MTRON", &ModeloTextoMT::ValorMTRON},
                       {"#MTRBSPN", &ModeloTextoMT::ValorMTRBSPN},
                       {"#MTRBCPN", &ModeloTextoMT::ValorMTRBCPN},
                       {"#MTRMSPN", &ModeloTextoMT::ValorMTRMSPN},
                       {"#MTRMCPN", &ModeloTextoMT::ValorMTRMCPN},
                       {"#MTRDN", &ModeloTextoMT::ValorMTRDN},
                       {"#MTRMDN", &ModeloTextoMT::ValorMTRMDN}}});
}

// Reads a single file and publishes nothing for an empty name. #MTPML gets the share of marked
// movements here, not ValorMTPML as PublicarValoresPMLMT writes it, and #MTHCPM is not written at
// all.
void Obra::PublicarModeloMT(const PtString& fichero) {
  const std::string nombre = PtStringATexto(fichero);
  if (nombre.empty()) return;
  ModeloTextoMT modelo;
  modelo.LeerFichero(nombre);
  PublicarVolumenesMT(modelo);
  // Written directly rather than through PublicarDistanciasMT, which would also set #MTHCPM.
  PonerValorParametroVexo(PtString("#MTDTE"), modelo.ValorMTDTE(), 0);
  PonerValorParametroVexo(PtString("#MTDTT"), modelo.ValorMTDTT(), 0);
  PonerValorParametroVexo(PtString("#MTPML"), CuotaMarcadosMT(modelo), 0);
}

// Reads every non-empty piece of the ';'-separated list into the same model, in list order, then
// publishes the four groups once. For example "a.txt;;b.txt" reads a.txt and then b.txt, while ""
// or ";;" reads nothing and writes no parameter.
void Obra::PublicarModelosMT(const PtString& ficheros) {
  const std::string lista = PtStringATexto(ficheros);
  ModeloTextoMT modelo;
  bool leido = false;
  std::string_view resto(lista);
  while (true) {
    // Without a ';', corte is npos and substr takes the rest of the text as the last piece.
    const std::size_t corte = resto.find(';');
    const std::string_view pieza = resto.substr(0, corte);
    // An empty piece (a list ending in ";", or ";;") names no file.
    if (!pieza.empty()) {
      modelo.LeerFichero(pieza);
      leido = true;
    }
    // The loop stops only after the piece that follows the last separator has been handled.
    if (corte == std::string_view::npos) break;
    // The +1 skips the separator itself; after a trailing ';' the rest is empty, which yields one
    // empty piece and then the break.
    resto.remove_prefix(corte + 1);
  }
  if (!leido) return;
  PublicarVolumenesMT(modelo);
  PublicarDistanciasMT(modelo);
  PublicarValoresPMLMT(modelo);
  PublicarValoresNMT(modelo);
}
