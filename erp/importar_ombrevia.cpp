// The customer Ombrevia's workbooks ("Importar Datos" > "Ombrevia").
#include "erp/importaciones.h"
#include "erp/importar_marco.h"
#include "platform/data/recordset.h"

namespace teskal::erp {

namespace {

// The VAT tariff and flag of a group code: the customer keeps the tax class
// in the group's single digit.
struct ClaseIva {
  const char* tarifa;
  int incluido;
};

ClaseIva claseIva(const std::string& grupo) {
  if (grupo == "3") return {"10", 1};
  if (grupo == "2" || grupo == "5" || grupo == "8") return {"16", 1};
  return {"E", 0};
}

}  // namespace

void importarProductosOmbrevia(forms::Form& menu) {
  importar::Marco marco(menu, "Archivos para Importación Excel a Teskal Productos");
  if (!marco.elegirLibro()) return;
  const common::HojaCalculo& h = marco.libro();
  // The workbook has no end mark of its own: the products end at the first
  // row without a code.
  for (int fila = 2; fila <= h.ultimaFila(); ++fila) {
    marco.mostrarFila(fila);
    const std::string codigo = importar::texto(h, fila, 3, 20);
    if (codigo.empty()) break;
    const std::string grupo = importar::texto(h, fila, 1, 20);
    const ClaseIva iva = claseIva(grupo);
    const char* familia =
        importar::texto(h, fila, 10, 100) == "VETERINARIA" ? "VETERINARIA" : "AGRICOLA";
    const bool seguir =
        marco.grabar("PROCESAR-IMFORMACION", fila, [&](data::Transaction& tx, std::string&) {
          // A product the company already has keeps its row.
          if (!data::Recordset(tx.connection(),
                               "SELECT 1 FROM mae_productos WHERE empresa = ? AND art_codigo = ?",
                               {marco.empresa(), codigo})
                   .eof())
            return;
          tx.connection().execute(
              "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, "
              "art_sub, art_presentacion, art_controlex, art_lote, art_can_min, art_can_max, "
              "art_costo, art_pre_vta1, art_pre_vta2, art_pre_vta3, art_iva, art_inc_iva, "
              "crea_usuario, crea_fecha) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 0, 5, 10, 0, 0, 0, 0, "
              "?, ?, ?, NOW())",
              {marco.empresa(), codigo, importar::texto(h, fila, 4, 100), familia, grupo,
               importar::texto(h, fila, 6, 20), importar::texto(h, fila, 5, 20), iva.tarifa,
               iva.incluido, marco.usuario()});
        });
    if (!seguir) return;
  }
  marco.terminar();
}

}  // namespace teskal::erp
