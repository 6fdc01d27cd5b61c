// The travel note's grid and what sets it apart from the sales note.
#include "sales/devolucion/frmdevvenav.h"

namespace teskal::sales {
namespace {

// From the total on, over the return note's columns: the ticket in place of
// the lot, no serial, the principal and the ticket stock.
constexpr forms::GridColumn kTabmovAv[] = {
    {"Total Producto", 2055, "Currency", false},
    {"IATA Prv", 1245, "", false},
    {"Tiquete", 960, "", false},
    {"inciva", 960, "", true},
    {"Costo", 960, "", true},
    {"costoventa", 960, "", true},
    {"Cta IVA", 960, "", false},
    {"Serie", 2505, "", true},
    {"Marca", 960, "", true},
    {"Motor", 960, "", true},
    {"Chasis", 960, "", true},
    {"Color", 960, "", true},
    {"Año Fab", 960, "", true},
    {"Año Mod", 960, "", true},
    {"Cuenta dev", 1215, "", false},
    {"Mandante", 960, "", false},
    {"Stock ID", 960, "", false},
    {"Stock iata", 960, "", false},
    {"Stock serie", 960, "", false},
    {"Stock num", 960, "", false},
    {"nomart", 960, "", true},
};

}  // namespace

const VarianteDevolucion kVarianteDevVenAv{.nombre = "FRMDEVVENAV",
                                           .titulo = "Nota Débito/Crédito AV",
                                           .columnas = kTabmovAv,
                                           .desde = 11,
                                           .dosAnios = true,
                                           .viajes = true};

}  // namespace teskal::sales
