// The invoice's customer: the check of the id with the offer to create a
// missing third party, the customer's data and defaults, its branches, price
// policies, promissory note and credit quota, and the invoice's payments
// emptied when the customer is replaced.
#include <cstdio>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "sales/documento/captura_ventas.h"
#include "sales/factura/frmfactura.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTituloCampo = "Teskal - Valida Campo Registro";
const Decimal kSinCupo = Decimal::fromString("99999999999999");

using common::enBlanco;

}  // namespace

void FRMFACTURA::VALIDA_TERCERO() {
  if (st.campo != "TER") return;
  // An empty box is id zero, looked up like any other: no third party has it,
  // so leaving the box empty offers to create one.
  const long long nit = text("TxtIDCliente").value().abs().toInt64();
  records::Digits<18> id;
  id = nit;
  TERCERO_VAL_T cliente;
  cliente.pide_vendedor = "N";
  records::Text<1> valido("S");
  VALTER(records::Text<3>("MOV"), conexionAdo().texto, id, cliente, valido, st.mensaje);
  if (valido == "N" && msgBox("** No Existe el Tercero ** Desea crearlo ?", kTituloCampo,
                              mb::kYesNo | mb::kQuestion) == mb::kYes) {
    variablesAEnviar().assign(std::string(VARIABLES_A_ENVIAR_T::width(), ' '));
    common::callForm(*this, "PARTYFORM", "PARTYFORM.dll");
  } else if (valido == "D") {
    // The invoice asks it as a question; the travel invoice only tells it.
    msgBox(st.mensaje.trimmed(), kTituloCampo,
           viajes() ? mb::kCritical : mb::kYesNo | mb::kQuestion);
  }
  // The id stays in the box, checked again when the user leaves it; the
  // customer shown before stays shown, but is not the one the id names.
  if (valido == "N" || valido == "D") {
    text("TxtIDCliente").setFocus();
    return;
  }

  st.cliente = cliente;
  st.clienteValidado = nit;
  label("LblNomProvee").setCaption(cliente.TER_NOMBRE.trimmed());
  label("LblDIRTEXT").setCaption(cliente.TER_DIR.trimmed());
  label("LblTELTEXT").setCaption(cliente.TER_TEL.trimmed());
  label("LblCIUTEXT").setCaption(cliente.mun_nombre.trimmed());
  if (!viajes()) label("Lblemail").setCaption(cliente.TER_EMAIL.trimmed());
  if (enBlanco(text("txtSuc").text())) text("txtSuc").setText(cliente.TER_SUC.trimmed());
  if (enBlanco(text("txtVen").text()))
    text("txtVen").setText(std::to_string(cliente.TER_VENDEDOR.value()));
  label("LblLpNum").setCaption(std::to_string(cliente.TER_LPRECIO.value()));
  text("TxtAgRet").setText(std::to_string(cliente.TER_AGENTE_RETENEDOR.value()));
  label("LblDias").setCaption(std::to_string(cliente.TER_DIAS_CREDITO.value()));
  if (enBlanco(text("Txtzon").text())) {
    text("Txtzon").setText(cliente.TER_ZON.trimmed());
    // The invoice keeps the customer's zone; the travel invoice only offers it.
    if (!viajes()) text("Txtzon").setEnabled(cliente.TER_ZON.isBlank());
  }
  VALIDA_CLI_ANTICIPOS();
  label("LblCliAnt").setVisible(st.anticipos);
  const bool politica = cliente.ter_usa_pol.value() == 1;
  // Each step's failure is told, a server warning whose code is 1 and a
  // missing table without a word, and the next step follows; a failure of
  // the data access itself ends the check.
  const auto paso = [this](auto&& hacer) {
    try {
      hacer();
      return true;
    } catch (const data::DbError& e) {
      common::reportDbError(
          common::DbErrorReport{.passOverCode1 = true, .silentMissingTable = true}, st.metodo, e);
      return !e.isClientKind();
    }
  };
  if (!paso([&] { VALIDA_CLI_SUCURSALES(); })) return;
  for (const char* n : {"LblPol", "CboPol", "LblDiasPol", "TxtDiasPol"})
    control(n).setVisible(politica);
  if (politica && !paso([&] { cargarPoliticas(cliente.ter_cod_pol.trimmed()); })) return;
  // The travel invoice's check ends with the customer's lists; the work
  // header still takes what the check filled in (the save reads its zone
  // there). Its payments stay as they were typed, unless one crosses an
  // advance: that advance is the former customer's, and the save would cross
  // it under this one, leaving the former's open.
  if (viajes()) {
    REESCRIBIR_CABEZA();
    const Grid& pago = grid("VSFPago");
    for (int r = 1; r < pago.rows(); ++r)
      if (common::recortar(pago.textMatrix(r, 0).substr(0, 10)) == "Anticipo") {
        pagosDeOtroCliente(nit);
        break;
      }
    return;
  }
  if (!paso([&] { mostrarPagare(nit); })) return;

  // A quota of zero or less is none. The figures are cleared before the call,
  // so a failed or empty answer leaves nothing available on credit.
  st.cupo = cliente.TER_CUPO_LOCAL.value() > 0;
  if (st.cupo) {
    st.disponible = Decimal();
    st.vencidas = Decimal();
    const bool sigue = paso([&] {
      st.metodo = "CONSULTA-SALDOCUPO";
      data::Recordset rs(conexion_, "CALL sp_consulta_saldocupo(?, ?)",
                         {static_cast<long long>(linkageEmpresa().codigo.value()), nit});
      for (; !rs.eof(); rs.moveNext()) {
        st.disponible = rs["disponible"].decimal().truncate(0);
        st.vencidas = rs["out_vencidas"].decimal().truncate(0);
      }
    });
    if (!sigue) return;
  } else {
    st.disponible = kSinCupo;
    st.vencidas = Decimal();
  }
  text("LblCupoDisp").setValue(st.disponible);

  REESCRIBIR_CABEZA();
  pagosDeOtroCliente(nit);
}

void FRMFACTURA::pagosDeOtroCliente(long long nit) {
  if (nit == st.clienteFoco || st.clienteFoco == 0) return;
  grid("VSFPago").setRows(1);
  grid("VSFPago").setRows(2);
  TOTALIZAR_COMPROBANTE();
}

// The customer has advances when it has open documents on the first advance
// account of the document year (a cash receipt's "ANTIC" lines); without an
// advance account the account asked for is blank and none come back.
void FRMFACTURA::VALIDA_CLI_ANTICIPOS() {
  st.metodo = "VALIDA-CLI-ANTICIPOS";
  st.anticipos = false;
  std::string cuenta(20, ' ');
  if (!st.cuentasAnticipo.empty()) cuenta = common::posiciones(st.cuentasAnticipo.front(), 61, 20);
  try {
    data::Recordset rs(conexion_, "CALL sp_consulta_terdoc(?, ?, ?, ?)",
                       {static_cast<long long>(linkageEmpresa().codigo.value()),
                        text("TXTANO").value().toInt64(), cuenta, st.clienteValidado});
    st.anticipos = !rs.eof();
  } catch (const data::DbError& e) {
    common::reportDbError(st.metodo, e);
  }
}

void FRMFACTURA::VALIDA_CLI_SUCURSALES() {
  st.metodo = "VALIDA-CLI-SUCURSALES";
  auto& cbo = combo("CboSucCli");
  cbo.clear();
  data::Recordset rs(conexion_,
                     "SELECT tsuc_cod, tsuc_nom FROM mae_terceros_suc WHERE ter_nit = ? "
                     "ORDER BY tsuc_nom",
                     {st.clienteValidado});
  // The branch's name in 100 places, then its code in 11 digits, where the
  // save reads it back.
  for (; !rs.eof(); rs.moveNext()) {
    char codigo[24];
    std::snprintf(codigo, sizeof codigo, "%011llu",
                  static_cast<unsigned long long>(rs["tsuc_cod"].int64()) % 100'000'000'000ULL);
    cbo.addItem(common::relleno(rs["tsuc_nom"].str(), 100) + codigo);
  }
  label("lblSucCli").setVisible(cbo.listCount() > 0);
  cbo.setVisible(cbo.listCount() > 0);
}

void FRMFACTURA::cargarPoliticas(const std::string& codigo) {
  st.metodo = "CARGAR-POLITICAS";
  captura::cargarPoliticas(combo("CboPol"), conexion_, codigo);
}

void FRMFACTURA::mostrarPagare(long long nit) {
  st.metodo = "CONSULTA-PAGARE";
  data::Recordset rs(conexion_, "SELECT ter_pagare FROM mae_terceros WHERE TER_NIT = ?", {nit});
  for (; !rs.eof(); rs.moveNext()) {
    const std::string pagare = rs["ter_pagare"].str(30);
    auto& l = label("LblCliPagare");
    if (enBlanco(pagare)) {
      l.setVisible(false);
    } else {
      l.setCaption("P-" + pagare);
      l.setVisible(true);
    }
  }
}

}  // namespace teskal::sales
