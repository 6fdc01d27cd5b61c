#pragma once
// The lists and panel steps of TeskalPOS's reports form. A list is emptied,
// given its blank first entry (no filter) and one entry per row of the
// register's company, laid out as the report core's entries
// (reporting/entradas_lista.h). A failed read is told in the standard words
// and leaves the list with its blank entry only.
namespace teskal::pos::reportes {

class FRMREPORTES;

// CboCen from the first warehouse chosen in CboSuc on ("Saldo de Mercancías").
void cargarBodegasFinales(FRMREPORTES& f);

// The panel steps the form's title rows name, into the core's registry.
void registrarPasosPanel();

}  // namespace teskal::pos::reportes
