// The voucher-type forms' common part: opening, template lists, display,
// save and answer.
#include "masters/comprobantes/tipo_comprobante.h"

#include <map>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/records.h"

namespace teskal::masters {

using namespace forms;

namespace {

constexpr int kAncho = 87;  // a template name as the lists hold it

// The first `n` characters of a text, without trailing blanks.
std::string cortar(const std::string& s, std::size_t n) {
  // Positions count from 1 and the work text holds 256, so a request for more than that gains
  // nothing. "AB   " cut to 5 comes back as "AB", and a text of blanks as an empty string, which
  // lets callers test for a missing value with empty().
  const records::Text<256> t(s);
  return records::Text<256>(t.sub(1, n)).trimmed();
}

// Packs a date as year, month, day: 5 January 2030 becomes 20300105. An invalid date becomes 0,
// which MOSTRAR_COMPROBANTE reads back as no date.
int aNumero(const Date& d) { return d.valid() ? d.year * 10000 + d.month * 100 + d.day : 0; }

// Changes only the letters a to z; accented letters and other bytes pass through unchanged.
std::string mayusculas(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The item of a template list that a stored name names (0 when none): the
// same name, or, for a name stored without its extension, that name's file,
// as the report program finds it ("COMFAC" prints with COMFAC.KWX).
int itemDePlantilla(const ComboBox& l, const std::string& guardado) {
  // The exact name is tried over the whole list before any guess at the extension, so a file with
  // that very name wins. This pass respects case. The caller passes the name already cut to the
  // same width, or long names would not match.
  for (int i = 1; i <= l.listCount(); ++i)
    if (cortar(l.item(i), kAncho) == guardado) return i;
  // A name that has a dot already states its file, so if it was not found above there is nothing
  // more to try.
  if (guardado.empty() || guardado.find('.') != std::string::npos) return 0;
  // Upper case on both sides makes the second pass ignore case: a stored "comfac" finds
  // "ComFac.kwx".
  const std::string archivo = mayusculas(guardado) + ".KWX";
  for (int i = 1; i <= l.listCount(); ++i)
    if (mayusculas(cortar(l.item(i), kAncho)) == archivo) return i;
  return 0;
}

// A stored type's typed values: the invoicing prefix and range, and the
// document class the kernel asks its module right by, go through their
// routines, which ask for the right to change them (sessions cannot write
// them); the rest in one UPDATE.
void escribirTipoGuardado(data::Connection& conexion,
                          const std::vector<std::pair<std::string, data::Value>>& valores,
                          std::int64_t empresa, const std::string& codigo) {
  // Splits the values three ways: range, class flags, and the rest for the UPDATE. The caller runs
  // it inside its unit of work with the row locked, so the UPDATE and the routine calls belong to
  // the same transaction.
  std::map<std::string, data::Value> rango;
  // Seeded with nulls so that all five arguments exist for the call; a form that supplies only
  // some of the flags passes null for the others.
  std::map<std::string, data::Value> clase = {{"com_cot", nullptr},
                                              {"com_pedc", nullptr},
                                              {"com_rem", nullptr},
                                              {"com_fac", nullptr},
                                              {"com_not", nullptr}};
  bool conClase = false;
  std::string asignaciones;
  std::vector<data::Value> v;
  // com_nom and com_controla are always among the values and belong to neither special set, so the
  // SET list is never empty.
  for (const auto& [col, val] : valores) {
    if (col == "com_fac_pref" || col == "com_fac_ini" || col == "com_fac_fin") {
      rango.emplace(col, val);
      continue;
    }
    if (const auto c = clase.find(col); c != clase.end()) {
      c->second = val;
      conClase = true;
      continue;
    }
    if (!asignaciones.empty()) asignaciones += ", ";
    // The column name goes into the statement as text and must be one fixed in the code; the value
    // is bound through its question mark.
    asignaciones += col;
    asignaciones += " = ?";
    v.push_back(val);
  }
  // Company and code come last because their marks stand in the WHERE, after those of the
  // assignments.
  v.insert(v.end(), {empresa, codigo});
  // Any count other than one throws before the routines are called, and the save then reports the
  // error and keeps the form open.
  if (conexion.execute(
          "UPDATE mae_comprobantes SET " + asignaciones + " WHERE empresa = ? AND com_cod = ?",
          v) != 1)
    throw data::DbError::client(0, "El comprobante no se pudo actualizar");
  // The routine takes prefix, start and end together, so it is called only for forms that supply
  // all three.
  if (rango.size() == 3)
    conexion.execute("CALL SP_GRABAR_RANGO_FACTURA(?, ?, ?, ?, ?)",
                     {empresa, codigo, rango.at("com_fac_pref"), rango.at("com_fac_ini"),
                      rango.at("com_fac_fin")});
  // Skipped for forms that give no class flag, which would otherwise send five nulls.
  if (conClase)
    conexion.execute("CALL SP_GRABAR_CLASE_COMPROBANTE(?, ?, ?, ?, ?, ?, ?)",
                     {empresa, codigo, clase.at("com_cot"), clase.at("com_pedc"),
                      clase.at("com_rem"), clase.at("com_fac"), clase.at("com_not")});
}

}  // namespace

// Drops blanks and every trailing slash of either kind before adding the folder: "/srv/app//"
// becomes "/srv/app/REPORTES".
std::string TipoComprobante::carpetaPlantillas(const std::string& programa) {
  std::string c = records::Text<200>(programa).trimmed();
  while (!c.empty() && (c.back() == '/' || c.back() == '\\')) c.pop_back();
  return c + "/REPORTES";
}

// The span refers to the derived form's table without copying its rows, so that table must live as
// long as the form; the forms pass constants with static lifetime. Controls do not exist yet at
// this point, which is why the work that needs them waits for the Opened event.
TipoComprobante::TipoComprobante(std::string nombre, std::span<const ColumnaComprobante> columnas)
    : Form(std::move(nombre)), columnas_(columnas) {
  resultado_.assign(std::string(87, ' '));
  setBackColor(kFondo);
  setResizable(false);
  on(Event::Opened, &TipoComprobante::abrir);
  on(Event::Closed, &TipoComprobante::cerrar);
}

// Derived constructors call this after creating the menu, the save button and ChkCtrl, whose names
// it uses. Menu and button run the same save.
void TipoComprobante::eventosComunes() {
  on("MNU-SALVAR", Event::Click, &TipoComprobante::SALVAR_COMPROBANTE);
  on("AMCButton1", Event::Click, &TipoComprobante::SALVAR_COMPROBANTE);
  on("MNU-SALIR", Event::Click, &TipoComprobante::salir);
  on("ChkCtrl", Event::Click, &TipoComprobante::numeracion);
}

void TipoComprobante::menuArchivo(bool atajos) {
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO");
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  if (!atajos) return;
  menu("MNU-SALVAR").setShortcut('S', shift::kCtrl);
  menu("MNU-SALIR").setShortcut('X', shift::kCtrl);
}

void TipoComprobante::botonGrabar(bool banda) {
  if (banda) {
    // The band takes the form's width at this moment, so setSize has to be called before
    // botonGrabar.
    auto& s = add<Shape>("CmShape5", {0, 0, width(), 50});
    s.setFilled(true);
    s.setBackColor(0x000040);  // dark blue
  }
  auto& b = add<PictureButton>("AMCButton1", {10, 2, 130, 46});
  b.setCaption("Actualizar Tablas");
  b.setPictures(common::picture("guardar.png"));
  if (banda) b.setForeColor(0xFFFFFF);  // readable on the band
}

void TipoComprobante::marco(const char* forma, Rect r) {
  auto& s = add<Shape>(forma, r);
  s.setFilled(true);
  s.setBackColor(kPanel);
  s.setBorderColor(0x7F7F7F);
}

Label& TipoComprobante::rotulo(const char* nombre, Rect r, const char* caption) {
  auto& l = add<Label>(nombre, r);
  l.setCaption(caption);
  l.setBackColor(kPanel);
  return l;
}

TextBox& TipoComprobante::caja(const char* nombre, Rect r, int largo) {
  auto& t = add<TextBox>(nombre, r);
  // A length of 0 sets no limit and is meant for numeric boxes, where the mask given afterwards
  // rules what can be typed.
  if (largo) t.setMaxLength(largo);
  t.setBackColor(kCaja);
  return t;
}

CheckBox& TipoComprobante::marca(const char* nombre, Rect r, const char* caption, const char* tip) {
  auto& c = add<CheckBox>(nombre, r);
  c.setCaption(caption);
  c.setBackColor(kPanel);
  // An empty tip means none. The pointer is read, so it must not be null.
  if (*tip) c.setToolTip(tip);
  return c;
}

DatePicker& TipoComprobante::fecha(const char* nombre, Rect r, const char* tip) {
  auto& d = add<DatePicker>(nombre, r);
  d.setFormat("yyyyMMdd");
  // A fixed starting date, which stands until the user or a stored valid date replaces it, and
  // which is saved like any other if left alone.
  d.setDate({2024, 3, 18});
  d.setToolTip(tip);
  return d;
}

ComboBox& TipoComprobante::lista(const char* nombre, Rect r, const char* tip) {
  auto& c = add<ComboBox>(nombre, r);
  c.setStyle(ComboBox::Style::DropDownList);
  // Sorting means that an item's position depends on its text, so selections are made by looking
  // the text up and not by the order of adding.
  c.setSorted(true);
  if (*tip) c.setToolTip(tip);
  return c;
}

void TipoComprobante::archivos(const char* nombre, const char* patron, const char* plantillas) {
  auto& f = add<FileListBox>(nombre);
  f.setPattern(patron);
  f.setVisible(false);
  // Remembers which combo each hidden list feeds; llenarPlantillas walks these pairs, so a form
  // may have several.
  listas_.emplace_back(nombre, plantillas);
}

// The limit of 256 equals the length SALVAR_COMPROBANTE cuts the key to, so nothing typed is lost
// there. Only the display is masked: the box holds the real text, which the save compares with the
// stored key.
void TipoComprobante::claveTecnica(Rect r) {
  caja("TXT-cltec", r, 256)
      .setToolTip("Digite la clave técnica asignada al prefijo para Factura Electrónica");
  text("TXT-cltec").setPasswordChar('*');
}

void TipoComprobante::cajasResolucion(const PosicionesResolucion& p) {
  // Places a label on the row of its box: with rotulo 424, a label width of 90 and a box at top
  // 84, the label gets left 424, top 86, width 90.
  const auto junto = [&](Rect caja) { return Rect{p.rotulo, caja.top + 2, p.anchoRotulo, 17}; };
  // A rectangle left out has width 0, and the label then goes to the common column. A form gives
  // one only when two boxes share a row.
  const auto propio = [&](Rect rotulo, Rect caja) { return rotulo.width ? rotulo : junto(caja); };
  rotulo("LBL-NUMRES", junto(p.numero), "Número de Resolución");
  caja("TXT-NUMRES", p.numero, 20)
      .setToolTip("Digite el número de resolución DIAN que autoriza la facturación");
  rotulo("LBL-PREFRES", propio(p.rotuloPrefijo, p.prefijo), "Prefijo");
  caja("TXT-PREFRES", p.prefijo, 5)
      .setToolTip(
          "Digite el prefijo de facturas autorizado por la DIAN.Si no asignaron prefijo deje en "
          "blanco.");
  rotulo("LBL-FECRES", junto(p.fecha), "Fecha Resolución");
  fecha("TXT-FECRES", p.fecha, "Digite la Fecha de la resolución DIAN");
  rotulo("LBL-FECVEN", propio(p.rotuloVence, p.vence), "Vence");
  fecha("TXT-FECVEN", p.vence, "Digite la Fecha de vencimiento de la resolución DIAN");
  rotulo("LBL-RANGO", junto(p.desde), "Rango Autorizado - Desde");
  caja("TXT-INIRES", p.desde, 0).setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  text("TXT-INIRES").setToolTip("Digite el número inicial autorizado por la DIAN");
  // This label has no fallback to the common column, so each form must give its rectangle.
  rotulo("LBL-HASTA", p.rotuloHasta, "Hasta");
  caja("TXT-FINRES", p.hasta, 0).setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  text("TXT-FINRES").setToolTip("Digite el número final autorizado por la DIAN");
  rotulo("LBL-cltec", junto(p.clave), "Clave Técnica (FE)");
  claveTecnica(p.clave);
  rotulo("LBL-envio", junto(p.envio), "Control de Envío DIAN FE");
  caja("TXT-ENVIO", p.envio, 0).setNumeric(p.mascaraEnvio);
  text("TXT-ENVIO")
      .setToolTip(
          "Consecutivo de envío del comprobante a la DIAN en el proceso de Facturación "
          "Electrónica");
}

// An inactive panel loses its fill and gets hatching, a dashed edge and a lighter border; every
// property is set both ways, so it can be switched back and forth.
void TipoComprobante::aspecto(const char* forma, bool activo) {
  auto& s = shape(forma);
  s.setFilled(activo);
  s.setHatched(!activo);
  s.setDashed(!activo);
  s.setBorderColor(activo ? 0x7F7F7F : 0xB0B0B0);
}

void TipoComprobante::abrir() {
  // Every opening answers afresh: nothing of an earlier opening or of the
  // caller's last form is left for the browser to read.
  variablesExternas().assign(std::string(87, ' '));
  resultado_.assign(std::string(87, ' '));
  // On failure the form stays empty and the answer blank, since nothing below can work without the
  // connection.
  if (!common::abrirConexion(*this, conexion_)) return;
  entrada_ = variablesAEnviar();
  // Lists must be complete before a row is shown: the derived form fills its own here and the
  // templates follow, because both mostrarPropio and itemDePlantilla search them.
  alAbrir();
  carpeta_ = carpetaPlantillas(linkagePathTeskal().ruta.str());
  llenarPlantillas();
  // Only mode "E" loads a row at opening. In any other mode the form starts as a new type, and a
  // code can still be loaded with Return.
  if (entrada_.modo.str() == "E") MOSTRAR_COMPROBANTE();
}

// The template list points back at the program folder before the connection goes.
void TipoComprobante::cerrar() {
  // Looks for the name FIL-PLANT directly, so every form on this base has to create a file list
  // with that name.
  fileList("FIL-PLANT").setFolder(records::Text<200>(linkagePathTeskal().ruta.str()).trimmed());
  conexion_.close();
}

void TipoComprobante::salir() {
  // Puts the form's answer over whatever the template lists or a shown type left in the shared
  // area. It is still blank unless a save has filled it.
  variablesExternas() = resultado_;
  close();
}

void TipoComprobante::llenarPlantillas() {
  for (const auto& [archivo, plantillas] : listas_) {
    auto& f = fileList(archivo);
    // The folder is set before the refresh, so the names read are those of REPORTES.
    f.setFolder(carpeta_);
    f.refresh();
    auto& c = combo(plantillas);
    // Each name passes through VARIABLES-EXTERNAS, which keeps the last one.
    for (int i = 1; i <= f.listCount(); ++i) {
      variablesExternas().assign(cortar(f.item(i), kAncho));
      c.addItem(cortar(f.item(i), kAncho));
    }
  }
}

// Only visibility changes. The number in the box is kept while hidden and is still read on save.
void TipoComprobante::numeracion() {
  const bool on = check("ChkCtrl").value() == 1;
  text("TXT-PROX").setVisible(on);
  label("LBL-PROX").setVisible(on);
}

void TipoComprobante::entradaCodigo() {
  // Goes through entrada_ because MOSTRAR_COMPROBANTE takes the code from there, whether it came
  // from the caller or from the keyboard.
  entrada_.codigo = cortar(text("TXT-COD").text(), 5);
  MOSTRAR_COMPROBANTE();
}

// Fills the form from one row in a fixed order: common fields, the table's columns, the derived
// form's own, then the locking of the code and the derived rules. The counters and key shown are
// remembered, and the next save compares against them.
void TipoComprobante::MOSTRAR_COMPROBANTE() {
  const std::string codigo = cortar(entrada_.codigo.str(), 5);
  try {
    data::Recordset rs(conexion_,
                       "SELECT * FROM mae_comprobantes WHERE empresa = ? AND com_cod = ?",
                       {linkageEmpresa().codigo.value(), codigo});
    // An unknown code is not an error: the form stays as it is, with the code open to editing, and
    // a save will insert it.
    if (rs.eof()) return;
    text("TXT-COD").setText(rs["com_cod"].str());
    text("TXT-NOM").setText(cortar(rs["com_nom"].str(), 80));
    check("ChkCtrl").setValue(rs["com_controla"].int64() != 0 ? 1 : 0);
    numeracion();
    // Keeps the counter as read; SALVAR_COMPROBANTE needs it to tell a number the user typed from
    // one a document moved on.
    proxMostrado_ = rs["com_prox"].int64();
    text("TXT-PROX").setText(std::to_string(proxMostrado_));
    // Not every form has the sending counter or the key, so each is tested before use.
    if (has("TXT-ENVIO")) {
      envioMostrado_ = rs["com_fe_envio"].int64();
      text("TXT-ENVIO").setText(std::to_string(envioMostrado_));
    }
    if (has("TXT-cltec")) {
      // Kept whole, so a save can see whether the user replaced the key.
      cltec_ = rs["com_fe_cltec"].str();
      text("TXT-cltec").setText(cltec_);
    }
    for (const ColumnaComprobante& c : columnas_) {
      const data::Field v = rs[c.columna];
      switch (c.tipo) {
        case ColumnaComprobante::Texto:
          text(c.control).setText(cortar(v.str(), static_cast<std::size_t>(c.ancho)));
          break;
        case ColumnaComprobante::Marca:
          check(c.control).setValue(v.int64() != 0 ? 1 : 0);
          break;
        case ColumnaComprobante::Numero:
          text(c.control).setText(std::to_string(v.int64()));
          break;
        case ColumnaComprobante::Fecha: {
          const std::int64_t n = v.int64();
          // Undoes the packing of aNumero: 20300105 gives 2030, then 203001 % 100 = 1, then 5.
          const Date d{static_cast<int>(n / 10000), static_cast<int>(n / 100 % 100),
                       static_cast<int>(n % 100)};
          // A stored 0 gives no valid date, and the picker keeps what it showed.
          if (d.valid()) datePicker(c.control).setDate(d);
          break;
        }
        case ColumnaComprobante::Plantilla:
        case ColumnaComprobante::PlantillaElegida: {
          auto& l = combo(c.control);
          // With no matching template the result is 0 and the combo's selection is not touched.
          if (const int i = itemDePlantilla(l, cortar(v.str(), kAncho))) l.select(i);
          break;
        }
      }
    }
    // Comes after the table's columns so the derived form can correct what they placed.
    mostrarPropio(rs);
    // The shown type's template name is left in VARIABLES-EXTERNAS, its
    // result flag blank.
    variablesExternas().assign(cortar(rs["com_plantillaf"].str(), kAncho));
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Comprobante", e);
    // Leaves before the code is locked and before mostrado, so after a failed read the user can
    // try another code.
    return;
  }
  auto& cod = text("TXT-COD");
  // From here the code is the key of the row on screen. Locking it keeps the remembered counters
  // and key tied to the row that the save will write.
  cod.setReadOnly(true);
  cod.setTabStop(false);
  text("TXT-NOM").setFocus();
  cod.setBackColor(label("LBL-COD").backColor());
  // Last of all, so the derived rules see the final values of every control.
  mostrado();
}

// Takes the low digits of what was typed, without sign or decimals: with 4 digits, -123456.7 gives
// 3456. The modulus is a power of ten in 64 bits, so digitos may be at most 18.
std::int64_t TipoComprobante::tecleado(const char* control, int digitos) const {
  std::int64_t modulo = 1;
  for (int i = 0; i < digitos; ++i) modulo *= 10;
  return text(control).value().abs().truncate(0).toInt64() % modulo;
}

// Reads the controls into column and value pairs, in the order the statement will use. Counters
// and key are not included, because whether they are written depends on the stored row.
std::vector<std::pair<std::string, data::Value>> TipoComprobante::columnasTecleadas(
    const std::string& nombre) {
  std::vector<std::pair<std::string, data::Value>> columnas = {
      {"com_nom", nombre},
      {"com_controla", check("ChkCtrl").value() == 1 ? 1 : 0},
  };
  for (const ColumnaComprobante& c : columnas_) {
    switch (c.tipo) {
      case ColumnaComprobante::Texto:
        columnas.emplace_back(c.columna,
                              cortar(text(c.control).text(), static_cast<std::size_t>(c.ancho)));
        break;
      case ColumnaComprobante::Marca:
        columnas.emplace_back(c.columna, check(c.control).value() == 1 ? 1 : 0);
        break;
      case ColumnaComprobante::Numero:
        columnas.emplace_back(c.columna, tecleado(c.control, c.ancho));
        break;
      case ColumnaComprobante::Fecha:
        columnas.emplace_back(c.columna, aNumero(datePicker(c.control).date()));
        break;
      case ColumnaComprobante::Plantilla:
      case ColumnaComprobante::PlantillaElegida: {
        const std::string t = cortar(combo(c.control).text(), static_cast<std::size_t>(c.ancho));
        // An empty Plantilla is written and clears the column, whereas an empty PlantillaElegida
        // is left out, so an update keeps the stored name.
        if (!t.empty() || c.tipo == ColumnaComprobante::Plantilla)
          columnas.emplace_back(c.columna, t);
        break;
      }
    }
  }
  // The derived form appends its own columns and must not repeat one from its table, since the
  // INSERT would then name it twice.
  valoresPropios(columnas);
  return columnas;
}

// A counter a document moved on while the type was edited: the stored value
// shown, and nothing saved.
void TipoComprobante::avisarContadores(std::optional<std::int64_t> proxGuardado,
                                       std::optional<std::int64_t> envioGuardado) {
  std::string m;
  if (proxGuardado) {
    m = "Un documento tomó números de este comprobante mientras lo editaba: el próximo número "
        "es ahora ";
    m += std::to_string(*proxGuardado);
    m += '.';
    // Box and remembered value move together. With 100 shown, 150 typed and 103 stored, both
    // become 103: saving again leaves the counter alone, and typing 150 again is accepted if the
    // row still holds 103.
    proxMostrado_ = *proxGuardado;
    text("TXT-PROX").setText(std::to_string(*proxGuardado));
  }
  if (envioGuardado) {
    // The break is needed only when both counters moved and the message has two sentences.
    if (!m.empty()) m += '\n';
    m += "Un documento se envió a la DIAN mientras editaba el comprobante: el control de envío "
         "es ahora ";
    m += std::to_string(*envioGuardado);
    m += '.';
    envioMostrado_ = *envioGuardado;
    text("TXT-ENVIO").setText(std::to_string(*envioGuardado));
  }
  msgBox(m + "\nEl registro no se guardó; revise y grabe de nuevo.", "Teskal - Valida Entrada",
         mb::kExclamation);
}

// Reads everything from the controls first, then inserts or updates inside one unit of work, and
// only after it ends well writes the answer and closes. On a database error or a moved counter the
// form stays open with the answer not filled in.
void TipoComprobante::SALVAR_COMPROBANTE() {
  const std::string codigo = cortar(text("TXT-COD").text(), 5);
  const std::string nombre = cortar(text("TXT-NOM").text(), 80);
  const bool conEnvio = has("TXT-ENVIO");
  const std::int64_t prox = tecleado("TXT-PROX", 10);
  // Forms without the box pass 0 here, and conEnvio keeps it out of both statements.
  const std::int64_t envio = conEnvio ? tecleado("TXT-ENVIO", 14) : 0;

  const auto columnas = columnasTecleadas(nombre);
  // A new key is stored only when typed; the stored one otherwise.
  const std::string cltec = has("TXT-cltec") ? text("TXT-cltec").text() : std::string();
  const bool nuevaClave = has("TXT-cltec") && cltec != cltec_;

  const std::int64_t empresa = static_cast<std::int64_t>(linkageEmpresa().codigo.value());
  bool existe = false;
  // A counter the user changed while a document moved it on: the stored value.
  std::optional<std::int64_t> proxGuardado, envioGuardado;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      // These live outside the block, so they are emptied at its start; if the unit of work runs
      // the block again, nothing is left from the earlier run. The values are copied for the same
      // reason.
      proxGuardado.reset();
      envioGuardado.reset();
      auto valores = columnas;
      if (nuevaClave) valores.emplace_back("com_fe_cltec", cortar(cltec, 256));
      // FOR UPDATE holds the row until the transaction ends, so no document can move a counter
      // between this read and the write.
      data::Recordset rs(conexion_,
                         "SELECT com_prox, com_fe_envio FROM mae_comprobantes "
                         "WHERE empresa = ? AND com_cod = ? FOR UPDATE",
                         {empresa, codigo});
      existe = !rs.eof();
      if (!existe) {
        // A new row has nothing to compare with, so its counters are stored as typed.
        valores.emplace_back("com_prox", prox);
        if (conEnvio) valores.emplace_back("com_fe_envio", envio);
        // Names and marks grow side by side with the values, so the three stay in the same order.
        // On insert the range and class columns go in directly, unlike in escribirTipoGuardado.
        std::string lista = "empresa, com_cod", marcas = "?, ?";
        std::vector<data::Value> v = {empresa, codigo};
        for (const auto& [col, val] : valores) {
          lista += ", " + col;
          marcas += ", ?";
          v.push_back(val);
        }
        conexion_.execute("INSERT INTO mae_comprobantes (" + lista + ") VALUES (" + marcas + ")",
                          v);
        return;
      }
      // Counters never go back: written only when the user changed them, and
      // then only over the value the form showed.
      const std::int64_t proxActual = rs["com_prox"].int64();
      const std::int64_t envioActual = rs["com_fe_envio"].int64();
      // With 50 shown and 50 left in the box, a row now at 53 keeps its 53. With 60 typed, 60 is
      // written if the row still holds 50; if it holds 53 the save is refused and 53 goes to the
      // notice.
      if (prox != proxMostrado_) {
        if (proxActual != proxMostrado_) proxGuardado = proxActual;
        valores.emplace_back("com_prox", prox);
      }
      if (conEnvio && envio != envioMostrado_) {
        if (envioActual != envioMostrado_) envioGuardado = envioActual;
        valores.emplace_back("com_fe_envio", envio);
      }
      if (proxGuardado || envioGuardado) {
        // Ends without an exception, so the refusal reaches the code below through the two
        // optionals and not as a database error.
        tx.rollback();
        return;
      }
      escribirTipoGuardado(conexion_, valores, empresa, codigo);
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Graba Registro", e);
    return;
  }
  if (proxGuardado || envioGuardado) {
    avisarContadores(proxGuardado, envioGuardado);
    return;
  }
  // Filled only once the row is stored. "E" marks a type that existed and carries the caller's
  // year; "S" marks a new one, with "0000" in its place.
  ResultadoRegistro(resultado_, ResultadoRegistro::Forma::Maestro)
      .escribir(records::Text<40>(nombre).str(), codigo, existe ? "E" : "S",
                existe ? entrada_.ano.str() : "0000");
  variablesExternas() = resultado_;
  msgBox("El registro se ha guardado con éxito", "Teskal - Valida Comando", mb::kInformation);
  close();
}

}  // namespace teskal::masters
