#include "sales/remision/frmretornarem.h"

#include <span>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/documento/cabecera_captura.h"
#include "common/documento/documento_inventario.h"
#include "common/forms/db_error_message.h"
#include "common/forms/menu_archivo.h"
#include "common/report/imprimir_documento.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/valbarra.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/documento/legaliza_seleccion.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTituloEntrada = "Teskal - Valida Entrada";

using common::relleno;
using common::sinBlancosFinales;
using legaliza::empresa;

// A return the database no longer allows: rolled back and told as it is.
struct Rechazo {
  std::string texto;
};

// What a marked row takes of the note, applied once the receipt has its number.
struct TomadoRetorno {
  long long det = 0, lot = 0;
  Decimal devuelta{};
};

// The receipt copies the note's party, branch and control document, read
// under a lock; a note no longer active is refused.
void leerNotaRetorno(data::Connection& cn, int ano, long long nota, common::Documento& d) {
  data::Recordset n;
  n.open(cn,
         "SELECT cab_estado, cab_tip, cab_num, cab_nit, cab_trm, cab_suc, cab_cen, cab_proy, "
         "cab_zon, cab_ven, cab_ctrl_doc, cab_ctrl_num, IFNULL(DATE_FORMAT(cab_ctrl_ven, "
         "'%Y%m%d'), '0') AS ctrl_ven FROM " +
             data::yearTable("movinv_cab_", ano) + " WHERE cab_id = ? AND empresa = ? FOR UPDATE",
         {nota, empresa()});
  if (n.eof() || n["cab_estado"].str() != "Activo")
    throw Rechazo{"La remisión ya no tiene pendiente esa cantidad"};
  d.nit = static_cast<std::uint64_t>(n["cab_nit"].int64());
  d.comenta = "AUT-RETORNO REMISIONADOS" + n["cab_tip"].str() + " " + n["cab_num"].str();
  d.ctrlTipo = n["cab_ctrl_doc"].str();
  d.ctrlNumero = n["cab_ctrl_num"].str();
  d.ctrlVence = static_cast<int>(n["ctrl_ven"].int64());
  d.suc = n["cab_suc"].str();
  d.cen = n["cab_cen"].str();
  d.proy = n["cab_proy"].str();
  d.otros = {{"cab_bod1", 0},
             {"cab_bod2", 0},
             {"cab_leg_tip", n["cab_tip"].str()},
             {"cab_leg_num", n["cab_num"].str()},
             {"cab_trm", n["cab_trm"].decimal()},
             {"cab_zon", n["cab_zon"].str()},
             {"cab_ven", n["cab_ven"].int64()},
             {"cab_contrato_lumbrasca", ""},
             {"cab_forma_pago", ""},
             {"cab_estado", "Activo"}};
}

// Row r of the note's grid: its pending quantity read again under the lock;
// a marked row becomes a receipt line (and lot) and what it takes of the
// note; what of a kit item went and did not come back is consumed.
void tomarFilaRetorno(data::Connection& cn, const Grid& g, int r, int ano, long long nota,
                      common::Documento& d, std::vector<TomadoRetorno>& tomados) {
  const auto tabla = [ano](const char* base) { return data::yearTable(base, ano); };
  const long long det = g.value(r, 7).abs().toInt64();
  const long long lot = g.value(r, 8).abs().toInt64();
  const Decimal devuelta = g.value(r, 5).truncate(3);
  data::Recordset p;
  p.open(cn,
         std::string("SELECT ") +
             (lot != 0 ? "ABS(l.lot_cantidad) - l.lot_leg AS pendiente, l.lot_lote, "
                         "IFNULL(DATE_FORMAT(l.lot_fecprod, '%Y-%m-%d'), '') AS fecprod, "
                         "IFNULL(DATE_FORMAT(l.lot_fecven, '%Y-%m-%d'), '') AS fecven, "
                       : "ABS(d.det_cantidad) - d.det_cantidad_leg AS pendiente, ") +
             "ABS(d.det_cantidad) - d.det_cantidad_leg AS linea, "
             "d.det_cod, d.det_cosuni, d.det_codiva, d.det_poriva, d.det_inciva, "
             "d.det_comenta, d.det_bod, d.det_inv, d.det_ser, d.det_lot FROM " +
             (lot != 0 ? tabla("movinv_lot_") + " l JOIN " + tabla("movinv_det_") +
                             " d ON d.det_id = l.det_id WHERE l.lot_id = ? AND "
                       : tabla("movinv_det_") + " d WHERE 0 = ? AND ") +
             "d.det_id = ? AND d.cab_id = ? FOR UPDATE",
         {lot, det, nota});
  if (p.eof()) throw Rechazo{"La remisión ya no tiene pendiente esa cantidad"};
  const Decimal pendiente = p["pendiente"].decimal();
  if (devuelta > pendiente || devuelta > p["linea"].decimal())
    throw Rechazo{"La remisión ya no tiene pendiente esa cantidad"};
  const bool marcada = g.textMatrix(r, 6) == "1" && devuelta > Decimal();
  if (marcada) {
    const Decimal cosuni = p["det_cosuni"].decimal();
    d.lineas.push_back({.cod = p["det_cod"].str(),
                        .bod = static_cast<int>(p["det_bod"].int64()),
                        .cantidad = devuelta,
                        .cosuni = cosuni,
                        .total = cosuni.mul(devuelta, 6).round(0),
                        .codiva = p["det_codiva"].str(),
                        .poriva = p["det_poriva"].decimal(),
                        .comenta = p["det_comenta"].str(),
                        .inv = static_cast<int>(p["det_inv"].int64()),
                        .ser = static_cast<int>(p["det_ser"].int64()),
                        .lot = static_cast<int>(p["det_lot"].int64()),
                        .otros = {{"det_inciva", p["det_inciva"].int64()},
                                  {"det_total_us", 0},
                                  {"det_desc_por", 0},
                                  {"det_desc_val", 0},
                                  {"det_cantidad_leg", 0},
                                  {"det_com_leg", ""},
                                  {"det_num_leg", ""}}});
    if (lot != 0) {
      const auto fechaLote = [&](const char* c) {
        const std::string f = p[c].str();
        return f.empty() ? data::Value() : data::Value(f);
      };
      d.lotes.push_back({.linea = d.lineas.size() - 1,
                         .lote = p["lot_lote"].str(),
                         .fecprod = fechaLote("fecprod"),
                         .fecven = fechaLote("fecven"),
                         .cantidad = devuelta});
    }
    tomados.push_back({det, lot, devuelta});
  }
  // Marked or not, a kit row consumed what was delivered less what its row
  // says came back.
  const Decimal consumido = g.value(r, 4) - devuelta;
  const std::string kit = sinBlancosFinales(g.textMatrix(r, 10));
  const std::string numKit = sinBlancosFinales(g.textMatrix(r, 11));
  if (!consumido.isZero() && !kit.empty() && !numKit.empty())
    cn.execute(
        "UPDATE movinv_kit SET cantidad = cantidad - ? WHERE empresa = ? AND codkit = ? AND "
        "numkit = ? AND prod = ? AND lote = ?",
        {consumido, empresa(), kit, numKit, sinBlancosFinales(g.textMatrix(r, 1)),
         sinBlancosFinales(g.textMatrix(r, 3))});
}

// What the receipt took of the note, by the kernel's operation: one JSON
// array of the lines and lots with the quantities that came back.
std::string tomadosJson(const std::vector<TomadoRetorno>& tomados) {
  std::string lineas = "[";
  for (const TomadoRetorno& t : tomados) {
    if (lineas.size() > 1) lineas += ",";
    lineas += "{\"det\":" + std::to_string(t.det) + ",\"lot\":" + std::to_string(t.lot) +
              ",\"cantidad\":" + t.devuelta.toString(4) + "}";
  }
  return lineas + "]";
}

}  // namespace

FRMRETORNAREM::FRMRETORNAREM() : Form("FRMRETORNAREM") {
  setCaption("Retorno Productos Remisionados");
  setSize(900, 560);
  common::menuArchivo(*this, {{"MNU-SALVAR", "&Actualizar Tablas"}}, common::TeclaSalir::Ninguna);
  legaliza::listas(*this, "Seleccione la Remisión a Retornar Productos");
  add<Label>("LBL-COM1", {520, 32, 130, 18}).setCaption("Comprobante Retorno");
  add<ComboBox>("CboComRet", {650, 30, 238, 21})
      .setToolTip("Seleccione el tipo de comprobante para la entrada de productos");
  add<Label>("LBL-NUM2", {520, 58, 130, 18}).setCaption("Número");
  add<TextBox>("TxtNum2", {650, 56, 150, 21})
      .setToolTip("Número del Comprobante Entrada de productos");
  add<Label>("LBL-NUM4", {520, 84, 130, 18}).setCaption("Fecha Retorno");
  auto& fecha = add<TextBox>("TxtFec", {650, 82, 100, 21});
  fecha.setEditMask("9999/99/99");
  fecha.setToolTip("Fecha para el comprobante retorno de productos");
  add<Label>("LBL-NUM3", {12, 110, 110, 18}).setCaption("Código de Barras");
  add<TextBox>("TxtBarras", {124, 108, 250, 21})
      .setToolTip("Haga lectura sobre el código de barras");
  add<Label>("CmStatic3", {12, 136, 400, 18}).setCaption("Productos a Legalizar");
  // The frames around the note's choices and around the grid.
  add<Shape>("CmShape1", {6, 4, 500, 104});
  add<Shape>("CmShape3", {6, 132, 888, 270});
  const char* tip = "Marque si desea retornar el producto y digite la cantidad devuelta";
  auto& g = add<Grid>("TABMOV", {12, 156, 876, 240});
  g.setToolTip(tip);
  static constexpr forms::GridColumn col[] = {{"Fila", 495, ""},
                                              {"Código Producto", 1800, ""},
                                              {"Nombre del Producto", 4005, ""},
                                              {"Lote Desp", 1500, ""},
                                              {"Cant.Remisionada", 1515, "#,##0.000"},
                                              {"Cant.Devuelta", 1395, "#,##0.000"},
                                              {"Retorna Prod", 960, ""},
                                              {"IDDet", 960, ""},
                                              {"IDLot", 960, ""},
                                              {"Código de Barras", 1695, ""},
                                              {"Kit", 1260, ""},
                                              {"Num Kit", 1185, ""}};
  common::cabecera::columnas(g, col);
  g.setFixedRows(1);
  g.setEditable(true);
  g.setColType(6, Grid::ColType::CheckBox);
  auto& leidos = add<Grid>("TABMOV1", {12, 404, 700, 140});
  leidos.setToolTip(tip);
  common::cabecera::columnas(leidos, std::span<const forms::GridColumn>(col).first(4));
  leidos.setFixedRows(1);
  add<CommandButton>("CMD-SALVAR", {740, 510, 148, 30}).setCaption("Actualizar Tablas");
  add<DataExchange>("CmDDE1").setVisible(false);  // starts the report program

  on(Event::Opened, &FRMRETORNAREM::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  legaliza::botones(*this, [this] { return ACTUALIZAR_TABLAS(); });
  on("CboCom", Event::SelChange, [this] {
    tipo_ = legaliza::tipoElegido(*this);
    combo("Cbocli").setListIndex(-1);
    cargarNotas(legaliza::Prueba::Suma, 0);
  });
  on("Cbocli", Event::SelChange, [this] {
    tipo_ = legaliza::tipoElegido(*this);
    cargarNotas(legaliza::Prueba::Resta, legaliza::clienteElegido(*this, clientes_));
  });
  on("Cbonum", Event::SelChange, &FRMRETORNAREM::elegirNota);
  on("CboComRet", Event::SelChange, &FRMRETORNAREM::elegirRetorno);
  on("TxtBarras", Event::Return, &FRMRETORNAREM::ADICIONAR_BARRAS);
  on("TABMOV", Event::BeforeEdit,
     [](EventArgs& a) { a.cancel = a.col != 5 && a.col != 6 && a.col != 9; });
  on("TABMOV", Event::ValidateEdit, &FRMRETORNAREM::validarCantidad);
}

void FRMRETORNAREM::abrir() {
  const Date hoy = Date::today();
  ano_ = hoy.year;
  text("TxtFec").setText(hoy.text());
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    data::Recordset rem(conexion_,
                        "SELECT com_cod, com_nom FROM mae_comprobantes WHERE empresa = ? AND "
                        "com_rem = 1 ORDER BY com_nom",
                        {empresa()});
    for (; !rem.eof(); rem.moveNext())
      combo("CboCom").addItem(relleno(rem["com_cod"].str(), 5) + " | " +
                              rem["com_nom"].str().substr(0, 60));
    data::Recordset ret(conexion_,
                        "SELECT com_cod, com_nom, com_controla, com_plantillaf FROM "
                        "mae_comprobantes WHERE empresa = ? AND com_inv = 1 AND "
                        "com_rem_retorno = 1 ORDER BY com_nom",
                        {empresa()});
    // The code, "|" and the name; out of sight the numbering flag at 200
    // and the template at 300-399.
    for (; !ret.eof(); ret.moveNext())
      combo("CboComRet")
          .addItem(relleno(relleno(ret["com_cod"].str(), 5) + " | " +
                               common::primeros(ret["com_nom"].str(), 60),
                           199) +
                   relleno(std::to_string(ret["com_controla"].int64() % 10), 100) +
                   relleno(ret["com_plantillaf"].str(), 100));
    data::Recordset cli(conexion_, "SELECT TER_NIT, TER_NOMBRE FROM vterceros ORDER BY TER_NOMBRE");
    // The ids beside the list too, by position.
    clientes_.clear();
    for (; !cli.eof(); cli.moveNext()) {
      combo("Cbocli").addItem(
          legaliza::entradaCliente(cli["TER_NOMBRE"].str(), cli["TER_NIT"].int64()));
      clientes_.push_back(cli["TER_NIT"].int64());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOCOM", e);
  }
  grid("TABMOV").setRows(1);
  grid("TABMOV1").setRows(1);
  combo("CboCom").setFocus();
}

// Open notes of the type, of the working year, with a line that passes the
// list's test (`prueba`: the list by type adds what was legalised to the
// line's quantity, the list by customer takes it off), in the order they
// were stored.
void FRMRETORNAREM::cargarNotas(legaliza::Prueba prueba, long long cliente) {
  auto& c = combo("Cbonum");
  c.clear();
  notas_.clear();
  std::vector<data::Value> p{empresa(), tipo_};
  if (cliente != 0) p.emplace_back(cliente);
  try {
    data::Recordset rs;
    rs.open(conexion_,
            data::substituteYear(
                std::string("SELECT cb.cab_id, cb.cab_num, cb.cab_zon, cb.cab_ven, cb.cab_nit, "
                            "IFNULL(t.TER_NOMBRE, '') AS TER_NOMBRE FROM movinv_cab_YYYY cb "
                            "LEFT JOIN vterceros t ON t.TER_NIT = cb.cab_nit WHERE cb.empresa = ? "
                            "AND cb.cab_tip = ? AND cb.cab_estado = 'Activo'") +
                    (cliente != 0 ? " AND cb.cab_nit = ?" : "") +
                    " AND EXISTS (SELECT 1 FROM movinv_det_YYYY dt WHERE dt.cab_id = cb.cab_id "
                    "AND " +
                    legaliza::pendientePor(prueba) + ") ORDER BY cb.cab_id",
                ano_),
            std::span<const data::Value>(p));
    for (; !rs.eof(); rs.moveNext()) {
      legaliza::Documento d;
      d.id = rs["cab_id"].int64();
      d.numero = rs["cab_num"].str();
      d.sucursal = rs["cab_zon"].str();
      d.vendedor = rs["cab_ven"].int64();
      d.cliente = rs["cab_nit"].int64();
      c.addItem(legaliza::itemDocumento(d, rs["TER_NOMBRE"].str(), legaliza::Entrada::SinAno));
      notas_.push_back(d.id);
    }
  } catch (const data::DbError& e) {
    if (e.status() != data::kStatusTableMissing) common::reportDbError("Cbonum", e);
  }
}

// One row per line, or per lot row, of a line whose quantity plus what was
// legalised of it is not 0: a lot row offers its quantity (a note keeps its
// lots unsigned) less what was legalised of it, a line without lots that
// sum, by its size. A kit line comes marked as returned whole, so only
// what the user lowers is consumed.
void FRMRETORNAREM::elegirNota() {
  const int i = combo("Cbonum").listIndex();
  if (i < 0 || i >= static_cast<int>(notas_.size())) return;
  nota_ = notas_[i];
  auto& g = grid("TABMOV");
  g.setRows(1);
  try {
    data::Recordset rs(
        conexion_,
        data::substituteYear(
            "SELECT dt.det_id, dt.det_cod, IFNULL(l.lot_id, 0) AS lot_id, IFNULL(l.lot_lote, '') "
            "AS lot_lote, IFNULL(ABS(l.lot_cantidad) - l.lot_leg, dt.det_cantidad + "
            "dt.det_cantidad_leg) AS pendiente, IFNULL(p.art_nombre, '****') AS "
            "art_nombre, IFNULL(p.art_barras, '') AS art_barras, dt.det_kit, dt.det_num_kit "
            "FROM movinv_det_YYYY dt LEFT JOIN movinv_lot_YYYY l ON l.cab_id = dt.cab_id AND "
            "l.det_id = dt.det_id "
            "LEFT JOIN mae_productos p ON p.empresa = ? AND p.art_codigo = dt.det_cod "
            "WHERE dt.cab_id = ? AND " +
                std::string(legaliza::pendientePor(legaliza::Prueba::Suma)) +
                " ORDER BY dt.det_id, l.lot_id",
            ano_),
        {empresa(), nota_});
    for (; !rs.eof(); rs.moveNext()) {
      const Decimal pendiente = rs["pendiente"].decimal().abs().truncate(3);
      const int r = legaliza::filaPendiente(g, rs, pendiente, Decimal(), false);
      g.setTextMatrix(r, 9, rs["art_barras"].str().substr(0, 30));
      const std::string kit = sinBlancosFinales(rs["det_kit"].str());
      const std::string numKit = sinBlancosFinales(rs["det_num_kit"].str());
      if (!kit.empty() && !numKit.empty()) {
        g.setValue(r, 5, pendiente);
        g.setTextMatrix(r, 6, "1");
        g.setTextMatrix(r, 10, kit);
        g.setTextMatrix(r, 11, numKit);
      }
    }
  } catch (const data::DbError& e) {
    common::reportDbError("TABMOV", e);
  }
  text("TxtBarras").setFocus();
}

// The return type chosen numbers its vouchers itself.
bool FRMRETORNAREM::numeraRetorno() const {
  const std::string& e = combo("CboComRet").text();
  return combo("CboComRet").listIndex() >= 0 && e.size() >= 200 && e[199] == '1';
}

// A number the type gives: the box off in its label's colour, the panel
// behind it (transparent), else in the type list's (opaque).
void FRMRETORNAREM::elegirRetorno() {
  const bool numera = numeraRetorno();
  text("TxtNum2").setEnabled(!numera);
  text("TxtNum2").setTransparent(numera);
}

// Within what was delivered, whichever cell of the row was edited; a
// negative return passes.
void FRMRETORNAREM::validarCantidad(EventArgs& a) {
  auto& g = grid("TABMOV");
  const Decimal d =
      a.col == 5 ? Decimal::parse(sinBlancosFinales(g.editText())).value_or(Decimal()).truncate(3)
                 : g.value(a.row, 5).truncate(3);
  if (d > g.value(a.row, 4)) {
    msgBox("La cantidad a validar no puede ser mayor a la cantidad original en el documento",
           kTituloEntrada, mb::kCritical);
    g.setValue(a.row, 5, Decimal());
    a.cancel = true;
  }
}

// One unit more on the first row of the code with room, logged below.
// One unit of the first line of that barcode with room left (whole units),
// the line of the read lot first; the reading listed. A Quorvantis label
// (°) carries the product and the lot.
void FRMRETORNAREM::ADICIONAR_BARRAS() {
  records::Text<100> lectura(text("TxtBarras").text());
  if (lectura.isBlank()) return;
  records::Text<30> barras, lote;
  if (linkageEmpresa().tipo.str() == records::Text<20>("Quorvantis").str() &&
      lectura[0] == U'\u00B0') {
    records::Digits<8> vence;
    VALBARRAQUOV(lectura, barras, lote, vence);
  } else {
    barras = lectura.sub(1, 30);
  }
  auto& g = grid("TABMOV");
  const auto cabe = [&](int r) {
    return records::Text<30>(g.textMatrix(r, 9)).str() == barras.str() &&
           g.value(r, 5).truncate(0) < g.value(r, 4).truncate(0);
  };
  const auto delLote = [&](int r) {
    return records::Text<30>(records::Text<20>(g.textMatrix(r, 3)).str()).str() == lote.str();
  };
  int fila = 0;
  for (int r = 1; r < g.rows() && fila == 0; ++r)
    if (cabe(r) && delLote(r)) fila = r;
  for (int r = 1; r < g.rows() && fila == 0; ++r)
    if (cabe(r)) fila = r;
  if (fila == 0) {
    msgBox("Este producto ya fue leido o no se encuentra en los productos remisionados",
           "Teskal - Valida Lectura", mb::kCritical);
    return;
  }
  g.setValue(fila, 5, g.value(fila, 5).truncate(0) + Decimal(1));
  g.setTextMatrix(fila, 6, "1");
  auto& l = grid("TABMOV1");
  const int n = l.rows();
  l.setRows(n + 1);
  l.setValue(n, 0, Decimal(n));
  for (int c = 1; c < 3; ++c) l.setTextMatrix(n, c, g.textMatrix(fila, c));
  l.setTextMatrix(n, 3, common::primeros(g.textMatrix(fila, 3), 20));
  text("TxtBarras").setText({});
  text("TxtBarras").setFocus();
}

bool FRMRETORNAREM::ACTUALIZAR_TABLAS() {
  const auto& g = grid("TABMOV");
  bool hay = false;
  for (int r = 1; r < g.rows() && !hay; ++r)
    hay = g.textMatrix(r, 6) == "1" && g.value(r, 5) > Decimal();
  if (nota_ == 0) return true;
  const std::string ret = combo("CboComRet").text();
  if (hay && sinBlancosFinales(ret).empty()) {
    msgBox("Debe seleccionar un comprobante para retorno de productos", "TeskalERP - Valida datos",
           mb::kCritical);
    return false;
  }
  // The date is the receipt's: a save that returns nothing only closes the
  // note, whatever the box holds.
  const Date fecha = Date::parse(text("TxtFec").text());
  if (hay && (!fecha.valid() || fecha.year != ano_)) {
    msgBox("La fecha del retorno debe ser del año de la remisión", "TeskalERP - Valida datos",
           mb::kCritical);
    return false;
  }
  const std::string tipo = hay ? sinBlancosFinales(ret.substr(0, 5)) : std::string();
  const bool numera = numeraRetorno();
  std::string numero = hay && !numera ? sinBlancosFinales(text("TxtNum2").text()) : std::string();
  const auto e = static_cast<std::uint32_t>(empresa());
  const std::string usuario = linkageUsuario().usuario.trimmed();
  long long cab = 0;
  std::string paso = "ACTUALIZAR-TABLAS";
  try {
    data::Transaction tx(conexion_);
    common::Documento d;
    d.empresa = e;
    d.usuario = usuario;
    d.tipo = tipo;
    d.numero = numero;
    d.numerar = numera;
    d.numeroEnBlanco = !numera;  // a number typed blank is the receipt's, as typed
    d.fecha = fecha.year * 10000 + fecha.month * 100 + fecha.day;
    d.elaboro = usuario;
    leerNotaRetorno(conexion_, ano_, nota_, d);
    std::vector<TomadoRetorno> tomados;
    // With no row returned nothing but the note's state changes: no kit.
    if (hay)
      for (int r = 1; r < g.rows(); ++r) tomarFilaRetorno(conexion_, g, r, ano_, nota_, d, tomados);
    if (hay) {
      const common::DocumentoGrabado hecho = common::grabarDocumento(tx, d, paso);
      cab = hecho.cabId;
      numero = hecho.numero;
    }
    paso = "ACTUALIZAR-TABLAS";
    const std::string lineas = tomadosJson(tomados);
    conexion_.execute("CALL sp_kernel_marcar_retorno(?, ?, ?, ?, ?, ?, ?)",
                      {e, ano_, nota_, tipo, numero,
                       hay ? data::Value::date(fecha.text()) : data::Value(), lineas});
    tx.commit();
  } catch (const Rechazo& r) {
    msgBox(r.texto, "TeskalERP - Valida datos", mb::kCritical);
    return false;
  } catch (const data::DbError& err) {
    common::reportDbError(paso, err);
    return false;
  } catch (const common::NumeroUsado&) {
    msgBox("El número del comprobante de retorno ya existe", "TeskalERP - Valida datos",
           mb::kCritical);
    return false;
  } catch (const common::ComprobanteRechazado& err) {
    msgBox(err.what(), "TeskalERP - Valida datos", mb::kCritical);
    return false;
  }
  if (hay) {
    tipoRet_ = tipo;
    numeroRet_ = numero;
    cabRet_ = cab;
    fechaRet_ = static_cast<unsigned long long>(fecha.year * 10000 + fecha.month * 100 + fecha.day);
    text("TxtNum2").setText(numero);
    IMPRIMIR_COMPROBANTE();
  }
  return true;
}

void FRMRETORNAREM::IMPRIMIR_COMPROBANTE() {
  if (msgBox("Desea Imprimir el comprobante de retorno ?", "TeskalERP - Valida Información",
             mb::kYesNo | mb::kQuestion) != mb::kYes)
    return;
  // "KWX " and the whole path, a blank one too; a start that fails is told.
  common::ArranqueReportes arranque = common::porControl(get<DataExchange>("CmDDE1"));
  arranque.avisaSiNoInicia = true;
  common::imprimirComprobante("IMPINVOTRO", linkageEmpresa().codigo.value(), tipoRet_, numeroRet_,
                              fechaRet_, static_cast<unsigned long long>(cabRet_),
                              common::Logo::Registro,
                              {.titulo = "Teskal - Impresión",
                               .fallo = "El retorno quedó guardado; no se pudo imprimir: ",
                               .arranque = &arranque});
}

}  // namespace teskal::sales
