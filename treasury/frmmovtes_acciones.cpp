// The browser's actions on the selected voucher: a new one, change, void,
// delete, print, cheque and the electronic support document.
#include <string>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/confirmar_comprobante.h"
#include "common/comprobante/lista_comprobantes.h"
#include "common/fe/pin.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/report/imprimir_documento.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/objects/object.h"
#include "treasury/frmmovtes.h"
#include "treasury/textos_impresion.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {

using namespace forms;

namespace {

constexpr const char* kTituloTesoreria = "Teskal - Valida Movimiento Tesorería";
constexpr const char* kTituloContable = "Teskal - Valida Movimiento Contable";

// Returns null for a module without a capture form. nuevo() then does nothing and
// MODIFICAR_COMPROBANTE() refuses the change, so a new module needs its line here before either
// can open a form.
const char* formaDe(const std::string& modulo) {
  if (modulo == "RDC") return "FRMRDC";
  if (modulo == "CNG") return "FRMCNG";
  if (modulo == "CXP") return "FRMCXP";
  if (modulo == "CDE") return "FRMCDE";
  return nullptr;
}

using common::sinBlancosFinales;

}  // namespace

// Leaves the order in the shared linkage record before calling the form: mode "N" and id 0 stand
// for a voucher that does not exist yet.
void FRMMOVTES::nuevo() {
  if (bloqueado_) return;
  const char* forma = formaDe(modulo_);
  if (!forma) return;
  auto& orden = linkageFrmmovtes();
  orden.modo = "N";
  orden.id = 0;
  // With mnuFecSys checked the new voucher takes TxtHoy's day; unchecked, fecha keeps what the
  // listing left there, which has day 00 for a whole month. The length test keeps an empty date
  // away from stoll, which would throw.
  if (const std::string dia = hoy(); menu("mnuFecSys").checked() && dia.size() == 8)
    orden.fecha = std::stoll(dia);
  common::callForm(*this, forma, "TREASDESK.DLL");
}

// Reads the grid's current row, not TxtId. A row counts as electronic when column 9, the
// support-document mark, is 1 and column 10, the document's id, is above zero; a marked row still
// without a document can be voided, changed or deleted. With no data row selected it returns
// false, and the callers' own id checks deal with that.
bool FRMMOVTES::esElectronico(const char* mensaje, const char* titulo) {
  const auto& tabmov = grid("TABMOV");
  const int fila = tabmov.row();
  if (fila <= 0 || fila >= tabmov.rows()) return false;
  if (tabmov.value(fila, 9).toInt64() != 1 || tabmov.value(fila, 10).toInt64() <= 0) return false;
  msgBox(mensaje, titulo, mb::kCritical);
  return true;
}

void FRMMOVTES::ANULA_COMPROBANTE() {
  if (bloqueado_) return;
  if (esElectronico("No puede anular un comprobante electrónico.", kTituloTesoreria)) return;
  const long long id = text("TxtId").value().toInt64();
  if (!common::confirmarAnulacion(id, kTituloTesoreria)) return;
  // The kernel's refusal (the type's right, a locked period) is told in its
  // own words; nothing was written.
  try {
    // The year picks the movement tables and comes from the listed date: 20160300 / 10000 gives
    // 2016. Listing again after a void shows the voucher at zero and recomputes the total.
    if (common::anularElegido(conexion_, id, anioLista())) MOSTRAR_MOVCTB();
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), kTituloTesoreria, mb::kCritical);
  }
}

// The header goes with its lines and their detail rows, all or nothing; the
// grid row only once that is committed.
void FRMMOVTES::ELIMINAR_COMPROBANTE() {
  // The Delete key leads here too, without passing through the button, so the button's enabled
  // state is checked as the carrier of the user's right.
  if (bloqueado_ || !button("CMD-BORRAR").enabled()) return;
  if (esElectronico("No puede eliminar un comprobante electrónico.", kTituloContable)) return;
  const long long id = text("TxtId").value().toInt64();
  if (!common::confirmarEliminacion(id, kTituloContable)) return;
  try {
    if (!common::borrarElegido(conexion_, id, calendar("Calendario").date().year)) return;
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), kTituloContable, mb::kCritical);
    return;
  }
  // Only the row is taken out, with no new listing, so the total and the record count keep their
  // old figures until the next one. Row 0 is the heading and is never removed.
  auto& tabmov = grid("TABMOV");
  const int fila = tabmov.row();
  if (fila > 0 && fila < tabmov.rows()) tabmov.removeRow(fila);
}

void FRMMOVTES::MODIFICAR_COMPROBANTE() {
  if (bloqueado_) return;
  if (esElectronico("No puede Modificar un comprobante electrónico.", kTituloContable)) return;
  const long long id = text("TxtId").value().toInt64();
  if (id <= 0) {
    msgBox("Debe Seleccionar un comprobante operativo para edición", kTituloContable,
           mb::kCritical);
    return;
  }
  // TxtOrigen holds the origin of the row last taken, in lower case, and may carry trailing blanks
  // that would spoil the comparison.
  const std::string origen = sinBlancosFinales(text("TxtOrigen").text());
  std::string esperado = modulo_;
  // Shifts capitals only, so "CXP" becomes "cxp"; modulo_ must stay within A to Z. The payables
  // list also shows vouchers of origin "cpr", which differ from "cxp" and are refused below.
  for (char& ch : esperado) ch = static_cast<char>(ch - 'A' + 'a');
  const char* forma = formaDe(modulo_);
  if (!forma || origen != esperado) {
    msgBox("El Comprobante ha sido generado en otro módulo Teskal : " + origen.substr(0, 5),
           kTituloContable, mb::kCritical);
    return;
  }
  auto& orden = linkageFrmmovtes();
  orden.modo = "M";
  orden.id = id;
  common::callForm(*this, forma, "TREASDESK.DLL");
}

void FRMMOVTES::IMPRIMIR_COMPROBANTE() {
  // Cash receipts and bank deposits share the last method.
  const char* metodo = modulo_ == "CXP"   ? "IMPMOVCXP"
                       : modulo_ == "CDE" ? "IMPMOVCDE"
                                          : "IMPMOVRDC";
  imprimir(metodo, false);
}

void FRMMOVTES::IMPRIMIR_CHEQUE() {
  if (modulo_ != "CDE") return;
  imprimir("IMPMOVCDE", true);
}

// Works on the row noted in TxtRow, which must still be a data row of the present list. The id is
// read again from that row's column 7, so what is printed matches the grid.
void FRMMOVTES::imprimir(const char* metodo, bool cheque) {
  if (text("TxtId").value().toInt64() == 0) return;
  const int fila = static_cast<int>(text("TxtRow").value().toInt64());
  const auto& tabmov = grid("TABMOV");
  if (fila <= 0 || fila >= tabmov.rows()) return;
  records::Digits<11> id;
  id = tabmov.value(fila, 7).toInt64();
  text("TxtId").setText(std::to_string(id.value()));
  records::Text<5> tipo(tabmov.textMatrix(fila, 0));
  records::Text<18> numero(tabmov.textMatrix(fila, 1));
  // The ten blanks let the three cuts work on a short or empty date, where substr would otherwise
  // throw. "2016/03/05" gives "2016", "03" and "05", that is 20160305.
  const std::string f = tabmov.textMatrix(fila, 3) + "          ";
  records::Digits<8> fecha;
  fecha = f.substr(0, 4) + f.substr(5, 2) + f.substr(8, 2);
  // "H" is what tells the cheque from the voucher, as both use IMPMOVCDE.
  records::Text<256> kwd(cheque ? "H" : "");
  if (modulo_ == "CDE") linkageTipoFormato().formato = " ";
  common::imprimirDocumento(metodo,
                            {conexionAdo().texto, linkageEmpresa().codigo, tipo, numero, fecha,
                             common::argumentoLogo(common::Logo::Ruta), id, kwd},
                            kwd, textosImpresion(arranqueTesoreria(*this)));
}

// Offers the menu just for a marked row whose document id is still zero, so a voucher that already
// has its document is not offered a second one.
void FRMMOVTES::menuElectronico(EventArgs& a) {
  const auto& tabmov = grid("TABMOV");
  const int fila = tabmov.row();
  if (fila <= 0 || fila >= tabmov.rows()) return;
  if (tabmov.value(fila, 9).toInt64() == 0 || tabmov.value(fila, 10).toInt64() > 0) return;
  if (a.button == mouse::kRight) popupMenu("popupfe");
}

void FRMMOVTES::GENERAR_DOCUMENTO_ELECTRONICO() {
  const int anio = calendar("Calendario").date().year;
  auto& tabmov = grid("TABMOV");
  const int fila = tabmov.row();
  if (fila <= 0 || fila >= tabmov.rows()) return;
  const long long nit = tabmov.value(fila, 4).toInt64();
  // Starts as the answer for a third party that is not found. A row replaces it with the first
  // check that fails, in the order class, location, postal zone, or clears it; an empty message is
  // the only way on to the generation.
  std::string mensaje = "** No existe el tercero en el maestro **";
  try {
    data::Recordset rs(conexion_,
                       "SELECT TER_CLASE_NIT, TER_PAIS, TER_DEPTO, TER_MUNI, TER_ZP FROM "
                       "mae_terceros WHERE TER_NIT = ?",
                       {nit});
    if (!rs.eof()) {
      // Each value as far as its field holds it: country 2, department and
      // municipality 3, postal zone 8 characters.
      auto blanco = [](const std::string& t, std::size_t ancho) {
        // An empty value counts as blank, and so does one whose only content lies beyond the
        // width: "  9" as a country is cut to two blanks.
        return t.substr(0, ancho).find_first_not_of(' ') == std::string::npos;
      };
      if (sinBlancosFinales(rs["TER_CLASE_NIT"].str()) != "31")
        mensaje =
            "** El tipo de tercero adminitido es 31 (NIT.) Corríjalo en el maestro de terceros; "
            "verifique el DV **";
      else if (blanco(rs["TER_PAIS"].str(), 2) || blanco(rs["TER_DEPTO"].str(), 3) ||
               blanco(rs["TER_MUNI"].str(), 3))
        mensaje =
            "** Verifique los campos Pais, Departamento y/o Muicipio en el maestro de terceros **";
      else if (blanco(rs["TER_ZP"].str(), 8))
        mensaje = "** Debe asignar una Zona Postal al tercero **";
      else
        mensaje.clear();
    }
    if (!mensaje.empty()) {
      msgBox(mensaje, "TeskalERP - Valida tercero beneficiario", mb::kCritical);
      return;
    }
    // The CUDS is hashed with the software PIN, opened here and handed over
    // (common/fe/pin.h); the document and the voucher's mark in one unit.
    const auto empresa = static_cast<long long>(linkageEmpresa().codigo.value());
    const std::string pin = common::fe::pinSoftware(conexion_, empresa);
    long long feId = 0;
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      data::Recordset fe(
          conexion_, "CALL sp_fe_genxmlds(?, ?, ?, '05', 'N', 0, @?)",
          {empresa, static_cast<long long>(anio), tabmov.value(fila, 7).toInt64(), pin});
      // An answer without rows gives 0, which leaves the voucher without a document in the grid
      // and the menu still on offer.
      feId = fe.eof() ? 0 : fe["fe_id"].int64();
    });
    // Reached only after the unit has ended without an exception, so a failure leaves the cell as
    // it was. From here on a positive id makes esElectronico() refuse void, delete and change.
    tabmov.setValue(fila, 10, Decimal(feId));
  } catch (const data::DbError& e) {
    common::reportDbError("GENERAR-DOCUMENTO-FE", e);
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), "TeskalERP - Documento soporte electrónico", mb::kCritical);
  }
}

}  // namespace teskal::treasury
