// The travel delivery note's header: the customer and its delivery branches,
// the principals, the zone, seller, branch and project with the user's
// defaults, the master search, the delivery data, the work orders and the
// preview of a saved note.
#include <cstdio>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "common/text/calendario.h"
#include "common/text/text_routines.h"
#include "common/validacion/valter.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/remision/frmremisionav.h"

namespace teskal::sales {

using namespace forms;

// The principals, read once into the combo and the grid column's list.
void FRMREMISIONAV::CARGAR_MANDANTES() {
  captura::cargarMandantes(*this, conexion_, "cbomandante", "TABMOV", 26);
}

// The delivery branches of the customer of TxtIDCliente, by name; shown
// only when it has one.
void FRMREMISIONAV::VALIDA_CLI_SUCURSALES() {
  ComboBox& cbo = combo("CboSucCli");
  cbo.clear();
  const long long cliente = text("TxtIDCliente").value().abs().toInt64() % 100'000'000'000'000LL;
  data::Recordset rs(conexion_,
                     "SELECT tsuc_cod, tsuc_nom FROM mae_terceros_suc WHERE ter_nit = ? ORDER BY "
                     "tsuc_nom, tsuc_cod",
                     {cliente});
  // The name in 100 characters, then the branch's code, which the save
  // reads back from the chosen item's text.
  for (; !rs.eof(); rs.moveNext())
    cbo.addItem(
        itemSucursal(rs["tsuc_nom"].str(), static_cast<std::uint64_t>(rs["tsuc_cod"].int64())));
  const bool hay = cbo.listCount() > 0;
  label("lblSucCli").setVisible(hay);
  cbo.setVisible(hay);
}

// The customer checked by VALTER: its data shown and kept for the delivery,
// the empty header codes filled from it, its delivery branches listed and,
// when it buys under price policies, its policies offered. A missing one may
// be created in the third parties' form; a refused one keeps the branches
// listed before. Either way the id stays as typed and the focus goes back,
// so leaving the box again checks it anew.
void FRMREMISIONAV::VALIDA_TERCERO() {
  if (campo_ != "TER") return;
  records::Digits<18> nit;
  // An empty box is id 0, looked up like any other.
  nit = text("TxtIDCliente").value().abs().truncate(0);
  TERCERO_VAL_T t;
  t.pide_vendedor = "N";
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  VALTER(records::Text<3>("MOV"), conexionAdo().texto, nit, t, valido, mensaje);
  if (valido.str() == "N") {
    if (msgBox("** No Existe el Tercero ** Desea crearlo ?", common::cabecera::kTituloCampo,
               mb::kYesNo | mb::kQuestion) == mb::kYes) {
      variablesAEnviar().assign(std::string(VARIABLES_A_ENVIAR_T::width(), ' '));
      common::callForm(*this, "PARTYFORM", "PARTYFORM.dll");
    }
    text("TxtIDCliente").setFocus();
    return;
  }
  if (valido.str() == "D") {
    msgBox(mensaje.trimmed(), common::cabecera::kTituloCampo, mb::kYesNo | mb::kQuestion);
    text("TxtIDCliente").setFocus();
    return;
  }
  cliente_ = t;
  label("LblNomProvee").setCaption(t.TER_NOMBRE.trimmed());
  label("LblDIRTEXT").setCaption(t.TER_DIR.trimmed());
  label("LblTELTEXT").setCaption(t.TER_TEL.trimmed());
  label("LblCIUTEXT").setCaption(t.mun_nombre.trimmed());
  if (common::enBlanco(text("txtSuc").text())) text("txtSuc").setText(t.TER_SUC.trimmed());
  if (common::enBlanco(text("txtVen").text()))
    text("txtVen").setValue(static_cast<long long>(t.TER_VENDEDOR.value()));
  if (common::enBlanco(text("Txtzon").text())) text("Txtzon").setText(t.TER_ZON.trimmed());
  label("LblLpNum").setCaption(std::to_string(t.TER_LPRECIO.value()));
  const bool politica = t.ter_usa_pol.value() == 1;
  for (const char* n : {"LblPol", "CboPol", "LblDiasPol", "TxtDiasPol"})
    control(n).setVisible(politica);
  const char* paso = "VALIDA-CLI-SUCURSALES";
  try {
    VALIDA_CLI_SUCURSALES();
    paso = "CARGAR-POLITICAS";
    if (politica)
      captura::cargarPoliticas(combo("CboPol"), conexion_, t.ter_cod_pol.trimmed(), true);
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
  }
}

// --- zone, seller, branch and project ---------------------------------------

void FRMREMISIONAV::enfocarZona() {
  const std::string defecto = linkageDefaultInv().otro.str();
  if (!common::enBlanco(defecto) && common::enBlanco(text("Txtzon").text()))
    text("Txtzon").setText(records::Text<5>(defecto).trimmed());
  enfocado("ZON");
}

void FRMREMISIONAV::enfocarVendedor() {
  const auto vendedor = linkageDefaultInv().nit.value();
  if (vendedor > 0 && common::enBlanco(text("txtVen").text()))
    text("txtVen").setValue(static_cast<long long>(vendedor));
  enfocado("VEN");
}

// The user's default branch replaces what the box holds every time.
void FRMREMISIONAV::enfocarSucursal() {
  const std::string defecto = linkageDefaultInv().sucursal.str();
  if (!common::enBlanco(defecto)) text("txtSuc").setText(records::Text<5>(defecto).trimmed());
  enfocado("SUC");
}

namespace {

// The price list of the document, taken from a master only while it is 0.
void listaPorDefecto(Form& f, unsigned lista) {
  if (Decimal::parse(f.label("LblLpNum").caption()).value_or(0).isZero())
    f.label("LblLpNum").setCaption(std::to_string(lista));
}

}  // namespace

void FRMREMISIONAV::VALIDA_ZONA() {
  if (campo_ != "ZON") return;
  zona_ = records::Text<5>(text("Txtzon").text()).trimmed();
  ZONA_VAL_T z;
  if (!captura::validarZona(*this, "Txtzon", "LblNomZon", z)) return;
  listaPorDefecto(*this, sucursal_.lp.value());
}

void FRMREMISIONAV::VALIDA_VENDEDOR() {
  if (campo_ == "VEN") captura::validarVendedor(*this);
}

// The branch gives the note its cost centre, zone and warehouse, and its
// seller, zone and price list where the note has none yet.
void FRMREMISIONAV::VALIDA_SUCURSAL() {
  if (campo_ != "SUC") return;
  SUCURSAL_VAL_T s;
  if (!captura::validarSucursal(*this, "txtSuc", s)) return;
  sucursal_ = s;
  centro_ = s.centro.trimmed();
  zona_ = s.zona.trimmed();
  bodega_ = static_cast<int>(s.bodega.value());
  if (common::enBlanco(text("txtVen").text()) || text("txtVen").value().isZero())
    text("txtVen").setValue(static_cast<long long>(s.vendedor.value()));
  if (common::enBlanco(text("Txtzon").text())) text("Txtzon").setText(zona_);
  listaPorDefecto(*this, s.lp.value());
}

void FRMREMISIONAV::VALIDA_PROYECTO() {
  if (campo_ == "PROY") captura::validarProyecto(*this, "TxtProy");
}

// F7: the master of the box last entered; nothing for the price boxes. The
// answer record is read as the search leaves it, so a search closed without
// a pick gives the box the last pick of any search.
void FRMREMISIONAV::buscarMaestro() {
  static constexpr captura::Busqueda kBusquedas[] = {
      {"TER", "TxtIDCliente", "LblNomProvee"}, {"ART", "TxtCod", "LblNomArt"},
      {"BOD", "TxtBod", "LblNomBod"},          {"SUC", "txtSuc", "LblNomSuc"},
      {"VEN", "txtVen", "LblNomVen"},          {"PROY", "TxtProy", "LblNomProy"},
      {"ZON", "Txtzon", "LblNomZon"}};
  const captura::Busqueda* b = nullptr;
  for (const captura::Busqueda& k : kBusquedas)
    if (campo_ == k.campo) b = &k;
  if (!b) return;
  seekformEntrada().tipo = campo_ == "BOD" ? std::string("BDS") : campo_;
  fecha_ = common::fechaConAno(fecha_, text("TXTANO").value().abs().truncate(0).toInt64());
  seekformEntrada().ano = fecha_.substr(0, 4);
  if (campo_ == "BOD") seekformEntradaOd().producto = text("TxtCod").text();
  if (campo_ != "ART" && campo_ != "BOD") lkTextoCadena().texto = text(b->caja).text();
  captura::buscarMaestro(*this, campo_, *b, captura::Respuesta::Guardada);
}

// --- delivery data, work orders, preview ------------------------------------

// The delivery dialog on the customer's data where the user left a field
// blank; what an earlier opening took is kept.
void FRMREMISIONAV::datosEntrega() {
  auto& e = lkEntregarA();
  e.cliente = text("TxtIDCliente").value().abs().truncate(0).toInt64() % 100'000'000'000'000LL;
  if (e.empresa.isBlank()) {
    e.empresa = label("LblNomProvee").caption();
    e.fecha = captura::conBarras(linkageFrmmovven().fecha.str());
  }
  if (e.direccion.isBlank()) e.direccion = cliente_.TER_DIR.str();
  if (e.telefono.isBlank()) e.telefono = cliente_.TER_TEL.str();
  if (e.ciudad.isBlank()) e.ciudad = cliente_.mun_nombre.str();
  common::callForm(*this, "FRMENTREGA");
}

// The work orders of the document's year; the note takes them for the rest
// of this opening.
void FRMREMISIONAV::ordenesTrabajo() {
  std::string lg = lkLegaliza().datos.str();
  char ano[8];
  std::snprintf(ano, sizeof ano, "%04lld",
                static_cast<long long>(text("TXTANO").value().abs().toInt64() % 10000));
  lg.replace(4, 4, ano);
  lkLegaliza().datos = lg;
  ordenTrabajo_ = true;
  common::callForm(*this, "FRMLEGALIZAZELQUOR");
}

// "KWX.exe ", the path's first 250 characters and the window switch, through
// the form's control; shown, not waited for; a blank path starts the report
// program all the same, and a start the control refuses is told.
void FRMREMISIONAV::IMPRIMIR_COMPROBANTE(const std::string& archivo) {
  common::iniciarProgramaReportes(archivo, {.cmdde = &get<DataExchange>("CmDDE1"),
                                            .largoRuta = 250,
                                            .orux = common::kOrux,
                                            .avisaSiNoInicia = true});
}

}  // namespace teskal::sales
