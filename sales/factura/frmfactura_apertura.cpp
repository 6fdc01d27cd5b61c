// Opening and closing of the invoice capture: the form connection and its
// keep-alive, the working date, the user's branch, the voucher types, banks
// and payment accounts; on closing the capture's work rows are dropped.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "common/forms/db_error_message.h"
#include "common/records/capture_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/factura/frmfactura.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr int kKeepAliveMs = 2000;

// The code of an account cut to its significant length: the sum of the level
// digit counts in puc_desc (none when they add up to 0).
std::string codigoSignificativo(const std::string& codigo, const std::string& desc) {
  std::size_t largo = 0;
  for (char c : desc)
    if (c >= '0' && c <= '9') largo += static_cast<std::size_t>(c - '0');
  return codigo.substr(0, std::min(largo, codigo.size()));
}

}  // namespace

void FRMFACTURA::abrir() {
  if (const char* carpeta = std::getenv("ALLUSERSPROFILE")) st.todosUsuarios = carpeta;
  st.apertura = true;
  st.cargaMasiva = false;
  // The travel invoice closes when it cannot open (its connection or a list).
  if (!common::abrirConexion(*this, conexion_)) {
    if (viajes()) close();
    return;
  }
  keepAlive_.start(kKeepAliveMs);

  fijarFechaTrabajo();
  // The dialogs' records start from the document: delivery on its date at
  // 08:00, the surgery on its date, no patient. The travel invoice's take
  // the date as the browser handed it, a whole month's day 00 included.
  const std::string fechaRegistros = viajes() ? linkageFrmmovven().fecha.str() : st.fechaTrabajo;
  auto& entrega = lkEntregarA();
  entrega.clear();
  entrega.fecha = captura::conBarras(fechaRegistros);
  entrega.hora = "08:00";
  lkQuorvantis().datos =
      records::Text<202>(std::string(64, '0') + std::string(130, ' ') + fechaRegistros);
  st.redondeo = 1;
  lkPesoProducto().peso = Decimal(1);
  lkAnoCom().ano = st.fechaTrabajo.substr(0, 4);
  // The unit prices' home places, where the voucher type's precision puts
  // them back.
  st.casaValUni = text("TxtValUni").rect();
  st.casaValUni4 = text("TxtValUni4").rect();
  crearArchivoLineas();

  // The opening's reads in order, each named for the report of the one that
  // fails; a failure ends the opening there.
  using Lectura = std::pair<const char*, void (FRMFACTURA::*)()>;
  static constexpr Lectura kListas[] = {
      {"SACAR-SUCURSAL-USUARIO", &FRMFACTURA::SACAR_SUCURSAL_USUARIO},
      {"CARGAR-CBOCOM", &FRMFACTURA::CARGAR_CBOCOM},
      {"CARGAR-BCOREC", &FRMFACTURA::CARGAR_BCOREC}};
  static constexpr Lectura kCuentas[] = {{"SACAR-CUENTAS", &FRMFACTURA::SACAR_CUENTAS},
                                         {"SACAR-TIPOS-CONTADO", &FRMFACTURA::SACAR_TIPOS_CONTADO},
                                         {"SACAR-DATOS-CREE", &FRMFACTURA::SACAR_DATOS_CREE}};
  try {
    for (const auto& [metodo, lectura] : kListas) {
      st.metodo = metodo;
      (this->*lectura)();
    }
    if (linkageFrmmovven().modo == "N") {
      linkageFrmmovven().id = 0;
      combo("CboCom").setFocus();
    }
    const std::string tipo = linkageEmpresa().tipo.trimmed();
    button("CMDQUORVANTIS").setVisible(tipo == "Quorvantis");
    button("CMDZELQUOR").setVisible(tipo == "zelquor");
    // The principals come before the accounts and the payment lists.
    if (viajes() && tipo == "zaraveva") {
      st.metodo = "CARGAR-MANDANTES";
      CARGAR_MANDANTES();
    }
    for (const auto& [metodo, lectura] : kCuentas) {
      st.metodo = metodo;
      (this->*lectura)();
    }
  } catch (const data::DbError& e) {
    common::reportDbError(st.metodo, e);
    // The opening flag still goes back: left on, every later change of type
    // would skip the check of its numbering resolution.
    st.apertura = false;
    if (viajes()) close();
    return;
  }
  datosFinanciado().clear();
  st.apertura = false;
}

// The browser's working date; a whole month's list (day 00) starts the
// document on the first of that month and leaves the day to type.
void FRMFACTURA::fijarFechaTrabajo() {
  std::string fecha = linkageFrmmovven().fecha.str();
  const bool mesEntero = fecha.substr(6, 2) == "00";
  if (mesEntero) fecha.replace(6, 2, "01");
  st.fechaTrabajo = fecha;
  st.corteSaldo.clear();
  st.fechaNavegador = fecha;
  // The travel invoice gives the boxes the numbers (April shows 4).
  const auto parte = [&](int desde, int ancho) {
    const std::string p = fecha.substr(desde, ancho);
    return viajes() ? std::to_string(std::atoi(p.c_str())) : p;
  };
  text("TXTANO").setText(parte(0, 4));
  text("TXTMES").setText(parte(4, 2));
  text("TXTDIA").setText(parte(6, 2));
  // A day the browser gives is kept: drawn like a label, out of the tab order.
  if (!mesEntero) {
    auto& dia = text("TXTDIA");
    dia.setReadOnly(true);
    dia.setTabStop(false);
    dia.setTransparent(true);
    dia.setForeColor(text("TXTANO").foreColor());
  }
  text("TxtDate").setText(fecha.substr(0, 4) + "/" + fecha.substr(4, 2) + "/" + fecha.substr(6, 2));
}

void FRMFACTURA::SACAR_SUCURSAL_USUARIO() {
  std::string sucursal;
  {
    data::Recordset rs(conexion_, "SELECT suc FROM usuarios WHERE id = ?",
                       {linkageUsuario().usuario.trimmed()});
    if (!rs.eof()) sucursal = rs["suc"].str();
  }
  // The user's default branch, else the user's own branch. The invoice
  // imposes a default branch; the travel invoice only offers it.
  const auto& defecto = linkageDefaultInv();
  auto& caja = text("txtSuc");
  caja.setText(defecto.sucursal.isBlank() ? common::sinBlancosFinales(sucursal)
                                          : defecto.sucursal.trimmed());
  caja.setEnabled(viajes() || defecto.sucursal.isBlank());
  records::Text<5> codigo(caja.text().substr(0, 5));
  records::Text<1> valido("S");
  VALSUC(records::Text<3>("MOV"), conexionAdo().texto, linkageEmpresa().codigo, codigo, st.sucursal,
         valido, st.mensaje);
  // The answer is not examined: an unknown branch is told when its box is
  // checked or the invoice is saved.
  st.centro = st.sucursal.centro.trimmed();
}

// The payment accounts of the document year, each entry the account's name in
// 60 characters and its code; the first entry of a list is its default.
void FRMFACTURA::SACAR_CUENTAS() {
  const long long empresa = static_cast<long long>(linkageEmpresa().codigo.value());
  const long long anio = text("TXTANO").value().toInt64();
  std::string primerCodigo;  // the stored code of the list's first account
  auto cuentas = [&](const char* condicion) {
    std::vector<std::string> lista;
    primerCodigo.clear();
    data::Recordset rs(
        conexion_,
        std::string("SELECT puc_cod, puc_desc, puc_nom FROM mae_puc WHERE empresa = ? "
                    "AND puc_ano = ? AND ") +
            condicion + " AND puc_tipo_fpago = 1 AND puc_ma = 'aux' ORDER BY puc_cod",
        {empresa, anio});
    for (; !rs.eof(); rs.moveNext()) {
      if (lista.empty()) primerCodigo = rs["puc_cod"].str();
      std::string entrada = rs["puc_nom"].str(60);
      entrada += codigoSignificativo(rs["puc_cod"].str(), rs["puc_desc"].str());
      lista.push_back(std::move(entrada));
    }
    return lista;
  };
  auto primera = [&](const char* marca) {
    data::Recordset rs(conexion_,
                       std::string("SELECT puc_cod, puc_desc FROM mae_puc WHERE empresa = ? AND "
                                   "puc_ano = ? AND ") +
                           marca + " = 1 AND puc_ma = 'aux' ORDER BY puc_cod LIMIT 1",
                       {empresa, anio});
    return rs.eof() ? std::string()
                    : codigoSignificativo(rs["puc_cod"].str(), rs["puc_desc"].str());
  };
  text("TxtCtaInt").setText(primera("puc_tipo_interes"));
  text("TxtCtaDesc").setText(primera("puc_tipo_desc"));
  // The invoice's cash rows also take the banks; the travel invoice's, cash
  // and receivables only.
  st.cuentasCaja =
      cuentas(viajes() ? "(puc_tipo_caja = 1 OR puc_tipo_cxc = 1)"
                       : "(puc_tipo_caja = 1 OR puc_tipo_cxc = 1 OR puc_tipo_banco = 1)");
  st.tipoContado.clear();
  // The first account's stored code decides, not the part of it shown.
  if (!st.cuentasCaja.empty())
    st.tipoContado = primerCodigo.starts_with("13") ? "0" : "(01) Efectivo";
  st.cuentasCxc = cuentas("puc_tipo_cxc = 1 AND puc_tipo_antc <> 1");
  st.cuentasAnticipo = cuentas("puc_tipo_antc = 1");
  if (st.cuentasAnticipo.empty()) grid("VSFPago").setColComboList(0, "Contado|Crédito");
}

// The payment types of cash rows, by their code: "(" + the code in
// two digits + ") " + the name in 20 characters.
void FRMFACTURA::SACAR_TIPOS_CONTADO() {
  st.tiposPago.clear();
  data::Recordset rs(conexion_,
                     "SELECT tpago_id, tpago_nombre FROM ref_tipo_pago ORDER BY tpago_id");
  for (; !rs.eof(); rs.moveNext()) {
    char codigo[8];
    std::snprintf(codigo, sizeof codigo, "(%02d) ", static_cast<int>(rs["tpago_id"].int64() % 100));
    st.tiposPago.push_back(codigo + rs["tpago_nombre"].str(20));
  }
}

// The accounts and rate of the company's special self-withholding, read by
// the lines' accounting preview.
void FRMFACTURA::SACAR_DATOS_CREE() {
  st.cree = {};
  const long long empresa = static_cast<long long>(linkageEmpresa().codigo.value());
  const long long anio = std::stoll(st.fechaTrabajo.substr(0, 4));
  {
    data::Recordset rs(conexion_, "CALL sp_datos_cree(?, ?, 0, 1)", {empresa, anio});
    if (!rs.eof()) {
      st.cree.cuenta1 = rs["puc_cod"].str();
      st.cree.tarifa = rs["tarifa"].decimal();
    }
  }
  data::Recordset rs(conexion_, "CALL sp_datos_cree(?, ?, 0, 2)", {empresa, anio});
  if (!rs.eof()) st.cree.cuenta2 = rs["puc_cod"].str();
}

void FRMFACTURA::cerrar() {
  ELIMINAR_TEMPORAL();
  conexion_.close();
  keepAlive_.stop();
}

// The capture's header; its lines, serials, lots and project rows go with it.
void FRMFACTURA::ELIMINAR_TEMPORAL() {
  if (!conexion_.isOpen()) return;
  try {
    conexion_.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {tmpId()});
  } catch (const data::DbError& e) {
    common::reportDbError("ELIMINAR-TEMPORAL", e);
  }
}

}  // namespace teskal::sales
