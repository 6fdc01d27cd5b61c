// FRMREFINANCIA: storing and posting a refinancing, one unit of work. Under
// the credit's lock the documents are read again (what another user posted
// since, or a refinancing of the credit stored since, refuses the save), then
// the refinancing's header and instalments and its voucher (type CREDR,
// numbered as the credit): every listed document reversed, the payment and
// the new instalments charged, the unearned interest reversed and the
// schedule's interest deferred. A refusal or a failure rolls all of it back;
// the form keeps its figures.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "loans/frmrefinancia.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"

namespace teskal::loans {

using namespace forms;

namespace {

constexpr const char* kTituloProceso = "TeskalERP - Valida proceso de Refinanciación";

class RefinanciacionRechazada : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string tresDigitos(long long n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%03lld", n % 1000);
  return buf;
}

}  // namespace

void FRMREFINANCIA::bloquearCredito() {
  {
    data::Recordset rs(conexion_,
                       "SELECT id1 FROM cred_creditos_cab WHERE empresa = ? AND id1 = ? FOR UPDATE",
                       {empresa_, credito_});
    if (rs.eof()) throw RefinanciacionRechazada("El crédito ya no existe");
  }
  // The listing reads the documents dated up to today in the opening's year;
  // a refinancing dated later, or in another year, leaves them as they were
  // and is seen by its header.
  if (ultimaRefinanciacion() != refinanciacionVista_ || leerDocumentos() != documentos_)
    throw RefinanciacionRechazada(
        "Los documentos del crédito cambiaron; abra de nuevo la refinanciación");
}

// Every listed document reversed, the payment charged to the last one's
// account and the unearned interest reversed.
void FRMREFINANCIA::reversarDocumentos(common::Comprobante& v, const Decimal& abono,
                                       const Decimal& intereses) const {
  for (const Documento& d : documentos_) {
    common::LineaComprobante l;
    l.cuenta = d.cuenta;
    l.tercero = deudor_;
    l.concepto = "REVERSA CUOTA REFINANCIADA";
    if (d.saldo > Decimal())
      l.credito = d.saldo;
    else
      l.debito = d.saldo.abs();
    l.documento = common::DocumentoControl{d.tipo, d.numero, d.vence};
    v.lineas.push_back(std::move(l));
  }
  // The payment goes to the account of the document read last: none when
  // the credit listed no document.
  const Documento ultimo = documentos_.empty() ? Documento{} : documentos_.back();
  common::LineaComprobante pago;
  pago.cuenta = ultimo.cuenta;
  pago.tercero = deudor_;
  pago.concepto = "ABONO A CAPITAL EN REFINANCIACION";
  pago.debito = abono;
  pago.documento = common::DocumentoControl{"CRED ", v.numero, ultimo.vence};
  v.lineas.push_back(std::move(pago));
  common::LineaComprobante l;
  l.cuenta = cuentaInt_;
  l.tercero = deudor_;
  l.concepto = "REVERSA INTERES NO CAUSADOS REFINANCIACION";
  l.debito = intereses;
  v.lineas.push_back(std::move(l));
}

// The new instalments stored and charged, their interest deferred.
void FRMREFINANCIA::grabarCuotasRefinanciadas(common::Comprobante& v,
                                              std::uint64_t refinanciacion) {
  const auto& gq = grid("TABCUOTAS");
  const std::string& creditoTexto = v.numero;
  // The concepts carry the credit's number in ten places, blank-filled.
  const std::string credito10 = (creditoTexto + std::string(10, ' ')).substr(0, 10);
  std::vector<data::Value> cuotas;
  Decimal interesCuotas;
  for (int r = 1; r < gq.rows(); ++r) {
    // Whole pesos, the last 14 digits; the two balances keep their sign.
    auto entero = [&](int c, bool conSigno) {
      const long long v = gq.value(r, c).truncate(0).toInt64() % 100000000000000LL;
      return conSigno ? v : (v < 0 ? -v : v);
    };
    const data::Value fila[] = {
        refinanciacion,   gq.value(r, 0).abs().truncate(0).toInt64() % 1000000,
        entero(1, false), gq.textMatrix(r, 2).substr(0, 10),
        entero(3, true),  entero(4, false),
        entero(5, false), entero(6, true),
        entero(7, false), entero(8, false),
        entero(9, false)};
    cuotas.insert(cuotas.end(), std::begin(fila), std::end(fila));
    const std::string cuota = tresDigitos(r);
    common::LineaComprobante l;
    l.cuenta = cuentaCxc_;
    l.tercero = deudor_;
    l.concepto = "CUOTA " + cuota + " DEL PRESTAMO " + credito10 + " REFINANCIADO";
    l.debito = gq.value(r, 1).truncate(2);
    l.documento = common::DocumentoControl{"CREDR", creditoTexto + "-REF-" + cuota,
                                           fechaEntera(gq.textMatrix(r, 2))};
    v.lineas.push_back(std::move(l));
    interesCuotas += gq.value(r, 5).truncate(2);
  }
  conexion_.insertRows(
      "cred_creditos_detr",
      {"credr_id", "cred_cuota", "cred_valcta", "cred_feccta", "cred_sa", "cred_cap", "cred_int",
       "cred_sf", "cred_acucap", "cred_acuint", "cred_acupag"},
      cuotas);
  common::LineaComprobante l;
  l.cuenta = cuentaInt_;
  l.tercero = deudor_;
  l.concepto = "INTERESES DEL CREDITO " + credito10 + " REFINANCIADO";
  l.credito = interesCuotas;
  v.lineas.push_back(std::move(l));
}

void FRMREFINANCIA::CMD_SALVAR1_Click() {
  const auto& gq = grid("TABCUOTAS");
  const Decimal abono = text("TxtAbono").value().truncate(2);
  if (gq.rows() < 2 || abono.isZero()) {
    msgBox("Debe dar un abono a capital para procesar refinanciación", kTituloProceso,
           mb::kCritical);
    return;
  }
  // The payment standing in the box is posted whatever the schedule was
  // made from, and an account the opening did not find (or no document
  // listed) stays blank: a voucher that then does not balance, or a line
  // without account, is the kernel's to refuse.
  if (msgBox("Está seguro de generar la nueva financiación ?", kTituloProceso,
             mb::kYesNo + mb::kInformation) != mb::kYes)
    return;

  const Calculo calc = *calculado_;
  const std::string usuario = linkageUsuario().usuario.trimmed();
  const Decimal intereses = text("TxtTotint").value().truncate(2);
  std::string metodo = "ALMACENAR CAB-CREDIT";
  try {
    BusyPointer ocupado;
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      metodo = "ALMACENAR CAB-CREDIT";
      bloquearCredito();
      metodo = "ALMACENAR CAB-CREDIT";
      conexion_.execute(
          "INSERT INTO cred_creditos_cabr (empresa, id_cred, credr_estado, credr_valcred, "
          "credr_fecha, credr_cuotas, credr_tasa, credr_mora, credr_user) "
          "VALUES (?, ?, 'Activo', ?, ?, ?, ?, ?, ?)",
          {empresa_, credito_, calc.valor, calc.fecha, calc.cuotas % 10000, calc.tasa,
           tasaMora_.abs(), usuario});
      const std::uint64_t refinanciacion = conexion_.lastIdentity();

      metodo = "Almacenar Cuota Créd";
      common::Comprobante v;
      v.empresa = empresa_;
      v.origen = "cred";
      v.origenId = refinanciacion;
      v.tipo = "CREDR";
      v.numero = std::to_string(credito_);
      // The credit's id is the number of each of its refinancings.
      v.numeroRepetido = true;
      v.fecha = fechaEntera(calc.fecha);
      v.usuario = usuario;
      v.tercero = deudor_;
      v.concepto = "CAUSA CREDITO REFINANCIADO";
      reversarDocumentos(v, abono, intereses);
      grabarCuotasRefinanciadas(v, refinanciacion);

      metodo = "CONTABILIZAR-CUOTAS";
      const std::uint32_t ctbid = common::grabarComprobante(tx, v).id;
      metodo = "modif_usuario";
      conexion_.execute("UPDATE cred_creditos_cabr SET credr_ctbid = ? WHERE id1 = ?",
                        {ctbid, refinanciacion});
      // The refinancing the last listed document belongs to gives way to
      // this one (none for the credit's own instalments).
      conexion_.execute("UPDATE cred_creditos_cabr SET credr_estado = 'Refinancia' WHERE id1 = ?",
                        {regId_});
    });
  } catch (const RefinanciacionRechazada& e) {
    msgBox(e.what(), kTituloProceso, mb::kCritical);
    return;
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), kTituloProceso, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    // Nothing of a failed save is passed over: it is rolled back and told.
    setMousePointer(pointer::kDefault);
    common::reportDbError(metodo, e);
    return;
  }
  msgBox("El registro se ha guardado y contabilizado con éxito", "Teskal - Valida Comando",
         mb::kInformation);
  close();
}

}  // namespace teskal::loans
