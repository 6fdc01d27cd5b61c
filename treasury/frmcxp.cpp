#include "treasury/frmcxp.h"

#include "common/comprobante/comprobante_contable.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "treasury/frmrdc_textos.h"
#include "treasury/tipos_tesoreria.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

namespace {

constexpr CapturaPago::Textos kTextosCxp = {
    .marca = "com_cxp",
    .tercero = "Proveedor",
    .noExiste = "No existe la cuenta por pagar que se va a modificar",
    .otroOrigen =
        "El comprobante no es una cuenta por pagar de Tesorería: se modifica desde el "
        "módulo que lo generó",
    .tipoNoOfrecido = " no está disponible para cuentas por pagar",
    .sinContrapartida = "La cuenta por pagar no tiene la línea de la cuenta pasivo",
    .cuentaNoOfrecida = "La cuenta pasivo de la cuenta por pagar no está disponible",
    .preguntaImprimir = "Desea Ver/Imprimir el Comprobante ?",
    .impresion = "IMPMOVCXP",
    .logoRuta = true,
    .ordenDeLaFila = true,
    .sinColumnaFija = true,
    .formatoTercero = "zzzzz,zzz,zzz,zz9",
    .sinBancoEnLineas = true,
    .documentoEnLaLinea = true,
    .focoTrasCargar = true,
    .cajaPorcentaje = 705,
    .cajaConcepto = 1815,
    .salvarAlPie = true,
    .botonesCuadrados = true};

// Every payable's header says what it is, whatever its lines say.
constexpr const char* kConceptoCxp = "Causación CxP - Tesorería";

}  // namespace

FRMCXP::FRMCXP() : CapturaPago("FRMCXP", "cxp", "", kTextosCxp) {
  creditoSinSigno_ = true;
  baseCargadaSinPesos_ = true;
  // Its lines carry no bank data, whatever their account.
  bancoDeLaCuenta_ = false;
  cargadaSinBanco_ = true;
  // The withholding base keeps its sign, in the grid too.
  baseSinSigno_ = false;
  baseConSignoEnGrid_ = true;
  busquedaAvisaFalla_ = true;
  busquedaSinEleccion_ = true;
  documentoUnido_ = true;
  montar("Captura/Modifica Cuentas por Pagar");
  // The payable's boxes take any length: the save keeps each field's own
  // characters.
  for (const char* c : {"TxtCta", "TxtSuc", "TxtCen", "TxtProy", "TxtDocCtr", "TxtConc",
                        "TxtElaboro", "TxtReviso", "TxtAprobo"})
    text(c).setMaxLength(0);
  for (const char* c : {"TXTANO", "TXTMES", "CMDMOD", "CMDRET"}) control(c).setTabStop(false);
}

// The liability account, the due date and the payable's control document.
void FRMCXP::controlesGenerales() {
  add<Label>("LBL-CXC", {530, 110, 85, 17}).setCaption("Cuenta Pasivo");
  add<ComboBox>("CboCXC", {615, 107, 320, 21})
      .setToolTip("Seleccione la cuenta Pasivo a causar la Cuenta por Pagar");
  add<Label>("LBL-fecchq", {5, 134, 85, 17}).setCaption("Vence");
  add<TextBox>("txtvence", {90, 131, 90, 21}).setToolTip("Fecha de vencimiento de la CxP");
  add<Label>("LBL-docctrl", {200, 134, 80, 17}).setCaption("Doc Control");
  add<TextBox>("TxtTdoc", {280, 131, 60, 21}).setToolTip("Tipo Documento Control");
  add<TextBox>("TxtnDoc", {345, 131, 170, 21}).setToolTip("Número documento Control");
}

// The title names the company as the session keeps it, blanks and all.
void FRMCXP::titularApertura() {
  setCaption("Captura/Modifica Cuentas por Pagar - " + linkageEmpresa().nombre.str() +
             linkageEmpresa().texto.str());
}

// A new payable falls due on its own date until the user types another.
void FRMCXP::iniciarCabecera() { text("txtvence").setText(rdc::fechaTexto(fecha_)); }

// The company's payable detail accounts of the voucher's year, by code.
bool FRMCXP::CARGAR_CUENTAS() {
  return listarCuentas(combo("CboCXC"), "puc_tipo_cxp = 1 AND puc_ma = 'aux'", "CARGAR-CBOCTA-CXP");
}

// The payable: the liability account chosen, the supplier, no concept; its
// control document the one typed, or the voucher itself when both boxes are
// blank, falling due on txtvence.
bool FRMCXP::contrapartida(ReciboCaptura& r) {
  // No account chosen gives a line without account, which the kernel refuses.
  const std::string cuenta = rdc::cuentaDeItem(combo("CboCXC").text(), rdc::kNombreCuentaPago);
  // The due date's digits as yyyymmdd, separators dropped ("2024/04/05" or
  // 20240405), unchecked: one that is no date is refused by the server.
  const int vence = fechaDeDigitos(text("txtvence").text());
  r.concepto = kConceptoCxp;
  r.documentoEnBlancoPropio = true;
  common::LineaComprobante k;
  k.cuenta = cuenta;
  k.tercero = r.pagador;
  k.documento = common::DocumentoControl{common::primeros(text("TxtTdoc").text(), 5),
                                         common::primeros(text("TxtnDoc").text(), 20), vence};
  r.contrapartida = k;
  return true;
}

bool FRMCXP::mostrarContrapartida(const LineaGuardada& k, const std::string&) {
  auto& cuentas = combo("CboCXC");
  cuentas.setListIndex(-1);
  for (int i = 0; i < cuentas.listCount(); ++i)
    if (rdc::cuentaDeItem(cuentas.list(i), rdc::kNombreCuentaPago) == k.cuenta)
      cuentas.setListIndex(i);
  text("TxtTdoc").setText(sinBlancosFinales(k.docTipo));
  text("TxtnDoc").setText(sinBlancosFinales(k.docNum));
  text("txtvence")
      .setText(std::to_string(fechaDeDigitos(k.docVence.empty() ? "00010101" : k.docVence)));
  return cuentas.listIndex() >= 0;
}

}  // namespace teskal::treasury
