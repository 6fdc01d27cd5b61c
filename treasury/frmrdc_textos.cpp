#include "treasury/frmrdc_textos.h"

#include <cstdio>

#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/records/utf8.h"

namespace teskal::treasury::rdc {

namespace {

std::string agrupado(std::string digitos) {
  std::string r;
  const int n = static_cast<int>(digitos.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) r += ',';
    r += digitos[i];
  }
  return r;
}

std::string aDerecha(const std::string& texto, std::size_t ancho) {
  return texto.size() >= ancho ? texto : std::string(ancho - texto.size(), ' ') + texto;
}

// A text cut or blank-padded to n characters: the items' codes are read back
// by their places, which an accented letter's second byte would shift.
std::string enLetras(std::string_view texto, std::size_t n) {
  std::string r = common::primeros(texto, n);
  r.append(n - records::decodeUtf8(r).size(), ' ');
  return r;
}

}  // namespace

std::string itemCuenta(const std::string& nom, const std::string& cod, const std::string& desc,
                       std::size_t anchoNombre) {
  std::size_t largo = 0;
  for (char ch : desc)
    if (ch >= '0' && ch <= '9') largo += static_cast<std::size_t>(ch - '0');
  return enLetras(common::primeros(nom, std::min<std::size_t>(anchoNombre, 100)), anchoNombre) +
         "|" + common::relleno(cod.substr(0, std::min<std::size_t>(largo, 20)), 21);
}

std::string cuentaDeItem(const std::string& item, std::size_t anchoNombre) {
  const std::string cod = common::posiciones(item, static_cast<int>(anchoNombre) + 2, 20);
  return common::sinBlancosFinales(cod);
}

std::string itemMedio(const std::string& nombre, long long id) {
  char digitos[16];
  std::snprintf(digitos, sizeof digitos, "%011lld", id);
  return enLetras(nombre, 20) + "|" + digitos;
}

long long medioDeItem(const std::string& item) {
  const std::string digitos = common::sinBlancosFinales(common::posiciones(item, 22, 11));
  if (digitos.size() < 11) return 0;
  try {
    return std::stoll(digitos);
  } catch (const std::exception&) {
    return 0;
  }
}

std::string itemCuentaDetalle(const std::string& nom, const std::string& cod) {
  return enLetras(nom, 100) + common::relleno(cod, 20);
}

std::string montoEditado(const Decimal& v, bool conSigno, bool pesos) {
  const std::string t = v.abs().truncate(2).toString(2);
  const auto punto = t.find('.');
  std::string r = agrupado(t.substr(0, punto)) + t.substr(punto);
  if (pesos) r = "$" + r;
  if (conSigno && v.isNegative()) r = "-" + r;
  return aDerecha(r, 21);
}

std::string porcentajeEditado(const Decimal& v) {
  return aDerecha(v.abs().truncate(3).toString(3), 7);
}

std::string terceroEditado(long long nit) { return aDerecha(agrupado(std::to_string(nit)), 18); }

Decimal montoDe(const std::string& editado) {
  std::string limpio;
  for (char ch : editado)
    if ((ch >= '0' && ch <= '9') || ch == '.' || ch == '-') limpio += ch;
  return limpio.empty() ? Decimal() : Decimal::fromString(limpio);
}

std::string fechaTexto(int fecha) {
  char t[40];
  std::snprintf(t, sizeof t, "%04d/%02d/%02d", fecha / 10000, fecha / 100 % 100, fecha % 100);
  return t;
}

std::string diasTexto(int dias) {
  std::string r = agrupado(std::to_string((dias < 0 ? -dias : dias) % 100000));
  if (dias < 0) r = "-" + r;
  return aDerecha(r, 7);
}

}  // namespace teskal::treasury::rdc
