// The VAT and consumption-tax tariff forms: layout, display and save.
#include "masters/impuestos/tarifa_impuesto.h"

#include <utility>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/item_fijo.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/records.h"

namespace teskal::masters {

using namespace forms;

namespace {
// Builds, loads and saves three similar tax masters from one base form, driven by a table name, a
// key column and a list of account boxes. Opening blanks the answer, connects, copies the request,
// fills the tax-kind list where there is one, and loads the record when the mode is "E". Saving
// updates or inserts inside one unit of work, then publishes the 87-character answer and closes.
// These report settings go into paso_, which the tax-kind list and the display of the other taxes
// share.
constexpr common::DbErrorReport kInformeTributos{.passOverCode1 = true, .silentMissingTable = true};
}  // namespace

namespace {

constexpr int kFondo = 0xF0F0F0;
constexpr int kPanel = 0xE6E6E6;

// The base form keeps only a span over this array, so it must outlive the form. Order matters on
// screen: entries fill the left and right columns in turn. The first field goes straight into SQL
// text and must be a real column of the table.
constexpr CuentaTarifa kCuentasIva[] = {
    {"puc_gen", "TXT-IVAGEN", "LBL-IVAGEN", "Generado",
     "Cuenta contable para IVA generado en Ventas"},
    {"puc_rec", "TXT-IVAREC", "LBL-IVAREC", "Recuperado",
     "Cuenta contable para IVA recuperado por devoluciones en compras"},
    {"puc_des", "TXT-IVADES", "LBL-IVADES", "Descontable",
     "Cuenta contable para IVA descontable por compras o servicios"},
    {"puc_dev", "TXT-IVADEV", "LBL-RIVA-C", "Devuelto",
     "Cuenta contable para IVA devuelto en devoluciones en ventas"},
    {"puc_rs", "TXT-IVARETRS", "LBL-IVADES1", "Retenido a RS",
     "Cuenta contable para IVA retenido a Régimen Simplificado"},
};

constexpr CuentaTarifa kCuentasIco[] = {
    {"puc_gen", "TXT-IVAGEN", "LBL-IVAGEN", "Generado",
     "Cuenta contable para IVA generado en Ventas"},
    {"puc_dev", "TXT-IVADEV", "LBL-RIVA-C", "Devuelto",
     "Cuenta contable para IVA devuelto en devoluciones en ventas"},
};

// The control names are those of the VAT list, but TXT-IVARETRS is bound here to puc_ret instead
// of puc_rs, so a column cannot be deduced from its control.
constexpr CuentaTarifa kCuentasTributo[] = {
    {"puc_gen", "TXT-IVAGEN", "LBL-IVAGEN", "Generado",
     "Cuenta contable para IVA generado en Ventas"},
    {"puc_rec", "TXT-IVAREC", "LBL-IVAREC", "Recuperado",
     "Cuenta contable para IVA recuperado por devoluciones en compras"},
    {"puc_des", "TXT-IVADES", "LBL-IVADES", "Descontable",
     "Cuenta contable para IVA descontable por compras o servicios"},
    {"puc_dev", "TXT-IVADEV", "LBL-RIVA-C", "Devuelto",
     "Cuenta contable para IVA devuelto en devoluciones en ventas"},
    {"puc_ret", "TXT-IVARETRS", "LBL-IVADES1", "Retención",
     "Cuenta contable para IVA retenido a Régimen Simplificado"},
};

// A text cut to `n` characters, trailing blanks dropped.
std::string cortar(const std::string& s, std::size_t n) {
  // Positions in sub count from 1, and the working text holds 256 characters, so n must stay
  // within that.
  const records::Text<256> t(s);
  return records::Text<256>(t.sub(1, n)).trimmed();
}

}  // namespace

FRMMAEIVA::FRMMAEIVA() : TarifaImpuesto("FRMMAEIVA", "mae_iva", "cod", kCuentasIva) {
  setCaption("Maestro de Tarifas IVA");
}

FRMMAEICO::FRMMAEICO() : TarifaImpuesto("FRMMAEICO", "mae_ico", "cod", kCuentasIco) {
  setCaption("Maestro de Tarifas Impuesto Nacional al Consumo (INC)");
}

FRMMAETRIBUTO::FRMMAETRIBUTO()
    : TarifaImpuesto("FRMMAETRIBUTO", "mae_tributos", "codigo", kCuentasTributo, true) {
  setCaption("Maestro de Otros Tributos");
}

TarifaImpuesto::TarifaImpuesto(std::string nombre, std::string tabla, std::string clave,
                               std::span<const CuentaTarifa> cuentas, bool conTipo)
    : Form(std::move(nombre)),
      tabla_(std::move(tabla)),
      clave_(std::move(clave)),
      conTipo_(conTipo),
      paso_(kInformeTributos),
      cuentas_(cuentas) {
  resultado_.assign(std::string(87, ' '));
  // Rounds up to whole rows of two boxes: five accounts need 3 rows and two need 1. The VAT form
  // is therefore 250 + 90 = 340 high, and the other taxes, with 26 more for the tax-kind line,
  // 366.
  const int filas = static_cast<int>((cuentas.size() + 1) / 2);
  const int extra = conTipo ? 26 : 0;
  setSize(560, 250 + extra + 30 * filas);
  setResizable(false);
  setBackColor(kFondo);

  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO");
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");

  auto marco = [this](const char* forma, const char* rotulo, Rect r, const char* caption) {
    auto& s = add<Shape>(forma, r);
    s.setFilled(true);
    s.setBackColor(kPanel);
    s.setBorderColor(0x7F7F7F);
    auto& l = add<Label>(rotulo, {r.left + 8, r.top + 4, 200, 17});
    l.setCaption(caption);
    l.setBackColor(kPanel);
    l.setFont({"Arial", 9, true});
  };
  auto rotulo = [this](const char* nombre, Rect r, const char* caption) {
    auto& l = add<Label>(nombre, r);
    l.setCaption(caption);
    l.setBackColor(kPanel);
  };
  marco("CmShape1", "CmStatic1", {8, 52, 540, 110 + extra}, "Información General");
  marco("CmShape2", "CmStatic2", {8, 170 + extra, 540, 34 + 30 * filas}, "Cuentas Contables");
  auto& salvar = add<CommandButton>("CMD-SALVAR", {8, 8, 150, 34});
  salvar.setCaption("Actualizar Tablas");

  rotulo("LBL-COD", {16, 80, 90, 17}, "Código");
  add<TextBox>("TXT-COD", {110, 78, 40, 21}).setMaxLength(2);
  rotulo("LBL-NOM", {16, 106, 90, 17}, "Nombre");
  add<TextBox>("TXT-NOM", {110, 104, 430, 21}).setMaxLength(100);
  rotulo("LBL-POR", {16, 132, 90, 17}, "Porcentaje");
  // The mask has two integer digits and three decimals, the same range that SALVAR_REGISTRO
  // reduces the value to.
  add<TextBox>("TXT-POR", {110, 130, 70, 21}).setNumeric("Z9.999");
  rotulo("LBL-POR1", {184, 132, 20, 17}, "%");
  if (conTipo) {
    rotulo("LBL-tipt", {16, 158, 90, 17}, "Tipo de Tributo");
    auto& c = add<ComboBox>("cboTipoT", {110, 156, 430, 22});
    c.setStyle(ComboBox::Style::DropDown);
    c.setToolTip("Seleccione el tipo de tributo según referencia DIAN");
  }
  int i = 0;
  for (const CuentaTarifa& c : cuentas) {
    // Even entries go left and odd ones right, with a new row every two. For VAT the fifth entry
    // (i = 4) lands at left 16, top 198 + 60 = 258.
    const int left = i % 2 ? 280 : 16;
    const int top = 198 + extra + 30 * (i / 2);
    rotulo(c.rotulo, {left, top + 2, 90, 17}, c.caption);
    auto& t = add<TextBox>(c.control, {left + 94, top, 140, 21});
    t.setMaxLength(10);
    t.setToolTip(c.tip);
    ++i;
  }

  on(Event::Opened, &TarifaImpuesto::abrir);
  // Tied to the event rather than to salir, since a save or the window's own close box ends the
  // form without passing there.
  on(Event::Closed, [this] { conexion_.close(); });
  on("CMD-SALVAR", Event::Click, &TarifaImpuesto::SALVAR_REGISTRO);
  on("MNU-SALVAR", Event::Click, &TarifaImpuesto::SALVAR_REGISTRO);
  on("MNU-SALIR", Event::Click, &TarifaImpuesto::salir);
}

void TarifaImpuesto::abrir() {
  // Both copies are blanked before connecting, so a failed connection or a form closed without
  // saving answers 87 blanks.
  resultado_.assign(std::string(87, ' '));
  variablesExternas().assign(std::string(87, ' '));
  if (!common::abrirConexion(*this, conexion_)) return;
  // A copy of the request: the save still needs its year later, whatever happens to the shared
  // record meanwhile.
  entrada_ = variablesAEnviar();
  // The list must be filled before the record is shown, because MOSTRAR_REGISTRO selects the
  // stored kind among its items.
  if (conTipo_) CBOTRIBUTOS();
  if (entrada_.modo.str() == "E") MOSTRAR_REGISTRO();
}

// The DIAN tax kinds: the text at 1-100 and the kind's id at 102-104, where
// the display and the save find it. A server failure the message passes over
// or tells lets the procedure go on with its next step; a failure before the
// server answered ends it.
void TarifaImpuesto::CBOTRIBUTOS() {
  common::DbStep& paso = paso_;
  auto& c = combo("cboTipoT");
  // Reports the failure and says whether to go on. Only a client-kind error that was actually
  // shown gives false.
  auto sigue = [&](const data::DbError& e) {
    return paso.report(e) != common::DbErrorCourse::Shown || !e.isClientKind();
  };
  paso("BORRA LISTA");
  c.clear();
  // Declared outside the try so that the next step can run after a failed SELECT: the recordset is
  // then not open and the method returns with an empty list.
  data::Recordset rs;
  try {
    paso("SELECT");
    rs.open(conexion_, "SELECT id, concat('(',nom,') ',descrip) as nombre FROM ref_dian_tributos");
  } catch (const data::DbError& e) {
    if (!sigue(e)) return;
  }
  try {
    if (!rs.isOpen() || rs.eof()) return;
    paso("LEE PRIMER REG");
    rs.moveFirst();
    paso("MUEVE CAMPOS");
    // An id "22" gives a blank at 101 and "22 " at 102-104; MOSTRAR_REGISTRO and SALVAR_REGISTRO
    // read those same positions, so the three must change together.
    for (; !rs.eof(); rs.moveNext())
      c.addItem(common::itemFijo({{1, rs["nombre"].str(100)}, {102, rs["id"].str(3)}}));
  } catch (const data::DbError& e) {
    sigue(e);
  }
}

void TarifaImpuesto::salir() {
  // The answer is still blank here, because a successful save closes the form itself.
  variablesExternas() = resultado_;
  close();
}

void TarifaImpuesto::MOSTRAR_REGISTRO() {
  // Tells a failure of the query from one that comes after the row was found; only the second may
  // go on to lock the code.
  bool encontrado = false;
  try {
    data::Recordset rs(conexion_,
                       "SELECT * FROM " + tabla_ + " WHERE empresa = ? AND " + clave_ + " = ?",
                       {linkageEmpresa().codigo.value(), entrada_.codigo.trimmed()});
    // A code that is no longer stored leaves the boxes empty and the code editable.
    if (rs.eof()) return;
    encontrado = true;
    text("TXT-COD").setText(rs[clave_].str());
    if (conTipo_) {
      common::seleccionarItem(combo("cboTipoT"), 102, 3, rs["ref"].str());
    }
    text("TXT-NOM").setText(rs["nombre"].str());
    text("TXT-POR").setText(rs["por"].decimal().toString(3));
    for (const CuentaTarifa& c : cuentas_) text(c.control).setText(rs[c.columna].str());
  } catch (const data::DbError& e) {
    if (!conTipo_) {
      common::reportDbError("Muestra Registro", e);
      return;
    }
    // Other taxes: a failure of the data-access layer ends the display; one the
    // server reported is told (or passed over) and the display goes on.
    paso_.report(e);
    // A missing table fails in the query, so encontrado is still false and the code stays
    // editable.
    if (e.isClientKind() || !encontrado) return;
  }
  auto& cod = text("TXT-COD");
  // The save takes its key from this box, so editing it on a loaded record would direct the save
  // to another row.
  cod.setReadOnly(true);
  text("TXT-NOM").setFocus();
  if (conTipo_) return;
  // The rates' code leaves the tab order and reads like its label.
  cod.setTabStop(false);
  cod.setBackColor(label("LBL-COD").backColor());
  cod.setForeColor(label("LBL-COD").foreColor());
}

void TarifaImpuesto::SALVAR_REGISTRO() {
  const std::string codigo = cortar(text("TXT-COD").text(), 20);
  const std::string nombre = cortar(text("TXT-NOM").text(), 100);
  // 0.000 to 99.999: no sign, the fourth decimal cut, hundreds dropped.
  const Decimal p = text("TXT-POR").value().abs().truncate(3);
  // Works in thousandths: 123.4567 is cut to 123.456, becomes 123456, leaves 23456 after the
  // remainder, and is stored as 23.456.
  const Decimal por = Decimal::fromScaled(p.mul(Decimal(1000), 0).toInt64() % 100000, 3);
  // One list of column and value pairs feeds both the UPDATE and the INSERT, which keeps names,
  // marks and values in step.
  std::vector<std::pair<std::string, data::Value>> columnas = {{"nombre", nombre}};
  if (conTipo_)
    columnas.emplace_back(
        "ref", records::Text<3>(common::parteItem(combo("cboTipoT").text(), 102, 3)).str());
  columnas.emplace_back("por", por);
  for (const CuentaTarifa& c : cuentas_)
    columnas.emplace_back(c.columna, cortar(text(c.control).text(), 20));

  const std::int64_t empresa = static_cast<std::int64_t>(linkageEmpresa().codigo.value());
  bool existe = false;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // The stored row decides between update and insert, not the mode the form was opened in. FOR
      // UPDATE holds an existing row locked until the unit of work ends, so it cannot change
      // between this check and the write.
      existe = !data::Recordset(conexion_,
                                "SELECT 1 FROM " + tabla_ + " WHERE empresa = ? AND " + clave_ +
                                    " = ? FOR UPDATE",
                                {empresa, codigo})
                    .eof();
      // For the consumption tax this gives "empresa, cod, nombre, por, puc_gen, puc_dev" with six
      // marks, while asignaciones holds just the last four, without the key.
      std::string lista = "empresa, " + clave_, marcas = "?, ?", asignaciones;
      std::vector<data::Value> v;
      for (const auto& [col, val] : columnas) {
        lista += ", " + col;
        marcas += ", ?";
        if (!asignaciones.empty()) asignaciones += ", ";
        asignaciones += col;
        asignaciones += " = ?";
        v.push_back(val);
      }
      if (existe) {
        // The key values go last here, since the marks of WHERE follow those of SET; the INSERT
        // below names the key first and so puts them in front.
        v.insert(v.end(), {empresa, codigo});
        // Any count other than one is thrown as an error inside the unit of work, so it ends in
        // the same catch as a database failure.
        if (conexion_.execute("UPDATE " + tabla_ + " SET " + asignaciones +
                                  " WHERE empresa = ? AND " + clave_ + " = ?",
                              v) != 1)
          throw data::DbError::client(0, "La tarifa no se pudo actualizar");
      } else {
        v.insert(v.begin(), {empresa, codigo});
        conexion_.execute("INSERT INTO " + tabla_ + " (" + lista + ") VALUES (" + marcas + ")", v);
      }
    });
  } catch (const data::DbError& e) {
    // The form stays open with the typed values and the answer is left blank, so the user can
    // correct and save again.
    common::reportDbError("Graba Registro", e);
    return;
  }
  // A changed record answers "E" and the year of the request, a new one "S" and "0000".
  ResultadoRegistro(resultado_, ResultadoRegistro::Forma::Maestro)
      .escribir(nombre, codigo, existe ? "E" : "S", existe ? entrada_.ano.str() : "0000");
  // Published before the message and the close, so the answer is already in place when the form
  // ends.
  variablesExternas() = resultado_;
  msgBox("El registro se ha guardado con éxito", "Teskal - Valida Comando", mb::kInformation);
  close();
}

}  // namespace teskal::masters
