#include "loans/frmpolitica.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::loans {

using namespace forms;

namespace {

constexpr const char* kTituloPolitica = "Valida datos política";
constexpr const char* kTituloLineas = "TeskalERP - Valida información";
constexpr const char* kEnteroPolitica = "ZZZ,ZZZ,ZZZ,ZZ9";
constexpr int kColorEdicion = 0xFFFFFF;  // LBL-TIPO2's fore colour
constexpr int kColorBanda = 0x2F5597;
constexpr int kTeclaInsertar = 45;
constexpr int kTeclaSuprimir = 46;
constexpr unsigned kVinculoAccionista = 1;

constexpr forms::GridColumn kColumnasPoliticas[] = {{"#", 1050}, {"Descripción", 7005}};
constexpr forms::GridColumn kColumnasAccionistas[] = {{"Accionista", 7005},
                                                      {"% Participa", 1005, "#,##0.0000"}};

// The three loads: a server warning (code 1) shows nothing and the load goes
// on after it, a table that is not there ends the load without a message.
constexpr common::DbErrorReport kInformeCargas{.passOverCode1 = true, .silentMissingTable = true};

// A refusal found inside the unit of work, after it read the stored rows.
class PoliticaRechazada : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace

FRMPOLITICA::FRMPOLITICA() : Form("FRMPOLITICA") {
  setCaption("Políticas con Accionistas");
  setSize(600, 535);
  setResizable(false);

  // The two headings are white on a band; the white is the editing colour.
  auto& t1 = add<Label>("LBL-TIPO1", {20, 15, 557, 22});
  t1.setCaption("POLITICAS CON ACCIONISTAS");
  t1.setFontBold(true);
  t1.setForeColor(kColorEdicion);
  t1.setBackColor(kColorBanda);
  auto& pol = add<Grid>("TABPOL", {20, 47, 557, 213});
  common::cabecera::columnas(pol, kColumnasPoliticas);
  pol.setSelectionMode(Grid::SelectionMode::ByRow);
  pol.setColAlignment(0, Align::Right);

  auto& t2 = add<Label>("LBL-TIPO2", {20, 290, 497, 22});
  t2.setCaption("MANTENER POLITICA CON ACCIONISTAS");
  t2.setFontBold(true);
  t2.setForeColor(kColorEdicion);
  t2.setBackColor(kColorBanda);
  auto& salvar = add<PictureButton>("CMD-SALVAR", {529, 313, 42, 42});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");
  add<Label>("LBLNOM", {20, 330, 155, 18}).setCaption("Nombre/Descripción");
  add<TextBox>("TXTNOM", {180, 330, 336, 21}).setMaxLength(256);
  auto& acc = add<Grid>("TABACCION", {20, 375, 565, 145});
  common::cabecera::columnas(acc, kColumnasAccionistas);
  acc.setEditable(true);
  acc.setColAlignment(0, Align::Left);
  acc.setColAlignment(1, Align::Right);
  // Not shown: the list row of the policy edited (0 a new one, blank none)
  // and its id as text.
  for (const char* oculta : {"TXTROWMOD", "TXTROW"}) {
    auto& t = add<TextBox>(oculta, {20, 0, 1, 1});
    t.setNumeric(kEnteroPolitica);
    t.setVisible(false);
  }

  on(Event::Opened, &FRMPOLITICA::abrir);
  on(Event::Closed, &FRMPOLITICA::cerrar);
  on("TABPOL", Event::DblClick, &FRMPOLITICA::TABPOL_DblClick);
  on("TABPOL", Event::KeyUp, &FRMPOLITICA::TABPOL_KeyUp);
  on("TABACCION", Event::KeyUp, &FRMPOLITICA::TABACCION_KeyUp);
  on("TABACCION", Event::ValidateEdit, &FRMPOLITICA::TABACCION_ValidateEdit);
  on("CMD-SALVAR", Event::Click, &FRMPOLITICA::CMD_SALVAR_Click);
}

void FRMPOLITICA::abrir() {
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    common::reportDbError("Conecta al Servidor", e);
    close();
    return;
  }
  editar(false);
  MOSTRAR_POLITICAS();
  CARGAR_ACCIONISTAS();
}

void FRMPOLITICA::cerrar() { conexion_.close(); }

// The company's policies by id. The list is read whole each time, and no row
// stays selected: a row kept from the last list may name another policy.
void FRMPOLITICA::MOSTRAR_POLITICAS() {
  auto& g = grid("TABPOL");
  g.setRows(1);
  g.setRowCol(0, 0);
  const char* metodo = "Abre RS";
  try {
    data::Recordset rs(conexion_,
                       "SELECT pol_id, pol_nom FROM cred_pol_cab WHERE empresa = ? ORDER BY pol_id",
                       {empresa_});
    if (!rs.eof()) variablesExternas().assign(std::string(87, ' '));
    for (; !rs.eof(); rs.moveNext()) {
      metodo = "Lectura Campos";
      const int r = g.rows();
      g.setRows(r + 1);
      g.setValue(r, 0, Decimal(static_cast<long long>(rs["pol_id"].int64())));
      // Up to its last letter, as the save lists it.
      g.setTextMatrix(r, 1, common::sinBlancosFinales(rs["pol_nom"].str()));
      metodo = "MoveNext";
    }
  } catch (const data::DbError& e) {
    common::reportDbError(kInformeCargas, metodo, e);
  }
}

// The third parties linked as shareholders, by name, as the choices of the
// shareholder column: read row by row, so none is lost to a length limit.
void FRMPOLITICA::CARGAR_ACCIONISTAS() {
  const char* metodo = "Abre RS";
  std::string lista;
  try {
    data::Recordset rs(conexion_,
                       "SELECT TER_NIT, TER_NOMBRE FROM vtercerosvinc WHERE tvinc_vincid = ? "
                       "ORDER BY TER_NOMBRE, TER_NIT",
                       {kVinculoAccionista});
    // The shareholders come as one list, an empty one too: the record is
    // blanked once the query is read, with or without a shareholder.
    variablesExternas().assign(std::string(87, ' '));
    for (; !rs.eof(); rs.moveNext()) {
      metodo = "Lectura Campos";
      // "|" and ";" separate the entries and their parts.
      std::string nombre = rs["TER_NOMBRE"].str();
      for (char& c : nombre)
        if (c == '|' || c == ';') c = ' ';
      if (!lista.empty()) lista += '|';
      lista += '#';
      lista += std::to_string(rs["TER_NIT"].int64());
      lista += ';';
      lista += nombre;
      metodo = "MoveNext";
    }
  } catch (const data::DbError& e) {
    // Only the query's open reaches the server (the rows are read as it
    // stored them): a warning passed over leaves the list read so far.
    if (common::reportDbError(kInformeCargas, metodo, e) != common::DbErrorCourse::GoOn) return;
  }
  grid("TABACCION").setColComboList(0, lista);
}

void FRMPOLITICA::editar(bool abierta) {
  if (!abierta) {
    text("TXTNOM").setText("");
    grid("TABACCION").setRows(1);
    text("TXTROW").setText("");
    text("TXTROWMOD").setText("");
    bloquear();
    return;
  }
  auto& nom = text("TXTNOM");
  auto& acc = grid("TABACCION");
  const int color = label("LBL-TIPO2").foreColor();
  label("LBLNOM").setEnabled(true);
  nom.setReadOnly(false);
  nom.setBackColor(color);
  acc.setBackColor(color);
  acc.setEnabled(true);
  pictureButton("CMD-SALVAR").setEnabled(true);
  nom.setFocus();
}

void FRMPOLITICA::bloquear() {
  auto& nom = text("TXTNOM");
  auto& acc = grid("TABACCION");
  label("LBLNOM").setEnabled(false);
  nom.setReadOnly(true);
  nom.setBackColor(backColor());
  acc.setBackColor(backColor());
  acc.setEnabled(false);
  pictureButton("CMD-SALVAR").setEnabled(false);
  grid("TABPOL").setFocus();
}

// The policy of the active row with its lines. A load that fails leaves the
// lines read until then on show and the editing area locked, also when
// another policy was being edited: half a policy's lines must not be saved
// as the whole. A warning passed over opens it with the lines read.
void FRMPOLITICA::TABPOL_DblClick() {
  const auto& pol = grid("TABPOL");
  const int fila = pol.row();
  if (fila < 1 || fila >= pol.rows()) return;
  const auto id = static_cast<std::uint64_t>(pol.value(fila, 0).truncate(0).toInt64());
  text("TXTROW").setText(pol.textMatrix(fila, 0));
  idPolitica_ = id;
  text("TXTNOM").setText(pol.textMatrix(fila, 1));
  text("TXTROWMOD").setValue(Decimal(fila));
  auto& acc = grid("TABACCION");
  acc.setRows(1);
  const char* metodo = "Abre RS";
  try {
    data::Recordset rs(
        conexion_, "SELECT pol_nit, pol_por FROM cred_pol_det WHERE pol_id = ? ORDER BY pol_did",
        {id});
    for (; !rs.eof(); rs.moveNext()) {
      metodo = "Lectura Campos accio";
      const int r = acc.rows();
      acc.setRows(r + 1);
      acc.setTextMatrix(r, 0, std::to_string(rs["pol_nit"].int64() % 100000000000000LL));
      acc.setValue(r, 1, rs["pol_por"].decimal());
      metodo = "MoveNext";
    }
  } catch (const data::DbError& e) {
    if (common::reportDbError(kInformeCargas, metodo, e) != common::DbErrorCourse::GoOn) {
      bloquear();
      return;
    }
  }
  editar(true);
}

void FRMPOLITICA::TABPOL_KeyUp(EventArgs& a) {
  if (a.keyCode == kTeclaInsertar) NUEVA_POLITICA();
  if (a.keyCode == kTeclaSuprimir) BORRAR_POLITICA();
}

// A new policy keeps the name and lines shown: after a double click, saving
// makes a copy of the policy opened.
void FRMPOLITICA::NUEVA_POLITICA() {
  idPolitica_ = 0;
  text("TXTROW").setValue(Decimal());
  text("TXTROWMOD").setValue(Decimal());
  editar(true);
}

// The header and its lines together, unless a credit (of any state) names
// the policy; the list row goes only once the delete committed.
void FRMPOLITICA::BORRAR_POLITICA() {
  auto& pol = grid("TABPOL");
  const int fila = pol.row();
  if (fila < 1 || fila >= pol.rows()) return;
  // A blank id is 0: no policy has it, so only the list row goes.
  const auto id = static_cast<std::uint64_t>(pol.value(fila, 0).truncate(0).toInt64());
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      data::Recordset cab(conexion_,
                          "SELECT pol_id FROM cred_pol_cab WHERE empresa = ? AND pol_id = ? "
                          "FOR UPDATE",
                          {empresa_, id});
      // Gone already, or no longer the company's: nothing of it to remove.
      if (cab.eof()) return;
      data::Recordset usada(
          conexion_, "SELECT 1 FROM cred_creditos_cab WHERE cred_accionista = ? LIMIT 1", {id});
      if (!usada.eof())
        throw PoliticaRechazada("La política está asignada a créditos y no se puede eliminar");
      conexion_.execute("DELETE FROM cred_pol_det WHERE pol_id = ?", {id});
      conexion_.execute("DELETE FROM cred_pol_cab WHERE empresa = ? AND pol_id = ?",
                        {empresa_, id});
    });
  } catch (const PoliticaRechazada& e) {
    msgBox(e.what(), kTituloLineas, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    common::reportDbError("Eliminar Fila", e);
    return;
  }
  pol.removeRow(fila);
  auto& rowmod = text("TXTROWMOD");
  const int editada = static_cast<int>(rowmod.value().toInt64());
  if (editada > fila) rowmod.setValue(Decimal(editada - 1));
}

void FRMPOLITICA::TABACCION_KeyUp(EventArgs& a) {
  auto& acc = grid("TABACCION");
  if (a.keyCode == kTeclaInsertar) acc.setRows(acc.rows() + 1);
  if (a.keyCode == kTeclaSuprimir && acc.row() >= 1 && acc.row() < acc.rows())
    acc.removeRow(acc.row());
}

// The shareholder column takes only a shareholder of its list.
void FRMPOLITICA::TABACCION_ValidateEdit(EventArgs& a) {
  if (a.col != 0) return;
  auto& acc = grid("TABACCION");
  bool enLista = false;
  for (const auto& [codigo, nombre] : acc.colListItems(0))
    enLista = enLista || codigo == acc.editText();
  if (!enLista) a.cancel = true;
}

// The checks, then the header and its lines written again in one unit of
// work: a failure leaves nothing and the form keeps what was typed, so a
// retry writes one header.
void FRMPOLITICA::CMD_SALVAR_Click() {
  // The name is its whole field: 256 characters, blank-filled.
  const std::string nombre = records::Text<256>(text("TXTNOM").text()).str();
  const auto& acc = grid("TABACCION");
  auto rehusar = [](const std::string& m, const char* titulo) { msgBox(m, titulo, mb::kCritical); };
  if (nombre.find_first_not_of(' ') == std::string::npos)
    return rehusar("Debe dar un nombre o descripción a la política", kTituloPolitica);
  if (acc.rows() <= 1)
    return rehusar("Debe seleccionar al menos un accionista para la política", kTituloPolitica);
  Decimal suma;
  for (int r = 1; r < acc.rows(); ++r) suma += acc.value(r, 1).truncate(4);
  if (suma != Decimal(100))
    return rehusar("El porcentaje total de participaciòn de accionistas debe ser igual a 100",
                   kTituloPolitica);

  std::vector<data::Value> lineas;
  std::uint64_t id = 0;
  const char* metodo = "Almacena Política";
  try {
    BusyPointer ocupado;
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      id = idPolitica_;
      metodo = "Almacena Política";
      if (id == 0) {
        conexion_.execute("INSERT INTO cred_pol_cab (empresa, pol_nom) VALUES (?, ?)",
                          {empresa_, nombre});
        id = conexion_.lastIdentity();
      } else {
        data::Recordset rs(conexion_,
                           "SELECT pol_id FROM cred_pol_cab WHERE empresa = ? AND pol_id = ? "
                           "FOR UPDATE",
                           {empresa_, id});
        const bool guardada = !rs.eof();
        rs.close();
        // Deleted meanwhile: written again under its id.
        if (guardada)
          conexion_.execute("UPDATE cred_pol_cab SET pol_nom = ? WHERE empresa = ? AND pol_id = ?",
                            {nombre, empresa_, id});
        else
          conexion_.execute("INSERT INTO cred_pol_cab (empresa, pol_id, pol_nom) VALUES (?, ?, ?)",
                            {empresa_, id, nombre});
      }
      metodo = "Almacena Accionista";
      conexion_.execute("DELETE FROM cred_pol_det WHERE pol_id = ?", {id});
      lineas.clear();
      for (int r = 1; r < acc.rows(); ++r) {
        lineas.emplace_back(id);
        lineas.emplace_back(acc.value(r, 0).truncate(0).toInt64());
        lineas.emplace_back(acc.value(r, 1).truncate(4));
      }
      conexion_.insertRows("cred_pol_det", {"pol_id", "pol_nit", "pol_por"}, lineas);
    });
  } catch (const PoliticaRechazada& e) {
    msgBox(e.what(), kTituloLineas, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    common::reportDbError(metodo, e);
    return;
  }
  idPolitica_ = id;
  auto& pol = grid("TABPOL");
  int fila = static_cast<int>(text("TXTROWMOD").value().toInt64());
  if (fila <= 0 || fila >= pol.rows()) {
    fila = pol.rows();
    pol.setRows(fila + 1);
  }
  pol.setValue(fila, 0, Decimal(static_cast<long long>(id)));
  // The list, and the box a double click fills from it, take the name up to
  // its last letter: the grid would draw the blanks that fill out the field
  // as "…", and a box already holding 256 characters takes no more typing.
  pol.setTextMatrix(fila, 1, common::sinBlancosFinales(nombre));
  editar(false);
}

}  // namespace teskal::loans
