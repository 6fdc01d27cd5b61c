// FRMMAEPUC: layout, opening and closing, the reference lists and the bank,
// tax and cash rules.
#include "masters/organizacion/frmmaepuc.h"

#include <initializer_list>

#include "common/forms/db_error_message.h"
#include "common/forms/item_fijo.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"

using namespace teskal;
using namespace teskal::forms;

namespace {

constexpr int kFondo = 0xF0F0F0;
constexpr int kCaja = 0xFFFFFF;
constexpr int kRayado = 0xA0A0A0;

// A control's name and its place; used for the panel frames, which need no text.
struct Caja {
  const char* nombre;
  Rect r;
};

struct Rotulo {
  const char* nombre;
  Rect r;
  const char* caption;
};

// A check box with its text; an empty tip means that no tooltip is set.
struct Marca {
  const char* nombre;
  const char* caption;
  const char* tip;
};

// The account-type boxes, top to bottom in their panel.
constexpr Marca kTipos[] = {
    {"Chk-Tipo-Caja", "Caja", ""},
    {"Chk-Tipo-Cajapag", "Permite pagos en Egresos",
     "Marque si permite pagos con la cuenta en Comprobantes de Egreso"},
    {"Chk-Tipo-Banco", "Banco", ""},
    {"Chk-Tipo-Bancorec", "Permite recibos en Ingresos",
     "Marque si permite Recibos en la cuenta en Recibos de Caja"},
    {"Chk-Tipo-Inv", "Inventario", ""},
    {"Chk-Tipo-CxC", "Cuenta por Cobrar", ""},
    {"Chk-Tipo-CxP", "Cuenta por Pagar", ""},
    {"Chk-Tipo-Imp", "Impuesto", ""},
    {"Chk-Tipo-BaseRF", "Base Cálculo R/Fte", ""},
    {"Chk-Tipo-Util", "Utilidades", ""},
    {"Chk-Tipo-Perd", "Pérdidas", ""},
    {"Chk-Tipo-Int", "Intereses de Financiación",
     "Marque si la cuenta es usada para cobro de intereses de financiación efectivamente "
     "cobrados"},
    {"Chk-Tipo-Intm", "Intereses de Mora",
     "Marque si la cuenta es usada para cobro de intereses por mora efectivamente cobrados"},
    {"Chk-Tipo-Intd", "Intereses de Financiación por Cobrar",
     "Marque si la cuenta es usada para registro de intereses de financiación no causados por "
     "cobrar (Ingresos por anticipado)"},
    {"Chk-Tipo-desc", "Descuentos Condicionados",
     "Marque si la cuenta acumula los descuentos condicionados dados en facturas de venta"},
    {"Chk-Tipo-Fle", "Fletes en Compra de Mercancías", ""},
    {"Chk-Tipo-FPago", "Forma de Pago en Ventas",
     "Marque si utilizará la cuenta como forma de pago en ventas"},
    {"Chk-Tipo-Antc", "Anticipos Recibidos",
     "Marque si utiliza cuenta para anticipos recibidos de clientes"},
};

// Seven boxes at steps of 17 from 310 put the last at 412 and its lower edge at 430, just inside
// the panel that ends at 432. One more would need a taller panel or a smaller step.
constexpr Marca kDatos[] = {
    {"Chk-info-Ter", "Tercero", ""},
    {"Chk-info-Terib", "Tercero en Inventario y Balance", ""},
    {"Chk-Info-Suc", "Sucursal", ""},
    {"Chk-Info-Cen", "Centro de Costos", ""},
    {"Chk-Info-Doc", "Documento de Control", ""},
    {"Chk-Info-Proy", "Proyectos", ""},
    {"Chk-Info-BP", "Base y Porcentaje", ""},
};

}  // namespace

// Two digits at least: form 350 has lines past 99, which two digits would
// turn into other lines.
std::string FRMMAEPUC::renglonItem(std::int64_t renglon) {
  std::string r = std::to_string(renglon);
  return r.size() < 2 ? "0" + r : r;
}

FRMMAEPUC::FRMMAEPUC() : Form("FRMMAEPUC") {
  // The answer stays blank until something else is written to it, and salir hands back whatever it
  // holds at that moment.
  resultado_.assign(std::string(87, ' '));
  setCaption("Cuentas Contables");
  setSize(773, 697);
  setResizable(false);
  setBackColor(kFondo);
  declararControles();

  on(Event::Opened, &FRMMAEPUC::abrir);
  on(Event::Closed, &FRMMAEPUC::cerrar);
  on("MNU-SALVAR", Event::Click, &FRMMAEPUC::SALVAR_REGISTRO);
  on("AMCButton1", Event::Click, &FRMMAEPUC::SALVAR_REGISTRO);
  on("MNU-SALIR", Event::Click, &FRMMAEPUC::salir);
  on("TXT-COD", Event::LostFocus, &FRMMAEPUC::salidaCodigo);
  // The height restored is the one abrir recorded, so this choice relies on the form having been
  // opened.
  on("OptMay", Event::Click, [this] {
    setSize(width(), alturaInicial_);
    INHABILITAR_AUXILIAR();
  });
  on("OptAux", Event::Click, [this] {
    setSize(width(), 650);
    HABILITAR_AUXILIAR();
  });
  // The value is checked because the event tells of a click, not of the state: the section of the
  // income statement is enabled only if the option ended up chosen.
  on("OptGyP", Event::Click, [this] {
    if (option("OptGyP").value()) HABILITA_GYP();
  });
  // Balance and memorandum accounts share one handler. The name is captured by value: it points to
  // a literal that outlives the loop, while a reference to the loop variable would be left
  // dangling when the event arrives.
  for (const char* n : {"OptBal", "OptOrd"})
    on(n, Event::Click, [this, n] {
      if (option(n).value()) INHABILITA_GYP();
    });
  on("Chk-Tipo-Caja", Event::Click, &FRMMAEPUC::tipoCaja);
  on("Chk-Tipo-Banco", Event::Click, &FRMMAEPUC::SEGUN_TIPO_BANCO);
  on("Chk-Tipo-Imp", Event::Click, &FRMMAEPUC::SEGUN_TIPO_IMPUESTO);
  // Concepts and value types belong to a format, so both lists are rebuilt when it changes and
  // whatever was chosen in them is lost. Code that sets all three must therefore set the format
  // first.
  on("CboExoFormato", Event::SelChange, [this] {
    CARGAR_CBOEXOCONCEPTO();
    CARGAR_CBOEXOVALOR();
  });
}

// Builds the whole form from tables of names and places. The names are the keys by which the
// handlers and the loading methods find their controls, so a name changed in a table must be
// changed wherever it is looked up.
void FRMMAEPUC::declararControles() {
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO").setShortcut('S', shift::kCtrl);
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO").setShortcut('X', shift::kCtrl);

  // Panel frames first, so they are drawn beneath what they hold.
  for (const Caja& s :
       {Caja{"CmShape9", {0, 0, 769, 50}}, Caja{"CmShape1", {10, 61, 745, 222}},
        Caja{"ShpNat", {212, 177, 94, 91}}, Caja{"ShpGru", {318, 177, 99, 91}},
        Caja{"ShpGyP", {428, 177, 169, 91}}, Caja{"ShpMov", {606, 177, 129, 91}},
        Caja{"CmShape2", {8, 289, 220, 397}}, Caja{"CmShape3", {238, 288, 220, 144}},
        Caja{"CmShape4", {238, 438, 220, 89}}, Caja{"CmShape5", {238, 533, 220, 107}},
        Caja{"CmShape6", {468, 288, 285, 102}}, Caja{"CmShape8", {469, 396, 285, 88}},
        Caja{"CmShape7", {469, 492, 285, 164}}}) {
    add<Shape>(s.nombre, s.r).setBorderColor(0x7F7F7F);
  }

  auto& salvar = add<PictureButton>("AMCButton1", {10, 2, 130, 46});
  salvar.setCaption("Actualizar Tablas");
  salvar.setPictures(common::picture("guardar.png"));

  for (const Rotulo& r : {
           Rotulo{"CmStatic1", {18, 64, 200, 17}, "Información General"},
           Rotulo{"LBL-COD", {20, 92, 140, 17}, "Código de Cuenta"},
           Rotulo{"LBL-NOM", {20, 122, 140, 17}, "Nombre de la Cuenta"},
           Rotulo{"LblCtaNIIF", {20, 152, 140, 17}, "Cuenta NIIF"},
           Rotulo{"CmStatic2", {216, 180, 86, 16}, "Naturaleza"},
           Rotulo{"CmStatic3", {322, 180, 91, 16}, "Grupo"},
           Rotulo{"CmStatic4", {432, 180, 161, 16}, "Sección en GyP"},
           Rotulo{"CmStatic5", {610, 180, 121, 16}, "Movimiento"},
           Rotulo{"LBLTIPOCTA", {14, 292, 205, 17}, "Tipo de Cuenta"},
           Rotulo{"CmStatic19", {244, 291, 205, 17}, "Datos a Informar"},
           Rotulo{"CmStatic24", {244, 441, 205, 17}, "Información Banco"},
           Rotulo{"LblProxCheq", {244, 463, 105, 17}, "Próximo Cheque"},
           Rotulo{"LblPlantilla", {244, 493, 105, 17}, "Plantilla Egreso"},
           Rotulo{"CmStatic26", {244, 536, 205, 17}, "Información Cierre Anual"},
           Rotulo{"LblNitCierre", {244, 558, 120, 17}, "Tercero Para Saldos"},
           Rotulo{"LblCtaSaldo", {244, 610, 120, 17}, "Saldo Inicial a Cuenta"},
           Rotulo{"CmStatic27", {474, 291, 270, 17}, "Información Impuesto"},
           Rotulo{"LblTipoImp", {474, 314, 150, 17}, "Tipo de Impuesto"},
           Rotulo{"LblTopeRF", {474, 340, 150, 17}, "Tope Cálculo R/Fte"},
           Rotulo{"LblPorRf", {474, 366, 150, 17}, "Porcentaje Cálculo R/Fte"},
           Rotulo{"LblPorSigno", {705, 366, 15, 17}, "%"},
           Rotulo{"CmStatic29", {475, 399, 270, 17}, "Formularios de Impuestos"},
           Rotulo{"LblFormulario", {475, 423, 60, 17}, "IVA 300"},
           Rotulo{"LblFormulario1", {475, 453, 60, 17}, "RF 350"},
           Rotulo{"CmStatic28", {475, 495, 270, 17}, "Información Exógena"},
           Rotulo{"LblFormato", {475, 517, 68, 17}, "Formato"},
           Rotulo{"LblConcepto", {475, 543, 68, 17}, "Concepto"},
           Rotulo{"LblExoValor", {475, 569, 68, 17}, "Tipo Valor"},
           Rotulo{"LblCtaDeb", {10, 700, 90, 17}, "Cuenta Débito"},
           Rotulo{"LblCtaCre", {230, 700, 90, 17}, "Cuenta Crédito"},
       }) {
    auto& l = add<Label>(r.nombre, r.r);
    l.setCaption(r.caption);
    l.setBackColor(kFondo);
  }
  for (const char* t :
       {"CmStatic1", "CmStatic2", "CmStatic3", "CmStatic4", "CmStatic5", "LBLTIPOCTA", "CmStatic19",
        "CmStatic24", "CmStatic26", "CmStatic27", "CmStatic28", "CmStatic29"})
    label(t).setFont({"Arial", 9, true});

  // Returns the box just made, so that a picture or a tooltip can be chained to the call.
  auto caja = [this](const char* nombre, Rect r, int largo) -> TextBox& {
    auto& t = add<TextBox>(nombre, r);
    t.setMaxLength(largo);
    t.setBackColor(kCaja);
    return t;
  };
  caja("TXT-COD", {165, 88, 200, 21}, 20);
  caja("TXT-NOM", {165, 118, 580, 21}, 150);
  caja("TxtPucNalNIIF", {165, 148, 200, 21}, 20)
      .setToolTip("Digite la cuenta NIIF a la que se trasladarán los movimientos de la cuenta");
  caja("TxtProxCheq", {355, 460, 95, 21}, 10).setNumeric("ZZZZZZZZZZ");
  caja("TxtPlantilla", {355, 490, 95, 21}, 80);
  // The picture has fifteen characters, twelve digits and three commas, and the length of 15
  // matches it; a longer picture needs a longer limit.
  caja("TxtNitCierre", {365, 555, 85, 21}, 15).setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  caja("TxtCtaSaldo", {365, 607, 85, 21}, 20)
      .setToolTip(
          "Si en el nuevo año cambia cuenta, de el número de cuenta a la que llegará el "
          "saldo en el nuevo año");
  caja("TxtTopeRF", {625, 337, 120, 21}, 15).setNumeric("$$$,$$$,$$$,$$9");
  caja("TxtPorRf", {625, 363, 75, 21}, 7).setNumeric("ZZ9.999");
  // This pair sits at 697, the very height given to the form, and is hidden with its labels at the
  // end of this method.
  caja("TxtCtaDeb", {100, 697, 110, 21}, 20);
  caja("TxtCtaCre", {320, 697, 110, 21}, 20);

  // Option groups, each in a plain panel over its frame.
  auto grupo = [this](const char* nombre, Rect r,
                      std::initializer_list<std::pair<const char*, const char*>> opciones) {
    auto& f = add<Frame>(nombre, r);
    f.setBorderless(true);
    f.setBackColor(kFondo);
    // Places count from the frame, not from the form. Three options go at 0, 22 and 44, and the
    // last ends at 64, within the frame's height of 68; a fourth would not fit.
    int top = 0;
    for (const auto& [n, caption] : opciones) {
      // The frame's name goes in as the option's container, which keeps the choices of one group
      // apart from those of the others.
      add<OptionButton>(n, {4, top, r.width - 8, 20}, nombre).setCaption(caption);
      top += 22;
    }
  };
  grupo("FRA-NAT", {214, 198, 90, 68}, {{"OptDeb", "Débito"}, {"OptCre", "Crédito"}});
  grupo("FRA-GRU", {320, 198, 95, 68},
        {{"OptBal", "Balance"}, {"OptGyP", "G y P"}, {"OptOrd", "Orden"}});
  grupo("FRA-GYP", {430, 198, 165, 68},
        {{"OptRbru", "Resultado Bruto"},
         {"OptROp", "Resultado Operacional"},
         {"OptRNet", "Resultado Neto"}});
  grupo("FRA-MOV", {608, 198, 125, 68},
        {{"OptMay", "Cuenta Mayor"}, {"OptAux", "Cuenta Auxiliar"}});
  grupo("FRA-VAL", {475, 590, 270, 64},
        {{"OptValDeb", "Toma Valores en Débito"},
         {"OptValCre", "Toma Valores en Crédito"},
         {"OptValSF", "Toma Valor Saldo Final"}});

  // Takes the list by reference to the array itself, so the loop knows its length; the two lists
  // have different sizes and a plain pointer would lose them.
  auto marcas = [this](const auto& lista, int left, int top, int paso) {
    for (const Marca& m : lista) {
      auto& c = add<CheckBox>(m.nombre, {left, top, 205, 18});
      c.setCaption(m.caption);
      if (*m.tip) c.setToolTip(m.tip);
      top += paso;
    }
  };
  // Eighteen boxes at steps of 18 from 311 put the last at 617, ending at 635 in a panel that
  // reaches 686.
  marcas(kTipos, 14, 311, 18);
  marcas(kDatos, 244, 310, 17);
  add<CheckBox>("Chk-Cierra", {244, 582, 205, 18}).setCaption("Cerrar Acumulado de Terceros");
  add<CheckBox>("Chk-Tipo-Aju", {450, 700, 160, 18}).setCaption("Ajustes por Inflación");
  add<CheckBox>("Chk-Ajustar", {620, 700, 140, 18}).setCaption("Ajustar Cuenta");

  // The style allows choosing but not typing, so the text of these lists comes from their items.
  // Methods that cut a code out of that text by position depend on it.
  auto lista = [this](const char* nombre, Rect r) -> ComboBox& {
    auto& c = add<ComboBox>(nombre, r);
    c.setStyle(ComboBox::Style::DropDownList);
    return c;
  };
  lista("CboImpuesto", {625, 310, 120, 22});
  lista("Cbo300", {540, 419, 205, 22}).setToolTip("Seleccione el renglón a sumar en el formulario");
  lista("Cbo350", {540, 449, 205, 22}).setToolTip("Seleccione el renglón a sumar en el formulario");
  lista("CboExoFormato", {545, 513, 200, 22});
  lista("CboExoConcepto", {545, 539, 200, 22});
  lista("CboExoValor", {545, 565, 200, 22});

  // What the design hides and nothing shows; still filled and saved.
  for (const char* n :
       {"Chk-Tipo-Aju",   "CmShape8",    "CmStatic29",     "LblFormulario", "Cbo300",
        "LblFormulario1", "Cbo350",      "CmShape7",       "CmStatic28",    "LblFormato",
        "CboExoFormato",  "LblConcepto", "CboExoConcepto", "LblExoValor",   "CboExoValor",
        "FRA-VAL",        "LblCtaDeb",   "TxtCtaDeb",      "LblCtaCre",     "TxtCtaCre",
        "Chk-Ajustar"})
    get<Control>(n).setVisible(false);
}

std::string FRMMAEPUC::empresa() const { return linkageEmpresa().codigo.str(); }
// Read from linkagePucAno, which is not the linkageAnoPuc that the copy form takes its source year
// from.
std::string FRMMAEPUC::ano() const { return linkagePucAno().ano.str(); }

// Sets up the form in a fixed order: connection, lists, request, record. The lists come before the
// record so that their items exist when an account is shown. Concepts and value types are not
// loaded at this point, because they depend on a format being chosen.
void FRMMAEPUC::abrir() {
  // Taken before the connection is tried, so the height is known even when the rest is skipped.
  alturaInicial_ = height();
  // Without its connection the form can neither show nor save an account.
  if (!common::abrirConexion(*this, conexion_)) return;
  // The field is compared with its padding: the blank after PCGA is part of the value, and without
  // it the comparison would fail and hide the NIIF account.
  const bool pcga = linkageEmpresa().tipo_ctb.str() == "PCGA ";
  label("LblCtaNIIF").setVisible(pcga);
  text("TxtPucNalNIIF").setVisible(pcga);
  CARGAR_CBOIMPUESTO();
  CARGAR_CBOEXOFORMATO();
  CARGAR_CBO300();
  CARGAR_CBO350();
  // A copy of its own, so that later changes to the shared request do not alter what this form was
  // opened for.
  entrada_ = variablesAEnviar();
  // Blanked at once, so the caller can't take an earlier form's answer for this one's.
  variablesExternas().assign(std::string(87, ' '));
  if (entrada_.modo.str() == "E") MOSTRAR_REGISTRO();
}

// Tied to the Closed event and not to salir, so the connection is also released when the form
// closes by another way.
void FRMMAEPUC::cerrar() { conexion_.close(); }

void FRMMAEPUC::salir() {
  // The answer must be in the shared record before the form closes, since the caller reads it from
  // there.
  variablesExternas() = resultado_;
  close();
}

void FRMMAEPUC::CARGAR_CBOIMPUESTO() {
  auto& c = combo("CboImpuesto");
  // Emptied before the query: if that fails, the error is told and the list holds no items of an
  // earlier load.
  c.clear();
  try {
    data::Recordset rs(conexion_, "SELECT ID, nombre FROM ref_tipoimp ORDER BY ID");
    // The name in 1-50 and the id in 100-110, the id kept with the item too.
    for (; !rs.eof(); rs.moveNext()) {
      // Filled out to eleven characters so that it takes its whole place in the item. The key kept
      // beside it has the blanks removed: id 5 is "5" and ten blanks in the text, but plain "5" as
      // the key.
      const std::string id = records::Text<11>(rs["ID"].str()).str();
      c.addNamed(common::itemFijo({{1, records::Text<50>(rs["nombre"].str()).str()}, {100, id}}),
                 common::sinBlancosFinales(id));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Tipo Impuesto", e);
  }
}

// Each item holds the format in 1-4, a blank in 5 and the name from 6. The concept and value lists
// read the format back from the first four characters, so the layout can't change in one place
// alone.
void FRMMAEPUC::CARGAR_CBOEXOFORMATO() {
  auto& c = combo("CboExoFormato");
  c.clear();
  try {
    data::Recordset rs(conexion_, "SELECT formato, nombre FROM ref_exoformato ORDER BY formato");
    for (; !rs.eof(); rs.moveNext())
      c.addItem(common::itemFijo({{1, rs["formato"].str(4)}, {6, rs["nombre"].str(100)}}));
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Formatos", e);
  }
}

void FRMMAEPUC::CARGAR_CBOEXOCONCEPTO() {
  auto& c = combo("CboExoConcepto");
  c.clear();
  // The format is cut from the chosen item's text, its first four characters, and the name after
  // it is dropped.
  const std::string formato = records::Text<4>(combo("CboExoFormato").text()).str();
  try {
    data::Recordset rs(conexion_,
                       "SELECT concepto, nombre FROM ref_exoconcepto WHERE formato = ? "
                       "ORDER BY concepto",
                       {formato});
    for (; !rs.eof(); rs.moveNext())
      c.addItem(common::itemFijo({{1, rs["concepto"].str(4)}, {6, rs["nombre"].str(100)}}));
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Conceptos", e);
  }
}

// Differs from the other lists in its layout: the name comes first and the one-character value
// stands at 200, far beyond the hundred the name may take. Whoever needs the value must read that
// position, not the start of the text.
void FRMMAEPUC::CARGAR_CBOEXOVALOR() {
  auto& c = combo("CboExoValor");
  c.clear();
  const std::string formato = records::Text<4>(combo("CboExoFormato").text()).str();
  try {
    data::Recordset rs(conexion_,
                       "SELECT valor, nombre FROM ref_exovalores WHERE formato = ? "
                       "ORDER BY formato, valor",
                       {formato});
    for (; !rs.eof(); rs.moveNext())
      c.addItem(common::itemFijo({{1, rs["nombre"].str(100)}, {200, rs["valor"].str(1)}}));
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Valores", e);
  }
}

// Both returns use the same query and differ in the list filled and the form number.
void FRMMAEPUC::CARGAR_CBO300() { CARGAR_CBOFORMULARIO("Cbo300", 300); }
void FRMMAEPUC::CARGAR_CBO350() { CARGAR_CBOFORMULARIO("Cbo350", 350); }

// The year's lines of one return that no formula computes, by line number.
void FRMMAEPUC::CARGAR_CBOFORMULARIO(const char* nombre, int formulario) {
  auto& c = combo(nombre);
  c.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT dian_reng, dian_desc FROM ref_dian_formularios "
                       "WHERE dian_ano = ? AND dian_form = ? AND dian_formula = '' "
                       "ORDER BY dian_reng",
                       {linkagePucAno().ano.value(), formulario});
    for (; !rs.eof(); rs.moveNext())
      c.addItem(renglonItem(rs["dian_reng"].int64()) + "  " + rs["dian_desc"].str(100));
  } catch (const data::DbError& e) {
    common::reportDbError(formulario == 300 ? "Carga Formulario 300" : "Carga Formulario 350", e);
  }
}

// A panel drawn solid when its data apply, cross-hatched with a dashed frame
// in light grey when not.
void FRMMAEPUC::panel(const char* forma, bool on) {
  // Hatching, dashes and colour are set on every call, in both directions, so a panel can be
  // switched any number of times without keeping traces of its former state.
  auto& s = shape(forma);
  s.setHatched(!on);
  s.setDashed(!on);
  s.setBorderColor(on ? 0x7F7F7F : kRayado);
}

// Follows the box's present value rather than the click, so it gives the right result also when
// called after code has set the box. The tax, ceiling and percentage are disabled but not emptied:
// ticking the box again brings back what they held.
void FRMMAEPUC::SEGUN_TIPO_IMPUESTO() {
  const bool on = check("Chk-Tipo-Imp").value() == 1;
  for (const char* n : {"CmStatic27", "LblTipoImp", "CboImpuesto", "LblTopeRF", "TxtTopeRF",
                        "LblPorRf", "TxtPorRf", "LblPorSigno"})
    get<Control>(n).setEnabled(on);
  // A disabled box turns transparent so that the panel's hatching shows through it.
  for (const char* n : {"TxtTopeRF", "TxtPorRf"}) text(n).setTransparent(!on);
  panel("CmShape6", on);
}

// Works as the tax rule does for the next cheque and the template, which keep their content while
// disabled. The permission for receipts is treated otherwise, because it has no meaning without a
// bank account.
void FRMMAEPUC::SEGUN_TIPO_BANCO() {
  const bool on = check("Chk-Tipo-Banco").value() == 1;
  for (const char* n : {"CmStatic24", "LblProxCheq", "TxtProxCheq", "LblPlantilla", "TxtPlantilla"})
    get<Control>(n).setEnabled(on);
  for (const char* n : {"TxtProxCheq", "TxtPlantilla"}) text(n).setTransparent(!on);
  panel("CmShape4", on);
  auto& recibos = check("Chk-Tipo-Bancorec");
  // Cleared as well as disabled, since a disabled box keeps its value and a mark left in it would
  // still read as 1. Ticking the bank again enables it but does not restore the mark.
  if (!on) recibos.setValue(0);
  recibos.setEnabled(on);
}

// The same dependence for cash: permission to pay from the account needs the cash mark, and is
// lost when that mark is removed.
void FRMMAEPUC::tipoCaja() {
  auto& pagos = check("Chk-Tipo-Cajapag");
  const bool on = check("Chk-Tipo-Caja").value() == 1;
  if (!on) pagos.setValue(0);
  pagos.setEnabled(on);
}
