// The travel note's grid and what sets it apart from the sales note.
#include "sales/devolucion/frmdevvenav.h"

namespace teskal::sales {
namespace {

constexpr forms::GridColumn kTabmovAv[] = {
    {"Fila", 480, "", false},
    {"Código Producto", 1800, "", false},
    {"I", 210, "", false},
    {"S", 210, "", false},
    {"L", 210, "", false},
    {"Cant.Fact.", 1200, "#,##0.000", false},
    {"Cant. Dev.", 1080, "#,##0.000", false},
    {"Bdga", 495, "0000", false},
    {"Valor Unitario", 1395, "Currency", false},
    {"IVA", 405, "", false},
    {"% IVA", 600, "#,###.##", false},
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
                                           .dosAnios = true,
                                           .viajes = true};

}  // namespace teskal::sales
