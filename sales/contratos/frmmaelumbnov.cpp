#include "sales/contratos/frmmaelumbnov.h"

#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/menu_archivo.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/forms/number_text.h"
#include "platform/records/fields.h"
#include "sales/contratos/contratos_periodo.h"
#include "sales/documento/captura_ventas.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTitulo = "Teskal - Valida Novedades de Contratos";

constexpr GridColumn kColumnas[] = {
    {"Código del Equipo", 1875, "", false, Align::Left, "lcto_equipo"},
    {"Descripción", 4005, "", false, Align::General, "art_nombre"},
    {"ID Serv", 600, "#,###", false, Align::Left, "lcto_num_servicio"},
    {"Serie", 1845, "", false, Align::Left, "lcto_serie"},
    {"Lectura Anterior", 1530, "#,###", false, Align::Right, "lcto_ultima_lectura"},
    {"Lectura Actual", 1380, "#,###", false, Align::Right, "lectura_actual"},
    {"Créditos", 1305, "#,###", false, Align::Right, "creditos"},
};
constexpr int kAnterior = 4, kActual = 5, kCreditos = 6;

// A contract item: the customer's name in 60 characters, then the number in
// parentheses at positions 62 to 81; the number is read back from there.
std::string itemContrato(const std::string& nombre, const std::string& numero) {
  return records::Text<60>(nombre).str() + "(" + records::Text<20>(numero).str() + " )" +
         std::string(4, ' ');
}

}  // namespace

FRMMAELUMBNOV::FRMMAELUMBNOV() : Form("FRMMAELUMBNOV") {
  setCaption("Captura de novedades mensuales a contratos");
  setIcon("ICOVEN");
  setSize(900, 520);
  common::menuArchivo(*this, {{"MNU-SALVAR", "&Actualizar Tablas"}}, common::TeclaSalir::Ninguna);

  contratos::informacionGeneral(*this, {.marco = {10, 10, 870, 90},
                                        .etiquetaContrato = {24, 44, 70, 17},
                                        .contrato = {100, 40, 520, 21},
                                        .etiquetaAno = {24, 72, 70, 17},
                                        .ano = {100, 68, 60, 21},
                                        .etiquetaMes = {200, 72, 40, 17},
                                        .mes = {240, 68, 160, 21},
                                        .fecha = {420, 68, 100, 21}});

  add<Shape>("Shpmp", {10, 110, 870, 340}).setBorderColor(0x7F7F7F);
  auto& novedades = add<Label>("CmStatic6", {24, 116, 240, 18});
  novedades.setCaption("Novedades");
  novedades.setFont({"Arial", 9, true});
  auto& tab = add<Grid>("VSFLEXEQ", {20, 138, 850, 300});
  tab.setToolTip("Digite las novedades para cada equipo en el período");
  tab.setCols(7);
  tab.setRows(1);
  tab.setFixedRows(1);
  tab.setEditable(true);
  setColumns(tab, kColumnas);
  add<PictureButton>("CMD-SALVAR", {760, 460, 110, 40}).setCaption("Actualizar Tablas");

  on(Event::Opened, &FRMMAELUMBNOV::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  for (const char* n : {"CMD-SALVAR", "MNU-SALVAR"})
    on(n, Event::Click, &FRMMAELUMBNOV::SALVAR_REGISTRO);
  on("MNU-SALIR", Event::Click, [this] {
    variablesExternas().clear();
    close();
  });
  for (const char* n : {"Cbocontrato", "CboMes"})
    on(n, Event::SelChange, [this] {
      if (!cargando_) MOSTRAR_EQUIPOS_CONTRATO();
    });
  on("TXTANO", Event::Return, &FRMMAELUMBNOV::MOSTRAR_EQUIPOS_CONTRATO);
  on("VSFLEXEQ", Event::BeforeEdit, [](EventArgs& a) { a.cancel = a.col <= kAnterior; });
}

void FRMMAELUMBNOV::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  cargando_ = true;
  variablesExternas().assign(std::string(87, ' '));
  COMBO_CONTRATOS();
  contratos::periodoDeHoy(*this);
  grid("VSFLEXEQ").setFixedCols(kAnterior + 1);
  cargando_ = false;
}

void FRMMAELUMBNOV::COMBO_CONTRATOS() {
  auto& contratos = combo("Cbocontrato");
  contratos.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT c.cto_num, t.TER_NOMBRE FROM mae_lumb_contratos c "
                       "LEFT OUTER JOIN vterceros t ON c.cto_nit = t.TER_NIT "
                       "WHERE c.empresa = ? AND c.cto_estado = 'Activo' "
                       "ORDER BY t.TER_NOMBRE, c.cto_num",
                       {static_cast<long long>(linkageEmpresa().codigo.value())});
    // Each item is composed in VARIABLES-EXTERNAS, which keeps the last.
    for (; !rs.eof(); rs.moveNext()) {
      variablesExternas().assign(itemContrato(rs["TER_NOMBRE"].str(), rs["cto_num"].str()));
      contratos.addItem(variablesExternas().str());
    }
  } catch (const data::DbError& e) {
    // The list names no step of its own: the message shows the one in force.
    metodo_.report(e);
  }
}

// The chosen item copied into VARIABLES-EXTERNAS (blank when none) and the
// number taken from there.
std::string FRMMAELUMBNOV::contratoElegido() const {
  const auto& c = combo("Cbocontrato");
  variablesExternas().assign(c.listIndex() < 0 ? std::string() : c.text());
  return records::Text<20>(variablesExternas().sub(62, 20)).trimmed();
}

void FRMMAELUMBNOV::MOSTRAR_EQUIPOS_CONTRATO() {
  auto& tab = grid("VSFLEXEQ");
  tab.setRows(1);
  // The year's last four digits without sign, the month 0 when none is
  // chosen (the machines show then with no reading of their own).
  const std::string contrato = contratoElegido();
  const long long ano = text("TXTANO").value().abs().toInt64() % 10000;
  const int mes = (combo("CboMes").listIndex() + 1) % 100;
  if (contrato.empty()) return;
  try {
    metodo_("ABRE RECORDSET");
    data::Recordset rs(
        conexion_,
        "SELECT l.lcto_equipo, p.art_nombre, l.lcto_num_servicio, l.lcto_serie, "
        "l.lcto_ultima_lectura, IFNULL(n.nov_contador_act, 0) AS lectura_actual, "
        "IFNULL(n.nov_creditos, 0) AS creditos "
        "FROM mae_lumb_contratos_lineas l "
        "LEFT OUTER JOIN mae_productos p ON p.empresa = l.empresa AND p.art_codigo = l.lcto_equipo "
        "LEFT OUTER JOIN mae_lumb_contratos_novedades n ON n.empresa = l.empresa "
        "AND n.cto_num = l.cto_num AND n.nov_ano = ? AND n.nov_mes = ? "
        "AND n.nov_equipo = LEFT(TRIM(TRAILING ' ' FROM l.lcto_equipo), 20) "
        "AND n.nov_serie = LEFT(TRIM(TRAILING ' ' FROM l.lcto_serie), 30) "
        "WHERE l.empresa = ? AND l.cto_num = ? ORDER BY l.lcto_id",
        {ano, mes, static_cast<long long>(linkageEmpresa().codigo.value()), contrato});
    for (; !rs.eof(); rs.moveNext()) {
      const int r = tab.rows();
      tab.setRows(r + 1);
      // Each field named as it is read; the last one stays for the next row.
      for (int c = 0; c < 7; ++c) {
        metodo_(kColumnas[c].field);
        std::string v = rs[kColumnas[c].field].str();
        // The readings are whole counts; the stored decimals are not shown.
        if (c >= kActual) v = rs[kColumnas[c].field].decimal().toString();
        tab.setTextMatrix(r, c, v);
      }
    }
  } catch (const data::DbError& e) {
    metodo_.report(e);
  }
}

void FRMMAELUMBNOV::INICIALIZAR_FORMULARIO() {
  grid("VSFLEXEQ").setRows(1);
  cargando_ = true;
  combo("Cbocontrato").setListIndex(-1);
  cargando_ = false;
}

// Year and month as the boxes hold them, unchecked (month 0 with none
// chosen); a reading that is no number is told, as the server would refuse it.
void FRMMAELUMBNOV::SALVAR_REGISTRO() {
  const int mes = (combo("CboMes").listIndex() + 1) % 100;
  const std::string contrato = contratoElegido();
  const long long ano = text("TXTANO").value().abs().toInt64() % 10000;
  const auto empresa = static_cast<long long>(linkageEmpresa().codigo.value());

  // The readings go to the server as the cells hold them (a number as the
  // grid reads it, thousands commas dropped): a blank cell or one that is no
  // number is the server's refusal, told as a database error.
  const auto celda = [](const std::string& texto) {
    const auto numero = readNumber(texto).value;
    return numero && !common::enBlanco(texto) ? data::Value(*numero) : data::Value(texto);
  };
  struct Lectura {
    std::string equipo, serie;
    Decimal anterior;
    data::Value actual, creditos;
  };
  std::vector<Lectura> lecturas;
  auto& tab = grid("VSFLEXEQ");
  for (int r = 1; r < tab.rows(); ++r) {
    // The previous reading is the contract line's, kept as text by its master.
    lecturas.push_back({records::Text<20>(tab.textMatrix(r, 0)).trimmed(),
                        records::Text<30>(tab.textMatrix(r, 3)).trimmed(),
                        readNumber(tab.textMatrix(r, kAnterior)).value.value_or(Decimal()),
                        celda(tab.textMatrix(r, kActual)), celda(tab.textMatrix(r, kCreditos))});
  }
  if (lecturas.empty()) {
    INICIALIZAR_FORMULARIO();
    return;
  }

  bool facturado = false;
  metodo_("CREA RECORDSET");
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      metodo_("ABRE RECORDSET");
      // Billing marks the month's rows under the same lock, so a billed month
      // is seen here and never set back to captured.
      data::Recordset rs(conexion_,
                         "SELECT nov_estado FROM mae_lumb_contratos_novedades WHERE empresa = ? "
                         "AND cto_num = ? AND nov_ano = ? AND nov_mes = ? FOR UPDATE",
                         {empresa, contrato, ano, mes});
      facturado = false;
      for (; !rs.eof(); rs.moveNext()) facturado = facturado || rs["nov_estado"].int64() == 1;
      if (facturado) {
        tx.rollback();
        return;
      }
      // A row is written whole: its failure is the write's, named by the last
      // column set.
      for (const Lectura& l : lecturas) {
        metodo_("nov_estado");
        conexion_.execute(
            "INSERT INTO mae_lumb_contratos_novedades (empresa, cto_num, nov_ano, nov_mes, "
            "nov_equipo, nov_serie, nov_contador_ant, nov_contador_act, nov_creditos, "
            "nov_estado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0) ON DUPLICATE KEY UPDATE "
            "nov_contador_ant = VALUES(nov_contador_ant), nov_contador_act = "
            "VALUES(nov_contador_act), nov_creditos = VALUES(nov_creditos), nov_estado = 0",
            {empresa, contrato, ano, mes, l.equipo, l.serie, l.anterior, l.actual, l.creditos});
      }
    });
  } catch (const data::DbError& e) {
    // A reading the table refuses is told by its grid column's caption.
    static constexpr common::FieldCaption kLeyendas[] = {{"nov_contador_act", "Lectura Actual"},
                                                         {"nov_creditos", "Créditos"},
                                                         {"nov_contador_ant", "Lectura Anterior"},
                                                         {"nov_ano", "Año"}};
    // A warning that undid the save is still told: passed over, the readings
    // typed would look saved. A missing table ends it unsaid.
    common::reportDbError(common::DbErrorReport{.silentMissingTable = true}, metodo_.current(),
                          common::withCaption(e, kLeyendas));
    return;
  }
  if (facturado) {
    msgBox("Las lecturas de este mes ya fueron facturadas", kTitulo, mb::kCritical);
    return;
  }
  INICIALIZAR_FORMULARIO();
}

}  // namespace teskal::sales
