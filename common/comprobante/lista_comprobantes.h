#pragma once
// What the voucher browsers share: the date panel at their left, the list of
// voucher types to filter by, the period the calendar picks, and the void and
// delete of the voucher picked in the list.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/data/value.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace teskal::common {

// Adds to `lista` the session company's voucher types that meet `condicion`
// (an SQL condition on mae_comprobantes, written by the program) and the user
// may work with, ordered by name, as "code-name" rows (5 and 50 characters).
// Throws data::DbError.
void agregarTiposComprobante(forms::ComboBox& lista, data::Connection& conexion,
                             std::string_view condicion);

// How a browser's date panel shows today and its version.
struct PanelFecha {
  std::string_view version;  // the caption of "lblversion"
  // Today in a date box shown as dd/MM/yyyy; otherwise in a read-only text
  // box holding dd/mm/yyyy.
  bool hoyEnCajaDeFecha = false;
};

// Lays the date panel: the calendar "Calendario" at `arriba`, the check box
// "ChkMes" (the whole month) at `mes`, today's date "TxtHoy" at `hoy`, and the
// version "lblversion" at the foot.
void panelFecha(forms::Form& f, int arriba, int mes, int hoy, const PanelFecha& panel);

// The day "TxtHoy" holds, as yyyymmdd; blank when it holds no date.
std::string hoyDelPanel(const forms::Form& f);

// The caption on opening: the program's version (11 characters), `titulo`,
// the session company's name and text.
void tituloConVersion(forms::Form& f, std::string_view titulo);

// Puts the calendar back at the panel's left, at `arriba`, on the day "TxtHoy"
// shows, in the colour of the panel "CmShape2".
void calendarioEnHoy(forms::Form& f, int arriba);

// The period the panel picks: the calendar's day, or its whole month (day 0)
// with "ChkMes" ticked.
struct PeriodoElegido {
  int anio = 0;
  int mes = 0;
  int dia = 0;
};
PeriodoElegido periodoElegido(const forms::Form& f);

// Reads the browser's list: `sql` on the tables of the year `anio`, forward
// only, each row handed to `fila`. A database fault is thrown, `paso` saying
// where: "Crea RS", "Abre RS" opening, "Lectura Campos" reading a row,
// "MoveNext" moving to the next.
void leerLista(data::Connection& conexion, const std::string& sql, int anio,
               const std::vector<data::Value>& valores, const char*& paso,
               const std::function<void(data::Recordset&)>& fila);

// Voids or deletes the session company's voucher `id` of the year `anio`, in
// one unit that runs `antes` first: the browser's own check, which throws to
// refuse (its exception leaves to the caller, nothing done). A database fault
// is shown ("ANULA-COMPROBANTE", "ELIMINAR-COMPROBANTE"). True once committed.
using ChequeoPrevio = std::function<void(data::Transaction&, const ComprobantePosteado&)>;
bool anularElegido(data::Connection& conexion, long long id, int anio,
                   const ChequeoPrevio& antes = {});
bool borrarElegido(data::Connection& conexion, long long id, int anio,
                   const ChequeoPrevio& antes = {});

// Appends "`columna` >= ? AND `columna` < ? " and its values: the day
// `anio`/`mes`/`dia`, or the whole month when `dia` is 0. Bounds on the date
// itself, so an index on the column serves.
void condicionPeriodo(std::string& sql, std::vector<data::Value>& valores, std::string_view columna,
                      int anio, int mes, int dia);

}  // namespace teskal::common
