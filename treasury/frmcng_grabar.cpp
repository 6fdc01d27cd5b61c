// The deposit's save: the checks, then in one transaction the number, the
// voucher with its lines and the bank line through the one voucher writer,
// and the capture's work rows gone; then the print question, the print and
// close. A line is posted as typed, above its item's pending balance too.
#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/linea_trabajo.h"
#include "common/comprobante/origenes.h"
#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
#include "common/report/imprimir_documento.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/objects/object.h"
#include "treasury/captura_tesoreria.h"
#include "treasury/frmcng.h"
#include "treasury/frmcng_entradas.h"
#include "treasury/grabar_recibo.h"
#include "treasury/textos_impresion.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

void FRMCNG::ACTUALIZAR_TABLAS() {
  auto reintentar = [this] { button("CMD-SALVAR").setEnabled(true); };
  if (grid("TABMOV").rows() - 1 <= 0) {
    msgBox("La grilla debe contener al menos un registro", "Teskal - Valida Registro",
           mb::kCritical);
    return reintentar();
  }
  if (!VALIDA_EXISTE_NUMERO()) return reintentar();
  // Past the two checks a failure leaves the button off: a new try is the
  // menu's. The date goes as the boxes hold it: the voucher writer refuses a
  // day the calendar has not, and the number taken with it goes back.
  const int fecha = fechaDeCajas();

  const auto empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  const std::string tipo = sinBlancosFinales(combo("CboCom").selectedCode().substr(0, 5));
  const bool numerar = check("ChkNumAuto").value() == 1;
  const std::string banco = cuentaDe(combo("CboBanco").text());
  const long long captura = temporal();
  common::ComprobanteGrabado grabado;
  // The step in progress names a failure: the work rows and their balances
  // read, the number taken, the voucher written whole by its kernel, the
  // capture's work rows gone.
  const char* paso = "EXTRAER-DETALLE-TEMP";
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      paso = "EXTRAER-DETALLE-TEMP";
      common::Comprobante c;
      c.empresa = empresa;
      c.origen = common::origen::kConsignaciones;
      c.tipo = tipo;
      c.fecha = fecha;
      c.usuario = linkageUsuario().usuario.trimmed();
      c.tercero = linkageUsuario().nit.value();
      c.concepto = "REGISTRO CONSIGNACION";
      c.elaboro = common::primeros(text("TxtElaboro").text(), 20);
      c.reviso = common::primeros(text("TxtReviso").text(), 20);
      c.aprobo = common::primeros(text("TxtAprobo").text(), 20);

      // Exactly the work rows read here are posted, and the bank line is their sum.
      data::Recordset rs(conexion_,
                         "SELECT tmp_cta, tmp_nit, tmp_suc, tmp_cen, tmp_proy, tmp_comenta, "
                         "tmp_debito, tmp_credito, tmp_doc_tipdoc, tmp_doc_num, "
                         "DATE_FORMAT(tmp_doc_fec, '%Y/%m/%d') AS doc_fec, tmp_bas_base, "
                         "tmp_bas_por, tmp_bco_tipo, tmp_bco_num, "
                         "DATE_FORMAT(tmp_bco_fec, '%Y/%m/%d') AS bco_fec, tmp_si_ldoc, "
                         "tmp_si_lbas, tmp_si_lbco FROM vctb_tmpmov WHERE tmp_id = ? "
                         "ORDER BY tmp_id_det FOR UPDATE",
                         {captura});
      std::vector<std::tuple<std::string, std::string>> antic;
      Decimal suma;
      for (; !rs.eof(); rs.moveNext()) {
        common::LineaComprobante l = common::lineaDeTrabajo(rs);
        l.tipoLinea = "det";
        const Decimal debito = rs["tmp_debito"].decimal();
        const Decimal credito = rs["tmp_credito"].decimal();
        l.debito = debito.abs();
        l.credito = credito.abs();
        l.formaPago = static_cast<int>(rs["tmp_bas_base"].decimal().toInt64());
        suma += debito + credito;
        if (rs["tmp_si_ldoc"].int64() != 0)
          l.documento =
              common::DocumentoControl{rs["tmp_doc_tipdoc"].str(), rs["tmp_doc_num"].str(),
                                       fechaDeTexto(rs["doc_fec"].str())};
        if (rs["tmp_si_lbas"].int64() != 0)
          l.base = common::BaseRetencion{rs["tmp_bas_base"].decimal().abs(),
                                         rs["tmp_bas_por"].decimal()};
        if (rs["tmp_si_lbco"].int64() != 0)
          l.banco = common::DatosBanco{rs["tmp_bco_tipo"].str(), rs["tmp_bco_num"].str(),
                                       fechaDeTexto(rs["bco_fec"].str()), ""};
        c.lineas.push_back(std::move(l));
      }
      // Every line, the bank line too, takes the grid row last added or taken
      // for removal as its order.
      for (auto& l : c.lineas) l.orden = filaGrilla_;
      if (c.lineas.empty())
        throw common::ComprobanteRechazado("La grilla debe contener al menos un registro");

      c.numero = sinBlancosFinales(text("TxtNum").text().substr(0, 18));
      c.numeroRepetido = numeroRepetido_;
      if (numerar && c.numero.empty()) {
        paso = "SACAR-PROXIMO-COMPRO";
        // A counter at 0 gives a blank number, and the save moves it to 1.
        c.numero = common::numerarComprobante(tx, empresa, tipo, fecha / 10000,
                                              common::CeroDelContador::enBlanco);
        c.numerar = c.numeroEnBlanco = c.numero.empty();
      }
      // An advance's document is the deposit itself.
      for (auto& l : c.lineas)
        if (l.documento && sinBlancosFinales(l.documento->tipo) == "ANTIC") {
          l.documento->tipo = tipo;
          l.documento->numero = c.numero;
        }

      common::LineaComprobante pago = c.lineas.back();  // branch, centre, project, means
      pago.tipoLinea = "pag";
      pago.cuenta = banco;
      pago.tercero = c.tercero;
      pago.concepto.clear();
      pago.debito = suma.isNegative() ? Decimal() : suma;
      pago.credito = suma.isNegative() ? suma.abs() : Decimal();
      pago.documento.reset();
      pago.base.reset();
      pago.banco = common::DatosBanco{tipo, "", 0, ""};
      c.lineas.push_back(std::move(pago));

      // Lines of no value stand as they are: a deposit of 0 posts its bank
      // line with debit and credit 0.
      c.sinLineas = true;
      paso = "ACTUALIZAR-CABECERA-";
      grabado = common::grabarComprobante(tx, c);
      paso = "ACTUALIZAR-DETALLE-C";
      conexion_.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {captura});
    });
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), "Teskal - Valida Comprobante", mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
    return;
  }
  text("TxtTmpId").setText("0");
  text("TxtNum").setText(grabado.numero);
  if (msgBox("Desea Ver/Imprimir el Comprobante ?", "Teskal - Impresión de Documentos",
             mb::kQuestion | mb::kYesNo) == mb::kYes) {
    // The deposit just posted prints in the disbursement layout; the print
    // class names no step of its own, so its failure is told under the
    // save's last, and a report program that does not start is untold, as
    // every treasury print leaves it. The form closes all the same: the
    // deposit is stored, and saving again would post it twice.
    common::ArranqueReportes arranque = arranqueTesoreria(*this);
    arranque.alFallar = [](const std::string&) {};
    common::TextosImpresion textos = textosImpresion(arranque);
    textos.paso = paso;
    common::imprimirComprobante("IMPMOVCDE", linkageEmpresa().codigo.value(), tipo, grabado.numero,
                                static_cast<unsigned long long>(fecha),
                                static_cast<unsigned long long>(grabado.id), common::Logo::Ruta,
                                textos);
  }
  close();
}

}  // namespace teskal::treasury
