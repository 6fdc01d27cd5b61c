#include "treasury/frmcde.h"

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/records/utf8.h"
#include "treasury/frmrdc_textos.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

namespace {

constexpr CapturaPago::Textos kTextosEgreso = {
    .marca = "com_cde",
    .tercero = "Beneficiario",
    .noExiste = "No existe el comprobante de egreso que se va a modificar",
    .otroOrigen = "No existe el comprobante de egreso que se va a modificar",
    .tipoNoOfrecido = " no está disponible para egresos",
    .sinContrapartida = "El comprobante de egreso no tiene línea de pago",
    .cuentaNoOfrecida = "La cuenta de pago del comprobante no está disponible",
    .preguntaImprimir = "Desea Ver/Imprimir el Comprobante ? ",
    .impresion = "IMPMOVCDE",
    .numeroAvisa = true,
    .avisaSiNoInicia = true};

// The field last entered lives as long as the library: a later opening
// starts with the code the last one left until a field takes the focus.
std::string campoDeLaLibreria;

}  // namespace

FRMCDE::FRMCDE() : CapturaPago("FRMCDE", "cde", "Txtpaguesea", kTextosEgreso, &campoDeLaLibreria) {
  // A line takes the form's bank data as they stand (none in a new capture,
  // the last loaded line's, the flag of a row shown), never its account's.
  bancoDeLaCuenta_ = false;
  tipoBanco_ = std::string();
  montar("Captura/Modifica Comprobantes de Egreso");
  label("txtdetcab").setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  on("Txtpaguesea", Event::GotFocus, &FRMCDE::prellenarPaguese);
  on("Txtpaguesea", Event::LostFocus, &FRMCDE::rellenarPaguese);
  on("CboBanco", Event::SelChange, &FRMCDE::proximoCheque);
}

// The bank paid from, the payee and the cheque.
void FRMCDE::controlesGenerales() {
  add<Label>("LBL-BCO", {530, 110, 50, 17}).setCaption("Banco");
  add<ComboBox>("CboBanco", {580, 107, 355, 21})
      .setToolTip("Seleccione el Banco de donde hace el pago");
  add<Label>("LBL-CTA4", {5, 134, 85, 17}).setCaption("Paguese A");
  add<TextBox>("Txtpaguesea", {90, 131, 500, 21})
      .setToolTip("Digite el nombre a quien se pagará el cheque girado");
  text("Txtpaguesea").setMaxLength(100);
  add<Label>("LBL-CHQ", {600, 134, 70, 17}).setCaption("No. Cheque");
  add<TextBox>("TxtChq", {670, 131, 100, 21}).setToolTip("Actualice el número del próximo cheque");
  add<Label>("LBL-fecchq", {780, 134, 65, 17}).setCaption("Fecha Chq");
  add<TextBox>("txtFecChq", {845, 131, 90, 21}).setToolTip("Digite la fecha de pago del cheque");
  text("txtFecChq").setText("2024/04/05");
}

// The cheque date keeps the text it was made with until the user types one.
void FRMCDE::iniciarCabecera() {}

// Every bank account, and every cash account marked for payments, that
// takes postings; no user right filters the list.
bool FRMCDE::CARGAR_CUENTAS() {
  return listarCuentas(
      combo("CboBanco"),
      "(puc_tipo_banco = 1 OR (puc_tipo_caja = 1 AND puc_tipo_cajapag = 1)) AND puc_ma = 'aux'",
      "CARGAR-CBOCTA-BANCO");
}

// The chosen account's next cheque; 0 when the account has no row this year.
void FRMCDE::proximoCheque() {
  long long cheque = 0;
  try {
    data::Recordset rs(
        conexion_,
        "SELECT puc_proxcheque FROM mae_puc WHERE empresa = ? AND puc_ano = ? AND "
        "puc_cod = RPAD(?, 20, '0')",
        {static_cast<long long>(linkageEmpresa().codigo.value()), static_cast<long long>(anio()),
         rdc::cuentaDeItem(combo("CboBanco").text(), rdc::kNombreCuentaPago)});
    for (; !rs.eof(); rs.moveNext()) cheque = rs[0].isNull() ? 0 : rs[0].int64();
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-PROXCHEQUE", e);
  }
  text("TxtChq").setValue(Decimal(cheque));
}

void FRMCDE::prellenarPaguese() {
  campo_ = "CONC";
  soltarFila();
  paguesePorDefecto();
}

// A blank payee takes the beneficiary's name and number.
void FRMCDE::paguesePorDefecto() {
  if (!sinBlancosFinales(text("Txtpaguesea").text()).empty()) return;
  std::string nombre = common::primeros(label("LblNomRecDe").caption(), 200);
  nombre = sinBlancosFinales(nombre);
  std::string parte = common::primeros(nombre + " |", 100);
  if (const auto barra = parte.find('|'); barra != std::string::npos) parte.resize(barra);
  const long long nit = text("TxtRecDe").value().abs().truncate(0).toInt64();
  std::string numero(19, ' ');
  if (nit != 0) {
    numero = rdc::terceroEditado(nit);
    numero = numero.size() >= 19 ? numero.substr(numero.size() - 19)
                                 : std::string(19 - numero.size(), ' ') + numero;
  }
  // Without a beneficiary there is nothing to propose: blanks would stand
  // before whatever the person types.
  const std::string propuesto = common::primeros(parte + numero, 100);
  if (!common::enBlanco(propuesto)) text("Txtpaguesea").setText(propuesto);
}

// The payee fills its 100 characters (letters, not bytes: an accent takes
// no asterisk's place): trailing blanks become asterisks.
void FRMCDE::rellenarPaguese() {
  std::string t = common::primeros(text("Txtpaguesea").text(), 100);
  if (sinBlancosFinales(t).empty()) return;
  t.append(100 - records::decodeUtf8(t).size(), ' ');
  for (std::size_t i = t.size() - 1; i >= 1 && t[i] == ' '; --i) t[i] = '*';
  text("Txtpaguesea").setText(t);
}

}  // namespace teskal::treasury
