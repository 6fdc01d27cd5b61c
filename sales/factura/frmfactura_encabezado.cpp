// The invoice header: the voucher-type list and the chosen type's options,
// the header field checks with their defaults, the master search and the
// capture's header row.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/comprobante/comprobante_capturado.h"
#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/calendario.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"
#include "sales/documento/captura_ventas.h"
#include "sales/factura/frmfactura.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTituloCampo = "Teskal - Valida Campo Registro";
constexpr int kLargoEntrada = 249;

using common::sinBlancosFinales;

using common::enBlanco;

int digito(const std::string& entrada, std::size_t pos1) {
  const char c = pos1 <= entrada.size() ? entrada[pos1 - 1] : '0';
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

// The hidden part of CboCom's item for one voucher type: the type's code, bar
// and name, then its options at fixed positions behind them. The item shows
// only its first 68 characters (code, bar, name).
std::string entradaComprobante(const FRMFACTURA::OpcionesComprobante& o) {
  std::string e(kLargoEntrada, ' ');
  auto poner = [&e](std::size_t pos1, std::size_t largo, const std::string& texto) {
    for (std::size_t i = 0; i < largo; ++i) e[pos1 - 1 + i] = i < texto.size() ? texto[i] : ' ';
  };
  poner(1, 5, o.codigo);
  poner(7, 1, "|");
  poner(9, 60, o.nombre);
  const int digitos[][2] = {{70, o.controla}, {72, o.suc},     {73, o.cen},     {74, o.proy},
                            {75, o.liqret},   {76, o.desc},    {77, o.costo},   {78, o.decimales},
                            {79, o.kwx},      {91, o.directa}, {100, o.ivainc}, {101, o.siiva},
                            {102, o.siinc},   {103, o.selimp}};
  for (const auto& [pos, valor] : digitos) poner(pos, 1, std::to_string(valor % 10));
  // The width in twips keeps 8 whole digits and 2 decimals, cut.
  const std::int64_t centesimas = o.ancho.mul(Decimal(144000), 0).toInt64() % 10000000000LL;
  char ancho[16];
  std::snprintf(ancho, sizeof ancho, "%08lld.%02lld", static_cast<long long>(centesimas / 100),
                static_cast<long long>(centesimas % 100));
  poner(80, 11, ancho);
  poner(150, 100, o.cltec);
  return e;
}

FRMFACTURA::OpcionesComprobante opcionesDe(const std::string& entrada) {
  FRMFACTURA::OpcionesComprobante o;
  std::string e = entrada;
  e.resize(kLargoEntrada, ' ');
  o.codigo = sinBlancosFinales(e.substr(0, 5));
  o.nombre = sinBlancosFinales(e.substr(8, 60));
  o.controla = digito(e, 70);
  o.suc = digito(e, 72);
  o.cen = digito(e, 73);
  o.proy = digito(e, 74);
  o.liqret = digito(e, 75);
  o.desc = digito(e, 76);
  o.costo = digito(e, 77);
  o.decimales = digito(e, 78);
  o.kwx = digito(e, 79);
  if (const auto ancho = Decimal::parse(e.substr(79, 11))) o.ancho = ancho->div(Decimal(1440), 2);
  o.directa = digito(e, 91);
  o.ivainc = digito(e, 100);
  o.siiva = digito(e, 101);
  o.siinc = digito(e, 102);
  o.selimp = digito(e, 103);
  o.cltec = sinBlancosFinales(e.substr(149, 100));
  return o;
}

}  // namespace

void FRMFACTURA::CARGAR_CBOCOM() {
  auto& cbo = combo("CboCom");
  cbo.clear();
  const std::string sucursal = st.sucursal.suc_fac.trimmed();
  int elegida = 0;
  data::Recordset rs;
  common::cabecera::leerTipos(
      rs, conexion_,
      "com_cod, com_nom, com_controla, com_suc, com_cen, com_proy, com_fac_liqret, com_fac_desc, "
      "com_fac_costo, com_fac_decimales, com_use_kwx, com_kwx_ancho, com_fac_directa, "
      "com_fac_ivainc, com_fac_siiva, com_fac_selimp, com_fac_siinc, com_fe_cltec",
      "com_fac = 1");
  for (; !rs.eof(); rs.moveNext()) {
    OpcionesComprobante o;
    const std::string codigo = sinBlancosFinales(rs["com_cod"].str());
    o.codigo = codigo.substr(0, 5);
    o.nombre = rs["com_nom"].str();
    o.controla = static_cast<int>(rs["com_controla"].int64());
    o.suc = static_cast<int>(rs["com_suc"].int64() % 10);
    o.cen = static_cast<int>(rs["com_cen"].int64() % 10);
    o.proy = static_cast<int>(rs["com_proy"].int64() % 10);
    o.liqret = static_cast<int>(rs["com_fac_liqret"].int64());
    o.desc = static_cast<int>(rs["com_fac_desc"].int64());
    o.costo = static_cast<int>(rs["com_fac_costo"].int64());
    o.decimales = static_cast<int>(rs["com_fac_decimales"].int64());
    o.kwx = static_cast<int>(rs["com_use_kwx"].int64());
    o.ancho = rs["com_kwx_ancho"].decimal();
    o.directa = static_cast<int>(rs["com_fac_directa"].int64());
    o.ivainc = static_cast<int>(rs["com_fac_ivainc"].int64());
    o.siiva = static_cast<int>(rs["com_fac_siiva"].int64());
    o.selimp = static_cast<int>(rs["com_fac_selimp"].int64());
    o.siinc = static_cast<int>(rs["com_fac_siinc"].int64());
    o.cltec = rs["com_fe_cltec"].str();
    const std::string entrada = entradaComprobante(o);
    // A sorted list (the travel invoice's) places the item by its text.
    const int at = cbo.addNamed(
        records::Text<5>(o.codigo).str() + " | " + records::Text<60>(o.nombre).trimmed(), entrada);
    // The whole code is compared: a longer one never matches the branch's.
    if (!sucursal.empty() && codigo == sucursal) elegida = at + 1;
  }
  if (cbo.listCount() > 0) cbo.setListIndex((elegida > 0 ? elegida : 1) - 1);
}

void FRMFACTURA::CARGAR_BCOREC() {
  auto& cbo = combo("CboBco");
  cbo.clear();
  data::Recordset rs(conexion_,
                     "SELECT puc_nom FROM mae_puc WHERE empresa = ? AND puc_ano = ? "
                     "AND puc_tipo_banco = 1 AND puc_tipo_bancorec = 1 ORDER BY puc_nom",
                     {static_cast<long long>(linkageEmpresa().codigo.value()),
                      std::stoll(st.fechaTrabajo.substr(0, 4))});
  // Each name an item of 100 characters, blank-filled.
  for (; !rs.eof(); rs.moveNext()) cbo.addItem(records::Text<100>(rs["puc_nom"].str()).str());
  if (cbo.listCount() > 0) cbo.setListIndex(0);
}

// CboCom.Change: the chosen entry's options applied to the form.
void FRMFACTURA::cambiarComprobante() {
  auto& cbo = combo("CboCom");
  if (cbo.listIndex() < 0) return;
  const OpcionesComprobante o = opcionesDe(cbo.selectedCode());
  st.comprobante = o;
  st.electronica = !o.cltec.empty();
  const bool numera = o.controla != 0;
  label("LBL-NUM").setEnabled(!numera);
  text("TxtNum").setEnabled(!numera);
  if (numera) text("TxtNum").setText({});
  check("ChkNumAuto").setValue(numera ? 1 : 0);
  check("ChkLiqR").setValue(o.liqret == 1 ? 1 : 0);
  for (const char* n : {"optiva", "optinc", "cuaiva", "cuainc"})
    control(n).setVisible(o.selimp == 1);
  check("ChkExcluido").setValue(o.ivainc == 1 && o.siinc == 1 ? 1 : 0);
  text("txtkwx1").setText(std::to_string(o.kwx));
  text("txtkwx2").setValue(o.ancho.mul(Decimal(1440), 2));  // in twips, as the entry holds it
  const bool cuatro = o.decimales == 1;
  // Four decimals: each box takes the other's home place (remembered once
  // the opening has begun).
  if (st.casaValUni.width > 0) {
    text("TxtValUni").setRect(cuatro ? st.casaValUni4 : st.casaValUni);
    text("TxtValUni4").setRect(cuatro ? st.casaValUni : st.casaValUni4);
  }
  text("TxtValUni4").setVisible(cuatro);
  text("TxtValUni4").setEnabled(cuatro);
  text("TxtValUni").setVisible(!cuatro);
  text("TxtValUni").setEnabled(!cuatro);
  grid("TABMOV").setColFormat(7, cuatro ? "#,###.0000" : "#,###.00");
  text("TxtProy").setEnabled(o.proy == 1);
  text("TxtPorDesc").setEnabled(o.desc == 1);
  text("TxtValDesc").setEnabled(o.desc == 1);
  // A box the type closes is drawn transparent, one it opens opaque.
  for (const char* n : {"TxtNum", "TxtProy", "TxtPorDesc", "TxtValDesc"})
    text(n).setTransparent(!text(n).enabled());
  if (o.directa == 1) {
    // A type that blocks direct entry takes the line buttons away; a later
    // choice does not give them back (in the travel invoice too).
    for (const char* n : {"CMDADD", "CMDMOD", "CMDRET"}) button(n).setEnabled(false);
  }
  if (st.apertura) return;
  revisarResolucion();
  // The travel invoice stops at the resolution check.
  if (!viajes()) REESCRIBIR_CABEZA();
}

// "Contratos Excluidos de IVA": the products entered from now on carry no VAT
// and keep their consumption tax; unticked, the chosen type's own flags.
void FRMFACTURA::contratosExcluidos() {
  if (check("ChkExcluido").value() == 1) {
    st.comprobante.ivainc = 1;
    st.comprobante.siiva = 0;
    st.comprobante.siinc = 1;
    return;
  }
  const auto& cbo = combo("CboCom");
  if (cbo.listIndex() < 0) return;
  const OpcionesComprobante o = opcionesDe(cbo.selectedCode());
  st.comprobante.ivainc = o.ivainc;
  st.comprobante.siiva = o.siiva;
  st.comprobante.siinc = o.siinc;
}

// The numbering resolution of the voucher type only warns.
void FRMFACTURA::revisarResolucion() {
  try {
    data::Recordset rs(
        conexion_, "CALL sp_consulta_resolfac(?, ?)",
        {static_cast<long long>(linkageEmpresa().codigo.value()), st.comprobante.codigo});
    if (!rs.eof() && rs["valida_status"].str().substr(0, 1) == "1")
      msgBox(rs["valida_mensaje"].str(), "Teskal - Valida resolución DIAN", mb::kExclamation);
  } catch (const data::DbError& e) {
    common::reportDbError("CONSULTA-RESOLUCION", e);
  }
}

void FRMFACTURA::validarComprobanteElegido() {
  const auto& cbo = combo("CboCom");
  common::exigirComprobante(*this, cbo.listIndex() >= 0 && !enBlanco(cbo.list(cbo.listIndex())));
}

// Only a blank number is refused as it is left; a number already taken is
// the save's to refuse.
void FRMFACTURA::validarNumero() {
  const std::string numero = text("TxtNum").text().substr(0, 18);
  if (text("TxtNum").enabled() && enBlanco(numero)) {
    msgBox("** Debe dar un número de comprobante **", "Teskal - Valida Comprobante", mb::kCritical);
    text("TxtNum").setFocus();
    return;
  }
  // The travel invoice's work header keeps the number it was written with:
  // its number box is locked once that header exists.
  if (!viajes()) REESCRIBIR_CABEZA();
}

void FRMFACTURA::validarDia() {
  const long long anio = text("TXTANO").value().toInt64();
  const long long mes = text("TXTMES").value().toInt64();
  const long long dia = text("TXTDIA").value().toInt64();
  const bool mesValido = mes >= 1 && mes <= 12;
  const int maximo = common::diasDelMes(anio, mes);
  // The document date takes the boxes before the check, and keeps them when
  // the day is refused.
  char fecha[16];
  std::snprintf(fecha, sizeof fecha, "%04lld%02lld%02lld", anio % 10000, mes % 100, dia % 100);
  st.fechaTrabajo = fecha;
  st.corteSaldo.clear();
  // Only the day is checked against its month's length, whatever the year.
  if (!mesValido || dia < 1 || dia > maximo) {
    msgBox("Día fuera del rango permitido", "Teskal - Valida Campos Registro", mb::kCritical);
    text("TXTDIA").setFocus();
    return;
  }
  // The travel invoice's day check only checks: its lines read the date
  // boxes themselves, and its work header, whose date its save takes, keeps
  // the date of its first line, as its payment rows keep the due dates they
  // were given.
  if (viajes()) return;
  const std::string& f = st.fechaTrabajo;
  text("TxtDate").setText(f.substr(0, 4) + "/" + f.substr(4, 2) + "/" + f.substr(6, 2));
  REESCRIBIR_CABEZA();
}

void FRMFACTURA::focoEncabezado(const char* codigo) {
  st.campo = codigo;
  label("LblRow").setCaption({});
  const std::string c = codigo;
  const auto& defecto = linkageDefaultInv();
  // The branch box shows the default branch whatever it holds: a user with
  // one always works in that branch.
  if (c == "SUC" && !defecto.sucursal.isBlank()) {
    text("txtSuc").setText(defecto.sucursal.trimmed());
  } else if (c == "VEN" && defecto.nit.value() > 0 && enBlanco(text("txtVen").text())) {
    text("txtVen").setText(std::to_string(defecto.nit.value()));
  } else if (c == "ZON" && !defecto.otro.isBlank() && enBlanco(text("Txtzon").text())) {
    text("Txtzon").setText(defecto.otro.trimmed());
  } else if (c == "TER") {
    st.clienteFoco = text("TxtIDCliente").value().abs().toInt64();
  }
}

void FRMFACTURA::VALIDA_SUCURSAL() {
  if (st.campo != "SUC") return;
  records::Text<5> codigo(text("txtSuc").text().substr(0, 5));
  records::Text<1> valido("S");
  SUCURSAL_VAL_T sucursal;
  VALSUC(records::Text<3>("MOV"), conexionAdo().texto, linkageEmpresa().codigo, codigo, sucursal,
         valido, st.mensaje);
  if (valido == "N") {
    msgBox(st.mensaje.trimmed(), kTituloCampo, mb::kCritical);
    text("txtSuc").setFocus();
    return;
  }
  st.sucursal = sucursal;
  st.bodegaOfrecida = sucursal.bodega.value();
  st.centro = sucursal.centro.trimmed();
  label("LblNomSuc").setCaption(sucursal.nombre.trimmed());
  if (text("txtVen").value().toInt64() == 0)
    text("txtVen").setText(std::to_string(sucursal.vendedor.value()));
  if (enBlanco(text("Txtzon").text())) text("Txtzon").setText(sucursal.zona.trimmed());
  if (std::atoi(label("LblLpNum").caption().c_str()) == 0)
    label("LblLpNum").setCaption(std::to_string(sucursal.lp.value()));
  REESCRIBIR_CABEZA();
}

void FRMFACTURA::VALIDA_VENDEDOR() {
  if (st.campo != "VEN") return;
  records::Digits<18> nit;
  nit = text("txtVen").value().abs().toInt64();
  records::Text<1> valido("S");
  VENDEDOR_VAL_T vendedor;
  VALVEN(records::Text<3>("MOV"), conexionAdo().texto, nit, vendedor, valido, st.mensaje);
  if (valido == "N") {
    msgBox(st.mensaje.trimmed(), kTituloCampo, mb::kCritical);
    text("txtVen").setFocus();
    return;
  }
  label("LblNomVen").setCaption(vendedor.TER_NOMBRE.trimmed());
  REESCRIBIR_CABEZA();
}

void FRMFACTURA::VALIDA_ZONA() {
  if (st.campo != "ZON") return;
  records::Text<5> codigo(text("Txtzon").text().substr(0, 5));
  records::Text<1> valido("S");
  ZONA_VAL_T zona;
  VALZON(records::Text<3>("MOV"), conexionAdo().texto, linkageEmpresa().codigo, codigo, zona,
         valido, st.mensaje);
  if (valido == "N") {
    msgBox(st.mensaje.trimmed(), kTituloCampo, mb::kCritical);
    text("Txtzon").setFocus();
    return;
  }
  label("LblNomZon").setCaption(zona.nombre.trimmed());
  if (std::atoi(label("LblLpNum").caption().c_str()) == 0)
    label("LblLpNum").setCaption(std::to_string(st.sucursal.lp.value()));
  REESCRIBIR_CABEZA();
}

// F7: the master of the current field searched, its answer put into it as
// the shared answer record holds it: a search closed without a pick gives
// the box the last pick of any search made in the program.
void FRMFACTURA::buscarMaestro() {
  static constexpr captura::Busqueda kBusquedas[] = {
      {"TER", "TxtIDCliente", "LblNomProvee"}, {"ART", "TxtCod", "LblNomArt"},
      {"BOD", "TxtBod", "LblNomBod"},          {"SUC", "txtSuc", "LblNomSuc"},
      {"VEN", "txtVen", "LblNomVen"},          {"PROY", "TxtProy", "LblNomProy"},
      {"ZON", "Txtzon", "LblNomZon"}};
  const captura::Busqueda* b = nullptr;
  for (const auto& k : kBusquedas)
    if (st.campo == k.campo) b = &k;
  if (!b) return;
  const std::string codigo = st.campo;
  // A warehouse is searched among those of the line's product; the product's
  // search starts from what its box holds (kept by its Change), the others'
  // from their box. The invoice's warehouse search keeps the text it had;
  // the travel invoice's starts from its warehouse box.
  auto& entrada = seekformEntrada();
  entrada.tipo = codigo == "BOD" ? "BDS" : codigo;
  entrada.ano = text("TXTANO").text().substr(0, 4);
  if (!viajes()) anoDelDocumento();
  if (codigo == "BOD") seekformEntradaOd().producto = text("TxtCod").text().substr(0, 20);
  if (codigo != "ART" && (codigo != "BOD" || viajes()))
    lkTextoCadena().texto = text(b->caja).text();
  // Only the answer is taken: the box is checked when it is confirmed or left.
  captura::buscarMaestro(*this, st.campo, *b, captura::Respuesta::Guardada);
}

// The document date takes the year of TXTANO, as the search's does. A 29
// February in a year without one becomes the 28th: the date stays a day of
// that year, and the day box keeps what was typed for its own check.
void FRMFACTURA::anoDelDocumento() {
  st.fechaTrabajo =
      common::fechaConAno(st.fechaTrabajo, text("TXTANO").value().abs().truncate(0).toInt64());
}

namespace {

// The work header takes the date boxes as they stand (a month typed and its
// day not left again is the line's month); the travel invoice its whole
// number box and the customer box's whole number, the invoice 18 characters
// of the number and the customer last validated.
std::vector<data::Value> valoresCabeza(const FRMFACTURA& f) {
  const auto parte = [&](const char* caja, long long modulo) {
    return f.text(caja).value().abs().truncate(0).toInt64() % modulo;
  };
  char digitada[16];
  std::snprintf(digitada, sizeof digitada, "%04lld%02lld%02lld", parte("TXTANO", 10000),
                parte("TXTMES", 100), parte("TXTDIA", 100));
  const std::string fecha = digitada;
  const std::string numero = f.text("TxtNum").text();
  return {f.st.comprobante.codigo,
          sinBlancosFinales(f.viajes() ? numero : numero.substr(0, 18)),
          fecha.substr(0, 4) + "/" + fecha.substr(4, 2) + "/" + fecha.substr(6, 2),
          f.viajes() ? f.text("TxtIDCliente").value().abs().truncate(0).toInt64()
                     : f.st.clienteValidado,
          sinBlancosFinales(f.text("TxtConcepto").text()),
          sinBlancosFinales(f.text("txtSuc").text().substr(0, 5)),
          f.st.centro,
          sinBlancosFinales(f.text("TxtProy").text().substr(0, 5)),
          sinBlancosFinales(f.text("Txtzon").text().substr(0, 5)),
          f.text("txtVen").value().abs().toInt64()};
}

}  // namespace

long long FRMFACTURA::CREAR_CABEZA() {
  std::vector<data::Value> v{static_cast<long long>(linkageEmpresa().codigo.value()), "ven",
                             linkageUsuario().usuario.trimmed()};
  for (auto& x : valoresCabeza(*this)) v.push_back(std::move(x));
  conexion_.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, "
      "tmp_fecha, tmp_nit, tmp_conc, tmp_suc, tmp_cen, tmp_proy, tmp_zon, tmp_ven) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      v);
  return static_cast<long long>(conexion_.lastIdentity());
}

void FRMFACTURA::REESCRIBIR_CABEZA() {
  if (tmpId() == 0) return;
  std::vector<data::Value> v = valoresCabeza(*this);
  v.emplace_back(tmpId());
  try {
    conexion_.execute(
        "UPDATE tmp_cabeza SET tmp_comp = ?, tmp_numero = ?, tmp_fecha = ?, tmp_nit = ?, "
        "tmp_conc = ?, tmp_suc = ?, tmp_cen = ?, tmp_proy = ?, tmp_zon = ?, tmp_ven = ? "
        "WHERE tmp_id = ?",
        v);
  } catch (const data::DbError& e) {
    common::reportDbError("REESCRIBIR-CABEZA", data::DbError(e.kind(), e.number(), e.sqlState(),
                                                             e.status(), descripcionFalla(e)));
  }
}

}  // namespace teskal::sales
