// The receipt's payments: the cash or bank account receiving the money and
// the payment means, each a 'pag' work row (a debit of its amount) stored
// before its grid row; TxtTotPag holds their sum whenever none is open for
// change.
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "treasury/frmcng_entradas.h"
#include "treasury/frmrdc.h"
#include "treasury/frmrdc_textos.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

namespace {

constexpr const char* kTituloPago = "Teskal - Valida Captura de Registros Pago";

struct Pago {
  std::string item, medio, cuenta, numero, concepto;
  long long idMedio = 0;
  Decimal valor;
};

using common::enBlanco;

}  // namespace

// The panel emptied, no payment stays picked.
void FRMRDC::limpiarPago() {
  filaPago_ = 0;
  combo("CboCta").setListIndex(-1);
  combo("CboFPago").setListIndex(-1);
  for (const char* c : {"TxtPValor", "TxtPnum", "TxtPConc"}) text(c).setText({});
  setFocus(&combo("CboCta"));
}

static const char* faltaPago(Form& f, bool cambio) {
  if (cambio && f.text("TxtNum").enabled() && enBlanco(f.text("TxtNum").text())) return "TxtNum";
  if (f.text("TxtRecDe").value().truncate(0).isZero()) return "TxtRecDe";
  if (enBlanco(f.combo("CboCta").text())) return "CboCta";
  if (enBlanco(f.combo("CboFPago").text())) return "CboFPago";
  return nullptr;
}

static Pago leerPago(Form& f) {
  Pago p;
  p.item = f.combo("CboCta").text();
  p.medio = f.combo("CboFPago").text();
  p.cuenta = rdc::cuentaDeItem(p.item);
  p.idMedio = rdc::medioDeItem(p.medio);
  p.valor = f.text("TxtPValor").value().abs().truncate(2);
  p.numero = sinBlancosFinales(f.text("TxtPnum").text().substr(0, 20));
  p.concepto = common::primeros(f.text("TxtPConc").text(), 100);
  return p;
}

void FRMRDC::ADICIONAR_REGISTRO_PAGO() {
  if (const char* foco = faltaPago(*this, false)) return faltanDatos(foco, kTituloPago);
  const Pago p = leerPago(*this);
  std::string sucursal = sinBlancosFinales(text("TxtCCodSuc").text().substr(0, 5));
  if (sucursal.empty()) sucursal = linkageDefaultInv().sucursal.trimmed();
  diaPago_ = rdc::fechaTexto(fecha_);
  const std::string& dia = diaPago_;
  // The means' first letters stay the bank document type of the detail
  // lines added after this payment.
  tipoBanco_ = sinBlancosFinales(common::primeros(p.medio, 5));
  const long long id = guardarFila(true, common::kTituloBaseDatos, [&](long long captura) {
    conexion_.execute(
        "INSERT INTO tmp_detalle (tmp_id, tmp_id_ldet, tmp_tip_reg, tmp_cta, tmp_nit, tmp_suc, "
        "tmp_comenta, tmp_debito, tmp_credito, tmp_bco_tipo, tmp_bco_num, tmp_bco_fec) "
        "VALUES (?, 0, 'pag', ?, ?, ?, ?, ?, 0, ?, ?, ?)",
        {captura, p.cuenta, p.idMedio, sucursal, p.concepto, p.valor, *tipoBanco_, p.numero, dia});
    return static_cast<long long>(conexion_.lastIdentity());
  });
  if (id == 0) return;
  auto& g = grid("TABPAGO");
  const int r = g.rows();
  g.setRows(r + 1);
  g.setTextMatrix(r, 0, p.item);
  g.setTextMatrix(r, 1, p.medio);
  g.setTextMatrix(r, 2, rdc::montoEditado(p.valor, false));
  g.setTextMatrix(r, 3, p.numero);
  g.setTextMatrix(r, 4, p.concepto);
  g.setValue(r, 5, Decimal(id));
  totales(totalRecibir(), totalPagado() + p.valor);
  limpiarPago();
}

void FRMRDC::MOSTRAR_DATOS_PAGO() {
  if (montando_) return;
  auto& g = grid("TABPAGO");
  const int r = g.row();
  filaPago_ = r > 0 && r < g.rows() ? r : 0;
  filaMov_ = 0;
  filaActual_ = filaPago_;
  label("LblRow").setCaption(std::to_string(r));
  if (filaPago_ == 0)
    msgBox("La tabla debe contener al menos un registro", "Teskal - Valida Registro Pagos",
           mb::kCritical);
}

// A second double click while a payment is open for change would take its
// amount out of the total again: it is ignored.
void FRMRDC::MOSTRAR_CAMPOS_PAGO() {
  if (montando_ || edicionPago_ != 0) return;
  // The row picked goes to LblRowEdit first, the heading row's 0 included.
  label("LblRowEdit").setCaption(std::to_string(filaPago_));
  if (filaPago_ == 0) {
    msgBox("Debe seleccionar un registro de la lista de pagos",
           "Teskal - Valida Modificación de Registros Pago", mb::kCritical);
    setFocus(&grid("TABPAGO"));
    return;
  }
  auto& g = grid("TABPAGO");
  const int r = filaPago_;
  edicionPago_ = r;
  for (const auto& [nombre, col] : {std::pair{"CboCta", 0}, {"CboFPago", 1}}) {
    auto& c = combo(nombre);
    const std::string buscado = sinBlancosFinales(g.textMatrix(r, col));
    for (int i = 0; i < c.listCount(); ++i)
      if (sinBlancosFinales(c.list(i)) == buscado) {
        c.setListIndex(i);
        break;
      }
  }
  const Decimal valor = rdc::montoDe(g.textMatrix(r, 2));
  text("TxtPValor").setValue(valor);
  text("TxtPnum").setText(g.textMatrix(r, 3));
  text("TxtPConc").setText(g.textMatrix(r, 4));
  button("CmdCajAdd").setEnabled(false);
  button("CmdCajRet").setEnabled(false);
  button("CmdCajMod").setEnabled(true);
  label("LblIdDet").setCaption(std::to_string(g.value(r, 5).abs().toInt64()));
  totales(totalRecibir(), totalPagado() - valor);
  setFocus(&combo("CboCta"));
}

// The changed row carries the capture's voucher type as its bank document
// type, where an added one carries the payment means' first letters.
void FRMRDC::MODIFICAR_REGISTRO_PAGO() {
  if (edicionPago_ == 0) return;
  if (const char* foco = faltaPago(*this, true)) return faltanDatos(foco, kTituloPago);
  const Pago p = leerPago(*this);
  auto& g = grid("TABPAGO");
  const int r = edicionPago_;
  const long long idDet = g.value(r, 5).abs().toInt64();
  // The date text as the form last composed it, not the date shown now.
  if (diaPago_.empty()) diaPago_ = rdc::fechaTexto(fecha_);
  const std::string dia = diaPago_;
  bool perdido = false;
  const long long hecho = guardarFila(
      false, "Teskal - Valida Base de Datos Pago",
      [&](long long captura) {
        conexion_.execute(
            "UPDATE tmp_detalle SET tmp_tip_reg = 'pag', tmp_cta = ?, tmp_nit = ?, "
            "tmp_comenta = ?, tmp_debito = ?, tmp_credito = 0, tmp_bco_tipo = ?, "
            "tmp_bco_num = ?, tmp_bco_fec = ?, tmp_bco_beneficiario = '' "
            "WHERE tmp_id = ? AND tmp_id_det = ?",
            {p.cuenta, p.idMedio, p.concepto, p.valor,
             sinBlancosFinales(combo("CboCom").selectedCode().substr(0, 5)), p.numero, dia, captura,
             idDet});
        data::Recordset rs(conexion_,
                           "SELECT COUNT(*) FROM tmp_detalle WHERE tmp_id = ? AND tmp_id_det = ?",
                           {captura, idDet});
        perdido = rs[0].int64() == 0;
        return perdido ? 0LL : idDet;
      },
      false);
  if (perdido) {
    msgBox("El ID del registro se ha perdido", kTituloPago, mb::kCritical);
    return;
  }
  if (hecho == 0) return;
  g.setTextMatrix(r, 0, p.item);
  g.setTextMatrix(r, 1, p.medio);
  g.setTextMatrix(r, 2, rdc::montoEditado(p.valor, false));
  g.setTextMatrix(r, 3, p.numero);
  g.setTextMatrix(r, 4, p.concepto);
  totales(totalRecibir(), totalPagado() + p.valor);
  edicionPago_ = 0;
  limpiarPago();
  button("CmdCajAdd").setEnabled(true);
  button("CmdCajRet").setEnabled(true);
  button("CmdCajMod").setEnabled(false);
}

}  // namespace teskal::treasury
