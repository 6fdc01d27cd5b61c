// FRMCUOTAS: the form, its listing and the hand-over to the cash receipt.
#include "lookups/duesview/frmcuotas.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/session/version_programa.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"
#include "platform/records/mask.h"

namespace teskal::duesview {

using namespace forms;

namespace {

// Lists the open credit documents of one account and third party, lets the user mark what to pay,
// and leaves the marked rows in a work table for the caller. Opening the form connects and fills
// the grid from the balance query, with one stored procedure call per document for its instalment;
// closing it writes the marks and answers "S". The grid is the only store between the two, so the
// save reads back what the cells hold. Both ends share one connection, which must still be open
// when the save runs.
constexpr const char* kMonto = "$$$,$$$,$$$,$$9.99";

// A server warning (code word 1) and a missing table end the procedure
// without a message.
constexpr common::DbErrorReport kInforme{.passOverCode1 = true, .silentMissingTable = true};

// The balances by control document of one account and third party: the
// posted lines of the cut-off year's tables and the lines of every capture
// not saved yet, up to December 31 of that year, merged per document. The
// branches are added (UNION ALL): two branches that happen to give the same
// row are two amounts, never one. The due date is the instalment's; the days
// overdue count to the cut-off date. PROPH stands for the year's
// property-unit table where the company keeps one.
constexpr const char* kSaldos = R"(
SELECT u.lmov_cta, u.puc_nat, MAX(u.ldoc_fecemi) AS ldoc_fecemi, u.lmov_ter,
       MAX(u.cod_suc) AS cod_suc, MAX(u.cod_cen) AS cod_cen, MAX(u.cod_proy) AS cod_proy,
       MAX(u.unidad) AS phdet_cod, u.ldoc_tipdoc, u.ldoc_num,
       Teskalfvencuota(?, u.ldoc_tipdoc, u.ldoc_num) AS ldoc_vence, SUM(u.saldo) AS saldo,
       IFNULL(DATEDIFF(?, Teskalfvencuota(?, u.ldoc_tipdoc, u.ldoc_num)), 0) AS diasv
  FROM (SELECT d.lmov_cta, p.puc_nat, MIN(o.ldoc_fecemi) AS ldoc_fecemi, d.lmov_ter,
               IF(p.puc_suc = 1, d.lmov_suc, '') AS cod_suc,
               IF(p.puc_cen = 1, d.lmov_cen, '') AS cod_cen,
               IF(p.puc_proy = 1, d.lmov_proy, '') AS cod_proy, PROPH_COD AS unidad,
               IFNULL(o.ldoc_tipdoc, '') AS ldoc_tipdoc, IFNULL(o.ldoc_num, '') AS ldoc_num,
               SUM(IF(p.puc_nat = 'Deb', d.lmov_debito - d.lmov_credito,
                      d.lmov_credito - d.lmov_debito)) AS saldo
          FROM movctb_cab_YYYY c
          JOIN movctb_det_YYYY d ON d.mov_id = c.id
          LEFT JOIN movctb_doc_YYYY o ON o.lmov_id = d.lmov_id PROPH_JOIN
          JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = ?
                        AND p.puc_cod = RPAD(d.lmov_cta, 20, '0')
         WHERE c.empresa = ? AND c.mov_fec <= ? AND d.lmov_cta = ? AND d.lmov_ter = ?
           AND c.mov_estado = 'Activo'
         GROUP BY d.lmov_cta, p.puc_nat, d.lmov_ter, IF(p.puc_suc = 1, d.lmov_suc, ''),
                  IF(p.puc_cen = 1, d.lmov_cen, ''), IF(p.puc_proy = 1, d.lmov_proy, ''),
                  PROPH_COD, IFNULL(o.ldoc_tipdoc, ''), IFNULL(o.ldoc_num, '')
        HAVING SUM(IF(p.puc_nat = 'Deb', d.lmov_debito - d.lmov_credito,
                      d.lmov_credito - d.lmov_debito)) <> 0
        UNION ALL
        SELECT t.tmp_cta, p.puc_nat, MAX(k.tmp_fecha), t.tmp_nit,
               IF(p.puc_suc = 1, t.tmp_suc, ''), IF(p.puc_cen = 1, t.tmp_cen, ''),
               IF(p.puc_proy = 1, t.tmp_proy, ''), t.tmp_proy, t.tmp_doc_tipdoc, t.tmp_doc_num,
               SUM(IF(p.puc_nat = 'Deb', t.tmp_debito - t.tmp_credito,
                      t.tmp_credito - t.tmp_debito))
          FROM tmp_cabeza k
          JOIN tmp_detalle t ON t.tmp_id = k.tmp_id
          LEFT JOIN mae_puc p ON p.empresa = k.tmp_empresa AND p.puc_ano = YEAR(k.tmp_fecha)
                             AND p.puc_cod = RPAD(t.tmp_cta, 20, '0')
         WHERE k.tmp_empresa = ? AND k.tmp_fecha <= ? AND t.tmp_cta = ? AND t.tmp_nit = ?
         GROUP BY t.tmp_cta, p.puc_nat, t.tmp_nit, IF(p.puc_suc = 1, t.tmp_suc, ''),
                  IF(p.puc_cen = 1, t.tmp_cen, ''), IF(p.puc_proy = 1, t.tmp_proy, ''),
                  t.tmp_proy, t.tmp_doc_tipdoc, t.tmp_doc_num
        HAVING SUM(IF(p.puc_nat = 'Deb', t.tmp_debito - t.tmp_credito,
                      t.tmp_credito - t.tmp_debito)) <> 0) u
 GROUP BY u.lmov_cta, u.puc_nat, u.lmov_ter, u.ldoc_tipdoc, u.ldoc_num
HAVING SUM(u.saldo) <> 0
 ORDER BY u.lmov_cta, u.lmov_ter, u.ldoc_tipdoc, u.ldoc_num)";

// Replaces every occurrence of the mark in place. PROPH_COD, for one, stands both in the select
// list and in the GROUP BY, and the two must stay equal.
void reemplazar(std::string& sql, std::string_view marca, std::string_view por) {
  // The search resumes after the inserted text, so a replacement that contained its own mark would
  // not loop forever; an empty one resumes at the same position.
  for (std::size_t i = sql.find(marca); i != std::string::npos; i = sql.find(marca, i + por.size()))
    sql.replace(i, marca.size(), por);
}

using common::cortar;

// "yyyy-mm-dd" of a yyyymmdd number.
std::string fechaSql(long long aaaammdd) {
  // Keeps the last eight digits and pads with zeros on the left, so the cuts below find their
  // positions even for small numbers: 20240315 gives "2024-03-15" and 0 gives "0000-00-00".
  std::string d = std::to_string(aaaammdd % 100000000);
  d.insert(0, 8 - d.size(), '0');
  return d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2);
}

}  // namespace

// Simple interest on a 360-day year, in whole pesos, with the rate as a percentage. The cut after
// each step is part of the result, so reordering the operations can change it. For 1,000,000 at
// 24.5 over 30 days: the fraction is 245 thousandths, a year gives 245,000, a day 680.55555,
// thirty days 20,416.66650, cut to 20,416.66 and rounded to 20,417. The signs of capital and rate
// are dropped.
Decimal interesMora(const Decimal& capital, const Decimal& tasa, long long dias) {
  const auto unidades = [](const Decimal& d, int escala) {
    const long long veces = escala == 3 ? 1000 : 100;
    return static_cast<__int128>(d.abs().truncate(escala).mul(Decimal(veces), 0).toInt64());
  };
  // The rate arrives in thousandths of a percent; dividing by 100 turns 24500 (24.5 %) into 245.
  // Digits past the first decimal of the percentage fall away here, so 24.56 also counts as 245.
  const __int128 fraccion = unidades(tasa, 3) / 100;   // thousandths of one
  const __int128 p = unidades(capital, 2) * fraccion;  // 5 decimals, exact
  const __int128 q = p / 360;                          // cut to 5 decimals
  // The day count keeps its last six digits. With large capitals this product can pass 64 bits,
  // hence the 128-bit integers.
  const __int128 r = q * (dias % 1000000);             // 5 decimals, exact
  const __int128 centavos = r / 1000;                  // cut to 2 decimals
  // Adding 50 cents before the integer division rounds half a peso upwards: 2,041,666 cents become
  // 20,417 and 2,041,649 become 20,416.
  return Decimal(static_cast<long long>((centavos + 50) / 100));
}

FRMCUOTAS::FRMCUOTAS() : Form("FRMCUOTAS") {
  setCaption("Saldo cuotas créditos otorgados");
  setSize(1000, 470);
  setResizable(false);

  auto& marco = add<Shape>("CmShape1", {8, 8, 984, 52});
  marco.setBorderColor(0x7F9DB9);
  add<Label>("lblversion", {860, 12, 120, 17}).setCaption(common::kVersionPrograma);
  auto& cuenta = add<Label>("LblCuenta", {18, 16, 380, 18});
  cuenta.setCaption("Cuenta  ");
  cuenta.setFontBold(true);
  auto& tercero = add<Label>("LblTercero", {18, 36, 380, 18});
  tercero.setCaption("Tercero");
  tercero.setFontBold(true);
  add<TextBox>("CmText1", {420, 16, 1, 1}).setVisible(false);

  auto& g = add<Grid>("TABDOC", {8, 68, 984, 300});
  g.setCols(col::kCount);
  // Row 0 holds the headings, so an empty listing has one row and documents start at row 1; the
  // loops over the grid count on this.
  g.setRows(1);
  g.setEditable(true);
  // The entries go by position and must follow the order of the col:: constants. An entry too many
  // does not compile, but one too few does, and leaves its column with null texts.
  const struct {
    const char* titulo;
    int ancho;
    const char* formato;
    Align alineacion;
  } columnas[col::kCount] = {
      {"Tipo Doc", 855, "#", Align::Left},
      {"Número Documento", 1575, "#,###", Align::Left},
      {"Fecha Docum", 1200, "Short Date", Align::Left},
      {"Fecha Vence", 1200, "Short Date", Align::Left},
      {"Suc", 600, "#,###", Align::Left},
      {"Cen C", 600, "#,###", Align::Left},
      {"Proy", 600, "#,###", Align::Left},
      {"Saldo Documento", 1500, "#,###.##", Align::Right},
      {"Dias Venc", 870, "#,###", Align::Right},
      {"Sel", 315, "", Align::Center},
      {"Nat", 465, "", Align::Left},
      {"Capital", 1200, "#,###", Align::Right},
      {"Int Corrientes", 1200, "#,###", Align::Right},
      {"A Pagar Cuota", 1200, "#,###", Align::Right},
      {"Int Mora", 960, "#,###", Align::Right},
  };
  for (int c = 0; c < col::kCount; ++c) {
    g.setHeader(c, columnas[c].titulo);
    g.setColWidth(c, columnas[c].ancho);
    g.setColFormat(c, columnas[c].formato);
    g.setColAlignment(c, columnas[c].alineacion);
  }
  g.setColType(col::kSel, Grid::ColType::CheckBox);

  // The two computed boxes carry no caption of their own.
  const auto caja = [this](const char* rotulo, const char* texto, const char* nombre,
                           const char* picture, Rect r) {
    // The label ends 5 units before its box: for TxtTotal at left 180 it starts at 10 and is 165
    // wide. A null name means no label at all.
    if (rotulo) add<Label>(rotulo, {r.left - 170, r.top + 3, 165, 18}).setCaption(texto);
    auto& t = add<TextBox>(nombre, r);
    t.setNumeric(picture);
    t.setAlignment(Align::Right);
    t.setValue(Decimal());
  };
  caja("CmStatic1", "Valor a Pagar", "TxtTotal", kMonto, {180, 380, 160, 22});
  caja("lblTasa", "Tasa interés por mora", "TxtTasa", "ZZ9.999", {180, 410, 80, 22});
  caja(nullptr, "", "TxtTotal2", kMonto, {560, 380, 160, 22});
  // The amounts' picture, and a sign after it: the difference keeps its sign.
  caja(nullptr, "", "TxtDife", "$$$,$$$,$$$,$$9.99-", {560, 410, 160, 22});

  on(Event::Opened, &FRMCUOTAS::abrir);
  on(Event::Closed, &FRMCUOTAS::cerrar);
  on("TABDOC", Event::BeforeEdit, &FRMCUOTAS::antesEditar);
  on("TABDOC", Event::AfterEdit, &FRMCUOTAS::despuesEditar);
  on("TxtTotal", Event::Return, &FRMCUOTAS::distribuir);
}

// Runs on the Opened event. When the connection fails it returns before the listing, so the grid
// keeps only its headings, and the close that follows finds no open connection and saves nothing.
void FRMCUOTAS::abrir() {
  const auto& emp = linkageEmpresa();
  setCaption(records::Text<11>(label("lblversion").caption()).str() +
             "- Saldo de cuentas por documento de control - " + emp.nombre.str() + emp.texto.str());
  // Must be zero before the listing, which takes a rate from the instalments only while this is
  // still zero.
  tasa_ = Decimal();
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    common::reportDbError(kInforme, "Conecta al Servidor", e);
    return;
  }
  MOSTRAR_DOCUMENTOS();
  const auto& e = duesviewEntrada();
  const std::string cuenta = e.cuenta.str();
  // The account is cut at its first blank; without one, find gives npos and substr keeps the whole
  // text.
  label("LblCuenta").setCaption("Cuenta : " + cuenta.substr(0, cuenta.find(' ')));
  label("LblTercero")
      .setCaption("Tercero : " +
                  records::formatMask(Decimal(static_cast<long long>(e.tercero.value())),
                                      "ZZ,ZZZ,ZZZ,ZZZ,ZZ9"));
  setFocus(&grid("TABDOC"));
}

void FRMCUOTAS::MOSTRAR_DOCUMENTOS() {
  auto& g = grid("TABDOC");
  g.setRows(1);
  const auto& e = duesviewEntrada();
  const auto& emp = linkageEmpresa();
  const long long empresa = static_cast<long long>(emp.codigo.value());
  const long long corte = static_cast<long long>(e.fecha.value());
  // The year of the cut-off date picks the tables and the chart of accounts: 20240315 / 10000 =
  // 2024.
  const int ano = static_cast<int>(corte / 10000);
  const std::string cuenta = e.cuenta.str().substr(0, e.cuenta.str().find(' '));
  const long long tercero = static_cast<long long>(e.tercero.value());
  const bool propiedad = emp.tipo.str() == records::Text<20>("PropiedadH").str();
  // Names the step in progress, for the message if a database call fails.
  const char* paso = "MOSTRAR-DOCUMENTOS";
  try {
    // The property-unit table of a year exists only where units are kept.
    std::string sql = kSaldos;
    const bool conUnidades = common::hayTablas(conexion_, ano, {"proph_det_"});
    // Both marks are resolved before substituteYear runs, since the join put in here carries a
    // YYYY of its own. Without the unit table the code becomes an empty literal and the alias h is
    // not used.
    reemplazar(sql, "PROPH_JOIN",
               conUnidades ? "LEFT JOIN proph_det_YYYY h ON h.lmov_id = d.lmov_id" : "");
    reemplazar(sql, "PROPH_COD", conUnidades ? "IFNULL(h.phdet_cod, '')" : "''");
    const std::string finAno = std::to_string(ano) + "-12-31";
    // The values follow the question marks from top to bottom: three for the outer select, five
    // for the posted lines, four for the captures. The cut-off date serves only the days overdue;
    // both branches are limited by finAno, so movements after the cut-off but within the year
    // still count in the balance.
    data::Recordset rs(conexion_, data::substituteYear(sql, ano),
                       {empresa, fechaSql(corte), empresa, ano, empresa, finAno, cuenta, tercero,
                        empresa, finAno, cuenta, tercero});
    for (; !rs.eof(); rs.moveNext()) {
      paso = "Lectura Campos";
      const std::string numero = cortar(rs["ldoc_num"].str(), 18);
      std::string proyecto = cortar(rs["cod_proy"].str(), 10);
      // For a company of this type the project column shows the property unit instead, and the
      // save passes it on as the project.
      if (propiedad) proyecto = cortar(rs["phdet_cod"].str(), 10);
      const Decimal saldo = rs["saldo"].decimal().truncate(2);
      Decimal capital, corriente;
      paso = "Consulta Cuota";
      data::Recordset cuota(conexion_, "CALL sp_consulta_cuotascredito(?, ?, ?, ?)",
                            {empresa, numero, tercero, saldo});
      // A document without an instalment is still listed, with capital and current interest at
      // zero.
      if (!cuota.eof()) {
        capital = cuota["reg_capital"].decimal().truncate(2);
        corriente = cuota["reg_intereses"].decimal().truncate(2);
        // One rate serves the whole form: the first that is not zero, in listing order. Rates of
        // later documents are ignored.
        if (tasa_.isZero()) tasa_ = cuota["reg_tasamora"].decimal().truncate(3);
      }
      cuota.close();
      // The row is added only once the instalment has been read, so a failure in that call leaves
      // no half-filled row. The old row count is the new row's index: with headings alone, rows()
      // is 1 and the first document goes to row 1.
      const int r = g.rows();
      g.setRows(r + 1);
      g.setTextMatrix(r, col::kTipo, cortar(rs["ldoc_tipdoc"].str(), 5));
      g.setTextMatrix(r, col::kNumero, numero);
      g.setTextMatrix(r, col::kFecha, cortar(rs["ldoc_fecemi"].str(), 10));
      g.setTextMatrix(r, col::kVence, cortar(rs["ldoc_vence"].str(), 10));
      g.setTextMatrix(r, col::kSuc, cortar(rs["cod_suc"].str(), 5));
      g.setTextMatrix(r, col::kCen, cortar(rs["cod_cen"].str(), 5));
      g.setTextMatrix(r, col::kProy, proyecto);
      g.setValue(r, col::kSaldo, saldo);
      g.setValue(r, col::kDias, Decimal(rs["diasv"].int64()));
      g.setValue(r, col::kSel, Decimal());
      g.setTextMatrix(r, col::kNat, cortar(rs["puc_nat"].str(), 3));
      g.setValue(r, col::kCapital, capital);
      g.setValue(r, col::kCorriente, corriente);
      g.setValue(r, col::kAPagar, Decimal());
      g.setValue(r, col::kMora, Decimal());
    }
  } catch (const data::DbError& e) {
    // The listing ends where it failed, with the rows it had and the rate
    // box as it was. A year without its tables is refused to the session as
    // a right it lacks; it says nothing either.
    if (!common::faltaTablaDelAno(e, ano, {"movctb_cab_", "movctb_det_", "movctb_doc_"}))
      common::reportDbError(kInforme, paso, e);
    return;
  }
  text("TxtTasa").setValue(tasa_.abs());
}

void FRMCUOTAS::cerrar() {
  // Saves before closing, as the save uses this same connection.
  if (conexion_.isOpen()) GRABAR_TEMPORAL();
  conexion_.close();
}

// The user's earlier picks of this account and module give way to the rows
// marked now, all in one transaction: after a failure the work table keeps
// what it held and the caller's "N" stays.
void FRMCUOTAS::GRABAR_TEMPORAL() {
  const auto& e = duesviewEntrada();
  const std::string cuenta = e.cuenta.trimmed();
  const std::string usuario = linkageUsuario().usuario.trimmed();
  const std::string modulo = e.modulo.trimmed();
  const long long tercero = static_cast<long long>(e.tercero.value());
  const auto& g = grid("TABDOC");
  // One flat list, twelve values per marked row, gathered before the transaction starts.
  std::vector<data::Value> filas;
  for (int r = 1; r < g.rows(); ++r) {
    if (!marcada(r)) continue;
    const Decimal aPagar = g.value(r, col::kAPagar).truncate(2);
    // Current interest is covered first and never exceeds the payment: with 30,000 of interest, a
    // payment of 20,000 stores 20,000 as interest, and one of 100,000 stores 30,000.
    const Decimal corriente = std::min(g.value(r, col::kCorriente).truncate(2), aPagar);
    // The order must match the column names given to insertRows, since nothing else ties a value
    // to its column.
    for (data::Value v :
         {data::Value(cuenta), data::Value(tercero),
          data::Value(cortar(g.textMatrix(r, col::kTipo), 5)),
          data::Value(cortar(g.textMatrix(r, col::kNumero), 20)),
          data::Value(cortar(g.textMatrix(r, col::kSuc), 5)),
          data::Value(cortar(g.textMatrix(r, col::kCen), 5)),
          data::Value(cortar(g.textMatrix(r, col::kProy), 5)), data::Value(aPagar.abs()),
          data::Value(corriente.abs()), data::Value(g.value(r, col::kMora).truncate(2).abs()),
          data::Value(usuario), data::Value(modulo)})
      filas.push_back(std::move(v));
  }
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // The third party is not in the condition, so picks this user made for another one under the
      // same account and module are removed too.
      conexion_.execute(
          "DELETE FROM tmp_rdc_creditos WHERE tmp_cta = ? AND tmp_usuario = ? AND tmp_modulo = ?",
          {cuenta, usuario, modulo});
      // With nothing marked the delete still stands, so closing without marks clears the earlier
      // picks.
      if (!filas.empty())
        conexion_.insertRows(
            "tmp_rdc_creditos",
            {"tmp_cta", "tmp_nit", "tmp_tdoc", "tmp_ndoc", "tmp_suc", "tmp_cen", "tmp_proy",
             "tmp_cuota_val", "tmp_cuota_intc", "tmp_cuota_intm", "tmp_usuario", "tmp_modulo"},
            filas);
    });
  } catch (const data::DbError& e) {
    common::reportDbError("GRABAR-TEMPORAL", e);
    return;
  }
  // Reached only after the transaction succeeded; without marked rows the answer is left as it
  // was.
  if (!filas.empty()) duesviewSalida().aceptado = "S";
}

}  // namespace teskal::duesview
