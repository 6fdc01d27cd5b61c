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
    if (importar::texto(h, fila, 3, 20).empty()) break;
    const ClaseIva iva = claseIva(importar::texto(h, fila, 1, 20));
    const char* familia =
        importar::texto(h, fila, 10, 100) == "VETERINARIA" ? "VETERINARIA" : "AGRICOLA";
    // Every text at its whole width, trailing blanks included, as the
    // customer's older system kept them.
    const importar::ProductoNuevo p{.codigo = importar::aSuAncho(h.texto(fila, 3), 20),
                                    .nombre = importar::aSuAncho(h.texto(fila, 4), 100),
                                    .familia = importar::aSuAncho(familia, 20),
                                    .grupo = importar::aSuAncho(h.texto(fila, 1), 20),
                                    .subgrupo = importar::aSuAncho(h.texto(fila, 6), 20),
                                    .presentacion = importar::aSuAncho(h.texto(fila, 5), 20),
                                    .minimo = 5,
                                    .maximo = 10,
                                    .iva = iva.tarifa,
                                    .ivaIncluido = iva.incluido};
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
