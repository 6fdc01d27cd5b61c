/*
 * Fills two pickers from the database, each with one query limited to a company and one
 * fixed-position text per row. Both functions run the query and look for a first row before they
 * clear the list, so neither a failed query nor an empty result costs the user the items already
 * there.
 */
#include "masters/sectores/inmuebles_listas.h"

#include "common/forms/item_fijo.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::masters {

using common::itemFijo;

void cargarZonasInmuebles(data::Connection& conexion, forms::ItemList& lista,
                          std::int64_t empresa) {
  data::Recordset rs(
      conexion, "SELECT cod, nombre FROM mae_zonas WHERE empresa = ? ORDER BY nombre", {empresa});
  if (rs.eof()) return;
  lista.clear();
  for (; !rs.eof(); rs.moveNext())
    lista.addItem(itemFijo({{1, rs["nombre"].str(80)}, {81, rs["cod"].str(5)}}));
}

void cargarModelosInmuebles(data::Connection& conexion, forms::ItemList& lista,
                            std::int64_t empresa) {
  // The LEFT JOIN keeps a model whose kind has no match in ref_tipoinm; an inner join would drop
  // it from the picker. The positions are tight at the end: the 16-character caption at 70 runs to
  // 85, right up to the value at 86.
  data::Recordset rs(conexion,
                     "SELECT c.cod, t.nom AS tipo_inm, c.area, c.coeficiente, c.valor "
                     "FROM proph_mae_coef c LEFT JOIN ref_tipoinm t ON t.cod = c.tipo_inm "
                     "WHERE c.empresa = ? ORDER BY c.cod",
                     {empresa});
  if (rs.eof()) return;
  lista.clear();
  for (; !rs.eof(); rs.moveNext())
    lista.addItem(itemFijo({{1, rs["cod"].str(5)},
                            {7, "-"},
                            {9, rs["tipo_inm"].str(10)},
                            {21, "- Area: "},
                            {31, rs["area"].str(10)},
                            {43, "(mts2) - Coef: "},
                            {60, rs["coeficiente"].str(10)},
                            {70, "% - Valor Adm: $"},
                            {86, rs["valor"].str(20)}}));
}

}  // namespace teskal::masters
