#include "erp/importar/importar_marco.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string_view>

#include "common/comprobante/comprobante_contable.h"
#include "common/documento/traesaldo.h"
#include "common/forms/db_error_message.h"
#include "common/forms/db_error_record.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/utf8.h"

namespace teskal::erp::importar {

namespace {

// The main menu's file-name field: the last workbook chosen by any import.
std::string& ultimoLibro() {
  static std::string ruta;
  return ruta;
}

std::string columnaTexto(int columna) { return "la columna " + std::to_string(columna); }

constexpr unsigned kTablaNoExiste = 1146;  // ER_NO_SUCH_TABLE
constexpr unsigned kSinPermiso = 1142;     // ER_TABLEACCESS_DENIED_ERROR
constexpr unsigned kValorErrado = 1292;    // ER_TRUNCATED_WRONG_VALUE
constexpr std::size_t kMaxLista = 8000;    // characters of the list's message box
constexpr std::string_view kAnoSinTablas = "Año Sin Tablas de Movimiento";

}  // namespace

std::string primeros(const std::string& t, std::size_t n) {
  const std::u32string u = records::decodeUtf8(t);
  return u.size() <= n ? t : records::encodeUtf8(u.substr(0, n));
}

common::HojaCalculo& excel1() {
  static common::HojaCalculo hoja;
  return hoja;
}

std::string& contextoPaso() {
  static std::string paso;
  return paso;
}

namespace {

// The import's report: a failure of kind "1" shows its whole error record.
void reportar(const std::string& paso, const data::DbError& e) {
  common::reportDbErrorWithRecord(common::DbErrorReport{}, paso, e);
}

}  // namespace

void Marco::informar(const std::string& paso, const data::DbError& e) {
  contextoPaso() = paso;
  fallo_ = true;
  reportar(paso, e);
}

Marco::Marco(forms::Form& menu, std::string titulo, TrasFalla trasFalla)
    : menu_(menu), titulo_(std::move(titulo)), trasFalla_(trasFalla) {}

Marco::~Marco() {
  if (!empezado_) return;
  excel1().cerrar();
  conexion_.close();
  if (fallo_ && trasFalla_ == TrasFalla::Deja) return;
  if (muestra_) menu_.label("LblReg").setVisible(false);
  if (reloj_) forms::setMousePointer(forms::pointer::kDefault);
}

bool Marco::elegirLibro() {
  const std::string ruta = forms::openFileDialog(titulo_, kFiltroLibros, ultimoLibro());
  if (ruta.empty()) return false;
  ultimoLibro() = ruta;
  // The hourglass and LblReg first, then the workbook is read, then the
  // connection opened.
  empezado_ = true;
  contador_ = true;
  muestra_ = true;
  reloj_ = true;
  forms::setMousePointer(forms::pointer::kHourglass);
  menu_.label("LblReg").setVisible(true);
  if (!excel1().abrir(ruta)) {
    forms::msgBox("No se pudo leer el libro " + ruta + ": " + excel1().error(), titulo_,
                  forms::mb::kExclamation);
    return false;
  }
  return conectar();
}

bool Marco::empezarAntiguo(Contador contador) {
  // A legacy import leaves the pointer as it is.
  empezado_ = true;
  contador_ = contador == Contador::Texto;
  return conectar();
}

bool Marco::conectar() {
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  usuario_ = linkageUsuario().usuario.trimmed();
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    // Opening the connection sets no step of its own.
    fallo_ = true;
    reportar(contextoPaso(), e);
    return false;
  }
  return true;
}

void Marco::mostrarFila(long fila) {
  if (!contador_) return;
  char texto[16];  // the label's pattern, six digits
  std::snprintf(texto, sizeof texto, "%06ld", fila % 1000000);
  menu_.label("LblReg").setCaption(texto);
  if (muestra_) forms::drawNow(menu_);
}

void Marco::rechazar(int fila, std::string razon) { rechazos_.push_back({fila, std::move(razon)}); }

bool Marco::grabar(std::string paso, int fila,
                   const std::function<void(data::Transaction&, std::string&)>& trabajo) {
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) { trabajo(tx, paso); });
    contextoPaso() = paso;
  } catch (const common::ComprobanteRechazado& e) {
    // A year without its tables fails at the document's first statement: a
    // failure of the database, told by its report, which ends the run.
    if (std::string_view(e.what()) == kAnoSinTablas) {
      informar(paso, faltanTablasDelAno());
      return false;
    }
    rechazar(fila, e.what());
  } catch (const RechazoFila& e) {
    rechazar(fila, e.what());
  } catch (const data::DbError& e) {
    // A value the strict server will not hold (its report names the field)
    // is a failure like any other: the run stops there.
    informar(paso, e);
    return false;
  }
  return true;
}

void Marco::terminar() {
  if (rechazos_.empty()) return;
  std::sort(rechazos_.begin(), rechazos_.end(),
            [](const Rechazo& a, const Rechazo& b) { return a.fila < b.fila; });
  std::string lista = "Revise estas filas:\n";
  for (const Rechazo& r : rechazos_) {
    const std::string linea = "Fila " + std::to_string(r.fila) + ": " + r.razon + "\n";
    if (lista.size() + linea.size() > kMaxLista) {
      lista += "...\n";
      break;
    }
    lista += linea;
  }
  forms::msgBox(lista, kTituloRechazos, forms::mb::kExclamation);
}

std::string texto(const common::HojaCalculo& h, int fila, int columna, std::size_t ancho) {
  return common::sinBlancosFinales(primeros(h.texto(fila, columna), ancho));
}

std::string aSuAncho(const std::string& t, std::size_t ancho) {
  std::string r = primeros(t, ancho);
  std::size_t letras = 0;
  for (const unsigned char c : r) letras += (c & 0xC0) != 0x80;
  r.append(ancho - letras, ' ');
  return r;
}

namespace {

Decimal leerNumero(const common::HojaCalculo& h, int fila, int columna, int enteros, int decimales,
                   bool conSigno) {
  // A typed amount read as the sheet reader reads every import's (thousands
  // points, a decimal comma). The imports check no cell: a text that is no
  // number is 0, as the sheet reader gives it.
  const std::optional<std::string> cifra = h.cifra(fila, columna);
  const Decimal leido = cifra ? Decimal::parse(*cifra).value_or(Decimal()) : Decimal();
  const bool negativo = leido.isNegative();
  // The cell's value as the currency it is read as, then the field's decimals.
  Decimal v = leido.abs().truncate(4).truncate(decimales);
  // A field narrower than the value keeps its last integer digits.
  v = ultimasCifras(v, enteros);
  return negativo && conSigno ? -v : v;
}

}  // namespace

Decimal ultimasCifras(const Decimal& v, int enteros) {
  const Decimal magnitud = v.abs();
  const Decimal entero = magnitud.truncate(0);
  const std::string cifras = entero.toString();
  if (cifras.size() <= static_cast<std::size_t>(enteros)) return v;
  const Decimal kept =
      Decimal::fromString(cifras.substr(cifras.size() - static_cast<std::size_t>(enteros))) +
      (magnitud - entero);
  return v.isNegative() ? -kept : kept;
}

Decimal numeroConSigno(const common::HojaCalculo& h, int fila, int columna, int enteros,
                       int decimales) {
  return leerNumero(h, fila, columna, enteros, decimales, true);
}

Decimal magnitud(const common::HojaCalculo& h, int fila, int columna, int enteros, int decimales) {
  return leerNumero(h, fila, columna, enteros, decimales, false);
}

namespace {

// The first ten characters of a date cell, blank-filled.
std::string diezPrimeros(const common::HojaCalculo& h, int fila, int columna) {
  std::string t = primeros(h.texto(fila, columna), 10);
  t.resize(10, ' ');
  return t;
}

// The number the n characters from `desde` make; -1 when one is no digit.
int cifrasEn(const std::string& t, std::size_t desde, std::size_t n) {
  int v = 0;
  for (std::size_t i = desde; i < desde + n; ++i) {
    if (t[i] < '0' || t[i] > '9') return -1;
    v = v * 10 + (t[i] - '0');
  }
  return v;
}

}  // namespace

int fechaPorPosiciones(const common::HojaCalculo& h, int fila, int columna) {
  const std::string t = diezPrimeros(h, fila, columna);
  const int ano = cifrasEn(t, 0, 4);
  if (ano < 0)
    throw RechazoFila("Fecha no válida en " + columnaTexto(columna) +
                      " (año, mes y día: aaaa/mm/dd)");
  return ano * 10000 + std::max(cifrasEn(t, 5, 2), 0) * 100 + std::max(cifrasEn(t, 8, 2), 0);
}

data::DbError faltanTablasDelAno() {
  return data::DbError("42", kTablaNoExiste, "42S02", data::kStatusTableMissing,
                       std::string(kAnoSinTablas));
}

int fechaDeDocumento(const common::HojaCalculo& h, int fila, int columna) {
  if (cifrasEn(diezPrimeros(h, fila, columna), 0, 4) < 0) throw faltanTablasDelAno();
  return fechaPorPosiciones(h, fila, columna);
}

data::RefusedValue fechaRechazada(const std::string& texto, std::string_view campo) {
  return *data::RefusedValue::from(
      kValorErrado,
      "Incorrect date value: '" + texto + "' for column `" + std::string(campo) + "` at row 1");
}

int fechaComoValor(const common::HojaCalculo& h, int fila, int columna, std::string_view campo) {
  const std::string t = diezPrimeros(h, fila, columna);
  const forms::Date d{cifrasEn(t, 0, 4), cifrasEn(t, 5, 2), cifrasEn(t, 8, 2)};
  if (!d.valid()) throw fechaRechazada(common::sinBlancosFinales(t), campo);
  return d.year * 10000 + d.month * 100 + d.day;
}

int fechaDelTexto(const common::HojaCalculo& h, int fila, int columna) {
  const std::string t = common::sinBlancosFinales(diezPrimeros(h, fila, columna));
  const auto dia = [](int ano, int mes, int d) {
    return forms::Date{ano, mes, d}.valid() ? ano * 10000 + mes * 100 + d : 0;
  };
  const auto digitos = [&](std::size_t desde, std::size_t n) {
    return desde + n <= t.size() ? cifrasEn(t, desde, n) : -1;
  };
  const int ano = digitos(0, 4);
  if (ano < 0) return 0;
  if (t.size() == 10) return dia(ano, digitos(5, 2), digitos(8, 2));
  if (t.size() == 8 && digitos(0, 8) >= 0) return dia(ano, digitos(4, 2), digitos(6, 2));
  // A month and a day of one or two digits, each after one separator.
  if (t.size() < 8 || t.size() > 9 || std::isdigit(static_cast<unsigned char>(t[4]))) return 0;
  const std::size_t largoMes = std::isdigit(static_cast<unsigned char>(t[6])) ? 2 : 1;
  const std::size_t separador = 5 + largoMes;
  if (separador + 1 >= t.size() || std::isdigit(static_cast<unsigned char>(t[separador]))) return 0;
  return dia(ano, digitos(5, largoMes), digitos(separador + 1, t.size() - separador - 1));
}

// The average unit cost of the product in the warehouse at the date.
Decimal costoPromedio(data::Connection& conn, const std::string& cod, int bodega, int fecha,
                      const Decimal& cantidadAntes, const Decimal& costoAntes) {
  records::Num<16, 2> saldo, costo;
  records::Digits<16> cosuni;
  records::Text<1> hay("N");
  records::Digits<8> corte;
  corte = Decimal(fecha);
  records::Digits<4> bod;
  bod = Decimal(bodega);
  if (auto err = TRAESALDO(conn, linkageEmpresa().codigo, corte, records::Text<20>(cod), bod, saldo,
                           costo, cosuni, records::Digits<11>(), hay))
    throw *err;
  // Only a stock above zero has an average cost: a warehouse that holds
  // nothing, or less than nothing, costs the line at 0.
  const Decimal existencia = saldo.value() + cantidadAntes;
  if (existencia.isNegative() || existencia.isZero()) return Decimal();
  if (cantidadAntes.isZero() && costoAntes.isZero())
    return Decimal::fromScaled(static_cast<std::int64_t>(cosuni.value()), 2);
  // TRAESALDO's own division: whole cents of the cost over those of the stock.
  const auto centavos = [](const Decimal& d) { return d.abs().mul(Decimal(100), 0).toInt64(); };
  const std::int64_t centavosExistencia = centavos(existencia);
  if (centavosExistencia == 0) return Decimal();
  const __int128 unitario =
      static_cast<__int128>(centavos(costo.value() + costoAntes)) * 100 / centavosExistencia;
  return Decimal::fromScaled(static_cast<std::int64_t>(unitario), 2);
}

bool Maestros::existe(const char* sql, std::vector<data::Value> params, std::string clave) {
  const auto v = vistos_.find(clave);
  if (v != vistos_.end()) return v->second;
  data::Recordset rs;
  rs.open(conn_, sql, std::span<const data::Value>(params));
  return vistos_[clave] = !rs.eof();
}

bool Maestros::tieneTablas(int ano, const char* familia) {
  const std::string clave = std::string("ano|") + familia + std::to_string(ano);
  auto v = vistos_.find(clave);
  if (v == vistos_.end()) {
    bool hay = ano >= 1000 && ano <= 9999;
    // The header table itself: the catalogue lists only what the account may read.
    if (hay) try {
        data::Recordset rs(conn_,
                           data::substituteYear(
                               std::string("SELECT 1 FROM ") + familia + "_cab_YYYY LIMIT 0", ano));
      } catch (const data::DbError& e) {
        // The server hides a table the account may not read behind a refusal.
        if (e.number() != kTablaNoExiste && e.number() != kSinPermiso) throw;
        hay = false;
      }
    v = vistos_.emplace(clave, hay).first;
  }
  return v->second;
}

std::string Maestros::cuenta(const std::string& cuenta, int ano) {
  std::string escrita = common::sinBlancosFinales(primeros(cuenta, 20));
  std::replace(escrita.begin(), escrita.end(), ' ', '0');
  std::string cod = escrita;
  cod.resize(20, '0');
  const std::string clave = "puc|" + std::to_string(ano) + "|" + cod;
  if (const auto t = textos_.find(clave); t != textos_.end()) {
    if (t->second.rfind("!", 0) == 0) throw RechazoFila(t->second.substr(1));
    return t->second;
  }
  data::Recordset rs(conn_,
                     "SELECT puc_ma, puc_desc, puc_doc, puc_bp, puc_tipo_banco FROM mae_puc WHERE "
                     "empresa = ? AND puc_ano = ? AND puc_cod = ?",
                     {empresa_, ano, cod});
  std::string razon;
  if (rs.eof())
    razon = "La cuenta " + common::sinBlancosFinales(cuenta) +
            " no existe en el plan de cuentas de " + std::to_string(ano);
  else if (common::sinBlancosFinales(rs["puc_ma"].str()) != "Aux" &&
           common::sinBlancosFinales(rs["puc_ma"].str()) != "aux")
    razon = "La cuenta " + common::sinBlancosFinales(cuenta) + " no es auxiliar";
  if (!razon.empty()) {
    textos_[clave] = "!" + razon;
    throw RechazoFila(razon);
  }
  // The line keeps the code as the chart shows it ("110505"), the length its
  // levels give, as the forms write it: the chart's padded key ("110505000…")
  // would be a second account to the balances that group by the line's code.
  int largo = 0;
  for (const char d : rs["puc_desc"].str()) {
    if ((d & 0x0F) == 0) break;
    largo += d & 0x0F;
  }
  const std::string propia =
      largo > 0 && largo < 20 ? cod.substr(0, static_cast<std::size_t>(largo)) : escrita;
  textos_[clave] = propia;
  atributos_[std::to_string(ano) + "|" + propia] = {
      rs["puc_doc"].int64() == 1, rs["puc_bp"].int64() == 1, rs["puc_tipo_banco"].int64() == 1};
  return propia;
}

Maestros::Atributos Maestros::atributos(const std::string& cuentaGuardada, int ano) const {
  const auto a = atributos_.find(std::to_string(ano) + "|" + cuentaGuardada);
  return a == atributos_.end() ? Atributos{} : a->second;
}

void Maestros::tercero(std::uint64_t nit) {
  if (nit == 0) return;
  if (!existe("SELECT 1 FROM mae_terceros WHERE TER_NIT = ?", {nit}, "ter|" + std::to_string(nit)))
    throw RechazoFila("El tercero " + std::to_string(nit) + " no existe");
}

void Maestros::tipoComprobante(const std::string& tipo) {
  if (!existe("SELECT 1 FROM mae_comprobantes WHERE empresa = ? AND com_cod = ?", {empresa_, tipo},
              "com|" + tipo))
    throw RechazoFila("El tipo de comprobante " + tipo + " no existe");
}

void Maestros::bodega(int bodega) {
  if (!existe("SELECT 1 FROM mae_bodegas WHERE empresa = ? AND cod = ?", {empresa_, bodega},
              "bod|" + std::to_string(bodega)))
    throw RechazoFila("La bodega " + std::to_string(bodega) + " no existe");
}

void Maestros::sucursal(const std::string& cod) {
  if (cod.empty()) return;
  if (!existe("SELECT 1 FROM mae_sucursales WHERE empresa = ? AND cod = ?", {empresa_, cod},
              "suc|" + cod))
    throw RechazoFila("La sucursal " + cod + " no existe");
}

void Maestros::centro(const std::string& cod) {
  if (cod.empty()) return;
  if (!existe("SELECT 1 FROM mae_centros WHERE empresa = ? AND cod = ?", {empresa_, cod},
              "cen|" + cod))
    throw RechazoFila("El centro de costo " + cod + " no existe");
}

void Maestros::proyecto(const std::string& cod) {
  if (cod.empty()) return;
  if (!existe("SELECT 1 FROM mae_proyectos WHERE empresa = ? AND cod = ?", {empresa_, cod},
              "proy|" + cod))
    throw RechazoFila("El proyecto " + cod + " no existe");
}

Maestros::Producto Maestros::producto(const std::string& codigo) {
  data::Recordset rs(conn_,
                     "SELECT art_lote, art_serie, art_controlex FROM mae_productos WHERE empresa = "
                     "? AND art_codigo = ?",
                     {empresa_, codigo});
  if (rs.eof()) throw RechazoFila("El producto " + codigo + " no existe");
  return {rs["art_lote"].int64() == 1, rs["art_serie"].int64() == 1,
          rs["art_controlex"].int64() == 1};
}

void insertarProducto(data::Transaction& tx, std::uint32_t empresa, const ProductoNuevo& p) {
  tx.connection().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, art_sub, "
      "art_presentacion, art_controlex, art_lote, art_can_min, art_can_max, art_costo, "
      "art_pre_vta1, art_pre_vta2, art_pre_vta3, art_iva, art_inc_iva) VALUES (?, ?, ?, ?, ?, "
      "?, ?, 1, 0, ?, ?, ?, 0, 0, 0, ?, ?)",
      {empresa, p.codigo, p.nombre, p.familia, p.grupo, p.subgrupo, p.presentacion, p.minimo,
       p.maximo, p.costo, p.iva, p.ivaIncluido});
}

}  // namespace teskal::erp::importar
