// FRMPRESTAMO: the instalment schedule. The arithmetic is the database's
// (sp_calcula_cuotascredito); the form sends the four inputs in the call's
// fixed widths and copies the rows into TABCUOTAS, remembering
// what it calculated so the save can refuse a schedule that no longer fits.
#include <cstdio>
#include <optional>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/text/text_routines.h"
#include "loans/frmprestamo.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::loans {

using namespace forms;

namespace {

constexpr std::int64_t kCatorceCifras = 100000000000000LL;
constexpr std::int64_t kSeisCifras = 1000000;

std::string alineado(const std::string& s, std::size_t ancho) {
  return s.size() >= ancho ? s : std::string(ancho - s.size(), ' ') + s;
}

}  // namespace

std::string FRMPRESTAMO::Calculo::llamada() const {
  // The rate as "ZZ9.999": three integer places, the last always a digit.
  const std::string tasaTexto = tasa.truncate(3).toString(3);
  return "CALL sp_calcula_cuotascredito(" + alineado(std::to_string(valor), 18) + "," +
         alineado(std::to_string(cuotas), 5) + "," + alineado(tasaTexto, 7) + ",'" + fecha + "')";
}

// The whole amount (its last 14 digits), the whole count, the rate cut to
// three decimals, each without sign as the call's fields hold them, and the
// disbursement date, as the boxes hold them now.
FRMPRESTAMO::Calculo FRMPRESTAMO::datosCalculo() {
  Calculo c;
  c.valor = text("TXT-TOTAL").value().abs().truncate(0).toInt64() % kCatorceCifras;
  c.cuotas = text("TXT-CUOTAS").value().abs().truncate(0).toInt64();
  c.tasa = text("TXT-TASA").value().abs().truncate(3);
  const auto& fecha = datePicker("TXT-FECDES");
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", fecha.year() % 10000, fecha.month() % 100,
                fecha.day() % 100);
  c.fecha = buf;
  return c;
}

void FRMPRESTAMO::CMD_CALC_Click() {
  // Nothing is checked first: inputs no schedule comes from give no rows.
  const Calculo c = datosCalculo();
  auto& g = grid("TABCUOTAS");
  g.setRows(1);
  std::string metodo = "OpenRS";
  BusyPointer ocupado;
  static constexpr const char* kColumnas[] = {"tmp_num",     "tmp_cuota",  "tmp_fec", "tmp_si",
                                              "tmp_cap",     "tmp_int",    "tmp_sf",  "tmp_acumcap",
                                              "tmp_acumint", "tmp_acumval"};
  // Every step takes the report's courses: a warning passed over goes on
  // with the next step, any other failure ends the click. The row's ten
  // fields are read before its row is added, so a field passed over keeps
  // what it held before.
  const auto paso = [&](auto&& hacer) {
    try {
      hacer();
      return true;
    } catch (const data::DbError& e) {
      return reportar(metodo, e, true) == common::DbErrorCourse::GoOn;
    }
  };
  std::optional<data::Recordset> rs;
  if (!paso([&] { rs.emplace(conexion_, c.llamada()); })) return;
  // A call passed over opened nothing: there is no row to read.
  bool fin = !rs;
  if (rs && !paso([&] { fin = rs->eof(); })) return;
  auto& fila = filaCuota_;
  while (!fin) {
    for (int k = 0; k < 10; ++k) {
      metodo = kColumnas[k];
      // The date is a text of ten characters, the instalment number has six
      // digits, the amounts fourteen.
      const bool leido = paso([&] {
        if (k == 2)
          fila.fecha = common::primeros((*rs)[kColumnas[k]].str(), 10);
        else
          fila.campos[k] = (*rs)[kColumnas[k]].int64() % (k == 0 ? kSeisCifras : kCatorceCifras);
      });
      if (!leido) return;
    }
    const int r = g.rows();
    g.setRows(r + 1);
    for (int k = 0; k < 10; ++k) {
      if (k == 2) {
        g.setTextMatrix(r, k, fila.fecha);
        continue;
      }
      // Only the balances before and after the instalment keep a sign.
      const std::int64_t n = fila.campos[k];
      g.setValue(r, k, Decimal(k == 3 || k == 6 || n >= 0 ? n : -n));
    }
    if (!paso([&] { rs->moveNext(); })) return;
    if (!paso([&] { fin = rs->eof(); })) return;
  }
}

}  // namespace teskal::loans
