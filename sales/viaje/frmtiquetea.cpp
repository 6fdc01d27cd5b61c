// The ticket dialog: its controls, its opening on a connection of its own,
// the legs' keys, the values grid worked out after every edit, the
// passenger looked up, and the ticket stored in one transaction.
#include "sales/viaje/frmtiquetea.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

namespace teskal::sales {

using namespace forms;
using common::primeros;

namespace {

// The constructor lays out the controls and wires the events; abrir then fills the two lists and
// the values grid over conexion_, which stays open until the form closes because the passenger
// lookup and the save use it too. Edits of the values grid run CALCULAR_TABLA_VALORES, which
// leaves its total in txtTotal, and the save reads the controls as they stand instead of summing
// again. The caller's answer is linkageAvTkt: abrir sets it to "N" and only a committed save turns
// it to "S". List entries carry their code behind a name of fixed width, so abrir and
// codigoElegido must agree on that layout.
constexpr int kTeclaInsertar = 45;
constexpr int kTeclaSuprimir = 46;
constexpr int kTeclaF7 = 118;

// Columns of the values grid.
enum Paquete {
  // Numbered from 0 in the order of kValores, so the two must change together: kLocal is 5 and
  // kIvaIncluido 10.
  kCodigo,
  kDescripcion,
  kBase,
  kPorcentaje,
  kExtranjera,
  kLocal,
  kIncluir,
  kIngresoTercero,
  kIva,
  kPorIva,
  kIvaIncluido
};

// The legs' columns have no enum; the methods below address them as 0 to 4 in this order.
constexpr forms::GridColumn kRutas[] = {
    {"Origen", 645}, {"Destino", 795}, {"Fecha", 1095}, {"Clase", 1200}, {"No. Vuelo", 1200}};

// Two headings read "Inc": column 6 is kIncluir, which keeps a row in the save, and column 10 is
// kIvaIncluido.
constexpr forms::GridColumn kValores[] = {{"Código", 1440},
                                          {"Descripción", 4005},
                                          {"Bs", 315},
                                          {"Porc (%)", 690, "#,##0.00"},
                                          {"Valor Mon. Extr", 1140},
                                          {"Valor Mon. Local", 1620, "#,##0.00"},
                                          {"Inc", 360},
                                          {"IT", 330},
                                          {"IVA", 390},
                                          {"% IVA", 780},
                                          {"Inc", 345}};

// Trailing blanks off the first `n` characters.
std::string recorte(const std::string& s, std::size_t n) {
  // For a text of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string
  // is erased. Leading blanks stay, which the passenger's id relies on.
  std::string r = primeros(s, n);
  r.erase(r.find_last_not_of(' ') + 1);
  return r;
}

// A cell's number as the dialog reads it: unsigned, cut to `decimales`.
Decimal celda(const Grid& g, int fila, int col, int decimales) {
  // The sign is dropped and the surplus decimals cut, not rounded: 12.345 read with two decimals
  // is 12.34.
  return g.value(fila, col).abs().truncate(decimales);
}

bool casillaMarcada(const Grid& g, int fila, int col) { return !g.value(fila, col).isZero(); }

}  // namespace

FRMTIQUETEA::FRMTIQUETEA() : Form("FrmTiqueteA") {
  setCaption("Formulario tiquetes");
  setSize(760, 560);
  setResizable(false);

  add<CommandButton>("CMD-SALVAR", {12, 8, 140, 30}).setCaption("Actualizar Tablas");

  add<Label>("CmStatic1", {12, 48, 200, 16}).setCaption("Proveedor");
  add<Label>("LBL-GDS", {12, 72, 70, 16}).setCaption("GDS");
  add<ComboBox>("Cbogds", {90, 70, 200, 21}).setStyle(ComboBox::Style::DropDownList);
  combo("Cbogds").setToolTip("Seleccione el GDS");
  add<Label>("LBL-PROV", {310, 72, 70, 16}).setCaption("Proveedor");
  add<ComboBox>("CboProv", {390, 70, 350, 21}).setStyle(ComboBox::Style::DropDownList);
  combo("CboProv").setToolTip(
      "Seleccione el proveedor del producto (Terceros con vínculo mandante)");

  add<Label>("CmStatic2", {12, 102, 200, 16}).setCaption("Tiquete");
  // The maximum lengths match the cuts SALVAR_DATOS makes when it stores these boxes, so a change
  // here needs the same change there.
  const struct {
    const char* etiqueta;
    const char* texto;
    const char* caja;
    const char* ayuda;
    int maximo;
    Rect lugar;
  } cajas[] = {
      {"LBL-SERIE", "Serie", "txttk-Serie", "Número de serie del tiquete", 5, {90, 124, 70, 21}},
      {"LBL-NUM", "Número", "txttk-numero", "Número de tiquete", 15, {240, 124, 140, 21}},
      {"LBL-RES", "Reserva", "txttk-reserva", "Número de reserva", 20, {460, 124, 140, 21}},
      {"LBL-FECRES", "Fecha Rsv", "txttk-fecres", "Fecha de la reserva", 10, {90, 152, 100, 21}},
      {"LBL-RES1", "Convenio", "txttk-convenio", "ID convenio", 50, {270, 152, 330, 21}},
      {"LBL-SERIE1", "ID #", "txttk-pasid", "ID Pasajero", 20, {90, 204, 140, 21}},
      {"LBL-PASAP", "Apellidos", "txttk-pasap", "Apellidos del pasajero", 100, {90, 232, 300, 21}},
      {"LBL-PASNO", "Nombres", "txttk-pasno", "Nombres del pasajero", 100, {470, 232, 270, 21}},
  };
  for (const auto& c : cajas) {
    // Each label is placed from its box: for the box at 90, 124 it starts at 12, 127 and ends at
    // 88, two short of the box.
    add<Label>(c.etiqueta, {c.lugar.left - 78, c.lugar.top + 3, 76, 16}).setCaption(c.texto);
    auto& t = add<TextBox>(c.caja, c.lugar);
    t.setToolTip(c.ayuda);
    t.setMaxLength(c.maximo);
  }
  text("txttk-fecres").setText("2024/04/08");
  add<Label>("LBL-PASAJERO", {12, 184, 200, 16}).setCaption("Pasajero");

  add<Label>("LBL-rutas", {12, 262, 200, 16}).setCaption("Rutas / Vuelos");
  auto& rutas = add<Grid>("tabruta", {12, 280, 728, 90});
  rutas.setToolTip("Rutas");
  common::cabecera::columnas(rutas, kRutas);
  // The column takes a date as year/month/day, ten characters, which is the length the save keeps.
  rutas.setColType(2, Grid::ColType::Date);
  rutas.setColFormat(2, "Short Date");
  rutas.setColEditMask(2, "9999/99/99");
  rutas.setEditable(true);

  add<Label>("CmStatic3", {12, 378, 200, 16}).setCaption("Valores");
  add<Label>("LBL-TRM", {480, 378, 110, 16}).setCaption("Tasa de cambio");
  auto& trm = add<TextBox>("txttk-trm", {600, 376, 140, 21});
  trm.setToolTip("Tasa de cambio si valores en moneda extranjera");
  trm.setNumeric("$$$,$$9.99");
  // The rate is stored with the ticket but enters none of the sums; the foreign column isn't
  // converted to the local one.
  trm.setValue(Decimal(1));
  auto& valores = add<Grid>("tabpaq", {12, 402, 728, 100});
  valores.setToolTip("Valores del paquete");
  common::cabecera::columnas(valores, kValores);
  for (int c : {kBase, kIncluir, kIvaIncluido}) valores.setColType(c, Grid::ColType::CheckBox);
  valores.setEditable(true);
  for (int c : {kCodigo, kDescripcion}) valores.setColEditable(c, false);
  // A box of the form that no procedure reads.
  add<TextBox>("txtid", {12, 510, 60, 21}).setText("0");
  add<Label>("CmStatic4", {480, 512, 110, 16}).setCaption("Total");
  // The total may be typed over and the save takes what the box holds, but the next edit in the
  // values grid works it out again.
  auto& total = add<TextBox>("txtTotal", {600, 510, 140, 21});
  total.setToolTip("Total sumatoria de valores");
  total.setNumeric("$$$,$$$,$$9.99");
  total.setValue(Decimal());

  on(Event::Opened, &FRMTIQUETEA::abrir);
  // Closing the form is what releases the connection, also when abrir gives up halfway and closes
  // it.
  on(Event::Closed, [this] { conexion_.close(); });
  on("CMD-SALVAR", Event::Click, &FRMTIQUETEA::SALVAR_DATOS);
  on("txttk-pasid", Event::Return, &FRMTIQUETEA::VALIDA_PASAJERO);
  on("tabruta", Event::KeyUp, &FRMTIQUETEA::teclaRuta);
  // The save reads the product code back from its cell, so edits of the code and its name are
  // refused here as well as by setColEditable.
  on("tabpaq", Event::BeforeEdit, [](EventArgs& a) {
    if (a.col == kCodigo || a.col == kDescripcion) a.cancel = true;
  });
  on("tabpaq", Event::AfterEdit, &FRMTIQUETEA::CALCULAR_TABLA_VALORES);
}

// The lists and the package's components; any failure closes the dialog,
// which then answers "N".
void FRMTIQUETEA::abrir() {
  // Set before anything can fail, so every early way out leaves the caller with "N".
  linkageAvTkt().grabado = "N";
  if (!common::abrirConexion(*this, conexion_)) return;
  // Names the step in the error report; it is moved on before each query so that the catch below
  // knows which one failed.
  const char* paso = "CARGAR-GDS";
  try {
    ComboBox& gds = combo("Cbogds");
    gds.clear();
    data::Recordset rs(conexion_, "SELECT id, nombre FROM ref_av_gds WHERE empresa = ? ORDER BY id",
                       {linkageEmpresa().codigo.value()});
    char codigo[24];
    for (; !rs.eof(); rs.moveNext()) {
      // Two digits at all times, so id 2 becomes "02"; codigoElegido reads exactly two for this
      // list.
      std::snprintf(codigo, sizeof codigo, "%02lld",
                    static_cast<long long>(rs["id"].int64() % 100));
      // The name is padded to 100 places so that the code starts at offset 100. The same text is
      // both what the list shows and the code selectedCode gives back.
      const std::string item = common::relleno(rs["nombre"].str(), 100) + codigo;
      gds.addNamed(item, item);
    }

    paso = "CARGAR-PROVEEDORES";
    ComboBox& prov = combo("CboProv");
    prov.clear();
    rs.open(conexion_,
            "SELECT v.TER_NOMBRE, v.TER_NIT FROM vtercerosvinc v WHERE v.tvinc_vincid = 25 "
            "ORDER BY v.TER_NOMBRE, v.TER_NIT");
    for (; !rs.eof(); rs.moveNext()) {
      // Eighteen digits with leading zeros, the width SALVAR_DATOS asks for: 900333444 becomes
      // 000000000900333444.
      std::snprintf(codigo, sizeof codigo, "%018lld",
                    static_cast<long long>(rs["TER_NIT"].int64()));
      const std::string item = common::relleno(rs["TER_NOMBRE"].str(), 100) + codigo;
      prov.addNamed(item, item);
    }

    paso = "CARGAR-PAQUETE";
    Grid& g = grid("tabpaq");
    // Only the header row is left. A product without components ends here with an empty grid,
    // which the loops from row 1 simply pass over.
    g.setRows(1);
    // The LEFT JOIN keeps a component whose VAT code has no row in mae_iva, with 0 as its rate; a
    // component without a product row is left out by the inner join.
    rs.open(conexion_,
            "SELECT mq.paq_paq, mp.art_nombre, mq.paq_bs, mq.paq_porc, mp.art_ing_ter, "
            "mp.art_iva, IFNULL(mi.por, 0) AS porc, mp.art_inc_iva FROM mae_productos_paq mq "
            "JOIN mae_productos mp ON mq.empresa = mp.empresa AND mq.paq_paq = mp.art_codigo "
            "LEFT JOIN mae_iva mi ON mp.empresa = mi.empresa AND mp.art_iva = mi.cod WHERE "
            "mq.paq_cod = ? AND mq.empresa = ? ORDER BY mq.paq_row, mq.paq_paq",
            {linkageAvForma().producto.trimmed(), linkageEmpresa().codigo.value()});
    for (; !rs.eof(); rs.moveNext()) {
      // The row count before growing is the index of the new row: 1 when there is just the header.
      const int f = g.rows();
      g.setRows(f + 1);
      g.setTextMatrix(f, kCodigo, rs["paq_paq"].str());
      g.setTextMatrix(f, kDescripcion, rs["art_nombre"].str());
      g.setTextMatrix(f, kBase, rs["paq_bs"].int64() == 1 ? "1" : "0");
      g.setValue(f, kPorcentaje, rs["paq_porc"].decimal());
      // Percentage rows also start at 0, since nothing is worked out until the first edit.
      g.setValue(f, kLocal, Decimal());
      g.setTextMatrix(f, kIncluir, "0");
      g.setTextMatrix(f, kIngresoTercero, std::to_string(rs["art_ing_ter"].int64() % 10));
      g.setTextMatrix(f, kIva, rs["art_iva"].str());
      g.setValue(f, kPorIva, rs["porc"].decimal().abs().truncate(2));
      g.setTextMatrix(f, kIvaIncluido, rs["art_inc_iva"].int64() == 1 ? "1" : "0");
    }
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
    close();
  }
}

// Pass 1 sums the base rows, pass 2 gives each percentage row its share of
// that sum (half up in hundredths), pass 3 the total. A row that is both a
// base and a percentage counts as a percentage row only: its own computed
// value never feeds the base it is computed from.
void FRMTIQUETEA::CALCULAR_TABLA_VALORES() {
  Grid& g = grid("tabpaq");
  Decimal base;
  // Each ticked row adds the value it holds before this run, a percentage row included. With
  // 500000 and a ticked 19 % fee holding 95000 the base is 595000 and the fee becomes 113050; the
  // next run starts from 613050 and gives 116479.50.
  for (int f = 1; f < g.rows(); ++f)
    if (casillaMarcada(g, f, kBase)) base += celda(g, f, kLocal, 2);
  for (int f = 1; f < g.rows(); ++f) {
    const Decimal porcentaje = celda(g, f, kPorcentaje, 2);
    // Two factors of two decimals fit exactly in four, so the only rounding is in the division:
    // 1.00 at 0.50 % is 0.5000, then 0.005, stored as 0.01. A row with percentage 0 keeps the
    // value typed in it.
    if (!porcentaje.isZero()) g.setValue(f, kLocal, base.mul(porcentaje, 4).div(Decimal(100), 2));
  }
  Decimal total;
  // All rows count here, whether or not their kIncluir box is ticked.
  for (int f = 1; f < g.rows(); ++f) total += celda(g, f, kLocal, 2);
  text("txtTotal").setValue(total);
}

std::string FRMTIQUETEA::textoRuta() const {
  const Grid& g = grid("tabruta");
  std::string ruta;
  for (int f = 1; f < g.rows(); ++f) {
    ruta += recorte(g.textMatrix(f, 0), 5);
    // Just the last leg gives its destination, because each leg normally starts where the one
    // before ended: BOG-MIA, MIA-MAD and MAD-BCN read BOGMIAMADBCN. With no legs the text is
    // empty.
    if (f == g.rows() - 1) ruta += recorte(g.textMatrix(f, 1), 5);
  }
  return ruta.substr(0, 25);
}

// Insert adds a leg starting where the last one ended, Delete takes the
// current leg off (the header row stays), F7 looks an airport up.
void FRMTIQUETEA::teclaRuta(EventArgs& a) {
  Grid& g = grid("tabruta");
  switch (a.keyCode) {
    case kTeclaInsertar:
      g.setRows(g.rows() + 1);
      // More than two rows means there is a leg above the new one; for the first leg the row above
      // is the header, whose text must not be copied.
      if (g.rows() > 2) g.setTextMatrix(g.rows() - 1, 0, g.textMatrix(g.rows() - 2, 1));
      break;
    case kTeclaSuprimir:
      if (g.row() > 0 && g.row() < g.rows()) g.removeRow(g.row());
      break;
    case kTeclaF7:
      // Only origin and destination hold airports, and row 0 is the header.
      if ((g.col() == 0 || g.col() == 1) && g.row() > 0) buscarAeropuerto();
      break;
    default:
      break;
  }
}

// The airport's code as the search leaves it: a cancelled search leaves it
// blank, and so the cell.
void FRMTIQUETEA::buscarAeropuerto() {
  Grid& g = grid("tabruta");
  // The cell is noted before the search opens, so the code goes back to where F7 was pressed.
  const int fila = g.row(), col = g.col();
  seekformEntrada().tipo = "AEROP";
  seekformEntrada().ano = 0u;
  lkTextoCadena().texto = "";
  auto& salida = seekformSalida();
  // Cleared so that a cancelled search can't hand back the code of an earlier one.
  salida.clear();
  if (!common::callForm(*this, "SEEKFORM", "SEEKFORM.dll")) return;
  // The cell takes up to 20 characters, but the route text and the stored leg use the first five:
  // LEMD-BARAJAS counts there as LEMD-.
  g.setTextMatrix(fila, col, recorte(salida.codigo.str(), 20));
}

// A known passenger's names, found by the id as the save stores it (its
// leading blanks kept); an unknown id leaves them as typed.
void FRMTIQUETEA::VALIDA_PASAJERO() {
  try {
    data::Recordset rs(conexion_, "SELECT pas_ap, pas_no FROM av_mae_pasajeros WHERE id = ?",
                       {recorte(text("txttk-pasid").text(), 20)});
    if (rs.eof()) return;
    text("txttk-pasap").setText(rs["pas_ap"].str());
    text("txttk-pasno").setText(rs["pas_no"].str());
  } catch (const data::DbError& e) {
    common::reportDbError("VALIDA-PASAJERO", e);
  }
}

unsigned long long FRMTIQUETEA::codigoElegido(const char* lista, std::size_t ancho) const {
  // With nothing chosen the code is shorter than the offset, and substr would throw; the padding
  // turns that case into blanks, which read as 0.
  const std::string t = common::relleno(combo(lista).selectedCode(), 100 + ancho);
  unsigned long long n = 0;
  // Anything that isn't a digit counts as 0, so "02" gives 2 and blanks give 0. Eighteen digits
  // fit in 64 bits.
  for (char c : t.substr(100, ancho)) n = n * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
  return n;
}

// SALVAR-DATOS: the passenger (added, or its names refreshed), the header,
// the legs with an origin and the values kept, all or nothing; the answer
// only once it is committed. A failure keeps the dialog open.
void FRMTIQUETEA::SALVAR_DATOS() {
  const std::string pasid = recorte(text("txttk-pasid").text(), 20);
  const std::string apellidos = recorte(text("txttk-pasap").text(), 100);
  const std::string nombres = recorte(text("txttk-pasno").text(), 100);
  const unsigned long long proveedor = codigoElegido("CboProv", 18);
  const Decimal total = text("txtTotal").value().abs().truncate(2);
  const Grid& rutas = grid("tabruta");
  const Grid& valores = grid("tabpaq");
  const forms::Date reserva = forms::Date::parse(text("txttk-fecres").text());
  // Declared outside the transaction's function, as is id, because the catch and the answer need
  // them after it has ended.
  std::string paso = "SALVAR-DATOS";
  std::uint64_t id = 0;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      paso = "av_mae_pasajeros";
      // The two branches store the surnames differently: a new passenger keeps leading blanks ("
      // Pérez"), while an existing one is updated with both sides trimmed ("  Gómez Ruiz" becomes
      // "Gómez Ruiz").
      conexion_.execute(
          "INSERT INTO av_mae_pasajeros (id, pas_ap, pas_no) VALUES (?, ?, ?) ON DUPLICATE KEY "
          "UPDATE pas_ap = ?, pas_no = ?",
          {pasid, apellidos, nombres, common::recortar(apellidos), nombres});
      paso = "tmp_tkt_cab";
      // An invalid reservation date is stored as an empty text and doesn't stop the save.
      conexion_.execute(
          "INSERT INTO tmp_tkt_cab (tmp_tkt_gds, tmp_tkt_prov, tmp_tkt_serie, tmp_tkt_num, "
          "tmp_tkt_res, tmp_tkt_resfec, tmp_tkt_conv, tmp_tkt_pasid, tmp_tkt_pasap, "
          "tmp_tkt_pasno, tmp_tkt_ruta, tmp_tkt_total, tmp_tkt_trm) VALUES (?, ?, ?, ?, ?, ?, ?, "
          "?, ?, ?, ?, ?, ?)",
          {codigoElegido("Cbogds", 2), proveedor, recorte(text("txttk-Serie").text(), 5),
           recorte(text("txttk-numero").text(), 15), recorte(text("txttk-reserva").text(), 20),
           reserva.valid() ? reserva.text() : std::string(),
           recorte(text("txttk-convenio").text(), 50), pasid, apellidos, nombres, textoRuta(),
           total, text("txttk-trm").value().abs().truncate(2)});
      // Read right after the header's insert, before another insert on this connection can replace
      // it; the legs and values hang from this id.
      id = conexion_.lastIdentity();
      paso = "tmp_tkt_ruta";
      for (int f = 1; f < rutas.rows(); ++f) {
        // A leg without origin isn't stored, though textoRuta still uses its destination if it is
        // the last: BOG-MIA followed by a blank origin to MAD stores one leg and the text BOGMAD.
        if (common::enBlanco(primeros(rutas.textMatrix(f, 0), 5))) continue;
        conexion_.execute(
            "INSERT INTO tmp_tkt_ruta (tmp_tkt_id, tmp_tkt_origen, tmp_tkt_destino, "
            "tmp_tkt_fecha, tmp_tkt_clase, tmp_tkt_vuelo) VALUES (?, ?, ?, ?, ?, ?)",
            {id, recorte(rutas.textMatrix(f, 0), 5), recorte(rutas.textMatrix(f, 1), 5),
             primeros(rutas.textMatrix(f, 2), 10), recorte(rutas.textMatrix(f, 3), 2),
             recorte(rutas.textMatrix(f, 4), 10)});
      }
      paso = "tmp_tkt_det";
      for (int f = 1; f < valores.rows(); ++f) {
        const Decimal local = celda(valores, f, kLocal, 2);
        // A row is kept for its value or for its kIncluir box, so a ticked tax of 0 is stored with
        // 0.00.
        if (local.isZero() && !casillaMarcada(valores, f, kIncluir)) continue;
        conexion_.execute(
            "INSERT INTO tmp_tkt_det (tmp_tkt_id, tmp_tkt_cod, tmp_tkt_bas, tmp_tkt_porc, "
            "tmp_tkt_val, tmp_tkt_it, tmp_tkt_civa, tmp_tkt_piva, tmp_tkt_iiva, tmp_tkt_us) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {id, recorte(valores.textMatrix(f, kCodigo), 20),
             casillaMarcada(valores, f, kBase) ? 1 : 0, celda(valores, f, kPorcentaje, 3), local,
             celda(valores, f, kIngresoTercero, 0).toInt64() % 10,
             primeros(valores.textMatrix(f, kIva), 2), celda(valores, f, kPorIva, 2),
             casillaMarcada(valores, f, kIvaIncluido) ? 1 : 0, celda(valores, f, kExtranjera, 2)});
      }
    });
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
    // Leaves before the answer is touched, so it still says "N" and the clerk can correct the data
    // and save again.
    return;
  }
  LINKAGE_AV_TKT_T& r = linkageAvTkt();
  r.idTiquete = id;
  r.nitProveedor = proveedor;
  // The answer carries the total in hundredths, without decimals: 1190.00 goes out as 119000.
  r.total = total.mul(Decimal(100), 0);
  r.grabado = "S";
  close();
}

}  // namespace teskal::sales
