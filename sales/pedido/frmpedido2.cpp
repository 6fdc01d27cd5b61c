// The order capture's controls, the map of their events, its opening and
// closing, the header checks and the delivery and patient dialogs.
#include "sales/pedido/frmpedido2.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/comprobante/comprobante_capturado.h"
#include "common/comprobante/tipos_permitidos.h"
#include "common/documento/cabecera_captura.h"
#include "common/documento/linea_previa.h"
#include "common/documento/menu_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/report/traetemp.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/calendario.h"
#include "common/text/text_routines.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/validacion.h"
#include "common/validacion/valter.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/os/record_file.h"
#include "sales/documento/captura_menu.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/pedido/informe_pedidos.h"
#include "sales/pedido/pedido_records.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr forms::GridColumn kTabmov[] = {
    {"Fila", 495, "0", false, Align::Right},
    {"Código Producto", 1800, "", false, Align::Left},
    {"Cantidad", 1260, "#,##0.000", false, Align::Right},
    {"Valor Unitario", 1800, "Currency", false, Align::Right},
    {"IVA", 450, "", false, Align::Left},
    {"% IMP", 600, "#,###.##", false, Align::Right},
    {"Total Artículo", 2100, "Currency", false, Align::Right},
    {"Concepto o Comentarios", 4005, "", false, Align::Left},
    {"iddettmp", 960, ""},
    {"cta iva", 960, ""},
    {"inciva", 960, ""},
    {"iddet", 960, ""},
    {"idven", 960, ""},
    {"INC", 600, ""},
    {"% INC", 690, ""},
    {"IncINC", 615, ""},
};

namespace cab = common::cabecera;
// The seller's box carries its tool tip only, no edit mask.
constexpr cab::Campo kVendedorPedido{captura::kVendedorCen.etiqueta, captura::kVendedorCen.caption,
                                     captura::kVendedorCen.nombre, "", captura::kVendedorCen.pista};
constexpr cab::Caja kCabecera[] = {cab::en(captura::kIdClienteProvee, {24, 158, 130, 21}),
                                   cab::en(captura::kComentarios, {24, 214, 420, 21}),
                                   cab::en(captura::kSucursalZon, {456, 158, 60, 21}),
                                   cab::en(kVendedorPedido, {600, 158, 110, 21})};
// FRMPEDIDO names the seller's label LblVen.
constexpr cab::Campo kVendedorFrmPedido = cab::conEtiqueta(kVendedorPedido, "LblVen");
constexpr cab::Caja kCabeceraFrmPedido[] = {kCabecera[0], kCabecera[1], kCabecera[2],
                                            cab::en(kVendedorFrmPedido, {600, 158, 110, 21})};
constexpr cab::Campo kCosUniPedido{"LBL-VALUNI", "Valor Unit.", "TxtCosUni", "zzz,zzz,zzz,zz9.99",
                                   "Costo unitario de compra"};
// The line's boxes carry no labels of their own.
constexpr cab::Campo kCodLinea = cab::conEtiqueta(cab::kCodigo, "");
constexpr cab::Campo kCantLinea = cab::conEtiqueta(cab::kCantidad, "");
constexpr cab::Campo kCosUniLinea = cab::conEtiqueta(kCosUniPedido, "");
constexpr cab::Campo kCodIvaLinea = cab::conEtiqueta(cab::kCodIva, "");
constexpr cab::Campo kPorIvaLinea = cab::conEtiqueta(cab::kPorIva, "");
constexpr cab::Campo kValorLinea = cab::conEtiqueta(cab::kValor, "");
constexpr cab::Campo kConcLinea = cab::conEtiqueta(cab::kComentario, "");
constexpr cab::Celda kLinea[] = {{&kCodLinea, 130},   {&kCantLinea, 110},  {&kCosUniLinea, 110},
                                 {&kCodIvaLinea, 30}, {&kPorIvaLinea, 50}, {&kValorLinea, 130},
                                 {&kConcLinea, 140}};
constexpr cab::Caja kTotales[] = {
    cab::en(cab::kSubtotal, {760, 570, 130, 21}),
    {"LBL-TOTIVA", "IVA / INC", "TXTTOTIVA", "-----,---,---,--9.99", "", {760, 596, 130, 21}},
    {"LBL-TOTAL", "TOTAL", "TxtTOTAL", "-----,---,---,--9.99", "", {760, 622, 130, 21}}};

}  // namespace

FRMPEDIDO2::FRMPEDIDO2() : FRMPEDIDO2("FRMPEDIDO2") {}

namespace {

// Both order forms' keep-alive reads "activa", tells each failing tick and
// closes the form after a server's error or a lost connection. It asks on
// the connection as it is: one found closed is that tick's failure.
common::KeepAliveCall mantenerConexion() {
  common::KeepAliveCall c;
  c.failure = common::KeepAliveFailure::CloseOnServerError;
  c.columns = {"activa"};
  c.wholeErrorRecord = true;
  c.lostClosesForm = true;
  c.onlyLossCloses = true;
  c.reopenClosed = false;
  return c;
}

}  // namespace

FRMPEDIDO2::FRMPEDIDO2(const char* nombre)
    : Form(nombre), keepAlive_(*this, "KeepAlive", conexion_, mantenerConexion()) {
  setCaption("Captura Pedidos de Clientes");
  setIcon("ICOVEN");
  setSize(923, 760);
  setResizable(false);
  controles();
  controlesLinea();
  eventos();
}

std::int64_t FRMPEDIDO2::tmpId() const { return captura::tmpId(*this); }

std::string FRMPEDIDO2::itemTipo(const std::string& cod, const std::string& nom, int controla,
                                 int suc, int cen, int proy, int ivainc, int siiva, int siinc) {
  const auto d = [](int n) { return std::to_string(n % 10); };
  return common::relleno(common::relleno(cod, 5) + " | " + common::relleno(nom, 60) + " " +
                             d(controla) + " " + d(suc) + d(cen) + d(proy),
                         99) +
         d(ivainc) + d(siiva) + d(siinc);
}

void FRMPEDIDO2::controles() {
  // On the form's menu bar, where a person finds the commands and their keys.
  // The copy of the previous value and the due date have no work in this form.
  captura::menuCaptura(*this, captura::kEdicionCaptura);

  add<Shape>("CmShape13", {0, 0, 923, 53});
  // The panels' frames and the untitled one of the signatures, drawn beneath
  // their controls.
  const bool frmPedido = name() == "FRMPEDIDO";
  for (auto [n, r] : {std::pair{"CmShape1", Rect{8, 56, 907, 60}},
                      {"CmShape2", Rect{8, 118, 907, 114}},
                      {"CmShape7", Rect{8, 234, 907, 302}},
                      {"CmShape11", Rect{8, 540, 434, 148}},
                      {"CmShape4", Rect{592, 544, 323, 150}},
                      {"CmShape6", Rect{16, 694, 446, 46}}})
    add<Shape>(n, r);
  static constexpr captura::Boton kHerramientas[] = {
      {"CMD-SALVAR", "Actualizar Tablas", "guardar.png", 3},
      {"CMDLEGALIZA",
       "Importar datos de un documento previamente elaborado en procesos previos - Legalizar un "
       "comprobante",
       "buscar.png", 49},
  };
  captura::herramientas(*this, kHerramientas, 3);

  common::cabecera::cajasComprobante(*this, Rect{720, 62, 60, 14});
  check("ChkNumAuto").setVisible(false);  // a state holder here; FRMPEDIDO shows it

  add<Label>("CmStatic2", {24, 124, 200, 16}).setCaption("Datos Generales");
  common::cabecera::cajas(*this, frmPedido ? std::span<const cab::Caja>(kCabeceraFrmPedido)
                                           : std::span<const cab::Caja>(kCabecera));
  add<Label>("LblNomProvee", {160, 161, 290, 16});
  add<Label>("LblNomSuc", {520, 161, 76, 16});
  add<Label>("LblNomVen", {600, 182, 200, 14});
  add<Label>("LblLp", {456, 218, 30, 14}).setCaption("L.P.");
  add<Label>("LblLpNum", {486, 218, 20, 14}).setNumeric("9");
  label("LblLpNum").setCaption("0");
  auto& excluido = add<CheckBox>("ChkExcluido", {520, 214, 200, 18});
  excluido.setCaption("Contratos Excluidos de IVA");
  excluido.setToolTip(
      "Marque si la factura debe ser excluida de IVA según artículo 426 Ley 1943 de 2018");
  static constexpr captura::Boton kDatos[] = {
      {"CMDQUORVANTIS", "Ingrese datos del paciente", "tercero.png", 776},
      {"CMDENTA", "Información adicional para la entrega de la mercancía", "imprimir.png", 822},
  };
  captura::herramientas(*this, kDatos, 196);

  for (const char* n : {"TxtTmpId", "TxtDate", "TxtCodInc", "TxtPorInc", "txtIncInc", "txtIncIva"})
    add<TextBox>(n).setVisible(false);
  text("TxtTmpId").setNumeric("99999999999999");
  text("TxtTmpId").setText("00000000000000");
  text("TxtPorInc").setNumeric("z9.99");
  for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet", "LblId", "LblIdEnt"})
    add<Label>(n).setVisible(false);
  label("LblId").setNumeric("99999999999");
  label("LblIdEnt").setNumeric("99999999999");
  for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet"}) label(n).setNumeric("ZZZ,ZZ9");
  add<ListBox>("LstBorrar").setVisible(false);
  auto& dde = add<DataExchange>("CmDDE1");  // starts the report program
  dde.setFormat("CF_TEXT");
  dde.setVisible(false);
}

void FRMPEDIDO2::controlesLinea() {
  add<Label>("CmStatic3", {24, 238, 200, 16}).setCaption("Detalle de Productos");
  cab::fila(*this, 24, 270, kLinea);
  add<Label>("LBL-CTA", {24, 296, 80, 14}).setCaption("Nom.Producto");
  add<Label>("LblNomArt", {104, 296, 350, 14});
  captura::botonesDeLinea(*this, 776, 252);
  // Between the other two, hidden and disabled: no step of the order enables
  // it (FRMPEDIDO shows it).
  auto& modificar = pictureButton("CMDMOD");
  modificar.setRect({822, modificar.rect().top, 44, 40});
  modificar.setVisible(false);
  modificar.setEnabled(false);
  auto& retirar = pictureButton("CMDRET");
  retirar.setRect({868, retirar.rect().top, 44, 40});

  auto& g = add<Grid>("TABMOV", {14, 322, 892, 212});
  g.setToolTip("Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
  g.setEditable(false);
  common::cabecera::columnas(g, kTabmov);

  add<Label>("CmStatic5", {24, 544, 200, 16}).setCaption("Abonos Recibidos");
  auto& p = add<Grid>("VSFPago", {14, 562, 420, 120});
  p.setToolTip(
      "Digite los pagos recibidos como abono al pedido. <Ins> para adicionar Pagos. <Supr> Para "
      "eliminar Pagos.");
  static constexpr GridColumn kPagos[] = {
      {"Cuenta Recaudo", 2565, "", false, Align::Left},
      {"Forma de Pago", 1695, "", false, Align::Left},
      {"Valor Recibido", 1485, "#,##0.00", false, Align::Right}};
  p.setRows(2);
  setColumns(p, kPagos);
  // The one payment row is typed in: account and payment type from their lists.
  p.setEditable(true);

  add<Label>("CmStatic4", {600, 548, 200, 16}).setCaption("Totales del Pedido");
  captura::cajasTotales(*this, kTotales);
  cab::firmasEnFila(*this, 24, 714, 140);
}

void FRMPEDIDO2::eventos() {
  on(Event::Opened, &FRMPEDIDO2::abrir);
  on(Event::Closed, &FRMPEDIDO2::cerrar);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("MNU-SALVAR", Event::Click, &FRMPEDIDO2::ACTUALIZAR_TABLAS);
  on("CMD-SALVAR", Event::Click, &FRMPEDIDO2::ACTUALIZAR_TABLAS);
  on("MnuBuscar", Event::Click, &FRMPEDIDO2::buscarMaestro);
  // "Copiar Dato de Cabecera": the order's comment into the line's.
  on("MnuCZ", Event::Click, [this] { text("TxtConc").setText(text("TxtConcepto").text()); });
  captura::eventosComprobante(*this, [this](const char* c) { enfocado(c); });
  on("CboCom", Event::SelChange, &FRMPEDIDO2::tipoElegido);
  on("TXTDIA", Event::LostFocus, &FRMPEDIDO2::validarDia);
  on("TxtIDProvee", Event::GotFocus, [this] { enfocado("TER"); });
  // The user's own branch and seller, when the session has them, on every entry.
  on("txtSuc", Event::GotFocus, [this] {
    const records::Text<5> suc(linkageDefaultInv().sucursal.str());
    if (!suc.isBlank()) text("txtSuc").setText(suc.trimmed());
    enfocado("SUC");
  });
  on("txtVen", Event::GotFocus, [this] {
    if (linkageDefaultInv().nit.value() != 0)
      text("txtVen").setValue(static_cast<long long>(linkageDefaultInv().nit.value()));
    enfocado("VEN");
  });
  for (Event e : {Event::LostFocus, Event::Return}) {
    on("TxtIDProvee", e, &FRMPEDIDO2::VALIDA_TERCERO);
    on("txtSuc", e, &FRMPEDIDO2::VALIDA_SUCURSAL);
    on("txtVen", e, &FRMPEDIDO2::VALIDA_VENDEDOR);
  }
  on("ChkExcluido", Event::Click, &FRMPEDIDO2::excluidoCambiado);
  on("CMDENTA", Event::Click, &FRMPEDIDO2::datosEntrega);
  on("CMDQUORVANTIS", Event::Click, &FRMPEDIDO2::datosPaciente);
  on("CMDLEGALIZA", Event::Click, &FRMPEDIDO2::LEGALIZAR);

  on("TxtCod", Event::GotFocus, [this] { enfocado("ART"); });
  on("TxtCod", Event::LostFocus, [this] {
    if (!records::Text<20>(text("TxtCod").text()).isBlank()) VALIDA_ARTICULO();
  });
  on("TxtCod", Event::Return, &FRMPEDIDO2::VALIDA_ARTICULO);
  for (const char* n : {"TxtCantidad", "TxtCosUni"})
    on(n, Event::Return, &FRMPEDIDO2::TOTALIZAR_PRODUCTO);
  on("CMDADD", Event::Click, [this] { ADICIONAR_REGISTRO(); });
  on("CMDMOD", Event::Click, &FRMPEDIDO2::MODIFICAR_REGISTRO);
  on("CMDRET", Event::Click, &FRMPEDIDO2::ELIMINAR_REGISTRO_TABMOV);
  on("TABMOV", Event::KeyUp, [this](EventArgs& e) {
    if (e.keyCode == 46) ELIMINAR_REGISTRO_TABMOV();
  });
  // A click names the line by its work id in LblRow and LblRowEdit; the row
  // display then puts the row's number in LblRow.
  on("TABMOV", Event::Click, [this] {
    if (cargando_) return;
    const Grid& g = grid("TABMOV");
    if (const int r = g.row(); r > 0 && r < g.rows()) {
      const std::string id = std::to_string(g.value(r, 8).abs().toInt64() % 100'000'000'000LL);
      label("LblRow").setCaption(id);
      label("LblRowEdit").setCaption(id);
    }
    MOSTRAR_DATOS_DETALLE();
  });
  on("TABMOV", Event::RowColChange, [this] {
    if (!cargando_ && grid("TABMOV").row() > 0) MOSTRAR_DATOS_DETALLE();
  });
}

void FRMPEDIDO2::enfocado(const char* campo) {
  label("LblRow").setCaption("");
  campo_ = campo;
}

void FRMPEDIDO2::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  cargando_ = true;
  LINKAGE_FRMMOVVEN_T& l = linkageFrmmovven();
  fecha_ = l.fecha.str();
  // The delivery texts of an earlier order go; its customer and receiving
  // company stay.
  auto& entrega = lkEntregarA();
  for (auto* t : {&entrega.contacto, &entrega.direccion, &entrega.comentarios, &entrega.conductor})
    *t = "";
  entrega.telefono = "";
  entrega.ciudad = "";
  entrega.placa = "";
  entrega.fecha = captura::conBarras(fecha_);
  entrega.hora = "08:00";
  {
    std::string q(64, '0');
    q += std::string(130, ' ');
    q += std::string(8, '0');
    lkQuorvantis().datos = q;
  }
  linkageFormatoMedidas().idMedidas = 0;
  pictureButton("CMDQUORVANTIS").setVisible(captura::quorvantis());
  text("TXTANO").setValue(std::stoi(fecha_.substr(0, 4)));
  text("TXTMES").setValue(std::stoi(fecha_.substr(4, 2)));
  const int dia = std::stoi(fecha_.substr(6, 2));
  // A date without its day lets the user type it; a given day is fixed.
  text("TXTDIA").setValue(dia == 0 ? 1 : dia);
  text("TXTDIA").setReadOnly(dia != 0);
  text("TXTDIA").setTabStop(dia == 0);
  text("TXTDIA").setTransparent(dia != 0);
  if (dia != 0) text("TXTDIA").setForeColor(text("TXTANO").foreColor());
  // The delivery date keeps the day 00; the document's takes the day the box
  // shows, so a save never carries a day that does not exist.
  if (dia == 0) fecha_ = fecha_.substr(0, 6) + "01";
  // The legalisation's work file, under a name of its own.
  {
    records::Text<256> nombre;
    TRAETEMP(records::Text<1>("T"), nombre);
    archivo_ = nombre.trimmed();
    std::string lg = lkLegaliza().datos.str();
    lg.replace(84, 256, common::relleno(archivo_, 256));
    lkLegaliza().datos = lg;
    os::KeyedFile vacio(archivo_, kArchivoLineaPrevia);
    if (vacio.open(os::OpenMode::Output).ok()) vacio.close();
  }
  grid("TABMOV").setRows(1);
  grid("VSFPago").setRows(2);
  keepAlive_.start(30000);
  // A list that cannot be read is told; the opening goes on. The voucher
  // types' list records no step of its own: its failure is told under the
  // step named last.
  const std::pair<const char*, void (FRMPEDIDO2::*)()> listas[] = {
      {nullptr, &FRMPEDIDO2::CARGAR_CBOCOM},
      {"CARGAR-CUENTAS-CAJA", &FRMPEDIDO2::CARGAR_CUENTAS_CAJA},
      {"CARGAR-TIPOS-PAGO", &FRMPEDIDO2::CARGAR_TIPOS_PAGO}};
  for (const auto& [paso, cargar] : listas) {
    if (paso) metodo_ = paso;
    try {
      (this->*cargar)();
    } catch (const data::DbError& e) {
      common::reportDbError(kFallaPedidos, metodo_, e);
    }
  }
  cambio_ = l.modo.str() != "N";
  if (!cambio_) {
    l.id = 0;
    combo("CboCom").setFocus();
  } else if (!MODIFICAR_COMPROBANTE()) {
    cargando_ = false;
    close();
    return;
  }
  cargando_ = false;
}

// The capture's header row goes alone: an order's lines, production data
// and measures stay in their work tables.
void FRMPEDIDO2::cerrar() {
  keepAlive_.stop();
  common::cabecera::borrarCaptura(conexion_, tmpId(), "ELIMINAR-TEMPORAL");
}

// The company's order types; an ordinary user only those granted. The
// first is chosen.
void FRMPEDIDO2::CARGAR_CBOCOM() {
  ComboBox& cbo = combo("CboCom");
  cbo.clear();
  data::Recordset rs;
  for (common::cabecera::leerTipos(rs, conexion_,
                                   "com_cod, com_nom, com_controla, com_suc, com_cen, com_proy, "
                                   "com_fac_ivainc, com_fac_siiva, com_fac_siinc",
                                   "com_pedc = 1");
       !rs.eof(); rs.moveNext()) {
    const auto n = [&](const char* c) { return static_cast<int>(rs[c].int64()); };
    const std::string controla = rs["com_controla"].str();
    // Each entry is its fixed-layout text, flags included, read back by position.
    const std::string item =
        itemTipo(rs["com_cod"].str(), rs["com_nom"].str(), controla.empty() ? 0 : controla[0] - '0',
                 n("com_suc"), n("com_cen"), n("com_proy"), n("com_fac_ivainc"), n("com_fac_siiva"),
                 n("com_fac_siinc"));
    cbo.addNamed(item, item);
  }
  if (cbo.listCount() > 0) cbo.setListIndex(0);
}

// The year's cash and bank accounts that take payments, keyed by their code
// as captured.
void FRMPEDIDO2::CARGAR_CUENTAS_CAJA() {
  std::string lista;
  data::Recordset rs(conexion_,
                     "SELECT teskalmskcod2(puc_cod, puc_desc) AS c, puc_nom FROM mae_puc WHERE "
                     "empresa = ? AND puc_ano = ? AND (puc_tipo_caja = 1 OR puc_tipo_banco = 1) "
                     "AND puc_tipo_fpago = 1 AND puc_ma = 'aux' ORDER BY puc_cod",
                     {linkageEmpresa().codigo.value(), text("TXTANO").value().toInt64()});
  for (; !rs.eof(); rs.moveNext())
    lista += (lista.empty() ? "#" : "|#") + rs["c"].str() + ";" + rs["puc_nom"].str();
  grid("VSFPago").setColComboList(0, lista);
}

void FRMPEDIDO2::CARGAR_TIPOS_PAGO() {
  std::string lista;
  data::Recordset rs(conexion_,
                     "SELECT tpago_id, tpago_nombre FROM ref_tipo_pago ORDER BY tpago_id");
  for (; !rs.eof(); rs.moveNext())
    lista += (lista.empty() ? "#" : "|#") + rs["tpago_id"].str() + ";" + rs["tpago_nombre"].str();
  grid("VSFPago").setColComboList(1, lista);
}

void FRMPEDIDO2::tipoElegido() {
  item_ = common::relleno(combo("CboCom").selectedCode(), 102);
  tipo_ = records::Text<5>(item_.substr(0, 5)).trimmed();
  numeraAuto_ = item_[69] != '0' && item_[69] != ' ';
  impuestos_ = item_.substr(99, 3);
  for (char& c : impuestos_) c = static_cast<char>('0' + (c & 0x0F) % 10);
  common::cabecera::numeracion(*this, numeraAuto_);
  check("ChkExcluido").setValue(impuestos_[0] == '1' && impuestos_[2] == '1' ? 1 : 0);
}

// Excluded from VAT: no VAT, INC as the product has it; cleared, the type's own.
void FRMPEDIDO2::excluidoCambiado() {
  if (check("ChkExcluido").value() == 1) {
    impuestos_ = "101";
    return;
  }
  impuestos_ = item_.size() >= 102 ? item_.substr(99, 3) : "000";
  for (char& c : impuestos_) c = static_cast<char>('0' + (c & 0x0F) % 10);
}

// The document date takes the three boxes even when the day is refused.
void FRMPEDIDO2::validarDia() {
  char fecha[16];
  std::snprintf(fecha, sizeof fecha, "%08d", common::cabecera::fechaDeLasCajas(*this));
  fecha_ = fecha;
  common::cabecera::fechaTecleada(*this);
}

void FRMPEDIDO2::VALIDA_TERCERO() {
  if (campo_ != "TER") return;
  records::Digits<18> nit;
  nit = text("TxtIDProvee").value().abs().truncate(0);
  TERCERO_VAL_T t;
  if (!common::cabecera::validarTercero(*this, "TxtIDProvee", nit, t)) return;
  dirCliente_ = t.TER_DIR.trimmed();
  telCliente_ = t.TER_TEL.trimmed();
  ciuCliente_ = t.mun_nombre.trimmed();
  if (records::Text<5>(linkageDefaultInv().sucursal.str()).isBlank())
    text("txtSuc").setText(t.TER_SUC.trimmed());
  if (linkageDefaultInv().nit.value() == 0)
    text("txtVen").setValue(static_cast<long long>(t.TER_VENDEDOR.value()));
  label("LblLpNum").setCaption(std::to_string(t.TER_LPRECIO.value()));
}

// The branch gives the order its zone and cost centre, and its seller and
// price list when the session and the customer give none.
void FRMPEDIDO2::VALIDA_SUCURSAL() {
  if (campo_ != "SUC") return;
  SUCURSAL_VAL_T s;
  if (!captura::validarSucursal(*this, "txtSuc", s)) return;
  sucursalLeida_ = records::Text<5>(text("txtSuc").text()).trimmed();
  zona_ = s.zona.trimmed();
  centro_ = s.centro.trimmed();
  lpSucursal_ = static_cast<int>(s.lp.value());
  if (linkageDefaultInv().nit.value() == 0)
    text("txtVen").setValue(static_cast<long long>(s.vendedor.value()));
  if (Decimal::parse(label("LblLpNum").caption()).value_or(Decimal(0)).isZero())
    label("LblLpNum").setCaption(std::to_string(s.lp.value()));
}

void FRMPEDIDO2::VALIDA_VENDEDOR() {
  if (campo_ == "VEN") captura::validarVendedor(*this);
}

// F7: the master of the box last entered. A search closed without a pick
// puts its blank answer back: the box blank (0 for an id) and no name.
void FRMPEDIDO2::buscarMaestro() {
  // The warehouse and the cost centre, and a project or zone where the form
  // has no box for it, are searched with nothing put back.
  static constexpr captura::Busqueda kBusquedas[] = {{"TER", "TxtIDProvee", "LblNomProvee"},
                                                     {"ART", "TxtCod", "LblNomArt"},
                                                     {"SUC", "txtSuc", "LblNomSuc"},
                                                     {"VEN", "txtVen", "LblNomVen"},
                                                     {"PROY", "TxtProy", "LblNomProy"},
                                                     {"ZON", "Txtzon", "LblNomZon"},
                                                     {"BOD", nullptr, nullptr},
                                                     {"CEN", nullptr, nullptr}};
  captura::Busqueda b{};
  for (const captura::Busqueda& k : kBusquedas)
    if (campo_ == k.campo)
      b = k.caja && has(k.caja) ? k : captura::Busqueda{k.campo, nullptr, nullptr};
  if (!b.campo) return;
  // The seller is searched among the sellers; the search starts from the
  // text of the box of its kind, and looks in the year shown. In FRMPEDIDO
  // that year becomes the order date's too; a 29 February the year lacks
  // becomes the 28th, so the date stays a day of that year.
  const long long ano = text("TXTANO").value().abs().toInt64() % 10000;
  seekformEntrada().tipo = campo_;
  seekformEntrada().ano = std::to_string(ano);
  if (busquedaDaAno_ && fecha_.size() == 8) {
    const long long mes = std::stoll(fecha_.substr(4, 2));
    const int maximo = common::diasDelMes(ano, mes);
    long long dia = std::stoll(fecha_.substr(6, 2));
    if (maximo > 0) dia = std::min<long long>(dia, maximo);
    char fecha[16];
    std::snprintf(fecha, sizeof fecha, "%04lld%02lld%02lld", ano, mes, dia);
    fecha_ = fecha;
  }
  if (b.caja) lkTextoCadena().texto = text(b.caja).text();
  captura::buscarMaestro(*this, campo_, b, captura::Respuesta::Vaciada);
}

// The delivery data, what is blank proposed from the customer and the order.
void FRMPEDIDO2::datosEntrega() {
  auto& e = lkEntregarA();
  e.cliente = text("TxtIDProvee").value().abs().truncate(0);
  if (e.empresa.isBlank()) e.empresa = label("LblNomProvee").caption();
  if (e.direccion.isBlank()) e.direccion = dirCliente_;
  if (e.telefono.isBlank()) e.telefono = telCliente_;
  if (e.ciudad.isBlank()) e.ciudad = ciuCliente_;
  if (e.fecha.isBlank() || e.fecha.trimmed() == "0") e.fecha = captura::conBarras(fecha_);
  if (e.hora.isBlank() || e.hora.trimmed() == "0") e.hora = "08:00";
  if (e.comentarios.isBlank()) e.comentarios = common::primeros(text("TxtConcepto").text(), 100);
  common::callForm(*this, "FRMENTREGA");
}

void FRMPEDIDO2::datosPaciente() { common::callForm(*this, "FRMQUORVANTIS"); }

}  // namespace teskal::sales
