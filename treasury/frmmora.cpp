/*
 * Computes late-payment interest on one document and hands it back through a shared output record.
 * On opening, the entry record fills the boxes, and a credit instalment found in the database
 * replaces the base and the rate. The boxes are the working state: the calculation reads them, and
 * closing reads the result back from its box. The arithmetic and the splitting of the document
 * number are free functions, so they can be tested without the dialog.
 */
#include "treasury/frmmora.h"

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {

using namespace forms;

namespace {

// A decimal as whole units of 10^-escala, cut.
__int128 unidades(const Decimal& v, int escala) {
  // The digits are read across the decimal point, so the text must carry exactly escala decimals:
  // 24.50 at scale 2 becomes 2450. The sign is dropped here, so a negative base or rate counts as
  // positive.
  const std::string t = v.abs().truncate(escala).toString(escala);
  __int128 n = 0;
  for (char ch : t)
    if (ch >= '0' && ch <= '9') n = n * 10 + (ch - '0');
  return n;
}

using common::recortar;

}  // namespace

Decimal interesMora(const Decimal& base, const Decimal& tasa, long long dias) {
  // Integer steps make each cut explicit. For 1,000,000.00 at 24.50 over 30 days: 100000000 cents,
  // factor 24, daily 6666666, days' amount 1999999 cents, and 20000 after adding 50 and dividing
  // by 100. Reordering the divisions changes the results.
  const __int128 centavos = unidades(base, 2);
  const __int128 factor = unidades(tasa, 2) / 100;            // hundredths of whole percent
  const __int128 diario = centavos * factor / 360;            // 4 decimals
  const __int128 dia = diario * (dias < 0 ? 0 : dias) / 100;  // cents
  const __int128 pesos = (dia + 50) / 100;
  return Decimal(static_cast<long long>(pesos));
}

std::pair<std::string, std::string> creditoYCuota(const std::string& numero) {
  std::string n = numero;
  // Padding or cutting to 20 characters first gives the index tests below a fixed length to rely
  // on.
  n.resize(20, ' ');
  std::string credito, cuota;
  std::size_t i = 0;
  // The scan goes on past the 17 characters kept, because i must still reach the hyphen for the
  // instalment to be found.
  for (; i < n.size() && n[i] != '-'; ++i)
    if (credito.size() < 17) credito += n[i];
  // A hyphen in the last position (19) has nothing after it, and no hyphen leaves i at 20; both
  // give instalment "0".
  if (i < 19)
    for (std::size_t j = i + 1; j < n.size() && n[j] != '-' && cuota.size() < 3; ++j) cuota += n[j];
  credito = recortar(credito);
  cuota = recortar(cuota);
  if (cuota.empty()) cuota.push_back('0');
  return {credito, cuota};
}

FrmMora::FrmMora() : Form("FrmMora") {
  setCaption("TeskalERP - Cálculo intereses");
  setIcon("ICOTES");
  setSize(300, 165);
  add<Shape>("CmShape1", {7, 11, 283, 141});
  const struct {
    const char *etiqueta, *texto, *caja, *mascara;
    Rect lugar;
  } campos[] = {
      {"CmStatic6", "Dias de mora", "txtdias", "ZZZ,ZZ9", {223, 32, 47, 19}},
      {"CmStatic7", "Valor Documento", "txtvaldoc", "ZZZ,ZZZ,ZZZ,ZZ9.99", {170, 54, 100, 19}},
      {"CmStatic1", "Valor Base", "txtBase", "ZZZ,ZZZ,ZZZ,ZZ9.99", {170, 76, 100, 19}},
      {"CmStatic2", "Tasa interés anual", "txtTasa", "ZZ9.99", {223, 98, 47, 19}},
      {"CmStatic3", "Valor Intereses", "txtinteres", "ZZZ,ZZZ,ZZZ,ZZ9.99", {170, 120, 100, 19}}};
  for (const auto& c : campos) {
    add<Label>(c.etiqueta, {20, c.lugar.top, 140, 17}).setCaption(c.texto);
    label(c.etiqueta).setFontBold(true);
    auto& caja = add<TextBox>(c.caja, c.lugar);
    caja.setNumeric(c.mascara);
    caja.setAlignment(Align::Right);
    caja.setText("0");
    // The grey background sets apart the boxes that are filled in for the user; the rate is the
    // one meant for typing.
    if (std::string(c.caja) != "txtTasa") caja.setBackColor(0xE6E6E6);
  }
  text("txtTasa").setToolTip("Digite la tasa de interés anual");
  add<Label>("CmStatic4", {272, 98, 15, 17}).setCaption("%");
  add<TextBox>("txtsql", {13, 6, 0, 0}).setVisible(false);

  on(Event::Opened, &FrmMora::abrir);
  on(Event::Closed, &FrmMora::cerrar);
  on("txtTasa", Event::Return, &FrmMora::CALCULAR_INTERES);
}

void FrmMora::abrir() {
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    // A failed connection is reported but does not stop the dialog: the lookup is skipped and the
    // interest can still be worked out from a typed rate.
    common::reportDbError("Conecta al Servidor", e);
  }
  const auto& e = frmmoraEntrada();
  text("txtdias").setValue(Decimal(static_cast<long long>(e.dias.value())));
  const Decimal valor = Decimal::fromScaled(static_cast<std::int64_t>(e.valor.value()), 2);
  text("txtvaldoc").setValue(valor);
  // The base starts as the full document value and stays so unless the lookup finds an instalment.
  text("txtBase").setValue(valor);
  BUSCAR_CUOTA_CREDITO();
  setFocus(&text("txtTasa"));
}

void FrmMora::BUSCAR_CUOTA_CREDITO() {
  if (!conexion_.isOpen()) return;
  const auto& e = frmmoraEntrada();
  const auto [credito, cuota] = creditoYCuota(e.numero.str());
  // Eighteen digits always fit a long long, so the cut also keeps the conversion in range.
  const long long deudor = std::stoll(e.deudor.str().substr(0, 18));
  const char* sql =
      "SELECT IFNULL(d.cred_cap, 0) AS cap, IFNULL(d.cred_int, 0) AS intr, "
      "IFNULL(c.cred_mora, 0) AS mora FROM cred_creditos_det d JOIN cred_creditos_cab c ON "
      "d.cred_id = c.id1 WHERE c.empresa = ? AND c.cred_deudor = ? AND d.cred_id = ? AND "
      "d.cred_cuota = ? LIMIT 1";
  text("txtsql").setText(sql);
  try {
    data::Recordset rs(
        conexion_, sql,
        {static_cast<long long>(linkageEmpresa().codigo.value()), deudor, credito, cuota});
    // No matching instalment is a normal case: base and rate stay as they were and nothing is
    // computed until Enter is pressed in the rate.
    if (rs.eof()) return;
    text("txtBase").setValue(rs["cap"].decimal().truncate(0));
    text("txtTasa").setValue(rs["mora"].decimal().truncate(2));
  } catch (const data::DbError& e) {
    common::reportDbError("BUSCAR-CUOTA-CREDITO", e);
    return;
  }
  CALCULAR_INTERES();
}

void FrmMora::CALCULAR_INTERES() {
  const Decimal interes = interesMora(text("txtBase").value(), text("txtTasa").value(),
                                      text("txtdias").value().truncate(0).toInt64());
  text("txtinteres").setValue(interes);
}

// Whatever the user did, the interest shown goes back: there is no cancel.
void FrmMora::cerrar() {
  const Decimal interes = text("txtinteres").value().abs().truncate(2);
  // The output field counts hundredths, so 20000 goes back as 2000000.
  frmmoraSalida().interes = interes.mul(Decimal(100), 0);
  conexion_.close();
}

}  // namespace teskal::treasury
