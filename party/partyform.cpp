/*
 * Builds the third-party window control by control, ties its events to handlers and runs the
 * opening. The constructor touches no database: the opening connects, fills the lists that depend
 * on no choice, blanks the outcome and then reads the caller's request, which may ask for a stored
 * record to be shown. An ordinary user's right to the sales tab is asked last, and without it that
 * tab turns grey and read-only. Controls are found by name, as text, so a new name must be changed
 * in the constructor, the event map and the handlers that ask for it.
 */
#include "party/partyform.h"

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/grants/clspermiso.h"
#include "platform/objects/object.h"

using namespace teskal;
using forms::Event;

namespace {
// Each of these colours has three equal bytes, so it reads the same in red-first or blue-first
// order.
constexpr int kFondo = 0xF0F0F0;
constexpr int kActivo = 0xFFFFFF;
// The colour of disabled areas, held by the shape bkdis.
constexpr int kInactivo = 0xDCDCDC;

// Rights on the sales tab: option "13", number 4, of kind "op".
constexpr const char* kOpcionVentas = "13";
constexpr const char* kNumeroVentas = "4";

// Branch grid columns.
constexpr forms::GridColumn kColumnasSuc[] = {
    {"Cod", 720},          {"Código", 1455},    {"Nombre de la Sucursal", 4995},
    {"Contacto", 3300},    {"Dirección", 2505}, {"Teléfono", 1395},
    {"Ciudad", 1395},      {"Email", 3000},     {"Orden de Compra / Contrato", 2235},
    {"Código SIIF", 1575},
};
}  // namespace

PARTYFORM::PARTYFORM() : Form("PARTYFORM") {
  using namespace forms;
  setLibrary(std::string(party::kLibrary));
  setCaption("Maestro de Terceros");
  setIcon("ICO-TER");
  setSize(820, 590);
  setResizable(false);
  setBackColor(kFondo);

  // Never shown: it only carries a colour, which bloquearVentas reads back when it greys the sales
  // tab.
  auto& bk = add<Shape>("bkdis", {0, 0, 10, 10});
  bk.setBackColor(kInactivo);
  bk.setVisible(false);

  auto& tabs = add<TabControl>("FrmTab", {5, 5, 810, 520});
  const char* captions[] = {"Información General", "Vínculos",   "Información Tributaria",
                            "Otros Ventas",        "Sucursales", "Otros"};
  const char* tips[] = {"Información general del tercero",
                        "Vínculos del tercero con la compañía",
                        "Información y obligaciones tributarias del tercero",
                        "Políticas de ventas aplicables al tercero en facturación",
                        "Sucursales del tercero para efectos entrega de mercancías",
                        "Otros campos adicionales"};
  const char* titulos[][2] = {{"LBL-TIPO1", "INFORMACION GENERAL"},
                              {"LBL-TIPO2", "VINCULOS"},
                              {"LBL-TIPO3", "INFORMACION TRIBUTARIA"},
                              {"LBL-TIPO4", "POLITICAS Y OTROS DATOS DE VENTAS"},
                              {"LBL-TIPO5", "SUCURSALES"},
                              {"LBL-TIPO6", "Otros"}};
  // The three arrays above run in parallel, so a further tab needs an entry in each and a higher
  // bound here. Pages count from 0 and group names from 1: i = 0 puts GrpTab1 on page 0. Each
  // frame sits directly in FrmTab, which is what enfocar looks for when it searches for a
  // control's page.
  for (int i = 0; i < 6; ++i) {
    tabs.addTab(captions[i]);
    std::string grupo = "GrpTab" + std::to_string(i + 1);
    auto& g = add<Frame>(grupo, {5, 28, 798, 485}, Place("FrmTab", i));
    g.setBorderless(true);
    g.setBackColor(kFondo);
    g.setToolTip(tips[i]);
    auto& t = add<Label>(titulos[i][0], {10, 6, 500, 20}, grupo);
    t.setCaption(titulos[i][1]);
    t.setFontBold(true);
  }

  // The return type is spelled out because plain deduction would drop the reference and yield a
  // copy; callers chain setters on the control itself, as LBL-pol does with setEnabled.
  auto etiqueta = [&](const char* name, Rect r, const char* caption, const char* grupo) -> Label& {
    auto& l = add<Label>(name, r, grupo);
    l.setCaption(caption);
    return l;
  };
  // largo counts characters typed. For plain text it equals the width of the matching field in
  // Registro (60 for a surname, 256 for the bank details), so change both together. Boxes with a
  // numeric picture allow more than the digits, to leave room for the commas.
  auto caja = [&](const char* name, Rect r, int largo, const char* grupo) -> TextBox& {
    auto& t = add<TextBox>(name, r, grupo);
    t.setMaxLength(largo);
    t.setBackColor(kActivo);
    return t;
  };
  auto asterisco = [&](const char* name, int x, int y) {
    add<Label>(name, {x, y, 10, 18}, "GrpTab1").setCaption("*");
  };

  // Tab 1: general data, two columns.
  const char* g1 = "GrpTab1";
  // Rows are 30 apart: fila(0) is 36 and fila(10) is 336. Labels start at xa and xb, their boxes
  // at ca and cb. The wide boxes, 635 from 150, end at 785, the same edge as the right column's
  // 235 from 550. Tab 4 uses the same layout.
  auto fila = [](int n) { return 36 + n * 30; };
  const int xa = 10, ca = 150, xb = 410, cb = 550;
  etiqueta("LBL-TIPO", {xa, fila(0) + 3, 135, 18}, "Tipo de Identificación", g1);
  add<ComboBox>("CBO-TIPO", {ca, fila(0), 245, 22}, g1).setBackColor(kActivo);
  auto& lblNit = etiqueta("LBL-NIT", {xb, fila(0) + 3, 135, 18}, "No. Identificación / DV", g1);
  // Set explicitly because CBO_TIPO_Click borrows this label's colour for the boxes it disables,
  // and the colour of CBO-TIPO for those it enables. Recolouring either control recolours TXT-DV
  // and TXT-RAZONS too.
  lblNit.setBackColor(kFondo);
  lblNit.setForeColor(0x000000);
  auto& nit = caja("TXT-NIT", {cb, fila(0), 115, 21}, 18, g1);
  // Z leaves a leading zero blank and 9 always shows its digit: 860034313 appears as 860,034,313,
  // and zero still appears as 0.
  nit.setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  nit.setText("0");
  auto& dv = caja("TXT-DV", {cb + 120, fila(0), 25, 21}, 1, g1);
  dv.setText("0");
  add<CheckBox>("CHK-descontinuado", {cb + 152, fila(0) + 1, 90, 20}, g1).setCaption("Inhabilitar");
  etiqueta("LBL-1AP", {xa, fila(1) + 3, 135, 18}, "Primer Apellido", g1);
  caja("TXT-1AP", {ca, fila(1), 245, 21}, 60, g1);
  etiqueta("LBL-2AP", {xb, fila(1) + 3, 135, 18}, "Segundo Apellido", g1);
  caja("TXT-2AP", {cb, fila(1), 235, 21}, 60, g1);
  etiqueta("LBL-1N", {xa, fila(2) + 3, 135, 18}, "Primer Nombre", g1);
  caja("TXT-1N", {ca, fila(2), 245, 21}, 60, g1);
  etiqueta("LBL-2N", {xb, fila(2) + 3, 135, 18}, "Otros Nombres", g1);
  caja("TXT-2N", {cb, fila(2), 235, 21}, 60, g1);
  etiqueta("LBL-RAZONS", {xa, fila(3) + 3, 135, 18}, "Razón Social", g1);
  caja("TXT-RAZONS", {ca, fila(3), 635, 21}, 120, g1);
  etiqueta("LBL-CONTACTO", {xa, fila(4) + 3, 135, 18}, "Contacto", g1);
  caja("TXT-CONTACTO", {ca, fila(4), 635, 21}, 100, g1);
  etiqueta("LBL-DIR", {xa, fila(5) + 3, 135, 18}, "Dirección", g1);
  caja("TXT-DIR", {ca, fila(5), 245, 21}, 50, g1);
  etiqueta("LBL-TEL", {xb, fila(5) + 3, 135, 18}, "Teléfono 1", g1);
  caja("TXT-TEL", {cb, fila(5), 150, 21}, 20, g1);
  etiqueta("LBL-TEL2", {xa, fila(6) + 3, 135, 18}, "Teléfono 2", g1);
  caja("TXT-TEL2", {ca, fila(6), 150, 21}, 20, g1);
  etiqueta("LBL-FAX", {xb, fila(6) + 3, 135, 18}, "Fax", g1);
  caja("TXT-FAX", {cb, fila(6), 150, 21}, 20, g1);
  etiqueta("LBL-PAIS", {xa, fila(7) + 3, 135, 18}, "Pais", g1);
  add<ComboBox>("CBO-PAIS", {ca, fila(7), 245, 22}, g1).setBackColor(kActivo);
  etiqueta("LBL-CIU", {xb, fila(7) + 3, 135, 18}, "Departamento", g1);
  add<ComboBox>("CBO-CIU", {cb, fila(7), 235, 22}, g1).setBackColor(kActivo);
  etiqueta("LBL-MUNI", {xa, fila(8) + 3, 135, 18}, "Municipio", g1);
  add<ComboBox>("CBO-MUNI", {ca, fila(8), 245, 22}, g1).setBackColor(kActivo);
  etiqueta("LBL-ZP", {xb, fila(8) + 3, 135, 18}, "Zona Postal", g1);
  auto& zp = add<ComboBox>("CBO-ZP", {cb, fila(8), 235, 22}, g1);
  zp.setToolTip("Seleccione la Zona Postal");
  zp.setBackColor(kActivo);
  etiqueta("LBL-ACTIV", {xa, fila(9) + 3, 135, 18}, "Actividad Económica", g1);
  caja("TXT-ACTIV", {ca, fila(9), 70, 21}, 6, g1);
  etiqueta("LBL-EMAIL", {xb, fila(9) + 3, 135, 18}, "e-Mail", g1);
  caja("TXT-EMAIL", {cb, fila(9), 235, 21}, 200, g1);
  etiqueta("LBL-BANCARIA", {xa, fila(10) + 3, 135, 18}, "Info Bancaria", g1);
  caja("TXT-BANCARIA", {ca, fila(10), 635, 21}, 256, g1)
      .setToolTip("Información bancaria para reportes varios");
  // The stars are plain labels 12 to the left of their box and enforce nothing. When a field
  // becomes required or optional, its star here and the check in leerFormulario must change
  // together.
  asterisco("CmStatic2", ca - 12, fila(0) + 3);
  asterisco("CmStatic3", cb - 12, fila(0) + 3);
  asterisco("obl1ap", ca - 12, fila(1) + 3);
  asterisco("obl1nom", ca - 12, fila(2) + 3);
  asterisco("oblrs", ca - 12, fila(3) + 3);
  asterisco("CmStatic4", ca - 12, fila(5) + 3);
  asterisco("CmStatic5", cb - 12, fila(5) + 3);
  asterisco("CmStatic6", ca - 12, fila(7) + 3);
  asterisco("CmStatic7", cb - 12, fila(7) + 3);
  asterisco("CmStatic8", ca - 12, fila(8) + 3);
  asterisco("CmStatic9", cb - 12, fila(8) + 3);
  asterisco("CmStatic10", cb - 12, fila(9) + 3);

  // Tab 2: link types.
  auto& vinc = add<ListBox>("LST-VINCD", {10, 36, 400, 420}, "GrpTab2");
  // The ticks live only in the list. Pressing Insert or Delete rebuilds it in LST_VINCD_KeyUp,
  // which clears them.
  vinc.setMultiSelect(true);
  vinc.setCheckBoxes(true);
  vinc.setBackColor(kActivo);
  vinc.setToolTip("<Ins> Nuevo Vínculo - <Supr> Borra Vínculo ");

  // Tab 3: tax data, the RUT responsibilities beside the check boxes.
  const char* g3 = "GrpTab3";
  auto marca = [&](const char* name, int y, const char* caption) -> CheckBox& {
    auto& c = add<CheckBox>(name, {10, y, 300, 20}, g3);
    c.setCaption(caption);
    return c;
  };
  marca("CHK-IVA", 36, "Responsable de IVA");
  auto& reg = add<Frame>("GrpRegimen", {30, 60, 280, 50}, g3);
  reg.setCaption("Régimen de IVA");
  reg.setToolTip("Seleccione el régimen de iva a que pertenece el tercero");
  // Both buttons sit in GrpRegimen, so they form one group where choosing one releases the other,
  // and their coordinates count from that frame.
  add<OptionButton>("RBT-COMUN", {15, 20, 100, 20}, "GrpRegimen").setCaption("Común");
  add<OptionButton>("RBT-SIMPLIF", {130, 20, 120, 20}, "GrpRegimen").setCaption("Simplificado");
  // Starts disabled to agree with CHK-IVA, which starts unticked. CHK_IVA_Click switches the same
  // three names, so a control added to the group belongs in both lists.
  for (const char* n : {"GrpRegimen", "RBT-COMUN", "RBT-SIMPLIF"}) control(n).setEnabled(false);
  marca("CHK-RETENEDOR", 120, "Agente Retenedor de Renta");
  marca("CHK-NOTOPE", 146, "Retener siempre sin tope")
      .setToolTip("Marque si debe calcular retención en la fuente sin tener en cuenta los topes");
  marca("CHK-ICA", 172, "Responsable ICA");
  marca("CHK-GRANC", 198, "Gran Contribuyente");
  marca("CHK-AUTOR", 224, "Autoretenedor de Renta");
  marca("CHK-EXENTO-IVA", 250, "Exento de IVA Territorio Nacional");
  auto& titRut = add<Label>("LBL-RUT53", {330, 36, 460, 18}, g3);
  titRut.setCaption("RESPONSABILIDADES Y ATRIBUTOS DIAN (Rut Casilla 53)");
  titRut.setFontBold(true);
  auto& rut = add<ListBox>("LST-rut53", {330, 60, 455, 400}, g3);
  rut.setMultiSelect(true);
  rut.setCheckBoxes(true);
  rut.setBackColor(kActivo);
  rut.setToolTip("Marque la responsabilidad, calidad y atributo según RUT en su casilla 53");

  // Tab 4: sales policies.
  const char* g4 = "GrpTab4";
  etiqueta("LBL-CUPL", {xa, fila(0) + 3, 135, 18}, "Cupo de Crédito", g4);
  caja("TXT-CUPL", {ca, fila(0), 130, 21}, 18, g4).setNumeric("$$$,$$$,$$$,$$9");
  etiqueta("LBL-VENDE", {xb, fila(0) + 3, 135, 18}, "Vendedor Asignado", g4);
  caja("TXT-VENDE", {cb, fila(0), 130, 21}, 18, g4).setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  etiqueta("LBL-SUC", {xa, fila(1) + 3, 135, 18}, "Sucursal", g4);
  caja("TXT-SUC", {ca, fila(1), 60, 21}, 5, g4);
  etiqueta("LBL-ZON", {xb, fila(1) + 3, 135, 18}, "Zona", g4);
  caja("TXT-ZON", {cb, fila(1), 60, 21}, 5, g4);
  etiqueta("LBL-DIAS", {xa, fila(2) + 3, 135, 18}, "Días Facturación", g4);
  caja("TXT-DIAS", {ca, fila(2), 50, 21}, 3, g4).setNumeric("zz9");
  etiqueta("LBL-LISTAP", {xb, fila(2) + 3, 135, 18}, "Lista de Precios", g4);
  caja("TXT-LISTAP", {cb, fila(2), 50, 21}, 3, g4).setNumeric("zz9");
  etiqueta("LBL-SUC1", {xa, fila(3) + 3, 135, 18}, "Tiempo Mixer", g4);
  auto& mixer = caja("TXT-TMIXER", {ca, fila(3), 60, 21}, 5, g4);
  mixer.setText("00:00");
  mixer.setToolTip("Tiempo permitido para descarga de mercancías");
  auto& pol = add<CheckBox>("CHK-POL-PRECIO", {xb, fila(3) + 1, 300, 20}, g4);
  pol.setCaption("Política de financiación");
  pol.setToolTip("Marque si aplica política de precios en la venta");
  // This label and CBO-POL start disabled because CHK-POL-PRECIO starts unticked;
  // CHK_POL_PRECIO_Click switches the two together.
  etiqueta("LBL-pol", {xa, fila(4) + 3, 135, 18}, "Clase de política a aplicar", g4)
      .setEnabled(false);
  auto& cboPol = add<ComboBox>("CBO-POL", {ca, fila(4), 245, 22}, g4);
  cboPol.setToolTip("Seleccione el tipo de tercero a aplicar política de precios");
  cboPol.setBackColor(kActivo);
  cboPol.setEnabled(false);
  etiqueta("LBL-fecnac", {xb, fila(4) + 3, 135, 18}, "Fecha de Nacimiento", g4);
  auto& fec = caja("TXT-FECNAC", {cb, fila(4), 100, 21}, 10, g4);
  fec.setNumeric("9999/99/99");
  fec.setToolTip("Fecha de Nacimiento del tercero");
  etiqueta("LBL-VENDE1", {xa, fila(5) + 3, 135, 18}, "Porcentaje Participación", g4);
  auto& partic = caja("TXT-PARTIC", {ca, fila(5), 130, 21}, 18, g4);
  partic.setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  partic.setText("0");
  etiqueta("LBL-siif", {xb, fila(5) + 3, 135, 18}, "Código SIIF", g4);
  caja("TXT-SIIF", {cb, fila(5), 180, 21}, 20, g4).setToolTip("Código SIIF si es entidad regulada");
  etiqueta("LBL-IATA", {xa, fila(6) + 3, 135, 18}, "Código IATA", g4);
  caja("TXT-iata", {ca, fila(6), 60, 21}, 5, g4).setToolTip("Código IATA si aplica");
  etiqueta("LBL-serietkt", {xb, fila(6) + 3, 135, 18}, "Serie tiquetes", g4);
  auto& serie = caja("TXT-serietkt", {cb, fila(6), 130, 21}, 14, g4);
  serie.setText("0");
  serie.setToolTip("Serie expedición de tiquetes");
  etiqueta("LBL-pagare", {xa, fila(7) + 3, 135, 18}, "Pagaré garantía", g4);
  caja("TXT-pagare", {ca, fila(7), 300, 21}, 30, g4)
      .setToolTip("Número o descripción de pagaré dejado en garantía de CxC");

  // Tab 5: delivery branches.
  auto& suc = add<Grid>("TABSUC", {10, 36, 775, 430}, "GrpTab5");
  // Column numbers used elsewhere, such as 0 for the code, follow the order of kColumnasSuc;
  // inserting a column in front shifts them.
  setColumns(suc, kColumnasSuc);
  suc.setFixedCols(0);
  suc.setEditable(true);
  suc.setToolTip(
      "Adicionar, modificar y/o borrar sucursales del cliente. <Ins> para adicionar nuevas "
      "sucursales, <Supr> para eliminar sucursales.");
  // The user cannot type a branch's code: TABSUC_KeyUp writes "0" there for a new row and puts the
  // cursor in column 1.
  suc.setColEditable(0, false);

  // Tab 6: other systems.
  auto& ext = add<CheckBox>("CHK-ACT-EXT", {10, 36, 300, 20}, "GrpTab6");
  ext.setCaption("Actualizar tabla externa");
  ext.setToolTip("Marque si desea actualizar los datos en una tabla externa al sistema (Otro ERP)");
  add<Label>("LBL-OTROID", {10, 68, 200, 18}, "GrpTab6").setCaption("ID Otro Sistema");
  auto& otro = add<Grid>("TABOTRONIT", {10, 90, 200, 370}, "GrpTab6");
  // A single column, with no code beside it, so TABOTRONIT_KeyUp has nothing to fill in when it
  // adds a row.
  otro.setCols(1);
  otro.setFixedCols(0);
  otro.setEditable(true);
  otro.setHeader(0, "ID Integrador");
  otro.setColWidth(0, 2145);
  otro.setToolTip(
      "Adicionar, modificar y/o identificación en otro sistema. <Ins> para adicionar nuevo, "
      "<Supr> para eliminar.");

  // Placed on the form and not on a page, so it stays in view whichever tab is in front; the tabs
  // end at 525 and it starts at 530.
  auto& salvar = add<PictureButton>("CMD-SALVAR", {10, 530, 150, 50});
  salvar.setCaption("Actualizar Tablas");
  salvar.setPictures(common::picture("guardar.png"));
  add<Label>("CmStatic1", {600, 545, 200, 18}).setCaption("(*) Campos Obligatorios");

  // Lists are filled from Opened because they need the connection. Some handlers feed others: a
  // country refills the departments, and a department refills the municipalities and postal zones.
  // TXT-NIT acts on LostFocus, so a number is looked up once it is complete and not at each key.
  on(Event::Opened, &PARTYFORM::opened);
  on("CBO-TIPO", Event::SelChange, &PARTYFORM::CBO_TIPO_Click);
  on("TXT-NIT", Event::LostFocus, &PARTYFORM::TXT_NIT_Buscar);
  on("TXT-DV", Event::GotFocus, &PARTYFORM::TXT_DV_GotFocus);
  on("CBO-PAIS", Event::SelChange, &PARTYFORM::CBO_PAIS_Click);
  on("CBO-CIU", Event::SelChange, &PARTYFORM::CBO_CIU_Click);
  on("LST-VINCD", Event::KeyUp, &PARTYFORM::LST_VINCD_KeyUp);
  on("CHK-IVA", Event::Click, &PARTYFORM::CHK_IVA_Click);
  on("CHK-POL-PRECIO", Event::Click, &PARTYFORM::CHK_POL_PRECIO_Click);
  on("TABSUC", Event::KeyUp, &PARTYFORM::TABSUC_KeyUp);
  on("TABOTRONIT", Event::KeyUp, &PARTYFORM::TABOTRONIT_KeyUp);
  on("CMD-SALVAR", Event::Click, &PARTYFORM::CMD_SALVAR_Click);
}

void PARTYFORM::opened() {
  try {
    // A DbError in one of these steps skips the rest and ends in the catch below. Departments,
    // municipalities and postal zones are not loaded here, as they depend on a country or
    // department being chosen.
    conexion_.open(conexionAdo().texto.trimmed());
    conexion_.setDateOrder(linkageFormatoFec().orden.trimmed());
    COMBOTIPOID();
    COMBOPAIS();
    COMBOPOLITICA();
    LISTA_VINCULOS();
    LISTA_RUT53();
  } catch (const data::DbError& e) {
    // Without its connection or its lists the form cannot work; the caller
    // must not read an earlier opening's outcome as this one's.
    errorBaseDatos("Abre Conexion", e);
    variablesExternas().assign(std::string(87, ' '));
    close();
    return;
  }
  // One row is the heading alone, so the first row inserted in either grid gets index 1.
  grid("TABSUC").setRows(1);
  grid("TABOTRONIT").setRows(1);
  // Blank until a save fills it: a caller that finds a blank at position 83, where a save leaves
  // "S" or "E", knows that nothing was stored. The 87 matches the width of salida_.
  variablesExternas().assign(std::string(87, ' '));
  // The request is copied because the shared record can be refilled for another call while this
  // form is open. Position 1 is the order, 2 to 21 the edited number and 22 to 25 the row.
  solicitud_ = records::Text<25>(variablesAEnviar().str());

  // Any other letter, such as the "N" of a new record, leaves the form empty.
  if (solicitud_.sub(1, 1) == "E") {
    // The code without its commas, right-aligned, blanks at the left as
    // zeros; its last 15 characters are the key.
    records::Text<20> codigo(solicitud_.sub(2, 20));
    // Closes the gaps from the right: j falls behind i by one for each comma met. With nine blanks
    // and 860,034,313, the digits end up in cells 11 to 19 and the first two cells, never written,
    // keep their blanks. After the zero fill, sub(6, 15), which counts from 1 where the index
    // counts from 0, gives 000000860034313.
    int j = 19;
    for (int i = 19; i >= 0; --i)
      if (codigo[i] != U',') codigo[j--] = codigo[i];
    for (int i = 0; i < 20 && codigo[i] == U' '; ++i) codigo[i] = U'0';
    nitConsulta_ = codigo.sub(6, 15);
    // Takes no argument: it looks up nitConsulta_, which must be set first.
    MOSTRAR_REGISTRO();  // not found, it closes the form; the opening goes on
    // These four digits are the caller's grid row, whatever the field's name says: 0012 in the
    // request returns as the end of the outcome.
    anoRecibido_ = solicitud_.sub(22, 4);
  }
  // Only an ordinary user is asked; every other kind keeps the tab.
  if (linkageUsuario().tipo.str() == "U") VALIDA_PERMISO();
}

// Asks the permission class for the sales tab; any failure refuses.
void PARTYFORM::VALIDA_PERMISO() {
  // Zero means refused, and it is the starting value, so an object that cannot be created locks
  // the tab just as a plain no does. Any other answer leaves the tab open.
  unsigned respuesta = 0;
  try {
    auto permiso = objects::create(grants::kProgId);
    if (permiso) {
      // Arguments of a call by name are matched by position and record type, so the order in the
      // list and the widths declared here are part of the contract with SIPERMISO.
      records::Text<200> conexion(conexionAdo().texto.str());
      records::Digits<9> empresa = linkageEmpresa().codigo;
      records::Text<20> usuario(linkageUsuario().usuario.str());
      records::Text<3> tipo("op");
      records::Text<2> opcion(kOpcionVentas);
      records::Text<1> numero(kNumeroVentas);
      respuesta = static_cast<unsigned>(
          permiso->invoke("SIPERMISO", {conexion, empresa, usuario, tipo, opcion, numero}));
    }
  } catch (const std::exception&) {
    // No message is shown: the user simply finds the sales tab locked, and the rest of the form
    // works on.
    respuesta = 0;
  }
  if (respuesta == 0) bloquearVentas();
}

// The sales tab read-only: its values stay in sight.
void PARTYFORM::bloquearVentas() {
  // Disabling the frame and greying it does not restyle what it holds, so the controls are treated
  // by name below. A control added to this tab needs a place in one of these lists.
  const int gris = control("bkdis").backColor();
  auto& grupo = control("GrpTab4");
  grupo.setEnabled(false);
  grupo.setBackColor(gris);
  control("CHK-POL-PRECIO").setBackColor(gris);
  control("CBO-POL").setBackColor(gris);
  for (const char* n : {"LBL-TIPO4", "LBL-CUPL", "LBL-VENDE", "LBL-SUC", "LBL-ZON", "LBL-DIAS",
                        "LBL-LISTAP", "LBL-fecnac", "LBL-pol", "LBL-VENDE1", "LBL-siif", "LBL-IATA",
                        "LBL-serietkt", "LBL-pagare", "CHK-POL-PRECIO"})
    control(n).setEnabled(false);
  // The boxes are made transparent, not disabled one by one, so the frame's grey shows behind text
  // that keeps its normal colour.
  for (const char* n :
       {"TXT-CUPL", "TXT-VENDE", "TXT-SUC", "TXT-ZON", "TXT-DIAS", "TXT-LISTAP", "TXT-TMIXER",
        "TXT-FECNAC", "TXT-PARTIC", "TXT-SIIF", "TXT-iata", "TXT-serietkt", "TXT-pagare"})
    text(n).setTransparent(true);
}

// The title outlives the message: CMD_SALVAR_Click shows its own under tituloMensaje_, so it
// carries the title last used here, or "SALVAR : Mensaje" if there was none.
void PARTYFORM::mensaje(const std::string& texto, const std::string& titulo, int estilo) {
  tituloMensaje_ = titulo;
  forms::msgBox(texto, titulo, estilo);
}

// Climbs from the control through its containers to the one placed directly in FrmTab and shows
// that page. RBT-COMUN climbs through GrpRegimen to GrpTab3, page 2. A control outside the tabs,
// such as CMD-SALVAR, matches nothing and just takes the focus. The page comes first because a
// control on a hidden page cannot take it.
void PARTYFORM::enfocar(std::string_view nombre) {
  auto& c = control(nombre);
  for (const forms::Control* k = &c; k; k = k->container())
    if (k->page() >= 0 && k->container() == &control("FrmTab"))
      tabs("FrmTab").setCurrent(k->page());
  c.setFocus();
}

// metodo is the label of the step that failed, such as "Abre Conexion", and goes into the text;
// the title is the same for every database error.
void PARTYFORM::errorBaseDatos(std::string_view metodo, const data::DbError& error) {
  mensaje(data::errorMessage(metodo, error), std::string(party::kTituloBaseDatos),
          forms::mb::kCritical);
}
