#include "erp/cierres/frmbloqueaper.h"

#include <string>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "erp/cierres/ano_herramienta.h"
#include "erp/erp_forms.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/decimal.h"

namespace teskal::erp {

using namespace forms;

namespace {

constexpr const char* kAyuda =
    "Marque para bloquear el período y evitar captura de registros no autorizados";

struct Marca {
  const char* control;
  const char* columna;
  const char* rotulo;
};
constexpr Marca kMarcas[] = {
    {"ChkEne", "blq_ene", "Enero"},         {"ChkFeb", "blq_feb", "Febrero"},
    {"ChkMar", "blq_mar", "Marzo"},         {"ChkAbr", "blq_abr", "Abril"},
    {"ChkMay", "blq_may", "Mayo"},          {"ChkJun", "blq_jun", "Junio"},
    {"ChkJul", "blq_jul", "Julio"},         {"ChkAgo", "blq_ago", "Agosto"},
    {"ChkSep", "blq_sep", "Septiembre"},    {"ChkOct", "blq_oct", "Octubre"},
    {"ChkNov", "blq_nov", "Noviembre"},     {"ChkDic", "blq_dic", "Diciembre"},
    {"ChkCie", "blq_cie", "Cierre de Año"},
};

// The year box read as a number: its whole part without sign, the last four
// digits, with no range of its own; a text that is no number is year 0.
int anoBloqueo(const std::string& texto) {
  const auto d = Decimal::parse(texto);
  if (!d) return 0;
  return static_cast<int>(d->abs().toInt64() % 10000);
}

bool enBlanco(const std::string& texto) {
  return texto.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

FRMBLOQUEAPER::FRMBLOQUEAPER() : Form("FRMBLOQUEAPER") {
  setLibrary(kLibrary);
  setCaption("Bloqueo de períodos mensuales");
  setIcon("ICOCTB");
  setSize(360, 300);
  setResizable(false);
  add<Label>("LABEL7", {16, 18, 170, 18}).setCaption("BLOQUEAR PERIODOS Año");
  auto& ano = add<TextBox>("TxtAno", {190, 14, 60, 24});
  ano.setToolTip("Digite el año a bloquear períodos");
  int i = 0;
  for (const auto& m : kMarcas) {
    // Two columns of months, January to June and July to December; the closing below.
    const int columna = i < 12 ? i / 6 : 0;
    const int fila = i < 12 ? i % 6 : 6;
    auto& c = add<CheckBox>(m.control, {24 + columna * 160, 52 + fila * 28, 150, 22});
    c.setCaption(m.rotulo);
    c.setToolTip(kAyuda);
    ++i;
  }
  add<CommandButton>("CMD-ACEPTAR", {250, 250, 90, 30}).setPicture(common::picture("aceptar.png"));
  on(Event::Opened, &FRMBLOQUEAPER::abrir);
  on(Event::Closed, &FRMBLOQUEAPER::cerrar);
  on("TxtAno", Event::LostFocus, &FRMBLOQUEAPER::MOSTRAR_PERIODO);
  on("CMD-ACEPTAR", Event::Click, &FRMBLOQUEAPER::aceptar);
}

void FRMBLOQUEAPER::abrir() { common::abrirConexion(*this, conexion_); }

void FRMBLOQUEAPER::cerrar() { conexion_.close(); }

// The stored flags of the year in the box; a year without a row shows every
// period open. A blank box leaves the boxes as they are.
void FRMBLOQUEAPER::MOSTRAR_PERIODO() {
  const std::string texto = text("TxtAno").text();
  if (enBlanco(texto)) return;
  const int ano = anoBloqueo(texto);
  try {
    data::Recordset rs(conexion_, "SELECT * FROM movctb_bloqueo WHERE empresa = ? AND blq_ano = ?",
                       {linkageEmpresa().codigo.value(), ano});
    for (const auto& m : kMarcas) {
      if (!rs.eof()) contexto_ = m.columna;
      check(m.control).setValue(!rs.eof() && rs[m.columna].boolean() ? 1 : 0);
    }
  } catch (const data::DbError& e) {
    common::reportDbError(contexto_, e);
  }
}

void FRMBLOQUEAPER::aceptar() {
  const std::string texto = text("TxtAno").text();
  if (enBlanco(texto)) {
    close();
    return;
  }
  if (msgBox("Desea guardar los cambios ?", kTituloValidaProceso, mb::kYesNo | mb::kQuestion) !=
      mb::kYes) {
    close();
    return;
  }
  PROCESO_BLOQUEO(anoBloqueo(text("TxtAno").text()));
  close();
}

// The thirteen flags as the boxes show them, written in one unit; the server
// checks the caller's right to the tools and the table's triggers log the
// change. A failure shows
// the standard message under the display's column (a warning of code 1
// passed over, a missing table in silence); the form closes all the same.
void FRMBLOQUEAPER::PROCESO_BLOQUEO(int ano) {
  static constexpr common::DbErrorReport kInforme{.passOverCode1 = true,
                                                  .silentMissingTable = true};
  std::string meses;
  for (int i = 0; i < 12; ++i) meses += check(kMarcas[i].control).value() == 1 ? '1' : '0';
  const int cierre = check("ChkCie").value() == 1 ? 1 : 0;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      conexion_.execute("CALL SP_GRABAR_BLOQUEO(?, ?, ?, ?)",
                        {linkageEmpresa().codigo.value(), ano, meses, cierre});
    });
  } catch (const data::DbError& e) {
    common::reportDbError(kInforme, contexto_, e);
  }
}

}  // namespace teskal::erp
