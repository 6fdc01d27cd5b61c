// The customer Ombrevia's workbooks ("Importar Datos" > "Ombrevia").
#include "erp/importar/importaciones.h"
#include "erp/importar/importar_marco.h"

namespace teskal::erp {

namespace {

// The VAT tariff and flag of a group code: the customer keeps the tax class
// in the group's single digit. The excluded class is "E" and a blank, the
// code's two characters.
struct ClaseIva {
  const char* tarifa;
  int incluido;
};

ClaseIva claseIva(const std::string& grupo) {
  if (grupo == "3") return {"10", 1};
  if (grupo == "2" || grupo == "5" || grupo == "8") return {"16", 1};
  return {"E ", 0};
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
    importar::ProductoNuevo p;
    p.codigo = codigo;
    // The name and presentation, which are no codes, at their whole widths.
    p.nombre = importar::aSuAncho(h.texto(fila, 4), 100);
    p.familia = familia;
    p.grupo = grupo;
    p.subgrupo = importar::texto(h, fila, 6, 20);
    p.presentacion = importar::aSuAncho(h.texto(fila, 5), 20);
    p.minimo = 5;
    p.maximo = 10;
    p.iva = iva.tarifa;
    p.ivaIncluido = iva.incluido;
    // Added without looking first: a code the company already has is the
    // key's refusal, told by the database report, which ends the run.
    const bool seguir =
        marco.grabar("PROCESAR-IMFORMACION", fila, [&](data::Transaction& tx, std::string&) {
          importar::insertarProducto(tx, marco.empresa(), p);
        });
    if (!seguir) return;
  }
  marco.terminar();
}

}  // namespace teskal::erp
