/*
 * Lets the user create or change one production state: its name, two colours, a flag, and the
 * families, parameter values and users it applies to. Opening connects, copies the caller's input
 * record, fills the family and user lists, and only then, in mode "E", loads the stored state,
 * since marks can be put only on items already listed. Marking a family fills the value list for
 * that family alone, and familiaMostrada_ remembers which one so that the save replaces no other
 * family's values. The save writes the state and its dependent rows in one unit of work, hands a
 * result record to variablesExternas() and closes. List items are fixed-position strings, so the
 * places that build them and those that read them back must agree on the positions.
 */
#include "masters/sectores/frmmaepres.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "common/forms/db_error_message.h"
#include "common/forms/item_fijo.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::masters {

using common::itemFijo;
using common::parteItem;

using namespace forms;

namespace {

constexpr int kFondo = 0xF0F0F0;
constexpr int kCaja = 0xFFFFFF;
// A selection parameter offers at most this many values, each this long, from
// the first characters of its options.
constexpr std::size_t kValores = 9;
// The value list's items give a value the 20 places from 200 to 219, and the save reads back 20
// from there, so this width cannot change alone.
constexpr std::size_t kAnchoValor = 20;
constexpr std::size_t kAnchoOpciones = 200;

// The sign is dropped before the number goes into its nine digits. The width matches the nine
// characters that idDe reads back and that MOSTRAR_REGISTRO takes from an incoming code.
std::string nueveDigitos(std::int64_t n) {
  records::Digits<9> d;
  d = static_cast<std::uint64_t>(std::llabs(n));
  return d.str();
}

// Brings a key to the 20-character form in which list items hold it, so that the two can be
// compared as plain strings.
std::string texto20(std::string_view s) { return records::Text<20>(s).str(); }

// The values of a parameter's options: split at commas from the left, each
// cut to its width, leading blanks kept, all-blank ones left out.
std::vector<std::string> valoresDe(const std::string& opciones) {
  // Only the first 200 characters count, so an option that crosses that limit is cut there.
  const std::string t = records::Text<kAnchoOpciones>(opciones).str();
  std::vector<std::string> r;
  std::size_t desde = 0;
  // A blank piece is left out but still uses one of the nine turns. For "S, M,,L" the pieces are
  // "S", " M", a blank one and "L": three values come back and four turns are spent. The last
  // piece has no comma after it, so it runs to the end of the text, and the next start lies past
  // the end and stops the loop.
  for (std::size_t n = 0; n < kValores && desde <= t.size(); ++n) {
    std::size_t coma = t.find(',', desde);
    if (coma == std::string::npos) coma = t.size();
    const std::string v = records::Text<kAnchoValor>(t.substr(desde, coma - desde)).str();
    if (v.find_first_not_of(' ') != std::string::npos) r.push_back(v);
    desde = coma + 1;
  }
  return r;
}

// The value list's item: title and value in view, the keys behind.
std::string itemValor(const std::string& titulo, const std::string& valor, std::int64_t id,
                      const std::string& familia) {
  // The value is stored twice: at 21 to be seen, and at 200 for the save to read. The id fills 190
  // to 198, the value 200 to 219, and the family starts at 220. Moving a field here means moving
  // it in idDe and in SALVAR_REGISTRO too.
  return itemFijo({{1, records::Text<20>(titulo).str()},
                   {21, valor},
                   {190, nueveDigitos(id)},
                   {200, valor},
                   {220, texto20(familia)}});
}

// Reads the parameter id back from places 190 to 198 of a value item. Base 10 is given outright so
// that zeros in front do not turn the number octal; a piece without digits gives 0.
std::int64_t idDe(const std::string& item) {
  return std::strtoll(parteItem(item, 190, 9).c_str(), nullptr, 10);
}

// A value as stored: its leading blanks kept, the trailing ones dropped.
std::string guardado(const std::string& valor) {
  // For " M" followed by blanks the result is " M". When the value is all blanks the search
  // returns npos, and npos + 1 wraps to 0, which gives an empty string.
  return valor.substr(0, valor.find_last_not_of(' ') + 1);
}

}  // namespace

// Builds the controls first and wires the events last. No data is read here: the connection is
// opened by the Opened handler, and the Closed handler closes it however the form ends.
FRMMAEPRES::FRMMAEPRES() : Form("FRMMAEPRES") {
  // Blanks are what salir hands back when the user leaves without having tried to save.
  resultado_.assign(std::string(87, ' '));
  setCaption("Maestro de Estados de Producción");
  setIcon("ICOMAE");
  setSize(458, 693);
  setPosition(407, 165);
  setResizable(false);
  setBackColor(kFondo);
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO");
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  auto& salvar = add<PictureButton>("CMD-SALVAR", {3, 3, 42, 42});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");
  add<Shape>("CmShape1", {14, 77, 429, 602}).setBorderColor(0x7F7F7F);
  auto& titulo = add<Label>("CmStatic1", {35, 77, 191, 22});
  titulo.setCaption("Información General");
  titulo.setFont({"Arial", 9, true});
  // The code is the database's: its box is kept, hidden, for the state shown.
  add<Label>("LBL-COD", {54, 49, 64, 22}).setCaption("Código");
  auto& cod = add<TextBox>("TXT-COD", {122, 51, 60, 22});
  // A new state keeps this 0. The save looks the code up, and when the company has no state under
  // it, inserts a row.
  cod.setText("0");
  cod.setFontBold(true);
  cod.setBackColor(kCaja);
  for (const char* c : {"LBL-COD", "TXT-COD"}) control(c).setVisible(false);

  struct Etiqueta {
    const char* nombre;
    const char* caption;
    Rect r;
    const char* tip;
  };
  for (const Etiqueta& e : {
           Etiqueta{"LBL-NOM", "Nombre del Estado", {22, 123, 160, 22}, ""},
           Etiqueta{"LBL-NOM1", "Color de Fondo", {22, 148, 158, 22}, ""},
           Etiqueta{"LBL-NOM2", "Color de letra", {22, 174, 158, 22}, ""},
           Etiqueta{"LBL-FAM",
                    "Aplicar Familias de Producción...",
                    {22, 235, 237, 22},
                    "Marque las familias de productos a las que aplica el estado en producción"},
           Etiqueta{"LBL-FAM2",
                    "Aplicar a Variabes Combo en Familia...",
                    {22, 380, 262, 22},
                    "Marque las familias de productos a las que aplica el estado en producción"},
           Etiqueta{"LBL-FAM1",
                    "Aplicar a Usuarios...",
                    {22, 508, 133, 22},
                    "Marque las familias de productos a las que aplica el estado en producción"},
       }) {
    auto& l = add<Label>(e.nombre, e.r);
    l.setCaption(e.caption);
    l.setToolTip(e.tip);
    l.setBackColor(kFondo);
  }
  titulo.setBackColor(kFondo);
  auto& nom = add<TextBox>("TXT-NOM", {192, 123, 234, 22});
  nom.setMaxLength(50);
  nom.setBackColor(kCaja);
  nom.setToolTip("Dé un nombre al estado");
  // The pickers show their colour; the sample starts white with black letters.
  auto& fondo = add<CommandButton>("Colorpik", {192, 148, 137, 28});
  fondo.setBackColor(0xFFFFFF);
  fondo.setToolTip("Seleccione el color de fondo para control de estados");
  auto& letra = add<CommandButton>("Colorpik1", {192, 174, 137, 28});
  letra.setBackColor(0x000000);
  letra.setToolTip("Seleccione el color de letra para monitor de estados de producción");
  auto& muestra = add<CommandButton>("cmdEj", {338, 148, 89, 54});
  muestra.setCaption("Letra");
  add<CheckBox>("ChkInOut", {22, 200, 182, 18}).setCaption("Controlar Materias Primas");
  // Needs the two pickers and the sample button, so it comes after all three have been added.
  pintarMuestra();

  struct Lista {
    const char* nombre;
    Rect r;
    const char* tip;
  };
  for (const Lista& l : {
           Lista{"LstFam",
                 {22, 260, 404, 120},
                 "Marque las familias de productos a las que aplica el estado de producción"},
           Lista{"LstFamCbo",
                 {22, 405, 404, 100},
                 "Marque los valores de productos que siguen el estado de producción"},
           Lista{"LstUsu",
                 {22, 533, 404, 132},
                 "Marque los usuarios que podrán monitorear y promover los procesos de producción"},
       }) {
    auto& lista = add<ListBox>(l.nombre, l.r);
    lista.setMultiSelect(true);
    lista.setCheckBoxes(true);
    lista.setToolTip(l.tip);
  }

  on(Event::Opened, &FRMMAEPRES::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("MNU-SALVAR", Event::Click, &FRMMAEPRES::SALVAR_REGISTRO);
  on("CMD-SALVAR", Event::Click, &FRMMAEPRES::SALVAR_REGISTRO);
  on("MNU-SALIR", Event::Click, &FRMMAEPRES::salir);
  on("Colorpik", Event::Click, [this] { elegirColor("Colorpik"); });
  on("Colorpik1", Event::Click, [this] { elegirColor("Colorpik1"); });
  on("LstFam", Event::SelChange, &FRMMAEPRES::familiaMarcada);
  // Puts the box's code in the input record first, because MOSTRAR_REGISTRO takes its code from
  // there and not from the box.
  on("TXT-COD", Event::LostFocus, [this] {
    entrada_.codigo = records::Text<20>(text("TXT-COD").text()).str();
    MOSTRAR_REGISTRO();
  });
}

void FRMMAEPRES::abrir() {
  // Without its connection the form can neither show nor save.
  if (!common::abrirConexion(*this, conexion_)) return;
  // Kept as a copy, since the code, the mode and the year are needed later, the year as late as
  // the save, and the shared record may be refilled for another form by then.
  entrada_ = variablesAEnviar();
  // The caller finds blanks here unless salir or a finished save writes something else.
  variablesExternas().assign(std::string(87, ' '));
  MOSTRAR_FAMILIAS();
  MOSTRAR_USUARIOS();
  if (entrada_.modo.str() == "E") MOSTRAR_REGISTRO();
}

void FRMMAEPRES::salir() {
  variablesExternas() = resultado_;
  close();
}

// The picker button's background colour is itself the stored choice: the save reads it from there.
// When pickColor gives no colour, button and sample stay as they were.
void FRMMAEPRES::elegirColor(const char* picker) {
  auto& boton = button(picker);
  if (auto color = pickColor(boton.backColor())) {
    boton.setBackColor(*color);
    pintarMuestra();
  }
}

void FRMMAEPRES::pintarMuestra() {
  auto& muestra = button("cmdEj");
  muestra.setBackColor(button("Colorpik").backColor());
  muestra.setForeColor(button("Colorpik1").backColor());
}

void FRMMAEPRES::MOSTRAR_FAMILIAS() {
  auto& lista = get<ListBox>("LstFam");
  lista.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT cod, nombre FROM mae_prod_fam WHERE empresa = ? ORDER BY nombre",
                       {linkageEmpresa().codigo.value()});
    // The code takes places 1 to 20 and the name starts at 22. Showing and saving both take the
    // code back from places 1 to 20.
    for (; !rs.eof(); rs.moveNext())
      lista.addItem(itemFijo({{1, rs["cod"].str(20)}, {22, rs["nombre"].str(60)}}));
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Familias", e);
  }
  // One entry per listed family, none marked. It runs after a failed query too, so the size
  // matches the list even when that is empty or partly filled; MOSTRAR_REGISTRO indexes by list
  // position and relies on this.
  marcasFamilia_.assign(static_cast<std::size_t>(lista.listCount()), 0);
}

void FRMMAEPRES::MOSTRAR_USUARIOS() {
  auto& lista = get<ListBox>("LstUsu");
  lista.clear();
  // EXISTS, and not a join, lists a user once however many of these rights are held.
  // Administrators are listed whatever the company.
  try {
    // Administrators, and the users who hold a production right (60 to 69) in this company.
    data::Recordset rs(conexion_,
                       "SELECT u.id, u.nombre FROM usuarios u WHERE u.tipo = 'A' OR EXISTS "
                       "(SELECT 1 FROM usu_permisos p WHERE p.id = u.id AND p.empresa = ? AND "
                       "p.op_id_1 BETWEEN '60' AND '69') ORDER BY u.nombre",
                       {linkageEmpresa().codigo.value()});
    for (; !rs.eof(); rs.moveNext())
      lista.addItem(itemFijo({{1, rs["id"].str(20)}, {22, rs["nombre"].str(60)}}));
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Usuarios", e);
  }
}

// A family's parameter values, marked as stored for the state: marks made on
// the list and not saved go when another family is shown.
void FRMMAEPRES::CARGAR_FAMCOMBO(const std::string& familia) {
  auto& lista = get<ListBox>("LstFamCbo");
  lista.clear();
  // Emptied before the query and set only after the last value is loaded. If loading fails midway
  // it stays empty, and the save then leaves the family's stored values alone instead of replacing
  // them with a partial list.
  familiaMostrada_.clear();
  const auto empresa = linkageEmpresa().codigo.value();
  // The code comes from the box, which MOSTRAR_REGISTRO fills when it finds the state; for a new
  // state it is 0.
  const std::int64_t estado = text("TXT-COD").value().truncate(0).toInt64();
  try {
    data::Recordset rs(conexion_,
                       "SELECT id, titulo, opciones FROM mae_prod_famp1 WHERE empresa = ? AND "
                       "fam = ? AND tipo = 'C' AND estprod = 1 ORDER BY id",
                       {empresa, familia});
    for (; !rs.eof(); rs.moveNext()) {
      const std::int64_t id = rs["id"].int64();
      const std::string titulo = rs["titulo"].str(20);
      for (const std::string& valor : valoresDe(rs["opciones"].str(kAnchoOpciones))) {
        // The item is added before its mark is looked up, because the mark goes on the last item
        // of the list.
        lista.addItem(itemValor(titulo, valor, id, familia));
        // Looked up by the database, which compares the value as its column
        // does (case and accents aside).
        if (!data::Recordset(conexion_,
                             "SELECT 1 FROM mae_produccion_estadosfamcbo WHERE estpf_cod = ? AND "
                             "estpf_codfam = ? AND estpf_codcbo = ? AND estpf_valcbo = ?",
                             {estado, familia, id, valor})
                 .eof())
          lista.setSelected(lista.listCount() - 1, true);
      }
    }
    familiaMostrada_ = familia;
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Variables Combo", e);
  }
}

// A click on a family: marked, its values are shown; unmarked, none are.
void FRMMAEPRES::familiaMarcada() {
  auto& lista = get<ListBox>("LstFam");
  // MOSTRAR_REGISTRO marks families from code; those changes must not be taken for clicks, or each
  // could load its values.
  if (marcando_) return;
  int clic = -1;
  for (int i = 0; i < lista.listCount(); ++i) {
    const char marca = lista.selected(i) ? 1 : 0;
    // The event does not say which item changed, so the marks are compared with the last ones
    // kept. With 0,1,0 kept and 0,1,1 now, clic becomes 2. If several differ, the last one wins.
    if (static_cast<std::size_t>(i) < marcasFamilia_.size() && marcasFamilia_[i] != marca) clic = i;
  }
  marcasFamilia_.resize(static_cast<std::size_t>(lista.listCount()));
  // The new marks are kept before anything else happens, so the next event is compared with the
  // present state. An event that changed no mark leaves clic at -1 and ends below.
  for (int i = 0; i < lista.listCount(); ++i) marcasFamilia_[i] = lista.selected(i) ? 1 : 0;
  if (clic < 0) return;
  if (lista.selected(clic)) {
    CARGAR_FAMCOMBO(texto20(parteItem(lista.list(clic), 1, 20)));
  } else {
    get<ListBox>("LstFamCbo").clear();
    // With no family shown, the save skips the parameter values altogether, so the ones stored
    // stay.
    familiaMostrada_.clear();
  }
}

// Loads the state named in entrada_.codigo and marks its families and users. The value list is not
// filled here; it waits for a click on a family.
void FRMMAEPRES::MOSTRAR_REGISTRO() {
  const auto& codigo = entrada_.codigo.str();
  const std::string nueve = codigo.substr(0, 9);
  std::int64_t estado = 0;
  // The code counts only if its first nine characters are all digits: "000000012" gives 12, while
  // "12" followed by blanks holds non-digits and leaves 0. Nine digits always fit the 64-bit
  // number.
  if (nueve.find_first_not_of("0123456789") == std::string::npos) estado = std::stoll(nueve);
  marcando_ = true;
  // Lowers the flag on every way out, exceptions included. Left raised, it would make
  // familiaMarcada ignore the user's clicks from then on.
  struct Fin {
    bool& b;
    ~Fin() { b = false; }
  } fin{marcando_};
  try {
    {
      data::Recordset rs(conexion_,
                         "SELECT estp_cod, estp_nom, estp_col, estp_col_font, estp_inout FROM "
                         "mae_produccion_estados WHERE empresa = ? AND estp_cod = ?",
                         {linkageEmpresa().codigo.value(), estado});
      if (!rs.eof()) {
        estado = rs["estp_cod"].int64();
        auto& cod = text("TXT-COD");
        cod.setText(std::to_string(estado));
        text("TXT-NOM").setText(rs["estp_nom"].str());
        // Colours are stored in the order toBgr gives in the save, so they have to pass through
        // fromBgr here; the two calls change together.
        button("Colorpik").setBackColor(fromBgr(rs["estp_col"].int64()));
        button("Colorpik1").setBackColor(fromBgr(rs["estp_col_font"].int64()));
        pintarMuestra();
        // Once a state is shown its code is fixed, because the save uses the box to decide which
        // row to update.
        cod.setReadOnly(true);
        cod.setTabStop(false);
        check("ChkInOut").setValue(rs["estp_inout"].int64() == 1 ? 1 : 0);
        text("TXT-NOM").setFocus();
        cod.setBackColor(label("LBL-COD").backColor());
      }
    }
    // The families and users stored under the code are marked even when the
    // state itself is not found.
    auto marcar = [this](const char* lista, data::Recordset rs) {
      auto& l = get<ListBox>(lista);
      for (; !rs.eof(); rs.moveNext()) {
        // The stored key is widened to 20 characters to match places 1 to 20 of the item; a
        // shorter string would not compare equal. A key with no item in the list marks nothing.
        const std::string clave = texto20(rs[0].str());
        for (int i = 0; i < l.listCount(); ++i)
          if (parteItem(l.list(i), 1, 20) == clave) l.setSelected(i, true);
      }
    };
    marcar("LstFam", data::Recordset(conexion_,
                                     "SELECT estpf_fam FROM mae_produccion_estadosfam WHERE "
                                     "empresa = ? AND estpf_cod = ?",
                                     {linkageEmpresa().codigo.value(), estado}));
    // These rows are keyed by the state's code alone, without the company; the delete and insert
    // in the save do the same.
    marcar("LstUsu", data::Recordset(conexion_,
                                     "SELECT estpf_usr FROM mae_produccion_estadosusr WHERE "
                                     "estpf_cod = ?",
                                     {estado}));
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Registro", e);
  }
  const auto& familias = get<ListBox>("LstFam");
  // Takes the marks just loaded as the starting point, so the first click differs from it in the
  // clicked family only.
  for (int i = 0; i < familias.listCount(); ++i)
    marcasFamilia_[static_cast<std::size_t>(i)] = familias.selected(i) ? 1 : 0;
}

void FRMMAEPRES::SALVAR_REGISTRO() {
  resultado_.clear();
  const auto empresa = static_cast<std::int64_t>(linkageEmpresa().codigo.value());
  // Tells the save which state to look for: the code of the one shown, or 0 for a new one.
  const std::int64_t mostrado = std::llabs(text("TXT-COD").value().truncate(0).toInt64());
  const std::string nombre = records::Text<100>(text("TXT-NOM").text()).trimmed();
  const int fondo = toBgr(button("Colorpik").backColor());
  const int letra = toBgr(button("Colorpik1").backColor());
  const int materias = check("ChkInOut").value() == 1 ? 1 : 0;
  std::vector<std::string> familias, usuarios;
  // Everything is read from the controls before the unit of work starts, so the work inside it is
  // database statements only. Keys lose their padding here, as they are stored.
  for (auto [lista, destino] : {std::pair{"LstFam", &familias}, std::pair{"LstUsu", &usuarios}}) {
    const auto& l = get<ListBox>(lista);
    for (int i = 0; i < l.listCount(); ++i)
      if (l.selected(i))
        destino->push_back(records::Text<20>(parteItem(l.list(i), 1, 20)).trimmed());
  }
  std::vector<Valor> valoresMarcados;
  const auto& cbo = get<ListBox>("LstFamCbo");
  // Takes the id from place 190 and the value from place 200 of each marked item. The value keeps
  // its padding until guardado drops it at the insert.
  for (int i = 0; i < cbo.listCount(); ++i)
    if (cbo.selected(i))
      valoresMarcados.emplace_back(idDe(cbo.list(i)), parteItem(cbo.list(i), 200, 20));
  bool nuevo = false;
  std::int64_t estado = 0;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // Set inside the body, so that a repeated run would start from the code in the box and not
      // from one given to an earlier insert.
      estado = mostrado;
      // Whether the state exists is decided by the database and not by the mode the form was
      // opened in. FOR UPDATE keeps a found row locked until the transaction ends, so it cannot be
      // changed or deleted before the update below.
      nuevo = data::Recordset(conexion_,
                              "SELECT 1 FROM mae_produccion_estados WHERE empresa = ? AND "
                              "estp_cod = ? FOR UPDATE",
                              {empresa, estado})
                  .eof();
      if (nuevo) {
        // The database gives the new state its code.
        conexion_.execute(
            "INSERT INTO mae_produccion_estados (empresa, estp_nom, estp_col, estp_col_font, "
            "estp_inout) VALUES (?, ?, ?, ?, ?)",
            {empresa, nombre, fondo, letra, materias});
        // LAST_INSERT_ID belongs to the connection, so inserts from other sessions do not alter
        // it. It must be read on this same connection and before the next insert; the dependent
        // rows and the result use the code it gives.
        data::Recordset id(conexion_, "SELECT LAST_INSERT_ID() AS ultimo");
        estado = id["ultimo"].int64();
      } else {
        conexion_.execute(
            "UPDATE mae_produccion_estados SET estp_nom = ?, estp_col = ?, estp_col_font = ?, "
            "estp_inout = ? WHERE empresa = ? AND estp_cod = ?",
            {nombre, fondo, letra, materias, empresa, estado});
      }
      // Deleting and inserting again makes the stored rows equal the marks: a family unmarked on
      // the form is gone, and one left marked is written anew.
      conexion_.execute("DELETE FROM mae_produccion_estadosfam WHERE empresa = ? AND estpf_cod = ?",
                        {empresa, estado});
      for (const std::string& f : familias)
        conexion_.execute(
            "INSERT INTO mae_produccion_estadosfam (empresa, estpf_cod, estpf_fam) VALUES (?, ?, "
            "?)",
            {empresa, estado, f});
      conexion_.execute("DELETE FROM mae_produccion_estadosusr WHERE estpf_cod = ?", {estado});
      for (const std::string& u : usuarios)
        conexion_.execute(
            "INSERT INTO mae_produccion_estadosusr (estpf_cod, estpf_usr) VALUES (?, ?)",
            {estado, u});
      // The values of the family shown are replaced; those the list never
      // showed stay as stored, a family's no longer marked too.
      if (!familiaMostrada_.empty()) {
        // Trimmed in the same way as the entries of familias, or the search below would not find
        // it.
        const std::string fam = records::Text<20>(familiaMostrada_).trimmed();
        conexion_.execute(
            "DELETE FROM mae_produccion_estadosfamcbo WHERE estpf_cod = ? AND estpf_codfam = ?",
            {estado, fam});
        // Values are written only for a family that is itself being saved; otherwise the delete
        // above stands alone.
        if (std::find(familias.begin(), familias.end(), fam) != familias.end())
          for (const auto& [id, valor] : valoresMarcados)
            conexion_.execute(
                "INSERT INTO mae_produccion_estadosfamcbo (estpf_cod, estpf_codfam, "
                "estpf_codcbo, estpf_valcbo) VALUES (?, ?, ?, ?)",
                {estado, fam, id, guardado(valor)});
      }
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Graba Registro", e);
    // After a failure the form stays open with what the user entered, and variablesExternas() is
    // not touched.
    return;
  }
  // The result carries the name, the code in nine digits, "S" for an inserted state or "E" for an
  // updated one, and "0000" or the year received on opening. It must reach variablesExternas()
  // before the form closes.
  ResultadoRegistro(resultado_, ResultadoRegistro::Forma::Maestro)
      .escribir(records::Text<60>(nombre).str(), nueveDigitos(estado), nuevo ? "S" : "E",
                nuevo ? "0000" : entrada_.ano.str());
  variablesExternas() = resultado_;
  msgBox("El registro se ha guardado con éxito", "Teskal - Valida Comando", mb::kInformation);
  close();
}

}  // namespace teskal::masters
