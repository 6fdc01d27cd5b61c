/*
 * Holds one fixed row per category of the masters browser and finds a row by its code or by its
 * button. Both lookups scan the table from the top and hand back a pointer into it, so the caller
 * reads the form, rights option and deletion rule from the shared row instead of a copy. The table
 * is constant and lasts as long as the program, so those pointers do not go stale and nobody frees
 * them.
 */
#include "masters/categorias.h"

namespace teskal::masters {
namespace {

using common::Maestro;
using enum CodigoFila;

// Only the "T " row names a library; the others leave it empty.
constexpr std::string_view kTerceros = "PARTYFORM.dll";

// Codes are exactly two characters, a single letter being padded with a blank. Codes and buttons
// must stay unique, because the lookups stop at the first match. Options may repeat: "12" serves
// "C ", "V1", "V2" and "V3", so an option does not identify a row. Rows with nothing to delete
// pair nullopt with a width of 0. Opening and deleting may read a row differently: "TR" opens by
// text and deletes by number.
const Categoria kCategorias[] = {
    {"P ", "AMCButton1", "11", "FRMMAEPUC", {}, Texto, true, Maestro::Cuenta, Texto, 20, false},
    {"C ", "AMCButton2", "12", "FRMMAECOM", {}, Texto, true, Maestro::Comprobante, Texto, 5, false},
    {"T ", "AMCButton3", "13", "PARTYFORM", kTerceros, Nit, true, Maestro::Tercero, Nit, 20, false},
    {"S ", "AMCButton4", "14", "FRMMAESUC", {}, Texto, true, Maestro::Sucursal, Texto, 5, false},
    {"N ", "AMCButton5", "15", "FRMMAECEN", {}, Texto, true, Maestro::Centro, Texto, 5, false},
    {"Y ", "AMCButton11", "16", "FRMMAEPROY", {}, Texto, true, Maestro::Proyecto, Texto, 5, false},
    {"I ",
     "AMCButton9",
     "17",
     "FRMMAECOMI",
     {},
     Texto,
     false,
     Maestro::Comprobante,
     Texto,
     5,
     false},
    {"F ",
     "AMCButton10",
     "18",
     "FRMMAECOMF",
     {},
     Texto,
     false,
     Maestro::Comprobante,
     Texto,
     5,
     false},
    {"B ", "AMCButton12", "19", "FRMMAEBOD", {}, Numero, true, Maestro::Bodega, Numero, 9, false},
    {"Z ", "AMCButton13", "1A", "FRMMAEZON", {}, Texto, true, Maestro::Zona, Texto, 5, false},
    {"f ", "AMCButton14", "1B", "FRMMAEFAM", {}, Texto, true, Maestro::Familia, Texto, 20, false},
    {"g ", "AMCButton15", "1C", "FRMMAEGRU", {}, Texto, true, Maestro::Grupo, Texto, 20, false},
    {"s ", "AMCButton16", "1D", "FRMMAESUB", {}, Texto, true, Maestro::Subgrupo, Texto, 20, false},
    {"p ", "AMCButton17", "1E", "FRMMAEPRO", {}, Texto, true, Maestro::Producto, Texto, 20, false},
    {"V ", "AMCButton18", "1F", "FRMMAEIVA", {}, Texto, true, Maestro::Iva, Texto, 20, true},
    {"1 ", "AMCButton19", "1I", {}, {}, Texto, false, std::nullopt, Texto, 0, true},
    {"R ", "AMCButton20", {}, "FRMMAELUMB", {}, Texto, false, std::nullopt, Texto, 0, true},
    {"2 ",
     "AMCButton21",
     {},
     "FRMMAEQUOV",
     {},
     Texto,
     false,
     Maestro::Instrumental,
     Texto,
     20,
     true},
    {"c ", "AMCButton22", "1G", "FRMMAEICO", {}, Texto, false, Maestro::Ico, Texto, 20, true},
    {"CO", "AMCButton23", {}, "FRMMAECOE", {}, Texto, false, std::nullopt, Texto, 0, true},
    {"I1", "AMCButton24", {}, "FRMMAEINM1", {}, Texto, false, std::nullopt, Texto, 0, true},
    {"TR",
     "AMCButton25",
     "1H",
     "FRMTRIBUTARIA",
     {},
     Texto,
     false,
     Maestro::FormularioTributario,
     Numero,
     9,
     true},
    {"EP",
     "AMCButton26",
     "1K",
     "FRMMAEPRES",
     {},
     Numero,
     false,
     Maestro::EstadoProduccion,
     Numero,
     9,
     true},
    {"V1", "AMCButton27", "12", "FRMMAEGDS", {}, Texto, false, std::nullopt, Texto, 0, true},
    {"V2", "AMCButton28", "12", "FRMMAETIPV", {}, Texto, false, std::nullopt, Texto, 0, true},
    {"V3", "AMCButton29", "12", "FRMMAEDEST", {}, Texto, false, std::nullopt, Texto, 0, true},
    {"TB",
     "AMCButton30",
     "1F",
     "FRMMAETRIBUTO",
     {},
     Texto,
     false,
     Maestro::Tributo,
     Texto,
     20,
     true},
};

}  // namespace

// The comparison is exact, length included: "P " finds a row, "P" does not.
const Categoria* categoria(std::string_view codigo) {
  for (const Categoria& c : kCategorias)
    if (c.codigo == codigo) return &c;
  return nullptr;
}

// An empty or unknown button name gives null, so check the result before using it.
const Categoria* categoriaDeBoton(std::string_view boton) {
  for (const Categoria& c : kCategorias)
    if (c.boton == boton) return &c;
  return nullptr;
}

// The span views the table itself, in its order, with no copy made.
std::span<const Categoria> categorias() { return kCategorias; }

}  // namespace teskal::masters
