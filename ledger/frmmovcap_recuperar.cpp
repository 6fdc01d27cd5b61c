// Resuming a capture never stored: its header and lines back into the form,
// under the same capture id, so further lines join it.
#include <string>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "common/text/formafec.h"
#include "ledger/frmmovcap.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"
#include "platform/records/mask.h"

namespace teskal::ledger {

using namespace forms;

namespace {

// The mask puts in only "$", commas and blanks around the figure, the same three characters
// montoDe drops, so a cell written with it reads back as the same amount.
constexpr const char* kMonto = "$$,$$$,$$$,$$$,$$9.99";

// A date as the connection hands it over, year first.
std::string fechaDe(const data::Field& campo, bool dma) {
  // Ten characters hold a full date such as 2024-03-27. FORMAFEC is applied only when the
  // session's date order is "DMA".
  records::Text<10> f(campo.str());
  if (dma) FORMAFEC(f);
  return f.trimmed();
}

// "$1,234.56" back to its amount.
Decimal montoDe(const std::string& celda) {
  // Blank cells and text that does not parse count as zero, so callers can pass any cell. The sign
  // is dropped and digits past the second decimal are cut, not rounded: 12.349 gives 12.34.
  std::string limpio;
  for (char ch : celda)
    if (ch != '$' && ch != ',' && ch != ' ') limpio += ch;
  return Decimal::parse(limpio).value_or(Decimal()).abs().truncate(2);
}

}  // namespace

// Works in a fixed order: header fields, then retomarCambio, then one grid row per captured line,
// with anterior_ and the totals brought up to date row by row. The header must match the company
// and the user as well as the id; the lines are then read by id alone, relying on that check. A
// database error ends the loading with a message and leaves in the form whatever was already
// filled.
void FRMMOVCAP::CARGAR_TEMPORALES() {
  const std::int64_t id = static_cast<std::int64_t>(lkSalidaTempabierto().id.value());
  const bool dma = linkageFormatoFec().orden.trimmed() == "DMA";
  Grid& g = grid("TABMOVCTB");
  try {
    data::Recordset cab(conexion_,
                        "SELECT tmp_modulo, tmp_comp, tmp_numero, tmp_fecha, tmp_mov_id, "
                        "tmp_mov_ano FROM tmp_cabeza "
                        "WHERE tmp_id = ? AND tmp_empresa = ? AND tmp_usuario = ?",
                        {id, linkageEmpresa().codigo.value(), linkageUsuario().usuario.trimmed()});
    if (cab.eof()) return;  // stored or removed meanwhile: a new, empty capture
    const std::string fecha = fechaDe(cab["tmp_fecha"], dma);
    // Text<5> pads the type with blanks so that it can equal the first five characters of a list
    // entry: "NC" is compared as "NC" plus three blanks.
    const std::string tipo = records::Text<5>(cab["tmp_comp"].str()).str();
    modulo_ = cab["tmp_modulo"].str();

    ComboBox& cbo = combo("CboCom");
    // When no entry matches, the selection stays as it was.
    for (int i = 0; i < cbo.listCount(); ++i)
      if (cbo.list(i).substr(0, 5) == tipo) {
        cbo.setListIndex(i);
        break;
      }
    text("TxtNum").setText(cab["tmp_numero"].str());
    fecha_ = fecha.substr(0, 4) + fecha.substr(5, 2) + fecha.substr(8, 2);
    text("TXTANO").setValue(std::stoi(fecha_.substr(0, 4)));
    text("TXTMES").setValue(std::stoi(fecha_.substr(4, 2)));
    text("TXTDIA").setValue(std::stoi(fecha_.substr(6, 2)));
    // Type, number and day are locked for new captures and changes alike; year and month are not
    // locked here.
    cbo.setEnabled(false);
    text("TxtNum").setEnabled(false);
    bloquearDia(true);
    text("TxtTmpId").setValue(id);
    // Must run before the lines are read: if the voucher is gone it zeroes tmp_id_ldet, which the
    // loop below copies into column 21.
    retomarCambio(id, static_cast<std::uint32_t>(cab["tmp_mov_id"].int64()),
                  static_cast<int>(cab["tmp_mov_ano"].int64()));

    // The flags of each line's account in the chart of the capture's year.
    data::Recordset rs(
        conexion_,
        "SELECT v.*, IFNULL(p.puc_ter, 0) AS puc_ter, IFNULL(p.puc_doc, 0) AS puc_doc, "
        "IFNULL(p.puc_bp, 0) AS puc_bp, IFNULL(p.puc_tipo_banco, 0) AS puc_tipo_banco, "
        "IFNULL(v.tmp_doc_fec, v.tmp_fecha) AS ldoc_vence, "
        "IFNULL(v.tmp_bco_fec, v.tmp_fecha) AS lbco_fec FROM vctb_tmpmov v "
        "LEFT JOIN mae_puc p ON p.empresa = v.tmp_empresa AND p.puc_ano = YEAR(v.tmp_fecha) "
        "AND p.puc_cod = RPAD(v.tmp_cta, 20, '0') WHERE v.tmp_id = ? ORDER BY v.tmp_id_det",
        {id});
    // The left join keeps a line whose account is not in that year's chart; its flags come as 0,
    // so its third party, document, base and bank cells stay blank.
    for (; !rs.eof(); rs.moveNext()) {
      // Row 0 holds the headings, so with only that row present the first line becomes row 1, and
      // column 0 shows the same number.
      const int fila = g.rows();
      g.setRows(fila + 1);
      const bool ter = rs["puc_ter"].decimal() == Decimal(1);
      const bool doc = rs["puc_doc"].decimal() == Decimal(1);
      const bool bp = rs["puc_bp"].decimal() == Decimal(1);
      const bool bco = rs["puc_tipo_banco"].decimal() == Decimal(1);
      g.setValue(fila, 0, Decimal(fila));
      g.setTextMatrix(fila, 1, rs["tmp_cta"].str());
      if (ter)
        g.setTextMatrix(fila, 2,
                        records::formatMask(rs["tmp_nit"].decimal(), "ZZ,ZZZ,ZZZ,ZZZ,ZZ9"));
      g.setTextMatrix(fila, 3, rs["tmp_suc"].str());
      g.setTextMatrix(fila, 4, rs["tmp_cen"].str());
      g.setTextMatrix(fila, 5, rs["tmp_proy"].str());
      if (doc) {
        g.setTextMatrix(fila, 6, rs["tmp_doc_tipdoc"].str());
        g.setTextMatrix(fila, 7, rs["tmp_doc_num"].str());
        // A line without a document date of its own shows the capture's date, through the IFNULL
        // in the query; the bank date works the same way.
        g.setTextMatrix(fila, 8, fechaDe(rs["ldoc_vence"], dma));
      }
      g.setTextMatrix(fila, 9, records::formatMask(rs["tmp_debito"].decimal(), kMonto));
      g.setTextMatrix(fila, 10, records::formatMask(rs["tmp_credito"].decimal(), kMonto));
      g.setTextMatrix(fila, 11, rs["tmp_comenta"].str());
      if (bp) {
        g.setTextMatrix(fila, 12, records::formatMask(rs["tmp_bas_base"].decimal(), kMonto));
        g.setTextMatrix(fila, 13, records::formatMask(rs["tmp_bas_por"].decimal(), "ZZ9.999"));
      }
      if (bco) {
        g.setTextMatrix(fila, 14, rs["tmp_bco_tipo"].str());
        g.setTextMatrix(fila, 15, rs["tmp_bco_num"].str());
        g.setTextMatrix(fila, 16, fechaDe(rs["lbco_fec"], dma));
      }
      // The chart's flags as stored: a bank kind 2 shows 2, and fills nothing.
      g.setValue(fila, 18, rs["puc_doc"].decimal());
      g.setValue(fila, 19, rs["puc_bp"].decimal());
      g.setValue(fila, 20, rs["puc_tipo_banco"].decimal());
      // The stored line this one stands for, or 0 for a line not yet in any voucher.
      g.setValue(fila, 21, rs["tmp_id_ldet"].decimal());
      g.setValue(fila, 17, rs["tmp_id_det"].decimal());
      // The edit menu offers the last line's values again, as after typing it.
      records::Digits<14> nit;
      nit = rs["tmp_nit"].decimal();
      anterior_.cuenta = records::Text<20>(rs["tmp_cta"].str()).trimmed();
      anterior_.tercero = static_cast<std::int64_t>(nit.value());
      anterior_.sucursal = rs["tmp_suc"].str();
      anterior_.centro = rs["tmp_cen"].str();
      anterior_.proyecto = rs["tmp_proy"].str();
      anterior_.concepto = rs["tmp_comenta"].str();
      const Decimal debito = rs["tmp_debito"].decimal();
      // A debit of 0.00 with a credit of 1,000.00 leaves 1,000.00 here; the side itself is not
      // kept.
      anterior_.valor = debito > Decimal() ? debito : rs["tmp_credito"].decimal();
      // Totalling after each row means that, if reading a later one fails, the labels already
      // cover the rows completed.
      CALCULA_TOTAL_COMP();
    }
  } catch (const data::DbError& e) {
    msgBox(data::errorMessage("Recupera Temporales", e), std::string(data::kErrorTitle),
           mb::kCritical);
  }
}

// A capture of a change goes on changing that voucher, its day fixed and its
// year and month typable as when it was opened for the change (saving
// refuses another year); when the voucher is gone meanwhile, its lines are
// new ones.
void FRMMOVCAP::retomarCambio(std::int64_t captura, std::uint32_t movId, int ano) {
  // Starts from "no stored voucher", so the early return and the missing voucher both leave the
  // form as a new capture.
  movId_ = 0;
  movAno_ = 0;
  if (movId == 0) return;
  bool existe = false;
  try {
    // The year picks the table, 2024 giving movctb_cab_2024, so the id has to be looked up
    // together with tmp_mov_ano.
    data::Recordset rs(conexion_,
                       data::substituteYear("SELECT id FROM movctb_cab_YYYY WHERE id = ? AND "
                                            "empresa = ?",
                                            ano),
                       {movId, linkageEmpresa().codigo.value()});
    existe = !rs.eof();
  } catch (const data::DbError&) {
    existe = false;  // no tables for that year: nothing stored to change
  }
  if (existe) {
    movId_ = movId;
    movAno_ = ano;
    return;
  }
  // Header and lines are cleared in one unit of work, so no line is left pointing at a stored line
  // of a voucher its header no longer names. An error here goes up to CARGAR_TEMPORALES, which
  // then loads no lines.
  data::runUnitOfWork(conexion_, [&](data::Transaction&) {
    conexion_.execute("UPDATE tmp_cabeza SET tmp_mov_id = 0, tmp_mov_ano = 0 WHERE tmp_id = ?",
                      {captura});
    conexion_.execute("UPDATE tmp_detalle SET tmp_id_ldet = 0 WHERE tmp_id = ?", {captura});
  });
}

// The names of the masters of the row clicked. A failed lookup shows the
// master as missing: nothing is written from these labels.
void FRMMOVCAP::MOSTRAR_DATOS_DETALLE() {
  const Grid& g = grid("TABMOVCTB");
  const int fila = g.row();
  // On the heading row, or while adicionando_ is set, the labels keep what they show.
  if (adicionando_ || fila <= 0) return;
  label("LblRow").setCaption(std::to_string(fila));
  const data::Value empresa = linkageEmpresa().codigo.value();

  // The chart stores codes filled with zeros to 20 characters, so "130505" is searched as "130505"
  // followed by fourteen zeros, matching the RPAD used when loading.
  std::string cuenta = records::Text<20>(g.textMatrix(fila, 1)).str();
  for (char& ch : cuenta)
    if (ch == ' ') ch = '0';
  const std::string ano = std::to_string(text("TXTANO").value().toInt64());
  // Only a four-digit year is carried into fecha_: 20240327 with 2025 typed becomes 20250327. The
  // account query uses the typed year in either case.
  if (ano.size() == 4) fecha_.replace(0, 4, ano);
  label("LblNomCta1")
      .setCaption(nombreDe("SELECT puc_nom FROM mae_puc WHERE empresa = ? AND puc_ano = ? AND "
                           "puc_cod = ?",
                           {empresa, ano, cuenta}, "** No Existe Cuenta **"));

  // montoDe serves here to drop the mask's commas and blanks: "900,123" gives 900123. A blank cell
  // gives zero, which clears the label without a query.
  const Decimal nit = montoDe(g.textMatrix(fila, 2));
  label("LblNomTer1")
      .setCaption(nit == Decimal() ? std::string()
                                   : nombreDe("SELECT TER_NOMBRE FROM vterceros WHERE TER_NIT = ?",
                                              {nit.toInt64()}, "** No Existe Tercero **"));
  // A table name cannot be a bound parameter, so it is joined into the SQL from this fixed list;
  // the code from the grid is bound.
  const struct {
    int columna;
    const char* etiqueta;
    const char* tabla;
    const char* faltante;
  } maestros[] = {{3, "LblNomSuc1", "mae_sucursales", "** No Existe Sucursal **"},
                  {4, "LblNomCen1", "mae_centros", "** No Existe Centro de Costos **"},
                  {5, "LblNomProy1", "mae_proyectos", "** No Existe Proyecto **"}};
  for (const auto& m : maestros) {
    const std::string cod = records::Text<5>(g.textMatrix(fila, m.columna)).trimmed();
    label(m.etiqueta)
        .setCaption(cod.empty() ? std::string()
                                : nombreDe(std::string("SELECT nombre FROM ") + m.tabla +
                                               " WHERE empresa = ? AND cod = ?",
                                           {empresa, cod}, m.faltante));
  }
}

// Returns the first column of the first row. No row and a database error both end in the caller's
// "missing" text, with no message box.
std::string FRMMOVCAP::nombreDe(const std::string& sql, std::initializer_list<data::Value> params,
                                const char* faltante) {
  try {
    data::Recordset rs(conexion_, sql, params);
    if (!rs.eof()) return rs[0].str();
  } catch (const data::DbError&) {
  }
  return faltante;
}

// Both totals, and the difference under the side that must grow to balance.
void FRMMOVCAP::CALCULA_TOTAL_COMP() {
  // Sums the grid's own cells, not the work tables, so it has to be called again after a change to
  // the rows.
  const Grid& g = grid("TABMOVCTB");
  Decimal debitos, creditos;
  for (int fila = 1; fila < g.rows(); ++fila) {
    debitos = debitos + montoDe(g.textMatrix(fila, 9));
    creditos = creditos + montoDe(g.textMatrix(fila, 10));
  }
  constexpr const char* kTotal = "zz,zzz,zzz,zzz,zz9.99";
  label("LblTDeb").setCaption(records::formatMask(debitos, kTotal));
  label("LblTCre").setCaption(records::formatMask(creditos, kTotal));
  const Decimal diferencia = debitos - creditos;
  // Debits of 1,500 against credits of 1,000 differ by 500, shown under credit with 0.00 under
  // debit. Equal totals show 0.00 on both sides.
  const bool faltaDebito = diferencia < Decimal();
  label("LblDifDeb")
      .setCaption(records::formatMask(faltaDebito ? diferencia.abs() : Decimal(), kTotal));
  label("LblDifCre")
      .setCaption(records::formatMask(faltaDebito ? Decimal() : diferencia.abs(), kTotal));
}

}  // namespace teskal::ledger
