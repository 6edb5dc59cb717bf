// Defaults of a currency set of decimal counts.
#include "core/decimales_divisa.h"

// Sets DR, DRC, DFS, DRS and the two sub-fields to 3 and every other count to 2; divisa is not
// assigned, so the set keeps its currency.
void DecimalesDivisa::AplicarDefectosFichero() {
  dn = 2;
  dd = 2;
  ds = 2;
  dr = 3;
  diAntiguo = 2;
  dp = 2;
  dcAntiguo = 2;
  dm = 2;
  drc = 3;
  dc = 2;
  tercerCampo = 3;
  dfs = 3;
  drs = 3;
  sextoCampo = 3;
  duo = 2;
  di = 2;
  des = 2;
  dsp = 2;
  dec = 2;
  ultimo = 2;
}

// "ESP" and "BRL" adjust some counts and answer false; only "COP" answers true, which PonerDivisa
// turns into version index 4 ("2007").
bool DecimalesDivisa::AplicarDefectosMoneda(const std::string& codigo) {
  if (codigo == "ESP") {
    diAntiguo = 2;
    dp = 2;
    dcAntiguo = 0;
    dm = 0;
    dc = 0;
    duo = 2;
    di = 2;
    des = 0;
    ultimo = 2;
  } else if (codigo == "BRL") {
    dr = 4;
    drs = 4;
    des = 2;
  } else if (codigo == "COP") {
    dr = 3;
    drs = 12;
    diAntiguo = 2;
    dcAntiguo = 0;
    di = 2;
    duo = 0;
    ultimo = 2;
    return true;
  }
  return false;
}
