#include "plant/frmfab.h"

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "common/comprobante/tablas_anio.h"
#include "common/comprobante/tipos_permitidos.h"
#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/menu_archivo.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/capture_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"

namespace teskal::plant {

using namespace forms;

namespace {

constexpr int kKeepAliveMs = 2000;
// A server warning (code word 1) is passed over without a message.
constexpr common::DbErrorReport kInforme{.passOverCode1 = true};

constexpr forms::GridColumn kColumnas[] = {{"Comp", 900},    {"Número", 1500}, {"Fecha", 1395},
                                           {"Estado", 1305}, {"Id", 1350},     {"Origen", 1005}};

const char* condicionClase(const std::string& clase) {
  return clase == "ODP" ? " AND m.com_inv_odp = 1" : clase == "EDP" ? " AND m.com_inv_edp = 1" : "";
}

std::string fechaTexto(int ano, int mes, int dia) {
  char t[16];
  std::snprintf(t, sizeof t, "%04d-%02d-%02d", ano, mes, dia);
  return t;
}

}  // namespace

FRMFAB::FRMFAB() : Form("FRMFAB") {
  setCaption("Producción");
  setSize(824, 601);

  common::menuArchivo(*this, {{"MNU-NUEVO", "&Nuevo"}}, common::TeclaSalir::Ninguna);
  common::menuEditar(
      *this, {{"MNU-BORRAR", "&Borrar Comprobantes."}, {"MnuAnular", "Anular Comprobantet"}});
  addMenu("MnuHerra", "Herramientas", "CfMenu1");
  addMenu("MnuFecSys", "Usar solo fecha del sistema", "MnuHerra");
  addMenu("MnuImportaVelm", "Importar ODP Velmoris", "MnuHerra");

  int left = 8;
  for (const auto& [nombre, ayuda, dibujo] :
       {std::tuple{"CMD-NUEVO", "Adicionar Nuevo Comprobante", "nuevo.png"},
        {"CMD-IMPRIMIR", "Imprimir copia del comprobante seleccionado", "imprimir.png"},
        {"CMD-ANULAR", "Anula Comprobante", "candado.png"},
        {"CMD-MONITOR", "Monitor de Pedidos y órdenes de producción", "monitor.png"},
        {"CMD-ETIQUETA", "Imprime etiquetas entrada de producción", "informe_generar.png"},
        {"CMD-chequeo", "Aprobar entradas de producción", "actualizar.png"}}) {
    auto& b = add<PictureButton>(nombre, {left, 8, 48, 48});
    b.setToolTip(ayuda);
    b.setPictures(common::picture(dibujo));
    left += 52;
  }
  add<Shape>("CmShape1", {180, 59, 379, 35});
  add<Label>("LBL-MAE", {181, 62, 379, 29}).setCaption("ORDENES DE PRODUCCION");
  label("LBL-MAE").setAlignment(Align::Center);
  auto& odp = add<PictureButton>("AMCBODP", {7, 96, 174, 38});
  odp.setToolTip("Ordenes de Producción / Fabricación");
  odp.setPictures(common::picture("produccion.png"));
  auto& edp = add<PictureButton>("AMCBEPROD", {7, 136, 174, 38});
  edp.setToolTip("Entradas de producción / Fabricación");
  edp.setPictures(common::picture("movinv.png"));
  auto& bloqueado = add<Label>("LblBloqueado", {2, 177, 182, 30});
  bloqueado.setCaption("PERIODO BLOQUEADO");
  bloqueado.setVisible(false);
  add<DataExchange>("CmDDE1").setVisible(false);  // starts the report program
  add<MonthCalendar>("calendario", {7, 309, 180, 158})
      .setToolTip("Seleccione la fecha a filtrar movimientos o chequee Mes Completo");
  auto& mes = add<CheckBox>("ChkMes", {10, 464, 173, 17});
  mes.setCaption("Mes Completo");
  mes.setToolTip("Marque si desea ver movimiento contable de mes completo");
  add<Frame>("Grp-Cat", {1, 482, 180, 96});
  add<Label>("LBL-CAT", {9, 485, 164, 22}).setCaption("Comprobante");
  add<ComboBox>("CBO-COMP", {6, 507, 164, 21});
  auto& tab = add<Grid>("TAB-MOVINV", {184, 97, 368, 469});
  common::cabecera::columnas(tab, kColumnas);
  tab.setEditable(false);
  tab.setSelectionMode(Grid::SelectionMode::ByRow);
  tab.setColAlignment(1, Align::Right);
  tab.setColAlignment(4, Align::Right);
  add<Label>("txtMensaje", {458, 521, 170, 19});
  add<Label>("LblRegistros", {187, 570, 125, 20}).setCaption("Registros en la Lista");
  auto& registros = add<TextBox>("TxtRegistros", {315, 570, 102, 20});
  registros.setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  registros.setReadOnly(true);
  auto& hoy = add<TextBox>("TxtHoy", {0, 0, 0, 0});
  const Date d = Date::today();
  hoy.setText(std::to_string(d.year * 10000 + d.month * 100 + d.day));
  hoy.setVisible(false);
  auto& id = add<TextBox>("TxtId", {620, 570, 120, 20});
  id.setNumeric("zz,zzz,zzz,zzz");
  id.setReadOnly(true);
  id.setVisible(false);

  on(Event::Opened, &FRMFAB::abrir);
  on(Event::Closed, &FRMFAB::cerrar);
  on(Event::Activated, [this] {
    if (conexion_.isOpen()) MOSTRAR_MOVINV();
  });
  on("CBO-COMP", Event::SelChange, [this] {
    if (!llenandoTipos_ && conexion_.isOpen()) MOSTRAR_MOVINV();
  });
  on("ChkMes", Event::Click, &FRMFAB::MOSTRAR_MOVINV);
  for (Event e : {Event::Click, Event::DateClick}) on("calendario", e, &FRMFAB::MOSTRAR_MOVINV);
  on("AMCBODP", Event::Click, [this] { elegirClase("ODP"); });
  on("AMCBEPROD", Event::Click, [this] { elegirClase("EDP"); });
  on("CMD-NUEVO", Event::Click, &FRMFAB::nuevo);
  on("MNU-NUEVO", Event::Click, &FRMFAB::nuevo);
  on("CMD-IMPRIMIR", Event::Click, &FRMFAB::IMPRIMIR_COMPROBANTE);
  on("CMD-ANULAR", Event::Click, &FRMFAB::ANULA_COMPROBANTE);
  on("MNU-BORRAR", Event::Click, &FRMFAB::ELIMINAR_COMPROBANTE);
  on("TAB-MOVINV", Event::KeyUp, [this](EventArgs& a) {
    if (a.keyCode == vk::kDelete) ELIMINAR_COMPROBANTE();
  });
  on("TAB-MOVINV", Event::Click, &FRMFAB::seleccionar);
  on("TAB-MOVINV", Event::RowColChange, &FRMFAB::seleccionar);
  on("CMD-ETIQUETA", Event::Click, &FRMFAB::imprimirEtiquetas);
  on("CMD-MONITOR", Event::Click, &FRMFAB::monitor);
  on("MnuFecSys", Event::Click,
     [this] { menu("MnuFecSys").setChecked(!menu("MnuFecSys").checked()); });
  on("MnuImportaVelm", Event::Click, [this] { common::callForm(*this, "FRMIMPOR"); });
}

void FRMFAB::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  keepAlive_.start(kKeepAliveMs);
  auto& calendario = calendar("calendario");
  calendario.setLeft(7);
  calendario.setTop(309);
  const long long hoy = std::stoll(text("TxtHoy").text());
  calendario.setDate({static_cast<int>(hoy / 10000), static_cast<int>(hoy / 100 % 100),
                      static_cast<int>(hoy % 100)});
  clase_ = "ODP";
  MOSTRAR_CBOCOM();
  DATOS_EMPRESA();
  // A form's first showing raises no Activated here: this listing is the
  // first activation's, the only one at the opening.
  MOSTRAR_MOVINV();
}

void FRMFAB::cerrar() {
  conexion_.close();
  keepAlive_.stop();
}

void FRMFAB::elegirClase(const char* clase) {
  clase_ = clase;
  MOSTRAR_CBOCOM();
  // "Todos" chosen again lists the new kind's vouchers.
  MOSTRAR_MOVINV();
}

void FRMFAB::MOSTRAR_CBOCOM() {
  llenandoTipos_ = true;  // filling the list lists nothing
  auto& cbo = combo("CBO-COMP");
  cbo.clear();
  try {
    data::Recordset rs;
    common::cabecera::leerTipos(rs, conexion_, "com_cod, com_nom",
                                std::string("TRUE") + condicionClase(clase_));
    for (; !rs.eof(); rs.moveNext()) {
      metodo_ = "MOSTRAR-CBOCOM";
      records::Text<5> cod(rs["com_cod"].str());
      cbo.addItem(cod.str() + "-" + common::primeros(rs["com_nom"].str(), 50));
    }
  } catch (const data::DbError& e) {
    estilo_ = mb::kCritical;  // every failure, told, said or passed over
    // A missing table, any of them, is said on the message line; a failure
    // shown or said ends the procedure: no "Todos" is added. The types are
    // read whole at the open, so a warning passed over leaves none to read.
    if (common::faltaTabla(e)) {
      label("txtMensaje").setCaption("Año Sin Tablas de Movimiento");
      llenandoTipos_ = false;
      return;
    }
    if (common::reportDbError(kInforme, metodo_, e) == common::DbErrorCourse::Shown) {
      llenandoTipos_ = false;
      return;
    }
  }
  cbo.setListIndex(cbo.addItem("Todos"));
  llenandoTipos_ = false;
}

void FRMFAB::DATOS_EMPRESA() {
  // The company's defaults become the session's inventory defaults, which
  // every later form of the session reads.
  auto& inv = linkageDefaultInv();
  try {
    data::Recordset rs(conexion_, "SELECT bod, suc, cen FROM empresas WHERE cod = ?",
                       {static_cast<long long>(linkageEmpresa().codigo.value())});
    std::string bod = "0000", suc = "0", cen = "0";
    if (!rs.eof()) {
      char b[16];
      std::snprintf(b, sizeof b, "%04lld", static_cast<long long>(rs["bod"].int64() % 10000));
      bod = b;
      suc = common::recortar(rs["suc"].str());
      cen = common::recortar(rs["cen"].str());
    }
    inv.bodega = bod;
    inv.sucursal = suc;
    inv.codigo = cen;
  } catch (const data::DbError& e) {
    common::reportDbError("DATOS-EMPRESA", e);
    estilo_ = mb::kCritical;
  }
  bodega_ = inv.bodega.trimmed();
  sucursal_ = inv.sucursal.trimmed();
  centro_ = inv.codigo.trimmed();
}

void FRMFAB::MOSTRAR_MOVINV() {
  listando_ = true;
  label("txtMensaje").setCaption({});
  text("TxtId").setText({});
  const Date d = calendar("calendario").date();
  const int dia = check("ChkMes").value() == 1 ? 0 : d.day;
  linkageFrmmovcap().fecha =
      static_cast<unsigned long long>(d.year * 10000LL + d.month * 100 + dia);
  const std::string tipo = common::sinBlancosFinales(common::primeros(combo("CBO-COMP").text(), 5));
  auto& tab = grid("TAB-MOVINV");
  tab.setRows(1);
  if (clase_ == "ODP") label("LBL-MAE").setCaption("ORDENES DE PRODUCCION");
  if (clase_ == "EDP") label("LBL-MAE").setCaption("ENTRADAS DE PRODUCCION");

  // A header without lines is not listed; one with several lines once.
  std::string sql =
      "SELECT c.cab_id, c.cab_tip, c.cab_num, CAST(c.cab_fec AS CHAR) AS cab_fec, c.cab_estado, "
      "CASE c.cab_estado WHEN 'Anulado' THEN '*** Anulado ***' ELSE t.TER_NOMBRE END AS origen "
      "FROM movinv_cab_YYYY c "
      "JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip "
      "LEFT OUTER JOIN vterceros t ON t.TER_NIT = c.cab_nit "
      "WHERE c.empresa = ? AND c.cab_fec >= ? AND c.cab_fec < ? + INTERVAL 1 ";
  sql += dia == 0 ? "MONTH" : "DAY";
  sql += " AND EXISTS (SELECT 1 FROM movinv_det_YYYY l WHERE l.cab_id = c.cab_id)";
  const std::string desde = fechaTexto(d.year, d.month, dia == 0 ? 1 : dia);
  std::vector<data::Value> valores{static_cast<long long>(linkageEmpresa().codigo.value()), desde,
                                   desde};
  if (tipo != "Todos") {
    sql += " AND c.cab_tip = ?";
    valores.emplace_back(tipo);
  }
  sql += condicionClase(clase_);
  common::soloTiposPermitidos(sql, valores, "c.cab_tip");
  sql += " ORDER BY c.cab_tip, c.cab_num, c.cab_fec";
  metodo_ = "Crea RS";
  try {
    data::Recordset rs;
    metodo_ = "Abre RS";
    rs.openForwardOnly(conexion_, data::substituteYear(sql, d.year), valores);
    metodo_ = "Lectura Campos";
    int fila = 0;
    for (; !rs.eof(); rs.moveNext()) {
      metodo_ = "Lectura Campos";
      ++fila;
      tab.setRows(fila + 1);
      tab.setTextMatrix(fila, 0, common::primeros(rs["cab_tip"].str(), 5));
      tab.setTextMatrix(fila, 1, common::alinear(rs["cab_num"].str()));
      tab.setTextMatrix(fila, 2, rs["cab_fec"].str().substr(0, 10));
      tab.setTextMatrix(fila, 3, common::primeros(rs["cab_estado"].str(), 15));
      tab.setValue(fila, 4, Decimal(rs["cab_id"].int64()));
      tab.setTextMatrix(fila, 5, common::primeros(rs["origen"].str(), 25));
      // The selected voucher is the listing's row buffer: after a listing and
      // before a click it holds the last row listed.
      seleccion_ = {tab.textMatrix(fila, 0),
                    tab.textMatrix(fila, 1),
                    tab.textMatrix(fila, 2),
                    tab.textMatrix(fila, 3),
                    rs["cab_id"].int64(),
                    tab.textMatrix(fila, 5),
                    fila};
      metodo_ = "MoveNext";
    }
  } catch (const data::DbError& e) {
    estilo_ = mb::kCritical;  // every failure, told, said or passed over
    // A listing ended here keeps the rows already added, and the listing
    // flag stays set until a later listing runs to its end. A warning passed
    // over goes on with the lock check: the server's failure ended its rows,
    // so no row is left to read after the failing one.
    // Any missing table, the year's movements or another, is said on the
    // message line.
    if (common::faltaTabla(e)) {
      label("txtMensaje").setCaption("Año Sin Tablas de Movimiento");
      return;
    }
    if (common::reportDbError(kInforme, metodo_, e) == common::DbErrorCourse::Shown) return;
  }
  tab.setRow(0);
  VERIFICAR_BLOQUEADO(d.year, d.month);
  listando_ = false;
}

void FRMFAB::VERIFICAR_BLOQUEADO(int ano, int mes) {
  // The listing's error rule: a warning is passed over (the last answer
  // stands), a missing table is said in txtMensaje, and any other failure
  // ends the check with the actions as they were. The books' kernels check
  // the period lock again on every write.
  try {
    metodo_ = "CONSULTAR-PERIODO";
    data::Recordset rs;
    metodo_ = "Abre RS";
    rs.open(conexion_, "SELECT teskalfbloqueo(?, ?, ?) AS sibk",
            {static_cast<long long>(linkageEmpresa().codigo.value()), static_cast<long long>(ano),
             static_cast<long long>(mes)});
    metodo_ = "Lectura Campos";
    if (!rs.eof()) bloqueado_ = rs["sibk"].int64() == 1;
  } catch (const data::DbError& e) {
    estilo_ = mb::kCritical;  // every failure, told, said or passed over
    if (e.status() == data::kStatusTableMissing) {
      label("txtMensaje").setCaption("Año Sin Tablas de Movimiento");
      return;
    }
    if (common::reportDbError(kInforme, metodo_, e) != common::DbErrorCourse::GoOn) {
      return;
    }
  }
  for (const char* m : {"MNU-NUEVO", "MNU-BORRAR", "MnuAnular"}) menu(m).setEnabled(!bloqueado_);
  pictureButton("CMD-NUEVO").setEnabled(!bloqueado_);
  pictureButton("CMD-ANULAR").setEnabled(!bloqueado_);
  label("LblBloqueado").setVisible(bloqueado_);
}

void FRMFAB::seleccionar() {
  if (listando_) return;
  const auto& tab = grid("TAB-MOVINV");
  const int fila = tab.row();
  if (fila < 1 || fila >= tab.rows()) return;
  seleccion_.tipo = tab.textMatrix(fila, 0);
  seleccion_.numero = tab.textMatrix(fila, 1);
  seleccion_.fecha = tab.textMatrix(fila, 2);
  seleccion_.estado = tab.textMatrix(fila, 3);
  seleccion_.id = tab.value(fila, 4).toInt64();
  seleccion_.origen = tab.textMatrix(fila, 5);
  seleccion_.fila = fila;
  text("TxtId").setText(std::to_string(seleccion_.id));
}

void FRMFAB::nuevo() {
  auto& captura = linkageFrmmovcap();
  captura.modo = "N";
  captura.id = 0;
  if (menu("MnuFecSys").checked())
    captura.fecha = static_cast<unsigned long long>(std::stoll(text("TxtHoy").text()));
  common::callForm(*this, clase_ == "EDP" ? "FRMEDP" : "FRMODP");
}

void FRMFAB::monitor() {
  const Date d = calendar("calendario").date();
  linkageFrmmovcap().fecha =
      static_cast<unsigned long long>(d.year * 10000LL + d.month * 100 + d.day);
  common::callForm(*this, "FRMMONITOR");
}

}  // namespace teskal::plant
