#pragma once
// What the master listings of both programs print alike: the product
// classification headings (family, group, subgroup) with the marker of the
// program's files, the VAT rate's column and the chart's name indented by
// its level.
#include <string>
#include <string_view>

#include "common/report/informe_comun.h"
#include "platform/records/decimal.h"

namespace teskal::reporting {

// The product classification of a row and the headings it calls for.
struct Clasificacion {
  std::string fam, famNom, gru, gruNom, sub, subNom;  // 20 and 100 each
};
class Cortes {
 public:
  // `marca` closes the section name and each field ("|" or "¬").
  explicit Cortes(std::string marca = "|") : marca_(std::move(marca)) {}
  // Writes the headings of the levels asked for whose code changed: a blank
  // code heads only when `conBlancos`. A family heading blanks the group and
  // subgroup last written, a group heading the subgroup.
  void escribir(common::ArchivoInforme& a, const Clasificacion& c, bool familia, bool grupo,
                bool subgrupo, bool conBlancos = false);

 private:
  std::string marca_;
  // The codes of the last headings, 20 characters: blank when the rows start.
  std::string fam_ = std::string(20, ' '), gru_ = fam_, sub_ = fam_;
};

std::string tasaIva(const Decimal& v);  // 6: Z9.999, no sign

// The name column of the chart listing (60): a dot per level up to ten, the
// name from the level's position, ending at or before position 42.
std::string nombrePorNivel(std::string_view nombre, int nivel);

}  // namespace teskal::reporting
