#include "loans/frmverrefin.h"

#include <string>

#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "loans/columnas_refinanciadas.h"
#include "loans/credit_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::loans {

using namespace forms;

namespace {

// The instalment columns after the number, in the grid's order.
constexpr const char* kMontosCuota[] = {"cred_valcta", "cred_feccta", "cred_sa",
                                        "cred_cap",    "cred_int",    "cred_sf",
                                        "cred_acucap", "cred_acuint", "cred_acupag"};

// A cell's whole number as the view receives it: the fraction dropped, the
// lowest 14 digits kept, NULL as 0; only the two balances keep their sign.
Decimal enteroCelda(const data::Field& f, bool conSigno = false) {
  if (f.isNull()) return Decimal();
  const long long v = f.decimal().truncate(0).toInt64() % 100000000000000LL;
  return Decimal(conSigno || v >= 0 ? v : -v);
}

}  // namespace

FRMVERREFIN::FRMVERREFIN() : Form("FRMVERREFIN") {
  setCaption("Saldo cuotas créditos otorgados");
  setSize(981, 687);
  setResizable(false);

  auto& banda = add<Shape>("CmShape3", {8, 6, 960, 41});
  banda.setBorderColor(0x7F9DB9);
  auto& titulo = add<Label>("CmStatic6", {22, 13, 930, 28});
  titulo.setCaption("CUOTAS CREDITO REFINANCIADO");
  titulo.setFontBold(true);
  titulo.setAlignment(Align::Center);
  add<Label>("lblversion", {21, 17, 69, 15}).setCaption("SW-2017.2.4");
  auto& numid = add<TextBox>("txtNumid", {886, 12, 71, 28});
  numid.setNumeric("ZZZZZZZZZZ9");

  auto& g = add<Grid>("TABCUOTAS", {8, 52, 958, 625});
  common::cabecera::columnas(g, kColumnasRefinanciadas);
  g.setSelectionMode(Grid::SelectionMode::ByRow);
  for (int c = 0; c < g.cols(); ++c) g.setColAlignment(c, c == 2 ? Align::Center : Align::Right);

  on(Event::Opened, &FRMVERREFIN::abrir);
  on(Event::Closed, &FRMVERREFIN::cerrar);
}

// A server warning (code 1) shows nothing and a table that is not there ends
// the procedure without a message.
constexpr common::DbErrorReport kInformeVista{.passOverCode1 = true, .silentMissingTable = true};

// No connection: the standard message, no query, no credit number, and the
// view stays open with its headings until the user closes it. A warning
// passed over goes on with the credit number and the fill.
void FRMVERREFIN::abrir() {
  const auto& emp = linkageEmpresa();
  setCaption(records::Text<11>(label("lblversion").caption()).str() + "- Crédito Refinanciado - " +
             emp.nombre.str() + emp.texto.str());
  empresa_ = static_cast<std::uint32_t>(emp.codigo.value());
  credito_ = static_cast<std::uint64_t>(frmverrefinLinkageEntrada().credito.value());
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    if (common::reportDbError(kInformeVista, "Conecta al Servidor", e) !=
        common::DbErrorCourse::GoOn)
      return;
  }
  text("txtNumid").setValue(Decimal(static_cast<long long>(credito_)));
  MOSTRAR_DOCUMENTOS();
}

void FRMVERREFIN::cerrar() { conexion_.close(); }

// One group per refinancing, the rows in the order of the instalments' key
// (refinancing, then instalment), the order the database keeps them in: its
// "==>" row and an empty row, then its instalments; an empty row before each group but the
// first. A failed query gives the standard message and keeps the rows
// written until then; a warning passed over keeps them too and goes on to
// the focus (the rows come with the query's answer, so none is left to read).
void FRMVERREFIN::MOSTRAR_DOCUMENTOS() {
  auto& g = grid("TABCUOTAS");
  g.setRows(1);
  g.setRowCol(0, 0);
  std::uint64_t anterior = 0;
  const char* metodo = "Abre RS";
  try {
    data::Recordset rs(
        conexion_,
        "SELECT cred_creditos_cabr.id1, cred_creditos_cabr.credr_estado, "
        "cred_creditos_cabr.credr_valcred, cred_creditos_cabr.credr_fecha, "
        "cred_creditos_cabr.credr_cuotas, cred_creditos_detr.cred_cuota, "
        "cred_creditos_detr.cred_valcta, cred_creditos_detr.cred_feccta, "
        "cred_creditos_detr.cred_sa, cred_creditos_detr.cred_cap, cred_creditos_detr.cred_int, "
        "cred_creditos_detr.cred_sf, cred_creditos_detr.cred_acucap, "
        "cred_creditos_detr.cred_acuint, cred_creditos_detr.cred_acupag "
        "FROM cred_creditos_detr INNER JOIN cred_creditos_cabr "
        "ON cred_creditos_detr.credr_id = cred_creditos_cabr.id1 "
        "WHERE cred_creditos_cabr.empresa = ? AND cred_creditos_cabr.id_cred = ? "
        "ORDER BY cred_creditos_detr.credr_id, cred_creditos_detr.cred_cuota",
        {empresa_, credito_});
    for (; !rs.eof(); rs.moveNext()) {
      metodo = "Lectura Campos";
      const auto id = static_cast<std::uint64_t>(rs["id1"].int64());
      if (id != anterior) {
        const int r = g.rows() + (anterior == 0 ? 0 : 1);
        g.setRows(r + 1);
        g.setTextMatrix(r, 0, "==>");
        const auto& valcred = rs["credr_valcred"];
        g.setValue(r, 1, valcred.isNull() ? Decimal() : valcred.decimal().truncate(2));
        g.setTextMatrix(r, 2, rs["credr_fecha"].str());
        g.setValue(r, 3, enteroCelda(rs["credr_cuotas"]));
        g.setTextMatrix(r, 4, rs["credr_estado"].str());
        g.setRows(g.rows() + 1);
        anterior = id;
      }
      const int r = g.rows();
      g.setRows(r + 1);
      g.setValue(r, 0, enteroCelda(rs["cred_cuota"]));
      for (int c = 1; c <= 9; ++c) {
        const auto& campo = rs[kMontosCuota[c - 1]];
        if (c == 2)
          g.setTextMatrix(r, c, campo.str());
        else
          g.setValue(r, c, enteroCelda(campo, c == 3 || c == 6));
      }
      metodo = "MoveNext";
    }
  } catch (const data::DbError& e) {
    if (common::reportDbError(kInformeVista, metodo, e) != common::DbErrorCourse::GoOn) return;
  }
  text("txtNumid").setFocus();
}

}  // namespace teskal::loans
