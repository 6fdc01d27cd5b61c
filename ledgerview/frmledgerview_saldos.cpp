// The account check and the monthly balances of the accounting query.
#include <string>

#include "common/session/session_records.h"
#include "common/validacion/validacion.h"
#include "ledgerview/frmledgerview.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

namespace teskal::ledgerview {

using namespace forms;

namespace {

constexpr const char* kTituloCampo = "Teskal - Valida Campo Registro";
// Compared with the trimmed message of the account check, so it has to match that wording exactly;
// it marks the one refusal VALIDA_CUENTA overrides.
constexpr const char* kCuentaMayor = "** Cuenta Mayor NO acepta movimientos **";

}  // namespace

// Rows 1 to 12 are the months and 13 the total. The zeros matter beyond display: MOSTRAR_SALDOS
// writes only the months the query returns, then reads all twelve back to carry the balance
// forward.
void FRMLEDGERVIEW::INICIALIZA_TABLA() {
  auto& g = grid("VSFCTB");
  for (int r = 1; r <= 13; ++r)
    for (int c = 1; c <= 4; ++c) {
      g.setRowCol(r, c);
      g.setCellBold(r, c, false);
      g.setValue(r, c, Decimal());
    }
}

// The account's attributes are set before its balances are computed, so a
// filter left from the previous account never narrows the new one.
void FRMLEDGERVIEW::VALIDA_CUENTA() {
  std::string sinBlancos;
  for (char ch : text("TxtCta").text())
    if (ch != ' ') sinBlancos += ch;
  const std::string compacta = records::Text<20>(sinBlancos).trimmed();
  records::Text<20> cuenta(compacta);
  records::Digits<4> ano;
  ano = text("TxtAno").value().abs().truncate(0);
  ano_ = static_cast<int>(ano.value());  // the query's year, a refused account's too
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  CUENTA_CLSVALMAE_T datos;
  validar("VALPUC", {linkageEmpresa().codigo, ano, cuenta, datos, valido, mensaje}, valido,
          mensaje);
  // A title account takes no movements but can still be queried, so this refusal is turned into an
  // acceptance.
  if (valido.str() == "N" && mensaje.trimmed() == kCuentaMayor) valido = "S";
  // Returning here leaves datosCuenta_, the name, the filters and the balances of the previous
  // account as they were.
  if (valido.str() == "N") {
    msgBox(mensaje.trimmed(), kTituloCampo, mb::kCritical);
    text("TxtCta").setFocus();
    return;
  }
  // Stored before the calls below, since rotularDetalle and MOSTRAR_SALDOS read the account's kind
  // and nature from here.
  datosCuenta_ = datos;
  text("TxtCtaNom").setText(datos.puc_nom.trimmed());
  // One character per mark, read by position below: 0 to 3 open the filters, 4 the documents, 5
  // the base and 6 the bank. Inserting or reordering a mark shifts every later index.
  std::string marcas = datos.puc_ter.str() + datos.puc_suc.str() + datos.puc_cen.str() +
                       datos.puc_proy.str() + datos.puc_doc.str() + datos.puc_bp.str() +
                       datos.puc_tipo_banco.str();
  // A title account carries no filters or documents of its own, whatever its marks say.
  if (datos.puc_ma.str() == "M") marcas = "0000000";
  filtro(marcas[0], "ChkTer", "LblTer", "TxtTer", "TxtTerNom");
  filtro(marcas[1], "ChkSuc", "LblSuc", "TxtSuc", "TxtSucNom");
  filtro(marcas[2], "ChkCen", "LblCen", "TxtCen", "TxtCenNom");
  filtro(marcas[3], "ChkProy", "LblProy", "TxtProy", "TxtProyNom");
  const bool documentos = marcas[4] == '1';
  check("ChkDoc").setValue(documentos ? 1 : 0);
  auto& doc = grid("VSFDOC");
  doc.setBackColor(documentos ? text("TxtCta").backColor() : backColor());
  doc.setEnabled(documentos);
  if (!documentos) doc.setRows(1);
  check("ChkBP").setValue(marcas[5] == '1' ? 1 : 0);
  check("ChkBC").setValue(marcas[6] == '1' ? 1 : 0);
  rotularDetalle();
  MOSTRAR_SALDOS();
  if (marcas[0] == '1') text("TxtTer").setFocus();
}

// Disabling the box would not be enough: MOSTRAR_SALDOS reads the filter boxes without asking
// whether they are enabled, so a closed one must also be emptied.
void FRMLEDGERVIEW::filtro(char marca, const char* chk, const char* lbl, const char* txt,
                           const char* nom) {
  const bool activo = marca == '1';
  check(chk).setValue(activo ? 1 : 0);
  if (!activo) text(txt).setText("");
  for (const char* c : {lbl, txt, nom}) control(c).setEnabled(activo);
  for (const char* c : {txt, nom}) text(c).setTransparent(!activo);
}

// Columns 10 to 12 of the movement grid name the extra values the account's
// lines carry: the control or bank document, or the base and percentage.
void FRMLEDGERVIEW::rotularDetalle() {
  auto& g = grid("VSFDET");
  const auto& d = datosCuenta_;
  auto rotular = [&](int c, int ancho, const char* titulo, Align a) {
    g.setColWidth(c, ancho);
    g.setHeader(c, titulo);
    g.setCellAlignment(0, c, Align::Center);
    g.setColAlignment(c, a);
  };
  if (d.puc_ma.str() == "M") return;
  // Document and bank marks win over the base mark when an account has both.
  if (d.puc_doc.str() == "1" || d.puc_tipo_banco.str() == "1") {
    rotular(10, 600, "Tipo", Align::Left);
    rotular(11, 1200, "Número", Align::Left);
    rotular(12, 1200, "Vence", Align::Center);
    // Shown again explicitly, because a base account viewed earlier hides this column.
    g.setColHidden(12, false);
  } else if (d.puc_bp.str() == "1") {
    rotular(10, 1600, "Base", Align::Right);
    g.setColFormat(10, "#,##0.00");
    rotular(11, 1200, "Porc", Align::Right);
    g.setColFormat(11, "#,##0.000");
    rotular(12, 1200, "", Align::Center);
    g.setColHidden(12, true);
  }
}

// Works in two passes: the query's rows fill opening, debits and credits by month, then a walk
// from January to December carries each closing balance into the next month.
void FRMLEDGERVIEW::MOSTRAR_SALDOS() {
  INICIALIZA_TABLA();
  // Lines and documents listed for an earlier query are dropped first, so they go even when the
  // account turns out to be blank.
  grid("VSFDET").setRows(1);
  grid("VSFDOC").setRows(1);
  // Only the last four digits count: 12024 is queried as 2024.
  std::int64_t ano = text("TxtAno").value().abs().truncate(0).toInt64() % 10000;
  ano_ = static_cast<int>(ano);
  const std::string cuenta = cuentaConsulta();
  if (cuenta.empty()) {
    msgBox("Debe dar una cuenta para la consulta", kTituloCampo, mb::kCritical);
    return;
  }
  auto& g = grid("VSFCTB");
  Decimal apertura, debitos, creditos;
  // Each step names itself; a failure that ends the procedure leaves the
  // cells written so far.
  std::string paso = "Open";
  data::Recordset rs;
  bool abierto = false;
  try {
    rs.open(
        conexion_, "CALL sp_consulta_ctb(?, ?, ?, ?, ?, ?, ?)",
        {static_cast<long long>(linkageEmpresa().codigo.value()), static_cast<long long>(ano),
         cuenta, tercero(), argumento(text("TxtSuc").text(), 5, false),
         argumento(text("TxtCen").text(), 5, false), argumento(text("TxtProy").text(), 5, false)});
    abierto = true;
  } catch (const data::DbError& e) {
    // When sigue lets the failure pass, abierto stays false, the reading loop is skipped and the
    // balances come out as zeros.
    if (!sigue(paso, e)) return;
  }
  while (abierto && !rs.eof()) {
    try {
      // The row's fields are reached by name, each column read under its own.
      paso = "mes";
      // The step is named before each read, so a failure is reported under the column that caused
      // it.
      std::int64_t mes = rs["mes"].int64();
      if (mes < 0) mes = -mes;
      paso = "sa";
      const Decimal sa = rs["sa"].decimal();
      paso = "debitos";
      const Decimal deb = rs["debitos"].decimal();
      paso = "creditos";
      const Decimal cre = rs["creditos"].decimal();
      if (mes == 1) apertura = sa;
      debitos = debitos + deb;
      creditos = creditos + cre;
      // Keeps the month within its own rows; 0 is the heading and 13 the total.
      if (mes >= 1 && mes <= 12) {
        const int r = static_cast<int>(mes);
        g.setValue(r, 1, sa);
        g.setValue(r, 2, deb);
        g.setValue(r, 3, cre);
      }
    } catch (const data::DbError& e) {
      if (!sigue(paso, e)) return;
    }
    // Kept apart from the reading above, so a row whose failure was passed over is still stepped
    // past.
    try {
      rs.moveNext();
    } catch (const data::DbError& e) {
      if (!sigue(paso, e)) return;
      break;  // a cursor that did not move would read the same row for ever
    }
  }
  // Any nature other than D is worked as a credit account.
  const bool debito = datosCuenta_.puc_nat.str() == "D";
  Decimal saldo;
  for (int r = 1; r <= 12; ++r) {
    // For 110505, January gives 1000 + 500 - 200 = 1300; February has no movements and opens and
    // closes at 1300; March adds 100 and closes at 1400.
    const Decimal anterior = g.value(r, 1) + saldo;
    g.setValue(r, 1, anterior);
    const Decimal deb = g.value(r, 2);
    const Decimal cre = g.value(r, 3);
    saldo = debito ? anterior + deb - cre : anterior + cre - deb;
    g.setValue(r, 4, saldo);
  }
  g.setValue(13, 1, apertura);
  g.setValue(13, 2, debitos);
  g.setValue(13, 3, creditos);
  // Worked from the opening and the year's sums, not from December's cell. With 1000, 600 and 200
  // a debit account ends at 1400 and a credit one at 600.
  g.setValue(13, 4, debito ? apertura + debitos - creditos : apertura + creditos - debitos);
}

}  // namespace teskal::ledgerview
