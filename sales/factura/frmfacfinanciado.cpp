/*
 * Turns an invoice amount into a down payment plus a schedule of equal instalments, and gives the
 * agreed terms back to the caller. Opening copies the amount and date of datosFinanciar into the
 * boxes and clears the answer's flag. Return in a field runs MOVER_VARIABLES, which takes the
 * boxes into the members and empties the grid; calcular then builds the rows from those members
 * and from the count, days, rate and date in the boxes. aceptar reads the boxes, fills
 * datosFinanciado with scaled integers and raises the flag last, just before closing.
 */
#include "sales/factura/frmfacfinanciado.h"

#include <cstdio>
#include <string>

#include "common/documento/vencimiento_cuota.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/validacion.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/documento/documento_venta_records.h"

namespace teskal::sales {

using namespace forms;

namespace {

// "yyyy/mm/dd" or digits: the date as yyyymmdd (0 when not 8 digits).
long long fechaDe(const std::string& texto) {
  // Only digits count: "2025/03/18" gives 20250318, while "2025/3/18" has seven digits and gives
  // 0, which calcular refuses as a missing date.
  std::string d;
  for (char c : texto)
    if (c >= '0' && c <= '9') d += c;
  return d.size() == 8 ? std::stoll(d) : 0;
}

// The inverse of fechaDe: 20250318 becomes "2025/03/18", and 0 becomes "0000/00/00", which fechaDe
// reads back as 0.
std::string fechaTexto(long long f) {
  char t[16];
  std::snprintf(t, sizeof t, "%04lld/%02lld/%02lld", f / 10000 % 10000, f / 100 % 100, f % 100);
  return t;
}

long long entero(const TextBox& t) { return t.value().abs().toInt64(); }

// A balance times a rate of 8 decimals, half up to the cent, then half up to
// the whole unit.
Decimal interesDe(const Decimal& saldo, long long tasa8) {
  // Cents times a rate scaled by 10^8 can pass 64 bits, hence the 128-bit product. A balance of
  // 1,000,000 at 2% a month is 100,000,000 cents times 2,000,000; adding half of 10^8 and dividing
  // gives 2,000,000 cents, and the second rounding gives 20,000.
  const auto centavos = static_cast<unsigned __int128>(saldo.mul(Decimal(100), 0).toInt64());
  const auto producto = centavos * static_cast<unsigned __int128>(tasa8);
  const auto redondeado = static_cast<long long>((producto + 50'000'000) / 100'000'000);
  return Decimal((redondeado + 50) / 100);
}

}  // namespace

FRMFACFINANCIADO::FRMFACFINANCIADO() : Form("FRMFACFINANCIADO") {
  setCaption("Liquidación Factura Diferida");
  setSize(560, 430);
  setResizable(false);
  add<Frame>("GRP-ENT", {8, 8, 544, 110});
  const struct {
    const char* nombre;
    const char* etiqueta;
    const char* mascara;
    const char* inicial;
    Rect r;
  } campos[] = {
      {"TXT-TOTALFAC", "Valor Factura", "$$$,$$$,$$$,$$9.99", "0", {150, 16, 130, 21}},
      {"TXT-VALORINI", "Cuota Inicial", "$$$,$$$,$$$,$$9.99", "0", {150, 42, 130, 21}},
      {"TXT-CUOTAS", "Cuotas a Diferir Saldo", "ZZ9", "0", {150, 68, 50, 21}},
      {"TXT-FECHA1", "Fecha Base", "9999/99/99", "0000/00/00", {440, 16, 90, 21}},
      {"TXT-DIASCUOTAS", "Dias entre cuotas", "Z9", "30", {440, 42, 50, 21}},
      {"TXT-INT", "Interés Anual", "ZZ9.9999", "0", {440, 68, 80, 21}},
  };
  // The mask text picks out the date box; the other masks make numeric boxes. Each label starts
  // 140 to the left of its box.
  for (const auto& c : campos) {
    add<Label>(std::string("Lbl") + c.nombre, {c.r.left - 140, c.r.top + 2, 136, 17}, "GRP-ENT")
        .setCaption(c.etiqueta);
    auto& t = add<TextBox>(c.nombre, c.r, "GRP-ENT");
    if (std::string(c.mascara) == "9999/99/99") {
      t.setDateMode(true);
      t.setEditMask(c.mascara);
    } else if (*c.mascara)
      t.setNumeric(c.mascara);
    t.setText(c.inicial);
  }
  add<CommandButton>("BTN-CALCULAR", {8, 124, 90, 25}).setCaption("Calcular");
  auto& g = add<Grid>("TAB-DIFERIDA", {8, 156, 544, 180});
  g.setCols(5);
  g.setRows(1);
  g.setFixedRows(1);
  static constexpr GridColumn kColumnas[] = {{"Cta", 600, "0"},
                                             {"Valor", 1800, "$#,##0.00"},
                                             {"Vencimiento", 1400, ""},
                                             {"Intereses", 1700, "$#,##0.00"},
                                             {"Abono a Capital", 1800, "$#,##0.00"}};
  setColumns(g, kColumnas);
  add<Label>("LblCuota", {8, 346, 110, 17}).setCaption("Valor Cuota Fija");
  add<TextBox>("TXT-CUOTA", {120, 344, 120, 21}).setNumeric("$$$,$$$,$$$,$$9.99");
  add<Label>("LblTotales", {250, 346, 60, 17}).setCaption("TOTALES");
  add<TextBox>("TXT-TOTINT", {310, 344, 110, 21}).setNumeric("$$$,$$$,$$9.99");
  add<TextBox>("TXT-TOTCAP", {425, 344, 125, 21}).setNumeric("$$$,$$$,$$$,$$9.99");
  auto& aceptar = add<CommandButton>("BTN-ACEPTAR", {460, 390, 90, 28});
  aceptar.setCaption("&Aceptar");
  aceptar.setToolTip("ok");

  on(Event::Opened, &FRMFACFINANCIADO::abrir);
  for (const char* n : {"TXT-CUOTAS", "TXT-FECHA1", "TXT-DIASCUOTAS", "TXT-INT"})
    on(n, Event::Return, &FRMFACFINANCIADO::MOVER_VARIABLES);
  // With no down payment the base date goes back to the invoice's own, replacing what was typed.
  // MOVER_VARIABLES has to run first, because it sets inicial_.
  on("TXT-VALORINI", Event::Return, [this] {
    MOVER_VARIABLES();
    if (inicial_.isZero())
      text("TXT-FECHA1")
          .setText(fechaTexto(static_cast<long long>(datosFinanciar().fecha.value())));
  });
  on("BTN-CALCULAR", Event::Click, &FRMFACFINANCIADO::calcular);
  on("BTN-ACEPTAR", Event::Click, &FRMFACFINANCIADO::aceptar);
}

// The amount arrives as an integer with two implied decimals: 150000 stands for 1,500.00. The flag
// is cleared because the shared answer may still hold the 1 of an earlier use.
void FRMFACFINANCIADO::abrir() {
  text("TXT-TOTALFAC").setValue(common::impliedValue(datosFinanciar().valor, 2));
  text("TXT-FECHA1").setText(fechaTexto(static_cast<long long>(datosFinanciar().fecha.value())));
  datosFinanciado().financiado = 0u;
  MOVER_VARIABLES();
}

// Amounts are cut, not rounded, to cents and lose their sign. Emptying the grid keeps an old
// schedule from standing beside new terms.
void FRMFACFINANCIADO::MOVER_VARIABLES() {
  total_ = text("TXT-TOTALFAC").value().abs().truncate(2);
  inicial_ = text("TXT-VALORINI").value().abs().truncate(2);
  cuotas_ = static_cast<int>(entero(text("TXT-CUOTAS")) % 100);
  fecha_ = fechaDe(text("TXT-FECHA1").text());
  dias_ = static_cast<int>(entero(text("TXT-DIASCUOTAS")) % 10000);
  grid("TAB-DIFERIDA").setRows(1);
}

// Fixed instalments rounded to whole units at the monthly rate p / 1200 (cut
// to 8 decimals) whatever the days between them; each row's interest on the
// balance left, in whole units; the last row takes what rounding left over.
void FRMFACFINANCIADO::calcular() {
  // Tests the values last taken in by MOVER_VARIABLES. The last row carries the rounding
  // difference, so a schedule needs at least one instalment.
  if (cuotas_ <= 0 || fecha_ <= 0 || dias_ <= 0) {
    msgBox("Faltan Datos para la Operación", "Teskal - Valida Datos", mb::kCritical);
    text("TXT-CUOTAS").setFocus();
    return;
  }
  const long long n = entero(text("TXT-CUOTAS"));
  const int d = static_cast<int>(entero(text("TXT-DIASCUOTAS")) % 10000);
  const Decimal p = text("TXT-INT").value().abs().truncate(4);
  auto& g = grid("TAB-DIFERIDA");
  g.setRows(static_cast<int>(n) + 1);

  Decimal saldo = (total_ - inicial_).abs();
  // The monthly rate in units of 10^-8, cut as the instalment routine's
  // callers always cut it.
  const long long tasa8 = p.mul(Decimal(10000), 0).toInt64() * 10000 / 12 / 100;
  records::Digits<14> monto;
  monto = static_cast<std::uint64_t>(saldo.toInt64());
  records::Digits<4> plazo;
  plazo = static_cast<std::uint64_t>(n % 10000);
  records::Num<6, 2> anual;
  anual = p.truncate(2);
  records::Digits<14> resultado;
  CALCUOTA(monto, plazo, anual, resultado);
  // Adding 0.50 and cutting rounds half up to a whole unit: 94,559.60 becomes 94,560.
  const Decimal cuota =
      (common::impliedValue(resultado, 2) + Decimal::fromString("0.50")).truncate(0);
  text("TXT-CUOTA").setValue(cuota);

  Decimal totCap, totInt;
  int acumulado = 0;
  // The dates count from the base date the box holds now.
  records::Digits<8> base;
  base = static_cast<std::uint64_t>(fechaDe(text("TXT-FECHA1").text()));
  // The row limit guards the grid writes when the count box, which sized the grid, now holds less
  // than cuotas_.
  for (int k = 1; k <= cuotas_ && k < g.rows(); ++k) {
    const Decimal interes = interesDe(saldo, tasa8);
    // What the interest leaves of the instalment repays capital: 94,560 less 20,000 repays 74,560,
    // so a balance of 1,000,000 falls to 925,440 and the next interest is worked on that.
    Decimal capital = cuota - interes;
    saldo = (saldo - capital).abs();
    g.setValue(k, 0, Decimal(k));
    g.setValue(k, 1, cuota);
    g.setValue(k, 3, interes);
    g.setValue(k, 4, capital);
    totInt += interes;
    totCap += capital;
    // Days add up from the base date, not from the row before: with 30 days the rows ask for 30,
    // 60 and 90.
    acumulado += d;
    records::Digits<8> vence;
    records::Text<4> dias(std::to_string(acumulado % 10000));
    if (auto error = CALCVEN(conexionAdo().texto, base, dias, vence))
      common::reportDbError("CALCVEN", *error);
    g.setTextMatrix(k, 2, fechaTexto(static_cast<long long>(vence.value())));
    text("TXT-TOTINT").setValue(totInt);
    text("TXT-TOTCAP").setValue(totCap);
    if (k == cuotas_) {
      // The difference is kept in two whole digits and two decimals.
      const Decimal diferencia = total_ - inicial_ - totCap;
      // If the capital adds up to 999,997 of 1,000,000 financed, the last row's capital and
      // instalment both rise by 3. A negative difference keeps its sign and lowers them; the
      // interest is left as worked.
      const Decimal centavos =
          Decimal::fromScaled(diferencia.mul(Decimal(100), 0).toInt64() % 10000, 2);
      if (!centavos.isZero()) {
        capital += centavos;
        totCap += centavos;
        g.setValue(k, 1, cuota + centavos);
        g.setValue(k, 4, capital);
        text("TXT-TOTCAP").setValue(totCap);
      }
    }
  }
}

void FRMFACFINANCIADO::aceptar() {
  auto& f = datosFinanciado();
  // Amounts leave as whole cents in at most 14 digits: 1,234.567 is cut to 1,234.56 and stored as
  // 123456.
  const auto cientos = [](const Decimal& v) {
    return static_cast<std::uint64_t>(v.abs().truncate(2).mul(Decimal(100), 0).toInt64() %
                                      100'000'000'000'000LL);
  };
  f.inicial = cientos(text("TXT-VALORINI").value());
  f.cuotas = static_cast<std::uint64_t>(entero(text("TXT-CUOTAS")) % 10000);
  f.fecha = static_cast<std::uint64_t>(fechaDe(text("TXT-FECHA1").text()));
  // The rate travels with four implied decimals: 24.5 is stored as 245000.
  f.tasa = static_cast<std::uint64_t>(
      text("TXT-INT").value().abs().truncate(4).mul(Decimal(10000), 0).toInt64() % 100'000'000);
  f.cuota = cientos(text("TXT-CUOTA").value());
  f.interes = cientos(text("TXT-TOTINT").value());
  f.financiado = 1u;
  close();
}

}  // namespace teskal::sales
