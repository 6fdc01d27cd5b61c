#pragma once
// The lists and panel steps of TeskalPOS's reports form. A list is emptied,
// given its blank first entry (no filter) and one entry per row of the
// register's company, laid out as the report core's entries
// (reporting/entradas_lista.h). A failed read is told in the standard words
// and leaves the list with its blank entry only.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/data/recordset.h"
#include "platform/data/value.h"
#include "platform/forms/controls.h"
#include "reporting/panel_informes.h"

namespace teskal::pos::reportes {

class FRMREPORTES;

// Empties the list, gives it its blank entry and reads the rows after it;
// the entries are added once all are read, so a failure leaves the blank only.
using Entrada = std::function<std::string(const data::Recordset&)>;
void llenar(reporting::PanelInformes& f, const char* lista, const std::string& sql,
            std::vector<data::Value> valores, const Entrada& entradaDe, const char* metodo);

// Enables the panel's controls named.
void habilitarControles(reporting::PanelInformes& f, std::initializer_list<const char*> controles);

// The company's voucher types whose flag column (com_fac, com_rdc, com_ctb: a
// column name of this code, never outside input) is set, by name, into
// CboTipoCom with its caption; the blank entry (every type) chosen.
void listaTiposComprobante(reporting::PanelInformes& f, const char* marca);

// The panel's day of today: TxtHoy, the server's date read at opening.
forms::Date hoyPanel(reporting::PanelInformes& f);

// CboCen from the first warehouse chosen in CboSuc on ("Saldo de Mercancías").
void cargarBodegasFinales(FRMREPORTES& f);

// The panel steps the form's title rows name, into the core's registry.
void registrarPasosPanel();

}  // namespace teskal::pos::reportes
