#include "sales/navegador/frmven.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <set>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "common/comprobante/mes_bloqueado.h"
#include "common/comprobante/tablas_anio.h"
#include "common/comprobante/tipos_permitidos.h"
#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/menu_archivo.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/capture_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/permiso_opcion.h"
#include "common/session/session_records.h"
#include "common/session/user_id.h"
#include "common/text/formafec.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/server_clock.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/objects/object.h"
#include "platform/records/fields.h"
#include "platform/records/mask.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr int kKeepAliveSegundos = 50;
constexpr int kColumnas = 19;
constexpr int kColumnasComunes = 14;
// In twips; the hidden columns keep theirs for when a class shows them. From
// the id on they are work columns; the origin's two take the variant's
// titles, and the last five only the variant with the customer's branch has.
constexpr GridColumn kTabven[kColumnas] = {
    {"Fila", 705, "", false, Align::Right},
    {"Tipo Doc", 825, "", false, Align::Left},
    {"Número", 1500, "", false, Align::Right},
    {"Suc.", 600, "", false, Align::Left},
    {"Fecha", 1125, "", false, Align::Center},
    {"Hora", 765, "", false, Align::Left},
    {"Nit Cli", 1335, "", false, Align::Right},
    {"Cliente", 4500, "", false, Align::Left},
    {"Estado", 1005, "", false, Align::Center},
    {"Valor", 1800, "#,###.##", false, Align::Right},
    {"ID", 945, "", true, Align::Right},
    {"FeId", 1005, "", true, Align::Left},
    {"", 615, "", true, Align::Right},
    {"", 1185, "", true, Align::Right},
    {"Tipo Fac", 960, "", true, Align::General},
    {"Num Fac", 1365, "", true, Align::General},
    {"Motivo", 3000, "", true, Align::General},
    {"Sucursal Cliente", 4500, "", true, Align::General},
    {"Combo Suc", 960, "", true, Align::General},
};

struct Clase {
  const char* codigo;
  const char* boton;
  const char* dibujo;
  const char* ayuda;
  const char* bandera;  // voucher-type flag of mae_comprobantes
  const char* opcion;   // option id of its rights
  const char* titulo;
  const char* forma;  // capture form of a new document
};

constexpr Clase kClases[] = {
    {"COT", "AMCBCOT", "ven_cotizacion.png", "Cotizaciones", "com_cot", "51",
     "COTIZACIONES A CLIENTES", "FRMCOTIZA"},
    {"PED", "AMCBPED", "ven_pedido.png", "Pedidos de Clientes", "com_pedc", "52",
     "PEDIDOS DE CLIENTES", "FRMPEDIDO"},
    {"REM", "AMCBREM", "ven_remision.png", "Remisiones de productos a clientes", "com_rem", "53",
     "REMISION DE MERCANCIAS A CLIENTES", "FRMREMISION"},
    {"FAC", "AMCBFAC", "ven_factura.png", "Facturas de Venta", "com_fac", "54", "FACTURAS DE VENTA",
     "FRMFACTURA"},
    {"DFC", "AMCBDEV", "ven_devolucion.png", "Devoluciones de Clientes", "com_not", "55",
     "NOTAS ELECTRÓNICAS", "FRMDEVVEN"},
};

const Clase* claseDe(std::string_view codigo) {
  for (const auto& c : kClases)
    if (codigo == c.codigo) return &c;
  return nullptr;
}

constexpr const char* kHerramientas[] = {"CMD-LUMBCONTADOR", "CMD-LUMBFACTURAR", "CMD-LEGREM",
                                         "CMD-INSTRUMENTAL", "CMD-MONITOR"};

using common::sinBlancosFinales;

std::string fecha(int anio, int mes, int dia) {
  char t[40];
  std::snprintf(t, sizeof t, "%04d-%02d-%02d", anio, mes, dia);
  return t;
}

using common::alinear;

// Each customer's branches as the branch column's list ("#cod;name (siif)"
// joined by '|'), read 500 customers a query.
std::map<long long, std::string> sucursalesDeClientes(data::Connection& cn,
                                                      const std::vector<long long>& nits) {
  std::map<long long, std::string> sucursales;
  for (size_t i = 0; i < nits.size(); i += 500) {
    std::string lista;
    std::vector<data::Value> grupo;
    for (size_t j = i; j < nits.size() && j < i + 500; ++j) {
      lista += lista.empty() ? "?" : ", ?";
      grupo.emplace_back(nits[j]);
    }
    data::Recordset suc;
    suc.open(cn,
             "SELECT ter_nit, tsuc_cod, tsuc_nom, tsuc_siif FROM mae_terceros_suc "
             "WHERE ter_nit IN (" +
                 lista + ") ORDER BY ter_nit, tsuc_nom",
             grupo);
    for (; !suc.eof(); suc.moveNext()) {
      std::string& texto = sucursales[suc["ter_nit"].int64()];
      if (!texto.empty()) texto += '|';
      texto.append("#").append(suc["tsuc_cod"].str()).append(";");
      texto.append(suc["tsuc_nom"].str()).append(" (").append(suc["tsuc_siif"].str()).append(")");
    }
  }
  return sucursales;
}

// The listed document at grid row fila; the control document, reason and
// customer branch only where the variant shows the customer's branches.
void filaDocumentoVenta(Grid& tabven, int fila, const data::Recordset& rs, bool sucursales,
                        bool remision, bool diaPrimero) {
  tabven.setValue(fila, 0, Decimal(fila));
  tabven.setTextMatrix(fila, 1, rs["cab_tip"].str());
  tabven.setTextMatrix(fila, 2, alinear(rs["cab_num"].str()));
  tabven.setTextMatrix(fila, 3, rs["cab_suc"].str());
  if (diaPrimero) {
    // A day-first session reads the date day first and turns it year first.
    records::Text<10> fecha(rs["cab_fec"].str());
    FORMAFEC(fecha);
    tabven.setTextMatrix(fila, 4, fecha.str());
  } else {
    tabven.setTextMatrix(fila, 4, rs["cab_fec"].str());
  }
  tabven.setTextMatrix(fila, 5, rs["cab_hor"].str());
  tabven.setValue(fila, 6, Decimal(rs["cab_nit"].int64() % 100000000000000LL));
  // The first 25 letters, not bytes: an accented name is not split.
  tabven.setTextMatrix(fila, 7, common::primeros(rs["origen"].str(), 25));
  tabven.setTextMatrix(fila, 8, rs["cab_estado"].str());
  tabven.setValue(fila, 9, rs["total"].decimal());
  tabven.setValue(fila, 10, Decimal(rs["cab_id"].int64()));
  tabven.setValue(fila, 11, Decimal(rs["fe_id"].int64()));
  tabven.setTextMatrix(fila, 12, rs["cab_leg_tip"].str());
  tabven.setTextMatrix(fila, 13, rs["cab_leg_num"].str());
  if (!sucursales) return;
  tabven.setTextMatrix(fila, 14, rs["cab_ctrl_doc"].str());
  tabven.setTextMatrix(fila, 15, rs["cab_ctrl_num"].str());
  tabven.setTextMatrix(fila, 16, rs["motivo_nota"].str());
  tabven.setTextMatrix(fila, 17, remision ? std::string() : rs["nom_suc"].str());
}

}  // namespace

const Variante kVarianteVen{.nombre = "FRMVEN",
                            .filtrosCliente = true,
                            .anexo = true,
                            .sucursalCliente = true,
                            .formasAgencia = true,
                            .recargaTipos = true,
                            .chequeoAlAbrir = true,
                            .soloFacturaElectronica = true,
                            .bloqueoPermanente = true,
                            .copiaConFechaDelFiltro = true,
                            .tituloOrigen = "Origen",
                            .tituloNumeroOrigen = "Número Leg",
                            .tituloDevoluciones = "NOTAS ELECTRÓNICAS",
                            .ayudaNumero = "Digite el número del documento que desea ubicar"};
const Variante kVarianteVenAv{.nombre = "FRMVENAV",
                              .filtrosCliente = false,
                              .anexo = false,
                              .sucursalCliente = false,
                              .formasAgencia = false,
                              .recargaTipos = false,
                              .chequeoAlAbrir = false,
                              .soloFacturaElectronica = false,
                              .bloqueoPermanente = false,
                              .copiaConFechaDelFiltro = false,
                              .tituloOrigen = "LegTip",
                              .tituloNumeroOrigen = "LegNum",
                              .tituloDevoluciones = "DEVOLUCIONES EN VENTAS",
                              .ayudaNumero = "Digite el número que desea ubicar"};

FRMVEN::FRMVEN(const Variante& variante) : Form(variante.nombre), variante_(variante) {
  setCaption("Ventas");
  setIcon("ICOVEN");
  setSize(1000, 640);
  timer("KeepAlive").setInterval(30000);  // as designed; the opening sets TXTKEEP's
  // Escape has no course of its own here: the window stays.
  setKeyPreview(true);
  on(Event::KeyDown, [this](EventArgs& a) {
    if (a.keyCode == vk::kEscape) a.keyCode = 0;
    suprPulsada_ = a.keyCode == vk::kDelete && a.shift == 0;
  });
  // A Delete the menu item took has deleted already: the grid's key up of the
  // same press does not delete again.
  on(Event::KeyUp, [this] {
    suprAtendida_ = std::exchange(suprDelMenu_, false);
    suprPulsada_ = false;
  });

  common::menuArchivo(*this, {{"MNU-NUEVO", "&Nuevo", 'N', shift::kCtrl}},
                      common::TeclaSalir::CtrlX);
  common::menuEditar(*this, {{"MNU-BORRAR", "&Borrar Comprobante", vk::kDelete},
                             {"MnuAnular", "Anular Comprobante", vk::kF5}});
  addMenu("MnuHerra", "Herramientas", "CfMenu1");
  addMenu("MnuFecSys", "Usar solo fecha del sistema", "MnuHerra").setChecked(true);
  addMenu("MnuLibFac", "&Liberar Número de Factura", "MnuHerra").setVisible(false);
  addMenu("MnuChkFac", "&Chequear facturas", "MnuHerra").setEnabled(variante.chequeoAlAbrir);
  if (variante.anexo) {
    addMenu("mnuPop1", "mnuPop1");
    addMenu("mnuAnexo", "Imprimir Anexo", "mnuPop1");
  }

  // The controls in the order the form stores them, which is the order of the
  // tab key.
  auto clase = [this](int i) {
    const Clase& c = kClases[i];
    auto& b = add<PictureButton>(c.boton, {5, 10 + 56 * i, 60, 50});
    b.setPictures(common::picture(c.dibujo));
    b.setToolTip(c.ayuda);
  };
  auto herramienta = [this](int i, const char* nombre, const char* dibujo, const char* ayuda) {
    auto& b = add<PictureButton>(nombre, {250 + 46 * i, 600, 40, 30});
    b.setPictures(common::picture(dibujo));
    b.setToolTip(ayuda);
  };
  add<Label>("LBL-MAE", {250, 10, 500, 20}).setCaption("COMPROBANTES DE VENTAS");
  add<Label>("LBL-CAT", {160, 40, 85, 17}).setCaption("Comprobante");
  label("LBL-CAT").setAlignment(forms::Align::Right);
  add<ComboBox>("CBO-COMP", {250, 36, 300, 21});
  auto& registros = add<Label>("LblRegistros", {850, 565, 120, 17});
  registros.setCaption("Registros en la Lista");
  registros.setAlignment(forms::Align::Right);
  add<Label>("TxtRegistros", {850, 543, 120, 17}).setAlignment(forms::Align::Right);
  add<CheckBox>("ChkMes", {5, 510, 150, 17}).setCaption("Mes Completo");
  check("ChkMes").setToolTip("Marque si desea ver movimiento contable de mes completo");
  add<MonthCalendar>("Calendario", {5, 345, 230, 160})
      .setToolTip("Seleccione la fecha a filtrar movimientos o chequee Mes Completo");
  add<Label>("txtMensaje", {250, 570, 400, 17});
  add<TextBox>("TxtHoy", {5, 532, 100, 21});
  add<TextBox>("TxtId", {110, 532, 125, 21}).setNumeric("zz,zzz,zzz,zzz");
  add<TextBox>("TxtOrigen", {250, 540, 300, 21});
  herramienta(0, "CMD-NUEVO", "nuevo.png", "Adicionar Nuevo Comprobante");
  herramienta(1, "CMD-IMPRIMIR", "imprimir.png", "Imprimir copia del comprobante seleccionado");
  for (int i = 0; i < 4; ++i) clase(i);
  herramienta(2, "CMD-ANULAR", "candado.png", "Anula Comprobante");
  clase(4);
  herramienta(3, "CMD-LUMBCONTADOR", "contador.png", "Toma Lectura Contadores de equipos");
  herramienta(4, "CMD-LUMBFACTURAR", "ven_facturar_equipos.png",
              "Facturar renta y/o servicio de equipos con contrato");
  add<Label>("LBL-ABRENUM", {760, 40, 60, 17}).setCaption("Número");
  add<TextBox>("TXTABRENUM", {820, 36, 150, 21}).setMaxLength(18);
  text("TXTABRENUM").setToolTip(variante.ayudaNumero);
  herramienta(5, "CMD-LEGREM", "ven_retorno.png",
              "Retornar productos no utilizados de remisión entregada");
  auto& bloqueado = add<Label>("LblBloqueado", {660, 570, 185, 17});
  bloqueado.setCaption("PERIODO BLOQUEADO");
  bloqueado.setVisible(false);
  herramienta(6, "CMD-INSTRUMENTAL", "mae_instrumental.png", "Entrega Instrumental");
  // The legalising document of the selected row, under its caption.
  add<Label>("LblNumLeg", {560, 543, 125, 17}).setCaption("Comprobante Legaliza");
  add<Label>("TxtLegNum", {735, 543, 110, 17});
  add<Label>("LBLVERSION", {5, 600, 300, 17}).setCaption(linkageVer().version.trimmed());
  herramienta(7, "CMD-MONITOR", "monitor.png", "Monitor de Pedidos");
  add<Label>("LblNumLeg1", {5, 563, 120, 17}).setCaption("Tiempo Test Conecta");
  add<TextBox>("TXTKEEP", {130, 560, 50, 21}).setNumeric("zz9");
  text("TXTKEEP").setToolTip("Digite el tiempo en segundos para mantener conexión al servidor");
  // Frames around the class buttons, the filters and the tool buttons.
  add<Shape>("CmShape2", {0, 5, 72, 285});
  add<Shape>("CmShape3", {0, 340, 240, 255});
  add<Shape>("CmShape4", {245, 596, 372, 38});
  add<DataExchange>("CmDDE1").setVisible(false);  // starts the report program
  add<Label>("LBL-CAT1", {5, 320, 100, 17}).setCaption("Filtros");

  auto& tabven = add<Grid>("tabven", {250, 64, 740, 470});
  const int columnas = variante.sucursalCliente ? kColumnas : kColumnasComunes;
  tabven.setCols(columnas);
  tabven.setRows(1);
  tabven.setSelectionMode(Grid::SelectionMode::ByRow);
  setColumns(tabven, std::span(kTabven).first(static_cast<std::size_t>(columnas)));
  tabven.setHeader(12, variante.tituloOrigen);
  tabven.setHeader(13, variante.tituloNumeroOrigen);
  if (variante.sucursalCliente) {
    tabven.setEditable(true);
    for (int c = 0; c < kColumnas; ++c) tabven.setColEditable(c, c == 17);
  }
  add<Label>("TxtLegTip", {688, 543, 45, 17});
  if (variante.filtrosCliente) {
    add<Label>("LBL-ABRENUM1", {560, 40, 60, 17}).setCaption("Nit Cliente");
    add<TextBox>("TXTNIT", {620, 36, 130, 21}).setNumeric("ZZZZZZZZZZZZZ9");
    text("TXTNIT").setToolTip("Digite el número de nit del cliente a buscar comprobantes");
  }

  eventos();
}

// The map of the form's events; the class buttons, the voucher type, the
// date, the month box and the filters list again.
void FRMVEN::eventos() {
  on(Event::Opened, &FRMVEN::abrir);
  on(Event::Closed, &FRMVEN::cerrar);
  on(Event::Activated, &FRMVEN::activar);
  for (const auto& c : kClases) {
    const char* codigo = c.codigo;
    on(c.boton, Event::Click, [this, codigo] { elegirClase(codigo); });
  }
  on("CBO-COMP", Event::SelChange, &FRMVEN::MOSTRAR_MOVINV);
  // Only a click lists: a date moved with the keyboard waits for one.
  on("Calendario", Event::DateClick, &FRMVEN::MOSTRAR_MOVINV);
  on("Calendario", Event::Click, &FRMVEN::MOSTRAR_MOVINV);
  on("ChkMes", Event::Click, &FRMVEN::MOSTRAR_MOVINV);
  if (variante_.filtrosCliente) {
    on("TXTNIT", Event::Return, [this] {
      if (text("TXTNIT").value().toInt64() > 0) MOSTRAR_MOVINV();
    });
    on("TXTABRENUM", Event::Return, [this] {
      if (!sinBlancosFinales(text("TXTABRENUM").text().substr(0, 18)).empty()) MOSTRAR_MOVINV();
    });
    // Only the box is cleared: the document recorded stays until the next
    // row chosen.
    auto limpiar = [this] { text("TxtId").setText("0"); };
    on("TXTNIT", Event::Click, limpiar);
    on("TXTABRENUM", Event::Click, limpiar);
  }
  on("tabven", Event::Click, [this] { tomarFila(false); });
  on("tabven", Event::RowColChange, [this] {
    if (!listLoading_) tomarFila(true);
  });
  on("tabven", Event::KeyUp, [this](EventArgs& a) {
    if (a.keyCode == vk::kDelete && !suprAtendida_ && menu("MNU-BORRAR").enabled())
      ELIMINAR_COMPROBANTE();
  });
  on("tabven", Event::DblClick, &FRMVEN::MODIFICAR_COMPROBANTE);
  if (variante_.anexo) {
    on("tabven", Event::MouseUp, [this](EventArgs& a) {
      if (a.button == mouse::kRight && documentClass_ == "FAC") popupMenu("mnuPop1");
    });
    on("mnuAnexo", Event::Click, &FRMVEN::imprimirAnexo);
  }
  if (variante_.sucursalCliente) {
    on("tabven", Event::BeforeEdit, [this](EventArgs& a) {
      if (a.col != 17) {
        a.cancel = true;
        return;
      }
      grid("tabven").setColComboList(17, grid("tabven").textMatrix(a.row, 18));
    });
    on("tabven", Event::ValidateEdit, &FRMVEN::cambiarSucursal);
  }
  on("TXTKEEP", Event::Return, &FRMVEN::fijarKeepAlive);
  on("CMD-ANULAR", Event::Click, &FRMVEN::ANULA_COMPROBANTE);
  // The menu's entry (F5) voids as the button does, under the same rights
  // and period lock that enable both.
  on("MnuAnular", Event::Click, [this] {
    if (menu("MnuAnular").enabled()) ANULA_COMPROBANTE();
  });
  on("MNU-BORRAR", Event::Click, [this] {
    suprDelMenu_ = std::exchange(suprPulsada_, false);
    if (menu("MNU-BORRAR").enabled()) ELIMINAR_COMPROBANTE();
  });
  on("CMD-IMPRIMIR", Event::Click, &FRMVEN::IMPRIMIR_COMPROBANTE);
  on("CMD-NUEVO", Event::Click, [this] { nuevo(false); });
  on("MNU-NUEVO", Event::Click, [this] { nuevo(true); });
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("MnuFecSys", Event::Click,
     [this] { menu("MnuFecSys").setChecked(!menu("MnuFecSys").checked()); });
  on("MnuChkFac", Event::Click, [this] { llamar("FrmChekFactura"); });
  on("MnuLibFac", Event::Click, [this] { llamar("FrmLiberaFac"); });
  on("CMD-MONITOR", Event::Click, [this] { llamar("FRMMONITORPED"); });
  on("CMD-LEGREM", Event::Click, [this] { llamar("FRMRETORNAREM"); });
  on("CMD-LUMBCONTADOR", Event::Click, [this] { llamar("FRMMAELUMBNOV"); });
  on("CMD-LUMBFACTURAR", Event::Click, [this] { llamar("FRMMAELUMBFAC1"); });
}

void FRMVEN::abrir() {
  const std::string version = label("LBLVERSION").caption();
  std::string inicio = version.substr(0, 11);
  inicio.resize(11, ' ');
  setCaption(sinBlancosFinales(inicio + " - Comprobantes de Ventas - " +
                               linkageEmpresa().nombre.str() + linkageEmpresa().texto.str()));
  if (!common::abrirConexion(*this, conexion_)) return;
  // Today as the server's clock gives it in legal time: the day the saves
  // stamp, whatever the machine's own clock says.
  {
    const std::tm ahora = data::horaLegalDelServidor(conexion_);
    char dia[16];
    std::strftime(dia, sizeof dia, "%d/%m/%Y", &ahora);
    text("TxtHoy").setText(dia);
  }
  text("TXTKEEP").setText(std::to_string(kKeepAliveSegundos));
  fijarKeepAlive();

  auto& calendario = calendar("Calendario");
  calendario.setLeft(5);
  calendario.setTop(345);
  const std::string dia = hoy();
  if (dia.size() == 8)
    calendario.setDate(
        {std::stoi(dia.substr(0, 4)), std::stoi(dia.substr(4, 2)), std::stoi(dia.substr(6, 2))});
  calendario.setBackColor(shape("CmShape3").backColor());

  lkPermisoPrecios().precio5 = "S";
  lkPermisoPrecios().precio6 = "S";
  if (linkageUsuario().usuario.trimmed() != common::usuarioAdmin() &&
      linkageUsuario().tipo.trimmed() == "U") {
    for (const auto& c : kClases)
      if (!common::permisoDeOpcion(c.opcion, " ")) button(c.boton).setEnabled(false);
    if (variante_.chequeoAlAbrir && !common::permisoDeOpcion("54", "7"))
      menu("MnuChkFac").setEnabled(false);
    if (!common::permisoDeOpcion("1E", "5")) lkPermisoPrecios().precio5 = "N";
    if (!common::permisoDeOpcion("1E", "6")) lkPermisoPrecios().precio6 = "N";
  }
  for (const auto& c : kClases)
    if (button(c.boton).enabled()) {
      documentClass_ = c.codigo;
      break;
    }
  MOSTRAR_CBOCOM();
  DATOS_EMPRESA();
  // Created once for every reprint; one that cannot be is reported when used.
  impresora_ = objects::create("PRINTKIT.CLSIMPDOC");
}

void FRMVEN::cerrar() {
  conexion_.close();
  keepAlive_.stop();
}

void FRMVEN::activar() {
  if (variante_.recargaTipos)
    MOSTRAR_CBOCOM();
  else
    MOSTRAR_MOVINV();
}

// The seconds typed become the timer's period, both held in seven digits as
// the form's field holds them; 0 leaves the connection alone.
void FRMVEN::fijarKeepAlive() {
  const long long segundos = std::llabs(text("TXTKEEP").value().toInt64()) % 10000000;
  const int ms = static_cast<int>(segundos * 1000 % 10000000);
  if (ms == 0)
    keepAlive_.stop();
  else
    keepAlive_.start(ms);
}

bool FRMVEN::administrador() const { return linkageUsuario().tipo.trimmed() == "A"; }

// The warehouse of the user's branch becomes the default one. The branch is
// matched by its code alone, whatever company holds it: the first one in the
// table's order. A branch stores "no warehouse" as 0.
void FRMVEN::DATOS_EMPRESA() {
  auto& defecto = linkageDefaultInv();
  try {
    data::Recordset rs(conexion_,
                       "SELECT IFNULL(NULLIF(s.bodega, 0), 1) AS bod FROM usuarios u "
                       "LEFT OUTER JOIN mae_sucursales s ON s.cod = u.suc "
                       "WHERE u.id = ? ORDER BY s.empresa, s.cod LIMIT 1",
                       {common::normalUserId(linkageUsuario().usuario.trimmed())});
    if (rs.eof()) {
      defecto.bodega = "0000";
      defecto.sucursal = "";
    } else {
      char bod[8];
      std::snprintf(bod, sizeof bod, "%04lld", static_cast<long long>(rs["bod"].int64() % 10000));
      defecto.bodega = bod;
    }
    defecto.codigo = "";
  } catch (const data::DbError& e) {
    common::reportDbError("DATOS-EMPRESA", e);
  }
}

bool FRMVEN::haySeleccion() {
  if (text("TxtId").value().toInt64() != 0 && selectedId != 0) return true;
  // The first browser shows it with the stop icon, the travel one with the OK button alone.
  msgBox("Debe Seleccionar un Comprobante", "Teskal - Valida Movimiento Inventarios",
         &variante_ == &kVarianteVenAv ? mb::kOkOnly : mb::kCritical);
  return false;
}

// Only quotations and customer orders open for change, for a user granted it.
void FRMVEN::MODIFICAR_COMPROBANTE() {
  const long long id = text("TxtId").value().toInt64();
  if (id == 0) {
    msgBox("Debe Seleccionar un comprobante operativo para edición",
           "Teskal - Valida movimientos Ventas", mb::kCritical);
    return;
  }
  const char* forma = documentClass_ == "COT"   ? "FRMCOTIZA"
                      : documentClass_ == "PED" ? "FRMPEDIDO"
                                                : nullptr;
  if (!forma) return;
  if (!common::permisoDeOpcion(claseDe(documentClass_)->opcion, "2") && !administrador()) return;
  auto& orden = linkageFrmmovven();
  orden.modo = "M";
  orden.id = id < 0 ? -id : id;
  common::callForm(*this, forma);
}

void FRMVEN::elegirClase(const char* clase) {
  documentClass_ = clase;
  MOSTRAR_CBOCOM();
}

void FRMVEN::leerDerechos() {
  const Clase* clase = claseDe(documentClass_);
  // A user refused every class is granted none of its commands.
  derechos_.fill(clase != nullptr);
  if (!clase || administrador()) return;
  for (const char* item : {"1", "3", "4", "5", "6"})
    derechos_[*item - '0'] = common::permisoDeOpcion(clase->opcion, item);
  if (documentClass_ == "FAC") derechos_[7] = common::permisoDeOpcion(clase->opcion, "7");
}

void FRMVEN::MOSTRAR_CBOCOM() {
  comboLoading_ = true;
  auto& combo = this->combo("CBO-COMP");
  combo.clear();
  const Clase* clase = claseDe(documentClass_);
  try {
    // No class granted: no voucher type of any class is offered.
    data::Recordset rs;
    common::cabecera::leerTipos(rs, conexion_, "com_cod, com_nom",
                                clase ? std::string(clase->bandera) + " = 1" : "FALSE");
    for (; !rs.eof(); rs.moveNext()) {
      std::string cod = rs["com_cod"].str().substr(0, 5);
      cod.resize(5, ' ');
      // The name's first 50 characters, counted as characters: a cut by
      // bytes split an accented letter.
      combo.addItem(cod + "-" + records::Text<50>(rs["com_nom"].str()).trimmed());
    }
  } catch (const data::DbError& e) {
    comboLoading_ = false;
    common::reportDbError("MOSTRAR-CBOCOM", e);
    return;
  }
  // The class's rights are applied as the class is chosen, before its list:
  // a list that stops short leaves no command of the previous class.
  leerDerechos();
  aplicarDerechos();
  menu("MnuLibFac").setVisible(administrador());
  comboLoading_ = false;
  combo.setListIndex(combo.addItem("Todos"));
}

// The commands and columns the current class shows, and its title.
void FRMVEN::mostrarHerramientasClase() {
  for (const char* b : kHerramientas) button(b).setVisible(false);
  auto& tabven = grid("tabven");
  const bool sucursales = variante_.sucursalCliente;
  if (sucursales) {
    for (int c = 14; c <= 18; ++c) tabven.setColHidden(c, true);
    tabven.setHeader(17, "Sucursal Cliente");
  }
  const std::string tipoEmpresa = linkageEmpresa().tipo.trimmed();
  const Clase* clase = claseDe(documentClass_);
  if (clase)
    label("LBL-MAE").setCaption(documentClass_ == "DFC" ? variante_.tituloDevoluciones
                                                        : clase->titulo);
  auto instrumental = [&] {
    if (tipoEmpresa != "Quorvantis") return;
    button("CMD-INSTRUMENTAL").setLeft(button("CMD-LUMBFACTURAR").left());
    button("CMD-INSTRUMENTAL").setTop(button("CMD-LUMBFACTURAR").top());
    button("CMD-INSTRUMENTAL").setVisible(true);
  };
  if (documentClass_ == "PED") {
    button("CMD-MONITOR").setVisible(true);
  } else if (documentClass_ == "REM") {
    button("CMD-LEGREM").setLeft(button("CMD-LUMBCONTADOR").left());
    button("CMD-LEGREM").setVisible(true);
    if (sucursales) {
      tabven.setColHidden(17, false);
      tabven.setHeader(17, "En Factura...");
    }
    instrumental();
  } else if (documentClass_ == "FAC") {
    button("CMD-MONITOR").setVisible(true);
    if (tipoEmpresa == "Lumbrasca") {
      button("CMD-LUMBCONTADOR").setVisible(true);
      button("CMD-LUMBFACTURAR").setVisible(true);
    }
    instrumental();
  } else if (documentClass_ == "DFC" && sucursales) {
    for (int c = 14; c <= 17; ++c) tabven.setColHidden(c, false);
  }
}

void FRMVEN::MOSTRAR_MOVINV() {
  if (comboLoading_) return;
  listLoading_ = true;
  label("txtMensaje").setCaption({});
  text("TxtId").setText({});
  selectedId = 0;

  const auto& calendario = calendar("Calendario");
  const int anio = calendario.date().year;
  const int mes = calendario.date().month;
  fechaFiltro_ = anio * 10000LL + mes * 100 + calendario.date().day;
  const int dia = check("ChkMes").value() == 1 ? 0 : calendario.date().day;
  linkageFrmmovven().fecha = anio * 10000LL + mes * 100 + dia;

  const std::string tipo = sinBlancosFinales(combo("CBO-COMP").text().substr(0, 5));
  const std::string numero =
      variante_.filtrosCliente ? sinBlancosFinales(text("TXTABRENUM").text().substr(0, 18)) : "";
  const long long nit = variante_.filtrosCliente ? text("TXTNIT").value().toInt64() : 0;

  const bool sucursales = variante_.sucursalCliente;
  mostrarHerramientasClase();
  auto& tabven = grid("tabven");
  const Clase* clase = claseDe(documentClass_);
  const long long empresa = linkageEmpresa().codigo.value();
  const int mesFin = dia == 0 ? (mes == 12 ? 1 : mes + 1) : mes;
  const std::string desde = fecha(anio, mes, dia == 0 ? 1 : dia);
  const std::string hasta = dia == 0 ? fecha(mes == 12 ? anio + 1 : anio, mesFin, 1) : desde;
  std::string sql =
      "SELECT c.cab_id, c.cab_tip, c.cab_num, c.cab_fec, "
      "time_format(c.cab_hor, '%h:%i:%s %p') AS cab_hor, c.cab_leg_tip, c.cab_leg_num, "
      "CASE c.cab_estado WHEN 'Anulado' THEN '*** ANULADO ***' "
      "ELSE teskalfnomter(c.cab_nit) END AS origen, c.cab_nit, "
      "CASE c.cab_estado WHEN 'Anulado' THEN 0 ELSE IFNULL((SELECT SUM(v.ven_total - "
      "v.ven_desc_val) FROM movinv_ven_YYYY v WHERE v.cab_id = c.cab_id), 0) END AS total, "
      "c.cab_estado, c.cab_suc, IF(EXISTS (SELECT 1 FROM movinv_ven_YYYY v WHERE v.cab_id = "
      "c.cab_id), IFNULL((SELECT MAX(fe.id) FROM movinv_cab_fe fe WHERE fe.cab_ano = ? AND "
      "fe.cab_id = c.cab_id FV_SOLO), 0), 0) AS fe_id, "
      "c.cab_banco_recaudo AS motivo_nota, c.cab_ctrl_doc, c.cab_ctrl_num, c.cab_nit_suc, "
      "CONCAT(s.tsuc_nom, ' (', s.tsuc_siif, ')') AS nom_suc "
      "FROM movinv_cab_YYYY c LEFT OUTER JOIN mae_comprobantes m ON c.empresa = m.empresa "
      "AND c.cab_tip = m.com_cod "
      "LEFT OUTER JOIN mae_terceros_suc s ON s.ter_nit = c.cab_nit AND s.tsuc_cod = c.cab_nit_suc "
      "WHERE c.empresa = ? AND c.cab_fec >= ? AND c.cab_fec < ";
  const auto fv = sql.find("FV_SOLO");
  sql.replace(fv, 7, variante_.soloFacturaElectronica ? "AND fe.fe_xml_nom LIKE 'fv%'" : "");
  std::vector<data::Value> valores{static_cast<long long>(anio), empresa, desde};
  sql += dia == 0 ? "?" : "? + INTERVAL 1 DAY";
  valores.emplace_back(hasta);
  // No class granted: nothing of any class is listed.
  sql += clase ? std::string(" AND m.") + clase->bandera + " = 1" : std::string(" AND FALSE");
  if (tipo != "Todos") {
    sql += " AND c.cab_tip = ?";
    valores.emplace_back(tipo);
  }
  const std::string usuario = linkageUsuario().usuario.trimmed();
  common::soloTiposPermitidos(sql, valores, "c.cab_tip");
  if (!administrador()) {
    if (!linkageDefaultInv().sucursal.trimmed().empty()) {
      sql += " AND c.crea_usuario = ?";
      valores.emplace_back(usuario);
    }
  }
  if (!numero.empty()) {
    sql += " AND c.cab_num = ?";
    valores.emplace_back(numero);
  }
  if (nit != 0) {
    sql += " AND c.cab_nit = ?";
    valores.emplace_back(nit);
  }
  sql += " ORDER BY c.cab_tip, CAST(c.cab_num AS SIGNED), c.cab_fec";

  tabven.setRows(1);
  int fila = 0;
  const char* paso = "Abre RS";
  try {
    data::Recordset rs;
    rs.openForwardOnly(conexion_, data::substituteYear(sql, anio), valores);
    // The session's date order, as every date read from a recordset.
    const data::DateOrder orden = data::dateOrderFrom(linkageFormatoFec().orden.trimmed());
    rs.setDateOrder(orden);
    std::vector<long long> nits;
    std::set<long long> vistos;
    while (!rs.eof()) {
      paso = "Lectura Campos";
      ++fila;
      tabven.setRows(fila + 1);
      tabven.setRow(fila);
      filaDocumentoVenta(tabven, fila, rs, sucursales, documentClass_ == "REM",
                         orden == data::DateOrder::DMA);
      if (sucursales) {
        const long long clienteNit = rs["cab_nit"].int64();
        if (vistos.insert(clienteNit).second) nits.push_back(clienteNit);
      }
      paso = "MoveNext";
      rs.moveNext();
    }
    // Column 18: each customer's branches, read once per customer.
    paso = "Lee Sucursales";
    const std::map<long long, std::string> porCliente = sucursalesDeClientes(conexion_, nits);
    for (int f = 1; f <= fila; ++f) {
      const long long clienteNit = tabven.value(f, 6).toInt64();
      auto it = porCliente.find(clienteNit);
      if (it != porCliente.end()) tabven.setTextMatrix(f, 18, it->second.substr(0, 2000));
    }
  } catch (const data::DbError& e) {
    if (sinTablasDelAnio(e, anio)) {
      tabven.setRows(1);
      label("txtMensaje").setCaption("Año Sin Tablas de Movimiento");
      return;
    }
    // The first browser also writes the status of a failure it reports,
    // signed, in its last nine digits, for whoever watches the program's
    // output.
    // Only the first browser passes a server warning (code 1) over; the
    // second one tells it and stops there, as after any failure.
    const common::DbErrorReport informe{.passOverCode1 = &variante_ != &kVarianteVenAv};
    if (&variante_ != &kVarianteVenAv &&
        common::dbErrorCourse(informe, e) != common::DbErrorCourse::GoOn) {
      const long long estado = e.status();
      std::printf("%c%09lld\n", estado < 0 ? '-' : '+', std::llabs(estado) % 1000000000LL);
      std::fflush(stdout);
    }
    // A server warning whose code is 1 lets the listing end as usual.
    if (common::reportDbError(informe, paso, e) != common::DbErrorCourse::GoOn) return;
  }
  // The last document listed stays the current row; TxtId stays blank until
  // a row is chosen.
  label("TxtRegistros").setCaption(records::formatMask(Decimal(fila), "ZZZ,ZZZ,ZZZ,ZZ9"));
  listLoading_ = false;
  VERIFICAR_BLOQUEADO(anio, mes);
}

// The year's own tables missing, not any other: a session account is denied a
// year table it has no rights on, which for it means one that was never made.
bool FRMVEN::sinTablasDelAnio(const data::DbError& e, int anio) {
  return common::faltaTablaDelAno(e, anio,
                                  {"movinv_cab_", "movinv_ven_", "movinv_det_", "movctb_cab_",
                                   "movctb_det_", "movctb_doc_", "movctb_bas_", "movctb_bco_"});
}

std::string FRMVEN::hoy() const {
  const std::string t = text("TxtHoy").text();
  if (t.size() != 10 || t[2] != '/' || t[5] != '/') return {};
  return t.substr(6, 4) + t.substr(3, 2) + t.substr(0, 2);
}

void FRMVEN::VERIFICAR_BLOQUEADO(int anio, int mes) {
  // FRMVEN's lock is one way: once a locked month was listed its commands
  // stay off and the label shown until the browser closes; the second
  // browser's follows the month of each listing; a question that gave no row
  // keeps the verdict, one that failed changes no command.
  bool veredicto = bloqueado_;
  if (!common::consultarPeriodo(*this, conexion_, anio, mes, veredicto)) return;
  bloqueado_ = veredicto || (variante_.bloqueoPermanente && bloqueado_);
  aplicarDerechos();
  label("LblBloqueado").setVisible(bloqueado_);
}

// The commands follow the chosen class's rights, and the lock of the month
// last listed.
void FRMVEN::aplicarDerechos() {
  const bool abierto = !bloqueado_;
  menu("MNU-NUEVO").setEnabled(derechos_[1] && abierto);
  button("CMD-NUEVO").setEnabled(derechos_[1] && abierto);
  menu("MNU-BORRAR").setEnabled(derechos_[4] && abierto);
  menu("MnuAnular").setEnabled(derechos_[3] && abierto);
  button("CMD-ANULAR").setEnabled(derechos_[3] && abierto);
  button("CMD-IMPRIMIR").setEnabled(derechos_[5]);
  menu("MnuFecSys").setEnabled(derechos_[6]);
  // FRMVEN's invoices' item "7" only ever enables the check: a refusal leaves
  // it as the opening or an earlier pass left it. The second browser has it
  // from that item alone.
  const bool chequeo = administrador() || (documentClass_ == "FAC" && derechos_[7]);
  if (!variante_.chequeoAlAbrir)
    menu("MnuChkFac").setEnabled(chequeo);
  else if (chequeo)
    menu("MnuChkFac").setEnabled(true);
  for (const char* b : {"CMD-LUMBCONTADOR", "CMD-LUMBFACTURAR", "CMD-LEGREM"})
    button(b).setEnabled(abierto);
}

void FRMVEN::tomarFila(bool conId) {
  const auto& tabven = grid("tabven");
  selectedRow = tabven.row();
  if (selectedRow == 0 && !conId) return;
  if (selectedRow <= 0 || selectedRow >= tabven.rows()) return;
  selectedType = tabven.textMatrix(selectedRow, 1).substr(0, 5);
  selectedNumber = tabven.textMatrix(selectedRow, 2).substr(0, 18);
  selectedDate = tabven.textMatrix(selectedRow, 4).substr(0, 10);
  selectedLegTip = tabven.textMatrix(selectedRow, 12).substr(0, 5);
  selectedId = tabven.value(selectedRow, 10).toInt64();
  if (conId) text("TxtId").setText(std::to_string(selectedId));
  selectedFeId = tabven.value(selectedRow, 11).toInt64();
  text("TxtOrigen").setText(tabven.textMatrix(selectedRow, 7));
  label("TxtLegTip").setCaption(tabven.textMatrix(selectedRow, 12));
  label("TxtLegNum").setCaption(tabven.textMatrix(selectedRow, 13));
}

void FRMVEN::nuevo(bool menu) {
  auto& orden = linkageFrmmovven();
  orden.modo = "N";
  orden.id = 0;
  if (this->menu("MnuFecSys").checked()) {
    const std::string dia = hoy();
    if (dia.size() == 8) orden.fecha = std::stoll(dia);
  }
  const Clase* clase = claseDe(documentClass_);
  if (!clase || (menu && documentClass_ == "DFC")) return;
  std::string forma = clase->forma;
  if (!menu && variante_.formasAgencia && linkageEmpresa().tipo.trimmed() == "zaraveva" &&
      (documentClass_ == "REM" || documentClass_ == "FAC" || documentClass_ == "DFC"))
    forma += "AV";
  common::callForm(*this, forma);
}

// The branch picked in column 17 saved on the document's header; the cell
// then shows its name. A code not in the customer's list changes nothing.
void FRMVEN::cambiarSucursal(EventArgs& a) {
  auto& tabven = grid("tabven");
  std::string nombre;
  for (const auto& [codigo, texto] : tabven.colListItems(17))
    if (codigo == tabven.editText()) nombre = texto;
  if (nombre.empty()) {
    a.cancel = true;
    return;
  }
  const long long empresa = linkageEmpresa().codigo.value();
  const long long id = tabven.value(a.row, 10).toInt64();
  try {
    // The kernel's operation; a document gone meanwhile changes nothing, and
    // the cell shows the branch picked as for any other.
    data::Recordset rs(
        conexion_, "CALL sp_kernel_sucursal_cliente(?, ?, ?, ?)",
        {empresa, calendar("Calendario").date().year, id, std::stoll(tabven.editText())});
  } catch (const data::DbError& e) {
    common::reportDbError("Actualiza Sucursal", e);
    a.cancel = true;
    return;
  }
  tabven.setEditText(nombre);
}

void FRMVEN::llamar(const char* forma) { common::callForm(*this, forma); }

}  // namespace teskal::sales
