#pragma once
// The four lists a production capture posts with, laid and filled alike in the
// finished goods' receipt (FRMEDP) and the transformation of raw materials
// (FRMMPEDP): the receipt's and the voucher types (cbocome, cbocoms),
// the warehouse received into and the one issued from (cbobode, cbobods).
#include "plant/comprobantes_produccion.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::plant {

// One list's place: its label's name, caption and box, then the list's box.
struct LugarLista {
  const char* etiqueta;
  const char* texto;
  forms::Rect rotulo;
  forms::Rect lista;
};

// Lays the four lists, in that order, each label before its list.
void listasProduccion(forms::Form& f, const LugarLista (&lugares)[4]);

// Fills them from the session company's masters, the warehouse received into
// of the role `entrada`, the one issued from of `salida`. Each on its own: one
// that fails says so and stays empty, the others are filled; with `primera`
// each shows its first entry.
void cargarListasProduccion(forms::Form& f, data::Connection& conexion, RolBodega entrada,
                            RolBodega salida, bool primera);

}  // namespace teskal::plant
