// The sales note's frame: its controls and events, the opening, the header
// checks and the customer's invoices.
#include "sales/devolucion/frmdevven.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_capturado.h"
#include "common/comprobante/tablas_anio.h"
#include "common/documento/cabecera_captura.h"
#include "common/documento/menu_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/capture_records.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/calendario.h"
#include "common/text/text_routines.h"
#include "common/validacion/val_organizacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/devolucion/frmdevven_grabar.h"
#include "sales/documento/captura_ventas.h"

namespace teskal::sales {

using namespace forms;

namespace {

// After the return note's columns, the account each line is returned to.
constexpr forms::GridColumn kCuentaDev[] = {{"Cuenta Dev", 1365, "", false}};

using common::recortar;

// The leading digits of an invoice number, as the database casts it to a
// number (none: 0), for the list of two years.
unsigned long long numeroDeFactura(const std::string& num) {
  unsigned long long n = 0;
  for (char c : recortar(num)) {
    if (c < '0' || c > '9') break;
    n = n * 10 + static_cast<unsigned long long>(c - '0');
  }
  return n;
}

}  // namespace

const VarianteDevolucion kVarianteDevVen{.nombre = "FRMDEVVEN",
                                         .titulo = "Nota Débito/Crédito",
                                         .columnas = kCuentaDev,
                                         .desde = 25,
                                         .dosAnios = false,
                                         .viajes = false};

FRMDEVVEN::FRMDEVVEN(const VarianteDevolucion& variante)
    : Form(variante.nombre), variante_(variante) {
  setCaption(variante.titulo);
  setIcon("ICO-VEN");
  setSize(923, 790);
  setResizable(false);
  controles();
  rejillas();
  eventos();
}

void FRMDEVVEN::controles() {
  // On the form's menu bar, where a person finds the commands and their keys.
  common::menuCaptura(*this, common::CopiasCaptura::Ninguna);
  auto& vence = addMenu("MnuVence", "Calcular Vencimiento", "MnuEdicion");
  if (variante_.viajes) {
    // The travel note's saving and leaving have no keys of their own.
    for (const char* n : {"MNU-SALVAR", "MNU-SALIR"}) menu(n).setShortcut(0);
  } else {
    vence.setShortcut('D', shift::kCtrl);
  }
  // Shown by the right button on the total, not on the bar.
  addMenu("MenuPop", "MenuPop");
  addMenu("MnuDesCond", "Descuento Condicionado", "MenuPop");

  add<Shape>("CmShape1", {0, 0, 923, 53});
  if (variante_.viajes) {
    add<CommandButton>("CMD-SALVAR", {3, 3, 130, 42}).setCaption("Actualizar Tablas");
  } else {
    auto& salvar = add<PictureButton>("CMD-SALVAR", {3, 3, 42, 42});
    salvar.setPictures(common::picture("guardar.png"));
    salvar.setToolTip("Actualizar Tablas");
  }
  add<Label>("lblEstadoProc", {variante_.viajes ? 140 : 60, 16, 500, 16}).setCaption("mensaje");
  label("lblEstadoProc").setVisible(false);

  common::cabecera::cajasComprobante(*this, Rect{720, 66, 120, 14});
  if (variante_.viajes) {
    // The travel note's header as it is stored: the number shut until a type
    // that asks for it is chosen, the year and month only shown.
    text("TxtNum").setMaxLength(20);
    text("TxtNum").setEnabled(false);
    text("TxtNum").setTransparent(true);
    label("LBL-NUM").setEnabled(false);
    check("ChkNumAuto").setVisible(false);
    for (const char* n : {"TXTANO", "TXTMES", "TXTDIA"}) text(n).setTransparent(true);
    text("TXTANO").setTabStop(false);
    text("TXTMES").setTabStop(false);
  }

  common::cabecera::datosGenerales(*this, "ID Cliente");
  add<Label>("LblMotivo", {766, 142, 120, 14}).setCaption("Motivo");
  add<ComboBox>("CboMotivo", {766, 158, 140, 21}).setStyle(ComboBox::Style::DropDownList);
  combo("CboMotivo").setToolTip("Seleccione el motivo que genera la transacción");
  add<Label>("LBL-IDCLIENTE1", {456, 184, 66, 14}).setCaption("Sucursal");
  add<TextBox>("TxtSuc", {456, 200, 64, 21}).setMaxLength(5);
  add<Label>("LblNomSuc", {456, 224, 200, 14});
  // The invoice's cost centre, project, zone and seller are work fields of
  // the note, held for the save as the others below.
  static constexpr common::cabecera::Copia kCopias[] = {
      {"", "TxtCen", 526}, {"", "TxtProy", 596}, {"", "TxtZon", 666}, {"", "Txtven", 736}};
  common::cabecera::copias(*this, kCopias, false);
  for (const auto& c : kCopias) text(c.nombre).setVisible(false);
  for (const char* n : {"TxtTmpId", "TxtAgRet", "TxtDate", "TxtCtaDesc", "TxtCosUni"})
    add<TextBox>(n).setVisible(false);
  // Held by the form and read by none of its procedures.
  text("TxtCosUni").setToolTip("Costo unitario de compra");
  text("TxtCosUni").setNumeric("zzz,zzz,zzz,zz9.99");
  text("TxtTmpId").setNumeric("99999999999999");
  text("TxtTmpId").setValue(0);
  add<ListBox>("LstBorrar").setVisible(false);
  // Starts the signer, not waiting for it.
  auto& dde = add<DataExchange>("CmDDE1");
  dde.setFormat("CF_TEXT");
  dde.setVisible(false);

  common::cabecera::etiquetasDetalle(*this, 242);
  if (variante_.viajes) label("LblRow").setVisible(false);
  add<Label>("LblRowEdit").setVisible(false);

  add<Label>("CmStatic4", {588, 548, 200, 16}).setCaption("TOTALES DE LA NOTA");
  static constexpr common::cabecera::Total kTotales[] = {
      {"LBL-SUBTOT", "Sub Total", "TXTSUBTOT"},       {"LBL-TOTIVA", "IVA", "TXTTOTIVA"},
      {"LBL-rf", "Retención en la Fuente", "TxtRf"},  {"LBL-rcree", "Art. 114-1 ET", "Txtrcree"},
      {"LBL-RFV", "Retención IVA", "TxtRfv"},         {"LBL-RFC", "Retención ICA", "TxtRfC"},
      {"LBL-TOTDESC1", "Descto Cond", "TXTTOTDESC1"}, {"LBL-TOTAL", "TOTAL NOTA", "TxtTOTAL"}};
  common::cabecera::totales(*this, kTotales, 566, 150);
  common::cabecera::firmas(*this, 720);
  common::cabecera::cuentaPorPagar(*this, "CUENTA POR PAGAR A CLIENTE", 652);
}

void FRMDEVVEN::rejillas() {
  auto& g = add<Grid>("TABMOV", {14, 262, 892, 280});
  g.setToolTip("Seleccione un registro para ver sus datos y marcar devolución");
  common::cabecera::columnasDevolucion(g, 1245, 960);
  // The variant's own columns take the place of the shared ones from `desde` on.
  g.setCols(variante_.desde);
  forms::setColumns(g, variante_.columnas, variante_.desde);
  for (int c = 0; c < g.cols(); ++c) g.setColEditable(c, c == 1 || c == 6 || c == 8);
  g.setEditable(true);
  common::cabecera::rejillaContable(*this, {14, 548, 540, 100});
  if (variante_.viajes) grid("VsFlexContab").setVisible(false);
}

void FRMDEVVEN::eventos() {
  on(Event::Opened, &FRMDEVVEN::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("MNU-SALIR", Event::Click, [this] { close(); });
  // MNU-SALVAR and MnuVence do nothing: the note is saved from its button only.
  on("CMD-SALVAR", Event::Click, &FRMDEVVEN::guardar);
  const auto foco = [this](const char* codigo) {
    label("LblRow").setCaption("");
    if (*codigo) campo_ = codigo;
  };
  on("CboCom", Event::GotFocus, [foco] { foco("COM"); });
  on("CboCom", Event::SelChange, &FRMDEVVEN::tipoElegido);
  on("CboCom", Event::LostFocus,
     [this] { common::exigirComprobante(*this, combo("CboCom").listIndex() >= 0); });
  on("TxtNum", Event::GotFocus, [foco] { foco("NUM"); });
  on("TxtNum", Event::LostFocus, [this] { common::exigirNumero(*this); });
  on("TXTANO", Event::GotFocus, [foco] { foco(""); });
  on("TXTMES", Event::GotFocus, [foco] { foco(""); });
  on("TXTDIA", Event::GotFocus, [foco] { foco("FEC"); });
  on("TXTDIA", Event::LostFocus, &FRMDEVVEN::validarDia);
  on("TxtIDCliente", Event::GotFocus, [this, foco] {
    foco("TER");
    combo("CboFac").clear();
  });
  on("TxtIDCliente", Event::LostFocus, &FRMDEVVEN::VALIDA_TERCERO);
  on("TxtIDCliente", Event::Return, &FRMDEVVEN::VALIDA_TERCERO);
  // The user's default branch, when there is one, is put back whatever the
  // box held. The travel note's branch is the invoice's and has no handler.
  if (!variante_.viajes) {
    on("TxtSuc", Event::GotFocus, [this, foco] {
      if (const std::string s = linkageDefaultInv().sucursal.trimmed(); !s.empty())
        text("TxtSuc").setText(s);
      foco("SUC");
    });
    on("TxtSuc", Event::LostFocus, &FRMDEVVEN::VALIDA_SUCURSAL);
    on("TxtSuc", Event::Return, &FRMDEVVEN::VALIDA_SUCURSAL);
  }
  on("MnuBuscar", Event::Click, &FRMDEVVEN::buscarMaestro);
  on("CboFac", Event::SelChange, &FRMDEVVEN::MOSTRAR_DETALLES_FACTURA);
  on("CboMotivo", Event::SelChange, &FRMDEVVEN::motivoElegido);
  on("TABMOV", Event::BeforeEdit, &FRMDEVVEN::antesDeEditar);
  on("TABMOV", Event::AfterEdit, [this](EventArgs& a) { despuesDeEditar(a.row, a.col); });
  on("TABMOV", Event::KeyUp, [this](EventArgs& a) {
    if (a.keyCode == vk::kInsert) ADICIONAR_LINEA_BLANCO();
  });
  on("TABMOV", Event::RowColChange, [this] {
    if (grid("TABMOV").row() <= 0) return;
    try {
      MOSTRAR_DATOS_DETALLE();
    } catch (const data::DbError& e) {
      common::reportDbError("MOSTRAR-DATOS-DETALLE", e);
    }
  });
  on("TxtTOTAL", Event::MouseUp, [this](EventArgs& a) {
    if (a.button == mouse::kRight) popupMenu("MenuPop");
  });
  on("MnuDesCond", Event::Click, &FRMDEVVEN::descuentoCondicionado);
}

int FRMDEVVEN::ano() const { return std::stoi(fecha_.substr(0, 4)); }

// The form's connection, the browser's date, the lists and the looked-up
// accounts. A list that cannot be read is told and ends the opening; the
// form stays open.
void FRMDEVVEN::abrir() {
  if (!common::abrirConexion(*this, conexion_, "Abrir Conexión")) return;
  auto& l = linkageFrmmovven();
  fecha_ = l.fecha.str();
  text("TXTANO").setValue(std::stoi(fecha_.substr(0, 4)));
  text("TXTMES").setValue(std::stoi(fecha_.substr(4, 2)));
  const bool diaAbierto = fecha_.substr(6, 2) == "00";
  // A whole month shows day 1; the travel note's date keeps day 0 until the
  // day box is left (its save reads the three boxes).
  if (diaAbierto && !variante_.viajes) fecha_.replace(6, 2, "01");
  text("TXTDIA").setValue(diaAbierto ? 1 : std::stoi(fecha_.substr(6, 2)));
  text("TXTDIA").setReadOnly(!diaAbierto);
  text("TXTDIA").setTabStop(diaAbierto);
  text("TXTDIA").setTransparent(!diaAbierto);
  if (!diaAbierto) text("TXTDIA").setForeColor(text("TXTANO").foreColor());
  const char* paso = "CARGAR-CBOCOM";
  try {
    CARGAR_CBOCOM();
    paso = "CARGAR-CBOPUC";
    CARGAR_CBOPUC();
    paso = "Fecha del Servidor";
    data::Recordset rs(conexion_, "SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d') AS hoy");
    text("TxtDate").setText(rs["hoy"].str());
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
    return;
  }
  // Without these two the note still can be made: told, and left blank.
  try {
    paso = "SACAR-DATOS-CREE";
    SACAR_DATOS_CREE();
    paso = "SACAR-CUENTA-DESC";
    SACAR_CUENTA_DESC();
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
  }
  grid("TABMOV").setRows(1);
  if (l.modo == "N") {
    l.id = 0;
    combo("CboCom").setFocus();
  }
  if (!variante_.viajes) text("TxtSuc").setText(linkageDefaultInv().sucursal.trimmed());
}

// The company's note types (credit or debit); a user who is not an
// administrator sees only those granted to them. The entry: code (1-5), "|"
// at 7, name (9-68), numbering flag (70), branch, centre and project flags
// (72-74) and the note kind (75); the item is the entry itself, and the
// travel note's list is sorted by it. The withholding flag is the last
// type's until an invoice is chosen; so is the sales note's kind until a type
// is chosen (the travel note has none until then).
void FRMDEVVEN::CARGAR_CBOCOM() {
  ComboBox& cbo = combo("CboCom");
  cbo.clear();
  cbo.setSorted(variante_.viajes);
  data::Recordset rs;
  common::cabecera::leerTipos(rs, conexion_,
                              "com_cod, com_nom, com_controla, com_suc, com_cen, com_proy, "
                              "com_fac_liqret, com_fac_tiponot",
                              "com_not = 1 AND com_fac_tiponot IN ('D', 'C')");
  for (; !rs.eof(); rs.moveNext()) {
    const std::string entrada =
        common::cabecera::itemTipoNota(rs) + common::relleno(rs["com_fac_tiponot"].str(), 1);
    cbo.addItem(entrada);
    liqret_ = static_cast<int>(rs["com_fac_liqret"].int64() % 10);
    if (!variante_.viajes) clase_ = recortar(rs["com_fac_tiponot"].str()) == "D" ? "D" : "C";
  }
}

std::string FRMDEVVEN::entradaTipo() const { return combo("CboCom").text(); }

// The numbering of the chosen type, its note kind and the reasons of that
// kind: the authority's debit note concepts for "D", its credit note ones
// otherwise.
void FRMDEVVEN::tipoElegido() {
  const std::string e = common::relleno(entradaTipo(), 75);
  tipo_ = recortar(e.substr(0, 5));
  // On the travel note a blank flag (no type chosen) reads as 0: typed.
  numerar_ = e[69] != '0' && !(variante_.viajes && e[69] == ' ');
  common::cabecera::numeracion(*this, numerar_);
  clase_ = e[74] == 'D' ? "D" : "C";
  ComboBox& motivo = combo("CboMotivo");
  motivo.clear();
  try {
    for (data::Recordset rs(conexion_,
                            "SELECT id, descr FROM ref_dian_fetablasref WHERE tablaref = ? "
                            "ORDER BY id",
                            {clase_ == "D" ? "14.2.5" : "14.2.4"});
         !rs.eof(); rs.moveNext())
      motivo.addItem(rs["id"].str().substr(0, 1) + " - " + common::relleno(rs["descr"].str(), 60));
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOMOTIVO", e);
  }
}

// The date takes the three boxes first and keeps them when the day is
// refused.
void FRMDEVVEN::validarDia() {
  char fecha[16];
  std::snprintf(fecha, sizeof fecha, "%08d", common::cabecera::fechaDeLasCajas(*this));
  fecha_ = fecha;
  common::cabecera::fechaTecleada(*this);
}

void FRMDEVVEN::VALIDA_TERCERO() {
  if (campo_ != "TER") return;
  const auto nit = common::cabecera::validarTerceroDeNota(*this, tercero_);
  if (!nit) return;
  nit_ = *nit;
  try {
    CARGAR_CBOFAC();
  } catch (const data::DbError& e) {
    common::reportDbError("CALL sp_nc_combofacturas", e);
  }
}

void FRMDEVVEN::VALIDA_SUCURSAL() {
  if (campo_ != "SUC") return;
  SUCURSAL_VAL_T s;
  captura::validarSucursal(*this, "TxtSuc", s);
}

// F7 in the customer box: the third parties of the year shown, which is the
// note's year from then on (the invoices listed are of it), the answer put
// into the box and the name. The other fields search nothing.
void FRMDEVVEN::buscarMaestro() {
  if (campo_ != "TER") return;
  fecha_ = common::fechaConAno(fecha_, text("TXTANO").value().abs().toInt64());
  common::cabecera::buscarTercero(*this, campo_, common::cabecera::SinEleccion::Borra);
}

// "SINFAC" first, then the customer's invoices of the note's year that still
// have something to return (the travel note: of that year and the year
// before, those returned whole too, one list by number, highest first). Entry: number (1-18), type
// (20-24), date year first (26-35), id in ten digits (37-46). A year without
// movement tables has no invoices.
void FRMDEVVEN::CARGAR_CBOFAC() {
  ComboBox& cbo = combo("CboFac");
  cbo.clear();
  cbo.addItem(common::relleno("SINFAC", 36) + "0000000000");
  struct Factura {
    std::string num, entrada;
  };
  std::vector<Factura> facturas;
  // The travel note's year is the one its year box shows.
  const int anoNota =
      variante_.viajes ? static_cast<int>(text("TXTANO").value().abs().toInt64() % 10000) : ano();
  for (int a = variante_.dosAnios ? anoNota - 1 : anoNota; a <= anoNota; ++a) {
    try {
      for (data::Recordset rs(conexion_, "CALL sp_nc_combofacturas(?, ?, ?, ?)",
                              {linkageEmpresa().codigo.value(), a, nit_, variante_.viajes ? 1 : 0});
           !rs.eof(); rs.moveNext()) {
        std::string id = std::to_string(rs["cab_id"].int64());
        id.insert(0, id.size() < 10 ? 10 - id.size() : 0, '0');
        facturas.push_back({rs["cab_num"].str(), common::relleno(rs["cab_num"].str(), 18) + " " +
                                                     common::relleno(rs["cab_tip"].str(), 5) + " " +
                                                     common::relleno(rs["cab_fec"].str(), 10) +
                                                     " " + id});
      }
    } catch (const data::DbError& e) {
      if (!common::faltaTablaDelAno(e, a, {"movinv_cab_"})) throw;
    }
  }
  if (variante_.dosAnios)
    std::stable_sort(facturas.begin(), facturas.end(), [](const Factura& x, const Factura& y) {
      return numeroDeFactura(x.num) > numeroDeFactura(y.num);
    });
  for (const Factura& f : facturas) cbo.addItem(f.entrada);
}

void FRMDEVVEN::guardar() { ACTUALIZAR_TABLAS(*this, conexion_); }

}  // namespace teskal::sales
