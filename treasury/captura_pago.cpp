#include "treasury/captura_pago.h"

#include <algorithm>

#include "common/comprobante/comprobante_contable.h"
#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "treasury/frmrdc_textos.h"
#include "treasury/tipos_tesoreria.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

namespace {

constexpr const char* kTotalesPago[] = {"SubTotal", "R/fte Renta", "R/Fte IVA", "R/Fte ICA",
                                        "Total a Pagar"};
constexpr int kAnchoConcepto = 5000;  // the lines' grid's concept column, in twips

}  // namespace

CapturaPago::CapturaPago(std::string nombre, const char* modulo, const char* concepto,
                         const Textos& textos, std::string* campo)
    : CapturaTesoreria(std::move(nombre), modulo, Lado::Debito, concepto, campo),
      modulo_(modulo),
      textos_(textos) {
  baseSinSigno_ = true;
  anchoProyecto_ = 5;
}

void CapturaPago::montar(const char* titulo) {
  setCaption(titulo);
  setIcon("ICOTES");
  setSize(960, 600);
  menusCaptura();
  controlesIdentificacion();
  controlesGenerales();
  controlesDetalle();
  eventos();
}

void CapturaPago::controlesIdentificacion() {
  controlesComprobante(20);
  add<Label>("LBL-RECDE", {5, 110, 85, 17}).setCaption(textos_.tercero);
  add<TextBox>("TxtRecDe", {90, 107, 130, 21}).setNumeric("ZZZZZ,ZZZ,ZZZ,ZZ9");
  add<Label>("LblNomRecDe", {225, 110, 300, 17});
}

void CapturaPago::controlesDetalle() {
  // The entry strip stands over the grid's columns, which name its fields;
  // the grid and the form widen to show every column a box feeds.
  auto anchos = anchosDeLaGrilla(kAnchoConcepto);
  anchos[7] = textos_.cajaPorcentaje;
  anchos[9] = textos_.cajaConcepto;
  const int anchoGrilla = std::max(930, finDeLaFila(anchos) + 2 - 5);
  if (anchoGrilla + 30 > width()) setSize(anchoGrilla + 30, height());
  etiquetasLinea("Detalle del Pago");
  camposLinea(textos_.formatoTercero, anchos, 5 + anchoGrilla, textos_.botonesCuadrados);
  // The control document takes any length here; the line reads what it
  // keeps of it.
  text("TxtDocCtr").setMaxLength(0);

  auto& tabmov = add<Grid>("TABMOV", {5, kArribaGrilla, anchoGrilla, 190});
  tabmov.setToolTip("Seleccione un una fila de la tabla para modificar o eliminar");
  tabmov.setRows(1);
  tabmov.setFixedRows(1);
  tabmov.setSelectionMode(Grid::SelectionMode::ByRow);

  auto& total = add<Grid>("TABTOTAL", {5, 480, 930, 44});
  total.setRows(2);
  total.setFixedRows(1);
  total.setCols(5);
  total.setFixedCols(0);
  for (int c = 0; c < 5; ++c) {
    total.setHeader(c, kTotalesPago[c]);
    total.setColWidth(c, 2780);
    total.setColAlignment(c, Align::Right);
  }

  if (textos_.salvarAlPie) {
    // The save closes the signatures' row.
    firmas(538, 215);
    button("CMD-SALVAR").setRect({891, 530, 44, 30});
  } else {
    firmas(538);
  }
  controlesOcultos();
  // The hidden date keeps the text it was made with: no step writes it.
  text("TxtDate").setText("2024/04/05");
  // The numbering the save reads stays a working control.
  check("ChkNumAuto").setVisible(false);
  label("txtdetcab").setCaption("0");
}

void CapturaPago::eventos() {
  on(Event::Opened, &CapturaPago::abrir);
  on(Event::Closed, [this] { cerrarCaptura(); });
  on("MNU-SALVAR", Event::Click, &CapturaPago::ACTUALIZAR_TABLAS);
  on("CMD-SALVAR", Event::Click, [this] {
    button("CMD-SALVAR").setEnabled(false);
    ACTUALIZAR_TABLAS();
  });
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("MnuBuscar", Event::Click, &CapturaPago::buscarEnMaestros);
  on("MnuCV", Event::Click, &CapturaPago::copiarDatoAnterior);
  on("MnuCZ", Event::Click, &CapturaPago::copiarDatoCabecera);

  // Entering a field names it for the Edit menu and drops a grid selection.
  constexpr Entrada kEntradas[] = {
      {"CboCom", "COM", true},      {"TxtNum", "NUM", true},   {"TXTANO", "", true},
      {"TXTMES", "", true},         {"TXTDIA", "FEC", true},   {"TxtRecDe", "NIT", true},
      {"TxtCta", "CTA", true},      {"TxtTer", "TER", true},   {"TxtSuc", "SUC", true},
      {"TxtCen", "CEN", true},      {"TxtProy", "PROY", true}, {"TxtBPBase", "NO", true},
      {"TxtBPPor", "NO", true},     {"TxtValor", "VAL", true}, {"TxtConc", "CONC", true},
      {"TxtDocCtr", "DCCOM", false}};
  eventosEntrada(kEntradas, [this] { soltarFila(); });
  on("TxtDocCtr", Event::Click, [this] { campo_ = "DCCOM"; });

  eventosComprobante();

  // Field checks: on leaving with something typed (the beneficiary always),
  // on Enter always.
  constexpr Revision kRevisiones[] = {
      {"TxtRecDe", "NIT", false, false}, {"TxtCta", "CTA", true, false},
      {"TxtTer", "TER", true, false},    {"TxtSuc", "SUC", true, false},
      {"TxtCen", "CEN", true, false},    {"TxtProy", "PROY", true, false}};
  eventosRevision(kRevisiones);
  eventosBase();

  on("CMDADD", Event::Click, [this] { ADICIONAR_REGISTRO(); });
  on("CMDMOD", Event::Click, &CapturaPago::MODIFICAR_REGISTRO);
  on("CMDRET", Event::Click, &CapturaPago::ELIMINAR_REGISTRO_FLEXGRID);
  on("TABMOV", Event::Click, &CapturaPago::seleccionar);
  on("TABMOV", Event::DblClick, &CapturaPago::MOSTRAR_CAMPOS_ROW);
}

void CapturaPago::soltarFila() {
  label("LblRow").setCaption({});
  fila_ = 0;
}

void CapturaPago::abrir() {
  titularApertura();
  if (!common::abrirConexion(*this, conexion_)) return;
  keepAlive_.start(2000);

  // The browser's working date.
  fechaDelExplorador();
  iniciarCabecera();

  montando_ = true;
  columnasLineas(kAnchoConcepto, textos_.sinColumnaFija ? 0 : 1);
  montando_ = false;
  // A list that fails is told and ends the opening there.
  if (!CARGAR_CBOCOM() || !CARGAR_CUENTAS()) return;
  empezarCaptura();
}

bool CapturaPago::listarCuentas(ComboBox& lista, const char* condicion, const char* metodo) {
  lista.clear();
  try {
    data::Recordset rs(
        conexion_,
        std::string("SELECT puc_cod, puc_nom, puc_desc FROM mae_puc WHERE empresa "
                    "= ? AND puc_ano = ? AND ") +
            condicion + " ORDER BY puc_cod",
        {static_cast<long long>(linkageEmpresa().codigo.value()), static_cast<long long>(anio())});
    for (; !rs.eof(); rs.moveNext())
      lista.addItem(rdc::itemCuenta(rs["puc_nom"].str(), rs["puc_cod"].str(), rs["puc_desc"].str(),
                                    rdc::kNombreCuentaPago));
  } catch (const data::DbError& e) {
    common::reportDbError(metodo, e);
    return false;
  }
  return true;
}

// The user chooses the type: none is selected.
bool CapturaPago::CARGAR_CBOCOM() {
  return cargarTipos(combo("CboCom"), conexion_, textos_.marca, false);
}

}  // namespace teskal::treasury
