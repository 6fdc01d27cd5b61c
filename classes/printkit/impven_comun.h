#pragma once
// What the sales print methods share: the data file of one print, the record
// builder, the pictures and the queries every sales document starts with.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/report/informe_comun.h"
#include "common/text/text_routines.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/records/decimal.h"

namespace teskal::printkit::impven {

namespace fs = std::filesystem;

// Pictures of the printed amounts.
inline constexpr std::string_view kNit = "ZZZZ,ZZZ,ZZZ,ZZZ,ZZ9";
inline constexpr std::string_view kConSigno = "---,---,---,--9.99";
inline constexpr std::string_view kValor = "ZZZ,ZZZ,ZZZ,ZZ9.99";
inline constexpr std::string_view kPeso = "ZZZ,ZZZ,ZZZ,ZZ9.9999";
inline constexpr std::string_view kPorDescuento = "ZZ9.99";
inline constexpr std::string_view kPorcentaje = "Z9.99";
inline constexpr std::string_view kTotal = "ZZZZZZZZZZZZZ9.99";
inline constexpr std::string_view kMonto = "ZZZZ,ZZZ,ZZZ,ZZZ,ZZ9.99";
inline constexpr std::string_view kTrm = "ZZZ,ZZZ,ZZ9.99";
inline constexpr std::string_view kDias = "ZZZ";

// `texto` cut or blank-filled to `ancho` characters.
std::string ancho(std::string_view texto, std::size_t ancho);
// The first `n` characters of `texto`, or all of it.
std::string corte(std::string_view texto, std::size_t n);
// Characters `desde` (from 1) to `desde + n - 1`, blank-filled to n.
std::string tramo(std::string_view texto, std::size_t desde, std::size_t n);
// Up to its first blank, at most `n` characters.
std::string hastaBlanco(std::string_view texto, std::size_t n);
using common::sinBlancosFinales;
// Its non-blank characters, in their order.
std::string sinBlancos(std::string_view texto);
using common::enBlanco;
// The pieces one after the other.
std::string unir(std::initializer_list<std::string_view> piezas);
std::size_t caracteres(std::string_view texto);
// `valor` in `picture`, exactly as wide as it: the decimals past the picture's
// dropped and an integer part with more digits than it holds keeping only its
// lowest ones, as the print layouts read them.
std::string mascara(const Decimal& valor, std::string_view picture);
// The low `n` digits of `valor`, zero-filled.
std::string digitos(const Decimal& valor, std::size_t n);
// A stored code (a line type "pag", a payment means "Crédito") is `texto`:
// compared exactly, trailing blanks aside.
bool es(const std::string& valor, std::string_view texto);
// The amount's 180 characters of words.
std::string enLetras(const Decimal& valor);

// A record: its marker, then each field followed by "|". Widths count
// characters; the data file cuts the line at its width.
class Registro {
 public:
  explicit Registro(std::string_view marcador) : texto_(marcador) {}
  Registro& campo(std::string_view valor, std::size_t n) { return libre(ancho(valor, n)); }
  Registro& libre(std::string_view valor) {
    texto_.append(valor).push_back('|');
    return *this;
  }
  const std::string& texto() const { return texto_; }

 private:
  std::string texto_;
};

// The data file of one print: named by the clock in the shared "teskalkwx"
// folder (made when missing), created exclusively (a taken name moves to the
// next hundredth), 1500-character UTF-8 lines. Removed unless `terminar`
// closed it whole.
class ArchivoVenta {
 public:
  explicit ArchivoVenta(
      std::chrono::system_clock::time_point ahora = std::chrono::system_clock::now());

  void linea(std::string_view texto) { archivo_.linea(texto); }
  void escribir(const Registro& r) { archivo_.linea(r.texto()); }
  // "TEMPLATE=REPORTES\" and the name as the voucher type keeps it.
  void plantilla(std::string_view nombre);
  // Closes it and gives its path; throws data::DbError when it could not be
  // written.
  std::string terminar();
  const fs::path& ruta() const { return archivo_.ruta(); }

 private:
  static constexpr common::ArchivoDatosReporte::Formato kFormato{
      .ancho = 1500, .codificacion = common::ArchivoDatosReporte::Codificacion::Utf8};
  // Removed unless closed whole.
  common::ArchivoInforme archivo_;
};

// The present instant by the server's clock, to the second (the machine
// gives the hundredths): a data file named by it carries the server's legal
// date and time, whatever the machine's clock says.
std::chrono::system_clock::time_point relojDelServidor(data::Connection& conn);

// The first four digits of a yyyymmdd date, checked (data::DbError otherwise).
std::string anioDe(std::string_view fecha8);
// A yyyymmdd number as "yyyy/mm/dd".
std::string fechaConBarras(const Decimal& yyyymmdd);

// The voucher type `tipo` of `empresa`; data::DbError when it is not there.
struct TipoComprobante {
  std::string resolucion;   // 20
  std::string fechaRes;     // yyyy/mm/dd
  std::string vencimiento;  // yyyy/mm/dd
  std::string prefijo;      // 5
  std::string inicial;      // 10 digits
  std::string final_;       // 10 digits
  std::string vigencia;     // 2, months
  std::string plantilla;    // com_plantillaf, up to its first blank
  std::string contable;     // com_plantilla, the accounting voucher's
  bool usaKwx = false;
  Decimal anchoKwx;
  std::string usuario;  // the database user, up to its first blank
  // com_fe_dsop: its documents are payables' electronic support documents.
  bool soporte = false;
};
TipoComprobante leerTipo(data::Connection& conn, std::uint64_t empresa, std::string_view tipo);

// The company as vempresas gives it; data::DbError when it is not there.
struct Empresa {
  std::string cod;  // 11 digits
  std::string tipo, nombre, nit, dv, direccion, telefono, fax, municipio, email;
  std::string regVentas, granContribuyente, autorretenedor, actividad;
  Decimal nitValor;
};
Empresa leerEmpresa(data::Connection& conn, std::uint64_t empresa);

// "|EMPRESA|" with the company's first eight fields.
Registro registroEmpresa(const Empresa& e);

// The tax block of a stored document: "|initot2023||", a "|tot2023|" per
// row of sp_totales_invdef, "|fintot2023||"; or the "|tot2023|" records read
// beforehand, then written.
void escribirImpuestos(ArchivoVenta& kwd, data::Connection& conn, std::string_view anio,
                       std::uint64_t cabId);
std::vector<std::string> registrosImpuestos(data::Connection& conn, std::string_view anio,
                                            std::uint64_t cabId);
void escribirImpuestos(ArchivoVenta& kwd, const std::vector<std::string>& registros);

// "|SUCURSAL|": the document's branch `suc` with its name, address, phone,
// department and municipality (the municipality of its department's
// country); blank fields when the branch is not there.
void escribirSucursal(ArchivoVenta& kwd, data::Connection& conn, std::uint64_t empresa,
                      const std::string& suc);

// A line's free text cut into paragraphs at "|" (fifteen at most) and each
// paragraph into lines of 80 characters at a blank, as the printed lines.
std::vector<std::string> lineasConcepto(std::string_view concepto);

}  // namespace teskal::printkit::impven
