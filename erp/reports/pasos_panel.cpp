/*
 * Turns step names into changes on the reports form. registrarPasosPanel ties names and their
 * aliases to small functions that enable, whiten and fill one set of filters, while
 * limpiarParametros greys and disables the groups again. Several steps borrow the same label and
 * list for different filters, so the last one run decides what they show. The reset has to come
 * before a title's steps: some of them rely on the captions, colours and hidden state it leaves.
 */
#include "erp/reports/pasos_panel.h"

#include <initializer_list>
#include <string>
#include <tuple>

#include "erp/reports/frmreportes.h"
#include "erp/reports/listas_panel.h"
#include "platform/data/db_error.h"
#include "platform/forms/controls.h"

using namespace teskal::forms;

namespace teskal::erp::reports {
namespace {

// A list's fill: a failure the click passes over leaves the list as far as it
// got, and the step goes on with what follows the fill.
void cargar(FrmReportes& f, void (*llenar)(FrmReportes&)) {
  try {
    llenar(f);
  } catch (const data::DbError& e) {
    // A bare throw passes the same error on, so a failure the form does not pass over also ends
    // the step, and a selection that follows the fill is not made. Exceptions other than DbError
    // are not caught here.
    if (!f.pasaPorAlto(e)) throw;
  }
}

void encender(FrmReportes& f, std::initializer_list<const char*> controles) {
  for (const char* c : controles) f.control(c).setEnabled(true);
}

// Enabling does not paint: the reset greys text boxes and combos, so a step that enables one also
// has to whiten it.
void blanquear(FrmReportes& f, std::initializer_list<const char*> controles) {
  for (const char* c : controles) f.control(c).setBackColor(f.blanco());
}

// A filter list of GrpDatos: caption (when given), group, label and list
// enabled, the list white, then filled.
void filtroLista(FrmReportes& f, const char* etiqueta, const char* caption, const char* lista,
                 void (*llenar)(FrmReportes&)) {
  // With a null caption the label keeps its text, which suits labels that serve a single filter.
  if (caption) f.label(etiqueta).setCaption(caption);
  f.control("GrpDatos").setEnabled(true);
  f.control(etiqueta).setEnabled(true);
  f.control(lista).setEnabled(true);
  f.control(lista).setBackColor(f.blanco());
  cargar(f, llenar);
}

// Enables the group along with one of its boxes; the others stay as they were, so a title can add
// several of these steps.
void extension(FrmReportes& f, const char* marca) { encender(f, {"GrpExtension", marca}); }

// Proposes the current month so far: on 2032-03-20 the range is 2032-03-01 to 2032-03-20. The day
// is read once, so both ends come from the same date. LblFecini keeps its text, and after a
// cut-off title it is the reset that restores "Desde ".
void fechas(FrmReportes& f) {
  encender(f, {"GrpFechas", "LblFecini", "LblFecFin", "DTPicker1", "DTPicker2"});
  const Date hoy = f.hoy();
  f.datePicker("DTPicker1").setDate({hoy.year, hoy.month, 1});
  f.datePicker("DTPicker2").setDate(hoy);
}

// Uses just the first picker, as a single cut-off date, and records the current year in the fields
// shared with the reports.
void corte(FrmReportes& f) {
  encender(f, {"GrpFechas", "LblFecini", "DTPicker1"});
  const Date hoy = f.hoy();
  camposInformes().ano = hoy.year;
  f.datePicker("DTPicker1").setDate(hoy);
  f.label("LblFecini").setCaption("Corte");
}

void certificados(FrmReportes& f) {
  encender(f, {"GrpCert", "LblFecExp", "DTPicker3", "LblTipCer", "CboTipCer"});
  blanquear(f, {"CboTipCer"});
  // Set before the list is filled, so the date is in place even if the fill fails.
  f.datePicker("DTPicker3").setDate(f.hoy());
  cargar(f, cargarCertificados);
}

void ano(FrmReportes& f) {
  encender(f, {"GrpFechas", "LblAno", "TxtAno"});
  blanquear(f, {"TxtAno"});
  encender(f, {"VsbAno"});
  const int year = f.hoy().year;
  // Bar and box are both set, so the two agree from the start without relying on one to update the
  // other.
  f.scrollBar("VsbAno").setValue(year);
  f.text("TxtAno").setText(std::to_string(year));
}

void nivel(FrmReportes& f) {
  encender(f, {"GrpNivel", "LblNivel", "TxtNivel"});
  blanquear(f, {"TxtNivel"});
  encender(f, {"VsbNivel"});
}

// Neither this step nor the reset empties the two boxes, so an account range typed earlier is
// still there.
void cuentas(FrmReportes& f) {
  encender(f, {"GrpDatos", "LblCtaIni", "TxtCtaIni", "LblCtaFin", "TxtCtaFin"});
  blanquear(f, {"TxtCtaIni", "TxtCtaFin"});
}

// Rewrites the first label because other steps reword it; the second label relies on the reset for
// its caption.
void rangoNumeros(FrmReportes& f) {
  f.label("LblNumIni").setCaption("Código/Número Inicial");
  encender(f, {"GrpDatos", "TxtNumCod", "LblNumIni", "TxtNumIni", "LblNumFin", "TxtNumFin"});
  blanquear(f, {"TxtNumCod", "TxtNumIni", "TxtNumFin"});
}

// Borrows the number range's boxes for quantities. Only the second gets a starting value, 2; the
// first keeps its text.
void cantidades(FrmReportes& f) {
  f.label("LblNumIni").setCaption("Cantidad x Producto");
  encender(f, {"LblNumIni", "TxtNumIni"});
  f.label("LblNumFin").setCaption("Cant x línea");
  encender(f, {"LblNumFin", "TxtNumFin"});
  f.text("TxtNumFin").setText("2");
  blanquear(f, {"TxtNumIni", "TxtNumFin"});
}

// Empties the box, so a number typed for another title is not carried over.
void numero(FrmReportes& f) {
  f.label("LblNumIni").setCaption("Número");
  encender(f, {"GrpDatos", "LblNumIni", "TxtNumIni"});
  blanquear(f, {"TxtNumIni"});
  f.text("TxtNumIni").setText("");
}

void terceros(FrmReportes& f) {
  encender(f, {"GrpDatos", "LblTer", "TxtTer"});
  blanquear(f, {"TxtTer"});
}

void tipoTercero(FrmReportes& f) {
  encender(f, {"GrpTipTer", "CboTipTer"});
  // The reset hides this group and its list, so enabling them is not enough to show them.
  f.control("GrpTipTer").setVisible(true);
  f.control("CboTipTer").setVisible(true);
  blanquear(f, {"CboTipTer"});
  cargar(f, cargarTiposTercero);
}

void comprobantes(FrmReportes& f) {
  filtroLista(f, "LblTipoCom", "Tipo de Comprobante", "CboTipoCom", cargarTiposComprobante);
  // The choice comes after the fill, since it picks a row of the list just loaded. It takes row 1,
  // while the tax forms and the budgets, which share this list, stay on row 0.
  f.combo("CboTipoCom").select(1);
}

void formularios(FrmReportes& f) {
  filtroLista(f, "LblTipoCom", "Formularios/Formatos Tributarios", "CboTipoCom",
              cargarFormatosTributarios);
  f.combo("CboTipoCom").select(0);
}

void bodegas(FrmReportes& f) {
  // The branch and centre controls serve here as the two ends of a warehouse range, so this step
  // cannot share a title with the branch or centre filters. Naming std::tuple lets both entries
  // deduce the same type despite captions of different length.
  for (auto [etiqueta, caption, lista] : {std::tuple{"LblSuc", "Bodega Inicial", "CboSuc"},
                                          std::tuple{"LblCen", "Bodega Final", "CboCen"}}) {
    f.label(etiqueta).setCaption(caption);
    encender(f, {"GrpDatos", etiqueta, lista});
    f.control(lista).setBackColor(f.blanco());
  }
  cargar(f, cargarBodegas);
  f.combo("CboCen").clear();
}

void productos(FrmReportes& f) {
  encender(f, {"GrpDatos", "LblProd", "CboProd", "OptProdCod", "OptProdNom"});
  blanquear(f, {"CboProd"});
  cargar(f, cargarProductos);
}

// Cash and bank accounts: painted after the fill, the first account chosen.
void cuentasTesoreria(FrmReportes& f, const char* caption, void (*llenar)(FrmReportes&)) {
  encender(f, {"GrpDatos", "LblTipoCom", "CboTipoCom"});
  f.label("LblTipoCom").setCaption(caption);
  // Filled before it is whitened, so a failure that is not passed over leaves the list enabled but
  // still grey.
  cargar(f, llenar);
  blanquear(f, {"CboTipoCom"});
  f.combo("CboTipoCom").select(1);
}

// The budget list, no budget chosen; each step names it its own way.
void presupuestos(FrmReportes& f, const char* caption) {
  filtroLista(f, "LblTipoCom", caption, "CboTipoCom", cargarPresupuestos);
  f.combo("CboTipoCom").select(0);
}

void formatos(FrmReportes& f) {
  encender(f, {"GrpDatos", "LblFormato", "CboFormato"});
  blanquear(f, {"CboFormato"});
  cargar(f, cargarPlantillasBarras);
}

// The name list does not own its strings' array: it lasts as long as the table in
// registrarPasosPanel, and a copy kept beyond that would dangle. The step is a plain function
// pointer, so a lambda used here cannot capture.
struct Definicion {
  std::initializer_list<const char*> nombres;
  void (*paso)(FrmReportes&);
};

}  // namespace

// Has to run before a title asks for a step by name. To add a name for an existing step, put it in
// that step's list; the three names for dates, for instance, all run fechas.
void registrarPasosPanel() {
  const Definicion definiciones[] = {
      {{"HABILITAR-ORDEN", "HABILITA-ORDEN"},
       [](FrmReportes& f) {
         encender(f, {"GrpOrden", "OptCodigo", "OptNombre"});
       }},
      {{"HABILITAR-EXPORTABLE", "HABILITA-EXPORTA"},
       [](FrmReportes& f) { extension(f, "ChkExporta"); }},
      {{"HABILITAR-CIERRE", "HABILITA-CIERRE"}, [](FrmReportes& f) { extension(f, "ChkCierre"); }},
      {{"HABILITAR-DETALLADO", "HABILITA-DETALLADO"},
       [](FrmReportes& f) { extension(f, "ChkDetallado"); }},
      {{"HABILITAR-GRUPOS", "HABILITAR-AGRUPAR-FAMILIAS", "HABILITAR-AGRUPAR"},
       [](FrmReportes& f) { extension(f, "ChkGrupos"); }},
      {{"HABILITAR-TIPO-TERCERO", "HABILITA-TIPTER"}, tipoTercero},
      {{"FILTRO-FECHAS", "HABILITAR-FECHAS", "HABILITA-FECHAS"}, fechas},
      {{"FILTRO-CORTE", "HABILITAR-FECHA-CORTE", "HABILITA-FECHA-CORTE"}, corte},
      {{"FILTRO-ANO", "HABILITAR-ANO", "HABILITA-ANO"}, ano},
      {{"FILTRO-NIVEL", "HABILITAR-NIVEL", "HABILITA-NIVEL"}, nivel},
      {{"FILTRO-CERTIFICADOS", "HABILITA-CERTIFICADOS"}, certificados},
      {{"FILTRO-LINEA2", "HABILITAR-LINEA2"},
       [](FrmReportes& f) { encender(f, {"ChkLinea2Mov"}); }},
      {{"FILTRO-CUENTAS", "HABILITAR-RANGO-CUENTAS", "HABILITA-CUENTAS"}, cuentas},
      {{"FILTRO-RANGO-NUMEROS", "HABILITA-NUMEROS"}, rangoNumeros},
      {{"FILTRO-CANTIDADES", "HABILITAR-CANTIDADES-BARRAS"}, cantidades},
      {{"FILTRO-NUMERO", "HABILITA-NUMERO-INICIAL", "HABILITAR-NUMERO"}, numero},
      {{"FILTRO-TERCEROS", "HABILITAR-TERCEROS", "HABILITAR-TERCERO", "HABILITA-TERCEROS"},
       terceros},
      {{"FILTRO-COMPROBANTES", "HABILITAR-TIPO-COMPROBANTE", "HABILITA-TIPOCOM"}, comprobantes},
      {{"FILTRO-ESTADOS", "HABILITAR-ESTADO"},
       [](FrmReportes& f) { filtroLista(f, "LblEstado", nullptr, "CboEstado", cargarEstados); }},
      {{"FILTRO-FORMULARIOS", "HABILITAR-FORMATOS-TRIBUTARIOS", "HABILITA-FORMATOS-TRIB"},
       formularios},
      {{"FILTRO-SUCURSALES", "HABILITAR-SUCURSAL", "HABILITA-SUCURSAL"},
       [](FrmReportes& f) { filtroLista(f, "LblSuc", "Sucursal", "CboSuc", cargarSucursales); }},
      {{"FILTRO-CENTROS", "HABILITAR-CENTRO", "HABILITA-CENTRO"},
       [](FrmReportes& f) { filtroLista(f, "LblCen", "Centro", "CboCen", cargarCentros); }},
      {{"FILTRO-PROYECTOS", "HABILITAR-PROYECTO", "HABILITA-PROYECTO"},
       [](FrmReportes& f) { filtroLista(f, "LblProy", "Proyecto", "CboProy", cargarProyectos); }},
      {{"FILTRO-ZONAS", "HABILITAR-ZONA", "HABILITA-ZONA"},
       [](FrmReportes& f) { filtroLista(f, "LblZon", "Zona", "CboZon", cargarZonas); }},
      {{"FILTRO-LISTAS-PRECIO", "HABILITAR-LISTA-PRECIOS"},
       [](FrmReportes& f) { filtroLista(f, "LblZon", "Lista", "CboZon", cargarListasPrecio); }},
      {{"FILTRO-VENDEDORES", "HABILITAR-VENDEDOR", "HABILITA-VENDEDOR"},
       [](FrmReportes& f) { filtroLista(f, "LblVen", "Vendedor", "CboVen", cargarVendedores); }},
      {{"FILTRO-BODEGAS", "HABILITAR-RANGO-BODEGAS", "HABILITAR-BODEGAS"}, bodegas},
      {{"FILTRO-FAMILIAS", "HABILITAR-FAMILIA"},
       [](FrmReportes& f) { filtroLista(f, "LblFam", nullptr, "CboFam", cargarFamilias); }},
      {{"FILTRO-GRUPOS", "HABILITAR-GRUPO"},
       [](FrmReportes& f) { filtroLista(f, "LblGru", nullptr, "CboGru", cargarGrupos); }},
      {{"FILTRO-SUBGRUPOS", "HABILITAR-SUBGRUPO"},
       [](FrmReportes& f) { filtroLista(f, "LblSub", nullptr, "CboSub", cargarSubgrupos); }},
      {{"FILTRO-PRODUCTOS", "HABILITAR-PRODUCTO"}, productos},
      {{"FILTRO-CAJAS", "HABILITA-CAJAS"},
       [](FrmReportes& f) { cuentasTesoreria(f, "Cuentas de Caja", cargarCajas); }},
      {{"FILTRO-BANCOS", "HABILITA-BANCOS"},
       [](FrmReportes& f) { cuentasTesoreria(f, "Cuentas de Banco", cargarBancos); }},
      {{"FILTRO-PRESUPUESTOS"}, [](FrmReportes& f) { presupuestos(f, "Presupuestos"); }},
      {{"HABILITAR-PRESUPUESTO"}, [](FrmReportes& f) { presupuestos(f, "Presupuesto"); }},
      {{"FILTRO-FORMATOS", "HABILITAR-FORMATO-BARRAS"}, formatos},
      // The branch breakdown box off again, grey (the reset leaves it so already).
      {{"DESHABILITAR-DISCRIMINAR-SUCURSAL"},
       [](FrmReportes& f) { f.control("ChkDSuc").setEnabled(false); }},
  };
  // Each name gets its own handler. The function pointer is captured by value because the table is
  // gone once this returns. The cast to a reference throws std::bad_cast if the panel is some
  // other class.
  for (const Definicion& d : definiciones)
    for (const char* n : d.nombres)
      registrarPaso(n, [paso = d.paso](PanelInformes& panel) {
        // This program's only panel is its reports form.
        paso(dynamic_cast<FrmReportes&>(panel));
      });
}

// Undoes what the steps set, whichever of them ran, so it need not know the previous title.
void limpiarParametros(FrmReportes& f) {
  for (const char* g :
       {"GrpOrden", "GrpExtension", "GrpTipTer", "GrpFechas", "GrpNivel", "GrpDatos", "GrpCert"}) {
    f.control(g).setEnabled(false);
    for (Control* c : f.childrenOf(&f.control(g))) {
      c->setEnabled(false);
      // Only boxes and lists were whitened by the steps, so only they go back to grey; labels,
      // pickers and check boxes are just disabled.
      if (c->kind() == Kind::TextBox || c->kind() == Kind::ComboBox) c->setBackColor(f.gris());
    }
  }
  f.control("GrpTipTer").setVisible(false);
  f.control("CboTipTer").setVisible(false);
  // Empties these four lists; the remaining ones keep their rows until a step fills them.
  for (const char* l : {"CboTipoCom", "CboEstado", "CboSuc", "CboFormato"}) f.combo(l).clear();
  // Restores captions that some step relies on without writing them. Labels missing here, such as
  // LblSuc or LblZon, are safe to leave only while the steps sharing them write their own caption.
  f.label("LblAno").setCaption("Año de Movimientos");
  f.label("LblNumIni").setCaption("Código/Número Inicial");
  f.label("LblNumFin").setCaption("Número Final");
  f.label("LblFecini").setCaption("Desde ");
  // Shared with the reports and not part of the form, so it would otherwise outlive the change of
  // title.
  camposInformes().estadoPedido.clear();
}

}  // namespace teskal::erp::reports
