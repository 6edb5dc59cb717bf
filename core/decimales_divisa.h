// The decimal counts of one currency as the ~K record defines them, with the program defaults,
// the file-mode defaults and the defaults that some currencies give a new set.
#pragma once

#include <string>

struct DecimalesDivisa {
  // Program defaults; AplicarDefectosFichero and AplicarDefectosMoneda change them.
  int dn = 3;                  // number of equal parts of measurement lines
  int dd = 3;                  // the three dimensions of measurement lines
  int ds = 3;                  // totals of measurements
  int dr = 4;                  // yields, first field of the record (older layout)
  int diAntiguo = 2;           // amounts, first field of the record (older layout)
  int dp = 4;                  // first field of the record (older layout)
  int dcAntiguo = 4;           // prices, first field of the record (older layout)
  int dm = 2;                  // first field of the record (older layout)
  std::string divisa = "EUR";  // currency code
  int drc = 3;                 // yield and factor of budget items
  int dc = 2;                  // amounts of budget items, budgets and chapters
  int tercerCampo = 3;         // third sub-field of the third field ("2002" and "2004" only)
  int dfs = 3;                 // factors of units of work and compound elements
  int drs = 4;                 // yields of units of work and compound elements
  int sextoCampo = 3;          // sixth sub-field of the third field ("2002" and "2004" only)
  int duo = 2;                 // total cost of units of work
  int di = 4;                  // decomposition lines, direct and indirect costs, percentage base
  int des = 2;                 // prices of simple elements
  int dsp = 3;                 // measurement subtotals
  int dec = 2;                 // prices of compound elements
  int ultimo = 4;              // decomposition amounts beside DI; carried only by the stored trailer

  // Overwrites every count with the defaults of a set read from a file; keeps the currency.
  void AplicarDefectosFichero();

  // Applies the counts that a new set of the given currency starts with ("ESP", "BRL", "COP");
  // other codes change nothing. Answers true when the currency also asks for version "2007".
  bool AplicarDefectosMoneda(const std::string& codigo);

  // Sets are the same set when their currencies are equal as strings.
  bool operator==(const DecimalesDivisa& otra) const { return divisa == otra.divisa; }
  bool operator==(const std::string& codigo) const { return divisa == codigo; }
};
