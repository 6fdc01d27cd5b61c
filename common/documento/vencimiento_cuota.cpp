#include "common/documento/vencimiento_cuota.h"

#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"

using teskal::Decimal;
using teskal::data::DbError;
using teskal::records::Digits;
using teskal::records::Num;
using teskal::records::Text;

std::optional<DbError> CALCVEN(const Text<200>& conexion, const Digits<8>& fecha,
                               const Text<4>& dias, Digits<8>& vence) {
  const std::string f = fecha.str();
  std::string leido;
  try {
    teskal::data::Connection conn(conexion.trimmed());
    teskal::data::Recordset rs(
        conn, "SELECT Teskalfcalfecvence(?, ?,'n') as fecvence;",
        {f.substr(0, 4) + "/" + f.substr(4, 2) + "/" + f.substr(6, 2), dias.str()});
    if (!rs.eof()) leido = rs["fecvence"].str();
  } catch (const DbError& e) {
    vence.clear();
    return e;
  }
  try {
    vence = leido;
  } catch (const std::invalid_argument&) {
    vence.clear();
  }
  return std::nullopt;
}

namespace {

using Entero = unsigned __int128;
constexpr std::uint64_t kBase = 10'000'000'000ULL;  // ten decimal digits per limb
constexpr Entero kE10 = kBase;

// floor(b^n / kBase^(n-1)) for b of 10 decimals held as b * kBase: the exact
// power cut to 10 decimals, also held that way. No value when it is over
// 10^30 (then only its size matters).
std::optional<Entero> potenciaCortada(std::uint64_t b, unsigned n) {
  std::vector<std::uint64_t> limbs{1};  // little-endian, base kBase
  for (unsigned k = 1; k <= n; ++k) {
    Entero acarreo = 0;
    for (auto& limb : limbs) {
      const Entero p = static_cast<Entero>(limb) * b + acarreo;
      limb = static_cast<std::uint64_t>(p % kBase);
      acarreo = p / kBase;
    }
    while (acarreo > 0) {
      limbs.push_back(static_cast<std::uint64_t>(acarreo % kBase));
      acarreo /= kBase;
    }
    // The power only grows (b >= 1): once its cut is this large, it stays so.
    if (limbs.size() - (k - 1) > 3) return std::nullopt;
  }
  Entero f = 0;
  for (std::size_t i = limbs.size(); i-- > n - 1;) f = f * kBase + limbs[i];
  return f;
}

}  // namespace

void CALCUOTA(const Digits<14>& monto, const Digits<4>& cuotas, const Num<6, 2>& tasa,
              Digits<14>& cuota) {
  cuota.clear();
  const unsigned n = static_cast<unsigned>(cuotas.value());
  if (n == 0) return;
  const Entero cantidad = monto.value();
  const Decimal t = tasa.value();
  Entero centavos;
  if (t.isZero() || t.isNegative()) {
    centavos = cantidad * 100 / n;
  } else {
    // Scaled integers: i12 = i * 10^12, b10 = (1 + i) * 10^10, q12 = Q * 10^12.
    const Entero tasaCentesimas = static_cast<Entero>(t.mul(Decimal(100), 0).toInt64());
    const Entero i12 = tasaCentesimas * 1'000'000'000'000ULL / 120'000;
    const std::uint64_t b10 = static_cast<std::uint64_t>(kE10 + i12 / 100);
    const auto f10 = potenciaCortada(b10, n);
    // Q = i * F / (F - 1) = i + i / (F - 1).
    const Entero q12 = f10 ? i12 + i12 * kE10 / (*f10 - kE10) : i12;
    centavos = q12 * cantidad / kE10;
  }
  if (centavos >= 100'000'000'000'000ULL) return;  // more than 12 integer digits
  cuota = static_cast<std::uint64_t>(centavos);
}
