/*
 * Writes a classification heading when a level's code differs from the last one headed, and
 * formats two columns of the master listings. One Cortes must serve a whole run, with rows sorted
 * by the levels asked for, because the last codes live in it.
 */
#include "reporting/listados_maestros.h"

#include "common/text/text_routines.h"
#include "platform/records/mask.h"

namespace teskal::reporting {

void Cortes::escribir(common::ArchivoInforme& a, const Clasificacion& c, bool familia, bool grupo,
                      bool subgrupo, bool conBlancos) {
  auto cabeza = [&](const char* seccion, const std::string& cod, const std::string& nom) {
    a.escribir(common::RegistroInforme()
                   .agregar(marca_)
                   .agregar(seccion)
                   .agregar(marca_)
                   .agregar(cod, 20)
                   .agregar(marca_)
                   .agregar(nom, 100)
                   .agregar(marca_));
  };
  if (familia && c.fam != fam_ && (conBlancos || !common::enBlanco(c.fam))) {
    cabeza("familia", c.fam, c.famNom);
    fam_ = c.fam;
    // Forgetting the lower levels makes a group code that repeats under the new family get its
    // heading again.
    gru_ = sub_ = std::string(20, ' ');
  }
  if (grupo && c.gru != gru_ && (conBlancos || !common::enBlanco(c.gru))) {
    cabeza("grupo", c.gru, c.gruNom);
    gru_ = c.gru;
    sub_ = std::string(20, ' ');
  }
  if (subgrupo && c.sub != sub_ && (conBlancos || !common::enBlanco(c.sub))) {
    cabeza("subgrupo", c.sub, c.subNom);
    sub_ = c.sub;
  }
}

std::string tasaIva(const Decimal& v) { return records::formatMask(v.abs(), "Z9.999"); }

std::string nombrePorNivel(std::string_view nombre, int nivel) {
  std::string columna(60, ' ');
  for (int i = 0; i < nivel && i < 10; ++i) columna[static_cast<std::size_t>(i)] = '.';
  // Level 3 gives two dots, the name in 40 columns and 18 blanks, 60 in all. The level must not
  // pass 43, or largo would wrap around.
  const std::size_t desde = nivel > 0 ? static_cast<std::size_t>(nivel) - 1 : 0;
  const std::size_t largo = 42 - desde;
  return columna.substr(0, desde) +
         records::formatMask(nombre, "x(" + std::to_string(largo) + ")") +
         columna.substr(desde + largo);
}

}  // namespace teskal::reporting
