/*
 * Builds a form with a tree of reports and boxes for their parameters, and writes the chosen
 * report as a data file of lines that begin with a tag such as |detalle| and part their fields
 * with bars. A click on a node stores its title and enables the groups that report needs; the
 * print button then picks the report by that same title. The two master listings each run a query
 * of their own, while the daily, plate and customer reports share one query and one writing loop.
 * All of them read through the connection opened with the form, the groups and the histories for
 * the company noted at that moment.
 */
#include "workshop/frmreportes.h"

#include <string_view>
#include <utility>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/tree_view.h"
#include "platform/records/mask.h"

namespace teskal::workshop {

using namespace forms;

namespace {

// The parameter groups and the controls switched with each.
const std::pair<const char*, std::vector<const char*>> kGrupos[] = {
    {"GrpOrden", {"OptCodigo", "OptNombre"}},
    {"GrpFechas", {"LblFecini", "LblFecFin", "TxtFecIni", "TxtFecFin"}},
    {"GrpCliente", {"LblNit", "TxtNit"}},
    {"GrpPlaca", {"TxtPlaca"}},
};

// The tree: key, title and parent.
constexpr const char* kNodos[][3] = {
    {"MAE", "Maestros", ""},
    {"TER", "Terceros", "MAE"},
    {"GRU", "Grupos de Equipos", "MAE"},
    {"MOV", "Movimientos", ""},
    {"DIA", "Movimiento Diario en Taller", "MOV"},
    {"PLA", "Historial de Equipos x Placa", "MOV"},
    {"CLI", "Historial de Clientes", "MOV"},
};

// A report of the form: an empty run ends silently, with no file and no
// message. The form's control starts the report program on the data file
// with "KWX " and its whole name, a listing with its first 252 characters;
// the start is not looked at. Every line of the file is 900 characters.
common::Informe informeTaller(const forms::Form& f, const char* metodo, const char* plantilla,
                              bool listado = false) {
  common::Informe i(metodo, plantilla);
  i.sinRegistros = "";
  i.cmdde = &f.get<DataExchange>("CmDDE1");
  i.largoRuta = listado ? 252 : 0;
  i.ancho = common::RegistroInforme::kArea;
  return i;
}

// "yyyy/mm/dd" from a date box.
std::string fechaInforme(const DatePicker& d) { return d.value(); }

// A number right-aligned in `ancho` places, no leading zeros (blanks for zero).
std::string numeroSinCeros(std::int64_t n, std::size_t ancho) {
  // The text is blank-filled on the left, so 125 in 12 places is nine blanks and "125". A number
  // longer than the field loses its leading digits: 12345 in 3 places gives "345".
  std::string s = n == 0 ? "" : std::to_string(n);
  return s.size() >= ancho ? s.substr(s.size() - ancho) : std::string(ancho - s.size(), ' ') + s;
}

// A tax id as twelve digits with leading zeros.
std::string nit12(std::int64_t n) {
  // The sign is dropped before padding: 901245873 gives "000901245873". Beyond twelve digits only
  // the last twelve are kept.
  std::string s = std::to_string(n < 0 ? -n : n);
  return s.size() >= 12 ? s.substr(s.size() - 12) : std::string(12 - s.size(), '0') + s;
}

// hh:mm from a time text whose hours start at its 12th character.
std::string horaMinutos(const std::string& t) {
  // Five blanks keep the field's width when the text is too short, and the fixed positions read
  // below need at least 16 characters.
  if (t.size() < 16) return std::string(5, ' ');
  // A colon at index 12 means the hour has one digit: "2024-02-15 9:30:00" gives "09:30".
  // Otherwise the hour takes indexes 11 and 12, and "2024-02-15 14:05:00" gives "14:05".
  if (t[12] == ':') return "0" + t.substr(11, 1) + ":" + t.substr(13, 2);
  return t.substr(11, 2) + ":" + t.substr(14, 2);
}

// The comment in 200 characters, each line break within them a slash and a
// blank (a carriage return at the 200th stays).
std::string comentarioInforme(std::string_view comentario) {
  // The cut comes before the replacement, so a break that lies past the 200th character is never
  // looked at.
  std::string c = common::primeros(comentario, 200);
  // Two characters replace two, so the length and the later positions do not move and the search
  // can go on just after the replacement: "Ruido\r\nFreno" becomes "Ruido/ Freno". A line feed
  // without its carriage return is left as it is.
  for (std::size_t p = 0; (p = c.find("\r\n", p)) != std::string::npos; p += 2)
    c.replace(p, 2, "/ ");
  return c;
}

// The match is exact and in capitals. Any other code gives an empty text, and the event is still
// listed, without its word.
std::string claseEvento(const std::string& tipo) {
  if (tipo == "E") return "Entra";
  if (tipo == "C") return "Comenta";
  if (tipo == "S") return "Sale";
  return "";
}

}  // namespace

// The names given here are the keys by which kGrupos, the event wiring and the report methods find
// the controls, so a renamed control must be renamed there too. A last argument such as "GrpOrden"
// puts the control inside that frame.
FrmReportes::FrmReportes() : Form("FrmReportes") {
  setCaption("Generación de Informes");
  setIcon("Icotaller");
  setSize(760, 420);
  add<Image>("CmImage1", {0, 0, 760, 420}).setPicture("FONDOTALLER3");
  add<Shape>("CmShape1", {6, 4, 332, 406});
  add<Shape>("CmShape2", {344, 4, 402, 406});
  add<Label>("CmStatic1", {12, 10, 300, 20}).setCaption("Seleccione el Informe");
  add<TreeView>("TvReportes", {12, 34, 320, 370});
  add<Label>("CmStatic2", {350, 10, 300, 20}).setCaption("Parámetros");
  add<Frame>("GrpOrden", {350, 34, 390, 60}).setCaption("Orden de Salida");
  add<OptionButton>("OptCodigo", {16, 24, 120, 22}, "GrpOrden").setCaption("Código");
  add<OptionButton>("OptNombre", {160, 24, 120, 22}, "GrpOrden").setCaption("Nombre");
  add<Frame>("GrpFechas", {350, 100, 390, 90}).setCaption("Rango de Fechas");
  add<Label>("LblFecini", {16, 24, 80, 20}, "GrpFechas").setCaption("Desde ");
  // Both dates start at the form's design value; opening the form keeps it.
  auto& desde = add<DatePicker>("TxtFecIni", {100, 22, 140, 22}, "GrpFechas");
  desde.setDate(Date{2024, 2, 15});
  desde.setFormat("yyyyMMdd");
  add<Label>("LblFecFin", {16, 54, 80, 20}, "GrpFechas").setCaption("Hasta");
  auto& hasta = add<DatePicker>("TxtFecFin", {100, 52, 140, 22}, "GrpFechas");
  hasta.setDate(Date{2024, 2, 15});
  hasta.setFormat("yyyyMMdd");
  add<Frame>("GrpCliente", {350, 196, 390, 60}).setCaption("Cliente");
  add<Label>("LblNit", {16, 24, 80, 20}, "GrpCliente").setCaption("NIT");
  // The mask has room for fourteen digits, two more than nit12 prints, and its closing 9 shows a
  // zero where the Zs would leave blanks.
  add<TextBox>("TxtNit", {100, 22, 200, 22}, "GrpCliente").setNumeric("ZZ,ZZZ,ZZZ,ZZZ,ZZ9");
  add<Frame>("GrpPlaca", {350, 262, 390, 60}).setCaption("Placa/ID Equipo");
  add<TextBox>("TxtPlaca", {16, 22, 200, 22}, "GrpPlaca");
  auto& imprime = add<CommandButton>("CMD-IMPRIME", {350, 340, 80, 50});
  imprime.setToolTip("Imprimir Movimiento");
  imprime.setPicture(common::picture("imprimir.png"));
  // Never seen by the user, but needed: informeTaller looks it up by this name for every report.
  add<DataExchange>("CmDDE1").setVisible(false);
  on(Event::Opened, &FrmReportes::abrir);
  // Pairs with abrir, which opens this connection; the reports can run only between the two
  // events.
  on(Event::Closed, [this] { conexion_.close(); });
  on("TvReportes", Event::NodeClick, &FrmReportes::nodoElegido);
  on("CMD-IMPRIME", Event::Click, &FrmReportes::imprimir);
}

// Prepares the form for a first choice: tree filled, all parameter groups off, company noted and
// connection opened. The company is read only here, so the reports keep using it for as long as
// the form stays open.
void FrmReportes::abrir() {
  auto& arbol = tree("TvReportes");
  // kNodos lists each parent before its children, so the parent's key is already in the tree when
  // a child names it.
  for (const auto& n : kNodos) arbol.addNode(n[0], n[1], n[2], 1, 2, 1);
  arbol.select("MOV");
  // Emptied after the selection, so that printing does nothing until a node is clicked.
  elegido_.clear();
  for (const auto& g : kGrupos) habilitar(g.first, false);
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  common::abrirConexion(*this, conexion_);
}

// Switches a frame together with the controls listed for it in kGrupos; a new control in a group
// must be added to that list to follow it. The name is compared by its content, and one that is
// not in the list changes nothing.
void FrmReportes::habilitar(const char* grupo, bool on) {
  for (const auto& g : kGrupos)
    if (std::string_view(g.first) == grupo) {
      frame(grupo).setEnabled(on);
      for (const char* c : g.second) control(c).setEnabled(on);
    }
}

// Turns every group off and then on again only those of the chosen report, so going from the
// customer history to the daily report leaves just the dates enabled. The titles serve as
// identifiers: a title changed in kNodos must be changed here and in imprimir as well, or its
// report can no longer be reached.
void FrmReportes::nodoElegido() {
  for (const auto& g : kGrupos) habilitar(g.first, false);
  const TreeNode* n = tree("TvReportes").node(tree("TvReportes").selectedKey());
  // With no node found the title is empty, which matches no report.
  elegido_ = n ? n->text : "";
  if (elegido_ == "Terceros" || elegido_ == "Grupos de Equipos") {
    habilitar("GrpOrden", true);
  } else if (elegido_ == "Movimiento Diario en Taller") {
    habilitar("GrpFechas", true);
  } else if (elegido_ == "Historial de Equipos x Placa") {
    habilitar("GrpFechas", true);
    // Each click on this node writes the word over whatever plate was in the box, so the plate has
    // to be typed after the report is chosen.
    text("TxtPlaca").setText("Placa");
    habilitar("GrpPlaca", true);
  } else if (elegido_ == "Historial de Clientes") {
    habilitar("GrpFechas", true);
    habilitar("GrpCliente", true);
  }
}

// The headings "Maestros" and "Movimientos", like an empty choice, match no branch, and the click
// passes without a message.
void FrmReportes::imprimir() {
  if (elegido_ == "Terceros")
    REPORTE_TERCEROS();
  else if (elegido_ == "Grupos de Equipos")
    REPORTE_GRUPOS();
  else if (elegido_ == "Movimiento Diario en Taller")
    REPORTE_DIARIO();
  else if (elegido_ == "Historial de Equipos x Placa")
    REPORTE_HPLACAS();
  else if (elegido_ == "Historial de Clientes")
    REPORTE_HCLIENTE();
}

void FrmReportes::REPORTE_GRUPOS() {
  // Only this option is looked at: when it is off the listing goes by name, even if the other one
  // is not marked either.
  const bool porCodigo = option("OptCodigo").value();
  common::ejecutarInforme(
      informeTaller(*this, "REPORTE-GRUPOS", "TALMAEGRURS", true),
      [&](common::ArchivoInforme& a) {
        // A sort column cannot be bound as a value, so it is picked from two fixed texts; the
        // company is bound. The id after the name gives groups of equal name a steady order.
        data::Recordset rs(conexion_,
                           std::string("SELECT gru_id, gru_nombre FROM taller_grupos WHERE "
                                       "empresa = ? ORDER BY ") +
                               (porCodigo ? "gru_id" : "gru_nombre, gru_id"),
                           {empresa_});
        std::size_t n = 0;
        for (; !rs.eof(); rs.moveNext(), ++n)
          a.escribir(common::RegistroInforme()
                         .agregar("|detalle|")
                         .agregar(numeroSinCeros(rs["gru_id"].int64(), 10))
                         .agregar("|")
                         .agregar(rs["gru_nombre"].str(), 100)
                         .agregar("|"));
        // The number of lines written; zero marks the run as empty.
        return n;
      },
      [](const data::DbError& e) { common::reportDbError("REPORTE-GRUPOS", e); });
}

void FrmReportes::REPORTE_TERCEROS() {
  const bool porCodigo = option("OptCodigo").value();
  common::ejecutarInforme(
      informeTaller(*this, "REPORTE-TERCEROS", "MAETERDT", true),
      [&](common::ArchivoInforme& a) {
        // This query has no company condition, unlike the others, so the listing does not depend
        // on empresa_. Equal names are ordered by tax id.
        data::Recordset rs(conexion_,
                           std::string("SELECT TER_NIT, TER_DV, TER_NOMBRE, TER_DIR, TER_TEL, "
                                       "mun_nombre FROM vterceros ORDER BY ") +
                               (porCodigo ? "TER_NIT" : "TER_NOMBRE, TER_NIT"));
        std::size_t n = 0;
        // The tax id's mask is 19 characters long, the same as its field: 901245873 is written as
        // "901,245,873" after eight blanks.
        for (; !rs.eof(); rs.moveNext(), ++n)
          a.escribir(common::RegistroInforme()
                         .agregar("|detalle|")
                         .agregar(records::formatMask(Decimal(rs["TER_NIT"].int64()),
                                                      "ZZZ,ZZZ,ZZZ,ZZZ,ZZ9"),
                                  19)
                         .agregar("|")
                         .agregar(rs["TER_DV"].str(), 1)
                         .agregar("|")
                         .agregar(rs["TER_NOMBRE"].str(), 100)
                         .agregar("|")
                         .agregar(rs["TER_DIR"].str(), 30)
                         .agregar("|")
                         .agregar(rs["TER_TEL"].str(), 20)
                         .agregar("|")
                         .agregar(rs["mun_nombre"].str(), 20)
                         .agregar("|"));
        return n;
      },
      [](const data::DbError& e) { common::reportDbError("REPORTE-TERCEROS", e); });
}

void FrmReportes::REPORTE_DIARIO() { historial(Historial::Diario); }
void FrmReportes::REPORTE_HPLACAS() { historial(Historial::Placa); }
void FrmReportes::REPORTE_HCLIENTE() { historial(Historial::Cliente); }

// Writes one |fechas| line, then for each order an |encabezado| line followed by a |detalle| line
// per event. The kind of history decides the extra condition, the template, the name given with
// errors and what the |fechas| line carries after the dates. Both dates are included in the range,
// and a first date later than the last finds nothing.
void FrmReportes::historial(Historial clase) {
  const std::string desde = fechaInforme(datePicker("TxtFecIni"));
  const std::string hasta = fechaInforme(datePicker("TxtFecFin"));
  // Decimals and sign are dropped before the search, so -901245873 looks for 901245873.
  const std::int64_t nit = text("TxtNit").value().truncate(0).abs().toInt64();
  // At most 20 characters are kept, without the blanks around them; this same text is searched for
  // and printed.
  const std::string placa = records::Text<20>(text("TxtPlaca").text()).trimmed();
  std::string sql =
      "SELECT mov_id, mov_ter, ter_nombre, mov_placa, gru_nombre, mov_motivo, lmov_fecha, "
      "lmov_hora, lmov_tipomov, ing_nombre, lmov_comenta FROM vtaller_mov WHERE empresa = ? "
      "AND lmov_fecha BETWEEN ? AND ?";
  // The values stand in the order of the question marks in the query. A condition added to the
  // text must add its value at the same point, as the branches below do.
  std::vector<data::Value> valores{empresa_, desde, hasta};
  const char* metodo = "REPORTE-DIARIO";
  const char* plantilla = "TALDIARIO";
  // The daily report takes neither branch and keeps the query and the names set above.
  if (clase == Historial::Cliente) {
    sql += " AND mov_ter = ?";
    valores.emplace_back(nit);
    metodo = "REPORTE-HCLIENTE";
    plantilla = "TALHCLIENTE";
  } else if (clase == Historial::Placa) {
    sql += " AND mov_placa = ?";
    valores.emplace_back(placa);
    metodo = "REPORTE-HPLACAS";
    plantilla = "TALHPLACA";
  }
  // The order's id must come first, because the loop starts a new heading whenever it changes;
  // sorting by date first would split an order into several blocks. The last column settles events
  // of the same day and hour.
  sql += " ORDER BY mov_id, lmov_fecha, lmov_hora, lmov_reg";
  common::ejecutarInforme(
      informeTaller(*this, metodo, plantilla),
      [&](common::ArchivoInforme& a) {
        data::Recordset rs;
        rs.open(conexion_, sql, valores);
        // Leaves before the |fechas| line is written, since that line may need the customer's name
        // from the first row. The zero is spelled as std::size_t because both returns of the
        // lambda must have the same type.
        if (rs.eof()) return std::size_t{0};
        common::RegistroInforme fechas;
        fechas.agregar("|fechas|").agregar(desde, 10).agregar("|").agregar(hasta, 10).agregar("|");
        // The first row can speak for the whole report, as the condition on mov_ter lets through a
        // single customer. The plate comes from the box instead.
        if (clase == Historial::Cliente)
          fechas.agregar(nit12(rs["mov_ter"].int64()), 12)
              .agregar("|")
              .agregar(rs["ter_nombre"].str(), 50)
              .agregar("|");
        else if (clase == Historial::Placa)
          fechas.agregar(placa, 20).agregar("|");
        a.escribir(fechas);
        std::size_t n = 0;
        // Stands for no order yet, so that the first row gets its heading.
        std::int64_t anterior = -1;
        for (; !rs.eof(); rs.moveNext(), ++n) {
          const std::int64_t orden = rs["mov_id"].int64();
          // Rows of orders 125, 125 and 126 give heading, detail, detail, heading, detail. The
          // count returned is then 3, as only details are counted.
          if (orden != anterior) {
            anterior = orden;
            a.escribir(common::RegistroInforme()
                           .agregar("|encabezado|")
                           .agregar(numeroSinCeros(orden, 12))
                           .agregar("|")
                           .agregar(nit12(rs["mov_ter"].int64()), 12)
                           .agregar("|")
                           .agregar(rs["ter_nombre"].str(), 50)
                           .agregar("|")
                           .agregar(rs["mov_placa"].str(), 20)
                           .agregar("|")
                           .agregar(rs["gru_nombre"].str(), 25)
                           .agregar("|")
                           .agregar(rs["mov_motivo"].str(), 10)
                           .agregar("|"));
          }
          // The helpers bring the hour to hh:mm, the event's code to its word and the comment to a
          // single run of text, so that a comment typed on several lines does not break the
          // record.
          a.escribir(common::RegistroInforme()
                         .agregar("|detalle|")
                         .agregar(rs["lmov_fecha"].str(), 10)
                         .agregar("|")
                         .agregar(horaMinutos(rs["lmov_hora"].str()), 5)
                         .agregar("|")
                         .agregar(claseEvento(rs["lmov_tipomov"].str()), 10)
                         .agregar("|")
                         .agregar(rs["ing_nombre"].str(), 30)
                         .agregar("|")
                         .agregar(comentarioInforme(rs["lmov_comenta"].str()), 200)
                         .agregar("|"));
        }
        return n;
      },
      [metodo](const data::DbError& e) { common::reportDbError(metodo, e); });
}

}  // namespace teskal::workshop
