// The older system's product classes (FAMILIAS.ASC, GRUPOS.ASC,
// SUBGRUPOS.ASC) and products (ARTICULO.ASC), records of 1045 characters:
// each record whose code the session's company lacks is added, one unit of
// work a record; a code it has is passed over and its row kept. Text fields
// go as the file's whole fields, trailing blanks included, as the older
// system kept them. The rows' other columns, audit ones included, keep the
// table's defaults.
#include "common/forms/db_error_message.h"
#include "erp/importar/archivo_antiguo.h"
#include "erp/importar/importaciones.h"
#include "platform/data/recordset.h"

namespace teskal::erp {

using importar::Registro;

namespace {

constexpr const char* kTituloClases = "Archivos del sistema anterior";
constexpr std::size_t kLargo = 1045;

struct ClaseAntigua {
  const char* archivo;
  const char* existe;
  const char* inserta;
};

const ClaseAntigua& claseAntigua(ClaseProducto c) {
  static const ClaseAntigua familia{
      "FAMILIAS.ASC", "SELECT 1 FROM mae_prod_fam WHERE empresa = ? AND cod = ?",
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, contab, puc_ingreso, puc_vdev, puc_vdes, "
      "puc_inv, puc_cos, puc_ant_renta, puc_ant_iva, puc_ant_ica, puc_aji_deb, puc_aji_cre, "
      "puc_aji_cos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"};
  static const ClaseAntigua grupo{
      "GRUPOS.ASC", "SELECT 1 FROM mae_prod_gru WHERE empresa = ? AND cod = ?",
      "INSERT INTO mae_prod_gru (empresa, cod, nombre, contab, puc_ingreso, puc_vdev, puc_vdes, "
      "puc_inv, puc_cos, puc_ant_renta, puc_ant_iva, puc_ant_ica, puc_aji_deb, puc_aji_cre, "
      "puc_aji_cos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"};
  static const ClaseAntigua subgrupo{
      "SUBGRUPOS.ASC", "SELECT 1 FROM mae_prod_sub WHERE empresa = ? AND cod = ?",
      "INSERT INTO mae_prod_sub (empresa, cod, nombre, contab, puc_ingreso, puc_vdev, puc_vdes, "
      "puc_inv, puc_cos, puc_ant_renta, puc_ant_iva, puc_ant_ica, puc_aji_deb, puc_aji_cre, "
      "puc_aji_cos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"};
  return c == ClaseProducto::Familia ? familia : c == ClaseProducto::Grupo ? grupo : subgrupo;
}

bool marcaAntigua(const Registro& r, std::size_t pos, const char* si) {
  for (const char* s = si; *s; ++s)
    if (r.letra(pos) == *s) return true;
  return false;
}

}  // namespace

void importarClasesAntiguas(forms::Form& menu, ClaseProducto c) {
  const ClaseAntigua& k = claseAntigua(c);
  importar::Marco marco(menu, kTituloClases);
  if (!marco.empezarAntiguo(importar::Marco::Contador::NoToca)) return;
  std::vector<Registro> registros;
  if (!importar::leerArchivo(k.archivo, kLargo, registros)) return;
  for (const Registro& r : registros) {
    marco.mostrarFila(r.linea);
    const bool seguir =
        marco.grabar("ALMACENAR-CLASE", r.linea, [&](data::Transaction& tx, std::string&) {
          const std::string cod = r.campoEntero(1, 20, 20);
          if (!data::Recordset(tx.connection(), k.existe, {marco.empresa(), cod}).eof()) return;
          tx.connection().execute(
              k.inserta,
              {marco.empresa(), cod, r.campoEntero(878, 150, 100),
               marcaAntigua(r, 89, "SY") ? 1 : 0, r.campoEntero(106, 8, 20),
               r.campoEntero(114, 8, 20), r.campoEntero(122, 8, 20), r.campoEntero(90, 8, 20),
               r.campoEntero(98, 8, 20), r.campoEntero(854, 8, 20), r.campoEntero(862, 8, 20),
               r.campoEntero(870, 8, 20), r.campoEntero(47, 8, 20), r.campoEntero(55, 8, 20),
               r.campoEntero(63, 8, 20)});
        });
    if (!seguir) return;
  }
  marco.terminar();
}

void importarProductosAntiguos(forms::Form& menu) {
  importar::Marco marco(menu, kTituloClases);
  if (!marco.empezarAntiguo(importar::Marco::Contador::NoToca)) return;
  std::vector<Registro> registros;
  if (!importar::leerArchivo("ARTICULO.ASC", kLargo, registros)) return;
  for (const Registro& r : registros) {
    marco.mostrarFila(r.linea);
    const bool seguir =
        marco.grabar("ALMACENAR-PRODUCTO", r.linea, [&](data::Transaction& tx, std::string&) {
          const std::string cod = r.campoEntero(1, 20, 20);
          if (!data::Recordset(tx.connection(),
                               "SELECT 1 FROM mae_productos WHERE empresa = ? AND art_codigo = ?",
                               {marco.empresa(), cod})
                   .eof())
            return;
          tx.connection().execute(
              "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, "
              "art_descontinuado, art_fam, art_gru, art_sub, art_presentacion, art_talla, "
              "art_color, "
              "art_ubicacion, art_controlex, art_serie, art_lote, art_can_min, art_can_max, "
              "art_sobremedidas, art_venta_minimo, art_bloq_can, art_bloq_pre, art_inc_iva, "
              "art_iva, "
              "art_pre_vta1, art_pre_vta2, art_pre_vta3, art_pre_vta4, art_pre_vta5, art_pre_vta6, "
              "art_costo) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 0, 0, "
              "?, ?, ?, ?, 0, 0, 0, 0, ?)",
              {marco.empresa(),
               cod,
               r.campoEntero(878, 150, 100),
               r.campoEntero(283, 30, 30),
               r.campoEntero(130, 20, 20),
               r.campoEntero(150, 20, 20),
               r.campoEntero(170, 20, 20),
               r.campoEntero(202, 10, 512),
               std::string(20, ' '),
               std::string(20, ' '),
               r.campoEntero(212, 10, 512),
               r.letra(190) == 'M' ? 1 : 0,
               r.letra(222) == 'S' ? 1 : 0,
               r.cifras(223, 12, 2),
               r.cifras(235, 12, 2),
               r.letra(200) == 'S' ? 1 : 0,
               r.cifras(1028, 10, 0),
               r.letra(201) == 'S' ? 1 : 0,
               r.campoEntero(1038, 1, 2),
               r.cifras(22, 12, 2),
               r.cifras(34, 12, 2),
               r.cifras(247, 16, 2)});
        });
    if (!seguir) return;
  }
  marco.terminar();
}

}  // namespace teskal::erp
