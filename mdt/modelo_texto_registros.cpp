// The plain records of the earthworks text model file and their rows.
#include "mdt/modelo_texto_registros.h"

#include "mdt/modelo_texto_campos.h"
#include "mdt/texto_mdt.h"

std::string MaterialMT::NombreClase(std::int32_t clase) {
  static const std::array<const char*, 9> kNombres{"tierra vegetal",
                                                   "tierra",
                                                   "transito",
                                                   "roca blanda con precorte",
                                                   "roca blanda sin precorte",
                                                   "roca media con precorte",
                                                   "roca media sin precorte",
                                                   "roca dura",
                                                   "roca muy dura"};
  // Numbers outside 0 to 8 give an empty string, so the at() below never throws.
  if (clase < 0 || clase >= static_cast<std::int32_t>(kNombres.size())) {
    return {};
  }
  return kNombres.at(static_cast<std::size_t>(clase));
}

void LeerVersionModeloMT(std::istream& ist, std::array<std::int32_t, 3>& version) {
  // Three integers are read in array order, the same order EscribirVersionModeloMT writes them in.
  for (std::int32_t& numero : version) {
    numero = mdt::LeerEnteroMT(ist);
  }
}

// This is the text EscribirVersionModeloMT writes for {1, 1, 0}.
std::string CabeceraVersionModeloMT() { return "*Version|1|1|0|\n"; }

void EscribirVersionModeloMT(std::ostream& ost, const std::array<std::int32_t, 3>& version) {
  mdt::PrepararSalidaMT(ost);
  const mdt::LocaleClasico clasico(ost);
  // The marker, then a '|' before each number, then a closing "|\n".
  ost << "*Version";
  for (const std::int32_t numero : version) {
    ost << '|' << numero;
  }
  ost << "|\n";
}

void LeerMaterialMT(std::istream& ist, MaterialMT& registro) {
  // The order is code, type, class, six coefficients and number, which is also the writer's order.
  // The row has no density, so a fresh record keeps 0 and GetDensidad reports 1.6.
  registro.SetCodigo(LeerLineaModeloMT(ist));
  registro.SetTipo(mdt::LeerEnteroMT(ist));
  registro.SetClase(mdt::LeerEnteroMT(ist));
  for (int i = 1; i <= 6; ++i) {
    // The fourth coefficient divides every volume of the material.
    registro.SetCoeficiente(i, i == 4 ? mdt::LeerDivisorMT(ist) : mdt::LeerRealMT(ist));
  }
  registro.SetNumero(mdt::LeerEnteroMT(ist));
}

void EscribirMaterialMT(std::ostream& ost, const MaterialMT& registro) {
  mdt::PrepararSalidaMT(ost);
  const mdt::LocaleClasico clasico(ost);
  // The row begins with '|' and ends without a newline, unlike the version and general-data rows.
  ost << '|' << registro.GetCodigo() << '|' << registro.GetTipo() << '|' << registro.GetClase();
  for (int i = 1; i <= 6; ++i) {
    ost << '|' << mdt::RealMT{registro.GetCoeficiente(i)};
  }
  ost << '|' << registro.GetNumero();
}

void LeerDatosGeneralesMT(std::istream& ist, DatosGeneralesMT& registro) {
  // The order is name, seven numbers and two flags, matching EscribirDatosGeneralesMT.
  registro.SetNombre(LeerLineaModeloMT(ist));
  for (int i = 1; i <= 7; ++i) {
    registro.SetValor(i, mdt::LeerRealMT(ist));
  }
  registro.SetIndicador1(mdt::LeerIndicadorMT(ist));
  registro.SetIndicador2(mdt::LeerIndicadorMT(ist));
}

void EscribirDatosGeneralesMT(std::ostream& ost, const DatosGeneralesMT& registro) {
  mdt::PrepararSalidaMT(ost);
  const mdt::LocaleClasico clasico(ost);
  ost << "*DatosGenerales|" << registro.GetNombre();
  for (int i = 1; i <= 7; ++i) {
    ost << '|' << mdt::RealMT{registro.GetValor(i)};
  }
  // The flags are written as 1 or 0, and the row is closed with "|\n".
  ost << '|' << (registro.GetIndicador1() ? 1 : 0) << '|' << (registro.GetIndicador2() ? 1 : 0) << "|\n";
}

void LeerConexionMT(std::istream& ist, ConexionMT& registro) {
  registro.SetCodigo1(LeerLineaModeloMT(ist));
  // An empty first code sets the flag, and ConexionMT::AgregarARed then skips the connection. The
  // flag is not written back out and is recovered from the empty code on reading.
  if (registro.GetCodigo1().empty()) {
    registro.SetIndicador(true);
  }
  registro.SetEstacion1(mdt::LeerRealMT(ist));
  registro.SetCodigo2(LeerLineaModeloMT(ist));
  registro.SetEstacion2(mdt::LeerRealMT(ist));
  registro.SetDistancia(mdt::LeerRealMT(ist));
}

void EscribirConexionMT(std::ostream& ost, const ConexionMT& registro) {
  mdt::PrepararSalidaMT(ost);
  const mdt::LocaleClasico clasico(ost);
  // The order is code, station, code, station and distance, which is the order LeerConexionMT
  // reads them in.
  ost << '|' << registro.GetCodigo1() << '|' << mdt::RealMT{registro.GetEstacion1()} << '|'
      << registro.GetCodigo2() << '|' << mdt::RealMT{registro.GetEstacion2()} << '|'
      << mdt::RealMT{registro.GetDistancia()};
}

void LeerCorteMT(std::istream& ist, CorteMT& registro) {
  // The order is code, then station, the order EscribirCorteMT writes them in.
  registro.SetCodigo(LeerLineaModeloMT(ist));
  registro.SetEstacion(mdt::LeerRealMT(ist));
}

void EscribirCorteMT(std::ostream& ost, const CorteMT& registro) {
  mdt::PrepararSalidaMT(ost);
  const mdt::LocaleClasico clasico(ost);
  ost << '|' << registro.GetCodigo() << '|' << mdt::RealMT{registro.GetEstacion()};
}

void LeerAcarreoDistanciaMT(std::istream& ist, AcarreoDistanciaMT& registro) {
  // The two values are read in order and kept unchanged.
  registro.SetValor1(mdt::LeerRealMT(ist));
  registro.SetValor2(mdt::LeerRealMT(ist));
}

void EscribirAcarreoDistanciaMT(std::ostream& ost, const AcarreoDistanciaMT& registro) {
  mdt::PrepararSalidaMT(ost);
  const mdt::LocaleClasico clasico(ost);
  ost << '|' << mdt::RealMT{registro.GetValor1()} << '|' << mdt::RealMT{registro.GetValor2()};
}

void LeerNodoMT(std::istream& ist, NodoMT& registro) {
  // The order is name, then value.
  registro.SetNombre(LeerLineaModeloMT(ist));
  registro.SetValor(mdt::LeerRealMT(ist));
}
